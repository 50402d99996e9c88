/*
 * Defines the tests of mixing water, each as a layout of reading and result rows plus a
 * calculation over two trials. A builder starts from waterDef, adds its rows and stores a calc
 * lambda that passes its formulas to TrialTest_Calc. Formulas reach cells by row name, so a name
 * in d.rows and its use in the formula must agree. The public accessors build each definition
 * once, on first use, and the lambdas fetch it through them again when a record is calculated.
 */
#include "testrecords/core/TrialTestCalc.h"
#include "testrecords/core/WaterTests.h"

#include <cmath>

namespace {

// The frame of a water test: two trials, the 기호 column, the option keys of the test named and the widths of the
// water forms' grid.
TestRecordDef waterDef(const QString& programId, const QString& optionTest)
{
    // Trials and tab caption replace the values the base frame has just set, so they must be
    // assigned after it. Table name and item columns stay as the base made them.
    TestRecordDef d = MaterialTrialDef(programId, optionTest, true);
    d.testTabCaption = QStringLiteral("시 험");
    d.trials = 2;
    d.testColumnWidths = {{"시험항목", 190}, {"기호", 30}, {"계산식", 150}, {"단위", 40}, {"품질기준", 90},
                          {"1회", 70},       {"2회", 70},  {"평균", 60},    {"비고", 100}};
    return d;
}

// Five tests keep the lot options of the evaporation residue test: one site setting drives them all.
const QString kResidueOptions = QStringLiteral("사용수용해성증발잔유물량시험");

// (second - first) x factor; no data when both weighings add up to 0.
TrialFormula weighedDifference(const QString& first, const QString& second, double factor)
{
    // Captured by value, since the formula outlives this call. With factor 5, weighings of 12.10
    // and 12.34 give 1.2.
    return [first, second, factor](TrialCells& t, int, double* value) {
        const double a = t(first), b = t(second);
        if (a + b == 0)
            return false;
        *value = (b - a) * factor;
        return true;
    };
}

// S/W x 100 - 0.2, 0 (without the 0.2) when no sample mass was weighed.
double concentration(TrialCells& t)
{
    // S 12 and W 200 give 6 - 0.2 = 5.8. Without the guard a missing W would divide by zero.
    const double w = t("W");
    return w != 0 ? t("S") / w * 100 - 0.2 : 0;
}

TestRecordDef makeSuspendedSolids()
{
    // One item key serves the related standard, the result row and the decimals of a new record.
    const QString key = QStringLiteral("현탁물질의량(사용수-하천지하수)");
    TestRecordDef d = waterDef("QCA_0049_01", "사용수현탁물질의량시험");
    d.relatedStdUserCd = key;
    d.rows = {
        ItemRow_Reading("W1", "여과기+거름종이 무게", "W1", "g", "W1%n"),
        ItemRow_Reading("W2", "여과기+거름종리 잔분및무게", "W2", "g", "W2%n"),
        TrialResultRow(1, "SD", "현탁물질의량", "Sd", "g/ℓ", "(W2-W1) x 5", key),
    };
    d.newDecimals = {{"DECIMAL1", key, "1"}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // W1 is the empty filter and W2 the filter with its residue, so the argument order makes a
        // gain in mass positive.
        TrialTest_Calc(SuspendedSolidsDef(), {1, {{"SD", weighedDifference("W1", "W2", 5)}}}, a_gr, c_gr);
    };
    return d;
}

TestRecordDef makeEvaporationResidue()
{
    const QString key = QStringLiteral("용해성증발잔유물량(사용수-하천지하수)");
    TestRecordDef d = waterDef("QCA_0050_01", kResidueOptions);
    d.relatedStdUserCd = key;
    d.rows = {
        ItemRow_Reading("W3", "증발접시 건조 무게", "W3", "g", "W3%n"),
        ItemRow_Reading("W4", "증발 건고물과 증발 접시의 무게", "W4", "g", "W4%n"),
        TrialResultRow(1, "SS", "용해성 증발 잔유물량", "Ss", "g/ℓ", "(W4-W3) x 10", key),
    };
    d.newDecimals = {{"DECIMAL1", key, "1"}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // Weighings of 50.00 and 50.04 give 0.4; the factor must stay in step with the formula
        // text shown in the SS row.
        TrialTest_Calc(EvaporationResidueDef(), {1, {{"SS", weighedDifference("W3", "W4", 10)}}}, a_gr, c_gr);
    };
    return d;
}

// |reference - test| in minutes.
TrialFormula settingDifference(const QString& reference, const QString& test)
{
    // The sign is dropped although the row's formula text shows a plain difference: 240 and 255
    // minutes give 15 whichever is longer.
    return [reference, test](TrialCells& t, int, double* value) {
        const double o = t(reference), s = t(test);
        if (o + s == 0)
            return false;
        *value = std::fabs(o - s);
        return true;
    };
}

TestRecordDef makeSettingDifference()
{
    // Initial and final set have separate item keys, so each result row is tied to its own entry;
    // the related standard follows the initial set.
    const QString initial = QStringLiteral("시멘트응결시간의차초결(사용수)");
    const QString final = QStringLiteral("시멘트응결시간의차종결(사용수)");
    TestRecordDef d = waterDef("QCA_0051_01", kResidueOptions);
    d.relatedStdUserCd = initial;
    d.rows = {
        ItemRow_Reading("TIO", "기준수를 사용한 경우 초결", "Tio", "분", "TIO_%n"),
        ItemRow_Reading("TIS", "회수수를 사용한 겨우 초결", "Tis", "분", "TIS_%n"),
        TrialResultRow(1, "TI", "초결 시간의 차", "Ti", "분", "Tio - Tis", initial),
        ItemRow_Reading("TFO", "기준수를 사용한 경우 종결", "Tfo", "분", "TFO_%n"),
        ItemRow_Reading("TFS", "회수수를 사용한 경우 종결", "Tfs", "분", "TFS_%n"),
        TrialResultRow(2, "TF", "종결 시간의 차", "Tf", "분", "Tfo - Tfs", final),
    };
    // The initial-set pair and the final-set pair are counted apart.
    d.runs = {{"TIO", "TIS"}, {"TFO", "TFS"}};
    d.newDecimals = {{"DECIMAL1", initial, "1"}, {"DECIMAL2", final, "1"}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // Both results go into one call and are judged together into one lot decision. A trial
        // with initial-set readings only gets a TI result and leaves TF blank.
        TrialTest_Calc(WaterSettingDifferenceDef(),
                       {1, {{"TI", settingDifference("TIO", "TIS")}, {"TF", settingDifference("TFO", "TFS")}}}, a_gr,
                       c_gr);
    };
    return d;
}

TestRecordDef makeStrengthRatio()
{
    // key("28") gives "모르타르의압축강도비28일(사용수)".
    auto key = [](const QString& days) { return "모르타르의압축강도비" + days + "일(사용수)"; };
    TestRecordDef d = waterDef("QCA_0052_01", kResidueOptions);
    d.relatedStdUserCd = key("7");
    int k = 0;
    // The position in this list sets k and with it the saved columns: 7 days uses RESULT1 and
    // DECIMAL1, 28 days RESULT2 and DECIMAL2. Changing the order would attach stored results to
    // the wrong age.
    for (const QString days : {"7", "28"}) {
        TestItemRow reference =
            ItemRow_Reading("QCO" + days, "기준수를 사용한 모르타라의 압축강도", "Qer", "MPa", "QCO" + days + "_%n");
        TestItemRow tested = ItemRow_Reading("QER" + days, "사용할 물로 제작한 모르타르의 압축강도", "Qer'", "MPa",
                                             "QER" + days + "_%n");
        TestItemRow ratio = TrialResultRow(++k, "R" + days, "모르타르의 압축강도 비(" + days + "일)", "R", "%",
                                           "Qer'/Qer x 100", key(days));
        // The group is set through pointers to the local rows, and before they are copied into
        // d.rows; a later change would not reach the copies.
        for (TestItemRow* r : {&reference, &tested, &ratio})
            r->group = days + "일";
        d.rows << reference << tested << ratio;
        d.runs << QStringList{reference.name, tested.name}; // each age is counted apart
        d.newDecimals << NewRecordDecimal{"DECIMAL" + QString::number(k), key(days), "1"};
    }
    // The age stands in a narrow column left of the captions.
    d.testColumnWidths = {{"시험항목1", 30}, {"시험항목2", 270}, {"기호", 30}, {"계산식", 120}, {"단위", 40},
                          {"품질기준", 90},  {"1회", 70},        {"2회", 70},  {"평균", 60},    {"비고", 80}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // The tested mortar comes first and the reference second: QER7 of 27 against QCO7 of 30
        // gives 90. The row names run crosswise to the symbols, as QCO carries "Qer" and QER
        // carries "Qer'".
        TrialTest_Calc(WaterStrengthRatioDef(),
                       {1, {{"R7", Trial_Ratio("QER7", "QCO7")}, {"R28", Trial_Ratio("QER28", "QCO28")}}}, a_gr, c_gr);
    };
    return d;
}

TestRecordDef makeSludgeConcentration()
{
    TestRecordDef d = waterDef("QCA_0053_01", kResidueOptions);
    // No item of the master belongs to this test: no related standard, the unit of the layout, no standard, and so
    // never a verdict; a new record computes with one decimal.
    d.rows = {
        ItemRow_Reading("W", "슬러지수의무게", "W", "g", "W%n"),
        ItemRow_Reading("S", "건조 후의 슬러지수의 무게", "S", "g", "S%n"),
        TrialResultRow(1, "CS", "슬러지수의농도", "Cs", "%", "S/Wx100-0.2", QString()),
    };
    d.newDecimals = {{"DECIMAL1", QString(), "1"}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        auto cs = [](TrialCells& t, int, double* value) {
            // Tested apart from the formula, because concentration() returns 0 both for a missing
            // sample mass and for an actual result of 0. A trial with S alone therefore counts
            // with 0.
            if (t.sum({"W", "S"}) == 0)
                return false;
            *value = concentration(t);
            return true;
        };
        TrialTest_Calc(SludgeConcentrationDef(), {1, {{"CS", cs}}}, a_gr, c_gr);
    };
    return d;
}

TestRecordDef makeSludgeSolidsRatio()
{
    const QString key = QStringLiteral("슬러지고형분율(사용수-회수수)");
    TestRecordDef d = waterDef("QCA_0054_01", kResidueOptions);
    d.relatedStdUserCd = key;
    d.rows = {
        ItemRow_Reading("W", "슬러지수의무게", "W", "g", "W%n"),
        ItemRow_Reading("S", "건조 후의 슬러지의 무게", "S", "g", "S%n"),
        ItemRow_Computed("CS", "슬러지 고형분", "Cs", "%", "S/W x 100"),
        ItemRow_Reading("CK", "단위 시멘트량", "Ck", "㎏/㎥", "CK%n"),
        TrialResultRow(1, "CG", "슬러지 고형분율", "Cg", "%", "Cs/Ck x 100", key),
    };
    d.newDecimals = {{"DECIMAL1", QString(), "1"}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // Cs is shown with the result's decimals and Cg is taken from the shown Cs.
        auto cg = [](TrialCells& t, int decimals, double* value) {
            // Any of the three readings makes the trial count, so CS and CG are filled even when
            // some are still missing; the guards below put 0 for a missing divisor.
            if (t.sum({"W", "S", "CK"}) == 0)
                return false;
            const double w = t("W"), ck = t("CK");
            // With one decimal, S 12.34 and W 200 give 6.17, shown as 6.2; CK 50 then gives Cg
            // 12.4, where the unrounded value would lead to 12.3. Unlike the concentration tests,
            // nothing is subtracted here.
            const double cs = t.show("CS", w != 0 ? t("S") / w * 100 : 0, decimals);
            *value = ck != 0 ? cs / ck * 100 : 0;
            return true;
        };
        TrialResult result{"CG", cg};
        // Affects the CG cell alone; CS is still rounded by show() before it is written.
        result.patternOnly = true;
        TrialTest_Calc(SludgeSolidsRatioDef(), {1, {result}}, a_gr, c_gr);
    };
    return d;
}

TestRecordDef makeRecoveredWater()
{
    // The concentration key differs from the key of the solids ratio, which this test shares with
    // the separate solids ratio test.
    const QString csKey = QStringLiteral("회수수의농도(사용수-회수수)");
    const QString cgKey = QStringLiteral("슬러지고형분율(사용수-회수수)");
    TestRecordDef d = waterDef("QCA_0058_01", kResidueOptions);
    d.relatedStdUserCd = csKey;
    TestItemRow cs = TrialResultRow(1, "CS", "회수수의 농도", "Cs", "%", "(S/W)x100-0.2", csKey);
    TestItemRow cg = TrialResultRow(2, "CG", "슬러지고형분율", "Cg", "%", "(CsxCw/100)/Ck x 100", cgKey);
    // The site's standards of this test are looked up under keys ending in "회수수수"; a site that keeps them under
    // the item master's own spelling still finds them there.
    cs.stdKeys = {QStringLiteral("회수수의농도(사용수-회수수수)"), csKey};
    cg.stdKeys = {QStringLiteral("슬러지고형분율(사용수-회수수수)"), cgKey};
    d.rows = {
        ItemRow_Reading("W", "회수수의질량", "W", "g", "W%n"),
        ItemRow_Reading("S", "건조 후 슬러지의 질량", "S", "g", "S%n"),
        cs,
        ItemRow_Reading("CW", "회수수 사용량", "Cw", "㎏/㎥", "CW%n"),
        ItemRow_Reading("CK", "단위시멘트량", "Ck", "㎏/㎥", "CK%n"),
        cg,
    };
    d.newDecimals = {{"DECIMAL1", QString(), "1"}, {"DECIMAL2", QString(), "1"}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // Both formulas test the same four readings, so CS and CG count the same trials. With
        // separate tests CG could be computed for a trial whose CS is blank and reads 0.
        const QStringList readings = {"W", "S", "CW", "CK"};
        auto csOf = [readings](TrialCells& t, int, double* value) {
            if (t.sum(readings) == 0)
                return false;
            *value = concentration(t);
            return true;
        };
        // Cg from the concentration as shown (its row was written first).
        auto cgOf = [readings](TrialCells& t, int, double* value) {
            if (t.sum(readings) == 0)
                return false;
            // A shown CS of 5.8 with CW 100 and CK 290 gives 5.8 / 290 x 100 = 2. CS already has
            // the 0.2 taken off.
            const double ck = t("CK");
            *value = ck != 0 ? t("CS") * t("CW") / 100 / ck * 100 : 0;
            return true;
        };
        // CS must stand before CG: all trials of one result are written before the next result
        // starts, and the CS cells were cleared at the beginning, so the reverse order would
        // compute CG from 0.
        TrialTest_Calc(RecoveredWaterDef(), {1, {{"CS", csOf}, {"CG", cgOf}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& SuspendedSolidsDef()
{
    // The builder only stores the calc lambda. Calling it there would enter this function again
    // while def is still being initialised, which C++ does not allow.
    static const TestRecordDef def = makeSuspendedSolids();
    return def;
}

const TestRecordDef& EvaporationResidueDef()
{
    static const TestRecordDef def = makeEvaporationResidue();
    return def;
}

const TestRecordDef& WaterSettingDifferenceDef()
{
    static const TestRecordDef def = makeSettingDifference();
    return def;
}

const TestRecordDef& WaterStrengthRatioDef()
{
    static const TestRecordDef def = makeStrengthRatio();
    return def;
}

const TestRecordDef& SludgeConcentrationDef()
{
    static const TestRecordDef def = makeSludgeConcentration();
    return def;
}

const TestRecordDef& SludgeSolidsRatioDef()
{
    static const TestRecordDef def = makeSludgeSolidsRatio();
    return def;
}

const TestRecordDef& RecoveredWaterDef()
{
    // Callers share this one object by reference, and it lives until the program ends, so the
    // reference can be kept.
    static const TestRecordDef def = makeRecoveredWater();
    return def;
}
