// The header grid of representative tests as the template lays it out from their fields: where a cell stands, the
// label left of it, whether it is shown and whether it carries the save mark.
#include "framework/core/GridAccess.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/fresh/core/ChlorideCalc.h"
#include "testrecords/fresh/core/UnitMassCalc.h"
#include "testrecords/sieve/core/RepeatedSieveDef.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace {

TEST(TestRecordHeader, RepresentativeMembersLayOutTheirCells)
{
    struct Case
    {
        const TestRecordDef& def;
        const char* name;
        int col, row;
        const char* label; // left of the cell
        bool shown;        // in a column of non-zero width
        bool saved;
    } const cases[] = {
        // The template's header with one extra cell.
        {UnitMassDef(), "COLT_DT", 3, 2, "시료채취", true, true},
        {UnitMassDef(), "관련규격", 5, 2, "관련규격", true, false}, // put together from codes, never saved
        {UnitMassDef(), "MER_CD", 15, 0, "", false, true},
        {UnitMassDef(), "SAMPLE_STATE", 15, 1, "", false, true},
        {UnitMassDef(), "COPY_IN_CD", 16, 0, "", false, true},
        // Extra cells run down past the template's last column, the electrode readings one column by one.
        {ChlorideDef(), "RTEST_SELECT", 15, 3, "", false, true},
        {ChlorideDef(), "RESULT1_2", 17, 1, "", false, true},
        // A header of its own: the standard in place of the remark, temperatures in a fourth shown pair.
        {BlaineDef(), "INSPTITEM_ST", 3, 3, "품질기준", true, true},
        {BlaineDef(), "AF_ONDO", 7, 1, "시험후온도", true, true},
        {BlaineDef(), "IN_CD", 9, 0, "", false, true},
        {BlaineDef(), "MER_CD", 13, 0, "", false, true},
        {RepeatedSieveDef(), "검사자", 5, 1, "검 사 자", true, false},
        {RepeatedSieveDef(), "JORIP1", 10, 0, "", false, true},
        {RepeatedSieveDef(), "CUR_TIME", 12, 3, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.def.programId.toStdString() << " " << c.name);
        QcGridModel a;
        setupHeaderGrid(a, &c.def);
        TCellColRow rec;
        Grid_NamedCell(a, QString::fromUtf8(c.name), rec);
        EXPECT_EQ(QPoint(rec.Col, rec.Row), QPoint(c.col, c.row));
        EXPECT_EQ(a.cellText(c.col - 1, c.row), QString::fromUtf8(c.label));
        EXPECT_EQ(a.colWidth(c.col) > 0, c.shown);
        EXPECT_EQ(a.cellTag(c.col, c.row) == 100, c.saved);
    }
    // The last electrode reading closes the chloride header: nothing stands beyond its column.
    QcGridModel chloride;
    setupHeaderGrid(chloride, &ChlorideDef());
    const FieldLayout& last = ChlorideDef().header.fields.last();
    EXPECT_EQ(chloride.colCount(), last.col + 1);
    EXPECT_EQ(chloride.cellTag(last.col, last.row), 100);
}

TEST(TestRecordHeader, ExtraNamesAreTheCellsBeyondTheTemplate)
{
    EXPECT_EQ(UnitMassDef().headerTagNames(), QStringList{"SAMPLE_STATE"});
    EXPECT_EQ(BlaineDef().headerTagNames(), (QStringList{"INSPTITEM_ST", "BF_ONDO", "AF_ONDO"}));
    EXPECT_TRUE(RepeatedSieveDef().headerTagNames().contains("CUR_TIME"));
    EXPECT_FALSE(RepeatedSieveDef().headerTagNames().contains("LOTNO"));
}

} // namespace
