/*
 * Judges whether a scale's recorded weight agrees with its monitor reading within a tolerance of
 * the smallest division times a factor. scaleSettings turns two site options into the verdict
 * words and the factor, scaleJudge works out one row from its texts, and the scaleRow_Show
 * routines move the values between grid and judgement.
 */
#include "plant/checks/core/ScaleReliability.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/Judgement.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>

namespace plantcheck {

namespace {

QString format3(double x)
{
    return FormatNumber(QStringLiteral("#0.###"), x);
}

} // namespace

ScaleSettings scaleSettings(const QString& option242, const QString& option247)
{
    ScaleSettings s;
    // An option text other than these three leaves the words ScaleSettings starts with.
    if (option242 == QStringLiteral("합격-불합격")) {
        s.pass = QStringLiteral("합격");
        s.fail = QStringLiteral("불합격");
    } else if (option242 == QStringLiteral("양호-불량")) {
        s.pass = QStringLiteral("양호");
        s.fail = QStringLiteral("불량");
    } else if (option242 == QStringLiteral("적합-부적합")) {
        s.pass = QStringLiteral("적합");
        s.fail = QStringLiteral("부적합");
    }
    // Only the exact text "4" selects factor 4; anything else, an unset option included, gives 2.
    s.factor = option247 == QStringLiteral("4") ? 4 : 2;
    return s;
}

QString scaleToleranceFormula(int factor)
{
    return QStringLiteral("±(ⓒ x %1)").arg(factor);
}

QString scaleToleranceCaption(int factor)
{
    return QStringLiteral("허용오차\r\r\r") + scaleToleranceFormula(factor);
}

std::optional<double> scaleReading(const QString& text)
{
    return PlainNumber(text);
}

// Each result appears as soon as its inputs are numbers: the tolerance needs only c, the error a
// and b, the verdict all three. With a 500, b 503 and c 1, the error is 3; factor 2 allows 2 and
// fails it, factor 4 allows 4 and passes it.
ScaleRow scaleJudge(const QString& a, const QString& b, const QString& c, const ScaleSettings& settings)
{
    ScaleRow row;
    const std::optional<double> minDivision = scaleReading(c);
    const double t = minDivision ? std::abs(*minDivision) * settings.factor : 0;
    if (minDivision)
        row.tolerance = format3(t);
    const std::optional<double> monitor = scaleReading(a);
    const std::optional<double> recorded = scaleReading(b);
    if (!monitor || !recorded)
        return row;
    const double e = *recorded - *monitor;
    row.error = format3(e);
    if (!minDivision)
        return row;
    const bool within = -t <= e && e <= t;
    // Compares the texts as shown too, so a row whose error and tolerance read alike passes: an
    // error of 2.0004 against a tolerance of 2 is over the limit, yet both show "2".
    const bool sameText = row.error == row.tolerance || row.error == format3(-t);
    row.verdict = within || sameText ? settings.pass : settings.fail;
    return row;
}

ScaleSettings scaleSettings(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    return scaleSettings(SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgScaleWords, QString(), QString()),
                         SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgScaleFactor, QString(), QString()));
}

// Writes the three computed columns even when a result is empty, which wipes a value left from
// earlier readings. DECISION is not touched here.
void scaleRow_Show(QcGridModel& grid, int row, const ScaleSettings& settings)
{
    const ScaleRow r = scaleJudge(Grid_GetCellByCol(grid, QStringLiteral("A_VALUE"), row),
                                  Grid_GetCellByCol(grid, QStringLiteral("B_VALUE"), row),
                                  Grid_GetCellByCol(grid, QStringLiteral("C_VALUE"), row), settings);
    Grid_SetCellByCol(grid, QStringLiteral("허용오차"), row, r.tolerance);
    Grid_SetCellByCol(grid, QStringLiteral("오차"), row, r.error);
    Grid_SetCellByCol(grid, QStringLiteral("판정"), row, r.verdict);
}

void scaleRows_Show(QcGridModel& grid, const ScaleSettings& settings)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        scaleRow_Show(grid, row, settings);
}

} // namespace plantcheck
