/*
 * Calculates one row of a concrete mix table step by step and, on request, writes the worksheet
 * text for it. RowContext carries the state: startRow loads the row's inputs and a fresh set of
 * material slots, then the steps pass on their results, strength to W/C to S/a to water to binder
 * to aggregate volume and aggregates to admixtures. The steps must run in that order, since each
 * later one reads totals or ratios left in the context and does not check that they were set. The
 * arithmetic mostly sits in the rule functions such as Fcr_Compute and Binder_Split; the code here
 * feeds them, rounds, reports failures as messages and prints the formulas. The bool steps return
 * false when the row cannot go on, while the last two only return early.
 */
#include "mixdesign/core/KesanSteps.h"

#include "mixdesign/core/KesanRules.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"
#include "mixdesign/core/PrintfText.h"

#include <cmath>

namespace mixdesign {

namespace {

const QChar LF = u'\n';

// The percentage and S/a corrections of the water step pass through here before they are summed,
// so the total is built from the same two decimals that the sheet prints.
double round2(double x)
{
    return RoundDigits(2, x);
}

// Queues a message and returns false, so a step can leave with a single return statement. A null
// title means the context's own title; an empty but non-null title would be kept as given.
bool fail(RowContext& ctx, const QString& text, const QString& title = QString())
{
    ctx.messages.append({title.isNull() ? ctx.title() : title, text, false});
    return false;
}

void deleteTrailingBlanks(QStringList& memo)
{
    // Runs backwards so that a removal does not shift entries still to be visited. The bound i >=
    // 1 keeps the first line even when it is blank, and an empty list never enters the loop.
    for (qsizetype i = memo.size() - 1; i >= 1 && memo[i].trimmed().isEmpty(); --i)
        memo.removeAt(i);
}

bool anyOf(const QString& text, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words)
        if (text.contains(QString::fromUtf16(w)))
            return true;
    return false;
}

} // namespace

bool RowContext::startRow(const QString& design, const QString& mixCode)
{
    // Clears what the previous row left behind. The fields not assigned here, such as messages, K,
    // method, relation, seasonRow and coarseKind, keep their values, so messages pile up over rows
    // and the caller has to set the others.
    designCode = design;
    code = mixCode;
    fcr = wc = sa = V = 0;
    // Reloads the slots from the settings, because the steps write amounts and totals into them;
    // without this, the last row's amounts would enter this row's sums.
    mats = set->mats;
    stepLines.clear();
    memo.clear();
    // The parsed values and row indexes are stored even when the check fails. The caller must stop
    // on false, as the steps use these rows for their lookups without testing them.
    const BeahapbiCheck chk = Beahapbi_Check(*snap, mixCode);
    size = chk.size;
    fc = chk.fc;
    slump = chk.slump;
    sizeRow = chk.sizeRow;
    strengthRow = chk.strengthRow;
    slumpRow = chk.slumpRow;
    if (!chk.ok)
        messages.append({QStringLiteral("경고"), chk.message, true});
    return chk.ok;
}

void KesanMemo_Flush(RowContext& ctx)
{
    // Without a sheet the memo stays untouched, which lets the steps call this without a test of
    // their own.
    if (!ctx.wantSheet)
        return;
    // One entry may hold several lines joined by LF, so it is split to keep one line per memo
    // entry. stepLines is not cleared here; the next step does that at its start, and a second
    // flush before then would add the same text twice.
    for (const QString& entry : std::as_const(ctx.stepLines))
        ctx.memo += entry.split(LF);
    // Trimming first and then adding one blank leaves a single separator line between steps,
    // however many blanks the step text ended with.
    deleteTrailingBlanks(ctx.memo);
    ctx.memo.append(QString());
}

QString Kesan_CoarseKind(const MixSnapshot& snap)
{
    const QString gravel = QStringLiteral("자갈사용시");
    const QString crushed = QStringLiteral("부순돌사용시");
    // Crushed stone is chosen only when both gravel corrections are zero and at least one crushed
    // one is not. With gravel 0 and 0 and crushed 3 and 0 the result is crushed stone; a gravel W
    // value of 5 would make it gravel, and so would a table with four zeros.
    const bool noGravel = snap.SaW_Kijun_Value(QStringLiteral("S/A"), gravel) == 0 &&
                          snap.SaW_Kijun_Value(QStringLiteral("W"), gravel) == 0;
    const bool anyCrushed = snap.SaW_Kijun_Value(QStringLiteral("S/A"), crushed) != 0 ||
                            snap.SaW_Kijun_Value(QStringLiteral("W"), crushed) != 0;
    return noGravel && anyCrushed ? QStringLiteral("부순돌") : QStringLiteral("자갈");
}

int Kesan_SeasonRow(const MixSnapshot& snap)
{
    // Row 0 is skipped and the first matching name wins. Without a match the result is 1, so the
    // caller cannot tell a fallback from a real match in the first row.
    for (int row = 1; row < snap.kejur.rowCount(); ++row)
        if (snap.kejur.text(row, QStringLiteral("KEJUR_NM")) == snap.beahapGb)
            return row;
    return 1;
}

