// The printed page of a calculated row and the print of a "자동출력" run.
#include "MixDesignGrids.h"
#include "MixFixture.h"

#include "common/TestDb.h"
#include "mixdesign/core/KesanReport.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace mixdesign_kesan_report_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

// Checks how a calculated row reaches the printed page and how a run is printed row by row. The
// first test types a table row by hand, fills the report template from it with SB_Report_Fill and
// measures the memos. The second lets SB_AutoKesan calculate the ticked rows, and its row callback
// hands each one to KesanPrint. That print has to begin before the run and finish after it, and
// only then are its pages counted, read back and exported. Both tests start from this template.
const QString kTemplate = QString(QC_SOURCE_DIR) + "/reports/" + KesanReport_File();

// The remark differs from the "행 비고" typed into the table row, so the page shows which of the two
// was printed.
KesanReportHeader header()
{
    KesanReportHeader h;
    h.serkeNo = "2026-01 - 1";
    h.remark = "설계 비고";
    h.bkangdoGb = "표준편차";
    return h;
}

} // namespace

TEST(KesanReport, ThirteenFillColumnsShareTheRoom)
{
    auto t = kesanTable({"W1", "C1", "S1", "G1", "AD1"});
    const int row = addRow(*t, "1", "25-24-150");
    for (const auto& [col, v] : {std::pair{"W1", "170"},
                                 {"C1", "340"},
                                 {"S1", "827"},
                                 {"G1", "951"},
                                 {"TOTAL", "2288"},
                                 {"WC", "50.0"},
                                 {"REMARK", "행 비고"}})
        t->setCellText(t->columnHeaders().indexOf(col), row, v);
    Report r;
    ASSERT_TRUE(r.loadFromFile(kTemplate));
    // Read before the fill, as the yardstick for the new widths. The room of 20 columns of this
    // width is shared by 13, so each grows by the factor 20 / 13, about 1.54.
    const double base = r.findMemo("TOTAL_Data")->width;
    SB_Report_Fill(r, header(), *t, row, {"(1) 배합강도(fcr)", "    fcr1 = ...", "", "(2) W/C의 결정"});
    const QStringList titles = {"W1", "W2", "C1", "C2", "B1", "B2", "S1", "S2", "25G", "40G", "20G", "AD1", "AD2"};
    // Read after the fill. Adding up the widths from here proves that the columns touch without
    // gap or overlap.
    double left = r.findMemo("J1_Data")->left;
    for (int k = 1; k <= 13; ++k) {
        ReportMemo* title = r.findMemo(QString("J%1_Title").arg(k));
        ReportMemo* data = r.findMemo(QString("J%1_Data").arg(k));
        EXPECT_TRUE(data->visible);
        EXPECT_EQ(title->text, titles[k - 1]);
        EXPECT_NEAR(data->width, base * 20 / 13, 1e-9) << k;
        EXPECT_NEAR(data->left, left, 1e-9) << k;
        left += data->width;
    }
    EXPECT_NEAR(left, r.findMemo("TOTAL_Data")->left, 1e-6); // the total still follows the last column
    EXPECT_EQ(r.findMemo("J1_Data")->text, "170");
    EXPECT_EQ(r.findMemo("J2_Data")->text, ""); // a fill column prints its caption over an empty value
    for (int k = 14; k <= 20; ++k)
        EXPECT_FALSE(r.findMemo(QString("J%1_Data").arg(k))->visible) << k;
    EXPECT_EQ(r.findMemo("TOTAL_Data")->text, "2288");
    EXPECT_EQ(r.findMemo("WC_Data")->text, "50.0");
    EXPECT_EQ(r.findMemo("REMARK")->text, "설계 비고"); // the design's remark, not the row's
    EXPECT_EQ(r.findMemo("SERKE_NO")->text, "2026-01 - 1");
    EXPECT_EQ(r.findMemo("KesanMemo")->lines().size(), 4);
    EXPECT_GT(r.findMemo("KesanMemo")->lineSpacing, 0);
}

TEST(KesanReport, PrintOfThreeRows)
{
    DesignGrids g;
    g.fillStandard();
    Grid_SetNamed(g.header, "설계번호", "2026-01 - 1");
    const KesanSettings set = Kesan_Prepare(g.snapshot());
    Table_MaterialColumns(g.kesan, g.items, false);
    for (const char* code : {"25-24-150", "25-24-180", "25-24-80", "25-24-150"})
        addRow(g.kesan, QString::number(g.kesan.rowCount()), code);
    // The fourth row stays unticked although its code is covered, so the run must count 3 and
    // print 3 pages.
    for (int r = 1; r <= 3; ++r)
        g.kesan.setChecked(g.kesan.columnHeaders().indexOf("출력"), r, true);
    KesanPrint print;
    ASSERT_TRUE(print.begin(kTemplate));
    const KesanReportHeader h = KesanReport_Header(g.header);
    // The callback adds a page with the worksheet of the row at hand, so the pages follow the
    // order of the run.
    const KesanRunResult run =
        SB_AutoKesan(g.kesan, g.snapshot(), set, "자동출력", RunSheets::LastOnly,
                     [&](int row, const RowContext& ctx) { print.addRow(h, g.kesan, row, ctx.memo); });
    EXPECT_EQ(run.count, 3);
    ASSERT_TRUE(print.finish({}, "W/B"));
    EXPECT_EQ(print.report().pageCount(), 3);
    // Fatal on purpose, because page index 1, the one of the second row, is read next.
    ASSERT_EQ(print.report().preparedPages().size(), 3u);
    QString text;
    for (const QStringList& line : preparedPageTextRows(print.report().preparedPages()[1]))
        text += line.join(' ') + '\n';
    EXPECT_TRUE(text.contains("25-24-180"));
    EXPECT_TRUE(text.contains("(2) W/B의 결정")); // the W/C wording of the worksheet follows the option
    const QString pdf = qctest::tempDir() + "/시방배합설계.pdf";
    EXPECT_TRUE(exportReportPdf(print.report(), pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace mixdesign_kesan_report_test
