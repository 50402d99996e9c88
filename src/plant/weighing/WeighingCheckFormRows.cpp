#include "plant/weighing/WeighingCheckFormRows.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "plant/weighing/core/WeighingCheckGrids.h"
#include "widgets/core/QcGridModel.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace weighingCheck {

bool tickedRowsDelete(const TickedRowsDelete& d)
{
    QcGridModel& grid = *d.grid;
    const weighingGrids::TickedRows ticked = weighingGrids::WeighingGrid_Ticked(grid);
    if (ticked.orderNumbers.isEmpty()) {
        MessageBox::info(d.parent, u"삭제할 자료가 없습니다!"_s, u"삭제"_s);
        return false;
    }
    // Rows never saved leave the grid only: no procedure is called for them.
    const bool clean = d.unmodified();
    const SaveResult result = plant::weighingCheckRowsDelete(*d.db, d.key, d.inCd, ticked.storedCodes, d.tables);
    if (MessageBox::saveFailure(d.parent, result))
        return false;
    {
        ++*d.quiet;
        auto done = qScopeGuard([&d] { --*d.quiet; });
        weighingGrids::WeighingGrid_RemoveRows(grid, ticked.orderNumbers);
        grid.setCurrentCell(d.cursorColumn, grid.fixedRows());
    }
    if (d.rowsGone)
        d.rowsGone(ticked.storedCodes);
    // The stored record lost the rows too: a record without other edits stays without.
    if (clean && !ticked.storedCodes.isEmpty())
        d.settled();
    MessageBox::info(d.parent, u"삭제되었습니다!"_s, u"삭제"_s);
    return true;
}

} // namespace weighingCheck