// (1) Required strength.
bool SB_BKangdo_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    const KesanSettings& k = *ctx.set;
    ctx.fcr = 0;
    ctx.stepLines.clear();
    // T is used here only for the printed text; the calculation gets the season through the
    // seasonRow passed to Fcr_Input.
    const double T = s.Kejur_Kijun_Value(ctx.seasonRow, QStringLiteral("BKANGDO_VALUE"));
    const QString& method = ctx.method;
    const QString F = k.fcrFormat;
    FcrInput in = Fcr_Input(s, k, method, ctx.fc, ctx.seasonRow);
    in.exactAij = true;
    // The method is recognised by words inside its name. These methods add a multiple of the
    // standard deviation, so they need sigma; the others multiply by a factor and need V or alpha,
    // which are rounded to their display formats first so that the result can be followed from the
    // printed figures.
    const bool sigmaMethod = anyOf(method, {u"건축학회", u"표준편차", u"ACI"});
    if (sigmaMethod) {
        in.sigma = s.Kangdo_Kijun_Value(ctx.strengthRow, QStringLiteral("PCHA_VALUE"));
    } else {
        in.V = roundFmt(k.vFormat, s.Kangdo_Kijun_Value(ctx.strengthRow, QStringLiteral("BKESU_VALUE")));
        in.alpha = roundFmt(k.alphaFormat, s.Kangdo_Kijun_Value(ctx.strengthRow, QStringLiteral("HKESU_VALUE")));
    }
    const FcrResult r = Fcr_Compute(in);
    using Kind = FcrResult::Kind;
    const Kind kind = r.kind;
    const bool flexural = r.flexural;
    const double Hk = r.flex;
    const double sigma = in.sigma, kk = r.k, m = r.margin, fcr1 = r.fcr1, fcr2 = r.fcr2, V = in.V, alpha = r.alpha,
                 a1 = r.a1, a2 = r.a2;
    const bool aciHigh = r.aciHigh;
    ctx.fcr = r.fcr;
    if (!sigmaMethod) {
        // Tested before the zero checks so that the user sees the cause and not its effect: in the
        // printed formula the divisor 1 - 3V/100 reaches zero at V = 33.3, where no factor exists.
        if (r.badV)
            return fail(ctx, QStringLiteral("변동계수가 너무 커서  할증계수를 계산할수 없습니다."));
        if (alpha == 0)
            return fail(ctx, QStringLiteral("할증계수가 0 이므로  계산할수 없습니다."));
        if (ctx.fcr == 0)
            return fail(ctx, QStringLiteral("배합강도 계산이 0 이므로  계산할수 없습니다."));
    }
    if (!ctx.wantSheet)
        return true;

    // Labels and numbers are built as matching pieces. With fc 24 and T 3 the number part reads
    // (24 + 3); with T 0 it is just 24. The bracket opens in the first piece and closes in the
    // second, so both must be printed. They stay separate because one method prints its margin
    // between them.
    const QString fcLabel = T == 0 ? QStringLiteral("설계기준강도(Fc)") : QStringLiteral("{설계기준강도(Fc)");
    const QString tLabel = T == 0 ? QString() : QStringLiteral(" + 계절보정(T)}");
    const QString hkLabel = flexural ? QStringLiteral(" x 휨계수(Hk)") : QString();
    const QString L = fcLabel + tLabel + hkLabel;
    const QString E1 = T == 0 ? numText(ctx.fc) : "(" + numText(ctx.fc);
    const QString E2 = T == 0 ? QString() : " + " + numText(T) + ")";
    const QString E3 = flexural ? " x " + numText(Hk) : QString();
    const QString E = E1 + E2 + E3;
    const QString sg = fmt(k.sigmaFormat, sigma);
    QStringList& out = ctx.stepLines;
    out << QStringLiteral("(1) 배합강도(fcr)");
    switch (kind) {
    case Kind::Aij:
        out << "    fcr1 = " + L + " + √계수(k) x 표준편차(σ)";
        out << "         = " + E + " + " + pf("%7.2f", std::sqrt(kk)) + " x " + sg + " = " + fmt(F, fcr1);
        out << "    fcr2 = 0.85 x " + L + "계수(k) x 표준편차(σ)";
        out << "         = 0.85 x " + E + " + " + pf("%5.2f", kk) + " x " + sg + " = " + fmt(F, fcr2);
        break;
    case Kind::Std:
        out << "    fcr1 = " + L + " + 계수(K) x 표준편차(σ)";
        out << "         = " + E + " + " + numText(kk) + " x " + sg + " = " + fmt(F, fcr1);
        out << "    fcr2 = 0.85 x " + L + " + 3 x 표준편차(σ)";
        out << "         = 0.85 x " + E + " + 3 x " + sg + " = " + fmt(F, fcr2);
        break;
    case Kind::StdUnknown:
        // This table is fixed text. The number added in the formula below is r.margin, so a change
        // to the margins has to be made in both places.
        out << QStringLiteral("    콘크리트 표준시방서 표준편차 기준자료")
            << QStringLiteral("         21 미만-------------7") << QStringLiteral("         21 이상 35이하 -----8.5")
            << QStringLiteral("         35초과 -------------10") << QString();
        out << "    배합강도(fcr) = " + fcLabel + " + 시방서표준편차(a1) " + tLabel + hkLabel;
        out << "                  = " + E1 + " + " + numText(m) + " " + E2 + E3 + " = " + fmt(F, ctx.fcr);
        break;
    case Kind::Aci:
        // With T 0, fc 24 and sigma 3, fcr1 is 24 + 4.02 = 28.02 and the lower-strength fcr2 is 24
        // - 3.5 + 6.99 = 27.49, so 28.02 governs. For high strength the fixed 3.5 gives way to the
        // factor 0.9: fc 40 gives 36 + 6.99 = 42.99 against 44.02.
        out << "    fcr1 = " + L + " + 1.34 x 표준편차(σ)";
        out << "         = " + E + " + 1.34 x " + sg + " = " + fmt(F, fcr1);
        if (aciHigh) {
            out << "    fcr2 = 0.9 x " + L + " + 2.33 x 표준편차(σ)";
            out << "         = 0.9 x " + E + " + 2.33 x " + sg + " = " + fmt(F, fcr2);
        } else {
            out << "    fcr2 = " + L + " - 3.5 + 2.33 x 표준편차(σ)";
            out << "         = " + E + " - 3.5 + 2.33 x " + sg + " = " + fmt(F, fcr2);
        }
        break;
    case Kind::Ksf:
        // For V = 10 the two factors are 0.85 / 0.7 = 1.214 and 1 / (1 - 0.1732) = 1.209, so the
        // first one governs.
        out << QStringLiteral("     α1 = 0.85 / {1 - 3 x 변동계수(V) / 100}");
        out << "         = 0.85 / (1 - 3 x " + fmt(k.vFormat, V) + " / 100) = " + fmt(k.alphaFormat, a1);
        out << QStringLiteral("     α2 = 1 / {1 - √3 x 변동계수(V) / 100}");
        out << "         = 1 / (1 - √3 x " + fmt(k.vFormat, V) + " / 100) = " + fmt(k.alphaFormat, a2);
        out << "    배합강도(fcr) = α1, α2중 큰값 x " + L;
        out << "                  = " + fmt(k.alphaFormat, alpha) + " x " + E + " = " + fmt(F, ctx.fcr) + " " + k.unit;
        break;
    case Kind::Factor:
        out << "    배합강도(fcr) = " + fcLabel + tLabel + " x 할증계수(α)" + hkLabel;
        out << "                  = " + E1 + E2 + " x " + fmt(k.alphaFormat, alpha) + E3 + " = " + fmt(F, ctx.fcr) +
                   " " + k.unit;
        break;
    }
    // Only these three methods have two candidates to compare; the others have already printed
    // their single result.
    if (kind == Kind::Aij || kind == Kind::Std || kind == Kind::Aci)
        out << "    배합강도(fcr) = fcr1, fcr2 중에서 큰값 " + fmt(F, ctx.fcr) + " " + k.unit + " 로 결정한다.";
    KesanMemo_Flush(ctx);
    return true;
}

