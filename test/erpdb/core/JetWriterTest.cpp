// The test writer of Access files: what it writes must read back, cell for cell, through the tools of mdbtools and
// through libmdb (the reader of the sites' Access files), or the readers' tests would test nothing.
#include "common/JetWriter.h"
#include "common/TestDb.h"
#include "erpdb/core/AccessReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <mdbtools.h>

namespace erpdb_jet_writer_test {

namespace {

using qctest::JetColumn;
using qctest::JetTable;
using qctest::JetType;
using qctest::writeJetFile;

// Makes the folder on every call, which does no harm when it exists, so a test can write at once
// to the path it gets.
QString jetPath(const QString& name)
{
    QDir().mkpath(qctest::tempDir() + "/jet");
    return qctest::tempDir() + "/jet/" + name;
}

// The shortest digits that read back as the same double: 2.0 gives "2", 6.5 gives "6.5", and 2.0 /
// 3.0 keeps all the digits it needs. A reader that rounds to fewer digits fails the comparison.
QString numberText(double x)
{
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// A cell as each side renders it: mdb-export prints every date with the time, the reader leaves midnight out; both
// print NULL and the empty text alike.
QString cellText(const QVariant& v, JetType type, bool forExport)
{
    // Comes first because a null QVariant converts to 0 or an empty date, and a NULL number would
    // then be expected as "0".
    if (v.isNull())
        return {};
    switch (type) {
    case JetType::Text:
        return v.toString();
    case JetType::Long:
        return QString::number(v.toLongLong());
    case JetType::Double:
        return numberText(v.toDouble());
    case JetType::Date: {
        // A plain QDate becomes midnight of that day, so both kinds of date cell go through the
        // same formats: 2024-05-02 gives "2024-05-02 00:00:00" for mdb-export and "2024-05-02" for
        // the reader.
        const QDateTime when = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (!forExport && when.time() == QTime(0, 0))
            return when.toString("yyyy-MM-dd");
        return when.toString("yyyy-MM-dd HH:mm:ss");
    }
    }
    return {};
}

// Three tables as a shipping program keeps them: Hangul names and texts, every column type, NULLs, texts stored
// compressed and plain (with characters whose low byte is 0, such as 가 and 낀, which the compressed form cannot
// carry), and one table long enough to fill several pages.
QList<JetTable> threeTables()
{
    JetTable deliveries{"출하실적",
                        {{"일자", JetType::Date},
                         {"거래처명", JetType::Text, 50},
                         {"현장명", JetType::Text, 50, false},
                         {"출하량", JetType::Double},
                         {"차량번호", JetType::Long}},
                        {}};
    // Between them the rows leave each column NULL at least once and hold both ends of the 32-bit
    // range. The smallest is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal. The empty text in the third row must look the same as a NULL when read back.
    deliveries.rows = {
        {QDate(2024, 5, 2), QString("(주)가나건설"), QString("A-123 현장"), 6.5, 1234},
        {QDateTime(QDate(2024, 5, 2), QTime(13, 45, 10)), QString("Plain ASCII"), QString("낀가"), 0.25, -7},
        {QDate(1998, 12, 31), QString(""), QVariant(), QVariant(), QVariant()},
        {QVariant(), QString("대한 & 세론; \"인용\""), QString("가"), -1234.125, 2147483647},
        {QDate(2100, 2, 28), QVariant(), QString("혼합 mixed 텍스트 99"), 2.0 / 3.0, -2147483647 - 1},
    };
    JetTable mixes{"배합표",
                   {{"배합코드", JetType::Text, 10},
                    {"호칭강도", JetType::Long},
                    {"슬럼프", JetType::Double},
                    {"등록일", JetType::Date},
                    {"비고", JetType::Text, 255}},
                   {}};
    // Both texts in the last column fill its 255 characters exactly, once in Hangul and once in
    // ASCII, so an error of one in the length check or in the stored size shows here.
    mixes.rows = {
        {QString("25-24-150"), 24, 150.0, QDateTime(QDate(2023, 1, 9), QTime(8, 0, 1)), QString(255, QChar(0xD55C))},
        {QString("몰탈 1:3"), 0, 0.0, QDate(2023, 1, 10), QString(255, QChar('x'))},
    };
    JetTable customers{"거래처", {{"번호", JetType::Long}, {"상호", JetType::Text, 40}, {"단가", JetType::Double}}, {}};
    // Number, name and price all depend on i, so a row lost, doubled or moved at a page's edge
    // shows as a difference at its index.
    for (int i = 0; i < 900; ++i)
        customers.rows.append({i, QString("거래처 %1 (주)건설").arg(i), i * 1000.5});
    return {deliveries, mixes, customers};
}

// Returns the program's output, or a text starting with '!' that says why there is none. The
// callers test for that sign before they use the result, so it works only while no good output
// begins with '!'; here output begins with a table's or a column's name.
QString run(const QString& program, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return "!" + program + " is not installed (make deps installs mdbtools)";
    QProcess p;
    p.start(exe, args);
    // waitForFinished is also false when the program did not start or ran past 60 seconds, so
    // those cases count as failures along with an exit code other than 0.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "!" + program + " failed: " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(JetWriter, ThreeTablesReadBackThroughMdbExportCellForCell)
{
    // A different name from the libmdb test's file, so the two tests do not write over each other.
    const QString file = jetPath("three.mdb");
    const QList<JetTable> tables = threeTables();
    // writeJetFile returns the reason for a refusal, and an empty text when the file was written.
    ASSERT_EQ(writeJetFile(file, tables), QString());

    // With -1 each name stands on its own line. The names must come in the order in which the
    // tables were given to the writer.
    const QString listed = run("mdb-tables", {"-1", file});
    ASSERT_FALSE(listed.startsWith('!')) << listed.toStdString();
    EXPECT_EQ(listed.split('\n', Qt::SkipEmptyParts), (QStringList{"출하실적", "배합표", "거래처"}));

    for (const JetTable& t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        // Without quotes (-Q) and with a tab between cells, a line splits straight into its cells.
        // That holds because no test text contains a tab or a line break; one row does contain a
        // semicolon and quotation marks. -T sets the date format that cellText expects.
        const QString out = run("mdb-export", {"-Q", "-d", "\t", "-T", "%Y-%m-%d %H:%M:%S", file, t.name});
        ASSERT_FALSE(out.startsWith('!')) << out.toStdString();
        QStringList lines = out.split('\n');
        // The output ends in a line break, so the split leaves an empty last piece. Once it is
        // taken off, one header line and one line per row remain.
        ASSERT_EQ(lines.takeLast(), QString());
        ASSERT_EQ(lines.size(), t.rows.size() + 1);
        QStringList header;
        for (const JetColumn& c : t.columns)
            header.append(c.name);
        EXPECT_EQ(lines[0].split('\t'), header);
        for (int r = 0; r < t.rows.size(); ++r) {
            QStringList expected;
            for (int c = 0; c < t.columns.size(); ++c)
                expected.append(cellText(t.rows[r][c], t.columns[c].type, true));
            ASSERT_EQ(lines[r + 1].split('\t'), expected) << "row " << r;
        }
    }
}

TEST(JetWriter, ThreeTablesReadBackThroughLibmdbCellForCell)
{
    const QString file = jetPath("three-libmdb.mdb");
    const QList<JetTable> tables = threeTables();
    ASSERT_EQ(writeJetFile(file, tables), QString());

    for (const JetTable& t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        const erpdb::SourceRead read = erpdb::readAccessTable(file, t.name);
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        QStringList header;
        for (const JetColumn& c : t.columns)
            header.append(c.name);
        EXPECT_EQ(read.table.columns, header);
        ASSERT_EQ(read.table.rows.size(), t.rows.size());
        for (int r = 0; r < t.rows.size(); ++r) {
            QStringList expected;
            // The last argument is false here: the reader leaves midnight out, where mdb-export
            // prints it.
            for (int c = 0; c < t.columns.size(); ++c)
                expected.append(cellText(t.rows[r][c], t.columns[c].type, false));
            ASSERT_EQ(read.table.rows[r], expected) << "row " << r;
        }
    }

    // The definitions as libmdb sees them: the types, a text's size in bytes, the row count of the table.
    MdbHandle* mdb = mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS);
    ASSERT_NE(mdb, nullptr);
    for (const JetTable& t : tables) {
        // A copy that can be written to, since mdb_read_table_by_name takes a non-const char
        // pointer.
        QByteArray name = t.name.toUtf8();
        MdbTableDef* def = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
        ASSERT_NE(def, nullptr) << t.name.toStdString();
        // Fills def->columns, which the loop below indexes; the table's definition alone does not
        // bring them.
        mdb_read_columns(def);
        EXPECT_EQ(int(def->num_rows), t.rows.size());
        ASSERT_EQ(int(def->num_cols), t.columns.size());
        for (int c = 0; c < t.columns.size(); ++c) {
            const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, guint(c)));
            const JetColumn& jc = t.columns[c];
            const int type = jc.type == JetType::Text     ? MDB_TEXT
                             : jc.type == JetType::Long   ? MDB_LONGINT
                             : jc.type == JetType::Double ? MDB_DOUBLE
                                                          : MDB_DATETIME;
            EXPECT_EQ(col->col_type, type) << jc.name.toStdString();
            if (jc.type == JetType::Text) {
                // Two bytes for each character: a length of 50 is stored as 100, and 255 as 510.
                EXPECT_EQ(col->col_size, jc.length * 2) << jc.name.toStdString();
            }
        }
        // The definition belongs to the open handle, so it is freed before mdb_close.
        mdb_free_tabledef(def);
    }
    mdb_close(mdb);
}

TEST(JetWriter, EmptyTableAndTableOfOnlyFixedColumns)
{
    const QString file = jetPath("empty.mdb");
    // With no rows the reader must still find the column, so its name has to come from the
    // definition and not from data.
    const JetTable empty{"빈표", {{"이름", JetType::Text, 10}}, {}};
    // No text column at all, so the rows have no part of varying length. The NULL in the second
    // row must read as an empty text and leave the 2.0 beside it in place.
    const JetTable numbers{"숫자", {{"가", JetType::Long}, {"나", JetType::Double}}, {{1, 1.5}, {QVariant(), 2.0}}};
    ASSERT_EQ(writeJetFile(file, {empty, numbers}), QString());

    const erpdb::SourceRead none = erpdb::readAccessTable(file, "빈표");
    ASSERT_TRUE(none.ok()) << none.message.toStdString();
    EXPECT_EQ(none.table.columns, QStringList{"이름"});
    EXPECT_TRUE(none.table.rows.isEmpty());
    const erpdb::SourceRead fixed = erpdb::readAccessTable(file, "숫자");
    ASSERT_TRUE(fixed.ok()) << fixed.message.toStdString();
    EXPECT_EQ(fixed.table.rows, (QList<QStringList>{{"1", "1.5"}, {"", "2"}}));
}

TEST(JetWriter, RefusesWhatItCannotWriteAndLeavesNoFile)
{
    const JetTable base{"표", {{"글", JetType::Text, 5}, {"수", JetType::Long}, {"날", JetType::Date}}, {}};
    struct Case
    {
        const char* what;
        QVariantList row;
        const char* messagePart;
    };
    // Each row breaks one rule and is otherwise valid, so the message can come only from that
    // rule. The long text has six syllables for a column of 5, and 1 << 40 is 1099511627776, far
    // above 2147483647.
    const Case cases[] = {
        {"a row of the wrong width", {QString("a"), 1}, "2 values for 3 columns"},
        {"a text longer than its column", {QString("여섯글자이다"), 1, QDate(2024, 1, 1)}, "longer than 5"},
        {"a long that is no number", {QString("a"), QString("x1"), QDate(2024, 1, 1)}, "not a 32-bit integer"},
        {"a long beyond 32 bits", {QString("a"), qlonglong(1) << 40, QDate(2024, 1, 1)}, "not a 32-bit integer"},
        {"a date that is no date", {QString("a"), 1, QString("어제")}, "not a date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = jetPath("refused.mdb");
        // A file left by an earlier run would make the check for no file fail, so it is removed
        // before the writer is tried.
        QFile::remove(file);
        JetTable t = base;
        t.rows = {c.row};
        // The second call of writeJetFile runs only when the check fails, to show the message that
        // came instead.
        EXPECT_TRUE(writeJetFile(file, {t}).contains(c.messagePart)) << writeJetFile(file, {t}).toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }

    const QString file = jetPath("refused.mdb");
    // A table without columns is refused too, whatever the wording.
    EXPECT_FALSE(writeJetFile(file, {JetTable{"표", {}, {}}}).isEmpty());
    QList<JetColumn> wide;
    QVariantList wideRow;
    // Each column is allowed by itself; only their sum is too much: 9 texts of 255 characters at
    // two bytes make 4590 bytes, more than the 4096 of a Jet 4 page.
    for (int i = 0; i < 9; ++i) {
        wide.append({QString("글%1").arg(i), JetType::Text, 255});
        wideRow.append(QString(255, QChar(0xD55C)));
    }
    EXPECT_TRUE(writeJetFile(file, {JetTable{"넓은표", wide, {wideRow}}}).contains("does not fit a page"));
    // Covers both refusals above, as they were given the same path.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace

} // namespace erpdb_jet_writer_test
