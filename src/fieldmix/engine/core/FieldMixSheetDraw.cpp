/*
 * Measures and paints a worksheet through one shared walk: layOut goes down the rows and drawRow
 * goes across each row's items, moving x by character cells. With a null painter the same walk
 * only measures, so size and drawing take their positions from the same code. The picture and
 * image functions wrap the draw function, and the image is sized by a measuring pass first. Height
 * comes from the rows that are held, not from the sheet's row count, so a sheet that kept no texts
 * measures 0 by 0.
 */
#include "fieldmix/engine/core/FieldMixSheetDraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

QFont sheetFont(int pixelSize = 11)
{
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")});
    f.setPixelSize(pixelSize); // 8 pt at 96 dpi
    return f;
}

// Draws the text cell by cell from x: an ASCII character in one cell, every other character in two. Each character
// stands at its own cell, so that columns padded with blanks line up even where the font's advance is not a whole
// number of pixels.
int drawCells(QPainter* p, const QString& text, int x, int baseline, int cell)
{
    for (QChar c : text) {
        const int cells = c.unicode() < 0x80 ? 1 : 2;
        // Blanks move x but paint nothing, and a null painter still gets the right edge back.
        if (p && c != QLatin1Char(' '))
            p->drawText(x, baseline, QString(c));
        x += cells * cell;
    }
    return x;
}

// Lays out (and, with a painter, draws) one row at top y; returns its right edge.
int drawRow(QPainter* p, const FieldMixSheetRow& row, int y, const FieldMixSheetMetrics& m, int ascent)
{
    if (row.items.isEmpty())
        return drawCells(p, row.line, 0, y + ascent, m.cellWidth);
    const int h = m.textHeight;
    // With a text height of 12, a numerator fills 0 to 12, the bar lies at 14 and the denominator
    // starts at 16. Middle text starts at 8 and ends at 20, so it is centred on the bar.
    const int mid = row.fractionRow ? y + h / 2 + 2 : y;
    int x = 0;
    for (const FieldMixSheetItem& it : row.items) {
        switch (it.kind) {
        case FieldMixSheetItem::Kind::Text:
            x = drawCells(p, it.text, x, mid + ascent, m.cellWidth);
            break;
        case FieldMixSheetItem::Kind::LargeText: {
            if (p) {
                p->save();
                p->setFont(sheetFont(22));
                const QFontMetrics big(p->font());
                // Half of the extra ascent goes below the normal baseline, which centres the large
                // bracket on its neighbours: ascents 10 and 20 lower it by 5.
                p->drawText(x, mid + ascent + (big.ascent() - ascent) / 2, it.text);
                p->restore();
            }
            x += 2 * sheetTextWidth(it.text) * m.cellWidth;
            break;
        }
        case FieldMixSheetItem::Kind::Fraction: {
            // "12.5" is four cells, so with 6-pixel cells the bar is 30 pixels wide.
            const int w = (sheetTextWidth(it.text) + 1) * m.cellWidth;
            drawCells(p, it.text, x, y + ascent, m.cellWidth);
            if (p) {
                p->save();
                p->setPen(QColor(109, 109, 109));
                p->drawLine(x, y + h + 2, x + w, y + h + 2);
                p->restore();
            }
            drawCells(p, it.below, x, y + h + 4 + ascent, m.cellWidth);
            x += std::max(w, sheetTextWidth(it.below) * m.cellWidth);
            break;
        }
        case FieldMixSheetItem::Kind::Gap:
            x += it.gap;
            break;
        case FieldMixSheetItem::Kind::Column:
            // Counted from the left edge, not from the current x, so columns line up whatever
            // stood before them.
            x = it.column * m.cellWidth;
            break;
        }
    }
    return x;
}

int rowHeight(const FieldMixSheetRow& row, const FieldMixSheetMetrics& m)
{
    return row.fractionRow ? 2 * m.textHeight + 9 : m.lineHeight;
}

// Either pointer may be null: no painter means measure, no size means draw.
void layOut(QPainter* p, const FieldMixSheet& sheet, QSize* size)
{
    const FieldMixSheetMetrics m = FieldMixSheet_Metrics();
    const int ascent = QFontMetrics(sheetFont()).ascent();
    int y = 0, right = 0;
    for (const FieldMixSheetRow& row : sheet.rows) {
        right = std::max(right, drawRow(p, row, y, m, ascent));
        y += rowHeight(row, m);
    }
    if (size)
        *size = QSize(right, y);
}

} // namespace

FieldMixSheetMetrics FieldMixSheet_Metrics()
{
    const QFontMetrics fm(sheetFont());
    FieldMixSheetMetrics m;
    // Rounded up so that a glyph fits its cell: an advance of 5.5 gives 6 pixels.
    m.cellWidth = std::max(1, int(std::ceil(QFontMetricsF(sheetFont()).horizontalAdvance(QLatin1Char('0')))));
    m.textHeight = fm.height();
    m.lineHeight = m.textHeight + 5;
    return m;
}

QSize FieldMixSheet_Size(const FieldMixSheet& sheet)
{
    QSize s;
    layOut(nullptr, sheet, &s);
    return s;
}

void FieldMixSheet_Draw(QPainter& painter, const FieldMixSheet& sheet)
{
    painter.save();
    painter.setFont(sheetFont());
    painter.setPen(Qt::black);
    layOut(&painter, sheet, nullptr);
    painter.restore();
}

QPicture FieldMixSheet_Picture(const FieldMixSheet& sheet)
{
    QPicture pic;
    QPainter p(&pic);
    FieldMixSheet_Draw(p, sheet);
    p.end();
    return pic;
}

QImage FieldMixSheet_Image(const FieldMixSheet& sheet, QSize minSize)
{
    // An image with no pixels cannot be painted on, hence the 1 by 1 minimum for an empty sheet.
    // The default minSize is invalid (-1, -1) and changes nothing.
    const QSize s = FieldMixSheet_Size(sheet).expandedTo(minSize).expandedTo(QSize(1, 1));
    QImage img(s, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    FieldMixSheet_Draw(p, sheet);
    p.end();
    return img;
}
