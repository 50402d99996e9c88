#include "plant/aggregate/core/AggregateTestProcedures.h"

#include "framework/quality/core/SieveAnalysis.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using qcdb::ProcContext;
using qcdb::RowSet;
using qcdb::SaveRow;

const QString kHeader = u"QM_QCC_0005"_s;
const QString kDetail = u"QM_QCC_0005_DETAIL"_s;
const QString kView = u"QM_QCC_0005_SIEVE_WATER"_s;
const QString kSieve = u"QM_QCC_0005_SIEVE"_s;
const QString kFine = u"QM_QCC_0005_S_WATER"_s;
const QString kCoarse = u"QM_QCC_0005_B_WATER"_s;
constexpr int kPageSize = 50;

// Codes a failed write returns (shown by the form with ErrorCode_Message).
constexpr int kNoRecord = 1;

// A value for a column: text as sent; a number column takes a number or NULL (empty), and refuses any other text
// before the database sees it, so that both databases answer a typing slip alike.
QVariant columnValue(const qcdb::ColumnDef& col, const QString& text)
{
    qcdb::checkColumnValue(col, text);
    if (col.isText())
        return text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw qcdb::DbError(u"%1: 숫자가 아닌 값입니다 (%2)"_s.arg(col.name, text));
    if (col.type.startsWith(u"INT"))
        return qint64(v);
    return v;
}

// Inserts one row: the given fields that are columns of the table, the rest NULL.
void insertRow(qcdb::QcDatabase& db, const QString& table, const QList<QPair<QString, QString>>& fields)
{
    const QList<qcdb::ColumnDef> cols = db.columns(table);
    QStringList names, marks;
    QVariantList binds;
    for (const qcdb::ColumnDef& c : cols) {
        // The last of a name given twice wins (the keys the procedure sets come last).
        const QString* value = nullptr;
        for (const auto& f : fields)
            if (f.first.compare(c.name, Qt::CaseInsensitive) == 0)
                value = &f.second;
        if (!value)
            continue;
        names << c.name;
        marks << u"?"_s;
        binds << columnValue(c, *value);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", binds);
}

// ---- reads

// One page of the record list, newest work date first, then the highest code.
int listProc(ProcContext& ctx)
{
    const QString dept = qcdb::procArg(ctx, u"BuMunCode"_s, 0);
    const QString site = qcdb::procArg(ctx, u"SUBSITE_CD"_s, 1);
    const QString product = qcdb::procArg(ctx, u"PRODUCT_CD"_s, 2);
    QString refDate = qcdb::procArg(ctx, u"INSPT_DT"_s, 3);
    const QString refCode = qcdb::procArg(ctx, u"IN_CD"_s, 4).trimmed();
    const QString work = qcdb::procArg(ctx, u"AS_WORK"_s, ctx.has("AS_LOTNO") ? 7 : 5).trimmed().toUpper();
    QStringList where{u"부문코드 = ?"_s, u"SUBSITE_CD = ?"_s, u"PRODUCT_CD = ?"_s};
    QVariantList binds{dept, site, product};
    const bool hasRef = !refCode.isEmpty() || !refDate.isEmpty();
    if (hasRef) {
        if (!refCode.isEmpty()) { // the anchor's own date, so that a stale date from the list cannot skip records
            const RowSet r =
                ctx.db.select("SELECT INSPT_DT FROM " + kHeader +
                                  " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                              {dept, site, product, refCode});
            if (!r.isEmpty())
                refDate = r.text(0, "INSPT_DT");
        }
        where << (work == u"PRE"    ? u"(INSPT_DT, IN_CD) > (?, ?)"_s
                  : work == u"NEXT" ? u"(INSPT_DT, IN_CD) < (?, ?)"_s
                                    : u"(INSPT_DT, IN_CD) <= (?, ?)"_s);
        binds << refDate << (refCode.isEmpty() ? u"\uFFFF"_s : refCode);
    }
    const QString order = hasRef && work == u"PRE" ? u" ASC"_s : u" DESC"_s;
    RowSet rs = ctx.db.select("SELECT * FROM " + kHeader + " WHERE " + where.join(" AND ") + " ORDER BY INSPT_DT" +
                                  order + ", IN_CD" + order + " LIMIT " + QString::number(kPageSize),
                              binds);
    if (hasRef && work == u"PRE")
        std::reverse(rs.rows.begin(), rs.rows.end());
    ctx.setRows(rs);
    return 0;
}

// The header row. The code alone finds it in a database of one site; with the department, site and product a code
// repeated in another site never brings that site's record along.
int headerProc(ProcContext& ctx)
{
    const QString code = ctx.has("IN_CD") ? ctx.text("IN_CD") : ctx.positional(0).toString();
    QString sql = "SELECT * FROM " + kHeader + " WHERE IN_CD = ?";
    QVariantList binds{code};
    for (const QString& k : {u"BuMunCode"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s}) {
        if (ctx.has(k)) {
            sql += k == u"BuMunCode" ? u" AND 부문코드 = ?"_s : " AND " + k + " = ?";
            binds << ctx.text(k);
        }
    }
    ctx.setRows(ctx.db.select(sql, binds));
    return 0;
}

// The site's sieves in display order, without the pan (every material's set ends with it anyway).
int sieveListProc(ProcContext& ctx)
{
    ctx.setRows(ctx.db.select("SELECT SIEVE_CD, SIEVE_NM1 AS SIEVE_NM, ORDNO, LOGNO, GUP, GDOWN, JORIP "
                              "FROM QMSSIEVESIZE WHERE SIEVE_CD <> ? ORDER BY ORDNO, SIEVE_CD",
                              {QString::fromLatin1(kPanSieveCode)}));
    return 0;
}

// ---- writes

// A new header dated today, calculation version "1" unless the document says otherwise.
int insertProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx);
    const QList<SaveRow> rows = doc.allRows();
    if (rows.isEmpty())
        return qcdb::procFinish(ctx, kNoRecord, u"문서가 비어 있습니다"_s);
    const SaveRow& r = rows.first();
    const QString prog = r.value("PROG_CD").isEmpty() ? u"QCC_0005_01"_s : r.value("PROG_CD");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    qcdb::WriteTransaction tx(ctx.db);
    const QString code = qcdb::newRecordCode(ctx.db, prog, today);
    insertRow(ctx.db, kHeader,
              {{u"부문코드"_s, r.value("부문코드")},
               {u"SUBSITE_CD"_s, r.value("SUBSITE_CD")},
               {u"PRODUCT_CD"_s, r.value("PRODUCT_CD")},
               {u"IN_CD"_s, code},
               {u"INSPT_DT"_s, today},
               {u"V_DIV"_s, r.value("V_DIV").isEmpty() ? u"1"_s : r.value("V_DIV")}});
    tx.commit();
    ctx.setOutput("@RS_IN_CD", code);
    return qcdb::procFinish(ctx, 0);
}

