/*
 * Works out the strength relation of a mix from data held in the form's grids. The loads write the
 * design, its items and the trial strengths into the grids, and Kwan_Kesan reads them back through
 * relationInput and fills the result cells, captions and graph. The tool button, both pickers, an
 * edited strength and a shown record all end in that calculation. The unit and the digit rules
 * travel beside the grids in m_unit and m_digits, so Serke_Load and digitsLoad have to run before
 * a result can be relied on.
 */
#include "mixdesign/analysis/PAS_QCG_0004_01.h"

#include "framework/FormParts.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "mixdesign/MixPickers.h"
#include "mixdesign/RelationGraphPanel.h"
#include "mixdesign/analysis/core/RelationReport.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace mixdesign;

namespace {

// Dereferences the grid unchecked, so it may be used only once buildUi has created the grids.
QcGridModel& grid0004(QcGrid* g)
{
    return *g->model();
}

const QString kRelationNoTrial = u"해당배합의 강도시험자료가 없습니다."_s;
const QString kRelationNoMix = u"참고자료에 등록되지 않았습니다. 등록후에 선택입력하세요!"_s;

} // namespace

// Built on the first call and shared by all instances of the form. Being static, it can be passed
// to the base constructor before any member exists, and the reference stays valid afterwards.
RecordFormDef& TFQCG_0004_01::formDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCG_0004_01"_s;
        d.table = u"QM_QCG_0004"_s;
        d.reportFile = RelationReport_File();
        // reportFill applies the print settings under this same layout name, so both places take
        // it from one function.
        d.printLayoutName = RelationReport_Layout();
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        d.insertProc = u"QM_QCG_0004_INS01_SP"_s;
        return d;
    }();
    return def;
}

TFQCG_0004_01::TFQCG_0004_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setObjectName(u"TFQCG_0004_01"_s);
    MyTitle = u"배합설계 관계식 산출"_s;
    // Has to come before layOutRows, which goes through grids() and dereferences all six grids.
    buildUi();
    setLayout(relationRecordLayout());
    layOutRows();
    registerLookups();
    // An accepted value of the stage grid gives its row's average and ratio, then the relation; a remark is only a
    // remark.
    for (const QString& c : relationKangdoColumns()) {
        if (c == u"REMARK")
            continue;
        fields(u"Wc_Danke_KangdoData_Gr"_s)->onChange(c, [this](int col, int row) {
            guarded([=, this] { Wc_Danke_KangdoData_GrCellValidate(col, row); });
        });
    }
}

