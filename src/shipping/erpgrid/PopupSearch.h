#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/erpgrid/core/LookupCatalogue.h"
#include "shipping/erpgrid/core/PopupSearch.h"
#include "shipping/erpgrid/core/PopupSearchWrite.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;
class QcGrid;
class QcGridModel;

namespace erpgrid {

class ErpGrid;

// A look-up edit names the column it stands for ("설계번호", "설계자코드") in its Hint (erpgrid::setControlHint, the
// grid tools' dynamic property "Hint"; a grid's is its model's hint): the engine fills a parameter of that name from
// the edit's text and writes a result column of that name into it.
// The data source a database edit or grid is bound to: its tag (900 while the Enter key looks up a filled cell, then 0
// or -1), its current record and the form that owns it.
class LookupDataSource
{
public:
    virtual ~LookupDataSource() = default;
    virtual int tag() const = 0;
    virtual void setTag(int tag) = 0;
    virtual bool isOpen() const = 0;
    virtual QWidget* ownerForm() const = 0;
    virtual PopupRecord& record() = 0;
    virtual QStringList fieldNames() const = 0;
};

// The control a look-up starts from, by kind: what the engine reads of it and how a result goes back into it.
class LookupControl
{
public:
    virtual ~LookupControl() = default;
    virtual LookupControlKind kind() const = 0;
    virtual QWidget* widget() const = 0;
    // The control's own hint (a grid's, not its column's).
    virtual QString hint() const = 0;
    virtual LookupDataSource* dataSource() const { return nullptr; }
    // The edit's text, the selected field's value or the current cell.
    virtual QString typedText() const = 0;
    // Database edit: its field's size; database grid: the selected field's (0: not a sized text).
    virtual int typedFieldSize() const { return 0; }
    // Database grid: the selected field; database edit: its field.
    virtual QString selectedField() const { return {}; }
    // The edit's or the current cell's rectangle on the screen (a popup opens below it).
    virtual QRect anchor() const = 0;
    // The rows of a search-condition grid (its own, when it is one).
    virtual QList<ConditionRow> conditionRows() const { return {}; }
    // Writes the row back (-1: the result has no row; the targets are cleared).
    virtual void writeBack(const qcdb::RowSet& rows, int row, const QString& popupField) = 0;
    // The fixed-list chooser's item (empty when none was chosen).
    virtual void writeChoice(const QString& item, const QStringList& items) = 0;
    // Database grid: the selection moves to the next column to type in (the chooser's silent accept).
    virtual void moveToNextLookupColumn() {}
};

// The form a look-up reads and writes: the data source's owner, else the nearest program form around the control.
QWidget* lookupOwnerForm(const LookupControl& control);
// The owner form's caption.
QString lookupCaption(const LookupControl& control);

// How a widget of the owner form gives a parameter its value (plain edits with a hint and search-condition grids are
// known here; the database grid's module adds its bound edits and grids). nullopt: the widget takes no part.
using LookupComponentReader =
    std::function<std::optional<ParameterSource>(QWidget* widget, const LookupControl& caller)>;
void registerLookupComponentReader(LookupComponentReader reader);
// The owner form's components in order, as parameter sources.
QList<ParameterSource> lookupParameterSources(const LookupControl& control);

// A plain edit (QLineEdit with a hint).
class EditLookup : public LookupControl
{
public:
    explicit EditLookup(QLineEdit* edit) : m_edit(edit) {}
    LookupControlKind kind() const override { return LookupControlKind::Edit; }
    QWidget* widget() const override;
    QString hint() const override;
    QString typedText() const override;
    QRect anchor() const override;
    void writeBack(const qcdb::RowSet& rows, int row, const QString& popupField) override;
    void writeChoice(const QString& item, const QStringList& items) override;

private:
    QLineEdit* m_edit;
};

// A string grid used as a search-condition grid: row 0 holds the headers ("검색항목", "검색조건값1", "검색조건값2",
// "팝업필드"), rows 1 to the last are conditions; the grid's hint may name the item of a direct call.
class SearchGridLookup : public LookupControl
{
public:
    explicit SearchGridLookup(QcGrid* grid) : m_grid(grid) {}
    LookupControlKind kind() const override { return LookupControlKind::SearchGrid; }
    QWidget* widget() const override;
    QString hint() const override;
    QString typedText() const override;
    QRect anchor() const override;
    QList<ConditionRow> conditionRows() const override;
    void writeBack(const qcdb::RowSet& rows, int row, const QString& popupField) override;
    void writeChoice(const QString& item, const QStringList& items) override;

private:
    QcGrid* m_grid;
};

// A database edit over its data source's field.
class DbEditLookup : public LookupControl
{
public:
    DbEditLookup(QLineEdit* edit, LookupDataSource* source, const QString& field)
        : m_edit(edit), m_source(source), m_field(field)
    {}
    LookupControlKind kind() const override { return LookupControlKind::DbEdit; }
    QWidget* widget() const override;
    QString hint() const override;
    LookupDataSource* dataSource() const override { return m_source; }
    QString typedText() const override;
    int typedFieldSize() const override;
    QString selectedField() const override { return m_field; }
    QRect anchor() const override;
    void writeBack(const qcdb::RowSet& rows, int row, const QString& popupField) override;
    void writeChoice(const QString& item, const QStringList& items) override;

protected:
    void bind(LookupDataSource* source) { m_source = source; }

private:
    QLineEdit* m_edit;
    LookupDataSource* m_source;
    QString m_field;
};

// A database grid: its data source and its columns; the widget gives the hint and the place of the current cell.
class DbGridLookup : public LookupControl
{
public:
    DbGridLookup(QWidget* grid, LookupDataSource* source, PopupGridColumns* columns,
                 std::function<QRect()> currentCellRect = {})
        : m_grid(grid), m_source(source), m_columns(columns), m_cellRect(std::move(currentCellRect))
    {}
    LookupControlKind kind() const override { return LookupControlKind::DbGrid; }
    QWidget* widget() const override { return m_grid; }
    QString hint() const override;
    LookupDataSource* dataSource() const override { return m_source; }
    QString typedText() const override;
    int typedFieldSize() const override;
    QString selectedField() const override;
    QRect anchor() const override;
    void writeBack(const qcdb::RowSet& rows, int row, const QString& popupField) override;
    void writeChoice(const QString& item, const QStringList& items) override;
    void moveToNextLookupColumn() override;

protected:
    void bind(LookupDataSource* source, PopupGridColumns* columns, std::function<QRect()> currentCellRect)
    {
        m_source = source;
        m_columns = columns;
        m_cellRect = std::move(currentCellRect);
    }

private:
    QWidget* m_grid;
    LookupDataSource* m_source;
    PopupGridColumns* m_columns;
    std::function<QRect()> m_cellRect;
};

// The rows of a database grid or edit (ErpRows) as a look-up's data source; its record is the current row.
class ErpRowsSource : public LookupDataSource, public PopupRecord
{
public:
    ErpRowsSource(ErpRows* rows, QWidget* control) : m_rows(rows), m_control(control) {}
    ErpRows* rows() const { return m_rows; }
    int tag() const override;
    void setTag(int tag) override;
    bool isOpen() const override;
    QWidget* ownerForm() const override;
    PopupRecord& record() override { return *this; }
    QStringList fieldNames() const override;
    bool hasField(const QString& name) const override;
    QString fieldText(const QString& name) const override;
    PopupFieldKind fieldKind(const QString& name) const override;
    int fieldSize(const QString& name) const override;
    void setFieldValue(const QString& name, const QVariant& value) override;
    void post() override;

private:
    ErpRows* m_rows;
    QWidget* m_control;
};

// A database grid of the ERP forms (ErpGrid) over its rows (the grid's own unless others are given).
class ErpGridLookup : public DbGridLookup
{
public:
    explicit ErpGridLookup(ErpGrid* grid, ErpRows* rows = nullptr);
    ErpRowsSource& source() { return m_source; }

private:
    class Columns : public PopupGridColumns
    {
    public:
        Columns(ErpGrid* grid, ErpRows* rows) : m_grid(grid), m_rows(rows) {}
        int columnCount() const override;
        int columnOfField(const QString& field) const override;
        QString fieldOfColumn(int col) const override;
        bool columnVisible(int col) const override;
        int titleColour(int col) const override;
        int selectedColumn() const override;
        void setSelectedColumn(int col) override;
        void nextRecord() override;

