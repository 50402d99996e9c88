/*
 * These modal dialogs collect choices, digits or edited rows in widgets and hand them to the
 * mix-table functions or back to the opener. The two tools that register and renumber work on grid
 * models held by reference and stay open after a run, while the copy dialog edits its own grid and
 * closes with 1 only when its check finds no repeats. The range and list dialogs do no work of
 * their own: their result code and their widgets are the answer. Since those widgets are read
 * after the dialog ends, the dialog object has to live until then.
 */
#include "mixdesign/MixTableDialogs.h"

#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace mixdesign;

namespace {

// The object name is what findChild and style sheets can address. The parent owns the button.
QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The validator limits typing to 0 to 99999999 but lets the field be emptied, so readers go
// through StrToIntSafe. The validator belongs to the edit and goes with it.
QLineEdit* numberEdit(const QString& name, const QString& text, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QIntValidator(0, 99999999, e));
    return e;
}

// Constructing an item with the list as its parent appends it, so no addItem is needed. Every item
// starts ticked: the user takes out what is not wanted.
QListWidget* checkList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    for (const QString& s : items) {
        auto* it = new QListWidgetItem(s, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    return l;
}

// Returns the texts in list order, whatever order they were ticked in; with nothing ticked the
// result is an empty list.
QStringList ticked(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            out << l->item(i)->text();
    return out;
}

// One box per message, each closed before the next opens; a report without messages shows nothing.
void report(QWidget* parent, const MixToolReport& r)
{
    for (const QString& m : MixTool_RepeatMessages(r))
        MessageBox::info(parent, m);
}

// A digit-position grid: captions 십 만 천 백 십 일 over one row per label; Enter moves right.
QcGrid* digitGrid(const QStringList& labels, QWidget* parent)
{
    auto* g = new QcGrid(QStringLiteral("StringGrid1"), parent);
    QcGridModel& m = *g->model();
    // Column 0 holds the row label and columns 1 to 6 the digits, from the hundred-thousands down
    // to the units, as digitRow() reads them.
    m.setColCount(7);
    m.setRowCount(int(labels.size()) + 1);
    m.setFixedRows(1);
    m.setFixedCols(1);
    const QStringList caps = {QString(), "십", "만", "천", "백", "십", "일"};
    for (int c = 0; c < 7; ++c) {
        m.setCellText(c, 0, caps[c]);
        m.setAlignment(c, 0, Qt::AlignCenter);
        m.setColWidth(c, c == 0 ? 70 : 32);
    }
    for (int r = 0; r < labels.size(); ++r)
        m.setCellText(0, r + 1, labels[r]);
    m.options().enterMoves = GridEnterMove::Right;
    // One digit per position.
    g->cellValidate.add([](int, int, QString& v) {
        // The value is cut in place before it is judged: "37" is kept as "3" and "x" is refused.
        // An empty cell is accepted, so a position can be left blank.
        v = v.trimmed().left(1);
        return v.isEmpty() || v[0].isDigit();
    });
    // Room for the caption row and every label row: two labels need 24 * 3 + 6 = 78 pixels.
    g->setMinimumHeight(24 * (int(labels.size()) + 1) + 6);
    return g;
}

// Gives exactly six entries, leaving out the label column. A blank cell stays in the list as an
// empty string, so an entry's index keeps standing for its digit position.
QStringList digitRow(const QcGridModel& g, int row)
{
    QStringList out;
    for (int c = 1; c < 7; ++c)
        out << g.cellText(c, row);
    return out;
}

} // namespace

