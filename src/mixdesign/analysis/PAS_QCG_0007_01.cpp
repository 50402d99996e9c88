/*
 * Computes the standard deviation of a mix's strength sets and keeps the inputs, results and
 * remarks as one record. The grids are the working store: the loads and pickers write design and
 * reference data into them, and the calculations read them back. Pcha_YeokKesan recalculates from
 * the strengths and writes the results, while Pcha_Kesan derives the formula from the group
 * averages already shown. NCount_Apply has to accept the set and specimen counts before either
 * runs on a changed count. The formula labels are also a source for the print, so they have to
 * match the last calculation.
 */
#include "mixdesign/analysis/PAS_QCG_0007_01.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/ExternalReportOptions.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_POP.h"
#include "mixdesign/MixPickers.h"
#include "mixdesign/analysis/core/DeviationPrint.h"
#include "mixdesign/analysis/core/DeviationRecord.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace deviation;

namespace {

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(u"font-weight: bold"_s);
    return l;
}

// Gives the first column with that name, or -1 when there is none; callers test for the negative
// value.
int columnOf(const QcGridModel& grid, const QString& name)
{
    return grid.columnHeaders().indexOf(name);
}

} // namespace

// One definition is built on the first call and shared by all instances. It is static so that the
// base constructor can receive it before the form's members exist.
RecordFormDef& TFQCG_0007_01::formDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCG_0007_01"_s;
        d.table = u"QM_QCG_0007"_s;
        d.insertProc = u"QM_QCG_0007_INS01_SP"_s;
        d.reportFile = u"레미콘표준편차.fr3"_s;
        d.printLayoutName = u"레미콘표준편차"_s;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        return d;
    }();
    return def;
}

TFQCG_0007_01::TFQCG_0007_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setObjectName(u"TFQCG_0007_01"_s);
    setWindowTitle(u"표준편차"_s);
    registerFieldLookups();
    // The grids are created here, so their setup and the handlers bound to them have to follow.
    buildUi();
    for (QcGrid* g : {Serke_Data_gr, Kangdo_gr}) {
        Grid_StdLook(*g->model());
        g->model()->options().editing = true;
    }
    // Enter goes to the right, so the strengths of one set can be typed along its row.
    Kangdo_gr->model()->options().enterMoves = GridEnterMove::Right;
    designGrid_Setup(*Serke_Data_gr->model());
    kangdoGrid_Setup(*Kangdo_gr->model(), 10);
    setLayout(deviation::layout());
    fields(u"Serke_Data_gr"_s)->addLookup(u"serkeNo"_s, std::bind_front(&TFQCG_0007_01::serkeNoLookup, this));
    fields(u"in_a_gr"_s)->addLookup(u"chamgo"_s, std::bind_front(&TFQCG_0007_01::chamgoLookup, this));
    // The number of sets and of specimens shape the strength grid; every strength typed or removed recomputes.
    for (const QString& f : {u"NCOUNT"_s, u"KANGDOSU"_s})
        fields(u"in_a_gr"_s)->onChange(f, [this](int, int) {
            // The strength grid has to take its new shape before it is read. A refused count ends
            // here, without a recalculation.
            if (NCount_Apply())
                Pcha_YeokKesan();
        });
    // The strength columns are numbered from 1, so the handlers cover KANGDO1 up to the maximum
    // number of specimens.
    for (int i = 1; i <= kMaxSpecimens; ++i)
        fields(u"Kangdo_gr"_s)->onChange(u"KANGDO%1"_s.arg(i), [this](int, int) { Pcha_YeokKesan(); });
    // The form owns the options object; the base receives a plain pointer, so m_external must not
    // be replaced without setting it again.
    m_external = std::make_unique<ExternalReportOptions>(this);
    setExternalPrint(m_external.get());
}

