/*
 * Computes density and absorption of fine and coarse aggregate and fills the computed cells of the
 * two record forms. Both forms run through one shared template, which reads each trial's
 * temperature and masses, gets the water density and hands the masses to the method's own formula.
 * The formulas return plain numbers, and the template writes them to the grid. Averages and the
 * verdict follow from one closing call, after both trials are written.
 */
#include "testrecords/core/DensityCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>

namespace {

// Density of water (g/㎤) from 4 to 30 ℃.
constexpr double kWaterDensity[] = {1.0000, 0.9999, 0.9999, 0.9999, 0.9998, 0.9998, 0.9997, 0.9996, 0.9995,
                                    0.9994, 0.9992, 0.9991, 0.9989, 0.9988, 0.9986, 0.9984, 0.9982, 0.9980,
                                    0.9978, 0.9975, 0.9973, 0.9970, 0.9968, 0.9965, 0.9962, 0.9959, 0.9956};

// The factor is applied before the rounding, so rounding happens once, on the finished value. A
// divisor of 0, as when the masses cancel out, gives 0 instead of infinity.
double quotient(double num, double den, double factor, int decimals)
{
    return den != 0 ? RoundDigits(decimals, num / den * factor) : 0.0;
}

// The trial loop both forms share: a trial counts when it has a temperature and a mass; the water density is
// written as soon as the temperature is there.
template <typename Compute>
void densityRecordCalc(const TestRecordDef& def, QcGridModel& a_gr, QcGridModel& c_gr, int decimals,
                       const QStringList& massRows, Compute compute)
{
    // Old results go first, so a trial skipped below, or a record of another calculation version,
    // shows none of them.
    clearResults(def, c_gr);
    writeDecimals(def, c_gr, decimals);
    if (Grid_GetNamed(a_gr, QStringLiteral("V_DIV")).trimmed() != QStringLiteral("1"))
        return;
    for (const QString& col : {QStringLiteral("1회"), QStringLiteral("2회")}) {
        const double t = Cell_Number(c_gr, col, QStringLiteral("시험온도"));
        // A temperature of 0 stands for "not entered", so the trial gets neither water density nor
        // results.
        if (t == 0)
            continue;
        const QString pwText = WaterDensity_Text(t);
        Grid_SetCellByNames(c_gr, col, QStringLiteral("물의밀도"), pwText);
        // The number is read back from the written text, so the results rest on the same four
        // decimals the user sees.
        const double pw = StrToFloatSafe(pwText);
        QList<double> masses;
        double sum = 0;
        for (const QString& row : massRows) {
            masses << Cell_Number(c_gr, col, row);
            sum += masses.last();
        }
        // One mass other than 0 is enough for the trial to count; only a trial whose masses add up
        // to 0 is left out.
        if (sum == 0)
            continue;
        const DensityResult r = compute(pw, masses, decimals);
        const double values[4] = {r.ds, r.dd, r.da, r.q};
        const QList<const TestItemRow*> results = def.resultRows();
        // Values are matched to result rows by position, so the definition must list them in the
        // order ds, dd, da, q.
        for (int i = 0; i < results.size() && i < 4; ++i)
            Grid_SetCellByNames(c_gr, col, results[i]->name, FormatNumber(Decimals_Pattern(decimals), values[i]));
    }
    summarizeResults(def, a_gr, c_gr, decimals);
}

} // namespace

QString WaterDensity_Text(double temperature)
{
    double pw = 0;
    // The range test keeps the index within the 27 entries: 4 ℃ reads entry 0 and 30 ℃ entry 26. A
    // temperature such as 20.5 is not interpolated and keeps 0.
    if (temperature >= 4 && temperature <= 30 && std::floor(temperature) == temperature)
        pw = kWaterDensity[int(temperature) - 4];
    return FormatNumber(QStringLiteral("#0.0000"), RoundDigits(4, pw));
}

DensityResult FineDensity(double pw, double m, double b, double c, double a, int decimals)
{
    DensityResult r;
    // The mass of water displaced by the sample. With m = 500, b = 1300, c = 1610, a = 495 and pw
    // = 1, d1 is 190, so at two decimals ds = 500/190 = 2.63, da = 495/185 = 2.68 and q = 5/495 x
    // 100 = 1.01.
    const double d1 = b + m - c;
    r.ds = quotient(m, d1, pw, decimals);
    r.dd = quotient(a, d1, pw, decimals);
    r.da = quotient(a, b + a - c, pw, decimals);
    r.q = quotient(m - a, a, 100, decimals);
    return r;
}

DensityResult CoarseDensity(double pw, double b, double c, double a, int decimals)
{
    DensityResult r;
    r.ds = quotient(b, b - c, pw, decimals);
    r.dd = quotient(a, b - c, pw, decimals);
    r.da = quotient(a, a - c, pw, decimals);
    r.q = quotient(b - a, a, 100, decimals);
    return r;
}

void FineDensity_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int decimals)
{
    // The row names fix the order of v, so they must stay in step with the indexes passed to the
    // formula.
    densityRecordCalc(
        FineDensityDef(), a_gr, c_gr, decimals, {"M", "B", "C", "A"},
        [](double pw, const QList<double>& v, int n) { return FineDensity(pw, v[0], v[1], v[2], v[3], n); });
}

void CoarseDensity_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int decimals)
{
    densityRecordCalc(CoarseDensityDef(), a_gr, c_gr, decimals, {"B", "C", "A"},
                      [](double pw, const QList<double>& v, int n) { return CoarseDensity(pw, v[0], v[1], v[2], n); });
}
