#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The material-usage inspection: per material the received ⓐ, used ⓑ and stock ⓒ quantities typed by the staff, the
// difference ⓓ = ⓐ − ⓑ − ⓒ and the weighing error ⓓ / ⓐ × 100 (%), judged against the material's tolerance widened
// by one percentage point on each side. Tolerance texts are read by the weighing checks' one parser
// (weighing::Tolerance_Split), so a plain "3" is ±3 here as there.

namespace usage {

inline const QString kPass = QStringLiteral("합격");
inline const QString kFail = QStringLiteral("불합격");

// One material row of a record: what the user typed or looked up, and what the calculation writes.
struct UsageRow
{
    QString material;  // JITEM_NM
    QString in;        // IN_VALUE ⓐ
    QString out;       // OUT_VALUE ⓑ
    QString stock;     // STOCK_VALUE ⓒ
    QString tolerance; // JITEM_ERROR, the material's tolerance text
    // Computed.
    QString range;      // 계량오차범위, the tolerance widened by 1
    QString difference; // 차이량 "#0.###"
    QString error;      // 계량오차 "#0.###"
    QString verdict;    // 판정
};

// The widened range of a tolerance text: "±" + (v + 1) for a symmetric tolerance, else "(lo − 1) ~ +(hi + 1)", each
// bound a whole number with halves away from zero. "-1 ~ +2" gives "-2 ~ +3", "±3" and "3" give "±4", "" gives
// "-1 ~ +1".
QString toleranceRange(const QString& tolerance);

// The two bounds of a range as toleranceRange writes it ("±4" gives −4 and 4).
struct Bounds
{
    double lo = 0, hi = 0;
};
Bounds rangeBounds(const QString& range);

// A quantity as typed: a plain decimal (sign, digits, point, exponent; blanks around it allowed). A thousands comma
// or any other character makes it unreadable.
bool readQuantity(const QString& text, double* value);

// The verdict of an error against a range: inside the bounds, or equal to a bound once both are written "#0.###".
QString judgeError(double error, const QString& range);

// Computes one row in place. A row none of whose quantities is readable gets no difference, error or verdict; an
// unreadable quantity of another row counts as 0. A row received 0 whose difference is not 0 has no error and fails
// (nothing received cannot account for a difference); 0, 0, 0 passes with an error of 0.
void recalcRow(UsageRow& row);

// Computes every row and answers the record's verdict: "불합격" when a row fails, "합격" when at least one row passes
// and none fails, empty when no row has a verdict.
QString Usage_Recalc(QList<UsageRow>& rows);

// The tolerance panel of the material list. Opening splits a stored text into the magnitudes of its lower and upper
// bound ("-1 ~ +2" gives 1 and 2, "± 3" gives 3 and 3); closing composes the text from the two edits: an upper bound
// left empty takes the lower; different bounds give "-l ~ +u", equal ones "± l", none an empty text.
QPair<QString, QString> tolerancePanelOpen(const QString& value);
QString tolerancePanelText(const QString& lower, const QString& upper);

// The kind word of a chosen kind text of the lookup ("물: -2% ~ +1%" gives "물"), tested in the lookup's order.
QString kindWord(const QString& chosen);

// The allowance memo of the print by option "0000000247": "±(ⓒ x 4)" for "4", else "±(ⓒ x 2)".
QString allowanceText(const QString& option247);

} // namespace usage
