/*
 * Turns a table of subgroups into the figures of a control chart. A settings function describes
 * one kind of chart, and Kwanrido_Kesan works through subgroup figures, totals, limits, σ, Cp with
 * its verdict, memo lines and frequency table. Most figures go out through cellText and are read
 * again through back, so a step depends on text written by the steps before it and the order
 * matters. A run can stop early with a message; the result then holds what was reached.
 */
#include "charts/core/ControlChart.h"

#include "framework/core/DigitRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace charts {

namespace {

// Fifteen significant digits keep binary noise out of the memo lines: 0.1 + 0.2 prints as 0.3.
QString gen(double x)
{
    return QString::number(x, 'g', 15);
}

// A cell read back as a number, as StrToFloatSafe reads it. The engine reads back every cell it writes (thousands for
// a long list), nearly all of them plain numbers such as "-24.35": those are converted straight from their
// characters, which are the very characters StrToFloatSafe would hand to from_chars; any other text goes through it.
double back(const QString& text)
{
    char buffer[32];
    const qsizetype size = text.size();
    // Longer texts take the general path below, so the copy can never run past the buffer.
    if (size > 0 && size < qsizetype(sizeof buffer)) {
        const QChar* c = text.constData();
        qsizetype i = 0, out = 0;
        if (c[0] == u'-')
            buffer[out++] = '-', ++i;
        int digits = 0;
        bool dot = false, plain = i < size;
        for (; i < size && plain; ++i) {
            const char16_t u = c[i].unicode();
            if (u >= u'0' && u <= u'9')
                buffer[out++] = char(u), ++digits;
            else if (u == u'.' && !dot)
                buffer[out++] = '.', dot = true;
            else
                plain = false;
        }
        // A lone "-" or "." has no digit and goes to StrToFloatSafe, as does text with a plus
        // sign, a blank, an exponent or a second point.
        if (plain && digits > 0) {
            double v = 0;
            const auto res = std::from_chars(buffer, buffer + out, v);
            if (res.ec == std::errc() && std::isfinite(v))
                return v;
            return 0;
        }
    }
    return StrToFloatSafe(text.trimmed());
}

// A negative answer is raised to 0, because callers use the result as a count of decimals and as
// an exponent.
int decimalsOf(const QString& format)
{
    return std::max(0, DigitRuleFromText(format));
}

// Averages show one decimal more than single values: "정수5" counts as 0 decimals and gives "%5.1f",
// a rule of one decimal gives "%5.2f".
QString formatWithOneMore(const QString& rule)
{
    const int d = rule == QStringLiteral("정수5")
                      ? 0
                      : DigitRuleFromText(DigitRuleCode(rule, QStringLiteral("%5."), QStringLiteral("f")));
    // QString::arg replaces the lowest-numbered marker, so "%1" takes the number while "%5"
    // survives as the width of the resulting format.
    return QStringLiteral("%5.%1f").arg(d + 1);
}

} // namespace

ChartSettings productSettings(const QString& item, const QString& digitRule, int classCap)
{
    ChartSettings s;
    s.classCap = classCap;
    // 온도 decides only when no other key word is present; a name holding both 온도 and 강도 falls
    // through to the 강도 cap. This branch returns before digitRule is looked at.
    if (item.contains(QStringLiteral("온도")) && !item.contains(QStringLiteral("강도")) &&
        !item.contains(QStringLiteral("슬럼프")) && !item.contains(QStringLiteral("공기량")) &&
        !item.contains(QStringLiteral("염화물량"))) {
        s.valueFormat = QStringLiteral("%5.0f");
        s.averageFormat = QStringLiteral("%5.1f");
        s.singleValues = true;
        s.sizeCap = 1;
        return s;
    }
    const bool fives = digitRule.trimmed() == QStringLiteral("정수5");
    s.valueFormat =
        fives ? QStringLiteral("%5.0f") : DigitRuleCode(digitRule, QStringLiteral("%5."), QStringLiteral("f"));
    s.averageFormat = formatWithOneMore(digitRule);
    if (item.contains(QStringLiteral("강도")))
        s.sizeCap = 9;
    else if (item.contains(QStringLiteral("슬럼프"))) {
        // Means are rounded in steps of five only for 슬럼프 under "정수5"; other items under that rule
        // keep ValueDecimals and round to whole numbers.
        s.sizeCap = 3;
        if (fives)
            s.meanRounding = MeanRounding::StepsOfFive;
    } else if (item.contains(QStringLiteral("공기량")))
        s.sizeCap = 3;
    else if (item.contains(QStringLiteral("염화물량")))
        s.sizeCap = 4;
    return s;
}

