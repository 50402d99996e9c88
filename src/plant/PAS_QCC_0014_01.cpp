/*
 * Keeps a day's process log on one form: a header grid, two day grids, an item grid and a memo,
 * with hidden grid models behind them for the checks. Showing a record fills the header first; its
 * date and lot then drive Day_Refresh, which loads the day's tests and weighing check and writes
 * the stored values back over them. Edits in the day grids travel the other way, into hidden
 * header cells, which recordCollect fills once more. Printing reads the same grids, with m_mid
 * choosing between the log and the intermediate-inspection report. Between batchPrintStarting and
 * batchPrintDone, day data, measure mode and template come from shared copies.
 */
#include "plant/PAS_QCC_0014_01.h"

#include "framework/FieldBehaviour.h"
#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "lookups/FieldLookupKinds.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/core/ProcessDayTests.h"
#include "plant/core/ProcessLogLayout.h"
#include "plant/core/ProcessLogPrint.h"
#include "plant/core/ProcessLogRecords.h"
#include "plant/core/ProcessMixCheck.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RecordFormDef& TFQCC_0014_01::formDef()
{
    // Built once, on the first call, and shared by all forms of this class. It is not constant:
    // reportPrepare changes its printLayoutName before a print.
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = processLog::kProgram;
        d.table = processLog::kTable;
        d.reportFile = processLog::kLogTemplate;
        d.printLayoutName = processLog::kLogPrintName;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"Send_Print"_s;
        return d;
    }();
    return def;
}

TFQCC_0014_01::TFQCC_0014_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setObjectName(u"TFQCC_0014_01"_s);
    registerFieldLookups();
    // Creates the grids and hidden models, so it has to run before the layout calls and signal
    // connections below, which dereference them.
    buildUi();
    processLog::layOutDayTests(*J_GR->model());
    setLayout(processLog::logLayout());
    // The record layout shapes the tagged grids; the log's fixed parts, captions, merges and heights come on top.
    processLog::layOutItems(*c_gr->model());
    processLog::layOutWeighSum(*k_gr->model());

    // The two cycle cells take several lines: a memo editor where Enter breaks the line.
    auto memoAt = [](QcGrid* grid, std::function<bool(const QcGridModel&, int, int)> at) {
        // Leaves kind untouched for all other cells, so whatever editor they already have stays in
        // force.
        grid->getEditorType.add([grid, at](int col, int row, GridEditor& kind, QStringList&) {
            if (at(*grid->model(), col, row))
                kind = GridEditor::Memo;
        });
    };
    memoAt(J_GR, [](const QcGridModel& g, int col, int row) {
        return col == Grid_ColByName(g, u"관리주기"_s) && row == Grid_RowByName(g, u"골재1오전"_s);
    });
    // The position alone is not enough: cell 1,1 gets the memo editor only while its tag carries
    // this name, so another layout of the grid keeps its normal editor there.
    memoAt(k_gr, [](const QcGridModel& g, int col, int row) {
        return col == 1 && row == 1 && UpperAscii(CellTag_NameAt(g, col, row)) == u"관리주기";
    });
    // What is typed in the day grids is the record's through the header's hidden cells.
    for (const QString& grid : {u"J_GR"_s, u"k_gr"_s})
        connect(fields(grid), &FieldBehaviour::fieldChanged, this, [this] { carry(); });
    // Another date or lot shows that day's tests and weighing check; a date is also the date-of-manufacture standard.
    fields(u"a_gr"_s)->onChange(u"INSPT_DT"_s, [this](int, int) {
        guarded([this] {
            const QString date = named(u"INSPT_DT"_s);
            Grid_SetNamed(*c_gr->model(), u"M_DT_ST"_s, date);
            Day_Refresh(date, named(u"LOTNO"_s));
        });
    });
    // Unlike a date change, a new lot leaves M_DT_ST in the item grid as it is.
    fields(u"a_gr"_s)->onChange(u"LOTNO"_s, [this](int, int) {
        guarded([this] { Day_Refresh(named(u"INSPT_DT"_s), named(u"LOTNO"_s)); });
    });
}

TFQCC_0014_01::~TFQCC_0014_01() = default;

