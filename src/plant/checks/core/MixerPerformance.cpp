/*
 * Calculates the mixing performance of a mixer from the texts of two samples and decides pass or
 * fail. calc converts the readings to numbers, works out the figures of each sample, then compares
 * the samples and words the verdict; it keeps no state, so the same inputs give the same result.
 * The remaining functions hand the record table and its clearable columns to the database layer.
 */
#include "plant/checks/core/MixerPerformance.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/ReadingCheck.h"
#include "qcdb/core/RecordFamily.h"

#include <cmath>

namespace mixerperformance {

namespace {

const QString k3 = QStringLiteral("#0.000");
const QString k0 = QStringLiteral("#0");

// Half away from zero on the shown text, and -0 written as 0.
QString fixed(const QString& pattern, double x)
{
    // The comparison also holds for -0.0, which is then replaced by a plain 0 before formatting.
    return FormatNumber(pattern, x == 0 ? 0.0 : x);
}

} // namespace

// Builds a fraction out of text, with the line and the percentage between its two halves. With
// 2270, 2240 and 0.67 the top is "  |2270-2240|" and the bottom "   2270+2240", both padded to 15
// characters; longer texts are not cut.
QString resultText(const QString& first, const QString& second, double percent)
{
    return (QStringLiteral("  |") + first + QStringLiteral("-") + second + QStringLiteral("|")).leftJustified(15) +
           QStringLiteral("\r--------------- x 100 = ") + FormatNumber(QStringLiteral("#0.00"), percent) +
           QStringLiteral("%\r") + (QStringLiteral("   ") + first + QStringLiteral("+") + second).leftJustified(15);
}

// The option is searched for the word, not compared with it, and an empty option gives the 합격
// pair.
QString decisionWord(bool pass, const QString& option154)
{
    if (option154.contains(QStringLiteral("적합")))
        return pass ? QStringLiteral("적합") : QStringLiteral("부적합");
    return pass ? QStringLiteral("합격") : QStringLiteral("불합격");
}

// Can stop at three points: a cell that is no number, no mortar figure from either sample, or a
// reading still blank. In the last two cases the figures of the samples are returned, but no
// differences or verdict.
Result calc(const Inputs& in)
{
    Result r;
    double density = 0;
    r.status.read(QStringLiteral("BIGAGG_MILDO"), in.density, density);
    struct Readings
    {
        double V = 0, Ca = 0, m = 0, ms = 0;
    } read[2];
    for (int n = 0; n < 2; ++n) {
        const SampleInput& s = in.samples[n];
        const QString suffix = QString::number(n + 1);
        r.status.read(QStringLiteral("V") + suffix, s.V, read[n].V);
        // The names passed to read are those of the saved columns, so Ca is reported as A, m as C
        // and ms as B.
        r.status.read(QStringLiteral("A") + suffix, s.Ca, read[n].Ca);
        r.status.read(QStringLiteral("C") + suffix, s.m, read[n].m);
        r.status.read(QStringLiteral("B") + suffix, s.ms, read[n].ms);
    }
    // The density and both samples are read before anything is computed, so a bad cell in the
    // second sample also leaves the first without figures.
    if (!r.status.ok)
        return r;

    for (int n = 0; n < 2; ++n) {
        const SampleInput& s = in.samples[n];
        SampleResult& out = r.samples[n];
        // Joining the four texts makes one test for all: the sample is skipped when they hold
        // nothing but spaces. A single filled reading is enough to count it, and the blank ones
        // then enter as 0.
        out.counted = !(s.V + s.Ca + s.m + s.ms).trimmed().isEmpty();
        if (!out.counted)
            continue;
        const Readings& x = read[n];
        // Each step is rounded and the next uses the rounded value, so the shown figures can be
        // followed by hand. With V 7, Ca 4.5, m 16, ms 6.5 and density 2.6: VA 0.315, air-free
        // volume 6.685, Vs 2.5, Mg 9.5, Ml 4.185, M 2270 and G 929. A zero divisor gives 0 instead
        // of a division.
        const double va = RoundDigits(3, x.V * x.Ca / 100);
        const double airFree = RoundDigits(3, x.V - va);
        const double vs = density != 0 ? RoundDigits(3, x.ms / density) : 0.0;
        const double mg = RoundDigits(3, x.m - x.ms);
        const double ml = RoundDigits(3, airFree - vs);
        const double m = ml != 0 ? RoundDigits(0, mg / ml * 1000) : 0.0;
        const double g = x.V != 0 ? RoundDigits(0, x.ms / x.V * 1000) : 0.0;
        out.VA = fixed(k3, va);
        out.airFree = fixed(k3, airFree);
        out.Vs = fixed(k3, vs);
        out.Mg = fixed(k3, mg);
        out.Ml = fixed(k3, ml);
        out.M = fixed(k0, m);
        out.G = fixed(k0, g);
        out.mValue = m;
        out.gValue = g;
    }

    const double m1 = r.samples[0].mValue, m2 = r.samples[1].mValue;
    const double g1 = r.samples[0].gValue, g2 = r.samples[1].gValue;
    // A sample that was skipped still has 0 here, so a blank record ends at this point.
    if (m1 == 0 && m2 == 0)
        return r;
    // The differences compare the front and the rear sample: while a reading of either (or the density) is missing,
    // it would enter as 0 and decide the lot, so there are no differences and no verdict yet.
    QList<readingCheck::Needed> needed{{QStringLiteral("BIGAGG_MILDO"), in.density}};
    for (int n = 0; n < 2; ++n) {
        const SampleInput& s = in.samples[n];
        const QString suffix = QString::number(n + 1);
        needed << readingCheck::Needed{QStringLiteral("V") + suffix, s.V}
               << readingCheck::Needed{QStringLiteral("A") + suffix, s.Ca}
               << readingCheck::Needed{QStringLiteral("C") + suffix, s.m}
               << readingCheck::Needed{QStringLiteral("B") + suffix, s.ms};
    }
    if (!readingCheck::firstMissing(needed).isEmpty())
        return r;
    const QString tm1 = fixed(k0, m1), tm2 = fixed(k0, m2), tg1 = fixed(k0, g1), tg2 = fixed(k0, g2);
    // M values of 2270 and 2240 give 30 / 4510 × 100 = 0.67; G values of 929 and 1020 give 91 /
    // 1949 × 100 = 4.67, and both are within the limits.
    const double r1 = m1 + m2 != 0 ? RoundDigits(2, std::fabs(m1 - m2) / (m1 + m2) * 100) : 0.0;
    const double r2 = g1 + g2 != 0 ? RoundDigits(2, std::fabs(g1 - g2) / (g1 + g2) * 100) : 0.0;
    r.RESULT1 = FormatNumber(QStringLiteral("#0.###"), r1);
    r.RESULT2 = FormatNumber(QStringLiteral("#0.###"), r2);
    r.text1 = resultText(tm1, tm2, r1);
    r.text2 = resultText(tg1, tg2, r2);
    // The rounded percentages are judged, so the verdict agrees with the two decimals shown in the
    // result texts.
    const bool pass = r1 <= kMortarLimit && r2 <= kCoarseLimit;
    r.verdict = decisionWord(pass, in.option154);
    if (in.option239.trimmed() == kShowDecision)
        r.DECISION = r.verdict;
    return r;
}

// The readings are added as V1, V2, A1, A2, C1, C2, B1, B2, the same names that the grid's cells
// carry as hints.
QStringList storedColumns()
{
    QStringList columns = {
        QStringLiteral("LOTNO"),         QStringLiteral("USE_METHOD"),    QStringLiteral("BP_DIV"),
        QStringLiteral("INSPT_CYCLE"),   QStringLiteral("BIGAGG_MILDO"),  QStringLiteral("MIX_FORM"),
        QStringLiteral("MIX_SIZE"),      QStringLiteral("B_SIZE"),        QStringLiteral("BEAHAPBI"),
        QStringLiteral("MIX_TIME"),      QStringLiteral("AGG_KIND"),      QStringLiteral("GAUGE_SLUMP"),
        QStringLiteral("DECISION"),      QStringLiteral("RESULT1"),       QStringLiteral("RESULT2"),
        QStringLiteral("MER_CD"),        QStringLiteral("MER_NM"),        QStringLiteral("SPMEMO"),
        QStringLiteral("INSPTITEM_ST1"), QStringLiteral("INSPTITEM_ST2"), QStringLiteral("COPY_IN_CD")};
    for (const char* reading : {"V", "A", "C", "B"})
        for (int n = 1; n <= 2; ++n)
            columns << QString::fromLatin1(reading) + QString::number(n);
    return columns;
}

void registerProcedures()
{
    qcdb::RecordFamilyDef def;
    def.table = kTable;
    // The save document leaves empty cells out: a reading the user erased must not survive in the table.
    def.clearableColumns = storedColumns();
    qcdb::registerRecordFamily(def);
}

} // namespace mixerperformance
