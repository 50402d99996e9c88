#include "ShellFixture.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/ErpStandInNote.h"
#include "framework/MessageBox.h"
#include "framework/TFPW.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/SiteIdentityDialog.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/ProgramForms.h"
#include "shell/ShellMain.h"
#include "shell/TERPMAIN.h"
#include "shell/TFB_PRINT_ITEM_IN.h"
#include "shell/TFLOGIN.h"
#include "shell/TFLOGIN_DB.h"
#include "shell/core/DataSourceList.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/PAS_SP0_0015_01.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace shell_main_window_test {

namespace {

QStringList g_log;

// A program form that records the main window's calls.
class RecordingForm : public TFmProgram
{
public:
    bool canClose = true;
    bool refuseClose = false;
    QString contextAtShow;

    void MyFormNotvisible() override { g_log << "notvisible " + MyProgramId; }
    void MyFormCurrenDataLoad() override { g_log << "load " + MyProgramId; }
    bool MyFormCanClose() override
    {
        g_log << "canclose " + MyProgramId;
        return canClose;
    }

protected:
    bool closeQuery() override { return !refuseClose; }
    void showEvent(QShowEvent* e) override
    {
        contextAtShow = MyBuMunCode + "|" + MySubsiteCd + "|" + MyTitle;
        TFmProgram::showEvent(e);
    }
};

class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ExePath = qctest::tempDir() + "/mainhome/";
        RunState_SetFolders();
        TERPSetData::create();
        QString error;
        ASSERT_TRUE(DataSource_EnsureLocal(&error)) << error.toStdString();
        // Stand-ins that record what the window asks of a form; the real forms come back after the suite.
        for (const char* cls : kStandIns) {
            realForms()[cls] = ProgramForms_Factory(cls);
            ProgramForms_Register(cls, [] { return new RecordingForm; });
        }
    }
    static void TearDownTestSuite()
    {
        for (const char* cls : kStandIns)
            ProgramForms_Register(cls, realForms().value(cls));
        TERPSetData::destroy();
    }
    static constexpr const char* kStandIns[] = {"TFQCA_0009_01", "TFQCA_0010_01", "TFQCD_0002_01"};
    static QHash<QString, ProgramFormFactory>& realForms()
    {
        static QHash<QString, ProgramFormFactory> forms;
        return forms;
    }

    void SetUp() override
    {
        MessageBox::clear();
        g_log.clear();
        win = std::make_unique<TERPMAIN>(QStringList{"KMR4918"});
        win->resize(1000, 700);
        win->show(); // the first show runs the start-up sequence
    }
    void TearDown() override { win.reset(); }

    // The site's value of option "출하데이타연동" (none when empty).
    static void setErpLink(const QString& value)
    {
        qcdb::QcDatabase* db = TERPSetData::instance()->ADOConnection1;
        const QString name = QStringLiteral("출하데이타연동");
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD IN (SELECT CFG_CD FROM BSCONFIG WHERE CFG_NM = ?)", {name});
        if (db->scalar("SELECT COUNT(*) FROM BSCONFIG WHERE CFG_NM = ?", {name}).toInt() == 0)
            db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, UYN) VALUES ('9999999901', ?, 'Y')", {name});
        if (!value.isEmpty())
            db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) "
                     "SELECT ?, ?, CFG_CD, ? FROM BSCONFIG WHERE CFG_NM = ?",
                     {BuMunCode, SubsiteCd, value, name});
    }

    TNodeMenu node(const QString& prog, const QString& module = "QMA") { return menuNode(prog, module); }
    RecordingForm* open(const QString& prog, const QString& module = "QMA")
    {
        EXPECT_TRUE(win->OpenProgram(node(prog, module), prog + " caption"));
        return dynamic_cast<RecordingForm*>(TFmProgram::findOpen(prog, module));
    }
    QStringList keys() const
    {
        QStringList out;
        for (int i = 0; i < win->AdvTabSet2->count(); ++i)
            out << win->AdvTabSet2->tabText(i);
        return out;
    }
    void expectPaired() const
    {
        ASSERT_EQ(win->AdvTabSet1->count(), win->AdvTabSet2->count());
        EXPECT_EQ(win->AdvTabSet1->currentIndex(), win->AdvTabSet2->currentIndex());
        for (int i = 0; i < win->AdvTabSet2->count(); ++i)
            EXPECT_NE(win->formOfKeyTab(i), nullptr) << "tab " << i << " has no form";
    }

    std::unique_ptr<TERPMAIN> win;
};