// (2) W/C from the strength relation, limited by durability and watertightness.
bool SB_Wc_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    const KesanSettings& k = *ctx.set;
    ctx.stepLines.clear();
    // The relation text selects both the formula and its coefficient pair. The pairs belong to
    // different equations, so they cannot be exchanged. A zero coefficient counts as not entered.
    const bool cw = ctx.relation.contains(QStringLiteral("C/W"));
    const double A =
        s.Kangdo_Kijun_Value(ctx.strengthRow, cw ? QStringLiteral("CW_A_VALUE") : QStringLiteral("WC_A_VALUE"));
    const double B =
        s.Kangdo_Kijun_Value(ctx.strengthRow, cw ? QStringLiteral("CW_B_VALUE") : QStringLiteral("WC_B_VALUE"));
    if (A == 0 || B == 0)
        return fail(ctx, QStringLiteral("a 또는 b 값이 없습니다."));
    double ratio = 0;
    // The ratio comes back as a fraction. In the C/W form A = -10, B = 20 and fcr = 30 give 20 /
    // 40 = 0.5, printed as 50 percent; in the other form A = 0.6, B = 0.45 and fcr / K = 0.75 give
    // 0.6 / 1.2, also 0.5.
    switch (Wc_Ratio(cw, A, B, ctx.fcr, ctx.K, ratio)) {
    case WcFail::NotAboveA:
        return fail(ctx, QStringLiteral("배합강도가 A값 이하이므로  Wc 를 계산할수 없습니다."));
    case WcFail::NoK:
        return fail(ctx, QStringLiteral("시멘트 K 강도가 0 이므로  Wc 를 계산할수 없습니다."));
    case WcFail::BadDenominator:
        return fail(ctx, QStringLiteral("관계식의 분모가 0 이하이므로  Wc 를 계산할수 없습니다."));
    case WcFail::Negative:
        return fail(ctx, QStringLiteral("관계식의 W/C 가 0 보다 작으므로  Wc 를 계산할수 없습니다."));
    case WcFail::None:
        break;
    }
    const QString F = k.wcFormat;
    // Rounded before the limits are applied, so Wc_Limit works with the same figure that the sheet
    // shows.
    const double calc = roundFmt(F, ratio * 100);
    const double D = s.Ilban_Kijun_Value(QStringLiteral("내구성W/C"));
    const double Wt = s.Ilban_Kijun_Value(QStringLiteral("수밀성W/C"));
    const QString opt = s.Cfg_Kijun_Value(kKibon, QStringLiteral("W/C합산"));
    const bool average = opt.contains(QStringLiteral("평균값"));
    ctx.wc = Wc_Limit(calc, D, Wt, opt, F);
    if (ctx.wc == 0)
        return fail(ctx, QStringLiteral("Wc계산이 0 이므로 계산할수 없습니다."));
    if (!ctx.wantSheet)
        return true;

    QStringList& out = ctx.stepLines;
    const QString fcr = fmt(k.fcrFormat, ctx.fcr);
    out << QStringLiteral("(2) W/C의 결정");
    // The numbered form is used only when a durability or watertightness value exists and the
    // option does not ask for the calculated value alone. Otherwise there is nothing to weigh up
    // and one formula line is enough.
    const bool longForm = (D != 0 || Wt != 0) && !opt.contains(QStringLiteral("계산식값만적용"));
    if (longForm) {
        if (cw) {
            out << QStringLiteral("    1). 적용관계식 fcr = A + B x C/W 에서");
            out << "        W/C =  B / (fcr - A) x 100 = " + numText(B) + " / {" + fcr + " - (" + numText(A) +
                       ")} x 100 = " + fmt(F, calc) + " ％";
        } else {
            out << QStringLiteral("    1). 적용관계식 W/C =   A / {( fcr / K ) +  B} x 100 에서");
            out << "        W/C =  " + numText(A) + " / {(" + fcr + " / " + fmt(k.kFormat, ctx.K) + ") + (" +
                       numText(B) + ")} x 100 = " + fmt(F, calc) + " ％";
        }
        out << "    2). 내구성,내동해성,탄산화 저항성을 고려한 W/C 는 " + fmt(F, D) + " ％ 이하로 한다.";
        out << "    3). 수밀성,내화학성,해양구조물 및 기타조건을 고려한 W/C 는 " + fmt(F, Wt) + " ％ 이하로 한다.";
        if (average)
            out << "    4). 위의 1), 2), 3)항의 평균값으로 W/C 는 " + fmt(F, ctx.wc) + " ％  로한다.";
        else
            out << "    4). 위의 1), 2), 3)항을 모두 만족하는 W/C 는 " + fmt(F, ctx.wc) + " ％  로한다.";
    } else if (cw) {
        out << QStringLiteral("    적용관계식 fcr = A + B x C/W 에서");
        out << "    W/C =  B / (fcr - A) x 100 = " + numText(B) + " / {" + fcr + " - (" + numText(A) +
                   ")} x 100 = " + fmt(F, ctx.wc) + " ％";
    } else {
        out << QStringLiteral("    적용관계식 W/C =   A / {( fcr / K ) +  B} x 100 에서");
        out << "    W/C =  " + numText(A) + " / {(" + fcr + " / " + fmt(k.kFormat, ctx.K) + ") + (" + numText(B) +
                   ") } x 100 = " + fmt(F, ctx.wc) + " ％";
    }
    KesanMemo_Flush(ctx);
    return true;
}

