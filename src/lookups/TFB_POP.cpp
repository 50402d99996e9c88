/*
 * Runs a popup list that is loaded whole, then searched and trimmed in memory. Pop_DataLoad looks
 * up the kind, reads its rows, rebuilds pop_gr and copies the data rows to m_rows; m_shown says
 * which of them the grid shows, in grid order. Pop_Serch and removeCurrentRow work on these two
 * without the database and redraw through showRows, so grid, m_rows and m_shown must change
 * together. The add and delete buttons branch on the panel of m_kind and do nothing before a load.
 * An add can reload the list, while a delete takes out just the one row.
 */
#include "lookups/TFB_POP.h"

#include "framework/FormParts.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "lookups/core/PopKinds.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <functional>

namespace {

// The popup constructed last. Once that one is destroyed this is null, even if an older popup
// still exists.
TFB_POP* g_current = nullptr;

constexpr int kDesignWidth = 302;
constexpr int kDesignHeight = 443;

QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

qcdb::QcDatabase* qcDatabase()
{
    TERPSetData* dm = TERPSetData::instance();
    return dm ? dm->ADOConnection1 : nullptr;
}

qcdb::QcDatabase* erpDatabase()
{
    TERPSetData* dm = TERPSetData::instance();
    return dm ? dm->Erp_DataBase : nullptr;
}

// Turns a missing connection into a DbError, so that the add and delete methods report it through
// the same catch as a failed statement.
qcdb::QcDatabase& requireQc()
{
    if (qcdb::QcDatabase* db = qcDatabase())
        return *db;
    throw qcdb::DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
}

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise and would take the Enter that the grids
    // handle themselves.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFB_POP::TFB_POP(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_POP");
    setWindowTitle("FB_POP");
    g_current = this;

    pop_gr = new QcGrid("pop_gr", this);
    QcGridModel& g = *pop_gr->model();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColCount(2);
    g.setRowCount(2);
    g.setColWidth(0, 64);
    g.setColWidth(1, 198);
    g.options().editing = false;
    g.options().rowSelect = true;
    g.options().defaultRowHeight = 21;
    gridHooks::neverTyped(*pop_gr);
    gridHooks::hiddenCellsFixed(*pop_gr);
    // Space can accept as well, because nothing is typed in this grid.
    pop_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            key = 0;
            accept();
        }
    });
    connect(pop_gr, &QcGrid::cellDoubleClicked, this, [this](int, int row) {
        // A double click on the caption row does not accept.
        if (row >= pop_gr->model()->fixedRows())
            accept();
    });

    add_Panel = new QWidget(this);
    add_Panel->setObjectName("add_Panel");
    add_Panel->setFixedHeight(72);
    add_gr = new QcGrid("add_gr", add_Panel);
    add_gr->setFixedHeight(26);
    QcGridModel& a = *add_gr->model();
    a.setFixedRows(0);
    a.setFixedCols(0);
    a.setRowCount(1);
    a.options().enterMoves = GridEnterMove::Right;
    a.setCurrentCell(0, 0);
    gridHooks::hiddenCellsFixed(*add_gr);
    // add_grAutoAdvance: Enter on the last column goes on to "신규저장".
    add_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        const QcGridModel& m = *add_gr->model();
        // Finds the last column the user can see: with widths 60, 120, 0 it is column 1. Before
        // that column this handler leaves Enter alone, and enterMoves takes it to the right.
        int last = m.colCount() - 1;
        while (last > 0 && m.colWidth(last) <= 0)
            --last;
        if (m.currentCol() < last)
            return;
        // An entry that will not commit keeps the focus in its cell.
        if (add_gr->isEditing() && !add_gr->commitEdit())
            return;
        key = 0;
        // Btn_Add is created further down, which works because the member is read when the key
        // arrives, not when the handler is added.
        Btn_Add->setFocus();
    });
    // add_grGetCellColor: the entry cell being typed in stands out while the entry grid has the focus.
    add_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& style) {
        const QcGridModel& m = *add_gr->model();
        if (add_gr->gridHasFocus() && col == m.currentCol() && row == m.currentRow() && !add_gr->cellFixed(col, row))
            style.background = QColor(0, 255, 255);
    });
    Btn_Add = makeButton("Btn_Add", "신규저장", add_Panel);
    Btn_Copy = makeButton("Btn_Copy", "거래처 복사", add_Panel);
    Btn_Del = makeButton("Btn_Del", "삭제", add_Panel);
    Btn_Copy->setVisible(false);
    auto* addButtons = new QHBoxLayout;
    addButtons->addWidget(Btn_Add);
    addButtons->addWidget(Btn_Copy);
    addButtons->addWidget(Btn_Del);
    addButtons->addStretch();
    auto* addLayout = new QVBoxLayout(add_Panel);
    addLayout->setContentsMargins(2, 2, 2, 0);
    addLayout->addLayout(addButtons);
    addLayout->addStretch();
    addLayout->addWidget(add_gr);
    add_Panel->setVisible(false);
    connect(Btn_Add, &QPushButton::clicked, this, &TFB_POP::Btn_AddClick);
    connect(Btn_Copy, &QPushButton::clicked, this, &TFB_POP::Btn_CopyClick);
    connect(Btn_Del, &QPushButton::clicked, this, &TFB_POP::Btn_DelClick);

    Panel1 = formParts::okCancelPanel(this, &Btn_Ok, &Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pop_gr, 1);
    layout->addWidget(add_Panel);
    layout->addWidget(Panel1);
    resize(kDesignWidth, kDesignHeight);
}

