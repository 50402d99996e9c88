/*
 * Lists the grades of a material node with a tick column and a range column for each sieve, and
 * saves them as one record per ticked sieve. FormShow runs a preparing procedure and shows the
 * tree; a_gr_Load then turns the database rows of a node into grid columns. Grid rows 1 to 3 keep
 * column data at zero height, and saving takes the sieve code from row 1, so load and save must
 * agree on this layout. The range cells are edited in Panel2, whose Enter key is steered by
 * eventFilter.
 */
#include "master/TFB_QMSIEVE.h"

#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "master/core/SieveRange.h"
#include "master/core/StandardGrids.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TFB_QMSIEVE::TFB_QMSIEVE(QWidget* parent)
    : MaterialTreeForm(QStringLiteral("FB_QMSIEVE"), QStringLiteral("자재별 입도기준"), parent)
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pl = new QHBoxLayout(Panel2);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(1);
    Edit3 = new QLineEdit(Panel2);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit4 = new QLineEdit(Panel2);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    pl->addWidget(Edit3, 1);
    pl->addWidget(new QLabel(QStringLiteral("-"), Panel2));
    pl->addWidget(Edit4, 1);
    // Focus given to the panel lands in the lower edit, where typing starts.
    Panel2->setFocusProxy(Edit3);
    Panel2->hide();
    // Enter in the range edits is handled here, so that it never reaches the grid behind them.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);

    // The ticks and ranges of each sieve are typed; Enter opens a range's two edits.
    const auto layout = std::make_shared<const GridLayout>(standardGrids::materialSieves_Layout());
    FieldBehaviour::install(a_gr, *layout, this, layout);
    a_gr->editLink.add([this](int, int) {
        QcGrid::EditLink link;
        link.widget = Panel2;
        link.setText = [this](const QString& t) {
            // The first "-" splits the text: "10-20" gives 10 and 20. A text without one fills
            // both edits, so "15" becomes 15 and 15, and an empty cell leaves both empty.
            const int at = t.indexOf('-');
            if (at < 0) {
                Edit3->setText(t);
                Edit4->setText(t);
            } else {
                Edit3->setText(t.left(at).trimmed());
                Edit4->setText(t.mid(at + 1).trimmed());
            }
            Edit3->setFocus();
        };
        link.takesEnter = true; // Enter moves from the lower edit to the upper one
        link.text = [this] {
            // A blank upper edit takes the lower value, so typing 15 and leaving the second edit
            // empty yields the pair 15 and 15. The reverse is not filled in: a blank lower edit is
            // joined as it stands.
            if (!Edit3->text().isEmpty() && Edit4->text().trimmed().isEmpty())
                Edit4->setText(Edit3->text());
            return SieveRange_Join(Edit3->text(), Edit4->text());
        };
        return link;
    });
}

TFB_QMSIEVE::~TFB_QMSIEVE()
{
    // Done while Panel2 and its edits still exist, since the link's functions refer to them
    // through this form.
    releaseEditors(a_gr);
}

void TFB_QMSIEVE::FormShow()
{
    qcdb::ProcCall ins(db(), QStringLiteral("QMITEM_SIEVE_INS02_SP"));
    ins.addReturnValue();
    ins.addInput("@ASBUMUNCODE", MyBuMunCode);
    ins.addInput("@ASSITE_CD", MySubsiteCd);
    // A failed procedure throws, so the tree is not shown on top of a preparation that did not
    // happen.
    if (!ins.execute())
        throw qcdb::DbError(ins.error());
    MaterialPages::Mode mode;
    mode.subtreeProc = QStringLiteral("QMITEM_TLIST02_SP");
    mode.catalogueTest = false;
    mode.siteOptions = false;
    mode.unusedMark = false;
    showTree(mode);
}

