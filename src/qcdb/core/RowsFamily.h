#pragma once

#include "qcdb/core/SaveDocument.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qcdb {

class QcDatabase;

// The rows of a record kept in a table of their own (a check's weighings, a scale's readings): keyed by the record's
// key and a row code of their own, listed in their order. Declared once, the family provides
//   <listProc>    AS_BUMUNCODE, AS_SUBSITE_CD, AS_IN_CD (listKeys, by name or in that order): the record's rows in
//                 their order, a row without a place last, then by row code
//   <deleteProc>  Return_Value, @MYXML (QMXML, the rows' group: each row its record key and row code, or the record
//                 key once under the header's group), @RS_ERROR, @RS_MSG: the rows named; a row without a code (never
//                 stored) is passed over
// and, registered with its header's record family (RecordFamilyDef::rows), the rows a header update's document names
// saved in the update's one transaction, and a record's rows deleted with it.
struct RowsFamilyDef
{
    QString table;       // the rows' table
    QString headerTable; // the record's table (its group names the record in a delete document)
    // The columns naming the record, in the rows' table as in the header's.
    QStringList recordKey = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                             QStringLiteral("IN_CD")};
    // The record key columns the list is read by (inputs "AS_" and the column, 부문코드 as AS_BUMUNCODE).
    QStringList listKeys = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("IN_CD")};
    QString rowKey = QStringLiteral("SUB_IN_CD"); // a row's own code
    QString rowSequence;                          // the program key new rows draw their code under
    QString rowSequencePrefix;                    // and its prefix
    QString orderColumn = QStringLiteral("ORDNO"); // a row's place
    // Where a saved row is placed.
    enum class Place {
        AmongSent,    // its position among the rows sent, blank new rows counted (a save that sends every row)
        AmongStored,  // its position among the rows stored, blank new rows not counted
        FromDocument, // the place its document gives (a save that sends only the rows that changed); none: AmongSent
    };
    Place place = Place::AmongSent;
    // Fields a new row carries from its grid's defaults (a unit, a decision): a row holding nothing else is blank.
    QStringList blankIgnores;
    // Columns the list reads besides the row's own, as select expressions over the rows' table aliased D (a value
    // another table holds for the row).
    QStringList listExtras;
    // The rows of the table the family owns, as an SQL condition over its columns (the table's other rows belong to
    // another form); empty: every row of the record.
    QString rowFilter;
    // The delete document names the record once under the header's group and each row by its code alone; without the
    // header's row the delete is refused ("삭제할 자료가 없습니다.", 4001). Otherwise a row may carry the key itself.
    bool recordNamedOnce = false;
    // Tables whose rows belong to one row and go when it is deleted: their 부문코드 and SUBSITE_CD are the record's,
    // their IN_CD the row's code (a report's print link, a delivery's grading rows).
    QStringList dependents;
    // false: the rows are listed by a procedure of the form's own (one that joins what other tables hold).
    bool ownList = true;
    QString listProc;   // empty: "<table>_LST01_SP"
    QString deleteProc; // empty: "<headerTable>_DEL02_SP"

    QString listProcName() const { return listProc.isEmpty() ? table + QStringLiteral("_LST01_SP") : listProc; }
    QString deleteProcName() const
    {
        return deleteProc.isEmpty() ? headerTable + QStringLiteral("_DEL02_SP") : deleteProc;
    }
};

// Registers the list and the delete of named rows (the save and the record's delete come with the header family).
void registerRowsFamily(const RowsFamilyDef& def);

// The input name the list takes a record key column by ("AS_BUMUNCODE" for 부문코드).
QString rowsListInput(const QString& keyColumn);

// Building blocks, run inside the caller's transaction. recordKey holds the values of def.recordKey.
// The rows of a save document, in its order: a row with a code replaces the stored row of that code (a value erased
// in the grid does not survive), a row without one draws a new code, a new row holding nothing but its place is not
// stored; each row is stored at its place. Rows the document does not name stay as they are.
void saveFamilyRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey,
                    const QList<SaveRow>& rows);
// Every row of the record; the key's empty values narrow nothing (as the header's delete treats them).
void deleteFamilyRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey);

} // namespace qcdb
