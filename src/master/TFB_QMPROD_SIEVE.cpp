/*
 * Shows one product tree beside a grid of sieve ticks and limits, and writes the changed rows
 * back. The first show event loads the trees and then the grid; after that a new tree selection
 * settles open edits through Tree1Change and reloads the grid for the new node. Typed values and
 * clicked ticks set a row's changed mark, which decides both what is saved and whether leaving a
 * node asks first. The stamps taken at each load go along with the save, so loading must come
 * before saving.
 */
#include "master/TFB_QMPROD_SIEVE.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "master/GridWrite.h"
#include "master/TFB_QMCUST_ED.h"
#include "master/TFB_QMPROD.h"
#include "master/core/StandardGrids.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFB_QMPROD_SIEVE::TFB_QMPROD_SIEVE(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_QMPROD_SIEVE");
    setWindowTitle(QStringLiteral("제품 입도기준"));
    auto* body = ProdForm_Frame(this, SpeedButton3, SpeedButton5, Trees, 281);
    AdvPageControl4 = Trees->pages;
    a_gr = new QcGrid("a_gr", this);
    body->addWidget(a_gr, 1);

    // The limit editor: two edits of at most 3 characters around a "-".
    FormControlEditLink1 = new QWidget(this);
    FormControlEditLink1->setObjectName("FormControlEditLink1");
    FormControlEditLink1->setAutoFillBackground(true);
    FormControlEditLink1->setStyleSheet("background: white;");
    auto* h = new QHBoxLayout(FormControlEditLink1);
    h->setContentsMargins(1, 0, 1, 0);
    h->setSpacing(1);
    Edit3 = new QLineEdit(FormControlEditLink1);
    Edit3->setObjectName("Edit3");
    Edit4 = new QLineEdit(FormControlEditLink1);
    Edit4->setObjectName("Edit4");
    for (QLineEdit* e : {Edit3, Edit4}) {
        e->setMaxLength(3);
        e->setFrame(false);
    }
    h->addWidget(Edit3);
    h->addWidget(new QLabel("-", FormControlEditLink1));
    h->addWidget(Edit4);
    FormControlEditLink1->setFocusProxy(Edit3);
    FormControlEditLink1->hide();
    // Enter goes from the lower edit to the upper one; the second Enter, below, commits the pair.
    connect(Edit3, &QLineEdit::returnPressed, this, [this] { Edit4->setFocus(); });
    connect(Edit4, &QLineEdit::returnPressed, this, [this] {
        QcGridModel& m = *a_gr->model();
        // The cell position is read before the commit closes the editor. A refused commit leaves
        // the editor as it is; otherwise the cell to the right becomes current, and in the last
        // column the position stays.
        const int col = m.currentCol(), row = m.currentRow();
        if (a_gr->commitEdit()) {
            a_gr->setFocus();
            if (col + 1 < m.colCount())
                m.setCurrentCell(col + 1, row);
        }
    });

    QcGridModel& m = *a_gr->model();
    m.options().enterMoves = GridEnterMove::Right;
    // The ticks and limits of a product's row are typed; Enter opens a limit's two edits.
    const auto layout = std::make_shared<const GridLayout>(standardGrids::productSieves_Layout());
    FieldBehaviour::install(a_gr, *layout, this, layout);
    a_gr->editLink.add([this](int, int) {
        QcGrid::EditLink link;
        link.widget = FormControlEditLink1;
        link.takesEnter = true;
        link.setText = [this](const QString& text) {
            QString lower, upper;
            SieveLimit_Split(text, lower, upper);
            Edit3->setText(lower.trimmed());
            Edit4->setText(upper.trimmed());
            Edit3->setFocus();
        };
        link.text = [this] { return SieveLimit_Join(Edit3->text(), Edit4->text()); };
        return link;
    });
    // Ticks arrive through a signal of their own, so both signals must mark the row. A change that
    // left its row unmarked would be neither saved nor asked about.
    connect(a_gr, &QcGrid::cellChanged, this, [this](int, int row) { a_gr->model()->setChangedMark(row, true); });
    connect(a_gr, &QcGrid::checkBoxClicked, this,
            [this](int, int row, bool) { a_gr->model()->setChangedMark(row, true); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, &QWidget::close);
    // Trees->load blocks these signals, which is why FormShow loads the grid itself instead of
    // waiting for a selection change.
    for (QTreeWidget* t : Trees->trees)
        connect(t, &QTreeWidget::currentItemChanged, this, &TFB_QMPROD_SIEVE::Tree1Change);
}

