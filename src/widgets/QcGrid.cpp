#include "widgets/QcGrid.h"

#include "widgets/core/CellValue.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {
// "####-##-##" (digits, "#" optional digit) as a line-edit input mask; blanks show as spaces.
QString qtMask(const QString& mask)
{
    QString out;
    for (QChar c : mask) {
        if (c == '#' || c == '9' || c == '0')
            out += '9';
        else if (c == 'a' || c == 'A' || c == 'L' || c == 'l')
            out += 'X';
        else if (QStringLiteral("\\!<>;").contains(c))
            continue;
        else {
            if (QStringLiteral("AaNnXx90Dd#HhBb>!<{}[]\\").contains(c))
                out += '\\';
            out += c;
        }
    }
    return out + QStringLiteral("; ");
}

bool hasDigit(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

QString displayText(QString t)
{
    // Every cell passes here when a column is fitted or drawn; few hold a carriage return.
    if (!t.contains(u'\r'))
        return t;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    return t;
}

// A figure: a number, a date, a time, a code of numbers ("25-24-150"): digits with the marks that go between them.
bool isFigure(const QString& text)
{
    // No number, date, time or code runs this long: a longer run of digits is prose (a remark typed in figures), and a
    // column is never widened to hold prose whole.
    constexpr int kLongestFigure = 32;
    if (text.size() > kLongestFigure)
        return false;
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringLiteral(".,-+:/% ").contains(c))
            return false;
    }
    return digit;
}
} // namespace

QcGrid::QcGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    init();
}

QcGrid::QcGrid(const QString& name, QWidget* parent) : QAbstractScrollArea(parent)
{
    init();
    setObjectName(name);
}

QcGrid::~QcGrid() = default;

QStringList QcGrid::gridFontFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic")};
}

void QcGrid::init()
{
    m_model = new QcGridModel(this);
    // Numbers are read off the grids all day: a face in which "0.9982" and "0,9982" differ at a glance (the Korean
    // faces draw point and comma alike at this size), with the Korean face for Hangul.
    QFont f = font();
    f.setFamilies(gridFontFamilies());
    f.setPixelSize(12);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setFocusProxy(this);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_topRow = m_seenFixedRows = m_model->fixedRows();
    m_leftCol = m_seenFixedCols = m_model->fixedCols();
    connect(this, &QObject::objectNameChanged, m_model, [this](const QString& n) { m_model->setObjectName(n); });
    connect(m_model, &QcGridModel::structureChanged, this, [this] {
        if (m_editor && !m_model->isValid(m_editCol, m_editRow))
            closeEditor();
        dropStaleEdit();
        // A change of the fixed parts starts the scrolled part right after them again.
        if (m_model->fixedRows() != m_seenFixedRows)
            m_topRow = m_seenFixedRows = m_model->fixedRows();
        if (m_model->fixedCols() != m_seenFixedCols)
            m_leftCol = m_seenFixedCols = m_model->fixedCols();
        m_topRow = std::clamp(m_topRow, m_model->fixedRows(), std::max(m_model->fixedRows(), m_model->rowCount()));
        m_leftCol = std::clamp(m_leftCol, m_model->fixedCols(), std::max(m_model->fixedCols(), m_model->colCount()));
        applyFitHeight();
        updateScrollBars();
        placeEditor();
        // A column the fit widens announces a change of structure too; the columns are being looked at already, and
        // a width changes no text, so that change starts no second look over every column and row.
        if (m_model->options().fitText && !m_fittingText) {
            const QScopedValueRollback fitting(m_fittingText, true);
            for (int c = 0; c < m_model->colCount(); ++c)
                fitColumnToText(c);
        }
        viewport()->update();
    });
    connect(m_model, &QcGridModel::cellsChanged, this, [this](int col, int row) {
        dropStaleEdit();
        if (m_model->options().fitText) {
            // The cell's own column is all there is to look at, even when widening it changes the structure.
            const QScopedValueRollback fitting(m_fittingText, true);
            fitColumnToText(col);
        } else if (m_model->isValid(col, row))
            fitColumnToFigures(col, row, row);
        viewport()->update();
    });
    // After a bulk change every column is looked at once, when the change is done (or before the grid is drawn, if
    // that comes first: a grid grabbed or printed before the event loop runs shows its figures whole too).
    // A grid fitted to its texts has just measured every text, its figures among them, on this very change.
    connect(m_model, &QcGridModel::structureChanged, this, [this] {
        if (m_figuresPending || m_model->options().fitText)
            return;
        m_figuresPending = true;
        QTimer::singleShot(0, this, [this] { fitPendingFigures(); });
    });
    connect(m_model, &QcGridModel::selectionChanged, this, [this] { viewport()->update(); });
    connect(m_model, &QcGridModel::currentCellChanged, this, [this](int col, int row) {
        if (m_editor && !m_committing && (col != m_editCol || row != m_editRow))
            commitEdit();
        scrollToCell(col, row);
        viewport()->update();
    });
    connect(m_model, &QcGridModel::commitEditRequested, this, [this] { commitEdit(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = ownsWidget(old), isIn = ownsWidget(now);
        if (wasIn && !isIn)
            emit exited();
        else if (!wasIn && isIn)
            emit entered();
    });
    updateScrollBars();
}

bool QcGrid::ownsWidget(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

QSize QcGrid::sizeHint() const
{
    return QSize(400, 200);
}

bool QcGrid::event(QEvent* e)
{
    // Tab and Backtab move between cells instead of leaving the grid.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool QcGrid::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        updateScrollBars();
        placeEditor();
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// ---- geometry

int QcGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(m_model->fixedCols(), m_model->colCount()); ++c)
        w += m_model->colWidth(c);
    return w;
}

int QcGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < std::min(m_model->fixedRows(), m_model->rowCount()); ++r)
        h += m_model->rowHeight(r);
    return h;
}

int QcGrid::colX(int col) const
{
    const int fc = m_model->fixedCols();
    int x = 0;
    if (col < fc) {
        for (int c = 0; c < col; ++c)
            x += m_model->colWidth(c);
        return x;
    }
    x = fixedWidth();
    if (col >= m_leftCol) {
        for (int c = m_leftCol; c < col; ++c)
            x += m_model->colWidth(c);
    } else {
        for (int c = col; c < m_leftCol; ++c)
            x -= m_model->colWidth(c);
    }
    return x;
}

int QcGrid::rowY(int row) const
{
    const int fr = m_model->fixedRows();
    int y = 0;
    if (row < fr) {
        for (int r = 0; r < row; ++r)
            y += m_model->rowHeight(r);
        return y;
    }
    y = fixedHeight();
    if (row >= m_topRow) {
        for (int r = m_topRow; r < row; ++r)
            y += m_model->rowHeight(r);
    } else {
        for (int r = row; r < m_topRow; ++r)
            y -= m_model->rowHeight(r);
    }
    return y;
}

