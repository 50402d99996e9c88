/*
 * Fits the strength relation of the three W/C stages, solves it for the W/C that gives the
 * required strength, and writes the result to the report, the screen labels, the graph and the
 * kuljung grid. KwankeSik_Regress drives the run: it reads each grid row into a KwankeSikStage,
 * hands the stages to KwankeSik_Fit, has KwankeSik_Formula turn the fit into text, then does the
 * writing. The fit picks the usable stages, loads their x and y into a KwankeSikSums and lets
 * KwankeSik_Sums fill in the rest. How much is written depends on `fitted` and `message`: nothing
 * of A and B without a fit, and no W/C, graph or grid cell while a message is set.
 */
#include "mixdesign/trial/core/TrialKwankeSik.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/PrintfText.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>
#include <cmath>

namespace mixdesign {

namespace {

const QString kTitle = QStringLiteral("관계식계산");

QString blanks(int n)
{
    return QString(n, u' ');
}

QString bars(int n)
{
    return QString(n, u'─');
}

double gridNumber(const QcGridModel& g, const char* col, int row)
{
    return NamedTable::number(Grid_GetCellByCol(g, QString::fromLatin1(col), row));
}

// The whole text at once: lines added one by one to an empty memo would lose its leading empty lines.
void setMemoLines(TrialEnv& env, const QString& memo, const QStringList& lines)
{
    Report_SetMemo(env, memo, lines.join(u'\n'));
}

// A missing report and a missing memo both read as empty text, so a caller that must tell them
// from an empty memo asks Report_Has first.
QString memoText(const TrialEnv& env, const QString& name)
{
    const ReportMemo* m = env.report ? env.report->findMemo(name) : nullptr;
    return m ? m->text : QString();
}

} // namespace

// The search is case-sensitive and finds "C/W" anywhere in the text.
RelationKind Relation_Kind(const QString& wcGb)
{
    return wcGb.contains(QStringLiteral("C/W")) ? RelationKind::CW : RelationKind::WC;
}

int Kangdo_SampleCount(const MixSnapshot& snap)
{
    // The fraction is cut off before the range check: 0.5 becomes 0 and so gives 9, 3.7 gives 3,
    // and 12 is held to 9.
    const int n = int(snap.Cfg_Kijun_Number(kChamgo, QStringLiteral("강도시료수")));
    return n <= 0 ? 9 : std::min(n, 9);
}

KwankeSikStage KwankeSik_Stage(const QcGridModel& danke, int row, int samples, double K, int xyDigits)
{
    KwankeSikStage s;
    s.wc = gridNumber(danke, "WC", row);
    // Any cell that is not blank counts as typed, a 0 included, and the search ends at the first
    // one. Only the first `samples` columns are looked at: with samples 6, a text in KANGDO7 does
    // not make the stage typed.
    for (int m = 1; m <= samples && !s.typed; ++m)
        s.typed = !Grid_GetCellByCol(danke, QStringLiteral("KANGDO%1").arg(m), row).trimmed().isEmpty();
    if (s.typed) {
        s.strength = gridNumber(danke, "KANGDO_AVG", row);
        s.ratio = gridNumber(danke, "KANGDOBI", row);
    } else {
        s.strength = gridNumber(danke, "REMARK", row);
        // With REMARK 24 and K 40 the ratio is 0.6. A K of 0 gives ratio 0 instead of a division
        // by zero, and KwankeSik_Fit then stops the W/C relation on that 0.
        s.ratio = K != 0 ? RoundDigits(xyDigits, s.strength / K) : 0;
    }
    return s;
}

// A W/C of 45 gives 2.2222 for the W/C relation and 2.22 for the C/W relation; the 100 is there
// because W/C is held in percent.
double KwankeSik_StageX(RelationKind kind, double wc)
{
    return wc == 0 ? 0 : RoundDigits(kind == RelationKind::WC ? 4 : 2, 100 / wc);
}

// The caller sets n and the first n slots of X and Y; everything else is worked out here. Slots 0
// to n - 1 belong to the stages and slot 3 to the column totals, so n must not exceed 3. The
// totals are reset first because the loop adds to them.
void KwankeSik_Sums(KwankeSikSums& r, int xyDigits)
{
    r.X[3] = r.Y[3] = r.X2[3] = r.XY[3] = 0;
    const int n = r.n;
    for (int i = 0; i < n; ++i) {
        // Each product is rounded to four decimals before it is added, so the totals are sums of
        // rounded terms and not the rounding of an exact sum.
        r.X2[i] = RoundDigits(4, r.X[i] * r.X[i]);
        r.XY[i] = RoundDigits(4, r.X[i] * r.Y[i]);
        r.X[3] += r.X[i];
        r.Y[3] += r.Y[i];
        r.X2[3] += r.X2[i];
        r.XY[3] += r.XY[i];
    }
    // Every term of the two quotients is rounded to the X/Y digits before the next one uses it.
    // Rounding only at the end could change A and B in their last digits.
    auto R = [xyDigits](double v) { return RoundDigits(xyDigits, v); };
    const double sx = r.X[3], sy = r.Y[3], sx2 = r.X2[3], sxy = r.XY[3];
    // Terms of the slope, (n ΣXY - ΣX ΣY) / (n ΣX² - (ΣX)²). For the points (2, 20) and (2.5, 30):
    // 230 - 225 = 5 above, 20.5 - 20.25 = 0.25 below, so the slope is 20.
    r.s[0] = R(n * sxy);
    r.s[1] = R(sx * sy);
    r.s[2] = R(r.s[0] - r.s[1]);
    r.s[3] = R(n * sx2);
    r.s[4] = R(sx * sx);
    r.s[5] = R(r.s[3] - r.s[4]);
    // The divisor is 0 when all x are equal; the slope is then set to 0. The quotient stays
    // unrounded, since each caller rounds it to its own format.
    r.slope = r.s[5] != 0 ? r.s[2] / r.s[5] : 0;
    // Terms of the intercept, (ΣX² ΣY - ΣX ΣXY) / (n ΣX² - (ΣX)²). The same two points give 512.5
    // - 517.5 = -5 over 0.25, so the intercept is -20, and 20 x 2 - 20 returns the 20 of the first
    // point. The divisor is formed again, so that the t terms are complete without the s terms.
    r.t[0] = R(sx2 * sy);
    r.t[1] = R(sx * sxy);
    r.t[2] = R(r.t[0] - r.t[1]);
    r.t[3] = R(n * sx2);
    r.t[4] = R(sx * sx);
    r.t[5] = R(r.t[3] - r.t[4]);
    r.intercept = r.t[5] != 0 ? r.t[2] / r.t[5] : 0;
}

// The checks run in a fixed order and the first that fails returns with its text in `message`, so
// the fields filled so far tell how far the fit came. Every return before `fitted` is set leaves
// the fit without a usable A and B; every later one leaves both valid and only the W/C undecided.
KwankeSikFit KwankeSik_Fit(RelationKind kind, const std::array<KwankeSikStage, 3>& stages, double fcr, double K,
                           const KwankeSikFormats& f, int wcDigits)
{
    KwankeSikFit fit;
    fit.kind = kind;
    const bool wcRel = kind == RelationKind::WC;
    // A stage without a strength would enter as strength 0 and bend the line: it is left out and named.
    QStringList missing;
    for (int i = 0; i < 3; ++i) {
        // A negative strength is left out like a missing one.
        if (stages[i].strength > 0)
            fit.stages << i;
        else
            missing << QStringLiteral("제%1단계(W/C %2)").arg(i + 1).arg(pf(f.wc, stages[i].wc).trimmed());
    }
    // One point fixes no line. With one stage missing the fit goes on and only `notice` is set;
    // with two or three missing, `message` ends it.
    if (fit.stages.size() < 2) {
        fit.message = missing.join(QStringLiteral(", ")) +
                      QStringLiteral("에 압축강도가 없으므로 관계식을 계산할수 없습니다. 계산을 중단합니다.");
        return fit;
    }
    if (!missing.isEmpty())
        fit.notice =
            missing.join(QStringLiteral(", ")) + QStringLiteral("에 압축강도가 없으므로 관계식 계산에서 제외합니다.");
    const int n = int(fit.stages.size());
    fit.sums.n = n;
    for (int k = 0; k < n; ++k) {
        // k is the position among the fitted stages, not the stage number: when stage 2 is left
        // out, `stages` is {0, 2} and slot 1 of the sums holds stage 3.
        const KwankeSikStage& st = stages[fit.stages[k]];
        const double w = st.wc;
        fit.sums.X[k] = KwankeSik_StageX(kind, w);
        // The strength is already known to be above 0 here, so a ratio of 0 means a K of 0, a
        // quotient that rounds to 0, or a KANGDOBI cell without a usable number.
        if (wcRel && st.ratio == 0) {
            fit.message = QStringLiteral("시멘트 K강도가 없거나 압축강도 데이타가 올바르지 않으므로 계산이 "
                                         "이루어지지 않습니다. ");
            return fit;
        }
        fit.sums.Y[k] = wcRel ? st.ratio : st.strength;
    }
    const int xy = DigitRuleFromText(f.xy);
    KwankeSik_Sums(fit.sums, xy);
    if (wcRel) {
        // The fitted line is strength / K = A x C/W - B. B is the intercept with its sign turned,
        // which lets the solved form read W/C = A / (Fcr / K + B).
        fit.A = RoundDigits(DigitRuleFromText(f.wcA), fit.sums.slope);
        fit.B = RoundDigits(DigitRuleFromText(f.wcB), -fit.sums.intercept);
        // The graph draws strength over W/C: a second line through the stage W/C and strengths.
        KwankeSikSums g;
        // The graph line gets sums of its own, so that fit.sums keeps the terms that
        // KwankeSik_Formula prints.
        g.n = n;
        for (int k = 0; k < n; ++k) {
            g.X[k] = stages[fit.stages[k]].wc;
            g.Y[k] = stages[fit.stages[k]].strength;
        }
        KwankeSik_Sums(g, xy);
        const double slope2 = RoundDigits(4, g.slope);
        const double intercept2 = RoundDigits(4, g.intercept);
        // This line runs from the last fitted stage to the first, while the one of the C/W
        // relation runs from the first to the last.
        fit.xa = stages[fit.stages.last()].wc;
        fit.xb = stages[fit.stages.first()].wc;
        fit.ya = RoundDigits(1, slope2 * fit.xa + intercept2);
        fit.yb = RoundDigits(1, slope2 * fit.xb + intercept2);
    } else {
        // Here the line is strength = A + B x C/W, so A is the intercept and B the slope, the
        // reverse of the W/C relation.
        fit.A = RoundDigits(DigitRuleFromText(f.cwA), fit.sums.intercept);
        fit.B = RoundDigits(DigitRuleFromText(f.cwB), fit.sums.slope);
        fit.xa = fit.sums.X[0];
        fit.xb = fit.sums.X[n - 1];
        // The end points come from the rounded A and B, so the drawn line is the printed relation.
        fit.ya = RoundDigits(1, fit.B * fit.xa + fit.A);
        fit.yb = RoundDigits(1, fit.B * fit.xb + fit.A);
    }
    // A and B are final from here on; KwankeSik_Regress prints them even if a later check stops
    // the W/C.
    fit.fitted = true;

    if (fcr == 0) {
        fit.message = QStringLiteral("최적 배합강도가 없습니다. 계산을 중단합니다.");
        return fit;
    }
    // C/W_opt follows from the rounded W/C, not from the unrounded quotient.
    if (wcRel) {
        if (K == 0) {
            fit.message = QStringLiteral("시멘트 K 강도가 없습니다. 계산을 중단합니다.");
            return fit;
        }
        // W/C = A / (fcr / K + B) means nothing for a divisor at or below zero.
        if (fcr / K + fit.B <= 0) {
            fit.message = QStringLiteral("(Fcr / K) + B 가 0 이하이므로 W/C 를 계산할수 없습니다. 계산을 중단합니다.");
            return fit;
        }
        // With A 0.5, B 0.2, Fcr 30 and K 50: 0.5 / (0.6 + 0.2) x 100 = 62.5 percent.
        fit.wc = RoundDigits(wcDigits, fit.A / (fcr / K + fit.B) * 100);
    } else {
        // Fcr = A + B x C/W gives no C/W for a required strength at or below A.
        if (fcr - fit.A <= 0) {
            fit.message =
                QStringLiteral("배합강도가 관계식 A값 이하이므로 W/C 를 계산할수 없습니다. 계산을 중단합니다.");
            return fit;
        }
        // With A -20, B 20 and Fcr 30: 20 / 50 x 100 = 40 percent, a C/W of 2.5, and -20 + 20 x
        // 2.5 gives the 30 back.
        fit.wc = RoundDigits(wcDigits, fit.B / (fcr - fit.A) * 100);
    }
    // The test comes after the rounding, so it also catches a quotient that rounds to 0, and it
    // keeps the 100 / W/C below from dividing by zero.
    if (fit.wc == 0) {
        fit.message = QStringLiteral("최적 W/C 가 0 이므로 그래프를 그릴수가 없습니다.");
        return fit;
    }
    // A relation whose strength falls with the cement share gives a negative W/C: no mix can follow from it.
    if (fit.wc < 0) {
        fit.message = QStringLiteral("최적 W/C 가 0 보다 작으므로 계산을 중단합니다.");
        return fit;
    }
    if (!wcRel)
        fit.cwOpt = RoundDigits(3, 100 / fit.wc);
    return fit;
}

// Only forms text and checks nothing. The wc texts are built even when the W/C is undecided, so a
// caller must see an empty `message` before it uses them, and `fitted` before it uses the others.
KwankeSikFormula KwankeSik_Formula(const KwankeSikFit& fit, const KwankeSikFormats& f)
{
    KwankeSikFormula out;
    const bool wcRel = fit.kind == RelationKind::WC;
    const KwankeSikSums& s = fit.sums;
    const QString XY = f.xy;
    const QString bar = " " + bars(10);
    const QString slopeTop = QStringLiteral("n Σ ( Xi x Yi ) -   ΣXi x ΣYi");
    const QString interTop = QStringLiteral("ΣXi₂x ΣYi - ΣXi x Σ(Xi x Yi)");
    const QString aFmt = wcRel ? f.wcA : f.cwA;
    const QString bFmt = wcRel ? f.wcB : f.cwB;
    for (int i = 0; i < 3; ++i) {
        const int k = int(fit.stages.indexOf(i));
        out.xi << (k < 0 ? QString() : pf(XY, s.X[k]));
        out.yi << (k < 0 ? QString() : pf(XY, s.Y[k]));
        out.xi2 << (k < 0 ? QString() : pf(XY, s.X2[k]));
        out.xiyi << (k < 0 ? QString() : pf(XY, s.XY[k]));
    }
    // Each list is a fraction in three lines, top, bar and bottom, lined up by leading blanks; a
    // longer caption needs new blank counts in the other lines. A takes the slope terms s and B
    // the intercept terms t here, and the C/W branch swaps them.
    if (wcRel) {
        out.aKesan = {blanks(13) + slopeTop, "관계식A값 = " + bars(19),
                      blanks(20) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi )₂")};
        out.aKesan2 = {"  " + pf(XY, s.s[0]) + " - " + pf(XY, s.s[1]), bar, blanks(8) + pf(XY, s.s[5])};
        out.bKesan = {blanks(15) + interTop, "관계식B값 = " + bars(19) + " x -1",
                      blanks(20) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi) ₂")};
        out.bKesan2 = {" " + pf(XY, s.t[0]) + " -" + pf(XY, s.t[1]), bar, blanks(7) + pf(XY, s.t[5])};
        out.wcKesan = {blanks(22) + "A", "W/C관계식 =  " + bars(10) + " ",
                       blanks(16) + QStringLiteral("(Fcr / K) + B")};
        out.wcKesanEng = QStringLiteral("related equation W/C");
        out.wcKesan2 = {blanks(7) + pf(aFmt, fit.A), " " + bars(10) + " ", "   (Fcr /K) + " + pf(bFmt, fit.B)};
    } else {
        out.aKesan = {blanks(19) + interTop, "관계식A값   =    " + bars(19),
                      blanks(24) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi) ₂")};
        out.aKesan2 = {" " + pf(XY, s.t[0]) + " - " + pf(XY, s.t[1]), bar, blanks(8) + pf(XY, s.t[5])};
        out.bKesan = {blanks(19) + slopeTop, "관계식B값   =    " + bars(19),
                      blanks(24) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi )₂")};
        out.bKesan2 = {QString::asprintf(" %8.4f - %8.4f", s.s[0], s.s[1]), bar,
                       QString::asprintf("       %8.4f", s.s[5])};
        // The C/W relation fits on one line, so empty lines above and below hold it at the height
        // of the bar.
        out.wcKesan = {QString(), QStringLiteral("C/W관계식 = Fcr = A + B x C/W"), QString()};
        out.wcKesanEng = QStringLiteral("related equation C/W");
        out.wcKesan2 = {QString(), pf(aFmt, fit.A) + " + " + pf(bFmt, fit.B) + "  C/W", QString()};
    }
    out.aValue = pf(aFmt, fit.A);
    out.bValue = pf(bFmt, fit.B);
    out.wcValue = pf(f.wc, fit.wc);
    return out;
}

// The order of the steps decides what a stopped run leaves behind. The labels are blanked before
// the first return, the A and B memos are written before the W/C is checked, and the grid cells
// come last, so A, B and W/C reach kuljung only together.
void KwankeSik_Regress(TrialEnv& env)
{
    if (env.graph)
        env.graph(nullptr);
    auto label = [&env](const QString& name, const QString& text) {
        if (env.screenLabel)
            env.screenLabel(name, text);
    };
    for (int i = 1; i <= 3; ++i)
        label(QStringLiteral("KwanKesikGraph_GraphLabel%1").arg(i), QString());
    if (!env.snap || !env.grids.danke || !env.grids.kuljung)
        return;
    const MixSnapshot& snap = *env.snap;
    const KesanSettings& set = env.set;
    QcGridModel& danke = *env.grids.danke;
    QcGridModel& kuljung = *env.grids.kuljung;

    const RelationKind kind = Relation_Kind(snap.relation);
    const bool wcRel = kind == RelationKind::WC;
    const int n = Kangdo_SampleCount(snap);
    const double K = NamedTable::number(snap.kkangdo);
    const int xyDigits = DigitRuleFromText(set.xyFormat);
    std::array<KwankeSikStage, 3> st;
    // Grid rows count from 1, row 0 being no stage, while the stages count from 0.
    for (int i = 0; i < 3; ++i)
        st[i] = KwankeSik_Stage(danke, i + 1, n, K, xyDigits);
    // A trial whose specimens are not typed yet has no relation, and nothing to say about it.
    if (!env.sibang() && std::none_of(st.cbegin(), st.cend(), [](const KwankeSikStage& s) { return s.strength > 0; }))
        return;
    if (st[0].wc == 0)
        return;

    const double fcr = gridNumber(kuljung, "KULJUNG_BKANGDO", 1);
    const QString unit = snap.unit;
    // Cleared ahead of the fit, so a run that ends without A and B leaves no stage terms in the
    // report.
    for (const char* m : {"San9_3_Xi", "San9_3_Yi", "San9_3_Xi2", "San9_3_XiYi"})
        Report_MemoClear(env, QString::fromLatin1(m));

    KwankeSikFormats f;
    f.xy = set.xyFormat;
    f.wc = set.wcFormat;
    f.cwA = set.cwAFormat;
    f.cwB = set.cwBFormat;
    f.wcA = set.wcAFormat;
    f.wcB = set.wcBFormat;
    // The trial decides its W/C to the digits of its W/C setting: the final values go on with exactly that W/C.
    const KwankeSikFit fit = KwankeSik_Fit(kind, st, fcr, K, f, DigitRuleFromText(f.wc));
    if (!fit.notice.isEmpty())
        Trial_Message(env, kTitle, fit.notice);
    // A notice may already have been shown here, because a fit with one stage missing can still
    // fail on a ratio of 0.
    if (!fit.fitted) {
        Trial_Message(env, kTitle, fit.message);
        return;
    }
    const KwankeSikSums& s = fit.sums;
    const KwankeSikFormula formula = KwankeSik_Formula(fit, f);
    setMemoLines(env, QStringLiteral("San9_3_Xi"), formula.xi);
    setMemoLines(env, QStringLiteral("San9_3_Yi"), formula.yi);
    setMemoLines(env, QStringLiteral("San9_3_Xi2"), formula.xi2);
    setMemoLines(env, QStringLiteral("San9_3_XiYi"), formula.xiyi);
    setMemoLines(env, QStringLiteral("San9_3_KESAN_A_KESAN"), formula.aKesan);
    setMemoLines(env, QStringLiteral("San9_3_KESAN_A_KESAN2"), formula.aKesan2);
    setMemoLines(env, QStringLiteral("San9_3_KESAN_B_KESAN"), formula.bKesan);
    setMemoLines(env, QStringLiteral("San9_3_KESAN_B_KESAN2"), formula.bKesan2);
    const QString aFmt = wcRel ? set.wcAFormat : set.cwAFormat;
    const QString bFmt = wcRel ? set.wcBFormat : set.cwBFormat;
    Report_SetMemo(env, QStringLiteral("San9_3_KESAN_A_VALUE"), formula.aValue);
    Report_SetMemo(env, QStringLiteral("San9_3_KESAN_B_VALUE"), formula.bValue);

    // A and B stay in the report, but the W/C texts, the graph, the specimen table and the kuljung
    // cells are not touched.
    if (!fit.message.isEmpty()) {
        Trial_Message(env, kTitle, fit.message);
        return;
    }

    setMemoLines(env, QStringLiteral("San9_3_kesan_Wc_Kesan"), formula.wcKesan);
    Report_SetMemo(env, QStringLiteral("San9_3_kesan_Wc_Kesan_eng"), formula.wcKesanEng);
    setMemoLines(env, QStringLiteral("San9_3_kesan_Wc_Kesan2"), formula.wcKesan2);
    Report_SetMemo(env, QStringLiteral("San9_3_KESAN_WC_VALUE"), formula.wcValue);

    // The graph of the stages fitted. Its scales step by the first two stages' distance and span the strengths of the
    // first and the last.
    KwankeSikPlot plot;
    plot.kind = wcRel ? QStringLiteral("WC") : QStringLiteral("CW");
    plot.points = int(fit.stages.size());
    for (int k = 0; k < plot.points; ++k) {
        // The x values must be in the unit of the graph's axis: W/C in percent for the one
        // relation, C/W for the other. `opt` below follows the same choice.
        plot.X[k] = wcRel ? st[fit.stages[k]].wc : s.X[k];
        plot.Y[k] = st[fit.stages[k]].strength;
    }
    plot.xa = fit.xa;
    plot.ya = fit.ya;
    plot.xb = fit.xb;
    plot.yb = fit.yb;
    plot.opt = wcRel ? fit.wc : fit.cwOpt;
    plot.fcr = fcr;
    plot.fcrFormat = set.fcrFormat;
    // Strengths of 30.4 and 20.6 give a scale from 31 down to 19. The two ends meet when the last
    // stage is about 2 stronger than the first: 20.5 and 22.5 both give 21.
    const double top = std::trunc(plot.Y[0] + 1), bottom = std::trunc(plot.Y[plot.points - 1] - 1);
    // Both messages only withhold the graph; the memos, labels and grid cells that follow are
    // still written.
    if (top == bottom)
        Trial_Message(
            env, kTitle,
            QStringLiteral("그래프범위값이 0입니다. 강도평균값이 상하가 바뀐것 같습니다. 계산을 중단합니다."));
    else if (plot.X[0] == plot.X[1])
        Trial_Message(env, kTitle, QStringLiteral("단계별 W/C 의 간격이 0 이므로 그래프를 그릴수가 없습니다."));
    else if (env.graph)
        env.graph(&plot);

    const QString code = Grid_GetNamed(*env.grids.in, QStringLiteral("BEAHAPBI"));
    const QString fcrWord = QStringLiteral("Fcr");
    if (wcRel) {
        Report_SetMemo(env, QStringLiteral("KwanKesikGraph_GraphLabel1"), "  배 합 비    = " + code);
        Report_SetMemo(env, QStringLiteral("KwanKesikGraph_GraphLabel2"),
                       "관계식 W/C(%) = " + pf(aFmt, fit.A) + " / {(" + fcrWord + " / K) + " + pf(bFmt, fit.B) +
                           "} x 100 ");
        Report_SetMemo(env, QStringLiteral("KwanKesikGraph_GraphLabel3"),
                       "  최적 W/C(%) = " + pf(set.wcFormat, fit.wc));
    } else {
        Report_SetMemo(env, QStringLiteral("KwanKesikGraph_GraphLabel1"), "배 합 비 = " + code);
        Report_SetMemo(env, QStringLiteral("KwanKesikGraph_GraphLabel2"),
                       "관계식 " + fcrWord + " = " + pf(aFmt, fit.A) + " + " + pf(bFmt, fit.B) + " x C/W");
        Report_SetMemo(env, QStringLiteral("KwanKesikGraph_GraphLabel3"),
                       "최적 C/W" + QString::asprintf(" = %4.2f", fit.cwOpt) + ",  최적 W/C(%)" +
                           QString::asprintf(" = %4.1f", fit.wc));
    }
    struct Caption
    {
        const char* memo;
        const char* wc;
        const char* cw;
    };
    // One row per memo whose text depends only on the relation. The texts hold Korean and are read
    // as UTF-8, the memo names as Latin-1.
    static const Caption captions[] = {
        {"KwanKesikGraph_GraphLabel4", "물 시멘트비 ( W/C )", "시멘트 물비 ( C/W )"},
        {"KwanKesikGraph_GraphLabel5", "(%)", ""},
        {"KwanKesikGraph_ReportTitle", "  10. W/C 관계식 그래프", "  10. C/W 관계식 그래프"},
        {"KwanKesikGraph_GraphLabel2_Eng", "related equation W/C", "related equation C/W"},
        {"KwanKesikGraph_GraphLabel3_Eng", "optimum W/C", "optimum C/W"},
        {"KwanKesikGraph_GraphLabel4_Eng", "water binder ratio", " binder water ratio"},
        {"KwanKesikGraph_ReportTitle_Eng", "W/C  Graph", "C/W  Graph"},
    };
    for (const Caption& c : captions)
        Report_SetMemo(env, QString::fromLatin1(c.memo), QString::fromUtf8(wcRel ? c.wc : c.cw));

    Report_SetMemo(env, QStringLiteral("KwanKesikGraph_KKangdoDanyeeLabel"), unit);
    if (env.report)
        Report_WBLabels(*env.report,
                        snap.Cfg_Kijun_Value(QStringLiteral("기본자료옵션설정"), QStringLiteral("WBWC표시")));
    // The screen labels copy the report memos, so this must follow the memo writes above. A memo
    // the report lacks is passed over, because memoText would give an empty text for it.
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("KwanKesikGraph_GraphLabel%1").arg(i);
        if (Report_Has(env, name))
            label(name, memoText(env, name));
    }
    label(QStringLiteral("KwanKesikGraph_KKangdoDanyeeLabel"), unit);

