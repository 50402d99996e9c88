/*
 * Draws two sieve charts: a diagram from which the blending ratios of up to four aggregates are
 * found, and the curve of a combined grading within its band. The geometry routines read the sieve
 * grid into plotted sieves and collect lines, frames and texts; the painter replays that list in
 * order, and the draw routines record it as a picture. Outside screen mode a diagram that is not
 * blank also writes its ratios and their sum into the ratio grid. The curves of sets 1 and 2 are
 * refused while the sums they rest on are blank, so the ratios have to be there first.
 */
#include "plant/aggregate/core/BlendCharts.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "widgets/core/QcGridModel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPicture>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxPlotted = 21;
const QString kArial = u"Arial"_s;
const QString kGulim = u"굴림체"_s;

QFont chartFont(const QString& family, bool bold)
{
    QFont f(family);
    // A pixel size keeps the text equal on devices of different resolution: 9 * 96 / 72 = 12.
    f.setPixelSize(12); // 9 pt on the 96-dpi canvas the positions are given for
    f.setBold(bold);
    return f;
}

int textWidth(const QString& text, const QString& family = kArial, bool bold = false)
{
    // Measured with the font the painter will use; centred and right-aligned labels depend on both
    // coming from chartFont.
    return QFontMetrics(chartFont(family, bold)).horizontalAdvance(text);
}
int textHeight(const QString& family = kArial, bool bold = false)
{
    return QFontMetrics(chartFont(family, bold)).height();
}

QString cell(const QcGridModel& g, const QString& col, int row)
{
    return Grid_GetCellByCol(g, col, row);
}

// One plotted sieve: its labels above and below the frame, its band, the texts to be plotted and
// its distance x in pixels from the frame's left edge.
struct Plotted
{
    QString up, down, rMax, rMin;
    QString values[4]; // diagram: 통과율1회..4회; curve: R_MAX, R_MIN, the set's combined passing
    int x = 0;
};

// The chart being built: sieves are read once, and each drawing step appends to the geometry.
// Items are painted in the order they were added, so later ones lie on top.
struct Chart
{
    explicit Chart(const ChartFrame& frame) : f(frame), W(frame.width()), H(frame.height()) {}
    ChartFrame f;
    int W = 0, H = 0;
    QList<Plotted> sieves; // i = 1..Y at index i - 1
    ChartGeometry g;

    void line(QPoint a, QPoint b, const QColor& c = Qt::black, int width = 1, Qt::PenStyle style = Qt::SolidLine)
    {
        ChartItem it;
        it.kind = ChartItem::Kind::Line;
        it.p1 = a;
        it.p2 = b;
        it.color = c;
        it.width = width;
        it.style = style;
        g.items << it;
    }
    void text(int x, int y, const QString& t, const QColor& c = Qt::black, const QString& family = kArial,
              bool bold = false)
    {
        ChartItem it;
        it.kind = ChartItem::Kind::Text;
        it.p1 = QPoint(x, y);
        it.text = t;
        it.color = c;
        it.family = family;
        it.bold = bold;
        g.items << it;
    }
};

// Plotted sieves (rows from 2 up to the pan that carry a band text) and their positions (the rows whose band adds up
// to something other than 0, at the band's middle).
void readSieves(Chart& ch, const QcGridModel& c_gr, bool diagram, int set)
{
    QList<int> xs;
    for (int r = 2; r < c_gr.rowCount(); ++r) {
        const double sum = StrToFloatSafe(cell(c_gr, u"R_MAX"_s, r)) + StrToFloatSafe(cell(c_gr, u"R_MIN"_s, r));
        if (sum == 0)
            continue;
        const double m = sum / 2.0;
        // The diagram runs from 0 at the left to 100 at the right, the curve the other way round.
        // With a band of 90 to 100 on a frame 400 wide, m is 95 and x is 380 in the diagram, 20 in
        // the curve.
        xs << (diagram ? RoundToInt(ch.W / 100.0 * m) : RoundToInt((100.0 - m) * ch.W / 100.0));
    }
    for (int r = 2; r < c_gr.rowCount() && ch.sieves.size() < kMaxPlotted; ++r) {
        // The pan ends the plotted sieves; it has no place on either chart.
        if (cell(c_gr, u"SIEVE_CD"_s, r) == u"9000")
            break;
        Plotted p;
        p.rMax = cell(c_gr, u"R_MAX"_s, r);
        p.rMin = cell(c_gr, u"R_MIN"_s, r);
        // The test is on the texts, not their sum: a band written as 0 and 0 is still plotted,
        // although it added no position above.
        if (p.rMax.isEmpty() && p.rMin.isEmpty())
            continue;
        p.up = cell(c_gr, u"그래프상"_s, r).trimmed();
        p.down = cell(c_gr, u"그래프하"_s, r).trimmed();
        if (diagram) {
            for (int k = 0; k < 4; ++k)
                p.values[k] = cell(c_gr, u"통과율%1회"_s.arg(k + 1), r);
        } else {
            p.values[0] = p.rMax;
            p.values[1] = p.rMin;
            p.values[2] = cell(c_gr, u"조립률%1"_s.arg(set), r);
        }
        // Positions are handed out by count, the third plotted sieve taking the third position;
        // when they run out, x is 0, the left edge.
        p.x = xs.value(ch.sieves.size(), 0);
        ch.sieves << p;
    }
}

