#pragma once

#include "plant/weighing/core/WeighingCheckRecords.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// "삭제" of the ticked detail rows, as the weighing inspections (d_gr) and the plant checks with detail rows (c_gr)
// both do it: "삭제할 자료가 없습니다!" when none is ticked; the stored ones deleted through the table's _DEL02_SP (rows
// never saved leave the grid without a call); a failure shown once with the grid untouched; the rows taken out with
// the form's row hooks kept quiet and the cursor on the first row; a record that held no unsaved edit before stays
// without; "삭제되었습니다!".
namespace weighingCheck {

struct TickedRowsDelete
{
    QWidget* parent = nullptr;
    qcdb::QcDatabase* db = nullptr;
    plant::WeighingCheckKey key;
    QString inCd;
    plant::WeighingTables tables;
    QcGridModel* grid = nullptr;
    int* quiet = nullptr;  // the form's counter that silences its row hooks while rows leave
    int cursorColumn = 1;  // where the cursor goes afterwards (on the first row)
    std::function<bool()> unmodified;                   // the open record holds no unsaved edit
    std::function<void(const QStringList&)> rowsGone;   // the stored rows deleted (their codes), before the settle
    std::function<void()> settled;                      // the record as it stands is what is stored
};

// True when rows were deleted (the message shown); false when none was ticked or the delete failed (said once).
bool tickedRowsDelete(const TickedRowsDelete& d);

} // namespace weighingCheck
