#pragma once

#include <QColor>
#include <QString>

class QcGridModel;

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// Sieve analysis on a sieve grid: masses retained per sieve, the passing, cumulative and percentage columns, the
// fineness modulus. The grid is the acceptance forms' sieve table and the grading tests' one; its columns are found
// by name, and four of them are named differently by the members that use it.
//
// Layout: two header rows, then one row per sieve (coarsest first, the pan "9000" last), then the modulus row whose
// "체크기" reads "조립률" (its "남은량" holds the modulus, "남은율" the label "입도판정", "통과율" the grading
// verdict), then empty filler rows up to 20.

struct SieveGridNames
{
    QString code = QStringLiteral("체번호");
    QString mass = QStringLiteral("남은량");
    QString rMax = QStringLiteral("최대");
    QString rMin = QStringLiteral("최소");
    // The caption of the grading verdict on the modulus row.
    QString verdictLabel = QStringLiteral("입도판정");
    // The names the coarse-aggregate acceptance form gives the same columns.
    static SieveGridNames fieldNames();
    // The process-control aggregate test's grid: the acceptance form's names, no grading verdict.
    static SieveGridNames processNames();
};

// Code of the pan in every sieve set.
inline constexpr const char* kPanSieveCode = "9000";

// Lays the grid out: 17 named columns with their captions, two header rows merged where the captions span both,
// one empty data row; hidden columns have width 0, "그래프" is 510 wide.
void Sieve_GridInit(QcGridModel& c_gr, const SieveGridNames& names);

// Fills the grid from the rows of a sieve-set read (SIEVE_CD, ORDNO, LOGNO, R_MAX, R_MIN, GUP, GDOWN, SIEVE_NM,
// JORIP, SIEVE_AMT, UYN): one row per sieve, the pan captioned "PAN", a sieve with UYN "N" read-only; then the
// modulus row with the given grading verdict, filler rows up to 20 and the merges. Rows are emptied first.
void Sieve_Fill(QcGridModel& c_gr, const SieveGridNames& names, const qcdb::RowSet& rows, const QString& verdict);
// Copies the masses of the rows into the grid rows with the same sieve code; nothing else changes.
void Sieve_PasteMasses(QcGridModel& c_gr, const SieveGridNames& names, const qcdb::RowSet& rows);

// A sieve's mass as the user finds it: "<체크기>mm 남은량 (g)" ("PAN 남은량 (g)" for the pan).
QString Sieve_MassName(const QcGridModel& c_gr, const SieveGridNames& names, int row);

// What a cell of the sieve grid allows. Masses are typed on the sieves in use (not on the modulus row); the grading
// verdict is chosen on the modulus row; every other cell is derived.
bool SieveCell_CanEdit(const QcGridModel& c_gr, const SieveGridNames& names, int col, int row);
// Cells that cannot be typed into are grey; the current cell of a focused grid is aqua (checked first).
enum class CellShade { Normal, Grey, Current };
CellShade SieveCell_Shade(const QcGridModel& c_gr, const SieveGridNames& names, int col, int row, bool focused);
// The colour of a shade: grey (210, 211, 216), aqua for the current cell; none (invalid) for a cell drawn as it is.
QColor CellShade_Colour(CellShade shade);

struct SieveCalcResult
{
    enum class State { NoSieves, Cleared, Computed };
    State state = State::NoSieves;
    double modulus = 0;  // the fineness modulus, rounded to 2 decimals (Computed only)
    QString modulusText; // "#0.00" (Computed only)
};

// Row of the pan (the last row above the modulus row); -1 when the grid has no modulus row.
int Sieve_PanRow(const QcGridModel& c_gr);

// How the percentages of a sieve analysis are rounded and shown, from the option of their decimals: a digit code
// "0" to "4" or a rule name ("2자리", "정수"), read as DigitOptionRule reads it; empty means "1". A value that names
// no rule leaves them unrounded (decimals -1) under the free pattern.
struct SievePercentRule
{
    int decimals = 1;
    QString pattern;
};
SievePercentRule SievePercent_Rule(const QString& decimalsOption);

// Derives every computed cell of the grid from the masses. decimalsOption is the site option of the percentages'
// decimals: a digit code "0" to "4" or a rule name ("2자리", "정수"), read as DigitOptionRule reads it; empty means
// "1". Masses on no sieve above the pan clear the derived cells and the modulus
// (State::Cleared); a grid without sieves does nothing (State::NoSieves).
SieveCalcResult Sieve_Calc(QcGridModel& c_gr, const SieveGridNames& names, const QString& decimalsOption);

// The sieve set of a material: the sieves of QMITEM_SIEVE that carry limits (SIEVE_UYN 'Y'), the fineness-modulus
// sieves of the sieve master that lie between the first and the last of them (UYN "N": no mass is typed there), and
// the pan. Rows ordered by the master's order, pan last, with the columns Sieve_Fill reads (SIEVE_AMT empty).
// Database errors are thrown as qcdb::DbError.
qcdb::RowSet SieveSet_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QString& itemCd);
