// The steps of the trial-mix calculation that work on one state: initial values, material amounts by absolute
// volume, final values and the forward corrections of batches and stages.
#include "mixdesign/core/KesanRules.h"
#include "mixdesign/trial/core/TrialKesan.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"
#include "mixdesign/core/PrintfText.h"

#include <cmath>

namespace mixdesign {

namespace {

// These option texts are matched by exact equality, so they must stay identical to what the
// settings hold. With a different spelling, a value that is meant to be kept would be corrected
// instead.
const QString kNoCorrect = QStringLiteral("보정안함");
const QString kCorrect = QStringLiteral("보정함");

// Leaves the report row blank for a correction term that does not apply. The test is for exact
// zero, so a small term such as 0.004 still prints, as 0.00 under a two-decimal format.
QString orEmpty(const char* format, double x)
{
    return x == 0 ? QString() : pf(format, x);
}

// Writes a memo afresh from its lines.
void memoLines(TrialEnv& env, const QString& name, const QStringList& lines)
{
    // Clearing first lets a repeated calculation replace the memo's text; without it the lines
    // would pile up below those of the previous run.
    Report_MemoClear(env, name);
    for (const QString& l : lines)
        Report_MemoAdd(env, name, l);
}

// The pieces of the required-strength worksheet of the initial values.
struct FcPieces
{
    // The labels hold the words of the formula and the pieces its numbers, in the same order, so
    // the two report lines can be read against each other. The bracket opened in fcLabel or
    // fcPiece is closed by tLabel or tPiece, so the first may not be printed without the second.
    QString fcLabel, tLabel, flexLabel, fcPiece, tPiece, flexPiece;
    // The joined forms suit formulas in which the strength stands as one block. The StdUnknown and
    // Factor worksheets insert a margin or a factor between the parts and therefore take the
    // fields one by one.
    QString labels() const { return fcLabel + tLabel + flexLabel; }
    QString pieces() const { return fcPiece + tPiece + flexPiece; }
};

// Builds both texts from the same two conditions, T != 0 and flexural, so words and numbers cannot
// drift apart. For fc = 24 and T = 3 the pieces read "(24 + 3)"; with T = 0 the brackets disappear
// and just "24" is left.
FcPieces fcPieces(double fc, double T, bool flexural, double flex)
{
    FcPieces p;
    p.fcLabel = T != 0 ? QStringLiteral("{설계기준강도(Fc)") : QStringLiteral("설계기준강도(Fc)");
    p.fcPiece = T != 0 ? "(" + numText(fc) : numText(fc);
    p.tLabel = T != 0 ? QStringLiteral(" + 계절보정값(T)}") : QString();
    p.tPiece = T != 0 ? " + " + numText(T) + ")" : QString();
    p.flexLabel = flexural ? QStringLiteral(" x 휨계수") : QString();
    p.flexPiece = flexural ? " x " + numText(flex) : QString();
    return p;
}

} // namespace

// ---------------------------------------------------------------- initial values

bool SH_Choki_BKangdo_Kesan(TrialState& st, const QString& prefix)
{
    // Sets st.fcr and writes its worksheet to the memo named by prefix. A failed check returns
    // what Trial_Message returns, before the memo is written, so a caller must go by the result
    // and not by the memo or st.fcr.
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    const bool sibang = st.sibang();
    // Fcr_Input supplies the general inputs; factor, coefficient of variation and standard
    // deviation are then overwritten below, from the input grid in sibang mode and otherwise from
    // the base data of the chosen strength row.
    FcrInput in = Fcr_Input(s, k, st.method, st.fc, st.seasonRow);
    if (sibang) {
        // Factor and coefficient of variation pass through their report formats before the formula
        // uses them, so a reader who recalculates with the printed figures reaches the printed
        // strength.
        in.alpha = roundFmt(k.alphaFormat, Trial_NamedValue(env.grids.in, QStringLiteral("CHOKI_HKESU")));
        in.V = roundFmt(k.vFormat, Trial_NamedValue(env.grids.in, QStringLiteral("CHOKI_BKESU")));
        in.sigma = Trial_NamedValue(env.grids.in, QStringLiteral("CHOKI_PCHA"));
    } else {
        in.alpha = roundFmt(k.alphaFormat, s.Kangdo_Kijun_Value(st.strengthRow, QStringLiteral("HKESU_VALUE")));
        in.V = roundFmt(k.vFormat, s.Kangdo_Kijun_Value(st.strengthRow, QStringLiteral("BKESU_VALUE")));
        in.sigma = s.Kangdo_Kijun_Value(st.strengthRow, QStringLiteral("PCHA_VALUE"));
    }
    const FcrResult r = Fcr_Compute(in);
    using Kind = FcrResult::Kind;
    const QString title = QStringLiteral("배합강도계산");
    // The strength is stored before the checks below, so after a refusal st.fcr may already hold
    // the result that was refused.
    st.fcr = r.fcr;
    // Just these two kinds multiply by an extra factor, so the checks are skipped for the kinds
    // that work from the standard deviation. The Ksf formula divides by 1 - 3V/100: for V = 40
    // that is -0.2, from which no usable factor can follow.
    if (r.kind == Kind::Factor || r.kind == Kind::Ksf) {
        if (r.badV)
            return Trial_Message(
                env, title, QStringLiteral("변동계수가 너무 커서 할증계수를 계산할수 없습니다. 계산을 중단합니다."));
        if (r.alpha == 0)
            return Trial_Message(env, title,
                                 QStringLiteral("할증계수가 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."));
    }
    // In sibang mode the strength in the grid replaces the calculated one. This comes after the
    // factor checks, which therefore still stop the run, and before the zero check, so that a 0
    // from the grid is refused as well.
    if (sibang)
        st.fcr = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_BKANGDO"));
    if (st.fcr == 0)
        return Trial_Message(env, title,
                             QStringLiteral("배합강도 계산이 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."));

    const QString F = k.fcrFormat;
    const FcPieces p = fcPieces(st.fc, in.T, r.flexural, r.flex);
    const QString sg = numText(in.sigma);
    QStringList out = {QStringLiteral("  -. 배합강도결정"), QString()};
    switch (r.kind) {
    // The coefficient k is used in two ways: fcr1 takes its square root and fcr2 takes k itself.
    // With k = 3 the two lines show 1.73 x σ and 3.00 x σ.
    case Kind::Aij:
        out << "    fcr1 = " + p.labels() + " + √계수(k) x 표준편차(σ)"
            << "         = " + p.pieces() + pf(" + %7.2f x ", std::sqrt(r.k)) + sg + " = " + fmt(F, r.fcr1) << QString()
            << "    fcr2 = 0.85 x " + p.labels() + " + 계수(k) x 표준편차(σ)"
            << "         = 0.85 x " + p.pieces() + pf(" + %5.2f x ", r.k) + sg + " = " + fmt(F, r.fcr2);
        break;
    // The pieces are printed one at a time here because the margin goes between Fc and T. With a
    // seasonal value set, it lands inside the bracket that the T piece closes.
    case Kind::StdUnknown:
        out << QStringLiteral("    콘크리트 표준시방서 표준편차 기준자료")
            << QStringLiteral("         21 미만-------------7") << QStringLiteral("         21 이상 35이하 -----8.5")
            << QStringLiteral("         35초과 -------------10") << QString()
            << "    배합강도(fcr) = " + p.fcLabel + " + 시방서표준편차(a1) " + p.tLabel + p.flexLabel
            << "                  = " + p.fcPiece + " + " + numText(r.margin) + " " + p.tPiece + p.flexPiece + " = " +
                   fmt(F, r.fcr1);
        break;
    case Kind::Std:
        out << "    fcr1 = " + p.labels() + " + 계수(K) x 표준편차(σ)"
            << "         = " + p.pieces() + " + " + numText(r.k) + " x " + sg + " = " + fmt(F, r.fcr1) << QString()
            << "    fcr2 = 0.85 x " + p.labels() + " + 3 x 표준편차(σ)"
            << "         = 0.85 x " + p.pieces() + " + 3 x " + sg + " = " + fmt(F, r.fcr2);
        break;
    // The flag aciHigh picks the second formula. Both forms meet at a base strength of 35, where
    // 0.9 x 35 and 35 - 3.5 both give 31.5; above that the factor 0.9 takes off more than the
    // fixed 3.5. With base 40 and σ = 3, the 0.9 form gives 36 + 6.99 = 42.99, while fcr1 is 40 +
    // 4.02 = 44.02.
    case Kind::Aci:
        out << "    fcr1 = " + p.labels() + " + 1.34 x 표준편차(σ)"
            << "         = " + p.pieces() + " + 1.34 x " + sg + " = " + fmt(F, r.fcr1) << QString();
        if (r.aciHigh)
            out << "    fcr2 = 0.9 x " + p.labels() + " + 2.33 x 표준편차(σ)"
                << "         = 0.9 x " + p.pieces() + " + 2.33 x " + sg + " = " + fmt(F, r.fcr2);
        else
            out << "    fcr2 = " + p.labels() + " - 3.5 + 2.33 x 표준편차(σ)"
                << "         = " + p.pieces() + " - 3.5 + 2.33 x " + sg + " = " + fmt(F, r.fcr2);
        break;
    // The larger of the two factors decides. For V = 10, α1 = 0.85 / 0.7 = 1.214 and α2 = 1 / (1 -
    // 0.1732) = 1.209, so α1 is used.
    case Kind::Ksf:
        out << QStringLiteral("     α1 = 0.85 / {1 - 3 x 변동계수(V) / 100}")
            << "         = 0.85 / (1 - 3 x " + fmt(k.vFormat, in.V) + " / 100) = " + fmt(k.alphaFormat, r.a1)
            << QString() << QStringLiteral("     α2 = 1 / {1 - √3 x 변동계수(V) / 100}")
            << "         = 1 / (1 - √3 x " + fmt(k.vFormat, in.V) + " / 100) = " + fmt(k.alphaFormat, r.a2) << QString()
            << "    배합강도(fcr) = α1, α2중 큰값 x " + p.labels()
            << "                  = " + fmt(k.alphaFormat, r.alpha) + " x " + p.pieces() + " = " + fmt(F, st.fcr) +
                   " " + k.unit;
        break;
    // The factor is printed between the bracketed strength and the flexural coefficient, which is
    // why the pieces are not taken joined.
    case Kind::Factor:
        out << "    배합강도(fcr) = " + p.fcLabel + p.tLabel + " x 할증계수(α)" + p.flexLabel
            << "                  = " + p.fcPiece + p.tPiece + " x " + fmt(k.alphaFormat, r.alpha) + p.flexPiece +
                   " = " + fmt(F, st.fcr) + " " + k.unit;
        break;
    }
    // The closing line about the larger value belongs to the kinds that compare two strengths. The
    // other kinds have already printed their single result above.
    if (r.kind == Kind::Aij || r.kind == Kind::Std || r.kind == Kind::Aci)
        out << QString()
            << "    배합강도(fcr) = fcr1, fcr2 중에서 큰값 " + fmt(F, st.fcr) + " " + k.unit + " 로 결정한다.";
    memoLines(env, prefix, out);
    return true;
}

// Derives st.wc from st.fcr, so the strength step has to run first. The ratio from the relation is
// rounded, then combined with the durability and watertightness limits, and both the calculated
// and the decided value go into the memo. A refusal before Wc_Limit leaves st.wc as it was.
bool SH_Choki_Wc_Kesan(TrialState& st, const QString& prefix)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    const bool cw = st.relationCW();
    // The two relations are different equations with their own coefficients: fcr = A + B x C/W,
    // and W/C = A / (fcr / K + B). A pair stored for one gives a meaningless ratio in the other,
    // so the same flag cw must choose the coefficients here and the formula below.
    double A = s.Kangdo_Kijun_Value(st.strengthRow, cw ? QStringLiteral("CW_A_VALUE") : QStringLiteral("WC_A_VALUE"));
    double B = s.Kangdo_Kijun_Value(st.strengthRow, cw ? QStringLiteral("CW_B_VALUE") : QStringLiteral("WC_B_VALUE"));
    // When the settings say that the final A and B differ, sibang mode takes the starting
    // coefficients from the input grid in place of the base data.
    if (st.sibang() &&
        s.Cfg_Kijun_Value(kKibon, QStringLiteral("최종배합강도산출")).contains(QStringLiteral("A,B 다름"))) {
        A = Trial_NamedValue(env.grids.in, QStringLiteral("CHOKI_A"));
        B = Trial_NamedValue(env.grids.in, QStringLiteral("CHOKI_B"));
    }
    const QString title = QStringLiteral("Wc계산");
    if (A == 0 || B == 0)
        return Trial_Message(env, title, QStringLiteral("Wc_A값 또는 Wc_B값이 0 이므로 W/C 를 계산할수 없습니다."));
    // K is a divisor in the W/C relation alone, so the C/W relation may run without it.
    if (!cw && st.K == 0)
        return Trial_Message(env, title, QStringLiteral("시멘트 K강도 값이 0 이므로 W/C 를 계산할수 없습니다."));
    double ratio = 0;
    // The ratio comes back as a fraction. In the C/W relation A = -14, B = 22 and fcr = 30 give 22
    // / 44 = 0.5; in the W/C relation A = 0.55, B = 0.5, K = 50 and fcr = 30 give 0.55 / (0.6 +
    // 0.5) = 0.5. Both become 50 % below.
    switch (Wc_Ratio(cw, A, B, st.fcr, st.K, ratio)) {
    case WcFail::NotAboveA:
        return Trial_Message(env, title, QStringLiteral("배합강도가 A값 이하이므로 W/C 를 계산할수 없습니다."));
    case WcFail::BadDenominator:
        return Trial_Message(env, title, QStringLiteral("관계식의 분모가 0 이하이므로 W/C 를 계산할수 없습니다."));
    case WcFail::Negative:
        return Trial_Message(env, title, QStringLiteral("관계식의 W/C 가 0 보다 작으므로 W/C 를 계산할수 없습니다."));
    // NoK needs no message at this point, because K = 0 has already been refused above for the
    // relation that divides by K.
    case WcFail::NoK:
    case WcFail::None:
        break;
    }
    const QString F = k.wcFormat;
    // The percentage is rounded to the report format before it meets the limits, so the printed
    // calculated value is the one that Wc_Limit compares or averages.
    const double c = roundFmt(F, ratio * 100);
    const double d = s.Ilban_Kijun_Value(QStringLiteral("내구성W/C"));
    const double t = s.Ilban_Kijun_Value(QStringLiteral("수밀성W/C"));
    const QString opt = s.Cfg_Kijun_Value(kKibon, QStringLiteral("초기W/C합산"));
    st.wc = Wc_Limit(c, d, t, opt, F);
    if (st.wc == 0)
        return Trial_Message(env, title,
                             QStringLiteral("Wc 계산이 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."));