// With n forced to 1, a subgroup's mean is its single value and its range is a moving range, so σ
// from the means is σ of the values as shown. classCap has no effect while frequencyTable is off.
ChartSettings finenessSettings()
{
    ChartSettings s;
    s.valueFormat = s.averageFormat = QStringLiteral("%6.2f");
    s.sizeCap = 1;
    s.singleValues = true;
    s.meanRounding = MeanRounding::None;
    s.ranges = RangeChoice::MovingOnlyForOne;
    s.sigma = SigmaSource::Means;
    s.entry = EntryCheck::TwoValuesFirst;
    s.countDefects = true;
    s.frequencyTable = false;
    s.explanation = false;
    return s;
}

// Here n may be 1 to 5: 1 gives moving ranges, 2 to 5 give maximum minus minimum. σ comes from the
// subgroup means in both cases, and decision stays empty because verdict is off.
ChartSettings weighingSettings()
{
    ChartSettings s;
    s.valueFormat = s.averageFormat = QStringLiteral("%6.2f");
    s.sizeCap = 5;
    s.meanRounding = MeanRounding::None;
    s.ranges = RangeChoice::MovingOnlyForOne;
    s.sigma = SigmaSource::Means;
    s.entry = EntryCheck::TwoValuesFirst;
    s.countDefects = true;
    s.frequencyTable = false;
    s.explanation = false;
    s.verdict = false;
    return s;
}

Factors chartFactors(int n, const QString& chartKind)
{
    // Shewhart's factors for subgroups of 2 to 9; individual values and charts of means take the moving-range pair.
    static const Factors table[] = {{1.88, 3.267},  {1.023, 2.575}, {0.729, 2.282}, {0.577, 2.115},
                                    {0.483, 2.004}, {0.419, 1.924}, {0.373, 1.864}, {0.337, 1.816}};
    if (n == 1 || chartKind.toUpper().contains(QStringLiteral("XBAR-RS")))
        return {2.66, 3.27};
    // The table starts at n = 2, so n = 5 reads the fourth pair, 0.577 and 2.115. Raising a
    // sizeCap above 9 would need more pairs: the zeros returned below put the X limits onto the
    // mean.
    if (n >= 2 && n <= 9)
        return table[n - 2];
    return {};
}

double cutFour(double x)
{
    if (!std::isfinite(x))
        return x;
    // In fixed notation even the largest or smallest double needs fewer than 400 characters, so
    // to_chars cannot run out of room. It writes the shortest text that reads back as the same
    // double.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    std::string text(buf, r.ptr);
    const auto dot = text.find('.');
    // dot + 5 keeps the point and four digits, cutting towards zero: 1.23456 becomes 1.2345 and
    // -1.23456 becomes -1.2345.
    if (dot != std::string::npos && text.size() > dot + 5)
        text.resize(dot + 5);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    // -0.00001 is cut to "-0.0000", which reads as negative zero; this returns a plain 0 instead.
    return v == 0 ? 0.0 : v;
}

// The format supplies the number of decimals; its width is not applied. Infinity and NaN give an
// empty cell.
QString cellText(const QString& format, double x)
{
    if (!std::isfinite(x))
        return QString();
    const int d = decimalsOf(format);
    double v = RoundDigits(d, x);
    if (v == 0)
        v = 0; // no "-0"
    return QString::number(v, 'f', d);
}

