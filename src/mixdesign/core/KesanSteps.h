#pragma once

#include "mixdesign/core/KesanSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mixdesign {

// A message of a step: a flash of two lines (title and text), or a modal box.
struct StepMessage
{
    QString title;
    QString text;
    bool modal = false;
};

// The row calculation context: one per processed row of the calculation table.
struct RowContext
{
    const MixSnapshot* snap = nullptr;
    const KesanSettings* set = nullptr;

    QString code;       // BEAHAPBI
    QString designCode; // SERKE_CD
    QString title() const { return designCode + QStringLiteral(" => ") + code; }
    int size = 0;
    double fc = 0;
    double slump = 0;
    int sizeRow = 0, strengthRow = 0, slumpRow = 0;
    int seasonRow = 1;
    QString method;
    QString relation;
    double K = 0;
    QString coarseKind = QStringLiteral("자갈");

    double fcr = 0;
    double wc = 0;
    double sa = 0;
    double V = 0;
    MixMaterials mats; // amounts of this row

    // The worksheet: written only when asked for (the row shown and printed rows).
    bool wantSheet = true;
    QStringList stepLines;
    QStringList memo;

    QList<StepMessage> messages;

    MixCategory& cat(Cat c) { return mats[size_t(c)]; }
    const MixCategory& cat(Cat c) const { return mats[size_t(c)]; }
    // Prepares the context for a row: the slots of the settings, the code checked against the base data.
    bool startRow(const QString& designCode, const QString& code);
};

// Appends the step lines to the worksheet, drops trailing blank lines (down to the second line) and adds one.
void KesanMemo_Flush(RowContext& ctx);

bool SB_BKangdo_Kesan(RowContext& ctx); // (1) required strength fcr
bool SB_Wc_Kesan(RowContext& ctx);      // (2) W/C
bool SB_Sa_Kesan(RowContext& ctx);      // (3) S/a
bool SB_W_Kesan(RowContext& ctx);       // (4) unit water and its split
bool SB_C_Kesan(RowContext& ctx);       // (5) binder, cements, mineral admixtures
bool SB_S_Kesan(RowContext& ctx);       // (6) aggregate volume and fine aggregates
void SB_G_Kesan(RowContext& ctx);       // (7) coarse aggregates
void SB_AD_Kesan(RowContext& ctx);      // (8) chemical admixtures

// The coarse-aggregate kind the corrections name: "부순돌" only when the gravel row is empty and the crushed-stone
// row is not.
QString Kesan_CoarseKind(const MixSnapshot& snap);
// The season row: the first row whose KEJUR_NM equals the header's BEAHAP_GB; 1 when none.
int Kesan_SeasonRow(const MixSnapshot& snap);

} // namespace mixdesign
