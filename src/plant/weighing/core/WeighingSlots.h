#pragma once

#include "fieldmix/options/core/ProcessOptionSets.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

// The values a weighing check works on, as plain value objects: the 27 material slots of the QC side, one weighing
// (a row of the weighing grid, by column name), the eight aggregate rows, the analysis of one weighing (eight rows
// over the 27 slots) and the record's process-option set as the hidden holder grids show it. Forms copy cells into
// these and back; every calculation (fills, field mix, judgement, fetch) takes and returns them.

namespace weighing {

// --- slots ------------------------------------------------------------------------------------------------------

// The QC order: C1-C3, B1-B3, W1-W3 (W3 recovered water), S1-S4, G1-G4, AD1-AD10. The field-mix engine has its own
// order (fieldmix::slotIndex); engineSlot maps between them.
constexpr int kSlotCount = 27;
constexpr int kC1 = 0, kB1 = 3, kW1 = 6, kS1 = 9, kG1 = 13, kAD1 = 17;

const QStringList& slotNames();    // "C1" … "AD10"
const QStringList& symbolFields(); // LBL_CEMENT1-3, LBL_FLYASH1-3, LBL_WATER1-3, LBL_SG1-4, LBL_BG1-4, LBL_AD1-10
QString slotName(int slot);
QString symbolField(int slot);
int slotOf(const QString& name); // -1 for a name that is no slot
int engineSlot(int slot);        // the engine's index of a QC slot

// Material groups in the order the judgement takes them, each with the option that sums it.
enum class SlotGroup { AD, S, G, C, W, B };
constexpr int kGroupCount = 6;
struct SlotGroupRange
{
    SlotGroup group;
    int first; // QC slot index of the group's first slot
    int count;
    QString sumSwitch; // SUMAD_DIV, SUMS_DIV, SUMG_DIV, SUMC_DIV, SUMW_DIV, SUMB_DIV
};
const std::array<SlotGroupRange, kGroupCount>& judgeGroups();
SlotGroup groupOf(int slot);

// --- numbers in cells ---------------------------------------------------------------------------------------------

// The grids' reading of a number cell: empty or "-" is 0; any other text that is no number is refused. A reading
// keeps the first refused cell (named "M3", "S2.C", "AD1.측정치" …) so that a calculation can stop there and the
// form can name it once.
struct CellStatus
{
    bool ok = true;
    QString badField, badText;

    // The number in `text`, 0 when refused (and the refusal kept when it is the first).
    bool read(const QString& field, const QString& text, double& out);
};
// True when the text reads as a number that way (empty and "-" included); `out` gets it, or 0.
bool cellNumber(const QString& text, double& out);

// --- one weighing (a row of the weighing grid) ------------------------------------------------------------------

// The cells of one weighing by column name, as the weighing table and grid spell them (INSPT_TIME, SERKE_NO,
// SERKE_CD, 배합비, M3, AD_WATER, SOLID_C, SG_MILDO, BG_MILDO, SG_FM, ST_FM, the usage ratios SG1_BI … W3_BI, the
// aggregates' item columns, A0 … D3, the cross contents G1_IN_S1 … S4_IN_G4, the symbols LBL_*, CB1_<slot>,
// MS_<slot>, …). Names are matched without regard to case; a missing column reads empty.
struct WeighingRow
{
    QHash<QString, QString> cells;

