/*
 * Builds and runs the internal page of the field-mix form: a header, a grading and moisture grid
 * and a grid of mixes that together make one record. The chosen option set, read into m_options,
 * decides the formulas, which cells are open and which columns show; Mix_Calc() then takes design
 * mix, header and grading through mixInput() to the engine and writes each row's quantities back.
 * Before a compare or save, recordCollect() copies grading and print symbols into header cells,
 * because those are the columns stored. Entering the second tab settles pending edits first and
 * then hands the external day page a snapshot of the open record. Option loading has to come
 * before showing grading or computing, since both read it.
 */
#include "fieldmix/daily/PAS_QCC_0006_01.h"

#include "fieldmix/daily/FieldMixDayPage.h"
#include "fieldmix/daily/core/DayPlanImport.h"
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/daily/core/FieldMixRecordSave.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/daily/core/FieldMixWorksheetReport.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRead.h"
#include "framework/records/core/RecordRows.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/PAS_QCC_0005_LOAD.h"
#include "lookups/TFB_POP.h"
#include "master/MaterialPages.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/CellValue.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>

namespace {

// Tag put on the grading cells that take input. The Enter walk in wireGrading() compares cell tags
// with this value, so a cell without the tag is stepped over even when it could be edited.
constexpr int kSave = 100;
const QString kOk = QStringLiteral("성공");
// The mode text Mix_Calc() compares with: given this, it reads the design mix from the database
// again; given an empty mode it computes from the specified quantities already in the grid.
const QString kSpecifiedMode = QStringLiteral("시방배합");

const RecordFormDef& def()
{
    // Built on the first call and shared afterwards: the constructor hands it to the base, and the
    // grids take their table name from it for the columns their texts are held to.
    static const RecordFormDef d = [] {
        RecordFormDef r;
        r.programId = QStringLiteral("QCC_0006_01");
        r.table = QStringLiteral("QM_QCC_0006");
        r.reportFile = QStringLiteral("레미콘현장배합내부성적서.fr3");
        r.printLayoutName = QStringLiteral("레미콘현장배합표내부");
        r.blankMenuName = QStringLiteral("BinPrint");
        r.externalMenuName = QStringLiteral("SendPrint");
        r.redCopyMark = false;
        r.listFields = {QStringLiteral("INSPT_DT"), QStringLiteral("LOTNO"), QStringLiteral("BP_DIV")};
        return r;
    }();
    return d;
}

QcGridModel& m(QcGrid* g)
{
    return *g->model();
}

QcGrid* newGrid(QWidget* parent, const QString& name)
{
    // The object name is more than a label here: layouts refer to their grid by objectName() and
    // ticked rows are deleted by the grid's name, so a grid renamed here has to be renamed in
    // those places too.
    auto* g = new QcGrid(name, parent);
    Grid_StdLook(*g->model());
    g->options().fontFamily = QStringLiteral("굴림체");
    g->options().fontPixelSize = 12;
    return g;
}

QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = QString())
{
    // Both ends are included: ("AD", 1, 10) gives AD1 to AD10, and with a suffix the number stands
    // between the two texts. A start above the end gives an empty list.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i) + suffix;
    return out;
}

// The 27 material columns of the mix grid, in its column order.
const QStringList& mixSlots()
{
    // A position in this list is only a place among the grid's columns: 3 + 3 + 3 + 4 + 4 + 10 =
    // 27. The arrays of the engine's input and result are indexed through fieldmix::slotIndex()
    // instead, so don't use a loop counter over this list as an index into them.
    static const QStringList s = numbered("C", 1, 3) + numbered("B", 1, 3) + numbered("W", 1, 3) + numbered("S", 1, 4) +
                                 numbered("G", 1, 4) + numbered("AD", 1, 10);
    return s;
}

using fieldmix::headerLabelOf;
using fieldmix::saveSlots;

// Empty, "-" or a number as every number cell reads it.
bool isNumberText(const QString& text)
{
    return cellValue::numberAllowed(text);
}

// --- the header a_gr ---------------------------------------------------------------------------------------------

// A mix's design number, and its design code from that design's mixes only (its number a condition of the list,
// bound as a value; an empty number lists nothing).
const FieldLookup kDesignNumberLookup = popLookup(QStringLiteral("설계번호"), QStringLiteral("SERKE_NO"),
                                                  {{QStringLiteral("SERKE_NO"), QStringLiteral("SERKE_NO")}});
const FieldLookup kDesignMixLookup = [] {
    FieldLookup l = popLookup(QStringLiteral("시방배합표"), QStringLiteral("SERKE_CD"),
                              {{QStringLiteral("SERKE_CD"), QStringLiteral("SERKE_CD")},
                               {QStringLiteral("BEAHAPBI"), QStringLiteral("BEAHAPBI")}});
    l.filters = {{QStringLiteral("SERKE_NO"), QStringLiteral("SERKE_NO")}};
    return l;
}();

// The name of the mix grid's row of print symbols.
const QString kSymbolRowName = QStringLiteral("출력기호");

// One list drives three things: the number editor set in headerCells(), and the refusal of other
// text and the recalculation after a change in wireHeader(). mixInput() reads the same six cells
// by name, so a new quantity has to be added there as well.
const QStringList kCalcHeaderCells = {"M3", "AD_WATER", "SOLID_C", "SG_MILDO", "BG_MILDO", "SG_FM"};

// --- the grading grid e_gr ---------------------------------------------------------------------------------------

struct GradingColumn
{
    // The name is the key by which the code finds the column; the width is only its first one,
    // since LoadOptionSet() widens or collapses columns by name for each option set.
    const char* name;
    int width;
};
// Order matters although cells are found by name: captions are merged over neighbouring columns
// (SG1_MARK and the seven after it), and the Enter walk goes from left to right and ends at W_BI.
// Columns of width 0 carry what the user does not see: material codes, digit rules and print
// symbols.
const GradingColumn kGradingColumns[] = {
    {"", 0},         {"기호", 70},      {"규격명", 150},  {"B_MARK", 80},   {"B", 60},         {"A_MARK", 80},
    {"A", 60},       {"SG1_MARK", 60},  {"SG2_MARK", 60}, {"SG3_MARK", 60}, {"SG4_MARK", 60},  {"SG1", 50},
    {"SG2", 50},     {"SG3", 50},       {"SG4", 50},      {"C_MARK", 80},   {"C", 60},         {"SG_BI_MARK", 40},
    {"SG_BI", 60},   {"W_BI_MARK", 80}, {"W_BI", 60},     {"ITEM_CD", 0},   {"ITEM_NM", 0},    {"ITEMG_CD", 0},
    {"ITEMG_NM", 0}, {"B_DECIMAL", 0},  {"A_DECIMAL", 0}, {"C_DECIMAL", 0}, {"SG_DECIMAL", 0}, {"B_PRINT", 0},
    {"A_PRINT", 0},  {"C_PRINT", 0},    {"SG1_PRINT", 0}, {"SG2_PRINT", 0}, {"SG3_PRINT", 0},  {"SG4_PRINT", 0},
};
const QStringList kGradingRows = {"S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4"};
// The position is the coarse row: the second entry labels G2, which is grid row 6, and the column
// G2 of the mix grid. Only the shown text differs; cells are still found under the names G1 to G4.
const QStringList kCoarseMarks = {"25G", "40G", "20G", "13G"};
// The columns whose typed text must be a number. The size name and the hidden columns are not
// among them and pass the grid's check unchanged.
const QStringList kGradingNumbers = {"A", "B", "C", "SG1", "SG2", "SG3", "SG4", "SG_BI", "W_BI"};
// Columns a record load empties; the marks and the print symbols stay.
const QStringList kGradingKept = {"기호",     "B_MARK",     "A_MARK",    "C_MARK",  "SG1_MARK", "SG2_MARK", "SG3_MARK",
                                  "SG4_MARK", "SG_BI_MARK", "W_BI_MARK", "A_PRINT", "B_PRINT",  "C_PRINT"};

// The header column a grading value of the given row (0-3 the fine rows S1-S4, 4-7 the coarse rows G1-G4) is copied
// into (recordCollect); empty where the row has none.
QString gradingHeaderColumn(const QString& name, int i)
{
    // Worked for i = 5, the row of G2: fine is false and k is 1, so B goes to B1, C to D1, SG_BI
    // to BG2_BI and SG3 to S3_IN_G2, while A and W_BI have no column. For i = 2, the row of S3,
    // SG1 goes to G1_IN_S3. gradingFromRecord() and recordCollect() spell out the same pairs, so
    // the three have to change together.
    const bool fine = i < 4;
    const int k = i % 4;
    if (name == u"A")
        return fine ? QStringLiteral("A%1").arg(k) : QString();
    if (name == u"B")
        return fine ? QString() : QStringLiteral("B%1").arg(k);
    if (name == u"C")
        return (fine ? QStringLiteral("C") : QStringLiteral("D")) + QString::number(k);
    // Tested before the general "SG" prefix below; that branch would take "_BI" for the number of
    // a grading column.
    if (name == u"SG_BI")
        return (fine ? QStringLiteral("SG") : QStringLiteral("BG")) + QString::number(k + 1) + QStringLiteral("_BI");
    if (name == u"W_BI")
        return fine && k < 3 ? QStringLiteral("W%1_BI").arg(k + 1) : QString();
    if (name.startsWith(u"SG"))
        return fine ? QStringLiteral("G%1_IN_S%2").arg(name.mid(2)).arg(k + 1)
                    : QStringLiteral("S%1_IN_G%2").arg(name.mid(2)).arg(k + 1);
    return QString();
}

// --- the mix grid c_gr -------------------------------------------------------------------------------------------

QStringList mixColumns()
{
    // The first five columns are also addressed by position: the tick is column 1 and the design
    // number column 2. clearMixes() empties the run from C1 to ORDNO in one sweep, and
    // layOutMixes() hides everything from CB1_C1 onwards, so a new column's place decides whether
    // it is cleared and whether it is seen.
    QStringList c{QString(), "삭제", "SERKE_NO", "SERKE_CD", "BEAHAPBI"};
    c += mixSlots();
    c << "SSP";
    for (const QString& s : mixSlots())
        c << "CB1_" + s;
    c << "SUB_IN_CD"
      << "WORK_DIV"
      << "ORDNO"
      << "Calc_1"
      << "Calc_2"
      << "Calc_3"
      << "BJH1"
      << "BJH2"
      << "BJH3"
      << "S_W1"
      << "S_W2"
      << "S_W3"
      << "GAUGE_BJ4_VALUE"
      << "GAUGE_SOLID_VALUE";
    return c;
}

// --- the option grids ----------------------------------------------------------------------------------------------

// A grid of what the record's option set shows: laid out from its fields on the standard look.
void layOutOptionGrid(QcGrid* grid, const GridLayout& layout)
{
    QcGridModel& g = m(grid);
    Grid_StdLook(g);
    recordLayout::layOutHeader(layout, g);
    grid->fitHeightToRows();
}

// A hidden grid of the form that one save document is written from: named as the save protocol finds it, its table
// in the hint, the given columns and rows; freed with the returned pointer.
std::unique_ptr<QcGridModel> documentGrid(QObject* form, const QString& name, const QString& table,
                                          const QStringList& columns, int rows, int fixedRows = 0)
{
    // The form is the parent so that the grid can be found by its name among the form's children;
    // the unique_ptr removes it from there as soon as the document is done with.
    auto g = std::make_unique<QcGridModel>(form);
    g->setObjectName(name);
    g->setHint(table);
    g->setFixedRows(fixedRows);
    g->setFixedCols(0);
    g->setColCount(columns.size());
    g->setColumnHeaders(columns);
    g->setRowCount(rows);
    return g;
}

