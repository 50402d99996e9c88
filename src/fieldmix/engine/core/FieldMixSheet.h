#pragma once

#include <QList>
#include <QString>
#include <type_traits>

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
    // The rows' texts; empty when the sheet keeps no texts.
    QList<FieldMixSheetRow> rows;

    void clear()
    {
        rows.clear();
        m_rowCount = 0;
    }
    // Rows are counted whether or not their texts are kept, so that the height a sheet needs is the same either way.
    bool isEmpty() const { return m_rowCount == 0; }
    int rowCount() const { return m_rowCount; }

    // A calculation without worksheets keeps no texts: a row is counted and its text never built.
    void setKeepTexts(bool on) { m_keepTexts = on; }
    bool keepsTexts() const { return m_keepTexts; }

    void addLine(const QString& text);
    void addRow(FieldMixSheetRow row);
    // The same with the text or row built by `make`, which runs only when the sheet keeps texts. `make` returns a
    // QString (not a string-builder expression, whose parts would not outlive it) or a FieldMixSheetRow.
    template <typename Make>
    requires std::is_invocable_v<Make>
    void addLine(Make&& make)
    {
        using Made = std::invoke_result_t<Make>;
        static_assert(std::is_same_v<Made, QString> || std::is_same_v<Made, FieldMixSheetRow>,
                      "a sheet line is made as a QString or a FieldMixSheetRow");
        if (!m_keepTexts) {
            ++m_rowCount;
            return;
        }
        if constexpr (std::is_same_v<Made, QString>)
            addLine(make());
        else
            addRow(make());
    }

    // All rows' plain texts.
    QStringList lines() const;

private:
    int m_rowCount = 0;
    bool m_keepTexts = true;
};

// Width of a text in character cells of the fixed-pitch worksheet font (bytes in code page 949).
int sheetTextWidth(const QString& text);
// The "%-nS" and "%nS" paddings of the worksheets: left- or right-aligned in n cells, never cut.
QString sheetPadLeftAligned(const QString& text, int width);
QString sheetPadRightAligned(const QString& text, int width);
// The same, appended to `out` without a temporary text.
void sheetAppendPadded(QString& out, const QString& text, int width, bool leftAligned);
