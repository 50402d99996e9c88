#pragma once

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/FieldMixSheet.h"

#include <QString>
#include <QStringView>

#include <cstring>

namespace fieldmix {

// One worksheet text being written: symbols, literals and numbers are appended in place (a number's digits straight
// from the number routines, with no text of its own), and the line becomes one QString at the end. A worksheet line
// is a few dozen characters; a longer one spills to the heap by itself.
class SheetLine
{
public:
    SheetLine() = default;
    SheetLine(const SheetLine&) = delete;
    SheetLine& operator=(const SheetLine&) = delete;

    SheetLine& operator<<(QStringView s) { return append(s.utf16(), s.size()); }
    // A literal: its length is known here, so it is copied without measuring it.
    template <qsizetype N> SheetLine& operator<<(const char16_t (&s)[N])
    {
        static_assert(N > 0);
        if constexpr (N > 1)
            std::memcpy(room(N - 1), s, size_t(N - 1) * sizeof(char16_t));
        return *this;
    }
    SheetLine& operator<<(const QString& s)
    {
        return append(reinterpret_cast<const char16_t*>(s.constData()), s.size());
    }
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
        if (n <= 0)
            return *this;
        char16_t* d = room(n);
        for (int i = 0; i < n; ++i)
            d[i] = u' ';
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

    QString text() const
    {
        if (m_len <= kCapacity)
            return QString(reinterpret_cast<const QChar*>(m_buf), m_len);
        return m_spill;
    }

private:
    // Space for n more characters: in the line's own buffer while it fits, else in a QString that takes over.
    char16_t* room(qsizetype n)
    {
        if (m_len + n <= kCapacity) [[likely]] {
            char16_t* d = m_buf + m_len;
            m_len += n;
            return d;
        }
        return spilledRoom(n);
    }
    char16_t* spilledRoom(qsizetype n);
    SheetLine& append(const char16_t* s, qsizetype n)
    {
        if (n > 0)
            std::memcpy(room(n), s, size_t(n) * sizeof(char16_t));
        return *this;
    }
    SheetLine& latin1(const char* s, int n)
    {
        char16_t* d = room(n);
        for (int i = 0; i < n; ++i)
            d[i] = char16_t(static_cast<unsigned char>(s[i]));
        return *this;
    }

    static constexpr qsizetype kCapacity = 240;
    char16_t m_buf[kCapacity];
    qsizetype m_len = 0; // past kCapacity once the line has moved to m_spill
    QString m_spill;
};

} // namespace fieldmix
