/*
 * Runs the aggregate test form: a header, a list of aggregates, and for the selected aggregate its
 * sieve analysis and surface-water measurements. The grid d_gr is the working store, with hidden
 * columns for each row's sieve masses, limits and eight measurements, while c_gr and e_New_gr are
 * views of the current row. Agg_Refresh fills the views from the row, the validation handlers copy
 * entries back and recalculate, and saving reads the header, the memos and d_gr. The column names
 * of d_gr depend on the sieve list, so layoutAggregates must run before a record is shown.
 * m_shownRow and m_refreshing keep selection changes and memo signals from starting a refresh or a
 * copy at the wrong moment.
 */
#include "plant/PAS_QCC_0005_01.h"

#include "fieldmix/core/ProcessOptionSets.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GradingCurve.h"
#include "framework/core/GridAccess.h"
#include "framework/core/ItemTree.h"
#include "framework/core/RecordLayout.h"
#include "framework/core/RecordRead.h"
#include "framework/core/RunState.h"
#include "framework/core/SaveXml.h"
#include "framework/core/SieveAnalysis.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "lookups/ExternalReportOptions.h"
#include "lookups/TFB_POP.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/core/AggregateMoisture.h"
#include "plant/core/AggregatePrintGrids.h"
#include "plant/core/AggregateTestDocs.h"
#include "plant/core/AggregateTestSave.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kGrey(210, 211, 216);
const QColor kYellow(255, 255, 221);
const QColor kAqua(0, 255, 255);
// Keys for SiteConfig_GetOn: the first supplies the initial report kind, the second the digits of
// the sieve percentages, the third the digits of the surface-water values.
const QString kCfgReport = u"0000000250"_s;
const QString kCfgPercent = u"0000000002"_s;
const QString kCfgMoisture = u"0000000137"_s;

const RecordFormDef& formDef()
{
    static const RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCC_0005_01"_s;
        d.table = u"QM_QCC_0005"_s;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"Send_Print"_s;
        d.printLayoutName = u"레미콘공정골재입도시험"_s;
        return d;
    }();
    return def;
}

// The header: the shown fields with their labels in the four label columns, the record's other columns in hidden
// cells; the manager is shown only (its name and code are saved from hidden cells).
const GridLayout& headerLayout()
{
    static const GridLayout layout = [] {
        GridLayout g;
        g.grid = u"a_gr"_s;
        g.rows = 2;
        g.colWidths = {90, 120, 80, 120, 80, 120, 90, 150, 0, 0, 0, 0, 0};
        g.fields = recordLayout::headerFields({"INSPT_DT", "LOTNO", "BP_DIV", "LOTSIZE", "INSPT_CYCLE", "관리자",
                                               "OPTION_CD", "REMARK"},
                                              1, 0, 2, 2,
                                              {"작업일자", "로트번호", "B/P 구분", "로트크기", "관리주기", "관 리 자",
                                               "공정관리옵션NO"}) +
                   recordLayout::headerFields({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "MER_CD", "INSPTER",
                                               "SPMEMO", "S_WMETHOD", "V_DIV", "G_WMETHOD"},
                                              8, 0, 2, 1);
        for (FieldLayout& f : g.fields) {
            // headerFields sends only fields stored as Saved, so this keeps the joined name and
            // code text out of the saved document.
            if (f.name == u"관리자")
                f.store = FieldStore::Shown;
        }
        return g;
    }();
    return layout;
}

// The aggregate grid's shown columns (name, caption, width) and its hidden row data.
struct Column
{
    // The name doubles as the column header, by which the cells are found later.
    const char16_t* name;
    const char16_t* caption;
    int width;
};
// The position matters for the second entry: the delete check box is addressed as column 1
// throughout.
const Column kShown[] = {{u"", u"", 20},
                         {u"삭제", u"삭제", 40},
                         {u"AGG_MARK", u"기호", 40},
                         {u"출력기호", u"출력기호", 60},
                         {u"규격명", u"규격명", 150},
                         {u"INSPT_TIME", u"입도측정시간", 100},
                         {u"SIEVE_RM", u"남은율(%)", 70},
                         {u"SIEVE_PA", u"통과율(%)", 70},
                         {u"FM", u"조립률(%)", 70}};
// These columns get width 0, which also makes them fixed cells that the user cannot reach.
const QStringList kRowData = {
    "INSPT_TIME2", "H",         "BP_H",     "REMARK",         "V_DIV",          "부문코드",  "SUBSITE_CD", "PRODUCT_CD",
    "IN_CD",       "SUB_IN_CD", "INSPT_DT", "LOTNO",          "ITEM_CD",        "ITEM_NM",   "ITEMG_CD",   "ITEMG_NM",
    "FM_EDIT",     "WORK_DIV",  "ORDNO",    "INSPT_SIEVE_YN", "INSPT_WATER_YN", "SHEET_MEMO"};
// Repeated for the measurements 1 to 8 with the number in front, as in 3_M1. The 26 names thus
// make 208 hidden columns.
const QStringList kMeasurement = {"INSPT_TIME", "M1",     "V1",   "V2",   "M2",   "M3",   "DS",     "Q_H",   "H_AVG",
                                  "BP_H",       "REMARK", "SQA",  "SQB",  "SQC",  "BQA",  "BQB",    "BQC",   "BQD",
                                  "BQC_D",      "QAVG",   "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"};
const QStringList kMarks = {"", "S1", "S2", "S3", "S4", "25G", "40G", "20G", "13G"};
// Fine methods by radio index; coarse: empty (KS) or the moisture-content method.
const QStringList kFineMethods = {"질량법", "용적법", "신속측정법", "함수율측정법"};
const QStringList kCoarseMethods = {"", "함수율측정법"};

// The option-set column of a symbol's print symbol.
QString slotOf(const QString& symbol)
{
    // A fine symbol is its own column in the option set, and a coarse one is translated, such as
    // 40G to G2. Any other symbol gives an empty slot, which callers take as having no print
    // symbol of its own.
    if (AggregateSymbol_IsFine(symbol))
        return symbol;
    static const QHash<QString, QString> coarse{{"25G", "G1"}, {"40G", "G2"}, {"20G", "G3"}, {"13G", "G4"}};
    return coarse.value(symbol);
}

QString name(const QcGridModel& g, int col)
{
    // An index outside the header list gives an empty name instead of failing.
    return g.columnHeaders().value(col);
}

// The surface-water grid's captions (⏎ = line break) and the columns merged over each test's two rows.
const QHash<QString, QString>& waterCaptions()
{
    static const QHash<QString, QString> c{{"SUB_NO1", "시험\n\n회수"},
                                           {"INSPT_TIME", "측정\n\n시간"},
                                           {"M1", "시료질량\n\nm1(g)"},
                                           {"H", "시  험\n표면수\nH(%)"},
                                           {"Q_H", "신속측정\n표면수\n(%)"},
                                           {"H_AVG", "표면수\n평  균\nHA(%)"},
                                           {"BP_H", "B/P\n설정값\n(%)"},
                                           {"REMARK", "비고"},
                                           {"SQA", "신속수분\n측정기 읽음값\na (%)"},
                                           {"SQB", "시료의\n흡수율\nb(%)"},
                                           {"SQC", "표면수\n(a-b)\nc (%)"},
                                           {"BQA", "기건중량\n\na (g)"},
                                           {"HC_A", "기건중량\n\na (g)"},
                                           {"BQB", "절건중량\n\nb (g)"},
                                           {"HC_B", "절건중량\n\nb (g)"},
                                           {"BQC", "함수율\n(a-b) / b x 100\nc (%)"},
                                           {"HC_C", "함수율\n(a-b) / b x 100\nc (%)"},
                                           {"BQD", "흡수율\n\nd (%)"},
                                           {"HC_D", "흡수율\n\nd (%)"},
                                           {"BQC_D", "표면수율\n(c-d) x 1/(1+d/100)\n(%)"},
                                           {"HC_C_D", "표면수율\n(c-d) x 1/(1+d/100)\n(%)"},
                                           {"QAVG", "표면수\n평  균\n(%)"},
                                           {"HC_AVG", "표면수\n평  균\nHA(%)"}};
    return c;
}
// Each pair of measurements shares one merged cell in these columns, so a value belongs in the
// upper row of the pair.
const QStringList kPairColumns = {"SUB_NO1", "INSPT_TIME", "H_AVG", "QAVG", "HC_AVG", "BP_H"};
// Results of the calculation: the cells are grey and refuse input.
const QStringList kComputed = {"V",    "M",    "H_AVG",  "G_M3",   "BQC", "BQC_D",
                               "QAVG", "HC_C", "HC_C_D", "HC_AVG", "H",   "SQC"};

} // namespace

