#include "mixdesign/trial/core/KwankeSikGraph.h"
#include "common/RecordingDevice.h"
#include "common/Shots.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTextItem>
#include <cmath>
#include <gtest/gtest.h>

namespace mixdesign_kwanke_sik_graph_test {

using namespace mixdesign;

namespace {

// The least-squares example: C/W 2.5, 2.22, 2.0 against 40.0, 35.0, 30.5; A −7.28, B 18.94; fcr 36.0 → C/W 2.283.
KwankeSikGraphInput example()
{
    KwankeSikGraphInput in;
    in.kind = RelationKind::CW;
    in.x = {2.5, 2.22, 2.0};
    in.y = {40.0, 35.0, 30.5};
    in.lineX1 = 2.5;
    in.lineY1 = 40.1;
    in.lineX2 = 2.0;
    in.lineY2 = 30.6;
    in.optimum = 2.283;
    in.fcr = 36.0;
    return in;
}

QImage play(const QPicture& pic, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    p.drawPicture(0, 0, pic);
    return img;
}

} // namespace

// On the tab's 345 × 284 image: the fitted line in blue, the fcr guide in red across at fcr's height and down at the
// optimum, white paper elsewhere (positions from the graph's scale: Y from 47 down in steps of 6 over 49 pixels,
// X from 1.72 in steps of 0.28 over 63 pixels).
TEST(KwankeSikGraphTest, ExampleOnTheTabImage)
{
    QPicture pic;
    const KwankeSikGraphResult r = KwankeSik_Graph(example(), 345, 284, pic);
    ASSERT_TRUE(r.drawn) << r.message.toStdString();
    const QImage img = play(pic, 345, 284);
    const auto isRed = [&](int x, int y) { return QColor(img.pixel(x, y)) == QColor(255, 0, 0); };
    const auto isBlue = [&](int x, int y) { return QColor(img.pixel(x, y)) == QColor(0, 0, 255); };
    EXPECT_TRUE(isRed(100, 119));  // fcr 36.0 at y 119, from the Y axis ...
    EXPECT_TRUE(isRed(193, 200));  // ... to C/W 2.283 at x 193, down to the X axis
    EXPECT_TRUE(isBlue(157, 143)); // the line from (129, 163) to (242, 85)
    EXPECT_EQ(QColor(img.pixel(330, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(35, 100)).black(), 255); // the Y axis
    qctest::keepShot(img, "kwankesik_graph");
}

// A graph that cannot be scaled leaves the picture empty and says why; the caller flashes the text.
TEST(KwankeSikGraphTest, NoScaleNoGraph)
{
    struct Case
    {
        std::array<double, 3> x, y;
        const char* message;
    } cases[] = {
        {{2.5, 2.22, 2.0}, {35.4, 33.0, 37.1}, "그래프범위값이 0입니다."}, // Trunc(36.4) = Trunc(36.1)
        {{2.2, 2.2, 2.0}, {40.0, 35.0, 30.5}, "그래프 X축 간격이 0입니다."},
        {{2.5, std::nan(""), 2.0}, {40.0, 35.0, 30.5}, "그래프 값이 올바르지 않습니다."},
    };
    for (const Case& c : cases) {
        KwankeSikGraphInput in = example();
        in.x = c.x;
        in.y = c.y;
        QPicture pic;
        const KwankeSikGraphResult r = KwankeSik_Graph(in, 345, 284, pic);
        EXPECT_FALSE(r.drawn);
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        EXPECT_TRUE(pic.isNull());
    }
    // Strength rising with W/C: top and bottom meet, the graph is still drawn.
    KwankeSikGraphInput rising = example();
    rising.y = {30.5, 35.0, 40.0};
    QPicture pic;
    EXPECT_TRUE(KwankeSik_Graph(rising, 345, 284, pic).drawn);
}

// A relation over two stages (the third had no strength) is drawn from those two alone: whatever the third place
// holds changes nothing, and the scales span the two.
TEST(KwankeSikGraphTest, TwoStagesDrawnFromThemAlone)
{
    auto draw = [](double x3, double y3) {
        KwankeSikGraphInput in = example();
        in.points = 2;
        in.x = {2.5, 2.22, x3};
        in.y = {40.0, 35.0, y3};
        in.lineX2 = 2.22;
        in.lineY2 = 35.0;
        QPicture pic;
        const KwankeSikGraphResult r = KwankeSik_Graph(in, 345, 284, pic);
        EXPECT_TRUE(r.drawn) << r.message.toStdString();
        return play(pic, 345, 284);
    };
    const QImage empty = draw(0, 0);
    EXPECT_EQ(draw(1.5, 90.0), empty);
    EXPECT_EQ(draw(2.0, 30.5), empty);
}

// --- The relation record's scale, replayed on a device that records what reaches it --------------------------------

namespace {

struct Drawn
{
    struct Line
    {
        QLine line;
        QColor colour;
        int width;
        Qt::PenStyle style;
    };
    QList<Line> lines;
    QList<QRect> ticks;    // rectangles filled black
    QList<QRect> ellipses; // the stage points
    QStringList texts;
};

class RecordingEngine : public QPaintEngine, public Drawn
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QPen pen;
    QBrush brush;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & QPaintEngine::DirtyPen)
            pen = s.pen();
        if (s.state() & QPaintEngine::DirtyBrush)
            brush = s.brush();
    }
    void addLine(const QLineF& l) { lines << Line{l.toLine(), pen.color(), pen.width(), pen.style()}; }
    // A picture's replay hands its lines over as two-point polylines.
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mode) override
    {
        if (n == 2 && mode == PolylineMode)
            addLine(QLineF(p[0], p[1]));
    }
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            addLine(l[i]);
    }
    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i)
            if (brush.color() == Qt::black)
                ticks << r[i].toRect();
    }
    // Filled rectangles reach the engine as paths.
    void drawPath(const QPainterPath& path) override
    {
        if (brush.style() == Qt::SolidPattern && brush.color() == Qt::black)
            ticks << path.boundingRect().toRect();
    }
    void drawEllipse(const QRectF& r) override { ellipses << r.toRect(); }
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
};

