#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
struct RowSet;
}

// The detail rows of a plant equipment check (the scales of a static-load check, the trucks of a slump test, the
// materials of a scale-reliability check): a grid of rows with a fixed column, a "삭제" tick per row, the member's
// columns and the hidden SUB_IN_CD and ORDNO. What these routines do is the same for every member; what differs is
// the list of columns.
namespace plantCheck {

// A column of the detail grid after the tick column: its name (the row table's column, or a computed one), its
// caption in the header row and its width (0 hides it).
struct RowColumn
{
    QString name;
    QString caption;
    int width = 100;
};

// Lays the grid out: one fixed row and column, the columns "", "삭제", the member's, "SUB_IN_CD" and "ORDNO" (hidden),
// and one empty data row with an unticked "삭제" box. The captions of the stored columns and of SUB_IN_CD carry the
// save mark, so that the record-form base compares every row (an added or removed row is an unsaved edit).
void DetailGrid_Layout(QcGridModel& grid, const QList<RowColumn>& columns, const QStringList& stored);
// Every data row emptied and the grid cut back to one empty row with an unticked box.
void DetailGrid_Clear(QcGridModel& grid);
// Appends an empty row with an unticked box; returns it.
int DetailGrid_AddRow(QcGridModel& grid);
// Inserts an empty row with an unticked box before the data row (the first data row for a row outside them); returns
// it.
int DetailGrid_InsertRow(QcGridModel& grid, int row);
// The stored rows in their order: each column of the grid that the result holds takes its text (the first row into
// data row 1, each further one appended).
void DetailGrid_Fill(QcGridModel& grid, const qcdb::RowSet& rows);

} // namespace plantCheck
