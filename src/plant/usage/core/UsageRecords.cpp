/*
 * Registers the procedures of the usage records and reads and writes the material list directly by
 * SQL. The header and row reads go through the registered procedures, so registerUsageProcedures
 * must have run wherever no other source provides them. loadedRows joins a record's stored rows
 * with the current material list. The list's save and delete turn database errors into a
 * SaveResult, while the reads let DbError reach the caller.
 */
#include "plant/usage/core/UsageRecords.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace usage {

qcdb::RowsFamilyDef usageRowsFamily()
{
    qcdb::RowsFamilyDef rows = qcdb::RowsFamilyDef::headerRows(kUsageRowTable, kUsageTable, kUsageRowSequence,
                                                               u"QCC23S"_s, qcdb::RowsFamilyDef::Place::AmongStored);
    // What a new row starts with.
    rows.blankIgnores = {u"JITEM_UNIT"_s, u"DECISION"_s};
    return rows;
}

void registerUsageProcedures()
{
    qcdb::RecordFamilyDef def;
    def.table = kUsageTable;
    def.clearableColumns = {u"LOTNO"_s,  u"SDATE"_s,      u"EDATE"_s,    u"MER_CD"_s,
                            u"MER_NM"_s, u"TITEM_UNIT"_s, u"DECISION"_s, u"SPMEMO"_s};
    def.rows = {usageRowsFamily()};
    // Must come before the lookups below: they dereference what the registry finds under the
    // family's procedure names, without a check.
    qcdb::registerRecordFamily(def);

    using qcdb::ProcContext;
    using qcdb::ProcRegistry;
    // The list shows the period as one text: "SDATE ~ EDATE".
    const qcdb::ProcFn listPage = *ProcRegistry::find(kUsageTable + "_LST01_SG_SP");
    // Replaces the family's list procedure under its own name. The lambda holds a copy of the
    // earlier function; looking the name up at call time would find this wrapper again and never
    // end.
    ProcRegistry::add(
        kUsageTable + "_LST01_SG_SP",
        [listPage](ProcContext& ctx) {
            const int rv = listPage(ctx);
            qcdb::RowSet rows = ctx.rows();
            const int from = rows.indexOf(u"SDATE"_s), to = rows.indexOf(u"EDATE"_s);
            // The new column goes last, so the two indexes stay valid and each row needs exactly
            // one more cell at its end.
            rows.columns << u"검사기간"_s;
            for (int r = 0; r < rows.size(); ++r)
                rows.rows[r] << rows.text(r, from) + u" ~ "_s + rows.text(r, to);
            // The changes were made to a copy, so they have to be handed back to take effect.
            ctx.setRows(rows);
            return rv;
        },
        true);
    // The header read is the family's LST02 read under a second name, the one usageHeader calls.
    ProcRegistry::add(kUsageTable + "_LST01_SP", *ProcRegistry::find(kUsageTable + "_LST02_SP"), true);
}

QList<ListMaterial> materialList(qcdb::QcDatabase& db)
{
    // Cells are taken by position below, so the order of the selected columns must match the
    // fields of ListMaterial.
    const qcdb::RowSet rs =
        db.select("SELECT ITEM_NM, ITEM_KIND, ITEM_ERROR, IN_CD FROM " + kMaterialTable + " ORDER BY IN_CD");
    QList<ListMaterial> out;
    for (int r = 0; r < rs.size(); ++r)
        out << ListMaterial{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)};
    return out;
}

bool materialByName(qcdb::QcDatabase& db, const QString& name, ListMaterial* out)
{
    // Names may repeat in the list; the order makes the lowest IN_CD win, the same choice
    // loadedRows makes.
    const qcdb::RowSet rs = db.select("SELECT ITEM_NM, ITEM_KIND, ITEM_ERROR, IN_CD FROM " + kMaterialTable +
                                          " WHERE ITEM_NM = ? ORDER BY IN_CD",
                                      {name});
    if (rs.isEmpty())
        return false;
    if (out)
        *out = ListMaterial{rs.text(0, 0), rs.text(0, 1), rs.text(0, 2), rs.text(0, 3)};
    return true;
}

