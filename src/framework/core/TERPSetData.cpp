#include "framework/core/TERPSetData.h"

#include "framework/core/RunState.h"

static TERPSetData* g_dataModule = nullptr;

TERPSetData* TERPSetData::instance()
{
    return g_dataModule;
}

TERPSetData* TERPSetData::create()
{
    if (!g_dataModule) {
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
    m_qc = std::move(db);
    ADOConnection1 = m_qc.get();
    QC_Database = m_qc.get();
}

void TERPSetData::setErp(std::unique_ptr<qcdb::QcDatabase> db)
{
    m_erp = std::move(db);
    Erp_DataBase = m_erp.get();
}

TERPSetData::Session TERPSetData::takeSession()
{
    Session s{std::move(m_qc), std::move(m_erp)};
    setQc(nullptr);
    setErp(nullptr);
    return s;
}

void TERPSetData::restoreSession(Session session)
{
    setQc(std::move(session.qc));
    setErp(std::move(session.erp));
}

void TERPSetData::disconnectQc()
{
    ADOConnection1 = nullptr;
    QC_Database = nullptr;
    m_qc.reset();
}

qcdb::QcDatabase& TERPSetData::qc()
{
    TERPSetData* dm = instance();
    if (!dm || !dm->ADOConnection1)
        throw qcdb::DbError(QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
    return *dm->ADOConnection1;
}
