/*
 * Turns weighed masses into percentage errors and pass or fail words, first slot by slot and then,
 * where a group's switch says so, for the group as a whole. judgeSettings and sumSwitches prepare
 * the words, decimals and switches that Error_Judge takes, and Error_Judge edits the analysis in
 * place. For each mass it relies on judgeMass, which rounds the error and has the tolerance text
 * normalised and split into limits to reach a verdict. A cell that is no number ends the run
 * through the JudgeStatus that the reads share.
 */
#include "plant/weighing/core/WeighingError.h"

#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/ReadingCheck.h"

#include <QRegularExpression>
#include <cmath>

namespace weighing {

// Matches by substring, so an option reading 부적합 still selects the 적합 pair. Both words are
// replaced together, which keeps the pairs from mixing.
void setVerdictWords(JudgeSettings& settings, const QString& option143)
{
    if (option143.contains(QStringLiteral("양호"))) {
        settings.pass = QStringLiteral("양호");
        settings.fail = QStringLiteral("불량");
    } else if (option143.contains(QStringLiteral("적합"))) {
        settings.pass = QStringLiteral("적합");
        settings.fail = QStringLiteral("부적합");
    } else {
        settings.pass = QStringLiteral("합격");
        settings.fail = QStringLiteral("불합격");
    }
}

// The result serves judgeMass both as rounding digits and as printed decimals; "2" or "1.0" gives
// whole percents.
int errorDecimals(const QString& option145)
{
    return option145.trimmed() == QStringLiteral("1") ? 1 : 0;
}

JudgeSettings judgeSettings(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    JudgeSettings s;
    setVerdictWords(s, SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgVerdictWords, QString(), QString()));
    s.decimals = errorDecimals(SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgErrorDecimals, QString(), QString()));
    return s;
}

// The order of the tests matters: "~" comes first because a "-" beside it can then be a sign, as
// in "-1~2", which splits into "-1" and "2".
ToleranceLimits Tolerance_Split(const QString& s)
{
    QString first, second;
    const qsizetype comma = s.indexOf(',');
    if (s.contains('~')) {
        const qsizetype at = s.indexOf('~');
        first = s.left(at);
        second = s.mid(at + 1);
    } else if (s.contains('-') && !s.startsWith('-') && (s.contains(QStringLiteral("--")) || comma < 0)) {
        // "3--2" splits here into "3" and "-2", whereas "1,-3" has a comma and no "--" and goes to
        // the comma branch, where "-3" keeps its sign.
        const qsizetype at = s.indexOf('-');
        first = s.left(at);
        second = s.mid(at + 1);
    } else if (comma >= 1) {
        first = s.left(comma);
        second = s.mid(comma + 1);
    } else if (s.startsWith('-')) {
        // A leading sign belongs to the first limit; a later "-" or "~" after some digits separates the limits, and
        // a "-" right after a separator is the second limit's sign.
        QString current;
        // In "-3-5" the "-" at index 0 opens the first limit, the one at index 2 closes it as
        // "-3", and "5" is left over as the second. "-2" meets no separator and ends up in second
        // alone.
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (i > 0 && (c == '-' || c == '~') && !current.isEmpty()) {
                first = current;
                current.clear();
                continue;
            }
            current += c;
        }
        second = current;
    }
    // The order is decided by number but the texts are returned unconverted, so verdictFor can
    // tell a missing limit from a 0.
    const double x = StrToFloatSafe(first);
    const double y = StrToFloatSafe(second);
    if (y > x)
        return {second, first};
    return {first, second};
}

