#include "report/core/ReportRender.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

QString reportFontFamily(const QString& name)
{
    const QString n = name.trimmed();
    if (n == QStringLiteral("굴림체") || n == QStringLiteral("돋움체") || n == QStringLiteral("GulimChe") ||
        n == QStringLiteral("DotumChe") || n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("NanumGothicCoding"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NanumGothicCoding");
    if (n.startsWith(QStringLiteral("바탕")) || n.startsWith(QStringLiteral("궁서")) ||
        n.compare(QLatin1String("Batang"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("NanumMyeongjo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NanumMyeongjo");
    return QStringLiteral("NanumGothic");
}

QFont reportQFont(const ReportFont& f, const QPaintDevice* device)
{
    QFont font(reportFontFamily(f.name));
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // On a painter scaled to report units, a point is 96/72 units: the device turns points into its own
    // pixels at its logical dpi, before the painter's scale. On a fine device (a PDF at 600 dpi) that size is a
    // fraction of a point; a floor above that would print small letters larger than they were measured.
    font.setPointSizeF(std::max(0.01, f.size * 96.0 / dpi));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {

const QImage& measureDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return img;
}

Qt::PenStyle penStyle(LineStyle s)
{
    switch (s) {
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    case LineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

void setFramePen(QPainter& p, const ReportFrame& f)
{
    QPen pen(f.color);
    pen.setWidthF(f.width <= 0 ? 0.1 : f.width);
    pen.setStyle(penStyle(f.style));
    p.setPen(pen);
    Canvas_SetGeometricPen(p);
}

void drawFrame(QPainter& p, const QRectF& r, const ReportFrame& f)
{
    if (!f.sides)
        return;
    setFramePen(p, f);
    if (f.sides == FrameAll) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    if (f.sides & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (f.sides & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (f.sides & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

int textFlags(const ReportMemo& m)
{
    int flags = 0;
    switch (m.hAlign) {
    case HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    case HAlign::Justify:
        flags |= Qt::AlignJustify;
        break;
    }
    switch (m.vAlign) {
    case VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    if (m.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Several lines that each fit the width: a table column written line by line, set without wrapping.
bool linesStandAlone(const ReportMemo& m, double width)
{
    if (!m.text.contains(u'\n'))
        return false;
    const QFontMetricsF fm(reportQFont(m.font, &measureDevice()), &measureDevice());
    const QStringList lines = m.lines();
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const QString& line) { return fm.horizontalAdvance(line) <= width; });
}

// A device sets letters at whole pixels of the painter's units and rounds a size given in points down to them: 7 pt
// is 9⅓ report units and would print at 9, 6.75 pt. Letters are therefore set at a whole pixel size of a painter
// scaled this many times finer, at the size's own pixels rounded up: every size of a quarter point prints exactly,
// and none prints below its size.
constexpr int kTextScale = 3;

QFont printQFont(const ReportFont& f)
{
    QFont font = reportQFont(f, nullptr);
    font.setPixelSize(std::max(1, int(std::ceil(f.size * 96.0 / 72.0 * kTextScale - 1e-6))));
    return font;
}

// Line metrics of the letters as printQFont sets them, in report units.
struct PrintMetrics
{
    double ascent, height, lineSpacing;
};
PrintMetrics printMetrics(const ReportFont& f)
{
    const QFontMetricsF fm(printQFont(f));
    return {fm.ascent() / kTextScale, fm.height() / kTextScale, fm.lineSpacing() / kTextScale};
}

// Text drawn on the finer painter of printQFont: the box given in report units.
void drawText(QPainter& p, const QRectF& box, int flags, const QString& text)
{
    p.drawText(QRectF(box.topLeft() * kTextScale, box.size() * kTextScale), flags, text);
}

void drawMemo(QPainter& p, const ReportMemo& m)
{
    const QRectF r(m.left, m.top, m.width, m.height);
    if (m.fill.isValid())
        p.fillRect(r, m.fill);
    if (!m.text.isEmpty()) {
        p.save();
        p.scale(1.0 / kTextScale, 1.0 / kTextScale);
        p.setFont(printQFont(m.font));
        p.setPen(m.font.color);
        const QRectF inner = r.adjusted(m.gapX, m.gapY, -m.gapX, -m.gapY);
        if (m.lineSpacing == 0 && (m.pitchSize > m.font.size || linesStandAlone(m, inner.width()))) {
            // Lines set one by one on the pitch and baselines of the designed size: the lines of a table's columns
            // (and letters set smaller than designed) stay level with the cells beside them, row for row.
            ReportFont designed = m.font;
            designed.size = std::max(m.pitchSize, m.font.size);
            const PrintMetrics dm = printMetrics(designed), sm = printMetrics(m.font);
            const QStringList lines = m.lines();
            const double block = (lines.size() - 1) * dm.lineSpacing + dm.height;
            double y = inner.top();
            if (m.vAlign == VAlign::Center)
                y += (inner.height() - block) / 2;
            else if (m.vAlign == VAlign::Bottom)
                y += inner.height() - block;
            const int hflags = textFlags(m) & Qt::AlignHorizontal_Mask;
            for (const QString& line : lines) {
                const double top = y + dm.ascent - sm.ascent;
                drawText(p, QRectF(inner.left(), top, inner.width(), sm.height), hflags | Qt::AlignTop, line);
                y += dm.lineSpacing;
            }
        } else if (m.lineSpacing == 0) {
            drawText(p, inner, textFlags(m), m.text);
        } else {
            // Spaced lines are set one by one, each on a line of its own.
            const double lineHeight = printMetrics(m.font).lineSpacing;
            const double step = lineHeight + m.lineSpacing;
            const int flags = textFlags(m) & ~(Qt::TextWordWrap | Qt::AlignVertical_Mask);
            double y = inner.top();
            for (const QString& line : m.lines()) {
                drawText(p, QRectF(inner.left(), y, inner.width(), lineHeight), flags | Qt::AlignTop, line);
                y += step;
            }
        }
        p.restore();
    }
    drawFrame(p, r, m.frame);
}

void drawPicture(QPainter& p, const ReportPicture& pic)
{
    const QRectF r(pic.left, pic.top, pic.width, pic.height);
    if (pic.hasDrawing()) {
        QRectF target = r;
        if (!pic.stretched)
            target.setSize(pic.drawingSize);
        else if (pic.keepAspect)
            target.setSize(pic.drawingSize.scaled(r.size(), Qt::KeepAspectRatio));
        if (pic.center)
            target.moveCenter(r.center());
        // The drawing is replayed, not rasterised: a PDF keeps its lines and texts as vectors.
        p.save();
        p.setClipRect(target, Qt::IntersectClip);
        p.translate(target.topLeft());
        p.scale(target.width() / pic.drawingSize.width(), target.height() / pic.drawingSize.height());
        // A picture replays itself scaled from the resolution it was recorded at to the device's; the painter's
        // scale already maps report units onto the device, so that step is undone.
        if (const QPaintDevice* dev = p.device(); dev && dev->logicalDpiX() > 0 && dev->logicalDpiY() > 0)
            p.scale(double(pic.drawing.logicalDpiX()) / dev->logicalDpiX(),
                    double(pic.drawing.logicalDpiY()) / dev->logicalDpiY());
        p.drawPicture(QPointF(0, 0), pic.drawing);
        p.restore();
    } else if (!pic.image.isNull()) {
        QRectF target = r;
        const QSizeF natural(pic.image.width(), pic.image.height());
        if (!pic.stretched) {
            target.setSize(natural);
        } else if (pic.keepAspect) {
            QSizeF s = natural.scaled(r.size(), Qt::KeepAspectRatio);
            target.setSize(s);
        }
        if (pic.center)
            target.moveCenter(r.center());
        p.drawImage(target, pic.image);
    }
    drawFrame(p, r, pic.frame);
}

void drawLine(QPainter& p, const ReportLine& l)
{
    setFramePen(p, l.frame);
    if (l.diagonal)
        p.drawLine(QPointF(l.left, l.top), QPointF(l.left + l.width, l.top + l.height));
    else if (std::abs(l.width) >= std::abs(l.height))
        p.drawLine(QPointF(l.left, l.top), QPointF(l.left + l.width, l.top));
    else
        p.drawLine(QPointF(l.left, l.top), QPointF(l.left, l.top + l.height));
}

void drawShape(QPainter& p, const ReportShape& s)
{
    const QRectF r(s.left, s.top, s.width, s.height);
    setFramePen(p, s.frame);
    p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    switch (s.shape) {
    case ShapeKind::Rectangle:
        p.drawRect(r);
        break;
    case ShapeKind::RoundRectangle: {
        const double radius = std::min(r.width(), r.height()) / 8;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case ShapeKind::Ellipse:
        p.drawEllipse(r);
        break;
    case ShapeKind::Triangle: {
        const QPointF pts[3] = {QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()};
        p.drawPolygon(pts, 3);
        break;
    }
    case ShapeKind::Diagonal1:
        p.drawLine(r.bottomLeft(), r.topRight());
        break;
    case ShapeKind::Diagonal2:
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

double memoTextWidth(const ReportMemo& m)
{
    const QFontMetricsF fm(reportQFont(m.font, &measureDevice()), &measureDevice());
    double w = 0;
    for (const QString& line : m.lines())
        w = std::max(w, fm.horizontalAdvance(line));
    return std::max(m.width, w + 2 * m.gapX + 1);
}

double memoTextHeight(const ReportMemo& m)
{
    const QFontMetricsF fm(reportQFont(m.font, &measureDevice()), &measureDevice());
    const int n = int(m.lines().size());
    return n * fm.lineSpacing() + (n - 1) * m.lineSpacing + 2 * m.gapY;
}

namespace {

// Whether the lines fit the inner box at a font size, set on one line each or wrapped at the box's width. Trailing
// empty lines take no room; a single line is measured by its width only, as it stands centred in a cell that the
// template made about one line high. Small letters are measured eight times enlarged: the metrics of a font a few
// units high are rounded to whole units, and a block of lines measured so comes out shorter than it prints. A
// little room is kept for the printer's own rounding. Lines set at another size's pitch (pitchSize) take that
// size's line distance.
bool textFits(const ReportMemo& m, const QString& text, double size, bool wrap, double width, double height,
              double pitchSize = 0)
{
    constexpr double scale = 8, room = 0.97;
    ReportFont f = m.font;
    f.size = size * scale;
    const QFontMetricsF fm(reportQFont(f, &measureDevice()), &measureDevice());
    const double w = width * scale * room, h = height * scale * room;
    if (!wrap) {
        const QStringList lines = text.split(u'\n');
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest > w)
            return false;
        double pitch = fm.lineSpacing(), last = fm.height();
        if (pitchSize > size) {
            ReportFont pf = m.font;
            pf.size = pitchSize * scale;
            const QFontMetricsF pm(reportQFont(pf, &measureDevice()), &measureDevice());
            pitch = pm.lineSpacing();
            last = pm.height();
        }
        return lines.size() == 1 || (lines.size() - 1) * pitch + last <= h;
    }
    const QRectF need = fm.boundingRect(QRectF(0, 0, w, 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    if (need.width() > w)
        return false;
    return need.height() <= fm.height() * 1.5 || need.height() <= h;
}

// Height in report units that a text wrapped at a width needs at a size, gaps not included.
double wrappedHeight(const ReportMemo& m, const QString& text, double size, double width)
{
    constexpr double scale = 8, room = 0.97;
    ReportFont f = m.font;
    f.size = size * scale;
    const QFontMetricsF fm(reportQFont(f, &measureDevice()), &measureDevice());
    const QRectF need =
        fm.boundingRect(QRectF(0, 0, width * scale * room, 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return need.height() / scale * 1.04 + 2;
}

} // namespace

bool isFigureText(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return false;
    return true;
}

MemoFit fitMemoText(ReportMemo& m, bool mayGrow)
{
    if (!m.visible)
        return MemoFit::Unchanged;
    // No text of a print is set below the smallest size, a template's own small size included.
    const bool raised = m.font.size > 0 && m.font.size < kSmallestPrintSize;
    if (raised)
        m.font.size = kSmallestPrintSize;
    const MemoFit none = raised ? MemoFit::Fitted : MemoFit::Unchanged;
    if (m.autoWidth || m.lineSpacing != 0)
        return none;
    QString text = m.text;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (text.trimmed().isEmpty())
        return none;
    const double width = m.width - 2 * m.gapX, height = m.height - 2 * m.gapY;
    if (width <= 0 || height <= 0 || m.font.size <= 0)
        return none;
    // Free text (a remark, a name) may wrap where the template lets it; figures and lines of a table column never
    // wrap: a wrapped figure would put the cells of one row on two lines. A figure followed by its unit ("0.15mm",
    // "2.5㎥") is set smaller, never broken at its point.
    static const QRegularExpression figureAndUnit(QStringLiteral("^[-+±]?[0-9][0-9.,]*[^0-9\\s]+$"));
    const QString word = text.trimmed();
    const bool figureWithUnit = figureAndUnit.match(word).hasMatch();
    const bool freeText = m.wordWrap && !isFigureText(text) && !figureWithUnit && !text.contains(u'\n');
    const double designed = m.font.size;
    // A list written without blanks ("25G:2.5,40G:2.5,부순사:2.5") may break after its commas when it wraps.
    QString breakable = text;
    if (freeText) {
        breakable.replace(QRegularExpression(QStringLiteral(",(?=\\S)")), QStringLiteral(",\u200B"));
        // A word wider than the cell even at the smallest size (a material's name over a narrow column) may break
        // between its letters, as Korean does when a line must. A word that only reaches into the cell's inner
        // margin ("표면수(%)" over a narrow caption) stays whole on its line, inside the frame: broken, it would
        // make its row a line taller for nothing.
        ReportFont small = m.font;
        small.size = kSmallestPrintSize * 8;
        const QFontMetricsF fm(reportQFont(small, &measureDevice()), &measureDevice());
        QStringList words = breakable.split(u' ');
        for (QString& w : words)
            if (w.size() > 1 && fm.horizontalAdvance(w) > (m.width - m.gapX) * 8) {
                QString spread;
                for (qsizetype i = 0; i < w.size(); ++i) {
                    spread += w[i];
                    if (i + 1 < w.size() && !w[i].isHighSurrogate() && w[i] != QChar(0x200B) &&
                        w[i + 1] != QChar(0x200B))
                        spread += QChar(0x200B);
                }
                w = spread;
            }
        breakable = words.join(u' ');
    }
    if (textFits(m, freeText ? breakable : text, designed, freeText, width, height)) {
        if (freeText && breakable != text && !textFits(m, text, designed, false, width, height)) {
            m.text = breakable;
            return MemoFit::Fitted;
        }
        return none;
    }
    // Half a point at a time down to the smallest size; lines set smaller keep the designed pitch and baselines.
    for (double size = designed - 0.5; size >= kSmallestPrintSize - 1e-9; size -= 0.5) {
        if (textFits(m, text, size, false, width, height, designed) ||
            (freeText && textFits(m, breakable, size, true, width, height))) {
            const bool wrapped = !textFits(m, text, size, false, width, height, designed);
            if (wrapped)
                m.text = breakable;
            m.font.size = size;
            m.wordWrap = wrapped;
            m.pitchSize = wrapped ? 0 : designed;
            return MemoFit::Fitted;
        }
    }
    if (designed - kSmallestPrintSize > 1e-9 && std::fmod(designed - kSmallestPrintSize, 0.5) > 1e-9 &&
        textFits(m, text, kSmallestPrintSize, false, width, height, designed)) {
        m.font.size = kSmallestPrintSize;
        m.wordWrap = false;
        m.pitchSize = designed;
        return MemoFit::Fitted;
    }
    // A figure with its unit that does not fit on one line sets its unit under the figure, when the cell holds two
    // lines: the figure itself stays whole.
    if (figureWithUnit) {
        static const QRegularExpression figure(QStringLiteral("^[-+±]?[0-9][0-9.,]*"));
        const auto lead = figure.match(word);
        const QString unit = word.mid(lead.capturedLength());
        {
            const QString split = lead.captured(0) + u'\n' + unit;
            for (double size = designed; size >= kSmallestPrintSize - 1e-9; size -= 0.5)
                if (textFits(m, split, size, false, width, height, designed)) {
                    m.text = split;
                    m.font.size = size;
                    m.wordWrap = false;
                    m.pitchSize = size < designed ? designed : 0;
                    return MemoFit::Fitted;
                }
        }
    }
    // Lines that do not fit at the designed pitch even at the smallest size (a two-line caption in a low cell) are set
    // at the smallest size's own pitch, when that holds them.
    if (text.contains(u'\n') && textFits(m, text, kSmallestPrintSize, false, width, height)) {
        m.font.size = kSmallestPrintSize;
        m.wordWrap = false;
        m.pitchSize = 0;
        return MemoFit::Fitted;
    }
    // Free text that does not fit at the smallest size wraps at it, in a cell that grows to hold its lines.
    if (freeText && mayGrow) {
        m.text = breakable;
        m.font.size = kSmallestPrintSize;
        m.wordWrap = true;
        m.pitchSize = 0;
        m.height = std::max(m.height, wrappedHeight(m, breakable, kSmallestPrintSize, width) + 2 * m.gapY);
        return MemoFit::Grown;
    }
    // What still does not fit is printed whole at the smallest size on its own line, past its cell's side but never
    // into the row below; the print says so.
    m.font.size = kSmallestPrintSize;
    m.wordWrap = false;
    m.pitchSize = designed;
    return MemoFit::Overflow;
}

void Canvas_SetGeometricPen(QPainter& canvas)
{
    QPen pen = canvas.pen();
    pen.setCosmetic(false);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    canvas.setPen(pen);
}

void renderPreparedPage(QPainter& p, const PreparedPage& page, double dpi)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double s = dpi / fr1in;
    p.scale(s, s);
    p.translate(page.leftMargin * fr1mm, page.topMargin * fr1mm);
    for (const auto& item : page.items) {
        switch (item->kind()) {
        case ComponentKind::Memo:
            drawMemo(p, static_cast<const ReportMemo&>(*item));
            break;
        case ComponentKind::Picture:
            drawPicture(p, static_cast<const ReportPicture&>(*item));
            break;
        case ComponentKind::Line:
            drawLine(p, static_cast<const ReportLine&>(*item));
            break;
        case ComponentKind::Shape:
            drawShape(p, static_cast<const ReportShape&>(*item));
            break;
        default:
            break;
        }
    }
    p.restore();
}

QImage renderPageImage(const PreparedPage& page, double dpi, QImage::Format format)
{
    const int w = qRound(page.paperWidth / 25.4 * dpi);
    const int h = qRound(page.paperHeight / 25.4 * dpi);
    QImage img(std::max(1, w), std::max(1, h), format);
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    renderPreparedPage(p, page, dpi);
    return img;
}
