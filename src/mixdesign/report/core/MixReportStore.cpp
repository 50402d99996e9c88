/*
 * Stores mix reports and material option sets, each as one header record with material rows under
 * the same four-part key. The upper half holds the bodies of the stored procedures and registers
 * them by name; the lower half holds the client functions that build the documents and call those
 * names. A save goes from the record through a header and a material document to one update
 * procedure, which checks both before it opens its transaction. The column lists and table names
 * are shared by both halves, so a change to them alters what is sent and what is stored together.
 */
#include "mixdesign/report/core/MixReportStore.h"

#include "framework/core/SiteConfig.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/core/RefMemo.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDir>

using namespace Qt::StringLiterals;
using qcdb::ProcContext;
using qcdb::SaveRow;

namespace {

// These names serve both as table names in the statements and as root names of the documents the
// client functions build.
const QString kReport = u"QM_QCG_0005"_s;
const QString kReportRows = u"QM_QCG_0005_JAERYO"_s;
const QString kSet = u"QM_QCG_0009"_s;
const QString kSetRows = u"QM_QCG_0009_ITEMKIJUN"_s;
// The number a new set carries in IN_NM until it is given another; countNewSets looks for exactly
// this text.
const QString kNewSetNumber = u"0"_s;
const QString kNewSetExists = u"동일한 신규자재옵션NO 0 이 존재합니다."_s;

QString today()
{
    // The fixed-width form makes text order equal to date order, which Period_Load relies on when
    // it compares two such dates as text.
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

} // namespace

// ---- procedures

namespace mixdesign::procs {
namespace {

QVariantList argKey(const ProcContext& ctx)
{
    // The order is fixed: deleteProc binds this list to whereKey() and tests entry 3 as the
    // record's code.
    return {qcdb::procArg(ctx, u"@AS_BuMunCode"_s, 0), qcdb::procArg(ctx, u"@AS_SUBSITE_CD"_s, 1),
            qcdb::procArg(ctx, u"@AS_PRODUCT_CD"_s, 2), qcdb::procArg(ctx, u"@AS_IN_CD"_s, 3)};
}

int count(qcdb::QcDatabase& db, const QString& table, const QVariantList& key)
{
    // The table name is joined into the statement text, so it has to come from the constants
    // above; only the key values are bound.
    return db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + whereKey(), key).toInt();
}

QString reportListStatement(bool start, bool end)
{
    QString sql = u"SELECT * FROM QM_QCG_0005 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?"_s;
    if (start)
        sql += u" AND PRN_DT >= ?"_s;
    // Without an end date the condition still drops reports that have no issue date, just as a
    // comparison with a date would. The statement therefore has three, four or five question
    // marks, depending on which ends are given.
    sql += end ? u" AND PRN_DT <= ?"_s : u" AND PRN_DT IS NOT NULL"_s;
    return sql + u" ORDER BY PRN_DT DESC, IN_CD DESC"_s;
}

int listReports(ProcContext& ctx)
{
    // Values are read by position: department, site, product, start, end. A blank start or end is
    // left out of the binds by the same test that leaves its condition out of the statement; the
    // two tests must stay alike, or values land on the wrong question marks.
    auto text = [&](int pos) { return ctx.positional(pos).toString().trimmed(); };
    QVariantList binds{text(0), text(1), text(2)};
    if (!text(3).isEmpty())
        binds << text(3);
    if (!text(4).isEmpty())
        binds << text(4);
    ctx.setRows(ctx.db.select(reportListStatement(!text(3).isEmpty(), !text(4).isEmpty()), binds));
    return 0;
}

// The report's columns as the header document gives them; a saved column it leaves out was emptied. Material rows
// must name their GUBUN_CD and no other report.
int updateReport(ProcContext& ctx)
{
    const QList<SaveRow> header = recordsOf(ctx, u"@MYXML"_s);
    // The code is checked before keyOf builds the key, so a header without one is refused before
    // any table is touched.
    if (header.isEmpty() || header.first().value(u"IN_CD"_s).trimmed().isEmpty())
        return fail(ctx, 4001, u"수정할 자료의 코드가 없습니다."_s);
    const RecordKey key = keyOf(header.first());
    const QList<SaveRow> rows = recordsOf(ctx, u"@MYXML_JAERYO"_s);
    QStringList gubun;
    for (const SaveRow& r : rows) {
        const QString g = r.value(u"GUBUN_CD"_s).trimmed();
        // One bad row refuses the whole save, before the transaction opens. A row may leave IN_CD
        // out, but if it gives one it must be the header's; a blank or repeated GUBUN_CD is
        // refused because it tells the rows of one report apart.
        if ((r.has(u"IN_CD"_s) && r.value(u"IN_CD"_s) != key.values[3].toString()) || g.isEmpty() || gubun.contains(g))
            return fail(ctx, 4001, u"수정할 자료의 코드가 없습니다."_s);
        gubun << g;
    }
    qcdb::WriteTransaction tx(ctx.db);
    // The existence check is made inside the transaction that also does the update, and returns
    // before anything is written.
    if (count(ctx.db, kReport, key.values) == 0)
        return fail(ctx, 4002, u"수정할 자료가 없습니다."_s);
    updateColumns(ctx.db, kReport, whereKey(), key.values, header.first(), mixdesign::MixReport_SavedColumns());
    // The test is for the document, not for rows in it: a call that passes no material document
    // leaves the stored rows as they are.
    if (ctx.has(u"@MYXML_JAERYO"_s))
        replaceRows(ctx.db, kReportRows, key, rows);
    tx.commit();
    return ok(ctx);
}

// Reads every column of one row as name/value pairs, keys and the given columns left out.
QList<QPair<QString, QString>> rowFields(const qcdb::RowSet& rs, int r, const QStringList& skip)
{
    // Null columns are left out, so a copy does not name them in its insert, while empty texts are
    // kept. The keys are dropped because the copy gets its own. Names are compared without regard
    // to case.
    QList<QPair<QString, QString>> out;
    for (const QString& c : rs.columns)
        if (!keyColumns().contains(c, Qt::CaseInsensitive) && !skip.contains(c, Qt::CaseInsensitive) &&
            !rs.value(r, c).isNull())
            out.append({c, rs.text(r, c)});
    return out;
}

// A new report of the document's department, site and product, holding the values and material rows of the report
// COPY_IN_CD names (when it names one that exists), issued today.
int insertReport(ProcContext& ctx)
{
    const QList<SaveRow> rows = recordsOf(ctx, u"@MYXML"_s);
    if (rows.isEmpty())
        return fail(ctx, 4001, u"등록할 자료가 없습니다."_s);
    const SaveRow& row = rows.first();
    const QVariantList site3{row.value(u"부문코드"_s), row.value(u"SUBSITE_CD"_s), row.value(u"PRODUCT_CD"_s)};
    // The program code is what insertNumbered is given to number the record; a blank one falls
    // back to that of the report form.
    QString progCd = row.value(u"PROG_CD"_s).trimmed();
    if (progCd.isEmpty())
        progCd = u"QCG_0005_01"_s;
    const QString copyCd = row.value(u"COPY_IN_CD"_s).trimmed();
    qcdb::WriteTransaction tx(ctx.db);
    QList<QPair<QString, QString>> fields;
    qcdb::RowSet copyRows;
    if (!copyCd.isEmpty()) {
        const QVariantList copyKey = site3 + QVariantList{copyCd};
        const qcdb::RowSet src = ctx.db.select("SELECT * FROM " + kReport + " WHERE " + whereKey(), copyKey);
        // PRN_DT is skipped here because today's date is added below; copying it as well would
        // name the column twice. If the source report does not exist, the list stays empty and the
        // new report starts with its keys and issue date only.
        if (!src.isEmpty())
            fields = rowFields(src, 0, {u"PRN_DT"_s});
        copyRows =
            ctx.db.select("SELECT * FROM " + kReportRows + " WHERE " + whereKey() + " ORDER BY GUBUN_CD", copyKey);
    }
    fields.append({u"PRN_DT"_s, today()});
    // The header goes in first because its new code is needed as the key of every copied material
    // row.
    const QString code = insertNumbered(ctx.db, kReport, progCd, site3, fields);
    QList<QList<QPair<QString, QString>>> records;
    for (int r = 0; r < copyRows.size(); ++r) {
        QList<QPair<QString, QString>> f = rowFields(copyRows, r, {});
        // rowFields removed the source's keys, so the first three are put back from the document
        // and IN_CD gets the new code. A source with rows 2, 3 and 4 thus gives three rows with
        // the same GUBUN_CD under the new report.
        for (int i = 0; i < 3; ++i)
            f.append({keyColumns()[i], site3[i].toString()});
        f.append({u"IN_CD"_s, code});
        records << f;
    }
    qcdb::insertRecordRows(ctx.db, kReportRows, records);
    tx.commit();
    ok(ctx);
    // The code is handed out only after the commit, so a caller that receives it can read the
    // report at once.
    ctx.setOutput(u"@RS_IN_CD"_s, code);
    return 0;
}

// A record with its rows.
qcdb::ProcFn deleteProc(const QString& table, const QString& rowTable)
{
    // The table names are captured by copy, since the returned function is kept by the registry
    // and runs long after the arguments are gone.
    return [=](ProcContext& ctx) {
        const QVariantList key = argKey(ctx);
        if (key[3].toString().trimmed().isEmpty())
            return fail(ctx, 4001, u"삭제할 자료의 코드가 없습니다."_s);
        qcdb::WriteTransaction tx(ctx.db);
        if (count(ctx.db, table, key) == 0)
            return fail(ctx, 4002, u"삭제할 자료가 없습니다."_s);
        // The rows go before their record, so at no step do rows exist without it, and the single
        // transaction keeps the two deletes together.
        ctx.db.exec("DELETE FROM " + rowTable + " WHERE " + whereKey(), key);
        ctx.db.exec("DELETE FROM " + table + " WHERE " + whereKey(), key);
        tx.commit();
        return ok(ctx);
    };
}

int listSets(ProcContext& ctx)
{
    ctx.setRows(
        ctx.db.select(u"SELECT * FROM QM_QCG_0009 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                      "ORDER BY IN_CD"_s,
                      {ctx.positional(0).toString(), ctx.positional(1).toString(), ctx.positional(2).toString()}));
    return 0;
}

int countNewSets(qcdb::QcDatabase& db, const QVariantList& site3)
{
    // Used by both createOptionSet and insertSet, so the early check and the deciding one apply
    // the same rule.
    return db
        .scalar(u"SELECT COUNT(IN_CD) FROM QM_QCG_0009 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                "AND IN_NM = ?"_s,
                site3 + QVariantList{kNewSetNumber})
        .toInt();
}

// A new set numbered "0", registered today. A second unnamed set would be one the users cannot tell apart, so it is
// refused here too, where two clients cannot both pass the form's check.
int insertSet(ProcContext& ctx)
{
    const QList<SaveRow> rows = recordsOf(ctx, u"@MYXML"_s);
    if (rows.isEmpty())
        return fail(ctx, 4001, u"등록할 자료가 없습니다."_s);
    const SaveRow& row = rows.first();
    const QVariantList site3{row.value(u"부문코드"_s), row.value(u"SUBSITE_CD"_s), row.value(u"PRODUCT_CD"_s)};
    QString progCd = row.value(u"PROG_CD"_s).trimmed();
    if (progCd.isEmpty())
        progCd = u"QCG_0009_01"_s;
    qcdb::WriteTransaction tx(ctx.db);
    // The count runs in the same transaction as the insert that depends on it; counting before the
    // transaction opened would let another client add a set in between.
    if (countNewSets(ctx.db, site3) > 0)
        return fail(ctx, 4003, kNewSetExists);
    // Only the number and the date are stored: a new set has no material rows until updateSet
    // writes them.
    const QString code =
        insertNumbered(ctx.db, kSet, progCd, site3, {{u"IN_NM"_s, kNewSetNumber}, {u"IN_DT"_s, today()}});
    tx.commit();
    ok(ctx);
    ctx.setOutput(u"@RS_IN_CD"_s, code);
    return 0;
}

// The set's columns as the header document gives them (the display texts 설계번호 and 관리자 are no columns), and its
// material rows replaced by those of the 17 keys, in the fixed order.
int updateSet(ProcContext& ctx)
{
    const QList<SaveRow> header = recordsOf(ctx, u"@MYXML"_s);
    if (header.isEmpty() || header.first().value(u"IN_CD"_s).trimmed().isEmpty())
        return fail(ctx, 4001, u"수정할 자료의 코드가 없습니다."_s);
    const RecordKey key = keyOf(header.first());
    QList<SaveRow> rows;
    QList<int> taken;
    for (const SaveRow& r : recordsOf(ctx, u"@MYXML_ITEMKIJUN"_s)) {
        // A row of another set refuses the whole save, whereas a row whose name is not one of the
        // fixed keys, or repeats one already taken, is merely passed over. Of two rows with the
        // same name the first is kept.
        if (r.has(u"IN_CD"_s) && r.value(u"IN_CD"_s) != key.values[3].toString())
            return fail(ctx, 4001, u"수정할 자료의 코드가 없습니다."_s);
        const int i = mixdesign::OptionSet_RowOf(r.value(u"ITEM_KIJUN_NM"_s));
        if (i < 0 || taken.contains(i))
            continue;
        SaveRow row = r;
        // The name and the order number are removed as sent and written back from the fixed list,
        // so the stored spelling and order do not depend on the client. A row matching index 4
        // gets that entry's key and SUNBUN "5", wherever it stood in the document.
        row.fields.erase(std::remove_if(row.fields.begin(), row.fields.end(),
                                        [](const qcdb::SaveField& f) {
                                            return f.name.compare(u"ITEM_KIJUN_NM"_s, Qt::CaseInsensitive) == 0 ||
                                                   f.name.compare(u"SUNBUN"_s, Qt::CaseInsensitive) == 0;
                                        }),
                         row.fields.end());
        row.fields.append({u"ITEM_KIJUN_NM"_s, mixdesign::OptionSet_Rows()[i].key});
        row.fields.append({u"SUNBUN"_s, QString::number(i + 1)});
        rows << row;
        taken << i;
    }
    qcdb::WriteTransaction tx(ctx.db);
    if (count(ctx.db, kSet, key.values) == 0)
        return fail(ctx, 4002, u"수정할 자료가 없습니다."_s);
    updateColumns(ctx.db, kSet, whereKey(), key.values, header.first(), mixdesign::OptionSet_HeaderColumns());
    // As with reports, a call without the material document changes the header only.
    if (ctx.has(u"@MYXML_ITEMKIJUN"_s))
        replaceRows(ctx.db, kSetRows, key, rows, false);
    tx.commit();
    return ok(ctx);
}

} // namespace
} // namespace mixdesign::procs

