// What the user reads when a database server fails: a Korean headline saying what failed, then the driver's text,
// and never the password of the login.
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>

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