void TFQCC_0014_01::buildUi()
{
    MID_Btn_Print1 = addToolButton(u"MID_Btn_Print1"_s, u"중간검사내부"_s);
    MID_Btn_Print2 = addToolButton(u"MID_Btn_Print2"_s, u"중간검사외부"_s);
    QVBoxLayout* main = bodyLayout();
    a_gr = new QcGrid(u"a_gr"_s, Panel1);
    // The header sits above the tab control, not on a page, so date and lot stay in view whichever
    // tab is open.
    main->addWidget(a_gr);
    QList<QVBoxLayout*> pages;
    AdvPageControl1 = formParts::pageControl(Panel1, u"AdvPageControl1"_s,
                                             {{&AdvTabSheet1, u"AdvTabSheet1"_s, u"입도및표면수,고형분율시험 및 동하중검사"_s},
                                              {&AdvTabSheet2, u"AdvTabSheet2"_s, u"일지내용"_s},
                                              {&AdvTabSheet3, u"AdvTabSheet3"_s, u"특기사항"_s}},
                                             &pages);
    main->addWidget(AdvPageControl1, 1);
    J_GR = new QcGrid(u"J_GR"_s, AdvTabSheet1);
    pages[0]->addWidget(J_GR, 3);
    k_gr = new QcGrid(u"k_gr"_s, AdvTabSheet1);
    pages[0]->addWidget(k_gr, 4);
    c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet2);
    c_gr->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pages[1]->addWidget(c_gr, 1);
    Memo1 = formParts::remarks(pages[2], u"Memo1"_s, u"<< 3줄까지 출력됨 >>"_s, u"Panel3"_s);
    // These grids are models without a widget, holding check data for the code to read. The pairs
    // carry the address of each member so that the loop can assign it; the form is the parent and
    // deletes them. The layout calls after the loop need them to exist.
    for (auto [g, name] : {std::pair{&ipdo_gr, u"ipdo_gr"_s}, std::pair{&d_gr, u"d_gr"_s}, std::pair{&e_gr, u"e_gr"_s},
                           std::pair{&f_gr, u"f_gr"_s}, std::pair{&g_gr, u"g_gr"_s}, std::pair{&h_gr, u"h_gr"_s},
                           std::pair{&i_gr, u"i_gr"_s}}) {
        *g = new QcGridModel(this);
        (*g)->setObjectName(name);
    }
    processLog::layOutIpdo(*ipdo_gr);
    processCheck::MixCheckGrids_Layout(*d_gr, *e_gr, *f_gr, *g_gr, *h_gr, *i_gr);
    // Pasting one day's checks into another log would move readings between days: the log has no copy and paste.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    bindMemo(Memo1, u"SPMEMO"_s);
    connect(MID_Btn_Print1, &QToolButton::clicked, this, [this] { MID_Btn_Print1Click(MID_Btn_Print1); });
    connect(MID_Btn_Print2, &QToolButton::clicked, this, [this] { MID_Btn_Print2Click(); });
}

void TFQCC_0014_01::formSetup()
{
    RecordList_Columns(*b_gr->model(), processLog::listColumns());
    PageControl_Style2(AdvPageControl1);
    AdvPageControl1->setCurrentWidget(AdvTabSheet1);
    Memo1->setMinimumWidth(558);
    CertBody_Load();
    MeasureMode_Apply();
}

QString TFQCC_0014_01::named(const QString& name) const
{
    return Grid_GetNamed(*a_gr->model(), name);
}

void TFQCC_0014_01::Head_Clear()
{
    // An open editor is dropped before the cells are cleared, so that half-typed text does not end
    // up in the emptied header.
    a_gr->cancelEdit();
    recordLayout::clearHeader(processLog::headerLayout(), *a_gr->model(), MyBuMunCode, MySubsiteCd, MyProductCd);
}

void TFQCC_0014_01::MeasureMode_Apply()
{
    processLog::applyMeasureMode(*c_gr->model(),
                                 SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, processLog::kMeasureModeOption,
                                                  QString(), QString()));
}

void TFQCC_0014_01::CertBody_Load()
{
    processLog::setCertBody(*c_gr->model(), processLog::certBodyOf(db(), MyBuMunCode, MySubsiteCd));
}

