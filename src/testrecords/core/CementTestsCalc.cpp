/*
 * Works out cement test results from reading texts: density, loss on ignition, setting time,
 * mortar strength, mortar air content and Blaine fineness. Trials with blank readings are left
 * out, the others are rounded to text, and means are taken over the trials that count, mostly
 * through Trials_Mean. The two ignition sheets share one IgnitionMaterial, which also picks the
 * formula texts and the standard. Blaine_Calc checks its inputs before the last formula and
 * reports those it cannot take.
 */
#include "testrecords/core/CementTestsCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/Judgement.h"
#include "testrecords/core/MaterialTestCalc.h"

#include <cmath>

namespace {

const QString kOneDecimal = QStringLiteral("#0.0");
const QString kThree = QStringLiteral("#0.000");

bool bothBlank(const QString& x, const QString& y)
{
    // A trial with just one of its two readings still counts, so a half-entered run shows a
    // result.
    return Reading_IsBlank(x) && Reading_IsBlank(y);
}

} // namespace

QString Trials_Mean(const std::array<QString, 3>& readings, int decimals)
{
    int n = 0;
    double sum = 0;
    for (const QString& r : readings) {
        // Blanks are left out of both sum and count: 3.15, blank and 3.13 give 3.14 at two
        // decimals.
        if (Reading_IsBlank(r))
            continue;
        ++n;
        sum += Reading_Value(r);
    }
    return n > 0 ? Result_Text(decimals, sum / n) : QString();
}

// ---- Density

DensityRuns CementDensity_Calc(const std::array<QString, 3>& a, const std::array<QString, 3>& b,
                               const QString& decimalCell)
{
    DensityRuns out;
    const int d = Decimals_OfCell(decimalCell, 2);
    for (int n = 0; n < 3; ++n) {
        if (bothBlank(a[n], b[n]))
            continue;
        const double bv = Reading_Value(b[n]);
        out.p[n] = Result_Text(d, bv != 0 ? Reading_Value(a[n]) / bv : 0);
    }
    out.mean = Trials_Mean(out.p, d); // over the shown results of the runs that count
    return out;
}

// ---- Loss on ignition

IgnitionMaterial IgnitionMaterial_Of(const QString& rootName, const QString& mitemgNm)
{
    IgnitionMaterial m;
    // slagGroup steers the formula texts, the correction row and the standard; slagCement decides
    // whether the two sheets add the correction to the loss.
    m.admixture = Text_HasAll(rootName, QStringLiteral("혼화재료"));
    m.slagGroup = Text_HasAll(mitemgNm, QStringLiteral("고로"));
    m.slagCement = Text_HasAll(mitemgNm, QStringLiteral("고로슬래그시멘트"));
    return m;
}

QString Ignition_RelatedStd(const IgnitionMaterial& m)
{
    return m.admixture && !m.slagGroup ? QStringLiteral("KS L 5405") : QStringLiteral("KS L 5120");
}

IgnitionFormulas Ignition_Formulas(const IgnitionMaterial& m, bool constantMassSheet)
{
    IgnitionFormulas f;
    f.correctionShown = m.slagGroup;
    if (constantMassSheet) {
        f.c1Formula = m.slagGroup ? QStringLiteral("(m1-m2)/m1 x 100") : QString();
        f.cFormula = m.slagGroup ? QStringLiteral("C1 + d") : QStringLiteral("(m1-m2)/m1 x 100");
    } else {
        f.c1Formula = m.slagGroup ? QStringLiteral("m2/m1 x 100") : QString();
        f.cFormula = m.slagGroup ? QStringLiteral("c1 + d") : QStringLiteral("m2/m1 x 100");
    }
    return f;
}

