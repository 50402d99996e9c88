/*
 * Builds and runs the entry form for material acceptance records, shaped by an AcceptanceDef: a
 * header grid, an item grid and a remarks memo. The definition maps record fields to header cells,
 * and nearly all reads and writes of the header go through that mapping. Choosing a material in
 * the tree rewrites the header, after which the grids are reloaded and recalculated from it.
 * Saving reads the header and the memo, and is held back while an item cell is still being edited.
 * The widgets must be built before the header is wired, since its handlers use them.
 */
#include "acceptance/AcceptanceForm.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceLifecycle.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFQM_REFMEMO.h"
#include "lookups/core/MaterialHeaderLookups.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

void paint(QWidget* w)
{
    // A label does not fill its own background by default, so without this the palette colour
    // below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cellColours::kPanel);
    w->setPalette(p);
}

} // namespace

AcceptanceForm::AcceptanceForm(const AcceptanceDef& def, QWidget* parent) : FamilyRecordForm(def, parent), m_def(def)
{
    registerFieldLookups();
    setExternalPrint(&m_external);
    hooks.settings = [this] { Btn_cfgClick(); };
    hooks.reference = [this] { SpeedButton1Click(); };
    // The order matters: widgets first, then the layout with the header's cells, then the wiring
    // that looks up those cells and fields by name.
    buildUi();
    setLayout(AcceptanceRecord_Layout(def));
    wireHeader();
    setCopySourceText([this](const QString& sourceCode) { return copyReference(sourceCode); });
}

AcceptanceForm::~AcceptanceForm() = default;

// Turns a record field name such as ITEM_CD into the name of the header cell that holds it. Code
// that already has a cell name, such as "제조자명", passes it to the grid directly.
QString AcceptanceForm::cell(const QString& field) const
{
    return m_def.cellOfField(field);
}

QString AcceptanceForm::named(const QString& field) const
{
    return Grid_GetNamed(*a_gr->model(), cell(field));
}

