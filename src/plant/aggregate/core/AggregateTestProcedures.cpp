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

QList<SaveRow> groupRows(const qcdb::SaveDocument& doc, const QString& table)
{
    for (const qcdb::SaveGroup& g : doc.groups)
        if (g.name.compare(table, Qt::CaseInsensitive) == 0)
            return g.rows;
    return {};
}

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

// Inserts rows into one table with as few statements as the bound values allow: multi-row INSERTs of at most
// kBindsPerStatement values (SQLite's oldest limit is 999), each over every column that any of the rows gives, each
// value put through the same checks as one row's. A column a row does not give is NULL, as it would be left out of that
// row's own INSERT (these tables' columns have no defaults). A whole lot then costs one statement a table instead of
// one a row; on a server every statement is a prepare, an execute and a release.
constexpr int kBindsPerStatement = 900;

void insertRows(qcdb::QcDatabase& db, const QString& table, const QList<QList<QPair<QString, QString>>>& rows)
{
    QList<qcdb::ColumnDef> given;
    QList<QVariantList> values;
    for (const qcdb::ColumnDef& c : db.columns(table)) {
        bool any = false;
        QVariantList column;
        for (const QList<QPair<QString, QString>>& fields : rows) {
            // The last of a name given twice wins (the keys the procedure sets come last).
            const QString* value = nullptr;
            for (const auto& f : fields)
                if (f.first.compare(c.name, Qt::CaseInsensitive) == 0)
                    value = &f.second;
            any = any || value;
            column << (value ? columnValue(c, *value) : QVariant());
        }
        if (any) {
            given << c;
            values << column;
        }
    }
    if (given.isEmpty())
        return;
    QStringList names;
    for (const qcdb::ColumnDef& c : given)
        names << c.name;
    const QString oneRow = u"("_s + QStringList(names.size(), u"?"_s).join(u", "_s) + u")"_s;
    const int perStatement = std::max(1, kBindsPerStatement / int(names.size()));
    for (int first = 0; first < rows.size(); first += perStatement) {
        const int n = std::min(perStatement, int(rows.size()) - first);
        QVariantList binds;
        for (int r = first; r < first + n; ++r)
            for (const QVariantList& column : values)
                binds << column[r];
        db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES " + QStringList(n, oneRow).join(u", "_s),
                binds);
    }
}

// "?, ?, …" for n values.
QString marksFor(qsizetype n)
{
    return QStringList(n, u"?"_s).join(u", "_s);
}

QList<QPair<QString, QString>> fieldsOf(const SaveRow& row)
{
    QList<QPair<QString, QString>> out;
    for (const qcdb::SaveField& f : row.fields)
        out.append({f.name, f.value});
    return out;
}

