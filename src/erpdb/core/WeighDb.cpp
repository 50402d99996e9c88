/*
 * Turns two site options into the connection string of the weighing database. weighDbPlace reads
 * both options through optionValue, one or two queries for each; weighDbConnection then works on
 * text alone, so the place must be read first. Its result takes its shape from the QC connection's
 * provider, either a file beside the QC file or the QC string with server, catalog and login
 * replaced.
 */
#include "erpdb/core/WeighDb.h"

#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace erpdb {

namespace {

QString optionValue(qcdb::QcDatabase& qc, const QString& cfgCd, const QString& buMunCode, const QString& subsiteCd)
{
    // The login's own site first; the others by department and site code, as a site without its own row always
    // took the first one.
    const qcdb::RowSet site =
        qc.select("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE CFG_CD = ? "
                  "ORDER BY CASE WHEN 부문코드 = ? AND SUBSITE_CD = ? THEN 0 ELSE 1 END, 부문코드, SUBSITE_CD",
                  {cfgCd, buMunCode, subsiteCd});
    // A site row wins even when its value is blank; BSCONFIG is asked only when no site at all has
    // a row for the option.
    if (!site.isEmpty())
        return site.text(0, "CFG_VAL").trimmed();
    const qcdb::RowSet def = qc.select("SELECT CFG_VAL FROM BSCONFIG WHERE CFG_CD = ?", {cfgCd});
    return def.isEmpty() ? QString() : def.text(0, "CFG_VAL").trimmed();
}

} // namespace

WeighDbPlace weighDbPlace(qcdb::QcDatabase& qc, const QString& buMunCode, const QString& subsiteCd)
{
    return {optionValue(qc, QString::fromLatin1(kWeighServerOption), buMunCode, subsiteCd),
            optionValue(qc, QString::fromLatin1(kWeighCatalogOption), buMunCode, subsiteCd)};
}

QString weighDbConnection(const QString& qcConnection, const WeighDbPlace& place, const QString& erpConnection)
{
    if (place.server.trimmed().isEmpty())
        return {};
    const QString provider = qcdb::connectionValue(qcConnection, QStringLiteral("Provider"));
    if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
        if (place.catalog.trimmed().isEmpty())
            return {};
        // The server only has to be set here and is not part of the path: a QC file /data/qc.db
        // and the catalog W give /data/W.db.
        const QFileInfo qcFile(qcdb::connectionValue(qcConnection, QStringLiteral("Data Source")));
        const QString file = QDir(qcFile.absolutePath()).filePath(place.catalog.trimmed() + QStringLiteral(".db"));
        return QStringLiteral("Provider=SQLite;Data Source=") + file;
    }
    QString text = qcdb::withConnectionValue(qcConnection, QStringLiteral("Data Source"), place.server.trimmed());
    text = qcdb::withConnectionValue(text, QStringLiteral("Initial Catalog"), place.catalog.trimmed());
    const QString user = qcdb::connectionValue(erpConnection, QStringLiteral("User ID"));
    // User and password are replaced together, so the ERP user is never paired with the QC
    // password; an ERP string without a user leaves both as they were.
    if (!user.isEmpty()) {
        text = qcdb::withConnectionValue(text, QStringLiteral("User ID"), user);
        text = qcdb::withConnectionValue(text, QStringLiteral("Password"),
                                         qcdb::connectionValue(erpConnection, QStringLiteral("Password")));
    }
    return text;
}

} // namespace erpdb
