/*
 * Runs a write procedure with its documents and reduces what happened to one SaveResult, from
 * which the text for the user is chosen. Failures before or during the call come back as a save
 * that did not run, a nonzero return value as a refusal.
 */
#include "framework/records/core/SaveResult.h"

#include "framework/records/core/SaveXml.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"

#include <QDir>

namespace saveResult {

QString text(const SaveResult& r)
{
    if (r.ok())
        return QString();
    if (!r.ran)
        return r.message.isEmpty() ? ErrorCode_Message(-1) : r.message;
    // A message of blanks counts as none: return value 2001 with such a message gives the text
    // ErrorCode_Message holds for 2001.
    return r.message.trimmed().isEmpty() ? ErrorCode_Message(r.returnValue) : r.message;
}

SaveResult fromCall(const qcdb::ProcCall& call, bool ran)
{
    if (!ran)
        return SaveResult::notRun(call.error());
    const int rv = call.returnValue(); // 0 when the call declared no return value
    return rv == 0 ? SaveResult::saved() : SaveResult::refused(rv, call.text(QStringLiteral("@RS_MSG")));
}

SaveResult callWithDocuments(qcdb::QcDatabase& db, const QString& proc, const QList<DocumentParam>& docs,
                             const QString& xmlDir, QString* newCode, int msgSize,
                             const QList<QPair<QString, QString>>& inputs)
{
    try {
        qcdb::ProcCall call(db, proc);
        call.addReturnValue();
        for (const auto& [name, value] : inputs)
            call.addInput(name, value);
        for (const DocumentParam& d : docs) {
            if (!xmlDir.isEmpty()) {
                QString error;
                // A file that cannot be written ends the save before execute, so the procedure is
                // not called, though files of earlier documents stay. The procedure itself gets
                // the bytes from memory.
                if (!SaveXml_WriteFile(QDir(xmlDir).filePath(d.file), d.bytes, &error))
                    return SaveResult::notRun(QStringLiteral("Cannot Create file ") + QDir(xmlDir).filePath(d.file));
            }
            call.addParam(d.param, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(d.bytes.size()), d.bytes);
        }
        call.addOutput(QStringLiteral("@RS_ERROR"), 4);
        call.addOutput(QStringLiteral("@RS_MSG"), msgSize);
        if (newCode)
            call.addOutput(QStringLiteral("@RS_IN_CD"), 21);
        const bool ran = call.execute();
        // Read whenever the call ran, even if the procedure then refused; otherwise the caller's
        // newCode is left as it was.
        if (newCode && ran)
            *newCode = call.text(QStringLiteral("@RS_IN_CD")).trimmed();
        return fromCall(call, ran);
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

} // namespace saveResult
