#include "shipping/product/core/ProductJudgement.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/ReadingCheck.h"
#include "framework/quality/core/TBeahapbi.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>

namespace shipping {

namespace {

const QString kPass = QStringLiteral("합격");
const QString kFail = QStringLiteral("불합격");
const QString kUsed = QStringLiteral("사용함");

// A tally of verdicts: a fail anywhere wins, else a pass, else nothing was judged.
struct Tally
{
    int pass = 0;
    int fail = 0;
    bool withheld = false; // an item could not be judged for a reading that is not a number: no pass
    void add(bool passed) { passed ? ++pass : ++fail; }
    // An item's verdicts into the lot's; an item with a refused reading adds none and withholds the pass.
    template <class A> void take(const A& average, const Tally& item)
    {
        if (average.refused) {
            withheld = true;
            return;
        }
        pass += item.pass;
        fail += item.fail;
    }
    QString verdict() const { return fail > 0 ? kFail : withheld ? QString() : pass > 0 ? kPass : QString(); }
};

QString formatAverage(double x, int decimals)
{
    return QString::asprintf("%.*f", std::max(decimals, 0), x).trimmed();
}

// v and t of a "v ± t" standard; t is 0 without the sign.
struct Tolerance
{
    double v = 0;
    double t = 0;
};

Tolerance toleranceOf(const QString& text)
{
    const qsizetype sign = text.indexOf(u'±');
    if (sign < 0)
        return {StrToFloatSafe(text.trimmed()), 0};
    return {StrToFloatSafe(text.left(sign).trimmed()), StrToFloatSafe(text.mid(sign + 1).trimmed())};
}

// The number written before a word ("6 이하" -> 6); 0 when the word is missing.
double limitBefore(const QString& text, const QString& word)
{
    const qsizetype at = text.indexOf(word);
    return at < 0 ? 0 : StrToFloatSafe(text.left(at).trimmed());
}

struct Average
{
    int count = 0;
    double value = 0;
    bool refused = false; // a shown cell holds a text that is not a number: no average, no verdict
};

// The shown readings' average: every shown cell that holds a number adds it and counts. An empty cell and a "-" (not
// measured) are no reading; they neither count nor add a 0 that would pull the average towards a pass.
template <std::size_t N> Average averageOf(const std::array<QString, N>& cells, int shown, int decimals, bool fives)
{
    Average a;
    double sum = 0;
    for (int i = 0; i < std::min<int>(shown, int(N)); ++i) {
        switch (readingCheck::readingOf(cells[i])) {
        case readingCheck::Reading::Missing:
            break;
        case readingCheck::Reading::NotANumber:
            a.refused = true;
            break;
        case readingCheck::Reading::Number:
            sum += *readingCheck::numberOf(cells[i]);
            ++a.count;
            break;
        }
    }
    if (a.count > 0)
        a.value = fives ? RoundByRule(50, sum / a.count) : RoundDigits(decimals, sum / a.count);
    return a;
}

FreshItem itemOf(const Average& a, int decimals, const QString& decision)
{
    if (a.refused)
        return {QString(), QString::number(a.count), QString()};
    return {a.count > 0 ? formatAverage(a.value, decimals) : QString(), QString::number(a.count), decision};
}

int clampCount(int n, int most)
{
    return std::clamp(n, 1, most);
}

// A specimen's value: 0 for an empty cell, a "-" or a text that is not a number (such a row mean leaves it out).
double specimenValue(const QString& text)
{
    return readingCheck::numberOf(text).value_or(0);
}

// Whether a specimen cell holds a text that is not a number: no strength verdict stands while one does.
template <std::size_t N> bool anyRefused(const std::array<QString, N>& values)
{
    return std::any_of(values.begin(), values.end(), [](const QString& t) {
        return readingCheck::readingOf(t) == readingCheck::Reading::NotANumber;
    });
}

double rowMeanValue(const std::array<QString, 3>& values)
{
    double sum = 0;
    int n = 0;
    for (const QString& text : values) {
        const double x = specimenValue(text);
        if (x != 0) {
            sum += x;
            ++n;
        }
    }
    return n > 0 ? sum / n : 0;
}

} // namespace

QString averageFormat(const QString& digitRule)
{
    return DigitRuleCode(digitRule, QStringLiteral("%5."), QStringLiteral("f"));
}

int averageDecimals(const QString& digitRule)
{
    return DigitRuleFromText(averageFormat(digitRule));
}

int leadingCount(const QString& value)
{
    const QString text = value.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return end == 0 ? 0 : text.left(std::min<qsizetype>(end, 9)).toInt();
}

int testCount(const QString& value)
{
    const int n = leadingCount(value);
    return n > 0 ? n : 1;
}

InspectionRules inspectionRules(const OptionLookup& option)
{
    const QString& lots = kOptionLotTests;
    const QString& digits = kOptionDecimals;
    InspectionRules r;
    r.slumpTests = clampCount(testCount(option(lots, QStringLiteral("슬럼프"))), 3);
    r.airTests = clampCount(testCount(option(lots, QStringLiteral("공기량"))), 3);
    r.chlorideTests = clampCount(testCount(option(lots, QStringLiteral("염화물량"))), 4);
    r.lotSize = option(lots, QStringLiteral("자동로트크기")).trimmed();
    r.autoLotNumber = option(lots, QStringLiteral("자동로트번호부여")).trimmed() == kUsed;
    r.slumpRule = option(digits, QStringLiteral("슬럼프")).trimmed();
    r.airRule = option(digits, QStringLiteral("공기량")).trimmed();
    r.chlorideRule = option(digits, QStringLiteral("염화물량")).trimmed();
    r.strengthRule = option(digits, QStringLiteral("압축강도")).trimmed();
    r.densityRule = option(digits, QStringLiteral("겉보기밀도")).trimmed();
    for (const char16_t* age : {u"28", u"00", u"7", u"14", u"91", u"3"}) {
        const QString key = QString::fromUtf16(age);
        const QString name = key + QStringLiteral("일강도");
        r.compressiveCounts.insert(key, leadingCount(option(kOptionSpecimensCompressive, name)));
        r.flexuralCounts.insert(key, leadingCount(option(kOptionSpecimensFlexural, name)));
    }
    return r;
}

InspectionRules inspectionRules(const ProductOptionSet& set)
{
    return inspectionRules([&set](const QString& group, const QString& name) { return Option_Get(set, group, name); });
}

FreshResult Lot_JudgeFresh(const FreshStandards& standards, const FreshReadings& readings, const InspectionRules& rules)
{
    Tally lot;
    FreshResult out;

    {
        const Tolerance st = toleranceOf(standards.slumpSt);
        const int decimals = averageDecimals(rules.slumpRule);
        const Average a = averageOf(readings.slump, rules.slumpTests, decimals, rules.slumpRule == u"정수5");
        Tally item;
        if (a.count > 0 && st.v != 0 && st.t != 0 && a.value != 0)
            item.add(std::abs(a.value - st.v) <= st.t);
        out.slump = itemOf(a, decimals, item.verdict());
        lot.take(a, item);
    }
    {
        const QString& text = standards.airGm;
        const int decimals = averageDecimals(rules.airRule);
        const Average a = averageOf(readings.air, rules.airTests, decimals, false);
        Tally item;
        if (a.count > 0 && a.value != 0) {
            if (text.contains(u'±')) {
                const Tolerance st = toleranceOf(text);
                if (st.v != 0 && st.t != 0)
                    item.add(std::abs(a.value - st.v) <= st.t);
            } else if (text.contains(QStringLiteral("이하"))) {
                const double v = limitBefore(text, QStringLiteral("이하"));
                if (v != 0)
                    item.add(a.value <= v);
            } else if (text.contains(QStringLiteral("이상"))) {
                const double v = limitBefore(text, QStringLiteral("이상"));
                if (v != 0)
                    item.add(a.value >= v);
            }
        }
        out.air = itemOf(a, decimals, item.verdict());
        lot.take(a, item);
    }
    {
        const double v = limitBefore(standards.yumhwamulSt, QStringLiteral("이하"));
        const int decimals = averageDecimals(rules.chlorideRule);
        const Average a = averageOf(readings.chloride, rules.chlorideTests, decimals, false);
        Tally item;
        if (a.count > 0 && v != 0)
            item.add(a.value <= v);
        out.chloride = itemOf(a, decimals, item.verdict());
        lot.take(a, item);
    }
    out.lotDecision = lot.verdict();
    return out;
}

QString Kangdo_RowMean(const std::array<QString, 3>& values, const QString& digitRule)
{
    const int decimals = averageDecimals(digitRule);
    const double mean = RoundDigits(decimals, rowMeanValue(values));
    return mean != 0 ? formatAverage(mean, decimals) : QString();
}

namespace {

// Rows 1..3 whose mean is not 0: the rows that hold specimens.
QList<int> filledRows(const StrengthGrid& grid)
{
    QList<int> rows;
    for (int r = 0; r < 3; ++r)
        if (rowMeanValue(grid.values[r]) != 0)
            rows.append(r);
    return rows;
}

} // namespace

StrengthResult Kangdo_Judge(const QString& mixCode, StrengthKind kind, const StrengthGrid& grid,
                            const InspectionRules& rules)
{
    const QString& rule = kind == StrengthKind::Strength ? rules.strengthRule : rules.densityRule;
    const int decimals = averageDecimals(rule);
    StrengthResult out;

    // The row means as their cells hold them (rounded to the format); m is taken over those.
    std::array<double, 3> rowMean{};
    double sum = 0;
    int k = 0;
    for (int r = 0; r < 3; ++r) {
        out.rowMeans[r] = Kangdo_RowMean(grid.values[r], rule);
        rowMean[r] = StrToFloatSafe(out.rowMeans[r]);
        if (rowMean[r] != 0) {
            sum += rowMean[r];
            ++k;
        }
    }
    const double m = k > 0 ? sum / k : 0;
    if (m != 0)
        out.mean = formatAverage(RoundDigits(decimals, m), decimals);
    if (kind == StrengthKind::Density)
        return out;

    if (grid.age.trimmed() == u"28") {
        out.judged = true;
        const double f = Beahapbi_Parse(mixCode).Strength;
        Tally t;
        // A specimen that is not a number is a reading the verdict (and the mean) would lose: no verdict, pass or
        // fail, until it is mended.
        const bool refused = std::any_of(grid.values.begin(), grid.values.end(),
                                         [](const std::array<QString, 3>& row) { return anyRefused(row); });
        if (f != 0 && !refused) {
            const double least = 0.85 * f;
            for (int r : filledRows(grid)) {
                if (k >= 3) {
                    t.add(!(least > rowMean[r]));
                } else {
                    for (const QString& text : grid.values[r]) {
                        const double x = specimenValue(text);
                        if (x != 0)
                            t.add(!(least > x));
                    }
                }
            }
            if (m != 0)
                t.add(!(m < f));
        }
        out.decisions[3] = t.verdict();
        out.kangdoDecision = out.decisions[3];
    }
    Kangdo_CopyToLot(grid, rules, out);
    return out;
}

void Kangdo_CopyToLot(const StrengthGrid& grid, const InspectionRules& rules, StrengthResult& result)
{
    const int decimals = averageDecimals(rules.strengthRule);
    result.specimens.fill(QString());
    int n = 0;
    for (int r : filledRows(grid))
        for (const QString& cell : grid.values[r]) {
            // A "-" (not measured) or a text that is not a number is no specimen: it takes no slot and no count.
            const std::optional<double> x = readingCheck::numberOf(cell);
            if (x && n < int(result.specimens.size()))
                result.specimens[n++] = formatAverage(RoundDigits(decimals, *x), decimals);
        }
    result.copiedCount = QString::number(n);
}

QString kangdoSlotColumn(const QString& age, int slot)
{
    return QStringLiteral("KANGDO") + age + u'_' + (slot > 0 ? QString::number(slot) : QStringLiteral("CNT"));
}

QString Lot_Decision(const QString& lotDecision, const QString& kangdoDecision)
{
    if (kangdoDecision.isEmpty())
        return QString();
    if (lotDecision == kFail || kangdoDecision == kFail)
        return kFail;
    if (lotDecision == kPass || kangdoDecision == kPass)
        return kPass;
    return QString();
}

QString Plan_Decision(const QStringList& lotResults)
{
    if (lotResults.contains(kFail))
        return kFail;
    if (lotResults.contains(kPass))
        return kPass;
    return QString();
}

LotSizes lotSizes(double quantity, const QString& lotSizeOption, bool hasLots)
{
    const double q = quantity;
    double s = StrToFloatSafe(lotSizeOption.trimmed());
    if (s == 0)
        s = 450;
    int n = 1;
    if (!hasLots) {
        n = int(std::trunc(q / s));
        if (n * s < q)
            ++n;
        n = std::max(n, 1);
    }
    LotSizes out;
    out.count = n;
    double total = 0;
    for (int i = 0; i < n; ++i) {
        out.sizes.append(q >= s ? s : q);
        total += out.sizes.back();
    }
    out.sizes.back() -= total - q;
    if (!lotSizeOption.trimmed().isEmpty())
        for (double size : out.sizes)
            out.sizeTexts.append(formatAverage(RoundDigits(2, size), 2));
    return out;
}

QString lotNumberPrefix(const QString& ordDt, const QString& ordNo)
{
    QString date = ordDt.trimmed();
    date.remove(u'-');
    return date.mid(2, 6) + QStringLiteral("%1").arg(StrToIntSafe(ordNo), 3, 10, QChar(u'0'));
}

QStringList lotNumbers(const QString& lastLotNo, const QString& ordDt, const QString& ordNo, int n)
{
    const QString last = lastLotNo.trimmed();
    QString base;
    qlonglong counter = 0;
    int width = 0;
    if (last.isEmpty()) {
        base = lotNumberPrefix(ordDt, ordNo);
    } else {
        // The counter is the number after the prefix: this delivery's own prefix when the number starts with it,
        // else the digits at the end. So lot 19 is followed by 20, and a typed "L-09" by "L-10".
        const QString prefix = lotNumberPrefix(ordDt, ordNo);
        qsizetype start = last.size();
        while (start > 0 && last[start - 1] >= u'0' && last[start - 1] <= u'9')
            --start;
        if (last.startsWith(prefix) && last.size() > prefix.size() && start <= prefix.size())
            start = prefix.size();
        if (start == last.size() || last.size() - start > 18) {
            // No digit at the end: the last character gives way to a counter that starts again.
            base = last.left(last.size() - 1);
        } else {
            base = last.left(start);
            counter = last.mid(start).toLongLong();
            width = int(last.size() - start);
        }
    }
    QStringList out;
    for (int k = 1; k <= n; ++k)
        out.append(base + QStringLiteral("%1").arg(counter + k, width, 10, QChar(u'0')));
    return out;
}

bool isFlexuralMix(const QString& mixCode)
{
    const TBeahapbi rec = Beahapbi_Parse(mixCode);
    return !rec.StrengthText.trimmed().isEmpty() && rec.Strength <= 9;
}

int Kangdo_SampleRows(int specimenCount)
{
    int rows = specimenCount / 3;
    if (rows <= 0)
        return 3;
    if (3 * rows < specimenCount)
        ++rows;
    return std::min(rows, 3);
}

int specimenCount(const InspectionRules& rules, const QString& age, const QString& mixCode)
{
    return (isFlexuralMix(mixCode) ? rules.flexuralCounts : rules.compressiveCounts).value(age.trimmed(), 0);
}

int tabCaptionDays(const QString& caption)
{
    QString digits;
    for (QChar c : caption)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.isEmpty() ? 0 : digits.left(6).toInt();
}

QString testDate(const QString& ordDt, int days)
{
    const QDate date = QDate::fromString(ordDt.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.addDays(days).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void Plan_DefaultStandards(const QString& mixCode, PlanStandards& standards)
{
    const TBeahapbi rec = Beahapbi_Parse(mixCode);
    if (rec.ConcreteKind.isEmpty())
        return;
    const auto fill = [](QString& cell, const QString& value) {
        if (cell.trimmed().isEmpty())
            cell = value;
    };
    fill(standards.slumpSt, rec.SlumpStd);
    fill(standards.conGb, rec.ConcreteKind);
    fill(standards.airGm, rec.AirStd);
    fill(standards.yumhwamulSt, rec.ChlorideStd);
}

} // namespace shipping
