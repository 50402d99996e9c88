/*
 * Defines the 45㎛ residue test of silica fume. The calculation hands each trial to a function that
 * corrects the residue, shows it in its own row and subtracts it from 100.
 */
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kSilicaFumeResidueKey = QStringLiteral("45㎛체남은량(실리카퓸)");

// The corrected residue Rc is shown, and used, with one decimal.
bool remaining(TrialCells& t, int, double* value)
{
    // This returns before *value is written when both readings are 0. A residue of 0 with a
    // correction of 3 still counts and gives 100.
    const double rs = t("RS"), c = t("C");
    if (rs + c == 0)
        return false;
    *value = 100 - t.show("RC", (100 + c) * rs, 1);
    // With RS 0.0512 and C 3, Rc is 5.2736, shown as 5.3, so F is 94.7 and agrees with the figure
    // on screen.
    return true;
}

TestRecordDef silicaFumeResidueDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0035_01", "실리카퓸45㎛체잔분", false);
    d.relatedStdUserCd = kSilicaFumeResidueKey;
    d.rows = {
        ItemRow_Reading("RS", Caption_Padded("표준체 45㎛체 걸린 시료잔사", 28, "Rs"), "", "g", "RS%n"),
        ItemRow_Reading("C", Caption_Padded("표준체 보정값", 28, "C"), "", "%", "C%n"),
        ItemRow_Computed("RC", Caption_Padded("보정된 잔사", 28, "Rc"), "", "%", "Rc = Rs x (100+C)"),
        TrialResultRow(1, "F", "45㎛체 남는량", "", "%", "F = 100 - Rc", kSilicaFumeResidueKey),
    };
    d.newDecimals = {{"DECIMAL1", kSilicaFumeResidueKey, "1"}};
    d.testColumnWidths = {{"시험항목", 250}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest_Calc(SilicaFumeResidueDef(), {1, {{"F", remaining}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& SilicaFumeResidueDef()
{
    static const TestRecordDef def = silicaFumeResidueDef();
    return def;
}