    const QString fcr = fmt(k.fcrFormat, st.fcr);
    // The brackets around A and B keep the formula readable for negative coefficients, for example
    // 30 - (-14).
    const QString formula = cw ? "        W/C =  B / (fcr - A) x 100 = " + numText(B) + " / {" + fcr + " - (" +
                                     numText(A) + ")} x 100 = " + fmt(F, c) + " ％"
                               : "        W/C =  " + numText(A) + " / {(" + fcr + " / " + fmt(k.kFormat, st.K) +
                                     ") + (" + numText(B) + ")} x 100 = " + fmt(F, c) + " ％";
    QStringList out = {QStringLiteral("  -. 물.시멘트비 결정"), QString()};
    // The numbered reasoning appears when at least one of the two limits is set and the option
    // does not ask for the formula value alone. Otherwise the memo holds just the relation and its
    // result.
    if ((d != 0 || t != 0) && !opt.contains(QStringLiteral("계산식값만적용"))) {
        out << (cw ? QStringLiteral("    1). 적용관계식 Fcr = A + B x C/W 에서")
                   : QStringLiteral("    1). 적용관계식 W/C =   A / {( fcr / K ) +  B} x 100 에서"))
            << formula << QString() << QStringLiteral("    2). 내구성,내동해성,탄산화 저항성을 고려한 W/C")
            << "        내구성,내동해성,탄산화 저항성을 고려한 W/C 는 " + fmt(F, d) + " ％ 이하로 한다." << QString()
            << QStringLiteral("    3). 수밀성,내화학성,해양구조물 및 기타조건을 고려한 W/C")
            << "        수밀성,내화학성,해양구조물 및 기타조건을 고려하여 W/C 는 " + fmt(F, t) + " ％ 이하로 한다."
            << QString();
        // The sentence has to follow the same option text that was handed to Wc_Limit: with the
        // averaging option the result is described as a mean, otherwise as the value that meets
        // the three conditions.
        if (opt.contains(QStringLiteral("평균값")))
            out << "    4). 위의 1), 2), 3)항의 평균값으로 W/C 는 " + fmt(F, st.wc) + " ％  로한다.";
        else
            out << "    4). 위의 1), 2), 3)항을 모두 만족하는 W/C 는 " + fmt(F, st.wc) + " ％  로한다.";
    } else {
        out << (cw ? QStringLiteral("      . 적용관계식 Fcr = A + B x C/W 에서")
                   : QStringLiteral("      . 적용관계식 W/C =   A / {( fcr / K ) +  B} x 100 에서"))
            << QString() << formula;
    }
    memoLines(env, prefix, out);
    return true;
}

// Sets st.sa from the reference value and its corrections. Sa_Terms takes st.wc as an input, so
// the W/C step must come first; the water step in turn needs the S/a decided here.
bool SH_Choki_Sa_Kesan(TrialState& st, const QString& prefix)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    SaTerms t = Sa_Terms(s, k, st.strengthRow, st.slumpRow, st.sizeRow, st.coarseKind, st.wc);
    if (st.sibang()) {
        // The old workability term is contained in the sum, so it is added back after the
        // subtraction. With a given S/a of 45, a sum of 44.2 and a workability term of 0.5, the
        // new term is 45 - 44.2 + 0.5 = 1.3, and the column then adds up to 45.
        st.sa = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_SA"));
        // The workability term takes what the base data do not explain, so the working adds up to the given S/a.
        t.work = RoundDigits(1, st.sa - t.sum() + t.work);
    } else {
        st.sa = roundFmt(k.saFormat, t.sum());
    }
    if (st.sa == 0)
        return Trial_Message(
            env, QStringLiteral("잔골재율계산"),
            QStringLiteral("잔골재율(Sa) 계산이 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."));
    const bool average = s.Cfg_Kijun_Value(kKibon, QStringLiteral("조립률적용기준")) == u"평균조립률적용";
    // Just the two lines of this memo whose wording depends on the aggregate kind and on the
    // fineness modulus option are replaced.
    Report_MemoSetLine(env, prefix + "_Sa_Gubun", st.coarseKind + QStringLiteral(" 사용시"), 2);
    Report_MemoSetLine(env, prefix + "_Sa_Gubun",
                       average ? QStringLiteral("조립률(평균) 0.1 증감시") : QStringLiteral("조립률 0.1 증감시"), 7);
    const QString dash = QStringLiteral("--");
    // The formula memo and the data memo below both have twelve lines in the same order of terms,
    // so a row added to one needs a partner in the other. W/C counts in steps of 0.05: from 50 to
    // 55 % is (55 - 50) / 100 / 0.05 = 1 step.
    memoLines(env, prefix + "_Sa_Kesan",
              {dash, dash, dash, dash, QString::asprintf("(%3.1f - %3.1f) x ", t.A0, t.A1) + numText(t.dAir),
               QString::asprintf("(%4.1f - %4.1f)/100/0.05x%4.1f", st.wc, t.WC0, t.dWc), dash,
               QString::asprintf("(%4.2f - %4.2f)/0.1x%4.1f", t.FM, t.FM0, t.dFm), dash, dash, dash, dash});
    // Reference, slump, air, W/C and fineness modulus print even when they are zero, since they
    // are regular steps of the working. The optional corrections go through orEmpty and leave
    // their row blank.
    memoLines(env, prefix + "_Sa_Data",
              {pf("%6.1f", t.ref), pf("%6.2f", t.slump), orEmpty("%6.2f", t.coarse), orEmpty("%6.2f", t.crushedSand),
               pf("%6.2f", t.air), pf("%6.2f", t.wc), QStringLiteral("-"), pf("%6.2f", t.fm),
               orEmpty("%6.2f", t.strength), orEmpty("%6.2f", t.work), QStringLiteral("-"), orEmpty("%6.0f", t.size)});
    Report_SetMemo(env, prefix + "_Sa_KData", pf("%6.1f", st.sa));
    return true;
}

