/*
 * Runs the entry form for a sieve analysis repeated over several trials, on top of the general
 * test-record form. The sieve grid has one working mass column for the trial on screen and a
 * numbered mass column for each trial; CUR_TIME in the header grid says which trial the working
 * column stands for. Opening a record or picking a grade loads the sieve rows, typing files the
 * working masses under the current trial and recalculates, and the radio row switches trials.
 * Saving gathers the sieve rows into a temporary grid beside the header. Printing follows the tab
 * in front, either the test report or the graph.
 */
#include "testrecords/sieve/PAS_QCA_0059_01.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/core/RecordRead.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/GridPrint.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestReport.h"
#include "testrecords/sieve/core/RepeatedSieveDef.h"
#include "testrecords/sieve/core/SieveTrialPrints.h"
#include "testrecords/sieve/core/SieveTrials.h"
#include "widgets/QcGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QColor kPanel(236, 233, 216);

// Alone this is the header of the working column; with a trial number appended, as in SIEVE_AMT2,
// it names that trial's own column. Hence some tests compare the whole name and others only the
// start.
const QString kMass = QStringLiteral("SIEVE_AMT");

int colOf(const QcGridModel& c, const char* name)
{
    return Grid_ColByName(c, QString::fromUtf8(name));
}

// "name/code", empty when both parts are.
QString nameCode(const QString& name, const QString& code)
{
    // The slash stays when just one part is there: a name without a code gives "name/", a code
    // without a name gives "/code".
    return name.trimmed().isEmpty() && code.trimmed().isEmpty() ? QString() : name + "/" + code;
}

// A report of six or more trials runs to a second page: its recipient lines are the first page's, and it shows no
// approval box either.
class TwoPageRecipients : public PrintJob
{
public:
    // Only a reference is kept, so the wrapped job must outlive this one.
    explicit TwoPageRecipients(PrintJob& options) : m_options(options) {}
    bool start(const QList<int>& listRows) override { return m_options.start(listRows); }
    void done() override { m_options.done(); }
    void fill(Report& report) override
    {
        // The wrapped job fills the first page before the copy below; in the other order the
        // second page would take over unfilled lines.
        m_options.fill(report);
        // The second page of a report of six or more trials carries the same lines and no approval box either.
        for (const char* name : {"susin", "bday", "Her"}) {
            ReportMemo* first = report.findMemo(QString::fromLatin1(name));
            ReportMemo* second = report.findMemo(QStringLiteral("Page2") + QString::fromLatin1(name));
            // A report without these second-page objects is left as it is.
            if (first && second) {
                second->text = first->text;
                second->visible = first->visible;
            }
        }
        if (ReportComponent* box = report.findObject(QStringLiteral("Page2KulJea_Box")))
            box->visible = false;
    }

private:
    PrintJob& m_options;
};

} // namespace

