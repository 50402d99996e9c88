/*
 * Carries out the stored procedures of the mix design in C++: creating, saving, listing and
 * deleting designs, their base data, mix-table rows and trial records. A writing procedure turns
 * its documents or arguments into a key, opens a WriteTransaction, makes its checks and writes,
 * and commits as its last database step, so a failed check returns with nothing committed. The
 * building blocks in front open no transaction themselves and count on their caller for it. They
 * share one convention: four key values in the order of keyColumns(), which the placeholders of
 * whereKey() follow. registerMixDesignProcedures ties the procedure names to the functions and has
 * to run before a name is called.
 */
#include "mixdesign/design/core/MixDesignProcedures.h"

#include "mixdesign/analysis/core/MixCost.h"
#include "mixdesign/analysis/core/StrengthRelationProcedures.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "mixdesign/table/core/MixSendFormat.h"
#include "mixdesign/table/core/MixTableBrowse.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>

using qcdb::ProcContext;
using qcdb::QcDatabase;
using qcdb::SaveDocument;
using qcdb::SaveRow;

namespace {

// Turns a document row into the name/value pairs the record inserts take, in the order of the
// document.
QList<QPair<QString, QString>> fieldsOf(const SaveRow& row)
{
    QList<QPair<QString, QString>> out;
    for (const qcdb::SaveField& f : row.fields)
        out.append({f.name, f.value});
    return out;
}

// A number already in use (a counter set back, records brought in from elsewhere) is drawn past, up to this many times.
constexpr int kMaxRedraws = 100000;

} // namespace

namespace mixdesign::procs {

// The order is part of the contract: whereKey(), keyOf() and the loops that index 0 to 3 all rely
// on it, and the first three entries alone are the site. Moving an entry here without changing
// whereKey() would bind values to the wrong columns.
const QStringList& keyColumns()
{
    static const QStringList cols = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"),
                                     QStringLiteral("PRODUCT_CD"), QStringLiteral("IN_CD")};
    return cols;
}

// Built on first use inside the function, which lets kWhereTrial call it while the file's
// constants are still being initialised. It takes four binds in the order of keyColumns(); text
// appended to it adds its own binds after these.
const QString& whereKey()
{
    static const QString where = QStringLiteral("부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?");
    return where;
}

// Records without a single field are dropped, so callers can take isEmpty() to mean that nothing
// was sent, and first() is a record with content.
QList<SaveRow> recordsOf(const ProcContext& ctx, const QString& param)
{
    QList<SaveRow> rows;
    for (const SaveRow& r : qcdb::procDocument(ctx, param).allRows())
        if (!r.fields.isEmpty())
            rows << r;
    return rows;
}

// Reads the key by column name, so the order of the fields in the document does not matter.
RecordKey keyOf(const SaveRow& row)
{
    RecordKey k;
    for (const QString& c : keyColumns())
        k.values << row.value(c);
    return k;
}

// Deletes every row of the key and inserts the given ones, so an empty list leaves the design with
// no rows in the table. It needs the caller's transaction, as the old rows are gone before the new
// ones are in. With numberRows the rows are numbered 1, 2, 3 by place; without it a row keeps the
// SUNBUN it brings.
void replaceRows(QcDatabase& db, const QString& table, const RecordKey& key, const QList<SaveRow>& rows,
                 bool numberRows)
{
    db.exec("DELETE FROM " + table + " WHERE " + whereKey(), key.values);
    QList<QList<QPair<QString, QString>>> records;
    int n = 0;
    for (const SaveRow& row : rows) {
        QList<QPair<QString, QString>> fields = fieldsOf(row);
        // The key comes from the call, not from the row, so all rows land under the one design
        // whose rows were just deleted.
        for (int i = 0; i < 4; ++i)
            fields.append({keyColumns()[i], key.values[i].toString()});
        // Counts the rows with a SUNBUN of their own too: without numberRows, three rows of which
        // the second brings 7 are stored as 1, 7, 3.
        ++n;
        if (numberRows || !row.has("SUNBUN"))
            fields.append({QStringLiteral("SUNBUN"), QString::number(n)});
        records << fields;
    }
    qcdb::insertRecordRows(db, table, records);
}

