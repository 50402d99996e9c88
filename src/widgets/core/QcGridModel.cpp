/*
 * Keeps the grid's cells in m_rows and tells views of changes. Texts are read and written through
 * base(), which leads a cell inside a merged block to the block's first cell, while properties are
 * looked up at the cell itself. Changes are announced by notifyCell and notifyStructure, which
 * emit at once or, between beginUpdate and endUpdate, leave a single structureChanged to the
 * outermost endUpdate. setColCount, setRowCount and removeRows also trim the merged blocks and
 * pull the current cell back inside the grid.
 */
#include "widgets/core/QcGridModel.h"

#include <QPicture>
#include <QRegularExpression>

#include <algorithm>

namespace {
// A float format is used only when it holds exactly one floating-point conversion, so that a wrong pattern can
// never read past the value handed to it.
bool isSafeFloatFormat(const QString& f)
{
    // The pattern lets %% through as a literal percent sign and refuses length modifiers and "*"
    // widths. "%6.2f" and "%.1f%%" pass; "%d", "%s", "%*f" and "%.1f %.1f" do not.
    static const QRegularExpression re(QStringLiteral("^(?:[^%]|%%)*%[-+ #0]*\\d*(?:\\.\\d+)?[fFeEgG](?:[^%]|%%)*$"));
    return re.match(f).hasMatch();
}
} // namespace

QcGridModel::QcGridModel(QObject* parent) : QObject(parent)
{
    m_colWidths.fill(-1, m_cols);
    m_colHidden.fill(false, m_cols);
    m_rows.resize(5);
    for (Row& r : m_rows)
        resizeRow(r);
}

QcGridModel::~QcGridModel() = default;

// Brings a row to m_cols columns. A row's text always has m_cols entries, while its props are
// either empty or m_cols long, so code that indexes props directly must check the size first.
void QcGridModel::resizeRow(Row& r) const
{
    r.text.resize(m_cols);
    // A row's property slots are made with its first property: the rows of a grid of thousands of read-only rows
    // (a day's batches) have none, and a slot each cell is memory to fill and free at every load.
    if (!r.props.isEmpty())
        r.props.resize(m_cols);
}

bool QcGridModel::isValid(int col, int row) const
{
    return col >= 0 && row >= 0 && col < m_cols && row < m_rows.size();
}

// The cell that holds the text for (col, row): the first cell of its merged block, or the cell
// itself. mergeCells keeps blocks from overlapping, so the first match is the only one.
QPoint QcGridModel::base(int col, int row) const
{
    for (const QRect& m : m_merges)
        if (m.contains(col, row))
            return m.topLeft();
    return QPoint(col, row);
}

void QcGridModel::notifyCell(int col, int row)
{
    // Inside an update the single cell is not remembered: the whole burst ends in one
    // structureChanged, and no cellsChanged follows for it.
    if (m_updateDepth > 0)
        m_pendingStructure = true;
    else
        emit cellsChanged(col, row);
}

void QcGridModel::notifyStructure()
{
    if (m_updateDepth > 0)
        m_pendingStructure = true;
    else
        emit structureChanged();
}

void QcGridModel::beginUpdate()
{
    ++m_updateDepth;
}

void QcGridModel::endUpdate()
{
    // Only the outermost endUpdate emits, and only when something changed. A surplus endUpdate
    // leaves the depth at 0.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_pendingStructure) {
        // Reset before the signal, so that a slot that opens an update of its own starts with a
        // clean flag.
        m_pendingStructure = false;
        emit structureChanged();
    }
}

// ---- size

void QcGridModel::setColCount(int n)
{
    n = std::max(0, n);
    if (n == m_cols)
        return;
    const int oldCols = m_cols;
    m_cols = n;
    m_colWidths.resize(n);
    m_colHidden.resize(n);
    // New columns need -1 for the default width, since a width of 0 counts as hidden.
    for (int c = oldCols; c < n; ++c) {
        m_colWidths[c] = -1;
        m_colHidden[c] = false;
    }
    for (Row& r : m_rows)
        resizeRow(r);
    // Blocks that start beyond the last column go; those reaching over the edge are cut. With n =
    // 4 a block over columns 2 to 5 keeps 2 and 3, right() being the last column inside the block.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [n](const QRect& m) { return m.left() >= n; }),
                   m_merges.end());
    for (QRect& m : m_merges)
        if (m.right() >= n)
            m.setRight(n - 1);
    // A grid left without columns keeps 0 as its current column, which isValid then refuses.
    if (m_curCol >= n)
        m_curCol = std::max(0, n - 1);
    notifyStructure();
}

