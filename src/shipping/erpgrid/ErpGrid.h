#pragma once

#include "shipping/erpgrid/core/ErpGridColumns.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "widgets/QcGrid.h"

#include <QPointer>
#include <functional>

namespace erpgrid {

// The look-up a column or edit opens on Enter or Space: given the control (a database grid, a database edit, an edit
// or a search-condition grid) and the rows it edits (may be null), it answers what the look-up answered. The look-up
// module installs one for every control (setColumnLookupHook in EnterKey.h); a form may give a control its own.
using ColumnLookupHook = std::function<bool(QWidget* control, ErpRows* dataSource)>;

// The form a control belongs to: the nearest program form (or dialog) above it, else its window. Its caption
// (windowTitle) is what the grid tools read as the form's caption.
QWidget* ownerForm(const QWidget* control);

// A database grid: the rows of an ErpRows shown on a QcGrid, one grid column per ErpColumn (fixed title row 0 and an
// indicator column 0, so that column i of the grid's columns is model column i + 1 and row r of the rows model row
// r + 1). Titles carry their colours; hidden columns have no width; numbers show through their field's display
// format and are typed as plain numbers; read-only columns and fields take no typing. A typed cell is written into
// the rows (the row goes into editing) when its editor closes. The current cell follows the rows' current row and
// field both ways. Enter does not move by itself: the form's key routine (keyPressed) does.
class ErpGrid : public QcGrid
{
    Q_OBJECT
public:
    explicit ErpGrid(const QString& name, QWidget* parent = nullptr);
    ~ErpGrid() override;

    // The rows shown (not owned); nullptr shows an empty grid.
    void setRows(ErpRows* rows);
    ErpRows* rows() const { return m_rows; }

    // Columns laid out by the form ("design-time"): they stand while the rows are closed, and opening the rows does
    // not replace them. Without them the grid makes one column per field at every open.
    void setColumns(const ErpColumns& columns);
    // Replaces the columns' widths, visibility, titles and colours, keeping whether they are the form's.
    void updateColumns(const ErpColumns& columns);
    const ErpColumns& columns() const { return m_columns; }
    bool hasDesignColumns() const { return m_design; }
    int columnCount() const { return m_columns.size(); }
    void setColumnWidth(int index, int width);
    void setColumnVisible(int index, bool visible);
    void setColumnTitleColor(int index, int winColor);
    void setColumnReadOnly(int index, bool readOnly);
    // The column is shown: its own visibility and its field's.
    bool columnShown(int index) const;
    QString columnTitleText(int index) const;

    // The selected column (the current cell's; -1 when none) and its field name.
    int selectedIndex() const;
    void setSelectedIndex(int index);
    QString selectedField() const;

    // A grid that shows only.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    int modelColumn(int index) const { return index + 1; }
    int columnIndex(int modelCol) const { return modelCol - 1; }

    // Every key typed on the grid or in its cell editor as a character: Enter as '\r', Space as ' ', then the
    // printable ones; a handler sets it to 0 to swallow it. Enter in an open editor writes the cell first.
    GridHook<void(QChar& key)> keyPressed;
    // This grid's own look-up (empty: the one installed for every control).
    ColumnLookupHook columnLookup;

private:
    void rebuild();
    void refreshColumns();
    void refreshTexts();
    void refreshRow(int row);
    void columnsFromFields();
    int fieldOfColumn(int index) const;
    void followRows(int row, int field);
    void onCellEdited(int col, int row);
    void onEditorShown(int col, int row);

    QPointer<ErpRows> m_rows;
    ErpColumns m_columns;
    QList<int> m_fieldOf; // per column, its field's index in the rows (-1: none)
    bool m_design = false;
    bool m_readOnly = false;
    bool m_syncing = false;
    QList<QMetaObject::Connection> m_rowLinks;
};

} // namespace erpgrid
