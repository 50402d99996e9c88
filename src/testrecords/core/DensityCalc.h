#pragma once

#include <QString>

class QcGridModel;

// Density and absorption of aggregate by the pycnometer (fine) and the basket (coarse) method.

// Density of water at a whole temperature from 4 to 30 ℃, rounded to 4 decimals and written "#0.0000"; "0.0000"
// for any other temperature.
QString WaterDensity_Text(double temperature);

struct DensityResult
{
    double ds = 0; // saturated-surface-dry density
    double dd = 0; // oven-dry density
    double da = 0; // apparent density
    double q = 0;  // absorption, %
};

// Each result is rounded to N decimals from its own unrounded quotient; a zero divisor gives 0.
// Fine: m = SSD mass, b = flask with water, c = flask, sample and water, a = oven-dry mass.
DensityResult FineDensity(double pw, double m, double b, double c, double a, int decimals);
// Coarse: b = SSD mass, c = mass in water, a = oven-dry mass.
DensityResult CoarseDensity(double pw, double b, double c, double a, int decimals);

// Record_Calc of the two forms: clears the computed cells, writes N, computes the trials of a record of
// calculation version "1", their averages, mean errors and the verdict.
void FineDensity_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int decimals);
void CoarseDensity_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int decimals);
