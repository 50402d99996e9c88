/*
 * Works out set averages, the overall mean and the standard deviation of strength specimens, and
 * lays specimens out as text lines of fixed-width fields. recalculate checks the input, averages
 * each set, takes the mean of the entering values and hands sets and mean to pchaKesan. Both steps
 * pick their values through enteringValues, so the mean and the sum of squares rest on the same
 * numbers. Results travel as rounded texts and are read back with readStrength, so later steps
 * calculate with the figures as shown.
 */
#include "mixdesign/analysis/core/StrengthDeviation.h"

#include "framework/core/DigitRules.h"

#include <algorithm>
#include <cmath>

namespace deviation {

namespace {

// The values that enter the mean and the sum of squares: the filled specimens 1..K of every set, or on the average
// basis the group averages that the recalculation could form.
QList<double> enteringValues(const DeviationInput& input, int k, const QList<SetResult>& sets)
{
    QList<double> values;
    if (input.basis == Basis::Average) {
        // Only whole groups count. A group without a filled specimen has an empty text, which
        // readStrength refuses, so it adds no zero to the values.
        const int g = k / kGroupSize;
        for (const SetResult& set : sets) {
            for (int i = 0; i < g; ++i) {
                double v = 0;
                if (readStrength(set.groups[i], &v))
                    values << v;
            }
        }
        return values;
    }
    for (const SetCells& set : input.sets) {
        for (int i = 0; i < k; ++i) {
            double v = 0;
            if (readStrength(set.kangdo[i], &v))
                values << v;
        }
    }
    return values;
}

// The list must not be empty, since the sum is divided by its size; the callers check this first.
double meanOf(const QList<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / values.size();
}

} // namespace

Basis basisOf(const QString& text)
{
    return text.trimmed() == u"평균기준" ? Basis::Average : Basis::Specimen;
}

QString basisText(Basis basis)
{
    return basis == Basis::Average ? QStringLiteral("평균기준") : QStringLiteral("시료기준");
}

// An empty text and "0" both mean the full number of specimens. Text that is no whole number, a
// negative number or one above the maximum gives -1, which callers must test before using the
// count.
int specimenCount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return kMaxSpecimens;
    bool ok = false;
    const int k = t.toInt(&ok);
    if (!ok || k < 0 || k > kMaxSpecimens)
        return -1;
    return k == 0 ? kMaxSpecimens : k;
}

QString kangdoCountMessage()
{
    return QStringLiteral("강도시료수 범위는 1 ~ %1 까지 입니다.").arg(kMaxSpecimens);
}

// Unlike specimenCount there is no default here: an empty text or "0" gives -1 as well.
int setCount(const QString& text, int max)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > max)
        return -1;
    return n;
}

QString ncountMessage(int max)
{
    return QStringLiteral("NO갯수 범위는 1 ~ %1 까지 입니다.").arg(max);
}

QString averageBasisMessage()
{
    return QStringLiteral("평균기준은 강도시료수가 %1 이상이어야 합니다.").arg(kGroupSize);
}

int digitsOf(const QString& rule)
{
    return DigitRuleCode(rule.trimmed().isEmpty() ? QStringLiteral("정수") : rule.trimmed()).toInt();
}

// Specimens show one decimal fewer than their mean, never below none: 3 gives 2, 2 gives 1, and
// both 1 and 0 give 0.
int strengthDigits(int meanDigits)
{
    return meanDigits >= 2 ? meanDigits - 1 : 0;
}

QString fixed(double x, int d)
{
    double v = RoundDigits(d, x);
    if (v == 0)
        v = 0; // no "-0.0"
    return QString::number(v, 'f', d);
}

// Commas are dropped before reading, so "1,234.5" is 1234.5. On a false return the target is left
// untouched, and callers that ignore the result rely on the 0 they put there. Texts such as "nan"
// or "inf" parse as numbers and are refused by the finite test.
bool readStrength(const QString& text, double* value)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString checkInput(const DeviationInput& input)
{
    const int k = specimenCount(input.kangdoSu);
    if (k < 0)
        return kangdoCountMessage();
    if (input.basis == Basis::Average && k < kGroupSize)
        return averageBasisMessage();
    return QString();
}

// Deviations are taken from the mean as printed, not from an unrounded one. Specimens 24, 26 and
// 28 with the mean 26 give squares of 4 + 0 + 4 = 8, a divisor of 2 and a deviation of 2. An
// invalid specimen count leaves no values and a deviation of 0.
DeviationFormula pchaKesan(const DeviationInput& input, const QList<SetResult>& sets, const QString& kesanAvg)
{
    DeviationFormula f;
    const int k = specimenCount(input.kangdoSu);
    const QList<double> values = k < 0 ? QList<double>() : enteringValues(input, k, sets);
    double mean = 0;
    readStrength(kesanAvg, &mean);
    double q = 0;
    for (double v : values)
        q += (v - mean) * (v - mean);
    f.count = int(values.size());
    // Held at 0 when there are no values; with one value it is 0 too, and the deviation is then
    // set to 0 instead of dividing by zero.
    const int divisor = std::max(f.count - 1, 0);
    f.divisor = QString::number(divisor);
    f.sumSquares = fixed(q, 1);
    f.deviation = divisor > 0 ? std::sqrt(q / divisor) : 0.0;
    f.kesanPcha = fixed(f.deviation, digitsOf(input.pchaSosu));
    return f;
}

