// The field-mix forms' header grids as their fields lay them out: where a named cell stands, its label and where that
// stands, what it holds once laid out, whether it is shown and whether it carries the save mark.
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/engine/core/FieldMixBench.h"
#include "fieldmix/options/core/ProcessOptionLayout.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldMixHeaders, RepresentativeCellsStandWhereTheFormsShowThem)
{
    struct Case
    {
        const GridLayout& layout;
        const char* name;
        int col, row;
        int labelCol, labelRow; // -1: no label
        const char* label;
        const char* text; // what the cell holds once laid out
        bool shown;       // in a column of non-zero width
        bool saved;
    } const cases[] = {
        // The record: shown pairs, the manager only shown, the rest of the record in hidden cells run down the rows.
        {fieldmix::recordHeader(), "INSPT_DT", 1, 0, 0, 0, "작업일자", "", true, true},
        {fieldmix::recordHeader(), "관리자", 5, 1, 4, 1, "관 리 자", "", true, false},
        {fieldmix::recordHeader(), "SG_FM", 9, 2, 8, 2, "잔골재조립률", "", false, true},
        {fieldmix::recordHeader(), "V_DIV", 12, 1, -1, -1, "", "", false, true},
        {fieldmix::recordHeader(), "S1_IN_G1", 38, 0, -1, -1, "", "", false, true},
        {fieldmix::recordHeader(), "LBL_AD10", 58, 2, -1, -1, "", "", false, true},
        {fieldmix::recordHeader(), "OPTION_SERKE_NO", 59, 0, -1, -1, "", "", false, true},
        // What the option set shows: never saved; the total-weight print labelled two columns over.
        {fieldmix::optionGrid(), "TOTAL_PRINT", 6, 3, 4, 3, "총중량표시", "", true, false},
        {fieldmix::optionGrid(), "WC", 3, 4, 2, 4, "W/C또는W/B사용", "", true, false},
        {fieldmix::decimalGrid(), "BJ3_DECIMAL1_W1W2W3", 3, 3, -1, -1, "", "", true, false},
        {fieldmix::formulaGrid(), "BJ3", 5, 0, 4, 0, "단위수량보정", "", true, false},
        // The day: named labels holding their captions, an unnamed label left of the manager, no save marks.
        {fieldmix::dayHeader(), "IN_DT_LBL", 1, 0, -1, -1, "", "출하일자", true, false},
        {fieldmix::dayHeader(), "관리자", 6, 0, 5, 0, "관리자", "", true, false},
        {fieldmix::dayHeader(), "PR_YN", 12, 0, -1, -1, "", "", false, false},
        // The register's search: named labels, an order chosen from the start, a hidden issue kind.
        {fieldmix::registerSearchHeader(), "LBL_~", 2, 0, -1, -1, "", "~", true, false},
        {fieldmix::registerSearchHeader(), "ORDER", 7, 0, -1, -1, "", "발행일자", true, false},
        {fieldmix::registerSearchHeader(), "PR_DIV", 9, 0, -1, -1, "", "발행", false, false},
        // The process-option set: conditions and roundings saved under their names.
        {ProcessOption_ConditionGrid(), "W_SUM", 1, 4, 0, 4, "W합산계산", "", true, true},
        {ProcessOption_RoundingGrid(false), "M3_DECIMAL1", 3, 2, 2, 2, "단위㎥를㎥계산시", "", true, true},
        {ProcessOption_RoundingGrid(true), "M3_DECIMAL1", 3, 3, 2, 3, "단위㎥를㎥계산시", "", true, true},
        {ProcessOption_SummationGrid(), "SUMAD_DIV", 2, 6, 1, 6, "혼화제", "", true, true},
        // The bench: its test values written in, nothing marked.
        {FieldMixBench_OptionGrid(), "BJ1", 1, 0, 0, 0, "입도보정계산식", "입도보정1", true, false},
        {FieldMixBench_RoundingGrid(), "SEND_M3_DECIAML", 5, 2, 4, 2, "단위수량보정계산후", "1자리", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.grid.toStdString() << " " << c.name);
        QcGridModel g;
        recordLayout::layOutHeader(c.layout, g);
        TCellColRow rec;
        Grid_NamedCell(g, QString::fromUtf8(c.name), rec);
        ASSERT_EQ(QPoint(rec.Col, rec.Row), QPoint(c.col, c.row));
        if (c.labelCol >= 0) {
            EXPECT_EQ(g.cellText(c.labelCol, c.labelRow), QString::fromUtf8(c.label));
        }
        EXPECT_EQ(g.cellText(c.col, c.row), QString::fromUtf8(c.text));
        EXPECT_EQ(g.colWidth(c.col) > 0, c.shown);
        EXPECT_EQ(g.cellTag(c.col, c.row) == 100, c.saved);
    }
}

TEST(FieldMixHeaders, ShapesAndChoices)
{
    const struct
    {
        const GridLayout& layout;
        int cols, rows;
    } shapes[] = {
        {fieldmix::recordHeader(), 60, 3},         {fieldmix::optionGrid(), 7, 5},
        {fieldmix::decimalGrid(), 6, 4},           {fieldmix::dayHeader(), 13, 1},
        {fieldmix::registerSearchHeader(), 12, 1}, {ProcessOption_RoundingGrid(false), 6, 3},
        {ProcessOption_SummationGrid(), 3, 7},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.layout.grid.toStdString());
        QcGridModel g;
        recordLayout::layOutHeader(s.layout, g);
        EXPECT_EQ(QSize(g.colCount(), g.rowCount()), QSize(s.cols, s.rows));
    }
    // The day header's save reads it against its table; the register's labels are the fixed cells.
    QcGridModel day;
    recordLayout::layOutHeader(fieldmix::dayHeader(), day);
    EXPECT_EQ(day.hint(), "QM_QCC_0008");
    QStringList fixed;
    for (const FieldLayout& f : fieldmix::registerSearchHeader().fields)
        if (f.fixed)
            fixed << f.name;
    EXPECT_EQ(fixed, (QStringList{"LBL_검색기간", "LBL_~", "LBL_거래처", "LBL_ORDER", "발행구분"}));
    // Chosen cells say their choices; a typed condition has none; the highlighted ones draw as lookups.
    const GridLayout& conditions = ProcessOption_ConditionGrid();
    EXPECT_EQ(conditions.field("WGRATE_YN")->items, (QStringList{"설정안함", "W사용비율설정"}));
    EXPECT_TRUE(conditions.field("DWBJ_MIN")->items.isEmpty());
    EXPECT_EQ(recordLayout::colourOf(*conditions.field("BJ1")), FieldColour::Lookup);
    EXPECT_EQ(recordLayout::colourOf(*conditions.field("TOTAL_PRINT")), FieldColour::Plain);
    EXPECT_FALSE(ProcessOption_RoundingGrid(true).field("RATE_DECIMAL")->items.contains("정수"));
    EXPECT_EQ(ProcessOption_RoundingGrid(false).field("SEND_M3_DECIMAL_W1W2W3"), nullptr);
    // The record's save slots keep their labels in the header under these names.
    EXPECT_EQ(fieldmix::headerLabelOf("AD10"), "LBL_AD10");
    EXPECT_EQ(fieldmix::headerLabelOf("W2"), "LBL_WATER2");
    EXPECT_EQ(fieldmix::saveSlots().size(), 27);
}

} // namespace
