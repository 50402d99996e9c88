/*
 * Defines the test of how slump and air content change in the 60 minutes after mixing. Two pairs
 * of readings give two results, and the shared trial calculation receives both as differences
 * keyed by row name.
 */
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kSlumpKey = QStringLiteral("경시변화량슬럼프(혼화제-고성능감수제)");
const QString kAirKey = QStringLiteral("경시변화량공기량(혼화제-고성능감수제)");

TestRecordDef slumpAirChangeDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0046_01", "혼화제경시변화량", true);
    d.relatedStdUserCd = kSlumpKey;
    d.rows = {
        ItemRow_Reading("S0", "혼합 직 후의 슬럼프", "S0", "㎝", "S0%n"),
        ItemRow_Reading("S60", "60분 후의 슬럼프", "S60", "㎝", "S60%n"),
        TrialResultRow(1, "SD", "슬럼프의 경시 변화량", "Sd", "㎝", "S0 - S60", kSlumpKey),
        ItemRow_Reading("A0", "혼합 직 후의 공기량", "A0", "%", "A0%n"),
        ItemRow_Reading("A60", "60분 후의 공기량", "A60", "%", "A60%n"),
        TrialResultRow(2, "AD", "공기량의 경시 변화량", "Ad", "%", "A0 - A60", kAirKey),
    };
    // The slump pair and the air pair are counted apart.
    d.runs = {{"S0", "S60"}, {"A0", "A60"}};
    d.newDecimals = {{"DECIMAL1", kSlumpKey, "1"}, {"DECIMAL2", kAirKey, "1"}};
    d.testColumnWidths = {{"계산식", 100}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    // The value at 60 minutes is taken from the first one: a slump of 21 falling to 17.5 gives
    // 3.5, while air rising from 4.5 to 5 gives -0.5. The decimals argument is ignored.
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest_Calc(SlumpAirChangeDef(),
                       {1, {{"SD", Trial_Difference("S0", "S60")}, {"AD", Trial_Difference("A0", "A60")}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& SlumpAirChangeDef()
{
    static const TestRecordDef def = slumpAirChangeDef();
    return def;
}
