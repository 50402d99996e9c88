#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// Shewhart control-chart figures of a table of subgroups: means, ranges or moving ranges, grand mean and mean range,
// the X and R limits, standard deviation, process capability with its verdict and explanation, and the frequency
// table of the histogram. One engine serves the product-analysis, fineness-modulus and weighing-error charts; what
// differs between them is the data of ChartSettings.
//
// Every figure is written as the text a grid cell shows (C-style fixed notation, half away from zero, trimmed) and
// every later step reads that text back, so each step works with the rounded figure the user sees.
namespace charts {

enum class MeanRounding { ValueDecimals, StepsOfFive, None };
// Ranges or moving ranges: by the chart kind (moving when n = 1 or the kind holds "XBAR-RS"), or moving only for n = 1.
enum class RangeChoice { ByChartKind, MovingOnlyForOne };
// Values entering σ: by the chart kind (the means for "XBAR-RS", else every value), or always the subgroup means.
enum class SigmaSource { ByChartKind, Means };
// Entry checks: no values at all stops the run, fewer than two stops before σ; or fewer than two values stops first.
enum class EntryCheck { NoValuesThenTwo, TwoValuesFirst };

struct ChartSettings
{
    QString valueFormat = QStringLiteral("%5.1f");   // single values, sums, means, ranges
    QString averageFormat = QStringLiteral("%5.2f"); // grand means, limits, σ, class bounds
    int sizeCap = 9;
    bool singleValues = false; // n forced to 1
    MeanRounding meanRounding = MeanRounding::ValueDecimals;
    RangeChoice ranges = RangeChoice::ByChartKind;
    SigmaSource sigma = SigmaSource::ByChartKind;
    EntryCheck entry = EntryCheck::NoValuesThenTwo;
    bool countDefects = false; // values outside SU/SL counted, with the rate "0.0"
    bool frequencyTable = true;
    bool explanation = true; // the four memo lines
    bool verdict = true;     // CP_DECISION
    int classCap = 20;       // 0 or above 20 means 20
};

// The three kinds of chart as data. digitRule is the item's rule from the option set ("정수5", "정수", "1자리" ..);
// the item text chooses the subgroup-size cap (강도 9, 슬럼프 3, 공기량 3, 염화물량 4, 온도 forced to 1).
ChartSettings productSettings(const QString& item, const QString& digitRule, int classCap);
ChartSettings finenessSettings();
ChartSettings weighingSettings();

// A2 and D4 of a subgroup size; n = 1 or a kind holding "XBAR-RS" (any case) takes 2.66 / 3.27; sizes outside 1..9 0.
struct Factors
{
    double a2 = 0;
    double d4 = 0;
};
Factors chartFactors(int n, const QString& chartKind);

// x cut (not rounded) to four decimals on its decimal expansion as shown: 2.534 stays 2.5340 although the binary
// double lies just below it.
double cutFour(double x);
// Cell text of x under a C-style format "%w.df" (half away from zero on the shown expansion, trimmed, never "-0").
QString cellText(const QString& format, double x);
QString verdictOf(double cp);
// Whole-percent share of each class count by largest remainder: the shares add up to the counts' own per cent of the
// total (100 when every value is counted) and each is within one of its class's exact share.
QVector<int> relativeFrequencies(const QVector<int>& counts, int total);

enum Limit { XUcl, XCl, XLcl, RUcl, RCl };

struct ChartInput
{
    QString chartKind; // 적용관리도
    QString purpose;   // 관리도구분
    QString cpSide;    // CP적용구분
    int n = 0;         // 시료수
    double su = 0;     // 규격상한값 / 오차상한값
    double sl = 0;     // 규격하한값 / 오차하한값
    // Whether a limit was given at all: an empty weighing-error limit judges nothing (it is not a limit of 0).
    bool suGiven = true, slGiven = true;
    std::array<QString, 5> adoptedLimits; // X관리도UCL .. R관리도CL as held (control charts keep them)
    QVector<QStringList> rows;            // N1..N9 texts of each subgroup
};

struct ChartRow
{
    QString no, navg, rs, sum, min, max;
};

struct FrequencyClass
{
    QString no, lower, upper, mid, count, relative, bar, x, fx, fx2;
};

struct ChartResult
{
    QString message; // empty when the run went to the end
    int n = 0;       // the subgroup size used (after cap)
    bool limitsDone = false;
    bool sigmaDone = false;
    QString totalCount, totalSum, totalMean, meanSum, grandMean, rangeSum, rangeMean;
    std::array<QString, 5> shownLimits;    // X관리도UCL .. R관리도CL
    std::array<QString, 5> computedLimits; // HX관리도UCL .. HR관리도CL
    QString sigma, cp, decision;
    QString defects, defectRate;
    QStringList memo;
    QVector<ChartRow> rows;
    QVector<FrequencyClass> classes; // k classes and the total row
};

ChartResult Kwanrido_Kesan(const ChartSettings& settings, const ChartInput& input);

// Vertical scale of a chart picture. byLineCount: the weighing chart chooses by the kind of chart (three lines or two);
// otherwise the choice is whether LCL is 0.
struct ChartScale
{
    double top = 0;
    double bottom = 0;
};
ChartScale chartScale(double ucl, double cl, double lcl, int lineCount, bool byLineCount);

} // namespace charts
