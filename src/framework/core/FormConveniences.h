#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QcGridModel;
class QSqlQueryModel;
namespace qcdb {
class QcDatabase;
}

// Grid conveniences shared by every program form: the standard look, the standard list and quality grids, saved
// column widths, the date order of a record list, and the per-form INI settings.

// The standard look and behaviour: hidden columns and rows shown again, fixed colour (236, 232, 216), contents
// cleared, float format empty, check boxes toggled only on the box, a click starts editing, the editor not always
// shown, no row delete from the keyboard, no hints.
void Grid_StdLook(QcGridModel& grid);
// The standard acceptance-inspection list: one fixed row and column, 13 columns named and captioned, disjoint row
// selection; "선택", IN_CD and the code columns hidden.
void InsptList_Setup(QcGridModel& grid);
// A record list with columns of its own: one entry per column (field name, caption, width); captions from the third
// column on are centred and the "선택" column (the second) gets the header check box that ticks every row.
struct ListColumn
{
    const char* name;
    const char* caption;
    int width;
};
void RecordList_Columns(QcGridModel& grid, const QList<ListColumn>& columns);
// Completes an edit in progress, then empties the standard, allowance, trial, average, remark and DECIMAL cells of
// every non-fixed row. A column the grid does not have is left alone.
void QualityGrid_Setup(QcGridModel& grid);
// Keeps every column's current width (as text, by column index) in the grid's lookup list, which first takes a copy
// of the column-header list.
void Grid_SaveColWidths(QcGridModel& grid);
// Show: the width kept by Grid_SaveColWidths; hide: width 0.
void Grid_ShowColumn(QcGridModel& grid, int col, bool show);
// Completes an edit in progress (the view validates and writes it); nothing when no view is editing.
void Grid_CommitEdit(QcGridModel& grid);
// Moves the current row of a record list (newest first: INSPT_DT descending, then IN_CD descending as text) to its
// place and makes it current there, with the row-change notification; then only that row is selected. A row 1
// marked "*" in column "선택" stays on top.
void Grid_InsertByDate(QcGridModel& grid, const QString& date, const QString& code);
// Index of the first column whose field name equals the text (case-sensitive); 0 when none. With the database the
// field names are spelled as the tables declare them (PostgreSQL reports them folded to lower case).
int DBGrid_ColIndexByField(const QSqlQueryModel& grid, const QString& fieldName, const qcdb::QcDatabase* db = nullptr);

// Per-form INI files: IniPath + stem + ".ini". Mode "불러오기" reads the key into result (value is the default);
// any other mode writes value under the key and leaves result alone.
void Ini_ReadWrite(const QString& fileStem, const QString& section, const QString& key, const QString& value,
                   const QString& mode, QString& result);

// The lock state of a form's tool panel, kept in the INI file named after the form's tab key with "<" and ">" turned
// into "(" and ")" (QCA_0002_01<QM> -> QCA_0002_01(QM).ini), section = the panel's component name, key "lock",
// value "-1" (locked) or "0". The panel widget applies it (open width 400, shown and locked).
QString ToolPanel_IniStem(const QString& formKey);
bool ToolPanel_ReadLock(const QString& formKey, const QString& panelName);
void ToolPanel_WriteLock(const QString& formKey, const QString& panelName, bool locked);
