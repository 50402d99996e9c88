#include "framework/core/SaveResult.h"

#include "framework/core/SaveXml.h"

namespace saveResult {

QString text(const SaveResult& r)
{
    if (r.ok())
        return QString();
    if (!r.ran)
        return r.message.isEmpty() ? ErrorCode_Message(-1) : r.message;
    return r.message.trimmed().isEmpty() ? ErrorCode_Message(r.returnValue) : r.message;
}

} // namespace saveResult