void QcGridModel::setRowCount(int n)
{
    n = std::max(0, n);
    if (n == m_rows.size())
        return;
    const int old = m_rows.size();
    m_rows.resize(n);
    for (int r = old; r < n; ++r) {
        m_rows[r] = Row();
        resizeRow(m_rows[r]);
    }
    // As with columns: blocks starting below the last row go, and those reaching past it end at
    // row n - 1.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [n](const QRect& m) { return m.top() >= n; }),
                   m_merges.end());
    for (QRect& m : m_merges)
        if (m.bottom() >= n)
            m.setBottom(n - 1);
    if (m_curRow >= n)
        m_curRow = std::max(0, n - 1);
    notifyStructure();
}

void QcGridModel::setFixedRows(int n)
{
    m_fixedRows = std::max(0, n);
    // Moves the current cell out of the fixed rows, provided a row remains below them. The
    // position is set directly, without the changing hooks or currentCellChanged.
    if (m_curRow < m_fixedRows && m_fixedRows < rowCount())
        m_curRow = m_fixedRows;
    notifyStructure();
}

void QcGridModel::setFixedCols(int n)
{
    m_fixedCols = std::max(0, n);
    if (m_curCol < m_fixedCols && m_fixedCols < colCount())
        m_curCol = m_fixedCols;
    notifyStructure();
}

// ---- texts

QString QcGridModel::cellText(int col, int row) const
{
    if (!isValid(col, row))
        return QString();
    const QPoint b = base(col, row);
    return m_rows[b.y()].text[b.x()];
}

void QcGridModel::setCellText(int col, int row, const QString& text)
{
    if (!isValid(col, row))
        return;
    const QPoint b = base(col, row);
    QString& t = m_rows[b.y()].text[b.x()];
    // Writing the text a cell already has sends no signal, so a view that writes back what it has
    // just read starts no loop.
    if (t == text)
        return;
    t = text;
    notifyCell(b.x(), b.y());
}

void QcGridModel::setCellFloat(int col, int row, double value)
{
    QString text;
    // The format reaches a printf-style call, so it is checked at each use; one that fails the
    // check is passed over like an empty one. "%6.2f" writes 3.14159 as "  3.14", the width filled
    // with blanks.
    if (!m_floatFormat.isEmpty() && isSafeFloatFormat(m_floatFormat))
        text = QString::asprintf(m_floatFormat.toLatin1().constData(), value);
    else
        text = QString::number(value, 'g', 15);
    setCellText(col, row, text);
}

// ---- properties

GridCellProps* QcGridModel::props(int col, int row)
{
    if (!isValid(col, row))
        return nullptr;
    QVector<std::shared_ptr<GridCellProps>>& cellProps = m_rows[row].props;
    if (cellProps.size() < m_cols)
        cellProps.resize(m_cols);
    auto& p = cellProps[col];
    if (!p)
        p = std::make_shared<GridCellProps>();
    return p.get();
}

const GridCellProps* QcGridModel::propsIfAny(int col, int row) const
{
    if (!isValid(col, row))
        return nullptr;
    const QVector<std::shared_ptr<GridCellProps>>& cellProps = m_rows[row].props;
    // A row whose slots were never made has an empty vector, which reads as a cell without
    // properties.
    return col < cellProps.size() ? cellProps[col].get() : nullptr;
}

QString QcGridModel::cellHint(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p ? p->hint : QString();
}

int QcGridModel::cellTag(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p ? p->tag : 0;
}

bool QcGridModel::isReadOnly(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p && p->readOnly;
}

void QcGridModel::propsChanged(int col, int row)
{
    notifyCell(col, row);
}

// The body of the simple setters: it makes the property object if needed, sets the field and
// notifies, even when the value is the same. Outside the grid props() gives null and nothing
// happens. It uses the col and row of the function around it.
#define QC_SET_PROP(field, value)                                                                                      \
    if (GridCellProps* p = props(col, row)) {                                                                          \
        p->field = value;                                                                                              \
        notifyCell(col, row);                                                                                          \
    }

void QcGridModel::setCellTag(int col, int row, int tag)
{
    QC_SET_PROP(tag, tag)
}
void QcGridModel::setCellHint(int col, int row, const QString& hint)
{
    QC_SET_PROP(hint, hint)
}
void QcGridModel::setReadOnly(int col, int row, bool on)
{
    QC_SET_PROP(readOnly, on)
}
void QcGridModel::setCellColor(int col, int row, const QColor& color)
{
    QC_SET_PROP(color, color)
}
void QcGridModel::setFontColor(int col, int row, const QColor& color)
{
    QC_SET_PROP(fontColor, color)
}
void QcGridModel::setCellBold(int col, int row, bool on)
{
    QC_SET_PROP(bold, on)
}
void QcGridModel::setAlignment(int col, int row, int alignment)
{
    QC_SET_PROP(alignment, alignment)
}
void QcGridModel::setEditMask(int col, int row, const QString& mask)
{
    QC_SET_PROP(editMask, mask)
}
void QcGridModel::setCrossed(int col, int row, bool on)
{
    QC_SET_PROP(crossed, on)
}
#undef QC_SET_PROP