TFB_POP::~TFB_POP()
{
    // A newer popup may have taken the place already; its pointer must stay.
    if (g_current == this)
        g_current = nullptr;
}

TFB_POP* TFB_POP::current()
{
    return g_current;
}

PopContext TFB_POP::context() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

void TFB_POP::Pop_DataLoad(const QString& kind, const PopFilter& filter)
{
    const PopKind* k = popKind(kind);
    if (!k)
        return;
    // The rows first: a database error leaves the list as it was.
    const QList<QStringList> rows = loadPopRows(*k, context(), filter, qcDatabase(), erpDatabase());

    // The pointer is kept for the add and delete buttons, so the kind must outlive the popup. Hint
    // keeps the name by which afterAdd loads again.
    m_kind = k;
    Hint = kind;
    setWindowTitle(k->caption);
    QcGridModel& g = *pop_gr->model();
    g.beginUpdate();
    g.clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColCount(k->columns.size());
    g.setRowCount(k->startRows);
    QStringList names;
    for (int c = 0; c < k->columns.size(); ++c) {
        names << k->columns[c].name;
        g.setCellText(c, 0, k->captionOf(k->columns[c].name));
    }
    g.setColumnHeaders(names);
    // Rows fill from firstDataRow, and the grid grows only when startRows is used up. With
    // startRows 2, firstDataRow 1 and three records, rows 1 to 3 are written and two rows are
    // added. With no records the starting rows stay blank.
    int target = k->firstDataRow;
    for (const QStringList& cells : rows) {
        if (target >= g.rowCount())
            g.addRow();
        for (int c = 0; c < cells.size() && c < g.colCount(); ++c)
            g.setCellText(c, target, cells[c]);
        ++target;
    }
    // The copy is taken from the grid and not from the records, so blank rows ahead of
    // firstDataRow count too and m_rows[i] matches grid row i + 1 after a load.
    m_rows.clear();
    m_shown.clear();
    for (int r = 1; r < g.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.colCount(); ++c)
            cells << g.cellText(c, r);
        m_rows << cells;
        m_shown << r - 1;
    }
    // Sizing comes after the fill, because automatic widths measure the cell texts, and before the
    // sum below, which needs the final widths.
    sizeColumns(*k);
    g.endUpdate();

    int sum = 0;
    for (int c = 0; c < g.colCount(); ++c)
        sum += std::max(0, g.colWidth(c));
    // The two Plus modes fit the window to the visible columns: widths 64 and 198 make 262, so
    // Plus30 gives 292. Design keeps whatever width the popup has now.
    switch (k->widthMode) {
    case PopWidth::Design:
        break;
    case PopWidth::Fixed:
        resize(k->formWidth, height());
        break;
    case PopWidth::Plus30:
        resize(sum + 30, height());
        break;
    case PopWidth::Plus60:
        resize(sum + 60, height());
        break;
    }

    const bool panel = k->panel != PopPanel::None;
    add_Panel->setVisible(panel);
    if (panel) {
        Btn_Copy->setVisible(k->columnIndex("CUST_CD") >= 0 && k->columnIndex("FILD_CD") >= 0);
        // The entry grid takes the names and widths of the list, so entryCell finds its cells by
        // the same column names and each stands under its own column.
        QcGridModel& a = *add_gr->model();
        a.setColCount(g.colCount());
        a.setColumnHeaders(names);
        for (int c = 0; c < g.colCount(); ++c)
            a.setColWidth(c, g.colWidth(c));
    }

    // Keeps the current cell out of a hidden column; if all are hidden it falls back to column 0.
    const int firstVisible = [&] {
        for (int c = 0; c < g.colCount(); ++c)
            if (g.colWidth(c) > 0)
                return c;
        return 0;
    }();
    g.setCurrentCell(firstVisible, k->lastRowCurrent ? g.rowCount() - 1 : 1);
}

