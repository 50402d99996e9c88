#pragma once

struct TestRecordDef;

// The two-trial tests of mixing water (definition and formula each). Their records are read by the water acceptance
// inspections, which form their own means from the stored trial results.

const TestRecordDef& SuspendedSolidsDef();        // Sd = (W2 - W1) x 5
const TestRecordDef& EvaporationResidueDef();     // Ss = (W4 - W3) x 10
const TestRecordDef& WaterSettingDifferenceDef(); // Ti = |Tio - Tis|, Tf = |Tfo - Tfs|
const TestRecordDef& WaterStrengthRatioDef();     // R = Qer'/Qer x 100 at 7 and 28 days
const TestRecordDef& SludgeConcentrationDef();    // Cs = S/W x 100 - 0.2, judged by no item
const TestRecordDef& SludgeSolidsRatioDef();      // Cg = Cs/Ck x 100, Cs = S/W x 100
const TestRecordDef& RecoveredWaterDef();         // Cs = S/W x 100 - 0.2, Cg = Cs x Cw / 100 / Ck x 100
