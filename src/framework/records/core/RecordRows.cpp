/*
 * Moves the rows of a record's grid between the database, the grid and the XML documents that
 * store them, as the layout's RowsPart describes. read calls the list procedure, show puts the
 * result into the grid, and RowMarks::take remembers the saved fields of each row as the state to
 * compare with. Edits are found by comparing the grid with that state; rowsToWrite picks the rows,
 * saveDocument builds the document and save sends it. Deleting has two halves: deleteStored calls
 * the delete procedure and leaves the grid alone, removeRows takes rows out of grid and marks.
 */
#include "framework/records/core/RecordRows.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "widgets/core/GridTable.h"

#include <algorithm>
#include <numeric>

namespace recordRows {

namespace {

// The rows of a grouped save document: column 0 the group (the table), then the fields, each named by its hint.
struct DocumentRows : GridTable
{
    // Both lists grow in step, a text and its name at the same position; the group takes position
    // 0 with an empty name. After add("T") and field("A", "1") the row's texts are T, 1 and its
    // names are empty, A.
    QList<QStringList> texts, names;

    void add(const QString& group)
    {
        texts.append({group});
        names.append({QString()});
    }
    void field(const QString& name, const QString& text)
    {
        texts.last() << text;
        names.last() << name;
    }

    int colCount() const override
    {
        int n = 0;
        for (const QStringList& r : texts)
            n = std::max<int>(n, r.size());
        return n;
    }
    int rowCount() const override { return int(texts.size()); }
    QString cellText(int c, int r) const override { return texts[r].value(c); }
    QString cellHint(int c, int r) const override { return names[r].value(c); }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return {}; }
};

// Names come in layout order and once each, even when several fields of different rows share a
// name; value lists built from them can therefore be compared position by position.
QStringList savedFields(const GridLayout& layout)
{
    QStringList out;
    for (const FieldLayout& f : layout.fields) {
        if (f.store == FieldStore::Saved && !out.contains(f.name))
            out << f.name;
    }
    return out;
}

QStringList rowValues(const GridLayout& layout, const QcGridModel& grid, int row)
{
    QStringList out;
    for (const QString& name : savedFields(layout))
        out << Grid_GetCellByCol(grid, name, row);
    return out;
}

int firstRow(const QcGridModel& grid)
{
    return std::max(1, grid.fixedRows());
}

// The data rows from first on emptied down to one; rows above first (a part's head rows) keep their cells.
void clearFrom(int first, QcGridModel& grid)
{
    if (first <= firstRow(grid)) {
        grid.setRowCount(firstRow(grid) + 1);
        grid.clearNormalCells();
    } else {
        grid.setRowCount(first + 1);
        grid.clearRow(first);
    }
}

// The column a row is saved with its place in (its position among the data rows, from 1): sentFrom {"ORDNO", "#place"}.
QString placeColumn(const RowsPart& part)
{
    for (const auto& [saved, source] : part.sentFrom) {
        if (source == u"#place")
            return saved;
    }
    return QString();
}

} // namespace

// Head rows stand between the caption rows and the data: 1 fixed row and 2 head rows make row 3
// the first data row.
int firstRow(const GridLayout& layout, const QcGridModel& grid)
{
    return firstRow(grid) + (layout.rowsPart ? layout.rowsPart->headRows : 0);
}

// One text per data row, the row key first if there is one, then the saved fields not bound to a
// single row. The row number is part of the text, so a record that moves to another row gives a
// different text: key K and value V in row 2 of grid G make `G[2]=K`, a tab and `V`.
QStringList rowsState(const GridLayout& layout, const QcGridModel& grid)
{
    QStringList columns;
    if (layout.rowsPart && !layout.rowsPart->rowKey.isEmpty())
        columns << layout.rowsPart->rowKey;
    for (const FieldLayout& f : layout.fields) {
        if (f.store == FieldStore::Saved && f.onlyRow.isEmpty())
            columns << f.name;
    }
    QStringList out;
    for (int row = firstRow(layout, grid); row < grid.rowCount(); ++row) {
        QStringList cells;
        for (const QString& c : std::as_const(columns))
            cells << Grid_GetCellByCol(grid, c, row);
        out << layout.grid + QStringLiteral("[") + QString::number(row) + QStringLiteral("]=") + cells.join(u'\t');
    }
    return out;
}

