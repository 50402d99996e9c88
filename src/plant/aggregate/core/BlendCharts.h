#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QcGridModel;
class QPainter;
class QPicture;

// The two charts of the combined grading, drawn as vector pictures: the blend-ratio decision diagram (each sieve at
// the middle of its grading band on a linear scale, the diagonal, the aggregates' passing lines and the
// boundaries from which the calculated ratios are read) and the combined grading curve of a ratio set against the
// band. Not the shared grading curve: the scale is linear and the sieves stand where their band's middle lies.

enum class ChartMode {
    Grid,  // the form's chart tabs ("그리드"): legend, the diagram writes the calculated ratios
    Screen // a report's "Picture1" ("화면"): titles, the diagram labels the stored ratios
};

// Placement of the chart area: W = 40 steps wide, H = 20 steps high, top-left corner (left, top).
struct ChartFrame
{
    int left = 40;
    int top = 20;
    int step = 14;
    int width() const { return 40 * step; }
    int height() const { return 20 * step; }
    static ChartFrame grid() { return {40, 20, 14}; }   // the form's tabs
    static ChartFrame screen() { return {60, 60, 12}; } // a report's picture
};

// One boundary found by the ratio search.
struct RatioBoundary
{
    int pair = 0;     // the first slot of the pair (1..3)
    int interval = 0; // the sieve interval M (1-based plotted sieve)
    int q = 0;        // the step of the search (1..1000)
    int A = 0, B = 0; // the rounded passing of both aggregates at the boundary
    double X = 0;     // position in chart units (0 .. W)
    double a = 0;     // the diagonal's passing there, one decimal
    int lineX = 0;    // left + RoundToInt(X)
    int yL = 0;       // height of the red line
};

// The result of the ratio search: the boundaries and the ratios in order (the n-th ratio goes to 자재n), each as
// Format("%6.1f"), with the label height of each ratio.
struct RatioSearch
{
    bool drawable = false; // the grid has sieves (row 2 holds a SIEVE_CD)
    QList<RatioBoundary> boundaries;
    QStringList ratios; // "  54.8", "  45.2" ...
    QList<int> labelY;
};

// The ratio search of the decision diagram on c_gr (pairs of neighbouring slots that both have masses).
RatioSearch RatioChart_Search(const QcGridModel& c_gr, const ChartFrame& frame);

// Draws the decision diagram into target. In ChartMode::Grid the ratios are written into Sub_d_gr's row
// "계산된배합비" (a ratio the search does not reach keeps its text) and 합계 gets the row's sum with "#0"; in
// ChartMode::Screen the stored ratios label the boundaries. blank: only the frame and "그래프". Returns false (target
// unchanged) when the grid has no sieves.
bool RatioChart_Draw(const QcGridModel& c_gr, QcGridModel& Sub_d_gr, QPicture& target, const ChartFrame& frame,
                     ChartMode mode, bool blank = false);

// Draws the combined grading curve of ratio set 1 or 2 (조립률1 / 조립률2) between the band lines R_MAX (upper
// colour) and R_MIN (lower colour). Returns false (target unchanged) when the grid has no sieves or the set's ratio
// sums are blank (set 2 needs both 합계 cells).
bool BlendCurve_Draw(const QcGridModel& c_gr, const QcGridModel& Sub_d_gr, QPicture& target, const QColor& upper,
                     const QColor& lower, const QColor& curve, const ChartFrame& frame, ChartMode mode, int set,
                     bool blank = false);

// The drawing of a chart as plain geometry, in pixels of the chart's frame: lines (a polyline is a run of lines),
// the frame rectangle and texts placed by their top-left corner.
struct ChartItem
{
    enum class Kind { Line, Rect, Text };
    Kind kind = Kind::Line;
    QPoint p1, p2; // line ends, rectangle corners, or the text's top-left corner (p1)
    QColor color = Qt::black;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    QString text;
    QString family; // texts: "Arial" or "굴림체"
    bool bold = false;
};
struct ChartGeometry
{
    QSize size; // the picture's declared size (empty: none)
    QList<ChartItem> items;
};

// The geometry of the decision diagram; search receives the ratio search (drawable false: nothing to draw).
// storedRatios are the ratios labelled in ChartMode::Screen (자재1..자재4 of 계산된배합비).
ChartGeometry RatioChart_Geometry(const QcGridModel& c_gr, const QStringList& storedRatios, const ChartFrame& frame,
                                  ChartMode mode, bool blank, RatioSearch& search);
// The geometry of the combined grading curve of set 1 or 2 (the caller checks the ratio sums).
ChartGeometry BlendCurve_Geometry(const QcGridModel& c_gr, const QColor& upper, const QColor& lower,
                                  const QColor& curve, const ChartFrame& frame, ChartMode mode, int set, bool blank);
// Paints the geometry (fonts 9 pt, Korean texts through the system's fallback fonts).
void ChartGeometry_Paint(const ChartGeometry& geometry, QPainter& painter);

// Colours of the aggregates' lines (1 magenta, 2 teal, 3 blue, 4 lime).
QColor Aggregate_Color(int k);
