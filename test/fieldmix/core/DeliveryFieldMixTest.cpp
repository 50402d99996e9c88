// The field mix of a planned delivery: what reaches the engine from the delivery's specified mix and its grading row
// (read back from an engine that is filled and never run), when the engine is not run at all, what goes back into
// the grading row, the compact view's columns and the grading list's columns.
#include "FieldMixTestSupport.h"

#include "common/TestDb.h"
#include "fieldmix/daily/core/FieldMixCertificate.h"
#include "fieldmix/plan/core/DeliveryFieldMix.h"
#include "qcdb/core/QcDatabase.h"

namespace fieldmix_delivery_field_mix_test {

using namespace fieldmix;

namespace {

// Gives the engine's slot index, which is not the list position that gridAt gives. The engine puts
// water before binders, so at("W1") is 3 and at("B1") is 6. Use at() for the engine's Qty, Slot
// and field arrays.
int at(const char* code)
{
    return slotIndex(QString::fromLatin1(code));
}

// Gives the position in the delivery list, where binders come before water: gridAt("B1") is 3 and
// gridAt("W1") is 6, the reverse of at(). CB1 and the PlanMixView arrays are indexed this way, and
// mixing the two helpers up swaps binder and water without any error.
int gridAt(const char* code)
{
    return certificateColumnIndex(QString::fromLatin1(code));
}

// A delivery of the demo design: one cement, one water, one sand, one gravel, one admixture.
PlanDeliveryMix demoDelivery()
{
    PlanDeliveryMix d;
    d.ISU_SQ = "7";
    d.SERKE_NO = "2026-01";
    d.SERKE_CD = "1";
    d.BEAHAPBI = "25-24-150";
    d.WC = "W/C";
    d.WC1 = "51.0";
    d.SA = "47.5";
    // The quantities are text, as the delivery stores them. They add up to 343 + 175 + 851 + 921 +
    // 2.06 = 2292.06, which the write-back test expects as a TOTAL1 of "2292"; changing one of
    // them means changing that total, and the 140 and 35 that come from the 175 of water.
    d.CB1[gridAt("C1")] = "343";
    d.CB1[gridAt("W1")] = "175";
    d.CB1[gridAt("S1")] = "851";
    d.CB1[gridAt("G1")] = "921";
    d.CB1[gridAt("AD1")] = "2.06";
    return d;
}

// A grading row with a non-zero value for the 5 mm contents, the moistures, a cross content in
// each direction and the usage ratios. Whatever the options hold back therefore shows up as a 0 in
// the engine, which can't be mistaken for an empty cell. It has no item codes, so tests of the
// per-item rounding modes add their own.
PlanGradingRow demoRow()
{
    PlanGradingRow r;
    const struct
    {
        const char* column;
        const char* value;
    } cells[] = {{"A0", "4.5"},          {"C0", "3.0"},
                 {"B0", "1.4"},          {"D0", "1.0"},
                 {"LBL_A0", "a"},        {"LBL_C0", "c"},
                 {"LBL_B0", "b"},        {"LBL_D0", "d"},
                 {"LBL_CEMENT1", "OPC"}, {"LBL_WATER1", "상수도"},
                 {"LBL_SG1", "세척사"},  {"LBL_BG1", "쇄석"},
                 {"LBL_AD1", "감수제"},  {"AD_WATER", "2.5"},
                 {"SOLID_C", "3"},       {"G2_IN_S1", "1.5"},
                 {"S1_IN_G2", "2.5"},    {"SG1_BI", "60"},
                 {"BG1_BI", "70"},       {"W1_BI", "80"},
                 {"W3_BI", "20"}};
    // The values contain Korean text and have to go through u8, while the column names are plain
    // ASCII.
    for (const auto& c : cells)
        r.set(QString::fromLatin1(c.column), u8(c.value));
    return r;
}

// Option set "3" with the 5 mm grading correction. The itemRule and standardFM callbacks are left
// unset, and a test that needs them assigns its own. Tests vary single options with insert, which
// replaces the value given here.
DeliveryFieldMixSetup demoSetup()
{
    DeliveryFieldMixSetup s;
    s.buMunCode = "000000000";
    s.subsiteCd = "00001";
    s.productCd = "1-52P";
    s.optionCd = "3";
    // SEND_M3_DECIMAL "1", M3_DECIMAL1 "0" and BJ3_DECIMAL1 "2" differ on purpose: the final water
    // test tells from the value alone which of the three options reached the engine.
    const struct
    {
        const char* column;
        const char* value;
    } options[] = {{"BJ1", "입도보정1"},       {"BJ2", "표면수단식1"}, {"BJ3", "표면수보정재료 - 시방배합재료"},
                   {"BJ1_DECIMAL1", "1"},      {"BJ1_DECIMAL2", "0"},  {"BJ2_DECIMAL1", "1"},
                   {"BJ2_DECIMAL2", "0"},      {"BJ3_DECIMAL1", "2"},  {"M3_DECIMAL1", "0"},
                   {"SEND_M3_DECIMAL", "1"},   {"WRATE_DECIMAL", "3"}, {"RATE_DECIMAL", "3"},
                   {"WGRATE_YN", "W사용비율"}, {"C1", "시멘트"},       {"S1", "모래"}};
    for (const auto& o : options)
        s.options.values.insert(QString::fromLatin1(o.column), u8(o.value));
    return s;
}

// The engine as the delivery's computation fills it, never run.
std::unique_ptr<TFieldCOMBIN> filled(const DeliveryFieldMixSetup& s, const PlanDeliveryMix& d, const PlanGradingRow& r,
                                     bool worksheets = false)
{
    auto e = std::make_unique<TFieldCOMBIN>();
    // Takes the same two steps as a real delivery: DeliveryFieldMix_Input gathers the texts, then
    // FieldMix_FillIssue converts them into the engine's fields. Computed here only means that the
    // fill succeeded, since Calc is not called.
    const FieldMixFill fill = FieldMix_FillIssue(DeliveryFieldMix_Input(s, d, r), *e, s.itemRule,
                                                 FieldMixIssueRules::planDelivery(worksheets));
    // An EXPECT rather than an ASSERT, because a gtest ASSERT can't be used in a function that
    // returns a value. After a failed fill the engine is still returned, so later mismatches in
    // the same test may only be consequences of this one.
    EXPECT_EQ(fill.status, FieldMixStatus::Computed) << fill.badField.toStdString();
    return e;
}

} // namespace

TEST(DeliveryFieldMixFill, TheListsOrderReachesTheEngineWithWaterBeforeBinders)
{
    PlanDeliveryMix d;
    // C1 … AD10 as the list holds them, each cell its list position.
    for (int i = 0; i < kPlanMaterials; ++i)
        d.CB1[i] = QString::number(i + 1);
    const auto e = filled(demoSetup(), d, demoRow());
    const struct
    {
        const char* slot;
        double qty;
    } expect[] = {{"C1", 1}, {"C3", 3},  {"B1", 4},  {"B3", 6},   {"W1", 7},
                  {"W3", 9}, {"S1", 10}, {"G4", 17}, {"AD10", 27}};
    for (const auto& x : expect)
        EXPECT_EQ(e->Input.Qty[at(x.slot)], x.qty) << x.slot;
    // The engine's own order: C1-C3, then W1-W3, then B1-B3.
    const double engineOrder[] = {1, 2, 3, 7, 8, 9, 4, 5, 6};
    // Engine index 3 is W1, list position 7, and index 6 is B1, list position 4. A plain copy by
    // index would leave 4 at index 3 and fail here.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(e->Input.Qty[k], engineOrder[k]) << k;
    // The symbols follow their slots the same way.
    PlanGradingRow r = demoRow();
    // B2 is list index 4, and engine index 4 is W2. If symbols were copied by index, "FA" would
    // end up as the name of the second water, so both symbols are checked together. The quantities
    // of 0 set below show that a stored symbol passes without a quantity.
    r.set("LBL_FLYASH2", "FA");
    r.set("LBL_WATER2", "회수수");
    d.CB1[gridAt("B2")] = d.CB1[gridAt("W2")] = "0";
    const auto e2 = filled(demoSetup(), d, r);
    EXPECT_EQ(e2->LblInput.Slot[at("B2")], u8("FA"));
    EXPECT_EQ(e2->LblInput.Slot[at("W2")], u8("회수수"));
}

// The caption replaces a missing symbol only when the slot has a quantity; 0 and "-" count as
// none. What counts as missing depends on the group: for C, S and W a symbol of blanks is missing
// too, while for G, AD and B only an empty one is. So S2 with 100 and " " becomes "S2", but G2
// with 100 and " " keeps " ".
TEST(DeliveryFieldMixFill, ASlotWithAQuantityAndNoSymbolTakesItsCaption)
{
    const struct
    {
        const char* slot;
        const char* qty;
        const char* symbol;
        const char* wBi; // the water's usage ratio, for W slots
        const char* label;
    } cases[] = {
        {"G1", "850", "", "", "25G"}, {"G3", "850", "", "", "20G"},   {"AD3", "1.2", "", "", "AD3"},
        {"B1", "50", "", "", "B1"},   {"C2", "20", "  ", "", "C2"},   {"S2", "100", " ", "", "S2"},
        {"W2", "10", " ", "", "W2"},  {"G2", "100", " ", "", " "},    {"AD2", "1", " ", "", " "},
        {"B2", "30", " ", "", " "},   {"G1", "0", "", "", ""},        {"S2", "0", " ", "", " "},
        {"W2", "0", "", "30", ""},    {"AD3", "1.2", "AE", "", "AE"}, {"C2", "-", "", "", ""},
    };
    for (const auto& c : cases) {
        PlanDeliveryMix d = demoDelivery();
        d.CB1[gridAt(c.slot)] = QString::fromLatin1(c.qty);
        PlanGradingRow r = demoRow();
        r.set(planSymbolColumn(gridAt(c.slot)), u8(c.symbol));
        // Set in every case, though only one gives a value: W2 with quantity 0 and ratio 30 stays
        // without a label, so a usage ratio doesn't count as a quantity.
        r.set("W2_BI", QString::fromLatin1(c.wBi));
        const auto e = filled(demoSetup(), d, r);
        const QString where = QStringLiteral("%1 qty '%2' symbol '%3'").arg(c.slot, c.qty, u8(c.symbol));
        EXPECT_EQ(e->LblInput.Slot[at(c.slot)], u8(c.label)) << where.toStdString();
        // Each fallback lands in its own slot only.
        EXPECT_EQ(e->LblInput.Slot[at("C1")], u8("OPC")) << where.toStdString();
        // G4 has neither quantity nor symbol in any case. QString() also equals an empty non-null
        // string, so this checks for no text and not for null.
        EXPECT_EQ(e->LblInput.Slot[at("G4")], QString()) << where.toStdString();
    }
}

// BJ1 decides which group of grading values passes. The 7 and 7-1 corrections take the cross
// contents in place of the 5 mm contents a and b; the others here, the empty one included, take a
// and b. The aggregate usage ratios need exactly "입도보정4", and the variant 4-1 doesn't get them.
TEST(DeliveryFieldMixFill, TheGradingCorrectionChoosesWhatPasses)
{
    const struct
    {
        const char* bj1;
        bool fiveMm;   // a, b with their symbols
        bool cross;    // the 32 cross contents
        bool aggRatio; // SG1_BI … BG4_BI
    } cases[] = {
        {"입도보정1", true, false, false}, {"입도보정4", true, false, true},    {"입도보정4-1", true, false, false},
        {"입도보정7", false, true, false}, {"입도보정7-1", false, true, false}, {"", true, false, false},
    };
    for (const auto& c : cases) {
        // A fresh setup and engine for each case, so no value of the previous correction can stay
        // behind and hide one that was not passed.
        DeliveryFieldMixSetup s = demoSetup();
        s.options.values.insert("BJ1", u8(c.bj1));
        const auto e = filled(s, demoDelivery(), demoRow());
        EXPECT_EQ(e->AbcdInput.A[0], c.fiveMm ? 4.5 : 0) << c.bj1;
        EXPECT_EQ(e->AbcdInput.B[0], c.fiveMm ? 1.4 : 0) << c.bj1;
        EXPECT_EQ(e->LblInput.A_PRINT[0], c.fiveMm ? u8("a") : QString()) << c.bj1;
        EXPECT_EQ(e->LblInput.B_PRINT[0], c.fiveMm ? u8("b") : QString()) << c.bj1;
        // The moistures and their symbols always pass.
        EXPECT_EQ(e->AbcdInput.C[0], 3.0) << c.bj1;
        EXPECT_EQ(e->AbcdInput.D[0], 1.0) << c.bj1;
        EXPECT_EQ(e->LblInput.C_PRINT[0], u8("c")) << c.bj1;
        EXPECT_EQ(e->LblInput.D_PRINT[0], u8("d")) << c.bj1;
        // G2_IN_S1: coarse 2 found in fine 1; S1_IN_G2: fine 1 found in coarse 2.
        EXPECT_EQ(e->AbcdInput.G_IN_S[0][1], c.cross ? 1.5 : 0) << c.bj1;
        // The containing aggregate is the first index in both tables and the indexes start at 0:
        // G_IN_S[0][1] is fine 1 then coarse 2, S_IN_G[1][0] is coarse 2 then fine 1. The
        // different values 1.5 and 2.5 reveal tables that were exchanged.
        EXPECT_EQ(e->AbcdInput.S_IN_G[1][0], c.cross ? 2.5 : 0) << c.bj1;
        EXPECT_EQ(e->MixPer.SG_BI[0], c.aggRatio ? 60 : 0) << c.bj1;
        EXPECT_EQ(e->MixPer.BG_BI[0], c.aggRatio ? 70 : 0) << c.bj1;
        // These three don't depend on the grading correction. M3_QTY is 1 although neither the
        // demo delivery nor the row gives a volume.
        EXPECT_EQ(e->M3_QTY, 1) << c.bj1;
        EXPECT_EQ(e->AD_WATER, 2.5) << c.bj1;
        EXPECT_EQ(e->SOLID_C, 3) << c.bj1;
    }
}

// The switch is a search for a capital W anywhere in WGRATE_YN: "SW" passes the ratios, "w"
// doesn't. BJ1 has no say in it, so "S사용비율" holds the water ratios back even under grading 4,
// where the aggregate ratios pass.
TEST(DeliveryFieldMixFill, WaterRatiosPassOnlyWithWInTheSetsRatioSwitch)
{
    const struct
    {
        const char* wgrate;
        const char* bj1;
        bool pass;
    } cases[] = {{"W사용비율", "입도보정1", true}, {"W사용비율", "입도보정7", true},  {"SW", "입도보정4", true},
                 {"", "입도보정1", false},         {"S사용비율", "입도보정4", false}, {"w", "입도보정1", false}};
    for (const auto& c : cases) {
        DeliveryFieldMixSetup s = demoSetup();
        s.options.values.insert("WGRATE_YN", u8(c.wgrate));
        s.options.values.insert("BJ1", u8(c.bj1));
        const auto e = filled(s, demoDelivery(), demoRow());
        EXPECT_EQ(e->MixPer.W_BI[0], c.pass ? 80 : 0) << c.wgrate << " " << c.bj1;
        EXPECT_EQ(e->MixPer.W_BI[2], c.pass ? 20 : 0) << c.wgrate << " " << c.bj1;
    }
}

// DWBJ_YN has to match "보정함 일반식 G" exactly; a trailing blank is enough to miss it. On a match the
// final water takes the set's M3_DECIMAL1 of "0", otherwise SEND_M3_DECIMAL of "1". The set's own
// BJ3_DECIMAL1 of "2" doesn't reach the engine in any of these cases.
TEST(DeliveryFieldMixFill, FinalWaterRoundsByTheSetsOwnModeOnlyUnderGeneralG)
{
    const struct
    {
        const char* dwbj;
        const char* finalWater;
    } cases[] = {{"보정함 일반식 G", "0"}, {"보정함 일반식", "1"}, {"보정함 일반식 G ", "1"}, {"", "1"}};
    for (const auto& c : cases) {
        DeliveryFieldMixSetup s = demoSetup();
        s.options.values.insert("DWBJ_YN", u8(c.dwbj));
        s.site.sspDecimal = u8("1자리버림"); // the site's option, whatever its name
        const auto e = filled(s, demoDelivery(), demoRow());
        EXPECT_EQ(e->BJ3_DECIMAL1, u8("1")) << c.dwbj; // water steps: SEND_M3_DECIMAL
        EXPECT_EQ(e->M3_DECIMAL1, u8(c.finalWater)) << c.dwbj;
        EXPECT_EQ(e->SSP_DECIMAL, u8("1자리버림")) << c.dwbj;
    }
}

// The moisture mode is looked up once per group, from the last item code that isn't blank, and
// copied to all four places. With S-02 and S-04 given, the fine group takes S-04; BG3 holds only
// blanks, so the coarse group falls back to G-01. The 5 mm modes belong to the single items, and
// under grading 7 they stay empty.
TEST(DeliveryFieldMixFill, OneMoistureModePerGroupTheLastItemsAndFiveMmModesPerItem)
{
    QStringList asked;
    for (const char* bj1 : {"입도보정1", "입도보정7"}) {
        DeliveryFieldMixSetup s = demoSetup();
        s.options.values.insert("BJ1", u8(bj1));
        // Records each lookup and returns the item with a suffix for the kind of rule, so that an
        // expected text such as "S-04/m" proves both which item was asked for and which
        // configuration code was used.
        s.itemRule = [&](const QString& cfg, const QString& item) {
            asked << cfg + ":" + item;
            return item + (cfg == kCfgFiveMmDigits ? "/5" : "/m");
        };
        PlanGradingRow r = demoRow();
        r.set("S2_ITEM_CD", "S-02");
        r.set("S4_ITEM_CD", "S-04");
        r.set("BG1_ITEM_CD", "G-01");
        r.set("BG3_ITEM_CD", "  ");
        const auto e = filled(s, demoDelivery(), r);
        const bool cross = u8(bj1).contains(u8("입도보정7"));
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(e->AbcdInput.C_DECIMAL[n], u8("S-04/m")) << bj1 << n;
            EXPECT_EQ(e->AbcdInput.D_DECIMAL[n], u8("G-01/m")) << bj1 << n;
        }
        EXPECT_EQ(e->AbcdInput.A_DECIMAL[1], cross ? QString() : u8("S-02/5")) << bj1;
        EXPECT_EQ(e->AbcdInput.A_DECIMAL[3], cross ? QString() : u8("S-04/5")) << bj1;
        EXPECT_EQ(e->AbcdInput.A_DECIMAL[0], QString()) << bj1; // no item, no mode of its own
        EXPECT_EQ(e->AbcdInput.B_DECIMAL[0], cross ? QString() : u8("G-01/5")) << bj1;
        // The earlier item must not even be looked up for moisture. The list keeps growing over
        // both corrections, so the second pass checks the first one's lookups again.
        EXPECT_FALSE(asked.contains(kCfgMoistureDigits + ":S-02")) << bj1;
    }
}

