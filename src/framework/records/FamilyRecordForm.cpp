#include "framework/records/FamilyRecordForm.h"

#include "framework/FormParts.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FamilyRecordForm::FamilyRecordForm(const RecordFormDef& def, QWidget* parent) : RecordForm(def, parent)
{
    setObjectName(def.formName);
    a_gr = new QcGrid(u"a_gr"_s, Panel1);
    bodyLayout()->addWidget(a_gr);
    MenuItem1->setVisible(def.copyPaste);
    PasteItem->setVisible(def.copyPaste);
    Btn_cfg->setVisible(def.settingsButton);
}

FamilyRecordForm::~FamilyRecordForm() = default;

void FamilyRecordForm::takeLayout()
{
    if (recordDef().layout)
        setLayout(*recordDef().layout);
}

QStringList FamilyRecordForm::savedGridsState(const QStringList& gridNames) const
{
    QStringList out;
    for (const QString& name : gridNames) {
        if (const auto* grid = findChild<QcGridModel*>(name)) {
            out += savedFieldsOf(*grid);
            out += savedColumnsState(*grid);
        }
    }
    return out;
}

void FamilyRecordForm::remarksPage(QVBoxLayout* page)
{
    Memo1 = formParts::remarks(page, u"Memo1"_s, u"<< 3줄까지 출력됨 >>"_s, u"Panel3"_s);
    bindMemo(Memo1, u"SPMEMO"_s);
}

QString FamilyRecordForm::named(const QString& name) const
{
    return Grid_GetNamed(*a_gr->model(), name);
}

void FamilyRecordForm::setNamed(const QString& name, const QString& text)
{
    Grid_SetNamed(*a_gr->model(), name, text);
}

void FamilyRecordForm::formSetup()
{
    if (!recordDef().listColumns.isEmpty())
        RecordList_Columns(*b_gr->model(), recordDef().listColumns);
    familySetup();
}

void FamilyRecordForm::newRecordShown()
{
    int col = 1, row = 0;
    if (!recordDef().newRecordEditor.isEmpty()) {
        TCellColRow at;
        Grid_NamedCell(*a_gr->model(), recordDef().newRecordEditor, at);
        if (at.Col >= 0) {
            col = at.Col;
            row = at.Row;
        }
    }
    a_gr->setFocus();
    a_gr->editCell(col, row);
}
