/*
 * Turns a combined-grading record into a filled report: its values are staged in print grids, the
 * template's tagged memos are resolved against those grids by column and row name, and for the
 * kinds with a chart a drawing goes into "Picture1". recordFill picks one fill routine by the
 * record's kind; blankFill draws an empty chart instead. The order inside a routine matters, since
 * a grid has to be staged before the memos bound to it are filled. A name that resolves to nothing
 * leaves its memo as the template has it.
 */
#include "plant/aggregate/core/CombinedGradingPrint.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "plant/aggregate/core/BlendCharts.h"
#include "plant/aggregate/core/BlendPrintGrids.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/core/QcGridModel.h"

#include <QPicture>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace combinedPrint {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// A chart into a report's picture: its coordinates run from the picture's origin, so the whole drawing, margins
// included, is scaled into the frame (its bounding box alone would cut what lies right and below).
void setChart(ReportPicture* pic, const QPicture& chart)
{
    // QRect::right() is left + width - 1, so right + left repeats the left margin on the right
    // side. A box with left 10 and width 100 has right 109 and gives a drawing 119 wide: 10 before
    // the box, 100 for it, 9 after. The height works the same way from top and bottom.
    const QRect b = chart.boundingRect();
    pic->setDrawing(chart, QSizeF(b.right() + b.left(), b.bottom() + b.top()));
}

// The cell of a print grid by column and row names; nothing when either name is missing.
std::optional<QString> printCell(const QcGridModel& g, const QString& col, const QString& row)
{
    // A missing name and an empty cell are different results: nullopt keeps the template's text,
    // while an empty cell comes back as an empty string and counts as a value.
    const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
    if (c < 0 || r < 0)
        return std::nullopt;
    return g.cellText(c, r);
}

// A name a print grid lacks is told, and its memo keeps the template's text.
TaggedMemoFill::Resolver toldGrid(QStringList& told, const QcGridModel& g, bool tell,
                                  const std::function<QString(const QString&, const QString&, QString)>& decorate = {})
{
    // The lambda holds told and g by reference and looks cells up only when a memo is filled, so
    // both must outlive the TaggedMemoFill that it is registered with. The grid may still be
    // staged after registering.
    return [&told, &g, tell, decorate](const QString& col, const QString& row) -> std::optional<QString> {
        const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
        if (c < 0 || r < 0) {
            // When both names are missing only the column is told. Nothing removes duplicates, so
            // a name used by several memos is listed once for each of them.
            if (tell)
                told << (c < 0 ? col : row);
            return std::nullopt;
        }
        return decorate ? decorate(col, row, g.cellText(c, r)) : g.cellText(c, r);
    };
}

void putRemarks(Report& report, const QString& remarks)
{
    if (remarks.trimmed().isEmpty())
        return;
    if (ReportMemo* m = report.findMemo(u"SP_MEMO"_s))
        m->text = remarks;
}

void fillInternal(Report& report, const CombinedGradingPrint& r, PrintGrids& g, QStringList& told)
{
    QcGridModel& a = r.header;
    PrintGrid_FillInternal(r.sieves, a, g.pr1);
    const QString pattern = r.massFormat;
    IpdoGrid_Layout(g.ipdo, false);
    TaggedMemoFill fill;
    // Header bindings are resolved by column name alone; the row part of the binding is ignored.
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Internal);
    });
    fill.grid(u"IPDO_GR"_s, toldGrid(told, g.ipdo, true));
    // Four aggregates fill one page (two column groups, two blocks); a record holds no more. No aggregate with
    // results leaves the template's own texts.
    const int pages = (InternalReport_AggregateCount(a, r.sieves) + 3) / 4;
    // The memos are filled from inside the callback, because g.ipdo is staged by this call and the
    // resolver reads whatever the grid holds at that moment. For the page count, 1 to 4 aggregates
    // give (1 + 3) / 4 = 1 up to (4 + 3) / 4 = 1, and 0 gives 3 / 4 = 0.
    InternalReport_Fill(g.pr1, r.sieves, pattern, pages, g.ipdo,
                        [&](int) { fill.fill(report, TaggedMemoFill::Unresolved::Keep); });
    putRemarks(report, r.remarks);
}

