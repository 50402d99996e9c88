// Placeholders for the back-calculation, relation and slump-variant steps until their own files exist; the branch
// that adds TrialYeokKesan.cpp, TrialKwankeSik.cpp and TrialSlump.cpp deletes this file.
#include "mixdesign/core/TrialKesan.h"

namespace mixdesign {

bool SH_Table_YeokKesan(TrialState&)
{
    return false;
}

void SH_Beachi_YeokSan(TrialState&) {}

SaW SH_Beachi_Bojung(TrialState&, int, double sa, double w)
{
    return {sa, w};
}

void KwankeSik_Sums(KwankeSikSums&, int) {}

void KwankeSik_Regress(TrialEnv&) {}

void SH_Slump_Kesan(TrialState&, QcGridModel&) {}

void Report_SlumpMemo_Finish(TrialEnv&, const QString&, bool) {}

} // namespace mixdesign