    private:
        ErpGrid* m_grid;
        ErpRows* m_rows;
    };
    ErpRowsSource m_source;
    Columns m_columns;
};

// A database edit of the ERP forms over a field of its rows.
class ErpEditLookup : public DbEditLookup
{
public:
    ErpEditLookup(QLineEdit* edit, ErpRows* rows, const QString& field);
    ErpRowsSource& source() { return m_source; }

private:
    ErpRowsSource m_source;
};

// The four write-backs by control kind.
void PopupSearch_WriteEdits(QWidget* ownerForm, const qcdb::RowSet& rows, int row);
void PopupSearch_WriteSearchGrid(QcGridModel& grid, const qcdb::RowSet& rows, int row, const QString& popupField);
void PopupSearch_WriteDBEdit(PopupRecord& record, const qcdb::RowSet& rows, int row);
void PopupSearch_WriteDBGrid(PopupRecord& record, PopupGridColumns& grid, const qcdb::RowSet& rows, int row,
                             const QString& caption);

} // namespace erpgrid

// The search engine behind every look-up of the ERP entry forms (data source: the control's, or none). Runs on the
// ERP database of the data module with the current department; a database error is shown once and writes nothing.
// `binds` are the values a search item brings for its own parameters.
bool DBGrid_PopupSearch(erpgrid::LookupDataSource* dataSource, const QString& sql, const QString& title,
                        const QString& popupField, erpgrid::LookupControl& control, bool interactive = true,
                        const QHash<QString, QVariant>& binds = {});
