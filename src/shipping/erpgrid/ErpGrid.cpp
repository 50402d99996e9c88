/*
 * Joins a QcGrid model to an ErpRows in both directions. Signals from the rows rebuild columns,
 * rewrite texts or move the current cell; cell edits and cell moves in the grid go back into the
 * rows. m_fieldOf, refilled by refreshColumns(), maps each column to its field and must be up to
 * date before texts are written. m_syncing marks a move made by one side, so that the other side's
 * signal does not send it back.
 */
#include "shipping/erpgrid/ErpGrid.h"

#include "shipping/erpgrid/core/ErpRows.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>

namespace erpgrid {

QWidget* ownerForm(const QWidget* control)
{
    if (!control)
        return nullptr;
    // The search starts at the parent, so a control that is itself a dialog is not its own owner
    // unless nothing above it is a dialog and it is the window.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QDialog*>(w))
            return w;
    }
    return control->window();
}

ErpGrid::ErpGrid(const QString& name, QWidget* parent) : QcGrid(name, parent)
{
    QcGridModel& m = *model();
    m.setFixedRows(1);
    m.setFixedCols(1);
    m.setColCount(1);
    // The title row and one blank data row, the same least size that refreshTexts() keeps when
    // there are no records.
    m.setRowCount(2);
    m.setColWidth(0, 12);
    options().enterMoves = GridEnterMove::None;
    options().clickStartsEdit = false;

    canEditCell.add([this](int col, int row) {
        if (m_readOnly || !m_rows || !m_rows->isOpen())
            return false;
        const int i = columnIndex(col), r = row - 1;
        // The row check also refuses the blank row of an empty grid: model row 1 gives r = 0,
        // which is not below a row count of 0.
        if (i < 0 || i >= m_columns.size() || r < 0 || r >= m_rows->rowCount() || m_columns[i].readOnly)
            return false;
        const int f = fieldOfColumn(i);
        return f >= 0 && !m_rows->field(f).readOnly;
    });
    getEditorType.add([this](int col, int row, GridEditor& kind, QStringList&) {
        const int f = fieldOfColumn(columnIndex(col));
        if (row >= 1 && f >= 0 && m_rows && m_rows->field(f).isNumeric())
            kind = GridEditor::Float;
    });
    getAlignment.add([this](int col, int row) -> int {
        const int f = fieldOfColumn(columnIndex(col));
        if (row >= 1 && f >= 0 && m_rows && m_rows->field(f).isNumeric())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return 0;
    });
    getCellColor.add([this](int col, int row, CellStyle& style) {
        const int i = columnIndex(col);
        if (row == 0 && i >= 0 && i < m_columns.size() && m_columns[i].titleColor >= 0)
            style.background = colorFromWin(m_columns[i].titleColor);
    });
    cellValidate.add([this](int col, int row, QString& value) {
        const int f = fieldOfColumn(columnIndex(col));
        if (!m_rows || f < 0 || !m_rows->field(f).isNumeric() || value.trimmed().isEmpty())
            return true;
        bool ok = false;
        if (m_rows->field(f).type == FieldType::Integer)
            value.trimmed().toLongLong(&ok);
        else
            value.trimmed().toDouble(&ok);
        return ok;
    });
    keyDown.add([this](int& key, Qt::KeyboardModifiers mods) {
        if (!keyPressed || (mods & (Qt::ControlModifier | Qt::AltModifier)))
            return;
        QChar ch;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ch = QLatin1Char('\r');
        else if (key == Qt::Key_Space)
            ch = QLatin1Char(' ');
        else
            return;
        // The cell is written before the handler sees Enter, so a handler that posts the row or
        // moves on finds the typed value already in the rows.
        if (ch == QLatin1Char('\r') && isEditing()) {
            if (!commitEdit()) { // the text does not fit the field: the editor stays
                key = 0;
                return;
            }
            setFocus();
        }
        keyPressed(ch);
        if (ch.isNull())
            key = 0;
    });
    keyPress.add([this](QChar& ch) {
        if (keyPressed && ch != QLatin1Char(' ')) // Space went through keyDown
            keyPressed(ch);
    });
    connect(this, &QcGrid::cellChanged, this, &ErpGrid::onCellEdited);
    connect(this, &QcGrid::editorShown, this, &ErpGrid::onEditorShown);
    connect(model(), &QcGridModel::currentCellChanged, this, [this](int col, int row) {
        if (m_syncing || !m_rows)
            return;
        // setCurrentRow can come back as currentChanged; with m_syncing set, followRows() returns
        // at once and does not move the cell before the field is set as well.
        m_syncing = true;
        if (row - 1 < m_rows->rowCount())
            m_rows->setCurrentRow(row - 1);
        const int f = fieldOfColumn(columnIndex(col));
        if (f >= 0)
            m_rows->setCurrentField(f);
        m_syncing = false;
    });
}

ErpGrid::~ErpGrid()
{
    // Qt would drop these links only in ~QObject, after m_columns and m_fieldOf are destroyed; a
    // signal arriving in between would reach lambdas that still use them.
    for (const auto& c : m_rowLinks)
        disconnect(c);
}

