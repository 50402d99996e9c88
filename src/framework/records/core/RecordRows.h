#pragma once

#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/SaveResult.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
class RowSet;
struct RowsFamilyDef;
} // namespace qcdb

// The rows of a grid that is a part of the record (RowsPart): read, shown, compared row by row with what was read,
// saved and deleted, all without a widget. The record-form base drives them; a form only declares the part.
namespace recordRows {

// The value of a key the rows are read or deleted by ("부문코드", "IN_CD", a header field).
using KeyOf = std::function<QString(const QString& key)>;
// A grid of the form by object name (null when there is none).
using GridOf = std::function<QcGridModel*(const QString& name)>;

// The part of a rows family: its rows read by the family's list (the record's key from the open record, and the
// header's column that chooses the set where the family lists one), saved with the header's update or the family's
// own save (the header grid under the family's header table) and ticked rows deleted through the family's row delete,
// the record named once under the header's group. The caller adds how rows are shown, ticked and saved.
RowsPart familyPart(const qcdb::RowsFamilyDef& family);

// The grid's first data row: below the fixed rows and the part's head rows.
int firstRow(const GridLayout& layout, const QcGridModel& grid);
// Every data row as the record's state holds it (RowsPart::rowsInState): its key and its Saved fields.
QStringList rowsState(const GridLayout& layout, const QcGridModel& grid);
// The cell of a grid of named cells (RowsPart::namedCells) that holds the record's column; (-1, -1) when none does.
QPoint namedCell(const GridLayout& layout, const QcGridModel& grid, const QString& column);

// The record's rows as the part's procedure lists them, in the part's order. Database errors are thrown as
// qcdb::DbError.
qcdb::RowSet read(qcdb::QcDatabase& db, const GridLayout& layout, const KeyOf& keyOf);
// Shows the rows from the first data row (the part's show, or each column from the result's of its name).
void show(const GridLayout& layout, QcGridModel& grid, const qcdb::RowSet& rows);
// A record without rows: one empty data row, no marks; rows in fixed places keep their places and keys, and the
// columns the layout keeps on clear keep their cells.
void clear(QcGridModel& grid);
void clear(const GridLayout& layout, QcGridModel& grid);

// The saved fields of each row as they were read, and the row's changed mark (the grid's) kept from them: a row
// differs when one of its saved fields does, a row read from nowhere (added, pasted) once it holds anything.
class RowMarks
{
public:
    // What the grid shows now is what was read.
    void take(const GridLayout& layout, const QcGridModel& grid);
    // Every row is new to the comparison (a day pasted over the rows shown): each one is written by the next save.
    void forget() { m_read.clear(); }
    // A row left the grid (deleted): the rows after it move up.
    void removed(int row, int firstRow);
    bool differs(const GridLayout& layout, const QcGridModel& grid, int row) const;
    QList<int> changed(const GridLayout& layout, const QcGridModel& grid) const;
    // The row's mark set to whether it differs; true when the mark changed (never, where the form keeps the marks).
    bool mark(const GridLayout& layout, QcGridModel& grid, int row) const;
    // Every row's mark; true when any changed.
    bool markAll(const GridLayout& layout, QcGridModel& grid) const;

private:
    QList<QStringList> m_read;
};

// The rows a save writes: every data row, or those that differ from what was read (and the stored rows whose place
// moved, where the part saves a column with the place).
QList<int> rowsToWrite(const GridLayout& layout, const QcGridModel& grid, const RowMarks& marks);
// The save document: each saved header grid of the record (its fields by its table's columns) and the given rows of
// the grid of rows (their columns by its table's, a column of sentFrom with the other's text or the header field's),
// grouped by table.
QByteArray saveDocument(qcdb::QcDatabase& db, const RecordLayout& record, const GridLayout& rows, const GridOf& gridOf,
                        const QList<int>& which);
// Writes the record with its rows through the part's procedure, in one call (the document kept as fileName in
// xmlDir). Shows nothing.
SaveResult save(qcdb::QcDatabase& db, const RecordLayout& record, const GridOf& gridOf, const RowMarks& marks,
                const QString& xmlDir, const QString& fileName);

// The data rows whose tick is set.
QList<int> ticked(const GridLayout& layout, const QcGridModel& grid);
// Deletes the stored rows among the ticked ones through the part's procedure: one document, the record's key under
// headerTable and the rows' keys under the grid's table. Rows never stored need no call. Shows nothing.
SaveResult deleteStored(qcdb::QcDatabase& db, const GridLayout& layout, const QcGridModel& grid, const QList<int>& rows,
                        const QString& headerTable, const KeyOf& keyOf, const QString& xmlDir, const QString& fileName);
// Takes the rows out of the grid and the marks (the last data row is emptied instead: the grid keeps one, made a new
// row again by emptyRow where the part gives one). firstRow: the grid's first data row (0: the first below its fixed
// rows).
void removeRows(QcGridModel& grid, QList<int> rows, RowMarks& marks,
                const std::function<void(QcGridModel& grid, int row)>& emptyRow = {}, int firstRow = 0);

} // namespace recordRows
