#pragma once

#include <QString>

// A mix code parsed into its parts: maximum aggregate size, nominal strength and slump joined by "-" ("25-24-150",
// "25-휨4.5-25", "25-40-500"), with the slump in millimetres and centimetres, the kind of concrete and the standard
// texts that go with it. Proportion codes ("1:3", "M1-2") fill only the ratio fields.
struct TBeahapbi
{
    QString SizeText;     // maximum aggregate size as written
    QString StrengthText; // strength as written, with its flexural mark "휨" if the code has one
    QString SlumpText;    // slump as written
    QString SlumpMmText;
    QString SlumpCmText;
    QString Code;   // size, strength and slump joined with "-"
    QString CodeMm; // the same with the slump in millimetres
    QString CodeCm; // the same with the slump in centimetres
    double Size = 0;
    double Strength = 0; // "휨" removed
    double Slump = 0;    // as written
    double SlumpMm = 0;
    double SlumpCm = 0;
    QString FlexMark;     // "휨" for a flexural strength (9 or less)
    QString ConcreteKind; // "고강도콘크리트", "포장콘크리트" or "보통콘크리트"
    QString AirStd;       // centre " ± " tolerance, e.g. "4.5 ± 1.5"
    QString AirCentre;
    QString AirTol;
    QString SlumpStd;    // slump text " ± " tolerance
    QString ChlorideStd; // "0.30 이하"
    QString RatioText1;
    QString RatioText2;
    double Ratio1 = 0;
    double Ratio2 = 0;
};

// Fills the record from a mix code; every field is reset first (CodeMm and CodeCm start as the whole code text).
void Beahapbi_Parse(const QString& code, TBeahapbi& rec);
TBeahapbi Beahapbi_Parse(const QString& code);

// The three texts joined with "-".
QString JoinDash3(const QString& a, const QString& b, const QString& c);

// Air content standard of a kind of concrete: centre "3.5" for a kind containing "고강도", else "4.5"; tolerance "1.5".
void AirStd_ByKind(const QString& kind, TBeahapbi& rec);