void ErpGrid::setRows(ErpRows* rows)
{
    for (const auto& c : m_rowLinks)
        disconnect(c);
    m_rowLinks.clear();
    m_rows = rows;
    if (rows) {
        m_rowLinks << connect(rows, &ErpRows::reset, this, &ErpGrid::rebuild);
        m_rowLinks << connect(rows, &ErpRows::fieldsChanged, this, [this] {
            refreshColumns();
            refreshTexts();
        });
        m_rowLinks << connect(rows, &ErpRows::valueChanged, this, [this](int row, int field) {
            // A value written from outside (a look-up) replaces what an open editor of the cell still shows.
            if (isEditing() && model()->currentRow() == row + 1 &&
                fieldOfColumn(columnIndex(model()->currentCol())) == field)
                cancelEdit();
            // No stop at the first match: several columns may show the same field, and each has to
            // get the new text.
            for (int i = 0; i < m_columns.size(); ++i) {
                if (m_fieldOf.value(i) == field)
                    model()->setCellText(modelColumn(i), row + 1, m_rows->displayText(row, field));
            }
        });
        m_rowLinks << connect(rows, &ErpRows::rowInserted, this, [this](int) { refreshTexts(); });
        m_rowLinks << connect(rows, &ErpRows::rowRemoved, this, [this](int) { refreshTexts(); });
        m_rowLinks << connect(rows, &ErpRows::currentChanged, this, &ErpGrid::followRows);
        m_rowLinks << connect(rows, &ErpRows::updateRecord, this, [this] {
            if (isEditing())
                commitEdit();
        });
    }
    rebuild();
}

void ErpGrid::setColumns(const ErpColumns& columns)
{
    m_columns = columns;
    // From here on rebuild() neither replaces nor clears the columns, whether the rows open or
    // close.
    m_design = true;
    refreshColumns();
    refreshTexts();
}

void ErpGrid::updateColumns(const ErpColumns& columns)
{
    // Widths, visibility, titles and colours leave the cells' texts as they are (a hidden column keeps its texts):
    // they are written again only when a column now shows another field.
    const QList<int> before = m_fieldOf;
    const int rowsBefore = model()->rowCount();
    m_columns = columns;
    refreshColumns();
    // The second test catches a model whose row count is out of step with the rows. With 3 open
    // records 4 model rows are expected, with none or closed rows 2.
    if (m_fieldOf != before || rowsBefore != qMax(m_rows && m_rows->isOpen() ? m_rows->rowCount() : 0, 1) + 1)
        refreshTexts();
}

void ErpGrid::setColumnWidth(int index, int width)
{
    if (index < 0 || index >= m_columns.size())
        return;
    // The width is kept for a hidden column too; refreshColumns() gives it 0 in the model until it
    // is shown again.
    m_columns[index].width = width;
    refreshColumns();
}

void ErpGrid::setColumnVisible(int index, bool visible)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].visible = visible;
    refreshColumns();
}

void ErpGrid::setColumnTitleColor(int index, int winColor)
{
    if (index < 0 || index >= m_columns.size())
        return;
    m_columns[index].titleColor = winColor;
    viewport()->update();
}

void ErpGrid::setColumnReadOnly(int index, bool readOnly)
{
    if (index >= 0 && index < m_columns.size())
        m_columns[index].readOnly = readOnly;
}

bool ErpGrid::columnShown(int index) const
{
    if (index < 0 || index >= m_columns.size() || !m_columns[index].visible)
        return false;
    const int f = fieldOfColumn(index);
    // A column without a field in the rows goes by its own visibility alone.
    return f < 0 || !m_rows || m_rows->field(f).visible;
}

QString ErpGrid::columnTitleText(int index) const
{
    return index >= 0 && index < m_columns.size() ? columnTitle(m_columns[index], m_rows) : QString();
}

int ErpGrid::selectedIndex() const
{
    const int i = columnIndex(model()->currentCol());
    return i >= 0 && i < m_columns.size() ? i : -1;
}

void ErpGrid::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_columns.size())
        return;
    model()->setCurrentCol(modelColumn(index));
}

QString ErpGrid::selectedField() const
{
    const int i = selectedIndex();
    return i >= 0 ? m_columns[i].fieldName : QString();
}

void ErpGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    if (on && isEditing())
        cancelEdit();
}

int ErpGrid::fieldOfColumn(int index) const
{
    // -1 covers the indicator column (index -1), a column whose field the rows do not have, and
    // one that refreshColumns() has not mapped yet.
    return index >= 0 && index < m_fieldOf.size() ? m_fieldOf[index] : -1;
}

