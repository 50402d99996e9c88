// The dynamic-load weighing check's report staging: five blocks a page, each batch in block (b - 1) mod 5 + 1 of page
// (b - 1) div 5 + 1, its first lines naming the batch by time, mix and sludge beside truck, volume and solids.
#include "plant/weighing/core/WeighingReport.h"

#include <gtest/gtest.h>

namespace plant_dynamic_load_report_test {

using namespace plant;

namespace dynamicLoadReportTest {

using weighing::kC1;
using weighing::kG1;
using weighing::kS1;
using weighing::kW1;

// The member's layout as its definition gives it (five blocks, 동화중 data sets and templates, its block heads).
WeighingReportLayout layout()
{
    WeighingReportLayout l;
    l.blocksPerPage = 5;
    l.dataSetStem = "동화중";
    l.templateFile = "레미콘동화중검사성적서.fr3";
    l.crossTemplateFile = "레미콘동화중검사성적서_7_1.fr3";
    l.blockHead.sizeName = {{"INSPT_TIME", {}, {}}, {"배합비", {}, {}}, {"AD_WATER", "%", {}}};
    l.blockHead.volume = {{"REMARK", {}, {}}, {"M3", "㎥", "1㎥"}, {"SOLID_C", "% ", {}}};
    return l;
}

// Batch `tag` using cement, water, S1 and G1: four lines, its cement weighed as 1000 * tag.
WeighingPrintBatch batch(int tag)
{
    WeighingPrintBatch b;
    b.row.set("INSPT_TIME", QString("09:%1:00").arg(tag, 2, 10, QChar('0')));
    b.row.set("배합비", "25-24-150");
    b.row.set("REMARK", QString("12가%1").arg(3400 + tag));
    b.row.set("M3", "3");
    b.row.set("AD_WATER", "2.5");
    b.row.set("SOLID_C", " 1.8 ");
    for (int s : {kC1, kW1, kS1, kG1}) {
        b.analysis.slot[s].batch = QString::number(300 + s);
        b.analysis.slot[s].field = QString::number(310 + s);
        b.analysis.slot[s].measured = QString::number(1000 * tag + s);
    }
    return b;
}

QList<WeighingPrintBatch> batches(int n)
{
    QList<WeighingPrintBatch> out;
    for (int i = 1; i <= n; ++i)
        out << batch(i);
    return out;
}

// Where batch b stands: the block table (b - 1) mod 5 and, on page (b - 1) div 5, the rows from that page's PJ
// column to its _END column (the table's end on the last page).
TEST(DynamicLoadReport, BatchesTakeFiveBlocksAPage)
{
    struct Case
    {
        int batches, pages;
    } cases[] = {{5, 1}, {7, 2}, {12, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batches);
        const WeighingReportStage s = stageWeighingReport(batches(c.batches), QString(), 5, {}, layout().blockHead);
        ASSERT_EQ(s.pages.size(), c.pages);
        for (int b = 1; b <= c.batches; ++b) {
            SCOPED_TRACE(b);
            const int block = (b - 1) % 5, page = (b - 1) / 5;
            const QString pj = QString("PJ%1").arg(block + 1);
            const int first = s.pageCell(page, pj).toInt();
            ASSERT_FALSE(s.pageCell(page, pj).isEmpty());
            EXPECT_EQ(s.blockCell(block, first, "측정치"), QString::number(1000 * b + kC1) + " ");
            const QString end = s.pageCell(page, pj + "_END");
            const int last = end.isEmpty() ? int(s.blocks[block].size()) - 1 : end.toInt();
            EXPECT_EQ(last - first + 1, 4);
            // A block closes on its page only where the same block continues on the next one.
            EXPECT_EQ(end.isEmpty(), b + 5 > c.batches);
        }
        EXPECT_EQ(s.pageCell(c.pages - 1, "페이지"), QString::number(c.batches - 1));
    }

    // Seven: page 2 has blocks 1 and 2 only.
    const WeighingReportStage seven = stageWeighingReport(batches(7), QString(), 5, {}, layout().blockHead);
    for (const char* pj : {"PJ3", "PJ4", "PJ5", "PJ1_END", "PJ2_END"})
        EXPECT_EQ(seven.pageCell(1, pj), "") << pj;
    EXPECT_EQ(seven.pageCell(0, "PJ1_END"), "3");
    EXPECT_EQ(seven.pageCell(0, "PJ2_END"), "3");
    EXPECT_EQ(seven.pageCell(0, "PJ3_END"), "");
}

// The first three lines of a block: 규격 time, mix, sludge + "%"; 배치량 truck, volume + "㎥" (or "1㎥"), solids + "%
// ".
TEST(DynamicLoadReport, BlockHeadLines)
{
    struct Case
    {
        QString m3, adWater, solids;
        QStringList sizeName, volume;
    } cases[] = {
        {"3", "2.5", " 1.8 ", {"09:01:00", "25-24-150", "2.5%"}, {"12가3401", "3㎥", "1.8% "}},
        {"", "", "", {"09:01:00", "25-24-150", ""}, {"12가3401", "1㎥", ""}},
        {" 2.5 ", "0", "-", {"09:01:00", "25-24-150", "0%"}, {"12가3401", "2.5㎥", "-% "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m3.toStdString());
        WeighingPrintBatch b = batch(1);
        b.row.set("M3", c.m3);
        b.row.set("AD_WATER", c.adWater);
        b.row.set("SOLID_C", c.solids);
        const WeighingReportStage s = stageWeighingReport({b}, QString(), 5, {}, layout().blockHead);
        for (int line = 0; line < 3; ++line) {
            EXPECT_EQ(s.blockCell(0, line, "규격"), c.sizeName[line]) << line;
            EXPECT_EQ(s.blockCell(0, line, "배치량"), c.volume[line]) << line;
        }
        EXPECT_EQ(s.blockCell(0, 3, "규격"), "");
        EXPECT_EQ(s.blockCell(0, 3, "배치량"), "");
    }
}

// Grading correction "입도보정7-1": the template with the cross contents, an aggregate line listing "label:value"
// texts joined by ",".
TEST(DynamicLoadReport, CrossContentsPickTheirTemplate)
{
    EXPECT_EQ(layout().templateFor("입도보정7-1"), "레미콘동화중검사성적서_7_1.fr3");
    EXPECT_EQ(layout().templateFor("입도보정6"), "레미콘동화중검사성적서.fr3");
    WeighingPrintBatch b = batch(1);
    b.analysis.slot[kS1 + 1].batch = "200"; // S2 used too
    b.analysis.slot[kG1].symbol = "25G";
    b.aggregates[4].set("SG1", "1.5"); // G1's content of S1
    b.aggregates[4].set("SG2", "0.4"); // and of S2
    b.aggregates[0].set("SG1", "2.0"); // S1's content of G1
    const WeighingReportStage s = stageWeighingReport({b}, "입도보정7-1", 5, {}, layout().blockHead);
    // Lines: C1, W1, S1, S2, G1.
    EXPECT_EQ(s.blockCell(0, 2, "남은율및통과율"), " 25G:2.0");
    EXPECT_EQ(s.blockCell(0, 4, "남은율및통과율"), " S1:1.5,S2:0.4");
}

} // namespace dynamicLoadReportTest

} // namespace plant_dynamic_load_report_test
