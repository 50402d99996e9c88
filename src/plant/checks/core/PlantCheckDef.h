#pragma once

#include "framework/core/FormConveniences.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "plant/checks/core/PlantCheckRows.h"
#include "plant/weighing/core/WeighingCheckRecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QcGridModel;

// The detail rows of a member that keeps them (the scales of a static-load check): their table, their columns and
// where "추가" puts the cursor. The grid is the part of the member's rows family (layoutOf): the rows are read by the
// table's _LST01_SP, saved with the header in one update (@AS_PROG_CD) — those that differ from what was read and the
// stored ones whose place moved, each with its place as ORDNO, a new row left blank not stored — and ticked rows
// deleted through the table's _DEL02_SP (rows never saved leave the grid without a call).
struct PlantCheckRowsDef
{
    QString table;                        // "QM_QCC_0012_DETAIL": its _LST01_SP reads a record's rows by ORDNO
    QList<plantCheck::RowColumn> columns; // after the tick column; SUB_IN_CD and ORDNO follow hidden
    QList<FieldLayout> fields;            // what each column is (typed, number, computed …), as layout data
    QStringList stored;                   // the columns the table keeps (the others are computed on screen)
    QString firstField;                   // where "추가" opens the editor
    QString rowNamedBy;                   // the column whose text names a row in a message (a vehicle, a material)
    QString rowSequencePrefix;            // prefix of the rows' SUB_IN_CD ("QCC12S")
    QString printDataSet = QStringLiteral("MasterDS"); // the report's user data set of the rows (none on a blank form)
    QString addCaption = QStringLiteral("추가");
    // The form's popup menu item (N1, Ctrl+Insert) that inserts a row above the current one; empty: the member has
    // none.
    QString insertCaption;
    QString deleteCaption = QStringLiteral("삭제");
};

// A plant equipment check as data (the members of one family: the recovered-water sludge record, the static-load
// scale check, the aggregate correction factor, the mixer performance test, the process-control log, the slump and
// scale-reliability checks). The form (PlantCheckForm) has no branch per member: what tells them apart is this.
struct PlantCheckDef : RecordFormDef
{
    // The family's print items (the blank form "BinPrint" captioned "빈양식", the external flag "Send_Print").
    PlantCheckDef();

    // RecordFormDef: program ("QCC_0012_01"), form name, table (its _INS_SP, _UDT01_SP, _DEL_SP, _LST01_SG_SP and
    // the record read), the list's columns, report and print layout, the blank-form and external items, the settings
    // button, copy and paste, the header cell a new record opens (empty: row 0, column 1), the member's own
    // procedures (registered in place of the family's: a record read that joins what the record does not keep) and
    // the record layout (plantCheck::withLayout).
    QString readProc; // the record read; empty: the table's _LST02_SP

    // The header a_gr of the record layout: its cells (labels left of the values, hidden record columns), column
    // widths and rows (3 unless given); the family names it, gives it the record's table and moves Enter down.
    GridLayout header;
    // Header cells a cleared record keeps (the related standard the form shows for every record).
    QStringList headerKeeps;
    // Header columns an update clears when the document leaves them out (an erased cell is empty in the table too).
    QStringList clearableColumns;

    // The item page: its caption; the grids the member lays out on it besides c_gr ("d_gr" above it, "e_gr" below),
    // each with its layout (GridLayout.grid names it). Members with detail rows give rows instead of c_gr's layout.
    QString itemPageCaption = QStringLiteral("시 험");
    QList<GridLayout> itemGrids;
    // A typed or looked-up value of an item grid recomputes the record (the member's recordCalc()).
    bool calcOnEdit = true;
    // Grids of the item page that hold nothing of the record (a choice strip the member lays out and answers itself).
    QStringList plainGrids;
    std::optional<PlantCheckRowsDef> rows;
    // Header grids of the item page whose emptying a cleared record leaves to the member's memberClear() (a grid with
    // fixed captions among its cells, or one the member refills from other records).
    QStringList memberClearedGrids;

    // A page before the item page (the day's tests and checks the process log shows first); no caption: none. Its
    // grids are the record's too (after the item grids in the layout, as given: no table is filled in), each shaped
    // by its own routine before the layout takes it and sized by its stretch. The form opens on this page.
    struct LeadGrid
    {
        GridLayout layout;
        int stretch = 1;
        std::function<void(QcGridModel&)> shape;
    };
    QString leadPageCaption;
    QList<LeadGrid> leadGrids;

    // A new record is inserted with these fields besides program, keys and V_DIV "1" (decimals and units).
    QList<QPair<QString, QString>> insertExtras;
    // A save is refused with "산술버전오류" while V_DIV is blank.
    bool versionChecked = true;
    // After the settings the record is recomputed; false: the member's settingsApplied() does all that they decide.
    bool settingsRecalc = true;
    // The option whose value "표시함" shows the lot decision (DECISION and its caption); empty: always shown.
    QString decisionOption;
    QString decisionCaption = QStringLiteral("로트판정");
    // The fields a paste takes over (copy and paste shown: copyPaste).
    QStringList pastedFields;

    // The blank-form item's caption.
    QString blankCaption = QStringLiteral("빈양식");
};

// The members of the family, each defined in its module's core beside its calculations (the form of each only hands
// its definition over): the recovered-water sludge record, the static-load check, the aggregate correction factor,
// the mixer performance test, the slump difference of the mixer trucks, the weighing reliability check and the
// process-control log (a member from a module of its own, plant/processlog).
const PlantCheckDef& sludgeWaterDef();
const PlantCheckDef& staticLoadDef();
const PlantCheckDef& airCorrectionDef();
const PlantCheckDef& mixerPerformanceDef();
const PlantCheckDef& slumpCheckDef();
const PlantCheckDef& scaleCheckDef();
const PlantCheckDef& processLogDef();

namespace plantCheck {

// The tables of a member with detail rows, as the master-and-detail procedures take them.
plant::WeighingTables tablesOf(const PlantCheckDef& def);
// The record's grids as layout data: the header, the member's item grids and the detail rows.
RecordLayout layoutOf(const PlantCheckDef& def);
// The definition with its record layout (layoutOf) kept in it: the last step of building a member.
PlantCheckDef withLayout(PlantCheckDef def);

// Header cells every member shares: the manager looked up as "name/code" (its name into nameField), the B/P chosen
// from the site's list.
FieldLayout staffCell(int col, int row, const QString& label, const QString& nameField, const QString& next);
FieldLayout plantCell(int col, int row, const QString& label, const QString& next);
// A hidden record column at (col, row).
FieldLayout hiddenCell(const QString& name, int col, int row);

// The members of the family, for registering their procedures.
QList<const PlantCheckDef*> members();
// The procedures of one member's tables.
void registerProcedures(const PlantCheckDef& def);

} // namespace plantCheck

// The procedures of every member of the family.
void registerPlantCheckProcedures();