TEST_F(MainWindowTest, StartupShowsSiteAndLazyMenuTree)
{
    EXPECT_EQ(win->Label_Site->text(), SubsiteNm + " (TEL:" + SubsiteTel + ")");
    EXPECT_FALSE(SubsiteNm.isEmpty());
    ASSERT_GE(win->MenuTree1->topLevelItemCount(), 3);
    QTreeWidgetItem* first = win->MenuTree1->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("골재시험(QMA)"));
    EXPECT_TRUE(first->isExpanded());
    EXPECT_GE(first->childCount(), 7);
    QTreeWidgetItem* second = win->MenuTree1->topLevelItem(1);
    EXPECT_EQ(second->childCount(), 0); // loaded when expanded
    second->setExpanded(true);
    EXPECT_GE(second->childCount(), 10);
    second->setExpanded(false);
    second->setExpanded(true); // read again, not doubled
    EXPECT_EQ(second->childCount(), 10);
    EXPECT_TRUE(win->isMenuOut());

    // Running the sequence again rebuilds the roots once.
    const int roots = win->MenuTree1->topLevelItemCount();
    win->StartupSequence(false);
    EXPECT_EQ(win->MenuTree1->topLevelItemCount(), roots);
}

TEST_F(MainWindowTest, DispatchAddsOnePairPerFormAndBringsAnOpenFormForward)
{
    RecordingForm* a = open("QCA_0009_01");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->contextAtShow, BuMunCode + "|" + SubsiteCd + "|" + QStringLiteral("레미콘 QCA_0009_01 caption"));
    EXPECT_EQ(a->MyProgCd, QStringLiteral("QCA_0009_01"));
    EXPECT_EQ(a->parentWidget(), win->Panel1);
    EXPECT_EQ(win->AdvTabSet1->tabText(0), QStringLiteral("레미콘 QCA_0009_01 caption"));
    RecordingForm* b = open("QCA_0010_01");
    EXPECT_EQ(keys(), QStringList({"QCA_0009_01<QMA>", "QCA_0010_01<QMA>"}));
    expectPaired();

    // The same id from the same module: no second form, its tab becomes current.
    g_log.clear();
    EXPECT_TRUE(win->OpenProgram(node("QCA_0009_01"), "again"));
    EXPECT_EQ(TFmProgram::openForms().size(), 2);
    EXPECT_EQ(win->AdvTabSet2->currentIndex(), 0);
    EXPECT_EQ(g_log.first(), QStringLiteral("canclose QCA_0010_01"));
    expectPaired();

    // Two ids of one class are two forms with their own keys; another module is another form.
    open("QCD_0002_01");
    open("QCE_0002_01");
    open("QCA_0009_01", "QMB");
    EXPECT_EQ(TFmProgram::openForms().size(), 5);
    expectPaired();

    // The current form refuses to be left: nothing opens and nothing changes.
    b = dynamic_cast<RecordingForm*>(win->currentForm());
    b->canClose = false;
    const int before = win->AdvTabSet1->count();
    EXPECT_FALSE(win->OpenProgram(node("QCA_0010_01", "QMZ"), "x"));
    EXPECT_EQ(win->AdvTabSet1->count(), before);
    (void)a;
}

TEST_F(MainWindowTest, UnknownOrUnbuiltIdShowsANoticeAndAddsNoTab)
{
    setErpLink("SQL"); // MM0_0020_01 asks for the ERP link first
    for (const char* id : {"QCA_0990_01", "MM0_0020_01", "NOPE_0001_01"}) {
        MessageBox::clear();
        EXPECT_FALSE(win->OpenProgram(node(id), "x"));
        EXPECT_EQ(win->AdvTabSet1->count(), 0) << id;
        EXPECT_EQ(win->AdvTabSet2->count(), 0) << id;
        ASSERT_EQ(MessageBox::shown().size(), 1) << id;
        EXPECT_TRUE(MessageBox::shownTexts().first().contains(id));
    }
    setErpLink("");
    // A folder does nothing.
    MessageBox::clear();
    EXPECT_FALSE(win->OpenProgram(node(""), "folder"));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(MainWindowTest, MissingDepartmentOrSiteAndErpOnlyIds)
{
    const QString bumun = BuMunCode, site = SubsiteCd;
    BuMunCode.clear();
    EXPECT_FALSE(win->OpenProgram(node("QCA_0009_01"), "x"));
    SubsiteCd.clear();
    BuMunCode = bumun;
    EXPECT_FALSE(win->OpenProgram(node("QCA_0009_01"), "x"));
    SubsiteCd = site;
    setErpLink("");
    EXPECT_FALSE(win->OpenProgram(node("SP0_0015_01"), "x"));
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({QStringLiteral("부문 미등록!"), QStringLiteral("사업장 미등록!"),
                           QStringLiteral("Tarvo ERP 시스템만 지원됩니다. 관리자에게 문의 바랍니다.")}));
    EXPECT_EQ(win->AdvTabSet1->count(), 0);
}

