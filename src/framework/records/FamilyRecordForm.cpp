/*
 * Builds the common parts of a record form from its RecordFormDef and offers the helpers a
 * family's constructor calls. The header grid a_gr exists once the base constructor is done; the
 * family then adds its pages, calls takeLayout() and, if it needs one, materialTree(). That tree
 * is filled separately by loadMaterialTree(), which formActivated() repeats. Later, formSetup()
 * and newRecordShown() read the same definition for the list columns and the first cell to edit.
 */
#include "framework/records/FamilyRecordForm.h"

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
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
    // A definition without a layout leaves the grids as the family built them.
    if (recordDef().layout)
        setLayout(*recordDef().layout);
}

void FamilyRecordForm::remarksPage(QVBoxLayout* page)
{
    Memo1 = formParts::remarks(page, u"Memo1"_s, u"<< 3줄까지 출력됨 >>"_s, u"Panel3"_s);
    bindMemo(Memo1, u"SPMEMO"_s);
}

void FamilyRecordForm::headerSetup(const std::function<void(QcGridModel&)>& layOut)
{
    QcGridModel& a = *a_gr->model();
    Grid_StdLook(a);
    layOut(a);
    // Fitted after layOut, since the height follows the rows it sets up.
    a_gr->fitHeightToRows();
    a.options().editing = true;
    a.options().clickStartsEdit = true;
    a.options().enterMoves = GridEnterMove::Down;
}

void FamilyRecordForm::materialTree(const QString& lookupKind, const QString& itemCdCell,
                                    std::function<void(QTreeWidgetItem*)> chosen)
{
    // Kept as a member because both the double-click below and eventFilter() use it. It must hold
    // a callable: invoking an empty std::function throws.
    m_materialChosen = std::move(chosen);
    TV1 = new QTreeWidget(Panel1);
    TV1->setObjectName(u"TV1"_s);
    TV1->setHeaderHidden(true);
    TV1->setVisible(false);
    TV1->installEventFilter(this);
    connect(TV1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { m_materialChosen(it); });
    // Registered on the grid's own FieldBehaviour, which prefers it to a shared lookup of the same
    // kind. The cell is read each time the tree opens. Returning nullopt tells the lookup that
    // nothing was picked, so it writes no field; the pick arrives later through m_materialChosen.
    fields(u"a_gr"_s)->addLookup(lookupKind, [this, itemCdCell](const LookupRequest&) -> LookupAnswer {
        MaterialTree_Show(TV1, a_gr, Panel1, named(itemCdCell));
        return std::nullopt;
    });
}

void FamilyRecordForm::loadMaterialTree()
{
    if (TV1)
        QmItemTree_LoadFor(this, TV1);
}

void FamilyRecordForm::formActivated()
{
    loadMaterialTree();
}

bool FamilyRecordForm::eventFilter(QObject* obj, QEvent* e)
{
    // An event the tree handling consumes stops here; everything else goes on to RecordForm.
    if (TV1 && obj == TV1 && MaterialTree_Event(TV1, e, m_materialChosen))
        return true;
    return RecordForm::eventFilter(obj, e);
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
    // Column 1 of row 0 is the fallback, used when the definition names no cell or the name is not
    // found and Col comes back negative.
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