void QcGridModel::setCellPicture(int col, int row, const QPicture& picture)
{
    // A null picture is never stored, so hasCellPicture can go by the pointer alone.
    if (picture.isNull()) {
        removeCellPicture(col, row);
        return;
    }
    if (GridCellProps* p = props(col, row)) {
        p->picture = std::make_shared<const QPicture>(picture);
        notifyCell(col, row);
    }
}

void QcGridModel::removeCellPicture(int col, int row)
{
    // Looks without creating, so that removing from a cell without a picture neither makes a
    // property object nor sends a signal.
    const GridCellProps* existing = propsIfAny(col, row);
    if (!existing || !existing->picture)
        return;
    props(col, row)->picture.reset();
    notifyCell(col, row);
}

bool QcGridModel::hasCellPicture(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p && p->picture;
}

QPicture QcGridModel::cellPicture(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p && p->picture ? *p->picture : QPicture();
}

void QcGridModel::setEditor(int col, int row, GridEditor kind, const QStringList& comboItems)
{
    if (GridCellProps* p = props(col, row)) {
        p->editor = kind;
        p->comboItems = comboItems;
        notifyCell(col, row);
    }
}

// ---- check boxes

void QcGridModel::addCheckBox(int col, int row, bool checked)
{
    if (GridCellProps* p = props(col, row)) {
        p->hasCheck = true;
        p->checked = checked;
        notifyCell(col, row);
    }
}

void QcGridModel::removeCheckBox(int col, int row)
{
    // Keeps a cell without properties from getting an object just to have its box removed.
    if (!propsIfAny(col, row))
        return;
    GridCellProps* p = props(col, row);
    p->hasCheck = false;
    p->checked = false;
    notifyCell(col, row);
}

bool QcGridModel::hasCheckBox(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p && p->hasCheck;
}

bool QcGridModel::isChecked(int col, int row) const
{
    // A checked flag counts only together with a box, so a cell without one reads as unchecked.
    const GridCellProps* p = propsIfAny(col, row);
    return p && p->hasCheck && p->checked;
}

void QcGridModel::setChecked(int col, int row, bool on)
{
    addCheckBox(col, row, on);
}

void QcGridModel::setColumnChecked(int col, bool on)
{
    // One structureChanged for the column instead of a signal for each row.
    beginUpdate();
    for (int r = m_fixedRows; r < rowCount(); ++r)
        if (hasCheckBox(col, r))
            setChecked(col, r, on);
    endUpdate();
}

// ---- radio groups

void QcGridModel::addRadioGroup(int col, int row, const QStringList& items, int index, bool vertical)
{
    if (GridCellProps* p = props(col, row)) {
        p->editor = GridEditor::Radio;
        p->comboItems = items;
        p->radioVertical = vertical;
        // Needs the editor kind and the items set above: setRadioIndex ignores a cell that is not
        // a radio group and checks the index against its items.
        setRadioIndex(col, row, index);
        // Sent separately, because setRadioIndex is silent when the text stays the same although
        // the items may have changed.
        notifyCell(col, row);
    }
}

bool QcGridModel::hasRadioGroup(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    return p && p->editor == GridEditor::Radio;
}

int QcGridModel::radioIndex(int col, int row) const
{
    const GridCellProps* p = propsIfAny(col, row);
    if (!p || p->editor != GridEditor::Radio)
        return -1;
    bool ok = false;
    const int i = cellText(col, row).toInt(&ok);
    // With three items the text "2" gives 2, while "3", an empty text or a word gives -1.
    return ok && i >= 0 && i < p->comboItems.size() ? i : -1;
}

void QcGridModel::setRadioIndex(int col, int row, int index)
{
    const GridCellProps* p = propsIfAny(col, row);
    if (!p || p->editor != GridEditor::Radio)
        return;
    // An index outside the items, such as -1, empties the text, which radioIndex reads as no
    // choice.
    setCellText(col, row, index >= 0 && index < p->comboItems.size() ? QString::number(index) : QString());
}

// ---- merges

