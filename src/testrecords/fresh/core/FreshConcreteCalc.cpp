/*
 * Works out the results of four fresh-concrete tests (chloride content, volume and yield,
 * bleeding, wash-out analysis) from texts alone, without touching a grid. The caller fills a Sheet
 * with the cells and gets back an Outcome listing the result cells to write. In between, a Run
 * reads the numbers and collects the results; a text that is not a number marks it as stopped, and
 * finishing it then drops the results, so a half-readable sheet yields none. Many values are
 * rounded before the next step uses them, so moving a rounding changes the results.
 */
#include "testrecords/fresh/core/FreshConcreteCalc.h"

#include "framework/core/DigitRules.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace freshConcrete {

namespace {

// The separator keeps cells apart whose names would run together: row "A" with column "B1" and row
// "AB" with column "1" would otherwise share a key.
QString cellKey(const QString& grid, const QString& row, const QString& col)
{
    return grid + u'\x1f' + row + u'\x1f' + col;
}

// Reads the cells of a calculation and collects its results; the first text that is not a number stops it.
class Run
{
public:
    explicit Run(const Sheet& in) : m_in(in) {}

    // A bad text reads as 0 and the calculation runs on to its end, so callers need no check after
    // each read. Only the first bad cell is recorded, as that is the one to name to the user.
    double num(const QString& grid, const QString& row, const QString& col = QString())
    {
        const QString t = m_in.text(grid, row, col);
        bool ok = true;
        const double v = cellNumber(t, &ok);
        if (!ok && !out.stopped) {
            out.stopped = true;
            out.badCell = {grid, row, col};
            out.badText = t;
        }
        return v;
    }
    bool filled(const QString& grid, const QString& row, const QString& col = QString()) const
    {
        return !m_in.text(grid, row, col).trimmed().isEmpty();
    }
    // Appends without looking for an earlier entry. Outcome::value returns the first match, so a
    // calculation should write a cell only once.
    void put(const QString& grid, const QString& row, const QString& col, const QString& text)
    {
        out.cells.append({{grid, row, col}, text});
    }
    // The outcome, emptied of results when a cell read held no number.
    Outcome finish()
    {
        // Only the cells go; badCell, badText and missing stay, so the caller can still say what
        // was wrong.
        if (out.stopped)
            out.cells.clear();
        return out;
    }

    Outcome out;

private:
    // Held by reference, so the Sheet has to outlive the Run; in the calculations the Run is a
    // local of the function that was given the Sheet.
    const Sheet& m_in;
};

QString formatted(const char* pattern, double x)
{
    // A zero reached through a negative divisor is written as 0, not "-0".
    return FormatNumber(QString::fromLatin1(pattern), x == 0 ? 0.0 : x);
}

// A divisor of 0 gives 0, which keeps infinities and NaN out of the roundings and the result
// texts.
double div0(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

const QString kA = u"a_gr"_s;
const QString kC = u"c_gr"_s;
const QString kD = u"d_gr"_s;
const QString kE = u"e_gr"_s;
const QString kT1 = u"1회"_s;
const QString kT2 = u"2회"_s;
const QString kAvg = u"평균"_s;

} // namespace

QString Sheet::text(const QString& grid, const QString& row, const QString& col) const
{
    return m_cells.value(cellKey(grid, row, col));
}

void Sheet::set(const QString& grid, const QString& row, const QString& col, const QString& text)
{
    m_cells.insert(cellKey(grid, row, col), text);
}

// An empty text can mean an empty result or none at all; has() tells the two apart.
QString Outcome::value(const QString& grid, const QString& row, const QString& col) const
{
    for (const CellText& c : cells)
        if (c.at == CellRef{grid, row, col})
            return c.text;
    return {};
}

bool Outcome::has(const QString& grid, const QString& row, const QString& col) const
{
    for (const CellText& c : cells)
        if (c.at == CellRef{grid, row, col})
            return true;
    return false;
}

// An empty text and "-" are valid and read as 0. Commas are dropped, so "1,250.5" is 1250.5, while
// "12a", "inf" and "nan" clear ok and return 0. ok is written without a check and must not be
// null.
double cellNumber(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty() || t == u"-")
        return 0;
    QString plain = t;
    plain.remove(u',');
    bool read = false;
    const double v = plain.toDouble(&read);
    if (!read || !std::isfinite(v)) {
        *ok = false;
        return 0;
    }
    return v;
}

