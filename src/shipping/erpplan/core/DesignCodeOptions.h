#pragma once

#include <QString>
#include <QStringList>

// The design-code options of the ERP plan editor's toolbar ("설계코드적용기준": the position rule and its digit), kept
// per ERP alias in INI/<alias>/출하예정표(레미콘).ini under the program folder, so that each ERP keeps its own.

namespace shipping {

// The INI file stem of the options, and their section.
inline const QString kPlanIniStem = QStringLiteral("출하예정표(레미콘)");
inline const QString kDesignCodeSection = QStringLiteral("적용설계번호");

// The file of a stem under the ERP alias's folder: IniPath + alias + "/" + stem + ".ini".
QString erpIniFile(const QString& alias, const QString& stem);

// Reads (mode "불러오기": the key's value, the given value its default) or writes (any other mode: the value; returned
// as given) a key of the alias's INI file.
QString ErpIni_ReadWrite(const QString& alias, const QString& stem, const QString& section, const QString& key,
                         const QString& mode, const QString& value);

// SerkeCodeNoCombo's items; the index of an item is the position rule of PlanContext.
const QStringList& designCodeRuleItems();

struct DesignCodeOptions
{
    QString digit;      // SerkeCodeNoEdit
    int ruleIndex = -1; // the item of SerkeCodeNoCombo whose text was stored; -1 when none equals it
};

// The options of the alias as the form shows them.
DesignCodeOptions designCodeOptions_Read(const QString& alias);
// A change of the list: its text and its index (the index is written for other readers, not read here).
void designCodeRule_Write(const QString& alias, int index);
// A change of the digit.
void designCodeDigit_Write(const QString& alias, const QString& digit);

} // namespace shipping
