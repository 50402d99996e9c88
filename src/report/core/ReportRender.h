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
// A text longer than its box (a long remark, a name in a narrow cell) is printed whole, never cut at the box's edge:
// it is wrapped when the box has room for more lines, and otherwise set smaller, in half points, until it fits. A text
// that fits, a memo whose width follows its text and one with spaced lines are left as they are. True when the memo
// was changed.
bool fitMemoText(ReportMemo& memo);

// Gives the painter a geometric pen of the same colour, width and dash style, with square ends and bevelled
// joins, so that printed frame lines meet cleanly at corners.
void Canvas_SetGeometricPen(QPainter& canvas);

// Draws a prepared page with the painter, whose origin is the paper's top-left corner and whose device has the
// given resolution (dots per inch).
void renderPreparedPage(QPainter& painter, const PreparedPage& page, double dpi);
// A page as an image at the given resolution, white paper.
QImage renderPageImage(const PreparedPage& page, double dpi, QImage::Format format = QImage::Format_RGB32);
