/*
 * Keeps two linked lists, customers in a_gr and the delivery sites of the current customer in
 * b_gr, with a second page that lists customers. A search fills the customers and then loads the
 * sites of the first row; moving to another row loads that customer's sites. New entries are put
 * into the grid, inserted by a stored procedure and taken out again if it refuses. Updates and
 * deletions pass through registerWrite with the stamps taken when the list was read, so reading a
 * list has to renew its stamps too. m_custRow remembers the row whose sites were last asked for.
 */
#include "master/TFB_QMCUST.h"

#include "framework/DialogSave.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "master/RegisterWrite.h"
#include "master/TFB_QMCUST_ED.h"
#include "master/core/Customers.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first entry is the one a new combo box starts with, so the first search uses it. The chosen
// text itself goes to Cust_Search, so changing a word here changes what is searched for.
const QStringList kKinds = {"전체", "자재", "영업", "기타"};
// These names are appended to the grid columns in a Document_Call, and the callers append the
// values in the same order: MyBuMunCode, then MySubsiteCd. Changing the order on one side only
// would put values under the wrong names.
const QStringList kCustKeys = {"부문코드", "SUBSITE_CD"};
// A site carries its customer's code and name as well, which come from a_gr because the dialog for
// sites is not given them.
const QStringList kFildKeys = {"부문코드", "SUBSITE_CD", "CUST_CD", "CUST_NM"};

// Taken from this computer's clock; the same form serves as the preset IN_DATE and as the date for
// drawing codes.
QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

// The result follows the order of the columns asked for, not that of the grid, so entry i belongs
// to columns[i]. The edit methods rely on this when they fill a dialog or put a row back.
QStringList rowValues(QcGrid* grid, int row, const QStringList& columns)
{
    QStringList values;
    for (const QString& c : columns)
        values << Grid_GetCellByCol(*grid->model(), c, row);
    return values;
}

// value(i) gives an empty string past the end, so a list that is too short blanks the remaining
// cells: three columns with two values leave the third cell empty.
void setRowValues(QcGrid* grid, int row, const QStringList& columns, const QStringList& values)
{
    for (int i = 0; i < columns.size(); ++i)
        Grid_SetCellByCol(*grid->model(), columns[i], row, values.value(i));
}

// Hands the two new widgets back through the pointer references, so the members of either page can
// be set by one function. The bar belongs to the parent, and the widgets to the bar.
QWidget* filterBar(QWidget* parent, QComboBox*& kind, QLineEdit*& find, const QString& kindName,
                   const QString& findName)
{
    auto* bar = new QWidget(parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    kind = new QComboBox(bar);
    kind->setObjectName(kindName);
    kind->addItems(kKinds);
    find = new QLineEdit(bar);
    find->setObjectName(findName);
    const QString pale = QStringLiteral("background-color: rgb(255, 255, 221);");
    kind->setStyleSheet(QStringLiteral("QComboBox { ") + pale + " }");
    find->setStyleSheet(pale);
    find->setMinimumWidth(200);
    h->addWidget(new QLabel(QStringLiteral("거래구분"), bar));
    h->addWidget(kind);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("거래처찾기"), bar));
    h->addWidget(find);
    h->addStretch(1);
    return bar;
}

} // namespace