void QcGridModel::mergeCells(int col, int row, int spanCols, int spanRows)
{
    if (!isValid(col, row) || spanCols < 1 || spanRows < 1)
        return;
    // The span is cut at the grid's edge: in 5 columns, 4 columns from column 3 become 2.
    QRect r(col, row, std::min(spanCols, m_cols - col), std::min(spanRows, rowCount() - row));
    // Every block the new one touches is dissolved whole, which keeps blocks from overlapping as
    // base() expects.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [&r](const QRect& m) { return m.intersects(r); }),
                   m_merges.end());
    // A span of one cell is not stored, so merging 1 by 1 only dissolves the blocks there. The
    // texts of covered cells stay in their rows and show again after a split.
    if (r.width() > 1 || r.height() > 1)
        m_merges.append(r);
    notifyStructure();
}

void QcGridModel::splitCell(int col, int row)
{
    m_merges.erase(
        std::remove_if(m_merges.begin(), m_merges.end(), [col, row](const QRect& m) { return m.contains(col, row); }),
        m_merges.end());
    notifyStructure();
}

void QcGridModel::clearMerges()
{
    m_merges.clear();
    notifyStructure();
}

QRect QcGridModel::mergedRect(int col, int row) const
{
    for (const QRect& m : m_merges)
        if (m.contains(col, row))
            return m;
    return QRect(col, row, 1, 1);
}

// True for an unmerged cell too, since it is its own base.
bool QcGridModel::isMergeBase(int col, int row) const
{
    return base(col, row) == QPoint(col, row);
}

// ---- header lists

void QcGridModel::setColumnHeaders(const QStringList& list)
{
    m_columnHeaders = list;
    notifyStructure();
}

void QcGridModel::setRowHeaders(const QStringList& list)
{
    m_rowHeaders = list;
    notifyStructure();
}

// ---- widths and heights

int QcGridModel::colWidth(int col) const
{
    // A hidden column answers 0 whatever its stored width; a stored -1 stands for the default of
    // the options, so a later change of that default reaches it.
    if (col < 0 || col >= m_cols || m_colHidden[col])
        return 0;
    return m_colWidths[col] < 0 ? m_options.defaultColWidth : m_colWidths[col];
}

void QcGridModel::setColWidth(int col, int width)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colWidths[col] = std::max(0, width);
    // Giving a width also lifts a hide made with hideColumn; a width of 0 still leaves the column
    // hidden through its width.
    m_colHidden[col] = false;
    notifyStructure();
}

int QcGridModel::rowHeight(int row) const
{
    if (row < 0 || row >= rowCount() || m_rows[row].hidden)
        return 0;
    return m_rows[row].height < 0 ? m_options.defaultRowHeight : m_rows[row].height;
}

void QcGridModel::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[row].height = std::max(0, height);
    // Giving a height lifts hideRow in the same way.
    m_rows[row].hidden = false;
    notifyStructure();
}

void QcGridModel::hideColumn(int col)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colHidden[col] = true;
    notifyStructure();
}

void QcGridModel::hideRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[row].hidden = true;
    notifyStructure();
}

void QcGridModel::unhideAll()
{
    // Lifts only the hide flags; a width or height set to 0 stays 0.
    m_colHidden.fill(false);
    for (Row& r : m_rows)
        r.hidden = false;
    notifyStructure();
}

// ---- marks and selection

bool QcGridModel::changedMark(int row) const
{
    return row >= 0 && row < rowCount() && m_rows[row].changed;
}

// Sends no signal, unlike setRowSelected: a view that draws the mark must be refreshed separately.
void QcGridModel::setChangedMark(int row, bool on)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[row].changed = on;
}

void QcGridModel::clearChangedMarks()
{
    for (Row& r : m_rows)
        r.changed = false;
}

QList<int> QcGridModel::changedRows() const
{
    QList<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (m_rows[r].changed)
            out << r;
    return out;
}

bool QcGridModel::isRowSelected(int row) const
{
    return row >= 0 && row < rowCount() && m_rows[row].selected;
}

void QcGridModel::setRowSelected(int row, bool on)
{
    if (row < 0 || row >= rowCount() || m_rows[row].selected == on)
        return;
    m_rows[row].selected = on;
    // Inside an update a selection change is reported by the closing structureChanged, not by
    // selectionChanged.
    if (m_updateDepth > 0)
        m_pendingStructure = true;
    else
        emit selectionChanged();
}

void QcGridModel::clearRowSelection()
{
    // Remembers whether a row was selected at all, so that clearing an empty selection stays
    // silent.
    bool any = false;
    for (Row& r : m_rows) {
        any = any || r.selected;
        r.selected = false;
    }
    if (any) {
        if (m_updateDepth > 0)
            m_pendingStructure = true;
        else
            emit selectionChanged();
    }
}