TFQCG_0004_01::~TFQCG_0004_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCG_0004_01::buildUi()
{
    // The button bar: "신규등록", "설계자료가져오기", "저장", "출력", "삭제", "닫기".
    Btn_Print1->setText(u"출력"_s);
    Btn_Print2->setVisible(false);
    Btn_cfg->setVisible(false);
    SpeedButton2 = addToolButton(u"SpeedButton2"_s, u"설계자료가져오기"_s);
    SpeedButton22 = addToolButton(u"SpeedButton22"_s, u"삭제"_s);
    // The three buttons are taken out first and put back behind their anchors, with each position
    // looked up anew because an insertion shifts those after it. With Btn_Add, a save button and
    // Btn_Print1 at 0, 1 and 2, SpeedButton2 goes to 1, Btn_Print1 moves to 3, SpeedButton22 goes
    // to 4 and Btn_Close to 5. With another kind of layout the cast gives null and the order
    // stays.
    if (auto* bar = qobject_cast<QHBoxLayout*>(Shader1->layout())) {
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{SpeedButton2, SpeedButton22, Btn_Close})
            bar->removeWidget(b);
        bar->insertWidget(bar->indexOf(Btn_Add) + 1, SpeedButton2);
        bar->insertWidget(bar->indexOf(Btn_Print1) + 1, SpeedButton22);
        bar->insertWidget(bar->indexOf(SpeedButton22) + 1, Btn_Close);
    }
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    Check_Print->setVisible(false);

    QVBoxLayout* body = bodyLayout();
    auto caption = [this](const QString& text) {
        auto* l = new QLabel(text, Panel1);
        l->setStyleSheet(u"background: #4a6fa5; color: white; padding: 2px 6px;"_s);
        return l;
    };
    Serke_Data_gr = new QcGrid(u"Serke_Data_gr"_s, Panel1);
    body->addWidget(Serke_Data_gr);
    body->addWidget(caption(u"해당 배합비 설정"_s));
    in_a_gr = new QcGrid(u"in_a_gr"_s, Panel1);
    body->addWidget(in_a_gr);
    body->addWidget(caption(u"W/C 단계별 재료량"_s));
    Wc_Danke_Jeryo_gr = new QcGrid(u"Wc_Danke_Jeryo_gr"_s, Panel1);
    body->addWidget(Wc_Danke_Jeryo_gr);
    auto* strengthBar = new QHBoxLayout;
    strengthBar->setContentsMargins(0, 0, 0, 0);
    strengthBar->addWidget(caption(u"W/C 단계별 강도시험자료"_s), 1);
    ChoiJuk_Wc_Gr = new QcGrid(u"ChoiJuk_Wc_Gr"_s, Panel1);
    strengthBar->addWidget(ChoiJuk_Wc_Gr);
    body->addLayout(strengthBar);
    Wc_Danke_KangdoData_Gr = new QcGrid(u"Wc_Danke_KangdoData_Gr"_s, Panel1);
    body->addWidget(Wc_Danke_KangdoData_Gr);
    KwanKesikGraph = new RelationGraphPanel(Panel1);
    body->addWidget(KwanKesikGraph);
    body->addStretch(1);
    // Kept hidden as a data store: Serke_Load fills it with the design's items and grids() hands
    // it to the calculation.
    item_kijun_gr = new QcGrid(u"item_kijun_gr"_s, Panel1);
    item_kijun_gr->setVisible(false);

    // The message panel of the loads and the relation: two centred lines over the form, shown for a moment.
    MessagePanel = formParts::messagePanel(Panel1);

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton22, &QToolButton::clicked, this, [this] { Btn_DeleteClick(); });
}

void TFQCG_0004_01::layOutRows()
{
    // The rows are laid out first, because the heights below are fitted to the rows then present.
    layOutRelationRows(grids());
    Serke_Data_gr->fitHeightToRows();
    Wc_Danke_Jeryo_gr->fitHeightToRows();
    Wc_Danke_KangdoData_Gr->fitHeightToRows();
}

mixdesign::RelationGrids TFQCG_0004_01::grids() const
{
    // The struct is filled by position, so this order must match the fields of RelationGrids. The
    // pointers refer to the live models, so whoever writes through them changes the form.
    return {&grid0004(Serke_Data_gr),          &grid0004(in_a_gr),
            &grid0004(ChoiJuk_Wc_Gr),          &grid0004(Wc_Danke_Jeryo_gr),
            &grid0004(Wc_Danke_KangdoData_Gr), &grid0004(item_kijun_gr)};
}

mixdesign::MixKey TFQCG_0004_01::designKey(const QString& inCd) const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd, inCd};
}

