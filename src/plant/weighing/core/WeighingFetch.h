#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "lookups/core/GradingMoisturePick.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QString>
#include <array>

// Fetching grading and moisture data into a weighing: which picker a key or the button asks, and how the picked
// aggregates go into the aggregate rows and the weighing.

namespace weighing {

// Site option: how grading and moisture data are taken ("입도및표면수", "수동", …).
inline const QString kCfgFetchSource = QStringLiteral("0000000149");

enum class FetchTrigger {
    Dialog, // the "..." button or Space in the time editor
    Return, // Return in the time editor
};
enum class FetchSource {
    None,            // nothing to do (the key is only consumed)
    ToDesign,        // no fetch: the design number column becomes current ("수동")
    GradingMoisture, // TFQCC_0005_LOAD: the latest aggregate tests
    FieldMix,        // TFQCC_0006_LOAD: the newest issued field mix
    FieldMix7,       // TFQCC_0006_7_LOAD: the same for the cross-content corrections ("입도보정7…")
};
struct FetchChoice
{
    FetchSource source = FetchSource::None;
    bool silent = false; // Return: the picker is loaded and never shown
};
FetchChoice fetchChoice(FetchTrigger trigger, const QString& option149, const QString& bj1);

// One picked aggregate, rows 0-3 fine (S1-S4), 4-7 coarse (G1-G4): the picker's grid cells of the same names.
struct PickedAggregate
{
    QString sizeName; // 규격명
    QString A, B, C;
    std::array<QString, 4> SG;
    QString ITEM_CD, ITEMG_CD, ITEM_NM, ITEMG_NM;
};
struct PickedAggregates
{
    bool found = false; // a field-mix picker found an issued mix (its grid enabled); the test picker always is
    std::array<PickedAggregate, kAggregateRows> rows;
};
// The aggregate-test pick as picked rows (5-mm value into A for fine, B for coarse; moisture into C).
PickedAggregates pickedFromGradingMoisture(const GradingMoisturePick& pick);

// Copies a pick into the aggregate rows and the weighing, by source, with the digit rules of each item. `dialog`:
// the pick came from a shown dialog (the test picker then fills cross contents under "입도보정7-1"). Returns false
// when nothing is copied (a silent field-mix pick that found nothing). The caller then runs FieldMix_Calc only.
bool applyFetch(const PickedAggregates& pick, FetchSource source, bool dialog, const QString& bj1,
                const FieldMixItemRule& itemRule, AggregateRows& aggregates, WeighingRow& weighing);

} // namespace weighing
