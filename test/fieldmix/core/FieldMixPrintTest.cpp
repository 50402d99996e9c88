// The internal field-mix worksheet worked out from a record's cells: print columns, widths, rows and texts.
#include "FieldMixTestSupport.h"

#include "fieldmix/daily/core/FieldMixPrint.h"

namespace fieldmix_field_mix_print_test {

using namespace fieldmix;

namespace {

// Tests name materials by code, because the grid order used below need not be the slot order of
// the arrays.
int at(const QString& code)
{
    return slotIndex(code);
}

// A record whose mix grid carries the captions of the form: codes, and the sizes over the coarse aggregates.
FieldMixPrintSource source(int mixes)
{
    // Only captions and mix names are filled; labels and quantities stay blank, so a column
    // appears only for what a test enters. Mixes are named D1, D2 and so on.
    FieldMixPrintSource s;
    for (int i = 0; i < kSlotCount; ++i)
        s.title[i] = slotCaption(i);
    for (int k = 0; k < mixes; ++k)
        s.mixes.append(FieldMixPrintMix{QStringLiteral("D%1").arg(k + 1), QStringLiteral("25-24-150")});
    return s;
}

// The materials in the mix grid's order: C, B, W, S, G, AD.
const QStringList kGridOrder = {"C1",  "C2",  "C3",  "B1",  "B2",  "B3",  "W1",  "W2",  "W3",
                                "S1",  "S2",  "S3",  "S4",  "G1",  "G2",  "G3",  "G4",  "AD1",
                                "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"};

} // namespace

// The limit of 18 columns cuts the list in grid order: of 20 materials the 18th, AD1, is the last
// shown. SSP comes after the materials and needs a free place, so 17 materials plus SSP fill the
// sheet and 18 push it out.
TEST(FieldMixPrintLayout, AtMostEighteenMaterialsAndSspOnlyWhileThereIsRoom)
{
    const struct
    {
        int materials;
        bool ssp;
        int count;
        const char* last;
    } cases[] = {{20, true, 18, "AD1"}, {17, true, 18, "SSP"}, {18, true, 18, "AD1"},
                 {3, false, 3, "C3"},   {0, true, 1, "SSP"},   {0, false, 0, ""}};
    for (const auto& c : cases) {
        FieldMixPrintSource s = source(2);
        for (int k = 0; k < c.materials; ++k)
            s.mixes[1].field[at(kGridOrder[k])] = "1"; // in use through its result alone
        // SSP is set in the other mix than the materials: one mix with a value is enough to open a
        // column for the whole sheet.
        if (c.ssp)
            s.mixes[0].SSP = "1.2";
        const FieldMixPrintLayout l = FieldMixPrint_Layout(s);
        EXPECT_EQ(l.count, c.count) << c.materials;
        // The guard on the count keeps the empty layout from reading material[-1].
        EXPECT_EQ(c.count ? l.material[c.count - 1] : QString(), QString::fromLatin1(c.last)) << c.materials;
        // Each mix keeps its row, even where no column is in use.
        EXPECT_EQ(l.rows.size(), 2);
    }
}

TEST(FieldMixPrintLayout, ColumnsShareTheWidthAndTheLastGivesUpTwoMillimetres)
{
    FieldMixPrintSource s = source(1);
    for (const char* code : {"C1", "W1", "S1", "G1"})
        s.mixes[0].specified[at(code)] = "100";
    const FieldMixPrintLayout l = FieldMixPrint_Layout(s);
    ASSERT_EQ(l.count, 4);
    // Four columns of 3.9605 cm share 15.842 cm; the last one is 0.2 cm narrower, 3.7605. Column
    // numbers count from one, and those past the count have width 0.
    EXPECT_DOUBLE_EQ(l.widthCm, 3.9605);
    EXPECT_DOUBLE_EQ(l.columnWidthCm(1), 3.9605);
    EXPECT_DOUBLE_EQ(l.columnWidthCm(3), 3.9605);
    EXPECT_DOUBLE_EQ(l.columnWidthCm(4), 3.7605);
    for (int n = 5; n <= 18; ++n)
        EXPECT_EQ(l.columnWidthCm(n), 0) << n;
    // No column in use must give 0, not a division by a zero count.
    EXPECT_EQ(FieldMixPrint_Layout(source(1)).widthCm, 0);
}

// Columns are the union over both mixes: C1 and AD1 come from the first, G1 from the second, W1
// from both. Each row is then indexed by column, not by slot, so index 2 means G1 here.
TEST(FieldMixPrintLayout, RowsTitlesAndTheDesignedWater)
{
    FieldMixPrintSource s = source(2);
    s.label[at("C1")] = "OPC";
    s.label[at("G1")] = "25G"; // the same as the caption: the caption stays
    s.label[at("W1")] = " ";   // blank: the caption stays
    s.label[at("AD1")] = "감수제";
    // W1 is used only through its designed water; its result column stays empty.
    s.mixes[0].specified[at("W1")] = "175";
    s.mixes[1].specified[at("W1")] = "176";
    s.mixes[0].specified[at("C1")] = "343";
    s.mixes[0].field[at("C1")] = "343";
    s.mixes[1].field[at("G1")] = "930";
    s.mixes[0].specified[at("AD1")] = "2.06";
    s.mixes[0].field[at("AD1")] = "3.09";
    s.mixes[1].field[at("S2")] = "abc"; // not a number: not counted
    s.mixes[0].SSP = "0.8";
    const FieldMixPrintLayout l = FieldMixPrint_Layout(s);
    ASSERT_EQ(l.count, 5);
    const QStringList materials(l.material, l.material + 5), titles(l.title, l.title + 5);
    EXPECT_EQ(materials, QStringList({"C1", "W1", "G1", "AD1", "SSP"}));
    EXPECT_EQ(titles, QStringList({"OPC", "W1", "25G", u8("감수제"), "SSP"}));
    const FieldMixPrintLayout::Row& r0 = l.rows[0];
    EXPECT_EQ(r0.SERKE_CD, "D1");
    EXPECT_EQ(r0.BEAHAPBI, "25-24-150");
    EXPECT_EQ(r0.specified[1], "175");
    // The designed 175 must not be copied into the empty result cell.
    EXPECT_EQ(r0.field[1], QString());
    EXPECT_EQ(l.rows[1].field[2], "930");
    EXPECT_EQ(r0.specified[3], "2.06");
    EXPECT_EQ(r0.field[3], "3.09");
    EXPECT_EQ(r0.specified[4], "0.8"); // SSP shows under 시방, nothing under 현장
    EXPECT_EQ(r0.field[4], QString());
    EXPECT_EQ(l.rows[1].specified[4], QString());
}

// Ten equal ratios collapse into one. A list with any difference prints its filled entries in
// order, repeats included, so 1.5, 1.5, blank, 2, 1.5 keeps three times 1.5. With no ratio at all
// the brackets disappear too.
TEST(FieldMixPrintTexts, DilutionText)
{
    const struct
    {
        QStringList ratios;
        const char* text;
    } cases[] = {{QStringList(10, "1.5"), "(1:1.5)"},
                 {{"1.5", "", "2"}, "(1:1.5,2)"},
                 {{"", "", "0.5"}, "(1:0.5)"},
                 {{"1.5", "1.5", "", "2", "1.5"}, "(1:1.5,1.5,2,1.5)"},
                 {QStringList(10), ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldMixPrint_DilutionText(c.ratios), u8(c.text)) << c.text;
}

// The mode name picks the list: measured concentration reads the solid contents, ratio
// concentration reads bj4, and the other modes give 0.0. Equal ends print once, and a blank counts
// as zero, hence "0.0 - 2.1". The upper end 6.25 rounds up to 6.3.
TEST(FieldMixPrintTexts, RangeOfTheRecoveredWaterValues)
{
    const QStringList bj4 = {"4", "6.25"}, solid = {"2.1", "3.4"};
    const struct
    {
        const char* dwbj;
        QStringList solid;
        const char* text;
    } cases[] = {{"보정함 측정농도", solid, "2.1 - 3.4"},       {"보정함 측정농도", {"2.1", "2.1"}, "2.1"},
                 {"보정함 측정농도", {"", "2.1"}, "0.0 - 2.1"}, {"보정함 비율농도", solid, "4.0 - 6.3"},
                 {"보정함 비율농도 G", solid, "0.0"},           {"보정함 일반식", solid, "0.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldMixPrint_Range(u8(c.dwbj), bj4, c.solid).text(), u8(c.text)) << c.dwbj;
}

// Sand and gravel are shown in pairs by number. A pair appears when either side is in use, through
// a label or a quantity, and is blank when neither is.
TEST(FieldMixPrintTexts, GradingTextsOfTheAggregatePairs)
{
    FieldMixPrintSource s = source(1);
    s.label[at("S1")] = u8("세척사");
    s.mixes[0].specified[at("S2")] = "400"; // no label: named by its caption
    s.label[at("G1")] = u8("25mm");
    FieldMixAggregate fine[4], coarse[4];
    fine[0].A_PRINT = "a";
    fine[0].A = "4.5";
    fine[0].C_PRINT = "c";
    fine[0].C = "3.0";
    // SG on a sand is indexed by gravel and SG on a gravel by sand: this value belongs to S1 with
    // G1, the 2.3 below to G1 with S2.
    fine[0].SG[0] = "3.9";
    coarse[0].B_PRINT = "b";
    coarse[0].B = "1.4";
    coarse[0].C_PRINT = "d";
    coarse[0].C = "1.0";
    coarse[0].SG[1] = "2.3";

    FieldMixPrintGrading g = FieldMixPrint_Grading(s, fine, coarse, u8("입도보정1"));
    EXPECT_EQ(g.잔골재기호[0], u8(" 세척사"));
    EXPECT_EQ(g.굵은골재기호[0], u8(" 25mm"));
    EXPECT_EQ(g.남은율[0], u8("         a = 4.5"));
    EXPECT_EQ(g.통과율[0], u8("         b = 1.4"));
    EXPECT_EQ(g.잔골재표면수[0], u8("    c = 3.0"));
    EXPECT_EQ(g.굵은골재표면수[0], u8("    d = 1.0"));
    // Pair 2 has a sand only: the gravel takes its caption.
    EXPECT_EQ(g.잔골재기호[1], u8(" S2"));
    EXPECT_EQ(g.굵은골재기호[1], u8(" 40G"));
    EXPECT_TRUE(g.잔골재기호[2].isEmpty() && g.남은율[2].isEmpty());

    g = FieldMixPrint_Grading(s, fine, coarse, u8("입도보정7-1"));
    // Under this correction name the single a and b give way to one value per opposite aggregate.
    // S1 has no value but is in use, so its name stays with a blank after the colon.
    EXPECT_EQ(g.남은율[0], u8(" 25mm:3.9"));
    EXPECT_EQ(g.통과율[0], u8(" 세척사: ,S2:2.3"));
    EXPECT_EQ(g.잔골재표면수[0], u8("  c= 3.0"));
}

TEST(FieldMixPrintTexts, UsageRatioText)
{
    FieldMixPrintSource s = source(1);
    s.label[at("S1")] = "S1";
    s.label[at("S2")] = "S2";
    s.label[at("G1")] = "25G";
    s.label[at("G2")] = "13G";
    s.label[at("W1")] = "W1";
    s.label[at("W3")] = "W3";
    FieldMixAggregate fine[4], coarse[4];
    fine[0].SG_BI = "40";
    fine[1].SG_BI = "60";
    coarse[0].SG_BI = "70";
    coarse[1].SG_BI = " 30 ";
    // Names come from the labels and " 30 " is trimmed. The two trailing blanks belong to the
    // aggregate part; the water part brings two of its own, which makes the four in the last
    // expectation.
    EXPECT_EQ(FieldMixPrint_RatioText(s, fine, coarse, u8("입도보정4"), u8("설정안함")),
              u8("S1:40, S2:60, 25G:70, 13G:30  "));
    // Water ratios asked for but none given: no ratio text at all.
    EXPECT_EQ(FieldMixPrint_RatioText(s, fine, coarse, u8("입도보정4"), u8("W사용비율설정")), QString());
    // Water shares travel in the fine rows by water number, so fine[2] means W3; W2 has none and
    // is skipped.
    fine[0].W_BI = "70";
    fine[2].W_BI = "30";
    // Under this correction name the aggregate shares are left out although they are filled.
    EXPECT_EQ(FieldMixPrint_RatioText(s, fine, coarse, u8("입도보정1"), u8("W사용비율설정")), u8("  W1:70, W3:30"));
    EXPECT_EQ(FieldMixPrint_RatioText(s, fine, coarse, u8("입도보정4"), u8("W사용비율설정")),
              u8("S1:40, S2:60, 25G:70, 13G:30    W1:70, W3:30"));
}

} // namespace fieldmix_field_mix_print_test
