#pragma once

#include <QList>
#include <QString>

// One step-by-step worksheet of the field-mix engine, kept as data so that a form, a report or a test can show it
// without the engine knowing about fonts or devices. The worksheets are laid out in a fixed-pitch font ("굴림체"),
// so a drawer measures text in character cells: ASCII takes one cell, every other character two (the width the
// text has in code page 949).
//
// A row is a sequence of items that a drawer places left to right on one line, or, for the rows that hold
// stacked fractions, on a double-height row whose texts sit on the middle line:
//   Text       ordinary text (on the middle line of a fraction row)
//   LargeText  text in twice the font size (the brackets of the drawn formulas)
//   Fraction   `text` over `below`, with a grey bar as wide as `text` plus one blank
//   Gap        `gap` pixels of blank space
//   Column     continue at the width of `column` blanks from the left edge
struct FieldMixSheetItem
{
    enum class Kind { Text, LargeText, Fraction, Gap, Column };
    Kind kind = Kind::Text;
    QString text;
    QString below;
    int gap = 0;
    int column = 0;
};

struct FieldMixSheetRow
{
    // A plain line of text is kept as `line` alone; rows with several items use `items`.
    QString line;
    QList<FieldMixSheetItem> items;
    bool fractionRow = false;

    // The row as one line of text: fractions as "(text)/(below)", gaps and columns as one blank. Meant for
    // reading and comparing, not for drawing.
    QString plainText() const;
};

class FieldMixSheet
{
public:
    QList<FieldMixSheetRow> rows;

    void clear() { rows.clear(); }
    bool isEmpty() const { return rows.isEmpty(); }
    int rowCount() const { return int(rows.size()); }

    void addLine(const QString& text);
    void addRow(FieldMixSheetRow row);

    // All rows' plain texts.
    QStringList lines() const;
};

// Width of a text in character cells of the fixed-pitch worksheet font (bytes in code page 949).
int sheetTextWidth(const QString& text);
// The "%-nS" and "%nS" paddings of the worksheets: left- or right-aligned in n cells, never cut.
QString sheetPadLeftAligned(const QString& text, int width);
QString sheetPadRightAligned(const QString& text, int width);
// The same, appended to `out` without a temporary text.
void sheetAppendPadded(QString& out, const QString& text, int width, bool leftAligned);
