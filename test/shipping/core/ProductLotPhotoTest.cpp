#include "shipping/product/core/ProductLotPhoto.h"

#include "common/LocalFtpServer.h"
#include "common/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace shipping_product_lot_photo_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ProductPhotoNameTest, LotCodeAndTheChosenFilesCleanedExtension)
{
    const struct
    {
        const char* lot;
        const char* chosen;
        const char* name;
    } cases[] = {
        {"X", "C:\\a\\photo.JPG", "X.JPG"},  // as typed, case kept
        {"X", "/home/lab/p.j p*g", "X.jpg"}, // blanks and signs dropped
        {"X", "/tmp/a.tar.gz", "X.gz"},      // the last extension only
        {"X", "/tmp/사진.사진", "X"},        // nothing left: no dot
        {"X", "/tmp/../evil", "X"},          // no extension, no path
        {" X ", "/tmp/a.png", "X.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(productPhotoName(QString::fromUtf8(c.lot), QString::fromUtf8(c.chosen)), QString::fromUtf8(c.name))
            << c.chosen;
}

// Photos kept in a folder and on the file server behave alike: stored byte for byte under the lot's name, fetched to
// the working folder, printed, and deleted only when no other lot names the file.
class ProductLotPhotoTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        base = qctest::tempDir() + u"/lot-photo-"_s + QString::fromStdString(GetParam()) + u'/';
        QDir(base).removeRecursively();
        QDir().mkpath(base + u"chosen"_s);
        jpeg = fileBytes(QC_SOURCE_DIR + u"/src/shell/core/demo/QCD1DEMO0310000000101.jpg"_s);
        ASSERT_GT(jpeg.size(), 1000);
        chosen = base + u"chosen/현장 사진.JPG"_s;
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
        f.close();
        for (const char* lot : {"L1", "L2", "L'3"})
            db->exec(u"INSERT INTO QM_QCD_0001_LOT (부문코드, SUBSITE_CD, PRODUCT_CD, LOT_IN_CD, IN_CD, IMAGEPATH) "
                     u"VALUES ('B01', 'S01', 'P1', ?, 'D1', 'old.jpg')"_s,
                     {QString::fromUtf8(lot)});
    }
    void setOption(const char* code, const QString& value)
    {
        db->exec(u"INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('B01', 'S01', "
                 u"'', ?, ?)"_s,
                 {QString::fromUtf8(code), value});
    }
    QString imagePath(const QString& lot)
    {
        return db->scalar(u"SELECT IMAGEPATH FROM QM_QCD_0001_LOT WHERE LOT_IN_CD = ?"_s, {lot}).toString();
    }
    QString base, chosen;
    QByteArray jpeg;
};

