/*
 * Computes the unit volume mass of up to two trials, and from it and the dry density the
 * percentage of solids that decides the lot. The definition names the rows and stores the
 * calculation, which finds its cells by those same row names. Trials are worked out first, the row
 * means follow from them, and the verdict comes last. With a single complete trial, the percentage
 * is worked out again from the mean unit volume mass.
 */
#include "testrecords/core/ParticleShapeCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ReadingCheck.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

namespace {

// Row names shared by the definition and the calculation, which keeps the two in step.
const QString kShapeT = QStringLiteral("T"), kShapeG = QStringLiteral("실적률"), kShapeDD = QStringLiteral("DD");

void addParticleShapeParts(TestRecordDef& m);

TestRecordDef particleShapeDef()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0008_01");
    d.table = QStringLiteral("QM_QCA_0008");
    d.testTabCaption = QStringLiteral("시험");
    d.relatedStdUserCd = QStringLiteral("입형실적률(부순골재)");
    d.lotOptionName = QStringLiteral("로트명변경(골재입형판정실적률시험)");
    d.decisionOptionName = QStringLiteral("로트판정변경(골재입형판정실적률시험)");
    d.reportFile = QStringLiteral("입형판정실적률시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘입형판정실적률시험");
    d.blankMenuName = QStringLiteral("Binprint");
    d.externalMenuName = QStringLiteral("SEND_PRINT");
    d.rows = {
        ItemRow_Reading("V", "용기의용적", "V", "L", "V%n"),
        ItemRow_Reading("M1", "용기안의 시료의 질량", "m1", "㎏", "M1_%n"),
        ItemRow_Computed(kShapeT, "단위용적질량", "T", "㎏/㎥", "T = m1/v x 1000"),
        ItemRow_Reading(kShapeDD, "골재의 절건밀도", "dD", "g/㎤", "DD%n"),
        ItemRow_Result(1, kShapeG, "입자모양판정실적률", "", "%", " T / (dDx1000)x 100", "입형실적률(부순골재)",
                       "RESULT1_%n"),
    };
    // The calculation in turn asks ParticleShapeDef() for this definition. That works because the
    // function is only stored while the definition is being built.
    d.calc = ParticleShape_RecordCalc;
    addParticleShapeParts(d);
    return d;
}

void addParticleShapeParts(TestRecordDef& m)
{
    m.newDecimals = {{"DECIMAL1", "입형실적률(부순골재)", "1"}};
    m.densityFetch = true;
    m.testColumnWidths = {{"시험항목", 180}, {"계산식", 160}, {"단위", 40}, {"품질기준", 80}, {"허용차", 80},
                          {"1회", 80},       {"2회", 80},     {"평균", 80}, {"비고", 90}};
}

} // namespace

const TestRecordDef& ParticleShapeDef()
{
    static const TestRecordDef def = particleShapeDef();
    return def;
}

// A density of 0 means it is missing. 2.60 and 2.64 give 2.62, 2.60 and 0 give 2.60, and two zeros
// give 0. The mean is not rounded here.
double ParticleShape_FetchedDensity(double trial1, double trial2)
{
    if (trial1 != 0 && trial2 != 0)
        return (trial1 + trial2) / 2;
    return trial1 != 0 ? trial1 : trial2;
}

// Results are cleared before V_DIV is checked, so a record whose V_DIV is not "1" ends with its
// computed cells empty and its decision untouched.
void ParticleShape_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int densityDecimals)
{
    clearResults(ParticleShapeDef(), c_gr);
    if (Grid_GetNamed(a_gr, QStringLiteral("V_DIV")).trimmed() != QStringLiteral("1"))
        return;
    int withMass = 0; // trials with a unit volume mass
    int complete = 0; // trials with a unit volume mass and a density
    int p = 1;
    double g = 0;
    // For example, V 10 and M1 15 give T = 15 / 10 x 1000 = 1500; with a density of 2.5 the
    // percentage is 1500 / 2500 x 100 = 60. T is rounded to a whole number before it enters the
    // percentage.
    for (int n = 1; n <= 2; ++n) {
        const double v = trialNumber(c_gr, n, "V"), m1 = trialNumber(c_gr, n, "M1");
        const double dd = trialNumber(c_gr, n, kShapeDD);
        if (v + m1 + dd == 0)
            continue;
        // Shown with the density decimals; a density not typed stays empty (it is no 0).
        if (readingCheck::readingOf(Grid_GetCellByRow(c_gr, Grid_ColByName(c_gr, trialCaption(n)), kShapeDD)) ==
            readingCheck::Reading::Number)
            setTrial(c_gr, n, kShapeDD, Decimals_Text(densityDecimals, dd));
        // A density alone gives no unit volume mass and no percentage (they would read 0).
        if (v + m1 == 0)
            continue;
        ++withMass;
        // A mass without a volume gives 0 here instead of a division by zero.
        const double t = RoundDigits(0, v != 0 ? m1 / v * 1000 : 0);
        setTrial(c_gr, n, kShapeT, Decimals_Text(0, t));
        // The percentage needs the density as well.
        if (dd == 0)
            continue;
        p = Row_Decimals(c_gr, kShapeG, 1);
        g = RoundDigits(p, t / (dd * 1000) * 100);
        setTrial(c_gr, n, kShapeG, Decimals_Text(p, g));
        ++complete;
    }
    if (withMass == 0) {
        // No unit volume mass, no result: no verdict stands either.
        Record_Decide(a_gr, c_gr, {kShapeG});
        return;
    }
    // Has to follow the loop that writes the T cells, and to precede the branch for one complete
    // trial, which reads the mean back from the grid.
    summarizeRow(c_gr, kShapeT, 0, MeanError::None);
    if (complete == 2) {
        summarizeRow(c_gr, kShapeG, p, MeanError::FirstSecond);
    } else if (complete == 1) {
        // One complete trial: its percentage is taken from the mean unit volume mass and stands as the first trial.
        const double meanT = StrToFloatSafe(Grid_GetCellByRow(c_gr, Grid_ColByName(c_gr, "평균"), kShapeT));
        const double dd1 = trialNumber(c_gr, 1, kShapeDD);
        // Without a density in the first trial, g keeps the percentage the loop found for the
        // complete trial.
        if (dd1 != 0)
            g = meanT / (dd1 * 1000) * 100;
        p = Row_Decimals(c_gr, kShapeG, 1);
        setTrial(c_gr, 1, kShapeG, Decimals_Text(p, g));
        setTrial(c_gr, 2, kShapeG, QString());
    }
    Record_Decide(a_gr, c_gr, {kShapeG});
}