// The listing procedures are registered with a third argument of true, the inserting, updating and
// deleting ones without it. The names must match those used by the client calls below, which find
// a procedure by its text alone.
void registerMixReportProcedures()
{
    using namespace mixdesign::procs;
    using qcdb::ProcRegistry;
    ProcRegistry::add(u"QM_QCG_0005_LST01_SP"_s, listReports, true);
    ProcRegistry::add(u"QM_QCG_0005_JAERYO_LST01_SP"_s, listProc(kReportRows, u"IN_CD"_s, u"GUBUN_CD"_s), true);
    ProcRegistry::add(u"QM_QCG_0005_UDT01_SP"_s, updateReport);
    ProcRegistry::add(u"QM_QCG_0005_INS01_SP"_s, insertReport);
    ProcRegistry::add(u"QM_QCG_0005_DEL_SP"_s, deleteProc(kReport, kReportRows));
    ProcRegistry::add(u"QM_QCG_0009_LST01_SP"_s, listSets, true);
    ProcRegistry::add(u"QM_QCG_0009_ITEMKIJUN_LST01_SP"_s, listProc(kSetRows, u"IN_CD"_s, u"SUNBUN"_s), true);
    ProcRegistry::add(u"QM_QCG_0009_INS01_SP"_s, insertSet);
    ProcRegistry::add(u"QM_QCG_0009_UDT01_SP"_s, updateSet);
    ProcRegistry::add(u"QM_QCG_0009_DEL_SP"_s, deleteProc(kSet, kSetRows));
}