// Only widgets, hooks and handlers are set up here. The grids get their rows and columns in
// formSetup, once the number of trials is known.
TFQCA_0059_01::TFQCA_0059_01(QWidget* parent) : TestRecordForm(RepeatedSieveDef(), parent)
{
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(QStringLiteral("TFQCA_0059_01"));
    // A new record of this form is inserted with the base's fields alone, none of the family's.
    hooks.newRecordFields = nullptr;
    // The grid is compared by address, so a column of the same name in another grid does not
    // count. The prefix test takes in the working column and the numbered ones.
    hooks.readingCell = [this](const QcGridModel& grid, int col, int) {
        return &grid == c_gr->model() && grid.columnHeaders().value(col).startsWith(kMass);
    };
    // The template's job is fetched and wrapped before the wrapper takes its place.
    // setExternalPrint gets a plain pointer; the form's member owns the wrapper.
    m_external = std::make_unique<TwoPageRecipients>(*externalPrintJob());
    setExternalPrint(m_external.get());

    trialGrid = new QcGrid(QStringLiteral("d_gr"), Panel1);
    auto* body = bodyLayout();
    // The trial selector goes directly below the header grid.
    body->insertWidget(body->indexOf(a_gr) + 1, trialGrid);
    connect(trialGrid, &QcGrid::radioClicked, this,
            [this](int col, int row, int index) { guarded([=, this] { d_grRadioClick(col, row, index); }); });

    AdvTabSheet3 = new QWidget;
    AdvTabSheet3->setObjectName(QStringLiteral("AdvTabSheet3"));
    auto* layout = new QVBoxLayout(AdvTabSheet3);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(AdvTabSheet3);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAutoFillBackground(true);
    QPalette p = Image1->palette();
    p.setColor(QPalette::Window, Qt::white);
    Image1->setPalette(p);
    scroll->setWidget(Image1);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    AdvPageControl3->insertTab(1, AdvTabSheet3, QStringLiteral("그래프"));

    // The test grid: masses are typed in the working column of a sieve in use; everything else is derived.
    c_gr->canEditCell.add([this](int col, int row) { return SieveTrials_CanEdit(*c_gr->model(), col, row); });
    // A mass is named by its sieve and the trial shown ("2.5mm 남은량 (g) 2회").
    c_gr->cellCaption.add([this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        return c.columnHeaders().value(col) == kMass && row >= c.fixedRows()
                   ? SieveTrials_MassName(c, row, currentTrial())
                   : QString();
    });
    c_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        if (c_gr->model()->columnHeaders().value(col) == kMass)
            kind = GridEditor::Float;
    });
    c_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(col, row))
            return;
        const QcGridModel& c = *c_gr->model();
        if (const QColor shade = CellShade_Colour(SieveTrials_Shade(c, col, row, c_gr->gridHasFocus()));
            shade.isValid())
            s.background = shade;
        if (c.columnHeaders().value(col) == QStringLiteral("평균"))
            s.bold = true;
    });
    c_gr->getAlignment.add([this](int col, int row) -> int {
        const QcGridModel& c = *c_gr->model();
        // Rows 0 and 1 are headings; the sieves start at row 2, which is also where the loops over
        // masses begin.
        if (row < 2)
            return Qt::AlignCenter;
        const QString n = c.columnHeaders().value(col);
        if (n == QStringLiteral("규격범위"))
            return Qt::AlignCenter;
        static const QStringList right = {QStringLiteral("SIEVE_AMT"),  QStringLiteral("통과량"),
                                          QStringLiteral("남은량누계"), QStringLiteral("남은율"),
                                          QStringLiteral("통과율"),     QStringLiteral("체크기")};
        // The average column and everything to its right are right-aligned by position, so columns
        // added after it need no entry in the list.
        if (right.contains(n) || col >= colOf(c, "평균"))
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    // Enter in the masses goes down the sieves (from the pan back to the first sieve), over a sieve not in use.
    c_gr->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        const QcGridModel& c = *c_gr->model();
        if (c.columnHeaders().value(col) != kMass) {
            next.kind = QcGrid::Advance::Kind::Stay;
            return;
        }
        // The sieves end just above the modulus row. With that row at 12, Enter in row 5 goes to
        // row 6, or to row 7 if sieve 6 is marked N, and Enter in row 11 returns to row 2.
        const int fm = SieveTrials_ModulusRow(c);
        auto step = [fm](int r) { return r + 1 >= fm ? 2 : r + 1; };
        int target = step(row);
        if (Grid_GetCellByCol(c, QStringLiteral("사용유무"), target).trimmed() == QStringLiteral("N"))
            target = step(target);
        next = {QcGrid::Advance::Kind::ToCell, col, target};
    });
    c_gr->model()->cellChanging.add([this](int, int oldRow, int, int newRow) {
        // A move within the same row leaves the highlight alone.
        if (oldRow != newRow)
            Grid_MoveRowHighlight(c_gr, oldRow, newRow, QStringLiteral("체크기"));
        return true;
    });
}

