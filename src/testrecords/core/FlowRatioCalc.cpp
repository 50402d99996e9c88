/*
 * Defines the flow ratio record of mineral admixtures: two typed flow values per trial and their
 * ratio in percent. The shared trial calculation does the work, given the ratio of L2 to L1 for
 * row F.
 */
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

// One key per material: slag powder or fly ash, by the record's material group.
const QString kFlowRatioKey = QStringLiteral("플로값비(%m)");

TestRecordDef flowRatioDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0036_01", "혼화재료플로값비", false);
    d.relatedStdUserCd = kFlowRatioKey;
    // The material is derived from the record's group, which lets one definition serve several
    // materials through the key's %m.
    d.materialOf = [](const QString& group) { return MineralAdmixture_Material(group, false); };
    d.rows = {
        ItemRow_Reading("L1", "기준 모르타르 플로값 (L1)", "", "", "L1%n"),
        ItemRow_Reading("L2", "시험 모르타르 플로값 (L2)", "", "", "L2%n"),
        TrialResultRow(1, "F", "플로값비", "", "%", "F = L2/L1 x 100", kFlowRatioKey),
    };
    d.newDecimals = {{"DECIMAL1", kFlowRatioKey, "0"}};
    d.testColumnWidths = {{"시험항목", 250}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // FlowRatioDef() is called when a record is calculated, not while the definition is being
        // built, so the static object is complete by then.
        TrialTest_Calc(FlowRatioDef(), {1, {{"F", Trial_Ratio("L2", "L1")}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& FlowRatioDef()
{
    static const TestRecordDef def = flowRatioDef();
    return def;
}
