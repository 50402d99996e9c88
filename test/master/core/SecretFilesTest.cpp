// What the program writes to disk that holds a login's or an approval's password is its owner's only, whatever the
// umask: the settings files with a login, the staff's save document (gone once its procedure has it) and the backups;
// pg_dump gets the password from a password file of the owner's, never from its environment.
#include "MasterCoreFixture.h"
#include "master/core/Backup.h"
#include "master/core/Staff.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/PrivateFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace master_secret_files_test {

using namespace qcdb;

namespace {

const QString kSecret = QStringLiteral("Zq7Pw93x"); // as long as an approval password may be
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Every file and folder opened to everyone unless the program narrows it.
class OpenUmask
{
public:
    OpenUmask() : m_old(::umask(0)) {}
    ~OpenUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

class SecretFiles : public qctest::MasterCoreTest
{
};

TEST_P(SecretFiles, NoFileHoldingAPasswordIsReadableByOthers)
{
    const OpenUmask open;
    QTemporaryDir home;
    XmlPath = home.filePath("WXML/");
    QDir().mkpath(XmlPath);
    const QString ini = home.filePath("INI/");
    const QString backups = home.filePath("NAVQC_DBBACK");
    ASSERT_TRUE(makeOwnerOnlyFolder(backups));
    EXPECT_EQ(QFile::permissions(backups) & kOthers, QFileDevice::Permissions());

    // The staff's approval password, saved and changed.
    const QStringList names = Staff_Columns() + QStringList{"부문코드", "SUBSITE_CD"};
    for (const char* proc : {"QM_MER_INS_01_SP", "QM_MER_UDT_01_SP"}) {
        SCOPED_TRACE(proc);
        const DocCallResult r = Document_Call(
            *db, proc, QString(proc) + ".xml", "QM_MER", names,
            {{"7", "이서연", "Y", "2026-03-02", "", "7", "N", kSecret, qctest::kMasterDept, qctest::kMasterSite}},
            QString(proc).contains("UDT"));
        ASSERT_TRUE(r.ok) << r.returnValue << " " << r.message.toStdString();
        EXPECT_FALSE(QFile::exists(XmlPath + proc + ".xml")) << "the document goes once its procedure has it";
    }
    EXPECT_EQ(db->scalar("SELECT USERPASS FROM QM_MER WHERE MER_CD = '7'").toString(), kSecret);
    // A document without a password stays where it was written, as every save document does.
    ASSERT_TRUE(Document_Call(*db, "QM_MER_UDT_01_SP", "plain.xml", "QM_MER",
                              {"MER_CD", "MER", "부문코드", "SUBSITE_CD"},
                              {{"7", "이서연", qctest::kMasterDept, qctest::kMasterSite}}, true)
                    .ok);
    EXPECT_TRUE(QFile::exists(XmlPath + "plain.xml"));

    // Settings with a login under the keys the program uses; one without stays as the umask makes it.
    struct Setting
    {
        const char* file;
        const char* key;
        bool secret;
    };
    const Setting settings[] = {{"출하예정경로.ini", "DbPass", true},
                                {"배합비전송기준.ini", "DbPassword", true},
                                {"ftp.ini", "FtpPwd", true},
                                {"serial.ini", "Password", true},
                                {"bp데이타경로.ini", "경로", false}};
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.key);
        IniFile f(ini + s.file);
        ASSERT_TRUE(f.writeString("Login", "DbUserName", "qclab"));
        ASSERT_TRUE(f.writeString("Login", s.key, s.secret ? kSecret : QStringLiteral("/srv/bp")));
        EXPECT_EQ((QFile::permissions(ini + s.file) & kOthers) == QFileDevice::Permissions(), s.secret);
    }

    // The backup of the database, the staff's passwords in it, over an older one that was open to everyone.
    const QString archive = backups + "/20260302NAVQCDB.ZIP";
    {
        QFile old(archive);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    QString error;
    const bool backedUp = Backup_Run(*db, backups, "20260302NAVQCDB.ZIP", &error);
    if (!backedUp && error.contains("pg_dump"))
        QFile::remove(archive); // no PostgreSQL client here: the rest is still checked
    else
        ASSERT_TRUE(backedUp) << error.toStdString();

    // Everything written: a file that holds the password in its bytes, or a backup, is the owner's only.
    int checked = 0;
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const bool secret = f.readAll().contains(kSecret.toUtf8()) || path.endsWith(".ZIP", Qt::CaseInsensitive);
        if (!secret)
            continue;
        ++checked;
        EXPECT_EQ(QFile::permissions(path) & kOthers, QFileDevice::Permissions()) << path.toStdString();
        EXPECT_FALSE(path.startsWith(XmlPath)) << path.toStdString() << ": a save document kept the password";
    }
    EXPECT_GE(checked, 4 + (backedUp ? 1 : 0));
}

// pg_dump reads the password from a password file that only its owner can read and that is gone after the backup;
// nothing of it is in pg_dump's environment, which other local users can read while it runs. A stand-in pg_dump
// reports what it was given.
TEST_P(SecretFiles, PgDumpGetsThePasswordFromAnOwnerOnlyFile)
{
    if (db->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "a SQLite database is copied by the program itself";
    QTemporaryDir bin;
    const QString report = bin.filePath("report");
    const QString script = bin.filePath("pg_dump");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "out=\"" +
                QFile::encodeName(report) +
                "\"\n"
                "echo \"PGPASSWORD=${PGPASSWORD-unset}\" > \"$out\"\n"
                "stat -c %a \"$PGPASSFILE\" >> \"$out\"\n"
                "cat \"$PGPASSFILE\" >> \"$out\"\n"
                "echo \"$PGPASSFILE\" >> \"$out\"\n"
                "while [ $# -gt 0 ]; do if [ \"$1\" = --file ]; then echo dump > \"$2\"; fi; shift; done\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    qputenv("PGPASSWORD", "inherited");
    QTemporaryDir folder;
    QString error;
    const bool ok = Backup_Run(*db, folder.path(), "20260302NAVQCDB.ZIP", &error);
    qputenv("PATH", path);
    qunsetenv("PGPASSWORD");
    ASSERT_TRUE(ok) << error.toStdString();

    QFile r(report);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(r.readAll()).split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "PGPASSWORD=unset");
    EXPECT_EQ(lines[1], "600");
    EXPECT_EQ(lines[2], "*:*:*:*:" + db->info().password);
    EXPECT_FALSE(QFile::exists(lines[3])) << "the password file goes with the backup";
}

QC_INSTANTIATE_DB_SUITE(SecretFiles);

} // namespace

} // namespace master_secret_files_test