// (3) Fine-aggregate ratio: the reference S/a with its corrections.
bool SB_Sa_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    const KesanSettings& k = *ctx.set;
    ctx.stepLines.clear();
    // One of the corrections depends on ctx.wc, so the W/C step must have run for this row.
    const SaTerms t = Sa_Terms(s, k, ctx.strengthRow, ctx.slumpRow, ctx.sizeRow, ctx.coarseKind, ctx.wc);
    if (t.ref == 0)
        return fail(ctx, QStringLiteral("기준잔골재율(S/a)이 0 이므로 계산할수 없습니다."));
    const double s0 = t.ref, oth = t.strength, cs = t.slump, cc = t.crushedSand, FM = t.FM, FM0 = t.FM0, df = t.dFm,
                 cf = t.fm, ck = t.coarse, dw = t.dWc, cw = t.wc, WC0 = t.WC0, A0 = t.A0, A1 = t.A1, da = t.dAir,
                 ca = t.air, cz = t.size, cp = t.work;
    const double sum = t.sum();
    // Only the total is rounded here. A new correction has to be added to SaTerms::sum and to the
    // sum line printed below, or the sheet will no longer add up to its result.
    ctx.sa = roundFmt(k.saFormat, sum);
    if (ctx.sa == 0)
        return fail(ctx, QStringLiteral("잔골재율(S/a) 계산이 0 이므로 계산할수 없습니다."));
    if (!ctx.wantSheet)
        return true;

    QString e =
        QString::asprintf("(3) 잔골재율(S/a)                          기준S/a : %4.1f ％ , 부순모래의 보정값: %4.1f ％",
                          s0, cc) +
        LF;
    // A slump of 500 or more is labelled as slump flow. Only the wording changes; the correction
    // value is the same variable.
    e += ctx.slump >= 500 ? pf("    슬럼프플로의 보정값  : %5.2f ％                          ,", cs)
                          : pf("    슬럼프의 보정값      : %5.2f ％                          ,", cs);
    e += " " + ctx.coarseKind + pf("의 보정값: %4.1f ％", ck) + LF;
    // For example, fineness moduli of 2.80 and 2.75 with 0.5 per step of 0.1 give a correction of
    // 0.25.
    e += QString::asprintf(
             "    조립률의 보정값 : {(%4.2f - %4.2f) / 0.1} x %3.1f = %5.2f ％ , 골재치수에 따른 보정값: %4.1f ％", FM,
             FM0, df, cf, cz) +
         LF;
    // The difference is in percent, hence the division by 100 before counting steps of 0.05. A W/C
    // of 50 against a reference of 55, with 1.0 per step, gives -1.00.
    e += "    W/C보정값 : {(" + fmt(k.wcFormat, ctx.wc) + " - " + fmt(k.wcFormat, WC0) +
         QString::asprintf(") /100 / 0.05} x %3.1f = %5.2f ％ ", dw, cw);
    e += pf(", 기타보정값: %4.1f ％", oth) + LF;
    e += QString::asprintf(
             "    공기량 보정값: (%3.1f - %3.1f) x %s = %5.2f ％              , 워커빌리티,포장용보정값:%5.2f ％", A0,
             A1, qUtf8Printable(numText(da)), ca, cp) +
         LF;
    e += pf("    S/a = %4.1f", s0) + pf("+(%5.2f)", cs) + pf("+%3.1f", cc) + pf("+(%5.2f)", cf) + pf("+%3.1f", ck) +
         pf("+(%5.2f)", cw) + pf("+(%4.1f)", cz) + pf("+(%4.1f)", oth) + pf("+(%5.2f)", ca) + pf("+(%5.2f)", cp) +
         "= " + fmt(k.saFormat, ctx.sa) + " ％";
    ctx.stepLines << e;
    KesanMemo_Flush(ctx);
    return true;
}