ListProblem materialListCheck(const QList<ListMaterial>& rows)
{
    // Stops at the first gap, looking at name, kind and tolerance in that order; a blank-only text
    // counts as missing. An empty list has no problem and may be saved.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].name.trimmed().isEmpty())
            return {i + 1, u"자재명을 등록하세요"_s};
        if (rows[i].kind.trimmed().isEmpty())
            return {i + 1, u"자재종류 선택하세요"_s};
        if (rows[i].tolerance.trimmed().isEmpty())
            return {i + 1, u"계량오차 설정을 등록하세요"_s};
    }
    return {};
}

SaveResult materialListSave(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                            const QList<ListMaterial>& rows)
{
    // Checked before the transaction opens, so a refused list deletes nothing.
    const ListProblem p = materialListCheck(rows);
    if (p.row > 0)
        return SaveResult::refused(1, p.message);
    try {
        qcdb::WriteTransaction tx(db);
        // Deletes without a condition: the list is shared, so rows stamped by another department
        // or site are replaced as well.
        db.exec("DELETE FROM " + kMaterialTable);
        for (int i = 0; i < rows.size(); ++i)
            db.exec("INSERT INTO " + kMaterialTable +
                        " (부문코드, SUBSITE_CD, IN_CD, ITEM_NM, ITEM_KIND, ITEM_ERROR) VALUES (?, ?, ?, ?, ?, ?)",
                    {dept, site, i + 1, rows[i].name, rows[i].kind, rows[i].tolerance});
        tx.commit();
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
    return SaveResult::saved();
}

SaveResult materialDelete(qcdb::QcDatabase& db, const QString& inCd)
{
    try {
        // A text that is no number becomes 0, which matches no row written by materialListSave, as
        // its numbers start at 1. Deleting 2 of 1, 2, 3 leaves 1 and 3 until the next save
        // renumbers them. A delete that matches nothing also answers saved.
        db.exec("DELETE FROM " + kMaterialTable + " WHERE IN_CD = ?", {inCd.trimmed().toInt()});
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
    return SaveResult::saved();
}

namespace {

// Turns a failed call into an exception, so that callers cannot take a failure for an empty
// result.
qcdb::RowSet run(qcdb::ProcCall& call)
{
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

} // namespace

qcdb::RowSet usageHeader(qcdb::QcDatabase& db, const QString& inCd)
{
    qcdb::ProcCall call(db, kUsageTable + "_LST01_SP");
    call.addInput("IN_CD", inCd);
    return run(call);
}

qcdb::RowSet usageRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& inCd)
{
    qcdb::ProcCall call(db, kUsageRowTable + "_LST01_SP");
    call.addInput("AS_BUMUNCODE", dept);
    call.addInput("AS_SUBSITE_CD", site);
    call.addInput("AS_IN_CD", inCd);
    return run(call);
}

QList<UsageRow> loadedRows(qcdb::QcDatabase& db, const qcdb::RowSet& stored, QStringList* kinds)
{
    // Read once and indexed by name, instead of one query per stored row; the first of equal names
    // is kept.
    QHash<QString, ListMaterial> list;
    for (const ListMaterial& m : materialList(db))
        if (!list.contains(m.name))
            list.insert(m.name, m);
    QList<UsageRow> out;
    for (int r = 0; r < stored.size(); ++r) {
        UsageRow row;
        row.material = stored.text(r, "JITEM_NM");
        row.in = stored.text(r, "IN_VALUE");
        row.out = stored.text(r, "OUT_VALUE");
        row.stock = stored.text(r, "STOCK_VALUE");
        const auto m = list.constFind(row.material);
        row.tolerance = m != list.cend() ? m->tolerance : stored.text(r, "JITEM_ERROR");
        // Kinds are appended and the list is not cleared, so it must arrive empty for its indexes
        // to match the rows.
        if (kinds)
            *kinds << (m != list.cend() ? m->kind : stored.text(r, "JITEM_KIND"));
        // Range, difference, error and verdict are still empty here; Usage_Recalc fills them.
        out << row;
    }
    return out;
}

} // namespace usage
