/*
 * Records the drawings of a chart report: a control chart for one page of subgroups, and a
 * histogram for a frequency table. chartPages cuts a run into pages of 40, and Graph_Draw draws
 * the points of one such page against its limits, in the order frame, limit lines, points, so that
 * later strokes lie on top. HistoGraph_Draw first works out how much room the class labels need
 * and hangs axis, ticks and bars on the baseline that remains. Both replace the picture they are
 * given and keep nothing between calls.
 */
#include "charts/core/ChartDrawing.h"

#include "framework/core/DigitRules.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace charts {

QVector<ChartPage> chartPages(int subgroups)
{
    // 95 subgroups give {0, 40}, {40, 40} and {80, 15}; none at all gives no page.
    QVector<ChartPage> pages;
    for (int first = 0; first < subgroups; first += 40)
        pages.append({first, std::min(40, subgroups - first)});
    return pages;
}

void Graph_Draw(QPicture& picture, int width, int height, const QVector<double>& values,
                const std::array<double, 3>& limits, int lineCount, int page, const GraphSettings& settings)
{
    // The old recording is dropped before the painter opens on the picture.
    picture = QPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    const double W = width, H = height;
    const double ucl = limits[0], cl = limits[1], lcl = limits[2];
    ChartScale scale = chartScale(ucl, cl, lcl, lineCount, settings.scaleByLineCount);
    // The test for empty values also guards the dereferences below, since minmax_element returns
    // end iterators for an empty range. With a scale of 2 to 8 and values of 3 to 10, room is 7 /
    // 20 = 0.35, so the top moves to 10.35 and the bottom stays at 2.
    if (settings.spanValues && !values.isEmpty()) {
        const int shown = std::min<int>(40, values.size());
        const auto [lo, hi] = std::minmax_element(values.begin(), values.begin() + shown);
        // A twentieth of the span as room, so that the extreme point is not drawn on the frame itself.
        const double room = std::max(scale.top - scale.bottom, *hi - *lo) / 20.0;
        if (*hi > scale.top)
            scale.top = *hi + room;
        if (*lo < scale.bottom)
            scale.bottom = *lo - room;
    }
    const double span = scale.top - scale.bottom;
    // The 40 slots are spread over 41 steps, which leaves a step free at either side of the frame.
    // At a width of 920 a step is 20: slot 1 lies at 70 and slot 40 at 850, inside a frame from 50
    // to 870.
    auto xAt = [&](int i) { return static_cast<int>(50 + i * (W - 100) / 41); };
    // The top of the scale falls on the frame's upper edge, 5, and the bottom on its lower edge, H
    // - 15. When all limits and the scale collapse into one value, the middle is used instead of
    // dividing by zero.
    auto yAt = [&](double v) {
        return span == 0 ? static_cast<int>(5 + (H - 20) / 2) : static_cast<int>(5 + (scale.top - v) * (H - 20) / span);
    };

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(50, 5), QPoint(static_cast<int>(W - 50), static_cast<int>(H - 15))));
    // Page 3 starts at 40 * 3 - 39 = 81, so page has to count from 1.
    const int firstNumber = settings.numberFromPage ? 40 * page - 39 : 1;
    for (int i = 1; i <= 40; ++i) {
        const int x = xAt(i) + 2;
        // Each fifth slot gets a line over the full height and its number; the others get a tick
        // of 10 units.
        if (i % 5 == 0) {
            p.drawLine(x, static_cast<int>(H - 15), x, 5);
            p.drawText(QPoint(xAt(i) - 3, static_cast<int>(H - 12) + p.fontMetrics().ascent()),
                       QString::number(firstNumber + i - 1));
        } else {
            p.drawLine(x, static_cast<int>(H - 15), x, static_cast<int>(H - 25));
        }
    }

    static const char* labels[] = {"UCL", "CL", "LCL"};
    // With two lines the loop ends before LCL, so an R chart shows neither that line nor its
    // label.
    for (int l = 0; l < std::min(lineCount, 3); ++l) {
        const int y = yAt(limits[l]);
        QPen pen(l == 1 ? QColor(0, 128, 0) : QColor(192, 192, 192), 1, l == 1 ? Qt::SolidLine : Qt::DashDotDotLine);
        p.setPen(pen);
        p.drawLine(50, y, static_cast<int>(W - 50), y);
        p.setPen(QPen(Qt::black, 1));
        // Without a format the limit is written with up to 15 significant digits and no padding.
        const QString text = settings.limitFormat.isEmpty() ? QString::number(limits[l], 'g', 15)
                                                            : cellText(settings.limitFormat, limits[l]);
        p.drawText(QRect(0, y - 5, 45, p.fontMetrics().height()), Qt::AlignRight | Qt::AlignTop, text);
        p.drawText(QPoint(static_cast<int>(W - 47), y - 5 + p.fontMetrics().ascent()), QString::fromLatin1(labels[l]));
    }

    const QColor colour = lineCount == 3 ? QColor(255, 0, 0) : QColor(0, 0, 255);
    p.setPen(QPen(colour, 1));
    QPoint previous;
    for (int i = 1; i <= std::min<int>(40, values.size()); ++i) {
        const double v = values[i - 1];
        const int x = xAt(i);
        QPoint at;
        p.setBrush(colour);
        // A point beyond the scale becomes a box at the frame, and the connecting line is led to
        // that edge so that it does not leave the frame. A value exactly on the scale's end is
        // still a circle. After spanValues has widened the scale, neither box case arises.
        if (v > scale.top) {
            p.drawRect(QRect(QPoint(x - 5, 5), QPoint(x + 5, 10)));
            at = QPoint(x, 5);
        } else if (v < scale.bottom) {
            p.drawRect(QRect(QPoint(x - 5, static_cast<int>(H - 20)), QPoint(x + 5, static_cast<int>(H - 15))));
            at = QPoint(x, static_cast<int>(H - 15));
        } else {
            at = QPoint(x, yAt(v));
            p.drawEllipse(at, 3, 3);
        }
        p.setBrush(Qt::NoBrush);
        if (i > 1)
            p.drawLine(previous, at);
        previous = at;
    }
    p.end();
}

