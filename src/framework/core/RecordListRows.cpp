/*
 * Keeps track of which grid row belongs to which record, with row 0 as captions and a blank IN_CD
 * in row 1 meaning an empty list.
 */
#include "framework/core/RecordListRows.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace recordList {

int currentRow(const QcGridModel& list)
{
    const int r = list.currentRow();
    return r < 1 ? 1 : r;
}

int rowOf(const QcGridModel& list, const QString& inCd)
{
    for (int r = 1; r < list.rowCount(); ++r)
        if (Grid_GetCellByCol(list, QStringLiteral("IN_CD"), r).trimmed() == inCd.trimmed())
            return r;
    return -1;
}

int newRecordRow(QcGridModel& list, int current)
{
    if (Grid_GetCellByCol(list, QStringLiteral("IN_CD"), 1).trimmed().isEmpty())
        return 1;
    list.insertRows(current, 1);
    return current;
}

void removeRecordRow(QcGridModel& list, int row)
{
    list.setChangedMark(row, false);
    list.clearRow(row);
    // The caption row counts too, so 2 means a single record row, which stays as the empty one.
    if (list.rowCount() > 2)
        list.removeRows(row, 1);
    // Removing row 3 of rows 0 to 3 leaves 3 rows, so row 2 becomes current.
    list.setCurrentCell(1, std::min(row, list.rowCount() - 1));
}

} // namespace recordList
