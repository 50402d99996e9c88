/*
 * Runs the entry form for a combined aggregate grading test: header, four material slots, sieve
 * masses, blend ratios, charts and prints. The header grid a_gr is the record's store, its hidden
 * cells included; a load fills it and spreads values to the other grids, and recordCollect brings
 * typed values back before a save. Masses in c_gr pass through the sieve arithmetic into the ratio
 * diagram, the combined grading and the two curves, in that order. m_current says which slot the
 * shown sieve columns belong to. Prints follow the open tab, or m_oneSheet during a batch print.
 */
#include "plant/PAS_QCC_0016_01.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/TTarvoSavexml.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/ItemTree.h"
#include "framework/core/RecordRead.h"
#include "framework/core/RunState.h"
#include "framework/core/SaveXml.h"
#include "framework/core/SiteConfig.h"
#include "lookups/TFB_POP.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/core/BlendCharts.h"
#include "plant/core/BlendPrintGrids.h"
#include "plant/core/CombinedGrading.h"
#include "plant/core/ProcessPull.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Cell colours: grey marks cells the user cannot type in, yellow those filled by a pick, aqua the
// focused cell. Blue and red are text colours for the calculated and the final ratio.
const QColor kGrey(210, 211, 216);
const QColor kYellow(255, 255, 221);
const QColor kAqua(0, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
// Option keys for SiteConfig_GetOn: pctDigits asks with this one and massFormat with the next.
const QString kCfgPercent = u"0000000002"_s;
const QString kCfgMass = u"0000000001"_s;

// The form's definition. Its print layout follows the print at hand (the internal report, a chart, the mixed grading
// or the one-sheet report), so the form sets it before each print; each of these reports is one page, so the approval
// box stands where the layout puts it on every print.
RecordFormDef& formDef()
{
    // Built once, on the first call, and then shared by each instance of the form. reportPrepare
    // writes printLayoutName into this same object, so the value set for one print stays until the
    // next print sets it.
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCC_0016_01"_s;
        d.table = u"QM_QCC_0016"_s;
        d.reportFile = u"레미콘합성입도시험.fr3"_s;
        d.printLayoutName = u"레미콘골재합성입도시험"_s;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        return d;
    }();
    return def;
}

// Header tags: the shown pairs (label left of the value), then the hidden store of the record's columns.
const QStringList kHeaderTags = {"[1,0]=INSPT_DT",
                                 "[1,1]=LOTNO",
                                 "[1,2]=관리자",
                                 "[3,0]=품명",
                                 "[3,1]=종류",
                                 "[3,2]=규격",
                                 "[5,0]=WORK_DIV",
                                 "[6,0]=부문코드",
                                 "[6,1]=SUBSITE_CD",
                                 "[6,2]=PRODUCT_CD",
                                 "[7,0]=IN_CD",
                                 "[7,1]=MER_CD",
                                 "[7,2]=MER_NM",
                                 "[8,0]=MITEMG_CD",
                                 "[8,1]=MITEMG_NM",
                                 "[8,2]=ITEMG_CD",
                                 "[9,0]=ITEMG_NM",
                                 "[9,1]=ITEM_CD",
                                 "[9,2]=ITEM_NM",
                                 "[10,0]=USE_ITEM_NM1",
                                 "[10,1]=USE_ITEM_NM2",
                                 "[10,2]=USE_ITEM_NM3",
                                 "[11,0]=USE_ITEM_NM4",
                                 "[11,1]=REMARK1",
                                 "[11,2]=REMARK2",
                                 "[12,0]=REMARK3",
                                 "[12,1]=REMARK4",
                                 "[12,2]=SPMEMO",
                                 "[13,0]=V_DIV",
                                 "[13,1]=RE_RATE1",
                                 "[13,2]=RE_RATE2",
                                 "[14,0]=RE_RATE3",
                                 "[14,1]=RE_RATE4",
                                 "[14,2]=LA_RE_RATE1",
                                 "[15,0]=LA_RE_RATE2",
                                 "[15,1]=LA_RE_RATE3",
                                 "[15,2]=LA_RE_RATE4",
                                 "[16,0]=JORIP",
                                 "[16,1]=LA_RE_JORIP",
                                 "[16,2]=LOAD_0005",
                                 "[17,0]=LOAD_0005_SUB1",
                                 "[17,1]=LOAD_0005_SUB2",
                                 "[17,2]=LOAD_0005_SUB3",
                                 "[18,0]=LOAD_0005_SUB4"};
// Shown cells that are not columns of the record.
const QStringList kShownOnly = {"관리자", "품명", "종류", "규격"};
// The first choice is empty, so a work division can be taken back to blank.
const QStringList kWorkDiv = {"", "배합설계", "공정관리용"};

// The same [column,row] notation as the header tags, but for a grid of two rows: values sit in
// columns 1, 3 and 5, with their labels one column to the left.
const QStringList kSubHeaderTags = {"[1,0]=INSPT_DT", "[3,0]=LOTNO", "[5,0]=관리자",
                                    "[1,1]=품명",     "[3,1]=종류",  "[5,1]=규격"};

// Builds the column name that d_gr and Sub_d_gr share for a slot: slot(3) gives "자재3". slotOf is
// its inverse.
QString slot(int k)
{
    return u"자재"_s + QString::number(k);
}

// The slot (1..4) of a column named 자재k; 0 for any other.
int slotOf(const QcGridModel& g, int col)
{
    const QString n = g.columnHeaders().value(col);
    // The size test admits the two syllables and one further character, so "자재" alone or "자재12" is
    // no slot.
    if (!n.startsWith(u"자재") || n.size() != 3)
        return 0;
    // toInt gives 0 for a character that is no digit, so such a name fails the same range test as
    // "자재0" or "자재9".
    const int k = n.right(1).toInt();
    return k >= 1 && k <= kBlendSlots ? k : 0;
}

QString colName(const QcGridModel& g, int col)
{
    return g.columnHeaders().value(col);
}

QString rowName(const QcGridModel& g, int row)
{
    return g.rowHeaders().value(row);
}

// The top-left alignment puts a drawing's origin in the label's corner, so a chart keeps its place
// when the tab is resized.
QLabel* chartLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(u"background: white"_s);
    return l;
}

// A chart into a report's picture: its coordinates run from the picture's origin, so the whole drawing, margins
// included, is scaled into the frame (its bounding box alone would cut what lies right and below).
void setChart(ReportPicture* pic, const QPicture& chart)
{
    // Adding left to right repeats the left margin on the right side, and likewise from top to
    // bottom. A drawing whose bounds run from x 20 to 500 gets a frame 520 wide: 20 of margin, the
    // drawing, 20 of margin.
    const QRect b = chart.boundingRect();
    pic->setDrawing(chart, QSizeF(b.right() + b.left(), b.bottom() + b.top()));
}

// The cell of a print grid by column and row names; nothing when either name is missing.
std::optional<QString> printCell(const QcGridModel& g, const QString& col, const QString& row)
{
    const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
    // "Nothing" differs from an empty text: an empty cell is still a value to print, while nullopt
    // tells the memo fill that the binding was not resolved.
    if (c < 0 || r < 0)
        return std::nullopt;
    return g.cellText(c, r);
}

} // namespace

TFQCC_0016_01::TFQCC_0016_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    // buildUi has to come first, as the wire methods dereference the grids it creates. Names and
    // sizes of the cells come later, in formSetup; the handlers wired here look columns up by name
    // when they run, so they do not depend on that layout yet.
    setObjectName(u"TFQCC_0016_01"_s);
    buildUi();
    wireHeader();
    wireMaterials();
    wireSieves();
    wireRatios();
}

