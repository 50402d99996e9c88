#include "plant/processlog/PAS_QCC_0014_01.h"

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "plant/processlog/core/ProcessLogPrint.h"
#include "plant/processlog/core/ProcessLogRecords.h"
#include "plant/processlog/core/ProcessMixCheck.h"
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

TFQCC_0014_01::TFQCC_0014_01(QWidget* parent) : PlantCheckForm(processLogDef(), parent)
{
    J_GR = grid(u"J_GR"_s);
    k_gr = grid(u"k_gr"_s);
    setBatchPrint(&m_batchJob);
    hooks.collect = [this] { recordCollect(); };
    buildUi();
    // The record layout shapes the tagged grids; the log's fixed parts, captions, merges and heights come on top.
    processLog::layOutItems(*c_gr->model());
    processLog::layOutWeighSum(*k_gr->model());

    // The two cycle cells take several lines: a memo editor where Enter breaks the line.
    auto memoAt = [](QcGrid* grid, std::function<bool(const QcGridModel&, int, int)> at) {
        grid->getEditorType.add([grid, at](int col, int row, GridEditor& kind, QStringList&) {
            if (at(*grid->model(), col, row))
                kind = GridEditor::Memo;
        });
    };
    memoAt(J_GR, [](const QcGridModel& g, int col, int row) {
        return col == Grid_ColByName(g, u"관리주기"_s) && row == Grid_RowByName(g, u"골재1오전"_s);
    });
    memoAt(k_gr, [](const QcGridModel& g, int col, int row) {
        return col == 1 && row == 1 && UpperAscii(CellTag_NameAt(g, col, row)) == u"관리주기";
    });
    // A message names an item by its captions and a cycle or solids ratio by what it is of, never by its column.
    c_gr->cellCaption.add([this](int col, int row) { return processLog::itemCellName(*c_gr->model(), col, row); });
    for (QcGrid* g : {J_GR, k_gr})
        g->cellCaption.add(
            [g](int col, int row) { return processLog::carriedCellName(g->objectName(), *g->model(), col, row); });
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
    fields(u"a_gr"_s)->onChange(
        u"LOTNO"_s, [this](int, int) { guarded([this] { Day_Refresh(named(u"INSPT_DT"_s), named(u"LOTNO"_s)); }); });
}

TFQCC_0014_01::~TFQCC_0014_01() = default;

void TFQCC_0014_01::buildUi()
{
    MID_Btn_Print1 = addToolButton(u"MID_Btn_Print1"_s, u"중간검사내부"_s);
    MID_Btn_Print2 = addToolButton(u"MID_Btn_Print2"_s, u"중간검사외부"_s);
    for (auto [g, name] : {std::pair{&ipdo_gr, u"ipdo_gr"_s}, std::pair{&d_gr, u"d_gr"_s}, std::pair{&e_gr, u"e_gr"_s},
                           std::pair{&f_gr, u"f_gr"_s}, std::pair{&g_gr, u"g_gr"_s}, std::pair{&h_gr, u"h_gr"_s},
                           std::pair{&i_gr, u"i_gr"_s}}) {
        *g = new QcGridModel(this);
        (*g)->setObjectName(name);
    }
    processLog::layOutIpdo(*ipdo_gr);
    processCheck::MixCheckGrids_Layout(*d_gr, *e_gr, *f_gr, *g_gr, *h_gr, *i_gr);
    connect(MID_Btn_Print1, &QToolButton::clicked, this, [this] { MID_Btn_Print1Click(MID_Btn_Print1); });
    connect(MID_Btn_Print2, &QToolButton::clicked, this, [this] { MID_Btn_Print2Click(); });
}

void TFQCC_0014_01::memberSetup()
{
    PageControl_Style2(AdvPageControl1);
    Memo1->setMinimumWidth(558);
    CertBody_Load();
    MeasureMode_Apply();
}

void TFQCC_0014_01::Head_Clear()
{
    a_gr->cancelEdit();
    recordLayout::clearHeader(processLog::headerLayout(), *a_gr->model(), MyBuMunCode, MySubsiteCd, MyProductCd);
}

void TFQCC_0014_01::MeasureMode_Apply()
{
    processLog::applyMeasureMode(
        *c_gr->model(),
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, processLog::kMeasureModeOption, QString(), QString()));
}

void TFQCC_0014_01::CertBody_Load()
{
    processLog::setCertBody(*c_gr->model(), processLog::certBodyOf(db(), MyBuMunCode, MySubsiteCd));
}

void TFQCC_0014_01::Day_Refresh(const QString& date, const QString& lotNo)
{
    // A log of a batch print takes what was read for the batch; any other show reads its day now.
    const processLog::DayChecks::Entry* batch = m_batchDays.find(date, lotNo);
    const processCheck::DayTests tests =
        batch ? batch->tests : processCheck::DayTest_Fetch(db(), MyBuMunCode, MySubsiteCd, date, lotNo);
    processCheck::DayTests_Show(tests, *J_GR->model(), *ipdo_gr);
    const processCheck::MixCheck check =
        batch ? batch->check : processCheck::DynLoad_Fill(db(), MyBuMunCode, MySubsiteCd, MyProductCd, date, lotNo);
    processCheck::MixCheck_Show(check, *d_gr, *e_gr, *f_gr, *g_gr, *h_gr, *i_gr, *k_gr->model(), J_GR->model());
    processLog::writeBackCarried(*a_gr->model(), *J_GR->model(), *k_gr->model());
    const int bad = check.firstBadBatch();
    if (bad >= 0) {
        const processCheck::MixCheckBatch& b = check.batches[bad];
        MessageBox::info(
            this,
            u"동화중검사 %1번째 배치의 %2에 숫자가 아닌 값이 있어 계량오차를 판정하지 못했습니다: \"%3\""_s.arg(bad + 1)
                .arg(b.badField, b.badText));
    }
}

