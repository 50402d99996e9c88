/*
 * Keeps the design-code digit and rule through one helper, where only the mode word separates a
 * read from a write.
 */
#include "shipping/dayplan/core/DayPlanSettings.h"

#include "framework/core/FormConveniences.h"
#include "shipping/erpplan/core/DesignCodeOptions.h"

namespace shipping {

namespace {

// The value is the text to store on a write and the fallback on a read.
QString readWrite(const QString& key, const QString& value, const QString& mode)
{
    QString out;
    Ini_ReadWrite(kPlanIniStem, kDesignCodeSection, key, value, mode, out);
    return out;
}

} // namespace

DayPlanDesignCodeChoice dayPlanDesignCodeChoice()
{
    const QString read = QStringLiteral("불러오기");
    DayPlanDesignCodeChoice c;
    c.digit = readWrite(QStringLiteral("설계코드"), QStringLiteral("0"), read);
    c.ruleIndex = int(
        designCodeRuleItems().indexOf(readWrite(QStringLiteral("설계코드적용유무"), QStringLiteral("적용안함"), read)));
    return c;
}

void dayPlanDesignCodeRule_Write(int index)
{
    const QString write = QStringLiteral("저장");
    // Both keys are written together; dayPlanDesignCodeChoice finds the index again from the text
    // alone and does not read the second.
    readWrite(QStringLiteral("설계코드적용유무"), designCodeRuleItems().value(index), write);
    readWrite(QStringLiteral("설계코드적용유무_index"), QString::number(index), write);
}

void dayPlanDesignCodeDigit_Write(const QString& digit)
{
    readWrite(QStringLiteral("설계코드"), digit, QStringLiteral("저장"));
}

} // namespace shipping