// Frame, titles and the blank-form word; false when the chart stops there (blank form).
bool drawFrame(Chart& ch, bool diagram, ChartMode mode, bool blank)
{
    const int L = ch.f.left, T = ch.f.top, s = ch.f.step;
    ChartItem rect;
    rect.kind = ChartItem::Kind::Rect;
    rect.p1 = QPoint(L, T);
    rect.p2 = QPoint(L + ch.W + (diagram ? 1 : 0), T + ch.H);
    ch.g.items << rect;
    if (mode == ChartMode::Screen) {
        auto centred = [&](const QString& t, int y) {
            ch.text(L + ch.W / 2 - textWidth(t, kGulim, true) / 2, y, t, Qt::black, kGulim, true);
        };
        centred(u"체 통과율 도표 Gradation Curve of Sieve  Analysis"_s, T - 45);
        centred(u"체의호칭치수 (mm)"_s, T + 22 * s);
        ch.text(L - 45, T + 5 * s, u"통"_s, Qt::black, kGulim, true);
        ch.text(L - 45, T + 7 * s, u"과"_s, Qt::black, kGulim, true);
        ch.text(L - 45, T + 9 * s, u"율"_s, Qt::black, kGulim, true);
        ch.text(L - 43, T + 11 * s, u"%"_s, Qt::black, kGulim, true);
    }
    // A blank form ends after the frame and its word, and false tells the caller to add no grid,
    // curves or ratios.
    if (blank) {
        ch.text(L + ch.W / 2 - textWidth(u"그 래 프"_s, kGulim, true) / 2, T + ch.H / 2 + textHeight(kGulim, true) / 2,
                u"그래프"_s, Qt::black, kGulim, true);
        return false;
    }
    return true;
}

// Grid lines with their labels, sieve lines and sieve labels.
void drawGrid(Chart& ch, bool diagram)
{
    const int L = ch.f.left, T = ch.f.top, s = ch.f.step;
    ch.text(L - 15, T + ch.H - 10, u"0"_s);
    ch.text(L - 25, T - 5, u"100"_s);
    // Each step stands for 5 %: j = 4 is a solid line labelled 10 * (4 / 2) = 20, and odd lines
    // are dotted without a label. This matches the plotted values only if the frame is 20 steps
    // high. The labels 0 and 100 are written above because the loop leaves out both edges.
    for (int j = 1; j <= 19; ++j) {
        const int y = T + ch.H - j * s;
        ch.line(QPoint(L, y), QPoint(L + ch.W, y), Qt::black, 1, j % 2 ? Qt::DotLine : Qt::SolidLine);
        if (j % 2 == 0)
            ch.text(L - 20, y - 5, QString::number(10 * (j / 2)));
    }
    // The diagram draws no line for its first sieve; with a band of 100 that sieve lies on the
    // frame's right edge.
    for (int i = diagram ? 2 : 1; i <= ch.sieves.size(); ++i) {
        const int x = L + ch.sieves[i - 1].x;
        ch.line(QPoint(x, T), QPoint(x, T + ch.H), Qt::black, 1, Qt::DotLine);
    }
    for (int i = 1; i <= ch.sieves.size(); ++i) {
        const Plotted& p = ch.sieves[i - 1];
        const int x = L + p.x;
        auto place = [&](const QString& t) {
            const int w = textWidth(t);
            // The first label is not centred: in the diagram it starts at its sieve, in the curve
            // it ends there, which leads it outwards from the plot.
            if (i == 1)
                return diagram ? x : x - w;
            return x - w / 2;
        };
        ch.text(place(p.up), T - s - 5, p.up);
        ch.text(place(p.down), diagram ? T + ch.H + 5 : T + ch.H, p.down);
    }
}