AcceptanceKey AcceptanceForm::acceptanceKey() const
{
    return AcceptanceKey{MyBuMunCode, MySubsiteCd, MyProductCd};
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

std::pair<QWidget*, QVBoxLayout*> AcceptanceForm::tabPage(const char* name)
{
    // The page starts without a parent; addTab in buildUi hands it to the tab widget, which then
    // owns it and its contents.
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return {w, layout};
}

void AcceptanceForm::buildUi()
{
    QVBoxLayout* main = bodyLayout();

    // The items and the remarks; the aggregate body puts its sieve analysis before them.
    AdvPageControl3 = new QTabWidget(Panel1);
    AdvPageControl3->setObjectName("AdvPageControl3");
    QVBoxLayout* itemLayout = nullptr;
    QVBoxLayout* memoLayout = nullptr;
    std::tie(AdvTabSheet2, itemLayout) = tabPage("AdvTabSheet2");
    std::tie(AdvTabSheet3, memoLayout) = tabPage("AdvTabSheet3");
    d_gr = new QcGrid("d_gr", AdvTabSheet2);
    itemLayout->addWidget(d_gr, 1);

    auto* note = new QLabel(QStringLiteral("<< 3줄까지 출력됨 >>"), AdvTabSheet3);
    note->setObjectName("Panel3");
    paint(note);
    memoLayout->addWidget(note);
    Memo1 = new QPlainTextEdit(AdvTabSheet3);
    Memo1->setObjectName("Memo1");
    Memo1->setFixedWidth(558);
    // Lets eventFilter see the memo's events before the memo does, which is how a fourth line is
    // refused.
    Memo1->installEventFilter(this);
    memoLayout->addWidget(Memo1, 1, Qt::AlignLeft);

    AdvPageControl3->addTab(AdvTabSheet2, QStringLiteral("재료시험결과"));
    AdvPageControl3->addTab(AdvTabSheet3, QStringLiteral("특기사항"));
    main->addWidget(AdvPageControl3, 1);

    hearMemo(Memo1);
    // A reading takes a number or stays empty: any other text is refused where it is typed, its editor stays open.
    d_gr->cellValidate.add([this](int col, int row, QString& value) {
        const QString refusal = readingRefusal(col, row, value);
        // Place and text together identify a refusal: "abc" typed in column 3, row 2 gives
        // "3,2,abc".
        const QString at = QStringLiteral("%1,%2,").arg(col).arg(row) + value;
        if (refusal.isEmpty()) {
            m_refused.clear();
            return true;
        }
        // The message is shown once for the same text in the same cell. The refusal is remembered
        // before the box opens, so a validation that runs again while the box is up is refused
        // silently instead of opening a second one.
        if (m_refused != at) {
            m_refused = at;
            MessageBox::info(this, refusal);
        }
        return false;
    });
    // A new edit starts with no remembered refusal, so the same wrong text typed again is
    // explained again.
    connect(d_gr, &QcGrid::editorShown, this, [this] { m_refused.clear(); });
    // Enter on an editable item cell opens its editor.
    connect(d_gr, &QcGrid::entered, this, [this] {
        // The editor is opened through the event queue, after the handling of the current event
        // has finished, and on whichever cell is current by then.
        if (!d_gr->isEditing() && d_gr->cellEditable(d_gr->model()->currentCol(), d_gr->model()->currentRow()))
            QMetaObject::invokeMethod(
                this, [this] { d_gr->showEditor(); }, Qt::QueuedConnection);
    });
}

void AcceptanceForm::wireHeader()
{
    // The header's cells are the layout's (AcceptanceHeader_Grid); the form adds the material tree, what a maker
    // lookup given up shows and the way out of the header into the items.
    auto name = [this](int col, int row) { return CellTag_NameAt(*a_gr->model(), col, row); };
    materialTree(materialLookups::kMaterialTree, cell(QStringLiteral("ITEM_CD")),
                 [this](QTreeWidgetItem* it) { TV1Choose(it); });
    FieldBehaviour* header = fields(QStringLiteral("a_gr"));
    if (AcceptanceMaker_SearchesName(m_def))
        header->afterLookup(QStringLiteral("제조자명"), [this](int, int, bool picked) { makerChosen(picked); });
    // Enter on the lot decision cell only arms the jump. The move that the key then causes arrives
    // in cellChanging below, which refuses it and jumps instead.
    a_gr->keyDown.add([this, name](int& key, Qt::KeyboardModifiers) {
        QcGridModel& a = *a_gr->model();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && jumpsFrom(name(a.currentCol(), a.currentRow())))
            m_jumpArmed = true;
    });
    a_gr->model()->cellChanging.add([this](int, int, int newCol, int) {
        if (newCol != 1)
            TV1->hide();
        if (!m_jumpArmed)
            return true;
        // Disarmed before the jump, because jumpFromHeader may set the header's current cell
        // itself; a flag still set would turn that move into another jump.
        m_jumpArmed = false;
        jumpFromHeader();
        return false;
    });
    // When focus goes from the header to the tree, the tree has to stay visible, or it would
    // vanish before an item could be picked.
    connect(a_gr, &QcGrid::exited, this, [this] {
        if (!TV1->hasFocus())
            TV1->hide();
    });
}

// The definition gives the lot decision as a field name, so it is mapped through cell() before
// comparing; materialKind and lotNo are used as cell names as they are.
bool AcceptanceForm::jumpsFrom(const QString& cellName) const
{
    return cellName == cell(m_def.header.lotDecision);
}

// With the item tab in front, the cursor goes to the first trial column in row 2; with any other
// tab in front it returns to the top of the header.
void AcceptanceForm::jumpFromHeader()
{
    if (AdvPageControl3->currentWidget() == AdvTabSheet2) {
        d_gr->setFocus();
        d_gr->model()->setCurrentCell(Grid_ColByName(*d_gr->model(), m_def.items.trial1), 2);
    } else {
        a_gr->model()->setCurrentCell(1, 0);
    }
}

