#pragma once

#include "mixdesign/core/KesanSettings.h"

#include <QList>
#include <QString>

class QcGridModel;

namespace mixdesign {

// The other-work tab works the specified-mix steps backwards: from a mix known to be right (W/C, S/a, W and the
// relation's A and B) it derives the required strength, the unit cement, what the design's strength method needs
// to arrive at that strength, the strengths at the three W/C stages and the base S/a and W that the corrections
// turn into the given ones. Every derived figure is implied by the given mixes ("역산"), never a statistic of
// strength records.

// One row of kita_in_gr: the typed inputs, then the derived texts (formatted; empty for 0 or not derived).
struct KitaRow
{
    QString beahapbi, wc, sa, w, a, b; // inputs
    QString bkangdo, c, pcha, bkesu, hkesu, haAvg, avg, sangAvg, kiSa, kiW, jSa, jW;

    bool calculated = false; // the run derived the row's values
    QString reason;          // why a row was left empty
    // What the run derived itself for the strength method (the base-data save writes only these).
    bool sigmaDerived = false, vDerived = false, alphaDerived = false;
    QString mean; // the mean strength the run derived (평균값 format); empty when none
    int strengthRow = 0;

    // Clears every derived value (the cells right of B_VALUE).
    void clearResults();
};

// The workability S/a correction and the mix size and slump chosen in kita_bojung_gr.
struct KitaOptions
{
    double workabilitySa = 0; // "S/A보정값"
};

// Runs the derivation over the rows (algorithm of "자동계산"). A row whose code the base data cannot resolve, or
// with a zero divisor, keeps empty results and a reason.
void Kita_Calc(const MixSnapshot& snap, const KesanSettings& set, const KitaOptions& opt, QList<KitaRow>& rows);

// One derived value "기본자료저장" writes into the base data: a cell of the strength table (table 6) or, with
// row 0 and column "워커빌리티및포장용", the S/a of that correction row of table 2.
struct KitaBaseWrite
{
    int strengthRow = 0;
    QString column;
    QString text;
};

// The writes of "기본자료저장" for the calculated rows: S/a and W to apply, A and B into the relation's columns,
// and only the method values this run derived (a value it did not derive stays as stored).
QList<KitaBaseWrite> Kita_BaseWrites(const MixSnapshot& snap, const KitaOptions& opt, const QList<KitaRow>& rows);
// Applies the writes to a snapshot's tables (what the form does to st_kijun_kangdo_gr and st_kijun_sa_w_b_gr).
void Kita_ApplyWrites(MixSnapshot& snap, const QList<KitaBaseWrite>& writes);

// The proposal of "배합비설정": one row per nominal strength of table 6, size-strength-slump; A 0.61 and B 0.34
// under the W/C relation.
QList<KitaRow> Kita_ProposeRows(const MixSnapshot& snap, const QString& size, const QString& slump);

// The tab on the form's grids: "자동계산" (save false) or the calculation of "기본자료저장" (save true), reading the
// rows of kita_in_gr and the options row of kita_bojung_gr and writing the results back; with save the derived
// values go into st_kijun_kangdo_gr and st_kijun_sa_w_b_gr. Returns the rows (with their reasons) and how many were
// written into the base data; the form then saves the base-data page per written row and shows Kita_SavedMessage.
struct KitaGridRun
{
    QList<KitaRow> rows;
    int written = 0;
};
KitaGridRun Kita_CalcGrid(const MixSnapshot& snap, const KesanSettings& set, QcGridModel& kitaIn,
                          const QcGridModel& kitaBojung, bool save, QcGridModel* kangdo = nullptr,
                          QcGridModel* saw = nullptr);

// The message after "기본자료저장" when at least one base-data save succeeded.
QString Kita_SavedMessage();

} // namespace mixdesign
