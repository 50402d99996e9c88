// What the user reads when a database server fails: a Korean headline saying what failed, then the driver's text,
// and never the password of the login.
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"

#include "common/TestDb.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace qcdb_server_error_test {

using namespace Qt::StringLiterals;

namespace {

// A refused login and a database that is not there, on each server given to the tests. The PostgreSQL of the tests
// trusts every login, so its refusal cannot be shown there; MariaDB checks passwords.
TEST(ServerErrorTest, OpenFailuresSayWhatFailedAndNeverThePassword)
{
    const struct
    {
        const char* env;
        const char* key;
        const char* value;
        const char* password; // put into the login as well (PostgreSQL's test login takes any)
        const char* headline;
    } cases[] = {
        {"QC_TEST_MY", "Password", "wrong-pw-5150", nullptr, "데이타베이스 서버가 로그인을 거부했습니다."},
        {"QC_TEST_MY", "Initial Catalog", "qc_no_such_db", nullptr,
         "데이타베이스 서버에 해당 데이타베이스가 없습니다."},
        {"QC_TEST_PG", "Initial Catalog", "qc_no_such_db", "secret-pw-7788",
         "데이타베이스 서버에 해당 데이타베이스가 없습니다."},
    };
    int ran = 0;
    for (const auto& c : cases) {
        const QString server = qEnvironmentVariable(c.env);
        if (server.isEmpty())
            continue;
        SCOPED_TRACE(std::string(c.env) + " " + c.key);
        ++ran;
        QString connection = qcdb::withConnectionValue(server, QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        if (c.password)
            connection = qcdb::withConnectionValue(connection, u"Password"_s, QString::fromUtf8(c.password));
        QString error;
        EXPECT_FALSE(qcdb::QcDatabase::open(connection, &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.headline))) << error.toStdString();
        EXPECT_TRUE(error.contains(u'\n')) << "the driver's text follows the headline";
        EXPECT_FALSE(error.contains(u"wrong-pw-5150"_s) || error.contains(u"secret-pw-7788"_s)) << error.toStdString();
    }
    if (ran == 0)
        GTEST_SKIP() << "neither QC_TEST_MY nor QC_TEST_PG is set";
}

// A port of this machine where nothing listens: taken from the system and given back at once.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// A server that takes each connection and hangs up at once, as a crashing server or a wrong service on the port does.
class HangingUpListener
{
public:
    HangingUpListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 16) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c >= 0)
                    ::close(c);
            }
        });
    }
    ~HangingUpListener()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The shipping program's year files and the older mix designs live on a Firebird server: each way its open fails
