/*
 * Sends the two writes of the aggregate test to the database as XML documents. Both public
 * functions build their document and hand it to one shared runner with a procedure name and a file
 * path. The runner writes the disk copy, binds the parameters, executes the call and turns its
 * outcome into a SaveResult.
 */
#include "plant/core/AggregateTestSave.h"

#include "framework/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"

namespace {

SaveResult runDocument(qcdb::QcDatabase& db, const QString& proc, const QByteArray& doc, const QString& file,
                       const QString& progCd)
{
    // The copy on disk is for whoever looks into a save afterwards; the procedure takes the document itself.
    QString ignored;
    // A failed write is ignored on purpose: the database save goes ahead without the disk copy.
    SaveXml_WriteFile(file, doc, &ignored);
    qcdb::ProcCall call(db, proc);
    call.addReturnValue();
    call.addParam(QStringLiteral("@MYXML"), qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
    // The delete passes an empty program code, so its call carries no such parameter.
    if (!progCd.isEmpty())
        call.addInput(QStringLiteral("@AS_PROG_CD"), progCd, 20);
    call.addOutput(QStringLiteral("@RS_ERROR"), 4);
    call.addOutput(QStringLiteral("@RS_MSG"), 1000);
    const bool ran = call.execute();
    return saveResult::fromCall(call, ran);
}

} // namespace

SaveResult AggregateTest_Update(qcdb::QcDatabase& db, const QString& progCd,
                                const QList<QPair<QString, QString>>& header, const QList<AggregateRowCells>& rows,
                                const QStringList& sieveCodes, const QString& xmlFolder)
{
    // The folder and file name are joined as they are, so xmlFolder must end with a separator.
    return runDocument(db, QStringLiteral("QM_QCC_0005_UDT01_SP"),
                       AggregateTest_UpdateDocument(db, header, rows, sieveCodes),
                       xmlFolder + QStringLiteral("QM_QCC_0005.xml"), progCd);
}

SaveResult AggregateTest_DeleteRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                    const QString& productCd, const QString& inCd, const QStringList& subInCds,
                                    const QString& xmlFolder)
{
    return runDocument(db, QStringLiteral("QM_QCC_0005_DEL02_SP"),
                       AggregateTest_DeleteRowsDocument(buMunCode, subsiteCd, productCd, inCd, subInCds),
                       xmlFolder + QStringLiteral("QM_QCC_0005_DETAIL.xml"), QString());
}