TFB_QMCUST::TFB_QMCUST(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_QMCUST");
    setWindowTitle(QStringLiteral("거래처.납품처등록"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName("AdvPageControl1");
    layout->addWidget(AdvPageControl1);

    // Page 1: customers and, below, the sites of the chosen customer.
    auto* page1 = new QWidget;
    auto* v1 = new QVBoxLayout(page1);
    v1->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    Btn_Add = Master_ToolButton(page1, "Btn_Add", QStringLiteral("신규등록"));
    Btn_Edit = Master_ToolButton(page1, "Btn_Edit", QStringLiteral("수정"));
    Btn_Delete = Master_ToolButton(page1, "Btn_Delete", QStringLiteral("삭제"));
    Btn_Serch = Master_ToolButton(page1, "Btn_Serch", QStringLiteral("조회"));
    QToolButton* close1 = Master_ToolButton(page1, "SpeedButton7", QStringLiteral("닫기"));
    for (QToolButton* b : {Btn_Add, Btn_Edit, Btn_Delete, Btn_Serch})
        tools->addWidget(b);
    tools->addStretch(1);
    tools->addWidget(close1);
    v1->addLayout(tools);
    v1->addWidget(filterBar(page1, Cbo_CustKind, Edt_Cust, "Cbo_CustKind", "Edt_Cust"));
    auto* split = new QSplitter(Qt::Vertical, page1);
    a_gr = new QcGrid("a_gr", split);
    auto* lower = new QTabWidget(split);
    lower->setObjectName("AdvPageControl2");
    auto* sitePage = new QWidget;
    auto* v2 = new QVBoxLayout(sitePage);
    v2->setContentsMargins(2, 2, 2, 2);
    auto* siteTools = new QHBoxLayout;
    Btn_Add_Nap = Master_ToolButton(sitePage, "Btn_Add_Nap", QStringLiteral("신규등록"));
    Btn_Edit_Nap = Master_ToolButton(sitePage, "Btn_Edit_Nap", QStringLiteral("수정"));
    Btn_Delete_Nap = Master_ToolButton(sitePage, "Btn_Delete_Nap", QStringLiteral("삭제"));
    for (QToolButton* b : {Btn_Add_Nap, Btn_Edit_Nap, Btn_Delete_Nap})
        siteTools->addWidget(b);
    siteTools->addStretch(1);
    v2->addLayout(siteTools);
    b_gr = new QcGrid("b_gr", sitePage);
    v2->addWidget(b_gr, 1);
    lower->addTab(sitePage, QStringLiteral("납품처등록"));
    // The splitter takes its children in the order they were created with it as parent: a_gr is 0,
    // the tab with the sites is 1. Creating them the other way round would swap the 3:2 share of
    // the height.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    v1->addWidget(split, 1);
    AdvPageControl1->addTab(page1, QStringLiteral("거래처.납품처등록"));

    // Page 2: the customers in use.
    auto* page2 = new QWidget;
    auto* v3 = new QVBoxLayout(page2);
    v3->setContentsMargins(2, 2, 2, 2);
    auto* tools2 = new QHBoxLayout;
    Btn_Serch2 = Master_ToolButton(page2, "Btn_Serch2", QStringLiteral("조회"));
    QToolButton* print = Master_ToolButton(page2, "Btn_Print", QStringLiteral("인쇄"));
    QToolButton* close2 = Master_ToolButton(page2, "SpeedButton7_2", QStringLiteral("닫기"));
    tools2->addWidget(Btn_Serch2);
    tools2->addWidget(print);
    tools2->addStretch(1);
    tools2->addWidget(close2);
    v3->addLayout(tools2);
    v3->addWidget(filterBar(page2, Cbo_CustKind2, Edt_Cust2, "Cbo_CustKind2", "Edt_Cust2"));
    lst_gr = new QcGrid("lst_gr", page2);
    v3->addWidget(lst_gr, 1);
    AdvPageControl1->addTab(page2, QStringLiteral("거래처등록현황"));
    PageControl_Style1(AdvPageControl1);
    PageControl_Style1(lower);

    // Both customer grids get the same columns, so a lookup by name such as CUST_NM works in
    // either.
    for (QcGrid* g : {a_gr, lst_gr})
        Master_ListGrid(g, Cust_Columns(), Cust_Captions());
    Master_ListGrid(b_gr, Fild_Columns(), Fild_Captions());
    // A column of width 0 counts as fixed.

    connect(Btn_Add, &QToolButton::clicked, this, &TFB_QMCUST::Btn_AddClick);
    connect(Btn_Edit, &QToolButton::clicked, this, &TFB_QMCUST::Btn_EditClick);
    connect(Btn_Delete, &QToolButton::clicked, this, &TFB_QMCUST::Btn_DeleteClick);
    connect(Btn_Serch, &QToolButton::clicked, this, &TFB_QMCUST::Btn_SerchClick);
    connect(Btn_Add_Nap, &QToolButton::clicked, this, &TFB_QMCUST::Btn_Add_NapClick);
    connect(Btn_Edit_Nap, &QToolButton::clicked, this, &TFB_QMCUST::Btn_Edit_NapClick);
    connect(Btn_Delete_Nap, &QToolButton::clicked, this, &TFB_QMCUST::Btn_Delete_NapClick);
    connect(Btn_Serch2, &QToolButton::clicked, this, &TFB_QMCUST::Btn_Serch2Click);
    connect(close1, &QToolButton::clicked, this, &QWidget::close);
    connect(close2, &QToolButton::clicked, this, &QWidget::close);
    // A move within the same row does not read the sites again; only a row other than the one last
    // loaded does.
    connect(a_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (row != m_custRow)
            a_grSelectCell(row);
    });
    // The find boxes look through the rows already in the grid and run no query, so a customer
    // outside the chosen kind is not found until a new search.
    connect(Edt_Cust, &QLineEdit::textChanged, this,
            [this](const QString& text) { Grid_FindInCol(*a_gr->model(), "CUST_NM", text, QStringLiteral("유사")); });
    connect(Edt_Cust2, &QLineEdit::textChanged, this,
            [this](const QString& text) { Grid_FindInCol(*lst_gr->model(), "CUST_NM", text, QStringLiteral("유사")); });
    // Copying by index works because both boxes are filled from kKinds. Only the kind is carried
    // over, and only towards page 2; the list there waits for its own search button.
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            Cbo_CustKind2->setCurrentIndex(Cbo_CustKind->currentIndex());
    });
}

