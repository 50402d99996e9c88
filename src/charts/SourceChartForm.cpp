#include "charts/SourceChartForm.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/SiteConfig.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"

using namespace charts;

void SourceChartForm::preview(Report& report, const QString& layout, const QStringList& notices)
{
    // Each missing object or refused chart is said once; the report still previews.
    QStringList said;
    for (const QString& n : notices)
        if (!said.contains(n)) {
            said << n;
            MessageBox::info(this, n);
        }
    Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, layout);
    showPreview(report);
}

void SourceChartForm::printChart()
{
    const PrintData data = printData();
    if (const QString refusal = chartPrintRefusal(data); !refusal.isEmpty()) {
        MessageBox::info(this, refusal);
        return;
    }
    const PrintLook l = printLook();
    Report report;
    report.loadFromFile(ReportPath + l.chartTemplate);
    preview(report, l.chartLayout, fillChartReport(report, l, data));
}

void SourceChartForm::printList()
{
    const PrintData data = printData();
    if (const QString refusal = dataPrintRefusal(data); !refusal.isEmpty()) {
        MessageBox::info(this, refusal);
        return;
    }
    const PrintLook l = printLook();
    Report report;
    report.loadFromFile(ReportPath + l.dataTemplate);
    preview(report, l.dataLayout, fillDataReport(report, l, data));
}

void SourceChartForm::printBlank()
{
    const PrintLook l = printLook();
    Report report;
    report.loadFromFile(ReportPath + l.dataTemplate);
    fillBlankReport(report, l,
                    SiteConfig_Get(MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(), QString()) ==
                        QStringLiteral("Y"));
    preview(report, l.blankLayout, {});
}