QRect QcGrid::cellRect(int col, int row) const
{
    if (!m_model->isValid(col, row))
        return QRect();
    const QRect m = m_model->mergedRect(col, row);
    int w = 0, h = 0;
    for (int c = m.left(); c <= m.right(); ++c)
        w += m_model->colWidth(c);
    for (int r = m.top(); r <= m.bottom(); ++r)
        h += m_model->rowHeight(r);
    if (w <= 0 || h <= 0)
        return QRect();
    return QRect(colX(m.left()), rowY(m.top()), w, h);
}

QPoint QcGrid::cellAt(const QPoint& pos) const
{
    auto find = [](int p, int fixedCount, int first, int count, int fixedExtent, auto size) {
        int edge = 0;
        if (p < fixedExtent) {
            for (int i = 0; i < fixedCount; ++i) {
                edge += size(i);
                if (p < edge)
                    return i;
            }
            return -1;
        }
        edge = fixedExtent;
        for (int i = first; i < count; ++i) {
            edge += size(i);
            if (p < edge)
                return i;
        }
        return -1;
    };
    const int col = find(pos.x(), m_model->fixedCols(), m_leftCol, m_model->colCount(), fixedWidth(),
                         [this](int c) { return m_model->colWidth(c); });
    const int row = find(pos.y(), m_model->fixedRows(), m_topRow, m_model->rowCount(), fixedHeight(),
                         [this](int r) { return m_model->rowHeight(r); });
    if (col < 0 || row < 0)
        return QPoint(-1, -1);
    return QPoint(col, row);
}

QPoint QcGrid::cellScreenBottomLeft(int col, int row) const
{
    const QRect r = cellRect(col, row);
    return viewport()->mapToGlobal(r.bottomLeft() + QPoint(0, 1));
}

void QcGrid::fitHeightToRows()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_fitRows = true;
    applyFitHeight();
}

void QcGrid::applyFitHeight()
{
    if (!m_fitRows)
        return;
    int h = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        h += std::max(0, m_model->rowHeight(r));
    h += 2 * frameWidth();
    // Columns wider than the grid (a narrow window, the record list beside) are reached by a scroll bar below the
    // rows, never one over them.
    int w = 0;
    for (int c = 0; c < m_model->colCount(); ++c)
        w += std::max(0, m_model->colWidth(c));
    if (w > width() - 2 * frameWidth())
        h += horizontalScrollBar()->sizeHint().height();
    if (minimumHeight() != h || maximumHeight() != h)
        setFixedHeight(h);
}

void QcGrid::fitColumnToText(int col)
{
    fitColumn(col, 0, m_model->rowCount() - 1, false);
}

void QcGrid::fitPendingFigures()
{
    if (!m_figuresPending)
        return;
    m_figuresPending = false;
    // Only a widened column announces a change, so the look ends when nothing is cut any more.
    for (int c = 0; c < m_model->colCount(); ++c)
        fitColumnToFigures(c, 0, m_model->rowCount() - 1);
}

void QcGrid::fitColumnToFigures(int col, int fromRow, int toRow)
{
    fitColumn(col, fromRow, toRow, true);
}

void QcGrid::fitColumn(int col, int fromRow, int toRow, bool figuresOnly)
{
    if (col < 0 || col >= m_model->colCount() || m_model->colWidth(col) <= 0)
        return;
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, m_model->rowCount() - 1);
    int need = 0;
    std::optional<QFontMetrics> plain, bold; // made once: a bulk change looks at every cell
    // A list repeats its figures (quantities, codes, times) row after row: each text is measured once per font.
    QHash<QString, int> plainWidths, boldWidths;
    // A figure of plain ASCII characters is no wider than its length times the widest character a figure is made of,
    // so one whose bound the column already gives is not measured: a list of thousands of different codes and dates
    // costs a look at their lengths.
    int plainWidest = 0, boldWidest = 0;
    const auto widestFigureChar = [](const QFontMetrics& fm) {
        int w = 0;
        for (QChar c : QStringLiteral("0123456789.,-+:/% "))
            w = std::max(w, fm.horizontalAdvance(c));
        return w;
    };
    for (int r = fromRow; r <= toRow; ++r) {
        const QRect m = m_model->mergedRect(col, r);
        if (m.left() != col || m.top() != r || m.width() != 1 || m_model->rowHeight(r) <= 0)
            continue;
        const GridCellProps* props = m_model->propsIfAny(col, r);
        if (props && (props->editor == GridEditor::Radio || props->hasCheck || props->picture))
            continue;
        const QString text = shownText(col, r);
        if (text.isEmpty() || (figuresOnly && (text.contains(u'\n') || !isFigure(text.trimmed()))))
            continue;
        const bool isBold = (props && props->bold) || (m_model->options().fixedBold && cellFixed(col, r));
        std::optional<QFontMetrics>& fm = isBold ? bold : plain;
        if (!fm)
            fm.emplace(cellFont(isBold));
        // A figure among texts (a quantity in a table fitted to its texts) is bounded the same way.
        if (figuresOnly || isFigure(text)) {
            bool ascii = true;
            for (QChar c : text)
                ascii = ascii && c.unicode() < 0x80;
            if (ascii) {
                int& widest = isBold ? boldWidest : plainWidest;
                if (widest == 0)
                    widest = widestFigureChar(*fm);
                if (int(text.size()) * widest + 8 <= std::max(need, m_model->colWidth(col)))
                    continue;
            }
        }
        QHash<QString, int>& widths = isBold ? boldWidths : plainWidths;
        auto known = widths.constFind(text);
        if (known == widths.cend()) {
            int w = 0;
            for (const QString& line : text.split('\n'))
                w = std::max(w, fm->horizontalAdvance(line));
            known = widths.insert(text, w);
        }
        need = std::max(need, *known + 8);
    }
    if (need > m_model->colWidth(col))
        m_model->setColWidth(col, need);
}

void QcGrid::widenToHeaders()
{
    const QFontMetrics fm(cellFont(true));
    for (int r = 0; r < m_model->fixedRows(); ++r) {
        for (int c = 0; c < m_model->colCount(); ++c) {
            const QRect m = m_model->mergedRect(c, r);
            if (m.left() != c || m.top() != r || m_model->colWidth(c) <= 0)
                continue;
            int width = 0;
            for (int k = m.left(); k <= m.right(); ++k)
                width += std::max(0, m_model->colWidth(k));
            // A caption over several columns widens the first of them.
            int need = 0;
            for (const QString& line : m_model->cellText(c, r).split('\n'))
                need = std::max(need, fm.horizontalAdvance(line) + 8);
            if (need > width)
                m_model->setColWidth(c, m_model->colWidth(c) + need - width);
        }
    }
}

