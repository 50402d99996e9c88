#include "mixdesign/analysis/core/StrengthRelationProcedures.h"

#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>

using qcdb::ProcContext;
using qcdb::SaveRow;

namespace mixdesign::procs {
namespace {

// A table of rows below a record, one row per code of `rowColumn`, sent as the document `param`.
struct RowTable
{
    QString param;
    QString table;
    QString rowColumn;
};

// A kind of record worked out from a mix design: its record table, the program that numbers it, the values a new
// record starts with and its row tables.
struct RecordKind
{
    QString table;
    QString progCd;
    QList<QPair<QString, QString>> startValues;
    QList<RowTable> rows;
};

RecordKind relationKind()
{
    return {QStringLiteral("QM_QCG_0004"),
            QStringLiteral("QCG_0004_01"),
            {},
            {{"@MYXML_JAERYO", "QM_QCG_0004_JAERYO", "DANKE_CD"}, {"@MYXML_KANGDO", "QM_QCG_0004_KANGDO", "DANKE_CD"}}};
}

RecordKind deviationKind()
{
    // Ten sets is what the form lays out for a new record.
    return {QStringLiteral("QM_QCG_0007"),
            QStringLiteral("QCG_0007_01"),
            {{"NCOUNT", "10"}},
            {{"@MYXML_KANGDO", "QM_QCG_0007_KANGDO", "N_CD"}}};
}

// <T>_INS01_SP: a new record of the department, site and product the document names, dated today so that the period
// list of today shows it.
int insertWorkedRecord(const RecordKind& kind, ProcContext& ctx)
{
    const QList<SaveRow> rows = recordsOf(ctx, "@MYXML");
    if (rows.isEmpty())
        return fail(ctx, 4001, QStringLiteral("등록할 자료가 없습니다."));
    const SaveRow& row = rows.first();
    const QVariantList site3{row.value("부문코드"), row.value("SUBSITE_CD"), row.value("PRODUCT_CD")};
    QString progCd = row.value("PROG_CD").trimmed();
    if (progCd.isEmpty())
        progCd = kind.progCd;
    QList<QPair<QString, QString>> fields = kind.startValues;
    fields.append({QStringLiteral("SIHUM_DT"), QDate::currentDate().toString("yyyy-MM-dd")});
    qcdb::WriteTransaction tx(ctx.db);
    const QString code = insertNumbered(ctx.db, kind.table, progCd, site3, fields);
    tx.commit();
    ok(ctx);
    ctx.setOutput("@RS_IN_CD", code);
    return 0;
}

// <T>_UDT01_SP: the record row takes the document's values, and every column the document leaves out is emptied (a
// save sends no empty cell, so a value the user erased is one the document lacks); each row table passed is replaced
// by the rows of its document. A row document that names another record, or a row without its code, is refused: it
// cannot say which rows it replaces.
int updateWorkedRecord(const RecordKind& kind, ProcContext& ctx)
{
    const QList<SaveRow> header = recordsOf(ctx, "@MYXML");
    if (header.isEmpty() || header.first().value("IN_CD").trimmed().isEmpty())
        return fail(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
    const SaveRow& h = header.first();
    const RecordKey key = keyOf(h);
    QList<QList<SaveRow>> docs;
    for (const RowTable& t : kind.rows) {
        docs << recordsOf(ctx, t.param);
        for (const SaveRow& r : docs.last()) {
            const bool otherRecord = r.has("IN_CD") && r.value("IN_CD") != key.values[3].toString();
            if (otherRecord || r.value(t.rowColumn).trimmed().isEmpty())
                return fail(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
        }
    }
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar("SELECT COUNT(*) FROM " + kind.table + " WHERE " + whereKey(), key.values).toInt() == 0)
        return fail(ctx, 4002, QStringLiteral("수정할 자료가 없습니다."));
    QStringList clearable;
    for (const qcdb::ColumnDef& col : ctx.db.columns(kind.table))
        if (!keyColumns().contains(col.name))
            clearable << col.name;
    updateColumns(ctx.db, kind.table, whereKey(), key.values, h, clearable);
    for (int i = 0; i < kind.rows.size(); ++i)
        if (ctx.has(kind.rows[i].param)) // a call that does not pass a row document leaves those rows as they are
            replaceRows(ctx.db, kind.rows[i].table, key, docs[i]);
    tx.commit();
    return ok(ctx);
}

// <T>_DEL_SP: the record with its rows.
int deleteWorkedRecord(const RecordKind& kind, ProcContext& ctx)
{
    const QVariantList key{qcdb::procArg(ctx, "@AS_BuMunCode", 0), qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1),
                           qcdb::procArg(ctx, "@AS_PRODUCT_CD", 2), qcdb::procArg(ctx, "@AS_IN_CD", 3)};
    if (key[3].toString().trimmed().isEmpty())
        return fail(ctx, 4001, QStringLiteral("삭제할 자료의 코드가 없습니다."));
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar("SELECT COUNT(*) FROM " + kind.table + " WHERE " + whereKey(), key).toInt() == 0)
        return fail(ctx, 4002, QStringLiteral("삭제할 자료가 없습니다."));
    for (const RowTable& t : kind.rows)
        ctx.db.exec("DELETE FROM " + t.table + " WHERE " + whereKey(), key);
    ctx.db.exec("DELETE FROM " + kind.table + " WHERE " + whereKey(), key);
    tx.commit();
    return ok(ctx);
}

QString listStatement(const QString& table, bool start, bool end)
{
    QString sql = "SELECT * FROM " + table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?";
    if (start)
        sql += " AND SIHUM_DT >= ?";
    sql += end ? " AND SIHUM_DT <= ?" : " AND SIHUM_DT IS NOT NULL";
    return sql + " ORDER BY SIHUM_DT DESC, IN_CD DESC";
}

// <T>_LST01_SP: the records whose test date lies in the period, both ends included, newest first; an empty end
// leaves that side open.
int listWorkedRecords(const RecordKind& kind, ProcContext& ctx)
{
    auto text = [&](const QString& name, int pos) { return qcdb::procArg(ctx, name, pos).trimmed(); };
    QVariantList binds{text("BuMunCode", 0), text("SUBSITE_CD", 1), text("PRODUCT_CD", 2)};
    const QString start = text("START_DT", 3), end = text("END_DT", 4);
    if (!start.isEmpty())
        binds << start;
    if (!end.isEmpty())
        binds << end;
    ctx.setRows(ctx.db.select(listStatement(kind.table, !start.isEmpty(), !end.isEmpty()), binds));
    return 0;
}

// <T>_LST02_SP: one record by its whole key (the record-form base passes the code first, the rest by name).
int readWorkedRecord(const RecordKind& kind, ProcContext& ctx)
{
    const QString code = ctx.has("IN_CD") ? ctx.text("IN_CD") : ctx.positional(0).toString();
    ctx.setRows(ctx.db.select("SELECT * FROM " + kind.table + " WHERE " + whereKey(),
                              {ctx.text("BuMunCode"), ctx.text("SUBSITE_CD"), ctx.text("PRODUCT_CD"), code}));
    return 0;
}

void registerKind(const RecordKind& kind)
{
    using qcdb::ProcRegistry;
    const QString& t = kind.table;
    ProcRegistry::add(t + "_INS01_SP", [kind](ProcContext& ctx) { return insertWorkedRecord(kind, ctx); });
    ProcRegistry::add(t + "_UDT01_SP", [kind](ProcContext& ctx) { return updateWorkedRecord(kind, ctx); });
    ProcRegistry::add(t + "_DEL_SP", [kind](ProcContext& ctx) { return deleteWorkedRecord(kind, ctx); });
    ProcRegistry::add(
        t + "_LST01_SP", [kind](ProcContext& ctx) { return listWorkedRecords(kind, ctx); }, true);
    ProcRegistry::add(
        t + "_LST02_SP", [kind](ProcContext& ctx) { return readWorkedRecord(kind, ctx); }, true);
    // Row codes are whole numbers ("1" .. "30") or codes of one length ("DANKE_11"): shorter first orders both.
    for (const RowTable& r : kind.rows)
        ProcRegistry::add(r.table + "_LST01_SP",
                          listProc(r.table, QStringLiteral("IN_CD"), "LENGTH(" + r.rowColumn + "), " + r.rowColumn),
                          true);
}

} // namespace
} // namespace mixdesign::procs

void registerStrengthRelationProcedures()
{
    using namespace mixdesign::procs;
    registerKind(relationKind());
    registerKind(deviationKind());
}

QString strengthRecordListStatement(const QString& table)
{
    return mixdesign::procs::listStatement(table, true, true);
}