void fillChart(Report& report, const CombinedGradingPrint& r, PrintGrids& g)
{
    const Kind kind = r.kind;
    // Diagram and Curve1 stage ratio set 1, Curve2 set 2, CurveNone 0. The curve drawing further
    // down makes its own choice, where CurveNone goes with 1.
    const int set = kind == Kind::Diagram || kind == Kind::Curve1 ? 1 : kind == Kind::Curve2 ? 2 : 0;
    Pr4Grid_Fill(r.sieves, g.pr4, set);
    QcGridModel& a = r.header;
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Chart);
    });
    fill.grid(u"PR4_GR"_s, [&g](const QString& col, const QString& row) { return printCell(g.pr4, col, row); });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    if (ReportPicture* pic = report.findPicture(u"Picture1"_s)) {
        QPicture chart;
        bool drawn = false;
        if (kind == Kind::Diagram)
            drawn = ::RatioChart_Draw(r.sieves, r.blend, chart, ChartFrame::screen(), ChartMode::Screen);
        else
            drawn = ::BlendCurve_Draw(r.sieves, r.blend, chart, kBlue, kBlue, kRed, ChartFrame::screen(),
                                      ChartMode::Screen, kind == Kind::Curve2 ? 2 : 1);
        // A chart that reports nothing drawn leaves the template's picture as it is.
        if (drawn)
            setChart(pic, chart);
    }
    putRemarks(report, r.remarks);
}

void fillMixed(Report& report, const CombinedGradingPrint& r, PrintGrids& g)
{
    QcGridModel& a = r.header;
    PrintGrid_FillMixed(r.sieves, a, r.blend, g.pr2, g.pr3);
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Mixed);
    });
    fill.grid(u"PR2_GR"_s, [&g](const QString& col, const QString& row) { return printCell(g.pr2, col, row); });
    fill.grid(u"PR3_GR"_s, [&g](const QString& col, const QString& row) -> std::optional<QString> {
        const std::optional<QString> v = printCell(g.pr3, col, row);
        // The missing cell has to be passed on before the value is formatted, since dereferencing
        // an empty optional is undefined.
        if (!v)
            return v;
        return BlendMemo_MixedValue(row, *v);
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
}

void fillOneSheet(Report& report, const CombinedGradingPrint& r, PrintGrids& g, QStringList& told)
{
    QcGridModel& a = r.header;
    PrintGrid_FillBatch(r.sieves, a, r.blend, g.pr1, g.pr2);
    IpdoGrid_Layout(g.ipdo, true);
    SheetReport_Fill(g.pr1, r.massFormat, g.ipdo);

    // The combined-grading table closes up over sieves without a standard.
    QList<MemoBox> chea, btchea;
    // Entry 0 is a placeholder so that index n matches the memos "chea" + n and "btchea" + n.
    // Positions are held in centimetres here and turned back into report units with fr1cm
    // afterwards.
    for (int n = 0; n <= 13; ++n) {
        ReportMemo* m = n > 0 ? report.findMemo(u"chea"_s + QString::number(n)) : nullptr;
        chea << (m ? MemoBox{m->left / fr1cm, m->width / fr1cm} : MemoBox{});
        btchea << MemoBox{};
    }
    // Needs g.pr2 already staged by PrintGrid_FillBatch. The btchea boxes go in as defaults, not
    // with the positions the template gives them.
    SheetColumns_Fit(g.pr2, chea, btchea);
    for (int n = 1; n <= 13; ++n) {
        if (ReportMemo* m = report.findMemo(u"chea"_s + QString::number(n))) {
            m->left = chea[n].left * fr1cm;
            m->width = chea[n].width * fr1cm;
        }
        if (ReportMemo* m = report.findMemo(u"btchea"_s + QString::number(n))) {
            m->left = btchea[n].left * fr1cm;
            m->width = btchea[n].width * fr1cm;
        }
    }

    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::OneSheet);
    });
    fill.grid(u"IPDO_GR"_s, [&g, &told](const QString& col, const QString& row) -> std::optional<QString> {
        QString c = col;
        // A binding to 남은량누계 is answered from the 통과량 column of the staged grid, so a column named
        // 남은량누계2 is looked up as 통과량2. A missing column is therefore told under the replaced name.
        c.replace(u"남은량누계"_s, u"통과량"_s);
        return toldGrid(told, g.ipdo, true)(c, row);
    });
    fill.grid(u"PR2_GR"_s, toldGrid(told, g.pr2, true, [](const QString&, const QString& row, QString v) {
                  return row == u"체크기" ? SieveName_WithUnit(v) : v;
              }));
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);

    // The PR2_GR memos stand in the columns of their sieve: "시방입도" as wide as the column, the values as they
    // are, column 13 at 0.9 cm.
    for (ReportMemo* m : report.allMemos()) {
        QString col, row, grid;
        // Only memos bound to PR2_GR are moved, and the 체크기 captions keep their place. This has to
        // run after the btchea memos were fitted above, because their final left and width are
        // read back from the report.
        if (m->tag != 1 || !TaggedMemoFill::parseBinding(m->tagStr, &col, &row, &grid) || grid != u"PR2_GR" ||
            row == u"체크기")
            continue;
        const QString n = NumericPart(col);
        ReportMemo* box = n.isEmpty() ? nullptr : report.findMemo(u"btchea"_s + n);
        if (!box)
            continue;
        // The order of the tests matters for column 13: its 시방입도 memo takes the column's width,
        // and only its other rows get 0.9 cm.
        if (row == u"시방입도")
            m->width = box->width;
        else if (n == u"13")
            m->width = 0.9 * fr1cm;
        m->left = box->left;
    }
    if (ReportPicture* pic = report.findPicture(u"Picture1"_s)) {
        QPicture chart;
        if (::BlendCurve_Draw(r.sieves, r.blend, chart, kBlue, kBlue, kRed, ChartFrame::screen(), ChartMode::Screen, 2))
            setChart(pic, chart);
    }
}

} // namespace

