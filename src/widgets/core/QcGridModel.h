#pragma once

#include "widgets/core/GridTable.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "widgets/core/GridHook.h"
#include <memory>

class QPicture;

// The kind of in-place editor a cell opens with.
enum class GridEditor {
    Default,          // the grid's ordinary line editor
    None,             // never edited
    Text,             // line editor
    Float,            // line editor taking digits, sign and decimal point
    Combo,            // choice list, typing allowed
    ComboList,        // choice list, choosing only
    Spin,             // integer spin box
    Date,             // date, written as yyyy-MM-dd
    Mask,             // line editor with the cell's edit mask ("####-##-##", "##:##")
    Time,             // masked time "##:##" (or the cell's mask when set)
    Memo,             // multi-line text, Enter inserts a line break
    Ellipsis,         // line editor with a "..." button
    EllipsisReadOnly, // "..." button, text not typed
    Check,            // check box cell: toggled by click or space, no text editor
    Radio,            // radio group: one of the cell's items is chosen; the cell's text is the chosen index
    Custom,           // a form's own control, handed by the view's edit-link hook
};

enum class GridEnterMove {
    None,
    Down,
    Right,
};

// The property object of one cell. Created on demand and owned by the grid; its address stays valid while the
// cell's row exists (rows move with their properties).
struct GridCellProps
{
    int tag = 0;  // 100 marks a cell that the definition-grid save collects
    QString hint; // the table column a marked cell is saved under
    bool readOnly = false;
    QColor color;     // background; invalid = the grid's default
    QColor fontColor; // invalid = the grid's default
    bool bold = false;
    int alignment = 0; // Qt::Alignment flags; 0 = the grid's default (left, vertically centred)
    GridEditor editor = GridEditor::Default;
    QStringList comboItems;
    QString editMask;
    bool hasCheck = false;
    bool checked = false;
    bool crossed = false;       // drawn crossed by its two diagonals (a cell that does not apply)
    bool radioVertical = false; // a radio group's items stacked top to bottom (else side by side)
    // A drawing held by the cell (a worksheet of a calculation). It lives with the cell's properties: it moves with
    // its row and stays when the cell's text is emptied; clear() drops it with the other properties.
    std::shared_ptr<const QPicture> picture;
};

// Grid-wide behaviour.
struct GridOptions
{
    bool editing = true;            // cells can be edited at all
    bool clickStartsEdit = true;    // a click on an editable cell opens its editor at once
    bool alwaysShowEditor = false;  // the editor reopens on the new cell after Enter moves
    bool checkExactClick = true;    // a check box toggles only on a click inside the box
    bool rowSelect = false;         // whole rows are drawn selected
    bool disjointRowSelect = false; // Ctrl+click adds and removes rows from the selection
    bool rangeSelect = false;
    bool gridLines = true;
    bool keyboardRowDelete = false;
    bool hints = false;
    bool fixedBold = false;             // fixed cells drawn in bold
    bool headerCheckTicksColumn = true; // a check box in a fixed row ticks the whole column
    // Shown columns widen to the widest text of their cells, whoever writes it, so that no name or figure is cut
    // (a column never gets narrower than it was laid out).
    bool fitText = false;
    GridEnterMove enterMoves = GridEnterMove::Down;
    QColor fixedColor = QColor(236, 233, 216);
    QColor color = QColor(255, 255, 255);
    QColor selectionColor = QColor(198, 219, 245);
    QString fontFamily;    // empty = the application font
    int fontPixelSize = 0; // 0 = the font's own size
    int defaultColWidth = 64;
    int defaultRowHeight = 21;
};

// The string grid's data, usable without a display: cells addressed by (column, row) with the fixed rows and
// columns counted in, per-cell property objects, merged cells, the column- and row-header name lists, column widths
// and row heights (0 = hidden), the unsaved-change mark of each row, disjoint row selection and the current cell.
// Every change is announced by a signal so that a view can follow; beginUpdate/endUpdate fold a burst of changes into
// one structureChanged.
class QcGridModel : public QObject, public GridTable
{
    Q_OBJECT
public:
    explicit QcGridModel(QObject* parent = nullptr);
    ~QcGridModel() override;

