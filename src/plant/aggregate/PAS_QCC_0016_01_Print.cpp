/*
 * Decides from the open tabs and the one-sheet flag which print of the combined grading runs, then
 * loads its template with memos and a chart. printKind is the one decision: the file name, the
 * layout, the blank chart and the fill each ask it again, so the flag and the tabs must not change
 * until a print is through. A fill first stages the print grids, then lets TaggedMemoFill look the
 * memos up in them by column and row name. The print grids are members shared by several kinds, so
 * a fill must stage its own before any memo is resolved.
 */
#include "plant/aggregate/PAS_QCC_0016_01.h"

#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "plant/aggregate/core/BlendCharts.h"
#include "plant/aggregate/core/BlendPrintGrids.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QPicture>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The prints of the combined grading: the internal report, the charts, the mixed grading and the one-sheet report,
// each staged from the record's grids into its print grids and the template's memos.

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QString kCfgMass = u"0000000001"_s;

// A chart into a report's picture: its coordinates run from the picture's origin, so the whole drawing, margins
// included, is scaled into the frame (its bounding box alone would cut what lies right and below).
void setChart(ReportPicture* pic, const QPicture& chart)
{
    // The left margin is repeated on the right and the top margin below. A box from x = 10 with
    // width 100 has right() = 109, so the drawing is taken as 109 + 10 = 119 wide.
    const QRect b = chart.boundingRect();
    pic->setDrawing(chart, QSizeF(b.right() + b.left(), b.bottom() + b.top()));
}

// The cell of a print grid by column and row names; nothing when either name is missing.
std::optional<QString> printCell(const QcGridModel& g, const QString& col, const QString& row)
{
    const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
    if (c < 0 || r < 0)
        return std::nullopt;
    // An empty cell comes back as an empty string, not as nothing, so it still counts as a found
    // value.
    return g.cellText(c, r);
}

} // namespace

// The tests run from the strongest condition down. The flag comes first because the one-sheet
// buttons work whichever tab is open, and the inner pages count only while the correction tab is
// in front, since their control keeps a current page when it is hidden.
TFQCC_0016_01::PrintKind TFQCC_0016_01::printKind() const
{
    if (m_oneSheet)
        return PrintKind::OneSheet;
    if (AdvPageControl3->currentWidget() != AdvTabSheet4)
        return PrintKind::Internal;
    QWidget* p = AdvPageControl1->currentWidget();
    if (p == AdvTabSheet5)
        return PrintKind::Diagram;
    if (p == AdvTabSheet15)
        return PrintKind::Mixed;
    if (p == AdvTabSheet8)
        return PrintKind::Curve1;
    if (p == AdvTabSheet9)
        return PrintKind::Curve2;
    // Reached only when the inner control's current page is none of the four tested above.
    return PrintKind::CurveNone;
}

QString TFQCC_0016_01::reportFile() const
{
    switch (printKind()) {
    case PrintKind::Internal:
        return u"레미콘합성입도시험.fr3"_s;
    case PrintKind::Diagram:
        return u"레미콘합성비율결정도.fr3"_s;
    // Without a known curve page the print falls back to the template of the calculated ratios.
    case PrintKind::Curve1:
    case PrintKind::CurveNone:
        return u"레미콘합성입도곡선표보정전.fr3"_s;
    case PrintKind::Curve2:
        return u"레미콘합성입도곡선표보정후.fr3"_s;
    case PrintKind::Mixed:
        return u"레미콘합성입도혼합계산.fr3"_s;
    case PrintKind::OneSheet:
        return u"레미콘합성입도시험한장인쇄.fr3"_s;
    }
    return QString();
}

QString TFQCC_0016_01::printLayout() const
{
    switch (printKind()) {
    case PrintKind::Diagram:
        return u"레미콘골재합성비율결정도"_s;
    // Both curves share one layout although their templates differ; the default below serves the
    // internal and the one-sheet report.
    case PrintKind::Curve1:
    case PrintKind::Curve2:
    case PrintKind::CurveNone:
        return u"레미콘골재합성입도곡선표"_s;
    case PrintKind::Mixed:
        return u"레미콘골재합성혼합입도계산"_s;
    default:
        return u"레미콘골재합성입도시험"_s;
    }
}