// buildUi comes first because the wire methods connect to the grids it creates. The remaining
// objects serve printing and have no place in the layout.
TFQCC_0005_01::TFQCC_0005_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setObjectName(u"TFQCC_0005_01"_s);
    buildUi();
    wireHeader();
    wireAggregates();
    wireSieves();
    wireWater();
    IPDO_GR = new QcGridModel(this);
    IPDO_GR->setObjectName(u"IPDO_GR"_s);
    frxReport2 = std::make_unique<Report>();
    m_print = std::make_unique<AggregatePrintGrids>();
    m_external = std::make_unique<ExternalReportOptions>();
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TFQCC_0005_01::~TFQCC_0005_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCC_0005_01::buildUi()
{
    QVBoxLayout* main = bodyLayout();
    auto* reportBar = new QHBoxLayout;
    reportBar->addWidget(new QLabel(u"성적서선택"_s, Panel1));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems({"입도및표면수", "입도시험", "낱장입도시험", "표면수", "전체"});
    ComboBox1->setEditable(true); // a kind may also be typed
    reportBar->addWidget(ComboBox1);
    reportBar->addStretch(1);
    main->addLayout(reportBar);

    a_gr = new QcGrid(u"a_gr"_s, Panel1);
    main->addWidget(a_gr);

    auto* aggRow = new QHBoxLayout;
    auto* aggButtons = new QVBoxLayout;
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"추가"_s);
    SpeedButton3 = new QToolButton(Panel1);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setText(u"삭제"_s);
    aggButtons->addWidget(SpeedButton2);
    aggButtons->addWidget(SpeedButton3);
    aggButtons->addStretch(1);
    aggRow->addLayout(aggButtons);
    d_gr = new QcGrid(u"d_gr"_s, Panel1);
    d_gr->setMinimumHeight(110);
    aggRow->addWidget(d_gr, 1);
    main->addLayout(aggRow);

    AdvPageControl1 = new QTabWidget(Panel1);
    AdvPageControl1->setObjectName(u"AdvPageControl1"_s);
    // Makes a tab page and its layout together; the page gets its parent when it is added to the
    // tab widget.
    auto page = [](const QString& objName) {
        auto* w = new QWidget;
        w->setObjectName(objName);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        return std::pair{w, l};
    };
    QVBoxLayout* l1 = nullptr;
    QVBoxLayout* l2 = nullptr;
    QVBoxLayout* l3 = nullptr;
    QVBoxLayout* l4 = nullptr;
    std::tie(AdvTabSheet1, l1) = page(u"AdvTabSheet1"_s);
    std::tie(AdvTabSheet2, l2) = page(u"AdvTabSheet2"_s);
    std::tie(AdvTabSheet3, l3) = page(u"AdvTabSheet3"_s);
    std::tie(AdvTabSheet4, l4) = page(u"AdvTabSheet4"_s);
    c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet1);
    l1->addWidget(c_gr, 1);
    h_gr = new QcGrid(u"h_gr"_s, AdvTabSheet2);
    l2->addWidget(h_gr);
    e_New_gr = new QcGrid(u"e_New_gr"_s, AdvTabSheet2);
    l2->addWidget(e_New_gr, 1);
    l3->addWidget(new QLabel(u"<< 3줄까지 출력됨 >>"_s, AdvTabSheet3));
    Memo1 = new QPlainTextEdit(AdvTabSheet3);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setFixedWidth(558);
    l3->addWidget(Memo1, 1, Qt::AlignLeft);
    auto* sheetBar = new QHBoxLayout;
    sheetBar->addWidget(new QLabel(u"<< 3줄까지 출력됨(낱장인쇄용) >>"_s, AdvTabSheet4));
    Button2 = new QPushButton(u"낱장특기사항전체삭제"_s, AdvTabSheet4);
    Button2->setObjectName(u"Button2"_s);
    sheetBar->addWidget(Button2);
    sheetBar->addStretch(1);
    l4->addLayout(sheetBar);
    SHEET_MEMO = new QPlainTextEdit(AdvTabSheet4);
    SHEET_MEMO->setObjectName(u"SHEET_MEMO"_s);
    SHEET_MEMO->setFixedWidth(558);
    l4->addWidget(SHEET_MEMO, 1, Qt::AlignLeft);
    AdvPageControl1->addTab(AdvTabSheet1, u"입도관리"_s);
    AdvPageControl1->addTab(AdvTabSheet2, u"표면수관리"_s);
    AdvPageControl1->addTab(AdvTabSheet3, u"특기사항"_s);
    AdvPageControl1->addTab(AdvTabSheet4, u"특기사항(낱장인쇄용)"_s);
    main->addWidget(AdvPageControl1, 1);

    sieve_st_gr = new QcGrid(u"sieve_st_gr"_s, Panel1);
    sieve_st_gr->setVisible(false);
    // Walks over the addresses of the two members so that each is assigned in place. The trees
    // stay hidden until d_grEllipsClick places one beside a cell.
    for (QTreeWidget** t : {&TV1, &TV2}) {
        *t = new QTreeWidget(Panel1);
        (*t)->setObjectName(t == &TV1 ? u"TV1"_s : u"TV2"_s);
        (*t)->setHeaderHidden(true);
        (*t)->setVisible(false);
        (*t)->installEventFilter(this);
        QTreeWidget* tree = *t;
        connect(tree, &QTreeWidget::itemDoubleClicked, this,
                [this, tree](QTreeWidgetItem* it) { TreeChoose(tree, it); });
    }
    // Both memos go through eventFilter, which refuses a fourth line because three are printed.
    Memo1->installEventFilter(this);
    SHEET_MEMO->installEventFilter(this);
    // The popup keeps the blank form; the copy and paste of readings do not belong to this test.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    BinPrintItem->setText(u"빈양식"_s);
    BinPrintItem->setShortcut(QKeySequence(Qt::Key_F5));

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    bindMemo(Memo1, u"SPMEMO"_s);
    // Only typing by the user counts: text set while another widget has the focus or during a
    // refresh must not be copied into the row, which may already be a different one.
    connect(SHEET_MEMO, &QPlainTextEdit::textChanged, this, [this] {
        if (!SHEET_MEMO->hasFocus() || m_refreshing)
            return;
        const int r = currentAggRow();
        if (r >= 1) {
            setCellOf(r, u"SHEET_MEMO"_s, SHEET_MEMO->toPlainText());
            markRow(r);
        }
    });
}

void TFQCC_0005_01::layoutHeader()
{
    QcGridModel& a = *a_gr->model();
    Grid_StdLook(a);
    recordLayout::layOutHeader(headerLayout(), a);
    a_gr->fitHeightToRows();
}

// Reads the site's sieves and derives the columns of d_gr from them. The code list is emptied
// first so that a second run does not double it, and a failed query throws before either grid is
// rebuilt.
void TFQCC_0005_01::layoutAggregates()
{
    m_sieveCodes.clear();
    qcdb::ProcCall list(db(), u"QMSSIEVESIZE_LIST01_SP"_s);
    list.addInput("@AS_BUMUNCODE", MyBuMunCode);
    list.addInput("@AS_SUBSITE_CD", MySubsiteCd);
    if (!list.execute())
        throw qcdb::DbError(list.error());
    const qcdb::RowSet& sieves = list.rows();
    for (int i = 0; i < sieves.size(); ++i)
        m_sieveCodes << sieves.text(i, "SIEVE_CD");

    // The sieve list for the prints: one column per sieve.
    QcGridModel& st = *sieve_st_gr->model();
    // One column for each sieve after the caption column, and one row for each property named in
    // stRows.
    st.setColCount(int(m_sieveCodes.size()) + 1);
    st.setRowCount(8);
    QStringList stCols{u"구분"_s};
    const QStringList stRows{"", "SIEVE_CD", "SIEVE_NM", "ORDNO", "LOGNO", "GUP", "GDOWN", "JORIP"};
    for (int i = 0; i < sieves.size(); ++i) {
        stCols << "SIEVE" + m_sieveCodes[i];
        for (int r = 1; r < stRows.size(); ++r)
            st.setCellText(i + 1, r, sieves.text(i, stRows[r]));
    }
    st.setColumnHeaders(stCols);
    st.setRowHeaders(stRows);

    QcGridModel& d = *d_gr->model();
    Grid_StdLook(d);
    // The order is shown columns, row data, one CHYN flag per sieve, then mass, maximum and
    // minimum per sieve, the pan, and the measurements. With ten sieves that is 9 + 22 + 10 + 30 +
    // 1 + 208 = 280 columns.
    QStringList cols;
    for (const Column& c : kShown)
        cols << QString::fromUtf16(c.name);
    cols += kRowData;
    for (const QString& code : m_sieveCodes)
        cols << "CHYN" + code;
    for (const QString& code : m_sieveCodes)
        cols << "CH" + code << "CHR_MAX" + code << "CHR_MIN" + code;
    cols << u"PAN"_s;
    for (int n = 1; n <= 8; ++n)
        for (const QString& m : kMeasurement)
            cols << QString::number(n) + u'_' + m;
    d.beginUpdate();
    d.clear();
    d.setColCount(int(cols.size()));
    d.setRowCount(2);
    d.setFixedRows(1);
    d.setFixedCols(1);
    d.setColumnHeaders(cols);
    // Every column starts hidden and the shown ones get their width next. A width of 0 is also
    // what isFixedCell tests.
    for (int c = 0; c < d.colCount(); ++c)
        d.setColWidth(c, 0);
    for (int i = 0; i < int(std::size(kShown)); ++i) {
        d.setColWidth(i, kShown[i].width);
        d.setCellText(i, 0, QString::fromUtf16(kShown[i].caption));
    }
    d.addCheckBox(1, 1, false);
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Right;
    d.endUpdate();
}

// Sets up the choice of method and the fixed frame of the water grid. Which measuring columns are
// visible is left to SurfaceWaterGrid_ApplyMethod.
void TFQCC_0005_01::layoutMethods()
{
    QcGridModel& h = *h_gr->model();
    Grid_StdLook(h);
    h.setColCount(2);
    h.setRowCount(2);
    h.setFixedRows(0);
    h.setFixedCols(1);
    h.setColumnHeaders({u"[1,0]=S_WMETHOD"_s, u"[1,1]=G_WMETHOD"_s});
    h.setCellText(0, 0, u"잔골재표면수시험방법"_s);
    h.setCellText(0, 1, u"굵은골재표면수시험방법"_s);
    h.setColWidth(0, 150);
    h.setColWidth(1, 460);
    // The order of the buttons must match kFineMethods and, in the next row, kCoarseMethods,
    // because a click is turned into a method by its index.
    h.addRadioGroup(1, 0, {"질량법  ", "용적법  ", "신속측정법", "함수율측정법"}, 0);
    h.addRadioGroup(1, 1, {"KS시험법  ", "함수율측정법"}, 0);
    h.options().editing = true;
    h_gr->fitHeightToRows();

    QcGridModel& e = *e_New_gr->model();
    Grid_StdLook(e);
    SurfaceWaterGrid_Layout(e);
    e.beginUpdate();
    e.setRowHeight(0, 21);
    e.setRowHeight(1, 42);
    for (int c = 0; c < e.colCount(); ++c) {
        const QString n = name(e, c);
        e.setCellText(c, 0, waterCaptions().value(n, n == u"SUB_NO2" ? QString() : QString()));
        e.mergeCells(c, 0, 1, 2);
        // Hidden to begin with; the loop below opens the columns that every method needs.
        e.setColWidth(c, 0);
    }
    for (const char* n : {"SUB_NO1", "INSPT_TIME", "SUB_NO2", "BP_H", "REMARK"}) {
        const int c = Grid_ColByName(e, QString::fromUtf8(n));
        e.setColWidth(c, QByteArray(n) == "REMARK" ? 150 : QByteArray(n) == "SUB_NO2" ? 20 : 50);
    }
    // Rows 2 to 9 hold four tests of two measurements each, so test 1 covers rows 2 and 3 and test
    // 4 covers rows 8 and 9.
    for (int r = 2; r <= 8; r += 2)
        for (const QString& p : kPairColumns)
            e.mergeCells(Grid_ColByName(e, p), r, 1, 2);
    e.options().editing = true;
    e.options().enterMoves = GridEnterMove::Right;
    e.endUpdate();
}

void TFQCC_0005_01::formSetup()
{
    // The list: its own columns.
    RecordList_Columns(*b_gr->model(), {{"", "", 20},
                                        {"선택", "출력", 50},
                                        {"INSPT_DT", "작업일자", 70},
                                        {"LOTNO", "로트번호", 100},
                                        {"BP_DIV", "B/P", 64},
                                        {"IN_CD", "시험코드", 0},
                                        {"COUNT", "0", 0}});

    // The hints name the database tables behind the header and the aggregate rows.
    a_gr->model()->setHint(u"QM_QCC_0005"_s);
    d_gr->model()->setHint(u"QM_QCC_0005_SIEVE_WATER"_s);
    layoutHeader();
    Sieve_GridInit(*c_gr->model(), SieveGridNames::processNames());
    Grid_StdLook(*c_gr->model());
    c_gr->model()->options().editing = true;
    c_gr->model()->options().enterMoves = GridEnterMove::Down;
    // The columns created here carry the record's data; cells are looked up by column name, so
    // this has to precede any loading.
    layoutAggregates();
    layoutMethods();
    AdvPageControl1->setCurrentWidget(AdvTabSheet1);
    loadTrees();
    ComboBox1->setCurrentText(SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgReport, QString(), QString()));
}

