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
// any name the table does not hold.
QList<FormulaLine> Formula_Lines(const QString& name);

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
};
FormulaLayout Formula_Layout(const QString& name);

// Draws the formula of the name with its heading (font "굴림체" 9 pt bold, blue; rules grey) at the painter's origin.
void Formula_Draw(QPainter& painter, const QString& name);
// The same as a picture, for the form's image or a report.
QPicture Formula_Picture(const QString& name);
