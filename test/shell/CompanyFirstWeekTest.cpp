// A company's first week on its own PostgreSQL server, started by this test: an empty database and its role are
// created as the README tells the plant's IT person, registered in DB등록 and opened; the site's identity is asked once
// and set; the first customer and staff member get code 1; a check is saved and printed with the company's name, never
// the demo's; the program is started again on that database without being asked again; and the plant's ERP server does
// not answer throughout without the program ending.
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/CodeDraw.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "master/SiteIdentityDialog.h"
#include "master/core/Customers.h"
#include "master/core/Staff.h"
#include "plant/checks/PAS_QCC_0012_01.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "shell/ShellMain.h"
#include "shell/TERPMAIN.h"
#include "shell/TFLOGIN_DB.h"
#include "shell/core/DataSourceList.h"
#include "shell/core/MenuTree.h"
#include "widgets/QcGrid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shell_company_first_week_test {

namespace {

// A port of this machine that no one holds at the moment it is asked.
quint16 freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    quint16 port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

// A PostgreSQL server of the test's own in a temporary folder: the server's programs refuse to run as root, so under
// root they run as the "postgres" account.
class OwnServer
{
public:
    ~OwnServer() { stop(); }

    bool start(QString* why)
    {
        QStringList bins;
        for (const QString& dir : QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            bins << "/usr/lib/postgresql/" + dir + "/bin";
        std::sort(bins.begin(), bins.end(), [](const QString& a, const QString& b) {
            return a.section('/', 4, 4).toInt() < b.section('/', 4, 4).toInt();
        });
        if (bins.isEmpty() || !QFile::exists(bins.last() + "/initdb")) {
            *why = "no PostgreSQL server programs";
            return false;
        }
        m_bin = bins.last();
        if (!m_dir.isValid()) {
            *why = "no temporary folder";
            return false;
        }
        m_port = freePort();
        if (geteuid() == 0 && QProcess::execute("chown", {"postgres", m_dir.path()}) != 0) {
            *why = "cannot hand the folder to the postgres account";
            return false;
        }
        if (!run("initdb", {"-D", data(), "-A", "trust", "-U", "qc", "-E", "UTF8", "--locale=C.UTF-8"}, why))
            return false;
        return startAgain(why);
    }
    bool startAgain(QString* why)
    {
        return run("pg_ctl",
                   {"-D", data(), "-o",
                    QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(m_dir.path()),
                    "-l", m_dir.path() + "/log", "-w", "start"},
                   why);
    }
    void stop()
    {
        if (m_port == 0)
            return;
        QString ignored;
        run("pg_ctl", {"-D", data(), "-m", "immediate", "-w", "stop"}, &ignored);
        m_port = 0;
    }
    QString connection(const QString& database, const QString& user) const
    {
        return QString("Provider=PostgreSQL;Data Source=127.0.0.1,%1;Initial Catalog=%2;User ID=%3;Password=lab-pw")
            .arg(m_port)
            .arg(database, user);
    }

private:
    QString data() const { return m_dir.path() + "/data"; }
    bool run(const QString& program, QStringList args, QString* why)
    {
        QProcess p;
        QString exe = m_bin + "/" + program;
        if (geteuid() == 0) {
            args.prepend(exe);
            args = QStringList{"-u", "postgres", "--"} + args;
            exe = "runuser";
        }
        p.start(exe, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *why = program + ": " + QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir{QDir::tempPath() + "/qc-first-week-XXXXXX"};
    QString m_bin;
    quint16 m_port = 0;
};

// A port on which nothing listens: the plant's ERP server that does not answer.
quint16 closedPort()
{
    return freePort();
}

class CompanyFirstWeek : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString why;
        if (!server.start(&why))
            GTEST_SKIP() << why.toStdString();
        registerProcedures();
        savedExePath = ExePath;
        ExePath = home.path() + "/";
        RunState_SetFolders();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        TERPSetData::create();
        MessageBox::clear();
        savedExec = TFmProgram::ExecDialog;
        savedPreview = RecordForm::ShowPreview;
    }
    void TearDown() override
    {
        win.reset();
        TFmProgram::ExecDialog = savedExec;
        RecordForm::ShowPreview = savedPreview;
        if (TERPSetData::instance())
            TERPSetData::instance()->disconnectQc();
        ExePath = savedExePath;
        RunState_SetFolders();
        MessageBox::clear();
    }

    // The program as the plant starts it: launch token and data source.
    void startProgram()
    {
        win = std::make_unique<TERPMAIN>(QStringList{"KMR4918"});
        win->resize(1100, 760);
        win->show();
        QApplication::processEvents();
    }

    OwnServer server;
    QTemporaryDir home;
    QString savedExePath;
    std::function<int(QDialog*)> savedExec;
    std::function<void(Report&, QWidget*)> savedPreview;
    std::unique_ptr<TERPMAIN> win;
};

TEST_F(CompanyFirstWeek, AnEmptyServerDatabaseBecomesTheCompanysHome)
{
    // Day 1, the IT person: the database and its role, as the README says.
    QString error;
    {
        auto admin = qcdb::QcDatabase::open(server.connection("postgres", "qc"), &error);
        ASSERT_TRUE(admin) << error.toStdString();
        admin->exec("CREATE ROLE qclab LOGIN PASSWORD 'lab-pw'");
        admin->exec("CREATE DATABASE qcplant OWNER qclab ENCODING 'UTF8' TEMPLATE template0");
    }
    // The first start made the demo; the plant's DBALIAS.ini names its ERP server, which does not answer all week.
    ASSERT_TRUE(DataSource_EnsureLocal(&error)) << error.toStdString();
    {
        QFile aliases(IniPath + "DBALIAS.ini");
        ASSERT_TRUE(aliases.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aliases.write(QString("[TARVOERPPRO]\nConnection=Provider=PostgreSQL;Data Source=127.0.0.1,%1;"
                              "Initial Catalog=erp;User ID=erp;Password=erp\n")
                          .arg(closedPort())
                          .toUtf8());
    }

    // Registered in DB등록; the password is never on screen.
    const QString plant = server.connection("qcplant", "qclab");
    {
        TFLOGIN_DB editor;
        editor.Grid->item(1, 0)->setText("PLANT");
        editor.Grid->item(1, 1)->setText(plant);
        const QString shown = static_cast<QStyledItemDelegate*>(editor.Grid->itemDelegateForColumn(1))
                                  ->displayText(editor.Grid->item(1, 1)->text(), QLocale());
        EXPECT_FALSE(shown.contains("lab-pw")) << shown.toStdString();
        ASSERT_TRUE(editor.Save());
    }
    QStringList names;
    Db_Nm_Load(names, CkgMode::Combo);
    ASSERT_EQ(names, QStringList({"LOCAL", "PLANT"}));

    // Opened: the site's identity is asked once, when the empty database is first opened.
    int asked = 0;
    QStringList otherDialogs;
    TFmProgram::ExecDialog = [&](QDialog* d) {
        auto* site = dynamic_cast<SiteIdentityDialog*>(d);
        if (!site) {
            otherDialogs << d->metaObject()->className() + QString(":") + d->objectName();
            return int(QDialog::Rejected);
        }
        ++asked;
        site->Edt_SiteName->setText("남부레미콘(주) 광주공장");
        site->Edt_ShortName->setText("남부레미콘 광주공장");
        site->Edt_Address->setText("광주광역시 광산구 하남산단로 7");
        site->Edt_Tel->setText("062-951-0001");
        if (!qctest::shotDir().isEmpty()) {
            site->show();
            qctest::grab(site, "site_identity_dialog");
        }
        site->accept();
        return site->result();
    };
    {
        // The first start on the plant's database names it on the command line.
        win = std::make_unique<TERPMAIN>(QStringList{"KMR4918", "PLANT"});
        win->resize(1100, 760);
        win->show();
        QApplication::processEvents();
    }
    qcdb::QcDatabase* db = TERPSetData::instance()->ADOConnection1;
    ASSERT_NE(db, nullptr) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(db->info().database, "qcplant");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(win->Label_Site->text().startsWith("남부레미콘 광주공장")) << win->Label_Site->text().toStdString();
    EXPECT_TRUE(win->Label_Source->text().contains("PLANT"));
    EXPECT_TRUE(win->windowTitle().contains("PLANT"));
    EXPECT_FALSE(db->isDemo());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCA_0002").toInt(), 0) << "no demo record";

    // The first customer and the first staff member get code 1.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const CodeDraw customer = Cust_FindOrRegister(*db, BuMunCode, SubsiteCd, "광주건설(주)", today);
    EXPECT_TRUE(customer.registered) << customer.message.toStdString();
    EXPECT_EQ(customer.code, "1");
    EXPECT_EQ(Staff_NextCode(*db), "1");

    // A static-load check saved and printed: the company's name in the print, nothing of the demo plant.
    TNodeMenu node;
    node.PROG_CD = "QCC_0012_01";
    node.MODULE_CD = "QMC";
    node.PRODUCT_NM = QStringLiteral("레미콘");
    node.PRODUCT_CD = "1-52P";
    node.level = 2;
    ASSERT_TRUE(win->OpenProgram(node, "정하중검사"));
    auto* form = dynamic_cast<TFQCC_0012_01*>(TFmProgram::findOpen("QCC_0012_01", "QMC"));
    ASSERT_NE(form, nullptr);
    form->Btn_AddClick();
    const QString code = form->openCode();
    ASSERT_FALSE(code.isEmpty());
    {
        QcGridModel& c = *form->c_gr->model();
        const int col = Grid_ColByName(c, "WM_NM");
        ASSERT_GE(col, 0);
        c.setCurrentCell(col, 1);
        c.setCellText(col, 1, "시멘트 계량기");
        emit form->c_gr->cellChanged(col, 1);
    }
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(db->scalar("SELECT WM_NM FROM QM_QCC_0012_DETAIL WHERE IN_CD = ?", {code}).toString(), "시멘트 계량기");
    QStringList printed;
    RecordForm::ShowPreview = [&](Report& r, QWidget*) {
        for (const PreparedPage& p : r.preparedPages())
            for (const auto& item : p.items)
                if (item->kind() == ComponentKind::Memo && item->visible)
                    printed << static_cast<ReportMemo&>(*item).text;
    };
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/"; // the program's templates, where an installation keeps them
    form->Btn_Print1Click(form->Btn_Print1);
    EXPECT_TRUE(printed.contains("남부레미콘(주) 광주공장"))
        << printed.join('|').toStdString() << MessageBox::shownTexts().join('|').toStdString()
        << otherDialogs.join('|').toStdString();
    EXPECT_FALSE(printed.join('|').contains("한빛")) << printed.join('|').toStdString();

    // Restarted the next day without a name on the command line: the plant's database, not the demo, and no question.
    win.reset();
    TERPSetData::instance()->disconnectQc();
    BuMunCode.clear();
    startProgram();
    db = TERPSetData::instance()->ADOConnection1;
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->info().database, "qcplant");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(win->Label_Source->text().contains("PLANT"));
    EXPECT_TRUE(win->Label_Site->text().startsWith("남부레미콘 광주공장"));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0012_DETAIL WHERE IN_CD = ?", {code}).toInt(), 1);
    EXPECT_TRUE(win->isVisible()) << "the unreachable ERP never ended the program";
    qctest::grab(win.get(), "main_on_plant_database");
}

} // namespace

} // namespace shell_company_first_week_test