// Thresholds are tested from the highest down and include their own value. The caller passes Cp as
// read from its two-decimal cell, so 1.3333 is judged as 1.33. A negative Cp ends in the last
// case.
QString verdictOf(double cp)
{
    if (cp >= 1.67)
        return QStringLiteral("넘칠정도로 충분하다");
    if (cp >= 1.33)
        return QStringLiteral("충분하다");
    if (cp >= 1.00)
        return QStringLiteral("그런데로 괜찮다");
    if (cp >= 0.67)
        return QStringLiteral("부족하다");
    return QStringLiteral("대단히 부족하다");
}

QVector<int> relativeFrequencies(const QVector<int>& counts, int total)
{
    // Whole per cents that add up to the column's own total (100 when every value is in a class): each class takes
    // the whole part of its share, and the per cents left go one each to the classes with the largest remainders
    // (the first of equal ones). No class is then more than one from its own share.
    const int k = static_cast<int>(counts.size());
    QVector<int> rel(k, 0);
    if (k == 0 || total <= 0)
        return rel;
    QVector<double> rest(k);
    long long counted = 0;
    int given = 0;
    for (int c = 0; c < k; ++c) {
        // In whole hundredths of a value, so that a share of exactly 17.5 or 6 has no rounding error in it.
        const long long hundredths = static_cast<long long>(counts[c]) * 100;
        // Counts 1, 1, 1 of 3 give 33 each with a remainder of 1; 99 is given out, the target is
        // 100, and the first class rises to 34.
        rel[c] = static_cast<int>(hundredths / total);
        rest[c] = static_cast<double>(hundredths % total) / total;
        given += rel[c];
        counted += counts[c];
    }
    const int target = RoundToInt(counted * 100.0 / total);
    QVector<int> order(k);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rest[a] > rest[b]; });
    for (int i = 0; i < k && given < target; ++i) {
        // A class with a whole share must not be raised, and in descending order no later class
        // has a remainder either.
        if (rest[order[i]] <= 0)
            break;
        ++rel[order[i]];
        ++given;
    }
    return rel;
}

