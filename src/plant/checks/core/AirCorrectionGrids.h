#pragma once

#include "framework/records/core/RecordLayout.h"
#include "plant/checks/core/AirCorrection.h"

#include <QPoint>
#include <QString>

class QcGridModel;

// The item grids of the air-content correction check, laid out as the form shows them, and the moves of their cells
// into the calculation and back. Saved cells carry the save mark (tag 100) and the field they keep as their hint.
//   d_gr  the mix row: captions in row 0, the six material sums and their total in row 1
//   c_gr  the test grid: rows S, B, FB, CB, FS, CS, the value in column "계산값"
//   e_gr  the measured correction factor (G) and its remark (REMARK2) in row 1

namespace plantItems {
// The saved cell of a field in a grid (by its hint); (-1, -1) when the grid has none.
QPoint savedCell(const QcGridModel& grid, const QString& field);
// The cell of a named column and a named row; (-1, -1) when either is missing.
QPoint namedCell(const QcGridModel& grid, const QString& column, const QString& row);
// A column field of a grid of rows, typed as a number in the rows named (or all rows when none is named).
FieldLayout numberField(const QString& column, const QString& onlyRow = QString());
FieldLayout computedField(const QString& column, const QString& onlyRow = QString());
} // namespace plantItems

namespace aircorrection {

// The grids' record-layout data (grids of rows of the record's table, numbers refused when they are not).
QList<GridLayout> itemLayouts();
void layOutMixRow(QcGridModel& d);
void layOutTestGrid(QcGridModel& c);
void layOutMeasure(QcGridModel& e);

// The saved fields of the item grids and the grid each lives in.
QString gridOfField(const QString& field);
QStringList itemFields();

// The mix row (six sums) as the grid holds it, and its writing; the total is the calculation's.
MixSums mixOf(const QcGridModel& d);
void showMix(QcGridModel& d, const MixSums& mix);
// Empties the six sums and the total.
void clearMix(QcGridModel& d);
// Reads the record's inputs off the grids.
Inputs inputsOf(const QcGridModel& c, const QcGridModel& d, const QString& option146);
// Empties the total and the computed values of FB, CB, FS, CS, then writes what the result holds.
void showResult(QcGridModel& c, QcGridModel& d, const Result& r);

} // namespace aircorrection
