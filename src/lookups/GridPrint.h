#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QcGrid;
class QcGridModel;
class QWidget;
class Report;
class ReportDataSet;
namespace qcdb {
class QcDatabase;
}

// Prints the visible columns of a grid as a report built at run time: a page header with the layout's title,
// subtitle lines, page number, print date and the approval box with the approvers' signatures; a column-header row
// repeated on every sheet; one data row per record of the caller's data set; a page foot with form number, site name
// and form size. Columns that do not fit the paper's printable width continue on a further report page.
//
// The layout comes from QM_PR (created on first use), the signatures from QM_MER.USERSIGN, printer, paper and margins
// from PR.INI. Approver entries read "title/MER_CD", one per box in box order. The caller owns the report and the
// data set and serves the records: the data set must answer a value request for every printed column's header name
// with that column's text in its current row. The three integers after the data set have no meaning (pass 0);
// rowHeight 0 gives 18. The report is previewed at the end; a database error is shown and nothing is previewed.
void Grid_PrintReport(const QString& buMunCode, const QString& subsiteCd, const QString& printNm,
                      const QStringList& subtitles, QcGridModel& grid, Report& report,
                      const std::shared_ptr<ReportDataSet>& dataSet, int unused1, int unused2, int unused3,
                      int rowHeight, const QStringList& approvers);

// What Grid_PrintReport builds, on a given database and PR.INI, without the preview. siteName is the name printed in
// the page foot. Database errors are thrown (qcdb::DbError) before the report is touched.
void Grid_PrintReportBuild(qcdb::QcDatabase& db, const QString& prIniFile, const QString& siteName,
                           const QString& buMunCode, const QString& subsiteCd, const QString& printNm,
                           const QStringList& subtitles, const QcGridModel& grid, Report& report,
                           const std::shared_ptr<ReportDataSet>& dataSet, int rowHeight, const QStringList& approvers);

// Marks the current row of a grid: the named column's cell in the old row returns to black, normal text; the cell in
// the new row turns blue and bold. The grid is repainted.
void Grid_MoveRowHighlight(QcGrid* grid, int oldRow, int newRow, const QString& colName);

// The preview of the print dialogs and grid reports. Tests install a hook that receives the report instead of the
// modal preview window.
using PrintPreviewHook = std::function<void(Report&)>;
void PrintPreview_SetHook(PrintPreviewHook hook);
// Discards pages prepared earlier, prepares the report and shows it (or hands it to the hook).
void PrintPreview_Show(Report& report, QWidget* parent = nullptr);
