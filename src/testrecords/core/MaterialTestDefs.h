#pragma once

struct TestRecordDef;

// The trial-shaped tests of aggregate and cement on the test-record template: each a definition whose calculation is
// the test's grid calculation (MaterialTestRecords).
// The fraction-shaped aggregate tests: their forms lay out the grids and calculate them (MaterialTestGrids).
const TestRecordDef& SoftParticleDef();     // QCA_0009_01
const TestRecordDef& SoundnessDef();        // QCA_0012_01
const TestRecordDef& AbrasionDef();         // QCA_0013_01
const TestRecordDef& ClayLumpDef();         // QCA_0010_01
const TestRecordDef& LightweightPieceDef(); // QCA_0011_01: its calculation needs the material's class (the form's)
const TestRecordDef& CementDensityDef();    // QCA_0023_01
const TestRecordDef& IgnitionLossDef();     // QCA_0024_01: the runs sheet; the form adds the constant-mass sheet
const TestRecordDef& GillmoreSetDef();      // QCA_0025_01
const TestRecordDef& MortarAirDef();        // QCA_0026_01
const TestRecordDef& MortarStrengthDef();   // QCA_0027_01
const TestRecordDef& VicatSetDef();         // QCA_0028_01
const TestRecordDef& BlaineDef();           // QCA_0055_01: its form shows why a run has no specific surface
