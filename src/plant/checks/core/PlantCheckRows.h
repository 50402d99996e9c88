#pragma once

#include <QHash>
#include <QList>
#include <QPair>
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

// Named texts in the order a row holds them.
using RowFields = QList<QPair<QString, QString>>;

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

// A row's stored columns (the given ones, then SUB_IN_CD) as texts.
RowFields DetailRow_Fields(const QcGridModel& grid, int row, const QStringList& stored);
// True when none of the stored columns holds more than blanks.
bool DetailRow_Blank(const QcGridModel& grid, int row, const QStringList& stored);

// What the rows held when the record was loaded or saved: per stored row (by SUB_IN_CD) its columns and its ORDNO as
// stored.
using LoadedRows = QHash<QString, QString>;
LoadedRows DetailRows_Loaded(const QcGridModel& grid, const QStringList& stored);

// The rows a save sends, each with its place as ORDNO first: a row not stored yet unless all its stored columns are
// blank, and a stored row whose columns differ from what was loaded or whose stored ORDNO is not its place (the rows
// after a deleted or skipped one close up). Rows that did not change are left out: they stay as the table holds them.
QList<RowFields> DetailRows_ToSend(const QcGridModel& grid, const QStringList& stored, const LoadedRows& loaded);

} // namespace plantCheck
