/*
 * Fills report templates with values, prepares their pages and exports them as PDF, images, text
 * and xlsx, then checks the files by signature, size, pixels or extracted text. The template tests
 * follow one path: load the .fr3 file, set the memos, apply the print settings, prepare, export.
 * Settings and memo values have to be in place before the pages are prepared, since the exports
 * are made from the prepared report. The last two tests need neither database nor template and
 * check how cell texts become numbers and how font names are mapped.
 */
#include "report/core/ReportRender.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/TaggedMemoFill.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace report_report_render_test {

namespace {

// Rendered files go to the picture folder when asked, for a look by eye.
QString outDir()
{
    const QString dir = qctest::keptDir();
    return QDir(dir).absolutePath();
}

// Fills the grid-bound memos the way the test-record print does, from a table of values by column and row key.
void fillBound(Report& r, const QHash<QString, QString>& values)
{
    // QHash::value gives a null QString for an absent key, so the optional is never nullopt: a
    // cell missing from the table, such as "2회|흡수율", counts as found but blank.
    const auto byKey = [&values](const QString& column, const QString& row) -> std::optional<QString> {
        return values.value(column + "|" + row);
    };
    // Both grids share one lookup, so a key carries no grid name and the same column and row give
    // the same value in either.
    TaggedMemoFill().grid("A_GR", byKey).grid("C_GR", byKey).fill(r, TaggedMemoFill::Unresolved::Empty);
}

class ReportRenderTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the insert below already uses db.
        DbTest::SetUp();
        registerReportProcedures();
        db->exec(
            "INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES ('B01', 'S01', '한빛레미콘 본사공장')");
    }
};

TEST_P(ReportRenderTest, FineAggregateTemplateToPdfAndImages)
{
    readPrintLayout(*db, "B01", "S01", "레미콘잔골재밀도및흡수율시험");
    // An UPDATE adds no row, so QM_PR must already hold one here; without a WHERE clause the
    // values go into every row.
    db->exec("UPDATE QM_PR SET UPRINT_NM = '잔골재 밀도 및 흡수율 시험 성적서', DECIDE_COUNT = '3', DECIDE1 = '담당', "
             "DECIDE2 = '품질관리', DECIDE3 = '공장장', DECIDE_DATE = '결재일아래', FORM_NO = 'QC-F-0201', "
             "FORM_SIZE = 'A4(210*297mm)'");
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/잔골재밀도및흡수율시험.fr3"))
        << r.lastError().toStdString();
    // Keys are "column|row"; single values that belong to no test run repeat the column name as
    // the row, as in "MAKER|MAKER".
    QHash<QString, QString> v{{"MITEMG_NM|MITEMG_NM", "잔골재"},
                              {"ITEM_NM|ITEM_NM", "세척사"},
                              {"MAKER|MAKER", "대한골재"},
                              {"INSPT_DT|INSPT_DT", "2026-12-01"},
                              {"INSPTER|INSPTER", "홍길동"},
                              {"DECISION|DECISION", "합격"},
                              {"1회|시험온도", "20"},
                              {"2회|시험온도", "20"},
                              {"1회|표면밀도", "2.60"},
                              {"2회|표면밀도", "2.62"},
                              {"평균|표면밀도", "2.61"},
                              {"비고|흡수율", "3.0 이하"},
                              {"1회|흡수율", "1.25"},
                              {"평균|흡수율", "1.27"}};
    fillBound(r, v);
    r.findMemo("SP_MEMO")->text = "특기사항 없음";
    r.findBand("REF_MEMO_BAND1")->tag = -1;
    // No PR.INI is written by this test, so the margins are the defaults; the 25 mm in the pixel
    // check below relies on that.
    Report_ApplyPrintSettings(r, *db, qctest::tempDir() + "/없는PR.INI", "B01", "S01", "레미콘잔골재밀도및흡수율시험");
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.preparedPages().size(), 1u);

    const QString pdf = outDir() + "/fine-density.pdf";
    QString error;
    ASSERT_TRUE(exportReportPdf(r, pdf, &error)) << error.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/FontFile2")); // the Nanum font is embedded for the Korean text

    const QStringList pngs = exportReportImages(r, outDir() + "/fine-density.png", "PNG", 96, &error);
    ASSERT_EQ(pngs.size(), 1) << error.toStdString();
    const QImage img(pngs[0]);
    EXPECT_EQ(img.size(), QSize(794, 1123)); // A4 at 96 dpi
    // The approval box's outline is drawn: its right edge (left margin 25 mm from PR.INI defaults, box right edge
    // at 180 mm) is dark somewhere along its height.
    const int x = qRound((25 + 180) * 96 / 25.4);
    // Scans columns 774 to 776 (205 mm is 774.8 pixels at 96 dpi) and rows 94 to 169. The pixel on
    // either side allows for rounding, and a single dark one is enough.
    bool dark = false;
    for (int y = qRound(25 * 96 / 25.4); y < qRound(45 * 96 / 25.4); ++y)
        for (int dx = -1; dx <= 1; ++dx)
            dark |= qGray(img.pixel(x + dx, y)) < 128;
    EXPECT_TRUE(dark);

    ASSERT_EQ(exportReportImages(r, outDir() + "/fine-density.jpg", "JPEG", 72, &error).size(), 1);
    ASSERT_EQ(exportReportImages(r, outDir() + "/fine-density.bmp", "BMP", 48, &error).size(), 1);
    ASSERT_TRUE(exportReportText(r, outDir() + "/fine-density.txt", &error));
    QFile t(outDir() + "/fine-density.txt");
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(t.readAll());
    EXPECT_TRUE(text.contains("잔골재 밀도 및 흡수율 시험 성적서"));
    EXPECT_TRUE(text.contains("한빛레미콘 본사공장"));
    EXPECT_TRUE(text.contains("품질관리"));
    ASSERT_TRUE(exportReportXlsx(r, outDir() + "/fine-density.xlsx", &error));
    QFile x1(outDir() + "/fine-density.xlsx");
    ASSERT_TRUE(x1.open(QIODevice::ReadOnly));
    // An xlsx file is a zip package, and zip files begin with "PK".
    EXPECT_TRUE(x1.read(2) == "PK");
}

