// The record list of the record-form base: a page of records replacing the page shown (and paging beyond either end
// keeping it), a period's records narrowed, composed and counted, and the row of the code asked for made current.
#include "framework/records/core/RecordListRows.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace framework_record_list_rows_test {

namespace {

qcdb::RowSet records(const QStringList& codes)
{
    qcdb::RowSet rs;
    rs.columns = {"IN_CD", "INSPT_DT", "ITEM_NM"};
    for (const QString& c : codes)
        rs.rows.append({c, "2027-03-0" + c.right(1), "모래 " + c});
    return rs;
}

QStringList listedCodes(const QcGridModel& list)
{
    QStringList out;
    for (int r = 1; r < list.rowCount(); ++r)
        out << recordList::code(list, r);
    return out;
}

TEST(RecordListRows, PageReplacesTheListUnlessPagingRunsPastAnEnd)
{
    const struct
    {
        const char* what;
        QStringList shown;
        QStringList page;
        bool taken;
        QStringList rows; // IN_CD of every data row after the page
        int count;
    } cases[] = {
        {"first page", {}, {"R1", "R2"}, true, {"R1", "R2"}, 2},
        {"shorter page", {"R1", "R2", "R3"}, {"R4"}, true, {"R4"}, 1},
        {"past the last page", {"R1", "R2"}, {}, false, {"R1", "R2"}, 2},
        {"nothing stored", {}, {}, true, {""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QcGridModel list;
        InsptList_Setup(list);
        const int tick = Grid_ColByName(list, "선택");
        ASSERT_TRUE(recordList::showPage(list, records(c.shown)));
        EXPECT_EQ(recordList::showPage(list, records(c.page)), c.taken);
        EXPECT_EQ(listedCodes(list), c.rows);
        EXPECT_EQ(recordList::count(list), c.count);
        EXPECT_EQ(recordList::dataRows(list), c.count);
        for (int r = 1; r <= c.count; ++r) {
            EXPECT_TRUE(list.hasCheckBox(tick, r)) << r;
            EXPECT_EQ(Grid_GetCellByCol(list, "ITEM_NM", r), "모래 " + c.rows[r - 1]);
        }
    }
}

TEST(RecordListRows, CountNeverGoesBelowZero)
{
    QcGridModel list;
    InsptList_Setup(list);
    recordList::setCount(list, -1);
    EXPECT_EQ(recordList::count(list), 0);
}

TEST(RecordListRows, PeriodListsTheRowsKeptComposedWithTheAskedRowCurrent)
{
    PeriodList period;
    period.composites = {{"NAME_DT", {"ITEM_NM", "INSPT_DT"}, " / "}};
    // Only the records of an odd day are listed.
    period.rowsShown = [](const qcdb::RowSet& rs) {
        QList<int> out;
        for (int i = 0; i < rs.size(); ++i)
            if (rs.text(i, "INSPT_DT").right(1).toInt() % 2 == 1)
                out << i;
        return out;
    };
    QcGridModel list;
    list.setFixedRows(1);
    list.setColCount(6);
    list.setColumnHeaders({"선택", "IN_CD", "ITEM_NM", "INSPT_DT", "NAME_DT", "COUNT"});
    list.setRowCount(6); // what an earlier period left

    recordList::showPeriod(list, period, records({"R1", "R2", "R3", "R5"}), "R3");
    EXPECT_EQ(listedCodes(list), QStringList({"R1", "R3", "R5"}));
    EXPECT_EQ(recordList::count(list), 3);
    EXPECT_EQ(Grid_GetCellByCol(list, "NAME_DT", 2), "모래 R3 / 2027-03-03");
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_TRUE(list.hasCheckBox(0, 3));

    // A stored record's row written again: what the set holds, composed again.
    qcdb::RowSet saved = records({"R3"});
    saved.rows[0][2] = "자갈";
    recordList::showPeriodRow(list, period, 2, saved, 0);
    EXPECT_EQ(Grid_GetCellByCol(list, "NAME_DT", 2), "자갈 / 2027-03-03");

    // An empty period leaves one empty row and a count of none; the first row is current.
    recordList::showPeriod(list, period, records({}), "R3");
    EXPECT_EQ(listedCodes(list), QStringList({""}));
    EXPECT_EQ(recordList::count(list), 0);
    EXPECT_EQ(list.currentRow(), 1);
}

} // namespace

} // namespace framework_record_list_rows_test