TEST_P(ProductLotPhotoTest, StoredFetchedPrintedAndDeletedInBothStores)
{
    QDir().mkpath(base + u"server/사진"_s);
    qctest::LocalFtpServer server;
    QString why;
    const bool ftpUp = server.start(base + u"server"_s, base + u"INI/"_s, &why);
    const struct
    {
        const char* mode;
        const char* host;
        const char* folder; // relative: in the program folder
        QString stored;     // where the file lands
        const char* missingMessage;
    } modes[] = {
        {"folder", "미설정", "PHOTO\\lots", base + u"program/PHOTO/lots/"_s, "파일이 존재하지 않습니다!"},
        {"ftp", "127.0.0.1", "\\사진", base + u"server/사진/"_s,
         "등록된파일자료가 파일경로에 문제가 있거나 파일이 지워진것 같습니다!"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        if (QString::fromUtf8(m.host) != u"미설정" && !ftpUp) {
            ADD_FAILURE() << "no local FTP server: " << why.toStdString();
            continue;
        }
        db->exec(u"DELETE FROM BSCONFIG_SITE"_s);
        db->exec(u"UPDATE QM_QCD_0001_LOT SET IMAGEPATH = 'old.jpg'"_s);
        setOption("0000000243", QString::fromUtf8(m.host));
        setOption("0000000244", QString::fromUtf8(m.host) == u"미설정" ? u"미설정"_s : QString::number(server.port));
        setOption("0000000245", QString::fromUtf8(m.folder));
        QDir().mkpath(m.stored);
        const ProductPhotoStore store =
            productPhotoStore(*db, u"B01"_s, u"S01"_s, base + u"program/"_s, base + u"INI/"_s);
        EXPECT_EQ(store.workDir, base + u"program/TEMPDATA/"_s);

        const PhotoOutcome saved = productPhotoSave(*db, store, u"B01"_s, u"S01"_s, u"L1"_s, chosen);
        ASSERT_TRUE(saved.ok) << saved.message.toStdString();
        EXPECT_EQ(saved.name, u"L1.JPG"_s);
        EXPECT_EQ(fileBytes(m.stored + u"L1.JPG"_s), jpeg);
        EXPECT_EQ(imagePath(u"L1"_s), u"L1.JPG"_s);
        EXPECT_EQ(imagePath(u"L2"_s), u"old.jpg"_s);

        const PhotoOutcome fetched = productPhotoFetch(store, u"L1.JPG"_s);
        ASSERT_TRUE(fetched.ok) << fetched.message.toStdString();
        EXPECT_EQ(fetched.localFile, store.workDir + u"L1.JPG"_s);
        EXPECT_EQ(fileBytes(fetched.localFile), jpeg);
        QByteArray printed;
        QString error;
        EXPECT_TRUE(productPhotoLoader(store)(u"L1.JPG"_s, &printed, &error)) << error.toStdString();
        EXPECT_EQ(printed, jpeg);

        const PhotoOutcome gone = productPhotoFetch(store, u"none.jpg"_s);
        EXPECT_FALSE(gone.ok);
        EXPECT_EQ(gone.message, QString::fromUtf8(m.missingMessage));

        // A value is bound, not pasted: a quote in the lot code names that lot only.
        ASSERT_TRUE(productPhotoSave(*db, store, u"B01"_s, u"S01"_s, u"L'3"_s, chosen).ok);
        EXPECT_EQ(imagePath(u"L'3"_s), u"L'3.JPG"_s);
        EXPECT_EQ(imagePath(u"L2"_s), u"old.jpg"_s);

        // A pasted lot names its source's file: deleting its photo keeps the file for the source.
        db->exec(u"UPDATE QM_QCD_0001_LOT SET IMAGEPATH = 'L1.JPG' WHERE LOT_IN_CD = 'L2'"_s);
        ASSERT_TRUE(productPhotoDelete(*db, store, u"B01"_s, u"S01"_s, u"L2"_s, u"L1.JPG"_s).ok);
        EXPECT_EQ(imagePath(u"L2"_s), QString());
        EXPECT_TRUE(QFile::exists(m.stored + u"L1.JPG"_s));
        ASSERT_TRUE(productPhotoDelete(*db, store, u"B01"_s, u"S01"_s, u"L1"_s, u"L1.JPG"_s).ok);
        EXPECT_EQ(imagePath(u"L1"_s), QString());
        EXPECT_FALSE(QFile::exists(m.stored + u"L1.JPG"_s));
        // The working copy stays; a file already gone is no failure.
        EXPECT_TRUE(QFile::exists(store.workDir + u"L1.JPG"_s));
        EXPECT_TRUE(productPhotoDelete(*db, store, u"B01"_s, u"S01"_s, u"L1"_s, u"L1.JPG"_s).ok);

        // A chosen file that is not there stores nothing.
        const PhotoOutcome missing = productPhotoSave(*db, store, u"B01"_s, u"S01"_s, u"L2"_s, base + u"no.jpg"_s);
        EXPECT_FALSE(missing.ok);
        EXPECT_EQ(missing.message, u"파일이 존재하지 않습니다!"_s);
        EXPECT_EQ(imagePath(u"L2"_s), QString());
    }
}

TEST_P(ProductLotPhotoTest, UnreachableServerOrNoLoginChangesNothing)
{
    setOption("0000000243", u"127.0.0.1"_s);
    setOption("0000000244", u"1"_s); // nothing listens there
    setOption("0000000245", u"/사진"_s);
    ProductPhotoStore store = productPhotoStore(*db, u"B01"_s, u"S01"_s, base + u"program/"_s, base + u"no-ini/"_s);
    ASSERT_TRUE(store.onServer());
    PhotoOutcome r = productPhotoSave(*db, store, u"B01"_s, u"S01"_s, u"L1"_s, chosen);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(u"관리자에게 문의하십시오."_s)) << r.message.toStdString();
    EXPECT_EQ(imagePath(u"L1"_s), u"old.jpg"_s);

    store.iniFolder = base + u"INI/"_s;
    QDir().mkpath(store.iniFolder);
    IniFile ini(ftpLoginFile(store.iniFolder));
    ASSERT_TRUE(ini.writeString(u"Login"_s, u"User ID"_s, u"someone"_s));
    store.workDir = base + u"program/TEMPDATA/"_s;
    store.port = u"1"_s;
    r = productPhotoSave(*db, store, u"B01"_s, u"S01"_s, u"L1"_s, chosen);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(imagePath(u"L1"_s), u"old.jpg"_s);
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(productPhotoLoader(store)(u"L1.JPG"_s, &bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    // Showing a stored photo fails silently when the server cannot be reached.
    const PhotoOutcome shown = productPhotoFetch(store, u"old.jpg"_s);
    EXPECT_FALSE(shown.ok);
    EXPECT_TRUE(shown.message.isEmpty());
}

// A name stored in the shared database reaches no file outside the photo folder and the working folder, from either
// store: showing, printing and deleting a hostile name refuse it with a message and leave every file as it was; a lot
// code that is no plain name stores nothing.
TEST_P(ProductLotPhotoTest, HostileStoredNamesTouchNoFileOutsideTheFolders)
{
    QDir().mkpath(base + u"server/사진"_s);
    qctest::LocalFtpServer server;
    QString why;
    const bool ftpUp = server.start(base + u"server"_s, base + u"INI/"_s, &why);
    // Files a hostile name aims at: the program's database beside the working folder, and one beside each store.
    const QStringList targets = {base + u"program/QC.db"_s, base + u"program/PHOTO/QC.db"_s, base + u"server/QC.db"_s,
                                 base + u"QC.db"_s};
    for (const QString& t : targets) {
        QDir().mkpath(QFileInfo(t).absolutePath());
        QFile f(t);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
    }
    const QString hostile[] = {u"../QC.db"_s, u"..\\QC.db"_s,        u"../../QC.db"_s, base + u"program/QC.db"_s,
                               u"C:QC.db"_s,  u"lots/../../QC.db"_s, u".."_s,          u"QC.db\nDELE ../QC.db"_s};
    for (const char* host : {"미설정", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        if (QString::fromUtf8(host) != u"미설정" && !ftpUp) {
            ADD_FAILURE() << "no local FTP server: " << why.toStdString();
            continue;
        }
        db->exec(u"DELETE FROM BSCONFIG_SITE"_s);
        setOption("0000000243", QString::fromUtf8(host));
        setOption("0000000244", QString::fromUtf8(host) == u"미설정" ? u"미설정"_s : QString::number(server.port));
        setOption("0000000245", QString::fromUtf8(host) == u"미설정" ? u"PHOTO\\lots"_s : u"\\사진"_s);
        QDir().mkpath(base + u"program/PHOTO/lots"_s);
        const ProductPhotoStore store =
            productPhotoStore(*db, u"B01"_s, u"S01"_s, base + u"program/"_s, base + u"INI/"_s);
        for (const QString& name : hostile) {
            SCOPED_TRACE(name.toStdString());
            db->exec(u"UPDATE QM_QCD_0001_LOT SET IMAGEPATH = ? WHERE LOT_IN_CD = 'L1'"_s, {name});
            const PhotoOutcome shown = productPhotoFetch(store, name);
            EXPECT_FALSE(shown.ok);
            EXPECT_TRUE(shown.message.startsWith(u"파일 이름이 올바르지 않습니다"_s)) << shown.message.toStdString();
            QByteArray printed;
            QString error;
            EXPECT_FALSE(productPhotoLoader(store)(name, &printed, &error));
            EXPECT_TRUE(error.startsWith(u"파일 이름이 올바르지 않습니다"_s)) << error.toStdString();
            const PhotoOutcome deleted = productPhotoDelete(*db, store, u"B01"_s, u"S01"_s, u"L1"_s, name);
            EXPECT_FALSE(deleted.ok);
            EXPECT_TRUE(deleted.message.startsWith(u"파일 이름이 올바르지 않습니다"_s))
                << deleted.message.toStdString();
            EXPECT_EQ(imagePath(u"L1"_s), QString()); // the lot's name is cleared, as a delete does first
            for (const QString& t : targets)
                EXPECT_EQ(fileBytes(t), "SQLite format 3") << t.toStdString();
        }
        // The other lots keep their photo names.
        EXPECT_EQ(imagePath(u"L2"_s), u"old.jpg"_s);
        for (const char* lot : {"../QC", "a/b", "C:QC"}) {
            const PhotoOutcome saved = productPhotoSave(*db, store, u"B01"_s, u"S01"_s, QString::fromUtf8(lot),
                                                        base + u"chosen/현장 사진.JPG"_s);
            EXPECT_FALSE(saved.ok) << lot;
            EXPECT_TRUE(saved.message.startsWith(u"파일 이름이 올바르지 않습니다"_s)) << saved.message.toStdString();
        }
        EXPECT_FALSE(QFile::exists(base + u"program/PHOTO/QC.JPG"_s));
        EXPECT_FALSE(QFile::exists(base + u"server/QC.JPG"_s));
        for (const QString& t : targets)
            EXPECT_EQ(fileBytes(t), "SQLite format 3") << t.toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(ProductLotPhotoTest);

} // namespace

} // namespace shipping_product_lot_photo_test
