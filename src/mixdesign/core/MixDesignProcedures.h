#pragma once

#include <QString>

// Registers the list and update procedures of the mix-design family (QM_QCG_0001 and its tables).
void registerMixDesignProcedures();

// The numeric value a base-data save writes beside a slump or a nominal strength: the number with two decimals,
// 0.00 for an empty or unreadable text; a flexural strength ("휨" in the text) counts as 1000 followed by its number
// (휨4.5 gives 10004.50).
QString MixKijun_NumberText(const QString& text, bool strength);
