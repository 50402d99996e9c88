/*
 * Turns the grids of an aggregate test into a document, runs the procedure that takes it and
 * returns what came of it. The grid form of the update gathers header fields and rows and passes
 * them to the list form, which shares one private routine with the row delete; the insert makes
 * its own call because it reads one more output. The same update document, built without running a
 * procedure, is the state by which unsaved edits are told. The writer bundles that state and the
 * update for a record's layout. Nothing is remembered between calls.
 */
#include "plant/aggregate/core/AggregateTestSave.h"

#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordStamp.h"
#include "framework/records/core/SaveXml.h"
#include "plant/aggregate/core/AggregateTestGrids.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

namespace {

SaveResult runDocument(qcdb::QcDatabase& db, const QString& proc, const QByteArray& doc, const QString& file,
                       const QString& progCd)
{
    // The copy on disk is for whoever looks into a save afterwards; the procedure takes the document itself.
    QString ignored;
    // The outcome of the copy is not looked at, so a folder that cannot be written does not stop
    // the save.
    SaveXml_WriteFile(file, doc, &ignored);
    qcdb::ProcCall call(db, proc);
    call.addReturnValue();
    call.addParam(QStringLiteral("@MYXML"), qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
    // The row delete passes an empty code; the parameter is then not declared at all, rather than
    // sent empty.
    if (!progCd.isEmpty())
        call.addInput(QStringLiteral("@AS_PROG_CD"), progCd, 20);
    // Both outputs must be declared before the call is executed, since the result is read
    // afterwards from the same call object, whether the run succeeded or not.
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

QList<QPair<QString, QString>> AggregateTest_HeaderFields(const QcGridModel& header)
{
    QList<QPair<QString, QString>> out;
    for (const FieldLayout& f : aggregateGrids::header().fields) {
        // Only cells the layout marks as saved are sent, in the layout's order and each read at
        // the place the layout gives. The grid must therefore be laid out by that same layout, or
        // values would travel under the wrong names.
        if (f.store == FieldStore::Saved)
            out.append({f.name, header.cellText(f.col, f.row)});
    }
    return out;
}

AggregateRowCells AggregateTest_Row(const QcGridModel& rows, int row)
{
    AggregateRowCells r;
    // Column 0 is left out. The other cells are keyed by their column's title, so changing a title
    // changes the name under which the document receives the value.
    for (int c = 1; c < rows.colCount(); ++c)
        r.cells.insert(rows.columnHeaders().value(c), rows.cellText(c, row));
    r.changed = rows.changedMark(row);
    return r;
}

QList<AggregateRowCells> AggregateTest_Rows(const QcGridModel& rows)
{
    QList<AggregateRowCells> out;
    // Row 0 holds the titles, so a grid without rows below it gives an empty list.
    for (int r = 1; r < rows.rowCount(); ++r)
        out << AggregateTest_Row(rows, r);
    return out;
}

QByteArray AggregateTest_State(qcdb::QcDatabase& db, const QcGridModel& header, const QcGridModel& rows,
                               const QStringList& sieveCodes)
{
    // Uses the same gathering steps as the update from the grids, so two differing states mean
    // that a save would send something different. Keep the two in step when either changes.
    return AggregateTest_UpdateDocument(db, AggregateTest_HeaderFields(header), AggregateTest_Rows(rows), sieveCodes);
}

SaveResult AggregateTest_Update(qcdb::QcDatabase& db, const QString& progCd, const QcGridModel& header,
                                const QcGridModel& rows, const QStringList& sieveCodes, const QString& xmlFolder)
{
    return AggregateTest_Update(db, progCd, AggregateTest_HeaderFields(header), AggregateTest_Rows(rows), sieveCodes,
                                xmlFolder);
}

RecordWriter AggregateTest_Writer(const std::function<qcdb::QcDatabase&()>& db, const std::function<QString()>& progCd)
{
    // Stands in for a grid the record does not have. It is static because the lambda below returns
    // a reference to it, which the writer's functions use long after this call has ended.
    static const QcGridModel none;
    const auto grid = [](const RecordSource& record, const QString& name) -> const QcGridModel& {
        const QcGridModel* g = record.gridOf(name);
        return g ? *g : none;
    };
    RecordWriter w;
    // The callables are captured by copy and asked for the database only when a state is wanted.
    // Base64 carries the document's bytes unchanged through a QString, which the Latin-1
    // conversion alone would not make readable for text beyond Latin-1 but is enough for
    // comparing.
    w.state = [db, grid](const RecordSource& record) {
        const QcGridModel& rows = grid(record, QStringLiteral("d_gr"));
        return QStringList{QString::fromLatin1(
            AggregateTest_State(db(), grid(record, QStringLiteral("a_gr")), rows, aggregateGrids::sieveCodesOf(rows))
                .toBase64())};
    };
    // Writes on the connection it is handed, not on the one the state uses, and takes the sieve
    // codes from the rows as they stand at that moment.
    w.write = [progCd, grid](qcdb::QcDatabase& on, const RecordSource& record, const QString& xmlDir) {
        const QcGridModel& rows = grid(record, QStringLiteral("d_gr"));
        return AggregateTest_Update(on, progCd(), grid(record, QStringLiteral("a_gr")), rows,
                                    aggregateGrids::sieveCodesOf(rows), xmlDir);
    };
    return w;
}

QList<qcdb::RowSet> AggregateTest_Stored(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                         const QString& productCd, const QString& inCd)
{
    const recordStamp::Key key = recordStamp::recordKey(buMunCode, subsiteCd, productCd, inCd);
    // The sieve and test rows are kept by department, site and code alone.
    const recordStamp::Key rowKey{{QStringLiteral("부문코드"), buMunCode},
                                  {QStringLiteral("SUBSITE_CD"), subsiteCd},
                                  {QStringLiteral("IN_CD"), inCd}};
    // The product is not part of the second key, so the header and its aggregate rows are read by
    // four columns and the other three tables by three.
    return recordStamp::rowsOf(db, {QStringLiteral("QM_QCC_0005"), QStringLiteral("QM_QCC_0005_DETAIL")}, key) +
           recordStamp::rowsOf(db,
                               {QStringLiteral("QM_QCC_0005_SIEVE"), QStringLiteral("QM_QCC_0005_S_WATER"),
                                QStringLiteral("QM_QCC_0005_B_WATER")},
                               rowKey);
}

SaveResult AggregateTest_Insert(qcdb::QcDatabase& db, const QString& progCd, const QString& buMunCode,
                                const QString& subsiteCd, const QString& productCd, const QString& previousInCd,
                                const QString& xmlFolder, QString* inCd)
{
    const QByteArray doc = AggregateTest_InsertDocument(progCd, buMunCode, subsiteCd, productCd, previousInCd);
    QString ignored;
    // The copy has the same file name as the update's.
    SaveXml_WriteFile(xmlFolder + QStringLiteral("QM_QCC_0005.xml"), doc, &ignored);
    qcdb::ProcCall call(db, QStringLiteral("QM_QCC_0005_INS_SP"));
    call.addReturnValue();
    call.addParam(QStringLiteral("@MYXML"), qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
    call.addOutput(QStringLiteral("@RS_ERROR"), 4);
    call.addOutput(QStringLiteral("@RS_MSG"), 40);
    call.addOutput(QStringLiteral("@RS_IN_CD"), 21);
    const bool ran = call.execute();
    const SaveResult result = saveResult::fromCall(call, ran);
    // The caller's code is set only after a successful insert; on failure it keeps what it held,
    // and a null pointer means the code is not wanted.
    if (result.ok() && inCd)
        *inCd = call.text(QStringLiteral("@RS_IN_CD"));
    return result;
}
