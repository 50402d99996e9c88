// The field mix of one weighing: which cells feed the engine, what the routine writes back, and a whole
// recomputation from a site's stored option set.
#include "plant/weighing/core/WeighingFieldMix.h"

#include "WeighingTestSupport.h"
#include "common/TestDb.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "qcdb/core/QcDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plant_weighing_field_mix_test {

using namespace weighing;
using weighingtest::q;
using weighingtest::slotAt;

namespace {

// The table serves two uses: setupWith loads it straight into the options, and the database test
// turns the names into insert columns. A name added here must therefore exist as a column of
// QM_QCC_0007 and appear only once. ERROR_C1 "1" is what later shows as a tolerance of ±1.
const std::pair<const char*, const char*> kSetValues[] = {
    {"BJ1", "입도보정1"},   {"BJ2", "표면수단식1"}, {"BJ3", "표면수보정재료 - 시방배합재료"},
    {"BJ1_DECIMAL1", "1"},  {"BJ1_DECIMAL2", "0"},  {"BJ2_DECIMAL1", "1"},
    {"BJ2_DECIMAL2", "0"},  {"BJ3_DECIMAL1", "0"},  {"M3_DECIMAL1", "0"},
    {"WRATE_DECIMAL", "3"}, {"RATE_DECIMAL", "3"},  {"ERROR_C1", "1"},
    {"ERROR_W1", "1"},      {"ERROR_S1", "2"},      {"ERROR_G1", "2"},
    {"ERROR_AD1", "3"},     {"C1", "OPC"},          {"DIL_AD1", "0"}};

WeighingSetup setupWith(const char* bj1 = "입도보정1")
{
    // These three codes, together with the two design cells of demoWeighing, form the key that the
    // standard fineness test expects back as "B01/S01/P01/D-01/25-24-150".
    WeighingSetup s;
    s.buMunCode = "B01";
    s.subsiteCd = "S01";
    s.productCd = "P01";
    for (const auto& [column, value] : kSetValues)
        s.options.set.values.insert(q(column), q(value));
    // Comes after the loop because the table has a BJ1 of its own, which this insert replaces.
    s.options.set.values.insert("BJ1", q(bj1));
    return s;
}

// A weighing of the demo design: one cement, one water, one sand, one gravel, one admixture.
WeighingRow demoWeighing(const char* m3)
{
    // The masses fit a volume of 2: 641 against 320 × 2 = 640 for the cement and 330 = 165 × 2 for
    // the water. MS_AD3 has no CB1_AD3 beside it on purpose, giving an admixture that was weighed
    // but is not in the design.
    WeighingRow r;
    const std::pair<const char*, const char*> cells[] = {
        {"SERKE_NO", "D-01"}, {"SERKE_CD", "25-24-150"}, {"배합비", "25-24-150"}, {"M3", m3},
        {"CB1_C1", "320"},    {"CB1_W1", "165"},         {"CB1_S1", "800"},       {"CB1_G1", "900"},
        {"CB1_AD1", "2.00"},  {"MS_C1", "641"},          {"MS_W1", "330"},        {"MS_AD3", "1"}};
    for (const auto& [column, text] : cells)
        r.set(q(column), q(text));
    return r;
}

QString allCells(const WeighingAnalysis& a)
{
    // Joins the analysis into one text, so a single comparison before and after a run catches a
    // change in any slot cell or water. The separator keeps "1","23" distinct from "12","3".
    QStringList out;
    for (const AnalysisColumn& c : a.slot)
        for (int r = 0; r < kAnalysisRows; ++r)
            out << c.cell(AnalysisRow(r));
    for (const QString& bw : a.BW)
        out << bw;
    return out.join('|');
}

WeighingAnalysis filledAnalysis()
{
    // Running numbers make the slot cells differ from one another, so a cell that was swapped,
    // cleared or rewritten changes the text from allCells.
    WeighingAnalysis a;
    int n = 0;
    for (AnalysisColumn& c : a.slot)
        for (int r = 0; r < kAnalysisRows; ++r)
            c.cell(AnalysisRow(r)) = QString::number(++n);
    a.BW = {"165", "", ""};
    return a;
}

} // namespace