QList<int> QcGridModel::selectedRows() const
{
    QList<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (m_rows[r].selected)
            out << r;
    return out;
}

// ---- rows

void QcGridModel::insertRows(int at, int count)
{
    if (count <= 0)
        return;
    // A position past the end appends; a negative one inserts at the top.
    at = std::clamp(at, 0, rowCount());
    Row blank;
    resizeRow(blank);
    m_rows.insert(at, count, blank);
    for (int r = at; r < at + count; ++r) // each row its own property slots, made with its first property
        m_rows[r].props.clear();
    // Blocks at or below the insertion move down, and a block the insertion falls into grows. Two
    // rows put in at 3 turn a block over rows 2 to 4 into 2 to 6, and one over rows 3 to 5 into 5
    // to 7.
    for (QRect& m : m_merges)
        if (m.top() >= at)
            m.translate(0, count);
        else if (m.bottom() >= at)
            m.setBottom(m.bottom() + count);
    notifyStructure();
}

void QcGridModel::removeRows(int at, int count)
{
    if (at < 0 || at >= rowCount() || count <= 0)
        return;
    // Cut to the rows there are, so that the block arithmetic below works with the number really
    // removed.
    count = std::min(count, rowCount() - at);
    m_rows.remove(at, count);
    QList<QRect> kept;
    for (QRect m : m_merges) {
        if (m.top() >= at + count)
            m.translate(0, -count);
        else if (m.bottom() >= at) {
            const int top = m.top() < at ? m.top() : at;
            // The block loses the removed rows but ends no higher than the row before them.
            // Removing 3 rows from row 4 leaves a block over rows 2 to 5 with rows 2 and 3: 5 - 3
            // is 2, and at - 1 raises it to 3.
            const int bottom = std::max(m.bottom() - count, at - 1);
            // The block's text went with its first row, so the block is dropped even if some of
            // its lower rows remain.
            if (m.top() >= at) // the block's first row went away
                continue;
            m.setTop(top);
            m.setBottom(bottom);
        }
        // A block shrunk to a single cell is no longer a merge and is not kept.
        if (m.width() > 1 || m.height() > 1)
            kept << m;
    }
    m_merges = kept;
    if (m_curRow >= rowCount())
        m_curRow = std::max(0, rowCount() - 1);
    notifyStructure();
}

void QcGridModel::moveRow(int from, int to)
{
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to)
        return;
    // The target counts after the row is taken out: moving row 1 to 3 in A B C D gives A C D B.
    // Texts, properties, height and marks travel with the row.
    Row r = m_rows.takeAt(from);
    m_rows.insert(to, r);
    notifyStructure();
}

// ---- clearing

void QcGridModel::clear()
{
    for (Row& r : m_rows) {
        for (int c = 0; c < m_cols; ++c)
            r.text[c].clear();
        r.props.clear();
        r.changed = false;
        r.selected = false;
    }
    m_merges.clear();
    notifyStructure();
}

void QcGridModel::clearNormalCells()
{
    for (int r = m_fixedRows; r < rowCount(); ++r)
        for (int c = m_fixedCols; c < m_cols; ++c) {
            m_rows[r].text[c].clear();
            // The row has no property slots, so there is no check state to reset.
            if (c >= m_rows[r].props.size())
                continue;
            if (auto& p = m_rows[r].props[c])
                p->checked = false;
        }
    notifyStructure();
}

// Empties the texts of the whole row, fixed columns included; properties, check states and the
// change mark stay.
void QcGridModel::clearRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    for (int c = 0; c < m_cols; ++c)
        m_rows[row].text[c].clear();
    notifyStructure();
}

// ---- current cell

bool QcGridModel::setCurrentCell(int col, int row)
{
    if (!isValid(col, row))
        return false;
    // Already there: a success without asking the hooks or sending a signal.
    if (col == m_curCol && row == m_curRow)
        return true;
    // The cell hook is asked before the row hook, and both while the old position is still
    // current. A refusal by either leaves the current cell where it was.
    if (cellChanging && !cellChanging(m_curCol, m_curRow, col, row))
        return false;
    if (row != m_curRow && rowChanging && !rowChanging(m_curRow, row))
        return false;
    m_curCol = col;
    m_curRow = row;
    emit currentCellChanged(col, row);
    return true;
}

// Replaces all options and tells the views; a change made through the options() reference sends no
// signal by itself.
void QcGridModel::setOptions(const GridOptions& o)
{
    m_options = o;
    notifyStructure();
}