// A polyline through the values of the plotted sieves (value slot v).
void drawValues(Chart& ch, int v, const QColor& color, int width, ChartMode mode)
{
    const int L = ch.f.left, T = ch.f.top;
    // This corner is used as a starting point only when the first sieve's value is blank, since
    // any value there moves the pen.
    QPoint pen(L + ch.W, T);
    for (int i = 1; i <= ch.sieves.size(); ++i) {
        const QString t = ch.sieves[i - 1].values[v];
        const int x = L + ch.sieves[i - 1].x;
        // A blank value leaves the pen where it is, so the next segment bridges the gap.
        if (t.trimmed().isEmpty())
            continue;
        const double value = StrToFloatSafe(t);
        // At 100 % only the pen moves, so no line is drawn along the top edge and the polyline
        // starts from the last sieve that still passes everything. In grid mode that start is one
        // pixel inside the frame.
        if (value == 100) {
            pen = QPoint(x, mode == ChartMode::Grid ? T + 1 : T);
            continue;
        }
        // The line is raised by its own width: with T = 50, H = 400, a value of 40 and width 2, y
        // is 50 + 400 - 160 - 2 = 288.
        const QPoint pt(x, RoundToInt(T + ch.H - value * ch.H / 100.0 - width));
        if (i > 1)
            ch.line(pen, pt, color, width);
        pen = pt;
    }
}

// Nothing is drawn while the grid holds no sieve.
bool hasSieves(const QcGridModel& c_gr)
{
    // Sieve rows begin at row 2, so a grid of two rows or fewer has none.
    return c_gr.rowCount() > 2 && !cell(c_gr, u"SIEVE_CD"_s, 2).trimmed().isEmpty();
}

// Tells whether material k takes part: its masses over the first Y sieve rows must not add up to
// 0. With Y = 8 these are rows 2 to 9.
bool hasMasses(const QcGridModel& c_gr, int k, int Y)
{
    double sum = 0;
    for (int r = 2; r <= Y + 1 && r < c_gr.rowCount(); ++r)
        sum += StrToFloatSafe(cell(c_gr, u"SIEVE_AMT%1"_s.arg(k), r));
    return sum != 0;
}