// Fills both day grids and the hidden check models for one date and lot. The order matters: tests
// first, then the weighing check, which also receives the J_GR model, and last the values stored
// in the header, which would be overwritten if they were written back any earlier.
void TFQCC_0014_01::Day_Refresh(const QString& date, const QString& lotNo)
{
    // A log of a batch print takes what was read for the batch; any other show reads its day now.
    const processLog::DayChecks::Entry* batch = m_batchDays.find(date, lotNo);
    // A null batch entry means that no batch is running or that this date and lot were not among
    // those read for it; the database is then asked directly.
    const processCheck::DayTests tests =
        batch ? batch->tests : processCheck::DayTest_Fetch(db(), MyBuMunCode, MySubsiteCd, date, lotNo);
    processCheck::DayTests_Show(tests, *J_GR->model(), *ipdo_gr);
    const processCheck::MixCheck check =
        batch ? batch->check : processCheck::DynLoad_Fill(db(), MyBuMunCode, MySubsiteCd, MyProductCd, date, lotNo);
    processCheck::MixCheck_Show(check, *d_gr, *e_gr, *f_gr, *g_gr, *h_gr, *i_gr, *k_gr->model(), J_GR->model());
    processLog::writeBackCarried(*a_gr->model(), *J_GR->model(), *k_gr->model());
    // A negative index means no batch has a bad value. The index counts from zero and the message
    // from one, so index 2 is reported as batch 3. The grids are already filled by now, so the
    // message does not stop the record from being shown.
    const int bad = check.firstBadBatch();
    if (bad >= 0) {
        const processCheck::MixCheckBatch& b = check.batches[bad];
        MessageBox::info(this, u"동화중검사 %1번째 배치의 %2에 숫자가 아닌 값이 있어 계량오차를 판정하지 못했습니다: \"%3\""_s
                                   .arg(bad + 1)
                                   .arg(b.badField, b.badText));
    }
}

// While a record loads, the day grids may still hold another day's values; copying them then would
// overwrite the stored header values that Day_Refresh has yet to write back.
void TFQCC_0014_01::carry()
{
    if (!isLoading())
        processLog::carryIntoHeader(*a_gr->model(), *J_GR->model(), *k_gr->model());
}

void TFQCC_0014_01::recordClear()
{
    Head_Clear();
    c_gr->cancelEdit();
    processLog::clearItems(*c_gr->model());
    Memo1->clear();
}

void TFQCC_0014_01::recordShow(const qcdb::RowSet& record)
{
    // The base goes first: the three codes are then set to the form's own, whatever the record
    // held, and the memo takes its text from the header's SPMEMO cell.
    RecordForm::recordShow(record);
    Grid_SetNamed(*a_gr->model(), u"부문코드"_s, MyBuMunCode);
    Grid_SetNamed(*a_gr->model(), u"SUBSITE_CD"_s, MySubsiteCd);
    Grid_SetNamed(*a_gr->model(), u"PRODUCT_CD"_s, MyProductCd);
    Memo1->setPlainText(named(u"SPMEMO"_s));
}

// The refresh chain of every record shown: the day's tests and the weighing check for its date and lot, with the
// stored cycles and solids written back over them.
void TFQCC_0014_01::recordCalc()
{
    Day_Refresh(named(u"INSPT_DT"_s), named(u"LOTNO"_s));
}

void TFQCC_0014_01::commitEdits()
{
    for (QcGrid* g : {a_gr, c_gr, J_GR, k_gr})
        Grid_CommitEdit(*g->model());
}

void TFQCC_0014_01::recordCollect()
{
    // Copies without the loading test of carry(), so the header matches the day grids even where a
    // change raised no signal.
    processLog::carryIntoHeader(*a_gr->model(), *J_GR->model(), *k_gr->model());
}

// Refuses to save while V_DIV is empty or holds only spaces, and tells the user so.
bool TFQCC_0014_01::recordCanSave()
{
    if (!named(u"V_DIV"_s).trimmed().isEmpty())
        return true;
    MessageBox::info(this, u"산술버전오류"_s);
    return false;
}

void TFQCC_0014_01::editEnable(bool on)
{
    // The list type is spelled out because grids and memo are different widget classes, from which
    // no common element type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, J_GR, k_gr, Memo1})
        w->setEnabled(on);
}

void TFQCC_0014_01::newRecordShown()
{
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), u"INSPT_DT"_s, rec);
    a_gr->setFocus();
    // A negative column means the header has no INSPT_DT cell; the grid then keeps the focus
    // without opening an editor.
    if (rec.Col >= 0)
        a_gr->editCell(rec.Col, rec.Row);
}