TEST_F(MainWindowTest, TabSwitchRunsTheHooksInOrderAndHonoursRefusal)
{
    RecordingForm* a = open("QCA_0009_01");
    RecordingForm* b = open("QCA_0010_01");
    g_log.clear();
    win->AdvTabSet1->setCurrentIndex(0); // from B to A
    EXPECT_EQ(g_log, QStringList({"canclose QCA_0010_01", "notvisible QCA_0009_01", "notvisible QCA_0010_01",
                                  "load QCA_0009_01"}));
    expectPaired();
    // Each tab shows its form alone, over a background of its own.
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(a->autoFillBackground());

    a->canClose = false;
    g_log.clear();
    win->AdvTabSet1->setCurrentIndex(1);
    EXPECT_EQ(g_log, QStringList({"canclose QCA_0009_01"}));
    EXPECT_EQ(win->AdvTabSet1->currentIndex(), 0);
    expectPaired();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // Closing the shown form of two shows the one left.
    a->canClose = true;
    win->AdvTabSet1TabClose(0);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(MainWindowTest, ClosingTabsRemovesTheirPairAndRefusalKeepsThem)
{
    RecordingForm* a = open("QCA_0009_01");
    RecordingForm* b = open("QCA_0010_01");
    open("QCD_0002_01");

    // A form that refuses to close keeps its tab; one that could not save comes to the front.
    b->refuseClose = true;
    b->Hint = QStringLiteral("종료못함");
    win->AdvTabSet1TabClose(1);
    EXPECT_EQ(win->AdvTabSet1->count(), 3);
    EXPECT_EQ(win->AdvTabSet1->currentIndex(), 1);
    EXPECT_EQ(win->AdvTabSet1->Tag, 0);
    expectPaired();

    b->refuseClose = false;
    win->AdvTabSet1TabClose(1);
    EXPECT_EQ(keys(), QStringList({"QCA_0009_01<QMA>", "QCD_0002_01<QMA>"}));
    EXPECT_EQ(TFmProgram::findOpen("QCA_0010_01", "QMA"), nullptr);
    expectPaired();

    // A form that closes itself takes its tabs along (the close button of a form, or "닫기").
    a->close();
    EXPECT_EQ(keys(), QStringList({"QCD_0002_01<QMA>"}));
    expectPaired();

    // "종료" closes the current tab, and with no tab left the window.
    win->N1Click();
    EXPECT_EQ(win->AdvTabSet1->count(), 0);
}

TEST_F(MainWindowTest, ActivateAndHostProtocolForFormsOpenedByForms)
{
    open("QCA_0009_01");
    open("QCA_0010_01");
    EXPECT_EQ(ProgramForm_Activate("QCA_0009_01", "QMA"), TFmProgram::findOpen("QCA_0009_01", "QMA"));
    EXPECT_EQ(win->AdvTabSet2->currentIndex(), 0);
    EXPECT_EQ(ProgramForm_Activate("QCA_0009_01", "NONE"), nullptr);
    expectPaired();

    auto* child = new RecordingForm;
    child->MyProgramId = "QCA_0004_01";
    child->MyModuleCd = "QMA";
    ASSERT_TRUE(ProgramForm_Host(child, QStringLiteral("레미콘 단위용적질량")));
    EXPECT_EQ(win->AdvTabSet2->tabText(win->AdvTabSet2->currentIndex()), QStringLiteral("QCA_0004_01<QMA>"));
    EXPECT_EQ(win->currentForm(), child);
    expectPaired();
}

TEST_F(MainWindowTest, BuiltFormWithoutBehaviourOpensAndClosesWithItsTabs)
{
    TNodeMenu n = node("QB_PRINT_ITEM_IN", "QMB");
    ASSERT_TRUE(win->OpenProgram(n, QStringLiteral("출력항목 일괄변경")));
    auto* form = dynamic_cast<TFB_PRINT_ITEM_IN*>(TFmProgram::findOpen("QB_PRINT_ITEM_IN", "QMB"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QWidget*>("a_gr")->property("rowCount").toInt(), 23);
    // The menu's programs, each name followed by its id; the criteria program this client leaves out is not offered.
    QStringList programs;
    for (int i = 0; i < form->Combo_Prog->count(); ++i)
        programs << form->Combo_Prog->itemText(i);
    EXPECT_TRUE(programs.contains(QStringLiteral("잔골재 밀도 및 흡수율 시험 (QCA_0002_01)")))
        << programs.join('|').toStdString();
    EXPECT_TRUE(programs.contains(QStringLiteral("출력항목 일괄변경 (QB_PRINT_ITEM_IN)")));
    EXPECT_FALSE(programs.join('|').contains(QStringLiteral("QB_INSPT_CONFIG")));
    EXPECT_EQ(programs.removeDuplicates(), 0);
    // Nothing to store: the two actions cannot be pressed.
    EXPECT_FALSE(form->Btn_Save->isEnabled());
    EXPECT_FALSE(form->Btn_Change->isEnabled());
    form->Btn_Close->click();
    EXPECT_EQ(win->AdvTabSet1->count(), 0);
}

TEST_F(MainWindowTest, WheelOverADatabaseGridMovesTheCurrentRow)
{
    QStandardItemModel model(5, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.setProperty("dbGrid", true);
    grid.resize(300, 200);
    grid.show();
    grid.setCurrentIndex(model.index(2, 0));
    QWheelEvent up(QPointF(10, 10), grid.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &up);
    QApplication::processEvents();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    QWheelEvent down(QPointF(10, 10), grid.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    QApplication::processEvents();
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

TEST(TFPWTest, ExpectedTextEnablesOkIgnoringCase)
{
    TFPW pw;
    pw.Hint = "Secret";
    EXPECT_FALSE(pw.OKBtn->isEnabled());
    pw.Password->setText("sECRET");
    EXPECT_TRUE(pw.OKBtn->isEnabled());
    pw.Password->setText("sECRE");
    EXPECT_FALSE(pw.OKBtn->isEnabled());

    TFPW free;
    EXPECT_FALSE(free.OKBtn->isEnabled());
    free.Password->setText("x");
    free.Password->setText("");
    EXPECT_TRUE(free.OKBtn->isEnabled()); // stays enabled once typed
    free.CancelBtn->click();
    EXPECT_EQ(free.result(), QDialog::Rejected);
}

} // namespace

namespace {

TEST_F(MainWindowTest, LoginSelectsByNameAndAFailedConnectLeavesItDisconnected)
{
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Grid);
    Db_Path_Load(paths, CkgMode::Grid);
    const QString missingFile = qctest::tempDir() + "/typo.db";
    const QString missing = "Provider=SQLite;Data Source=" + missingFile;
    ASSERT_TRUE(Ckg_Save(Db_Nm_FileName(), names + QStringList{"Broken"}));
    ASSERT_TRUE(Ckg_Save(Db_Path_FileName(), paths + QStringList{missing}));

    {
        TFLOGIN login({"KMR4918", "broken"});
        EXPECT_EQ(login.Db_Combo->currentText(), QStringLiteral("Broken"));
        EXPECT_EQ(TERPSetData::instance()->ADOConnection1, nullptr);
        EXPECT_TRUE(login.lastError().contains(missingFile));
        EXPECT_FALSE(QFile::exists(missingFile)); // no empty database left at a mistyped path
    }
    // The start-up sequence then shows the provider's text once and leaves the menu as it was.
    MessageBox::clear();
    const int roots = win->MenuTree1->topLevelItemCount();
    TERPMAIN other({"KMR4918", "Broken"});
    other.StartupSequence(false);
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(other.MenuTree1->topLevelItemCount(), 0);
    EXPECT_TRUE(BuMunCode.isEmpty());

    // Back to the working source for the other tests.
    ASSERT_TRUE(Ckg_Save(Db_Nm_FileName(), names));
    ASSERT_TRUE(Ckg_Save(Db_Path_FileName(), paths));
    TFLOGIN login({"KMR4918"});
    EXPECT_NE(TERPSetData::instance()->ADOConnection1, nullptr);
    (void)roots;
}

// The demo's first start names its ERP in INI/DBALIAS.ini: the login reaches the ERP stand-in beside the QC database
// through that alias, with the demo day's plans in it.
TEST_F(MainWindowTest, TheDemoLoginReachesTheDemoErpThroughItsAlias)
{
    TERPSetData* dm = TERPSetData::instance();
    ASSERT_NE(dm->Erp_DataBase, nullptr);
    EXPECT_EQ(dm->erpAliasName(), "TARVOERPPRO");
    EXPECT_EQ(dm->Erp_DataBase->info().host, DataSource_LocalErpFile());
    // Beside the ERP, the demo names the 새한디지탈 controllers' MySQL databases (no login in that file).
    const qcdb::DbAliasFile aliases(TERPSetData::aliasFilePath());
    EXPECT_TRUE(aliases.exists("Tarvo_Sehan_Myodbc_A") && aliases.exists("Tarvo_Sehan_Myodbc_B"));
    EXPECT_FALSE(aliases.connection("Tarvo_Sehan_Myodbc_A").contains("Password"));
    EXPECT_EQ(dm->Erp_DataBase
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM 출하예정표뷰 WHERE 출하예정일 = ? AND 제품명 = ?"),
                           {"2026-03-10", QStringLiteral("레미콘")})
                  .toInt(),
              2);
}

// The demo's register of specified mixes opens from the menu where the site links the ERP ("SQL"), on the demo
// register's design number.
TEST_F(MainWindowTest, TheDemoRegisterOpensFromTheMenu)
{
    setErpLink(QStringLiteral("SQL"));
    MessageBox::clear();
    ASSERT_TRUE(win->OpenProgram(node("SP0_0015_01", "QMG"), QStringLiteral("시방배합표등록")));
    auto* f = qobject_cast<TFSP0_0015_01*>(TFmProgram::findOpen("SP0_0015_01", "QMG"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_GE(f->QSIBANDBAE->rowCount(), 1);
    EXPECT_EQ(f->Start_Edit->text(), "2026-01");
    // What it shows is the stand-in's, and its header says so.
    auto* note = f->findChild<QLabel*>("Lbl_ErpStandIn");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(f));
    EXPECT_TRUE(note->text().contains("DBALIAS.ini"));
    setErpLink(QString());
}

// The note follows the alias: a plant's ERP server named in DBALIAS.ini gives no note, the stand-in file does.
TEST_F(MainWindowTest, TheErpStandInIsToldOnlyWhileItServes)
{
    TERPSetData* dm = TERPSetData::instance();
    ASSERT_NE(dm->Erp_DataBase, nullptr);
    EXPECT_TRUE(erpIsStandIn()) << "the demo's connection is the stand-in file";
    const QString file = TERPSetData::aliasFilePath();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    f.close();
    const auto restore = qScopeGuard([&] {
        QFile back(file);
        back.open(QIODevice::WriteOnly | QIODevice::Truncate);
        back.write(saved);
    });
    TERPSetData::Session session = dm->takeSession(); // no connection open: the alias decides
    const auto giveBack = qScopeGuard([&] { dm->restoreSession(std::move(session)); });
    struct Case
    {
        const char* what;
        const char* connection;
        bool standIn;
    };
    const Case cases[] = {
        {"the plant's SQL Server", "Provider=ODBC;Driver=FreeTDS;Data Source=erp,1433;Initial Catalog=E", false},
        {"a PostgreSQL ERP", "Provider=PostgreSQL;Data Source=erp,5432;Initial Catalog=E", false},
        {"the stand-in file", "Provider=SQLite;Data Source=/srv/qc/ERP.db", true},
    };
    for (const Case& c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray("[TARVOERPPRO]\nConnection=") + c.connection + "\n");
        out.close();
        EXPECT_EQ(erpIsStandIn(), c.standIn) << c.what;
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel("tool bar"));
        EXPECT_EQ(addErpStandInNote(&form, layout, 1) != nullptr, c.standIn) << c.what;
        EXPECT_EQ(form.findChild<QLabel*>("Lbl_ErpStandIn") != nullptr, c.standIn) << c.what;
    }
}

TEST_F(MainWindowTest, CancelledDbLoginClosesTheProgram)
{
    bool sawLogin = false;
    QTimer::singleShot(0, [&sawLogin] {
        if (auto* login = qobject_cast<TFLOGIN*>(QApplication::activeModalWidget())) {
            sawLogin = true;
            login->Btn_Cancel->click();
        }
    });
    win->db1Click();
    QApplication::processEvents();
    EXPECT_TRUE(sawLogin);
    EXPECT_FALSE(win->isVisible());
}

TEST_F(MainWindowTest, CancelledDbLoginWhoseCloseIsRefusedKeepsTheSession)
{
    RecordingForm* form = open("QCA_0009_01");
    form->refuseClose = true; // the user cancels the save question
    qcdb::QcDatabase* session = TERPSetData::instance()->ADOConnection1;
    const QString dept = BuMunCode, site = SubsiteCd;
    ASSERT_FALSE(dept.isEmpty());
    QTimer::singleShot(0, [] {
        if (auto* login = qobject_cast<TFLOGIN*>(QApplication::activeModalWidget()))
            login->Btn_Cancel->click();
    });
    win->db1Click();
    QApplication::processEvents();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(TERPSetData::instance()->ADOConnection1, session);
    EXPECT_EQ(BuMunCode, dept);
    EXPECT_EQ(SubsiteCd, site);
    // The menu still opens forms.
    MessageBox::clear();
    EXPECT_NE(open("QCA_0010_01"), nullptr);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    form->refuseClose = false;
}

// "DB접속" to another data source: the forms opened on the old one close first (none goes on showing or saving the
// old database's records), site and menu come from the new one (a new database gets what the program needs to run),
// the menu leaves the next form uncovered, and the next login offers the session's source, not the first of the list.
TEST_F(MainWindowTest, AnotherDataSourceClosesTheOpenFormsAndIsOfferedAsCurrent)
{
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Grid);
    Db_Path_Load(paths, CkgMode::Grid);
    const QString file = qctest::tempDir() + "/second_source.db";
    QFile::remove(file);
    {
        QFile empty(file); // a new, empty database
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(Ckg_Save(Db_Nm_FileName(), names + QStringList{"SECOND"}));
    ASSERT_TRUE(Ckg_Save(Db_Path_FileName(), paths + QStringList{"Provider=SQLite;Data Source=" + file}));
    const auto restore = qScopeGuard([&] {
        Ckg_Save(Db_Nm_FileName(), names);
        Ckg_Save(Db_Path_FileName(), paths);
        TFLOGIN login({"KMR4918"});
    });
    auto login = [this](const QString& name) {
        auto offered = std::make_shared<QString>();
        QTimer::singleShot(0, [name, offered] {
            auto* dialog = qobject_cast<TFLOGIN*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            *offered = dialog->Db_Combo->currentText();
            dialog->Db_Combo->setCurrentIndex(dialog->Db_Combo->findText(name));
            dialog->Btn_Ok->click();
        });
        win->dbConnectButton->click(); // where a user finds it; the shortcut does the same
        QApplication::processEvents();
        return *offered;
    };

    int askedForSite = 0;
    const auto savedExec = TFmProgram::ExecDialog;
    const auto restoreExec = qScopeGuard([&] { TFmProgram::ExecDialog = savedExec; });
    TFmProgram::ExecDialog = [&](QDialog* d) {
        auto* site = dynamic_cast<SiteIdentityDialog*>(d);
        if (!site)
            return int(QDialog::Rejected);
        ++askedForSite;
        site->Edt_SiteName->setText("신규공장");
        site->Edt_Tel->setText("031-000-0000");
        site->accept();
        return site->result();
    };
    ASSERT_TRUE(win->dbConnectButton->isVisible());
    EXPECT_EQ(win->db1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    ASSERT_NE(open("QCA_0009_01"), nullptr);
    ASSERT_NE(open("QCA_0010_01"), nullptr);
    MessageBox::clear();
    EXPECT_EQ(login("SECOND"), "LOCAL");
    EXPECT_EQ(TFmProgram::findOpen("QCA_0009_01", "QMA"), nullptr);
    EXPECT_EQ(TFmProgram::findOpen("QCA_0010_01", "QMA"), nullptr);
    EXPECT_EQ(win->AdvTabSet1->count(), 0);
    EXPECT_EQ(win->AdvTabSet2->count(), 0);
    qcdb::QcDatabase* db = TERPSetData::instance()->ADOConnection1;
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->info().host, file);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(db->isBase());
    EXPECT_FALSE(BuMunCode.isEmpty());
    EXPECT_EQ(askedForSite, 1) << "a new database asks who the site is";
    EXPECT_EQ(win->Label_Site->text(), "신규공장 (TEL:031-000-0000)");
    EXPECT_EQ(win->Label_Source->text(), "데이타: SECOND");
    // Changed later where it is shown: the site's name in the main window opens the same dialog, filled in.
    QString offeredName;
    TFmProgram::ExecDialog = [&](QDialog* d) {
        auto* site = dynamic_cast<SiteIdentityDialog*>(d);
        if (!site)
            return int(QDialog::Rejected);
        offeredName = site->Edt_SiteName->text();
        site->Edt_SiteName->setText("신규공장 2라인");
        site->Edt_ShortName->setText("신규공장 2라인");
        site->accept();
        return site->result();
    };
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(win->Label_Site, &release);
    EXPECT_EQ(offeredName, "신규공장");
    EXPECT_EQ(win->Label_Site->text(), "신규공장 2라인 (TEL:031-000-0000)");
    EXPECT_EQ(db->scalar("SELECT SUBSITE_NM FROM bsSUBSITE").toString(), "신규공장 2라인");
    EXPECT_GE(win->MenuTree1->topLevelItemCount(), 3);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCA_0002").toInt(), 0) << "no demo record in a new database";
    qctest::grab(win.get(), "main_after_db_login");
    EXPECT_NE(open("QCA_0009_01"), nullptr);
    EXPECT_FALSE(win->isMenuOut()) << "the menu does not stay over the form";

    EXPECT_EQ(login("LOCAL"), "SECOND");
    EXPECT_EQ(TERPSetData::instance()->ADOConnection1->info().host, DataSource_LocalQcFile());
    EXPECT_EQ(askedForSite, 1) << "the demo is never asked";
    EXPECT_EQ(win->Label_Source->text(), "데이타: LOCAL");
    EXPECT_TRUE(win->Label_Site->text().contains("한빛레미콘"));
    EXPECT_EQ(TFmProgram::findOpen("QCA_0009_01", "QMA"), nullptr);
}

// The menu keeps its place when a form closes below it: the entry under the pointer before is the one under it
// after, so that a double click opens what the user points at.
TEST_F(MainWindowTest, TheMenuKeepsItsPlaceWhenAFormCloses)
{
    for (int i = 0; i < win->MenuTree1->topLevelItemCount(); ++i)
        win->MenuTree1->topLevelItem(i)->setExpanded(true);
    RecordingForm* form = open("QCA_0009_01");
    ASSERT_NE(form, nullptr);
    form->setFocus();
    win->SlideOut();
    QApplication::processEvents();
    QScrollBar* bar = win->MenuTree1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "a menu long enough to scroll";
    bar->setValue(bar->maximum() / 2);
    const int value = bar->value();
    const QPoint pointer(60, win->MenuTree1->viewport()->height() - 8); // the last entry, partly shown
    QTreeWidgetItem* under = win->MenuTree1->itemAt(pointer);
    ASSERT_NE(under, nullptr);
    const QPoint place = win->MenuTree1->mapTo(win.get(), QPoint());
    win->MenuTree1->setCurrentItem(win->MenuTree1->topLevelItem(0));

    form->close();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), value);
    EXPECT_EQ(win->MenuTree1->mapTo(win.get(), QPoint()), place);
    EXPECT_EQ(win->MenuTree1->itemAt(pointer), under);
    // A click on the partly shown entry does not pull the list from under the pointer either.
    win->MenuTree1->setFocus();
    win->MenuTree1->setCurrentItem(under);
    QApplication::processEvents();
    EXPECT_EQ(win->MenuTree1->itemAt(pointer), under);
}

} // namespace