void TFQCC_0005_01::formActivated()
{
    loadTrees();
}

void TFQCC_0005_01::loadTrees()
{
    // TV1 keeps the fine aggregates, TV2 the coarse ones (when the tree starts with those two roots).
    QmItemTree_LoadFor(this, TV1);
    QmItemTree_LoadFor(this, TV2);
    // takeTopLevelItem only detaches the branch and passes ownership to the caller, hence the
    // delete. A tree with other roots is left whole.
    if (TV1->topLevelItemCount() >= 2 && TV1->topLevelItem(0)->text(0) == u"잔골재" &&
        TV1->topLevelItem(1)->text(0) == u"굵은골재")
        delete TV1->takeTopLevelItem(1);
    if (TV2->topLevelItemCount() >= 2 && TV2->topLevelItem(0)->text(0) == u"잔골재" &&
        TV2->topLevelItem(1)->text(0) == u"굵은골재")
        delete TV2->takeTopLevelItem(0);
}

QStringList TFQCC_0005_01::savedGridNames() const
{
    // The sieve and water grids are absent because they only show what the current row of d_gr
    // holds.
    return {u"a_gr"_s, u"d_gr"_s};
}

// ---------------------------------------------------------------------------------------------------------------
// Cells and options

QString TFQCC_0005_01::cellOf(int row, const QString& column) const
{
    return Grid_GetCellByCol(*d_gr->model(), column, row);
}

void TFQCC_0005_01::setCellOf(int row, const QString& column, const QString& text)
{
    Grid_SetCellByCol(*d_gr->model(), column, row, text);
}

// Gives -1 for the heading row or a row beyond the end, so callers test for r < 1 before they
// touch cells.
int TFQCC_0005_01::currentAggRow() const
{
    const QcGridModel& d = *d_gr->model();
    return d.currentRow() >= 1 && d.currentRow() < d.rowCount() ? d.currentRow() : -1;
}

// Reads the header cell, not the radio button. For coarse aggregates an empty text stands for the
// KS method.
QString TFQCC_0005_01::method(const QString& symbol) const
{
    return Grid_GetNamed(*a_gr->model(), AggregateSymbol_IsFine(symbol) ? u"S_WMETHOD"_s : u"G_WMETHOD"_s);
}

QString TFQCC_0005_01::optionOf(const QString& cfgCd, const QString& itemCd) const
{
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, cfgCd, QString(), itemCd);
}

// The option set of the header's number, read for the form's department and site.
QString TFQCC_0005_01::printSymbol(const QString& symbol, const QString& current) const
{
    // An unknown symbol keeps the print symbol it has, while a known one whose option is blank
    // falls back to the symbol itself. The option set is read anew on each call, which Agg_Load
    // avoids by reading it once for all rows.
    const QString slot = slotOf(symbol);
    if (slot.isEmpty())
        return current;
    const ProcessOptionSet set =
        ProcessOption_Read(db(), MyBuMunCode, MySubsiteCd, Grid_GetNamed(*a_gr->model(), u"OPTION_CD"_s));
    const QString v = set.value(slot);
    return v.trimmed().isEmpty() ? symbol : v;
}

void TFQCC_0005_01::printSymbolsAll()
{
    QcGridModel& d = *d_gr->model();
    // The present print symbol is passed along so that rows with an unknown symbol keep it.
    for (int r = 1; r < d.rowCount(); ++r)
        setCellOf(r, u"출력기호"_s, printSymbol(cellOf(r, u"AGG_MARK"_s), cellOf(r, u"출력기호"_s)));
}

// The mark reaches the save through rowCells, which hands it on as changed.
void TFQCC_0005_01::markRow(int row)
{
    if (row >= 1 && row < d_gr->model()->rowCount())
        d_gr->model()->setChangedMark(row, true);
}

// Collects the row by column name, hidden columns included, together with its change mark. Column
// 0 carries no data and is left out.
AggregateRowCells TFQCC_0005_01::rowCells(int row) const
{
    AggregateRowCells r;
    const QcGridModel& d = *d_gr->model();
    for (int c = 1; c < d.colCount(); ++c)
        r.cells.insert(name(d, c), d.cellText(c, row));
    r.changed = d.changedMark(row);
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Header

void TFQCC_0005_01::wireHeader()
{
    // Header cells are recognised by their field tag rather than by position, so the handlers
    // below stay right when the layout moves a field.
    auto tag = [this](int col, int row) { return CellTag_NameAt(*a_gr->model(), col, row); };
    // The even columns up to 6 are labels, and the columns of width 0 hold the hidden fields.
    a_gr->isFixedCell.add([this](int col, int) {
        return col == 0 || col == 2 || col == 4 || col == 6 || a_gr->model()->colWidth(col) <= 0;
    });
    a_gr->canEditCell.add([tag](int col, int row) { return !tag(col, row).isEmpty(); });
    // The plant can only be picked from the list, while the manager and the option number can be
    // typed as well.
    a_gr->getEditorType.add([tag](int col, int row, GridEditor& kind, QStringList&) {
        const QString n = tag(col, row);
        if (n == u"BP_DIV")
            kind = GridEditor::EllipsisReadOnly;
        else if (n == u"관리자" || n == u"OPTION_CD")
            kind = GridEditor::Ellipsis;
    });
    a_gr->getEditMask.add(
        [tag](int col, int row) { return tag(col, row) == u"INSPT_DT" ? u"####-##-##"_s : QString(); });
    a_gr->getCellColor.add([this, tag](int col, int row, QcGrid::CellStyle& s) {
        if (a_gr->cellFixed(col, row))
            return;
        const QString n = tag(col, row);
        if (n == u"BP_DIV" || n == u"관리자")
            s.background = kYellow;
        // Tested last, so the current cell is aqua even where the field is yellow.
        if (a_gr->gridHasFocus() && col == a_gr->model()->currentCol() && row == a_gr->model()->currentRow())
            s.background = kAqua;
    });
    // Space is passed on as F4. The blank that the same stroke would type is dropped in keyPress
    // for the plant and manager fields.
    a_gr->keyDown.add([](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            key = Qt::Key_F4;
    });
    a_gr->keyPress.add([this, tag](QChar& ch) {
        const QString n = tag(a_gr->model()->currentCol(), a_gr->model()->currentRow());
        if (ch == u' ' && (n == u"BP_DIV" || n == u"관리자"))
            ch = QChar(0);
    });
    // Enter on the remark goes on into the aggregate grid's first symbol.
    a_gr->autoAdvance.add([this, tag](int col, int row, QcGrid::Advance& next) {
        if (tag(col, row) != u"REMARK")
            return;
        // The grid itself stays put and the jump is queued, so it takes place after the grid has
        // finished handling the key and cannot be undone by it.
        next.kind = QcGrid::Advance::Kind::Stay;
        QMetaObject::invokeMethod(
            this, [this] { d_gr->editCell(Grid_ColByName(*d_gr->model(), u"AGG_MARK"_s), 1); }, Qt::QueuedConnection);
    });
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { a_grEllipsClick(col, row); });
    // A typed option number changes the print symbols just as a picked one does.
    connect(a_gr, &QcGrid::cellChanged, this, [this, tag](int col, int row) {
        if (tag(col, row) == u"OPTION_CD")
            guarded([this] { printSymbolsAll(); });
    });
}

void TFQCC_0005_01::a_grEllipsClick(int col, int row)
{
    const QString n = CellTag_NameAt(*a_gr->model(), col, row);
    if (n == u"관리자")
        guarded([this] { lookupStaff(); });
    else if (n == u"BP_DIV")
        guarded([this] { lookupPlant(); });
    else if (n == u"OPTION_CD")
        guarded([this] { lookupOption(); });
    // The focus returns to the header after the dialog, whether something was chosen or not.
    a_gr->setFocus();
}

// The visible cell shows name and code joined, while the two hidden cells get them separately for
// saving. A cancelled dialog changes none of the three.
void TFQCC_0005_01::lookupStaff()
{
    QcGridModel& a = *a_gr->model();
    TCellColRow shown;
    Grid_NamedCell(a, u"관리자"_s, shown);
    QString mer, merCd;
    if (!TFB_POP::PickStaff(this, a_gr, shown.Col, shown.Row, mer, merCd))
        return;
    Grid_SetNamed(a, u"관리자"_s, TFB_POP::cellValue(mer, merCd));
    Grid_SetNamed(a, u"MER_CD"_s, merCd);
    Grid_SetNamed(a, u"INSPTER"_s, mer);
}

void TFQCC_0005_01::lookupPlant()
{
    QcGridModel& a = *a_gr->model();
    TCellColRow shown;
    Grid_NamedCell(a, u"BP_DIV"_s, shown);
    TFB_POP pop(this);
    copyContextTo(&pop);
    pop.placeUnderCell(a_gr, shown.Col, shown.Row);
    pop.Pop_DataLoad(u"B/P구분"_s);
    pop.Pop_Locate(u"CB_F1"_s, shown.Text);
    if (ExecDialog(&pop) == QDialog::Accepted) {
        Grid_SetNamed(a, u"BP_DIV"_s, pop.chosen(u"CB_F1"_s));
    }
    // Reached after a cancelled dialog too, so the cursor moves on to the lot size either way.
    TCellColRow size;
    Grid_NamedCell(a, u"LOTSIZE"_s, size);
    a.setCurrentCell(size.Col, size.Row);
}

void TFQCC_0005_01::lookupOption()
{
    QcGridModel& a = *a_gr->model();
    TCellColRow shown;
    Grid_NamedCell(a, u"OPTION_CD"_s, shown);
    TFB_POP pop(this);
    copyContextTo(&pop);
    pop.placeUnderCell(a_gr, shown.Col, shown.Row);
    pop.Pop_DataLoad(u"공정관리옵션NO"_s);
    pop.Pop_Locate(u"OPTION_CD"_s, shown.Text);
    if (ExecDialog(&pop) != QDialog::Accepted)
        return;
    Grid_SetNamed(a, u"OPTION_CD"_s, pop.chosen(u"OPTION_CD"_s));
    // The print symbols come from the option set with this number, so all rows are worked out
    // again.
    printSymbolsAll();
}

// ---------------------------------------------------------------------------------------------------------------
// Aggregate grid

