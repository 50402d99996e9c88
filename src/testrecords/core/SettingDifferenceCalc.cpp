/*
 * Defines the setting-time difference test of admixtures, where each result is the test concrete's
 * time minus the reference concrete's. The definition lists the rows and carries a calculation
 * that passes both differences, by row name, to the shared trial calculation.
 */
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kInitialKey = QStringLiteral("응결시간의차초결(혼화제)");
const QString kFinalKey = QStringLiteral("응결시간의차종결(혼화제)");

TestRecordDef settingDifferenceDef()
{
    // Row names tie the parts together: the runs and the calculation below find the readings by
    // these names, so a renamed row must change in all of them.
    TestRecordDef d = MaterialTrialDef("QCA_0042_01", "혼화제응결시간의차", true);
    d.relatedStdUserCd = kInitialKey;
    d.rows = {
        ItemRow_Reading("T12", "시험콘크리트 초결 시간", "T12", "분", "T12_%n"),
        ItemRow_Reading("T11", "기준콘크리트 초결 시간", "T11", "분", "T11_%n"),
        TrialResultRow(1, "T1", "응결시간의 차(초결)", "T1", "분", "T12-T11", kInitialKey),
        ItemRow_Reading("T22", "시험콘크리트 종결 시간", "T22", "분", "T22_%n"),
        ItemRow_Reading("T21", "기준콘크리트 종결 시간", "T21", "분", "T21_%n"),
        TrialResultRow(2, "T2", "응결시간의 차(종결)", "T2", "분", "T22-T21", kFinalKey),
    };
    // The initial-set pair and the final-set pair are counted apart.
    d.runs = {{"T12", "T11"}, {"T22", "T21"}};
    d.newDecimals = {{"DECIMAL1", kInitialKey, "1"}, {"DECIMAL2", kFinalKey, "1"}};
    d.testColumnWidths = {{"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    // The lambda captures nothing and asks for the definition when it runs, by which time the
    // static object is complete.
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest_Calc(SettingDifferenceDef(),
                       {1, {{"T1", Trial_Difference("T12", "T11")}, {"T2", Trial_Difference("T22", "T21")}}}, a_gr,
                       c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& SettingDifferenceDef()
{
    static const TestRecordDef def = settingDifferenceDef();
    return def;
}
