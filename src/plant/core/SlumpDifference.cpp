/*
 * Judges the difference between two slump readings and words the verdict in one of two
 * vocabularies, chosen by whether the option text contains 적합.
 */
#include "plant/core/SlumpDifference.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Judgement.h"

#include <cmath>

namespace plantcheck {

namespace {

bool fitWords(const QString& option155)
{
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
    // One unreadable reading leaves the whole result empty, with no verdict.
    if (!a || !b)
        return {};
    // Rounding comes before the comparison, so the number shown is the number judged: 180 and
    // 150.4 differ by 29.6 and count as 30.
    const double d = RoundDigits(0, std::abs(*a - *b));
    return {FormatNumber(QStringLiteral("#0"), d), d > kSlumpLimit ? words.fail : words.pass};
}

// Only an exact verdict of the other vocabulary is translated; blank or unknown text comes back
// unchanged.
QString slumpReword(const QString& verdict, const QString& option155)
{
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

} // namespace plantcheck
