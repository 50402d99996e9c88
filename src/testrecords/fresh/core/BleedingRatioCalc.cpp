/*
 * Defines the trial test that gives the bleeding of the test concrete (B2) as a percentage of the
 * reference concrete's (B1), built once and handed out by reference.
 */
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kKey = QStringLiteral("블리딩량의비(혼화제)");

TestRecordDef bleedingRatioDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0041_01", "혼화제블리딩량의비", true);
    d.relatedStdUserCd = kKey;
    d.rows = {
        ItemRow_Reading("B2", "시험 콘크리트 블리딩량", "B2", "㎤/㎠", "B2%n"),
        ItemRow_Reading("B1", "기준 콘크리트 블리딩량", "B1", "㎤/㎠", "B1%n"),
        TrialResultRow(1, "B", "블리딩량의 비", "B", "%", "B2/B1 x 100", kKey),
    };
    d.newDecimals = {{"DECIMAL1", kKey, "1"}};
    d.testColumnWidths = {{"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    // Calls BleedingRatioDef() only when a calculation runs; a call while the definition is still
    // being built would re-enter its static initialisation.
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest_Calc(BleedingRatioDef(), {1, {{"B", Trial_Ratio("B2", "B1")}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& BleedingRatioDef()
{
    static const TestRecordDef def = bleedingRatioDef();
    return def;
}