DeviationResult recalculate(const DeviationInput& input)
{
    DeviationResult r;
    r.error = checkInput(input);
    if (!r.ok())
        return r;
    const int k = specimenCount(input.kangdoSu);
    const int dM = digitsOf(input.avgSosu);
    for (const SetCells& set : input.sets) {
        SetResult out;
        if (input.basis == Basis::Average) {
            // A group average is the mean of the group's filled specimens; the set average that of its groups.
            QList<double> groups;
            // Specimens left over after the last whole group enter no average on this basis.
            for (int g = 0; g < k / kGroupSize; ++g) {
                QList<double> specimens;
                for (int j = 0; j < kGroupSize; ++j) {
                    double v = 0;
                    if (readStrength(set.kangdo[g * kGroupSize + j], &v))
                        specimens << v;
                }
                if (specimens.isEmpty())
                    continue;
                // The group average is rounded before it enters the set average, so the set
                // average can be checked by hand from the printed groups. A partly filled group
                // counts with what it has: 24, blank and 26 give 25.
                const double b = RoundDigits(dM, meanOf(specimens));
                out.groups[g] = fixed(b, dM);
                groups << b;
            }
            if (!groups.isEmpty())
                out.average = fixed(meanOf(groups), dM);
        } else {
            QList<double> specimens;
            for (int i = 0; i < k; ++i) {
                double v = 0;
                if (readStrength(set.kangdo[i], &v))
                    specimens << v;
            }
            if (!specimens.isEmpty())
                out.average = fixed(meanOf(specimens), dM);
        }
        r.sets << out;
    }
    // The overall mean is taken over the single values, not over the set averages, so a set with
    // more filled values weighs more. It stays empty when nothing was filled.
    const QList<double> values = enteringValues(input, k, r.sets);
    if (!values.isEmpty())
        r.kesanAvg = fixed(meanOf(values), dM);
    r.formula = pchaKesan(input, r.sets, r.kesanAvg);
    return r;
}

QStringList kangdoTitle(Basis basis, int specimens, int width)
{
    QString line1, line2;
    const bool wide = width > 6;
    // Both layouts fill w + 1 characters for a text that fits: wide fields are right-aligned with
    // a blank after, narrow ones left-aligned with a blank before. The "_" of the first line
    // stands over the "X" of the second to form the mean sign.
    const auto field = [&](const QString& text, int w) {
        return wide ? text.rightJustified(w) + QLatin1Char(' ') : QLatin1Char(' ') + text.leftJustified(w);
    };
    for (int i = 1; i <= specimens; ++i) {
        line1 += field(QString(), width);
        line2 += field(QStringLiteral("n") + QString::number(i), width);
        if (basis == Basis::Average && specimens >= 4 && i % kGroupSize == 0) {
            const int w = wide ? width : (i == specimens ? 3 : 6);
            line1 += field(QStringLiteral("_"), w);
            line2 += field(QStringLiteral("X"), w);
        }
    }
    return {line1, line2};
}

int kangdoFieldWidth(Basis basis, int specimens, int columnChars)
{
    if (specimens <= 0)
        return 6;
    int fields = specimens;
    if (basis == Basis::Average && specimens >= 4)
        fields += specimens / kGroupSize;
    // One character of each share is kept for the blank between fields: 80 characters for 9
    // specimens give 80 / 9 = 8, less 1, so 7. The lower bound of 6 wins over the column, so 60
    // characters for 9 fields still give 6 and the line runs to 63.
    return std::clamp(columnChars / fields - 1, 6, 14);
}

QString kangdoLine(Basis basis, int specimens, int meanDigits, const SetCells& cells,
                   const std::array<QString, 3>& groups, int width)
{
    const int dX = strengthDigits(meanDigits);
    QString line;
    for (int i = 1; i <= specimens && i <= kMaxSpecimens; ++i) {
        double v = 0;
        // A cell that cannot be read prints as zero to hold its place in the line, although the
        // averages leave it out.
        readStrength(cells.kangdo[i - 1], &v);
        line += fixed(v, dX).rightJustified(width) + QLatin1Char(' ');
        // The group's average follows its last specimen, with the mean's own number of decimals.
        if (basis == Basis::Average && specimens >= 6 && i % kGroupSize == 0) {
            double a = 0;
            readStrength(groups[i / kGroupSize - 1], &a);
            line += fixed(a, meanDigits).rightJustified(width) + QLatin1Char(' ');
        }
    }
    return line;
}

} // namespace deviation
