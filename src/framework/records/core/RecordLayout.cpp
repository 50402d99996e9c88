/*
 * Turns layout data into working grids: it sizes and captions them, finds the field behind a cell,
 * decides whether that cell is fixed, typed or grey, and fills it from a record. A header field is
 * found by its position, a field of a rows grid by its column name, and fieldAt hides that
 * difference from the colour and editing rules. The save mark, tag 100, is set while laying out
 * and read back by recordState, so a grid has to be laid out before its state is taken.
 */
#include "framework/records/core/RecordLayout.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/RowSet.h"

#include <QScopedPointer>
#include <algorithm>

const FieldLayout* GridLayout::field(const QString& name) const
{
    // Names compare without regard to ASCII case and the first match wins. The pointer leads into
    // the layout's own list and is good only while that list stays unchanged.
    const QString key = UpperAscii(name);
    for (const FieldLayout& f : fields) {
        if (UpperAscii(f.name) == key)
            return &f;
    }
    return nullptr;
}

const GridLayout* RecordLayout::grid(const QString& name) const
{
    for (const GridLayout& g : grids) {
        // Grid names, unlike field names, have to match in case.
        if (g.grid == name)
            return &g;
    }
    return nullptr;
}

QStringList RecordLayout::savedGrids() const
{
    QStringList out;
    for (const GridLayout& g : grids) {
        // A laid-out grid counts as saved only with both a table and at least one Saved field.
        // Grids marked by name follow, each listed once even when it already qualified.
        if (!g.table.isEmpty() && std::any_of(g.fields.cbegin(), g.fields.cend(),
                                              [](const FieldLayout& f) { return f.store == FieldStore::Saved; }))
            out << g.grid;
    }
    for (const QString& name : markedGrids) {
        if (!out.contains(name))
            out << name;
    }
    return out;
}

const GridLayout* RecordLayout::rowsWrite() const
{
    for (const GridLayout& g : grids) {
        // The first rows grid with a save procedure is the answer; a later one is not reached.
        if (g.kind == GridKind::Rows && g.rowsPart && !g.rowsPart->saveProc.isEmpty())
            return &g;
    }
    return nullptr;
}

