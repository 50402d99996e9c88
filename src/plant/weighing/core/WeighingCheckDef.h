#pragma once

#include "framework/core/FormConveniences.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "plant/weighing/core/WeighingCheckGrids.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A weighing inspection as data: a lot of the batching plant (header) with its weighed batches (rows), each batch's
// field mix recomputed and every material's weighing error judged. The material-weighing inspection and the
// production-mix weighing inspection are two definitions of this one family; the form (WeighingInspectionForm)
// has no branch per member.
struct WeighingInspectionDef : RecordFormDef
{
    // The family's print items: the blank form "BinPrint", the external flag "SEND_PRINT"; a new record opens its
    // date.
    WeighingInspectionDef();

    // RecordFormDef: program ("QCC_0009_01"), form name, header table (its _INS_SP, _UDT01_SP, _DEL_SP,
    // _LST01_SG_SP list and _LST01_SP header), the record list's columns after the fixed one (the first is the print
    // tick "선택"), report and print layout, and the record layout weighingCheck::withLayout() gives it.
    QString detailTable; // weighing rows: the table of the member's rows family (its list, save and row delete)

    // The header a_gr of the record layout: its shown and hidden cells (labels left of the values), the widths of its
    // columns and its rows (2 unless given); the family names it, gives it the record's table and moves Enter down.
    GridLayout header;

    // Printing: weighings per page, the second report template (for an option set with four fine aggregates in its
    // cross contents).
    int blocksPerPage = 4;
    QString reportFileFourFine;

    // The batch time typed with seconds when this site option says "초" (empty: always "##:##").
    QString timeSecondsOption;
    // The lot verdict chosen in the header (empty: the member has none).
    QString lotVerdictField;

    // The report's data sets are named after this stem ("<stem>_MasterDS", "<stem>1회" .., "<stem>_SPMEMODataSet").
    QString dataSetStem = QStringLiteral("재료계량");
    // The weighing grid's shown columns in their order, with captions and widths, where a member shows them
    // otherwise (empty: the family's); the hidden columns follow as the family has them.
    QList<weighingGrids::WeighingColumn> rowColumns;
    // The analysis grid's caption of the weighed masses (empty: the family's).
    QString measuredCaption;
    // What the first lines of a printed block show (empty: the family's).
    plant::WeighingBlockHead blockHead;
    // What a member adds; each default keeps the material-weighing inspection as it is.
    // The tables and the row numbering (empty: the ones tablesOf derives from the definition).
    std::optional<plant::WeighingTables> tables;
    // The cells a member puts before the family's first (INSPT_TIME), e.g. the batch's plant, shipping date and
    // customer with their lookups.
    QList<FieldLayout> batchLeadFields;
    // The analysis grid's rows (empty: the family's) and the width of its caption column.
    QList<weighingGrids::AnalysisRowLayout> analysisRows;
    int analysisCaptionWidth = 120;
    // Captions of AD_WATER and SOLID_C whatever the set's DWBJ_YN says (empty: by DWBJ_YN, the family's rule).
    QString sludgeCaption, solidsCaption;
    // The field mix is per m3 and the weighed masses are judged per m3 (WeighingSetup::perCubicMetre).
    bool perCubicMetre = false;
};

namespace weighingCheck {

// The material-weighing inspection (TFQCC_0009_01).
const WeighingInspectionDef& materialWeighingDef();

// A lot header of the family: date, lot, plant, lot size, option set, staff (captioned staffCaption), inspection
// cycle (cycleCaption), remarks and, when verdictField is not empty, the lot verdict chosen from verdicts after
// "로트판정"; then the hidden key, staff, remarks, version and design-number cells.
QList<FieldLayout> lotHeader(const QString& staffCaption, const QString& cycleCaption,
                             const QString& verdictField = QString(), const QStringList& verdicts = {});

// What a member prints: blocks per page, data sets, templates, print layout, tables and block heads.
plant::WeighingReportLayout printLayoutOf(const WeighingInspectionDef& def);

// The tables and procedures of a member (the row sequence "<program>_02" without its last part, e.g. QCC_0009_02).
plant::WeighingTables tablesOf(const WeighingInspectionDef& def);

// The record's grids as layout data: the header by the definition's cells, the weighing rows (saved with ORDNO sent
// first), the aggregate grid of the shared grading routines and the analysis grid (print symbols and weighed masses
// typed, the rest computed). Number cells refuse other text.
RecordLayout layoutOf(const WeighingInspectionDef& def);
// The definition with its record layout (layoutOf) kept in it: the last step of building a member.
WeighingInspectionDef withLayout(WeighingInspectionDef def);

} // namespace weighingCheck
