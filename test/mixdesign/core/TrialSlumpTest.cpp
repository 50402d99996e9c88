// Slump variants of a decided trial mix: their water and S/a, the section-12 rows and one page per variant.
#include "mixdesign/trial/core/TrialSlump.h"
#include "TrialTabGrids.h"

namespace mixdesign_trial_slump_test {

using namespace mixdesign;
using trialtest::TrialTab;

TEST(TrialSlump, VariantWaterAndSa)
{
    struct Case
    {
        const char* name;
        double wBase, saBase, slumpBase, slumpV, kSlump, kSaW, saCorr;
        double dw, w1, w1x, saV, dwSax, w2, w2x;
    } cases[] = {
        // 30 mm more at 1.2 % per 10 mm of 175 kg: 6.3 kg; S/a + 0.5 at 1.5 kg per point: 0.75 kg.
        {"slump up", 175, 47, 150, 180, 1.2, 1.5, 0.5, 6.3, 181, 181.3, 47.5, 0.8, 182, 181.8},
        // Slump flow 600 as base and a variant of 500: the water falls.
        {"flow down", 175, 47, 600, 500, 1.2, 1.5, -1, -21, 154, 154, 46, -1.5, 153, 152.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SlumpVariant v =
            Slump_Variant(c.wBase, c.saBase, c.slumpBase, c.slumpV, c.kSlump, c.kSaW, c.saCorr, 0, 1);
        EXPECT_DOUBLE_EQ(v.dwSlump, c.dw);
        EXPECT_DOUBLE_EQ(v.w1, c.w1);
        EXPECT_DOUBLE_EQ(v.w1x, c.w1x);
        EXPECT_DOUBLE_EQ(v.saV, c.saV);
        EXPECT_DOUBLE_EQ(v.dwSax, c.dwSax);
        EXPECT_DOUBLE_EQ(v.w2, c.w2);
        EXPECT_DOUBLE_EQ(v.w2x, c.w2x);
    }
}

namespace {

// A template of 14 pages: sections 12 on page 13, the variant bands on page 14.
std::unique_ptr<Report> slumpTemplate()
{
    auto report = std::make_unique<Report>();
    auto memo = [](ReportComponent& parent, const QString& name, double width = 20) {
        auto m = std::make_unique<ReportMemo>();
        m->name = name;
        m->width = width;
        m->height = 60;
        m->text = "template";
        parent.addChild(std::move(m));
    };
    for (int p = 1; p <= 14; ++p) {
        auto page = std::make_unique<ReportPage>();
        page->name = QStringLiteral("Page%1").arg(p);
        if (p == 13) {
            for (const char* n : {"San12_1_1", "San12_1_Slump", "San12_1_Kesan", "San12_1_W", "San12_2_Sa", "San12_2_W",
                                  "San12_3_Slump", "San12_3_TOTAL_Data"})
                memo(*page, n);
            for (int q = 1; q <= 20; ++q) {
                memo(*page, QStringLiteral("San12_3_J%1_Title").arg(q));
                memo(*page, QStringLiteral("San12_3_J%1_Data").arg(q));
            }
        }
        if (p == 14) {
            const struct
            {
                const char* name;
                BandKind kind;
            } bands[] = {{"PageHeader11", BandKind::PageHeader},
                         {"San13_1Band", BandKind::Child},
                         {"PageFooter11", BandKind::PageFooter}};
            for (const auto& b : bands) {
                auto band = std::make_unique<ReportBand>();
                band->name = b.name;
                band->bandKind = b.kind;
                if (b.kind == BandKind::Child) {
                    for (const char* n : {"San13_1_1", "San13_1_2", "San13_1_4_Total_Data", "San13_1_5_Litter"})
                        memo(*band, n);
                    memo(*band, "San13_1_4_J1_Data");
                }
                if (b.kind == BandKind::PageFooter)
                    memo(*band, "Page14FORM_NO");
                page->addChild(std::move(band));
            }
        }
        report->addPage(std::move(page));
    }
    return report;
}

} // namespace

TEST(TrialSlump, VariantsFillSectionTwelveAndAddOnePageEach)
{
    MixSnapshot s = mixtest::standardSnapshot();
    s.saw.set(s.saw.rowByName("슬럼프증감시"), "W_VALUE", "1.2");
    s.saw.set(s.saw.rowByName("S/A증감시"), "W_VALUE", "1.5");
    s.slump.set(3, "SA_VALUE", "0.5"); // 180 mm
    TrialTab t(s, false);
    auto report = slumpTemplate();
    t.env.report = report.get();
    auto variant = [&](int k, const char* code, const char* design) {
        Grid_SetNamed(t.slump, QStringLiteral("BEAHAPBI%1").arg(k), code);
        Grid_SetNamed(t.slump, QStringLiteral("SERKE_CD%1").arg(k), design);
    };
    variant(1, "25-24-180", "2");
    variant(2, "25-27-180", "3"); // another nominal strength
    variant(4, "25-24-80", "4");
    TrialState st = t.state();
    st.wc = 50;
    st.sa = 47;
    st.fcr = 29.4;
    st.setWater(175);
    st.batchVolume = 0.03;
    QcGridModel& slumpGrid = *t.env.jaeryo("SlumpGrid");

    SH_Slump_Kesan(st, slumpGrid);

    ASSERT_EQ(t.env.messages.size(), 1);
    EXPECT_EQ(t.env.messages[0].title, "25-27-180 <> 24");
    EXPECT_EQ(t.env.messages[0].text, "호칭강도가 동일하지 않습니다.");
    ASSERT_EQ(report->pageCount(), 16);
    EXPECT_TRUE(report->page(12)->visible);
    EXPECT_FALSE(report->page(13)->visible);
    EXPECT_EQ(report->page(14)->name, "MyPage15");
    ASSERT_NE(report->findMemo("MyPage15San13_1_1"), nullptr);
    EXPECT_EQ(report->findMemo("MyPage15San13_1_1")->text, "  25-24-180 배합표 및 시험 재료량 산출");
    EXPECT_NE(report->findMemo("FORM_NO16"), nullptr);
    EXPECT_EQ(report->findMemo("MyPage15San13_1_5_Litter")->text, "30ℓ");
    // Two variants: each row memo holds 2 x 3 lines, with a blank line above and below.
    const QStringList slumps = report->findMemo("San12_1_Slump")->text.split('\n');
    EXPECT_EQ(slumps, QStringList({"", "180", "", "", "80", "", "", ""}));
    EXPECT_EQ(report->findMemo("San12_1_W")->text.split('\n').value(1), " 181"); // 175 + 6.3
    EXPECT_EQ(report->findMemo("San12_3_Slump")->text, "180\n80");
    // Five used columns filled up to 13; the 13 share the room of the 7 hidden ones.
    const ReportMemo* j1 = report->findMemo("San12_3_J1_Data");
    EXPECT_NEAR(j1->width, 20 + 7 * 20 / 13.0, 1e-9);
    EXPECT_NEAR(report->findMemo("San12_3_J2_Title")->width, j1->width, 1e-9);
    EXPECT_FALSE(report->findMemo("San12_3_J14_Data")->visible);
    EXPECT_EQ(report->findMemo("San12_3_J1_Title")->text, "W1");
    // Per m3 and per batch rows of each variant, in the slump grid.
    EXPECT_FALSE(Grid_GetCellByCol(slumpGrid, "C1", 1).isEmpty());
    EXPECT_FALSE(Grid_GetCellByCol(slumpGrid, "C1", 4).isEmpty());
    EXPECT_TRUE(Grid_GetCellByCol(slumpGrid, "C1", 5).isEmpty());

    // A second run starts over: the pages of the first go, the memos restart.
    variant(4, "", "");
    Grid_SetNamed(t.slump, "SERKE_CD4", "");
    TrialState again = t.state();
    again.wc = 50;
    again.sa = 47;
    again.setWater(175);
    SH_Slump_Kesan(again, slumpGrid);
    EXPECT_EQ(report->pageCount(), 15);
    EXPECT_EQ(report->findMemo("San12_3_Slump")->text, "180");

    // No variant: no page, sections 12 and 13 hidden.
    variant(1, "", "");
    TrialState none = t.state();
    SH_Slump_Kesan(none, slumpGrid);
    EXPECT_EQ(report->pageCount(), 14);
    EXPECT_FALSE(report->page(12)->visible);
}

} // namespace mixdesign_trial_slump_test