QString mixReportListStatement()
{
    // Gives the form with both ends set, which has five question marks: department, site, product,
    // start and end.
    return mixdesign::procs::reportListStatement(true, true);
}

// ---- client calls

namespace mixdesign {
namespace {

// The key parameters carry the names argKey asks for, in the same order. A database error becomes
// a result that says the call was not run, so callers handle one kind of failure and need no catch
// of their own.
SaveResult callDelete(qcdb::QcDatabase& db, const QString& proc, const MixKey& key)
{
    try {
        qcdb::ProcCall call(db, proc);
        call.addReturnValue();
        call.addInput(u"@AS_BuMunCode"_s, key.dept, 9);
        call.addInput(u"@AS_SUBSITE_CD"_s, key.site, 9);
        call.addInput(u"@AS_PRODUCT_CD"_s, key.product, 9);
        call.addInput(u"@AS_IN_CD"_s, key.inCd, 21);
        call.addOutput(u"@RS_ERROR"_s, 4);
        call.addOutput(u"@RS_MSG"_s, 1000);
        return saveResult::fromCall(call, call.execute());
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

QStringList reportKeyValues(const MixKey& key)
{
    // Runs parallel to keyNames: the documents pair names and values by position, so both lists
    // must change together.
    return {key.dept, key.site, key.product, key.inCd};
}

const QStringList& keyNames()
{
    static const QStringList k = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s};
    return k;
}

// Makes a document of a single record; values must have the length and order of layout.
QByteArray insertDocument(const QString& root, const QStringList& layout, const QStringList& values)
{
    MixSaveDoc doc(root, layout);
    doc.addRecord(values);
    return doc.bytes();
}

} // namespace

const QStringList& MixReport_SavedColumns()
{
    // Read on both sides of a save: MixReport_HeaderDocument sends these columns and updateReport
    // stores them. A name added here must therefore exist in the report table, and the form must
    // fill its cell, or every save empties it.
    static const QStringList cols = {
        u"YEJUNG_TIME"_s,  u"KIKAN"_s,      u"SUSIN_NM"_s,     u"BUYEE"_s,        u"BALSONG_GB"_s,   u"PRN_GB"_s,
        u"JUSO"_s,         u"ITEMCFG_NM"_s, u"PRN_DT"_s,       u"BEAHAPBI"_s,     u"SERKE_CD"_s,     u"SERKE_IN_CD"_s,
        u"SERKE_NO"_s,     u"SERKE_NO2"_s,  u"CUST_CD"_s,      u"CUST_NM"_s,      u"SUSIN_CD"_s,     u"FILD_CD"_s,
        u"FILD_NM"_s,      u"ITEMCFG_CD"_s, u"SERKEJA_CD"_s,   u"SERKEJA_NM"_s,   u"CON_GB"_s,       u"CHISU"_s,
        u"KANGDO"_s,       u"SLUMP"_s,      u"WBWC_PYOSI"_s,   u"TOTAL_GB"_s,     u"TOTAL_KJ"_s,     u"AIR_KJ"_s,
        u"ONDO_GB"_s,      u"ONDO_KJ"_s,    u"KANGDODAY_KJ"_s, u"WC_MAX_GB"_s,    u"WC_MAX_KJ"_s,    u"C_MAX_MIN_GB"_s,
        u"C_MAX_MIN_KJ"_s, u"WB_MAX_GB"_s,  u"WB_MAX_KJ"_s,    u"B_MAX_MIN_GB"_s, u"B_MAX_MIN_KJ"_s, u"SLUMP_KJ"_s,
        u"C_DIS_GB"_s,     u"C_DIS_KJ"_s,   u"WB"_s,           u"WC"_s,           u"SA"_s,           u"YUMHWAMUL"_s,
        u"REMARK"_s};
    return cols;
}

QString MixReport_SaveRefusal(const ReportCells& header)
{
    if (header.value(u"SUSIN_NM"_s).trimmed().isEmpty())
        return u"수신처명이 누락되어있어서 저장할수가 없습니다."_s;
    // When the combined cell exists it decides alone, even if it is empty. Otherwise the two parts
    // are joined before the test, so either one is enough: a filled BEAHAPBI with an empty
    // SERKE_CD passes.
    const QString mix = header.contains(u"배합비/설계코드"_s)
                            ? header.value(u"배합비/설계코드"_s)
                            : header.value(u"BEAHAPBI"_s) + header.value(u"SERKE_CD"_s);
    if (mix.trimmed().isEmpty())
        return u"배합비가 누락되어있어서 저장할수가 없습니다."_s;
    return QString();
}

QByteArray MixReport_HeaderDocument(const MixKey& key, const ReportCells& header)
{
    QStringList values = reportKeyValues(key);
    // A cell the header lacks is sent as empty text and so clears the stored value; callers must
    // pass the whole header, not just the changed cells.
    for (const QString& c : MixReport_SavedColumns())
        values << header.value(c);
    MixSaveDoc doc(kReport, keyNames() + MixReport_SavedColumns());
    doc.addRecord(values);
    return doc.bytes();
}

QByteArray MixReport_MaterialDocument(const MixKey& key, const MixReportRecord& r)
{
    QStringList layout = keyNames();
    const QStringList& slotNames = Report_SlotColumns();
    // Only slots shown on the report become columns of the document. A shown list shorter than the
    // slot list counts the remaining slots as not shown.
    for (int i = 0; i < slotNames.size(); ++i)
        if (i < r.shown.size() && r.shown[i])
            layout << slotNames[i];
    layout << u"GUBUN_CD"_s << u"WC"_s << u"SA"_s;
    MixSaveDoc doc(kReportRows, layout);
    // The three codes must differ, since updateReport refuses a repeated GUBUN_CD. The pointers
    // refer into r, which outlives this list.
    const QList<QPair<QString, const ReportCells*>> rows = {
        {u"2"_s, &r.print}, {u"3"_s, &r.design}, {u"4"_s, &r.report}};
    for (const auto& [gubun, cells] : rows) {
        QStringList values = reportKeyValues(key);
        // The first four layout entries are the keys already in values, so filling starts at 4.
        // With two slots shown the layout has 4 + 2 + 3 = 9 columns, and the loop adds those at 4
        // to 8.
        for (int i = 4; i < layout.size(); ++i)
            values << (layout[i] == u"GUBUN_CD" ? gubun : cells->value(layout[i]));
        doc.addRecord(values);
    }
    return doc.bytes();
}

qcdb::RowSet MixReport_List(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                            const QString& start, const QString& end)
{
    // The values stand in the order listReports reads them; an empty start or end leaves the
    // period open on that side.
    return Mix_ListProc(db, u"QM_QCG_0005_LST01_SP"_s, {dept, site, product, start, end});
}

QList<int> MixReport_CustomerRows(const qcdb::RowSet& list, const QString& customerCell)
{
    const qsizetype slash = customerCell.indexOf(u'/');
    // Unlike Register_CellCode, a cell without a slash names no code here: "0012" keeps every row,
    // and "Site A/0012" only those with CUST_CD "0012". The result holds row positions in the
    // given list, in its order.
    const QString code = slash < 0 ? QString() : customerCell.mid(slash + 1);
    QList<int> out;
    for (int r = 0; r < list.size(); ++r)
        if (code.isEmpty() || list.text(r, u"CUST_CD"_s) == code)
            out << r;
    return out;
}

qcdb::RowSet MixReport_Materials(qcdb::QcDatabase& db, const MixKey& key)
{
    return Mix_ListProc(db, u"QM_QCG_0005_JAERYO_LST01_SP"_s, reportKeyValues(key));
}

qcdb::RowSet MixReport_Read(qcdb::QcDatabase& db, const MixKey& key)
{
    // Reads the full row directly rather than through a procedure; the result is empty when no
    // report has the key.
    return db.select("SELECT * FROM " + kReport + " WHERE " + procs::whereKey(), key.binds());
}

SaveResult saveMixReport(qcdb::QcDatabase& db, const MixKey& key, const MixReportRecord& r, const QString& xmlDir)
{
    // The refusal is tested before the documents are built, so a report without recipient or mix
    // never reaches the database.
    const QString refusal = MixReport_SaveRefusal(r.header);
    if (!refusal.isEmpty())
        return SaveResult::notRun(refusal);
    // Both documents go in one call, which lets updateReport store the header and the material
    // rows in one transaction.
    return saveResult::callWithDocuments(
        db, u"QM_QCG_0005_UDT01_SP"_s,
        {{u"@MYXML"_s, u"QCG_0005_01.xml"_s, MixReport_HeaderDocument(key, r.header)},
         {u"@MYXML_JAERYO"_s, u"QCG_0005_01_JAERYO.xml"_s, MixReport_MaterialDocument(key, r)}},
        xmlDir);
}

CreateResult createMixReport(qcdb::QcDatabase& db, const QString& progCd, const QString& dept, const QString& site,
                             const QString& product, const QString& copyInCd, const QString& xmlDir)
{
    const QByteArray doc =
        insertDocument(kReport, {u"PROG_CD"_s, u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"COPY_IN_CD"_s},
                       {progCd, dept, site, product, copyInCd});
    CreateResult out;
    out.result = saveResult::callWithDocuments(db, u"QM_QCG_0005_INS01_SP"_s,
                                               {{u"@MYXML"_s, u"QCG_0005_01.xml"_s, doc}}, xmlDir, &out.inCd);
    // A successful call that handed back no code has it looked up from the sequence of the program
    // code; after a failed call nothing is looked up.
    if (out.result.ok() && out.inCd.isEmpty())
        out.inCd = Sequence_NextOn(db, progCd);
    return out;
}

SaveResult deleteMixReport(qcdb::QcDatabase& db, const MixKey& key)
{
    return callDelete(db, u"QM_QCG_0005_DEL_SP"_s, key);
}

SearchPeriod Period_Load(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                         const QString& progId, const QDate& today)
{
    // The default period, 90 days back up to today. The caller passes today in, so the result
    // depends only on the arguments and the stored data.
    SearchPeriod p{today.addDays(-90).toString(u"yyyy-MM-dd"_s), today.toString(u"yyyy-MM-dd"_s)};
    const QString memo = RefMemo_Load(db, dept, site, product, progId).trimmed();
    if (memo.isEmpty()) {
        // A first opening whose last 90 days hold no report would show an empty list over reports that exist: the
        // period then reaches back to 90 days before the newest report.
        const QString newest = db.scalar(u"SELECT MAX(PRN_DT) FROM "_s + kReport +
                                             u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?"_s,
                                         {dept, site, product})
                                   .toString()
                                   .trimmed();
        const QDate last = QDate::fromString(newest, u"yyyy-MM-dd"_s);
        // Comparing as text is enough because both dates have the same fixed-width form, and the
        // validity test keeps an empty or odd value out. With the newest report 200 days old, the
        // start moves to 290 days before today; the end stays today.
        if (last.isValid() && newest < p.start)
            p.start = last.addDays(-90).toString(u"yyyy-MM-dd"_s);
        return p;
    }
    const qsizetype tilde = memo.indexOf(u'~');
    // The memo is "start~end" as Period_Save writes it. Without a "~" the whole text is the start
    // and the end is empty, which MixReport_List takes as no upper limit. The end is cut to ten
    // characters, the length of yyyy-MM-dd, so text after it is ignored.
    p.start = tilde < 0 ? memo : memo.left(tilde);
    p.end = tilde < 0 ? QString() : memo.mid(tilde + 1, 10);
    return p;
}

SaveResult Period_Save(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                       const QString& progId, const SearchPeriod& period, const QString& xmlDir)
{
    try {
        // The "~" is what Period_Load splits at, so the two must change together. An empty xmlDir
        // is passed on as an empty path instead of a bare file name.
        return testrecords::saveRefMemo(db, dept, site, product, progId, period.start + u"~"_s + period.end,
                                        xmlDir.isEmpty() ? QString() : QDir(xmlDir).filePath(u"REFMEMO.xml"_s));
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

// ---- material option sets

qcdb::RowSet OptionSet_List(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product)
{
    return Mix_ListProc(db, u"QM_QCG_0009_LST01_SP"_s, {dept, site, product});
}

qcdb::RowSet OptionSet_Read(qcdb::QcDatabase& db, const MixKey& key)
{
    return db.select("SELECT * FROM " + kSet + " WHERE " + procs::whereKey(), key.binds());
}

OptionSet OptionSet_Load(qcdb::QcDatabase& db, const MixKey& key, const ReportCells& listRow)
{
    // The header comes from the list row the caller already holds, and only the material rows are
    // read from the database. Starting from the empty set gives the rows a full structure to be
    // laid into.
    OptionSet set = OptionSet_Empty();
    for (const QString& c : OptionSet_HeaderColumns())
        set.header[c] = listRow.value(c);
    OptionSet_TakeRows(set, Mix_ListProc(db, u"QM_QCG_0009_ITEMKIJUN_LST01_SP"_s, reportKeyValues(key)));
    return set;
}

QByteArray OptionSet_HeaderDocument(const MixKey& key, const OptionSet& set)
{
    QStringList values = reportKeyValues(key);
    // A column the set does not hold is sent empty, in the order of the names given to the
    // document below.
    for (const QString& c : OptionSet_HeaderColumns())
        values << set.header.value(c);
    MixSaveDoc doc(kSet, keyNames() + OptionSet_HeaderColumns());
    doc.addRecord(values);
    return doc.bytes();
}

QByteArray OptionSet_MaterialDocument(const MixKey& key, const OptionSet& set)
{
    const QStringList layout = keyNames() + QStringList{u"ITEM_KIJUN_NM"_s} + OptionSet_MaterialColumns();
    MixSaveDoc doc(kSetRows, layout);
    const QList<OptionRowDef>& defs = OptionSet_Rows();
    for (int i = 0; i < defs.size(); ++i) {
        // One record is written for each fixed row, with empty cells where the set holds fewer,
        // because updateSet replaces the stored rows with what it is sent. The name comes from the
        // fixed list, so updateSet finds every row again.
        const ReportCells cells = i < set.materials.size() ? set.materials[i] : ReportCells();
        QStringList values = reportKeyValues(key);
        values << defs[i].key;
        for (const QString& c : OptionSet_MaterialColumns())
            values << cells.value(c);
        doc.addRecord(values);
    }
    return doc.bytes();
}

SaveResult saveOptionSet(qcdb::QcDatabase& db, const MixKey& key, const OptionSet& set, const QString& xmlDir)
{
    return saveResult::callWithDocuments(
        db, u"QM_QCG_0009_UDT01_SP"_s,
        {{u"@MYXML"_s, u"QCG_0009_01.xml"_s, OptionSet_HeaderDocument(key, set)},
         {u"@MYXML_ITEMKIJUN"_s, u"QCG_0009_01_ITEMKIJUN.xml"_s, OptionSet_MaterialDocument(key, set)}},
        xmlDir);
}

CreateResult createOptionSet(qcdb::QcDatabase& db, const QString& progCd, const QString& dept, const QString& site,
                             const QString& product, const QString& xmlDir)
{
    CreateResult out;
    try {
        // This early check spares the call when an unnumbered set is already there; insertSet
        // repeats it within its transaction, and that one decides when two clients create a set
        // together.
        if (procs::countNewSets(db, {dept, site, product}) > 0) {
            out.result = SaveResult::notRun(kNewSetExists);
            return out;
        }
    } catch (const qcdb::DbError& e) {
        out.result = SaveResult::notRun(e.text());
        return out;
    }
    const QByteArray doc = insertDocument(kSet, {u"PROG_CD"_s, u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s},
                                          {progCd, dept, site, product});
    out.result = saveResult::callWithDocuments(db, u"QM_QCG_0009_INS01_SP"_s,
                                               {{u"@MYXML"_s, u"QM_QCG_0009.xml"_s, doc}}, xmlDir, &out.inCd);
    // The same fallback as in createMixReport: the code is looked up only when the call succeeded
    // without returning one.
    if (out.result.ok() && out.inCd.isEmpty())
        out.inCd = Sequence_NextOn(db, progCd);
    return out;
}

SaveResult deleteOptionSet(qcdb::QcDatabase& db, const MixKey& key)
{
    return callDelete(db, u"QM_QCG_0009_DEL_SP"_s, key);
}

qcdb::RowSet OptionSet_DesignHeader(qcdb::QcDatabase& db, const MixKey& design)
{
    // The key here is that of a mix design, not of an option set, though both have the same four
    // parts.
    return Mix_HeaderRow(db, design);
}

qcdb::RowSet OptionSet_DesignMaterials(qcdb::QcDatabase& db, const MixKey& design)
{
    // Also takes the key of a mix design: its IN_CD is sent as the fourth value to the design's
    // own listing procedure.
    return Mix_ListProc(db, u"QM_QCG_0001_ITEM_KIJUN_LST01_SP"_s, reportKeyValues(design));
}

} // namespace mixdesign
