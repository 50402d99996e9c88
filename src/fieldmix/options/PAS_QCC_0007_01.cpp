/*
 * Builds the screen that edits process-option sets, and the small dialog that asks for a new set's
 * number. formSetup creates the grids, gives their cell descriptions to the record-form base and
 * only then wires what depends on them. A set that was read comes in through recordShow, and its
 * values are read back through recordValue after commitEdits has closed open cell editors. The
 * grading formula name links the condition grid to the picture: conditionChosen redraws on a
 * user's change, recordShow and recordClear when the set itself changes. The list's use marks are
 * changed on screen first and later read again from the database.
 */
#include "fieldmix/options/PAS_QCC_0007_01.h"

#include "fieldmix/engine/core/GradingFormula.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/DialogSave.h"
#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordLayout.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_POP.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tag of a cell that holds a saved column; the cell's hint then carries the column name, as
// layOutHeader and layOutMaterials set it.
constexpr int kSaveTag = 100;

// Built once on first use and returned by reference, so the constructor can hand it to RecordForm
// before any member of this form exists.
const RecordFormDef& optionDef()
{
    static const RecordFormDef d = [] {
        RecordFormDef r;
        r.programId = QStringLiteral("QCC_0007_01");
        r.table = QStringLiteral("QM_QCC_0007");
        r.reportFile = QStringLiteral("레미콘현장배합옵션.fr3");
        r.printLayoutName = QStringLiteral("레미콘공정관리옵션");
        return r;
    }();
    return d;
}

// The name must be the one ProcessOption_FormLayout uses for the grid, since the cell descriptions
// and the Enter jumps such as "f_gr:C1" refer to grids by it.
QcGrid* newOptionGrid(QWidget* parent, const QString& name)
{
    auto* g = new QcGrid(name, parent);
    Grid_StdLook(*g->model());
    g->options().fontFamily = QStringLiteral("굴림체");
    g->options().fontPixelSize = 12;
    return g;
}

QcGridModel& modelOf(QcGrid* g)
{
    return *g->model();
}

} // namespace

