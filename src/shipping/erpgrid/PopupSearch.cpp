/*
 * Connects the look-up controls of the ERP forms to the search engine in popupSearchRun.
 * DBGrid_PopupSearch gathers a request from the control, its data source and the widgets of its
 * owner form, then hands the engine hooks for writing a row back, choosing from a list and showing
 * a message. Each control class reads its typed text and place on the screen and passes a result
 * to the write-back of its kind. For the ERP grid and edit, ErpRowsSource stands between the
 * look-up and ErpRows, where the tag, the current row and the field values live.
 */
#include "shipping/erpgrid/PopupSearch.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/TDBPOPUP2.h"
#include "shipping/erpgrid/core/ErpGridColumns.h"
#include "widgets/QcGrid.h"

#include <QLineEdit>

namespace erpgrid {

namespace {

// Function-local static, so the list exists as soon as the first reader is registered, even if
// that happens during static initialisation in another source file.
QList<LookupComponentReader>& readers()
{
    static QList<LookupComponentReader> list;
    return list;
}

// Looks through the header row (row 0) for a text that contains the item heading, so a longer
// heading with extra words counts as well. A grid without it is no source of parameters.
bool isSearchGrid(const QcGridModel& g)
{
    for (int c = 0; c < g.colCount(); ++c)
        if (g.cellText(c, 0).contains(QStringLiteral("검색항목")))
            return true;
    return false;
}

// The components every form may have: edits with a hint, the database grid bound to the caller's rows and
// search-condition grids.
std::optional<ParameterSource> knownComponent(QWidget* w, const LookupControl& caller)
{
    // A database grid counts only when it shows the very ErpRows object the caller's data source
    // wraps. A caller without a data source gives a null cast here and skips the grid. Without a
    // current row there are no values to offer.
    if (auto* grid = qobject_cast<ErpGrid*>(w)) {
        const auto* source = dynamic_cast<const ErpRowsSource*>(caller.dataSource());
        ErpRows* rows = grid->rows();
        if (!source || !rows || source->rows() != rows || !rows->isOpen() || rows->currentRow() < 0)
            return std::nullopt;
        ParameterSource s;
        s.kind = ParameterSource::Kind::BoundGrid;
        for (int f = 0; f < rows->fieldCount(); ++f)
            s.fields.insert(rows->field(f).name, rows->text(rows->currentRow(), f));
        return s;
    }
    // The hint is the name under which the edit's text is offered; without one the text could not
    // be matched to a parameter, so the edit is left out.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const QString hint = controlHint(edit);
        if (hint.isEmpty())
            return std::nullopt;
        ParameterSource s;
        s.kind = ParameterSource::Kind::Edit;
        s.hint = hint;
        s.text = edit->text();
        return s;
    }
    // ErpGrid was settled in the first branch, so a database grid does not come as far as this
    // header test.
    if (auto* grid = qobject_cast<QcGrid*>(w)) {
        if (!isSearchGrid(*grid->model()))
            return std::nullopt;
        ParameterSource s;
        s.kind = ParameterSource::Kind::SearchGrid;
        s.conditionRows = searchGridConditionRows(*grid->model());
        return s;
    }
    return std::nullopt;
}

// Moves the top left corner to screen coordinates and keeps the size; the popup is placed by
// screen position, not relative to the form.
QRect globalRect(const QWidget* w, const QRect& local)
{
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

} // namespace

// Tries three owners in turn: the data source's form, the nearest TFmProgram from the control
// upwards (the control itself included), then the top-level window. The result is null when the
// control has no widget and no source names an owner, so callers test it.
QWidget* lookupOwnerForm(const LookupControl& control)
{
    if (LookupDataSource* ds = control.dataSource())
        if (QWidget* owner = ds->ownerForm())
            return owner;
    for (QWidget* w = control.widget(); w; w = w->parentWidget())
        if (qobject_cast<TFmProgram*>(w))
            return w;
    return control.widget() ? control.widget()->window() : nullptr;
}

QString lookupCaption(const LookupControl& control)
{
    const QWidget* form = lookupOwnerForm(control);
    return form ? form->windowTitle() : QString();
}

void registerLookupComponentReader(LookupComponentReader reader)
{
    // Readers are asked in the order of registration, and the first that returns a value for a
    // widget wins.
    readers() << std::move(reader);
}

QList<ParameterSource> lookupParameterSources(const LookupControl& control)
{
    QList<ParameterSource> sources;
    QWidget* form = lookupOwnerForm(control);
    if (!form)
        return sources;
    // The search goes through all levels of child widgets, so edits inside panels and frames take
    // part too.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        std::optional<ParameterSource> s;
        // Registered readers come before the built-in one and can therefore replace its answer. A
        // reader that returns nullopt does not exclude the widget; the next reader, and at last
        // knownComponent, still gets to look at it.
        for (const LookupComponentReader& read : readers())
            if ((s = read(w, control)))
                break;
        if (!s)
            s = knownComponent(w, control);
        if (s)
            sources << *s;
    }
    return sources;
}