void deleteAggregateRow(qcdb::QcDatabase& db, const QVariantList& key, const QString& sub)
{
    const QVariantList rowKey{key[0], key[1], key[3], sub};
    for (const QString& t : {kSieve, kFine, kCoarse})
        db.exec("DELETE FROM " + t + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?", rowKey);
    db.exec("DELETE FROM " + kDetail +
                " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?",
            key + QVariantList{sub});
}

// The whole record with its aggregate, sieve and test rows.
int deleteProc(ProcContext& ctx)
{
    const QString dept =
        ctx.has("@AS_BuMunCode") ? ctx.text("@AS_BuMunCode") : qcdb::procArg(ctx, u"@AS_BUMUNCODE"_s, 0);
    const QVariantList key{dept, qcdb::procArg(ctx, u"@AS_SUBSITE_CD"_s, 1), qcdb::procArg(ctx, u"@AS_PRODUCT_CD"_s, 2),
                           qcdb::procArg(ctx, u"@AS_IN_CD"_s, 3)};
    qcdb::WriteTransaction tx(ctx.db);
    const RowSet subs = ctx.db.select("SELECT SUB_IN_CD FROM " + kDetail +
                                          " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                                      key);
    for (int i = 0; i < subs.size(); ++i)
        deleteAggregateRow(ctx.db, key, subs.text(i, "SUB_IN_CD"));
    ctx.db.exec("DELETE FROM " + kHeader + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                key);
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

// What an aggregate row holds in the tables of its own rows (its sieve masses, its moisture tests): listed by the
// record's code and the row's, saved and deleted with the row.
qcdb::RowsFamilyDef aggregateRowPartsFamily(const QString& table, const QString& rowKey)
{
    qcdb::RowsFamilyDef def;
    def.table = table;
    def.headerTable = kHeader;
    def.recordKey = {u"부문코드"_s, u"SUBSITE_CD"_s, u"IN_CD"_s, u"SUB_IN_CD"_s};
    def.listKeys = def.recordKey;
    def.rowKey = rowKey;
    return def;
}

// The material's sieve set, chosen by the row's material; a sieve the row has stored shows its stored mass and limits.
qcdb::RowsFamilyDef sieveMassesFamily()
{
    qcdb::RowsFamilyDef def = aggregateRowPartsFamily(kSieve, u"SIEVE_CD"_s);
    def.listProc = kHeader + u"_SIEVE_LST01_SP"_s;
    def.listSet = [](qcdb::QcDatabase& db, const QStringList& keys, const QString& item) {
        return SieveSet_Read(db, keys.value(0), keys.value(1), item);
    };
    def.listSetInput = u"AI_ITEM_CD"_s;
    def.listSetColumn = u"ITEM_CD"_s;
    def.listSetStored = {u"SIEVE_AMT"_s, u"R_MAX"_s, u"R_MIN"_s};
    return def;
}

// A row's moisture tests (a fine aggregate's or a coarse one's), by measurement number.
qcdb::RowsFamilyDef measurementsFamily(const QString& table)
{
    qcdb::RowsFamilyDef def = aggregateRowPartsFamily(table, u"SUB_NO"_s);
    def.orderColumn = u"SUB_NO"_s;
    return def;
}

} // namespace

qcdb::RowsFamilyDef aggregateRowsFamily()
{
    qcdb::RowsFamilyDef def = qcdb::RowsFamilyDef::headerRows(kDetail, kHeader, kAggRowSequence, u"QCC5S"_s,
                                                              qcdb::RowsFamilyDef::Place::FromDocument);
    // Listed with their header's date, lot and plant from the view the grid is hinted with, and saved from its group:
    // every row the form sends is written (a material chosen for a saved row travels unmarked and must not be lost),
    // at the place the document gives; a row marked "추가" draws a new code whatever it carries.
    def.listFrom = kView;
    def.listProc = kHeader + u"_SIEVE_WATER_LST01_SP"_s;
    def.documentGroup = kView;
    def.isNew = [](const SaveRow& row) { return row.value(u"WORK_DIV"_s) == u"추가"; };
    // Each row's sieve masses and moisture tests, held under the record's code and the row's: saved with the row
    // (linked to it by its place in the document; a test takes the row's symbol and the record's work date) and
    // deleted with it.
    def.dependents = {kSieve, kFine, kCoarse};
    def.dependentRowKey = u"SUB_IN_CD"_s;
    def.savedDependents = {{kSieve, {u"SIEVE_CD"_s}, {}, {}},
                           {kFine, {u"SUB_NO"_s}, {u"AGG_MARK"_s}, {u"INSPT_DT"_s}},
                           {kCoarse, {u"SUB_NO"_s}, {u"AGG_MARK"_s}, {u"INSPT_DT"_s}}};
    return def;
}

void registerAggregateTestProcedures()
{
    using qcdb::ProcRegistry;
    // The update is the record family's: the header (a value left out emptied, the work date kept as an empty text
    // so that the list's paging reaches the record) and its aggregate rows with their sieve and test rows, in one
    // transaction. The list, the header read, the insert and the delete are the form's own, registered over the
    // family's.
    qcdb::RecordFamilyDef record;
    record.table = kHeader;
    record.clearableColumns = {u"LOTNO"_s,  u"BP_DIV"_s,  u"LOTSIZE"_s, u"INSPT_CYCLE"_s, u"OPTION_CD"_s, u"REMARK"_s,
                               u"MER_CD"_s, u"INSPTER"_s, u"SPMEMO"_s,  u"S_WMETHOD"_s,   u"G_WMETHOD"_s, u"V_DIV"_s};
    record.dateClearable = true;
    record.rows = {aggregateRowsFamily()};
    qcdb::registerRecordFamily(record);
    ProcRegistry::add(kHeader + "_LST01_SG_SP", listProc, true);
    ProcRegistry::add(kHeader + "_LST01_SP", headerProc, true);
    ProcRegistry::add(kHeader + "_LST02_SP", headerProc, true);
    ProcRegistry::add(u"QMSSIEVESIZE_LIST01_SP"_s, sieveListProc, true);
    ProcRegistry::add(kHeader + "_INS_SP", insertProc);
    ProcRegistry::add(kHeader + "_DEL_SP", deleteProc);
    qcdb::registerRowsList(sieveMassesFamily());
    qcdb::registerRowsList(measurementsFamily(kFine));
    qcdb::registerRowsList(measurementsFamily(kCoarse));
}