void TFQCC_0005_01::wireAggregates()
{
    QcGridModel& d = *d_gr->model();
    auto col = [this](int c) { return name(*d_gr->model(), c); };
    d_gr->isFixedCell.add(
        [this](int c, int r) { return d_gr->model()->colWidth(c) <= 0 || d_gr->model()->rowHeight(r) <= 0; });
    // The tests run from strict to loose: results are never editable, a row without a symbol
    // accepts only the symbol and the delete box, and the fineness modulus is open only when
    // FM_EDIT is Y.
    d_gr->canEditCell.add([this, col](int c, int r) {
        const QString n = col(c);
        if (n == u"출력기호" || n == u"H" || n == u"SIEVE_RM" || n == u"SIEVE_PA")
            return false;
        if (cellOf(r, u"AGG_MARK"_s).trimmed().isEmpty())
            return n == u"AGG_MARK" || n == u"삭제";
        if (n == u"FM")
            return cellOf(r, u"FM_EDIT"_s) == u"Y";
        return true;
    });
    d_gr->getEditorType.add([col](int c, int, GridEditor& kind, QStringList& items) {
        const QString n = col(c);
        if (n == u"AGG_MARK") {
            kind = GridEditor::ComboList;
            items = kMarks;
        } else if (n == u"규격명") {
            kind = GridEditor::EllipsisReadOnly;
        } else if (n == u"INSPT_TIME" || n == u"INSPT_TIME2") {
            kind = GridEditor::Mask;
        }
    });
    d_gr->getEditMask.add(
        [col](int c, int) { return col(c) == u"INSPT_TIME" || col(c) == u"INSPT_TIME2" ? u"##:##"_s : QString(); });
    d_gr->getAlignment.add([col](int c, int r) -> int {
        if (r < 1)
            return Qt::AlignCenter;
        const QString n = col(c);
        if (n == u"SIEVE_RM" || n == u"SIEVE_PA" || n == u"FM" || n == u"H" || n == u"BP_H")
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    d_gr->getCellColor.add([this, col](int c, int r, QcGrid::CellStyle& s) {
        if (d_gr->cellFixed(c, r))
            return;
        const QString n = col(c);
        if (n == u"출력기호" || n == u"H" || n == u"SIEVE_RM" || n == u"SIEVE_PA" ||
            (n == u"FM" && cellOf(r, u"FM_EDIT"_s) != u"Y"))
            s.background = kGrey;
        else if (n == u"AGG_MARK" || n == u"규격명")
            s.background = kYellow;
        // Grey cells are left out, so a cell that takes no input does not look ready for it.
        if (d_gr->gridHasFocus() && c == d_gr->model()->currentCol() && r == d_gr->model()->currentRow() &&
            s.background != kGrey)
            s.background = kAqua;
    });
    d_gr->keyDown.add([](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            key = Qt::Key_F4;
    });
    d_gr->keyPress.add([this, col](QChar& ch) {
        const QString n = col(d_gr->model()->currentCol());
        if (ch == u' ' && (n == u"AGG_MARK" || n == u"규격명"))
            ch = QChar(0);
    });
    // Enter on the sieve time or the passing percentage goes to the next row's symbol.
    d_gr->autoAdvance.add([this, col](int c, int r, QcGrid::Advance& next) {
        const QString n = col(c);
        if (n != u"INSPT_TIME" && n != u"SIEVE_PA")
            return;
        next.kind = QcGrid::Advance::Kind::ToCell;
        next.col = Grid_ColByName(*d_gr->model(), u"AGG_MARK"_s);
        // From the last row the cursor wraps round to row 1.
        next.row = r + 1 < d_gr->model()->rowCount() ? r + 1 : 1;
    });
    connect(d_gr, &QcGrid::comboChanged, this,
            [this](int c, int r, int, const QString& text) { guarded([=, this] { d_grComboChange(c, r, text); }); });
    connect(d_gr, &QcGrid::ellipsisClicked, this, [this](int c, int r) { d_grEllipsClick(c, r); });
    // Any entry marks its row, whichever column it is in.
    connect(d_gr, &QcGrid::cellChanged, this, [this](int, int r) { markRow(r); });
    connect(d_gr, &QcGrid::checkBoxClicked, this, [this](int c, int r, bool) { d_gr->model()->setCurrentCell(c, r); });
    // Moving within a row needs no refresh, and m_shownRow tells the difference. While a record
    // loads or a refresh runs, selection changes are ignored because the views are filled by that
    // code itself.
    connect(&d, &QcGridModel::currentCellChanged, this, [this](int, int r) {
        if (r != m_shownRow && !isLoading() && !m_refreshing)
            guarded([this, r] { Agg_Refresh(r); });
    });
}

// A new symbol may switch between fine and coarse, so besides the print symbol the columns of the
// water grid are set again for the method of that kind.
void TFQCC_0005_01::d_grComboChange(int col, int row, const QString& text)
{
    setCellOf(row, u"AGG_MARK"_s, text);
    setCellOf(row, u"출력기호"_s, printSymbol(text, cellOf(row, u"출력기호"_s)));
    markRow(row);
    Q_UNUSED(col);
    SurfaceWaterGrid_ApplyMethod(text, method(text));
}

void TFQCC_0005_01::d_grEllipsClick(int col, int row)
{
    const QString symbol = cellOf(row, u"AGG_MARK"_s);
    // The symbol decides which of the two trees is opened, so it has to be there first.
    if (symbol.trimmed().isEmpty()) {
        MessageBox::info(this, u"골재기호를 먼저 선택하세요!"_s);
        return;
    }
    QTreeWidget* tree = AggregateSymbol_IsFine(symbol) ? TV1 : TV2;
    const QRect cell = d_gr->cellRect(col, row);
    const QPoint left = d_gr->viewport()->mapTo(Panel1, cell.topLeft());
    // The tree takes the full height of the panel and starts at the left edge of the clicked cell.
    tree->setGeometry(left.x(), 0, 400, Panel1->height());
    const QString itemCd = cellOf(row, u"ITEM_CD"_s);
    QTreeWidgetItem* pick = nullptr;
    // Looks for the material the row already has. Only leaves count, since groups cannot be
    // chosen, and the search ends at the first match.
    for (QTreeWidgetItemIterator it(tree); *it && !pick; ++it)
        if (QString::number(TreeNode_Data(*it).ITEM_CD) == itemCd && (*it)->childCount() == 0)
            pick = *it;
    // Without a match the first root is selected, so that keys have a starting point.
    if (!pick && tree->topLevelItemCount() > 0)
        pick = tree->topLevelItem(0);
    tree->setCurrentItem(pick);
    tree->raise();
    tree->show();
    tree->setFocus();
}

void TFQCC_0005_01::TreeChoose(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // A group node is not a material; choosing one leaves the tree open.
    if (!item || item->childCount() > 0)
        return;
    guarded([this, tree, item] {
        const int r = currentAggRow();
        if (r < 1)
            return;
        const TNodeITEMGP n = TreeNode_Data(item);
        // Equal item and group names appear once, otherwise both are joined with a slash. Agg_Load
        // builds the same text when a record is read.
        const QString grade = n.ITEM_NM == n.ITEMG_NM ? n.ITEM_NM : n.ITEM_NM + u" / "_s + n.ITEMG_NM;
        // Choosing the same material again must not reach the branch below, which replaces the
        // row's sieve masses with those from the database.
        const bool same = QString::number(n.ITEM_CD) == cellOf(r, u"ITEM_CD"_s);
        tree->hide();
        if (same) {
            if (tree == TV1) { // the fine tree writes the shown name again
                setCellOf(r, u"규격명"_s, grade);
                setCellOf(r, u"ITEM_NM"_s, n.ITEM_NM);
            }
        } else {
            setCellOf(r, u"규격명"_s, grade);
            setCellOf(r, u"ITEM_CD"_s, QString::number(n.ITEM_CD));
            setCellOf(r, u"ITEMG_CD"_s, QString::number(n.ITEMG_CD));
            setCellOf(r, u"ITEMG_NM"_s, n.ITEMG_NM);
            setCellOf(r, u"ITEM_NM"_s, n.ITEM_NM);
            m_refreshing = true;
            // Loads the sieve set of the new material into both the row and the sieve grid; the
            // calculation after it works on that grid.
            sieveFill(r, true);
            m_refreshing = false;
            const SieveGridNames names = SieveGridNames::processNames();
            Sieve_Calc(*c_gr->model(), names, optionOf(kCfgPercent, cellOf(r, u"ITEM_CD"_s)));
            Curve_Refresh();
            // Has to follow Sieve_Calc, as the flags and percentages are taken from the calculated
            // sieve grid.
            const FmFlags f = FM_UpdateFlags(*c_gr->model());
            setCellOf(r, u"SIEVE_RM"_s, f.SIEVE_RM);
            setCellOf(r, u"SIEVE_PA"_s, f.SIEVE_PA);
            setCellOf(r, u"FM_EDIT"_s, f.FM_EDIT);
            setCellOf(r, u"FM"_s, f.FM);
            setCellOf(r, u"INSPT_SIEVE_YN"_s, f.INSPT_SIEVE_YN);
            const QString symbol = cellOf(r, u"AGG_MARK"_s);
            // The material decides the digits, so the water results are worked out again as well.
            SurfaceWater_Calc(*e_New_gr->model(), symbol, method(symbol), optionOf(kCfgMoisture, cellOf(r, "ITEM_CD")),
                              false);
        }
        d_gr->editCell(Grid_ColByName(*d_gr->model(), u"INSPT_TIME"_s), r);
    });
}

// The new row counts as changed from the start, before anything has been typed into it.
void TFQCC_0005_01::aggregateAdd()
{
    QcGridModel& d = *d_gr->model();
    d.addRow();
    const int r = d.rowCount() - 1;
    d.addCheckBox(1, r, false);
    d.setChangedMark(r, true);
}

void TFQCC_0005_01::SpeedButton2Click()
{
    guarded([this] {
        // The open editor is closed first, so its text lands in the row it was typed in.
        d_gr->commitEdit();
        aggregateAdd();
        QcGridModel& d = *d_gr->model();
        d.setCurrentCell(Grid_ColByName(d, u"AGG_MARK"_s), d.rowCount() - 1);
        d_gr->setFocus();
    });
}

void TFQCC_0005_01::SpeedButton3Click()
{
    guarded([this] {
        QString status;
        Agg_DeleteChecked(status);
        QcGridModel& d = *d_gr->model();
        // The grid keeps at least one blank row under its heading, complete with its check box.
        if (d.rowCount() < 2) {
            d.setRowCount(2);
            d.addCheckBox(1, 1, false);
        }
        bool anyMarked = false;
        for (int r = 1; r < d.rowCount(); ++r)
            anyMarked = anyMarked || d.changedMark(r);
        // The status is also 성공 when nothing was ticked. A remaining change mark means that
        // another row still has unsaved entries, so the page is not reported as settled then.
        if (status == u"성공" && !anyMarked)
            pageSettled(0);
        // Removing rows can leave the current row beyond the end, which the refresh below could
        // not show.
        if (d.currentRow() < 1 || d.currentRow() >= d.rowCount())
            d.setCurrentCell(d.currentCol(), 1);
        Agg_Refresh(d.currentRow());
    });
}

// Deletes in the database first and takes the rows out of the grid only when that succeeded, so a
// failure leaves the list as it was. The status tells the caller whether an error occurred.
void TFQCC_0005_01::Agg_DeleteChecked(QString& status)
{
    status = u"성공"_s;
    commitEdits();
    QcGridModel& d = *d_gr->model();
    QList<int> ticked;
    QStringList subs;
    for (int r = 1; r < d.rowCount(); ++r) {
        setCellOf(r, u"ORDNO"_s, QString::number(r));
        if (!d.isChecked(1, r))
            continue;
        ticked << r;
        // A row without SUB_IN_CD has nothing to name to the database and is simply removed from
        // the grid.
        if (!cellOf(r, u"SUB_IN_CD"_s).trimmed().isEmpty())
            subs << cellOf(r, u"SUB_IN_CD"_s);
    }
    if (ticked.isEmpty()) {
        MessageBox::info(this, u"삭제할 자료가 없습니다!"_s, u"삭제"_s);
        return;
    }
    const SaveResult deleted =
        AggregateTest_DeleteRows(db(), MyBuMunCode, MySubsiteCd, MyProductCd, openCode(), subs, XmlPath);
    if (!deleted.ok()) {
        MessageBox::info(this, saveResult::text(deleted));
        status = u"에러"_s;
        return;
    }
    // From the highest row down, so the remaining numbers stay valid: with rows 2 and 5 ticked,
    // removing 2 first would turn 5 into 4.
    for (int i = int(ticked.size()) - 1; i >= 0; --i)
        d.removeRows(ticked[i], 1);
    // The row numbers have shifted, so no row counts as shown any longer and the next selection
    // refreshes the views.
    m_shownRow = -1;
    MessageBox::info(this, u"삭제되었습니다!"_s, u"삭제"_s);
}

// ---------------------------------------------------------------------------------------------------------------
// Sieve grid

void TFQCC_0005_01::wireSieves()
{
    const SieveGridNames names = SieveGridNames::processNames();
    // The first two rows are headings, except in the graph column, where drawCell paints the
    // curve.
    c_gr->isFixedCell.add([this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        return (row < 2 && name(c, col) != u"그래프") || c.colWidth(col) <= 0;
    });
    // Masses can be entered only on rows with a sieve code; the row of the fineness modulus is a
    // result.
    c_gr->canEditCell.add([this, names](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        if (name(c, col) != names.mass || row < 2)
            return false;
        if (Grid_GetCellByCol(c, u"체크기"_s, row).contains(u"조립률"))
            return false;
        return !Grid_GetCellByCol(c, names.code, row).isEmpty() && !c.isReadOnly(col, row);
    });
    c_gr->getEditorType.add([](int, int, GridEditor& kind, QStringList&) { kind = GridEditor::Float; });
    c_gr->getCellColor.add([this, names](int col, int row, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(col, row))
            return;
        if (const QColor shade =
                CellShade_Colour(SieveCell_Shade(*c_gr->model(), names, col, row, c_gr->gridHasFocus()));
            shade.isValid())
            s.background = shade;
    });
    c_gr->getAlignment.add([this, names](int col, int row) -> int {
        const QString n = name(*c_gr->model(), col);
        if (row < 2)
            return Qt::AlignCenter;
        if (n == names.mass || n == u"통과량" || n == u"남은량누계" || n == u"남은율" || n == u"통과율")
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    c_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        if (row != 0 || m_curve.isNull() || name(*c_gr->model(), col) != u"그래프")
            return;
        // The curve is scaled to the cell without distortion and set at its top left corner, so
        // space may remain on one side.
        const QSize size = m_curve.size().scaled(r.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(r.topLeft(), size), m_curve);
    });
    connect(c_gr, &QcGrid::cellChanged, this,
            [this](int col, int row) { guarded([this, col, row] { c_grCellValidated(col, row); }); });
}

// Brings an entered mass into the aggregate row and renews everything that depends on it:
// percentages, curve and flags. The order is needed, because the flags are read from the
// calculated grid.
void TFQCC_0005_01::c_grCellValidated(int col, int row)
{
    const SieveGridNames names = SieveGridNames::processNames();
    QcGridModel& c = *c_gr->model();
    const int r = currentAggRow();
    // Only the mass column is an input, so results written into other columns start nothing here.
    if (r < 1 || name(c, col) != names.mass)
        return;
    const QString code = Grid_GetCellByCol(c, names.code, row);
    // A mass on sieve 0130 goes to CH0130, and the pan has a column of its own.
    const QString target = code == QLatin1String(kPanSieveCode) ? u"PAN"_s : u"CH"_s + code;
    // A sieve that is not in the site's list has no column in d_gr; its mass stays in the sieve
    // grid only.
    if (Grid_ColByName(*d_gr->model(), target) >= 0)
        setCellOf(r, target, c.cellText(col, row));
    Sieve_Calc(c, names, optionOf(kCfgPercent, cellOf(r, u"ITEM_CD"_s)));
    Curve_Refresh();
    const FmFlags f = FM_UpdateFlags(c);
    setCellOf(r, u"SIEVE_RM"_s, f.SIEVE_RM);
    setCellOf(r, u"SIEVE_PA"_s, f.SIEVE_PA);
    setCellOf(r, u"FM_EDIT"_s, f.FM_EDIT);
    setCellOf(r, u"FM"_s, f.FM);
    setCellOf(r, u"INSPT_SIEVE_YN"_s, f.INSPT_SIEVE_YN);
    markRow(r);
}

// The sieve grid of aggregate row r: the material's sieve set, with the masses and limits the database holds
// (fromDb: a material was chosen; they are copied into the row) or those the row holds.
void TFQCC_0005_01::sieveFill(int row, bool fromDb)
{
    const SieveGridNames names = SieveGridNames::processNames();
    QcGridModel& c = *c_gr->model();
    Sieve_GridInit(c, names);
    m_curve = QImage();
    const QString code = Grid_GetNamed(*a_gr->model(), u"IN_CD"_s).trimmed();
    const QString item = cellOf(row, u"ITEM_CD"_s).trimmed();
    // Without a record code or a material there is no sieve set to ask for, and the grid stays
    // empty.
    if (code.isEmpty() || item.isEmpty())
        return;
    qcdb::ProcCall call(db(), u"QM_QCC_0005_SIEVE_LST01_SP"_s);
    call.addInput(u"@AS_BUMUNCODE"_s, MyBuMunCode);
    call.addInput(u"@AS_SUBSITE_CD"_s, MySubsiteCd);
    call.addInput(u"@AS_IN_CD"_s, code);
    call.addInput(u"@AS_SUB_IN_CD"_s, cellOf(row, u"SUB_IN_CD"_s));
    call.addInput(u"@AI_ITEM_CD"_s, item);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    qcdb::RowSet rs = call.rows();
    QcGridModel& d = *d_gr->model();
    for (int col = 1; col < d.colCount(); ++col) {
        const QString n = name(d, col);
        // The prefix CH covers flags, limits and masses alike, so a new material starts without
        // the old one's figures. When the row is only shown again, just the CHYN flags are rebuilt
        // and the entries stay.
        if (fromDb ? n.startsWith(u"CH") : n.startsWith(u"CHYN"))
            d.setCellText(col, row, QString());
    }
    const int cCode = rs.indexOf(u"SIEVE_CD"_s), cAmt = rs.indexOf(u"SIEVE_AMT"_s), cMax = rs.indexOf(u"R_MAX"_s),
              cMin = rs.indexOf(u"R_MIN"_s);
    // Taken by reference because the fetched masses may be replaced in place before Sieve_Fill
    // reads them.
    for (QVariantList& r : rs.rows) {
        const QString sieve = r[cCode].toString();
        const bool pan = sieve == QLatin1String(kPanSieveCode);
        if (!pan)
            setCellOf(row, u"CHYN"_s + sieve, u"Y"_s);
        if (fromDb) {
            if (!pan) {
                setCellOf(row, u"CHR_MAX"_s + sieve, r[cMax].toString());
                setCellOf(row, u"CHR_MIN"_s + sieve, r[cMin].toString());
            }
            setCellOf(row, pan ? u"PAN"_s : u"CH"_s + sieve, r[cAmt].toString());
        } else {
            // The row's own mass wins over the stored one; otherwise moving between rows would
            // bring back old values over unsaved entries.
            r[cAmt] = cellOf(row, pan ? u"PAN"_s : u"CH"_s + sieve);
        }
    }
    Sieve_Fill(c, names, rs, QString());
    // The same holds for the limits: the range shown is the one in the row, such as 90 - 100, and
    // equal limits are written once.
    if (!fromDb) {
        for (int r = 2; r < c.rowCount(); ++r) {
            const QString sieve = Grid_GetCellByCol(c, names.code, r);
            if (sieve.isEmpty() || sieve == QLatin1String(kPanSieveCode))
                continue;
            const QString mx = cellOf(row, u"CHR_MAX"_s + sieve), mn = cellOf(row, u"CHR_MIN"_s + sieve);
            Grid_SetCellByCol(c, u"규격범위"_s, r, mn == mx ? mx : mn + u" - "_s + mx);
        }
    }
}

// Only prepares the image and asks for a repaint; the painting itself is done in drawCell.
void TFQCC_0005_01::Curve_Refresh()
{
    m_curve = GradingCurve_Image(*c_gr->model(), SieveGridNames::processNames(), GradingCurveArgs());
    c_gr->viewport()->update();
}

// ---------------------------------------------------------------------------------------------------------------
// Surface water

void TFQCC_0005_01::wireWater()
{
    QcGridModel& e = *e_New_gr->model();
    // Columns hidden by the method have width 0 and so become unreachable here as well.
    e_New_gr->isFixedCell.add([this](int col, int row) {
        const QcGridModel& g = *e_New_gr->model();
        const QString n = name(g, col);
        return g.colWidth(col) <= 0 || g.rowHeight(row) <= 0 || n == u"SUB_NO1" || n == u"SUB_NO2";
    });
    e_New_gr->canEditCell.add([this](int col, int) { return !kComputed.contains(name(*e_New_gr->model(), col)); });
    e_New_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        const QString n = name(*e_New_gr->model(), col);
        // Times are entered through a mask, remarks as text and all other readings as numbers.
        kind = n == u"INSPT_TIME" ? GridEditor::Mask : n == u"REMARK" ? GridEditor::Text : GridEditor::Float;
    });
    e_New_gr->getEditMask.add(
        [this](int col, int) { return name(*e_New_gr->model(), col) == u"INSPT_TIME" ? u"##:##"_s : QString(); });
    e_New_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (e_New_gr->cellFixed(col, row))
            return;
        if (kComputed.contains(name(*e_New_gr->model(), col)))
            s.background = kGrey;
        else if (e_New_gr->gridHasFocus() && col == e_New_gr->model()->currentCol() &&
                 row == e_New_gr->model()->currentRow())
            s.background = kAqua;
    });
    e_New_gr->getAlignment.add([this](int col, int row) -> int {
        const QString n = name(*e_New_gr->model(), col);
        if (row < 2)
            return Qt::AlignCenter;
        if (n == u"H_AVG")
            return Qt::AlignRight | Qt::AlignBottom;
        return n == u"REMARK" ? 0 : int(Qt::AlignRight | Qt::AlignVCenter);
    });
    // Enter on a test's remark goes to its first reading of the method.
    e_New_gr->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        const QcGridModel& g = *e_New_gr->model();
        // Applies to the upper row of a pair only; from the lower row the grid moves on in its own
        // way.
        if (name(g, col) != u"REMARK" || row % 2 != 0)
            return;
        const int r = currentAggRow();
        const QString symbol = r >= 1 ? cellOf(r, u"AGG_MARK"_s) : QString();
        const QString m = method(symbol);
        QString target;
        // The target must be a column that the method shows: SQA for the rapid method on fine
        // aggregates, HC_A or BQA for the moisture content, and M1 for the rest.
        if (AggregateSymbol_IsFine(symbol) && m == u"신속측정법")
            target = u"SQA"_s;
        else if (m.contains(u"함수율"))
            target = AggregateSymbol_IsFine(symbol) ? u"HC_A"_s : u"BQA"_s;
        else
            target = u"M1"_s;
        next.kind = QcGrid::Advance::Kind::ToCell;
        next.col = Grid_ColByName(g, target);
        next.row = row;
    });
    connect(e_New_gr, &QcGrid::cellChanged, this,
            [this](int col, int row) { guarded([this, col, row] { e_New_grCellValidated(col, row); }); });
    connect(h_gr, &QcGrid::radioClicked, this,
            [this](int col, int row, int index) { guarded([=, this] { h_grRadioClick(col, row, index); }); });
    Q_UNUSED(e);
}