TEST(WeighingFieldMix, NoRowOrNoDesignRunsNoEngine)
{
    const WeighingSetup setup = setupWith();
    AggregateRows aggregates;

    WeighingRow row = demoWeighing("1");
    WeighingAnalysis a = filledAnalysis();
    const QString before = allCells(a);
    // A row number of 0 means no row. The run then leaves both the analysis and the weighing as
    // they were, unlike the missing design below, which clears cells.
    EXPECT_EQ(FieldMix_Calc(setup, 0, row, aggregates, a).status, WeighingCalcStatus::NotRun);
    EXPECT_EQ(allCells(a), before);
    EXPECT_EQ(row.value("배합비"), q("25-24-150"));

    // One key is removed at a time, so either of them missing is enough to clear the result.
    for (const char* missing : {"SERKE_NO", "SERKE_CD"}) {
        WeighingRow r = demoWeighing("1");
        r.set(missing, QString());
        WeighingAnalysis b = filledAnalysis();
        const WeighingAnalysis old = b;
        EXPECT_EQ(FieldMix_Calc(setup, 1, r, aggregates, b).status, WeighingCalcStatus::Cleared) << missing;
        EXPECT_EQ(r.value("배합비"), QString()) << missing;
        for (int s = 0; s < kSlotCount; ++s) {
            const AnalysisColumn& c = b.slot[size_t(s)];
            const AnalysisColumn& o = old.slot[size_t(s)];
            // The quantities that hang on the design go, while symbol, measured mass, tolerance
            // and verdict are compared with the copy taken before the call.
            EXPECT_EQ(c.perM3 + c.batch + c.field + c.error, QString()) << missing;
            EXPECT_EQ(c.symbol, o.symbol);
            EXPECT_EQ(c.measured, o.measured);
            EXPECT_EQ(c.tolerance, o.tolerance);
            EXPECT_EQ(c.verdict, o.verdict); // the old words stay
        }
        EXPECT_EQ(b.BW[0], q("165"));
    }
}