TEST_P(ReportRenderTest, CoarseTemplateAndMultiPageImageNames)
{
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/굵은골재밀도및흡수율시험.fr3"));
    // The coarse test has no "M" row.
    for (ReportMemo* m : r.allMemos())
        EXPECT_FALSE(m->tagStr.contains("_ROWM_")) << m->name.toStdString();
    Report_ApplyPrintSettings(r, *db, qctest::tempDir() + "/없는PR.INI", "B01", "S01",
                              "레미콘굵은골재밀도및흡수율시험");
    ASSERT_TRUE(r.prepare());
    // Passing true keeps the page already prepared and adds a second run, which gives the two
    // images expected below.
    ASSERT_TRUE(r.prepare(true));
    QString error;
    const QStringList files = exportReportImages(r, outDir() + "/coarse.png", "PNG", 30, &error);
    ASSERT_EQ(files.size(), 2) << error.toStdString();
    EXPECT_TRUE(files[0].endsWith("/coarse_1.png"));
    EXPECT_TRUE(files[1].endsWith("/coarse_2.png"));
    ASSERT_TRUE(exportReportPdf(r, outDir() + "/coarse.pdf", &error));
}

TEST(ReportRender, XlsxCellsHoldNumbersWithTheirPrintedDecimals)
{
    // When number is false, value and format are not compared. The format has one 0 per printed
    // decimal, so "2.60" gives "0.00", and a grouped "1,234.5" gives "#,##0.0". Texts that a
    // number would alter stay text: "0012" would lose its zeros, and 16 digits exceed the 15 a
    // spreadsheet keeps.
    struct Case
    {
        const char* text;
        bool number;
        double value;
        const char* format;
    };
    const Case cases[] = {
        {"2.60", true, 2.6, "0.00"},
        {"0.9982", true, 0.9982, "0.0000"},
        {"-0.10", true, -0.1, "0.00"},
        {"1,234.5", true, 1234.5, "#,##0.0"},
        {"1500", true, 1500, "0"},
        {" 0 ", true, 0, "0"},
        {"0,9982", false, 0, ""},
        {"0012", false, 0, ""},
        {"2026-03-02", false, 0, ""},
        {"2.5 이상", false, 0, ""},
        {"-0.10 , 0.10", false, 0, ""},
        {"1234567890123456", false, 0, ""},
        {"", false, 0, ""},
        {"합격", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto n = xlsxNumber(QString::fromUtf8(c.text));
        // The assertion ends the test on a mismatch, so n is compared only where a number was
        // expected.
        ASSERT_EQ(n.has_value(), c.number) << c.text;
        if (n) {
            EXPECT_DOUBLE_EQ(n->value, c.value) << c.text;
            EXPECT_EQ(n->format, c.format) << c.text;
        }
    }
}

// The fixed-width 굴림체 gets the monospaced NanumGothicCoding, while 바탕체 gets the serif
// NanumMyeongjo. A name from outside the Korean set, such as Arial, comes out as NanumGothic.
TEST(ReportRender, FontNamesMapToNanum)
{
    EXPECT_EQ(reportFontFamily("굴림"), "NanumGothic");
    EXPECT_EQ(reportFontFamily("굴림체"), "NanumGothicCoding");
    EXPECT_EQ(reportFontFamily("바탕체"), "NanumMyeongjo");
    EXPECT_EQ(reportFontFamily("Arial"), "NanumGothic");
}

// TEST_P bodies run only through an instantiation like this one; the plain TEST cases do not
// depend on it.
QC_INSTANTIATE_DB_SUITE(ReportRenderTest);

} // namespace

} // namespace report_report_render_test