// Shows the columns of one method and hides the others by giving them width 0. The readings
// themselves are not touched, so those taken by another method remain in the row. It also decides
// which radio group can be used.
void TFQCC_0005_01::SurfaceWaterGrid_ApplyMethod(const QString& symbol, const QString& m)
{
    QcGridModel& e = *e_New_gr->model();
    auto width = [&e](const QString& col, int w) { e.setColWidth(Grid_ColByName(e, col), w); };
    auto caption = [&e](const QString& col, const QString& text) { Grid_SetCellByCol(e, col, 0, text); };
    e.beginUpdate();
    // These belong to single methods; all are hidden first, and the branch for the method opens
    // its own again.
    for (const char* c : {"V1", "V2", "V", "M2", "M3", "G_M3", "M"})
        width(QString::fromUtf8(c), 0);
    const bool rapidOrContent = m == u"신속측정법" || m == u"함수율측정법";
    const QStringList mass{"M1", "DS", "H", "Q_H", "H_AVG"};
    const QStringList rapid{"SQA",  "SQB",  "SQC",  "BQA",  "BQB",  "BQC",    "BQD",   "BQC_D",
                            "QAVG", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"};
    // The mass and volume methods share the columns M1 to H_AVG, and the two others use a set of
    // their own, so one group closes when the other opens.
    if (!rapidOrContent) {
        // The widths stand in the same order as the names in mass.
        const int w[] = {70, 80, 70, 70, 70};
        for (int i = 0; i < mass.size(); ++i)
            width(mass[i], w[i]);
        for (const QString& c : rapid)
            width(c, 0);
    } else {
        for (const QString& c : mass)
            width(c, 0);
    }
    const QString ds = u"시료의\n표건밀도\n"_s;
    if (!AggregateSymbol_IsFine(symbol)) {
        if (m != u"함수율측정법") {
            // The captions are written on each call because M2 changes its meaning: here it is the
            // mass in water, while for the mass method it is water plus container.
            caption(u"M2"_s, u"시료의\n수중질량\nm2(g)"_s);
            width(u"M2"_s, 80);
            caption(u"G_M3"_s, u"시료의\n표건질량\nm3(g)"_s);
            width(u"G_M3"_s, 80);
            caption(u"DS"_s, ds + u"Ds(g/㎤)"_s);
        } else {
            for (const char* c : {"SQA", "SQB", "SQC", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"})
                width(QString::fromUtf8(c), 0);
            const QList<QPair<const char*, int>> w{{"BQA", 70}, {"BQB", 70},    {"BQC", 120},
                                                   {"BQD", 70}, {"BQC_D", 160}, {"QAVG", 70}};
            // The moisture content of coarse aggregates uses the BQ columns, that of fine ones the
            // HC columns, though both sets carry the same kind of reading.
            for (const auto& [c, v] : w)
                width(QString::fromUtf8(c), v);
        }
    } else if (m == u"신속측정법") {
        const QList<QPair<const char*, int>> w{{"SQA", 130}, {"SQB", 100}, {"SQC", 100}, {"QAVG", 70}};
        for (const auto& [c, v] : w)
            width(QString::fromUtf8(c), v);
        for (const char* c : {"BQA", "BQB", "BQC", "BQD", "BQC_D", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"})
            width(QString::fromUtf8(c), 0);
    } else if (m == u"함수율측정법") {
        for (const char* c : {"SQA", "SQB", "SQC", "BQA", "BQB", "BQC", "BQD", "BQC_D", "QAVG"})
            width(QString::fromUtf8(c), 0);
        const QList<QPair<const char*, int>> w{{"HC_A", 70}, {"HC_B", 70},    {"HC_C", 120},
                                               {"HC_D", 70}, {"HC_C_D", 160}, {"HC_AVG", 70}};
        for (const auto& [c, v] : w)
            width(QString::fromUtf8(c), v);
    } else if (m == u"용적법") {
        caption(u"V1"_s, u"시료를 덮을\n충분한 물량\nV1(g)"_s);
        caption(u"V2"_s, u"시료 + 물\n부피의 합\nV2(g)"_s);
        caption(u"V"_s, u"시료에서\n치환된 물량\nV(㎖)"_s);
        for (const char* c : {"V1", "V2", "V"})
            width(QString::fromUtf8(c), 80);
        caption(u"DS"_s, ds + u"ds(g/㎤)"_s);
    } else {
        // The mass method, and also the fallback for a fine aggregate whose method text is empty
        // or unknown.
        caption(u"M2"_s, u"물+용기\n의 질량\nm2(g)"_s);
        width(u"M2"_s, 80);
        caption(u"M3"_s, u"물+용기+시료\n의 질량\nm3(g)"_s);
        width(u"M3"_s, 90);
        caption(u"M"_s, u"시료에서\n치환된 물량\nm(g)"_s);
        width(u"M"_s, 80);
        caption(u"DS"_s, ds + u"ds(g/㎤)"_s);
    }
    e.endUpdate();
    // The method is chosen for the kind of the current row only.
    QcGridModel& h = *h_gr->model();
    const bool fine = AggregateSymbol_IsFine(symbol);
    // For S1 the upper group is open and the lower one read-only; for 25G it is the other way
    // round.
    h.setReadOnly(1, 0, !fine);
    h.setReadOnly(1, 1, fine);
    h_gr->viewport()->update();
}

// Clears the readings and copies those of the given row into the water grid; a row below 1 leaves
// it blank. Results are not copied, so SurfaceWater_Calc has to follow.
void TFQCC_0005_01::Water_ShowRow(int row)
{
    QcGridModel& e = *e_New_gr->model();
    for (int r = 2; r < e.rowCount(); ++r)
        for (int c = 0; c < e.colCount(); ++c) {
            const QString n = name(e, c);
            // The numbering columns are part of the layout and must survive, since
            // e_New_grCellValidated reads the measurement number from SUB_NO.
            if (n != u"SUB_NO" && n != u"SUB_NO1" && n != u"SUB_NO2")
                e.setCellText(c, r, QString());
        }
    if (row < 1)
        return;
    const bool fine = AggregateSymbol_IsFine(cellOf(row, u"AGG_MARK"_s));
    // Only the inputs of the kind are listed; the two kinds keep their moisture readings in
    // different columns.
    const QStringList readings =
        fine ? QStringList{"M1", "V1", "V2", "M2", "M3", "DS", "Q_H", "SQA", "SQB", "HC_A", "HC_B", "HC_D", "REMARK"}
             : QStringList{"M1", "M2", "DS", "Q_H", "BQA", "BQB", "BQD", "REMARK"};
    for (int n = 1; n <= 8; ++n) {
        // The two heading rows shift everything by one: measurement 1 stands in row 2 and
        // measurement 8 in row 9.
        const int r = n + 1;
        const QString p = QString::number(n) + u'_';
        // Time and plant setting are merged over a pair, so the value of its first measurement is
        // shown.
        if (n % 2) {
            Grid_SetCellByCol(e, u"INSPT_TIME"_s, r, cellOf(row, p + u"INSPT_TIME"_s));
            Grid_SetCellByCol(e, u"BP_H"_s, r, cellOf(row, p + u"BP_H"_s));
        }
        for (const QString& c : readings)
            Grid_SetCellByCol(e, c, r, cellOf(row, p + c));
    }
}

// Stores an entry under its measurement number in the aggregate row, recalculates the grid, then
// copies the results of the pair into the row and marks it. Heading rows and rows without a number
// are ignored.
void TFQCC_0005_01::e_New_grCellValidated(int col, int row)
{
    const int r = currentAggRow();
    if (r < 1 || row < 2)
        return;
    QcGridModel& e = *e_New_gr->model();
    const QString column = name(e, col);
    const int n = Grid_GetCellByCol(e, u"SUB_NO"_s, row).toInt();
    if (n < 1)
        return;
    // Measurements belong together as 1 and 2, 3 and 4 and so on: 3 gives 4 and 4 gives 3.
    const int partner = n % 2 ? n + 1 : n - 1;
    const QString symbol = cellOf(r, u"AGG_MARK"_s);
    const QString itemCd = cellOf(r, u"ITEM_CD"_s);
    const MoistureDigits k = MoistureDigits::fromOption(optionOf(kCfgMoisture, itemCd));
    const QString text = e.cellText(col, row);
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    // The cell covers both measurements, so both get the same time.
    if (column == u"INSPT_TIME") {
        setCellOf(r, QString::number(n) + u"_INSPT_TIME"_s, text);
        setCellOf(r, QString::number(partner) + u"_INSPT_TIME"_s, text);
    } else if (column == u"BP_H") {
        // Brings a number to the digits set for the material; other text stays as typed.
        if (numeric)
            e.setCellText(col, row, k.format(value));
    } else if (Grid_ColByName(*d_gr->model(), QString::number(n) + u'_' + column) >= 0) {
        // Columns without a counterpart in d_gr are skipped.
        setCellOf(r, QString::number(n) + u'_' + column, text);
        if (column == u"Q_H" && numeric) {
            e.setCellText(col, row, k.format(value));
            setCellOf(r, QString::number(n) + u"_Q_H"_s, k.format(value));
        }
    }
    const QString m = method(symbol);
    SurfaceWater_Calc(e, symbol, m, optionOf(kCfgMoisture, itemCd), false);
    // Taken after the calculation, so the row receives the new results and not the previous ones.
    for (const auto& [cell, v] : SurfaceWater_PairCells(e, n, symbol, m))
        setCellOf(r, cell, v);
    markRow(r);
}

// Writes the chosen method into the header, where method() looks for it, then arranges and
// recalculates the water grid for the current row. Without a current row the symbol is empty.
void TFQCC_0005_01::h_grRadioClick(int col, int row, int index)
{
    Q_UNUSED(col);
    QcGridModel& a = *a_gr->model();
    // Row 0 of the grid belongs to the fine aggregates and row 1 to the coarse ones, where index 0
    // stores an empty text.
    if (row == 0)
        Grid_SetNamed(a, u"S_WMETHOD"_s, kFineMethods.value(index));
    else
        Grid_SetNamed(a, u"G_WMETHOD"_s, kCoarseMethods.value(index));
    const int r = currentAggRow();
    const QString symbol = r >= 1 ? cellOf(r, u"AGG_MARK"_s) : QString();
    SurfaceWaterGrid_ApplyMethod(symbol, method(symbol));
    SurfaceWater_Calc(*e_New_gr->model(), symbol, method(symbol),
                      optionOf(kCfgMoisture, r >= 1 ? cellOf(r, u"ITEM_CD"_s) : QString()), false);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TFQCC_0005_01::Grids_Enable(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, d_gr, e_New_gr, h_gr, Memo1, SHEET_MEMO, SpeedButton2,
                                                      SpeedButton3})
        w->setEnabled(on);
}

// Brings the form back to an empty record with one blank aggregate row, the first radio buttons
// and empty views.
void TFQCC_0005_01::recordClear()
{
    // Open editors are cancelled first, so their text cannot be written into the cleared cells.
    for (QcGrid* g : {a_gr, c_gr, d_gr, e_New_gr})
        g->cancelEdit();
    QcGridModel& a = *a_gr->model();
    recordLayout::clearHeader(headerLayout(), a, MyBuMunCode, MySubsiteCd, MyProductCd);
    {
        // Keeps the clearing from being taken for typing by the handlers of the memos.
        const QSignalBlocker b1(Memo1), b2(SHEET_MEMO);
        Memo1->clear();
        SHEET_MEMO->clear();
    }
    QcGridModel& d = *d_gr->model();
    d.beginUpdate();
    // Going down to the heading drops the old rows with their contents, and the second call adds a
    // blank one.
    d.setRowCount(1);
    d.setRowCount(2);
    d.addCheckBox(1, 1, false);
    d.clearChangedMarks();
    d.endUpdate();
    h_gr->model()->setRadioIndex(1, 0, 0);
    h_gr->model()->setRadioIndex(1, 1, 0);
    // No row is shown any more, so selecting row 1 of the next record counts as a change.
    m_shownRow = -1;
    Sieve_GridInit(*c_gr->model(), SieveGridNames::processNames());
    m_curve = QImage();
    Water_ShowRow(-1);
}

qcdb::RowSet TFQCC_0005_01::recordFetch(const QString& inCd)
{
    return recordReadBy(db(), QStringLiteral("QM_QCC_0005_LST01_SP"), MyBuMunCode, MySubsiteCd, MyProductCd, inCd);
}

// The header comes first, because Agg_Load takes the record code from it and looks up the print
// symbols by its option number. Agg_Load selects a row with refreshing switched off, so the views
// are filled explicitly at the end.
void TFQCC_0005_01::recordShow(const qcdb::RowSet& record)
{
    Head_Load(record);
    Agg_Load(Grid_GetNamed(*a_gr->model(), u"IN_CD"_s));
    QcGridModel& d = *d_gr->model();
    if (d.currentRow() < 1)
        d.setCurrentCell(Grid_ColByName(d, u"AGG_MARK"_s), 1);
    Agg_Refresh(d.currentRow());
}

void TFQCC_0005_01::Head_Load(const qcdb::RowSet& header)
{
    QcGridModel& a = *a_gr->model();
    recordLayout::showHeader(headerLayout(), a, header);
    const QString inspter = header.text(0, "INSPTER"), merCd = header.text(0, "MER_CD");
    // Shown as name/code, and blank when both are missing so that no lone slash appears.
    Grid_SetNamed(a, u"관리자"_s, (inspter + merCd).isEmpty() ? QString() : inspter + u'/' + merCd);
    {
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(header.text(0, "SPMEMO"));
    }
    const QString s = header.text(0, "S_WMETHOD"), g = header.text(0, "G_WMETHOD");
    // The stored text is matched by a part of the word, and a blank or unknown method selects the
    // first button.
    h_gr->model()->setRadioIndex(1, 0, s.contains(u"용적") ? 1 : s.contains(u"신속") ? 2 : s.contains(u"함수") ? 3 : 0);
    h_gr->model()->setRadioIndex(1, 1, g.contains(u"함수") || g.contains(u"신속") ? 1 : 0);
}

// Fills d_gr completely, with one query for the rows and then a sieve query and a measurement read
// for each of them. After this, moving between rows can show unsaved entries from the grid. Any
// database error is thrown to the caller.
void TFQCC_0005_01::Agg_Load(const QString& inCd)
{
    QcGridModel& d = *d_gr->model();
    d.beginUpdate();
    d.setRowCount(1);
    d.setRowCount(2);
    d.addCheckBox(1, 1, false);
    d.endUpdate();
    qcdb::ProcCall call(db(), u"QM_QCC_0005_SIEVE_WATER_LST01_SP"_s);
    call.addInput(u"@AS_BUMUNCODE"_s, MyBuMunCode);
    call.addInput(u"@AS_SUBSITE_CD"_s, MySubsiteCd);
    call.addInput(u"@AS_IN_CD"_s, inCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    const qcdb::RowSet rows = call.rows();
    // A record without aggregates keeps the one blank row made above.
    if (rows.isEmpty())
        return;
    // Read once here, since all rows use the same option number.
    const ProcessOptionSet set =
        ProcessOption_Read(db(), MyBuMunCode, MySubsiteCd, Grid_GetNamed(*a_gr->model(), u"OPTION_CD"_s));
    d.beginUpdate();
    d.setRowCount(int(rows.size()) + 1);
    const QStringList asReturned{"AGG_MARK",   "INSPT_TIME", "INSPT_TIME2", "REMARK",    "V_DIV",     "부문코드",
                                 "SUBSITE_CD", "PRODUCT_CD", "IN_CD",       "SUB_IN_CD", "INSPT_DT",  "LOTNO",
                                 "ITEM_CD",    "ITEM_NM",    "ITEMG_CD",    "ITEMG_NM",  "SHEET_MEMO"};
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        d.addCheckBox(1, r, false);
        for (const QString& c : asReturned)
            setCellOf(r, c, rows.text(i, c));
        const QString mark = rows.text(i, "AGG_MARK");
        const QString slot = slotOf(mark);
        const QString symbolValue = slot.isEmpty() ? QString() : set.value(slot);
        // A symbol with a slot but a blank option prints as itself, as in printSymbol.
        setCellOf(r, u"출력기호"_s, slot.isEmpty() ? QString() : symbolValue.trimmed().isEmpty() ? mark : symbolValue);
        const QString itemNm = rows.text(i, "ITEM_NM"), itemgNm = rows.text(i, "ITEMG_NM");
        setCellOf(r, u"규격명"_s, itemNm == itemgNm ? itemNm : itemNm + u" / "_s + itemgNm);
        const QString itemCd = rows.text(i, "ITEM_CD");
        const MoistureDigits k = MoistureDigits::fromOption(optionOf(kCfgMoisture, itemCd));
        const QString pct = DigitRule_Format(AggregateDigitRule(optionOf(kCfgPercent, itemCd)));
        // A missing value stays blank, so that it does not appear as a measured 0. The digits come
        // either from the material's moisture option or from the given pattern.
        auto fmt = [&](const QString& col, const QString& pattern, const MoistureDigits* digits) {
            const QVariant v = rows.value(i, col);
            if (v.isNull() || v.toString().isEmpty())
                return QString();
            return digits ? digits->format(v.toDouble()) : FormatNumber(pattern, v.toDouble());
        };
        setCellOf(r, u"FM"_s, fmt(u"FM"_s, u"#0.00"_s, nullptr));
        setCellOf(r, u"H"_s, fmt(u"H"_s, QString(), &k));
        setCellOf(r, u"BP_H"_s, fmt(u"BP_H"_s, QString(), &k));
        setCellOf(r, u"SIEVE_RM"_s, fmt(u"SIEVE_RM"_s, pct, nullptr));
        setCellOf(r, u"SIEVE_PA"_s, fmt(u"SIEVE_PA"_s, pct, nullptr));

        // The stored sieve rows of the material's set; the flags follow from the masses.
        qcdb::ProcCall sv(db(), u"QM_QCC_0005_SIEVE_LST01_SP"_s);
        sv.addInput(u"@AS_BUMUNCODE"_s, MyBuMunCode);
        sv.addInput(u"@AS_SUBSITE_CD"_s, MySubsiteCd);
        sv.addInput(u"@AS_IN_CD"_s, inCd);
        sv.addInput(u"@AS_SUB_IN_CD"_s, rows.text(i, "SUB_IN_CD"));
        sv.addInput(u"@AI_ITEM_CD"_s, itemCd);
        if (!sv.execute())
            throw qcdb::DbError(sv.error());
        // Two sums over the same rows: one of all masses and one of sieve 0130 and the pan alone.
        double total = 0, fiveAndPan = 0;
        for (int s = 0; s < sv.rows().size(); ++s) {
            const QString code = sv.rows().text(s, "SIEVE_CD");
            const QString amt = sv.rows().text(s, "SIEVE_AMT");
            total += StrToFloatSafe(amt);
            if (code == u"0130" || code == QLatin1String(kPanSieveCode))
                fiveAndPan += StrToFloatSafe(amt);
            // The pan has no limits and no flag, only its mass.
            if (code == QLatin1String(kPanSieveCode)) {
                setCellOf(r, u"PAN"_s, amt);
                continue;
            }
            setCellOf(r, u"CHYN"_s + code, u"Y"_s);
            setCellOf(r, u"CHR_MAX"_s + code, sv.rows().text(s, "R_MAX"));
            setCellOf(r, u"CHR_MIN"_s + code, sv.rows().text(s, "R_MIN"));
            setCellOf(r, u"CH"_s + code, amt);
        }
        // The fineness modulus may be typed only when the whole mass lies on sieve 0130 and the
        // pan. 200 and 800 give equal sums of 1000 and so Y; another 50 on a further sieve gives
        // N, and so does a row without any mass.
        setCellOf(r, u"FM_EDIT"_s, fiveAndPan != total || total == 0 ? u"N"_s : u"Y"_s);
        setCellOf(r, u"INSPT_SIEVE_YN"_s, total != 0 ? u"Y"_s : QString());

        // The measurements of the row's kind.
        const bool fine = AggregateSymbol_IsFine(mark);
        const qcdb::RowSet w =
            plant::aggregateMeasurements(db(), MyBuMunCode, MySubsiteCd, inCd, rows.text(i, "SUB_IN_CD"), fine);
        // Pairs of grid column and database column. The same database name serves different cells:
        // QA goes to SQA for fine aggregates and to BQA for coarse ones.
        const QList<QPair<QString, QString>> map =
            fine
                ? QList<
                      QPair<QString, QString>>{{"M1", "M1"},         {"V1", "V1"},         {"V2", "V2"},
                                               {"M2", "M2"},         {"M3", "M3"},         {"DS", "DS"},
                                               {"Q_H", "Q_H"},       {"REMARK", "REMARK"}, {"INSPT_TIME", "INSPT_TIME"},
                                               {"SQA", "QA"},        {"SQB", "QB"},        {"QAVG", "QAVG"},
                                               {"HC_A", "HC_A"},     {"HC_B", "HC_B"},     {"HC_D", "HC_D"},
                                               {"HC_AVG", "HC_AVG"}, {"H_AVG", "H_AVG"}}
                : QList<QPair<QString, QString>>{{"M1", "M1"},       {"M2", "M2"},         {"DS", "DS"},
                                                 {"Q_H", "Q_H"},     {"REMARK", "REMARK"}, {"INSPT_TIME", "INSPT_TIME"},
                                                 {"H_AVG", "H_AVG"}, {"BQA", "QA"},        {"BQB", "QB"},
                                                 {"BQD", "QD"},      {"QAVG", "QAVG"}};
        for (int m = 0; m < w.size(); ++m) {
            const int n = w.value(m, "SUB_NO").toInt();
            // The grid has columns for the measurements 1 to 8 only.
            if (n < 1 || n > 8)
                continue;
            const QString p = QString::number(n) + u'_';
            for (const auto& [cell, column] : map)
                setCellOf(r, p + cell, w.text(m, column));
            const QVariant bp = w.value(m, "BP_H");
            setCellOf(r, p + u"BP_H"_s, bp.isNull() ? QString() : k.format(bp.toDouble()));
        }
        // A second measurement without its own time takes the time of its test's first.
        for (int n = 2; n <= 8; n += 2)
            if (cellOf(r, QString::number(n) + u"_INSPT_TIME"_s).isEmpty())
                setCellOf(r, QString::number(n) + u"_INSPT_TIME"_s,
                          cellOf(r, QString::number(n - 1) + u"_INSPT_TIME"_s));
    }
    // Filling the cells is not an edit, so the rows start unmarked.
    d.clearChangedMarks();
    d.endUpdate();
    // Keeps the selection from starting a refresh in the middle of loading; recordShow does it
    // afterwards.
    m_refreshing = true;
    d.setCurrentCell(Grid_ColByName(d, u"AGG_MARK"_s), d.rowCount() - 1);
    m_refreshing = false;
}

// Makes the sieve, water and sheet remark views show one aggregate row. The sieve data comes
// first, then the columns for the method, the readings, and the calculation that works on them.
void TFQCC_0005_01::Agg_Refresh(int row)
{
    m_refreshing = true;
    // The flag is reset on every way out, including a database error thrown by sieveFill. If it
    // stayed set, later row changes would no longer refresh anything.
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    m_shownRow = row;
    {
        // Setting the text here is no entry by the user and must not signal one.
        const QSignalBlocker b(SHEET_MEMO);
        SHEET_MEMO->setPlainText(row >= 1 ? cellOf(row, u"SHEET_MEMO"_s) : QString());
    }
    if (row < 1) {
        Sieve_GridInit(*c_gr->model(), SieveGridNames::processNames());
        Water_ShowRow(-1);
        return;
    }
    sieveFill(row, false);
    const QString itemCd = cellOf(row, u"ITEM_CD"_s);
    if (!itemCd.trimmed().isEmpty()) {
        Sieve_Calc(*c_gr->model(), SieveGridNames::processNames(), optionOf(kCfgPercent, itemCd));
        Curve_Refresh();
        const FmFlags f = FM_UpdateFlags(*c_gr->model());
        // Only the flags are renewed. The percentages and the fineness modulus in the row stay as
        // stored, so that merely selecting a row does not alter its results.
        setCellOf(row, u"FM_EDIT"_s, f.FM_EDIT);
        setCellOf(row, u"INSPT_SIEVE_YN"_s, f.INSPT_SIEVE_YN);
    }
    const QString symbol = cellOf(row, u"AGG_MARK"_s);
    SurfaceWaterGrid_ApplyMethod(symbol, method(symbol));
    Water_ShowRow(row);
    // Runs after the readings are in place, since Water_ShowRow leaves the result cells blank.
    SurfaceWater_Calc(*e_New_gr->model(), symbol, method(symbol), optionOf(kCfgMoisture, itemCd), false);
    c_gr->viewport()->update();
}

void TFQCC_0005_01::commitEdits()
{
    for (QcGrid* g : {a_gr, d_gr, c_gr, e_New_gr})
        Grid_CommitEdit(*g->model());
}

// Brings the two memos into the cells from which the record is read. The sheet remark is written
// only when it differs, so an unchanged one does not touch the row.
void TFQCC_0005_01::recordCollect()
{
    Grid_SetNamed(*a_gr->model(), u"SPMEMO"_s, Memo1->toPlainText());
    const int r = currentAggRow();
    if (r >= 1 && cellOf(r, u"SHEET_MEMO"_s) != SHEET_MEMO->toPlainText())
        setCellOf(r, u"SHEET_MEMO"_s, SHEET_MEMO->toPlainText());
}

QString TFQCC_0005_01::recordValue(const QString& field) const
{
    return Grid_GetNamed(*a_gr->model(), field);
}

void TFQCC_0005_01::setRecordValue(const QString& field, const QString& value)
{
    Grid_SetNamed(*a_gr->model(), field, value);
}

QStringList TFQCC_0005_01::listFields() const
{
    return {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s};
}

namespace {

// The pairs of field and value for the saved document. The record's remark is passed in, so the
// text shown in the memo counts even when its cell has not caught up.
QList<QPair<QString, QString>> headerFields(QcGridModel& a, const QString& memo)
{
    QList<QPair<QString, QString>> out;
    for (const FieldLayout& f : headerLayout().fields) {
        if (f.store == FieldStore::Saved)
            out.append({f.name, f.name == u"SPMEMO" ? memo : Grid_GetNamed(a, f.name)});
    }
    return out;
}

} // namespace

// Used as a fingerprint of the record: two states are equal when the documents they would send are
// equal. It writes nothing to the grid, so the current sheet remark is put into the copied cells
// only.
QStringList TFQCC_0005_01::recordState(int) const
{
    // What a save would send: the update document, with the remarks as the memos show them.
    QList<AggregateRowCells> rows;
    const QcGridModel& d = *d_gr->model();
    for (int r = 1; r < d.rowCount(); ++r) {
        rows << rowCells(r);
        if (r == d.currentRow())
            rows.last().cells[u"SHEET_MEMO"_s] = SHEET_MEMO->toPlainText();
    }
    const QByteArray doc =
        AggregateTest_UpdateDocument(db(), headerFields(*a_gr->model(), Memo1->toPlainText()), rows, m_sieveCodes);
    // Base64 turns the bytes of the document into plain ASCII, so the conversion to text loses
    // nothing.
    return {QString::fromLatin1(doc.toBase64())};
}

SaveResult TFQCC_0005_01::recordWrite()
{
    QList<AggregateRowCells> rows;
    QcGridModel& d = *d_gr->model();
    for (int r = 1; r < d.rowCount(); ++r) {
        // The order of these steps matters: the row is numbered, then its kind of work is derived
        // from the cells, and only then are the cells collected, so that both values are in the
        // document.
        setCellOf(r, u"ORDNO"_s, QString::number(r));
        setCellOf(r, u"WORK_DIV"_s, AggregateRow_WorkDiv(rowCells(r)));
        rows << rowCells(r);
    }
    return AggregateTest_Update(db(), MyProgramId, headerFields(*a_gr->model(), Memo1->toPlainText()), rows,
                                m_sieveCodes, XmlPath);
}

// Lets a stored procedure create the record and passes its new code back. The caller's code is set
// on success only; each failure shows a message and returns false.
bool TFQCC_0005_01::recordInsert(const QString& previousCode, QString* code)
{
    const QByteArray doc =
        AggregateTest_InsertDocument(MyProgramId, MyBuMunCode, MySubsiteCd, MyProductCd, previousCode);
    QString error;
    SaveXml_WriteFile(XmlPath + u"QM_QCC_0005.xml"_s, doc, &error);
    qcdb::ProcCall call(db(), u"QM_QCC_0005_INS_SP"_s);
    call.addReturnValue();
    call.addParam(u"@MYXML"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
    call.addOutput(u"@RS_ERROR"_s, 4);
    call.addOutput(u"@RS_MSG"_s, 40);
    call.addOutput(u"@RS_IN_CD"_s, 21);
    // There are two ways to fail: the call itself, with the database's text, or a non-zero return
    // value from the procedure, which is turned into a message.
    if (!call.execute()) {
        MessageBox::info(this, call.error());
        return false;
    }
    if (call.returnValue() != 0) {
        MessageBox::info(this, ErrorCode_Message(call.returnValue()));
        return false;
    }
    *code = call.text(u"@RS_IN_CD"_s);
    return true;
}

void TFQCC_0005_01::newRecordShown()
{
    // Opens the first value cell of the header, just right of its label.
    a_gr->editCell(1, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Remarks, settings

void TFQCC_0005_01::Button2Click()
{
    QcGridModel& d = *d_gr->model();
    // Empties the sheet remark of every aggregate and not only of the one shown, which is why the
    // memo is cleared separately below.
    for (int r = 1; r < d.rowCount(); ++r)
        setCellOf(r, u"SHEET_MEMO"_s, QString());
    const QSignalBlocker b(SHEET_MEMO);
    SHEET_MEMO->clear();
}

void TFQCC_0005_01::Btn_cfgClick()
{
    guarded([this] { TFB_BSCONFIG::OpenFor(this, 0); });
}

bool TFQCC_0005_01::eventFilter(QObject* obj, QEvent* e)
{
    // Returning true swallows the event, so the text that would make a fourth line never reaches
    // the memo.
    if ((obj == Memo1 || obj == SHEET_MEMO) && Remarks_RefuseFourthLine(static_cast<QPlainTextEdit*>(obj), e))
        return true;
    // A last copy when the memo loses the focus, since the textChanged handler ignores changes
    // made without it.
    if (obj == SHEET_MEMO && e->type() == QEvent::FocusOut) {
        const int r = currentAggRow();
        if (r >= 1)
            setCellOf(r, u"SHEET_MEMO"_s, SHEET_MEMO->toPlainText());
    }
    // Events of the open material trees are offered to the shared handler, which ends a choice in
    // the same TreeChoose as a double click.
    for (QTreeWidget* tree : {TV1, TV2})
        if (obj == tree && MaterialTree_Event(tree, e, [this, tree](QTreeWidgetItem* it) { TreeChoose(tree, it); }))
            return true;
    return RecordForm::eventFilter(obj, e);
}