IgnitionSheet1 Ignition_Sheet1(const IgnitionMaterial& m, const std::array<QString, 3>& m1s,
                               const std::array<QString, 3>& m2s, const QString& dText)
{
    IgnitionSheet1 out;
    // The first m1 is the base of the percentage, whichever ignition reaches constant mass; at 0
    // nothing is worked out.
    const double m1 = Reading_Value(m1s[0]);
    if (m1 == 0)
        return out;
    out.computed = true;
    // Mass changes in mg as shown (0.1 mg): a change shown as "0.5" reaches constant mass on every ignition alike.
    std::array<double, 3> delta{};
    for (int n = 0; n < 3; ++n) {
        delta[n] = RoundDigits(1, (Reading_Value(m1s[n]) - Reading_Value(m2s[n])) * 1000);
        if (!bothBlank(m1s[n], m2s[n]))
            out.diff[n] = FormatNumber(kOneDecimal, delta[n]);
    }
    out.sampleMass = m1s[0];
    // k is the first ignition whose change is at most 0.5 mg. With m1 1.0000, 0.9805 and m2
    // 0.9805, 0.9802 the changes are 19.5 and 0.3, so k = 1 and the loss is 1.98, shown as 2.0.
    int k = -1;
    if (delta[0] <= 0.5) {
        k = 0;
    } else {
        for (int n = 1; n < 3 && k < 0; ++n) {
            // An empty row has a change of 0 and would pass for constant mass, so it is skipped.
            if (bothBlank(m1s[n], m2s[n]))
                continue;
            if (delta[n] <= 0.5)
                k = n;
        }
    }
    out.constant = k >= 0;
    if (!out.constant)
        return out;
    double loss = (m1 - Reading_Value(m2s[k])) / m1 * 100;
    out.constantMass = m2s[k];
    if (m.slagCement) {
        out.c1 = Result_Text(1, loss);
        // The correction is added to the unrounded loss: 1.98 + 0.3 = 2.28 becomes 2.3.
        loss = RoundDigits(1, loss + Reading_Value(dText));
    }
    out.c = Result_Text(1, loss);
    return out;
}

IgnitionSheet2 Ignition_Sheet2(const IgnitionMaterial& m, const std::array<QString, 3>& m1s,
                               const std::array<QString, 3>& m2s, const std::array<QString, 3>& ds)
{
    IgnitionSheet2 out;
    double sumC1 = 0, sumC = 0;
    for (int n = 0; n < 3; ++n) {
        if (bothBlank(m1s[n], m2s[n]))
            continue;
        ++out.count;
        // Set anew by each counted run, so the last one decides: m2 of 20.0, 19.0 and 18.8 ends as
        // constant, since 0.2 is within 0.5. A run with no earlier m2 to compare with counts as
        // constant.
        out.constant = true;
        if (n >= 1 && !Reading_IsBlank(m2s[n - 1]) && !Reading_IsBlank(m2s[n]))
            out.constant = std::abs(Reading_Value(m2s[n - 1]) - Reading_Value(m2s[n])) <= 0.5;
        const double m1 = Reading_Value(m1s[n]);
        // Unlike in sheet 1, the value is rounded before the correction is added, so C is the
        // shown C1 plus d, rounded to one decimal.
        double value = RoundDigits(1, m1 != 0 ? Reading_Value(m2s[n]) / m1 * 100 : 0);
        if (m.slagCement) {
            out.c1[n] = FormatNumber(kOneDecimal, value);
            sumC1 += Reading_Value(out.c1[n]);
            value = RoundDigits(1, value + Reading_Value(ds[n]));
        }
        out.c[n] = FormatNumber(kOneDecimal, value);
        sumC += Reading_Value(out.c[n]);
    }
    if (out.count == 0)
        return out;
    if (m.slagCement)
        out.meanC1 = Result_Text(1, sumC1 / out.count);
    out.meanC = Result_Text(1, sumC / out.count);
    return out;
}

// ---- Setting time

const SettingTimeTest& GillmoreTest()
{
    static const SettingTimeTest t{0, 0};
    return t;
}

const SettingTimeTest& VicatTest()
{
    static const SettingTimeTest t{0, 2};
    return t;
}

