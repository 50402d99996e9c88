/*
 * Decides what Enter and Space do in a grid or edit: move on, look up a value, or let the key
 * through. DBGrid_EnterKey goes by the title or edit colour and by whether the cell is filled, and
 * clears the key when the control must not receive it. Look-ups go to the control's own hook or
 * else to the installed one, and moves to DBGrid_ColumnMove, which acts only in a non-zero mode
 * taken from the form's caption. Pending grid edits are posted before either happens.
 */
#include "shipping/erpgrid/EnterKey.h"

#include "shipping/erpgrid/ErpFieldEdit.h"

#include <QLineEdit>

namespace erpgrid {

namespace {

// A static inside the function exists from the first call on, so a hook can be set at any point of
// start-up.
ColumnLookupHook& installedHook()
{
    static ColumnLookupHook hook;
    return hook;
}

QString formCaption(const QWidget* control)
{
    const QWidget* form = ownerForm(control);
    return form ? form->windowTitle() : QString();
}

int selectedTitleColor(const ErpGrid* grid)
{
    const int i = grid->selectedIndex();
    return i >= 0 ? grid->columns()[i].titleColor : -1;
}

bool runLookup(QWidget* control, ErpRows* dataSource)
{
    ColumnLookupHook hook;
    if (auto* grid = qobject_cast<ErpGrid*>(control))
        hook = grid->columnLookup;
    else if (auto* edit = qobject_cast<ErpFieldEdit*>(control))
        hook = edit->columnLookup;
    // The control's own hook wins; with neither set the look-up counts as done and gives true.
    if (!hook)
        hook = installedHook();
    return hook ? hook(control, dataSource) : true;
}

// A filled cell or edit looks up in silent-accept mode: the tag is 900 during the call and what it was afterwards.
bool runSilentLookup(QWidget* control, ErpRows* dataSource)
{
    // Without a data source there is no tag to carry the silent mode, so this is an ordinary
    // look-up.
    if (!dataSource)
        return runLookup(control, dataSource);
    const int before = dataSource->tag();
    dataSource->setTag(kSilentAcceptTag);
    const bool result = runLookup(control, dataSource);
    dataSource->setTag(before);
    return result;
}

void postIfEditing(ErpRows* rows)
{
    if (rows && (rows->state() == ErpRows::State::Edit || rows->state() == ErpRows::State::Insert))
        rows->post();
}

} // namespace

void setColumnLookupHook(ColumnLookupHook hook)
{
    installedHook() = std::move(hook);
}

const ColumnLookupHook& columnLookupHook()
{
    return installedHook();
}

int DBGrid_MoveMode(const QWidget* control)
{
    // Any caption that contains the word turns column moves on, while the start column in
    // DBGrid_ColumnMove needs the exact caption.
    return formCaption(control).contains(QStringLiteral("시방배합표")) ? 2 : 0;
}

// Goes to the next shown column whose title is not key-coloured, or else to the next record, and
// from the last record back to the first.
void DBGrid_ColumnMove(ErpGrid* grid, int mode)
{
    if (mode == 0 || !grid || !grid->rows())
        return;
    ErpRows* rows = grid->rows();
    auto nextRecord = [rows] {
        if (!rows->next())
            rows->first();
    };
    const int count = grid->columnCount();
    const int selected = grid->selectedIndex();
    if (selected == count - 1) {
        nextRecord();
        grid->setSelectedIndex(0);
        return;
    }
    int found = -1;
    for (int i = selected + 1; i < count; ++i) {
        if (grid->columnShown(i) && grid->columns()[i].titleColor != kKeyColor) {
            found = i;
            break;
        }
    }
    // With no column found, the neighbour is selected before the record changes, and the start
    // column only after it.
    grid->setSelectedIndex(found >= 0 ? found : selected + 1);
    if (found >= 0)
        return;
    nextRecord();
    grid->setSelectedIndex(formCaption(grid) == QStringLiteral("시방배합표") ? 1 : 0);
}

bool DBGrid_EnterKey(QWidget* control, QChar& key, ErpRows* dataSource)
{
    if (!control)
        return true;
    // Keeps the key as typed, since key may be cleared before the later tests for Enter and Space.
    const QChar typed = key;
    const bool enter = typed == QLatin1Char('\r');
    const bool space = typed == QLatin1Char(' ');
    const int mode = DBGrid_MoveMode(control);
    auto* grid = qobject_cast<ErpGrid*>(control);
    auto* dbEdit = qobject_cast<ErpFieldEdit*>(control);
    auto* edit = qobject_cast<QLineEdit*>(control);
    ErpRows* gridRows = grid ? grid->rows() : nullptr;
    if (!dataSource)
        dataSource = grid ? gridRows : dbEdit ? dbEdit->rows() : nullptr;

    if (grid) {
        if (!gridRows || !gridRows->isOpen())
            return true;
        if (enter)
            postIfEditing(gridRows);
        const int color = selectedTitleColor(grid);
        // Enter here moves and then goes on below with the new cell, so one key press can move
        // twice: from column 2 to 3, and on to 4 if 3 is filled and not look-up coloured.
        if (color != kLookupColor && color != kEntryColor) {
            key = QChar();
            if (enter)
                DBGrid_ColumnMove(grid, mode);
        }
    }
    if (dbEdit && (dbEdit->color() == kWhiteColor || dbEdit->color() == kWindowColor))
        key = QChar();
    if (!(enter || space) || control->objectName() == QStringLiteral("Start_Edit"))
        return true;

    bool result = true;
    if (enter) {
        if (edit && !edit->text().trimmed().isEmpty()) {
            if (dbEdit && dbEdit->rows() && dbEdit->rows()->isOpen() && dbEdit->color() == kLookupColor)
                result = runSilentLookup(control, dataSource);
            return result;
        }
        if (grid) {
            // The cell selected now (a move above may have changed it), its value by the field's name.
            if (!gridRows->text(gridRows->currentRow(), grid->selectedField()).trimmed().isEmpty()) {
                if (selectedTitleColor(grid) == kLookupColor)
                    result = runSilentLookup(control, dataSource);
                else
                    DBGrid_ColumnMove(grid, mode);
                return result;
            }
        }
    }

    // Reached by Enter on a blank control or by Space on any, filled or not.
    if (edit) {
        if (controlColor(edit) != kLookupColor)
            return result;
        // Cleared before the open check, so a look-up edit swallows the key even when its rows are
        // closed.
        key = QChar();
        if (dbEdit && (!dbEdit->rows() || !dbEdit->rows()->isOpen()))
            return result;
        result = runLookup(control, dataSource);
    } else if (grid) {
        const bool lookupColumn = selectedTitleColor(grid) == kLookupColor;
        // Tests key, not typed: a space cleared above for a column that takes no entry fails this
        // test and moves on like Enter.
        if (key == QLatin1Char(' ') && !lookupColumn)
            return result; // the space goes into the cell
        if (lookupColumn) {
            if (key == QLatin1Char(' '))
                key = QChar();
            // Needed for Space, as only Enter has posted the record by now.
            postIfEditing(gridRows);
            result = runLookup(control, dataSource);
        } else {
            DBGrid_ColumnMove(grid, mode);
        }
    }
    return result;
}

} // namespace erpgrid
