#pragma once

#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/weighing/core/WeighingError.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QHash>
#include <QList>
#include <QString>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb
class QcGridModel;

// The process-control log's check of the batching plant: the newest dynamic-load inspection of the log's day (or
// lot) is read again, each of its first five batches gets its field mix recomputed through the weighing family's
// engine mapping and its weighed masses judged, and the log's weighing summary k_gr shows the errors and one verdict
// per batch. Nothing of it is stored; it is rebuilt whenever a log is shown or printed.

namespace processCheck {

constexpr int kCheckBatches = 5;

// Site option of the batch verdict's words ("양호" → 양호/불량, "적합" → 적합/부적합, else 합격/불합격).
inline const QString kCfgBatchWords = weighing::kCfgVerdictWords;

// One batch of the inspection as the log recomputes it.
struct MixCheckBatch
{
    weighing::WeighingRow row;          // the batch row as the procedure returned it, 배합비 from BEAHAPBI
    weighing::AggregateRows aggregates; // its aggregates (Grading_Fill)
    weighing::WeighingAnalysis sheet;   // its block of the check sheet: 출력기호 … 판정
    // A cell that holds no number: the batch then has no field mix and no verdicts, and the message names it.
    QString badField, badText;
    bool ok() const { return badField.isEmpty(); }
};

struct MixCheck
{
    QString inspectionCode; // IN_CD of the inspection found; empty when none
    QString inspectionDate; // its INSPT_DT: k_gr 작업일자, J_GR (작업일자, 고형분율오전)
    QString optionCd;
    weighing::WeighingOptions options;
    QList<MixCheckBatch> batches; // at most five, in the procedure's order
    // k_gr's named cells: "작업일자" and for n = 1-5 "n회C1" … "n회G4", "n회AD1" … "n회AD3", "n회판정"; every cell is
    // present (empty ones included), so writing them all replaces what a grid showed.
    QHash<QString, QString> summary;
    // The first batch whose cell held no number (its badField names the cell), or -1.
    int firstBadBatch() const;
};

// The sheet of one batch as the log fills it from the batch row (its own rules, differing from the inspection form's):
// symbols, 시방BOM and 측정치 as stored, 시방배합 = CB1_ × the batch volume ("#0.###" for every slot; no volume or 0
// is 1), tolerances of cement, binder and water as toleranceText shows them, those of aggregates and admixtures
// always led by "±".
weighing::AnalysisFillRules sheetRules();
// The judgement of the log: no decimals, words 합격/불합격 whatever the site's words; a slot takes part only with a
// field mix and is judged only with a weighed mass; the water group's sum stands in the column `waterFirst` (the
// first water the engine was given; -1: none, so no water sum).
weighing::JudgeSettings slotWords();
weighing::JudgeRules judgeRules(int waterFirst);

// The check for a log: the inspection by the site's "0000000241" (date mode: the newest on or before `date`; lot mode:
// the newest of `lotNo`, none for a blank lot), between inspections of one date the larger code; the product plays no
// part in the choice but names the standard fineness modulus of a design (under "입도보정6").
MixCheck DynLoad_Fill(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                      const QString& productCd, const QString& date, const QString& lotNo);

// The checks of several logs at once (a batch print), one per log in the order given, each what DynLoad_Fill gives
// for it alone: the site's options read once, the inspections of all the logs found by one statement, and each
// inspection found read and recomputed once however many logs share it.
QList<MixCheck> DynLoad_FillAll(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& productCd, const QList<LogDay>& days);

// The steps on their own, for the tests and the bench.
// The inspection chosen (IN_CD, INSPT_DT, OPTION_CD); empty when none matches.
qcdb::RowSet mixCheckInspection(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& date, const QString& lotNo, bool byLot);
// One batch row recomputed and judged with the inspection's setup (options, site rules, item rules, standard FM).
MixCheckBatch mixCheckBatch(const weighing::WeighingSetup& setup, const weighing::WeighingRow& row);
// k_gr's cells from the batches (batches beyond those given are cleared); the words by "0000000143".
QHash<QString, QString> mixCheckSummary(const QList<MixCheckBatch>& batches, const QString& option143,
                                        const QString& inspectionDate);

// --- the log's hidden work grids ------------------------------------------------------------------------------------

// Laid out by the weighing family's layout routines with the log's differences: d_gr of five batch rows (the log's
// column order and captions), e_gr (no merged cells), f_gr/g_gr/h_gr, and i_gr of five blocks of eight rows named
// "출력기호1" … "판정5" over 구분 and the 27 slot columns (43 wide).
void MixCheckGrids_Layout(QcGridModel& d, QcGridModel& e, QcGridModel& f, QcGridModel& g, QcGridModel& h,
                          QcGridModel& i);
// The check shown in them (every cell rewritten): batch rows 1-5, the aggregates of the last batch, the option set,
// the five blocks; k_gr's named cells from the summary (관리주기 is not among them: the caller writes its stored
// cycle back); with J_GR given, its cell (작업일자, 고형분율오전) gets the inspection's date.
void MixCheck_Show(const MixCheck& check, QcGridModel& d, QcGridModel& e, QcGridModel& f, QcGridModel& g,
                   QcGridModel& h, QcGridModel& i, QcGridModel& k, QcGridModel* J = nullptr);

} // namespace processCheck