TFQCG_0007_01::~TFQCG_0007_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCG_0007_01::buildUi()
{
    SpeedButton38 = addToolButton(u"SpeedButton38"_s, u"설계자료가져오기"_s);
    // The program keeps no site settings of its own; its two prints are named as the lab knows them.
    Btn_cfg->setVisible(false);
    Btn_Print1->setText(u"내부출력"_s);
    Btn_Print2->setText(u"외부출력"_s);
    QVBoxLayout* main = bodyLayout();

    main->addWidget(caption(u"설계자료"_s, Panel1));
    Serke_Data_gr = new QcGrid(u"Serke_Data_gr"_s, Panel1);
    Serke_Data_gr->setFixedHeight(66);
    main->addWidget(Serke_Data_gr);
    main->addWidget(caption(u"해당 배합비 설정"_s, Panel1));
    in_a_gr = new QcGrid(u"in_a_gr"_s, Panel1);
    main->addWidget(in_a_gr);

    auto* kangdoBar = new QHBoxLayout;
    kangdoBar->addWidget(caption(u"압축강도 자료입력"_s, Panel1));
    kangdoBar->addStretch(1);
    NoCountLabel = new QLabel(u"* 최대 지정No 갯수: %1 개"_s.arg(kMaxSets), Panel1);
    NoCountLabel->setObjectName(u"NoCountLabel"_s);
    kangdoBar->addWidget(NoCountLabel);
    main->addLayout(kangdoBar);
    Kangdo_gr = new QcGrid(u"Kangdo_gr"_s, Panel1);
    Kangdo_gr->setMinimumHeight(200);
    main->addWidget(Kangdo_gr, 1);

    // Below the strengths: the remarks (three lines print) beside the formula S = [Σ(Xi − X̄)² / (n−1)]^½.
    auto* bottom = new QHBoxLayout;
    auto* remarksPage = new QWidget(Panel1);
    auto* remarksLayout = new QVBoxLayout(remarksPage);
    remarksLayout->setContentsMargins(0, 0, 0, 0);
    remarksLayout->addWidget(caption(u"특기사항"_s, remarksPage));
    Remark_Sp_Memo = formParts::remarks(remarksLayout, u"Remark_Sp_Memo"_s, u"* 3줄까지만 출력가능"_s);
    Remark_Sp_Memo->setFixedHeight(64);
    bottom->addWidget(remarksPage);

    auto* formula = new QFrame(Panel1);
    formula->setObjectName(u"FormulaPanel"_s);
    formula->setFrameShape(QFrame::StyledPanel);
    auto* fl = new QGridLayout(formula);
    auto* s = new QLabel(u"S =   ["_s, formula);
    PchaCigmaLabel = new QLabel(formula);
    PchaCigmaLabel->setObjectName(u"PchaCigmaLabel"_s);
    PchaCigmaLabel->setAlignment(Qt::AlignCenter);
    auto* bar = new QFrame(formula);
    bar->setFrameShape(QFrame::HLine);
    NCount2Label = new QLabel(formula);
    NCount2Label->setObjectName(u"NCount2Label"_s);
    NCount2Label->setAlignment(Qt::AlignCenter);
    auto* close = new QLabel(u"]"_s, formula);
    auto* half = new QLabel(u"½"_s, formula);
    auto* sigma = new QLabel(u"Σ(Xi - X̄)²"_s, formula);
    auto* n1 = new QLabel(u"(n-1)"_s, formula);
    // The formula is a grid with the fraction bar in row 1 across columns 1 and 2. Column 1 holds
    // the symbols and column 2 the figures for them, the sum of squares above the bar and the
    // divisor below. The bracket labels span all three rows. For n = 10 the term under the bar is
    // 10 - 1 = 9.
    fl->addWidget(s, 0, 0, 3, 1);
    fl->addWidget(sigma, 0, 1, Qt::AlignCenter);
    fl->addWidget(PchaCigmaLabel, 0, 2);
    fl->addWidget(bar, 1, 1, 1, 2);
    fl->addWidget(n1, 2, 1, Qt::AlignCenter);
    fl->addWidget(NCount2Label, 2, 2);
    fl->addWidget(close, 0, 3, 3, 1);
    fl->addWidget(half, 0, 4, Qt::AlignTop);
    // Keeps the figures' column open while both labels are empty, as they are after recordClear.
    fl->setColumnMinimumWidth(2, 80);
    bottom->addWidget(formula);
    bottom->addStretch(1);
    main->addLayout(bottom);

    // The popup keeps the blank form and the external flag; records are not copied.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    BinPrintItem->setText(u"빈양식"_s);
    BinPrintItem->setShortcut(QKeySequence(Qt::Key_F5));

    // Ties the memo to the record's REMARKS column, since its text is not in a grid.
    bindMemo(Remark_Sp_Memo, u"REMARKS"_s);
    connect(SpeedButton38, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton38Click(); }); });
}