// Finds the unit water as the base water plus its corrections and hands it to st.setWater. It
// reads st.sa, so S/a has to be decided first, and the cement step later starts from the total set
// here.
bool SH_Choki_W_Kesan(TrialState& st, const QString& prefix)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    MixCategory& water = st.cat(Cat::Water);
    // The total and the slots are cleared before anything can fail, so a refused calculation does
    // not leave the water of an earlier mix behind.
    water.total = 0;
    // Slots of a category are numbered from 1 to size(), here and in the other loops over
    // categories.
    for (int n = 1; n <= water.size(); ++n)
        water[n].amount = water[n].batch = 0;
    const WInputs in = W_Inputs(s, st.strengthRow, st.seasonRow, st.sizeRow, st.coarseKind);
    // With this option S/a has no influence on the water. The report then shows dashes in that
    // row, which sets it apart from a correction that was calculated and came out as 0.00.
    const bool noSa = s.Cfg_Kijun_Value(kChamgo, QStringLiteral("초기W의S/A보정")) == kNoCorrect;
    const double w0 = in.w0;
    // Slump and air corrections are percentages of the base water. Going from 80 to 150 at 1.2 %
    // for each 10 of slump with 170 kg of water gives 7 x 1.2 x 170 / 100 = 14.28 kg.
    const double slump = RoundDigits(2, (st.slump + in.SL1 - in.SL0) / 10 * in.dSlump * w0 / 100);
    // The operands are in the opposite order to the slump term: with a positive dAir, an A1 above
    // A0 makes the correction negative, so more air means less water.
    const double air = RoundDigits(2, (in.A0 - in.A1) * in.dAir * w0 / 100);
    // This coefficient is in kilograms for one point of S/a, so unlike the two terms above it is
    // not scaled by the base water.
    const double sa = noSa ? 0 : RoundDigits(2, (st.sa - in.saRef) * in.dSa);
    // A copy, because sibang mode replaces the term below so that the printed column ends at the
    // given water.
    double work = in.work;
    // The terms are added after their own rounding to two decimals, so the figures shown in the
    // data memo are the ones that lead to the total.
    long double sum = w0;
    for (double x : {slump, air, in.crushedSand, sa, in.coarse, in.strength, work, in.season, in.size})
        sum += x;
    const QString WF = Trial_WaterFormat(st);
    double W = 0;
    if (st.sibang()) {
        // The workability term again absorbs the difference: a given water of 180, a sum of 176.4
        // and an old term of 2 make it 180 - 176.4 + 2 = 5.6.
        W = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_W"));
        work = RoundDigits(1, W - double(sum) + work);
    } else {
        W = roundFmt(WF, double(sum));
    }
    if (W == 0)
        return Trial_Message(env, QStringLiteral("단위수량계산"),
                             QStringLiteral("단위수량 계산이 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."));
    // Stored after the zero check, so a refusal leaves the total at the 0 set at the start.
    st.setWater(W);
    const QString dash = QStringLiteral("--");
    // As with S/a, this memo and the data memo below have twelve lines each and must stay in step,
    // row by row.
    memoLines(
        env, prefix + "_W_Kesan",
        {dash,
         QString::asprintf("(%4.1f - %4.1f)/10x%3.1fx", st.slump + in.SL1, in.SL0, in.dSlump) + fmt(WF, w0) + "/100",
         dash, dash,
         QString::asprintf("(%3.1f - %3.1f) x ", in.A0, in.A1) + numText(in.dAir) + " x" + fmt(WF, w0) + "/100", dash,
         noSa ? dash : QString::asprintf("(%4.1f - %4.1f)x%3.1f", st.sa, in.saRef, in.dSa), dash, dash, dash, dash,
         dash});
    memoLines(env, prefix + "_W_Data",
              {fmt(WF, w0), pf("%6.2f", slump), orEmpty("%6.2f", in.coarse), orEmpty("%6.2f", in.crushedSand),
               pf("%6.2f", air), QStringLiteral("-"), noSa ? QStringLiteral("-") : pf("%6.2f", sa), QStringLiteral("-"),
               orEmpty("%6.2f", in.strength), orEmpty("%6.2f", work), orEmpty("%6.2f", in.season),
               orEmpty("%6.0f", in.size)});
    Report_SetMemo(env, prefix + "_W_KData", fmt(WF, W));
    return true;
}

// ---------------------------------------------------------------- material amounts

namespace {

// This mode text selects the worksheet layout, in which the steps append running text to the one
// memo named by base. A different mode text selects the table layout with its five parallel memos.
const QString kSheet = QStringLiteral("배합계산");

// The five table-mode memos of a material block: item, English item, formula, amount per m3, amount per batch.
// A block is added to all five so that their lines stay aligned.
void addBlock(TrialEnv& env, const QString& base, int lines, const QString& item, const QStringList& eng,
              const QString& words, const QString& numbers, const QString& data1, const QString& data2,
              int dataLine = 2)
{
    // Words go on the first line and numbers on the third, so a block needs at least three lines
    // for its numbers to appear. The amounts normally stand beside the numbers; a dataLine of 0
    // lifts them to the first line for a block that has no numbers.
    for (int i = 0; i < lines; ++i) {
        Report_MemoAdd(env, base + "_Hangmok", i == 0 ? item : QString());
        Report_MemoAdd(env, base + "_Hangmok_eng", i < eng.size() ? eng[i] : QString());
        Report_MemoAdd(env, base + "_Kesan", i == 0 ? words : i == 2 ? numbers : QString());
        Report_MemoAdd(env, base + "_Data1", i == dataLine ? data1 : QString());
        Report_MemoAdd(env, base + "_Data2", i == dataLine ? data2 : QString());
    }
}

// The same five suffixes are written out in addBlock and in the volume block of SH_S_Kesan. A new
// column has to be added in those places too, or the memos would end up with different lengths.
const char* const kTableMemos[] = {"_Hangmok", "_Hangmok_eng", "_Kesan", "_Data1", "_Data2"};

// Scales an amount per cubic metre to the batch volume: 350 kg at 0.03 m3 becomes 10.50 kg.
// Callers with small amounts ask for more places.
double batchOf(double amount, double volume, int places = 2)
{
    return RoundDigits(places, amount * volume);
}

} // namespace

