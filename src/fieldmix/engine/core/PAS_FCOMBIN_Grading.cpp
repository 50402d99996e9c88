// Grading corrections of the field-mix engine. Fine aggregate as delivered holds grains retained on the 5 mm sieve
// (a, percent) and coarse aggregate holds grains passing it (b, percent); each correction turns the specified
// aggregates of SpecMix into the quantities to weigh (GradedMix), names them in LblGraded and writes its working
// into PicGrading. The formulas are kept exactly as the process-option sets in use expect them, including their
// rounding points.

// Worksheet lines are long concatenations: build each in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/FieldMixSheetLine.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"

using namespace Qt::Literals::StringLiterals;
using namespace fieldmix;

namespace {

constexpr long double kLineHeight = 15.1181L;
// Exactly twice kLineHeight, since a fraction row stacks a numerator over a denominator. Keep that
// ratio if either constant changes, because the two height setters below multiply the row count by
// one or the other.
constexpr long double kFractionRowHeight = 30.2362L;

// These small makers fill FieldMixSheetItem by position: kind, text, text below, pixels, blanks.
// If the order of the fields in that struct changes, the lists here have to change with it.
FieldMixSheetItem text(const QString& t)
{
    return {FieldMixSheetItem::Kind::Text, t, {}, 0, 0};
}
FieldMixSheetItem large(const QString& t)
{
    return {FieldMixSheetItem::Kind::LargeText, t, {}, 0, 0};
}
FieldMixSheetItem fraction(const QString& top, const QString& below)
{
    return {FieldMixSheetItem::Kind::Fraction, top, below, 0, 0};
}
FieldMixSheetItem gap(int pixels)
{
    return {FieldMixSheetItem::Kind::Gap, {}, {}, pixels, 0};
}
FieldMixSheetItem column(int blanks)
{
    return {FieldMixSheetItem::Kind::Column, {}, {}, 0, blanks};
}

// Small numbers of positions and slots, without formatting each time.
QString num(int n)
{
    // The five strings are built once, on the first call, and later calls only share their data. A
    // number outside 0 to 4 is still correct but is formatted afresh, so the range test also
    // guards the array index.
    static const QString digits[] = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    return n >= 0 && n <= 4 ? digits[n] : QString::number(n);
}

// The step suffixes of the chains: "g1" … "g4".
QString stepSuffix(int n)
{
    // Index 0 gives the plain "g" without a number. From 5 on the suffix is put together on the
    // spot, so no value of n reads past the array.
    static const QString suffixes[] = {u"g"_s, u"g1"_s, u"g2"_s, u"g3"_s, u"g4"_s};
    return n >= 0 && n <= 4 ? suffixes[n] : u"g"_s + QString::number(n);
}

// The same suffixes as views of their literals, for lines written in place.
QStringView stepSuffixView(int n)
{
    // No range test here, unlike stepSuffix: n must lie between 0 and 4. The views stay valid
    // after the return because string literals live as long as the program. gradingChains passes
    // step and position numbers from 1 to 4, or one less.
    static constexpr QStringView suffixes[] = {u"g", u"g1", u"g2", u"g3", u"g4"};
    return suffixes[n];
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// The header of the totals lines: a letter, a name and " = " in fields of 5, 5 and `eqWidth` cells.
QString totalHeader(const QString& letter, const QString& name, int nameWidth = 5, int eqWidth = 5)
{
    // With the default widths the header takes 5 + 5 + 5 = 15 cells, the same as the head that
    // head() writes for one aggregate. Formulas of total lines and of aggregate lines therefore
    // begin in the same column.
    return sheetPadLeftAligned(letter, 5) + sheetPadRightAligned(name, nameWidth) +
           sheetPadRightAligned(u" = "_s, eqWidth);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Dispatch and shared items

void TFieldCOMBIN::GradingCorrect()
{
    // Every aggregate starts uncorrected: a correction that does not apply to a position (an unknown name, counts
    // outside its cases, positions it does not handle) leaves that aggregate as specified instead of dropping it
    // from the field mix.
    for (int k = 1; k <= 4; ++k) {
        // The corrections below read SpecMix and write GradedMix, so these copies serve only as
        // the result for positions that a correction skips. They must be made before the dispatch,
        // or they would overwrite the corrected values.
        GradedMix.S(k) = SpecMix.S(k);
        GradedMix.G(k) = SpecMix.G(k);
        LblGraded.S(k) = LblSpec.S(k);
        LblGraded.G(k) = LblSpec.G(k);
    }
    // Rows are only ever appended by the corrections, so the sheet has to be emptied first.
    // Otherwise a second run would add its rows below those of the first, and the height, which
    // comes from the row count, would grow too.
    PicGrading.clear();
    PicGradingHeight = 0;

    // Without coarse aggregate there is no partner to exchange grains with, so the quantities pass
    // through whatever option name BJ1 holds. This test comes before the name lookup for that
    // reason.
    if (Input.SUM_G == 0) {
        GradingNone();
        return;
    }
    struct Entry
    {
        // Pairs the option name, compared letter by letter, with the member function that carries
        // it out. Two names may share one function, as "입도보정7-1" and "입도보정7-2" do.
        QString name;
        void (TFieldCOMBIN::*run)();
    };
    static const Entry table[] = {
        {u"입도보정1"_s, &TFieldCOMBIN::Grading1},     {u"입도보정2"_s, &TFieldCOMBIN::Grading2},
        {u"입도보정3"_s, &TFieldCOMBIN::Grading3},     {u"입도보정4"_s, &TFieldCOMBIN::Grading4},
        {u"입도보정5"_s, &TFieldCOMBIN::Grading5},     {u"입도보정5-2"_s, &TFieldCOMBIN::Grading5_2},
        {u"입도보정6"_s, &TFieldCOMBIN::Grading6},     {u"입도보정7-1"_s, &TFieldCOMBIN::Grading7},
        {u"입도보정7-2"_s, &TFieldCOMBIN::Grading7},   {u"입도보정8-1"_s, &TFieldCOMBIN::Grading8_1},
        {u"입도보정8-2"_s, &TFieldCOMBIN::Grading8_2}, {u"입도보정8-3"_s, &TFieldCOMBIN::Grading8_3},
        {u"입도보정9-7"_s, &TFieldCOMBIN::Grading9_7}, {u"입도보정9-1"_s, &TFieldCOMBIN::Grading9_1},
        {u"입도보정9-2"_s, &TFieldCOMBIN::Grading9_2}, {u"입도보정9-3"_s, &TFieldCOMBIN::Grading9_3},
        {u"입도보정9-4"_s, &TFieldCOMBIN::Grading9_4}, {u"입도보정9-5"_s, &TFieldCOMBIN::Grading9_5},
        {u"입도보정9-6"_s, &TFieldCOMBIN::Grading9_6}, {u"입도보정10"_s, &TFieldCOMBIN::Grading10},
        {u"입도보정11"_s, &TFieldCOMBIN::Grading11},   {u"학회권장식"_s, &TFieldCOMBIN::GradingSociety},
        {u"입도보정12"_s, &TFieldCOMBIN::Grading12},   {u"입도보정안함"_s, &TFieldCOMBIN::GradingNone},
    };
    // The first exact match runs and ends the search. A name that is not in the table falls out of
    // the loop, which leaves the copies made above, an empty sheet and a height of 0.
    for (const Entry& e : table) {
        if (BJ1 == e.name) {
            (this->*e.run)();
            return;
        }
    }
}

QString TFieldCOMBIN::H(bool fine, int pos, const QString& suffix) const
{
    SheetLine line;
    head(line, fine, pos, suffix);
    return line.text();
}

// Writes the 15 cells that open an aggregate's line: the symbol in a field of 5, the symbol with
// its suffix set to the right in the next 5, then "   = ". Widths go by SheetLine::cells and not
// by the number of characters, so wide letters in a symbol do not upset the columns.
void TFieldCOMBIN::head(SheetLine& line, bool fine, int pos, QStringView suffix) const
{
    const QString& sym = fine ? LblSpec.S(pos) : LblSpec.G(pos);
    line.padded(sym, 5, true);
    // For a symbol of two cells and the suffix "g" this gives 5 - 2 - 1 = 2 blanks. When symbol
    // and suffix fill 5 cells or more, no blank is written and the rest of the line moves to the
    // right instead of being cut.
    const int pad = 5 - SheetLine::cells(sym) - SheetLine::cells(suffix);
    if (pad > 0)
        line.blanks(pad);
    line << sym << suffix << u"   = ";
}

// The one way by which the corrections store a corrected quantity. Since they take their input
// from SpecMix, and the chains from their own table of steps, storing one aggregate does not
// change the figures of those still to come.
void TFieldCOMBIN::writeGraded(bool fine, int pos, double value, const QString& suffix)
{
    (fine ? GradedMix.S(pos) : GradedMix.G(pos)) = value;
    // The quantity is stored in every case, the name only when worksheets are wanted. Without them
    // LblGraded keeps the specified name that GradingCorrect copied, with no suffix.
    if (worksheets)
        (fine ? LblGraded.S(pos) : LblGraded.G(pos)) = (fine ? LblSpec.S(pos) : LblSpec.G(pos)) + suffix;
}

// To be called after the last row has been added, because it takes the row count as it stands:
// three rows give 3 x 15.1181 = 45.3543. An early return out of a correction needs its own call.
void TFieldCOMBIN::setLinesHeight()
{
    PicGradingHeight = (long double)PicGrading.rowCount() * kLineHeight;
}

void TFieldCOMBIN::setFractionRowsHeight()
{
    // The counterpart for sheets whose rows hold fractions: three rows give 3 x 30.2362 = 90.7086.
    // A correction calls this or setLinesHeight according to the kind of rows it adds; the height
    // is not summed row by row.
    PicGradingHeight = (long double)PicGrading.rowCount() * kFractionRowHeight;
}

// ---------------------------------------------------------------------------------------------------------------
// "입도보정안함"

void TFieldCOMBIN::GradingNone()
{
    // The loops below skip quantities of 0, so the zeros have to be copied here for the fine
    // positions to match SpecMix completely.
    for (int i = 1; i <= 4; ++i)
        GradedMix.S(i) = SpecMix.S(i);
    for (int i = 1; i <= 4; ++i) {
        if (SpecMix.S(i) == 0)
            continue;
        // The quantity is stored exactly as specified; only the printed line goes through f2.
        writeGraded(true, i, SpecMix.S(i));
        // The return type is spelled out because with QStringBuilder a concatenation is not yet a
        // QString: it refers to its parts, and some of those are temporaries that end with the
        // return statement. Leaving `-> QString` out would hand back dangling references. The same
        // holds for the other text lambdas in the document.
        PicGrading.addLine([&]() -> QString { return H(true, i) + f2(SpecMix.S(i)); });
    }
    for (int j = 1; j <= 4; ++j) {
        if (SpecMix.G(j) == 0)
            continue;
        writeGraded(false, j, SpecMix.G(j));
        PicGrading.addLine([&]() -> QString { return H(false, j) + f2(SpecMix.G(j)); });
    }
    // The height is taken from scaledHeight here, where the other corrections go through
    // setLinesHeight or setFractionRowsHeight.
    PicGradingHeight = scaledHeight(PicGrading.rowCount());
}

// ---------------------------------------------------------------------------------------------------------------
// Position by position and in chains: "입도보정1", "입도보정2", "입도보정5", "입도보정5-2", "입도보정9-7"

void TFieldCOMBIN::Grading1()
{
    // Pairs fine position i with coarse position i. If x and y are to be weighed, x + y = S + G
    // and x(100 - a) + y·b = 100·S; solving gives x = (100·S - b(S + G)) / (100 - (a + b)). With S
    // 800, G 1000, a 4 and b 5 that is (80000 - 9000) / 91, about 780.22, and the coarse side
    // gives (100000 - 7200) / 91, about 1019.78, so the total of 1800 is kept.
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    for (int i = 1; i <= 4; ++i) {
        if (m.S(i) == 0)
            continue;
        const double a = Abcd.A[i - 1], b = Abcd.B[i - 1];
        const double q = R1(100 * m.S(i));
        const double r = R1((m.S(i) + m.G(i)) * b);
        const double d = R1(100 - (a + b));
        // a + b = 100 would divide by zero. The result is then R2(0), and it is still stored and
        // printed like any other result.
        const double v = d == 0 ? R2(0) : R2((q - r) / d);
        writeGraded(true, i, v);
        // The lambda refers to the locals of this loop pass, so addLine has to run it before the
        // pass ends. It must not be kept for later without changing the captures to copies.
        PicGrading.addLine([&]() -> QString {
            QString formula, terms;
            if (m.G(i) != 0) {
                formula = u"{100x"_s + L.S(i) + u" - "_s + L.B_PRINT[i - 1] + u"("_s + L.S(i) + u"+"_s + L.G(i) +
                          u")} / {"_s + u"100-("_s + L.A_PRINT[i - 1] + u"+"_s + L.B_PRINT[i - 1] + u")}"_s;
                terms = u"("_s + f1(q) + u" - "_s + f1(r) + u") / "_s + f1(d);
            } else {
                // Without a coarse partner at this position the sheet shows the short formula,
                // which leaves out b and the second term.
                formula = u"(100x"_s + L.S(i) + u") / (100-"_s + L.A_PRINT[i - 1] + u")"_s;
                terms = f1(q) + u" / "_s + f1(d);
            }
            return H(true, i) + formula + u" = "_s + terms + u" = "_s + f2(v);
        });
    }
    for (int j = 1; j <= 4; ++j) {
        if (m.G(j) == 0)
            continue;
        // Both percentages come from the same position here, a of fine j and b of coarse j, as in
        // the fine loop. Only the roles change: the term taken off uses a instead of b.
        const double a = Abcd.A[j - 1], b = Abcd.B[j - 1];
        const double q = R1(100 * m.G(j));
        const double r = R1((m.S(j) + m.G(j)) * a);
        const double d = R1(100 - (a + b));
        const double v = d == 0 ? R2(0) : R2((q - r) / d);
        writeGraded(false, j, v);
        PicGrading.addLine([&]() -> QString {
            QString formula, terms;
            if (m.S(j) != 0) {
                formula = u"{100x"_s + L.G(j) + u" - "_s + L.A_PRINT[j - 1] + u"("_s + L.S(j) + u"+"_s + L.G(j) +
                          u")} / {"_s + u"100-("_s + L.A_PRINT[j - 1] + u"+"_s + L.B_PRINT[j - 1] + u")}"_s;
                terms = u"("_s + f1(q) + u" - "_s + f1(r) + u") / "_s + f1(d);
            } else {
                formula = u"(100x"_s + L.G(j) + u") / (100-"_s + L.B_PRINT[j - 1] + u")"_s;
                terms = f1(q) + u" / "_s + f1(d);
            }
            return H(false, j) + formula + u" = "_s + terms + u" = "_s + f2(v);
        });
    }
    setLinesHeight();
}

// Adds an aggregate's own off-size grains in full and takes off those the partner brings along: v
// = own(100 + own%)/100 - other·other%/100. With 800 at 4 % against 1000 at 5 % this is 832 - 50 =
// 782, where the closed formula of Grading1 gives about 780.22. There is no divisor, so no zero
// case arises.
void TFieldCOMBIN::Grading2()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double nS = m.CNT_S, nG = m.CNT_G;
    // Sand and gravel are corrected alike, mirrored: each takes its own oversize and gives up the other's
    // undersize. Only the spacing of the printed lines differs, and that spacing is the report's own.
    for (const bool fine : {true, false}) {
        // These choosers turn the one loop body into both formulas. On the fine pass `own` is the
        // fine side with a and `other` the coarse side with b; on the second pass the two change
        // places.
        const auto own = [&](int k) { return fine ? m.S(k) : m.G(k); };
        const auto other = [&](int k) { return fine ? m.G(k) : m.S(k); };
        const auto ownLbl = [&](int k) { return fine ? L.S(k) : L.G(k); };
        const auto otherLbl = [&](int k) { return fine ? L.G(k) : L.S(k); };
        const double* ownPct = fine ? Abcd.A : Abcd.B;
        const double* otherPct = fine ? Abcd.B : Abcd.A;
        const QString* ownPrint = fine ? L.A_PRINT : L.B_PRINT;
        const QString* otherPrint = fine ? L.B_PRINT : L.A_PRINT;
        // One own aggregate against two of the other kind: both of those give up their undersize to it.
        const bool split = fine ? (nS == 1 && nG == 2) : (nG == 1 && nS == 2);
        // Only positions 1 and 2 are corrected. Positions 3 and 4 keep what GradingCorrect put
        // there.
        for (int i = 1; i <= 2; ++i) {
            if (own(i) == 0)
                continue;
            const double q = R1((100 + ownPct[i - 1]) / 100 * own(i));
            // In the ordinary case only the partner at the same position counts. If it is 0 the
            // deduction is 0, and the aggregate simply grows by its own percentage.
            double r = R1(other(i) * otherPct[i - 1] / 100);
            double t = 0;
            // The deductions come from partners 1 and 2 whatever i is. Take S1 800 at 4 % against
            // G1 600 at 5 % and G2 400 at 3 %: 832 - 30 - 12 = 790. The coarse pass is not split;
            // it gives 630 - 32 = 598 for G1 and 412 for G2, so the three again add up to 1800.
            if (split) {
                r = R1(other(1) * otherPct[0] / 100);
                t = R1(other(2) * otherPct[1] / 100);
            }
            const double v = R2(q - r - t);
            writeGraded(fine, i, v);
            PicGrading.addLine([&]() -> QString {
                const QString head = ownLbl(i) + u"x(100+"_s + ownPrint[i - 1];
                QString body;
                if (other(i) == 0) {
                    body = head + (fine ? u")/100"_s : u")/ 100"_s);
                } else if (!split) {
                    body = u"{"_s + head + u")/100} - ("_s + otherLbl(i) + u"x"_s + otherPrint[i - 1] + u"/100) = "_s +
                           f1(q) + u" - "_s + f1(r);
                } else {
                    body = u"{"_s + head + u")/100} - ("_s + otherLbl(1) + u"x"_s + otherPrint[0] + u"/100) - ("_s +
                           otherLbl(2) + u"x"_s + otherPrint[1] + (fine ? u"/100)  = "_s : u"/100) = "_s) + f1(q) +
                           u" - "_s + f1(r) + u" - "_s + f1(t);
                }
                return H(fine, i) + body + u" = "_s + f2(v);
            });
        }
    }
    setLinesHeight();
}

// The chains of "입도보정5" and "입도보정5-2": each aggregate corrected once against each aggregate of the other group
// in turn, each step starting from the result of the one before.
//   coarseUsesFineResults: coarse position j is corrected against the fine chains' results after step j - 1
//   fineUsesCoarseResults: the mirror image (then the coarse chains run and are drawn first)
//   compactBrace: steps 2 to 4 of the fine chains write ")} /{"
void TFieldCOMBIN::gradingChains(bool coarseUsesFineResults, bool fineUsesCoarseResults, bool compactBrace)
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    // steps[group][pos][n]: result of step n of the chain of that position (0 when the step did not run)
    double steps[2][5][5] = {};

    // One aggregate goes through up to four corrections of the Grading1 kind, one for each partner
    // n. It reads `steps` of the other group when partnerFromChains is set, so the chains of that
    // group must all have run before.
    auto runChain = [&](bool fine, int pos, bool partnerFromChains, bool compact) {
        const double own = fine ? m.S(pos) : m.G(pos);
        if (own == 0)
            return;
        const int gi = fine ? 0 : 1;
        const double ownGrade = fine ? Abcd.A[pos - 1] : Abcd.B[pos - 1];
        const QString& ownSym = fine ? L.S(pos) : L.G(pos);
        double prev = 0;
        int last = 0;
        for (int n = 1; n <= 4; ++n) {
            const double partnerSpec = fine ? m.G(n) : m.S(n);
            // Step 1 runs even when partner 1 is 0; then only the aggregate's own percentage and
            // that of position 1 act on it. Later steps without a partner are left out, and `prev`
            // carries the last result over the gap.
            if (n > 1 && partnerSpec == 0)
                continue;
            // The partner's value: the specified one, or the other group's chain after step pos - 1.
            const bool partnerStepped = partnerFromChains && pos >= 2;
            // The first index picks the other group, the second the partner's position, the third
            // the step it had reached. For coarse position 2 at step 1 this is steps[0][1][1]:
            // fine aggregate 1 after its correction against coarse aggregate 1. Position 1 has no
            // earlier step to look up and uses the specified quantity.
            const double partner = partnerStepped ? steps[1 - gi][n][pos - 1] : partnerSpec;
            const double partnerGrade = fine ? Abcd.B[n - 1] : Abcd.A[n - 1];
            // The first step starts from the specified quantity, each later one from the result
            // before it. The steps therefore depend on their order, unlike the sums in Grading9_7.
            const double base = n == 1 ? own : prev;
            const double q = R1(100 * base);
            const double r = R1((base + partner) * partnerGrade);
            const double d = R1(100 - (ownGrade + partnerGrade));
            const double x = d == 0 ? R2(0) : R2((q - r) / d);
            PicGrading.addLine([&]() -> QString {
                const QString& partnerSym = fine ? L.G(n) : L.S(n);
                const QString& partnerGradeSym = fine ? L.B_PRINT[n - 1] : L.A_PRINT[n - 1];
                // The divisor always names a before b, whichever group is being corrected, so the
                // fine symbol comes from pos or from n depending on the side. The same goes for
                // the b symbol below.
                const QString& aSym = fine ? L.A_PRINT[pos - 1] : L.A_PRINT[n - 1];
                const QString& bSym = fine ? L.B_PRINT[n - 1] : L.B_PRINT[pos - 1];
                const QStringView baseSuffix = n == 1 ? QStringView() : stepSuffixView(n - 1);
                const QStringView partnerSuffix = partnerStepped ? stepSuffixView(pos - 1) : QStringView();
                SheetLine l;
                head(l, fine, pos, stepSuffixView(n));
                l << u"{100x" << ownSym << baseSuffix << u" - " << partnerGradeSym << u"(" << ownSym << baseSuffix
                  << u"+" << partnerSym << partnerSuffix << u")}";
                if (compact && n > 1)
                    l << u" /{";
                else
                    l << u" / {";
                l << u"100-(" << aSym << u"+" << bSym << u")}" << u" = " << u"(";
                l.number(m_mode1, q) << u" - ";
                l.number(m_mode1, r) << u") / ";
                l.number(m_mode1, d) << u" = ";
                l.number(m_mode2, x);
                return l.text();
            });
            // Stored under the group being corrected, not the partner's, so that the other group
            // finds it through 1 - gi.
            steps[gi][pos][n] = x;
            prev = x;
            last = n;
        }
        // `last` is at least 1 here, as step 1 is never skipped. The suffix shows the number of
        // the last step that ran and not how many did: with partners at positions 1 and 3 the name
        // ends in "g3" after two steps.
        if (last)
            writeGraded(fine, pos, prev, stepSuffix(last));
    };

    // The group whose results the other one needs has to go first, because the steps not yet run
    // hold 0 in the table. This order is also the order of the rows on the sheet.
    if (fineUsesCoarseResults) {
        for (int j = 1; j <= 4; ++j)
            runChain(false, j, false, false);
        for (int i = 1; i <= 4; ++i)
            runChain(true, i, true, false);
    } else {
        for (int i = 1; i <= 4; ++i)
            runChain(true, i, false, compactBrace);
        for (int j = 1; j <= 4; ++j)
            runChain(false, j, coarseUsesFineResults, false);
    }
    setLinesHeight();
}

// Both groups start from the specified quantities of their partners, however many aggregates there
// are. It is the same call that Grading5 makes for equal counts.
void TFieldCOMBIN::Grading5_2()
{
    gradingChains(false, false, false);
}

// With equal counts the groups do not see each other's results. Otherwise the group with fewer
// aggregates is corrected first from specified quantities, and the larger group then works against
// those results: with one fine and two coarse aggregates, G2 meets S1 as it stood after step 1.
void TFieldCOMBIN::Grading5()
{
    const double nS = SpecMix.CNT_S, nG = SpecMix.CNT_G;
    if (nS == nG)
        gradingChains(false, false, false);
    else if (nS < nG)
        gradingChains(true, false, true);
    else
        gradingChains(false, true, false);
}

// Each aggregate adds its own off-size grains and gives up its share of those in the whole other
// group. With S1 600 at 4 %, a share of 0.75 and one coarse aggregate of 1000 at 5 %: (600 x 104 -
// 1000 x 5 x 0.75) / 100 = (62400 - 3750) / 100 = 586.5.
void TFieldCOMBIN::Grading9_7()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const bool sheet = PicGrading.keepsTexts();
    for (int i = 1; i <= 4; ++i) {
        if (m.S(i) == 0)
            continue;
        // The terms are held at a hundred times the quantity until the last line divides by 100.
        // R1 is therefore applied to the large figures, and moving the division forward would
        // change the result.
        const double q = R1(m.S(i) * (Abcd.A[i - 1] + 100));
        double sum = 0;
        QString items;
        for (int j = 1; j <= 4; ++j) {
            if (m.G(j) == 0)
                continue;
            // R1 is applied to each product and once more to the sum below. Both have to stay for
            // the figures to come out the same.
            sum += R1(m.G(j) * Abcd.B[j - 1] * m.SRATE[i - 1]);
            // Only the text is left out when the sheet keeps none. The sum above must stay ahead
            // of this test, or the stored quantity would depend on whether a worksheet is wanted.
            if (!sheet)
                continue;
            if (!items.isEmpty())
                items += u"+"_s;
            items += u"("_s + L.G(j) + u"x"_s + L.B_PRINT[j - 1] + u"x"_s + L.S(i) + u"비율)"_s;
        }
        const double r = R1(sum);
        const double v = R2((q - r) / 100);
        writeGraded(true, i, v);
        PicGrading.addLine([&]() -> QString {
            return H(true, i) + u"{"_s + L.S(i) + u" x (100+"_s + L.A_PRINT[i - 1] + u")"_s + u" - ("_s + items +
                   u")} / 100 = "_s + f2(v);
        });
    }
    for (int j = 1; j <= 4; ++j) {
        if (m.G(j) == 0)
            continue;
        const double q = R1(m.G(j) * (Abcd.B[j - 1] + 100));
        double sum = 0;
        QString items;
        for (int k = 1; k <= 4; ++k) {
            if (m.S(k) == 0)
                continue;
            // The mirror of the fine loop: the a grains of all fine aggregates, weighted with the
            // share GRATE of this coarse aggregate.
            sum += R1(m.S(k) * Abcd.A[k - 1] * m.GRATE[j - 1]);
            if (!sheet)
                continue;
            if (!items.isEmpty())
                items += u"+"_s;
            items += u"("_s + L.S(k) + u"x"_s + L.A_PRINT[k - 1] + u"x"_s + L.G(j) + u"비율)"_s;
        }
        const double r = R1(sum);
        const double v = R2((q - r) / 100);
        writeGraded(false, j, v);
        PicGrading.addLine([&]() -> QString {
            return H(false, j) + u"{"_s + L.G(j) + u" x (100+"_s + L.B_PRINT[j - 1] + u")"_s + u" - ("_s + items +
                   u")} / 100 = "_s + f2(v);
        });
    }
    setLinesHeight();
}

