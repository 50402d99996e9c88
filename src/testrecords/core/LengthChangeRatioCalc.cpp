/*
 * Defines the length change ratio record of chemical admixtures. Each trial takes the length
 * change of the test concrete (L2) and of the reference concrete (L1), and the shared trial
 * calculation writes their ratio to row L.
 */
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kLengthChangeRatioKey = QStringLiteral("길이변화비(혼화제)");

TestRecordDef lengthChangeRatioDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0044_01", "혼화제길이변화비", true);
    d.relatedStdUserCd = kLengthChangeRatioKey;
    d.rows = {
        ItemRow_Reading("L2", "시험콘크리트 길이변화율", "L2", "%", "L2_%n"),
        ItemRow_Reading("L1", "기준콘크리트 길이변화율", "L1", "%", "L1_%n"),
        TrialResultRow(1, "L", "길이변화비", "L", "%", "L2/L1 x 100", kLengthChangeRatioKey),
    };
    d.newDecimals = {{"DECIMAL1", kLengthChangeRatioKey, "1"}};
    d.testColumnWidths = {{"기호", 40}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // L2 comes first as the dividend, as in the row's formula: 0.045 against 0.050 is a ratio
        // of 90 %.
        TrialTest_Calc(LengthChangeRatioDef(), {1, {{"L", Trial_Ratio("L2", "L1")}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& LengthChangeRatioDef()
{
    static const TestRecordDef def = lengthChangeRatioDef();
    return def;
}
