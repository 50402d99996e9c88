#include "plant/aggregate/PAS_QCC_0016_01.h"

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/aggregate/core/BlendCharts.h"
#include "plant/aggregate/core/BlendPrintGrids.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "plant/aggregate/core/CombinedGradingLayout.h"
#include "plant/aggregate/core/CombinedGradingPrint.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "plant/aggregate/core/ProcessPull.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kSumOff(255, 180, 180);
const QString kCfgPercent = u"0000000002"_s;
const QString kCfgMass = u"0000000001"_s;

// The process-control grading tests of the site, chosen to be pulled into the record.
const FieldLookup kProcessTestLookup = [] {
    FieldLookup l;
    l.kind = u"pop"_s;
    l.source = u"공정관리골재입도시험자료선택"_s;
    l.find = LookupFind::None;
    return l;
}();

QLabel* chartLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(u"background: white"_s);
    return l;
}

} // namespace

// Its print layout follows the print at hand (the internal report, a chart, the mixed grading or the one-sheet
// report), so the form sets it before each print; each of these reports is one page, so the approval box stands where
// the layout puts it on every print.
RecordFormDef& TFQCC_0016_01::formDef()
{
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

TFQCC_0016_01::TFQCC_0016_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setObjectName(u"TFQCC_0016_01"_s);
    hooks.canPrint = [this] { return finalRatiosAddUp(); };
    hooks.settings = [this] { settingsClick(); };
    hooks.collect = [this] { recordCollect(); };
    setExternalPrint(&m_external);
    registerFieldLookups();
    buildUi();
    setLayout(combinedGrading::layout(
        [this](QcGridModel& doc) { SieveSave_Fill(*c_gr->model(), named(u"ITEM_CD"_s), doc); }));

    fields(u"a_gr"_s)->addLookup(u"materialTree"_s, [this](const LookupRequest&) -> LookupAnswer {
        MaterialTree_Show(TV1, a_gr, Panel1, named(u"ITEM_CD"_s));
        return std::nullopt;
    });
    connect(d_gr->model(), &QcGridModel::currentCellChanged, this, [this](int col, int) {
        const int k = combinedGrading::slotOfColumn(*d_gr->model(), col);
        if (k > 0 && k != m_current && !isLoading())
            guarded([this, k] { setCurrentAggregate(k); });
    });
    // A material's name or remark is named by its row and slot, without the mark the current slot's caption carries
    // ("비고 자재2", never "비고 자재2(*)").
    d_gr->cellCaption.add([this](int col, int row) {
        const int k = combinedGrading::slotOfColumn(*d_gr->model(), col);
        const QString rowName = row >= d_gr->model()->fixedRows() ? d_gr->model()->rowHeaders().value(row) : QString();
        return k == 0 || rowName.isEmpty() ? QString() : rowName + u" 자재"_s + QString::number(k);
    });
    // What is typed in the names, remarks and final ratios is the header's: the record sees it at once.
    connect(d_gr, &QcGrid::cellChanged, this, [this] { recordCollect(); });
    connect(fields(u"Sub_d_gr"_s), &FieldBehaviour::fieldChanged, this,
            [this](const QString&, int col, int row) { guarded([=, this] { Sub_d_grCellChanged(col, row); }); });
    // A sum of the final ratios that is not 100 shows where they are typed.
    Sub_d_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& style) {
        if (combinedGrading::ratioSumOff(*Sub_d_gr->model(), col, row))
            style.background = kSumOff;
    });
    // A typed mass is the current aggregate's.
    fields(u"c_gr"_s)->onChange(u"SIEVE_AMT"_s, [this](int col, int row) {
        QcGridModel& g = *c_gr->model();
        Grid_SetCellByCol(g, u"SIEVE_AMT"_s + QString::number(m_current), row, g.cellText(col, row));
        Sieve_Calc(m_current, m_current, m_current);
    });
}