void TFQCC_0016_01::Batch_Print1Click(QObject* sender)
{
    m_oneSheet = true;
    // The guard lowers the flag on every way out, an exception included. Otherwise later prints
    // from the tabs would still come out as the one-sheet report.
    auto reset = qScopeGuard([this] { m_oneSheet = false; });
    Btn_Print1Click(sender);
}

void TFQCC_0016_01::Batch_Print2Click()
{
    // The same one-sheet print, run inside externalPrint. The flag is raised only when the
    // callback runs, not when the button is clicked.
    externalPrint([this] { Batch_Print1Click(Batch_Print2); });
}

// The blank form of a chart print still shows the chart's frame.
void TFQCC_0016_01::reportPrepare(Report& report)
{
    // formDef() hands out one static definition for the whole class, so the name stays in it after
    // the print. It is therefore set before the early returns below, for blank and filled prints
    // alike.
    formDef().printLayoutName = printLayout();
    // A filled print gets its chart in reportFill, so only the blank form draws here.
    if (!BinPrintItem->isChecked())
        return;
    ReportPicture* pic = report.findPicture(u"Picture1"_s);
    if (!pic)
        return;
    const PrintKind kind = printKind();
    QPicture blank;
    bool drawn = false;
    // Kinds without a branch here leave drawn false, and the template's picture stays as it is.
    // The final true is what sets these calls apart from the ones in fillChart.
    if (kind == PrintKind::Diagram)
        drawn =
            ::RatioChart_Draw(*c_gr->model(), *Sub_d_gr->model(), blank, ChartFrame::screen(), ChartMode::Screen, true);
    else if (kind == PrintKind::Curve1 || kind == PrintKind::Curve2 || kind == PrintKind::CurveNone)
        drawn = ::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), blank, kBlue, kBlue, kRed, ChartFrame::screen(),
                                  ChartMode::Screen, 1, true);
    if (drawn)
        setChart(pic, blank);
}

void TFQCC_0016_01::reportFill(Report& report)
{
    switch (printKind()) {
    case PrintKind::Internal:
        fillInternal(report);
        break;
    case PrintKind::Diagram:
    case PrintKind::Curve1:
    case PrintKind::Curve2:
    case PrintKind::CurveNone:
        fillChart(report);
        break;
    case PrintKind::Mixed:
        fillMixed(report);
        break;
    case PrintKind::OneSheet:
        fillOneSheet(report);
        break;
    }
}

// The material's mass pattern: option "0000000001" as a digit rule (empty reads "1").
QString TFQCC_0016_01::massFormat() const
{
    // The option is asked for the item code now in the header, so the pattern can differ from one
    // material to the next.
    const QString v = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgMass, QString(), named(u"ITEM_CD"_s));
    return DigitRule_Format(v.isEmpty() ? u"1"_s : v);
}

void TFQCC_0016_01::remarks(Report& report)
{
    // Trimming serves only the test: remarks of nothing but blanks leave SP_MEMO alone, while real
    // ones go in with their own spaces and line breaks.
    if (Memo1->toPlainText().trimmed().isEmpty())
        return;
    if (ReportMemo* m = report.findMemo(u"SP_MEMO"_s))
        m->text = Memo1->toPlainText();
}

namespace {

// A name a print grid lacks is told, and its memo keeps the template's text.
TaggedMemoFill::Resolver toldGrid(QWidget* form, const QcGridModel& g, bool told,
                                  const std::function<QString(const QString&, const QString&, QString)>& decorate = {})
{
    // The grid is held by reference and must outlive the fill; the other captures are copies. If
    // both names are missing, only the column is told.
    return [form, &g, told, decorate](const QString& col, const QString& row) -> std::optional<QString> {
        const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
        if (c < 0 || r < 0) {
            if (told)
                MessageBox::info(form, c < 0 ? col : row);
            return std::nullopt;
        }
        return decorate ? decorate(col, row, g.cellText(c, r)) : g.cellText(c, r);
    };
}

} // namespace

