#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "fieldmix/options/core/ProcessOptionSets.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// The field mix of one planned delivery of a shipping day: the delivery's specified mix (its issue-list row), one of
// its grading rows (QM_QCC_0006_2) and the day's process-option set go through the issued-report builder
// (FieldMix_FillIssue with FieldMixIssueRules::planDelivery()) into the engine; the answers go back into the grading
// row, from where the day's save stores them and the certificate prints them.
//
// A form keeps one DeliveryFieldMixSetup per loaded day (or per chosen option set), reads the focused delivery's
// row into a PlanDeliveryMix and the current grading row into a PlanGradingRow, calls ComputeDeliveryFieldMix and
// writes the result into the grading row with DeliveryFieldMix_WriteBack. No form sets an engine field.

namespace fieldmix {
// The 27 material columns of the issue list and the grading list, in the grids' order: C1-C3, B1-B3, W1-W3, S1-S4,
// G1-G4, AD1-AD10 (the certificate's order, certificateColumnName).
constexpr int kPlanMaterials = 27;
QString planMaterialName(int gridIndex);
// The grading row's print-symbol column of a material in that order: LBL_CEMENT1 … LBL_FLYASH3, LBL_WATER1 …,
// LBL_SG1 …, LBL_BG1 …, LBL_AD10.
QString planSymbolColumn(int gridIndex);
} // namespace fieldmix

// The delivery's row of the issue list, as far as its field mix reads it.
struct PlanDeliveryMix
{
    QString ISU_SQ;   // issue number: the key of the delivery's grading rows
    QString SERKE_NO; // design number
    QString SERKE_CD; // design code
    QString BEAHAPBI; // mix code (the list's column 배합비)
    QString WC;       // caption of the water ratio, "W/C" or "W/B"
    QString WC1;      // specified water ratio
    QString SA;       // fine-aggregate ratio
    // CB1_C1 … CB1_AD10 in the grids' order (fieldmix::planMaterialName).
    QString CB1[fieldmix::kPlanMaterials];

    // Reads the row through a cell accessor by column name ("ISU_SQ", "배합비", "CB1_W2" …).
    static PlanDeliveryMix fromCells(const std::function<QString(const QString& column)>& cell);
};

// One grading row of a delivery, its cells by column name as QM_QCC_0006_2 spells them (names are matched without
// regard to case). The computation reads PlanGradingRow_InputColumns() and writes PlanGradingRow_ResultColumns().
struct PlanGradingRow
{
    QHash<QString, QString> cells;

    QString value(const QString& column) const { return cells.value(column.toUpper()); }
    void set(const QString& column, const QString& text) { cells.insert(column.toUpper(), text); }
    // A row from cells keyed by column name in any case (a grading list's row values, a database row).
    static PlanGradingRow fromValues(const QHash<QString, QString>& values);
};

// The grading-row columns the computation reads: AD_WATER, SOLID_C, SG_FM, SG_MILDO, BG_MILDO, the usage ratios,
// the aggregates' item columns, A0 … D3 with their symbols LBL_A0 … LBL_D3, the 32 cross contents and the 27 print
// symbols. SG_FM, SG_MILDO and BG_MILDO (fineness modulus of the fine aggregate, densities of fine and coarse
// aggregate) are read under "입도보정6" only.
const QStringList& PlanGradingRow_InputColumns();
// The columns a computation writes: CB2_C1 … CB2_AD10, S_W1 … S_W3, WC1, WC2, SA, BJH1 … BJH3, TOTAL1, TOTAL2,
// IPDO3_A1 … IPDO3_A4, IPDO3_B1 … IPDO3_B4.
const QStringList& PlanGradingRow_ResultColumns();

// What a day's computations share: read once when a day is loaded or another option set is chosen.
struct DeliveryFieldMixSetup
{
    QString buMunCode, subsiteCd, productCd;
    QString optionCd;          // the day header's OPTION_CD; empty: nothing is computed
    ProcessOptionSet options;  // ProcessOption_Read of optionCd (empty when no set has that number)
    FieldMixSiteOptions site;  // FieldMix_SiteOptions
    FieldMixItemRule itemRule; // FieldMix_ItemRules (digit options "0000000002", "0000000137" by item)
    QString viewMode;          // site option "0000000257" for the compact view; empty reads "배합기준"
    // The design's standard fineness modulus (read under "입도보정6" only); unset: none.
    std::function<QString(const FieldMixDesignKey&)> standardFM;
};
// The setup of a day from the QC database: the set, the site's rules, the item rules, the view mode and the
// standard-fineness reader on the same connection.
DeliveryFieldMixSetup DeliveryFieldMix_Setup(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                             const QString& productCd, const QString& optionCd);

