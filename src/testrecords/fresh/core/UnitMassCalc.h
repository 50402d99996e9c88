#pragma once

#include <QString>

class QcGridModel;
struct TestRecordDef;

// Unit volume mass (bulk density) and solid volume percentage of aggregate in four sample states.

const TestRecordDef& UnitMassDef();

// Shows the rows the sample state uses and writes the formulas of T and G; an empty state changes nothing.
void UnitMass_ApplyLayout(QcGridModel& c_gr, const QString& sampleState);

// Recalculates the open record: T per trial from V and m1 (oven-dried) or with md / m2 (air-dried), to the decimals
// of row T; with "실적률" in the state G from dD, or from dS and Q, to the decimals of G, and K = 100 - G; averages,
// mean errors and the lot verdict. densityDecimals: digits the densities and the absorption are rewritten with.
void UnitMass_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int densityDecimals);
