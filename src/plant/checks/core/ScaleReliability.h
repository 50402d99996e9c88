#pragma once

#include <QString>
#include <optional>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// The batching-scale reliability inspection: per material the value on the control monitor (ⓐ), the value on the
// automatic weighing record (ⓑ) and the scale's minimum division (ⓒ); the tolerance ±(ⓒ × factor), the error ⓑ − ⓐ
// and the verdict.

namespace plantcheck {

// Site options: the verdict word pair and the tolerance factor.
inline const QString kCfgScaleWords = QStringLiteral("0000000242");
inline const QString kCfgScaleFactor = QStringLiteral("0000000247");

struct ScaleSettings
{
    QString pass, fail; // both empty when the option names none of the three pairs
    int factor = 2;
};
// Words by "0000000242" ("합격-불합격", "양호-불량", "적합-부적합"; anything else none), factor by "0000000247"
// (4 when it is "4", else 2).
ScaleSettings scaleSettings(const QString& option242, const QString& option247);

// The item grid's caption of the tolerance column, "허용오차\r\r\r±(ⓒ x 2)", and the formula alone as printed.
QString scaleToleranceCaption(int factor);
QString scaleToleranceFormula(int factor);

// A reading as the inspection takes it: leading blanks, sign, digits, a point and an exponent, and nothing else
// (" 12" reads; "12 ", "1,5" and an empty cell do not).
std::optional<double> scaleReading(const QString& text);

// The computed cells of one material row. The error needs both ⓐ and ⓑ, the verdict ⓒ as well: a cell whose reading
// is missing is never judged as 0, and what cannot be computed stays empty.
struct ScaleRow
{
    QString tolerance; // |ⓒ| × factor, "#0.###"
    QString error;     // ⓑ − ⓐ, "#0.###", signed
    QString verdict;   // pass within ±tolerance, or when the error's text equals a limit's text
};
ScaleRow scaleJudge(const QString& a, const QString& b, const QString& c, const ScaleSettings& settings);

// The settings of the site's options.
ScaleSettings scaleSettings(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// The material rows of the item grid (columns A_VALUE, B_VALUE, C_VALUE, 허용오차, 오차, 판정): one row's computed
// cells from its readings, and every data row's (Detail_Recalc).
void scaleRow_Show(QcGridModel& grid, int row, const ScaleSettings& settings);
void scaleRows_Show(QcGridModel& grid, const ScaleSettings& settings);

} // namespace plantcheck
