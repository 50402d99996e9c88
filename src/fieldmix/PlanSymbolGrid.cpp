/*
 * Makes row 1, right of the caption column, the only editable part of the grid, colours and aligns
 * the cells to match, and passes each validated symbol to the form's hook.
 */
#include "fieldmix/PlanSymbolGrid.h"

#include "fieldmix/core/DeliveryFieldMix.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

namespace fieldmix {

namespace {
constexpr int kSymbolRow = 1;
constexpr int kFirstSlot = 1; // column 0 is 구분
} // namespace

void PlanSymbolGrid_Install(QcGrid& grid, const PlanSymbolGridHooks& hooks)
{
    // The handlers outlive this call: they keep their own copy of the hooks, but only a pointer to
    // the grid.
    QcGrid* g = &grid;
    grid.canEditCell.add([hooks](int c, int r) {
        return r == kSymbolRow && c >= kFirstSlot && (!hooks.gradingEnabled || hooks.gradingEnabled());
    });
    grid.getCellColor.add([g](int c, int r, QcGrid::CellStyle& st) {
        const QcGridModel& m = *g->model();
        if (c < m.fixedCols() || r < m.fixedRows())
            return;
        if (!(r == kSymbolRow && c >= kFirstSlot))
            st.background = cellColours::kGrey;
        // Set after the grey so that the focused cell shows even where it is read-only.
        if (g->gridHasFocus() && c == m.currentCol() && r == m.currentRow())
            st.background = cellColours::kAqua;
    });
    grid.getAlignment.add([](int c, int r) {
        if (c < kFirstSlot)
            return 0;
        return r <= kSymbolRow ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    });
    grid.cellValidate.add([hooks](int c, int r, QString& value) {
        // Other cells have no material slot and pass as they are; column 1 is slot 0.
        if (r != kSymbolRow || c < kFirstSlot || c >= kFirstSlot + kPlanMaterials)
            return true;
        if (hooks.symbolTyped)
            hooks.symbolTyped(planSymbolColumn(c - kFirstSlot), value);
        return true;
    });
}

} // namespace fieldmix
