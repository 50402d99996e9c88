/*
 * Lays out a form with the product trees beside a grid, and gives derived forms the steps to size,
 * fill and save that grid. A chosen node passes through nodeChosen, which asks about unsaved edits
 * and then calls the derived a_gr_Load. m_loading holds back selection signals that the form
 * causes itself, m_node is the node the grid belongs to, and m_stamps keeps what was read of the
 * stored grades for comparison on saving. resetGrid clears those stamps, so it has to run before
 * nodeRows takes new ones.
 */
#include "master/MaterialTreeForm.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Keys are in upper case because fillPivot looks them up with toUpper(). The captions are also how
// columns are found, so a changed one must change in the grid headers and in headColumns() too.
const QHash<QString, QString>& headColumnNames()
{
    static const QHash<QString, QString> map = {
        {"ITEM_CD", "규격코드"}, {"ITEM_NM", "사용자명"}, {"ITEMG_CD", "자재그룹코드"},
        {"ITEMG_NM", "규격명"},  {"ORD", "순서"},         {"UYN", "사용유무"}};
    return map;
}
} // namespace

MaterialTreeForm::MaterialTreeForm(const QString& objectName, const QString& title, QWidget* parent)
    : MasterForm(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    resize(1200, 700);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 2);
    SpeedButton3 = toolButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("저장"));
    SpeedButton5 = toolButton(this, QStringLiteral("SpeedButton5"), QStringLiteral("닫기"));
    tools->addWidget(SpeedButton3);
    tools->addWidget(SpeedButton5);
    tools->addStretch(1);
    outer->addLayout(tools);
    auto* body = new QHBoxLayout;
    pages = new MaterialPages(this);
    body->addWidget(pages->AdvPageControl4);
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    body->addWidget(a_gr, 1);
    outer->addLayout(body, 1);

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, &QWidget::close);
    // Clearing a tree reports a null current item, which is passed over, as is the node already
    // loaded.
    for (QTreeWidget* t : pages->trees)
        connect(t, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
            if (!m_loading && cur && cur != m_node)
                nodeChosen(cur);
        });
    // A typed cell and a ticked box arrive by different signals; both must mark the row, since
    // changedGrades() lists marked rows only.
    connect(a_gr, &QcGrid::cellChanged, this, [this](int, int row) { a_gr->model()->setChangedMark(row, true); });
    connect(a_gr, &QcGrid::checkBoxClicked, this,
            [this](int, int row, bool) { a_gr->model()->setChangedMark(row, true); });
}

