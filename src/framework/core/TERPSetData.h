#pragma once

#include "qcdb/core/AliasDatabase.h"
#include "qcdb/core/QcDatabase.h"

#include <QString>
#include <memory>

// The one data module: it owns the connections of the whole run. ADOConnection1 and QC_Database both reach the QC
// database (one connection serves both here); Erp_DataBase is the plant's sales and shipping ERP database. The
// outside databases are reached through the aliases of INI/DBALIAS.ini (qcdb::DbAliasFile), where their logins live.
class TERPSetData
{
public:
    static TERPSetData* instance();
    // Creates the data module: folder paths from ExePath.
    static TERPSetData* create();
    static void destroy();
    // The QC connection of the data module, for every form and service that reads or writes the QC database;
    // throws qcdb::DbError ("데이타베이스에 접속되어 있지 않습니다.") when there is none.
    static qcdb::QcDatabase& qc();
    // The ERP connection of the data module, for the forms and services of the ERP link; throws qcdb::DbError
    // ("ERP 데이타베이스에 접속되어 있지 않습니다.") when there is none.
    static qcdb::QcDatabase& erp();

    // Connects the QC database; false and the provider's text in *error when that fails.
    bool connectQc(const QString& connectionString, QString* error);
    // Hands over an open connection (tests, and the login's silent first connection).
    void setQc(std::unique_ptr<qcdb::QcDatabase> db);
    // Hands over an ERP connection under the alias name it was opened from.
    void setErp(std::unique_ptr<qcdb::QcDatabase> db, const QString& alias = QString());
    void disconnectQc();

    // The connections of the running session, set aside while another login is tried ("DB접속") and handed back
    // when that login is cancelled or fails, so that the session goes on as it was.
    struct Session
    {
        std::unique_ptr<qcdb::QcDatabase> qc;
        std::unique_ptr<qcdb::QcDatabase> erp;
        QString erpAlias;
        bool erpDeferred = false;
    };
    Session takeSession();
    void restoreSession(Session session);

    qcdb::QcDatabase* ADOConnection1 = nullptr;
    qcdb::QcDatabase* QC_Database = nullptr;
    qcdb::QcDatabase* Erp_DataBase = nullptr; // the open connection of the ERP's alias, nullptr while there is none
    // The shipping program's year file, another vendor's shipping file and the older mix-design program's file.
    qcdb::AliasDatabase Zemo_DataBase{QStringLiteral("ZEMOGDB")};
    qcdb::AliasDatabase Okyung_Database{QStringLiteral("tarvo_Okyung")};
    qcdb::AliasDatabase Mivorda_Database{QStringLiteral("Mivorda")};

    // The alias Erp_DataBase is pointed at ("TARVOERPPRO" until SetErp_Database chooses).
    QString erpAliasName() const { return m_erp.aliasName(); }

    // Points Erp_DataBase at the site's ERP alias: the site option "출하데이타연동ODBC명" when it is set, else
    // "TARVOERPPRO_레미콘" when DBALIAS.ini has that alias, else "TARVOERPPRO"; connects only when the alias or the
    // connection changes. When that fails it falls back on "TARVOERPPRO"; a failure there throws qcdb::DbError.
    void SetErp_Database(const QString& buMunCode, const QString& subsiteCd);
    // The alias SetErp_Database chooses first for the department and site; throws qcdb::DbError when the QC database
    // cannot be read.
    QString erpAliasChoice(const QString& buMunCode, const QString& subsiteCd);
    // Leaves the ERP of an outside server for its first use: the login does not wait on a server that may not answer,
    // and erp() connects it (with the department and site of the session) when a form first needs it.
    void deferErp();
    // True while the ERP is left for its first use and nothing has tried it yet.
    bool erpDeferred() const { return m_erpDeferred; }
    // Switches a shipping year file's alias to the file of `year` (the four characters before ".GDB") and connects.
    // False when a local file of that year is missing (mode "확인" gives "<year>년 데이타가 없습니다." in *message;
    // mode "만들기" points the alias at it all the same and tries) or the connect fails ("데이타를 열수 없습니다." and
    // the server's text on the next line). A local folder that does not exist leaves everything as it is and answers
    // true, disconnected. Only that alias's Data Source in DBALIAS.ini changes.
    bool SetDataPath(const QString& year, qcdb::AliasDatabase& database, const QString& mode, QString* message);
    // Points the database at `alias` with the file `path` and connects; false with the message as SetDataPath.
    bool SetInterBaseAliasPath(qcdb::AliasDatabase& database, const QString& alias, const QString& path,
                               QString* message);
    // Whether a table or view of the ERP database has a name containing the text (letter case ignored).
    bool MyFind_Erp_Table(const QString& text);

    // INI/DBALIAS.ini of this run.
    static QString aliasFilePath();

    // The MySQL database of the 새한디지탈 batching controller of the current BP number ("MySehanDataBase"), reached
    // through the alias "Tarvo_Sehan_Myodbc_A" (BP number "A") or "Tarvo_Sehan_Myodbc_B" (any other) of DBALIAS.ini.
    qcdb::AliasDatabase SehanDatabase{QStringLiteral("Tarvo_Sehan_Myodbc_A")};
    // Connects SehanDatabase for the BP number: the login is DbUserName (default "root") and DbPassword (default
    // empty) of section "전송기준" + BP number in INI/배합비전송기준.ini over the alias's own; nothing happens when it
    // is already connected to that BP number's alias. False and the message in *error when the alias is missing or
    // the server cannot be reached. DBALIAS.ini is read, never written.
    bool SetSehanDgt_Database(const QString& bpNo, QString* error = nullptr);

    // The weighing-data database of the batching plant's stored batches (배차BP자료); nullptr while not connected.
    qcdb::QcDatabase* Bp_ADOConnection = nullptr;
    // Connects Bp_ADOConnection when it is not: the server of site option "0000000254" and the database of
    // "0000000255" (the login's site first) with the ERP alias's login of DBALIAS.ini, on the QC connection's kind of
    // server; beside an SQLite QC file the SQLite file "<0000000255>.db" in its folder. An SQLite or PostgreSQL
    // weighing-data database gets its table where missing (with the demo day beside the demo QC database). False when
    // the server option is empty (no message) or connecting fails (the message in *error).
    bool SetWeighDb(QString* error = nullptr);
    // Hands over a weighing-data connection (tests), or drops it with nullptr.
    void setWeighDb(std::unique_ptr<qcdb::QcDatabase> db);

private:
    TERPSetData() = default;
    void DataModuleCreate();
    void syncErp() { Erp_DataBase = m_erp.get(); }
    bool connectErp(const QString& alias, QString* error);
    std::unique_ptr<qcdb::QcDatabase> m_qc;
    qcdb::AliasDatabase m_erp{QStringLiteral("TARVOERPPRO")};
    std::unique_ptr<qcdb::QcDatabase> m_weigh;
    bool m_erpDeferred = false;
};
