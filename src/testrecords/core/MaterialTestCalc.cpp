/*
 * Turns cell texts into numbers and results back into texts, and derives lot decisions and
 * aggregate classes. One parser stands behind both the value and the validity check of a reading,
 * so the two agree on what counts as a number.
 */
#include "testrecords/core/MaterialTestCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/ReadingCheck.h"
#include "widgets/core/CellValue.h"

#include <cmath>

namespace {

bool parseReading(const QString& text, double* out)
{
    // A reading as the number cells take it (no "1e3", no "2,400"); empty text and "-" are no reading and read 0
    // only where a calculation adds up what is there.
    *out = 0;
    // A missing reading is accepted with the value 0, so callers that must tell it from a typed 0
    // have to look at the text.
    if (readingCheck::readingOf(text) == readingCheck::Reading::Missing)
        return true;
    return cellValue::readNumber(text, out);
}

} // namespace

double Reading_Value(const QString& text)
{
    double v = 0;
    parseReading(text, &v);
    return v;
}

bool Reading_IsNumber(const QString& text)
{
    double v = 0;
    return parseReading(text, &v);
}

bool Reading_IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString Reading_NotNumberMessage(const QString& cell)
{
    return QStringLiteral("숫자가 아닌 시험값이 있습니다: ") + cell;
}

QString ReadingGap_Message(const QString& reading)
{
    return readingCheck::withheldMessage(reading);
}

QString ReadingGap_PartTypedMessage(const QStringList& readings)
{
    return QStringLiteral("시험값이 빠진 회차는 결과와 판정에서 뺍니다: ") + readings.join(QStringLiteral(", "));
}

int Decimals_OfCell(const QString& text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // "2" gives 2, while "", "10", "-1" and "2.5" give the fallback.
    return ok && n >= 0 && n <= 9 ? n : fallback;
}

QString Result_Text(int decimals, double x)
{
    // Rounding comes first, so the format only has to lay out digits that are already final.
    return FormatNumber(DigitRule_Format(QString::number(decimals)), RoundDigits(decimals, x));
}

QString Lot_Decision(const QString& verdicts)
{
    // Failure is looked for first because "불합격" itself contains "합격", and one failed item fails
    // the lot.
    if (verdicts.contains(QStringLiteral("불합격")))
        return QStringLiteral("불합격");
    return verdicts.trimmed().isEmpty() ? QString() : QStringLiteral("합격");
}

// "골재(잔)" therefore matches "잔골재" too. An empty chars matches any text.
bool Text_HasAll(const QString& text, const QString& chars)
{
    for (const QChar c : chars) {
        if (!text.contains(c))
            return false;
    }
    return true;
}

AggregateClass AggregateClass_OfRoot(const QString& rootName)
{
    if (Text_HasAll(rootName, QStringLiteral("잔골재")))
        return AggregateClass::Fine;
    if (Text_HasAll(rootName, QStringLiteral("굵은골재")))
        return AggregateClass::Coarse;
    return AggregateClass::None;
}