// ---------------------------------------------------------------------------------------------------------------
// By totals: "입도보정4", "입도보정6", "입도보정8-1", "입도보정8-2", "입도보정8-3"

void TFieldCOMBIN::gradingTotals(TotalsKind kind)
{
    // Corrects the two group totals with the closed formula of Grading1, using one a and one b for
    // the whole mix, and then parts each total among its aggregates. The kinds differ in where a
    // and b come from, in how the parts are weighted and in the wording of the lines.
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double sumS = m.SUM_S, sumG = m.SUM_G;
    const double nS = m.CNT_S, nG = m.CNT_G;
    double a = 0, b = 0;
    // Plain4 uses the first pair of AbcdInput as the values for the whole group, Sum8_1 the ready
    // sums in Abcd, and Each8_3 adds up the four positions itself.
    switch (kind) {
    case TotalsKind::Plain4:
        a = AbcdInput.A[0];
        b = AbcdInput.B[0];
        break;
    case TotalsKind::Sum8_1:
        a = Abcd.A_SUM;
        b = Abcd.B_SUM;
        break;
    case TotalsKind::Each8_3:
        a = Abcd.A[0] + Abcd.A[1] + Abcd.A[2] + Abcd.A[3];
        b = Abcd.B[0] + Abcd.B[1] + Abcd.B[2] + Abcd.B[3];
        break;
    }
    const double both = sumS + sumG;
    double r, r2;
    // Mathematically this equals b·both and a·both. Added up one by one, though, the doubles may
    // differ in their last digits and fall on the other side of a rounding step, so this branch
    // should not be merged with the one below.
    if (kind == TotalsKind::Each8_3) {
        double sb = 0, sa = 0;
        for (int k = 0; k < 4; ++k) {
            sb += Abcd.B[k] * both;
            sa += Abcd.A[k] * both;
        }
        r = R1(sb);
        r2 = R1(sa);
    } else {
        r = R1(b * both);
        r2 = R1(a * both);
    }
    const double q = R1(100 * sumS);
    // The two totals share this divisor, so when it is 0 both become R2(0).
    const double d = R1(100 - (a + b));
    const double sgt = d == 0 ? R2(0) : R2((q - r) / d);
    const double q2 = R1(100 * sumG);
    const double ggt = d == 0 ? R2(0) : R2((q2 - r2) / d);
    const bool always = kind == TotalsKind::Each8_3;
    // When a group is not parted, its total is itself the result and goes to position 1, so a lone
    // aggregate has to sit there. Each8_3 prints and writes the parts even for one aggregate.
    const bool sParts = always || nS >= 2;
    const bool gParts = always || nG >= 2;

    auto partLines = [&](bool fine, double total) {
        for (int i = 1; i <= 4; ++i) {
            const double given = fine ? m.S(i) : m.G(i);
            if (given == 0)
                continue;
            // "입도보정4" parts by the usage shares; without shares (none entered) by the specified quantities,
            // so that the aggregates keep their part of the total instead of all becoming 0.
            const double* usage = fine ? MixPer.SG_BI : MixPer.BG_BI;
            // The test is on the sum of all four shares. Once shares are entered, an aggregate
            // without one gets 0 although its specified quantity is not 0.
            const bool byUsage = kind == TotalsKind::Plain4 && usage[0] + usage[1] + usage[2] + usage[3] != 0;
            // The share passes through RR before it multiplies the total, so the parts need not
            // add up exactly to the total printed above them. The line shows the same k, which
            // lets a reader check the product.
            const double k = byUsage ? RR(usage[i - 1] / 100) : RR(safeDiv(given, fine ? sumS : sumG));
            const double part = R2(k * total);
            writeGraded(fine, i, part);
            PicGrading.addLine([&]() -> QString {
                const QString& sym = fine ? L.S(i) : L.G(i);
                const QString tot = fine ? u"Sgt"_s : u"Ggt"_s;
                QString formula;
                // Only the wording depends on the kind here; the figures behind it were settled
                // above.
                switch (kind) {
                case TotalsKind::Plain4:
                    formula = tot + u" x "_s + sym + u"사용%/100 "_s;
                    break;
                case TotalsKind::Sum8_1:
                    formula = tot + u" x "_s + sym + (fine ? u"/(∑S )"_s : u"/(∑G )"_s);
                    break;
                case TotalsKind::Each8_3:
                    formula = tot + u" x ( "_s + sym + (fine ? u" / ∑S )"_s : u" / ∑G )"_s);
                    break;
                }
                return blanks(5) + sheetPadRightAligned(sym + u"g"_s, 5) + u"   = "_s + formula + u" = "_s + f2(total) +
                       u" x "_s + fR(k) + u" = "_s + f2(part);
            });
        }
    };

    // Fine total. One fine aggregate: the corrected total is that aggregate. With no fine aggregate there is nothing
    // to write it to.
    if (!sParts && nS >= 1)
        writeGraded(true, 1, sgt);
    // The total's line is added even when there is no fine aggregate, so the sheet has this row
    // for every mix that comes here.
    PicGrading.addLine([&]() -> QString {
        QString head, formula;
        if (kind == TotalsKind::Each8_3) {
            head = totalHeader(u"S"_s, u"Sgt"_s);
            formula = u"{ (100 x ∑S) - ∑(b x (∑S + ∑G) ) } / { 100 - (∑a+∑b) }"_s;
        } else if (sParts) {
            head = totalHeader(u"S"_s, u"Sgt"_s);
            if (kind == TotalsKind::Plain4)
                formula = nG >= 2 ? u"{100 x ∑S - b(∑S + ∑G)} / {100-(a+b)}"_s
                                  : u"{100 x ∑S - b(∑S + "_s + L.G(1) + u")} / {100-(a+b)}"_s;
            else
                formula = nG >= 2 ? u"{100 x ∑S - ∑b(∑S + ∑G)} / {100-(∑a+∑b)}"_s
                                  : u"{100 x ∑S - ∑b(∑S + "_s + L.G(1) + u")} / (100-(∑a+∑b)}"_s;
        } else {
            head = totalHeader(u"S"_s, L.S(1) + u"g"_s);
            // Both branches of the ?: are wrapped in QString because two concatenations of
            // different length have different types under QStringBuilder, and ?: needs a common
            // one. Where one branch is a plain literal the other converts to it by itself.
            if (kind == TotalsKind::Plain4)
                formula = nG >= 2 ? QString(u"{100 x "_s + L.S(1) + u" - b("_s + L.S(1) + u" + ∑G)} / {100-(a+b)}"_s)
                                  : QString(u"{100 x "_s + L.S(1) + u" - b("_s + L.S(1) + u" + "_s + L.G(1) +
                                            u")} / {100-(a+b)}"_s);
            else
                formula = nG >= 2 ? QString(u"{100 x "_s + L.S(1) + u" - ∑b("_s + L.S(1) + u" + ∑G)} / {100-(∑a+∑b)}"_s)
                                  : QString(u"{100 x "_s + L.S(1) + u" - ∑b("_s + L.S(1) + u" + "_s + L.G(1) +
                                            u")} / {100-(∑a+∑b)}"_s);
        }
        return head + formula + u" = "_s + u"("_s + f1(q) + u" - "_s + f1(r) + u") / "_s + f1(d) + u" = "_s + f2(sgt);
    });
    // The parts follow after the line of their total, since rows appear in the order in which they
    // are added.
    if (sParts)
        partLines(true, sgt);

    // Coarse total.
    if (!gParts && nG >= 1)
        writeGraded(false, 1, ggt);
    PicGrading.addLine([&]() -> QString {
        QString head, formula;
        if (kind == TotalsKind::Each8_3) {
            head = totalHeader(u"G"_s, u"Ggt"_s);
            formula = u"{ (100 x ∑G) - ∑(a x (∑S + ∑G) ) } / { 100 - (∑a+∑b) }"_s;
        } else if (gParts) {
            head = totalHeader(u"G"_s, u"Ggt"_s);
            if (kind == TotalsKind::Plain4)
                formula = u"{100 x ∑G) - a(∑S + ∑G)} / (100-(a+b))"_s;
            else
                formula = nS >= 2 ? u"{100 x ∑G - ∑a(∑S + ∑G)} / {100-(∑a+∑b)}"_s
                                  : u"{100 x ∑G - ∑a("_s + L.S(1) + u" + ∑G)} / {100-(∑a+∑b)}"_s;
        } else {
            head = totalHeader(u"G"_s, L.G(1) + u"g"_s);
            if (kind == TotalsKind::Plain4)
                formula = nS >= 2 ? QString(u"{100 x "_s + L.G(1) + u" - a(∑S +"_s + L.G(1) + u")} / {100-(a+b)}"_s)
                                  : QString(u"{100 x "_s + L.G(1) + u" - a("_s + L.S(1) + u" + "_s + L.G(1) +
                                            u")} / {100-(a+b)}"_s);
            else
                formula = nS >= 2 ? QString(u"{100 x "_s + L.G(1) + u" - ∑a(∑S + "_s + L.G(1) + u")} / {100-(a+b)}"_s)
                                  : QString(u"{100 x "_s + L.G(1) + u" - ∑a("_s + L.S(1) + u" + "_s + L.G(1) +
                                            u")} / {100-(a+b)}"_s);
        }
        return head + formula + u" = "_s + u"("_s + f1(q2) + u" - "_s + f1(r2) + u") / "_s + f1(d) + u" = "_s + f2(ggt);
    });
    if (gParts)
        partLines(false, ggt);
    setLinesHeight();
}

