/*
 * Edits one option's value for many materials at once: a tree of materials on the left, a grid
 * with one row per material on the right. FormShow fills the tree, reads the option's definition
 * into the hidden grid a_gr, prepares the editor for its edit kind and then calls b_gr_Load.
 * b_gr_Load depends on both, as it walks the tree for the materials and takes the option code from
 * a_gr. QSave writes the marked rows and reloads only b_gr, leaving the tree as it is.
 */
#include "master/TFB_BSCONFIG_ITEMG.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/records/FieldBehaviour.h"
#include "master/MaterialPages.h"
#include "master/OptionEditors.h"
#include "master/core/ConfigOptions.h"
#include "master/core/MasterSave.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column order of the hidden definition grid and the field names read from the definition; CFG_CD
// must stay first, because b_gr_Load takes it from column 0.
const QStringList kDefColumns = {"CFG_CD",    "DIS_CFG_NM", "CFG_VAL", "CFG_DOC", "CFG_KIND",
                                 "EDIT_KIND", "MAX_VAL",    "MIN_VAL", "STEP"};
const QStringList kDefCaptions = {"코드",         "옵션명", "설정값", "설명",  "옵션유형",
                                  "옵션입력유형", "최대값", "최소값", "증가량"};

} // namespace

// The option code and material set here are blanks; the opener fills them in before the dialog is
// shown.
TFB_BSCONFIG_ITEMG::TFB_BSCONFIG_ITEMG(QWidget* parent) : MasterForm(parent)
{
    setObjectName(QStringLiteral("FB_BSCONFIG_ITEMG"));
    setWindowTitle(QStringLiteral("자재별 옵션설정"));
    CallProgCd.clear();
    CallCfgCd.clear();
    CallItemCd = 0;
    buildUi();
}

// The editors are let go while the grid still exists; the QWidget base destroys the children only
// afterwards.
TFB_BSCONFIG_ITEMG::~TFB_BSCONFIG_ITEMG()
{
    releaseEditors(b_gr);
}

void TFB_BSCONFIG_ITEMG::buildUi()
{
    resize(760, 520);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 2);
    Btn_Save = toolButton(this, QStringLiteral("Btn_Save"), QStringLiteral("저장"));
    SpeedButton7 = toolButton(this, QStringLiteral("SpeedButton7"), QStringLiteral("닫기"));
    tools->addWidget(Btn_Save);
    tools->addWidget(SpeedButton7);
    auto* labels = new QVBoxLayout;
    Lbl_Optionname = new QLabel(this);
    Lbl_Optionname->setObjectName(QStringLiteral("Lbl_Optionname"));
    Lbl_Remark = new QLabel(this);
    Lbl_Remark->setObjectName(QStringLiteral("Lbl_Remark"));
    labels->addWidget(Lbl_Optionname);
    labels->addWidget(Lbl_Remark);
    tools->addSpacing(12);
    tools->addLayout(labels, 1);
    outer->addLayout(tools);
    auto* body = new QHBoxLayout;
    aTree = new QTreeWidget(this);
    aTree->setObjectName(QStringLiteral("aTree"));
    MaterialTree_SetLook(aTree);
    aTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aTree->setFixedWidth(260);
    body->addWidget(aTree);
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    // Not for the user: its row 1 keeps the option's definition, from which the edit kind, the
    // bounds and the option code are read.
    a_gr->setVisible(false);
    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    body->addWidget(b_gr, 1);
    outer->addLayout(body, 1);
    CheckListEdit1 = hiddenEditor<CheckListEdit>(QStringLiteral("CheckListEdit1"));
    SpinEdit = hiddenEditor<QSpinBox>(QStringLiteral("SpinEdit"));
    connect(Btn_Save, &QToolButton::clicked, this, [this] { QSave(); });
    connect(SpeedButton7, &QToolButton::clicked, this, &QWidget::close);
    connect(aTree, &QTreeWidget::itemDoubleClicked, this, [this] { aTreeDblClick(); });
    setupGrid();
}

// Upper-cased so that the callers can look for COMBO, CHECK or SPIN whatever the stored case. It
// is empty until FormShow has filled the definition, and then the value is plain text.
QString TFB_BSCONFIG_ITEMG::editKind() const
{
    return a_gr->model()->cellText(Grid_ColByName(*a_gr->model(), "EDIT_KIND"), 1).toUpper();
}

