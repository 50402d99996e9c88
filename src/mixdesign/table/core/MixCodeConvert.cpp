/*
 * Rewrites a mix code into dash-separated notation chosen by two indexes. The code is parsed once,
 * then a dash or colon in the raw text picks the branch: dash codes keep the parsed text of
 * unconverted parts and reformat the rest from the parsed numbers, while mortar codes are built
 * from their two ratios. Both branches share one zero-padding formatter.
 */
#include "mixdesign/table/core/MixCodeConvert.h"

#include "framework/quality/core/TBeahapbi.h"

#include <cmath>

namespace mixdesign {

namespace {

// A number in a decimal pattern such as "000" or "00.0": at least that many integer digits, that many decimals,
// rounded half up at the last digit.
QString patterned(double x, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    const int digits = int(dot < 0 ? pattern.size() : dot);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(x * scale + 0.5) / scale;
    // Formatting the magnitude lets the zeros go in front of the digits and the sign in front of
    // the zeros: -5 under "000" gives "-005".
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    const qsizetype intLen = decimals > 0 ? text.indexOf(u'.') : text.size();
    if (intLen < digits)
        text.prepend(QString(digits - intLen, u'0'));
    return rounded < 0 ? u'-' + text : text;
}

const QString& strengthPattern(int index)
{
    static const QString patterns[] = {QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("00.0"),
                                       QStringLiteral("000")};
    // An index outside 0-3 falls back to "00".
    return patterns[index >= 0 && index < 4 ? index : 0];
}

} // namespace

QString MixCode_Convert(const QString& mixCode, int strengthIndex, int slumpIndex, bool mortar)
{
    const TBeahapbi rec = Beahapbi_Parse(mixCode);
    // The dash is tested first, so a code holding both "-" and ":" never takes the mortar form.
    if (mixCode.contains(u'-')) {
        // A code that does not split into size, strength and slump is sent as it stands rather than mangled.
        if (rec.Code.isEmpty())
            return mixCode;
        QString strength = rec.StrengthText;
        switch (strengthIndex) {
        case 1:
            strength = patterned(rec.Strength * 10, QStringLiteral("000"));
            break;
        case 2:
            strength = patterned(rec.Strength, QStringLiteral("00.0"));
            break;
        case 3:
            strength = patterned(rec.Strength, QStringLiteral("000"));
            break;
        default:
            break;
        }
        QString slump = rec.SlumpText;
        switch (slumpIndex) {
        case 1:
            // Slump 80 becomes "08" here and "8" in case 2; 150 gives "15" in both, as a pattern
            // pads but never cuts.
            slump = patterned(rec.Slump / 10, QStringLiteral("00"));
            break;
        case 2:
            slump = patterned(rec.Slump / 10, QStringLiteral("0"));
            break;
        case 3:
            slump = patterned(rec.Slump, QStringLiteral("000"));
            break;
        default:
            break;
        }
        return rec.SizeText + u'-' + strength + u'-' + slump;
    }
    if (mortar && mixCode.contains(u':')) {
        const QString second = slumpIndex == 1   ? QStringLiteral("00")
                               : slumpIndex == 2 ? QStringLiteral("0")
                                                 : QStringLiteral("000");
        // The strength pattern itself is the middle text, so "1:3" with indexes 2 and 1 gives
        // "01-00.0-03".
        return patterned(rec.Ratio1, QStringLiteral("00")) + u'-' + strengthPattern(strengthIndex) + u'-' +
               patterned(rec.Ratio2, second);
    }
    return mixCode;
}

} // namespace mixdesign
