/*
 * Turns the reading texts of five aggregate tests into result texts, without touching a grid.
 * Readings are parsed, computed, rounded and formatted, and later steps mostly read the formatted
 * text back, so that means and totals agree with the figures shown. An empty text stands for a
 * figure that was not worked out. The sieve, class and caption tables sit beside the calculations
 * that use them, and the functions share no changing state.
 */
#include "testrecords/core/AggregateTestsCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/Judgement.h"

namespace {

const QString kOne = QStringLiteral("#0.0");
const QString kTwo = QStringLiteral("#0.00");

QString fmt(const QString& pattern, double x)
{
    return FormatNumber(pattern, x);
}

QString patternOf(int decimals)
{
    return DigitRule_Format(QString::number(decimals));
}

} // namespace

// ---- Soft particles

SoftParticleGrid SoftParticle_Grid(const std::array<FractionReading, 5>& rows, int decimals, bool alwaysTotals)
{
    // Three passes: the sums first, then Pw and P1, which depend on them, then P2 from the rounded
    // texts. A row with 200 of a total mass of 1000 and m2/m1 = 5/100 gets Pw 20.0, P1 5.0 and P2
    // 20.0 x 5.0 / 100 = 1.0.
    SoftParticleGrid g;
    double s = 0, m1Sum = 0, m2Sum = 0;
    for (const FractionReading& r : rows) {
        s += Reading_Value(r.mass);
        m1Sum += Reading_Value(r.m1);
        m2Sum += Reading_Value(r.m2);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (s != 0)
            g.pw[i] = fmt(kOne, RoundDigits(1, Reading_Value(rows[i].mass) / s * 100));
        // P1 needs some m1 and some m2 in the grid as a whole; until then the column stays blank,
        // and P2 with it. Once both are there, a row with m1 = 0 shows 0.0 instead of being
        // divided by zero.
        if (m1Sum != 0 && m2Sum != 0) {
            const double m1 = Reading_Value(rows[i].m1);
            g.p1[i] = fmt(kOne, m1 == 0 ? 0 : RoundDigits(1, Reading_Value(rows[i].m2) / m1 * 100));
        }
    }
    const QString p2Pattern = patternOf(decimals);
    double pwSum = 0, p1Sum = 0, p2Sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!g.pw[i].trimmed().isEmpty() && !g.p1[i].trimmed().isEmpty()) {
            const double p2 = RoundDigits(decimals, Reading_Value(g.pw[i]) * Reading_Value(g.p1[i]) / 100);
            g.p2[i] = fmt(p2Pattern, p2);
        }
        // The totals add the rounded texts: three equal masses give 33.3 each and a total share of
        // 99.9, not 100.0.
        pwSum += Reading_Value(g.pw[i]);
        p1Sum += Reading_Value(g.p1[i]);
        p2Sum += Reading_Value(g.p2[i]);
    }
    const auto total = [&](double sum, const QString& pattern) {
        return alwaysTotals || sum != 0 ? fmt(pattern, sum) : QString();
    };
    g.totalMass = total(s, kOne);
    g.totalPw = total(pwSum, kOne);
    g.totalM1 = total(m1Sum, kOne);
    g.totalM2 = total(m2Sum, kOne);
    g.totalP1 = total(p1Sum, kOne);
    g.totalP2 = total(p2Sum, p2Pattern);
    return g;
}

QString SoftParticle_Result(const QString& section, const QString& massTotalP2, const QString& countTotalP2)
{
    const QString t = section.trimmed();
    if (t == u"질량백분율")
        return massTotalP2;
    if (!t.isEmpty() && t != u"전체")
        return countTotalP2;
    return Reading_Value(massTotalP2) > Reading_Value(countTotalP2) ? massTotalP2 : countTotalP2;
}

// ---- Clay lumps and lightweight pieces

const ContentTest& ClayLumpTest()
{
    static const ContentTest t{ContentFormula::Loss, 1};
    return t;
}

const ContentTest& LightweightPieceTest()
{
    static const ContentTest t{ContentFormula::Ratio, 2};
    return t;
}