// Walks the columns of the table rather than the fields of the row, so a field the table has no
// column for is ignored. A column found in the row is set, one missing from it becomes NULL if it
// is in clearable, and any other keeps its stored value. The caller therefore decides through
// clearable what a missing field means. Key columns and T_IN_CD are skipped, so an update cannot
// move a row to another key.
void updateColumns(QcDatabase& db, const QString& table, const QString& where, const QVariantList& whereBinds,
                   const SaveRow& row, const QStringList& clearable)
{
    const QList<qcdb::ColumnDef> cols = db.columns(table);
    QStringList sets;
    QVariantList binds;
    for (const qcdb::ColumnDef& col : cols) {
        if (keyColumns().contains(col.name) || col.name == u"T_IN_CD")
            continue;
        if (row.has(col.name)) {
            const QString v = row.value(col.name);
            // Refused here as an insert refuses it, so that SQLite keeps no text that PostgreSQL would not take.
            qcdb::checkColumnValue(col, v);
            sets << col.name + " = ?";
            // Blank text becomes NULL for a column that holds no text, since it is no number or
            // date; a text column gets the value as sent.
            binds << (!col.isText() && v.trimmed().isEmpty() ? QVariant() : QVariant(v));
        } else if (clearable.contains(col.name, Qt::CaseInsensitive)) {
            // Empty fields are left out of the document, so this is how a value the user emptied
            // reaches the table.
            sets << col.name + " = NULL";
        }
    }
    // With nothing to set the statement would have no SET list and be invalid SQL. The SET binds
    // go first because their placeholders stand before those of the WHERE.
    if (!sets.isEmpty())
        db.exec("UPDATE " + table + " SET " + sets.join(", ") + " WHERE " + where, binds + whereBinds);
}

// Builds a list procedure for one table. Arguments 0 to 2 are the site and argument 3 is matched
// against keyColumn, which lets the same code list by design or by trial record. An extraCondition
// must hold exactly one placeholder, filled from argument 4. The names and the order are joined
// into the SQL as they are, so they have to be fixed texts of the program; the caller's values are
// bound.
qcdb::ProcFn listProc(const QString& table, const QString& keyColumn, const QString& order,
                      const QString& extraCondition)
{
    // Captures by value, because the procedure runs long after the strings passed at registration
    // are gone.
    return [=](ProcContext& ctx) {
        QVariantList binds;
        for (int i = 0; i < 4; ++i)
            binds << ctx.positional(i).toString();
        QString sql = "SELECT * FROM " + table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND " +
                      keyColumn + " = ?";
        if (!extraCondition.isEmpty()) {
            sql += " AND " + extraCondition;
            binds << ctx.positional(4).toString();
        }
        ctx.setRows(ctx.db.select(sql + " ORDER BY " + order, binds));
        return 0;
    };
}

// Draws codes until one is free within the site, then inserts the row under it and returns the
// code. site3 holds the first three key values in the order of keyColumns(). Run it inside a
// transaction, so that the check and the insert belong together.
QString insertNumbered(QcDatabase& db, const QString& table, const QString& progCd, const QVariantList& site3,
                       const QList<QPair<QString, QString>>& fields)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QString code;
    for (int tries = 0;; ++tries) {
        code = qcdb::newRecordCode(db, progCd, today);
        if (db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + whereKey(), site3 + QVariantList{code}).toInt() ==
            0)
            break;
        // The first draw counts as try 0, so the exception comes when the 100001st code drawn is
        // taken as well. It ends a loop that a counter stuck on used numbers would otherwise keep
        // running.
        if (tries >= kMaxRedraws)
            throw qcdb::DbError(QStringLiteral("채번실패"));
    }
    QList<QPair<QString, QString>> row;
    for (int i = 0; i < 3; ++i)
        row.append({keyColumns()[i], site3[i].toString()});
    row.append({QStringLiteral("IN_CD"), code});
    row += fields;
    qcdb::insertRecordRow(db, table, row);
    return code;
}

} // namespace mixdesign::procs

