// The transfer's table of a batching controller's own database: its schema is the controller's, so its names are
// quoted by the driver, and a server that dies is told apart from a table that is not there. On SQLite always, on
// PostgreSQL (QC_TEST_PG) and MariaDB (QC_TEST_MY) when their servers are given.
#include "erpdb/core/ControllerTable.h"

#include "common/TestDb.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace erpdb_controller_table_test {

using namespace Qt::StringLiterals;

namespace {

std::vector<std::string> controllerBackends()
{
    std::vector<std::string> b = qctest::testBackends();
    b.push_back("MariaDB");
    return b;
}

class ControllerTableTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        if (GetParam() == "MariaDB") {
            server = qEnvironmentVariable("QC_TEST_MY");
            if (server.isEmpty())
                GTEST_SKIP() << "QC_TEST_MY is not set: a MariaDB server is needed (.ci/run starts one)";
            QString error;
            admin = qcdb::QcDatabase::open(server, &error);
            ASSERT_TRUE(admin) << error.toStdString();
            database = u"qc_ctltable_%1"_s.arg(QCoreApplication::applicationPid());
            admin->exec(u"DROP DATABASE IF EXISTS "_s + database);
            admin->exec(u"CREATE DATABASE "_s + database + u" CHARACTER SET utf8mb4"_s);
            db = qcdb::QcDatabase::open(qcdb::withConnectionValue(server, u"Initial Catalog"_s, database), &error);
            ASSERT_TRUE(db) << error.toStdString();
        } else {
            db = qctest::openFreshDb(GetParam());
            if (GetParam() == "PostgreSQL")
                admin = qctest::openAnotherConnection(GetParam());
        }
        db->exec(u"DROP TABLE IF EXISTS "_s + q(u"bpupdown"_s));
        // A reserved word and a blank in column names, as a controller's vendor may have named them.
        db->exec(u"CREATE TABLE %1 (%2 VARCHAR(10), %3 INTEGER, %4 VARCHAR(40), %5 DOUBLE PRECISION)"_s.arg(
            q(u"bpupdown"_s), q(u"code"_s), q(u"order"_s), q(u"mix name"_s), q(u"G1"_s)));
        db->exec(u"INSERT INTO %1 VALUES ('A1', 1, 'old', 1), ('A1', 2, 'other order', 1)"_s.arg(q(u"bpupdown"_s)));
    }
    void TearDown() override
    {
        db.reset();
        if (!database.isEmpty() && admin)
            admin->exec(u"DROP DATABASE IF EXISTS "_s + database);
    }
    QString q(const QString& name) const { return db->quoteIdentifier(name); }
    QString server, database;
    std::unique_ptr<qcdb::QcDatabase> db, admin;
};

TEST_P(ControllerTableTest, ReservedWordsAndBlanksInColumnNamesAreWrittenAndReadBack)
{
    auto t = erpdb::openSqlControllerTable(*db, u"bpupdown"_s, {{u"order"_s, 1}});
    ASSERT_TRUE(t->edit(u"code"_s, u"A1"_s));
    EXPECT_EQ(t->value(u"mix name"_s).toString(), u"old"_s);
    t->setValue(u"mix name"_s, u"25-24-150"_s);
    t->setValue(u"G1"_s, 2.5);
    t->post();
    ASSERT_FALSE(t->edit(u"code"_s, u"B2"_s));
    t->setValue(u"code"_s, u"B2"_s);
    t->setValue(u"order"_s, 1);
    t->setValue(u"mix name"_s, u"새 배합"_s);
    t->post();
    t->commit();
    t.reset();
    const qcdb::RowSet rs = db->select(u"SELECT %1, %2, %3, %4 FROM %5 ORDER BY %1, %2"_s.arg(
        q(u"code"_s), q(u"order"_s), q(u"mix name"_s), q(u"G1"_s), q(u"bpupdown"_s)));
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[0][2].toString(), u"25-24-150"_s);
    EXPECT_DOUBLE_EQ(rs.rows[0][3].toDouble(), 2.5);
    // The record of the other order is not the transfer's: left exactly as it was.
    EXPECT_EQ(rs.rows[1][1].toInt(), 2);
    EXPECT_EQ(rs.rows[1][2].toString(), u"other order"_s);
    EXPECT_DOUBLE_EQ(rs.rows[1][3].toDouble(), 1.0);
    EXPECT_EQ(rs.rows[2][0].toString(), u"B2"_s);
    EXPECT_EQ(rs.rows[2][2].toString(), u"새 배합"_s);
}