void QcGrid::updateScrollBars()
{
    // The last scroll position shows the last row (column) at the bottom (right) edge.
    const int availH = std::max(0, viewport()->height() - fixedHeight());
    int maxTop = m_model->rowCount() - 1;
    for (int h = 0; maxTop >= m_model->fixedRows(); --maxTop) {
        h += m_model->rowHeight(maxTop);
        if (h > availH) {
            ++maxTop;
            break;
        }
    }
    maxTop = std::max(maxTop, m_model->fixedRows());
    const int availW = std::max(0, viewport()->width() - fixedWidth());
    int maxLeft = m_model->colCount() - 1;
    for (int w = 0; maxLeft >= m_model->fixedCols(); --maxLeft) {
        w += m_model->colWidth(maxLeft);
        if (w > availW) {
            ++maxLeft;
            break;
        }
    }
    maxLeft = std::max(maxLeft, m_model->fixedCols());
    maxTop = std::min(maxTop, std::max(m_model->fixedRows(), m_model->rowCount() - 1));
    maxLeft = std::min(maxLeft, std::max(m_model->fixedCols(), m_model->colCount() - 1));

    QSignalBlocker bv(verticalScrollBar());
    QSignalBlocker bh(horizontalScrollBar());
    verticalScrollBar()->setRange(m_model->fixedRows(), maxTop);
    verticalScrollBar()->setPageStep(std::max(1, availH / std::max(1, m_model->options().defaultRowHeight)));
    horizontalScrollBar()->setRange(m_model->fixedCols(), maxLeft);
    horizontalScrollBar()->setPageStep(std::max(1, availW / std::max(1, m_model->options().defaultColWidth)));
    m_topRow = std::clamp(m_topRow, m_model->fixedRows(), maxTop);
    m_leftCol = std::clamp(m_leftCol, m_model->fixedCols(), maxLeft);
    verticalScrollBar()->setValue(m_topRow);
    horizontalScrollBar()->setValue(m_leftCol);
    // The ranges were set quietly, so the scroll area has not heard of them: a bar it showed for an earlier, narrower
    // size (the grid laid out before its first show) would stay over the rows until something else laid it out
    // again. Where a bar's need changed, the area lays itself out now.
    const auto needs = [](Qt::ScrollBarPolicy policy, const QScrollBar* bar) {
        return policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum());
    };
    const bool wantV = needs(verticalScrollBarPolicy(), verticalScrollBar());
    const bool wantH = needs(horizontalScrollBarPolicy(), horizontalScrollBar());
    if (!m_relayingOut &&
        (wantV != verticalScrollBar()->isVisibleTo(this) || wantH != horizontalScrollBar()->isVisibleTo(this))) {
        const QScopedValueRollback relaying(m_relayingOut, true);
        setViewportMargins(viewportMargins());
    }
}

void QcGrid::scrollContentsBy(int, int)
{
    m_topRow = verticalScrollBar()->value();
    m_leftCol = horizontalScrollBar()->value();
    placeEditor();
    viewport()->update();
}

void QcGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(row);
    m_topRow = verticalScrollBar()->value();
    placeEditor();
    viewport()->update();
}

void QcGrid::setLeftCol(int col)
{
    horizontalScrollBar()->setValue(col);
    m_leftCol = horizontalScrollBar()->value();
    placeEditor();
    viewport()->update();
}

void QcGrid::scrollToCell(int col, int row)
{
    // Before the grid is laid out its size says nothing about what fits.
    if (!m_model->isValid(col, row) || !isVisible())
        return;
    if (row >= m_model->fixedRows()) {
        if (row < m_topRow)
            setTopRow(row);
        else {
            const int availH = viewport()->height() - fixedHeight();
            int top = m_topRow;
            auto bottomOf = [&](int t) {
                int h = 0;
                for (int r = t; r <= row; ++r)
                    h += m_model->rowHeight(r);
                return h;
            };
            while (top < row && bottomOf(top) > availH)
                ++top;
            if (top != m_topRow)
                setTopRow(top);
        }
    }
    if (col >= m_model->fixedCols()) {
        if (col < m_leftCol)
            setLeftCol(col);
        else {
            const int availW = viewport()->width() - fixedWidth();
            int left = m_leftCol;
            auto rightOf = [&](int l) {
                int w = 0;
                for (int c = l; c <= col; ++c)
                    w += m_model->colWidth(c);
                return w;
            };
            while (left < col && rightOf(left) > availW)
                ++left;
            if (left != m_leftCol)
                setLeftCol(left);
        }
    }
}

void QcGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (e->oldSize().width() != e->size().width())
        applyFitHeight();
    updateScrollBars();
    placeEditor();
}

// ---- cell rules

QString QcGrid::shownText(int col, int row) const
{
    QString text = displayText(m_model->cellText(col, row));
    if (getDisplayText)
        getDisplayText(col, row, text);
    return text;
}

bool QcGrid::cellFixed(int col, int row) const
{
    if (m_model->isFixed(col, row))
        return true;
    return isFixedCell && isFixedCell(col, row);
}

GridEditor QcGrid::editorKind(int col, int row, QStringList* items) const
{
    const GridCellProps* p = m_model->propsIfAny(col, row);
    GridEditor kind = p ? p->editor : GridEditor::Default;
    QStringList list = p ? p->comboItems : QStringList();
    if (p && p->hasCheck && kind == GridEditor::Default)
        kind = GridEditor::Check;
    if (getEditorType)
        getEditorType(col, row, kind, list);
    if (kind == GridEditor::Default) {
        QString mask = p ? p->editMask : QString();
        if (getEditMask)
            mask = getEditMask(col, row);
        kind = mask.isEmpty() ? GridEditor::Text : GridEditor::Mask;
    }
    if (items)
        *items = list;
    return kind;
}

bool QcGrid::cellEditable(int col, int row) const
{
    if (!m_model->options().editing || !m_model->isValid(col, row) || cellFixed(col, row))
        return false;
    if (m_model->colWidth(col) <= 0 || m_model->rowHeight(row) <= 0)
        return false;
    if (m_model->isReadOnly(col, row))
        return false;
    if (canEditCell && !canEditCell(col, row))
        return false;
    return editorKind(col, row) != GridEditor::None;
}

bool QcGrid::selectable(int col, int row) const
{
    return m_model->isValid(col, row) && !cellFixed(col, row) && m_model->colWidth(col) > 0 &&
           m_model->rowHeight(row) > 0 && m_model->isMergeBase(col, row);
}

bool QcGrid::gridHasFocus() const
{
    return ownsWidget(QApplication::focusWidget());
}

// ---- painting

