/*
 * Turns a header list and a mix grid into one grouped document, runs the record table's insert
 * procedure with it and passes back the outcome and the issued code.
 */
#include "fieldmix/daily/core/FieldMixRecordSave.h"

#include "framework/records/core/GroupedSave.h"
#include "widgets/core/QcGridModel.h"

namespace fieldmix {

namespace {

const QString kRecord = QStringLiteral("QM_QCC_0006");
const QString kMix = QStringLiteral("QM_QCC_0006_DETAIL");

} // namespace

SaveResult insertRecord(qcdb::QcDatabase& db, const QList<QPair<QString, QString>>& header, const QcGridModel& mixes,
                        QString* code, const QString& xmlFile)
{
    groupedSave::Rows doc;
    doc.newRow(kRecord);
    for (const auto& [name, value] : header)
        doc.addCell(value, name);
    const QStringList columns = mixes.columnHeaders();
    for (int r = mixes.fixedRows(); r < mixes.rowCount(); ++r) {
        doc.newRow(kMix);
        for (int c = 0; c < columns.size(); ++c) {
            // A grid column without a caption names no table column, so its cells stay out of the
            // document.
            if (!columns[c].isEmpty())
                doc.addCell(mixes.cellText(c, r), columns[c]);
        }
    }
    QString issued;
    const SaveResult result =
        groupedSave::run(db, kRecord + QStringLiteral("_INS_SP"), doc, xmlFile, QString(), &issued);
    // A failed save empties *code, so a caller's earlier code cannot pass for a new one.
    if (code)
        *code = result.ok() ? issued : QString();
    return result;
}

} // namespace fieldmix
