/*
 * Repeats a dialog around its save step: each round shows it through TFmProgram::ExecDialog, and a
 * qcdb::DbError thrown by the save becomes a message instead of leaving the loop.
 * execSavingOnClose runs saveBeforeClose once per round.
 */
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

bool saveBeforeClose(QDialog* dialog, const std::function<QString()>& save)
{
    QString failure;
    try {
        failure = save();
    } catch (const qcdb::DbError& e) {
        failure = e.text();
    }
    if (failure.isEmpty())
        return true;
    return MessageBox::askYesNo(dialog, failure + QStringLiteral("\n입력한 내용을 저장하지 않고 닫으시겠습니까?"),
                                QStringLiteral("자료저장")) == MessageBox::Yes;
}

int execSavingOnClose(QDialog* dialog, const std::function<QString(int result)>& save)
{
    for (;;) {
        const int result = TFmProgram::ExecDialog(dialog);
        // The save gets the result of this round, not the first one. A No from saveBeforeClose
        // shows the same dialog object again, so the next result may differ and that one is
        // returned.
        if (saveBeforeClose(dialog, [&] { return save(result); }))
            return result;
    }
}

QString fileNotSaved(const QString& fileName)
{
    return QStringLiteral("%1 파일을 저장할 수 없습니다.").arg(fileName);
}

} // namespace dialogSave