// (4) Unit water with its corrections, split over the water slots.
bool SB_W_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    const KesanSettings& k = *ctx.set;
    ctx.stepLines.clear();
    MixCategory& water = ctx.cat(Cat::Water);
    // Cleared before the first failure exit, so a refused step leaves no old water amounts in the
    // slots.
    for (int n = 1; n <= water.size(); ++n)
        water[n].amount = 0;
    const WInputs in = W_Inputs(s, ctx.strengthRow, ctx.seasonRow, ctx.sizeRow, ctx.coarseKind);
    const double w0 = in.w0, ow = in.strength, sr = in.saRef;
    if (w0 == 0)
        return fail(ctx, QStringLiteral("기준단위수량이 0 이므로 계산할수 없습니다."));
    const double SL1 = in.SL1, SL0 = in.SL0, ds = in.dSlump, A0 = in.A0, A1 = in.A1, da = in.dAir, kc = in.crushedSand,
                 kk = in.coarse, dsa = in.dSa, kp = in.work, ke = in.season, kz = in.size;
    // ps and pa are percentages of the reference water, while ks is in kg. A slump of 150 against
    // 80, with 1.2 per 10, gives ps = 8.40.
    const double ps = round2((ctx.slump + SL1 - SL0) / 10 * ds);
    const double pa = round2((A0 - A1) * da);
    const double ks = round2((ctx.sa - sr) * dsa);
    // The percentages are applied to w0 alone and the kg corrections are added afterwards. With w0
    // 160, ps 8.4 and pa -7.5 this is 160 + 1.44, and kg terms totalling 3 bring it to 164.44. The
    // long double delays narrowing until just before rounding, which matters for values close to a
    // rounding boundary.
    const long double raw = ((ps + pa) * (long double)w0 / 100 + w0) + (kc + kk + ow + ks + kp + kz) + ke;
    // Reads the format of slot 1, so the water category must have at least one slot.
    const double W = roundFmt(water[1].format, double(raw));
    water.total = W;
    if (W == 0)
        return fail(ctx, QStringLiteral("단위수량(W) 계산이 0 이므로 계산할수 없습니다."));
    Water_Split(water, W);
    const double u0 = water.usage;
    // Finds the highest slot with an amount. The sheet prints that slot as the remainder of W
    // after the others, not as a percentage.
    int last = 1;
    for (int n = 1; n <= water.size(); ++n)
        if (water[n].amount != 0)
            last = n;
    if (!ctx.wantSheet)
        return true;

    const QString F1 = water[1].format;
    QString e =
        QString::asprintf("(4) 단위수량(W)                  기준단위수량: %3.0f Kg        , 부순모래보정값 : %3.1f Kg",
                          w0, kc) +
        LF;
    e += ctx.slump >= 500 ? QString::asprintf("    슬럼프플로의 보정값 : (%4.1f - %4.1f) / 10 x %3.1f = %5.2f ％, ",
                                              ctx.slump + SL1, SL0, ds, ps)
                          : QString::asprintf("    슬럼프의 보정값: (%4.1f - %4.1f) / 10 x %3.1f = %5.2f ％, ",
                                              ctx.slump + SL1, SL0, ds, ps);
    e += ctx.coarseKind + pf("의보정값 : %4.1f Kg", kk) + LF;
    e += QString::asprintf("    공기량의 보정값: (%3.1f - %3.1f) x %s = %6.2f ％           , 기타보정값 : %3.0f Kg", A0,
                           A1, qUtf8Printable(numText(da)), pa, ow) +
         LF;
    e += "    S/a증감의 보정값: (" + fmt(k.saFormat, ctx.sa) + " - " + fmt(k.saFormat, sr) +
         QString::asprintf(") x %3.1f = %6.2f Kg        , 워커빌리티,포장용보정값 : %4.1f Kg", dsa, ks, kp) + LF;
    e += pf("    골재치수에 따른 보정값: %3.0f Kg                    ,", kz);
    e += pf("        계절에 따른 보정값 : %3.0f Kg", ke) + LF;
    e += pf("    W = %3.0f +", w0) + pf("{%3.0f x(", w0) + pf("(%5.2f)", ps) + pf("+(%6.2f))/100}", pa) +
         pf("+%3.1f", kc) + pf("+%4.1f", kk) + pf("+(%3.0f)", ow) + pf("+(%6.2f)", ks) + pf("+%4.1f", kp) +
         pf("+(%3.0f)", kz) + pf("+(%3.0f)", ke) + " = " + fmt(F1, W) + " Kg" + LF;
    // With W 165, a usage of 20 and two slots, slot 1 prints as 165 - 33 = 132 and the last slot
    // as 165 - 132 = 33.
    if (u0 != 0) {
        e += "    " + water[1].symbol + QString::asprintf(" = %3.0f-(%3.0fx%2.0f/100) =", W, W, u0) +
             fmt(F1, water[1].amount) + " Kg";
        for (int j = 2; j < last; ++j)
            if (water[j].amount != 0)
                e += " ," + water[j].symbol + QString::asprintf(" = %3.0fx%2.0f/100 =", W, water[j].usage) +
                     fmt(water[j].format, water[j].amount) + " Kg";
        e += " ," + water[last].symbol + pf(" = %3.0f", W);
        for (int j = 1; j < last; ++j)
            if (water[j].amount != 0)
                e += " -" + fmt(water[j].format, water[j].amount);
        e += " =" + fmt(water[last].format, water[last].amount) + " Kg";
    }
    ctx.stepLines << e;
    KesanMemo_Flush(ctx);
    return true;
}

