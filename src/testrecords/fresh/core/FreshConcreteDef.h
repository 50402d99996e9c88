#pragma once

#include "framework/core/FormConveniences.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "testrecords/fresh/core/FreshConcreteCalc.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;

// The four fresh-concrete tests of a lot as data: one frame (FreshConcreteForm) with no branch per member reads
// everything that differs between them from here.
namespace freshConcrete {

// One row of a test grid. Cells of the leading item columns are texts ("시험항목", "기호", "계산식", "단위"); the value
// columns take the row's fields (saved, typed) or are computed (grey, never typed).
struct GridRow
{
    // Input: the cells with a field are typed; Computed: written by the calculation; Design: taken from the mix
    // design, never typed nor emptied by the calculation; Section: a caption over the row.
    enum class Kind { Input, Computed, Design, Section };
    QString name;
    Kind kind = Kind::Input;
    QHash<QString, QString> texts;  // item column -> text
    QHash<QString, QString> fields; // value column -> saved field
    QString group;                  // the merged group caption of a first item column ("타이틀")
    bool words = false;             // an input of names or remarks (a tester, a truck); every other input is a number
};

struct GridColumn
{
    QString name;
    int width = 70;
};

// A test grid: its columns (the item columns first, up to and including lastItemColumn, drawn fixed), its value
// columns, the captions of its header rows and its rows.
struct GridShape
{
    QString grid;
    QList<GridColumn> columns;
    QString lastItemColumn;
    QStringList valueColumns;         // typed and computed: "1회", "2회" …
    QStringList summaryColumns;       // read-only: "평균", "비고"
    QString itemCaption;              // over the item columns (all but the hidden first)
    QHash<QString, QString> captions; // other columns' captions over both header rows
    QString valueCaption;             // over the value columns in the first header row; empty: one header row
    QStringList valueSubCaptions;     // the value columns' captions in the second header row
    QList<GridRow> rows;
    bool oneHeaderRow() const { return valueCaption.isEmpty(); }
    const GridRow* row(const QString& name) const;
};

// Lays a test grid out: size, names (columns and rows), captions and merges, texts, read-only cells, alignment and
// the save marks of the saved fields.
void layOutGrid(const GridShape& shape, QcGridModel& grid);
// Empties the value and summary cells of every row (inputs too when all is set; otherwise the computed ones).
void clearGrid(const GridShape& shape, QcGridModel& grid, bool all);

// The test selection strip: check boxes over header cells.
struct Selection
{
    QString title = QStringLiteral("시험구분선택");
    QList<QPair<QString, QString>> boxes; // header field, caption
    // "Y"/"N" written at the click (and a load ticks unless "N"); otherwise "Y"/"" copied at the save (a load ticks
    // only "Y").
    bool yesNo = true;
    // Rows of a test grid locked while the box is unticked: field -> grid -> rows.
    QHash<QString, QHash<QString, QStringList>> locks;
    // Report bands hidden while the box is unticked (or stored "N"), and whether that holds for the blank form too.
    QHash<QString, QStringList> bands;
    bool bandsOnBlank = true;
};

// What a design code brings into the record.
enum class DesignUse {
    UnitWater,     // chloride: W1 + W2 + W3 into row W of both trials
    ReferenceMass, // volume: the sum of the specified mix into the BF rows
    MixCodeOnly,   // bleeding
    SpecifiedMix,  // wash-out: the whole specified mix into the comparison row
};

struct Def : RecordFormDef
{
    // The family's print items ("BinPrint", "Send_Print"); no settings button unless the member has settings of its
    // own; a new record opens its production date.
    Def();

    // RecordFormDef: program, form name, table, report, print layout, the list's columns, the settings button
    // ("환경설정", only the volume and wash-out tests) and the record layout (withLayout).
    QString title;

    // The header a_gr of the record layout: its cells, the widths of its columns and its rows (4 unless given); the
    // family names it and gives it the record's table.
    GridLayout header;
    // The cell right of a value that shows a unit or the mix code: (col, row) -> text, grey.
    QList<std::tuple<int, int, QString>> headerTexts;
    // Value cells that stand over the next columns too: (col, row) -> columns spanned, so a long value shows whole.
    QList<std::tuple<int, int, int>> headerSpans;

    Selection selection;    // no boxes: no strip
    QList<GridShape> grids; // the test grids, top to bottom
    QStringList savedGrids; // in save order, "a_gr" first
    DesignUse design = DesignUse::MixCodeOnly;
    bool conKindLookup = false;   // CON_GB chosen from "콘크리트구분"; otherwise set only from the mix code
    bool decisionOnInsert = true; // a new record carries DECISION (empty: a new lot is not judged yet)
    QString inspectorNext;        // where the cursor goes after the inspector lookup
    QString mixCodeCell;          // the field that shows the mix code ("BEAHAPBI"); empty: the cell right of SERKE_CD
    // Remarks typed mark the record (always: the base compares SPMEMO).
    std::function<Outcome(const Sheet&, const QHash<QString, QString>& options)> calc;
    // A grid whose results the calculation works out from another grid's readings: grid -> that grid. A reading
    // missing there leaves both without results.
    QHash<QString, QString> resultsFrom;
    // Site options the record's calculation or print reads by code.
    QStringList optionCodes;
    // The chloride strips: the instrument named in a header field, and the solution chosen by radio buttons.
    QString instrumentField; // "TEST_TOOL"
    QString solutionField;   // "CHION_W_DIV"
    // Where Enter goes after a header field (field -> "grid:row:col" of a test grid, first that is typed).
    QString enterAfter;
    QStringList enterTargets;

    // Printing: texts added to a header cell, header cells joined with another, rows and columns of a test grid that
    // the template names otherwise, and cells printed empty unless others hold text.
    QHash<QString, QString> printSuffix;
    QHash<QString, QPair<QString, QString>> printJoin; // field -> (separator, other field)
    QHash<QString, QString> printRowAlias;             // template row -> grid row
    QHash<QString, QString> printColAlias;             // template column -> grid column
    // A summary cell printed only when every value column of its row holds text.
    bool averageNeedsAll = false;
    // (grid, row, col) printed empty while (row2, col2) of the same grid is empty.
    QList<std::tuple<QString, QString, QString, QString, QString>> printEmptyUnless;
};

const Def& chlorideDef();
const Def& volumeDef();
const Def& bleedingDef();
const Def& washOutDef();
QList<const Def*> allDefs();
const Def* defOf(const QString& programId);

// The record layout of a member: its header (fields, lookups, editors, widths) and nothing else (the test grids are
// laid out by layOutGrid and saved by their marks).
RecordLayout layoutOf(const Def& def);
// The definition with its record layout (layoutOf) kept in it.
Def withLayout(Def def);

} // namespace freshConcrete
