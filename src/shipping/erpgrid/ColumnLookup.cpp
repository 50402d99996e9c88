/*
 * Turns a look-up request in an entry control into a database search or a choice from a fixed
 * list. columnLookupAt wraps the widget in the adapter for its type and passes it to
 * DBGrid_ColumnLookup, which takes a plain snapshot of control, form and current record and lets
 * columnLookupStep decide from it. The step then ends the look-up, runs the popup search or opens
 * the chooser. The data source may be null throughout, and its tag can switch the chooser off for
 * a cell that is already filled.
 */
#include "shipping/erpgrid/ColumnLookup.h"

#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/EnterKey.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/TLISTPOPUP.h"
#include "widgets/QcGrid.h"

#include <QLineEdit>

#include <QGuiApplication>
#include <QScreen>

using namespace erpgrid;

namespace {

// The data source's form goes before the control's own; it supplies the caption for the key and
// the parent of the chooser.
QWidget* ownerOf(const LookupControl& control, LookupDataSource* dataSource)
{
    if (dataSource && dataSource->ownerForm())
        return dataSource->ownerForm();
    return lookupOwnerForm(control);
}

bool chooseFromList(LookupControl& control, LookupDataSource* dataSource, const QString& key)
{
    // Enter on a filled cell of a column without a list goes on to the next column.
    if (dataSource && dataSource->tag() == kSilentAcceptTag) {
        // Only a database grid has a next column to go to; the other kinds just accept what they
        // hold.
        if (control.kind() == LookupControlKind::DbGrid)
            control.moveToNextLookupColumn();
        return true;
    }
    QWidget* form = ownerOf(control, dataSource);
    TLISTPOPUP chooser(form);
    if (auto* program = qobject_cast<TFmProgram*>(form))
        program->copyContextTo(&chooser);
    chooser.setWindowTitle(key);
    chooser.FormShow();
    const QRect cell = control.anchor();
    // The point just under the cell: QRect::bottom() is the last row inside, so a cell at top 100
    // with height 20 has bottom 119 and the list starts at 120.
    const QPoint anchor(cell.left(), cell.bottom() + 1);
    QScreen* screen = QGuiApplication::screenAt(anchor);
    // screenAt() gives null for a point outside every screen, as when the cell is partly dragged
    // off; the primary screen then sets the limits.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        chooser.move(popupChooserPlace(screen->geometry(), anchor, chooser.frameGeometry().size()));
    if (TFmProgram::ExecDialog(&chooser) != QDialog::Accepted)
        return true;
    const QStringList items = chooser.items();
    // OK without a choice writes nothing, but a database edit takes the first item.
    if (chooser.hasChoice() || (control.kind() == LookupControlKind::DbEdit && !items.isEmpty()))
        control.writeChoice(chooser.chosenItem(), items);
    return true;
}

} // namespace

LookupContext erpgrid::columnLookupContext(const LookupControl& control, LookupDataSource* dataSource)
{
    LookupContext c;
    c.control = control.kind();
    QWidget* form = ownerOf(control, dataSource);
    if (form) {
        c.caption = form->windowTitle();
        c.formName = form->objectName();
        if (auto* program = qobject_cast<TFmProgram*>(form))
            c.formHint = program->Hint;
        else
            c.formHint = controlHint(form);
    }
    c.controlHint = control.hint();
    c.hasDataSource = dataSource != nullptr;
    c.dataSetOpen = dataSource && dataSource->isOpen();
    // Field names and values are read only from an open data set; otherwise both stay empty, so
    // rules have to check dataSetOpen to tell closed from blank.
    if (c.dataSetOpen) {
        c.dataSetFields = dataSource->fieldNames();
        for (const QString& f : c.dataSetFields)
            c.dataSetValues.insert(f, dataSource->record().fieldText(f));
    }
    c.conditionRows = control.conditionRows();
    TERPSetData* dm = TERPSetData::instance();
    // Without a database the dialect keeps the default of LookupContext.
    if (dm && dm->Erp_DataBase)
        c.dialect = qcdb::ErpDialect::of(*dm->Erp_DataBase);
    return c;
}

bool DBGrid_ColumnLookup(LookupControl& control, LookupDataSource* dataSource, const LookupCatalogueFns& catalogue)
{
    const QString base = control.kind() == LookupControlKind::DbGrid ? control.selectedField() : control.hint();
    const ColumnLookupStep step = columnLookupStep(base, columnLookupContext(control, dataSource), catalogue);
    switch (step.kind) {
    case ColumnLookupStep::Kind::Done:
        return true;
    case ColumnLookupStep::Kind::Search:
        return DBGrid_PopupSearch(dataSource, step.item.sql, step.item.title, step.item.popupField, control, true,
                                  step.item.binds);
    case ColumnLookupStep::Kind::Chooser:
        return chooseFromList(control, dataSource, step.key);
    }
    return true;
}

bool erpgrid::columnLookupAt(QWidget* control, ErpRows* dataSource)
{
    if (auto* grid = qobject_cast<ErpGrid*>(control)) {
        ErpGridLookup lookup(grid, dataSource);
        return DBGrid_ColumnLookup(lookup, lookup.source().rows() ? &lookup.source() : nullptr);
    }
    if (auto* grid = qobject_cast<QcGrid*>(control)) {
        SearchGridLookup lookup(grid);
        return DBGrid_ColumnLookup(lookup, nullptr);
    }
    // Tested before QLineEdit because a field edit is also a line edit; one without rows falls
    // through and is looked up as a plain edit.
    if (auto* edit = qobject_cast<ErpFieldEdit*>(control)) {
        ErpRows* rows = dataSource ? dataSource : edit->rows();
        if (rows) {
            ErpEditLookup lookup(edit, rows, edit->field());
            return DBGrid_ColumnLookup(lookup, &lookup.source());
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        EditLookup lookup(edit);
        return DBGrid_ColumnLookup(lookup, nullptr);
    }
    return true;
}

void erpgrid::installColumnLookup()
{
    // A hook set earlier stays, so repeated calls from form constructors change nothing.
    if (!columnLookupHook())
        setColumnLookupHook(columnLookupAt);
}