// OK closes the dialog without looking at the number. The checks for an empty or taken number are
// in recordInsert, which reads Edit1 after the dialog is accepted.
TFADD_QCC_0007::TFADD_QCC_0007(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFADD_QCC_0007"));
    setWindowTitle(QStringLiteral("신규등록"));
    auto* v = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("신규등록할 공정옵션NO를 입력하세요"), this);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    v->addWidget(label);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    v->addWidget(Edit1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("취소"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
}

// Only registers callbacks; the grids stay null until formSetup builds them, so nothing here may
// touch them.
TFQCC_0007_01::TFQCC_0007_01(QWidget* parent) : RecordForm(optionDef(), parent)
{
    setObjectName(QStringLiteral("TFQCC_0007_01"));
    registerFieldLookups();
    setDeleteCheck([this](const QString& code) { return optionDeletable(code); });
    // A new set copies the set in use and takes its use mark when its first save stores it; left unsaved, the list
    // shows again the set the table still has in use.
    hooks.newRecordDropped = [this] { refreshListUseMarks(); };
    // A set saved in use takes the mark from the others (its own list row is the layout's list fields).
    hooks.saved = [this] { refreshListUseMarks(); };
    // newRecordFields and recordInsert are declared without override, so these two hooks are what
    // connects them to the base; dropping one would leave its method uncalled.
    hooks.newRecordFields = [this] { return newRecordFields(); };
    hooks.insert = [this](const QString& previous, QString* code) { return recordInsert(previous, code); };
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCC_0007_01::formSetup()
{
    // Asked before anything is laid out, because the layout given to setLayout below depends on
    // it: with the water roundings e_gr has four rows, without them three.
    m_waterRoundings = ProcessOption_HasWaterRoundings(db());
    // One print and no external, settings or batch print.
    Btn_Print1->setText(QStringLiteral("출력"));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Btn_Print2, Btn_cfg, Check_Print})
        b->setVisible(false);
    auto* body = bodyLayout();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* panel = new QWidget(scroll);
    auto* v = new QVBoxLayout(panel);
    scroll->setWidget(panel);
    body->addWidget(scroll);

    a_gr = newOptionGrid(panel, QStringLiteral("a_gr"));
    v->addWidget(a_gr);
    layOutHeader();

    AdvPageControl1 = new QTabWidget(panel);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    d_gr = newOptionGrid(AdvPageControl1, QStringLiteral("d_gr"));
    AdvPageControl1->addTab(d_gr, QStringLiteral("현장배합계산조건설정"));
    auto* older = new QLabel(AdvPageControl1);
    older->setTextFormat(Qt::PlainText);
    older->setText(
        QStringLiteral("입도보정10  일반식 -골재비율은 3자리로 하세요\n입도보정2  S1-25G와 S2-40G로 대치함\n"
                       "입도보정3  Tarvo표준\n입도보정5  이중보정\n입도보정6  조립률보정\n입도보정7-1  판넬식\n"
                       "입도보정8-1  S1,S2,S3는 S로 25G,40G는 G로 계산후 S비율\n입도보정8-2  일반식2\n"
                       "입도보정9-1  일반식3\n입도보정11  25G,40G는G로계산후 S비율"));
    AdvPageControl1->addTab(older, QStringLiteral("구버전옵션"));
    v->addWidget(AdvPageControl1);

    AdvPageControl2 = new QTabWidget(panel);
    AdvPageControl2->setObjectName(QStringLiteral("AdvPageControl2"));
    e_gr = newOptionGrid(AdvPageControl2, QStringLiteral("e_gr"));
    AdvPageControl2->addTab(e_gr, QStringLiteral("현장배합소수점설정"));
    v->addWidget(AdvPageControl2);

    AdvPageControl3 = new QTabWidget(panel);
    AdvPageControl3->setObjectName(QStringLiteral("AdvPageControl3"));
    auto* materials = new QWidget(AdvPageControl3);
    auto* mv = new QVBoxLayout(materials);
    f_gr = newOptionGrid(materials, QStringLiteral("f_gr"));
    g_gr = newOptionGrid(materials, QStringLiteral("g_gr"));
    mv->addWidget(f_gr);
    mv->addWidget(g_gr);
    AdvPageControl3->addTab(materials, QStringLiteral("사용재료 출력기호,오차설정 및 혼화제의 희석비 설정"));
    I_GR = newOptionGrid(AdvPageControl3, QStringLiteral("I_GR"));
    AdvPageControl3->addTab(I_GR, QStringLiteral("계량오차합산표시"));
    auto* memoPage = new QWidget(AdvPageControl3);
    auto* memoLayout = new QVBoxLayout(memoPage);
    memoLayout->addWidget(new QLabel(QStringLiteral("<< 3줄까지 출력됨 >>"), memoPage));
    SP_MEMO_Memo = new QPlainTextEdit(memoPage);
    SP_MEMO_Memo->setObjectName(QStringLiteral("SP_MEMO_Memo"));
    SP_MEMO_Memo->setFixedWidth(558);
    memoLayout->addWidget(SP_MEMO_Memo);
    AdvPageControl3->addTab(memoPage, QStringLiteral("특기사항"));
    // A corner widget belongs to the whole tab control, so the button stays in view on each of its
    // pages although it fills only f_gr and g_gr.
    BitBtn1 = new QPushButton(QStringLiteral("계량오차자동등록"), AdvPageControl3);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    AdvPageControl3->setCornerWidget(BitBtn1, Qt::TopRightCorner);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    v->addWidget(AdvPageControl3);
    layOutMaterials(f_gr, ProcessOption_FineGridSlots(), false);
    layOutMaterials(g_gr, ProcessOption_CoarseGridSlots(), true);
    // The base lays the named grids out and gives every grid its cells' behaviour.
    setLayout(ProcessOption_FormLayout(m_waterRoundings));
    // I_GR gets its rows from the layout, so the fixed parts, the height and the heading in row 0
    // are set after setLayout. Its fields start at column 2, row 1, right of the two fixed
    // columns.
    modelOf(I_GR).setFixedRows(1);
    modelOf(I_GR).setFixedCols(2);
    I_GR->fitHeightToRows();
    modelOf(I_GR).setCellText(2, 0, QStringLiteral("합산적용"));
    // A typed or chosen condition takes effect at once.
    connect(fields(QStringLiteral("d_gr")), &FieldBehaviour::fieldChanged, this,
            [this](const QString&, int col, int row) { conditionChosen(col, row); });

    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumHeight(120);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(Image1, 1);
    for (QTabWidget* t : {AdvPageControl1, AdvPageControl2, AdvPageControl3}) {
        PageControl_Style3(t);
        t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // as high as their grids, the picture below
    }
    AdvPageControl3->setCurrentIndex(0);

    layOutList();
    // No set is open yet, so the picture starts from an empty formula name.
    Formula_Draw(QString());

    bindMemo(SP_MEMO_Memo, QStringLiteral("SP_MEMO"));

    // Enter: down in the header, conditions and roundings; to the right in the materials; and three jumps from the
    // last input of one grid to the first of the next (declared with the grids' cells).
    f_gr->options().enterMoves = GridEnterMove::Right;
    g_gr->options().enterMoves = GridEnterMove::Right;
}

