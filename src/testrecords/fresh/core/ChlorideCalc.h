#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QString>

class QcGridModel;
struct TestRecordDef;

// Chloride content of fine aggregate by the chloride-ion electrode (up to four readings) and by silver nitrate
// titration (two trials).

const TestRecordDef& ChlorideDef(); // the titration grid and the record's table

// The electrode grid: 측정시간, 측정자, 측정값, 품질기준, 판정 and 참고사항 by 1회..4회, 평균 and 비고. Each cell
// that is kept with the record carries its column's name as hint and the save mark.
void ChlorideElectrodeGrid_SetupModel(QcGridModel& e_gr);
// Its cells: the readings (측정값) are numbers and the times (측정시간) "##:##" in 1회..4회, every other cell left open
// is text; what the grid keeps read-only is grey; the current cell is aqua, grey or not. The grid is a sheet of the
// record's own cells (each kept cell the field of its column, held to that column's length).
GridLayout ChlorideElectrodeGrid_Layout();

// The formula line of a silver nitrate solution.
QString Chloride_FormulaText(const QString& silverBath);
// Chloride content N (%) of one titration trial: 0 when W is 0.
double Chloride_Titration(const QString& silverBath, double w, double a, double b);

// Recalculates the open record: the electrode average and the judgement of each reading, the titration trials of
// the chosen solution, their average and mean error (to the decimals of row N, 4 when blank), the reported method
// and result in RTEST_SELECT, RESULT1_1 and RESULT1_2, and the lot verdict.
void Chloride_RecordCalc(QcGridModel& a_gr, QcGridModel& e_gr, QcGridModel& c_gr);
