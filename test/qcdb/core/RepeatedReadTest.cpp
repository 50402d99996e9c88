#include "common/TestDb.h"

#include <QVariant>

namespace qcdb_repeated_read_test {

using namespace qcdb;
using namespace Qt::Literals::StringLiterals;

namespace {

// A read that a screen runs again and again (kept prepared on a PostgreSQL server) answers every time as a read of
// its own would: with its own values, the rows written since, and the columns its table has now.
class RepeatedReadTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec("CREATE TABLE T_READS (K VARCHAR(10), N INTEGER, M VARCHAR(20))");
        for (int i = 1; i <= 5; ++i)
            db->exec("INSERT INTO T_READS (K, N, M) VALUES (?, ?, ?)", {u"k%1"_s.arg(i), i * 10, u"m%1"_s.arg(i)});
    }
    int preparedOnServer() { return db->scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt(); }
};

TEST_P(RepeatedReadTest, EachRunAnswersWithItsOwnValuesAndTheRowsWrittenSince)
{
    const QString sql = "SELECT COUNT(*) AS C, COALESCE(MAX(M), '-') AS M FROM T_READS WHERE N >= ? AND K <> ?";
    struct Case
    {
        QVariant from;
        QVariant skip;
        int count;
        const char* max;
    };
    const Case cases[] = {
        {0, u"k1"_s, 4, "m5"}, {30, u"k5"_s, 2, "m4"},
        {60, u"k1"_s, 0, "-"}, {10, QVariant(QMetaType::fromType<QString>()), 0, "-"}, // a NULL compares as nothing
        {50, u""_s, 1, "m5"},
    };
    for (int round = 0; round < 3; ++round) { // the first run prepares; the later ones reuse
        for (const Case& c : cases) {
            SCOPED_TRACE(round);
            const RowSet rs = db->select(sql, {c.from, c.skip});
            ASSERT_EQ(rs.size(), 1);
            EXPECT_EQ(rs.value(0, "C").toInt(), c.count) << c.from.toInt();
            EXPECT_EQ(rs.text(0, "M"), QString::fromUtf8(c.max)) << c.from.toInt();
        }
    }
    db->exec("INSERT INTO T_READS (K, N, M) VALUES ('k9', 90, 'm9')");
    db->exec("UPDATE T_READS SET M = 'z1' WHERE K = 'k1'");
    EXPECT_EQ(db->select(sql, {0, u"k5"_s}).text(0, "M"), u"z1"_s);
    EXPECT_EQ(db->select(sql, {60, u"k1"_s}).value(0, "C").toInt(), 1);
}

// The table's columns change under a read that ran before: on this connection, and on another client's (a schema
// upgrade run elsewhere) between two runs. The read answers with the table as it is now.
TEST_P(RepeatedReadTest, AReadFollowsItsTableWhenItsColumnsChange)
{
    const QString all = "SELECT * FROM T_READS WHERE K = ?";
    ASSERT_EQ(db->select(all, {u"k2"_s}).columns.size(), 3);
    db->exec("ALTER TABLE T_READS ADD COLUMN X INTEGER");
    db->exec("UPDATE T_READS SET X = 7 WHERE K = 'k2'");
    RowSet rs = db->select(all, {u"k2"_s});
    ASSERT_EQ(rs.columns.size(), 4);
    EXPECT_EQ(rs.value(0, "X").toInt(), 7);

    // Another client's change is followed on PostgreSQL, where the read stays prepared on the server. (SQLite's own
    // driver reads a statement's columns before SQLite notices another connection's change: not this class's doing.)
    if (db->backend() != Backend::PostgreSQL)
        return;
    std::unique_ptr<QcDatabase> other = qctest::openAnotherConnection(GetParam());
    ASSERT_TRUE(other);
    other->exec("ALTER TABLE T_READS ADD COLUMN Y VARCHAR(5)");
    other->exec("UPDATE T_READS SET Y = 'yy' WHERE K = 'k2'");
    rs = db->select(all, {u"k2"_s});
    ASSERT_EQ(rs.columns.size(), 5);
    EXPECT_EQ(rs.text(0, "Y"), u"yy"_s);
    EXPECT_EQ(rs.value(0, "N").toInt(), 20);

    other->exec("DROP TABLE T_READS");
    other->exec("CREATE TABLE T_READS (K VARCHAR(10), Z VARCHAR(5))");
    other->exec("INSERT INTO T_READS (K, Z) VALUES ('k2', 'zz')");
    rs = db->select(all, {u"k2"_s});
    ASSERT_EQ(rs.columns.size(), 2);
    EXPECT_EQ(rs.text(0, "Z"), u"zz"_s);

    other->exec("DROP TABLE T_READS");
    EXPECT_THROW(db->select(all, {u"k2"_s}), DbError);
}

// A read that fails inside a write transaction (its value divides by zero, which PostgreSQL refuses) leaves the
// connection as it was: the transaction rolls back, the same read runs again afterwards, and nothing of it stays on the
// server.
TEST_P(RepeatedReadTest, AReadThatFailsInATransactionIsRunAfresh)
{
    if (db->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite divides by zero without an error";
    const QString divide = "SELECT 100 / ? AS Q";
    EXPECT_EQ(db->scalar(divide, {4}).toInt(), 25);
    const int before = preparedOnServer();
    for (int i = 0; i < 3; ++i) {
        db->beginWrite();
        db->exec("INSERT INTO T_READS (K, N) VALUES ('t', 1)");
        EXPECT_THROW(db->scalar(divide, {0}), DbError);
        db->rollback();
        EXPECT_EQ(db->scalar(divide, {5}).toInt(), 20);
    }
    EXPECT_EQ(preparedOnServer(), before);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T_READS WHERE K = 't'").toInt(), 0);
}

// Reads of ever new texts (a list of values spelt into the text) are not all kept on the server.
TEST_P(RepeatedReadTest, ManyDifferentReadsKeepTheServerBounded)
{
    for (int i = 1; i <= 300; ++i) {
        const QString sql = u"SELECT COUNT(*) FROM T_READS WHERE N IN ("_s + QStringList(i, u"?"_s).join(u',') + u")"_s;
        QVariantList values;
        for (int k = 1; k <= i; ++k)
            values << k * 10;
        ASSERT_EQ(db->scalar(sql, values).toInt(), std::min(i, 5)) << i;
    }
    qctest::onlyOn(*db, Backend::PostgreSQL, [&] { EXPECT_LT(preparedOnServer(), 300); });
}

QC_INSTANTIATE_DB_SUITE(RepeatedReadTest);

} // namespace

} // namespace qcdb_repeated_read_test