void TFQCC_0016_01::fillInternal(Report& report)
{
    QcGridModel& a = *a_gr->model();
    PrintGrid_FillInternal(*c_gr->model(), a, *pr1_gr);
    const QString pattern = massFormat();
    IpdoGrid_Layout(*IPDO_GR, false);
    TaggedMemoFill fill;
    // Header values are found by column alone, so the row name of the binding is ignored.
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Internal);
    });
    fill.grid(u"IPDO_GR"_s, toldGrid(this, *IPDO_GR, true));
    // Four aggregates fill one page (two column groups, two blocks); a record holds no more. No aggregate with
    // results leaves the template's own texts.
    const int pages = (InternalReport_AggregateCount(a, *c_gr->model()) + 3) / 4;
    // The page count rounds up: 0 aggregates give (0 + 3) / 4 = 0, while 1 to 4 give 1. The memo
    // fill is handed over as a callback, not run here, because it reads IPDO_GR, which this call
    // has to fill first.
    InternalReport_Fill(*pr1_gr, *c_gr->model(), pattern, pages, *IPDO_GR,
                        [&](int) { fill.fill(report, TaggedMemoFill::Unresolved::Keep); });
    remarks(report);
}

void TFQCC_0016_01::fillChart(Report& report)
{
    const PrintKind kind = printKind();
    // The diagram and the first curve take set 1, the second curve set 2, and CurveNone 0. The
    // drawing further down has no such third case and uses set 1 for CurveNone.
    const int set = kind == PrintKind::Diagram || kind == PrintKind::Curve1 ? 1 : kind == PrintKind::Curve2 ? 2 : 0;
    Pr4Grid_Fill(*c_gr->model(), *PR4_GR, set);
    QcGridModel& a = *a_gr->model();
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Chart);
    });
    // printCell stays silent about a missing name, where toldGrid would show a message.
    fill.grid(u"PR4_GR"_s, [this](const QString& col, const QString& row) { return printCell(*PR4_GR, col, row); });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    if (ReportPicture* pic = report.findPicture(u"Picture1"_s)) {
        // Drawn into a local picture, so the charts shown on the form and their stored pictures
        // stay untouched.
        QPicture chart;
        bool drawn = false;
        if (kind == PrintKind::Diagram)
            drawn =
                ::RatioChart_Draw(*c_gr->model(), *Sub_d_gr->model(), chart, ChartFrame::screen(), ChartMode::Screen);
        else
            drawn = ::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), chart, kBlue, kBlue, kRed,
                                      ChartFrame::screen(), ChartMode::Screen, kind == PrintKind::Curve2 ? 2 : 1);
        if (drawn)
            setChart(pic, chart);
    }
    remarks(report);
}

