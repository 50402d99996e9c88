#pragma once

#include "framework/records/core/RecordLayout.h"

#include <functional>

// The grids of the two editors of another system's day plan (the ERP's shipment plan, the shipping program's
// CHULHACR): the day cell both show above the rows, and the rows' cells, declared. The editors open their own
// pickers on "..." (the calendar, the plan lists), so no field names a lookup, and neither grid marks the current cell
// or turns Space into a lookup.
namespace shipping {

// The day header a_gr: the caption "일자" and the day ORD_DT, chosen on the calendar only.
const GridLayout& planDayHeader_Layout();

// The ERP plan's rows b_gr: the editable columns typed or picked, yellow but the chloride content, every other column
// shown only.
const GridLayout& erpPlanRows_Layout();

// The shipping program's rows b_gr: its editable columns yellow pickers but the set number (typed, unshaded), every
// other column grey; a cell is typed only in a row of the plan (one with its DISPLAYNO) while a day is open.
GridLayout chulhacrRows_Layout(std::function<bool()> dayOpen);

// The dispatch status's condition row in_t_gr: the day (picked on the calendar), the plan order and the plant, each
// chosen from `orders` and `plants`, yellow beside its caption.
GridLayout dispatchConditions_Layout(const QStringList& orders, const QStringList& plants);

// A dispatch list (plans, deliveries): never typed into; its quantities and counts right-aligned, as figures in every
// list of the program.
const GridLayout& dispatchList_Layout();

} // namespace shipping
