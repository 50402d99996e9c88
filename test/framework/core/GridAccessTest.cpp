/*
 * Checks how grid cells are found by name, read, written and searched. Names come from two
 * sources: plain column and row captions, as in the list grid, and tags of the form [col,row]=name
 * stored among the column headers, as in the head grid. Each test builds its own Fixture or grid,
 * so writes do not carry over from one test to another. A write to a name that is not found
 * changes nothing.
 */
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace framework_grid_access_test {

namespace {
// A list grid named by captions and a header grid named by tags, as the record forms lay them out.
struct Fixture
{
    QcGridModel list;
    QcGridModel head;
    Fixture()
    {
        list.setColCount(4);
        list.setRowCount(4);
        // IN_CD appears twice, as M does among the rows, so that the lookups can show that the
        // first match wins.
        list.setColumnHeaders({"선택", "IN_CD", "INSPT_DT", "IN_CD"});
        list.setRowHeaders({"", "시험온도", "M", "M"});
        head.setColCount(6);
        head.setRowCount(4);
        head.setFixedCols(0);
        head.setFixedRows(0);
        // The entry with the negative column stands last because a search that reaches it stops
        // there.
        head.setColumnHeaders({"[1,0]=MITEMG_NM", "[3,0]=LOTNO", "[0,2]=REMARK", "[5,1]=검사자", "[-1,3]=NEG"});
        head.setCellText(2, 0, "로트번호");
        head.setCellText(3, 0, "L-1");
        head.setCellText(1, 2, "remark right");
        head.setCellText(5, 1, "홍길동/001");
    }
};
} // namespace

TEST(GridAccess, NameLookupIsAsciiCaseBlindUntrimmedFirstMatch)
{
    Fixture f;
    EXPECT_EQ(Grid_ColByName(f.list, "in_cd"), 1);
    EXPECT_EQ(Grid_ColByName(f.list, "IN_CD "), -1);
    EXPECT_EQ(Grid_ColByName(f.list, "선택"), 0);
    EXPECT_EQ(Grid_ColByName(f.list, "none"), -1);
    EXPECT_EQ(Grid_RowByName(f.list, "m"), 2);
    // Only a to z are raised; other letters, even accented ones, stay as they are.
    EXPECT_EQ(UpperAscii("abcé가z"), QString("ABCé가Z"));

    Grid_SetCellByCol(f.list, "inspt_dt", 2, "2024-01-05");
    EXPECT_EQ(Grid_GetCellByCol(f.list, "INSPT_DT", 2), "2024-01-05");
    EXPECT_EQ(Grid_GetCellByCol(f.list, "nope", 2), "");
    Grid_SetCellByNames(f.list, "IN_CD", "시험온도", "X");
    EXPECT_EQ(f.list.cellText(1, 1), "X");
    Grid_SetCellByNames(f.list, "IN_CD", "없음", "Y"); // row not found: nothing written anywhere
    Grid_SetCellByRow(f.list, 3, "M", "Z");
    EXPECT_EQ(Grid_GetCellByRow(f.list, 3, "m"), "Z");
    // The write went to row 2, the first row named M, and not to the second one.
    EXPECT_EQ(f.list.cellText(3, 3), "");
    Grid_SetReadOnlyByNames(f.list, "INSPT_DT", "M", true);
    EXPECT_TRUE(f.list.isReadOnly(2, 2));
}

TEST(GridAccess, TagParsing)
{
    // Names come back in capitals. A column that is not a number reads as 0, a negative part makes
    // both numbers -1 and empties the name, and a tag without brackets loses its first character
    // and points to 0,0.
    struct Case
    {
        const char* tag;
        int col, row;
        const char* name;
    } cases[] = {
        {"[3,0]=lotno", 3, 0, "LOTNO"}, {"[11,3]=부문코드", 11, 3, "부문코드"},
        {"[a,2]=X", 0, 2, "X"},         {"XLOTNO", 0, 0, "LOTNO"},
        {"[-1,2]=X", -1, -1, ""},       {"[2,-4]=X", -1, -1, ""},
    };
    for (const Case& c : cases) {
        TCellColRow rec;
        CellTag_Parse(QString::fromUtf8(c.tag), rec);
        EXPECT_EQ(rec.Col, c.col) << c.tag;
        EXPECT_EQ(rec.Row, c.row) << c.tag;
        EXPECT_EQ(rec.Name, QString::fromUtf8(c.name)) << c.tag;
    }
    Fixture f;
    EXPECT_EQ(CellTag_NameAt(f.head, 3, 0), "LOTNO");
    EXPECT_EQ(CellTag_NameAt(f.head, 0, 3), "");
}

TEST(GridAccess, NamedCellsAndOffsets)
{
    Fixture f;
    EXPECT_EQ(Grid_GetNamed(f.head, "lotno"), "L-1");
    TCellColRow rec;
    f.head.setCellTag(3, 0, 100);
    f.head.setCellHint(3, 0, "LOTNO_COL");
    f.head.setColWidth(3, 150);
    Grid_NamedCell(f.head, "lotno", rec);
    EXPECT_EQ(rec.Col, 3);
    EXPECT_EQ(rec.Row, 0);
    // The record keeps the name as the caller spelled it, not as the tag has it.
    EXPECT_EQ(rec.Name, "lotno");
    // The label is the text of the cell to the left, here column 2.
    EXPECT_EQ(rec.LabelText, "로트번호");
    EXPECT_EQ(rec.Tag, 100);
    EXPECT_EQ(rec.Hint, "LOTNO_COL");
    EXPECT_EQ(rec.ColWidth, 150);
    EXPECT_EQ(rec.CellProps, f.head.props(3, 0));

    // A name inside a longer tag name does not match; a negative tag stops the search.
    Grid_NamedCell(f.head, "MITEMG", rec);
    // The record is reused, so a failed search must overwrite the column 3 left by the previous
    // one.
    EXPECT_EQ(rec.Col, -1);
    EXPECT_EQ(Grid_GetNamed(f.head, "NEG"), "");

    // REMARK is tagged at column 0, row 2, so offset 1 reads column 1 of that row.
    EXPECT_EQ(Grid_GetNamedOffset(f.head, "REMARK", 1), "remark right");
    Grid_SetNamedOffset(f.head, "REMARK", "new", 1); // named cell in column 0: nothing written
    EXPECT_EQ(f.head.cellText(1, 2), "remark right");
    Grid_SetNamed(f.head, "검사자", "김/002");
    EXPECT_EQ(f.head.cellText(5, 1), "김/002");
    Grid_SetNamed(f.head, "missing", "x"); // nothing happens
    Grid_SetNamedReadOnly(f.head, "LOTNO", true);
    EXPECT_TRUE(f.head.isReadOnly(3, 0));
}

TEST(GridAccess, CellDescriptionNumbers)
{
    struct Case
    {
        // The integer is not the rounded float: 12.5 gives 125 because the point is dropped, yet
        // 0.5 gives 0.
        const char* text;
        double f;
        int i;
    } cases[] = {{"12.5", 12.5, 125}, {"1,200", 1200, 1200}, {"0.5", 0.5, 0},
                 {"", 0, 0},          {"abc", 0, 0},         {"-3", -3, -3}};
    QcGridModel g;
    for (const Case& c : cases) {
        g.setCellText(1, 1, c.text);
        g.addCheckBox(1, 1, true);
        TCellColRow rec;
        // Filling a record from a cell must leave a name set by the caller in place.
        rec.Name = "keep";
        CellColRow_Fill(g, 1, 1, rec);
        EXPECT_DOUBLE_EQ(rec.FloatValue, c.f) << c.text;
        EXPECT_EQ(rec.IntValue, c.i) << c.text;
        EXPECT_TRUE(rec.Checked);
        EXPECT_EQ(rec.Name, "keep");
    }
}

TEST(GridAccess, NumberWritingAndWidths)
{
    Fixture f;
    f.head.setCellText(3, 0, "old");
    // The last argument decides how zero looks: empty text clears the cell, while 0 lets the
    // format write it as 0.0.
    Grid_SetNamedFloat(f.head, "LOTNO", "%4.1f", 0, "");
    EXPECT_EQ(f.head.cellText(3, 0), "");
    Grid_SetNamedFloat(f.head, "LOTNO", "%4.1f", 0, "0");
    EXPECT_EQ(f.head.cellText(3, 0), "0.0");
    Grid_SetNamedFloat(f.head, "LOTNO", "%6.2f", 2.675, "");
    EXPECT_EQ(f.head.cellText(3, 0), "2.67"); // printf rounding of the binary value, trimmed
    // The format also stays behind as the float format of the whole grid.
    EXPECT_EQ(f.head.floatFormat(), "%6.2f");
    Grid_SetFloatByCol(f.list, "INSPT_DT", 1, 7, "%4.0f", "");
    EXPECT_EQ(f.list.cellText(2, 1), "7");

    f.head.setColWidth(3, 80);
    // A negative width is a change to the present one, 80 - 20 = 60, whereas 0 is taken as it is
    // and hides the column. The last argument is an offset, so the next call reaches column 3 + 1
    // = 4.
    Grid_SetNamedColWidth(f.head, "LOTNO", -20, 0);
    EXPECT_EQ(f.head.colWidth(3), 60);
    Grid_SetNamedColWidth(f.head, "LOTNO", 0, 1);
    EXPECT_EQ(f.head.colWidth(4), 0);
    Grid_SetColWidthByName(f.list, "INSPT_DT", 33, 1);
    EXPECT_EQ(f.list.colWidth(3), 33);
}

TEST(GridAccess, FindInColumn)
{
    QcGridModel g;
    g.setColCount(3);
    g.setRowCount(4);
    g.setColumnHeaders({"", "LOTNO", "X"});
    g.setCellText(1, 0, "12"); // fixed row: never found
    g.setCellText(1, 1, "112");
    g.setCellText(1, 2, "12");
    g.setCellText(1, 3, "Ab");
    // Without 일치 a part of the text is enough, so 112 in row 1 matches 12; with it only row 2
    // does.
    EXPECT_EQ(Grid_FindRow(g, "lotno", "12", ""), 1);
    EXPECT_EQ(Grid_FindRow(g, "lotno", "12", "일치"), 2);
    EXPECT_EQ(Grid_FindRow(g, "lotno", "ab", ""), -1); // case-sensitive
    EXPECT_EQ(Grid_FindRow(g, "missing", "12", ""), -1);

    int rowChanges = 0;
    g.rowChanging.add([&](int, int) {
        ++rowChanges;
        return true;
    });
    g.setCurrentCell(2, 1);
    // Placing the start cell may itself raise rowChanging, so the count starts again here.
    rowChanges = 0;
    Grid_FindInCol(g, "LOTNO", "12", "일치");
    EXPECT_EQ(g.currentCol(), 1);
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(rowChanges, 1);
    Grid_FindInCol(g, "LOTNO", "zz", ""); // no match: the column is current, the row stays
    EXPECT_EQ(g.currentRow(), 2);
}

} // namespace framework_grid_access_test
