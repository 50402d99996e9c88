/*
 * Works a trial mix out backwards from a stored row of the mix table. SH_Table_YeokKesan reads the
 * row, lets YeokKesan_Compute derive the decided batch, the stage strengths and the statistics,
 * and writes the grids once no check has stopped the work. SH_Beachi_YeokSan then takes the LAST_
 * cells of that step and undoes the corrections batch by batch, down to the initial values in the
 * CHOKI_ cells. The two steps share nothing but the grids in the trial's env, so the table step
 * has to come first.
 */
#include "mixdesign/trial/core/TrialYeokKesan.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/KesanRules.h"
#include "mixdesign/trial/core/TrialKwankeSik.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>

namespace mixdesign {

namespace {

const QString kYeokKesanTitle = QStringLiteral("역계산");

int digits(const QString& format)
{
    return DigitRuleFromText(format);
}

// Cut toward zero to one decimal, on the value as written (46.3 stays 46.3 although its double lies below).
double trunc1(double x)
{
    // The nudge points away from zero and is far smaller than a tenth: 46.3 becomes 463.0000001
    // and is cut to 46.3, 46.37 is cut to 46.3 and -46.37 to -46.3.
    return std::trunc(x * 10 + (x >= 0 ? 1e-7 : -1e-7)) / 10;
}

QString text(const QString& format, double x)
{
    return fmt(format, x).trimmed();
}

// Works on a copy of the result so far and hands it back with a message. The caller recognises a
// stopped calculation by the non-empty message alone, so the text must never be empty.
YeokKesanResult stop(YeokKesanResult r, const QString& text, bool modal = false)
{
    r.title = kYeokKesanTitle;
    r.message = text;
    r.modal = modal;
    return r;
}

} // namespace

YeokTableRow YeokKesan_TableRow(qcdb::QcDatabase& db, const MixKey& design, const QString& serkeCd)
{
    YeokTableRow r;
    // The serial code is bound as a number turned back into text, so a design code written 007
    // looks for 7.
    const qcdb::RowSet rows = db.select(
        QStringLiteral("SELECT * FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND "
                       "IN_CD = ? AND SERKE_CD = ?"),
        design.binds() + QVariantList{QString::number(StrToIntSafe(serkeCd))});
    // A row without T_IN_CD counts as absent: found stays false and YeokKesan_Compute stops with
    // its first message.
    if (rows.isEmpty() || rows.text(0, QStringLiteral("T_IN_CD")).trimmed().isEmpty())
        return r;
    auto num = [&](const QString& col) { return NamedTable::number(rows.text(0, col)); };
    r.found = true;
    r.wc = num(QStringLiteral("WC"));
    r.sa = num(QStringLiteral("SA"));
    for (int i = 1; i <= 3; ++i) {
        r.w += num(QStringLiteral("W%1").arg(i));
        r.binder += num(QStringLiteral("C%1").arg(i)) + num(QStringLiteral("B%1").arg(i));
    }
    r.fcr = num(QStringLiteral("BKANGDO"));
    return r;
}

// Works on copies, so a refusal leaves both rows of the caller as they were. Example: (1, 1, 3)
// and (2, -1, 0) are exchanged, m is 0.5, the second row becomes 1.5 and 3, which gives x2 = 2 and
// x1 = 1.
bool Gauss2_Solve(std::array<double, 3>& row1, std::array<double, 3>& row2)
{
    std::array<double, 3> a = row1, b = row2;
    // The pivot is chosen by signed size, not by absolute value.
    if (a[0] < b[0])
        std::swap(a, b);
    if (a[0] == 0)
        return false;
    const double m = b[0] / a[0];
    const double a22 = b[1] - m * a[1];
    const double b2 = b[2] - m * a[2];
    if (a22 == 0)
        return false;
    const double x2 = b2 / a22;
    const double x1 = (a[2] - a[1] * x2) / a[0];
    // The coefficients come back in exchanged order, but the solution does not depend on it:
    // row1[2] is the first unknown and row2[2] the second.
    row1 = a;
    row2 = b;
    row1[2] = x1;
    row2[2] = x2;
    return true;
}

// A table W/C of 45 gives 46.5 with a step of 5 and 46.0 with a step of 4.
double YeokKesan_J0(double wcTable, double step)
{
    return wcTable + (step >= 5 ? 1.5 : 1.0);
}

bool YeokKesan_Expected(RelationKind kind, double A, double B, double K, double j, double d, bool mpa,
                        std::array<double, 3>& out)
{
    const std::array<double, 3> w = {j - d, j, j + d};
    // With a step of zero or more the lowest stage is the smallest W/C, so this one test keeps all
    // the divisions below away from zero.
    if (w[0] <= 0)
        return false;
    // The W/C relation is evaluated directly: A 0.61, B 0.34, K 40 at W/C 50 gives (1.22 - 0.34) *
    // 40 = 35.2.
    if (kind == RelationKind::WC) {
        for (int i = 0; i < 3; ++i)
            out[i] = (A / (w[i] * 0.01) - B) * K;
    } else {
        // This is A + B * (100 / j) with the exact C/W, while the x values below are rounded to
        // two decimals. With A -10, B 20 and j 50 it gives 30.
        const double fj = (j * A + 100 * B) / j;
        std::array<double, 3> x{};
        for (int i = 0; i < 3; ++i)
            x[i] = RoundDigits(2, 1 / (w[i] * 0.01));
        const double sx = x[0] + x[1] + x[2];
        const double sx2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
        // The determinant of the least-squares equations for three points; it is zero when the C/W
        // values coincide. For W/C 40, 50, 60 the x values are 2.5, 2 and 1.67, and D is about
        // 1.048.
        const double D = 3 * sx2 - sx * sx;
        // The sums of Y and XY that a line with intercept A and slope B through these C/W values has.
        std::array<double, 3> r1 = {sx2, -sx, A * D}, r2 = {-sx, 3, B * D};
        // The rows are the usual formulas for intercept and slope multiplied by D, with the sums
        // as unknowns. In the example with A -10 and B 20 they give sy = 93.4 and sxy = 199.078.
        if (D == 0 || !Gauss2_Solve(r1, r2))
            return false;
        const double sy = r1[2], sxy = r2[2];
        // The outer strengths that, with f(J) in the middle, give those sums.
        std::array<double, 3> q1 = {1, 1, sy - fj}, q2 = {x[0], x[2], sxy - fj * x[1]};
        // Continuing the example, the outer two must add up to 63.4 and their products with x to
        // 139.078, so the strengths are 40, 30 and 23.4.
        if (!Gauss2_Solve(q1, q2))
            return false;
        out = {q1[2], fj, q2[2]};
    }
    for (double& v : out)
        v = RoundDigits(mpa ? 2 : 1, v);
    return true;
}

// Touches no cell and reports a failed check through the message, with the fields worked out until
// then still filled. The order matters: each check stands before the divisions that rely on it,
// and S/a is settled before the water that depends on it.
YeokKesanResult YeokKesan_Compute(const TrialState& st, const YeokTableRow& row)
{
    const MixSnapshot& s = st.snap();
    const KesanSettings& set = st.set();
    YeokKesanResult r;
    if (!row.found)
        return stop(r, QStringLiteral("배합비가 기본자료에 없습니다."), true);
    const QString mode = s.modeName;
    if (row.wc == 0)
        return stop(r, mode + QStringLiteral("표에 W/C가 0 입니다. 계산을 할수 없습니다."));
    if (row.sa == 0)
        return stop(r, mode + QStringLiteral("표에 S/a가 0 입니다. 계산을 할수 없습니다."));
    if (row.w == 0)
        return stop(r, mode + QStringLiteral("표에 단위수량이 0 입니다. 계산을 할수 할수없습니다."));

    // Stage W/C of the decided batch, within the durability and watertightness limits.
    r.d = s.Cfg_Kijun_Number(kChamgo, QStringLiteral("단계별W/C"));
    r.J0 = YeokKesan_J0(row.wc, r.d);
    // J is the limited value and serves the stages, S/a and water. The unlimited J0 is kept
    // because the trial's own relation below is taken at J0.
    r.J = Wc_Limit(r.J0, s.Ilban_Kijun_Value(QStringLiteral("내구성W/C")),
                   s.Ilban_Kijun_Value(QStringLiteral("수밀성W/C")),
                   s.Cfg_Kijun_Value(kKibon, QStringLiteral("초기W/C합산")), set.wcFormat);
    r.stageWc = {r.J - r.d, r.J, r.J + r.d};

    // Expected strengths by the relation of the design.
    const int sr = st.strengthRow;
    r.designKind = Relation_Kind(st.designRelation);
    const bool designCw = r.designKind == RelationKind::CW;
    r.designA = s.Kangdo_Kijun_Value(sr, designCw ? QStringLiteral("CW_A_VALUE") : QStringLiteral("WC_A_VALUE"));
    r.designB = s.Kangdo_Kijun_Value(sr, designCw ? QStringLiteral("CW_B_VALUE") : QStringLiteral("WC_B_VALUE"));
    if (r.designA == 0 || r.designB == 0)
        return stop(r, QStringLiteral("A, B값이 기본자료에 없습니다."));
    const double K = st.K;
    if (!YeokKesan_Expected(r.designKind, r.designA, r.designB, K, r.J, r.d, set.unit == u"MPa", r.expected))
        return stop(r, QStringLiteral("단계별W/C 로는 단계별 예상강도를 구할수 없습니다. 계산을 할수 없습니다."));
    // K may still be zero here, since only the trial's relation is checked for that further down.
    // A C/W design has no ratio to K and keeps 0.
    for (int i = 0; i < 3; ++i)
        r.ratio[i] = !designCw && K != 0 ? RoundDigits(digits(set.xyFormat), r.expected[i] / K) : 0;

    // Decided S/a and unit water.
    const double kWc = s.SaW_Kijun_Value(QStringLiteral("S/A"), QStringLiteral("W/C증감시"));
    const double kSaW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("S/A증감시"));
    // S/a moves by kWc for each 5 points of W/C between the table and J. With W/C 45, J 46.5, S/a
    // 46 and kWc 1 the quotient is -0.3 and S/a becomes 46.3.
    r.saD = st.decidedSa == u"보정안함"
                ? row.sa
                : RoundDigits(digits(set.saFormat), row.sa - ((row.wc - r.J) / 100 / 0.05) * kWc);
    // The water follows the change of S/a just made: from 46 to 46.3 with kSaW 1.5 adds 0.45 to
    // the table's water before rounding.
    r.wD = st.decidedW == u"보정안함" ? row.w
                                      : RoundDigits(digits(Trial_WaterFormat(st)), row.w - (row.sa - r.saD) * kSaW);

