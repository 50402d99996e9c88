#pragma once

#include "charts/core/ChartDrawing.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class Report;

// The prints of the individual-value and weighing-error charts: the control chart with its X and R pictures, the
// analysis data with the value table, and the blank analysis form. Both forms fill the same objects from the same
// grids; what differs (templates, captions, layout names, the pictures' scale rules) is a PrintLook.
namespace charts {

struct PrintLook
{
    QString chartTemplate, dataTemplate;
    QString chartLayout, dataLayout, blankLayout;
    QString xGraphLabel; // "X 관리도" / "X Bar 관리도"
    QString xLabel;      // "X" / "X(Bar)"
    QString rGraphLabel = QStringLiteral("Rs 관리도");
    QString rLabel = QStringLiteral("Rs");
    QString itemgLabel, itemLabel; // ITEMG_LBL / ITEM_LBL set right after loading (empty: left as designed)
    bool clearRemark = false;      // the chart report empties Remark
    bool dataRemarks = false;      // the analysis data carries Remark_sp too
    GraphSettings graph;
};

PrintLook finenessPrintLook(const QString& chartLayout, const QString& dataLayout, const QString& itemgLabel,
                            const QString& itemLabel);
PrintLook weighingPrintLook();

struct PrintRow
{
    QString no, date, lot;
    QStringList values; // N1 … Nn
    QString navg, rs;
};

// What the grids hold when a print is asked for.
struct PrintData
{
    QString purpose, material, size, unit, su, sl, totalCount, period;
    QString sigma, cp, meanSum, meanMean, rangeSum, rangeMean, defects, defectRate;
    std::array<QString, 5> shown, computed; // X관리도UCL … R관리도CL, HX관리도UCL … HR관리도CL
    QString remarks;                        // the whole text of the remarks memo
    QVector<PrintRow> rows;
};

// Refusals before a template is loaded; empty when the print may go on.
QString chartPrintRefusal(const PrintData& data); // X관리도UCL 0 or empty
QString dataPrintRefusal(const PrintData& data);  // fewer than two rows

// The line of NTITLE and one line of NDATA: four columns of ten characters, right-aligned.
QString printTitleLine();
QString printDataLine(const QStringList& values);

// Each fills a loaded template and returns the notices to show (objects the template lacks, charts refused).
QStringList fillChartReport(Report& report, const PrintLook& look, const PrintData& data);
QStringList fillDataReport(Report& report, const PrintLook& look, const PrintData& data);
// The blank form: only the labels, and the approval box by site option "0000000260".
void fillBlankReport(Report& report, const PrintLook& look, bool approvalBox);

// Graph_Make: the X chart from NAVG and the shown X limits, the R chart from RS (row 1's empty moving range as 0) and
// the shown R limits. A chart whose limits give it no height is refused with a notice and its picture stays empty.
QStringList drawChartPictures(Report& report, const PrintLook& look, const PrintData& data);

} // namespace charts
