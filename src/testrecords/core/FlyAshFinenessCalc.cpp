/*
 * Defines the 45 ㎛ sieve residue record of fly ash and computes each trial. The typed standard and
 * measured residues of the reference sample give a sieve correction, which then scales the residue
 * of the tested sample. The shared trial calculation calls the residue function for row "잔분".
 */
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const QString kFlyAshFinenessKey = QStringLiteral("분말도45㎛체잔분망체방법(플라이애시)");

// The sieve's correction C = r1/r is shown, and used, with one decimal.
bool residue(TrialCells& t, int, double* value)
{
    // Without any reading the trial has no result, and C is not written either.
    if (t.sum({"R1", "R", "M1", "M2"}) == 0)
        return false;
    const double r = t("R"), m1 = t("M1");
    // With R1 = 22 and R = 18 the quotient 1.222 becomes 1.2; M1 = 1 and M2 = 0.15 then give 0.15
    // x 1.2 x 100 = 18, not 18.33.
    const double c = t.show("C", r != 0 ? t("R1") / r : 0, 1);
    *value = m1 != 0 ? t("M2") / m1 * c * 100 : 0;
    return true;
}

TestRecordDef flyAshFinenessDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0034_01", "플라이애시분말도45㎛체잔분", false);
    d.relatedStdUserCd = kFlyAshFinenessKey;
    d.rows = {
        ItemRow_Reading("R1", Caption_Padded("표준시료 45㎛체 체잔분표준값", 29, "r1"), "", "%", "R1%n"),
        ItemRow_Reading("R", Caption_Padded("표준시료 45㎛체 실측잔분", 29, "r"), "", "%", "R%n"),
        ItemRow_Computed("C", Caption_Padded("망체 보정값", 29, "C"), "", "", "C = r1/r"),
        ItemRow_Reading("M1", Caption_Padded("처음의 시료질량", 29, "m1"), "", "g", "M1%n"),
        ItemRow_Reading("M2", Caption_Padded("체잔분", 29, "m2"), "", "g", "M2%n"),
        TrialResultRow(1, "잔분", Caption_Padded("45㎛체 체잔분", 29, "f"), "", "%", "f = m2/m1 x C x 100",
                       kFlyAshFinenessKey),
    };
    d.newDecimals = {{"DECIMAL1", kFlyAshFinenessKey, "1"}};
    d.testColumnWidths = {{"시험항목", 250}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        // The name "잔분" ties the function to the result row above, so both must change together.
        TrialTest_Calc(FlyAshFinenessDef(), {1, {{"잔분", residue}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& FlyAshFinenessDef()
{
    static const TestRecordDef def = flyAshFinenessDef();
    return def;
}
