#pragma once

#include <QString>
#include <optional>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// The truck-mixer slump-difference test: the slump of a sample taken at a quarter and one taken at three quarters of
// a truck's discharge, their difference in whole millimetres and the verdict on it.

namespace plantcheck {

// Site option whose value, when it contains "적합", words the verdict 적합/부적합 instead of 합격/불합격.
inline const QString kCfgSlumpWords = QStringLiteral("0000000155");
// A rounded difference above this many millimetres fails; exactly this many passes.
inline constexpr double kSlumpLimit = 30;

struct SlumpWords
{
    QString pass = QStringLiteral("합격");
    QString fail = QStringLiteral("불합격");
};
SlumpWords slumpWords(const QString& option155);

// A reading as the row takes it: the trimmed text when it is wholly a number ("150", "150.5"); none for an empty
// cell, "-" or any other text, so that a missing reading is never judged as 0.
std::optional<double> slumpReading(const QString& text);

// The difference "#0" and the verdict of one truck; both empty unless both readings read.
struct SlumpResult
{
    QString difference;
    QString verdict;
};
SlumpResult slumpDifference(const QString& sl1, const QString& sl2, const SlumpWords& words);

// A verdict shown under the old words in the words the option now gives: 합격 ↔ 적합, 불합격 ↔ 부적합; any other
// text (an empty verdict) stays as it is.
QString slumpReword(const QString& verdict, const QString& option155);

// The words of the site's option.
SlumpWords slumpWords(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// The truck rows of the item grid (columns SL1, SL2, SL3, DECISION): one row's difference and verdict from its
// readings, and every data row's.
void slumpRow_Show(QcGridModel& grid, int row, const SlumpWords& words);
void slumpRows_Show(QcGridModel& grid, const SlumpWords& words);
// Every verdict shown re-worded after the option changed (slumpReword).
void slumpRows_Reword(QcGridModel& grid, const QString& option155);

} // namespace plantcheck
