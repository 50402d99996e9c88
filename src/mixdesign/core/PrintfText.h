#pragma once

#include <QString>

namespace mixdesign {

// A number in a C printf format ("%5.1f"), as the worksheets and reports of a mix write their figures; the formats
// come from the design's settings or are written in the code.
inline QString pf(const char* format, double x)
{
    return QString::asprintf(format, x);
}
inline QString pf(const QString& format, double x)
{
    return pf(format.toUtf8().constData(), x);
}

} // namespace mixdesign
