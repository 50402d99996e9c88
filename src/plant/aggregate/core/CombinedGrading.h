#pragma once

#include <QString>

class QcGridModel;

namespace qcdb {
struct RowSet;
}

// The combined grading of up to four aggregates: the sieve grid c_gr with one column set per aggregate, the sieve
// arithmetic of each aggregate, the combined passing and fineness modulus of the two ratio sets (set 1 = the ratios
// read off the decision diagram, set 2 = the final ratios the user types) and the mixed-grading grid h_gr.
//
// Grids (QcGridModel, cells as text, columns and rows found by their header names):
//   c_gr      46 columns (CGrid_Setup); rows 0-1 captions, the sieve rows from row 2 (largest first), the pan row
//             ("PAN", SIEVE_CD "9000"), the fineness-modulus row ("조립률").
//   Sub_d_gr  columns 구분 .. 자재1..자재4, 합계, 조립률; rows 사용자재, 비고, 계산된배합비, 최종보정배합비.
//   a_gr      the header grid with named cells (JORIP, LA_RE_JORIP, USE_ITEM_NMk ...).
//   h_gr      the mixed-grading grid, rebuilt by Blend_Calc.

// Number of aggregate slots of a record.
inline constexpr int kBlendSlots = 4;

// Lays c_gr out: the 46 named columns with their captions, two caption rows (merged as the captions span), one empty
// data row; the hidden columns (SIEVE_AMT1 .. 조립률2) have width 0, 통과율1회..4회 the width of 통과율.
void CGrid_Setup(QcGridModel& c_gr);

// Empties every cell from row 2 on and leaves three rows (captions and one empty row).
void CGrid_ClearRows(QcGridModel& c_gr);

// Fills c_gr from the rows of QM_QCC_0016_SIEVE_LST01_SP (one per sieve, the pan last with ORDNO "9000"): the
// grading-band columns, the four masses, a sieve with UYN "N" read-only in SIEVE_AMT1..4 (and SIEVE_AMT); then the
// 조립률 row; SIEVE_AMT takes the masses of the current aggregate (1..4; none when out of range).
void CGrid_LoadRows(QcGridModel& c_gr, const qcdb::RowSet& rows, int current);

// Copies SIEVE_AMTk of every data row into SIEVE_AMT (the current aggregate's masses become the typed column).
void CGrid_ShowAggregate(QcGridModel& c_gr, int current);

// Row of the pan: the row above the first "조립률" row (the last row when there is none). Sieve rows are 2 .. pan-1.
int CGrid_PanRow(const QcGridModel& c_gr);

// The sieve rows of a save, in the order the record keeps them: SIEVE gets the columns ORDNO, SIEVE_CD,
// SIEVE_AMT1..4, R_MAX, R_MIN; the sieves above the pan take ORDNO 0, 1, ...; the pan takes the number of sieve rows
// + 2 with SIEVE_CD "9000"; the 조립률 row is never saved. No rows at all when the record has no grade
// (itemCd blank) or the grid holds no pan row.
void SieveSave_Fill(const QcGridModel& c_gr, const QString& itemCd, QcGridModel& SIEVE);

// Sieve arithmetic of the aggregates first .. last (1..4), each through the shared sieve core (framework's Sieve_Calc
// on a scratch grid of the aggregate's masses): 통과량k, 남은량누계k, 남은율k, 통과율k회 and the fineness modulus in
// the 조립률 row (SIEVE_AMT and 통과율k회). The visible columns 통과량 .. 통과율 show the aggregate computed last;
// an aggregate without masses on the sieves (or without any mass) has its 통과율k회 emptied, its fineness modulus
// cleared, and, when it is the current one, the visible columns emptied. decimalsOption is the site's percentage
// digit option ("0000000002" for the record's material; empty = "1").
void Sieve_Calc(QcGridModel& c_gr, const QString& decimalsOption, int first, int last, int current);

// Combined grading of both ratio sets: the 합계 of each ratio row (unchanged when the sum is 0), the shares
// 보정1통과율k회 / 보정2통과율k회, the combined passing 조립률1 / 조립률2, the fineness moduli (Sub_d_gr 조립률 and
// a_gr JORIP / LA_RE_JORIP; a zero combined passing under a counted sieve counts with the passing of the sieve above)
// and h_gr rebuilt.
void Blend_Calc(QcGridModel& c_gr, QcGridModel& Sub_d_gr, QcGridModel& a_gr, QcGridModel& h_gr);

// Lays h_gr out (columns 체크기, 골재1..4, 합성입도, 입도기준; rows 골재구분, 기본배합비, 보정배합비, 체크기,
// 보정1NO1, 보정2NO1 ... 보정1NO13, 보정2NO13) with its captions and merges; Blend_Calc calls it.
void HGrid_Setup(QcGridModel& h_gr);

// An aggregate "has data" when its 통과율k회 over rows 2 .. last add up to something other than 0.
bool Aggregate_HasData(const QcGridModel& c_gr, int k);

// Final corrected ratios. The stored LA_RE_RATEk as it is shown: 0 (or blank) -> empty, otherwise "#0.0".
QString FinalRatio_LoadText(const QString& stored);
// A typed ratio when its cell is left: blank stays blank, otherwise "#0.0".
QString FinalRatio_LeaveText(const QString& typed);
// The sum of Sub_d_gr's row (자재1..자재4, each read with StrToFloatSafe) with "#0.##"; the typed text of one column
// (1..4) may stand in for its cell.
QString RatioRow_SumText(const QcGridModel& Sub_d_gr, const QString& row, int typedCol = 0,
                         const QString& typed = QString());

namespace qcdb {
class QcDatabase;
}
struct MaterialPick;

// The form's record around the header: the materials grid d_gr (자재1…4 by 사용자재 and 비고), the ratios grid Sub_d_gr
// (the same, with the calculated and final ratios), the correction tab's copy of the header Sub_a_gr.
namespace combinedGrading {

// Lays the materials grid and the ratios grid out.
void layOutMaterials(QcGridModel& d_gr);
void layOutRatios(QcGridModel& Sub_d_gr);
// A loaded header's shown cells (품명, 종류, 규격; the layout shows 관리자) and its final ratios as the ratios grid
// shows them: a zero one empty, every other with one decimal (the header keeps what is shown).
void showHeader(QcGridModel& a_gr, const QString& productName);
// The names, remarks and final ratios typed in their own grids, into the header that saves them.
void collectHeader(QcGridModel& a_gr, const QcGridModel& d_gr, const QcGridModel& Sub_d_gr);
// The correction tab opened: the header's shown cells into its copy, the ratios grid emptied and refilled with the
// names, remarks and final ratios.
void copyToCorrection(QcGridModel& a_gr, const QcGridModel& d_gr, QcGridModel& Sub_a_gr, QcGridModel& Sub_d_gr);
// A grade (규격) picked in the material tree: the same one the record has only renames it; another one becomes the
// record's product, kind and grade.
void pickGrade(QcGridModel& a_gr, const MaterialPick& pick, bool same);
// The record's sieve rows for an aggregate grade (QM_QCC_0016_SIEVE_LST01_SP); database errors are thrown.
qcdb::RowSet readSieves(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& inCd,
                        const QString& itemCd);

} // namespace combinedGrading
