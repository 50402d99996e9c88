#pragma once

#include <QString>
#include <memory>

class QcGridModel;
class Report;
class ReportDataSet;

// The print of the day plan ("레미콘출하예정표"): one record per plan row, the template's column pairs shown at the
// grid's widths where the grid shows the column and hidden where it does not, so that the printout carries exactly
// the grid's visible columns.

namespace shipping {

// The print's data set ("frxUserDataSet1_QCC_0001_03"): the plan grid's data rows, each cell's text as it is shown,
// taken when the print starts.
std::shared_ptr<ReportDataSet> dayPlanPrintData(const QcGridModel& plan);

// Lays the template's columns out as the plan grid shows them and writes the day into "ORD_DT". Columns the grid
// hides are hidden; a row wider than the printable width goes on in further lines, headings the same. The print
// settings are applied first: the paper and margins decide how many columns a line holds.
void dayPlanPrintFill(Report& report, const QcGridModel& plan, const QString& orderDay);

} // namespace shipping
