#pragma once

#include "qcdb/core/SaveDocument.h"

namespace qcdb {

class ProcContext;

// What a procedure that takes a save document shares: its @MYXML read, the rows of one group and the status outputs.
// (The older procedure files each carry their own copy of these; new ones use this.)

// The @MYXML parameter as a document (bytes in code page 949, or text); empty when it is missing or NULL. A document
// that is not well formed throws DbError.
SaveDocument procDocument(const ProcContext& ctx);
// The rows of every group of that name (without case): a grouped document holds one group per run of rows of a grid.
QList<SaveRow> documentRows(const SaveDocument& doc, const QString& group);
// True when no field of the row holds more than blanks.
bool documentRowIsEmpty(const SaveRow& row);
// Sets @RS_ERROR ("0000", or the code) and @RS_MSG, and gives back the code as the return value.
int procFinish(ProcContext& ctx, int code, const QString& message = QString());

} // namespace qcdb