void TFQCC_0014_01::carry()
{
    if (!isLoading())
        processLog::carryIntoHeader(*a_gr->model(), *J_GR->model(), *k_gr->model());
}

void TFQCC_0014_01::memberClear()
{
    processLog::clearItems(*c_gr->model());
}

void TFQCC_0014_01::recordShow(const qcdb::RowSet& record)
{
    PlantCheckForm::recordShow(record);
    setNamed(u"부문코드"_s, MyBuMunCode);
    setNamed(u"SUBSITE_CD"_s, MySubsiteCd);
    setNamed(u"PRODUCT_CD"_s, MyProductCd);
}

// The refresh chain of every record shown: the day's tests and the weighing check for its date and lot, with the
// stored cycles and solids written back over them.
void TFQCC_0014_01::recordCalc()
{
    Day_Refresh(named(u"INSPT_DT"_s), named(u"LOTNO"_s));
}

void TFQCC_0014_01::commitEdits()
{
    PlantCheckForm::commitEdits();
    for (QcGrid* g : {J_GR, k_gr})
        Grid_CommitEdit(*g->model());
}

void TFQCC_0014_01::recordCollect()
{
    processLog::carryIntoHeader(*a_gr->model(), *J_GR->model(), *k_gr->model());
}

void TFQCC_0014_01::editEnable(bool on)
{
    PlantCheckForm::editEnable(on);
    for (QWidget* w : std::initializer_list<QWidget*>{J_GR, k_gr})
        w->setEnabled(on);
}

void TFQCC_0014_01::settingsApplied()
{
    MeasureMode_Apply();
    CertBody_Load();
}

// ---------------------------------------------------------------------------------------------------------------
// Prints: the log (internal, external, blank, batch through the base) and the intermediate-inspection report.

QString TFQCC_0014_01::reportFile() const
{
    return m_mid ? processLog::kMidTemplate : processLog::kLogTemplate;
}

void TFQCC_0014_01::reportPrepare(Report& report)
{
    setPrintName(m_mid ? processLog::kMidPrintName : processLog::kLogPrintName);
    processLog::applyCarryBands(report, measureModeOption());
}

QString TFQCC_0014_01::measureModeOption()
{
    if (m_batchMeasureMode)
        return *m_batchMeasureMode;
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, processLog::kMeasureModeOption, QString(), QString());
}

bool TFQCC_0014_01::BatchJob::start(const QList<int>& listRows)
{
    // The list shows each log's stored date and lot; a log changed since is read by its own show.
    const QcGridModel& b = *f.b_gr->model();
    QList<processCheck::LogDay> days;
    for (int r : listRows)
        days.append({Grid_GetCellByCol(b, u"INSPT_DT"_s, r), Grid_GetCellByCol(b, u"LOTNO"_s, r)});
    f.m_batchDays.read(f.db(), f.MyBuMunCode, f.MySubsiteCd, f.MyProductCd, days);
    f.m_batchMeasureMode = f.measureModeOption();
    f.m_batchTemplate = std::make_unique<Report>();
    return true;
}

bool TFQCC_0014_01::BatchJob::load(Report& report, const QString& path)
{
    if (!f.m_batchTemplate)
        return PrintJob::load(report, path);
    // Read from the file for the batch's first log (and again should another template be asked for).
    if (f.m_batchTemplate->fileName() != path && !f.m_batchTemplate->loadFromFile(path)) {
        f.m_batchTemplate->clear();
        return report.loadFromFile(path);
    }
    processLog::copyTemplate(*f.m_batchTemplate, report);
    return true;
}

void TFQCC_0014_01::BatchJob::done()
{
    f.m_batchDays.clear();
    f.m_batchMeasureMode.reset();
    f.m_batchTemplate.reset();
}

void TFQCC_0014_01::reportFill(Report& report)
{
    const processLog::LogGrids grids{a_gr->model(), k_gr->model(), e_gr, c_gr->model(), J_GR->model()};
    if (m_mid)
        processLog::fillMidReport(report, grids, Memo1->toPlainText());
    else
        processLog::fillLogReport(report, grids, Memo1->toPlainText());
}

void TFQCC_0014_01::MID_Btn_Print1Click(QObject* sender)
{
    m_mid = true;
    auto reset = qScopeGuard([this] { m_mid = false; });
    Btn_Print1Click(sender);
}

void TFQCC_0014_01::MID_Btn_Print2Click()
{
    externalPrint([this] { MID_Btn_Print1Click(MID_Btn_Print2); });
}
