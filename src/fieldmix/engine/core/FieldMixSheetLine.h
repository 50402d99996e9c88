#pragma once

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/FieldMixSheet.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace fieldmix {

// One worksheet text being written: symbols, literals and numbers are appended in place (a number's digits straight
// from the number routines, with no text of its own), and the line becomes one QString at the end. A worksheet line
// is a few dozen characters; a longer one spills to the heap by itself.
class SheetLine
{
public:
    SheetLine& operator<<(QStringView s)
    {
        m_buf.append(s.utf16(), s.size());
        return *this;
    }
    SheetLine& operator<<(const QString& s) { return *this << QStringView(s); }
    SheetLine& operator<<(const NumberText& t) { return latin1(t.chars, t.size); }

    // The text formatBy gives.
    SheetLine& number(RoundingMode mode, double value, bool hashStyle = false)
    {
        char digits[kNumberTextSize];
        return latin1(digits, formatByTo(mode, hashStyle, value, digits));
    }
    // The text formatDecimals gives.
    SheetLine& decimals(double value, int maxDecimals, int minDecimals)
    {
        char digits[kNumberTextSize];
        return latin1(digits, formatDecimalsTo(value, maxDecimals, minDecimals, digits));
    }
    // `s` left- or right-aligned in `width` cells of the worksheet font, as sheetAppendPadded.
    SheetLine& padded(QStringView s, int width, bool leftAligned)
    {
        const int pad = width - cells(s);
        if (!leftAligned && pad > 0)
            blanks(pad);
        *this << s;
        if (leftAligned && pad > 0)
            blanks(pad);
        return *this;
    }
    SheetLine& blanks(int n)
    {
        for (int i = 0; i < n; ++i)
            m_buf.append(u' ');
        return *this;
    }

    // Width of `s` in character cells of the worksheet font, as sheetTextWidth.
    static int cells(QStringView s)
    {
        int w = 0;
        for (QChar c : s)
            w += c.unicode() < 0x80 ? 1 : 2;
        return w;
    }

    QString text() const { return QString(reinterpret_cast<const QChar*>(m_buf.constData()), m_buf.size()); }

private:
    SheetLine& latin1(const char* s, int n)
    {
        const qsizetype at = m_buf.size();
        m_buf.resize(at + n);
        char16_t* d = m_buf.data() + at;
        for (int i = 0; i < n; ++i)
            d[i] = char16_t(static_cast<unsigned char>(s[i]));
        return *this;
    }

    QVarLengthArray<char16_t, 200> m_buf;
};

} // namespace fieldmix
