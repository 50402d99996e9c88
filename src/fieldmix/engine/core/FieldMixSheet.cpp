// Worksheet lines are long concatenations: build each in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "fieldmix/engine/core/FieldMixSheet.h"

#include <QStringList>

// Items take precedence: `line` is returned only when the row has none. A fraction of 12 over 5
// reads "(12)/(5)", and a gap or column shrinks to one space, so alignment is lost.
QString FieldMixSheetRow::plainText() const
{
    if (items.isEmpty())
        return line;
    QString out;
    for (const FieldMixSheetItem& p : items) {
        switch (p.kind) {
        case FieldMixSheetItem::Kind::Text:
        case FieldMixSheetItem::Kind::LargeText:
            out += p.text;
            break;
        case FieldMixSheetItem::Kind::Fraction:
            out += QLatin1Char('(') + p.text + QStringLiteral(")/(") + p.below + QLatin1Char(')');
            break;
        case FieldMixSheetItem::Kind::Gap:
        case FieldMixSheetItem::Kind::Column:
            out += QLatin1Char(' ');
            break;
        }
    }
    return out;
}

void FieldMixSheet::addLine(const QString& text)
{
    // Counted before the early return, so the row count stays right even when the texts are not
    // kept and `rows` stays empty.
    ++m_rowCount;
    if (!m_keepTexts)
        return;
    if (rows.isEmpty())
        rows.reserve(8); // a worksheet has a handful of lines
    FieldMixSheetRow row;
    row.line = text;
    rows.append(std::move(row));
}

void FieldMixSheet::addRow(FieldMixSheetRow row)
{
    ++m_rowCount;
    if (!m_keepTexts)
        return;
    if (rows.isEmpty())
        rows.reserve(8);
    rows.append(std::move(row));
}

// Gives an empty list when the texts were not kept, whatever the row count says.
QStringList FieldMixSheet::lines() const
{
    QStringList out;
    out.reserve(rows.size());
    for (const FieldMixSheetRow& r : rows)
        out.append(r.plainText());
    return out;
}

int sheetTextWidth(const QString& text)
{
    int w = 0;
    // ASCII takes one column and any other UTF-16 unit two, so "S1속" is 4 wide though it has 3
    // characters.
    for (QChar c : text)
        w += c.unicode() < 0x80 ? 1 : 2;
    return w;
}

QString sheetPadLeftAligned(const QString& text, int width)
{
    const int w = sheetTextWidth(text);
    // Text that is already wide enough comes back whole, never cut, so it can overrun its column.
    if (w >= width)
        return text;
    return text + QString(width - w, QLatin1Char(' '));
}

QString sheetPadRightAligned(const QString& text, int width)
{
    const int w = sheetTextWidth(text);
    if (w >= width)
        return text;
    return QString(width - w, QLatin1Char(' ')) + text;
}

void sheetAppendPadded(QString& out, const QString& text, int width, bool leftAligned)
{
    // Zero or negative when the text fills the width; then no spaces are added. "속" in width 5
    // gets 3.
    const int pad = width - sheetTextWidth(text);
    if (!leftAligned && pad > 0)
        out.resize(out.size() + pad, u' ');
    out.append(text);
    if (leftAligned && pad > 0)
        out.resize(out.size() + pad, u' ');
}
