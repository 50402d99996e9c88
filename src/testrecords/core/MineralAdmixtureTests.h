#pragma once

struct TestRecordDef;

// The three-trial tests of fly ash, silica fume and slag powder (definition and formula each).

const TestRecordDef& FlyAshMoistureDef();    // B = m2/m1 x 100
const TestRecordDef& FlyAshFinenessDef();    // f = m2/m1 x C x 100, C = r1/r
const TestRecordDef& SilicaFumeResidueDef(); // F = 100 - Rs x (100 + C)
const TestRecordDef& FlowRatioDef();         // F = L2/L1 x 100, keys by slag powder or fly ash
const TestRecordDef& ActivityIndexDef();     // A = c2/c1 x 100 at 7, 28 and 91 days, keys by material
