#include "shipping/register/core/EmergencyCopy.h"

#include "framework/core/SiteConfig.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QStringList>
#include <memory>

namespace shipping {

QString emergencySavingStatus()
{
    return QStringLiteral("응급db에 저장중입니다!");
}
QString emergencyDeletingStatus()
{
    return QStringLiteral("응급용db 삭제중입니다!");
}
QString emergencySavedStatus()
{
    return QStringLiteral("응급db에 저장완료되었습니다!");
}
QString emergencyFailedMessage()
{
    return QStringLiteral("응급db연결이 되지않았습니다");
}
QString emergencyCaption()
{
    return QStringLiteral("자료저장");
}
QString emergencyOptionName()
{
    return QStringLiteral("응급용DB정보");
}

EmergencyTarget parseEmergencyTarget(const QString& optionValue)
{
    EmergencyTarget t;
    const QStringList items = optionValue.split(';');
    t.server = items.value(0).trimmed();
    t.port = items.value(1).trimmed().toInt();
    t.database = items.value(2).trimmed();
    return t;
}

EmergencyTarget emergencyTarget(qcdb::QcDatabase& erp, const QString& department)
{
    return parseEmergencyTarget(CommonOption_GetOn(erp, department, emergencyOptionName(), QString()));
}

QString emergencyConnectionString(const qcdb::ConnectionInfo& erp, const EmergencyTarget& target)
{
    // The emergency server takes the login of the ERP alias in use, as the plant sets both up alike; the login
    // lives in DBALIAS.ini only, never in the option.
    qcdb::ConnectionInfo info = erp;
    switch (info.backend) {
    case qcdb::Backend::SQLite:
        info.host = target.database;
        break;
    case qcdb::Backend::Odbc:
        // A data source name names the ERP's server: the emergency server is reached through the driver itself.
        if (!info.dsn.isEmpty() && info.driver.isEmpty())
            info.driver = QStringLiteral("FreeTDS");
        info.dsn.clear();
        [[fallthrough]];
    default:
        info.host = target.server;
        if (target.port > 0)
            info.port = target.port;
        info.database = target.database;
        break;
    }
    return info.toString();
}

namespace {

const QString kHeader = QStringLiteral("시방배합표");
const QString kDetail = QStringLiteral("시방배합표디테일");
const QString kRanges = QStringLiteral("혼화재료등록");

QStringList headerColumns()
{
    return {"부문코드",  "제품구분",  "설계번호", "설계구분", "담당자코드", "설계방법",
            "코드범위1", "코드범위2", "설계일자", "비고",     "SUBSITE_CD"};
}

QStringList detailColumns(bool withAir)
{
    QStringList c{"부문코드", "제품구분", "설계번호", "일련번호", "제품코드", "설계코드"};
    for (int i = 1; i <= 20; ++i)
        c << QStringLiteral("배합%1").arg(i);
    c << "SUBSITE_CD"
      << "SA"
      << "WC";
    if (withAir)
        c << "AIR_GM";
    c << "REMARK";
    return c;
}

// One design number of one department and site: the rows an entry replaces, on either side.
const QString kWhere = QStringLiteral(" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND 제품구분 = ? AND 설계번호 = ?");

QVariantList keyBinds(const EmergencySite& at, const QString& designNo)
{
    return {at.department, at.site, at.productKind, designNo};
}

// A table to replace: its name and the columns copied (empty: every column the ERP table has).
struct CopiedTable
{
    QString name;
    QStringList columns;
};

// The ERP's rows of one table, read before the emergency side is touched.
struct ReadTable
{
    QString name;
    qcdb::RowSet rows;
};

bool hasColumn(const QStringList& columns, const QString& name)
{
    return columns.contains(name, Qt::CaseInsensitive);
}

ReadTable readErp(qcdb::QcDatabase& erp, const CopiedTable& t, const EmergencySite& at, const QString& designNo)
{
    const QStringList present = erp.serverColumns(t.name);
    QStringList cols;
    if (t.columns.isEmpty()) {
        cols = present;
    } else {
        // An ERP that has not been given an optional column yet (REMARK, AIR_GM) copies the others.
        for (const QString& c : t.columns)
            if (hasColumn(present, c))
                cols << c;
    }
    if (cols.isEmpty())
        throw qcdb::DbError(t.name + ": ERP table has no columns");
    return {t.name, erp.select("SELECT " + cols.join(", ") + " FROM " + t.name + kWhere, keyBinds(at, designNo))};
}

void insertRows(qcdb::QcDatabase& em, const ReadTable& t)
{
    if (t.rows.isEmpty())
        return;
    QStringList marks;
    for (int i = 0; i < t.rows.columns.size(); ++i)
        marks << "?";
    const QString sql =
        "INSERT INTO " + t.name + " (" + t.rows.columns.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    for (const QVariantList& row : t.rows.rows)
        em.exec(sql, row);
}

// Adds the columns a plant's older emergency table lacks, each once: the next probe finds them.
void addMissing(qcdb::QcDatabase& em, const QString& table, const QList<QPair<QString, QString>>& wanted)
{
    const QStringList present = em.serverColumns(table);
    if (present.isEmpty())
        return; // no such table: the copy's own statement names the fault
    for (const auto& [name, type] : wanted)
        if (!hasColumn(present, name))
            em.exec("ALTER TABLE " + table + " ADD " + name + " " + type);
}

enum class Kind { Design, DesignTransfer, Admixtures, Delete };

EmergencyResult run(Kind kind, qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                    const EmergencyProgress& progress)
{
    EmergencyResult result;
    try {
        const EmergencyTarget target = emergencyTarget(erp, at.department);
        if (target.isBlank())
            return result;
        result.outcome = EmergencyResult::Outcome::Failed;
        if (progress)
            progress(kind == Kind::Delete ? emergencyDeletingStatus() : emergencySavingStatus());

        QList<CopiedTable> tables;
        switch (kind) {
        case Kind::Design:
        case Kind::DesignTransfer:
            tables = {{kDetail, detailColumns(kind == Kind::Design)}, {kRanges, {}}, {kHeader, headerColumns()}};
            break;
        case Kind::Admixtures:
            tables = {{kRanges, {}}};
            break;
        case Kind::Delete:
            tables = {{kDetail, {}}, {kRanges, {}}, {kHeader, {}}};
            break;
        }
        // The ERP rows are read first: the emergency side is written only with everything in hand.
        QList<ReadTable> read;
        if (kind != Kind::Delete)
            for (const CopiedTable& t : tables)
                read << readErp(erp, t, at, designNo);

        QString error;
        std::unique_ptr<qcdb::QcDatabase> em =
            qcdb::QcDatabase::open(emergencyConnectionString(erp.info(), target), &error);
        if (!em) {
            result.message = emergencyFailedMessage();
            result.detail = error;
            return result;
        }
        if (kind == Kind::Design)
            addMissing(*em, kDetail,
                       {{"SA", "NUMERIC(18,5)"},
                        {"WC", "NUMERIC(18,5)"},
                        {"REMARK", "VARCHAR(40)"},
                        {"AIR_GM", "VARCHAR(20)"}});
        if (kind == Kind::Design || kind == Kind::Admixtures)
            addMissing(*em, kRanges, {{"시멘트종류1", "VARCHAR(30)"}, {"시멘트종류2", "VARCHAR(30)"}});

        qcdb::WriteTransaction tx(*em);
        for (const CopiedTable& t : tables)
            em->exec("DELETE FROM " + t.name + kWhere, keyBinds(at, designNo));
        // Detail rows and ranges leave before the header and the header comes back before them, as an emergency
        // database with keys between the tables needs. One transaction: a refused row leaves the old rows in place.
        for (const QString& name : {kHeader, kDetail, kRanges})
            for (const ReadTable& t : read)
                if (t.name == name)
                    insertRows(*em, t);
        tx.commit();
        result.outcome = EmergencyResult::Outcome::Done;
    } catch (const qcdb::DbError& e) {
        result.outcome = EmergencyResult::Outcome::Failed;
        result.message = emergencyFailedMessage();
        result.detail = e.text();
    } catch (const std::exception& e) {
        result.outcome = EmergencyResult::Outcome::Failed;
        result.message = emergencyFailedMessage();
        result.detail = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace

EmergencyResult Emergency_CopyDesign(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                     const EmergencyProgress& progress)
{
    return run(Kind::Design, erp, at, designNo, progress);
}

EmergencyResult Emergency_CopyDesignTransfer(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                             const EmergencyProgress& progress)
{
    return run(Kind::DesignTransfer, erp, at, designNo, progress);
}

EmergencyResult Emergency_CopyAdmixtures(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                         const EmergencyProgress& progress)
{
    return run(Kind::Admixtures, erp, at, designNo, progress);
}

EmergencyResult Emergency_DeleteDesign(qcdb::QcDatabase& erp, const EmergencySite& at, const QString& designNo,
                                       const EmergencyProgress& progress)
{
    return run(Kind::Delete, erp, at, designNo, progress);
}

} // namespace shipping