void TFB_POP::Pop_SetCellFromField(const QString& column, const qcdb::RowSet& rs, int record, int targetRow)
{
    Grid_SetCellByCol(*pop_gr->model(), column, targetRow, rs.text(record, column));
}

void TFB_POP::sizeColumns(const PopKind& kind)
{
    QcGridModel& g = *pop_gr->model();
    const QFontMetrics fm(pop_gr->font());
    for (int c = 0; c < kind.columns.size(); ++c) {
        const int given = kind.columns[c].width;
        // A given width of 0 hides the column in either mode. Without autoSize a positive width is
        // used as it is and a negative one means the grid's default. With autoSize any other given
        // width is ignored and the widest text, caption included, decides: 87 pixels give 97, 6
        // pixels give the minimum of 20.
        if (given == 0 || (!kind.autoSize && given > 0)) {
            g.setColWidth(c, given);
            continue;
        }
        if (!kind.autoSize) {
            g.setColWidth(c, g.options().defaultColWidth);
            continue;
        }
        int w = 0;
        for (int r = 0; r < g.rowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(g.cellText(c, r)));
        g.setColWidth(c, std::max(w + 10, 20));
    }
    // Comes last so that it overrides the widths just set.
    if (kind.hideAfterFirst)
        for (int c = 1; c < g.colCount(); ++c)
            g.setColWidth(c, 0);
}

void TFB_POP::Pop_Locate(const QString& column, const QString& value)
{
    QcGridModel& g = *pop_gr->model();
    const int col = Grid_ColByName(g, column);
    if (col < 0)
        return;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (g.cellText(col, r) == value) {
            // Only the row moves; the current column stays.
            g.setCurrentCell(g.currentCol(), r);
            pop_gr->scrollToCell(g.currentCol(), r);
            return;
        }
    }
}

int TFB_POP::Pop_Serch(const QString& column, const QString& text)
{
    const int col = Grid_ColByName(*pop_gr->model(), column);
    QList<int> hits;
    // Searches the whole load and not the rows shown, so a second search is not limited by the
    // first. An unknown column gives no hits and so brings back the full list.
    if (!text.isEmpty() && col >= 0)
        hits = popMatchingRows(m_rows, col, text);
    if (hits.isEmpty())
        for (int i = 0; i < m_rows.size(); ++i)
            hits << i;
    showRows(hits);
    // The caption row is not counted.
    return pop_gr->model()->rowCount() - 1;
}

// Redraws the grid from m_rows. The indexes point into m_rows and become the new m_shown: {0, 4}
// fills grid rows 1 and 2, and row 2 then stands for m_rows[4]. With no indexes one blank data row
// remains.
void TFB_POP::showRows(const QList<int>& indexes)
{
    QcGridModel& g = *pop_gr->model();
    g.beginUpdate();
    g.setRowCount(1 + std::max<int>(1, indexes.size()));
    g.clearNormalCells();
    for (int i = 0; i < indexes.size(); ++i) {
        const QStringList& cells = m_rows[indexes[i]];
        for (int c = 0; c < cells.size() && c < g.colCount(); ++c)
            g.setCellText(c, i + 1, cells[c]);
    }
    g.endUpdate();
    m_shown = indexes;
    g.setCurrentCell(g.currentCol(), 1);
}