void TFieldCOMBIN::Grading4()
{
    gradingTotals(TotalsKind::Plain4);
}

void TFieldCOMBIN::Grading8_1()
{
    gradingTotals(TotalsKind::Sum8_1);
}

void TFieldCOMBIN::Grading8_3()
{
    gradingTotals(TotalsKind::Each8_3);
}

// Uses averages weighted by the shares in place of sums. With S 800 at 4 %, and G 1000 made up of
// 0.6 at 5 % and 0.4 at 3 %, bw is 4.2 and aw is 4, so d = 91.8. The totals are (80000 - 4.2 x
// 1800) / 91.8, about 789.11, and (100000 - 4 x 1800) / 91.8, about 1010.89, together 1800.
void TFieldCOMBIN::Grading8_2()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double sumS = m.SUM_S, sumG = m.SUM_G;
    const double nS = m.CNT_S, nG = m.CNT_G;
    double bw = 0, aw = 0, weighted = 0;
    for (int k = 0; k < 4; ++k) {
        // bw and aw are sums of products that each went through RR, while `weighted` adds the bare
        // products and is treated only once, in d. So 100 - (aw + bw) need not equal d to the last
        // digit, and one cannot stand in for the other.
        bw += RR(m.GRATE[k] * Abcd.B[k]);
        aw += RR(m.SRATE[k] * Abcd.A[k]);
        weighted += m.SRATE[k] * Abcd.A[k] + m.GRATE[k] * Abcd.B[k];
    }
    bw = RR(bw);
    aw = RR(aw);
    const double t = R1(sumS + sumG);
    const double d = R1(100 - weighted);
    const double qS = R1(100 * sumS);
    const double qG = R1(100 * sumG);
    // The product bw·t goes into the difference as it is, without R1, unlike the second term of
    // the other total formulas.
    const double sgt = d == 0 ? R2(0) : R2((qS - bw * t) / d);
    const double ggt = d == 0 ? R2(0) : R2((qG - aw * t) / d);

    auto side = [&](bool fine) {
        const double count = fine ? nS : nG;
        const double total = fine ? sgt : ggt;
        // A single aggregate takes the whole total at position 1. With none, nothing is stored,
        // but the two lines below are still written.
        if (count < 2 && count >= 1)
            writeGraded(fine, 1, total);
        PicGrading.addLine([&]() -> QString {
            QString head;
            if (count >= 2)
                head = totalHeader(fine ? u"S"_s : u"G"_s, fine ? u"Sgt"_s : u"Ggt"_s, 5, 3);
            else
                head = fine ? totalHeader(u"S"_s, L.S(1) + u"g"_s, 4, 3) : totalHeader(u"G"_s, L.G(1) + u"g"_s, 5, 3);
            return head +
                   (fine ? u"{100x∑S-∑(G비율x5mm통과율)x(∑S+∑G)} / {100-(∑(S비율*5mm남은율)+∑(G비율*5mm통과율))}"_s
                         : u"{100x∑G-∑(S비율 x5mm남은율)x(∑S+∑G)} / {100-(∑(S비율*5mm남은율)+∑(G비율*5mm통과율))}"_s);
        });
        // Ten blanks and " = " make 13 cells, as wide as a header with fields of 5, 5 and 3, so
        // the numbers begin under the formula.
        PicGrading.addLine([&]() -> QString {
            return blanks(10) + u" = "_s + u"("_s + f1(fine ? qS : qG) + u" - ("_s + fR(fine ? bw : aw) + u"x"_s +
                   f1(t) + u")) / "_s + f1(d) + u" = "_s + f2(total);
        });
        // One aggregate already has its quantity, and parting the total would only repeat it.
        if (count < 2)
            return;
        for (int i = 1; i <= 4; ++i) {
            const double given = fine ? m.S(i) : m.G(i);
            if (given == 0)
                continue;
            const double k = RR(safeDiv(given, fine ? sumS : sumG));
            const double part = R2(k * total);
            writeGraded(fine, i, part);
            const QString& sym = fine ? L.S(i) : L.G(i);
            PicGrading.addLine([&]() -> QString {
                return blanks(5) + sheetPadRightAligned(sym + u"g"_s, 5) + u" = "_s +
                       (fine ? u"Sgt x "_s : u"Ggt x "_s) + sym + (fine ? u"/(∑S )"_s : u"/(∑G )"_s) + u" = "_s +
                       f2(total) + u" x "_s + fR(k) + u" = "_s + f2(part);
            });
        }
    };
    // The two calls share no results, so their order affects only the rows: fine ones first.
    side(true);
    side(false);
    setLinesHeight();
}