QFont QcGrid::cellFont(bool bold) const
{
    QFont f = font();
    const GridOptions& o = m_model->options();
    if (!o.fontFamily.isEmpty())
        f.setFamily(o.fontFamily);
    if (o.fontPixelSize > 0)
        f.setPixelSize(o.fontPixelSize);
    f.setBold(bold);
    return f;
}

QRect QcGrid::checkBoxRect(const QRect& cell, bool textEmpty) const
{
    const int s = 13;
    const int x = textEmpty ? cell.left() + (cell.width() - s) / 2 : cell.left() + 3;
    return QRect(x, cell.top() + (cell.height() - s) / 2, s, s);
}

QList<QRect> QcGrid::radioItemRects(int col, int row, const QRect& cell) const
{
    QList<QRect> out;
    const GridCellProps* props = m_model->propsIfAny(col, row);
    if (!props || props->editor != GridEditor::Radio || props->comboItems.isEmpty())
        return out;
    const int n = props->comboItems.size();
    const QRect inner = cell.adjusted(2, 1, -2, -1);
    if (props->radioVertical) {
        const int h = inner.height() / n;
        for (int i = 0; i < n; ++i)
            out.append(QRect(inner.left(), inner.top() + i * h, inner.width(), h));
        return out;
    }
    // Side by side, each item as wide as its caption (plus the indicator), so that short captions sit close.
    const QFontMetrics fm(cellFont(props->bold));
    int x = inner.left();
    for (int i = 0; i < n; ++i) {
        const int w = 13 + 4 + fm.horizontalAdvance(props->comboItems.at(i)) + 8;
        out.append(QRect(x, inner.top(), w, inner.height()));
        x += w;
    }
    return out;
}