SettingTimeResult SettingTime_Calc(const SettingTimeTest& test, const std::array<QString, 3>& initial,
                                   const QString& initialDecimals, const QString& initialStd,
                                   const std::array<QString, 3>& final, const QString& finalDecimals,
                                   const QString& finalStd)
{
    SettingTimeResult out;
    // A mean without readings is empty and still goes to Judge_PassFail; the verdict on the
    // initial time comes first in the joined text.
    out.initialMean = Trials_Mean(initial, Decimals_OfCell(initialDecimals, test.initialDecimals));
    out.finalMean = Trials_Mean(final, Decimals_OfCell(finalDecimals, test.finalDecimals));
    out.verdicts = Judge_PassFail(initialStd, out.initialMean) + Judge_PassFail(finalStd, out.finalMean);
    return out;
}

// ---- Mortar compressive strength

MortarStrengthResult MortarStrength_Calc(const std::array<std::array<QString, 3>, 4>& strengths,
                                         const std::array<QString, 4>& decimalCells,
                                         const std::array<QString, 4>& standards)
{
    MortarStrengthResult out;
    for (int age = 0; age < 4; ++age) {
        out.mean[age] = Trials_Mean(strengths[age], Decimals_OfCell(decimalCells[age], 1));
        out.verdicts += Judge_PassFail(standards[age], out.mean[age]);
    }
    return out;
}

// ---- Mortar air content

MortarAirResult MortarAir_Calc(const std::array<QString, 3>& w, const std::array<QString, 3>& p,
                               const QString& decimalCell)
{
    MortarAirResult out;
    const int d = Decimals_OfCell(decimalCell, 1);
    for (int n = 0; n < 3; ++n) {
        if (bothBlank(w[n], p[n]))
            continue;
        const double wv = Reading_Value(w[n]), pv = Reading_Value(p[n]);
        // p = 240 and w = 650 give 422.7 / 2960 x 650 = 92.82, so the result is 7.2 at one
        // decimal.
        out.a[n] = Result_Text(d, 100 - ((182.7 + pv) / (4 * pv + 2000)) * wv);
    }
    out.mean = Trials_Mean(out.a, d);
    return out;
}

// ---- Blaine fineness

bool Blaine_IsPortland(const QString& material)
{
    return Text_HasAll(material, QStringLiteral("포틀랜드시멘트"));
}

