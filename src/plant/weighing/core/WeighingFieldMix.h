#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "plant/weighing/core/WeighingError.h"
#include "plant/weighing/core/WeighingFills.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QString>
#include <functional>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// The field mix of one weighing: its specified mix, aggregate rows and the record's process-option set go through
// the field-mix engine (FieldMix_CalcRecord); the answers fill the analysis row 현장배합 and the water rows.

namespace weighing {

// What every weighing of a record shares: read once when a record (or another option set) is loaded.
struct WeighingSetup
{
    QString buMunCode, subsiteCd, productCd;
    WeighingOptions options;   // the record's OPTION_CD
    FieldMixSiteOptions site;  // FieldMix_SiteOptions (the sludge solids' rounding among them)
    FieldMixItemRule itemRule; // digit rules "0000000002" / "0000000137" of an item
    JudgeSettings judge;       // "0000000143", "0000000145"
    // The design's standard fineness modulus (asked under "입도보정6" only); unset: none.
    std::function<QString(const FieldMixDesignKey&)> standardFM;
    // A check whose field mix is per m3 (the production mix): the engine computes 1 m3 and is given neither TOTAL_AD
    // nor SEND_M3_DECIMAL, the waters' batch mix is the batch volume as it is (0 stays 0) times the water per m3, and
    // the weighed masses are judged per m3 (Error_Judge with the batch volume). Off: the batch as weighed.
    bool perCubicMetre = false;
};
WeighingSetup Weighing_Setup(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString& optionCd);

// The batch volume Error_Judge divides the weighed masses by: the row's M3 for a per-m3 check, none otherwise.
std::optional<double> judgeVolume(const WeighingSetup& setup, const WeighingRow& weighing);

enum class WeighingCalcStatus {
    NotRun,    // no weighing row (row below 1): nothing changed
    Cleared,   // no design number or code: 배합비 and the mix rows emptied, the engine not run
    NoFormula, // the set names no grading correction: the engine not run, 현장배합 emptied
    BadNumber, // a cell holds text that is no number (badField, badText): the engine not run
    Computed,
};

struct WeighingFieldMixResult
{
    WeighingCalcStatus status = WeighingCalcStatus::NotRun;
    QString badField, badText;
    FieldMixResult engine; // what the engine answered (when Computed)
};

// The engine input of a weighing as FieldMix_Calc builds it (after the per-m3 row has been copied from CB1_).
FieldMixInput WeighingFieldMix_Input(const WeighingSetup& setup, const WeighingRow& weighing,
                                     const AggregateRows& aggregates, const WeighingAnalysis& analysis);

// The field mix of weighing row `row` (1-based; below 1 nothing happens). Writes 시방BOM from CB1_, 현장배합 of every
// slot (empty where the engine names none), the waters' 시방배합/시방BOM from BW1-BW3 × M3; with no design it
// empties 배합비 of the weighing and the mix rows of the analysis.
WeighingFieldMixResult FieldMix_Calc(const WeighingSetup& setup, int row, WeighingRow& weighing,
                                     const AggregateRows& aggregates, WeighingAnalysis& analysis);

// Recompute a weighing: FillAggregateGrid, FillAnalysisGrid, FieldMix_Calc, Error_Judge. The first cell that holds
// no number stops it (badField, badText) with what was written so far.
struct WeighingRecompute
{
    WeighingCalcStatus status = WeighingCalcStatus::NotRun;
    QString badField, badText;
};
WeighingRecompute Weighing_Recompute(const WeighingSetup& setup, int row, WeighingRow& weighing,
                                     AggregateRows& aggregates, WeighingAnalysis& analysis);

} // namespace weighing
