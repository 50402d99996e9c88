#pragma once

struct TestRecordDef;

// The trial-shaped tests of aggregate and cement on the test-record template: each a definition whose calculation is
// the test's grid calculation (MaterialTestRecords).
const TestRecordDef& ClayLumpDef();         // QCA_0010_01
const TestRecordDef& LightweightPieceDef(); // QCA_0011_01: its calculation needs the material's class (the form's)
const TestRecordDef& CementDensityDef();    // QCA_0023_01
const TestRecordDef& IgnitionLossDef();     // QCA_0024_01: the runs sheet; the form adds the constant-mass sheet
const TestRecordDef& GillmoreSetDef();      // QCA_0025_01
const TestRecordDef& MortarAirDef();        // QCA_0026_01
const TestRecordDef& MortarStrengthDef();   // QCA_0027_01
const TestRecordDef& VicatSetDef();         // QCA_0028_01
