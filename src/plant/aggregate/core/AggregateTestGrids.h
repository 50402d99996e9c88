#pragma once

#include "fieldmix/options/core/ProcessOptionSets.h"

#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
struct GridLayout;
struct RecordFormDef;
struct RecordLayout;
namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The grids of the process-control aggregate test: the aggregate grid d_gr (the shown columns, then everything a row
// stores in hidden cells: CH<code>, CHYN<code>, PAN, <n>_M1 …), the sieve grid and the surface-water grid that show
// the current row, and the grid of the two surface-water methods. Their shapes, and what goes between a row and the
// grids that show it.
// The site options read per material: the decimals of the sieve percentages and of the moisture values.
inline const QString kAggregatePercentOption = QStringLiteral("0000000002");
inline const QString kAggregateMoistureOption = QStringLiteral("0000000137");

namespace aggregateGrids {

// The form's definition: program, table, list columns, print menus and layout, and what a kind naming no report says.
const RecordFormDef& formDef();

// The grids of the form laid out for the site's sieve list: the aggregate grid d, the sieve grid c (editable, Enter
// goes down), the method grid h, the surface-water grid e and the prints' sieve list st. Returns the sieve codes in
// list order.
QStringList layOutGrids(QcGridModel& d, QcGridModel& c, QcGridModel& h, QcGridModel& e, QcGridModel& st,
                        const qcdb::RowSet& sieves);
// No record shown: one empty aggregate row without marks, no method chosen, the sieve and surface-water grids empty.
void clearGrids(QcGridModel& d, QcGridModel& c, QcGridModel& h, QcGridModel& e);

// What the layout asks of the form: the surface-water column Enter goes to from a test's remark in a row of that
// grid, the database, the option set the header names (the rows' print symbols) and the program the record is
// saved under.
struct FormContext
{
    std::function<QString(int row)> firstReading;
    std::function<qcdb::QcDatabase&()> db;
    std::function<ProcessOptionSet()> optionSet;
    std::function<QString()> programId;
};

// The record's grids as fields: the header (plant, person and option-set lookups), the aggregate rows, the sieve grid
// of the current row, its surface-water grid and the method panel; read by its whole key. The aggregate rows are the
// record's rows part, read and shown by the base (showRows) with the marks the form sets; the record is stated and
// written by its own update document (AggregateTest_Writer).
RecordLayout layout(const FormContext& form);
// The header grid of that layout (its fields say which cells the record saves).
const GridLayout& header();

// The symbols an aggregate row may take (blank first), and the methods by the index of their radio item.
const QStringList& marks();
QString fineMethod(int index);
QString coarseMethod(int index);
// The surface-water column the cursor goes to from a test's remark: the first reading of the method.
QString firstReading(const QString& symbol, const QString& method);

// The site's sieve list (QMSSIEVESIZE_LIST01_SP), as codes in list order and as the prints' grid (one column a sieve).
qcdb::RowSet readSieveList(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
QStringList layOutSieveList(QcGridModel& st, const qcdb::RowSet& sieves);
// The aggregate grid: the shown columns with their captions and widths, the hidden store, one empty row.
void layOutRows(QcGridModel& d, const QStringList& sieveCodes);
// One empty aggregate row with its delete box (the grid emptied first when fresh).
void resetRows(QcGridModel& d);
void addRow(QcGridModel& d);
// The radio groups of the method grid (laid out by its layout), and the surface-water grid with its captions and
// pairs merged.
void layOutMethods(QcGridModel& h);
void layOutWater(QcGridModel& e);
// A sieve's mass as a message names it: the aggregate shown and the sieve ("S1 2.5mm 남은량 (g)"); empty for any
// other cell.
QString massCellName(const QcGridModel& c, int col, int row, const QString& symbol);
// A surface-water cell as a message names it: the aggregate shown, the test, the measurement where the cell is one
// measurement's, and the column's caption ("S1 2회 측정1 시료질량 m1(g)", "25G 1회 B/P 설정값 (%)").
QString waterCellName(const QcGridModel& e, int col, int row, const QString& symbol);
// The radio items of the header's methods.
void showMethods(QcGridModel& h, const QString& fineMethod, const QString& coarseMethod);
// The surface-water columns and captions of a symbol's kind and method; the method grid opens the kind's group only.
void applyMethod(QcGridModel& e, QcGridModel& h, const QString& symbol, const QString& method);

// The aggregate rows of a record as their family lists them (QM_QCC_0005_SIEVE_WATER_LST01_SP), each with its sieve
// rows and measurements read and shown as stored, its print symbol the option set's for its symbol and its figures in
// the site's digits for its material.
void showRows(qcdb::QcDatabase& db, const qcdb::RowSet& rows, QcGridModel& d, const ProcessOptionSet& set);
// The sieve codes the aggregate grid is laid out for (its CHYN<code> columns), in list order.
QStringList sieveCodesOf(const QcGridModel& d);
// The sieve grid of aggregate row r: the material's sieve set, with the masses and limits the database holds
// (fromDb: a material was chosen; they are copied into the row) or those the row holds.
void fillSieves(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& inCd,
                QcGridModel& d, int row, QcGridModel& c, bool fromDb);
// The single-sheet remarks of every aggregate row emptied.
void clearSheetRemarks(QcGridModel& d);
// A mass typed in the sieve grid into the row's store.
void keepMass(const QcGridModel& c, int sieveRow, QcGridModel& d, int row);
// The sieve results (5-mm values, modulus and flags) of the computed sieve grid into the row.
void keepSieveResults(QcGridModel& c, QcGridModel& d, int row, bool all);
// The measurements of aggregate row r in the surface-water grid (row < 1: emptied).
void showWater(const QcGridModel& d, int row, QcGridModel& e);
// A surface-water cell typed: into the row's store (times into both measurements of the test, values formatted by the
// moisture digits), the grid recomputed and the test's results kept in the row. False when the cell is no reading.
bool keepWater(QcGridModel& e, int col, int eRow, QcGridModel& d, int row, const QString& method,
               const QString& moistureOption);

} // namespace aggregateGrids
