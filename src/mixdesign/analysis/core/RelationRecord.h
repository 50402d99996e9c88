#pragma once

// The strength relation record (TFQCG_0004_01): what it takes from the mix design (the design header, its settings
// "강도시료수" and "WBWC표시", its material standards, the trial record of the chosen mix with its stage strengths
// and batch quantities), how its stored rows are read back, and its save: the record, its three stage rows of
// materials and its three stage rows of strengths in one procedure call under one write.

#include "framework/records/core/SaveResult.h"
#include "mixdesign/analysis/core/StrengthRelation.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;
struct RecordLayout;
struct RecordWriter;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The grids of the record, laid out by the form: the design (Serke_Data_gr, one data row), the header (in_a_gr), the
// results (ChoiJuk_Wc_Gr), the stage materials (Wc_Danke_Jeryo_gr) and the stage strengths (Wc_Danke_KangdoData_Gr),
// the last two with their three stage rows, and the hidden material standards (item_kijun_gr).
struct RelationGrids
{
    QcGridModel* design = nullptr;
    QcGridModel* header = nullptr;
    QcGridModel* result = nullptr;
    QcGridModel* jaeryo = nullptr;
    QcGridModel* kangdo = nullptr;
    QcGridModel* items = nullptr;
};

// The column lists of the grids of rows, in grid order after their unnamed first column.
const QStringList& relationDesignColumns(); // Serke_Data_gr
const QStringList& relationJaeryoColumns(); // Wc_Danke_Jeryo_gr
const QStringList& relationKangdoColumns(); // Wc_Danke_KangdoData_Gr
// The stage keys of the two stage grids' rows 1..3 ("DANKE_11" … for materials, "1" … for strengths).
const QStringList& relationJaeryoKeys();
const QStringList& relationKangdoKeys();

// The record's grids as the record-form base lays them out, gives their cells behaviour, clears and shows them: the
// design (the record's own row, its number looked up, the rest read-only), the header (the mix, the tester, the test
// date, the average digits), the results, the stage materials (read-only) and the stage strengths, the last two read
// by the record's key with their stage keys and labels kept on clear. The record is compared and saved by
// relationRecordWriter.
RecordLayout relationRecordLayout();
// The record's state and save as the record-form base runs them: the three documents below, in one call.
RecordWriter relationRecordWriter();
// The lookups of the layout the form answers: the design picker and the mix picker (the tester is the staff lookup).
const QString& relationDesignLookup();
const QString& relationMixLookup();
// The captions, widths, save marks, stage labels and keys of the grids of rows, and the hidden material standards.
void layOutRelationRows(const RelationGrids& g);

// The hidden material standards: a caption row and the twenty rows "시멘트1" … "사용수3" with ITEM_KIJUN_NM and KIHO.
void layOutRelationItems(QcGridModel& items);

// The design of a number (Serke_Load): the first design the number and its second part name; its settings are read
// under the record code the design grid held, so that a number that names no design keeps the settings it had.
struct RelationDesign
{
    bool found = false;
    QList<QPair<QString, QString>> cells; // design-grid column and value (SERKE_IN_CD from the design's IN_CD)
    QString unit;                         // the strength unit (UNIT)
    bool hasSampleCount = false;          // "강도시료수" is set for the design
    QString sampleCount;
    QString wbwc = QStringLiteral("W/C"); // "WBWC표시", "W/C" when the design has none
};
RelationDesign readRelationDesign(qcdb::QcDatabase& db, const MixKey& settingsKey, const QString& serkeNo,
                                  const QString& serkeNo2);
// Writes a read design into the design grid's data row: the design's cells when it was found, KANGDOSU when set,
// WBWC표시 always.
void showRelationDesign(QcGridModel& design, const RelationDesign& d);

// The material standards of a design (QM_QCG_0001_ITEM_KIJUN_LST01_SP), written into the hidden grid, and the
// material columns of the stage materials shown and marked for saving by them (hidden and left out of the save
// otherwise).
qcdb::RowSet readRelationItems(qcdb::QcDatabase& db, const MixKey& design);
void showRelationItems(QcGridModel& items, QcGridModel& jaeryo, const qcdb::RowSet& rows);

// The trial data of a mix (Sihum_Load): the design's trial record of the design code, the reference values of the
// mix code's strength, and the trial's stage strengths and batch quantities (ordered by DANKE_CD), read under the
// trial record found, or under the one the header held when none is.
struct RelationTrial
{
    bool found = false;
    qcdb::RowSet trial; // its first row is the record
    bool hasReference = false;
    QString pcha, avg; // PCHA_VALUE, AVG_VALUE
    qcdb::RowSet danke, jaeryo;
};
RelationTrial readRelationTrial(qcdb::QcDatabase& db, const MixKey& design, const QString& serkeCd,
                                const QString& headerTrialCode, const QString& beahapbi);
// Writes the trial data into the header, results and stage grids; the stage rows go by their DANKE_CD, the stage
// materials take the stage labels of the strengths. A stage REMARK is copied as it stands.
void showRelationTrial(const RelationGrids& g, const RelationTrial& t);

// The stored stage rows of a record (QM_QCG_0004_JAERYO_LST01_SP, QM_QCG_0004_KANGDO_LST01_SP), shown into the stage
// grids row by row in the order the procedures return them; the stage grids are emptied first (their keys stay), and
// the stage materials take the stage labels of the strengths as a trial load gives them.
struct RelationRows
{
    qcdb::RowSet jaeryo, kangdo;
};
RelationRows readRelationRows(qcdb::QcDatabase& db, const MixKey& record);
void showRelationRows(const RelationGrids& g, const RelationRows& rows);
// One stage grid's stored rows, as showRelationRows shows them (the labels taken across grids aside).
void showRelationJaeryoRows(QcGridModel& jaeryo, const qcdb::RowSet& rows);
void showRelationKangdoRows(QcGridModel& kangdo, const qcdb::RowSet& rows);
// The record's row shown into the design, header and result grids (by column and tag names); the shown texts
// "설계번호", "배합비/설계코드" and "시험자" put together again.
void showRelationRecord(const RelationGrids& g, const qcdb::RowSet& record);
// Every data cell of the record's grids emptied (stage labels and keys kept).
void clearRelationRecord(const RelationGrids& g);

// What the relation is worked out from: the stages' W/C, averages and ratios, the design's kind, K and W/B-W/C label,
// the required strength and the mix, with the design's unit and digit settings.
RelationInput relationInputOf(const RelationGrids& g, const QString& unit, const RelationDigits& digits);

// The three save documents, in the procedure's order: the record (keys, the design's saved columns, the header's saved
// cells, the result cells), the stage materials (keys and the material columns marked for saving) and the stage
// strengths. Empty values are left out.
QList<MixSaveDoc> relationRecordDocs(const RelationGrids& g, const MixKey& record);
// The save: the documents written into the XML folder (when one is given) and QM_QCG_0004_UDT01_SP with them, in one
// write. Shows nothing.
SaveResult saveRelationRecord(qcdb::QcDatabase& db, const RelationGrids& g, const MixKey& record,
                              const QString& xmlDir = QString());

} // namespace mixdesign
