#pragma once

#include "shipping/erpplan/core/PlanRow.h"

#include <QString>
#include <optional>

class QcGrid;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

namespace shipping {

// A value chosen by a plan cell's picker.
struct PickedCell
{
    QString value;           // the cell's new value
    bool rowChanged = false; // the row's changed mark is to be set
};

// Runs the picker behind the button of a plan grid cell (b_grEllipsClick), the column named by the grid's column
// header: a TFPOPUP_ERP list of the ERP's registers, or a fixed list of the lookup popup placed under the cell (a
// declared "pop" lookup; the cell takes the chosen entry). On OK
// the row holds what the picker writes (the derived design code and blend materials too) and the cell's new value is
// returned. Cancelled, a column without a picker or an empty register (its message shown, "알림"): nullopt, and the row
// is as it was.
std::optional<PickedCell> runPlanCellPicker(TFmProgram* form, QcGrid* grid, int col, int gridRow, qcdb::QcDatabase& erp,
                                            const PlanContext& ctx, PlanRow& row);

} // namespace shipping
