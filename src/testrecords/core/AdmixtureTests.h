#pragma once

struct TestRecordDef;

// The three-trial tests of chemical admixtures (definition and formula each): most compare a test concrete with
// the reference concrete.

const TestRecordDef& BleedingRatioDef();     // B = B2/B1 x 100
const TestRecordDef& SettingDifferenceDef(); // T1 = T12 - T11, T2 = T22 - T21
const TestRecordDef& StrengthRatioDef();     // S = test/reference x 100 at 3, 7 and 28 days
const TestRecordDef& LengthChangeRatioDef(); // L = L2/L1 x 100
const TestRecordDef& TotalAlkaliDef();       // Rm = ma x Ra / 100
const TestRecordDef& SlumpAirChangeDef();    // Sd = S0 - S60, Ad = A0 - A60
const TestRecordDef& WaterReductionDef();    // Wr = (W1 - W2)/W1 x 100
