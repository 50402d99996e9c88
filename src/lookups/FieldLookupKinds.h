#pragma once

#include "framework/records/core/RecordLayout.h"

// The lookups a record layout names by kind, registered with the field behaviour once (later calls do nothing):
// - "staff": a member of the staff under the calling cell; answers "name", "code" and "shown" ("name/code");
// - "pop": the popup list named by the field's lookup source (a name no list has is refused with a message), narrowed
//   by the field's filters and its entry text, the cell's text located, searched or prepared as the field's find
//   says; answers every cell of the chosen row by its column's name.
void registerFieldLookups();

// The staff lookup of a cell that keeps "name/code" (shownField), writing the member's code into MER_CD and the name
// into nameField, for a grid that no record layout describes (fieldLookups::runAt) as for a laid-out field.
FieldLookup staffLookup(const QString& shownField, const QString& nameField);
// The popup list named source, on the row whose column locate holds the calling cell's text; writes {field, column}
// take the chosen row's cells.
FieldLookup popLookup(const QString& source, const QString& locate, const QList<QPair<QString, QString>>& writes);