// Corrects the totals as Gradings by totals do, then shifts the fine share of the volume by the
// difference in fineness modulus while keeping the total volume. With volumes of 300 and 300 and a
// modulus of 2.9 against 2.8, S/a goes from 50 to 50.5; at densities 2.6 and 2.65 the totals
// become 600 x 0.505 x 2.6 = 787.8 and 600 x 0.495 x 2.65 = 787.05.
void TFieldCOMBIN::Grading6()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double sumS = m.SUM_S, sumG = m.SUM_G;
    const double nS = m.CNT_S, nG = m.CNT_G;
    // Only the first pair of the entered percentages is used, and it stands for the group as a
    // whole.
    const double a = AbcdInput.A[0], b = AbcdInput.B[0];
    const QString one = u"1"_s, two = u"2"_s, three = u"3"_s;
    // A line of the worksheet; `numbers` makes its terms and result, only when the worksheet keeps texts.
    auto line = [&](const QString& caption, const QString& name, const QString& formula, auto&& numbers) {
        PicGrading.addLine([&]() -> QString {
            return sheetPadLeftAligned(caption, 12) + sheetPadRightAligned(name, 5) + u" = "_s + formula + u" = "_s +
                   numbers();
        });
    };

    const double q = R1(100 * sumS);
    const double r = R1((sumS + sumG) * b);
    const double d = R1(100 - (b + a));
    const double sg = d == 0 ? R2(0) : R2((q - r) / d);
    line(u"잔골재보정"_s, u"Sg"_s, u"{100x∑S - b( ∑S + ∑G)} / {100-(a+b)}"_s,
         [&]() -> QString { return u"("_s + f1(q) + u" - "_s + f1(r) + u") / "_s + f1(d) + u" = "_s + f2(sg); });
    const double q2 = R1(100 * sumG);
    const double r2 = R1((sumG + sumS) * a);
    const double gg = d == 0 ? R2(0) : R2((q2 - r2) / d);
    line(u"굵은골재보정"_s, u"Gg"_s, u"{100x∑G - a( ∑S + ∑G )} / {100-(a+b)}"_s,
         [&]() -> QString { return u"("_s + f1(q2) + u" - "_s + f1(r2) + u") / "_s + f1(d) + u" = "_s + f2(gg); });
    // Percentage points of S/a: a fine aggregate coarser than the reference by 0.1 raises S/a by
    // 0.5, a finer one lowers it.
    const double fm = RoundByMode(one, (SG_FM - ST_FM) * 5);
    line(u"조립율보정"_s, u"FM"_s, u"(잔골재FM - 기준FM) x 5 "_s, [&]() -> QString {
        return u"("_s + f1(SG_FM) + u" - "_s + f1(ST_FM) + u") x 5 "_s + u" = "_s + FormatByMode(one, {}, fm);
    });
    const double sv = RoundByMode(one, safeDiv(sg, SG_MILDO));
    const double gv = RoundByMode(one, safeDiv(gg, BG_MILDO));
    // fm is added after the ratio has been turned into a percentage, and both pass through the
    // mode together. The test for 0 keeps a missing volume from causing a division by zero.
    const double sa = sv + gv == 0 ? 0.0 : RoundByMode(one, sv / (sv + gv) * 100 + fm);
    line(u"S/a보정"_s, u"S/a"_s, u"(SV / (SV+GV)) x 100 + FM "_s, [&]() -> QString {
        return u"("_s + FormatByMode(one, {}, sv) + u" / "_s + FormatByMode(one, {}, sv + gv) + u") x 100 + "_s +
               FormatByMode(one, {}, fm) + u" = "_s + FormatByMode(one, {}, sa);
    });
    const double v = sv + gv;
    // Without densities there are no volumes to share out: the aggregates stay as specified rather than all
    // becoming 0.
    if (v == 0) {
        // Four lines are already on the sheet at this point, so the height must be set before
        // leaving.
        setLinesHeight();
        return;
    }
    const double ks = RoundByMode(three, sa / 100);
    // Volume times share gives the fine volume, and the density turns it back into mass. It is the
    // same density that divided sg above, so with an unchanged S/a the mass comes back apart from
    // rounding.
    const double sgt = R2(v * ks * SG_MILDO);
    if (nS < 2 && nS >= 1)
        writeGraded(true, 1, sgt);
    line(u"보정후S"_s, nS < 2 ? L.S(1) + u"g"_s : u"Sgt"_s, u"(SV+GV) x S/a보정값 x S비중"_s, [&]() -> QString {
        return FormatByMode(one, {}, v) + u" x "_s + FormatByMode(three, {}, ks) + u" x "_s +
               FormatByMode(two, {}, SG_MILDO) + u" = "_s + f2(sgt);
    });
    // Worked out from 100 - sa and not as 1 - ks. Each share goes through the mode by itself, so
    // the two need not add up to exactly 1.
    const double kg = RoundByMode(three, (100 - sa) / 100);
    const double ggt = R2(v * kg * BG_MILDO);
    if (nG < 2 && nG >= 1)
        writeGraded(false, 1, ggt);
    line(u"보정후G"_s, nG < 2 ? L.G(1) + u"g"_s : u"Ggt"_s, u"(SV+GV) x (100-S/a보정값) x G비중"_s, [&]() -> QString {
        return FormatByMode(one, {}, v) + u" x "_s + FormatByMode(three, {}, kg) + u" x "_s +
               FormatByMode(two, {}, BG_MILDO) + u" = "_s + f2(ggt);
    });
    auto parts = [&](bool fine) {
        const double total = fine ? sgt : ggt;
        const double sum = fine ? sumS : sumG;
        for (int i = 1; i <= 4; ++i) {
            const double given = fine ? m.S(i) : m.G(i);
            if (given == 0)
                continue;
            // The share is used unrounded and the part goes through R1, where gradingTotals
            // applies RR to the share and R2 to the part. The printed line shows the two
            // quantities instead of the share.
            const double part = R1(safeDiv(given, sum) * total);
            writeGraded(fine, i, part);
            const QString& sym = fine ? L.S(i) : L.G(i);
            PicGrading.addLine([&]() -> QString {
                return sheetPadLeftAligned(sym, 12) + sheetPadRightAligned(sym + u"g"_s, 5) + u"   = "_s +
                       (fine ? u"Sgt x "_s : u"Ggt x "_s) + sym + (fine ? u" / ∑S"_s : u" / ∑G"_s) + u" = "_s +
                       f1(total) + u" x "_s + f1(given) + u" / "_s + f1(sum) + u" = "_s + f2(part);
            });
        }
    };
    // With one aggregate the total was already stored at position 1, and with none there is
    // nothing to part.
    if (nS >= 2)
        parts(true);
    if (nG >= 2)
        parts(false);
    setLinesHeight();
}

// ---------------------------------------------------------------------------------------------------------------
// By distributed shares: "입도보정3", "입도보정7-1"/"입도보정7-2"