QString TFQCG_0004_01::designCell(const QString& column) const
{
    // The design occupies row 1 of its grid, so the row is fixed here and callers give just the
    // column.
    return Grid_GetCellByCol(grid0004(Serke_Data_gr), column, 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TFQCG_0004_01::commitEdits()
{
    // Text in an open cell editor is not in the model yet, and a load or calculation would read
    // the old value without this.
    for (QcGrid* g : {Serke_Data_gr, in_a_gr, Wc_Danke_KangdoData_Gr})
        g->commitEdit();
}

void TFQCG_0004_01::recordClear()
{
    RecordForm::recordClear();
    KwanKesikGraph->clearForRun();
    KwanKesikGraph->draw(nullptr);
}

void TFQCG_0004_01::recordCalc()
{
    // Comes before either branch because it refreshes m_unit, which relationInput passes on.
    Serke_Load();
    // Reads the flag and resets it in one step, so the trial data are taken anew once and later
    // calls use the record's own strengths. Both branches end in the relation, since Sihum_Load
    // runs Kwan_Kesan itself.
    if (std::exchange(m_trialOnShow, false))
        Sihum_Load();
    else
        Kwan_Kesan();
}

void TFQCG_0004_01::editEnable(bool on)
{
    for (QcGrid* g : {Serke_Data_gr, in_a_gr, ChoiJuk_Wc_Gr, Wc_Danke_Jeryo_gr, Wc_Danke_KangdoData_Gr})
        g->setEnabled(on);
}

// Leaves a flag for the next recordCalc to consume; without an open record it is set to false.
void TFQCG_0004_01::formActivated()
{
    // The open record is read again with the design's data and its mix's trial data taken anew.
    m_trialOnShow = !openCode().isEmpty();
}

// ---------------------------------------------------------------------------------------------------------------
// Loads

void TFQCG_0004_01::digitsLoad(const QString& designCode)
{
    m_digits = Digits_Load(db(), MyBuMunCode, MySubsiteCd, MyProductCd, designCode, m_digits);
    QcGridModel& a = grid0004(in_a_gr);
    // A deviation rule that was found replaces the cell, whereas the average rule below fills it
    // only when it is empty. An average rule already standing in the record therefore survives a
    // reload.
    if (!m_digits.sdRule.isEmpty())
        Grid_SetNamed(a, u"PCHA_SOSU"_s, m_digits.sdRule);
    if (!m_digits.avgRule.isEmpty() && Grid_GetNamed(a, u"AVG_SOSU"_s).isEmpty())
        Grid_SetNamed(a, u"AVG_SOSU"_s, m_digits.avgRule);
}

void TFQCG_0004_01::Serke_Load()
{
    // Taken before showRelationDesign rewrites the row it comes from.
    const QString oldCode = designCell(u"SERKE_IN_CD"_s);
    const RelationDesign d =
        readRelationDesign(db(), designKey(oldCode), designCell(u"SERKE_NO"_s), designCell(u"SERKE_NO2"_s));
    showRelationDesign(grid0004(Serke_Data_gr), d);
    // When no design is found, the unit and the displayed number keep their earlier values.
    // Otherwise the number is joined from its two parts: 12 and 3 are shown as "12 - 3".
    if (d.found) {
        m_unit = d.unit;
        Grid_SetCellByCol(grid0004(Serke_Data_gr), u"설계번호"_s, 1,
                          designCell(u"SERKE_NO"_s) + u" - "_s + designCell(u"SERKE_NO2"_s));
    }
    digitsLoad(oldCode);
    // Reads the design code from the row again, as the design just shown may have changed it.
    showRelationItems(grid0004(item_kijun_gr), grid0004(Wc_Danke_Jeryo_gr),
                      readRelationItems(db(), designKey(designCell(u"SERKE_IN_CD"_s))));
}

void TFQCG_0004_01::Sihum_Load()
{
    QcGridModel& a = grid0004(in_a_gr);
    // The mix is identified by the three named cells of in_a_gr, so they must be set before this
    // load.
    const RelationTrial t =
        readRelationTrial(db(), designKey(designCell(u"SERKE_IN_CD"_s)), Grid_GetNamed(a, u"SERKE_CD"_s),
                          Grid_GetNamed(a, u"SERKE_S_IN_CD"_s), Grid_GetNamed(a, u"BEAHAPBI"_s));
    // A missing trial is reported but does not end the load: the result is still put on the grids
    // and the relation is run on what they then hold.
    if (!t.found)
        flash(kRelationNoTrial);
    showRelationTrial(grids(), t);
    Kwan_Kesan();
}

void TFQCG_0004_01::SpeedButton2Click()
{
    // Without an open record there is nothing to refresh.
    if (openCode().isEmpty())
        return;
    // Both loads take their keys from the cells, so typed text has to reach the models first.
    commitEdits();
    Serke_Load();
    Sihum_Load();
}

// ---------------------------------------------------------------------------------------------------------------
// The relation

mixdesign::RelationInput TFQCG_0004_01::relationInput() const
{
    return relationInputOf(grids(), m_unit, m_digits);
}

void TFQCG_0004_01::Kwan_Kesan()
{
    KwanKesikGraph->clearForRun();
    // Refreshes m_digits before relationInput passes them on.
    digitsLoad(designCell(u"SERKE_IN_CD"_s));
    // The namespace is needed: inside the class the bare name would find this method instead of
    // the calculation.
    const RelationResult r = mixdesign::Kwan_Kesan(relationInput());
    // A message alone does not stop the run; r.finished decides below whether there are results to
    // show.
    if (!r.message.isEmpty())
        flash(r.message);
    QcGridModel& res = grid0004(ChoiJuk_Wc_Gr);
    if (!r.finished) {
        // No relation from the strengths as they stand: none of an earlier one is left on show.
        for (const QString& name : {u"CHOIJUK_A_VALUE"_s, u"CHOIJUK_B_VALUE"_s, u"CHOIJUK_WC"_s})
            Grid_SetNamed(res, name, QString());
        KwanKesikGraph->draw(nullptr);
        return;
    }
    Grid_SetNamed(res, u"CHOIJUK_A_VALUE"_s, r.cellA);
    Grid_SetNamed(res, u"CHOIJUK_B_VALUE"_s, r.cellB);
    Grid_SetNamed(res, u"CHOIJUK_WC"_s, r.cellWc);
    // labels[0] to labels[4] go to GraphLabel1 to GraphLabel5, hence the i + 1.
    for (int i = 0; i < 5; ++i)
        KwanKesikGraph->setLabel(u"KwanKesikGraph_GraphLabel"_s + QString::number(i + 1), r.labels[i]);
    KwanKesikGraph->setLabel(u"KwanKesikGraph_KKangdoDanyeeLabel"_s, r.unitLabel);
    // A relation can be finished without a graph; the null pointer then empties the image while
    // the result cells stay filled.
    const QString why = KwanKesikGraph->draw(r.graph ? &*r.graph : nullptr);
    if (!why.isEmpty())
        flash(why);
}

void TFQCG_0004_01::Wc_Danke_KangdoData_GrCellValidate(int col, int row)
{
    // An emptied strength is worked out again like a typed one: the stage's average and the relation are always those
    // of the strengths standing in the grid.
    QcGridModel& k = grid0004(Wc_Danke_KangdoData_Gr);
    // The column does not matter, because the whole row is worked out again whichever strength was
    // edited.
    Q_UNUSED(col);
    QStringList specimens;
    // All nine cells are passed on, empty ones included, so a specimen keeps its position in the
    // list; the specimen count goes to stageAverage separately.
    for (int i = 1; i <= 9; ++i)
        specimens << Grid_GetCellByCol(k, u"KANGDO"_s + QString::number(i), row);
    // Builds a printf-style format from the digit rule of the average: a rule code of 1 gives
    // "%6.1f", a width of six with one decimal.
    const QString avgFormat = u"%6."_s + DigitRuleCode(Grid_GetNamed(grid0004(in_a_gr), u"AVG_SOSU"_s)) + u"f"_s;
    const StageAverage s = stageAverage(specimens, StrToIntSafe(designCell(u"KANGDOSU"_s)),
                                        StrToFloatSafe(designCell(u"KKANGDO"_s)), avgFormat, m_digits.xy);
    // Average and ratio are written before the relation is run, so the grids it reads already
    // agree with the edited strengths.
    Grid_SetCellByCol(k, u"KANGDO_AVG"_s, row, s.averageText);
    Grid_SetCellByCol(k, u"KANGDOBI"_s, row, s.ratioText);
    Kwan_Kesan();
}

void TFQCG_0004_01::flash(const QString& text)
{
    m_lastMessage = text;
    formParts::messageFlash(MessagePanel, Panel1, QString(), text, 1500);
}

// ---------------------------------------------------------------------------------------------------------------
// Pickers

void TFQCG_0004_01::registerLookups()
{
    registerFieldLookups(); // the tester is the staff lookup
    // The answer is empty because lookupDesign writes the chosen design into the cells itself. The
    // same holds for the mix lookup below.
    fields(u"Serke_Data_gr"_s)->addLookup(relationDesignLookup(), [this](const LookupRequest& q) -> LookupAnswer {
        guarded([&] { lookupDesign(q.grid, q.col, q.row); });
        return std::nullopt;
    });
    fields(u"in_a_gr"_s)->addLookup(relationMixLookup(), [this](const LookupRequest& q) -> LookupAnswer {
        guarded([&] { lookupMix(q.col, q.row); });
        return std::nullopt;
    });
}

void TFQCG_0004_01::lookupDesign(QcGrid* grid, int col, int row)
{
    const auto chosen = mixPickers::chooseDesign(*this, grid, col, row, designCell(u"SERKE_IN_CD"_s));
    // A cancelled choice leaves the row and the relation as they were.
    if (!chosen)
        return;
    QcGridModel& d = grid0004(Serke_Data_gr);
    // The code and both number parts must stand in the row before Serke_Load, which reads its keys
    // from there.
    Grid_SetCellByCol(d, u"SERKE_IN_CD"_s, 1, chosen->inCd);
    Grid_SetCellByCol(d, u"SERKE_NO"_s, 1, chosen->no);
    Grid_SetCellByCol(d, u"SERKE_NO2"_s, 1, chosen->no2);
    d.setCellText(col, row, chosen->shown());
    Serke_Load();
    // Runs on the strengths already in the grid; choosing a design does not fetch trial data.
    Kwan_Kesan();
}

void TFQCG_0004_01::lookupMix(int col, int row)
{
    QcGridModel& a = grid0004(in_a_gr);
    const mixPickers::MixPick pick = mixPickers::chooseMix(*this, in_a_gr, col, row, designCell(u"SERKE_IN_CD"_s),
                                                           a.cellText(col, row), mixPickers::UnmatchedMix::Refuse);
    // A refused entry can bring a message without a choice, so it is shown before the early
    // return.
    if (!pick.message.isEmpty())
        flash(pick.message);
    if (!pick.chosen)
        return;
    a.setCellText(col, row, pick.chosen->shown());
    // Moves the cursor one row down but not past the end: with 6 rows, row 5 gives min(6, 5) = 5
    // and the cursor stays in that row.
    a.setCurrentCell(col, std::min(row + 1, a.rowCount() - 1));
    // These three cells are the key Sihum_Load reads, so they are set before it is called.
    Grid_SetNamed(a, u"SERKE_CD"_s, pick.chosen->serkeCd);
    Grid_SetNamed(a, u"BEAHAPBI"_s, pick.chosen->beahapbi);
    Grid_SetNamed(a, u"SERKE_S_IN_CD"_s, pick.chosen->sInCd);
    Sihum_Load();
}

// ---------------------------------------------------------------------------------------------------------------
// Print

// The print runs the relation again into the loaded template: page one takes the record's texts, the terms and the
// formulas, page two the graph drawn at the picture object's size with its captions. Page two's footer repeats page
// one's, which the print settings fill: they are applied here first (the base applies them once more, to the same).
void TFQCG_0004_01::reportFill(Report& report)
{
    // The digit rules have to be current before relationInput copies them into the print's own
    // calculation.
    digitsLoad(designCell(u"SERKE_IN_CD"_s));
    const QString said = fillRelationReport(report, grids(), relationInput());
    if (!said.isEmpty())
        flash(said);
    Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, RelationReport_Layout(), recordDef().printScope);
    RelationReport_FooterCopies(report);
}