TFQCC_0016_01::~TFQCC_0016_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCC_0016_01::buildUi()
{
    Batch_Print1 = addToolButton(u"Batch_Print1"_s, u"일괄내부"_s);
    Batch_Print2 = addToolButton(u"Batch_Print2"_s, u"일괄외부"_s);
    SpeedButton2 = addToolButton(u"SpeedButton2"_s, u"공정입도불러오기"_s);

    QVBoxLayout* main = bodyLayout();
    QList<QVBoxLayout*> outer, sieves, charts;
    AdvPageControl3 = formParts::pageControl(Panel1, u"AdvPageControl3"_s,
                                             {{&AdvTabSheet2, u"AdvTabSheet2"_s, u"입도관리"_s},
                                              {&AdvTabSheet4, u"AdvTabSheet4"_s, u"합성입도보정 및 결정"_s}},
                                             &outer);
    QVBoxLayout* l2 = outer[0];
    QVBoxLayout* l4 = outer[1];
    main->addWidget(AdvPageControl3, 1);

    // "입도관리": header, materials, the sieve grid and the remarks.
    a_gr = new QcGrid(u"a_gr"_s, AdvTabSheet2);
    l2->addWidget(a_gr);
    d_gr = new QcGrid(u"d_gr"_s, AdvTabSheet2);
    l2->addWidget(d_gr);
    AdvPageControl2 = formParts::pageControl(
        AdvTabSheet2, u"AdvPageControl2"_s,
        {{&AdvTabSheet10, u"AdvTabSheet10"_s, u"입도시험"_s}, {&AdvTabSheet11, u"AdvTabSheet11"_s, u"특기사항"_s}},
        &sieves);
    c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet10);
    sieves[0]->addWidget(c_gr, 1);
    Memo1 = formParts::remarks(sieves[1], u"Memo1"_s, u"<< 3줄까지 출력됨 >>"_s, u"Panel3"_s);
    l2->addWidget(AdvPageControl2, 1);
    TV1 = formParts::materialTree(Panel1, u"TV1"_s, [this](QTreeWidgetItem* it) { TV1DblClick(it); });

    // "합성입도보정 및 결정": header copy, ratios and the charts.
    Sub_a_gr = new QcGrid(u"Sub_a_gr"_s, AdvTabSheet4);
    l4->addWidget(Sub_a_gr);
    Sub_d_gr = new QcGrid(u"Sub_d_gr"_s, AdvTabSheet4);
    l4->addWidget(Sub_d_gr);
    AdvPageControl1 = formParts::pageControl(AdvTabSheet4, u"AdvPageControl1"_s,
                                             {{&AdvTabSheet5, u"AdvTabSheet5"_s, u"합성비율결정도"_s},
                                              {&AdvTabSheet8, u"AdvTabSheet8"_s, u"합성입도곡선(계산된배합비)"_s},
                                              {&AdvTabSheet9, u"AdvTabSheet9"_s, u"합성입도곡선(최종보정배합비)"_s},
                                              {&AdvTabSheet15, u"AdvTabSheet15"_s, u"혼합입도"_s}},
                                             &charts);
    Image1 = chartLabel(u"Image1"_s, AdvTabSheet5);
    charts[0]->addWidget(Image1, 1);
    Image3 = chartLabel(u"Image3"_s, AdvTabSheet8);
    charts[1]->addWidget(Image3, 1);
    Image5 = chartLabel(u"Image5"_s, AdvTabSheet9);
    charts[2]->addWidget(Image5, 1);
    h_gr = new QcGrid(u"h_gr"_s, AdvTabSheet15);
    charts[3]->addWidget(h_gr, 1);
    l4->addWidget(AdvPageControl1, 1);

    // Print grids: never shown.
    for (auto [g, name] :
         {std::pair{&IPDO_GR, u"IPDO_GR"_s}, std::pair{&pr1_gr, u"pr1_gr"_s}, std::pair{&PR2_GR, u"PR2_GR"_s},
          std::pair{&PR3_GR, u"PR3_GR"_s}, std::pair{&PR4_GR, u"PR4_GR"_s}}) {
        *g = new QcGridModel(this);
        (*g)->setObjectName(name);
        (*g)->setFixedRows(0);
        (*g)->setFixedCols(0);
    }

    // The popup keeps the external flag and the blank form; copy and paste are not part of this record.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);

    bindMemo(Memo1, u"SPMEMO"_s);
    connect(AdvPageControl3, &QTabWidget::currentChanged, this, [this] { AdvPageControl3Change(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Batch_Print1, &QToolButton::clicked, this, [this] { Batch_Print1Click(Batch_Print1); });
    connect(Batch_Print2, &QToolButton::clicked, this, [this] { Batch_Print2Click(); });
}

void TFQCC_0016_01::formSetup()
{
    RecordList_Columns(*b_gr->model(), {{"", "", 20},
                                        {"선택", "출력", 50},
                                        {"INSPT_DT", "작업일자", 70},
                                        {"ITEM_NM", "규 격", 120},
                                        {"LOTNO", "로트번호", 100},
                                        {"IN_CD", "시험코드", 0},
                                        {"COUNT", "0", 0}});
    c_gr->model()->setHint(u"QM_QCC_0016_SIEVE"_s);
    PageControl_Style2(AdvPageControl3);
    PageControl_Style3(AdvPageControl1);
    PageControl_Style3(AdvPageControl2);
    combinedGrading::layOutMaterials(*d_gr->model());
    d_gr->fitHeightToRows();
    captionsShow();
    combinedGrading::layOutRatios(*Sub_d_gr->model());
    Sub_d_gr->fitHeightToRows();
    // Names and figures are never cut: the shown columns of the header and of its copy follow what they hold.
    for (QcGrid* g : {a_gr, Sub_a_gr})
        g->options().fitText = true;
    CGrid_Setup(*c_gr->model());
    c_gr->model()->options().editing = true;
    c_gr->model()->options().enterMoves = GridEnterMove::None; // Enter moves only through the masses
    HGrid_Setup(*h_gr->model());
    loadTree();
    AdvPageControl3->setCurrentWidget(AdvTabSheet2);
    AdvPageControl1->setCurrentWidget(AdvTabSheet5);
    AdvPageControl2->setCurrentWidget(AdvTabSheet10);
}

void TFQCC_0016_01::formActivated()
{
    loadTree();
}

void TFQCC_0016_01::loadTree()
{
    QmItemTree_LoadFor(this, TV1);
}

void TFQCC_0016_01::Grids_Enable(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, d_gr, Sub_d_gr, Sub_a_gr, Memo1, SpeedButton2})
        w->setEnabled(on);
}