// (5) Binder from W and W/C; cements and mineral admixtures by the binder method.
bool SB_C_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    const KesanSettings& k = *ctx.set;
    ctx.stepLines.clear();
    MixCategory& cem = ctx.cat(Cat::Cement);
    MixCategory& bin = ctx.cat(Cat::Binder);
    const MixCategory& water = ctx.cat(Cat::Water);
    const double W = water.total;
    // Needs the total from the water step as well as ctx.wc. The split goes into ctx.mats, and cem
    // and bin are read from there afterwards.
    const BinderResult br = Binder_Split(s, ctx.mats, ctx.strengthRow, W, ctx.wc);
    if (br.ratioRefused)
        return fail(ctx, QStringLiteral("시멘트+결합재 사용량 합이 100% 아니어서 시멘트 계산을 할수 없습니다."),
                    QStringLiteral("시멘트계산"));
    // Unlike the refusal above, this only queues a warning and the step carries on.
    if (br.cementWarning)
        ctx.messages.append(
            {QStringLiteral("시멘트계산"), QStringLiteral("시멘트 사용량 합이 100% 아닙니다. 100%로 입력하세요!")});
    if (br.zero)
        return fail(ctx, QStringLiteral("시멘트 계산이 0 이므로 계산할수 없습니다."));
    const bool ratio = br.ratio, mixed = br.mixed;
    const double uB = bin.usage, uC = cem.usage, C = cem.total;
    if (!ctx.wantSheet)
        return true;

    const QString WF = water[1].format;
    const QString wcText = fmt(k.wcFormat, ctx.wc);
    ctx.stepLines << (uB != 0 ? QStringLiteral("(5) 단위 시멘트량(C) 및 결합재량(B)")
                              : QStringLiteral("(5) 단위 시멘트량(C)"));
    QStringList lines;
    // Here cement is what remains after the mineral admixtures. Water 165 at W/C 50 gives 330 kg
    // of binder; an admixture at 10 percent takes 33, leaving C = 297. The cement lines below then
    // share out C, whereas the admixture lines apply their percentage to the full 330.
    if ((mixed || ratio) && uB != 0) {
        QString l = QStringLiteral("    C  = {사용수 / W/C x 100} ");
        for (int n = 1; n <= bin.size(); ++n)
            if (bin[n].amount != 0)
                l += " - " + bin[n].symbol;
        l += " = (" + fmt(WF, W) + " / " + wcText + " x 100)";
        for (int n = 1; n <= bin.size(); ++n)
            if (bin[n].amount != 0)
                l += " - " + fmt(bin[n].format, bin[n].amount).trimmed();
        l += " = " + fmt(cem[1].format + " Kg", C).trimmed();
        lines << l;
    } else if (!(mixed || ratio) || uC == 0) {
        lines << "     C = {사용수 / W/C x 100} = (" + fmt(WF, W) + " / " + wcText +
                     " x 100) = " + fmt(cem[1].format, C) + " Kg";
    }
    for (int n = 1; n <= cem.size(); ++n)
        if (cem[n].amount != 0)
            lines << "    " + cem[n].symbol + " = C x " + cem[n].symbol + " 사용량％ / 100 = " + fmt(cem[1].format, C) +
                         pf(" x %4.1f / 100 = ", cem[n].usage) + fmt(cem[n].format, cem[n].amount) + " Kg";
    for (int n = 1; n <= bin.size(); ++n)
        if (bin[n].amount != 0)
            lines << "    " + bin[n].symbol + " = {사용수 / W/C x 100} x " + bin[n].symbol + " 사용량％ / 100 = (" +
                         fmt(WF, W) + " / " + wcText + pf(" x 100) x %4.1f / 100 = ", bin[n].usage) +
                         fmt(bin[n].format, bin[n].amount) + " Kg";
    ctx.stepLines << lines.join(LF);
    KesanMemo_Flush(ctx);
    return true;
}