namespace {

bool namedCells(const GridLayout& layout)
{
    return layout.rowsPart && layout.rowsPart->namedCells;
}

// A field's cell in a grid of named cells: its column, in its row or the first data row.
QPoint fieldCell(const GridLayout& layout, const QcGridModel& grid, const FieldLayout& f)
{
    const int col = Grid_ColByName(grid, f.name);
    const int row = f.onlyRow.isEmpty() ? recordRows::firstRow(layout, grid) : Grid_RowByName(grid, f.onlyRow);
    return col < 0 || row < 0 || row >= grid.rowCount() ? QPoint(-1, -1) : QPoint(col, row);
}

void showNamedCells(const GridLayout& layout, QcGridModel& grid, const qcdb::RowSet& record)
{
    if (record.isEmpty())
        return;
    grid.beginUpdate();
    for (const FieldLayout& f : layout.fields) {
        const QPoint p = f.savedColumn.isEmpty() ? QPoint(-1, -1) : fieldCell(layout, grid, f);
        if (p.x() >= 0)
            grid.setCellText(p.x(), p.y(), record.text(0, f.savedColumn));
    }
    grid.endUpdate();
}

void clearNamedCells(const GridLayout& layout, QcGridModel& grid)
{
    grid.beginUpdate();
    for (const FieldLayout& f : layout.fields) {
        // A computed field not bound to one row is emptied in every data row, since fieldCell
        // would reach only the first.
        if (f.store == FieldStore::Computed && f.onlyRow.isEmpty()) {
            const int col = Grid_ColByName(grid, f.name);
            for (int r = recordRows::firstRow(layout, grid); col >= 0 && r < grid.rowCount(); ++r)
                grid.setCellText(col, r, QString());
            continue;
        }
        if (f.savedColumn.isEmpty() && f.store != FieldStore::Computed)
            continue;
        const QPoint p = fieldCell(layout, grid, f);
        if (p.x() >= 0)
            grid.setCellText(p.x(), p.y(), QString());
    }
    grid.endUpdate();
    grid.clearChangedMarks();
}

} // namespace

// Goes the opposite way to showNamedCells: from a column of the record to the cell that shows it,
// ignoring case. (-1, -1) also answers for a grid that is not one of named cells.
QPoint namedCell(const GridLayout& layout, const QcGridModel& grid, const QString& column)
{
    if (!namedCells(layout))
        return {-1, -1};
    for (const FieldLayout& f : layout.fields) {
        if (!f.savedColumn.isEmpty() && f.savedColumn.compare(column, Qt::CaseInsensitive) == 0)
            return fieldCell(layout, grid, f);
    }
    return {-1, -1};
}

RowsPart familyPart(const qcdb::RowsFamilyDef& family)
{
    RowsPart part;
    part.readProc = family.listProcName();
    for (const QString& k : family.listKeys)
        part.readKeys.append({qcdb::rowsListInput(k), k});
    // The set the rows are listed from is chosen by a column of the header (a grade's sieve set).
    if (!family.listSetInput.isEmpty())
        part.readKeys.append({family.listSetInput, family.listSetColumn});
    // The family's own save of a record keyed by its date, else the header's update.
    part.saveProc = family.saveProc.isEmpty() ? family.headerTable + QStringLiteral("_UDT01_SP") : family.saveProc;
    part.rowKey = family.rowKey;
    part.deleteProc = family.deleteProcName();
    part.deleteRecordKey = family.recordKey;
    return part;
}

qcdb::RowSet read(qcdb::QcDatabase& db, const GridLayout& layout, const KeyOf& keyOf)
{
    if (!layout.rowsPart)
        return {};
    const RowsPart& part = *layout.rowsPart;
    qcdb::ProcCall call(db, part.readProc);
    for (const auto& [input, key] : part.readKeys)
        call.addInput(input, keyOf(key));
    if (!call.execute())
        throw qcdb::DbError(call.error());
    qcdb::RowSet rows = call.rows();
    if (part.order.isEmpty())
        return rows;
    // Sorts positions instead of rows; the stable sort keeps the procedure's order among equals.
    // Values compare as text, so "10" comes before "2".
    QList<int> at(rows.size());
    std::iota(at.begin(), at.end(), 0);
    std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
        for (const QString& c : part.order) {
            const int cmp = QString::compare(rows.text(a, c), rows.text(b, c));
            if (cmp != 0)
                return cmp < 0;
        }
        return false;
    });
    // The copy keeps the set's columns; rows are taken from the untouched `rows`, because
    // reordering in place would overwrite rows still needed.
    qcdb::RowSet sorted = rows;
    for (int i = 0; i < at.size(); ++i)
        sorted.rows[i] = rows.rows[at[i]];
    return sorted;
}

