#pragma once

#include "report/core/Report.h"

#include <QFont>
#include <QImage>

class QPainter;
class QPaintDevice;

// The installed family that prints a template font: 굴림 → NanumGothic, 굴림체 → NanumGothicCoding, 바탕 and
// 궁서 → NanumMyeongjo; unknown names print in NanumGothic so that Korean text never falls back to boxes.
QString reportFontFamily(const QString& templateFontName);
// A font that draws the template font at its size in report units on a painter scaled to report units on the
// device (logical dpi of the device taken into account).
QFont reportQFont(const ReportFont& font, const QPaintDevice* device);
// Width in report units that a memo needs for its longest line, gaps included.
double memoTextWidth(const ReportMemo& memo);
// Height in report units that a memo's lines need at its line spacing, gaps included (no wrapping).
double memoTextHeight(const ReportMemo& memo);
// The smallest size, in points, any text of a print is set at: smaller letters cannot be read or signed.
constexpr double kSmallestPrintSize = 7.0;

// A text with no letter in it (readings, dates, codes like "25-24-150"): a figure, which never wraps.
bool isFigureText(const QString& text);

enum class MemoFit {
    Unchanged, // printed as designed
    Fitted,    // set smaller (never below kSmallestPrintSize), or wrapped inside its box
    Grown,     // free text wrapped at the smallest size in a box made taller
    Overflow,  // does not fit at the smallest size: printed whole past its box
};
// A text longer than its box is printed whole, never cut at the box's edge, and never below kSmallestPrintSize (a
// template's smaller size is raised to it). Figures and the lines of a table column are set smaller, half a point at
// a time, on one line each: their lines keep the designed pitch and baselines (pitchSize), so that the cells of a
// row stay level. Free text (letters, the template lets it wrap) wraps, at the designed size first and smaller
// after; where it does not fit at the smallest size it wraps at that size in a taller box when mayGrow, the band
// making room for it. A memo whose width follows its text and one with spaced lines keep their layout.
MemoFit fitMemoText(ReportMemo& memo, bool mayGrow = false);

// Gives the painter a geometric pen of the same colour, width and dash style, with square ends and bevelled
// joins, so that printed frame lines meet cleanly at corners.
void Canvas_SetGeometricPen(QPainter& canvas);

// Draws a prepared page with the painter, whose origin is the paper's top-left corner and whose device has the
// given resolution (dots per inch).
void renderPreparedPage(QPainter& painter, const PreparedPage& page, double dpi);
// A page as an image at the given resolution, white paper.
QImage renderPageImage(const PreparedPage& page, double dpi, QImage::Format format = QImage::Format_RGB32);