    for (int i = 0; i < 3; ++i) {
        const double w = r.stageWc[i];
        // The plain relation at each stage, without the least-squares adjustment that a C/W design
        // gets in r.expected.
        const double f = designCw ? (w * r.designA + 100 * r.designB) / w : (r.designA / (w * 0.01) - r.designB) * K;
        r.relStrength[i] = roundFmt(set.fcrFormat, f);
    }

    // Required strength and the relation values of the trial.
    const QString finalOpt = s.Cfg_Kijun_Value(kKibon, QStringLiteral("최종배합강도산출"));
    const bool trialCw = Relation_Kind(st.relation) == RelationKind::CW;
    double A = s.Kangdo_Kijun_Value(sr, trialCw ? QStringLiteral("CW_A_VALUE") : QStringLiteral("WC_A_VALUE"));
    const double B = s.Kangdo_Kijun_Value(sr, trialCw ? QStringLiteral("CW_B_VALUE") : QStringLiteral("WC_B_VALUE"));
    if (!trialCw && K == 0)
        return stop(r, QStringLiteral("시멘트 K강도 값이 0 이므로 계산을 할수 없습니다."));
    // Either A and B are both kept and fcr follows from them at J0, or fcr is kept and A gives
    // way.
    if (!finalOpt.contains(QStringLiteral("A,B 다름"))) {
        r.fcr = roundFmt(set.fcrFormat, trialCw ? B / (r.J0 * 0.01) + A : (A / (r.J0 * 0.01) - B) * K);
    } else {
        // The trial keeps the table's fcr; B stays the base data's and A puts the relation through (J0, fcr).
        r.fcr = row.fcr;
        // Solved for A, with one digit more than its format so that rounding costs little. C/W:
        // fcr 35, B 20, J0 50 gives -5. W/C: fcr 35.2, K 40, B 0.34, J0 50 gives (0.88 + 0.34) *
        // 0.5 = 0.61.
        if (trialCw)
            A = RoundDigits(digits(set.cwAFormat) + 1, r.fcr - 100 * B / r.J0);
        else
            A = RoundDigits(digits(set.wcAFormat) + 1, (r.fcr / K + B) * r.J0 / 100);
    }
    r.chokiA = A;
    r.chokiB = B;

