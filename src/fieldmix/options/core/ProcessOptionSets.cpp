/*
 * Keeps the process-option sets of a product in one table and hands a chosen set to the mixing
 * calculation. Registered procedures list, read, insert, update and delete sets; after
 * registration they are reached by name, with the call context carrying arguments in and rows or a
 * result code out. Insert and update share one helper that moves the in-use mark, so a product
 * does not end up with two marked sets after either. For a calculation, a set is first read by its
 * number into a map of column texts, the site's own options are fetched separately, and both are
 * then applied to the engine object before it computes.
 */
#include "fieldmix/options/core/ProcessOptionSets.h"

#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"

#include <QDate>

namespace {

const QString kTable = QStringLiteral("QM_QCC_0007");
const QStringList kKeys = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                           QStringLiteral("IN_CD")};
constexpr int kPageSize = 50;

// Columns that belong to one set alone and are never taken over by a new set: its keys, number, use mark, header
// texts and remarks. Every other column (conditions, rounding rules, binders of W/C, materials, summation flags) is
// what a new set copies from the set it is made from.
const QStringList kOwnColumns = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                                 QStringLiteral("IN_CD"),    QStringLiteral("OPTION_CD"),  QStringLiteral("AYN"),
                                 QStringLiteral("SERKE_NO"), QStringLiteral("IN_DT"),      QStringLiteral("MER_CD"),
                                 QStringLiteral("MER_NM"),   QStringLiteral("REMARK"),     QStringLiteral("V_DIV"),
                                 QStringLiteral("SP_MEMO")};

// Columns the set form does not show: a save never touches them.
const QStringList kNotOnForm = {QStringLiteral("WC"),    QStringLiteral("WC_C1"), QStringLiteral("WC_C2"),
                                QStringLiteral("WC_C3"), QStringLiteral("WC_B1"), QStringLiteral("WC_B2"),
                                QStringLiteral("WC_B3"), QStringLiteral("V_DIV"), QStringLiteral("OPTION_CD")};

// The one set in use per department, site and product.
void takeUseMark(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                 const QString& inCd)
{
    // The mark is taken from the other sets before it is given to this one. Only rows that hold
    // 'Y' are cleared, so sets that were not in use keep their value as it is, null included.
    db.exec("UPDATE " + kTable +
                " SET AYN = '' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD <> ? "
                "AND AYN = 'Y'",
            {dept, site, product, inCd});
    db.exec("UPDATE " + kTable +
                " SET AYN = 'Y' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
            {dept, site, product, inCd});
}

