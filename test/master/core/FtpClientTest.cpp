#include "master/core/FtpClient.h"
#include "FtpListingFuzz.h"
#include "common/LocalFtpServer.h"
#include "common/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace master_ftp_client_test {

namespace {

// A port on the loopback that listens and never accepts: the system completes a connection, nobody ever answers.
struct SilentListener
{
    int fd = -1;
    quint16 port = 0;
    SilentListener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(fd, 16) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        port = ntohs(a.sin_port);
    }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~SilentListener() { close(); }
};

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
    other.password = "wrong-pw-4711";
    QString error;
    EXPECT_FALSE(other.put("/photos/x.jpg", "x", &error));
    // What failed in Korean first, then the server's own words; never the password.
    EXPECT_TRUE(error.startsWith("파일 서버가 로그인을 거부했습니다.")) << error.toStdString();
    EXPECT_FALSE(error.contains("wrong-pw-4711"));
    EXPECT_FALSE(QFile::exists(root + "/photos/x.jpg"));
    error.clear();
    EXPECT_FALSE(ftp.get("/photos/none.jpg", nullptr, &error));
    EXPECT_TRUE(error.startsWith("파일 서버에 파일이나 폴더가 없습니다.")) << error.toStdString();

    FtpClient none;
    error.clear();
    EXPECT_FALSE(none.useStoredLogin(qctest::tempDir() + "/no-such-ini/", &error));
    EXPECT_TRUE(error.contains("관리자에게 문의하십시오.")) << error.toStdString();
    EXPECT_TRUE(none.user.isEmpty());
}

// A server that takes the connection and then says nothing (a hung server, a wrong service on the port) is given up
// within ten seconds, at every step, with a Korean message; one that refuses is told apart from it.
TEST(FtpSilentServerTest, GivesUpWithinTenSecondsWithAKoreanMessage)
{
    SilentListener silent;
    ASSERT_NE(silent.port, 0);
    FtpClient ftp;
    ftp.host = "127.0.0.1";
    ftp.port = silent.port;
    ftp.user = "qcphoto";
    ftp.password = "silent-pw-99";
    using Step = std::function<bool(QString*)>;
    const std::pair<const char*, Step> steps[] = {
        {"connect", [&](QString* e) { return ftp.connectToHost(e); }},
        {"list", [&](QString* e) { return !ftp.list(e).isEmpty(); }},
        {"get", [&](QString* e) { return ftp.get("/photos/L1.jpg", nullptr, e); }},
        {"put", [&](QString* e) { return ftp.put("/photos/L1.jpg", "x", e); }},
        {"delete", [&](QString* e) { return ftp.remove("/photos/L1.jpg", e); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        // The program's own limit on the first step; the others are the same wait, shortened for the suite's sake.
        ftp.timeoutSeconds = std::string(name) == "connect" ? FtpClient().timeoutSeconds : 2;
        QString error;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(step(&error));
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_TRUE(error.startsWith("파일 서버가 응답하지 않습니다.")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::number(ftp.port)));
        EXPECT_FALSE(error.contains("silent-pw-99"));
    }
    silent.close(); // now nothing listens there: refused at once
    QString error;
    EXPECT_FALSE(ftp.connectToHost(&error));
    EXPECT_TRUE(error.startsWith("파일 서버에 접속할 수 없습니다.")) << error.toStdString();
}

// A listing names files of the folder listed: a name that would lead out of it, or none, is left out, whatever the
// server sends.
TEST(FtpListingTest, NamesThatLeaveTheFolderAreSkipped)
{
    const struct
    {
        const char* line;
        const char* name; // nullptr: left out
    } cases[] = {
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 L1.jpg", "L1.jpg"},
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 현장 사진.jpg", "현장 사진.jpg"},
        {"drwxr-xr-x 2 u g 4096 Dec 12 10:15 2026", "2026"},
        {"lrwxrwxrwx 1 u g 7 Dec 12 10:15 link -> /etc/passwd", "link"},
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 ../QC.db", nullptr},
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 a/b.jpg", nullptr},
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 a\\b.jpg", nullptr},
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 C:QC.db", nullptr},
        {"drwxr-xr-x 2 u g 4096 Dec 12 10:15 ..", nullptr},
        {"drwxr-xr-x 2 u g 4096 Dec 12 10:15 .", nullptr},
        {"lrwxrwxrwx 1 u g 7 Dec 12 10:15 ../up -> x", nullptr},
        {"-rw-r--r-- 1 u g 10 Dec 12 10:15 ", nullptr},
    };
    for (const auto& c : cases) {
        const QList<FtpEntry> e = FtpClient::parseListing(QByteArray(c.line) + "\r\n", QDate(2026, 12, 15));
        if (c.name == nullptr) {
            EXPECT_TRUE(e.isEmpty()) << c.line;
        } else {
            ASSERT_EQ(e.size(), 1) << c.line;
            EXPECT_EQ(e[0].name, QString::fromUtf8(c.name));
        }
    }
}

// The fuzz target's corpus (test/master/core/corpus/ftplisting; how to run the fuzzer: fuzz/FtpListingFuzzTarget.cpp).
TEST(FtpListingTest, FuzzCorpusReplays)
{
    int replayed = 0;
    for (QDirIterator it(QC_SOURCE_DIR + QStringLiteral("/test/master/core/corpus/ftplisting"), QDir::Files);
         it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(
            ftpListingFuzz_Check(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())),
            QString())
            << path.toStdString();
        ++replayed;
    }
    EXPECT_GE(replayed, 3);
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

} // namespace master_ftp_client_test
