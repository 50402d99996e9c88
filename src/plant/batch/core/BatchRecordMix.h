#pragma once

#include "fieldmix/options/core/ProcessOptionSets.h"
#include "plant/batch/core/BatchAnalysis.h"
#include "qcdb/core/RowSet.h"

#include <QString>

namespace qcdb {
class QcDatabase;
}

// The weighing error of the older batch record: each batch's reference is its field mix, recomputed by the field-mix
// engine from the chosen design's specified mix, the batch's own moisture and sieve settings and the process-option
// set of the condition row (or, where the site switch says so, the plant's set values).

namespace batchrecord {

// Site switch: the plant's set values are the reference instead of the recomputed field mix.
inline const QString kCfgSetValuesReference = QStringLiteral("0000001282");

struct BatchMixSources
{
    ProcessOptionSet options; // the condition row's set
    FieldMixSiteOptions site;
    qcdb::RowSet designRows;   // QM_QCG_0001_TABLE of the chosen design, by SERKE_CD
    qcdb::RowSet fieldMixRows; // QM_QCC_0006 of the day and plant ("A배차"), by INSPT_TIME
    bool setValuesAsReference = false;
};
// day "yyyy-mm-dd", plant the condition row's, optionCd its OPTION_CD, serkeNo the chosen design number.
BatchMixSources BatchMix_Sources(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QString& productCd, const QString& day, const QString& plant,
                                 const QString& optionCd, const QString& serkeNo);

// The reference row of one batch (column "P_<symbol>" → the engine's text).
RowCells BatchReference_Calc(const BatchMixSources& sources, const RowCells& weighed);

// The three rows of one batch: 생산량 (the batch as shown), 기준량, 오차율 ("%5.2f", 0 empty).
struct BatchAnalysed
{
    RowCells weighed, reference, error;
    QSet<QString> unmatched;
};
BatchAnalysed Batch_Analyse(const BatchMixSources& sources, const RowCells& batch, bool waterSum);

// The option set of the department and site by code, or the active one (AYN = 'Y') when the code is empty.
qcdb::RowSet OptionSet_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                            const QString& productCd, const QString& optionCd);
// The design numbers of the specified mixes.
QStringList designNumbers(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& productCd);
// The option codes for the condition row's list.
QStringList optionCodes(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                        const QString& productCd);

// The days ("yyyymmdd") of the month ("yyyymm") on which the ERP's 배차BP자료 (or, shipping, BEACARLIST) has batches.
QStringList sourceDays(qcdb::QcDatabase& source, bool shipping, const QString& month);
// Deletes the plant's batches of the days from the ERP's 배차BP자료 (ready-mixed only) or the shipping program's
// BEACARLIST; the rows removed.
int sourceBatches_Delete(qcdb::QcDatabase& source, bool shipping, const QString& plant, const QString& from,
                         const QString& to);

} // namespace batchrecord