// The detail columns of a mix: labels, specified and field quantity of the 27 slots.
QStringList mixSlotColumns()
{
    QStringList cols;
    for (const QString& prefix : {QStringLiteral("LBL_"), QStringLiteral("CB1_"), QStringLiteral("CB2_")})
        for (const QString& slot : saveSlots())
            cols << prefix + slot;
    return cols;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Layout

TFQCC_0006_01::TFQCC_0006_01(QWidget* parent) : RecordForm(def(), parent)
{
    // The constructor makes widgets and connections only. Column layouts, material trees, site
    // options and item rules wait for formSetup(). The hooks are the base's way into this form's
    // own steps, for example recordCollect() before the record is compared or saved.
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(QStringLiteral("TFQCC_0006_01"));
    hooks.settings = [this] { settingsClick(); };
    hooks.collect = [this] { recordCollect(); };
    hooks.insert = [this](const QString& previous, QString* code) { return recordInsert(previous, code); };
    hooks.printBlank = [this] { printBlankForms(); };
    registerFieldLookups();
    Btn_Print1->setText(QStringLiteral("출력"));
    Btn_Print2->setVisible(false);
    SpeedButton1->setVisible(false); // "참고자료" has no action here
    SpeedButton6 = addToolButton(QStringLiteral("SpeedButton6"), QStringLiteral("출하예정표가져오기"));

    // The base's tool bar belongs to the internal page; the external page has a bar of its own.
    bodyLayout()->removeWidget(Shader1);
    AdvPageControl3 = new QTabWidget(Panel1);
    AdvPageControl3->setObjectName(QStringLiteral("AdvPageControl3"));
    bodyLayout()->addWidget(AdvPageControl3, 1);

    AdvTabSheet3 = new QWidget(AdvPageControl3);
    AdvTabSheet3->setObjectName(QStringLiteral("AdvTabSheet3"));
    auto* v = new QVBoxLayout(AdvTabSheet3);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Shader1);
    a_gr = newGrid(AdvTabSheet3, QStringLiteral("a_gr"));
    v->addWidget(a_gr);
    e_gr = newGrid(AdvTabSheet3, QStringLiteral("e_gr"));
    e_gr->setFixedHeight(200);
    v->addWidget(e_gr);

    AdvPageControl1 = new QTabWidget(AdvTabSheet3);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    c_gr = newGrid(AdvPageControl1, QStringLiteral("c_gr"));
    AdvPageControl1->addTab(c_gr, QStringLiteral("배합비별 현장배합표"));
    auto* memoPage = new QWidget(AdvPageControl1);
    auto* mv = new QVBoxLayout(memoPage);
    mv->addWidget(new QLabel(QStringLiteral("<< 3줄까지 출력됨 >>"), memoPage));
    Memo1 = new QPlainTextEdit(memoPage);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedWidth(558);
    mv->addWidget(Memo1, 1);
    bindMemo(Memo1, QStringLiteral("SPMEMO"));
    AdvPageControl1->addTab(memoPage, QStringLiteral("특기사항"));
    i_gr = newGrid(AdvPageControl1, QStringLiteral("i_gr"));
    AdvPageControl1->addTab(i_gr, QStringLiteral("공정관리옵션설정내용"));
    auto* corner = new QWidget(AdvPageControl1);
    auto* ch = new QHBoxLayout(corner);
    ch->setContentsMargins(0, 0, 0, 0);
    BitBtn1 = new QPushButton(QStringLiteral("추가"), corner);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("삭제"), corner);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    ch->addWidget(BitBtn1);
    ch->addWidget(BitBtn2);
    AdvPageControl1->setCornerWidget(corner, Qt::TopRightCorner);
    v->addWidget(AdvPageControl1, 1);

    // The holders of the option set: never shown.
    f_gr = newGrid(AdvTabSheet3, QStringLiteral("f_gr"));
    g_gr = newGrid(AdvTabSheet3, QStringLiteral("g_gr"));
    h_gr = newGrid(AdvTabSheet3, QStringLiteral("h_gr"));
    for (QcGrid* g : {f_gr, g_gr, h_gr})
        g->setVisible(false);

    // The time editor of INSPT_TIME.
    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto* ph = new QHBoxLayout(Panel8);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->setSpacing(0);
    MaskEdit1 = new QLineEdit(Panel8);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // With this mask an untouched box does not read as empty but as ":"; the edit link in
    // wireHeader() turns that back into an empty text.
    MaskEdit1->setInputMask(QStringLiteral("99:99"));
    MaskEdit1->setMaxLength(5);
    SpeedButton2 = new QToolButton(Panel8);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    ph->addWidget(MaskEdit1);
    ph->addWidget(SpeedButton2);
    Panel8->setVisible(false);

    TV1 = new QTreeWidget(AdvTabSheet3);
    TV1->setObjectName(QStringLiteral("TV1"));
    TV2 = new QTreeWidget(AdvTabSheet3);
    TV2->setObjectName(QStringLiteral("TV2"));
    // The trees are hidden children of the internal page, laid over it when a size name is being
    // chosen. The event filter closes them on loss of focus and takes Enter.
    for (QTreeWidget* t : {TV1, TV2}) {
        MaterialTree_SetLook(t);
        t->setVisible(false);
        t->installEventFilter(this);
        // Double-click and activation are both connected, and on platforms where a double-click
        // also activates an item one gesture runs materialChosen() twice. The second run finds the
        // same material code in the row and writes the same texts, without formatting the numbers
        // again.
        connect(t, &QTreeWidget::itemDoubleClicked, this,
                [this, t](QTreeWidgetItem* node) { guarded([&] { materialChosen(t, node); }); });
        connect(t, &QTreeWidget::itemActivated, this,
                [this, t](QTreeWidgetItem* node) { guarded([&] { materialChosen(t, node); }); });
    }

    AdvPageControl3->addTab(AdvTabSheet3, QStringLiteral("현장배합설계내부"));
    AdvTabSheet1 = new QWidget(AdvPageControl3);
    AdvTabSheet1->setObjectName(QStringLiteral("AdvTabSheet1"));
    auto* ev = new QVBoxLayout(AdvTabSheet1);
    ev->setContentsMargins(0, 0, 0, 0);
    dayPage = new FieldMixDayPage(AdvTabSheet1);
    dayPage->setObjectName(QStringLiteral("FieldMixDayPage"));
    ev->addWidget(dayPage);
    connect(dayPage, &FieldMixDayPage::closeRequested, this, [this] { close(); });
    AdvPageControl3->addTab(AdvTabSheet1, QStringLiteral("현장배합설계외부"));

    n1 = new QAction(QStringLiteral("현장배합테스트"), this);
    n1->setObjectName(QStringLiteral("n1"));
    // The entry goes in front of the first one; for an empty menu value(0) is null, and Qt then
    // appends the action.
    PopupMenu1->insertAction(PopupMenu1->actions().value(0), n1);
    connect(n1, &QAction::triggered, this, [this] { n1Click(); });

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { AddMix(); }); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton6Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(MaskEdit1, &QLineEdit::returnPressed, this, [this] { guarded([this] { MaskEdit1Enter(); }); });
    // The tab has already changed when this signal arrives, so refusing a page means switching
    // back. From page 0 to 1 with pageChanging(1) answering false, the index is set to 0 again;
    // with two pages the other one is simply the opposite index.
    connect(AdvPageControl3, &QTabWidget::currentChanged, this, [this](int index) {
        static bool reverting = false;
        // Switching back raises currentChanged once more. Without this exit that second call would
        // ask pageChanging() about a page the user never meant to leave.
        if (reverting)
            return;
        if (!pageChanging(index)) {
            reverting = true;
            AdvPageControl3->setCurrentIndex(index == 0 ? 1 : 0);
            reverting = false;
            return;
        }
        // The record list belongs to the internal page.
        if (index == 1)
            slideIn();
        // Reached only after the change was allowed, so a refused change leaves the record list's
        // panel as it was.
        AdvToolPanelTab1->setVisible(index == 0);
    });
}

TFQCC_0006_01::~TFQCC_0006_01() = default;

QStringList TFQCC_0006_01::savedGridNames() const
{
    return {QStringLiteral("a_gr"), QStringLiteral("e_gr"), QStringLiteral("c_gr")};
}

void TFQCC_0006_01::formSetup()
{
    // The grids get their rows and columns before setLayout(), because gradingRows() and mixRows()
    // only describe columns that layOutGrading() and layOutMixes() have made; their parts say so
    // with laidOutByForm. The header is laid out before wireHeader(), which looks up the date and
    // time cells by name.
    PageControl_Style2(AdvPageControl3);
    PageControl_Style2(AdvPageControl1);
    layOutOptions();
    layOutGrading();
    layOutList();
    layOutMixes();
    layOutTrees();
    // The header, its grading and the mixes are the record: the base reads, compares, saves and deletes the mixes
    // through the mixes' family, the header with them.
    RecordLayout layout;
    layout.grids = {headerCells(), gradingRows(), mixRows()};
    setLayout(std::move(layout));
    layOutHeader();
    wireHeader();
    wireGrading();
    wireMixes();
    // Both belong to the department and site of the form: m_site is copied into every calculation
    // input by mixInput(), and m_rules answers itemRule() with the digit rules of a material.
    m_site = FieldMix_SiteOptions(db(), MyBuMunCode, MySubsiteCd);
    m_rules = FieldMix_ItemRules(db(), MyBuMunCode, MySubsiteCd);
    dayPage->setForm(this, &db());
    dayPage->prepareToday();
    PageControl_Style3(AdvPageControl1);
}

void TFQCC_0006_01::layOutHeader()
{
    QcGridModel& a = m(a_gr);
    a.beginUpdate();
    recordLayout::layOutHeader(fieldmix::recordHeader(), a);
    for (int r = 0; r < 3; ++r)
        a.setRowHeight(r, 21);
    a.endUpdate();
    a_gr->fitHeightToRows();
}

// The header's cells: the plant and the option set are chosen only, the manager typed or looked up (yellow; Space
// opens them); the densities and fineness are typed only for "입도보정6", the sludge concentration not while the
// recovered water is corrected by ratio (then grey).
GridLayout TFQCC_0006_01::headerCells()
{
    GridLayout header = fieldmix::recordHeader();
    header.table = QStringLiteral("QM_QCC_0006");
    header.markCurrent = false;
    // The conditions are evaluated when a cell is asked about, not now. A newly loaded option set
    // therefore opens or shuts these cells without the header being laid out again.
    const auto gradingSix = [this](const QcGridModel&, int, int) {
        return Grid_GetNamed(m(i_gr), QStringLiteral("BJ1")) == QStringLiteral("입도보정6");
    };
    const auto sludgeByRatio = [this](const QcGridModel&, int, int) {
        return Grid_GetNamed(m(f_gr), QStringLiteral("DWBJ_YN")) == QStringLiteral("보정함 비율농도");
    };
    for (FieldLayout& f : header.fields) {
        if (f.name == u"BP_DIV" || f.name == u"OPTION_CD") {
            f.editor = FieldEditor::LookupOnly;
        } else if (f.name == u"관리자") {
            f.editor = FieldEditor::Lookup;
        } else if (f.name == u"INSPT_DT") {
            f.editor = FieldEditor::Date;
        } else if (f.name == u"SG_MILDO" || f.name == u"BG_MILDO" || f.name == u"SG_FM") {
            f.editableWhen = gradingSix;
            // A shut density cell is deliberately not painted grey; LoadOptionSet() collapses
            // header columns 8 and 9 whenever the formula is not "입도보정6".
            f.greyWhen = [](const QcGridModel&, int, int) { return false; };
        } else if (f.name == u"AD_WATER") {
            // The same condition, negated, opens the cell that it turns grey, so that the colour
            // and the right to type cannot drift apart.
            f.editableWhen = [sludgeByRatio](const QcGridModel& g, int c, int r) { return !sludgeByRatio(g, c, r); };
            f.greyWhen = sludgeByRatio;
        }
    }
    // The quantities the calculation reads are number cells: read, and refused by name, by the grid's one rule.
    for (FieldLayout& f : header.fields)
        if (kCalcHeaderCells.contains(f.name))
            f.editor = FieldEditor::Number;
    return header;
}

void TFQCC_0006_01::wireHeader()
{
    QcGridModel& a = m(a_gr);
    auto named = [this](int col, int row) { return CellTag_NameAt(m(a_gr), col, row); };
    // The time has the form's editor.
    TCellColRow dt, tm;
    Grid_NamedCell(a, QStringLiteral("INSPT_DT"), dt);
    Grid_NamedCell(a, QStringLiteral("INSPT_TIME"), tm);
    a.setEditMask(dt.Col, dt.Row, QStringLiteral("####-##-##"));
    a.setEditor(tm.Col, tm.Row, GridEditor::Custom);
    // The link is built anew each time the editor is asked for, and the site setting is read with
    // it, so the picker button follows the setting as it stands at that moment.
    a_gr->editLink.add([this](int, int) {
        // "수동": the time is typed only, so the box takes the whole panel and no picker is offered.
        const bool manual = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000150"), QString(),
                                             QString()) == QStringLiteral("수동");
        SpeedButton2->setVisible(!manual);
        MaskEdit1->setFixedWidth(manual ? 99 : 80);
        QcGrid::EditLink link;
        link.widget = Panel8;
        // Enter is left to the time box, whose returnPressed runs MaskEdit1Enter(); that handler
        // loads the grading for the typed time and moves the cursor on itself.
        link.takesEnter = true;
        link.setText = [this](const QString& text) {
            MaskEdit1->setText(text);
            MaskEdit1->setFocus();
        };
        // A lone ":" is what the mask leaves when nothing was typed; it is handed back as an empty
        // text so that no half-filled time lands in the record.
        link.text = [this] { return MaskEdit1->text() == QStringLiteral(":") ? QString() : MaskEdit1->text(); };
        return link;
    });
    // Numbers the calculation reads refuse other text here, so that no calculation stops half-way.
    a_gr->cellValidate.add([this, named](int col, int row, QString& value) {
        if (!kCalcHeaderCells.contains(named(col, row)))
            return true;
        return numericCellOk(a_gr, col, row, value);
    });
    // SOLID_C and SG_FM end the header's walk. Stay stops the grid from moving its own cursor
    // while the editor opens on the size name of S1 in the grading grid.
    a_gr->autoAdvance.add([this, named](int col, int row, QcGrid::Advance& next) {
        const QString n = named(col, row);
        if (n != QStringLiteral("SOLID_C") && n != QStringLiteral("SG_FM"))
            return;
        next.kind = QcGrid::Advance::Kind::Stay;
        // Under "입도보정6" the density and fineness cells are open too, so SOLID_C is not the last
        // header input and the jump to the grading is left to SG_FM.
        if (n == QStringLiteral("SOLID_C") &&
            Grid_GetNamed(m(i_gr), QStringLiteral("BJ1")) == QStringLiteral("입도보정6"))
            return;
        e_gr->editCell(Grid_ColByName(m(e_gr), QStringLiteral("규격명")),
                       Grid_RowByName(m(e_gr), QStringLiteral("S1")));
    });
    // The empty mode recomputes every mix from the specified quantities already in the grid:
    // header numbers do not alter the design mixes, so they are not read again.
    connect(a_gr, &QcGrid::cellChanged, this, [this, named](int col, int row) {
        if (kCalcHeaderCells.contains(named(col, row)))
            guarded([this] { Mix_CalcAll(QString()); });
    });
    connect(a_gr, &QcGrid::ellipsisClicked, this,
            [this](int col, int row) { guarded([&] { a_grEllipsClick(col, row); }); });
}

void TFQCC_0006_01::layOutOptions()
{
    layOutOptionGrid(i_gr, fieldmix::formulaGrid());
    // The formulas only show: grey beside their fixed labels.
    auto formulas = std::make_shared<GridLayout>(fieldmix::formulaGrid());
    formulas->markCurrent = false;
    formulas->spaceOpensLookup = false;
    // Every formula field is made read-only in a copy of the layout, which leaves the shared
    // definition returned by fieldmix::formulaGrid() as it is.
    for (FieldLayout& f : formulas->fields)
        f.readOnly = true;
    FieldBehaviour::install(i_gr, *formulas, this, formulas);
    layOutOptionGrid(f_gr, fieldmix::optionGrid());
    layOutOptionGrid(g_gr, fieldmix::decimalGrid());
    QcGridModel& h = m(h_gr);
    Grid_StdLook(h);
    // A single row with no fixed row, so its values sit at row 0. LoadOptionSet() fills AD1 to
    // AD10 from the set's DIL_AD1 to DIL_AD10, and reportPrepare() reads them from here for the
    // worksheet.
    const QStringList names = numbered("AD", 1, 10) + numbered("WC_C", 1, 3) + numbered("WC_B", 1, 3);
    h.setFixedRows(0);
    h.setFixedCols(0);
    h.setColCount(names.size());
    h.setRowCount(1);
    h.setColumnHeaders(names);
}

