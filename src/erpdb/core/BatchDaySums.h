#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
}

// The day sums of the stored batches (table 배차BP일합계 beside 배차BP자료): one row per product kind, day and plant
// with the batch count, the volume and the sums of every weighed and set mass, so that a month by day or a year by
// month is read from a few hundred rows instead of a year of batches. The sums are only worth anything while they
// agree with the batches: every write of this program to 배차BP자료 recomputes the days and plant it touched, inside
// its own transaction, through batchDaySums_Refresh.
namespace erpdb {

inline constexpr const char* kBatchDaySumsTable = "배차BP일합계";

// Whether the database keeps the day sums (the weighing-data databases this program made; an outside server such as a
// plant's own SQL Server has no such table, and its views sum the batches themselves).
bool batchDaySumsKept(qcdb::QcDatabase& db);

// Recomputes the day sums of the plant for the days from … to ("YYYYMMDD", inclusive) from the stored batches, every
// product kind. Run it in the transaction that changed the batches; nothing happens where the sums are not kept.
void batchDaySums_Refresh(qcdb::QcDatabase& db, const QString& plant, const QString& from, const QString& to);

// Recomputes every day sum of the database from its batches (a database filled by other means, such as a bench
// fixture written by the database itself).
void batchDaySums_RefreshAll(qcdb::QcDatabase& db);

} // namespace erpdb