// Lays out a_gr as one heading row and one value row: row 0 holds the captions, row 1 the open
// set. The column names come from ProcessOption_HeaderColumns and are the keys by which
// recordValue, setRecordValue, the lookups and the report find a cell, so columns may be reordered
// there without changes here.
void TFQCC_0007_01::layOutHeader()
{
    QcGridModel& a = modelOf(a_gr);
    const QList<OptionHeaderColumn>& cols = ProcessOption_HeaderColumns();
    a.beginUpdate();
    a.setColCount(cols.size());
    a.setRowCount(2);
    a.setFixedRows(1);
    a.setFixedCols(0);
    QStringList names;
    for (const OptionHeaderColumn& c : cols)
        names << c.name;
    a.setColumnHeaders(names);
    for (int c = 0; c < cols.size(); ++c) {
        a.setCellText(c, 0, cols[c].caption);
        a.setColWidth(c, cols[c].width);
        // The manager cell shows a text joined from MER_NM and MER_CD and is no column of the
        // table, so it gets no save tag.
        if (cols[c].name != QStringLiteral("관리자")) {
            a.setCellTag(c, 1, kSaveTag);
            a.setCellHint(c, 1, cols[c].name);
        }
    }
    a.endUpdate();
    a_gr->fitHeightToRows();
    // Looks the column up at the time of the click, so no index is kept that a changed column
    // order would make stale. The name goes through fromUtf8 because one of them is Korean.
    auto col = [this](const char* n) { return Grid_ColByName(modelOf(a_gr), QString::fromUtf8(n)); };
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this, col](int c, int) {
        guarded([&] {
            if (c == col("관리자"))
                lookupManager();
            else if (c == col("SERKE_NO"))
                lookupDesign();
        });
    });
}

