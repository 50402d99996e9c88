// A read kept by column gives every cell exactly as a read into QVariants does, on every backend.
#include "qcdb/core/ColumnSet.h"

#include "common/TestDb.h"
#include "qcdb/core/DbError.h"

#include <QRegularExpression>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <limits>

namespace qcdb_column_set_test {

using namespace qcdb;
using namespace Qt::Literals::StringLiterals;

namespace {

class ColumnSetTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec("CREATE TABLE T_CELLS (ID INTEGER, T VARCHAR(200), D DOUBLE PRECISION, N INTEGER, "
                 "M NUMERIC(18, 4), K VARCHAR(10))");
    }

    // The two reads of the statement agree cell for cell: columns, types, NULLs, values (a double to the bit).
    void expectSameCells(const QString& sql, const QVariantList& binds = {})
    {
        SCOPED_TRACE(sql.toStdString());
        const RowSet rows = db->select(sql, binds);
        const ColumnSet cells = selectColumns(*db, sql, binds);
        ASSERT_EQ(cells.columns, rows.columns);
        ASSERT_EQ(cells.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.columns.size(); ++c) {
                const QVariant a = rows.rows[r].at(c);
                const QVariant b = cells.value(r, c);
                const std::string where = "row " + std::to_string(r) + ", " + rows.columns[c].toStdString() + ": " +
                                          a.toString().toStdString() + " / " + b.toString().toStdString();
                ASSERT_EQ(b.metaType(), a.metaType()) << where << " " << a.typeName() << " / " << b.typeName();
                ASSERT_EQ(b.isNull(), a.isNull()) << where;
                if (a.typeId() == QMetaType::Double && !a.isNull()) {
                    const double x = a.toDouble(), y = b.toDouble();
                    ASSERT_EQ(std::memcmp(&x, &y, sizeof x), 0) << where;
                    ASSERT_EQ(cells.kind(r, c), ColumnSet::Kind::Double) << where;
                    const double z = cells.number(r, c);
                    ASSERT_EQ(std::memcmp(&x, &z, sizeof x), 0) << where;
                } else if (a.typeId() == QMetaType::QString) {
                    ASSERT_EQ(b.toString(), a.toString()) << where;
                    ASSERT_EQ(b.toString().isNull(), a.toString().isNull()) << where;
                    if (!a.isNull()) {
                        ASSERT_EQ(cells.text(r, c), a.toString()) << where;
                    }
                } else {
                    ASSERT_EQ(b, a) << where;
                }
            }
    }
};

// Texts and numbers of every kind the stored tables hold, in runs of equal texts (a day's batches repeat their
// plant, date and customer) broken by a text one character longer or shorter, NULLs between them.
TEST_P(ColumnSetTest, EveryCellAsTheRowReadGivesIt)
{
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    const QVariant nullD = QVariant(QMetaType::fromType<double>());
    struct Row
    {
        QVariant t;
        QVariant d;
        QVariant n;
        QVariant m;
    };
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Row table[] = {
        {u"갑건설 (주)"_s, 1200.5, 7, 1200.5},
        {u"갑건설 (주)"_s, 1200.5, 7, 0.0001},
        {u"갑건설 (주)"_s, -0.0, 0, -12.3456},
        {u"갑건설 (주) "_s, 0.1, -2147483647, 9999999999.9999}, // one character longer
        {u"갑건설 (주)"_s, 1e300, 2147483647, 0},
        {u""_s, tiny, null, null}, // an empty text is not a NULL
        {u""_s, -1e-300, 1, 1},
        {null, nullD, null, null},
        {u" "_s, 123456789012345.0, 42, 0.5},
        {u"0012"_s, 1.0 / 3.0, 3, 1.0 / 3.0},
        {u"a\tb\nc'd\"e\\f"_s, 4999.95, 4, 4999.95},
        {u"가나다라마바사아자차카타파하"_s.repeated(10), 2.5e-8, 5, 2.5},
        {u"가나다라마바사아자차카타파하"_s.repeated(10), 9.007199254740993e15, 6, 6},
        {u"😀 𝄞 é"_s, 0.30000000000000004, 8, 0.3},
        {null, 1.5, null, 7.25},
        {u"끝"_s, null, 9, nullD},
    };
    int id = 0;
    for (const Row& r : table)
        db->exec("INSERT INTO T_CELLS (ID, T, D, N, M, K) VALUES (?, ?, ?, ?, ?, ?)",
                 {++id, r.t, r.d, r.n, r.m, id % 3 == 0 ? null : QVariant(u"P%1"_s.arg(id % 2))});
    expectSameCells("SELECT * FROM T_CELLS ORDER BY ID");
    expectSameCells("SELECT T, D FROM T_CELLS WHERE ID > ? ORDER BY ID DESC", {4});
    // Columns that are expressions: a count, a sum, a comparison, a constant text, a NULL of no table.
    expectSameCells("SELECT K, COUNT(*) AS C, SUM(D) AS S, MAX(T) AS X, 'x' AS L, NULL AS Z FROM T_CELLS "
                    "GROUP BY K ORDER BY K");
    expectSameCells("SELECT ID, N - 1 AS N1, D + 1 AS D1, CASE WHEN N > 5 THEN 'y' ELSE NULL END AS Y, ID = 3 AS B "
                    "FROM T_CELLS ORDER BY ID");
    // The same statement again, and a read of no rows between reads of rows.
    expectSameCells("SELECT * FROM T_CELLS WHERE ID = ?", {99});
    expectSameCells("SELECT * FROM T_CELLS ORDER BY ID");

    const ColumnSet cells = selectColumns(*db, "SELECT * FROM T_CELLS ORDER BY ID");
    EXPECT_EQ(cells.indexOf("t"), 1);
    EXPECT_EQ(cells.indexOf("NOPE"), -1);
    EXPECT_EQ(cells.kind(7, 1), ColumnSet::Kind::Null);
    EXPECT_EQ(cells.kind(0, 1), ColumnSet::Kind::Text);
    EXPECT_EQ(cells.text(0, 1), u"갑건설 (주)"_s);
    EXPECT_EQ(cells.text(3, 1), u"갑건설 (주) "_s);
    EXPECT_EQ(cells.text(4, 1), u"갑건설 (주)"_s);
    EXPECT_EQ(cells.kind(99, 1), ColumnSet::Kind::Null) << "a row out of range is a NULL";
    EXPECT_TRUE(cells.text(0, 2).isNull()) << "a number is no text";
}