int TFB_POP::Pop_Prepare(const QString& cellText, const QString& codeColumn, const QString& nameColumn)
{
    // A "/" marks a cell filled by an earlier choice: "abc/12" looks for code 12 and leaves the
    // list whole, whereas "abc" narrows it by name. Both work on loaded rows, so Pop_DataLoad has
    // to come first.
    const int slash = cellText.indexOf('/');
    if (slash >= 0) {
        Pop_Locate(codeColumn, cellText.mid(slash + 1));
        return 0;
    }
    return Pop_Serch(nameColumn, cellText);
}

void TFB_POP::placeUnderCell(const QcGrid* grid, int col, int row)
{
    move(grid->cellScreenBottomLeft(col, row));
}

QString TFB_POP::chosen(const QString& column) const
{
    return Grid_GetCellByCol(*pop_gr->model(), column, pop_gr->model()->currentRow());
}

void TFB_POP::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    // FormShow: a popup opened near the bottom of the screen moves up to stay on it.
    if (QScreen* s = screen()) {
        const int screenHeight = s->geometry().height();
        // The 30 pixels are kept free below the popup. At y 700 with height 443 on a screen 1080
        // high, 1173 is too much, so it moves to y 607.
        if (y() + height() + 30 > screenHeight)
            move(x(), screenHeight - height() - 30);
    }
}

// ---- maintenance panel

QString TFB_POP::entryCell(const QString& column) const
{
    return Grid_GetCellByCol(*add_gr->model(), column, 0);
}

void TFB_POP::showMessages(const QStringList& messages)
{
    for (const QString& m : messages)
        MessageBox::info(this, m);
}

void TFB_POP::Btn_AddClick()
{
    if (!m_kind)
        return;
    // Puts text still in the editor into its cell, where entryCell reads it; a refused commit
    // stops the add.
    if (add_gr->isEditing() && !add_gr->commitEdit())
        return;
    switch (m_kind->panel) {
    case PopPanel::Supplier:
    case PopPanel::Sales:
        Pop_AddCust();
        break;
    case PopPanel::Staff:
        Pop_AddMer();
        break;
    case PopPanel::Vehicle:
        Pop_AddCar();
        break;
    case PopPanel::None:
        break;
    }
}

void TFB_POP::afterAdd(const PopEditResult& result)
{
    showMessages(result.messages);
    if (!result.reload)
        return;
    // The reload replaces m_rows and undoes any search, so the new entry can be located even if
    // the search would have hidden it. The callers run this inside their try, so a DbError from
    // the reload is reported as well.
    Pop_DataLoad(Hint);
    Pop_Locate(result.locateColumn, result.locateValue);
}

void TFB_POP::Pop_AddCust()
{
    const PopEntry e{entryCell("CUST_CD"), entryCell("CUST_NM"), entryCell("FILD_CD"), entryCell("FILD_NM")};
    try {
        afterAdd(popAddCustomer(requireQc(), *m_kind, context(), e, today()));
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
    }
}

void TFB_POP::Pop_AddMer()
{
    try {
        // The two empty fields are where Pop_AddCust passes the site's code and name.
        afterAdd(popAddStaff(requireQc(), context(), {entryCell("MER_CD"), entryCell("MER"), {}, {}}));
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
    }
}

void TFB_POP::Pop_AddCar()
{
    try {
        afterAdd(popAddVehicle(requireQc(), context(), {entryCell("CAR_CD"), entryCell("CAR_NM"), {}, {}}, today()));
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
    }
}

// Works by position, not by name: columns 0 and 1 are copied and typing starts in column 3. A kind
// that shows this button must keep its columns in that order.
void TFB_POP::Btn_CopyClick()
{
    const QcGridModel& g = *pop_gr->model();
    QcGridModel& a = *add_gr->model();
    const int row = g.currentRow();
    a.setCellText(0, 0, g.cellText(0, row));
    a.setCellText(1, 0, g.cellText(1, row));
    add_gr->setFocus();
    add_gr->editCell(3, 0);
}

