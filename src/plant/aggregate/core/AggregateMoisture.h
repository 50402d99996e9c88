#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QcGridModel;

// Calculations of the process aggregate test that sit beside the shared sieve arithmetic: the 5-mm values and
// fineness-modulus flags of an aggregate row, and the surface-moisture methods with their test averages.

// "S1" … "S4" are fine aggregates; every other symbol, blank included, is coarse.
bool AggregateSymbol_IsFine(const QString& symbol);

// The digit rule of a material's option (retained masses, sieve percentages, surface moisture): empty counts as
// "1"; a code or a rule name ("정수", "2자리") gives its code "0" … "4"; anything else gives the free rule (empty
// text, formatted "#0.####" and left unrounded).
QString AggregateDigitRule(const QString& optionValue);

// Decimals of the surface-moisture results: k for RoundDigits (-1 for the free rule) and the number pattern.
struct MoistureDigits
{
    int k = 1;
    QString pattern = QStringLiteral("#0.0");
    static MoistureDigits fromOption(const QString& optionValue);
    double round(double x) const;
    QString format(double x) const;
};

// The 5-mm values and flags of an aggregate row, read from a sieve grid laid out as the form's sieve grid (columns
// SIEVE_CD, SIEVE_AMT, 체크기, 남은율, 통과율; data rows from 2, the modulus row "조립률" after the pan).
struct FmFlags
{
    QString SIEVE_RM;       // 남은율 of the "0130" row (empty without one)
    QString SIEVE_PA;       // 통과율 of the "0130" row
    QString FM_EDIT;        // "Y": only the 5-mm sieve and the pan hold mass, the modulus is typed by hand
    QString FM;             // the modulus row's text; empty for a 5-mm test or no test
    QString INSPT_SIEVE_YN; // "Y" when any mass was weighed
};
// Reads the flags; for a 5-mm test or a grid without masses it also empties the modulus row's SIEVE_AMT.
FmFlags FM_UpdateFlags(QcGridModel& c_gr);

enum class MoistureMethod {
    Mass,            // fine, "질량법" and any text not named below
    Volume,          // fine, "용적법"
    Rapid,           // fine, "신속측정법"
    MoistureContent, // fine: any text containing "함수율"; coarse: "함수율측정법"
    InWater,         // coarse, the KS in-water mass method (any other value, empty included)
};
MoistureMethod MoistureMethod_Of(const QString& symbol, const QString& method);
// The column of the surface-water grid that holds a test's average under the method.
QString MoistureMethod_AverageColumn(MoistureMethod m, bool fine);

// The surface-water grid's columns in order (column 0 is unnamed).
const QStringList& SurfaceWaterGrid_Columns();
// Lays a grid out as the surface-water grid: the columns above, two header rows and the eight measurements in rows
// 2 … 9 with SUB_NO 1 … 8, SUB_NO1 "1회" … "4회" on each pair's first row, SUB_NO2 "1"/"2".
void SurfaceWaterGrid_Layout(QcGridModel& grid);

// The surface-moisture arithmetic of every measurement row and the average of every test (rows 2-3, 4-5, 6-7, 8-9)
// by the aggregate's kind and method, with the decimals of the material's option "0000000137". The average stands
// in the pair's first row; with bothRows (the print's work grids) it is written into both rows of the pair.
void SurfaceWater_Calc(QcGridModel& grid, const QString& symbol, const QString& method, const QString& moistureOption,
                       bool bothRows);

// What the aggregate row takes from the surface-water grid after an edit of measurement n (1 … 8): the test's
// average into "<n>_<col>" and "<partner>_<col>" (col by kind and method: H_AVG; QAVG for the rapid method and the
// coarse moisture-content method; HC_AVG for the fine moisture-content method) and the test's B/P value into both
// "_BP_H" cells. Values are read from the pair's first row.
QList<QPair<QString, QString>> SurfaceWater_PairCells(const QcGridModel& grid, int measurement, const QString& symbol,
                                                      const QString& method);
