// A cell of a read by column shows the same text as the cell of a read by row: the lists that read thousands of rows
// by column must show exactly what they showed before.
#include "qcdb/core/ColumnText.h"

#include "common/TestDb.h"
#include "qcdb/core/RowSet.h"

#include <limits>

namespace qcdb_column_text_test {

using namespace qcdb;
using namespace Qt::Literals::StringLiterals;

namespace {

class ColumnTextTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec("CREATE TABLE T_TEXTS (ID INTEGER, T VARCHAR(200), D DOUBLE PRECISION, N INTEGER, "
                 "M NUMERIC(18, 4))");
    }

    // Every cell of the statement, and a row and a column beyond the read, as text both ways.
    void expectSameTexts(const QString& sql)
    {
        SCOPED_TRACE(sql.toStdString());
        const RowSet rows = db->select(sql);
        const ColumnSet cells = selectColumns(*db, sql);
        ASSERT_EQ(cells.size(), rows.size());
        for (int r = 0; r <= rows.size(); ++r)
            for (int c = -1; c <= rows.columns.size(); ++c) {
                const QString a = rows.text(r, c);
                const QString b = columnText(cells, r, c);
                EXPECT_EQ(b, a) << "row " << r << ", column " << c;
                EXPECT_EQ(b.isEmpty(), a.isEmpty()) << "row " << r << ", column " << c;
            }
    }
};

// Texts (empty, Korean, padded), whole numbers, numbers with and without a fraction (the 15 digits a list shows),
// NULLs of every column, and the same values through expressions.
TEST_P(ColumnTextTest, EveryKindOfCellShowsTheRowReadsText)
{
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    const QVariant nullD = QVariant(QMetaType::fromType<double>());
    struct Row
    {
        QVariant t, d, n, m;
    };
    const Row table[] = {
        {u"갑건설 (주)"_s, 1200.5, 7, 1200.5},
        {u"갑건설 (주)"_s, 25.0, 0, 25},
        {u""_s, 0.1 + 0.2, -2147483647, 0.0001},
        {u" 25.30 "_s, 1.0 / 3.0, 2147483647, 9999999999.9999},
        {null, nullD, null, null},
        {u"0012"_s, 1e300, 12, -12.3456},
        {u"끝"_s, -0.0, null, 0},
        {u"😀"_s, 123456789012345678.0, 3, nullD},
    };
    int id = 0;
    for (const Row& r : table)
        db->exec("INSERT INTO T_TEXTS (ID, T, D, N, M) VALUES (?, ?, ?, ?, ?)", {++id, r.t, r.d, r.n, r.m});
    expectSameTexts("SELECT * FROM T_TEXTS ORDER BY ID");
    expectSameTexts("SELECT ID, N - 1 AS N1, D / 2 AS H, COALESCE(T, '') AS E, NULL AS Z FROM T_TEXTS ORDER BY ID");
    expectSameTexts("SELECT COUNT(*) AS C, SUM(N) AS S, MIN(D) AS A, AVG(N) AS V FROM T_TEXTS");
    expectSameTexts("SELECT * FROM T_TEXTS WHERE ID < 0");
}

// SQLite keeps a value of another type than its column's, and bytes: each still shows the row read's text.
TEST_P(ColumnTextTest, ValuesOfAnotherTypeThanTheirColumn)
{
    if (db->backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps a column's type";
    db->exec("INSERT INTO T_TEXTS (ID, T, D, N) VALUES (1, 12, 'abc', 1.5)");
    db->exec("INSERT INTO T_TEXTS (ID, T, D, N) VALUES (2, 12.5, '', 9223372036854775807)");
    db->exec("INSERT INTO T_TEXTS (ID, T, D, N) VALUES (3, X'EAB091', X'41', X'')");
    expectSameTexts("SELECT ID, T, D, N, M FROM T_TEXTS ORDER BY ID");
}

QC_INSTANTIATE_DB_SUITE(ColumnTextTest);

} // namespace

} // namespace qcdb_column_text_test