void TFQCC_0006_01::layOutGrading()
{
    QcGridModel& e = m(e_gr);
    e.beginUpdate();
    Grid_StdLook(e);
    const int cols = int(std::size(kGradingColumns));
    e.setColCount(cols);
    // One caption row and eight aggregate rows: S1 to S4 are rows 1 to 4, G1 to G4 rows 5 to 8.
    // Many loops below and elsewhere rely on it through i < 4 for fine, k = i % 4 and row = i + 1.
    e.setRowCount(9);
    e.setFixedRows(1);
    e.setFixedCols(0);
    QStringList names;
    for (const GradingColumn& c : kGradingColumns)
        names << QString::fromUtf8(c.name);
    e.setColumnHeaders(names);
    // The empty first name stands for the caption row, so that the name S1 belongs to row 1 and
    // fields with onlyRow reach the right line.
    e.setRowHeaders(QStringList{QString()} + kGradingRows);
    for (int c = 0; c < cols; ++c) {
        e.setColWidth(c, kGradingColumns[c].width);
        e.setCellText(c, 0, names[c]);
    }
    auto col = [&](const QString& n) { return Grid_ColByName(e, n); };
    // Merges the columns from the named one rightwards and writes the text into the first of them.
    // It runs after the loop that wrote plain column names into row 0 and replaces the name there.
    auto caption = [&](const QString& from, int span, const QString& text) {
        e.mergeCells(col(from), 0, span, 1);
        e.setCellText(col(from), 0, text);
    };
    caption("B_MARK", 2, QStringLiteral("5mm체 통과율"));
    caption("A_MARK", 2, QStringLiteral("5mm체 남은율"));
    caption("SG1_MARK", 8, QStringLiteral("잔유율 및 통과율 (%)"));
    caption("C_MARK", 2, QStringLiteral("표면수(%)"));
    e.setCellText(col("SG_BI"), 0, QStringLiteral("골재사용비율(%)"));
    for (int i = 0; i < 8; ++i) {
        const int row = i + 1;
        const bool fine = i < 4;
        const int k = i % 4;
        // The first aggregate of each kind has no number: row 1 shows "a = " and prints "a". Row
        // 6, with k = 1, shows "b1= " and "d1= " and prints "b1" and "d1".
        const QString suffix = k == 0 ? QStringLiteral(" = ") : QString::number(k) + QStringLiteral("= ");
        const QString sym = k == 0 ? QString() : QString::number(k);
        e.setCellText(col("기호"), row, fine ? kGradingRows[i] : kCoarseMarks[k]);
        e.setCellText(col("SG_BI_MARK"), row, fine ? kGradingRows[i] : kCoarseMarks[k]);
        if (fine) {
            e.setCellText(col("A_MARK"), row, QStringLiteral("a") + suffix);
            e.setCellText(col("C_MARK"), row, QStringLiteral("c") + suffix);
            e.setCellText(col("A_PRINT"), row, QStringLiteral("a") + sym);
            e.setCellText(col("C_PRINT"), row, QStringLiteral("c") + sym);
            if (k < 3)
                e.setCellText(col("W_BI_MARK"), row,
                              k == 2 ? QStringLiteral("W3(회수수)") : QStringLiteral("W%1").arg(k + 1));
        } else {
            e.setCellText(col("B_MARK"), row, QStringLiteral("b") + suffix);
            e.setCellText(col("C_MARK"), row, QStringLiteral("d") + suffix);
            e.setCellText(col("B_PRINT"), row, QStringLiteral("b") + sym);
            e.setCellText(col("C_PRINT"), row, QStringLiteral("d") + sym);
        }
        // Each row names what it holds of the other kind: row 2 with n = 3 reads "S2속G3", row 5
        // with n = 1 reads "G1속S1".
        for (int n = 1; n <= 4; ++n) {
            const QString mark =
                fine ? QStringLiteral("S%1속G%2").arg(k + 1).arg(n) : QStringLiteral("G%1속S%2").arg(k + 1).arg(n);
            e.setCellText(col(QStringLiteral("SG%1_MARK").arg(n)), row, mark);
        }
        // Only cells a row can really use are tagged: A in the fine rows, B in the coarse ones,
        // W_BI in S1 to S3. Enter therefore goes from the last size name straight to B of G1 in
        // row 5, provided column B is shown.
        QStringList inputs{"규격명", "SG1", "SG2", "SG3", "SG4", "C", "SG_BI", fine ? "A" : "B"};
        if (fine && k < 3)
            inputs << "W_BI";
        for (const QString& in : inputs)
            e.setCellTag(col(in), row, kSave);
    }
    // The marks of the unused halves merge with their values.
    e.mergeCells(col("B_MARK"), 1, 2, 4);
    e.mergeCells(col("A_MARK"), 5, 2, 4);
    e.endUpdate();
}

// The grading is the record's own grading and moisture columns laid out by aggregate: the base shows and clears
// them with the record (the marks and print symbols stay); recordCollect copies them into the header's columns.
// The symbols and marks are fixed; the size name is chosen from the material trees (yellow; Space opens them); b
// is typed in the coarse rows, a in the fine ones (under "입도보정4" only in the first of them), the water ratio
// in S1 to S3; a cell shut so is grey, and so are the unused halves of the marks.
GridLayout TFQCC_0006_01::gradingRows()
{
    GridLayout grading;
    grading.grid = e_gr->objectName();
    grading.kind = GridKind::Rows;
    grading.markCurrent = false;
    grading.keepOnClear = kGradingKept;
    RowsPart own;
    // The base calls this back with the record's row; the grading has no table of its own, and its
    // values come out of the header's columns.
    own.show = [this](QcGridModel&, const qcdb::RowSet& rs) { gradingFromRecord(rs); };
    own.laidOutByForm = true;
    grading.rowsPart = own;
    for (const char* mark : {"기호", "B_MARK", "A_MARK", "SG1_MARK", "SG2_MARK", "SG3_MARK", "SG4_MARK", "C_MARK",
                             "SG_BI_MARK", "W_BI_MARK"}) {
        FieldLayout f = recordLayout::columnField(QString::fromUtf8(mark));
        f.fixed = true;
        grading.fields << f;
    }
    FieldLayout size = recordLayout::columnField(QStringLiteral("규격명"), FieldStore::Saved);
    size.editor = FieldEditor::LookupOnly;
    grading.fields << size;
    for (const char* value : {"B", "A", "SG1", "SG2", "SG3", "SG4", "C", "SG_BI", "W_BI"}) {
        FieldLayout f = recordLayout::columnField(QString::fromUtf8(value), FieldStore::Saved);
        f.editor = FieldEditor::Number;
        // These three columns are open in some rows only. The other number columns have no such
        // condition and can be typed in all eight rows.
        if (f.name == u"B" || f.name == u"A" || f.name == u"W_BI")
            f.editableWhen = [this](const QcGridModel& e, int col, int row) { return !gradingLocked(e, col, row); };
        grading.fields << f;
        // Each row's value is copied into a header column of its own (A0, D2, G3_IN_S1, BG4_BI): held to its length.
        for (int i = 0; i < kGradingRows.size(); ++i) {
            const QString column = gradingHeaderColumn(f.name, i);
            if (column.isEmpty())
                continue;
            // A copy of the column's field narrowed to one row, made after the editor and the lock
            // were set so that it keeps both. C in row G3 (i = 6) is tied to D2; A in the same row
            // yields no column name and was skipped above.
            FieldLayout row = f;
            row.onlyRow = kGradingRows[i];
            row.savedTable = def().table;
            row.savedColumn = column;
            grading.fields << row;
        }
    }
    return grading;
}

// Locked cells: b of the fine rows, a of the coarse rows, W_BI below S3; under "입도보정4" the other a and b.
bool TFQCC_0006_01::gradingLocked(const QcGridModel& e, int col, int row) const
{
    // Rows 5 to 8 count as coarse. Under "입도보정4" A stays open in row 1 alone and B in row 5 alone.
    // The two mark columns ignore that mode, so the marks of rows 2 to 4 keep their colour
    // although the value beside them is shut.
    const QString n = e.columnHeaders().value(col);
    const bool fine = row >= 1 && row <= 4;
    const bool mode4 = bj1().contains(QStringLiteral("입도보정4"));
    if (n == QStringLiteral("B_MARK"))
        return fine;
    if (n == QStringLiteral("A_MARK"))
        return !fine;
    if (n == QStringLiteral("B"))
        return fine || (mode4 && row > 5);
    if (n == QStringLiteral("A"))
        return !fine || (mode4 && row > 1);
    if (n == QStringLiteral("W_BI"))
        return row > 3;
    return false;
}

void TFQCC_0006_01::wireGrading()
{
    auto colName = [this](int col) { return m(e_gr).columnHeaders().value(col); };
    e_gr->getCellColor.add([this, colName](int col, int row, QcGrid::CellStyle& st) {
        if (row >= 1 && colName(col).endsWith(QStringLiteral("_MARK")) && gradingLocked(m(e_gr), col, row))
            st.background = cellColours::kGrey;
    });
    // The value columns are ruled off on their right; every row has a light line at its foot.
    e_gr->drawCell.add([colName](QPainter& p, int col, int row, const QRect& r) {
        if (row == 0)
            return;
        static const QStringList ruled{"규격명", "B", "A", "C", "SG1", "SG2", "SG3", "SG4"};
        p.setPen(QColor(0xE7, 0xE7, 0xE7));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        if (ruled.contains(colName(col))) {
            p.setPen(Qt::black);
            p.drawLine(r.topRight(), r.bottomRight());
        }
    });
    // Enter walks the input cells column by column: down the current column, then from the top of the next shown
    // column that has any, up to W_BI; after the last one the first mix of c_gr is next.
    e_gr->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        const QcGridModel& e = m(e_gr);
        const auto input = [&e](int c, int r) { return e.cellTag(c, r) == kSave; };
        for (int r = row + 1; r < e.rowCount(); ++r)
            if (input(col, r)) {
                next = {QcGrid::Advance::Kind::ToCell, col, r};
                return;
            }
        const int last = Grid_ColByName(e, QStringLiteral("W_BI"));
        for (int c = col + 1; c <= last; ++c) {
            // A column the option set collapsed is passed over. Without "입도보정4", for instance,
            // SG_BI has width 0, and the walk goes from C on to W_BI if the water ratios are
            // shown, else out of the grid.
            if (e.isColHidden(c))
                continue;
            for (int r = 1; r < e.rowCount(); ++r)
                if (input(c, r)) {
                    next = {QcGrid::Advance::Kind::ToCell, c, r};
                    return;
                }
        }
        // Nothing is left to type in this grid. Cell (2, 2) of the mix grid is the design number
        // of the first mix, as rows 0 and 1 hold captions and print symbols.
        next.kind = QcGrid::Advance::Kind::Stay;
        if (m(c_gr).rowCount() > 2)
            c_gr->editCell(2, 2);
    });
    e_gr->cellValidate.add([this, colName](int col, int row, QString& value) {
        if (!kGradingNumbers.contains(colName(col)))
            return true;
        if (!numericCellOk(e_gr, col, row, value))
            return false;
        // Written with the row's digit rule, as it is when the cursor leaves the cell.
        const QString n = colName(col);
        // SG1 to SG4 share one digit rule per row, and A, B and C each have their own. SG_BI and
        // W_BI get "-", which means here that the typed text is kept as it is.
        const QString rule = n.startsWith(QStringLiteral("SG")) && n != QStringLiteral("SG_BI")
                                 ? Grid_GetCellByCol(m(e_gr), QStringLiteral("SG_DECIMAL"), row)
                             : n == QStringLiteral("A") || n == QStringLiteral("B") || n == QStringLiteral("C")
                                 ? Grid_GetCellByCol(m(e_gr), n + QStringLiteral("_DECIMAL"), row)
                                 : QStringLiteral("-");
        // An empty cell and a lone "-" are allowed entries but no quantities; converting them
        // would turn both into a written zero.
        if (rule != QStringLiteral("-") && !value.trimmed().isEmpty() && value.trimmed() != QStringLiteral("-"))
            value = FormatByDigitRule(rule, value.trimmed().toDouble());
        return true;
    });
    // The size name alone does not enter into the quantities, so choosing it starts no
    // calculation; a change in any other column recomputes all mixes with the design quantities
    // already held.
    connect(e_gr, &QcGrid::cellChanged, this, [this, colName](int col, int) {
        if (colName(col) != QStringLiteral("규격명"))
            guarded([this] { Mix_CalcAll(QString()); });
    });
    connect(e_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        QTreeWidget* tree = row <= 4 ? TV1 : TV2;
        // The row is remembered as the grid's current cell: materialChosen() gets only the tree
        // and the node and reads the row from there.
        m(e_gr).setCurrentCell(col, row);
        const QString code = Grid_GetCellByCol(m(e_gr), QStringLiteral("ITEM_CD"), row);
        QTreeWidgetItemIterator it(tree);
        // The fallback is the first entry, "입력취소", when the row has no material or its code is not
        // in the tree. Only a leaf may match, because a branch can show a number of its own but
        // cannot be chosen.
        tree->setCurrentItem(tree->topLevelItem(0));
        for (; *it; ++it) {
            if (!code.isEmpty() && QString::number(TreeNode_Data(*it).ITEM_CD) == code && (*it)->childCount() == 0) {
                tree->setCurrentItem(*it);
                break;
            }
        }
        const QRect r = e_gr->cellRect(col, row);
        // The tree lies over the whole height of the page, with its left edge at the clicked
        // column.
        tree->setGeometry(e_gr->x() + r.left(), 0, 400, AdvTabSheet3->height());
        tree->raise();
        tree->setVisible(true);
        tree->setFocus();
    });
}