// Gives each slot one column and each property one row: symbol in row 1, tolerance in row 2 and,
// with dilutionRow, dilution in row 3. For f_gr the 13 slots make 15 columns and 3 rows; for g_gr
// the 14 slots make 16 columns and 4 rows.
void TFQCC_0007_01::layOutMaterials(QcGrid* grid, const QStringList& slotCodes, bool dilutionRow)
{
    QcGridModel& g = modelOf(grid);
    g.beginUpdate();
    g.setColCount(slotCodes.size() + 2);
    g.setRowCount(dilutionRow ? 4 : 3);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setColumnHeaders(QStringList{QString(), QStringLiteral("구분")} + slotCodes);
    // Row headers are lookup keys and labels are what the user reads, hence "오차" beside "오차(%)".
    // materialGrid names the same keys in its onlyRow values, and the report finds rows by them,
    // so a rename has to be made in both places.
    QStringList rowHeaders = {QStringLiteral("구분"), QStringLiteral("출력기호"), QStringLiteral("오차")};
    QStringList labels = {QStringLiteral("기호"), QStringLiteral("출력기호"), QStringLiteral("오차(%)")};
    if (dilutionRow) {
        rowHeaders << QStringLiteral("AD희석비");
        labels << QStringLiteral("AD희석비");
    }
    g.setRowHeaders(rowHeaders);
    g.setColWidth(0, 0);
    g.setColWidth(1, 100);
    for (int r = 0; r < labels.size(); ++r)
        g.setCellText(1, r, labels[r]);
    // Slot k sits in column k + 2, after the two fixed columns. In g_gr AD1 is k = 4, so column 6
    // carries the hints AD1, ERROR_AD1 and DIL_AD1 from row 1 down.
    for (int k = 0; k < slotCodes.size(); ++k) {
        const int c = k + 2;
        g.setColWidth(c, 50);
        g.setCellText(c, 0, slotCodes[k]);
        g.setCellTag(c, 1, kSaveTag);
        g.setCellHint(c, 1, slotCodes[k]);
        g.setCellTag(c, 2, kSaveTag);
        g.setCellHint(c, 2, QStringLiteral("ERROR_") + slotCodes[k]);
        // Only the AD slots have a dilution column; the G slots leave row 3 untagged, and
        // materialGrid shuts those cells.
        if (dilutionRow && slotCodes[k].startsWith(QStringLiteral("AD"))) {
            g.setCellTag(c, 3, kSaveTag);
            g.setCellHint(c, 3, QStringLiteral("DIL_") + slotCodes[k]);
        }
    }
    g.endUpdate();
    grid->fitHeightToRows();
}

// Lays out the list of sets. Names, captions and widths are parallel lists of nine read by the
// same index, so a column has to be added to or removed from all three.
void TFQCC_0007_01::layOutList()
{
    QcGridModel& b = *b_gr->model();
    b.beginUpdate();
    const QStringList names = {QString(),
                               QStringLiteral("선택"),
                               QStringLiteral("AYN"),
                               QStringLiteral("IN_DT"),
                               QStringLiteral("OPTION_CD"),
                               QStringLiteral("SERKE_NO"),
                               QStringLiteral("IN_CD"),
                               QStringLiteral("COUNT"),
                               QStringLiteral("INSPT_DT")};
    // The caption "선택" stands over AYN, the use mark, while the column whose name is "선택" is the
    // hidden one before it.
    const QStringList captions = {QString(),
                                  QString(),
                                  QStringLiteral("선택"),
                                  QStringLiteral("등록일자"),
                                  QStringLiteral("공정옵션No"),
                                  QStringLiteral("참고설계번호"),
                                  QString(),
                                  QStringLiteral("0"),
                                  QString()};
    // Width 0 hides a column but keeps it reachable by name: INSPT_DT is not shown, yet the layout
    // still lists it among the fields of a saved set's row.
    const QList<int> widths = {20, 0, 40, 70, 100, 100, 0, 0, 0};
    b.setColCount(names.size());
    b.setColumnHeaders(names);
    for (int c = 0; c < names.size(); ++c) {
        b.setCellText(c, 0, captions[c]);
        b.setColWidth(c, widths[c]);
        if (c > 1)
            b.setAlignment(c, 0, Qt::AlignCenter);
    }
    b.options().rowSelect = true;
    b.endUpdate();
    gridHooks::neverTyped(*b_gr);
}

// ---------------------------------------------------------------------------------------------------------------
// A set in the views

void TFQCC_0007_01::recordClear()
{
    // The memo and the picture are widgets of this form outside the grids, so they are emptied
    // here after the base has cleared its part.
    RecordForm::recordClear();
    SP_MEMO_Memo->clear();
    Formula_Draw(QString());
}

void TFQCC_0007_01::recordShow(const qcdb::RowSet& rs)
{
    // conditionChosen ignores changes while a set is loading, so the picture has to be drawn here
    // from the BJ1 that was read; otherwise it would go on showing the previous set's formula.
    RecordForm::recordShow(rs);
    SP_MEMO_Memo->setPlainText(rs.text(0, "SPMEMO"));
    Formula_Draw(rs.text(0, "BJ1"));
}