// List order: registration date newest first, then record code highest first. A set without a date sorts as the
// empty text, so that paging never loses it.
int listOptionSetsProc(qcdb::ProcContext& ctx)
{
    const QString dept = qcdb::procArg(ctx, "BuMunCode", 0);
    const QString site = qcdb::procArg(ctx, "SUBSITE_CD", 1);
    const QString product = qcdb::procArg(ctx, "PRODUCT_CD", 2);
    QString refDate = qcdb::procArg(ctx, "INSPT_DT", 3);
    const QString refCode = qcdb::procArg(ctx, "IN_CD", 4);
    const QString work = qcdb::procArg(ctx, "AS_WORK", 5).trimmed().toUpper();
    // The same expression serves the filter, the sort and the INSPT_DT column. A bare IN_DT that
    // is null would fail both < and =, and the set would drop out of the pages after a reference.
    const QString d = QStringLiteral("COALESCE(IN_DT, '')");
    // The date also as INSPT_DT, the name the record lists of every form page and sort by.
    QString sql =
        "SELECT *, " + d + " AS INSPT_DT FROM " + kTable + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?";
    QVariantList binds{dept, site, product};
    // Without a reference there is nothing to page from, so even PRE then gets the first page,
    // newest sets first.
    const bool hasRef = !refCode.isEmpty() || !refDate.isEmpty();
    const bool previous = hasRef && work == "PRE";
    if (hasRef) {
        if (!refCode.isEmpty()) {
            // The row's own date decides its place; the date passed may be one the user has typed since.
            const qcdb::RowSet r =
                ctx.db.select("SELECT " + d + " AS D FROM " + kTable +
                                  " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                              {dept, site, product, refCode});
            // A code that is not found leaves the date as passed, and paging goes on from that
            // date and code.
            if (!r.isEmpty())
                refDate = r.text(0, "D");
        }
        // PRE takes the sets above the reference and NEXT those below it; other values start at
        // the reference itself. With the list (D2, 7), (D1, 9), (D1, 5), D2 being the later date,
        // and the reference (D1, 9), PRE gives (D2, 7), NEXT gives (D1, 5), and the rest give (D1,
        // 9) and (D1, 5).
        if (work == "PRE")
            sql += " AND (" + d + " > ? OR (" + d + " = ? AND IN_CD > ?))";
        else if (work == "NEXT")
            sql += " AND (" + d + " < ? OR (" + d + " = ? AND IN_CD < ?))";
        else
            sql += " AND (" + d + " < ? OR (" + d + " = ? AND IN_CD <= ?))";
        // The date is bound twice because each of the three conditions has the placeholders date,
        // date, code in that order.
        binds << refDate << refDate << refCode;
    }
    // Going back, the sort is ascending so that the limit keeps the sets next to the reference.
    // With 120 newer sets, a descending sort would return the 50 at the very top and skip the 70
    // in between. The rows are reversed after the read, so the caller sees the usual order.
    const QString order = previous ? " ASC" : " DESC";
    sql += " ORDER BY " + d + order + ", IN_CD" + order + " LIMIT " + QString::number(kPageSize);
    qcdb::RowSet rs = ctx.db.select(sql, binds);
    if (previous)
        std::reverse(rs.rows.begin(), rs.rows.end());
    ctx.setRows(rs);
    return 0;
}

// Serves two registered names: called with the code alone it filters by code only, called with the
// full key it narrows by each part given.
int optionSetRecordProc(qcdb::ProcContext& ctx)
{
    const QString code = ctx.has("IN_CD") ? ctx.text("IN_CD") : ctx.positional(0).toString();
    QString sql =
        "SELECT A.*, A.SP_MEMO AS SPMEMO, COALESCE(A.IN_DT, '') AS INSPT_DT FROM " + kTable + " A WHERE A.IN_CD = ?";
    QVariantList binds{code};
    // A caller that names its department, site and product never gets another site's set with the same code.
    const QList<QPair<QString, QString>> keys = {
        {"BuMunCode", "부문코드"}, {"SUBSITE_CD", "SUBSITE_CD"}, {"PRODUCT_CD", "PRODUCT_CD"}};
    // Condition and value are added together, which keeps the binds in step with the placeholders
    // after the code. A part that was not passed puts no limit on the result.
    for (const auto& [param, column] : keys) {
        if (ctx.has(param)) {
            sql += " AND A." + column + " = ?";
            binds << ctx.text(param);
        }
    }
    ctx.setRows(ctx.db.select(sql + " ORDER BY A.IN_CD", binds));
    return 0;
}

// Makes a new set from the first row of the document. IN_CD in that row is not the new set's key
// but names the set to copy from; the new key is generated here and returned as an output.
int insertOptionSetProc(qcdb::ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const QList<qcdb::SaveRow> rows = doc.allRows();
    if (rows.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("등록할 자료가 없습니다."));
    const qcdb::SaveRow& row = rows.first();
    const QString dept = row.value("부문코드");
    const QString site = row.value("SUBSITE_CD");
    const QString product = row.value("PRODUCT_CD");
    const QString optionCd = row.value("OPTION_CD");
    // Trimming is for this test alone: a number of blanks is refused, while others are checked and
    // stored just as sent.
    if (optionCd.trimmed().isEmpty())
        return qcdb::procFinish(ctx, 4003, QStringLiteral("공정옵션No가 없습니다."));
    if (ProcessOption_NumberTaken(ctx.db, dept, site, product, optionCd))
        return qcdb::procFinish(ctx, 4004, QStringLiteral("이미등록된 자료가 있습니다"));

    QList<QPair<QString, QString>> fields;
    // What the set shown at the time holds, but for what belongs to that set alone.
    const QString source = row.value("IN_CD");
    // With no source, or one that is not found under the same department, site and product, the
    // new set starts with just the fields appended below.
    if (!source.isEmpty()) {
        const qcdb::RowSet src = ctx.db.select(
            "SELECT * FROM " + kTable + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
            {dept, site, product, source});
        if (!src.isEmpty()) {
            // The column names come from the database, so a column added to the table is copied
            // without a change here unless it is listed in kOwnColumns. The fields appended
            // further down are all in that list; one that were not would appear twice in the
            // insert.
            for (const QString& col : ctx.db.columnNames(kTable)) {
                if (!kOwnColumns.contains(col, Qt::CaseInsensitive) && !src.value(0, col).isNull())
                    fields.append({col, src.text(0, col)});
            }
        }
    }
    QString progCd = row.value("PROG_CD");
    if (progCd.isEmpty())
        progCd = QStringLiteral("QCC_0007_01");
    // Year, month, day with leading zeros makes text order equal to date order, which the list's
    // sorting and paging rely on.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString code = qcdb::newRecordCode(ctx.db, progCd, today);
    fields.append({QStringLiteral("부문코드"), dept});
    fields.append({QStringLiteral("SUBSITE_CD"), site});
    fields.append({QStringLiteral("PRODUCT_CD"), product});
    fields.append({QStringLiteral("IN_CD"), code});
    fields.append({QStringLiteral("OPTION_CD"), optionCd});
    fields.append({QStringLiteral("V_DIV"), row.has("V_DIV") ? row.value("V_DIV") : QStringLiteral("1")});
    fields.append({QStringLiteral("IN_DT"), today});
    qcdb::insertRecordRow(ctx.db, kTable, fields);
    // A new set becomes the one in use at once. This has to follow the insert, since the mark is
    // set by an update that needs the row to exist.
    takeUseMark(ctx.db, dept, site, product, code);
    qcdb::procFinish(ctx, 0);
    ctx.setOutput("@RS_IN_CD", code);
    return 0;
}

// The document leaves empty values out; a value the user erased on the form must not survive, so every column the
// form shows and the document lacks is emptied.
int updateOptionSetProc(qcdb::ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const QList<qcdb::ColumnDef> cols = ctx.db.columns(kTable);
    for (const qcdb::SaveRow& row : doc.allRows()) {
        const QString dept = row.value("부문코드");
        const QString site = row.value("SUBSITE_CD");
        const QString product = row.value("PRODUCT_CD");
        const QString code = row.value("IN_CD");
        if (code.isEmpty())
            return qcdb::procFinish(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
        const QVariantList where{dept, site, product, code};
        const QString whereText =
            QStringLiteral(" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?");
        // An update that matches no row is not an error in SQL, so a set deleted in the meantime
        // has to be detected beforehand.
        if (ctx.db.scalar("SELECT COUNT(*) FROM " + kTable + whereText, where).toInt() == 0)
            return qcdb::procFinish(ctx, 4002, QStringLiteral("수정할 자료가 없습니다."));
        QStringList sets;
        QVariantList binds;
        // Each column falls into one of three cases. If the document lacks both TN_MIN and WC,
        // TN_MIN becomes null because the form shows it, while WC keeps its value because the form
        // does not. OPTION_CD is among the untouched ones, so a save cannot renumber a set.
        for (const qcdb::ColumnDef& col : cols) {
            if (kKeys.contains(col.name) || kNotOnForm.contains(col.name, Qt::CaseInsensitive))
                continue;
            if (row.has(col.name)) {
                qcdb::checkColumnValue(col, row.value(col.name));
                sets << col.name + " = ?";
                binds << row.value(col.name);
            } else {
                sets << col.name + " = NULL";
            }
        }
        // Values come first and keys last, as the placeholders stand in the text. Columns set to
        // NULL have no placeholder and so add no bind.
        ctx.db.exec("UPDATE " + kTable + " SET " + sets.join(", ") + whereText, binds + where);
        // The loop has already written this set's own mark; the call is needed to clear the
        // others. A save without 'Y' leaves the other sets alone, so a product can end up with no
        // set in use.
        if (row.value("AYN") == QStringLiteral("Y"))
            takeUseMark(ctx.db, dept, site, product, code);
    }
    qcdb::procFinish(ctx, 0);
    return 0;
}

int deleteOptionSetProc(qcdb::ProcContext& ctx)
{
    const QString dept = ctx.text("@AS_BuMunCode");
    const QString site = ctx.text("@AS_SUBSITE_CD");
    const QString product = ctx.text("@AS_PRODUCT_CD");
    const QString code = ctx.text("@AS_IN_CD");
    const QVariantList key{dept, site, product, code};
    const QString where = QStringLiteral(" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?");
    // The number is fetched because other records refer to a set by OPTION_CD, while the caller
    // passes IN_CD.
    const qcdb::RowSet r = ctx.db.select("SELECT OPTION_CD FROM " + kTable + where, key);
    if (r.isEmpty())
        return qcdb::procFinish(ctx, 4002, QStringLiteral("삭제할 자료가 없습니다."));
    // The form checks first; the procedure still refuses, so that no caller can orphan the records that name it.
    if (ProcessOption_UseCount(ctx.db, r.text(0, "OPTION_CD")) > 0)
        return qcdb::procFinish(ctx, 4005, QStringLiteral("사용중인 공정옵션입니다."));
    ctx.db.exec("DELETE FROM " + kTable + where, key);
    qcdb::procFinish(ctx, 0);
    return 0;
}

} // namespace

// The tables whose records name a set by its number. A table added here also blocks the deletion
// of sets it uses.
const QStringList kProcessOptionUsers = {QStringLiteral("QM_QCC_0006"), QStringLiteral("QM_QCC_0009"),
                                         QStringLiteral("QM_QCC_0010")};

void registerProcessOptionProcedures()
{
    // The third argument is given for the procedures that only select and left out for those that
    // write.
    qcdb::ProcRegistry::add(kTable + "_LST01_SG_SP", listOptionSetsProc, true);
    qcdb::ProcRegistry::add(kTable + "_LST01_SP", optionSetRecordProc, true);
    // The record-form base reads a listed record by its full key under this name.
    qcdb::ProcRegistry::add(kTable + "_LST02_SP", optionSetRecordProc, true);
    qcdb::ProcRegistry::add(kTable + "_INS_SP", insertOptionSetProc);
    qcdb::ProcRegistry::add(kTable + "_UDT01_SP", updateOptionSetProc);
    qcdb::ProcRegistry::add(kTable + "_DEL_SP", deleteOptionSetProc);
}

// Compares the number alone, without department, site or product, so a record of another site with
// the same number counts as a use.
int ProcessOption_UseCount(qcdb::QcDatabase& db, const QString& optionCd)
{
    int count = 0;
    for (const QString& table : kProcessOptionUsers) {
        // A database without one of the tables, or whose table has no OPTION_CD, counts zero for
        // it instead of failing on the query.
        if (db.hasTable(table) && db.columnNames(table).contains("OPTION_CD", Qt::CaseInsensitive))
            count += db.scalar("SELECT COUNT(*) FROM " + table + " WHERE OPTION_CD = ?", {optionCd}).toInt();
    }
    return count;
}

bool ProcessOption_NumberTaken(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& productCd, const QString& optionCd)
{
    return !db.select("SELECT OPTION_CD FROM " + kTable +
                          " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND OPTION_CD = ?",
                      {buMunCode, subsiteCd, productCd, optionCd})
                .isEmpty();
}

bool ProcessOption_HasWaterRoundings(qcdb::QcDatabase& db)
{
    // Asks the table's structure, not a set: the presence of this one column decides for the
    // database as a whole.
    return db.columnNames(kTable).contains(QStringLiteral("BJ3_DECIMAL1_W1W2W3"), Qt::CaseInsensitive);
}

// Returns a set without values when the number is empty or unknown.
ProcessOptionSet ProcessOption_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                    const QString& optionCd)
{
    ProcessOptionSet set;
    if (optionCd.isEmpty())
        return set;
    // A number is unique per product; a site with several products takes the first, the set in use before others.
    const qcdb::RowSet rs = db.select("SELECT * FROM " + kTable +
                                          " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND OPTION_CD = ? "
                                          "ORDER BY COALESCE(AYN, '') DESC, PRODUCT_CD, IN_CD LIMIT 1",
                                      {buMunCode, subsiteCd, optionCd});
    if (rs.isEmpty())
        return set;
    // Keys are the declared column names in upper case, so the letter case the query returns does
    // not matter for lookups.
    for (const QString& col : rs.columns)
        set.values.insert(db.declaredName(col).toUpper(), rs.text(0, col));
    return set;
}

