#pragma once

#include "framework/records/core/RecordLayout.h"

namespace mixdesign {

// A person or a supplier looked up from a named list into a cell that shows "name/code": the list is prepared from
// the cell's text (a code after "/" is located, else the name typed is searched), the writes take the chosen row's
// columns, and after the pick the shown field gets "name/code" of the row (a follow-up registered on first use).
FieldLookup nameCodeLookup(const QString& source, const QString& shownField, const QString& nameColumn,
                           const QString& codeColumn, const QList<QPair<QString, QString>>& writes);

} // namespace mixdesign
