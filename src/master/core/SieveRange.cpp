/*
 * Converts grading ranges between cell text, two limit texts and a tidy display form. Only the
 * number formatting parses values; splitting and joining work purely on text.
 */
#include "master/core/SieveRange.h"

QString SieveNumber_Format(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return text;
    QString t = QString::number(v, 'f', 3);
    // Three decimals are written, so the loop stops at the point at the latest: "100.000" becomes
    // "100." and then "100", keeping its own zeros.
    while (t.endsWith('0'))
        t.chop(1);
    if (t.endsWith('.'))
        t.chop(1);
    // A tiny negative such as -0.0004 is rounded to "-0.000" and stripped to "-0".
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

QString SieveRange_Format(const QString& text)
{
    const int at = text.indexOf(QStringLiteral(" - "));
    if (at < 0)
        return SieveNumber_Format(text);
    return SieveNumber_Format(text.left(at)) + " - " + SieveNumber_Format(text.mid(at + 3));
}

void SieveRange_Split(const QString& text, QString& minValue, QString& maxValue)
{
    const int at = text.indexOf('-');
    if (at < 0) {
        minValue = text;
        maxValue = text;
        return;
    }
    minValue = text.left(at).trimmed();
    maxValue = text.mid(at + 1).trimmed();
}

QString SieveRange_Join(const QString& lower, const QString& upper)
{
    QString hi = upper;
    if (!lower.isEmpty() && hi.trimmed().isEmpty())
        hi = lower;
    // Compared as text, not as numbers: "5" and "5.0" give "5 - 5.0".
    if (lower.trimmed() != hi.trimmed())
        return lower + " - " + hi;
    return lower;
}
