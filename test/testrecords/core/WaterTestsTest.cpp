/*
 * Exercises the water test definitions at three levels: calculated cells and lot decisions from
 * typed readings, the names of the stored fields, and demo records in a database. The first two
 * tests feed tables of CalcCase to run, which builds a record per case, types the cells,
 * calculates and compares. The field test looks only at the definitions and needs no record. The
 * demo test loads stored readings, decimals and standards into a record, recalculates, and expects
 * the stored results and decision back, so a change to a formula, a rounding step or the seed data
 * shows up there.
 */
#include "testrecords/core/WaterTests.h"
#include "AggregateRecord.h"
#include "TrialCalcCases.h"
#include "common/TestDb.h"
#include "testrecords/core/TestRecordCalc.h"

namespace testrecords_water_tests_test {

namespace {

// The worked examples of the seven water tests; a blank DECIMAL computes with one decimal.
TEST(WaterTests, WorkedExamples)
{
    // Suspended solids are 5 x (W2 - W1), so 0.025 gives 0.125. Means use the shown trial values:
    // residues 0.24 and 0.25 show as 0.2 and 0.3, whose mean 0.25 gives 0.3, while the raw mean
    // 0.245 would give 0.2. Sludge concentration is S / W x 100 - 0.2, so 52.3 in 1000 gives 5.03;
    // the solids ratio test leaves out the 0.2. Recovered water takes CG as CW x Cs / CK from the
    // shown Cs: 60 x 2.3 / 300 = 0.46, shown as 0.5.
    const CalcCase cases[] = {
        {"suspended solids: 0.125 at one decimal",
         SuspendedSolidsDef,
         {"W1@1=10.2000", "W2@1=10.2250"},
         {"SD@1=0.1", "SD@2=", "SD@평균=0.1"}},
        {"suspended solids: 0.125 at two decimals",
         SuspendedSolidsDef,
         {"W1@1=10.2000", "W2@1=10.2250", "SD@DECIMAL=2"},
         {"SD@1=0.13"}},
        {"suspended solids: the mean of the rounded 0.13 and 0.14",
         SuspendedSolidsDef,
         {"W1@1=10", "W2@1=10.026", "W1@2=10", "W2@2=10.028", "SD@DECIMAL=2"},
         {"SD@1=0.13", "SD@2=0.14", "SD@평균=0.14"}},
        {"suspended solids: a negative result rounds away from zero",
         SuspendedSolidsDef,
         {"W1@1=10.2250", "W2@1=10.2000", "SD@DECIMAL=2"},
         {"SD@1=-0.13", "SD@평균=-0.13"}},
        {"suspended solids: W2 still blank counts",
         SuspendedSolidsDef,
         {"W1@1=10", "W2@1=10.1", "W1@2=10"},
         {"SD@1=0.5", "SD@2=-50.0", "SD@평균=-24.8"}},
        {"evaporation residue: 0.222 at one decimal",
         EvaporationResidueDef,
         {"W3@1=48.2517", "W4@1=48.2739"},
         {"SS@1=0.2", "SS@평균=0.2"}},
        {"evaporation residue: 0.24 and 0.25 shown, their mean rounds up",
         EvaporationResidueDef,
         {"W3@1=0", "W4@1=0.024", "W3@2=0", "W4@2=0.025"},
         {"SS@1=0.2", "SS@2=0.3", "SS@평균=0.3"}},
        {"evaporation residue: both weighings blank skip the trial",
         EvaporationResidueDef,
         {"W3@2=48.2517", "W4@2=48.2739"},
         {"SS@1=", "SS@2=0.2", "SS@평균=0.2"}},
        {"setting difference: 185 and 200 either way",
         WaterSettingDifferenceDef,
         {"TIO@1=185", "TIS@1=200", "TIO@2=200", "TIS@2=185", "TI@DECIMAL=0"},
         {"TI@1=15", "TI@2=15", "TI@평균=15"}},
        {"setting difference: 12.24 and 12.25",
         WaterSettingDifferenceDef,
         {"TIO@1=12.24", "TIO@2=12.25"},
         {"TI@1=12.2", "TI@2=12.3", "TI@평균=12.3", "TF@1=", "TF@평균="}},
        {"setting difference: each set counts its own trials",
         WaterSettingDifferenceDef,
         {"TIO@1=185", "TIS@1=200", "TFO@2=300", "TFS@2=330", "TI@DECIMAL=0", "TF@DECIMAL=0"},
         {"TI@2=", "TI@평균=15", "TF@1=", "TF@평균=30"}},
        {"strength ratio: 95.0 and 92.9 give 94.0",
         WaterStrengthRatioDef,
         {"QCO7@1=30.0", "QER7@1=28.5", "QCO7@2=31.2", "QER7@2=29.0"},
         {"R7@1=95.0", "R7@2=92.9", "R7@평균=94.0", "R28@평균="}},
        {"strength ratio: the mean of the ratios, not of the strengths",
         WaterStrengthRatioDef,
         {"QCO28@1=40.0", "QER28@1=36.0", "QCO28@2=20.0", "QER28@2=19.0"},
         {"R28@1=90.0", "R28@2=95.0", "R28@평균=92.5"}},
        {"strength ratio: no reference strength gives 0.0 and counts",
         WaterStrengthRatioDef,
         {"QCO7@1=0", "QER7@1=20.0", "QCO7@2=20.0", "QER7@2=19.0"},
         {"R7@1=0.0", "R7@2=95.0", "R7@평균=47.5"}},
        {"sludge concentration: 5.03 at one and two decimals",
         SludgeConcentrationDef,
         {"W@1=1000.0", "S@1=52.3", "W@2=1000.0", "S@2=55.4"},
         {"CS@1=5.0", "CS@2=5.3", "CS@평균=5.2"}},
        {"sludge concentration at two decimals",
         SludgeConcentrationDef,
         {"W@1=1000.0", "S@1=52.3", "CS@DECIMAL=2"},
         {"CS@1=5.03"}},
        {"sludge concentration: W alone, S alone",
         SludgeConcentrationDef,
         {"W@1=1000", "S@2=5.0"},
         {"CS@1=-0.2", "CS@2=0.0", "CS@평균=-0.1"}},
        {"sludge solids ratio from the shown Cs",
         SludgeSolidsRatioDef,
         {"W@1=1000", "S@1=20.4", "CK@1=310"},
         {"CS@1=2.0", "CG@1=0.6", "CG@평균=0.6"}},
        {"sludge solids ratio: mean of 0.8 and 0.9",
         SludgeSolidsRatioDef,
         {"W@1=1000", "S@1=25.4", "CK@1=300", "W@2=1000", "S@2=26.6", "CK@2=300"},
         {"CS@1=2.5", "CS@2=2.7", "CG@1=0.8", "CG@2=0.9", "CG@평균=0.9"}},
        {"sludge solids ratio: no cement content gives 0",
         SludgeSolidsRatioDef,
         {"W@1=1000", "S@1=20.4"},
         {"CS@1=2.0", "CG@1=0.0", "CG@평균=0.0"}},
        {"recovered water",
         RecoveredWaterDef,
         {"W@1=1000", "S@1=25.4", "CW@1=60", "CK@1=300", "W@2=1000", "S@2=20.2", "CW@2=100", "CK@2=330"},
         {"CS@1=2.3", "CG@1=0.5", "CS@2=1.8", "CG@2=0.5", "CS@평균=2.1", "CG@평균=0.5"}},
        {"recovered water: W blank gives Cs 0, not -0.2",
         RecoveredWaterDef,
         {"S@1=5", "CW@1=60", "CK@1=300"},
         {"CS@1=0.0", "CG@1=0.0", "CS@평균=0.0", "CG@평균=0.0"}},
        {"recovered water: each row keeps its decimals",
         RecoveredWaterDef,
         {"W@1=1000", "S@1=25.4", "CW@1=60", "CK@1=300", "CS@DECIMAL=2"},
         {"CS@1=2.34", "CG@1=0.5"}},
    };
    // An expectation with nothing after the equals sign, such as "SD@2=", demands an empty cell,
    // so an untouched trial must stay blank rather than show 0. These cases leave the decision
    // null, which makes run skip that check.
    for (const CalcCase& c : cases)
        run(c);
}

// Two judged results fail the record when either fails; a result that cannot be judged leaves the other to decide;
// the sludge concentration is never judged.
TEST(WaterTests, LotDecision)
{
    // Unlike a null decision, an empty text is compared, so it demands an empty DECISION cell. In
    // the first case the initial difference 15 is within 30, but the final one, 370 - 300 = 70,
    // exceeds 60 and fails the record. The 28-day ratio 34 / 40 = 85.0 misses 90 in the same way.
    // For recovered water, raising CW to 600 lifts CG to 600 x 2.3 / 300 = 4.6, above 3, although
    // Cs = 2.3 stays within 5.
    const CalcCase cases[] = {
        {"setting difference: initial within, final outside",
         WaterSettingDifferenceDef,
         {"TIO@1=185", "TIS@1=200", "TI@품질기준=30 이내", "TFO@1=300", "TFS@1=370", "TF@품질기준=60 이내"},
         {},
         "불합격"},
        {"setting difference: both within",
         WaterSettingDifferenceDef,
         {"TIO@1=185", "TIS@1=200", "TI@품질기준=30 이내", "TFO@1=300", "TFS@1=320", "TF@품질기준=60 이내"},
         {},
         "합격"},
        {"strength ratio: 7 days pass, 28 days blank",
         WaterStrengthRatioDef,
         {"QCO7@1=30", "QER7@1=28.5", "R7@품질기준=90 이상", "R28@품질기준=90 이상"},
         {},
         "합격"},
        {"strength ratio: 28 days fail",
         WaterStrengthRatioDef,
         {"QCO7@1=30", "QER7@1=28.5", "R7@품질기준=90 이상", "QCO28@1=40", "QER28@1=34", "R28@품질기준=90 이상"},
         {},
         "불합격"},
        {"sludge concentration: never judged", SludgeConcentrationDef, {"W@1=1000", "S@1=52.3"}, {"CS@평균=5.0"}, ""},
        {"recovered water: concentration unjudged, ratio within",
         RecoveredWaterDef,
         {"W@1=1000", "S@1=25.4", "CW@1=60", "CK@1=300", "CG@품질기준=3 이하"},
         {},
         "합격"},
        {"recovered water: concentration within, ratio outside",
         RecoveredWaterDef,
         {"W@1=1000", "S@1=25.4", "CW@1=600", "CK@1=300", "CS@품질기준=5 이하", "CG@품질기준=3 이하"},
         {"CG@1=4.6"},
         "불합격"},
        {"suspended solids: no trial empties the decision", SuspendedSolidsDef, {"SD@품질기준=2 이하"}, {}, ""},
    };
    for (const CalcCase& c : cases)
        run(c);

    // Under the receipt-date caption the decision cell holds what was typed.
    AggregateRecord rec(SuspendedSolidsDef());
    // The caption sits one cell before DECISION, and its text alone tells calc that the cell holds
    // a receipt date.
    Grid_SetNamedOffset(rec.a, "DECISION", "입고일자", -1);
    rec.head("DECISION", "2026-03-02");
    rec.trials("W1", "10", "10");
    rec.trials("W2", "10.1", "10.1");
    rec.set("품질기준", "SD", "2 이하");
    rec.calc();
    // Both trials give 5 x 0.1 = 0.5, which meets 2 이하, so a judged record would read 합격 instead
    // of the date.
    EXPECT_EQ(rec.get("평균", "SD"), "0.5");
    EXPECT_EQ(rec.head("DECISION"), "2026-03-02");
}

// What the water acceptance inspections read: two trials stored per result under RESULTk_n, the readings under their
// own columns, no print.
TEST(WaterTests, StoredFields)
{
    // The lists are samples, not the full set of fields. The trial number follows the base name
    // directly in some fields (W1 of trial 2 is W12) and after an underscore in others (TIO_1), so
    // W1 means a reading's base name in one test and trial 1 of W in another.
    const QList<QPair<const TestRecordDef*, QStringList>> cases = {
        {&SuspendedSolidsDef(), {"W11", "W12", "W21", "W22", "RESULT1_1", "RESULT1_2"}},
        {&EvaporationResidueDef(), {"W31", "W32", "W41", "W42", "RESULT1_1", "RESULT1_2"}},
        {&WaterSettingDifferenceDef(), {"TIO_1", "TIS_2", "TFO_1", "TFS_2", "RESULT1_2", "RESULT2_1"}},
        {&WaterStrengthRatioDef(), {"QCO7_1", "QER7_2", "QCO28_1", "QER28_2", "RESULT1_1", "RESULT2_2"}},
        {&SludgeConcentrationDef(), {"W1", "W2", "S1", "S2", "RESULT1_1", "RESULT1_2"}},
        {&SludgeSolidsRatioDef(), {"W1", "S2", "CK1", "CK2", "RESULT1_1", "RESULT1_2"}},
        {&RecoveredWaterDef(), {"W1", "S2", "CW1", "CK2", "RESULT1_1", "RESULT2_2"}},
    };
    for (const auto& [def, fields] : cases) {
        SCOPED_TRACE(def->programId.toStdString());
        EXPECT_EQ(def->trials, 2);
        EXPECT_FALSE(def->prints);
        // Compares addresses: the lookup by program id must return the very object the definition
        // function returns, not an equal copy.
        EXPECT_TRUE(TestRecordDef_Find(def->programId) == def);
        const QStringList stored = def->trialFields();
        for (const QString& f : fields)
            EXPECT_TRUE(stored.contains(f)) << f.toStdString();
        // With two trials there must be no field for a third.
        EXPECT_FALSE(stored.contains("RESULT1_3"));
        EXPECT_FALSE(stored.contains("CS1")) << "the sludge solids are not stored";
    }
}

class WaterDemoTest : public qctest::DbTest
{
protected:
    // The demo test below reads seeded rows, so it depends on this being true.
    bool demoSeed() const override { return true; }
};

// Every demo record: two per test, on a water material, its stored standard the site's standard for the material, and
// its stored results and decision what the test computes from its readings.
TEST_P(WaterDemoTest, DemoRecordsRecomputeAsStored)
{
    const QList<const TestRecordDef*> defs = {
        &SuspendedSolidsDef(),     &EvaporationResidueDef(), &WaterSettingDifferenceDef(), &WaterStrengthRatioDef(),
        &SludgeConcentrationDef(), &SludgeSolidsRatioDef(),  &RecoveredWaterDef()};
    for (const TestRecordDef* def : defs) {
        SCOPED_TRACE(def->programId.toStdString());
        // The fixed order keeps the row index in a failure message tied to the same record.
        const qcdb::RowSet rs = db->select("SELECT * FROM " + def->table + " ORDER BY IN_CD");
        // ASSERT rather than EXPECT, since the loop below indexes these rows; a failure ends the
        // whole test, including the definitions still to come.
        ASSERT_EQ(rs.size(), 2);
        // Site options reach a program through BSCONFIG_PRO. Sorting by name fixes the positions
        // checked below, so the lot option's name has to sort before the decision option's.
        const qcdb::RowSet options =
            db->select("SELECT B.CFG_NM, A.CFG_VAL FROM BSCONFIG_SITE A JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                       "WHERE B.CFG_CD IN (SELECT C.CFG_CD FROM BSCONFIG_PRO C WHERE C.PROG_CD = ?) ORDER BY B.CFG_NM",
                       {def->programId});
        ASSERT_EQ(options.size(), 2);
        EXPECT_EQ(options.text(0, "CFG_NM"), def->lotOptionName);
        EXPECT_EQ(options.text(1, "CFG_NM"), def->decisionOptionName);
        EXPECT_EQ(db->select("SELECT PROG_CD FROM bsMenu WHERE PROG_CD = ?", {def->programId}).size(), 1);
        for (int i = 0; i < rs.size(); ++i) {
            AggregateRecord rec(*def);
            for (const TestItemRow& r : def->rows) {
                // Only readings are copied from the stored row. Result cells are left for calc to
                // fill, otherwise the comparison at the end would check stored values against
                // themselves.
                for (int n = 1; r.reading && n <= 2; ++n)
                    Grid_SetCellByNames(rec.c, trialCaption(n), r.name, rs.text(i, trialFieldName(r.trialField, n)));
                if (!r.isResult())
                    continue;
                // Results are rounded to the decimals stored with the record, so these must be in
                // place before calc for the texts to match.
                Grid_SetCellByNames(rec.c, "DECIMAL", r.name, rs.text(i, r.decimalField));
                // The standard stored is the first the site keeps under the row's keys for the material.
                QString standard;
                // The keys are tried in order and the first with a row for this material wins,
                // even if its standard is blank. A result without a USER_CD has no key to look up
                // and keeps an empty standard, which must then be stored empty too.
                for (const QString& key : r.userCd.isEmpty() ? QStringList() : r.standardKeys()) {
                    const qcdb::RowSet st =
                        db->select("SELECT INSPTITEM_ST FROM QMITEM_INSPT WHERE ITEM_CD = ? AND USER_CD = ?",
                                   {rs.value(i, "ITEM_CD"), key});
                    if (!st.isEmpty()) {
                        standard = st.text(0, "INSPTITEM_ST");
                        break;
                    }
                }
                EXPECT_EQ(standard, rs.text(i, r.stdField)) << r.name.toStdString();
                // The item master's unit takes precedence; the definition's own unit applies only
                // when the master has no row for the code.
                const qcdb::RowSet unit = db->select("SELECT UNIT FROM QMS_INSPTITEM WHERE USER_CD = ?", {r.userCd});
                EXPECT_EQ(unit.isEmpty() ? r.unit : unit.text(0, "UNIT"), rs.text(i, r.unitField));
                // The judgement uses the standard found in the site's tables, not the copy stored
                // in the record.
                Grid_SetCellByNames(rec.c, "품질기준", r.name, standard);
            }
            // Runs once after all rows are loaded, because a result can depend on several readings
            // and the decision on several results.
            rec.calc();
            for (const TestItemRow* r : def->resultRows()) {
                // Both trials are compared as text, so the number of decimals must match as well
                // as the value, and a trial stored blank must also come out blank.
                for (int n = 1; n <= 2; ++n)
                    EXPECT_EQ(rec.get(trialCaption(n).toUtf8().constData(), r->name.toUtf8().constData()),
                              rs.text(i, trialFieldName(r->trialField, n)))
                        << r->name.toStdString() << " " << n;
            }
            // The stored decision must follow from the recalculated results and the standards
            // entered above.
            EXPECT_EQ(rec.head("DECISION"), rs.text(i, "DECISION"));
        }
    }
}

} // namespace

// A TEST_P body runs only for the parameters its suite is instantiated with, so the demo test
// depends on this line.
QC_INSTANTIATE_DB_SUITE(WaterDemoTest);

} // namespace testrecords_water_tests_test
