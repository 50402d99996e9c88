/*
 * Decides whether typed text can stand as a number or a date, and words the messages for text that
 * cannot. Both readers trim, match a pattern, then convert, and fill their optional outputs only
 * on success. The "Allowed" checks build on them and let blank text through as well.
 */
#include "widgets/core/CellValue.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace cellValue {

bool readNumber(const QString& text, double* value, QString* shown)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    // A zero loses its sign: "-0.00" is shown as "0.00" and yields 0.0, not negative zero. Other
    // numbers keep theirs, so "+5" stays "+5".
    if (v == 0 && (t.startsWith(u'-') || t.startsWith(u'+')))
        t = t.mid(1);
    if (value)
        *value = v == 0 ? 0.0 : v;
    if (shown)
        *shown = t;
    return true;
}

bool numberAllowed(const QString& text)
{
    const QString t = text.trimmed();
    // A lone "-" passes here although readNumber refuses it.
    return t.isEmpty() || t == u"-" || readNumber(t);
}

bool readDate(const QString& text, QString* shown)
{
    static const QRegularExpression dashed(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    static const QRegularExpression plain(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = dashed.match(t);
    if (!m.hasMatch())
        m = plain.match(t);
    if (!m.hasMatch())
        return false;
    // The patterns check digits only; QDate refuses days such as 2024-02-30. Both "2024-2-5" and
    // "20240205" come out as "2024-02-05".
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    if (shown)
        *shown = d.toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

bool dateAllowed(const QString& text)
{
    return text.trimmed().isEmpty() || readDate(text);
}

QString notNumberMessage(const QString& cellName)
{
    return QStringLiteral("숫자가 아닌 시험값이 있습니다: ") + cellName;
}

QString notDateMessage(const QString& cellName, const QString& text)
{
    return QStringLiteral("날짜가 올바르지 않습니다: %1 \"%2\"").arg(cellName, text.trimmed());
}

QString tooLongMessage(const QString& cellName, int limit, const QString& text)
{
    return QStringLiteral("%1 항목은 %2자까지 입력할 수 있습니다. (입력한 글자 수: %3)")
        .arg(spokenName(cellName))
        .arg(limit)
        .arg(charCount(text));
}

QString numberTooLong(const QString& cellName, const QString& text)
{
    const QString kept = text.trimmed();
    return charCount(kept) > kNumberLength ? tooLongMessage(cellName, kNumberLength, kept) : QString();
}

int charCount(const QString& text)
{
    // Counts code points, so a character stored as a surrogate pair counts once, not twice as with
    // size().
    return int(text.toUcs4().size());
}

QString spokenName(const QString& caption)
{
    // Runs of single letters (not Latin) are one word spaced out: "비 고 1회" says "비고 1회".
    const QStringList words = caption.simplified().split(u' ', Qt::SkipEmptyParts);
    QString out;
    bool lastSingle = false;
    for (const QString& w : words) {
        // For "비 고 1회", 고 joins 비 as both are single, while 1회 has two characters and keeps its
        // space. Characters below 0x80 never count as single, so "V 1회" is unchanged.
        const bool single = w.size() == 1 && w[0].unicode() >= 0x80;
        if (!out.isEmpty() && !(single && lastSingle))
            out += u' ';
        out += w;
        lastSingle = single;
    }
    return out;
}

} // namespace cellValue
