#pragma once

#include "plant/batch/core/BatchAnalysis.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The reads of the stored batches (table 배차BP자료 of the weighing-data database) that the panel record shows and
// analyses, and its delete. Every value is bound; the statements run alike on SQLite and PostgreSQL.

namespace batchpanel {

struct Query
{
    QString sql;
    QVariantList binds;
};

enum class PanelSort { Time, PlanNo, Truck, DesignCode }; // "시간", "예정NO", "차량", "설계코드"
PanelSort panelSortOf(const QString& item);

// The batches of a day ("YYYYMMDD") and plant, the plan filter applied when planNo (as a whole number) is above 0.
Query storedBatchesQuery(const QString& day, const QString& plant, const QString& planNo, PanelSort sort);
// The distinct plan numbers of the day and plant, in order.
QStringList planNumbers(qcdb::QcDatabase& weighDb, const QString& day, const QString& plant);
// The days ("YYYYMMDD") of the month ("YYYYMM") that hold stored batches, any plant.
QStringList storedDays(qcdb::QcDatabase& weighDb, const QString& month);

enum class AnalysisView { PerBatch, PerLoad, PerPlan, PerDay, PerMonth }; // "배치별" … "월별BP"
AnalysisView analysisViewOf(const QString& item);
bool isPeriodView(AnalysisView view);

struct AnalysisRequest
{
    AnalysisView view = AnalysisView::PerBatch;
    QString day; // "YYYYMMDD" (per batch, load, plan)
    QString plant;
    QString planNo;         // per batch: the plan filter
    QString from, to;       // "YYYYMMDD" (per day, per month)
    bool allPlants = false; // "BP 합산오차분석"
    // The period views read the day sums (erpdb::batchDaySumsKept of the database) instead of the batches.
    bool daySums = false;
};
// The view's query; sums of P_x and S_x over the analysis grid's material columns.
Query analysisQuery(const AnalysisRequest& request);
// The total row of the day and month views; nothing for the others.
std::optional<Query> totalQuery(const AnalysisRequest& request);
// "01" of the first month and "31" of the last ("YYYY-MM" each) as "YYYYMMDD".
QString monthStart(const QString& yearMonth);
QString monthEnd(const QString& yearMonth);

// The records of a query as batch fields (upper-case names, texts; numbers as the text of their 15 significant digits
// without trailing zeros, NULL as an empty text).
QList<batchrecord::BatchFields> batchRows(const qcdb::RowSet& rows);
// The same of a read kept by column (qcdb::selectColumns), which a day's thousands of batches are read into.
QList<batchrecord::BatchFields> batchRows(qcdb::ColumnSet&& rows);

// The months "YYYY-MM" of the 21 years around the year of the text (today's year when it holds none).
QStringList monthItems(const QString& yearMonth);

// Deletes the department's stored batches of the plant between the two days ("YYYYMMDD"); the rows removed. The caller
// has refused a range with a day whose approvals are complete (completeDays).
int StoredBatches_Delete(qcdb::QcDatabase& weighDb, const QString& buMunCode, const QString& plant, const QString& from,
                         const QString& to);

} // namespace batchpanel
