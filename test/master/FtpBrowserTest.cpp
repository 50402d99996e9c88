#include "MasterTestSupport.h"

#include "framework/core/GridAccess.h"
#include "master/TFB_BSCONFIG.h"
#include "master/core/FtpClient.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QThread>
#include <memory>

namespace {

// A local FTP server (pyftpdlib) serving a folder with the login the folder browser uses.
class LocalFtpServer
{
public:
    bool start(const QString& root, QString* why)
    {
        const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = 21000 + int((QCoreApplication::applicationPid() * 7 + attempt * 131) % 20000);
            proc = std::make_unique<QProcess>();
            proc->setProcessChannelMode(QProcess::MergedChannels);
            proc->start(python, {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(port), "-u", "PLR4870",
                                 "-P", "58254366842", "-d", root});
            if (!proc->waitForStarted(3000)) {
                *why = "python3 did not start";
                return false;
            }
            FtpClient probe;
            probe.host = "127.0.0.1";
            probe.port = port;
            probe.user = "PLR4870";
            probe.password = "58254366842";
            probe.timeoutSeconds = 2;
            for (int i = 0; i < 30; ++i) {
                if (probe.connectToHost())
                    return true;
                if (proc->state() != QProcess::Running)
                    break;
                QThread::msleep(100);
            }
            *why = QString::fromLocal8Bit(proc->readAll()).left(300);
            stop();
        }
        return false;
    }
    void stop()
    {
        if (proc && proc->state() != QProcess::NotRunning) {
            proc->kill();
            proc->waitForFinished(3000);
        }
        proc.reset();
    }
    ~LocalFtpServer() { stop(); }
    int port = 0;
    std::unique_ptr<QProcess> proc;
};

TEST(FtpListingTest, ParsesUnixListing)
{
    const QByteArray text = "drwxr-xr-x   3 qc  lab        4096 Mar 05 14:07 photos\r\n"
                            "-rw-r--r--   1 qc  lab      123456 Jan 10  2025 a b.jpg\r\n"
                            "lrwxrwxrwx   1 qc  lab           4 Dec 01 09:00 link -> photos\r\n";
    const QList<FtpEntry> e = FtpClient::parseListing(text, QDate(2026, 12, 12));
    ASSERT_EQ(e.size(), 3);
    EXPECT_TRUE(e[0].isDir);
    EXPECT_EQ(e[0].name, "photos");
    EXPECT_EQ(e[0].permissions, "rwxr-xr-x");
    EXPECT_EQ(e[0].owner, "qc");
    EXPECT_EQ(e[0].group, "lab");
    EXPECT_EQ(e[0].modified.toString("MM/dd/yyyy hh:mm"), "03/05/2026 14:07");
    EXPECT_FALSE(e[1].isDir);
    EXPECT_EQ(e[1].name, "a b.jpg");
    EXPECT_EQ(e[1].size, 123456);
    EXPECT_EQ(e[1].modified.toString("MM/dd/yyyy hh:mm"), "01/10/2025 00:00");
    EXPECT_EQ(e[2].name, "link");
}

class FtpBrowserTest : public MasterDbTest
{
};

TEST_P(FtpBrowserTest, BrowsesFoldersAndTakesTheChosenOne)
{
    const QString root = qctest::tempDir() + "/ftproot";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/2026/lot01");
    QDir().mkpath(root + "/photos");
    QFile file(root + "/readme.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    LocalFtpServer server;
    QString why;
    if (!server.start(root, &why))
        GTEST_SKIP() << "no local FTP server: " << why.toStdString();

    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '127.0.0.1' WHERE CFG_CD = '0000000243'");
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = ? WHERE CFG_CD = '0000000244'", {QString::number(server.port)});
    TFB_BSCONFIG f;
    context(&f);
    f.show();
    QcGridModel& g = *f.a_gr->model();
    const int folderRow = f.rowOf("품질관리그림파일폴더경로");
    ASSERT_GT(folderRow, 0);
    g.setCurrentCell(Grid_ColByName(g, "CFG_VAL"), folderRow);
    GridEditor kind = GridEditor::Default;
    QStringList items;
    f.a_gr->getEditorType(Grid_ColByName(g, "CFG_VAL"), folderRow, kind, items);
    EXPECT_EQ(kind, GridEditor::Ellipsis);

    f.Btn_SubClick();
    EXPECT_TRUE(f.PageControl1->isVisibleTo(&f));
    EXPECT_EQ(f.CurrentDirEdit->text(), "/");
    ASSERT_EQ(f.DirectoryListBox->count(), 2); // directories only
    QcGridModel& c = *f.c_gr->model();
    EXPECT_EQ(c.cellText(0, 0), "2026");
    EXPECT_EQ(c.cellText(2, 0), "Directory");
    EXPECT_EQ(c.cellText(6, 0).size(), 9);

    EXPECT_TRUE(f.ChageDir("2026"));
    EXPECT_EQ(f.CurrentDirEdit->text(), "/2026");
    EXPECT_EQ(f.DirectoryListBox->count(), 1);
    // A folder that does not exist: false, and the current folder is listed again.
    EXPECT_FALSE(f.ChageDir("missing"));
    EXPECT_EQ(f.CurrentDirEdit->text(), "/2026");
    EXPECT_EQ(c.cellText(0, 0), "lot01");

    f.Button1Click();
    EXPECT_EQ(f.QSave(), "성공");
    EXPECT_EQ(raw->scalar("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE CFG_CD = '0000000245'").toString(), "/2026");
    // Moving to another row hides the browser.
    g.setCurrentCell(Grid_ColByName(g, "CFG_VAL"), 1);
    EXPECT_FALSE(f.PageControl1->isVisibleTo(&f));
}

QC_INSTANTIATE_DB_SUITE(FtpBrowserTest);

} // namespace