// First of the amount steps: splits cement, binder and water from st.wc and the water total, both
// of which must be set. In table mode it also clears the five memos that the following steps
// append to. A refusal returns before the report text is touched.
bool SH_C_Kesan(TrialState& st, const QString& base, const QString& mode)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    MixCategory& cem = st.cat(Cat::Cement);
    MixCategory& bin = st.cat(Cat::Binder);
    MixCategory& water = st.cat(Cat::Water);
    const QString title = QStringLiteral("시멘트계산");
    // Taken once, so that the binder split, the water split and the printed formulas work from the
    // same water. By the printed formula 175 kg at a W/C of 50 % needs 175 / 50 x 100 = 350 kg.
    const double W0 = water.total;
    const BinderResult br = Binder_Split(s, st.mats, st.strengthRow, W0, st.wc);
    if (br.ratioRefused)
        return Trial_Message(env, title,
                             QStringLiteral("시멘트+결합재 사용량 합이 100% 아니어서 시멘트 계산을 할수 없습니다."));
    // Unlike the refusal above, this is a warning: the result of the message is ignored and the
    // calculation goes on.
    if (br.cementWarning)
        Trial_Message(env, title, QStringLiteral("시멘트 사용량 합이 100% 아닙니다. 100%로 입력하세요!"));
    // The amounts and totals of cement and binder are set to zero before stopping, so that they do
    // not show the quantities of an earlier mix.
    if (st.wc == 0 || br.zero) {
        for (int n = 1; n <= cem.size(); ++n)
            cem[n].amount = 0;
        for (int n = 1; n <= bin.size(); ++n)
            bin[n].amount = 0;
        cem.total = bin.total = 0;
        return Trial_Message(env, title,
                             st.wc == 0 ? QStringLiteral("Wc 가 0 이므로 시멘트 계산을 할수 없습니다.")
                                        : QStringLiteral("시멘트 계산이 0 이므로 계산할수 없습니다."));
    }
    for (MixCategory* c : {&cem, &bin})
        for (int n = 1; n <= c->size(); ++n)
            (*c)[n].batch = batchOf((*c)[n].amount, st.batchVolume);
    Water_Split(water, W0);
    for (int n = 1; n <= water.size(); ++n)
        water[n].batch = batchOf(water[n].amount, st.batchVolume);

    const QString WF = Trial_WaterFormat(st);
    const QString CF = Trial_CementFormat(st);
    const QString wcF = k.wcFormat;
    const double C0 = cem.total;
    // This layout appends to the memo without clearing it, so a caller that wants a fresh sheet
    // has to clear base beforehand.
    if (mode == kSheet) {
        Report_MemoAdd(env, base,
                       bin.usage != 0 ? QStringLiteral("(1) 단위 시멘트량(C) 및 결합재량(B)")
                                      : QStringLiteral("(1) 단위 시멘트량(C)"));
        Report_MemoAdd(env, base, QString());
        const QString plain = "     C = {사용수 / W/C x 100} = (" + fmt(WF, W0) + " / " + fmt(wcF, st.wc) +
                              " x 100) = " + fmt(CF, C0) + " Kg";
        // Without a mix of cement and binder the whole quantity W / W/C x 100 is cement, and the
        // plain formula is enough.
        if (!br.mixed) {
            Report_MemoAdd(env, base, plain);
            Report_MemoAdd(env, base, QString());
        } else if (bin.usage != 0) {
            // With binders, cement is what remains after their amounts are taken off. If 175 kg of
            // water at 50 % asks for 350 kg and a binder takes 70 kg, then C = 280 kg. Words and
            // numbers are collected in one loop so that both list the same binders.
            QString l = QStringLiteral("    C  = {사용수 / W/C x 100} ");
            QString n2;
            for (int n = 1; n <= bin.size(); ++n)
                if (bin[n].amount != 0) {
                    l += " - " + bin[n].symbol;
                    n2 += " - " + fmt(bin[n].format, bin[n].amount).trimmed();
                }
            l +=
                "  = (" + fmt(WF, W0) + " / " + fmt(wcF, st.wc) + "x 100)" + n2 + " = " + fmt(CF + " Kg", C0).trimmed();
            Report_MemoAdd(env, base, l);
            Report_MemoAdd(env, base, QString());
        } else if (cem.usage == 0) {
            Report_MemoAdd(env, base, plain);
            Report_MemoAdd(env, base, QString());
        }
        // The cement kinds share the total C, which already has the binders taken off.
        for (int n = 1; n <= cem.size(); ++n)
            if (cem[n].amount != 0)
                Report_MemoAdd(env, base,
                               "    " + cem[n].symbol + " = C x " + cem[n].symbol + " 사용량％ / 100 = " + fmt(CF, C0) +
                                   pf(" x %4.1f / 100 = ", cem[n].usage) + fmt(cem[n].format, cem[n].amount) + " Kg");
        Report_MemoAdd(env, base, QString());
        // Binder percentages refer to the full W / W/C x 100 and not to the reduced C: 20 % of 350
        // kg is 70 kg.
        for (int n = 1; n <= bin.size(); ++n)
            if (bin[n].amount != 0)
                Report_MemoAdd(env, base,
                               "    " + bin[n].symbol + " = {사용수 / W/C x 100} x " + bin[n].symbol +
                                   " 사용량％ / 100 = (" + fmt(WF, W0) + " / " + fmt(wcF, st.wc) +
                                   pf(" x 100) x %4.1f / 100 = ", bin[n].usage) + fmt(bin[n].format, bin[n].amount) +
                                   " Kg");
        Report_MemoAdd(env, base, QString());
        return true;
    }

    // The table memos are emptied here and nowhere later in the amount steps. Running this step
    // after the sand, gravel or admixture step would wipe out their blocks.
    for (const char* m : kTableMemos)
        Report_MemoClear(env, base + QString::fromLatin1(m));
    const QString d2 = QStringLiteral("%5.2f");
    auto batchText = [&](const MixSlot& sl) { return sl.batch != 0 ? fmt(d2, sl.batch) : QString(); };
    // A usage of zero means that the water is not divided by percentages, so one short block shows
    // the total. It takes its data from slot 1, which must therefore exist, and puts them on the
    // first line because there is no line of numbers.
    if (water.usage == 0) {
        addBlock(env, base, 3, QStringLiteral(".사용수 량(W)"), {QStringLiteral(" water")}, "W = " + fmt(WF, W0),
                 QString(), fmt(water[1].format, water[1].amount), batchText(water[1]), 0);
    } else {
        for (int n = 1; n <= water.size(); ++n) {
            const MixSlot& sl = water[n];
            if (sl.amount == 0)
                continue;
            addBlock(env, base, 4, ".사용수 량(" + sl.symbol + ")", {QStringLiteral(" water")},
                     sl.symbol + " = 사용수량 x " + sl.symbol + " 사용량％ / 100",
                     "     " + fmt(WF, W0) + pf(" x %5.1f / 100 = ", sl.usage) + fmt(sl.format, sl.amount),
                     fmt(sl.format, sl.amount), batchText(sl));
        }
    }
    // The formula starts from the plain form and gains one subtraction for each binder in use, in
    // words and numbers alike, so the two lines match term by term.
    QString words = QStringLiteral("C = W / W/C x 100");
    QString numbers;
    if (br.mixed) {
        numbers = "    (" + fmt(WF, W0) + " / " + fmt(wcF, st.wc) + " x100)";
        for (int n = 1; n <= bin.size(); ++n)
            if (bin[n].amount != 0) {
                words += " - " + bin[n].symbol;
                numbers += " - " + fmt(bin[n].format, bin[n].amount).trimmed();
            }
        numbers += " = " + fmt(CF, C0).trimmed();
    } else {
        numbers = "    " + (fmt(WF, W0) + " / " + fmt(wcF, st.wc) + " x 100 = " + fmt(CF, C0)).trimmed();
    }
    // The total row shows dashes in the amount columns, because the quantities are listed in the
    // rows of the individual kinds that follow.
    addBlock(env, base, 5, QStringLiteral(".시멘트총량(C)"), {QStringLiteral(" cement total")}, words, numbers,
             QStringLiteral("-"), QStringLiteral("-"));
    for (int n = 1; n <= cem.size(); ++n) {
        const MixSlot& sl = cem[n];
        if (sl.amount == 0)
            continue;
        // With binders in the mix a cement kind is a share of the reduced total shown just above;
        // without them the formula can start from water and W/C directly.
        const QString w = br.mixed ? "시멘트총량(C) x " + sl.symbol + " 사용량％ / 100"
                                   : sl.symbol + " = W / W/C x 100 x " + sl.symbol + " 사용량％ / 100";
        const QString num = br.mixed ? fmt(CF, C0) + pf(" x %4.1f / 100 = ", sl.usage) + fmt(sl.format, sl.amount)
                                     : "     " + (fmt(WF, W0) + " / " + fmt(wcF, st.wc) +
                                                  pf(" x 100 x %4.1f / 100 = ", sl.usage) + fmt(sl.format, sl.amount))
                                                     .trimmed();
        addBlock(env, base, 5, ".시멘트 량(" + sl.symbol + ")", {QStringLiteral(" cement")}, w, num,
                 fmt(sl.format, sl.amount), batchText(sl));
    }
    for (int n = 1; n <= bin.size(); ++n) {
        const MixSlot& sl = bin[n];
        if (sl.amount == 0)
            continue;
        addBlock(env, base, 5, ".결합재 량(" + sl.symbol + ")", {QStringLiteral(" binder")},
                 sl.symbol + " = W / W/C x 100 x " + sl.symbol + " 사용량％ / 100",
                 "     " + (fmt(WF, W0) + " / " + fmt(wcF, st.wc) + pf(" x 100 x %4.1f / 100 = ", sl.usage) +
                            fmt(sl.format, sl.amount))
                               .trimmed(),
                 fmt(sl.format, sl.amount), batchText(sl));
    }
    return true;
}