TFQCC_0016_01::~TFQCC_0016_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCC_0016_01::buildUi()
{
    Batch_Print1 = addToolButton(u"Batch_Print1"_s, u"일괄내부"_s);
    Batch_Print2 = addToolButton(u"Batch_Print2"_s, u"일괄외부"_s);
    SpeedButton2 = addToolButton(u"SpeedButton2"_s, u"공정입도불러오기"_s);
    // The bar's buttons are 60 wide; this caption needs more.
    SpeedButton2->setFixedWidth(SpeedButton2->fontMetrics().horizontalAdvance(SpeedButton2->text()) + 16);

    // Makes a tab page without a parent, together with its layout. addTab hands the page to the
    // tab widget, which owns it from then on.
    auto page = [](const QString& objName) {
        auto* w = new QWidget;
        w->setObjectName(objName);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        return std::pair{w, l};
    };
    QVBoxLayout* main = bodyLayout();
    AdvPageControl3 = new QTabWidget(Panel1);
    AdvPageControl3->setObjectName(u"AdvPageControl3"_s);
    QVBoxLayout* l2 = nullptr;
    QVBoxLayout* l4 = nullptr;
    // std::tie stores the page in the member and its layout in the local variable in one step; the
    // layout is needed just while the page is being filled.
    std::tie(AdvTabSheet2, l2) = page(u"AdvTabSheet2"_s);
    std::tie(AdvTabSheet4, l4) = page(u"AdvTabSheet4"_s);
    AdvPageControl3->addTab(AdvTabSheet2, u"입도관리"_s);
    AdvPageControl3->addTab(AdvTabSheet4, u"합성입도보정 및 결정"_s);
    main->addWidget(AdvPageControl3, 1);

    // "입도관리": header, materials, the sieve grid and the remarks.
    a_gr = new QcGrid(u"a_gr"_s, AdvTabSheet2);
    l2->addWidget(a_gr);
    d_gr = new QcGrid(u"d_gr"_s, AdvTabSheet2);
    l2->addWidget(d_gr);
    AdvPageControl2 = new QTabWidget(AdvTabSheet2);
    AdvPageControl2->setObjectName(u"AdvPageControl2"_s);
    QVBoxLayout* l10 = nullptr;
    QVBoxLayout* l11 = nullptr;
    std::tie(AdvTabSheet10, l10) = page(u"AdvTabSheet10"_s);
    std::tie(AdvTabSheet11, l11) = page(u"AdvTabSheet11"_s);
    c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet10);
    l10->addWidget(c_gr, 1);
    auto* panel3 = new QLabel(u"<< 3줄까지 출력됨 >>"_s, AdvTabSheet11);
    panel3->setObjectName(u"Panel3"_s);
    l11->addWidget(panel3);
    Memo1 = new QPlainTextEdit(AdvTabSheet11);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setFixedWidth(558);
    l11->addWidget(Memo1, 1, Qt::AlignLeft);
    AdvPageControl2->addTab(AdvTabSheet10, u"입도시험"_s);
    AdvPageControl2->addTab(AdvTabSheet11, u"특기사항"_s);
    l2->addWidget(AdvPageControl2, 1);
    // The material tree is a child of Panel1 rather than of a tab and starts hidden.
    // MaterialTree_Show brings it up from the header's 품명 cell, and TV1DblClick hides it after a
    // pick.
    TV1 = new QTreeWidget(Panel1);
    TV1->setObjectName(u"TV1"_s);
    TV1->setHeaderHidden(true);
    TV1->setVisible(false);
    TV1->installEventFilter(this);
    connect(TV1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { TV1DblClick(it); });

    // "합성입도보정 및 결정": header copy, ratios and the charts.
    Sub_a_gr = new QcGrid(u"Sub_a_gr"_s, AdvTabSheet4);
    l4->addWidget(Sub_a_gr);
    Sub_d_gr = new QcGrid(u"Sub_d_gr"_s, AdvTabSheet4);
    l4->addWidget(Sub_d_gr);
    AdvPageControl1 = new QTabWidget(AdvTabSheet4);
    AdvPageControl1->setObjectName(u"AdvPageControl1"_s);
    QVBoxLayout* l5 = nullptr;
    QVBoxLayout* l8 = nullptr;
    QVBoxLayout* l9 = nullptr;
    QVBoxLayout* l15 = nullptr;
    std::tie(AdvTabSheet5, l5) = page(u"AdvTabSheet5"_s);
    std::tie(AdvTabSheet8, l8) = page(u"AdvTabSheet8"_s);
    std::tie(AdvTabSheet9, l9) = page(u"AdvTabSheet9"_s);
    std::tie(AdvTabSheet15, l15) = page(u"AdvTabSheet15"_s);
    Image1 = chartLabel(u"Image1"_s, AdvTabSheet5);
    l5->addWidget(Image1, 1);
    Image3 = chartLabel(u"Image3"_s, AdvTabSheet8);
    l8->addWidget(Image3, 1);
    Image5 = chartLabel(u"Image5"_s, AdvTabSheet9);
    l9->addWidget(Image5, 1);
    h_gr = new QcGrid(u"h_gr"_s, AdvTabSheet15);
    l15->addWidget(h_gr, 1);
    AdvPageControl1->addTab(AdvTabSheet5, u"합성비율결정도"_s);
    AdvPageControl1->addTab(AdvTabSheet8, u"합성입도곡선(계산된배합비)"_s);
    AdvPageControl1->addTab(AdvTabSheet9, u"합성입도곡선(최종보정배합비)"_s);
    AdvPageControl1->addTab(AdvTabSheet15, u"혼합입도"_s);
    l4->addWidget(AdvPageControl1, 1);

    // Print grids: never shown.
    for (QcGridModel** g : {&IPDO_GR, &pr1_gr, &PR2_GR, &PR3_GR, &PR4_GR}) {
        *g = new QcGridModel(this);
        (*g)->setFixedRows(0);
        (*g)->setFixedCols(0);
    }
    IPDO_GR->setObjectName(u"IPDO_GR"_s);
    pr1_gr->setObjectName(u"pr1_gr"_s);
    PR2_GR->setObjectName(u"PR2_GR"_s);
    PR3_GR->setObjectName(u"PR3_GR"_s);
    PR4_GR->setObjectName(u"PR4_GR"_s);

    // The popup keeps the external flag and the blank form; copy and paste are not part of this record.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);

    // The filter lets eventFilter refuse a fourth line, in keeping with the three lines that the
    // label above the memo says are printed.
    Memo1->installEventFilter(this);
    bindMemo(Memo1, u"SPMEMO"_s);
    connect(AdvPageControl3, &QTabWidget::currentChanged, this, [this] { AdvPageControl3Change(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Batch_Print1, &QToolButton::clicked, this, [this] { Batch_Print1Click(Batch_Print1); });
    connect(Batch_Print2, &QToolButton::clicked, this, [this] { Batch_Print2Click(); });
}

void TFQCC_0016_01::layoutHeader()
{
    // Nineteen columns by three rows: columns 0 to 5 are the shown label and value pairs, columns
    // 6 to 18 hold the rest of the record at width 0. The width rule gives column 0 90, column 1
    // 120 and column 6 0.
    QcGridModel& a = *a_gr->model();
    Grid_StdLook(a);
    a.beginUpdate();
    a.setColCount(19);
    a.setRowCount(3);
    a.setFixedRows(0);
    a.setFixedCols(0);
    // The tag list serves as the header list, and from it Grid_NamedCell finds a cell by name. A
    // new field needs an entry there and a position inside the 19 by 3 cells.
    a.setColumnHeaders(kHeaderTags);
    for (int c = 0; c < 19; ++c)
        a.setColWidth(c, c >= 6 ? 0 : c % 2 == 0 ? 90 : 120);
    // Label i of row r goes to column i * 2, just left of its value: labels[0][1], the product
    // name, lands in cell (2,0) beside "[3,0]=품명".
    const QStringList labels[3] = {
        {"작업일자", "품   명", "작업구분"}, {"로트번호", "종   류", ""}, {"관 리 자", "규   격", ""}};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i)
            a.setCellText(i * 2, r, labels[r][i]);
    // Marks the cells that are columns of the record. Taking the text after the first "=" turns
    // "[5,0]=WORK_DIV" into "WORK_DIV". The four names in kShownOnly stay unmarked because their
    // text is composed from other columns.
    for (const QString& tag : kHeaderTags) {
        const QString n = tag.section(u'=', 1);
        TCellColRow rec;
        Grid_NamedCell(a, n, rec);
        if (!kShownOnly.contains(n))
            a.setCellTag(rec.Col, rec.Row, 100);
    }
    a.options().editing = true;
    a.options().enterMoves = GridEnterMove::Down;
    a.endUpdate();
    a_gr->fitHeightToRows();

    // The correction tab's copy of the header, read-only and with the six shown values in two rows
    // instead of three. AdvPageControl3Change fills it when the tab is opened.
    QcGridModel& s = *Sub_a_gr->model();
    Grid_StdLook(s);
    s.beginUpdate();
    s.setColCount(6);
    s.setRowCount(2);
    s.setFixedRows(0);
    s.setFixedCols(0);
    s.setColumnHeaders(kSubHeaderTags);
    for (int c = 0; c < 6; ++c)
        s.setColWidth(c, c % 2 == 0 ? 90 : 120);
    const QStringList subLabels[2] = {{"작업일자", "로트번호", "관 리 자"}, {"품   명", "종   류", "규   격"}};
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i)
            s.setCellText(i * 2, r, subLabels[r][i]);
    s.options().editing = false;
    s.endUpdate();
    Sub_a_gr->fitHeightToRows();
}

void TFQCC_0016_01::layoutMaterials()
{
    QcGridModel& d = *d_gr->model();
    Grid_StdLook(d);
    d.beginUpdate();
    d.setColCount(6);
    d.setRowCount(3);
    d.setFixedRows(1);
    d.setFixedCols(2);
    // These are the names used for lookups, not the captions on screen. The captions are texts in
    // row 0, so captionsShow can add "(*)" to one without disturbing slotOf or Grid_ColByName.
    d.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4"});
    d.setRowHeaders({"", "사용자재", "비고"});
    d.setColWidth(0, 0);
    d.setColWidth(1, 100);
    // Slot k stands in column k + 1, after the hidden column 0 and the caption column 1; slot 1 is
    // column 2.
    for (int k = 1; k <= kBlendSlots; ++k)
        d.setColWidth(k + 1, 150);
    d.setCellText(1, 0, u"구 분"_s);
    d.setCellText(1, 1, u"사용자재"_s);
    d.setCellText(1, 2, u"비고"_s);
    for (int c = 1; c < 6; ++c)
        d.setAlignment(c, 0, Qt::AlignCenter);
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Down;
    d.endUpdate();
    d_gr->fitHeightToRows();
    // Has to follow setColumnHeaders, as it finds the slot columns by name in order to caption
    // them.
    captionsShow();
}

