#pragma once

#include "fieldmix/daily/core/IssueDay.h"

#include <functional>

#include <QList>
#include <QString>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb
class QcGridModel;

// The day's deliveries chosen in the QC day plan (QM_QCC_0001_ITEMS rows with CHK "Y") brought into the grids of the
// field-mix design form: the issue list of the external page, one row per planned delivery, or the mixes of the open
// field-mix record, one row per design. Grids are addressed by column name; the form shows the messages, moves the
// focus and computes the mixes.

// Shown by the form when the plan of the day has no chosen row.
inline const QString kDayPlanNothingChosen = QStringLiteral("출하예정표자료에  체크된자료가 없습니다!\n\r확인하세요!");

// What an import that brought something says: the number of plan rows (issue list) or designs (mixes) it wrote.
QString DayPlan_ImportedMessage(int count);
// Why an import of the day brought nothing, as the form says it: the plan has no delivery that day, none of its
// deliveries is chosen (kDayPlanNothingChosen), or the chosen ones have no design code.
QString DayPlan_NothingMessage(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& day);

struct IssueImportContext
{
    QString buMunCode;
    QString subsiteCd;
    QString productCd;
    QString inDt;     // the shipping day of the page (header IN_DT)
    QString prDt;     // the issue date of new rows (header PR_DT)
    QString optionCd; // process-option set of the open field-mix record
    QString wcOption; // site option "0000000246": "W/B", or anything else for "W/C"
    // How a plan row finds its list row (the day editor's kind), and whether every touched row takes the issue date.
    fieldmix::PlanNumberMatch match = fieldmix::PlanNumberMatch::WholeCell;
    bool refreshIssueDate = false;
    // A report already issued (stored with its issue kind or print mark) keeps what it was issued with: the plan
    // rewrites it only when the user has seen the changes (DayPlan_IssuedChanges) and said yes.
    bool takeIssuedChanges = false;
};

// One value of an issued report that the plan now holds otherwise.
struct IssuedValueChange
{
    QString column;
    QString caption;
    QString issued; // what the report holds
    QString plan;   // what the import would write
};

// An issued report of the list that the day plan would change, with the changes in column order.
struct IssuedReportChange
{
    int row = -1;
    QString ordNo;
    QString recipient;
    QList<IssuedValueChange> changes;
};

// Whether a list row is an issued report (fieldmix::isIssuedReport of its cells).
bool DayPlan_IsIssuedRow(const QcGridModel& list, int row);

// What the import of the day would change on the list's issued reports, nothing written: per issued row the plan
// finds, the values that differ (numbers compared by value). Rows the plan leaves alike are not listed.
QList<IssuedReportChange> DayPlan_IssuedChanges(qcdb::QcDatabase& db, const IssueImportContext& ctx,
                                                const QcGridModel& list);
// An issued report stored by one of the field-mix forms that plan rows would change: the form's name and the change.
struct StoredIssuedChange
{
    QString form;
    IssuedReportChange change; // its row: the report's row in the form's list of the day
};
// The issued reports of the day stored by either field-mix form that plan rows not yet stored would change, as each
// form's import of the plan would change them; nothing written. items: plan rows with the day plan's columns
// (QM_QCC_0001_ITEMS: ORD_NO, CUST_NM, SERKE_NO, SERKE_CD, ORD_QT, ..., CHK "Y" for a chosen row); a chosen row with
// a design code is compared with its design's specified mix. Throws qcdb::DbError.
QList<StoredIssuedChange> DayPlan_StoredIssuedChanges(qcdb::QcDatabase& db, const IssueImportContext& ctx,
                                                      const qcdb::RowSet& items);
// The changes as the question shows them, one line per report and value.
QString DayPlan_IssuedChangesText(const QList<IssuedReportChange>& changes);
// The question before such an import (Yes: take the plan's values, No: keep the issued reports, Cancel: import
// nothing), and its caption.
QString DayPlan_IssuedQuestion(const QList<IssuedReportChange>& changes);
inline const QString kDayPlanIssuedCaption = QStringLiteral("발행자료 변경");
// Whether the import may go on. When it would change issued reports, `askYesNoCancel` (6 Yes, 7 No, 2 Cancel) puts
// the question, with No as the safe default, and the answer is kept in ctx.takeIssuedChanges; false on Cancel.
bool DayPlan_AskIssuedChanges(qcdb::QcDatabase& db, IssueImportContext& ctx, const QcGridModel& list,
                              const std::function<int(const QString& text, const QString& caption)>& askYesNoCancel);

// Writes each chosen plan row of the day (with a design code), in ORD_NO order, into the issue list: into the row with
// the same planned-delivery number (whole cell, any case: the first such row; by integer value: the last), else into
// the first data row while it has no design code, else into a new last row. Cells the import does not own (issue kind,
// dispatch, remarks, plant, print mark) stay; the print tick is taken off. Every touched row gets its changed mark; the
// calculation-record grid, when given, keeps the list's row count and has its "로드" cell emptied so that the row is
// computed from its specified mix again. An issued report the plan would change is passed over unless
// ctx.takeIssuedChanges; one the plan leaves alike is passed over always, so that it stays exactly as issued (its print
// mark and issue date too); keptIssued, when given, receives the issued rows the plan named and the import passed over.
// Returns the touched rows, none when the plan has no chosen row (the grids are then untouched). Matching by integer,
// a plan number or list number that is not one stops the import with qcdb::DbError naming it (rows merged so far
// stay, marked).
QList<int> DayPlan_ImportIssues(qcdb::QcDatabase& db, const IssueImportContext& ctx, QcGridModel& list,
                                QcGridModel* calcRecords, QList<int>* keptIssued = nullptr);

// Writes each distinct design of the day's chosen plan rows (date: the record's INSPT_DT), in SERKE_CD, SERKE_NO
// order, into the mixes grid (data rows from row 2): into the row of that design number and code, else into the only
// data row while it has no design code, else into a new last row. The row is emptied but for its stored SUB_IN_CD and
// gets its design number, code and mix code. Returns the rows to compute, in order; none when nothing is chosen.
QList<int> DayPlan_ImportMixes(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& productCd, const QString& inspectionDate, QcGridModel& mixes);
