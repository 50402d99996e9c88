#pragma once

#include "plant/weighing/core/WeighingCheckDef.h"

namespace weighingCheck {

// The production mix check (TFQCC_0024_01) as a member of the weighing family: production batches as delivered
// (plant, shipping date, inspection cycle, customer and site), a field mix per m3, masses judged per m3, three
// batches to a printed page.
const WeighingInspectionDef& productionMixDef();

// The weighing grid's columns of this member: the batch's delivery columns first, then the family's columns without
// the remark and the summed-water columns.
QList<weighingGrids::WeighingColumn> productionMixColumns();

} // namespace weighingCheck