// The first case that fits decides: named cells, the part's own show, rows placed by key, then a
// plain list. The plain list sizes the grid to the rows read; placing by key leaves the number of
// rows as it is.
void show(const GridLayout& layout, QcGridModel& grid, const qcdb::RowSet& rows)
{
    if (namedCells(layout)) {
        showNamedCells(layout, grid, rows);
        return;
    }
    if (layout.rowsPart && layout.rowsPart->show) {
        layout.rowsPart->show(grid, rows);
        return;
    }
    if (layout.rowsPart && !layout.rowsPart->placedBy.isEmpty()) {
        const QString& by = layout.rowsPart->placedBy;
        const int keyCol = Grid_ColByName(grid, by);
        grid.beginUpdate();
        // Must leave the key column filled, which clear() does for `placedBy`: the loop below
        // finds each row's place by it.
        clear(layout, grid);
        for (int i = 0; i < rows.size(); ++i) {
            const QString key = rows.text(i, by).trimmed();
            for (int r = firstRow(layout, grid); r < grid.rowCount() && keyCol >= 0; ++r) {
                // Only the first grid row with the key is filled, and a record whose key is in no
                // grid row is not shown.
                if (grid.cellText(keyCol, r).trimmed() != key)
                    continue;
                for (int c = grid.fixedCols(); c < grid.colCount(); ++c) {
                    const QString name = grid.columnHeaders().value(c);
                    if (c != keyCol && !name.trimmed().isEmpty() && rows.indexOf(name) >= 0)
                        grid.setCellText(c, r, rows.text(i, name));
                }
                break;
            }
        }
        grid.endUpdate();
        return;
    }
    const int first = firstRow(layout, grid);
    grid.beginUpdate();
    clearFrom(first, grid);
    // One empty row remains when nothing was read: with first row 1, 0 rows give a row count of 2
    // and 3 rows give 4.
    grid.setRowCount(first + std::max(1, int(rows.size())));
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = grid.fixedCols(); c < grid.colCount(); ++c) {
            const QString name = grid.columnHeaders().value(c);
            if (!name.trimmed().isEmpty() && rows.indexOf(name) >= 0)
                grid.setCellText(c, first + i, rows.text(i, name));
        }
    }
    grid.endUpdate();
}

void clear(QcGridModel& grid)
{
    clearFrom(firstRow(grid), grid);
    grid.clearChangedMarks();
}

// How much goes depends on the part: without one the grid shrinks to a single empty data row,
// named cells are emptied one by one, and with kept columns every row stays and only the other
// cells are emptied.
void clear(const GridLayout& layout, QcGridModel& grid)
{
    if (!layout.rowsPart) {
        clear(grid);
        return;
    }
    if (namedCells(layout)) {
        clearNamedCells(layout, grid);
        return;
    }
    const RowsPart& part = *layout.rowsPart;
    // Rows in fixed places keep their keys, and the columns the layout keeps hold their cells (a stage's label).
    QStringList kept = layout.keepOnClear;
    if (!part.placedBy.isEmpty())
        kept << part.placedBy;
    if (kept.isEmpty()) {
        if (part.keepRowsOnClear) {
            grid.clearNormalCells();
            grid.clearChangedMarks();
        } else {
            clearFrom(firstRow(layout, grid), grid);
            grid.clearChangedMarks();
        }
        return;
    }
    QList<int> keptCols;
    for (const QString& name : std::as_const(kept))
        keptCols << Grid_ColByName(grid, name);
    grid.beginUpdate();
    for (int r = firstRow(layout, grid); r < grid.rowCount(); ++r) {
        for (int c = grid.fixedCols(); c < grid.colCount(); ++c) {
            if (!keptCols.contains(c) && !grid.cellText(c, r).isEmpty())
                grid.setCellText(c, r, QString());
        }
    }
    grid.endUpdate();
    grid.clearChangedMarks();
}

void RowMarks::take(const GridLayout& layout, const QcGridModel& grid)
{
    // Entry i belongs to grid row first + i, so this has to run after the rows are shown and again
    // whenever they are read anew.
    m_read.clear();
    for (int row = firstRow(layout, grid); row < grid.rowCount(); ++row)
        m_read << rowValues(layout, grid, row);
}

void RowMarks::removed(int row, int firstRow)
{
    // Dropping the entry keeps later rows on their own values: with data from row 1 and row 2
    // removed, the values of row 3 move from index 2 to 1, which is the index of its new place,
    // row 2.
    const int i = row - firstRow;
    if (i >= 0 && i < m_read.size())
        m_read.removeAt(i);
}