// Only the first show reads the data. Showing the window again keeps the page, the kind and the
// current row as they were left.
void TFB_QMCUST::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFB_QMCUST::FormShow()
{
    AdvPageControl1->setCurrentIndex(0);
    Btn_SerchClick();
}

// Reads the lists again without changing the page, unlike FormShow; the current row still goes
// back to 1.
void TFB_QMCUST::MyFormCurrenDataLoad()
{
    Btn_SerchClick();
}

void TFB_QMCUST::Btn_SerchClick()
{
    guarded([&] {
        // Row 1 may hold another customer after the search, so the remembered row is made one that
        // no grid row matches. Otherwise the sites of the old row 1 could be taken for current.
        m_custRow = -1;
        // The stamps are read before the list. A change another user makes between the two reads
        // then shows up as a difference at the next write instead of passing unnoticed.
        m_custStamps.take(db(), MyBuMunCode, MySubsiteCd);
        Master_FillList(a_gr, Cust_Search(db(), MyBuMunCode, MySubsiteCd, Cbo_CustKind->currentText(), false));
        a_gr->model()->setCurrentCell(a_gr->model()->currentCol(), 1);
        // Called directly because the current cell may have been in row 1 already, in which case
        // the move above need not signal anything.
        a_grSelectCell(1);
    });
}

// Passes true as the last argument where the first page passes false, which is what sets this list
// apart. No stamps are taken, because the edit and delete methods work on a_gr and b_gr only.
void TFB_QMCUST::Btn_Serch2Click()
{
    guarded([&] {
        Master_FillList(lst_gr, Cust_Search(db(), MyBuMunCode, MySubsiteCd, Cbo_CustKind2->currentText(), true));
    });
}

// Loads the sites of the customer in the given row. A row without a code, such as the blank one of
// an empty list, empties b_gr without asking the database for sites.
void TFB_QMCUST::a_grSelectCell(int row)
{
    // Set before the reading, so a signal for the same row in the meantime does not start a second
    // load. After a failed load the row still counts as loaded, and a new search or a move to
    // another row tries again.
    m_custRow = row;
    guarded([&] {
        const QString code = Grid_GetCellByCol(*a_gr->model(), "CUST_CD", row).trimmed();
        // No customer code is given here: the stamps are taken by MyBuMunCode and MySubsiteCd, and
        // are renewed with each change of customer.
        m_fildStamps.take(db(), MyBuMunCode, MySubsiteCd);
        Master_FillList(b_gr, code.isEmpty() ? QList<QStringList>() : Fild_List(db(), MyBuMunCode, MySubsiteCd, code));
        sizeSites();
    });
}

// Finds a row again after a list was reread. Row 0 holds the captions, so the search starts at 1.
// The cell is trimmed but the code is not, so callers have to pass it trimmed. If the code is
// gone, the current row is the answer.
int TFB_QMCUST::rowOfCode(QcGrid* grid, const QString& codeColumn, const QString& code)
{
    QcGridModel& m = *grid->model();
    for (int r = 1; r < m.rowCount(); ++r)
        if (Grid_GetCellByCol(m, codeColumn, r).trimmed() == code)
            return r;
    return m.currentRow();
}

