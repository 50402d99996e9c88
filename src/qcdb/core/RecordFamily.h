#pragma once

#include "qcdb/core/RowsFamily.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {

class QcDatabase;
class PreparedWrites;
class ProcContext;

// A record table of the usual shape: keyed by 부문코드, SUBSITE_CD, PRODUCT_CD and IN_CD, listed newest first
// by a date column. Registering it provides its five procedures without code of its own:
//   <T>_INS_SP      Return_Value, @MYXML, @RS_ERROR, @RS_MSG, @RS_IN_CD   insert with a new 21-character IN_CD
//   <T>_UDT01_SP    Return_Value, @MYXML, @RS_ERROR, @RS_MSG              update the record(s) of the document
//   <T>_DEL_SP      Return_Value, @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD (or @MYXML), ...
//   <T>_LST01_SG_SP BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_LOTNO, AI_ITEM_CD, AS_WORK
//   <T>_LST02_SP    IN_CD, BuMunCode, SUBSITE_CD, PRODUCT_CD                   one record by its full key
// The date column must be declared NOT NULL DEFAULT '' so that paging can use the table's index.
struct RecordFamilyDef
{
    QString table;
    QString dateColumn = QStringLiteral("INSPT_DT");
    QString lotColumn = QStringLiteral("LOTNO");    // list filter AS_LOTNO (contained text)
    QString itemColumn = QStringLiteral("ITEM_CD"); // list filter AI_ITEM_CD
    int pageSize = 50;
    // Columns a record's document always carries when they hold a value (the readings of a test record). An update
    // whose document lacks one of them clears it: the save document leaves empty cells out, and a reading the user
    // erased must not survive in the table.
    QStringList clearableColumns;
    // An update whose document leaves the date out stores it empty (an erased date), never NULL.
    bool dateClearable = false;
    // The record's rows in tables of their own. An update's document then has to carry the header (group <T>, with
    // IN_CD) and saves the rows it names under each family's group in the same transaction; a delete takes the
    // record's rows with it. Their list and row delete are registered with the header's procedures.
    QList<RowsFamilyDef> rows;
};

void registerRecordFamily(const RecordFamilyDef& def);

// Building blocks for procedures with code of their own.
// Inserts one row of the table from name/value fields, keeping only the table's columns; empty values of columns
// that are not text become NULL.
void insertRecordRow(QcDatabase& db, const QString& table, const QList<QPair<QString, QString>>& fields);
// The same for many rows, in their order, many rows a statement (a server answers a statement, not a row: a design's
// fifty base-data rows cost one round trip instead of fifty). Each row is stored as an insert of it alone would store
// it: a column it leaves out takes its default, or NULL where it has none. A value the table cannot hold refuses every
// row before any is written.
void insertRecordRows(QcDatabase& db, const QString& table, const QList<QList<QPair<QString, QString>>>& rows);
// The same through statements kept prepared by the caller (a save that inserts again and again reuses them).
void insertRecordRows(PreparedWrites& writes, const QString& table, const QList<QList<QPair<QString, QString>>>& rows);
// Updates the rows of the table whose whereColumns hold whereValues: each field of the row that is a column of the
// table takes its value (but the fixed columns: the key, a value set elsewhere), and each column of clearable the row
// does not send is emptied (NULL), as the save document leaves empty cells out. Returns false when nothing was to set.
bool updateRecordRow(QcDatabase& db, const QString& table, const SaveRow& row, const QStringList& whereColumns,
                     const QVariantList& whereValues, const QStringList& fixed, const QStringList& clearable);
// The program id and start date an insert numbers its record by.
QString newRecordCode(QcDatabase& db, const QString& progCd, const QString& date);

// A number drawn before the record's insert runs: while the scope lives, the next newRecordCode on this thread gives
// it instead of drawing, once. A record shown before its first save keeps, through the insert its save runs, the
// number it was shown with; the number was drawn (and committed) by newRecordCode, so no other client holds it.
class HandedRecordCode
{
public:
    explicit HandedRecordCode(const QString& code);
    ~HandedRecordCode();
    HandedRecordCode(const HandedRecordCode&) = delete;
    HandedRecordCode& operator=(const HandedRecordCode&) = delete;
    // The insert numbered its record with the handed number.
    bool taken() const;

private:
    QString m_outer;
    bool m_outerTaken;
};

// The tables registered as record families, sorted.
QStringList registeredRecordTables();

// The read statements of a family's procedures ('?' placeholders), so that their plans can be checked. Binds:
// record and anchor: department, site, product, code; firstPage: department, site, product; nextPage and
// previousPage: department, site, product, reference date, reference code. Empty texts for an unknown table.
struct RecordReadStatements
{
    QString record;
    QString anchor;
    QString firstPage;
    QString nextPage;
    QString previousPage;
};
RecordReadStatements recordReadStatements(const QString& table);

// A text to match literally inside a LIKE pattern written with ESCAPE '!': '!', '%' and '_' are escaped.
QString likeLiteral(const QString& text);

} // namespace qcdb