// Finds the absolute volume left for aggregate and gives the S/a share of it to sand. It needs the
// amounts from SH_C_Kesan. For 350 kg of cement at 3.15, 175 kg of water and 4.5 % air, V = 1000 -
// (111.1 + 175 + 45) = 668.9; with S/a 45 % and density 2.60 the sand is 668.9 x 0.45 x 2.60 =
// 782.6 kg.
bool SH_S_Kesan(TrialState& st, const QString& base, const QString& mode)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    MixCategory& fine = st.cat(Cat::Fine);
    // Air is a percentage of the 1000 litres in a cubic metre, hence the factor 10 in the formula:
    // 4.5 % takes up 45 litres.
    const double AI = s.Ilban_Kijun_Value(QStringLiteral("용적공기량"));
    int count = 0;
    st.V = Aggregate_Volume(st.mats, AI, k.volFormat, &count);
    Fine_Split(fine, st.V, st.sa);
    for (int n = 1; n <= fine.size(); ++n)
        fine[n].batch = batchOf(fine[n].amount, st.batchVolume);
    // Checked before this step adds its text. The lines of the cement step are already in the memo
    // by then, so a caller should not treat the memo as complete after a refusal.
    if (fine.total == 0)
        return Trial_Message(env, QStringLiteral("잔골재계산"),
                             QStringLiteral("잔골재 계산이 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."));

    const MixCategory& cem = st.cat(Cat::Cement);
    const MixCategory& bin = st.cat(Cat::Binder);
    const MixCategory& water = st.cat(Cat::Water);
    const bool sheet = mode == kSheet;
    QString words = QStringLiteral("V = 1000 - {");
    if (cem.total != 0)
        words += QStringLiteral("C / C밀도");
    if (bin.total != 0)
        words += QStringLiteral(" + B / B밀도");
    if (water.total != 0)
        words += QStringLiteral(" + W / W밀도");
    words += QStringLiteral(" + AI x 10}");
    // One entry for each slot with an amount, so a category that is a single symbol in the words
    // line can contribute several quotients here.
    QStringList terms;
    for (const MixCategory* c : {&cem, &bin, &water})
        for (int n = 1; n <= c->size(); ++n) {
            const MixSlot& sl = (*c)[n];
            if (sl.amount == 0)
                continue;
            if (c == &cem)
                terms << fmt(sl.format + (sheet ? " / %4.2f" : "/%4.2f"), sl.amount, sl.density).trimmed();
            else
                terms << fmt(sl.format +
                                 (c == &bin ? (sheet ? " / %4.2f" : "/%4.2f") : (sheet ? " / %2.0f" : "/%2.0f")),
                             sl.amount, sl.density);
        }
    // The air term and the result form a separate tail, because the table layout may have to move
    // them to a second line.
    const QString tail = QString::asprintf(" + %3.1f x 10) = ", AI) + fmt(k.volFormat, st.V);
    const QString vF = k.volFormat, saF = k.saFormat;
    if (sheet) {
        Report_MemoAdd(env, base, QStringLiteral("(2) 단위 잔골재량(S)"));
        Report_MemoAdd(env, base, QString());
        Report_MemoAdd(env, base, "    " + words);
        Report_MemoAdd(env, base, QString());
        Report_MemoAdd(env, base, "      = 1000 - (" + terms.join(QStringLiteral(" + ")) + tail);
        Report_MemoAdd(env, base, QString());
        for (int n = 1; n <= fine.size(); ++n) {
            const MixSlot& sl = fine[n];
            if (sl.amount == 0)
                continue;
            Report_MemoAdd(env, base,
                           "    " + sl.symbol + " = {V x 잔골재율(S/a) / 100 x " + sl.symbol + "밀도} x " + sl.symbol +
                               " 사용량％/ 100");
            Report_MemoAdd(env, base, QString());
            Report_MemoAdd(env, base,
                           "       = (" + fmt(vF, st.V) + " x " + fmt(saF, st.sa) +
                               QString::asprintf(" / 100 x %4.2f) x %3.0f / 100 = ", sl.density, sl.usage) +
                               fmt(sl.format, sl.amount) + " Kg");
            Report_MemoAdd(env, base, QString());
        }
        return true;
    }
    // The volume line wraps after the fifth term: two lines further down, indented under the first.
    const bool wrap = count >= 5;
    QString first = "    1000 - (" + terms.mid(0, 5).join(QStringLiteral(" + "));
    QString second;
    if (wrap) {
        second = QString(11, u' ');
        for (int i = 5; i < terms.size(); ++i)
            second += " + " + terms[i];
        second += tail;
    } else {
        first += tail;
    }
    // The wrapped formula needs two more lines, and the four other memos receive the same number
    // so that the columns stay level. The block is written out here because addBlock has no place
    // for a second line of numbers.
    const int lines = wrap ? 7 : 5;
    for (int i = 0; i < lines; ++i) {
        Report_MemoAdd(env, base + "_Hangmok", i == 0 ? QStringLiteral(".골재절대용적(V)") : QString());
        Report_MemoAdd(env, base + "_Hangmok_eng",
                       i == 0   ? QStringLiteral(" absolute volume")
                       : i == 1 ? QStringLiteral(" of aggregate")
                                : QString());
        Report_MemoAdd(env, base + "_Kesan", i == 0 ? words : i == 2 ? first : (wrap && i == 4) ? second : QString());
        Report_MemoAdd(env, base + "_Data1", i == 2 ? QStringLiteral("-") : QString());
        Report_MemoAdd(env, base + "_Data2", i == 2 ? QStringLiteral("-") : QString());
    }
    for (int n = 1; n <= fine.size(); ++n) {
        const MixSlot& sl = fine[n];
        if (sl.amount == 0)
            continue;
        addBlock(env, base, 5, ".잔골재 량(" + sl.symbol + ")", {QStringLiteral(" sand")},
                 sl.symbol + " = {V x 잔골재율(S/a) / 100 x " + sl.symbol + "밀도} x " + sl.symbol + " 사용량％/ 100",
                 "     (" + fmt(vF, st.V) + " x " + fmt(saF, st.sa) +
                     QString::asprintf(" / 100 x %4.2f) x %3.0f / 100 = ", sl.density, sl.usage) +
                     fmt(sl.format, sl.amount),
                 fmt(sl.format, sl.amount), fmt(QStringLiteral("%5.2f"), sl.batch));
    }
    return true;
}

void SH_G_Kesan(TrialState& st, const QString& base, const QString& mode)
{
    TrialEnv& env = *st.env;
    const KesanSettings& k = st.set();
    MixCategory& g = st.cat(Cat::Coarse);
    bool single = false;
    // A result of 0 means that no slot fits the aggregate size. Otherwise, when single is set, the
    // result is the number of the one slot to report.
    const int c = Coarse_Split(g, st.size, st.sa, st.V, &single);
    for (int n = 1; n <= g.size(); ++n)
        g[n].batch = c ? batchOf(g[n].amount, st.batchVolume) : 0; // no match: no batch amounts of an earlier mix
    if (!c) {
        Trial_Message(env, QStringLiteral("굵은골재계산"),
                      numText(st.size) + QStringLiteral("G 골재의 사용자재기준이 없습니다."));
        return;
    }
    const QString vT = fmt(k.volFormat, st.V);
    const QString saT = fmt(k.saFormat, st.sa);
    // Collects the slots to print, so both layouts share one selection: the matched slot alone, or
    // the slots that received an amount.
    QList<int> rows;
    if (single)
        rows << c;
    else
        for (int n = 1; n <= g.size(); ++n)
            if (g[n].amount != 0)
                rows << n;
    if (mode == kSheet) {
        Report_MemoAdd(env, base, QStringLiteral("(3) 단위 굵은 골재량(G)"));
        Report_MemoAdd(env, base, QString());
        for (int n : rows) {
            const MixSlot& sl = g[n];
            const QString& p = sl.display;
            // The percentage is left out of the text when it would just multiply by 100 / 100.
            if (!single && sl.usage != 100) {
                Report_MemoAdd(env, base,
                               "    " + p + " = V x {100 - 잔골재율(S/a)} / 100 x " + p + "밀도 x " + p +
                                   "사용량％ / 100");
                Report_MemoAdd(env, base, QString());
                Report_MemoAdd(env, base,
                               "         = " + vT + " x (100 - " + saT +
                                   QString::asprintf(") / 100 x %4.2f x %3.0f / 100 = ", sl.density, sl.usage) +
                                   fmt(sl.format, sl.amount) + " Kg");
            } else {
                Report_MemoAdd(env, base, "    " + p + " = V x {100 - 잔골재율(S/a)} / 100 x " + p + "밀도");
                Report_MemoAdd(env, base, QString());
                Report_MemoAdd(env, base,
                               "        = " + vT + " x (100 - " + saT + pf(") / 100 x %4.2f = ", sl.density) +
                                   fmt(sl.format, sl.amount) + " Kg");
            }
        }
        Report_MemoAdd(env, base, QString());
        return;
    }
    for (int n : rows) {
        const MixSlot& sl = g[n];
        const QString& p = sl.display;
        // The table layout keeps its percentage factor in either case and writes 100 / 100 for a
        // single aggregate, whatever usage the slot holds.
        const QString num =
            (single || sl.usage == 100)
                ? "      " + vT + " x (100 - " + saT +
                      QString::asprintf(") / 100 x %4.2f x 100 / 100 = %4.0f", sl.density, sl.amount)
                : "      " + vT + " x (100 - " + saT +
                      QString::asprintf(") / 100 x %4.2f x %3.0f / 100 = %4.0f", sl.density, sl.usage, sl.amount);
        addBlock(env, base, 5, ".골  재 량(" + p + ")", {QStringLiteral(" coarse aggregate")},
                 p + " = V x {100 - 잔골재율(S/a)} /100 x " + p + "밀도 x " + p + " 사용량％ /100", num,
                 pf("%4.0f", sl.amount), pf("%4.2f", sl.batch));
    }
}

// Last of the amount steps: works out the admixtures and then the totals of the mix. The totals
// read the categories filled by the earlier steps, so running it sooner would add up stale or
// empty amounts.
void SH_AD_Kesan(TrialState& st, const QString& base, const QString& mode)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    MixCategory& ad = st.cat(Cat::Admix);
    const MixCategory& water = st.cat(Cat::Water);
    for (int n = 1; n <= ad.size(); ++n)
        ad[n].amount = ad[n].batch = 0;
    const double D = Admix_Base(st.mats, s.Cfg_Kijun_Value(kKibon, QStringLiteral("혼화제재료계산")));
    // In sibang mode the option is ignored and no admixture is requested as a share of the water
    // by this setting.
    const bool byWater =
        !st.sibang() && s.Cfg_Kijun_Value(kKibon, QStringLiteral("증점제계산")) == u"단위수량비율로계산";
    // Filled by Admix_Split and read with the slot number, so its entries run parallel to the
    // admixture slots. It decides which of the two formulas is printed.
    QVector<bool> waterBased;
    Admix_Split(s, ad, st.strengthRow, D, water.total, byWater, &waterBased);
    // Three places, because admixture batches are small: 2.8 kg at 0.03 m3 is 0.084 kg, of which
    // two places would leave 0.08.
    for (int n = 1; n <= ad.size(); ++n)
        ad[n].batch = batchOf(ad[n].amount, st.batchVolume, 3);
    // The option decides whether admixtures count in the totals; their own rows are printed in
    // both cases.
    const bool withAd = s.Cfg_Kijun_Value(kKibon, QStringLiteral("재료량합계")) == u"AD포함함";
    long double unit = 0, batch = 0;
    for (Cat c : {Cat::Water, Cat::Cement, Cat::Binder, Cat::Fine, Cat::Coarse, Cat::Admix}) {
        if (c == Cat::Admix && !withAd)
            continue;
        const MixCategory& cat = st.cat(c);
        for (int n = 1; n <= cat.size(); ++n) {
            unit += cat[n].amount;
            // Batch amounts are added as already rounded, so the batch total agrees with the
            // printed rows and can differ slightly from the unit total multiplied by the volume.
            batch += cat[n].batch;
        }
    }
    st.unitTotal = double(unit);
    st.batchTotal = double(batch);

    const QString WF = Trial_WaterFormat(st);
    const bool sheet = mode == kSheet;
    if (sheet) {
        Report_MemoAdd(env, base, QStringLiteral("(4) 단위 혼화제량(AD)"));
        Report_MemoAdd(env, base, QString());
    }
    for (int n = 1; n <= ad.size(); ++n) {
        const MixSlot& sl = ad[n];
        if (sl.amount == 0)
            continue;
        const QString& sym = sl.symbol;
        if (sheet) {
            // For the cement-based formula the dilution enlarges the dose: 350 kg x 0.8 / 100 is
            // 2.8 kg, and a dilution of 1 doubles it to 5.6 kg.
            Report_MemoAdd(env, base,
                           waterBased[n]
                               ? "    " + sym + " = W x " + sym + " 사용량％ / 100 = " + fmt(WF, water.total) +
                                     pf(" x %4.2f / 100 = ", sl.usage) + fmt(sl.format, sl.amount) + " Kg"
                               : "    " + sym + " = 시멘트량 x " + sym +
                                     " 사용량％ / 100 x (1 + 희석비) = " + numText(D) +
                                     QString::asprintf(" x %4.2f / 100 x (1 + %4.1f) = ", sl.usage, sl.dilution) +
                                     fmt(sl.format, sl.amount) + " Kg");
            Report_MemoAdd(env, base, QString());
            Report_MemoAdd(env, base, QString());
            continue;
        }
        addBlock(env, base, 5, ".혼화제 량(" + sym + ")", {QStringLiteral(" admixture")},
                 waterBased[n] ? sym + " = W x " + sym + " 사용량％ / 100"
                               : sym + " = 시멘트량 x " + sym + " 사용량％ / 100 x (1 + 희석비)",
                 waterBased[n]
                     ? "      " + fmt(WF, water.total) + pf(" x %4.2f / 100 = ", sl.usage) + fmt(sl.format, sl.amount)
                     : "      " + numText(D) +
                           QString::asprintf(" x %4.2f / 100 x (1 + %4.1f) = ", sl.usage, sl.dilution) +
                           fmt(sl.format, sl.amount),
                 fmt(sl.format, sl.amount), pf("%5.3f", sl.batch));
    }
    // The table blocks end in empty lines, so the last line can go without losing text. It is
    // removed from the five memos together to keep them equally long.
    if (!sheet)
        for (const char* m : kTableMemos)
            Report_MemoDeleteLast(env, base + QString::fromLatin1(m));
}