// When message is set, limitsDone and sigmaDone tell how far the run came; the fields of later
// steps are still empty.
ChartResult Kwanrido_Kesan(const ChartSettings& s, const ChartInput& in)
{
    ChartResult out;
    const QString kind = in.chartKind.toUpper();
    const bool meansKind = kind.contains(QStringLiteral("XBAR-RS"));
    int n = in.n;
    if (s.singleValues)
        n = 1;
    else if (n > s.sizeCap)
        n = s.sizeCap;
    out.n = n;
    const QString& fv = s.valueFormat;
    const QString& fa = s.averageFormat;
    const int da = decimalsOf(fa);
    const int dv = decimalsOf(fv);
    const int d = static_cast<int>(in.rows.size());
    const int total = n > 0 ? d * n : 0;
    out.totalCount = QString::number(total);

    if (s.entry == EntryCheck::TwoValuesFirst && total < 2) {
        out.message = QStringLiteral("계산할 데이타수가 2개 이상 필요합니다.");
        return out;
    }
    if (total == 0) {
        out.message = QStringLiteral("계산할 데이타수가 없습니다.");
        return out;
    }

    const bool moving = s.ranges == RangeChoice::ByChartKind ? (n == 1 || meansKind) : n == 1;
    // Places past the end of a row's list read as 0, which keeps the access in range; such a
    // subgroup is still divided by n.
    auto value = [&](int row, int j) {
        const QStringList& cells = in.rows[row];
        return j < cells.size() ? back(cells[j]) : 0.0;
    };

    double grandSum = 0;
    int defects = 0;
    out.rows.resize(d);
    for (int i = 0; i < d; ++i) {
        ChartRow& r = out.rows[i];
        r.no = QString::number(i + 1);
        double sum = 0, lo = 0, hi = 0;
        for (int j = 0; j < n; ++j) {
            const double v = value(i, j);
            sum += v;
            lo = j == 0 ? v : std::min(lo, v);
            hi = j == 0 ? v : std::max(hi, v);
            // A value equal to a limit is no defect, and a limit that was not given is not tested.
            if (s.countDefects && ((in.slGiven && v < in.sl) || (in.suGiven && v > in.su)))
                ++defects;
        }
        grandSum += sum;
        double mean = sum / n;
        // MeanRounding::None skips this step only: cellText still rounds the mean to the decimals
        // of valueFormat when it is written.
        if (s.meanRounding == MeanRounding::ValueDecimals)
            mean = RoundDigits(dv, mean);
        else if (s.meanRounding == MeanRounding::StepsOfFive)
            mean = RoundByRule(50, mean);
        r.navg = cellText(fv, mean);
        r.sum = cellText(fv, sum);
        r.min = cellText(fv, lo);
        r.max = cellText(fv, hi);
        // Ranges are differences of the texts just written, so they agree with the cells on
        // screen. The first row of a moving-range chart has no predecessor and keeps rs empty.
        if (!moving)
            r.rs = cellText(fv, back(r.max) - back(r.min));
        else if (i > 0)
            r.rs = cellText(fv, std::abs(back(r.navg) - back(out.rows[i - 1].navg)));
    }
    if (s.countDefects && (in.suGiven || in.slGiven)) {
        out.defects = QString::number(defects);
        out.defectRate = QString::number(RoundDigits(1, defects * 100.0 / total), 'f', 1);
    }

    out.totalSum = cellText(fv, grandSum);
    out.totalMean = cellText(fa, back(out.totalSum) / total);
    double meanSum = 0, rangeSum = 0;
    for (const ChartRow& r : out.rows) {
        meanSum += back(r.navg);
        rangeSum += back(r.rs);
    }
    out.meanSum = cellText(fv, meanSum);
    // The mean of the rounded subgroup means, which may differ in the last digit from totalMean,
    // the sum of all values over their number. The limits are built on this one.
    const double grandMean = RoundDigits(da, back(out.meanSum) / d);
    out.grandMean = cellText(fa, grandMean);
    out.rangeSum = cellText(fv, rangeSum);
    double rangeMean = 0;
    // d subgroups have d - 1 moving ranges; a single subgroup has none, and the test avoids
    // dividing by zero.
    if (moving)
        rangeMean = d >= 2 ? RoundDigits(da, back(out.rangeSum) / (d - 1)) : 0.0;
    else
        rangeMean = RoundDigits(da, back(out.rangeSum) / d);
    out.rangeMean = cellText(fa, rangeMean);

    const double xbar = back(out.grandMean), rbar = back(out.rangeMean);
    // The weighing chart has no choice of kind: its factors follow n alone, as its ranges do.
    const Factors f = chartFactors(n, s.ranges == RangeChoice::ByChartKind ? in.chartKind : QString());
    // The order must match enum Limit. With n = 5, a mean of 24.35 and a mean range of 1.20, a2
    // gives 0.6924, so two decimals show 25.04, 24.35 and 23.66 for X, 2.54 and 1.20 for R.
    const std::array<double, 5> limits = {cutFour(xbar + f.a2 * rbar), cutFour(xbar), cutFour(xbar - f.a2 * rbar),
                                          cutFour(f.d4 * rbar), cutFour(rbar)};
    for (int k = 0; k < 5; ++k)
        out.computedLimits[k] = cellText(fa, limits[k]);
    const bool control = in.purpose == QStringLiteral("관리용관리도");
    // The adopted X upper limit alone decides for all five: if it is blank, the computed set is
    // shown. computedLimits is kept either way, and σ and Cp do not use the adopted limits.
    if (!control || in.adoptedLimits[XUcl].trimmed().isEmpty())
        out.shownLimits = out.computedLimits;
    else
        out.shownLimits = in.adoptedLimits;
    out.limitsDone = true;

    QVector<double> xs;
    if (s.sigma == SigmaSource::Means || meansKind) {
        for (const ChartRow& r : out.rows)
            xs.append(back(r.navg));
    } else {
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < n; ++j)
                xs.append(value(i, j));
    }
    // One value has no deviation, and count - 1 would be a zero divisor. The limits computed above
    // stay in the result.
    if (xs.size() < 2) {
        out.message = QStringLiteral("계산할 데이타수가 2개 이상 필요합니다.");
        return out;
    }
    double sx = 0, sxx = 0;
    for (double x : xs) {
        sx += x;
        sxx += x * x;
    }
    const int count = static_cast<int>(xs.size());
    // The sum of squared deviations without a second pass: 23, 24, 25 give 1730 - 72² / 3 = 2, and
    // σ = √(2 / 2) = 1. For equal values rounding can leave this slightly below 0, hence the max
    // before the root.
    const double squares = sxx - sx * sx / count;
    double sigma = RoundDigits(da, std::sqrt(std::max(0.0, squares) / (count - 1)));
    out.sigma = cellText(fa, sigma);
    sigma = back(out.sigma);
    out.sigmaDone = true;

    // One-sided indices keep their sign: a mean beyond its limit is an incapable process, not a capable one.
    double cp = 0;
    // A limit of 0 counts as not set here. SU 27 and SL 21 with σ 1 give 6 / 6 = 1.00; SU 27 alone
    // with mean 24 and σ 0.75 gives 3 / 2.25 = 1.33. With no positive limit the span of the
    // computed X limits is used. A σ of 0 leaves Cp at 0.
    if (sigma != 0) {
        if (in.su > 0 && in.sl > 0)
            cp = std::abs(in.su - in.sl) / (6 * sigma);
        else if (in.su > 0 && in.sl == 0)
            cp = (in.su - xbar) / (3 * sigma);
        else if (in.su == 0 && in.sl > 0)
            cp = (xbar - in.sl) / (3 * sigma);
        else
            cp = std::abs(limits[XUcl] - limits[XLcl]) / (6 * sigma);
    }
    out.cp = cellText(QStringLiteral("%5.2f"), RoundDigits(2, cp));
    if (s.verdict)
        out.decision = verdictOf(back(out.cp));

    // The memo quotes the cell texts of mean, σ and Cp, so its figures match the grid. It has two
    // lines for Cp and two for σ.
    if (s.explanation) {
        const QString side = in.cpSide;
        if (side != QStringLiteral("규격한쪽")) {
            out.memo << QStringLiteral("1. CP계산(%1적용) = (규격상한(SU) - 규격하한(SL)) / 6 * 표준편차(σ)").arg(side)
                     << QStringLiteral(" = (%1 - %2) / (6 * %3) = %4").arg(gen(in.su), gen(in.sl), out.sigma, out.cp);
        } else if (in.su > 0) {
            out.memo
                << QStringLiteral("1. CP계산(%1적용) = (규격상한(SU) - 평균값(CL)) / 3 * 표준편차(σ)").arg(side)
                << QStringLiteral(" = (%1 - %2) / (3 * %3) = %4").arg(gen(in.su), out.grandMean, out.sigma, out.cp);
        } else {
            out.memo
                << QStringLiteral("1. CP계산(%1적용) = (평균값(CL) - 규격하한(SL)) / 3 * 표준편차(σ)").arg(side)
                << QStringLiteral(" = (%1 - %2) / (3 * %3) = %4").arg(out.grandMean, gen(in.sl), out.sigma, out.cp);
        }
        out.memo << QStringLiteral("2. 표준편차 = √(∑(측정치(Xi) - 평균값(X))² / 시료수(n)/(n)-1)")
                 << QStringLiteral(" = √(%1 / %2) = %3")
                        .arg(cellText(fa, squares)) // with the digits of the averages, not the float's noise
                        .arg(count - 1)
                        .arg(out.sigma);
    }

    if (!s.frequencyTable)
        return out;

    double hi = back(out.rows[0].max), lo = back(out.rows[0].min);
    for (const ChartRow& r : out.rows) {
        hi = std::max(hi, back(r.max));
        lo = std::min(lo, back(r.min));
    }
    const int cap = s.classCap <= 0 || s.classCap > 20 ? 20 : s.classCap;
    // About the square root of the number of values: 49 values make 7 classes, unless the cap is
    // lower. At least two values exist at this point, so k is never 0.
    const int k = std::min(cap, RoundUpInt(std::sqrt(static_cast<double>(total))));
    const double width = RoundDigits(da, (hi - lo) / k);
    QVector<double> lower(k), upper(k);
    QVector<int> counts(k, 0);
    out.classes.resize(k + 1);
    double start = lo - 0.5 * std::pow(10.0, -da);
    for (int c = 0; c < k; ++c) {
        FrequencyClass& fc = out.classes[c];
        // Each class starts at the rounded upper bound of the one before, so the bounds as shown
        // leave no gap.
        fc.lower = cellText(fa, start);
        lower[c] = back(fc.lower);
        fc.upper = cellText(fa, lower[c] + width);
        upper[c] = back(fc.upper);
        fc.mid = cellText(fa, (lower[c] + upper[c]) / 2);
        start = upper[c];
    }
    for (int i = 0; i < d; ++i)
        for (int j = 0; j < n; ++j) {
            const double v = value(i, j);
            int c = 0;
            // A value on an upper bound stays in the lower class. The last class takes all that
            // remains, since a rounded width can fall short: a spread of 1.0 in 7 classes has
            // width 0.14 and covers 0.98.
            while (c < k - 1 && v > upper[c])
                ++c;
            ++counts[c];
        }
    int modal = 0;
    // The first of equally full classes becomes the origin, u = 0, of the coded columns x, fx and
    // fx2. A class two below it with 4 values has fx -8 and fx2 16.
    for (int c = 1; c < k; ++c)
        if (counts[c] > counts[modal])
            modal = c;
    const int fmax = counts[modal];
    const QVector<int> rel = relativeFrequencies(counts, total);
    int sumCount = 0, sumRel = 0, sumFx = 0, sumFx2 = 0;
    for (int c = 0; c < k; ++c) {
        FrequencyClass& fc = out.classes[c];
        const int u = c - modal;
        fc.no = QString::number(c + 1);
        fc.count = QString::number(counts[c]);
        fc.relative = QString::number(rel[c]);
        fc.x = QString::number(u);
        fc.fx = QString::number(counts[c] * u);
        fc.fx2 = QString::number(u * counts[c] * u);
        // Bars are scaled so that the fullest class has 40 stars; half its count gives 20.
        if (fmax > 0)
            fc.bar = QString(RoundUpInt(counts[c] * 40.0 / fmax), QLatin1Char('*'));
        sumCount += counts[c];
        sumRel += rel[c];
        sumFx += counts[c] * u;
        sumFx2 += u * counts[c] * u;
    }
    // The extra last element is the total row; its number, bounds, middle, x and bar stay empty.
    FrequencyClass& totals = out.classes[k];
    totals.count = QString::number(sumCount);
    totals.relative = QString::number(sumRel);
    totals.fx = QString::number(sumFx);
    totals.fx2 = QString::number(sumFx2);
    return out;
}

// With three lines an eighth of the span is added at each end: 26 and 22 give 26.5 to 21.5. With
// two lines the space below CL equals the distance from CL to UCL: 3 and 1 give 3.5 to -1.
// lineCount matters only when byLineCount is set.
ChartScale chartScale(double ucl, double cl, double lcl, int lineCount, bool byLineCount)
{
    const bool threeLines = byLineCount ? lineCount == 3 : lcl != 0;
    if (threeLines) {
        const double d = (ucl - lcl) / 8;
        return {ucl + d, lcl - d};
    }
    const double d = ucl - cl;
    return {ucl + d / 4, cl - d};
}

} // namespace charts
