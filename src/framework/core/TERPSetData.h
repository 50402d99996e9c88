#pragma once

#include "qcdb/core/QcDatabase.h"

#include <QString>
#include <memory>

// The one data module: it owns the connections of the whole run. ADOConnection1 and QC_Database both reach the QC
// database (one connection serves both here); Erp_DataBase is the plant's sales and shipping ERP database.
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

    // Connects the QC database; false and the provider's text in *error when that fails.
    bool connectQc(const QString& connectionString, QString* error);
    // Hands over an open connection (tests, and the login's silent first connection).
    void setQc(std::unique_ptr<qcdb::QcDatabase> db);
    void setErp(std::unique_ptr<qcdb::QcDatabase> db);
    void disconnectQc();

    // The connections of the running session, set aside while another login is tried ("DB접속") and handed back
    // when that login is cancelled or fails, so that the session goes on as it was.
    struct Session
    {
        std::unique_ptr<qcdb::QcDatabase> qc;
        std::unique_ptr<qcdb::QcDatabase> erp;
    };
    Session takeSession();
    void restoreSession(Session session);

    qcdb::QcDatabase* ADOConnection1 = nullptr;
    qcdb::QcDatabase* QC_Database = nullptr;
    qcdb::QcDatabase* Erp_DataBase = nullptr;

    // Connection services of the ERP and plant databases arrive with the ERP and batch-plant links:
    // SetDataPath, SetErp_Database, SetSehanDgt_Database, SetInterBaseAliasPath, MyFind_Erp_Table, SetWeighDb.

private:
    TERPSetData() = default;
    void DataModuleCreate();
    std::unique_ptr<qcdb::QcDatabase> m_qc;
    std::unique_ptr<qcdb::QcDatabase> m_erp;
};
