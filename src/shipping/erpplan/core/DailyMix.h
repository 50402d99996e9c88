#pragma once

#include "shipping/core/MixSlots.h"
#include "shipping/erpgrid/core/ErpRowsApply.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qcdb {
class QcDatabase;
struct BoundSql;
struct RowSet;
} // namespace qcdb

// The mix actually given to each dispatched load of a shipping day, kept in the ERP table 배차관리_일일배합표: the
// specified mix per cubic metre of the load's plan (the ERP's register 시방배합표디테일), its water split into fresh
// and recovered water by the plant's latest reading of the recovered water (배차관리_일일고형분회수수등록) and the
// solids of that water accounted for.
namespace shipping {

// A record by column name (names compared as the ERP spells them; see dailyMixValue).
using DailyMixRecord = QHash<QString, QVariant>;
// The value of a column of a record, the name compared without case (PostgreSQL folds the ASCII names).
QVariant dailyMixValue(const DailyMixRecord& record, const QString& column);

// What the load's plan (출하예정표 with its order) says.
struct DailyMixPlan
{
    QString designNo;       // 설계번호
    QString productCode;    // 주문서등록.제품코드, as the ERP keeps it
    QString designCode;     // 설계코드
    QString mixPrint;       // 배합출력: "N" asks for no mix print
    QString recoveredWater; // 회수수적용: "N" uses no recovered water
};

// One reading of the recovered water of a plant.
struct DailyMixSolids
{
    QString time;      // 출발시, "HH:MM"
    double sludge = 0; // 슬러지농도 s, %
    double ratio = 0;  // 회수수비율 r, % of the mixing water
    double basis = 0;  // 고형분율보정기준 k, %
};
// The reading a load departing at departure takes among its plant's readings of the day: the latest at or before the
// departure, else the day's earliest; nullptr when the plant has none (s = r = k = 0).
const DailyMixSolids* dailyMixSolidsFor(const QList<DailyMixSolids>& plantReadings, const QString& departure);

// The design code looked up in the register: with a basis naming 제품코드 the last four characters of the plan's
// product code; when that is empty (or the basis is the design code) the plan's 설계코드 in mode "예정기준", the load's
// own in any other mode.
QString dailyMixDesignCode(const DailyMixPlan& plan, const QString& codeBasis, const QString& mode,
                           const QString& loadDesignCode);

struct DailyMixInput
{
    DailyMixRecord load; // the load's record of 배차관리
    DailyMixPlan plan;
    QString codeBasis; // "설계코드" or "제품코드"
    QString mode = QStringLiteral("예정기준");
    QString site; // the form's site; empty: the load's own
    bool registerFound = false;
    DailyMixRecord registerRow; // the register's row (WC, SA, 배합1..배합20)
    const DailyMixSolids* solids = nullptr;
    MixSlotList slotList;     // the form's own list (Bom_SymbolList2)
    QStringList tableColumns; // the columns 배차관리_일일배합표 has
};

// The row of one load, in insert order: the key and plan columns, WB, WC, SA, the used slot columns in slot order,
// the four solids columns and 코드기준 where the table has it.
struct DailyMixRow
{
    QStringList columns;
    QVariantList values;
    // The plan asks for a mix print (배합출력 not "N") and the register has no row for its design code.
    bool designMissing = false;
    // The register's row holds no amount at all (배합1..배합20 all 0 or empty): a mix without quantities that the
    // load's row takes as it is, which the user is told of.
    bool mixEmpty = false;
    QVariant value(const QString& column) const;
};

// Builds the row of one load (nothing is read or written).
DailyMixRow DailyMix_BuildRow(const DailyMixInput& input);

// The day and site whose rows are rebuilt, read and saved.
struct DailyMixDay
{
    QString buMunCode;
    QString site; // the form's site; empty: every site of the department
    QString day;  // "YYYY-MM-DD"
};

// "자료가져오기": rebuilds the rows of the day's loads (배차관리 of ready-mixed concrete) in one transaction of the
// ERP, so that a failing load leaves the day as it was; rows of loads no longer in 배차관리 stay. Returns the number of
// loads whose design code the register lacks while their plan asks for a mix print. The register's rows without any
// amount that loads took are named in *emptyMixes ("설계번호 2026-01 설계코드 0003", each once). Database errors are
// thrown as qcdb::DbError.
int dailyMixRebuildDay(qcdb::QcDatabase& erp, const DailyMixDay& day, const MixSlotList& slotList,
                       const QString& codeBasis, QStringList* emptyMixes = nullptr);
// The message that tells the user of those rows; empty when there are none.
QString dailyMixEmptyMixesMessage(const QStringList& emptyMixes);

// The sorts of the form, by the text of its choice ("출발시간", "예정번호", "규격명", "BP", "설계코드").
const QStringList& dailyMixSorts();

// Adds 코드기준 to the table (all rows "설계코드") when the ERP's table lacks it; true when it was added.
bool dailyMixEnsureCodeBasis(qcdb::QcDatabase& erp);

// The day's rows with the load's, order's and plan's names, in the chosen sort (the first one for an unknown text):
// the statement and its values, and the rows read by it.
qcdb::BoundSql dailyMixDayQuery(qcdb::QcDatabase& erp, const DailyMixDay& day, const QString& sort);
qcdb::RowSet dailyMixReadDay(qcdb::QcDatabase& erp, const DailyMixDay& day, const QString& sort);

// The columns the form may change and the save writes back (고형분율보정기준 among them).
const QStringList& dailyMixEditableColumns();
// The key of a row of the table, and the other columns a save writes (코드기준 last: the table has it once the day
// has been read).
const QStringList& dailyMixKeyColumns();
const QStringList& dailyMixStoredColumns();
// The save's statement of a changed row: every stored column by its name (":C1"), the row found by the key it was read
// with (":OLD_순번").
QString dailyMixModifyStatement();
// What a save of changed rows compares first: the stored columns, by the row's key as read.
erpgrid::RowCheck dailyMixCheck();

} // namespace shipping
