// The weighing inspection's grids as the form lays them out: what the option set changes in the aggregate grid and
// the weighing rows, Return's walk through the aggregate inputs, the ticked rows of a row delete and the cells moved
// between the grids and the calculations' value objects.
#include "plant/weighing/core/WeighingCheckGrids.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_weighing_check_grids_test {

using namespace weighingGrids;

namespace {

int width(const QcGridModel& g, const QString& column)
{
    return g.colWidth(Grid_ColByName(g, column));
}

QString cell(const QcGridModel& g, const QString& column, int row)
{
    return Grid_GetCellByCol(g, column, row);
}

QString cellAt(const QcGridModel& g, const QString& column, const QString& row)
{
    return Grid_GetCellByRow(g, Grid_ColByName(g, column), row);
}

// The option set decides which columns the aggregate grid shows and what the ratio caption spans.
TEST(WeighingGrids, AggregateColumnsFollowTheOptionSet)
{
    struct Case
    {
        const char* bj1;
        const char* wgrate;
        bool fiveMm, cross, aggregateRatios, waterRatios;
        const char* captionOver; // the column the "사용비율(%)" caption starts at
        int captionSpan;
    };
    const Case cases[] = {
        {"", "", true, false, false, false, "W_BI_MARK", 2},
        {"입도보정1", "W사용비율", true, false, false, true, "W_BI_MARK", 2},
        {"입도보정4", "", true, false, true, false, "SG_BI_MARK", 2},
        {"입도보정4", "W사용비율 적용", true, false, true, true, "SG_BI_MARK", 4},
        {"입도보정7", "", false, true, false, false, "W_BI_MARK", 2},
        {"입도보정7-1", "", false, true, false, false, "W_BI_MARK", 2},
    };
    for (const Case& c : cases) {
        QcGridModel e;
        AggregateGrid_Layout(e);
        AggregateGrid_ApplyOptions(e, c.bj1, c.wgrate);
        const QString what = QString("%1 / %2").arg(c.bj1, c.wgrate);
        EXPECT_EQ(width(e, "A") > 0, c.fiveMm) << what.toStdString();
        EXPECT_EQ(width(e, "B") > 0, c.fiveMm) << what.toStdString();
        EXPECT_EQ(width(e, "SG1") > 0 && width(e, "SG4_MARK") > 0, c.cross) << what.toStdString();
        EXPECT_EQ(width(e, "SG_BI") > 0, c.aggregateRatios) << what.toStdString();
        EXPECT_EQ(width(e, "W_BI") > 0 && width(e, "W_BI_MARK") > 0, c.waterRatios) << what.toStdString();
        const int from = Grid_ColByName(e, c.captionOver);
        EXPECT_EQ(e.cellText(from, 0), "사용비율(%)") << what.toStdString();
        EXPECT_EQ(e.mergedRect(from, 0).width(), c.captionSpan) << what.toStdString();
        // The print labels travel hidden.
        EXPECT_EQ(width(e, "SG4_PRINT"), 0);
    }
}

TEST(WeighingGrids, AggregateGridShapedForAWeighing)
{
    QcGridModel e;
    AggregateGrid_Layout(e);
    EXPECT_EQ(width(e, "규격명"), 150);
    EXPECT_EQ(cellAt(e, "기호", "G1"), "25G");
    EXPECT_EQ(cellAt(e, "A_MARK", "S2"), "a1= ");
    EXPECT_EQ(cellAt(e, "C_MARK", "G3"), "d2= ");
    EXPECT_EQ(cellAt(e, "SG2_MARK", "S3"), "S3속G2");
    // Only the three waters have a ratio; W3 is the recovered water.
    EXPECT_EQ(cellAt(e, "W_BI_MARK", "S3"), "W3(회수수)");
    EXPECT_EQ(cellAt(e, "W_BI_MARK", "S4"), "");
    EXPECT_EQ(cellAt(e, "W_BI_MARK", "G1"), "");
}

TEST(WeighingGrids, WeighingCaptionsAndDensityColumnsFollowTheOptionSet)
{
    struct Case
    {
        const char* bj1;
        const char* dwbj;
        const char* water;
        const char* solid;
        bool densities;
    };
    const Case cases[] = {
        {"입도보정1", "", "슬러지 농도(%)", "고형분율(%)", false},
        {"입도보정1", "보정함 비율농도", "슬러지 농도(%)", "관리고형분율(%)", false},
        {"입도보정1", "보정함 비율농도 G", "관리슬러지농도(%)", "고형분율(%)", false},
        {"입도보정1", "보정함 측정농도", "관리슬러지농도(%)", "관리고형분율(%)", false},
        {"입도보정6", "", "슬러지 농도(%)", "고형분율(%)", true},
        {"입도보정6A", "", "슬러지 농도(%)", "고형분율(%)", false}, // "입도보정6" exactly
    };
    QcGridModel d;
    WeighingGrid_Layout(d);
    for (const Case& c : cases) {
        WeighingGrid_ApplyOptions(d, c.bj1, c.dwbj);
        EXPECT_EQ(d.cellText(Grid_ColByName(d, "AD_WATER"), 0), c.water) << c.dwbj;
        EXPECT_EQ(d.cellText(Grid_ColByName(d, "SOLID_C"), 0), c.solid) << c.dwbj;
        for (const char* n : {"SG_MILDO", "BG_MILDO", "SG_FM"})
            EXPECT_EQ(width(d, n), c.densities ? 90 : 0) << c.bj1 << " " << n;
    }
}

// Return walks down a column's input cells, then to the top of the next shown column; from the last column or the
// third water it leaves the grid (the measured masses of the analysis are next).
TEST(WeighingGrids, ReturnWalksTheAggregateInputs)
{
    QcGridModel e;
    AggregateGrid_Layout(e);
    AggregateGrid_ApplyOptions(e, "입도보정1", "W사용비율");
    auto step = [&e](const QString& col, const QString& row) {
        const AggregateStep s = AggregateGrid_ReturnStep(e, Grid_ColByName(e, col), Grid_RowByName(e, row));
        if (s.col < 0)
            return QString("c_gr");
        return e.columnHeaders().value(s.col) + "/" + e.rowHeaders().value(s.row);
    };
    EXPECT_EQ(step("A", "S1"), "A/S2");
    EXPECT_EQ(step("A", "S4"), "C/S1"); // a sits in the fine rows only: on to the next column with an input
    EXPECT_EQ(step("B", "G4"), "A/S1"); // b stands left of a
    EXPECT_EQ(step("C", "G4"), "W_BI/S1");
    EXPECT_EQ(step("W_BI", "S2"), "W_BI/S3");
    EXPECT_EQ(step("W_BI", "S3"), "c_gr");

    // "입도보정4": only S1 takes an a and G1 a b.
    AggregateGrid_ApplyOptions(e, "입도보정4", "");
    EXPECT_EQ(step("A", "S1"), "C/S1");
    EXPECT_EQ(step("B", "G1"), "A/S1");
    EXPECT_EQ(step("SG_BI", "G4"), "c_gr"); // no water ratios shown
}

// Ticked weighings leave the grid as a rows part takes them out (the stored ones by their code); the last one leaves
// one empty row with an unticked box, as a cleared weighing grid has.
TEST(WeighingGrids, TickedRowsAndTheirRemoval)
{
    QcGridModel d;
    WeighingGrid_Layout(d);
    WeighingGrid_AddRow(d, "1", "2026-01", {});
    WeighingGrid_AddRow(d, "1", "2026-01", {});
    Grid_SetCellByCol(d, "SUB_IN_CD", 1, "R1");
    Grid_SetCellByCol(d, "INSPT_TIME", 1, "08:00");
    Grid_SetCellByCol(d, "INSPT_TIME", 2, "09:00");
    Grid_SetCellByCol(d, "INSPT_TIME", 3, "10:00");
    GridLayout layout;
    layout.kind = GridKind::Rows;
    RowsPart part;
    part.tick = "삭제";
    part.rowKey = "SUB_IN_CD";
    part.emptyRow = [](QcGridModel& g, int) { WeighingGrid_Clear(g); };
    layout.rowsPart = part;
    const int del = Grid_ColByName(d, "삭제");
    d.setChecked(del, 1, true);
    d.setChecked(del, 3, true);
    const QList<int> ticked = recordRows::ticked(layout, d);
    EXPECT_EQ(ticked, QList<int>({1, 3}));
    recordRows::RowMarks marks;
    recordRows::removeRows(d, ticked, marks, part.emptyRow);
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(cell(d, "INSPT_TIME", 1), "09:00");

    d.setChecked(del, 1, true);
    recordRows::removeRows(d, recordRows::ticked(layout, d), marks, part.emptyRow);
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_FALSE(WeighingRow_HasData(d, 1));
    EXPECT_TRUE(d.hasCheckBox(del, 1));
    EXPECT_FALSE(d.isChecked(del, 1));
}

TEST(WeighingGrids, AddedRowTakesTheHeadersOptionAndTheSetsSymbols)
{
    QcGridModel d;
    WeighingGrid_Layout(d);
    QStringList symbols;
    for (int s = 0; s < weighing::kSlotCount; ++s)
        symbols << (s == weighing::kC1 ? "C" : s == weighing::kAD1 ? "AD" : "");
    const int r = WeighingGrid_AddRow(d, "7", "2026-01", symbols);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(cell(d, "OPTION_CD", r), "7");
    EXPECT_EQ(cell(d, "SERKE_NO", r), "2026-01");
    EXPECT_EQ(cell(d, "LBL_CEMENT1", r), "C");
    EXPECT_EQ(cell(d, "LBL_AD1", r), "AD");
    EXPECT_EQ(cell(d, "SERKE_CD", r), "");
}

// The cells go to the calculations and back by name: nothing is lost or moved to another slot.
TEST(WeighingGrids, CellsRoundTripThroughTheValueObjects)
{
    QcGridModel d, e, c;
    WeighingGrid_Layout(d);
    AggregateGrid_Layout(e);
    AnalysisGrid_Layout(c);
    Grid_SetCellByCol(d, "CB1_AD3", 1, "1.50");
    Grid_SetCellByCol(d, "MS_G2", 1, "920");
    Grid_SetCellByCol(d, "배합비", 1, "25-24-150");
    weighing::WeighingRow w = WeighingRow_Of(d, 1);
    EXPECT_EQ(w.value("CB1_AD3"), "1.50");
    EXPECT_EQ(w.value("배합비"), "25-24-150");
    w.set("MS_S1", "851");
    WeighingRow_Write(d, 1, w);
    EXPECT_EQ(cell(d, "MS_S1", 1), "851");
    EXPECT_EQ(cell(d, "MS_G2", 1), "920");

    Grid_SetCellByNames(e, "C", "G2", "1.5");
    weighing::AggregateRows rows = AggregateRows_Of(e);
    EXPECT_EQ(rows[5].value("C"), "1.5");
    rows[0].set("A", "3.2");
    AggregateRows_Write(e, rows);
    EXPECT_EQ(cellAt(e, "A", "S1"), "3.2");

    Grid_SetCellByNames(c, "W2", "측정치", "12");
    weighing::WeighingAnalysis a = Analysis_Of(c);
    EXPECT_EQ(a.cell("측정치", "W2"), "12");
    a.setCell("현장배합", "AD10", "3.00");
    a.setCell("시방BOM", "BW1", "175");
    Analysis_Write(c, a);
    EXPECT_EQ(cellAt(c, "AD10", "현장배합"), "3.00");
    EXPECT_EQ(cellAt(c, "BW1", "시방BOM"), "175");
}

TEST(WeighingGrids, LeavingAValueCellWritesItByItsRule)
{
    EXPECT_EQ(AggregateCell_LeaveText("C", "3.456", "1자리"), "3.5");
    EXPECT_EQ(AggregateCell_LeaveText("SG2", "12", "2자리"), "12.00");
    EXPECT_EQ(AggregateCell_LeaveText("A", " ", "1자리"), " ");
    EXPECT_EQ(AggregateCell_LeaveText("SG_BI", "40.55", "1자리"), "40.55"); // ratios go unformatted
}

} // namespace

} // namespace plant_weighing_check_grids_test
