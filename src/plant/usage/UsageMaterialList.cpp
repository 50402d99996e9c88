/*
 * Builds a modal editor around one grid whose row 0 is the caption row and whose data starts at
 * row 1. The first showing names the columns and then loads the stored list; after that, adding,
 * inserting and moving rows change only the grid. Deletion goes to the database at once for a row
 * that has a name and an IN_CD, while all other edits wait for the save. Every handler that
 * changes rows commits the open cell editor first, so the text being typed belongs to its row
 * before rows shift or are read. Cells are addressed by column name through col().
 */
#include "plant/usage/UsageMaterialList.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "plant/usage/core/UsageCalc.h"
#include "plant/usage/core/UsageMaterialGrid.h"
#include "plant/usage/core/UsageRecords.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TFQCC_0023_01_OPTION::TFQCC_0023_01_OPTION(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCC_0023_01_OPTION"_s);
    setWindowTitle(u"자재사용량검사 재료설정"_s);
    resize(560, 420);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    Shader1 = new QWidget(this);
    Shader1->setObjectName(u"Shader1"_s);
    Shader1->setAutoFillBackground(true);
    QPalette pal = Shader1->palette();
    pal.setColor(QPalette::Window, cellColours::kPanel);
    Shader1->setPalette(pal);
    auto* tools = new QHBoxLayout(Shader1);
    tools->setContentsMargins(4, 2, 4, 2);
    Btn_Add = toolButton(Shader1, u"Btn_Add"_s, u"신규등록"_s);
    Btn_Delete = toolButton(Shader1, u"Btn_Delete"_s, u"삭제"_s);
    Btn_Save = toolButton(Shader1, u"Btn_Save"_s, u"저장"_s);
    SpeedButton7 = toolButton(Shader1, u"SpeedButton7"_s, u"닫기"_s);
    for (QToolButton* b : {Btn_Add, Btn_Delete, Btn_Save, SpeedButton7})
        tools->addWidget(b);
    tools->addStretch();
    main->addWidget(Shader1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    auto* hints = new QVBoxLayout(Panel1);
    hints->setContentsMargins(6, 2, 6, 2);
    hints->addWidget(
        new QLabel(u"행중간 삽입은 Ctrl+Ins키를 누르시거나  오른쪽 마우스를 눌러 삽입메뉴를 클릭하세요"_s, Panel1));
    hints->addWidget(
        new QLabel(u"계량오차   - 시멘트:-1~2%, -혼화재:±2% , -골재±3%, - 물:-2~+1%,-  혼화제:±3%"_s, Panel1));
    main->addWidget(Panel1);
    c_gr = new QcGrid(u"c_gr"_s, this);
    main->addWidget(c_gr, 1);

    // The tolerance editor: "-" lower "~" "+" upper, both typed as magnitudes.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setVisible(false);
    auto* tol = new QHBoxLayout(Panel2);
    tol->setContentsMargins(0, 0, 0, 0);
    tol->setSpacing(2);
    Edit3 = new QLineEdit(Panel2);
    Edit3->setObjectName(u"Edit3"_s);
    Edit4 = new QLineEdit(Panel2);
    Edit4->setObjectName(u"Edit4"_s);
    tol->addWidget(new QLabel(u"-"_s, Panel2));
    tol->addWidget(Edit3);
    tol->addWidget(new QLabel(u"~"_s, Panel2));
    tol->addWidget(new QLabel(u"+"_s, Panel2));
    tol->addWidget(Edit4);
    // Focus given to the panel as a whole lands in the lower bound, so the grid can treat the two
    // edits as one editor.
    Panel2->setFocusProxy(Edit3);

    auto* menu = new QMenu(this);
    N1 = menu->addAction(u"삽입"_s);
    N1->setObjectName(u"N1"_s);
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    N2 = menu->addAction(u"아래로이동"_s);
    N2->setObjectName(u"N2"_s);
    N3 = menu->addAction(u"위로이동"_s);
    N3->setObjectName(u"N3"_s);
    // The action also belongs to the form, not just to the popup menu, so Ctrl+Ins works while the
    // menu is closed.
    addAction(N1);
    c_gr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c_gr, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(c_gr->mapToGlobal(p)); });

    // Only the handlers that reach the database, delete and save, run inside guarded; the others
    // touch nothing but the grid.
    connect(Btn_Add, &QToolButton::clicked, this, [this] { Btn_AddClick(); });
    connect(Btn_Delete, &QToolButton::clicked, this, [this] { guarded([this] { Btn_DeleteClick(); }); });
    connect(Btn_Save, &QToolButton::clicked, this, [this] { guarded([this] { Btn_SaveClick(); }); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { reject(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(N2, &QAction::triggered, this, [this] { moveRow(1); });
    connect(N3, &QAction::triggered, this, [this] { moveRow(-1); });
    registerFieldLookups();
    FieldBehaviour::install(c_gr, usage::materialListLayout(), this);
    // Gives the tolerance column its two-box editor. Any other column gets an empty link and keeps
    // its normal editing. setText splits the cell's text into the two edits when the editor opens,
    // and text joins them again into the one string the cell stores.
    c_gr->editLink.add([this](int c, int) {
        QcGrid::EditLink link;
        if (c != col(u"계량오차"_s))
            return link;
        link.widget = Panel2;
        link.setText = [this](const QString& t) {
            const auto [lower, upper] = usage::tolerancePanelOpen(t);
            Edit3->setText(lower);
            Edit4->setText(upper);
        };
        link.text = [this] { return usage::tolerancePanelText(Edit3->text(), Edit4->text()); };
        return link;
    });
}

int TFQCC_0023_01_OPTION::col(const QString& name) const
{
    return Grid_ColByName(*c_gr->model(), name);
}

int TFQCC_0023_01_OPTION::lastRow() const
{
    return c_gr->model()->rowCount() - 1;
}

// The order matters: C_gr_Init_Title sets the column names, and c_gr_Load finds its columns by
// those names through col().
void TFQCC_0023_01_OPTION::firstShown()
{
    c_gr->model()->setHint(usage::kMaterialTable);
    C_gr_Init_Title();
    guarded([this] { c_gr_Load(); });
}

void TFQCC_0023_01_OPTION::C_gr_Init_Title()
{
    QcGridModel& g = *c_gr->model();
    Grid_StdLook(g);
    g.beginUpdate();
    g.setColCount(5);
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // These are the names col() searches, while the captions below are only the text of row 0.
    // They differ on purpose: the tolerance column is found as "계량오차" but reads "계량오차(%)". IN_CD
    // has an empty caption and width 0, so it carries the row's key unseen.
    g.setColumnHeaders({QString(), u"자재명"_s, u"자재종류"_s, u"계량오차"_s, u"IN_CD"_s});
    const QStringList captions = {QString(), u"자재명"_s, u"자재종류"_s, u"계량오차(%)"_s, QString()};
    const int widths[] = {20, 160, 100, 150, 0};
    for (int c = 0; c < 5; ++c) {
        g.setCellText(c, 0, captions[c]);
        g.setAlignment(c, 0, Qt::AlignCenter);
        g.setColWidth(c, widths[c]);
    }
    g.endUpdate();
}

// Reloads the grid from the database and drops an edit in progress. It first shrinks to the header
// and one cleared row, which is what remains when the list is empty; the grid is then disabled
// until Btn_AddClick enables it. Otherwise a list of 3 materials gives 4 rows, material i standing
// in row i + 1.
void TFQCC_0023_01_OPTION::c_gr_Load()
{
    QcGridModel& g = *c_gr->model();
    c_gr->cancelEdit();
    g.setRowCount(2);
    g.clearRow(1);
    const QList<usage::ListMaterial> list = usage::materialList(db());
    if (list.isEmpty()) {
        c_gr->setEnabled(false);
        return;
    }
    c_gr->setEnabled(true);
    g.beginUpdate();
    g.setRowCount(int(list.size()) + 1);
    for (int i = 0; i < list.size(); ++i) {
        g.setCellText(col(u"자재명"_s), i + 1, list[i].name);
        g.setCellText(col(u"자재종류"_s), i + 1, list[i].kind);
        g.setCellText(col(u"계량오차"_s), i + 1, list[i].tolerance);
        g.setCellText(col(u"IN_CD"_s), i + 1, list[i].inCd);
    }
    g.endUpdate();
}

void TFQCC_0023_01_OPTION::Btn_AddClick()
{
    QcGridModel& g = *c_gr->model();
    Grid_CommitEdit(g);
    // A blank name in row 1 is the state an empty list leaves, so that row is used for the new
    // material instead of adding a second one.
    if (!g.cellText(col(u"자재명"_s), 1).trimmed().isEmpty())
        g.addRow();
    c_gr->setEnabled(true);
    g.setCurrentCell(col(u"자재명"_s), lastRow());
    c_gr->setFocus();
    c_gr->editCell(col(u"자재명"_s), lastRow());
}

void TFQCC_0023_01_OPTION::N1Click()
{
    QcGridModel& g = *c_gr->model();
    Grid_CommitEdit(g);
    // With the header or no row current, the new row goes in at 1, so the header stays at row 0.
    // Otherwise it takes the current row's place and pushes that row down.
    const int at = qMax(1, g.currentRow());
    g.insertRows(at, 1);
    g.setCurrentCell(col(u"자재명"_s), at);
    c_gr->setFocus();
    c_gr->editCell(col(u"자재명"_s), at);
}

void TFQCC_0023_01_OPTION::moveRow(int by)
{
    QcGridModel& g = *c_gr->model();
    Grid_CommitEdit(g);
    const int from = g.currentRow();
    const int to = from + by;
    // The header neither moves nor gives up its place. With 3 materials lastRow() is 3, so moving
    // row 3 down gives 4 and row 1 up gives 0; both leave the grid as it is.
    if (from < 1 || to < 1 || to > lastRow())
        return;
    g.moveRow(from, to);
    g.setCurrentCell(g.currentCol(), to);
}

void TFQCC_0023_01_OPTION::Btn_DeleteClick()
{
    QcGridModel& g = *c_gr->model();
    Grid_CommitEdit(g);
    const int row = g.currentRow();
    if (row < 1)
        return;
    const QString inCd = g.cellText(col(u"IN_CD"_s), row).trimmed();
    // Without a name or an IN_CD the row is removed from the grid alone. Otherwise the database
    // comes first, and a failed delete returns with the row still on screen.
    if (!g.cellText(col(u"자재명"_s), row).trimmed().isEmpty() && !inCd.isEmpty()) {
        const SaveResult r = usage::materialDelete(db(), inCd);
        if (MessageBox::saveFailure(this, r))
            return;
    }
    // The last data row is cleared rather than removed, so that row 1 exists for Btn_AddClick to
    // test and fill.
    if (lastRow() > 1)
        g.removeRows(row, 1);
    else
        g.clearRow(row);
}

void TFQCC_0023_01_OPTION::Btn_SaveClick()
{
    QcGridModel& g = *c_gr->model();
    Grid_CommitEdit(g);
    QList<usage::ListMaterial> rows;
    // Rows are gathered in screen order, which is how inserted and moved rows reach the save.
    // IN_CD is passed empty.
    for (int r = 1; r <= lastRow(); ++r)
        rows << usage::ListMaterial{g.cellText(col(u"자재명"_s), r), g.cellText(col(u"자재종류"_s), r),
                                    g.cellText(col(u"계량오차"_s), r), QString()};
    const usage::ListProblem problem = usage::materialListCheck(rows);
    // A row above 0 means the check found a problem. It is used directly as the grid row, and
    // nothing has been written at this point.
    if (problem.row > 0) {
        MessageBox::info(this, problem.message, u"알림"_s);
        g.setCurrentCell(col(u"자재명"_s), problem.row);
        c_gr->setFocus();
        return;
    }
    const SaveResult r = usage::materialListSave(db(), MyBuMunCode, MySubsiteCd, rows);
    if (MessageBox::saveFailure(this, r))
        return;
    // After a successful save the rows carry 1, 2, 3 and so on in screen order. Btn_DeleteClick
    // reads this cell, so a row added since the last load can now be deleted from the database
    // too.
    for (int i = 1; i <= lastRow(); ++i)
        g.setCellText(col(u"IN_CD"_s), i, QString::number(i));
}
