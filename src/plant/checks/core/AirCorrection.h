#pragma once

#include "plant/weighing/core/WeighingSlots.h"

#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The aggregate correction factor of the air-content test: from the sample volume S, the batch volume B and the
// design's fine and coarse aggregate per batch (Fb, Cb) the masses of aggregate that go into the sample,
// Fs = S / B × Fb and Cs = S / B × Cb. The record keeps the design's six material sums ("mix row"); everything else
// is rebuilt from them whenever the record is shown.

namespace aircorrection {

// Site option: "혼화제포함안함" leaves the admixtures out of the mix total.
inline const QString kCfgAdmixtureInTotal = QStringLiteral("0000000146");
inline const QString kWithoutAdmixture = QStringLiteral("혼화제포함안함");

// The mix row as its cells hold it (BEAHAP_C … BEAHAP_AD).
struct MixSums
{
    QString C, B, W, S, G, AD;
};

// The readings and the mix row of one record, as texts of their cells.
struct Inputs
{
    QString S; // sample volume, L
    QString B; // batch volume, L
    MixSums mix;
    QString option146; // "0000000146"
};

// What the calculation writes; an empty text is an empty cell.
struct Result
{
    QString SUM; // mix total "#0"
    QString FB;  // copy of BEAHAP_S
    QString CB;  // copy of BEAHAP_G
    QString FS;  // "#0.000", empty when S + B is 0
    QString CS;
    // The first cell that holds no number; the calculation then writes nothing but Fb and Cb.
    weighing::CellStatus status;
};

// The mix total: C + B + W + S + G (+ AD unless the option is "혼화제포함안함"), "#0". A cell that is no number stops
// it (empty text, status kept).
QString mixTotal(const MixSums& mix, const QString& option146, weighing::CellStatus& status);

// The whole calculation of a record.
Result calc(const Inputs& in);

// The design's material sums (a design number and code of the mix design, KIND '시방배합' of the form's product):
// cements C1–C3, binders B1–B3, waters W1–W3, fine aggregates S1–S4, coarse aggregates G1–G4 and admixtures
// AD1–AD10, each "#0.###". Not found when the number or the code is empty or the mix design does not hold them.
struct DesignMix
{
    bool found = false;
    QString BEAHAPBI;
    MixSums sums;
};
DesignMix readDesign(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                     const QString& serkeNo, const QString& serkeCd);

// The record table and its procedures: the usual family (insert, update, delete, list, one record), a value erased
// on screen erased in the table too, and the record read joined with the mix code of its design (never stored).
inline const QString kTable = QStringLiteral("QM_QCC_0003");
// The standard the record follows, shown (never saved) in its header.
inline const QString kRelatedStandard = QStringLiteral("KS F 2421의 6항");
QStringList storedColumns();
void registerProcedures();

} // namespace aircorrection