// --- chloride ---------------------------------------------------------------------------------------------------

const QList<SilverSolution>& silverSolutions()
{
    static const QList<SilverSolution> list = [] {
        QList<SilverSolution> l;
        // k is the factor calculated with and f the same number as the formula text shows it, so
        // the two have to be changed together.
        const struct
        {
            const char16_t* n;
            double k;
            const char16_t* f;
        } rows[] = {{u"0.1N", 3.545, u"3.545"}, {u"0.01N", 0.354, u"0.354"}, {u"0.0141N", 0.5, u"0.5"}};
        int i = 0;
        for (const auto& r : rows) {
            const QString n = QString::fromUtf16(r.n);
            l.append({i++, n + u"질산은용액"_s, r.k, u"적정 시험에 소비된 "_s + n + u"질산은 용액"_s,
                      u"바탕 시험에 소비된 "_s + n + u"질산은 용액"_s,
                      u"(A-B)xFx(1000/V)x"_s + QString::fromUtf16(r.f)});
        }
        return l;
    }();
    return list;
}

const SilverSolution& solutionShown(const QString& stored)
{
    const QList<SilverSolution>& all = silverSolutions();
    // "0.01N…" also contains no other solution's text, but "0.0141N…" is tested before "0.1N…" would not matter:
    // the texts do not contain one another.
    for (const SilverSolution& s : all)
        if (stored.contains(s.text))
            return s;
    return all.first();
}

// Stricter than solutionShown: apart from blanks around it, the text has to be the solution's
// whole name, and anything else gives 0.
double solutionFactor(const QString& stored)
{
    const QString t = stored.trimmed();
    for (const SilverSolution& s : silverSolutions())
        if (t == s.text)
            return s.factor;
    return 0;
}

// The captions to show while no solution is chosen. The id of -1 lies outside the list's own,
// which start at 0.
SilverSolution blankSolution()
{
    return {-1,
            QString(),
            0,
            u"적정 시험에 소비된     질산은 용액"_s,
            u"바탕 시험에 소비된     질산은 용액"_s,
            u"(A-B)xFx(1000/V)x0.354"_s};
}

// Adds before it rounds: three times 60.4 gives 181, not 180.
QString unitWaterText(double w1, double w2, double w3)
{
    return formatted("#0", w1 + w2 + w3);
}

Outcome chlorideCalc(const Sheet& in)
{
    Run run(in);
    QString solution = in.header(u"CHION_W_DIV"_s);
    if (solution.trimmed().isEmpty()) {
        solution = silverSolutions().first().text;
        // The default is also handed back as a result, so the record names the solution whose
        // factor was used.
        run.put(kA, u"CHION_W_DIV"_s, QString(), solution);
    }
    // A blank limit reads as 0, and every positive value would fail against it; without a limit no
    // verdict is written at all.
    const bool limited = run.filled(kA, u"INSPT_ST"_s);
    const double limit = run.num(kA, u"INSPT_ST"_s);
    // A value equal to the limit passes.
    const auto verdict = [&](double r) { return r > limit ? u"불합격"_s : u"합격"_s; };

    for (int n = 1; n <= 4; ++n) {
        const QString col = QString::number(n) + u"회"_s;
        if (!run.filled(kE, u"N1"_s, col))
            continue;
        // Read even when there is no limit, so that a text that is not a number still stops the
        // run.
        const double r = run.num(kE, u"N1"_s, col);
        if (limited)
            run.put(kE, u"판정"_s, col, verdict(r));
    }

    const double k = solutionFactor(solution);
    int counted = 0;
    double sum = 0;
    for (const QString& col : {kT1, kT2}) {
        // All five cells are read before the volume is tested, so a bad text is noticed even in a
        // trial that is then left out.
        const double v = run.num(kC, u"V"_s, col), a = run.num(kC, u"A"_s, col), b = run.num(kC, u"B"_s, col),
                     f = run.num(kC, u"F"_s, col), w = run.num(kC, u"W"_s, col);
        // A trial without a sample volume gives no result and so does not count: counting it would halve the
        // average of the others.
        if (v == 0)
            continue;
        // With 0.1N, V 50, A 5, B 1 and F 1, C is 4 × 1 × 20 × 3.545 = 283.6 and C2 is 0.028. A
        // unit water of 175 then makes M 0.028 × 175 × 0.01 = 0.049, taken from the rounded C2.
        const double c = RoundDigits(1, (a - b) * f * (1000 / v) * k);
        const double c2 = RoundDigits(3, c / 10000);
        run.put(kC, u"C"_s, col, formatted("#0.0", c));
        run.put(kC, u"C2"_s, col, formatted("#0.000", c2));
        // The chloride content per cubic metre needs the unit water of the lot's mix design: without a design (or
        // with none of its water) there is no content to judge, rather than a content of 0 that would pass.
        if (w <= 0) {
            run.out.missing = u"배합설계의 단위수량 (W)"_s;
            continue;
        }
        const double m = RoundDigits(3, c2 * w * 0.01);
        run.put(kC, u"M"_s, col, formatted("#0.000", m));
        sum += m;
        ++counted;
    }
    if (counted > 0) {
        // The verdict is taken on the mean as rounded to 2 decimals: a mean of 0.304 becomes 0.30
        // and passes a limit of 0.30.
        const double m = RoundDigits(2, sum / counted);
        run.put(kC, u"M"_s, kAvg, formatted("#0.00", m));
        if (limited)
            run.put(kC, u"M"_s, u"비고"_s, verdict(m));
    }
    return run.finish();
}