ContentResult Content_Calc(const ContentTest& test, const std::array<QString, 2>& a, const std::array<QString, 2>& b,
                           const QString& decimalCell, const QString& allowanceMethod, const QString& standard,
                           const QString& allowance)
{
    // Example for Loss at one decimal: 1000 and 985 give 1.5, 1000 and 989 give 1.1, and the mean
    // of those two texts is 1.3.
    ContentResult out;
    const int d = Decimals_OfCell(decimalCell, test.defaultDecimals);
    int n = 0;
    for (int t = 0; t < 2; ++t) {
        const double x = Reading_Value(a[t]), y = Reading_Value(b[t]);
        // Readings that add up to 0 leave the trial without a text and out of n. A trial with one
        // reading does count, and a zero divisor gives it the result 0.
        if (x + y == 0)
            continue;
        ++n;
        double r = 0;
        if (test.formula == ContentFormula::Loss && x != 0)
            r = (x - y) / x * 100;
        else if (test.formula == ContentFormula::Ratio && y != 0)
            r = x / y * 100;
        out.trial[t] = Result_Text(d, r);
    }
    // Dividing by n rather than 2 makes a single trial's result its own mean; the other text is
    // empty and has to read as 0.
    if (n > 0)
        out.mean = Result_Text(d, (Reading_Value(out.trial[0]) + Reading_Value(out.trial[1])) / n);
    if (n == 2)
        out.remark = FormatMeanError(allowanceMethod, d, Reading_Value(out.trial[0]), Reading_Value(out.trial[1]));
    out.verdicts = Judge_PassFail(standard, out.mean) + Judge_PassFail(allowance, out.remark);
    return out;
}

bool LightweightPiece_Texts(AggregateClass cls, LightweightTexts* out)
{
    // out is written for the fine and coarse classes and left untouched otherwise, so the caller
    // must look at the return value before using it.
    if (cls == AggregateClass::Fine) {
        *out = {QStringLiteral("0.3mm체에 남은 시료의 건조 질량"), QStringLiteral("W2"),
                QStringLiteral("경량 골재편의 백분율(잔골재)"), QStringLiteral("W1/W2 X 100")};
        return true;
    }
    if (cls == AggregateClass::Coarse) {
        *out = {QStringLiteral("5mm체에 남은 시료의 건조 질량"), QStringLiteral("W3"),
                QStringLiteral("경량 골재편의 백분율(굵은골재)"), QStringLiteral("W1/W3 X 100")};
        return true;
    }
    return false;
}

// ---- Soundness

QStringList Soundness_Sieves(AggregateClass cls, bool passing)
{
    // The two lists pair up by index: the second coarse row is retained on 10 and passes 15. Any
    // class but Coarse gets the fine texts, so Soundness_Calc checks for None before it asks.
    if (cls == AggregateClass::Coarse)
        return passing ? QStringList{"10", "15", "20", "25", "40"} : QStringList{"5", "10", "15", "20", "25"};
    return passing ? QStringList{"0.15", "0.3", "0.6", "1.2", "2.5", "5", "10"}
                   : QStringList{"-", "0.15", "0.3", "0.6", "1.2", "2.5", "5"};
}

