/*
 * Hands cell text back unchanged and returns value-initialised statuses, false or an all-false
 * column array elsewhere, leaving the rows and analysis passed by reference as they were.
 */
#include "plant/core/WeighingFills.h"

namespace weighing {

QString loadedCellText(const QString&, const QString& text)
{
    return text;
}

FillStatus FillAggregateGrid(const WeighingRow&, const QString&, const FieldMixItemRule&, AggregateRows&)
{
    return {};
}

FillStatus FillAnalysisGrid(const WeighingRow&, const WeighingOptions&, WeighingAnalysis&)
{
    return {};
}

bool applyDefaultSymbols(WeighingRow&, const WeighingOptions&)
{
    return false;
}

std::array<bool, kSlotCount> usedSlotColumns(const WeighingAnalysis&)
{
    return {};
}

} // namespace weighing
