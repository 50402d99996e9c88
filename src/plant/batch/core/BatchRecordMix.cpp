/*
 * Works out what a weighed batch should have contained and how far it was off. The sources (option
 * set, site options, design mixes, field mixes) are read once for a day, plant and design number;
 * each batch is then calculated from them without further queries. The reference is either the
 * batch's own set values or the field-mix engine's result, renamed from engine slots to batch
 * columns. The remaining functions list the choices for a record and read or delete batches in the
 * source database.
 */
#include "plant/batch/core/BatchRecordMix.h"

#include "erpdb/core/BatchDaySums.h"
#include "fieldmix/engine/core/FieldMixInput.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace batchrecord {

namespace {

// The engine's slots written back, in order (B slots included: the option set may map them onto a batch column).
const QStringList& engineSlots()
{
    static const QStringList s = {"C1",  "C2",  "C3",  "B1",  "B2",  "B3",  "W1",  "W2",  "W3",
                                  "S1",  "S2",  "S3",  "S4",  "G1",  "G2",  "G3",  "G4",  "AD1",
                                  "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"};
    return s;
}

// The first row whose column equals the text exactly; -1 when there is none.
int rowOf(const qcdb::RowSet& rows, const QString& column, const QString& value)
{
    for (int r = 0; r < rows.size(); ++r)
        if (rows.text(r, column) == value)
            return r;
    return -1;
}

// The latest field mix at or before the batch time; failing that the first one without a time; -1 for none.
int fieldMixRow(const qcdb::RowSet& rows, const QString& time)
{
    // Relies on the rows being in INSPT_TIME order, as BatchMix_Sources reads them: the last row
    // that passes is the latest. With mixes at 08:00 and 13:00, a batch at 10:30 takes the first.
    // The comparison is of texts, so both times need the same format.
    int found = -1;
    for (int r = 0; r < rows.size(); ++r)
        if (rows.text(r, u"INSPT_TIME"_s) <= time)
            found = r;
    if (found >= 0)
        return found;
    return rowOf(rows, u"INSPT_TIME"_s, QString());
}

} // namespace

BatchMixSources BatchMix_Sources(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QString& productCd, const QString& day, const QString& plant,
                                 const QString& optionCd, const QString& serkeNo)
{
    BatchMixSources s;
    s.options = ProcessOption_Read(db, buMunCode, subsiteCd, optionCd);
    s.site = FieldMix_SiteOptions(db, buMunCode, subsiteCd);
    s.designRows =
        db.select(u"SELECT * FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                  u"AND SERKE_NO = ? ORDER BY SERKE_CD"_s,
                  {buMunCode, subsiteCd, productCd, serkeNo});
    // The field mixes are filed under the plant followed by "배차", so plant "A" is looked up as
    // "A배차". The order by time is what fieldMixRow depends on.
    s.fieldMixRows = db.select(u"SELECT * FROM QM_QCC_0006 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                               u"AND INSPT_DT = ? AND BP_DIV = ? ORDER BY INSPT_TIME"_s,
                               {buMunCode, subsiteCd, productCd, day, plant + u"배차"_s});
    s.setValuesAsReference =
        SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgSetValuesReference, QString(), QString()).trimmed() == u"Y"_s;
    return s;
}