void TFQCC_0016_01::layoutRatios()
{
    QcGridModel& s = *Sub_d_gr->model();
    Grid_StdLook(s);
    s.beginUpdate();
    s.setColCount(8);
    s.setRowCount(5);
    s.setFixedRows(1);
    s.setFixedCols(2);
    s.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4", "합계", "조립률"});
    // Row names carry no "(%)", unlike the captions written to column 1 below. Lookups such as
    // "최종보정배합비" go by these names and would fail with the caption's text.
    s.setRowHeaders({"", "사용자재", "비고", "계산된배합비", "최종보정배합비"});
    const QStringList captions{"", "구 분", "자재1", "자재2", "자재3", "자재4", "합계", "조립률"};
    const int widths[] = {0, 100, 120, 120, 120, 120, 70, 70};
    for (int c = 0; c < 8; ++c) {
        s.setColWidth(c, widths[c]);
        s.setCellText(c, 0, captions[c]);
    }
    const QStringList rows{"", "사용자재", "비고", "계산된배합비(%)", "최종보정배합비(%)"};
    for (int r = 1; r < 5; ++r)
        s.setCellText(1, r, rows[r]);
    for (int c = 2; c < 8; ++c) {
        s.setAlignment(c, 0, Qt::AlignCenter);
        for (int r = 1; r < 5; ++r)
            s.setAlignment(c, r, Qt::AlignRight | Qt::AlignVCenter);
        // Row 3 is the calculated ratio in blue and row 4 the final one in red, the same pairing
        // that h_gr uses for the rows that follow from them.
        s.setFontColor(c, 3, kBlue);
        s.setCellBold(c, 3, true);
        s.setFontColor(c, 4, kRed);
        s.setCellBold(c, 4, true);
    }
    s.options().editing = true;
    s.options().enterMoves = GridEnterMove::Right;
    s.endUpdate();
    Sub_d_gr->fitHeightToRows();
}

void TFQCC_0016_01::formSetup()
{
    // Columns of the record list as name, caption and width. IN_CD and COUNT have width 0: they
    // are carried in each row but not shown.
    RecordList_Columns(*b_gr->model(), {{"", "", 20},
                                        {"선택", "출력", 50},
                                        {"INSPT_DT", "작업일자", 70},
                                        {"ITEM_NM", "규 격", 120},
                                        {"LOTNO", "로트번호", 100},
                                        {"IN_CD", "시험코드", 0},
                                        {"COUNT", "0", 0}});

    a_gr->model()->setHint(u"QM_QCC_0016"_s);
    c_gr->model()->setHint(u"QM_QCC_0016_SIEVE"_s);
    PageControl_Style2(AdvPageControl3);
    PageControl_Style3(AdvPageControl1);
    PageControl_Style3(AdvPageControl2);
    // The layouts give cells their names, so they precede anything that reads or writes by name,
    // record clearing and loading included.
    layoutHeader();
    layoutMaterials();
    layoutRatios();
    CGrid_Setup(*c_gr->model());
    c_gr->model()->options().editing = true;
    HGrid_Setup(*h_gr->model());
    loadTree();
    AdvPageControl3->setCurrentWidget(AdvTabSheet2);
    AdvPageControl1->setCurrentWidget(AdvTabSheet5);
    AdvPageControl2->setCurrentWidget(AdvTabSheet10);
}

void TFQCC_0016_01::formActivated()
{
    // Reads the tree again on activation, so the form does not stay with the items it read in
    // formSetup.
    loadTree();
}

void TFQCC_0016_01::loadTree()
{
    QmItemTree_LoadFor(this, TV1);
}

QStringList TFQCC_0016_01::savedGridNames() const
{
    // The header is enough here: recordCollect copies names, remarks and ratios into it, and
    // recordWrite sends the sieve masses as a grid of its own.
    return {u"a_gr"_s};
}

void TFQCC_0016_01::Grids_Enable(bool on)
{
    // The list's type is spelled out because the pointers are of different classes, from which a
    // common element type could not be deduced. h_gr is left out, as it is read-only anyway.
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, d_gr, Sub_d_gr, Sub_a_gr, Memo1, SpeedButton2})
        w->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Cells

QString TFQCC_0016_01::named(const QString& name) const
{
    // Reads shown and hidden header cells alike by their tag name. Most steps of the form take
    // their codes from here rather than from separate members.
    return Grid_GetNamed(*a_gr->model(), name);
}

void TFQCC_0016_01::setNamed(const QString& name, const QString& text)
{
    Grid_SetNamed(*a_gr->model(), name, text);
}

QString TFQCC_0016_01::sieveCell(const QString& column, int row) const
{
    return Grid_GetCellByCol(*c_gr->model(), column, row);
}

QString TFQCC_0016_01::recordValue(const QString& field) const
{
    // The base form reaches fields by column name through this pair of methods; both map straight
    // to the header cells, so there is no second copy to keep in step.
    return named(field);
}

void TFQCC_0016_01::setRecordValue(const QString& field, const QString& value)
{
    setNamed(field, value);
}

QStringList TFQCC_0016_01::listFields() const
{
    // Each of these names is also a column of the record list set up in formSetup.
    return {u"INSPT_DT"_s, u"LOTNO"_s, u"ITEM_NM"_s};
}

// The current aggregate's caption carries "(*)" in blue; the others are plain.
void TFQCC_0016_01::captionsShow()
{
    QcGridModel& d = *d_gr->model();
    for (int k = 1; k <= kBlendSlots; ++k) {
        // The column is looked up by name, which stays "자재2" even while its caption reads
        // "자재2(*)".
        const int c = Grid_ColByName(d, slot(k));
        d.setCellText(c, 0, k == m_current ? slot(k) + u"(*)"_s : slot(k));
        d.setFontColor(c, 0, k == m_current ? kBlue : QColor(Qt::black));
    }
}

void TFQCC_0016_01::setCurrentAggregate(int k)
{
    // A number outside the slots leaves the current aggregate as it is.
    if (k < 1 || k > kBlendSlots)
        return;
    // Set before the caption step, which reads m_current to decide where the mark goes. The sieve
    // columns are then switched to slot k before the arithmetic runs for that slot alone.
    m_current = k;
    captionsShow();
    CGrid_ShowAggregate(*c_gr->model(), k);
    Sieve_Calc(k, k, k);
}

// ---------------------------------------------------------------------------------------------------------------
// Calculation steps

int TFQCC_0016_01::pctDigits(QString* pattern) const
{
    // The option is looked up for the header's current ITEM_CD, so it can change with the
    // material. The form keeps no copy and asks again on each call.
    const QString v = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgPercent, QString(), named(u"ITEM_CD"_s));
    // The pattern is handed out as read, even when empty; the "1" that stands for an empty option
    // applies to the returned number alone. An unset option thus gives an empty pattern and the
    // result 1.
    if (pattern)
        *pattern = v;
    return StrToIntSafe(v.isEmpty() ? u"1"_s : v);
}

void TFQCC_0016_01::Sieve_Calc(int first, int last, int current)
{
    // The digit count is not needed here, just the option's raw text, which goes on to the free
    // function. The :: on that call matters: inside the class this member's name hides the free
    // function.
    QString option;
    pctDigits(&option);
    ::Sieve_Calc(*c_gr->model(), option, first, last, current);
}

// Draws into m_ratioChart and hands it to the label if the free function reports success. On false
// the label keeps the picture it had, which is why recordClear empties the label itself.
void TFQCC_0016_01::RatioChart_Draw()
{
    if (::RatioChart_Draw(*c_gr->model(), *Sub_d_gr->model(), m_ratioChart, ChartFrame::grid(), ChartMode::Grid))
        Image1->setPicture(m_ratioChart);
}

// Works from the sieve, ratio and header grids and takes h_gr, the combined grading, along. Its
// three callers run it before they draw a curve; keep that order when adding another.
void TFQCC_0016_01::Blend_Calc()
{
    ::Blend_Calc(*c_gr->model(), *Sub_d_gr->model(), *a_gr->model(), *h_gr->model());
}

// Set 1 is the curve for the calculated ratios, kept in m_curve1 and shown in Image3; any other
// number goes to m_curve2 and Image5, the curve for the final ratios.
void TFQCC_0016_01::BlendCurve_Draw(int set)
{
    QPicture& target = set == 1 ? m_curve1 : m_curve2;
    if (::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), target, kBlue, kBlue, kRed, ChartFrame::grid(),
                          ChartMode::Grid, set))
        (set == 1 ? Image3 : Image5)->setPicture(target);
}

