#pragma once

class QcGridModel;
struct TestRecordDef;

// Particle shape of crushed coarse aggregate by its solid volume percentage.

const TestRecordDef& ParticleShapeDef();

// The oven-dry density taken from a density test's two trials: the one that is not 0, their mean when both are,
// 0 when neither is.
double ParticleShape_FetchedDensity(double trial1, double trial2);

// Recalculates the open record of calculation version "1": T = m1 / V x 1000 (whole ㎏/㎥) and the solid volume
// percentage T / (dD x 1000) x 100 per trial, averages, the mean error and the lot verdict. densityDecimals: digits
// the densities are rewritten with.
void ParticleShape_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int densityDecimals);