using RecordingDevice = qctest::RecordingDevice<RecordingEngine>;

Drawn replay(const QPicture& pic)
{
    RecordingDevice device(345, 284);
    {
        QPainter p(&device);
        p.drawPicture(0, 0, pic);
    }
    return static_cast<const Drawn&>(device.engine);
}

// The relation record's W/C example: stages W/C 40, 45, 50 with averages 36.0, 31.5, 27.0; line from (50, 27.2) to
// (40, 36.1); fcr 30.5 at W/C 45.6.
KwankeSikGraphInput relationExample()
{
    KwankeSikGraphInput in;
    in.kind = RelationKind::WC;
    in.scale = KwankeSikScale::Stages;
    in.x = {40, 45, 50};
    in.y = {36.0, 31.5, 27.0};
    in.lineX1 = 50;
    in.lineY1 = 27.2;
    in.lineX2 = 40;
    in.lineY2 = 36.1;
    in.optimum = 45.6;
    in.fcr = 30.5;
    in.fcrFormat = QStringLiteral("%4.1f");
    return in;
}

} // namespace

// On the 345 x 284 image the strength steps by 4.5 from 40.5 over 49 pixels, the W/C by 5 from 35 over 63 pixels.
TEST(KwankeSikGraphTest, RelationScaleOnTheTabImage)
{
    QPicture pic;
    const KwankeSikGraphResult r = KwankeSik_Graph(relationExample(), 345, 284, pic);
    ASSERT_TRUE(r.drawn) << r.message.toStdString();
    const Drawn d = replay(pic);

    QList<int> rows, columns;
    for (const QRect& t : d.ticks) {
        if (t.left() == 31 && t.width() == 14 && t.height() == 2)
            rows << t.top();
        else if (t.top() == 284 - 45 && t.width() == 2 && t.height() == 15)
            columns << t.left();
    }
    EXPECT_EQ(rows, (QList<int>{29, 78, 127, 176, 225}));
    EXPECT_EQ(columns, (QList<int>{66, 129, 192, 255, 318}));
    const QStringList labels{"40.5", "36.0", "31.5", "27.0", "22.5", "35.0",
                             "40.0", "45.0", "50.0", "55.0", "30.5", "45.6"};
    EXPECT_EQ(d.texts, labels);

    QList<QPoint> points;
    for (const QRect& e : d.ellipses)
        points << e.center() + QPoint(1, 1) - QPoint(e.width() % 2, e.height() % 2);
    EXPECT_EQ(points, (QList<QPoint>{{129, 78}, {192, 127}, {255, 176}}));

    const auto linesOf = [&d](const QColor& c, int width) {
        QList<QLine> out;
        for (const Drawn::Line& l : d.lines)
            if (l.colour == c && l.width == width)
                out << l.line;
        return out;
    };
    // The joining segments, lengthened by a fifth (a tenth from stage 1 to 3) beyond their points.
    EXPECT_EQ(linesOf(Qt::black, 1),
              (QList<QLine>{QLine(117, 69, 204, 136), QLine(180, 118, 267, 185), QLine(117, 69, 267, 185)}));
    // Fitted line: W/C 50 at 27.2 (y 174) to W/C 40 at 36.1 (y 77).
    EXPECT_EQ(linesOf(QColor(0, 0, 255), 5), (QList<QLine>{QLine(255, 174, 129, 77)}));
    // Guides at fcr 30.5 (y 138) across to W/C 45.6 (x 200) and down to the axis.
    EXPECT_EQ(linesOf(QColor(255, 0, 0), 3), (QList<QLine>{QLine(35, 138, 200, 138), QLine(200, 138, 200, 249)}));
    for (const Drawn::Line& l : d.lines) {
        if (l.colour == QColor(255, 0, 0)) {
            EXPECT_EQ(l.style, Qt::DashLine);
        }
    }
}

// Equal strengths at the first and the last stage leave nothing to scale: no picture and no message. Equal W/C of
// the first two stages say why nothing is drawn. The trial's scale is the default and draws its own ticks.
TEST(KwankeSikGraphTest, RelationScaleEdges)
{
    QPicture pic;
    KwankeSikGraphInput flat = relationExample();
    flat.y = {31.0, 35.0, 31.0};
    KwankeSikGraphResult r = KwankeSik_Graph(flat, 345, 284, pic);
    EXPECT_FALSE(r.drawn);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(pic.isNull());

    KwankeSikGraphInput noStep = relationExample();
    noStep.x = {45, 45, 50};
    r = KwankeSik_Graph(noStep, 345, 284, pic);
    EXPECT_FALSE(r.drawn);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_TRUE(pic.isNull());

    KwankeSikGraphInput trial = relationExample();
    trial.scale = KwankeSikGraphInput().scale;
    ASSERT_TRUE(KwankeSik_Graph(trial, 345, 284, pic).drawn);
    // From Trunc(37) = 37 down to Trunc(26) = 26: steps of 5.5 from 42.5.
    EXPECT_EQ(replay(pic).texts.mid(0, 5), (QStringList{"42.5", "37.0", "31.5", "26.0", "20.5"}));
}

} // namespace mixdesign_kwanke_sik_graph_test
