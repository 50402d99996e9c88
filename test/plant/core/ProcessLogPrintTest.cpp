// What the process-control log prints: the grading summary's lines and height, the mixing lines, the transport band
// by the option and the memos bound to the grids, also in a template that lacks the named objects.
#include "plant/processlog/core/ProcessLogPrint.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_process_log_print_test {

using namespace Qt::StringLiterals;
using namespace processLog;

namespace {

// The column and row are header names, so the grid must already have been laid out by
// layOutDayTests.
void setDay(QcGridModel& j, const QString& column, const QString& row, const QString& text)
{
    Grid_SetCellByNames(j, column, row, text);
}

// Pairs with a test time: pair n gets a morning grading time and value.
void pairsWithData(QcGridModel& j, int pairs)
{
    // Counting from 1 matches the row names, 골재1오전 onwards. With pairs at 0 nothing is written,
    // which gives the tests a day without data.
    for (int n = 1; n <= pairs; ++n) {
        setDay(j, u"남은율작업시간"_s, u"골재%1오전"_s.arg(n), u"09:10"_s);
        setDay(j, u"남은율"_s, u"골재%1오전"_s.arg(n), u"3.2"_s);
    }
}

// One row of the height table: how many pairs hold data, the text of the control cycle, and the
// expected height in centimetres.
struct HeightCase
{
    int pairs;
    QString cycle;
    double cm;
};

TEST(ProcessLogPrint, GradingSummaryHeightFollowsPairsAndCycleLines)
{
    // The heights work out at 0.35 cm a line, with at least two lines: 0 pairs still give 0.7, 3
    // give 1.05 and 4 give 1.4. With one or two pairs the cycle text can raise this to as many as
    // four lines, so six cycle lines stop at 1.4. With three pairs a four-line cycle adds nothing
    // and the height stays 1.05. A "\r\n" counts as one break, so "1\r\n2\r\n3" is three lines.
    const HeightCase cases[] = {
        {2, QString(), 0.7},
        {3, QString(), 1.05},
        {0, QString(), 0.7},
        {4, QString(), 1.4},
        {2, u"1\n2\n3\n4"_s, 1.4},
        {2, u"1\r\n2\r\n3"_s, 1.05},
        {2, u"1\n2\n3\n4\n5\n6"_s, 1.4},
        {3, u"1\n2\n3\n4"_s, 1.05},
        {1, u"1\n2\n3"_s, 1.05},
    };
    for (const HeightCase& h : cases) {
        // A new grid for each case keeps the pairs of a longer case from counting in a shorter one
        // that follows.
        QcGridModel j;
        layOutDayTests(j);
        pairsWithData(j, h.pairs);
        // The cycle is kept in the first pair's morning row, also when that pair has no test data.
        setDay(j, u"관리주기"_s, u"골재1오전"_s, h.cycle);
        const GradingSummary s = gradingSummary(j);
        EXPECT_NEAR(s.heightCm(), h.cm, 1e-9) << h.pairs << " pairs, cycle " << h.cycle.toStdString();
        // The two-line minimum concerns the height only: no label is added for it, so 0 pairs give
        // an empty list.
        EXPECT_EQ(s.fineLabels.size(), h.pairs);
    }
}

TEST(ProcessLogPrint, ValuesShowTheAfternoonInBrackets)
{
    QcGridModel j;
    layOutDayTests(j);
    // Pair 1 morning and afternoon; pair 3 only an afternoon moisture time (it prints); pair 2 nothing.
    setDay(j, u"남은율작업시간"_s, u"골재1오전"_s, u"09:00"_s);
    setDay(j, u"남은율"_s, u"골재1오전"_s, u"3.2"_s);
    setDay(j, u"남은율"_s, u"골재1오후"_s, u"3.5"_s);
    setDay(j, u"통과율"_s, u"골재1오전"_s, u"2.0"_s);
    setDay(j, u"굵은골재표면수작업시간"_s, u"골재3오후"_s, u"13:30"_s);
    setDay(j, u"굵은골재표면수"_s, u"골재3오후"_s, u"0.8"_s);
    const GradingSummary s = gradingSummary(j);
    // Pair 2 is dropped and pair 3 keeps its own label S3 instead of moving up to S2. The lists
    // below have the same two places, so one index means the same pair in each.
    EXPECT_EQ(s.fineLabels, (QStringList{u"S1"_s, u"S3"_s}));
    EXPECT_EQ(s.coarseLabels, (QStringList{u"25G"_s, u"20G"_s}));
    // A value prints as a blank, the morning figure, then the afternoon figure in brackets. A pair
    // that prints but lacks this value gives a single blank, which keeps the following lines level
    // with their labels.
    EXPECT_EQ(s.fineRetained, (QStringList{u" 3.2(3.5)"_s, u" "_s}));
    EXPECT_EQ(s.coarsePassing, (QStringList{u" 2.0"_s, u" "_s}));
    // With only an afternoon value the brackets stay, so 0.8 cannot be read as a morning figure.
    EXPECT_EQ(s.coarseMoisture, (QStringList{u" "_s, u" (0.8)"_s}));
}

TEST(ProcessLogPrint, OnlyMixingRowsWithAStandardPrint)
{
    QcGridModel c;
    layOutItems(c);
    Grid_SetNamed(c, u"MIX1_TIME"_s, u"08:00"_s); // no standard: not printed
    Grid_SetNamed(c, u"MIX2_ST"_s, u"25-24-150"_s);
    Grid_SetNamed(c, u"MIX2_M3"_s, u"6"_s);
    Grid_SetNamed(c, u"MIX4_ST"_s, u"25-30-180"_s);
    Grid_SetNamed(c, u"MIX4_DEC"_s, u"적합"_s);
    const MixingLines m = mixingLines(c);
    EXPECT_EQ(m.st, (QStringList{u"25-24-150"_s, u"25-30-180"_s}));
    // Rows 2 and 4 print and neither has a time. The 08:00 of row 1 must not slip into the first
    // place, and empty entries hold the positions so that each list still matches m.st by index.
    EXPECT_EQ(m.time, (QStringList{QString(), QString()}));
    EXPECT_EQ(m.m3, (QStringList{u"6"_s, QString()}));
    EXPECT_EQ(m.dec, (QStringList{QString(), u"적합"_s}));
}

// A bound memo has tag 1 and a tagStr of the form COL…_ROW…_GRID…_GR, where the letter after GRID
// picks the grid. Cells found by a single name repeat it as column and row, while m6 uses a real
// pair, column A and row S1. Names may contain underscores themselves, as CARRY_ONDO1 does.
// Slabel, SA, the MIX memos and SP_MEMO have no binding and are found by their object names.
const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report><page name="Page1">
<band name="child2" kind="child" height="7mm">
<memo name="Slabel" left="0" top="0" width="10mm" height="7mm"/>
<memo name="SA" left="10mm" top="0" width="10mm" height="7mm"/>
<memo name="IPDOCYCLE" left="20mm" top="0" width="10mm" height="7mm"/>
</band>
<band name="carry_band1" kind="child" height="7mm">
<memo name="m1" tag="1" tagStr="COLCARRYT_MEMO_ROWCARRYT_MEMO_GRIDC_GR" left="0" top="0" width="10mm" height="5mm"/>
</band>
<band name="carry_band2" kind="child" height="7mm">
<memo name="m2" tag="1" tagStr="COLCARRY_ONDO1_ROWCARRY_ONDO1_GRIDC_GR" left="0" top="0" width="10mm" height="5mm"/>
</band>
<band name="child7" kind="child" height="7mm">
<memo name="MIXST" left="0" top="5mm" width="10mm" height="5mm"/>
<memo name="MIXMEMO1" left="10mm" top="0" width="10mm" height="5mm"/>
<memo name="m3" tag="1" tagStr="COLLOTNO_ROWLOTNO_GRIDA_GR" left="20mm" top="0" width="10mm" height="5mm"/>
<memo name="m4" tag="1" tagStr="COL5회G4_ROW5회G4_GRIDK_GR" left="30mm" top="0" width="10mm" height="5mm"/>
<memo name="m5" tag="1" tagStr="COLCERT_ST_ROWCERT_ST_GRIDC_GR" left="40mm" top="0" width="10mm" height="5mm"/>
<memo name="m6" tag="1" tagStr="COLA_ROWS1_GRIDE_GR" left="50mm" top="0" width="10mm" height="5mm"/>
<memo name="SP_MEMO" left="60mm" top="0" width="10mm" height="5mm">특기사항 없음</memo>
</band>
</page></report>)";

