#include "framework/core/CodeNumber.h"

namespace codes {

std::optional<qint64> wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qint64 n = 0;
    int significant = 0;
    for (const QChar c : t) {
        // Only ASCII digits: toLongLong would take a sign, and a full-width or Arabic digit is no code of ours.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (n > 0 || c != u'0')
            ++significant;
        if (significant > 18) // beyond what a 64-bit number holds: no number of ours
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool sameCode(const QString& a, const QString& b)
{
    const std::optional<qint64> x = wholeNumber(a);
    const std::optional<qint64> y = wholeNumber(b);
    if (x && y)
        return *x == *y;
    return a.trimmed() == b.trimmed();
}

} // namespace codes