QString reportFile(Kind kind)
{
    switch (kind) {
    case Kind::Internal:
        return u"레미콘합성입도시험.fr3"_s;
    case Kind::Diagram:
        return u"레미콘합성비율결정도.fr3"_s;
    case Kind::Curve1:
    case Kind::CurveNone:
        return u"레미콘합성입도곡선표보정전.fr3"_s;
    case Kind::Curve2:
        return u"레미콘합성입도곡선표보정후.fr3"_s;
    case Kind::Mixed:
        return u"레미콘합성입도혼합계산.fr3"_s;
    case Kind::OneSheet:
        return u"레미콘합성입도시험한장인쇄.fr3"_s;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a newly added kind.
    return QString();
}

QString printLayout(Kind kind)
{
    switch (kind) {
    case Kind::Diagram:
        return u"레미콘골재합성비율결정도"_s;
    case Kind::Curve1:
    case Kind::Curve2:
    case Kind::CurveNone:
        return u"레미콘골재합성입도곡선표"_s;
    case Kind::Mixed:
        return u"레미콘골재합성혼합입도계산"_s;
    // Internal and OneSheet share this name; a new kind without a case of its own would also get
    // it, and with it their settings.
    default:
        return u"레미콘골재합성입도시험"_s;
    }
}

void blankFill(Report& report, const CombinedGradingPrint& r)
{
    ReportPicture* pic = report.findPicture(u"Picture1"_s);
    if (!pic)
        return;
    const Kind kind = r.kind;
    QPicture blank;
    bool drawn = false;
    // The trailing true asks for the blank form of the chart. Internal, Mixed and OneSheet match
    // neither branch, so drawn stays false and their picture is not touched.
    if (kind == Kind::Diagram)
        drawn = ::RatioChart_Draw(r.sieves, r.blend, blank, ChartFrame::screen(), ChartMode::Screen, true);
    else if (kind == Kind::Curve1 || kind == Kind::Curve2 || kind == Kind::CurveNone)
        drawn = ::BlendCurve_Draw(r.sieves, r.blend, blank, kBlue, kBlue, kRed, ChartFrame::screen(), ChartMode::Screen,
                                  1, true);
    if (drawn)
        setChart(pic, blank);
}

// Only Internal and OneSheet collect missing names; for the chart kinds and Mixed the returned
// list is always empty.
QStringList recordFill(Report& report, const CombinedGradingPrint& r, const PrintGrids& grids)
{
    QStringList told;
    // PrintGrids consists of references, so this copy still points at the caller's grids: the
    // staging overwrites them and stays there after the call.
    PrintGrids g = grids;
    switch (r.kind) {
    case Kind::Internal:
        fillInternal(report, r, g, told);
        break;
    case Kind::Diagram:
    case Kind::Curve1:
    case Kind::Curve2:
    case Kind::CurveNone:
        fillChart(report, r, g);
        break;
    case Kind::Mixed:
        fillMixed(report, r, g);
        break;
    case Kind::OneSheet:
        fillOneSheet(report, r, g, told);
        break;
    }
    return told;
}

} // namespace combinedPrint