void TFieldCOMBIN::Grading3()
{
    // Splits a and b so that each pair of a fine and a coarse aggregate has percentages of its
    // own, then adds up one fraction per pair. For S1 800 at 4 % with G1 600 at 5 % and G2 400 at
    // 3 %, a splits into 2.4 and 1.6: (80000 - 1400 x 5) / 92.6 + (1.6 x 800 - 3 x 400) / 95.4,
    // about 788.34 + 0.84 = 789.18.
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double sumS = m.SUM_S, sumG = m.SUM_G;
    // A[k][j]: share of a of fine position k belonging to coarse position j; B[j][k]: share of b of coarse
    // position j belonging to fine position k. The position that completes its group's total, and always position
    // 4, takes the unrounded remainder so that each set of shares adds up to its a or b.
    double A[5][5] = {}, B[5][5] = {}; // A[k][j] = A(k, j), B[j][k] = B(j, k)
    // own[w][p]: share of the grading value of position w (of one group) that belongs to position p of the other.
    auto share = [&](double own[5][5], bool overCoarse) {
        // The values of one group are divided by the quantities of the other: a is spread over the
        // coarse aggregates and b over the fine ones, always in proportion to quantity.
        const double sum = overCoarse ? sumG : sumS;
        auto qty = [&](int p) { return overCoarse ? m.G(p) : m.S(p); };
        for (int p = 1; p <= 4; ++p) {
            if (qty(p) == 0)
                continue;
            // Shares are worked out for all four positions w, used or not. A position p without
            // quantity is skipped and keeps 0, which is why the remainders below may subtract
            // own[w][1] to own[w][3] without asking whether they were set.
            for (int w = 1; w <= 4; ++w) {
                const double whole = overCoarse ? Abcd.A[w - 1] : Abcd.B[w - 1];
                double v = safeDiv(qty(p), sum) * whole;
                if (p == 1) {
                    // A lone aggregate takes the whole value, with no RT, so that nothing is lost
                    // to rounding.
                    v = qty(1) == sum ? whole : RT(v);
                } else if (p == 2) {
                    // True when position 2 is the last one in use. With quantities 600 and 400 and
                    // a whole of 4, position 1 gets 2.4 and position 2 gets 4 - 2.4 = 1.6. The
                    // comparison is exact; if the difference misses by a last digit, the
                    // proportional share through RT is used instead.
                    v = sum - qty(1) == qty(2) ? whole - own[w][1] : RT(v);
                } else if (p == 3) {
                    v = sum - qty(1) - qty(2) == qty(3) ? whole - own[w][1] - own[w][2] : RT(v);
                } else {
                    // Nothing can follow position 4, so it takes the remainder without a test.
                    v = whole - own[w][1] - own[w][2] - own[w][3];
                }
                own[w][p] = v;
            }
        }
    };
    share(A, true);
    share(B, false);

    // Marks tell the shares of one percentage apart in the formulas: one stroke for the first
    // partner, two for the second and so on. The text names the partner by its rank and not by its
    // position.
    auto mark = [](int rank) -> QString {
        switch (rank) {
        case 1:
            return u"'"_s;
        case 2:
            return u"\""_s;
        case 3:
            return u"\"'"_s;
        case 4:
            return u"\"\""_s;
        default:
            return {};
        }
    };
    // Counts the positions in use up to pos, so the marks have no gaps: with quantities at
    // positions 1 and 3, position 3 has rank 2 and is marked with two strokes.
    auto rankOf = [&](bool fine, int pos) {
        int r = 0;
        for (int p = 1; p <= pos; ++p)
            if ((fine ? m.S(p) : m.G(p)) != 0)
                ++r;
        return r;
    };

    // One row for each aggregate: the symbol, its fractions joined by "+", then the result. The
    // fraction texts must have been collected before, and the list stays empty when the sheet
    // keeps no texts.
    auto entry = [&](bool fine, int pos, const QList<std::pair<QString, QString>>& fractions, double v) {
        PicGrading.addLine([&]() -> FieldMixSheetRow {
            FieldMixSheetRow row;
            row.fractionRow = true;
            row.items.reserve(3 * fractions.size() + 3);
            const QString& sym = fine ? L.S(pos) : L.G(pos);
            row.items.append(text(sheetPadLeftAligned(sym + u"g"_s, 10)));
            for (qsizetype t = 0; t < fractions.size(); ++t) {
                if (t > 0) {
                    row.items.append(gap(10));
                    row.items.append(text(u"+ "_s));
                }
                row.items.append(fraction(fractions[t].first, fractions[t].second));
            }
            row.items.append(column(80));
            row.items.append(text(u" = "_s + f2(v)));
            return row;
        });
    };
    const bool sheet = PicGrading.keepsTexts();

    for (int i = 1; i <= 4; ++i) {
        if (m.S(i) == 0)
            continue;
        double total = 0;
        bool first = true;
        QList<std::pair<QString, QString>> fr;
        for (int j = 1; j <= 4; ++j) {
            if (m.G(j) == 0)
                continue;
            // The same pair of shares forms the divisor of this fraction and of the matching one
            // in the coarse loop. That is what makes the two sides of a pair balance.
            const double den = 100 - (A[i][j] + B[j][i]);
            // The first fraction equals S + (a'S - b'G) / den, so it already contains the
            // aggregate itself. The later ones add only the exchange with their partner; the full
            // formula there would count the aggregate once more for each partner.
            if (first)
                total += safeDiv(100 * m.S(i) - (m.S(i) + m.G(j)) * B[j][i], den);
            else
                total += safeDiv(A[i][j] * m.S(i) - B[j][i] * m.G(j), den);
            if (sheet) {
                // The mark on a follows the coarse partner and the mark on b the fine one, because
                // a is spread over the coarse aggregates and b over the fine ones.
                const QString la = L.A_PRINT[i - 1] + mark(rankOf(false, j));
                const QString lb = L.B_PRINT[j - 1] + mark(rankOf(true, i));
                if (first)
                    fr.append({u" 100x"_s + L.S(i) + u"-"_s + lb + u"("_s + L.S(i) + u"+"_s + L.G(j) + u")"_s,
                               u"100 - ("_s + la + u"+"_s + lb + u")"_s});
                else
                    fr.append({u" "_s + la + u"x"_s + L.S(i) + u" - "_s + lb + u"x"_s + L.G(j),
                               u"100 - ("_s + la + u"+"_s + lb + u")"_s});
            }
            // Set only after a partner has been used. Skipped positions leave it alone, so the
            // full formula goes to the first partner present even if that is not position 1.
            first = false;
        }
        const double v = R2(total);
        writeGraded(true, i, v);
        entry(true, i, fr, v);
    }
    for (int j = 1; j <= 4; ++j) {
        if (m.G(j) == 0)
            continue;
        double total = 0;
        bool first = true;
        QList<std::pair<QString, QString>> fr;
        for (int k = 1; k <= 4; ++k) {
            if (m.S(k) == 0)
                continue;
            // A is indexed by the fine position first and B by the coarse position first, so the
            // indices change places between the two arrays.
            const double den = 100 - (A[k][j] + B[j][k]);
            if (first)
                total += safeDiv(100 * m.G(j) - (m.G(j) + m.S(k)) * A[k][j], den);
            else
                total += safeDiv(B[j][k] * m.G(j) - A[k][j] * m.S(k), den);
            if (sheet) {
                const QString la = L.A_PRINT[k - 1] + mark(rankOf(false, j));
                const QString lb = L.B_PRINT[j - 1] + mark(rankOf(true, k));
                if (first)
                    fr.append({u" 100x"_s + L.G(j) + u"-"_s + la + u"("_s + L.G(j) + u"+"_s + L.S(k) + u")"_s,
                               u"100 - ("_s + la + u"+"_s + lb + u")"_s});
                else
                    fr.append({u" "_s + lb + u"x"_s + L.G(j) + u" - "_s + la + u"x"_s + L.S(k),
                               u"100 - ("_s + la + u"+"_s + lb + u")"_s});
            }
            first = false;
        }
        // With no fine aggregate there is nothing to exchange: the coarse aggregate stays as specified.
        if (first)
            continue;
        const double v = R2(total);
        writeGraded(false, j, v);
        entry(false, j, fr, v);
    }

    // Texts of the shares for the callers' grids: "a (share to G1,share to G2,…)", each written in one go after
    // what the field held (a blank one takes no comma before the first share).
    auto shares = [&](QString& field, const QString& mode, double whole, bool inUse, auto share, const double* qty) {
        // An aggregate that is not in the mix gets an empty text, so nothing from an earlier mix
        // remains in the grid.
        if (!inUse) {
            field.clear();
            return;
        }
        SheetLine l;
        // The old content is written inside the brackets ahead of the shares, so the field is an
        // input as well as the output. Running this twice without resetting the field would nest
        // the first text in the second.
        l << formatByText(roundingMode(mode), false, whole) << u" (" << field;
        bool comma = !field.trimmed().isEmpty();
        for (int p = 1; p <= 4; ++p) {
            if (qty[p - 1] == 0)
                continue;
            if (comma)
                l << u",";
            l.number(m_modeShare, share(p));
            comma = true;
        }
        l << u")";
        field = l.text();
    };
    for (int p = 1; p <= 4; ++p) {
        // a is spread over the coarse aggregates, so the quantities that decide which shares are
        // shown start at kG1; for b below they start at kS1. The pointer relies on the four
        // quantities of a group lying one after the other in Qty.
        shares(
            Abcd.IPDO3_A[p - 1], Abcd.A_DECIMAL[p - 1], Abcd.A[p - 1], m.S(p) != 0, [&](int j) { return A[p][j]; },
            m.Qty + kG1);
        shares(
            Abcd.IPDO3_B[p - 1], Abcd.B_DECIMAL[p - 1], Abcd.B[p - 1], m.G(p) != 0, [&](int i) { return B[p][i]; },
            m.Qty + kS1);
    }
    setFractionRowsHeight();
}

// Corrects an aggregate separately against each partner, always starting from the specified
// quantity, and takes off the sum of the single changes. With 800 against 600 (percentages 2 and
// 5) and 400 (2 and 3) the results are about 784.95 and 804.21, so v = 800 - (15.05 - 4.21), about
// 789.16.
void TFieldCOMBIN::Grading7()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    // Items are set two to a row; the summary of an aggregate follows its last item on the same row when there is
    // room, else on a row of its own.
    const bool sheet = PicGrading.keepsTexts();
    FieldMixSheetRow row;
    bool pending = false; // an item waits on the current row
    auto flush = [&] {
        // std::exchange hands the finished row to the sheet and leaves an empty one for the next
        // items. When no texts are kept nothing was put into the row, and the call only counts it.
        PicGrading.addLine([&]() -> FieldMixSheetRow { return std::exchange(row, FieldMixSheetRow()); });
        pending = false;
    };
    // `makeItem` builds the item's text, only when the worksheet keeps texts.
    auto place = [&](auto&& makeItem, bool summary) {
        // The flag `pending` is kept up whether or not texts are, so the row count and the height
        // come out the same in both cases. With three partners, items 1 and 2 share a row and the
        // summary joins item 3; with two, the summary stands alone.
        if (!pending) {
            if (sheet)
                row.items.append(text(makeItem()));
            if (summary)
                flush();
            else
                pending = true;
        } else {
            if (sheet) {
                row.items.append(gap(10));
                row.items.append(text(makeItem()));
            }
            flush();
        }
    };
    auto exchange = [&](bool fine, int pos) {
        const double own = fine ? m.S(pos) : m.G(pos);
        if (own == 0)
            return;
        const QString& sym = fine ? L.S(pos) : L.G(pos);
        double taken = 0;
        QString items;
        for (int n = 1; n <= 4; ++n) {
            const double other = fine ? m.G(n) : m.S(n);
            if (other == 0)
                continue;
            // Turns "own and partner" into "fine and coarse", so that both directions read the
            // same pair of table entries. The two tables have opposite index orders.
            const int i = fine ? pos : n; // fine position
            const int g = fine ? n : pos; // coarse position
            const double m1 = Abcd.G_IN_S[i - 1][g - 1];
            const double m2 = Abcd.S_IN_G[g - 1][i - 1];
            const double den = 100 - (m1 + m2);
            // The term taken off uses the percentage of the partner's grains: m2 when a fine
            // aggregate is corrected, m1 when a coarse one is. The divisor is the same both ways.
            const double x = den == 0 ? R2(0) : R2((100 * own - (own + other) * (fine ? m2 : m1)) / den);
            place(
                [&]() -> QString {
                    // The mapped numbers serve only as labels in the printed formula. The
                    // percentages above were looked up by position.
                    const QString sMap = num(m.SMAP[i - 1]);
                    const QString gMap = num(m.GMAP[g - 1]);
                    const QString& otherSym = fine ? L.G(n) : L.S(n);
                    QString item = sym + num(n) + u" ="_s + u"{100x"_s + sym + u"-"_s;
                    if (fine)
                        item += u"g"_s + gMap + u"s"_s + sMap + u"x("_s + sym + u"+"_s + otherSym + u")}/("_s +
                                u"100-g"_s + gMap + u"s"_s + sMap + u"-"_s + u"s"_s + sMap + u"g"_s + gMap + u")"_s;
                    else
                        item += u"s"_s + sMap + u"g"_s + gMap + u"x("_s + sym + u"+"_s + otherSym + u")}/("_s +
                                u"100-s"_s + sMap + u"g"_s + gMap + u"-"_s + u"g"_s + gMap + u"s"_s + sMap + u")"_s;
                    item += u"="_s + f2(x);
                    return item;
                },
                false);
            // Negative when the correction against this partner makes the aggregate larger; the
            // final subtraction then adds it. x has already been through R2 here, so the printed
            // differences add up to the stored result.
            taken += own - x;
            if (sheet)
                items += u"-("_s + sym + u"-"_s + sym + num(n) + u")"_s;
        }
        const double v = R2(own - taken);
        writeGraded(fine, pos, v);
        // The summary always closes the row, on either path through `place`. No item is left
        // waiting when the next aggregate begins.
        place([&]() -> QString { return sym + u"g"_s + u" ="_s + sym + items + u" = "_s + f2(v); }, true);
    };
    for (int i = 1; i <= 4; ++i)
        exchange(true, i);
    for (int j = 1; j <= 4; ++j)
        exchange(false, j);
    setLinesHeight();
}

