/*
 * Checks that a backup archive holds the data of the database it was made from, and that the
 * helpers for folder, file name and update notes follow their rules. The BackupTest cases run
 * Backup_Run on a test database and open the result with libzip through readEntry. What the
 * archive holds depends on the backend: a database file for SQLite, otherwise an SQL script. The
 * BackupNames test needs no database and works on a temporary folder and plain strings.
 */
#include "master/core/Backup.h"
#include "common/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

namespace master_backup_test {

using namespace qcdb;

namespace {

// The bytes of one archive entry; empty when missing.
QByteArray readEntry(const QString& archive, const QString& entry)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    QByteArray out;
    zip_stat_t st;
    // The entry's size comes from its directory record, so the buffer is sized once and filled by
    // a single read.
    if (zip_stat(za, entry.toUtf8().constData(), 0, &st) == 0) {
        zip_file_t* f = zip_fopen(za, entry.toUtf8().constData(), 0);
        out.resize(qsizetype(st.size));
        if (f) {
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(za);
    return out;
}

class BackupTest : public qctest::DbTest
{
};

TEST_P(BackupTest, ArchiveHoldsADatabaseThatRestores)
{
    db->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER) VALUES ('000000000', '00001', '1', '김민준')");
    db->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM) VALUES ('000000000', '00001', '7', '대림')");
    QTemporaryDir dir;
    // A name with a quote and a blank is a file name like any other.
    const QString name = "20260302 it's NAVQCDB.ZIP";
    // Keeps only the latest progress value, which has to end at 1.0.
    double last = 0;
    QString error;
    const bool ok = Backup_Run(*db, dir.path(), name, &error, [&](double f) { last = f; });
    // A failure that names pg_dump skips the test, since that tool may not be installed; every
    // other failure counts.
    if (!ok && error.contains("pg_dump"))
        GTEST_SKIP() << error.toStdString();
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_DOUBLE_EQ(last, 1.0);

    if (db->backend() == Backend::SQLite) {
        // The entry takes the archive's name with .ZIP replaced by .db, quote and blank included.
        const QByteArray bytes = readEntry(dir.filePath(name), "20260302 it's NAVQCDB.db");
        ASSERT_FALSE(bytes.isEmpty());
        const QString restored = dir.filePath("restored.db");
        QFile out(restored);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        QString openError;
        // Opening the extracted file and querying it shows that the bytes form a working database.
        auto copy = QcDatabase::open("Provider=SQLite;Data Source=" + restored, &openError);
        ASSERT_TRUE(copy) << openError.toStdString();
        EXPECT_EQ(copy->scalar("SELECT MER FROM QM_MER WHERE MER_CD = '1'").toString(), "김민준");
        EXPECT_EQ(copy->scalar("SELECT CUST_NM FROM QM_CUST WHERE CUST_CD = '7'").toString(), "대림");
    } else {
        const QString script = QString::fromUtf8(readEntry(dir.filePath(name), "20260302 it's NAVQCDB.sql"));
        EXPECT_TRUE(script.contains("김민준"));
        // Case is ignored because PostgreSQL folds unquoted names to lower case, so QM_MER appears
        // as qm_mer.
        EXPECT_TRUE(script.contains("qm_mer", Qt::CaseInsensitive));
    }
}

TEST_P(BackupTest, MissingFolderIsReportedAndNothingIsWritten)
{
    QTemporaryDir dir;
    QString error;
    // The folder NAVQC_DB was never made under dir; the backup has to report that.
    EXPECT_FALSE(Backup_Run(*db, dir.filePath("NAVQC_DB"), "20260302NAVQCDB.ZIP", &error));
    EXPECT_TRUE(error.startsWith("백업할 경로가 없습니다")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("NAVQC_DB/20260302NAVQCDB.ZIP")));
}

QC_INSTANTIATE_DB_SUITE(BackupTest);

TEST(BackupNames, FolderFileNameAndNotes)
{
    QTemporaryDir dir;
    const QString exe = dir.path() + "/";
    EXPECT_EQ(Backup_DefaultFolder(exe), exe + "NAVQC_DB");
    // Once NAVQC_DBBACK exists it is preferred to NAVQC_DB, the answer when it is absent.
    QDir().mkpath(exe + "NAVQC_DBBACK");
    EXPECT_EQ(Backup_DefaultFolder(exe), exe + "NAVQC_DBBACK");
    EXPECT_EQ(Backup_DefaultFileName(QDate(2026, 3, 2)), "20260302NAVQCDB.ZIP");
    // Two databases backed up on one day get two names, each a plain file name that the archive's entry keeps whole.
    const struct
    {
        const char* source;
        const char* name;
    } named[] = {
        {"LOCAL", "20261216NAVQCDB_LOCAL.ZIP"},
        {"PLANT", "20261216NAVQCDB_PLANT.ZIP"},
        {" 광주 공장 ", "20261216NAVQCDB_광주_공장.ZIP"},
        {"../x.y/z", "20261216NAVQCDB____x_y_z.ZIP"},
    };
    // Outer blanks are trimmed, and each inner blank, dot or slash becomes an underscore. So
    // "../x.y/z" turns into "___x_y_z", and with the joining underscore four stand in a row.
    for (const auto& c : named) {
        const QString name = Backup_DefaultFileName(QDate(2026, 12, 16), QString::fromUtf8(c.source));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_TRUE(Backup_FileNameValid(name));
        // The only dot is the one before ZIP, so replacing the extension cannot cut the name
        // short.
        EXPECT_EQ(name.count(u'.'), 1);
    }
    EXPECT_TRUE(Backup_FileNameValid("A.ZIP"));
    EXPECT_FALSE(Backup_FileNameValid("backup.zip"));

    // Entry 0 holds the whole text, including lines before the first heading; each later entry
    // holds the lines under its own heading, without the heading. Lines are joined by a carriage
    // return, which HelpNotes_Html turns into a break.
    const HelpNotes notes = HelpNotes_Parse({"머리말", "♣ 1.0", "가", "나", "♣ 1.1", "다"});
    EXPECT_EQ(notes.titles, QStringList({"전체", "♣ 1.0", "♣ 1.1"}));
    EXPECT_EQ(notes.texts[0], "머리말\r♣ 1.0\r가\r나\r♣ 1.1\r다");
    EXPECT_EQ(notes.texts[1], "가\r나");
    EXPECT_EQ(notes.texts[2], "다");
    EXPECT_EQ(HelpNotes_Html(notes.texts[1]), "가<br>나");
    HelpNotes none;
    // No UPDATE.TXT was written to this folder, so loading must return false.
    EXPECT_FALSE(HelpNotes_Load(exe + "UPDATE.TXT", &none));
}

} // namespace

} // namespace master_backup_test