QString toleranceText(const QString& setText)
{
    // Digits with an optional decimal point and no sign: "2." and ".5" match, "-2" and "1~2" do
    // not.
    static const QRegularExpression plainNumber(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = setText.trimmed();
    // A lone "±" has no limit and stays without one.
    if ((t.size() == 1 && t != QStringLiteral("±")) || plainNumber.match(t).hasMatch())
        return QStringLiteral("±") + t;
    return setText;
}

namespace {

// The limits themselves are within the tolerance: errors of 2 and -2 both pass "±2". A missing
// limit gives Keep, not a failure, as there is nothing to judge against.
Verdict verdictFor(double e, const QString& tolerance)
{
    const QString t = toleranceText(tolerance);
    const qsizetype pm = t.indexOf(QStringLiteral("±"));
    if (pm >= 0) {
        const QString limit = t.mid(pm + 1);
        if (limit.trimmed().isEmpty())
            return Verdict::Keep;
        const double v = StrToFloatSafe(limit);
        return -v <= e && e <= v ? Verdict::Pass : Verdict::Fail;
    }
    const ToleranceLimits l = Tolerance_Split(t);
    if (l.upper.isEmpty() || l.lower.isEmpty())
        return Verdict::Keep;
    return StrToFloatSafe(l.lower) <= e && e <= StrToFloatSafe(l.upper) ? Verdict::Pass : Verdict::Fail;
}

} // namespace

Judgement judgeMass(double field, double measured, const QString& tolerance, const JudgeSettings& settings)
{
    // Without this exit a mass weighed against a field mix of 0 would count as an error of 0 below
    // and could pass.
    if (field == 0 && measured != 0)
        return {QString(), Verdict::Fail};
    double e = field == 0 ? 0.0 : (measured - field) / field * 100.0;
    // The rounded error is judged, so the shown text and the verdict agree: 1024 against 1000 is
    // 2.4 %, which becomes 2 at 0 decimals and passes "±2", but fails at 1 decimal.
    e = RoundDigits(settings.decimals, e);
    if (e == 0)
        e = 0.0; // a small negative error that rounds away is written "0", never "-0"
    Judgement j;
    j.error = QString::number(e, 'f', settings.decimals);
    j.verdict = verdictFor(e, tolerance);
    return j;
}

namespace {

// A cell of the analysis read as a number, named by slot and row when refused.
double readCell(JudgeStatus& status, int slot, AnalysisRow row, const QString& text)
{
    // The number is usable only while status.ok holds, so callers check that before writing a
    // result from it.
    double v = 0;
    status.read(slotName(slot) + '.' + analysisRowName(row), text, v);
    return v;
}

// The error text is replaced in every case; Keep leaves the verdict cell as it was.
void write(AnalysisColumn& c, const Judgement& j, const JudgeSettings& s)
{
    c.error = j.error;
    if (j.verdict == Verdict::Pass)
        c.verdict = s.pass;
    else if (j.verdict == Verdict::Fail)
        c.verdict = s.fail;
}

} // namespace

JudgeStatus Error_Judge(WeighingAnalysis& a, const std::array<QString, kGroupCount>& switches,
                        const JudgeSettings& settings, std::optional<double> batchVolume, const JudgeRules& rules)
{
    JudgeStatus status;
    auto num = [&status](int slot, AnalysisRow row, const QString& text) { return readCell(status, slot, row, text); };
    const bool perM3 = batchVolume.has_value();
    // A volume of 0 becomes 1, which avoids a division by zero and leaves the mass unchanged.
    const double volume = perM3 && *batchVolume != 0 ? *batchVolume : 1.0;
    for (int gi = 0; gi < kGroupCount; ++gi) {
        const SlotGroupRange& g = judgeGroups()[gi];
        const bool water = g.group == SlotGroup::W;
        const QString pattern = g.group == SlotGroup::AD ? QStringLiteral("#0.00") : QStringLiteral("#0");
        auto used = [&](int s) {
            const bool hasField = !a.slot[s].field.trimmed().isEmpty();
            if (water)
                return hasField;
            return !a.slot[s].batch.trimmed().isEmpty() && (hasField || !rules.fieldRequired);
        };
        int firstUsed = -1;
        for (int s = g.first; s < g.first + g.count; ++s) {
            if (!used(s))
                continue;
            // Set before the weighed mass is looked at, so an unweighed slot can still be the
            // column that carries the group's sum.
            if (firstUsed < 0)
                firstUsed = s;
            // Nothing weighed (an empty cell or "-") is no reading: judged as 0 kg it would fail by -100 %, or pass a
            // field mix of 0. Such a slot keeps neither an error nor a verdict of an earlier run.
            if (readingCheck::readingOf(a.slot[s].measured) == readingCheck::Reading::Missing) {
                if (!rules.measuredRequired)
                    a.slot[s].measuredPerM3.clear(), a.slot[s].error.clear(), a.slot[s].verdict.clear();
                continue;
            }
            const double f = num(s, AnalysisRow::Field, a.slot[s].field);
            double m = num(s, AnalysisRow::Measured, a.slot[s].measured);
            if (!status.ok)
                return status;
            // With a volume of 2, a weighed 640 is judged as 320.
            if (perM3) {
                // The unrounded mass per m3 is judged; the written text is what a group sum adds.
                m /= volume;
                a.slot[s].measuredPerM3 = FormatNumber(pattern, m);
            }
            write(a.slot[s], judgeMass(f, m, a.slot[s].tolerance, settings), settings);
        }
        // A preset of -1 fails the test below and so turns the water sum off.
        if (water && rules.waterFirst)
            firstUsed = *rules.waterFirst;
        if (firstUsed < 0 || switches[gi] != QStringLiteral("Y"))
            continue;
        double f = 0, m = 0;
        bool unweighed = false;
        for (int s = g.first; s < g.first + g.count; ++s) {
            // Field mixes are added for the whole group, even for slots that take no part. Fields
            // of 300 and 500 against masses of 310 and 498 give 808 on 800, an error of 1 %.
            f += num(s, AnalysisRow::Field, a.slot[s].field);
            const double counts =
                water ? num(s, AnalysisRow::Field, a.slot[s].field) : num(s, AnalysisRow::Batch, a.slot[s].batch);
            // Only a material with a quantity adds its weighed mass (and only its mass is read); one that was not
            // weighed leaves the group's sum without a verdict.
            if (counts != 0 && readingCheck::readingOf(a.slot[s].measured) == readingCheck::Reading::Missing)
                unweighed = true;
            else if (counts != 0)
                m += perM3 ? num(s, AnalysisRow::MeasuredPerM3, a.slot[s].measuredPerM3)
                           : num(s, AnalysisRow::Measured, a.slot[s].measured);
        }
        // The slot results of this group are already written and stay when a cell of the sum is
        // refused.
        if (!status.ok)
            return status;
        // The sum is judged against the tolerance of the carrying slot alone.
        if (unweighed)
            a.slot[firstUsed].error.clear(), a.slot[firstUsed].verdict.clear();
        else
            write(a.slot[firstUsed], judgeMass(f, m, a.slot[firstUsed].tolerance, settings), settings);
        // The sum speaks for the group, so the slot results written above are removed from its
        // other columns, as are earlier ones that measuredRequired had kept.
        for (int s = g.first; s < g.first + g.count; ++s)
            if (s != firstUsed)
                a.slot[s].error.clear(), a.slot[s].verdict.clear();
    }
    return status;
}

// Index gi must mean the same group here and in Error_Judge; both take it from judgeGroups().
std::array<QString, kGroupCount> sumSwitches(const WeighingOptions& options)
{
    std::array<QString, kGroupCount> out;
    for (int gi = 0; gi < kGroupCount; ++gi)
        out[gi] = options.value(judgeGroups()[gi].sumSwitch);
    return out;
}

} // namespace weighing
