/*
 * Implements the database procedures of the acceptance records as C++ functions and registers them
 * for each member under names built from its table. A caller reaches them by procedure name; the
 * registered lambda passes the member's def along, so one function serves many tables. Writes run
 * inside a transaction and replace a record's child rows as whole sets, while the list procedures
 * read stored rows and fall back to the item master. Aggregate and cement lots differ in how they
 * are inserted and listed but share the update and delete. The carry-over is a separate step to
 * run after an insert.
 */
#include "acceptance/core/AcceptanceProcedures.h"

#include "acceptance/core/AcceptanceDef.h"
#include "framework/core/DigitRules.h"
#include "framework/quality/core/QualityItems.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

using qcdb::ProcContext;
using qcdb::RowSet;

// Rows and WHERE clauses pair these names with key values by position, so each key list in this
// code must hold department, site, product and record code in this order.
const QStringList kKeys = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                           QStringLiteral("IN_CD")};

// The header fields a new record takes from the record before it: the same material from the same maker, looked at
// by the same inspector.
const QStringList kInherited = {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "MITEMG_CD", "MITEMG_NM",
                                "CUST_CD", "MAKER",   "FILD_CD",  "MAKEFA",   "INSPTER",   "MER_CD"};

// The columns the item list returns, in the order the item grid takes them.
const QStringList kItemColumns = {
    "INSPT_DIV", "INSPTITEM_CD", "USER_CD", "PUDT_NO", "UDT_NO",       "DECISION_KIND", "RT_NM",       "RPRO_NM",
    "RIN_CD",    "PR_YN",        "DIS_NM",  "UNIT",    "INSPTITEM_ST", "ALLOWABLE_ST",  "TEST_VAL1",   "TEST_VAL2",
    "ALLOWABLE", "DECISION",     "REMARK",  "ORD",     "ALLOWABLEYN",  "RINSPT_DT",     "DECIMALSIZE", "COPY_IN_CD"};

QString deptArg(const ProcContext& ctx, int pos)
{
    // The department parameter is accepted under two spellings. The mixed-case one wins when
    // present; otherwise the upper-case name is looked up together with the argument's position.
    if (ctx.has("@AS_BuMunCode"))
        return ctx.text("@AS_BuMunCode");
    return qcdb::procArg(ctx, QStringLiteral("@AS_BUMUNCODE"), pos);
}

// A judgement kind the item list hands to the grid: items whose result is a word the inspector judges by hand.
QString decisionKind(const QString& userCode)
{
    // The first user code must match exactly, while the second may be part of a longer one. Other
    // items get an empty kind.
    if (userCode == u"겉모양(골재)" || userCode.contains(u"알카리골재반응"))
        return QStringLiteral("수동");
    return QString();
}

// The material's standards of the items the program judges it on (QMS_PROG_INSPTITEM), in the program's order; every
// standard of the material when the program lists no items. The item master keeps the standards of the material-test
// forms beside the acceptance's, often one quality under two codes, so "every standard" would list such a quality
// twice wherever a list is kept. `order` sorts what the program's order leaves equal.
RowSet acceptanceStandards(qcdb::QcDatabase& db, const QString& prog, const QString& dept, const QString& site,
                           const QString& itemCd, const QString& order)
{
    // The five values follow the question marks in order, which is why prog appears at both ends.
    // When the program lists no items, the join finds no P row, NOT EXISTS lets each standard
    // through, and COALESCE(P.ORD, 0) is 0 throughout, so `order` alone decides the sequence.
    // `order` is pasted into the SQL text and has to be a column expression written in code, not a
    // value.
    return db.select("SELECT Q.INSPTITEM_CD, COALESCE(S.USER_CD, Q.USER_CD) AS USER_CD, S.DIS_NM, S.UNIT, "
                     "       S.DECISION_KIND, Q.INSPTITEM_ST, Q.ALLOWABLE "
                     "FROM QMITEM_INSPT Q "
                     "LEFT OUTER JOIN QMS_INSPTITEM S ON S.INSPTITEM_CD = Q.INSPTITEM_CD "
                     "LEFT OUTER JOIN QMS_PROG_INSPTITEM P ON P.PROG_CD = ? AND P.INSPTITEM_CD = Q.INSPTITEM_CD "
                     "WHERE Q.부문코드 = ? AND Q.SUBSITE_CD = ? AND Q.ITEM_CD = ? "
                     "  AND (P.PROG_CD IS NOT NULL "
                     "       OR NOT EXISTS (SELECT 1 FROM QMS_PROG_INSPTITEM L WHERE L.PROG_CD = ?)) "
                     "ORDER BY COALESCE(P.ORD, 0), " +
                         order,
                     {prog, dept, site, StrToIntSafe(itemCd), prog});
}