void TFQCG_0007_01::formSetup()
{
    // NO갯수 is counted with a spin box; the range is checked when it is applied.
    in_a_gr->model()->setEditor(5, 2, GridEditor::Spin);
}

// ---------------------------------------------------------------------------------------------------------------
// Cells

QString TFQCG_0007_01::header(const QString& name) const
{
    return headerValue(*in_a_gr->model(), name);
}

void TFQCG_0007_01::setHeader(const QString& name, const QString& text)
{
    setHeaderValue(*in_a_gr->model(), name, text);
}

QString TFQCG_0007_01::design(const QString& name) const
{
    const QcGridModel& g = *Serke_Data_gr->model();
    const int c = columnOf(g, name);
    // An unknown column reads as empty. The design stands in row 1 of its grid.
    return c < 0 ? QString() : g.cellText(c, 1);
}

void TFQCG_0007_01::setDesign(const QString& name, const QString& text)
{
    QcGridModel& g = *Serke_Data_gr->model();
    const int c = columnOf(g, name);
    // An unknown column is ignored, and a text that is already there is not written again.
    if (c >= 0 && g.cellText(c, 1) != text)
        g.setCellText(c, 1, text);
}

// ---------------------------------------------------------------------------------------------------------------
// Design and reference data

void TFQCG_0007_01::Serke_Load()
{
    // The namespace picks the database read; the bare name would find this method.
    const DesignData d = deviation::Serke_Load(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, design(u"SERKE_IN_CD"_s)});
    // If the design is not found, its cells keep what they show.
    if (d.found) {
        for (const auto& [name, value] : d.fields)
            setDesign(name, value);
    }
    // The specimen count has its own flag, so it is taken over independently of the design's
    // fields.
    if (d.kangdoSuFound)
        setHeader(u"KANGDOSU"_s, d.kangdoSu);
}

void TFQCG_0007_01::Chamgo_Load()
{
    const ReferenceData r =
        deviation::Chamgo_Load(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, design(u"SERKE_IN_CD"_s)},
                               header(u"SERKE_S_IN_CD"_s), header(u"BEAHAPBI"_s));
    // The tester is replaced only when one is found, so an entered tester survives a mix without
    // one. Name, code and the combined display cell change together.
    if (r.testerFound) {
        setHeader(u"SIHUMJA_NM"_s, r.testerName);
        setHeader(u"SIHUMJA_CD"_s, r.testerCode);
        setHeader(u"시험자"_s, TFB_POP::cellValue(r.testerName, r.testerCode));
    }
    // Unlike the tester, these four are written without a check, so values of an earlier mix do
    // not stay behind.
    setHeader(u"CHAMGO_PCHA"_s, r.chamgoPcha);
    setHeader(u"CHAMGO_AVG"_s, r.chamgoAvg);
    setHeader(u"PCHA_SOSU"_s, r.pchaSosu);
    setHeader(u"AVG_SOSU"_s, r.avgSosu);
}

void TFQCG_0007_01::SpeedButton38Click()
{
    // The loads take their keys from the cells, so open edits are committed first.
    commitEdits();
    Serke_Load();
    // Follows Serke_Load because it reads the design code from the row that load may have updated.
    Chamgo_Load();
    // Applied after the loads, as they can change the specimen count that shapes the strength
    // grid. Pcha_Kesan then uses the averages in the grid and does not derive them from the
    // strengths again.
    if (NCount_Apply())
        Pcha_Kesan();
}

// The design from the designs of the site; its base data follow at once.
LookupAnswer TFQCG_0007_01::serkeNoLookup(const LookupRequest& request)
{
    if (const auto chosen =
            mixPickers::chooseDesign(*this, request.grid, request.col, request.row, design(u"SERKE_IN_CD"_s))) {
        setDesign(u"설계번호"_s, chosen->shown());
        // Serke_Load reads this code back from the cell, so it is set first.
        setDesign(u"SERKE_IN_CD"_s, chosen->inCd);
        Serke_Load();
    }
    // The cursor moves on whether or not a design was chosen. The empty answer goes with the cells
    // having been written above.
    Serke_Data_gr->model()->setCurrentCell(request.col + 1, request.row);
    return std::nullopt;
}

