// The field mix of a record's mix row and of an issued report: what each builder writes into the engine (read back
// from an engine that is filled and never run), and the results as the cells receive them.
#include "FieldMixTestSupport.h"

#include "fieldmix/engine/core/FieldMixInput.h"

namespace fieldmix_field_mix_input_test {

using namespace fieldmix;

namespace {

int at(const char* code)
{
    return slotIndex(QString::fromLatin1(code));
}

// A mix of the demo design (one cement, one water, one sand, one gravel, one admixture) on a set that corrects
// grading and surface water.
FieldMixInput demoMix()
{
    // Quantities and rates are held as text, because the builders do the reading of numbers. Tests
    // take a fresh copy and alter only what they examine, so changing a figure here moves expected
    // values further down, such as the total of 2292.
    FieldMixInput in;
    const struct
    {
        const char* slot;
        const char* qty;
        const char* label;
    } mix[] = {{"C1", "343", "OPC"},
               {"W1", "175", "상수도"},
               {"S1", "851", "세척사"},
               {"G1", "921", "25G"},
               {"AD1", "2.06", "감수제"}};
    for (const auto& m : mix) {
        in.specified[at(m.slot)] = QString::fromLatin1(m.qty);
        in.labels[at(m.slot)] = u8(m.label);
    }
    in.M3 = "1";
    // The sand is given A and C, the gravel B and C. In the engine the gravel's C arrives as D,
    // which is why its moisture symbol is "d" although it is set through C_PRINT.
    in.fine[0].A = "4.5";
    in.fine[0].A_PRINT = "a";
    in.fine[0].C = "3.0";
    in.fine[0].C_PRINT = "c";
    in.coarse[0].B = "1.4";
    in.coarse[0].B_PRINT = "b";
    in.coarse[0].C = "1.0";
    in.coarse[0].C_PRINT = "d";
    for (FieldMixAggregate* a : {&in.fine[0], &in.coarse[0]})
        a->A_DECIMAL = a->B_DECIMAL = a->C_DECIMAL = "1";
    // Some values differ on purpose, so a test can tell which one was read: BJ3_DECIMAL1 and
    // M3_DECIMAL1 are "0" but SEND_M3_DECIMAL is "1", and the set calls C1 "시멘트" where the mix row
    // says "OPC".
    const struct
    {
        const char* column;
        const char* value;
    } options[] = {{"BJ1", "입도보정1"},     {"BJ2", "표면수단식1"}, {"BJ3", "표면수보정재료 - 시방배합재료"},
                   {"BJ1_DECIMAL1", "1"},    {"BJ1_DECIMAL2", "0"},  {"BJ2_DECIMAL1", "1"},
                   {"BJ2_DECIMAL2", "0"},    {"BJ3_DECIMAL1", "0"},  {"M3_DECIMAL1", "0"},
                   {"SEND_M3_DECIMAL", "1"}, {"WRATE_DECIMAL", "3"}, {"RATE_DECIMAL", "3"},
                   {"C1", "시멘트"},         {"DIL_AD1", "0.5"}};
    for (const auto& o : options)
        in.options.values.insert(QString::fromLatin1(o.column), u8(o.value));
    return in;
}

// Replaces a value demoMix already set, or adds a column it left out, such as WGRATE_YN. The text
// is read as UTF-8, so Korean choices can be passed as plain literals.
void setOption(FieldMixInput& in, const char* column, const char* value)
{
    in.options.values.insert(QString::fromLatin1(column), u8(value));
}

} // namespace

// --- the record's builder -----------------------------------------------------------------------------------------

TEST(FieldMixRecordFill, HeaderOptionsAndLabelsReachTheEngine)
{
    // A blank, zero or dash volume counts as 1 m3, so the mix is still computed; a real volume
    // such as 2.5 goes through unchanged.
    const struct
    {
        const char* m3;
        double qty;
    } volumes[] = {{"", 1}, {"0", 1}, {"-", 1}, {"2.5", 2.5}};
    for (const auto& v : volumes) {
        FieldMixInput in = demoMix();
        in.M3 = v.m3;
        in.AD_WATER = "2.5";
        in.SOLID_C = "3";
        in.site.sspDecimal = u8("1자리버림");
        TFieldCOMBIN e;
        // Stops the test when the fill is refused, since the values read below would then say
        // nothing about the builder.
        ASSERT_EQ(FieldMix_FillRecord(in, e).status, FieldMixStatus::Computed) << v.m3;
        EXPECT_EQ(e.M3_QTY, v.qty) << v.m3;
        // C() and W() count from 1, while the engine's arrays count from 0: C(1) is the same
        // cement as slot C1, but the first admixture's dilution is AdDilution[0].
        EXPECT_EQ(e.Input.C(1), 343);
        EXPECT_EQ(e.Input.W(1), 175);
        EXPECT_EQ(e.AD_WATER, 2.5);
        EXPECT_EQ(e.SOLID_C, 3);
        // The record's own labels, not the material names of the set.
        EXPECT_EQ(e.LblInput.Slot[at("C1")], u8("OPC"));
        EXPECT_EQ(e.LblInput.Slot[at("C2")], QString());
        // The set's own unit-water rounding, its dilutions and the site's rule of the sludge solids.
        EXPECT_EQ(e.BJ3_DECIMAL1, u8("0"));
        EXPECT_EQ(e.M3_DECIMAL1, u8("0"));
        EXPECT_EQ(e.AdDilution[0], 0.5);
        EXPECT_EQ(e.SSP_DECIMAL, u8("1자리버림"));
        EXPECT_FALSE(e.worksheets);
    }
}

TEST(FieldMixRecordFill, TheGradingCorrectionChoosesItsInputs)
{
    // The flags say which groups of inputs must reach the engine. Formula 7 is recognised with a
    // suffix too ("입도보정7-2") and swaps the 5 mm contents for the cross contents. Formulas 4 and 6
    // must match exactly: "입도보정4 " with a trailing blank passes no aggregate ratios, and "입도보정6-1"
    // no fineness values.
    const struct
    {
        const char* bj1;
        bool fiveMm, cross, aggregateRatios, fineness;
    } cases[] = {
        {"입도보정1", true, false, false, false},   {"입도보정4", true, false, true, false},
        {"입도보정4 ", true, false, false, false},  {"입도보정6", true, false, false, true},
        {"입도보정6-1", true, false, false, false}, {"입도보정7", false, true, false, false},
        {"입도보정7-2", false, true, false, false}, {"학회권장식", true, false, false, false},
    };
    for (const auto& c : cases) {
        FieldMixInput in = demoMix();
        setOption(in, "BJ1", c.bj1);
        // The two cross contents sit at mirrored places, fine 0 with coarse 1 and coarse 1 with
        // fine 0, so a builder that mixed up the two indexes would leave the checked cells at 0.
        in.fine[0].SG[1] = "3.9";
        in.coarse[1].SG[0] = "2.3";
        in.fine[0].SG_BI = "60";
        in.coarse[0].SG_BI = "100";
        in.ST_FM = "2.8";
        in.SG_FM = "2.6";
        in.SG_MILDO = "2.58";
        in.BG_MILDO = "2.65";
        TFieldCOMBIN e;
        ASSERT_EQ(FieldMix_FillRecord(in, e).status, FieldMixStatus::Computed) << c.bj1;
        // An input the formula does not use must stay at the new engine's 0 or empty text, even
        // though the mix holds a value for it.
        EXPECT_EQ(e.AbcdInput.A[0], c.fiveMm ? 4.5 : 0) << c.bj1;
        EXPECT_EQ(e.AbcdInput.B[0], c.fiveMm ? 1.4 : 0) << c.bj1;
        EXPECT_EQ(e.LblInput.A_PRINT[0], c.fiveMm ? u8("a") : QString()) << c.bj1;
        EXPECT_EQ(e.AbcdInput.A_DECIMAL[0], c.fiveMm ? u8("1") : QString()) << c.bj1;
        // Moistures with their symbols and modes always.
        EXPECT_EQ(e.AbcdInput.C[0], 3.0) << c.bj1;
        EXPECT_EQ(e.AbcdInput.D[0], 1.0) << c.bj1;
        EXPECT_EQ(e.LblInput.D_PRINT[0], u8("d")) << c.bj1;
        EXPECT_EQ(e.AbcdInput.D_DECIMAL[0], u8("1")) << c.bj1;
        EXPECT_EQ(e.AbcdInput.G_IN_S[0][1], c.cross ? 3.9 : 0) << c.bj1;
        EXPECT_EQ(e.AbcdInput.S_IN_G[1][0], c.cross ? 2.3 : 0) << c.bj1;
        EXPECT_EQ(e.MixPer.SG_BI[0], c.aggregateRatios ? 60 : 0) << c.bj1;
        EXPECT_EQ(e.MixPer.BG_BI[0], c.aggregateRatios ? 100 : 0) << c.bj1;
        EXPECT_EQ(e.ST_FM, c.fineness ? 2.8 : 0) << c.bj1;
        EXPECT_EQ(e.SG_MILDO, c.fineness ? 2.58 : 0) << c.bj1;
        EXPECT_EQ(e.BG_MILDO, c.fineness ? 2.65 : 0) << c.bj1;
        EXPECT_EQ(e.SG_FM, c.fineness ? 2.6 : 0) << c.bj1;
    }
}

TEST(FieldMixRecordFill, WaterRatiosPassOnlyWhenTheSetSplitsWater)
{
    // The bare "W" splits the water just as the full choice does, so the match is not on the whole
    // text; "설정안함" and a blank leave both ratios at 0.
    const struct
    {
        const char* wgrate;
        double w1;
    } cases[] = {{"W사용비율설정", 70}, {"W", 70}, {"설정안함", 0}, {"", 0}};
    for (const auto& c : cases) {
        FieldMixInput in = demoMix();
        setOption(in, "WGRATE_YN", c.wgrate);
        in.fine[0].W_BI = "70";
        in.fine[1].W_BI = "30";
        TFieldCOMBIN e;
        FieldMix_FillRecord(in, e);
        EXPECT_EQ(e.MixPer.W_BI[0], c.w1) << c.wgrate;
        EXPECT_EQ(e.MixPer.W_BI[1], c.w1 ? 30 : 0) << c.wgrate;
        // The ratio's rounding mode is handed over in each case, also when the ratios themselves
        // are held back.
        EXPECT_EQ(e.MixPer.W_RATE, u8("3"));
    }
}

TEST(FieldMixRecordFill, NoFormulaOrATextThatIsNoNumberComputesNothing)
{
    // With no grading formula the status is NoFormula, a different answer from the BadNumber that
    // unreadable text gives.
    FieldMixInput in = demoMix();
    setOption(in, "BJ1", "");
    EXPECT_EQ(FieldMix_CalcRecord(in).status, FieldMixStatus::NoFormula);

    // Each case spoils one input of an otherwise good mix. The first column is the name the result
    // must report in badField, and quantities go by their column names there: G1 is "CB1_G1", W1
    // is "S_W1".
    const struct
    {
        const char* field;
        std::function<void(FieldMixInput&)> spoil;
    } cases[] = {
        {"AD_WATER", [](FieldMixInput& i) { i.AD_WATER = "abc"; }},
        {"M3", [](FieldMixInput& i) { i.M3 = "1,5"; }},
        {"S1.C", [](FieldMixInput& i) { i.fine[0].C = "3..0"; }},
        {"CB1_G1", [](FieldMixInput& i) { i.specified[at("G1")] = "9x1"; }},
        {"S_W1", [](FieldMixInput& i) { i.specified[at("W1")] = "?"; }},
    };
    for (const auto& c : cases) {
        FieldMixInput bad = demoMix();
        bad.fine[1].C = "-"; // a dash reads 0
        c.spoil(bad);
        const FieldMixResult r = FieldMix_CalcRecord(bad);
        EXPECT_EQ(r.status, FieldMixStatus::BadNumber) << c.field;
        EXPECT_EQ(r.badField, QString::fromLatin1(c.field));
        // One bad number leaves all result fields blank, so no partly computed mix can reach the
        // cells.
        for (const QString& f : r.field)
            EXPECT_TRUE(f.isEmpty()) << c.field;
    }
    // A standard fineness modulus that is no number is 0, never an error.
    in = demoMix();
    // Formula 6 is needed here because the standard fineness modulus is passed only under it; with
    // the demo's formula 1 the text would not be used and the check would prove nothing.
    setOption(in, "BJ1", "입도보정6");
    in.ST_FM = "기준없음";
    TFieldCOMBIN e;
    EXPECT_EQ(FieldMix_FillRecord(in, e).status, FieldMixStatus::Computed);
    EXPECT_EQ(e.ST_FM, 0);
}

TEST(FieldMixRecordCalc, ResultsLandInTheColumnsOfTheirMaterials)
{
    FieldMixInput in = demoMix();
    // The cement in C2 alone, the designed water 122.5 in W1, and W2 unused.
    in.specified[at("C2")] = in.specified[at("C1")];
    // Cleared only after its quantity was copied to C2; the other way round both cements would be
    // blank.
    in.specified[at("C1")].clear();
    in.specified[at("W1")] = "122.5";
    setOption(in, "BJ3", "단위수량보정안함");
    in.AD_WATER = "2.25";
    const FieldMixResult r = FieldMix_CalcRecord(in);
    ASSERT_EQ(r.status, FieldMixStatus::Computed);
    // Results are not moved up to fill a gap: C1 stays blank and C2 keeps its 343. An unused
    // material gives empty text, not "0".
    EXPECT_EQ(r.field[at("C1")], QString());
    EXPECT_EQ(r.field[at("C2")], u8("343"));
    EXPECT_EQ(r.field[at("W2")], QString());
    EXPECT_EQ(r.field[at("W3")], QString());
    EXPECT_FALSE(r.field[at("S1")].isEmpty());
    EXPECT_FALSE(r.field[at("G1")].isEmpty());
    // The dilution adds half the admixture's own mass: 2.06 x (1 + 0.5) = 3.09.
    EXPECT_EQ(r.field[at("AD1")], u8("3.09")); // 2.06 diluted 1:0.5
    EXPECT_EQ(r.field[at("AD2")], QString());
    EXPECT_EQ(r.specifiedWater[0], u8("122.5"));
    EXPECT_EQ(r.specifiedWater[1], QString());
    EXPECT_EQ(r.specifiedWater[2], QString());
    EXPECT_FALSE(r.TOTAL_SPEC.isEmpty());
    EXPECT_TRUE(r.sheets[0].rows.isEmpty()); // a record's mixes need no worksheets
}

TEST(FieldMixRecordCalc, SplitWaterIsPerCubicMetreWhateverTheVolumeOrder)
{
    for (const char* order : {"1㎥계산후 x ㎥수", "시방배합재료 x ㎥후계산"}) {
        FieldMixInput in = demoMix();
        // A volume other than 1 is what makes the check tell: multiplied by it, the shares would
        // be 630 and 420.
        in.M3 = "6";
        setOption(in, "M3", order);
        setOption(in, "WGRATE_YN", "W사용비율설정");
        in.fine[0].W_BI = "60";
        in.fine[1].W_BI = "40";
        in.labels[at("W2")] = u8("지하수");
        const FieldMixResult r = FieldMix_CalcRecord(in);
        // The designed water of 175 is split by the ratios: 60% is 105 and 40% is 70. W2 has no
        // quantity of its own in the mix, so its figure comes from its ratio alone.
        EXPECT_EQ(r.specifiedWater[0], u8("105")) << order;
        EXPECT_EQ(r.specifiedWater[1], u8("70")) << order;
        EXPECT_FALSE(r.field[at("W2")].isEmpty()) << order;
    }
}

// --- the issued report's builder ------------------------------------------------------------------------------------

TEST(FieldMixIssueFill, BlankSymbolsFallBackToCaptionsWhereTheMaterialIsUsed)
{
    FieldMixInput in = demoMix();
    in.M3 = "3";
    in.labels[at("G1")] = " ";
    in.labels[at("C2")] = " ";
    in.labels[at("W2")].clear();
    // A usage ratio alone marks W2 as used, even though this set has no WGRATE_YN and W2 has no
    // quantity.
    in.fine[1].W_BI = "30";
    in.labels[at("B1")].clear();
    in.specified[at("B1")] = "50";
    in.labels[at("S2")] = " ";
    TFieldCOMBIN e;
    // An empty item rule is enough here, because no aggregate of the demo mix has an ITEM_CD to
    // ask about.
    ASSERT_EQ(FieldMix_FillIssue(in, e, {}).status, FieldMixStatus::Computed);
    EXPECT_EQ(e.LblInput.Slot[at("G1")], u8("25G")); // 921 kg
    EXPECT_EQ(e.LblInput.Slot[at("C2")], u8(" "));   // none: the blank symbol stays
    EXPECT_EQ(e.LblInput.Slot[at("W2")], u8("W2"));  // no water, but a usage ratio
    EXPECT_EQ(e.LblInput.Slot[at("W3")], QString());
    EXPECT_EQ(e.LblInput.Slot[at("B1")], QString()); // binders keep their symbol
    EXPECT_EQ(e.LblInput.Slot[at("S2")], QString()); // an unused aggregate has none
    EXPECT_EQ(e.LblInput.Slot[at("C1")], u8("OPC"));
    // A quantity of "0" counts as unused, so the blank symbol of G1 no longer falls back to "25G"
    // but becomes empty.
    in.specified[at("G1")] = "0";
    TFieldCOMBIN e2;
    FieldMix_FillIssue(in, e2, {});
    EXPECT_EQ(e2.LblInput.Slot[at("G1")], QString());
    EXPECT_EQ(e.M3_QTY, 1); // every issued figure is per m3
    EXPECT_TRUE(e.worksheets);
}

TEST(FieldMixIssueFill, UnitWaterRoundsByTheIssuedReportsOptionButUnderGeneralG)
{
    // The unit water takes SEND_M3_DECIMAL ("1") in all cases, never the set's own BJ3_DECIMAL1
    // ("0"). The final water does the same, except under exactly "보정함 일반식 G", where it keeps
    // M3_DECIMAL1 ("0"); a trailing blank already breaks that match.
    const struct
    {
        const char* dwbj;
        const char* finalWater;
    } cases[] = {{"보정함 일반식 G", "0"}, {"보정함 일반식", "1"}, {"보정함 일반식 G ", "1"}, {"", "1"}};
    for (const auto& c : cases) {
        FieldMixInput in = demoMix();
        setOption(in, "DWBJ_YN", c.dwbj);
        TFieldCOMBIN e;
        FieldMix_FillIssue(in, e, {});
        EXPECT_EQ(e.BJ3_DECIMAL1, u8("1")) << c.dwbj;
        EXPECT_EQ(e.M3_DECIMAL1, u8(c.finalWater)) << c.dwbj;
    }
}

TEST(FieldMixIssueFill, DisplayModesComeFromEachAggregatesItem)
{
    QStringList asked;
    // Stands in for the lookup of an item's display mode. It notes each question and answers with
    // the item code plus "/5" or "/m", so an expected text such as "S-02/5" proves both the item
    // and the setting asked for.
    const FieldMixItemRule rule = [&](const QString& cfg, const QString& item) {
        asked << cfg + ":" + item;
        return item + (cfg == kCfgFiveMmDigits ? "/5" : "/m");
    };
    for (const char* bj1 : {"입도보정1", "입도보정7-1"}) {
        asked.clear();
        FieldMixInput in = demoMix();
        setOption(in, "BJ1", bj1);
        in.fine[1].ITEM_CD = "S-02";
        in.fine[3].ITEM_CD = "S-04";
        in.coarse[0].ITEM_CD = "G-01";
        in.fine[0].A_DECIMAL = "3"; // a record's mode: not for an issued report
        TFieldCOMBIN e;
        FieldMix_FillIssue(in, e, rule);
        const bool cross = QString::fromUtf8(bj1).contains(u8("입도보정7"));
        EXPECT_EQ(e.AbcdInput.C_DECIMAL[1], u8("S-02/m")) << bj1;
        EXPECT_EQ(e.AbcdInput.C_DECIMAL[3], u8("S-04/m")) << bj1;
        EXPECT_EQ(e.AbcdInput.D_DECIMAL[0], u8("G-01/m")) << bj1;
        EXPECT_EQ(e.AbcdInput.C_DECIMAL[0], QString()) << bj1; // no item, no mode
        EXPECT_EQ(e.AbcdInput.A_DECIMAL[0], QString()) << bj1;
        EXPECT_EQ(e.AbcdInput.A_DECIMAL[1], cross ? QString() : u8("S-02/5")) << bj1;
        EXPECT_EQ(e.AbcdInput.B_DECIMAL[0], cross ? QString() : u8("G-01/5")) << bj1;
        EXPECT_EQ(e.AbcdInput.A[0], cross ? 0 : 4.5) << bj1;
        // Three aggregates have an item. Each is asked for its moisture mode, and for its 5 mm
        // mode unless formula 7 applies: 3 x 2 = 6 questions, or 3. Aggregates without an item are
        // not asked about.
        EXPECT_EQ(asked.size(), cross ? 3 : 6) << bj1;
    }
}

TEST(FieldMixIssueCalc, WorksheetsUnitMassesAndGradingTextsByAggregateNumber)
{
    FieldMixInput in = demoMix();
    setOption(in, "BJ1", "입도보정3");
    setOption(in, "TN_DECIMALSIZE", "2자리버림");
    // The sand stands in S2: its grading-3 text belongs to S2 whatever position it takes.
    std::swap(in.specified[at("S1")], in.specified[at("S2")]);
    // The aggregate's data must move together with its quantity, or S2 would have the sand's 851
    // kg without its 5 mm content and moisture.
    std::swap(in.fine[0], in.fine[1]);
    const FieldMixResult r = FieldMix_CalcIssue(in, {});
    ASSERT_EQ(r.status, FieldMixStatus::Computed);
    // The texts are indexed by aggregate number, not by order of use: the only sand is S2, so
    // entry 0 stays empty and entry 1 is filled, while the gravel in G1 fills entry 0 of its own
    // list.
    EXPECT_TRUE(r.IPDO3_A[0].isEmpty());
    EXPECT_FALSE(r.IPDO3_A[1].isEmpty());
    EXPECT_FALSE(r.IPDO3_B[0].isEmpty());
    EXPECT_FALSE(r.field[at("S2")].isEmpty());
    EXPECT_TRUE(r.field[at("S1")].isEmpty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(r.sheets[k].rows.isEmpty()) << k;
        EXPECT_GT(r.sheetHeights[k], 0) << k;
    }
    // The exact sum is 2292.06; the total is shown without its decimals.
    EXPECT_EQ(r.TOTAL_SPEC, u8("2292")); // 343 + 175 + 851 + 921 + 2.06
}

} // namespace fieldmix_field_mix_input_test