TFB_QMPROD_SIEVE::~TFB_QMPROD_SIEVE()
{
    // The editor control belongs to the form; the grid lets go of it first.
    if (a_gr->isEditing())
        a_gr->cancelEdit();
    // The link's functions capture this form and use its edits, so the grid must not keep them
    // past this point.
    a_gr->editLink.clear();
}

void TFB_QMPROD_SIEVE::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    // A form can be shown more than once, but the load belongs to the first time. The flag is set
    // before FormShow, so a show event arriving during the load does not start a second one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFB_QMPROD_SIEVE::FormShow()
{
    // The order counts: LoadGrid needs the node that Trees->load selects, and the top-up runs
    // before the grid is read so that the first load already sees its result.
    guarded([&] {
        Trees->load(db(), MyBuMunCode, MySubsiteCd, MyProductCd);
        ProdSieve_TopUp(db(), MyBuMunCode, MySubsiteCd);
        LoadGrid();
    });
}

void TFB_QMPROD_SIEVE::LoadGrid()
{
    // An edit still open is dropped here, so a caller that wants to keep it commits it first, as
    // Tree1Change and the save do.
    if (a_gr->isEditing())
        a_gr->cancelEdit();
    QTreeWidget* tree = Trees->visibleTree();
    TNodePRODGP node;
    // Without a tree, a current item or a node record, -1 stands for the product in both calls
    // below.
    const bool hasNode = ProdTreePages::nodeOf(tree ? tree->currentItem() : nullptr, &node);
    // Taken before the grid reads the limits: a change stored in between is one the save stops at.
    ProdSieve_TakeStamps(m_stamps, db(), MyBuMunCode, MySubsiteCd, hasNode ? node.PROD_CD : -1);
    ProdSieve_LoadGrid(db(), *a_gr->model(), MyBuMunCode, MySubsiteCd, hasNode ? node.PROD_CD : -1);
    QcGridModel& m = *a_gr->model();
    Master_FitColumns(a_gr);
    // From column 5 on the columns go in pairs, a narrow one and a wide one. With 9 columns the
    // pairs are 5-6 and 7-8; with 8 only 5-6 is sized, as the test on c + 1 leaves a lone last
    // column alone.
    for (int c = 5; c + 1 < m.colCount(); c += 2) {
        m.setColWidth(c, 20);
        m.setColWidth(c + 1, 75);
    }
    a_gr->widenToHeaders();
}

void TFB_QMPROD_SIEVE::Tree1Change(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(current);
    if (m_reverting)
        return;
    // The open edit is committed first so that its row carries a mark when the marks are checked.
    a_gr->commitEdit();
    if (!a_gr->model()->changedRows().isEmpty()) {
        // Edits of the shown products are not dropped unasked.
        const int answer =
            MessageBox::askYesNoCancel(this, unsavedChangesQuestion(windowTitle()), QStringLiteral("자료저장"));
        // Cancel, or Yes with a failed save, goes back to the previous node. No falls through to
        // the reload, which drops the edits.
        if (answer == MessageBox::Cancel || (answer == MessageBox::Yes && !SpeedButton3Click())) {
            // Setting the item back fires this slot again; without the flag it would ask the same
            // question a second time.
            m_reverting = true;
            Trees->visibleTree()->setCurrentItem(previous);
            m_reverting = false;
            return;
        }
    }
    guarded([&] { LoadGrid(); });
}

bool TFB_QMPROD_SIEVE::SpeedButton3Click()
{
    bool saved = false;
    guarded([&] {
        a_gr->setFocus();
        a_gr->commitEdit();
        const QList<QStringList> rows = ProdSieve_SaveRows(*a_gr->model());
        if (rows.isEmpty()) {
            saved = true; // nothing to send
            return;
        }
        DocCallResult r;
        // Two results are kept apart: ran tells whether gridWrite carried the write through, r
        // what the procedure answered. When it did not run, the function ends without a message of
        // its own.
        const bool ran = gridWrite(
            this, db(), m_stamps, ProdSieve_SavedRowIds(*a_gr->model()),
            [&] {
                r = ProdSieve_Save(db(), MyBuMunCode, MySubsiteCd, rows);
                return r.ok;
            },
            [this] { LoadGrid(); });
        if (!ran)
            return;
        if (!r.ok) {
            // The procedure's own message is shown only with return value 0 and a text; a return
            // value of 5 gives the general failure text even if a message came along.
            MessageBox::info(this, r.returnValue != 0 || r.message.isEmpty() ? QStringLiteral("저장실패") : r.message);
            return;
        }
        MessageBox::info(this, QStringLiteral("저장되었습니다"));
        // Marks go only after a successful save, so rows of a failed one stay marked and are sent
        // again next time.
        a_gr->model()->clearChangedMarks();
        saved = true;
    });
    return saved;
}