// ---------------------------------------------------------------------------------------------------------------
// "입도보정9-1" to "입도보정9-6", "입도보정11", "학회권장식"

void TFieldCOMBIN::Grading9_1()
{
    // Adds an aggregate's own off-size grains and takes off those of the other group, with no
    // divisor other than 100. How the coarse side is treated depends on the counts and, with more
    // than one coarse aggregate, on which position carries the slot code "G2".
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double nS = m.CNT_S, nG = m.CNT_G;
    const QString c1 = SlotCode.G(1), c2 = SlotCode.G(2);
    const bool sheet = PicGrading.keepsTexts();
    // A line of the worksheet; `numText` and `sub` make its two terms, only when the worksheet keeps texts.
    auto line = [&](bool fine, int pos, auto&& numText, auto&& sub, double v) {
        PicGrading.addLine([&]() -> QString {
            return H(fine, pos) + u"("_s + numText() + u" - "_s + sub() + u") / 100 = "_s + f2(v);
        });
    };
    const double* a = Abcd.A;
    const double* b = Abcd.B;
    // One of each: the two deductions mirror each other, so what one side gains the other loses.
    // With 800 at 4 % and 1000 at 5 %, s = (83200 - 5000) / 100 = 782 and g = (105000 - 3200) /
    // 100 = 1018, together 1800.
    if (nS == 1 && nG == 1) {
        const double s = R2(((100 + a[0]) * m.S(1) - m.G(1) * b[0]) / 100);
        const double g = R2(((100 + b[0]) * m.G(1) - m.S(1) * a[0]) / 100);
        writeGraded(true, 1, s);
        line(
            true, 1, [&]() -> QString { return L.S(1) + u" x (100+"_s + L.A_PRINT[0] + u")"_s; },
            [&]() -> QString { return L.G(1) + u"x"_s + L.B_PRINT[0]; }, s);
        writeGraded(false, 1, g);
        line(
            false, 1, [&]() -> QString { return L.G(1) + u" x (100+"_s + L.B_PRINT[0] + u")"_s; },
            [&]() -> QString { return L.S(1) + u"x"_s + L.A_PRINT[0]; }, g);
        setLinesHeight();
        return;
    }
    auto fineNum = [&](int i) -> QString {
        return u"100 x "_s + L.S(i) + u" + "_s + L.S(i) + u" x "_s + L.A_PRINT[i - 1];
    };
    auto coarseNum = [&](int j) -> QString {
        return u"100 x "_s + L.G(j) + u" + "_s + L.G(j) + u" x "_s + L.B_PRINT[j - 1];
    };
    double K = 0;
    QString KT;
    for (int k = 1; k <= 4; ++k) {
        if (m.S(k) == 0)
            continue;
        // K is in hundredths, quantity times percent, and fits into the formulas below before
        // their division by 100. It takes in all fine aggregates, whereas the fine side uses
        // shares.
        K += m.S(k) * a[k - 1];
        if (!sheet)
            continue;
        if (!KT.isEmpty())
            KT += u" - "_s;
        KT += L.S(k) + (nG == 1 ? u" x "_s : u"x"_s) + L.A_PRINT[k - 1];
    }
    if (nG == 1) {
        for (int i = 1; i <= 4; ++i) {
            if (m.S(i) == 0)
                continue;
            // The undersize of the single coarse aggregate is divided among the fine ones by
            // SRATE. Only the whole expression passes through R2; the terms themselves are not
            // treated, unlike in Grading9_7.
            const double v = R2(((100 + a[i - 1]) * m.S(i) - m.G(1) * b[0] * m.SRATE[i - 1]) / 100);
            writeGraded(true, i, v);
            line(
                true, i, [&] { return fineNum(i); },
                [&]() -> QString { return L.G(1) + u" x "_s + L.B_PRINT[0] + u" x "_s + L.S(i) + u"비율"_s; }, v);
        }
        const double g = R2(((100 + b[0]) * m.G(1) - K) / 100);
        writeGraded(false, 1, g);
        line(
            false, 1, [&] { return coarseNum(1); }, [&] { return KT; }, g);
        setLinesHeight();
        return;
    }
    for (int i = 1; i <= 4; ++i) {
        if (m.S(i) == 0)
            continue;
        const double rs = m.SRATE[i - 1];
        double t;
        QString sub;
        // The position coded "G2" takes no part in the exchange, so the deduction rests on the
        // other of the first two positions alone: coded first, it leaves G(2) with b[1]; coded
        // second, G(1) with b[0]. The first position is tested first. Without that code all coarse
        // aggregates count.
        if (c1 == u"G2"_s) {
            t = m.G(2) * b[1] * rs;
            if (sheet)
                sub = L.G(2) + u" x "_s + L.B_PRINT[1] + u" x "_s + L.S(i) + u"비율"_s;
        } else if (c2 == u"G2"_s) {
            t = m.G(1) * b[0] * rs;
            if (sheet)
                sub = L.G(1) + u" x "_s + L.B_PRINT[0] + u" x "_s + L.S(i) + u"비율"_s;
        } else {
            double sum = 0;
            QString J;
            for (int j = 1; j <= 4; ++j) {
                if (m.G(j) == 0)
                    continue;
                sum += m.G(j) * b[j - 1];
                if (!sheet)
                    continue;
                if (!J.isEmpty())
                    J += u" + "_s;
                J += u"("_s + L.G(j) + u" x "_s + L.B_PRINT[j - 1] + u")"_s;
            }
            t = sum * rs;
            if (sheet)
                sub = u"( "_s + J + u" ) x "_s + L.S(i) + u"비율"_s;
        }
        const double v = R2(((100 + a[i - 1]) * m.S(i) - t) / 100);
        writeGraded(true, i, v);
        line(
            true, i, [&] { return fineNum(i); }, [&] { return sub; }, v);
    }
    // The coarse aggregate of slot G2 is passed on rounded but uncorrected.
    if (c1 == u"G2"_s) {
        // Both "G2" branches deal with positions 1 and 2 only. Coarse positions 3 and 4 stay as
        // GradingCorrect set them.
        const double g2 = R2(((100 + b[1]) * m.G(2) - K) / 100);
        writeGraded(false, 2, g2);
        line(
            false, 2, [&] { return coarseNum(2); }, [&] { return KT; }, g2);
        const double g1 = R2(m.G(1));
        writeGraded(false, 1, g1);
        PicGrading.addLine([&]() -> QString { return H(false, 1) + f2(g1); });
    } else if (c2 == u"G2"_s) {
        const double g1 = R2(((100 + b[0]) * m.G(1) - K) / 100);
        writeGraded(false, 1, g1);
        line(
            false, 1, [&] { return coarseNum(1); }, [&] { return KT; }, g1);
        const double g2 = R2(m.G(2));
        writeGraded(false, 2, g2);
        PicGrading.addLine([&]() -> QString { return H(false, 2) + f2(g2); });
    } else {
        for (int j = 1; j <= 4; ++j) {
            if (m.G(j) == 0)
                continue;
            const double v = R2(((100 + b[j - 1]) * m.G(j) - K) / 100);
            writeGraded(false, j, v);
            line(
                false, j, [&] { return coarseNum(j); }, [&] { return KT; }, v);
        }
    }
    setLinesHeight();
}

// All members end in v = (100·own - T) / (100 - U). The switch gathers T, the grains to take off,
// and U, the sum of percentages, together with their texts N and M. What sets the members apart is
// whether a share weights the partner's quantity, the own quantity or the percentage.
void TFieldCOMBIN::grading9Family(Family9 member)
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    // Decides both how the rows are built and which height setter is called at the end. The two
    // must agree, since the sheet height goes by one height for all rows.
    const bool fractionRows = member == Family9::F4 || member == Family9::F5 || member == Family9::F6;
    const bool sheet = PicGrading.keepsTexts();
    auto calc = [&](bool fine, int i) {
        const double own = fine ? m.S(i) : m.G(i);
        const double ownGrade = fine ? Abcd.A[i - 1] : Abcd.B[i - 1];
        const double ownRate = fine ? m.SRATE[i - 1] : m.GRATE[i - 1];
        const QString& sym = fine ? L.S(i) : L.G(i);
        const QString& gradeSym = fine ? L.A_PRINT[i - 1] : L.B_PRINT[i - 1];
        double T = 0, U = 0;
        QString N, M;
        switch (member) {
        case Family9::F2: {
            // fine position i takes the b of coarse position i, and the mirror for the coarse
            const double cross = fine ? Abcd.B[i - 1] : Abcd.A[i - 1];
            // F2 sets the own quantity against its share of the whole other group, with the single
            // cross percentage of the same position. For S1 600 with share 0.75, one coarse
            // aggregate of 1000, a 4 and b 5: inner = 600 + 750 = 1350, T = 6750, and v = (60000 -
            // 6750) / 91, about 585.16.
            double inner = own;
            QString J;
            for (int o = 1; o <= 4; ++o) {
                const double other = fine ? m.G(o) : m.S(o);
                if (other == 0)
                    continue;
                inner += R1(other * ownRate);
                if (!sheet)
                    continue;
                if (!J.isEmpty())
                    J += u"+"_s;
                J += u"("_s + (fine ? L.G(o) : L.S(o)) + u"x"_s + sym + u"비율)"_s;
            }
            T = inner * cross;
            U = Abcd.A[i - 1] + Abcd.B[i - 1];
            if (sheet) {
                const QString& crossSym = fine ? L.B_PRINT[i - 1] : L.A_PRINT[i - 1];
                N = u"{100x"_s + sym + u" - "_s + crossSym + u"("_s + sym + u"+"_s + J + u")"_s + u"}"_s;
                M = u"{100 - ("_s + gradeSym + u"+"_s + crossSym + u")}"_s;
            }
            break;
        }
        default: {
            U = member == Family9::F6 ? RR(ownGrade * ownRate) + 0.0 : ownGrade;
            if (sheet) {
                N = u"{100x"_s + sym;
                M = u"{100-("_s + gradeSym + (member == Family9::F6 ? u"x"_s + sym + u"비율"_s : QString());
            }
            for (int o = 1; o <= 4; ++o) {
                const double other = fine ? m.G(o) : m.S(o);
                if (other == 0)
                    continue;
                const double og = fine ? Abcd.B[o - 1] : Abcd.A[o - 1];
                const double orate = fine ? m.GRATE[o - 1] : m.SRATE[o - 1];
                const QString& oSym = fine ? L.G(o) : L.S(o);
                const QString& ogSym = fine ? L.B_PRINT[o - 1] : L.A_PRINT[o - 1];
                switch (member) {
                case Family9::F3:
                    // F3 weights the partner's quantity with the partner's own share but adds its
                    // percentage to U in full, so U grows with the number of partners.
                    T += R1(og * (other * orate + own));
                    U += og;
                    // This `break` leaves the inner switch only, so the loop goes on with the next
                    // partner. T and U have to be updated before it; only the texts may be
                    // skipped.
                    if (!sheet)
                        break;
                    N += u"-"_s + ogSym + u"("_s + sym + u"+"_s + oSym + u"x"_s + oSym + u"비율)"_s;
                    M += u"+"_s + ogSym;
                    break;
                case Family9::F4:
                    // The same T as in F3. The difference is in U, where the percentage now counts
                    // only by the partner's share.
                    T += R1(og * (other * orate + own));
                    U += RR(og * orate);
                    if (!sheet)
                        break;
                    N += u"-"_s + ogSym + u"("_s + sym + u"+"_s + oSym + u"x"_s + oSym + u"비율)"_s;
                    M += u"+"_s + ogSym + u"x"_s + oSym + u"비율"_s;
                    break;
                case Family9::F5:
                    // F5 weights the own quantity instead. For 800 at 4 % against 600 (5 %, share
                    // 0.6) and 400 (3 %, share 0.4): T = 5 x 1080 + 3 x 720 = 7560, U = 4 + 3 +
                    // 1.2 = 8.2, and v = 72440 / 91.8, about 789.11, as by the weighted averages
                    // of Grading8_2.
                    T += R1(og * (other + own * orate));
                    U += RR(og * orate);
                    if (!sheet)
                        break;
                    N += u"-"_s + ogSym + u"("_s + oSym + u"+"_s + sym + u"x"_s + oSym + u"비율)"_s;
                    M += u"+"_s + ogSym + u"x"_s + oSym + u"비율"_s;
                    break;
                case Family9::F6:
                    T += R1(other + og * ownRate);
                    U += RR(og * orate);
                    if (!sheet)
                        break;
                    N += u"-"_s + u"("_s + oSym + u"+"_s + ogSym + u"x"_s + sym + u"비율)"_s;
                    M += u"+"_s + ogSym + u"x"_s + oSym + u"비율"_s;
                    break;
                // Not reached: the outer switch has already dealt with F2.
                case Family9::F2:
                    break;
                }
            }
            if (sheet) {
                N += u"}"_s;
                M += u")}"_s;
            }
            break;
        }
        }
        const double P = R1(100 * own);
        // The products summed in T went through R1 one by one, and the sum does so again here. In
        // F2 that was done to the shared quantities instead of the products.
        const double Q = R1(T);
        const double D = R1(100 - U);
        const double v = D == 0 ? R2(0) : R2((P - Q) / D);
        writeGraded(fine, i, v);
        if (!fractionRows) {
            PicGrading.addLine([&]() -> QString { return H(fine, i) + N + u" / "_s + M + u" = "_s + f2(v); });
        } else {
            PicGrading.addLine([&]() -> FieldMixSheetRow {
                FieldMixSheetRow row;
                row.fractionRow = true;
                row.items.append(text(sheetPadLeftAligned(sym, 5) + sheetPadRightAligned(sym + u"g"_s, 4) + u" = "_s));
                row.items.append(fraction(N, M));
                row.items.append(text(u" = "_s + f2(v)));
                return row;
            });
        }
    };
    for (int i = 1; i <= 4; ++i)
        if (m.S(i) != 0)
            calc(true, i);
    for (int j = 1; j <= 4; ++j)
        if (m.G(j) != 0)
            calc(false, j);
    if (fractionRows)
        setFractionRowsHeight();
    else
        setLinesHeight();
}