void TFQCC_0014_01::settingsClick()
{
    guarded([this] {
        TFB_BSCONFIG::OpenFor(this, 0);
        // Both settings are read again whatever was done in the dialog, so the item grid follows a
        // change without the form being reopened.
        MeasureMode_Apply();
        CertBody_Load();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Prints: the log (internal, external, blank, batch through the base) and the intermediate-inspection report.

QString TFQCC_0014_01::reportFile() const
{
    return m_mid ? processLog::kMidTemplate : processLog::kLogTemplate;
}

void TFQCC_0014_01::reportPrepare(Report& report)
{
    // The definition is shared and keeps the last name given to it, so the name is set for both
    // kinds of print, not just for the intermediate report.
    formDef().printLayoutName = m_mid ? processLog::kMidPrintName : processLog::kLogPrintName;
    processLog::applyCarryBands(report, measureModeOption());
}

QString TFQCC_0014_01::measureModeOption()
{
    // Tests whether a value was stored, not whether it has text: an empty option read for the
    // batch still counts and is not read again.
    if (m_batchMeasureMode)
        return *m_batchMeasureMode;
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, processLog::kMeasureModeOption, QString(), QString());
}

void TFQCC_0014_01::batchPrintStarting(const QList<int>& listRows)
{
    // The list shows each log's stored date and lot; a log changed since is read by its own show.
    const QcGridModel& b = *b_gr->model();
    QList<processCheck::LogDay> days;
    for (int r : listRows)
        days.append({Grid_GetCellByCol(b, u"INSPT_DT"_s, r), Grid_GetCellByCol(b, u"LOTNO"_s, r)});
    m_batchDays.read(db(), MyBuMunCode, MySubsiteCd, MyProductCd, days);
    // Before the first assignment the stored value is unset, so this call reads the configuration;
    // later calls in the batch return that copy.
    m_batchMeasureMode = measureModeOption();
    // Its mere existence also tells reportLoad that a batch is running.
    m_batchTemplate = std::make_unique<Report>();
}

bool TFQCC_0014_01::reportLoad(Report& report, const QString& path)
{
    if (!m_batchTemplate)
        return RecordForm::reportLoad(report, path);
    // Read from the file for the batch's first log (and again should another template be asked for).
    if (m_batchTemplate->fileName() != path && !m_batchTemplate->loadFromFile(path)) {
        // After a failed read the shared template is emptied so that no partial content is copied
        // into later logs. The report then tries the file itself, and the caller gets the result
        // of that attempt.
        m_batchTemplate->clear();
        return report.loadFromFile(path);
    }
    // Each log gets its own copy, so filling one does not alter the template for the next. With
    // three logs on one template, the file is read once and copied three times.
    processLog::copyTemplate(*m_batchTemplate, report);
    return true;
}

// Ends the batch state as a whole; anything left behind would make later shows and prints use
// values read for the batch instead of current ones.
void TFQCC_0014_01::batchPrintDone()
{
    m_batchDays.clear();
    m_batchMeasureMode.reset();
    m_batchTemplate.reset();
}

void TFQCC_0014_01::reportFill(Report& report)
{
    // The members are filled by position: header, weighing, e_gr, items, day tests. e_gr is
    // already a model, while the others are widgets whose model is passed.
    const processLog::LogGrids grids{a_gr->model(), k_gr->model(), e_gr, c_gr->model(), J_GR->model()};
    if (m_mid)
        processLog::fillMidReport(report, grids, Memo1->toPlainText());
    else
        processLog::fillLogReport(report, grids, Memo1->toPlainText());
}

void TFQCC_0014_01::MID_Btn_Print1Click(QObject* sender)
{
    m_mid = true;
    // The flag must hold for the whole print, since reportFile, reportPrepare and reportFill each
    // read it. The guard resets it even when the print throws, so the next ordinary print gives
    // the log again.
    auto reset = qScopeGuard([this] { m_mid = false; });
    Btn_Print1Click(sender);
}

void TFQCC_0014_01::MID_Btn_Print2Click()
{
    // Reuses the internal print as the callback, so the flag is set only while that callback runs;
    // the second button is passed on as the sender.
    externalPrint([this] { MID_Btn_Print1Click(MID_Btn_Print2); });
}