// Only the exact "입도보정6" passes the fineness and densities; 6-1 doesn't. SG_FM, SG_MILDO and
// BG_MILDO come from the grading row, while ST_FM comes from the standardFM callback, which must
// not be called under another correction.
TEST(DeliveryFieldMixFill, FinenessAndDensitiesOfTheGradingRowReachTheEngineUnderGradingSix)
{
    for (const char* bj1 : {"입도보정6", "입도보정1", "입도보정6-1"}) {
        DeliveryFieldMixSetup s = demoSetup();
        s.options.values.insert("BJ1", u8(bj1));
        QList<FieldMixDesignKey> asked;
        s.standardFM = [&](const FieldMixDesignKey& k) {
            asked << k;
            return QStringLiteral("2.85");
        };
        PlanGradingRow r = demoRow();
        r.set("SG_FM", "2.71");
        r.set("SG_MILDO", "2.58");
        r.set("BG_MILDO", "2.64");
        const auto e = filled(s, demoDelivery(), r);
        const bool six = u8(bj1) == u8("입도보정6");
        EXPECT_EQ(e->SG_FM, six ? 2.71 : 0) << bj1;
        EXPECT_EQ(e->SG_MILDO, six ? 2.58 : 0) << bj1;
        EXPECT_EQ(e->BG_MILDO, six ? 2.64 : 0) << bj1;
        EXPECT_EQ(e->ST_FM, six ? 2.85 : 0) << bj1;
        // An ASSERT, since asked[0] is read next and would be out of range on an empty list. The
        // size of 1 also shows that the standard is fetched once per fill.
        ASSERT_EQ(asked.size(), six ? 1 : 0) << bj1;
        if (six) {
            // The key joins two sources: the design number and code come from the delivery, the
            // product code from the setup.
            EXPECT_EQ(asked[0].serkeNo, u8("2026-01"));
            EXPECT_EQ(asked[0].serkeCd, u8("1"));
            EXPECT_EQ(asked[0].productCd, u8("1-52P"));
        }
    }
    // A standard value that is no number counts 0.
    DeliveryFieldMixSetup s = demoSetup();
    s.options.values.insert("BJ1", u8("입도보정6"));
    // Text in the standard value is tolerated and the fill still reports Computed, as filled()
    // checks. A grading row cell that is no number, such as the "3,o" in the write-back test,
    // stops the computation with BadNumber instead.
    s.standardFM = [](const FieldMixDesignKey&) { return QStringLiteral("기준없음"); };
    EXPECT_EQ(filled(s, demoDelivery(), demoRow())->ST_FM, 0);
}

