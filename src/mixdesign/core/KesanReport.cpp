/*
 * Fills a report template with the values of calculated mix rows and collects the pages for one
 * print. SB_Report_Fill writes texts into memos found by name and lays the material columns out
 * across the available width. KesanPrint calls it on a fresh copy of the template for each row and
 * adds the page to its own report. The calls must come in the order begin, addRow for each row,
 * then finish.
 */
#include "mixdesign/core/KesanReport.h"

#include "framework/core/GridAccess.h"
#include "mixdesign/core/KesanRun.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

// Takes the texts out of the grid by cell name, so one copy can serve all rows of a print.
KesanReportHeader KesanReport_Header(QcGridModel& g)
{
    KesanReportHeader h;
    h.serkeNo = Grid_GetNamed(g, QStringLiteral("설계번호"));
    h.beahapGb = Grid_GetNamed(g, QStringLiteral("BEAHAP_GB"));
    h.serkeDt = Grid_GetNamed(g, QStringLiteral("SERKE_DT"));
    h.serkejaNm = Grid_GetNamed(g, QStringLiteral("SERKEJA_NM"));
    h.bItemNm = Grid_GetNamed(g, QStringLiteral("B_ITEM_NM"));
    h.remark = Grid_GetNamed(g, QStringLiteral("REMARK"));
    h.bkangdoGb = Grid_GetNamed(g, QStringLiteral("BKANGDO_GB"));
    h.wcGb = Grid_GetNamed(g, QStringLiteral("WC_GB"));
    h.kkangdo = Grid_GetNamed(g, QStringLiteral("KKANGDO"));
    h.conGb = Grid_GetNamed(g, QStringLiteral("CON_GB"));
    return h;
}

void SB_Report_Fill(Report& r, const KesanReportHeader& h, const QcGridModel& t, int row, const QStringList& worksheet)
{
    const std::pair<const char*, QString> texts[] = {
        {"SERKE_CD", Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), row)},
        {"BEAHAPBI", Grid_GetCellByCol(t, QStringLiteral("BEAHAPBI"), row)},
        {"SERKE_NO", h.serkeNo},
        {"BEAHAP_GB", h.beahapGb},
        {"SERKE_DT", h.serkeDt},
        {"SERKE_JA", h.serkejaNm},
        {"B_ITEM_NM", h.bItemNm},
        {"REMARK", h.remark},
        {"BKANGDO_GB", h.bkangdoGb},
        {"WC_GB", h.wcGb},
        {"KKANGDO", h.kkangdo},
        {"CON_GB", h.conGb},
    };
    for (const auto& [name, text] : texts)
        ReportMemo_SetText(r, QString::fromLatin1(name), text);
    // The text has to be in the memo before its lines can be spread, so these two calls belong in
    // this order.
    ReportMemo_SetText(r, QStringLiteral("KesanMemo"), worksheet.join(QStringLiteral("\r\n")));
    ReportMemo_SpreadLines(r, QStringLiteral("KesanMemo"));
    ReportMemo_SetText(r, QStringLiteral("WC_Data"), Grid_GetCellByCol(t, QStringLiteral("WC"), row));
    ReportMemo_SetText(r, QStringLiteral("SA_Data"), Grid_GetCellByCol(t, QStringLiteral("SA"), row));
    ReportMemo_SetText(r, QStringLiteral("BKANGDO_Data"), Grid_GetCellByCol(t, QStringLiteral("BKANGDO"), row));

    const QList<ReportColumn> cols = Kesan_ReportColumns(t, row);
    const int m = int(cols.size());
    // The template is addressed as J1 to J20 while cols starts at 0. Columns beyond the twentieth
    // are not printed.
    for (int k = 1; k <= m && k <= 20; ++k) {
        const QString j = QStringLiteral("J%1").arg(k);
        ReportObject_SetVisible(r, j + "_Title", true);
        ReportObject_SetVisible(r, j + "_Data", true);
        ReportMemo_SetText(r, j + "_Title", cols[k - 1].caption);
        ReportMemo_SetText(r, j + "_Data", cols[k - 1].value);
    }
    // The width of the total's memo stands for the width of one material column. Each unused
    // column found in the template adds this width to the spare room; column numbers missing from
    // the template add nothing.
    const double base = ReportObject_Width(r, QStringLiteral("TOTAL_Data"));
    double spare = 0;
    for (int k = m + 1; k <= 20; ++k) {
        const QString j = QStringLiteral("J%1").arg(k);
        if (!Report_FindObject(r, j + "_Data"))
            continue;
        spare += base;
        ReportObject_SetVisible(r, j + "_Title", false);
        ReportObject_SetVisible(r, j + "_Data", false);
    }
    // The shown columns share the room of the hidden ones, set side by side from the first one.
    ReportComponent* first = Report_FindObject(r, QStringLiteral("J1_Data"));
    double left = first ? first->left : 0;
    // The test on m keeps the division below from running without columns.
    for (int k = 1; k <= m && m > 0; ++k) {
        const QString j = QStringLiteral("J%1").arg(k);
        ReportComponent* data = Report_FindObject(r, j + "_Data");
        if (!data)
            continue;
        // With a base of 50, eight used columns and twelve hidden ones, spare is 600 and each
        // column becomes 50 + 600 / 8 = 125 wide, filling the same 1000 as twenty columns did.
        const double width = base + spare / m;
        ReportObject_SetWidth(r, j + "_Data", width);
        ReportObject_SetWidth(r, j + "_Title", width);
        data->left = left;
        if (ReportComponent* title = Report_FindObject(r, j + "_Title"))
            title->left = left;
        left += width;
    }
    ReportMemo_SetText(r, QStringLiteral("TOTAL_Data"), Grid_GetCellByCol(t, QStringLiteral("TOTAL"), row));
}

} // namespace mixdesign

#include "report/core/ReportServices.h"

namespace mixdesign {

KesanPrint::KesanPrint() : m_report(std::make_unique<Report>()) {}
// Defined here and not in the header, where Report is only declared: unique_ptr needs the complete
// type to delete it.
KesanPrint::~KesanPrint() = default;

// The path is kept because addRow loads the template again for each row.
bool KesanPrint::begin(const QString& templatePath)
{
    m_template = templatePath;
    m_rows = 0;
    return m_report->loadFromFile(templatePath);
}

// Starting from a newly loaded template gives each page the original widths and visibility, which
// SB_Report_Fill changes. If the template cannot be loaded or has no page, the row is left out and
// not counted.
void KesanPrint::addRow(const KesanReportHeader& h, const QcGridModel& table, int row, const QStringList& worksheet)
{
    Report page;
    if (!page.loadFromFile(m_template) || page.pageCount() == 0)
        return;
    SB_Report_Fill(page, h, table, row, worksheet);
    Report_ClonePage(*m_report, *page.page(0), 1);
    ++m_rows;
}

// Without any added row it returns false before touching the report. Call it once per begin,
// because a second call would remove a filled page.
bool KesanPrint::finish(const std::function<void(Report&)>& applyPrintSettings, const QString& wbOption)
{
    if (m_rows == 0)
        return false;
    if (applyPrintSettings)
        applyPrintSettings(*m_report);
    // The page at index 0 is the unfilled template page that begin loaded. It goes before prepare,
    // and the labels are changed before it too, so that the prepared pages show the final state.
    m_report->removePage(0);
    Report_WBLabels(*m_report, wbOption);
    return m_report->prepare();
}

} // namespace mixdesign
