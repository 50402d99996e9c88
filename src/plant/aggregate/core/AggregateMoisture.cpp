/*
 * Works out which sieves of an aggregate carry mass and computes its surface moisture by one of
 * five methods. The grid is both input and output: cells are found by column name, results go back
 * as formatted text, and later steps read that text again. SurfaceWaterGrid_Layout shapes the
 * grid, SurfaceWater_Calc fills the row results and then the pair averages, and
 * SurfaceWater_PairCells picks the average for the aggregate row. Symbol and method choose the
 * formula through MoistureMethod_Of.
 */
#include "plant/aggregate/core/AggregateMoisture.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

bool AggregateSymbol_IsFine(const QString& symbol)
{
    return symbol == u"S1" || symbol == u"S2" || symbol == u"S3" || symbol == u"S4";
}

QString AggregateDigitRule(const QString& optionValue)
{
    if (optionValue.trimmed().isEmpty())
        return QStringLiteral("1");
    return DigitOptionRule(optionValue);
}

// k and pattern come from the same rule text, so rounding and display agree. The empty rule is
// caught before toInt, which would return 0 for it and round to whole numbers instead of not at
// all.
MoistureDigits MoistureDigits::fromOption(const QString& optionValue)
{
    const QString rule = AggregateDigitRule(optionValue);
    MoistureDigits d;
    d.k = rule.isEmpty() ? -1 : rule.toInt();
    d.pattern = DigitRule_Format(rule);
    return d;
}

double MoistureDigits::round(double x) const
{
    return RoundDigits(k, x);
}

QString MoistureDigits::format(double x) const
{
    return FormatNumber(pattern, x);
}

namespace {

const QString kFiveMm = QStringLiteral("0130");
const QString kPan = QStringLiteral("9000");

// A missing column reads as 0, so the formulas also run on a grid that lacks some columns.
double num(const QcGridModel& g, int col, int row)
{
    return col < 0 ? 0.0 : StrToFloatSafe(g.cellText(col, row));
}

// Keeps an empty cell apart from a typed 0: the averages skip the first and count the second.
bool blank(const QcGridModel& g, int col, int row)
{
    return col < 0 || g.cellText(col, row).trimmed().isEmpty();
}

} // namespace

// Sums the masses over all sieves and over the 5-mm sieve and pan alone; equal sums mean no other
// sieve holds mass. With 500 on "0130" and 20 on "9000" both are 520, so FM_EDIT is "Y" and the
// modulus cell is emptied. Another 100 elsewhere makes 620 against 520: "N", and the modulus text
// is kept.
FmFlags FM_UpdateFlags(QcGridModel& c_gr)
{
    FmFlags f;
    const int code = Grid_ColByName(c_gr, u"SIEVE_CD"_s);
    const int mass = Grid_ColByName(c_gr, u"SIEVE_AMT"_s);
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    const int cumPct = Grid_ColByName(c_gr, u"남은율"_s);
    const int passPct = Grid_ColByName(c_gr, u"통과율"_s);
    if (code < 0 || mass < 0 || name < 0) {
        f.FM_EDIT = QStringLiteral("N");
        return f;
    }
    double all = 0;
    double fiveAndPan = 0;
    int modulusRow = -1;
    for (int r = 2; r < c_gr.rowCount(); ++r) {
        // The modulus stands in the mass column too, so the loop must stop before adding it to the
        // total.
        if (c_gr.cellText(name, r).contains(u"조립률")) {
            modulusRow = r;
            break;
        }
        const double m = num(c_gr, mass, r);
        all += m;
        const QString sieve = c_gr.cellText(code, r);
        if (sieve == kFiveMm || sieve == kPan)
            fiveAndPan += m;
        if (sieve == kFiveMm) {
            f.SIEVE_RM = cumPct < 0 ? QString() : c_gr.cellText(cumPct, r);
            f.SIEVE_PA = passPct < 0 ? QString() : c_gr.cellText(passPct, r);
        }
    }
    const QString modulusText = modulusRow < 0 ? QString() : c_gr.cellText(mass, modulusRow);
    // Comparing doubles exactly works because adding 0 leaves a sum unchanged: with the other
    // sieves empty, both sums come from the same additions.
    if (all != fiveAndPan) {
        f.FM_EDIT = QStringLiteral("N");
        f.FM = modulusText;
    } else {
        f.FM_EDIT = fiveAndPan != 0 ? QStringLiteral("Y") : QStringLiteral("N");
        if (modulusRow >= 0)
            c_gr.setCellText(mass, modulusRow, QString());
    }
    f.INSPT_SIEVE_YN = all != 0 ? QStringLiteral("Y") : QString();
    return f;
}

