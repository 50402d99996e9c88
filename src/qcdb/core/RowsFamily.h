#pragma once

#include "qcdb/core/RowSet.h"
#include "qcdb/core/SaveDocument.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace qcdb {

class QcDatabase;

// A save of rows refused by a rule (its Return_Value and message): the procedure finishes with it and nothing of the
// save is kept.
struct RowsRefusal
{
    int code = 0;
    QString message;
};
struct RowsRefused
{
    RowsRefusal refusal;
};

// A header its rows make: rows that belong to a day rather than to a record the user opens (a weigh log's day). The
// header is the row of the header's table the day's key names, made by the first save of the day's rows, updated by
// each later save and removed with the day's last row; every row carries the day's key and the header's code. Stated
// on a rows family (RowsFamilyDef::dayHeader) and registered by registerDayRowsFamily, the family provides
//   <listProc>    the day's rows, read by the family's listKeys as any rows family lists them
//   <headerTable>_UDT01_SP
//                 Return_Value, @MYXML (the header's group: the day's key and the header's fields; the rows' group),
//                 then the inputs madeFromInputs names, @RS_ERROR, @RS_MSG: the header made or updated and the rows
//                 saved as saveFamilyRows saves them, in one transaction; a new row draws its code under the day
//   <deleteProc>  Return_Value, @MYXML (the header's group: the day's key; the rows' group: each row's code),
//                 @RS_ERROR, @RS_MSG: the rows named, of that day only; a day left without rows loses its header
struct DayHeaderRule
{
    // The columns naming the day, in the header's table and the rows' alike (the header's key, its date last).
    QStringList dayKey;
    // The header's own code, drawn when the header is made and carried by each row (the rows family's recordKey
    // holds it); empty: the header has none.
    QString code;
    QString codeSequence; // the program key the code is drawn under, the day as its date
    QString codePrefix;
    // The header's columns a save writes from its document, when it makes the header as when it updates it (a
    // field the document leaves out emptied). Empty: every column the document sends but the day's key, the code and
    // the kept columns, and on an update the clearable columns it leaves out emptied (empty: every other column).
    QStringList headerFields;
    QStringList headerClearable;
    QStringList headerKept;
    // Columns a made header takes from the save's inputs, by name or in this order after @MYXML: {"PROG_CD",
    // "@AS_PROG_CD"}.
    QList<QPair<QString, QString>> madeFromInputs;
    // What a save is refused with (4001) when its header names no day, and a delete when its document has no header.
    QString dayMissing;
    QString deleteDayMissing;
    // Each row to be stored (a blank new row is passed over), asked before anything is written: it may put the row's
    // values in the table's form (a grouped number as a number) or refuse the save.
    std::function<std::optional<RowsRefusal>(SaveRow& row)> prepareRow;
};

// The rows of a record kept in a table of their own (a check's weighings, a scale's readings): keyed by the record's
// key and a row code of their own, listed in their order. Declared once, the family provides
//   <listProc>    AS_BUMUNCODE, AS_SUBSITE_CD, AS_IN_CD (listKeys, by name or in that order), then any listNarrowing
//                 inputs: the record's rows the family owns (rowFilter) in their order, a row without a place last,
//                 then by row code, or by listNumberOrder
//   <deleteProc>  Return_Value, @MYXML (QMXML, the rows' group: each row its record key and row code, or the record
//                 key once under the header's group), @RS_ERROR, @RS_MSG: the rows named; a row without a code (never
//                 stored) is passed over
//   <saveProc>    where one is declared: the record keyed by its date and its rows, in one transaction (see saveProc)
// and, registered with its header's record family (RecordFamilyDef::rows), the rows a header update's document names
// saved in the update's one transaction, and a record's rows deleted with it.
struct RowsFamilyDef
{
    enum class Place;
    enum class Write;

    // The kinds of rows most families are, as a start the declaration completes with what is its own; each names the
    // rows' table and the record's.
    // A header's rows: the rows of a record the user opens, keyed by the record's key and a code a new row draws
    // under rowSequence and its prefix, saved with the header's update (a row replacing the stored row of its code)
    // at the given place.
    static RowsFamilyDef headerRows(const QString& table, const QString& headerTable, const QString& rowSequence,
                                    const QString& rowSequencePrefix, Place place);
    // A day's rows: rows that make their header (dayHeader), the day named by dayKey in both tables and being the
    // record the rows are saved under; written as write says (Update: kept in place).
    static RowsFamilyDef dayRows(const QString& table, const QString& headerTable, const QStringList& dayKey,
                                 Write write);
    // Rows kept in place: a stored row a save names is updated where it stands (Write::Update), never replaced.
    static RowsFamilyDef keptInPlace(const QString& table, const QString& headerTable);

