#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The day's stored batch-plant records turned into grading and moisture rows of the planned deliveries (the plan
// form's "BP자료가져오기"): the batches of the weighing-data database grouped by plan number, plant and the values the
// plant weighed with (surface moistures, 5-mm values or cross contents, sludge and solids), each group timed by its
// earliest batch and written as one QM_QCC_0006_2 row of the matching delivery, updated when the same delivery, day,
// plant and time already has one.
namespace plantbatch {

// The plant name of a batch plant code: the first letter rule (A, B, C → "A배차" …), then the number rule (1, 2, 3 →
// "1호기" …), else the code unchanged.
QString BpPlantName(const QString& plant);

// The grading fields read: the 32 cross contents under "입도보정7" in the option set's BJ1, else the eight 5-mm values.
QStringList gradingSourceColumns(bool crossContents);

// One group of the day's batches: a plan number, plant and set of values, timed by its first batch ("HH:MM").
struct PlantBatchGroup
{
    QString planNo;
    QString plant;
    QString time;
    QHash<QString, QString> values; // source field (P_MOS1, P_IPS1, P_S1G1, P_SLUGYUL, …) → text as read
};
struct PlantBatchGroups
{
    QList<PlantBatchGroup> groups;
    QString message; // why the read failed (the source and the table or column it lacks, or the server's text)
    bool ok() const { return message.isEmpty(); }
};
// The groups of the day ("yyyy-mm-dd") in order of plan number, plant and time; batches without a plan number are
// not read. One bound statement through the batch reader of the weighing-data database.
PlantBatchGroups readPlantBatchGroups(qcdb::QcDatabase& weigh, const QString& day, bool crossContents);

// A planned delivery of the day's list.
struct PlannedDelivery
{
    QString ordNo; // plan number
    QString isuSq; // issue number: IN_CD of its grading rows
};
// The last delivery whose plan number, read as a whole number, is the group's ("0012" is 12); -1 when none is or the
// plan number is not a whole number.
int matchDelivery(const QList<PlannedDelivery>& deliveries, const QString& planNo);

struct PlantImportRequest
{
    QString buMunCode, subsiteCd;
    QString day;                         // the day's IN_DT, "yyyy-mm-dd": INSPT_DT of the rows
    QString optionCd;                    // the day's process-option set
    QString bj1;                         // its BJ1
    QHash<QString, QString> printLabels; // LBL_CEMENT1 … LBL_AD10 of the option set (rows inserted only)
    QString computer;                    // TARVOSYS_CNM (rows inserted only)
    QString today;                       // the numbering date "yyyy-MM-dd"
    QList<PlannedDelivery> deliveries;
};
struct PlantImportResult
{
    int inserted = 0;
    int updated = 0;
    int passedOver = 0;        // groups without a matching delivery or issue number, or skipped for their numbering
    bool nothingFound = false; // the day has no batch with a plan number
    QStringList messages;      // numbering messages, each said once, in order
    QString error;             // what stopped the import; the groups before it are stored
};

// How many codes are offered to one group before the group is skipped (each drawn code is checked unused for its
// delivery).
inline constexpr int kPlantImportNumberDraws = 100;

// The whole import: groups read from the weighing-data database, each matched group written through
// QM_QCC_0006_2_BPIMP_SP, the day in one transaction. What every group needs is read once before the first is written
// (the deliveries' rows, the day's moisture tests) and the new rows' codes are drawn from Get_BsSequence
// "QCC_0008_01_S1" in one go; 3001/3002 or no unused code skip the groups concerned with each message said once. The
// rows reach the server as a few multi-row statements at the end. An error stops the import at its group with the
// groups before it stored (they are written again on their own after the day's transaction was undone).
PlantImportResult PlantBatches_Import(qcdb::QcDatabase& qc, qcdb::QcDatabase& weigh, const PlantImportRequest& req);

// Registers QM_QCC_0006_2_BPIMP_SP: one group's row, by the code the import gives it (@SUB_IN_CD), updated (@UPDATE
// "Y": the value columns only) or inserted with the option set's symbols, the items of the moisture test in force
// (@ITEMS) and the computer's name. Inside an import the statement is gathered with the day's others and sent at its
// end; called on its own it is run at once. Return value 0, or 4001/4002 for missing keys or a wrong number of values
// with @RS_MSG, nothing written.
void registerPlantImportProcedures();

} // namespace plantbatch