// A coarse symbol needs the exact text for the moisture-content method, while for a fine one
// containing the word is enough. Volume and rapid need an exact match; another spelling falls
// through to Mass.
MoistureMethod MoistureMethod_Of(const QString& symbol, const QString& method)
{
    if (!AggregateSymbol_IsFine(symbol))
        return method == u"함수율측정법" ? MoistureMethod::MoistureContent : MoistureMethod::InWater;
    if (method == u"용적법")
        return MoistureMethod::Volume;
    if (method == u"신속측정법")
        return MoistureMethod::Rapid;
    if (method.contains(u"함수율"))
        return MoistureMethod::MoistureContent;
    return MoistureMethod::Mass;
}

// SurfaceWater_Calc chooses its target column in a switch of its own; the two have to change
// together, or SurfaceWater_PairCells reads a column that was not filled.
QString MoistureMethod_AverageColumn(MoistureMethod m, bool fine)
{
    switch (m) {
    case MoistureMethod::Rapid:
        return QStringLiteral("QAVG");
    case MoistureMethod::MoistureContent:
        return fine ? QStringLiteral("HC_AVG") : QStringLiteral("QAVG");
    default:
        return QStringLiteral("H_AVG");
    }
}

const QStringList& SurfaceWaterGrid_Columns()
{
    static const QStringList columns = {
        QString(),       u"SUB_NO"_s,     u"SUB_NO1"_s, u"INSPT_TIME"_s, u"SUB_NO2"_s, u"M1"_s,     u"V1"_s,
        u"V2"_s,         u"M2"_s,         u"M3"_s,      u"DS"_s,         u"G_M3"_s,    u"V"_s,      u"M"_s,
        u"H"_s,          u"Q_H"_s,        u"H_AVG"_s,   u"SQA"_s,        u"SQB"_s,     u"SQC"_s,    u"BQA"_s,
        u"BQB"_s,        u"BQC"_s,        u"BQD"_s,     u"BQC_D"_s,      u"QAVG"_s,    u"HC_A"_s,   u"HC_B"_s,
        u"HC_C"_s,       u"HC_D"_s,       u"HC_C_D"_s,  u"HC_AVG"_s,     u"BP_H"_s,    u"REMARK"_s, u"부문코드"_s,
        u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s,   u"SUB_IN_CD"_s,  u"V_DIV"_s};
    return columns;
}

// Measurement n stands in row n + 1. For n = 3 that is row 4, with SUB_NO2 "1" and SUB_NO1 "2회"
// from (3 + 1) / 2. The headers must be set before the lookups by name.
void SurfaceWaterGrid_Layout(QcGridModel& grid)
{
    const QStringList& columns = SurfaceWaterGrid_Columns();
    grid.beginUpdate();
    grid.clear();
    grid.setColCount(int(columns.size()));
    grid.setRowCount(10);
    grid.setFixedRows(2);
    grid.setFixedCols(2);
    grid.setColumnHeaders(columns);
    const int subNo = Grid_ColByName(grid, u"SUB_NO"_s);
    const int subNo1 = Grid_ColByName(grid, u"SUB_NO1"_s);
    const int subNo2 = Grid_ColByName(grid, u"SUB_NO2"_s);
    for (int n = 1; n <= 8; ++n) {
        const int row = n + 1;
        grid.setCellText(subNo, row, QString::number(n));
        grid.setCellText(subNo2, row, n % 2 ? u"1"_s : u"2"_s);
        if (n % 2)
            grid.setCellText(subNo1, row, QString::number((n + 1) / 2) + u"회"_s);
    }
    grid.endUpdate();
}