// says what failed, at which server, then the driver's text, and never the password. On the Firebird server CI starts
// (QC_TEST_FB).
TEST(ServerErrorFirebirdTest, OpenFailuresSayWhatFailed)
{
    const QString server = qEnvironmentVariable("QC_TEST_FB");
    if (server.isEmpty())
        GTEST_SKIP() << "QC_TEST_FB is not set: a Firebird server is needed (.ci/run starts one)";
    // "host/port:file"
    const QString source = qcdb::connectionValue(server, u"Data Source"_s);
    const qsizetype colon = source.indexOf(u':');
    ASSERT_GT(colon, 0) << source.toStdString();
    const QString host = source.left(colon).section(u'/', 0, 0);
    const QString port = source.left(colon).section(u'/', 1, 1);
    const QString file = source.mid(colon + 1);
    const QString password = qcdb::connectionValue(server, u"Password"_s);
    auto at = [&](const QString& hostPort, const QString& path) {
        return qcdb::withConnectionValue(server, u"Data Source"_s, hostPort + u':' + path);
    };
    const HangingUpListener hangingUp;
    ASSERT_GT(hangingUp.port(), 0);
    const QString closed = QString::number(closedPort());
    const QString hangUp = QString::number(hangingUp.port());
    const struct
    {
        const char* what;
        QString connection;
        QString headline;
    } cases[] = {
        {"a refused login", qcdb::withConnectionValue(server, u"Password"_s, u"wrong-pw-5150"_s),
         u"데이타베이스 서버가 로그인을 거부했습니다. 사용자와 비밀번호를 확인하십시오. (%1,%2)\n"_s.arg(host, port)},
        {"a file the server does not have", at(host + u'/' + port, QFileInfo(file).absolutePath() + u"/QC_NONE.GDB"_s),
         u"데이타베이스 서버에 해당 데이타베이스가 없습니다. (%1,%2)\n"_s.arg(host, port)},
        {"a server that is not running", at(host + u'/' + closed, file),
         u"데이타베이스 서버에 접속할 수 없습니다. (%1,%2)"_s.arg(host, closed)},
        {"a server that hangs up", at(host + u'/' + hangUp, file),
         u"데이타베이스 서버에 접속할 수 없습니다. (%1,%2)\n"_s.arg(host, hangUp)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(qcdb::QcDatabase::open(c.connection, &error));
        EXPECT_TRUE(error.startsWith(c.headline)) << error.toStdString();
        EXPECT_FALSE(error.contains(u"wrong-pw-5150"_s)) << error.toStdString();
        EXPECT_FALSE(error.contains(u"Password="_s + password)) << error.toStdString();
    }
}

// Once open: a table that is not there, and the connection ended by the server (an administrator ending the
// attachment, a server restarted), each with its headline before the driver's text.
TEST(ServerErrorFirebirdTest, StatementFailuresSayWhatFailed)
{
    const QString server = qEnvironmentVariable("QC_TEST_FB");
    if (server.isEmpty())
        GTEST_SKIP() << "QC_TEST_FB is not set: a Firebird server is needed (.ci/run starts one)";
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db = qcdb::QcDatabase::open(server, &error);
    ASSERT_TRUE(db) << error.toStdString();
    std::unique_ptr<qcdb::QcDatabase> admin = qcdb::QcDatabase::open(server, &error);
    ASSERT_TRUE(admin) << error.toStdString();
    try {
        db->select(u"SELECT * FROM QC_NO_SUCH_TABLE"_s);
        ADD_FAILURE() << "no error";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(u"데이타베이스에 해당 테이블이 없습니다.\n"_s)) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(u"QC_NO_SUCH_TABLE"_s)) << e.text().toStdString();
    }

    const QVariant attachment = db->scalar(u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s);
    ASSERT_TRUE(attachment.isValid());
    admin->exec(u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"_s, {attachment});
    for (int i = 0; i < 2; ++i) { // the statement, then the check of the connection that the controller table runs
        SCOPED_TRACE(i);
        try {
            if (i == 0)
                db->scalar(u"SELECT COUNT(*) FROM RDB$RELATIONS"_s);
            else
                db->checkConnection();
            ADD_FAILURE() << "no error";
        } catch (const qcdb::DbError& e) {
            EXPECT_TRUE(e.text().startsWith(u"데이타베이스 서버와의 연결이 끊어졌습니다.\n"_s))
                << e.text().toStdString();
        }
    }
}

class ServerErrorDbTest : public qctest::DbTest
{
};

// A statement on a table that is not there says so before the driver's text, on every backend alike.
TEST_P(ServerErrorDbTest, MissingTableHasAKoreanHeadline)
{
    try {
        db->select(u"SELECT * FROM QC_NO_SUCH_TABLE"_s);
        ADD_FAILURE() << "no error";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(u"데이타베이스에 해당 테이블이 없습니다.\n"_s)) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(u"qc_no_such_table"_s, Qt::CaseInsensitive)) << e.text().toStdString();
    }
    // An error of the statement itself keeps the driver's text alone.
    try {
        db->select(u"SELECT FROM WHERE"_s);
        ADD_FAILURE() << "no error";
    } catch (const qcdb::DbError& e) {
        EXPECT_FALSE(e.text().startsWith(u"데이타베이스"_s)) << e.text().toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(ServerErrorDbTest);

} // namespace

} // namespace qcdb_server_error_test