void TFieldCOMBIN::Grading9_2()
{
    grading9Family(Family9::F2);
}
void TFieldCOMBIN::Grading9_3()
{
    grading9Family(Family9::F3);
}
void TFieldCOMBIN::Grading9_4()
{
    grading9Family(Family9::F4);
}
void TFieldCOMBIN::Grading9_5()
{
    grading9Family(Family9::F5);
}
void TFieldCOMBIN::Grading9_6()
{
    grading9Family(Family9::F6);
}

// Sets each fine aggregate against the whole coarse total, then corrects the coarse total once and
// parts it. With S1 800 at 4 %, S2 200 at 0 % and G 1000 at 5 %: S1 becomes 71000 / 91, about
// 780.22, S2 stays 200, and G becomes (100000 - 4 x 1800) / 91, about 1019.78, so the total of
// 2000 holds.
void TFieldCOMBIN::Grading11()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double sumA = Abcd.A_SUM, sumB = Abcd.B_SUM;
    PicGrading.addLine(
        [&]() -> QString { return totalHeader(u"S"_s, u"Sg"_s) + u"(100xS - b(S + G)) / (100 - (a+b)) "_s; });
    double sStar = 0;
    for (int i = 1; i <= 4; ++i) {
        if (m.S(i) == 0)
            continue;
        const double a = Abcd.A[i - 1];
        // A fine aggregate without oversize is passed on uncorrected and is also left out of
        // sStar, so it takes no part in the coarse correction either.
        if (a != 0) {
            const double P = R1(100 * m.S(i));
            const double Q = R1((m.SUM_G + m.S(i)) * sumB);
            const double D = R1(100 - (a + sumB));
            const double v = D != 0 ? R2((P - Q) / D) : R2(0);
            // Adds the specified quantity, not the corrected v. The coarse formula needs the
            // quantities as they were before the exchange.
            sStar += m.S(i);
            writeGraded(true, i, v);
            PicGrading.addLine([&]() -> QString {
                return H(true, i) + u"("_s + f1(P) + u" - "_s + f1(Q) + u") / "_s + f1(D) + u" = "_s + f2(v);
            });
        } else {
            const double v = R2(m.S(i));
            writeGraded(true, i, v);
            PicGrading.addLine([&]() -> QString { return H(true, i) + f2(v); });
        }
    }
    const double P = R1(100 * m.SUM_G);
    const double Q = R1(sumA * (m.SUM_G + sStar));
    const double D = R1(100 - (sumA + sumB));
    const double gt = D != 0 ? R2((P - Q) / D) : R2(0);
    // Both branches below print the same terms, so they are put together in one place. The lambda
    // must run while P, Q and D are in scope, which they are inside addLine.
    auto terms = [&]() -> QString { return u"("_s + f1(P) + u" - "_s + f1(Q) + u") / "_s + f1(D); };
    if (m.CNT_G > 1) {
        PicGrading.addLine([&]() -> QString {
            return totalHeader(u"G"_s, u"Gg"_s) + u"(100xG - a(S+G)) / (100 - (a+b)) "_s + u" = "_s + terms() +
                   u" = "_s + f2(gt);
        });
        for (int j = 1; j <= 4; ++j) {
            if (m.G(j) == 0)
                continue;
            // The stored part uses GRATE, while the line shows the quantity over the total as the
            // origin of that share.
            const double v = R2(gt * m.GRATE[j - 1]);
            writeGraded(false, j, v);
            PicGrading.addLine([&]() -> QString {
                return H(false, j) + u"(Gg x "_s + L.G(j) + u"/ ΣG )"_s + u" = "_s + f2(gt) + u" x "_s +
                       FormatByMode({}, {}, m.G(j)) + u" / "_s + FormatByMode({}, {}, m.SUM_G) + u" = "_s + f2(v);
            });
        }
    } else {
        // The total goes to coarse position 1 as it is, so a single coarse aggregate has to be
        // there.
        writeGraded(false, 1, gt);
        PicGrading.addLine([&]() -> QString {
            return H(false, 1) + u"(100x"_s + L.G(1) + u" - a(S+"_s + L.G(1) + u")) / (100 - (a+"_s + L.B_PRINT[0] +
                   u")) "_s + u" = "_s + terms() + u" = "_s + f2(gt);
        });
    }
    setLinesHeight();
}

// v = own(1 + own%/100) - (off-size grains of the other group)·share. With S1 600 at 4 % out of
// 800 fine and one coarse aggregate of 1000 at 5 %: 624 - 50 x 0.75 = 586.5. The formula matches
// that of Grading9_7, but the rounding steps lie elsewhere.
void TFieldCOMBIN::GradingSociety()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const bool sheet = PicGrading.keepsTexts();
    auto rowFor = [&](bool fine, int i) {
        const double own = fine ? m.S(i) : m.G(i);
        const double grade = fine ? Abcd.A[i - 1] : Abcd.B[i - 1];
        const QString& sym = fine ? L.S(i) : L.G(i);
        // In spite of its name this is the symbol of the aggregate's own percentage, a for fine
        // and b for coarse. The symbols of the other group go into crossText.
        const QString& partner = fine ? L.A_PRINT[i - 1] : L.B_PRINT[i - 1];
        double cross = 0;
        QString crossText;
        for (int o = 1; o <= 4; ++o) {
            const double other = fine ? m.G(o) : m.S(o);
            if (other == 0)
                continue;
            cross += other * (fine ? Abcd.B[o - 1] : Abcd.A[o - 1]);
            if (!sheet)
                continue;
            if (!crossText.isEmpty())
                crossText += u" + "_s;
            crossText += (fine ? L.G(o) : L.S(o)) + u"x"_s + (fine ? L.B_PRINT[o - 1] : L.A_PRINT[o - 1]);
        }
        const double k1 = R1(own + own * grade / 100);
        const double k2 = R1(cross / 100);
        // The share is worked out here from the quantities and passed through RR, where most of
        // the other share formulas take SRATE or GRATE. The printed fraction shows the same
        // quotient.
        const double s = RR(safeDiv(own, fine ? m.SUM_S : m.SUM_G));
        const double v = R2(k1 - k2 * s);
        writeGraded(fine, i, v);
        PicGrading.addLine([&]() -> FieldMixSheetRow {
            const QString sumText = fine ? u"ΣS"_s : u"ΣG"_s;
            FieldMixSheetRow row;
            row.fractionRow = true;
            // Items are laid out from left to right in this order. The large brackets enclose the
            // fractions, which are two lines high, so an opening one must be matched by a closing
            // one further along.
            row.items = {text(H(fine, i)),
                         large(u"("_s),
                         text(sym + u"+"_s),
                         fraction(sym + u"x"_s + partner, u"100"_s),
                         large(u")"_s),
                         text(u"-"_s),
                         large(u"(("_s),
                         fraction(crossText, u"100"_s),
                         large(u")"_s),
                         text(u"x"_s),
                         large(u"("_s),
                         fraction(sym, sumText),
                         large(u"))"_s),
                         text(u" = "_s + f1(k1) + u" - ("_s + f1(k2) + u" x "_s + fR(s) + u") = "_s + f2(v))};
            return row;
        });
    };
    for (int i = 1; i <= 4; ++i)
        if (m.S(i) != 0)
            rowFor(true, i);
    for (int j = 1; j <= 4; ++j)
        if (m.G(j) != 0)
            rowFor(false, j);
    setFractionRowsHeight();
}

// ---------------------------------------------------------------------------------------------------------------
// By aggregate count: "입도보정10", "입도보정12"

void TFieldCOMBIN::gradingPairFine(int x, int y)
{
    // Corrects fine position x against coarse position y as if the two were alone in the mix.
    // Together with gradingPairCoarse(y, x) it keeps S(x) + G(y) unchanged, apart from rounding
    // and the case D = 0. The positions may differ, which Grading10 uses to pair crosswise.
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double P = R1(100 * m.S(x));
    const double Q = R1((m.S(x) + m.G(y)) * Abcd.B[y - 1]);
    const double D = R1(100 - (Abcd.A[x - 1] + Abcd.B[y - 1]));
    const double v = D != 0 ? R2((P - Q) / D) : R2(0);
    writeGraded(true, x, v);
    PicGrading.addLine([&]() -> QString {
        return H(true, x) + u"{100x"_s + L.S(x) + u" - ("_s + L.B_PRINT[y - 1] + u"("_s + L.S(x) + u"+"_s + L.G(y) +
               u")"_s + u")} / {100-("_s + L.A_PRINT[x - 1] + u"+"_s + L.B_PRINT[y - 1] + u")}"_s + u" = "_s + u"("_s +
               f1(P) + u" - "_s + f1(Q) + u") / "_s + f1(D) + u" = "_s + f2(v);
    });
}

// Mind the order of the arguments: the coarse position comes first, so gradingPairCoarse(1, 2)
// corrects coarse 1 against fine 2. The divisor is the same as in the fine counterpart.
void TFieldCOMBIN::gradingPairCoarse(int y, int x)
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double P = R1(100 * m.G(y));
    const double Q = R1((m.G(y) + m.S(x)) * Abcd.A[x - 1]);
    const double D = R1(100 - (Abcd.A[x - 1] + Abcd.B[y - 1]));
    const double v = D != 0 ? R2((P - Q) / D) : R2(0);
    writeGraded(false, y, v);
    PicGrading.addLine([&]() -> QString {
        return H(false, y) + u"{100x"_s + L.G(y) + u" - ("_s + L.A_PRINT[x - 1] + u"("_s + L.S(x) + u"+"_s + L.G(y) +
               u")"_s + u")} / {100-("_s + L.A_PRINT[x - 1] + u"+"_s + L.B_PRINT[y - 1] + u")}"_s + u" = "_s + u"("_s +
               f1(P) + u" - "_s + f1(Q) + u") / "_s + f1(D) + u" = "_s + f2(v);
    });
}