// Clears old results, computes each row, then averages each pair from the cells just written, so
// the averages rest on the rounded figures shown in the grid. A row without readings gets no
// result and stays out of the average.
void SurfaceWater_Calc(QcGridModel& g, const QString& symbol, const QString& method, const QString& moistureOption,
                       bool bothRows)
{
    auto col = [&g](const char16_t* name) { return Grid_ColByName(g, QString::fromUtf16(name)); };
    const int M1 = col(u"M1"), V1 = col(u"V1"), V2 = col(u"V2"), M2 = col(u"M2"), M3 = col(u"M3"), DS = col(u"DS"),
              G_M3 = col(u"G_M3"), V = col(u"V"), M = col(u"M"), H = col(u"H"), Q_H = col(u"Q_H"),
              H_AVG = col(u"H_AVG"), SQA = col(u"SQA"), SQB = col(u"SQB"), SQC = col(u"SQC"), BQA = col(u"BQA"),
              BQB = col(u"BQB"), BQC = col(u"BQC"), BQD = col(u"BQD"), BQC_D = col(u"BQC_D"), QAVG = col(u"QAVG"),
              HC_A = col(u"HC_A"), HC_B = col(u"HC_B"), HC_C = col(u"HC_C"), HC_D = col(u"HC_D"),
              HC_C_D = col(u"HC_C_D"), HC_AVG = col(u"HC_AVG");
    auto set = [&g](int c, int r, const QString& text) {
        if (c >= 0)
            g.setCellText(c, r, text);
    };
    const int lastRow = std::min(g.rowCount() - 1, 9);
    // Results of an earlier pass go first, the moisture-content ones too, so a reading typed away leaves no result.
    for (int r = 2; r <= lastRow; ++r)
        for (int c : {V, M, G_M3, H, H_AVG, BQC, SQC, BQC_D, QAVG, HC_C, HC_C_D, HC_AVG})
            set(c, r, QString());

    const MoistureDigits k = MoistureDigits::fromOption(moistureOption);
    const bool fine = AggregateSymbol_IsFine(symbol);
    const MoistureMethod m = MoistureMethod_Of(symbol, method);
    const QString three = QStringLiteral("#0.000");

    // Takes the loss from a to b as a percentage of b, then corrects it by d: a = 1050, b = 1000,
    // d = 2 give 5.000 and (5 - 2) / 1.02 = 2.941. A zero or empty b would divide by zero, so the
    // row stays blank. The reading d comes before the result columns in the parameters.
    auto moistureContent = [&](int r, int a, int b, int d, int c, int cd) {
        const double bv = num(g, b, r);
        if (bv == 0)
            return;
        const double cv = RoundDigits(3, (num(g, a, r) - bv) / bv * 100.0);
        const double dv = num(g, d, r);
        set(c, r, FormatNumber(three, cv));
        set(cd, r, FormatNumber(three, (cv - dv) * 1.0 / (dv / 100.0 + 1.0)));
    };

    for (int r = 2; r <= lastRow; ++r) {
        switch (m) {
        case MoistureMethod::InWater: {
            const double m1 = num(g, M1, r), m2 = num(g, M2, r), ds = num(g, DS, r);
            if (m1 + m2 + ds != 0) {
                set(DS, r, FormatNumber(u"#0.00#"_s, ds));
                // A DS of 1 would divide by zero and gives 0 instead. The rounded m3 feeds h: at
                // one decimal M1 2000, M2 1240, DS 2.65 give 1991.5, then 8.5 / 1991.5 * 100 =
                // 0.4.
                const double m3 = ds - 1 == 0 ? 0.0 : k.round(m2 * ds / (ds - 1));
                const double h = m3 == 0 ? 0.0 : k.round((m1 - m3) / m3 * 100.0);
                set(G_M3, r, k.format(m3));
                set(H, r, k.format(h));
            }
            break;
        }
        case MoistureMethod::Volume: {
            const double v1 = num(g, V1, r), v2 = num(g, V2, r), m1 = num(g, M1, r), ds = num(g, DS, r);
            if (v1 + v2 + m1 + ds != 0) {
                set(DS, r, FormatNumber(u"#0.00#"_s, ds));
                // The volume is rounded to one decimal whatever the option says, and vs is not
                // rounded. V1 500, V2 695, M1 500, DS 2.6 give 195, 192.308 and 2.692 / 305 * 100
                // = 0.9.
                const double v = RoundDigits(1, v2 - v1);
                const double vs = ds == 0 ? 0.0 : m1 / ds;
                const double h = m1 - v == 0 ? 0.0 : k.round((v - vs) / (m1 - v) * 100.0);
                set(V, r, k.format(v));
                set(H, r, k.format(h));
            }
            break;
        }
        case MoistureMethod::Rapid: {
            const double a = num(g, SQA, r), b = num(g, SQB, r);
            if (a + b != 0)
                set(SQC, r, k.format(k.round(a - b)));
            break;
        }
        case MoistureMethod::MoistureContent:
            if (fine)
                moistureContent(r, HC_A, HC_B, HC_D, HC_C, HC_C_D);
            else
                moistureContent(r, BQA, BQB, BQD, BQC, BQC_D);
            break;
        case MoistureMethod::Mass: {
            const double m1 = num(g, M1, r), m2 = num(g, M2, r), m3 = num(g, M3, r), ds = num(g, DS, r);
            if (m1 + m2 + m3 + ds != 0) {
                set(DS, r, FormatNumber(u"#0.00#"_s, ds));
                // Here vs is rounded as well, unlike in the volume method: 500 + 1500 - 1805 =
                // 195, 500 / 2.6 = 192.3, and 2.7 / 305 * 100 = 0.9.
                const double mw = RoundDigits(1, m1 + m2 - m3);
                const double vs = ds == 0 ? 0.0 : RoundDigits(1, m1 / ds);
                const double h = m1 - mw == 0 ? 0.0 : k.round((mw - vs) / (m1 - mw) * 100.0);
                set(M, r, k.format(mw));
                set(H, r, k.format(h));
            }
            break;
        }
        }
        const bool usesQh = m != MoistureMethod::Rapid && m != MoistureMethod::MoistureContent;
        // Q_H is a reading and is only reformatted. A blank one stays blank, since a written 0
        // would enter the average.
        if (usesQh && !blank(g, Q_H, r))
            set(Q_H, r, k.format(StrToFloatSafe(g.cellText(Q_H, r))));
    }

    // Averages per test over the values that are there.
    QList<int> sources;
    int target = -1;
    switch (m) {
    case MoistureMethod::Rapid:
        sources = {SQC};
        target = QAVG;
        break;
    case MoistureMethod::MoistureContent:
        sources = {fine ? HC_C_D : BQC_D};
        target = fine ? HC_AVG : QAVG;
        break;
    default:
        // Up to four values enter one average. H of 1.2 and 1.4 with both Q_H cells blank give 2.6
        // / 2 = 1.3.
        sources = {H, Q_H};
        target = H_AVG;
        break;
    }
    if (target < 0)
        return;
    for (int f = 2; f + 1 <= lastRow; f += 2) {
        double sum = 0;
        int count = 0;
        for (int c : sources)
            for (int r : {f, f + 1})
                if (!blank(g, c, r)) {
                    sum += StrToFloatSafe(g.cellText(c, r));
                    ++count;
                }
        if (count == 0)
            continue;
        const QString avg = k.format(k.round(sum / count));
        set(target, f, avg);
        if (bothRows)
            set(target, f + 1, avg);
    }
}

// Either measurement of a test yields the same values under both prefixes. For 4 the partner is 3
// and the first grid row is 3 + 1 = 4. A measurement outside 1 to 8 gives an empty list.
QList<QPair<QString, QString>> SurfaceWater_PairCells(const QcGridModel& grid, int measurement, const QString& symbol,
                                                      const QString& method)
{
    QList<QPair<QString, QString>> out;
    if (measurement < 1 || measurement > 8)
        return out;
    const int partner = measurement % 2 ? measurement + 1 : measurement - 1;
    const int first = std::min(measurement, partner) + 1; // the pair's first grid row
    const bool fine = AggregateSymbol_IsFine(symbol);
    const QString avgCol = MoistureMethod_AverageColumn(MoistureMethod_Of(symbol, method), fine);
    const QString avg = Grid_GetCellByCol(grid, avgCol, first);
    const QString bp = Grid_GetCellByCol(grid, u"BP_H"_s, first);
    for (int n : {measurement, partner}) {
        out.append(qMakePair(QString::number(n) + u'_' + avgCol, avg));
        out.append(qMakePair(QString::number(n) + u"_BP_H"_s, bp));
    }
    return out;
}