// The procedures themselves, beside their building blocks.
namespace mixdesign::procs {
namespace {

// The tables that hang on a design, deleted with it.
const QStringList kChildTables = {
    QStringLiteral("QM_QCG_0001_TABLE"),        QStringLiteral("QM_QCG_0001_ST_KIJUN"),
    QStringLiteral("QM_QCG_0001_SA_W_KIJUN"),   QStringLiteral("QM_QCG_0001_SLUMP_KIJUN"),
    QStringLiteral("QM_QCG_0001_CHISU_KIJUN"),  QStringLiteral("QM_QCG_0001_KEJUR_KIJUN"),
    QStringLiteral("QM_QCG_0001_KANGDO_KIJUN"), QStringLiteral("QM_QCG_0001_ITEM_KIJUN"),
    QStringLiteral("QM_QCG_0001_CFG_KIJUN"),    QStringLiteral("QM_QCG_0001_KITA"),
    QStringLiteral("QM_QCG_0001_SIHUM_BEACHI"), QStringLiteral("QM_QCG_0001_SIHUM_DANKE"),
    QStringLiteral("QM_QCG_0001_SIHUM_JAERYO"), QStringLiteral("QM_QCG_0001_SIHUM"),
};

// The header columns a header save writes; one that its document leaves out was emptied by the user.
const QStringList kHeaderCols = {"CON_GB",     "BEAHAP_GB",  "KKANGDO",  "BKANGDO_GB", "WC_GB",      "B_ITEM_NM",
                                 "REMARK",     "SERKE_DT",   "START_DT", "END_DT",     "SERKE_NO",   "SERKE_NO2",
                                 "SERKEJA_NM", "SERKEJA_CD", "UNIT",     "SA_GB",      "START_I_NO", "END_I_NO"};

// The design a call writes: the key of the first record of its documents that names one.
RecordKey keyOfCall(const QList<QList<SaveRow>>& docs)
{
    // Goes through the documents in the order given and skips records without IN_CD. If no record
    // names a design the key returned is empty, which the callers test with isValid() before they
    // write.
    for (const QList<SaveRow>& rows : docs)
        for (const SaveRow& r : rows)
            if (!r.value("IN_CD").isEmpty())
                return keyOf(r);
    return {};
}

// The mix-table columns a row's record stands for, by the grid it came from.
QStringList mixRowColumns(bool fromMixTable)
{
    // The result serves as the clearable list of updateColumns: only columns the grid can show may
    // be emptied by a save from it. The three added names are cleared as well when a row leaves
    // them out.
    QStringList cols = {QStringLiteral("KIND"), QStringLiteral("SERKE_NO"), QStringLiteral("SERKE_NO2")};
    const QList<mixdesign::MixColumn> layout =
        fromMixTable ? mixdesign::MixTable_Columns(true) : mixdesign::KesanTable_Columns();
    for (const mixdesign::MixColumn& c : layout)
        cols << c.name;
    return cols;
}

// Code for a mix-table row that arrives without one; the QCGT series is separate from the one the
// designs draw from.
QString newRowCode(QcDatabase& db)
{
    return qcdb::newRecordCode(db, QStringLiteral("QCGT"), QDate::currentDate().toString("yyyy-MM-dd"));
}

// Writes the mix-table records of a design: "D" deletes the row, anything else replaces (or adds) it.
void writeMixRows(QcDatabase& db, const RecordKey& key, const QList<SaveRow>& rows, bool fromMixTable)
{
    // Each row that is not a deletion takes one of three ways: update the row of this design,
    // overwrite the row of another design with the same T_IN_CD, or insert a new one. The columns
    // a save may empty depend on the grid, so a save from the calculation table leaves mix-table
    // columns it does not show as stored.
    const QStringList clearable = mixRowColumns(fromMixTable);
    const QString where = whereKey() + QStringLiteral(" AND T_IN_CD = ?");
    for (const SaveRow& row : rows) {
        const QString code = row.value("T_IN_CD").trimmed();
        // A deleted row without a code was added and removed in the grid before it was ever
        // stored, so there is nothing to delete.
        if (row.value("DELGUBUN") == u"D") {
            if (!code.isEmpty())
                db.exec("DELETE FROM QM_QCG_0001_TABLE WHERE " + where, key.values + QVariantList{code});
            continue;
        }
        const bool exists =
            !code.isEmpty() &&
            db.scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE " + where, key.values + QVariantList{code}).toInt();
        if (exists) {
            updateColumns(db, "QM_QCG_0001_TABLE", where, key.values + QVariantList{code}, row, clearable);
            continue;
        }
        // A transferred row may name a row of another design with the same number: that row is overwritten where
        // it stands and keeps its own design's number.
        const QString owner =
            code.isEmpty() ? QString()
                           : db.scalar("SELECT IN_CD FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                       "PRODUCT_CD = ? AND T_IN_CD = ?",
                                       key.values.mid(0, 3) + QVariantList{code})
                                 .toString();
        // No row of this design has the code, so an owner found here is another design of the same
        // site.
        if (!owner.isEmpty()) {
            SaveRow own = row;
            own.fields.removeIf([](const qcdb::SaveField& f) {
                return f.name == u"SERKE_NO" || f.name == u"SERKE_NO2" || f.name == u"KIND";
            });
            // Taking the three fields out of the row is not enough: updateColumns would see them
            // as missing and set them to NULL. They have to leave the clearable list too for the
            // owner's values to stay.
            QStringList ownClearable = clearable;
            ownClearable.removeAll(QStringLiteral("SERKE_NO"));
            ownClearable.removeAll(QStringLiteral("SERKE_NO2"));
            ownClearable.removeAll(QStringLiteral("KIND"));
            // The owner's code takes the place of this design's in the key, giving the five values
            // that the WHERE expects.
            updateColumns(db, "QM_QCG_0001_TABLE", where, key.values.mid(0, 3) + QVariantList{owner, code}, own,
                          ownClearable);
            continue;
        }
        // A code the row brought is kept, so that the sender can go on naming the row by it; only
        // a row without one gets a new code.
        QList<QPair<QString, QString>> fields = fieldsOf(row);
        for (int i = 0; i < 4; ++i)
            fields.append({keyColumns()[i], key.values[i].toString()});
        fields.append({QStringLiteral("T_IN_CD"), code.isEmpty() ? newRowCode(db) : code});
        qcdb::insertRecordRow(db, "QM_QCG_0001_TABLE", fields);
    }
}

// 5003 when a serial number repeats within the design, 5002 when a design code does; 0 otherwise.
int mixRowRepeats(QcDatabase& db, const RecordKey& key)
{
    // A single arg() call replaces all three %1, so the same column is selected, tested and
    // grouped. NULL is left out, as rows without a number would otherwise count as repeats of each
    // other. The check runs after all rows are written: two rows may then swap numbers in one
    // save, where a check row by row would find a repeat halfway.
    const QString base = "SELECT COUNT(*) FROM (SELECT %1 FROM QM_QCG_0001_TABLE WHERE " + whereKey() +
                         " AND %1 IS NOT NULL GROUP BY %1 HAVING COUNT(*) > 1) x";
    if (db.scalar(base.arg("I_NO"), key.values).toInt() > 0)
        return 5003;
    if (db.scalar(base.arg("SERKE_CD"), key.values).toInt() > 0)
        return 5002;
    return 0;
}

// Expects a code that mixRowRepeats returned as a repeat: 5003 has its own message, anything else
// gets the one for the design code.
QString mixRepeatMessage(int code)
{
    return code == 5003 ? QStringLiteral("동일한 일련번호가 존재합니다.")
                        : QStringLiteral("동일한 설계코드가 존재합니다.");
}

// 5001 when another design of the same mode carries the number.
bool designNumberTaken(QcDatabase& db, const QVariantList& site3, const QString& kind, const QString& no,
                       const QString& no2, const QString& except)
{
    // In SQL a comparison with NULL is never true, so a missing second number is brought to the
    // same text on both sides. Designs of another KIND may carry the same number, and the design
    // named by except does not collide with itself.
    return db.scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND "
                     "KIND = ? AND SERKE_NO = ? AND COALESCE(SERKE_NO2, '') = ? AND IN_CD <> ?",
                     site3 + QVariantList{kind, no, no2.isNull() ? QStringLiteral("") : no2, except})
               .toInt() > 0;
}

// QM_QCG_0001_INS01_SP: a new design "SERKE_NO - SERKE_NO2" of a mode.
int insertDesign(ProcContext& ctx)
{
    // Only the first record of the document is used; the procedure creates one design per call.
    const QList<SaveRow> rows = recordsOf(ctx, "@MYXML");
    if (rows.isEmpty())
        return fail(ctx, 4001, QStringLiteral("등록할 자료가 없습니다."));
    qcdb::WriteTransaction tx(ctx.db);
    const SaveRow& row = rows.first();
    const QVariantList site3{row.value("부문코드"), row.value("SUBSITE_CD"), row.value("PRODUCT_CD")};
    const QString kind = row.value("KIND"), no = row.value("SERKE_NO"), no2 = row.value("SERKE_NO2");
    // "0 - 0" is the number every new design starts with until the user types its own.
    const bool placeholder = no == u"0" && no2 == u"0";
    // Several designs may stand at "0 - 0" side by side, which lets a user start a new one before
    // the last has been numbered.
    if (!placeholder && designNumberTaken(ctx.db, site3, kind, no, no2, QStringLiteral("")))
        return fail(ctx, 5001, QStringLiteral("동일한 설계번호가 존재합니다."));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QString progCd = row.value("PROG_CD");
    if (progCd.isEmpty())
        progCd = QStringLiteral("QCG_0001_01");
    // Only these starting values are stored; the other header columns wait for the first save
    // through updateDesign.
    const QString code = insertNumbered(ctx.db, "QM_QCG_0001", progCd, site3,
                                        {{"KIND", kind},
                                         {"SERKE_NO", no},
                                         {"SERKE_NO2", no2},
                                         {"SERKE_DT", today},
                                         {"UNIT", QStringLiteral("MPa")},
                                         {"SA_GB", QStringLiteral("S/a율")}});
    // The code is handed out after the commit, so a caller that receives one can rely on the
    // design being stored.
    tx.commit();
    ok(ctx);
    ctx.setOutput("@RS_IN_CD", code);
    return 0;
}

// QM_QCG_0001_UDT01_SP: the header (@MYXML) and the rows of the calculation table (@MYXML_TABLE).
int updateDesign(ProcContext& ctx)
{
    // Saves header and calculation rows in one transaction: a repeated number among the rows also
    // keeps the header from being committed.
    const QList<SaveRow> header = recordsOf(ctx, "@MYXML");
    const QList<SaveRow> rows = recordsOf(ctx, "@MYXML_TABLE");
    if (header.isEmpty() || header.first().value("IN_CD").isEmpty())
        return fail(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
    qcdb::WriteTransaction tx(ctx.db);
    const SaveRow& h = header.first();
    const RecordKey key = keyOf(h);
    if (ctx.db.scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE " + whereKey(), key.values).toInt() == 0)
        return fail(ctx, 4002, QStringLiteral("수정할 자료가 없습니다."));
    // Unlike insertDesign this makes no exception for "0 - 0": while another design of the same
    // KIND stands at that number, saving under it is refused with 5001. The design's own IN_CD is
    // passed so that saving it unchanged is no clash.
    if (designNumberTaken(ctx.db, key.values.mid(0, 3), h.value("KIND"), h.value("SERKE_NO"), h.value("SERKE_NO2"),
                          key.values[3].toString()))
        return fail(ctx, 5001, QStringLiteral("동일한 설계번호가 존재합니다."));
    // Columns in kHeaderCols that the document leaves out become NULL; other missing columns, such
    // as KIND, keep their value.
    updateColumns(ctx.db, "QM_QCG_0001", whereKey(), key.values, h, kHeaderCols);
    writeMixRows(ctx.db, key, rows, false);
    if (const int repeat = mixRowRepeats(ctx.db, key))
        return fail(ctx, repeat, mixRepeatMessage(repeat));
    tx.commit();
    return ok(ctx);
}

// QM_QCG_0001_TABLE_UDT01_SP: deleted rows ("D") and written rows ("I") of the mix table.
int updateMixTable(ProcContext& ctx)
{
    // All rows are written under the key of the first record that names a design, so one call has
    // to stay within one design.
    const QList<SaveRow> rows = recordsOf(ctx, "@MYXML");
    const RecordKey key = keyOfCall({rows});
    if (!key.isValid())
        return ok(ctx); // nothing sent
    qcdb::WriteTransaction tx(ctx.db);
    writeMixRows(ctx.db, key, rows, true);
    if (const int repeat = mixRowRepeats(ctx.db, key))
        return fail(ctx, repeat, mixRepeatMessage(repeat));
    tx.commit();
    return ok(ctx);
}

// A procedure that replaces whole tables of a design, one document each. Their rows are kept by place (SUNBUN) under
// the design, with no code of their own that a rows family would name a row by, and the base data's six tables go in
// one call.
qcdb::ProcFn replaceProc(const QList<QPair<QString, QString>>& paramTables)
{
    // The returned procedure keeps its own copy of the list, since it is called after registration
    // is over.
    return [paramTables](ProcContext& ctx) {
        // Filled in the order of paramTables, so docs[i] always belongs to paramTables[i].
        QList<QList<SaveRow>> docs;
        for (const auto& [param, table] : paramTables)
            docs << recordsOf(ctx, param);
        // One document with a row is enough to name the design. The tables of the empty documents
        // are then emptied for it, so a caller has to send all rows that should remain. If every
        // document is empty there is no key, and the call is refused instead of clearing anything.
        const RecordKey key = keyOfCall(docs);
        if (!key.isValid())
            return fail(ctx, 4001, QStringLiteral("설계번호 코드가 없습니다."));
        qcdb::WriteTransaction tx(ctx.db);
        // Rows of QM_QCG_0001_KITA keep the SUNBUN they bring; those of the other tables are
        // numbered anew by their place in the document.
        for (int i = 0; i < paramTables.size(); ++i)
            replaceRows(ctx.db, paramTables[i].second, key, docs[i], paramTables[i].second != u"QM_QCG_0001_KITA");
        tx.commit();
        return ok(ctx);
    };
}

// QM_QCG_0001_DEL_SP: the design with every row that hangs on it; refused while its mix table has saved rows.
int deleteDesign(ProcContext& ctx)
{
    // The values stand in the order of keyColumns(), as whereKey() needs them. A code that matches
    // no design is not reported: the deletes then find no rows and the call still succeeds.
    const QVariantList key{qcdb::procArg(ctx, "@AS_BuMunCode", 0), qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1),
                           qcdb::procArg(ctx, "@AS_PRODUCT_CD", 2), qcdb::procArg(ctx, "@AS_IN_CD", 3)};
    if (key[3].toString().isEmpty())
        return fail(ctx, 4001, QStringLiteral("삭제할 자료의 코드가 없습니다."));
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE " + whereKey(), key).toInt() > 0)
        return fail(ctx, 4003,
                    QStringLiteral("저장되있는 배합표가 있습니다. 배합표를 먼저 삭제후 설계번호를 삭제하세요!"));
    // The dependent rows go before the design itself, and the transaction keeps a failure in
    // between from leaving half a design.
    for (const QString& t : kChildTables)
        ctx.db.exec("DELETE FROM " + t + " WHERE " + whereKey(), key);
    ctx.db.exec("DELETE FROM QM_QCG_0001 WHERE " + whereKey(), key);
    tx.commit();
    return ok(ctx);
}

// QM_QCG_0001_LST01_SP: the designs of a site whose design date falls in the year range (undated designs too).
int listDesigns(ProcContext& ctx)
{
    // The years are compared as text with dates of the form yyyy-MM-dd. For 2024 to 2024 the
    // bounds are "2024" and "2024-99": "2024-01-01" is longer than the first and so sorts after
    // it, and "2024-12-31" stays below the second because 1 sorts before 9.
    QVariantList binds;
    for (int i = 0; i < 3; ++i)
        binds << ctx.positional(i).toString();
    const QString first = ctx.positional(3).toString().trimmed();
    const QString last = ctx.positional(4).toString().trimmed();
    binds << first << last + QStringLiteral("-99");
    // The COALESCE in the ORDER BY puts undated designs at the end on both databases, which by
    // themselves sort NULL at opposite ends.
    ctx.setRows(ctx.db.select("SELECT * FROM QM_QCG_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND "
                              "((SERKE_DT >= ? AND SERKE_DT <= ?) OR SERKE_DT IS NULL OR SERKE_DT = '') "
                              "ORDER BY COALESCE(SERKE_DT, '') DESC, IN_CD DESC",
                              binds));
    return 0;
}

// ---- Trial records --------------------------------------------------------------------------------------------

const QString kWhereTrial = whereKey() + QStringLiteral(" AND S_IN_CD = ?");
// Tables whose rows belong to a trial record through S_IN_CD. updateTrial replaces the rows of the
// same three, so a further table has to be added there as well.
const QStringList kTrialChildTables = {QStringLiteral("QM_QCG_0001_SIHUM_BEACHI"),
                                       QStringLiteral("QM_QCG_0001_SIHUM_DANKE"),
                                       QStringLiteral("QM_QCG_0001_SIHUM_JAERYO")};

// QM_QCG_0001_SIHUM_INS01_SP: a new trial record of a design, with design code and mix code "0" until the user
// chooses them. A design keeps at most one such record: a second would be indistinguishable from the first.
int insertTrial(ProcContext& ctx)
{
    // Needs a stored design to hang the record on, then looks for an untouched new record of that
    // design before drawing a code.
    const QList<SaveRow> rows = recordsOf(ctx, "@MYXML");
    if (rows.isEmpty() || rows.first().value("IN_CD").isEmpty())
        return fail(ctx, 4001, QStringLiteral("설계번호 코드가 없습니다."));
    const SaveRow& row = rows.first();
    const RecordKey key = keyOf(row);
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE " + whereKey(), key.values).toInt() == 0)
        return fail(ctx, 4002, QStringLiteral("설계번호가 없습니다."));
    if (ctx.db
            .scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE " + whereKey() +
                        " AND SERKE_CD = '0' AND BEAHAPBI = '0'",
                    key.values)
            .toInt() > 0)
        return fail(ctx, 5004, QStringLiteral("동일한 신규설계참고에 설계코드/배합비가 0-0 이 존재합니다."));
    QString progCd = row.value("PROG_CD");
    if (progCd.isEmpty())
        progCd = QStringLiteral("QCG_0001_01");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The suffix gives trial records a number series apart from that of the designs.
    const QString code = qcdb::newRecordCode(ctx.db, progCd + QStringLiteral("_S1"), today);
    // The two "0" values are what the check above searches for; changing them in one place only
    // would let a second new record through.
    QList<QPair<QString, QString>> fields = {{"S_IN_CD", code},
                                             {"SERKE_NO", row.value("SERKE_NO")},
                                             {"SERKE_NO2", row.value("SERKE_NO2")},
                                             {"SERKE_CD", QStringLiteral("0")},
                                             {"BEAHAPBI", QStringLiteral("0")}};
    for (int i = 0; i < 4; ++i)
        fields.append({keyColumns()[i], key.values[i].toString()});
    qcdb::insertRecordRow(ctx.db, "QM_QCG_0001_SIHUM", fields);
    tx.commit();
    ok(ctx);
    ctx.setOutput("@RS_S_IN_CD", code);
    return 0;
}

// Replaces one child table's rows of a trial record by the document's records, numbered in document order.
void replaceTrialRows(QcDatabase& db, const QString& table, const QVariantList& trialKey, const QList<SaveRow>& rows)
{
    // trialKey holds five values, the four of keyColumns() and then S_IN_CD, the order in which
    // kWhereTrial binds them. An empty document leaves the record without rows in this table. The
    // numbers start at 1 and follow the document, and the list procedures sort by them.
    db.exec("DELETE FROM " + table + " WHERE " + kWhereTrial, trialKey);
    int n = 0;
    for (const SaveRow& row : rows) {
        QList<QPair<QString, QString>> fields = fieldsOf(row);
        for (int i = 0; i < 4; ++i)
            fields.append({keyColumns()[i], trialKey[i].toString()});
        fields.append({QStringLiteral("S_IN_CD"), trialKey[4].toString()});
        fields.append({QStringLiteral("SUNBUN"), QString::number(++n)});
        qcdb::insertRecordRow(db, table, fields);
    }
}

// QM_QCG_0001_SIHUM_UDT01_SP: the header of a trial record and, replacing what was stored, its batches, stages and
// material amounts, all in one transaction. A document without the record's key is refused: it cannot say which
// record it replaces.
int updateTrial(ProcContext& ctx)
{
    // The documents are checked against each other before the transaction opens, so a mismatch
    // costs no database work.
    const QList<SaveRow> header = recordsOf(ctx, "@MYXML");
    const QList<SaveRow> beachi = recordsOf(ctx, "@MYXML_SIHUM_BEACHI");
    const QList<SaveRow> danke = recordsOf(ctx, "@MYXML_SIHUM_DANKE");
    const QList<SaveRow> jaeryo = recordsOf(ctx, "@MYXML_SIHUM_JAERYO");
    if (header.isEmpty() || header.first().value("S_IN_CD").isEmpty() || header.first().value("IN_CD").isEmpty())
        return fail(ctx, 4001, QStringLiteral("수정할 시험배합의 코드가 없습니다."));
    const SaveRow& h = header.first();
    QVariantList trialKey = keyOf(h).values;
    trialKey << h.value("S_IN_CD");
    // A row of another trial record would be stored under this header's key, since
    // replaceTrialRows takes the key from the header. One such row therefore refuses the whole
    // save. An empty document passes and clears its table.
    for (const QList<SaveRow>* doc : {&beachi, &danke, &jaeryo})
        for (const SaveRow& r : *doc)
            if (r.value("S_IN_CD") != h.value("S_IN_CD") || r.value("IN_CD") != h.value("IN_CD"))
                return fail(ctx, 4001, QStringLiteral("수정할 시험배합의 코드가 없습니다."));
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE " + kWhereTrial, trialKey).toInt() == 0)
        return fail(ctx, 4002, QStringLiteral("수정할 시험배합이 없습니다."));
    // Every stored header column but the keys follows the document: a value it leaves out was emptied.
    QStringList clearable;
    // Taken from the table itself, so a column added later is cleared the same way with no list to
    // extend. The key columns stay out because a record must not lose its key.
    for (const qcdb::ColumnDef& col : ctx.db.columns("QM_QCG_0001_SIHUM"))
        if (!keyColumns().contains(col.name) && col.name != u"S_IN_CD")
            clearable << col.name;
    updateColumns(ctx.db, "QM_QCG_0001_SIHUM", kWhereTrial, trialKey, h, clearable);
    replaceTrialRows(ctx.db, "QM_QCG_0001_SIHUM_BEACHI", trialKey, beachi);
    replaceTrialRows(ctx.db, "QM_QCG_0001_SIHUM_DANKE", trialKey, danke);
    replaceTrialRows(ctx.db, "QM_QCG_0001_SIHUM_JAERYO", trialKey, jaeryo);
    tx.commit();
    return ok(ctx);
}

// QM_QCG_0001_SIHUM_DEL_SP: a trial record with its batches, stages and material amounts.
int deleteTrial(ProcContext& ctx)
{
    // The fourth argument is S_IN_CD, not the design's IN_CD, so the record is found within the
    // site without naming its design. That is why a WHERE of its own with four placeholders stands
    // here instead of kWhereTrial.
    const QVariantList key{qcdb::procArg(ctx, "@AS_BuMunCode", 0), qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1),
                           qcdb::procArg(ctx, "@AS_PRODUCT_CD", 2), qcdb::procArg(ctx, "@AS_S_IN_CD", 3)};
    if (key[3].toString().isEmpty())
        return fail(ctx, 4001, QStringLiteral("삭제할 자료의 코드가 없습니다."));
    const QString where = QStringLiteral("부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND S_IN_CD = ?");
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE " + where, key).toInt() == 0)
        return fail(ctx, 4002, QStringLiteral("삭제할 자료가 없습니다."));
    // The dependent rows go first and the record last, all in the same transaction.
    for (const QString& t : kTrialChildTables)
        ctx.db.exec("DELETE FROM " + t + " WHERE " + where, key);
    ctx.db.exec("DELETE FROM QM_QCG_0001_SIHUM WHERE " + where, key);
    tx.commit();
    return ok(ctx);
}

} // namespace
} // namespace mixdesign::procs

