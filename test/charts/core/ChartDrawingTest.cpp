#include "charts/core/ChartDrawing.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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
    if (const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(dir).filePath(QStringLiteral("chart_x.png")));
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
    const ChartResult r =
        Kwanrido_Kesan(productSettings(QStringLiteral("28일강도"), QStringLiteral("정수"), 4), in);
    QPicture picture;
    HistoGraph_Draw(picture, 500, 300, r);
    EXPECT_GT(picture.size(), 0u);
    const QImage image = render(picture, 500, 300);
    if (const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(dir).filePath(QStringLiteral("chart_histogram.png")));
    // Two classes of 37 % reach higher than the first of 16 %: the outline crosses the column of class 2 near the top.
    const int B = 300 - 12 * static_cast<int>(r.classes[0].mid.size());
    const int u = (B - 20) / 40;
    const int w = std::min((500 - 200) / 5, (500 - 200) / 3);
    bool topOfClassTwo = false;
    for (int x = 75 + w; x < 75 + 2 * w; ++x)
        topOfClassTwo |= image.pixelColor(x, B - u * 37) == QColor(Qt::black);
    EXPECT_TRUE(topOfClassTwo);
}
