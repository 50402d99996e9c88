#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace qcdb {
class ProcCall;
class QcDatabase;
} // namespace qcdb

// What one save of a record (one procedure, or several documents in one transaction) came to. Core code returns it
// and never shows it; the record-form base shows a failed one once, with saveResult::text().
struct SaveResult
{
    bool ran = false;     // false: the call never reached its procedure (a missing grid, the provider refused it)
    int returnValue = -1; // the procedure's Return_Value; 0 when every document was applied
    QString message;      // the provider's text when it did not run, else the procedure's @RS_MSG (may be empty)

    bool ok() const { return ran && returnValue == 0; }

    static SaveResult saved() { return {true, 0, QString()}; }
    static SaveResult notRun(const QString& why) { return {false, -1, why}; }
    static SaveResult refused(int returnValue, const QString& message = QString())
    {
        return {true, returnValue, message};
    }
};

namespace saveResult {

// The one text a user reads for a failed save: the provider's text when the call did not run, the procedure's own
// message when it gave one, else the message of its return value. Empty for a save that succeeded.
QString text(const SaveResult& r);

// What a call that has been executed came to: not run (ran false) with the provider's text, else the procedure's
// return value with its @RS_MSG when it declared one.
SaveResult fromCall(const qcdb::ProcCall& call, bool ran);

// One document of a write procedure: its parameter, the file it is kept in when documents are written out, its bytes.
struct DocumentParam
{
    QString param, file;
    QByteArray bytes;
};

// One write procedure with its documents (each written into xmlDir first when xmlDir is given) and its outputs
// @RS_ERROR and @RS_MSG (msgSize characters) and, when newCode is given, @RS_IN_CD, read into it once the call ran. A
// document that cannot be written, or a database error, is a save that did not run. inputs go before the documents.
SaveResult callWithDocuments(qcdb::QcDatabase& db, const QString& proc, const QList<DocumentParam>& docs,
                             const QString& xmlDir, QString* newCode = nullptr, int msgSize = 1000,
                             const QList<QPair<QString, QString>>& inputs = {});

} // namespace saveResult