// Owns the five grids of a log, each laid out on construction because the tests then fill cells by
// name.
struct Grids
{
    QcGridModel a, k, e, c, j;
    Grids()
    {
        layOutHeader(a);
        layOutWeighSum(k);
        layOutItems(c);
        layOutDayTests(j);
        layOutIpdo(e);
    }
    // The pointers refer to this object's members, so the view must not outlive it. Their order,
    // a, k, e, c, j, has to match the order of the fields in LogGrids.
    LogGrids view() { return {&a, &k, &e, &c, &j}; }
};

TEST(ProcessLogPrint, LogFillsBoundMemosSummaryAndMixing)
{
    Report report;
    // A failed parse ends the test here, since the memo and band lookups below are dereferenced
    // without a check.
    ASSERT_TRUE(report.loadFromXml(kTemplate)) << report.lastError().toStdString();
    Grids g;
    Grid_SetNamed(g.a, u"LOTNO"_s, u"L-1214"_s);
    Grid_SetNamed(g.k, u"5회G4"_s, u"-0.4"_s);
    setCertBody(g.c, u"한국표준협회"_s);
    Grid_SetCellByNames(g.e, u"A"_s, u"S1"_s, u"4.1"_s);
    Grid_SetNamed(g.c, u"CARRYT_MEMO"_s, u"90분 이내"_s);
    Grid_SetNamed(g.c, u"MIX1_ST"_s, u"25-24-150"_s);
    // Three pairs need 1.05 cm, more than the 7 mm in the template, so the checks below can see
    // the summary band and its memos grow.
    pairsWithData(g.j, 3);
    fillLogReport(report, g.view(), QString());
    EXPECT_EQ(report.findMemo(u"m3"_s)->text, u"L-1214"_s);
    EXPECT_EQ(report.findMemo(u"m4"_s)->text, u"-0.4"_s);
    EXPECT_EQ(report.findMemo(u"m5"_s)->text, u"한국표준협회"_s);
    EXPECT_EQ(report.findMemo(u"m6"_s)->text, u"4.1"_s);
    EXPECT_EQ(report.findMemo(u"m1"_s)->text, u"90분 이내"_s);
    EXPECT_EQ(report.findMemo(u"Slabel"_s)->text, u"S1\nS2\nS3"_s);
    EXPECT_NEAR(report.findMemo(u"SA"_s)->height, 1.05 * fr1cm, 1e-6);
    EXPECT_NEAR(report.findBand(u"child2"_s)->height, 1.05 * fr1cm, 1e-6);
    EXPECT_EQ(report.findMemo(u"MIXST"_s)->text, u"25-24-150"_s);
    // MIXST starts 5 mm below the band's top while MIXMEMO1 starts at 0, so the neighbour's height
    // must include this offset for both to end at the same level.
    const double top = report.findMemo(u"MIXST"_s)->top;
    // Only one mixing row is set, yet room for four lines is expected: the mixing block does not
    // shrink below that.
    EXPECT_NEAR(report.findMemo(u"MIXMEMO1"_s)->height, top + 4 * kLineCm * fr1cm, 1e-6);
    EXPECT_NEAR(report.findBand(u"child7"_s)->height, top + 4 * kLineCm * fr1cm, 1e-6);
    EXPECT_EQ(report.findMemo(u"SP_MEMO"_s)->text, u"특기사항 없음"_s) << "blank remarks leave the template's text";
    // The same report is filled a second time, now with remarks, which replace the template's own
    // text and keep their line break.
    fillLogReport(report, g.view(), u"첫 줄\n둘째 줄"_s);
    EXPECT_EQ(report.findMemo(u"SP_MEMO"_s)->text, u"첫 줄\n둘째 줄"_s);
}

