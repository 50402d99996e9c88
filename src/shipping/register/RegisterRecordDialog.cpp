/*
 * Frames and opens a record dialog whose single record is named by a code: build makes the hidden
 * one-row list, open fills it and loads the record. Build must come first, because open writes
 * into the list it returns.
 */
#include "shipping/register/RegisterRecordDialog.h"

#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

namespace shipping {

QcGrid* registerRecordDialog_Build(RecordForm& form, const QString& name, const QString& caption,
                                   const QString& listName)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    auto* list = new QcGrid(listName, &form);
    QcGridModel& d = *list->model();
    d.setColCount(1);
    d.setRowCount(2);
    d.setFixedRows(1);
    d.setFixedCols(0);
    d.setColumnHeaders({QStringLiteral("IN_CD")});
    // Arguments are column, row: row 0 is the header, row 1 the record.
    d.setCurrentCell(0, 1);
    list->setVisible(false);
    return list;
}

void registerRecordDialog_Open(RecordForm& form, QcGrid& list,
                               const std::function<QString(qcdb::QcDatabase& erp)>& prepare)
{
    // The connection is chosen before `prepare` runs, since `prepare` already reads from it.
    if (TERPSetData* dm = TERPSetData::instance())
        dm->SetErp_Database(form.MyBuMunCode, form.MySubsiteCd);
    const QString code = prepare(TERPSetData::erp());
    list.model()->setCellText(0, 1, code);
    form.Record_Load(code);
}

} // namespace shipping
