// Statements with bound values inside a write transaction: on PostgreSQL each text is prepared once for the
// transaction and run again for every row; the rows written and read are the same as with a statement a row, on
// every backend, through a failed statement, a savepoint and a change of a table's columns.
#include "common/TestDb.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/WriteTransaction.h"

namespace qcdb_transaction_statements_test {

using namespace qcdb;

namespace {

class TransactionStatements : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        db->exec("CREATE TABLE T_KEPT (K INTEGER PRIMARY KEY, NM VARCHAR(40), QTY NUMERIC(10,2))");
    }
    bool postgres() const { return db->backend() == Backend::PostgreSQL; }
    // Statements the server holds prepared for this connection that write into the table.
    int insertsPrepared()
    {
        // The pattern is split so that this statement's own text does not match it.
        return db
            ->scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%INSERT INTO ' || 'T_KEPT%'")
            .toInt();
    }
    static constexpr const char* kInsert = "INSERT INTO T_KEPT (K, NM, QTY) VALUES (?, ?, ?)";
    static constexpr const char* kRead = "SELECT NM, QTY FROM T_KEPT WHERE K = ?";
};

TEST_P(TransactionStatements, ManyRowsOfOneShapeAreWrittenAndReadAsGivenWithEachTextPreparedOnce)
{
    const QList<QVariantList> rows = {{1, "가나", 1.5},      {2, "it's \"quoted\"", 0},      {3, QVariant(), 12.25},
                                      {4, QString(), -3.75}, {5, "back\\slash", QVariant()}, {6, "NULL", 99999999.99}};
    {
        WriteTransaction tx(*db);
        for (int round = 0; round < 40; ++round)
            for (const QVariantList& r : rows)
                db->exec(kInsert, {r[0].toInt() + round * 10, r[1], r[2]});
        // Each row read back inside the transaction by the same text, its values those just written.
        for (const QVariantList& r : rows) {
            const RowSet got = db->select(kRead, {r[0].toInt() + 390});
            ASSERT_EQ(got.rows.size(), 1);
            EXPECT_EQ(got.rows[0][0].toString(), r[1].toString()) << r[0].toInt();
        }
        qctest::onlyOn(*db, Backend::PostgreSQL, [&] {
            EXPECT_EQ(insertsPrepared(), 1) << "one prepared insert serves the transaction's 240 rows";
        });
        tx.commit();
    }
    qctest::onlyOn(*db, Backend::PostgreSQL,
                   [&] { EXPECT_EQ(insertsPrepared(), 0) << "the transaction's statements are freed when it ends"; });
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T_KEPT").toInt(), 240);
    EXPECT_NEAR(db->scalar("SELECT SUM(QTY) FROM T_KEPT").toDouble(), 40 * (1.5 + 12.25 - 3.75 + 99999999.99), 0.001);
    EXPECT_EQ(db->scalar("SELECT NM FROM T_KEPT WHERE K = 392").toString(), "it's \"quoted\"");
    EXPECT_EQ(db->scalar("SELECT NM FROM T_KEPT WHERE K = 395").toString(), "back\\slash");
    EXPECT_TRUE(db->scalar("SELECT QTY FROM T_KEPT WHERE K = 395").isNull());
}

TEST_P(TransactionStatements, AFailedRowLeavesNothingAndTheSameTextWorksInTheNextTransaction)
{
    db->exec(kInsert, {1, "있던 행", 1});
    {
        WriteTransaction tx(*db);
        db->exec(kInsert, {2, "새 행", 2});
        EXPECT_THROW(db->exec(kInsert, {1, "같은 키", 3}), DbError);
        // The transaction is left unfinished: the guard rolls it back.
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T_KEPT").toInt(), 1) << "the failed transaction wrote nothing";
    {
        WriteTransaction tx(*db);
        db->exec(kInsert, {2, "새 행", 2});
        db->exec(kInsert, {3, "또 한 행", 3});
        tx.commit();
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T_KEPT").toInt(), 3);
    EXPECT_EQ(db->select(kRead, {3}).rows.value(0).value(0).toString(), "또 한 행");
}

TEST_P(TransactionStatements, ARowRefusedInsideASavepointIsUndoneAloneAndTheTextRunsOnAfterIt)
{
    WriteTransaction tx(*db);
    db->exec(kInsert, {1, "첫 행", 1});
    db->exec("SAVEPOINT one_row");
    EXPECT_THROW(db->exec(kInsert, {1, "같은 키", 2}), DbError);
    db->exec("ROLLBACK TO SAVEPOINT one_row");
    db->exec(kInsert, {2, "다음 행", 2});
    tx.commit();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T_KEPT").toInt(), 2);
    EXPECT_EQ(db->select(kRead, {1}).rows.value(0).value(0).toString(), "첫 행");
}

TEST_P(TransactionStatements, ATableGivenAColumnInsideTheTransactionIsReadWithIt)
{
    db->exec(kInsert, {1, "가", 1});
    WriteTransaction tx(*db);
    const char* readAll = "SELECT * FROM T_KEPT WHERE K = ?";
    EXPECT_EQ(db->select(readAll, {1}).columns.size(), 3);
    db->exec("ALTER TABLE T_KEPT ADD COLUMN REMARK VARCHAR(20)");
    db->exec("UPDATE T_KEPT SET REMARK = ? WHERE K = ?", {"비고", 1});
    const RowSet after = db->select(readAll, {1});
    ASSERT_EQ(after.columns.size(), 4) << "the read kept from before the change would return three columns";
    EXPECT_EQ(after.rows.value(0).value(3).toString(), "비고");
    tx.commit();
}

// Outside a transaction a read kept prepared for the connection meets another client's change of the table's columns
// (a newer program upgrading the schema): the read answers with the new columns instead of failing or crashing.
TEST_P(TransactionStatements, AReadKeptForTheConnectionFollowsAnotherClientsNewColumn)
{
    // On SQLite nothing is kept, but a connection prepares with the columns it last read: the new column must come
    // back all the same, and the driver must not write past a row it sized for three.
    db->exec(kInsert, {1, "가", 1});
    const char* readAll = "SELECT * FROM T_KEPT WHERE K = ?";
    EXPECT_EQ(db->select(readAll, {1}).columns.size(), 3);
    {
        auto other = qctest::openAnotherConnection(GetParam());
        other->exec("ALTER TABLE T_KEPT ADD COLUMN REMARK VARCHAR(20)");
        other->exec("UPDATE T_KEPT SET REMARK = ? WHERE K = ?", {"다른 사용자", 1});
    }
    const RowSet after = db->select(readAll, {1});
    ASSERT_EQ(after.columns.size(), 4);
    EXPECT_EQ(after.rows.value(0).value(3).toString(), "다른 사용자");
    // And inside a write transaction too, where the read is prepared anew.
    WriteTransaction tx(*db);
    EXPECT_EQ(db->select(readAll, {1}).rows.value(0).value(3).toString(), "다른 사용자");
    tx.commit();
}

// Reads of many different texts (a statement built with its values in it) keep a bounded number on the server.
TEST_P(TransactionStatements, ManyDifferentReadsKeepABoundedNumberOfStatementsOnTheServer)
{
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(db->select(QStringLiteral("SELECT %1 + ? FROM T_KEPT WHERE 1 = 0").arg(i), {1}).rows.size(), 0);
    if (!postgres())
        return;
    const int held = db->scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt();
    EXPECT_GT(held, 1) << "reads are kept prepared for the connection";
    EXPECT_LE(held, 257);
}

QC_INSTANTIATE_DB_SUITE(TransactionStatements);

} // namespace

} // namespace qcdb_transaction_statements_test
