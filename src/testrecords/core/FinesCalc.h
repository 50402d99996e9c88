#pragma once

#include <QString>

class QcGridModel;
struct TestRecordDef;

// Material finer than the 0.08 mm sieve by washing, with an optional check from the remaining mass.

const TestRecordDef& FinesDef();

// Shows every row, then hides the check rows when the choice reads "실시안함".
void Fines_ApplyLayout(QcGridModel& c_gr, const QString& testCheck);

// Recalculates the open record: A = (B - C) / B x 100 per trial to the decimals of row A, average, mean error and
// the lot verdict; with "실시함" also the check A = R / B x 100 at one decimal, which is never judged. Nothing is
// computed while no check choice is made. The density digits of the template are not used.
void Fines_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int unused);