void TFQCC_0006_01::layOutTrees()
{
    for (QTreeWidget* t : {TV1, TV2}) {
        guarded([&] { QmItemTree_LoadFor(this, t); });
        // TV1 keeps the fine aggregates, TV2 the coarse ones.
        const QString drop = t == TV1 ? QStringLiteral("굵은골재") : QStringLiteral("잔골재");
        // Counted downwards because each removal shifts the following items up by one; counting
        // upwards would skip the item after a removed one. takeTopLevelItem() passes ownership to
        // the caller, hence the delete.
        for (int i = t->topLevelItemCount() - 1; i >= 0; --i) {
            if (t->topLevelItem(i)->text(0) == drop)
                delete t->takeTopLevelItem(i);
        }
        auto* cancel = new QTreeWidgetItem(QStringList{QStringLiteral("입력취소")});
        // Its place at index 0 is part of its meaning: materialChosen() recognises the entry by
        // text and position together, and the opening of the tree falls back on it.
        t->insertTopLevelItem(0, cancel);
        // Leaves are bold, the materials among them blue; branches and "입력취소" stay black.
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            if ((*it)->childCount() > 0)
                continue;
            QFont bold = (*it)->font(0);
            bold.setBold(true);
            (*it)->setFont(0, bold);
            if (*it != cancel)
                (*it)->setForeground(0, QColor(Qt::blue));
        }
    }
}

void TFQCC_0006_01::layOutList()
{
    RecordList_Columns(*b_gr->model(), {{"", "", 20},
                                        {"선택", "출력", 50},
                                        {"INSPT_DT", "작업일자", 70},
                                        {"LOTNO", "로트번호", 100},
                                        {"BP_DIV", "B/P", 64},
                                        {"IN_CD", "시험코드", 0},
                                        {"COUNT", "0", 0}});
    connect(b_gr, &QcGrid::checkBoxClicked, this, [this](int col, int row, bool on) {
        // A click on the box in the caption row sets the whole tick column to the same state;
        // clicks on single rows need nothing more.
        if (row == 0 && col == 1)
            m(b_gr).setColumnChecked(1, on);
    });
}

void TFQCC_0006_01::layOutMixes()
{
    QcGridModel& c = m(c_gr);
    const QStringList names = mixColumns();
    c.beginUpdate();
    Grid_StdLook(c);
    c.setColCount(names.size());
    // Row 0 holds the captions, row 1 the print symbols, row 2 the first mix. The grid keeps at
    // least these three rows when it is laid out, cleared or filled, and mixes are counted from
    // row 2 throughout.
    c.setRowCount(3);
    c.setFixedRows(1);
    c.setFixedCols(1);
    c.setColumnHeaders(names);
    const int firstHidden = names.indexOf(QStringLiteral("CB1_C1"));
    for (int i = 0; i < names.size(); ++i) {
        c.setCellText(i, 0, names[i]);
        int w = 40;
        if (i == 0)
            w = 20;
        else if (names[i] == QStringLiteral("삭제"))
            w = 35;
        else if (names[i] == QStringLiteral("SERKE_NO"))
            w = 110;
        else if (names[i] == QStringLiteral("SERKE_CD"))
            w = 60;
        else if (names[i] == QStringLiteral("BEAHAPBI"))
            w = 80;
        else if (names[i] == QStringLiteral("SSP"))
            w = 64;
        // Everything from the first specified quantity onwards is working data of the row:
        // specified quantities, stored key, place, untouched water values and gauges. It is kept
        // in the grid so that a recalculation needs no database.
        if (i >= firstHidden)
            w = 0;
        c.setColWidth(i, w);
    }
    for (int k = 0; k < 4; ++k)
        c.setCellText(Grid_ColByName(c, QStringLiteral("G%1").arg(k + 1)), 0, kCoarseMarks[k]);
    c.mergeCells(1, 0, 4, 1);
    c.setCellText(1, 0, QStringLiteral("출 력 기 호"));
    const char* captions[] = {"삭제", "설계번호", "설계코드", "배합비"};
    for (int i = 0; i < 4; ++i)
        c.setCellText(i + 1, 1, QString::fromUtf8(captions[i]));
    c.addCheckBox(1, 2, false);
    c.endUpdate();
    // The name given to row 1 is what the fields with onlyRow refer to in mixRows(); without it
    // captions and print symbols would be treated like a mix.
    c.setRowHeaders({QString(), kSymbolRowName});
}

// Row 1 holds the print symbols, typed and centred under the materials (its captions left of them fixed); in a mix's
// row the tick is typed, the design number chosen and the design code typed or looked up (yellow; Space opens them),
// the ratio and the quantities grey, the quantities standing right. The rows are the record's mixes: each saved with
// the header (its symbols and option set, its place from 0) and ticked ones deleted through the mixes' family.
GridLayout TFQCC_0006_01::mixRows()
{
    GridLayout mixes;
    mixes.grid = c_gr->objectName();
    mixes.kind = GridKind::Rows;
    mixes.table = QStringLiteral("QM_QCC_0006_DETAIL");
    mixes.markCurrent = false;
    mixes.captionAlign = Qt::AlignCenter;
    // Fields start as Shown, so a change of them is not by itself a change of the record; the
    // design number and code are raised to Saved right below.
    auto field = [](const QString& name, FieldEditor editor, bool readOnly = false, int align = 0) {
        FieldLayout f = recordLayout::columnField(name, FieldStore::Shown, align);
        f.editor = editor;
        f.readOnly = readOnly;
        return f;
    };
    // A mix differs from what was read by its design number and code (its quantities follow from them).
    FieldLayout number = field(QStringLiteral("SERKE_NO"), FieldEditor::LookupOnly);
    FieldLayout code = field(QStringLiteral("SERKE_CD"), FieldEditor::Lookup);
    number.store = code.store = FieldStore::Saved;
    mixes.fields = {field(QStringLiteral("삭제"), FieldEditor::Default), number, code,
                    field(QStringLiteral("BEAHAPBI"), FieldEditor::Default, true)};
    // The loop below appends to mixes.fields, so it walks over a copy; growing the list it
    // iterates over would invalidate the iteration.
    const QList<FieldLayout> mixFields = mixes.fields;
    for (FieldLayout caption : mixFields) {
        caption.onlyRow = kSymbolRowName;
        caption.fixed = true;
        caption.readOnly = false;
        caption.store = FieldStore::Shown;
        caption.align = Qt::AlignCenter;
        mixes.fields << caption;
    }
    // Each quantity column is described twice: once for all rows as read-only and right-aligned,
    // once for the symbols' row as typed and centred.
    for (const QString& slot : mixSlots() + QStringList{QStringLiteral("SSP")}) {
        mixes.fields << field(slot, FieldEditor::Default, true, int(Qt::AlignRight | Qt::AlignVCenter));
        FieldLayout symbol = field(slot, FieldEditor::Default, false, Qt::AlignCenter);
        symbol.onlyRow = kSymbolRowName;
        // A symbol is kept in the header's label cell of its slot: held to that column's length.
        if (saveSlots().contains(slot)) {
            symbol.savedTable = def().table;
            symbol.savedColumn = headerLabelOf(slot);
        }
        mixes.fields << symbol;
    }
    RowsPart part = recordRows::familyPart(fieldmix::recordMixes());
    part.show = [this](QcGridModel&, const qcdb::RowSet& rows) { showMixes(rows); };
    part.saveInputs = {{QStringLiteral("@AS_PROG_CD"), MyProgramId}};
    // A mix is saved with the header's option set and its symbols, its field mix from the quantity columns and its
    // place from 0; the further results are stored by the calculation's own write, not by the save.
    part.sentFrom = {{QStringLiteral("OPTION_CD"), QStringLiteral("a_gr:OPTION_CD")},
                     {QStringLiteral("ORD_NO"), QStringLiteral("ORDNO")}};
    // For slot C1 this sends LBL_C1 from the header's label cell, named with the "a_gr:" prefix,
    // and CB2_C1 from this grid's own column C1. The header cell is filled only by
    // recordCollect(), so that has to run before the mixes are written.
    for (const QString& slot : saveSlots()) {
        part.sentFrom.append({QStringLiteral("LBL_") + slot, QStringLiteral("a_gr:") + headerLabelOf(slot)});
        part.sentFrom.append({QStringLiteral("CB2_") + slot, slot});
    }
    part.leftOut = {QStringLiteral("S_W1"),
                    QStringLiteral("S_W2"),
                    QStringLiteral("S_W3"),
                    QStringLiteral("GAUGE_BJ4_VALUE"),
                    QStringLiteral("GAUGE_SOLID_VALUE"),
                    QStringLiteral("SSP")};
    part.sentBeside = {QStringLiteral("WORK_DIV")};
    part.tick = QStringLiteral("삭제");
    part.noneTicked = QStringLiteral("삭제할 자료가 없습니다!");
    part.deleted = QStringLiteral("삭제되었습니다!");
    // What remains of the grid's last mix after a delete: texts emptied from column 1 on and the
    // tick taken off, while the row itself stays for the next entry.
    part.emptyRow = [](QcGridModel& c, int row) {
        for (int col = 1; col < c.colCount(); ++col)
            c.setCellText(col, row, QString());
        c.setChecked(1, row, false);
    };
    // The symbols' row stands between the fixed caption and the mixes; counting it as a head row
    // makes the family's rows begin at row 2.
    part.headRows = 1;
    part.laidOutByForm = true;
    // The captions carry no save mark: the record's state holds each mix by its key, design number and code.
    part.rowsInState = true;
    mixes.rowsPart = part;
    return mixes;
}

void TFQCC_0006_01::wireMixes()
{
    auto colName = [this](int col) { return m(c_gr).columnHeaders().value(col); };
    // The print symbols of row 1 stand on a line, as they are written on the form.
    c_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        if (row != 1 || col <= Grid_ColByName(m(c_gr), QStringLiteral("BEAHAPBI")))
            return;
        p.setPen(Qt::black);
        p.drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
    });
    // A mix's own cell is named by the mix (its ratio, else its place) and the caption over its column in the
    // symbols' row ("25-24-150 설계코드"), not by the caption the print symbols share above them.
    c_gr->cellCaption.add([this](int col, int row) {
        // Only the tick, number, code and ratio columns get such a name. Row 2 without a ratio is
        // called "1번째 배합", as the count is row - 1; an empty text leaves the naming to the grid.
        const QcGridModel& c = m(c_gr);
        if (row < 2 || col < 1 || col > Grid_ColByName(c, QStringLiteral("BEAHAPBI")))
            return QString();
        const QString column = cellValue::spokenName(c.cellText(col, 1).simplified());
        const QString ratio = Grid_GetCellByCol(c, QStringLiteral("BEAHAPBI"), row).simplified();
        const QString mix = ratio.isEmpty() ? QStringLiteral("%1번째 배합").arg(row - 1) : ratio;
        return column.isEmpty() ? QString() : mix + u' ' + column;
    });
    // A typed number or code changes the design mix, so this row alone is read again and
    // recomputed. The other mixes do not depend on it. The bad-number flag is reset first so that
    // this change can report a problem of its own.
    connect(c_gr, &QcGrid::cellChanged, this, [this, colName](int col, int row) {
        const QString n = colName(col);
        if (row >= 2 && (n == QStringLiteral("SERKE_NO") || n == QStringLiteral("SERKE_CD"))) {
            guarded([&] {
                m_calcBad = false;
                Mix_Calc(m(c_gr), kSpecifiedMode, row, QString(), Grid_GetCellByCol(m(c_gr), "SERKE_CD", row),
                         Grid_GetCellByCol(m(c_gr), "SERKE_NO", row));
            });
        }
    });
    connect(c_gr, &QcGrid::ellipsisClicked, this,
            [this](int col, int row) { guarded([&] { c_grEllipsClick(col, row); }); });
}

// ---------------------------------------------------------------------------------------------------------------
// Record

QString TFQCC_0006_01::bj1() const
{
    // Read from the hidden option grid, which LoadOptionSet() fills from m_options. Callers that
    // branch on the formula therefore see the previous set until that call has run.
    return Grid_GetNamed(*f_gr->model(), QStringLiteral("BJ1"));
}

QString TFQCC_0006_01::recordValue(const QString& field) const
{
    // The layout translates the name into a cell. A name it does not know reads as empty here and
    // is ignored by setRecordValue(), with no message in either case, so check the spelling
    // against the layout when adding one.
    const FieldLayout* f = fieldmix::recordHeader().field(field);
    return f ? a_gr->model()->cellText(f->col, f->row) : QString();
}

void TFQCC_0006_01::setRecordValue(const QString& field, const QString& value)
{
    if (const FieldLayout* f = fieldmix::recordHeader().field(field))
        m(a_gr).setCellText(f->col, f->row, value);
}

QString TFQCC_0006_01::itemRule(const QString& cfgCd, const QString& itemCd)
{
    // Answers an empty rule until formSetup() has read the rules of the site.
    return m_rules ? m_rules(cfgCd, itemCd) : QString();
}

void TFQCC_0006_01::clearMixes()
{
    QcGridModel& c = m(c_gr);
    // An editor still open would write its old text into the row that has just been emptied.
    c_gr->cancelEdit();
    const int first = Grid_ColByName(c, QStringLiteral("C1"));
    const int last = Grid_ColByName(c, QStringLiteral("ORDNO"));
    c.setRowCount(3);
    // The run from C1 to ORDNO is emptied in the symbols' row too, since the symbols belong to the
    // record. The captions in columns 1 to 4 of that row lie left of the run and stay, which is
    // why number, code and ratio are cleared by name in row 2 only.
    for (int r = 1; r < 3; ++r)
        for (int col = first; col <= last; ++col)
            c.setCellText(col, r, QString());
    for (const char* n :
         {"SERKE_NO", "SERKE_CD", "BEAHAPBI", "S_W1", "S_W2", "S_W3", "GAUGE_BJ4_VALUE", "GAUGE_SOLID_VALUE"})
        Grid_SetCellByCol(c, QString::fromUtf8(n), 2, QString());
    c.setChecked(1, 2, false);
}