namespace {

TEST_F(MainWindowTest, ListEditorSavesCompleteRowsAndRefusesHalfRows)
{
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Grid);
    Db_Path_Load(paths, CkgMode::Grid);
    const QString file = qctest::tempDir() + "/registered/plant.db";
    QFile::remove(file);
    {
        // Refused (row 6 has a name without a connection string): said once, and the editor comes back as typed.
        const auto savedExec = TFmProgram::ExecDialog;
        const auto restoreExec = qScopeGuard([&] { TFmProgram::ExecDialog = savedExec; });
        int shown = 0;
        TFmProgram::ExecDialog = [&](QDialog* d) {
            auto* editor = qobject_cast<TFLOGIN_DB*>(d);
            if (!editor)
                return int(QDialog::Rejected);
            if (++shown == 1) {
                EXPECT_EQ(editor->Grid->horizontalHeaderItem(0)->text(), QStringLiteral("데이타명"));
                EXPECT_EQ(editor->Grid->item(0, 0)->text(), QStringLiteral("LOCAL"));
                editor->Grid->item(3, 0)->setText("Plant");
                editor->Grid->item(3, 1)->setText("Provider=SQLite;Data Source=" + file);
                editor->Grid->item(5, 0)->setText("Half");
            } else {
                EXPECT_EQ(MessageBox::shown().size(), 1);
                EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is made while the list is refused";
                EXPECT_EQ(editor->Grid->item(3, 0)->text(), "Plant");
                EXPECT_EQ(editor->Grid->item(5, 0)->text(), "Half");
                editor->Grid->item(5, 0)->setText("");
            }
            return int(QDialog::Accepted);
        };
        EXPECT_TRUE(TFLOGIN_DB::edit(nullptr));
        EXPECT_EQ(shown, 2);
    }
    QStringList savedNames, savedPaths;
    Db_Nm_Load(savedNames, CkgMode::Combo);
    Db_Path_Load(savedPaths, CkgMode::Combo);
    EXPECT_EQ(savedNames, QStringList({"LOCAL", "Plant"}));
    EXPECT_EQ(savedPaths.value(1), "Provider=SQLite;Data Source=" + file);
    // The embedded database registered at a new file is made there, without the demo.
    ASSERT_TRUE(QFileInfo::exists(file));
    {
        QString error;
        auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        ASSERT_TRUE(db) << error.toStdString();
        EXPECT_TRUE(db->isBase());
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
    }
    ASSERT_TRUE(Ckg_Save(Db_Nm_FileName(), names));
    ASSERT_TRUE(Ckg_Save(Db_Path_FileName(), paths));
}

