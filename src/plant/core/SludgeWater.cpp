/*
 * Works out sludge-water concentration and solids ratio for two trials by one of five calculation
 * kinds, and judges them against a standard. The kind is passed as text, and that text selects the
 * formula caption, the result label, the input rows shown and the branch taken in calc. calc asks
 * rowsShown which inputs matter, computes each trial, then derives averages and the overall
 * decision from the trial results.
 */
#include "plant/core/SludgeWater.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Judgement.h"

using namespace Qt::StringLiterals;

namespace sludgeWater {

namespace {

const QString kDry = u"건조후슬러지수질량"_s;
const QString kUnitWater = u"단위수량"_s;
const QString kConcentration = u"슬러지수농도"_s;
const QString kConcentrationOnly = u"슬러지수농도만적용"_s;
const QString kUnitSolids = u"단위슬러지고형분율"_s;

QString oneDecimal(double x)
{
    // A value rounding to minus zero is written as "0.0", not "-0.0".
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
    // The order is the index returned by kindIndex and matches kindCaptions entry by entry, so the
    // three must change together.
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

// The two combined kinds are recognised by the words they contain, so the spaced caption form
// matches too; the other three need the exact text. Unknown or empty text gives 0.
int kindIndex(const QString& k)
{
    if (k == kDry)
        return 0;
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

// B in these formulas is the ck input of calc, except for the last kind, where it is the b input.
QString formulaText(const QString& k)
{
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
    // This kind divides by b and multiplies by ws, so wt and ck are hidden; the others hide ws and
    // b, and show wt only when the kind names the unit water.
    if (k == kUnitSolids) {
        r.wt = r.ck = false;
        return r;
    }
    r.ws = r.b = false;
    r.wt = k.contains(kUnitWater);
    return r;
}

Result calc(const QString& k, const std::array<Trial, 2>& trials, bool showDecision)
{
    Result out;
    const RowsShown shown = rowsShown(k);
    int counted = 0;
    for (int t = 0; t < 2; ++t) {
        const Trial& in = trials[t];
        TrialResult& r = out.trials[t];
        const double w = num(in.w), s = num(in.s), wt = num(in.wt), ck = num(in.ck), ws = num(in.ws),
                     b = num(in.b);
        // Hidden rows are left out, so a value remaining in one cannot make an otherwise empty
        // trial count.
        const double sum = w + s + (shown.wt ? wt : 0) + (shown.ck ? ck : 0) + (shown.ws ? ws : 0) +
                           (shown.b ? b : 0);
        r.counted = sum != 0;
        if (r.counted) {
            ++counted;
            // The concentration is rounded before it enters the ratio: w 1000 and s 30 give 3.0 -
            // 0.2 = 2.8, and with wt 175 and ck 350 the ratio is 1.4.
            const double cs = RoundDigits(1, w != 0 ? s / w * 100.0 - 0.2 : 0.0);
            // Stays 0 when the divisor is 0 or the kind matches no branch.
            double cg = 0;
            if (k == kDry) {
                if (ck != 0)
                    cg = s / ck * 100.0;
            } else if (k.contains(kDry) && k.contains(kUnitWater)) {
                if (ck != 0)
                    cg = (s / 1000.0) * wt / ck * 100.0;
            } else if (k.contains(kConcentration) && k.contains(kUnitWater)) {
                if (ck != 0)
                    cg = cs * wt / 100.0 / ck * 100.0;
            } else if (k == kConcentrationOnly) {
                if (ck != 0)
                    cg = cs / ck * 100.0;
            } else if (k == kUnitSolids) {
                cg = b != 0 ? cs * ws / 100.0 / b * 100.0 : 0.0;
            }
            r.cs = oneDecimal(cs);
            r.cg = oneDecimal(cg);
        }
        const QString judged = Judge_PassFail(in.standard, r.cg);
        // Failure is tested first because any other non-blank judgement is taken as a pass.
        r.verdict = judged.contains(u"불합격"_s) ? u"불합격"_s : judged.trimmed().isEmpty() ? QString() : u"합격"_s;
    }
    if (counted > 0) {
        // Averages use the rounded texts and the number of counted trials: 2.8 and 3.0 give 2.9.
        out.csAverage = oneDecimal((num(out.trials[0].cs) + num(out.trials[1].cs)) / counted);
        out.cgAverage = oneDecimal((num(out.trials[0].cg) + num(out.trials[1].cg)) / counted);
    }
    if (showDecision) {
        const QString joined = out.trials[0].verdict + out.trials[1].verdict;
        // One failing trial fails the whole; one pass beside a blank verdict is a pass.
        out.decision = joined.contains(u"불합격"_s) ? u"불합격"_s : joined.trimmed().isEmpty() ? QString() : u"합격"_s;
    }
    return out;
}

} // namespace sludgeWater
