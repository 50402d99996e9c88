// The detail rows of the plant checks: a load fills rows in order, each with its tick box, and a record shown after
// another keeps none of the first one's rows.
#include "plant/checks/core/PlantCheckRows.h"

#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_plant_check_rows_test {

using namespace plantCheck;

namespace {

const QStringList kStored = {"WM_NM", "W_DVAL", "W_VAL"};

class PlantCheckRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DetailGrid_Layout(
            g, {{"WM_NM", "계량기명", 140}, {"W_DVAL", "표시값", 120}, {"W_VAL", "계량값", 120}, {"오차", "오차", 120}},
            kStored);
        qcdb::RowSet rows;
        rows.columns = {"WM_NM", "W_DVAL", "W_VAL", "SUB_IN_CD", "ORDNO"};
        rows.rows = {{"C", "1000", "998", "S1", 1}, {"W", "500", "499", "S2", 2}, {"S", "1000", "1001", "S3", 3}};
        DetailGrid_Fill(g, rows);
    }
    QcGridModel g;
};

} // namespace

TEST_F(PlantCheckRows, LoadFillsInOrderWithTicks)
{
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(Grid_GetCellByCol(g, "WM_NM", 3), "S");
    EXPECT_EQ(Grid_GetCellByCol(g, "SUB_IN_CD", 2), "S2");
    for (int r = 1; r < 4; ++r)
        EXPECT_TRUE(g.hasCheckBox(Grid_ColByName(g, "삭제"), r));
}

// A record shown after another holds its own rows alone, however many the first one had.
TEST_F(PlantCheckRows, NoStaleRowsAcrossRecords)
{
    Grid_SetCellByCol(g, "W_VAL", 1, "990");
    qcdb::RowSet other;
    other.columns = {"WM_NM", "W_DVAL", "W_VAL", "SUB_IN_CD", "ORDNO"};
    other.rows = {{"G", "1000", "1000", "T1", 1}};
    DetailGrid_Fill(g, other);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(g, "W_VAL", 1), "1000");
    EXPECT_EQ(Grid_GetCellByCol(g, "SUB_IN_CD", 1), "T1");
    DetailGrid_Clear(g);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(g, "WM_NM", 1), "");
}

} // namespace plant_plant_check_rows_test
