#pragma once

#include <QList>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// The written-out grading-correction formulas that the process-option form shows below its grids, so that a user
// sees what a name in BJ1 stands for before choosing it. Documentation only: the engine computes the corrections.

// One piece of a written-out fraction: a lead text (an operator or the left-hand side), then the numerator over the
// denominator. A term without numerator is a closing text on the middle line.
struct FormulaTerm
{
    QString lead;
    QString numerator;
    QString denominator;
};

// A plain line of text, or a row of terms.
struct FormulaLine
{
    QString text;
    QList<FormulaTerm> terms;
    bool isTerms() const { return !terms.isEmpty(); }
};

// The lines of the formula of a grading-correction name, in drawing order; empty for "입도보정안함", an empty name and
// any name the table does not hold. With singleSand, "입도보정10" is written for one fine and one coarse aggregate.
QList<FormulaLine> Formula_Lines(const QString& name, bool singleSand = false);
// The lines of a surface-water correction name (BJ2: "표면수단식1" … "표면수복식3"); empty for any other.
QList<FormulaLine> SurfaceFormula_Lines(const QString& name);

// The heading above every formula.
inline const QString kFormulaHeading = QStringLiteral("입도보정식");

// Where each text and fraction rule of a formula goes, measured with the picture's font: texts by their top-left
// corner, rules as a one-pixel-high rectangle.
struct FormulaPlacedText
{
    QString text;
    QPoint topLeft;
};
struct FormulaLayout
{
    QList<FormulaPlacedText> texts;
    QList<QRect> rules;
    QSize size;
    int lineHeight = 0; // h, the height of the text "S"
    int bottom = 0;     // where a further line would start
};
FormulaLayout Formula_Layout(const QString& name);

// Draws the formula of the name with its heading (font "굴림체" 9 pt bold, blue; rules grey) at the painter's origin.
void Formula_Draw(QPainter& painter, const QString& name);
// The same as a picture, for the form's image or a report.
QPicture Formula_Picture(const QString& name);

// The formula picture of a field-mix record's worksheet: the grading correction of BJ1 under the heading "입도보정"
// (no heading for "입도보정안함"), then the surface-water correction of BJ2 under "표면수보정", in "굴림체" 9 pt,
// black, on a picture 17.4 cm wide and 3.5 cm high. Fractions of "입도보정9-6", "입도보정10" and "입도보정12" stand a
// pixel lower and take a pixel more. singleSand: see Formula_SingleSand.
inline const QString kWorksheetGradingHeading = QStringLiteral("입도보정");
inline const QString kWorksheetSurfaceHeading = QStringLiteral("표면수보정");
FormulaLayout Formula_WorksheetLayout(const QString& bj1, const QString& bj2, bool singleSand);
QPicture Formula_WorksheetPicture(const QString& bj1, const QString& bj2, bool singleSand);
// "입도보정10" is written for a single sand when exactly one of the mix grid's title cells of S1, S2 and S3 holds
// text.
bool Formula_SingleSand(const QString& s1, const QString& s2, const QString& s3);
// Height in report units of the band that holds the picture: 2 × the picture's height after sizing + the
// worksheet's line count in report units, 37.7953 × 37.7953 × (bottom / h) / (10 × h) + 0.4.
double Formula_WorksheetBandHeight(double pictureHeight, const FormulaLayout& layout);