// --- volume -----------------------------------------------------------------------------------------------------

QStringList volumeComputedRows()
{
    return {u"M"_s, u"ERROR1"_s, u"C"_s, u"F"_s, u"ERROR2"_s, u"J"_s, u"K"_s, u"ERROR3"_s};
}

// Three blocks of the same shape, one for each error row. Each counts its own trials, so a trial
// left out of one block can still count in another, and the averages of a block are taken only
// after both its trials are written.
Outcome volumeCalc(const Sheet& in)
{
    Run run(in);
    // The averages are taken from the texts as written, an empty trial adding 0.
    QHash<QString, QString> written;
    const auto put = [&](const QString& row, const QString& col, const QString& text) {
        written.insert(row + u'|' + col, text);
        run.put(kC, row, col, text);
    };
    const auto shown = [&](const QString& row, const QString& col) {
        // A computed cell counts only as this run wrote it; an input as typed.
        const QString t = volumeComputedRows().contains(row) ? written.value(row + u'|' + col) : in.text(kC, row, col);
        bool ok = true;
        return cellNumber(t, &ok);
    };
    const auto averages = [&](int counted, const QList<QPair<QString, int>>& rows) {
        if (counted == 0)
            return;
        for (const auto& [row, decimals] : rows) {
            // Both trials are added and divided by the number counted, so with one trial done an M
            // of 2.31 averages (2.31 + 0) / 1 = 2.31. Compared inputs such as BM1 are averaged the
            // same way.
            const double avg = RoundDigits(decimals, (shown(row, kT1) + shown(row, kT2)) / counted);
            // Only one and two decimals are provided for; a row averaged to three would need a
            // pattern of its own.
            put(row, kAvg, formatted(decimals == 1 ? "#0.0" : "#0.00", avg));
        }
    };

    int counted = 0;
    for (const QString& col : {kT1, kT2}) {
        const double l = run.num(kC, u"L"_s, col), bf = run.num(kC, u"BF1"_s, col), bm = run.num(kC, u"BM1"_s, col);
        // Inputs that add up to 0 mean a trial not done. Counting it would halve the average of
        // the other.
        if (l + bf + bm == 0)
            continue;
        // An L of 16.17 over a BF1 of 7 gives M 2.31; against a BM1 of 2.30 the error is 0.01 /
        // 2.30 × 100 = 0.43. The error is taken from the rounded M.
        const double m = bf == 0 ? 0 : RoundDigits(2, l / bf);
        put(u"M"_s, col, formatted("#0.00", m));
        put(u"ERROR1"_s, col, formatted("#0.00", bm == 0 ? 0 : RoundDigits(2, (m - bm) / bm * 100)));
        ++counted;
    }
    averages(counted, {{u"M"_s, 2}, {u"BM1"_s, 2}, {u"ERROR1"_s, 2}});

    counted = 0;
    for (const QString& col : {kT1, kT2}) {
        const double a = run.num(kC, u"A"_s, col), b = run.num(kC, u"B"_s, col), d = run.num(kC, u"D"_s, col),
                     bf = run.num(kC, u"BF2"_s, col);
        if (a + b + d + bf == 0)
            continue;
        const double c = RoundDigits(3, a - b);
        // F is taken from C as already rounded to three decimals, and the error below from F
        // rounded to one.
        const double f = d == 0 ? 0 : RoundDigits(1, c / d * 1000);
        put(u"C"_s, col, formatted("#0.000", c));
        put(u"F"_s, col, formatted("#0.0", f));
        put(u"ERROR2"_s, col, formatted("#0.00", bf == 0 ? 0 : RoundDigits(2, (f - bf) / bf * 100)));
        ++counted;
    }
    averages(counted, {{u"F"_s, 1}, {u"BF2"_s, 1}, {u"ERROR2"_s, 2}});

    counted = 0;
    for (const QString& col : {kT1, kT2}) {
        const double h = run.num(kC, u"H"_s, col), i = run.num(kC, u"I"_s, col), nk = run.num(kC, u"NK"_s, col),
                     bf = run.num(kC, u"BF3"_s, col);
        if (h + i + nk + bf == 0)
            continue;
        const double j = RoundDigits(0, h - i);
        // K stays unrounded: the error is taken from it, not from the three decimals shown.
        const double k = div0(j, bf);
        put(u"J"_s, col, formatted("#0", j));
        // The average of K, unlike its error, is taken from this text with three decimals.
        put(u"K"_s, col, formatted("#0.000", k));
        put(u"ERROR3"_s, col, formatted("#0.00", nk == 0 ? 0 : RoundDigits(2, (k - nk) / nk * 100)));
        ++counted;
    }
    averages(counted, {{u"K"_s, 2}, {u"NK"_s, 2}, {u"ERROR3"_s, 2}});
    return run.finish();
}

