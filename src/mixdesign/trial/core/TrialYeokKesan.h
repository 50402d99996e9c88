#pragma once

// The back-calculation of a trial from a row of the mix table (step "역산") and the walk of the test batches back
// from the decided batch to the initial values (step "배치역산"). The entry points are declared in TrialKesan.h; this
// header holds what they compute, so that tests reach the arithmetic without a database.

#include "mixdesign/trial/core/KwankeSikGraph.h"
#include "mixdesign/trial/core/TrialKesan.h"

#include <array>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The row of the mix table a trial documents.
struct YeokTableRow
{
    bool found = false; // a row with a non-blank T_IN_CD
    double wc = 0, sa = 0;
    double w = 0;      // W1 + W2 + W3
    double binder = 0; // C1..C3 + B1..B3
    double fcr = 0;    // BKANGDO
};
// The row of design `inCd` whose SERKE_CD is the design code read as an integer.
YeokTableRow YeokKesan_TableRow(qcdb::QcDatabase& db, const MixKey& design, const QString& serkeCd);

// 2×2 elimination in place: rows (a11, a12, b1) and (a21, a22, b2), exchanged first when a11 < a21. The solution
// ends in b1 (first unknown) and b2 (second). False, with nothing changed, for a singular system.
bool Gauss2_Solve(std::array<double, 3>& row1, std::array<double, 3>& row2);

// The stage W/C of the decided batch: W/Cₜ + 1.5 for a stage step of 5 or more, else + 1.0.
double YeokKesan_J0(double wcTable, double step);

// Expected strengths of the stages at W/C j − d, j, j + d by the relation of the design (A, B of that relation).
// The C/W relation makes the outer two consistent with a least-squares line through the three points. False when
// the stages have no positive W/C or, for the C/W relation, their C/W values coincide (a stage step of 0).
bool YeokKesan_Expected(RelationKind kind, double A, double B, double K, double j, double d, bool mpa,
                        std::array<double, 3>& out);

// What "역산" writes, worked out before any cell is touched.
struct YeokKesanResult
{
    QString title, message; // a check that stopped the step
    bool modal = false;
    double J0 = 0, J = 0, d = 0;
    std::array<double, 3> stageWc{}, expected{}, ratio{}, relStrength{};
    double saD = 0, wD = 0;
    double fcr = 0, chokiA = 0, chokiB = 0;
    double sigma = 0, V = 0, alpha = 0;
    RelationKind designKind = RelationKind::WC;
    double designA = 0, designB = 0;
};
YeokKesanResult YeokKesan_Compute(const TrialState& st, const YeokTableRow& row);

} // namespace mixdesign
