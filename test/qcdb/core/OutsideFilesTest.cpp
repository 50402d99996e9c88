// Files and names that come from outside the program: a file name is a plain name of its folder, and the alias file
// with its logins is read whatever a site wrote into it and written for its owner only.
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/SafeFileName.h"

#include "DbAliasFuzz.h"
#include "common/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SafeFileNameTest, PlainNamesPassAndEveryWayOutOfTheFolderIsRefused)
{
    const struct
    {
        QString name;
        QString plain; // empty: refused
    } cases[] = {
        {u"L1.JPG"_s, u"L1.JPG"_s},
        {u" 현장 사진.jpg "_s, u"현장 사진.jpg"_s}, // blanks around are dropped, inside kept
        {u"a..b.jpg"_s, u"a..b.jpg"_s},
        {u".hidden"_s, u".hidden"_s},
        {u"../QC.db"_s, {}},
        {u"..\\QC.db"_s, {}},
        {u"photos/../../QC.db"_s, {}},
        {u"/home/lab/QC.db"_s, {}},
        {u"\\\\server\\share\\x.jpg"_s, {}},
        {u"C:QC.db"_s, {}},
        {u"C:\\QC.db"_s, {}},
        {u"x.jpg:stream"_s, {}},
        {u".."_s, {}},
        {u"."_s, {}},
        {u"..."_s, {}},
        {u""_s, {}},
        {u"   "_s, {}},
        {u"a\nDELE QC.db"_s, {}}, // a line break would end an FTP command
        {u"a"_s + QChar(0) + u"b"_s, {}},
        {QString(256, u'x'), {}},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(qcdb::safeFileName(c.name, &error), c.plain) << c.name.toStdString();
        if (c.plain.isEmpty()) {
            EXPECT_TRUE(error.startsWith(u"파일 이름이"_s)) << error.toStdString();
            EXPECT_FALSE(error.contains(QChar(0)) || error.contains(u'\n' + u"DELE"_s));
            EXPECT_EQ(qcdb::fileInFolder(u"/srv/photos"_s, c.name), QString());
        } else {
            EXPECT_TRUE(error.isEmpty());
            EXPECT_EQ(qcdb::fileInFolder(u"\\srv\\photos\\"_s, c.name), u"/srv/photos/"_s + c.plain);
        }
    }
}

// A site's alias file is written back only when an alias is re-pointed: for its owner's eyes only (it holds the
// logins of the outside databases), and atomically.
TEST(DbAliasFileTest, RepointedFileIsOwnerOnly)
{
    const QString dir = qctest::tempDir() + u"/alias-owner-only/"_s;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString path = qcdb::dbAliasPath(dir);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SHIP]\nConnection=Provider=Firebird;Data Source=C:\\S\\SHIP2026.GDB;User ID=SYSDBA;Password=pw-77\n");
    f.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    QString error;
    ASSERT_TRUE(qcdb::DbAliasFile(path).setDataSource(u"SHIP"_s, u"C:\\S\\SHIP2027.GDB"_s, &error));
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    EXPECT_TRUE(p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(p &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_TRUE(qcdb::DbAliasFile(path).connection(u"SHIP"_s).contains(u"Password=pw-77"_s));
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size() == 1) << "a temporary file was left";
    // The message of a failed write names the file, never the login in it.
    EXPECT_FALSE(qcdb::DbAliasFile(path).setDataSource(u"NONE"_s, u"x"_s, &error));
    EXPECT_FALSE(error.contains(u"pw-77"_s));
}

// The fuzz target's corpus (test/qcdb/core/corpus/dbalias; how to run the fuzzer: fuzz/DbAliasFuzzTarget.cpp).
TEST(DbAliasFileTest, FuzzCorpusReplays)
{
    const QString dir = qctest::tempDir() + u"/alias-fuzz/"_s;
    QDir().mkpath(dir);
    int replayed = 0;
    for (QDirIterator it(QC_SOURCE_DIR + u"/test/qcdb/core/corpus/dbalias"_s, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(
            dbAliasFuzz_Check(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), dir),
            QString())
            << path.toStdString();
        ++replayed;
    }
    EXPECT_GE(replayed, 4);
}

} // namespace