// Turns a typed text into a number text with two decimals and a point, whatever the system locale:
// "24" gives "24.00". For a strength the sign 휨 is taken out and 1000 put in front as digits, not
// added: "휨 4.5" becomes "10004.5" and then "10004.50", and 휨 alone gives "1000.00". When strength
// is false the sign stays and the text is no number.
QString MixKijun_NumberText(const QString& text, bool strength)
{
    QString t = text.trimmed();
    if (strength && t.contains(u'휨')) {
        t.remove(u'휨');
        t = QStringLiteral("1000") + t.trimmed();
    }
    bool okNumber = false;
    double v = t.toDouble(&okNumber);
    if (!okNumber)
        v = 0;
    return QString::asprintf("%.2f", v);
}

// The names must stay exactly as callers use them. Procedures that write are added with two
// arguments, those that only list with true as the third; a new entry should keep to that.
void registerMixDesignProcedures()
{
    using namespace mixdesign::procs;
    using qcdb::ProcRegistry;
    ProcRegistry::add("QM_QCG_0001_INS01_SP", insertDesign);
    ProcRegistry::add("QM_QCG_0001_UDT01_SP", updateDesign);
    ProcRegistry::add("QM_QCG_0001_TABLE_UDT01_SP", updateMixTable);
    ProcRegistry::add("QM_QCG_0001_DEL_SP", deleteDesign);
    // The six tables sit in one call so that the base data is replaced as a whole or not at all.
    // The delete knows no KIJUN_KIND, so a save has to send the rows of all kinds, although the
    // list procedure returns one kind at a time.
    ProcRegistry::add("QM_QCG_0001_KIBON_KIJUN_UDT01_SP",
                      replaceProc({{"@MYXML", "QM_QCG_0001_ST_KIJUN"},
                                   {"@MYXML_SA_W_KIJUN", "QM_QCG_0001_SA_W_KIJUN"},
                                   {"@MYXML_SLUMP_KIJUN", "QM_QCG_0001_SLUMP_KIJUN"},
                                   {"@MYXML_CHISU_KIJUN", "QM_QCG_0001_CHISU_KIJUN"},
                                   {"@MYXML_KEJUR_KIJUN", "QM_QCG_0001_KEJUR_KIJUN"},
                                   {"@MYXML_KANGDO_KIJUN", "QM_QCG_0001_KANGDO_KIJUN"}}));
    ProcRegistry::add("QM_QCG_0001_ITEM_KIJUN_UDT01_SP", replaceProc({{"@MYXML", "QM_QCG_0001_ITEM_KIJUN"}}));
    // Here too the rows of every CFG_KIND are replaced together, and SUNBUN runs on across the
    // kinds.
    ProcRegistry::add("QM_QCG_0001_CFG_KIJUN_UDT01_SP", replaceProc({{"@MYXML", "QM_QCG_0001_CFG_KIJUN"}}));
    ProcRegistry::add("QM_QCG_0001_KITA_UDT01_SP", replaceProc({{"@MYXML", "QM_QCG_0001_KITA"}}));

    // Chooses what argument 3 of a list procedure means: the code of the design, or that of a
    // trial record for the tables below it.
    const QString in = QStringLiteral("IN_CD"), sin = QStringLiteral("S_IN_CD");
    ProcRegistry::add("QM_QCG_0001_LST01_SP", listDesigns, true);
    ProcRegistry::add("QM_QCG_0001_TABLE_LST01_SP", listProc("QM_QCG_0001_TABLE", in, "I_NO, T_IN_CD"), true);
    ProcRegistry::add("QM_QCG_0001_ST_KIJUN_LST01_SP", listProc("QM_QCG_0001_ST_KIJUN", in, "SUNBUN", "KIJUN_KIND = ?"),
                      true);
    ProcRegistry::add("QM_QCG_0001_SA_W_KIJUN_LST01_SP", listProc("QM_QCG_0001_SA_W_KIJUN", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_SLUMP_KIJUN_LST01_SP", listProc("QM_QCG_0001_SLUMP_KIJUN", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_CHISU_KIJUN_LST01_SP", listProc("QM_QCG_0001_CHISU_KIJUN", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_KEJUR_KIJUN_LST01_SP", listProc("QM_QCG_0001_KEJUR_KIJUN", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_KANGDO_KIJUN_LST01_SP", listProc("QM_QCG_0001_KANGDO_KIJUN", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_ITEM_KIJUN_LST01_SP", listProc("QM_QCG_0001_ITEM_KIJUN", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_CFG_KIJUN_LST01_SP", listProc("QM_QCG_0001_CFG_KIJUN", in, "SUNBUN", "CFG_KIND = ?"),
                      true);
    ProcRegistry::add("QM_QCG_0001_KITA_LST01_SP", listProc("QM_QCG_0001_KITA", in, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_SIHUM_LST01_SP", listProc("QM_QCG_0001_SIHUM", in, "S_IN_CD"), true);
    ProcRegistry::add("QM_QCG_0001_SIHUM_BEACHI_LST01_SP", listProc("QM_QCG_0001_SIHUM_BEACHI", sin, "SUNBUN"), true);
    ProcRegistry::add("QM_QCG_0001_SIHUM_DANKE_LST01_SP", listProc("QM_QCG_0001_SIHUM_DANKE", sin, "SUNBUN"), true);
    // The fifth argument is used as a LIKE pattern, so the caller puts in the wildcards; a plain
    // code matches only itself.
    ProcRegistry::add("QM_QCG_0001_SIHUM_JAERYO_LST01_SP",
                      listProc("QM_QCG_0001_SIHUM_JAERYO", sin, "SUNBUN", "DANKE_CD LIKE ?"), true);
    ProcRegistry::add("QM_QCG_0001_SIHUM_INS01_SP", insertTrial);
    ProcRegistry::add("QM_QCG_0001_SIHUM_UDT01_SP", updateTrial);
    ProcRegistry::add("QM_QCG_0001_SIHUM_DEL_SP", deleteTrial);

    // The related modules add their own procedures here, so one call to this function registers
    // them together with those above.
    registerStrengthRelationProcedures();
    registerMixReportProcedures();
    mixcost::registerProcedures();
    mixdesign::registerMixTableProcedures();
    registerMixSendFormatProcedures();
}
