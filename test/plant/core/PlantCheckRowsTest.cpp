// The detail rows of the plant checks: which rows a save sends after a load (changed, new, moved), that a new blank
// row is left out, and that a load fills rows in order.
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
        DetailGrid_Layout(g, {{"WM_NM", "계량기명", 140}, {"W_DVAL", "표시값", 120}, {"W_VAL", "계량값", 120},
                              {"오차", "오차", 120}},
                          kStored);
        qcdb::RowSet rows;
        rows.columns = {"WM_NM", "W_DVAL", "W_VAL", "SUB_IN_CD", "ORDNO"};
        rows.rows = {{"C", "1000", "998", "S1", 1}, {"W", "500", "499", "S2", 2}, {"S", "1000", "1001", "S3", 3}};
        DetailGrid_Fill(g, rows);
        loaded = DetailRows_Loaded(g, kStored);
    }
    QString sent(const QList<RowFields>& rows) const
    {
        QStringList out;
        for (const RowFields& r : rows) {
            QString sub, ord;
            for (const auto& [n, v] : r) {
                if (n == "SUB_IN_CD")
                    sub = v;
                if (n == "ORDNO")
                    ord = v;
            }
            out << (sub.isEmpty() ? QStringLiteral("new") : sub) + "@" + ord;
        }
        return out.join(' ');
    }
    QcGridModel g;
    LoadedRows loaded;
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

TEST_F(PlantCheckRows, SendsOnlyWhatDiffersFromTheLoad)
{
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "") << "an untouched record sends no row";

    Grid_SetCellByCol(g, "W_VAL", 2, "500");
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "S2@2");

    // A computed column is not the record's: changing it sends nothing.
    Grid_SetCellByCol(g, "W_VAL", 2, "499");
    Grid_SetCellByCol(g, "오차", 3, "9.9");
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "");

    // A new row goes once it holds something; a blank one never.
    const int added = DetailGrid_AddRow(g);
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "");
    Grid_SetCellByCol(g, "WM_NM", added, "AD");
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "new@4");
}

// After the first row is deleted the others move up: they are sent with their new places so the order holds.
TEST_F(PlantCheckRows, MovedRowsGoWithTheirNewPlace)
{
    g.removeRows(1, 1);
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "S2@1 S3@2");
}

// What a record loaded after another sends depends on its own load alone: a row position edited in the first record
// is not sent with the second.
TEST_F(PlantCheckRows, NoStaleRowsAcrossRecords)
{
    Grid_SetCellByCol(g, "W_VAL", 1, "990");
    qcdb::RowSet other;
    other.columns = {"WM_NM", "W_DVAL", "W_VAL", "SUB_IN_CD", "ORDNO"};
    other.rows = {{"G", "1000", "1000", "T1", 1}};
    DetailGrid_Fill(g, other);
    loaded = DetailRows_Loaded(g, kStored);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(sent(DetailRows_ToSend(g, kStored, loaded)), "");
    DetailGrid_Clear(g);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(g, "WM_NM", 1), "");
}

} // namespace plant_plant_check_rows_test
