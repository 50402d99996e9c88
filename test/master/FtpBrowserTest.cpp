/*
 * Checks how the site settings form picks a folder from an FTP server, and how a server's text
 * listing becomes entries. The parser is tested alone on a fixed text and date. The browser tests
 * first point IniPath at a folder of their own and write the server's address and port to the
 * settings table, then create the form, select the folder option's row and click its button. One
 * runs against a local server through to the saved path; the other has no stored login and expects
 * a single message.
 */
#include "MasterTestSupport.h"
#include "common/LocalFtpServer.h"

#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "master/TFB_BSCONFIG.h"
#include "master/core/FtpClient.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace master_ftp_browser_test {

namespace {

TEST(FtpListingTest, ParsesUnixListing)
{
    const QByteArray text = "drwxr-xr-x   3 qc  lab        4096 Mar 05 14:07 photos\r\n"
                            "-rw-r--r--   1 qc  lab      123456 Jan 10  2025 a b.jpg\r\n"
                            "lrwxrwxrwx   1 qc  lab           4 Dec 01 09:00 link -> photos\r\n";
    // The date passed in supplies the year that lines with a clock time lack: "Mar 05 14:07" read
    // on 2026-12-12 becomes 03/05/2026 14:07. A line with a year instead, "Jan 10  2025", has no
    // time and gets 00:00.
    const QList<FtpEntry> e = FtpClient::parseListing(text, QDate(2026, 12, 12));
    ASSERT_EQ(e.size(), 3);
    EXPECT_TRUE(e[0].isDir);
    EXPECT_EQ(e[0].name, "photos");
    // The leading type letter is not part of the permissions: "drwxr-xr-x" gives isDir and these
    // nine characters.
    EXPECT_EQ(e[0].permissions, "rwxr-xr-x");
    EXPECT_EQ(e[0].owner, "qc");
    EXPECT_EQ(e[0].group, "lab");
    EXPECT_EQ(e[0].modified.toString("MM/dd/yyyy hh:mm"), "03/05/2026 14:07");
    EXPECT_FALSE(e[1].isDir);
    EXPECT_EQ(e[1].name, "a b.jpg");
    EXPECT_EQ(e[1].size, 123456);
    EXPECT_EQ(e[1].modified.toString("MM/dd/yyyy hh:mm"), "01/10/2025 00:00");
    // The name ends before " -> ", so the link's target is dropped.
    EXPECT_EQ(e[2].name, "link");
}

class FtpBrowserTest : public MasterDbTest
{
};

TEST_P(FtpBrowserTest, BrowsesFoldersAndTakesTheChosenOne)
{
    const QString root = qctest::tempDir() + "/ftproot";
    // Folders left by an earlier run would upset the exact counts below.
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/2026/lot01");
    QDir().mkpath(root + "/photos");
    QFile file(root + "/readme.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // The settings read the stored login of the program's INI folder.
    const QString savedIni = IniPath;
    IniPath = qctest::tempDir() + "/ftp-browser-ini/";
    // A destructor puts IniPath back because a failed ASSERT or the skip below returns early.
    // Declared before the server and the form, it runs after both are destroyed.
    struct Restore
    {
        QString ini;
        ~Restore() { IniPath = ini; }
    } restore{savedIni};
    qctest::LocalFtpServer server;
    QString why;
    if (!server.start(root, IniPath, &why))
        GTEST_SKIP() << "no local FTP server: " << why.toStdString();

    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '127.0.0.1' WHERE CFG_CD = '0000000243'");
    // The port is known only once the server has started, so this row is written after start() and
    // before the form is made.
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
    // The nine permission characters, without the type letter.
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

// The login lives in the INI folder only: without it the browser says where it is missing and opens nothing.
TEST_P(FtpBrowserTest, WithoutAStoredLoginNothingOpens)
{
    const QString savedIni = IniPath;
    IniPath = qctest::tempDir() + "/ftp-browser-no-login/";
    struct Restore
    {
        QString ini;
        ~Restore() { IniPath = ini; }
    } restore{savedIni};
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '127.0.0.1' WHERE CFG_CD = '0000000243'");
    // Address and port are both filled in, so the login is the only setting left out.
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '2121' WHERE CFG_CD = '0000000244'");
    TFB_BSCONFIG f;
    context(&f);
    f.show();
    QcGridModel& g = *f.a_gr->model();
    g.setCurrentCell(Grid_ColByName(g, "CFG_VAL"), f.rowOf("품질관리그림파일폴더경로"));
    MessageBox::clear();
    f.Btn_SubClick();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains(IniPath + "QCFILESERVER.ini"));
    EXPECT_FALSE(f.PageControl1->isVisibleTo(&f));
}

QC_INSTANTIATE_DB_SUITE(FtpBrowserTest);

} // namespace

} // namespace master_ftp_browser_test