    // Statistics that lead from Fc to fcr by the trial's method.
    const FcrInput in = Fcr_Input(s, set, st.method, st.fc, st.seasonRow);
    // The forward rule is run to learn its kind, base and factor; the cases below turn its
    // formulas round to get the deviation or the coefficient from r.fcr.
    const FcrResult rule = Fcr_Compute(in);
    const double base = rule.base, k = rule.k, fcr = r.fcr;
    const int sd = digits(set.sigmaFormat) + 1;
    auto Rs = [sd](double x) { return RoundDigits(sd, x); };
    double s1 = 0, s2 = 0;
    switch (rule.kind) {
    case FcrResult::Kind::Aij:
        s1 = Rs((fcr - base) / RoundDigits(2, std::sqrt(k)));
        s2 = Rs((fcr - 0.85 * base) / k);
        break;
    // Both values stay 0, so sigma is 0 and the caller leaves the deviation cell blank.
    case FcrResult::Kind::StdUnknown:
        break;
    case FcrResult::Kind::Std:
        s1 = Rs((fcr - base) / k);
        s2 = Rs((fcr - 0.85 * base) / 3);
        break;
    case FcrResult::Kind::Aci:
        s1 = Rs((fcr - base) / 1.34);
        s2 = rule.aciHigh ? Rs((fcr - 0.9 * base) / 2.33) : Rs((fcr - (base - 3.5)) / 2.33);
        break;
    default: {
        const double div = st.fc * rule.flex;
        const double alpha = div != 0 ? RoundDigits(digits(set.alphaFormat), (fcr - in.T) / div) : 0;
        // V follows from α by a division: without α there is none.
        if (alpha == 0)
            return stop(r, QStringLiteral("할증계수가 0 이므로 변동계수를 계산할수 없습니다. 계산을 할수 없습니다."));
        // The two formulas meet near α 1.205, where both give about 9.82, so the switch below
        // makes no jump. α 1.1 gives 5.25 from v2, α 1.3 gives 11.54 from v1.
        const double v1 = RoundDigits(digits(set.vFormat), (1 - 0.85 / alpha) / 0.03);
        const double v2 = RoundDigits(digits(set.vFormat), (1 - 1 / alpha) / 0.01732);
        r.alpha = alpha;
        r.V = alpha <= 1.205 ? v2 : v1;
        // A zero tells the caller to leave that cell blank, so each of these methods shows just
        // its own figure.
        if (st.method.contains(QStringLiteral("KSF4009")))
            r.alpha = 0;
        if (st.method.contains(QStringLiteral("할증계수")))
            r.V = 0;
        return r;
    }
    }
    // The smaller deviation satisfies both formulas; the larger would push one above fcr. Aci
    // example with base 30 and fcr 35, not aciHigh: 5 / 1.34 = 3.73 and 8.5 / 2.33 = 3.65, so 3.65
    // is taken.
    r.sigma = std::min(s1, s2);
    return r;
}