// Closes open cell editors so that their text reaches the models. The null test covers a call made
// before formSetup has created the grids.
void TFQCC_0007_01::commitEdits()
{
    for (QcGrid* g : {a_gr, d_gr, e_gr, f_gr, g_gr, I_GR})
        if (g && g->isEditing())
            g->commitEdit();
}

// The record lists of every form sort by INSPT_DT; a set's date is its registration date. The header row's columns are
// the set's own row; the base finds the others in the named cells and the material sheets.
QString TFQCC_0007_01::recordValue(const QString& field) const
{
    // The date is asked for under two names: INSPT_DT is answered from the IN_DT cell, and any
    // other name passes unchanged. setRecordValue maps it the same way, so a value written under
    // either name is read back under both.
    const QString f = field == QStringLiteral("INSPT_DT") ? QStringLiteral("IN_DT") : field;
    if (Grid_ColByName(modelOf(a_gr), f) >= 0)
        return Grid_GetCellByCol(modelOf(a_gr), f, 1);
    return RecordForm::recordValue(f);
}

void TFQCC_0007_01::setRecordValue(const QString& field, const QString& value)
{
    const QString f = field == QStringLiteral("INSPT_DT") ? QStringLiteral("IN_DT") : field;
    // The manager cell is kept out because its text is derived from two other columns; that name
    // goes to the base instead of overwriting the joined text.
    if (Grid_ColByName(modelOf(a_gr), f) >= 0 && f != QStringLiteral("관리자"))
        Grid_SetCellByCol(modelOf(a_gr), f, 1, value);
    else
        RecordForm::setRecordValue(f, value);
}

// Needs formSetup to have run, as the grids and the memo are used without a null test.
void TFQCC_0007_01::editEnable(bool on)
{
    for (QcGrid* g : {a_gr, d_gr, e_gr, f_gr, g_gr, I_GR})
        g->setEnabled(on);
    SP_MEMO_Memo->setEnabled(on);
}

// Remembers the name even when there is no label to draw on, so formulaShown answers with the last
// name asked for in either case.
void TFQCC_0007_01::Formula_Draw(const QString& bj1)
{
    m_formula = bj1;
    if (!Image1)
        return;
    // An empty formula may have no size, and a QPainter cannot paint on a null pixmap, so the
    // picture is at least 1 x 1. The free function below needs its leading :: because this
    // method's name hides it.
    QPixmap pix(Formula_Layout(bj1).size.expandedTo(QSize(1, 1)));
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    ::Formula_Draw(p, bj1);
    // Painting has to end before the pixmap is handed to the label, since a pixmap must not be
    // copied while a painter is active on it.
    p.end();
    Image1->setPixmap(pix);
    Image1->setMinimumSize(pix.size());
}

// ---------------------------------------------------------------------------------------------------------------
// Conditions and materials

void TFQCC_0007_01::conditionChosen(int col, int row)
{
    // Showing a stored set also fills these cells. Without this test opening a set could bring up
    // a note or overwrite its stored WGRATE_YN and W_SUM.
    if (isLoading())
        return;
    const QString name = CellTag_NameAt(modelOf(d_gr), col, row);
    const QString value = modelOf(d_gr).cellText(col, row);
    if (name == QStringLiteral("BJ1")) {
        const QString note = ProcessOption_Bj1Note(value);
        if (!note.isEmpty())
            MessageBox::show(this, note, QString());
        Formula_Draw(value);
    } else if (name == QStringLiteral("DWBJ_YN")) {
        // An empty wgrateYn means the choice has no say over WGRATE_YN, whose value then stays.
        // Choosing "보정함 측정농도" writes "설정안함" there and empties W_SUM, while "보정안함" changes neither.
        const DwbjCoupling c = ProcessOption_DwbjCoupling(value);
        if (!c.wgrateYn.isEmpty())
            Grid_SetNamed(modelOf(d_gr), QStringLiteral("WGRATE_YN"), c.wgrateYn);
        if (c.emptyWSum)
            Grid_SetNamed(modelOf(d_gr), QStringLiteral("W_SUM"), QString());
    }
}

