/*
 * Judges the slump difference of each truck and shows it in the item grid. The words come from a
 * site option through slumpWords, the two readings from the row, and slumpRow_Show writes the
 * difference and verdict back. When the option changes, slumpRows_Reword swaps the words already
 * shown without judging again.
 */
#include "plant/checks/core/SlumpDifference.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/Judgement.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>

namespace plantcheck {

namespace {

bool fitWords(const QString& option155)
{
    // "부적합" contains "적합", so an option that names either word or the pair selects this wording.
    return option155.contains(QStringLiteral("적합"));
}

} // namespace

SlumpWords slumpWords(const QString& option155)
{
    SlumpWords w;
    if (fitWords(option155)) {
        w.pass = QStringLiteral("적합");
        w.fail = QStringLiteral("부적합");
    }
    return w;
}

std::optional<double> slumpReading(const QString& text)
{
    return PlainNumber(text.trimmed());
}

SlumpResult slumpDifference(const QString& sl1, const QString& sl2, const SlumpWords& words)
{
    const std::optional<double> a = slumpReading(sl1);
    const std::optional<double> b = slumpReading(sl2);
    // An empty result, not a 0, so a half-filled row gets no verdict.
    if (!a || !b)
        return {};
    // Rounded before it is judged, so the verdict agrees with the figure shown: 150 and 180.4 give
    // 30 and pass, 150 and 180.6 give 31 and fail. The absolute value makes the order of the
    // readings irrelevant.
    const double d = RoundDigits(0, std::abs(*a - *b));
    return {FormatNumber(QStringLiteral("#0"), d), d > kSlumpLimit ? words.fail : words.pass};
}

QString slumpReword(const QString& verdict, const QString& option155)
{
    // Whole words are compared, because "불합격" contains "합격". A verdict already in the chosen words
    // falls through unchanged.
    if (fitWords(option155)) {
        if (verdict == QStringLiteral("합격"))
            return QStringLiteral("적합");
        if (verdict == QStringLiteral("불합격"))
            return QStringLiteral("부적합");
    } else {
        if (verdict == QStringLiteral("적합"))
            return QStringLiteral("합격");
        if (verdict == QStringLiteral("부적합"))
            return QStringLiteral("불합격");
    }
    return verdict;
}

SlumpWords slumpWords(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    return slumpWords(SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgSlumpWords, QString(), QString()));
}

void slumpRow_Show(QcGridModel& grid, int row, const SlumpWords& words)
{
    const SlumpResult r = slumpDifference(Grid_GetCellByCol(grid, QStringLiteral("SL1"), row),
                                          Grid_GetCellByCol(grid, QStringLiteral("SL2"), row), words);
    // Both cells are written even when empty, so removing a reading also wipes the old difference
    // and verdict.
    Grid_SetCellByCol(grid, QStringLiteral("SL3"), row, r.difference);
    Grid_SetCellByCol(grid, QStringLiteral("DECISION"), row, r.verdict);
}

void slumpRows_Show(QcGridModel& grid, const SlumpWords& words)
{
    // Starts after the fixed rows, which hold no truck.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        slumpRow_Show(grid, row, words);
}

void slumpRows_Reword(QcGridModel& grid, const QString& option155)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        const QString shown = Grid_GetCellByCol(grid, QStringLiteral("DECISION"), row);
        const QString reworded = slumpReword(shown, option155);
        // Cells whose text stays the same are not written.
        if (reworded != shown)
            Grid_SetCellByCol(grid, QStringLiteral("DECISION"), row, reworded);
    }
}

} // namespace plantcheck
