#pragma once

#include "shipping/erpgrid/core/ErpRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// The ERP register of specified mixes as its master form keeps it: the design numbers (시방배합표) of one department,
// site and product kind, and what hangs on a design number (detail rows, blend-material ranges). Every statement is
// limited to the form's own site: the register lists by its site, so rows of other sites are never touched.
namespace shipping {

// The register a form works on.
struct RegisterScope
{
    QString department;
    QString site;
    int productKind = 3;
};

// Whether the ERP's 시방배합표 has the optional column 사용유무 (only some ERP databases do; it is never added).
bool registerHasInUse(qcdb::QcDatabase& erp);

// The list of design numbers, with the designer's name; 사용유무 only when the table has it.
erpgrid::ErpQuery registerListQuery(const RegisterScope& scope, bool inUse);
// The fields of the list the grid does not show.
const QStringList& registerHiddenFields();

// The list as the form shows it: the fields typed as the register declares them (those of registerHiddenFields()
// hidden) and one value list per design number, in the order of the number's sort key (25-24-80 before 25-24-150;
// equal keys in the order read).
struct RegisterList
{
    QList<erpgrid::ErpField> fields;
    QList<QVariantList> rows;
};
RegisterList registerListRows(qcdb::QcDatabase& erp, const RegisterScope& scope, bool inUse);
// The list's insert, update and delete of header rows: the row is found by its old key, so a changed 설계번호 is not
// written; 사용유무 only when the table has it.
const erpgrid::RowStatements& registerStatements(bool inUse);
// What a save of changed or deleted register rows compares first: the columns the update writes, by the row's key.
erpgrid::RowCheck registerCheck(bool inUse);

// Whether the design number is registered (now, in the ERP: another workstation may have added it since the list was
// read).
bool registerIsRegistered(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo);

// The default QC-to-ERP symbol map of the design number (QC데이타설정, 용도 "시험실배합NEW"): inserted when missing.
void registerEnsureDefaultMap(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo);

// Deletes the design number's blend-material ranges, detail rows and header, in one transaction, once its header as
// read (header: the row's values as read; check: registerCheck of the page) still holds what was read, compared under
// the server's row lock in that transaction. Otherwise nothing is deleted and what erpgrid::changedUnseen gave is
// returned (seen: that of an earlier call, for a user who chose to delete over the change); empty when deleted.
QByteArray registerDeleteDesign(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                                const erpgrid::RowCheck& check, const QVariantHash& header, const QByteArray& seen);

// ---- Products added to a design number (the product search)

// The product's default design code: characters 3 to 6 of its product code.
QString productDefaultDesignCode(const QString& productCode);
// The product code a typed search text stands for: fewer than six characters are the kind code followed by the text
// left-padded with "0" to five ("12" with kind 3: "300012"; blanks count as "0"); longer texts stand as typed.
QString productSearchCode(int productKind, const QString& text);

// A product of the search list.
struct RegisterProduct
{
    QString productCode;
    QString name;
    QString hoching;       // 호칭
    QString sizeName;      // 규격명
    bool codeUsed = false; // the design number already has the product with its default design code
};
// The department's products of the scope's kind that are in use (사용유무 not "N"), in product-code order, or with
// bySizeName in the order of the size name's sort key (25-24-80 before 25-24-150), then product code.
QList<RegisterProduct> registerProducts(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                                        bool bySizeName = false);

// The design code a product gets in the design number: its default code when no row of the design number carries
// that code; after a saved row of the same product, its highest code + 1; a code taken by another product becomes the
// design number's highest code + 1. Four digits, zero-padded. Codes that are not numbers are passed over.
QString nextDesignCode(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                       const QString& productCode);

// A detail row added for a product.
struct RegisterAddedRow
{
    QString productCode;
    QString designCode;
    int serial = 0;
};
// Draws the running number of a new detail row (inside the writing transaction).
using RegisterNumberDraw = std::function<int(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& kindName,
                                             const QString& designNo)>;
// Adds the products as detail rows of the design number, each with the code of nextDesignCode (seeing the rows added
// before it) and a running number from the draw, in one transaction.
QList<RegisterAddedRow> registerAddProducts(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& kindName,
                                            const QString& designNo, const QStringList& productCodes,
                                            const RegisterNumberDraw& draw);

} // namespace shipping
