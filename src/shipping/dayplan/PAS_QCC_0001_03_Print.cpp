#include "shipping/dayplan/PAS_QCC_0001_03.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <algorithm>

// The print of the day plan ("레미콘출하예정표"): one record per plan row, the template's column pairs shown at the
// grid's widths where the grid shows the column and hidden where it does not, so that the printout carries exactly
// the grid's visible columns.

namespace {

// The fields of the print's data set: the plan grid's columns by name.
const QStringList& printFields()
{
    static const QStringList fields = {"ORD_NO",   "CUST_NM",  "CUST_CD", "FILD_NM", "FILD_CD",      "SERKE_NO",
                                       "SERKE_CD", "JAEPUM_CD", "BEAHAPBI", "ORD_QT", "ORDOUT_QT",   "CON_GB",
                                       "AIR_GM",   "SLUMP_ST", "YUMHWAMUL_ST", "B1",  "B2",          "B3",
                                       "AD1",      "AD2",      "AD3",     "REMARK",  "INFILD_TEL",   "INFILD_NM"};
    return fields;
}

// Grid pixels to the report's units, as the template was laid out against the grid.
constexpr double kGridToReport = 0.79;

} // namespace

void TFQCC_0001_03::printFill(Report& report)
{
    const QcGridModel& b = *b_gr->model();
    struct Column
    {
        ReportComponent* label;
        ReportComponent* data;
    };
    QList<Column> shown;
    for (int col = 1; col < b.colCount(); ++col) {
        const QString name = b.columnHeaders().value(col);
        ReportComponent* label = report.findObject(name + QStringLiteral("_Label"));
        ReportComponent* data = report.findObject(name + QStringLiteral("_Data"));
        if (!label || !data)
            continue;
        const int width = b.colWidth(col);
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
        day->text = orderDay();
}

void TFQCC_0001_03::Btn_Print1Click()
{
    guarded([this] {
        commitEdits();
        Report& r = *frxReport1;
        r.clear();
        r.clearDataSets();
        auto data = std::make_shared<ReportDataSet>(QStringLiteral("frxUserDataSet1_QCC_0001_03"), printFields());
        // The records are the plan grid's data rows, the cells' texts as they are shown.
        data->walkRows(1, [this](int row, const QString& field) -> QVariant {
            return Grid_GetCellByCol(*b_gr->model(), field, row);
        });
        data->rangeEndCount = b_gr->model()->rowCount();
        r.addDataSet(data);
        if (!r.loadFromFile(ReportPath + recordDef().reportFile)) {
            MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + recordDef().reportFile);
            return;
        }
        // The settings first: the paper and margins they give decide how many columns a printed line holds.
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, QStringLiteral("레미콘출하예정표"));
        printFill(r);
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}
