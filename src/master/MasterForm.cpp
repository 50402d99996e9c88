/*
 * Gives the master-data forms their common path for saving and closing. Closing commits the open
 * cell, asks about changed rows and calls the form's own saveChanges. Saves go through runSave,
 * which turns database errors into an outcome, and may be wrapped in checkedSave to compare rows
 * first; failureShown then turns the outcome into a message and a status text.
 */
#include "master/MasterForm.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "master/GridWrite.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QToolButton>

MasterForm::MasterForm(QWidget* parent) : TFmProgram(parent) {}

bool MasterForm::closeQuery()
{
    // Clears the mark of an earlier failed close, so that Hint speaks only of this attempt.
    Hint.clear();
    return askSaveChanges();
}

bool MasterForm::askSaveChanges()
{
    QcGrid* grid = changesGrid();
    // The open cell must be committed before changedRows is read, or its typing would not count as
    // a change. A rejected cell keeps the form open.
    if (grid->isEditing() && !grid->commitEdit())
        return false;
    if (grid->model()->changedRows().isEmpty())
        return true;
    if (MessageBox::askYesNo(this, unsavedChangesQuestion(MyTitle), QStringLiteral("자료저장")) != MessageBox::Yes)
        return true;
    if (!saveChanges()) {
        Hint = QStringLiteral("종료못함");
        return false;
    }
    return true;
}

SaveOutcome MasterForm::runSave(const SaveTable& rows, const SaveCall& how)
{
    SaveOutcome out;
    try {
        out = Master_SaveDocument(db(), rows, how);
    } catch (const qcdb::DbError& e) {
        // Only the message is filled in; the rest of the outcome keeps its defaults.
        out.message = e.text();
    }
    return out;
}

SaveOutcome MasterForm::runSave(const SaveTable& rows, const QString& procName, const QString& root)
{
    SaveCall how;
    how.procName = procName;
    how.fileName = root + QStringLiteral(".xml");
    how.root = root;
    return runSave(rows, how);
}

std::optional<SaveOutcome> MasterForm::checkedSave(GridStamps& stamps, const QStringList& rows,
                                                   const std::function<SaveOutcome()>& write,
                                                   const std::function<void()>& reload)
{
    // The outcome travels by reference out of the inner function, because gridWrite itself reports
    // only whether the write ran. A refused write therefore still returns an outcome, and ran
    // stays false if an error ends the guarded call early.
    SaveOutcome out;
    bool ran = false;
    guarded([&] {
        ran = gridWrite(
            this, db(), stamps, rows,
            [&] {
                out = write();
                return out.ran && out.returnValue == 0;
            },
            reload);
    });
    return ran ? std::optional(out) : std::nullopt;
}

QString MasterForm::failureShown(const SaveOutcome& out)
{
    if (!out.ran) {
        MessageBox::info(this, out.message);
        return QStringLiteral("-1");
    }
    if (out.returnValue != 0) {
        MessageBox::show(this, out.message, QStringLiteral("알림"), MessageBox::Buttons::Ok);
        return QString::number(out.returnValue);
    }
    return QString();
}

QString MasterForm::checkedSaveStatus(const std::optional<SaveOutcome>& out, QcGridModel& grid)
{
    if (!out)
        return QString();
    // The changed marks survive a failure, so the rows are still offered for the next save.
    if (const QString failed = failureShown(*out); !failed.isEmpty())
        return failed;
    MessageBox::info(this, QStringLiteral("저장되었습니다!"), QStringLiteral("저장"));
    grid.clearChangedMarks();
    return QStringLiteral("성공");
}

QString MasterForm::saveOrShowError(const SaveTable& rows, const SaveCall& how)
{
    const QString failed = failureShown(runSave(rows, how));
    // An empty text from failureShown means success; a return value of 3 would come back as "3".
    return failed.isEmpty() ? QStringLiteral("0000") : failed;
}

void MasterForm::setCaptionRow(QcGridModel& grid, const QStringList& names, const QStringList& captions)
{
    grid.setColCount(names.size());
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColumnHeaders(names);
    // value gives an empty text past the end, so captions may be shorter than names.
    for (int c = 0; c < names.size(); ++c)
        grid.setCellText(c, 0, captions.value(c));
}

QToolButton* MasterForm::toolButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumSize(72, 34);
    return b;
}

void MasterForm::releaseEditors(QcGrid* grid)
{
    // An edit still open is dropped, not committed, before the links to the editors are cleared.
    if (grid && grid->isEditing())
        grid->cancelEdit();
    if (grid)
        grid->editLink.clear();
}
