// The grading rows of a planned delivery: the aggregate grid and the list joined by one table of cells, the option
// set's columns, adding, ticking and choosing materials, pastes between deliveries and the copy into the internal
// field-mix records.
#include "fieldmix/plan/core/PlanGrading.h"
#include "common/TestDb.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/Sequence.h"
#include "widgets/core/QcGridModel.h"

#include <QSet>

namespace fieldmix_plan_grading_test {

using namespace Qt::StringLiterals;

namespace {

// Takes a row index, not a name. Row 0 holds the captions, so data starts at row 1.
QString at(const QcGridModel& g, const QString& col, int row)
{
    return Grid_GetCellByCol(g, col, row);
}

// The aggregate grid's rows are found by name (S1 to S4, G1 to G4), so these checks do not depend
// on the order in which the layout places them.
QString gridAt(const QcGridModel& e, const QString& col, const QString& row)
{
    return Grid_GetCellByCol(e, col, Grid_RowByName(e, row));
}

// Both grids freshly laid out, built anew in each test so that no cell carries over. The list
// starts with the caption row and one empty row, which is why the tests write to row 1 without
// adding a row first.
struct Views
{
    QcGridModel e, list;
    Views()
    {
        GradingGrid_Layout(e);
        GradingList_Layout(list);
    }
};

// The delivery that new or pasted rows are to belong to. Its defaults differ from what grading()
// stores (option OPT9 against OPT1, order 0012 against 7), so a check can tell a value written
// from the target from one taken over from a source row.
GradingTarget deliveryTarget(const QString& isuSq = u"ISU2"_s, const QString& ordNo = u"0012"_s)
{
    GradingTarget t;
    t.optionCd = u"OPT9"_s;
    t.inDt = u"2026-03-10"_s;
    t.isuSq = isuSq;
    t.ordNo = ordNo;
    t.computer = u"PC1"_s;
    // Just three labels are given. A label column left out here still gets a text when a row is
    // added: LBL_C2 comes out as "c2".
    t.printLabels = {{u"LBL_CEMENT1"_s, u"C"_s}, {u"LBL_SG1"_s, u"S"_s}, {u"LBL_AD10"_s, u"AD10"_s}};
    return t;
}

// Fills each mapped list column with its own value, copies list to grid and grid to a second list,
// and compares. The round trip alone would also pass if two cells were swapped in both directions,
// so the spot checks in between pin single cells by name.
TEST(PlanGradingViews, EveryMappedCellTravelsBothWaysThroughOneListColumn)
{
    Views v;
    QSet<QString> listCols;
    for (int c = 1; c < v.list.colCount(); ++c)
        listCols << v.list.columnHeaders().value(c);
    // Two cells sharing one list column would overwrite each other on the way back from the grid,
    // so each column may be mapped once.
    QSet<QString> seen;
    const int row = 1;
    int i = 0;
    for (const GradingCell& c : gradingCellMap()) {
        EXPECT_TRUE(listCols.contains(c.listCol)) << c.listCol.toStdString();
        EXPECT_FALSE(seen.contains(c.listCol)) << "mapped twice: " << c.listCol.toStdString();
        seen << c.listCol;
        // The values run v1, v2 and so on up to v93 (8 aggregates with 11 cells each, plus 5
        // waters). As no two are alike, a matching cell can only have come from its own column.
        Grid_SetCellByCol(v.list, c.listCol, row, u"v%1"_s.arg(++i));
    }
    // a or b, 4 cross contents, c or d, the ratio and 4 material fields per aggregate, and the five waters.
    EXPECT_EQ(gradingCellMap().size(), 8 * 11 + 5);

    // "L" copies from the list row into the grid; "G" further down copies from the grid into the
    // list row.
    GradingRow_Copy(v.e, v.list, u"L"_s, row);
    // These are the pairs whose names do not follow from each other. A and B count from zero (A at
    // S3 is A2, B at G4 is B3), a cross column turns round with the row's kind (SG2 is G2_IN_S1 at
    // S1 but S2_IN_G1 at G1), and W_BI leads to a differently named column depending on the row.
    const struct
    {
        const char* gridCol;
        const char* gridRow;
        const char* listCol;
    } spots[] = {{"SG2", "S1", "G2_IN_S1"},
                 {"SG2", "G1", "S2_IN_G1"},
                 {"SG4", "S3", "G4_IN_S3"},
                 {"A", "S3", "A2"},
                 {"B", "G4", "B3"},
                 {"C", "G2", "D1"},
                 {"W_BI", "S4", "AD_WATER"},
                 {"W_BI", "G1", "SOLID_C"},
                 {"W_BI", "S3", "W3_BI"},
                 {"SG_BI", "G3", "BG3_BI"},
                 {"ITEMG_NM", "G2", "BG2_ITEMG_NM"},
                 {"ITEM_CD", "S4", "S4_ITEM_CD"}};
    for (const auto& s : spots)
        EXPECT_EQ(gridAt(v.e, s.gridCol, s.gridRow), at(v.list, s.listCol, row)) << s.gridCol << " " << s.gridRow;
    // A grid cell without a list column yields an empty name, not some neighbouring column.
    EXPECT_EQ(gradingListColumn(u"W_BI"_s, u"G2"_s), QString()); // G2–G4 hold no water
    EXPECT_EQ(gradingListColumn(u"A"_s, u"G1"_s), QString());    // a belongs to the fine aggregates

    // Back into an emptied row: every mapped column again, the material's shown name not among them.
    QcGridModel copy;
    // A second, empty list: whatever it holds after the copy must have passed through the grid,
    // which a copy back into the first list could not show.
    GradingList_Layout(copy);
    GradingRow_Copy(v.e, copy, u"G"_s, row);
    for (const GradingCell& c : gradingCellMap())
        EXPECT_EQ(at(copy, c.listCol, row), at(v.list, c.listCol, row)) << c.listCol.toStdString();
}

// Three cases in one copy: S1 has two different names and shows both, G1 has the same name twice
// and shows it once, and S2 has neither and stays blank without a stray slash.
TEST(PlanGradingViews, ShownMaterialJoinsNameAndGroupOnlyWhenTheyDiffer)
{
    Views v;
    Grid_SetCellByCol(v.list, u"S1_ITEM_NM"_s, 1, u"세척사"_s);
    Grid_SetCellByCol(v.list, u"S1_ITEMG_NM"_s, 1, u"잔골재"_s);
    Grid_SetCellByCol(v.list, u"BG1_ITEM_NM"_s, 1, u"부순자갈"_s);
    Grid_SetCellByCol(v.list, u"BG1_ITEMG_NM"_s, 1, u"부순자갈"_s);
    GradingRow_Copy(v.e, v.list, u"L"_s, 1);
    EXPECT_EQ(gridAt(v.e, u"규격명"_s, u"S1"_s), u"세척사/잔골재"_s);
    EXPECT_EQ(gridAt(v.e, u"규격명"_s, u"G1"_s), u"부순자갈"_s);
    EXPECT_EQ(gridAt(v.e, u"규격명"_s, u"S2"_s), QString());
}

// Labels and values sit side by side in the same grid, so clearing has to tell them apart by
// column. The test checks the labels of the fresh layout, then fills a value, a digit rule and a
// material name and expects just those three to go.
TEST(PlanGradingViews, LayoutMarksLabelsAndClearingKeepsThem)
{
    Views v;
    EXPECT_EQ(gridAt(v.e, u"기호"_s, u"G2"_s), u"40G"_s);
    EXPECT_EQ(gridAt(v.e, u"A_MARK"_s, u"S2"_s), u"a1= "_s);
    EXPECT_EQ(gridAt(v.e, u"C_MARK"_s, u"G1"_s), u"d = "_s);
    // The row's aggregate comes first in a cross label and the column's second: SG3 at S2 reads
    // S2속G3, while SG1 at G4 reads G4속S1.
    EXPECT_EQ(gridAt(v.e, u"SG3_MARK"_s, u"S2"_s), u"S2속G3"_s);
    EXPECT_EQ(gridAt(v.e, u"SG1_MARK"_s, u"G4"_s), u"G4속S1"_s);
    EXPECT_EQ(gridAt(v.e, u"W_BI_MARK"_s, u"S4"_s), u"슬러지"_s);
    EXPECT_EQ(gridAt(v.e, u"W_BI_MARK"_s, u"G1"_s), u"고형분"_s);
    EXPECT_EQ(v.e.cellText(Grid_ColByName(v.e, u"C_MARK"_s), 0), u"표면수 %"_s);
    // One empty row, its boxes unticked.
    EXPECT_EQ(v.list.rowCount(), 2);
    EXPECT_TRUE(v.list.hasCheckBox(Grid_ColByName(v.list, u"삭제"_s), 1));
    EXPECT_EQ(v.list.cellText(Grid_ColByName(v.list, u"G2_IN_S1"_s), 0), u"S1속G2"_s);
    EXPECT_EQ(v.list.cellText(Grid_ColByName(v.list, u"S2_IN_G1"_s), 0), u"G1속S2"_s);

    Grid_SetCellByNames(v.e, u"A"_s, u"S1"_s, u"3.2"_s);
    // The digit rule is cleared along with the value, otherwise the next row shown in the grid
    // would be formatted by the previous row's rule.
    Grid_SetCellByNames(v.e, u"A_DECIMAL"_s, u"S1"_s, u"1"_s);
    Grid_SetCellByNames(v.e, u"규격명"_s, u"S1"_s, u"세척사"_s);
    GradingGrid_ClearValues(v.e);
    EXPECT_EQ(gridAt(v.e, u"A"_s, u"S1"_s), QString());
    EXPECT_EQ(gridAt(v.e, u"A_DECIMAL"_s, u"S1"_s), QString());
    EXPECT_EQ(gridAt(v.e, u"규격명"_s, u"S1"_s), QString());
    EXPECT_EQ(gridAt(v.e, u"A_MARK"_s, u"S1"_s), u"a = "_s);
    EXPECT_EQ(gridAt(v.e, u"기호"_s, u"G4"_s), u"13G"_s);
}

// The option text may name several corrections at once, and they interact. 7 swaps the a to d
// columns for the cross contents, 4 brings in the ratios, and 6 shows the fineness column on its
// own but not together with 4. The list's waters show in the one case that has 4 together with
// W사용비율.
TEST(PlanGradingViews, OptionSetChoosesTheColumnsOfBothViews)
{
    const struct
    {
        const char* bj1;
        const char* wgrate;
        bool cross, ratios, waters, fineness;
    } cases[] = {
        {"입도보정1", "", false, false, false, false},        {"입도보정7", "", true, false, false, false},
        {"입도보정4", "W사용비율", false, true, true, false}, {"입도보정4 입도보정7", "W", true, true, false, false},
        {"입도보정6", "", false, false, false, true},         {"입도보정6 입도보정4", "", false, true, false, false},
    };
    for (const auto& c : cases) {
        Views v;
        const int width = GradingColumns_Apply(v.e, v.list, QString::fromUtf8(c.bj1), QString::fromUtf8(c.wgrate));
        // Columns are hidden by giving them width 0, not by removing them, so looking them up by
        // name works under every option set.
        auto w = [](const QcGridModel& g, const QString& n) { return g.colWidth(Grid_ColByName(g, n)); };
        SCOPED_TRACE(c.bj1);
        EXPECT_EQ(w(v.e, u"SG2"_s), c.cross ? 30 : 0);
        EXPECT_EQ(w(v.e, u"SG2_MARK"_s), c.cross ? 50 : 0);
        EXPECT_EQ(w(v.e, u"A"_s), c.cross ? 0 : 30);
        EXPECT_EQ(w(v.e, u"B_MARK"_s), c.cross ? 0 : 40);
        EXPECT_EQ(w(v.e, u"SG_BI"_s), c.ratios ? 30 : 0);
        // The grid's own water column keeps its width in all six cases; it is the list's W3_BI
        // that comes and goes.
        EXPECT_EQ(w(v.e, u"W_BI"_s), 40);
        EXPECT_EQ(w(v.list, u"A2"_s), c.cross ? 0 : 40);
        EXPECT_EQ(w(v.list, u"S4_IN_G4"_s), c.cross ? 50 : 0);
        EXPECT_EQ(w(v.list, u"BG2_BI"_s), c.ratios ? 40 : 0);
        EXPECT_EQ(w(v.list, u"W3_BI"_s), c.waters ? 40 : 0);
        EXPECT_EQ(w(v.list, u"SG_MILDO"_s), c.fineness ? 90 : 0);
        // The ratios' caption stands over the ratio columns when they show, else over the waters.
        const QString over = c.ratios ? u"SG_BI_MARK"_s : u"W_BI_MARK"_s;
        EXPECT_EQ(v.e.cellText(Grid_ColByName(v.e, over), 0), u"사용비율(%)"_s);
        // The returned width is the sum of the grid's column widths plus a fixed 30. Hidden
        // columns add nothing, so it shrinks and grows with the option set.
        int sum = 30;
        for (int col = 0; col < v.e.colCount(); ++col)
            sum += v.e.colWidth(col);
        EXPECT_EQ(width, sum);
    }
}

// Two rules overlap. A cell is locked where its aggregate has no such value (A on gravel, B on
// sand, W_BI at G2), whatever the option. Under 입도보정4 A stays open at S1 but locks at S2, and B
// stays open at G1 but locks at G3. C and the cross contents stay open in both.
TEST(PlanGradingViews, LockedCellsFollowTheAggregateAndTheRatioCorrection)
{
    Views v;
    const struct
    {
        const char* col;
        const char* row;
        bool plain, mode4;
    } cases[] = {{"A", "S1", false, false},    {"A", "S2", false, true},     {"A", "G1", true, true},
                 {"B", "G1", false, false},    {"B", "G3", false, true},     {"B", "S4", true, true},
                 {"W_BI", "S4", false, false}, {"W_BI", "G1", false, false}, {"W_BI", "G2", true, true},
                 {"C", "G4", false, false},    {"SG3", "S2", false, false}};
    for (const auto& c : cases) {
        const int col = Grid_ColByName(v.e, QString::fromUtf8(c.col));
        const int row = Grid_RowByName(v.e, QString::fromUtf8(c.row));
        EXPECT_EQ(GradingGrid_Locked(v.e, col, row, u"입도보정1"_s), c.plain) << c.col << " " << c.row;
        EXPECT_EQ(GradingGrid_Locked(v.e, col, row, u"입도보정4"_s), c.mode4) << c.col << " " << c.row << " (4)";
    }
}

// The first call fills the one empty row in place, so the count stays at 2 and the result is row
// 1. Once that row holds data, the second call appends row 2, starting from a copy of the current
// row with the values that belong to one inspection left out.
TEST(PlanGradingRows, AddingReusesTheOnlyEmptyRowAndOtherwiseTakesOverTheCurrentRow)
{
    Views v;
    const GradingTarget t = deliveryTarget();
    const int first = GradingRow_Add(v.list, 1, t);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(v.list.rowCount(), 2);
    // The day, not a blank: the register lists a row by its INSPT_DT.
    EXPECT_EQ(at(v.list, u"INSPT_DT"_s, 1), u"2026-03-10"_s);
    EXPECT_EQ(at(v.list, u"IN_CD"_s, 1), u"ISU2"_s);
    EXPECT_EQ(at(v.list, u"ORD_NO"_s, 1), u"0012"_s);
    EXPECT_EQ(at(v.list, u"OPTION_CD"_s, 1), u"OPT9"_s);
    EXPECT_EQ(at(v.list, u"LBL_C2"_s, 1), u"c2"_s);
    EXPECT_EQ(at(v.list, u"LBL_AD10"_s, 1), u"AD10"_s);
    EXPECT_EQ(at(v.list, u"TARVOSYS_CNM"_s, 1), u"PC1"_s);

    // Holds cells of both kinds, those to be taken over and those to be dropped. The hash has no
    // fixed order, which does no harm because each cell is written on its own.
    const QHash<QString, QString> filled = {
        {u"BP_DIV"_s, u"1호기"_s},    {u"INSPT_TIME"_s, u"08:30"_s}, {u"A0"_s, u"3.2"_s},
        {u"D3"_s, u"0.6"_s},          {u"G2_IN_S1"_s, u"1.5"_s},     {u"BG4_BI"_s, u"30"_s},
        {u"S2_ITEM_CD"_s, u"1001"_s}, {u"AD_WATER"_s, u"2"_s},       {u"SOLID_C"_s, u"1.2"_s},
        {u"W2_BI"_s, u"20"_s},        {u"REMARK"_s, u"오전"_s},      {u"ISU_DIV"_s, u"발행"_s},
        {u"CB2_C1"_s, u"320"_s}};
    for (auto it = filled.cbegin(); it != filled.cend(); ++it)
        Grid_SetCellByCol(v.list, it.key(), 1, it.value());
    const int second = GradingRow_Add(v.list, 1, t);
    EXPECT_EQ(second, 2);
    for (const char* kept : {"BP_DIV", "A0", "D3", "G2_IN_S1", "BG4_BI", "S2_ITEM_CD", "AD_WATER", "SOLID_C", "W2_BI"})
        EXPECT_EQ(at(v.list, QString::fromUtf8(kept), 2), filled.value(QString::fromUtf8(kept))) << kept;
    // The time, the remark, the issue flag and the result CB2_C1 describe the earlier row alone
    // and must not reappear in the new one.
    for (const char* dropped : {"INSPT_TIME", "REMARK", "ISU_DIV", "CB2_C1", "SUB_IN_CD"})
        EXPECT_EQ(at(v.list, QString::fromUtf8(dropped), 2), QString()) << dropped;
    // The new row also becomes the current one, so whatever acts on the current row next works on
    // it and not on the row it was copied from.
    EXPECT_EQ(v.list.currentRow(), 2);
}

// The result tells whether anything was filled in. Each blank field is filled separately: a row
// marked 재발행 keeps that mark and its old date, and if only the date is missing, only the date is
// written.
TEST(PlanGradingRows, TickingPrintFillsOnlyBlankIssueFlags)
{
    Views v;
    EXPECT_TRUE(GradingRow_PrintTicked(v.list, 1, u"2026-03-11"_s));
    EXPECT_EQ(at(v.list, u"ISU_DIV"_s, 1), u"발행"_s);
    EXPECT_EQ(at(v.list, u"PR_DIV"_s, 1), u"*"_s);
    EXPECT_EQ(at(v.list, u"ISU_DT"_s, 1), u"2026-03-11"_s);

    Grid_SetCellByCol(v.list, u"ISU_DIV"_s, 1, u"재발행"_s);
    Grid_SetCellByCol(v.list, u"ISU_DT"_s, 1, u"2026-03-01"_s);
    EXPECT_FALSE(GradingRow_PrintTicked(v.list, 1, u"2026-03-12"_s));
    EXPECT_EQ(at(v.list, u"ISU_DIV"_s, 1), u"재발행"_s);
    EXPECT_EQ(at(v.list, u"ISU_DT"_s, 1), u"2026-03-01"_s);

    // Printed before, its date lost: the issue date fills it.
    Grid_SetCellByCol(v.list, u"ISU_DT"_s, 1, QString());
    EXPECT_TRUE(GradingRow_PrintTicked(v.list, 1, u"2026-03-12"_s));
    EXPECT_EQ(at(v.list, u"ISU_DT"_s, 1), u"2026-03-12"_s);
}

// The two digit rules arrive as text and cover different columns. The first, "2", formats A and
// the cross contents (3.2 becomes 3.20, 1 becomes 1.00); the second, "1", formats C (4.567 becomes
// 4.6). Results go to the grid and to the list row alike, so the two views stay equal.
TEST(PlanGradingRows, ChoosingAMaterialReformatsTheRowByItsDigitRules)
{
    Views v;
    // Under this option A has width 0 and the cross contents show. A is reformatted all the same,
    // so the digit rules do not depend on which columns are visible.
    GradingColumns_Apply(v.e, v.list, u"입도보정7"_s, QString());
    const int s2 = Grid_RowByName(v.e, u"S2"_s);
    Grid_SetCellByNames(v.e, u"A"_s, u"S2"_s, u"3.2"_s);
    Grid_SetCellByNames(v.e, u"C"_s, u"S2"_s, u"4.567"_s);
    Grid_SetCellByNames(v.e, u"SG3"_s, u"S2"_s, u"1"_s);
    GradingMaterial m{false, u"1001"_s, u"세척사"_s, u"1010"_s, u"잔골재"_s};
    EXPECT_TRUE(GradingMaterial_Apply(v.e, v.list, s2, 1, m, u"2"_s, u"1"_s));
    // Choosing a material joins name and group with spaces around the slash, whereas copying a row
    // from the list joins them without.
    EXPECT_EQ(gridAt(v.e, u"규격명"_s, u"S2"_s), u"세척사 / 잔골재"_s);
    EXPECT_EQ(gridAt(v.e, u"A"_s, u"S2"_s), u"3.20"_s);
    EXPECT_EQ(gridAt(v.e, u"C"_s, u"S2"_s), u"4.6"_s);
    EXPECT_EQ(gridAt(v.e, u"SG3"_s, u"S2"_s), u"1.00"_s);
    EXPECT_EQ(gridAt(v.e, u"SG1"_s, u"S2"_s), QString()); // blank stays blank
    EXPECT_EQ(at(v.list, u"A1"_s, 1), u"3.20"_s);
    EXPECT_EQ(at(v.list, u"C1"_s, 1), u"4.6"_s);
    EXPECT_EQ(at(v.list, u"G3_IN_S2"_s, 1), u"1.00"_s);
    EXPECT_EQ(at(v.list, u"S2_ITEMG_NM"_s, 1), u"잔골재"_s);
    EXPECT_EQ(gridAt(v.e, u"C_DECIMAL"_s, u"S2"_s), u"1"_s);

    // The same material again: its rules are read again, nothing is reformatted.
    Grid_SetCellByNames(v.e, u"A"_s, u"S2"_s, u"3.2"_s);
    // With the rule now at 0 digits a reformat would turn 3.2 into 3. The material is unchanged,
    // so the number stays as typed and the call returns false, yet A_DECIMAL already holds the new
    // rule.
    EXPECT_FALSE(GradingMaterial_Apply(v.e, v.list, s2, 1, m, u"0"_s, u"0"_s));
    EXPECT_EQ(gridAt(v.e, u"A"_s, u"S2"_s), u"3.2"_s);
    EXPECT_EQ(gridAt(v.e, u"A_DECIMAL"_s, u"S2"_s), u"0"_s);

    GradingMaterial cancel;
    // A cancelled choice is a way to remove the material: code, name and group go from both views,
    // while the grading numbers of the row remain.
    cancel.cancel = true;
    GradingMaterial_Apply(v.e, v.list, s2, 1, cancel, QString(), QString());
    EXPECT_EQ(gridAt(v.e, u"ITEM_CD"_s, u"S2"_s), QString());
    EXPECT_EQ(gridAt(v.e, u"규격명"_s, u"S2"_s), QString());
    EXPECT_EQ(at(v.list, u"S2_ITEM_CD"_s, 1), QString());
    EXPECT_EQ(at(v.list, u"S2_ITEMG_NM"_s, 1), QString());
    EXPECT_EQ(gridAt(v.e, u"A"_s, u"S2"_s), u"3.2"_s);
}

// ---- Stored rows ----

const QString kD = u"D1"_s, kS = u"S1"_s, kP = u"1-52P"_s, kDay = u"2026-03-10"_s;

// Runs against a real table set. grading() puts rows into the plan's table QM_QCC_0006_2, the save
// copies them into QM_QCC_0006, and internal() reads the outcome back from there.
class PlanGradingDb : public qctest::DbTest
{
protected:
    GradingScope scope{kD, kS, kP};
    const GridLayout layout = GradingList_FieldLayout();