// Gives fine aggregate i only its share of the single coarse aggregate as partner. With S 600,
// share 0.75, G1 1000, a 4 and b 5: (60000 - (750 + 600) x 5) / 91 = 53250 / 91, about 585.16.
// Coarse position 1 is fixed here, so other coarse aggregates play no part.
void TFieldCOMBIN::gradingFineShareSingleCoarse(int i)
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double P = R1(100 * m.S(i));
    const double Q = R1((m.G(1) * m.SRATE[i - 1] + m.S(i)) * Abcd.B[0]);
    const double D = R1(100 - (Abcd.A[i - 1] + Abcd.B[0]));
    const double v = D != 0 ? R2((P - Q) / D) : R2(0);
    writeGraded(true, i, v);
    PicGrading.addLine([&]() -> QString {
        return H(true, i) + u"{100x"_s + L.S(i) + u" - "_s + L.B_PRINT[0] + u"("_s + L.S(i) + u"+"_s + L.G(1) + u"x"_s +
               L.S(i) + u"비율)} / {"_s + u"100-("_s + L.A_PRINT[i - 1] + u"+"_s + L.B_PRINT[0] + u")}"_s + u" = "_s +
               u"("_s + f1(P) + u" - "_s + f1(Q) + u") / "_s + f1(D) + u" = "_s + f2(v);
    });
}

// The mirror image: coarse aggregate j meets its share GRATE of fine aggregate 1, and the fine
// position is fixed at 1.
void TFieldCOMBIN::gradingCoarseShareSingleFine(int j)
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double P = R1(100 * m.G(j));
    const double Q = R1((m.S(1) * m.GRATE[j - 1] + m.G(j)) * Abcd.A[0]);
    const double D = R1(100 - (Abcd.A[0] + Abcd.B[j - 1]));
    const double v = D != 0 ? R2((P - Q) / D) : R2(0);
    writeGraded(false, j, v);
    PicGrading.addLine([&]() -> QString {
        return H(false, j) + u"{100x"_s + L.G(j) + u" - "_s + L.A_PRINT[0] + u"("_s + L.G(j) + u"+"_s + L.S(1) +
               u"x"_s + L.G(j) + u"비율)} / {"_s + u"100-("_s + L.A_PRINT[0] + u"+"_s + L.B_PRINT[j - 1] + u")}"_s +
               u" = "_s + u"("_s + f1(P) + u" - "_s + f1(Q) + u") / "_s + f1(D) + u" = "_s + f2(v);
    });
}

void TFieldCOMBIN::gradingOneToOne()
{
    gradingPairFine(1, 1);
    gradingPairCoarse(1, 1);
}

// Chooses the formulas by the counts and, for two and two, by the slot codes. Counts outside the
// four cases add no row and leave the quantities as GradingCorrect set them. The formulas read
// SpecMix, so the order of the calls decides only the order of the rows.
void TFieldCOMBIN::Grading10()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double nS = m.CNT_S, nG = m.CNT_G;
    const double* a = Abcd.A;
    const double* b = Abcd.B;
    // Coarse G1 against both fine aggregates.
    auto coarseAgainstBothFine = [&]() {
        // G1 is weighted with each fine share in turn. With S1 600 (4 %, share 0.75), S2 200 (2 %,
        // share 0.25) and G1 1000 at 5 %: Q1 = 1350 x 4 = 5400, Q2 = 450 x 2 = 900, D = 100 - (3 +
        // 5 + 0.5) = 91.5, and v = 93700 / 91.5, about 1024.04.
        const double P = R1(100 * m.G(1));
        const double Q1 = R1((m.G(1) * m.SRATE[0] + m.S(1)) * a[0]);
        const double Q2 = R1((m.G(1) * m.SRATE[1] + m.S(2)) * a[1]);
        const double D = R1(100 - ((a[0] * m.SRATE[0] + b[0]) + a[1] * m.SRATE[1]));
        const double v = D != 0 ? R2((P - Q1 - Q2) / D) : R2(0);
        writeGraded(false, 1, v);
        PicGrading.addLine([&]() -> QString {
            return H(false, 1) + u"{100x"_s + L.G(1) + u" - ("_s + L.A_PRINT[0] + u"("_s + L.S(1) + u"+"_s + L.G(1) +
                   u"x"_s + L.S(1) + u"비율)+"_s + L.A_PRINT[1] + u"("_s + L.S(2) + u"+"_s + L.G(1) + u"x"_s + L.S(2) +
                   u"비율))"_s + u"} / {100-("_s + L.B_PRINT[0] + u"+("_s + L.A_PRINT[0] + u"x"_s + L.S(1) +
                   u"비율)+("_s + L.A_PRINT[1] + u"x"_s + L.S(2) + u"비율))}"_s;
        });
        // The formula is too long to share a line with its numbers. The 15 blanks are the width of
        // the line's head, which puts the numbers under the formula.
        PicGrading.addLine([&]() -> QString {
            return blanks(15) + u"("_s + f1(P) + u" - "_s + f1(Q1) + u" - "_s + f1(Q2) + u") / "_s + f1(D) + u" = "_s +
                   f2(v);
        });
    };
    auto fineAgainstBothCoarse = [&]() {
        // The same with the groups exchanged: S1 is weighted with the two coarse shares, and a[0]
        // enters the divisor unweighted.
        const double P = R1(100 * m.S(1));
        const double Q1 = R1((m.S(1) * m.GRATE[0] + m.G(1)) * b[0]);
        const double Q2 = R1((m.S(1) * m.GRATE[1] + m.G(2)) * b[1]);
        const double D = R1(100 - ((b[0] * m.GRATE[0] + a[0]) + b[1] * m.GRATE[1]));
        const double v = D != 0 ? R2((P - Q1 - Q2) / D) : R2(0);
        writeGraded(true, 1, v);
        PicGrading.addLine([&]() -> QString {
            return H(true, 1) + u"{100x"_s + L.S(1) + u" - ("_s + L.B_PRINT[0] + u"("_s + L.G(1) + u"+"_s + L.S(1) +
                   u"x"_s + L.G(1) + u"비율)+"_s + L.B_PRINT[1] + u"("_s + L.G(2) + u"+"_s + L.S(1) + u"x"_s + L.G(2) +
                   u"비율))"_s + u"} / {100-("_s + L.A_PRINT[0] + u"+("_s + L.B_PRINT[0] + u"x"_s + L.G(1) +
                   u"비율)+("_s + L.B_PRINT[1] + u"x"_s + L.G(2) + u"비율))}"_s;
        });
        PicGrading.addLine([&]() -> QString {
            return blanks(15) + u"("_s + f1(P) + u" - "_s + f1(Q1) + u" - "_s + f1(Q2) + u") / "_s + f1(D) + u" = "_s +
                   f2(v);
        });
    };
    if (nS == 2 && nG == 1) {
        gradingFineShareSingleCoarse(1);
        gradingFineShareSingleCoarse(2);
        coarseAgainstBothFine();
    } else if (nS == 1 && nG == 2) {
        fineAgainstBothCoarse();
        gradingCoarseShareSingleFine(1);
        gradingCoarseShareSingleFine(2);
    } else if (nS == 1 && nG == 1) {
        gradingOneToOne();
    } else if (nS == 2 && nG == 2) {
        const QString c1 = SlotCode.G(1), c2 = SlotCode.G(2);
        // With G1 and G3 the pairs cross: fine 1 goes with coarse position 2, fine 2 with coarse
        // position 1. Both directions of a pair must name the same two positions, or the total of
        // the pair is not kept.
        if (c1 == u"G1"_s && c2 == u"G3"_s) {
            gradingPairFine(1, 2);
            gradingPairFine(2, 1);
            gradingPairCoarse(1, 2);
            gradingPairCoarse(2, 1);
        } else if (c1 == u"G1"_s && c2 == u"G2"_s) {
            gradingFineShareSingleCoarse(1);
            gradingFineShareSingleCoarse(2);
            coarseAgainstBothFine();
            // Coarse aggregate 2 takes no part in the exchange, and the fine ones are set against
            // G1 alone. The quantity is stored as specified; only the printed figure goes through
            // f2.
            writeGraded(false, 2, m.G(2));
            PicGrading.addLine([&]() -> QString { return H(false, 2) + f2(m.G(2)); });
        } else {
            // For other slot codes the positions are paired straight, first with first and second
            // with second.
            gradingPairFine(1, 1);
            gradingPairFine(2, 2);
            gradingPairCoarse(1, 1);
            gradingPairCoarse(2, 2);
        }
    }
    setLinesHeight();
}

// Covers two cases, two fine with one coarse and one with one. For other counts the aggregates
// stay as specified and the sheet is empty.
void TFieldCOMBIN::Grading12()
{
    const TCOMBIN_MIX& m = SpecMix;
    const TLBL_COMBIN& L = LblSpec;
    const double nS = m.CNT_S, nG = m.CNT_G;
    const double* a = Abcd.A;
    const double* b = Abcd.B;
    if (nS == 2 && nG == 1) {
        gradingFineShareSingleCoarse(1);
        gradingFineShareSingleCoarse(2);
        // G1 split by the fine-aggregate shares: the second part takes what the first left.
        const double g1 = m.G(1) * m.SRATE[0];
        // Taken as the remainder and not as G1 times the second share, so the two parts make up G1
        // even if the shares do not add up to exactly 1.
        const double g2 = m.G(1) - m.G(1) * m.SRATE[0];
        // Each part of G1 forms a pair with one fine aggregate. With G1 1000 at 5 %, S1 600 at 4 %
        // with share 0.75 and S2 200 at 2 %: (75000 - 5400) / 91 + (25000 - 900) / 93, about
        // 764.84 + 259.14 = 1023.98.
        const double P1 = R1(g1 * 100), Q1 = R1((g1 + m.S(1)) * a[0]), D1 = R1(100 - (b[0] + a[0]));
        const double P2 = R1(g2 * 100), Q2 = R1((m.S(2) + g2) * a[1]), D2 = R1(100 - (b[0] + a[1]));
        // A divisor of 0 drops only its own part from the sum. The quotients are added as they are
        // and pass through R2 once, together.
        const double A1 = D1 != 0 ? (P1 - Q1) / D1 : 0.0;
        const double A2 = D2 != 0 ? (P2 - Q2) / D2 : 0.0;
        const double v = R2(A1 + A2);
        writeGraded(false, 1, v);
        PicGrading.addLine([&]() -> QString {
            return H(false, 1) + u"{100x("_s + L.G(1) + u"x"_s + L.S(1) + u"비율) - "_s + L.A_PRINT[0] + u"("_s +
                   L.S(1) + u"+"_s + L.G(1) + u"x"_s + L.S(1) + u"비율)} "_s + u" / {100-("_s + L.B_PRINT[0] + u"+"_s +
                   L.A_PRINT[0] + u")}"_s;
        });
        // Continues the formula of the line before: 10 blanks and a field of 5 for "+" again make
        // the 15 cells of the head. The third line, with the numbers, starts its brackets at the
        // same column.
        PicGrading.addLine([&]() -> QString {
            return blanks(10) + sheetPadRightAligned(u" + "_s, 5) + u" {100x("_s + L.G(1) + u"x"_s + L.S(2) +
                   u"비율) - "_s + L.A_PRINT[1] + u"("_s + L.S(2) + u"+"_s + L.G(1) + u"x"_s + L.S(2) + u"비율)} "_s +
                   u" / {100-("_s + L.B_PRINT[0] + u"+"_s + L.A_PRINT[1] + u")}"_s;
        });
        PicGrading.addLine([&]() -> QString {
            return blanks(10) + u"   = "_s + u"("_s + f1(P1) + u" - "_s + f1(Q1) + u") / "_s + f1(D1) + u" + ("_s +
                   f1(P2) + u" - "_s + f1(Q2) + u") / "_s + f1(D2) + u" = "_s + f2(v);
        });
    } else if (nS == 1 && nG == 1) {
        gradingOneToOne();
    }
    setLinesHeight();
}