TFQCA_0059_01::~TFQCA_0059_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCA_0059_01::formSetup()
{
    // The count is read first because the sieve grid and the selector below are both built for
    // that many trials.
    m_trials = SieveTrials_Count(
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000003"), QString(), QString()));
    TestRecordForm::formSetup();
    PageControl_Style2(AdvPageControl3);
    QcGridModel& a = *a_gr->model();
    a.setHint(def().table);
    Grid_SetNamed(a, QStringLiteral("관련규격"), QStringLiteral("KS F 2502"));
    QcGridModel& c = *c_gr->model();
    c.setHint(QStringLiteral("QM_QCA_0059_SIEVE"));
    SieveTrials_GridInit(c, m_trials);
    c.options().fixedColor = kPanel;
    c.options().editing = true;
    layoutTrials();
    AdvPageControl3->setCurrentWidget(AdvTabSheet2);
}

// Builds a single row with a title and one radio button per trial. Button indexes start at 0 and
// trials at 1, so trial n is button n - 1. The grid is emptied first, so the method can be run
// again.
void TFQCA_0059_01::layoutTrials()
{
    QcGridModel& d = *trialGrid->model();
    d.beginUpdate();
    d.clear();
    d.setColCount(2);
    d.setRowCount(1);
    d.setFixedRows(0);
    d.setFixedCols(1);
    d.setColumnHeaders({QStringLiteral("TITLE"), QStringLiteral("TIME")});
    d.options().fixedColor = kPanel;
    d.setCellText(0, 0, QStringLiteral("시험횟수"));
    d.setColWidth(0, 80);
    d.setColWidth(1, 500);
    QStringList items;
    for (int n = 1; n <= m_trials; ++n)
        items << QString::number(n) + QStringLiteral("회 ");
    d.addRadioGroup(1, 0, items, 0);
    d.endUpdate();
    // The height is fitted after the update has ended, when the row has its final content.
    trialGrid->fitHeightToRows();
}

// The tab in front decides both the report file and the way it is filled, so reportFile,
// reportPrepare and reportFill all ask this method.
bool TFQCA_0059_01::graphShown() const
{
    return AdvPageControl3->currentWidget() == AdvTabSheet3;
}

void TFQCA_0059_01::editEnable(bool on)
{
    TestRecordForm::editEnable(on);
    // The selector belongs to this form, so it is switched here along with the template's own
    // controls.
    trialGrid->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

int TFQCA_0059_01::currentTrial() const
{
    // An empty or non-numeric cell converts to 0 and so becomes trial 1, and so does a number
    // above the count, such as 7 when five trials are offered.
    const int n = Grid_GetNamed(*a_gr->model(), QStringLiteral("CUR_TIME")).trimmed().toInt();
    return n >= 1 && n <= m_trials ? n : 1;
}

// Keeps the header cell and the radio button in step. It does not touch the working masses; a
// caller that changes trials with masses on screen must also show the new trial's masses.
void TFQCA_0059_01::setCurrentTrial(int trial)
{
    Grid_SetNamed(*a_gr->model(), QStringLiteral("CUR_TIME"), QString::number(trial));
    trialGrid->model()->setRadioIndex(1, 0, trial - 1);
}

qcdb::RowSet TFQCA_0059_01::recordFetch(const QString& inCd)
{
    return recordReadBy(db(), QStringLiteral("QM_QCA_0059_LST01_SP"), MyBuMunCode, MySubsiteCd, MyProductCd, inCd);
}

// Returns the header row first and the sieve rows second. The sieve rows are looked up without the
// product code, unlike the header row.
recordStamp::Stored TFQCA_0059_01::recordStored(const QString& inCd)
{
    return QList<qcdb::RowSet>{recordStamp::rowsOf(db(), QStringLiteral("QM_QCA_0059"),
                                                   recordStamp::recordKey(MyBuMunCode, MySubsiteCd, MyProductCd, inCd)),
                               recordStamp::rowsOf(db(), QStringLiteral("QM_QCA_0059_SIEVE"),
                                                   {{QStringLiteral("부문코드"), MyBuMunCode},
                                                    {QStringLiteral("SUBSITE_CD"), MySubsiteCd},
                                                    {QStringLiteral("IN_CD"), inCd}})};
}

qcdb::RowSet TFQCA_0059_01::sieveRows(const QString& inCd, const QString& itemCd)
{
    qcdb::ProcCall call(db(), QStringLiteral("QM_QCA_0059_SIEVE_LST01_SP"));
    call.addInput(QStringLiteral("@AS_BUMUNCODE"), MyBuMunCode);
    call.addInput(QStringLiteral("@AS_SUBSITE_CD"), MySubsiteCd);
    call.addInput(QStringLiteral("@AS_IN_CD"), inCd);
    call.addInput(QStringLiteral("@AI_ITEM_CD"), itemCd);
    // A failed call throws, so that it cannot be taken for a grade without sieves. In recordPaste
    // this happens before any mass is replaced.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

// The decimals are looked up for the grade now in the header, so ITEM_CD must be set before a
// calculation asks for them.
QString TFQCA_0059_01::decimalsOption()
{
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000002"), QString(),
                            Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")));
}

void TFQCA_0059_01::Sieve_Load(const QString& inCd, const QString& itemCd)
{
    QcGridModel& c = *c_gr->model();
    // An open editor is dropped first, so its text cannot land in the rows about to be replaced.
    c_gr->cancelEdit();
    SieveTrials_Clear(c);
    // The grid is already cleared here, so without a record code or a grade it stays without
    // loaded rows.
    if (inCd.trimmed().isEmpty() || itemCd.trimmed().isEmpty())
        return;
    SieveTrials_Fill(c, sieveRows(inCd, itemCd), currentTrial());
}

void TFQCA_0059_01::recordClear()
{
    TestRecordForm::recordClear();
    c_gr->cancelEdit();
    SieveTrials_Clear(*c_gr->model());
    // Forgetting the grade makes standardsShown load again when the next record has the same one;
    // otherwise it would return early and leave the cleared grid as it is.
    m_sieveItem.clear();
    setCurrentTrial(1);
    m_curve = QImage();
    Image1->clear();
}

void TFQCA_0059_01::recordShow(const qcdb::RowSet& record)
{
    // A record always opens on its first trial; its sieve rows come with its grade (standardsShown).
    setCurrentTrial(1);
    TestRecordForm::recordShow(record);
    // Repeated because the template may have written the record's own CUR_TIME into the header.
    setCurrentTrial(1);
}

void TFQCA_0059_01::standardsShown()
{
    // The grade on screen decides the sieve rows: a new one (opened or picked) loads its sieves with the
    // record's masses and recomputes every trial; the same one picked again keeps what is typed.
    QcGridModel& a = *a_gr->model();
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
    if (itemCd == m_sieveItem)
        return;
    m_sieveItem = itemCd;
    Sieve_Load(Grid_GetNamed(a, QStringLiteral("IN_CD")), itemCd);
    const int cur = currentTrial();
    // The last two arguments are the range of trials to calculate: all of them here, as every mass
    // is newly loaded, but just the current one in recordCalc.
    SieveTrials_Calc(*c_gr->model(), decimalsOption(), m_trials, cur, 1, m_trials);
}

// Fills three display cells from the name and code fields next to them in the record; 제조자명, for
// instance, shows MAKER and CUST_CD joined by a slash.
void TFQCA_0059_01::recordFieldsShown()
{
    QcGridModel& a = *a_gr->model();
    for (const auto& [cell, name, code] : {std::tuple{"제조자명", "MAKER", "CUST_CD"},
                                           {"생산공장", "MAKEFA", "FILD_CD"},
                                           {"검사자", "MER_NM", "MER_CD"}})
        Grid_SetNamed(a, QString::fromUtf8(cell),
                      nameCode(Grid_GetNamed(a, QString::fromUtf8(name)), Grid_GetNamed(a, QString::fromUtf8(code))));
}

void TFQCA_0059_01::recordCalc()
{
    // The working masses are the current trial's: what was typed there is that trial's mass.
    QcGridModel& c = *c_gr->model();
    const int cur = currentTrial();
    const int fm = SieveTrials_ModulusRow(c);
    // Masses are filed under the current trial before the calculation, so that it works with what
    // was just typed. The loop stops above the modulus row, which holds no mass.
    for (int r = 2; r < fm; ++r)
        SieveTrials_KeepTyped(c, r, cur);
    SieveTrials_Calc(c, decimalsOption(), m_trials, cur, cur, cur);
    // Drawn last, since the curve shows the averages just recalculated.
    Curve_Draw();
}

TestRecordDef::ReadingGaps TFQCA_0059_01::saveGaps() const
{
    TestRecordDef::ReadingGaps out;
    // The loop ends at the first trial with a gap, so one mass is named at a time: a gap in trial
    // 2 is reported before trial 3 is looked at.
    for (int n = 1; n <= m_trials && out.missing.isEmpty(); ++n)
        out.missing = SieveTrials_FirstMissing(*c_gr->model(), n);
    return out;
}

void TFQCA_0059_01::computedClear()
{
    // Nothing is derived outside the sieve rows; the trials core clears what it derives.
}

// Needs the working column to hold the current trial's masses already, because recordCalc files
// that column under the trial.
void TFQCA_0059_01::Trials_Refresh()
{
    const int cur = currentTrial();
    // Writing the value back replaces an unusable CUR_TIME with trial 1 and sets the radio button
    // to match.
    setCurrentTrial(cur);
    SieveTrials_Calc(*c_gr->model(), decimalsOption(), m_trials, cur, 1, m_trials);
    recordCalc();
}

void TFQCA_0059_01::Curve_Draw()
{
    m_curve = GradingCurve_Image(*c_gr->model(), SieveTrials_Names(), SieveTrials_ScreenCurve());
    // With no curve to draw the label is emptied, so the previous curve does not stay on screen.
    if (m_curve.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(m_curve));
}

void TFQCA_0059_01::d_grRadioClick(int, int, int index)
{
    // The index comes from the radio group and starts at 0; one outside the offered trials changes
    // nothing.
    if (index < 0 || index >= m_trials)
        return;
    const int trial = index + 1;
    // This cell and the working masses must change together. If the trial moved on without
    // SieveTrials_Show, the next recordCalc would file the old trial's masses under the new one.
    Grid_SetNamed(*a_gr->model(), QStringLiteral("CUR_TIME"), QString::number(trial));
    QcGridModel& c = *c_gr->model();
    SieveTrials_Show(c, trial);
    // The curve shows the averages: switching the trial leaves it as it is.
    SieveTrials_Calc(c, decimalsOption(), m_trials, trial, trial, trial);
}

QStringList TFQCA_0059_01::recordState(int) const
{
    // The header's saved cells but the trial shown and the moduli (both follow from the masses), then the masses.
    QStringList out;
    for (const QString& line : savedFieldsOf(*a_gr->model())) {
        // Without this filter, merely looking at another trial would make the record's state
        // differ. The prefix JORIP covers all ten moduli.
        if (!line.startsWith(QStringLiteral("CUR_TIME=")) && !line.startsWith(QStringLiteral("JORIP")))
            out << line;
    }
    const QcGridModel& c = *c_gr->model();
    const int fm = SieveTrials_ModulusRow(c);
    for (int r = 2; r < fm; ++r) {
        QString line = Grid_GetCellByCol(c, QStringLiteral("SIEVE_CD"), r);
        // An empty mass still adds its separator, so each trial keeps its place: with three trials
        // and two masses a line reads like "code|120.5|118.0|".
        for (int n = 1; n <= m_trials; ++n)
            line += '|' + Grid_GetCellByCol(c, kMass + QString::number(n), r);
        out << line;
    }
    return out;
}

SaveResult TFQCA_0059_01::recordWrite()
{
    QcGridModel& a = *a_gr->model();
    QcGridModel& c = *c_gr->model();
    const QStringList moduli = SieveTrials_Moduli(c, m_trials);
    // All modulus cells are written, not just those of the offered trials. Past the end of the
    // list value() gives an empty text, which wipes a modulus left there earlier.
    for (int n = 1; n <= kMaxSieveTrials; ++n)
        Grid_SetNamed(a, QStringLiteral("JORIP") + QString::number(n), moduli.value(n - 1));
    // runSave takes grid names, so the temporary grid carries the name SIEVE. The guard deletes it
    // on return or on an exception; otherwise each save would leave another child of that name on
    // the form.
    auto* sieve = new QcGridModel(this);
    auto free = qScopeGuard([sieve] { delete sieve; });
    sieve->setObjectName(QStringLiteral("SIEVE"));
    SieveTrials_SaveRows(c, m_trials, !Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed().isEmpty(), *sieve);
    return runSave({QStringLiteral("a_gr"), QStringLiteral("SIEVE")}, false, true);
}

void TFQCA_0059_01::editFirstReading()
{
    const QcGridModel& c = *c_gr->model();
    // Row 2 is the first sieve, below the two heading rows.
    c_gr->editCell(Grid_ColByName(c, kMass), 2);
}

// ---------------------------------------------------------------------------------------------------------------
// Copy and paste of masses

bool TFQCA_0059_01::recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
{
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed();
    // Masses are copied only within the same grade, because the source's sieve rows are fetched
    // with this record's grade. The check comes before the grid is touched.
    if (source.text(0, "ITEM_CD").trimmed() != itemCd) {
        MessageBox::info(this, QStringLiteral("복사할 자재와 규격이 틀려서 복사할수 없습니다!"));
        return false;
    }
    SieveTrials_PasteMasses(*c_gr->model(), sieveRows(sourceCode, itemCd), currentTrial());
    pastedShown();
    // A paste can change masses of any trial, so all are recalculated and not just the one on
    // screen.
    Trials_Refresh();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

QString TFQCA_0059_01::reportFile() const
{
    return graphShown() ? kTrialsGraphReport : kTrialsTestReport;
}

TrialsPrintInput TFQCA_0059_01::printInput(bool blank) const
{
    QcGridModel& a = *a_gr->model();
    TCellColRow decision;
    Grid_NamedCell(a, QStringLiteral("DECISION"), decision);
    TrialsPrintInput in;
    in.a_gr = &a;
    in.c_gr = c_gr->model();
    in.trialCount = m_trials;
    in.remarks = Memo1->toPlainText();
    // The decision's label is the cell to its left, so a decision in column 0 has none and gives
    // an empty text.
    in.decisionLabel = decision.Col > 0 ? a.cellText(decision.Col - 1, decision.Row) : QString();
    in.copySource = copySource().isEmpty() ? QString() : copySourceLabel->text();
    in.blank = blank;
    return in;
}

void TFQCA_0059_01::reportPrepare(Report& report)
{
    // The labels on every print; a blank form stops after this (the graph's frame stays without curves).
    if (BinPrintItem->isChecked()) {
        if (graphShown())
            TrialsGraph_Fill(report, printInput(true));
        else
            TrialsReport_Fill(report, printInput(true));
        return;
    }
    // On a normal print only the labels are set at this point; the values follow in reportFill.
    TrialsReport_Labels(report, printInput(false).decisionLabel);
}

void TFQCA_0059_01::reportFill(Report& report)
{
    if (graphShown()) {
        TrialsGraph_Fill(report, printInput(false));
        return;
    }
    QStringList problems;
    // Only this call passes a list for problems, so a blank form or a graph shows no such message.
    TrialsReport_Fill(report, printInput(false), &problems);
    // Rows a block of the report cannot hold are named, once for the print.
    if (!problems.isEmpty())
        MessageBox::info(this, problems.join('\n'));
}