TEST(ProcessLogPrint, TransportBandByOptionAndMidReportLeavesWeighingsOut)
{
    // The option is compared exactly: with a trailing blank it counts as not set, just like an
    // empty one. The two bands exclude each other, so exactly one is visible in each case.
    for (const auto& [option, measured] :
         {std::pair{u"측정값입력"_s, true}, std::pair{u"측정값입력 "_s, false}, std::pair{QString(), false}}) {
        Report report;
        ASSERT_TRUE(report.loadFromXml(kTemplate));
        applyCarryBands(report, option);
        EXPECT_EQ(report.findBand(u"carry_band1"_s)->visible, !measured) << option.toStdString();
        EXPECT_EQ(report.findBand(u"carry_band2"_s)->visible, measured) << option.toStdString();
    }
    Report report;
    ASSERT_TRUE(report.loadFromXml(kTemplate));
    Grids g;
    Grid_SetNamed(g.a, u"LOTNO"_s, u"L-1214"_s);
    Grid_SetNamed(g.k, u"5회G4"_s, u"-0.4"_s);
    Grid_SetNamed(g.c, u"CARRY_ONDO1"_s, u"24"_s);
    // applyCarryBands was not called on this report, and m2 in carry_band2 is filled all the same:
    // binding does not depend on the choice of band.
    fillMidReport(report, g.view(), QString());
    EXPECT_EQ(report.findMemo(u"m3"_s)->text, u"L-1214"_s);
    EXPECT_EQ(report.findMemo(u"m2"_s)->text, u"24"_s);
    // The grid does hold -0.4, so an empty memo shows that the weighing was left out and not
    // merely missing.
    EXPECT_EQ(report.findMemo(u"m4"_s)->text, QString()) << "the intermediate report fills no weighing";
}

