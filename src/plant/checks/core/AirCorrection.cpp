/*
 * Calculates the air-correction figures from a mix's quantities and adds the design's BEAHAPBI to
 * the records read. readDesign() condenses the design mix into one sum per material group, in the
 * text form that calc() takes as its mix. calc() copies two of those texts, totals the mix through
 * mixTotal() and scales S and G by the ratio of the two inputs. Unreadable cells are collected in
 * one CellStatus, which decides whether results are given. registerProcedures() sets up the
 * table's procedures and wraps the one that reads a record.
 */
#include "plant/checks/core/AirCorrection.h"

#include "fieldmix/engine/core/FieldMixInput.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/DigitRules.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"

namespace aircorrection {

namespace {

// Sum of the design's slots from `first` on, `count` of them; an empty slot is 0.
double slotSum(const FieldMixDesignMix& mix, int first, int count)
{
    double sum = 0;
    for (int i = first; i < first + count; ++i)
        sum += StrToFloatSafe(mix.specified[i]);
    return sum;
}

QString sumText(double x)
{
    // At most three decimals and no trailing zeros: 320.50 becomes "320.5".
    return FormatNumber(QStringLiteral("#0.###"), x);
}

} // namespace

QString mixTotal(const MixSums& mix, const QString& option146, weighing::CellStatus& status)
{
    double c = 0, b = 0, w = 0, s = 0, g = 0, ad = 0;
    status.read(QStringLiteral("BEAHAP_C"), mix.C, c);
    status.read(QStringLiteral("BEAHAP_B"), mix.B, b);
    status.read(QStringLiteral("BEAHAP_W"), mix.W, w);
    status.read(QStringLiteral("BEAHAP_S"), mix.S, s);
    status.read(QStringLiteral("BEAHAP_G"), mix.G, g);
    status.read(QStringLiteral("BEAHAP_AD"), mix.AD, ad);
    // One unreadable quantity, AD included even when it is not counted, leaves the total empty. A
    // failure already noted in the status by the caller does the same.
    if (!status.ok)
        return QString();
    double total = c + b + w + s + g;
    // Only the option text kWithoutAdmixture leaves AD out. With C 300, B 50, W 170, S 800, G 950
    // and AD 2.6 the total is 2272.6, shown as "2273"; without AD it is "2270".
    if (option146.trimmed() != kWithoutAdmixture)
        total += ad;
    return FormatNumber(QStringLiteral("#0"), total);
}

Result calc(const Inputs& in)
{
    Result r;
    // Fb and Cb are the mix row's own texts, whatever they hold.
    r.FB = in.mix.S;
    r.CB = in.mix.G;
    r.SUM = mixTotal(in.mix, in.option146, r.status);

    double s = 0, b = 0, fb = 0, cb = 0;
    r.status.read(QStringLiteral("S"), in.S, s);
    r.status.read(QStringLiteral("B"), in.B, b);
    r.status.read(QStringLiteral("BEAHAP_S"), in.mix.S, fb);
    r.status.read(QStringLiteral("BEAHAP_G"), in.mix.G, cb);
    if (!r.status.ok) {
        // The total may have been formed before S or B proved unreadable, so it is withdrawn. FB
        // and CB keep the mix texts.
        r.SUM.clear();
        return r;
    }
    // With S and B both 0 there is nothing to scale: FS and CS stay empty, while the total, FB and
    // CB are still returned.
    if (s + b == 0)
        return r;
    // S 12 and B 30 give the ratio 0.4, so a mix S of 800 gives 320 and a mix G of 950 gives 380.
    // A zero B gives 0 instead of a division by zero.
    const double fs = b != 0 ? RoundDigits(3, s / b * fb) : 0.0;
    const double cs = b != 0 ? RoundDigits(3, s / b * cb) : 0.0;
    const QString pattern = DigitRule_Format(QStringLiteral("3"));
    r.FS = FormatNumber(pattern, fs);
    r.CS = FormatNumber(pattern, cs);
    return r;
}

DesignMix readDesign(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                     const QString& serkeNo, const QString& serkeCd)
{
    DesignMix out;
    // The design mix (시방배합) only: a trial mix of the same number and code is not what the plant batches.
    const FieldMixDesignMix mix =
        FieldMix_ReadDesign(db, {buMunCode, subsiteCd, productCd, serkeNo.trimmed(), serkeCd.trimmed()});
    // The caller gets found as false and empty sums, not zeros.
    if (!mix.found)
        return out;
    out.found = true;
    out.BEAHAPBI = mix.BEAHAPBI;
    // Each group lies in consecutive slots from its first index, and the counts must match the
    // slot layout: 3 for C, W and B, 4 for S and G, 10 for AD. S slots of 400 and 420 with two
    // empty ones give "820".
    out.sums.C = sumText(slotSum(mix, fieldmix::kC1, 3));
    out.sums.W = sumText(slotSum(mix, fieldmix::kW1, 3));
    out.sums.B = sumText(slotSum(mix, fieldmix::kB1, 3));
    out.sums.S = sumText(slotSum(mix, fieldmix::kS1, 4));
    out.sums.G = sumText(slotSum(mix, fieldmix::kG1, 4));
    out.sums.AD = sumText(slotSum(mix, fieldmix::kAD1, 10));
    return out;
}

// The mix quantities are stored with the record; the results of calc(), such as SUM, FS and CS,
// are not among these columns.
QStringList storedColumns()
{
    return {QStringLiteral("LOTNO"),    QStringLiteral("LOTSIZE"),     QStringLiteral("SERKE_NO"),
            QStringLiteral("SERKE_CD"), QStringLiteral("INSPT_CYCLE"), QStringLiteral("REMARK"),
            QStringLiteral("MER_CD"),   QStringLiteral("INSPTER"),     QStringLiteral("SPMEMO"),
            QStringLiteral("BEAHAP_C"), QStringLiteral("BEAHAP_B"),    QStringLiteral("BEAHAP_W"),
            QStringLiteral("BEAHAP_S"), QStringLiteral("BEAHAP_G"),    QStringLiteral("BEAHAP_AD"),
            QStringLiteral("S"),        QStringLiteral("B"),           QStringLiteral("G"),
            QStringLiteral("REMARK2"),  QStringLiteral("COPY_IN_CD")};
}

void registerProcedures()
{
    using qcdb::ProcRegistry;
    qcdb::RecordFamilyDef def;
    def.table = kTable;
    // The save document leaves empty cells out: a value the user erased must not survive in the table.
    def.clearableColumns = storedColumns();
    qcdb::registerRecordFamily(def);
    // registerRecordFamily() has to run first, because the procedure found here is dereferenced. A
    // copy is kept so that the wrapper registered under the same name can still call it.
    const qcdb::ProcFn readRecord = *ProcRegistry::find(kTable + QStringLiteral("_LST02_SP"));
    ProcRegistry::add(
        kTable + QStringLiteral("_LST02_SP"),
        [readRecord](qcdb::ProcContext& ctx) {
            const int rv = readRecord(ctx);
            qcdb::RowSet rows = ctx.rows();
            // A result that already has the column is passed on as it is, which avoids a second
            // column of the same name.
            if (rows.isEmpty() || rows.columns.contains(QStringLiteral("BEAHAPBI"), Qt::CaseInsensitive))
                return rv;
            rows.columns << QStringLiteral("BEAHAPBI");
            for (int r = 0; r < rows.size(); ++r) {
                const DesignMix mix =
                    readDesign(ctx.db, rows.text(r, QStringLiteral("부문코드")),
                               rows.text(r, QStringLiteral("SUBSITE_CD")), rows.text(r, QStringLiteral("PRODUCT_CD")),
                               rows.text(r, QStringLiteral("SERKE_NO")), rows.text(r, QStringLiteral("SERKE_CD")));
                // Each row gets exactly one value to match the column just added, even when its
                // design is not found. The value is read from the design at each load.
                rows.rows[r] << QVariant(mix.BEAHAPBI);
            }
            ctx.setRows(rows);
            return rv;
        },
        true);
}

} // namespace aircorrection
