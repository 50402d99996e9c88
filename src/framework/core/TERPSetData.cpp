/*
 * Owns the program's database connections and decides when each is opened, replaced or closed. One
 * shared instance is made by create(), and the static qc() and erp() give the rest of the program
 * a connection or throw. The public pointers such as ADOConnection1 and Bp_ADOConnection only
 * point at connections owned by the unique pointers, so they have to change together with them.
 * The weighing database is found through the QC connection and is dropped whenever that one
 * changes. The ERP connection may be deferred, in which case the first erp() call opens it.
 */
#include "framework/core/TERPSetData.h"

#include "erpdb/core/WeighDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/IniFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>

static TERPSetData* g_dataModule = nullptr;

TERPSetData* TERPSetData::instance()
{
    return g_dataModule;
}

TERPSetData* TERPSetData::create()
{
    if (!g_dataModule) {
        // The pointer is set before DataModuleCreate runs, and later calls return the same object
        // without running it again.
        g_dataModule = new TERPSetData;
        g_dataModule->DataModuleCreate();
    }
    return g_dataModule;
}

void TERPSetData::destroy()
{
    delete g_dataModule;
    g_dataModule = nullptr;
}

void TERPSetData::DataModuleCreate()
{
    // The folders are derived from ExePath, so that has to be set before create(); aliasFilePath()
    // depends on the resulting IniPath.
    RunState_SetFolders();
}

bool TERPSetData::connectQc(const QString& connectionString, QString* error)
{
    auto db = qcdb::QcDatabase::open(connectionString, error);
    if (!db)
        return false;
    setQc(std::move(db));
    return true;
}

void TERPSetData::setQc(std::unique_ptr<qcdb::QcDatabase> db)
{
    setWeighDb(nullptr); // found from the QC connection's options and server: found again for another one
    m_qc = std::move(db);
    ADOConnection1 = m_qc.get();
    QC_Database = m_qc.get();
}

void TERPSetData::setErp(std::unique_ptr<qcdb::QcDatabase> db, const QString& alias)
{
    // A real connection ends the deferral, while passing null leaves a pending one in place.
    if (db)
        m_erpDeferred = false;
    // An empty alias keeps the name already set.
    m_erp.attach(std::move(db), alias.isEmpty() ? m_erp.aliasName() : alias);
    syncErp();
}

TERPSetData::Session TERPSetData::takeSession()
{
    // The connections are moved into the session first, so the setQc(nullptr) below clears the
    // pointers without closing the QC connection the caller now owns. The weighing database is not
    // part of the session and is closed.
    Session s{std::move(m_qc), m_erp.detach(), m_erp.aliasName(), m_erpDeferred};
    m_erpDeferred = false;
    setQc(nullptr);
    syncErp();
    return s;
}

void TERPSetData::restoreSession(Session session)
{
    setQc(std::move(session.qc));
    setErp(std::move(session.erp), session.erpAlias);
    // Set after setErp, which may clear the flag. A deferral is restored only while no ERP
    // connection is there, since otherwise nothing is left to open.
    m_erpDeferred = session.erpDeferred && !Erp_DataBase;
}

QString TERPSetData::aliasFilePath()
{
    return qcdb::dbAliasPath(IniPath);
}

bool TERPSetData::connectErp(const QString& alias, QString* error)
{
    m_erp.setAliasName(alias);
    const bool ok = m_erp.connect(qcdb::DbAliasFile(aliasFilePath()), error);
    syncErp();
    return ok;
}

QString TERPSetData::erpAliasChoice(const QString& buMunCode, const QString& subsiteCd)
{
    QString alias;
    // The site's own value of the option: a value only the option's defaults hold names no alias of this site.
    if (ADOConnection1) {
        const qcdb::RowSet rs = ADOConnection1->select(
            "SELECT A.CFG_VAL FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
            "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND B.CFG_NM = ? ORDER BY A.CFG_CD",
            {buMunCode, subsiteCd, QStringLiteral("출하데이타연동ODBC명")});
        if (!rs.isEmpty())
            alias = rs.text(0, "CFG_VAL").trimmed();
    }
    // Without a site value the alias file decides: the first name is used if the file has it, else
    // the general one, which is not checked here.
    if (alias.isEmpty()) {
        const QString remicon = QStringLiteral("TARVOERPPRO_레미콘");
        alias = qcdb::DbAliasFile(aliasFilePath()).exists(remicon) ? remicon : QStringLiteral("TARVOERPPRO");
    }
    return alias;
}

void TERPSetData::deferErp()
{
    m_erpDeferred = true;
}