void AcceptanceForm::familySetup()
{
    PageControl_Style1(AdvPageControl3);
    headerSetup([this](QcGridModel& a) { AcceptanceHeader_Layout(a, m_def); });
    QcGridModel& d = *d_gr->model();
    Grid_StdLook(d);
    gridsSetup();
    // Set after Grid_StdLook and gridsSetup, so these two options hold whatever those calls chose.
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Right;
    AdvPageControl3->setCurrentIndex(0);
    loadMaterialTree();
    Options_Apply(QStringLiteral("화면초기화"));
    a_gr->model()->setCurrentCell(1, 0);
}

// The names come from recordGrids(), the list that also drives enabling, cancelling and committing
// edits. A grid left out of it takes part in none of these.
QStringList AcceptanceForm::savedGridNames() const
{
    QStringList names;
    for (const QcGrid* grid : recordGrids())
        names << grid->objectName();
    return names;
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void AcceptanceForm::editEnable(bool on)
{
    for (QcGrid* grid : recordGrids())
        grid->setEnabled(on);
    Memo1->setEnabled(on);
}

void AcceptanceForm::recordClear()
{
    // Open editors are cancelled first, so that half-typed text cannot land in the emptied record.
    // The grids are reloaded last, when the header is already cleared.
    for (QcGrid* grid : recordGrids())
        grid->cancelEdit();
    AcceptanceHeader_Clear(*a_gr->model(), m_def, acceptanceKey());
    Memo1->clear();
    reloadGrids();
}

void AcceptanceForm::recordShow(const qcdb::RowSet& record)
{
    // Filling the header also returns the record's remarks, which go to the memo.
    Memo1->setPlainText(AcceptanceHeader_Fill(*a_gr->model(), m_def, record));
    reloadGrids();
}

void AcceptanceForm::commitEdits()
{
    for (QcGrid* grid : recordGrids())
        Grid_CommitEdit(*grid->model());
}

bool AcceptanceForm::recordCanSave()
{
    // An editor still open means a reading not yet accepted, for instance one that the
    // cellValidate handler refused; saving then would miss what is on screen.
    return !d_gr->isEditing();
}

QString AcceptanceForm::recordValue(const QString& field) const
{
    // The remarks are the memo's, whether the member's header keeps a cell of them or not.
    if (field == u"SPMEMO")
        return Memo1->toPlainText();
    return named(field);
}

void AcceptanceForm::setRecordValue(const QString& field, const QString& value)
{
    Grid_SetNamed(*a_gr->model(), cell(field), value);
}

void AcceptanceForm::newRecordShown()
{
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), m_def.header.materialKind, rec);
    a_gr->editCell(rec.Col, rec.Row);
}

bool AcceptanceForm::recordPaste(const QString&, const qcdb::RowSet&)
{
    return false;
}

QString AcceptanceForm::copyReference(const QString& sourceCode)
{
    return AcceptanceCopy_Reference(db(), m_def, sourceCode);
}

// ---------------------------------------------------------------------------------------------------------------
// Options and settings

void AcceptanceForm::Options_Apply(const QString& mode)
{
    AcceptanceOptions_Apply(db(), m_def, acceptanceKey(), *a_gr->model(), mode);
}

void AcceptanceForm::Btn_cfgClick()
{
    // An empty or non-numeric item code becomes 0 here. The options are reapplied in a guarded
    // step of their own, after the settings call returns.
    guarded([this] { TFB_BSCONFIG::OpenFor(this, named(QStringLiteral("ITEM_CD")).trimmed().toInt()); });
    guarded([this] { Options_Apply(QString()); });
}

void AcceptanceForm::SpeedButton1Click()
{
    guarded([this] { RefMemo_Open(this); });
}

// ---------------------------------------------------------------------------------------------------------------
// Material tree and lookups

