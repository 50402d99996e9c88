/*
 * Turns a click on a plan cell's button into a value for that cell. The column header decides the
 * picker entry, and the entry decides the path: a fixed list goes through fieldLookups, everything
 * else through planPickList and a modal TFPOPUP_ERP. Both paths end in a PickedCell, which the
 * caller has to write into the grid.
 */
#include "shipping/erpplan/PlanCellPickers.h"

#include "framework/MessageBox.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "shipping/erpplan/TFPOPUP_ERP.h"
#include "shipping/erpplan/core/PlanPickers.h"
#include "widgets/QcGrid.h"

namespace shipping {

std::optional<PickedCell> runPlanCellPicker(TFmProgram* form, QcGrid* grid, int col, int gridRow, qcdb::QcDatabase& erp,
                                            const PlanContext& ctx, PlanRow& row)
{
    const QString column = grid->model()->columnHeaders().value(col);
    const QString cellValue = grid->model()->cellText(col, gridRow);
    const PlanPickerEntry picker = planPickerOf(column);
    if (picker.picker == PlanPicker::None)
        return std::nullopt;

    if (picker.picker == PlanPicker::Pop) {
        // A fixed list under the cell: the caller writes the entry chosen.
        registerFieldLookups();
        FieldLookup lookup = popLookup(picker.popKind, picker.popColumn, {{column, picker.popColumn}});
        lookup.entry = picker.popFilter;
        const LookupAnswer answer = fieldLookups::ask(form, grid, col, gridRow, GridKind::Rows, lookup);
        if (!answer)
            return std::nullopt;
        const QString value = answer->value(picker.popColumn);
        // Choosing the text the cell already holds leaves rowChanged false here, while the dialog
        // path below reports a change for every accepted entry.
        return PickedCell{value, value != cellValue};
    }

    const PickList list = planPickList(erp, ctx, column, row, cellValue);
    if (list.rows.isEmpty()) {
        MessageBox::info(form, list.emptyMessage);
        return std::nullopt;
    }
    TFPOPUP_ERP dialog(form);
    dialog.showList(list);
    // Has to follow showList, which makes the first entry current and would undo the preselection.
    if (!list.locateColumn.isEmpty())
        dialog.Pop_Locate(list.locateColumn, list.locateValue);
    if (TFmProgram::ExecDialog(&dialog) != QDialog::Accepted || dialog.chosenRow() < 0)
        return std::nullopt;
    // Called only after OK, because planPickChosen receives the row itself. The index counts in
    // list.rows, so it must be the same list the dialog showed.
    return PickedCell{planPickChosen(erp, ctx, column, row, list, dialog.chosenRow()), true};
}

} // namespace shipping