bool RowMarks::differs(const GridLayout& layout, const QcGridModel& grid, int row) const
{
    const int first = firstRow(layout, grid);
    if (row < first || row >= grid.rowCount())
        return false;
    const QStringList now = rowValues(layout, grid, row);
    const int i = row - first;
    // Rows past those taken are new, and a new row counts as changed once any saved field holds
    // more than blanks. After taking 3 rows from row 1 on, rows 1 to 3 are compared and row 4 is
    // new.
    if (i < m_read.size())
        return m_read[i] != now;
    return std::any_of(now.cbegin(), now.cend(), [](const QString& v) { return !v.trimmed().isEmpty(); });
}

QList<int> RowMarks::changed(const GridLayout& layout, const QcGridModel& grid) const
{
    QList<int> out;
    for (int row = firstRow(layout, grid); row < grid.rowCount(); ++row) {
        if (differs(layout, grid, row))
            out << row;
    }
    return out;
}

// The answer tells whether the mark flipped, not whether the row differs; a row that already
// carries the right mark gives false. Grids with marksByForm set are left alone.
bool RowMarks::mark(const GridLayout& layout, QcGridModel& grid, int row) const
{
    if (row < firstRow(layout, grid) || row >= grid.rowCount() || (layout.rowsPart && layout.rowsPart->marksByForm))
        return false;
    const bool on = differs(layout, grid, row);
    if (grid.changedMark(row) == on)
        return false;
    grid.setChangedMark(row, on);
    return true;
}

bool RowMarks::markAll(const GridLayout& layout, QcGridModel& grid) const
{
    bool any = false;
    // mark() stands before `|| any` so that it still runs for every row after the first change.
    for (int row = firstRow(layout, grid); row < grid.rowCount(); ++row)
        any = mark(layout, grid, row) || any;
    return any;
}

