// The mix-design form's header grids as their fields lay them out, in both modes where the mode changes them: where a
// named cell stands, its label and where that stands, its first text, whether it is shown, saved and read-only.
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace {

using namespace mixdesign;

TEST(MixHeaders, RepresentativeCellsStandWhereTheFormShowsThem)
{
    using Lay = void (*)(QcGridModel&);
    struct Case
    {
        const char* grid;
        std::function<void(QcGridModel&)> layOut;
        const char* name;
        int col, row;
        int labelCol, labelRow; // -1: no label
        const char* label;
        const char* text; // what the cell holds once laid out
        bool shown, saved, readOnly;
    } const cases[] = {
        {"header", Lay(Header_Layout), "설계번호", 1, 0, 0, 0, "설 계  번 호", "", true, false, false},
        {"header", Lay(Header_Layout), "KKANGDO", 1, 3, 0, 3, "시멘트 K강도", "", true, true, false},
        {"header", Lay(Header_Layout), "UNIT", 9, 0, -1, -1, "", "MPa", false, true, true},
        {"panel", Lay(KesanPanel_Layout), "일련NO범위", 1, 0, 0, 0, "일련NO범위", "", true, false, false},
        {"panel", Lay(KesanPanel_Layout), "W/C합산", 5, 0, 4, 0, "최종W/C산출", "", true, false, true},
        {"panel", Lay(KesanPanel_Layout), "END_I_NO", 7, 1, -1, -1, "", "", false, true, true},
        // Options start on their first choice or typed default.
        {"kibon trial", [](QcGridModel& g) { KibonCfg_Layout(g, false); }, "증점제계산", 5, 2, 4, 2, "증점제량계산",
         "단위수량비율로계산", true, true, false},
        {"kibon sibang", [](QcGridModel& g) { KibonCfg_Layout(g, true); }, "최종배합강도산출", 3, 4, 2, 4,
         "배합강도와 A,B값", "", true, true, false},
        {"chamgo trial", [](QcGridModel& g) { ChamgoCfg_Layout(g, false); }, "시험배치량", 3, 1, 2, 1, "시험배치량",
         "30", true, true, false},
        {"chamgo sibang", [](QcGridModel& g) { ChamgoCfg_Layout(g, true); }, "기본자료연동유무", 5, 1, 4, 1,
         "기본자료연동 유무", "자료연동안함", true, true, true},
        {"sosu", [](QcGridModel& g) { SosuCfg_Layout(g, false); }, "할증계수", 3, 3, 2, 3, "할증계수", "3자리", true,
         true, false},
        // The trial record: the initial deviation shown in the sibang mode, kept out of sight in the trial mode with
        // its label where the sibang mode shows it.
        {"trial in sibang", [](QcGridModel& g) { SihumIn_Layout(g, true); }, "CHOKI_PCHA", 3, 2, 2, 2, "초기표준편차",
         "", true, true, true},
        {"trial in trial", [](QcGridModel& g) { SihumIn_Layout(g, false); }, "CHOKI_PCHA", 9, 5, 2, 2, "초기표준편차",
         "", false, true, true},
        {"trial in trial", [](QcGridModel& g) { SihumIn_Layout(g, false); }, "시험자", 3, 1, 2, 1, "시험자", "", true,
         false, false},
        {"slump", Lay(SihumSlump_Layout), "배합비/설계코드4", 3, 0, 2, 0, "배합비/설계코드4", "", true, false, false},
        {"slump", Lay(SihumSlump_Layout), "SERKE_CD5", 7, 1, -1, -1, "", "", false, true, false},
        {"last", Lay(Last_Layout), "LAST_WC", 3, 0, 2, 0, "결정W/C", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << " " << c.name);
        QcGridModel g;
        c.layOut(g);
        TCellColRow rec;
        Grid_NamedCell(g, QString::fromUtf8(c.name), rec);
        ASSERT_EQ(QPoint(rec.Col, rec.Row), QPoint(c.col, c.row));
        if (c.labelCol >= 0) {
            EXPECT_EQ(g.cellText(c.labelCol, c.labelRow), QString::fromUtf8(c.label));
        }
        EXPECT_EQ(g.cellText(c.col, c.row), QString::fromUtf8(c.text));
        EXPECT_EQ(g.colWidth(c.col) > 0 && g.rowHeight(c.row) > 0, c.shown);
        EXPECT_EQ(g.cellTag(c.col, c.row) == 100, c.saved);
        EXPECT_EQ(g.isReadOnly(c.col, c.row), c.readOnly);
    }
    // The strips' labels stand centred beside their worked-out values.
    QcGridModel last;
    Last_Layout(last);
    EXPECT_EQ(last.propsIfAny(2, 0)->alignment, int(Qt::AlignCenter));
    EXPECT_FALSE(last.options().editing);
}

} // namespace