// Filling the trees moves the current item several times, so m_loading is up throughout and the
// grid is loaded once, at the end. The flag is also lowered when show() throws; left up, it would
// make the form ignore every later choice of a node.
void MaterialTreeForm::showTree(const MaterialPages::Mode& mode)
{
    m_loading = true;
    QTreeWidgetItem* node = nullptr;
    try {
        node = pages->show(db(), MyBuMunCode, MySubsiteCd, MyProductCd, mode);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_node = node;
    if (node) {
        const TNodeData d = NodeData_Of(node);
        a_gr_Load(d.ITEM_CD, d.ITEMG_CD);
    } else {
        a_gr_Load(0, -1);
    }
}

// m_node still names the old node while the question is asked, so a save made from it works on the
// grid's own node.
void MaterialTreeForm::nodeChosen(QTreeWidgetItem* item)
{
    // Typed values are not dropped silently when another node is chosen.
    if (!askSaveChanges()) {
        // The tree has already moved to the new item by now. It is set back under m_loading, so
        // that this move does not ask again.
        m_loading = true;
        item->treeWidget()->setCurrentItem(m_node);
        m_loading = false;
        return;
    }
    m_node = item;
    const TNodeData d = NodeData_Of(item);
    guarded([&] { a_gr_Load(d.ITEM_CD, d.ITEMG_CD); });
}

void MaterialTreeForm::resetGrid(int rows, int fixedRows, const QStringList& headers)
{
    QcGridModel& g = *a_gr->model();
    // An open editor is cancelled first, as the cell it belongs to is about to go.
    if (a_gr->isEditing())
        a_gr->cancelEdit();
    // The stamps describe the rows being removed; the next nodeRows() takes those of the new ones.
    m_stamps.clear();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setRowCount(rows);
    g.setColCount(6);
    g.setFixedCols(0);
    g.setFixedRows(fixedRows);
    g.setColumnHeaders(headers);
    g.endUpdate();
}

// Reads the list twice when the form compares its rows. If another user stores a change between
// stamp and second read, the grid shows the new value and the stamp the old one, so the save
// stops. With the opposite order the grid could be older than its stamp, and the save would
// overwrite the change unnoticed.
qcdb::RowSet MaterialTreeForm::nodeRows(const QString& procName, int itemCd, int itemgCd)
{
    qcdb::RowSet rs = listCall(procName, itemCd, itemgCd);
    // An empty code is used just to ask whether the form compares at all, so an override has to
    // return parts for it as well.
    if (gradeParts(QString()).isEmpty())
        return rs;
    for (int i = 0; i < rs.size(); ++i) {
        if (rs.value(i, "ITEM_CD").toInt() < 0)
            continue; // the description rows
        const QString code = rs.text(i, "ITEM_CD").trimmed();
        const QString name = rs.text(i, "ITEM_NM").trimmed();
        m_stamps.take(db(), code, name.isEmpty() ? rs.text(i, "ITEMG_NM").trimmed() : name, gradeParts(code));
    }
    return listCall(procName, itemCd, itemgCd);
}

recordStamp::Key MaterialTreeForm::gradeKey(const QString& itemCd) const
{
    // The code is trimmed here as in nodeRows() and changedGrades(), so that all three name a
    // grade by the same text.
    return {{QStringLiteral("부문코드"), MyBuMunCode},
            {QStringLiteral("SUBSITE_CD"), MySubsiteCd},
            {QStringLiteral("ITEM_CD"), itemCd.trimmed()}};
}

QStringList MaterialTreeForm::changedGrades() const
{
    const QcGridModel& g = *a_gr->model();
    const int code = headColumns().code;
    QStringList out;
    // Changed rows without a code, such as blank extra rows, are left out, as no stored grade
    // belongs to them.
    for (const int r : g.changedRows())
        if (!g.cellText(code, r).trimmed().isEmpty())
            out << g.cellText(code, r).trimmed();
    return out;
}

// Returns true only when the save ran and its return value is 0. The marks are cleared only then,
// so after a failure the same rows are still listed by changedGrades() for another try. The
// SaveCall is a copy, and the caller's own is not altered by the site set here.
bool MaterialTreeForm::saveGradesChecked(const QStringList& grades, const SaveTable& doc, SaveCall how)
{
    how.withSite = true;
    how.buMunCode = MyBuMunCode;
    how.subsiteCd = MySubsiteCd;
    const std::optional<SaveOutcome> out = checkedSave(
        m_stamps, grades, [&] { return runSave(doc, how); },
        [this] {
            // The reload goes through the derived a_gr_Load with the codes of the current node;
            // with no node there is nothing to load.
            if (m_node) {
                const TNodeData d = NodeData_Of(m_node);
                a_gr_Load(d.ITEM_CD, d.ITEMG_CD);
            }
        });
    if (!out)
        return false;
    // One message whatever failed: the material registers say no more than that the save did not go through.
    if (!out->ran || out->returnValue != 0) {
        MessageBox::show(this, QStringLiteral("저장실패"), QStringLiteral("알림"), MessageBox::Buttons::Ok);
        return false;
    }
    // Stored rows are no longer unsaved: the question on closing asks only about later changes.
    a_gr->model()->clearChangedMarks();
    return true;
}

qcdb::RowSet MaterialTreeForm::listCall(const QString& procName, int itemCd, int itemgCd)
{
    qcdb::ProcCall call(db(), procName);
    call.addReturnValue();
    call.addInput("@AS_BUMUNCODE", MyBuMunCode, 9);
    call.addInput("@AS_SUBSITE_CD", MySubsiteCd, 5);
    call.addInput("@AS_PRODUCT_CD", MyProductCd, 9);
    call.addInput("@AI_ITEM_CD", itemCd);
    call.addInput("@AI_ITEMG_CD", itemgCd);
    // A failed call throws instead of giving an empty set, so an empty result means that the
    // procedure found no rows.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

// The first six fields of the pivot are its head, named by lead and trail. With 9 fields, fields
// 6, 7 and 8 add three names, so lead and trail have to hold six names together for the headers to
// fill the 9 columns.
QStringList MaterialTreeForm::layoutPivot(const qcdb::RowSet& rs, const QStringList& lead, const QStringList& trail,
                                          int extraRows)
{
    QcGridModel& g = *a_gr->model();
    const int fields = rs.columns.size();
    g.setColCount(fields);
    g.setRowCount(rs.size() + extraRows);
    QStringList names = lead;
    for (int f = 6; f < fields; ++f)
        names << rs.columns[f];
    names << trail;
    g.setColumnHeaders(names);
    return names;
}

// Finds each field's column by its caption, not by its position, so the headers must be set before
// this runs. Pivot row 0 lands in grid row firstRow, row 1 in the one after it.
void MaterialTreeForm::fillPivot(const qcdb::RowSet& rs, int firstRow, bool uynText, const PivotCell& cell)
{
    QcGridModel& g = *a_gr->model();
    const QHash<QString, QString>& head = headColumnNames();
    for (int i = 0; i < rs.size(); ++i) {
        const int row = firstRow + i;
        const int code = rs.value(i, "ITEM_CD").toInt();
        for (int f = 0; f < rs.columns.size(); ++f) {
            const QString field = rs.columns[f];
            const QString v = rs.rows[i].value(f).toString();
            // A field outside the head list is looked up under its own name, the name layoutPivot
            // gave its column.
            const int c = Grid_ColByName(g, head.value(field.toUpper(), field));
            if (c < 0)
                continue;
            // This test comes before the general head test because UYN is in that list too and
            // would otherwise be written as plain text only.
            if (field.compare("UYN", Qt::CaseInsensitive) == 0) {
                if (uynText)
                    g.setCellText(c, row, v);
                // Only "N" leaves the box unticked; an empty value counts as in use. Rows with a
                // negative code get no box.
                if (code >= 0)
                    g.addCheckBox(c, row, v != QStringLiteral("N"));
                continue;
            }
            if (head.contains(field.toUpper())) {
                g.setCellText(c, row, v);
                continue;
            }
            // The code goes along so that the form can tell description rows, which are negative,
            // from grade rows.
            cell(c, row, code, field, v);
        }
    }
}

MaterialTreeForm::HeadColumns MaterialTreeForm::headColumns() const
{
    const QcGridModel& g = *a_gr->model();
    // The values follow the member order of HeadColumns: group, name, code, user, use. They are
    // found by caption, so they hold only for the headers set at the time of the call.
    return {Grid_ColByName(g, "자재그룹코드"), Grid_ColByName(g, "규격명"), Grid_ColByName(g, "규격코드"),
            Grid_ColByName(g, "사용자명"), Grid_ColByName(g, "사용유무")};
}
