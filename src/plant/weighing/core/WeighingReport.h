#pragma once

#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class Report;
namespace qcdb {
class QcDatabase;
}

// The weighing-check report: every weighing of a record becomes a block of material rows, a fixed number of blocks
// to a page. The page table (MaterGr) says, per page, where each block starts and ends in its block table (PJ1 ..
// PJn); the template reads them through user data sets. The staging works on what a weighing shows once computed
// (the analysis per slot and the aggregate rows), so the same routine serves every record form of the family.

namespace plant {

// One weighing as the print reads it once recomputed: its row (배합비, INSPT_TIME, REMARK and M3 head its block), its
// analysis and its aggregate rows.
struct WeighingPrintBatch
{
    weighing::WeighingRow row;
    weighing::WeighingAnalysis analysis;
    weighing::AggregateRows aggregates;
};

// The eleven fields of a block table, in the order the data sets list them.
const QStringList& weighingBlockFields();
// The index of each of them in that list.
struct BlockField
{
    enum : int {
        SizeName,  // 규격
        Volume,    // 배치량
        Material,  // 자재구분
        Moisture,  // 표면수
        Grading,   // 남은율및통과율
        PerM3,     // 시방배합 (the mix per m3)
        FieldMix,  // 현장배합
        Measured,  // 측정치
        Error,     // 오차
        Tolerance, // 관리기준오차
        Verdict,   // 판정
    };
};

// The first lines of a block as a member names its weighing: line k of 규격 and of 배치량 takes the weighing row's
// column of entry k, trimmed, with the suffix after it, or whenBlank when it is blank. Empty lists: the family's
// lines (the sizeNameColumns of stageWeighingReport; the volume with "㎥", or "1㎥", on the first line).
struct WeighingHeadLine
{
    QString column;
    QString suffix;
    QString whenBlank;
};
struct WeighingBlockHead
{
    QList<WeighingHeadLine> sizeName;
    QList<WeighingHeadLine> volume;
};

// What a family member prints: blocks per page, the data sets' name stem, the two templates and the print layout.
struct WeighingReportLayout
{
    int blocksPerPage = 4;
    QString dataSetStem = QStringLiteral("재료계량"); // "재료계량_MasterDS", "재료계량1회" .., "재료계량_SPMEMODataSet"
    QString templateFile = QStringLiteral("레미콘재료계량성적서.fr3");
    QString crossTemplateFile = QStringLiteral("레미콘재료계량성적서_7_1.fr3"); // grading correction 7
    QString printName = QStringLiteral("레미콘재료계량공정일보");
    WeighingTables tables; // where the records are read
    WeighingBlockHead blockHead;

    // The template for the record's grading-correction formula (BJ1).
    QString templateFor(const QString& bj1) const;
};

// One row of the page table: the last batch placed on the page (0-based), and per block the first and the last row
// of its block table; an empty first row means the block is empty on that page, an empty last row that it runs to the
// end of its table.
struct WeighingReportPage
{
    QString page;
    QStringList first; // PJ1 .. PJn
    QStringList last;  // PJ1_END .. PJn_END
    // Per block the row of the weighing that starts in it on this page (empty where none does): what a member prints
    // around its block (shipping date, site …).
    QList<weighing::WeighingRow> batch;
};

// The page table and the block tables of one record.
struct WeighingReportStage
{
    int blocksPerPage = 4;
    QList<WeighingReportPage> pages;
    QList<QList<QStringList>> blocks; // per block table: rows of the eleven fields

    // A cell of the page table by column name ("페이지", "PJ2", "PJ1_END"); empty for an unknown column.
    QString pageCell(int row, const QString& column) const;
    // A cell of block table k (0-based) by field name.
    QString blockCell(int block, int row, const QString& field) const;
};

// Places the weighings: a weighing without any mix per batch is left out; the others take the blocks in turn, n to a
// page, one row per slot that has a mix per batch or a field mix. bj1 chooses the grading columns ("입도보정7": the
// cross contents of the other aggregates in use).
// sizeNameColumns: the weighing columns whose texts stand in the 규격 field of a block's first, second and third row.
WeighingReportStage stageWeighingReport(const QList<WeighingPrintBatch>& batches, const QString& bj1, int blocksPerPage,
                                        const QStringList& sizeNameColumns = {QStringLiteral("배합비"),
                                                                              QStringLiteral("INSPT_TIME"),
                                                                              QStringLiteral("REMARK")},
                                        const WeighingBlockHead& head = {});
// The blank form: one page whose blocks each hold ten empty rows.
WeighingReportStage blankWeighingReport(int blocksPerPage);

// Serves a stage to a report through the data sets the templates read (any set of that name attached before is
// replaced): the page set, one set per block and the remarks (특기사항) (one record, the whole text).
void attachWeighingDataSets(Report& report, std::shared_ptr<const WeighingReportStage> stage,
                            const WeighingReportLayout& layout, const QString& remarks);

// The record header fields that the template's bound memos (…_GRIDA_GR) take, names without regard to case; other
// memos keep their text.
void fillWeighingHeader(Report& report, const QHash<QString, QString>& header);

// One record as the print reads it: the header's fields by name (관리자 as "INSPTER/MER_CD"), the remarks (특기사항),
// the set's grading-correction formula and every weighing, recomputed.
struct WeighingReportRecord
{
    QHash<QString, QString> header; // names in capitals
    QString remarks;                // SPMEMO
    QString bj1;
    QList<WeighingPrintBatch> batches;
};

// The option sets a run has read, by OPTION_CD: a batch of records of one set reads it once.
using WeighingSetups = QHash<QString, weighing::WeighingSetup>;

// Reads the stored record (header and weighing rows) and recomputes each weighing as the form does (fills, field
// mix, judgement). Database errors are thrown (qcdb::DbError).
// A member's tables and its per-m3 rule (WeighingSetup::perCubicMetre) come with it.
WeighingReportRecord readWeighingReportRecord(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                              const QString& productCd, const QString& inCd,
                                              WeighingSetups* setups = nullptr,
                                              const WeighingTables& tables = materialWeighingTables(),
                                              bool perCubicMetre = false);

// Loads the template the record's formula chooses from dir and serves it the record. Without a record: the blank
// form of the template blankBj1 chooses, every block ten empty rows, the header left as it is. False when the
// template cannot be loaded; the report's missingFile() and lastError() say which.
bool loadWeighingReport(Report& report, const QString& dir, const WeighingReportLayout& layout,
                        const WeighingReportRecord* record, const QString& blankBj1 = QString());
// Serves a record to a report whose template is loaded already (its data sets replaced, its header memos rewritten),
// so that the records of a batch that share a template reuse it.
void serveWeighingReport(Report& report, const WeighingReportLayout& layout, const WeighingReportRecord& record);

// For a form that prints through the record-form base (the base loads the template, shows or hides the approval box,
// applies the print settings and collects a batch): the blank form's data sets (every block ten empty rows, no
// remarks), and the stored record read, recomputed and served. Database errors are thrown (qcdb::DbError).
void serveBlankWeighingReport(Report& report, const WeighingReportLayout& layout);
void fillWeighingCheckReport(Report& report, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString& inCd, const WeighingReportLayout& layout);

} // namespace plant
