#include "framework/DialogSave.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "qcdb/core/DbError.h"

#include <QDialog>

namespace dialogSave {

bool execUntilSaved(QDialog* dialog, const std::function<bool()>& save)
{
    for (;;) {
        if (TFmProgram::ExecDialog(dialog) != QDialog::Accepted)
            return false;
        try {
            if (save())
                return true;
        } catch (const qcdb::DbError& e) {
            MessageBox::info(dialog->parentWidget() ? dialog->parentWidget() : dialog, e.text());
        }
    }
}

} // namespace dialogSave
