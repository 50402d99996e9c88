// The prints of the strength standard deviation: the internal and external report of the open record and the blank
// form, on "레미콘표준편차.fr3".
#include "mixdesign/analysis/PAS_QCG_0007_01.h"

#include "lookups/ExternalReportOptions.h"
#include "mixdesign/analysis/core/DeviationRecord.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace deviation;

namespace {

ReportMemo* memoOf(Report& report, const QString& name)
{
    ReportComponent* c = report.findObject(name);
    return c && c->kind() == ComponentKind::Memo ? static_cast<ReportMemo*>(c) : nullptr;
}

} // namespace

void TFQCG_0007_01::reportPrepare(Report& report)
{
    // The blank form heads nine specimens on the record's basis.
    if (BinPrintItem->isChecked())
        ReportMemo_SetText(report, u"Kangdo_Title"_s,
                           kangdoTitle(basisOf(header(u"BUMYEE"_s)), kMaxSpecimens).join(u'\n'));
}

void TFQCG_0007_01::reportFill(Report& report)
{
    ReportMemo_SetText(report, u"Data1"_s, design(u"설계번호"_s) + u'\n' + design(u"BEAHAP_GB"_s));
    ReportMemo_SetText(report, u"Data2"_s, header(u"SERKE_CD"_s) + u'\n' + header(u"BEAHAPBI"_s));
    ReportMemo_SetText(report, u"Data3"_s, header(u"SIHUM_DT"_s) + u'\n' + header(u"SIHUMJA_NM"_s));
    const Basis basis = basisOf(header(u"BUMYEE"_s));
    int k = specimenCount(header(u"KANGDOSU"_s));
    if (k < 0)
        k = kMaxSpecimens;
    const int dM = digitsOf(header(u"AVG_SOSU"_s));
    ReportMemo_SetText(report, u"Kesan_Pcha"_s, header(u"KESAN_PCHA"_s));
    ReportMemo_SetText(report, u"Kesan_Avg"_s, header(u"KESAN_AVG"_s));
    ReportMemo_SetText(report, u"PchaCigmaLabel"_s, PchaCigmaLabel->text());
    ReportMemo_SetText(report, u"NCount2Label"_s, NCount2Label->text());
    ReportMemo_SetText(report, u"Remarks"_s, Remark_Sp_Memo->toPlainText());
    // A few specimens are spread over the column rather than crowded at its left edge (the font is fixed-pitch: a
    // character is about half its size wide).
    int width = 6;
    if (const ReportMemo* column = memoOf(report, u"Kangdo_data"_s); column && column->font.size > 0)
        width = kangdoFieldWidth(basis, k, int(column->width / (column->font.size * 96.0 / 72.0 * 0.55)));
    ReportMemo_SetText(report, u"Kangdo_Title"_s, kangdoTitle(basis, k, width).join(u'\n'));

    QStringList no, gubun, data, avg;
    const QcGridModel& g = *Kangdo_gr->model();
    const auto cell = [&g](const QString& name, int row) {
        const int c = g.columnHeaders().indexOf(name);
        return c < 0 ? QString() : g.cellText(c, row);
    };
    for (int row = 1; row < g.rowCount(); ++row) {
        if (cell(u"N_CD"_s, row).isEmpty())
            continue;
        SetCells cells;
        for (int i = 0; i < kMaxSpecimens; ++i)
            cells.kangdo[i] = cell(u"KANGDO%1"_s.arg(i + 1), row);
        const std::array<QString, 3> groups{cell(u"KANGDO3_AVG"_s, row), cell(u"KANGDO6_AVG"_s, row),
                                            cell(u"KANGDO9_AVG"_s, row)};
        no << cell(u"N_CD"_s, row);
        gubun << cell(u"GUBUN"_s, row);
        data << kangdoLine(basis, k, dM, cells, groups, width);
        avg << cell(u"KANGDO_AVG"_s, row);
    }
    ReportMemo_SetText(report, u"N_Cd"_s, no.join(u'\n'));
    ReportMemo_SetText(report, u"Gubun"_s, gubun.join(u'\n'));
    ReportMemo_SetText(report, u"Kangdo_data"_s, data.join(u'\n'));
    ReportMemo_SetText(report, u"Avg"_s, avg.join(u'\n'));
    // The sets spread over the table's height; the four columns keep the spacing of the numbers, so a set's cells
    // stand on one line.
    ReportMemo_SpreadLines(report, u"N_Cd"_s);
    if (const ReportMemo* n = memoOf(report, u"N_Cd"_s)) {
        for (const QString& name : {u"Gubun"_s, u"Kangdo_data"_s, u"Avg"_s})
            if (ReportMemo* m = memoOf(report, name))
                m->lineSpacing = n->lineSpacing;
    }
}