// The list editor shows every password masked, in the cell and in its editor; an edit that leaves the mask alone keeps
// the stored password, and a file that cannot be made refuses the save with the reason.
TEST_F(MainWindowTest, ListEditorMasksPasswordsAndSaysWhenAFileCannotBeMade)
{
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Grid);
    Db_Path_Load(paths, CkgMode::Grid);
    const auto restore = qScopeGuard([&] {
        Ckg_Save(Db_Nm_FileName(), names);
        Ckg_Save(Db_Path_FileName(), paths);
    });
    const QString server = "Provider=PostgreSQL;Data Source=10.1.2.3,5432;Initial Catalog=qc;User ID=lab;"
                           "Password=Secret-77";
    TFLOGIN_DB editor;
    editor.Grid->item(2, 0)->setText("PLANT");
    editor.Grid->item(2, 1)->setText(server);
    QAbstractItemDelegate* delegate = editor.Grid->itemDelegateForColumn(1);
    const QModelIndex index = editor.Grid->model()->index(2, 1);
    EXPECT_FALSE(static_cast<QStyledItemDelegate*>(delegate)->displayText(index.data(), QLocale()).contains("Secret"));
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> cellEditor(delegate->createEditor(editor.Grid->viewport(), option, index));
    delegate->setEditorData(cellEditor.get(), index);
    auto* line = cellEditor->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->text().contains("Secret")) << line->text().toStdString();
    line->setText(line->text().replace("10.1.2.3", "10.1.2.4"));
    delegate->setModelData(cellEditor.get(), editor.Grid->model(), index);
    EXPECT_EQ(editor.Grid->item(2, 1)->text(), QString(server).replace("10.1.2.3", "10.1.2.4"));

    // Built with "…": the dialog's masked password stays masked in the cell's editor after 확인.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || dialog->windowTitle() != QStringLiteral("데이터 연결 속성"))
                continue;
            for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
                if (e->echoMode() == QLineEdit::Password)
                    e->setText("Zq7SecretPw93");
            dialog->accept();
        }
    });
    cellEditor->findChild<QToolButton*>()->click();
    EXPECT_FALSE(line->text().contains("Zq7")) << line->text().toStdString();
    EXPECT_TRUE(line->text().contains("10.1.2.4")) << line->text().toStdString();
    // Typed: the key just typed is masked at once, the rest of the string is as typed.
    line->clear();
    for (const QChar c : QStringLiteral("Provider=PostgreSQL;Data Source=h,5432;User ID=lab;Password=Zq7Se"))
        line->insert(c);
    EXPECT_FALSE(line->text().contains("Zq")) << line->text().toStdString();
    line->backspace();
    for (const QChar c : QStringLiteral("cretPw93"))
        line->insert(c);
    EXPECT_FALSE(line->text().contains("cret")) << line->text().toStdString();
    delegate->setModelData(cellEditor.get(), editor.Grid->model(), index);
    EXPECT_EQ(editor.Grid->item(2, 1)->text(),
              "Provider=PostgreSQL;Data Source=h,5432;User ID=lab;Password=Zq7ScretPw93");

    // A file where none can be made: the editor stays, with one message naming the row.
    QFile blocker(qctest::tempDir() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    editor.Grid->item(3, 0)->setText("BAD");
    editor.Grid->item(3, 1)->setText("Provider=SQLite;Data Source=" + blocker.fileName() + "/qc.db");
    MessageBox::clear();
    EXPECT_FALSE(editor.Save());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("BAD")) << MessageBox::shownTexts().first().toStdString();
    QStringList savedNames;
    Db_Nm_Load(savedNames, CkgMode::Combo);
    EXPECT_FALSE(savedNames.contains("BAD"));
}

} // namespace