// Finds the boundary between each pair of neighbouring materials, where what the first retains
// equals what the second passes. The boundary's share of the chart's width is the level left for
// the materials after it, and each ratio is the drop from the previous level. Levels of 60.4 and
// 25.0 give the ratios 39.6, 35.4 and, as the remainder, 25.0.
RatioSearch search(const Chart& ch, const QcGridModel& c_gr)
{
    RatioSearch out;
    out.drawable = true;
    const int L = ch.f.left, T = ch.f.top, W = ch.W, H = ch.H;
    const int Y = int(ch.sieves.size());
    // Past the last sieve both position and passing count as 0, which gives the search one closing
    // interval from the last sieve to the chart's left edge.
    auto xAt = [&](int i) { return i <= Y ? double(ch.sieves[i - 1].x) : 0.0; };
    auto pass = [&](int k, int i) { return i <= Y ? StrToFloatSafe(ch.sieves[i - 1].values[k - 1]) : 0.0; };
    double J = 100.0;
    int s0 = 1;
    int Y0 = T;
    bool x0Set = false;
    double X0 = 0;
    int n = 0;
    for (int a = 1; a <= 3; ++a) {
        // A pair lacking either material is passed over without being counted, so n numbers the
        // pairs that are present, not the materials.
        if (!hasMasses(c_gr, a, Y) || !hasMasses(c_gr, a + 1, Y))
            continue;
        ++n;
        bool found = false;
        for (int M = s0; M <= Y && !found; ++M) {
            const double pa = pass(a, M), pa1 = pass(a, M + 1), pb = pass(a + 1, M), pb1 = pass(a + 1, M + 1);
            // Where the second material's passing does not change, the interval is skipped as a
            // place for the boundary.
            if (pb == pb1)
                continue;
            const double dx = (xAt(M) - xAt(M + 1)) / 1000.0;
            const double da = (pa - pa1) / 1000.0;
            const double db = (pb - pb1) / 1000.0;
            // Walks the interval in thousandths, both passings falling in a straight line. From 40
            // to 10 and from 90 to 70, q = 584 gives A = 22 and B = 78, the first step where 100 -
            // A equals B. Between x = 300 and x = 200 that is X = 241.6, and on a width of 400 the
            // level is 60.4.
            for (int q = 1; q <= 1000; ++q) {
                const int A = RoundToInt(pa - q * da);
                const int B = RoundToInt(pb - q * db);
                double X = xAt(M) - q * dx;
                // A and B are rounded separately and can both drop in one step, taking their sum
                // from 101 to 99; accepting B + 1 keeps such a crossing from being missed. Once X0
                // is set, points to its right are refused.
                if (!(100 - A == B || 100 - A == B + 1) || (x0Set && X0 < X))
                    continue;
                found = true;
                if (M + 1 == Y) {
                    X0 = X;
                    x0Set = true;
                }
                // A boundary found in the closing interval is moved back onto the last sieve.
                if (M == Y && xAt(Y) >= X)
                    X = xAt(Y);
                RatioBoundary b;
                b.pair = a;
                b.interval = M;
                b.q = q;
                b.A = A;
                b.B = B;
                b.X = X;
                b.a = RoundDigits(1, X * 100.0 / W);
                b.lineX = L + RoundToInt(X);
                // This is the height of the diagonal at the boundary, because the level is the
                // same percentage across and up.
                b.yL = RoundToInt(T + H - H / 100.0 * b.a);
                out.boundaries << b;
                // A pair without a boundary leaves an empty ratio, so that later ratios keep the
                // index of their pair.
                while (out.ratios.size() < n - 1) {
                    out.ratios << QString();
                    out.labelY << 0;
                }
                out.ratios << QString::asprintf("%6.1f", J - b.a);
                // The label stands halfway between the previous level and this one, the stretch
                // its ratio covers.
                out.labelY << Y0 + (b.yL - Y0) / 2;
                J = b.a;
                Y0 = b.yL;
                // The next pair starts in this same interval, not at the first sieve, so its
                // boundary is sought from here on towards the finer sieves.
                s0 = M;
                break;
            }
        }
    }
    // The last material gets what is left. With no boundary found J is still 100, so the remainder
    // is 100.0; at 0 nothing is added.
    if (J != 0) {
        ++n;
        while (out.ratios.size() < n - 1) {
            out.ratios << QString();
            out.labelY << 0;
        }
        out.ratios << QString::asprintf("%6.1f", J);
        out.labelY << Y0 + (T + H - Y0) / 2;
    }
    return out;
}

} // namespace

QColor Aggregate_Color(int k)
{
    switch (k) {
    case 1:
        return QColor(255, 0, 255);
    case 2:
        return QColor(0, 128, 128);
    case 3:
        return QColor(0, 0, 255);
    case 4:
        return QColor(0, 255, 0);
    default:
        return Qt::black;
    }
}

RatioSearch RatioChart_Search(const QcGridModel& c_gr, const ChartFrame& frame)
{
    // Runs the whole diagram for its ratios alone and drops the geometry. The stored ratios can
    // stay empty, since grid mode labels with the ratios found.
    RatioSearch out;
    RatioChart_Geometry(c_gr, {}, frame, ChartMode::Grid, false, out);
    return out;
}

