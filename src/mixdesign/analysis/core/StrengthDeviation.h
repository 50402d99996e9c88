#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The standard deviation of compressive strengths of one mix (the deviation record of a specified-mix design): up to
// 30 sets of up to nine specimens, worked out on every specimen ("시료기준") or on the averages of three specimens
// ("평균기준"). Pure: the form reads its grids into a DeviationInput and writes the texts of a DeviationResult back.
//
// Only the strengths typed count: a set average is the mean of the set's filled specimens, the mean and the sum of
// squares run over the filled values (or group averages), and n is the number of those values. A full grid gives the
// figures of the plain formula over N·K (or N·G) values.

namespace deviation {

enum class Basis { Specimen, Average };

// "평균기준" is the average basis; any other text (also an empty one) the specimen basis.
Basis basisOf(const QString& text);
QString basisText(Basis basis);

inline constexpr int kMaxSpecimens = 9;
inline constexpr int kMaxSets = 30;
inline constexpr int kGroupSize = 3;

// Specimens per set from the cell KANGDOSU: an empty cell or 0 counts as nine; -1 when the text is no whole number
// from 0 to 9 (refused with kangdoCountMessage()).
int specimenCount(const QString& text);
// "강도시료수 범위는 1 ~ 9 까지 입니다."
QString kangdoCountMessage();
// The number of sets from NCOUNT: -1 when it is no whole number from 1 to max (refused with ncountMessage(max)).
int setCount(const QString& text, int max = kMaxSets);
// "NO갯수 범위는 1 ~ 30 까지 입니다."
QString ncountMessage(int max = kMaxSets);
// "평균기준은 강도시료수가 3 이상이어야 합니다."
QString averageBasisMessage();

// Decimals of a digit rule ("정수" .. "4자리"; empty or unknown: 0), and those of specimen strengths for a mean rule
// of dM decimals (dM − 1 from 2 decimals on, else 0).
int digitsOf(const QString& rule);
int strengthDigits(int meanDigits);
// x rounded to d decimals (half away from zero) and written with exactly d decimals.
QString fixed(double x, int d);

// One set: its typed specimen cells, as the grid holds them (KANGDO1 .. KANGDO9).
struct SetCells
{
    std::array<QString, kMaxSpecimens> kangdo;
};

// A specimen cell read as a strength: false for an empty cell or text that is no number (thousands separators are
// ignored).
bool readStrength(const QString& text, double* value);

struct DeviationInput
{
    Basis basis = Basis::Specimen;
    QString kangdoSu;     // KANGDOSU as typed
    QString pchaSosu;     // PCHA_SOSU: the rule of the standard deviation
    QString avgSosu;      // AVG_SOSU: the rule of the means
    QList<SetCells> sets; // the sets 1..N in order
};

// What the form writes back. Per set its average and its three group averages (empty where nothing entered them).
struct SetResult
{
    QString average;               // KANGDO_AVG
    std::array<QString, 3> groups; // KANGDO3_AVG, KANGDO6_AVG, KANGDO9_AVG
};

struct DeviationFormula
{
    QString kesanPcha;  // KESAN_PCHA, s rounded to the deviation rule
    QString sumSquares; // PchaCigmaLabel: Σ(x − x̄)² as "0.0"
    QString divisor;    // NCount2Label: n − 1, "0" when there is no value
    int count = 0;      // n: the values entering the sum
    double deviation = 0;
};

struct DeviationResult
{
    QString error; // why nothing was worked out (shown "알림"); empty when worked out
    QList<SetResult> sets;
    QString kesanAvg; // KESAN_AVG; empty when no strength is typed
    DeviationFormula formula;
    bool ok() const { return error.isEmpty(); }
};

// Refusals before any calculation: a specimen count outside 1..9, the average basis with fewer than three specimens
// a set. Empty when the input can be worked out.
QString checkInput(const DeviationInput& input);

// The standard deviation of the strengths around the mean shown (KESAN_AVG as it stands): the values are the filled
// specimens 1..K, or on the average basis the filled group averages of the sets.
DeviationFormula pchaKesan(const DeviationInput& input, const QList<SetResult>& sets, const QString& kesanAvg);

// The recalculation after an edit of the strengths: set averages, group averages, the mean and the formula.
DeviationResult recalculate(const DeviationInput& input);

// Report texts. Two lines of column headings for K specimens: "n1" .. "nK", each six wide after one blank, and on the
// average basis from K = 4 on a barred X after every third ("_" over "X", six wide, three after the last).
QStringList kangdoTitle(Basis basis, int specimens, int width = 6);
// One strength line of a set: the K specimens with the strength decimals (an empty cell as 0), each six wide and
// followed by a blank, and on the average basis from K = 6 on the group average after every third specimen with the
// mean decimals.
QString kangdoLine(Basis basis, int specimens, int meanDigits, const SetCells& cells,
                   const std::array<QString, 3>& groups, int width = 6);
// Both with a wider field (width above 6) set the headings over the numbers, right-aligned as they are, so that a few
// specimens can be spread over the print's column instead of crowding its left edge. The field width that spreads K
// specimens (and their group averages) over a column of the given number of characters: 6 at least, 14 at most.
int kangdoFieldWidth(Basis basis, int specimens, int columnChars);

} // namespace deviation