// Everything is worked out before the first cell is written, so a missing row, a database error or
// a failed check leaves the grids untouched. A grid that is not there is skipped.
bool SH_Table_YeokKesan(TrialState& st)
{
    TrialEnv& env = *st.env;
    if (!env.db)
        return false;
    YeokTableRow row;
    try {
        row = YeokKesan_TableRow(*env.db, env.design, st.serkeCd);
    } catch (const qcdb::DbError& e) {
        return Trial_Message(env, kYeokKesanTitle, e.text(), true);
    }
    const YeokKesanResult r = YeokKesan_Compute(st, row);
    if (!r.message.isEmpty())
        return Trial_Message(env, r.title, r.message, r.modal);

    const MixSnapshot& s = st.snap();
    const KesanSettings& set = st.set();
    const QString wFmt = Trial_WaterFormat(st);
    const int sr = st.strengthRow;

    // The stages: W/C, S/a, the strengths the design's relation expects there (REMARK), their ratios to K and the
    // relation strengths. The specimen cells are left as they are: they hold tested strengths only.
    if (QcGridModel* danke = env.grids.danke) {
        for (int i = 0; i < 3; ++i) {
            Grid_SetCellByCol(*danke, QStringLiteral("WC"), i + 1, text(set.wcFormat, r.stageWc[i]));
            Grid_SetCellByCol(*danke, QStringLiteral("SA"), i + 1, text(set.saFormat, r.saD));
            Grid_SetCellByCol(*danke, QStringLiteral("REMARK"), i + 1, text(set.fcrFormat, r.expected[i]));
            Grid_SetCellByCol(*danke, QStringLiteral("KANGDOBI"), i + 1, text(set.xyFormat, r.ratio[i]));
            Grid_SetCellByCol(*danke, QStringLiteral("BKANGDO"), i + 1, text(set.fcrFormat, r.relStrength[i]));
        }
    }

    if (QcGridModel* kj = env.grids.kuljung) {
        const bool cw = r.designKind == RelationKind::CW;
        auto put = [kj](const char* col, const QString& t) { Grid_SetCellByCol(*kj, QString::fromLatin1(col), 1, t); };
        put("KULJUNG_BKANGDO", text(set.fcrFormat, row.fcr));
        put("KULJUNG_WC", text(set.wcFormat, row.wc));
        put("KULJUNG_SA", text(set.saFormat, row.sa));
        put("KULJUNG_W", text(wFmt, row.w));
        put("KULJUNG_C", text(Trial_CementFormat(st), row.binder));
        put("KULJUNG_A_VALUE", text(cw ? set.cwAFormat : set.wcAFormat, r.designA));
        put("KULJUNG_B_VALUE", text(cw ? set.cwBFormat : set.wcBFormat, r.designB));
        put("KULJUNG_PCHA", s.Kangdo_Kijun_Text(sr, QStringLiteral("PCHA_VALUE")));
        put("KULJUNG_AVG", s.Kangdo_Kijun_Text(sr, QStringLiteral("AVG_VALUE")));
        put("KULJUNG_BKESU", s.Kangdo_Kijun_Text(sr, QStringLiteral("BKESU_VALUE")));
        put("KULJUNG_KKANGDO", text(set.kFormat, st.K));
    }

    if (QcGridModel* in = env.grids.in) {
        // Written without the display format, since A may carry one digit more than that format
        // shows.
        Grid_SetNamed(*in, QStringLiteral("CHOKI_A"), numText(r.chokiA));
        Grid_SetNamed(*in, QStringLiteral("CHOKI_B"), numText(r.chokiB));
        // Blanked first because the method fills only some of them; otherwise figures of an
        // earlier run would remain.
        for (const char* c : {"CHOKI_HKESU", "CHOKI_BKESU", "CHOKI_PCHA"})
            Grid_SetNamed(*in, QString::fromLatin1(c), QString());
        // With the same strength and deviation as the base data the trial shows the base data's statistics.
        const bool keepBase = s.Cfg_Kijun_Value(kKibon, QStringLiteral("최종배합강도산출")) ==
                              QStringLiteral("배합강도와 편차동일, A,B 다름");
        auto baseValue = [&](const char* col) { return s.Kangdo_Kijun_Value(sr, QString::fromLatin1(col)); };
        if (r.alpha != 0)
            Grid_SetNamed(*in, QStringLiteral("CHOKI_HKESU"),
                          text(set.alphaFormat, keepBase ? baseValue("HKESU_VALUE") : r.alpha));
        if (r.V != 0)
            Grid_SetNamed(*in, QStringLiteral("CHOKI_BKESU"),
                          text(set.vFormat, keepBase ? baseValue("BKESU_VALUE") : r.V));
        if (r.sigma != 0)
            Grid_SetNamed(*in, QStringLiteral("CHOKI_PCHA"), numText(keepBase ? baseValue("PCHA_VALUE") : r.sigma));
    }

    // These cells are the starting point of SH_Beachi_YeokSan, which reads S/a and water back from
    // them.
    if (QcGridModel* last = env.grids.last) {
        Grid_SetNamed(*last, QStringLiteral("LAST_WC"), text(set.wcFormat, r.J));
        Grid_SetNamed(*last, QStringLiteral("LAST_SA"), text(set.saFormat, r.saD));
        Grid_SetNamed(*last, QStringLiteral("LAST_BKANGDO"), text(set.fcrFormat, r.fcr));
        Grid_SetNamed(*last, QStringLiteral("LAST_W"), text(wFmt, r.wD));
    }
    return true;
}