namespace {

TEST_F(MainWindowTest, ClosingTheWindowAsksEveryFormAndStopsAtARefusal)
{
    open("QCA_0010_01");
    RecordingForm* a = open("QCA_0009_01");
    a->refuseClose = true;
    g_log.clear();
    EXPECT_FALSE(win->close());
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(TFmProgram::openForms(), QList<TFmProgram*>{a});
    expectPaired();
    a->refuseClose = false;
    EXPECT_TRUE(win->close());
    EXPECT_TRUE(TFmProgram::openForms().isEmpty());
    EXPECT_FALSE(g_log.contains("load QCA_0009_01")); // nothing reloaded on the way out
}

} // namespace

namespace {

TEST(KoreanTexts, StandardButtonsSpeakKorean)
{
    ASSERT_TRUE(loadKoreanTranslations()) << "the toolkit's Korean translations are not installed";
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_TRUE(box.button(QDialogButtonBox::Yes)->text().contains(QStringLiteral("예")))
        << box.button(QDialogButtonBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("취소")))
        << box.button(QDialogButtonBox::Cancel)->text().toStdString();
}

// The file dialogs name the kind of a listed folder in Korean, as the rest of the dialog.
TEST(KoreanTexts, FileDialogsListFoldersInKorean)
{
    ASSERT_TRUE(loadKoreanTranslations());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("보고서")));
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.filePath(QStringLiteral("보고서")))), QStringLiteral("폴더"));
    QFileDialog dialog(nullptr, QStringLiteral("열기"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), QStringLiteral("다음에서 찾기:"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("취소"));
}

} // namespace