void ErpGrid::columnsFromFields()
{
    const QFontMetrics fm(cellFont(false));
    const int charWidth = qMax(1, fm.averageCharWidth());
    ErpColumns cols;
    for (const ErpField& f : m_rows->fields()) {
        ErpColumn c;
        c.fieldName = f.name;
        // Wide enough for the longer of content and title, plus 8 pixels: 10 characters of 7
        // pixels under a 50 pixel title give max(70, 50) + 8 = 78.
        c.width = qMax(f.widthChars() * charWidth, fm.horizontalAdvance(f.displayLabel())) + 8;
        c.readOnly = false;
        // A column the form shaped before (width, title colour, visibility) keeps that across a reopen.
        const int before = columnOfField(m_columns, f.name);
        if (before >= 0) {
            c.width = m_columns[before].width;
            c.visible = m_columns[before].visible;
            c.titleColor = m_columns[before].titleColor;
            c.readOnly = m_columns[before].readOnly;
        }
        cols << c;
    }
    m_columns = cols;
}

void ErpGrid::rebuild()
{
    // An open editor is dropped without writing, since the cell under it may show another record
    // or field after the rebuild.
    if (isEditing())
        cancelEdit();
    // Columns made from the fields go with them; the form's own stand while the rows are closed.
    if (!m_design) {
        if (m_rows && m_rows->isOpen())
            columnsFromFields();
        else
            m_columns.clear();
    }
    refreshColumns();
    refreshTexts();
}

void ErpGrid::refreshColumns()
{
    QcGridModel& m = *model();
    m.beginUpdate();
    m.setColCount(m_columns.size() + 1);
    m_fieldOf.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        m_fieldOf << (m_rows ? m_rows->fieldIndex(m_columns[i].fieldName) : -1);
        m.setCellText(modelColumn(i), 0, columnTitle(m_columns[i], m_rows));
    }
    // Widths follow once m_fieldOf is filled, because columnShown() looks up the field's
    // visibility through it. A hidden column gets width 0 and is not taken out, which keeps column
    // i at model column i + 1.
    for (int i = 0; i < m_columns.size(); ++i)
        m.setColWidth(modelColumn(i), columnShown(i) ? m_columns[i].width : 0);
    m.endUpdate();
    viewport()->update();
}

void ErpGrid::refreshTexts()
{
    QcGridModel& m = *model();
    const int rows = m_rows && m_rows->isOpen() ? m_rows->rowCount() : 0;
    // Changing the row count can move the model's current cell; m_syncing keeps that from moving
    // the rows' current record.
    m_syncing = true;
    m.beginUpdate();
    m.setRowCount(qMax(rows, 1) + 1);
    for (int r = 0; r < qMax(rows, 1); ++r) {
        if (r < rows) {
            refreshRow(r);
        } else {
            // Without records the one data row left is blanked, or it would go on showing the last
            // record's texts.
            for (int i = 0; i < m_columns.size(); ++i)
                m.setCellText(modelColumn(i), r + 1, QString());
        }
    }
    m.endUpdate();
    m_syncing = false;
    // Called after m_syncing is cleared, as followRows() does nothing while it is set. It puts the
    // cell back on the rows' own position.
    if (m_rows)
        followRows(m_rows->currentRow(), m_rows->currentField());
}

void ErpGrid::refreshRow(int row)
{
    QcGridModel& m = *model();
    for (int i = 0; i < m_columns.size(); ++i) {
        const int f = m_fieldOf.value(i, -1);
        m.setCellText(modelColumn(i), row + 1, f >= 0 ? m_rows->displayText(row, f) : QString());
    }
}

void ErpGrid::followRows(int row, int field)
{
    if (m_syncing)
        return;
    m_syncing = true;
    int col = model()->currentCol();
    // The current column stays where the field is shown by it already; else the field's first column.
    if (field >= 0 && fieldOfColumn(columnIndex(col)) != field) {
        const int i = m_fieldOf.indexOf(field);
        if (i >= 0)
            col = modelColumn(i);
    }
    // Model column 0 is the indicator, so the cell is moved off it to the first real column.
    if (col < 1 && !m_columns.isEmpty())
        col = 1;
    if (row >= 0 && col >= 1)
        model()->setCurrentCell(col, row + 1);
    m_syncing = false;
}

void ErpGrid::onCellEdited(int col, int row)
{
    const int f = fieldOfColumn(columnIndex(col));
    const int r = row - 1;
    if (!m_rows || f < 0 || r < 0 || r >= m_rows->rowCount())
        return;
    // The text is read from the model and written to the rows, then the cell is filled from the
    // rows again, so it ends up showing what the rows hold even if they did not take the text.
    m_rows->setText(r, f, model()->cellText(col, row));
    // The cell shows the value as its field formats it, also when the value stayed the same.
    model()->setCellText(col, row, m_rows->displayText(r, f));
}

void ErpGrid::onEditorShown(int col, int row)
{
    const int f = fieldOfColumn(columnIndex(col));
    const int r = row - 1;
    if (!m_rows || f < 0 || r < 0 || r >= m_rows->rowCount())
        return;
    m_rows->edit();
    if (auto* le = qobject_cast<QLineEdit*>(editorWidget())) {
        // Opened on the cell as it stands: the value as typed, not as formatted.
        if (le->text() == model()->cellText(col, row))
            le->setText(m_rows->text(r, f));
        const ErpField& field = m_rows->field(f);
        if (field.type == FieldType::Text && field.size > 0)
            le->setMaxLength(field.size);
    }
}

} // namespace erpgrid
