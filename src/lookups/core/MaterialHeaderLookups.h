#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QList>
#include <QString>

// The lookups of a material record's header (test records and acceptance inspections alike): the maker with its
// plant, and the inspector. Both keep "name/code" in the cell the user sees and the codes and names in hidden cells.
namespace materialLookups {

// The material tree of the form's own (a kind the form registers on its header): the material chosen on a leaf.
inline const QString kMaterialTree = QStringLiteral("materialTree");
FieldLookup materialTree();

// A field a pick shows as "name/code" from two columns of the chosen row.
struct NameCodeField
{
    QString field;
    QString nameColumn;
    QString codeColumn;
};

// The follow-up writing each field "name/code" from a pick's answer, registered once under a name its fields make;
// its name, for FieldLookup::followUp.
QString nameCodeFollowUp(const QList<NameCodeField>& shown);

// Where a maker's pick goes in a header whose code cells are named otherwise than CUST_CD and FILD_CD.
struct MakerCells
{
    QString customerCode = QStringLiteral("CUST_CD");
    QString plantCode = QStringLiteral("FILD_CD");
};

// The maker and plant, from the cell "제조자명" (list "제조자명"): the list is positioned on the plant the record holds
// ("생산공장"'s code); searchesTypedName: a maker cell holding a typed name (no "/") narrows the list to the makers
// whose names begin with it instead. A pick writes "제조자명" and "생산공장" as "name/code", the two codes into
// cells, MAKER and MAKEFA; the cursor then goes to next.
FieldLookup maker(const MakerCells& cells, bool searchesTypedName, const QString& next);

// The inspector, from the cell "검사자" (list "검사자"): located by the code of "name/code", else searched by the
// typed name. A pick writes "검사자" as "name/code", MER_CD and the name into nameField; the cursor then goes to next.
FieldLookup inspector(const QString& nameField, const QString& next);

} // namespace materialLookups