// Fits the columns and then hides the run from ORD_NM to CHK_POST; the zero widths come last so
// that they have the final say. The run goes by position, so a column inserted between the two is
// hidden as well. If either name is missing its index is -1 and the loop hides nothing.
void TFB_QMCUST::sizeSites()
{
    Master_FitColumns(b_gr);
    QcGridModel& m = *b_gr->model();
    for (int c = Grid_ColByName(m, "ORD_NM"); c >= 0 && c <= Grid_ColByName(m, "CHK_POST"); ++c)
        m.setColWidth(c, 0);
}

// Gives the row a new entry goes into. An empty list still has a blank row 1, which is used first;
// otherwise a row is added. With captions and one customer the count is 2, the new row makes it 3,
// and the entry goes to row 2.
int TFB_QMCUST::targetRow(QcGrid* grid, const QString& codeColumn)
{
    QcGridModel& m = *grid->model();
    int row = 1;
    if (!Grid_GetCellByCol(m, codeColumn, 1).trimmed().isEmpty()) {
        m.addRow();
        row = m.rowCount() - 1;
    }
    // In a_gr this move can signal a_grSelectCell while the new row is still blank, which empties
    // the site list before the values are written.
    m.setCurrentCell(m.currentCol(), row);
    return row;
}

// Takes a row out but keeps at least one below the captions: at a count of 2 the row is only
// blanked, at 3 it is removed. targetRow depends on that blank row to start an empty list.
void TFB_QMCUST::dropRow(QcGrid* grid, int row)
{
    QcGridModel& m = *grid->model();
    if (m.rowCount() <= 2)
        m.clearRow(row);
    else
        m.removeRows(row, 1);
}

void TFB_QMCUST::Btn_AddClick()
{
    guarded([&] {
        TFB_QMCUST_ED dialog(this);
        dialog.KindChoices = Cust_KindChoices(db(), MyBuMunCode, MySubsiteCd);
        dialog.setValue("IN_DATE", today());
        dialog.setValue("CUST_KIND", Cbo_CustKind->currentText());
        // Chosen anew at each attempt, since a refused insert gives its row up again. It is read
        // after the dialog only when the save succeeded.
        int row = -1;
        const bool saved = dialogSave::execUntilSaved(&dialog, [&] {
            if (dialog.value("CUST_NM").trimmed().isEmpty()) {
                MessageBox::info(this, QStringLiteral("거래처명이 없어서 등록할수 없습니다."));
                return false;
            }
            QString code = dialog.value("CUST_CD").trimmed();
            // A typed code is used as it is, and only an empty field draws one. The drawn code is
            // not written back to the dialog, so another attempt with the field still empty draws
            // again.
            if (code.isEmpty()) {
                const CodeDraw draw = Cust_DrawCode(db(), "QB_QMCUST", "QM_CUST", "CUST_CD", today());
                // A draw can bring a message along with a code, so the message does not end the
                // save; only an empty code does, in the check that follows.
                if (!draw.message.isEmpty())
                    MessageBox::info(this, draw.message);
                code = draw.code;
            }
            if (code.isEmpty()) {
                MessageBox::info(this,
                                 QStringLiteral("거래처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"));
                return false;
            }
            // The entry goes into the grid before the insert is tried. On refusal dropRow undoes
            // it, leaving either the blank row or the list without the added one.
            row = targetRow(a_gr, "CUST_CD");
            QStringList values;
            // The code is put through Cust_CodeText, and the grid, the insert and the stamp all
            // get that text. Later edits look the stamp up by the code in the grid, so the forms
            // must not differ.
            for (const QString& c : Cust_Columns())
                values << (c == "CUST_CD" ? Cust_CodeText(code) : dialog.value(c));
            setRowValues(a_gr, row, Cust_Columns(), values);
            const DocCallResult r =
                Document_Call(db(), "QM_CUST_INS_01_SP", "QM_CUST_INS_01_SP.xml", "QM_CUST", Cust_Columns() + kCustKeys,
                              {values + QStringList{MyBuMunCode, MySubsiteCd}}, false);
            if (!r.ok) {
                MessageBox::info(this, r.message);
                dropRow(a_gr, row);
                return false;
            }
            m_custStamps.retake(db(), Cust_CodeText(code)); // a row of this user's, compared from now on
            return true;
        });
        if (!saved)
            return;
        Master_FitColumns(a_gr);
        // Called directly because targetRow has already made this the current row: the row signal
        // may have come while the code was still missing, and none follows for the same row.
        a_grSelectCell(row);
    });
}

