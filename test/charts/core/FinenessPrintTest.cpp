// The prints of the fineness-modulus and weighing-error charts on their templates: the objects filled from the grids,
// the two pictures and their refusals, the value table, the blank form, and a template that lacks objects.
#include "charts/core/FinenessSource.h"
#include "charts/core/FinenessSourcePrint.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"

#include <gtest/gtest.h>

namespace charts_fineness_print_test {

using namespace charts;

namespace {

// The path ends in a slash because callers append the template name directly.
QString templateDir()
{
    return QC_SOURCE_DIR + QStringLiteral("/reports/");
}

// The ten values of the worked example, computed as the form computes them, as the grids then hold them.
PrintData exampleData()
{
    QVector<FinenessRow> rows;
    const char* values[] = {"2.80", "2.85", "2.90", "2.75", "2.80", "2.95", "2.70", "2.85", "2.80", "2.90"};
    // Builds the dates 2026-03-01 to 2026-03-10, with the day padded to two digits, and the lots
    // L-1 to L-10.
    for (int i = 0; i < 10; ++i)
        rows.append({QString("2026-03-%1").arg(i + 1, 2, 10, QChar('0')), QString("L-%1").arg(i + 1), values[i]});
    const ChartResult r = finenessChart(rows, "해석용관리도", 3.10, 2.30, {});
    PrintData d;
    d.purpose = "해석용관리도";
    d.material = "잔골재";
    d.size = "세척사 / 잔골재";
    d.unit = "%";
    d.su = "3.10";
    d.sl = "2.30";
    d.totalCount = r.totalCount;
    d.period = "2026-03-01~2026-03-31";
    d.sigma = r.sigma;
    d.cp = r.cp;
    d.meanSum = r.meanSum;
    d.meanMean = r.grandMean;
    d.rangeSum = r.rangeSum;
    d.rangeMean = r.rangeMean;
    d.defects = r.defects;
    d.defectRate = r.defectRate;
    d.shown = r.shownLimits;
    d.computed = r.computedLimits;
    // Two lines, so the tests can see that the line break survives in the data report, and that
    // the chart report leaves its own remark empty.
    d.remarks = "첫째 줄\n둘째 줄";
    // The chart result holds one row per input row in the same order, so a single index joins the
    // number, mean and range with the date, lot and value.
    for (int i = 0; i < rows.size(); ++i)
        d.rows.append({r.rows[i].no, rows[i].date, rows[i].lot, {rows[i].value}, r.rows[i].navg, r.rows[i].rs});
    return d;
}

QString text(const Report& report, const QString& name)
{
    const ReportMemo* m = report.findMemo(name);
    return m ? m->text : QStringLiteral("<none>");
}

// False both for a missing picture and for one without a drawing; the tests use it for either
// outcome.
bool drawn(const Report& report, const QString& name)
{
    const ReportPicture* p = report.findPicture(name);
    return p && p->hasDrawing();
}

// Exports a copy for viewing when shotPath gives a path and otherwise does nothing. A failed
// ASSERT leaves this helper only, so the calling test goes on, though it is marked as failed.
void savePdf(Report& report, const QString& file)
{
    const QString path = qctest::shotPath(file);
    if (path.isEmpty())
        return;
    // The pages are laid out from the filled objects first, and the export follows.
    ASSERT_TRUE(report.prepare());
    ASSERT_TRUE(exportReportPdf(report, path));
}

// Takes layouts and captions from the acceptance source itself, so these tests follow a change
// made there.
PrintLook acceptanceLook()
{
    const FinenessSource& s = acceptanceSource();
    return finenessPrintLook(s.chartLayout, s.dataLayout, s.itemgPrintLabel, s.itemPrintLabel);
}

TEST(FinenessPrintTest, ChartReportFillsItsObjectsAndDrawsBothCharts)
{
    const PrintLook look = acceptanceLook();
    Report report;
    ASSERT_TRUE(report.loadFromFile(templateDir() + look.chartTemplate));
    const PrintData d = exampleData();
    // An empty refusal means that printing may go ahead; the filling then reports its own problems
    // as notices.
    EXPECT_EQ(chartPrintRefusal(d), QString());
    const QStringList notices = fillChartReport(report, look, d);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
    EXPECT_EQ(text(report, "ITEMG_LBL"), ". 자  재  명 :");
    EXPECT_EQ(text(report, "ITEM_LBL"), ". 종      류 :");
    EXPECT_EQ(text(report, "Kwan_Gubun"), "해석용관리도");
    EXPECT_EQ(text(report, "XUCL"), "3.12");
    EXPECT_EQ(text(report, "HRUCL"), "0.36");
    EXPECT_EQ(text(report, "X_Graph_Label"), "X 관리도");
    EXPECT_EQ(text(report, "R_Label"), "Rs");
    // The data has a two-line remark, but on the chart report this object is expected to exist and
    // stay empty.
    EXPECT_EQ(text(report, "Remark"), QString());
    EXPECT_TRUE(drawn(report, "X_Graph_Image"));
    EXPECT_TRUE(drawn(report, "R_Graph_Image"));
    savePdf(report, "fineness_chart.pdf");
}

TEST(FinenessPrintTest, DataReportListsTheValuesInFourColumns)
{
    const PrintLook look = acceptanceLook();
    Report report;
    ASSERT_TRUE(report.loadFromFile(templateDir() + look.dataTemplate));
    const PrintData d = exampleData();
    const QStringList notices = fillDataReport(report, look, d);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
    // The title and the data lines share columns ten characters wide with the text at the right,
    // so they line up only in a fixed-width font.
    EXPECT_EQ(text(report, "NTITLE"), "        n1        n2        n3        n4");
    const QStringList data = text(report, "NDATA").split('\n');
    ASSERT_EQ(data.size(), 10);
    // A single value fills the first ten characters, and the three unused columns remain as 30
    // blanks.
    EXPECT_EQ(data[0], "      2.80" + QString(30, ' '));
    // The second line is the first range, 2.85 - 2.80; the line before it belongs to the first
    // value, which has no range.
    EXPECT_EQ(text(report, "RS").split('\n').value(1), "0.05");
    // The number of defects and their rate share one memo, on two lines.
    EXPECT_EQ(text(report, "nNotCount"), "0\n0.0");
    EXPECT_EQ(text(report, "CpValue"), "1.67");
    EXPECT_EQ(text(report, "X_Label"), "X");
    savePdf(report, "fineness_data.pdf");

    // Five weighings print the first four; two leave columns 3 and 4 blank.
    EXPECT_EQ(printDataLine({"1", "2", "3", "4", "5"}), "         1         2         3         4");
    // The sign takes its place within the ten characters, so negative weighing errors do not shift
    // the columns.
    EXPECT_EQ(printDataLine({"-1.3", "0.5"}), "      -1.3       0.5" + QString(20, ' '));
}

TEST(FinenessPrintTest, RefusalsAndChartsWithoutHeight)
{
    // The single remaining row keeps the limits computed from ten. The two refusals therefore part
    // ways: the data print counts rows, while the chart print looks at the shown limits.
    PrintData d = exampleData();
    d.rows.resize(1);
    // One subgroup, recalculated or not, is never enough: said as such, not as a missing recalculation.
    EXPECT_EQ(dataPrintRefusal(d), "분석데이타가 부족합니다. 분석자료 출력에는 부분군이 2개 이상 필요합니다. (현재 "
                                   "1개)\n조회기간을 넓혀 자료를 다시 불러오세요.");
    PrintData none = exampleData();
    none.rows.clear();
    EXPECT_EQ(dataPrintRefusal(none), "분석데이타가 없습니다. 재계산을 먼저 하세요!");
    EXPECT_EQ(chartPrintRefusal(d), QString()); // one row still charts when limits exist
    d.shown[XUcl] = "";
    EXPECT_EQ(chartPrintRefusal(d), "관리도 데이타가 없습니다. 재계산을 먼저 하세요!");

    const PrintLook look = acceptanceLook();
    struct Case
    {
        // In the order X UCL, X CL, X LCL, R UCL, R CL, the same as the shown limits they replace.
        std::array<QString, 5> limits;
        QStringList notices;
        bool x, r;
    };
    // A zero X UCL stops both pictures, whereas a zero R UCL costs just the R picture. Limits
    // without height drop their own chart and leave the other drawn, with one notice text for
    // either chart.
    const Case cases[] = {
        {{"3.12", "2.83", "2.54", "0.36", "0.11"}, {}, true, true},
        {{"0", "2.83", "2.54", "0.36", "0.11"}, {"X관리도UCL 0 입니다. 재계산후 다시 하세요!"}, false, false},
        {{"3.12", "2.83", "2.54", "0", "0"}, {"R관리도UCL 0 입니다. 재계산후 다시 하세요!"}, true, false},
        // Typed control limits R UCL = R CL, and all values equal (X UCL = LCL): no height to draw on.
        {{"3.12", "2.83", "2.54", "0.2", "0.2"}, {"UCL 과 CL 동일합니다. 수치를 확인후 다시 하세요!"}, true, false},
        {{"2.8", "2.8", "2.8", "0.2", "0.1"}, {"UCL 과 CL 동일합니다. 수치를 확인후 다시 하세요!"}, false, true},
    };
    // Each case loads a fresh template, since a picture drawn in an earlier case would otherwise
    // still be found.
    for (const Case& c : cases) {
        Report report;
        ASSERT_TRUE(report.loadFromFile(templateDir() + look.chartTemplate));
        PrintData data = exampleData();
        data.shown = c.limits;
        EXPECT_EQ(drawChartPictures(report, look, data), c.notices) << c.limits[0].toStdString();
        EXPECT_EQ(drawn(report, "X_Graph_Image"), c.x) << c.limits[0].toStdString();
        EXPECT_EQ(drawn(report, "R_Graph_Image"), c.r) << c.limits[3].toStdString();
    }
}

TEST(FinenessPrintTest, WeighingPrintsWithTheirOwnCaptions)
{
    const PrintLook look = weighingPrintLook();
    Report report;
    ASSERT_TRUE(report.loadFromFile(templateDir() + look.chartTemplate));
    PrintData d = exampleData();
    d.purpose = "관리용관리도";
    d.material = "시멘트 1";
    // An X chart of 2.5 / 0.5 / -1.5 with a mean of 3.2 off the scale, R 2.0 / 1.0.
    d.shown = {"2.5", "0.5", "-1.5", "2", "1"};
    // 3.2 is above the X UCL of 2.5. Such a point must neither raise a notice nor keep the picture
    // from being drawn.
    d.rows[0].navg = "3.2";
    const QStringList notices = fillChartReport(report, look, d);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
    EXPECT_EQ(text(report, "X_Graph_Label"), "X Bar 관리도");
    EXPECT_EQ(text(report, "X_Label"), "X(Bar)");
    EXPECT_EQ(text(report, "Itemg_nm"), "시멘트 1");
    EXPECT_TRUE(drawn(report, "X_Graph_Image"));
    EXPECT_TRUE(drawn(report, "R_Graph_Image"));
    savePdf(report, "weighing_chart.pdf");

    Report data;
    ASSERT_TRUE(data.loadFromFile(templateDir() + look.dataTemplate));
    // Uses the unchanged example data, not the limits and the mean altered above for the chart.
    EXPECT_TRUE(fillDataReport(data, look, exampleData()).isEmpty());
    EXPECT_EQ(text(data, "X_Label"), "X(Bar)");
    EXPECT_EQ(text(data, "Remark_sp"), "첫째 줄\n둘째 줄");
    savePdf(data, "weighing_data.pdf");

    Report blank;
    ASSERT_TRUE(blank.loadFromFile(templateDir() + look.dataTemplate));
    // Fills the form without data; with false as the last argument the box checked below has to be
    // hidden.
    fillBlankReport(blank, look, false);
    EXPECT_FALSE(blank.findObject("KulJea_Box")->visible);
    EXPECT_EQ(text(blank, "NDATA"), QString());
}

TEST(FinenessPrintTest, ATemplateWithoutItsObjectsNamesThemAndStillPrints)
{
    const PrintLook look = acceptanceLook();
    // Makes a directory with a reduced copy of the chart template, leaving the real one untouched.
    // The template name is appended to the result directly, as with templateDir().
    const QString dir = qctest::bareTemplates(templateDir(), look.chartTemplate);
    ASSERT_FALSE(dir.isEmpty());
    Report report;
    ASSERT_TRUE(report.loadFromFile(dir + look.chartTemplate));
    // The missing objects must not end the filling: they come back as notices that name them.
    const QStringList notices = fillChartReport(report, look, exampleData());
    EXPECT_TRUE(notices.contains("XUCL 항목이 리포트에 없습니다.")) << notices.join(" | ").toStdString();
    EXPECT_TRUE(notices.contains("Kikan 항목이 리포트에 없습니다."));
    // The missing labels and pictures are passed over without a word.
    for (const QString& n : notices)
        EXPECT_FALSE(n.contains("LBL") || n.contains("Image")) << n.toStdString();
    // Notices do not block the print, so the report still has to lay out its pages.
    EXPECT_TRUE(report.prepare());
}

} // namespace

} // namespace charts_fineness_print_test
