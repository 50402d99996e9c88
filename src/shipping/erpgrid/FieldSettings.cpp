/*
 * Carries field settings between a grid and FieldSettings_Apply, and runs the chooser dialog
 * around that. The chooser records the grid's state, lets the user pick, and finally loads the
 * settings back into the grid with save off.
 */
#include "shipping/erpgrid/FieldSettings.h"

#include "framework/DialogSave.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/Tchecklistpopup.h"
#include "shipping/erpgrid/core/FieldSettings.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace erpgrid {

void DBGrid_LoadFieldSettings(const QString& key, ErpGrid* grid, bool save, const QString& productKind,
                              bool applyWidths, bool applyVisibility)
{
    if (!grid)
        return;
    // Works on a copy, as the grid gives out its columns read-only; updateColumns() takes it back
    // without turning field-made columns into design columns.
    ErpColumns columns = grid->columns();
    FieldSettings_Apply(key, grid->rows(), columns, save, productKind, applyWidths, applyVisibility);
    grid->updateColumns(columns);
}

void PrintFields_Choose(const QString& key, ErpGrid* grid, bool applyWidths, const QString& productKind)
{
    if (!grid)
        return;
    for (;;) {
        DBGrid_LoadFieldSettings(key, grid, true, productKind, applyWidths, true);
        Tchecklistpopup dialog;
        // Only the height is aligned with the form. An embedded form's frameGeometry is relative
        // to its parent, so its top is mapped to the screen instead.
        if (const QWidget* form = ownerForm(grid))
            dialog.move(dialog.x(), form->isWindow() ? form->frameGeometry().top() : form->mapToGlobal(QPoint()).y());
        QStringList shown;
        if (ErpRows* rows = grid->rows(); rows && rows->isOpen()) {
            for (const ErpField& f : rows->fields()) {
                if (f.visible)
                    shown << f.displayLabel();
            }
        }
        dialog.Memo2->setPlainText(shown.join(QLatin1Char('\n')));
        dialog.INIFILENAME->setText(key);
        dialog.FormShow();
        const int result = dialogSave::execSavingOnClose(&dialog, [&](int closed) {
            // A reset closes without FormClose; the key is then reset below and the loop builds a
            // new dialog.
            return closed == Tchecklistpopup::ResultIgnore ? QString() : dialog.FormClose();
        });
        if (result != Tchecklistpopup::ResultIgnore)
            break;
        FieldChooser_Reset(dialog.keyHint());
    }
    DBGrid_LoadFieldSettings(key, grid, false, productKind, applyWidths, true);
}

} // namespace erpgrid
