/*
 * Writes rows held in memory to an XML file, reads the file back and passes its bytes to a stored
 * procedure. Each step returns early with its error in message, and ran turns true only once the
 * procedure has executed; returnValue then carries the procedure's own result.
 */
#include "master/core/MasterSave.h"

#include "framework/core/RunState.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"

#include <QFile>

// With no row added, rowCount() gives 1 while m_rows is empty, so row 0 falls outside the list and
// reads as blanks. A short row reads blank past its end.
QString SaveTable::cellText(int col, int row) const
{
    if (row < 0 || row >= m_rows.size() || col < 0)
        return {};
    const QStringList& r = m_rows[row];
    return col < r.size() ? r[col] : QString();
}

SaveOutcome Master_SaveDocument(qcdb::QcDatabase& db, const SaveTable& rows, const SaveCall& how)
{
    SaveOutcome out;
    const QString path = XmlPath + how.fileName;
    const QStringList names = rows.elements();
    QString error;
    if (!Grid_SaveXml(rows, path, how.root, QStringLiteral("ROW"), &names, QString(), &error)) {
        out.message = error;
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.message = QStringLiteral("Cannot Open file ") + path;
        return out;
    }
    out.document = f.readAll();
    const QString at = how.atNames ? QStringLiteral("@") : QString();
    qcdb::ProcCall call(db, how.procName);
    call.addReturnValue();
    if (how.withSite) {
        call.addParam(at + "AS_BuMunCode", qcdb::ParamType::String, qcdb::ParamDir::Input, 9, how.buMunCode);
        call.addParam(at + "AS_SUBSITE_CD", qcdb::ParamType::String, qcdb::ParamDir::Input, 5, how.subsiteCd);
    }
    call.addParam(at + "MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, out.document.size(), out.document);
    if (how.withMessages) {
        // These two names carry "@" even when atNames is false.
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
    }
    if (!call.execute()) {
        out.message = call.error();
        return out;
    }
    out.ran = true;
    out.returnValue = call.returnValue();
    if (how.withMessages)
        out.message = call.text("@RS_MSG");
    return out;
}
