/*
 * Prints the forms that chart values from a source definition: it collects the grid contents into
 * a PrintData and fills a chart, data or blank report from it. A derived form supplies printData()
 * and printLook(); printDataOf does the collecting for it, given the names of the cells that
 * differ. The chart and data prints first ask whether the data allow a print, and all three end in
 * preview().
 */
#include "charts/SourceChartForm.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "report/core/Report.h"
#include "widgets/core/QcGridModel.h"

#include <QPlainTextEdit>

#include <algorithm>

using namespace charts;

PrintData SourceChartForm::printDataOf(const PrintCells& cells)
{
    PrintData d;
    QcGridModel& g = a();
    d.purpose = Grid_GetNamed(g, QStringLiteral("관리도구분"));
    d.material = Grid_GetNamed(g, cells.material);
    d.size = Grid_GetNamed(g, cells.size);
    // A form either names a cell that holds the unit or gives a fixed text, which counts when no
    // cell is named.
    d.unit = cells.unitCell.isEmpty() ? cells.unitText : Grid_GetNamed(g, cells.unitCell);
    d.su = Grid_GetNamed(g, cells.upper);
    d.sl = Grid_GetNamed(g, cells.lower);
    d.totalCount = Grid_GetNamed(g, QStringLiteral("총시료수"));
    d.period = Grid_GetNamed(t(), QStringLiteral("START_DT")) + "~" + Grid_GetNamed(t(), QStringLiteral("END_DT"));
    d.sigma = Grid_GetNamed(g, QStringLiteral("표준편차"));
    d.cp = Grid_GetNamed(g, QStringLiteral("공정능력지수"));
    d.meanSum = Grid_GetNamed(g, QStringLiteral("평균합계"));
    d.meanMean = Grid_GetNamed(g, QStringLiteral("평균평균"));
    d.rangeSum = Grid_GetNamed(g, QStringLiteral("R합계"));
    d.rangeMean = Grid_GetNamed(g, QStringLiteral("R평균"));
    d.defects = Grid_GetNamed(g, QStringLiteral("불량수"));
    d.defectRate = Grid_GetNamed(g, QStringLiteral("불량율"));
    for (int k = 0; k < 5; ++k) {
        d.shown[k] = Grid_GetNamed(g, limitCells()[k]);
        // The computed limits sit in cells named like the shown ones with an H in front, so
        // X관리도UCL pairs with HX관리도UCL.
        d.computed[k] = Grid_GetNamed(g, "H" + limitCells()[k]);
    }
    d.remarks = Remark_Sp_Memo->toPlainText();
    QcGridModel& list = b();
    const int rows = subgroupCount(list, def().grids);
    const int n1 = Grid_ColByName(list, QStringLiteral("N1"));
    const int all = def().grids.valueColumns;
    // With valuesBySampleCount the count is held between 1 and the number of value columns: with 9
    // columns, 0 becomes 1 and 12 becomes 9. Otherwise each row carries all the columns, empty
    // ones included.
    const int n =
        cells.valuesBySampleCount ? std::clamp(StrToIntSafe(Grid_GetNamed(g, QStringLiteral("시료수"))), 1, all) : all;
    for (int i = 0; i < rows; ++i) {
        const int at = list.fixedRows() + i;
        PrintRow r;
        r.no = Grid_GetCellByCol(list, QStringLiteral("NO"), at);
        r.date = Grid_GetCellByCol(list, def().grids.dateColumn, at);
        r.lot = Grid_GetCellByCol(list, QStringLiteral("LOTNO"), at);
        // The value columns are read by position from N1 on, so they have to stay side by side.
        for (int k = 0; k < n; ++k)
            r.values << list.cellText(n1 + k, at);
        r.navg = Grid_GetCellByCol(list, QStringLiteral("NAVG"), at);
        r.rs = Grid_GetCellByCol(list, QStringLiteral("RS"), at);
        d.rows << r;
    }
    return d;
}

void SourceChartForm::preview(Report& report, const QString& layout, const QStringList& notices)
{
    // Each missing object or refused chart is said once; the report still previews.
    QStringList said;
    for (const QString& n : notices)
        if (!said.contains(n)) {
            said << n;
            MessageBox::info(this, n);
        }
    // The notices come first, then the print settings stored under the layout name are applied to
    // the filled report.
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
    // The fill runs as an argument, so the report is complete before preview() starts, and the
    // notices it returns are shown there.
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

// Needs no data, so nothing can refuse it. It shares the template of the data print but has a
// layout name of its own, and so its own print settings.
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