    QString value(const QString& column) const { return cells.value(column.toUpper()); }
    void set(const QString& column, const QString& text) { cells.insert(column.toUpper(), text); }
    static WeighingRow fromValues(const QHash<QString, QString>& values);
};

// The data columns of the weighing grid in the grid's order (no check box, no repeats), as the table stores them.
const QStringList& weighingColumns();

// --- the aggregate rows (e_gr) ----------------------------------------------------------------------------------

// Rows S1-S4 (index 0-3) and G1-G4 (index 4-7).
constexpr int kAggregateRows = 8;
QString aggregateRowName(int index); // "S1" … "S4", "G1" … "G4"

// One aggregate row's cells by column name: 규격명, A, B, C, SG1 … SG4, SG_BI, W_BI, ITEM_CD, ITEM_NM, ITEMG_CD,
// ITEMG_NM, A_DECIMAL, B_DECIMAL, C_DECIMAL, SG_DECIMAL, A_PRINT, B_PRINT, C_PRINT, SG1_PRINT … SG4_PRINT.
struct AggregateRow
{
    QHash<QString, QString> cells;

    QString value(const QString& column) const { return cells.value(column.toUpper()); }
    void set(const QString& column, const QString& text) { cells.insert(column.toUpper(), text); }
};
using AggregateRows = std::array<AggregateRow, kAggregateRows>;
// The data columns above, in that order.
const QStringList& aggregateColumns();

// --- the analysis of one weighing (c_gr) ------------------------------------------------------------------------

// MeasuredPerM3 ("측정치M3") is shown only by a check that judges the weighed masses per m3; a grid without that row
// leaves it empty.
enum class AnalysisRow { Symbol, PerM3, Batch, Field, Measured, Error, Tolerance, Verdict, MeasuredPerM3 };
constexpr int kAnalysisRows = 9;
// "출력기호", "시방BOM", "시방배합", "현장배합", "측정치", "오차", "관리오차", "판정", "측정치M3"
const QStringList& analysisRowNames();
QString analysisRowName(AnalysisRow row);
int analysisRowOf(const QString& name); // -1 for an unknown name

struct AnalysisColumn
{
    QString symbol;        // 출력기호
    QString perM3;         // 시방BOM: specified mix per m3
    QString batch;         // 시방배합: specified mix of the batch
    QString field;         // 현장배합: field mix of the batch
    QString measured;      // 측정치: mass the plant weighed
    QString error;         // 오차 %
    QString tolerance;     // 관리오차
    QString verdict;       // 판정
    QString measuredPerM3; // 측정치M3: the weighed mass divided by the batch volume (per-m3 checks only)

    QString& cell(AnalysisRow row);
    const QString& cell(AnalysisRow row) const;
};

struct WeighingAnalysis
{
    std::array<AnalysisColumn, kSlotCount> slot; // QC order
    std::array<QString, 3> BW;                   // 시방BOM of the hidden columns BW1-BW3 (specified water per m3)

    // By row name and column name ("C1" … "AD10", "BW1" … "BW3"); unknown names read empty and write nothing.
    QString cell(const QString& row, const QString& column) const;
    void setCell(const QString& row, const QString& column, const QString& text);
};

// --- the record's process-option set (f_gr, g_gr, h_gr) ---------------------------------------------------------

// The set of the record's OPTION_CD as the three holder grids show it. Every value is the set's text; an empty set
// (no such number) reads empty everywhere.
struct WeighingOptions
{
    ProcessOptionSet set;

    static WeighingOptions read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& optionCd);

    // A tag of f_gr or g_gr (BJ1, WGRATE_YN, SUMW_DIV, RATE_DECIMAL, …).
    QString value(const QString& tag) const { return set.value(tag); }
    QString bj1() const { return value(QStringLiteral("BJ1")); }
    // h_gr: row 기호 (the slot's symbol), row 관리오차 (ERROR_<slot>, as the set holds it), row 희석비 (DIL_AD<n>;
    // empty for the other slots).
    QString symbol(int slot) const;
    QString tolerance(int slot) const;
    QString dilution(int slot) const;
    QString sumSwitch(SlotGroup group) const;
};

// The tags of f_gr (BJ1 … SUMAD_DIV) and of g_gr (BJ1_DECIMAL1 … SEND_M3_DECIMAL), in the holders' order.
const QStringList& optionTags();
const QStringList& roundingTags();

} // namespace weighing
