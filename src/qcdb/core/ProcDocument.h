#pragma once

#include "qcdb/core/SaveDocument.h"

#include <QString>

namespace qcdb {

class ProcContext;

// What the procedures share: a document parameter read, the rows of one group, an input by name or position and the
// status outputs.

// Whether a procedure can run without its document. A required one that is missing or NULL is refused as a document
// that is not well formed is: the call fails and writes nothing, where an empty document would pass for "no rows".
enum class DocumentNeed { Optional, Required };

// A document parameter (bytes in code page 949, or text); empty when it is missing or NULL and optional. A document
// that is not well formed throws DbError.
SaveDocument procDocument(const ProcContext& ctx, const QString& param = QStringLiteral("@MYXML"),
                          DocumentNeed need = DocumentNeed::Optional);
// The rows of every group of that name (without case): a grouped document holds one group per run of rows of a grid.
QList<SaveRow> documentRows(const SaveDocument& doc, const QString& group);
// True when no field of the row holds more than blanks.
bool documentRowIsEmpty(const SaveRow& row);
// An input by its name, or by its position for a caller that passes values only ("Exec X 'a','b'"), as text; a missing
// or NULL one gives an empty text.
QString procArg(const ProcContext& ctx, const QString& name, int pos);
// Sets @RS_ERROR ("0000", or the code) and @RS_MSG, and gives back the code as the return value.
int procFinish(ProcContext& ctx, int code, const QString& message = QString());

} // namespace qcdb