// The order follows the data: the cement step gives the volumes that the sand step subtracts, the
// sand step gives V to the coarse step, and the last step adds everything up. A refusal in the
// first two stops the run, while text already appended stays in the memo.
bool Trial_Amounts(TrialState& st, const QString& base, const QString& mode)
{
    if (!SH_C_Kesan(st, base, mode) || !SH_S_Kesan(st, base, mode))
        return false;
    SH_G_Kesan(st, base, mode);
    SH_AD_Kesan(st, base, mode);
    // Done once, after the last block has been added and the trailing line removed, so that it
    // works on the finished table.
    if (mode != kSheet)
        Report_TableMode_Spread(*st.env, base);
    return true;
}

// ---------------------------------------------------------------- final values

bool SH_Last_BKangdo_Kesan(TrialState& st, const QString& memo)
{
    // Decides the final strength in st.fcr. An empty memo name asks for the calculation without a
    // report. With a name, the memo is written afresh, so this step has to come before the final
    // W/C, S/a and water steps, which append to the same text.
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    const QString F = k.fcrFormat;
    const QString option = s.Cfg_Kijun_Value(kKibon, QStringLiteral("최종배합강도산출"));
    const bool lines = !memo.isEmpty();
    // Under these options the strength decided at the start is carried over from the grid, and the
    // formulas below are skipped.
    if (option.contains(QStringLiteral("A,B 다름")) || option == u"초기배합강도적용") {
        st.fcr = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_BKANGDO"));
        if (lines)
            memoLines(env, memo,
                      {QStringLiteral("  - 결정 배합강도(fcr)"), QString(),
                       "    배합강도는 4항에서 구한값 " + fmt(F, st.fcr) + " " + k.unit + " 로 결정한다."});
        return true;
    }
    // Cleared first and set again after the checks, so a refused calculation leaves 0 and not the
    // strength of a previous one.
    st.fcr = 0;
    // The design method is used here, where the initial calculation uses st.method. The strength
    // row also supplies the factor and deviations directly, without the grid values of sibang
    // mode.
    FcrInput in = Fcr_Input(s, k, st.designMethod, st.fc, st.seasonRow);
    in.V = roundFmt(k.vFormat, s.Kangdo_Kijun_Value(st.strengthRow, QStringLiteral("BKESU_VALUE")));
    in.alpha = roundFmt(k.alphaFormat, s.Kangdo_Kijun_Value(st.strengthRow, QStringLiteral("HKESU_VALUE")));
    in.sigma = s.Kangdo_Kijun_Value(st.strengthRow, QStringLiteral("PCHA_VALUE"));
    const FcrResult r = Fcr_Compute(in);
    using Kind = FcrResult::Kind;
    if (r.kind == Kind::Factor || r.kind == Kind::Ksf) {
        if (r.badV)
            return Trial_Message(env, QString(), QStringLiteral("변동계수가 너무 커서 할증계수를 계산할수 없습니다."),
                                 true);
        if (r.alpha == 0)
            return Trial_Message(env, QString(), QStringLiteral("할증계수 숫치가 0 입니다."), true);
    }
    if (r.fcr == 0)
        return Trial_Message(env, QString(), QStringLiteral("배합강도 계산이 잘못되었습니다. 숫치가 0 입니다."), true);
    st.fcr = r.fcr;
    // The result is complete at this point; what follows is report text.
    if (!lines)
        return true;

    // The words and the numbers below are put together from the same conditions in the same order,
    // so each label has its figure.
    const QString fcText = QStringLiteral("설계기준강도(Fc)") + (r.flexural ? QStringLiteral(" x 휨계수") : QString()) +
                           (in.T != 0 ? QStringLiteral(" + 계절배합보정값(T)") : QString());
    const QString flexT =
        (r.flexural ? " x " + numText(r.flex) : QString()) + (in.T != 0 ? " + " + numText(in.T) : QString());
    const QString fcPat = numText(st.fc) + flexT;
    const QString sg = fmt(k.sigmaFormat, in.sigma);
    // Shared by the kinds that choose between two strengths.
    const QString closing =
        "    최종배합강도(fcr) = fcr1 또는 fcr2 중 큰값인 " + fmt(F, st.fcr) + " " + k.unit + " 로 결정한다.";
    QStringList out = {QStringLiteral("  - 결정 배합강도(fcr)")};
    switch (r.kind) {
    case Kind::Aij:
        out << "    fcr1 = " + fcText + " + √계수(k) x 표준편차(σ)"
            << "    fcr1 = " + fcPat + pf(" + %7.2f x ", std::sqrt(r.k)) + sg + " = " + fmt(F, r.fcr1) << QString()
            << "    fcr2 = 0.85 x (" + fcText + ") + 계수(k) x 표준편차(σ)"
            << "    fcr2 = 0.85 x (" + fcPat + pf(") + %5.2f x ", r.k) + sg + " = " + fmt(F, r.fcr2) << QString()
            << closing;
        break;
    case Kind::StdUnknown:
        out << "    fcr  = (" + fcText + ") + 보정값"
            << "         = (" + fcPat + ") + " + numText(r.margin) + " = " + fmt(F, st.fcr);
        break;
    case Kind::Std:
        out << "    fcr1 = (" + fcText + ") + " + numText(r.k) + " x 표준편차(σ)"
            << "         = (" + fcPat + ") + " + numText(r.k) + " x " + sg + " = " + fmt(F, r.fcr1) << QString()
            << "    fcr2 = 0.85 x (" + fcText + ") + 3 x 표준편차(σ)"
            << "         = 0.85 x (" + fcPat + ") + 3 x " + sg + " = " + fmt(F, r.fcr2) << QString() << closing;
        break;
    case Kind::Aci:
        out << "    fcr1 = (" + fcText + ") + 1.34 x 표준편차(σ)"
            << "         = (" + fcPat + ") + 1.34 x " + sg + " = " + fmt(F, r.fcr1) << QString();
        if (r.aciHigh)
            out << "    fcr2 = 0.9 x (" + fcText + ") + (2.33 x 표준편차(σ))"
                << "         = 0.9 x (" + fcPat + ") + (2.33 x " + sg + ") = " + fmt(F, r.fcr2);
        else
            out << "    fcr2 = (" + fcText + " - 3.5) + (2.33 x 표준편차(σ))"
                << "         = (" + fcPat + " - 3.5) + (2.33 x " + sg + ") = " + fmt(F, r.fcr2);
        out << QString() << closing;
        break;
    // Both kinds end in the same line, strength times factor. They differ in where the factor
    // comes from, so Ksf first shows α1 and α2.
    case Kind::Ksf:
    case Kind::Factor: {
        const QString tail = (r.flexural ? QStringLiteral(" x 휨계수") : QString()) +
                             (in.T != 0 ? QStringLiteral(" + 계절배합보정값(T)") : QString());
        if (r.kind == Kind::Ksf)
            out << QStringLiteral(
                       "       α1 = 0.85 / (1 - 3 x 변동계수(V) / 100),     α2 = 1 / (1 - √3 x 변동계수(V) / 100)")
                << "    " + fmt(k.alphaFormat, r.a1) + " = 0.85 / (1 - 3 x " + fmt(k.vFormat, in.V) + " / 100) ,   " +
                       fmt(k.alphaFormat, r.a2) + " = 1 / (1 - √3 x " + fmt(k.vFormat, in.V) + " / 100)"
                << QString() << QStringLiteral("    배합강도 fcr = α1, α2중 큰값 x 설계기준강도(Fc)") + tail;
        else
            out << QStringLiteral("    배합강도 fcr = 할증계수(α) x 설계기준강도(Fc)") + tail;
        out << "    최종배합강도 (fcr) = " + fmt(k.alphaFormat, r.alpha) + " x " + fcPat + " = " + fmt(F, st.fcr) +
                   " " + k.unit;
        break;
    }
    }
    memoLines(env, memo, out);
    return true;
}

