/*
 * Builds the layouts of the panel record's grids as plain values and puts finished batch rows into
 * a grid. Rows arrive already split by column and start at data row 1 if the grid was just laid
 * out, otherwise below its last row. appendBatchRows sizes the grid on each call, while
 * BatchRowWriter reserves rows up front, fills them over repeated append calls and cuts the
 * surplus in finish.
 */
#include "plant/batch/core/BatchPanelGrids.h"

#include "framework/core/GridAccess.h"
#include "plant/batch/core/BatchAnalysis.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace batchpanel {

GridLayout dayStripLayout()
{
    GridLayout g;
    g.grid = QStringLiteral("in_t_gr");
    g.rows = 1;
    g.colWidths = {70, 100, 70, 50};
    FieldLayout day =
        recordLayout::headerField(QStringLiteral("출하일자"), 1, 0, QStringLiteral("출하일자"), FieldStore::Shown);
    day.editor = FieldEditor::LookupOnly;
    day.lookup.kind = kDayLookup;
    day.labelAlign = Qt::AlignCenter;
    FieldLayout plant =
        recordLayout::headerField(QStringLiteral("BP"), 3, 0, QStringLiteral("B/P구분"), FieldStore::Shown);
    plant.editor = FieldEditor::Choice;
    plant.items = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    plant.text = QStringLiteral("A");
    plant.labelAlign = Qt::AlignCenter;
    g.fields = {day, plant};
    return g;
}

GridLayout batchGridLayout(const QString& grid)
{
    GridLayout g;
    g.grid = grid;
    g.kind = GridKind::Rows;
    g.editing = false;
    g.markCurrent = false; // the batches' colouring marks the current cell itself
    g.spaceOpensLookup = false;
    return g;
}

namespace {

// Each row lands on cells that are empty: only its texts are written, by column, without a look-up by name.
void writeRow(QcGridModel& grid, int row, const batchrecord::GridRow& texts)
{
    for (int c = 0; c < int(texts.size()); ++c)
        if (!texts[c].isEmpty())
            grid.setCellText(c, row, texts[c]);
}

// A grid laid out anew: one data row, still empty.
bool firstRowFree(const QcGridModel& grid)
{
    // The row count is tested first, so row 1 is read only when the grid has it.
    return grid.rowCount() == 2 && Grid_GetCellByCol(grid, QStringLiteral("GUBUN"), 1).isEmpty() &&
           grid.cellText(1, 1).isEmpty() && Grid_GetCellByCol(grid, QStringLiteral("P_TIME"), 1).isEmpty();
}

} // namespace

void appendBatchRows(QcGridModel& grid, const QList<batchrecord::GridRow>& rows)
{
    if (rows.isEmpty())
        return;
    qsizetype next = 0;
    if (firstRowFree(grid))
        writeRow(grid, 1, rows[next++]);
    // Taken before the grid grows, so it is the first new row: three rows for a fresh grid of 2 go
    // to rows 1, 2 and 3, leaving 4.
    int row = grid.rowCount();
    grid.setRowCount(row + int(rows.size() - next));
    for (; next < rows.size(); ++next)
        writeRow(grid, row++, rows[next]);
}

BatchRowWriter::BatchRowWriter(QcGridModel& grid, qsizetype expectedRows)
    : m_grid(grid), m_before(grid.rowCount()), m_first(firstRowFree(grid) ? 1 : grid.rowCount()), m_next(m_first)
{
    // A fresh grid expecting 9,000 rows grows from 2 to 9,001. m_first is settled before this,
    // because firstRowFree wants exactly 2 rows.
    if (expectedRows > 0)
        m_grid.setRowCount(std::max(m_before, int(m_first + expectedRows)));
}

void BatchRowWriter::append(const QList<batchrecord::GridRow>& rows)
{
    if (rows.isEmpty())
        return;
    // Half again can be too little: 2 rows give 3, but three rows from row 1 need 4, so the larger
    // count wins.
    if (m_next + rows.size() > m_grid.rowCount()) // more than expected: the grid grows by half again
        m_grid.setRowCount(int(std::max<qsizetype>(m_next + rows.size(), m_grid.rowCount() * 3 / 2)));
    for (const batchrecord::GridRow& row : rows)
        writeRow(m_grid, m_next++, row);
}

void BatchRowWriter::finish()
{
    // The destructor calls this too; a second trim could cut rows added to the grid since. Append
    // only before finishing, as later spare rows would stay.
    if (m_done)
        return;
    m_done = true;
    // With nothing written to a fresh grid, m_next is 1 and m_before 2, so the empty data row
    // stays.
    m_grid.setRowCount(std::max(m_before, m_next));
}

GridLayout criteriaLayout()
{
    GridLayout g;
    g.grid = QStringLiteral("Ocha_gr");
    g.kind = GridKind::Rows;
    g.spaceOpensLookup = false;
    g.currentOverGrey = true;
    FieldLayout caption = recordLayout::columnField(QStringLiteral("GUBUN"), FieldStore::Computed);
    g.fields << caption;
    // The number columns follow the caption in slot order, S1 first and AD10 last.
    for (const QString& c : batchrecord::materialColumns()) {
        FieldLayout f = recordLayout::columnField(c);
        f.editor = FieldEditor::Number;
        g.fields << f;
    }
    return g;
}

FieldLookup approverLookup()
{
    FieldLookup l;
    l.kind = QStringLiteral("pop");
    l.source = QStringLiteral("결재자");
    l.find = LookupFind::Prepare;
    l.locate = QStringLiteral("MER_CD");
    l.nameColumn = QStringLiteral("MER");
    return l;
}

} // namespace batchpanel
