#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpgrid/core/ErpRowsApply.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// The blend-material ranges of a design number of the ERP register (혼화재료등록: from a start code to an end code,
// two blend materials and two cement types) and the site's rule by which the plan editor picks a range (the item
// "혼합재적용기준" of 지정사항 under "10" followed by the product kind).
namespace shipping {

struct RangeOwner
{
    QString department;
    QString site;
    int productKind = 3;
    QString designNo;
};

// The ranges of the design number at the site, by start code.
erpgrid::ErpQuery blendRangesQuery(const RangeOwner& owner);
// The ranges' statements: a range found by its old key at the site.
const erpgrid::RowStatements& blendRangesStatements();
// What a save of changed or deleted ranges compares first: the columns the update writes, by the range's key.
const erpgrid::RowCheck& blendRangesCheck();
// The columns of a range.
const QStringList& blendRangeColumns();

// A design code as the register keeps it: trimmed, "0" in front up to four characters; empty stays empty.
QString blendRangeCode(const QString& typed);

// Why a set of start codes cannot be saved: empty when every range has a start code of its own.
enum class RangeCodesFault { None, Empty, Repeated };
RangeCodesFault blendRangeCodesCheck(const QStringList& startCodes);
// The first range whose end code comes before its start code (both as the register keeps them; an empty end code
// closes nothing and passes), -1 when none: such a range reaches no design code at all.
int blendRangeFirstInverted(const QStringList& startCodes, const QStringList& endCodes);
// What the user is told of that range: "마감코드번호 0003 이(가) 시작코드번호 0004 보다 앞에 있습니다!".
QString blendRangeInvertedMessage(const QString& start, const QString& end);

// The writing of ranges: a start code the database already holds (its key "PK_혼화재료등록") names the range and skips
// it, the others are written; any other failure rolls the whole write back (thrown as qcdb::DbError).
struct RangesSaveOutcome
{
    QStringList repeatedMessages; // "중복된 시작설계코드0010 (이)가 존재합니다!" per skipped range
};
RangesSaveOutcome blendRanges_Save(qcdb::QcDatabase& erp, erpgrid::ErpRows& ranges);

// The choices of the rule.
const QStringList& blendRuleChoices();
// The rule of the site's product kind; a missing rule row is created with "설계코드기준" and gives no value (so that a
// chooser shows no choice).
std::optional<QString> blendRule_Read(qcdb::QcDatabase& erp, const RangeOwner& owner);
void blendRule_Write(qcdb::QcDatabase& erp, const RangeOwner& owner, const QString& rule);

} // namespace shipping

namespace shipping {
// The design number's header as the ranges form shows it: 설계구분, 담당자코드, 성명, 설계일자, 설계방법 (no row when
// the register has no such design number).
qcdb::RowSet blendRangesHeader(qcdb::QcDatabase& erp, const RangeOwner& owner);
} // namespace shipping
