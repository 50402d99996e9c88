/*
 * Turns the typed readings of two trials into concentrations, solids ratios, verdicts, averages
 * and a lot decision, as text ready to show. The stored kind text steers it: rowsShown picks the
 * inputs that count, neededReadings those that may not be blank, and calc the formula. firstGap
 * walks the trials by the same rules, so a caller can name the reading that made calc leave
 * something empty. Nothing is kept between calls, but the kind tests must stay in step: a kind
 * added to one function has to be added to the others.
 */
#include "plant/checks/core/SludgeWater.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/Judgement.h"
#include "framework/quality/core/ReadingCheck.h"

using namespace Qt::StringLiterals;

namespace sludgeWater {

namespace {

// Stored kinds are recognised by these texts, some by equality and some by containing two of them,
// so a changed spelling would stop matching the kinds already stored.
const QString kDry = u"건조후슬러지수질량"_s;
const QString kUnitWater = u"단위수량"_s;
const QString kConcentration = u"슬러지수농도"_s;
const QString kConcentrationOnly = u"슬러지수농도만적용"_s;
const QString kUnitSolids = u"단위슬러지고형분율"_s;

QString oneDecimal(double x)
{
    // A small negative such as -0.04 can round to negative zero, which would print as "-0.0"; the
    // comparison with 0 catches it and puts plain 0.0 in its place.
    const double r = RoundDigits(1, x);
    return QString::number(r == 0 ? 0.0 : r, 'f', 1);
}

double num(const QString& text)
{
    return StrToFloatSafe(text);
}

} // namespace

const QStringList& kindTexts()
{
    // The position is the radio item, shared with kindCaptions and kindIndex: 3 is the
    // concentration with unit water in all three.
    static const QStringList texts = {kDry, u"건조후슬러지수질량과단위수량"_s, kConcentrationOnly,
                                      u"슬러지수농도와단위수량"_s, kUnitSolids};
    return texts;
}

const QStringList& kindCaptions()
{
    static const QStringList captions = {u"건조후슬러지수질량 "_s, u"건조후슬러지수질량과 단위수량 "_s,
                                         u"슬러지수농도만적용 "_s, u"슬러지수농도와 단위수량 "_s,
                                         u"단위슬러지고형분율 "_s};
    return captions;
}

int kindIndex(const QString& k)
{
    if (k == kDry)
        return 0;
    // The plain dry kind was taken by equality above, so its text may be looked for here inside
    // the longer one.
    if (k.contains(kDry) && k.contains(kUnitWater))
        return 1;
    if (k == kConcentrationOnly)
        return 2;
    if (k.contains(kConcentration) && k.contains(kUnitWater))
        return 3;
    if (k == kUnitSolids)
        return 4;
    return 0;
}

QString formulaText(const QString& k)
{
    // The printed B is the CK reading in calc for the dry and concentration kinds; the unit solids
    // kind divides by the reading of row B.
    if (k == kDry)
        return u"   S/B x 100"_s;
    if (k.contains(kDry) && k.contains(kUnitWater))
        return u"   ((S/1000)xWt) /B x 100"_s;
    if (k.contains(kConcentration) && k.contains(kUnitWater))
        return u"   (CsxWt/100)/B x 100"_s;
    if (k == kConcentrationOnly)
        return u"   Cs/B x 100"_s;
    if (k == kUnitSolids)
        return u"   (CsxWs/100)/B x 100"_s;
    return u"   S/B x 100"_s;
}

QString resultLabel(const QString& k)
{
    return k == kUnitSolids ? u"단위 슬러지 고형분율"_s : u"슬러지 고형분율"_s;
}

QString resultSymbol(const QString& k)
{
    return k == kUnitSolids ? u"P"_s : u"Cg"_s;
}

RowsShown rowsShown(const QString& k)
{
    RowsShown r;
    if (k.isEmpty())
        return r;
    if (k == kUnitSolids) {
        r.wt = r.ck = false;
        return r;
    }
    // For the remaining kinds ck keeps its default of true, and wt follows from the text, so an
    // unknown kind that is not empty still shows CK.
    r.ws = r.b = false;
    r.wt = k.contains(kUnitWater);
    return r;
}

namespace {

// The readings a trial's verdict stands on: those of the kind's formula of the solids ratio (and of the
// concentration it uses); an unknown kind, which computes no ratio, the masses and every row it shows.
QList<readingCheck::Needed> neededReadings(const QString& k, const Trial& in, const RowsShown& shown)
{
    const readingCheck::Needed w{u"W"_s, in.w}, s{u"S"_s, in.s}, wt{u"WT"_s, in.wt}, ck{u"CK"_s, in.ck},
        ws{u"WS"_s, in.ws}, b{u"B"_s, in.b};
    // The dry kinds put S straight into the ratio and do without W; the kinds below that go
    // through the concentration need both.
    if (k == kDry)
        return {s, ck};
    if (k.contains(kDry) && k.contains(kUnitWater))
        return {s, wt, ck};
    if (k.contains(kConcentration) && k.contains(kUnitWater))
        return {w, s, wt, ck};
    if (k == kConcentrationOnly)
        return {w, s, ck};
    if (k == kUnitSolids)
        return {w, s, ws, b};
    QList<readingCheck::Needed> needed{w, s};
    if (shown.wt)
        needed << wt;
    if (shown.ck)
        needed << ck;
    if (shown.ws)
        needed << ws;
    if (shown.b)
        needed << b;
    return needed;
}

} // namespace

Gap firstGap(const QString& k, const std::array<Trial, 2>& trials)
{
    const RowsShown shown = rowsShown(k);
    for (int t = 0; t < 2; ++t) {
        const Trial& in = trials[t];
        // Rows the kind does not use are left out, so a WS value left over from another kind
        // cannot make a trial count. A sum of 0 means the trial is skipped, whether blank or typed
        // as zeros. calc builds the same sum, and the two must agree.
        const double sum = num(in.w) + num(in.s) + (shown.wt ? num(in.wt) : 0) + (shown.ck ? num(in.ck) : 0) +
                           (shown.ws ? num(in.ws) : 0) + (shown.b ? num(in.b) : 0);
        if (sum == 0)
            continue;
        QString row = readingCheck::firstMissing(neededReadings(k, in, shown));
        // A dry kind has its ratio without W, but the concentration is still blank then, so W is
        // reported once the ratio's own readings are complete.
        if (row.isEmpty())
            row = readingCheck::firstMissing({{u"W"_s, in.w}, {u"S"_s, in.s}});
        if (!row.isEmpty())
            return {row, t + 1};
    }
    return {};
}

Result calc(const QString& k, const std::array<Trial, 2>& trials, bool showDecision)
{
    Result out;
    const RowsShown shown = rowsShown(k);
    int counted = 0;
    bool withheld = false;
    bool csLacking = false;
    for (int t = 0; t < 2; ++t) {
        const Trial& in = trials[t];
        TrialResult& r = out.trials[t];
        const double w = num(in.w), s = num(in.s), wt = num(in.wt), ck = num(in.ck), ws = num(in.ws), b = num(in.b);
        const double sum = w + s + (shown.wt ? wt : 0) + (shown.ck ? ck : 0) + (shown.ws ? ws : 0) + (shown.b ? b : 0);
        r.counted = sum != 0;
        // The concentration stands on W and S: without either it is not worked out (an empty W read as 0 gave
        // −0.2).
        const bool concentration = readingCheck::firstMissing({{u"W"_s, in.w}, {u"S"_s, in.s}}).isEmpty();
        if (r.counted) {
            ++counted;
            // With W 500 and S 20 this gives 20 / 500 × 100 − 0.2 = 3.8. The value is rounded
            // before the ratio uses it, so the ratio agrees with the concentration shown.
            const double cs = RoundDigits(1, w != 0 ? s / w * 100.0 - 0.2 : 0.0);
            double cg = 0;
            if (k == kDry) {
                if (ck != 0)
                    cg = s / ck * 100.0;
            } else if (k.contains(kDry) && k.contains(kUnitWater)) {
                if (ck != 0)
                    cg = (s / 1000.0) * wt / ck * 100.0;
            } else if (k.contains(kConcentration) && k.contains(kUnitWater)) {
                // A concentration of 3.8 with WT 180 and CK 350 gives 3.8 × 180 / 100 / 350 × 100
                // = 1.95…, shown as 2.0.
                if (ck != 0)
                    cg = cs * wt / 100.0 / ck * 100.0;
            } else if (k == kConcentrationOnly) {
                if (ck != 0)
                    cg = cs / ck * 100.0;
            } else if (k == kUnitSolids) {
                cg = b != 0 ? cs * ws / 100.0 / b * 100.0 : 0.0;
            }
            r.cs = concentration ? oneDecimal(cs) : QString();
            r.cg = oneDecimal(cg);
        }
        const QString judged = Judge_PassFail(in.standard, r.cg);
        // Failure is looked for first because "불합격" itself contains "합격"; any other text that is
        // not blank counts as a pass.
        r.verdict = judged.contains(u"불합격"_s) ? u"불합격"_s : judged.trimmed().isEmpty() ? QString() : u"합격"_s;
        // A trial worked out while a reading of a row its kind uses is missing would stand on that reading taken
        // as 0: it shows no concentration, ratio or verdict, and no average stands on it.
        if (r.counted && !readingCheck::firstMissing(neededReadings(k, in, shown)).isEmpty()) {
            r.cg.clear();
            r.verdict.clear();
            withheld = true;
        }
        // Kept apart from withheld: a dry trial without W still has a valid ratio, so the
        // concentration average goes blank while the ratio average and the decision stand.
        if (r.counted && !concentration)
            csLacking = true;
    }
    // A trial that does not count has an empty cell, which adds 0 and is not in the divisor: 3.8
    // and a blank trial average to 3.8 / 1. The average is taken from the rounded texts.
    if (counted > 0 && !csLacking)
        out.csAverage = oneDecimal((num(out.trials[0].cs) + num(out.trials[1].cs)) / counted);
    if (counted > 0 && !withheld)
        out.cgAverage = oneDecimal((num(out.trials[0].cg) + num(out.trials[1].cg)) / counted);
    if (showDecision) {
        const QString joined = out.trials[0].verdict + out.trials[1].verdict;
        // One failed trial fails the lot even if the other is withheld, but a pass is not given
        // while a counted trial lacks a reading.
        out.decision = joined.contains(u"불합격"_s)             ? u"불합격"_s
                       : joined.trimmed().isEmpty() || withheld ? QString()
                                                                : u"합격"_s;
    }
    return out;
}

} // namespace sludgeWater
