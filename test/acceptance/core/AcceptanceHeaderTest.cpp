// The header grid of the acceptance members as laid out from their fields: places and labels, the fine member's
// label-named aliases, widths by body, no save mark, and what clearing keeps.
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace {

TEST(AcceptanceHeader, MembersLayOutTheirCells)
{
    struct Case
    {
        const AcceptanceDef& def;
        const char* name;
        int col, row;
        const char* label;
    } const cases[] = {
        {AcceptanceDef_Fine(), "자재종류", 1, 0, "자 재 명"},
        {AcceptanceDef_Fine(), "자 재 명", 1, 0, "자 재 명"}, // the label names the cell as well
        {AcceptanceDef_Fine(), "납품처코드", 9, 3, "납품처코드"},
        {AcceptanceDef_Fine(), "COPY_IN_CD", 13, 2, ""},
        {AcceptanceDef_Coarse(), "LOT_DECISION", 5, 3, "로트판정"},
        {AcceptanceDef_Coarse(), "COPY_IN_CD", 15, 2, ""},
        {AcceptanceDef_Portland(), "DECISION", 5, 3, "로트판정"},
        {AcceptanceDef_Portland(), "IN_CD", 7, 0, ""}, // a cement header labels its shown cells only
        {AcceptanceDef_TapWater(), "MER_CD", 15, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.def.programId.toStdString() << " " << c.name);
        QcGridModel a;
        AcceptanceHeader_Layout(a, c.def);
        TCellColRow rec;
        Grid_NamedCell(a, QString::fromUtf8(c.name), rec);
        EXPECT_EQ(QPoint(rec.Col, rec.Row), QPoint(c.col, c.row));
        EXPECT_EQ(a.cellText(c.col - 1, c.row), QString::fromUtf8(c.label));
    }
    for (const AcceptanceDef* d : AllAcceptanceDefs()) {
        SCOPED_TRACE(d->programId.toStdString());
        QcGridModel a;
        AcceptanceHeader_Layout(a, *d);
        EXPECT_EQ(a.colCount(), d->headerGrid.colWidths.size());
        EXPECT_EQ(a.fixedCols(), 1);
        EXPECT_EQ(a.colWidth(1), d->hasSieves() ? 170 : 150);
        EXPECT_EQ(a.colWidth(6), 0);
        EXPECT_EQ(Grid_GetNamed(a, d->header.standard), d->defaultStandard);
        // The member's procedures take the header from the form's own document: no cell carries the save mark.
        for (int c = 0; c < a.colCount(); ++c)
            for (int r = 0; r < a.rowCount(); ++r)
                EXPECT_NE(a.cellTag(c, r), 100) << c << "," << r;
    }
}

TEST(AcceptanceHeader, ClearingKeepsTheStandardAndWritesTheKey)
{
    const AcceptanceDef& def = AcceptanceDef_Coarse();
    QcGridModel a;
    AcceptanceHeader_Layout(a, def);
    Grid_SetNamed(a, "LOTNO", "L-1");
    Grid_SetNamed(a, def.header.standard, "KS F 9999");
    AcceptanceHeader_Clear(a, def, {"000000000", "00001", "P1"});
    EXPECT_EQ(Grid_GetNamed(a, "LOTNO"), "");
    EXPECT_EQ(Grid_GetNamed(a, def.header.standard), "KS F 9999");
    EXPECT_EQ(Grid_GetNamed(a, "SUBSITE_CD"), "00001");
    EXPECT_EQ(Grid_GetNamed(a, "PRODUCT_CD"), "P1");
}

} // namespace
