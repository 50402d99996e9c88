// The combined grading's cores: sieve arithmetic per aggregate, the blend of both ratio sets, the ratio search of the
// decision diagram, the final ratios and the sieve rows of a save.
#include "plant/aggregate/core/CombinedGrading.h"
#include "BlendGrids.h"
#include "plant/aggregate/core/BlendCharts.h"

#include <QFontMetrics>
#include <QPicture>
#include <gtest/gtest.h>

namespace plant_combined_grading_test {

using namespace blendtest;

namespace {

// Sieves 5 … 0.3 mm, all counted for the modulus, the last one "0190"; aggregate k holds the given masses.
QList<SieveRow> fineSieves(int k, const QStringList& masses)
{
    QList<SieveRow> rows = {{"0130", "5", "*", "100", "95", {}},  {"0140", "2.5", "*", "100", "80", {}},
                            {"0160", "1.2", "*", "85", "50", {}}, {"0170", "0.6", "*", "60", "25", {}},
                            {"0190", "0.3", "*", "30", "10", {}}, {"9000", "PAN", "", "", "", {}}};
    for (int i = 0; i < rows.size(); ++i)
        rows[i].masses[k - 1] = masses.value(i);
    return rows;
}

TEST(BlendSieve, EachAggregateThroughTheSharedArithmetic)
{
    QcGridModel c;
    loadSieves(c, fineSieves(2, {"0", "100", "200", "300", "250", "150"}), 1);
    Sieve_Calc(c, "1", 1, 4, 2);
    const QStringList passing = {"100", "90.0", "70.0", "40.0", "15.0", "0"};
    const QStringList retained = {"0", "10.0", "30.0", "60.0", "85.0", "100"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(at(c, "통과율2회", 2 + i), passing[i]) << i;
        EXPECT_EQ(at(c, "통과율", 2 + i), passing[i]) << i; // the visible columns show the aggregate computed last
        EXPECT_EQ(at(c, "남은율2", 2 + i), retained[i]) << i;
        EXPECT_EQ(at(c, "통과율1회", 2 + i), "") << i; // aggregate 1 has no masses
    }
    EXPECT_EQ(at(c, "통과량2", 3), "900");
    EXPECT_EQ(at(c, "남은량누계2", 4), "300");
    EXPECT_EQ(at(c, "통과율2회", 8), "2.85"); // (10 + 30 + 60 + 85 + 100) / 100
    EXPECT_EQ(at(c, "SIEVE_AMT", 8), "2.85");
    EXPECT_TRUE(Aggregate_HasData(c, 2));
    EXPECT_FALSE(Aggregate_HasData(c, 1));
}

// An aggregate whose masses are moved into the pan loses its passing and its fineness modulus; as the current one its
// visible columns are emptied too.
TEST(BlendSieve, MassesOnlyInThePanEmptyTheAggregateAndItsModulus)
{
    QcGridModel c;
    loadSieves(c, fineSieves(1, {"0", "100", "200", "300", "250", "150"}), 1);
    Sieve_Calc(c, "1", 1, 1, 1);
    ASSERT_EQ(at(c, "통과율1회", 8), "2.85");
    for (int r = 2; r <= 6; ++r)
        Grid_SetCellByCol(c, "SIEVE_AMT1", r, "");
    Grid_SetCellByCol(c, "SIEVE_AMT1", 7, "1000");
    Sieve_Calc(c, "1", 1, 1, 1);
    for (int r = 2; r <= 8; ++r) {
        EXPECT_EQ(at(c, "통과율1회", r), "") << r;
        EXPECT_EQ(at(c, "통과율", r), "") << r;
    }
    EXPECT_EQ(at(c, "SIEVE_AMT", 8), "");
    EXPECT_FALSE(Aggregate_HasData(c, 1));
}

struct Blend
{
    QcGridModel c, sub, a, h;
    Blend(const QList<SieveRow>& rows)
    {
        loadSieves(c, rows);
        subDGrid(sub);
        aGrid(a);
    }
    void passing(int k, const QStringList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            Grid_SetCellByCol(c, QString("통과율%1회").arg(k), 2 + i, values[i]);
    }
    void ratios(const QString& row, const QStringList& values)
    {
        for (int k = 0; k < values.size(); ++k)
            Grid_SetCellByNames(sub, QString("자재%1").arg(k + 1), row, values[k]);
    }
};

TEST(BlendCalc, SharesCombinedPassingAndModuliOfBothSets)
{
    Blend b({{"0130", "5", "", "100", "90", {}}, {"0140", "2.5", "", "90", "80", {}}, {"9000", "PAN", "", "", "", {}}});
    b.passing(1, {"100", "90.0"});
    b.passing(2, {"100", "10.0"});
    b.ratios("계산된배합비", {"60", "40"});
    Blend_Calc(b.c, b.sub, b.a, b.h);
    EXPECT_EQ(at(b.c, "보정1통과율1회", 2), "60.0");
    EXPECT_EQ(at(b.c, "보정1통과율2회", 2), "40.0");
    EXPECT_EQ(at(b.c, "조립률1", 2), "100");
    EXPECT_EQ(at(b.c, "보정1통과율1회", 3), "54.0");
    EXPECT_EQ(at(b.c, "보정1통과율2회", 3), "4.0");
    EXPECT_EQ(at(b.c, "조립률1", 3), "58.0");
    EXPECT_EQ(cell(b.sub, "합계", "계산된배합비"), "100");
    // The final ratios are empty: their shares are emptied and no modulus is given.
    EXPECT_EQ(at(b.c, "보정2통과율1회", 3), "");
    EXPECT_EQ(cell(b.sub, "조립률", "최종보정배합비"), "");
    EXPECT_EQ(Grid_GetNamed(b.a, "LA_RE_JORIP"), "");
    // h_gr: the shares of set 1 and, in brackets, of set 2.
    EXPECT_EQ(cell(b.h, "골재1", "기본배합비"), "60");
    EXPECT_EQ(cell(b.h, "골재2", "보정1NO2"), "4.0");
    EXPECT_EQ(cell(b.h, "합성입도", "보정1NO2"), "58.0");
    EXPECT_EQ(cell(b.h, "입도기준", "보정1NO1"), "90-100");
    EXPECT_EQ(cell(b.h, "골재1", "보정2NO1"), "()");
}

// A counted sieve with no combined passing right below a counted sieve passing 5.0 counts with 5.0: it adds 95.
TEST(BlendCalc, ZeroUnderACountedSieveCountsWithThePassingAbove)
{
    Blend b({{"0160", "1.2", "*", "100", "90", {}},
             {"0170", "0.6", "*", "10", "0", {}},
             {"0190", "0.3", "*", "5", "0", {}},
             {"9000", "PAN", "", "", "", {}}});
    b.passing(1, {"100", "5.0", "0"});
    b.ratios("계산된배합비", {"100"});
    b.ratios("최종보정배합비", {"100"});
    Blend_Calc(b.c, b.sub, b.a, b.h);
    EXPECT_EQ(at(b.c, "조립률1", 4), "0");
    // 0 + 95 + 95 (not 100) + 100 for the sieves below 0.3 mm
    EXPECT_EQ(cell(b.sub, "조립률", "계산된배합비"), "2.90");
    EXPECT_EQ(Grid_GetNamed(b.a, "JORIP"), "2.90");
    EXPECT_EQ(Grid_GetNamed(b.a, "LA_RE_JORIP"), "2.90");
}

// Three plotted sieves on bands 100-100, 40-60 and 0-10 stand at 560, 280 and 28 on the diagram.
QList<SieveRow> diagramSieves(const QList<int>& withMasses)
{
    QList<SieveRow> rows = {{"0130", "5", "*", "100", "100", {}},
                            {"0160", "1.2", "*", "60", "40", {}},
                            {"0190", "0.3", "*", "10", "0", {}},
                            {"9000", "PAN", "", "", "", {}}};
    for (int k : withMasses)
        rows[1].masses[k - 1] = "100";
    return rows;
}

TEST(RatioChart, SearchReadsTheBoundaryOffTheDiagonal)
{
    Blend b(diagramSieves({1, 2}));
    b.passing(1, {"100", "10", "0"});
    b.passing(2, {"100", "100", "20"});
    const RatioSearch s = RatioChart_Search(b.c, ChartFrame::grid());
    ASSERT_EQ(s.boundaries.size(), 1);
    const RatioBoundary& x = s.boundaries[0];
    EXPECT_EQ(x.interval, 2); // the first interval is skipped: aggregate 2 passes 100 on both sieves
    EXPECT_EQ(x.q, 107);
    EXPECT_EQ(x.A, 9);
    EXPECT_EQ(x.B, 91);
    EXPECT_NEAR(x.X, 253.036, 1e-9);
    EXPECT_DOUBLE_EQ(x.a, 45.2);
    EXPECT_EQ(s.ratios, (QStringList{"  54.8", "  45.2"}));

    QPicture pic;
    ASSERT_TRUE(RatioChart_Draw(b.c, b.sub, pic, ChartFrame::grid(), ChartMode::Grid));
    EXPECT_FALSE(pic.isNull());
    EXPECT_EQ(cell(b.sub, "자재1", "계산된배합비"), "  54.8");
    EXPECT_EQ(cell(b.sub, "자재2", "계산된배합비"), "  45.2");
    EXPECT_EQ(cell(b.sub, "합계", "계산된배합비"), "100");
}

TEST(RatioChart, PairsFormOnlyBetweenNeighbouringSlotsWithMasses)
{
    {
        Blend b(diagramSieves({1}));
        b.passing(1, {"100", "10", "0"});
        QPicture pic;
        ASSERT_TRUE(RatioChart_Draw(b.c, b.sub, pic, ChartFrame::grid(), ChartMode::Grid));
        EXPECT_EQ(cell(b.sub, "자재1", "계산된배합비"), " 100.0");
        EXPECT_EQ(cell(b.sub, "합계", "계산된배합비"), "100");
    }
    {
        Blend b(diagramSieves({1, 3, 4}));
        b.passing(1, {"100", "50", "0"});
        b.passing(3, {"100", "10", "0"});
        b.passing(4, {"100", "100", "20"});
        const RatioSearch s = RatioChart_Search(b.c, ChartFrame::grid());
        ASSERT_EQ(s.boundaries.size(), 1);
        EXPECT_EQ(s.boundaries[0].pair, 3);
        EXPECT_EQ(s.ratios, (QStringList{"  54.8", "  45.2"})); // the pair's ratio goes to 자재1, the rest to 자재2
    }
}

// In the report's mode the diagram labels the stored ratios and writes nothing; the blank form draws the frame and
// the word only; a grid without sieves leaves the picture as it was.
TEST(RatioChart, ScreenModeBlankFormAndEmptyGrid)
{
    Blend b(diagramSieves({1, 2}));
    b.passing(1, {"100", "10", "0"});
    b.passing(2, {"100", "100", "20"});
    b.ratios("계산된배합비", {"  60.0", "  40.0"});
    RatioSearch s;
    const ChartGeometry g =
        RatioChart_Geometry(b.c, {"  60.0", "  40.0"}, ChartFrame::screen(), ChartMode::Screen, false, s);
    QStringList texts;
    for (const ChartItem& it : g.items)
        if (it.kind == ChartItem::Kind::Text)
            texts << it.text;
    EXPECT_TRUE(texts.contains("  60.0%"));
    EXPECT_TRUE(texts.contains("체 통과율 도표 Gradation Curve of Sieve  Analysis"));
    EXPECT_EQ(g.size.height(), 440);
    EXPECT_GE(g.size.width(), 580); // wider where a label needs it (LevelsEndAtTheChartsEdge)
    QPicture pic;
    ASSERT_TRUE(RatioChart_Draw(b.c, b.sub, pic, ChartFrame::screen(), ChartMode::Screen));
    EXPECT_EQ(cell(b.sub, "자재1", "계산된배합비"), "  60.0");

    const ChartGeometry blank =
        BlendCurve_Geometry(b.c, Qt::blue, Qt::blue, Qt::red, ChartFrame::grid(), ChartMode::Grid, 1, true);
    ASSERT_EQ(blank.items.size(), 2); // frame and "그래프"
    EXPECT_EQ(blank.items[1].text, "그래프");

    QcGridModel empty;
    CGrid_Setup(empty);
    QPicture kept;
    EXPECT_FALSE(RatioChart_Draw(empty, b.sub, kept, ChartFrame::grid(), ChartMode::Grid));
    EXPECT_TRUE(kept.isNull());
}

// A boundary's red level runs from the boundary to the chart's right edge and no further, in the print's mode as on
// the screen: the ratio's label stands past that edge.
TEST(RatioChart, LevelsEndAtTheChartsEdge)
{
    Blend b(diagramSieves({1, 2}));
    b.passing(1, {"100", "10", "0"});
    b.passing(2, {"100", "100", "20"});
    for (const auto& [mode, frame] :
         {std::pair{ChartMode::Screen, ChartFrame::screen()}, std::pair{ChartMode::Grid, ChartFrame::grid()}}) {
        RatioSearch s;
        const ChartGeometry g = RatioChart_Geometry(b.c, {"  60.0", "  40.0"}, frame, mode, false, s);
        ASSERT_EQ(s.boundaries.size(), 1);
        int levels = 0;
        for (const ChartItem& it : g.items) {
            if (it.kind != ChartItem::Kind::Line || it.color != QColor(255, 0, 0))
                continue;
            ++levels;
            EXPECT_EQ(std::max(it.p1.x(), it.p2.x()), frame.left + 40 * frame.step);
        }
        EXPECT_EQ(levels, 1);
        if (mode != ChartMode::Screen)
            continue;
        // The report scales the picture by its size: every ratio's label stands whole inside it.
        QFont arial("Arial");
        arial.setPixelSize(12);
        for (const ChartItem& it : g.items)
            if (it.kind == ChartItem::Kind::Text && it.text.endsWith('%')) {
                EXPECT_LE(it.p1.x() + QFontMetrics(arial).horizontalAdvance(it.text), g.size.width())
                    << it.text.toStdString();
            }
    }
}

// The curve: sieves from the left (largest first), band lines and the set's combined passing; a passing of 100 only
// moves the pen to the top edge.
TEST(BlendCurve, PlotsTheSetBetweenTheBandLines)
{
    Blend b(diagramSieves({1}));
    Grid_SetCellByCol(b.c, "조립률2", 2, "100");
    Grid_SetCellByCol(b.c, "조립률2", 3, "50.0");
    Grid_SetCellByCol(b.c, "조립률2", 4, "5.0");
    QPicture pic;
    EXPECT_FALSE(BlendCurve_Draw(b.c, b.sub, pic, Qt::blue, Qt::blue, Qt::red, ChartFrame::grid(), ChartMode::Grid, 2));
    b.ratios("계산된배합비", {"100"});
    Grid_SetCellByNames(b.sub, "합계", "계산된배합비", "100");
    Grid_SetCellByNames(b.sub, "합계", "최종보정배합비", "100");
    ASSERT_TRUE(BlendCurve_Draw(b.c, b.sub, pic, Qt::blue, Qt::blue, Qt::red, ChartFrame::grid(), ChartMode::Grid, 2));

    const ChartGeometry g =
        BlendCurve_Geometry(b.c, Qt::blue, Qt::blue, Qt::red, ChartFrame::grid(), ChartMode::Grid, 2, false);
    QList<ChartItem> red;
    for (const ChartItem& it : g.items)
        if (it.kind == ChartItem::Kind::Line && it.color == QColor(Qt::red))
            red << it;
    // x: 100 → 0, 50 → 280, 5 → 532; y = 20 + 280 − v × 2.8 − 2
    ASSERT_EQ(red.size(), 2);
    EXPECT_EQ(red[0].p1, QPoint(40, 21));
    EXPECT_EQ(red[0].p2, QPoint(40 + 280, 158));
    EXPECT_EQ(red[1].p2, QPoint(40 + 532, 284));
}

TEST(FinalRatios, SumLeaveAndLoadTexts)
{
    QcGridModel sub;
    subDGrid(sub);
    for (int k = 1; k <= 3; ++k)
        Grid_SetCellByNames(sub, QString("자재%1").arg(k), "최종보정배합비", QStringList{"30", "25", "25"}[k - 1]);
    EXPECT_EQ(RatioRow_SumText(sub, "최종보정배합비", 4, "20"), "100");
    EXPECT_EQ(FinalRatio_LeaveText("33.333"), "33.3");
    EXPECT_EQ(FinalRatio_LeaveText(""), "");
    EXPECT_EQ(FinalRatio_LoadText("12.345"), "12.3");
    EXPECT_EQ(FinalRatio_LoadText("0"), "");
    EXPECT_EQ(FinalRatio_LoadText(""), "");
}

// A save keeps the sieves in the grid's order from 0, the pan at the number of sieves + 2; never the 조립률 row; no
// rows at all without a grade.
TEST(SieveSave, CatalogueOrderPanAfterAGapNoModulusRow)
{
    QList<SieveRow> rows;
    for (int i = 0; i < 9; ++i)
        rows << SieveRow{QString("0%1").arg(100 + 10 * i), QString::number(i), "*", "100", "0", {QString::number(i)}};
    rows << SieveRow{"9000", "PAN", "", "", "", {"7", "", "", "3"}};
    QcGridModel c, save;
    loadSieves(c, rows);
    SieveSave_Fill(c, "1001", save);
    ASSERT_EQ(save.rowCount(), 10);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(at(save, "ORDNO", i), QString::number(i));
        EXPECT_EQ(at(save, "SIEVE_CD", i), rows[i].code);
        EXPECT_EQ(at(save, "SIEVE_AMT1", i), QString::number(i));
    }
    EXPECT_EQ(at(save, "ORDNO", 9), "11");
    EXPECT_EQ(at(save, "SIEVE_CD", 9), "9000");
    EXPECT_EQ(at(save, "SIEVE_AMT4", 9), "3");
    EXPECT_EQ(at(save, "R_MAX", 9), "");
    EXPECT_EQ(save.hint(), "QM_QCC_0016_SIEVE");

    SieveSave_Fill(c, "  ", save);
    EXPECT_EQ(save.rowCount(), 0);
}

} // namespace

} // namespace plant_combined_grading_test