// SQLite keeps what it is given where a column's type lets it: a text in a number column, a fraction in a whole-number
// column, bytes. Each cell still reads as the row read gives it.
TEST_P(ColumnSetTest, ValuesOfAnotherTypeThanTheirColumn)
{
    if (db->backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps a column's type";
    db->exec("INSERT INTO T_CELLS (ID, T, D, N) VALUES (1, 12, 'abc', 1.5)");
    db->exec("INSERT INTO T_CELLS (ID, T, D, N) VALUES (2, 12.5, '', 9223372036854775807)");
    db->exec("INSERT INTO T_CELLS (ID, T, D, N) VALUES (3, X'41', X'00FF10', X'')");
    db->exec("INSERT INTO T_CELLS (ID, T, D, N) VALUES (4, 'abc', 3, -9223372036854775807)");
    expectSameCells("SELECT ID, T, D, N, M FROM T_CELLS ORDER BY ID");
    expectSameCells("SELECT ID, typeof(D) AS TD, N / 2 AS H FROM T_CELLS ORDER BY ID");
}

// A failing read says what a failing select says; a NUL in a bound text is refused before the database sees it.
TEST_P(ColumnSetTest, FailuresAsTheRowReadReportsThem)
{
    auto messageOf = [](auto read) {
        try {
            read();
        } catch (const DbError& e) {
            // The driver names each statement it prepares on a PostgreSQL server by a number of its own.
            static const QRegularExpression statementName(u"qpsqlpstmt_[0-9a-f]+"_s);
            return QString(e.text()).replace(statementName, u"(statement)"_s);
        }
        return u"(no error)"_s;
    };
    const QString missing = "SELECT * FROM T_NO_SUCH_TABLE WHERE ID = ?";
    const QString byRows = messageOf([&] { db->select(missing, {1}); });
    EXPECT_NE(byRows, u"(no error)"_s);
    EXPECT_EQ(messageOf([&] { selectColumns(*db, missing, {1}); }), byRows);
    const QString withNul = "SELECT * FROM T_CELLS WHERE T = ?";
    const QVariantList nul{u"a"_s + QChar(0) + u"b"_s};
    EXPECT_EQ(messageOf([&] { selectColumns(*db, withNul, nul); }), messageOf([&] { db->select(withNul, nul); }));
    EXPECT_NE(messageOf([&] { selectColumns(*db, withNul, nul); }), u"(no error)"_s);
    // The connection reads on after a failure.
    db->exec("INSERT INTO T_CELLS (ID, T) VALUES (1, 'ok')");
    EXPECT_EQ(selectColumns(*db, "SELECT T FROM T_CELLS").text(0, 0), u"ok"_s);
}

// A statement that fails at its third row is a failure of the read, by rows as by column: never two rows given as
// the whole answer.
TEST_P(ColumnSetTest, AFailureAfterTheFirstRowsIsAFailure)
{
    const QString sql = db->info().backend == qcdb::Backend::PostgreSQL
                            ? u"SELECT 1 / (x - 3) AS V FROM generate_series(1, 5) AS g(x) WHERE x > ?"_s
                            : u"WITH g(x) AS (VALUES (1), (2), (3), (4), (5)) SELECT CASE WHEN x = 3 THEN "
                              u"json(substr('{}', 1, x - 2)) ELSE x END AS V FROM g WHERE x > ?"_s;
    EXPECT_THROW(db->select(sql, {0}), DbError);
    EXPECT_THROW(selectColumns(*db, sql, {0}), DbError);
    // The rows before the failing one are read as ever when the failing one is not asked for.
    EXPECT_EQ(db->select(sql + u" AND x <> 3"_s, {0}).size(), 4);
    EXPECT_EQ(db->scalar(u"SELECT 7"_s).toInt(), 7);
}

QC_INSTANTIATE_DB_SUITE(ColumnSetTest);

} // namespace

} // namespace qcdb_column_set_test