void QcGrid::paintRadioGroup(QPainter& p, int col, int row, const QRect& r, const QColor& fg, bool bold)
{
    const GridCellProps* props = m_model->propsIfAny(col, row);
    const QList<QRect> rects = radioItemRects(col, row, r);
    const int chosen = m_model->radioIndex(col, row);
    const bool enabled = cellEditable(col, row);
    p.save();
    p.setClipRect(r);
    p.setFont(cellFont(bold));
    for (int i = 0; i < rects.size(); ++i) {
        const QRect& item = rects.at(i);
        QStyleOptionButton opt;
        opt.rect = QRect(item.left(), item.top() + (item.height() - 13) / 2, 13, 13);
        opt.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                    (i == chosen ? QStyle::State_On : QStyle::State_Off);
        opt.palette = palette();
        QWidget::style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p, this);
        p.setPen(enabled ? fg : palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(item.adjusted(13 + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, props->comboItems.at(i));
    }
    p.restore();
}

void QcGrid::chooseRadio(int col, int row, int index)
{
    const GridCellProps* props = m_model->propsIfAny(col, row);
    if (!props || props->editor != GridEditor::Radio || index < 0 || index >= props->comboItems.size())
        return;
    if (!cellEditable(col, row) || index == m_model->radioIndex(col, row))
        return;
    QString value = QString::number(index);
    if (cellValidate && !cellValidate(col, row, value))
        return;
    m_model->setCellText(col, row, value);
    viewport()->update();
    emit radioClicked(col, row, m_model->radioIndex(col, row));
    emit cellChanged(col, row);
}

void QcGrid::paintCell(QPainter& p, int col, int row, const QRect& r)
{
    const GridOptions& o = m_model->options();
    const GridCellProps* props = m_model->propsIfAny(col, row);
    const bool fixed = cellFixed(col, row);
    CellStyle style;
    style.background = fixed ? o.fixedColor : o.color;
    if (props && props->color.isValid())
        style.background = props->color;
    if (!fixed && (m_model->isRowSelected(row) || (o.rowSelect && row == m_model->currentRow())))
        style.background = o.selectionColor;
    style.foreground = props && props->fontColor.isValid() ? props->fontColor : palette().color(QPalette::Text);
    style.bold = (props && props->bold) || (fixed && o.fixedBold);
    if (getCellColor)
        getCellColor(col, row, style);

    p.fillRect(r, style.background);
    if (o.gridLines || fixed) {
        p.setPen(fixed ? QColor(160, 160, 160) : QColor(200, 200, 200));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        if (fixed) { // a light raised edge
            p.setPen(QColor(255, 255, 255));
            p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
            p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
        }
    }
    if (props && props->crossed) {
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
    }
    if (props && props->picture) { // drawn at its own size from the cell's corner, cut at the cell's edges
        p.save();
        p.setClipRect(r.adjusted(1, 1, -1, -1), Qt::IntersectClip);
        p.drawPicture(r.topLeft() + QPoint(1, 1) - props->picture->boundingRect().topLeft(), *props->picture);
        p.restore();
    }

    const bool radio = props && props->editor == GridEditor::Radio;
    if (radio)
        paintRadioGroup(p, col, row, r, style.foreground, style.bold);
    const QString text = radio ? QString() : shownText(col, row);
    QRect textRect = r.adjusted(2, 1, -2, -1);
    if (props && props->hasCheck) {
        const QRect box = checkBoxRect(r, text.isEmpty());
        QStyleOptionButton opt;
        opt.rect = box;
        opt.state = QStyle::State_Enabled | (props->checked ? QStyle::State_On : QStyle::State_Off);
        QWidget::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        textRect.setLeft(box.right() + 4);
    }
    if (!text.isEmpty()) {
        int align = props && props->alignment ? props->alignment : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (getAlignment) {
            const int a = getAlignment(col, row);
            if (a)
                align = a;
        }
        if (!(align & Qt::AlignVertical_Mask))
            align |= Qt::AlignVCenter;
        p.setFont(cellFont(style.bold));
        p.setPen(style.foreground);
        p.drawText(textRect, align, text);
    }
    if (drawCell)
        drawCell(p, col, row, r);
    if (!fixed && col == m_model->currentCol() && row == m_model->currentRow() && hasFocus() && !m_editor) {
        p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

void QcGrid::paintEvent(QPaintEvent*)
{
    fitPendingFigures();
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    p.fillRect(all, palette().color(QPalette::Window));
    const int fw = fixedWidth(), fh = fixedHeight();
    const int fc = m_model->fixedCols(), fr = m_model->fixedRows();

    // Four regions, each clipped, so that scrolled cells never cover the fixed ones.
    struct Region
    {
        QRect clip;
        int c0, c1, r0, r1; // half-open ranges of cells to visit
    };
    const int cols = m_model->colCount(), rows = m_model->rowCount();
    const Region regions[] = {
        {QRect(fw, fh, all.width() - fw, all.height() - fh), m_leftCol, cols, m_topRow, rows},
        {QRect(fw, 0, all.width() - fw, fh), m_leftCol, cols, 0, std::min(fr, rows)},
        {QRect(0, fh, fw, all.height() - fh), 0, std::min(fc, cols), m_topRow, rows},
        {QRect(0, 0, fw, fh), 0, std::min(fc, cols), 0, std::min(fr, rows)},
    };
    for (const Region& g : regions) {
        if (g.clip.isEmpty())
            continue;
        p.save();
        p.setClipRect(g.clip);
        QList<QPoint> drawnMerges;
        for (int r = g.r0; r < g.r1; ++r) {
            if (m_model->rowHeight(r) <= 0)
                continue;
            if (rowY(r) > g.clip.bottom())
                break;
            for (int c = g.c0; c < g.c1; ++c) {
                if (m_model->colWidth(c) <= 0)
                    continue;
                if (colX(c) > g.clip.right())
                    break;
                const QRect m = m_model->mergedRect(c, r);
                if (m.width() > 1 || m.height() > 1) {
                    if (drawnMerges.contains(m.topLeft()))
                        continue;
                    drawnMerges << m.topLeft();
                }
                const QRect rect = cellRect(m.left(), m.top());
                if (!rect.isEmpty())
                    paintCell(p, m.left(), m.top(), rect);
            }
        }
        p.restore();
    }
    // The edges between the fixed and the scrolled parts.
    p.setPen(QColor(128, 128, 128));
    if (fw > 0)
        p.drawLine(fw - 1, 0, fw - 1, all.height());
    if (fh > 0)
        p.drawLine(0, fh - 1, all.width(), fh - 1);
}

// ---- navigation

bool QcGrid::moveNext(GridEnterMove how)
{
    if (how == GridEnterMove::None)
        return false;
    // The next cell that takes input, so that digits typed after Enter never land on a read-only cell; a grid with
    // nothing to type further on moves to the next cell that can be chosen, as a list does.
    if (moveNextWhere(how, [this](int col, int row) { return selectable(col, row) && cellEditable(col, row); }))
        return true;
    return moveNextWhere(how, [this](int col, int row) { return selectable(col, row); });
}

bool QcGrid::moveNextWhere(GridEnterMove how, const std::function<bool(int, int)>& accept)
{
    const int cols = m_model->colCount(), rows = m_model->rowCount();
    int col = m_model->currentCol(), row = m_model->currentRow();
    const QPoint start(col, row);
    const QRect m = m_model->mergedRect(col, row);
    // A cell covered by a merged block stands for the block: the move lands on its base cell, as the arrow keys do,
    // so that a value spanning several columns is reached from any of them.
    auto tryCell = [&](int c, int r) {
        const QPoint b = m_model->mergedRect(c, r).topLeft();
        return b != start && accept(b.x(), b.y()) ? std::optional<QPoint>(b) : std::nullopt;
    };
    if (how == GridEnterMove::Down) {
        row = m.bottom();
        for (int i = 0; i < cols * rows; ++i) {
            if (++row >= rows) {
                row = 0;
                if (++col >= cols)
                    return false;
            }
            if (const auto b = tryCell(col, row))
                return m_model->setCurrentCell(b->x(), b->y());
        }
    } else {
        col = m.right();
        for (int i = 0; i < cols * rows; ++i) {
            if (++col >= cols) {
                col = 0;
                if (++row >= rows)
                    return false;
            }
            if (const auto b = tryCell(col, row))
                return m_model->setCurrentCell(b->x(), b->y());
        }
    }
    return false;
}

bool QcGrid::advanceOnEnter()
{
    Advance next;
    if (autoAdvance)
        autoAdvance(m_model->currentCol(), m_model->currentRow(), next);
    switch (next.kind) {
    case Advance::Kind::ToCell:
        return m_model->setCurrentCell(next.col, next.row);
    case Advance::Kind::Stay:
        return false;
    case Advance::Kind::Own:
        break;
    }
    return moveNext(m_model->options().enterMoves);
}

bool QcGrid::moveBy(int dCol, int dRow)
{
    int col = m_model->currentCol(), row = m_model->currentRow();
    const QRect m = m_model->mergedRect(col, row);
    if (dRow > 0)
        row = m.bottom();
    if (dCol > 0)
        col = m.right();
    for (;;) {
        col += dCol;
        row += dRow;
        if (!m_model->isValid(col, row))
            return false;
        const QPoint b = m_model->mergedRect(col, row).topLeft();
        if (b != QPoint(m_model->currentCol(), m_model->currentRow()) && selectable(b.x(), b.y()))
            return m_model->setCurrentCell(b.x(), b.y());
    }
}

// ---- editing

void QcGrid::editCell(int col, int row)
{
    setFocus();
    if (m_model->setCurrentCell(col, row))
        showEditor();
}

void QcGrid::showEditor(const QString* initialText)
{
    const int col = m_model->currentCol(), row = m_model->currentRow();
    if (m_editor || !cellEditable(col, row))
        return;
    QStringList items;
    const GridEditor kind = editorKind(col, row, &items);
    if (kind == GridEditor::Check || kind == GridEditor::None || kind == GridEditor::Radio)
        return;
    const QString text = initialText ? *initialText : m_model->cellText(col, row);
    QString mask = m_model->propsIfAny(col, row) ? m_model->propsIfAny(col, row)->editMask : QString();
    if (getEditMask)
        mask = getEditMask(col, row);

    QWidget* editor = nullptr;
    QWidget* focus = nullptr;
    m_link = EditLink();
    switch (kind) {
    case GridEditor::Combo:
    case GridEditor::ComboList: {
        auto* cb = new QComboBox(viewport());
        cb->setEditable(kind == GridEditor::Combo);
        cb->addItems(items);
        const int i = cb->findText(text);
        if (i >= 0)
            cb->setCurrentIndex(i);
        else if (cb->isEditable())
            cb->setEditText(text);
        else
            cb->setCurrentIndex(-1);
        connect(cb, &QComboBox::activated, this,
                [this, cb, col, row](int index) { emit comboChanged(col, row, index, cb->itemText(index)); });
        editor = cb;
        focus = cb->isEditable() ? static_cast<QWidget*>(cb->lineEdit()) : cb;
        break;
    }
    case GridEditor::Spin: {
        auto* sb = new QSpinBox(viewport());
        sb->setRange(-999999999, 999999999);
        sb->setValue(text.trimmed().toInt());
        editor = sb;
        focus = sb;
        break;
    }
    case GridEditor::Date: {
        auto* de = new QDateEdit(viewport());
        de->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        de->setCalendarPopup(true);
        QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        de->setDate(d.isValid() ? d : QDate::currentDate());
        editor = de;
        focus = de;
        break;
    }
    case GridEditor::Memo: {
        auto* te = new QPlainTextEdit(viewport());
        te->setPlainText(displayText(text));
        editor = te;
        focus = te;
        break;
    }
    case GridEditor::Ellipsis:
    case GridEditor::EllipsisReadOnly: {
        auto* box = new QWidget(viewport());
        auto* lay = new QHBoxLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        auto* le = new QLineEdit(box);
        le->setFrame(false);
        // A value typed beside its button (a date typed or picked on a calendar) keeps the cell's mask.
        const bool masked = kind == GridEditor::Ellipsis && !mask.isEmpty();
        if (masked)
            le->setInputMask(qtMask(mask));
        le->setText(text);
        if (masked)
            le->selectAll(); // typed over, as a masked cell is
        le->setReadOnly(kind == GridEditor::EllipsisReadOnly);
        auto* btn = new QToolButton(box);
        btn->setText(QStringLiteral("..."));
        btn->setFocusPolicy(Qt::NoFocus);
        btn->setObjectName(QStringLiteral("ellipsis"));
        lay->addWidget(le, 1);
        lay->addWidget(btn);
        connect(btn, &QToolButton::clicked, this, [this, col, row] { emit ellipsisClicked(col, row); });
        editor = box;
        focus = le;
        break;
    }
    case GridEditor::Custom: {
        if (editLink)
            m_link = editLink(col, row);
        if (!m_link.widget)
            return;
        m_link.widget->setParent(viewport());
        if (m_link.setText)
            m_link.setText(text);
        editor = m_link.widget;
        focus = m_link.widget->focusProxy() ? m_link.widget->focusProxy() : m_link.widget;
        break;
    }
    default: {
        auto* le = new QLineEdit(viewport());
        le->setFrame(false);
        if (kind == GridEditor::Time && mask.isEmpty())
            mask = QStringLiteral("##:##");
        if ((kind == GridEditor::Mask || kind == GridEditor::Time) && !mask.isEmpty())
            le->setInputMask(qtMask(mask));
        le->setText(text);
        if (initialText)
            le->setCursorPosition(le->text().size());
        else
            le->selectAll();
        editor = le;
        focus = le;
        break;
    }
    }
    m_editor = editor;
    m_editorFocus = focus;
    m_editorKind = kind;
    m_editCol = col;
    m_editRow = row;
    m_editOriginal = m_model->cellText(col, row);
    editor->setFont(cellFont(false));
    focus->installEventFilter(this);
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        cb->installEventFilter(this);
    placeEditor();
    editor->show();
    focus->setFocus(Qt::OtherFocusReason);
    viewport()->update();
    emit editorShown(col, row);
}

void QcGrid::placeEditor()
{
    if (!m_editor)
        return;
    QRect r = cellRect(m_editCol, m_editRow);
    if (r.isEmpty()) {
        m_editor->hide();
        return;
    }
    r.adjust(0, 0, -1, -1);
    if (m_editorKind == GridEditor::Memo)
        r.setHeight(std::max(r.height(), 60));
    m_editor->setGeometry(r);
}

QString QcGrid::editorText() const
{
    if (!m_editor)
        return QString();
    if (m_editorKind == GridEditor::Custom)
        return m_link.text ? m_link.text() : QString();
    if (auto* cb = qobject_cast<QComboBox*>(m_editor.data()))
        return cb->currentText();
    if (auto* sb = qobject_cast<QSpinBox*>(m_editor.data()))
        return QString::number(sb->value());
    if (auto* de = qobject_cast<QDateEdit*>(m_editor.data()))
        return de->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (auto* te = qobject_cast<QPlainTextEdit*>(m_editor.data()))
        return te->toPlainText();
    if (auto* le = qobject_cast<QLineEdit*>(m_editorFocus)) {
        // A masked editor left without any digit holds no value.
        if (!le->inputMask().isEmpty() && !hasDigit(le->text()))
            return QString();
        return le->text();
    }
    return QString();
}

void QcGrid::closeEditor()
{
    if (!m_editor)
        return;
    QWidget* ed = m_editor;
    const bool hadFocus = gridHasFocus();
    m_editor = nullptr;
    if (m_editorFocus)
        m_editorFocus->removeEventFilter(this);
    m_editorFocus = nullptr;
    // The grid takes the focus before the editor goes: a focused control that is hidden hands the focus to the next
    // control of the window (a tool button), and the grid taking it back would count as the user coming in again
    // (entered), on which a form opens a new editor on the cell before its typed value is written.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (m_editorKind == GridEditor::Custom) {
        ed->hide(); // the form owns its control
    } else {
        ed->hide();
        ed->deleteLater();
    }
    m_link = EditLink();
    m_editCol = m_editRow = -1;
    viewport()->update();
}

void QcGrid::dropStaleEdit()
{
    // The program wrote the cell under edit (or cleared the grid): its value wins over the typing.
    if (m_editor && !m_committing && m_model->cellText(m_editCol, m_editRow) != m_editOriginal)
        closeEditor();
}

void QcGrid::cancelEdit()
{
    closeEditor();
}

std::function<void(QWidget*, const QString&)>& QcGrid::refusalNotice()
{
    static std::function<void(QWidget*, const QString&)> notice;
    return notice;
}

QString QcGrid::captionOf(int col, int row) const
{
    if (cellCaption) {
        const QString own = cellCaption(col, row);
        if (!own.isEmpty())
            return own;
    }
    // The deepest caption of the column (a caption row above a trial row reads "1회") and the row's name.
    QString colCaption, rowCaption;
    for (int r = 0; r < m_model->fixedRows() && r < m_model->rowCount(); ++r) {
        const QString t = m_model->cellText(col, r).simplified();
        if (!t.isEmpty())
            colCaption = t;
    }
    // A row named by the grid ("C", "V") goes by its name; else by the last caption shown left of it.
    rowCaption = m_model->rowHeaders().value(row).trimmed();
    for (int c = 0; rowCaption.isEmpty() && c < m_model->fixedCols() && c < m_model->colCount(); ++c) {
        const QString t = m_model->cellText(c, row).simplified();
        if (!t.isEmpty() && m_model->colWidth(c) > 0)
            rowCaption = t;
    }
    if (rowCaption.isEmpty() || row < m_model->fixedRows())
        return colCaption;
    return colCaption.isEmpty() ? rowCaption : rowCaption + u' ' + colCaption;
}

QString QcGrid::tooLong(int col, int row, const QString& text, bool typed) const
{
    int limit = maxLength ? maxLength(col, row) : 0;
    // A number cell keeps a number without its blanks: they count for nothing.
    QString kept = text;
    const bool number = editorKind(col, row) == GridEditor::Float && cellValue::readNumber(text, nullptr, &kept);
    // What is typed into a number cell is a reading: never longer than a reading column holds, however wide the
    // column of this cell is or whether the grid knows it at all. What reached the cell otherwise (a stored record, a
    // form's own figures) is held to its column only.
    if (typed && number && (limit <= 0 || limit > cellValue::kNumberLength))
        limit = cellValue::kNumberLength;
    if (limit <= 0 || kept.size() <= limit || cellValue::charCount(kept) <= limit)
        return QString();
    return cellValue::tooLongMessage(captionOf(col, row), limit, kept);
}

QString QcGrid::refusal(int col, int row, const QString& text, QString* shown) const
{
    if (shown)
        *shown = text;
    if (QString why = tooLong(col, row, text); !why.isEmpty())
        return why;
    const GridEditor kind = editorKind(col, row);
    if (kind == GridEditor::Float) {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == u"-") {
            if (shown)
                *shown = t;
            return QString();
        }
        return cellValue::readNumber(t, nullptr, shown) ? QString() : cellValue::notNumberMessage(captionOf(col, row));
    }
    // A date cell: one with the date mask, typed through the mask or beside a calendar button.
    if (kind != GridEditor::Mask && kind != GridEditor::Ellipsis && kind != GridEditor::Text &&
        kind != GridEditor::Default)
        return QString();
    const GridCellProps* p = m_model->propsIfAny(col, row);
    QString mask = p ? p->editMask : QString();
    if (mask.isEmpty() && getEditMask)
        mask = getEditMask(col, row);
    if (mask != u"####-##-##" || text.trimmed().isEmpty())
        return QString();
    return cellValue::readDate(text, shown) ? QString() : cellValue::notDateMessage(captionOf(col, row), text);
}

bool QcGrid::commitEdit()
{
    if (!m_editor || m_committing)
        return true;
    m_committing = true;
    const int col = m_editCol, row = m_editRow;
    QString value = editorText();
    bool edited = value != m_model->cellText(col, row);
    if (edited) {
        // A text longer than its column keeps its editor open, so that what was typed can be shortened rather than
        // typed again; the cell keeps what it held until then.
        if (const QString why = tooLong(col, row, value, true); !why.isEmpty()) {
            m_committing = false;
            if (refusalNotice()) {
                const QScopedValueRollback telling(m_refusing, true);
                refusalNotice()(this, why);
            }
            if (m_editorFocus)
                m_editorFocus->setFocus();
            return false;
        }
        // A number cell never keeps letters and a date cell never an impossible day: the text is refused, the
        // user told which cell, and the cell keeps what it held.
        QString shown;
        const QString why = refusal(col, row, value, &shown);
        if (!why.isEmpty()) {
            closeEditor();
            m_committing = false;
            if (refusalNotice())
                refusalNotice()(this, why);
            return false;
        }
        value = shown;
        edited = value != m_model->cellText(col, row);
    }
    if (edited && cellValidate && !cellValidate(col, row, value)) {
        m_committing = false;
        return false;
    }
    // The value is in the cell before the editor closes: whatever the closing sets off (the focus moving, an editor
    // opened again on the cell) reads what was typed, never the text it replaces.
    if (edited)
        m_model->setCellText(col, row, value);
    closeEditor();
    if (edited)
        emit cellChanged(col, row);
    m_committing = false;
    return true;
}

void QcGrid::openDropDownOrEllipsis()
{
    const int col = m_model->currentCol(), row = m_model->currentRow();
    const GridEditor kind = editorKind(col, row);
    if (kind == GridEditor::Ellipsis || kind == GridEditor::EllipsisReadOnly) {
        emit ellipsisClicked(col, row);
    } else if (kind == GridEditor::Combo || kind == GridEditor::ComboList) {
        if (!m_editor)
            showEditor();
        if (auto* cb = qobject_cast<QComboBox*>(m_editor.data()))
            cb->showPopup();
    }
}

void QcGrid::toggleCheck(int col, int row)
{
    const bool on = !m_model->isChecked(col, row);
    m_model->setChecked(col, row, on);
    if (row < m_model->fixedRows() && m_model->options().headerCheckTicksColumn)
        m_model->setColumnChecked(col, on);
    emit checkBoxClicked(col, row, on);
}

bool QcGrid::handleEditorKey(QKeyEvent* e)
{
    int key = e->key();
    if (keyDown) {
        keyDown(key, e->modifiers());
        if (key == 0)
            return true;
    }
    if (key == Qt::Key_F4) {
        openDropDownOrEllipsis();
        return true;
    }
    if (!e->text().isEmpty() && e->text()[0].isPrint() && keyPress) {
        QChar ch = e->text()[0];
        keyPress(ch);
        if (ch.isNull())
            return true;
    }
    const bool multiLine =
        m_editorKind == GridEditor::Memo || (m_editorKind == GridEditor::Custom && m_link.takesEnter);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (multiLine)
            return false;
        if (commitEdit()) {
            setFocus();
            if (advanceOnEnter() && m_model->options().alwaysShowEditor)
                showEditor();
        }
        return true;
    case Qt::Key_Escape:
        cancelEdit();
        return true;
    case Qt::Key_Tab:
        if (commitEdit()) {
            setFocus();
            moveNext(GridEnterMove::Right);
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool lineLike = m_editorKind != GridEditor::Memo && m_editorKind != GridEditor::Combo &&
                              m_editorKind != GridEditor::ComboList && m_editorKind != GridEditor::Spin &&
                              m_editorKind != GridEditor::Date && m_editorKind != GridEditor::Custom;
        if (!lineLike)
            return false;
        if (commitEdit()) {
            setFocus();
            moveBy(0, key == Qt::Key_Up ? -1 : 1);
        }
        return true;
    }
    default:
        break;
    }
    if (key != e->key()) { // the hook turned the key into another one; hand that on
        QKeyEvent other(QEvent::KeyPress, key, e->modifiers());
        QApplication::sendEvent(m_editorFocus, &other);
        return true;
    }
    return false;
}

