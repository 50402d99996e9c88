#include "mixdesign/trial/core/KwankeSikGraph.h"

#include "framework/core/DigitRules.h"
#include "report/core/ReportRender.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

namespace mixdesign {

namespace {

QString pfTrimmed(const QString& format, double v)
{
    return QString::asprintf(format.toLatin1().constData(), v).trimmed();
}

// The axes' scale: values to drawing units.
struct Scale
{
    double top = 0, half = 0;
    int pxY = 0;
    double min = 0, step = 0;
    int pxX = 0;
    // A value far off the axes still lands on a drawable (if invisible) place.
    static int pix(double p) { return RoundToInt(std::clamp(p, -1e6, 1e6)); }
    int yPix(double v) const { return pix((top - v) * pxY / half + pxY / 2 + 5); }
    int xPix(double v) const { return pix((v - min) * pxX / step + 35 + pxX / 2); }
};

void setPen(QPainter& p, const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color);
    pen.setWidth(width);
    pen.setStyle(style);
    p.setPen(pen);
}

// A segment between two stage points, lengthened at both ends by 1/d of its extent.
void segment(QPainter& p, QPoint a, QPoint b, int d)
{
    const int dy = std::abs(a.y() - b.y()) / d;
    p.drawLine(QPoint(a.x() + (a.x() - b.x()) / d, a.y() - dy), QPoint(b.x() + (b.x() - a.x()) / d, b.y() + dy));
}

} // namespace

KwankeSikGraphResult KwankeSik_Graph(const KwankeSikGraphInput& in, int W, int H, QPicture& picture)
{
    KwankeSikGraphResult result;
    picture = QPicture();
    const bool wc = in.kind == RelationKind::WC;
    // The last stage drawn: the scales span the first and the last of them.
    const size_t last = in.points == 2 ? 1 : 2;

    for (double v : {in.x[0], in.x[1], in.x[2], in.y[0], in.y[1], in.y[2], in.lineX1, in.lineY1, in.lineX2, in.lineY2,
                     in.optimum, in.fcr})
        if (!std::isfinite(v)) {
            result.message = QStringLiteral("그래프 값이 올바르지 않습니다. 계산을 중단합니다.");
            return result;
        }
    Scale s;
    const bool rounded = in.scale == KwankeSikScale::Rounded;
    const double a = rounded ? std::trunc(in.y[0] + 1) : in.y[0];
    const double b = rounded ? std::trunc(in.y[last] - 1) : in.y[last];
    s.half = std::abs(a - b) / 2;
    if (s.half == 0) {
        // The record's relation draws nothing for equal end strengths; its stage table already shows why.
        if (rounded)
            result.message =
                QStringLiteral("그래프범위값이 0입니다. 강도평균값이 상하가 바뀐것 같습니다. 계산을 중단합니다.");
        return result;
    }
    s.step = std::abs(in.x[0] - in.x[1]);
    if (!(s.step > 0)) {
        // Stages 1 and 2 at the same X leave the axis without a scale.
        result.message = QStringLiteral("그래프 X축 간격이 0입니다. 단계별 W/C가 같은 것 같습니다. 계산을 중단합니다.");
        return result;
    }
    s.top = a + s.half;
    const double bottom = b - s.half;
    s.pxY = (H - 35) / 5;
    s.min = wc ? in.x[0] - s.step : in.x[last] - s.step;
    const double max = wc ? in.x[last] + s.step : in.x[0] + s.step;
    s.pxX = (W - 30) / 5;

    QPicture pic;
    QPainter p(&pic);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // White paper, then the axes.
    p.fillRect(QRect(0, 0, W, H), Qt::white);
    setPen(p, Qt::black, 2);
    p.drawLine(QPoint(35, H - 35), QPoint(W + 5, H - 35));
    p.drawLine(QPoint(35, 0), QPoint(35, H - 35));

    setPen(p, Qt::black, 1);
    // "굴림체" 9 points: 12 units of the 96-per-inch area.
    QFont font(reportFontFamily(QStringLiteral("굴림체")));
    font.setPixelSize(12);
    font.setBold(false);
    p.setFont(font);
    constexpr int fontHeight = -12; // a font given in points has a negative height: the text is raised by half
    constexpr int fontSize = 9;
    const auto text = [&](int x, int y, const QString& t) {
        p.drawText(QRect(x, y, 200, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
    };
    const auto tick = [&](int x1, int y1, int x2, int y2) { p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Qt::black); };

    for (int i = 0;; ++i) {
        const double v = s.top - i * s.half;
        if (v < bottom - 1e-9)
            break;
        text(0, s.yPix(v) + RoundToInt(fontHeight / 2.0), pfTrimmed(QStringLiteral("%5.1f"), v));
        tick(31, s.yPix(v), 45, s.yPix(v) + 2);
    }
    const QString xFormat = wc ? QStringLiteral("%4.1f") : QStringLiteral("%5.2f");
    for (int i = 0; i < 1000; ++i) {
        const double v = s.min + i * s.step;
        if (v > max + 1e-9)
            break;
        text(s.xPix(v) - fontSize, H - 28, pfTrimmed(xFormat, v));
        tick(s.xPix(v), H - 45, s.xPix(v) + 2, H - 30);
    }
    text(45, s.yPix(in.fcr) - 15, pfTrimmed(in.fcrFormat, in.fcr));
    text(s.xPix(in.optimum) + 5, H - 50, pfTrimmed(xFormat, in.optimum));

    // The stage points, white inside.
    setPen(p, Qt::black, 2);
    p.setBrush(Qt::white);
    QPoint pt[3];
    for (size_t i = 0; i <= last; ++i) {
        pt[i] = QPoint(s.xPix(in.x[i]), s.yPix(in.y[i]));
        p.drawEllipse(QRect(pt[i].x() - 5, pt[i].y() - 5, 10, 10));
    }
    p.setBrush(Qt::NoBrush);
    setPen(p, Qt::black, 1);
    segment(p, pt[0], pt[1], 5);
    if (last == 2) {
        segment(p, pt[1], pt[2], 5);
        segment(p, pt[0], pt[2], 10);
    }

    // The fitted line.
    setPen(p, QColor(0, 0, 255), 5);
    p.drawLine(QPoint(s.xPix(in.lineX1), s.yPix(in.lineY1)), QPoint(s.xPix(in.lineX2), s.yPix(in.lineY2)));

    // Guides from fcr across to the optimum and down to the axis, dashed at width 3.
    setPen(p, QColor(255, 0, 0), 3, Qt::DashLine);
    Canvas_SetGeometricPen(p);
    const int yFcr = s.yPix(in.fcr);
    const int xOpt = s.xPix(in.optimum);
    p.drawLine(QPoint(35, yFcr), QPoint(xOpt, yFcr));
    p.drawLine(QPoint(xOpt, yFcr), QPoint(xOpt, H - 35));
    p.end();

    pic.setBoundingRect(QRect(0, 0, W, H));
    picture = pic;
    result.drawn = true;
    return result;
}

} // namespace mixdesign