FieldMixSiteOptions FieldMix_SiteOptions(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    // A site value that is missing, empty or only blanks counts as not set and falls through to
    // the general row; if that is missing too, the result is empty.
    auto get = [&](const QString& code) {
        QString v = SiteConfig_GetOn(db, buMunCode, subsiteCd, code, QString(), QString()).trimmed();
        if (v.isEmpty()) {
            // A site without its own row takes the option's default.
            const qcdb::RowSet d = db.select("SELECT CFG_VAL FROM BSCONFIG WHERE CFG_CD = ?", {code});
            v = d.isEmpty() ? QString() : d.text(0, "CFG_VAL").trimmed();
        }
        return v;
    };
    FieldMixSiteOptions o;
    // Only Y, in either letter case, switches one of these rules on; a missing option means off.
    o.unroundedWaterShares = get(kCfgUnroundedWaterShares).toUpper() == "Y";
    o.oneDecimalWaterShares = get(kCfgOneDecimalWaterShares).toUpper() == "Y";
    o.waterResultLast = get(kCfgWaterResultLast).toUpper() == "Y";
    const QString ssp = get(kCfgSspDecimal);
    o.sspDecimal = ssp.isEmpty() ? QStringLiteral("1") : ssp;
    return o;
}

// Assigns its fields on every call whatever the set holds, so an engine object used again for
// another set keeps no former value in them.
void ProcessOption_Apply(const ProcessOptionSet& set, TFieldCOMBIN& e, const FieldMixSiteOptions& site, double m3Qty,
                         UnitWaterRounding rounding)
{
    auto v = [&](const char* column) { return set.value(QString::fromLatin1(column)); };
    for (int i = 0; i < fieldmix::kSlotCount; ++i)
        e.LblInput.Slot[i] = set.value(fieldmix::slotName(i));

    // Sand and gravel rates share RATE_DECIMAL; only the water rate has a column of its own.
    e.MixPer.W_RATE = v("WRATE_DECIMAL");
    e.MixPer.S_RATE = v("RATE_DECIMAL");
    e.MixPer.G_RATE = v("RATE_DECIMAL");

    // A quantity of 0 becomes 1, so the engine works on a single unit; other values pass
    // unchanged.
    e.M3_QTY = m3Qty == 0 ? 1 : m3Qty;
    e.WC = v("WC");
    e.TN_MIN = StrToFloatSafe(v("TN_MIN"));
    e.RATE_DECIMAL = v("RATE_DECIMAL");
    e.WRATE_DECIMAL = v("WRATE_DECIMAL");
    e.BJ1 = v("BJ1");
    e.BJ2 = v("BJ2");
    e.BJ3 = v("BJ3");
    e.W_SUM = v("W_SUM");
    e.W_AD = v("W_AD");
    e.M3 = v("M3");
    e.DWBJ_YN = v("DWBJ_YN");
    e.DWBJ_MIN = StrToFloatSafe(v("DWBJ_MIN"));
    e.BJ1_DECIMAL1 = v("BJ1_DECIMAL1");
    e.BJ1_DECIMAL2 = v("BJ1_DECIMAL2");
    e.TN_DECIMALSIZE = v("TN_DECIMALSIZE");
    e.BJ2_DECIMAL1 = v("BJ2_DECIMAL1");
    e.BJ2_DECIMAL2 = v("BJ2_DECIMAL2");
    // External replaces both unit-water roundings by the one column SEND_M3_DECIMAL; the other
    // rounding columns stay the same in either mode.
    if (rounding == UnitWaterRounding::External) {
        e.BJ3_DECIMAL1 = v("SEND_M3_DECIMAL");
        e.M3_DECIMAL1 = v("SEND_M3_DECIMAL");
    } else {
        e.BJ3_DECIMAL1 = v("BJ3_DECIMAL1");
        e.M3_DECIMAL1 = v("M3_DECIMAL1");
    }
    e.TOTAL_AD = v("TOTAL_AD");

    // Runs from 1 to 10 to match the admixture slots AD1 to AD10, reading DIL_AD1 to DIL_AD10.
    for (int n = 1; n <= 10; ++n)
        e.SetAdDilution(n, StrToFloatSafe(set.value("DIL_AD" + QString::number(n))));

    // These come from the site's configuration and not from the set, so sets of one site share
    // them.
    e.SSP_DECIMAL = site.sspDecimal;
    e.SiteRules.unroundedWaterShares = site.unroundedWaterShares;
    e.SiteRules.oneDecimalWaterShares = site.oneDecimalWaterShares;
    e.SiteRules.waterResultLast = site.waterResultLast;
}

namespace fieldmix {

// Returns the mark as text, not a yes or no: compare it with 'Y'. A set that does not exist gives
// an empty text, as one with an empty mark does.
QString processOptionInUse(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QString& productCd, const QString& inCd)
{
    const qcdb::RowSet rs =
        db.select("SELECT AYN FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                  {buMunCode, subsiteCd, productCd, inCd});
    return rs.isEmpty() ? QString() : rs.text(0, "AYN");
}

} // namespace fieldmix