void TFQCC_0006_01::recordClear()
{
    RecordForm::recordClear();
    QcGridModel& a = m(a_gr);
    a_gr->cancelEdit();
    recordLayout::clearHeader(fieldmix::recordHeader(), a, MyBuMunCode, MySubsiteCd, MyProductCd);
    // Emptying BJ1 here also shuts the density cells, because their condition in headerCells()
    // reads this grid.
    for (const FieldLayout& f : fieldmix::formulaGrid().fields)
        m(i_gr).setCellText(f.col, f.row, QString());
    clearMixes();
    Memo1->clear();
    MaskEdit1->clear();
}

qcdb::RowSet TFQCC_0006_01::recordFetch(const QString& inCd)
{
    return recordReadBy(db(), QStringLiteral("QM_QCC_0006_LST01_SP"), MyBuMunCode, MySubsiteCd, MyProductCd, inCd);
}

recordStamp::Stored TFQCC_0006_01::recordStored(const QString& inCd)
{
    // Both tables are read under the record's key, so that a change another user made to a mix
    // alone is noticed just like one to the header.
    return recordStamp::rowsOf(db(), {QStringLiteral("QM_QCC_0006"), QStringLiteral("QM_QCC_0006_DETAIL")},
                               recordStamp::recordKey(MyBuMunCode, MySubsiteCd, MyProductCd, inCd));
}

void TFQCC_0006_01::recordShow(const qcdb::RowSet& rs)
{
    // The option set first: it shapes the grading the base shows (under "입도보정4" only the first a and b). The
    // header, the grading and the mixes as the base shows them; the header's shown fields, its time and the mixes'
    // symbols as this form does.
    LoadOptionSet(rs.text(0, "OPTION_CD"));
    RecordForm::recordShow(rs);
    QcGridModel& a = m(a_gr);
    // Only columns the query returned are written; a header field without a column of its name
    // keeps what the base put there, and the composed fields follow below.
    for (const FieldLayout& f : fieldmix::recordHeader().fields) {
        const int field = rs.indexOf(f.name);
        if (field >= 0)
            a.setCellText(f.col, f.row, rs.text(0, field));
    }
    MaskEdit1->setText(rs.text(0, "INSPT_TIME"));
    const QString inspter = rs.text(0, "INSPTER"), merCd = rs.text(0, "MER_CD");
    // The cell joins two stored columns with "/". It is empty only when both are; with just MER_CD
    // filled it reads "/" followed by the code.
    setRecordValue(QStringLiteral("관리자"),
                   inspter.isEmpty() && merCd.isEmpty() ? QString() : inspter + QStringLiteral("/") + merCd);
    // The header's design number comes from the SERKE_NO column of the record; AddMix() offers it
    // as the number of each new mix.
    setRecordValue(QStringLiteral("OPTION_SERKE_NO"), rs.text(0, "SERKE_NO"));
    Memo1->setPlainText(rs.text(0, "SPMEMO"));
    QcGridModel& c = m(c_gr);
    // The way back of what recordCollect() does at its end: label columns of the header into row 1
    // of the mix grid.
    for (const QString& slot : mixSlots())
        Grid_SetCellByCol(c, slot, 1, rs.text(0, headerLabelOf(slot)));
}

void TFQCC_0006_01::gradingFromRecord(const qcdb::RowSet& rs)
{
    // Worked for i = 6, the row of G3: material from the BG3_ columns, b from B2, moisture from
    // D2, SG1 from S1_IN_G3 and the ratio from BG3_BI. For i = 0 the same cells come from S1_, A0,
    // C0, G1_IN_S1 and SG1_BI.
    QcGridModel& e = m(e_gr);
    for (int i = 0; i < 8; ++i) {
        const bool fine = i < 4;
        const int k = i % 4;
        const int row = i + 1;
        const QString p = fine ? QStringLiteral("S%1_").arg(k + 1) : QStringLiteral("BG%1_").arg(k + 1);
        const QString itemNm = rs.text(0, p + "ITEM_NM"), groupNm = rs.text(0, p + "ITEMG_NM");
        const QString itemCd = rs.text(0, p + "ITEM_CD");
        auto set = [&](const QString& col, const QString& text) { Grid_SetCellByCol(e, col, row, text); };
        set("ITEM_NM", itemNm);
        set("ITEMG_NM", groupNm);
        set("ITEM_CD", itemCd);
        set("ITEMG_CD", rs.text(0, p + "ITEMG_CD"));
        set("규격명", itemNm == groupNm ? itemNm : itemNm + "/" + groupNm);
        const QString value = fine ? QStringLiteral("A") : QStringLiteral("B");
        QString fiveMm, moisture;
        // Digit rules hang on the material, so a row without one asks for none and the rule
        // columns are not filled.
        if (!itemCd.trimmed().isEmpty()) {
            fiveMm = itemRule(kCfgFiveMmDigits, itemCd);
            moisture = itemRule(kCfgMoistureDigits, itemCd);
            set(value + "_DECIMAL", fiveMm);
            set("SG_DECIMAL", fiveMm);
            set("C_DECIMAL", moisture);
        }
        // An empty text and one that is no number are shown as stored, so that odd data stays
        // visible instead of becoming a zero.
        auto formatted = [](const QString& rule, const QString& text) {
            return text.trimmed().isEmpty() || !isNumberText(text) ? text : FormatByDigitRule(rule, text.toDouble());
        };
        set(value, formatted(fiveMm, rs.text(0, (fine ? "A" : "B") + QString::number(k))));
        set("C", formatted(moisture, rs.text(0, (fine ? "C" : "D") + QString::number(k))));
        for (int n = 1; n <= 4; ++n) {
            const QString field =
                fine ? QStringLiteral("G%1_IN_S%2").arg(n).arg(k + 1) : QStringLiteral("S%1_IN_G%2").arg(n).arg(k + 1);
            set(QStringLiteral("SG%1").arg(n), formatted(fiveMm, rs.text(0, field)));
        }
        set("SG_BI", rs.text(0, (fine ? "SG" : "BG") + QString::number(k + 1) + "_BI"));
        if (fine && k < 3)
            set("W_BI", rs.text(0, QStringLiteral("W%1_BI").arg(k + 1)));
    }
    // Blanks the values that gradingLocked() shuts under this formula: a below S1 and b below G1.
    // It relies on the option set having been loaded before the record is shown.
    if (bj1().contains(QStringLiteral("입도보정4"))) {
        for (int row : {2, 3, 4})
            Grid_SetCellByCol(e, QStringLiteral("A"), row, QString());
        for (int row : {6, 7, 8})
            Grid_SetCellByCol(e, QStringLiteral("B"), row, QString());
    }
}

void TFQCC_0006_01::showMixes(const qcdb::RowSet& rs)
{
    QcGridModel& c = m(c_gr);
    c_gr->cancelEdit();
    // No rows leaves the grid as it stands, with its symbols' row and one free row.
    if (rs.isEmpty())
        return;
    c.beginUpdate();
    // Two rows above the mixes: one mix gives 3 rows, four mixes give 6 with the last in row 5.
    c.setRowCount(qMax(3, rs.size() + 2));
    for (int k = 0; k < rs.size(); ++k) {
        const int row = k + 2;
        for (int col = 1; col < c.colCount(); ++col)
            c.setCellText(col, row, QString());
        c.setChecked(1, row, false);
        for (const char* n : {"SERKE_NO", "SERKE_CD", "BEAHAPBI", "SUB_IN_CD"})
            Grid_SetCellByCol(c, QString::fromUtf8(n), row, rs.text(k, QString::fromUtf8(n)));
        for (const QString& slot : mixSlots()) {
            // Stored CB2_ values go into the plain slot columns and CB1_ values into the hidden
            // ones. The AD quantities pass through a number format with at most two decimals; the
            // other slots show the stored text.
            if (slot.startsWith(QStringLiteral("AD"))) {
                Grid_SetCellByCol(c, slot, row, FormatNumber("#0.##", StrToFloatSafe(rs.text(k, "CB2_" + slot))));
                Grid_SetCellByCol(c, "CB1_" + slot, row,
                                  FormatNumber("#0.##", StrToFloatSafe(rs.text(k, "CB1_" + slot))));
            } else {
                Grid_SetCellByCol(c, slot, row, rs.text(k, "CB2_" + slot));
                Grid_SetCellByCol(c, "CB1_" + slot, row, rs.text(k, "CB1_" + slot));
            }
        }
        Grid_SetCellByCol(c, QStringLiteral("ORDNO"), row, QString::number(k));
    }
    c.endUpdate();
}

void TFQCC_0006_01::recordCalc()
{
    // Reads every design mix again, so the result follows the designs as they are now rather than
    // the specified quantities stored with the record.
    Mix_CalcAll(kSpecifiedMode);
}

void TFQCC_0006_01::Mix_CalcAll(const QString& mode)
{
    // Reset once for the whole run: the first mix with a bad number brings the message, later ones
    // are silent but are still worked through.
    m_calcBad = false;
    QcGridModel& c = m(c_gr);
    c.beginUpdate();
    // Design mixes may be read from the database on the way, and that can throw; the guard ends
    // the update in that case too, so the grid does not stay frozen.
    auto done = qScopeGuard([&c] { c.endUpdate(); });
    for (int r = 2; r < c.rowCount(); ++r)
        Mix_Calc(c, mode, r, QString(), Grid_GetCellByCol(c, QStringLiteral("SERKE_CD"), r),
                 Grid_GetCellByCol(c, QStringLiteral("SERKE_NO"), r));
}

FieldMixInput TFQCC_0006_01::mixInput(const QcGridModel& grid, int row) const
{
    // The row's specified quantities come from the grid passed in, which may be the hidden
    // document of recordInsert(). Symbols, header and grading are always taken from the form's own
    // grids. ST_FM is left empty here; Mix_Calc() adds it when the formula needs it.
    FieldMixInput in;
    const QcGridModel& c = *c_gr->model();
    for (const QString& slot : mixSlots()) {
        const int i = fieldmix::slotIndex(slot);
        // Water is taken from S_W1 to S_W3, which keep the design's values untouched. Mix_Calc()
        // writes the engine's specified water into CB1_W1 to CB1_W3, so reading those would feed
        // one calculation's result into the next.
        in.specified[i] = slot.startsWith(QLatin1Char('W')) ? Grid_GetCellByCol(grid, "S_W" + slot.mid(1), row)
                                                            : Grid_GetCellByCol(grid, "CB1_" + slot, row);
        in.labels[i] = Grid_GetCellByCol(c, slot, 1);
    }
    in.M3 = recordValue(QStringLiteral("M3"));
    in.AD_WATER = recordValue(QStringLiteral("AD_WATER"));
    in.SOLID_C = recordValue(QStringLiteral("SOLID_C"));
    in.SG_MILDO = recordValue(QStringLiteral("SG_MILDO"));
    in.BG_MILDO = recordValue(QStringLiteral("BG_MILDO"));
    in.SG_FM = recordValue(QStringLiteral("SG_FM"));
    const QcGridModel& e = *e_gr->model();
    for (int i = 0; i < 8; ++i) {
        // Index 5 becomes coarse[1] and is read from grid row 6, the row of G2.
        FieldMixAggregate& g = i < 4 ? in.fine[i] : in.coarse[i - 4];
        const int r = i + 1;
        auto cell = [&](const char* col) { return Grid_GetCellByCol(e, QString::fromUtf8(col), r); };
        g.A = cell("A");
        g.B = cell("B");
        g.C = cell("C");
        g.A_PRINT = cell("A_PRINT");
        g.B_PRINT = cell("B_PRINT");
        g.C_PRINT = cell("C_PRINT");
        g.A_DECIMAL = cell("A_DECIMAL");
        g.B_DECIMAL = cell("B_DECIMAL");
        g.C_DECIMAL = cell("C_DECIMAL");
        g.SG_BI = cell("SG_BI");
        g.W_BI = cell("W_BI");
        for (int n = 0; n < 4; ++n)
            g.SG[n] = Grid_GetCellByCol(e, QStringLiteral("SG%1").arg(n + 1), r);
        g.ITEM_CD = cell("ITEM_CD");
        g.ITEMG_CD = cell("ITEMG_CD");
        g.ITEM_NM = cell("ITEM_NM");
        g.ITEMG_NM = cell("ITEMG_NM");
    }
    in.options = m_options;
    in.site = m_site;
    return in;
}

