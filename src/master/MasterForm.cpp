#include "master/MasterForm.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QToolButton>

MasterForm::MasterForm(QWidget* parent) : TFmProgram(parent) {}

bool MasterForm::closeQuery()
{
    Hint.clear();
    return askSaveChanges();
}

bool MasterForm::askSaveChanges()
{
    QcGrid* grid = changesGrid();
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
        out.message = e.text();
    }
    return out;
}

QString MasterForm::saveOrShowError(const SaveTable& rows, const SaveCall& how)
{
    const SaveOutcome out = runSave(rows, how);
    if (!out.ran) {
        MessageBox::info(this, out.message);
        return QStringLiteral("-1");
    }
    if (out.returnValue != 0) {
        MessageBox::show(this, out.message, QStringLiteral("알림"), MessageBox::Buttons::Ok);
        return QString::number(out.returnValue);
    }
    return QStringLiteral("0000");
}

void MasterForm::setCaptionRow(QcGridModel& grid, const QStringList& names, const QStringList& captions)
{
    grid.setColCount(names.size());
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColumnHeaders(names);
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
    if (grid && grid->isEditing())
        grid->cancelEdit();
    if (grid)
        grid->editLink.clear();
}