void TFB_QMCUST::Btn_EditClick()
{
    guarded([&] {
        // Not const: if the list is reread during the save, the customer may turn up in a
        // different row.
        int row = a_gr->model()->currentRow();
        const QString code = Grid_GetCellByCol(*a_gr->model(), "CUST_CD", row).trimmed();
        if (code.isEmpty())
            return;
        TFB_QMCUST_ED dialog(this);
        dialog.Hint = QStringLiteral("수정");
        dialog.KindChoices = Cust_KindChoices(db(), MyBuMunCode, MySubsiteCd);
        // Kept to put the row back when the update does not go through, because the grid takes the
        // dialog's values before the database does.
        const QStringList before = rowValues(a_gr, row, Cust_Columns());
        for (int i = 0; i < Cust_Columns().size(); ++i)
            dialog.setValue(Cust_Columns()[i], before[i]);
        const bool saved = dialogSave::execUntilSaved(&dialog, [&] {
            QStringList values;
            for (const QString& c : Cust_Columns())
                values << dialog.value(c);
            setRowValues(a_gr, row, Cust_Columns(), values);
            // Declared outside the callback that sets it, so a refusal's message can still be
            // shown once registerWrite has returned.
            DocCallResult r;
            // The text names the customer by code and former name, for example "12 ABC", because
            // the name in the dialog may have just been changed.
            const bool ran = registerWrite(
                this, db(), m_custStamps, code,
                code + QStringLiteral(" ") + before.value(Cust_Columns().indexOf("CUST_NM")), false,
                [&] {
                    r = Document_Call(db(), "QM_CUST_UDT_01_SP", "QM_CUST_UDT_01_SP.xml", "QM_CUST",
                                      Cust_Columns() + kCustKeys, {values + QStringList{MyBuMunCode, MySubsiteCd}},
                                      true);
                    return r.ok ? SaveResult::saved() : SaveResult::notRun(r.message);
                },
                [&] {
                    // The list read again, and the dialog shows the stored customer.
                    Btn_SerchClick();
                    // The search has moved to row 1, so the customer is looked up by code:
                    // deleting the customer in row 2 would bring the one in row 5 to row 4. The
                    // outer row is updated because the steps after registerWrite use it.
                    row = rowOfCode(a_gr, "CUST_CD", code);
                    a_gr->model()->setCurrentCell(a_gr->model()->currentCol(), row);
                    const QStringList stored = rowValues(a_gr, row, Cust_Columns());
                    for (int i = 0; i < Cust_Columns().size(); ++i)
                        dialog.setValue(Cust_Columns()[i], stored[i]);
                });
            if (!ran) {
                setRowValues(a_gr, row, Cust_Columns(), before);
                return false;
            }
            if (!r.ok) {
                // The table kept the old values: so does the list.
                setRowValues(a_gr, row, Cust_Columns(), before);
                MessageBox::info(this, r.message);
                return false;
            }
            return true;
        });
        // A cancelled dialog gets no message.
        if (saved)
            MessageBox::info(this, QStringLiteral("저장되었습니다!"), QStringLiteral("저장"));
        // Done after a cancel as well, since a reread during the save may have replaced the
        // contents of the list.
        Master_FitColumns(a_gr);
    });
}