// --- bleeding ---------------------------------------------------------------------------------------------------

Outcome bleedingCalc(const Sheet& in)
{
    Run run(in);
    const QString cols[2] = {u"시험"_s, u"기준"_s};
    double bq[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const double v = run.num(kC, u"V"_s, cols[i]), a = run.num(kC, u"A"_s, cols[i]);
        if (v + a == 0)
            continue;
        bq[i] = RoundDigits(2, div0(v, a));
        run.put(kC, u"BQ"_s, cols[i], formatted("#0.00", bq[i]));
    }
    // 시험 over 기준 in percent: 0.12 against 0.15 gives 80.00. It is written even when a column was
    // skipped, whose amount then stands at 0, and a 기준 amount of 0 gives 0.00.
    run.put(kC, u"BQB"_s, kAvg, formatted("#0.00", RoundDigits(2, div0(bq[0], bq[1]) * 100)));

    int counted = 0;
    double sum = 0;
    for (const QString& col : cols) {
        const double s = run.num(kC, u"S"_s, col), b = run.num(kC, u"B"_s, col), c = run.num(kC, u"C"_s, col),
                     w = run.num(kC, u"W"_s, col);
        if (w + c + s + b == 0)
            continue;
        // With W 175, C 2300 and S 30, WS is 2.283; a B of 0.05 then gives a rate of 0.05 / 2.283
        // × 100 = 2.19.
        const double ws = RoundDigits(3, div0(w, c) * s);
        // The rate is a percentage, as its unit says.
        const double br = RoundDigits(2, div0(b, ws) * 100);
        run.put(kC, u"WS"_s, col, formatted("#0.000", ws));
        run.put(kC, u"BR"_s, col, formatted("#0.00", br));
        sum += br;
        ++counted;
    }
    if (counted > 0)
        run.put(kC, u"BR"_s, kAvg, formatted("#0.00", RoundDigits(2, sum / counted)));
    return run.finish();
}

// --- wash-out ---------------------------------------------------------------------------------------------------

WashOutOptions washOutOptions(const QString& admixtureValue, const QString& binderValue)
{
    return {admixtureValue == u"혼화제포함", binderValue == u"시멘트에합산함"};
}

double DesignQuantities::admixture() const
{
    double s = 0;
    for (double a : AD)
        s += a;
    return s;
}

