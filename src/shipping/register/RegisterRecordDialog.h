#pragma once

#include <QString>
#include <functional>

class QcGrid;
class RecordForm;
namespace qcdb {
class QcDatabase;
}

// What the register's record dialogs (the designated items and the blend ranges) share: both are a record form whose
// one record is opened by a code of their own (the product class, the design number) and read from the ERP.
namespace shipping {

// Builds the dialog's frame: its name and caption, and the dialog's own one-row record list (IN_CD, never shown), which
// it returns. The dialog's definition asks the base for neither tool bar nor record list.
QcGrid* registerRecordDialog_Build(RecordForm& form, const QString& name, const QString& caption,
                                   const QString& listName);

// Opens the dialog's record: the ERP of the run's department and site, then `prepare` on it (what the dialog reads or
// writes before its record), which answers the record's code; the own list takes the code and the base loads it.
// Throws what the connection or `prepare` throws (the dialog shows it once, through guarded).
void registerRecordDialog_Open(RecordForm& form, QcGrid& list,
                               const std::function<QString(qcdb::QcDatabase& erp)>& prepare);

} // namespace shipping