// (6) Aggregate volume by absolute volumes, and the fine aggregates.
bool SB_S_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    const KesanSettings& k = *ctx.set;
    ctx.stepLines.clear();
    MixCategory& fine = ctx.cat(Cat::Fine);
    const MixCategory& cem = ctx.cat(Cat::Cement);
    const MixCategory& bin = ctx.cat(Cat::Binder);
    const MixCategory& water = ctx.cat(Cat::Water);
    const double AI = s.Ilban_Kijun_Value(QStringLiteral("용적공기량"));
    // By the printed formula, cement 297 / 3.15, admixture 33 / 2.2, water 165 / 1 and 4.5 percent
    // air give 1000 - (94.29 + 15 + 165 + 45) = 680.71. One percent of air is 10 litres of the
    // 1000. The water and binder amounts must therefore be final by now.
    ctx.V = Aggregate_Volume(ctx.mats, AI, k.volFormat);
    // With V 680.71, S/a 45 and a single sand of density 2.60 at 100 percent, the printed formula
    // gives about 796 kg.
    Fine_Split(fine, ctx.V, ctx.sa);
    if (fine.total == 0)
        return fail(ctx, QStringLiteral("잔골재 계산이 0 이므로 계산을 할수 없습니다."));
    if (!ctx.wantSheet)
        return true;

    QStringList& out = ctx.stepLines;
    out << QStringLiteral("(6) 단위 잔골재량(S)");
    QString l = QStringLiteral("    V = 1000 - {");
    if (cem.total != 0)
        l += QStringLiteral("시멘트량/시멘트밀도");
    if (bin.total != 0)
        l += QStringLiteral(" + 결합재량/결합재밀도");
    if (water.total != 0)
        l += QStringLiteral(" + 사용수량/사용수밀도");
    out << l + QStringLiteral(" + 공기량 x 10}");
    QStringList terms;
    // Iterating over pointers avoids copying the categories, and comparing the address tells water
    // apart, whose density is printed without decimals.
    for (const MixCategory* c : {&cem, &bin, &water}) {
        const bool isWater = c == &water;
        for (int n = 1; n <= c->size(); ++n)
            if ((*c)[n].amount != 0)
                terms << fmt((*c)[n].format + (isWater ? " / %2.0f" : " / %4.2f"), (*c)[n].amount, (*c)[n].density)
                             .trimmed();
    }
    // The volume format is appended to the air text to make one format with two conversions, so AI
    // and V must be passed in that order.
    out << "      = 1000 - (" + terms.join(QStringLiteral(" + ")) + fmt(" + %3.1f x 10) = " + k.volFormat, AI, ctx.V);
    for (int n = 1; n <= fine.size(); ++n) {
        if (fine[n].amount == 0)
            continue;
        const QString& sym = fine[n].symbol;
        out << "    " + sym + " = {V x 잔골재율(S/a) / 100 x " + sym + "밀도} x " + sym + " 사용량％/ 100";
        out << "       = (" + fmt(k.volFormat, ctx.V) + " x " + fmt(k.saFormat, ctx.sa) +
                   QString::asprintf(" / 100 x %4.2f) x %3.0f / 100 = ", fine[n].density, fine[n].usage) +
                   fmt(fine[n].format, fine[n].amount) + " Kg";
    }
    KesanMemo_Flush(ctx);
    return true;
}

