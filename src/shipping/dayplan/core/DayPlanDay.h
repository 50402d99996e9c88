#pragma once

#include "framework/core/CalendarMarks.h"
#include "qcdb/core/RowSet.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// The QC day plan of deliveries as its form reads and edits it: the day's header and rows, the site's options that
// shape it, and the rules that fill a plan row (b_gr's columns by name) when a row is added, pasted, or given a
// design. Reads bind every value; database errors are thrown as qcdb::DbError.
namespace shipping {

// Where the day belongs: the form's department, site and product.
struct DayPlanSite
{
    QString buMunCode;
    QString subsiteCd;
    QString productCd;
};

// The plan grid's columns, in grid order after the indicator column.
const QStringList& dayPlanColumns();
// B1..AD3: what a new row takes from the latest earlier day.
const QStringList& dayPlanMaterialColumns();

// The day's header (QM_QCC_0001); empty values when the day has none.
struct DayPlanHeader
{
    QString orderCd;
    QString orderNm;
    QString remark;
};
DayPlanHeader dayPlanReadHeader(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day);
// The day as the form opens it: one record of IN_CD (the day), ORDER_CD, ORDER_NM and REMARK, for every day (a day
// without a header has empty values).
qcdb::RowSet dayPlanDayRecord(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day);
// The day's rows as QM_QCC_0001_ITEMS_LST01_SP returns them.
qcdb::RowSet dayPlanReadRows(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day);
// The days of the calendar marked for the site: those holding plan rows.
CalendarMarkSource dayPlanMarkedDays(const DayPlanSite& site);
// SERKE_NO of the site's active process-option set (QM_QCC_0007 with AYN 'Y'); empty when none.
QString dayPlanReferenceDesignNo(qcdb::QcDatabase& db, const DayPlanSite& site);
// The site's own value of an option by its code (no default of BSCONFIG is taken).
QString dayPlanSiteOption(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& cfgCd);
// The site's value of "출하데이타연동" (found by the option's name).
QString dayPlanShippingLink(qcdb::QcDatabase& db, const DayPlanSite& site);
// B1..AD3 of the first row (by plan number as text) of the latest day before day; empty when there is none.
QStringList dayPlanEarlierMaterials(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day);
// IN_CD of the stored row of the day whose plan number is the same integer as ordNo (dayPlanStoredRowCode).
QString dayPlanStoredInCd(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day, const QString& ordNo);
// The mix code of the specified-mix design (QM_QCG_0001_TABLE, KIND '시방배합') of the number whose code is the code
// (codes::sameCode: the ERP's "0001" is the design "1"); nullopt when the number has no such design.
std::optional<QString> dayPlanFindDesignMix(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo,
                                            const QString& serkeCd);
// The same, empty when there is none.
QString dayPlanDesignMix(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo, const QString& serkeCd);

// Rows of the plan grid.
// The plan's optional columns as the site's option value shows them (the others hidden).
void dayPlanShowOptionalColumns(QcGridModel& plan, const QString& optionValue);
// The first data row without a plan number; -1 when every row has one.
int dayPlanBlankPlanNumberRow(const QcGridModel& plan);
// A tick box of a row clicked: CHK keeps its text twin CHK_STR ("Y"/"N"); a delete tick on a checked row is taken
// back (false: the form says "체크항목에 선택되어 있는 자료는 삭제할수 없습니다!").
bool dayPlanTickClicked(QcGridModel& plan, int col, int row);
// Ticks the tick column of every data row (the day replaced by an import deletes them all).
void dayPlanTickEveryRow(QcGridModel& plan, const QString& column);
// "전체체크선택"/"전체체크취소": CHK of every row that has a CHK_STR set as on says.
void dayPlanCheckAll(QcGridModel& plan, bool on);
// A freshly built row: 삭제 unticked, CHK ticked as chk says, CHK_STR := chk.
void dayPlanSetChecks(QcGridModel& plan, int row, const QString& chk);
// Shows the day's stored rows from row 1 (the grid cleared to them; one empty row when there are none).
void dayPlanShowRows(QcGridModel& plan, const qcdb::RowSet& rows);
// A new row at the free row or the end: ticked, the reference design number, the earlier day's materials.
int dayPlanAddRow(QcGridModel& plan, const QString& referenceDesignNo, const QStringList& materials);
// Pastes the copied day's rows (as QM_QCC_0001_ITEMS_LST01_SP gives them) over the grid: a plan number repeated
// within the paste is left empty, a plan number the target day holds takes that row's IN_CD, JAEPUM_CD and the
// shipped quantity stay behind (another day's shipment is not this day's).
void dayPlanPasteRows(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& targetDay, QcGridModel& plan,
                      const qcdb::RowSet& copied);
// The four standards set from a mix code, overwriting (empty for an empty code).
void dayPlanSetStandards(QcGridModel& plan, int row, const QString& mixCode);
// A design number picked for the row: the same number changes nothing (false); another one clears SERKE_CD unless
// exactly one design under it has the row's mix code, and sets the standards from that design's mix code.
bool dayPlanDesignNoPicked(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, int row,
                           const QString& designNo);
// The same rule on a row's values ({column, text}, columns upper-cased): the fields it writes, none for the same
// number.
QList<QPair<QString, QString>> dayPlanDesignNoWrites(qcdb::QcDatabase& db, const DayPlanSite& site,
                                                     const QHash<QString, QString>& row, const QString& designNo);
// A typed design code: blank clears BEAHAPBI; otherwise BEAHAPBI and the standards from the design it names.
void dayPlanDesignCodeTyped(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, int row,
                            const QString& code);
// Enter on SERKE_CD or ORD_QT: the mix code confirmed from the row's design. A blank code empties BEAHAPBI; a design
// found gives its mix code (the blank standards filled from it); a code the number has no design of leaves BEAHAPBI as
// it is and marks the row (dayPlanMarkMissingDesign) for the form to tell the user.
struct DayPlanConfirm
{
    bool changed = false; // BEAHAPBI changed
    bool missing = false; // no design of the row's number and code
};
DayPlanConfirm dayPlanDesignConfirmed(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, int row);
// The mark of a row whose design was not found: SERKE_CD and BEAHAPBI in red until a design is found again or the day
// is read again.
inline const QColor kMissingDesignColor = QColor(255, 0, 0);
void dayPlanMarkMissingDesign(QcGridModel& plan, int row, bool missing);
bool dayPlanMissingDesignMarked(const QcGridModel& plan, int row);
// What the user is told about such a row.
QString dayPlanMissingDesignMessage(const QString& serkeNo, const QString& serkeCd, const QString& mix);
// "설계번호일괄복사": every data row takes the design number and, with place 1..4 and a digit, its code rewritten
// (dayPlanBulkDigit); a code that names one design takes its mix code and standards, another empties the code and
// the standards. Returns the rows it changed.
QList<int> dayPlanBulkCopy(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, const QString& designNo,
                           int place, const QString& digit);
// "일괄복사": the current cell's text into every data row of its column (B1..AD3 only, non-blank only); true when
// it copied.
bool dayPlanColumnCopy(QcGridModel& plan, int col, int row);

} // namespace shipping
