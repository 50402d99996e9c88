#pragma once

#include "charts/core/ControlChart.h"

#include <QPicture>
#include <QVector>

// Vector drawings of the chart reports: one X or R chart of a page of up to 40 subgroups, and the histogram of a
// frequency table. They are recorded into QPicture so the report prints them as paths at any resolution.
namespace charts {

struct GraphSettings
{
    QString limitFormat = QStringLiteral("%5.2f"); // the average format; empty: the shortest decimal text
    bool scaleByLineCount = false;                 // the weighing chart: three lines or two decide the scale
    bool numberFromPage = true;                    // slot numbers continue from the page; false: always 1..40
    // The scale reaches every value of the page as well as the limits, so that a point beyond a limit is drawn where
    // it lies rather than as a box on the frame.
    bool spanValues = false;
};

// The subgroups a page covers: page p (from 1) holds rows 40(p-1)+1 .. min(40p, D).
struct ChartPage
{
    int first = 0; // 0-based row
    int count = 0;
};
QVector<ChartPage> chartPages(int subgroups);

// values: the page's points (at most 40), limits UCL, CL, LCL (LCL 0 for an R chart), lineCount 3 (X) or 2 (R).
void Graph_Draw(QPicture& picture, int width, int height, const QVector<double>& values,
                const std::array<double, 3>& limits, int lineCount, int page, const GraphSettings& settings = {});

// The histogram of the frequency table of a run (classes and their total row), with n, the mean and σ as written.
void HistoGraph_Draw(QPicture& picture, int width, int height, const ChartResult& result);

} // namespace charts