bool QcGrid::eventFilter(QObject* obj, QEvent* e)
{
    if (m_editor && (obj == m_editorFocus || obj == m_editor)) {
        if (e->type() == QEvent::KeyPress)
            return handleEditorKey(static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::FocusOut) {
            auto* fe = static_cast<QFocusEvent*>(e);
            if (fe->reason() != Qt::PopupFocusReason) {
                // Leaving the editor for another control completes the edit (after the focus has settled).
                QTimer::singleShot(0, this, [this] {
                    QWidget* f = QApplication::focusWidget();
                    if (m_editor && !m_refusing && !(f && (f == m_editor || m_editor->isAncestorOf(f))))
                        commitEdit();
                });
            }
        }
    }
    return QAbstractScrollArea::eventFilter(obj, e);
}

// ---- input on the grid

void QcGrid::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (keyDown) {
        keyDown(key, e->modifiers());
        if (key == 0)
            return;
    }
    const int col = m_model->currentCol(), row = m_model->currentRow();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (advanceOnEnter() && m_model->options().alwaysShowEditor)
            showEditor();
        return;
    case Qt::Key_Tab:
        moveNext(GridEnterMove::Right);
        return;
    case Qt::Key_Up:
        moveBy(0, -1);
        return;
    case Qt::Key_Down:
        moveBy(0, 1);
        return;
    case Qt::Key_Left:
        moveBy(-1, 0);
        return;
    case Qt::Key_Right:
        moveBy(1, 0);
        return;
    case Qt::Key_PageDown:
        for (int i = 0; i < verticalScrollBar()->pageStep(); ++i)
            moveBy(0, 1);
        return;
    case Qt::Key_PageUp:
        for (int i = 0; i < verticalScrollBar()->pageStep(); ++i)
            moveBy(0, -1);
        return;
    case Qt::Key_F2:
        showEditor();
        return;
    case Qt::Key_F4:
        if (cellEditable(col, row))
            openDropDownOrEllipsis();
        return;
    case Qt::Key_Space:
        if (m_model->hasRadioGroup(col, row)) { // the next item, round the group
            const int n = m_model->propsIfAny(col, row)->comboItems.size();
            if (n > 0)
                chooseRadio(col, row, (m_model->radioIndex(col, row) + 1) % n);
            return;
        }
        if (m_model->hasCheckBox(col, row) || editorKind(col, row) == GridEditor::Check) {
            if (cellEditable(col, row))
                toggleCheck(col, row);
            return;
        }
        break;
    default:
        break;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar ch = t[0];
        if (keyPress) {
            keyPress(ch);
            if (ch.isNull())
                return;
        }
        if (!cellEditable(col, row))
            return;
        if (m_model->hasRadioGroup(col, row)) { // a digit chooses that item (1 = the first)
            if (ch.isDigit() && ch.digitValue() >= 1)
                chooseRadio(col, row, ch.digitValue() - 1);
            return;
        }
        GridEditor kind = editorKind(col, row);
        if (kind == GridEditor::Ellipsis) {
            // A button cell with a mask is typed through it, as a masked cell is.
            QString mask = m_model->propsIfAny(col, row) ? m_model->propsIfAny(col, row)->editMask : QString();
            if (getEditMask)
                mask = getEditMask(col, row);
            if (!mask.isEmpty())
                kind = GridEditor::Mask;
        }
        // A date cell takes digits: a letter typed into it is refused with the cell's name rather than swallowed by
        // the mask, which would leave the date empty without a word.
        if (kind == GridEditor::Mask && !ch.isDigit() && !ch.isSpace()) {
            const GridCellProps* p = m_model->propsIfAny(col, row);
            QString mask = p ? p->editMask : QString();
            if (getEditMask) {
                const QString own = getEditMask(col, row);
                if (!own.isEmpty())
                    mask = own;
            }
            if (mask == u"####-##-##") {
                if (refusalNotice()) {
                    const QScopedValueRollback telling(m_refusing, true);
                    refusalNotice()(this, cellValue::notDateMessage(captionOf(col, row), QString(ch)));
                }
                return;
            }
        }
        switch (kind) {
        case GridEditor::Text:
        case GridEditor::Float:
        case GridEditor::Ellipsis:
        case GridEditor::Combo:
        case GridEditor::Memo: {
            const QString s(ch);
            showEditor(&s);
            break;
        }
        case GridEditor::Mask:
        case GridEditor::Time: {
            showEditor();
            if (auto* le = qobject_cast<QLineEdit*>(m_editorFocus)) {
                le->clear();
                le->setCursorPosition(0);
                QKeyEvent again(QEvent::KeyPress, e->key(), e->modifiers(), QString(ch));
                QApplication::sendEvent(le, &again);
            }
            break;
        }
        default:
            showEditor();
            break;
        }
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void QcGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    QPoint cell = cellAt(e->position().toPoint());
    if (cell.x() < 0)
        return;
    cell = m_model->mergedRect(cell.x(), cell.y()).topLeft();
    const int col = cell.x(), row = cell.y();
    const GridOptions& o = m_model->options();
    const QRect rect = cellRect(col, row);
    const bool onBox = m_model->hasCheckBox(col, row) &&
                       (!o.checkExactClick || checkBoxRect(rect, m_model->cellText(col, row).isEmpty())
                                                  .adjusted(-2, -2, 2, 2)
                                                  .contains(e->position().toPoint()));

    if (cellFixed(col, row)) {
        if (onBox && row < m_model->fixedRows() && o.editing)
            toggleCheck(col, row);
        emit cellClicked(col, row);
        return;
    }
    if (!commitEdit())
        return;
    // The selection follows the click only once the grid has moved there: a row change its owner refuses (a record
    // left with unsaved edits, answered Cancel) leaves the highlight on the row still shown.
    const int anchor = m_model->currentRow();
    if (!m_model->setCurrentCell(col, row))
        return;
    if (o.disjointRowSelect || o.rangeSelect) {
        if (o.disjointRowSelect && (e->modifiers() & Qt::ControlModifier)) {
            m_model->setRowSelected(row, !m_model->isRowSelected(row));
        } else if (e->modifiers() & Qt::ShiftModifier) {
            // Shift+click selects the rows from the current row to the clicked one.
            const int from = std::min(row, anchor), to = std::max(row, anchor);
            m_model->beginUpdate();
            if (!o.disjointRowSelect)
                m_model->clearRowSelection();
            for (int r = std::max(from, m_model->fixedRows()); r <= to; ++r)
                m_model->setRowSelected(r, true);
            m_model->endUpdate();
        } else {
            m_model->beginUpdate();
            m_model->clearRowSelection();
            m_model->setRowSelected(row, true);
            m_model->endUpdate();
        }
    }
    if (m_model->hasRadioGroup(col, row)) {
        const QList<QRect> items = radioItemRects(col, row, rect);
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).contains(e->position().toPoint()))
                chooseRadio(col, row, i);
    } else if (onBox) {
        if (cellEditable(col, row))
            toggleCheck(col, row);
    } else if (o.clickStartsEdit && cellEditable(col, row)) {
        showEditor();
    }
    viewport()->update();
    emit cellClicked(col, row);
}

void QcGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint cell = cellAt(e->position().toPoint());
    if (cell.x() < 0)
        return;
    const QPoint b = m_model->mergedRect(cell.x(), cell.y()).topLeft();
    emit cellDoubleClicked(b.x(), b.y());
    if (!m_editor && b == QPoint(m_model->currentCol(), m_model->currentRow()) && !m_model->hasCheckBox(b.x(), b.y()))
        showEditor();
}

void QcGrid::wheelEvent(QWheelEvent* e)
{
    const int steps = e->angleDelta().y() / 40;
    if (steps)
        setTopRow(m_topRow - steps);
    e->accept();
}

void QcGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void QcGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}