SoundnessResult Soundness_Calc(AggregateClass cls, const std::array<SoundnessRow, 7>& rows, const QString& decimalCell)
{
    constexpr int kRows = 7;
    // The order matters: the sieve texts decide which rows count as tested, m1 is cleared for the
    // others, P1 is measured and then filled in for small fractions, and P2 and the totals come
    // last.
    SoundnessResult out;
    for (int i = 0; i < kRows; ++i) {
        out.retained[i] = rows[i].retained;
        out.passing[i] = rows[i].passing;
        out.m1[i] = rows[i].m1;
        out.shown[i] = true;
    }
    if (cls != AggregateClass::None) {
        const QStringList ret = Soundness_Sieves(cls, false), pas = Soundness_Sieves(cls, true);
        for (int i = 0; i < ret.size(); ++i) {
            out.retained[i] = ret[i];
            out.passing[i] = pas[i];
        }
        if (cls == AggregateClass::Coarse)
            out.shown[5] = out.shown[6] = false;
    }
    const auto tested = [&](int i) {
        // In the fine layout this rules out the first two rows, "-" to 0.15 and 0.15 to 0.3. The
        // coarse layout has no such row, since "15" does not contain "0.15".
        return !out.retained[i].contains(QStringLiteral("0.15")) && !out.passing[i].contains(QStringLiteral("0.15"));
    };

    QString pattern = kTwo;
    double s = 0, m1Sum = 0, m2Sum = 0;
    for (int i = 0; i < kRows; ++i) {
        if (!out.shown[i])
            continue;
        s += Reading_Value(rows[i].mass);
        m1Sum += Reading_Value(rows[i].m1);
        m2Sum += Reading_Value(rows[i].m2);
    }
    if (s != 0) {
        for (int i = 0; i < kRows; ++i)
            out.pw[i] = fmt(kTwo, RoundDigits(2, Reading_Value(rows[i].mass) / s * 100));
    }
    if (m1Sum != 0 && m2Sum != 0) {
        for (int i = 0; i < kRows; ++i) {
            if (!tested(i))
                out.m1[i].clear();
        }
        for (int i = 0; i < kRows; ++i) {
            const double m1 = Reading_Value(out.m1[i]);
            const double f = m1 != 0 ? (1 - Reading_Value(rows[i].m2) / m1) * 100 : 0;
            if (!out.m1[i].isEmpty())
                out.p1[i] = fmt(kTwo, RoundDigits(2, f));
        }
        // A fraction under 5 % of the grading that was not tested takes the loss of its neighbours, read as shown
        // at that moment (a row filled here serves as the previous row of the next).
        for (int i = 0; i < kRows; ++i) {
            if (Reading_Value(out.p1[i]) != 0 || !tested(i))
                continue;
            const double pw = Reading_Value(out.pw[i]);
            double v = 0;
            // Shares from 0.1 up to but not including 5 borrow: with pw 3.00 and neighbours 8.00
            // and 6.00 the row gets 7.00, and with one neighbour at 0 it gets the other's value.
            // Outside that range it gets 0.00.
            if (pw >= 0.1 && pw < 5) {
                const double prev = i > 0 ? Reading_Value(out.p1[i - 1]) : 0;
                const double next = i < kRows - 1 ? Reading_Value(out.p1[i + 1]) : 0;
                if (i == 0)
                    v = next;
                else if (i == kRows - 1)
                    v = prev;
                else if (prev != 0 && next != 0)
                    v = (prev + next) / 2;
                else if (next != 0)
                    v = next;
                else
                    v = prev;
            }
            out.p1[i] = fmt(kTwo, v);
        }
        const int n = Decimals_OfCell(decimalCell, 1);
        // Until losses exist the totals show two decimals; from here they take the record's
        // decimals, the mass totals included.
        pattern = patternOf(n);
        for (int i = 0; i < kRows; ++i) {
            if (tested(i) && !out.p1[i].isEmpty())
                out.p2[i] = fmt(pattern, RoundDigits(n, Reading_Value(out.pw[i]) * Reading_Value(out.p1[i]) / 100));
        }
    }
    double pwSum = 0, m1Total = 0, p1Sum = 0, p2Sum = 0;
    for (int i = 0; i < kRows; ++i) {
        if (!out.shown[i])
            continue;
        pwSum += Reading_Value(out.pw[i]);
        m1Total += Reading_Value(out.m1[i]);
        p1Sum += Reading_Value(out.p1[i]);
        p2Sum += Reading_Value(out.p2[i]);
    }
    const auto total = [](double sum, const QString& p) { return sum != 0 ? fmt(p, sum) : QString(); };
    out.totalMass = total(s, pattern);
    // Rounded shares may miss 100 by a little, as three times 33.33 makes 99.99, so the total is
    // written as a fixed text.
    out.totalPw = pwSum != 0 ? QStringLiteral("100.00") : QString();
    out.totalM1 = total(m1Total, pattern);
    out.totalM2 = total(m2Sum, pattern);
    out.totalP1 = total(p1Sum, QStringLiteral("#0.##"));
    out.totalP2 = total(p2Sum, pattern);
    out.result = out.totalP2;
    return out;
}