// Sieve arithmetic of every aggregate (the current one last, so the shown columns are its), the diagram with the
// calculated ratios, the combined grading and both curves.
void TFQCC_0016_01::Recompute()
{
    // The first call covers all four slots, the second repeats the current one by itself. A change
    // to one mass needs just the second, as c_grCellChanged does.
    Sieve_Calc(1, kBlendSlots, m_current);
    Sieve_Calc(m_current, m_current, m_current);
    // From here each step takes the sieve grid as the arithmetic above left it, so none of them
    // may move ahead of it.
    RatioChart_Draw();
    Blend_Calc();
    BlendCurve_Draw(1);
    BlendCurve_Draw(2);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TFQCC_0016_01::recordClear()
{
    // Editors are cancelled, not committed: one left open would still hold the old record's text
    // over a cell that is about to be emptied.
    for (QcGrid* g : {a_gr, c_gr, d_gr, Sub_d_gr})
        g->cancelEdit();
    QcGridModel& a = *a_gr->model();
    for (const QString& tag : kHeaderTags)
        Grid_SetNamed(a, tag.section(u'=', 1), QString());
    // The loop above blanked these three cells too, since they are among the header tags. They are
    // set again afterwards so that a new record carries the site it belongs to.
    setNamed(u"부문코드"_s, MyBuMunCode);
    setNamed(u"SUBSITE_CD"_s, MySubsiteCd);
    setNamed(u"PRODUCT_CD"_s, MyProductCd);
    QcGridModel& d = *d_gr->model();
    QcGridModel& s = *Sub_d_gr->model();
    for (int k = 1; k <= kBlendSlots; ++k) {
        for (const QString& row : {u"사용자재"_s, u"비고"_s})
            Grid_SetCellByNames(d, slot(k), row, QString());
    }
    // Starts at column 2 to spare the captions and runs to the last column, so the sum and the
    // fineness modulus are emptied along with the slots.
    for (int c = 2; c < s.colCount(); ++c)
        for (int r = 1; r < s.rowCount(); ++r)
            s.setCellText(c, r, QString());
    // Steps over the label columns 0, 2 and 4 and empties the value to the right of each.
    for (int c = 0; c < Sub_a_gr->model()->colCount(); c += 2)
        for (int r = 0; r < 2; ++r)
            Sub_a_gr->model()->setCellText(c + 1, r, QString());
    {
        // Signals are held back so that emptying the memo from code is not taken for typing. The
        // inner block ends the hold as soon as the text is gone.
        const QSignalBlocker b(Memo1);
        Memo1->clear();
    }
    CGrid_ClearRows(*c_gr->model());
    HGrid_Setup(*h_gr->model());
    // Both the stored pictures and the labels are reset, because a label keeps its own copy of a
    // picture. Otherwise the last record's charts would stay visible when the next drawing step
    // has nothing to draw.
    m_ratioChart = m_curve1 = m_curve2 = QPicture();
    for (QLabel* l : {Image1, Image3, Image5})
        l->setPicture(QPicture());
}

qcdb::RowSet TFQCC_0016_01::recordFetch(const QString& inCd)
{
    return recordReadBy(db(), QStringLiteral("QM_QCC_0016_LST01_SP"), MyBuMunCode, MySubsiteCd, MyProductCd, inCd);
}

void TFQCC_0016_01::recordShow(const qcdb::RowSet& record)
{
    QcGridModel& a = *a_gr->model();
    for (const QString& tag : kHeaderTags) {
        const QString n = tag.section(u'=', 1);
        // A column that the result does not have leaves its header cell untouched rather than
        // blanking it.
        if (record.indexOf(n) >= 0)
            Grid_SetNamed(a, n, record.text(0, n));
    }
    const QString merNm = named(u"MER_NM"_s), merCd = named(u"MER_CD"_s);
    // Joins name and code with a slash, "A" and "01" giving "A/01". With both blank the cell stays
    // empty instead of showing a lone slash.
    setNamed(u"관리자"_s, (merNm + merCd).trimmed().isEmpty() ? QString() : merNm + u'/' + merCd);
    // The product name is no column of the record; it comes from the root above ITEM_CD in the
    // tree, so the tree has to be loaded before a record is shown.
    setNamed(u"품명"_s, Tree_RootNameById(TV1, named(u"ITEM_CD"_s)));
    setNamed(u"종류"_s, named(u"MITEMG_NM"_s));
    const QString itemNm = named(u"ITEM_NM"_s), groupNm = named(u"ITEMG_NM"_s);
    // Item and group of the same name are shown once: "A" and "A" give "A", while "A" and "B" give
    // "A / B". TV1DblClick builds the text by the same rule.
    setNamed(u"규격"_s, itemNm == groupNm ? itemNm : itemNm + u" / "_s + groupNm);
    {
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(named(u"SPMEMO"_s));
    }
    QcGridModel& d = *d_gr->model();
    QcGridModel& s = *Sub_d_gr->model();
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString k_ = QString::number(k);
        // Names and remarks are written to both grids, so the correction tab is right even if it
        // is the open one while the record loads.
        for (QcGridModel* g : {&d, &s}) {
            Grid_SetCellByNames(*g, slot(k), u"사용자재"_s, named(u"USE_ITEM_NM"_s + k_));
            Grid_SetCellByNames(*g, slot(k), u"비고"_s, named(u"REMARK"_s + k_));
        }
        // A zero ratio shows empty and every ratio with one decimal; the header keeps what is shown.
        const QString ratio = FinalRatio_LoadText(named(u"LA_RE_RATE"_s + k_));
        Grid_SetCellByNames(s, slot(k), u"최종보정배합비"_s, ratio);
        setNamed(u"LA_RE_RATE"_s + k_, ratio);
    }
    // Comes last because it takes its two codes from the header filled above. No arithmetic runs
    // here; recordCalc does that for the loaded record.
    Sieve_Load(named(u"IN_CD"_s), named(u"ITEM_CD"_s));
}

void TFQCC_0016_01::Sieve_Load(const QString& inCd, const QString& itemCd)
{
    QcGridModel& c = *c_gr->model();
    // Cleared before the codes are checked, so a record without a code or a material ends with
    // empty rows and not with those of the record shown before.
    CGrid_ClearRows(c);
    if (inCd.trimmed().isEmpty() || itemCd.trimmed().isEmpty())
        return;
    qcdb::ProcCall call(db(), u"QM_QCC_0016_SIEVE_LST01_SP"_s);
    call.addInput(u"@AS_BUMUNCODE"_s, MyBuMunCode);
    call.addInput(u"@AS_SUBSITE_CD"_s, MySubsiteCd);
    call.addInput(u"@AS_IN_CD"_s, inCd);
    call.addInput(u"@AI_ITEM_CD"_s, itemCd);
    // A failed call leaves by exception with the rows already cleared. Callers need guarded or a
    // handler of their own around this method.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    // m_current goes along so that the loaded rows and the shown columns agree on the slot.
    CGrid_LoadRows(c, call.rows(), m_current);
}

void TFQCC_0016_01::recordCalc()
{
    Recompute();
}

void TFQCC_0016_01::commitEdits()
{
    // Moves text from open editors into the cells. Whatever reads the grids for a decision, such
    // as the pull in SpeedButton2Click, calls this first, or it would see the values from before
    // the edit.
    for (QcGrid* g : {a_gr, d_gr, c_gr, Sub_d_gr})
        Grid_CommitEdit(*g->model());
}

// The names, remarks and final ratios are typed in their own grids; the header keeps them for the save.
void TFQCC_0016_01::recordCollect()
{
    setNamed(u"SPMEMO"_s, Memo1->toPlainText());
    QcGridModel& d = *d_gr->model();
    QcGridModel& s = *Sub_d_gr->model();
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString k_ = QString::number(k);
        // Names and remarks are taken from d_gr, where they are typed; their copies in Sub_d_gr
        // are read-only. The final ratio is typed in Sub_d_gr and so is taken from there.
        setNamed(u"USE_ITEM_NM"_s + k_, Grid_GetCellByRow(d, Grid_ColByName(d, slot(k)), u"사용자재"_s));
        setNamed(u"REMARK"_s + k_, Grid_GetCellByRow(d, Grid_ColByName(d, slot(k)), u"비고"_s));
        setNamed(u"LA_RE_RATE"_s + k_, Grid_GetCellByRow(s, Grid_ColByName(s, slot(k)), u"최종보정배합비"_s));
    }
}

// What a save would send: the header's saved cells and the sieve rows.
QStringList TFQCC_0016_01::recordState(int page) const
{
    QStringList out = RecordForm::recordState(page);
    // Filled by the same SieveSave_Fill call as in recordWrite, so the state describes the rows in
    // the form in which they would be sent.
    QcGridModel sieve;
    SieveSave_Fill(*c_gr->model(), Grid_GetNamed(*a_gr->model(), u"ITEM_CD"_s), sieve);
    // Caption rows are skipped. Each remaining row becomes one entry: "SIEVE=" and its cells
    // joined by tabs.
    for (int r = sieve.fixedRows(); r < sieve.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < sieve.colCount(); ++c)
            cells << sieve.cellText(c, r);
        out << u"SIEVE="_s + cells.join(u'\t');
    }
    return out;
}

// The names, remarks and ratios typed beside the header and the sieve masses go into what a save sends.
QStringList TFQCC_0016_01::stateGridNames() const
{
    return {u"d_gr"_s, u"Sub_d_gr"_s, u"c_gr"_s};
}

