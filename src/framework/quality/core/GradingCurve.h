#pragma once

#include "framework/quality/core/SieveAnalysis.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QSize>
#include <QString>
#include <optional>

class QPainter;
class QcGridModel;

// The grading curve (체 통과율 도표) of a sieve grid: the percentage passing of each sieve between the upper and
// lower limits, on a frame of 22 width units by 20 bands of 5 %. One routine draws it for the grid cell and for the
// report picture; only the arguments differ.

struct GradingCurveArgs
{
    QColor colour1 = QColor(0, 0, 255); // upper limit and the "요망입도" legend line
    QColor colour2 = QColor(0, 0, 255); // lower limit
    QColor testColour = QColor(255, 0, 0);
    int left = 50;
    int top = 30;
    int cx = 18;
    int cy = 9;
    QString mode = QStringLiteral("그리드");       // "그리드", "화면" or anything else (no scales, no labels)
    bool blank = false;                            // the blank form: frame, scales and labels, no curves
    bool trimLabels = true;                        // the coarse form takes its labels untrimmed
    QString testColumn = QStringLiteral("통과율"); // the column of the test curve's percentages
    QString axisCaption = QStringLiteral("체 크 기 (mm)"); // under the frame in mode "화면"

    static GradingCurveArgs screen();
    static GradingCurveArgs report();
    int width() const { return 22 * cx; }
    int height() const { return 20 * cy; }
};

// One sieve above the pan as the curve reads it from the grid.
struct GradingCurveSieve
{
    QString up;   // label above the frame
    QString down; // label below it
    QString rMax;
    QString rMin;
    QString test; // the percentage passing; empty when the sieve has no limits
    double axis = 0;
};

QList<GradingCurveSieve> GradingCurve_Sieves(const QcGridModel& c_gr, const SieveGridNames& names, bool trimLabels,
                                             const QString& testColumn = QStringLiteral("통과율"));
// Horizontal positions from the frame's left edge: the first sieve at 0, the last one at W - round(W / 25), linear
// in the axis value in between; all 0 when the first and last axis values are equal.
QList<int> GradingCurve_X(const QList<GradingCurveSieve>& sieves, int frameWidth);
// The band rule: the y of a percentage v inside the frame, or none when it falls outside the bands.
std::optional<int> GradingCurve_BandY(double v, int top, int cy, int penWidth);

// Draws the chart with the painter (origin at the picture's top-left) when the grid has a sieve in its first data
// row; otherwise draws nothing and returns false.
bool GradingCurve_Draw(QPainter& painter, const QcGridModel& c_gr, const SieveGridNames& names,
                       const GradingCurveArgs& args);
// The room the chart takes with its scales, captions and legend, from the picture's top-left.
QSize GradingCurve_Size(const GradingCurveArgs& args);
// The chart as a vector drawing of GradingCurve_Size (for report pictures, sharp at any resolution); false and an
// empty drawing when the grid has no sieves.
bool GradingCurve_Picture(const QcGridModel& c_gr, const SieveGridNames& names, const GradingCurveArgs& args,
                          QPicture& out);
// The chart as a picture large enough for the frame, its scales, captions and legend (a null image when the grid has
// no sieves). scale > 1 draws a finer picture for print.
QImage GradingCurve_Image(const QcGridModel& c_gr, const SieveGridNames& names, const GradingCurveArgs& args,
                          double scale = 1.0);