// The engine needs both a non-blank option code and a grading row. When either is missing the
// result is NotRun with no result cells, and a write-back leaves the row's earlier results as they
// were.
TEST(DeliveryFieldMix, NoOptionCodeOrNoGradingRowRunsNoEngine)
{
    const PlanGradingRow row = demoRow();
    const struct
    {
        const char* optionCd;
        const PlanGradingRow* row;
    } cases[] = {{"", &row}, {"   ", &row}, {"3", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        DeliveryFieldMixSetup s = demoSetup();
        s.optionCd = QString::fromLatin1(c.optionCd);
        int itemsAsked = 0, standardsAsked = 0;
        s.itemRule = [&](const QString&, const QString&) { return QString::number(++itemsAsked); };
        s.standardFM = [&](const FieldMixDesignKey&) { return QString::number(++standardsAsked); };
        // With grading 6 and an item code in the row, a fill would call both callbacks. The
        // counters staying at 0 therefore shows that the decision is made before any lookup.
        s.options.values.insert("BJ1", u8("입도보정6"));
        PlanGradingRow target = row;
        target.set("S1_ITEM_CD", "S-01");
        target.set("CB2_C1", "stale");
        const DeliveryFieldMixResult r = ComputeDeliveryFieldMix(s, demoDelivery(), c.row ? &target : nullptr);
        EXPECT_EQ(r.status, DeliveryFieldMixStatus::NotRun) << c.optionCd;
        EXPECT_EQ(r.engine.status, FieldMixStatus::NoFormula) << c.optionCd;
        EXPECT_TRUE(r.engine.TOTAL_SPEC.isEmpty()) << c.optionCd;
        EXPECT_EQ(itemsAsked + standardsAsked, 0) << c.optionCd;
        EXPECT_TRUE(DeliveryFieldMix_ResultCells(r).isEmpty());
        // Written to target even when the computation was given no row. "stale" must survive,
        // because a result that was not run may not clear stored values.
        DeliveryFieldMix_WriteBack(r, target);
        EXPECT_EQ(target.value("CB2_C1"), u8("stale")) << c.optionCd;
    }
}

// Follows one delivery through computation and write-back: the engine's fields go to the CB2_
// columns, the specified water after its split to the S_ columns, then the ratios, totals and
// worksheet heights.
TEST(DeliveryFieldMix, ResultsGoBackIntoTheGradingRow)
{
    PlanGradingRow row = demoRow();
    PlanDeliveryMix d = demoDelivery();
    // W3 has no quantity of its own, so its share can only come from W1: 175 × 80 / 100 = 140
    // stays with W1 and 175 × 20 / 100 = 35 goes to W3.
    d.CB1[gridAt("W3")] = "0";
    const DeliveryFieldMixResult r = ComputeDeliveryFieldMix(demoSetup(), d, &row);
    ASSERT_EQ(r.status, DeliveryFieldMixStatus::Computed);
    DeliveryFieldMix_WriteBack(r, row);
    EXPECT_EQ(row.value("CB2_C1"), r.engine.field[at("C1")]);
    EXPECT_FALSE(row.value("CB2_S1").isEmpty());
    EXPECT_FALSE(row.value("CB2_G1").isEmpty());
    EXPECT_EQ(row.value("CB2_C2"), QString());
    // The water of W1 split 80:20 with W3 by the row's usage ratios.
    EXPECT_EQ(row.value("S_W1"), u8("140"));
    EXPECT_EQ(row.value("S_W3"), u8("35"));
    EXPECT_FALSE(row.value("CB2_W3").isEmpty());
    // The field water ratio is the specified one; S/a the delivery's.
    EXPECT_EQ(row.value("WC1"), u8("51.0"));
    EXPECT_EQ(row.value("WC2"), u8("51.0"));
    EXPECT_EQ(row.value("SA"), u8("47.5"));
    EXPECT_EQ(row.value("TOTAL1"), u8("2292"));
    EXPECT_FALSE(row.value("TOTAL2").isEmpty());
    // Worksheets only when printing; their heights either way, the same.
    EXPECT_TRUE(r.engine.sheets[0].rows.isEmpty());
    const DeliveryFieldMixResult printed = ComputeDeliveryFieldMix(demoSetup(), d, &row, true);
    EXPECT_FALSE(printed.engine.sheets[0].rows.isEmpty());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(row.value(QStringLiteral("BJH%1").arg(k + 1)),
                  QString::number(printed.engine.sheetHeights[k], 'g', 15));
    // WriteBack's cells and the declared result columns are kept as two lists. A result added to
    // only one of them changes one size and fails here.
    EXPECT_EQ(PlanGradingRow_ResultColumns().size(), DeliveryFieldMix_ResultCells(r).size());

    // A cell that is no number is named and nothing is written.
    PlanGradingRow bad = demoRow();
    // C0 is the moisture of the first fine aggregate, which is why the error names the field
    // "S1.C" and not the column. The text is returned unchanged, so that it can be shown to the
    // user.
    bad.set("C0", "3,o");
    const DeliveryFieldMixResult br = ComputeDeliveryFieldMix(demoSetup(), d, &bad);
    EXPECT_EQ(br.status, DeliveryFieldMixStatus::BadNumber);
    EXPECT_EQ(br.badField, u8("S1.C"));
    EXPECT_EQ(br.badText, u8("3,o"));
    DeliveryFieldMix_WriteBack(br, bad);
    EXPECT_EQ(bad.value("CB2_C1"), QString());
}

// A column with a specified or field quantity is shown in each mode that returns a choice.
// "기호+배합기준" adds columns with a symbol alone, even if it is just the caption, while "사용자기호+배합기준"
// leaves out a symbol equal to its caption, such as "25G" for G1. A symbol of blanks doesn't
// count.
TEST(DeliveryFieldMixView, ColumnsShownByTheSitesDisplayMode)
{
    PlanMixView v;
    // C1 specified and field; B1 a symbol alone; G1 its caption as symbol alone; S1 a field quantity alone;
    // W1 nothing.
    v.specified[gridAt("C1")] = "343";
    v.field[gridAt("C1")] = "343";
    v.symbol[gridAt("B1")] = "FA";
    v.symbol[gridAt("G1")] = "25G";
    v.field[gridAt("S1")] = "880";
    v.symbol[gridAt("W1")] = " ";
    const struct
    {
        const char* mode;
        bool c1, b1, g1, s1, w1;
    } cases[] = {{"배합기준", true, false, false, true, false},
                 {"", true, false, false, true, false},
                 {"기호+배합기준", true, true, true, true, false},
                 {"사용자기호+배합기준", true, true, false, true, false}};
    for (const auto& c : cases) {
        const auto shown = DeliveryFieldMix_ViewColumns(v, u8(c.mode));
        // An ASSERT because the optional is dereferenced below. An empty optional is a valid
        // answer, as for "기호" after the loop, and differs from a result that hides columns.
        ASSERT_TRUE(shown.has_value()) << c.mode;
        EXPECT_EQ((*shown)[gridAt("C1")], c.c1) << c.mode;
        EXPECT_EQ((*shown)[gridAt("B1")], c.b1) << c.mode;
        EXPECT_EQ((*shown)[gridAt("G1")], c.g1) << c.mode;
        EXPECT_EQ((*shown)[gridAt("S1")], c.s1) << c.mode;
        EXPECT_EQ((*shown)[gridAt("W1")], c.w1) << c.mode;
    }
    EXPECT_FALSE(DeliveryFieldMix_ViewColumns(v, u8("기호")).has_value()); // widths stay as they are

    // The symbols of the grading row, or of the set when the delivery has no grading row.
    const DeliveryFieldMixSetup s = demoSetup();
    PlanGradingRow row = demoRow();
    row.set("CB2_S1", "880");
    // The view joins three sources: symbols from the row's LBL_ cells, field quantities from its
    // CB2_ cells and specified quantities from the delivery. Without a row the symbols come from
    // the option set and the field quantities stay empty.
    const PlanMixView withRow = DeliveryFieldMix_View(s, demoDelivery(), &row);
    EXPECT_EQ(withRow.symbol[gridAt("C1")], u8("OPC"));
    EXPECT_EQ(withRow.field[gridAt("S1")], u8("880"));
    EXPECT_EQ(withRow.specified[gridAt("G1")], u8("921"));
    const PlanMixView without = DeliveryFieldMix_View(s, demoDelivery(), nullptr);
    EXPECT_EQ(without.symbol[gridAt("C1")], u8("시멘트"));
    EXPECT_EQ(without.symbol[gridAt("S1")], u8("모래"));
    EXPECT_EQ(without.field[gridAt("S1")], QString());
    EXPECT_EQ(without.specified[gridAt("S1")], u8("851"));

    ASSERT_EQ(PlanMixView_Columns().size(), 28);
    // The view has one column ahead of the materials, hence the + 1: B1 has list index 3 and is
    // column 4, and the 27 materials make 28 columns.
    EXPECT_EQ(PlanMixView_Columns()[gridAt("B1") + 1].name, u8("B1"));
    EXPECT_EQ(PlanMixView_Columns()[gridAt("G2") + 1].caption, u8("40G"));
}

// A width of 0 hides a column. S1, S3 and G1 are in use here; G2 with "0" and G4 with "x" are not.
TEST(DeliveryFieldMixView, GradingListColumnsFollowTheAggregatesInUse)
{
    PlanDeliveryMix d = demoDelivery();
    d.CB1[gridAt("S3")] = "100";
    d.CB1[gridAt("G2")] = "0";
    d.CB1[gridAt("G4")] = "x"; // no number: not in use
    // Collects the pairs in list order, so a later width for the same column replaces an earlier
    // one. QHash::value also gives 0 for a column that isn't listed, which is why absence is
    // checked with contains.
    auto widths = [&](const char* bj1) {
        QHash<QString, int> w;
        for (const auto& p : DeliveryFieldMix_GradingListWidths(u8(bj1), d))
            w.insert(p.first, p.second);
        return w;
    };
    const QHash<QString, int> plain = widths("입도보정1");
    EXPECT_EQ(plain.value("A0"), 35);
    EXPECT_EQ(plain.value("C2"), 35);
    EXPECT_EQ(plain.value("A1"), 0);
    EXPECT_EQ(plain.value("B0"), 35);
    EXPECT_EQ(plain.value("D1"), 0);
    EXPECT_EQ(plain.value("D3"), 0);
    EXPECT_FALSE(plain.contains("G1_IN_S1"));
    const QHash<QString, int> ratios = widths("입도보정4");
    EXPECT_EQ(ratios.value("A0"), 35); // set again after the loop
    // S3 is in use, yet its 5 mm column is hidden: under grading 4 only the first a and b columns
    // are shown, while the moisture columns still follow the aggregates, as C2 shows.
    EXPECT_EQ(ratios.value("A2"), 0);
    EXPECT_EQ(ratios.value("C2"), 35);
    EXPECT_EQ(ratios.value("C1"), 0);
    EXPECT_EQ(ratios.value("B0"), 35);
    EXPECT_EQ(ratios.value("D0"), 35);
    const QHash<QString, int> cross = widths("입도보정7");
    // Cross columns follow the containing aggregate alone. G4_IN_S1 is shown because S1 is in use,
    // although G4 is not; S1_IN_G2 is hidden because G2 is not in use, although S1 is.
    EXPECT_EQ(cross.value("G4_IN_S1"), 50);
    EXPECT_EQ(cross.value("G1_IN_S2"), 0);
    EXPECT_EQ(cross.value("G2_IN_S3"), 50);
    EXPECT_EQ(cross.value("S3_IN_G1"), 50);
    EXPECT_EQ(cross.value("S1_IN_G2"), 0);
    EXPECT_FALSE(cross.contains("A0"));
}

// --- on every backend --------------------------------------------------------------------------------------------

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P");

class DeliveryFieldMixDb : public qctest::DbTest
{
protected:
    // The test relies on demo data that it doesn't insert itself: option set "3", which it only
    // updates, and the design whose standard fineness modulus is 2.8.
    bool demoSeed() const override { return true; }

    // Reads the row back from the database, so that the computation gets what was really stored.
    // Each returned column name goes through declaredName before it becomes a key, so the row
    // doesn't depend on how a backend spells its names.
    PlanGradingRow storedRow(const QString& inCd, const QString& subInCd)
    {
        const qcdb::RowSet rs = db->select(
            "SELECT * FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?",
            {kD, kS, inCd, subInCd});
        EXPECT_EQ(rs.size(), 1);
        QHash<QString, QString> values;
        for (const QString& col : rs.columns)
            values.insert(db->declaredName(col), rs.text(0, col));
        return PlanGradingRow::fromValues(values);
    }
};

} // namespace