double DesignQuantities::total(bool withAdmixture) const
{
    // Summed in the order of the mix table's columns.
    double t = C[0] + C[1] + C[2] + B[0] + B[1] + B[2] + W[0] + W[1] + W[2] + S[0] + S[1] + S[2] + S[3] + G[0] + G[1] +
               G[2] + G[3];
    if (withAdmixture)
        t += admixture();
    return t;
}

// A mix without quantities gives an empty text, so the cell stays blank and does not claim a mass
// of 0.
QString referenceUnitMassText(const DesignQuantities& q, bool withAdmixture)
{
    const double t = q.total(withAdmixture);
    return t == 0 ? QString() : formatted("#0.##", t);
}

QStringList specifiedMixColumns()
{
    return {u"시멘트"_s, u"잔골재"_s, u"굵은골재"_s, u"물"_s, u"혼합재"_s, u"혼화제"_s, u"WC"_s, u"단위용적질량"_s};
}

// Returns nothing for a mix whose total is 0. With the binder counted as cement, 300 of cement and
// 50 of binder give 시멘트 350 and no 혼합재 entry; the unit mass is the same either way.
QList<QPair<QString, QString>> specifiedMixRow(const DesignQuantities& q, const WashOutOptions& options)
{
    const double total = q.total(options.admixtureInUnitMass);
    if (total == 0)
        return {};
    QList<QPair<QString, QString>> row;
    row.append({u"시멘트"_s, formatted("#0.###", options.binderInCement ? q.cement() + q.binder() : q.cement())});
    if (!options.binderInCement)
        row.append({u"혼합재"_s, formatted("#0.###", q.binder())});
    row.append({u"잔골재"_s, formatted("#0.###", q.fine())});
    row.append({u"굵은골재"_s, formatted("#0.###", q.coarse())});
    row.append({u"물"_s, formatted("#0.###", q.water())});
    row.append({u"혼화제"_s, formatted("#0.###", q.admixture())});
    row.append({u"단위용적질량"_s, formatted("#0.###", total)});
    row.append({u"WC"_s, formatted("#0.###", q.WC)});
    // A fixed value, not one taken from the design quantities.
    row.append({u"공기량"_s, u"4.5"_s});
    return row;
}

QStringList washOutComputedRows()
{
    return {u"U_MB"_s, u"U_MG"_s, u"U_MM"_s, u"MT_MM"_s, u"MC"_s, u"MT_MS"_s,
            u"MW"_s,   u"C"_s,    u"S"_s,    u"G"_s,     u"W"_s,  u"WC"_s};
}

// Only the exact text "W/B" selects the binder ratio; anything else, blank included, means water
// to cement.
RatioLabels ratioLabels(const QString& option0246)
{
    if (option0246 == u"W/B")
        return {u"W/B(%)"_s, u"W/B"_s, u"물-결합재비"_s};
    return {u"W/C(%)"_s, u"W/C"_s, u"물-시멘트비"_s};
}

// Has to keep step with washOutCalc, which takes the admixture off the water under the same
// option.
QString ratioFormula(const WashOutOptions& options)
{
    return options.admixtureInUnitMass ? u"(Mw-Ad)/Mc x 100"_s : u"Mw/Mc x 100"_s;
}