enum class DeliveryFieldMixStatus {
    NotRun,    // no option code or no grading row: the engine did not run
    Computed,  // the engine ran
    BadNumber, // a cell holds text that is no number (badField, badText): the engine did not run
};

struct DeliveryFieldMixResult
{
    DeliveryFieldMixStatus status = DeliveryFieldMixStatus::NotRun;
    QString badField, badText;
    // What the engine was given (the certificate reads symbols and grading values from it).
    FieldMixInput input;
    // The engine's outputs: field quantity per slot (engine order, fieldmix::slotIndex), the split specified water,
    // unit masses, grading-correction-3 texts, the solids text SSP, the worksheets (only when asked for) and their
    // heights.
    FieldMixResult engine;
    // The delivery's own ratios, which the field mix keeps (the field water ratio equals the specified one).
    QString WC1, SA;
};

// The field mix of a delivery for one grading row; `grading` null: the delivery has no grading row. Worksheets are
// built only when `worksheets` is set (printing); their heights are there either way.
DeliveryFieldMixResult ComputeDeliveryFieldMix(const DeliveryFieldMixSetup& setup, const PlanDeliveryMix& delivery,
                                               const PlanGradingRow* grading, bool worksheets = false);
// The engine input of a delivery and a grading row, as ComputeDeliveryFieldMix builds it (exposed so that callers
// that fill an engine themselves, and tests, see the same input).
FieldMixInput DeliveryFieldMix_Input(const DeliveryFieldMixSetup& setup, const PlanDeliveryMix& delivery,
                                     const PlanGradingRow& grading);
// The result columns of a computed result (PlanGradingRow_ResultColumns, spelt so), for a grading list's row;
// empty when the result is not Computed.
QHash<QString, QString> DeliveryFieldMix_ResultCells(const DeliveryFieldMixResult& result);
// Writes those cells into the grading row; a result that is not Computed writes nothing.
void DeliveryFieldMix_WriteBack(const DeliveryFieldMixResult& result, PlanGradingRow& grading);

// --- the compact view of one delivery (TCView_GR) --------------------------------------------------------------

// Columns 구분, C1 … AD10 (grid order); rows 구분, "출력기호", "시방배합", "현장배합".
struct PlanMixViewColumn
{
    QString name, caption;
    int width = 0;
};
const QList<PlanMixViewColumn>& PlanMixView_Columns(); // 28 columns, widths 100 and 40
const QStringList& PlanMixView_Rows();                 // the four row names

struct PlanMixView
{
    QString symbol[fieldmix::kPlanMaterials];    // "출력기호"
    QString specified[fieldmix::kPlanMaterials]; // "시방배합": the delivery's CB1_
    QString field[fieldmix::kPlanMaterials];     // "현장배합": the grading row's CB2_
};
// The view of a delivery: symbols of the grading row, or of the option set when the delivery has none.
PlanMixView DeliveryFieldMix_View(const DeliveryFieldMixSetup& setup, const PlanDeliveryMix& delivery,
                                  const PlanGradingRow* grading);
// Which material columns show (width 40) and which hide (0) under the display mode ("배합기준", "기호+배합기준",
// "사용자기호+배합기준"; empty reads "배합기준"). Any other mode leaves the widths as they are: nullopt.
std::optional<std::array<bool, fieldmix::kPlanMaterials>> DeliveryFieldMix_ViewColumns(const PlanMixView& view,
                                                                                       const QString& mode);

// The grading list's columns that a delivery's specified mix needs, by the set's BJ1: (column, width) in the order
// they are set (a later entry overrides an earlier one for the same column).
QList<QPair<QString, int>> DeliveryFieldMix_GradingListWidths(const QString& bj1, const PlanDeliveryMix& delivery);