TEST_P(DeliveryFieldMixDb, AGradingRowsFinenessAndDensitiesAreStoredAndReachTheEngine)
{
    // Needed for the rest of the test: under another grading correction the fineness and densities
    // would not reach the engine input.
    db->exec("UPDATE QM_QCC_0007 SET BJ1 = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND OPTION_CD = ?",
             {u8("입도보정6"), kD, kS, "3"});
    db->exec("INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, SNO, C0, D0, SG_FM, "
             "SG_MILDO, BG_MILDO, LBL_CEMENT1) VALUES (?, ?, ?, ?, ?, 1, '3.0', '1.0', ?, ?, ?, ?)",
             {kD, kS, "7", "1", "2026-03-10", "2.71", "2.58", "2.64", "OPC"});
    const PlanGradingRow row = storedRow("7", "1");
    EXPECT_EQ(row.value("SG_FM"), u8("2.71"));
    // The lower-case name is deliberate: a lookup in the row must not depend on letter case.
    EXPECT_EQ(row.value("bg_mildo"), u8("2.64"));

    // Deleting first makes the insert work whether or not the site already has this setting, and
    // leaves a single value for the setup to read as viewMode.
    db->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, "0000000257"});
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
             {kD, kS, "0000000257", u8("기호+배합기준")});
    const DeliveryFieldMixSetup setup = DeliveryFieldMix_Setup(*db, kD, kS, kP, "3");
    EXPECT_EQ(setup.options.value("BJ1"), u8("입도보정6"));
    EXPECT_EQ(setup.viewMode, u8("기호+배합기준"));

    PlanDeliveryMix d;
    d.SERKE_NO = "2026-01";
    d.SERKE_CD = "1";
    d.WC1 = "50.0";
    d.CB1[certificateColumnIndex("C1")] = "343";
    d.CB1[certificateColumnIndex("W1")] = "175";
    d.CB1[certificateColumnIndex("S1")] = "851";
    d.CB1[certificateColumnIndex("G1")] = "921";
    const DeliveryFieldMixResult r = ComputeDeliveryFieldMix(setup, d, &row);
    ASSERT_EQ(r.status, DeliveryFieldMixStatus::Computed);
    // r.input holds the texts before conversion, so the comparison is with the stored strings and
    // not with numbers.
    EXPECT_EQ(r.input.SG_FM, u8("2.71"));
    EXPECT_EQ(r.input.SG_MILDO, u8("2.58"));
    EXPECT_EQ(r.input.BG_MILDO, u8("2.64"));
    EXPECT_EQ(r.input.ST_FM, u8("2.8")); // the demo design's standard fineness modulus
    EXPECT_EQ(r.input.labels[slotIndex("C1")], u8("OPC"));
    EXPECT_FALSE(DeliveryFieldMix_ResultCells(r).value("CB2_S1").isEmpty());

    // A set number that no set has: the engine runs on an empty set.
    const DeliveryFieldMixSetup none = DeliveryFieldMix_Setup(*db, kD, kS, kP, "999");
    EXPECT_TRUE(none.options.isEmpty());
    EXPECT_EQ(ComputeDeliveryFieldMix(none, d, &row).status, DeliveryFieldMixStatus::Computed);
}

QC_INSTANTIATE_DB_SUITE(DeliveryFieldMixDb);

} // namespace fieldmix_delivery_field_mix_test
