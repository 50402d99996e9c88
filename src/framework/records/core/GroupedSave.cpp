/*
 * Collects rows of several tables into one ragged grid, turns the grid into a single XML document
 * and passes it to a stored procedure. A caller opens each row with newRow, fills it with addCell
 * and hands the whole to run.
 */
#include "framework/records/core/GroupedSave.h"

#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"

#include <QDir>
#include <QFileInfo>

namespace groupedSave {

void Rows::newRow(const QString& group)
{
    m_cells.append({group});
    m_names.append({QString()});
}

void Rows::addCell(const QString& text, const QString& name)
{
    // The cell joins the last row, so newRow must have been called first. Text and name are
    // appended together to keep the two lists on the same column index.
    m_cells.last().append(text);
    m_names.last().append(name);
}

int Rows::colCount() const
{
    // Rows may differ in length and the widest one counts: rows of 3 and 5 cells give 5.
    int n = 0;
    for (const QStringList& r : m_cells)
        n = std::max(n, int(r.size()));
    return n;
}

SaveResult run(qcdb::QcDatabase& db, const QString& proc, const Rows& rows, const QString& xmlFile,
               const QString& progCd, QString* issuedCode)
{
    const QByteArray bytes = SaveXml_Grouped(rows, QStringLiteral("ROW"), QString());
    if (!xmlFile.isEmpty()) {
        QDir().mkpath(QFileInfo(xmlFile).absolutePath());
        QString error;
        if (!SaveXml_WriteFile(xmlFile, bytes, &error))
            return SaveResult::notRun(error);
    }
    qcdb::ProcCall call(db, proc);
    call.addReturnValue();
    call.addParam(QStringLiteral("@MYXML"), qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(bytes.size()), bytes);
    if (!progCd.isEmpty())
        call.addInput(QStringLiteral("@AS_PROG_CD"), progCd, 20);
    call.addOutput(QStringLiteral("@RS_ERROR"), 4);
    call.addOutput(QStringLiteral("@RS_MSG"), 1000);
    if (issuedCode)
        call.addOutput(QStringLiteral("@RS_IN_CD"), 21);
    const bool ran = call.execute();
    // When the call fails, *issuedCode keeps whatever it held before.
    if (ran && issuedCode)
        *issuedCode = call.text(QStringLiteral("@RS_IN_CD")).trimmed();
    return saveResult::fromCall(call, ran);
}

} // namespace groupedSave
