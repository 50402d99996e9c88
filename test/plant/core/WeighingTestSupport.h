#pragma once

#include "plant/weighing/core/WeighingSlots.h"

#include <QString>

// Helpers of the weighing check tests.
namespace weighingtest {

inline QString q(const char* text)
{
    return QString::fromUtf8(text);
}

inline weighing::AnalysisColumn& slotAt(weighing::WeighingAnalysis& a, const char* slot)
{
    return a.slot[size_t(weighing::slotOf(q(slot)))];
}

} // namespace weighingtest
