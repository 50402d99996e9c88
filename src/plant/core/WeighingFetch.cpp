/*
 * Returns value-initialised results whatever the arguments, and applyFetch returns false without
 * changing the aggregate rows or weighing row passed by reference.
 */
#include "plant/core/WeighingFetch.h"

namespace weighing {

FetchChoice fetchChoice(FetchTrigger, const QString&, const QString&)
{
    return {};
}

PickedAggregates pickedFromGradingMoisture(const GradingMoisturePick&)
{
    return {};
}

bool applyFetch(const PickedAggregates&, FetchSource, bool, const QString&, const FieldMixItemRule&, AggregateRows&,
                WeighingRow&)
{
    return false;
}

} // namespace weighing