    // Specimen table: one line per stage in every column.
    QList<QStringList> specimens(n);
    QStringList avg, bigo, remark, gubun;
    for (int k = 1; k <= 3; ++k) {
        for (int m = 1; m <= n; ++m)
            specimens[m - 1] << Grid_GetCellByCol(danke, QStringLiteral("KANGDO%1").arg(m), k);
        avg << Grid_GetCellByCol(danke, QStringLiteral("KANGDO_AVG"), k);
        bigo << Grid_GetCellByCol(danke, QStringLiteral("BIGO"), k);
        // The expected strength of a stage, printed apart from the tested values.
        remark << Grid_GetCellByCol(danke, QStringLiteral("REMARK"), k);
        gubun << Grid_GetCellByCol(danke, QStringLiteral("GUBUN"), k);
    }
    for (int m = 1; m <= n; ++m)
        setMemoLines(env, QStringLiteral("San9_2_%1").arg(m), specimens[m - 1]);
    setMemoLines(env, QStringLiteral("San9_2_Avg"), avg);
    setMemoLines(env, QStringLiteral("San9_2_Bigo"), bigo);
    setMemoLines(env, QStringLiteral("San9_2_Remark"), remark);
    Report_SetMemo(env, QStringLiteral("San9_2_Danyee"), "(" + unit + ")");
    setMemoLines(env, QStringLiteral("San9_3_Gubun"), gubun);
    // Both memos are tested because a missing source would read as empty and wipe the target.
    if (Report_Has(env, QStringLiteral("San9_2_Wc")) && Report_Has(env, QStringLiteral("San9_3_Wc")))
        Report_SetMemo(env, QStringLiteral("San9_3_Wc"), memoText(env, QStringLiteral("San9_2_Wc")));

    // The cells take the formatted texts, so whatever reads them back works with the rounded A, B
    // and W/C. The trim removes the padding a format width can add.
    Grid_SetCellByCol(kuljung, QStringLiteral("KULJUNG_A_VALUE"), 1, pf(aFmt, fit.A).trimmed());
    Grid_SetCellByCol(kuljung, QStringLiteral("KULJUNG_B_VALUE"), 1, pf(bFmt, fit.B).trimmed());
    Grid_SetCellByCol(kuljung, QStringLiteral("KULJUNG_WC"), 1, pf(set.wcFormat, fit.wc).trimmed());
}

} // namespace mixdesign