namespace {

// The start hands the procedures over to be built on their first look-up: whichever a form asks for first is there,
// from the first registration to the last, with the families that wrap or replace another one's procedures.
TEST(ProgramProcedures, EachIsFoundOnItsFirstLookUpAfterTheStart)
{
    registerProcedures();
    for (const char* name :
         {"QMITEM_TLIST03_SP", "QMS_PR_INS_01_SP", "QM_PR_UDT_01", "QM_QCC_0001_UDT01_SP", "QM_MER_INS_01_SP",
          "QM_QCG_0002_LST01_SP", "QM_QCC_0017_02_UDT01_SP", "QM_QCC_0019_LST02_SP", "QM_QCC_0009_DEL02_SP",
          "QM_QCC_0010_UDT01_SP", "QM_QCC_0010_DEL02_SP", "QM_QCC_0010_DETAIL_LST01_SP", "자재재고현황가져오기"})
        EXPECT_NE(qcdb::ProcRegistry::find(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_TRUE(qcdb::ProcRegistry::isReadOnly(QStringLiteral("QM_QCC_0010_DETAIL_LST01_SP")));
    EXPECT_FALSE(qcdb::ProcRegistry::isReadOnly(QStringLiteral("QM_QCC_0010_DEL02_SP")));
}

} // namespace

} // namespace shell_main_window_test
