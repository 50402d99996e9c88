#include "master/core/FtpClient.h"
#include "common/LocalFtpServer.h"
#include "common/TestDb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Bytes a text transfer would change: bare and paired line ends, a NUL, bytes above 127 and a trailing CR.
QByteArray awkwardBytes()
{
    QByteArray b("\xFF\xD8\xFF\xE0\r\n\n\r\x00\x1A\x80\xFE", 12);
    for (int i = 0; i < 4096; ++i)
        b.append(char(i % 251));
    b.append("\r\n\r");
    return b;
}

class FtpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = qctest::tempDir() + "/ftp-client-root";
        ini = qctest::tempDir() + "/ftp-client-ini/";
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/photos");
        QString why;
        if (!server.start(root, ini, &why))
            GTEST_SKIP() << "no local FTP server: " << why.toStdString();
        ftp.host = "127.0.0.1";
        ftp.port = server.port;
        ASSERT_TRUE(ftp.useStoredLogin(ini));
    }
    QString root, ini;
    qctest::LocalFtpServer server;
    FtpClient ftp;
};

TEST_F(FtpClientTest, FilesTravelByteForByteAndAreDeleted)
{
    const QByteArray bytes = awkwardBytes();
    QString error;
    ASSERT_TRUE(ftp.put(FtpClient::pathIn("\\photos", "L1.jpg"), bytes, &error)) << error.toStdString();
    QFile stored(root + "/photos/L1.jpg");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), bytes);
    stored.close();

    QByteArray back;
    ASSERT_TRUE(ftp.get("/photos/L1.jpg", &back, &error)) << error.toStdString();
    EXPECT_EQ(back, bytes);

    // A second put replaces the file; a name in the current folder reaches the same file.
    ASSERT_TRUE(ftp.connectToHost());
    ASSERT_TRUE(ftp.changeDir("photos"));
    ASSERT_TRUE(ftp.put("L1.jpg", "new", &error));
    ASSERT_TRUE(ftp.get("L1.jpg", &back));
    EXPECT_EQ(back, "new");

    ASSERT_TRUE(ftp.remove(FtpClient::pathIn("photos", "L1.jpg"), &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(root + "/photos/L1.jpg"));
    error.clear();
    EXPECT_FALSE(ftp.get("/photos/L1.jpg", &back, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ftp.remove("/photos/L1.jpg"));
}

TEST_F(FtpClientTest, WrongLoginAndNoStoredLoginAreRefused)
{
    FtpClient other = ftp;
    other.password = "wrong";
    QString error;
    EXPECT_FALSE(other.put("/photos/x.jpg", "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(root + "/photos/x.jpg"));

    FtpClient none;
    error.clear();
    EXPECT_FALSE(none.useStoredLogin(qctest::tempDir() + "/no-such-ini/", &error));
    EXPECT_TRUE(error.contains("관리자에게 문의하십시오.")) << error.toStdString();
    EXPECT_TRUE(none.user.isEmpty());
}

TEST(FtpPathTest, FolderOptionsBecomePathsFromTheRoot)
{
    const struct
    {
        const char* folder;
        const char* path;
    } cases[] = {{"\\photos", "/photos/a.jpg"},
                 {"/photos/", "/photos/a.jpg"},
                 {"photos\\2026", "/photos/2026/a.jpg"},
                 {"", "/a.jpg"},
                 {" /p ", "/p/a.jpg"}};
    for (const auto& c : cases)
        EXPECT_EQ(FtpClient::pathIn(c.folder, "a.jpg"), c.path) << c.folder;
}

} // namespace