QString TFQCC_0016_01::named(const QString& name) const
{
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

void TFQCC_0016_01::captionsShow()
{
    combinedGrading::showCurrent(*d_gr->model(), m_current);
}

// The record is saved and printed only with final ratios that make a whole blend; the user is told their sum.
bool TFQCC_0016_01::finalRatiosAddUp()
{
    const QString problem = combinedGrading::finalRatioProblem(combinedGrading::headerFinalRatios(*a_gr->model()));
    if (problem.isEmpty())
        return true;
    MessageBox::info(this, problem);
    return false;
}

void TFQCC_0016_01::setCurrentAggregate(int k)
{
    if (k < 1 || k > kBlendSlots)
        return;
    m_current = k;
    captionsShow();
    CGrid_ShowAggregate(*c_gr->model(), k);
    Sieve_Calc(k, k, k);
}

// ---------------------------------------------------------------------------------------------------------------
// Calculation steps

int TFQCC_0016_01::pctDigits(QString* pattern) const
{
    const QString v = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgPercent, QString(), named(u"ITEM_CD"_s));
    if (pattern)
        *pattern = v;
    return StrToIntSafe(v.isEmpty() ? u"1"_s : v);
}

void TFQCC_0016_01::Sieve_Calc(int first, int last, int current)
{
    QString option;
    pctDigits(&option);
    ::Sieve_Calc(*c_gr->model(), option, first, last, current);
}