TEST(WeighingFieldMix, TheGradingCorrectionChoosesWhichAggregateCellsFeedTheEngine)
{
    // Row 0 is sand 1 and row 5 is coarse aggregate 2. The engine therefore has to receive them at
    // A[0] and B[1], and the cross contents at G_IN_S[0][1] and S_IN_G[1][0]; unequal indexes
    // expose a transposed copy.
    AggregateRows aggregates;
    aggregates[0].set("A", "4.5");
    aggregates[0].set("C", "3.0");
    aggregates[0].set("SG2", "11"); // coarse aggregate 2 in sand 1
    aggregates[0].set("SG_BI", "60");
    aggregates[0].set("W_BI", "70");
    aggregates[5].set("B", "1.4"); // G2
    aggregates[5].set("C", "1.0");
    aggregates[5].set("SG1", "6"); // sand 1 in coarse aggregate 2
    aggregates[5].set("SG_BI", "40");
    // "입도보정1" and the "4" corrections feed the 5-mm values, the "7" ones the cross contents
    // instead. SG_BI goes in under exactly "입도보정4", not "4-1". W_BI depends on the other option: a
    // text with a capital W at either end switches it on, a small "w" does not.
    const struct
    {
        const char* bj1;
        const char* wgrate;
        double a, b, gInS, sInG, sgBi, wBi;
    } cases[] = {
        {"입도보정1", "", 4.5, 1.4, 0, 0, 0, 0},          {"입도보정7", "", 0, 0, 11, 6, 0, 0},
        {"입도보정7-1", "W사용비율", 0, 0, 11, 6, 0, 70}, {"입도보정4", "", 4.5, 1.4, 0, 0, 60, 0},
        {"입도보정4-1", "", 4.5, 1.4, 0, 0, 0, 0},        {"입도보정1", "사용비율W", 4.5, 1.4, 0, 0, 0, 70},
        {"입도보정1", "w", 4.5, 1.4, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        WeighingSetup setup = setupWith(c.bj1);
        setup.options.set.values.insert("WGRATE_YN", q(c.wgrate));
        setup.site.sspDecimal = q("1자리버림"); // the site's option, never its name
        WeighingAnalysis analysis;
        slotAt(analysis, "C1").perM3 = q("320");
        slotAt(analysis, "C1").symbol = q("C");
        // A decoy: if the slot's own quantity were used, W1 below would read 999 instead of 165.
        slotAt(analysis, "W1").perM3 = q("999"); // the waters come from BW
        analysis.BW = {"165", "", "20"};
        const FieldMixInput in = WeighingFieldMix_Input(setup, demoWeighing("2"), aggregates, analysis);
        TFieldCOMBIN e;
        // Asserted, since the checks that follow read the record this call fills.
        ASSERT_EQ(FieldMix_FillRecord(in, e).status, FieldMixStatus::Computed) << c.bj1;
        const std::string where = std::string(c.bj1) + " " + c.wgrate;
        EXPECT_EQ(e.AbcdInput.A[0], c.a) << where;
        EXPECT_EQ(e.AbcdInput.B[1], c.b) << where;
        EXPECT_EQ(e.AbcdInput.G_IN_S[0][1], c.gInS) << where;
        EXPECT_EQ(e.AbcdInput.S_IN_G[1][0], c.sInG) << where;
        EXPECT_EQ(e.AbcdInput.C[0], 3.0) << where; // moisture always
        EXPECT_EQ(e.AbcdInput.D[1], 1.0) << where;
        EXPECT_EQ(e.MixPer.SG_BI[0], c.sgBi) << where;
        EXPECT_EQ(e.MixPer.W_BI[0], c.wBi) << where;
        // slotOf finds the analysis column by name, and engineSlot turns it into the engine's
        // index; the two numberings must not be mixed.
        EXPECT_EQ(e.Input.Qty[engineSlot(slotOf("C1"))], 320) << where;
        EXPECT_EQ(e.Input.Qty[engineSlot(slotOf("W1"))], 165) << where;
        EXPECT_EQ(e.Input.Qty[engineSlot(slotOf("W3"))], 20) << where;
        EXPECT_EQ(e.LblInput.Slot[engineSlot(slotOf("C1"))], q("C")) << where;
        EXPECT_EQ(e.M3_QTY, 2) << where;
        EXPECT_EQ(e.SSP_DECIMAL, q("1자리버림")) << where;
    }
}

TEST(WeighingFieldMix, TheStandardFinenessIsAskedUnderCorrectionSixOnly)
{
    for (const char* bj1 : {"입도보정6", "입도보정6-1", "입도보정1"}) {
        WeighingSetup setup = setupWith(bj1);
        // Declared inside the loop so that the questions of one correction are not counted for the
        // next. The lambda keeps a reference to it and must not be called after this pass ends.
        QStringList asked;
        setup.standardFM = [&asked](const FieldMixDesignKey& key) {
            asked << key.buMunCode + '/' + key.subsiteCd + '/' + key.productCd + '/' + key.serkeNo + '/' + key.serkeCd;
            return QStringLiteral("2.8");
        };
        WeighingRow row = demoWeighing("1");
        row.set("SG_FM", "2.6");
        const FieldMixInput in = WeighingFieldMix_Input(setup, row, {}, {});
        // A whole-text comparison, so "입도보정6-1" is not six even though it starts the same way.
        const bool six = QByteArray(bj1) == "입도보정6";
        EXPECT_EQ(in.ST_FM, six ? q("2.8") : QString()) << bj1;
        // Comparing the full list also checks the number of calls: one under correction six, none
        // otherwise.
        EXPECT_EQ(asked, six ? QStringList{"B01/S01/P01/D-01/25-24-150"} : QStringList{}) << bj1;
        EXPECT_EQ(in.SG_FM, q("2.6"));
    }
}

TEST(WeighingFieldMix, EveryFieldMixIsRewrittenAndTheWatersFollowTheDesign)
{
    const WeighingSetup setup = setupWith();
    // With 165 per m3, a volume of 2 gives 330. An empty volume and "0" both count as 1 and give
    // 165.
    const struct
    {
        const char* m3;
        const char* w1Batch;
    } volumes[] = {{"2", "330"}, {"", "165"}, {"0", "165"}};
    for (const auto& v : volumes) {
        WeighingRow row = demoWeighing(v.m3);
        AggregateRows aggregates;
        WeighingAnalysis a;
        // Has to run before FieldMix_Calc, which reads the quantities and waters from the
        // analysis. The leftovers are planted afterwards, because this fill empties the field row.
        ASSERT_TRUE(FillAnalysisGrid(row, setup.options, a).ok);
        // Left from an earlier design: an admixture and a water this design does not use.
        slotAt(a, "AD3").field = q("9.9");
        slotAt(a, "W2").field = q("15");
        slotAt(a, "W2").batch = q("15");
        const WeighingFieldMixResult r = FieldMix_Calc(setup, 1, row, aggregates, a);
        ASSERT_EQ(r.status, WeighingCalcStatus::Computed) << v.m3;
        EXPECT_FALSE(slotAt(a, "C1").field.isEmpty());
        // The grid shows the engine's own text, found through the engine's slot index.
        EXPECT_EQ(slotAt(a, "C1").field, r.engine.field[engineSlot(slotOf("C1"))]);
        EXPECT_EQ(slotAt(a, "AD3").field, QString()) << v.m3;
        EXPECT_EQ(slotAt(a, "W2").field, QString()) << v.m3;
        EXPECT_EQ(slotAt(a, "W1").batch, q(v.w1Batch)) << v.m3;
        EXPECT_EQ(slotAt(a, "W1").perM3, q("165"));
        // The 15 planted in W2 must vanish: the design names no second or third water, and the
        // waters are written again on each run.
        for (const char* w : {"W2", "W3"})
            EXPECT_EQ(slotAt(a, w).batch + slotAt(a, w).perM3, QString()) << w;
        EXPECT_EQ(slotAt(a, "C1").perM3, q("320"));
    }
}

TEST(WeighingFieldMix, NoFormulaOrABadNumberRunsNoEngine)
{
    WeighingRow row = demoWeighing("1");
    AggregateRows aggregates;
    WeighingAnalysis a;
    // An empty BJ1 is what leaves the run without a formula.
    const WeighingSetup none = setupWith("");
    ASSERT_TRUE(FillAnalysisGrid(row, none.options, a).ok);
    slotAt(a, "C1").field = q("old");
    EXPECT_EQ(FieldMix_Calc(none, 1, row, aggregates, a).status, WeighingCalcStatus::NoFormula);
    EXPECT_EQ(slotAt(a, "C1").field, QString()); // never an old field mix to judge against
    // The water quantities are still refreshed although no engine ran: 165 × 1.
    EXPECT_EQ(slotAt(a, "W1").batch, q("165"));

    row.set("AD_WATER", "3%");
    // Planted again because the run above cleared it. The two failures differ: no formula empties
    // the field mix, a bad number leaves it in place.
    slotAt(a, "C1").field = q("old");
    const WeighingFieldMixResult bad = FieldMix_Calc(setupWith(), 1, row, aggregates, a);
    EXPECT_EQ(bad.status, WeighingCalcStatus::BadNumber);
    EXPECT_EQ(bad.badField, q("AD_WATER"));
    EXPECT_EQ(bad.badText, q("3%"));
    EXPECT_EQ(slotAt(a, "C1").field, q("old"));
}

// A batch volume that is not a number is never taken as 1 m3: the run stops, names the volume, and every cell of the
// analysis stays as it was (no field mix, no measured value per m3, no verdict).
TEST(WeighingFieldMix, AVolumeThatIsNotANumberStopsTheRunBeforeAnyCellIsWritten)
{
    const WeighingSetup setup = setupWith();
    // Digits followed by a unit, no digits at all, and a comma as decimal mark. Reading just the
    // leading number would turn the first into 2.5 and the last into 2.
    for (const char* m3 : {"2.5m3", "m3", "2,5"}) {
        SCOPED_TRACE(m3);
        WeighingRow row = demoWeighing(m3);
        AggregateRows aggregates;
        WeighingAnalysis a = filledAnalysis();
        const QString before = allCells(a);
        const WeighingFieldMixResult r = FieldMix_Calc(setup, 1, row, aggregates, a);
        EXPECT_EQ(r.status, WeighingCalcStatus::BadNumber);
        EXPECT_EQ(r.badField, q("M3"));
        EXPECT_EQ(r.badText, q(m3));
        EXPECT_EQ(allCells(a), before);

        // The full recomputation also fills the analysis from the weighing, so it has to refuse
        // the volume before that step. It can reuse the same analysis because the first call left
        // it unchanged.
        const WeighingRecompute whole = Weighing_Recompute(setup, 1, row, aggregates, a);
        EXPECT_EQ(whole.status, WeighingCalcStatus::BadNumber);
        EXPECT_EQ(whole.badField, q("M3"));
        EXPECT_EQ(allCells(a), before);
        // The design text survives, in contrast to a missing design key, which clears it.
        EXPECT_EQ(row.value("배합비"), q("25-24-150"));
    }
}

// --- a weighing recomputed from a site's stored options ----------------------------------------------------------

class WeighingRecomputeDb : public qctest::DbTest
{
};

TEST_P(WeighingRecomputeDb, TheStoredSetAndSiteOptionsDecideTheJudgement)
{
    const QString bumun = "B01", site = "S01";
    // Names and values are parallel lists, so additions must keep both in the same order.
    // OPTION_CD "7" is the set number passed to Weighing_Setup below.
    QStringList columns{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "OPTION_CD", "AYN", "SUMC_DIV"};
    QVariantList values{bumun, site, "P01", "OPT000000000000000001", "7", "Y", "Y"};
    for (const auto& [column, value] : kSetValues) {
        columns << q(column);
        values << q(value);
    }
    // One placeholder per column; the column names go into the statement text, while the values
    // are bound.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << "?";
    db->exec("INSERT INTO QM_QCC_0007 (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
    for (const auto& [code, value] : {std::pair{kCfgVerdictWords, q("양호")}, std::pair{kCfgErrorDecimals, q("1")}}) {
        // Rows that the schema or another fixture may have left under this code are removed first,
        // so the inserts below decide the value read back.
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = ?", {code});
        db->exec("DELETE FROM BSCONFIG WHERE CFG_CD = ?", {code});
        db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES (?, ?, ?)", {code, code, q("일반")});
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {bumun, site, code, value});
    }

    const WeighingSetup setup = Weighing_Setup(*db, bumun, site, "P01", "7");
    EXPECT_EQ(setup.options.bj1(), q("입도보정1"));
    EXPECT_EQ(setup.judge.decimals, 1);

    WeighingRow row = demoWeighing("2");
    AggregateRows aggregates;
    WeighingAnalysis a;
    // With a volume of 2 the cement batch is 320 × 2 = 640, and the stored ERROR_C1 "1" becomes
    // ±1.
    ASSERT_EQ(Weighing_Recompute(setup, 1, row, aggregates, a).status, WeighingCalcStatus::Computed);
    const AnalysisColumn& c1 = slotAt(a, "C1");
    EXPECT_EQ(c1.batch, q("640"));
    EXPECT_EQ(c1.tolerance, q("±1"));
    EXPECT_EQ(c1.symbol, q("OPC")); // the weighing has no symbols: the set's
    // 641 weighed against the field mix, one decimal, the site's words; the cement group is summed (one cement).
    const double field = c1.field.toDouble();
    // Guards the division below; an empty or unreadable field mix would convert to 0.
    ASSERT_GT(field, 0);
    // The error is relative to the field mix. A field mix of 650, for instance, would give (641 −
    // 650) / 650 × 100 = −1.38, shown as -1.4.
    const double e = (641 - field) / field * 100;
    EXPECT_EQ(c1.error, QString::number(std::round(e * 10) / 10, 'f', 1));
    // The rounded error is judged, not the raw one: 1.04 becomes 1.0 and still passes a limit of
    // 1. The passing word is the one stored for the site.
    EXPECT_EQ(c1.verdict, std::fabs(std::round(e * 10) / 10) <= 1 ? q("양호") : q("불량"));
    // An admixture weighed but not in the design is neither computed nor judged.
    EXPECT_EQ(slotAt(a, "AD3").measured, q("1"));
    EXPECT_EQ(slotAt(a, "AD3").error + slotAt(a, "AD3").verdict, QString());

    // A set number that does not exist reads empty: no formula, so no field mix, and a weighed mass fails.
    const WeighingSetup missing = Weighing_Setup(*db, bumun, site, "P01", "99");
    // A fresh analysis, so that nothing from the computed run can pass for a result of the missing
    // set.
    WeighingAnalysis b;
    EXPECT_EQ(Weighing_Recompute(missing, 1, row, aggregates, b).status, WeighingCalcStatus::NoFormula);
    EXPECT_EQ(slotAt(b, "C1").tolerance, QString());
    EXPECT_EQ(slotAt(b, "C1").field, QString());
    EXPECT_EQ(slotAt(b, "C1").error, QString());
    EXPECT_EQ(slotAt(b, "C1").verdict, q("불량"));
}

// A TEST_P body runs only for the parameters of an instantiated suite; this line supplies them for
// the database test.
QC_INSTANTIATE_DB_SUITE(WeighingRecomputeDb);

} // namespace plant_weighing_field_mix_test
