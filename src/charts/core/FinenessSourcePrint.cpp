/*
 * Fills loaded report templates for the X and Rs control charts with the texts the grids hold, and
 * draws the two chart pictures. A PrintLook carries what differs between the kinds of chart, a
 * PrintData what is to be printed. The refusal functions belong before a template is loaded; one
 * of the fill functions then runs on it. Most texts go through put, which collects a notice for an
 * object the template lacks instead of stopping, and drawChartPictures adds its refusals to the
 * same list. Nothing is kept between calls.
 */
#include "charts/core/FinenessSourcePrint.h"

#include "charts/core/FinenessSource.h"
#include "framework/core/DigitRules.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"

#include <QPicture>

#include <algorithm>

namespace charts {

namespace {

// Starts with a blank because the object's name is put directly in front of it.
const QString kMissing = QStringLiteral(" 항목이 리포트에 없습니다.");

// Grid texts can carry leading blanks from a width format ("%6.2f" writes 2.75 as "  2.75"), so
// they are trimmed before being read.
double number(const QString& text)
{
    return StrToFloatSafe(text.trimmed());
}

// A named text of the template; a template without it is named in the notices and the text skipped.
void put(Report& report, const QString& name, const QString& text, QStringList& notices)
{
    // Looked up first, so a missing object costs one notice and the rest of the report is still
    // filled.
    if (!report.findMemo(name)) {
        notices << name + kMissing;
        return;
    }
    ReportMemo_SetText(report, name, text);
}

// A label the template may leave out without a word.
void putQuiet(Report& report, const QString& name, const QString& text)
{
    // The weighing look sets neither label, so the empty test leaves its templates' captions
    // alone.
    if (!text.isEmpty() && report.findMemo(name))
        ReportMemo_SetText(report, name, text);
}

void putLabels(Report& report, const PrintLook& look)
{
    putQuiet(report, QStringLiteral("ITEMG_LBL"), look.itemgLabel);
    putQuiet(report, QStringLiteral("ITEM_LBL"), look.itemLabel);
}

void putHead(Report& report, const PrintData& d, QStringList& notices)
{
    put(report, QStringLiteral("Itemg_nm"), d.material, notices);
    put(report, QStringLiteral("Item_nm"), d.size, notices);
    put(report, QStringLiteral("Danyee"), d.unit, notices);
    put(report, QStringLiteral("Sanghan"), d.su, notices);
    put(report, QStringLiteral("Hahan"), d.sl, notices);
}

// The position in both name tables is the index into PrintData's arrays: X upper, centre and
// lower, then R upper and centre. Tables and arrays have to be reordered together. The R chart has
// no lower limit here; drawChartPictures supplies 0 for it.
void putLimits(Report& report, const PrintData& d, QStringList& notices)
{
    static const char* computed[] = {"HXUCL", "HXCL", "HXLCL", "HRUCL", "HRCL"};
    static const char* shown[] = {"XUCL", "XCL", "XLCL", "RUCL", "RCL"};
    for (int i = 0; i < 5; ++i)
        put(report, QString::fromLatin1(computed[i]), d.computed[i], notices);
    for (int i = 0; i < 5; ++i)
        put(report, QString::fromLatin1(shown[i]), d.shown[i], notices);
}

// Pads but does not cut: "2.75" gets six blanks in front, while a text longer than ten characters
// stays whole and pushes the columns after it to the right.
QString padded(const QString& text)
{
    return text.rightJustified(10, QLatin1Char(' '));
}

// One chart picture, or the notice why it was refused.
bool drawOne(Report& report, const QString& picture, const QVector<double>& values, const std::array<double, 3>& limits,
             int lineCount, const PrintLook& look, QStringList& notices)
{
    const ChartScale scale = chartScale(limits[0], limits[1], limits[2], lineCount, look.graph.scaleByLineCount);
    // Written as a negation so that a scale that is not a number is refused too; top <= bottom
    // would let it through.
    if (!(scale.top > scale.bottom)) {
        // Limits that coincide leave the chart without height: nothing could be placed on it.
        notices << QStringLiteral("UCL 과 CL 동일합니다. 수치를 확인후 다시 하세요!");
        return false;
    }
    const QSize size = ReportPicture_CanvasSize(report, picture);
    if (!size.isValid())
        return false; // a template without the picture prints without it
    QPicture drawing;
    Graph_Draw(drawing, size.width(), size.height(), values, limits, lineCount, 1, look.graph);
    ReportPicture_SetDrawing(report, picture, drawing, QSizeF(size));
    return true;
}

} // namespace

PrintLook finenessPrintLook(const QString& chartLayout, const QString& dataLayout, const QString& itemgLabel,
                            const QString& itemLabel)
{
    // The Rs captions keep the defaults of PrintLook, and dataRemarks stays false, so the analysis
    // data prints without Remark_sp.
    PrintLook look;
    look.chartTemplate = kFinenessChartTemplate;
    look.dataTemplate = kFinenessDataTemplate;
    look.chartLayout = chartLayout;
    look.dataLayout = dataLayout;
    // The blank form shares the layout name of the analysis data; the weighing look has a separate
    // one.
    look.blankLayout = dataLayout;
    look.xGraphLabel = QStringLiteral("X 관리도");
    look.xLabel = QStringLiteral("X");
    look.itemgLabel = itemgLabel;
    look.itemLabel = itemLabel;
    look.clearRemark = true;
    look.graph.limitFormat = QStringLiteral("%6.2f");
    look.graph.scaleByLineCount = false;
    look.graph.numberFromPage = true;
    return look;
}

PrintLook weighingPrintLook()
{
    // Labels and clearRemark keep their defaults, so fillChartReport does not touch the template's
    // Remark for this look.
    PrintLook look;
    look.chartTemplate = QStringLiteral("레미콘재료계량관리도.fr3");
    look.dataTemplate = QStringLiteral("레미콘재료계량관리도분석자료.fr3");
    look.chartLayout = QStringLiteral("레미콘재료계량공정관리도");
    look.dataLayout = QStringLiteral("레미콘재료계량공정관리도분석자료");
    look.blankLayout = QStringLiteral("레미콘재료계량관리도공정관리");
    look.xGraphLabel = QStringLiteral("X Bar 관리도");
    look.xLabel = QStringLiteral("X(Bar)");
    look.dataRemarks = true;
    look.graph.limitFormat = QString(); // the shortest decimal text of each limit
    look.graph.scaleByLineCount = true;
    look.graph.numberFromPage = false;
    return look;
}

QString chartPrintRefusal(const PrintData& data)
{
    // Tests the shown limit, the one that is drawn, not the computed one. A zero R limit does not
    // refuse the print: drawChartPictures then leaves out just the R picture.
    if (number(data.shown[XUcl]) == 0)
        return QStringLiteral("관리도 데이타가 없습니다. 재계산을 먼저 하세요!");
    return QString();
}

QString dataPrintRefusal(const PrintData& data)
{
    // One subgroup is never enough, recalculated or not: saying "재계산" then would send the user round in circles.
    if (data.rows.size() == 1)
        return QStringLiteral("분석데이타가 부족합니다. 분석자료 출력에는 부분군이 2개 이상 필요합니다. (현재 1개)\n"
                              "조회기간을 넓혀 자료를 다시 불러오세요.");
    // The single row is already answered above, so this is reached with no rows at all. Swapping
    // the two tests would give one row the wrong message.
    if (data.rows.size() < 2)
        return QStringLiteral("분석데이타가 없습니다. 재계산을 먼저 하세요!");
    return QString();
}

QString printTitleLine()
{
    // Uses the same padding as printDataLine, which is what puts each heading over its column.
    return padded("n1") + padded("n2") + padded("n3") + padded("n4");
}

QString printDataLine(const QStringList& values)
{
    QString line;
    // QStringList::value gives an empty text past the end, so a row with one value still yields a
    // line of 40 characters, ten for the value and thirty blanks. A fifth value would not be
    // printed.
    for (int i = 0; i < 4; ++i)
        line += padded(values.value(i));
    return line;
}

QStringList drawChartPictures(Report& report, const PrintLook& look, const PrintData& data)
{
    QStringList notices;
    // At most the first 40 rows are plotted, while fillDataReport lists whatever rows it is given.
    const int k = std::min(static_cast<int>(data.rows.size()), 40);
    const std::array<double, 3> x = {number(data.shown[XUcl]), number(data.shown[XCl]), number(data.shown[XLcl])};
    // Without an X limit the function ends before either picture, so a zero here also costs the R
    // chart.
    if (x[0] == 0) {
        notices << QStringLiteral("X관리도UCL 0 입니다. 재계산후 다시 하세요!");
        return notices;
    }
    QVector<double> means, ranges;
    for (int i = 0; i < k; ++i) {
        means << number(data.rows[i].navg);
        ranges << number(data.rows[i].rs);
    }
    drawOne(report, QStringLiteral("X_Graph_Image"), means, x, 3, look, notices);
    // The third limit just fills the array: the R chart is drawn with a line count of 2, the X
    // chart with 3.
    const std::array<double, 3> r = {number(data.shown[RUcl]), number(data.shown[RCl]), 0.0};
    // The X picture is already in the report at this point and stays there when the R chart is
    // refused.
    if (r[0] == 0) {
        notices << QStringLiteral("R관리도UCL 0 입니다. 재계산후 다시 하세요!");
        return notices;
    }
    drawOne(report, QStringLiteral("R_Graph_Image"), ranges, r, 2, look, notices);
    return notices;
}

QStringList fillChartReport(Report& report, const PrintLook& look, const PrintData& d)
{
    QStringList notices;
    putLabels(report, look);
    put(report, QStringLiteral("Kwan_Gubun"), d.purpose, notices);
    putHead(report, d, notices);
    put(report, QStringLiteral("TotCount"), d.totalCount, notices);
    put(report, QStringLiteral("Kikan"), d.period, notices);
    // Remark and Remark_sp are separate objects: this one is emptied, the other receives the
    // remarks text below.
    if (look.clearRemark)
        put(report, QStringLiteral("Remark"), QString(), notices);
    putLimits(report, d, notices);
    put(report, QStringLiteral("Remark_sp"), d.remarks, notices);
    put(report, QStringLiteral("X_Graph_Label"), look.xGraphLabel, notices);
    put(report, QStringLiteral("X_Label"), look.xLabel, notices);
    put(report, QStringLiteral("R_Graph_Label"), look.rGraphLabel, notices);
    put(report, QStringLiteral("R_Label"), look.rLabel, notices);
    // Appends the picture notices after those of the texts, so the user reads them in that order.
    notices << drawChartPictures(report, look, d);
    return notices;
}

QStringList fillDataReport(Report& report, const PrintLook& look, const PrintData& d)
{
    QStringList notices;
    putLabels(report, look);
    putHead(report, d, notices);
    put(report, QStringLiteral("Pchamain"), d.sigma, notices);
    put(report, QStringLiteral("CpValue"), d.cp, notices);
    put(report, QStringLiteral("TotCount"), d.totalCount, notices);
    put(report, QStringLiteral("Kikan"), d.period, notices);
    putLimits(report, d, notices);
    put(report, QStringLiteral("AvgTot"), d.meanSum, notices);
    put(report, QStringLiteral("AvgAvg"), d.meanMean, notices);
    put(report, QStringLiteral("RTot"), d.rangeSum, notices);
    put(report, QStringLiteral("RAvg"), d.rangeMean, notices);
    // Count and rate share one object, the rate on its second line.
    put(report, QStringLiteral("nNotCount"), d.defects + "\n" + d.defectRate, notices);

    // Each column is one text object with a line per row. The rows line up across the objects
    // because every pass adds exactly one entry to each list, empty or not: the Rs texts "",
    // "0.05", "0.12" join to a blank first line, and 0.05 stays beside row 2.
    QStringList no, date, lot, values, navg, rs;
    for (const PrintRow& r : d.rows) {
        no << r.no;
        date << r.date;
        lot << r.lot;
        values << printDataLine(r.values);
        navg << r.navg;
        rs << r.rs;
    }
    put(report, QStringLiteral("NO"), no.join('\n'), notices);
    put(report, QStringLiteral("INSPT_DT"), date.join('\n'), notices);
    put(report, QStringLiteral("LOTNO"), lot.join('\n'), notices);
    put(report, QStringLiteral("NTITLE"), printTitleLine(), notices);
    put(report, QStringLiteral("NDATA"), values.join('\n'), notices);
    put(report, QStringLiteral("NAVG"), navg.join('\n'), notices);
    put(report, QStringLiteral("RS"), rs.join('\n'), notices);
    put(report, QStringLiteral("X_Label"), look.xLabel, notices);
    put(report, QStringLiteral("R_Label"), look.rLabel, notices);
    if (look.dataRemarks)
        put(report, QStringLiteral("Remark_sp"), d.remarks, notices);
    return notices;
}

void fillBlankReport(Report& report, const PrintLook& look, bool approvalBox)
{
    // Values and limits are not written, so those objects keep what the template holds, and no
    // notices arise. The box is set either way, shown or hidden, so the template's own setting
    // does not matter.
    putLabels(report, look);
    ReportObject_SetVisible(report, QStringLiteral("KulJea_Box"), approvalBox);
}

} // namespace charts
