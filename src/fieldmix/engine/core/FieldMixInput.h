#pragma once

#include "fieldmix/engine/core/FieldMixSheet.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/DigitOptionCodes.h"

#include <QString>
#include <functional>

namespace qcdb {
class QcDatabase;
}
class TFieldCOMBIN;

// One field mix to compute, as the cells of the forms hold it: the specified mix of one mix row, the header values
// of its field-mix record, the grading and moisture of the aggregates, the record's process-option set and the
// site's rules. Every number is the cell's text; the builders read it as the grids do (empty or "-" is 0, any other
// text that is no number is refused and named).
//
// Two builders turn it into an engine:
//   FieldMix_FillRecord  a mix row of a field-mix record (volume from the header, rounding by the set's own modes,
//                        display modes from the grading grid, labels as given)
//   FieldMix_FillIssue   an issued report (always 1 m3, unit water rounded by SEND_M3_DECIMAL, display modes from
//                        the aggregate items' digit options, labels falling back to the column captions; the
//                        fallbacks and the moisture modes by FieldMixIssueRules)
// and FieldMix_Collect reads the engine's results back into texts for the cells.
//
// A record's mix row is computed in this order:
//   1. empty the row's result cells (and, when re-reading the design, its specified cells);
//   2. nothing more when the set's BJ1 is empty (FieldMix_FillRecord answers NoFormula);
//   3. re-reading the design: FieldMix_ReadDesign; when not found, empty BEAHAPBI and the specified cells, stop;
//   4. FieldMix_CalcRecord and write the result's texts into the row.

// One aggregate row of the grading and moisture grid: S1 … S4 (fine) or G1 … G4 (coarse).
struct FieldMixAggregate
{
    QString A;                               // fine: % retained on the 5-mm sieve
    QString B;                               // coarse: % passing the 5-mm sieve
    QString C;                               // surface moisture %
    QString A_PRINT, B_PRINT, C_PRINT;       // their symbols
    QString A_DECIMAL, B_DECIMAL, C_DECIMAL; // their display modes (a record's; issued reports take the item's)
    QString SG_BI;                           // usage ratio % of the aggregate
    QString W_BI;                            // usage ratio % of water kind n, in fine rows 1 to 3
    // Cross contents %: in fine row i, column j is the content of coarse aggregate j ("S1속G2"); in coarse row i,
    // column j that of fine aggregate j.
    QString SG[4];
    QString ITEM_CD, ITEMG_CD, ITEM_NM, ITEMG_NM; // the aggregate's item
};

struct FieldMixInput
{
    // The specified mix per m3 of the 27 slots, in the engine's order (index by fieldmix::slotIndex): cements,
    // binders, aggregates and admixtures from the CB1_ cells, the waters W1-W3 as designed (S_W1 … S_W3).
    QString specified[27];
    // The print symbol of each slot (a record's label; an issued report's symbol row).
    QString labels[27];

    // Header of the field-mix record.
    QString M3;       // volume in m3 (records only; 0 or empty is 1)
    QString AD_WATER; // sludge concentration %
    QString SOLID_C;  // solid-content ratio %
    QString SG_MILDO, BG_MILDO, SG_FM;
    // Standard fineness modulus of the design (FieldMix_ReadStandardFM); read only under "입도보정6", and 0 when it
    // is no number.
    QString ST_FM;

    FieldMixAggregate fine[4];
    FieldMixAggregate coarse[4];

    ProcessOptionSet options; // the record's set (ProcessOption_Read)
    FieldMixSiteOptions site; // the site's rules (FieldMix_SiteOptions)
};

namespace fieldmix {
// Engine index 0 … 26 of a slot code ("C1", "W3", "AD10"); -1 for anything else.
int slotIndex(const QString& code);
// The caption of a slot's column: its code, and "25G", "40G", "20G", "13G" for G1 … G4.
QString slotCaption(int index);
} // namespace fieldmix

enum class FieldMixStatus {
    Computed,  // the engine ran
    NoFormula, // a record whose set names no grading correction: nothing is computed
    BadNumber, // a cell holds text that is no number: nothing is computed
};

// What a builder made of the input. On BadNumber the engine must not be run.
struct FieldMixFill
{
    FieldMixStatus status = FieldMixStatus::Computed;
    QString badField; // the input that holds no number ("AD_WATER", "S2.C", "CB1_G1" …)
    QString badText;  // its text
};