// Connects to the ERP alias chosen for the site, then to the fallback alias if that fails, and
// throws DbError when neither answers. Returning normally means connected, either anew or through
// the connection kept from before.
void TERPSetData::SetErp_Database(const QString& buMunCode, const QString& subsiteCd)
{
    m_erpDeferred = false; // tried now: a failure is said by the caller
    const QString fallback = QStringLiteral("TARVOERPPRO");
    QString alias;
    QString error;
    bool tried = false; // the chosen alias was tried (a failing option query tries none)
    try {
        alias = erpAliasChoice(buMunCode, subsiteCd);
        // The file is read at every call: a login corrected in DBALIAS.ini serves the next connection without a
        // restart, and an unchanged one keeps the open connection.
        if (m_erp.aliasName().compare(alias, Qt::CaseInsensitive) == 0 &&
            m_erp.matchesFile(qcdb::DbAliasFile(aliasFilePath())))
            return;
        // Set before the attempt, so that a DbError thrown while connecting still counts as a try.
        tried = true;
        if (connectErp(alias, &error))
            return;
    } catch (const qcdb::DbError& e) {
        error = e.text();
    }
    // Still empty when the option query itself threw; the message then names the fallback.
    if (alias.isEmpty())
        alias = fallback;
    // Copied because the second connectErp writes its own failure into error.
    const QString first = error;
    // If the chosen alias was already the fallback and was tried, it is not tried again and the
    // message holds one driver text. If the option query failed, nothing was tried yet, so the
    // fallback gets its attempt.
    const bool other = !tried || alias.compare(fallback, Qt::CaseInsensitive) != 0;
    // The fallback is tried once: a server that does not answer is waited for only once.
    if (other && connectErp(fallback, &error))
        return;
    // The drivers answer in English: the user reads first what could not be reached, then the driver's words.
    QString text =
        QStringLiteral("ERP 데이타베이스에 접속할 수 없습니다. DBALIAS.ini의 %1 설정을 확인하세요.").arg(alias);
    text += u'\n' + first;
    if (other)
        text += u'\n' + fallback + QStringLiteral(": ") + error;
    throw qcdb::DbError(text);
}

bool TERPSetData::SetDataPath(const QString& year, qcdb::AliasDatabase& database, const QString& mode, QString* message)
{
    // Returns false in all cases, so a failing branch can report and leave in one statement.
    const auto say = [&](const QString& text) {
        if (message)
            *message = text;
        return false;
    };
    if (message)
        message->clear();
    // Disconnected before the checks, so a failure further down leaves the database closed and not
    // on the previous year.
    database.disconnect();
    qcdb::DbAliasFile file(aliasFilePath());
    const QString connection = file.connection(database.aliasName());
    if (connection.isEmpty())
        return say(QStringLiteral("BDE에서 %1 가 설정이 안되어있습니다.").arg(database.aliasName()));
    const qcdb::YearFile target = qcdb::yearFilePath(qcdb::connectionValue(connection, "Data Source"), year);
    if (!target.ok)
        return say(QStringLiteral("데이타를 열수 없습니다."));
    if (target.local) {
        // True does not prove a connection: a local folder that does not exist ends here with the
        // database closed and the alias file unchanged.
        if (!target.folder.isEmpty() && !QDir(target.folder).exists())
            return true;
        // A missing year file goes on only in the mode "만들기". The mode "확인" reports the missing
        // year, and other modes return false with an empty message.
        if (!QFile::exists(target.path) && mode != QStringLiteral("만들기"))
            return say(mode == QStringLiteral("확인") ? year + QStringLiteral("년 데이타가 없습니다.") : QString());
    }
    QString error;
    // The new path has to be written first, because connect takes its settings from this file
    // object.
    if (!file.setDataSource(database.aliasName(), target.path, &error))
        return say(error);
    if (!database.connect(file, &error))
        return say(QStringLiteral("데이타를 열수 없습니다.") + "\n" + error);
    return true;
}

bool TERPSetData::SetInterBaseAliasPath(qcdb::AliasDatabase& database, const QString& alias, const QString& path,
                                        QString* message)
{
    if (message)
        message->clear();
    database.disconnect();
    database.setAliasName(alias);
    // The alias and its login are the site's, in DBALIAS.ini; the program re-points only its file.
    qcdb::DbAliasFile file(aliasFilePath());
    QString error;
    // The order matters: the alias must exist, then its path is changed, then the connection is
    // opened from it. A failure in either of the last two steps puts its detail under the general
    // text.
    if (!file.exists(alias))
        error = QStringLiteral("BDE에서 %1 가 설정이 안되어있습니다.").arg(alias);
    else if (file.setDataSource(alias, path, &error) && database.connect(file, &error))
        return true;
    else
        error = QStringLiteral("데이타를 열수 없습니다.") + "\n" + error;
    if (message)
        *message = error;
    return false;
}

bool TERPSetData::MyFind_Erp_Table(const QString& text)
{
    if (!Erp_DataBase)
        throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."));
    const QSqlDatabase sql = Erp_DataBase->sql();
    // Matches part of a name regardless of case, in tables and views: "stock" finds T_STOCK_A. An
    // empty text matches the first name there is.
    const QString wanted = text.toUpper();
    for (const QString& name : sql.tables(QSql::Tables) + sql.tables(QSql::Views))
        if (name.toUpper().contains(wanted))
            return true;
    return false;
}