namespace recordLayout {

QColor lookupColour()
{
    return QColor(255, 255, 221);
}

QColor computedColour()
{
    return QColor(210, 211, 216);
}

QColor currentColour()
{
    return QColor(0, 255, 255);
}

FieldColour colourOf(const FieldLayout& f)
{
    // The order decides: a colour set explicitly wins, then computed or read-only, then lookup. A
    // read-only field with a lookup is therefore grey and not yellow.
    if (f.colour != FieldColour::Auto)
        return f.colour;
    if (f.store == FieldStore::Computed || f.readOnly)
        return FieldColour::Computed;
    if (f.looksUp() || f.editor == FieldEditor::Choice || f.editor == FieldEditor::Lookup ||
        f.editor == FieldEditor::LookupOnly)
        return FieldColour::Lookup;
    return FieldColour::Plain;
}

FieldColour cellColour(const GridLayout& layout, const QcGridModel& g, int col, int row)
{
    const FieldLayout* f = fieldAt(layout, g, col, row);
    if (!f)
        return layout.otherCells;
    // A field with greyWhen is coloured by that test alone; its explicit colour and the locks
    // below are not considered.
    if (f->greyWhen)
        return f->greyWhen(g, col, row) ? FieldColour::Computed : FieldColour::Plain;
    const FieldColour c = colourOf(*f);
    // A typed field that is locked at the moment turns grey only if it would be plain. A lookup
    // field keeps its colour when locked, unless greyWhenLocked asks for grey.
    if ((c == FieldColour::Plain || f->greyWhenLocked) && f->typed() &&
        (g.isReadOnly(col, row) || (f->editableWhen && !f->editableWhen(g, col, row))))
        return FieldColour::Computed;
    return c;
}

FieldLayout headerField(const QString& name, int col, int row, const QString& label, FieldStore store)
{
    FieldLayout f;
    f.name = name;
    f.col = col;
    f.row = row;
    f.label = label;
    f.store = store;
    return f;
}

FieldLayout columnField(const QString& name, FieldStore store, int align)
{
    // No position is set, because layOutRows places columns by their order in the layout.
    FieldLayout f;
    f.name = name;
    f.store = store;
    f.align = align;
    return f;
}

FieldLayout tickField(const QString& name)
{
    // The tick is Shown and not Saved, so it gets no save mark and ticking a row does not count as
    // an edit of the record.
    FieldLayout f = columnField(name, FieldStore::Shown, Qt::AlignCenter);
    f.editor = FieldEditor::Check;
    return f;
}

QList<FieldLayout> headerFields(const QStringList& names, int col, int row, int rows, int step,
                                const QStringList& labels)
{
    QList<FieldLayout> out;
    for (int i = 0; i < names.size(); ++i) {
        // Fills downwards and then moves right by step. With col 1, row 0, rows 3 and step 2, the
        // fourth name has at = 3 and lands in column 3, row 0. The value of rows must be above
        // zero, as it divides; a name without a label gets an empty one.
        const int at = row + i;
        out << headerField(names[i], col + step * (at / rows), at % rows, labels.value(i));
    }
    return out;
}

GridLayout plainGrid(const QString& grid, GridKind kind)
{
    GridLayout g;
    g.grid = grid;
    g.kind = kind;
    g.spaceOpensLookup = false;
    g.markCurrent = false;
    g.numbersChecked = false;
    g.saveMarks = false;
    return g;
}

GridLayout savedTo(GridLayout grid, const QString& table)
{
    // Works on a copy of the grid, and a field that already names its table keeps it.
    for (FieldLayout& f : grid.fields)
        if (f.store == FieldStore::Saved && f.savedTable.isEmpty())
            f.savedTable = table;
    return grid;
}

QStringList tagsOf(const GridLayout& grid)
{
    QStringList out;
    // A field CODE at column 2, row 0 becomes "[2,0]=CODE". layOutHeader stores these as the
    // column headers of the grid.
    for (const FieldLayout& f : grid.fields)
        out << QStringLiteral("[%1,%2]=%3").arg(f.col).arg(f.row).arg(f.name);
    return out;
}

void layOutRows(const GridLayout& layout, QcGridModel& g)
{
    const int fixedCols = int(layout.colWidths.size());
    QStringList names;
    // The fixed columns come first and have no name, so fieldAt finds no field in them.
    for (int c = 0; c < fixedCols; ++c)
        names << QString();
    QList<const FieldLayout*> columns;
    for (const FieldLayout& f : layout.fields) {
        // A field for the columns a list makes as it is read lays out none itself.
        if (f.name.endsWith(u'*'))
            continue;
        // Several fields may share a name, each for another row, yet they make one column laid out
        // from the first of them. With two fixed columns, the fields A, B, A give four columns, A
        // at 2 and B at 3.
        if (!names.contains(f.name)) {
            names << f.name;
            columns << &f;
        }
    }
    g.beginUpdate();
    g.clear();
    g.setColCount(int(names.size()));
    // One caption row and one blank data row.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(fixedCols);
    g.setColumnHeaders(names);
    for (int c = 0; c < fixedCols; ++c)
        g.setColWidth(c, layout.colWidths[c]);
    for (int i = 0; i < columns.size(); ++i) {
        const FieldLayout& f = *columns[i];
        const int c = fixedCols + i;
        g.setCellText(c, 0, f.label);
        // A negative width leaves the column at the grid's own width.
        if (f.width >= 0)
            g.setColWidth(c, f.width);
        // The mark sits on the caption cell, where savedColumnsOf and savedColumnsState look for
        // it; it stands for the whole column.
        if (f.store == FieldStore::Saved && layout.saveMarks && !layout.table.isEmpty())
            g.setCellTag(c, 0, 100);
    }
    g.options().editing = layout.editing;
    g.options().enterMoves = layout.enterMoves;
    if (!layout.table.isEmpty())
        g.setHint(layout.table);
    g.endUpdate();
}

void layOutHeader(const GridLayout& layout, QcGridModel& g)
{
    int cols = int(layout.colWidths.size());
    int rows = layout.rows;
    for (const FieldLayout& f : layout.fields) {
        // The grid grows to hold every field, even beyond the given widths and rows: a field at
        // column 5 makes at least six columns.
        cols = qMax(cols, f.col + 1);
        rows = qMax(rows, f.row + 1);
    }
    g.beginUpdate();
    g.setColCount(cols);
    g.setRowCount(rows);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColumnHeaders(tagsOf(layout));
    // Columns without a given width get 0, which hides them and makes isFixed refuse them.
    for (int c = 0; c < cols; ++c)
        g.setColWidth(c, c < layout.colWidths.size() ? layout.colWidths[c] : 0);
    for (const FieldLayout& f : layout.fields) {
        const QPoint label = labelCell(f);
        // A field in column 0 without a label column of its own would have its label at -1, so
        // none is written.
        if (!f.label.isEmpty() && label.x() >= 0) {
            g.setCellText(label.x(), label.y(), f.label);
            if (f.labelAlign)
                g.setAlignment(label.x(), label.y(), f.labelAlign);
        }
        if (!f.text.isEmpty())
            g.setCellText(f.col, f.row, f.text);
        if (f.align)
            g.setAlignment(f.col, f.row, f.align);
        if (f.readOnly)
            g.setReadOnly(f.col, f.row, true);
        // Here the mark goes on the value cell itself, as savedFieldsOf expects it.
        if (f.store == FieldStore::Saved && layout.saveMarks)
            g.setCellTag(f.col, f.row, 100);
    }
    g.options().editing = layout.editing;
    g.options().enterMoves = layout.enterMoves;
    if (!layout.table.isEmpty())
        g.setHint(layout.table);
    g.endUpdate();
}

QPoint labelCell(const FieldLayout& f)
{
    // Unless set otherwise, the label stands directly left of the field: a field at column 3, row
    // 1 has its label at column 2, row 1.
    return QPoint(f.labelCol >= 0 ? f.labelCol : f.col - 1, f.labelRow >= 0 ? f.labelRow : f.row);
}

const FieldLayout* fieldAt(const GridLayout& layout, const QcGridModel& g, int col, int row)
{
    if (layout.kind == GridKind::Header) {
        for (const FieldLayout& f : layout.fields) {
            if (f.col == col && f.row == row)
                return &f;
        }
        return nullptr;
    }
    if (row < g.fixedRows())
        return nullptr;
    const QString name = UpperAscii(g.columnHeaders().value(col));
    // Columns without a name, such as the fixed ones, hold no field.
    if (name.trimmed().isEmpty())
        return nullptr;
    const QString rowName = g.rowHeaders().value(row);
    // A field of the column's own name first; then one standing for the columns its name begins (a name ending in
    // "*"), for columns a list makes as it is read.
    for (const bool byPrefix : {false, true}) {
        const FieldLayout* any = nullptr;
        for (const FieldLayout& f : layout.fields) {
            const QString own = UpperAscii(f.name);
            const bool pattern = own.endsWith(u'*');
            // The star is cut off before comparing, so QTY* covers a column QTY3. The first pass
            // skips patterns and the second skips plain names.
            if (pattern != byPrefix || (pattern ? !name.startsWith(own.chopped(1)) : own != name))
                continue;
            // A field for this very row ends the search at once, while one for any row is only
            // remembered, so the order of the two in the layout does not matter.
            if (f.onlyRow.isEmpty())
                any = any ? any : &f;
            else if (f.onlyRow == rowName)
                return &f;
        }
        // This is decided within each pass: a field with the column's exact name for any row goes
        // before a pattern meant for this row.
        if (any)
            return any;
    }
    return nullptr;
}

bool isFixed(const GridLayout& layout, const QcGridModel& g, int col, int row)
{
    // A column outside the grid or without width counts as fixed, so the cursor has no place in
    // it.
    if (col < 0 || col >= g.colCount() || g.colWidth(col) <= 0)
        return true;
    if (layout.kind == GridKind::Rows) {
        // A row of height 0 is hidden and is treated like a caption row.
        if (col < g.fixedCols() || row < g.fixedRows() || g.rowHeight(row) == 0)
            return true;
        const FieldLayout* f = fieldAt(layout, g, col, row);
        return f && f->fixed;
    }
    // A header's label columns hold no field in any row.
    if (std::none_of(layout.fields.cbegin(), layout.fields.cend(),
                     [col](const FieldLayout& f) { return f.col == col; }))
        return true;
    // A label can also stand in a column that holds fields in other rows, which the column test
    // above lets through.
    const auto labelHere = [col, row](const FieldLayout& f) { return labelCell(f) == QPoint(col, row); };
    if (layout.labelsFixed && std::any_of(layout.fields.cbegin(), layout.fields.cend(), labelHere))
        return true;
    const FieldLayout* f = fieldAt(layout, g, col, row);
    // A cell with no field behind it is not fixed here, but isTyped still refuses it.
    return f && f->fixed;
}

bool isTyped(const GridLayout& layout, const QcGridModel& g, int col, int row)
{
    if (isFixed(layout, g, col, row))
        return false;
    const FieldLayout* f = fieldAt(layout, g, col, row);
    // The field's own rule and the grid's lock both have to allow typing. The field's editableWhen
    // is asked last, so it is called only for cells that are otherwise open.
    if (!f || !f->typed() || g.isReadOnly(col, row))
        return false;
    return !f->editableWhen || f->editableWhen(g, col, row);
}

void clearHeader(const GridLayout& layout, QcGridModel& g, const QString& buMunCode, const QString& subsiteCd,
                 const QString& productCd, const QStringList& keep)
{
    for (const FieldLayout& f : layout.fields) {
        if (!keep.contains(f.name))
            g.setCellText(f.col, f.row, QString());
    }
    // These three are written after the clearing and regardless of keep, so a new record carries
    // the form's own department, site and product. A layout without one of the fields skips it.
    const QPair<const char*, QString> context[] = {
        {"부문코드", buMunCode}, {"SUBSITE_CD", subsiteCd}, {"PRODUCT_CD", productCd}};
    for (const auto& [name, value] : context) {
        if (const FieldLayout* f = layout.field(QString::fromUtf8(name)))
            g.setCellText(f->col, f->row, value);
    }
}

void showHeader(const GridLayout& layout, QcGridModel& g, const qcdb::RowSet& record)
{
    if (record.isEmpty())
        return;
    for (const FieldLayout& f : layout.fields) {
        // A field whose column the record lacks keeps its present text, so a header that may hold
        // another record has to be cleared first.
        if (f.store == FieldStore::Saved && record.indexOf(f.name) >= 0)
            g.setCellText(f.col, f.row, record.text(0, f.name));
    }
    // A second pass, because the combined texts are built from the name and code cells that the
    // first one filled.
    for (const FieldLayout& f : layout.fields) {
        if (f.store != FieldStore::Shown)
            continue;
        QString shown, name, code;
        for (const auto& [target, answer] : f.lookup.writes) {
            if (answer == u"shown")
                shown = target;
            else if (answer == u"name")
                name = target;
            else if (answer == u"code")
                code = target;
        }
        // Only a field that its own lookup fills as "shown", and whose lookup also writes a name
        // and a code, is put together here.
        if (UpperAscii(shown) != UpperAscii(f.name) || name.isEmpty() || code.isEmpty())
            continue;
        const QString n = Grid_GetNamed(g, name), c = Grid_GetNamed(g, code);
        // The name LINE with the code 01 shows as LINE/01. With only one of them the slash stays,
        // and with neither the cell is empty instead of a lone slash.
        g.setCellText(f.col, f.row, (n + c).trimmed().isEmpty() ? QString() : n + u'/' + c);
    }
}

QStringList recordState(const RecordLayout& layout, const std::function<QcGridModel*(const QString&)>& gridOf)
{
    QStringList out;
    for (const QString& name : layout.savedGrids()) {
        // A grid the form does not have is passed over.
        if (QcGridModel* g = gridOf(name)) {
            // The first call covers marks on single cells, the second marks on captions, so header
            // grids and rows grids need no separate treatment.
            out += savedFieldsOf(*g);
            out += savedColumnsState(*g);
            if (const GridLayout* rows = layout.grid(name); rows && rows->rowsPart && rows->rowsPart->rowsInState)
                out += recordRows::rowsState(*rows, *g);
        }
    }
    for (const RecordDocument& d : layout.documents) {
        // A document has no grid on the screen, so it is filled into a temporary one and its data
        // rows are compared as text.
        QcGridModel doc;
        d.fill(doc);
        for (int r = doc.fixedRows(); r < doc.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < doc.colCount(); ++c)
                cells << doc.cellText(c, r);
            out << d.name + u'=' + cells.join(u'\t');
        }
    }
    return out;
}