void AcceptanceForm::a_grEllipsClick(int col, int row)
{
    fields(QStringLiteral("a_gr"))->runLookup(col, row);
}

void AcceptanceForm::TV1Choose(QTreeWidgetItem* item)
{
    // Only leaves can be chosen; a click on a node with children changes nothing.
    if (!item || item->childCount() > 0)
        return;
    guarded([this, item] {
        QcGridModel& a = *a_gr->model();
        const TNodeITEMGP d = TreeNode_Data(item);
        // Equal names are shown once; otherwise item "A" in group "B" reads "A / B".
        const QString grade = d.ITEM_NM == d.ITEMG_NM ? d.ITEM_NM : d.ITEM_NM + " / " + d.ITEMG_NM;
        // Compared before ITEM_CD is overwritten. Picking the same item again refreshes only the
        // shown names and skips the reload, so the grids keep their readings.
        const bool same = QString::number(d.ITEM_CD) == named(QStringLiteral("ITEM_CD"));
        Grid_SetNamed(a, QStringLiteral("규격명"), grade);
        Grid_SetNamed(a, QStringLiteral("ITEM_NM"), d.ITEM_NM);
        TV1->hide();
        if (!same) {
            // A leaf at the top level has no parent, so its material kind and parent group code
            // are emptied rather than left from the previous material.
            QTreeWidgetItem* parent = item->parent();
            const TNodeITEMGP p = parent ? TreeNode_Data(parent) : TNodeITEMGP{};
            Grid_SetNamed(a, m_def.header.materialKind, parent ? parent->text(0) : QString());
            Grid_SetNamed(a, cell(QStringLiteral("MITEMG_CD")), parent ? QString::number(p.ITEMG_CD) : QString());
            Grid_SetNamed(a, m_def.header.itemCd, QString::number(d.ITEM_CD));
            Grid_SetNamed(a, cell(QStringLiteral("ITEMG_CD")), QString::number(d.ITEMG_CD));
            Grid_SetNamed(a, cell(QStringLiteral("ITEMG_NM")), d.ITEMG_NM);
            // The reload waits until the header cells above hold the new material. The calculation
            // then works on the reloaded grids, and materialChosen runs last, on the finished
            // state.
            reloadGrids();
            recordCalc();
            materialChosen(d.ITEM_CD);
        }
        a.setCurrentCell(1, 2);
        a_gr->setFocus();
    });
}

void AcceptanceForm::makerChosen(bool picked)
{
    if (!picked) {
        // A typed name is dropped: the shown texts are rebuilt from the hidden cells.
        QcGridModel& a = *a_gr->model();
        // The shown text is name and code joined by a slash: MAKER "A" with CUST_CD 12 gives
        // "A/12". The plant is rebuilt the same way from MAKEFA and FILD_CD.
        Grid_SetNamed(a, QStringLiteral("제조자명"),
                      Grid_GetNamed(a, QStringLiteral("MAKER")) + u'/' + named(QStringLiteral("CUST_CD")));
        Grid_SetNamed(a, QStringLiteral("생산공장"),
                      Grid_GetNamed(a, QStringLiteral("MAKEFA")) + u'/' + named(QStringLiteral("FILD_CD")));
    }
    // Picked or not, entry goes on at the lot number.
    focusHeader(m_def.header.lotNo);
}

void AcceptanceForm::focusHeader(const QString& cellName)
{
    TCellColRow target;
    Grid_NamedCell(*a_gr->model(), cellName, target);
    a_gr->model()->setCurrentCell(target.Col, target.Row);
    a_gr->setFocus();
}

bool AcceptanceForm::eventFilter(QObject* obj, QEvent* e)
{
    // Returning true swallows the event, so the memo never receives it; everything else goes on to
    // the base form's filter.
    if (obj == Memo1 && Remarks_RefuseFourthLine(Memo1, e))
        return true;
    return FamilyRecordForm::eventFilter(obj, e);
}