BlaineResult Blaine_Calc(const BlaineInput& in)
{
    // Order of the steps: v per run, its mean, w from that mean, the mean Ts, then s per trial and
    // its mean. Results are rounded along the way, and later steps use the rounded figures.
    BlaineResult out;
    int runs = 0;
    for (int r = 0; r < 2; ++r) {
        // A run counts once one of a to d is filled; mercury alone does not make it count, and a
        // mercury of 0 gives v = 0.
        if (Reading_IsBlank(in.a[r]) && Reading_IsBlank(in.b[r]) && Reading_IsBlank(in.c[r]) &&
            Reading_IsBlank(in.d[r]))
            continue;
        ++runs;
        const double wa = RoundDigits(4, Reading_Value(in.a[r]) - Reading_Value(in.b[r]));
        const double wb = RoundDigits(4, Reading_Value(in.c[r]) - Reading_Value(in.d[r]));
        const double mercury = Reading_Value(in.mercury[r]);
        const double v = RoundDigits(3, mercury != 0 ? (wa - wb) / mercury : 0);
        out.wa[r] = FormatNumber(kThree, wa);
        out.wb[r] = FormatNumber(kThree, wb);
        out.v[r] = FormatNumber(kThree, v);
    }
    double meanV = 0;
    if (runs > 0) {
        // The mean is kept at four decimals for w though three are shown: 1.867 and 1.868 give
        // 1.8675.
        meanV = RoundDigits(4, (Reading_Value(out.v[0]) + Reading_Value(out.v[1])) / runs);
        out.meanV = FormatNumber(kThree, meanV);
    }
    const double rho = Reading_Value(in.rho), eps = Reading_Value(in.eps);
    // With rho 3.15, a mean of 1.8675 and eps 0.5 this is 2.9413, shown as 2.941. It is written
    // without any run too, then from a mean of 0.
    out.w = FormatNumber(kThree, RoundDigits(4, rho * meanV * (1 - eps)));

    int tsCount = 0;
    for (const QString& ts : in.ts)
        tsCount += Reading_IsBlank(ts) ? 0 : 1;
    double ts = 0;
    if (tsCount > 0) {
        ts = RoundDigits(2, (Reading_Value(in.ts[0]) + Reading_Value(in.ts[1])) / tsCount);
        out.meanTs = FormatNumber(QStringLiteral("#0.##"), ts);
    }

    const double epsS = Reading_Value(in.epsS), rhoS = Reading_Value(in.rhoS), sS = Reading_Value(in.sS);
    const double b = Reading_Value(in.factorB);
    const bool portland = Blaine_IsPortland(in.material);
    // A trial's S needs its flow time T and the standard sample's Ts: without Ts no S is worked out (it would read
    // as 0 and be judged).
    int sCount = 0;
    bool missing = false;
    for (int r = 0; r < 2; ++r) {
        if (Reading_IsBlank(in.t[r]) || tsCount == 0)
            continue;
        const double t = Reading_Value(in.t[r]);
        double s = 0;
        if (ts != 0) {
            // The formula has no value for some inputs; say which instead of writing inf or NaN.
            QString why;
            // The first matching reason is reported. Negative times or porosities would put a
            // negative number under a root, and rho, b - eps or epsS at 0 would make the divisor
            // 0. The Portland formula uses none of those last three, so it needs just the sign
            // check on the times.
            if (t < 0 || ts < 0)
                why = QStringLiteral("낙하시간(T, Ts)이 음수입니다");
            else if (!portland && rho == 0)
                why = QStringLiteral("시료의 밀도(ρ)가 0입니다");
            else if (!portland && b - eps == 0)
                why = QStringLiteral("계수와 기공율의 차(b-ε)가 0입니다");
            else if (!portland && epsS <= 0)
                why = epsS == 0 ? QStringLiteral("표준시료의 기공율(εs)이 0입니다")
                                : QStringLiteral("표준시료의 기공율(εs)이 음수입니다");
            else if (!portland && eps < 0)
                why = QStringLiteral("기공율(ε)이 음수입니다");
            if (!why.isEmpty()) {
                // A second failing trial replaces the text of the first. missing then holds back
                // the mean even if the other trial succeeded.
                out.problem = QString::number(r + 1) + QStringLiteral("회 비표면적을 계산할 수 없습니다: ") + why;
                missing = true;
                continue;
            }
            // Portland: sS 3300, t 121 and ts 100 give 3300 x 11 / 10 = 3630. The general formula
            // comes to the same when rho equals rhoS and eps equals epsS.
            s = portland ? sS * std::sqrt(t) / std::sqrt(ts)
                         : sS * rhoS * (b - epsS) * std::sqrt(eps * eps * eps) * std::sqrt(t) /
                               (rho * (b - eps) * std::sqrt(epsS * epsS * epsS) * std::sqrt(ts));
            // Catches what the checks above let through, such as a result too large for a double.
            if (!std::isfinite(s)) {
                out.problem = QString::number(r + 1) + QStringLiteral("회 비표면적을 계산할 수 없습니다");
                missing = true;
                continue;
            }
        }
        out.s[r] = FormatNumber(QStringLiteral("#0"), RoundDigits(0, s));
        ++sCount;
    }
    // No trial worked out, no mean (and so no verdict).
    if (!missing && sCount > 0) {
        // A trial without a flow time is no failure: the other trial's value is then the mean.
        const double sum = Reading_Value(out.s[0]) + Reading_Value(out.s[1]);
        out.meanS = FormatNumber(QStringLiteral("#0"), RoundDigits(0, sum / sCount));
    }
    return out;
}
