#include "charts/core/ChartDrawing.h"
#include "common/Shots.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace charts_chart_drawing_test {

using namespace charts;

namespace {

QImage render(const QPicture& picture, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawPicture(0, 0, picture);
    p.end();
    return image;
}

bool hasColour(const QImage& image, QRect area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(ChartDrawing, PagesOfFortySubgroups)
{
    const QVector<ChartPage> pages = chartPages(85);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].first, 0);
    EXPECT_EQ(pages[0].count, 40);
    EXPECT_EQ(pages[2].first, 80);
    EXPECT_EQ(pages[2].count, 5);
    EXPECT_EQ(chartPages(40).size(), 1);
    EXPECT_TRUE(chartPages(0).isEmpty());
}

TEST(ChartDrawing, PointsLimitsAndOffScaleBoxes)
{
    // X chart 2.5 / 0.5 / -1.5 drawn on 3.0 .. -2.0: a mean of 3.2 is a red box hanging from the frame's top, a mean
    // of -2.4 a box standing on its bottom, 0.5 a point on the green centre line.
    const int w = 600, h = 220;
    QPicture picture;
    GraphSettings s;
    s.scaleByLineCount = true;
    Graph_Draw(picture, w, h, {3.2, 0.5, -2.4}, {2.5, 0.5, -1.5}, 3, 1, s);
    const QImage image = render(picture, w, h);
    qctest::keepShot(image, "chart_x");
    const int x1 = static_cast<int>(50 + 1 * (w - 100) / 41.0), x3 = static_cast<int>(50 + 3 * (w - 100) / 41.0);
    const QColor red(255, 0, 0), green(0, 128, 0);
    EXPECT_TRUE(hasColour(image, QRect(x1 - 4, 6, 8, 4), red));
    EXPECT_TRUE(hasColour(image, QRect(x3 - 4, h - 19, 8, 3), red));
    const int yCl = static_cast<int>(5 + (3.0 - 0.5) * (h - 20) / 5.0);
    EXPECT_TRUE(hasColour(image, QRect(w - 60, yCl, 5, 1), green));
    // Nothing past the third point.
    const int x5 = static_cast<int>(50 + 5 * (w - 100) / 41.0);
    EXPECT_FALSE(hasColour(image, QRect(x5 - 4, 6, 8, h - 25), red));

    // An R chart draws blue and two lines only.
    Graph_Draw(picture, w, h, {1.0, 1.5}, {2.0, 1.0, 0}, 2, 1);
    const QImage rImage = render(picture, w, h);
    EXPECT_TRUE(hasColour(rImage, QRect(x1 - 3, 0, 6, h), QColor(0, 0, 255)));
    EXPECT_FALSE(hasColour(rImage, QRect(0, 0, w, h), red));
}

// A lot far below the LCL (21.9 against 24.23): with the scale spanning the values it is drawn as a point where it
// lies, inside the frame; without, as the box on the bottom edge. The limits stay inside the frame either way.
TEST(ChartDrawing, ScaleSpanningTheValuesDrawsAFarPointWhereItLies)
{
    const int w = 600, h = 250;
    const QVector<double> values{27.1, 21.9, 26.4};
    const std::array<double, 3> limits{30.2, 27.2, 24.23};
    const int x2 = static_cast<int>(50 + 2 * (w - 100) / 41.0);
    const QColor red(255, 0, 0);
    for (const bool span : {false, true}) {
        GraphSettings settings;
        settings.spanValues = span;
        QPicture picture;
        Graph_Draw(picture, w, h, values, limits, 3, 1, settings);
        const QImage image = render(picture, w, h);
        // The box is 10 wide, the point 6: the box's outer columns at the bottom edge tell them apart.
        EXPECT_EQ(hasColour(image, QRect(x2 + 5, h - 19, 1, 3), red), !span) << span;
        // The point itself lies inside the frame, above its bottom edge.
        EXPECT_TRUE(hasColour(image, QRect(x2 - 3, 6, 7, h - 22), red)) << span;
        // The LCL line (silver) is drawn inside the frame.
        EXPECT_TRUE(hasColour(image, QRect(w - 60, 6, 5, h - 22), QColor(192, 192, 192))) << span;
    }
}

TEST(ChartDrawing, HistogramBarsFollowRelativeFrequencies)
{
    QVector<double> values;
    for (const auto& [v, times] : {std::pair{0.0, 3}, std::pair{1.0, 7}, std::pair{2.0, 7}, std::pair{4.0, 2}})
        for (int i = 0; i < times; ++i)
            values << v;
    ChartInput in;
    in.chartKind = QStringLiteral("X-Rs관리도");
    in.n = 1;
    for (double v : values)
        in.rows << QStringList{QString::number(v)};
    const ChartResult r = Kwanrido_Kesan(productSettings(QStringLiteral("28일강도"), QStringLiteral("정수"), 4), in);
    QPicture picture;
    HistoGraph_Draw(picture, 500, 300, r);
    EXPECT_GT(picture.size(), 0u);
    const QImage image = render(picture, 500, 300);
    qctest::keepShot(image, "chart_histogram");
    // The baseline is the axis that runs on past the bars to W - 60.
    int B = -1;
    for (int y = 299; y >= 0 && B < 0; --y)
        if (image.pixelColor(500 - 62, y) == QColor(Qt::black))
            B = y;
    ASSERT_GT(B, 200);
    // The class mids ("0.5", "1.5" …) are written as numbers on one line each, not a character to a line: the ink
    // under the axis spans one line of text.
    int firstInk = -1, lastInk = -1;
    for (int y = B + 2; y < 300; ++y)
        for (int x = 70; x < 300; ++x)
            if (image.pixelColor(x, y) == QColor(Qt::black)) {
                firstInk = firstInk < 0 ? y : firstInk;
                lastInk = y;
                break;
            }
    ASSERT_GE(firstInk, 0);
    EXPECT_LT(lastInk - firstInk, 24);
    // Under each tick mark the ink runs in two parts, the tick's own below the baseline and then the class mid, with
    // clear rows between them: no mid is written over its tick.
    const int w0 = std::min((500 - 200) / 5, (500 - 200) / 3);
    for (int t = 1; t <= 4; ++t) {
        const int xt = 69 + w0 * t - w0 / 2;
        QList<int> inkRows;
        for (int y = B + 1; y < 300; ++y)
            for (int x = xt - 12; x < xt + 24; ++x)
                if (image.pixelColor(x, y).lightness() < 128) {
                    inkRows << y;
                    break;
                }
        int runs = inkRows.isEmpty() ? 0 : 1, widestGap = 0;
        for (int i = 1; i < inkRows.size(); ++i)
            if (inkRows[i] - inkRows[i - 1] > 1) {
                ++runs;
                widestGap = std::max(widestGap, inkRows[i] - inkRows[i - 1] - 1);
            }
        EXPECT_EQ(runs, 2) << "class " << t;
        EXPECT_GE(widestGap, 2) << "class " << t;
    }
    // Two classes of 37 % reach higher than the first of 16 %: the outline crosses the column of class 2 near the top.
    const int u = (B - 20) / 40;
    const int w = std::min((500 - 200) / 5, (500 - 200) / 3);
    bool topOfClassTwo = false;
    for (int x = 75 + w; x < 75 + 2 * w; ++x)
        topOfClassTwo |= image.pixelColor(x, B - u * 37) == QColor(Qt::black);
    EXPECT_TRUE(topOfClassTwo);
}

} // namespace charts_chart_drawing_test
