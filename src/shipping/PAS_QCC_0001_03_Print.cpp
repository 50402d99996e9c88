#include "shipping/PAS_QCC_0001_03.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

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
    QList<ReportComponent*> shown;
    double rowWidth = 0;
    for (int col = 1; col < b.colCount(); ++col) {
        const QString name = b.columnHeaders().value(col);
        ReportComponent* label = report.findObject(name + QStringLiteral("_Label"));
        ReportComponent* data = report.findObject(name + QStringLiteral("_Data"));
        if (!label || !data)
            continue;
        const int width = b.colWidth(col);
        for (ReportComponent* c : {label, data}) {
            c->visible = width > 0;
            if (width > 0) {
                c->width = width * kGridToReport;
                shown << c;
            }
        }
        if (width > 0)
            rowWidth += width * kGridToReport;
    }
    // With every optional column shown the grid is wider than the paper: the row is narrowed to the printable width,
    // its letters with it, rather than running off the page.
    ReportPage* page = report.pageCount() > 0 ? report.page(0) : nullptr;
    if (page && rowWidth > page->printableWidth()) {
        const double scale = page->printableWidth() / rowWidth;
        for (ReportComponent* c : shown) {
            c->width *= scale;
            if (auto* memo = dynamic_cast<ReportMemo*>(c))
                memo->font.size *= scale;
        }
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
        printFill(r);
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, QStringLiteral("레미콘출하예정표"));
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}
