#pragma once

#include "framework/records/core/RecordLayout.h"

// The lookups most record layouts declare, as layout data (what a pick writes, never how the list opens): a
// definition in a core library declares them without the widgets that run them (lookups/FieldLookupKinds.h).

// The staff lookup of a cell that keeps "name/code" (shownField), writing the member's code into MER_CD and the name
// into nameField, for a grid that no record layout describes (fieldLookups::runAt) as for a laid-out field.
FieldLookup staffLookup(const QString& shownField, const QString& nameField);
// The popup list named source, on the row whose column locate holds the calling cell's text; writes {field, column}
// take the chosen row's cells.
FieldLookup popLookup(const QString& source, const QString& locate, const QList<QPair<QString, QString>>& writes);
