#pragma once

#include "shipping/erpgrid/core/ErpRowsApply.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

namespace erpgrid {
class ErpRows;
}

// The detail rows of one design number of the ERP's register of specified mixes (시방배합표디테일): how the detail
// editor reads them, checks them and writes them back.
namespace shipping {

// The design number a detail editor works on: the register's department, its site (the form's own), the product kind
// by code and name, and the design number.
struct DetailDesign
{
    QString department;
    QString site;
    int productKind = 3;
    QString kindName = QStringLiteral("레미콘");
    QString designNo;
};

// The three orders of the rows, stored under these texts.
enum class DetailOrder { None, ProductCode, SpecName, DesignCode };
DetailOrder detailOrderFromText(const QString& text); // "제품코드", "규격명", "설계코드"; anything else None
QString detailOrderText(DetailOrder order);           // empty for None

// Adds REMARK VARCHAR(40) and AIR_GM varchar(20) to 시방배합표디테일 where the ERP lacks them; the names added.
QStringList ensureDetailColumns(qcdb::QcDatabase& erp);

// Writes the default symbol map (QC데이타설정, 용도 "시험실배합NEW") of the department and kind when it has none at
// any site and design number. True when it wrote one.
bool ensureDefaultSymbolMap(qcdb::QcDatabase& erp, const QString& department, int productKind);

// The header row of the design number (with 제품구분명 and 성명); no row when it is not registered.
qcdb::RowSet readDetailHeader(qcdb::QcDatabase& erp, const DetailDesign& design);

// Reads the design number's detail rows into rows: 제품코드 (characters 3 to 6 of the product code), 호칭, 규격명,
// 설계코드, WC, SA, 배합1..20, 공기량, 특기사항, the full code as 등록제품코드, and the hidden key fields, in the order
// (None reads as ProductCode; SpecName sorts by the register's sort key of 규격명).
void openDetailRows(qcdb::QcDatabase& erp, const DetailDesign& design, DetailOrder order, erpgrid::ErpRows& rows);

// The first repeated (product part, design code) pair: "제품코드 <part>에 대한 똑같은 설계코드가 존재합니다!"; empty
// when every pair is single.
QString detailDuplicateMessage(const erpgrid::ErpRows& rows);

// The message of a row that the ERP refused with a repeated key: for a read row whose old design code is not blank
// the change is named, for a new row the registration.
QString detailKeyClashMessage(const erpgrid::ErpRows& rows, int row);
// Whether a provider's text is a repeated key of 시방배합표디테일 (its constraint PK_시방배합디테일).
bool isDetailKeyClash(const QString& providerText);

// What a save did: the rows the ERP refused with a repeated key, each with its message, in row order. Those rows
// stay pending; the others are written.
struct DetailSaveOutcome
{
    QStringList clashes;
    // Not empty: nothing was written, as another user stored other values in rows this user changed or deleted since
    // they were read (erpgrid::changedUnseen); handed back as seen, the next save writes over exactly those.
    QByteArray changedMeanwhile;
};

// Writes the pending rows in one transaction: first the changed and deleted rows are compared, under the server's row
// locks, with what was read (detailCheck; seen: the changes the user chose to write over), then every new row draws
// its running number there (the counter of the design number, RegisterNumbers), a row refused with a repeated key is
// skipped and named, any other failure rolls everything back and is thrown as qcdb::DbError with the rows left as they
// were.
DetailSaveOutcome saveDetailRows(qcdb::QcDatabase& erp, const DetailDesign& design, erpgrid::ErpRows& rows,
                                 const QByteArray& seen = {});

// What a save of the detail rows compares: the columns it writes, each row found by the key it was read with.
erpgrid::RowCheck detailCheck();

// The statements the rows are written with.
erpgrid::RowStatements detailStatements();

} // namespace shipping
