/*
 * Works a known mix backwards: from a row's W/C, S/a, W and the relation constants A and B it
 * derives the required strength, the cement, the stage strengths, the deviation, variation or
 * surcharge factor, and the base S/a and W from which the forward corrections lead to the same
 * mix. Kita_CalcGrid reads the grid into rows, has Kita_Calc work them out and puts the results
 * back. Kita_BaseWrites turns the calculated rows into base-data writes, which go into the grids
 * or, through Kita_ApplyWrites, into a snapshot. A row that cannot be worked out stays empty with
 * a reason and yields no writes.
 */
#include "mixdesign/design/core/KitaCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/core/KesanSteps.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>
#include <cmath>

namespace mixdesign {

namespace {

// Used in two ways: as the key of a W correction in Kita_BaseW, and as the row name carried by the
// write that has strengthRow 0.
const QString kWorkability = QStringLiteral("워커빌리티및포장용");

double roundTo2(double x)
{
    return RoundDigits(2, x);
}

// A derived value as the grid shows it: the format's text trimmed, empty for 0.
QString cellText(const QString& format, double x)
{
    return x == 0 ? QString() : fmt(format, x).trimmed();
}

bool leaveEmpty(KitaRow& row, QString reason) // by value: the reason may be the row's own
{
    // Clearing also empties row.reason, so the reason is set after it. The false result lets
    // calcRow empty the row and leave in one statement.
    row.clearResults();
    row.reason = reason;
    return false;
}

// The S/a corrections of the forward step (3) for the given W/C, without the base S/a itself.
double saCorrections(const MixSnapshot& s, const KesanSettings& k, const RowContext& ctx, double wc, double a)
{
    // Each proportional correction is rounded to two decimals before the sum; rounding only the
    // sum could give another S/a. Fineness counts in steps of 0.1 and W/C in steps of 5 points:
    // with a standard W/C of 55 and a value of 1 per step, a W/C of 50 gives (50 - 55) / 100 /
    // 0.05 * 1 = -1.
    const QString SA = QStringLiteral("S/A");
    const double FM = s.Cfg_Kijun_Value(kKibon, QStringLiteral("조립률적용기준")) == u"평균조립률적용"
                          ? k.cat(Cat::Fine)[0].fm
                          : s.Item_Kijun_Value(QStringLiteral("잔골재1"), QStringLiteral("JORIPYUL"));
    const double cs = s.Slump_Kijun_Value(ctx.slumpRow);
    const double cc = s.SaW_Kijun_Value(SA, QStringLiteral("부순모래사용시"));
    const double cf = roundTo2((FM - s.Ilban_Kijun_Value(QStringLiteral("기준조립률"))) / 0.1 *
                               s.SaW_Kijun_Value(SA, QStringLiteral("조립률증감시")));
    const double ck = s.SaW_Kijun_Value(SA, ctx.coarseKind + QStringLiteral("사용시"));
    const double cw = roundTo2((wc - s.Ilban_Kijun_Value(QStringLiteral("기준W/C"))) / 100 / 0.05 *
                               s.SaW_Kijun_Value(SA, QStringLiteral("W/C증감시")));
    // Standard minus design air, so a design with less air than the standard gets a correction
    // with the sign of the stored value.
    const double ca = roundTo2(
        (s.Ilban_Kijun_Value(QStringLiteral("기준공기량")) - s.Ilban_Kijun_Value(QStringLiteral("설계공기량"))) *
        s.SaW_Kijun_Value(SA, QStringLiteral("공기량증감시")));
    const double cz = s.Chisu_Kijun_Value(ctx.sizeRow, QStringLiteral("SA_VALUE"));
    return cs + cc + cf + ck + cw + ca + a + cz;
}

// Kita_BaseSa: the S/a to apply for the strength so that base plus corrections gives the given S/a.
double Kita_BaseSa(const MixSnapshot& s, const KesanSettings& k, const RowContext& ctx, double wc, double sa, double a)
{
    const double S0 = s.Ilban_Kijun_Value(QStringLiteral("기준S/A"));
    const double D = saCorrections(s, k, ctx, wc, a);
    // Subtracting the corrections and rounding may miss the given S/a by one last digit when
    // summed forwards again. The sum is therefore repeated in t and the miss added to the base.
    // With one decimal, halves rounded up, S0 47, D 1.55 and sa 49.2: the base 47.65 becomes 47.7,
    // t is 49.25 and so 49.3, and the result is 47.7 - 0.1 = 47.6.
    const double base = roundFmt(k.saFormat, sa - D);
    const double t = roundFmt(k.saFormat, S0 + D + (base - S0));
    return base + (sa - t);
}

// Kita_BaseW: the W to apply, undoing the percentage and the absolute corrections of the forward step (4).
double Kita_BaseW(const MixSnapshot& s, const KesanSettings& k, const RowContext& ctx, double sa, double w)
{
    const QString Wk = QStringLiteral("W");
    const QString wf = k.cat(Cat::Water)[1].format;
    const double S0 = s.Ilban_Kijun_Value(QStringLiteral("기준S/A"));
    const double W0 = s.Ilban_Kijun_Value(QStringLiteral("기준W"));
    // p1 and p2 are percentages of W, while the terms of R below are absolute amounts. The two
    // kinds must stay apart, because they are undone differently.
    const double p1 = roundTo2((ctx.slump + s.Ilban_Kijun_Value(QStringLiteral("SLUMP보정값")) -
                                s.Ilban_Kijun_Value(QStringLiteral("기준SLUMP"))) /
                               10 * s.SaW_Kijun_Value(Wk, QStringLiteral("슬럼프증감시")));
    const double p2 = roundTo2(
        (s.Ilban_Kijun_Value(QStringLiteral("기준공기량")) - s.Ilban_Kijun_Value(QStringLiteral("설계공기량"))) *
        s.SaW_Kijun_Value(Wk, QStringLiteral("공기량증감시")));
    const double P = p1 + p2;
    // Depends on the S/a of the mix itself, so W can only be traced back for a known S/a.
    const double r3 = roundTo2((sa - S0) * s.SaW_Kijun_Value(Wk, QStringLiteral("S/A증감시")));
    const double R = s.SaW_Kijun_Value(Wk, QStringLiteral("부순모래사용시")) +
                     s.SaW_Kijun_Value(Wk, ctx.coarseKind + QStringLiteral("사용시")) + r3 +
                     s.SaW_Kijun_Value(Wk, kWorkability) +
                     s.Kejur_Kijun_Value(ctx.seasonRow, QStringLiteral("W_VALUE")) +
                     s.Chisu_Kijun_Value(ctx.sizeRow, QStringLiteral("W_VALUE"));
    const double base = roundFmt(wf, (w - R) / (1 + 0.01 * P));
    // The forward sum takes the percentage of the standard W0, not of the base, and the difference
    // w - t settles this. In whole numbers with W0 160, P 10, R 2 and w 200: the base is 198 / 1.1
    // = 180, t is 160 + 16 + 2 + 20 = 198, and the result is 182, which is 200 less 2 and less 16.
    const double t = roundFmt(wf, W0 + W0 * P / 100 + R + (base - W0));
    return base + (w - t);
}

// Strengths at the three W/C stages m - u, m, m + u; false with the reason when a divisor is 0.
bool stageStrengths(bool cw, double K, double A, double B, double m, double u, double y[3], QString* reason)
{
    const double w[3] = {m - u, m, m + u};
    if (!cw) {
        for (int i = 0; i < 3; ++i) {
            if (w[i] == 0) {
                *reason = QStringLiteral("단계별 W/C 가 0 이므로 강도를 역산할수 없습니다.");
                return false;
            }
            // The W/C relation solved for strength. With K 40, A 0.61, B 0.34 and a W/C of 50: 40
            // * (0.61 / 0.5 - 0.34) = 35.2.
            y[i] = K * (A / (w[i] * 0.01) - B);
        }
        return true;
    }
    for (double wi : w)
        if (wi == 0) {
            *reason = QStringLiteral("단계별 W/C 가 0 이므로 강도를 역산할수 없습니다.");
            return false;
        }
    const double x1 = roundTo2(100 / w[0]), x2 = roundTo2(100 / w[1]), x3 = roundTo2(100 / w[2]);
    // The three stages coincide without a stage width: the two equations below have no unique solution.
    if (x1 == x3) {
        *reason = QStringLiteral("단계별W/C 가 0 이므로 C/W 관계식의 단계별 강도를 역산할수 없습니다.");
        return false;
    }
    // A and B are taken as the least-squares line through the three stages, whose two equations
    // are y1 + y2 + y3 = P and x1*y1 + x2*y2 + x3*y3 = Q. The middle strength is set from the line
    // at m, which leaves two unknowns. As x2 is rounded and m is not, the outer two take up the
    // small difference, so a fit through the rounded C/W values gives A and B again.
    const double S1 = x1 + x2 + x3, S2 = x1 * x1 + x2 * x2 + x3 * x3;
    const double P = 3 * A + B * S1, Q = A * S1 + B * S2;
    y[1] = (A * m + B * 100) / m;
    const double r1 = P - y[1], r2 = Q - x2 * y[1];
    y[0] = (r2 - x3 * r1) / (x1 - x3);
    y[2] = r1 - y[0];
    return true;
}

// Fills the row only when all of it can be derived; each failure goes through leaveEmpty, so no
// half-filled row remains.
bool calcRow(const MixSnapshot& s, const KesanSettings& k, const KitaOptions& opt, KitaRow& row)
{
    RowContext ctx;
    ctx.snap = &s;
    ctx.set = &k;
    ctx.wantSheet = false;
    const BeahapbiCheck chk = Beahapbi_Check(s, row.beahapbi);
    if (!chk.ok)
        return leaveEmpty(row, QStringLiteral("기본자료에 등록되어있지 않는 배합입니다."));
    ctx.size = chk.size;
    ctx.fc = chk.fc;
    ctx.slump = chk.slump;
    ctx.sizeRow = chk.sizeRow;
    ctx.strengthRow = chk.strengthRow;
    ctx.slumpRow = chk.slumpRow;
    ctx.seasonRow = Kesan_SeasonRow(s);
    ctx.coarseKind = Kesan_CoarseKind(s);

    const double WC = NamedTable::number(row.wc), SA = NamedTable::number(row.sa), W = NamedTable::number(row.w);
    const double A = NamedTable::number(row.a), B = NamedTable::number(row.b);
    // W/C and the relation constants serve as divisors or factors below, so a 0 stops the row. S/a
    // is not tested here: it only enters sums.
    if (WC == 0 || W == 0 || A == 0 || B == 0)
        return leaveEmpty(row, QStringLiteral("W/C, W, A, B 값중 0 이 있어 역산할수 없습니다."));

    const double K = NamedTable::number(s.kkangdo);
    const QString& method = s.method;
    const bool cw = s.relation.contains(QStringLiteral("C/W"));
    const double C = RoundDigits(0, W / (WC * 0.01));

    // The stages lie around a middle a little above the mix's W/C: by 1.5 for a width of 5 or
    // more, otherwise by 1. For W/C 50 and width 5 they are 46.5, 51.5 and 56.5.
    const double u = s.Cfg_Kijun_Number(kChamgo, QStringLiteral("단계별W/C"));
    const double m = u >= 5 ? WC + 1.5 : WC + 1.0;
    double y[3] = {0, 0, 0};
    if (!stageStrengths(cw, K, A, B, m, u, y, &row.reason))
        return leaveEmpty(row, row.reason);
    for (double& v : y)
        v = roundFmt(k.fcrFormat, v);

    // Taken at the mix's own W/C and not at the middle stage m, so it differs from y[1].
    const double fcr = roundFmt(k.fcrFormat, cw ? (A * WC + B * 100) / WC : K * (A / (WC * 0.01) - B));
    const double T = s.Kejur_Kijun_Value(ctx.seasonRow, QStringLiteral("BKANGDO_VALUE"));
    double Hk = s.Ilban_Kijun_Value(QStringLiteral("휨계수"));
    const double limit = s.unit == u"MPa" ? 9 : 90;
    // The factor counts only for design strengths up to 9 (MPa) or 90 (otherwise). Above that, or
    // when stored as 0, it becomes 1 and drops out of F and of the surcharge factor.
    if (ctx.fc > limit || Hk == 0)
        Hk = 1;
    double kk = s.Ilban_Kijun_Value(QStringLiteral("계수"));
    if (kk == 0)
        kk = 1.64;
    const double F = ctx.fc * Hk + T;

    double sigma = 0, V = 0, alpha = 0, mean = 0;
    bool sigmaDerived = false, vDerived = false, alphaDerived = false, meanDerived = false;
    auto factor = [&]() {
        if (ctx.fc * Hk == 0) {
            row.reason = QStringLiteral("설계기준강도 x 휨계수가 0 이므로 할증계수를 역산할수 없습니다.");
            return false;
        }
        // The seasonal addition T comes off before the division: fcr 30, T 3, fc 24 and Hk 1 give
        // 27 / 24 = 1.125.
        alpha = roundFmt(k.alphaFormat, (fcr - T) / (ctx.fc * Hk));
        alphaDerived = true;
        return true;
    };
    // Methods are recognised by parts of their names and the first match wins, so the order of the
    // branches matters. A name with none of these parts falls to the last branch, which derives
    // the coefficient of variation.
    if (method.contains(QStringLiteral("할증계수"))) {
        if (!factor())
            return leaveEmpty(row, row.reason);
    } else if (method.contains(QStringLiteral("표준편차")) || method.contains(QStringLiteral("ACI")) ||
               method.contains(QStringLiteral("건축학회"))) {
        double s1 = 0, s2 = 0;
        if (method.contains(QStringLiteral("표준편차")) && method.contains(QStringLiteral("모름"))) {
            // The method takes a fixed margin: there is no deviation to derive.
        } else {
            if (method.contains(QStringLiteral("표준편차"))) {
                s1 = (fcr - F) / kk;
                s2 = (fcr - 0.85 * F) / 3;
            } else if (method.contains(QStringLiteral("ACI"))) {
                s1 = (fcr - F) / 1.34;
                s2 = ctx.fc > 35 && method.contains(QStringLiteral("ACI고강도")) ? (fcr - 0.9 * F) / 2.33
                                                                                 : (fcr - (F - 3.5)) / 2.33;
            } else {
                // The root is rounded to two decimals before dividing: for the default 1.64 it is
                // 1.28.
                s1 = (fcr - F) / RoundDigits(2, std::sqrt(kk));
                s2 = (fcr - 0.85 * F) / kk;
            }
            // The required strength is the larger of two formulas that both grow with the
            // deviation, so the smaller solution is the one that fits both. With F 27, fcr 35 and
            // kk 1.64 the deviation method gives 8 / 1.64 = 4.88 and 12.05 / 3 = 4.02. Forwards,
            // 4.02 gives 33.6 and 35.0, the larger being fcr, while 4.88 would overshoot it.
            sigma = std::min(roundFmt(k.sigmaFormat, s1), roundFmt(k.sigmaFormat, s2));
            sigmaDerived = true;
        }
        // Here V is read from the base data, not derived; it only serves to get the mean from V =
        // deviation / mean * 100. A deviation of 2.5 with V 10 gives 25.
        V = s.Kangdo_Kijun_Value(ctx.strengthRow, QStringLiteral("BKESU_VALUE"));
        if (sigmaDerived && V != 0) {
            mean = roundFmt(k.avgFormat, sigma * 100 / V);
            meanDerived = true;
        }
    } else {
        if (!factor())
            return leaveEmpty(row, row.reason);
        if (alpha == 0)
            return leaveEmpty(row, QStringLiteral("할증계수가 0 이므로 변동계수를 역산할수 없습니다."));
        const double v1 = roundFmt(k.vFormat, (1 - 0.85 / alpha) / 0.03);
        const double v2 = roundFmt(k.vFormat, (1 - 1 / alpha) / 0.01732);
        // Inverts the larger of 0.85 / (1 - 3V/100) and 1 / (1 - √3V/100). The two curves meet
        // near V 9.8, where both are about 1.205; above that the first is larger, below it the
        // second. For alpha 1.15 the second gives V 7.53; the first would give 8.70, with which
        // the second formula already exceeds 1.15.
        V = alpha > 1.205 ? v1 : v2;
        vDerived = true;
        sigma = s.Kangdo_Kijun_Value(ctx.strengthRow, QStringLiteral("PCHA_VALUE"));
        if (V != 0) {
            mean = roundFmt(k.avgFormat, sigma * 100 / V);
            meanDerived = true;
        }
    }

    const double S0 = s.Ilban_Kijun_Value(QStringLiteral("기준S/A"));
    const double W0 = s.Ilban_Kijun_Value(QStringLiteral("기준W"));
    const double jSa = Kita_BaseSa(s, k, ctx, WC, SA, opt.workabilitySa);
    const double jW = Kita_BaseW(s, k, ctx, SA, W);

    // Nothing was stored in the row up to here. Clearing also resets strengthRow to 0, so it has
    // to come before the fields are set.
    row.clearResults();
    row.strengthRow = chk.strengthRow;
    row.bkangdo = cellText(k.fcrFormat, fcr);
    row.c = cellText(k.cat(Cat::Cement)[1].format, C);
    if (alphaDerived)
        row.hkesu = cellText(k.alphaFormat, alpha);
    if (!method.contains(QStringLiteral("할증계수"))) {
        row.pcha = cellText(k.sigmaFormat, sigma);
        row.bkesu = cellText(k.vFormat, V);
    }
    // haAvg belongs to the lower W/C stage m - u and sangAvg to the upper one m + u; the names
    // follow the W/C, not the strength.
    row.haAvg = cellText(k.avgFormat, y[0]);
    row.avg = cellText(k.avgFormat, y[1]);
    row.sangAvg = cellText(k.avgFormat, y[2]);
    row.kiSa = cellText(k.saFormat, S0);
    row.jSa = cellText(k.saFormat, jSa);
    row.kiW = cellText(k.cat(Cat::Water)[1].format, W0);
    row.jW = cellText(k.cat(Cat::Water)[1].format, jW);
    // The flags tell derived values from those merely read from the base data and shown, so that
    // Kita_BaseWrites writes back only the former.
    row.sigmaDerived = sigmaDerived;
    row.vDerived = vDerived;
    row.alphaDerived = alphaDerived;
    // The mean has no flag of its own: an empty text means not derived, and Kita_BaseWrites tests
    // for that.
    row.mean = meanDerived ? fmt(k.avgFormat, mean).trimmed() : QString();
    row.calculated = true;
    return true;
}

} // namespace

// Leaves the inputs (mix label, W/C, S/a, W, A and B) alone, so a row can be calculated again.
void KitaRow::clearResults()
{
    bkangdo = c = pcha = bkesu = hkesu = haAvg = avg = sangAvg = kiSa = kiW = jSa = jW = QString();
    calculated = sigmaDerived = vDerived = alphaDerived = false;
    reason.clear();
    mean.clear();
    strengthRow = 0;
}

void Kita_Calc(const MixSnapshot& snap, const KesanSettings& set, const KitaOptions& opt, QList<KitaRow>& rows)
{
    // Rows are independent: each is worked out against the same unchanged snapshot, and one that
    // fails does not stop the next. The result of calcRow can be ignored because calculated and
    // reason hold the outcome.
    for (KitaRow& row : rows) {
        row.clearResults();
        calcRow(snap, set, opt, row);
    }
}

QList<KitaBaseWrite> Kita_BaseWrites(const MixSnapshot& snap, const KitaOptions& opt, const QList<KitaRow>& rows)
{
    QList<KitaBaseWrite> out;
    const bool cw = snap.relation.contains(QStringLiteral("C/W"));
    for (const KitaRow& r : rows) {
        if (!r.calculated)
            continue;
        auto put = [&](const char* col, const QString& text) {
            out.append({r.strengthRow, QString::fromLatin1(col), text});
        };
        // The texts are written as shown, thus rounded to their formats. Two rows with the same
        // strength address the same base row, and the later one wins.
        put("SA_VALUE", r.jSa);
        put("W_VALUE", r.jW);
        put(cw ? "CW_A_VALUE" : "WC_A_VALUE", r.a);
        put(cw ? "CW_B_VALUE" : "WC_B_VALUE", r.b);
        if (r.alphaDerived)
            put("HKESU_VALUE", r.hkesu);
        if (r.sigmaDerived)
            put("PCHA_VALUE", r.pcha);
        if (r.vDerived)
            put("BKESU_VALUE", r.bkesu);
        // This is the mean from deviation and V. The input grid also has a column AVG_VALUE, but
        // that one holds the middle stage strength.
        if (!r.mean.isEmpty())
            put("AVG_VALUE", r.mean);
    }
    // The base S/a values were derived with the workability correction taken off, so it has to be
    // stored along with them or the forward sum would miss the mix. strengthRow 0 marks this
    // write, and its column field then names a row of the correction table. A correction of 0
    // empties the cell.
    if (!out.isEmpty())
        out.append({0, kWorkability, opt.workabilitySa == 0 ? QString() : numText(opt.workabilitySa)});
    return out;
}

void Kita_ApplyWrites(MixSnapshot& snap, const QList<KitaBaseWrite>& writes)
{
    for (const KitaBaseWrite& w : writes) {
        if (w.strengthRow == 0)
            snap.saw.set(snap.saw.rowByName(w.column), QStringLiteral("SA_VALUE"), w.text);
        else
            snap.kangdo.set(w.strengthRow, w.column, w.text);
    }
}

QList<KitaRow> Kita_ProposeRows(const MixSnapshot& snap, const QString& size, const QString& slump)
{
    QList<KitaRow> rows;
    const bool cw = snap.relation.contains(QStringLiteral("C/W"));
    // The first two rows of the table are passed over, as are rows without a strength.
    for (int r = 2; r < snap.kangdo.rowCount(); ++r) {
        const QString strength = snap.kangdo.text(r, QStringLiteral("KANGDO"));
        if (strength.trimmed().isEmpty())
            continue;
        KitaRow row;
        row.beahapbi = JoinDash3(size, strength, slump);
        // The starting constants belong to the W/C relation only. Under C/W both stay empty and
        // must be entered, as must W/C, S/a and W in either case.
        if (!cw) {
            row.a = QStringLiteral("0.61");
            row.b = QStringLiteral("0.34");
        }
        rows << row;
    }
    return rows;
}

KitaGridRun Kita_CalcGrid(const MixSnapshot& snap, const KesanSettings& set, QcGridModel& kitaIn,
                          const QcGridModel& kitaBojung, bool save, QcGridModel* kangdo, QcGridModel* saw)
{
    KitaGridRun run;
    // Keeps the grid row of each entry in run.rows, since the data rows start below the fixed
    // ones.
    QList<int> gridRows;
    for (int r = kitaIn.fixedRows(); r < kitaIn.rowCount(); ++r) {
        KitaRow row;
        row.beahapbi = Grid_GetCellByCol(kitaIn, QStringLiteral("BEAHAPBI"), r);
        row.wc = Grid_GetCellByCol(kitaIn, QStringLiteral("WC_VALUE"), r);
        row.sa = Grid_GetCellByCol(kitaIn, QStringLiteral("SA_VALUE"), r);
        row.w = Grid_GetCellByCol(kitaIn, QStringLiteral("W_VALUE"), r);
        row.a = Grid_GetCellByCol(kitaIn, QStringLiteral("A_VALUE"), r);
        row.b = Grid_GetCellByCol(kitaIn, QStringLiteral("B_VALUE"), r);
        run.rows << row;
        gridRows << r;
    }
    KitaOptions opt;
    opt.workabilitySa = NamedTable::number(Grid_GetCellByCol(kitaBojung, QStringLiteral("S/A보정값"), 1));
    Kita_Calc(snap, set, opt, run.rows);
    for (int i = 0; i < run.rows.size(); ++i) {
        const KitaRow& k = run.rows[i];
        const int r = gridRows[i];
        const std::pair<const char*, const QString*> out[] = {
            {"BKANGDO_VALUE", &k.bkangdo}, {"C_VALUE", &k.c},
            {"PCHA_VALUE", &k.pcha},       {"BKESU_VALUE", &k.bkesu},
            {"HKESU_VALUE", &k.hkesu},     {"HA_AVG_VALUE", &k.haAvg},
            {"AVG_VALUE", &k.avg},         {"SANG_AVG_VALUE", &k.sangAvg},
            {"KI_SA_VALUE", &k.kiSa},      {"KI_W_VALUE", &k.kiW},
            {"J_SA_VALUE", &k.jSa},        {"J_W_VALUE", &k.jW}};
        // Rows that failed are written too: their empty texts remove the results of an earlier
        // run.
        for (const auto& [col, text] : out)
            Grid_SetCellByCol(kitaIn, QString::fromLatin1(col), r, *text);
        if (k.calculated)
            kitaIn.setChangedMark(r, true);
    }
    // Without saving, or without a strength grid, the results stand in the input grid only and the
    // base data is untouched.
    if (!save || !kangdo)
        return run;
    for (const KitaBaseWrite& w : Kita_BaseWrites(snap, opt, run.rows)) {
        if (w.strengthRow == 0) {
            if (saw)
                Grid_SetCellByNames(*saw, QStringLiteral("SA_VALUE"), w.column, w.text);
            continue;
        }
        // strengthRow comes from the snapshot and is used as a row of this grid, so the rows of
        // both must correspond.
        Grid_SetCellByCol(*kangdo, w.column, w.strengthRow, w.text);
    }
    // Counts calculated rows, not the cells written.
    for (const KitaRow& k : run.rows)
        run.written += k.calculated ? 1 : 0;
    return run;
}

QString Kita_SavedMessage()
{
    return QStringLiteral("주어진 배합에서 역산한 값이 기본자료에 저장되었습니다.");
}

} // namespace mixdesign
