/*
 * Checks the update notes, the notice about them, the replacement of the loader program and the
 * creation of the work folders, with real files in a temporary folder. Notice_Remember stores a
 * title in an INI file, and Notice_ShouldShow compares it with the first title of the current
 * notes. The folder test changes the global ExePath, from which RunState_SetFolders derives the
 * other paths, so that function must be called after each change and again once the old value is
 * restored.
 */
#include "shell/core/UpdateNotes.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/Cp949.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace shell_update_notes_test {

namespace {

// Creates the parent folders, replaces any earlier content and returns the path, so a call can
// stand where a path is needed. The text is stored in CP949, so Korean titles match only if the
// reader decodes them as such.
QString write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(qcdb::toCp949(text));
    return path;
}

TEST(UpdateNotesTest, EntriesTitlesAndWholeFile)
{
    const UpdateNotes notes = UpdateNotes_Parse({QStringLiteral("♣ T1"), "a", "b", QStringLiteral("♣ T2"), "<u>c</u>"});
    EXPECT_EQ(notes.titles, QStringList({QStringLiteral("전체"), QStringLiteral("♣ T1"), QStringLiteral("♣ T2")}));
    ASSERT_EQ(notes.rows.size(), 3);
    // Row 0 is the whole file, and its count includes the title lines: two titles and three lines
    // of text.
    EXPECT_EQ(notes.rows[0].lineCount, 5);
    EXPECT_EQ(notes.rows[0].fontSize, QStringLiteral("10"));
    // The title is not part of an entry's text, and its lines are joined by a carriage return
    // alone.
    EXPECT_EQ(notes.rows[1].text, QStringLiteral("a\rb"));
    EXPECT_EQ(notes.rows[1].lineCount, 2);
    EXPECT_EQ(notes.rows[1].fontSize, QStringLiteral("10"));
    EXPECT_EQ(notes.rows[2].text, QStringLiteral("<u>c</u>"));
    EXPECT_EQ(notes.rows[2].lineCount, 1);
    // The whole-file row keeps size 10 although it contains the same underlined line.
    EXPECT_EQ(notes.rows[2].fontSize, QStringLiteral("12"));

    // Lines before the first title belong to no entry.
    const UpdateNotes lead = UpdateNotes_Parse({"intro", QStringLiteral("♣ T"), "x"});
    // The whole file and the one entry; intro gets no row of its own.
    EXPECT_EQ(lead.rows.size(), 2);
    EXPECT_EQ(lead.rows[1].text, QStringLiteral("x"));
}

TEST(UpdateNotesTest, DismissedNotesStayHiddenUntilANewFirstTitle)
{
    const QString dir = qctest::tempDir() + "/notes/";
    const QString notesFile = write(dir + "UPDATE.TXT", QStringLiteral("♣ 2026-12 판\r\n내용\r\n"));
    const QString ini = dir + "INI/NOTISET.INI";
    const QDate today(2026, 12, 12);
    EXPECT_TRUE(Notice_ShouldShow(ini, notesFile, today)); // no settings yet
    ASSERT_TRUE(Notice_Remember(ini, QStringLiteral("♣ 2026-12 판"), today));
    EXPECT_FALSE(Notice_ShouldShow(ini, notesFile, today));
    // Hiding does not run out: 30 days later the same first title still keeps the notice away.
    EXPECT_FALSE(Notice_ShouldShow(ini, notesFile, today.addDays(30)));
    // The dismissed title is still in the file, but second. Only the first title counts, so the
    // notice returns.
    write(notesFile, QStringLiteral("♣ 2027-01 판\r\n새 내용\r\n♣ 2026-12 판\r\n내용\r\n"));
    EXPECT_TRUE(Notice_ShouldShow(ini, notesFile, today));
    EXPECT_FALSE(Notice_ShouldShow(ini, dir + "MISSING.TXT", today)); // no notes, no window
}

TEST(UpdateNotesTest, LoaderIsReplacedOnlyWhenNotRunning)
{
    const QString home = qctest::tempDir() + "/loader/";
    QDir().mkpath(home);
    EXPECT_FALSE(Loader_Update(home, {})); // no UPDATE folder: nothing copied
    write(home + "UPDATE/NAVQC_lOAD.EXE", "new");
    write(home + "NAVQC_lOAD.EXE", "old");
    // The running program is listed in other letter case than the file name, so the comparison
    // must ignore case.
    EXPECT_FALSE(Loader_Update(home, {"bash", "navqc_load.exe"}));
    QFile old(home + "NAVQC_lOAD.EXE");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Closed so that the open after the update reads the new content from its start.
    old.close();
    EXPECT_TRUE(Loader_Update(home, {"bash"}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("new"));
    EXPECT_TRUE(QFile::exists(home + "UPDATE/NAVQC_lOAD.EXE")); // the update stays
    // Reads the real processes of the machine, where at least this test is running.
    EXPECT_FALSE(ProcessList().isEmpty());
}

} // namespace

namespace {

TEST(WorkFoldersTest, FoldersAreCreatedAndMissingTemplatesCopiedWithoutOverwriting)
{
    const QString saved = ExePath;
    const QString root = qctest::tempDir() + "/folders/";
    const QString shipped = root + "exe/Report/";
    write(shipped + "a.xml", "shipped a");
    write(shipped + "sub/b.xml", "shipped b");
    ExePath = root + "home/";
    RunState_SetFolders();
    // Written before the folders are created, so that a file of the same name already exists when
    // the templates are copied.
    write(ReportPath + "a.xml", "edited at the site");

    WorkFolders_Create(shipped);
    for (const QString& dir : {ReportPath, XmlPath, IniPath, TempIniPath, TempDataPath, ExePath + "NAVQC_DBBACK"})
        EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
    // The backups hold the staff's approval passwords.
    EXPECT_EQ(QFile::permissions(ExePath + "NAVQC_DBBACK"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                                QFileDevice::WriteUser | QFileDevice::ExeUser);
    // The first file was edited and must be kept; the second was missing and lies in a subfolder,
    // so the copy must go below the top level.
    QFile a(ReportPath + "a.xml"), b(ReportPath + "sub/b.xml");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("edited at the site"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("shipped b"));

    // ExePath is shared by the whole test program, so later tests would otherwise work in this
    // temporary folder.
    ExePath = saved;
    RunState_SetFolders();
}

} // namespace

} // namespace shell_update_notes_test
