#pragma once

#include "shipping/register/core/RegisterMaster.h"

#include <QString>

namespace qcdb {
class QcDatabase;
}

namespace erpgrid {
class ErpRows;
}

// Picking products of the ERP's product register (제품등록) to add them as detail rows of a design number: the list
// of the kind's products in use, the marks the user sets on it, the search in it, and the rows it hands to the detail
// editor with their design codes. The list is the form's own rows in memory: nothing of it is ever written back.
namespace shipping {

// The product kind a caption names: its text before "제품", trimmed ("레미콘 제품코드 등록하기" -> "레미콘").
QString productKindNameOfCaption(const QString& caption);
// The kind's code in 제품구분등록; 0 when the kind is not registered.
int productKindCode(qcdb::QcDatabase& erp, const QString& kindName);

// The two orders of the list, kept in the INI file productSearchIniStem(kind name), section "시방배합표", key
// "검색순서", as "제품코드" or "규격명".
enum class ProductSearchOrder { ProductCode, SizeName };
ProductSearchOrder productSearchOrderFromText(const QString& text); // "규격명": SizeName; anything else ProductCode
QString productSearchOrderText(ProductSearchOrder order);
QString productSearchIniStem(const QString& kindName);

// Opens the list into rows: 선택 (the mark, "Y" or blank), 제품코드, 제품명, 호칭, 규격명, and the hidden 설계코드
// (the product's default design code), 설계코드존재 ("Y" when the design number already has the product with that
// code, else blank) and 정렬규격명 (the size name's sort key), in the order asked.
void openProductSearchRows(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                           ProductSearchOrder order, erpgrid::ErpRows& rows);

// The row a search text finds (-1: none): in product-code order the code the text stands for (productSearchCode,
// "12" with kind 3 is 300012), in size-name order the size name as typed; whole values, without regard to case.
int productSearchFind(const erpgrid::ErpRows& rows, ProductSearchOrder order, int productKind, const QString& text);

// Marks: Space turns a row's mark on and off; "전체선택" sets or clears every row's.
void productSearchToggle(erpgrid::ErpRows& rows, int row);
void productSearchMarkAll(erpgrid::ErpRows& rows, bool marked);

// Appends a row to the detail rows for every marked product, in list order: 제품코드 (characters 3 to 6 of the
// product code), 등록제품코드 (the product code), 규격명, 호칭 and the design code nextDesignCode gives from the rows
// saved in the ERP. The rows stay in the detail rows' edits until they are saved; their keys and running numbers come
// with the save. Answers how many were appended.
int appendMarkedProducts(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                         const erpgrid::ErpRows& list, erpgrid::ErpRows& detail);

} // namespace shipping