void TFQCC_0016_01::RatioChart_Draw()
{
    if (::RatioChart_Draw(*c_gr->model(), *Sub_d_gr->model(), m_ratioChart, ChartFrame::grid(), ChartMode::Grid))
        Image1->setPicture(m_ratioChart);
}

void TFQCC_0016_01::Blend_Calc()
{
    ::Blend_Calc(*c_gr->model(), *Sub_d_gr->model(), *a_gr->model(), *h_gr->model());
}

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
    Sieve_Calc(1, kBlendSlots, m_current);
    Sieve_Calc(m_current, m_current, m_current);
    RatioChart_Draw();
    Blend_Calc();
    BlendCurve_Draw(1);
    BlendCurve_Draw(2);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TFQCC_0016_01::recordClear()
{
    RecordForm::recordClear();
    Memo1->clear();
    CGrid_ClearRows(*c_gr->model());
    HGrid_Setup(*h_gr->model());
    m_ratioChart = m_curve1 = m_curve2 = QPicture();
    for (QLabel* l : {Image1, Image3, Image5})
        l->setPicture(QPicture());
}

void TFQCC_0016_01::recordShow(const qcdb::RowSet& record)
{
    RecordForm::recordShow(record);
    combinedGrading::showHeader(*a_gr->model(), Tree_RootNameById(TV1, named(u"ITEM_CD"_s)));
    Memo1->setPlainText(named(u"SPMEMO"_s));
    // The base read the sieve rows; the mass column shows the current aggregate's.
    CGrid_ShowAggregate(*c_gr->model(), m_current);
}

void TFQCC_0016_01::Sieve_Load(const QString& inCd, const QString& itemCd)
{
    QcGridModel& c = *c_gr->model();
    CGrid_ClearRows(c);
    if (inCd.trimmed().isEmpty() || itemCd.trimmed().isEmpty())
        return;
    CGrid_LoadRows(c, combinedGrading::readSieves(db(), MyBuMunCode, MySubsiteCd, inCd, itemCd), m_current);
}

void TFQCC_0016_01::recordCalc()
{
    Recompute();
}

void TFQCC_0016_01::commitEdits()
{
    for (QcGrid* g : {a_gr, d_gr, c_gr, Sub_d_gr})
        Grid_CommitEdit(*g->model());
}

// The names, remarks and final ratios are typed in their own grids; the header keeps them for the save.
void TFQCC_0016_01::recordCollect()
{
    combinedGrading::collectHeader(*a_gr->model(), *d_gr->model(), *Sub_d_gr->model());
}

void TFQCC_0016_01::newRecordShown()
{
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), u"INSPT_DT"_s, rec);
    a_gr->editCell(rec.Col, rec.Row);
}

void TFQCC_0016_01::settingsClick()
{
    guarded([this] {
        TFB_BSCONFIG::OpenFor(this, 0);
        openCurrentRecord();
    });
}

// A leaf of the tree is a grade (규격): its parent the kind, the parent's parent the product name. Picking the grade
// the record has already changes nothing but its shown name.
void TFQCC_0016_01::TV1DblClick(QTreeWidgetItem* item)
{
    if (!item || item->childCount() > 0)
        return;
    guarded([this, item] {
        const TNodeITEMGP n = TreeNode_Data(item);
        TV1->hide();
        const bool same = QString::number(n.ITEM_CD) == named(u"ITEM_CD"_s);
        combinedGrading::pickGrade(*a_gr->model(), Tree_Pick(item), same);
        if (same) {
            TCellColRow rec;
            Grid_NamedCell(*a_gr->model(), u"품명"_s, rec);
            a_gr->editCell(rec.Col, rec.Row);
            return;
        }
        a_gr->model()->setCurrentCell(1, 2);
        a_gr->setFocus();
        Sieve_Load(openCode(), named(u"ITEM_CD"_s));
        Recompute();
    });
}

