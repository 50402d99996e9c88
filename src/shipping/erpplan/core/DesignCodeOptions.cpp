/*
 * Keeps the design-code options of each ERP alias in an INI file under that alias's own folder.
 * Reads and writes go through ErpIni_ReadWrite, which turns the alias into a folder name before
 * calling Ini_ReadWrite. The rule is stored as its text and turned back into an index when read,
 * so the item texts must stay as they are for stored settings to be found.
 */
#include "shipping/erpplan/core/DesignCodeOptions.h"

#include "framework/core/FormConveniences.h"
#include "framework/core/RunState.h"

namespace shipping {

namespace {

const QString kRead = QStringLiteral("불러오기");
const QString kWrite = QStringLiteral("저장");

// An alias names a folder: a separator in it would leave the INI folder.
QString aliasFolder(const QString& alias)
{
    // A/B becomes A_B, and an alias of one or two dots becomes a single underscore.
    QString a = alias.trimmed();
    a.replace(u'/', u'_');
    a.replace(u'\\', u'_');
    if (a == QStringLiteral("..") || a == QStringLiteral("."))
        a = QStringLiteral("_");
    return a;
}

} // namespace

QString erpIniFile(const QString& alias, const QString& stem)
{
    return IniPath + aliasFolder(alias) + u'/' + stem + QStringLiteral(".ini");
}

QString ErpIni_ReadWrite(const QString& alias, const QString& stem, const QString& section, const QString& key,
                         const QString& mode, const QString& value)
{
    // Starts as the given value, which is returned unless Ini_ReadWrite replaces it.
    QString result = value;
    Ini_ReadWrite(aliasFolder(alias) + u'/' + stem, section, key, value, mode, result);
    return result;
}

const QStringList& designCodeRuleItems()
{
    static const QStringList items = {"적용안함", "단단위", "십단위", "백단위", "천단위"};
    return items;
}

DesignCodeOptions designCodeOptions_Read(const QString& alias)
{
    DesignCodeOptions o;
    o.digit = ErpIni_ReadWrite(alias, kPlanIniStem, kDesignCodeSection, QStringLiteral("설계코드"), kRead, {});
    const QString rule =
        ErpIni_ReadWrite(alias, kPlanIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무"), kRead, {});
    o.ruleIndex = designCodeRuleItems().indexOf(rule);
    return o;
}

void designCodeRule_Write(const QString& alias, int index)
{
    // An index outside the list, such as -1, gives an empty text.
    const QString text = designCodeRuleItems().value(index);
    ErpIni_ReadWrite(alias, kPlanIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무"), kWrite, text);
    ErpIni_ReadWrite(alias, kPlanIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무_index"), kWrite,
                     QString::number(index));
}

void designCodeDigit_Write(const QString& alias, const QString& digit)
{
    ErpIni_ReadWrite(alias, kPlanIniStem, kDesignCodeSection, QStringLiteral("설계코드"), kWrite, digit);
}

} // namespace shipping
