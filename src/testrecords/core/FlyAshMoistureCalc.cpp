/*
 * Defines the fly ash moisture record and computes each trial as m2/m1 in percent. Besides giving
 * the result, the trial function tidies the typed weighings in the grid, and the shared trial
 * calculation calls it for row "수분".
 */
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kFlyAshMoistureKey = QStringLiteral("수분(플라이애시)");

// The weighings are shown with four decimals once typed; a weighing nobody made stays blank (and reads 0).
bool moisture(TrialCells& t, int, double* value)
{
    if (t.blank("M1") && t.blank("M2"))
        return false;
    // Both masses are taken before the cells are rewritten, so the ratio uses the typed values and
    // not the four decimals shown.
    const double m1 = t("M1"), m2 = t("M2");
    // Something was typed but it adds up to 0, so both cells are emptied and the trial has no
    // result.
    if (m1 + m2 == 0) {
        t.write("M1", QString());
        t.write("M2", QString());
        return false;
    }
    for (const auto& [row, m] : {std::pair{"M1", m1}, {"M2", m2}}) {
        // Without this test a missing weighing would appear as "0.0000", as if it had been made.
        if (!t.blank(row))
            t.write(row, Decimals_Text(4, m));
    }
    *value = m1 != 0 ? m2 / m1 * 100 : 0;
    return true;
}

TestRecordDef flyAshMoistureDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0033_01", "플라이애시수분시험", false);
    d.relatedStdUserCd = kFlyAshMoistureKey;
    d.rows = {
        ItemRow_Reading("M1", "시료의 질량       (m1)", "", "g", "M1%n"),
        ItemRow_Reading("M2", "함량이 되었을때   (m2)", "", "g", "M2%n"),
        TrialResultRow(1, "수분", "수분", "", "%", "B=m2/m1 x 100", kFlyAshMoistureKey),
    };
    d.newDecimals = {{"DECIMAL1", kFlyAshMoistureKey, "1"}};
    d.testColumnWidths = {{"시험항목", 210}, {"계산식", 115}, {"평균", 80}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest_Calc(FlyAshMoistureDef(), {1, {{"수분", moisture}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& FlyAshMoistureDef()
{
    static const TestRecordDef def = flyAshMoistureDef();
    return def;
}