void TFQCC_0016_01::Sub_d_grCellChanged(int col, int row)
{
    if (combinedGrading::ratioTyped(*Sub_d_gr->model(), *a_gr->model(), col, row) == 0)
        return;
    Blend_Calc();
    BlendCurve_Draw(2);
}

void TFQCC_0016_01::AdvPageControl3Change()
{
    if (AdvPageControl3->currentWidget() != AdvTabSheet4)
        return;
    guarded([this] {
        combinedGrading::copyToCorrection(*a_gr->model(), *d_gr->model(), *Sub_a_gr->model(), *Sub_d_gr->model());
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
        const QString refusal = ProcessPull_Refusal(named(u"WORK_DIV"_s), named(u"품명"_s));
        if (!refusal.isEmpty()) {
            MessageBox::info(this, refusal);
            return;
        }
        const LookupAnswer pick = fieldLookups::askFromButton(this, kProcessTestLookup);
        if (!pick)
            return;
        const QString inCd = pick->value(u"IN_CD"_s);
        const bool symbolOrder = ProcessPull_SymbolOrder(db(), MyBuMunCode, MySubsiteCd);
        if (symbolOrder) {
            setNamed(u"INSPT_DT"_s, pick->value(u"INSPT_DT"_s));
            setNamed(u"LOTNO"_s, pick->value(u"LOTNO"_s));
        }
        const bool fine = named(u"품명"_s) == u"잔골재";
        const QList<PulledAggregate> aggregates =
            ProcessPull_Read(db(), MyBuMunCode, MySubsiteCd, inCd, fine, sieveCell(u"SIEVE_CD"_s, 2), symbolOrder);
        if (m_current < 1)
            m_current = 1;
        ProcessPull_Apply(*a_gr->model(), *d_gr->model(), *Sub_d_gr->model(), *c_gr->model(), inCd, aggregates,
                          m_current);
        captionsShow();
        Recompute();
    });
}

// The prints of the combined grading: the internal report, the charts, the mixed grading and the one-sheet report,
// each staged in core from the record's grids into the print grids and the template's memos.

TFQCC_0016_01::PrintKind TFQCC_0016_01::printKind() const
{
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
    return PrintKind::CurveNone;
}

QString TFQCC_0016_01::reportFile() const
{
    return combinedPrint::reportFile(printKind());
}

void TFQCC_0016_01::Batch_Print1Click(QObject* sender)
{
    m_oneSheet = true;
    auto reset = qScopeGuard([this] { m_oneSheet = false; });
    Btn_Print1Click(sender);
}

void TFQCC_0016_01::Batch_Print2Click()
{
    externalPrint([this] { Batch_Print1Click(Batch_Print2); });
}

combinedPrint::CombinedGradingPrint TFQCC_0016_01::printRecord() const
{
    return {printKind(), *a_gr->model(), *c_gr->model(), *Sub_d_gr->model(), massFormat(), Memo1->toPlainText()};
}

// The blank form of a chart print still shows the chart's frame.
void TFQCC_0016_01::reportPrepare(Report& report)
{
    formDef().printLayoutName = combinedPrint::printLayout(printKind());
    if (BinPrintItem->isChecked())
        combinedPrint::blankFill(report, printRecord());
}

// A name a print grid lacks is told, and its memo keeps the template's text.
void TFQCC_0016_01::reportFill(Report& report)
{
    for (const QString& name :
         combinedPrint::recordFill(report, printRecord(), {*IPDO_GR, *pr1_gr, *PR2_GR, *PR3_GR, *PR4_GR}))
        MessageBox::info(this, name);
}

// The material's mass pattern: option "0000000001" as a digit rule (empty reads "1").
QString TFQCC_0016_01::massFormat() const
{
    const QString v = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgMass, QString(), named(u"ITEM_CD"_s));
    return DigitRule_Format(v.isEmpty() ? u"1"_s : v);
}