ChartGeometry RatioChart_Geometry(const QcGridModel& c_gr, const QStringList& storedRatios, const ChartFrame& frame,
                                  ChartMode mode, bool blank, RatioSearch& found)
{
    found = RatioSearch();
    Chart ch(frame);
    if (!hasSieves(c_gr))
        return ch.g;
    const int L = frame.left, T = frame.top, s = frame.step, W = ch.W, H = ch.H;
    // The screen needs room around the frame for titles and labels; the other modes declare just
    // the frame, and their picture grows to what is painted.
    ch.g.size = mode == ChartMode::Screen ? QSize(W + 100, H + 200) : QSize(W, H);
    readSieves(ch, c_gr, true, 0);
    if (!drawFrame(ch, true, mode, blank)) {
        found.drawable = true;
        return ch.g;
    }
    // The diagonal turns a boundary's distance from the left into an equal percentage of height,
    // at which its level is drawn.
    ch.line(QPoint(L, T + H), QPoint(L + W, T));
    if (mode != ChartMode::Screen) {
        for (int k = 1; k <= 4; ++k) {
            const QString t = u"자재%1"_s.arg(k);
            const int w = textWidth(t);
            ch.text(L + W + 60, T + k * s, t, Aggregate_Color(k));
            ch.line(QPoint(L + W + 70 + w, T + k * s + 7), QPoint(L + W + 80 + w, T + k * s + 7), Aggregate_Color(k),
                    10);
        }
    }
    drawGrid(ch, true);
    const int Y = int(ch.sieves.size());
    for (int k = 1; k <= 4; ++k)
        if (hasMasses(c_gr, k, Y))
            drawValues(ch, k - 1, Aggregate_Color(k), 2, mode);
    found = search(ch, c_gr);
    // A boundary's level runs from the boundary to the chart's right edge: past it, the label of the ratio stands.
    for (const RatioBoundary& b : found.boundaries) {
        ch.line(QPoint(b.lineX, T), QPoint(b.lineX, T + H));
        ch.line(QPoint(b.lineX, b.yL), QPoint(L + W, b.yL), QColor(255, 0, 0));
    }
    for (int n = 0; n < found.ratios.size(); ++n) {
        if (found.ratios[n].isEmpty())
            continue;
        // On screen the label shows the ratio stored in the ratio grid, while its position still
        // comes from the search; a missing stored value leaves only the percent sign.
        const QString label = mode == ChartMode::Screen ? storedRatios.value(n) + u"%"_s : found.ratios[n] + u"%"_s;
        ch.text(L + W + 5, found.labelY[n], label);
        // A report scales the picture by its size: the label stands whole in it.
        if (mode == ChartMode::Screen)
            ch.g.size.setWidth(std::max(ch.g.size.width(), L + W + 5 + textWidth(label)));
    }
    return ch.g;
}

ChartGeometry BlendCurve_Geometry(const QcGridModel& c_gr, const QColor& upper, const QColor& lower,
                                  const QColor& curve, const ChartFrame& frame, ChartMode mode, int set, bool blank)
{
    Chart ch(frame);
    if (!hasSieves(c_gr))
        return ch.g;
    const int L = frame.left, T = frame.top, s = frame.step;
    // An empty size on screen leaves the picture with the bounds of what was painted.
    ch.g.size = mode == ChartMode::Screen ? QSize() : QSize(ch.W, ch.H);
    readSieves(ch, c_gr, false, set);
    if (!drawFrame(ch, false, mode, blank))
        return ch.g;
    if (mode == ChartMode::Screen) {
        const int h = textHeight(kArial);
        // The legend's strokes are lines whose lengths and places are measured from underscores,
        // so the spacing follows the font. One stroke in the upper limit's colour stands for the
        // band.
        const int y = T + 22 * s + h - 3;
        ch.line(QPoint(L - 45, y), QPoint(L - 45 + textWidth(u"____"_s), y), upper, 1);
        ch.text(L - 45 + textWidth(u"____  "_s), T + 22 * s, u"요망입도"_s);
        ch.line(QPoint(L - 40 + textWidth(u"____  요망입도"_s), y),
                QPoint(L - 40 + textWidth(u"____  요망입도  ____"_s), y), curve, 2);
        ch.text(L - 30 + textWidth(u"____  요망입도  ____"_s), T + 22 * s, u"시험입도"_s);
    }
    drawGrid(ch, false);
    const int bandWidth = mode == ChartMode::Grid ? 2 : 1;
    // The slots are those filled by readSieves for a curve: upper limit, lower limit, combined
    // passing. The combined curve comes last so that it lies over the band.
    drawValues(ch, 0, upper, bandWidth, mode);
    drawValues(ch, 1, lower, bandWidth, mode);
    drawValues(ch, 2, curve, 2, mode);
    return ch.g;
}