// Gives the expected amounts under the same "P_" names as the weighed ones, so the two rows can be
// compared cell by cell. The result is empty when the engine could not compute.
RowCells BatchReference_Calc(const BatchMixSources& s, const RowCells& w)
{
    RowCells ref;
    // The site may take the plant's set values as the reference: S_C1 becomes P_C1, and neither
    // design mix nor field mix is consulted.
    if (s.setValuesAsReference) {
        for (const QString& slot : materialSlots())
            ref.insert(u"P_"_s + slot, w.value(u"S_"_s + slot));
        return ref;
    }
    const QString bj1 = s.options.value(u"BJ1"_s);
    const bool waterRatios = s.options.value(u"WGRATE_YN"_s).contains(u'W');
    // Passing the number through an integer drops leading zeros, so a batch with "007" finds the
    // design row "7".
    const int mixRow = rowOf(s.designRows, u"SERKE_CD"_s, QString::number(StrToIntSafe(w.value(u"P_SNO"_s))));
    const int fmRow = fieldMixRow(s.fieldMixRows, w.value(u"P_TIME"_s));
    // Without a field mix every correction reads "0", and the calculation still runs.
    auto fm = [&](const QString& col) { return fmRow < 0 ? u"0"_s : s.fieldMixRows.text(fmRow, col); };

    FieldMixInput in;
    in.options = s.options;
    in.site = s.site;
    for (const QString& code : engineSlots()) {
        const int i = fieldmix::slotIndex(code);
        // An unknown design number gives "0" for each slot instead of stopping the calculation.
        in.specified[i] = mixRow < 0 ? u"0"_s : s.designRows.text(mixRow, code);
        in.labels[i] = s.options.value(code);
    }
    // Only the first three aggregates of a batch reach the engine.
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        FieldMixAggregate& fine = in.fine[k];
        FieldMixAggregate& coarse = in.coarse[k];
        fine.C = w.value(u"P_MOS"_s + n);
        coarse.C = w.value(u"P_MOG"_s + n);
        fine.C_DECIMAL = coarse.C_DECIMAL = u"1"_s;
        // Under "입도보정7" these single grading values stay unset; the grading comes from the tables
        // filled further down.
        if (!bj1.contains(u"입도보정7"_s)) {
            fine.A = w.value(u"P_IPS"_s + n);
            coarse.B = w.value(u"P_IPG"_s + n);
            fine.A_DECIMAL = coarse.B_DECIMAL = u"1"_s;
        }
    }
    if (waterRatios)
        for (int n = 1; n <= 3; ++n)
            in.fine[n - 1].W_BI = fm(u"W%1_BI"_s.arg(n));
    if (bj1.contains(u"입도보정7"_s)) {
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) {
                // The material row i is the last number of the column name and the size j the
                // first: i = 2, j = 3 puts G3_IN_S2 into fine[1].SG[2] and S3_IN_G2 into
                // coarse[1].SG[2].
                in.fine[i - 1].SG[j - 1] = fm(u"G%1_IN_S%2"_s.arg(j).arg(i));
                in.coarse[i - 1].SG[j - 1] = fm(u"S%1_IN_G%2"_s.arg(j).arg(i));
            }
    } else if (bj1 == u"입도보정4"_s) {
        for (int k = 1; k <= 4; ++k) {
            in.fine[k - 1].SG_BI = fm(u"SG%1_BI"_s.arg(k));
            in.coarse[k - 1].SG_BI = fm(u"BG%1_BI"_s.arg(k));
        }
    }
    in.AD_WATER = fm(u"AD_WATER"_s);
    in.SOLID_C = fm(u"SOLID_C"_s);
    const double m3 = StrToFloatSafe(w.value(u"P_M3"_s));
    // A volume that is blank, zero or not a number counts as 1, so the reference is then for one
    // unit of volume.
    in.M3 = m3 == 0 ? u"1"_s : w.value(u"P_M3"_s);
    // Only "입도보정6" passes on these four field-mix values; for other settings the engine gets "0"
    // even if the field mix holds some.
    const bool fineness = bj1 == u"입도보정6"_s;
    in.ST_FM = fineness ? fm(u"ST_FM"_s) : u"0"_s;
    in.SG_FM = fineness ? fm(u"SG_FM"_s) : u"0"_s;
    in.SG_MILDO = fineness ? fm(u"SG_MILDO"_s) : u"0"_s;
    in.BG_MILDO = fineness ? fm(u"BG_MILDO"_s) : u"0"_s;

    const FieldMixResult r = FieldMix_CalcRecord(in);
    if (r.status != FieldMixStatus::Computed)
        return ref;
    for (const QString& code : engineSlots()) {
        const QString text = r.field[fieldmix::slotIndex(code)];
        // A slot without a result gets no cell at all, which keeps it apart from a result of "0".
        if (text.trimmed().isEmpty())
            continue;
        // The option set names the batch column each slot is weighed in: if S1 is labelled "S3",
        // its result goes to P_S3; with no label it stays P_S1. Labels of G slots are put in
        // capitals and replaced by their size code where GSize_ToCode gives one.
        QString symbol = s.options.value(code).trimmed();
        if (code.startsWith(u'G')) {
            symbol = symbol.toUpper();
            const QString gcode = GSize_ToCode(symbol);
            if (!gcode.isEmpty())
                symbol = gcode;
        }
        if (symbol.isEmpty())
            symbol = code;
        ref.insert(u"P_"_s + symbol, text);
    }
    return ref;
}