void TFB_QMCUST::Btn_DeleteClick()
{
    guarded([&] {
        const int row = a_gr->model()->currentRow();
        const QString code = Grid_GetCellByCol(*a_gr->model(), "CUST_CD", row).trimmed();
        if (code.isEmpty())
            return;
        if (MessageBox::askYesNo(this, QStringLiteral("거래처를 삭제하시겠습니까?"), QStringLiteral("경고")) !=
            MessageBox::Yes)
            return;
        DocCallResult r;
        r.ok = true; // a customer another user removed already leaves the list all the same
        const bool ran = registerWrite(
            this, db(), m_custStamps, code,
            code + QStringLiteral(" ") + Grid_GetCellByCol(*a_gr->model(), "CUST_NM", row), true,
            [&] {
                // The names and the values pair up by position, so both lists have to be kept in
                // the same order and length.
                r = Positional_Call(db(), "QM_CUST_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_CUST_CD"},
                                    {MyBuMunCode, MySubsiteCd, code});
                return r.ok ? SaveResult::saved() : SaveResult::notRun(r.message);
            },
            [&] { Btn_SerchClick(); });
        if (!ran)
            return;
        if (!r.ok) {
            MessageBox::info(this, r.message);
            return;
        }
        dropRow(a_gr, row);
        Master_FitColumns(a_gr);
        // After deleting row 3 of 5 the former row 4 is row 3, the same number with another
        // customer, so comparing row numbers would not notice the change. The sites are therefore
        // loaded directly.
        a_grSelectCell(a_gr->model()->currentRow());
    });
}

void TFB_QMCUST::Btn_Add_NapClick()
{
    guarded([&] {
        // The customer is read before the dialog opens, and the new site goes to that customer
        // whatever is entered. Without a customer code there is nothing to attach a site to, hence
        // the early return.
        const int custRow = a_gr->model()->currentRow();
        const QString custCd = Grid_GetCellByCol(*a_gr->model(), "CUST_CD", custRow).trimmed();
        const QString custNm = Grid_GetCellByCol(*a_gr->model(), "CUST_NM", custRow);
        if (custCd.isEmpty()) {
            MessageBox::info(this, QStringLiteral("거래처등록을 먼저하세요!"));
            return;
        }
        TFB_QMCUST_FILD_ED dialog(this);
        dialog.setValue("IN_DATE", today());
        const bool saved = dialogSave::execUntilSaved(&dialog, [&] {
            if (dialog.value("FILD_NM").trimmed().isEmpty()) {
                MessageBox::info(this, QStringLiteral("납품처이 없어서 등록할수 없습니다."));
                return false;
            }
            QString code = dialog.value("FILD_CD").trimmed();
            // Site codes are drawn like those of customers, but against their own table and
            // column, QM_CUST_FILD and FILD_CD.
            if (code.isEmpty()) {
                const CodeDraw draw = Cust_DrawCode(db(), "QB_QMCUST_FILD", "QM_CUST_FILD", "FILD_CD", today());
                if (!draw.message.isEmpty())
                    MessageBox::info(this, draw.message);
                code = draw.code;
            }
            if (code.isEmpty()) {
                MessageBox::info(this,
                                 QStringLiteral("납품처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"));
                return false;
            }
            // Local to the attempt, unlike in Btn_AddClick: no further list depends on a site, so
            // nothing has to be loaded for this row afterwards.
            const int row = targetRow(b_gr, "FILD_CD");
            QStringList values;
            for (const QString& c : Fild_Columns())
                values << (c == "FILD_CD" ? Cust_CodeText(code) : dialog.value(c));
            setRowValues(b_gr, row, Fild_Columns(), values);
            const DocCallResult r = Document_Call(
                db(), "QM_CUST_FILD_INS_01_SP", "QM_CUST_FILD_INS_01_SP.xml", "QM_CUST", Fild_Columns() + kFildKeys,
                {values + QStringList{MyBuMunCode, MySubsiteCd, custCd, custNm}}, false);
            if (!r.ok) {
                MessageBox::info(this, r.message);
                dropRow(b_gr, row);
                return false;
            }
            m_fildStamps.retake(db(), Cust_CodeText(code)); // a row of this user's, compared from now on
            return true;
        });
        // A refused row has already been dropped, so the columns need fitting only after a save.
        if (saved)
            sizeSites();
    });
}