    void SetUp() override
    {
        DbTest::SetUp();
        registerFieldMixRecordProcedures();
    }
    // With an empty sub key this reads all rows of a delivery; with a sub key it reads that one
    // row, or none if the key does not exist.
    qcdb::RowSet stored(const QString& inCd, const QString& sub = QString())
    {
        return GradingRows_Stored(*db, inCd, sub);
    }

    // Besides the parameters it stores fixed values of two kinds: ones a paste should carry along
    // (G2_IN_S1, SOLID_C) and results it should drop (CB2_C1, TOTAL1). LBL_B1 is left unset on
    // purpose of the display test, which expects the default label there.
    void grading(const QString& inCd, const QString& sub, int sno, const QString& bp, const QString& time,
                 const QString& a0, const QString& option = u"OPT1"_s)
    {
        db->exec(
            u"INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SNO, INSPT_DT, ORD_NO, OPTION_CD, "
            "BP_DIV, INSPT_TIME, A0, G2_IN_S1, S1_ITEM_CD, LBL_AD10, SOLID_C, CB2_C1, TOTAL1, TARVOSYS_CNM) "
            "VALUES (?, ?, ?, ?, ?, ?, '7', ?, ?, ?, ?, '1.5', '1001', 'AD', '1.1', '320', '2400', 'OLD')"_s,
            {kD, kS, inCd, sub, sno, kDay, option, bp, time, a0});
    }
    // Sorted by time first, so the tests can address records by index: 08:30 is record 0 and 13:00
    // is record 1, whatever numbers they were given.
    qcdb::RowSet internal()
    {
        return db->select(u"SELECT IN_CD, INSPT_DT, BP_DIV, INSPT_TIME, OPTION_CD, A0, G2_IN_S1, S1_ITEM_CD, "
                          "LBL_AD10, SOLID_C, V_DIV, PRODUCT_CD FROM QM_QCC_0006 ORDER BY INSPT_TIME, IN_CD"_s);
    }
    // The rows carry just position, plant, time and sub key; the grading values are read from the
    // stored rows of ISU1. DAYOPT differs from the option stored in the rows, which shows whose
    // option a saved record received.
    InternalSaveRequest request(const QList<InternalSaveRow>& rows)
    {
        InternalSaveRequest r;
        r.scope = scope;
        r.day = kDay;
        r.optionCd = u"DAYOPT"_s;
        r.isuSq = u"ISU1"_s;
        r.today = kDay;
        r.rows = rows;
        return r;
    }
};

// Guards against a list column that has no counterpart in the table. A new column that exists on
// the screen alone has to be added to the expected names, in the list's own order, since the
// comparison is by sequence.
TEST_P(PlanGradingDb, ListColumnsAreTheStoredColumns)
{
    const QStringList stored = db->columnNames(u"QM_QCC_0006_2"_s);
    QSet<QString> upper;
    // Both sides are brought to upper case first, so the letter case in which a database reports
    // its column names does not matter.
    for (const QString& s : stored)
        upper << UpperAscii(s);
    QStringList screenOnly;
    for (const GradingListColumn& c : gradingListColumns())
        if (!upper.contains(UpperAscii(c.name)))
            screenOnly << c.name;
    // The tick boxes and the 5-mm columns the table does not keep.
    EXPECT_EQ(screenOnly, (QStringList{u"삭제"_s, u"출력"_s, u"5MM_A0"_s, u"5MM_A1"_s, u"5MM_A2"_s, u"5MM_A3"_s,
                                       u"5MM_B0"_s, u"5MM_B1"_s, u"5MM_B2"_s, u"5MM_B3"_s, u"5MM_C0"_s, u"5MM_C1"_s,
                                       u"5MM_C2"_s, u"5MM_C3"_s, u"5MM_D0"_s, u"5MM_D1"_s, u"5MM_D2"_s, u"5MM_D3"_s}));
}

TEST_P(PlanGradingDb, StoredRowsShowInOrderWithUntickedBoxes)
{
    // Stored in reverse, B before A, to show that the reading puts them in order. The ISU9 row
    // must not appear, so the list ends with the caption row and two data rows.
    grading(u"ISU1"_s, u"B"_s, 2, u"2호기"_s, u"13:00"_s, u"3.0"_s);
    grading(u"ISU1"_s, u"A"_s, 1, u"1호기"_s, u"08:30"_s, u"3.2"_s);
    grading(u"ISU9"_s, u"A"_s, 1, u"1호기"_s, u"09:00"_s, u"9.9"_s);
    Views v;
    recordRows::show(layout, v.list, stored(u"ISU1"_s));
    EXPECT_EQ(v.list.rowCount(), 3);
    EXPECT_EQ(at(v.list, u"SUB_IN_CD"_s, 1), u"A"_s);
    EXPECT_EQ(at(v.list, u"A0"_s, 2), u"3.0"_s);
    EXPECT_EQ(at(v.list, u"LBL_B1"_s, 2), u"b1"_s);
    EXPECT_FALSE(v.list.isChecked(Grid_ColByName(v.list, u"출력"_s), 2));
    EXPECT_EQ(stored(u"ISU1"_s, u"B"_s).size(), 1);
    // A delivery without rows leaves the one empty row.
    EXPECT_EQ(GradingRows_Show(v.list, stored(u"NONE"_s)), 0);
    EXPECT_EQ(v.list.rowCount(), 2);
    EXPECT_EQ(at(v.list, u"SUB_IN_CD"_s, 1), QString());
}

// The three modes differ in what they do to the list and to the keys. Bulk replaces the list and
// writes the target's option, Insert adds below the current row and keeps the source's option, and
// Overwrite keeps the current row's SUB_IN_CD. All three put the target's IN_CD into the row, and
// the result is the last row written.
TEST_P(PlanGradingDb, PastedRowsLandInTheTargetDeliveryWithoutTheirResults)
{
    grading(u"ISU1"_s, u"A"_s, 1, u"1호기"_s, u"08:30"_s, u"3.2"_s);
    grading(u"ISU1"_s, u"B"_s, 2, u"2호기"_s, u"13:00"_s, u"3.0"_s);
    const GradingTarget t = deliveryTarget(u"ISU2"_s, u"0044"_s);

    // Bulk: every source row, replacing the list, each with the target's keys, the day's option and no results.
    Views bulk;
    GradingRow_Add(bulk.list, 1, t);
    GradingRow_Add(bulk.list, 1, t);
    const int last = GradingRows_Paste(bulk.list, 1, stored(u"ISU1"_s), GradingPasteMode::Bulk, t);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(bulk.list.rowCount(), 3);
    for (int r : {1, 2}) {
        EXPECT_EQ(at(bulk.list, u"IN_CD"_s, r), u"ISU2"_s);
        EXPECT_EQ(at(bulk.list, u"ORD_NO"_s, r), u"0044"_s);
        EXPECT_EQ(at(bulk.list, u"OPTION_CD"_s, r), u"OPT9"_s);
        EXPECT_EQ(at(bulk.list, u"INSPT_DT"_s, r), u"2026-03-10"_s);
        // The source's sub key must not come along, as it identifies a row of the other delivery.
        EXPECT_EQ(at(bulk.list, u"SUB_IN_CD"_s, r), QString());
        EXPECT_EQ(at(bulk.list, u"CB2_C1"_s, r), QString());
        EXPECT_EQ(at(bulk.list, u"TOTAL1"_s, r), QString());
        EXPECT_EQ(at(bulk.list, u"SOLID_C"_s, r), u"1.1"_s);
    }
    EXPECT_EQ(at(bulk.list, u"BP_DIV"_s, 2), u"2호기"_s);

    // One row inserted into another delivery belongs to that delivery; its option set stays the source's.
    Views one;
    Grid_SetCellByCol(one.list, u"BP_DIV"_s, 1, u"3호기"_s);
    Grid_SetCellByCol(one.list, u"SUB_IN_CD"_s, 1, u"KEEP"_s);
    const int inserted = GradingRows_Paste(one.list, 1, stored(u"ISU1"_s, u"B"_s), GradingPasteMode::Insert, t);
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(at(one.list, u"IN_CD"_s, 2), u"ISU2"_s);
    EXPECT_EQ(at(one.list, u"ORD_NO"_s, 2), u"0044"_s);
    EXPECT_EQ(at(one.list, u"OPTION_CD"_s, 2), u"OPT1"_s);
    EXPECT_EQ(at(one.list, u"SUB_IN_CD"_s, 2), QString());
    EXPECT_EQ(at(one.list, u"A0"_s, 2), u"3.0"_s);

    // Over the current row: the row keeps its own key.
    const int over = GradingRows_Paste(one.list, 1, stored(u"ISU1"_s, u"A"_s), GradingPasteMode::Overwrite, t);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(at(one.list, u"SUB_IN_CD"_s, 1), u"KEEP"_s);
    EXPECT_EQ(at(one.list, u"BP_DIV"_s, 1), u"1호기"_s);
    EXPECT_EQ(at(one.list, u"IN_CD"_s, 1), u"ISU2"_s);

    // Nothing stored under the key: nothing pasted.
    EXPECT_EQ(GradingRows_Paste(one.list, 1, stored(u"ISU1"_s, u"Z"_s), GradingPasteMode::Overwrite, t), -1);
}

// A record counts as existing when day, plant and time match. The callback is asked only then, and
// its answer decides between replacing and leaving alone. Creating takes the day's option and
// draws a number; replacing takes the row's option and keeps the record's number.
TEST_P(PlanGradingDb, InternalSaveCreatesNumberedRecordsAndReplacesOnlyWhenAllowed)
{
    // Creating a record needs a registered counter to draw its number from, so this comes before
    // the first save.
    qcdb::ensureSequence(*db, u"QCC_0006_01"_s, u"QCC000601"_s);
    grading(u"ISU1"_s, u"A"_s, 1, u"1호기"_s, u"08:30"_s, u"3.2"_s, u"ROWOPT"_s);
    grading(u"ISU1"_s, u"B"_s, 2, u""_s, u"13:00"_s, u"3.0"_s, u"ROWOPT"_s);
    grading(u"ISU1"_s, u"C"_s, 3, u"1호기"_s, u"08:30"_s, u"5.5"_s, u"ROWOPT"_s);
    // A record of the afternoon without a plant (NULL) already exists.
    db->exec(u"INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, BP_DIV, INSPT_TIME, A0, "
             "OPTION_CD, V_DIV) VALUES (?, ?, ?, 'OLD1', ?, NULL, '13:00', '9.9', 'OLDOPT', '1')"_s,
             {kD, kS, kP, kDay});

    // Nothing ticked: nothing written, nothing said.
    InternalSaveResult none = GradingRows_SaveInternal(*db, request({}), nullptr);
    EXPECT_EQ(none.written, 0);
    EXPECT_TRUE(none.messages.isEmpty());

    // Row 2 meets the plant-less record and is refused; rows 1 and 3 share plant and time: 1 creates, 3 asks.
    QList<int> asked;
    const InternalSaveResult first = GradingRows_SaveInternal(
        *db,
        request(
            {{1, u"1호기"_s, u"08:30"_s, u"A"_s}, {2, u""_s, u"13:00"_s, u"B"_s}, {3, u"1호기"_s, u"08:30"_s, u"C"_s}}),
        [&](int position) {
            asked << position;
            return position == 3;
        });
    EXPECT_EQ(asked, (QList<int>{2, 3}));
    EXPECT_TRUE(first.messages.isEmpty());
    EXPECT_EQ(first.written, 2);
    qcdb::RowSet rs = internal();
    ASSERT_EQ(rs.size(), 2);
    // The created record: numbered, the day header's option, then replaced by row 3 with the row's own option.
    EXPECT_EQ(rs.text(0, u"INSPT_TIME"_s), u"08:30"_s);
    EXPECT_EQ(rs.text(0, u"IN_CD"_s).size(), 21);
    // Row 1 stored 3.2 and row 3 wrote 5.5 over it. Together with the record count of 2 this shows
    // a replacement, not a second record for the same plant and time.
    EXPECT_EQ(rs.text(0, u"A0"_s), u"5.5"_s);
    EXPECT_EQ(rs.text(0, u"OPTION_CD"_s), u"ROWOPT"_s);
    EXPECT_EQ(rs.text(0, u"V_DIV"_s), u"1"_s);
    EXPECT_EQ(rs.text(0, u"PRODUCT_CD"_s), kP);
    EXPECT_EQ(rs.text(0, u"G2_IN_S1"_s), u"1.5"_s);
    EXPECT_EQ(rs.text(0, u"S1_ITEM_CD"_s), u"1001"_s);
    EXPECT_EQ(rs.text(0, u"LBL_AD10"_s), u"AD"_s);
    EXPECT_EQ(rs.text(0, u"SOLID_C"_s), u"1.1"_s);
    EXPECT_EQ(rs.text(1, u"A0"_s), u"9.9"_s); // refused: unchanged

    // Only row 1 ticked now, its record created with the day's option when agreed to be new.
    db->exec(u"DELETE FROM QM_QCC_0006 WHERE INSPT_TIME = '08:30'"_s);
    // No callback is needed here: the 08:30 record has just been deleted, so there is nothing to
    // ask about.
    GradingRows_SaveInternal(*db, request({{1, u"1호기"_s, u"08:30"_s, u"A"_s}}), nullptr);
    rs = internal();
    EXPECT_EQ(rs.text(0, u"OPTION_CD"_s), u"DAYOPT"_s);
    EXPECT_EQ(rs.text(0, u"INSPT_DT"_s), kDay);

    // The plant-less record is replaced when agreed.
    GradingRows_SaveInternal(*db, request({{2, u""_s, u"13:00"_s, u"B"_s}}), [](int) { return true; });
    rs = internal();
    // The number is still OLD1 while the value has changed to 3.0: the record was updated in place
    // and not deleted and created anew.
    EXPECT_EQ(rs.text(1, u"IN_CD"_s), u"OLD1"_s);
    EXPECT_EQ(rs.text(1, u"A0"_s), u"3.0"_s);
}

// The save is all or nothing. Row 1 could replace OLD1 without a number, but row 2 needs a new one
// and cannot get it, so row 1's change is undone too and A0 is still 9.9.
TEST_P(PlanGradingDb, InternalSaveWithoutNumberingWritesNothingAndSaysSo)
{
    grading(u"ISU1"_s, u"A"_s, 1, u"1호기"_s, u"08:30"_s, u"3.2"_s);
    grading(u"ISU1"_s, u"B"_s, 2, u"1호기"_s, u"09:30"_s, u"3.2"_s);
    db->exec(u"INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, BP_DIV, INSPT_TIME, A0) "
             "VALUES (?, ?, ?, 'OLD1', ?, '1호기', '08:30', '9.9')"_s,
             {kD, kS, kP, kDay});
    // "QCC_0006_01" is not registered for numbering: the replaced row 1 is not kept either.
    const InternalSaveResult r = GradingRows_SaveInternal(
        *db, request({{1, u"1호기"_s, u"08:30"_s, u"A"_s}, {2, u"1호기"_s, u"09:30"_s, u"B"_s}}),
        [](int) { return true; });
    EXPECT_EQ(r.written, 0);
    // Stops the test here if there are no messages, because first() and last() must not be called
    // on an empty list.
    ASSERT_FALSE(r.messages.isEmpty());
    EXPECT_EQ(r.messages.last(), u"자동으로 채번하지 못했습니다. 확인후 다시 하세요!"_s);
    // The numbering's own message comes first and the save's general one last, so the cause is
    // read before the consequence.
    EXPECT_EQ(r.messages.first(), u"프로그램이 등록되어있지 않습니다."_s);
    const qcdb::RowSet rs = internal();
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.text(0, u"A0"_s), u"9.9"_s);
}

// A drawn number may already belong to a record. The save then draws again, at most
// kInternalNumberDraws times for one record, and gives up with a message instead of looping on.
TEST_P(PlanGradingDb, InternalSaveStepsOverNumbersAlreadyUsedAndStopsAtTheBound)
{
    qcdb::ensureSequence(*db, u"QCC_0006_01"_s, u"QCC000601"_s);
    grading(u"ISU1"_s, u"A"_s, 1, u"1호기"_s, u"08:30"_s, u"3.2"_s);
    // Records numbered by hand ahead of the counter, as many as the save draws for one record.
    QStringList taken;
    for (int i = 0; i < kInternalNumberDraws; ++i) {
        QString number;
        ASSERT_EQ(qcdb::drawSequence(*db, u"QCC_0006_01"_s, kDay, &number), 0);
        taken << number;
        // The day 2000-01-01 keeps these records from matching the row to be saved, so they block
        // by number alone. It also marks them for the partial delete below.
        db->exec(u"INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT) "
                 "VALUES (?, ?, ?, ?, '2000-01-01')"_s,
                 {kD, kS, kP, number});
    }
    // Sets the counter back so that the next save draws the very numbers collected in taken. It is
    // called before each save, since the draws above and in the first save move the counter on.
    auto rewind = [&] { db->exec(u"UPDATE BSSEQUENCE SET CURRENT_NM = '0' WHERE PROG_CD = 'QCC_0006_01'"_s); };
    const auto row = request({{1, u"1호기"_s, u"08:30"_s, u"A"_s}});

    rewind();
    const InternalSaveResult bounded = GradingRows_SaveInternal(*db, row, nullptr);
    EXPECT_EQ(bounded.written, 0);
    // The counter itself works here, so there is just the save's own message and none from the
    // numbering as in the test before.
    EXPECT_EQ(bounded.messages, QStringList{u"자동으로 채번하지 못했습니다. 확인후 다시 하세요!"_s});

    // Three numbers in the way: they are passed over.
    db->exec(u"DELETE FROM QM_QCC_0006 WHERE INSPT_DT = '2000-01-01' AND IN_CD NOT IN (?, ?, ?)"_s,
             {taken[0], taken[1], taken[2]});
    rewind();
    const InternalSaveResult stepped = GradingRows_SaveInternal(*db, row, nullptr);
    EXPECT_EQ(stepped.written, 1);
    EXPECT_TRUE(stepped.messages.isEmpty());
    const QString made = db->scalar(u"SELECT IN_CD FROM QM_QCC_0006 WHERE INSPT_TIME = '08:30'"_s).toString();
    // taken[0] to taken[2] are still in use, so the fourth draw is the first free one. This needs
    // kInternalNumberDraws to be at least 4.
    EXPECT_EQ(made, taken[3]);
}

// TEST_P cases run only through an instantiation of their suite. This one covers every TEST_P on
// the fixture, so a new case needs no further registration.
QC_INSTANTIATE_DB_SUITE(PlanGradingDb);

} // namespace

} // namespace fieldmix_plan_grading_test