// ---- Abrasion loss

const QList<AbrasionClass>& Abrasion_Classes()
{
    // The order A to H is relied on: Abrasion_ClassOf takes the first match and
    // Abrasion_RadioIndex returns the position. Row names are the keys Abrasion_Calc hands to
    // massOf; ranges and nominal masses do not enter its calculation.
    static const QList<AbrasionClass> classes = {
        {"A",
         {{"A체1", "10 - 15", "1250 ± 10", "ASIEVE1"},
          {"A체2", "15 - 20", "1250 ± 10", "ASIEVE2"},
          {"A체3", "20 - 25", "1250 ± 25", "ASIEVE3"},
          {"A체4", "25 - 40", "1250 ± 25", "ASIEVE4"}},
         "5000 ± 10",
         "A_Child"},
        {"B",
         {{"B체1", "15 - 20", "2500 ± 10", "BSIEVE1"}, {"B체2", "20 - 25", "2500 ± 10", "BSIEVE2"}},
         "5000 ± 10",
         "B_Child"},
        {"C",
         {{"C체1", "5 - 10", "2500 ± 10", "CSIEVE1"}, {"C체2", "10 - 15", "2500 ± 10", "CSIEVE2"}},
         "5000 ± 10",
         "C_Child"},
        {"D", {{"D체1", "2.5 - 5", "5000 ± 10", "DSIEVE1"}}, "5000 ± 10", "D_Child"},
        {"E",
         {{"E체1", "40 - 50", "5000 ± 50", "ESIEVE1"},
          {"E체2", "50 - 65", "2500 ± 50", "ESIEVE2"},
          {"E체3", "65 - 80", "2500 ± 50", "ESIEVE3"}},
         "10000 ± 100",
         "E_Child"},
        {"F",
         {{"F체1", "25 - 40", "5000 ± 25", "FSIEVE1"}, {"F체2", "40 - 50", "5000 ± 50", "FSIEVE2"}},
         "10000 ± 75",
         "F_Child"},
        {"G",
         {{"G체1", "20 - 25", "5000 ± 25", "GSIEVE1"}, {"G체2", "25 - 40", "5000 ± 25", "GSIEVE2"}},
         "10000 ± 50",
         "G_Child"},
        {"H", {{"H체1", "10 - 20", "5000 ± 15", "HSIEVE1"}}, "5000 ± 10", "H_Child"},
    };
    return classes;
}

const AbrasionClass* Abrasion_ClassOf(const QString& section)
{
    for (const AbrasionClass& c : Abrasion_Classes()) {
        // The returned pointer goes into the static list, so it stays valid after the call.
        if (section.contains(c.letter))
            return &c;
    }
    return nullptr;
}

int Abrasion_RadioIndex(const QString& section)
{
    const QList<AbrasionClass>& classes = Abrasion_Classes();
    for (int i = 0; i < classes.size(); ++i) {
        if (section == classes[i].letter)
            return i;
    }
    return -1;
}

AbrasionResult Abrasion_Calc(const QString& section, const std::function<QString(const QString& row)>& massOf,
                             const QString& m2Text, const QString& decimalCell)
{
    // Class B with 2500 and 2500 gives m1 = 5000; with m2 = 4000 the loss is 20.0. If the text
    // names no class, massOf is not called, cls stays null, and m1 and the loss are 0.
    AbrasionResult out;
    out.cls = Abrasion_ClassOf(section);
    const int n = Decimals_OfCell(decimalCell, 1);
    double m1 = 0;
    if (out.cls) {
        for (const AbrasionFraction& f : out.cls->fractions)
            m1 += Reading_Value(massOf(f.row));
    }
    out.m1 = FormatNumber(QStringLiteral("#0.####"), m1);
    const double m2 = Reading_Value(m2Text);
    const double r = m1 != 0 ? (m1 - m2) / m1 * 100 : 0;
    out.r = Result_Text(n, r);
    return out;
}