void TFB_QMSIEVE::a_gr_Load(int itemCd, int itemgCd)
{
    // Resetting comes before the early returns: a node without a group (-1) or without rows must
    // not keep showing the grades of the node before.
    resetGrid(2, 1, {"규격명", "사용자명"});
    if (itemgCd == -1)
        return;
    const qcdb::RowSet rs = nodeRows(QStringLiteral("QMITEM_SIEVE_LIST01"), itemCd, itemgCd);
    QcGridModel& g = *a_gr->model();
    if (rs.isEmpty())
        return;
    g.beginUpdate();
    const QStringList names =
        layoutPivot(rs, {"규격명", "사용자명"}, {"사용유무", "자재그룹코드", "규격코드", "순서"}, 1);
    // The codes -5, -6 and -4 carry column data, the others belong to grades. The text of -5 also
    // becomes the visible heading in row 0, and -4 adds to it in brackets, so "25" followed by
    // "mm" reads "25(mm)". That needs -5 to be handled before -4 for a column, as -5 overwrites
    // the heading.
    fillPivot(rs, 1, true, [&](int c, int row, int code, const QString& field, const QString& v) {
        if (code == -5) {
            g.setCellText(c, row, v);
            g.setCellText(c, 0, v);
        } else if (code == -6) {
            g.setCellText(c, row, v);
        } else if (code == -4) {
            g.setCellText(c, row, v);
            if (!v.trimmed().isEmpty())
                g.setCellText(c, 0, g.cellText(c, 0) + "(" + v.trimmed() + ")");
        } else if (field.contains(QStringLiteral("CUYN"))) {
            // Each tick field gets a check box, ticked for "Y" alone; an empty value gives an
            // unticked box.
            g.addCheckBox(c, row, v.trimmed() == QStringLiteral("Y"));
        } else if (!v.trimmed().isEmpty()) {
            g.setCellText(c, row, SieveRange_Format(v));
        }
    });
    const QFontMetrics fm(a_gr->font());
    for (int c = 0; c < g.colCount(); ++c) {
        // Rows 1 to 3 are skipped because they are hidden below and their texts would widen
        // columns for nothing. Widths stay between 30 and 240: a text of 12 pixels gives 22,
        // raised to 30, and one of 300 is cut to 240.
        int w = 30;
        for (int r = 0; r < g.rowCount(); ++r)
            if (r == 0 || r > 3)
                w = qMax(w, fm.horizontalAdvance(g.cellText(c, r)) + 10);
        g.setColWidth(c, qMin(w, 240));
    }
    for (int r = 1; r <= 3; ++r)
        g.setRowHeight(r, 0);
    // Width 0 hides these columns but keeps their cells readable. It has to follow the measuring
    // loop, which would give them at least 30 again.
    for (const char* hidden : {"자재그룹코드", "규격코드", "순서", "사용유무"})
        g.setColWidth(Grid_ColByName(g, hidden), 0);
    for (int c = 2; c < g.colCount(); ++c) {
        const QString n = names.value(c);
        if (n.contains(QStringLiteral("C_")))
            g.setColWidth(c, 75);
        else if (n.contains(QStringLiteral("CUYN_"))) {
            // The heading of a tick column is spread over the range column beside it, so one sieve
            // name stands above both, 95 pixels wide.
            g.setColWidth(c, 20);
            g.mergeCells(c, 0, 2, 1);
        }
    }
    g.setCellText(Grid_ColByName(g, "규격명"), 0, QStringLiteral("종    류"));
    g.setCellText(Grid_ColByName(g, "사용자명"), 0, QStringLiteral("사용자명"));
    g.setFixedCols(2);
    // Filling the grid is no edit; a mark left here would make an untouched grade count as changed
    // and be saved.
    g.clearChangedMarks();
    g.endUpdate();
    a_gr->widenToHeaders();
}

bool TFB_QMSIEVE::SpeedButton3Click()
{
    // An open edit that is refused stops the save, so the grid is not stored without the value
    // being typed.
    if (a_gr->isEditing() && !a_gr->commitEdit())
        return false;
    QcGridModel& g = *a_gr->model();
    const QList<int> marked = g.changedRows();
    if (marked.isEmpty())
        return true;
    SaveTable doc({"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "SIEVE_CD", "MAX_SIEVE", "MIN_SIEVE", "UYN"});
    const HeadColumns h = headColumns();
    const int cG = h.group, cN = h.name, cI = h.code, cU = h.user, cUse = h.use;
    for (int r : marked) {
        // The in-use flag belongs to the grade and is repeated in each of its records.
        const QString uyn = g.isChecked(cUse, r) ? QStringLiteral("Y") : QStringLiteral("N");
        bool any = false;
        for (int c = 2; c < g.colCount(); ++c) {
            // Only ticked sieves are sent; a range typed beside an unticked one is left out. With
            // two of three sieves ticked, the grade yields two records.
            if (!g.columnHeaders().value(c).contains(QStringLiteral("CUYN_")) || !g.isChecked(c, r))
                continue;
            QString lo, hi;
            // The range stands in the column right of its tick. The upper limit is added first
            // below, following the order MAX_SIEVE, MIN_SIEVE of the table's columns.
            SieveRange_Split(g.cellText(c + 1, r), lo, hi);
            doc.addRow({g.cellText(cI, r), g.cellText(cU, r), g.cellText(cG, r), g.cellText(cN, r), g.cellText(c, 1),
                        hi, lo, uyn});
            any = true;
        }
        // A grade whose sieves were all unticked is named once, so that none stays required.
        if (!any)
            doc.addRow({g.cellText(cI, r), g.cellText(cU, r), g.cellText(cG, r), g.cellText(cN, r), QString(),
                        QString(), QString(), uyn});
    }
    SaveCall how;
    how.procName = QStringLiteral("QMITEM_SIEVE_UDT01_SP");
    how.fileName = QStringLiteral("QMITEM_SIEVE.xml");
    how.root = QStringLiteral("QMSIEVE");
    how.atNames = false;
    how.withMessages = false;
    return saveGradesChecked(changedGrades(), doc, how);
}

GridStamps::Parts TFB_QMSIEVE::gradeParts(const QString& itemCd) const
{
    return {{QStringLiteral("QMITEM_SIEVE"), gradeKey(itemCd)}};
}

bool TFB_QMSIEVE::eventFilter(QObject* obj, QEvent* e)
{
    if ((obj == Edit3 || obj == Edit4) && e->type() == QEvent::KeyPress) {
        // Both Enter keys, main and keypad, are handled; other keys go on to the edit as usual.
        // Returning true in the branches below is what stops the key here.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return TFmProgram::eventFilter(obj, e);
        if (obj == Edit3) {
            Edit4->setFocus();
            // The old upper limit is selected so that typing replaces it.
            Edit4->selectAll();
            return true;
        }
        QcGridModel& m = *a_gr->model();
        // The position is taken before the commit ends the edit. If the commit is refused, the key
        // is still swallowed and the editor keeps the focus.
        const int col = m.currentCol(), row = m.currentRow();
        if (!a_gr->commitEdit())
            return true;
        a_gr->setFocus();
        // On to the next range cell of the row.
        for (int c = col + 1; c < m.colCount(); ++c)
            if (a_gr->cellEditable(c, row)) {
                m.setCurrentCell(c, row);
                break;
            }
        return true;
    }
    return TFmProgram::eventFilter(obj, e);
}