void TFB_POP::Btn_DelClick()
{
    if (!m_kind || m_kind->panel == PopPanel::None)
        return;
    if (MessageBox::askYesNo(this, "해당 자료를 삭제하시겠습니까?", "경고", MessageBox::Yes) != MessageBox::Yes)
        return;
    const int row = pop_gr->model()->currentRow();
    // With the caption row current there is no entry to delete.
    if (row < pop_gr->model()->fixedRows())
        return;
    switch (m_kind->panel) {
    case PopPanel::Supplier:
    case PopPanel::Sales:
        Pop_DelCust();
        break;
    case PopPanel::Staff:
        Pop_DelMer();
        break;
    case PopPanel::Vehicle:
        Pop_DelCar();
        break;
    case PopPanel::None:
        break;
    }
}

void TFB_POP::Pop_DelCust()
{
    try {
        showMessages(popDeleteCustomerSite(requireQc(), context(), chosen("CUST_CD"), chosen("FILD_CD")));
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
        return;
    }
    // Reached only when the delete did not throw, so after a database error the row stays in the
    // list. The codes were read through chosen() while the row was still current.
    removeCurrentRow();
}

void TFB_POP::Pop_DelMer()
{
    try {
        showMessages(popDeleteStaff(requireQc(), context(), chosen("MER_CD")));
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
        return;
    }
    removeCurrentRow();
}

void TFB_POP::Pop_DelCar()
{
    try {
        showMessages(popDeleteVehicle(requireQc(), context(), chosen("CAR_CD")));
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
        return;
    }
    removeCurrentRow();
}

void TFB_POP::removeCurrentRow()
{
    QcGridModel& g = *pop_gr->model();
    const int row = g.currentRow();
    // A blank filler row has no entry in m_shown, so there is nothing to take out.
    if (row < 1 || row - 1 >= m_shown.size())
        return;
    const int index = m_shown[row - 1];
    m_rows.removeAt(index);
    QList<int> shown;
    // Every index behind the removed one moves down by one. With m_shown {0, 3, 5} and grid row 2
    // current, m_rows[3] goes and the shown list becomes {0, 4}.
    for (int i : m_shown)
        if (i != index)
            shown << (i > index ? i - 1 : i);
    // The list never becomes empty: one blank row takes the place of the last entry. This must
    // precede the next step, which relies on m_rows[0] being there.
    if (m_rows.isEmpty())
        m_rows << QStringList(QList<QString>(g.colCount()));
    // The only hit of a search was deleted, so the first row of the load is shown instead.
    if (shown.isEmpty())
        shown << 0;
    showRows(shown);
    // showRows went to row 1; this returns to the old position. After deleting row 4 of 4 the
    // current row is 3.
    g.setCurrentCell(g.currentCol(), std::min(row, g.rowCount() - 1));
}

namespace {

// The staff list "관리자" placed by `place`, the text prepared ("name/code" located by code, else searched by name).
bool pickStaffPlaced(TFmProgram* form, const std::function<void(TFB_POP&)>& place, const QString& current,
                     QString& name, QString& code)
{
    TFB_POP pop(form);
    // The codes must be copied before Pop_DataLoad, which passes them to the query through
    // context().
    form->copyContextTo(&pop);
    place(pop);
    pop.Pop_DataLoad(QStringLiteral("관리자"));
    pop.Pop_Prepare(current, QStringLiteral("MER_CD"), QStringLiteral("MER"));
    // On cancel name and code keep the caller's values.
    if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
        return false;
    // Read here because the popup, and its grid with it, is gone on return.
    name = pop.chosen(QStringLiteral("MER"));
    code = pop.chosen(QStringLiteral("MER_CD"));
    return true;
}

} // namespace

bool TFB_POP::PickStaff(TFmProgram* form, const QcGrid* grid, int col, int row, QString& name, QString& code)
{
    // Capturing by reference holds because pickStaffPlaced calls the function before it returns.
    return pickStaffPlaced(
        form, [&](TFB_POP& pop) { pop.placeUnderCell(grid, col, row); }, grid->model()->cellText(col, row), name, code);
}

bool TFB_POP::PickStaff(TFmProgram* form, const QWidget* under, const QString& current, QString& name, QString& code)
{
    return pickStaffPlaced(
        form, [&](TFB_POP& pop) { pop.placeUnder(under); }, current, name, code);
}

void TFB_POP::placeUnder(const QWidget* widget)
{
    // The point at x 0 and y equal to the height lies just below the widget's lower left corner,
    // so the popup does not cover it.
    if (widget)
        move(widget->mapToGlobal(QPoint(0, widget->height())));
}