// (7) Coarse aggregates: the slot of the code's size alone, or a blend of every coarse slot.
void SB_G_Kesan(RowContext& ctx)
{
    const KesanSettings& k = *ctx.set;
    ctx.stepLines.clear();
    MixCategory& g = ctx.cat(Cat::Coarse);
    const QString sizeText = numText(ctx.size);
    bool single = false;
    // Returns the index of the slot in use, or 0 when none fits. Since the step returns nothing,
    // the queued message is the caller's only sign of that failure.
    const int a = Coarse_Split(g, ctx.size, ctx.sa, ctx.V, &single);
    if (!a) {
        ctx.messages.append({ctx.title(), sizeText + QStringLiteral("G 골재의 사용자재기준이 없습니다."), true});
        return;
    }
    // Done before the sheet test, so the stored amounts are the same whether or not a sheet is
    // wanted.
    for (int n = 1; n <= g.size(); ++n)
        g[n].amount = roundFmt(g[n].format, g[n].amount);
    if (!ctx.wantSheet)
        return;

    QStringList& out = ctx.stepLines;
    out << QStringLiteral("(7) 단위 굵은 골재량(G)");
    const QString vText = fmt(k.volFormat, ctx.V);
    const QString saText = fmt(k.saFormat, ctx.sa);
    // mid holds the text from the closing bracket to the equals sign and must contain exactly one
    // floating-point conversion, which receives the density.
    auto singlePair = [&](const MixSlot& sl, const char* mid) {
        out << "    " + sl.display + " = V x {100 - 잔골재율(S/a)} / 100 x " + sl.display + "밀도";
        out << "        = " + vText + " x (100 - " + saText + pf(mid, sl.density) + fmt(sl.format, sl.amount) + " Kg";
    };
    if (single) {
        singlePair(g[a], ") / 100 x %4.2f = ");
    } else {
        for (int n = 1; n <= g.size(); ++n) {
            const MixSlot& sl = g[n];
            if (sl.amount == 0)
                continue;
            // A slot at 100 percent gets the short formula, since a factor of 100 / 100 would add
            // nothing.
            if (sl.usage == 100) {
                singlePair(sl, ") /100 x %4.2f = ");
                continue;
            }
            out << "    " + sl.display + " = V x {100 - 잔골재율(S/a)} / 100 x " + sl.display + "밀도 x " + sl.display +
                       " 사용량％ / 100";
            out << "         = " + vText + " x (100 - " + saText +
                       QString::asprintf(") / 100 x %4.2f x %3.0f / 100 = ", sl.density, sl.usage) +
                       fmt(sl.format, sl.amount) + " Kg";
        }
    }
    KesanMemo_Flush(ctx);
}

// (8) Chemical admixtures as a dosage of the binder basis the option names.
void SB_AD_Kesan(RowContext& ctx)
{
    const MixSnapshot& s = *ctx.snap;
    ctx.stepLines.clear();
    MixCategory& ad = ctx.cat(Cat::Admix);
    const MixCategory& water = ctx.cat(Cat::Water);
    const QString basis = s.Cfg_Kijun_Value(kKibon, QStringLiteral("혼화제재료계산"));
    // The basis is taken from the amounts in ctx.mats, so it is only right once the binder step
    // has filled them.
    const double Cb = Admix_Base(ctx.mats, basis);
    // Dosing on water needs both the trial-mix mode and the matching option; in any other mode the
    // option has no effect.
    const bool byWater =
        s.modeName == u"시험배합" && s.Cfg_Kijun_Value(kKibon, QStringLiteral("증점제계산")) == u"단위수량비율로계산";
    // Filled by Admix_Split and read below with the slot number as index, so it needs an entry for
    // index 0 as well.
    QVector<bool> waterBased;
    Admix_Split(s, ad, ctx.strengthRow, Cb, water.total, byWater, &waterBased);
    if (!ctx.wantSheet)
        return;
    QStringList& out = ctx.stepLines;
    out << QStringLiteral("(8) 단위 혼화제량(AD)");
    for (int n = 1; n <= ad.size(); ++n) {
        const MixSlot& sl = ad[n];
        if (sl.amount == 0)
            continue;
        // The flag decides which formula is printed, and it must agree with the way the amount was
        // calculated. On a basis of 330 kg, 0.6 percent with dilution 1 gives 330 x 0.006 x 2 =
        // 3.96 kg; on 165 kg of water, 0.1 percent gives 0.165 kg.
        if (waterBased[n])
            out << "    " + sl.symbol + " = W x " + sl.symbol +
                       " 사용량％ / 100 = " + fmt(water[1].format, water.total) + pf(" x %4.2f / 100 = ", sl.usage) +
                       fmt(sl.format, sl.amount) + " Kg";
        else
            out << "    " + sl.symbol + " = 시멘트량 x " + sl.symbol +
                       QString::asprintf(" 사용량％ / 100 x (1 + 희석비) = %s x %4.2f / 100 x (1 + %4.1f) = ",
                                         qUtf8Printable(numText(Cb)), sl.usage, sl.dilution) +
                       fmt(sl.format, sl.amount) + " Kg";
    }
    KesanMemo_Flush(ctx);
    // The flush has just added a separator line, but no step follows this one, so it is removed
    // and the memo ends with text.
    deleteTrailingBlanks(ctx.memo);
}

} // namespace mixdesign