// Scales the sample's masses by its volume, splits the mortar into cement, sand and water, and
// sets the outcome beside the specified mix in d_gr with the errors between them. Each step uses
// the rounded values of the one before, apart from mm, which keeps three decimals.
Outcome washOutCalc(const Sheet& in, const WashOutOptions& options)
{
    Run run(in);
    const QString val = u"시험값"_s;
    const QString designed = u"시방배합"_s, wash = u"씻기분석값"_s, err = u"오차"_s;
    const auto c = [&](const char16_t* row) { return run.num(kC, QString::fromUtf16(row), val); };
    const double V = c(u"V"), Mb = c(u"MB"), Mg = c(u"MG"), Mo = c(u"MO"), Ma = c(u"MA"), mmW = c(u"MM"),
                 msW = c(u"MS");
    const double gc = run.num(kA, u"GC"_s), gs = run.num(kA, u"GS"_s);
    double designedOf[4];
    const QString materials[4] = {u"시멘트"_s, u"잔골재"_s, u"굵은골재"_s, u"물"_s};
    for (int i = 0; i < 4; ++i)
        designedOf[i] = run.num(kD, designed, materials[i]);
    const double designedBinder = run.num(kD, designed, u"혼합재"_s), designedAd = run.num(kD, designed, u"혼화제"_s),
                 designedUnit = run.num(kD, designed, u"단위용적질량"_s);
    // Tested after all cells are read, so a bad text in the mix row counts too. With no
    // measurement typed in, no results are written instead of a column of zeros.
    if (run.out.stopped || V + Mb + Mg + Mo + Ma + mmW + msW == 0)
        return run.finish();

    const auto put = [&](const QString& row, double x) { run.put(kC, row, val, formatted("#0", x)); };
    const double MB = V == 0 ? 0 : RoundDigits(0, Mb / V * 1000);
    const double MG = V == 0 ? 0 : RoundDigits(0, Mg / V * 1000);
    const double Mm = RoundDigits(0, MB - MG);
    const double mm = RoundDigits(3, Mo - Ma); // shown whole, used with its three decimals
    // A GC or GS of exactly 1 would divide by 0 and gives 0 instead. With MM 500, MS 370, GC 3.15
    // and GS 2.60, mc is 130 × 3.15 / 2.15 = 190 and ms is 370 × 2.60 / 1.60 = 601.
    const double mc = gc - 1 == 0 ? 0 : RoundDigits(0, (mmW - msW) * gc / (gc - 1));
    const double ms = gs - 1 == 0 ? 0 : RoundDigits(0, msW * gs / (gs - 1));
    // Water is what remains of the mortar, so it takes up the roundings of mc and ms: an mm of 900
    // leaves 900 - (190 + 601) = 109.
    const double mw = RoundDigits(0, mm - (mc + ms));
    put(u"U_MB"_s, MB);
    put(u"U_MG"_s, MG);
    put(u"U_MM"_s, Mm);
    put(u"MT_MM"_s, mm);
    put(u"MC"_s, mc);
    put(u"MT_MS"_s, ms);
    put(u"MW"_s, mw);
    // Shares Mm out in the proportions of the sample. An Mm of 1400 gives cement 296, sand 935 and
    // water 170; each is rounded by itself, so their sum of 1401 need not equal Mm.
    const double unit[4] = {mm == 0 ? 0 : RoundDigits(0, Mm * mc / mm), mm == 0 ? 0 : RoundDigits(0, Mm * ms / mm),
                            RoundDigits(0, MG), mm == 0 ? 0 : RoundDigits(0, Mm * mw / mm)};
    const QString rows[4] = {u"C"_s, u"S"_s, u"G"_s, u"W"_s};
    for (int i = 0; i < 4; ++i) {
        put(rows[i], unit[i]);
        run.put(kD, wash, materials[i], formatted("#0", unit[i]));
    }
    // The analysis yields four materials only, so the design's own 혼합재 is added, and its 혼화제 when
    // the option counts it, to compare with the designed unit mass on the same basis.
    double washUnit = unit[0] + unit[1] + unit[2] + unit[3] + designedBinder;
    if (options.admixtureInUnitMass)
        washUnit += designedAd;
    run.put(kD, wash, u"단위용적질량"_s, formatted("#0.##", washUnit));

    const double water = options.admixtureInUnitMass ? unit[3] - designedAd : unit[3];
    // Without the admixture option, water 170 over cement 296 gives 57.4.
    const double ratio = unit[0] == 0 ? 0 : RoundDigits(1, water / unit[0] * 100);
    run.put(kC, u"WC"_s, val, formatted("#0.0", ratio));
    run.put(kD, wash, u"WC"_s, formatted("#0.0", ratio));

    // The materials' errors are percentages of the design, negative when less was found: 296
    // against 300 gives -1.3. A material the design lacks gets 0.
    for (int i = 0; i < 4; ++i)
        run.put(kD, err, materials[i],
                formatted("#0.0",
                          designedOf[i] == 0 ? 0 : RoundDigits(1, (unit[i] - designedOf[i]) / designedOf[i] * 100)));
    // The unit mass is compared by plain difference, not as a percentage like the materials above.
    run.put(kD, err, u"단위용적질량"_s, formatted("#0.0", RoundDigits(2, washUnit - designedUnit)));
    return run.finish();
}

} // namespace freshConcrete
