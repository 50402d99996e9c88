#pragma once

#include <QString>

namespace mixdesign {

// The mix code in the notation a controller expects, by the dialog's "강도전송기준" (strengthIndex 0 "변환안함",
// 1 "180 로변환", 2 "18.0 로변환", 3 "018 로변환") and "슬럼프전송기준" (slumpIndex 0 "변환안함", 1 "08 로변환",
// 2 "8 로변환", 3 "080 로변환"): a code with "-" becomes size-strength-slump in that notation ("25-24-150" with 1 and 1
// gives "25-240-15"). With `mortar`, a code with ":" and no "-" becomes the mortar form ("1:3" with 0 and 0 gives
// "01-00-003"); without it, and for any other code, the code is returned unchanged.
QString MixCode_Convert(const QString& mixCode, int strengthIndex, int slumpIndex, bool mortar = false);

} // namespace mixdesign