    // GridTable
    int colCount() const override { return m_cols; }
    int rowCount() const override { return m_rows.size(); }
    QString cellText(int col, int row) const override;
    QString cellHint(int col, int row) const override;
    int fixedRows() const override { return m_fixedRows; }
    int fixedCols() const override { return m_fixedCols; }
    QStringList columnCaptions() const override { return m_columnHeaders; }

    // Size. New cells are empty; shrinking drops cells, properties and merges outside.
    void setColCount(int n);
    void setRowCount(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);
    bool isValid(int col, int row) const;
    bool isFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

    // Texts. A cell inside a merged block reads and writes the block's first cell. Out-of-range writes are ignored
    // and reads give an empty text.
    void setCellText(int col, int row, const QString& text);
    QString cells(int col, int row) const { return cellText(col, row); }
    void setCells(int col, int row, const QString& text) { setCellText(col, row, text); }
    // Writes a number through the float format (printf style, e.g. "%6.2f"; empty = shortest text).
    void setCellFloat(int col, int row, double value);
    QString floatFormat() const { return m_floatFormat; }
    void setFloatFormat(const QString& format) { m_floatFormat = format; }

    // Cell property objects. props() creates one when the cell has none; propsIfAny() never creates.
    GridCellProps* props(int col, int row);
    const GridCellProps* propsIfAny(int col, int row) const;
    int cellTag(int col, int row) const;
    void setCellTag(int col, int row, int tag);
    void setCellHint(int col, int row, const QString& hint);
    bool isReadOnly(int col, int row) const;
    void setReadOnly(int col, int row, bool on);
    void setCellColor(int col, int row, const QColor& color);
    void setFontColor(int col, int row, const QColor& color);
    void setCellBold(int col, int row, bool on);
    void setAlignment(int col, int row, int alignment);
    void setEditor(int col, int row, GridEditor kind, const QStringList& comboItems = {});
    void setEditMask(int col, int row, const QString& mask);
    void setCrossed(int col, int row, bool on);
    // The cell's picture (a copy is kept; QPicture shares its data). A null picture removes it.
    void setCellPicture(int col, int row, const QPicture& picture);
    void removeCellPicture(int col, int row);
    bool hasCellPicture(int col, int row) const;
    // The cell's picture; a null picture when the cell holds none.
    QPicture cellPicture(int col, int row) const;
    // Notifies views after a direct change through props().
    void propsChanged(int col, int row);

    // Check boxes.
    void addCheckBox(int col, int row, bool checked = false);
    void removeCheckBox(int col, int row);
    bool hasCheckBox(int col, int row) const;
    bool isChecked(int col, int row) const;
    void setChecked(int col, int row, bool on); // adds a box when the cell has none
    // Sets the state of every check box in the column's non-fixed rows.
    void setColumnChecked(int col, bool on);

    // Radio groups: the items are the cell's choice list, the chosen index ("0", "1", …; empty = none) its text.
    // A read-only cell keeps its choice (drawn disabled).
    void addRadioGroup(int col, int row, const QStringList& items, int index = -1, bool vertical = false);
    bool hasRadioGroup(int col, int row) const;
    int radioIndex(int col, int row) const; // -1 when none is chosen or the cell has no group
    void setRadioIndex(int col, int row, int index);

    // Merged cells: the block starts at (col, row). Merging over another block replaces it.
    void mergeCells(int col, int row, int spanCols, int spanRows);
    void splitCell(int col, int row);
    void clearMerges();
    // The block holding the cell as (col, row, width, height); a single cell when not merged.
    QRect mergedRect(int col, int row) const;
    bool isMergeBase(int col, int row) const;
    const QList<QRect>& merges() const { return m_merges; }