// Computes one mix and writes its field quantities into the columns named prefix + slot: an empty
// prefix for the mix grid, "CB2_" for the document of recordInsert(). False comes back only when a
// quantity is not a number. A row without an option set or design counts as done, with its
// quantities left empty. Callers reset m_calcBad before a run.
bool TFQCC_0006_01::Mix_Calc(QcGridModel& grid, const QString& mode, int row, const QString& prefix,
                             const QString& serkeCd, const QString& serkeNo)
{
    // Old quantities go first, because each early return below leaves them as they are; a mix that
    // cannot be computed must not keep showing the previous numbers.
    for (const QString& slot : mixSlots())
        Grid_SetCellByCol(grid, prefix + slot, row, QString());
    const bool specified = mode == kSpecifiedMode;
    if (specified) {
        for (const QString& slot : mixSlots())
            Grid_SetCellByCol(grid, "CB1_" + slot, row, QString());
        for (int n = 1; n <= 3; ++n)
            Grid_SetCellByCol(grid, QStringLiteral("S_W%1").arg(n), row, QString());
    }
    if (m_options.value(QStringLiteral("BJ1")).isEmpty())
        return true;
    const FieldMixDesignKey key{MyBuMunCode, MySubsiteCd, MyProductCd, serkeNo.trimmed(), serkeCd.trimmed()};
    if (specified) {
        const FieldMixDesignMix design = FieldMix_ReadDesign(db(), key);
        // An unknown number and code pair also loses its ratio, so the row does not show the ratio
        // of the design it had before.
        if (!design.found) {
            Grid_SetCellByCol(grid, QStringLiteral("BEAHAPBI"), row, QString());
            return true;
        }
        Grid_SetCellByCol(grid, QStringLiteral("BEAHAPBI"), row, design.BEAHAPBI);
        for (const QString& slot : mixSlots()) {
            const QString text = design.specified[fieldmix::slotIndex(slot)];
            // The design's water goes only into the S_W columns; the matching CB1_W columns are
            // filled after the calculation.
            if (slot.startsWith(QLatin1Char('W')))
                Grid_SetCellByCol(grid, "S_W" + slot.mid(1), row, text);
            else
                Grid_SetCellByCol(grid, "CB1_" + slot, row, text);
        }
    }
    FieldMixInput in = mixInput(grid, row);
    // The standard fineness takes a database read of its own, and this formula alone is given it.
    if (m_options.value(QStringLiteral("BJ1")) == QStringLiteral("입도보정6"))
        in.ST_FM = FieldMix_ReadStandardFM(db(), key);
    const FieldMixResult res = FieldMix_CalcRecord(in);
    if (res.status == FieldMixStatus::BadNumber) {
        // The flag lets one run over many mixes show a single message, as the same faulty header
        // or grading cell would stop every row.
        if (!m_calcBad)
            MessageBox::info(this, QStringLiteral("숫자가 아닌 값이 있어 현장배합을 계산하지 못했습니다: ") +
                                       res.badField + " (" + res.badText + ")");
        m_calcBad = true;
        return false;
    }
    if (res.status != FieldMixStatus::Computed)
        return true;
    for (const QString& slot : mixSlots())
        Grid_SetCellByCol(grid, prefix + slot, row, res.field[fieldmix::slotIndex(slot)]);
    // The water the engine reports as specified is stored beside the other specified quantities
    // and may differ from the design values in S_W1 to S_W3.
    for (int n = 0; n < 3; ++n)
        Grid_SetCellByCol(grid, QStringLiteral("CB1_W%1").arg(n + 1), row, res.specifiedWater[n]);
    Grid_SetCellByCol(grid, QStringLiteral("SSP"), row, res.SSP);
    Grid_SetCellByCol(grid, QStringLiteral("GAUGE_BJ4_VALUE"), row, res.GAUGE_BJ4_VALUE);
    Grid_SetCellByCol(grid, QStringLiteral("GAUGE_SOLID_VALUE"), row, res.GAUGE_SOLID_VALUE);
    return true;
}

bool TFQCC_0006_01::numericCellOk(QcGrid* grid, int col, int row, const QString& value)
{
    // Empty and "-" pass as well, so a cell can be cleared; any other text is refused with the
    // caption of the cell in the message.
    if (isNumberText(value))
        return true;
    MessageBox::info(this, cellValue::notNumberMessage(grid->captionOf(col, row)));
    return false;
}

void TFQCC_0006_01::LoadOptionSet(const QString& optionCd)
{
    // m_options is replaced first because the calculation reads it directly; the grids filled
    // below are what the user sees and what the cell conditions ask. Names the set does not
    // contain give empty texts, so nothing of the previous set remains in these grids.
    m_options = ProcessOption_Read(db(), MyBuMunCode, MySubsiteCd, optionCd);
    const std::pair<QcGrid*, const GridLayout*> shown[] = {
        {f_gr, &fieldmix::optionGrid()}, {g_gr, &fieldmix::decimalGrid()}, {i_gr, &fieldmix::formulaGrid()}};
    for (const auto& [g, layout] : shown) {
        if (g != i_gr)
            g->cancelEdit();
        for (const FieldLayout& f : layout->fields)
            m(g).setCellText(f.col, f.row, m_options.value(f.name));
    }
    QcGridModel& h = m(h_gr);
    // The names differ on the two sides: DIL_AD3 of the set goes to column AD3 here.
    for (int n = 1; n <= 10; ++n)
        Grid_SetCellByCol(h, QStringLiteral("AD%1").arg(n), 0, m_options.value(QStringLiteral("DIL_AD%1").arg(n)));
    for (const QString& wc : numbered("WC_C", 1, 3) + numbered("WC_B", 1, 3))
        Grid_SetCellByCol(h, wc, 0, m_options.value(wc));

    // What the set shows of the grading grid.
    QcGridModel& e = m(e_gr);
    const QString b1 = m_options.value(QStringLiteral("BJ1"));
    const bool water = m_options.value(QStringLiteral("WGRATE_YN")).contains(QStringLiteral("W사용비율"));
    auto width = [&](const QString& col, int w) { Grid_SetColWidthByName(e, col, w, 0); };
    auto col = [&](const QString& n) { return Grid_ColByName(e, n); };
    e.beginUpdate();
    // The caption cells may still be merged by the previous set, over four columns or two. They
    // are split before the new spans are laid, so that spans of two sets do not overlap.
    for (int c = col("SG_BI_MARK"); c <= col("W_BI"); ++c)
        e.splitCell(c, 0);
    width("W_BI_MARK", water ? 80 : 0);
    width("W_BI", water ? 60 : 0);
    e.setCellText(col("SG_BI"), 0, QStringLiteral("골재사용비율(%)"));
    // With this formula the aggregate ratios show, and one caption covers them: four columns when
    // the water ratios show too, otherwise two. Without it the aggregate ratios collapse and the
    // caption moves to the water columns, which have width 0 themselves unless water ratios are in
    // use.
    if (b1.contains(QStringLiteral("입도보정4"))) {
        width("SG_BI_MARK", 40);
        width("SG_BI", 60);
        e.setCellText(col("W_BI_MARK"), 0, QString());
        e.mergeCells(col("SG_BI_MARK"), 0, water ? 4 : 2, 1);
        e.setCellText(col("SG_BI_MARK"), 0, QStringLiteral("사용비율(%)"));
    } else {
        width("SG_BI_MARK", 0);
        width("SG_BI", 0);
        e.setCellText(col("SG_BI_MARK"), 0, QString());
        e.mergeCells(col("W_BI_MARK"), 0, 2, 1);
        e.setCellText(col("W_BI_MARK"), 0, QStringLiteral("사용비율(%)"));
    }
    // Matches "입도보정7-1" as well. Such a formula works with the share of each size in each other
    // one, so the eight SG columns open and the plain a and b columns close; for other formulas it
    // is the reverse.
    const bool cross = b1.contains(QStringLiteral("입도보정7"));
    for (const char* n : {"B_MARK", "B", "A_MARK", "A"})
        width(QString::fromUtf8(n), cross ? 0 : (QByteArray(n).endsWith("MARK") ? 80 : 60));
    width("B_PRINT", 0);
    width("A_PRINT", 0);
    for (int n = 1; n <= 4; ++n) {
        width(QStringLiteral("SG%1_MARK").arg(n), cross ? 60 : 0);
        width(QStringLiteral("SG%1").arg(n), cross ? 50 : 0);
        width(QStringLiteral("SG%1_PRINT").arg(n), 0);
    }
    e.endUpdate();

    // The density cells of the header, and the captions of the recovered-water cells.
    QcGridModel& a = m(a_gr);
    // Read from the formula grid that the loop above has just filled, so this part has to stay
    // below it.
    const bool six = Grid_GetNamed(m(i_gr), QStringLiteral("BJ1")) == QStringLiteral("입도보정6");
    a.setColWidth(8, six ? 100 : 0);
    a.setColWidth(9, six ? 60 : 0);
    QString water1 = QStringLiteral("슬러지 농도(%)"), solid = QStringLiteral("고형분율(%)");
    const QString dwbj = Grid_GetNamed(m(f_gr), QStringLiteral("DWBJ_YN"));
    // Compared as whole texts on purpose: "보정함 비율농도 G" begins with this option but names a
    // different cell, so a test with contains() would take the wrong branch.
    if (dwbj == QStringLiteral("보정함 비율농도"))
        solid = QStringLiteral("관리고형분율(%)");
    else if (dwbj == QStringLiteral("보정함 비율농도 G"))
        water1 = QStringLiteral("관리슬러지농도(%)");
    else if (dwbj == QStringLiteral("보정함 측정농도")) {
        water1 = QStringLiteral("관리슬러지농도(%)");
        solid = QStringLiteral("관리고형분율(%)");
    }
    // The offset of -1 addresses the cell to the left of the named one, where its caption stands.
    Grid_SetNamedOffset(a, QStringLiteral("AD_WATER"), water1, -1);
    Grid_SetNamedOffset(a, QStringLiteral("SOLID_C"), solid, -1);
}

void TFQCC_0006_01::commitEdits()
{
    // A text still in an open editor is not in the model yet; what reads the grids after this call
    // sees it.
    for (QcGrid* g : {a_gr, e_gr, c_gr})
        g->commitEdit();
}

// The header cells gathered from the grading grid and the mix labels before the record is compared or saved.
void TFQCC_0006_01::recordCollect()
{
    QcGridModel& e = m(e_gr);
    for (int k = 0; k < 4; ++k) {
        // Worked for k = 2: S3 is row 3, so A goes to A2, C to C2 and SG1 to G1_IN_S3. G3 is row
        // 7, so B goes to B2, its C to D2 and SG1 to S1_IN_G3. gradingFromRecord() reads the same
        // columns back.
        const int s = k + 1, g = k + 5;
        auto cell = [&](const char* col, int row) { return Grid_GetCellByCol(e, QString::fromUtf8(col), row); };
        const QString n = QString::number(k + 1), z = QString::number(k);
        setRecordValue("SG" + n + "_BI", cell("SG_BI", s));
        setRecordValue("BG" + n + "_BI", cell("SG_BI", g));
        if (k < 3)
            setRecordValue("W" + n + "_BI", cell("W_BI", s));
        for (const char* f : {"ITEM_NM", "ITEM_CD", "ITEMG_NM", "ITEMG_CD"}) {
            setRecordValue("S" + n + "_" + f, cell(f, s));
            setRecordValue("BG" + n + "_" + f, cell(f, g));
        }
        setRecordValue("A" + z, cell("A", s));
        setRecordValue("B" + z, cell("B", g));
        setRecordValue("C" + z, cell("C", s));
        setRecordValue("D" + z, cell("C", g));
        setRecordValue("LBL_A" + z, cell("A_PRINT", s));
        setRecordValue("LBL_B" + z, cell("B_PRINT", g));
        setRecordValue("LBL_C" + z, cell("C_PRINT", s));
        setRecordValue("LBL_D" + z, cell("C_PRINT", g));
        for (int j = 1; j <= 4; ++j) {
            const QString sg = QStringLiteral("SG%1").arg(j);
            setRecordValue(QStringLiteral("G%1_IN_S%2").arg(j).arg(k + 1), Grid_GetCellByCol(e, sg, s));
            setRecordValue(QStringLiteral("S%1_IN_G%2").arg(j).arg(k + 1), Grid_GetCellByCol(e, sg, g));
        }
    }
    // The save of each mix takes its symbols from these header cells, so a symbol typed in row 1
    // reaches the mixes' rows only through this copy.
    for (const QString& slot : mixSlots())
        setRecordValue(headerLabelOf(slot), Grid_GetCellByCol(m(c_gr), slot, 1));
    // Each mix goes with its place from 0 and says whether it is new ("추가") or stored ("수정").
    QcGridModel& mixes = m(c_gr);
    for (int r = 2; r < mixes.rowCount(); ++r) {
        const QString place = QString::number(r - 2);
        // A mix read from the database carries its stored key in SUB_IN_CD; one added by hand or
        // imported has none and is sent as new.
        const QString work = Grid_GetCellByCol(mixes, QStringLiteral("SUB_IN_CD"), r).trimmed().isEmpty()
                                 ? QStringLiteral("추가")
                                 : QStringLiteral("수정");
        // Place and work mark are written only where they differ, so collecting an unchanged
        // record touches no cell. After the first of three mixes is removed, places 1 and 2 become
        // 0 and 1 here.
        if (Grid_GetCellByCol(mixes, QStringLiteral("ORDNO"), r) != place)
            Grid_SetCellByCol(mixes, QStringLiteral("ORDNO"), r, place);
        if (Grid_GetCellByCol(mixes, QStringLiteral("WORK_DIV"), r) != work)
            Grid_SetCellByCol(mixes, QStringLiteral("WORK_DIV"), r, work);
    }
}

bool TFQCC_0006_01::recordCanSave()
{
    // "저장" with no record open has nothing to save.
    if (openCode().isEmpty())
        return false;
    // A mix cannot weigh less than nothing: a field mix with a negative quantity is not kept.
    if (const QString why = negativeQuantity(); !why.isEmpty()) {
        MessageBox::info(this, why);
        return false;
    }
    return true;
}

QString TFQCC_0006_01::negativeQuantity() const
{
    // Stops at the first negative quantity, row by row, and names it by design code and print
    // symbol, or by the slot's caption when no symbol was typed. Empty cells and texts that are no
    // number are passed over; an empty answer means nothing is below zero. Both the save and the
    // printing of a filled worksheet ask here.
    const QcGridModel& c = *c_gr->model();
    for (int r = 2; r < c.rowCount(); ++r)
        for (const QString& slot : mixSlots()) {
            const QString text = Grid_GetCellByCol(c, slot, r);
            double v = 0;
            if (!cellValue::readNumber(text, &v) || v >= 0)
                continue;
            const QString label = Grid_GetCellByCol(c, slot, 1).trimmed();
            return QStringLiteral("현장배합 수량이 0보다 작습니다: %1 %2 (%3)")
                .arg(Grid_GetCellByCol(c, QStringLiteral("SERKE_CD"), r).trimmed(),
                     label.isEmpty() ? fieldmix::slotCaption(fieldmix::slotIndex(slot)) : label, text.trimmed());
        }
    return QString();
}

