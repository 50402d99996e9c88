#include "framework/records/RecordPrint.h"

#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/PrintJob.h"
#include "framework/records/RecordForm.h"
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

RecordPrint::RecordPrint(RecordForm& form) : QObject(&form), f(form)
{
    // The form's menu: the external flag (hidden) and the blank form, F5 anywhere on the form.
    const RecordFormDef& def = f.recordDef();
    f.PopupMenu1 = new QMenu(&f);
    f.PopupMenu1->setObjectName("PopupMenu1");
    f.SendPrintItem = f.PopupMenu1->addAction(QStringLiteral("외부출력"));
    f.SendPrintItem->setObjectName(def.externalMenuName);
    f.SendPrintItem->setCheckable(true);
    f.SendPrintItem->setVisible(false);
    f.BinPrintItem = f.PopupMenu1->addAction(QStringLiteral("빈양식"));
    f.BinPrintItem->setObjectName(def.blankMenuName);
    f.BinPrintItem->setShortcut(QKeySequence(Qt::Key_F5));
    f.BinPrintItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    f.BinPrintItem->setCheckable(true);
    f.addAction(f.BinPrintItem);
    f.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&f, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { f.PopupMenu1->popup(f.mapToGlobal(p)); });
    connect(f.BinPrintItem, &QAction::triggered, this, [this] { f.BinPrintClick(); });
}

bool RecordPrint::guard()
{
    if (!f.isModified())
        return true;
    const int answer = f.askSaveChanges(TFmProgram::unsavedChangesQuestion());
    if (answer == MessageBox::Cancel)
        return false;
    if (answer == MessageBox::No)
        f.openCurrentRecord();
    return true;
}

bool RecordPrint::reportChosen()
{
    if (f.m_recordDef.noReportText.isEmpty() || !f.reportFile().isEmpty())
        return true;
    MessageBox::info(&f, f.m_recordDef.noReportText);
    return false;
}

void RecordPrint::show(Report& report)
{
    report.clearPrepared();
    report.prepare();
    RecordForm::ShowPreview(report, &f);
}

void RecordPrint::print(QObject* sender)
{
    const RecordFormDef& def = f.m_recordDef;
    const bool blank = f.BinPrintItem->isChecked();
    // Whatever starts the print (button, F5 blank form, batch, external) asks about unsaved edits first; the callers
    // that asked already left nothing unsaved, so the question comes once.
    const bool batchPage = f.m_list && sender == f.m_list->batchPrint;
    if (!batchPage && !reportChosen())
        return;
    if (!guard())
        return;
    if (!blank && !f.editor().recordCanPrint())
        return;
    Report& report = *f.frxReport1;
    report.clear();
    const QString file = f.reportFile();
    // A batch's job may keep the template loaded between its records.
    PrintJob* batch = batchPage ? f.m_batchJob : nullptr;
    if (!(batch ? batch->load(report, ReportPath + file) : report.loadFromFile(ReportPath + file))) {
        MessageBox::info(&f, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + file);
        return;
    }
    f.reportPrepare(report);
    if (blank) {
        const QString box =
            SiteConfig_GetOn(f.db(), f.MyBuMunCode, f.MySubsiteCd, QStringLiteral("0000000260"), QString(), QString());
        showApprovalBox(report, box == QStringLiteral("Y"));
        Report_ApplyPrintSettings(report, f.MyBuMunCode, f.MySubsiteCd, def.printLayoutName, def.printScope);
        show(report);
        return;
    }
    f.reportFill(report);
    if (!f.copySource().isEmpty() && f.copySourceLabel)
        printCopySource(report, f.copySourceLabel->text());
    if (f.SendPrintItem->isChecked()) {
        // The recipient lines are shown on the external report; the approval box is not.
        if (f.m_externalJob)
            f.m_externalJob->fill(report);
        showApprovalBox(report, false);
    }
    Report_ApplyPrintSettings(report, f.MyBuMunCode, f.MySubsiteCd, def.printLayoutName, def.printScope);
    const bool joinsBatch = !def.batchOnlyRecordReport || file == def.reportFile;
    if (batchPage && joinsBatch) {
        // The filled report's pages follow those collected before. They are taken over as prepared: copying the
        // definition through its text encoded and decoded every picture again, which made a page of ticked records
        // with charts take seconds.
        report.clearPrepared();
        report.prepare();
        for (PreparedPage& page : report.preparedPages())
            f.Multi_frxReport->preparedPages().push_back(std::move(page));
        // The texts the pages could not hold go with them, so that the batch's preview names them.
        for (const QString& notice : report.layoutNotices())
            f.Multi_frxReport->addLayoutNotice(notice);
        report.preparedPages().clear();
        return;
    }
    if (f.Btn_Print1 && f.Btn_Print1->property("Tag").toInt() == 100)
        return; // a hidden print: the caller takes the filled definition
    show(report);
}

void RecordPrint::printExternal(const std::function<void()>& print)
{
    if (!reportChosen() || !guard() || !f.editor().recordCanPrint())
        return;
    PrintJob* job = f.m_externalJob;
    auto cleanup = qScopeGuard([this, job] {
        f.SendPrintItem->setChecked(false);
        if (job)
            job->done();
    });
    if (job && !job->start({}))
        return;
    f.SendPrintItem->setChecked(true);
    print();
}

void RecordPrint::printBlank()
{
    f.BinPrintItem->setChecked(true);
    auto done = qScopeGuard([this] { f.BinPrintItem->setChecked(false); });
    f.RecordForm::Btn_Print1Click(f.BinPrintItem);
}

void RecordPrint::printBatch()
{
    if (!reportChosen() || !guard())
        return;
    f.Multi_frxReport->clear();
    RecordList& list = *f.m_list;
    QcGridModel& b = list.model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    QList<int> ticked;
    for (int r = 1; r < b.rowCount(); ++r) {
        if (!list.code(r).isEmpty() && b.isChecked(cSel, r))
            ticked << r;
    }
    PrintJob* job = f.m_batchJob;
    auto done = qScopeGuard([job] {
        if (job)
            job->done();
    });
    if (job && !job->start(ticked))
        return;
    for (int r : ticked) {
        list.setCurrentRow(r);
        f.openCurrentRecord();
        f.RecordForm::Btn_Print1Click(f.Check_Print);
    }
    RecordForm::ShowPreview(*f.Multi_frxReport, &f);
}
