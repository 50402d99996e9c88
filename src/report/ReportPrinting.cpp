/*
 * Connects the report to Qt's printers: the paper list, printing and page setup. Printing and page
 * setup both start from a QPrinter on which choosePrinter has set the report's own printer.
 * Printing only hands a page range to paintReportPages, while page setup copies the dialog's
 * result back into the report's pages and its prepared pages.
 */
#include "report/ReportPrinting.h"

#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportServices.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

void installPrinterPaperList()
{
    // A function is installed, not a list, so each call looks up the default printer of that
    // moment; without one the list is empty.
    setPaperListProvider([] {
        QList<QPair<QString, int>> out;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return out;
        for (const QPageSize& size : info.supportedPageSizes())
            out.append({size.name(), int(size.id())});
        return out;
    });
}

namespace {

void choosePrinter(QPrinter& printer, const Report& report)
{
    // Returning without a match leaves the QPrinter on the default printer. The name must match
    // exactly.
    if (report.printerName.isEmpty())
        return;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name == report.printerName) {
            printer.setPrinterName(name);
            return;
        }
}

} // namespace

bool printReport(Report& report, QWidget* parent, bool ask, QString* error)
{
    if (report.preparedPages().empty() && !report.prepare()) {
        if (error)
            *error = QStringLiteral("출력할 페이지가 없습니다!");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, report);
    // Puts the origin at the paper's corner; otherwise the printer's own margins would shift the
    // page.
    printer.setFullPage(true);
    printer.setDocName(report.fileName());
    int from = 0;
    int to = -1;
    if (ask) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, int(report.preparedPages().size()));
        // Leaves *error untouched, which is how the preview tells a cancelled dialog from a failed
        // print.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange) {
            // The dialog counts from 1: pages 2 to 4 become 1 to 3. Without a chosen range, 0 and
            // -1 are passed on.
            from = printer.fromPage() - 1;
            to = printer.toPage() - 1;
        }
    }
    return paintReportPages(report, printer, from, to, error);
}

bool pageSetupReport(Report& report, QWidget* parent)
{
    if (report.pageCount() == 0)
        return false;
    ReportPage* first = report.page(0);
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, report);
    const bool landscape = first->landscape;
    // The report stores the sides as the page lies, QPageSize wants them upright: a landscape page
    // of 297 x 210 is passed as 210 x 297, and the result is swapped back below.
    const QSizeF portrait =
        landscape ? QSizeF(first->paperHeight, first->paperWidth) : QSizeF(first->paperWidth, first->paperHeight);
    printer.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(first->leftMargin, first->topMargin, first->rightMargin, first->bottomMargin),
                    QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer.pageLayout();
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    const bool land = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    for (int i = 0; i < report.pageCount(); ++i) {
        ReportPage* p = report.page(i);
        p->paperId = int(layout.pageSize().id());
        p->landscape = land;
        p->paperWidth = land ? mm.height() : mm.width();
        p->paperHeight = land ? mm.width() : mm.height();
        p->leftMargin = m.left();
        p->topMargin = m.top();
        p->rightMargin = m.right();
        p->bottomMargin = m.bottom();
    }
    // Pages already prepared (several documents collected in one preview) take the new paper as they stand.
    for (PreparedPage& p : report.preparedPages()) {
        p.paperId = int(layout.pageSize().id());
        p.landscape = land;
        p.paperWidth = land ? mm.height() : mm.width();
        p.paperHeight = land ? mm.width() : mm.height();
        p.leftMargin = m.left();
        p.topMargin = m.top();
        p.rightMargin = m.right();
        p.bottomMargin = m.bottom();
    }
    return true;
}
