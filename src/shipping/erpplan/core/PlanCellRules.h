#pragma once

#include "shipping/erpplan/core/PlanRow.h"

#include <QList>
#include <QString>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// The rules that tie the ERP plan row's cells together: a design code is four characters and is checked against the
// ERP's mix register (시방배합표); a design number derives the design code from the product; a design code derives
// the blend materials and cement types from the ERP's blend-material ranges. They read the ERP through the connection
// they are given (values always bound) and change only the plan row; nothing is written to the ERP except the common
// option "설계코드제품코드대체" when it is missing. Query failures are thrown as qcdb::DbError.

namespace shipping {

// Whether the ERP's table has the column (optional columns differ from plant to plant).
bool hasColumn(const qcdb::QcDatabase& erp, const QString& table, const QString& column);

// The design code right-justified to four characters: a shorter one filled with "0" on the left ("7" → "0007"), a
// longer one keeps its last four ("20481" → "0481"). Surrounding blanks are dropped; an empty code stays empty.
QString normaliseDesignCode(const QString& code);

// The ERP's product code of a row: the last six characters of "30" followed by the shown code.
QString erpProductCode(const QString& shownProductCode);

// The code that stands in when the register has no design code for a product: the product code right-justified to
// four characters, its fixed position (PlanContext::fixedPosition) replaced by the digit ("0123" with 십단위 and 5
// gives "0153").
QString substituteDesignCode(const QString& productCode, const PlanContext& ctx);

// The key the blend materials are looked up by, from the designated item 혼합재적용기준's 지정내용, left-filled with
// "0" to four characters (an empty key stays empty); nullopt for "수동적용", which derives nothing.
std::optional<QString> blendKey(const QString& rule, const QString& designCode, const QString& productCode);

// The design code of a product for a design number: the register's code that equals the preferred one (with the
// position rule on, the substitute; otherwise the current code when there is one, else the substitute), else the
// register's first; with no register row the substitute when the common option 설계코드제품코드대체 is "Y", else
// empty. Empty when the design number or the product code is.
QString DesignCode_Lookup(qcdb::QcDatabase& erp, const PlanContext& ctx, const QString& designNo,
                          const QString& productCode, const QString& currentDesignCode);

// Sets the row's 혼화재료1/2 (and 시멘트종류1/2 when the ERP's ranges have those columns) from the blend-material range
// that encloses the row's key under 혼합재적용기준. True when a range was applied; a row without a design number or
// design code, the rule "수동적용" and a key inside no range leave the row as it was.
bool BlendMaterial_Apply(qcdb::QcDatabase& erp, const PlanContext& ctx, PlanRow& row);

// A value typed into a plan cell, once the grid has taken it.
struct CellEditResult
{
    // The warning to show (caption "경고"), empty when none. A warning never rejects the value.
    QString warning;
};

// Stores a typed value in the row. A non-empty design code is stored normalised, checked against the register for the
// row's 규격명 and derives the blend materials; every other column (the design number too) takes the value and
// derives nothing.
CellEditResult planCellTyped(qcdb::QcDatabase& erp, const PlanContext& ctx, PlanRow& row, const QString& column,
                             const QString& value);

// The warnings of a typed design code.
QString designCodeNoStandardWarning(); // the register has no design code for the row's 규격명
QString designCodeNoMatchWarning();    // it has, but not the typed one

// The bulk copy of a design number ("설계번호일괄복사").
struct BulkCopyResult
{
    // The rows whose changed mark is to be set (every row the copy went through).
    QList<int> changedRows;
    // The form's unsaved mark is raised: the copied rows reach the ERP only with the next save.
    bool unsaved() const { return !changedRows.isEmpty(); }
};

// Writes the design number into every row and gives each row its own design code (DesignCode_Lookup with the row's
// design code before the copy) and blend materials.
BulkCopyResult copyDesignNumber(qcdb::QcDatabase& erp, const PlanContext& ctx, QList<PlanRow>& rows,
                                const QString& designNo);

} // namespace shipping