QList<int> rowsToWrite(const GridLayout& layout, const QcGridModel& grid, const RowMarks& marks)
{
    if (layout.rowsPart && layout.rowsPart->save == RowsSave::Changed) {
        QList<int> out = marks.changed(layout, grid);
        // A stored row whose place moved (a row above it deleted) goes too: the rows close up.
        const QString place = placeColumn(*layout.rowsPart);
        if (place.isEmpty())
            return out;
        const int first = firstRow(layout, grid);
        for (int row = first; row < grid.rowCount(); ++row) {
            // Only rows that already have a key are checked for their place. When the second of
            // three rows is deleted, the third still holds 3 but now stands at 2, so it is
            // written.
            if (!out.contains(row) && !Grid_GetCellByCol(grid, layout.rowsPart->rowKey, row).trimmed().isEmpty() &&
                Grid_GetCellByCol(grid, place, row).trimmed() != QString::number(row - first + 1))
                out << row;
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    QList<int> out;
    for (int row = firstRow(layout, grid); row < grid.rowCount(); ++row)
        out << row;
    return out;
}

// The header grids come first, one group each, then one group for every row in `which`.
// `rows.rowsPart` is read without a test, so the layout must have one.
QByteArray saveDocument(qcdb::QcDatabase& db, const RecordLayout& record, const GridLayout& rows, const GridOf& gridOf,
                        const QList<int>& which)
{
    DocumentRows doc;
    for (const QString& name : record.savedGrids()) {
        const GridLayout* g = record.grid(name);
        QcGridModel* grid = gridOf(name);
        if (!g || g->kind != GridKind::Header || g->table.isEmpty() || !grid)
            continue;
        doc.add(g->table);
        for (const QString& column : db.columnNames(g->table)) {
            if (const FieldLayout* f = g->field(column); f && f->store == FieldStore::Saved)
                doc.field(f->name, Grid_GetNamed(*grid, f->name));
        }
    }
    const QcGridModel* grid = gridOf(rows.grid);
    if (grid) {
        const QStringList columns = db.columnNames(rows.table);
        for (int row : which) {
            doc.add(rows.table);
            for (const QString& column : columns) {
                if (rows.rowsPart->leftOut.contains(column, Qt::CaseInsensitive))
                    continue;
                QString from = column;
                for (const auto& [saved, source] : rows.rowsPart->sentFrom) {
                    if (UpperAscii(saved) == UpperAscii(column))
                        from = source;
                }
                // The place is counted from the first data row: with data from row 2, row 4 is
                // sent as 3.
                if (from == u"#place") {
                    doc.field(column, QString::number(row - firstRow(rows, *grid) + 1));
                    continue;
                }
                // "GRID:FIELD": a header grid's field, the same for every row.
                if (const qsizetype at = from.indexOf(u':'); at > 0) {
                    // If that grid is not there the column is left out, not sent empty.
                    if (QcGridModel* other = gridOf(from.left(at)))
                        doc.field(column, Grid_GetNamed(*other, from.mid(at + 1)));
                    continue;
                }
                if (Grid_ColByName(*grid, from) < 0)
                    continue;
                doc.field(column, Grid_GetCellByCol(*grid, from, row));
            }
            for (const QString& column : rows.rowsPart->sentBeside)
                doc.field(column, Grid_GetCellByCol(*grid, column, row));
        }
    }
    return SaveXml_Grouped(doc, QStringLiteral("ROW"), QString());
}

SaveResult save(qcdb::QcDatabase& db, const RecordLayout& record, const GridOf& gridOf, const RowMarks& marks,
                const QString& xmlDir, const QString& fileName)
{
    const GridLayout* rows = record.rowsWrite();
    if (!rows)
        return SaveResult::notRun(QStringLiteral("저장할 그리드가 없습니다"));
    const QcGridModel* grid = gridOf(rows->grid);
    if (!grid)
        return SaveResult::notRun(QStringLiteral("저장할 그리드가 없습니다: %1").arg(rows->grid));
    // A DbError from building the document or from the call comes back as a result with its text,
    // where read() throws.
    try {
        const QByteArray doc = saveDocument(db, record, *rows, gridOf, rowsToWrite(*rows, *grid, marks));
        return saveResult::callWithDocuments(db, rows->rowsPart->saveProc, {{QStringLiteral("@MYXML"), fileName, doc}},
                                             xmlDir, nullptr, 1000, rows->rowsPart->saveInputs);
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

QList<int> ticked(const GridLayout& layout, const QcGridModel& grid)
{
    QList<int> out;
    const int tick = layout.rowsPart ? Grid_ColByName(grid, layout.rowsPart->tick) : -1;
    for (int row = firstRow(layout, grid); row < grid.rowCount() && tick >= 0; ++row) {
        if (grid.isChecked(tick, row))
            out << row;
    }
    return out;
}

SaveResult deleteStored(qcdb::QcDatabase& db, const GridLayout& layout, const QcGridModel& grid, const QList<int>& rows,
                        const QString& headerTable, const KeyOf& keyOf, const QString& xmlDir, const QString& fileName)
{
    if (!layout.rowsPart)
        return SaveResult::saved();
    const RowsPart& part = *layout.rowsPart;
    QStringList keys;
    for (int row : rows) {
        // A row without a key counts as not stored, so there is nothing to delete for it; if no
        // row has one, success is returned without a call.
        const QString key = Grid_GetCellByCol(grid, part.rowKey, row).trimmed();
        if (!key.isEmpty())
            keys << key;
    }
    if (keys.isEmpty())
        return SaveResult::saved();
    DocumentRows doc;
    doc.add(headerTable);
    for (const QString& k : part.deleteRecordKey)
        doc.field(k, keyOf(k));
    for (const QString& key : std::as_const(keys)) {
        doc.add(layout.table);
        doc.field(part.rowKey, key);
    }
    return saveResult::callWithDocuments(
        db, part.deleteProc,
        {{QStringLiteral("@MYXML"), fileName, SaveXml_Grouped(doc, QStringLiteral("ROW"), QString())}}, xmlDir);
}

void removeRows(QcGridModel& grid, QList<int> rows, RowMarks& marks,
                const std::function<void(QcGridModel& grid, int row)>& emptyRow, int firstData)
{
    // Removing from the bottom up keeps the remaining numbers valid: for 2 and 4, row 4 goes first
    // and row 2 is still row 2. A row must not be listed twice, or the one that moved up would go
    // as well.
    std::sort(rows.begin(), rows.end());
    // Has to be the same first row that RowMarks::take used, head rows included, or the wrong
    // entry is dropped; `firstData` carries it in.
    const int first = std::max(firstData, firstRow(grid));
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        marks.removed(row, first);
        // The last data row is emptied instead of removed, by emptyRow when given. Its marks entry
        // is gone by then, so a blank row left here counts as a new one without changes.
        if (grid.rowCount() > first + 1) {
            grid.removeRows(row, 1);
            continue;
        }
        if (emptyRow) {
            emptyRow(grid, row);
            continue;
        }
        grid.clearRow(row);
        for (int c = 0; c < grid.colCount(); ++c)
            grid.removeCheckBox(c, row);
    }
}

} // namespace recordRows