void TFB_BSCONFIG_ITEMG::setupGrid()
{
    // Only the value is typed; the material's code and name are grey, and the current cell aqua over either. The rows
    // are no record's: one option's value per material of the tree, each read by itself, the changed ones saved; the
    // grid is declared for its cells alone.
    auto layout = std::make_shared<GridLayout>();
    layout->grid = b_gr->objectName();
    layout->kind = GridKind::Rows;
    layout->fields << recordLayout::columnField(QStringLiteral("CFG_VAL"), FieldStore::Saved);
    layout->otherCells = FieldColour::Computed;
    layout->currentOverGrey = true;
    layout->spaceOpensLookup = false;
    FieldBehaviour::install(b_gr, *layout, this, layout);
    // How the value is typed is the option's (its edit kind and choices, read with the form).
    b_gr->getEditorType.add([this](int, int, GridEditor& kind, QStringList& items) {
        const QString k = editKind();
        // COMBO is tested first, so an option whose kind names both COMBO and CHECK gets the plain
        // list. The whole grid uses one kind, as its rows all belong to one option.
        if (k.contains("COMBO")) {
            kind = GridEditor::ComboList;
            items = m_comboItems;
        } else if (k.contains("CHECK") || k.contains("SPIN")) {
            kind = GridEditor::Custom;
        } else {
            kind = GridEditor::Text;
        }
    });
    b_gr->editLink.add([this](int, int) {
        // Only CHECK and SPIN kinds are given a custom editor above, so whatever is not CHECK here
        // is the spin box.
        return editKind().contains("CHECK") ? OptionEditor_Link(CheckListEdit1) : OptionEditor_Link(SpinEdit);
    });
    // A choice taken from the list is written at once.
    connect(b_gr, &QcGrid::comboChanged, this, [this](int c, int row, int, const QString& text) {
        b_gr->model()->setCellText(c, row, text);
        // QSave writes marked rows only, so a choice put into the cell by code is marked along
        // with it.
        b_gr->model()->setChangedMark(row, true);
    });
    connect(b_gr, &QcGrid::cellChanged, this, [this](int, int row) { b_gr->model()->setChangedMark(row, true); });
}

// Loads in a fixed order: tree, definition, editor, values. Each later step reads what an earlier
// one left behind.
void TFB_BSCONFIG_ITEMG::FormShow()
{
    // Comes before the values are read, because b_gr_Load leaves out a material that has no row
    // for this option.
    ConfigOptions_CreateItemRows(db(), MyBuMunCode, MySubsiteCd, MyProductCd, CallCfgCd);

    qcdb::ProcCall call(db(), QStringLiteral("QM_BSCONFIG_QMITEM_LIST01_SP"));
    call.addReturnValue();
    call.addInput("BUMUNCODE", MyBuMunCode);
    call.addInput("SITE_CD", MySubsiteCd);
    call.addInput("MODULE_CD", MyModuleCd);
    call.addInput("PRODUCT_CD", MyProductCd);
    call.addInput("CFG_CD", CallCfgCd);
    // A failed call leaves by exception, before the tree and the grids are touched.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    // The nodes are relabelled with the material's name alone before they go into the tree; the
    // rest of the data stays with the node and is read back through TreeNode_Data.
    QList<ItemTreeNode> nodes = ItemTree_FromRows(call.rows());
    for (ItemTreeNode& n : nodes)
        n.text = n.data.ITEM_NM;
    ItemTree_Fill(aTree, nodes);
    aTree->expandAll();
    if (aTree->topLevelItemCount() > 0)
        aTree->setCurrentItem(aTree->topLevelItem(0));

    QcGridModel& a = *a_gr->model();
    a.clear();
    setCaptionRow(a, kDefColumns, kDefCaptions);
    const qcdb::RowSet def = ConfigOptions_Definition(db(), CallCfgCd);
    QString name, doc;
    // Without a definition row 1 stays blank: the labels show only their prefixes and the values
    // are typed as plain text.
    if (!def.isEmpty()) {
        for (int c = 0; c < kDefColumns.size(); ++c)
            a.setCellText(c, 1, def.text(0, kDefColumns[c]));
        name = def.text(0, "DIS_CFG_NM");
        doc = def.text(0, "CFG_DOC");
    }
    Lbl_Optionname->setText(QStringLiteral("옵션명:") + name);
    Lbl_Remark->setText(QStringLiteral("설명:") + doc);

    const QString kind = editKind();
    m_comboItems.clear();
    if (kind.contains("COMBO") || kind.contains("CHECK")) {
        m_comboItems = ConfigOptions_ChoiceValues(db(), CallCfgCd);
        // The check list is loaded only when it will be the editor, following the same precedence
        // of COMBO as the editor choice. The combo takes m_comboItems at each edit instead.
        if (kind.contains("CHECK") && !kind.contains("COMBO"))
            CheckListEdit1->setChoices(m_comboItems);
    } else if (kind.contains("SPIN")) {
        OptionEditor_SetBounds(SpinEdit, a.cellText(Grid_ColByName(a, "MAX_VAL"), 1),
                               a.cellText(Grid_ColByName(a, "MIN_VAL"), 1), a.cellText(Grid_ColByName(a, "STEP"), 1));
    }
    b_gr_Load();
}

