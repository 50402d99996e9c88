#pragma once

#include <QString>

// The QC day plan's design-code choice of its tool row ("설계코드적용기준": the digit and the position rule), kept in
// the program's 출하예정표(레미콘).ini, section 적용설계번호, so that the next start shows it again.
namespace shipping {

struct DayPlanDesignCodeChoice
{
    QString digit;      // "0" when none was kept
    int ruleIndex = -1; // the item of designCodeRuleItems() kept ("적용안함" when none was); -1: a text no item has
};
DayPlanDesignCodeChoice dayPlanDesignCodeChoice();
// A rule chosen: its text and its index (the index for other readers).
void dayPlanDesignCodeRule_Write(int index);
void dayPlanDesignCodeDigit_Write(const QString& digit);

} // namespace shipping
