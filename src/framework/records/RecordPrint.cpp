#include "framework/records/RecordPrint.h"

#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/PrintJob.h"
#include "framework/records/RecordEditing.h"
#include "framework/records/RecordForm.h"
#include "framework/records/RecordHooks.h"
#include "framework/records/RecordList.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// The copy source printed at the foot of the first page, unless the template has a memo of its own for it.
void printCopySource(Report& report, const QString& caption)
{
    if (ReportMemo* memo = report.findMemo(QStringLiteral("COPY_SOURCE"))) {
        memo->text = caption;
        return;
    }
    if (report.pageCount() == 0)
        return;
    ReportPage* page = report.page(0);
    auto memo = std::make_unique<ReportMemo>();
    memo->name = QStringLiteral("COPY_SOURCE");
    memo->text = caption;
    memo->allowExpressions = false;
    memo->height = 5 * fr1mm;
    memo->width = page->printableWidth();
    memo->top = page->printableHeight() - memo->height;
    page->addChild(std::move(memo));
}

void showApprovalBox(Report& report, bool on)
{
    if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
        k->visible = on;
}

} // namespace

RecordPrint::RecordPrint(Form& form, RecordEditing& edit, std::unique_ptr<Report>& report,
                         std::unique_ptr<Report>& batchReport)
    : QObject(&form.program()), f(form), m_edit(edit), m_base(edit.base()), m_report(report), m_batchReport(batchReport)
{
    const RecordFormDef& def = m_base.definition;
    TFmProgram& w = f.program();
    menu = new QMenu(&w);
    menu->setObjectName("PopupMenu1");
    externalItem = menu->addAction(QStringLiteral("외부출력"));
    externalItem->setObjectName(def.externalMenuName);
    externalItem->setCheckable(true);
    externalItem->setVisible(false);
    blankItem = menu->addAction(QStringLiteral("빈양식"));
    blankItem->setObjectName(def.blankMenuName);
    blankItem->setShortcut(QKeySequence(Qt::Key_F5));
    blankItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    blankItem->setCheckable(true);
    w.addAction(blankItem);
    w.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&w, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menu->popup(f.program().mapToGlobal(p)); });
    // The form's blank form: its own where its blank forms differ by page.
    connect(blankItem, &QAction::triggered, this, [this] {
        if (m_base.hooks.printBlank)
            m_base.hooks.printBlank();
        else
            printBlank();
    });
}

void RecordPrint::printShown(QObject* sender)
{
    f.program().guarded([this, sender] { print(sender); });
}

bool RecordPrint::canPrint() const
{
    return !m_base.hooks.canPrint || m_base.hooks.canPrint();
}

bool RecordPrint::reportChosen()
{
    const RecordFormDef& def = m_base.definition;
    if (def.noReportText.isEmpty() || !f.reportFile().isEmpty())
        return true;
    MessageBox::info(&f.program(), def.noReportText);
    return false;
}

void RecordPrint::show(Report& report)
{
    report.clearPrepared();
    report.prepare();
    RecordForm::ShowPreview(report, &f.program());
}

void RecordPrint::print(QObject* sender)
{
    const RecordFormDef& def = m_base.definition;
    const TFmProgram& w = f.program();
    const bool blank = blankItem->isChecked();
    // A page of the batch is started by the base's list (a form's own list prints no batch).
    const bool ofBatch = m_base.list && sender == m_base.list->batchPrint;
    // Whatever starts the print (button, F5 blank form, batch, external) asks about unsaved edits first; the callers
    // that asked already left nothing unsaved, so the question comes once.
    if (!ofBatch && !reportChosen())
        return;
    if (!guard())
        return;
    if (!blank && !canPrint())
        return;
    Report& report = *m_report;
    report.clear();
    const QString file = f.reportFile();
    // A batch's job may keep the template loaded between its records.
    PrintJob* batch = ofBatch ? batchJob : nullptr;
    if (!(batch ? batch->load(report, ReportPath + file) : report.loadFromFile(ReportPath + file))) {
        MessageBox::info(&f.program(), QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + file);
        return;
    }
    f.reportPrepare(report);
    if (blank) {
        const QString box = SiteConfig_GetOn(f.database(), w.MyBuMunCode, w.MySubsiteCd, QStringLiteral("0000000260"),
                                             QString(), QString());
        showApprovalBox(report, box == QStringLiteral("Y"));
        Report_ApplyPrintSettings(report, w.MyBuMunCode, w.MySubsiteCd, def.printLayoutName, def.printScope);
        show(report);
        return;
    }
    f.reportFill(report);
    if (QLabel* source = m_base.copySourceLabel; source && !m_edit.copySource().isEmpty())
        printCopySource(report, source->text());
    if (externalItem->isChecked()) {
        // The recipient lines are shown on the external report; the approval box is not.
        if (PrintJob* external = externalJob)
            external->fill(report);
        showApprovalBox(report, false);
    }
    Report_ApplyPrintSettings(report, w.MyBuMunCode, w.MySubsiteCd, def.printLayoutName, def.printScope);
    const bool joinsBatch = !def.batchOnlyRecordReport || file == def.reportFile;
    if (ofBatch && joinsBatch) {
        // The filled report's pages follow those collected before. They are taken over as prepared: copying the
        // definition through its text encoded and decoded every picture again, which made a page of ticked records
        // with charts take seconds.
        report.clearPrepared();
        report.prepare();
        for (PreparedPage& page : report.preparedPages())
            m_batchReport->preparedPages().push_back(std::move(page));
        // The texts the pages could not hold go with them, so that the batch's preview names them.
        for (const QString& notice : report.layoutNotices())
            m_batchReport->addLayoutNotice(notice);
        report.preparedPages().clear();
        return;
    }
    if (f.hiddenPrint())
        return; // the caller takes the filled definition
    show(report);
}

bool RecordPrint::guard()
{
    if (!m_edit.isModified() && !m_edit.isNew())
        return true;
    const int answer = f.askSaveChanges(TFmProgram::unsavedChangesQuestion());
    if (answer == MessageBox::Cancel)
        return false;
    if (answer == MessageBox::No)
        m_edit.openCurrent();
    // A new record not saved has nothing stored to print.
    return !m_edit.isNew();
}

void RecordPrint::printExternal(const std::function<void()>& print)
{
    if (!reportChosen() || !guard() || !canPrint())
        return;
    PrintJob* job = externalJob;
    auto cleanup = qScopeGuard([this, job] {
        externalItem->setChecked(false);
        if (job)
            job->done();
    });
    if (job && !job->start({}))
        return;
    externalItem->setChecked(true);
    print();
}

void RecordPrint::printBlank()
{
    blankItem->setChecked(true);
    auto done = qScopeGuard([this] { blankItem->setChecked(false); });
    printShown(blankItem);
}

void RecordPrint::printBatch()
{
    if (!reportChosen() || !guard())
        return;
    RecordList* ticks = m_base.list;
    if (!ticks)
        return; // the rows are ticked in the base's list
    m_batchReport->clear();
    RecordList& list = *ticks;
    QcGridModel& b = list.model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    QList<int> ticked;
    for (int r = 1; r < b.rowCount(); ++r) {
        if (!list.code(r).isEmpty() && b.isChecked(cSel, r))
            ticked << r;
    }
    PrintJob* job = batchJob;
    auto done = qScopeGuard([job] {
        if (job)
            job->done();
    });
    if (job && !job->start(ticked))
        return;
    for (int r : ticked) {
        list.setCurrentRow(r);
        m_edit.openCurrent();
        printShown(list.batchPrint);
    }
    RecordForm::ShowPreview(*m_batchReport, &f.program());
}