// Matches each result column to an edit by hint, ignoring case. With row -1 the value is empty, so
// the edits that match a column are cleared while the others keep their text.
void PopupSearch_WriteEdits(QWidget* ownerForm, const qcdb::RowSet& rows, int row)
{
    if (!ownerForm)
        return;
    const QList<QLineEdit*> edits = ownerForm->findChildren<QLineEdit*>();
    for (int i = 0; i < rows.columns.size(); ++i) {
        const QString target = popupColumnTarget(rows.columns[i]);
        const QString value = row < 0 ? QString() : popupValueText(rows.rows[row].value(i));
        for (QLineEdit* e : edits)
            if (controlHint(e).compare(target, Qt::CaseInsensitive) == 0) {
                e->setText(value);
                // A database edit takes the text into its field at once.
                if (auto* bound = qobject_cast<ErpFieldEdit*>(e); bound && bound->rows())
                    bound->commit();
                // The first edit with the hint takes the value; a second edit with the same hint
                // keeps its text.
                break;
            }
    }
}

void PopupSearch_WriteSearchGrid(QcGridModel& grid, const qcdb::RowSet& rows, int row, const QString& popupField)
{
    popupWriteSearchGrid(grid, rows, row, popupField);
}

void PopupSearch_WriteDBEdit(PopupRecord& record, const qcdb::RowSet& rows, int row)
{
    popupWriteRecord(record, rows, row);
}

void PopupSearch_WriteDBGrid(PopupRecord& record, PopupGridColumns& grid, const qcdb::RowSet& rows, int row,
                             const QString& caption)
{
    popupWriteGrid(record, grid, rows, row, caption);
}

// A plain edit.

QWidget* EditLookup::widget() const
{
    return m_edit;
}

QString EditLookup::hint() const
{
    return controlHint(m_edit);
}

QString EditLookup::typedText() const
{
    return m_edit->text();
}

QRect EditLookup::anchor() const
{
    return globalRect(m_edit, m_edit->rect());
}

// The whole owner form is filled, not just this edit: a result with a code and a name column fills
// both edits if their hints carry those names. The starting edit itself changes only if its own
// hint matches a column.
void EditLookup::writeBack(const qcdb::RowSet& rows, int row, const QString&)
{
    PopupSearch_WriteEdits(lookupOwnerForm(*this), rows, row);
}

// An empty item clears the edit, unlike DbEditLookup, which then falls back to the first item of
// the list.
void EditLookup::writeChoice(const QString& item, const QStringList&)
{
    m_edit->setText(item);
}

// A search-condition grid.

QWidget* SearchGridLookup::widget() const
{
    return m_grid;
}

QString SearchGridLookup::hint() const
{
    return controlHint(m_grid);
}

QString SearchGridLookup::typedText() const
{
    // cellText takes the column first and the row second. The caller must have made the wanted
    // cell current, as the typed text and the anchor are both read from it.
    const QcGridModel& g = *m_grid->model();
    return g.cellText(g.currentCol(), g.currentRow());
}

