#include "mixdesign/core/KwankeSikGraph.h"

#include <QCoreApplication>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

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
    EXPECT_TRUE(isRed(100, 119)); // fcr 36.0 at y 119, from the Y axis ...
    EXPECT_TRUE(isRed(193, 200)); // ... to C/W 2.283 at x 193, down to the X axis
    EXPECT_TRUE(isBlue(157, 143)); // the line from (129, 163) to (242, 85)
    EXPECT_EQ(QColor(img.pixel(330, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(35, 100)).black(), 255); // the Y axis
    img.save(QCoreApplication::applicationDirPath() + "/../report-out/kwankesik_graph.png");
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