namespace {

// One batch walked back; false when the slump and air terms leave no positive multiplier of the water.
bool bojung(TrialState& st, int n, double sa, double w, SaW& out)
{
    const MixSnapshot& s = st.snap();
    const QcGridModel& g = *st.env->grids.beachi;
    auto cell = [&](const char* col) { return NamedTable::number(Grid_GetCellByCol(g, QString::fromLatin1(col), n)); };
    const double slumpAvg = cell("SLUMP_AVG"), saAdjust = cell("SA_JOJUNG"), air = cell("AIR"), kita = cell("KITA");
    const double designAir = s.Ilban_Kijun_Value(QStringLiteral("설계공기량"));
    double airDiff = 0;
    if (st.airCorrect)
        airDiff = st.airBehind ? air - designAir : designAir - air;
    const double kAirSa = s.SaW_Kijun_Value(QStringLiteral("S/A"), QStringLiteral("공기량증감시"));
    const double kAirW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("공기량증감시"));
    const double kSlump = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("슬럼프증감시"));
    const double kSaW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("S/A증감시"));

    // Takes the manual S/a adjustment and the air term off again: 46.8 - 0.5 - 0.75 = 45.55, cut
    // to 45.5.
    const double saBefore = trunc1(sa - saAdjust - RoundDigits(3, airDiff * kAirSa));
    const double p = RoundDigits(3, saAdjust * kSaW);
    const double phi = ((st.slump + s.Ilban_Kijun_Value(QStringLiteral("SLUMP보정값"))) - slumpAvg) / 10;
    // The slump and air terms are percentages of the water: a slump gap of 20 gives phi 2, and
    // with kSlump 1.2 the multiplier is 1.024 when the air term is zero.
    const double m = RoundDigits(3, phi * kSlump / 100) + 1 + RoundDigits(3, airDiff * kAirW / 100);
    if (m <= 0)
        return false;
    // A first estimate. h then runs the correction forwards from it, and e is the miss against w,
    // which the final division takes out. That catches the rounding and the part of the S/a change
    // not contained in p.
    const double w1 = RoundDigits(0, (w - p - kita) / m);
    const double h = RoundDigits(digits(Trial_WaterFormat(st)), kita + w1 + RoundDigits(3, phi * kSlump * w1 / 100) +
                                                                    RoundDigits(3, (sa - saBefore) * kSaW) +
                                                                    RoundDigits(3, kAirW * airDiff * w1 / 100));
    const double e = h - w;
    out = {saBefore, RoundDigits(0, (w - p - kita - e) / m)};
    return true;
}

} // namespace

