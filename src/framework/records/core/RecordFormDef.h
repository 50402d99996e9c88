#pragma once

#include "framework/core/FormConveniences.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QcGridModel;
struct RecordLayout;
namespace qcdb {
class QcDatabase;
class RowSet;
} // namespace qcdb

// What a record form hands to the record-form base: its program, the table whose procedures keep its records, and
// its print and menu names. Everything else the base does the same way for every record form.
//
// A member of a record family (FamilyRecordForm) is wholly this definition plus what its family calculates, shows on
// pages of its own and prints: its object name, its list, its grids as a layout and its procedures are kept here too.
struct RecordFormDef
{
    QString programId;       // "QCA_0002_01"
    QString formName;        // the form's object name, "TFQCC_0009_01"
    QString table;           // "QM_QCA_0002": its _INS_SP, _UDT01_SP, _DEL_SP, _LST01_SG_SP and _LST02_SP
    QString reportFile;      // template file in the report folder
    QString printLayoutName; // PRINT_NM of the layout
    // Scope of the print settings: "ALL" keeps the approval box on every page, empty on the first page only.
    QString printScope;
    QString blankMenuName;                        // object name of the blank-form menu item
    QString externalMenuName;                     // object name of the external-flag menu item
    QString pasteMenuName = QStringLiteral("N2"); // "붙여넣기" of the list's menu
    bool redCopyMark = true;                      // the list's check column drawn in red
    // A form whose report follows a choice of the user's: what is said, before any question, when the choice names
    // no report (the form's reportFile() is empty). Empty: the base looks for the file as it is named.
    QString noReportText;
    // The object name of the form's own record list (the mix design's design list, the hidden one-row list of a form
    // whose record is a day) when it keeps a list of its own: the base builds no record list, lists nothing itself and
    // marks the open record on the rows of that grid (by their IN_CD). Empty: the base builds its record list.
    QString ownListGrid;
    // The base builds its tool bar (신규등록, 저장, 내부, 외부, 환경설정, 닫기, the form's own buttons after the report
    // buttons). False for a form that brings a tool row of its own: the base builds none.
    bool toolBar = true;
    // Only the record's report (reportFile) joins a batch print: another report the form prints instead (the graph
    // of a tab shown) is previewed on its own.
    bool batchOnlyRecordReport = false;
    // The procedure that creates a record; empty: the table's _INS_SP.
    QString insertProc;
    // The fields a saved record writes into its list row when the layout names none; empty: the inspection list's.
    QStringList listFields;
    // What a paste says when no listed record is marked as its source.
    QString noCopySourceText = QStringLiteral("복사할 자료가 없습니다");

    // A family member's own parts, which the family form takes:
    // the record list's columns after the fixed one, as RecordList_Columns takes them (empty: the base's list);
    QList<ListColumn> listColumns;
    // the record's grids as layout data (null: the form lays its grids out itself);
    std::shared_ptr<const RecordLayout> layout;
    // the settings button ("환경설정") and the copy and paste items of the list's menu;
    bool settingsButton = true;
    bool copyPaste = false;
    // the header field whose editor opens on a new record (empty: the form places the cursor itself);
    QString newRecordEditor;
    // the procedures of the member's tables, registered once with its family's (empty: the family's alone).
    std::function<void()> procedures;
};

// The field of a pasted record that names the record its readings were copied from.
inline const QString kCopySourceField = QStringLiteral("COPY_IN_CD");

// The caption that shows where a pasted record's readings were measured: "복사원본 2024-05-01 / <code>".
QString copySourceCaption(const QString& date, const QString& code);

// The saved cells of a grid (tag 100) as "name=value" lines, in grid order: what a save document of the grid holds.
// A form compares them with those taken when the record was loaded to know whether it holds unsaved edits.
QStringList savedFieldsOf(const QcGridModel& grid);
// The data cells of the columns whose caption cell (a fixed row) carries the save mark, as "name[row]=value" lines:
// what a list-shaped grid's save document holds.
QStringList savedColumnsOf(const QcGridModel& grid);
// The same cells in a form fit only for comparing: one entry per saved column, equal exactly when the column's name,
// row count and every data cell are. What the form compares to tell unsaved edits.
QStringList savedColumnsState(const QcGridModel& grid);

// The save-definition grid of a record form (columns WORK, NAME, PARAM, SIZE, VALUE): the update and insert
// procedures of the table with their parameters.
// insertProc names the insert procedure when it is not the table's _INS_SP.
void setupSaveDefinition(const QString& table, QcGridModel& sp_gr, const QString& insertProc = QString());

// The record procedures of a table. Database errors are thrown as qcdb::DbError.
// A page of the record list (_LST01_SG_SP).
qcdb::RowSet recordListPage(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode,
                            const QString& subsiteCd, const QString& productCd, const QString& insptDt,
                            const QString& inCd, const QString& work, const QString& lotNo, const QString& itemCd);
// The records of a period (_LST01_SP with department, site, product, start and end date).
qcdb::RowSet recordPeriodList(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode,
                              const QString& subsiteCd, const QString& productCd, const QString& startDt,
                              const QString& endDt);
// One record by its full key (department, site, product, code) (_LST02_SP); empty when there is none.
qcdb::RowSet recordRead(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode, const QString& subsiteCd,
                        const QString& productCd, const QString& inCd);
// Deletes one record (_DEL_SP): the procedure's return value; -1 when it could not run, with the provider's text in
// *error.
int recordDelete(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode, const QString& subsiteCd,
                 const QString& productCd, const QString& inCd, QString* error = nullptr);