// The material's acceptance items from the item master, as the item list returns them, with empty trials.
RowSet masterItems(qcdb::QcDatabase& db, const AcceptanceDef& def, const QString& dept, const QString& site,
                   const QString& itemCd)
{
    const RowSet m = acceptanceStandards(db, def.programId, dept, site, itemCd, QStringLiteral("Q.INSPTITEM_CD"));
    RowSet out;
    out.columns = kItemColumns;
    for (int i = 0; i < m.size(); ++i) {
        const QString user = m.text(i, "USER_CD");
        // The user code decides which test table and program the item is linked to; both end up in
        // the row as RT_NM and RPRO_NM.
        const TestLink link = ResultMap_Link(user);
        // The master's ALLOWABLE is a limit, so it goes to ALLOWABLE_ST and switches ALLOWABLEYN
        // on when not blank. The list's own ALLOWABLE column falls through to the last branch and
        // stays empty.
        const QString allowance = m.text(i, "ALLOWABLE");
        QVariantList row;
        // Each pass adds exactly one value, which keeps the cells aligned with out.columns. A
        // column added to kItemColumns without a branch here comes out empty.
        for (const QString& col : kItemColumns) {
            if (col == u"INSPT_DIV")
                row << QStringLiteral("품질");
            else if (col == u"INSPTITEM_CD")
                row << m.text(i, "INSPTITEM_CD");
            else if (col == u"USER_CD")
                row << user;
            else if (col == u"DECISION_KIND")
                row << decisionKind(user);
            else if (col == u"RT_NM")
                row << link.table;
            else if (col == u"RPRO_NM")
                row << link.program;
            else if (col == u"PR_YN")
                row << QStringLiteral("Y");
            else if (col == u"DIS_NM")
                row << m.text(i, "DIS_NM");
            else if (col == u"UNIT")
                row << m.text(i, "UNIT");
            else if (col == u"INSPTITEM_ST")
                row << m.text(i, "INSPTITEM_ST");
            else if (col == u"ALLOWABLE_ST")
                row << allowance;
            else if (col == u"ORD")
                row << QString::number(i + 1);
            else if (col == u"ALLOWABLEYN")
                row << (allowance.trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
            else
                row << QString();
        }
        out.rows << row;
    }
    return out;
}

// The record's stored items in the list's columns.
RowSet storedItems(qcdb::QcDatabase& db, const AcceptanceDef& def, const QString& dept, const QString& site,
                   const QString& code)
{
    const RowSet s = db.select("SELECT * FROM " + def.itemTable() +
                                   " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? ORDER BY ORD, INSPT_ITEM_CD",
                               {dept, site, code});
    RowSet out;
    out.columns = kItemColumns;
    // Maps the list's column names to those of the item table. Columns missing here have the same
    // name in both, which renamed.value(col, col) relies on.
    static const QHash<QString, QString> renamed = {{"INSPTITEM_CD", "INSPT_ITEM_CD"},
                                                    {"USER_CD", "INSPT_USER_CD"},
                                                    {"DIS_NM", "INSPT_ITEM_NM"},
                                                    {"INSPTITEM_ST", "INSPT_ITEM_ST"}};
    for (int i = 0; i < s.size(); ++i) {
        const QString user = s.text(i, "INSPT_USER_CD");
        const TestLink link = ResultMap_Link(user);
        QVariantList row;
        for (const QString& col : kItemColumns) {
            // The judgement kind and the test link are worked out again from the user code instead
            // of being read from the record, so a change in those rules also reaches items saved
            // earlier.
            if (col == u"DECISION_KIND")
                row << decisionKind(user);
            else if (col == u"RT_NM")
                row << link.table;
            else if (col == u"RPRO_NM")
                row << link.program;
            else
                row << s.text(i, renamed.value(col, col));
        }
        out.rows << row;
    }
    return out;
}

void insertItemRows(qcdb::QcDatabase& db, const AcceptanceDef& def, const QStringList& key, const RowSet& items)
{
    // Writes the descriptive part of the items: key, names, unit, standards, order and flags.
    // Trials, verdict, remark and test link are left unset; Acceptance_CarryOver fills them
    // afterwards for the items it carries. `key` must hold four values in the order of kKeys.
    QList<QList<QPair<QString, QString>>> rows;
    for (int i = 0; i < items.size(); ++i) {
        QList<QPair<QString, QString>> f;
        for (int k = 0; k < 4; ++k)
            f.append({kKeys[k], key[k]});
        f.append({"INSPT_DIV", items.text(i, "INSPT_DIV")});
        f.append({"INSPT_ITEM_CD", items.text(i, "INSPTITEM_CD")});
        f.append({"INSPT_USER_CD", items.text(i, "USER_CD")});
        f.append({"INSPT_ITEM_NM", items.text(i, "DIS_NM")});
        f.append({"UNIT", items.text(i, "UNIT")});
        f.append({"INSPT_ITEM_ST", items.text(i, "INSPTITEM_ST")});
        f.append({"ALLOWABLE_ST", items.text(i, "ALLOWABLE_ST")});
        f.append({"ORD", items.text(i, "ORD")});
        f.append({"PR_YN", items.text(i, "PR_YN")});
        f.append({"ALLOWABLEYN", items.text(i, "ALLOWABLEYN")});
        rows << f;
    }
    qcdb::insertRecordRows(db, def.itemTable(), rows);
}

int insertProc(const AcceptanceDef& def, ProcContext& ctx)
{
    // An empty program argument falls back to the member's own program. The program matters beyond
    // this row's PROG_CD, because the record code is drawn for it.
    const QString prog =
        qcdb::procArg(ctx, "@AS_PROG_CD", 0).isEmpty() ? def.programId : qcdb::procArg(ctx, "@AS_PROG_CD", 0);
    const QString dept = deptArg(ctx, 1);
    const QString site = qcdb::procArg(ctx, "@AS_SUBSITE_CD", 2);
    const QString product = qcdb::procArg(ctx, "@AS_PRODUCT_CD", 3);
    const QString previous = qcdb::procArg(ctx, "@AS_IN_CD", 4).trimmed();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");

    // Drawing the code, the header row and the item rows share one transaction, so a header is not
    // committed without its items.
    qcdb::WriteTransaction tx(ctx.db);
    const QString code = qcdb::newRecordCode(ctx.db, prog, today);
    QList<QPair<QString, QString>> fields{{"부문코드", dept}, {"SUBSITE_CD", site}, {"PRODUCT_CD", product},
                                          {"IN_CD", code},    {"PROG_CD", prog},    {"INSPT_DT", today}};
    // Stays empty when there is no previous record or it is not found. The new record then gets a
    // header but no item rows, because its material is still unknown.
    QString itemCd;
    if (!previous.isEmpty()) {
        const RowSet prev = ctx.db.select("SELECT * FROM " + def.table +
                                              " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                                          {dept, site, product, previous});
        if (!prev.isEmpty()) {
            // Lot number, lot size, remark and verdicts are not among the inherited fields, so the
            // new lot starts without them.
            for (const QString& col : kInherited)
                fields.append({col, prev.text(0, col)});
            itemCd = prev.text(0, "ITEM_CD").trimmed();
        }
    }
    qcdb::insertRecordRow(ctx.db, def.table, fields);
    // The items come from the item master and not from the previous record, so the new record gets
    // the standards in force now.
    if (!itemCd.isEmpty())
        insertItemRows(ctx.db, def, {dept, site, product, code}, masterItems(ctx.db, def, dept, site, itemCd));
    tx.commit();

    qcdb::procFinish(ctx, 0, QString());
    // The code is handed back twice, as an output parameter and in the result row.
    // AcceptanceRecord_New reads the row, so its three column names must stay.
    ctx.setOutput("@RS_IN_CD", code);
    RowSet result;
    result.columns = QStringList{"ERROR", "MSG", "IN_CD"};
    result.rows << QVariantList{QStringLiteral("0000"), QString(), code};
    ctx.setRows(result);
    return 0;
}

// The rows of a document with a value in the key field, the last of several with the same key winning.
QList<qcdb::SaveRow> keyedRows(const qcdb::SaveDocument& doc, const QString& keyField)
{
    QList<qcdb::SaveRow> rows;
    // `seen` and `rows` grow together, so an index in one is valid in the other. A repeated key
    // replaces the row in place: keys A, B, A give two rows, the second A followed by B. Keys are
    // compared trimmed, but the row itself is kept as it came.
    QStringList seen;
    for (const qcdb::SaveRow& r : doc.allRows()) {
        const QString key = r.value(keyField).trimmed();
        if (key.isEmpty())
            continue;
        const int at = seen.indexOf(key);
        if (at >= 0) {
            rows[at] = r;
        } else {
            seen << key;
            rows << r;
        }
    }
    return rows;
}

// Saves a record as a whole: the documents are sorted into header rows and child row sets, the
// record is checked, the header is updated, and each child set is deleted and inserted again. The
// checks come before the first write, and a failed one returns without reaching the commit. The
// child rows take their key from the header row, not from their own fields.
int updateProc(const AcceptanceDef& def, ProcContext& ctx)
{
    // An aggregate lot comes in three documents (header, sieve rows, item rows); a cement lot in one whose elements
    // are its two tables. The row sets are replaced, each keyed by its field.
    struct RowSetPart
    {
        QString table;
        qcdb::SaveDocument rows;
        QString keyField;
    };
    QList<qcdb::SaveRow> headerRows;
    QList<RowSetPart> parts;
    if (def.hasSieves()) {
        headerRows = keyedRows(qcdb::procDocument(ctx, "@MYXML"), "IN_CD");
        parts = {{def.sieveTable(), qcdb::procDocument(ctx, "@MYXML_SIEVE"), "SIEVE_CD"},
                 {def.itemTable(), qcdb::procDocument(ctx, "@MYXML_INSPT"), "INSPT_ITEM_CD"}};
    } else {
        qcdb::SaveDocument header, items;
        // The elements of the single document are told apart by table name, ignoring case; a group
        // that matches neither table is left out.
        for (const qcdb::SaveGroup& g : qcdb::procDocument(ctx, "@MYXML").groups) {
            if (g.name.compare(def.table, Qt::CaseInsensitive) == 0)
                header.groups << g;
            else if (g.name.compare(def.itemTable(), Qt::CaseInsensitive) == 0)
                items.groups << g;
        }
        headerRows = keyedRows(header, "IN_CD");
        // A row without an item code (the caption row of a block) is the form's own and is not stored.
        parts = {{def.itemTable(), items, "INSPT_ITEM_CD"}};
    }
    // keyedRows has already dropped header rows without a record code, so an empty list also
    // covers a document whose IN_CD is blank.
    if (headerRows.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
    // Just the first header row is saved; a document is expected to describe one record.
    const qcdb::SaveRow& h = headerRows.first();
    const QStringList key{h.value("부문코드"), h.value("SUBSITE_CD"), h.value("PRODUCT_CD"), h.value("IN_CD")};
    const QString where = " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?";
    const QVariantList keyBinds{key[0], key[1], key[2], key[3]};

    qcdb::WriteTransaction tx(ctx.db);
    // The update would quietly change no row for an unknown code, and the child rows would then be
    // inserted without a header. This count prevents that.
    if (ctx.db.scalar("SELECT COUNT(*) FROM " + def.table + where, keyBinds).toInt() == 0)
        return qcdb::procFinish(ctx, 4002, QStringLiteral("수정할 자료가 없습니다."));
    const QString lot = h.value("LOTNO").trimmed();
    const QString item = h.value("ITEM_CD").trimmed();
    // A lot is compared once both its number and its material are known, so any number of records
    // may have a blank lot number.
    if (!lot.isEmpty() && !item.isEmpty()) {
        // The values must follow the placeholders of AcceptanceLotCheck_Statement. The record's
        // own code is excluded there: saving a record again with its lot number unchanged counts
        // 0, while another record of the same material with that lot number gives at least 1 and
        // error 2000.
        const int same =
            ctx.db.scalar(AcceptanceLotCheck_Statement(def), {key[0], key[1], key[2], key[3], item, lot}).toInt();
        if (same > 0)
            return qcdb::procFinish(ctx, 2000, QStringLiteral("동일한 규격명,로트번호를 가진 자료가 존재합니다!"));
    }

    // Every header field is written: a field the document leaves out was emptied by the user.
    QStringList sets;
    // The SET list is built from the table's real columns, so document fields the table does not
    // have are ignored. The key and PROG_CD are skipped because they identify the record and stay
    // as they were inserted.
    QVariantList binds;
    for (const qcdb::ColumnDef& col : ctx.db.columns(def.table)) {
        if (kKeys.contains(col.name) || col.name == u"PROG_CD")
            continue;
        const QString v = h.value(col.name);
        sets << col.name + " = ?";
        if (col.name == u"INSPT_DT")
            binds << (v.isEmpty() ? QString(u""_s) : v); // the list's date is never NULL
        else
            binds << (v.isEmpty() ? QVariant() : QVariant(v));
    }
    // The SET values come first and the key values last, matching the order of the placeholders in
    // the statement.
    ctx.db.exec("UPDATE " + def.table + " SET " + sets.join(", ") + where, binds + keyBinds);

    for (const RowSetPart& part : parts) {
        // Where an item's result was carried over from an earlier record (the form never sends it), it stays named
        // for as long as the result saved is still the one carried over.
        QHash<QString, QString> origins;
        // Has to run before the DELETE below, since it reads the stored rows that the DELETE
        // removes. Members that carry nothing over skip it.
        if (part.table == def.itemTable() && !def.carryOver.isEmpty()) {
            const RowSet stored = ctx.db.select(
                "SELECT INSPT_ITEM_CD, TEST_VAL1, TEST_VAL2, RIN_CD, COPY_IN_CD FROM " + part.table + where, keyBinds);
            for (const qcdb::SaveRow& r : keyedRows(part.rows, part.keyField)) {
                // A document that does send COPY_IN_CD decides for itself; its value is written
                // with the other fields.
                if (r.has("COPY_IN_CD"))
                    continue;
                for (int i = 0; i < stored.size(); ++i) {
                    if (stored.text(i, "INSPT_ITEM_CD") != r.value("INSPT_ITEM_CD") ||
                        stored.text(i, "COPY_IN_CD").trimmed().isEmpty())
                        continue;
                    // The comparison is on text. A carried result of 2.61 and 2.63 with no test
                    // link keeps its origin when it is saved with the same values; saved as 2.61
                    // and 2.64 it loses it. So does 2.6 saved as 2.60, although the number is
                    // equal.
                    if (stored.text(i, "TEST_VAL1") == r.value("TEST_VAL1") &&
                        stored.text(i, "TEST_VAL2") == r.value("TEST_VAL2") &&
                        stored.text(i, "RIN_CD") == r.value("RIN_CD"))
                        origins.insert(r.value("INSPT_ITEM_CD"), stored.text(i, "COPY_IN_CD"));
                }
            }
        }
        // Clearing the set first is what removes items or sieves missing from the document. A
        // document without keyed rows therefore leaves the set empty.
        ctx.db.exec("DELETE FROM " + part.table + where, keyBinds);
        QList<QList<QPair<QString, QString>>> rows;
        for (const qcdb::SaveRow& r : keyedRows(part.rows, part.keyField)) {
            QList<QPair<QString, QString>> f;
            for (int k = 0; k < 4; ++k)
                f.append({kKeys[k], key[k]});
            // Key fields inside a child row are dropped, since the header's key was added above;
            // this prevents double columns and keeps the rows on the record being saved.
            for (const qcdb::SaveField& field : r.fields)
                if (!kKeys.contains(field.name, Qt::CaseInsensitive))
                    f.append({field.name, field.value});
            if (const auto origin = origins.constFind(r.value(part.keyField)); origin != origins.cend())
                f.append({QStringLiteral("COPY_IN_CD"), *origin});
            rows << f;
        }
        qcdb::insertRecordRows(ctx.db, part.table, rows);
    }
    tx.commit();
    return qcdb::procFinish(ctx, 0, QString());
}

int deleteProc(const AcceptanceDef& def, ProcContext& ctx)
{
    const QVariantList key{deptArg(ctx, 0), qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1),
                           qcdb::procArg(ctx, "@AS_PRODUCT_CD", 2), qcdb::procArg(ctx, "@AS_IN_CD", 3)};
    // A blank code is refused before the transaction opens. A code that matches no record is not
    // an error: the deletes affect nothing and the procedure still finishes with 0.
    if (key[3].toString().trimmed().isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("삭제할 자료의 코드가 없습니다."));
    qcdb::WriteTransaction tx(ctx.db);
    // Child tables are cleared before the header. Inserting at index 1 gives items, sieves, header
    // for an aggregate lot; a cement lot has no sieve table and goes from items to header.
    QStringList tables{def.itemTable(), def.table};
    if (def.hasSieves())
        tables.insert(1, def.sieveTable());
    for (const QString& table : tables)
        ctx.db.exec("DELETE FROM " + table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                    key);
    tx.commit();
    return qcdb::procFinish(ctx, 0, QString());
}

int sieveListProc(const AcceptanceDef& def, ProcContext& ctx)
{
    const QString dept = deptArg(ctx, 0);
    const QString site = qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1);
    const QString code = qcdb::procArg(ctx, "@AS_IN_CD", 2);
    const QString item = qcdb::procArg(ctx, "@AI_ITEM_CD", 3);
    // The sieve set of the material decides which rows are listed and in what order; the record
    // adds just its masses. A stored sieve outside the set is not shown, and a sieve without a
    // stored mass keeps what the set gave it.
    RowSet set = SieveSet_Read(ctx.db, dept, site, item);
    const RowSet stored = ctx.db.select("SELECT SIEVE_CD, SIEVE_AMT FROM " + def.sieveTable() +
                                            " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?",
                                        {dept, site, code});
    // Looked up once, outside the loops. The set has to contain a SIEVE_AMT column, because this
    // index is used to write into its rows.
    const int amt = set.indexOf("SIEVE_AMT");
    for (int i = 0; i < set.size(); ++i) {
        for (int s = 0; s < stored.size(); ++s) {
            if (stored.text(s, "SIEVE_CD") == set.text(i, "SIEVE_CD")) {
                set.rows[i][amt] = stored.text(s, "SIEVE_AMT");
                break;
            }
        }
    }
    ctx.setRows(set);
    return 0;
}

int itemListProc(const AcceptanceDef& def, ProcContext& ctx)
{
    const QString dept = deptArg(ctx, 0);
    const QString site = qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1);
    const QString code = qcdb::procArg(ctx, "@AS_IN_CD", 2).trimmed();
    // Both sides of the material comparison below are trimmed, so padding in either code does not
    // make a saved record look like one of another material.
    const QString item = qcdb::procArg(ctx, "@AI_ITEM_CD", 3).trimmed();
    const RowSet head =
        ctx.db.select("SELECT ITEM_CD FROM " + def.table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?",
                      {dept, site, code});
    // Stored items belong to the material they were saved with; another material starts from the item master.
    if (!head.isEmpty() && head.text(0, "ITEM_CD").trimmed() == item) {
        RowSet stored = storedItems(ctx.db, def, dept, site, code);
        // A record with the right material but no item rows falls through to the item master as
        // well. Nothing is written here; the listed items reach the table on the next save.
        if (!stored.isEmpty()) {
            ctx.setRows(stored);
            return 0;
        }
    }
    ctx.setRows(masterItems(ctx.db, def, dept, site, item));
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Cement lots: a header and its item rows, written from one document (root QMXML, an element per table).

// The columns the cement item list returns, in the order the item grid takes them.
const QStringList kCementItemColumns = {"INSPT_DIV",     "INSPTITEM_CD", "USER_CD",      "PUDT_NO",   "UDT_NO",
                                        "DECISION_KIND", "RT_NM",        "RPRO_NM",      "RIN_CD",    "PR_YN",
                                        "DIS_NM",        "UNIT",         "INSPTITEM_ST", "TEST_VAL1", "TEST_VAL2",
                                        "TEST_VAL3",     "DECISION",     "REMARK",       "ORD",       "DECIMALSIZE"};

// A new lot after the one whose code the document names: the same material from the same maker and inspector. It
// takes no reading of that lot: its items come from the item master when they are first listed.
int cementInsertProc(const AcceptanceDef& def, ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, "@MYXML");
    const QList<qcdb::SaveRow> rows = doc.allRows();
    if (rows.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("신규 자료가 없습니다."));
    const qcdb::SaveRow& r = rows.first();
    // The document may name the program; otherwise the member's own is used for the row and for
    // drawing the code.
    const QString prog = r.value("PROG_CD").isEmpty() ? def.programId : r.value("PROG_CD");
    const QString dept = r.value("부문코드"), site = r.value("SUBSITE_CD"), product = r.value("PRODUCT_CD");
    // IN_CD in the incoming document is the code of the lot to follow, not that of the new lot.
    const QString previous = r.value("IN_CD").trimmed();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The inspection date can be chosen in the document, but the code below is drawn for today in
    // either case.
    const QString date = r.has("INSPT_DT") && !r.value("INSPT_DT").trimmed().isEmpty() ? r.value("INSPT_DT") : today;

    qcdb::WriteTransaction tx(ctx.db);
    QString code;
    // Draws codes until one is free under this department, site and product. With tries counted
    // from 0, the failure is returned once the 21st code is also taken.
    for (int tries = 0;; ++tries) {
        code = qcdb::newRecordCode(ctx.db, prog, today);
        if (ctx.db
                .scalar("SELECT COUNT(*) FROM " + def.table +
                            " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                        {dept, site, product, code})
                .toInt() == 0)
            break;
        if (tries >= 20)
            return qcdb::procFinish(ctx, 3000, QStringLiteral("채번실패"));
    }
    QList<QPair<QString, QString>> fields{
        {"부문코드", dept}, {"SUBSITE_CD", site}, {"PRODUCT_CD", product},    {"IN_CD", code},
        {"PROG_CD", prog},  {"INSPT_DT", date},   {"V_DIV", r.value("V_DIV")}};
    if (!previous.isEmpty()) {
        const RowSet prev = ctx.db.select("SELECT * FROM " + def.table +
                                              " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                                          {dept, site, product, previous});
        // A previous code that is not found is no error; the lot is then created without the
        // inherited fields.
        if (!prev.isEmpty())
            for (const QString& col : kInherited)
                fields.append({col, prev.text(0, col)});
    }
    // No item rows are written. The first listing finds the header but no stored items, and so
    // cementItemListProc takes them from the item master.
    qcdb::insertRecordRow(ctx.db, def.table, fields);
    tx.commit();
    qcdb::procFinish(ctx, 0, QString());
    // The code comes back through the output parameter alone; unlike insertProc, no result row is
    // set.
    ctx.setOutput("@RS_IN_CD", code);
    return 0;
}

// The record's stored items when it was saved with this material, else the material's acceptance items from the item
// master with empty trials.
int cementItemListProc(const AcceptanceDef& def, ProcContext& ctx)
{
    const QString dept = deptArg(ctx, 0);
    const QString site = qcdb::procArg(ctx, "@AS_SUBSITE_CD", 1);
    const QString code = qcdb::procArg(ctx, "@AS_IN_CD", 2).trimmed();
    const QString item = qcdb::procArg(ctx, "@AI_ITEM_CD", 3).trimmed();
    RowSet out;
    out.columns = kCementItemColumns;
    const RowSet head =
        ctx.db.select("SELECT ITEM_CD FROM " + def.table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?",
                      {dept, site, code});
    if (!head.isEmpty() && head.text(0, "ITEM_CD").trimmed() == item) {
        const RowSet s = ctx.db.select("SELECT * FROM " + def.itemTable() +
                                           " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? ORDER BY ORD",
                                       {dept, site, code});
        // As for aggregates, plus the judgement kind, which a cement lot stores with each item
        // instead of deriving it from the user code.
        static const QHash<QString, QString> renamed = {{"INSPTITEM_CD", "INSPT_ITEM_CD"},
                                                        {"USER_CD", "INSPT_USER_CD"},
                                                        {"DIS_NM", "INSPT_ITEM_NM"},
                                                        {"INSPTITEM_ST", "INSPT_ITEM_ST"},
                                                        {"DECISION_KIND", "판정유형"}};
        for (int i = 0; i < s.size(); ++i) {
            QVariantList row;
            // Cement items have no linked test record, so the two link columns stay in the list
            // for its fixed layout but are empty.
            for (const QString& col : kCementItemColumns)
                row << (col == u"RT_NM" || col == u"RPRO_NM" ? QString() : s.text(i, renamed.value(col, col)));
            out.rows << row;
        }
        // An empty result means the lot has not been saved with items yet, and the item master
        // below supplies them.
        if (!out.isEmpty()) {
            ctx.setRows(out);
            return 0;
        }
    }
    // Sorting by length first puts shorter codes ahead, so "9" comes before "10"; plain text order
    // would reverse them. It applies where the program's own order leaves items equal.
    const RowSet m = acceptanceStandards(ctx.db, def.programId, dept, site, item,
                                         QStringLiteral("LENGTH(Q.INSPTITEM_CD), Q.INSPTITEM_CD"));
    for (int i = 0; i < m.size(); ++i) {
        QVariantList row;
        for (const QString& col : kCementItemColumns) {
            if (col == u"INSPT_DIV")
                row << QStringLiteral("품질");
            else if (col == u"PR_YN")
                row << (m.text(i, "INSPTITEM_ST").trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
            else if (col == u"ORD")
                row << QString::number(i + 1);
            else if (m.indexOf(col) >= 0)
                row << m.text(i, col);
            else
                row << QString();
        }
        out.rows << row;
    }
    ctx.setRows(out);
    return 0;
}

} // namespace

void registerAcceptanceProcedures()
{
    using Proc = int (*)(const AcceptanceDef&, ProcContext&);
    // The registered lambdas refer to the def itself, not to the loop variable, so the defs must
    // live as long as the registry is in use.
    for (const AcceptanceDef* def : AllAcceptanceDefs()) {
        qcdb::RecordFamilyDef family;
        family.table = def->table;
        qcdb::registerRecordFamily(family);
        const AcceptanceDef& d = *def;
        const bool sieves = d.hasSieves();
        // `proc` is copied into the inner lambda because it is a parameter of this call; `d` is
        // held by reference. The read-only flag is set for the list procedures and left off for
        // those that write.
        auto add = [&d](const QString& suffix, Proc proc, bool readOnly = false) {
            qcdb::ProcRegistry::add(
                d.table + suffix, [&d, proc](ProcContext& ctx) { return proc(d, ctx); }, readOnly);
        };
        // An aggregate lot is updated from three documents; a cement lot from one that holds both its tables.
        add("_INS_SP", sieves ? insertProc : cementInsertProc);
        // The two update names are part of the contract with the callers: AcceptanceRecord_Save
        // calls "_UDT_01". One function serves both and tells the document forms apart by
        // hasSieves.
        add(sieves ? "_UDT_01" : "_UDT01_SP", updateProc);
        add("_DEL_SP", deleteProc);
        add("_INSPT_LST01_SP", sieves ? itemListProc : cementItemListProc, true);
        if (sieves)
            add("_SIEVE_LST02_SP", sieveListProc, true);
    }
}

int Acceptance_CarryOver(qcdb::QcDatabase& db, const AcceptanceDef& def, const QString& buMunCode,
                         const QString& subsiteCd, const QString& productCd, const QString& previousCode,
                         const QString& newCode)
{
    // The previous code is blank for a first record, so there is nothing to carry and 0 is
    // returned without opening a transaction.
    if (previousCode.trimmed().isEmpty() || newCode.trimmed().isEmpty())
        return 0;
    qcdb::WriteTransaction tx(db);
    const RowSet prev = db.select("SELECT * FROM " + def.itemTable() +
                                      " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                                  {buMunCode, subsiteCd, productCd, previousCode});
    int carried = 0;
    for (int i = 0; i < prev.size(); ++i) {
        // Items are chosen by user code, so the member's carryOver list decides what is taken;
        // with an empty list nothing is.
        if (!def.carryOver.contains(prev.text(i, "INSPT_USER_CD")))
            continue;
        const QString linked = prev.text(i, "RIN_CD").trimmed();
        // A result that names no test keeps where it was first recorded.
        QVariant origin;
        // If B takes a typed result from A, B names A as the origin; if C then takes it from B, C
        // names A too and not B. A result linked to a test record gets no origin, because RIN_CD
        // already says where it comes from.
        if (linked.isEmpty()) {
            const QString earlier = prev.text(i, "COPY_IN_CD").trimmed();
            origin = earlier.isEmpty() ? previousCode : earlier;
        }
        // Empty text is stored as NULL, so a value missing in the earlier record is also missing
        // in the new one.
        auto value = [&](const char* col) {
            const QString v = prev.text(i, col);
            return v.isEmpty() ? QVariant() : QVariant(v);
        };
        // This updates rows and inserts none, so the new record's items must exist already. Item
        // code and user code both have to match; an item the new record lacks is passed over and
        // adds nothing to the count. Unit, standard and print order stay as the new record got
        // them.
        carried += db.exec("UPDATE " + def.itemTable() +
                               " SET TEST_VAL1 = ?, TEST_VAL2 = ?, DECISION = ?, RINSPT_DT = ?, RIN_CD = ?, "
                               "REMARK = ?, COPY_IN_CD = ? "
                               "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ? "
                               "AND INSPT_ITEM_CD = ? AND INSPT_USER_CD = ?",
                           {value("TEST_VAL1"), value("TEST_VAL2"), value("DECISION"), value("RINSPT_DT"),
                            value("RIN_CD"), value("REMARK"), origin, buMunCode, subsiteCd, productCd, newCode,
                            prev.text(i, "INSPT_ITEM_CD"), prev.text(i, "INSPT_USER_CD")});
    }
    tx.commit();
    return carried;
}

QString AcceptanceLotCheck_Statement(const AcceptanceDef& def)
{
    // The caller binds six values: department, site, product, record code, material and lot
    // number. The fourth is compared with <> so that a record does not collide with itself.
    return "SELECT COUNT(*) FROM " + def.table +
           " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD <> ? AND ITEM_CD = ? AND LOTNO = ?";
}