bool SH_Last_Wc_Kesan(TrialState& st, const QString& memo)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    const double A = Trial_CellValue(env.grids.kuljung, QStringLiteral("KULJUNG_A_VALUE"), 1);
    const double B = Trial_CellValue(env.grids.kuljung, QStringLiteral("KULJUNG_B_VALUE"), 1);
    const bool cw = st.designRelation.contains(QStringLiteral("C/W"));
    double ratio = 0;
    switch (Wc_Ratio(cw, A, B, st.fcr, st.K, ratio)) {
    // There is no separate check of K before the call, so this case carries its own message,
    // unlike in the initial W/C step.
    case WcFail::NoK:
        return Trial_Message(
            env, QString(), QStringLiteral("시멘트 K 강도가 0 이므로  Wc 를 계산할수 없습니다. 다음배합을 계산합니다."),
            true);
    case WcFail::NotAboveA:
        return Trial_Message(env, QString(), QStringLiteral("배합강도가 A값 이하이므로  Wc 를 계산할수 없습니다."),
                             true);
    case WcFail::BadDenominator:
        return Trial_Message(env, QString(), QStringLiteral("관계식의 분모가 0 이하이므로  Wc 를 계산할수 없습니다."),
                             true);
    case WcFail::Negative:
        return Trial_Message(env, QString(),
                             QStringLiteral("관계식의 W/C 가 0 보다 작으므로  Wc 를 계산할수 없습니다."), true);
    case WcFail::None:
        break;
    }
    const QString F = k.wcFormat;
    const double calc = roundFmt(F, ratio * 100);
    const double dur = s.Ilban_Kijun_Value(QStringLiteral("내구성W/C"));
    const double tight = s.Ilban_Kijun_Value(QStringLiteral("수밀성W/C"));
    // The final mix has its own option for combining the limits, under a different key from the
    // initial one, so the two calculations can follow different rules.
    const QString opt = s.Cfg_Kijun_Value(kKibon, QStringLiteral("W/C합산"));
    st.wc = Wc_Limit(calc, dur, tight, opt, F);
    if (st.wc == 0)
        return Trial_Message(env, QString(),
                             QStringLiteral("Wc 계산이 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."), true);
    if (memo.isEmpty())
        return true;
    const QString fcr = fmt(k.fcrFormat, st.fcr);
    // K prints with one decimal in MPa and without decimals in another unit.
    const QString strength = k.unit == u"MPa" ? QStringLiteral("%5.1f") : QStringLiteral("%5.0f");
    Report_MemoAdd(env, memo, QString());
    Report_MemoAdd(env, memo, QStringLiteral("  - W/C(%)의 결정"));
    QStringList out;
    if ((dur != 0 || tight != 0) && !opt.contains(QStringLiteral("계산식값만적용"))) {
        if (cw)
            out << QStringLiteral("    1). 9-3항의 관계식 : fcr = A + B x C/W 에서")
                << "        W/C = B / ( fcr - A ) x 100 = " + numText(B) + " / {" + fcr + " - (" + numText(A) +
                       ")} x 100 = " + fmt(F, calc) + " ％";
        else
            out << QStringLiteral("    1). 9-3항의 관계식 :W/C = A / {( fcr / K ) + B} x 100 에서")
                << "        W/C = " + numText(A) + " / {(" + fcr + " / " + fmt(strength, st.K) + ") + (" + numText(B) +
                       ")} x 100 = " + fmt(F, calc) + " ％";
        out << "    2). 내구성,내동해성,탄산화 저항성을 고려한 W/C 는 " + fmt(F, dur) + " ％ 이하로 한다."
            << "    3). 수밀성,내화학성,해양구조물 및 기타조건을 고려한 W/C 는 " + fmt(F, tight) + " ％ 이하로 한다.";
        if (opt.contains(QStringLiteral("평균값")))
            out << "    4). 위의 1), 2), 3)항의 평균값으로 최종W/C 는 " + fmt(F, st.wc) + " ％  로한다.";
        else
            out << "    4). 위의 1), 2), 3)항을 모두 만족하는 최종W/C 는 " + fmt(F, st.wc) + " ％  로한다.";
    } else if (cw) {
        out << QStringLiteral("    9-3항의 관계식  :  fcr = A + B x C/W 에서")
            << "    최종W/C(％) = B / ( fcr - A ) x 100 = " + numText(B) + " / {" + fcr + " - (" + numText(A) +
                   ")} x 100 = " + fmt(F, st.wc) + " ％";
    } else {
        out << QStringLiteral("    9-3항의 관계식  :  W/C =   A  / {( fcr / K ) +  B} x 100 에서")
            << "    최종W/C(％) = " + numText(A) + " / {(" + fcr + " / " + fmt(strength, st.K) + ") + (" + numText(B) +
                   ")} x 100 = " + fmt(F, st.wc) + " ％";
    }
    for (const QString& l : out)
        Report_MemoAdd(env, memo, l);
    return true;
}

// Moves the S/a of the last trial batch to the final W/C, so st.wc has to be decided first. With
// S/a 45 at a W/C of 50, a final W/C of 48 and a coefficient of 1, the result is 45 + (-2 / 100 /
// 0.05) x 1 = 44.6.
bool SH_Last_Sa_Kesan(TrialState& st, const QString& memo)
{
    TrialEnv& env = *st.env;
    const KesanSettings& k = st.set();
    const int n = env.N();
    const double Wb = Trial_NamedValue(env.grids.last, QStringLiteral("LAST_WC"));
    // The trial batch that the report calls number n sits at index n - 1 of the grid.
    const double Sb = Trial_CellValue(env.grids.beachi, QStringLiteral("BOJUNG_SA"), n - 1);
    const double dSa = st.snap().SaW_Kijun_Value(QStringLiteral("S/A"), QStringLiteral("W/C증감시"));
    const QString F = k.saFormat;
    st.sa = roundFmt(F, Sb + (st.wc - Wb) / 100 / 0.05 * dSa);
    if (st.sibang())
        st.sa = Trial_CellValue(env.grids.kuljung, QStringLiteral("KULJUNG_SA"), 1);
    // Tested last, so the choice to keep the batch value wins over both the corrected value and
    // the grid value of sibang mode.
    const bool keep = st.decidedSa == kNoCorrect;
    if (keep)
        st.sa = Sb;
    if (memo.isEmpty())
        return true;
    const QString N = QString::number(n);
    Report_MemoAdd(env, memo, QString());
    Report_MemoAdd(env, memo, QStringLiteral("  - S/a(％)의 결정"));
    if (keep) {
        Report_MemoAdd(env, memo,
                       "    7-" + N + "항의 제 " + N + " 시험배치에서 결정된 S/a값(％) = " + fmt(F, Sb) +
                           " 으로 결정한다.");
    } else {
        Report_MemoAdd(env, memo,
                       "    7-" + N + "항의 제 " + N + " 시험배치에서 결정된 W/C= " + fmt(k.wcFormat, Wb) +
                           ", S/a값 = " + fmt(F, Sb) + " 을 보정하면");
        Report_MemoAdd(env, memo,
                       "    최종S/a값(％) = " + fmt(F, Sb) + " + {(" + fmt(k.wcFormat, st.wc) + " - " +
                           fmt(k.wcFormat, Wb) + pf(") / 100 / 0.05 x %4.1f } = ", dSa) + fmt(F, st.sa));
    }
    return true;
}

// Adjusts the water of the last trial batch for the change in S/a, so it must follow
// SH_Last_Sa_Kesan. From 175 kg, a change from 45 to 44.6 at 1.5 kg per point gives 175 - 0.6 =
// 174.4 kg before rounding to the water format. If S/a was kept, the difference is zero and so is
// the correction.
bool SH_Last_W_Kesan(TrialState& st, const QString& memo)
{
    TrialEnv& env = *st.env;
    const KesanSettings& k = st.set();
    const int n = env.N();
    const double Wb = Trial_CellValue(env.grids.beachi, QStringLiteral("BOJUNG_W"), n - 1);
    const double Sb = Trial_CellValue(env.grids.beachi, QStringLiteral("BOJUNG_SA"), n - 1);
    const double dW = st.snap().SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("S/A증감시"));
    const QString WF = Trial_WaterFormat(st);
    double W = roundFmt(WF, Wb + (st.sa - Sb) * dW);
    if (st.sibang())
        W = Trial_CellValue(env.grids.kuljung, QStringLiteral("KULJUNG_W"), 1);
    const bool keep = st.decidedW == kNoCorrect;
    if (keep)
        W = Wb;
    // Stored before the memo test, so a calculation without a report still delivers the water.
    st.setWater(W);
    if (memo.isEmpty())
        return true;
    const QString N = QString::number(n);
    Report_MemoAdd(env, memo, QString());
    Report_MemoAdd(env, memo, QStringLiteral("  - 단위수량 결정"));
    if (keep) {
        Report_MemoAdd(env, memo,
                       "    7-" + N + "항의 제 " + N + " 시험배치에서 결정된 W(kg/m3) = " + fmt(WF, Wb) + " 으로 한다");
    } else {
        Report_MemoAdd(env, memo,
                       "    7-" + N + "항의 제 " + N + " 시험배치에서 결정된 W = " + fmt(WF, Wb) +
                           ", S/a값 = " + fmt(k.saFormat, Sb) + " 을 보정하면");
        Report_MemoAdd(env, memo,
                       "    최종 단위수량(kg/m3) = " + fmt(WF, Wb) + " + (" + fmt(k.saFormat, st.sa) + " - " +
                           fmt(k.saFormat, Sb) + pf(") x %4.1f = ", dW) + fmt(WF, W));
    }
    return true;
}

// ---------------------------------------------------------------- forward corrections