QRect SearchGridLookup::anchor() const
{
    const QcGridModel& g = *m_grid->model();
    // The cell's rectangle is mapped from the viewport, the widget cellRect is measured in, and
    // not from the grid's outer frame.
    return globalRect(m_grid->viewport(), m_grid->cellRect(g.currentCol(), g.currentRow()));
}

QList<ConditionRow> SearchGridLookup::conditionRows() const
{
    return searchGridConditionRows(*m_grid->model());
}

void SearchGridLookup::writeBack(const qcdb::RowSet& rows, int row, const QString& popupField)
{
    PopupSearch_WriteSearchGrid(*m_grid->model(), rows, row, popupField);
}

void SearchGridLookup::writeChoice(const QString& item, const QStringList&)
{
    listPopupWriteSearchGrid(*m_grid->model(), item);
}

// A database edit.

QWidget* DbEditLookup::widget() const
{
    return m_edit;
}

QString DbEditLookup::hint() const
{
    return controlHint(m_edit);
}

QString DbEditLookup::typedText() const
{
    return m_edit->text();
}

// A size is reported for text fields alone: a text field of size 10 gives 10, while a number field
// or an unknown name gives 0, which stands for "not a sized text".
int DbEditLookup::typedFieldSize() const
{
    PopupRecord& r = m_source->record();
    return r.hasField(m_field) && r.fieldKind(m_field) == PopupFieldKind::Text ? r.fieldSize(m_field) : 0;
}

QRect DbEditLookup::anchor() const
{
    return globalRect(m_edit, m_edit->rect());
}

void DbEditLookup::writeBack(const qcdb::RowSet& rows, int row, const QString&)
{
    PopupSearch_WriteDBEdit(m_source->record(), rows, row);
}

void DbEditLookup::writeChoice(const QString& item, const QStringList& items)
{
    // Nothing chosen: the first item.
    const QString value = item.isEmpty() && !items.isEmpty() ? items.first() : item;
    // The value goes through the record, not the edit's text, and post() then completes the
    // change. With ErpRowsSource a missing current row makes setFieldValue do nothing.
    m_source->record().setFieldValue(m_field, value);
    m_source->record().post();
}

// A database grid.

QString DbGridLookup::hint() const
{
    return controlHint(m_grid);
}

// Goes from the selected column to its field name. A selection outside the columns gives an empty
// name in ErpGridLookup, which the callers below catch with hasField.
QString DbGridLookup::selectedField() const
{
    return m_columns->fieldOfColumn(m_columns->selectedColumn());
}

QString DbGridLookup::typedText() const
{
    const QString field = selectedField();
    return m_source->record().hasField(field) ? m_source->record().fieldText(field) : QString();
}

int DbGridLookup::typedFieldSize() const
{
    const QString field = selectedField();
    PopupRecord& r = m_source->record();
    return r.hasField(field) && r.fieldKind(field) == PopupFieldKind::Text ? r.fieldSize(field) : 0;
}

QRect DbGridLookup::anchor() const
{
    // Without a cell callback the anchor is a strip of height 0 at the grid's top. Its bottom() is
    // -1, so the popup's "bottom + 1" lands exactly on the grid's upper edge.
    if (m_cellRect)
        return m_cellRect();
    return globalRect(m_grid, QRect(0, 0, m_grid->width(), 0));
}

void DbGridLookup::writeBack(const qcdb::RowSet& rows, int row, const QString&)
{
    // The owner form's caption goes along because popupWriteGrid, unlike the other write-backs,
    // takes it as an argument.
    PopupSearch_WriteDBGrid(m_source->record(), *m_columns, rows, row, lookupCaption(*this));
}

void DbGridLookup::writeChoice(const QString& item, const QStringList&)
{
    const QString field = selectedField();
    if (m_source->record().hasField(field)) {
        m_source->record().setFieldValue(field, item);
        m_source->record().post();
    }
    // The selection moves on even if the selected column has no field in the record and nothing
    // was written.
    popupNextLookupColumn(*m_columns);
}

