/*
 * Splits a mix code into size, strength and slump, then derives the kind of concrete and its air,
 * slump and chloride texts. Beahapbi_Parse tries the two proportion forms first, then cuts at the
 * dashes, and returns as soon as a part is lacking, so later fields keep their defaults. The kind
 * has to be set before AirStd_ByKind runs, because the air centre depends on it.
 */
#include "framework/quality/core/TBeahapbi.h"

#include "framework/core/DigitRules.h"

void Beahapbi_Parse(const QString& code, TBeahapbi& rec)
{
    // The reset comes before code is read, so code must not refer to a text inside rec.
    rec = TBeahapbi();
    rec.CodeMm = code;
    rec.CodeCm = code;

    // Proportion codes: one character on each side of the mark.
    const qsizetype colon = code.indexOf(u':');
    if (colon >= 0) {
        rec.RatioText1 = colon > 0 ? code.mid(colon - 1, 1) : QString();
        rec.RatioText2 = code.mid(colon + 1, 1);
        rec.Ratio1 = StrToFloatSafe(rec.RatioText1);
        rec.Ratio2 = StrToFloatSafe(rec.RatioText2);
        return;
    }
    // Tested before the dash split, which would take "M1" for a size. In "M1-2" the match is at 0,
    // so character 1 gives "1" and character 3 gives "2".
    const qsizetype m1 = code.indexOf(QStringLiteral("M1-"));
    if (m1 >= 0) {
        rec.RatioText1 = code.mid(m1 + 1, 1);
        rec.RatioText2 = code.mid(m1 + 3, 1);
        rec.Ratio1 = StrToFloatSafe(rec.RatioText1);
        rec.Ratio2 = StrToFloatSafe(rec.RatioText2);
        return;
    }

    const qsizetype dash1 = code.indexOf(u'-');
    if (dash1 < 0)
        return;
    rec.SizeText = code.left(dash1);
    rec.Size = StrToFloatSafe(rec.SizeText);
    const QString rest = code.mid(dash1 + 1);
    const qsizetype dash2 = rest.indexOf(u'-');
    // With a single dash, as in "25-24", the strength is kept as text only: Strength stays 0 and
    // Code stays empty.
    if (dash2 < 0) {
        rec.StrengthText = rest;
        return;
    }
    rec.StrengthText = rest.left(dash2);
    // The mark is removed from a copy, so StrengthText and the joined codes still carry it.
    QString strength = rec.StrengthText;
    const qsizetype flex = strength.indexOf(u'휨');
    if (flex >= 0)
        strength.remove(flex, 1);
    rec.Strength = StrToFloatSafe(strength);
    rec.FlexMark = rec.Strength <= 9 ? QStringLiteral("휨") : QString();

    rec.SlumpText = rest.mid(dash2 + 1);
    rec.Slump = StrToFloatSafe(rec.SlumpText);
    // From 25 up the figure counts as millimetres, below that as centimetres: 150 gives 15 cm, and
    // 15 gives 150 mm.
    if (rec.Slump >= 25) {
        rec.SlumpMm = rec.Slump;
        rec.SlumpCm = rec.Slump / 10;
        rec.SlumpMmText = rec.SlumpText;
        rec.SlumpCmText = FormatNumber(QStringLiteral("0"), rec.SlumpCm);
    } else {
        rec.SlumpCm = rec.Slump;
        rec.SlumpMm = rec.Slump * 10;
        rec.SlumpCmText = rec.SlumpText;
        rec.SlumpMmText = FormatNumber(QStringLiteral("0"), rec.SlumpMm);
    }
    rec.Code = JoinDash3(rec.SizeText, rec.StrengthText, rec.SlumpText);
    rec.CodeMm = JoinDash3(rec.SizeText, rec.StrengthText, rec.SlumpMmText);
    rec.CodeCm = JoinDash3(rec.SizeText, rec.StrengthText, rec.SlumpCmText);

    // A zero in any of the three leaves the kind and all standard texts empty, while the joined
    // codes above stay filled.
    if (rec.Size == 0 || rec.Strength == 0 || rec.Slump == 0)
        return;
    if (rec.Strength >= 40)
        rec.ConcreteKind = QStringLiteral("고강도콘크리트");
    else if (rec.FlexMark == u"휨")
        rec.ConcreteKind = QStringLiteral("포장콘크리트");
    else
        rec.ConcreteKind = QStringLiteral("보통콘크리트");
    AirStd_ByKind(rec.ConcreteKind, rec);

    const double s = rec.Slump;
    QString tolerance;
    // Compares the slump as written: 150 gives "150 ± 25". A figure between the ranges, such as
    // 70, leaves SlumpStd empty.
    if (s == 25)
        tolerance = QStringLiteral("10");
    else if (s >= 50 && s <= 65)
        tolerance = QStringLiteral("15");
    else if (s >= 80 && s < 500)
        tolerance = QStringLiteral("25");
    else if (s == 500)
        tolerance = QStringLiteral("75");
    else if (s >= 600)
        tolerance = QStringLiteral("100");
    if (!tolerance.isEmpty())
        rec.SlumpStd = rec.SlumpText + QStringLiteral(" ± ") + tolerance;
    rec.ChlorideStd = QStringLiteral("0.30 이하");
}

TBeahapbi Beahapbi_Parse(const QString& code)
{
    TBeahapbi rec;
    Beahapbi_Parse(code, rec);
    return rec;
}

QString JoinDash3(const QString& a, const QString& b, const QString& c)
{
    return a + u'-' + b + u'-' + c;
}

void AirStd_ByKind(const QString& kind, TBeahapbi& rec)
{
    rec.AirCentre = kind.contains(QStringLiteral("고강도")) ? QStringLiteral("3.5") : QStringLiteral("4.5");
    rec.AirTol = QStringLiteral("1.5");
    rec.AirStd = rec.AirCentre + QStringLiteral(" ± ") + rec.AirTol;
}
