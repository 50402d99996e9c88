/*
 * Turns a sieve grid into a grading chart and paints it through one routine that serves direct
 * drawing, vector pictures and bitmaps alike. GradingCurve_Draw reads the rows through
 * GradingCurve_Sieves, has GradingCurve_X place each sieve by its axis value, and then paints
 * frame, captions, grid lines, labels and curves in that order, so that the curves lie on top.
 * GradingCurve_BandY gives the height of each curve point below 100. GradingCurve_Picture and
 * GradingCurve_Image only prepare a surface and call the drawing routine. No state is kept between
 * calls; the layout comes from GradingCurveArgs, whose cx and cy scale the frame.
 */
#include "framework/quality/core/GradingCurve.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

constexpr int kRoom = 22; // sieves the chart has room for

QFont arial(bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("NanumGothic")});
    f.setPointSize(9);
    f.setBold(bold);
    return f;
}

QFont gulimche()
{
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")});
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

// Text with its top-left corner at (x, y), as the chart's coordinates are given.
void textAt(QPainter& p, int x, int y, const QString& text)
{
    const QFontMetrics fm(p.font());
    // drawText places the baseline at the given point, so the ascent is added to turn a top edge
    // into a baseline.
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

// Measures with the painter's current font, so the font of the text must be set before the call or
// centring goes off.
int textWidth(const QPainter& p, const QString& text)
{
    return QFontMetrics(p.font()).horizontalAdvance(text);
}

// A pen with square ends and bevelled joins, as the chart's grid lines are drawn.
QPen geometricPen(const QColor& colour, int width, Qt::PenStyle style)
{
    QPen pen(colour, width, style, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// Both modes get scales and sieve labels; only "화면" adds the title, side captions and legend. Any
// other mode leaves the frame, the grid lines and the curves.
bool isGraphical(const QString& mode)
{
    return mode == u"그리드" || mode == u"화면";
}

} // namespace

// The defaults carry the mode "그리드", so this set draws no title or legend, despite its name.
GradingCurveArgs GradingCurveArgs::screen()
{
    return GradingCurveArgs{};
}

// Uses the mode "화면", which switches on title, captions and legend. They need the wider margins:
// the side captions start at left - 60 = 0 and the title at top - 45 = 15. The frame becomes 22 *
// 20 = 440 by 20 * 11 = 220.
GradingCurveArgs GradingCurveArgs::report()
{
    GradingCurveArgs a;
    a.left = 60;
    a.top = 60;
    a.cx = 20;
    a.cy = 11;
    a.mode = QStringLiteral("화면");
    return a;
}

QList<GradingCurveSieve> GradingCurve_Sieves(const QcGridModel& c_gr, const SieveGridNames& names, bool trimLabels,
                                             const QString& testColumn)
{
    QList<GradingCurveSieve> out;
    const int code = Grid_ColByName(c_gr, names.code);
    const int rMax = Grid_ColByName(c_gr, names.rMax);
    const int rMin = Grid_ColByName(c_gr, names.rMin);
    const int up = Grid_ColByName(c_gr, QStringLiteral("그래프상"));
    const int down = Grid_ColByName(c_gr, QStringLiteral("그래프하"));
    const int pass = Grid_ColByName(c_gr, testColumn);
    const int axis = Grid_ColByName(c_gr, QStringLiteral("로그"));
    // One missing column empties the whole list. GradingCurve_Draw checks only the code column
    // itself, so it then still draws the frame with its horizontal lines and returns true.
    if (code < 0 || rMax < 0 || rMin < 0 || up < 0 || down < 0 || pass < 0 || axis < 0)
        return out;
    // Sieve k comes from grid row k + 2, because no row is skipped before the pan row, the limit
    // of 22 or the end of the grid. GradingCurve_Draw relies on this pairing when it adds up the
    // masses.
    for (int r = 2; r < c_gr.rowCount() && out.size() < kRoom; ++r) {
        if (c_gr.cellText(code, r) == QLatin1String(kPanSieveCode))
            break;
        GradingCurveSieve s;
        s.up = trimLabels ? c_gr.cellText(up, r).trimmed() : c_gr.cellText(up, r);
        s.down = trimLabels ? c_gr.cellText(down, r).trimmed() : c_gr.cellText(down, r);
        s.rMax = c_gr.cellText(rMax, r);
        s.rMin = c_gr.cellText(rMin, r);
        // One filled limit is enough for the test value to be read; without both limits the test
        // curve passes over this sieve.
        if (!(s.rMax + s.rMin).isEmpty())
            s.test = c_gr.cellText(pass, r);
        s.axis = StrToFloatSafe(c_gr.cellText(axis, r));
        out << s;
    }
    return out;
}

QList<int> GradingCurve_X(const QList<GradingCurveSieve>& sieves, int frameWidth)
{
    QList<int> xs;
    if (sieves.isEmpty())
        return xs;
    // The frame width less a twenty-fifth stays usable, which keeps the last sieve off the right
    // edge: for 396 that is 396 - 16 = 380.
    const int usable = frameWidth - RoundToInt(frameWidth / 25.0);
    const double l0 = sieves.first().axis;
    const double lLast = sieves.last().axis;
    // With 380 usable and axis values 2, 1.5 and 0, the positions are 0, 0.5 / 2 * 380 = 95 and
    // 380. The equality test also covers a single sieve, where the division would be 0 / 0.
    for (const GradingCurveSieve& s : sieves)
        xs << (l0 == lLast ? 0 : int(std::trunc((l0 - s.axis) / (l0 - lLast) * usable)));
    return xs;
}

// Example with v = 37, top = 30, cy = 9 and penWidth = 2: q = 7 and r = 2, the band runs from Y(7)
// = 147 up to Y(8) = 138, and off = trunc(2 * 9 / 5) = 3. The step s is 12 / 50 = 0.24, the first
// j already reaches v, and the result is 147 - 3 - 0 - 2 = 142. Exactly 100 gives no result, so
// the caller must handle it. A NaN fails the range test as well.
std::optional<int> GradingCurve_BandY(double v, int top, int cy, int penWidth)
{
    // Percentages outside the 20 bands have no place on the chart.
    if (!(v >= 0 && v < 100))
        return std::nullopt;
    const int height = 20 * cy;
    auto Y = [&](int j) { return top + height - j * cy; };
    const int whole = int(std::trunc(v));
    const int q = whole / 5;
    const int r = whole - 5 * q;
    const int off = int(std::trunc(r * double(Y(q) - Y(q + 1)) / 5.0));
    const double s = double(Y(q) + off - Y(q + 1)) / 50.0;
    for (int j = 1; j <= 50; ++j)
        if (j * s + 5 * q + off >= v)
            return Y(q) - off - int(std::trunc((j + 1) * s)) - penWidth;
    return std::nullopt;
}

bool GradingCurve_Draw(QPainter& p, const QcGridModel& c_gr, const SieveGridNames& names, const GradingCurveArgs& a)
{
    const int code = Grid_ColByName(c_gr, names.code);
    // Returns before the painter is touched. GradingCurve_Image repeats this condition, so the two
    // must change together.
    if (code < 0 || c_gr.rowCount() <= 2 || c_gr.cellText(code, 2).isEmpty())
        return false;
    const QList<GradingCurveSieve> sieves = GradingCurve_Sieves(c_gr, names, a.trimLabels, a.testColumn);
    const int W = a.width();
    const int H = a.height();
    const int left = a.left;
    const int top = a.top;
    // True for the mode that report() sets, not for the one that screen() returns.
    const bool screen = a.mode == u"화면";
    const QList<int> xs = GradingCurve_X(sieves, W);

    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.setFont(arial());
    p.drawRect(left, top, W, H);

    if (isGraphical(a.mode)) {
        textAt(p, left - 15, top + H - 10, QStringLiteral("0"));
        textAt(p, left + W + 5, top + H - 10, QStringLiteral("100"));
        textAt(p, left - 25, top - 5, QStringLiteral("100"));
        textAt(p, left + W + 5, top - 5, QStringLiteral("0"));
    }
    if (screen) {
        p.setFont(gulimche());
        // The middle of the frame, since its width is 22 * cx.
        const int mid = left + 11 * a.cx;
        const QString title = QStringLiteral("체 통과율 도표 Gradation Curve of Sieve  Analysis");
        textAt(p, mid - textWidth(p, title) / 2, top - 45, title);
        const QString& axisCaption = a.axisCaption;
        textAt(p, mid - textWidth(p, axisCaption) / 2, top + 22 * a.cy, axisCaption);
        const int heights[] = {top + 5 * a.cy, top + 7 * a.cy, top + 9 * a.cy};
        const QString leftCaption[] = {QStringLiteral("통"), QStringLiteral("과"), QStringLiteral("율")};
        const QString rightCaption[] = {QStringLiteral("남"), QStringLiteral("은"), QStringLiteral("율")};
        for (int i = 0; i < 3; ++i) {
            textAt(p, left - 60, heights[i], leftCaption[i]);
            textAt(p, left + W + a.cx + 25, heights[i], rightCaption[i]);
        }
        textAt(p, left - 58, top + 11 * a.cy, QStringLiteral("%"));
        textAt(p, left + W + a.cx + 28, top + 11 * a.cy, QStringLiteral("%"));

        // The legend is one row under the frame. Its underscore strings are only measured, not
        // drawn: they stand for the line samples, so each sample or caption starts after the width
        // of what precedes it. Changing a caption means changing it in those measured strings too.
        const int y = top + 22 * a.cy;
        const int th = QFontMetrics(p.font()).height() + 2;
        const int lw = textWidth(p, QStringLiteral("____"));
        p.setPen(QPen(a.colour1, 1));
        p.drawLine(left - 60, y + th - 5, left - 60 + lw, y + th - 5);
        p.setPen(QPen(Qt::black, 1));
        QFont normal = p.font();
        normal.setBold(false);
        p.setFont(normal);
        textAt(p, left - 50 + lw, y, QStringLiteral("요망입도"));
        p.setPen(QPen(a.testColour, 2));
        p.drawLine(left - 40 + textWidth(p, QStringLiteral("____요망입도")), y + th - 5,
                   left - 40 + textWidth(p, QStringLiteral("____요망입도  ____")), y + th - 5);
        p.setPen(QPen(Qt::black, 1));
        textAt(p, left - 30 + textWidth(p, QStringLiteral("____요망입도  ____")), y, QStringLiteral("시험입도"));
    }

    p.setFont(arial());
    // The lines for 0 and 100 % are the frame itself. Odd i gives a dotted line at the odd
    // multiples of 5 %, even i a solid one with numbers: i = 4 reads 20 on the left and 80 on the
    // right.
    for (int i = 1; i <= 19; ++i) {
        const int y = top + (20 - i) * a.cy;
        p.setPen(geometricPen(Qt::black, 1, i % 2 ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(left, y, left + W, y);
        if (isGraphical(a.mode) && i % 2 == 0) {
            p.setPen(QPen(Qt::black, 1));
            textAt(p, left - 20, y - 5, QString::number(10 * i / 2));
            textAt(p, left + W + 5, y - 5, QString::number(100 - 10 * i / 2));
        }
    }
    p.setPen(QPen(Qt::black, 1));
    // Starts at 1 because the first sieve lies on the frame's left edge.
    for (int k = 1; k < sieves.size(); ++k)
        p.drawLine(left + xs[k], top, left + xs[k], top + H);
    if (isGraphical(a.mode)) {
        for (int k = 0; k < sieves.size(); ++k) {
            const int x = left + xs[k];
            // The first label gets a fixed shift to the left instead of being centred on its line.
            const int upX = k == 0 ? x - 10 : x - textWidth(p, sieves[k].up) / 2;
            const int downX = k == 0 ? x - 10 : x - textWidth(p, sieves[k].down) / 2;
            textAt(p, upX, top - a.cy - 5, sieves[k].up);
            textAt(p, downX, top + H, sieves[k].down);
        }
    }

    if (!a.blank) {
        // Joins the points of one value across the sieves. A sieve with an empty text or a value
        // outside the bands is passed over, and the next segment starts from the last point kept.
        auto curve = [&](auto value, const QColor& colour, int width) {
            p.setPen(QPen(colour, width, Qt::SolidLine));
            QPoint pen(left + W, top);
            for (int k = 0; k < sieves.size(); ++k) {
                const QString text = value(sieves[k]);
                if (text.isEmpty())
                    continue;
                const double v = StrToFloatSafe(text);
                // A value of 100 only moves the starting point along the top edge without drawing,
                // so the visible curve leaves the top at the last such sieve before it falls.
                if (v == 100) {
                    pen = QPoint(left + xs[k], screen ? top : top + 1);
                    continue;
                }
                const std::optional<int> y = GradingCurve_BandY(v, top, a.cy, width);
                if (!y)
                    continue;
                const QPoint to(left + xs[k], *y);
                if (k > 0)
                    p.drawLine(pen, to);
                pen = to;
            }
        };
        const int limitWidth = screen ? 1 : 2;
        curve([](const GradingCurveSieve& s) { return s.rMax; }, a.colour1, limitWidth);
        curve([](const GradingCurveSieve& s) { return s.rMin; }, a.colour2, limitWidth);
        double massSum = 0;
        // A missing mass column leaves the sum at 0, which hides the test curve just as a grid
        // without masses does; the limit curves are drawn either way.
        const int mass = Grid_ColByName(c_gr, names.mass);
        for (int r = 2; mass >= 0 && r < c_gr.rowCount() && r - 2 < sieves.size(); ++r)
            massSum += StrToFloatSafe(c_gr.cellText(mass, r));
        if (massSum != 0)
            curve([](const GradingCurveSieve& s) { return s.test; }, a.testColour, 2);
    }
    p.restore();
    return true;
}

QSize GradingCurve_Size(const GradingCurveArgs& args)
{
    // For the report() arguments this gives 60 + 440 + 20 + 60 = 580 by 60 + 242 + 40 = 342.
    return QSize(args.left + args.width() + args.cx + 60, args.top + 22 * args.cy + 40);
}

bool GradingCurve_Picture(const QcGridModel& c_gr, const SieveGridNames& names, const GradingCurveArgs& args,
                          QPicture& out)
{
    out = QPicture();
    QPainter p(&out);
    const bool drawn = GradingCurve_Draw(p, c_gr, names, args);
    // The painter must finish before the picture it records into can be replaced or used.
    p.end();
    if (!drawn)
        out = QPicture();
    return drawn;
}

QImage GradingCurve_Image(const QcGridModel& c_gr, const SieveGridNames& names, const GradingCurveArgs& args,
                          double scale)
{
    // The check comes first so that no white image is handed out for an empty grid; it also lets
    // the result of GradingCurve_Draw be ignored below.
    const int code = Grid_ColByName(c_gr, names.code);
    if (code < 0 || c_gr.rowCount() <= 2 || c_gr.cellText(code, 2).isEmpty())
        return QImage();
    const QSize size = GradingCurve_Size(args);
    QImage image(int(size.width() * scale), int(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, scale > 1);
    // The layout stays in unscaled units and the painter enlarges it, so a 580 by 342 chart at
    // scale 2 fills 1160 by 684 pixels.
    p.scale(scale, scale);
    GradingCurve_Draw(p, c_gr, names, args);
    return image;
}