void TFQCC_0016_01::fillMixed(Report& report)
{
    QcGridModel& a = *a_gr->model();
    PrintGrid_FillMixed(*c_gr->model(), a, *Sub_d_gr->model(), *PR2_GR, *PR3_GR);
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::Mixed);
    });
    fill.grid(u"PR2_GR"_s, [this](const QString& col, const QString& row) { return printCell(*PR2_GR, col, row); });
    fill.grid(u"PR3_GR"_s, [this](const QString& col, const QString& row) -> std::optional<QString> {
        // A missing name is passed on as nothing, so BlendMemo_MixedValue is given only cells that
        // exist.
        const std::optional<QString> v = printCell(*PR3_GR, col, row);
        if (!v)
            return v;
        return BlendMemo_MixedValue(row, *v);
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
}

void TFQCC_0016_01::fillOneSheet(Report& report)
{
    QcGridModel& a = *a_gr->model();
    // This comes first because the steps after it read its results: SheetReport_Fill takes pr1_gr,
    // and SheetColumns_Fit takes PR2_GR.
    PrintGrid_FillBatch(*c_gr->model(), a, *Sub_d_gr->model(), *pr1_gr, *PR2_GR);
    IpdoGrid_Layout(*IPDO_GR, true);
    SheetReport_Fill(*pr1_gr, massFormat(), *IPDO_GR);

    // The combined-grading table closes up over sieves without a standard.
    QList<MemoBox> chea, btchea;
    // Entry 0 is an empty filler so that chea[n] is column n. Positions are divided by fr1cm for
    // the fit and multiplied back afterwards; a column missing from the template keeps its place
    // in the list as an empty box.
    for (int n = 0; n <= 13; ++n) {
        ReportMemo* m = n > 0 ? report.findMemo(u"chea"_s + QString::number(n)) : nullptr;
        chea << (m ? MemoBox{m->left / fr1cm, m->width / fr1cm} : MemoBox{});
        btchea << MemoBox{};
    }
    SheetColumns_Fit(*PR2_GR, chea, btchea);
    for (int n = 1; n <= 13; ++n) {
        if (ReportMemo* m = report.findMemo(u"chea"_s + QString::number(n))) {
            m->left = chea[n].left * fr1cm;
            m->width = chea[n].width * fr1cm;
        }
        // These memos must be moved before the tagged memos are placed below, because that loop
        // reads its positions from them.
        if (ReportMemo* m = report.findMemo(u"btchea"_s + QString::number(n))) {
            m->left = btchea[n].left * fr1cm;
            m->width = btchea[n].width * fr1cm;
        }
    }

    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) -> std::optional<QString> {
        return BlendMemo_HeaderValue(a, col, BlendPrint::OneSheet);
    });
    fill.grid(u"IPDO_GR"_s, [this](const QString& col, const QString& row) -> std::optional<QString> {
        QString c = col;
        // The template's names are mapped to those of the one-sheet grid: a column "남은량누계1" is
        // looked up as "통과량1". A message about a missing column therefore names the replaced one.
        c.replace(u"남은량누계"_s, u"통과량"_s);
        return toldGrid(this, *IPDO_GR, true)(c, row);
    });
    fill.grid(u"PR2_GR"_s, toldGrid(this, *PR2_GR, true, [](const QString&, const QString& row, QString v) {
                  return row == u"체크기" ? SieveName_WithUnit(v) : v;
              }));
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);

    // The PR2_GR memos stand in the columns of their sieve: "시방입도" as wide as the column, the values as they
    // are, column 13 at 0.9 cm.
    for (ReportMemo* m : report.allMemos()) {
        QString col, row, grid;
        // The order of the tests matters: grid and row hold a binding only once parseBinding has
        // succeeded. Memos of the row "체크기" are left where the template has them.
        if (m->tag != 1 || !TaggedMemoFill::parseBinding(m->tagStr, &col, &row, &grid) || grid != u"PR2_GR" ||
            row == u"체크기")
            continue;
        // The number in the column name picks the btchea memo to line up with; without a number or
        // such a memo, the value stays put.
        const QString n = NumericPart(col);
        ReportMemo* box = n.isEmpty() ? nullptr : report.findMemo(u"btchea"_s + n);
        if (!box)
            continue;
        // Tested before the column number, so "시방입도" in column 13 takes the box's width and not
        // 0.9 cm.
        if (row == u"시방입도")
            m->width = box->width;
        else if (n == u"13")
            m->width = 0.9 * fr1cm;
        m->left = box->left;
    }
    if (ReportPicture* pic = report.findPicture(u"Picture1"_s)) {
        QPicture chart;
        // Always set 2, the final ratios, whichever curve tab is open.
        if (::BlendCurve_Draw(*c_gr->model(), *Sub_d_gr->model(), chart, kBlue, kBlue, kRed, ChartFrame::screen(),
                              ChartMode::Screen, 2))
            setChart(pic, chart);
    }
}