void HistoGraph_Draw(QPicture& picture, int width, int height, const ChartResult& result)
{
    picture = QPicture();
    QPainter p(&picture);
    p.setBackgroundMode(Qt::TransparentMode);
    QFont font = p.font();
    font.setPointSize(9);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
    // The last entry of classes is the total row and gets no bar. A table with nothing but that
    // row, or an empty one, leaves a picture without drawing.
    const int k = std::max<int>(0, result.classes.size() - 1);
    if (k == 0) {
        p.end();
        return;
    }
    const int W = width, H = height;
    // The class mids are written as numbers under their ticks: across when the widest fits a bar, else turned to read
    // upwards; the room below the baseline is what they need.
    const int w0 = std::max(1, std::min((W - 200) / (k + 1), (W - 200) / 3));
    int widest = 0;
    for (int c = 0; c < k; ++c)
        widest = std::max(widest, p.fontMetrics().horizontalAdvance(result.classes[c].mid));
    const bool across = widest + 4 <= w0;
    // A tick mark "ㅣ" is written with its top 2 units above the baseline and reaches below it; the mids start a few
    // units under the tick's lowest ink, so that no label is written over its tick.
    const QRect tickInk = p.fontMetrics().tightBoundingRect(QStringLiteral("ㅣ"));
    const int labelTop = -2 + p.fontMetrics().ascent() + std::max(0, tickInk.bottom()) + 3;
    // B is the baseline. The scale, the ticks and the bars are measured from it, so it must be
    // settled before them.
    const int B = H - labelTop - (across ? p.fontMetrics().height() : widest) - 2;
    int rmax = 0;
    // The relative frequencies must be whole numbers as text: toInt returns 0 for other text, and
    // such a bar would have no height.
    for (int c = 0; c < k; ++c)
        rmax = std::max(rmax, result.classes[c].relative.toInt());
    rmax = std::min(rmax, 50);
    const int f = RoundUpInt(rmax / 10.0);
    // u is the height of one per cent in whole units: with B at 320 and f at 3 it is 300 / 30 =
    // 10. The test keeps a table of zero frequencies from dividing by zero.
    const int u = f == 0 ? 0 : (B - 20) / (10 * f);
    const int w = w0;
    auto text = [&](int x, int y, const QString& s) { p.drawText(QPoint(x, y + p.fontMetrics().ascent()), s); };

    // The bars are relative frequencies in per cent: the axis says so, turned along it.
    {
        const QString title = QStringLiteral("상대도수(%)");
        p.save();
        // After the quarter turn the text runs upwards, so its start is moved down by half its
        // length to centre it between 20 and B.
        p.translate(12, (20 + B) / 2 + p.fontMetrics().horizontalAdvance(title) / 2);
        p.rotate(-90);
        p.drawText(QPoint(0, p.fontMetrics().ascent()), title);
        p.restore();
    }
    text(W - 120, 3 * u + 20, QStringLiteral("n = ") + result.totalCount);
    text(W - 120, 7 * u + 20, QStringLiteral("평균 = ") + result.totalMean);
    text(W - 120, 11 * u + 20, QStringLiteral("표준편차 = ") + result.sigma);
    // The scale goes one ten beyond f: for f = 3 it is numbered 0 to 40, with half marks at 5, 15,
    // 25 and 35.
    for (int j = 0; j <= f + 1; ++j) {
        text(35, B - 10 * u * j - 6, QStringLiteral("%1ㅡ").arg(QString::number(10 * j), -4));
        if (j <= f)
            text(54, B - (10 * u / 2) - 10 * u * j - 6, QStringLiteral("ㅡ"));
    }
    for (int t = 1; t <= k; ++t) {
        // The tick text starts 6 units left of the middle of its bar. With w = 50 the first bar
        // runs from 75 to 125, its middle is 100 and the tick starts at 94.
        const int xt = 69 + w * t - w / 2;
        text(xt, B - 2, QStringLiteral("ㅣ"));
        const QString& mid = result.classes[t - 1].mid;
        const int tick = xt + p.fontMetrics().horizontalAdvance(QStringLiteral("ㅣ")) / 2;
        if (across) {
            text(tick - p.fontMetrics().horizontalAdvance(mid) / 2, B + labelTop, mid);
        } else {
            p.save();
            // The turned label is anchored at its foot, its own length below labelTop, because it
            // is written upwards from there.
            p.translate(tick + p.fontMetrics().ascent() / 2, B + labelTop + p.fontMetrics().horizontalAdvance(mid));
            p.rotate(-90);
            p.drawText(QPoint(0, 0), mid);
            p.restore();
        }
    }
    text(W - 57, B - 7, QStringLiteral("구   간"));
    p.drawLine(60, 20, 60, B);
    p.drawLine(60, B, W - 60, B);
    // The path comes back to the baseline after each bar, so neighbouring bars have an edge
    // between them even at equal heights.
    QPainterPath bars;
    bars.moveTo(75, B);
    for (int t = 1; t <= k; ++t) {
        const int top = B - u * result.classes[t - 1].relative.toInt();
        bars.lineTo(75 + (t - 1) * w, top);
        bars.lineTo(75 + t * w, top);
        bars.lineTo(75 + t * w, B);
    }
    p.drawPath(bars);
    p.end();
}

} // namespace charts