// Reads the value of each material in the tree again, at opening and as the reload after a save.
// Edits that were not saved are dropped.
void TFB_BSCONFIG_ITEMG::b_gr_Load()
{
    QcGridModel& b = *b_gr->model();
    if (b_gr->isEditing())
        b_gr->cancelEdit();
    b.beginUpdate();
    b.clear();
    setCaptionRow(b, {"ITEM_CD", "ITEM_NM", "CFG_VAL"}, {"규격코드", "규격명", "설정값"});
    const QString cfg = a_gr->model()->cellText(0, 1);
    int next = 1;
    QList<QTreeWidgetItem*> order;
    // Collects the tree depth first, a parent before its children, so the grid lists the materials
    // in the order the tree shows them. It is a std::function because the lambda has to call
    // itself.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* it) {
        order << it;
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i));
    };
    for (int i = 0; i < aTree->topLevelItemCount(); ++i)
        walk(aTree->topLevelItem(i));
    m_stamps.clear();
    for (QTreeWidgetItem* it : order) {
        // Nodes with children are groups; only the leaves are materials with a value.
        if (it->childCount() > 0)
            continue;
        const TNodeITEMGP d = TreeNode_Data(it);
        // Taken before the value is read: a change stored in between is one the save stops at.
        m_stamps.take(db(), QString::number(d.ITEM_CD), d.ITEM_NM.trimmed(),
                      ConfigOptions_ItemParts(MyBuMunCode, MySubsiteCd, cfg, d.ITEM_CD));
        const qcdb::RowSet rs = ConfigOptions_ItemRow(db(), MyBuMunCode, MySubsiteCd, cfg, d.ITEM_CD);
        if (rs.isEmpty())
            continue;
        // The row number advances only when a row is filled: of three leaves where the second has
        // no stored row, the first goes to row 1 and the third to row 2.
        if (next >= b.rowCount())
            b.addRow();
        b.setCellText(0, next, rs.text(0, "ITEM_CD"));
        b.setCellText(1, next, rs.text(0, "ITEM_NM"));
        b.setCellText(2, next, rs.text(0, "CFG_VAL"));
        ++next;
    }
    // The code column is hidden but needed: QSave takes ITEM_CD from it.
    b.setColWidth(0, 0);
    b.setColWidth(1, 200);
    b.setColWidth(2, 200);
    b.endUpdate();
    // Opened for a particular material, the dialog goes straight to it, and does so again after
    // each reload. A CallItemCd of 0 leaves the selection alone.
    if (CallItemCd != 0) {
        for (QTreeWidgetItem* it : order)
            if (TreeNode_Data(it).ITEM_CD == CallItemCd) {
                aTree->setCurrentItem(it);
                aTreeDblClick();
                break;
            }
    }
}

// Moves the grid to the material selected in the tree; b_gr_Load calls it too, after setting the
// current item.
void TFB_BSCONFIG_ITEMG::aTreeDblClick()
{
    QTreeWidgetItem* it = aTree->currentItem();
    if (!it)
        return;
    const QString name = TreeNode_Data(it).ITEM_NM;
    QcGridModel& b = *b_gr->model();
    for (int r = 1; r < b.rowCount(); ++r)
        for (int c = 0; c < b.colCount(); ++c)
            if (!name.isEmpty() && b.cellText(c, r).contains(name)) {
                b.setCurrentCell(2, r);
                return;
            }
}

// Writes the marked rows in one table, through the same check against the stamps as the option
// form. An edit that cannot be committed ends the save with an empty text and nothing written.
QString TFB_BSCONFIG_ITEMG::QSave()
{
    Hint.clear();
    b_gr->setFocus();
    if (b_gr->isEditing() && !b_gr->commitEdit())
        return QString();
    QcGridModel& b = *b_gr->model();
    SaveTable rows({"부문코드", "SUBSITE_CD", "CFG_CD", "CFG_VAL", "ITEM_CD"});
    QStringList changed;
    for (int r = 1; r < b.rowCount(); ++r)
        if (b.changedMark(r) && !b.cellText(0, r).isEmpty()) {
            // The values follow the column order declared above. The option code is the opener's,
            // the same for each row, and the material code comes from the hidden column.
            rows.addRow({MyBuMunCode, MySubsiteCd, CallCfgCd, b.cellText(2, r), b.cellText(0, r)});
            changed << b.cellText(0, r).trimmed();
        }
    // A reload of the values is enough here, since a save changes neither the tree nor the
    // option's definition.
    const std::optional<SaveOutcome> outcome = checkedSave(
        m_stamps, changed, [&] { return runSave(rows, "QM_BSCONFIG_ITEMG_SITE_UDT_01", "QM_BSCONFIG_ITEMG_SITE"); },
        [this] { b_gr_Load(); });
    return checkedSaveStatus(outcome, b);
}