// Starts from the given values, so a batch that cannot be walked back returns sa and w unchanged.
// The batch grid must be present.
SaW SH_Beachi_Bojung(TrialState& st, int n, double sa, double w)
{
    SaW out{sa, w};
    bojung(st, n, sa, w, out);
    return out;
}

// With N = 4, row 3 receives the decided values, batch 3 yields row 2, batch 2 yields row 1, and
// batch 1 yields the initial values. The values are carried in cur, not read back from the
// formatted cells.
void SH_Beachi_YeokSan(TrialState& st)
{
    TrialEnv& env = *st.env;
    if (!env.grids.beachi || !env.grids.last || !env.grids.choki)
        return;
    QcGridModel& beachi = *env.grids.beachi;
    const KesanSettings& set = st.set();
    const QString wFmt = Trial_WaterFormat(st);
    const int N = env.N();
    SaW cur{NamedTable::number(Grid_GetNamed(*env.grids.last, QStringLiteral("LAST_SA"))),
            NamedTable::number(Grid_GetNamed(*env.grids.last, QStringLiteral("LAST_W")))};
    auto write = [&](int row, const SaW& v) {
        Grid_SetCellByCol(beachi, QStringLiteral("BOJUNG_SA"), row, text(set.saFormat, v.sa));
        Grid_SetCellByCol(beachi, QStringLiteral("BOJUNG_W"), row, text(wFmt, v.w));
    };
    write(N - 1, cur);
    for (int n = N - 1; n >= 1; --n) {
        SaW before;
        // The rows already written stay, but the initial values are not touched.
        if (!bojung(st, n, cur.sa, cur.w, before)) {
            Trial_Message(env, QStringLiteral("배치역산"),
                          QStringLiteral("제%1배치의 슬럼프,공기량 보정값으로는 단위수량을 역산할수 없습니다.").arg(n));
            return;
        }
        if (n >= 2)
            write(n - 1, before);
        cur = before;
    }
    QcGridModel& choki = *env.grids.choki;
    Grid_SetNamed(choki, QStringLiteral("CHOKI_WC"), Grid_GetNamed(*env.grids.last, QStringLiteral("LAST_WC")));
    Grid_SetNamed(choki, QStringLiteral("CHOKI_SA"), text(set.saFormat, cur.sa));
    Grid_SetNamed(choki, QStringLiteral("CHOKI_W"), text(wFmt, cur.w));
    Grid_SetNamed(choki, QStringLiteral("CHOKI_BKANGDO"),
                  Grid_GetNamed(*env.grids.last, QStringLiteral("LAST_BKANGDO")));
}

} // namespace mixdesign