    QString table;       // the rows' table
    QString headerTable; // the record's table (its group names the record in a delete document)
    // The columns naming the record, in the rows' table as in the header's.
    QStringList recordKey = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                             QStringLiteral("IN_CD")};
    // The record key columns the list is read by (inputs "AS_" and the column, 부문코드 as AS_BUMUNCODE).
    QStringList listKeys = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("IN_CD")};
    QString rowKey = QStringLiteral("SUB_IN_CD");  // a row's own code
    QString rowSequence;                           // the program key new rows draw their code under
    QString rowSequencePrefix;                     // and its prefix
    QString orderColumn = QStringLiteral("ORDNO"); // a row's place
    // Where a saved row is placed.
    enum class Place {
        AmongSent,    // its position among the rows sent, blank new rows counted (a save that sends every row)
        AmongStored,  // its position among the rows stored, blank new rows not counted
        FromDocument, // the place its document gives (a save that sends only the rows that changed); none: AmongSent
    };
    Place place = Place::AmongSent;
    // Replace: the save sends every row of the record, so a stored row it does not name is gone from the record
    // (a sieve the material's set no longer has) and is deleted with the save.
    bool sendsEveryRow = false;
    // Fields a new row carries from its grid's defaults (a unit, a decision): a row holding nothing else is blank.
    QStringList blankIgnores;
    // Columns the list reads besides the row's own, as select expressions over the rows' table aliased D (a value
    // another table holds for the row).
    QStringList listExtras;
    // A table the list joins to each row for its extras (they name it B): a row whose match is missing is listed all
    // the same, its extras empty (a delivery whose design was deleted). The row's listJoinOn columns equal B's of the
    // same name, and B's listJoinValues columns hold the given values (the design's specified mix alone).
    QString listJoin;
    QStringList listJoinOn;
    QList<QPair<QString, QString>> listJoinValues;
    // The column the list orders by as a number written in digits, in place of orderColumn (a planned-delivery
    // number): the shorter first, then as text, an empty one first, then by row code. 9 comes before 10 without a
    // cast that a stray letter would break, the same on every database.
    QString listNumberOrder;
    // Inputs that narrow the list where the call gives them a value, after the listKeys: the input and the column of
    // the rows it names (AS_SERKE_NO, SERKE_NO: the day's rows of one design); without a value, every row.
    QList<QPair<QString, QString>> listNarrowing;
    // The rows of the table the family owns, as an SQL condition over its columns (the table's other rows belong to
    // another form); empty: every row of the record.
    QString rowFilter;
    // The delete document names the record once under the header's group and each row by its code alone; without the
    // header's row the delete is refused ("삭제할 자료가 없습니다.", 4001). Otherwise a row may carry the key itself.
    bool recordNamedOnce = false;
    // The header group's own name of a record key column, where it calls it otherwise: a delivery's grading rows are
    // named by the delivery's ISU_SQ, which they store as their IN_CD.
    QList<QPair<QString, QString>> headerNames;
    // Tables whose rows belong to one row and go when it is deleted: their 부문코드 and SUBSITE_CD are the record's,
    // their IN_CD the row's code (a report's print link, a delivery's grading rows).
    QStringList dependents;
    // The column the dependents hold the row's code in, their IN_CD then being the record's (an aggregate row's sieve
    // and test rows); empty: their IN_CD is the row's code.
    QString dependentRowKey;
    // A record keyed by its date rather than a code of its own (a day: department, site, product and date), saved
    // with its rows by a procedure of the family's own: saveProc (Return_Value, @MYXML, @AS_PROG_CD, @RS_ERROR,
    // @RS_MSG) stores the record the header's group names (created when missing, else each of its columns but the key
    // takes the document's value, one left out emptied) and the rows of the family's group as saveFamilyRows stores
    // them, new rows numbered by @AS_PROG_CD (none: the family's codeProgram), all in one transaction. Empty: the
    // rows are saved with their header's own update.
    QString saveProc;
    // The record key columns a save or delete document has to fill to name its record; blanks around a key value are
    // no part of it (the key is taken trimmed). A document without the header's row, or with one of these empty, is
    // answered with noRecord. Empty: the key is taken as sent.
    QStringList recordNeeds;
    // The answer to a document that names no record (a missing document included); unset: 4001 "삭제할 자료가
    // 없습니다." for a delete, whose missing document is refused, "저장할 자료가 없습니다." for a save.
    std::optional<RowsRefusal> noRecord;
    // Delete: the record key columns a named row is found by besides its code; empty: the whole record key. A day's
    // row is found by its department, site and date, whatever product it was stored under.
    QStringList deleteFindBy;
    // Delete: a rule of the form's own asked before anything is deleted, with the record the document names once
    // (empty where its rows carry their own keys) and the codes of the rows it names: a refusal stops the whole
    // delete, nothing of it done (an issued report among the rows).
    std::function<std::optional<RowsRefusal>(QcDatabase& db, const QVariantList& recordKey, const QStringList& codes)>
        deleteCheck;
    // Update: columns a stored row keeps when the row leaves them out (another form writes them); a row that sends
    // one writes it.
    QStringList keptUnlessSent;
    // Update: a row of the document without any value (the empty group a save of no changed row sends) is passed
    // over rather than stored as a new row.
    bool emptyRowsPassedOver = false;
    // Update: a step of the form's own before each row is stored (before check), in the save's transaction: the row as
    // it is to be stored (values put in their stored form, names met for the first time registered and their codes
    // set). An error it throws undoes the whole save.
    std::function<SaveRow(QcDatabase& db, const QVariantList& recordKey, const SaveRow& row)> prepare;
    // How a save stores a row its document names and the table holds.
    enum class Write {
        Replace, // the row as sent takes the stored row's place
        Update,  // the stored row is updated in place: what the row sends, and the clearable columns it leaves out
                 // emptied; the rows keep the places they send (no place column is written) and a blank row is kept
    };
    Write write = Write::Replace;
    // Update: the columns a stored row is found by besides its code; empty: the record key (a code unique within its
    // record). A day's report is found by its site and code alone, whatever day it was saved under.
    QStringList findBy;
    // Update: the columns emptied when a row leaves them out; empty: every column but the key and the kept ones.
    QStringList clearable;
    // Columns a row never writes (a mark the form sets on its rows alone: WDIV).
    QStringList kept;
    // Update: a stored row takes the record's key on update too (a delivery saved under another day moves to it);
    // otherwise only where the row sends it.
    bool updateTakesRecordKey = false;
    // Values an inserted row always carries besides the key (the form's mark on its rows: WDIV "2").
    QList<QPair<QString, QString>> insertValues;
    // Update: new codes are the record codes of this program (a call may name another), drawn until the table holds
    // none of them; empty: the rowSequence.
    QString codeProgram;
    // Update: a row new whatever code it sends (a mix taken over from another record): it is added with a new code.
    // Replace: a row the document marks as added draws a new code whatever code it sends.
    std::function<bool(const SaveRow& row)> isNew;
    // Update: a row whose code the table no longer holds (deleted meanwhile by another user) is stored again under
    // its code (what the user sees is what is saved); false: under a new code.
    bool goneRowKeepsCode = true;
    // A rule of the form's own, asked before each row is stored (the code as sent, empty for a new row): a refusal
    // stops the save. Rows stored before it in the same save are rolled back with the rest.
    std::function<std::optional<RowsRefusal>(QcDatabase& db, const QVariantList& recordKey, const SaveRow& row,
                                             const QString& code)>
        check;
    // Rows whose header they make (a day's rows): see DayHeaderRule; registered by registerDayRowsFamily.
    std::optional<DayHeaderRule> dayHeader;
    // The list reads the rows from this view rather than from the table (a view giving each row what its header
    // holds: the work date, lot and plant of an aggregate test); empty: the table.
    QString listFrom;
    // A list of the rows of a set the record chooses rather than of the rows stored (a grade's sieve set): the set,
    // read by listSet from the values of the list keys (in listKeys' order) and of the input listSetInput, each of its
    // rows given the columns listSetStored of the row the table stores under its code (a column the set lacks is
    // added). A code the record does not store keeps the set's values; a stored row the set lacks is not listed.
    std::function<RowSet(QcDatabase& db, const QStringList& keys, const QString& chosen)> listSet;
    QString listSetInput;  // the input the set is chosen by ("AI_ITEM_CD"), after the list keys
    QString listSetColumn; // the header's column a rows part passes it from ("ITEM_CD")
    QStringList listSetStored;
    // The group a save document names the rows under where it is not the table's (a grid hinted with the view it is
    // read from); empty: the table.
    QString documentGroup;
    // Tables whose rows a header's update stores with the row they belong to (an aggregate row's sieve masses and
    // moisture tests: one row kept across several tables under the code the save draws), each from the document's
    // group of its name. A row is linked to its row by savedDependentLink (the row's place as the document gives it)
    // and stored under the record's 부문코드, SUBSITE_CD and IN_CD with the row's code in dependentRowKey. Every row
    // the save writes has the dependent rows it held replaced by those sent; the other rows' stay. A row linked to no
    // row, or without a value in one of its needs, is not stored.
    struct SavedDependent
    {
        QString table;
        QStringList needs;      // columns a row must hold a value in (a sieve's code, a measurement's number)
        QStringList fromRow;    // columns taken from the row it belongs to (the aggregate's symbol)
        QStringList fromHeader; // columns taken from the header the document sends under headerTable (the work date)
    };
    QList<SavedDependent> savedDependents;
    QString savedDependentLink = QStringLiteral("ORDNO");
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

