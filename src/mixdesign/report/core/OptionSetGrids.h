#pragma once

#include "framework/records/core/RecordLayout.h"
#include "mixdesign/report/core/MixReport.h"

#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
struct RowSet;
}

// The grids of the material option set form as data: the set list, the header, the mixing water and the 17 material
// rows; and the set moved between them and the value the save writes. Nothing here shows anything or reads the
// database; the layout's writer hands what the grids hold to the store's save.
namespace mixdesign {

// The list's columns in order: the unnamed row-number column, the shown ones, then the hidden ones.
const QStringList& OptionSetList_Columns();
// Lays the list out (one fixed column, one caption row, one empty data row).
void OptionSetList_Setup(QcGridModel& list);
// A list row of a set from a row of the list procedure or of the set's read: every list column the row has, then
// 설계번호 = SERKE_NO " - " SERKE_NO2 and 관리자 = KWANRIJA_NM "/" KWANRIJA_CD (empty when both parts are).
void OptionSetList_FillRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index);
// The header cells a list row holds (the header columns of a set, the water among them).
ReportCells OptionSetList_Header(const QcGridModel& list, int row);
// The header and water values of a set written back into its list row (after a save).
void OptionSetList_TakeHeader(QcGridModel& list, int row, const ReportCells& header);

// The header grid in_a_gr: a caption row and the set's row; the water grid in_d_gr: one row of named cells; the
// material grid in_c_gr: two caption rows, the 17 rows with their captions, the cements' and admixtures' density
// cell spanning both densities.
void OptionSetHeader_Setup(QcGridModel& grid);
void OptionSetMaterials_Setup(QcGridModel& grid);
GridLayout OptionSetHeader_Layout();
GridLayout OptionSetWater_Layout();
GridLayout OptionSetMaterials_Layout();
// The form's layout: the three grids, and the set as its one save call writes it (the header and water document and
// the 17 material rows under the record's key, saveOptionSet): what the record-form base compares to tell unsaved
// edits, and the write.
RecordLayout OptionSet_FormLayout();
// The header fields shown on in_a_gr, and the water fields of in_d_gr.
const QStringList& OptionSetHeader_Columns();
const QStringList& OptionSetWater_Columns();
// Whether a material row (index into OptionSet_Rows) keeps one density only (cements and admixtures).
bool OptionSet_OneDensity(int index);

// How the header's own row shows the set's read (QM_QCG_0009's row, the design number and the manager composed as
// its list row composes them), and how the material grid shows the set's stored rows (read by
// QM_QCG_0009_ITEMKIJUN_LST01_SP): each in the row of its key, the other rows emptied, the captions kept.
void OptionSetHeader_Show(QcGridModel& grid, const qcdb::RowSet& record);
void OptionSetMaterials_Show(QcGridModel& grid, const qcdb::RowSet& rows);

// The set the three grids show, and a set shown in them (the material captions stay).
OptionSet OptionSet_FromGrids(const QcGridModel& header, const QcGridModel& water, const QcGridModel& materials);
void OptionSet_ToGrids(const OptionSet& set, QcGridModel& header, QcGridModel& water, QcGridModel& materials);

} // namespace mixdesign