// Only the mix table is kept, by reference, so its model must outlive the dialog. The three
// base-data grids are read here once to fill the combo and the tick lists; later changes in them
// do not show in an open dialog.
TFQCG_0001_01_AUTOINS::TFQCG_0001_01_AUTOINS(QcGridModel& table, const QcGridModel& chisu, const QcGridModel& kangdo,
                                             const QcGridModel& slump, QWidget* parent)
    : TFmProgram(parent), m_table(table)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_AUTOINS"));
    setWindowTitle(QStringLiteral("배합비 자동등록"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    HochingCombo = new QComboBox(this);
    HochingCombo->setObjectName(QStringLiteral("HochingCombo"));
    HochingCombo->addItems(AutoIns_Sizes(chisu));
    top->addWidget(new QLabel(QStringLiteral("골재치수"), this));
    top->addWidget(HochingCombo);
    StartSunbunEdit = numberEdit(QStringLiteral("StartSunbunEdit"), QStringLiteral("1"), this);
    StartBeahapNoEdit = numberEdit(QStringLiteral("StartBeahapNoEdit"), QStringLiteral("1"), this);
    top->addWidget(new QLabel(QStringLiteral("시작일련No"), this));
    top->addWidget(StartSunbunEdit);
    top->addWidget(new QLabel(QStringLiteral("시작설계코드"), this));
    top->addWidget(StartBeahapNoEdit);
    lay->addLayout(top);
    auto* lists = new QHBoxLayout;
    auto* kl = new QVBoxLayout;
    kl->addWidget(new QLabel(QStringLiteral("강도"), this));
    KangdoMemo = checkList(QStringLiteral("KangdoMemo"), AutoIns_Strengths(kangdo), this);
    kl->addWidget(KangdoMemo);
    auto* sl = new QVBoxLayout;
    sl->addWidget(new QLabel(QStringLiteral("슬럼프"), this));
    SlumpMemo = checkList(QStringLiteral("SlumpMemo"), AutoIns_Slumps(slump), this);
    sl->addWidget(SlumpMemo);
    lists->addLayout(kl);
    lists->addLayout(sl);
    lay->addLayout(lists);
    auto* bottom = new QHBoxLayout;
    Convert_Label = new QLabel(this);
    Convert_Label->setObjectName(QStringLiteral("Convert_Label"));
    AutoBtn = button(QStringLiteral("AutoBtn"), QStringLiteral("자동등록"), this);
    auto* close = button(QStringLiteral("CloseBtn"), QStringLiteral("닫기"), this);
    bottom->addWidget(Convert_Label, 1);
    bottom->addWidget(AutoBtn);
    bottom->addWidget(close);
    lay->addLayout(bottom);
    connect(AutoBtn, &QPushButton::clicked, this, &TFQCG_0001_01_AUTOINS::AutoBtnClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
}

// Works straight on the owner's table and leaves the dialog open, so another size or another set
// of ticks can be registered in the same session. Closing the dialog afterwards does not take back
// what was registered.
void TFQCG_0001_01_AUTOINS::AutoBtnClick()
{
    Convert_Label->setText(QStringLiteral("등록시작"));
    const MixToolReport r =
        MixTable_AutoRegister(m_table, HochingCombo->currentText(), ticked(KangdoMemo), ticked(SlumpMemo),
                              StrToIntSafe(StartSunbunEdit->text()), StrToIntSafe(StartBeahapNoEdit->text()));
    Convert_Label->setText(QStringLiteral("완료"));
    report(this, r);
}

// Both models are held by reference and must outlive the dialog. The calculation table is the one
// that gets changed; the mix table is const here and only consulted.
TFQCG_0001_01_SERKENOCHAIN::TFQCG_0001_01_SERKENOCHAIN(QcGridModel& kesanTable, const QcGridModel& mixTable,
                                                       QWidget* parent)
    : TFmProgram(parent), m_kesan(kesanTable), m_table(mixTable)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_SERKENOCHAIN"));
    setWindowTitle(QStringLiteral("설계코드변경"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("* 일련NO 범위를 먼저 지정하세요!"), this));
    StringGrid1 = digitGrid({QStringLiteral("일련No"), QStringLiteral("설계코드")}, this);
    lay->addWidget(StringGrid1);
    auto* bottom = new QHBoxLayout;
    Convert_Label = new QLabel(this);
    Convert_Label->setObjectName(QStringLiteral("Convert_Label"));
    ChangeBtn = button(QStringLiteral("ChangeBtn"), QStringLiteral("변경"), this);
    auto* close = button(QStringLiteral("CloseBtn"), QStringLiteral("닫기"), this);
    bottom->addWidget(Convert_Label, 1);
    bottom->addWidget(ChangeBtn);
    bottom->addWidget(close);
    lay->addLayout(bottom);
    connect(ChangeBtn, &QPushButton::clicked, this, &TFQCG_0001_01_SERKENOCHAIN::ChangeBtnClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 170);
}

void TFQCG_0001_01_SERKENOCHAIN::ChangeBtnClick()
{
    // A digit still in the open cell editor is not yet in the model; without the commit,
    // digitRow() would miss the last one typed.
    StringGrid1->commitEdit();
    Convert_Label->setText(QStringLiteral("변경시작"));
    const QcGridModel& g = *StringGrid1->model();
    // Grid row 1 carries the serial-number digits and row 2 the design-code digits, in the order
    // of the labels given to digitGrid(). Swapping the labels means swapping these two arguments.
    const MixToolReport r = KesanTable_Renumber(m_kesan, m_table, digitRow(g, 1), digitRow(g, 2));
    Convert_Label->setText(QStringLiteral("완료"));
    report(this, r);
}

// The opener has to set Dept, Site, Product and SerkeNo and call setRows() before showing the
// dialog: the save check uses the first four, and the grids start with one blank row.
TFQCG_0001_01_SERKENOCOPY::TFQCG_0001_01_SERKENOCOPY(qcdb::QcDatabase& db, QWidget* parent)
    : TFmProgram(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_SERKENOCOPY"));
    setWindowTitle(QStringLiteral("배합표저장"));
    auto* lay = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    // Builds both grids alike, so a row has the same number in each and Button3Click can restore
    // row by row. The copy grid adds two columns for the marks of the repeat check. Cells are
    // addressed by header name elsewhere, so these names must match the ones used in the methods
    // below.
    auto makeGrid = [this](const QString& name, bool copy) {
        auto* g = new QcGrid(name, this);
        QcGridModel& m = *g->model();
        QStringList names = {QString(), "I_NO", "SERKE_CD", "BEAHAPBI"};
        QStringList caps = {QString(), "일련No", "설계코드", "   배합비   "};
        if (copy) {
            names << "I_NO_X"
                  << "SERKE_CD_X";
            caps << "No_X"
                 << "코드_X";
        }
        m.setColCount(int(names.size()));
        m.setRowCount(2);
        m.setFixedRows(1);
        m.setFixedCols(1);
        m.setColumnHeaders(names);
        for (int c = 0; c < names.size(); ++c) {
            m.setCellText(c, 0, caps[c]);
            m.setAlignment(c, 0, Qt::AlignCenter);
        }
        m.setColWidth(0, 12);
        // The mix-code column gets 100 - 0 = 100 pixels, the others 64 - 10 = 54.
        for (int c = 1; c < names.size(); ++c)
            m.setColWidth(c, (c == 3 ? 100 : 64) - (c == 3 ? 0 : 10));
        if (copy)
            for (const char* x : {"I_NO_X", "SERKE_CD_X"})
                m.setReadOnly(Grid_ColByName(m, x), 0, true);
        else
            m.options().editing = false;
        return g;
    };
    sb_table_in_gr_Source = makeGrid(QStringLiteral("sb_table_in_gr_Source"), false);
    sb_table_in_gr_Copy = makeGrid(QStringLiteral("sb_table_in_gr_Copy"), true);
    // The mark columns are filled by Btn_AddClick, not by hand. The test goes by header name, so
    // it holds if columns are moved, and value() gives an empty name for a column out of range.
    sb_table_in_gr_Copy->canEditCell.add([this](int col, int) {
        const QString n = sb_table_in_gr_Copy->model()->columnHeaders().value(col);
        return n != u"I_NO_X" && n != u"SERKE_CD_X";
    });
    grids->addWidget(sb_table_in_gr_Source);
    grids->addWidget(sb_table_in_gr_Copy);
    lay->addLayout(grids, 1);
    lay->addWidget(new QLabel(QStringLiteral("* 복사를 제외할 배합은 일련No를 지우세요"), this));
    lay->addWidget(new QLabel(QStringLiteral("* 시험배합에서 전송된 배합은 복사되지 않습니다."), this));
    auto* tools = new QHBoxLayout;
    Edit_no = numberEdit(QStringLiteral("Edit_no"), QStringLiteral("1"), this);
    tools->addWidget(new QLabel(QStringLiteral("시작일련No"), this));
    tools->addWidget(Edit_no);
    auto* b1 = button(QStringLiteral("Button1"), QStringLiteral("일련No변경"), this);
    tools->addWidget(b1);
    StringGrid1 = digitGrid({QStringLiteral("설계코드")}, this);
    tools->addWidget(StringGrid1);
    auto* b2 = button(QStringLiteral("Button2"), QStringLiteral("설계코드변경"), this);
    auto* b3 = button(QStringLiteral("Button3"), QStringLiteral("다시복사"), this);
    tools->addWidget(b2);
    tools->addWidget(b3);
    lay->addLayout(tools);
    auto* bottom = new QHBoxLayout;
    Convert_Label = new QLabel(this);
    Convert_Label->setObjectName(QStringLiteral("Convert_Label"));
    auto* save = button(QStringLiteral("Btn_Add"), QStringLiteral("저장"), this);
    auto* close = button(QStringLiteral("CloseBtn"), QStringLiteral("닫기"), this);
    bottom->addWidget(Convert_Label, 1);
    bottom->addWidget(save);
    bottom->addWidget(close);
    lay->addLayout(bottom);
    connect(b1, &QPushButton::clicked, this, &TFQCG_0001_01_SERKENOCOPY::Button1Click);
    connect(b2, &QPushButton::clicked, this, &TFQCG_0001_01_SERKENOCOPY::Button2Click);
    connect(b3, &QPushButton::clicked, this, &TFQCG_0001_01_SERKENOCOPY::Button3Click);
    connect(save, &QPushButton::clicked, this, &TFQCG_0001_01_SERKENOCOPY::Btn_AddClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 480);
}

// Entry i goes to grid row i + 1, below the captions. The source grid gets the same rows and
// cannot be edited, which makes it the state Button3Click returns to.
void TFQCG_0001_01_SERKENOCOPY::setRows(const QList<CopyRow>& rows)
{
    for (QcGrid* g : {sb_table_in_gr_Source, sb_table_in_gr_Copy}) {
        QcGridModel& m = *g->model();
        // At least one body row stays below the fixed caption row: no entries give 2 rows, five
        // entries give 6.
        m.setRowCount(std::max(2, int(rows.size()) + 1));
        for (int i = 0; i < rows.size(); ++i) {
            Grid_SetCellByCol(m, "I_NO", i + 1, rows[i].iNo);
            Grid_SetCellByCol(m, "SERKE_CD", i + 1, rows[i].code);
            Grid_SetCellByCol(m, "BEAHAPBI", i + 1, rows[i].beahapbi);
        }
    }
}

// Returns every body row, including those whose serial number was blanked, so list index i always
// matches grid row i + 1; Btn_AddClick relies on this to write the marks back. Only committed cell
// values are seen.
QList<CopyRow> TFQCG_0001_01_SERKENOCOPY::copyRows() const
{
    QList<CopyRow> out;
    const QcGridModel& m = *sb_table_in_gr_Copy->model();
    for (int r = 1; r < m.rowCount(); ++r)
        out.append({Grid_GetCellByCol(m, "I_NO", r), Grid_GetCellByCol(m, "SERKE_CD", r),
                    Grid_GetCellByCol(m, "BEAHAPBI", r), Grid_GetCellByCol(m, "I_NO_X", r),
                    Grid_GetCellByCol(m, "SERKE_CD_X", r)});
    return out;
}

// Numbers the copy rows from the top without gaps: a start of 10 gives 10, 11, 12. A row blanked
// to leave it out gets a number again, so rows are to be blanked after this step.
void TFQCG_0001_01_SERKENOCOPY::Button1Click()
{
    Convert_Label->setText(QStringLiteral("일련No변경시작"));
    const int v = StrToIntSafe(Edit_no->text());
    QcGridModel& m = *sb_table_in_gr_Copy->model();
    for (int r = 1; r < m.rowCount(); ++r)
        Grid_SetCellByCol(m, "I_NO", r, QString::number(v + r - 1));
    Convert_Label->setText(QStringLiteral("일련No변경완료"));
}

void TFQCG_0001_01_SERKENOCOPY::Button2Click()
{
    // Brings the digit still being typed into the model before digitRow() reads it.
    StringGrid1->commitEdit();
    Convert_Label->setText(QStringLiteral("설계코드변경시작"));
    QcGridModel& m = *sb_table_in_gr_Copy->model();
    const QStringList digits = digitRow(*StringGrid1->model(), 1);
    for (int r = 1; r < m.rowCount(); ++r) {
        // Going through an integer drops leading zeros: a result of "000123" is stored as "123".
        const int d = StrToIntSafe(SixDigits_Put(Grid_GetCellByCol(m, "SERKE_CD", r), digits));
        // A code another copy row already has (compared as numbers) stays as it was.
        bool taken = false;
        // Rows are handled from the top against the codes as they stand now, so rows above already
        // count with their new code and rows below with their old one. If rows 1 and 2 both come
        // to 301 and no row has it yet, row 1 takes it and row 2 keeps its own.
        for (int o = 1; o < m.rowCount(); ++o)
            taken = taken || (o != r && StrToIntSafe(Grid_GetCellByCol(m, "SERKE_CD", o)) == d);
        if (!taken)
            Grid_SetCellByCol(m, "SERKE_CD", r, QString::number(d));
    }
    Convert_Label->setText(QStringLiteral("설계코드변경완료"));
}

// Throws away all edits in the copy grid by taking the three data columns from the source grid
// again. The loop stops at the shorter grid.
void TFQCG_0001_01_SERKENOCOPY::Button3Click()
{
    QcGridModel& src = *sb_table_in_gr_Source->model();
    QcGridModel& m = *sb_table_in_gr_Copy->model();
    for (int r = 1; r < m.rowCount() && r < src.rowCount(); ++r) {
        for (const char* c : {"I_NO", "SERKE_CD", "BEAHAPBI"})
            Grid_SetCellByCol(m, c, r, Grid_GetCellByCol(src, c, r));
        // The marks belong to the values of the last check and would mislead beside the restored
        // ones.
        Grid_SetCellByCol(m, "I_NO_X", r, QString());
        Grid_SetCellByCol(m, "SERKE_CD_X", r, QString());
    }
}

// Checks the edited rows among themselves and against the stored rows of the target design, and
// closes with 1 only if nothing repeats. The rows stay in the copy grid, where copyRows() can
// still fetch them after the dialog has closed.
void TFQCG_0001_01_SERKENOCOPY::Btn_AddClick()
{
    // copyRows() reads the model, so an edit still open in a cell has to be committed first or the
    // check would run on the old value.
    sb_table_in_gr_Copy->commitEdit();
    Convert_Label->setText(QStringLiteral("배합표체크시작"));
    QList<CopyRow> rows = copyRows();
    const bool repeats = SerkeNoCopy_Check(rows, SerkeNoCopy_Stored(m_db, Dept, Site, Product, SerkeNo));
    QcGridModel& m = *sb_table_in_gr_Copy->model();
    // The marks are written back before the outcome is looked at, so they are already in the grid
    // when the warning opens.
    for (int i = 0; i < rows.size(); ++i) {
        Grid_SetCellByCol(m, "I_NO_X", i + 1, rows[i].iNoX);
        Grid_SetCellByCol(m, "SERKE_CD_X", i + 1, rows[i].codeX);
    }
    if (repeats) {
        Convert_Label->setText(QStringLiteral("오류확인"));
        // Yes, the default, keeps the dialog open for corrections with the marks in place; No
        // gives the whole copy up as rejected.
        if (MessageBox::show(this, QStringLiteral("중복된 코드가 존재하여 복사되지 않습니다. 다시 작업하시겠습니까?"),
                             QStringLiteral("경고"), MessageBox::Buttons::YesNo, MessageBox::Yes,
                             MessageBox::Icon::Warning) == MessageBox::No)
            done(QDialog::Rejected);
        return;
    }
    Convert_Label->setText(QStringLiteral("체크완료"));
    done(1);
}

// The answer is the result code: 1 for the first button, ResultAll for the second, 2 for cancel.
// Closing the window or pressing Escape gives QDialog's 0 instead, so an opener must act on 1 and
// ResultAll only and not on "not zero". The range is read from the two edits afterwards.
TFQCG_0001_01_TABLE_DEL::TFQCG_0001_01_TABLE_DEL(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_TABLE_DEL"));
    setWindowTitle(QStringLiteral("배합범위선택"));
    auto* lay = new QVBoxLayout(this);
    Panel_Bumyee = new QWidget(this);
    Panel_Bumyee->setObjectName(QStringLiteral("Panel_Bumyee"));
    auto* pl = new QHBoxLayout(Panel_Bumyee);
    Start_Edit = numberEdit(QStringLiteral("Start_Edit"), QStringLiteral("0"), Panel_Bumyee);
    End_Edit = numberEdit(QStringLiteral("End_Edit"), QStringLiteral("0"), Panel_Bumyee);
    pl->addWidget(new QLabel(QStringLiteral("일련No범위"), Panel_Bumyee));
    pl->addWidget(Start_Edit);
    pl->addWidget(new QLabel(QStringLiteral("~"), Panel_Bumyee));
    pl->addWidget(End_Edit);
    // Enter acts as Tab.
    connect(Start_Edit, &QLineEdit::returnPressed, End_Edit, [this] { End_Edit->setFocus(); });
    lay->addWidget(Panel_Bumyee);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("재료량만 삭제"), this);
    BitBtn2 = button(QStringLiteral("BitBtn2"), QStringLiteral("배합비까지 삭제"), this);
    BitBtn3 = button(QStringLiteral("BitBtn3"), QStringLiteral("취소"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
        // Push buttons in a dialog are auto-default, so Enter in a range field could otherwise
        // press one of the delete buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ResultAll); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(2); });
}

TFQCG_0001_01_BEAHAP_LIST::TFQCG_0001_01_BEAHAP_LIST(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_BEAHAP_LIST"));
    auto* lay = new QVBoxLayout(this);
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    QcGridModel& m = *a_gr->model();
    Grid_StdLook(m);
    m.setColCount(4);
    // One caption row and nine blank rows, which addRow() fills from the top before it makes the
    // grid longer.
    m.setRowCount(10);
    m.setFixedRows(1);
    m.setFixedCols(1);
    m.setColumnHeaders({QString(), "I_NO", "SERKE_CD", "BEAHAPBI"});
    const QStringList caps = {QString(), "일련번호", "설계코드", " 배합비 "};
    for (int c = 0; c < 4; ++c) {
        m.setCellText(c, 0, caps[c]);
        m.setAlignment(c, 0, Qt::AlignCenter);
    }
    m.setColWidth(0, 18);
    m.setColWidth(1, 70);
    m.setColWidth(2, 70);
    m.setColWidth(3, 110);
    m.options().editing = false;
    m.options().rowSelect = true;
    lay->addWidget(a_gr);
    auto* buttons = new QHBoxLayout;
    auto* ok = button(QStringLiteral("OkBtn"), QStringLiteral("확인"), this);
    auto* cancel = button(QStringLiteral("CancelBtn"), QStringLiteral("취소"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    // A double click on a row answers like the OK button; row 0 is the caption row and is ignored.
    connect(a_gr, &QcGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row > 0)
            done(1);
    });
    resize(320, 300);
}

// Writes into the first row whose I_NO is empty, so iNo must not be empty: the next call would
// take that row for a free one and write over it.
void TFQCG_0001_01_BEAHAP_LIST::addRow(const QString& iNo, const QString& code, const QString& beahapbi)
{
    QcGridModel& m = *a_gr->model();
    int row = 1;
    while (row < m.rowCount() && !Grid_GetCellByCol(m, "I_NO", row).isEmpty())
        ++row;
    // The search ran past the end. For the tenth entry the nine blank rows are used up, row is 10
    // and the grid grows to 11 rows.
    if (row >= m.rowCount())
        m.setRowCount(row + 1);
    Grid_SetCellByCol(m, "I_NO", row, iNo);
    Grid_SetCellByCol(m, "SERKE_CD", row, code);
    Grid_SetCellByCol(m, "BEAHAPBI", row, beahapbi);
    // Puts the selection on the first entry, so OK without a click picks that one and not the
    // caption row.
    if (m.currentRow() < 1)
        m.setCurrentCell(1, 1);
}

// A grid row counted from 1 for the first entry, not an index into the rows that were added. It
// may be one of the blank rows below the entries.
int TFQCG_0001_01_BEAHAP_LIST::selectedRow() const
{
    return a_gr->model()->currentRow();
}

QString MixTable_PickSameMix(QWidget* parent, const qcdb::RowSet& rows)
{
    if (rows.isEmpty()) {
        MessageBox::info(parent, QStringLiteral("동일한 배합번호는 없습니다."));
        return QString();
    }
    TFQCG_0001_01_BEAHAP_LIST list(parent);
    for (int k = 0; k < rows.size(); ++k)
        list.addRow(rows.text(k, QStringLiteral("I_NO")), rows.text(k, QStringLiteral("SERKE_CD")),
                    rows.text(k, QStringLiteral("BEAHAPBI")));
    // Cancel ends with 2 and closing the window with 0, so only a comparison with 1 recognises a
    // pick.
    if (TFmProgram::ExecDialog(&list) != 1)
        return QString();
    // The list is a local object and still alive here, so its grid can be read after it closed. A
    // blank row picked below the entries gives an empty code, which the caller sees just like a
    // cancel.
    return Grid_GetCellByCol(*list.a_gr->model(), QStringLiteral("SERKE_CD"), list.selectedRow());
}