void ChartGeometry_Paint(const ChartGeometry& geometry, QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartItem& it : geometry.items) {
        switch (it.kind) {
        case ChartItem::Kind::Line: {
            QPen pen(it.color, it.width, it.style, Qt::SquareCap, Qt::BevelJoin);
            p.setPen(pen);
            p.drawLine(it.p1, it.p2);
            break;
        }
        case ChartItem::Kind::Rect:
            p.setPen(QPen(it.color, it.width));
            p.setBrush(Qt::NoBrush);
            // A QRect made from two corners is one pixel larger each way than their distance, and
            // drawRect adds the pen again; taking one off puts the outline exactly on p2.
            p.drawRect(QRect(it.p1, it.p2).normalized().adjusted(0, 0, -1, -1));
            break;
        case ChartItem::Kind::Text:
            p.setPen(it.color);
            p.setFont(chartFont(it.family.isEmpty() ? kArial : it.family, it.bold));
            // The item's point is the top left of the text, not its baseline. The box is only a
            // generous area to align in, and text beyond it is not cut.
            p.drawText(QRect(it.p1, QSize(2000, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, it.text);
            break;
        }
    }
}

namespace {
// The geometry recorded as a picture, at least as large as its declared size.
QPicture picture(const ChartGeometry& g)
{
    QPicture pic;
    {
        // The painter has its own block because it must finish recording before the picture's
        // bounds are read or the picture is returned.
        QPainter p(&pic);
        ChartGeometry_Paint(g, p);
    }
    // Uniting the two keeps labels painted outside the declared size within the picture.
    if (!g.size.isEmpty())
        pic.setBoundingRect(QRect(QPoint(0, 0), g.size).united(pic.boundingRect()));
    return pic;
}
} // namespace

bool RatioChart_Draw(const QcGridModel& c_gr, QcGridModel& Sub_d_gr, QPicture& target, const ChartFrame& frame,
                     ChartMode mode, bool blank)
{
    // The stored ratios are read before anything is written, and a missing row or column counts as
    // an empty text.
    const int row = Grid_RowByName(Sub_d_gr, u"계산된배합비"_s);
    QStringList stored;
    for (int k = 1; k <= 4; ++k) {
        const int col = Grid_ColByName(Sub_d_gr, u"자재%1"_s.arg(k));
        stored << (row >= 0 && col >= 0 ? Sub_d_gr.cellText(col, row) : QString());
    }
    RatioSearch found;
    const ChartGeometry g = RatioChart_Geometry(c_gr, stored, frame, mode, blank, found);
    // Without sieves the caller's picture and the ratio grid stay as they were.
    if (g.items.isEmpty())
        return false;
    target = picture(g);
    if (mode == ChartMode::Screen || blank || row < 0)
        return true;
    // Ratio n goes to material n + 1. An empty one leaves its cell unchanged, so an earlier value
    // there still counts in the sum.
    for (int n = 0; n < found.ratios.size() && n < 4; ++n) {
        const int col = Grid_ColByName(Sub_d_gr, u"자재%1"_s.arg(n + 1));
        if (col >= 0 && !found.ratios[n].isEmpty())
            Sub_d_gr.setCellText(col, row, found.ratios[n]);
    }
    // The sum is taken after the cells are written and shown as a whole number. Filling it is also
    // what lets BlendCurve_Draw go ahead for set 1.
    const double sum = StrToFloatSafe(RatioRow_SumText(Sub_d_gr, u"계산된배합비"_s));
    Grid_SetCellByNames(Sub_d_gr, u"합계"_s, u"계산된배합비"_s, FormatNumber(u"#0"_s, sum));
    return true;
}

bool BlendCurve_Draw(const QcGridModel& c_gr, const QcGridModel& Sub_d_gr, QPicture& target, const QColor& upper,
                     const QColor& lower, const QColor& curve, const ChartFrame& frame, ChartMode mode, int set,
                     bool blank)
{
    auto sumBlank = [&](const QString& row) {
        return Grid_GetCellByRow(Sub_d_gr, Grid_ColByName(Sub_d_gr, u"합계"_s), row).trimmed().isEmpty();
    };
    // Set 1 rests on the calculated ratios, set 2 on the corrected ones as well; other sets are
    // not checked. The test comes before blank is considered, so it holds for a blank form too,
    // and a refusal leaves the target picture untouched.
    if (set == 1 && sumBlank(u"계산된배합비"_s))
        return false;
    if (set == 2 && (sumBlank(u"계산된배합비"_s) || sumBlank(u"최종보정배합비"_s)))
        return false;
    const ChartGeometry g = BlendCurve_Geometry(c_gr, upper, lower, curve, frame, mode, set, blank);
    if (g.items.isEmpty())
        return false;
    target = picture(g);
    return true;
}
