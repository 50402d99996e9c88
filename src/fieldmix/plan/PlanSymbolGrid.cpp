#include "fieldmix/plan/PlanSymbolGrid.h"

#include "fieldmix/plan/core/DeliveryFieldMix.h"
#include "framework/records/FieldBehaviour.h"
#include "widgets/QcGrid.h"

#include <memory>

namespace fieldmix {

namespace {
constexpr int kSymbolRow = 1;
constexpr int kFirstSlot = 1; // column 0 is 구분
} // namespace

void PlanSymbolGrid_Install(QcGrid& grid, const PlanSymbolGridHooks& hooks)
{
    // The grid holds no rows of the day: it shows the focused delivery's mix worked out from the current grading row,
    // and a symbol typed here is kept in that row. So it has cell rules but no rows part.
    // Every slot is a symbol in the row "출력기호" (typed while the grading list takes edits, never grey) and shows a
    // mix below it (grey, standing right); the caption row is centred.
    QStringList columns;
    for (const PlanMixViewColumn& c : PlanMixView_Columns())
        columns << c.name;
    grid.model()->setColumnHeaders(columns);
    grid.model()->setRowHeaders(PlanMixView_Rows());
    auto layout = std::make_shared<GridLayout>();
    layout->grid = grid.objectName();
    layout->kind = GridKind::Rows;
    layout->spaceOpensLookup = false;
    layout->currentOverGrey = true;
    layout->captionAlign = Qt::AlignCenter;
    const auto gradingEnabled = hooks.gradingEnabled;
    for (int i = 0; i < kPlanMaterials; ++i) {
        FieldLayout symbol = recordLayout::columnField(planMaterialName(i), FieldStore::Shown, Qt::AlignCenter);
        symbol.onlyRow = PlanMixView_Rows().value(kSymbolRow);
        symbol.editableWhen = [gradingEnabled](const QcGridModel&, int, int) {
            return !gradingEnabled || gradingEnabled();
        };
        symbol.greyWhen = [](const QcGridModel&, int, int) { return false; };
        FieldLayout mix =
            recordLayout::columnField(planMaterialName(i), FieldStore::Shown, int(Qt::AlignRight | Qt::AlignVCenter));
        mix.readOnly = true;
        layout->fields << symbol << mix;
    }
    FieldBehaviour::install(&grid, *layout, nullptr, layout); // no lookups: no form hosts any
    grid.cellValidate.add([hooks](int c, int r, QString& value) {
        if (r != kSymbolRow || c < kFirstSlot || c >= kFirstSlot + kPlanMaterials)
            return true;
        if (hooks.symbolTyped)
            hooks.symbolTyped(planSymbolColumn(c - kFirstSlot), value);
        return true;
    });
}

} // namespace fieldmix
