/*
 * Turns the typed quantities of a usage inspection into differences, errors and verdicts, and
 * converts tolerance texts for judging and for the edit panel. Usage_Recalc runs recalcRow over
 * the rows; that writes the widened range as text, reads the quantities and hands the error to
 * judgeError, which parses the range text back into bounds. The judgement therefore rests on the
 * rounded range the row shows, not on the raw tolerance.
 */
#include "plant/usage/core/UsageCalc.h"

#include "framework/core/DigitRules.h"
#include "plant/weighing/core/WeighingError.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace usage {

namespace {

const QString kPlusMinus = u"±"_s;

QString wholeText(double x)
{
    return FormatNumber(u"#0"_s, x);
}

QString shortText(double x)
{
    return FormatNumber(u"#0.###"_s, x);
}

} // namespace

QString toleranceRange(const QString& tolerance)
{
    const QString t = weighing::toleranceText(tolerance);
    // Rounding comes after widening: "±2.4" becomes 3.4 and is written "±3", so an error of 3.2
    // fails.
    if (t.contains(kPlusMinus))
        return kPlusMinus + wholeText(StrToFloatSafe(NumericPart(t)) + 1);
    const weighing::ToleranceLimits l = weighing::Tolerance_Split(t);
    const double lo = StrToFloatSafe(l.lower);
    const double hi = StrToFloatSafe(l.upper);
    return wholeText(lo - 1) + u" ~ +"_s + wholeText(hi + 1);
}

Bounds rangeBounds(const QString& range)
{
    if (range.contains(kPlusMinus)) {
        const double v = StrToFloatSafe(NumericPart(range));
        return {-v, v};
    }
    const weighing::ToleranceLimits l = weighing::Tolerance_Split(range);
    return {StrToFloatSafe(l.lower), StrToFloatSafe(l.upper)};
}

bool readQuantity(const QString& text, double* value)
{
    static const QRegularExpression plain(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_s);
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A number too large for a double, such as "1e999", passes the pattern but fails the
    // conversion; *value then stays as it was.
    if (ok && value)
        *value = v;
    return ok;
}

QString judgeError(double error, const QString& range)
{
    const Bounds b = rangeBounds(range);
    if (b.lo <= error && error <= b.hi)
        return kPass;
    // Compared as written: against "±4" an error of 4.0004 reads "4" and passes, while 4.001
    // fails.
    const QString e = shortText(error);
    if (e == shortText(b.hi) || e == shortText(b.lo))
        return kPass;
    return kFail;
}

void recalcRow(UsageRow& row)
{
    row.range = toleranceRange(row.tolerance);
    double a = 0, b = 0, c = 0;
    const bool ra = readQuantity(row.in, &a);
    const bool rb = readQuantity(row.out, &b);
    const bool rc = readQuantity(row.stock, &c);
    // Results of an earlier calculation must not outlive the quantities they came from; only the
    // range stays.
    if (!ra && !rb && !rc) {
        row.difference.clear();
        row.error.clear();
        row.verdict.clear();
        return;
    }
    if (!ra)
        a = 0;
    if (!rb)
        b = 0;
    if (!rc)
        c = 0;
    const double d = a - b - c;
    row.difference = shortText(d);
    // Keeps the division below from a zero divisor. With only "5" used, the difference is "-5",
    // the error empty and the verdict a fail.
    if (a == 0) {
        row.error = d == 0 ? u"0"_s : QString();
        row.verdict = d == 0 ? kPass : kFail;
        return;
    }
    // 100 received, 90 used and 5 in stock leave 5, an error of 5 %, which fails a tolerance of
    // "±3" (range "±4").
    const double e = d / a * 100;
    row.error = shortText(e);
    row.verdict = judgeError(e, row.range);
}

QString Usage_Recalc(QList<UsageRow>& rows)
{
    QString overall;
    for (UsageRow& r : rows) {
        recalcRow(r);
        // A failed row settles the verdict, but the loop goes on because later rows still need
        // computing.
        if (overall == kFail)
            continue;
        if (r.verdict == kFail)
            overall = kFail;
        else if (r.verdict == kPass)
            overall = kPass;
    }
    return overall;
}

QPair<QString, QString> tolerancePanelOpen(const QString& value)
{
    if (value.contains(kPlusMinus)) {
        const QString v = value.mid(value.indexOf(kPlusMinus) + 1).trimmed();
        return {v, v};
    }
    if (value.trimmed().isEmpty())
        return {};
    const weighing::ToleranceLimits l = weighing::Tolerance_Split(value);
    return {NumericPart(l.lower), NumericPart(l.upper)};
}

QString tolerancePanelText(const QString& lower, const QString& upper)
{
    const QString l = lower.trimmed();
    QString u = upper.trimmed();
    if (!l.isEmpty() && u.isEmpty())
        u = l;
    if (l.isEmpty() && u.isEmpty())
        return QString();
    // The edits are compared as texts, so "3" and "3.0" count as different bounds.
    if (l != u)
        return u"-"_s + l + u" ~ +"_s + u;
    return u"± "_s + l;
}

QString kindWord(const QString& chosen)
{
    for (const QString& w : {u"시멘트"_s, u"골재"_s, u"물"_s, u"혼화제"_s, u"혼화재"_s})
        if (chosen.contains(w))
            return w;
    return chosen;
}

QString allowanceText(const QString& option247)
{
    return option247.trimmed() == u"4" ? u"±(ⓒ x 4)"_s : u"±(ⓒ x 2)"_s;
}

} // namespace usage