int TFQCC_0016_01::recordWrite()
{
    // The sieve rows go as a hidden grid beside the header: one document, one procedure.
    auto* sieve = new QcGridModel(this);
    // Deletes the hidden grid on each way out, an exception included. It is a child of the form,
    // so without this each save would leave one more child named SIEVE behind.
    auto free = qScopeGuard([sieve] { delete sieve; });
    sieve->setObjectName(u"SIEVE"_s);
    sieve->setHint(u"QM_QCC_0016_SIEVE"_s);
    SieveSave_Fill(*c_gr->model(), named(u"ITEM_CD"_s), *sieve);
    TTarvoSavexml save;
    // The grids are given by object name, so "SIEVE" has to match the name set on the hidden grid
    // above.
    save.GridList = {u"a_gr"_s, u"SIEVE"_s};
    save.SpGridName = u"SP_GR"_s;
    save.ProgCd = MyProgramId;
    save.ModuleCd = MyModuleCd;
    save.XmlFileName = u"QM_QCC_0016"_s;
    save.TableName = u"QM_QCC_0016"_s;
    const int rv = save.SaveCalc();
    // Codes 0 and -1 pass without a message; any other is shown as text. The caller gets the code
    // in each case and decides what follows.
    if (rv != 0 && rv != -1)
        MessageBox::info(this, ErrorCode_Message(rv));
    return rv;
}

void TFQCC_0016_01::newRecordShown()
{
    // A new record starts with the date cell open for typing.
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), u"INSPT_DT"_s, rec);
    a_gr->editCell(rec.Col, rec.Row);
}

void TFQCC_0016_01::settingsClick()
{
    guarded([this] {
        TFB_BSCONFIG::OpenFor(this, 0);
        // Reopens the record once the settings window is done, as the digit options behind its
        // figures may have changed there.
        openCurrentRecord();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Header

void TFQCC_0016_01::wireHeader()
{
    // Gives the tag name at a cell. Labels and unused cells have none, so an empty name means "not
    // a field" in the handlers below.
    auto tag = [this](int col, int row) { return CellTag_NameAt(*a_gr->model(), col, row); };
    // The model has no fixed columns, so the label columns and the hidden store are declared fixed
    // here; columns 1, 3 and 5 remain.
    a_gr->isFixedCell.add([this](int col, int) { return col == 0 || col == 2 || col == 4 || col >= 6; });
    // Kind and specification are refused because they follow from the material picked in the 품명
    // cell.
    a_gr->canEditCell.add([tag](int col, int row) {
        const QString n = tag(col, row);
        return !n.isEmpty() && n != u"종류" && n != u"규격";
    });
    a_gr->getEditorType.add([tag](int col, int row, GridEditor& kind, QStringList& items) {
        const QString n = tag(col, row);
        if (n == u"INSPT_DT") {
            kind = GridEditor::Mask;
        } else if (n == u"관리자" || n == u"품명") {
            kind = GridEditor::Ellipsis;
        } else if (n == u"WORK_DIV") {
            kind = GridEditor::ComboList;
            items = kWorkDiv;
        }
    });
    a_gr->getEditMask.add(
        [tag](int col, int row) { return tag(col, row) == u"INSPT_DT" ? u"####-##-##"_s : QString(); });
    a_gr->getCellColor.add([this, tag](int col, int row, QcGrid::CellStyle& s) {
        if (a_gr->cellFixed(col, row))
            return;
        // The order matters: cells filled by a pick and derived cells keep their colour even with
        // the focus, so aqua is left for the plain cells such as date and lot number.
        const QString n = tag(col, row);
        if (n == u"관리자" || n == u"품명" || n == u"WORK_DIV")
            s.background = kYellow;
        else if (n == u"종류" || n == u"규격")
            s.background = kGrey;
        else if (a_gr->gridHasFocus() && col == a_gr->model()->currentCol() && row == a_gr->model()->currentRow())
            s.background = kAqua;
    });
    for (QcGrid* g : {a_gr, Sub_a_gr})
        g->keyDown.add([](int& key, Qt::KeyboardModifiers) {
            // The key comes by reference, so the grid carries on with F4 in place of Space. The
            // keyPress handler below drops the blank itself, which would otherwise end up as text
            // in the pick and derived cells.
            if (key == Qt::Key_Space)
                key = Qt::Key_F4;
        });
    a_gr->keyPress.add([this, tag](QChar& ch) {
        const QString n = tag(a_gr->model()->currentCol(), a_gr->model()->currentRow());
        if (ch == u' ' && (n == u"품명" || n == u"종류" || n == u"규격" || n == u"관리자"))
            ch = QChar(0);
    });
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { a_grEllipsClick(col, row); });
    connect(a_gr, &QcGrid::comboChanged, this, [this, tag](int col, int row, int, const QString& text) {
        // Puts the chosen text into the cell at once, without waiting for the editor to close.
        if (tag(col, row) == u"WORK_DIV") {
            a_gr->model()->setCellText(col, row, text);
        }
    });

    Sub_a_gr->isFixedCell.add([](int col, int) { return col % 2 == 0; });
    Sub_a_gr->canEditCell.add([](int, int) { return false; });
    Sub_a_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (!Sub_a_gr->cellFixed(col, row))
            s.background = kGrey;
    });
}

void TFQCC_0016_01::a_grEllipsClick(int col, int row)
{
    const QString n = CellTag_NameAt(*a_gr->model(), col, row);
    if (n == u"관리자") {
        // The staff dialog runs under guarded and the focus returns to the grid afterwards. The
        // tree below works differently: it is just shown here, and the pick arrives later in
        // TV1DblClick.
        guarded([this] { lookupStaff(); });
        a_gr->setFocus();
    } else if (n == u"품명") {
        MaterialTree_Show(TV1, a_gr, Panel1, named(u"ITEM_CD"_s));
    }
}

void TFQCC_0016_01::lookupStaff()
{
    QcGridModel& a = *a_gr->model();
    TCellColRow shown;
    Grid_NamedCell(a, u"관리자"_s, shown);
    QString mer, merCd;
    // Cancelling leaves the three staff cells as they were.
    if (!TFB_POP::PickStaff(this, a_gr, shown.Col, shown.Row, mer, merCd))
        return;
    // The joined text is for display; MER_CD and MER_NM are the columns of the record, so all
    // three have to change together.
    setNamed(u"관리자"_s, TFB_POP::cellValue(mer, merCd));
    setNamed(u"MER_CD"_s, merCd);
    setNamed(u"MER_NM"_s, mer);
}

// A leaf of the tree is a specification: its parent the kind, the parent's parent the product name. Picking the
// specification the record has already changes nothing but its shown name.
void TFQCC_0016_01::TV1DblClick(QTreeWidgetItem* item)
{
    // A double click on a branch picks nothing, as a specification is a node without children.
    if (!item || item->childCount() > 0)
        return;
    guarded([this, item] {
        const TNodeITEMGP n = TreeNode_Data(item);
        const QString grade = n.ITEM_NM == n.ITEMG_NM ? n.ITEM_NM : n.ITEM_NM + u" / "_s + n.ITEMG_NM;
        TV1->hide();
        TCellColRow rec;
        // With the same specification the sieve rows are not read again, so masses typed but not
        // yet saved survive the pick.
        if (QString::number(n.ITEM_CD) == named(u"ITEM_CD"_s)) {
            setNamed(u"규격"_s, grade);
            setNamed(u"ITEM_NM"_s, n.ITEM_NM);
            Grid_NamedCell(*a_gr->model(), u"품명"_s, rec);
            a_gr->editCell(rec.Col, rec.Row);
            return;
        }
        // The product name is the root above the specification, as a loaded record shows it (in a tree of two
        // levels the kind is that root).
        QTreeWidgetItem* kind = item->parent();
        QTreeWidgetItem* product = kind;
        // Climbs to the root: in A > B > C a pick of C gives kind B and product A, and in A > C
        // both are A. A leaf without a parent gives neither, and the texts below become empty.
        while (product && product->parent())
            product = product->parent();
        setNamed(u"품명"_s, product ? product->text(0) : QString());
        setNamed(u"종류"_s, kind ? kind->text(0) : QString());
        setNamed(u"MITEMG_NM"_s, kind ? kind->text(0) : QString());
        setNamed(u"MITEMG_CD"_s, kind ? QString::number(TreeNode_Data(kind).ITEMG_CD) : QString());
        setNamed(u"규격"_s, grade);
        setNamed(u"ITEM_CD"_s, QString::number(n.ITEM_CD));
        setNamed(u"ITEMG_CD"_s, QString::number(n.ITEMG_CD));
        setNamed(u"ITEMG_NM"_s, n.ITEMG_NM);
        setNamed(u"ITEM_NM"_s, n.ITEM_NM);
        // Cell (1,2) is the staff field.
        a_gr->model()->setCurrentCell(1, 2);
        a_gr->setFocus();
        // The sieve rows depend on the material, so they are replaced, and the masses shown until
        // now go with them. Needs ITEM_CD already set above. Recompute follows because rows and
        // digit option have both changed.
        Sieve_Load(openCode(), named(u"ITEM_CD"_s));
        Recompute();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Materials

void TFQCC_0016_01::wireMaterials()
{
    QcGridModel& d = *d_gr->model();
    d_gr->canEditCell.add([this](int col, int row) { return slotOf(*d_gr->model(), col) > 0 && row >= 1; });
    d_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (d_gr->cellFixed(col, row))
            return;
        if (d_gr->gridHasFocus() && col == d_gr->model()->currentCol() && row == d_gr->model()->currentRow())
            s.background = kAqua;
    });
    connect(&d, &QcGridModel::currentCellChanged, this, [this](int col, int) {
        const int k = slotOf(*d_gr->model(), col);
        // Moving within one column or onto the captions changes nothing, and moves made while a
        // record is loading are passed over, so the load does not set off a calculation for each
        // of them.
        if (k > 0 && k != m_current && !isLoading())
            guarded([this, k] { setCurrentAggregate(k); });
    });
    connect(d_gr, &QcGrid::cellChanged, this, [this](int col, int row) { d_grCellChanged(col, row); });
    // Enter on a remark goes on to the first mass of the sieve grid.
    d_gr->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        if (rowName(*d_gr->model(), row) != u"비고" || slotOf(*d_gr->model(), col) == 0 || !c_gr->isEnabled())
            return;
        // Stay stops the grid's own move. The edit in c_gr is queued, so it opens after d_gr has
        // finished handling the key and does not compete with it for the focus. Row 2 is the first
        // sieve, below two caption rows.
        next.kind = QcGrid::Advance::Kind::Stay;
        QMetaObject::invokeMethod(
            this, [this] { c_gr->editCell(Grid_ColByName(*c_gr->model(), u"SIEVE_AMT"_s), 2); }, Qt::QueuedConnection);
    });
}