// Registers the list alone: rows another procedure saves and deletes with the rows they belong to (an aggregate
// row's sieve masses and moisture tests).
void registerRowsList(const RowsFamilyDef& def);

// The input name the list takes a record key column by ("AS_BUMUNCODE" for 부문코드).
QString rowsListInput(const QString& keyColumn);

// Building blocks, run inside the caller's transaction. recordKey holds the values of def.recordKey.
// The rows of a save document, in its order: a row with a code replaces the stored row of that code (a value erased
// in the grid does not survive) or, written as Update, updates it; a row without one draws a new code, a new row
// holding nothing but its place is not stored (Replace); each row is stored at its place. Rows the document does not
// name stay as they are. A stored row outside the family's rowFilter (another form's) is refused (2003), as is a row
// the family's check refuses and a code that cannot be drawn (3003): RowsRefused is thrown. codeProgram: the program
// this call numbers new rows by (empty: the family's); newRowDefaults: values a new row takes where it sends none.
// Returns the code each stored row has, in the document's order.
QStringList saveFamilyRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey,
                           const QList<SaveRow>& rows, const QString& codeProgram = QString(),
                           const QList<QPair<QString, QString>>& newRowDefaults = {});
// The rows of a header's update document: those of the family's group (documentGroup, else the table) saved as
// saveFamilyRows saves them, then the rows of its savedDependents stored with them, in the caller's transaction.
// Returns the codes as saveFamilyRows does; RowsRefused as it.
QStringList saveFamilyDocument(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey,
                               const SaveDocument& doc);
// A record code of the program that no row of the table holds under the column; RowsRefused (3003) when a bounded
// number of draws finds none (codes typed by hand may lie in the way).
QString drawUnusedCode(QcDatabase& db, const QString& program, const QString& table, const QString& column);
// The record's own row, keyed by recordKey alone (a day): created when missing, else each of its columns but the key
// takes the row's value and one the row leaves out is emptied. Inside the caller's transaction.
void storeFamilyRecord(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey, const SaveRow& head);
// Every row of the record; the key's empty values narrow nothing (as the header's delete treats them).
void deleteFamilyRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey);

// Registers the list, the save and the delete of a family whose rows make their header (def.dayHeader).
void registerDayRowsFamily(const RowsFamilyDef& def);
// Building blocks of that rule, run inside the caller's transaction. The day's header named by the document's header
// row made (its code drawn) or updated; returns the values of def.recordKey for the day's rows (its code among them).
// fromInputs: the values of the rule's madeFromInputs.
QVariantList storeDayHeader(QcDatabase& db, const RowsFamilyDef& def, const SaveRow& head,
                            const QStringList& fromInputs);
// The day's header removed when the day holds no row any more; true when it was.
bool removeDayHeaderIfEmpty(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& day);

} // namespace qcdb
