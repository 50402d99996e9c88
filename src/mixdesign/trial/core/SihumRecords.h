#pragma once

#include "lookups/core/PopQuery.h"
#include "mixdesign/core/MixSnapshot.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixSaveDocs.h"

#include <QString>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// Checks and documents of the trial records of a design (QM_QCG_0001_SIHUM); every value is bound.

// A record registered but not yet given its codes (design code and mix code "0") exists for the design.
bool Sihum_PendingExists(qcdb::QcDatabase& db, const MixKey& design);
QString Sihum_PendingMessage();

// SihumDuplicate_Check: true when another record of the design (not trialKey) already has this design code and
// mix code; *message then holds the warning to show (caption "경고").
bool SihumDuplicate_Check(qcdb::QcDatabase& db, const MixKey& design, const QString& trialKey, const QString& mixCode,
                          const QString& designCode, QString* message = nullptr);

// What loading a trial record reads of its design: the header cells and the options of the design.
struct SihumDesign
{
    MixKey key;
    bool sibang = true;               // the specified-mix mode (시방배합)
    QString bkangdoGb, wcGb, kkangdo; // the design header's BKANGDO_GB, WC_GB, KKANGDO
    OptionSets options; // "참고자료설정기준", "기본자료옵션설정", "배합설계소수점설정"
};

// The batch count a record is loaded with: 3, or the whole part of the option "시험배치수"; never more than the five
// batch grids the tab has.
int Sihum_BatchCount(const OptionSets& options);
// SihumList_Load: the design's trial records into the record list; a pasted record's COPY_SOURCE says where it was
// copied from (SihumCopy_Reference).
void SihumList_Load(qcdb::QcDatabase& db, QcGridModel& list, const MixKey& design);
// The reference a pasted trial record shows and prints: "복사원본 <design number> / <test date> / <record key>" of
// the source design and record (their keys alone when the source is gone); empty for a record that was not pasted.
QString SihumCopy_Reference(qcdb::QcDatabase& db, const MixKey& design, const QString& sourceDesign,
                            const QString& sourceRecord);
// A reading typed into a pasted record makes the readings its own: the copy reference is emptied (saved with it).
void Sihum_DropCopySource(const SihumGrids& g);
// Sihum_Load: every grid of the tab from the record of the list row (the header from the list row, batches, stages
// and material amounts from their tables). A row without a key lays the tab out afresh. Returns the batch count.
int Sihum_Load(qcdb::QcDatabase& db, const SihumGrids& g, int listRow, const SihumDesign& design);
// Lays out the tab's grids: all of them ("참고전체"), or all but the list and the header ("참고등록").
void Sihum_Layout(const SihumGrids& g, bool sibang, bool withListAndHeader, int batches);

// The lookup of a record's mix ("시방배합표"/"시험배합표" by the mode): the rows of the open design; for a slump
// variant only the other slumps of the record's size and strength.
PopFilter Sihum_MixFilter(const QString& designKey);
PopFilter Sihum_SlumpVariantFilter(const QString& designKey, const QString& recordMixCode);

// The registration document "QCG_0001_SIHUM.xml" of a new record of the design.
MixSaveDoc SihumIns_Doc(const QString& progCd, const MixSaveContext& c);

} // namespace mixdesign
