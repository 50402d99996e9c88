/*
 * Hands back the mix code it is given, whatever the other arguments.
 */
#include "mixdesign/core/MixCodeConvert.h"

namespace mixdesign {

QString MixCode_Convert(const QString& mixCode, int strengthIndex, int slumpIndex, bool mortar)
{
    return mixCode;
}

} // namespace mixdesign
