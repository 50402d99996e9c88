/*
 * Converts text to and from windows-949 with a new converter per call, so nothing carries over
 * between calls. It also tells whether a character survives the trip both ways, using a table that
 * is built on first need by trying the two-byte codes.
 */
#include "qcdb/core/Cp949.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <mutex>
#include <vector>

namespace qcdb {

QByteArray toCp949(const QString& text)
{
    QStringEncoder enc("windows-949");
    return enc.encode(text);
}

QString fromCp949(const QByteArray& bytes)
{
    QStringDecoder dec("windows-949");
    return dec.decode(bytes);
}

} // namespace qcdb

namespace qcdb {

bool isCp949Char(char32_t ch)
{
    if (ch < 0x80)
        return true;
    // The table has one place for each code up to 0xFFFF, so a larger one must not reach the index
    // below.
    if (ch > 0xFFFF)
        return false;
    // The characters of the code page are those its two-byte codes decode to and encode back from.
    static std::vector<bool> held;
    static std::once_flag built;
    std::call_once(built, [] {
        held.assign(0x10000, false);
        QStringDecoder dec("windows-949");
        QStringEncoder enc("windows-949");
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x41; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString s = dec.decode(QByteArrayView(pair, 2));
                // State left by an incomplete or invalid pair must not affect the next one.
                dec.resetState();
                if (s.size() != 1 || s[0] == QChar::ReplacementCharacter)
                    continue;
                const QByteArray back = enc.encode(s);
                enc.resetState();
                if (back == QByteArrayView(pair, 2))
                    held[s[0].unicode()] = true;
            }
        }
    });
    return held[ch];
}

} // namespace qcdb
