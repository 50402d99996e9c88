// The batches a batching plant weighed, read from each program that keeps them: the fixed-width text line, the grid
// fill by field name with its reuse test, the 무한4000 controller's SQLite and Access files (closed days, the formula
// joined in, code-page-949 texts), the ERP's and the shipping program's tables and the 새한디지탈 controller's MySQL
// tables on their real servers where CI has them.
#include "ControllerDayFile.h"
#include "common/TestDb.h"
#include "erpdb/core/BatchGridFill.h"
#include "erpdb/core/BatchSource.h"
#include "erpdb/core/TextSources.h"
#include "qcdb/core/AliasDatabase.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/QcDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace erpdb_batch_read_test {

using namespace erpdb;

namespace {

// Each caller passes its own name, so tests share no files. The path ends in a slash because
// callers append file names to it directly, as in dir + "A20260310.dat".
QString folder(const QString& name)
{
    const QString dir = qctest::tempDir() + "/batchread/" + name + "/";
    // Files left by an earlier run go first. Without this, a test that expects a missing settings
    // file, or no batches for a day, could find an old one.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// A 130-byte line in code page 949, built field by field from the left.
QByteArray textLine(const QList<QByteArray>& fields)
{
    // Nothing is padded or cut here, so the caller must give each field at its full width. A field
    // one byte short would shift every later one.
    QByteArray out;
    for (const QByteArray& f : fields)
        out += f;
    return out;
}

// Builds a complete record around the five values the tests vary. The widths they must keep are 6
// bytes for the time, 4 for the batch, 2 for the load, 4 for the volume and 9 for the mix name.
QByteArray fullLine(const QByteArray& time, const QByteArray& batch, const QByteArray& load, const QByteArray& m3,
                    const QByteArray& mixName)
{
    // The widths add up to 130: 41 bytes up to and including the mix name, seven fields of 4 (28),
    // nine of 5 (45) and four of 4 (16). The plant "Z" and the day "0101" differ on purpose from
    // any selection used here, so a reader that took them from the line would fail.
    return textLine({"001",   "Z",     "0101",  time,    "    ",  batch,   load,   m3,      "1234",  mixName,
                     "2401",  "0980",  "0000",  "0000",  "0790",  "0000",  "0330", "00000", "00000", "00170",
                     "00000", "00000", "00330", "00000", "00000", "00000", "0035", "0000",  "0010",  "0000"});
}

// The values are parallel to batchTextFields(), so a name is looked up by its position there. A
// name the list does not hold gives position -1 and so an empty text, which an expectation of ""
// could not tell from an empty field.
QString field(const QStringList& values, const QString& name)
{
    return values.value(batchTextFields().indexOf(name));
}

// Runs whole, short and Hangul lines through the cutter and compares only the fields each case
// names. The keys come from the form's selection and overrule the plant and day written in the
// line.
TEST(BatchTextLine, CutsEachFieldAtItsBytes)
{
    const BatchKeys keys = batchKeys("2026-03-10", " B ");
    EXPECT_EQ(keys.date, "20260310");
    // The plant is trimmed for comparing, while plantCell keeps the text as it was given, blanks
    // included.
    EXPECT_EQ(keys.plant, "B");
    EXPECT_EQ(keys.plantCell, " B ");
    // With no date text the day passed as third argument is used, and with no plant text the plant
    // is "A".
    EXPECT_EQ(batchKeys("", "", QDate(2026, 3, 11)).date, "20260311");
    EXPECT_EQ(batchKeys("", "", QDate(2026, 3, 11)).plant, "A");

    struct Case
    {
        const char* what;
        QByteArray line;
        QList<QPair<QString, QString>> expected;
    };
    // Code page 949 takes two bytes for each of these syllables, so four of them and a blank fill
    // the nine-byte field. Cutting by characters instead would swallow bytes of the fields behind
    // it.
    const QByteArray hangulName = qcdb::toCp949(QStringLiteral("고강도콘")) + " "; // 8 bytes of Hangul and a blank
    // In the volume the last two digits are decimals: "0125" becomes 1.25 and "0600" becomes 6.00.
    // The time gets its colons by position, so a line that stops after "07" gives "07::" with the
    // minutes and seconds empty. The amounts such as "0980" keep their leading zeros as text.
    const QList<Case> cases = {
        {"the worked line: time, batch, load and volume converted; plant and date from the selection",
         fullLine("093015", "0003", "01", "0125", "25-24-150"),
         {{"P_TIME", "09:30:15"},
          {"P_BNO", "0003"},
          {"P_NO", "01"},
          {"P_M3", "1.25"},
          {"P_PLANT", "B"},
          {"P_DATE", "20260310"},
          {"P_CNO", "1234"},
          {"P_TYPE", "25-24-150"},
          {"P_SNO", "2401"},
          {"P_G1", "0980"},
          {"P_S1", "0790"},
          {"P_C1", "0330"},
          {"P_W1", "00170"},
          {"P_AD1", "00330"},
          {"P_MOS1", "0035"},
          {"P_MOG1", "0010"},
          {"P_MOG2", "0000"}}},
        {"a volume of blanks is 0.00", fullLine("093015", "0003", "01", "    ", "25-24-150"), {{"P_M3", "0.00"}}},
        {"a Hangul mix name of nine bytes keeps every later field in place",
         fullLine("101500", "0001", "02", "0600", hangulName),
         {{"P_TYPE", QStringLiteral("고강도콘 ")},
          {"P_SNO", "2401"},
          {"P_G1", "0980"},
          {"P_MOG2", "0000"},
          {"P_M3", "6.00"}}},
        {"a line that ends in the mix name fills what it reaches",
         textLine({
             "001",
             "A",
             "0101",
             "070000",
             "    ",
             "0002",
             "05",
             "0300",
             "77",
         }),
         {{"P_TIME", "07:00:00"},
          {"P_BNO", "0002"},
          {"P_NO", "05"},
          {"P_M3", "3.00"},
          {"P_CNO", "77"},
          {"P_TYPE", ""},
          {"P_SNO", ""},
          {"P_G1", ""},
          {"P_MOG2", ""}}},
        {"a line that ends inside the time",
         textLine({"001", "A", "0101", "07"}),
         {{"P_TIME", "07::"}, {"P_BNO", ""}, {"P_M3", "0.00"}}},
    };
    for (const Case& c : cases) {
        const QStringList values = batchTextLine(c.line, keys);
        // Even a line that ends early must give one value per field name, since the lookup goes by
        // position. The check is fatal because the comparisons below would mean nothing on a list
        // of another length.
        ASSERT_EQ(values.size(), batchTextFields().size()) << c.what;
        for (const auto& [name, text] : c.expected)
            EXPECT_EQ(field(values, name), text) << c.what << ": " << name.toStdString();
    }

    // The cutter removes what it returns. Asking for 4 bytes of "abcdef" leaves "ef"; asking for 4
    // again gives the 2 that remain and an empty line, with no padding. That is why fields behind
    // the end of a short line come out empty.
    QByteArray line("abcdef");
    EXPECT_EQ(Text_CutFront(line, 4), "abcd");
    EXPECT_EQ(line, "ef");
    EXPECT_EQ(Text_CutFront(line, 4), "ef");
    EXPECT_TRUE(line.isEmpty());
}

// A known controller decides the source whatever the link says: the 무한4000 controller wins over
// "INTERBASE". An empty or unknown controller, such as "Tarvo표준", leaves the choice to the link.
TEST(BatchSourceChoice, TakesTheControllerBeforeTheShipmentLink)
{
    struct Case
    {
        const char* controller;
        const char* link;
        BatchSourceKind kind;
    };
    const Case cases[] = {
        {"새한디지탈_모벤", "SQL", BatchSourceKind::Sehan},
        {"무한4000", "INTERBASE", BatchSourceKind::Controller},
        {"Tarvo표준", "SQL", BatchSourceKind::Erp},
        {"", "INTERBASE", BatchSourceKind::Shipping},
        {"", "토벤산업", BatchSourceKind::Text},
        {"", "토벤시멘트", BatchSourceKind::Text},
        {"무한4000 ", "sql", BatchSourceKind::None}, // whole texts, exactly
        {"새한디지탈", "토벤산업(MSSQL)", BatchSourceKind::None},
    };
    // The texts are compared without trimming or folding case. One blank behind "무한4000" makes it
    // an unknown controller, and "sql" in small letters is no link either, so that pair gives
    // None.
    for (const Case& c : cases)
        EXPECT_EQ(batchSourceKind(QString::fromUtf8(c.controller), QString::fromUtf8(c.link)), c.kind)
            << c.controller << " / " << c.link;
}

// The file's name is made of the plant and the day's digits, "A" + "20260310" + ".dat". Only the
// selected day's file is opened.
TEST(BatchTextFile, ReadsTheDaysFileOfThePlantAndTakesNoFileAsNoBatches)
{
    const QString dir = folder("text");
    const BatchKeys keys = batchKeys("2026-03-10", "A");
    QFile f(dir + "A20260310.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two lines differ in time and batch number, so the check on row 1 shows that the second
    // line was read and not the first one twice.
    f.write(fullLine("093015", "0001", "01", "0200", "25-24-150") + "\r\n" +
            fullLine("093215", "0002", "01", "0200", "25-24-150") + "\r\n");
    f.close();
    const SourceRead read = readBatchTextFile(dir, keys);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    ASSERT_EQ(read.table.rows.size(), 2);
    EXPECT_EQ(read.table.value(1, read.table.column("P_TIME")), "09:32:15");

    // Three ways to have no file: a folder without that day's file, no folder set at all, and a
    // folder that does not exist. Each must be ok() with no rows, since a plant may simply not
    // have produced that day.
    for (const QString& where : {dir, QString(), dir + "missing/"}) {
        const SourceRead none = readBatchTextFile(where, batchKeys("2026-03-11", "A"));
        EXPECT_TRUE(none.ok());
        EXPECT_TRUE(none.table.rows.isEmpty());
    }

    // The folder's settings file is written with the default when it is missing; a file without the key has none.
    const QString ini = folder("textini");
    // The first call has to create the file and return the default. The second call reads it back,
    // which shows that the written file holds the backslashes in a form the reader understands.
    EXPECT_EQ(batchTextFolder(ini), "z:\\tship\\temp\\");
    EXPECT_TRUE(QFile::exists(ini + QStringLiteral("bp데이타경로.ini")));
    EXPECT_EQ(batchTextFolder(ini), "z:\\tship\\temp\\");
    // The file is overwritten with the right section but another key. The answer is then an empty
    // folder, so the default applies to a missing file and not to a missing key.
    QFile other(ini + QStringLiteral("bp데이타경로.ini"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write(qcdb::toCp949(QStringLiteral("[bp데이타경로]\r\n다른키=x\r\n")));
    other.close();
    EXPECT_EQ(batchTextFolder(ini), "");
}

// A batch whose volume is not a number is left out and named, never read as 0 m³; a blank volume is 0, as the plant's
// program writes it. A file beyond the bound is refused before it is read.
TEST(BatchTextFile, ALineThatDoesNotParseIsSkippedAndNamedNeverReadAsZero)
{
    const QString dir = folder("textskip");
    const BatchKeys keys = batchKeys("2026-03-10", "A");
    QFile f(dir + "A20260310.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Six lines, three of them unreadable in different places, with good ones between and after,
    // so a bad line must neither stop the read nor shift its neighbours. The length 9 in the
    // QByteArray call is needed: without it the text would end at the first zero byte, and the
    // line would no longer be 130 bytes long.
    f.write(fullLine("093015", "0001", "01", "0250", "25-24-150") + "\r\n" + // 2.50 m³
            fullLine("093115", "0002", "01", "12a4", "25-24-150") + "\r\n" + // no number
            fullLine("093215", "0003", "01", "    ", "25-24-150") + "\r\n" + // blank: 0
            fullLine("093315", "0004", "01", "0-.5", "25-24-150") + "\r\n" + // no number
            fullLine("093415", "0005", "01", "0300", QByteArray("25\0\0-24-15", 9)) +
            "\r\n" + // binary bytes in the mix name
            fullLine("093515", "0006", "01", "0600", "25-24-150") + "\r\n");
    f.close();
    const SourceRead read = readBatchTextFile(dir, keys);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    const int bno = read.table.column("P_BNO"), m3 = read.table.column("P_M3");
    // Batches 0001, 0003 and 0006 remain. The blank volume of 0003 counts as 0.00, while "12a4" in
    // 0002 drops the whole batch.
    ASSERT_EQ(read.table.rows.size(), 3);
    EXPECT_EQ(read.table.value(0, bno), "0001");
    EXPECT_EQ(read.table.value(0, m3), "2.50");
    EXPECT_EQ(read.table.value(1, bno), "0003");
    EXPECT_EQ(read.table.value(1, m3), "0.00");
    EXPECT_EQ(read.table.value(2, bno), "0006");
    EXPECT_EQ(read.table.value(2, m3), "6.00");
    // The notice is separate from the message: the read stays ok() and still tells the user what
    // was left out. Line numbers count from 1 and include the skipped lines, so they match what an
    // editor shows.
    EXPECT_EQ(read.notice, dir + "A20260310.dat 파일에서 읽을 수 없는 줄 3개를 건너뛰었습니다.\n"
                                 "2번째 줄: 수량(P_M3) '12a4'이(가) 숫자가 아닙니다.\n"
                                 "4번째 줄: 수량(P_M3) '0-.5'이(가) 숫자가 아닙니다.\n"
                                 "5번째 줄: 글자가 아닌 바이트(0x00)가 있습니다.");

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One byte more than the bound is the smallest size that must be refused. Here the read does
    // fail, with a message and no rows, unlike the skipped lines above.
    f.write(QByteArray(kMaxTextFileBytes + 1, ' '));
    f.close();
    const SourceRead big = readBatchTextFile(dir, keys);
    EXPECT_EQ(big.message, dir + "A20260310.dat: 파일이 너무 큽니다. (8MB까지 가져올 수 있습니다.)");
    EXPECT_TRUE(big.table.rows.isEmpty());
}

// The grid model's names, without a widget library.
struct Grid
{
    QStringList headers;
    QList<QStringList> cells; // rows of cells
    // Row 0 and column 0 are headings, so data starts at row 1 and row n of a read lands in grid
    // row n + 1.
    int fixedRows() const { return 1; }
    int fixedCols() const { return 1; }
    int colCount() const { return headers.size(); }
    // The count includes the heading row: a grid with three batches has four rows.
    int rowCount() const { return cells.size(); }
    const QStringList& columnHeaders() const { return headers; }
    // Every row is widened to the number of headers, because setCellText indexes the cell directly
    // and would run past the end of a shorter row. Rows that stay keep their texts, so clearing
    // old values is left to the fill.
    void setRowCount(int n)
    {
        cells.resize(n);
        for (QStringList& r : cells)
            r.resize(headers.size());
    }
    // Column first, then row, while the storage is row first. A position outside the grid gives an
    // empty text, also for the -1 that at() passes for an unknown header.
    QString cellText(int c, int r) const { return cells.value(r).value(c); }
    void setCellText(int c, int r, const QString& t) { cells[r][c] = t; }
    QString at(const QString& name, int r) const { return cellText(headers.indexOf(name), r); }
};

SourceTable table(const QStringList& columns, const QList<QStringList>& rows)
{
    SourceTable t;
    t.columns = columns;
    t.rows = rows;
    return t;
}

// The fill returns true when it wrote the grid and false when it kept it. It keeps it only if the
// number of rows, the plant and the day all match what the grid already shows; each step below
// breaks one of these or restores them.
TEST(BatchGridFill, FillsByNameAndKeepsTheSameDayAsItIs)
{
    // The first header is empty for the fixed column. The read has its columns in another order
    // and one, P_EXTRA, that the grid lacks, so filling by position would put values in the wrong
    // cells.
    Grid g{{"", "P_DATE", "P_PLANT", "P_NO", "P_G1"}, {}};
    g.setRowCount(2);
    const SourceTable three = table(
        {"p_plant", "P_DATE", "P_NO", "P_G1", "P_EXTRA"},
        {{"A", "20260310", "1", "980", "x"}, {"A", "20260310", "2", "981", "x"}, {"A", "20260310", "3", "982", "x"}});
    EXPECT_TRUE(fillBatchGrid(g, three, "A", "20260310"));
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.at("P_G1", 3), "982");
    EXPECT_EQ(g.at("P_PLANT", 1), "A"); // the read's column named in another case

    // The same day again with as many rows: the grid stays as the user left it.
    g.setCellText(4, 2, "edited");
    // Column 4 is P_G1 and row 2 the second batch, whose value was 981. A refill would bring 981
    // back and lose the user's edit.
    EXPECT_FALSE(fillBatchGrid(g, three, "A", "20260310"));
    EXPECT_EQ(g.at("P_G1", 2), "edited");
    // Another plant's day of the same size is read anew.
    EXPECT_TRUE(fillBatchGrid(g, three, "B", "20260310"));
    EXPECT_EQ(g.at("P_G1", 2), "981");

    // Fewer rows: refilled from the start, nothing left of the earlier rows.
    const SourceTable one = table({"P_PLANT", "P_DATE", "P_NO"}, {{"A", "20260310", "7"}});
    // The plant and the day match again, but one batch against three data rows forces the refill.
    // This read has no P_G1 column, and the cell must still be emptied, otherwise the value of the
    // earlier batch would stand beside the new one.
    EXPECT_TRUE(fillBatchGrid(g, one, "A", "20260310"));
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.at("P_NO", 1), "7");
    EXPECT_EQ(g.at("P_G1", 1), "");

    // No rows: one empty data row.
    EXPECT_TRUE(fillBatchGrid(g, table({"P_NO"}, {}), "A", "20260310"));
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.at("P_NO", 1), "");

    // A source without plant (the MySQL controller's) compares an empty plant.
    const SourceTable noPlant = table({"P_DATE", "P_NO"}, {{"20260310", "1"}});
    // The grid has the right size here, but its day cell is still empty from the step before, so
    // the first call fills. The second finds the same day and an empty plant on both sides, and
    // keeps it.
    EXPECT_TRUE(fillBatchGrid(g, noPlant, "", "20260310"));
    EXPECT_FALSE(fillBatchGrid(g, noPlant, "", "20260310"));
}

// ----- the 무한4000 controller's file

ctrlday::Batch batch(int serial, int batchNo, const QString& time, double g1, double setG1)
{
    // The weighed and the set amount of G1 are separate arguments, so a read that mixes up the two
    // columns shows. AD9, the last admixture, has a weighed amount but no set one.
    ctrlday::Batch b;
    b.serial = serial;
    b.batchNo = batchNo;
    b.time = time;
    b.mass = {{"G1", g1}, {"S1", 790}, {"C1", 330}, {"W1", 170}, {"AD9", 3.3}};
    b.set = {{"G1", setG1}, {"S1", 790}, {"C1", 330}, {"W1", 170}};
    b.item = "M24";
    b.qty = 2.5;
    // Derived from the serial, "S-3" for serial 3, so a row's invoice tells which batch it came
    // from.
    b.invoice = "S-" + QString::number(serial);
    b.planNo = "P7";
    b.place = QStringLiteral("세종건설/나성동 현장");
    return b;
}

// G1 is 980 for M24 and 960 for M30, different from the weighed amounts in the closed day. M30
// holds no other material.
QList<ctrlday::Formula> formulas()
{
    return {{"M24", QStringLiteral("25-24-150 보통"), {{"G1", 980}, {"S1", 790}, {"AD9", 3.3}}},
            {"M30", "25-30-150", {{"G1", 960}}}};
}

// Three days for three outcomes: one closed, one still open, and one closed whose mix has no
// formula.
QList<ctrlday::Day> controllerDays()
{
    // Serial 3 stands before serial 2 on purpose. The read must sort them, so the second entry
    // changed below, with mix M30 and a place text in code page 949, becomes row 0.
    ctrlday::Day closed{"20260310", true, {batch(3, 2, "08:03:00", 981.5, 980), batch(2, 1, "08:01:00", 1020, 1000)}};
    closed.batches[1].item = "M30";
    closed.batches[1].placeCp949 = qcdb::toCp949(QStringLiteral("옛거래처/옛현장"));
    ctrlday::Day open{"20260311", false, {batch(1, 1, "09:00:00", 980, 980)}};
    // The day is closed, so the missing formula is the only thing that sets it apart from a normal
    // read.
    ctrlday::Day unknownMix{"20260309", true, {batch(1, 1, "07:00:00", 980, 980)}};
    unknownMix.batches[0].item = "NONE";
    return {closed, open, unknownMix};
}

// The same days and formulas are written once as SQLite and once as Access, and each test runs on
// both. A difference between the two ways of reading therefore shows as a failure of one parameter
// only.
class ControllerFileTest : public ::testing::TestWithParam<const char*>
{
protected:
    // Files are written afresh for each test. If the writer reports an error, the fatal check here
    // keeps the test body from running on a missing file.
    void SetUp() override
    {
        dir = folder(QString("controller_") + GetParam());
        file.folder = dir;
        // The ending of the name decides which kind of file is opened. It is spelled ".Sqlite"
        // here and ".sqlite" in the settings test, and both must be recognised.
        file.fileName = QString(GetParam()) == "sqlite" ? "BPPROD.Sqlite" : "bpprod.mdb";
        const QString error = QString(GetParam()) == "sqlite"
                                  ? ctrlday::writeSqlite(file.path(), controllerDays(), formulas())
                                  : ctrlday::writeAccess(file.path(), controllerDays(), formulas());
        ASSERT_EQ(error, QString());
    }
    QString dir;
    ControllerFile file;
};

TEST_P(ControllerFileTest, ReadsAClosedDayWithItsFormulaInSerialOrder)
{
    EXPECT_EQ(file.isSqlite(), QString(GetParam()) == "sqlite");
    QString caption;
    // Stored is the read of a finished day: it checks that the day is closed and adds the set
    // amounts (S_) and the formula's (Q_) to the weighed ones (P_).
    const SourceRead read = readControllerBatches(file, batchKeys("2026-03-10", "A"), ControllerRead::Stored, &caption);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    const SourceTable& t = read.table;
    ASSERT_EQ(t.rows.size(), 2);
    auto at = [&](int r, const char* name) { return t.value(r, t.column(name)); };
    EXPECT_EQ(at(0, "P_NO"), "2");
    EXPECT_EQ(at(0, "CODE"), "2");
    EXPECT_EQ(at(0, "P_BNO"), "1");
    EXPECT_EQ(at(0, "P_TIME"), "08:01:00");
    EXPECT_EQ(at(0, "P_SNO"), "M30");
    EXPECT_EQ(at(0, "P_TYPE"), "25-30-150");
    // Three amounts of one material in one row: 1020 weighed, 1000 set for the batch, 960 in
    // formula M30. Whole amounts come without decimals, while 981.5 in the next row keeps its own.
    EXPECT_EQ(at(0, "P_G1"), "1020");
    EXPECT_EQ(at(0, "S_G1"), "1000");
    EXPECT_EQ(at(0, "Q_G1"), "960");
    EXPECT_EQ(at(0, "P_SDATE"), "2026-03-10");
    EXPECT_EQ(at(1, "P_G1"), "981.5");
    EXPECT_EQ(at(1, "P_TYPE"), QStringLiteral("25-24-150 보통"));
    EXPECT_EQ(at(1, "P_AD9"), "3.3");
    EXPECT_EQ(at(1, "Q_AD9"), "3.3");
    EXPECT_EQ(at(1, "P_M3"), "2.5");
    EXPECT_EQ(at(1, "P_SUNBUN"), "S-3");
    EXPECT_EQ(at(1, "P_YNO"), "P7");
    EXPECT_EQ(at(1, "P_PANNAP"), QStringLiteral("세종건설/나성동 현장"));
    if (file.isSqlite()) { // a text the controller wrote in code page 949 (Access keeps its texts in Unicode)
        EXPECT_EQ(at(0, "P_PANNAP"), QStringLiteral("옛거래처/옛현장"));
    }
    EXPECT_EQ(t.column("P_AD10"), -1); // nine admixtures
    EXPECT_EQ(t.column("P_MOS4"), -1);

    // A batch whose mix the formula table does not hold keeps its batch values.
    const SourceRead unknown = readControllerBatches(file, batchKeys("2026-03-09", "A"), ControllerRead::Stored);
    ASSERT_TRUE(unknown.ok()) << unknown.message.toStdString();
    EXPECT_EQ(unknown.table.value(0, unknown.table.column("P_TYPE")), "");
    EXPECT_EQ(unknown.table.value(0, unknown.table.column("P_G1")), "980");

    // The older form's read: the day as digits, no set or formula values, no day check.
    const SourceRead live = readControllerBatches(file, batchKeys("2026-03-11", "A"), ControllerRead::Live);
    ASSERT_TRUE(live.ok()) << live.message.toStdString();
    EXPECT_EQ(live.table.value(0, live.table.column("P_DATE")), "20260311");
    EXPECT_EQ(live.table.column("S_G1"), -1);
    EXPECT_EQ(live.table.column("Q_G1"), -1);
}

// The caption tells two failures apart: "오류" when the file was read but holds no closed batches
// for the day, "에라" when the day's table could not be opened.
TEST_P(ControllerFileTest, RefusesADayThatIsNotClosedOrCannotBeRead)
{
    struct Case
    {
        QString date;
        QString fileName;
        QString message; // the start of it
        QString caption;
    };
    // The first day exists but is open, the second is not in the file, and both give the same
    // text. "2026-3-10" only loses its dashes and becomes the seven digits 2026310, for which
    // there is no table, so months and days must come with two digits.
    const QList<Case> cases = {
        {"2026-03-11", file.fileName, QStringLiteral("2026-03-11 데이타가 없습니다."), QStringLiteral("오류")},
        {"2026-03-12", file.fileName, QStringLiteral("2026-03-12 데이타가 없습니다."), QStringLiteral("오류")},
        {"2026-03-10", "missing_" + file.fileName, QStringLiteral("20260310테이블을 열수가 없습니다.\r"),
         QStringLiteral("에라")},
        {"2026-3-10", file.fileName, QStringLiteral("2026310테이블을 열수가 없습니다.\r"), QStringLiteral("에라")},
    };
    for (const Case& c : cases) {
        ControllerFile f = file;
        f.fileName = c.fileName;
        QString caption;
        const SourceRead read = readControllerBatches(f, batchKeys(c.date, "A"), ControllerRead::Stored, &caption);
        EXPECT_TRUE(read.message.startsWith(c.message)) << read.message.toStdString();
        EXPECT_EQ(caption, c.caption) << c.date.toStdString();
        EXPECT_TRUE(read.table.rows.isEmpty());
    }
    // The current batches of a day the controller has no table of: a day without batches, said as such and not as
    // a file that cannot be read; a missing file still cannot be read.
    QString caption;
    // Live on the same missing day gives a third caption, "알림": the day has no batches yet, which
    // is a notice and not an error.
    const SourceRead live = readControllerBatches(file, batchKeys("2026-03-12", "A"), ControllerRead::Live, &caption);
    EXPECT_EQ(live.message, QStringLiteral("2026-03-12 배치 자료가 없습니다."));
    EXPECT_EQ(caption, QStringLiteral("알림"));
    ControllerFile missing = file;
    missing.fileName = "missing_" + file.fileName;
    const SourceRead unread =
        readControllerBatches(missing, batchKeys("2026-03-12", "A"), ControllerRead::Live, &caption);
    EXPECT_TRUE(unread.message.startsWith(QStringLiteral("20260312테이블을 열수가 없습니다.\r")));
    EXPECT_EQ(caption, QStringLiteral("에라"));
    // The controller's file is only read: a missing one is not created.
    EXPECT_FALSE(QFile::exists(dir + "missing_" + file.fileName));
}

// DbFileName comes from the settings file: a name that would lead out of the transfer folder reads nothing there,
// whatever file it aims at, and says why.
TEST_P(ControllerFileTest, SettingsNamesThatLeaveTheFolderAreRefused)
{
    const QString outside = QFileInfo(dir).absolutePath() + "/OUTSIDE.Sqlite";
    ASSERT_EQ(ctrlday::writeSqlite(outside, controllerDays(), formulas()), QString());
    // Parent folders with either slash, a full path, the bare parent, a drive letter without a
    // slash (on Windows relative to that drive's current folder) and an empty name. For each of
    // them path() must be empty, so there is nothing to open.
    for (const QString& name : {QString("../OUTSIDE.Sqlite"), QString("..\\OUTSIDE.Sqlite"), outside, QString(".."),
                                QString("C:OUTSIDE.Sqlite"), QString()}) {
        ControllerFile f = file;
        f.fileName = name;
        EXPECT_EQ(f.path(), QString()) << name.toStdString();
        // Both kinds of read are tried because each must stop at the name, with a message about
        // the name and not the one for a table that cannot be opened.
        for (ControllerRead kind : {ControllerRead::Stored, ControllerRead::Live}) {
            const SourceRead read = readControllerBatches(f, batchKeys("2026-03-10", "A"), kind);
            EXPECT_FALSE(read.ok()) << name.toStdString();
            EXPECT_TRUE(read.table.rows.isEmpty());
            EXPECT_TRUE(read.message.contains("파일 이름")) << read.message.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Controller, ControllerFileTest, ::testing::Values("sqlite", "access"));

// The plant code of the batch text file's name comes from the form: one with a folder part reads no file elsewhere.
TEST(BatchTextFile, PlantCodesThatLeaveTheFolderAreRefused)
{
    const QString dir = folder("text-hostile");
    QFile outside(QFileInfo(dir).absolutePath() + "/x20260310.dat");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(fullLine("093015", "0001", "01", "0200", "25-24-150") + "\r\n");
    outside.close();
    // The code would become the start of the file name, as in "../x20260310.dat". The read must
    // fail with a message here; coming back as ok() without rows, as for a day that has no file,
    // would hide the wrong code.
    for (const char* plant : {"../x", "..\\x", "/x"}) {
        const SourceRead read = readBatchTextFile(dir, batchKeys("2026-03-10", plant));
        EXPECT_FALSE(read.ok()) << plant;
        EXPECT_TRUE(read.table.rows.isEmpty());
        EXPECT_TRUE(read.message.startsWith("파일 이름이 올바르지 않습니다")) << read.message.toStdString();
    }
}

TEST(ControllerSettings, ReadsThePlantsSectionWithItsDefaults)
{
    const QString ini = folder("ctrlini");
    ControllerFile f;
    // Without the settings file the call returns false. With the file present it returns true even
    // for a plant that has no section, as the calls for "C" below show.
    EXPECT_FALSE(controllerFileSettings(ini, "A", &f));
    QFile file(ini + QStringLiteral("배합비전송기준.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plant A has both keys, plant B only one that concerns neither folder nor file name, so B
    // must fall back to the defaults for both.
    file.write(qcdb::toCp949(QStringLiteral("[전송기준A]\r\n전송경로=/plant/a/\r\nDbFileName=bpprod.sqlite\r\n"
                                            "[전송기준B]\r\nDbUserName=root\r\n")));
    file.close();
    ASSERT_TRUE(controllerFileSettings(ini, "A", &f));
    EXPECT_EQ(f.path(), "/plant/a/bpprod.sqlite");
    EXPECT_TRUE(f.isSqlite());
    // The same object is filled again, so the folder and name of plant A must be replaced by the
    // defaults and not left standing.
    ASSERT_TRUE(controllerFileSettings(ini, "B", &f));
    EXPECT_EQ(f.fileName, "bpprod.mdb");
    EXPECT_FALSE(f.isSqlite());
    EXPECT_TRUE(f.folder.contains(QStringLiteral("생산장치")));
    ControllerFile a, other;
    ASSERT_TRUE(controllerFileSettings(ini, "", &other)); // the section "전송기준" alone: the second computer
    // The file has neither a section for "C" nor one without a plant code, so both calls must end
    // at the same default folder.
    ASSERT_TRUE(controllerFileSettings(ini, "C", &a));
    EXPECT_EQ(other.folder, a.folder);

    // The day is part of the table's name, Batch20260310, which SQL cannot take as a bound value.
    // The statement is therefore put together as text, and its exact start and end are checked.
    const QString statement = controllerStatement("20260310", ControllerRead::Stored);
    EXPECT_TRUE(statement.startsWith("  select Batch20260310.B_BATCH AS P_BNO, Batch20260310.B_DATE AS P_SDATE"));
    EXPECT_TRUE(statement.contains("Formula.NAME AS P_TYPE"));
    EXPECT_TRUE(statement.contains("Batch20260310.B_SETAD9 AS S_AD9, Formula.G1 AS Q_G1"));
    EXPECT_TRUE(statement.endsWith(" from Batch20260310 left join Formula  on Batch20260310.B_ITEM = Formula.CODE "
                                   " order by Batch20260310.B_SERNO "));
    // This day has eight characters like a right one, but the last is no digit, so the length
    // alone would let it through. The answer is an empty statement.
    EXPECT_EQ(controllerStatement("2026031'", ControllerRead::Stored), "");
}

// ----- the ERP's table and the shipping program's (stand-in on SQLite and PostgreSQL, also through ODBC)

std::vector<std::string> erpBackends()
{
    // ODBC is no server of its own but a second way to the PostgreSQL one, so it joins the list
    // only when that server is configured.
    std::vector<std::string> out = qctest::testBackends();
    if (!qEnvironmentVariable("QC_TEST_PG").isEmpty())
        out.push_back("ODBC");
    return out;
}

class ErpBatchesTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "ODBC";
        const std::string server = odbc ? "PostgreSQL" : GetParam();
        // The owner creates and fills the database on its native driver in each case, also when
        // the test reads it through ODBC.
        owner = qctest::openFreshDb(server);
        // Code C2 is inserted before C1 to test the order. The other three rows each differ from
        // the wanted ones in one thing: the plant, the day, or the product group "1" instead of
        // "3". If one of them shows up, its code tells which condition is missing.
        const QVariantList rows[] = {
            {"3", "20260310", "A", 2, 2, "C2", "P", 1020.0, "08:02"},
            {"3", "20260310", "A", 1, 1, "C1", "X", 1000.0, "08:01"},
            {"3", "20260310", "B", 1, 1, "C3", "P", 990.0, "08:05"},
            {"3", "20260311", "A", 1, 1, "C4", "P", 970.0, "09:00"},
            {"1", "20260310", "A", 1, 1, "C5", "P", 960.0, "09:10"},
        };
        for (const QVariantList& r : rows)
            owner->exec("INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO, P_BNO, CODE, P_CODE, "
                        "P_G1, P_TIME) VALUES ('000000000', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        r);
        if (odbc) {
            QString error;
            // The native connection text is reused with only the provider and the driver replaced,
            // so the reader reaches the same fresh database the owner has just filled.
            reader = qcdb::QcDatabase::open(
                qcdb::withConnectionValue(
                    qcdb::withConnectionValue(qctest::lastConnectionString(server), "Provider", "ODBC"), "Driver",
                    "PostgreSQL Unicode"),
                &error);
            ASSERT_TRUE(reader) << error.toStdString();
        }
    }
    // Tests go through this and not through owner, otherwise the ODBC run would silently repeat
    // the PostgreSQL one.
    qcdb::QcDatabase& source() { return reader ? *reader : *owner; }
    // Members are destroyed in reverse order, so the reader's connection closes before the
    // owner's.
    std::unique_ptr<qcdb::QcDatabase> owner, reader;
};

TEST_P(ErpBatchesTest, ReadsTheDaysReadyMixedBatchesOfThePlantByCode)
{
    const SourceRead read = readErpBatches(source(), batchKeys("2026-03-10", "A"), false);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    ASSERT_EQ(read.table.rows.size(), 2);
    EXPECT_EQ(read.table.value(0, read.table.column("CODE")), "C1");
    EXPECT_EQ(read.table.value(1, read.table.column("P_G1")), "1020");
    EXPECT_EQ(read.table.value(1, read.table.column("P_TIME")), "08:02");

    // The site switch: only the batches marked "P".
    const SourceRead marked = readErpBatches(source(), batchKeys("2026-03-10", "A"), true);
    // C1 carries "X" and drops out, which leaves C2 alone.
    ASSERT_EQ(marked.table.rows.size(), 1);
    EXPECT_EQ(marked.table.value(0, marked.table.column("CODE")), "C2");

    // A text that would end the statement is a value like any other.
    const SourceRead odd = readErpBatches(source(), batchKeys("2026-03-10", "A' OR '1'='1"), false);
    ASSERT_TRUE(odd.ok()) << odd.message.toStdString();
    EXPECT_TRUE(odd.table.rows.isEmpty());
}

TEST_P(ErpBatchesTest, NamesTheMissingTableOrColumn)
{
    source().exec("DROP TABLE 배차BP자료");
    // The new table has the day, plant and product group columns but no CODE, so the message must
    // name that column and not just pass on that the query failed.
    source().exec("CREATE TABLE 배차BP자료 (P_DATE VARCHAR(8), P_PLANT VARCHAR(5), 제품구분코드 VARCHAR(2))");
    const SourceRead noCode = readErpBatches(source(), batchKeys("2026-03-10", "A"), false);
    EXPECT_FALSE(noCode.ok());
    EXPECT_TRUE(noCode.message.contains(QStringLiteral("배차BP자료 테이블에 CODE 열이 없습니다.")))
        << noCode.message.toStdString();
    source().exec("DROP TABLE 배차BP자료");
    const SourceRead noTable = readErpBatches(source(), batchKeys("2026-03-10", "A"), false);
    EXPECT_TRUE(noTable.message.contains(QStringLiteral("배차BP자료 테이블이 없습니다.")))
        << noTable.message.toStdString();
}

// The backend's name becomes part of the test's name, so a failure shows its server. Such names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Erp, ErpBatchesTest, ::testing::ValuesIn(erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The shipping program's BEACARLIST in a year file on CI's Firebird server.
TEST(ShippingBatches, ReadsBeacarlistOfTheYearFile)
{
    const QString ship = qEnvironmentVariable("QC_TEST_FB_SHIP");
    if (ship.isEmpty())
        GTEST_SKIP() << "QC_TEST_FB_SHIP is not set";
    // The program keeps one database file per year. The path of the 2026 file is derived from the
    // configured data source, and the connection is then opened on that file.
    const qcdb::YearFile year = qcdb::yearFilePath(qcdb::connectionValue(ship, "Data Source"), "2026");
    ASSERT_TRUE(year.ok);
    QString error;
    auto db = qcdb::QcDatabase::open(qcdb::withConnectionValue(ship, "Data Source", year.path), &error);
    ASSERT_TRUE(db) << error.toStdString();
    // The file outlives the test run, and a failed fatal check below skips the drop at the end. A
    // table left that way would make CREATE TABLE fail.
    if (!db->serverColumns("BEACARLIST").isEmpty())
        db->exec("DROP TABLE BEACARLIST");
    db->exec("CREATE TABLE BEACARLIST (CODE INTEGER, P_DATE VARCHAR(8), P_PLANT VARCHAR(2), P_TIME VARCHAR(8), "
             "P_NO INTEGER, P_BNO INTEGER, P_TYPE VARCHAR(40), P_G1 DOUBLE PRECISION)");
    // Codes 2 and 1 are in reverse order, and the last two rows belong to another plant and
    // another day. Row 0 of the read must be code 1 with 1020.
    const QVariantList rows[] = {{2, "20260310", "A", "08:02:00", 2, 2, QStringLiteral("25-24-150 보통"), 981.5},
                                 {1, "20260310", "A", "08:01:00", 1, 1, "25-24-150", 1020.0},
                                 {3, "20260310", "B", "08:03:00", 1, 1, "x", 1.0},
                                 {4, "20260311", "A", "08:04:00", 1, 1, "y", 1.0}};
    for (const QVariantList& r : rows)
        db->exec("INSERT INTO BEACARLIST VALUES (?, ?, ?, ?, ?, ?, ?, ?)", r);
    const SourceRead read = readShippingBatches(*db, batchKeys("2026-03-10", "A"));
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    ASSERT_EQ(read.table.rows.size(), 2);
    EXPECT_EQ(read.table.value(0, read.table.column("P_G1")), "1020");
    EXPECT_EQ(read.table.value(1, read.table.column("P_TYPE")), QStringLiteral("25-24-150 보통"));
    // Cleans up and at the same time sets up the last case, a year file without the table.
    db->exec("DROP TABLE BEACARLIST");
    const SourceRead none = readShippingBatches(*db, batchKeys("2026-03-10", "A"));
    EXPECT_TRUE(none.message.contains(QStringLiteral("BEACARLIST 테이블이 없습니다."))) << none.message.toStdString();
}

// The 새한디지탈 controller's backupdata and setdata on CI's MariaDB server.
TEST(SehanBatches, JoinsTheBatchesToTheirSettings)
{
    const QString server = qEnvironmentVariable("QC_TEST_MY");
    if (server.isEmpty())
        GTEST_SKIP() << "QC_TEST_MY is not set";
    QString error;
    auto admin = qcdb::QcDatabase::open(server, &error);
    ASSERT_TRUE(admin) << error.toStdString();
    // The process number keeps two runs on the same server from using one database.
    const QString database = QStringLiteral("qc_batches_%1").arg(QCoreApplication::applicationPid());
    admin->exec("DROP DATABASE IF EXISTS " + database);
    admin->exec("CREATE DATABASE " + database + " CHARACTER SET utf8mb4");
    {
        // The inner block closes this connection before the admin connection drops the database.
        auto db = qcdb::QcDatabase::open(qcdb::withConnectionValue(server, "Initial Catalog", database), &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->exec("CREATE TABLE backupdata (bno INT, makedate VARCHAR(8), g1 DOUBLE, g2 DOUBLE, s1 DOUBLE, s2 DOUBLE, "
                 "c1 DOUBLE, c2 DOUBLE, c3 DOUBLE, w1 DOUBLE, w2 DOUBLE, a1 DOUBLE, a2 DOUBLE, a3 DOUBLE, "
                 "a4 DOUBLE)");
        db->exec("CREATE TABLE setdata (bno INT, makedate VARCHAR(8), maketime VARCHAR(8), bno_cnt INT, "
                 "sno VARCHAR(10), stype VARCHAR(40), cno VARCHAR(10), mog1 DOUBLE, mog2 DOUBLE, mos1 DOUBLE, "
                 "mos2 DOUBLE, m3 DOUBLE)");
        // Batch 2 goes in first and gets g1 = 1002, batch 1 gets 1001, so the value in row 0
        // proves the order.
        for (int bno : {2, 1})
            db->exec("INSERT INTO backupdata VALUES (?, '20260310', ?, 0, 790, 0, 330, 0, 0, 170, 0, 3.3, 0, 0, 0)",
                     {bno, 1000.0 + bno});
        // The same batch number on the next day: without the day in the condition it would turn up
        // as a third row.
        db->exec("INSERT INTO backupdata VALUES (1, '20260311', 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        // Only batch 1 gets settings. Batch 2 must still be read, with empty texts in the columns
        // that come from setdata.
        db->exec("INSERT INTO setdata VALUES (1, '20260310', '08:01:00', 1, '2401', ?, '77', 1, 0, 3.5, 0, 2)",
                 {QStringLiteral("25-24-150 보통")});
        const SourceRead read = readSehanBatches(*db, batchKeys("2026-03-10", "A"));
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        ASSERT_EQ(read.table.rows.size(), 2);
        auto at = [&](int r, const char* name) { return read.table.value(r, read.table.column(name)); };
        EXPECT_EQ(at(0, "P_BNO"), "1");
        EXPECT_EQ(at(0, "P_DATE"), "20260310");
        EXPECT_EQ(at(0, "P_G1"), "1001");
        EXPECT_EQ(at(0, "P_TYPE"), QStringLiteral("25-24-150 보통"));
        EXPECT_EQ(at(0, "P_MOS1"), "3.5");
        EXPECT_EQ(at(1, "P_TIME"), ""); // a batch without settings
        // These tables have no plant, so the column is missing from the read. The grid fill is
        // then called with an empty plant, as in its last case above.
        EXPECT_EQ(read.table.column("P_PLANT"), -1);

        // A dropped column must be reported with its table, since the read draws on two of them.
        db->exec("ALTER TABLE setdata DROP COLUMN stype");
        const SourceRead broken = readSehanBatches(*db, batchKeys("2026-03-10", "A"));
        EXPECT_TRUE(broken.message.contains(QStringLiteral("setdata 테이블에 stype 열이 없습니다.")))
            << broken.message.toStdString();
    }
    admin->exec("DROP DATABASE IF EXISTS " + database);
}

} // namespace

} // namespace erpdb_batch_read_test
