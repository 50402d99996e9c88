/*
 * Sorts typed readings into number, missing or unreadable text, so that a verdict can be withheld
 * and the save can name the first reading at fault. Number parsing is left to
 * cellValue::readNumber.
 */
#include "framework/quality/core/ReadingCheck.h"

#include "widgets/core/CellValue.h"

namespace readingCheck {

Reading readingOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"-")
        return Reading::Missing;
    return cellValue::readNumber(t) ? Reading::Number : Reading::NotANumber;
}

std::optional<double> numberOf(const QString& text)
{
    double v = 0;
    if (!cellValue::readNumber(text, &v))
        return std::nullopt;
    return v;
}

QString firstMissing(const QList<Needed>& needed)
{
    // List order decides which name is reported, and unreadable text stops the search just as an
    // empty reading does.
    for (const Needed& n : needed)
        if (readingOf(n.text) != Reading::Number)
            return n.name;
    return QString();
}

bool isPass(const QString& verdict)
{
    const QString v = verdict.trimmed();
    return v == u"합격" || v == u"적합" || v == u"양호";
}

QString missingMessage(const QString& name)
{
    return QStringLiteral("판정에 필요한 시험값이 없습니다: ") + name;
}

QString withheldMessage(const QString& name)
{
    return QStringLiteral("시험값이 없어 결과와 판정 없이 저장합니다: ") + name;
}

} // namespace readingCheck
