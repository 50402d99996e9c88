// The mix-table tools: automatic registration, digit renumbering and the copy check.
#include "MixDesignGrids.h"

#include "mixdesign/table/core/MixTableTools.h"

#include <gtest/gtest.h>

namespace mixdesign_mix_table_tools_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

QStringList column(const QcGridModel& g, const char* col)
{
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << Grid_GetCellByCol(g, col, r);
    return out;
}

} // namespace

TEST(MixTableTools, AutomaticRegistration)
{
    DesignGrids g;
    g.fillStandard();
    Grid_SetCellByCol(g.kangdo, "KANGDO", 4, "21");
    EXPECT_EQ(AutoIns_Sizes(g.chisu), QStringList({"25", "20", "40", "13"}));
    EXPECT_EQ(AutoIns_Strengths(g.kangdo), QStringList({"24", "21"})); // 휨4.5 is no number
    EXPECT_EQ(AutoIns_Slumps(g.slump), QStringList({"80", "150", "180"}));

    MixToolReport r = MixTable_AutoRegister(g.table, "25", {"21", "24"}, {"150", "180"}, 1, 1);
    EXPECT_EQ(column(g.table, "BEAHAPBI"), QStringList({"25-21-150", "25-21-180", "25-24-150", "25-24-180"}));
    EXPECT_EQ(column(g.table, "I_NO"), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(g.table, "SERKE_CD"), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(r.rows, QList<int>({1, 2, 3, 4}));
    EXPECT_TRUE(g.table.changedMark(4));
    EXPECT_TRUE(MixTool_RepeatMessages(r).isEmpty());

    // Serial number 2 exists already: its combination is skipped, the next one takes 3.
    DesignGrids h;
    Grid_SetCellByCol(h.table, "I_NO", 1, "2");
    Grid_SetCellByCol(h.table, "SERKE_CD", 1, "9");
    r = MixTable_AutoRegister(h.table, "25", {"21"}, {"150", "180", "210"}, 1, 1);
    EXPECT_EQ(column(h.table, "I_NO"), QStringList({"2", "1", "3"}));
    EXPECT_EQ(column(h.table, "SERKE_CD"), QStringList({"9", "1", "3"}));
    ASSERT_EQ(r.serialRepeats.size(), 1);
    EXPECT_EQ(MixTool_RepeatMessages(r),
              QStringList({"동일한 일련No \n\r         2 (25-21-180)\n\r\n\r는 무시되었습니다."}));
}

TEST(MixTableTools, DigitRenumbering)
{
    EXPECT_EQ(SixDigits_Put("12", {"", "", "", "", "", "5"}), "000015");
    EXPECT_EQ(SixDigits_Put("1234567", {"9", "", "", "", "", ""}), "934567");

    DesignGrids g;
    auto row = [](QcGridModel& t, int r, const char* no, const char* code, const char* key) {
        if (t.rowCount() <= r)
            t.setRowCount(r + 1);
        Grid_SetCellByCol(t, "I_NO", r, no);
        Grid_SetCellByCol(t, "SERKE_CD", r, code);
        Grid_SetCellByCol(t, "T_IN_CD", r, key);
        Grid_SetCellByCol(t, "BEAHAPBI", r, "25-24-150");
    };
    row(g.table, 1, "1", "11", "T1");
    row(g.table, 2, "2", "12", "T2");
    row(g.table, 3, "3", "15", "T3"); // outside the range
    row(g.kesan, 1, "1", "11", "T1");
    row(g.kesan, 2, "2", "12", "T2");
    // Only the units digit of the design code set to 6: every row's code ends in 6, serial numbers unchanged and
    // never reported as repeats of themselves.
    MixToolReport r = KesanTable_Renumber(g.kesan, g.table, {"", "", "", "", "", ""}, {"", "", "", "", "", "6"});
    EXPECT_EQ(column(g.kesan, "SERKE_CD"), QStringList({"16", "12"}));
    EXPECT_EQ(r.codeRepeats.size(), 1); // the second row would repeat the first's new 16
    EXPECT_TRUE(r.serialRepeats.isEmpty());
    EXPECT_TRUE(g.kesan.changedMark(1));
    EXPECT_FALSE(g.kesan.changedMark(2));

    // A code another row of the design already has (15, outside the range) is found by number.
    DesignGrids h;
    row(h.table, 1, "1", "11", "T1");
    row(h.table, 2, "3", "15", "T3");
    row(h.kesan, 1, "1", "11", "T1");
    r = KesanTable_Renumber(h.kesan, h.table, {}, {"", "", "", "", "", "5"});
    ASSERT_EQ(r.codeRepeats.size(), 1);
    EXPECT_EQ(Grid_GetCellByCol(h.kesan, "SERKE_CD", 1), "11");
    EXPECT_EQ(MixTool_RepeatMessages(r).value(0).left(8), "동일한 설계코드");
}

TEST(MixTableTools, CopyCheck)
{
    QList<CopyRow> rows = {{"7", "1", "25-24-150"}, {"7", "2", "25-24-180"}, {"", "3", "25-27-150"}, {"8", "3", "x"}};
    qcdb::RowSet stored;
    stored.columns = {"I_NO", "SERKE_CD"};
    stored.rows = {{9, "3"}};
    EXPECT_TRUE(SerkeNoCopy_Check(rows, stored));
    EXPECT_EQ(rows[0].iNoX, "X");
    EXPECT_EQ(rows[1].iNoX, "X");
    EXPECT_EQ(rows[2].iNoX, "");   // a cleared serial number blocks nothing
    EXPECT_EQ(rows[3].codeX, "X"); // the stored design already has code 3
    QList<CopyRow> clean = {{"1", "1", "a"}, {"2", "2", "b"}};
    EXPECT_FALSE(SerkeNoCopy_Check(clean, stored));
}

} // namespace mixdesign_mix_table_tools_test
