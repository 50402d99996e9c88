#include "shipping/dayplan/core/DayPlanPrint.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>

namespace shipping {

namespace {

// The fields of the print's data set: the plan grid's columns by name.
const QStringList& printFields()
{
    static const QStringList fields = {"ORD_NO",   "CUST_NM",   "CUST_CD",      "FILD_NM", "FILD_CD",    "SERKE_NO",
                                       "SERKE_CD", "JAEPUM_CD", "BEAHAPBI",     "ORD_QT",  "ORDOUT_QT",  "CON_GB",
                                       "AIR_GM",   "SLUMP_ST",  "YUMHWAMUL_ST", "B1",      "B2",         "B3",
                                       "AD1",      "AD2",       "AD3",          "REMARK",  "INFILD_TEL", "INFILD_NM"};
    return fields;
}

// Grid pixels to the report's units, as the template was laid out against the grid.
constexpr double kGridToReport = 0.79;

} // namespace

std::shared_ptr<ReportDataSet> dayPlanPrintData(const QcGridModel& plan)
{
    auto data = std::make_shared<ReportDataSet>(QStringLiteral("frxUserDataSet1_QCC_0001_03"), printFields());
    // Records are numbered as the grid's rows, the first after the caption row.
    QList<QHash<QString, QString>> rows(plan.rowCount());
    for (int row = 1; row < plan.rowCount(); ++row)
        for (const QString& field : printFields())
            rows[row].insert(field, Grid_GetCellByCol(plan, field, row));
    data->walkRows(1, [rows = std::move(rows)](int row, const QString& field) -> QVariant {
        return row >= 0 && row < rows.size() ? QVariant(rows[row].value(field)) : QVariant(QString());
    });
    data->rangeEndCount = plan.rowCount();
    return data;
}

void dayPlanPrintFill(Report& report, const QcGridModel& plan, const QString& orderDay)
{
    struct Column
    {
        ReportComponent* label;
        ReportComponent* data;
    };
    QList<Column> shown;
    for (int col = 1; col < plan.colCount(); ++col) {
        const QString name = plan.columnHeaders().value(col);
        ReportComponent* label = report.findObject(name + QStringLiteral("_Label"));
        ReportComponent* data = report.findObject(name + QStringLiteral("_Data"));
        if (!label || !data)
            continue;
        const int width = plan.colWidth(col);
        for (ReportComponent* c : {label, data}) {
            c->visible = width > 0;
            if (width > 0)
                c->width = width * kGridToReport;
        }
        if (width > 0)
            shown.append(Column{label, data});
    }
    // With the optional columns shown the row is wider than the paper. Rather than letters too small to read, a
    // plan row then takes two or more lines, headings the same: the columns keep their widths and order, and a
    // column that would pass the printable width starts the next line.
    ReportPage* page = report.pageCount() > 0 ? report.page(0) : nullptr;
    const double printable = page ? page->printableWidth() : 0;
    ReportBand* labelBand = shown.isEmpty() ? nullptr : dynamic_cast<ReportBand*>(shown.first().label->parent());
    ReportBand* dataBand = shown.isEmpty() ? nullptr : dynamic_cast<ReportBand*>(shown.first().data->parent());
    if (page && labelBand && dataBand) {
        const double labelHeight = shown.first().label->height, dataHeight = shown.first().data->height;
        int line = 0;
        double x = 0;
        for (const Column& c : shown) {
            const double w = std::min(c.label->width, printable);
            if (x > 0 && x + w > printable + 0.01) {
                ++line;
                x = 0;
            }
            c.label->width = c.data->width = w;
            c.label->left = c.data->left = x;
            c.label->top = line * labelHeight;
            c.data->top = line * dataHeight;
            x += w;
        }
        labelBand->height = std::max(labelBand->height, (line + 1) * labelHeight);
        dataBand->height = std::max(dataBand->height, (line + 1) * dataHeight);
    }
    if (ReportMemo* day = report.findMemo(QStringLiteral("ORD_DT")))
        day->text = orderDay;
}

} // namespace shipping
