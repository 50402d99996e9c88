/*
 * Lets the weighing check tests call the shared record helpers in plantRecordCalls with the
 * weighing family's own key and table types. Each wrapper turns the key into the generic one where
 * it takes a key, picks the table names out of a WeighingTables and returns the SaveResult
 * unchanged. The tables default to the material weighing checks', so a test of another member has
 * to pass its own.
 */
#pragma once

#include "PlantRecordCalls.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QString>

// Helpers of the weighing check tests.
namespace weighingtest {

inline QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Returns a reference into the analysis, so a test can write to the slot through it. The name must
// be one slotOf knows, because its result is used directly as the index.
inline weighing::AnalysisColumn& slotAt(weighing::WeighingAnalysis& a, const char* slot)
{
    return a.slot[size_t(weighing::slotOf(q(slot)))];
}

using WeighingFields = plantRecordCalls::Fields;

// The weighing family's procedures over a member's tables (the material weighing checks' by default).
inline plantRecordCalls::Key keyOf(const plant::WeighingCheckKey& key)
{
    return {key.dept, key.site, key.product};
}

inline SaveResult insertRecord(qcdb::QcDatabase& db, const QString& progCd, const plant::WeighingCheckKey& key,
                               const QString& currentInCd, QString* inCd,
                               const plant::WeighingTables& tables = plant::materialWeighingTables())
{
    return plantRecordCalls::insertRecord(db, tables.table, progCd, keyOf(key), currentInCd, inCd);
}

// Each weighing row is sent with its ORDNO first.
inline SaveResult updateRecord(qcdb::QcDatabase& db, const QString& progCd, const WeighingFields& header,
                               const QList<WeighingFields>& rows,
                               const plant::WeighingTables& tables = plant::materialWeighingTables())
{
    return plantRecordCalls::updateRecord(db, tables.table, tables.detailTable, progCd, header, rows, true);
}

inline SaveResult deleteRows(qcdb::QcDatabase& db, const plant::WeighingCheckKey& key, const QString& inCd,
                             const QStringList& subInCds,
                             const plant::WeighingTables& tables = plant::materialWeighingTables())
{
    return plantRecordCalls::deleteRows(db, tables.table, tables.detailTable, keyOf(key), inCd, subInCds);
}

// Only the main table is named here, whereas deleteRows also passes the detail table.
inline SaveResult deleteRecord(qcdb::QcDatabase& db, const plant::WeighingCheckKey& key, const QString& inCd,
                               const plant::WeighingTables& tables = plant::materialWeighingTables())
{
    return plantRecordCalls::deleteRecord(db, tables.table, keyOf(key), inCd);
}

} // namespace weighingtest