void composeListRow(const PeriodList& list, QcGridModel& grid, int row)
{
    for (const ListComposite& c : list.composites) {
        QStringList parts;
        bool any = false;
        for (const QString& p : c.parts) {
            parts << Grid_GetCellByCol(grid, p, row);
            // If any part has text, all are joined, blank ones included, so each part keeps its
            // place: "A" and an empty part with the separator "-" give "A-". If all are blank, the
            // cell is emptied.
            any = any || !parts.last().trimmed().isEmpty();
        }
        // Composites are worked out in order from the grid, so a later one can use the text of an
        // earlier one.
        Grid_SetCellByCol(grid, c.name, row, any ? parts.join(c.separator) : QString());
    }
}

void showAcrossGrids(const RecordLayout& layout, const std::function<QcGridModel*(const QString&)>& gridOf,
                     const qcdb::RowSet& record)
{
    if (layout.periodList && !record.isEmpty()) {
        for (const ListComposite& c : layout.periodList->composites) {
            QStringList parts;
            bool any = false;
            for (const QString& p : c.parts) {
                // The parts come from the record and not from the grid as in composeListRow, so a
                // composite cannot build on another here.
                parts << record.text(0, p);
                any = any || !parts.last().trimmed().isEmpty();
            }
            const QString text = any ? parts.join(c.separator) : QString();
            for (const GridLayout& g : layout.grids) {
                QcGridModel* grid = gridOf(g.grid);
                if (!grid)
                    continue;
                if (g.kind == GridKind::Header) {
                    if (const FieldLayout* f = g.field(c.name))
                        grid->setCellText(f->col, f->row, text);
                } else if (g.rowsPart && g.rowsPart->readProc.isEmpty() && Grid_ColByName(*grid, c.name) >= 0) {
                    // A rows grid without a read procedure takes the text in its first data row,
                    // and row 0 is passed over even when the grid has no fixed row.
                    Grid_SetCellByCol(*grid, c.name, std::max(1, grid->fixedRows()), text);
                }
            }
        }
    }
    for (const GridLayout& g : layout.grids) {
        // Header grids get no pointer, so their fields fall out at the test below. This part runs
        // even when the record is empty.
        QcGridModel* grid = g.kind == GridKind::Rows ? gridOf(g.grid) : nullptr;
        for (const FieldLayout& f : g.fields) {
            // The source is written as grid:column, so G1:QTY takes column QTY of grid G1. Without
            // a colon the field has no source.
            const int at = f.shownFrom.indexOf(u':');
            if (!grid || at < 0)
                continue;
            const QcGridModel* from = gridOf(f.shownFrom.left(at));
            const QString column = f.shownFrom.mid(at + 1);
            if (!from || Grid_ColByName(*from, column) < 0 || Grid_ColByName(*grid, f.name) < 0)
                continue;
            const int first = std::max(1, grid->fixedRows()), fromFirst = std::max(1, from->fixedRows());
            for (int r = first; r < grid->rowCount(); ++r) {
                // Rows are paired by their distance from the first data row. If the data starts at
                // row 1 here and at row 2 in the source, row 3 takes its text from row 4.
                const int fr = fromFirst + (r - first);
                // When the source has fewer rows, the remaining rows here keep their text.
                if (fr < from->rowCount())
                    Grid_SetCellByCol(*grid, f.name, r, Grid_GetCellByCol(*from, column, fr));
            }
        }
    }
}

} // namespace recordLayout
