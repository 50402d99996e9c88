// The workbook reader of the mix-table import against files a user could hand it: cell positions beyond the format's
// grid, rows that count past its end, two cells at opposite corners of the grid, a part that claims to unpack to
// gigabytes, entities that expand without end. Each is read at once into a few sparse cells or refused with a Korean
// message; the committed corpus of the fuzz target is replayed here too, so that CI runs it under the sanitizers.
#include "report/core/WorkbookReader.h"
#include "WorkbookFuzz.h"
#include "XlsxFixture.h"
#include "common/TestDb.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <tuple>

namespace report_workbook_reader_test {

using namespace xlsxfixture;

namespace {

using Cells = QList<std::tuple<int, int, QString>>;

// The cells a sheet keeps, as (row, column, text) in row order.
Cells keptCells(const WorkbookSheet& sheet)
{
    Cells out;
    sheet.forEachCell([&](int row, int col, const QString& text) { out.append({row, col, text}); });
    std::sort(out.begin(), out.end());
    return out;
}

const char* const kPlace = "엑셀파일의 셀 위치를 읽을수 없습니다.";
const char* const kTooLarge = "엑셀파일의 시트가 너무 큽니다. 10000행, 256열까지 읽을수 있습니다.";
const char* const kBroken = "엑셀파일을 읽는중 오류가 있습니다";

struct Case
{
    const char* what;
    QByteArray file;
    const char* refusal; // the message's first line; nullptr when the sheet is read
    int rows = 0;
    int cols = 0;
    Cells cells = {};
};

QList<Case> hostileCases()
{
    return {
        {"a column of eight letters", workbook(sheetXml(R"(<row r="1"><c r="AAAAAAAA1"><v>1</v></c></row>)")), kPlace},
        {"a column past XFD", workbook(sheetXml(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)")), kPlace},
        {"a row past the grid", workbook(sheetXml(R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)")), kPlace},
        {"a row number of 32 bits",
         workbook(sheetXml(R"(<row r="2147483647"><c><v>1</v></c></row><row><c><v>2</v></c></row>)")), kPlace},
        {"a row without its number after the grid's last",
         workbook(sheetXml(R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row><row><c><v>2</v></c></row>)")),
         kPlace},
        {"row zero", workbook(sheetXml(R"(<row r="0"><c><v>1</v></c></row>)")), kPlace},
        {"a signed row", workbook(sheetXml(R"(<row r="+3"><c><v>1</v></c></row>)")), kPlace},
        {"a Korean letter for a column", workbook(sheetXml(R"(<row r="1"><c r="가1"><v>1</v></c></row>)")), kPlace},
        {"a reference without a row", workbook(sheetXml(R"(<row r="1"><c r="AB"><v>1</v></c></row>)")), kPlace},
        {"a negative row in a reference", workbook(sheetXml(R"(<row r="1"><c r="A-1"><v>1</v></c></row>)")), kPlace},
        {"cells without their place running past XFD",
         workbook(sheetXml(R"(<row r="1"><c r="XFD1"><v>1</v></c><c><v>2</v></c></row>)")), kPlace},
        {"A1 and XFD1048576",
         workbook(sheetXml(
             R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="1048576"><c r="XFD1048576"><v>2</v></c></row>)")),
         kTooLarge},
        {"one row more than the import takes",
         workbook(
             sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="10001"><c r="A10001"><v>2</v></c></row>)")),
         kTooLarge},
        {"one column more than the import takes",
         workbook(sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c><c r="IW1"><v>2</v></c></row>)")), kTooLarge},
        {"a sheet that claims to unpack to 4 GB",
         claimingSize(workbook(sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")), "xl/worksheets/sheet1.xml",
                      0xFFFFFFF0u),
         kTooLarge},
        {"entities that expand without end",
         workbook(
             R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaaaaaaaa">)"
             R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
             R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
             R"(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">)"
             R"(<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>)"
             R"(<worksheet><sheetData><row r="1"><c r="A1" t="str"><v>&e;&e;&e;&e;</v></c></row></sheetData></worksheet>)"),
         kBroken},
        // Read: what lies within the limits keeps only its cells, however far apart.
        {"the import's largest range, two cells",
         workbook(sheetXml(
             R"(<row r="3"><c r="B3"><v>1</v></c></row><row r="10002"><c r="IW10002" t="inlineStr"><is><t>끝</t></is></c></row>)")),
         nullptr,
         10000,
         256,
         {{0, 0, "1"}, {9999, 255, "끝"}}},
        {"rows and cells without their place follow the one before",
         workbook(sheetXml(R"(<row r="5"><c r="C5"><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>)")),
         nullptr,
         2,
         4,
         {{0, 2, "1"}, {0, 3, "2"}, {1, 0, "3"}}},
        {"shared strings out of range are empty cells",
         workbook(
             sheetXml(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>-1</v></c>)"
                      R"(<c r="C1" t="s"><v>99999999999</v></c><c r="D1" t="s"><v>1</v></c></row>)"),
             R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>코드</t></si></sst>)"),
         nullptr,
         1,
         1,
         {{0, 0, "코드"}}},
    };
}

} // namespace

// Each file is read twice, from its path and from its bytes (the fuzz target's way in): both answer alike.
TEST(WorkbookReader, HostileFilesAreReadSparselyOrRefused)
{
    const QString dir = qctest::tempDir();
    int n = 0;
    for (const Case& c : hostileCases()) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(dir + QStringLiteral("/hostile%1.xlsx").arg(++n), c.file);
        WorkbookSheet sheet, fromBytes;
        QString error, bytesError;
        const bool read = Workbook_ReadActiveSheet(path, sheet, &error);
        EXPECT_EQ(Workbook_ReadXlsx(c.file, path, fromBytes, &bytesError), read);
        EXPECT_EQ(bytesError, error);
        EXPECT_EQ(keptCells(fromBytes), keptCells(sheet));
        if (c.refusal) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.refusal))) << error.toStdString();
            EXPECT_EQ(sheet.rowCount(), 0);
            EXPECT_TRUE(keptCells(sheet).isEmpty());
        } else {
            ASSERT_TRUE(read) << error.toStdString();
            EXPECT_EQ(sheet.name, "배합표");
            EXPECT_EQ(sheet.rowCount(), c.rows);
            EXPECT_EQ(sheet.columnCount(), c.cols);
            EXPECT_EQ(keptCells(sheet), c.cells);
            for (const auto& [row, col, text] : c.cells)
                EXPECT_EQ(sheet.cell(row, col), text);
        }
    }
    WorkbookSheet none;
    QString error;
    EXPECT_FALSE(Workbook_ReadXlsx("PK not a zip", QStringLiteral("붙여넣은 파일"), none, &error));
    EXPECT_EQ(error, QStringLiteral("엑셀파일을 열수 없습니다.\n붙여넣은 파일"));
}

// The fuzz target's corpus (test/report/core/corpus/workbook; how to run the fuzzer: fuzz/WorkbookFuzzTarget.cpp).
// Its seeds are the cases above; an input the fuzzer found is added beside them.
TEST(WorkbookReader, FuzzCorpusReplays)
{
    const QString corpus = QC_SOURCE_DIR + QStringLiteral("/test/report/core/corpus/workbook");
    // QC_WRITE_WORKBOOK_CORPUS=<folder> writes the seeds there, as the committed ones were written.
    if (const QString seeds = qEnvironmentVariable("QC_WRITE_WORKBOOK_CORPUS"); !seeds.isEmpty()) {
        QDir().mkpath(seeds);
        int n = 0;
        for (const Case& c : hostileCases())
            writeFile(seeds + QStringLiteral("/seed%1.xlsx").arg(++n, 2, 10, QLatin1Char('0')), c.file);
    }
    int replayed = 0;
    for (QDirIterator it(corpus, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(
            workbookFuzz_Check(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())),
            QString())
            << path.toStdString();
        ++replayed;
    }
    EXPECT_GE(replayed, int(hostileCases().size()));
}

} // namespace report_workbook_reader_test
