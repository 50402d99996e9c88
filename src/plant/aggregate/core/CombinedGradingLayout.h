#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
struct RecordLayout;

// The combined grading's record as data and what its names-and-ratios grids do with the current aggregate and a typed
// final ratio.
namespace combinedGrading {

// The record's grids as fields: the header with its pickers and the hidden store of the record's columns, the
// correction tab's copy of the header, the names and remarks, the sieve grid, the ratios and the mixed grading. It is
// read by its whole key; its sieve rows go as a document beside the header, built by fillSieves.
RecordLayout layout(const std::function<void(QcGridModel& document)>& fillSieves);

// The slot (1..4) of a column named 자재k; 0 for any other.
int slotOfColumn(const QcGridModel& grid, int col);
// The current aggregate's caption in the materials grid carries "(*)" in blue; the others are plain and black.
void showCurrent(QcGridModel& d_gr, int current);
// A final ratio typed into the ratios grid: kept with one decimal, as it is shown and saved, in the cell and in the
// header's LA_RE_RATEk, and the row's sum written anew. The slot it was typed for; 0 when the cell is no ratio.
int ratioTyped(QcGridModel& Sub_d_gr, QcGridModel& a_gr, int col, int row);

// The final ratios of the aggregates in the blend must add up to 100 to their one decimal. The message that gives a
// sum that does not; empty when it does or when no final ratio is typed yet (there is no final blend to check).
QString finalRatioProblem(const QStringList& ratios);
// The record's final ratios LA_RE_RATE1…4 as the header keeps them, and the ratios grid's row of them.
QStringList headerFinalRatios(QcGridModel& a_gr);
QStringList gridFinalRatios(const QcGridModel& Sub_d_gr);
// The cell that shows the final ratios' sum (합계 of 최종보정배합비) while their sum is off.
bool ratioSumOff(const QcGridModel& Sub_d_gr, int col, int row);

} // namespace combinedGrading