bool TFQCC_0006_01::recordInsert(const QString& previousCode, QString* code)
{
    // The header names the record copied; the mixes are its mixes with the specified mix read again and the field
    // mix computed anew.
    const QList<QPair<QString, QString>> head{{"PROG_CD", MyProgramId},    {"부문코드", MyBuMunCode},
                                              {"SUBSITE_CD", MySubsiteCd}, {"PRODUCT_CD", MyProductCd},
                                              {"IN_CD", previousCode},     {"V_DIV", "1"}};
    QcGridModel& c = m(c_gr);
    const bool open = !previousCode.trimmed().isEmpty();
    // Without a record to copy the document has no rows and only the header is sent; otherwise
    // there is one row for each grid row from 2 on.
    const int n = open ? c.rowCount() - 2 : 0;
    const QStringList cols =
        QStringList{"SERKE_NO", "SERKE_CD", "BEAHAPBI", "OPTION_CD"} + mixSlotColumns() +
        QStringList{"S_W1", "S_W2", "S_W3", "GAUGE_BJ4_VALUE", "GAUGE_SOLID_VALUE", "ORD_NO", "SSP"};
    // The columns include CB1_ and S_W1 to S_W3 because Mix_Calc() puts the design there and
    // mixInput() reads it back from the same document.
    const auto mixes = documentGrid(this, QStringLiteral("XML_GR2"), QStringLiteral("QM_QCC_0006_DETAIL"), cols, n);
    m_calcBad = false;
    for (int r = 2; r < 2 + n; ++r) {
        // The document has no fixed row, so the mix in grid row 2 becomes its row 0, which is also
        // its ORD_NO.
        const int k = r - 2;
        for (const char* f : {"SERKE_NO", "SERKE_CD", "BEAHAPBI"})
            Grid_SetCellByCol(*mixes, QString::fromUtf8(f), k, Grid_GetCellByCol(c, QString::fromUtf8(f), r));
        Grid_SetCellByCol(*mixes, "OPTION_CD", k, recordValue(QStringLiteral("OPTION_CD")));
        for (const QString& slot : saveSlots())
            Grid_SetCellByCol(*mixes, "LBL_" + slot, k, Grid_GetCellByCol(c, slot, 1));
        // Design number and code have to be in the document already, since they are read from it
        // for this call. The form's own mix grid is left untouched: results go to CB2_ columns of
        // the document.
        Mix_Calc(*mixes, kSpecifiedMode, k, QStringLiteral("CB2_"), Grid_GetCellByCol(*mixes, "SERKE_CD", k),
                 Grid_GetCellByCol(*mixes, "SERKE_NO", k));
        Grid_SetCellByCol(*mixes, "ORD_NO", k, QString::number(k));
    }
    // A new set of mixes is not the record's save: its failure is said here, once.
    return !MessageBox::saveFailure(
        this, fieldmix::insertRecord(db(), head, *mixes, code, XmlPath + QStringLiteral("QM_QCC_0006.xml")));
}

void TFQCC_0006_01::newRecordShown()
{
    TCellColRow rec;
    // A new record begins with its work date, so the cursor is put there.
    Grid_NamedCell(m(a_gr), QStringLiteral("INSPT_DT"), rec);
    a_gr->setFocus();
    m(a_gr).setCurrentCell(rec.Col, rec.Row);
}

void TFQCC_0006_01::editEnable(bool on)
{
    if (!on)
        Memo1->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, i_gr, e_gr, Memo1})
        w->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Mixes

void TFQCC_0006_01::AddMix()
{
    QcGridModel& c = m(c_gr);
    c_gr->commitEdit();
    // A cleared grid still has one blank mix row; it is used before another is added. With three
    // rows and no number or code the new mix takes row 2, with one mix present it gets row 3.
    const bool emptyFirst = c.rowCount() == 3 && (Grid_GetCellByCol(c, QStringLiteral("SERKE_NO"), 2) +
                                                  Grid_GetCellByCol(c, QStringLiteral("SERKE_CD"), 2))
                                                     .trimmed()
                                                     .isEmpty();
    if (!emptyFirst)
        c.addRow();
    const int row = c.rowCount() - 1;
    for (int col = 1; col < c.colCount(); ++col)
        c.setCellText(col, row, QString());
    c.setChecked(1, row, false);
    const int colNo = Grid_ColByName(c, QStringLiteral("SERKE_NO"));
    // Offers the design number of the header and opens the editor on it, so that it can be kept or
    // replaced.
    c.setCellText(colNo, row, recordValue(QStringLiteral("OPTION_SERKE_NO")));
    c_gr->editCell(colNo, row);
}

void TFQCC_0006_01::SpeedButton6Click()
{
    AdvPageControl1->setCurrentWidget(c_gr);
    QC_ERP2Click();
}

void TFQCC_0006_01::QC_ERP2Click()
{
    QcGridModel& c = m(c_gr);
    c_gr->commitEdit();
    // The import writes the planned mixes into the grid itself and answers with the rows it
    // filled; only those are computed below, and mixes already there keep their quantities.
    const QList<int> rows =
        DayPlan_ImportMixes(db(), MyBuMunCode, MySubsiteCd, MyProductCd, recordValue(QStringLiteral("INSPT_DT")), c);
    if (rows.isEmpty()) {
        MessageBox::show(
            this, DayPlan_NothingMessage(db(), MyBuMunCode, MySubsiteCd, recordValue(QStringLiteral("INSPT_DT"))),
            QStringLiteral("알림"));
        return;
    }
    // The cursor waits on the first mix's design code; an editor opened before the rows are written would show the
    // old text and write it back.
    c_gr->setFocus();
    m_calcBad = false;
    for (const int row : rows)
        Mix_Calc(c, kSpecifiedMode, row, QString(), Grid_GetCellByCol(c, QStringLiteral("SERKE_CD"), row),
                 Grid_GetCellByCol(c, QStringLiteral("SERKE_NO"), row));
    MessageBox::show(this, DayPlan_ImportedMessage(int(rows.size())), QStringLiteral("알림"));
}

void TFQCC_0006_01::BitBtn2Click()
{
    if (!deleteTickedRows(QStringLiteral("c_gr")))
        return;
    // Every mix gone: the one row left waits for the next design number.
    QcGridModel& c = m(c_gr);
    const int row = 2;
    // The stored key is tested too: a row without number and code that still has a key is a stored
    // mix, not the free row.
    if (c.rowCount() == row + 1 &&
        (Grid_GetCellByCol(c, QStringLiteral("SUB_IN_CD"), row) +
         Grid_GetCellByCol(c, QStringLiteral("SERKE_NO"), row) + Grid_GetCellByCol(c, QStringLiteral("SERKE_CD"), row))
            .trimmed()
            .isEmpty()) {
        c.setCurrentCell(Grid_ColByName(c, QStringLiteral("SERKE_NO")), row);
        c_gr->setFocus();
    }
}

void TFQCC_0006_01::c_grEllipsClick(int col, int row)
{
    QcGridModel& c = m(c_gr);
    const QString name = c.columnHeaders().value(col);
    // The caption and symbol rows open no lookup.
    if (row < 2)
        return;
    const int colCd = Grid_ColByName(c, QStringLiteral("SERKE_CD"));
    if (name == QStringLiteral("SERKE_NO")) {
        // Remembered before the lookup writes into the cell, so that confirming the same number
        // again does not throw away the ratio and recompute.
        const QString before = c.cellText(col, row);
        if (fieldLookups::runAt(this, c_gr, col, row, GridKind::Rows, kDesignNumberLookup)) {
            const QString chosen = c.cellText(col, row);
            if (chosen != before) {
                Grid_SetCellByCol(c, QStringLiteral("BEAHAPBI"), row, QString());
                // A new number with a code already present is computed at once; without a code the
                // row waits until one is chosen.
                if (!c.cellText(colCd, row).trimmed().isEmpty()) {
                    m_calcBad = false;
                    Mix_Calc(c, kSpecifiedMode, row, QString(), c.cellText(colCd, row), chosen);
                }
            }
        }
        // The cursor goes to the design code whether or not a number was chosen, as that is the
        // next entry.
        c.setCurrentCell(colCd, row);
        c_gr->setFocus();
        return;
    }
    if (name != QStringLiteral("SERKE_CD"))
        return;
    fieldLookups::runAt(this, c_gr, col, row, GridKind::Rows, kDesignMixLookup);
    // The code in the cell is computed after every return from the lookup; the list was limited to
    // mixes of the row's design number.
    m_calcBad = false;
    Mix_Calc(c, kSpecifiedMode, row, QString(), c.cellText(col, row),
             Grid_GetCellByCol(c, QStringLiteral("SERKE_NO"), row));
}

// ---------------------------------------------------------------------------------------------------------------
// Header lookups