TEST(ProcessLogPrint, ATemplateWithoutTheNamedObjectsStillFills)
{
    Report report;
    ASSERT_TRUE(report.loadFromXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<report><page name="Page1"><band name="b" kind="child" height="7mm"/></page></report>)"));
    Grids g;
    // Pairs and a mixing standard are set so that the summary and mixing steps have something to
    // place when their memos and bands cannot be found.
    pairsWithData(g.j, 2);
    Grid_SetNamed(g.c, u"MIX1_ST"_s, u"25-24-150"_s);
    fillLogReport(report, g.view(), u"비고"_s);
    applyCarryBands(report, u"측정값입력"_s);
    fillMidReport(report, g.view(), u"비고"_s);
    EXPECT_TRUE(report.allMemos().empty());
}

} // namespace

namespace {

// Every object of the prepared pages as a line: name, kind, place, size, shown and its text.
QStringList preparedItems(Report& report)
{
    // Earlier pages are dropped first, so the lines describe this preparation alone.
    report.clearPrepared();
    report.prepare();
    QStringList out;
    for (const PreparedPage& p : report.preparedPages())
        for (const auto& item : p.items) {
            QString line = u"%1 %2 %3 %4 %5 %6 %7"_s.arg(item->name)
                               .arg(int(item->kind()))
                               .arg(item->left)
                               .arg(item->top)
                               .arg(item->width)
                               .arg(item->height)
                               .arg(item->visible);
            // The kind is checked before the cast, as only memos carry text. The text is appended
            // after the arg() chain, so a percent sign in it cannot be taken for a place marker.
            if (item->kind() == ComponentKind::Memo)
                line += u' ' + static_cast<const ReportMemo&>(*item).text;
            out << line;
        }
    return out;
}

} // namespace

// A batch print copies the template it read once for every log: each copy must print as the template freshly read
// and filled with that log, and filling one copy must leave the template (and so the next log's page) untouched.
TEST(ProcessLogPrint, EachLogOfABatchPrintsFromAnUntouchedCopyOfTheTemplate)
{
    const QString file = QString(QC_SOURCE_DIR) + u"/reports/"_s + kLogTemplate;
    Report once;
    ASSERT_TRUE(once.loadFromFile(file)) << once.lastError().toStdString();
    // Declared outside the loop on purpose: the second round copies the template over a report
    // already filled with log 1, so anything left behind would show.
    Report copy;
    for (int log = 1; log <= 2; ++log) {
        Grids g;
        Grid_SetNamed(g.a, u"LOTNO"_s, u"L-%1"_s.arg(log));
        Grid_SetNamed(g.k, u"1회C1"_s, QString::number(log));
        Grid_SetNamed(g.c, u"MIX1_ST"_s, u"25-24-150"_s);
        // Log 1 has two pairs and log 2 three, and they also differ in transport band, lot and
        // remarks, so a page carrying the other log's content would not match.
        pairsWithData(g.j, log + 1);
        copyTemplate(once, copy);
        applyCarryBands(copy, log == 1 ? u"측정값입력"_s : QString());
        fillLogReport(copy, g.view(), u"비고 %1"_s.arg(log));
        // The reference is read from the file again and goes through the same calls in the same
        // order as the copy.
        Report fresh;
        ASSERT_TRUE(fresh.loadFromFile(file));
        applyCarryBands(fresh, log == 1 ? u"측정값입력"_s : QString());
        fillLogReport(fresh, g.view(), u"비고 %1"_s.arg(log));
        const QStringList expected = preparedItems(fresh);
        // Without this check two empty lists would compare equal and the test would prove nothing.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(preparedItems(copy), expected) << "log " << log;
    }
}

} // namespace plant_process_log_print_test
