/*
 * Sums the slots of a mix into cement, water and total, and words the message that stops a send
 * when one of these is missing. fromSlots builds the amounts, gaps names what one mix lacks, and
 * refusal runs gaps over a whole list and gathers the findings into one text. No state is kept
 * between calls.
 */
#include "framework/quality/core/MixQuantities.h"

#include <QSet>

namespace mixQuantities {

namespace {

// "C1" -> "C", "AD10" -> "AD"; empty for a name that is not letters followed by a number.
QString slotKind(const QString& slot)
{
    const QString name = slot.trimmed().toUpper();
    qsizetype letters = 0;
    while (letters < name.size() && name[letters].isLetter())
        ++letters;
    if (letters == 0 || letters == name.size())
        return {};
    // Every character after the letters must be a digit: "C1A" and "C-1" get no kind and so count
    // in the total alone.
    for (qsizetype i = letters; i < name.size(); ++i)
        if (!name[i].isDigit())
            return {};
    return name.left(letters);
}

} // namespace

MixAmounts fromSlots(const QString& designCode, const QString& mixCode, const QHash<QString, double>& amounts)
{
    MixAmounts mix{designCode, mixCode};
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        const QString kind = slotKind(it.key());
        if (kind == u"C")
            mix.cement += it.value();
        else if (kind == u"W")
            mix.water += it.value();
        mix.total += it.value();
    }
    return mix;
}

QStringList gaps(const MixAmounts& mix)
{
    QStringList out;
    // Amounts are kilograms per cubic metre: nothing at or below zero is a quantity.
    if (!(mix.cement > 0))
        out << QStringLiteral("시멘트 없음");
    if (!(mix.water > 0))
        out << QStringLiteral("물 없음");
    if (!(mix.total > 0))
        out << QStringLiteral("합계 0");
    return out;
}

QString refusal(const QList<MixAmounts>& mixes, const QString& action)
{
    QStringList lines;
    QSet<QString> seen;
    for (const MixAmounts& mix : mixes) {
        const QStringList lacks = gaps(mix);
        if (lacks.isEmpty())
            continue;
        QString line = QStringLiteral("설계코드 %1").arg(mix.designCode.trimmed());
        if (!mix.mixCode.trimmed().isEmpty())
            line += QStringLiteral(" (%1)").arg(mix.mixCode.trimmed());
        line += QStringLiteral(": ") + lacks.join(QStringLiteral(", "));
        // The finished line is compared, so one design code with different gaps still gets a line
        // for each.
        if (seen.contains(line))
            continue;
        seen.insert(line);
        lines << line;
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("배합량이 없는 배합은 %1할 수 없습니다. 아무것도 %1하지 않았습니다.\n").arg(action) +
           lines.join(QLatin1Char('\n'));
}

} // namespace mixQuantities