// Overwrites row 2 of each slot column, tolerances already typed included, and touches only the
// grids. The column header is the slot code that picks the value: C1 gets "-1 , +2", S1 gets "3".
void TFQCC_0007_01::BitBtn1Click()
{
    for (QcGrid* g : {f_gr, g_gr}) {
        QcGridModel& gm = modelOf(g);
        for (int c = 2; c < gm.colCount(); ++c)
            gm.setCellText(c, 2, ProcessOption_StandardTolerance(gm.columnHeaders().value(c)));
    }
}

// Runs the staff lookup on the value row, then moves the cursor on to REMARK, the next column, so
// entry continues to the right.
void TFQCC_0007_01::lookupManager()
{
    QcGridModel& a = modelOf(a_gr);
    const int col = Grid_ColByName(a, QStringLiteral("관리자"));
    fieldLookups::runAt(this, a_gr, col, 1, GridKind::Rows,
                        staffLookup(QStringLiteral("관리자"), QStringLiteral("MER_NM")));
    a.setCurrentCell(Grid_ColByName(a, QStringLiteral("REMARK")), 1);
}

void TFQCC_0007_01::lookupDesign()
{
    // Works like lookupManager, but the chosen number goes into the SERKE_NO cell itself and the
    // cursor moves on to IN_DT.
    QcGridModel& a = modelOf(a_gr);
    const int col = Grid_ColByName(a, QStringLiteral("SERKE_NO"));
    const QString number = QStringLiteral("SERKE_NO");
    fieldLookups::runAt(this, a_gr, col, 1, GridKind::Rows,
                        popLookup(QStringLiteral("설계번호"), number, {{number, number}}));
    a.setCurrentCell(Grid_ColByName(a, QStringLiteral("IN_DT")), 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle answers

bool TFQCC_0007_01::recordCanSave()
{
    // Blanks count as no number. The refusal puts the cursor on the number's cell so the user sees
    // which value is missing.
    if (!recordValue(QStringLiteral("OPTION_CD")).trimmed().isEmpty())
        return true;
    MessageBox::info(this, QStringLiteral("공정옵션No가 입력되지 않았습니다 입력하세요!"));
    modelOf(a_gr).setCurrentCell(Grid_ColByName(modelOf(a_gr), QStringLiteral("OPTION_CD")), 1);
    a_gr->setFocus();
    return false;
}

// Finds the list row of the code and counts the uses of the option number in that row, since the
// code that names a record is not the number the designs refer to. A code that is not in the list
// has nothing to count and is let through.
bool TFQCC_0007_01::optionDeletable(const QString& code)
{
    QcGridModel& b = *b_gr->model();
    for (int r = 1; r < b.rowCount(); ++r) {
        if (listCode(r) != code)
            continue;
        if (ProcessOption_UseCount(db(), Grid_GetCellByCol(b, QStringLiteral("OPTION_CD"), r)) == 0)
            return true;
        MessageBox::info(this,
                         QStringLiteral("이미 이옵션으로 현장,재료,동화중을 설계한 자료가 있어\n\r삭제할수 없습니다!"),
                         QStringLiteral("자료삭제"));
        return false;
    }
    return true;
}

// Asks for a number and inserts the set, repeating the dialog until the step inside returns true.
// The result is true only when a row was really inserted.
bool TFQCC_0007_01::recordInsert(const QString& previousCode, QString* code)
{
    TFADD_QCC_0007 dlg(this);
    // A number taken already, or an insert that fails, brings the dialog back with the number typed; an empty one
    // adds nothing.
    bool empty = false;
    const bool saved = dialogSave::execUntilSaved(&dlg, [&] {
        const QString number = dlg.Edit1->text(); // kept as typed, blanks included
        empty = number.trimmed().isEmpty();
        // Returning true ends the repetition and closes the dialog; the flag then turns the result
        // into false below, so an empty number is treated like a cancel.
        if (empty)
            return true;
        if (ProcessOption_NumberTaken(db(), MyBuMunCode, MySubsiteCd, MyProductCd, number)) {
            MessageBox::info(this, QStringLiteral("이미등록된 자료가 있습니다"), QStringLiteral("신규등록"));
            return false;
        }
        // Set before tableInsert, so that newRecordFields answers with this number and not with
        // one from an earlier attempt.
        m_newNumber = number;
        return tableInsert(previousCode, code);
    });
    return saved && !empty;
}

QList<QPair<QString, QString>> TFQCC_0007_01::newRecordFields()
{
    return {{QStringLiteral("OPTION_CD"), m_newNumber}};
}

// Clears the use mark of the other rows on screen only. The table still marks the former set until
// the new one is saved, and refreshListUseMarks brings that mark back if the new set is dropped.
void TFQCC_0007_01::newRecordShown()
{
    // The new set is the one in use now.
    QcGridModel& b = *b_gr->model();
    for (int r = 1; r < b.rowCount(); ++r)
        if (listCode(r) != openCode())
            Grid_SetCellByCol(b, QStringLiteral("AYN"), r, QString());
    a_gr->setFocus();
    modelOf(a_gr).setCurrentCell(Grid_ColByName(modelOf(a_gr), QStringLiteral("OPTION_CD")), 1);
}

// Asks the database about each listed set in turn, so the cost grows with the length of the list.
// Row 0 is the heading, and rows without a code are skipped.
void TFQCC_0007_01::refreshListUseMarks()
{
    // A set saved in use took the mark from the others: the list shows what the table holds.
    QcGridModel& b = *b_gr->model();
    for (int r = 1; r < b.rowCount(); ++r) {
        const QString code = listCode(r);
        if (code.isEmpty())
            continue;
        Grid_SetCellByCol(b, QStringLiteral("AYN"), r,
                          fieldmix::processOptionInUse(db(), MyBuMunCode, MySubsiteCd, MyProductCd, code));
    }
}

// Registers one source of values per grid under its upper-case name, then fills the report's memos
// from them. A source answers nullopt for a name it does not know, and Keep leaves such a memo's
// text as it is.
void TFQCC_0007_01::reportFill(Report& report)
{
    TaggedMemoFill fill;
    fill.grid(QStringLiteral("A_GR"), [this](const QString& column, const QString&) -> std::optional<QString> {
        if (Grid_ColByName(modelOf(a_gr), column) < 0)
            return std::nullopt;
        return Grid_GetCellByCol(modelOf(a_gr), column, 1);
    });
    for (QcGrid* g : {d_gr, e_gr}) {
        // The grid pointer is captured by value because the callback runs in fill.fill, after this
        // loop has ended.
        fill.grid(g->objectName().toUpper(), [g](const QString& column, const QString&) -> std::optional<QString> {
            TCellColRow rec;
            Grid_NamedCell(modelOf(g), column, rec);
            if (rec.Col < 0)
                return std::nullopt;
            return rec.Text;
        });
    }
    for (QcGrid* g : {f_gr, g_gr}) {
        fill.grid(g->objectName().toUpper(),
                  [this, g](const QString& column, const QString& row) -> std::optional<QString> {
                      // Material values need both names: the column is the slot and the row one of
                      // the row headers, so S1 with "오차" gives the tolerance of S1.
                      const int c = Grid_ColByName(modelOf(g), column);
                      const int r = Grid_RowByName(modelOf(g), row);
                      if (c < 0 || r < 0) {
                          // Only f_gr tells the user about an unknown name, the column if that is
                          // the missing one and otherwise the row; g_gr passes over it silently.
                          if (g == f_gr)
                              MessageBox::show(this, c < 0 ? column : row, QString());
                          return std::nullopt;
                      }
                      return modelOf(g).cellText(c, r);
                  });
    }
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    const QString memo = SP_MEMO_Memo->toPlainText();
    // Runs after the fill so that the remarks win over whatever it put there. Blank remarks leave
    // the report's own text, and a report without an SP_MEMO memo is left alone.
    if (!memo.trimmed().isEmpty()) {
        if (ReportMemo* sp = report.findMemo(QStringLiteral("SP_MEMO")))
            sp->text = memo;
    }
}