void SH_Beachi_Correct(TrialState& st, const QString& P, int k, double saK, double wK)
{
    // Works out the corrected S/a and water from what batch k measured, where saK and wK are the
    // values that batch was mixed with. The results go to st.sa and st.setWater, and four parallel
    // memos under P + "_3" show the working.
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& set = st.set();
    QcGridModel* g = env.grids.beachi;
    const double slumpRef = st.slump + s.Ilban_Kijun_Value(QStringLiteral("SLUMP보정값"));
    const double slumpAvg = Trial_CellValue(g, QStringLiteral("SLUMP_AVG"), k);
    const double air = Trial_CellValue(g, QStringLiteral("AIR"), k);
    const double jojung = Trial_CellValue(g, QStringLiteral("SA_JOJUNG"), k);
    const double kita = Trial_CellValue(g, QStringLiteral("KITA"), k);
    const double design = s.Ilban_Kijun_Value(QStringLiteral("설계공기량"));
    // The flag airBehind swaps the two air contents and with them the sign of both air
    // corrections. The printed formulas use the same pair and airWords follows the same flag, so
    // text and result agree. With design 4.5 and measured 5.5 the difference is -1, or +1 when
    // swapped.
    const double first = st.airBehind ? air : design;
    const double second = st.airBehind ? design : air;
    const double kAirSa = s.SaW_Kijun_Value(QStringLiteral("S/A"), QStringLiteral("공기량증감시"));
    const double kAirW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("공기량증감시"));
    const double kSlump = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("슬럼프증감시"));
    const double kSaW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("S/A증감시"));
    const QString WF = Trial_WaterFormat(st);

    const double dSaAir = st.airCorrect ? RoundDigits(3, (first - second) * kAirSa) : 0;
    // S/a has to be settled before the water, because the water correction below depends on its
    // full change, including the air part. In sibang mode the grid value decides, while the
    // calculated terms are still printed.
    const double sa1 = st.sibang() ? Trial_CellValue(g, QStringLiteral("BOJUNG_SA"), k)
                                   : roundFmt(set.saFormat, saK + jojung + dSaAir);
    const double dWAir = st.airCorrect ? RoundDigits(3, (first - second) * kAirW * wK / 100) : 0;
    // The correction is a percentage of the batch water: a reference of 150 against a measured
    // 120, at 1.2 % for each 10 and 175 kg, gives 3 x 1.2 x 1.75 = 6.3 kg.
    const double dWSlump = RoundDigits(3, (slumpRef - slumpAvg) / 10 * kSlump * wK / 100);
    // Uses the rounded S/a, so the difference that can be read from the report leads to the
    // printed correction.
    const double dWSa = RoundDigits(3, (sa1 - saK) * kSaW);
    const double w1 = st.sibang() ? Trial_CellValue(g, QStringLiteral("BOJUNG_W"), k)
                                  : roundFmt(WF, wK + dWSlump + dWSa + dWAir + kita);
    st.sa = sa1;
    st.setWater(w1);

    const QString airWords = st.airBehind ? QStringLiteral("(시험공기량 - 설계공기량) x 보정값")
                                          : QStringLiteral("(설계공기량- 시험공기량) x 보정값");
    // The four lists below run line by line beside each other and start with eight lines each. A
    // line added to one must be added to the others, or the columns slip.
    QStringList sa = {pf("S/a = %4.1f", saK),
                      QString(),
                      QStringLiteral(" - "),
                      QString(),
                      QString(),
                      pf("%5.2f", jojung),
                      QString(),
                      QString()};
    QStringList w = {"W = " + fmt(WF, wK),
                     QString(),
                     QStringLiteral("(기준슬럼프 - 시험슬럼프)/10 x 보정값 x W/100"),
                     QString::asprintf("(%3.1f - %3.1f)/10 x %3.1f x ", slumpRef, slumpAvg, kSlump) + fmt(WF, wK) +
                         pf("/100 = %4.2f", dWSlump),
                     QString(),
                     QStringLiteral("(조정S/a - 기준S/a) x 보정값"),
                     QString::asprintf("(%4.1f - %4.1f) x %3.1f = %5.2f", sa1, saK, kSaW, dWSa),
                     QString()};
    // From 500 upwards the value is labelled as slump flow. This changes the wording alone; the
    // correction formula is the same.
    const QString slumpWord = st.slump >= 500 ? QStringLiteral("슬럼프플로") : QStringLiteral("슬  럼  프");
    QStringList item = {QStringLiteral("적용 S/a 및 W"), QString(), slumpWord, QString(), QString(),
                        QStringLiteral("S/a  보 정 값"), QString(), QString()};
    QStringList eng = {QStringLiteral("previous S/a & water"),
                       QString(),
                       st.slump >= 500 ? QStringLiteral("slump flow") : QStringLiteral("slump"),
                       QString(),
                       QString(),
                       QStringLiteral("S/a"),
                       QString(),
                       QString()};
    // With the air correction each list grows by six lines to fourteen, without it by three to
    // eleven. The item and English lists take their last three from the shared lines after this
    // branch.
    if (st.airCorrect) {
        sa << airWords
           << QString::asprintf("(%3.1f - %3.1f) x ", first, second) + numText(kAirSa) + pf(" = %5.2f", dSaAir)
           << QString() << QStringLiteral(" - ") << QString()
           << QString::asprintf("%4.1f + (%5.2f) + (%5.2f) = %5.1f", saK, jojung, dSaAir, sa1);
        w << airWords + QStringLiteral(" x W/100")
          << QString::asprintf("(%3.1f - %3.1f) x ", first, second) + numText(kAirW) + " x " + fmt(WF, wK) +
                 pf("/100 = %5.2f", dWAir)
          << QString() << pf("%5.2f", kita) << QString()
          << fmt(WF, wK) + QString::asprintf("+(%4.2f)+(%5.2f)+(%5.2f)+(%5.2f) = ", dWSlump, dWSa, dWAir, kita) +
                 fmt(WF, w1);
        item << QStringLiteral("공 기 량 보 정") << QString() << QString();
        eng << QStringLiteral("air content") << QString() << QString();
    } else {
        sa << QStringLiteral(" - ") << QString() << QString::asprintf("%4.1f + (%5.2f) = %5.1f", saK, jojung, sa1);
        w << pf("%5.2f", kita) << QString()
          << fmt(WF, wK) + QString::asprintf("+(%4.2f)+(%5.2f)+(%5.2f) = ", dWSlump, dWSa, kita) + fmt(WF, w1);
    }
    item << QStringLiteral("기 타 W 보정값") << QString() << QStringLiteral("배 합 조 정 값");
    eng << QStringLiteral("other water") << QString() << QStringLiteral("proportion correct");
    const QStringList names = {P + "_3_Sa", P + "_3_W", P + "_3_HangMok", P + "_3_HangMok_eng"};
    memoLines(env, names[0], sa);
    memoLines(env, names[1], w);
    memoLines(env, names[2], item);
    memoLines(env, names[3], eng);
    for (const QString& n : names)
        Report_SpreadLines(env, n);
}

// Carries the S/a and water of the base mix over to a stage with another W/C. S/a follows the W/C
// difference and the water follows the S/a change; separate options can then hold back either one,
// and the memos show the working.
void SH_Danke_Correct(TrialState& st, const QString& P, double wBase, double wcStage, double wcBase, double saBase)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& set = st.set();
    // With corrections switched off altogether, the base values are taken over and the function
    // returns before it touches the memos.
    if (st.stageGeneral == kNoCorrect) {
        st.sa = saBase;
        st.setWater(wBase);
        return;
    }
    const double kWc = s.SaW_Kijun_Value(QStringLiteral("S/A"), QStringLiteral("W/C증감시"));
    const double kSaW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("S/A증감시"));
    const QString WF = Trial_WaterFormat(st);
    const QString SF = set.saFormat;
    // Counts the W/C change in steps of 0.05: a stage at 55 % against a base of 50 % is one step,
    // at 45 % minus one. The S/a coefficient applies to one step.
    const double n = (wcStage - wcBase) / 100 / 0.05;
    const double dSa = RoundDigits(2, n * kWc);
    double sa = roundFmt(SF, saBase + dSa);
    // Calculated from the moved S/a before the options below act, so the water is still corrected
    // when a stage keeps its S/a but not its water.
    const double dW = RoundDigits(2, (sa - saBase) * kSaW);
    double W = roundFmt(WF, wBase + dW);
    // Remembers the moved S/a, because the water working has to print the value that was used even
    // if st.sa goes back to the base.
    const double saMoved = sa;
    if (st.stageSa == kNoCorrect)
        sa = saBase;
    if (st.stageW == kNoCorrect)
        W = wBase;
    st.sa = sa;
    st.setWater(W);
    // Without the correction the memo is reduced to one empty line, which also removes the working
    // of an earlier calculation.
    if (st.stageSa == kCorrect)
        memoLines(env, P + "_Sa",
                  {"S/a = " + fmt(SF, saBase), QString(), QStringLiteral("(보정W/C - 기준W/C) / 5 x 보정값"),
                   QString::asprintf("(%4.1f - %4.1f) / 5 x %4.1f = %5.2f", wcStage, wcBase, kWc, dSa),
                   QStringLiteral("--"), QString(), QString(),
                   fmt(SF, saBase) + pf(" + (%5.2f) = ", dSa) + fmt(SF, saMoved)});
    else
        memoLines(env, P + "_Sa", {QString()});
    if (st.stageW == kCorrect)
        memoLines(env, P + "_W",
                  {"W = " + fmt(WF, wBase), QString(), QStringLiteral("--"), QString(),
                   QStringLiteral("(보정S/a - 기준S/a) x 보정값"),
                   QString::asprintf("(%4.1f - %4.1f) x %3.1f = %5.2f", saMoved, saBase, kSaW, dW), QString(),
                   fmt(WF, wBase) + pf(" + (%5.2f) = ", dW) + fmt(WF, W)});
    else
        memoLines(env, P + "_W", {QString()});
    // Eight headings to match the eight lines of the S/a and water workings above: the start value
    // first, the W/C step in the third line, the S/a step in the fifth and the result in the last.
    memoLines(env, P + "_HangMok",
              {QStringLiteral("기준배합적용값"), QString(), QStringLiteral("W/C 0.05%증감시"), QString(),
               QStringLiteral("산출S/a 1%증감시"), QString(), QString(), QStringLiteral("배합정 S/a 및 W")});
    for (const char* m : {"_Sa", "_W", "_HangMok"})
        Report_SpreadLines(env, P + QString::fromLatin1(m));
}

} // namespace mixdesign
