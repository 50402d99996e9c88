#pragma once

#include "framework/records/core/SaveResult.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "mixdesign/trial/core/SihumRecords.h"

#include <QList>
#include <QPair>
#include <QString>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The writes of a mix design: its pages, a new design, a pasted design, its trial records and the deletes. Each
// returns the shared save result and shows nothing. A write of several procedures is one transaction; called inside
// a write of the caller (the pages of a design saved together), it joins that one. Documents go into the XML folder
// when one is given.

// The grids of a design's saved pages, as the form holds them.
struct PageGrids
{
    QcGridModel* header = nullptr;     // in_a_gr
    QcGridModel* kesanIn = nullptr;    // sb_kesan_in_gr
    QcGridModel* kesanTable = nullptr; // sb_kesan_tbl_gr
    QcGridModel* ilban = nullptr;      // st_kijun_ilban_gr .. st_kijun_kangdo_gr: the base data
    QcGridModel* saw = nullptr;
    QcGridModel* slump = nullptr;
    QcGridModel* chisu = nullptr;
    QcGridModel* kejur = nullptr;
    QcGridModel* kangdo = nullptr;
    QcGridModel* items = nullptr; // item_kijun_gr
    QcGridModel* kibon = nullptr; // cfg_kibon_cfg_gr, cfg_Chamgo_cfg_gr, CFG_Sosu_cfg_gr: the options
    QcGridModel* chamgo = nullptr;
    QcGridModel* sosu = nullptr;
    QcGridModel* table = nullptr;   // sb_table_in_gr
    QcGridModel* deleted = nullptr; // sb_table_del_gr
    QcGridModel* kita = nullptr;    // kita_in_gr
};

// The saves of the pages, one procedure each but the material standards. They change no cell but where said.
// The header with the rows of the calculation table.
SaveResult saveHeaderPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c,
                          const QString& xmlDir = QString());
SaveResult saveBaseDataPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c,
                            const QString& xmlDir = QString());
SaveResult saveOptionsPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c,
                           const QString& xmlDir = QString());
// The mix table's deleted rows and changed rows of the context's mode (a row without an origin takes the mode's).
SaveResult saveMixTablePage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c,
                            const QString& xmlDir = QString());
SaveResult saveOtherWorkPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c,
                             const QString& xmlDir = QString());
// The material standards, then the mix table, whose columns follow the symbols now in use (a moved symbol's values
// move with it, the rows they change are marked, and every row's loaded symbol becomes its current one), in one
// write. A symbol given to two rows stops it before anything is sent.
SaveResult saveMaterialsPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c,
                             const QString& xmlDir = QString());
// After a stored save of the mix table: its rows count as stored and the deleted rows are gone.
void mixTableStored(const PageGrids& g);

// A new design "c.serkeNo - c.serkeNo2" of the context's mode, registered under the program id, with the options,
// base data and material standards a new design is laid out with, as one write. *key takes its code.
SaveResult storeNewDesign(qcdb::QcDatabase& db, const MixSaveContext& c, const QString& progCd, QString* key,
                          const QString& xmlDir = QString());

// The trial records a pasted design takes with it: the source design's records listed in the trial grids' list, each
// read into the grids in turn and stored under the target as a new record that names its source.
struct PastedTrials
{
    SihumGrids grids;
    SihumDesign source; // the source design (its key) and what loading its records reads of it
    QString progCd;     // the program new records are numbered under
};
// A design pasted into the target, shown in the grids, stored under the target's key as one write: mix table,
// header, options, base data, material standards, then the trial records (when given). The mix table counts as stored
// once sent, so that no row goes twice.
SaveResult storePastedDesign(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& target,
                             const PastedTrials* trials, const QString& xmlDir = QString());

// The design with everything that hangs on it (refused while its mix table has stored rows).
SaveResult removeDesign(qcdb::QcDatabase& db, const MixKey& design);

// A trial record of the design saved from the trial grids (batches: the batch rows in use).
SaveResult saveTrialRecord(qcdb::QcDatabase& db, const SihumGrids& g, const MixSaveContext& c, const QString& trialKey,
                           int batches, const QString& xmlDir = QString());
// A new trial record of the design: registered, then the record list read again with its row taking listCells (the
// date and tester of a new record), the record read into the grids and saved as it is laid out, as one write. *row
// is set to its list row once the list was read again (0 before: the grids are as they were).
SaveResult registerTrialRecord(qcdb::QcDatabase& db, const SihumGrids& g, const SihumDesign& design,
                               const MixSaveContext& c, const QString& progCd,
                               const QList<QPair<QString, QString>>& listCells, int* row,
                               const QString& xmlDir = QString());
// A trial record of the design with its batches, stages and material amounts.
SaveResult removeTrialRecord(qcdb::QcDatabase& db, const MixKey& design, const QString& trialKey);

} // namespace mixdesign