void TFQCC_0016_01::d_grCellChanged(int col, int row)
{
    // A material name reaches the header as soon as it is entered; a remark waits for
    // recordCollect.
    const int k = slotOf(*d_gr->model(), col);
    if (k > 0 && rowName(*d_gr->model(), row) == u"사용자재")
        setNamed(u"USE_ITEM_NM"_s + QString::number(k), d_gr->model()->cellText(col, row));
}

// ---------------------------------------------------------------------------------------------------------------
// Sieve grid

void TFQCC_0016_01::wireSieves()
{
    auto col = [this](int c) { return colName(*c_gr->model(), c); };
    // The fineness modulus stands as a row among the sieves. It is a result and not a mass, so it
    // is told apart by its text in the 체크기 column.
    auto fmRow = [this](int row) { return sieveCell(u"체크기"_s, row) == u"조립률"; };
    // The two caption rows and each column of width 0 count as fixed. The hidden columns include
    // per-slot stores, which the user must not reach by keyboard.
    c_gr->isFixedCell.add([this](int c, int r) { return r < 2 || c_gr->model()->colWidth(c) <= 0; });
    c_gr->canEditCell.add([this, col, fmRow](int c, int r) {
        // The name is compared whole: SIEVE_AMT is the shown mass of the current slot, while
        // SIEVE_AMT1 and its like are the stores behind it and are not typed into.
        return col(c) == u"SIEVE_AMT" && r >= 2 && !fmRow(r) && !c_gr->model()->isReadOnly(c, r);
    });
    c_gr->getEditorType.add([](int, int, GridEditor& kind, QStringList&) { kind = GridEditor::Float; });
    c_gr->getAlignment.add([this, col](int c, int r) -> int {
        if (r < 2)
            return Qt::AlignCenter;
        const QString n = col(c);
        if (n == u"규격범위")
            return Qt::AlignCenter;
        const QString caption = c_gr->model()->cellText(c, 0);
        // Tests that the caption holds each of the characters, in any order and with anything
        // between them. A caption broken over lines, "남은량" above "(g)", still counts as "남은량(g)".
        auto hasAll = [&caption](const QString& chars) {
            for (QChar ch : chars)
                if (!caption.contains(ch))
                    return false;
            return true;
        };
        if (n == u"체크기" || hasAll(u"남은량(g)"_s) || hasAll(u"통과량"_s) || hasAll(u"남은율"_s) ||
            hasAll(u"통과율"_s))
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    c_gr->getCellColor.add([this, col, fmRow](int c, int r, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(c, r))
            return;
        QcGridModel& g = *c_gr->model();
        const QString n = col(c);
        bool grey = false;
        // A size cell is grey when it has text; an empty one is left plain.
        if (n == u"체크기")
            grey = !g.cellText(c, r).isEmpty();
        else if (n == u"JORIP" || n == u"통과량" || n == u"남은량누계" || n == u"남은율" || n == u"규격범위" ||
                 n == u"통과율" || (n.startsWith(u"통과율") && n.endsWith(u"회")))
            grey = true;
        else if (n == u"SIEVE_AMT")
            grey = fmRow(r) || g.isReadOnly(c, r);
        else if (n.startsWith(u"SIEVE_AMT"))
            grey = g.isReadOnly(c, r);
        // Grey goes before the focus colour, so a read-only cell does not look ready for input
        // when the cursor is on it.
        if (grey)
            s.background = kGrey;
        else if (c_gr->gridHasFocus() && c == g.currentCol() && r == g.currentRow())
            s.background = kAqua;
    });
    // Enter is the grid's own: in the masses it goes down, from the last row back to the first sieve.
    c_gr->keyDown.add([this, col](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        // Zero takes the key away from the grid in each column, not just in the masses, so the
        // grid's own Enter step does not move the cursor a second time.
        key = 0;
        QcGridModel& g = *c_gr->model();
        if (col(g.currentCol()) != u"SIEVE_AMT")
            return;
        // The typed mass has to be accepted before the cursor moves; if it is not, the cursor
        // stays on the cell.
        if (!c_gr->commitEdit())
            return;
        // With 15 rows, row 5 goes on to 6, and row 14 goes back to 2, the first row below the
        // captions.
        const int next = g.currentRow() + 1 < g.rowCount() ? g.currentRow() + 1 : 2;
        g.setCurrentCell(g.currentCol(), next);
    });
    connect(c_gr, &QcGrid::cellChanged, this, [this](int col, int row) { c_grCellChanged(col, row); });
}

void TFQCC_0016_01::c_grCellChanged(int col, int row)
{
    QcGridModel& g = *c_gr->model();
    if (colName(g, col) != u"SIEVE_AMT")
        return;
    guarded([&] {
        // The shown column is shared by the four slots, so the mass is also stored under its slot:
        // with m_current 3 it goes to SIEVE_AMT3. Without this it would be lost on switching to
        // another aggregate.
        Grid_SetCellByCol(g, u"SIEVE_AMT"_s + QString::number(m_current), row, g.cellText(col, row));
        // Just this slot's sieve figures are redone here. The combined grading and the charts are
        // on the other tab and are brought up to date by AdvPageControl3Change when it opens.
        Sieve_Calc(m_current, m_current, m_current);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Ratios and the correction tab

void TFQCC_0016_01::wireRatios()
{
    auto finalRow = [this](int row) { return rowName(*Sub_d_gr->model(), row) == u"최종보정배합비"; };
    // One row takes input, the final ratio, and there just the four slots; the sum and the
    // fineness modulus beside them are calculated.
    Sub_d_gr->canEditCell.add(
        [this, finalRow](int col, int row) { return finalRow(row) && slotOf(*Sub_d_gr->model(), col) > 0; });
    Sub_d_gr->getEditorType.add([](int, int, GridEditor& kind, QStringList&) { kind = GridEditor::Float; });
    Sub_d_gr->getCellColor.add([this, finalRow](int col, int row, QcGrid::CellStyle& s) {
        if (Sub_d_gr->cellFixed(col, row))
            return;
        if (!finalRow(row) || slotOf(*Sub_d_gr->model(), col) == 0)
            s.background = kGrey;
        else if (Sub_d_gr->gridHasFocus() && col == Sub_d_gr->model()->currentCol() &&
                 row == Sub_d_gr->model()->currentRow())
            s.background = kAqua;
    });
    connect(Sub_d_gr, &QcGrid::cellChanged, this, [this](int col, int row) { Sub_d_grCellChanged(col, row); });

    h_gr->canEditCell.add([](int, int) { return false; });
    h_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (h_gr->cellFixed(col, row))
            return;
        s.background = kGrey;
        // The name column gets the grey ground but keeps the normal font.
        if (col == 0)
            return;
        const QString r = rowName(*h_gr->model(), row);
        // Blue rows belong to the calculated ratio and red ones to the final ratio, as in
        // Sub_d_gr.
        if (r == u"기본배합비" || r.startsWith(u"보정1NO")) {
            s.foreground = kBlue;
            s.bold = true;
        } else if (r == u"보정배합비" || r.startsWith(u"보정2NO")) {
            s.foreground = kRed;
            s.bold = true;
        }
    });
}

void TFQCC_0016_01::Sub_d_grCellChanged(int col, int row)
{
    QcGridModel& s = *Sub_d_gr->model();
    const int k = slotOf(s, col);
    if (k == 0 || rowName(s, row) != u"최종보정배합비")
        return;
    guarded([&] {
        // The ratio is kept with one decimal, as it is shown and saved.
        s.setCellText(col, row, FinalRatio_LeaveText(s.cellText(col, row)));
        // Read back from the cell after the line above has rewritten it, so the header receives
        // the text with one decimal and not what was typed.
        setNamed(u"LA_RE_RATE"_s + QString::number(k), s.cellText(col, row));
        Grid_SetCellByNames(s, u"합계"_s, u"최종보정배합비"_s, RatioRow_SumText(s, u"최종보정배합비"_s));
        Blend_Calc();
        // The diagram and the first curve rest on the calculated ratios, which a final ratio does
        // not change, so they are not drawn again.
        BlendCurve_Draw(2);
    });
}

void TFQCC_0016_01::AdvPageControl3Change()
{
    // Leaving for the entry tab needs no work; the copies are refreshed on arrival at the
    // correction tab.
    if (AdvPageControl3->currentWidget() != AdvTabSheet4)
        return;
    guarded([this] {
        QcGridModel& s = *Sub_d_gr->model();
        QcGridModel& d = *d_gr->model();
        for (const QString& n : {u"INSPT_DT"_s, u"LOTNO"_s, u"관리자"_s, u"품명"_s, u"종류"_s, u"규격"_s})
            Grid_SetNamed(*Sub_a_gr->model(), n, named(n));
        // Blanking the whole block loses no input: names and remarks are still in d_gr, and the
        // final ratios were kept in the header by Sub_d_grCellChanged or by the load.
        for (int c = 2; c < s.colCount(); ++c)
            for (int r = 1; r < s.rowCount(); ++r)
                s.setCellText(c, r, QString());
        for (int k = 1; k <= kBlendSlots; ++k) {
            const int dc = Grid_ColByName(d, slot(k));
            Grid_SetCellByNames(s, slot(k), u"사용자재"_s, Grid_GetCellByRow(d, dc, u"사용자재"_s));
            Grid_SetCellByNames(s, slot(k), u"비고"_s, Grid_GetCellByRow(d, dc, u"비고"_s));
            Grid_SetCellByNames(s, slot(k), u"최종보정배합비"_s, named(u"LA_RE_RATE"_s + QString::number(k)));
        }
        // The calculated ratios, the sums and the fineness moduli were blanked above and not
        // refilled, so they depend on these calls. The order is that of Recompute, whose sieve
        // step is left out because c_grCellChanged has done it for each mass typed.
        RatioChart_Draw();
        Blend_Calc();
        BlendCurve_Draw(1);
        BlendCurve_Draw(2);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Pull of a process-control test

void TFQCC_0016_01::SpeedButton2Click()
{
    guarded([this] {
        commitEdits();
        // The pull depends on the work division and the product. A non-empty text is the reason
        // for refusing and ends the step before the selection window opens.
        const QString refusal = ProcessPull_Refusal(named(u"WORK_DIV"_s), named(u"품명"_s));
        if (!refusal.isEmpty()) {
            MessageBox::info(this, refusal);
            return;
        }
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.Pop_DataLoad(u"공정관리골재입도시험자료선택"_s);
        if (ExecDialog(&pop) != QDialog::Accepted)
            return;
        const QString inCd = pop.chosen(u"IN_CD"_s);
        const bool symbolOrder = ProcessPull_SymbolOrder(db(), MyBuMunCode, MySubsiteCd);
        // In this order the date and lot number are taken over from the chosen test as well;
        // otherwise the record keeps its own.
        if (symbolOrder) {
            setNamed(u"INSPT_DT"_s, pop.chosen(u"INSPT_DT"_s));
            setNamed(u"LOTNO"_s, pop.chosen(u"LOTNO"_s));
        }
        const bool fine = named(u"품명"_s) == u"잔골재";
        // The reading is finished before anything is applied to the material and sieve grids. The
        // sieve code of row 2, the first sieve, goes into the query.
        const QList<PulledAggregate> aggregates =
            ProcessPull_Read(db(), MyBuMunCode, MySubsiteCd, inCd, fine, sieveCell(u"SIEVE_CD"_s, 2), symbolOrder);
        // The sieve columns need a slot to show, so an unset current aggregate becomes the first.
        if (m_current < 1)
            m_current = 1;
        ProcessPull_Apply(*a_gr->model(), *d_gr->model(), *Sub_d_gr->model(), *c_gr->model(), inCd, aggregates,
                          m_current);
        // m_current may just have been set, so the mark is placed again; the pulled masses then go
        // through the full calculation.
        captionsShow();
        Recompute();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Prints

TFQCC_0016_01::PrintKind TFQCC_0016_01::printKind() const
{
    // Asked first, because the batch print gives the one-sheet report whichever tab is open.
    if (m_oneSheet)
        return PrintKind::OneSheet;
    if (AdvPageControl3->currentWidget() != AdvTabSheet4)
        return PrintKind::Internal;
    QWidget* p = AdvPageControl1->currentWidget();
    if (p == AdvTabSheet5)
        return PrintKind::Diagram;
    if (p == AdvTabSheet15)
        return PrintKind::Mixed;
    if (p == AdvTabSheet8)
        return PrintKind::Curve1;
    if (p == AdvTabSheet9)
        return PrintKind::Curve2;
    // Reached when the open page is none of the four. It prints as a curve with the first curve's
    // report file.
    return PrintKind::CurveNone;
}

QString TFQCC_0016_01::reportFile() const
{
    switch (printKind()) {
    case PrintKind::Internal:
        return u"레미콘합성입도시험.fr3"_s;
    case PrintKind::Diagram:
        return u"레미콘합성비율결정도.fr3"_s;
    case PrintKind::Curve1:
    case PrintKind::CurveNone:
        return u"레미콘합성입도곡선표보정전.fr3"_s;
    case PrintKind::Curve2:
        return u"레미콘합성입도곡선표보정후.fr3"_s;
    case PrintKind::Mixed:
        return u"레미콘합성입도혼합계산.fr3"_s;
    case PrintKind::OneSheet:
        return u"레미콘합성입도시험한장인쇄.fr3"_s;
    }
    // The switch has no default, so a compiler can warn about a PrintKind added without a report
    // file. This line just gives the function an end.
    return QString();
}

QString TFQCC_0016_01::printLayout() const
{
    // The curve prints share one layout; the internal and the one-sheet report both fall to the
    // default.
    switch (printKind()) {
    case PrintKind::Diagram:
        return u"레미콘골재합성비율결정도"_s;
    case PrintKind::Curve1:
    case PrintKind::Curve2:
    case PrintKind::CurveNone:
        return u"레미콘골재합성입도곡선표"_s;
    case PrintKind::Mixed:
        return u"레미콘골재합성혼합입도계산"_s;
    default:
        return u"레미콘골재합성입도시험"_s;
    }
}

void TFQCC_0016_01::Batch_Print1Click(QObject* sender)
{
    // The flag is up just while Btn_Print1Click runs, and the guard lowers it even after an
    // exception. The report's file, layout and contents must therefore be asked for within that
    // call.
    m_oneSheet = true;
    auto reset = qScopeGuard([this] { m_oneSheet = false; });
    Btn_Print1Click(sender);
}

void TFQCC_0016_01::Batch_Print2Click()
{
    externalPrint([this] { Batch_Print1Click(Batch_Print2); });
}

// The blank form of a chart print still shows the chart's frame.
void TFQCC_0016_01::reportPrepare(Report& report)
{
    // Refreshes the shared definition for the print at hand. The rest of this method applies to
    // the blank form alone.
    formDef().printLayoutName = printLayout();
    if (!BinPrintItem->isChecked())
        return;
    ReportPicture* pic = report.findPicture(u"Picture1"_s);
    if (!pic)
        return;
    const PrintKind kind = printKind();
    QPicture blank;
    // Stays false for reports that are no chart print, and their picture is left as the template
    // has it.
    bool drawn = false;
    if (kind == PrintKind::Diagram)
        drawn =
            ::RatioChart_Draw(*c_gr->model(), *Sub_d_gr->model(), blank, ChartFrame::screen(), ChartMode::Screen, true);
    else if (kind == PrintKind::Curve1 || kind == PrintKind::Curve2 || kind == PrintKind::CurveNone)
        drawn = ::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), blank, kBlue, kBlue, kRed, ChartFrame::screen(),
                                  ChartMode::Screen, 1, true);
    if (drawn)
        setChart(pic, blank);
}

void TFQCC_0016_01::reportFill(Report& report)
{
    switch (printKind()) {
    case PrintKind::Internal:
        fillInternal(report);
        break;
    case PrintKind::Diagram:
    case PrintKind::Curve1:
    case PrintKind::Curve2:
    case PrintKind::CurveNone:
        fillChart(report);
        break;
    case PrintKind::Mixed:
        fillMixed(report);
        break;
    case PrintKind::OneSheet:
        fillOneSheet(report);
        break;
    }
}

// The material's mass pattern: option "0000000001" as a digit rule (empty reads "1").
QString TFQCC_0016_01::massFormat() const
{
    const QString v = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgMass, QString(), named(u"ITEM_CD"_s));
    return DigitRule_Format(v.isEmpty() ? u"1"_s : v);
}

void TFQCC_0016_01::remarks(Report& report)
{
    // With nothing but blanks in the memo, the report's SP_MEMO keeps the template's text.
    if (Memo1->toPlainText().trimmed().isEmpty())
        return;
    if (ReportMemo* m = report.findMemo(u"SP_MEMO"_s))
        m->text = Memo1->toPlainText();
}

namespace {

// A name a print grid lacks is told, and its memo keeps the template's text.
TaggedMemoFill::Resolver toldGrid(QWidget* form, const QcGridModel& g, bool told,
                                  const std::function<QString(const QString&, const QString&, QString)>& decorate = {})
{
    // The resolver holds the grid by reference and the form by pointer, so both must outlive it.
    // The print grids are children of the form and do; a local grid would have to last until the
    // fill is done. decorate is copied.
    return [form, &g, told, decorate](const QString& col, const QString& row) -> std::optional<QString> {
        const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
        if (c < 0 || r < 0) {
            // When both names are missing, the message gives the column.
            if (told)
                MessageBox::info(form, c < 0 ? col : row);
            return std::nullopt;
        }
        return decorate ? decorate(col, row, g.cellText(c, r)) : g.cellText(c, r);
    };
}

} // namespace

void TFQCC_0016_01::fillInternal(Report& report)
{
    QcGridModel& a = *a_gr->model();
    // pr1_gr is filled before anything reads it; IPDO_GR is then laid out empty and receives its
    // values in InternalReport_Fill.
    PrintGrid_FillInternal(*c_gr->model(), a, *pr1_gr);
    const QString pattern = massFormat();
    IpdoGrid_Layout(*IPDO_GR, false);
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Internal);
    });
    fill.grid(u"IPDO_GR"_s, toldGrid(this, *IPDO_GR, true));
    // Four aggregates fill one page (two column groups, two blocks); a record holds no more. No aggregate with
    // results leaves the template's own texts.
    const int pages = (InternalReport_AggregateCount(a, *c_gr->model()) + 3) / 4;
    // The page count is rounded up: 1 to 4 aggregates give 1 page and none gives 0. The memos are
    // filled from the callback, as they read IPDO_GR, which has its values by then.
    InternalReport_Fill(*pr1_gr, *c_gr->model(), pattern, pages, *IPDO_GR,
                        [&](int) { fill.fill(report, TaggedMemoFill::Unresolved::Keep); });
    remarks(report);
}

void TFQCC_0016_01::fillChart(Report& report)
{
    const PrintKind kind = printKind();
    // Picks the ratio set for the table: the diagram and the first curve take 1, the second curve
    // 2, and a curve print without a known tab 0. The drawing below has no such zero case and uses
    // set 1 there.
    const int set = kind == PrintKind::Diagram || kind == PrintKind::Curve1 ? 1 : kind == PrintKind::Curve2 ? 2 : 0;
    Pr4Grid_Fill(*c_gr->model(), *PR4_GR, set);
    QcGridModel& a = *a_gr->model();
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Chart);
    });
    // Unlike toldGrid, printCell gives no message for a missing name; the memo simply keeps its
    // text.
    fill.grid(u"PR4_GR"_s, [this](const QString& col, const QString& row) { return printCell(*PR4_GR, col, row); });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    if (ReportPicture* pic = report.findPicture(u"Picture1"_s)) {
        // Drawn anew with the screen frame and mode. The pictures kept for the labels were made
        // with the grid frame and do not fit the report.
        QPicture chart;
        bool drawn = false;
        if (kind == PrintKind::Diagram)
            drawn =
                ::RatioChart_Draw(*c_gr->model(), *Sub_d_gr->model(), chart, ChartFrame::screen(), ChartMode::Screen);
        else
            drawn = ::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), chart, kBlue, kBlue, kRed,
                                      ChartFrame::screen(), ChartMode::Screen, kind == PrintKind::Curve2 ? 2 : 1);
        if (drawn)
            setChart(pic, chart);
    }
    remarks(report);
}

