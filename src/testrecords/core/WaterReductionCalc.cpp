/*
 * Defines the water reduction test of concrete admixtures and its formula. The definition lays out
 * the same rows for the reference concrete (suffix 1) and the test concrete (suffix 2); the
 * formula finds its cells by those row names, so both must change together.
 */
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kReductionKey = QStringLiteral("감수율(혼화제)");

// Each concrete's unit water content W = mw x m / mb is shown, and used, with the result's decimals.
bool reduction(TrialCells& t, int decimals, double* value)
{
    // One reading other than 0 is enough for the trial to count; missing masses then lead to 0
    // through the guards below.
    if (t.sum({"M1", "MW1", "MB1", "M2", "MW2", "MB2"}) == 0)
        return false;
    auto water = [&](const QString& n) {
        const double mb = t("MB" + n);
        // M 2300, MW 8 and MB 100 give W1 = 184; with MW 7 the second concrete gives W2 = 161, and
        // the reduction is 23 / 184 x 100 = 12.5.
        return t.show("W" + n, mb != 0 ? t("MW" + n) * t("M" + n) / mb : 0, decimals);
    };
    const double w1 = water("1"), w2 = water("2");
    *value = w1 != 0 ? (w1 - w2) / w1 * 100 : 0;
    return true;
}

TestRecordDef waterReductionDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0047_01", "혼화제감수율시험", true);
    d.relatedStdUserCd = kReductionKey;
    for (const QString n : {"1", "2"}) {
        const QString concrete = n == "1" ? "기준콘크리트 " : "시험콘크리트 ";
        d.rows << ItemRow_Reading("M" + n, concrete + "단위용적질량", "m" + n, "㎏/㎥", "M" + n + "%n")
               << ItemRow_Reading("MW" + n, concrete + "1배치 수량", "mw" + n, "㎏", "MW" + n + "%n")
               << ItemRow_Reading("MB" + n, concrete + "배치당 전질량", "mb" + n, "㎏", "MB" + n + "%n")
               << ItemRow_Computed("W" + n, concrete + "단위수량", "W" + n, "㎏/㎥",
                                   "mw" + n + " x m" + n + " / mb" + n);
    }
    d.rows << TrialResultRow(1, "WR", "감수율", "Wr", "%", "(W1-W2)/W1 x 100", kReductionKey);
    d.newDecimals = {{"DECIMAL1", kReductionKey, "1"}};
    d.testColumnWidths = {{"시험항목", 190}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // Asks for the shared definition at call time, because the local d no longer exists when
        // the calculation runs.
        TrialTest_Calc(WaterReductionDef(), {1, {{"WR", reduction}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& WaterReductionDef()
{
    static const TestRecordDef def = waterReductionDef();
    return def;
}