void TERPSetData::setWeighDb(std::unique_ptr<qcdb::QcDatabase> db)
{
    m_weigh = std::move(db);
    Bp_ADOConnection = m_weigh.get();
}

bool TERPSetData::SetWeighDb(QString* error)
{
    // An open weighing connection is reused; setQc and disconnectQc clear it, which makes the next
    // call search again.
    if (Bp_ADOConnection)
        return true;
    if (!ADOConnection1) {
        if (error)
            *error = QStringLiteral("데이타베이스에 접속되어 있지 않습니다.");
        return false;
    }
    try {
        const erpdb::WeighDbPlace place = erpdb::weighDbPlace(*ADOConnection1, BuMunCode, SubsiteCd);
        const QString erpConnection = qcdb::DbAliasFile(aliasFilePath()).connection(m_erp.aliasName());
        const QString connection = erpdb::weighDbConnection(ADOConnection1->connectionString(), place, erpConnection);
        // No connection text means there is nothing to open; the result is false and error is not
        // written here.
        if (connection.isEmpty())
            return false;
        auto db = qcdb::QcDatabase::open(connection, error);
        if (!db)
            return false;
        // Only these two kinds get the weighing schema applied; a database of another kind is used
        // as it stands.
        if (db->backend() == qcdb::Backend::SQLite || db->backend() == qcdb::Backend::PostgreSQL) {
            bool demo = false;
            try {
                demo = ADOConnection1->isDemo();
            } catch (const qcdb::DbError& e) {
                // taken as a site's database; what failed is kept on standard error for whoever diagnoses the start
                qWarning().noquote() << "계량자료 데이타베이스 준비: QC 데이타베이스를 읽을 수 없습니다:" << e.text();
            }
            db->applySchema(qcdb::SchemaSet::Weigh, demo);
        }
        // Published last: if applySchema throws, the local connection is closed and
        // Bp_ADOConnection stays null.
        setWeighDb(std::move(db));
        return true;
    } catch (const qcdb::DbError& e) {
        if (error)
            *error = e.text();
        return false;
    }
}

void TERPSetData::disconnectQc()
{
    // The weighing database goes first, and the public pointers are cleared before the object they
    // point at is destroyed.
    setWeighDb(nullptr);
    ADOConnection1 = nullptr;
    QC_Database = nullptr;
    m_qc.reset();
}

qcdb::QcDatabase& TERPSetData::erp()
{
    TERPSetData* dm = instance();
    // An outside ERP left for its first use is reached now; a failure throws with what could not be reached.
    if (dm && !dm->Erp_DataBase && dm->m_erpDeferred)
        dm->SetErp_Database(BuMunCode, SubsiteCd);
    if (!dm || !dm->Erp_DataBase)
        throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."));
    return *dm->Erp_DataBase;
}

qcdb::QcDatabase& TERPSetData::qc()
{
    TERPSetData* dm = instance();
    if (!dm || !dm->ADOConnection1)
        throw qcdb::DbError(QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
    return *dm->ADOConnection1;
}

bool TERPSetData::SetSehanDgt_Database(const QString& bpNo, QString* error)
{
    // Any number other than "A" uses the B alias, while the settings section below is built from
    // the number itself, so "A" reads 전송기준A.
    const QString alias =
        bpNo == QStringLiteral("A") ? QStringLiteral("Tarvo_Sehan_Myodbc_A") : QStringLiteral("Tarvo_Sehan_Myodbc_B");
    // An open connection to the same alias is kept without reading the settings again, so a
    // changed login takes effect only after a disconnect.
    if (SehanDatabase.connected() && SehanDatabase.aliasName() == alias)
        return true;
    SehanDatabase.disconnect();
    SehanDatabase.setAliasName(alias);
    // The controller's login is kept with the transfer settings of that BP number, beside the alias of DBALIAS.ini.
    const IniFile ini(IniPath + QStringLiteral("배합비전송기준.ini"));
    const QString section = QStringLiteral("전송기준") + bpNo;
    const QString user = ini.readString(section, QStringLiteral("DbUserName"), QStringLiteral("root"));
    const QString password = ini.readString(section, QStringLiteral("DbPassword"), QString());
    const qcdb::DbAliasFile file(aliasFilePath());
    if (!file.exists(alias)) {
        if (error)
            *error = QStringLiteral("BDE에서 %1 가 설정이 안되어있습니다.").arg(alias);
        return false;
    }
    // The user and password from the settings replace those in the alias's connection text; the
    // rest of that text is kept.
    QString connection = qcdb::withConnectionValue(file.connection(alias), QStringLiteral("User ID"), user);
    connection = qcdb::withConnectionValue(connection, QStringLiteral("Password"), password);
    auto db = qcdb::QcDatabase::open(connection, error);
    if (!db)
        return false;
    // Attached only once open, so after a failure SehanDatabase stays disconnected but already
    // carries the new alias name.
    SehanDatabase.attach(std::move(db), alias);
    return true;
}
