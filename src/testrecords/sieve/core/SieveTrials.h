#pragma once

#include "framework/quality/core/GradingCurve.h"

#include <QString>
#include <QStringList>

class QcGridModel;

namespace qcdb {
struct RowSet;
} // namespace qcdb

// The repeated sieve analysis: one aggregate's sample sieved in up to ten trials. The test grid c_gr keeps every
// trial's masses in its own columns (SIEVE_AMT1 … SIEVE_AMT10) and shows one trial at a time in the working
// columns (SIEVE_AMT, 통과량, 남은량누계, 남은율, 통과율), which are the shared sieve grid's columns: every trial is
// computed by the shared sieve analysis on them and its results are then kept in the trial's columns.
//
// Rows: two header rows, one row per sieve (coarsest first), the pan ("PAN", code "9000"), the fineness-modulus row
// ("조립률"). On the modulus row SIEVE_AMTn and 통과율n회 hold trial n's modulus, 평균 and 남은율평균 the modulus of
// the averaged grading.

inline constexpr int kMaxSieveTrials = 10;
inline constexpr int kDefaultSieveTrials = 5;

// The trial count of the site option "0000000003": empty, non-numeric, zero or negative give 5; above 10 gives 10.
int SieveTrials_Count(const QString& optionValue);

// The 58 column names of c_gr in grid order.
QStringList SieveTrials_Columns();
// The names the shared sieve core reads the grid by.
SieveGridNames SieveTrials_Names();

// Lays c_gr out: two header rows (captions, two-row captions merged), no fixed column, three rows. Hidden: the
// sieve's data columns, SIEVE_AMT1 onwards, and 통과율6회 … 통과율10회 when the count is exactly 5.
void SieveTrials_GridInit(QcGridModel& c_gr, int trialCount);
// Empties c_gr from row 2 and leaves three rows.
void SieveTrials_Clear(QcGridModel& c_gr);
// Fills c_gr from the rows of QM_QCA_0059_SIEVE_LST01_SP: one row per sieve (the pan captioned "PAN"), then the
// modulus row; a sieve with UYN "N" has its mass cells (SIEVE_AMT and SIEVE_AMT1 … 10) read-only. The working
// SIEVE_AMT shows the given trial.
void SieveTrials_Fill(QcGridModel& c_gr, const qcdb::RowSet& rows, int currentTrial);
// The paste of another record's masses: SIEVE_AMT1 … SIEVE_AMT10 of every result row into the c_gr rows of the same
// sieve code, then the working SIEVE_AMT from the current trial. Nothing else changes.
void SieveTrials_PasteMasses(QcGridModel& c_gr, const qcdb::RowSet& rows, int currentTrial);

// Row of the fineness-modulus row (the first row from 2 whose 체크기 contains "조립률"); -1 when none.
int SieveTrials_ModulusRow(const QcGridModel& c_gr);
// Copies SIEVE_AMT<trial> into the working SIEVE_AMT for every row from 2 to the last (the trial switch).
void SieveTrials_Show(QcGridModel& c_gr, int trial);
// A typed mass in the working SIEVE_AMT of the row is kept as trial current's mass.
void SieveTrials_KeepTyped(QcGridModel& c_gr, int row, int currentTrial);

// Whether trial n holds masses on a sieve above the pan (the trials the averages count and the prints show).
bool SieveTrials_HasMasses(const QcGridModel& c_gr, int trial);

// A sieve's mass as the user finds it: "<sieve> 남은량 (g) <n>회" ("2.5mm 남은량 (g) 2회").
QString SieveTrials_MassName(const QcGridModel& c_gr, int row, int trial);
// The first mass of trial n missing (empty or "-") on a sieve in use or the pan while the trial holds a mass above
// the pan,
// named as SieveTrials_MassName; empty when the trial is complete or holds no mass at all.
QString SieveTrials_FirstMissing(const QcGridModel& c_gr, int trial);

// Recomputes trials first … last through the shared sieve analysis, then the averages over every trial 1 …
// trialCount that holds masses. decimalsOption is the material's option "0000000002" (percentage decimals), read as
// the shared sieve analysis reads it. Afterwards the working columns show the current trial. A trial without masses
// above the pan is cleared (its percentages, cumulative values and modulus); with no such trial at all the averages
// are cleared. A trial lacking a mass (SieveTrials_FirstMissing) gets no results, and while any trial lacks one no
// averages stand. A grid without sieve rows is left as it is.
void SieveTrials_Calc(QcGridModel& c_gr, const QString& decimalsOption, int trialCount, int currentTrial, int first,
                      int last);

// Editing rules: only the working SIEVE_AMT of a sieve or the pan is typed, unless the sieve is not in use.
bool SieveTrials_CanEdit(const QcGridModel& c_gr, int col, int row);
// Grey: non-empty 체크기, read-only masses, the modulus row's SIEVE_AMT, 통과율, 평균, JORIP, 통과량, 남은량누계,
// 남은율, 규격범위 and every column right of 평균. The current cell of a focused grid is aqua unless grey.
CellShade SieveTrials_Shade(const QcGridModel& c_gr, int col, int row, bool focused);

// The save rows: for every c_gr row from 2 to the pan, ORDNO (its position from 0), SIEVE_CD, SIEVE_AMT1 …
// SIEVE_AMT<trialCount>, R_MAX, R_MIN, into the grid "SIEVE" (hint QM_QCA_0059_SIEVE, columns ORDNO, SIEVE_CD,
// SIEVE_AMT1 … 10, R_MAX, R_MIN, no fixed rows). Without an item or without sieves the grid gets one empty row.
void SieveTrials_SaveRows(const QcGridModel& c_gr, int trialCount, bool hasItem, QcGridModel& sieve);
// The moduli of trials 1 … trialCount as the header keeps them (JORIP1 …); empty texts beyond the count.
QStringList SieveTrials_Moduli(const QcGridModel& c_gr, int trialCount);

// The grading curve of the averages: on the tab "그래프" (rows 10, columns 20, top 30, left 50, mode "그리드") and on
// the graph report (11, 20, 60, 60, mode "화면"); test curve red, both limits blue.
GradingCurveArgs SieveTrials_ScreenCurve();
GradingCurveArgs SieveTrials_ReportCurve();