// Follows the steps of Btn_EditClick with the site list and its own stamps. A successful save
// closes without a message here, and the customer's code and name are sent along with the site's
// values.
void TFB_QMCUST::Btn_Edit_NapClick()
{
    guarded([&] {
        int row = b_gr->model()->currentRow();
        const QString code = Grid_GetCellByCol(*b_gr->model(), "FILD_CD", row).trimmed();
        if (code.isEmpty())
            return;
        // These stay valid through the save, because rereading after a conflict loads only the
        // sites and leaves a_gr alone.
        const int custRow = a_gr->model()->currentRow();
        const QString custCd = Grid_GetCellByCol(*a_gr->model(), "CUST_CD", custRow).trimmed();
        const QString custNm = Grid_GetCellByCol(*a_gr->model(), "CUST_NM", custRow);
        TFB_QMCUST_FILD_ED dialog(this);
        dialog.Hint = QStringLiteral("수정");
        const QStringList before = rowValues(b_gr, row, Fild_Columns());
        for (int i = 0; i < Fild_Columns().size(); ++i)
            dialog.setValue(Fild_Columns()[i], before[i]);
        dialogSave::execUntilSaved(&dialog, [&] {
            QStringList values;
            for (const QString& c : Fild_Columns())
                values << dialog.value(c);
            setRowValues(b_gr, row, Fild_Columns(), values);
            DocCallResult r;
            const bool ran = registerWrite(
                this, db(), m_fildStamps, code,
                code + QStringLiteral(" ") + before.value(Fild_Columns().indexOf("FILD_NM")), false,
                [&] {
                    r = Document_Call(db(), "QM_CUST_FILD_UDT_01_SP", "QM_CUST_FILD_UDT_01_SP.xml", "QM_CUST",
                                      Fild_Columns() + kFildKeys,
                                      {values + QStringList{MyBuMunCode, MySubsiteCd, custCd, custNm}}, false);
                    return r.ok ? SaveResult::saved() : SaveResult::notRun(r.message);
                },
                [&] {
                    // The sites read again, and the dialog shows the stored site.
                    a_grSelectCell(custRow);
                    // The reread sites may be in other rows, so the one being edited is found by
                    // its code, and the outer row follows it for the steps after registerWrite.
                    row = rowOfCode(b_gr, "FILD_CD", code);
                    b_gr->model()->setCurrentCell(b_gr->model()->currentCol(), row);
                    const QStringList stored = rowValues(b_gr, row, Fild_Columns());
                    for (int i = 0; i < Fild_Columns().size(); ++i)
                        dialog.setValue(Fild_Columns()[i], stored[i]);
                });
            if (!ran) {
                setRowValues(b_gr, row, Fild_Columns(), before);
                return false;
            }
            if (!r.ok) {
                setRowValues(b_gr, row, Fild_Columns(), before);
                MessageBox::info(this, r.message + "\r" + QStringLiteral("다시 수정하세요!"));
                return false;
            }
            return true;
        });
        // Runs after a cancel too: a reread in between would already have sized the list, but
        // values tried and put back may have changed what fits.
        sizeSites();
    });
}

void TFB_QMCUST::Btn_Delete_NapClick()
{
    guarded([&] {
        const int row = b_gr->model()->currentRow();
        const QString code = Grid_GetCellByCol(*b_gr->model(), "FILD_CD", row).trimmed();
        if (code.isEmpty())
            return;
        if (MessageBox::askYesNo(this, QStringLiteral("납품처를 삭제하시겠습니까?"), QStringLiteral("경고")) !=
            MessageBox::Yes)
            return;
        DocCallResult r;
        r.ok = true; // a site another user removed already leaves the list all the same
        const bool ran = registerWrite(
            this, db(), m_fildStamps, code,
            code + QStringLiteral(" ") + Grid_GetCellByCol(*b_gr->model(), "FILD_NM", row), true,
            [&] {
                // The procedure gets no customer code, so a site's code has to identify it on its
                // own within MyBuMunCode and MySubsiteCd.
                r = Positional_Call(db(), "QM_CUST_FILD_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_FILD_CD"},
                                    {MyBuMunCode, MySubsiteCd, code});
                return r.ok ? SaveResult::saved() : SaveResult::notRun(r.message);
            },
            [&] { a_grSelectCell(a_gr->model()->currentRow()); });
        if (!ran)
            return;
        if (!r.ok) {
            MessageBox::info(this, r.message);
            return;
        }
        // The row leaves the grid without a new query. The last site leaves a blank row, on which
        // editing and deleting do nothing because its code is empty.
        dropRow(b_gr, row);
        sizeSites();
    });
}
