/*
 * Turns the outcome of a stored procedure call into a SaveResult and that result into the text for
 * the user, with the message for the error code standing in when no text came back.
 */
#include "framework/core/SaveResult.h"

#include "framework/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"

namespace saveResult {

QString text(const SaveResult& r)
{
    if (r.ok())
        return QString();
    // A call that never ran has no return value to look up, hence the fixed code -1.
    if (!r.ran)
        return r.message.isEmpty() ? ErrorCode_Message(-1) : r.message;
    return r.message.trimmed().isEmpty() ? ErrorCode_Message(r.returnValue) : r.message;
}

SaveResult fromCall(const qcdb::ProcCall& call, bool ran)
{
    if (!ran)
        return SaveResult::notRun(call.error());
    const int rv = call.returnValue(); // 0 when the call declared no return value
    return rv == 0 ? SaveResult::saved() : SaveResult::refused(rv, call.text(QStringLiteral("@RS_MSG")));
}

} // namespace saveResult
