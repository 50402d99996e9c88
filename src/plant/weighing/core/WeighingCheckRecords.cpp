#include "plant/weighing/core/WeighingCheckRecords.h"

#include "plant/weighing/core/WeighingFills.h"
#include "plant/weighing/core/WeighingSlots.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

using plant::WeighingTables;
using qcdb::ProcContext;
using qcdb::RowSet;

} // namespace

void plant::registerWeighingCheckProcedures(const WeighingTables& t)
{
    using qcdb::ProcRegistry;
    qcdb::RecordFamilyDef def;
    def.table = t.table;
    // The save leaves empty cells out: a value erased in the header must not survive. The work date stays an empty
    // text (the list pages by it); the program id is the insert's.
    def.clearableColumns = t.clearableColumns;
    def.dateClearable = true;
    def.rows = {weighingRowsFamily(t)};
    qcdb::registerRecordFamily(def);

    // "Exec <table>_LST01_SP :IN_CD": the family's read of a record (by its code, narrowed by department, site
    // and product when they come by name) with SERKE_NO, the design number a weighing added to the record takes.
    const qcdb::ProcFn readRecord = *ProcRegistry::find(t.table + "_LST02_SP");
    ProcRegistry::add(
        t.table + "_LST01_SP",
        [readRecord](ProcContext& ctx) {
            const int rv = readRecord(ctx);
            RowSet rows = ctx.rows();
            const int from = rows.indexOf(u"OPTION_SERKE_NO"_s);
            rows.columns << u"SERKE_NO"_s;
            for (QVariantList& r : rows.rows)
                r << (from < 0 ? QVariant() : r.value(from));
            ctx.setRows(rows);
            return rv;
        },
        true);
}

void registerWeighingCheckProcedures()
{
    plant::registerWeighingCheckProcedures(plant::materialWeighingTables());
}

namespace plant {

qcdb::RowsFamilyDef weighingRowsFamily(const WeighingTables& t)
{
    using Place = qcdb::RowsFamilyDef::Place;
    qcdb::RowsFamilyDef rows =
        qcdb::RowsFamilyDef::headerRows(t.detailTable, t.table, t.rowSequence, t.rowSequencePrefix,
                                        t.ordnoFromDocument ? Place::FromDocument : Place::AmongSent);
    // Each weighing with the designation of its specified mix: the design's mix of the same product, number and code
    // with KIND '시방배합' (a trial mix of the same numbers is never meant).
    if (t.rowsWithDesign)
        rows.listExtras = {
            u"(SELECT MAX(T.BEAHAPBI) FROM QM_QCG_0001_TABLE T WHERE T.부문코드 = D.부문코드 AND "
            "T.SUBSITE_CD = D.SUBSITE_CD AND T.PRODUCT_CD = D.PRODUCT_CD AND T.SERKE_NO = D.SERKE_NO AND "
            "T.SERKE_CD = D.SERKE_CD AND T.KIND = '시방배합') AS BEAHAPBI"_s};
    return rows;
}

const WeighingTables& materialWeighingTables()
{
    static const WeighingTables tables;
    return tables;
}

qcdb::RowSet weighingCheckListPage(qcdb::QcDatabase& db, const WeighingCheckKey& key, const QString& date,
                                   const QString& inCd, const QString& work, const WeighingTables& tables)
{
    qcdb::ProcCall call(db, tables.table + "_LST01_SG_SP");
    call.addInput("BuMunCode", key.dept);
    call.addInput("SUBSITE_CD", key.site);
    call.addInput("PRODUCT_CD", key.product);
    call.addInput("INSPT_DT", date);
    call.addInput("IN_CD", inCd);
    call.addInput("AS_WORK", work);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

qcdb::RowSet weighingCheckHeader(qcdb::QcDatabase& db, const QString& inCd, const WeighingTables& tables)
{
    qcdb::ProcCall call(db, tables.table + "_LST01_SP");
    call.addInput("IN_CD", inCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

qcdb::RowSet weighingCheckRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& inCd,
                               const WeighingTables& tables)
{
    qcdb::ProcCall call(db, tables.detailTable + "_LST01_SP");
    call.addInput("AS_BUMUNCODE", dept);
    call.addInput("AS_SUBSITE_CD", site);
    call.addInput("AS_IN_CD", inCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

QList<weighing::WeighingRow> weighingCheckRowValues(const qcdb::RowSet& rows, const WeighingTables& tables)
{
    // The columns are looked up once: a record's rows share them.
    QList<QPair<QString, int>> at;
    for (const QString& c : weighing::weighingColumns() + tables.extraRowColumns) {
        const int i = rows.indexOf(c == u"배합비" ? u"BEAHAPBI"_s : c);
        if (i >= 0)
            at.append({c, i});
    }
    QList<weighing::WeighingRow> out;
    out.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        weighing::WeighingRow row;
        for (const auto& [column, i] : at)
            row.set(column, weighing::loadedCellText(column, rows.text(r, i)));
        out << row;
    }
    return out;
}

qcdb::RowSet weighingCheckRecordRow(qcdb::QcDatabase& db, const WeighingCheckKey& key, const QString& inCd,
                                    const WeighingTables& tables)
{
    return db.select("SELECT * FROM " + tables.table +
                         " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                     {key.dept, key.site, key.product, inCd});
}

} // namespace plant