void TFQCC_0016_01::fillMixed(Report& report)
{
    QcGridModel& a = *a_gr->model();
    PrintGrid_FillMixed(*c_gr->model(), a, *Sub_d_gr->model(), *PR2_GR, *PR3_GR);
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Mixed);
    });
    fill.grid(u"PR2_GR"_s, [this](const QString& col, const QString& row) { return printCell(*PR2_GR, col, row); });
    fill.grid(u"PR3_GR"_s, [this](const QString& col, const QString& row) -> std::optional<QString> {
        const std::optional<QString> v = printCell(*PR3_GR, col, row);
        if (!v)
            return v;
        // Values of this grid are adapted by row name before printing. A missing cell has been
        // returned above, so there is a value to work on.
        return BlendMemo_MixedValue(row, *v);
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
}

void TFQCC_0016_01::fillOneSheet(Report& report)
{
    QcGridModel& a = *a_gr->model();
    // Fills both print grids from the entry grids. IPDO_GR is derived from pr1_gr two lines on, so
    // it has to come after this.
    PrintGrid_FillBatch(*c_gr->model(), a, *Sub_d_gr->model(), *pr1_gr, *PR2_GR);
    IpdoGrid_Layout(*IPDO_GR, true);
    SheetReport_Fill(*pr1_gr, massFormat(), *IPDO_GR);

    // The combined-grading table closes up over sieves without a standard.
    QList<MemoBox> chea, btchea;
    // Entry 0 is a filler that lets the index match the memo's number: chea[5] belongs to "chea5".
    // A memo the report lacks gets an empty box, which keeps the later entries in place. Sizes are
    // turned from report units into centimetres for the fit.
    for (int n = 0; n <= 13; ++n) {
        ReportMemo* m = n > 0 ? report.findMemo(u"chea"_s + QString::number(n)) : nullptr;
        chea << (m ? MemoBox{m->left / fr1cm, m->width / fr1cm} : MemoBox{});
        btchea << MemoBox{};
    }
    SheetColumns_Fit(*PR2_GR, chea, btchea);
    // Writes the fitted boxes back in report units, for those memos that the report has.
    for (int n = 1; n <= 13; ++n) {
        if (ReportMemo* m = report.findMemo(u"chea"_s + QString::number(n))) {
            m->left = chea[n].left * fr1cm;
            m->width = chea[n].width * fr1cm;
        }
        if (ReportMemo* m = report.findMemo(u"btchea"_s + QString::number(n))) {
            m->left = btchea[n].left * fr1cm;
            m->width = btchea[n].width * fr1cm;
        }
    }

    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::OneSheet);
    });
    fill.grid(u"IPDO_GR"_s, [this](const QString& col, const QString& row) -> std::optional<QString> {
        QString c = col;
        // Bindings that name the cumulative retained amount are answered from the passing amount's
        // column: a name with "남은량누계" in it is looked up with "통과량" in that place and the rest
        // unchanged.
        c.replace(u"남은량누계"_s, u"통과량"_s);
        return toldGrid(this, *IPDO_GR, true)(c, row);
    });
    fill.grid(u"PR2_GR"_s, toldGrid(this, *PR2_GR, true, [](const QString&, const QString& row, QString v) {
                  // Just the row of sieve names is changed, by adding the unit; other values print
                  // as they are in the grid.
                  return row == u"체크기" ? SieveName_WithUnit(v) : v;
              }));
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);

    // The PR2_GR memos stand in the columns of their sieve: "시방입도" as wide as the column, the values as they
    // are, column 13 at 0.9 cm.
    for (ReportMemo* m : report.allMemos()) {
        QString col, row, grid;
        // Leaves the memos of other grids alone, and also those of the sieve names.
        if (m->tag != 1 || !TaggedMemoFill::parseBinding(m->tagStr, &col, &row, &grid) || grid != u"PR2_GR" ||
            row == u"체크기")
            continue;
        const QString n = NumericPart(col);
        // The number in the column name leads to the btchea memo of that sieve, whose place was
        // fitted above; this loop must therefore stay behind that step.
        ReportMemo* box = n.isEmpty() ? nullptr : report.findMemo(u"btchea"_s + n);
        if (!box)
            continue;
        if (row == u"시방입도")
            m->width = box->width;
        else if (n == u"13")
            m->width = 0.9 * fr1cm;
        m->left = box->left;
    }
    if (ReportPicture* pic = report.findPicture(u"Picture1"_s)) {
        QPicture chart;
        // The single sheet shows the curve of the final ratios, set 2.
        if (::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), chart, kBlue, kBlue, kRed, ChartFrame::screen(),
                              ChartMode::Screen, 2))
            setChart(pic, chart);
    }
}

// ---------------------------------------------------------------------------------------------------------------

bool TFQCC_0016_01::eventFilter(QObject* obj, QEvent* e)
{
    // True ends the event here, so the key or paste that would add the line does not reach the
    // memo.
    if (obj == Memo1 && Remarks_RefuseFourthLine(Memo1, e))
        return true;
    // A pick made through the tree's events ends in TV1DblClick, the same as a double click.
    if (obj == TV1 && MaterialTree_Event(TV1, e, [this](QTreeWidgetItem* it) { TV1DblClick(it); }))
        return true;
    // Events not taken above go on to the base form, which may have filters of its own on other
    // widgets.
    return RecordForm::eventFilter(obj, e);
}