void DbGridLookup::moveToNextLookupColumn()
{
    popupNextLookupColumn(*m_columns);
}

// The rows of a database grid or edit.

int ErpRowsSource::tag() const
{
    // The tag is kept in ErpRows and not in this wrapper, so it outlasts a short-lived look-up
    // object and is shared by all look-ups over the same rows.
    return m_rows->tag();
}

void ErpRowsSource::setTag(int tag)
{
    m_rows->setTag(tag);
}

bool ErpRowsSource::isOpen() const
{
    return m_rows->isOpen();
}

QWidget* ErpRowsSource::ownerForm() const
{
    return erpgrid::ownerForm(m_control);
}

QStringList ErpRowsSource::fieldNames() const
{
    QStringList names;
    for (const ErpField& f : m_rows->fields())
        names << f.name;
    return names;
}

bool ErpRowsSource::hasField(const QString& name) const
{
    return m_rows->hasField(name);
}

QString ErpRowsSource::fieldText(const QString& name) const
{
    return m_rows->currentRow() < 0 ? QString() : m_rows->text(m_rows->currentRow(), name);
}

// Maps the grid's field types to the kinds the engine knows. An unknown name and the remaining
// types come out as Other, for which typedFieldSize reports 0.
PopupFieldKind ErpRowsSource::fieldKind(const QString& name) const
{
    const int f = m_rows->fieldIndex(name);
    if (f < 0)
        return PopupFieldKind::Other;
    switch (m_rows->field(f).type) {
    case FieldType::Text:
        return PopupFieldKind::Text;
    case FieldType::Integer:
        return PopupFieldKind::Integer;
    case FieldType::Float:
        return PopupFieldKind::Float;
    default:
        return PopupFieldKind::Other;
    }
}

int ErpRowsSource::fieldSize(const QString& name) const
{
    const int f = m_rows->fieldIndex(name);
    return f < 0 ? 0 : m_rows->field(f).size;
}

// Puts the rows into edit state before the value is set and leaves them there; the caller calls
// post() after its last field. Without a current row nothing happens.
void ErpRowsSource::setFieldValue(const QString& name, const QVariant& value)
{
    if (m_rows->currentRow() < 0)
        return;
    m_rows->edit();
    m_rows->setValue(m_rows->currentRow(), name, value);
}

void ErpRowsSource::post()
{
    m_rows->post();
}

// A database grid of the ERP forms.

ErpGridLookup::ErpGridLookup(ErpGrid* grid, ErpRows* rows)
    : DbGridLookup(grid, nullptr, nullptr), m_source(rows ? rows : grid->rows(), grid),
      m_columns(grid, rows ? rows : grid->rows())
{
    // The base was built with null pointers because m_source and m_columns are members and come to
    // life after it; bind() passes their addresses once they exist. The base then points into this
    // object, so a copy would still refer to the original's members. The grid must outlive the
    // look-up, as the callback keeps its pointer.
    bind(&m_source, &m_columns, [grid] {
        const QcGridModel& m = *grid->model();
        return globalRect(grid->viewport(), grid->cellRect(m.currentCol(), m.currentRow()));
    });
}

int ErpGridLookup::Columns::columnCount() const
{
    return m_grid->columnCount();
}

int ErpGridLookup::Columns::columnOfField(const QString& field) const
{
    return erpgrid::columnOfField(m_grid->columns(), field);
}

QString ErpGridLookup::Columns::fieldOfColumn(int col) const
{
    // A column outside the range gives an empty name rather than an out-of-range access; the
    // visibility and title colour calls keep the same bounds and answer false and -1.
    return col >= 0 && col < m_grid->columnCount() ? m_grid->columns()[col].fieldName : QString();
}

bool ErpGridLookup::Columns::columnVisible(int col) const
{
    return col >= 0 && col < m_grid->columnCount() && m_grid->columnShown(col);
}

int ErpGridLookup::Columns::titleColour(int col) const
{
    return col >= 0 && col < m_grid->columnCount() ? m_grid->columns()[col].titleColor : -1;
}