// A thousand-mix table goes out in statements of the same text, each prepared once: every record keeps its own values
// through the reused statements (full batches of new records and a shorter last one; updates of the same fields), and
// the records of another order stay as they were.
TEST_P(ControllerTableTest, RecordsSentThroughReusedStatementsKeepTheirOwnValues)
{
    constexpr int kNew = 123; // four fields a record: two full statements of 50 records and one of 23
    auto t = erpdb::openSqlControllerTable(*db, u"bpupdown"_s, {{u"order"_s, 1}});
    ASSERT_TRUE(t->edit(u"code"_s, u"A1"_s));
    t->setValue(u"mix name"_s, u"first"_s);
    t->post();
    for (int i = 0; i < kNew; ++i) {
        const QString code = u"N%1"_s.arg(i, 3, 10, QChar(u'0'));
        ASSERT_FALSE(t->edit(u"code"_s, code));
        t->setValue(u"code"_s, code);
        t->setValue(u"order"_s, 1);
        t->setValue(u"mix name"_s, u"25-%1-150"_s.arg(i));
        t->setValue(u"G1"_s, i + 0.5);
        t->post();
    }
    // The same record updated again through the same statement takes the last values.
    ASSERT_TRUE(t->edit(u"code"_s, u"A1"_s));
    t->setValue(u"mix name"_s, u"second"_s);
    t->post();
    t->commit();
    t.reset();
    const qcdb::RowSet rs = db->select(u"SELECT %1, %2, %3, %4 FROM %5 ORDER BY %1, %2"_s.arg(
        q(u"code"_s), q(u"order"_s), q(u"mix name"_s), q(u"G1"_s), q(u"bpupdown"_s)));
    ASSERT_EQ(rs.rows.size(), 2 + kNew);
    EXPECT_EQ(rs.rows[0][2].toString(), u"second"_s);
    EXPECT_EQ(rs.rows[1][1].toInt(), 2);
    EXPECT_EQ(rs.rows[1][2].toString(), u"other order"_s);
    for (int i = 0; i < kNew; ++i) {
        const QVariantList& r = rs.rows[2 + i];
        ASSERT_EQ(r[0].toString(), u"N%1"_s.arg(i, 3, 10, QChar(u'0')));
        EXPECT_EQ(r[1].toInt(), 1);
        EXPECT_EQ(r[2].toString(), u"25-%1-150"_s.arg(i));
        EXPECT_DOUBLE_EQ(r[3].toDouble(), i + 0.5);
    }
}

// A server that dies while the records are written says so in Korean, and nothing of the transfer is kept.
TEST_P(ControllerTableTest, ServerThatDiesWhileWritingIsSaidAsALostConnection)
{
    if (GetParam() == "SQLite")
        GTEST_SKIP() << "a file does not die under its writer";
    ASSERT_TRUE(admin);
    auto t = erpdb::openSqlControllerTable(*db, u"bpupdown"_s, {{u"order"_s, 1}});
    ASSERT_FALSE(t->edit(u"code"_s, u"B2"_s));
    t->setValue(u"code"_s, u"B2"_s);
    t->setValue(u"order"_s, 1);
    t->post();
    if (GetParam() == "MariaDB")
        admin->exec(u"KILL "_s + db->scalar(u"SELECT CONNECTION_ID()"_s).toString());
    else
        admin->scalar(u"SELECT pg_terminate_backend(?)"_s, {db->scalar(u"SELECT pg_backend_pid()"_s)});
    try {
        t->commit();
        ADD_FAILURE() << "no error";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(u"데이타베이스 서버와의 연결이 끊어졌습니다.\n"_s)) << e.text().toStdString();
    }
    t.reset();
    if (GetParam() == "MariaDB")
        return; // the table lives in the test's own database, which the admin connection does not use
    EXPECT_EQ(admin->scalar(u"SELECT COUNT(*) FROM "_s + admin->quoteIdentifier(u"bpupdown"_s, true)).toInt(), 2);
}

// A table that is not there says so; a server that died while the table was opened says that, not that the table is
// missing.
TEST_P(ControllerTableTest, ServerThatDiedIsNotReportedAsAMissingTable)
{
    try {
        erpdb::openSqlControllerTable(*db, u"nosuch"_s);
        ADD_FAILURE() << "no error";
    } catch (const qcdb::DbError& e) {
        EXPECT_EQ(e.text(), u"nosuch 테이블이 없습니다."_s);
    }
    if (GetParam() == "SQLite")
        return; // a file does not die under its reader
    ASSERT_TRUE(admin);
    if (GetParam() == "MariaDB") {
        const QString id = db->scalar(u"SELECT CONNECTION_ID()"_s).toString();
        admin->exec(u"KILL "_s + id);
    } else {
        const QVariant pid = db->scalar(u"SELECT pg_backend_pid()"_s);
        admin->scalar(u"SELECT pg_terminate_backend(?)"_s, {pid});
    }
    try {
        erpdb::openSqlControllerTable(*db, u"bpupdown"_s);
        ADD_FAILURE() << "no error";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(u"데이타베이스 서버와의 연결이 끊어졌습니다.\n"_s)) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(u"테이블이 없습니다"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ControllerTableTest, ::testing::ValuesIn(controllerBackends()),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace erpdb_controller_table_test