void TFQCC_0006_01::a_grEllipsClick(int col, int row)
{
    QcGridModel& a = m(a_gr);
    const QString name = CellTag_NameAt(a, col, row);
    // Moves the cursor to the next cell of the entry order; a name the header does not have leaves
    // the cursor alone and only gives the grid the focus.
    auto focusOn = [&](const QString& cell) {
        TCellColRow rec;
        Grid_NamedCell(a, cell, rec);
        if (rec.Col >= 0)
            a.setCurrentCell(rec.Col, rec.Row);
        a_gr->setFocus();
    };
    if (name == QStringLiteral("관리자")) {
        fieldLookups::runAt(this, a_gr, col, row, GridKind::Header,
                            staffLookup(QStringLiteral("관리자"), QStringLiteral("INSPTER")));
        focusOn(QStringLiteral("REMARK"));
        return;
    }
    if (name == QStringLiteral("BP_DIV")) {
        fieldLookups::runAt(
            this, a_gr, col, row, GridKind::Header,
            popLookup(QStringLiteral("B/P구분"), QStringLiteral("CB_F1"), {{name, QStringLiteral("CB_F1")}}));
        focusOn(QStringLiteral("INSPT_TIME"));
    } else if (name == QStringLiteral("OPTION_CD")) {
        // The option set has its own pop-up call because the chosen row brings more than a code:
        // three formulas, the print symbols and a design number. The context is copied before the
        // list is loaded, since the list is read with it.
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.placeUnderCell(a_gr, col, row);
        pop.Pop_DataLoad(QStringLiteral("공정관리옵션NO"));
        pop.Pop_Locate(QStringLiteral("OPTION_CD"), a.cellText(col, row));
        if (ExecDialog(&pop) == QDialog::Accepted) {
            const QString option = pop.chosen(QStringLiteral("OPTION_CD"));
            a.setCellText(col, row, option);
            for (const char* bj : {"BJ1", "BJ2", "BJ3"})
                Grid_SetNamed(m(i_gr), QString::fromUtf8(bj), pop.chosen(QString::fromUtf8(bj)));
            for (const QString& slot : mixSlots())
                Grid_SetCellByCol(m(c_gr), slot, 1, pop.chosen(slot));
            setRecordValue(QStringLiteral("OPTION_SERKE_NO"), pop.chosen(QStringLiteral("SERKE_NO")));
            // The symbols and the design number are in place by now, and the set has to be loaded
            // before the calculation, which takes formulas and labels from it. The mixes are then
            // computed from freshly read designs.
            LoadOptionSet(option);
            Mix_CalcAll(kSpecifiedMode);
        }
        focusOn(QStringLiteral("관리자"));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Grading

bool TFQCC_0006_01::eventFilter(QObject* watched, QEvent* e)
{
    // The material trees hide when they lose the focus; Enter takes the current node.
    for (QTreeWidget* t : {TV1, TV2})
        if (watched == t)
            return MaterialTree_Event(t, e,
                                      [this, t](QTreeWidgetItem* node) { guarded([&] { materialChosen(t, node); }); });
    return RecordForm::eventFilter(watched, e);
}

void TFQCC_0006_01::materialChosen(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // Branches only group the materials; a choice on one of them leaves the tree open.
    if (!node || node->childCount() > 0)
        return;
    QcGridModel& e = m(e_gr);
    const int row = e.currentRow();
    tree->setVisible(false);
    if (row < 1)
        return;
    const bool fine = tree == TV1;
    auto set = [&](const QString& col, const QString& text) { Grid_SetCellByCol(e, col, row, text); };
    // Both text and place are tested, so a material that happens to bear this name further down is
    // still taken as a material. Cancelling empties the material's texts and codes; numbers typed
    // in the row stay.
    if (node->text(0) == QStringLiteral("입력취소") && tree->indexOfTopLevelItem(node) == 0) {
        for (const char* c : {"규격명", "ITEM_CD", "ITEMG_CD", "ITEM_NM", "ITEMG_NM"})
            set(QString::fromUtf8(c), QString());
    } else {
        const TNodeITEMGP item = TreeNode_Data(node);
        const QString code = QString::number(item.ITEM_CD);
        // Asked before the new code is written into the row, as afterwards both would be equal.
        const bool same = Grid_GetCellByCol(e, QStringLiteral("ITEM_CD"), row) == code;
        set(QStringLiteral("규격명"),
            item.ITEM_NM == item.ITEMG_NM ? item.ITEM_NM : item.ITEM_NM + QStringLiteral(" / ") + item.ITEMG_NM);
        set(QStringLiteral("ITEM_CD"), code);
        set(QStringLiteral("ITEM_NM"), item.ITEM_NM);
        set(QStringLiteral("ITEMG_CD"), QString::number(item.ITEMG_CD));
        set(QStringLiteral("ITEMG_NM"), item.ITEMG_NM);
        const QString fiveMm = itemRule(kCfgFiveMmDigits, code), moisture = itemRule(kCfgMoistureDigits, code);
        const QString value = fine ? QStringLiteral("A") : QStringLiteral("B");
        set(value + "_DECIMAL", fiveMm);
        set(QStringLiteral("SG_DECIMAL"), fiveMm);
        set(QStringLiteral("C_DECIMAL"), moisture);
        // Numbers already typed are rewritten with the new material's digits only when the
        // material really changed. Empty cells and a lone "-" stay as they are.
        if (!same) {
            auto reformat = [&](const QString& col, const QString& rule) {
                const QString t = Grid_GetCellByCol(e, col, row).trimmed();
                if (!t.isEmpty() && isNumberText(t) && t != QStringLiteral("-"))
                    set(col, FormatByDigitRule(rule, t.toDouble()));
            };
            reformat(value, fiveMm);
            reformat(QStringLiteral("C"), moisture);
            for (int n = 1; n <= 4; ++n)
                reformat(QStringLiteral("SG%1").arg(n), fiveMm);
        }
    }
    e_gr->setFocus();
    // The next entry of the row is its passing or remaining share: a for a fine aggregate, b for a
    // coarse one.
    e.setCurrentCell(Grid_ColByName(e, fine ? QStringLiteral("A") : QStringLiteral("B")), row);
}

void TFQCC_0006_01::MaskEdit1Enter()
{
    // Brings the typed time from the box into the header cell; the search below reads the time
    // from there.
    a_gr->commitEdit();
    const bool manual = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000150"), QString(),
                                         QString()) == QStringLiteral("수동");
    // With the setting on "수동" nothing is looked up and the grading stays as typed; the cursor
    // moves on either way.
    if (!manual) {
        const GradingMoisturePick pick =
            GradingMoisture_Load(db(), MyBuMunCode, MySubsiteCd, recordValue(QStringLiteral("BP_DIV")),
                                 recordValue(QStringLiteral("INSPT_TIME")), recordValue(QStringLiteral("INSPT_DT")));
        // No test before that time: what was typed stays, and the user is told why nothing changed.
        if (pick.date.isEmpty())
            MessageBox::info(this, QStringLiteral("해당 일자와 시간 이전의 입도 및 표면수 시험 자료가 없습니다."));
        else
            Grading_Apply(pick);
    }
    TCellColRow rec;
    Grid_NamedCell(m(a_gr), QStringLiteral("INSPT_CYCLE"), rec);
    a_gr->setFocus();
    m(a_gr).setCurrentCell(rec.Col, rec.Row);
}

void TFQCC_0006_01::SpeedButton2Click()
{
    // The dialog is given the date, the time and the plant as they stand in the header, so the
    // typed time has to be in its cell first. A cancelled dialog leaves the grading unchanged.
    a_gr->commitEdit();
    TFQCC_0005_LOAD pick(this);
    pick.setInputs(MyBuMunCode, MySubsiteCd, recordValue(QStringLiteral("INSPT_DT")),
                   recordValue(QStringLiteral("INSPT_TIME")), recordValue(QStringLiteral("BP_DIV")));
    if (ExecDialog(&pick) == QDialog::Accepted)
        Grading_Apply(pick.pick());
}

void TFQCC_0006_01::Grading_Apply(const GradingMoisturePick& pick)
{
    QcGridModel& e = m(e_gr);
    const QString b1 = bj1();
    const bool mode4 = b1.contains(QStringLiteral("입도보정4"));
    // "입도보정4" is asked first and excludes this case, so each row takes exactly one of the three
    // branches below.
    const bool cross1 = !mode4 && b1.contains(QStringLiteral("입도보정7-1"));
    for (int i = 0; i < 8; ++i) {
        const GradingMoistureLine& l = pick.lines[i];
        const int row = i + 1;
        const bool fine = i < 4;
        auto set = [&](const QString& col, const QString& text) { Grid_SetCellByCol(e, col, row, text); };
        set(QStringLiteral("규격명"), l.specName);
        const QString value = fine ? QStringLiteral("A") : QStringLiteral("B");
        // Only the first aggregate of each kind, rows 1 and 5, carries a value under this formula;
        // the others are emptied to match the cells gradingLocked() shuts.
        if (mode4) {
            set(value, i % 4 == 0 ? l.fiveMm : QString());
        } else if (cross1) {
            for (int n = 0; n < 4; ++n) {
                // The row's one value is spread over the sizes of the other kind that have a
                // material. If S2 has 95 and the pick holds G1 and G2 only, SG1 and SG2 become 95
                // and SG3 and SG4 empty.
                const int other = fine ? n + 4 : n;
                set(QStringLiteral("SG%1").arg(n + 1), pick.lines[other].itemCd.isEmpty() ? QString() : l.fiveMm);
            }
        } else {
            set(value, l.fiveMm);
        }
        set(QStringLiteral("C"), l.moisture);
        set(QStringLiteral("ITEM_CD"), l.itemCd);
        set(QStringLiteral("ITEMG_CD"), l.itemgCd);
        set(QStringLiteral("ITEM_NM"), l.itemNm);
        set(QStringLiteral("ITEMG_NM"), l.itemgNm);
        // Without a material there are no digit rules; the old ones are removed so that a number
        // typed later is not formatted by the previous material's rule.
        if (l.itemCd.isEmpty()) {
            for (const char* d : {"A_DECIMAL", "B_DECIMAL", "SG_DECIMAL", "C_DECIMAL"})
                set(QString::fromUtf8(d), QString());
            continue;
        }
        const QString fiveMm = itemRule(kCfgFiveMmDigits, l.itemCd), moisture = itemRule(kCfgMoistureDigits, l.itemCd);
        set(value + "_DECIMAL", fiveMm);
        set(QStringLiteral("SG_DECIMAL"), fiveMm);
        set(QStringLiteral("C_DECIMAL"), moisture);
        const QString v = Grid_GetCellByCol(e, value, row).trimmed();
        if (!v.isEmpty() && isNumberText(v) && v != QStringLiteral("-"))
            set(value, FormatByDigitRule(fiveMm, v.toDouble()));
        const QString c = Grid_GetCellByCol(e, QStringLiteral("C"), row).trimmed();
        if (!c.isEmpty() && isNumberText(c) && c != QStringLiteral("-"))
            set(QStringLiteral("C"), FormatByDigitRule(moisture, c.toDouble()));
    }
    // Run once after all eight rows are in place, as every mix depends on the whole grading; the
    // design quantities in the grid are used as they are.
    Mix_CalcAll(QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Pages, printing, settings

bool TFQCC_0006_01::pageChanging(int index)
{
    if (index != 1)
        return settleDayPage(true); // back to the internal page; the record is not read again
    // The external page computes against the open record, so there is nothing to enter it with
    // while no record is open or the header is disabled.
    if (!a_gr->isEnabled() || openCode().isEmpty()) {
        MessageBox::info(this, QStringLiteral("내부현장배합 자료를 먼저 입력하세요!"));
        return false;
    }
    // The page shows the open record's day: the record's edits are asked about as before any change of day (No
    // reads the record again, so that the page computes with what is stored).
    bool ok = true;
    guarded([&] {
        ok = changeDay([this] {
            if (isModified())
                openCurrentRecord();
            enterDayPage();
        });
    });
    return ok;
}

bool TFQCC_0006_01::settleDayPage(bool discardOnNo)
{
    DayEdits edits;
    edits.modified = [this] { return dayPage->isModified(); };
    edits.save = [this] { return dayPage->save(); };
    if (!dayChangeAllowed(this, edits))
        return false;
    // Still modified after the question was passed means the answer was No. The day is then read
    // again, except when the form is closing and the page will not be seen any more.
    if (dayPage->isModified() && discardOnNo) // No
        guarded([this] { dayPage->discardChanges(); });
    return true;
}

void TFQCC_0006_01::enterDayPage()
{
    FieldMixDayPage::OpenRecord rec;
    rec.inCd = openCode();
    rec.insptDt = recordValue(QStringLiteral("INSPT_DT"));
    rec.optionCd = recordValue(QStringLiteral("OPTION_CD"));
    rec.insptTime = recordValue(QStringLiteral("INSPT_TIME"));
    // The record's header, grading, labels, options and site rules; each report brings its own specified mix.
    rec.input = mixInput(m(c_gr), 1);
    for (QString& specified : rec.input.specified)
        specified.clear();
    FieldMixCertificateRecord& cert = rec.certificate;
    cert.bj1 = m_options.value(QStringLiteral("BJ1"));
    cert.totalPrint = m_options.value(QStringLiteral("TOTAL_PRINT"));
    cert.wgrateYn = m_options.value(QStringLiteral("WGRATE_YN"));
    cert.dwbjYn = m_options.value(QStringLiteral("DWBJ_YN"));
    cert.insptTime = rec.insptTime;
    cert.adWater = recordValue(QStringLiteral("AD_WATER"));
    cert.solidC = recordValue(QStringLiteral("SOLID_C"));
    for (int k = 0; k < 4; ++k) {
        // Fine and coarse aggregates are copied by the same lines, the k-th of each kind in turn.
        for (auto [agg, from] :
             {std::pair{&cert.fine[k], &rec.input.fine[k]}, std::pair{&cert.coarse[k], &rec.input.coarse[k]}}) {
            agg->aPrint = from->A_PRINT;
            agg->bPrint = from->B_PRINT;
            agg->cPrint = from->C_PRINT;
            agg->wBi = from->W_BI;
            agg->sgBi = from->SG_BI;
            for (int n = 0; n < 4; ++n)
                agg->sg[n] = from->SG[n];
        }
    }
    for (int k = 0; k < 3; ++k) {
        cert.waterSymbol[k] = Grid_GetCellByCol(m(c_gr), QStringLiteral("W%1").arg(k + 1), 1);
        cert.waterCaption[k] = QStringLiteral("W%1").arg(k + 1);
    }
    // The page receives a filled copy, not access to these grids. What is edited on the internal
    // page reaches it the next time it is entered.
    dayPage->enterDay(rec);
}

bool TFQCC_0006_01::MyFormCanClose()
{
    // The page in front decides whose edits are asked about. The record's own edits were settled
    // by pageChanging() before the external page came up.
    if (AdvPageControl3->currentWidget() == AdvTabSheet1)
        return settleDayPage(true);
    return RecordForm::MyFormCanClose();
}

bool TFQCC_0006_01::closeQuery()
{
    if (AdvPageControl3->currentWidget() != AdvTabSheet1)
        return RecordForm::closeQuery();
    // The hint carries the outcome to whoever asked for the close: empty when it may go on, "종료못함"
    // when the user or a failed save stopped it.
    Hint.clear();
    if (settleDayPage(false))
        return true;
    Hint = QStringLiteral("종료못함");
    return false;
}

void TFQCC_0006_01::reportPrepare(Report& report)
{
    // The worksheet fills the template itself (data set, columns, texts, picture); the base previews it or adds its
    // pages to the batch. A field mix with a negative quantity is not printed.
    if (!BinPrintItem->isChecked())
        if (const QString why = negativeQuantity(); !why.isEmpty())
            throw qcdb::DbError(why);
    FieldMixWorksheetJob job;
    job.buMunCode = MyBuMunCode;
    job.subsiteCd = MySubsiteCd;
    job.reportDir = ReportPath;
    job.prIniFile = IniPath + QStringLiteral("PR.INI");
    job.blank = BinPrintItem->isChecked();
    FieldMixWorksheetRecord& rec = job.record;
    const QcGridModel& c = m(c_gr);
    for (const QString& slot : mixSlots()) {
        const int i = fieldmix::slotIndex(slot);
        rec.source.title[i] = fieldmix::slotCaption(i);
        rec.source.label[i] = Grid_GetCellByCol(c, slot, 1);
    }
    for (int r = 2; r < c.rowCount(); ++r) {
        FieldMixPrintMix mix;
        mix.SERKE_CD = Grid_GetCellByCol(c, QStringLiteral("SERKE_CD"), r);
        mix.BEAHAPBI = Grid_GetCellByCol(c, QStringLiteral("BEAHAPBI"), r);
        for (const QString& slot : mixSlots()) {
            const int i = fieldmix::slotIndex(slot);
            // As in mixInput(), the specified water is the design's own value from the S_W
            // columns, not the engine's figure in CB1_W.
            mix.specified[i] = slot.startsWith(QLatin1Char('W')) ? Grid_GetCellByCol(c, "S_W" + slot.mid(1), r)
                                                                 : Grid_GetCellByCol(c, "CB1_" + slot, r);
            mix.field[i] = Grid_GetCellByCol(c, slot, r);
        }
        mix.SSP = Grid_GetCellByCol(c, QStringLiteral("SSP"), r);
        rec.source.mixes.append(mix);
        // Gauge values run parallel to source.mixes: one entry for each mix, in the same order, so
        // all three lists have to grow in the same pass.
        rec.gaugeBj4 << Grid_GetCellByCol(c, QStringLiteral("GAUGE_BJ4_VALUE"), r);
        rec.gaugeSolid << Grid_GetCellByCol(c, QStringLiteral("GAUGE_SOLID_VALUE"), r);
    }
    // Only the grading part of this input is used, and it is the same for every mix. Row 2 can be
    // named because the grid keeps at least three rows.
    const FieldMixInput in = mixInput(c, 2);
    for (int k = 0; k < 4; ++k) {
        rec.fine[k] = in.fine[k];
        rec.coarse[k] = in.coarse[k];
    }
    rec.bj1 = m_options.value(QStringLiteral("BJ1"));
    rec.bj2 = m_options.value(QStringLiteral("BJ2"));
    rec.dwbjYn = m_options.value(QStringLiteral("DWBJ_YN"));
    rec.wgrateYn = m_options.value(QStringLiteral("WGRATE_YN"));
    for (int n = 1; n <= 10; ++n)
        rec.dilution << Grid_GetCellByCol(m(h_gr), QStringLiteral("AD%1").arg(n), 0);
    // Keyed by the upper-case field name, so anything that looks a header value up in this map has
    // to use upper case.
    for (const FieldLayout& f : fieldmix::recordHeader().fields)
        rec.header.insert(f.name.toUpper(), m(a_gr).cellText(f.col, f.row));
    rec.remarks = Memo1->toPlainText();
    QString error;
    // A failed build is raised as an error naming the template's path, with the builder's own text
    // added on a second line when it gave one.
    if (!FieldMixWorksheet_Build(report, db(), job, &error))
        throw qcdb::DbError(QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + def().reportFile +
                            (error.isEmpty() ? QString() : "\n" + error));
}

void TFQCC_0006_01::printBlankForms()
{
    // Blank forms belong to the internal page; with the external page in front the command does
    // nothing.
    if (AdvPageControl3->currentWidget() == AdvTabSheet3)
        printBlankReport();
}

void TFQCC_0006_01::settingsClick()
{
    TFB_BSCONFIG::OpenFor(this, 0);
}

void TFQCC_0006_01::n1Click()
{
    // The engine's test bench, a dialog over this form: made by the program's list of forms.
    std::unique_ptr<TFmProgram> test(ProgramForm_Create(this, QStringLiteral("TFCOMBIN_TEST")));
    // No form was made under that name, so there is nothing to open.
    if (!test)
        return;
    // setParent() with a parent alone would drop the window flags and embed the form in this one;
    // passing its own flags keeps it a window of its own. The unique_ptr still deletes it when the
    // dialog returns.
    test->setParent(this, test->windowFlags());
    copyContextTo(test.get());
    ExecDialog(test.get());
}
