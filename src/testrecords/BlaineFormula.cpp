#include "testrecords/BlaineFormula.h"

#include "testrecords/core/CementTestsCalc.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace {

// One piece of the formula: text in a size, italic or raised, or the start and end of a square root.
struct Glyph
{
    enum Kind { Text, RootOpen, RootClose } kind = Text;
    QString text;
    int size = 10;
    bool italic = false;
    int raise = 0;
};

Glyph text(const QString& t)
{
    return {Glyph::Text, t};
}
Glyph rho(const QString& sub = QString())
{
    return {Glyph::Text, "P" + sub, 10, true, 0};
}
Glyph factorB()
{
    return {Glyph::Text, "b", 12, true, 2};
}
Glyph eps(const QString& sub = QString())
{
    return {Glyph::Text, "e" + sub, 12, false, 4};
}
Glyph cube()
{
    return {Glyph::Text, "3", 8, false, 4};
}
Glyph rootOpen()
{
    return {Glyph::RootOpen, QString(), 10, false, 0};
}
Glyph rootClose()
{
    return {Glyph::RootClose, QString(), 10, false, 0};
}

// Draws a row of glyphs from x on the text line y; returns the end of the last overbar (or text).
int drawRow(QPainter& p, const QList<Glyph>& row, int x, int y, bool bold, int overbarShift)
{
    const QString family = p.font().family();
    const auto fontOf = [&](int size, bool italic) {
        QFont f(family);
        f.setPointSize(size);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    };
    int end = x;
    QList<int> rootStarts;
    int rootWidth = 0;
    for (const Glyph& g : row) {
        if (g.kind == Glyph::RootOpen) {
            const QFont f = fontOf(14, false);
            p.setFont(f);
            const QFontMetrics fm(f);
            rootWidth = fm.horizontalAdvance(QStringLiteral("√"));
            p.drawText(x, y + 2, QStringLiteral("√"));
            rootStarts << x + rootWidth / 2 + overbarShift;
            x += rootWidth;
        } else if (g.kind == Glyph::RootClose) {
            if (rootStarts.isEmpty())
                continue;
            // The bar meets the top of the radical sign (drawn 2 pixels below the line, so about 6 above the text).
            const int top = y + 2 + QFontMetrics(fontOf(14, false)).tightBoundingRect(QStringLiteral("√")).top();
            const int barEnd = x + rootWidth / 2;
            p.drawLine(rootStarts.takeLast(), top, barEnd, top);
            end = std::max(end, barEnd);
        } else {
            const QFont f = fontOf(g.size, g.italic);
            p.setFont(f);
            p.drawText(x, y - g.raise, g.text);
            x += QFontMetrics(f).horizontalAdvance(g.text);
            end = std::max(end, x);
        }
    }
    return end;
}

} // namespace

void DrawBlaineFormula(QPainter& canvas, const QRect& rect, const QString& mode, const QString& material)
{
    const bool screen = mode == u"화면";
    const bool portland = Blaine_IsPortland(material);
    QList<Glyph> num, den;
    if (portland) {
        num = {text("Ss"), rootOpen(), text("T"), rootClose()};
        den = {rootOpen(), text("Ts"), rootClose()};
    } else {
        num = {text("Ss"), rho(), text("s"), text("("),   factorB(),  text("-"), eps(),      text("s)"),
               rootOpen(), eps(), cube(),    rootClose(), rootOpen(), text("T"), rootClose()};
        den = {rho(),    text("("), factorB(),   text("-"),  eps(),      text(")"),  rootOpen(),
               eps("s"), cube(),    rootClose(), rootOpen(), text("Ts"), rootClose()};
    }
    canvas.save();
    canvas.setPen(QPen(Qt::black, 1));
    QFont base(canvas.font().family());
    base.setPointSize(10);
    base.setBold(screen);
    const int textHeight = QFontMetrics(base).height();
    const int left = rect.left() + 10;
    const int numLine = rect.top() + 10 + QFontMetrics(base).ascent();
    const int shift = screen || portland ? 0 : 3;
    const int numEnd = drawRow(canvas, num, left, numLine, screen, shift);
    const int barY = rect.top() + 10 + textHeight + 3;
    canvas.drawLine(left, barY, numEnd, barY);
    drawRow(canvas, den, left, rect.top() + 10 + textHeight + 12 + QFontMetrics(base).ascent(), screen, shift);
    canvas.restore();
}

QImage BlaineFormula_Picture(const QString& material)
{
    // Drawn larger than 100 x 100 units so that the print keeps its detail; the report scales it into Picture1.
    QImage image(640, 640, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(4, 4);
    QFont f(QStringLiteral("굴림체"));
    p.setFont(f);
    DrawBlaineFormula(p, QRect(0, 0, 160, 160), QStringLiteral("인쇄"), material);
    p.end();
    // Only the drawn part goes into the picture, so that the report scales the formula and not the empty canvas.
    QRect used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                used |= QRect(x, y, 1, 1);
    return used.isEmpty() ? image : image.copy(used.adjusted(-8, -8, 8, 8));
}