// Puts the weighed row, its reference and their error side by side, each labelled in "구분". When no
// reference could be computed, that row holds only its label and the errors are taken against it.
BatchAnalysed Batch_Analyse(const BatchMixSources& s, const RowCells& batch, bool waterSum)
{
    BatchAnalysed a;
    a.weighed = batch;
    a.weighed.insert(u"구분"_s, u"생산량"_s);
    a.reference = BatchReference_Calc(s, batch);
    a.reference.insert(u"구분"_s, u"기준량"_s);
    const ErrorRow e = ErrorRate_Calc(a.weighed, a.reference, batchErrorStyle(waterSum));
    a.error = e.cells;
    a.error.insert(u"구분"_s, u"오차율"_s);
    a.unmatched = e.unmatched;
    return a;
}

qcdb::RowSet OptionSet_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                            const QString& productCd, const QString& optionCd)
{
    QString sql = u"SELECT * FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?"_s;
    QVariantList binds{buMunCode, subsiteCd, productCd};
    // A given code is read whether or not the set is marked AYN; without a code only the sets
    // marked "Y" come back, in code order.
    if (!optionCd.isEmpty()) {
        sql += u" AND OPTION_CD = ?"_s;
        binds << optionCd;
    } else {
        sql += u" AND AYN = ? ORDER BY OPTION_CD"_s;
        binds << u"Y"_s;
    }
    return db.select(sql, binds);
}

// A design number covers many mixes, so the grouping returns each number once.
QStringList designNumbers(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& productCd)
{
    const qcdb::RowSet rs = db.select(u"SELECT SERKE_NO FROM QM_QCG_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                      u"AND PRODUCT_CD = ? AND KIND = ? GROUP BY SERKE_NO ORDER BY SERKE_NO"_s,
                                      {buMunCode, subsiteCd, productCd, u"시방배합"_s});
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.text(r, 0);
    return out;
}

// Lists every option set of the product, including those not marked AYN.
QStringList optionCodes(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                        const QString& productCd)
{
    const qcdb::RowSet rs = db.select(u"SELECT OPTION_CD FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                      u"AND PRODUCT_CD = ? ORDER BY OPTION_CD"_s,
                                      {buMunCode, subsiteCd, productCd});
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.text(r, 0);
    return out;
}

// Appends the days to the month: "202402" asks for 20240201 to 20240231. As the bounds are
// compared as texts, "31" also closes shorter months. No order is requested, so callers must not
// count on one.
QStringList sourceDays(qcdb::QcDatabase& source, bool shipping, const QString& month)
{
    const qcdb::RowSet rs =
        shipping ? source.select(u"SELECT P_DATE FROM BEACARLIST WHERE P_DATE BETWEEN ? AND ? GROUP BY P_DATE"_s,
                                 {month + u"01"_s, month + u"31"_s})
                 : source.select(u"SELECT P_DATE FROM 배차BP자료 WHERE 제품구분코드 = ? AND P_DATE BETWEEN ? AND ? "
                                 u"GROUP BY P_DATE"_s,
                                 {u"3"_s, month + u"01"_s, month + u"31"_s});
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.text(r, 0);
    return out;
}

int sourceBatches_Delete(qcdb::QcDatabase& source, bool shipping, const QString& plant, const QString& from,
                         const QString& to)
{
    // Shipping data lies in a single table without day sums here, so one statement is enough.
    if (shipping)
        return source.exec(u"DELETE FROM BEACARLIST WHERE P_PLANT = ? AND P_DATE BETWEEN ? AND ?"_s, {plant, from, to});
    // The options may name the ERP's own database as the weighing-data database: its day sums go with the batches.
    qcdb::WriteTransaction tx(source);
    const int removed =
        source.exec(u"DELETE FROM 배차BP자료 WHERE 제품구분코드 = ? AND P_PLANT = ? AND P_DATE BETWEEN ? AND ?"_s,
                    {u"3"_s, plant, from, to});
    // The sums are refreshed after the delete and before the commit, so they are built from the
    // remaining batches and change together with them.
    erpdb::batchDaySums_Refresh(source, plant, from, to);
    tx.commit();
    return removed;
}

} // namespace batchrecord