    // Header-name lists: entry i of the column list names column i; after (or instead of) the captions it may hold
    // header tags "[col,row]=NAME". Entry i of the row list names row i.
    QStringList& columnHeaders() { return m_columnHeaders; }
    const QStringList& columnHeaders() const { return m_columnHeaders; }
    void setColumnHeaders(const QStringList& list);
    QStringList& rowHeaders() { return m_rowHeaders; }
    const QStringList& rowHeaders() const { return m_rowHeaders; }
    void setRowHeaders(const QStringList& list);
    // The grid's free-use list (column widths kept by Grid_SaveColWidths).
    QStringList& lookupItems() { return m_lookupItems; }

    // Widths and heights; 0 hides the column or row.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    bool isColHidden(int col) const { return colWidth(col) <= 0; }
    bool isRowHidden(int row) const { return rowHeight(row) <= 0; }
    // Hidden columns keep their width for unhideAll (a width of 0 set with setColWidth is a width, not a hide).
    void hideColumn(int col);
    void hideRow(int row);
    void unhideAll();

    // The unsaved-change mark of a row, kept beside its cells.
    bool changedMark(int row) const;
    void setChangedMark(int row, bool on);
    void clearChangedMarks();
    QList<int> changedRows() const;

    // Row selection (disjoint when the options allow).
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool on);
    void clearRowSelection();
    QList<int> selectedRows() const;

    // Rows. insertRows puts count empty rows before row at; moveRow takes a row out and puts it at the given index.
    void insertRows(int at, int count = 1);
    void removeRows(int at, int count = 1);
    void moveRow(int from, int to);
    void addRow() { insertRows(rowCount(), 1); }

    // Clearing. clear empties every cell and drops properties, merges, marks and selection; clearNormalCells empties
    // the texts and check states of the non-fixed cells only.
    void clear();
    void clearNormalCells();
    void clearRow(int row);

    // The current cell. setCurrentCell asks the changing hooks first and returns false when they refuse (or when
    // the cell does not exist); the row-change hook runs only when the row changes.
    int currentCol() const { return m_curCol; }
    int currentRow() const { return m_curRow; }
    bool setCurrentCell(int col, int row);
    bool setCurrentRow(int row) { return setCurrentCell(m_curCol, row); }
    bool setCurrentCol(int col) { return setCurrentCell(col, m_curRow); }
    GridHook<bool(int oldCol, int oldRow, int newCol, int newRow), HookAnswer::AllTrue> cellChanging;
    GridHook<bool(int oldRow, int newRow), HookAnswer::AllTrue> rowChanging;

    GridOptions& options() { return m_options; }
    const GridOptions& options() const { return m_options; }
    void setOptions(const GridOptions& o);

    // The grid's integer tag and hint (forms keep small state there).
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    QString hint() const { return m_hint; }
    void setHint(const QString& h) { m_hint = h; }

    void beginUpdate();
    void endUpdate();

    // Asks a view to complete an edit in progress: the editor's text is validated and written into its cell (the
    // validation hook runs) and the editor closes. Without a view nothing happens.
    void commitEdit() { emit commitEditRequested(); }

signals:
    void cellsChanged(int col, int row); // text or properties of one cell (or of its merged block)
    void structureChanged();             // sizes, fixed parts, merges, rows, widths, options, bulk changes
    void currentCellChanged(int col, int row);
    void selectionChanged();
    void commitEditRequested();

private:
    struct Row
    {
        QVector<QString> text;
        QVector<std::shared_ptr<GridCellProps>> props;
        int height = -1; // -1 = default
        bool hidden = false;
        bool changed = false;
        bool selected = false;
    };
    QPoint base(int col, int row) const;
    void notifyCell(int col, int row);
    void notifyStructure();
    void resizeRow(Row& r) const;

    QVector<Row> m_rows;
    int m_cols = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QVector<int> m_colWidths; // -1 = default
    QVector<bool> m_colHidden;
    QList<QRect> m_merges;
    QStringList m_columnHeaders;
    QStringList m_rowHeaders;
    QStringList m_lookupItems;
    QString m_floatFormat;
    GridOptions m_options;
    int m_curCol = 1;
    int m_curRow = 1;
    int m_tag = 0;
    QString m_hint;
    int m_updateDepth = 0;
    bool m_pendingStructure = false;
};
