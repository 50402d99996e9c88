#pragma once

#include "shipping/dayplan/core/DayPlanMerge.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb
class TERPSetData;

// Where the QC day plan takes a day's deliveries from: the ERP's view 출하예정표뷰 ("SQL") and the shipping program's
// CHULHACR of its year file ("INTERBASE"), each read whole and mapped row by row onto the one row writer
// (dayPlanMerge); the site adapters' option values are known and answer that they are not set up here. The readers
// only read: nothing is stored until the day is saved.
namespace shipping {

struct PlanAdapter;
struct PlanHooks;

// The deliveries of a day, or why there are none: "출하예정표자료가 없습니다!\n\r확인하세요!" for a day without rows, a
// message naming the source for one that could not be read (then no row).
struct DayPlanRead
{
    QList<DayPlanImportRow> rows;
    QString message;
};

// One row of 출하예정표뷰 (the view's optional 콘크리트구분, 공기량기준 and 염화물량 taken where the row set has them).
DayPlanImportRow dayPlanRowFromErp(const qcdb::RowSet& view, int row, DayPlanImportMode mode);
// One row of CHULHACR (its optional SERKE_NO taken where the row set has it).
DayPlanImportRow dayPlanRowFromChulhacr(const qcdb::RowSet& chulhacr, int row, DayPlanImportMode mode);

// The ready-mixed concrete plan of the day ("yyyy-mm-dd") from the ERP.
DayPlanRead dayPlanReadErp(qcdb::QcDatabase& erp, const QString& day, DayPlanImportMode mode);
// The plan of the day from a shipping program's year file, by DISPLAYNO.
DayPlanRead dayPlanReadInterBase(qcdb::QcDatabase& zemo, const QString& day, DayPlanImportMode mode);

// The importer of an option value of "출하데이타연동": its name and, for the sources read here, the reader that points
// the data module's connection at the day's source first; for a site adapter's value the adapter. Neither: the
// message says the import is not set up.
using DayPlanSourceReader = DayPlanRead (*)(TERPSetData& dm, const DayPlanContext& ctx, const QString& day,
                                            DayPlanImportMode mode);
struct DayPlanImporter
{
    QString name; // the importer's handler name (ERP_BTNClick, …); empty for an unknown value
    DayPlanSourceReader read = nullptr;
    const PlanAdapter* adapter = nullptr; // a site adapter's value (PlanAdapters.h)
};
// Values compared exactly, in the table's order; a value containing "부란하이믹스" is that adapter's.
DayPlanImporter dayPlanImporter(const QString& optionValue);
// The message of an option value without importer.
QString dayPlanNoImporterMessage();

// An import into the plan grid, as the form's two buttons start it.
struct DayPlanImportOutcome
{
    int rowsRead = 0;                 // deliveries the source gave
    int rowsMerged = 0;               // of them written into the grid (all, or none when the import was undone)
    QStringList messages;             // to show in order: the deliveries' notices, or what undid the import
    QList<DayPlanMergeResult> merged; // what each merged delivery did to its row, in order
    QString summary;                  // dayPlanImportSummary of merged, shown after the messages; empty when none
};
// The deliveries of one import merged into the grid. The import writes nothing to the QC database: the customers and
// sites met for the first time are registered by the day's save, so that a day left without saving (or a program
// killed) leaves the QC database as before. A delivery that fails (a database error, or a row source that ends the
// import with a message) undoes the whole import: the grid is as it was before, and one message names the delivery and
// says so. rowAt(i, row, stop) gives delivery i of count; false passes it over, unless it set *stop, which ends the
// import. The outcome gets the merged rows, their notices and the summary (or the failure's one message).
using DayPlanRowSource = std::function<bool(int index, DayPlanImportRow& row, QString* stop)>;
void dayPlanMergeAll(qcdb::QcDatabase& qc, QcGridModel& plan, const DayPlanContext& ctx, int count,
                     const DayPlanRowSource& rowAt, DayPlanImportOutcome& out);

// The message of an import undone at a delivery: its place among the deliveries (from 1), its plan number and
// customer where it has them, that nothing was taken or registered, then why.
QString dayPlanUndoneMessage(int index, const DayPlanImportRow& row, const QString& why);

// Reads the day from the source the option value names and merges every delivery into the grid (dayPlanMergeAll). A
// source that cannot be read changes nothing, and neither does a delivery that fails to merge.
// A site adapter asks the user through the form's hooks (none: every question is cancelled).
DayPlanImportOutcome dayPlanImport(qcdb::QcDatabase& qc, QcGridModel& plan, const DayPlanContext& ctx,
                                   const QString& day, const QString& optionValue, DayPlanImportMode mode,
                                   const PlanHooks* hooks = nullptr);

} // namespace shipping
