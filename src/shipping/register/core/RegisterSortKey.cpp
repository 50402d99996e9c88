/*
 * Pads the last part of a mix code so that plain text comparison follows its number; codes shorter
 * than three characters are searched whole.
 */
#include "shipping/register/core/RegisterSortKey.h"

namespace shipping {

QString registerSortKey(const QString& designCode)
{
    const qsizetype window = std::min<qsizetype>(3, designCode.size());
    const qsizetype dash = designCode.indexOf(QLatin1Char('-'), designCode.size() - window);
    if (dash < 0)
        return designCode;
    const QString tail = designCode.mid(dash + 1);
    return designCode.left(dash + 1) + tail.rightJustified(3, QLatin1Char('0'));
}

} // namespace shipping