bool isEmptyRow(const SaveRow& row)
{
    for (const qcdb::SaveField& f : row.fields)
        if (!f.value.trimmed().isEmpty())
            return false;
    return true;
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

// The aggregate rows of a record whose header the document names. Every aggregate row received is written: a row
// marked "추가" (or one without a code) gets a new SUB_IN_CD, any other row is written under its own whatever its
// WORK_DIV (a material chosen for a saved row travels with an empty WORK_DIV and must not be lost). The sieve and
// test rows of each aggregate row are replaced by those the document links to it by ORDNO; test rows take the real
// SUB_IN_CD, the aggregate row's symbol and the record's work date.
int updateProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx);
    const QList<SaveRow> heads = groupRows(doc, kHeader);
    if (heads.isEmpty())
        return qcdb::procFinish(ctx, kNoRecord, u"머리 자료가 없습니다"_s);
    const SaveRow& h = heads.first();
    const QString dept = h.value("부문코드"), site = h.value("SUBSITE_CD"), product = h.value("PRODUCT_CD"),
                  code = h.value("IN_CD");
    const QVariantList key{dept, site, product, code};

    qcdb::WriteTransaction tx(ctx.db);
    // Header: every column but the key takes the document's value; one left out is empty. The work date is kept as
    // an empty text rather than NULL so that the list's paging by date reaches the record; an empty plant is NULL,
    // which is how the readers ask for "no plant". An update that finds no header writes nothing (the transaction
    // is left without a commit).
    QStringList sets;
    QVariantList binds;
    QString insptDt;
    for (const qcdb::ColumnDef& c : ctx.db.columns(kHeader)) {
        if (QStringList{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD"}.contains(c.name, Qt::CaseInsensitive))
            continue;
        QString v = h.value(c.name);
        if (c.name.compare("INSPT_DT", Qt::CaseInsensitive) == 0)
            insptDt = v;
        sets << c.name + " = ?";
        if (c.name.compare("BP_DIV", Qt::CaseInsensitive) == 0 && v.trimmed().isEmpty())
            binds << QVariant();
        else if (c.name.compare("INSPT_DT", Qt::CaseInsensitive) == 0)
            binds << v;
        else
            binds << (v.isEmpty() && c.isText() ? QVariant() : columnValue(c, v));
    }
    if (ctx.db.exec("UPDATE " + kHeader + " SET " + sets.join(", ") +
                        " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                    binds + key) == 0)
        return qcdb::procFinish(ctx, kNoRecord, u"시험자료가 없습니다"_s);

    // Aggregate rows, in the document's order; ORDNO links them to their sieve and test rows. A saved row's old
    // contents give way to what the form holds now; an added one (or one without a code) draws a new code.
    struct Agg
    {
        QString ordNo, subInCd, mark;
    };
    QList<Agg> aggs;
    QStringList replaced;
    QList<QList<QPair<QString, QString>>> details;
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    bool sequenceReady = false;
    for (const SaveRow& r : groupRows(doc, kView)) {
        if (r.fields.isEmpty())
            continue;
        QString sub = r.value("SUB_IN_CD").trimmed();
        const bool added = r.value("WORK_DIV") == u"추가";
        if (!sub.isEmpty() && !added) {
            replaced << sub;
        } else {
            if (!sequenceReady)
                qcdb::ensureSequence(ctx.db, kAggRowSequence, u"QCC5S"_s);
            sequenceReady = true;
            if (qcdb::drawSequence(ctx.db, kAggRowSequence, today, &sub) != 0)
                throw qcdb::DbError(u"채번실패"_s);
        }
        QList<QPair<QString, QString>> f = fieldsOf(r);
        f.append({u"부문코드"_s, dept});
        f.append({u"SUBSITE_CD"_s, site});
        f.append({u"PRODUCT_CD"_s, product});
        f.append({u"IN_CD"_s, code});
        f.append({u"SUB_IN_CD"_s, sub});
        details << f;
        aggs.append({r.value("ORDNO").trimmed(), sub, r.value("AGG_MARK")});
    }
    if (!replaced.isEmpty())
        ctx.db.exec("DELETE FROM " + kDetail +
                        " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ? AND SUB_IN_CD IN (" +
                        marksFor(replaced.size()) + ")",
                    key + QVariantList(replaced.begin(), replaced.end()));
    insertRows(ctx.db, kDetail, details);

    // Sieve and test rows: those of every aggregate row in the document are replaced.
    if (!aggs.isEmpty()) {
        QVariantList rowKey{dept, site, code};
        for (const Agg& a : aggs)
            rowKey << a.subInCd;
        for (const QString& t : {kSieve, kFine, kCoarse})
            ctx.db.exec("DELETE FROM " + t + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD IN (" +
                            marksFor(aggs.size()) + ")",
                        rowKey);
    }
    auto owner = [&](const SaveRow& r) -> const Agg* {
        const QString ord = r.value("ORDNO").trimmed();
        for (const Agg& a : aggs)
            if (!ord.isEmpty() && a.ordNo == ord)
                return &a;
        return nullptr;
    };
    QList<QList<QPair<QString, QString>>> sieves;
    for (const SaveRow& r : groupRows(doc, kSieve)) {
        const Agg* a = owner(r);
        if (!a || isEmptyRow(r) || r.value("SIEVE_CD").trimmed().isEmpty())
            continue;
        QList<QPair<QString, QString>> f = fieldsOf(r);
        f.append({u"부문코드"_s, dept});
        f.append({u"SUBSITE_CD"_s, site});
        f.append({u"IN_CD"_s, code});
        f.append({u"SUB_IN_CD"_s, a->subInCd});
        sieves << f;
    }
    insertRows(ctx.db, kSieve, sieves);
    for (const QString& table : {kFine, kCoarse}) {
        QList<QList<QPair<QString, QString>>> tests;
        for (const SaveRow& r : groupRows(doc, table)) {
            const Agg* a = owner(r);
            if (!a || r.value("SUB_NO").trimmed().isEmpty())
                continue;
            QList<QPair<QString, QString>> f = fieldsOf(r);
            f.append({u"부문코드"_s, dept});
            f.append({u"SUBSITE_CD"_s, site});
            f.append({u"IN_CD"_s, code});
            f.append({u"SUB_IN_CD"_s, a->subInCd});
            f.append({u"AGG_MARK"_s, a->mark});
            f.append({u"INSPT_DT"_s, insptDt});
            tests << f;
        }
        insertRows(ctx.db, table, tests);
    }
    tx.commit();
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
    qcdb::RowsFamilyDef def;
    def.table = kDetail;
    def.headerTable = kHeader;
    // Listed with their header's date, lot and plant from the view; saved by the record's update, which stores each
    // row's sieve and test rows under the code the row is given.
    def.listFrom = kView;
    def.listProc = kHeader + u"_SIEVE_WATER_LST01_SP"_s;
    def.dependents = {kSieve, kFine, kCoarse};
    def.dependentRowKey = u"SUB_IN_CD"_s;
    return def;
}

void registerAggregateTestProcedures()
{
    using qcdb::ProcRegistry;
    ProcRegistry::add(kHeader + "_LST01_SG_SP", listProc, true);
    ProcRegistry::add(kHeader + "_LST01_SP", headerProc, true);
    ProcRegistry::add(kHeader + "_LST02_SP", headerProc, true);
    ProcRegistry::add(u"QMSSIEVESIZE_LIST01_SP"_s, sieveListProc, true);
    ProcRegistry::add(kHeader + "_INS_SP", insertProc);
    ProcRegistry::add(kHeader + "_UDT01_SP", updateProc);
    ProcRegistry::add(kHeader + "_DEL_SP", deleteProc);
    qcdb::registerRowsFamily(aggregateRowsFamily());
    qcdb::registerRowsList(sieveMassesFamily());
    qcdb::registerRowsList(measurementsFamily(kFine));
    qcdb::registerRowsList(measurementsFamily(kCoarse));
}