int ErpGridLookup::Columns::selectedColumn() const
{
    return m_grid->selectedIndex();
}

void ErpGridLookup::Columns::setSelectedColumn(int col)
{
    m_grid->setSelectedIndex(col);
}

// Steps to the following row and wraps to the first one when there is none after the current row.
void ErpGridLookup::Columns::nextRecord()
{
    if (m_rows && !m_rows->next())
        m_rows->first();
}

// A database edit of the ERP forms.

ErpEditLookup::ErpEditLookup(QLineEdit* edit, ErpRows* rows, const QString& field)
    : DbEditLookup(edit, nullptr, field), m_source(rows, edit)
{
    // Same order as in ErpGridLookup: the base starts with a null source and receives the member's
    // address when the member has been built.
    bind(&m_source);
}

} // namespace erpgrid

using namespace erpgrid;

bool DBGrid_PopupSearch(LookupDataSource* dataSource, const QString& sql, const QString& title,
                        const QString& popupField, LookupControl& control, bool interactive,
                        const QHash<QString, QVariant>& binds)
{
    QWidget* form = lookupOwnerForm(control);
    const bool dataAware = control.kind() == LookupControlKind::DbEdit || control.kind() == LookupControlKind::DbGrid;
    // A database edit or grid whose data set is closed has nothing to look up for; the call
    // reports true and no query runs.
    if (dataAware && dataSource && !dataSource->isOpen())
        return true;
    TERPSetData* dm = TERPSetData::instance();
    qcdb::QcDatabase* erp = dm ? dm->Erp_DataBase : nullptr;
    if (!erp) {
        MessageBox::info(form, QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
        return false;
    }

    // Everything the engine needs is copied into the request beforehand, so popupSearchRun works
    // without touching widgets itself. A missing data source counts as an open data set with tag
    // 0, which lets plain edits and condition grids through.
    PopupSearchRequest r;
    r.sql = sql;
    r.title = title;
    r.popupField = popupField;
    r.control = control.kind();
    r.interactive = interactive;
    r.hasDataSource = dataSource != nullptr;
    r.tag = dataSource ? dataSource->tag() : 0;
    r.dataSetOpen = dataSource ? dataSource->isOpen() : true;
    r.typedText = control.typedText();
    r.typedFieldSize = control.typedFieldSize();
    r.selectedField = control.selectedField();
    r.caption = form ? form->windowTitle() : QString();
    r.department = BuMunCode;
    r.dialect = qcdb::ErpDialect::of(*erp);
    r.sources = lookupParameterSources(control);
    r.binds = binds;

    PopupSearchHooks hooks;
    // The hooks refer to the control and to arguments of this call, so they must not be kept
    // beyond it.
    hooks.writeBack = [&](const qcdb::RowSet& rows, int row) { control.writeBack(rows, row, popupField); };
    // Shows the list as a modal dialog and returns the chosen row, or -1 when it was not accepted.
    // The list and the anchor are set before FormShow().
    hooks.showList = [&](const PopupList& list) {
        TDBPOPUP2 popup(form);
        if (auto* program = qobject_cast<TFmProgram*>(form))
            program->copyContextTo(&popup);
        popup.showList(list);
        const QRect cell = control.anchor();
        // The popup starts one pixel below the cell: a cell with top 100 and height 21 has
        // bottom() 120, which puts the popup at 121.
        popup.setAnchor(QPoint(cell.left(), cell.bottom() + 1));
        popup.FormShow();
        if (TFmProgram::ExecDialog(&popup) != QDialog::Accepted)
            return -1;
        return popup.chosenRow();
    };
    hooks.message = [form](const QString& text) { MessageBox::info(form, text); };
    try {
        const PopupSearchResult res = popupSearchRun(*erp, r, hooks);
        // The engine's new tag is stored after a run that came to its end. A DbError skips this,
        // so the data source keeps the tag it had.
        if (dataSource)
            dataSource->setTag(res.tag);
        return res.done;
    } catch (const qcdb::DbError& e) {
        MessageBox::info(form, e.text());
        return false;
    }
}