// The mix from the design's reference rows: "/code" locates the design code, a typed text narrows the mix codes (all
// of them offered when none starts so), and a single row left is taken at once.
LookupAnswer TFQCG_0007_01::chamgoLookup(const LookupRequest& request)
{
    const mixPickers::MixPick pick =
        mixPickers::chooseMix(*this, request.grid, request.col, request.row, design(u"SERKE_IN_CD"_s), request.current,
                              mixPickers::UnmatchedMix::OfferAll);
    if (!pick.message.isEmpty())
        MessageBox::info(this, pick.message);
    // Without a choice the header cells and the reference data remain unchanged.
    if (!pick.chosen)
        return std::nullopt;
    setHeader(u"배합비/설계코드"_s, pick.chosen->shown());
    setHeader(u"SERKE_CD"_s, pick.chosen->serkeCd);
    // Chamgo_Load looks the mix up by this cell and SERKE_S_IN_CD, so both are set before it runs.
    setHeader(u"BEAHAPBI"_s, pick.chosen->beahapbi);
    setHeader(u"SERKE_S_IN_CD"_s, pick.chosen->sInCd);
    Chamgo_Load();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Calculation

bool TFQCG_0007_01::NCount_Apply()
{
    // The work is done on the two models, and an error comes back as text. It is shown here, so
    // callers only need to skip their calculation on false.
    const QString error = deviation::NCount_Apply(*in_a_gr->model(), *Kangdo_gr->model());
    if (!error.isEmpty()) {
        MessageBox::info(this, error);
        return false;
    }
    return true;
}

// Puts the formula in two places, the header cells and the two labels. reportFill prints the
// labels, so a calculation that bypassed this method would leave the print with old figures.
void TFQCG_0007_01::showFormula(const DeviationFormula& formula)
{
    writeFormula(*in_a_gr->model(), formula);
    PchaCigmaLabel->setText(formula.sumSquares);
    NCount2Label->setText(formula.divisor);
}

void TFQCG_0007_01::Pcha_Kesan()
{
    const DeviationInput in = inputOf(*in_a_gr->model(), *Kangdo_gr->model());
    // The group averages as the grid holds them.
    QList<SetResult> sets;
    const QcGridModel& k = *Kangdo_gr->model();
    // Row 0 is not a set: sets[0] belongs to grid row 1, so the loop runs from 1 up to and
    // including the number of sets.
    for (int row = 1; row <= in.sets.size(); ++row) {
        SetResult s;
        for (int g = 0; g < 3; ++g) {
            // The averages are named after the last specimen of each group of three: g = 0, 1, 2
            // gives KANGDO3_AVG, KANGDO6_AVG and KANGDO9_AVG. A column the grid does not have
            // counts as an empty average.
            const int c = columnOf(k, u"KANGDO%1_AVG"_s.arg(3 * (g + 1)));
            s.groups[g] = c < 0 ? QString() : k.cellText(c, row);
        }
        sets << s;
    }
    // The overall average is taken from the header as it stands and is not formed from the sets
    // collected here.
    showFormula(pchaKesan(in, sets, header(u"KESAN_AVG"_s)));
}

void TFQCG_0007_01::Pcha_YeokKesan()
{
    const DeviationResult r = recalculate(inputOf(*in_a_gr->model(), *Kangdo_gr->model()));
    // On an error nothing is written, so grid, header and labels keep the previous result.
    if (!r.ok()) {
        MessageBox::info(this, r.error);
        return;
    }
    writeResult(*in_a_gr->model(), *Kangdo_gr->model(), r);
    showFormula(r.formula);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TFQCG_0007_01::Grids_Enable(bool on)
{
    // The tool button is switched along with the inputs because its loads write into the same
    // grids.
    for (QWidget* w : std::initializer_list<QWidget*>{Serke_Data_gr, in_a_gr, Kangdo_gr, Remark_Sp_Memo, SpeedButton38})
        w->setEnabled(on);
}

void TFQCG_0007_01::formActivated()
{
    // The record is read again right after this: it takes the design's data as the mix design keeps them now.
    m_designReread = true;
    // Drops the flag once control is back in the event loop, so a record opened later does not
    // have its stored design data replaced. If recordShow runs before that, it consumes the flag
    // itself. With the form as context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { m_designReread = false; });
}

void TFQCG_0007_01::recordClear()
{
    RecordForm::recordClear();
    {
        // Emptying the memo from code must not look like typing to whatever listens to its
        // changes.
        const QSignalBlocker b(Remark_Sp_Memo);
        Remark_Sp_Memo->clear();
    }
    // Both labels are plain widgets outside the grids, so they are emptied here explicitly.
    PchaCigmaLabel->clear();
    NCount2Label->clear();
}

void TFQCG_0007_01::recordShow(const qcdb::RowSet& record)
{
    RecordForm::recordShow(record);
    const QString mix = record.text(0, u"BEAHAPBI"_s), code = record.text(0, u"SERKE_CD"_s);
    // This cell is put together from two stored columns: mix 50 and code A1 show as "50/A1". With
    // both empty it stays blank instead of showing a lone slash.
    setHeader(u"배합비/설계코드"_s, mix.isEmpty() && code.isEmpty() ? QString() : mix + u"/"_s + code);
    {
        const QSignalBlocker b(Remark_Sp_Memo);
        Remark_Sp_Memo->setPlainText(record.text(0, u"REMARKS"_s));
    }
    // Runs after the base has shown the record, as the loads take their keys from those cells. The
    // flag is reset first, so the next record shown is not reread as well.
    if (m_designReread) {
        m_designReread = false;
        Serke_Load();
        Chamgo_Load();
    }
    // Comes last, when any reread specimen count is in place. The stored group averages are used
    // as they are; only the formula is worked out from them.
    if (NCount_Apply())
        Pcha_Kesan();
}

void TFQCG_0007_01::commitEdits()
{
    // Covers the same three grids that savedGridNames lists, so typed text is in the models before
    // they are read.
    for (QcGrid* g : {Serke_Data_gr, in_a_gr, Kangdo_gr})
        Grid_CommitEdit(*g->model());
}

QStringList TFQCG_0007_01::savedGridNames() const
{
    // These must match the names the grids are given in buildUi.
    return {u"Serke_Data_gr"_s, u"in_a_gr"_s, u"Kangdo_gr"_s};
}

void TFQCG_0007_01::newRecordShown()
{
    Serke_Data_gr->model()->setCurrentCell(0, 1);
}

// The prints on "레미콘표준편차.fr3": the blank form heads nine specimens on the record's basis; a record's report
// prints what the grids and the labels show.

void TFQCG_0007_01::reportPrepare(Report& report)
{
    // The blank form needs nothing from the record but the basis in BUMYEE; without the check mark
    // the report is left alone here.
    if (BinPrintItem->isChecked())
        deviationBlankFill(report, header(u"BUMYEE"_s));
}

void TFQCG_0007_01::reportFill(Report& report)
{
    DeviationPrint record;
    record.designNo = design(u"설계번호"_s);
    record.designKind = design(u"BEAHAP_GB"_s);
    // Values are carried over under their column names, so a further header value in the print
    // needs its name added to this list.
    for (const QString& name : {u"SERKE_CD"_s, u"BEAHAPBI"_s, u"SIHUM_DT"_s, u"SIHUMJA_NM"_s, u"BUMYEE"_s,
                                u"KANGDOSU"_s, u"AVG_SOSU"_s, u"KESAN_PCHA"_s, u"KESAN_AVG"_s})
        record.header.insert(name, header(name));
    // Taken from the labels and not recalculated, so the print shows the figures on the form.
    record.pchaCigma = PchaCigmaLabel->text();
    record.nCount2 = NCount2Label->text();
    record.remarks = Remark_Sp_Memo->toPlainText();
    const QcGridModel& g = *Kangdo_gr->model();
    // Starts at 1 to leave out the heading row; the remaining rows are passed on as sets, empty
    // ones included.
    for (int row = 1; row < g.rowCount(); ++row) {
        QHash<QString, QString> set;
        for (int col = 0; col < g.colCount(); ++col)
            if (const QString name = g.columnHeaders().value(col); !set.contains(name))
                set.insert(name, g.cellText(col, row)); // the first column of a name, as the grid finds it
        record.sets << set;
    }
    deviationPrintFill(report, record);
}
