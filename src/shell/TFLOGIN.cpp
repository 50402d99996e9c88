#include "shell/TFLOGIN.h"

#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/TFLOGIN_DB.h"
#include "shell/core/DataSourceList.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The ERP of the session. A site names its ERP in INI/DBALIAS.ini and the data module chooses the alias; without that
// file the ERP stand-in beside the program serves, as it did before the file existed. The stand-in is created on first
// use and upgraded like the QC database; beside the demo QC database it carries the demo ERP (the demo's DBALIAS.ini
// points at it).
void connectErp(TERPSetData* dm)
{
    if (dm->Erp_DataBase)
        return;
    const bool aliasFile = QFileInfo::exists(TERPSetData::aliasFilePath());
    bool demo = false;
    try {
        demo = dm->ADOConnection1 && dm->ADOConnection1->isDemo();
    } catch (const qcdb::DbError& e) {
        // taken as a site's database; what failed is kept on standard error for whoever diagnoses the start
        qWarning().noquote() << "ERP 연결 준비: QC 데이타베이스를 읽을 수 없습니다:" << e.text();
    }
    if (!aliasFile || demo) {
        QDir().mkpath(QFileInfo(DataSource_LocalErpFile()).absolutePath());
        QString error;
        auto erp =
            qcdb::QcDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + DataSource_LocalErpFile(), &error);
        if (!erp) {
            // the ERP-facing forms report the missing connection when they need it
            qWarning().noquote() << "ERP 연결 준비: 로컬 ERP 파일을 열 수 없습니다:" << error;
            return;
        }
        try {
            erp->applySchema(qcdb::SchemaSet::Erp, demo);
        } catch (const qcdb::DbError& e) {
            qWarning().noquote() << "ERP 연결 준비: 로컬 ERP 스키마를 적용할 수 없습니다:" << e.text();
            return;
        }
        if (!aliasFile) {
            dm->setErp(std::move(erp), QStringLiteral("TARVOERPPRO"));
            return;
        }
    }
    try {
        // An ERP on a server is reached on its first use (and tried meanwhile by the main window in the background):
        // the login never waits on a server that may not answer. An ERP in a file (the stand-in) opens now.
        const QString alias = dm->erpAliasChoice(BuMunCode, SubsiteCd);
        qcdb::ConnectionInfo info;
        if (!qcdb::ConnectionInfo::parse(qcdb::DbAliasFile(TERPSetData::aliasFilePath()).connection(alias), &info,
                                         nullptr) ||
            info.backend != qcdb::Backend::SQLite) {
            dm->deferErp();
            return;
        }
        dm->SetErp_Database(BuMunCode, SubsiteCd);
    } catch (const qcdb::DbError& e) {
        // unreachable: the ERP-facing forms choose the alias again and report it
        qWarning().noquote() << "ERP 연결 준비: ERP 데이타베이스에 접속할 수 없습니다:" << e.text();
    }
}

} // namespace

TFLOGIN::TFLOGIN(const QStringList& programArgs, QWidget* parent) : QDialog(parent), m_args(programArgs)
{
    setObjectName(QStringLiteral("FLOGIN"));
    setWindowTitle(QStringLiteral("로그인"));
    Db_Combo = new QComboBox(this);
    Db_Combo->setObjectName(QStringLiteral("Db_Combo"));
    Db_Combo->setMinimumWidth(220);
    Path_Combo = new QComboBox(this);
    Path_Combo->setObjectName(QStringLiteral("Path_Combo"));
    Path_Combo->hide();
    Btn_DbReg = new QPushButton(QStringLiteral("DB등록"), this);
    Btn_Ok = new QPushButton(QStringLiteral("확인"), this);
    Btn_Ok->setDefault(true);
    Btn_Cancel = new QPushButton(QStringLiteral("취소"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("데이타명"), this), 0, 0);
    grid->addWidget(Db_Combo, 0, 1);
    grid->addWidget(Btn_DbReg, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Ok);
    buttons->addWidget(Btn_Cancel);
    grid->addLayout(buttons, 1, 0, 1, 3);

    connect(Db_Combo, &QComboBox::currentIndexChanged, this, &TFLOGIN::Db_ComboChange);
    connect(Btn_DbReg, &QPushButton::clicked, this, &TFLOGIN::Btn_DbRegClick);
    connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TFLOGIN::FormCreate()
{
    const int remembered = Db_Combo->currentIndex();
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Combo);
    Db_Path_Load(paths, CkgMode::Combo);
    m_loading = true;
    Db_Combo->clear();
    Db_Combo->addItems(names);
    Path_Combo->clear();
    Path_Combo->addItems(paths);
    const int index = DataSource_SelectIndex(names, m_args, remembered, DataSource_LastUsed());
    Db_Combo->setCurrentIndex(index);
    Path_Combo->setCurrentIndex(index < Path_Combo->count() ? index : -1);
    m_loading = false;
    Connect();
}

bool TFLOGIN::Connect()
{
    TERPSetData* dm = TERPSetData::instance();
    dm->disconnectQc();
    m_lastError.clear();
    const int index = Db_Combo->currentIndex();
    if (index < 0 || index >= Path_Combo->count()) {
        m_lastError = QStringLiteral("등록된 데이타베이스가 없습니다. DB접속(Ctrl+Shift+P)에서 DB등록을 하십시오.");
        return false;
    }
    const QString connection = DataSource_LoginString(Path_Combo->itemText(index));
    // The embedded provider would create an empty database at a mistyped path; a missing file is an error here.
    qcdb::ConnectionInfo info;
    if (qcdb::ConnectionInfo::parse(connection, &info, nullptr) && info.backend == qcdb::Backend::SQLite &&
        !QFileInfo::exists(info.host)) {
        m_lastError = QStringLiteral("데이타베이스 파일을 찾을 수 없습니다: %1").arg(info.host);
        return false;
    }
    auto db = qcdb::QcDatabase::open(connection, &m_lastError);
    if (!db)
        return false;
    try {
        // A newer program brings the tables of an older database up to date on connect, and a new database gets what
        // the program needs to run a site (its demo records stay with the demo database).
        db->applySchema(qcdb::SchemaSet::Qc, qcdb::SeedRows::Base);
    } catch (const qcdb::DbError& e) {
        m_lastError = e.text();
        return false;
    }
    dm->setQc(std::move(db));
    connectErp(dm);
    return true;
}

void TFLOGIN::Db_ComboChange(int index)
{
    if (m_loading)
        return;
    Path_Combo->setCurrentIndex(index < Path_Combo->count() ? index : -1);
    Connect();
}

void TFLOGIN::Btn_DbRegClick()
{
    TFLOGIN_DB::edit(this);
    FormCreate();
}
