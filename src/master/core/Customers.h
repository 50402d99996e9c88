#pragma once

#include "framework/core/CodeDraw.h"
#include "widgets/core/GridTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
class ProcContext;
} // namespace qcdb

// Customers and their delivery sites (QM_CUST, QM_CUST_FILD): column lists of the forms, the numbering of new codes,
// the save documents and the procedures that write the two tables.

// Rows of named values as a save document reads them (no fixed rows or columns).
class DocumentRows : public GridTable
{
public:
    QList<QStringList> rows;
    int colCount() const override;
    int rowCount() const override { return int(rows.size()); }
    QString cellText(int col, int row) const override;
    QString cellHint(int, int) const override { return {}; }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return {}; }
};

// The outcome of a procedure call with a save document.
struct DocCallResult
{
    bool ok = false;     // the call ran and returned 0
    int returnValue = 0; // the procedure's return value (0 when it did not run)
    QString message;     // the provider's text, or @RS_MSG of a refusal
};

// Writes the flat document root > ROW (element names in order, empty values left out) to XmlPath + fileName and runs
// the procedure with it as @MYXML. With status the call declares Return_Value, @RS_ERROR and @RS_MSG; leading
// holds (name, value) inputs put before @MYXML (@AS_BuMunCode, @AS_SUBSITE_CD).
DocCallResult Document_Call(qcdb::QcDatabase& db, const QString& procName, const QString& fileName, const QString& root,
                            const QStringList& names, const QList<QStringList>& rows, bool status,
                            const QList<QPair<QString, QString>>& leading = {});
// Runs a procedure called with positional text values (" Exec X :a,:b,:c"); ok false and the text on an error.
DocCallResult Positional_Call(qcdb::QcDatabase& db, const QString& procName, const QStringList& names,
                              const QStringList& values);

// The 13 columns of the customer grids and the 32 of the site grid, in grid order, with their captions.
const QStringList& Cust_Columns();
const QStringList& Cust_Captions();
const QStringList& Fild_Columns();
const QStringList& Fild_Captions();

// Cust_DrawCode and CodeDraw: framework/core/CodeDraw.h.

// The code of a customer or site that an import meets by name, registering it when it is new: a found or drawn
// code, or an empty one with the message to show (a numbering key not registered, no free code after
// kCodeDrawAsks asks); the import goes on either way. Lookup, draw and insert are one write transaction, values
// bound. A database failure throws qcdb::DbError.
// The customer is looked up by name alone (a customer of another department or site is reused with its code) and
// registered under the department and site as a sales customer ("영업") dated today. An empty name finds nothing and
// registers nothing.
CodeDraw Cust_FindOrRegister(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& custNm, const QString& today);
// The site is looked up by its customer's code and its name (an empty name is a site too: the customer's unnamed
// one) and registered under that customer. Without a customer code nothing is looked up or registered.
CodeDraw CustFild_FindOrRegister(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QString& custCd, const QString& custNm, const QString& fildNm,
                                 const QString& today);

// The same lookups without a registration: the code found, empty for a name not registered yet.
QString Cust_Find(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& custNm);
QString CustFild_Find(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& custCd,
                      const QString& fildNm);

// What the registration of a new customer (or site) would tell before drawing its code: the message of a numbering
// key that is not registered (no BSSEQUENCE row), empty when the numbering is set up. Reads only.
QString Cust_NumberingMessage(qcdb::QcDatabase& db, bool site);

// A typed or drawn code as stored: the whole number StrToIntSafe reads, as decimal text.
QString Cust_CodeText(const QString& code);

// The choices of the site option "거래처(영업)관민구분" of the department and site, in stored order.
QStringList Cust_KindChoices(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// Rows of the customer search: all customers of the department and site ordered by name; kind "전체" (or empty)
// lists every trade kind; inUseOnly keeps UYN 'Y'. Each row holds the 13 grid columns.
QList<QStringList> Cust_Search(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& kind, bool inUseOnly);
// The sites of a customer ordered by code; each row holds the 32 grid columns.
QList<QStringList> Fild_List(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& custCd);

// Procedure bodies shared by the master tables written from one-record documents. The insert stores the record's
// columns with the department and site and refuses a missing code or name and a code the department and site already
// use. The update writes every listed column of the addressed row: the document carries the whole record with empty
// values left out, so a value missing from it is an emptied field. Returns the number of rows updated.
void Doc_InsertRow(qcdb::ProcContext& ctx, const QString& table, const QString& codeColumn, const QString& nameColumn,
                   const QStringList& columns, const QString& what);
int Doc_UpdateRow(qcdb::ProcContext& ctx, const QString& table, const QString& codeColumn, const QStringList& columns);

// Registers QM_CUST_INS_01_SP, QM_CUST_UDT_01_SP, QM_CUST_DEL_01_SP and the QM_CUST_FILD_* procedures.
void registerCustomerProcedures();

// Registers every procedure of customers, product standards and staff.
void registerMasterDataIIProcedures();