// The display mode of an aggregate item by its site option ("0000000002" the 5-mm values, "0000000137" the surface
// moisture), as a rounding-mode name of the engine.
using FieldMixItemRule = std::function<QString(const QString& cfgCd, const QString& itemCd)>;
// The rule read from the site's options through the one digit-option parser; each item and option is read once
// per rule object.
FieldMixItemRule FieldMix_ItemRules(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// How an issued field mix labels its slots and takes the aggregates' display modes. The design form's issued
// reports and the deliveries of a shipping-day plan run the same builder and differ only in these rules.
struct FieldMixLabelRule
{
    bool fallback = false;         // a blank symbol of a slot with a quantity takes the column's caption
    bool waterRatioCounts = false; // a water's usage ratio (W_BI) counts as a quantity for the fallback
    bool trimmedBlank = true;      // blank means empty after trimming; otherwise only an empty text is blank
    bool blankPassesEmpty = false; // a blank symbol that takes no caption reaches the engine as an empty text
};
struct FieldMixIssueRules
{
    enum Group { C, W, B, S, G, AD, GroupCount };
    FieldMixLabelRule labels[GroupCount];
    // The surface-moisture display modes ("0000000137"): each aggregate its own item's, or one mode for all fine
    // and one for all coarse aggregates, that of the group's last aggregate with an item code.
    enum class MoistureModes { PerItem, LastItemOfGroup };
    MoistureModes moisture = MoistureModes::PerItem;
    // Build the worksheets' texts (only for printing; their heights are computed either way).
    bool worksheets = true;

    // An issued report of the field-mix design form: C falls back on a quantity, W also on its usage ratio, B and
    // AD keep their symbol, S and G fall back or pass empty; moisture modes per item; worksheets built.
    static FieldMixIssueRules designReport();
    // A planned delivery of a shipping day: every slot with a quantity falls back (C, W and S also on a symbol of
    // spaces), never on a water ratio; one moisture mode per fine and coarse group; worksheets when printing.
    static FieldMixIssueRules planDelivery(bool worksheets);
};

// Write the input into a freshly made engine, ready for Calc. A record whose set names no grading correction is
// NoFormula unless `emptyFormulaComputes` (a check that recomputes a stored batch runs the engine all the same).
FieldMixFill FieldMix_FillRecord(const FieldMixInput& in, TFieldCOMBIN& engine, bool emptyFormulaComputes = false);
FieldMixFill FieldMix_FillIssue(const FieldMixInput& in, TFieldCOMBIN& engine, const FieldMixItemRule& itemRule,
                                const FieldMixIssueRules& rules = FieldMixIssueRules::designReport());

// The results as the cells show them.
struct FieldMixResult
{
    FieldMixStatus status = FieldMixStatus::NoFormula;
    QString badField, badText; // on BadNumber
    // The field quantity of each slot's column (engine's text); empty for a slot the engine did not use.
    QString field[27];
    // The specified water per m3 of W1, W2, W3 after the usage-ratio split ("#0.####"); empty for a water not used.
    QString specifiedWater[3];
    QString SSP;                                // the recovered-water result text
    QString GAUGE_BJ4_VALUE, GAUGE_SOLID_VALUE; // what the recovered-water correction used ("#0.####")
    QString TOTAL_SPEC, TOTAL_FIELD;            // unit masses ("#0.##")
    QString IPDO3_A[4], IPDO3_B[4];             // grading-correction-3 texts by the S and G number
    // The three worksheets (grading, surface water, unit water) and their heights; filled by FieldMix_CalcIssue.
    FieldMixSheet sheets[3];
    double sheetHeights[3] = {};
};
FieldMixResult FieldMix_Collect(const TFieldCOMBIN& engine);

// Fill, Calc and collect in one call; the engine lives only inside it.
FieldMixResult FieldMix_CalcRecord(const FieldMixInput& in);
FieldMixResult FieldMix_CalcIssue(const FieldMixInput& in, const FieldMixItemRule& itemRule,
                                  const FieldMixIssueRules& rules = FieldMixIssueRules::designReport());

// --- the design of a mix -----------------------------------------------------------------------------------------

struct FieldMixDesignKey
{
    QString buMunCode, subsiteCd, productCd;
    QString serkeNo; // design number
    QString serkeCd; // design code
};

// The specified mix of a design's mix (QM_QCG_0001_TABLE, KIND '시방배합'): the mix code and the texts of the
// specified cells, cements, waters, binders and aggregates as the table holds them, admixtures "#0.00" (empty when
// the table's is). Not found when the number or the code is empty or no row matches.
struct FieldMixDesignMix
{
    bool found = false;
    QString BEAHAPBI;
    // In the engine's order; the waters are both the designed (S_W) and the specified (CB1_W) ones.
    QString specified[27];
};
FieldMixDesignMix FieldMix_ReadDesign(qcdb::QcDatabase& db, const FieldMixDesignKey& key);
// The design's standard fineness modulus ('일반기준', '기준조립율') as its text; empty when there is none.
QString FieldMix_ReadStandardFM(qcdb::QcDatabase& db, const FieldMixDesignKey& key);
