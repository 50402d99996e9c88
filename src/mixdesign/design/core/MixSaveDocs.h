#pragma once

#include "framework/records/core/SaveResult.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;

namespace mixdesign {

// One save document of the mix design: a root named after the table, records "ROW" whose elements follow a fixed
// layout, empty values left out, one empty record when there is none. Written by the shared save-document writer.
class MixSaveDoc
{
public:
    MixSaveDoc() = default;
    MixSaveDoc(QString root, QStringList layout) : m_root(std::move(root)), m_layout(std::move(layout)) {}

    const QString& root() const { return m_root; }
    const QStringList& layout() const { return m_layout; }
    int recordCount() const { return int(m_records.size()); }
    // A record's values in layout order (missing ones are empty).
    void addRecord(const QStringList& values) { m_records << values; }
    QString value(int record, const QString& element) const;

    QByteArray bytes() const;
    // Writes the document to a file; false and the message in *error when it cannot be created.
    bool writeFile(const QString& path, QString* error) const;

private:
    QString m_root;
    QStringList m_layout;
    QList<QStringList> m_records;
};

// What every document of a design carries besides its grid.
struct MixSaveContext
{
    QString dept, site, product; // 부문코드, SUBSITE_CD, PRODUCT_CD
    QString inCd;                // the design key the save writes under
    QString kind;                // "시방배합" or "시험배합"
    QString serkeNo, serkeNo2;   // from the header grid
    QString origin() const { return kind.left(2); }
};

// The header save: the header record, then the rows of the calculation table of the form's mode.
MixSaveDoc Serke_HeaderDoc(const QcGridModel& header, const QcGridModel& kesanPanel, const MixSaveContext& c);
MixSaveDoc Serke_KesanTableDoc(const QcGridModel& kesanTable, const MixSaveContext& c);
// The options save: every marked named cell of the three option grids.
MixSaveDoc CfgKijun_Doc(const QcGridModel& kibon, const QcGridModel& chamgo, const QcGridModel& sosu,
                        const MixSaveContext& c);
// The base-data save: the six documents in the order of the procedure's parameters.
QList<MixSaveDoc> KibonKijun_Docs(const QcGridModel& ilban, const QcGridModel& saw, const QcGridModel& slump,
                                  const QcGridModel& chisu, const QcGridModel& kejur, const QcGridModel& kangdo,
                                  const MixSaveContext& c);
// Those six documents under the procedure's parameter names, as the base-data save procedure takes them.
QList<QPair<QString, MixSaveDoc>> KibonKijun_Params(const QList<MixSaveDoc>& docs);
// The material-standards save; a symbol given to two rows stops it: *repeatedSymbol names it and the document is
// empty.
MixSaveDoc ItemKijun_Doc(const QcGridModel& items, const MixSaveContext& c, QString* repeatedSymbol);
// The refusal of material standards that give one symbol to two rows.
QString repeatedSymbolMessage(const QString& symbol);
// The mix-table save: the deleted rows ("D") first, then the changed rows of the form's mode ("I"). A row without
// an origin takes the mode's first.
MixSaveDoc Table_Doc(QcGridModel& table, const QcGridModel& deleted, const MixSaveContext& c);
MixSaveDoc Kita_Doc(const QcGridModel& kita, const MixSaveContext& c);
// The registration of a new design.
MixSaveDoc Qadd_Doc(const QString& progCd, const MixSaveContext& c);

// The grids of the trial tab a trial record is saved from and loaded into (every one must be set).
struct SihumGrids
{
    QcGridModel* list = nullptr;    // Chamgo_b_gr
    QcGridModel* in = nullptr;      // Chamgo_in_gr
    QcGridModel* slump = nullptr;   // Chamgo_Slump_gr
    QcGridModel* choki = nullptr;   // Chamgo_Choki_gr
    QcGridModel* last = nullptr;    // Chamgo_Last_gr
    QcGridModel* beachi = nullptr;  // Chamgo_Beachi_gr
    QcGridModel* danke = nullptr;   // Chamgo_Danke_gr
    QcGridModel* kuljung = nullptr; // Chamgo_KulJung_gr
    QList<QcGridModel*> jaeryo;     // B1Grid .. SlumpGrid, in the order of Jaeryo_GridNames
};

// One row of a trial design's mix table sent to a specified design, with the key of the target row it replaces
// (empty: a new row).
struct JunSongRow
{
    int row = 0;
    QString targetRowKey;
};
// The transfer document "QCG_0001_01_TABLE_JUNSONG.xml": the rows as they stand in the trial table, under the
// target's key and number, pointing back to the trial design (trialInCd, its number) and their source rows.
MixSaveDoc Table_JunSongDoc(const QcGridModel& trialTable, const QList<JunSongRow>& rows, const MixSaveContext& target,
                            const QString& trialInCd, const QString& trialSerkeNo, const QString& trialSerkeNo2);

// The four documents of a trial-record save, in the order of the procedure's parameters: header, test batches
// (rows 1 to `batches`), W/C stages, material amounts. A slump variant without a chosen mix has its codes emptied
// first, so that it sends none.
QList<MixSaveDoc> Sihum_SaveDocs(const SihumGrids& g, const MixSaveContext& c, const QString& trialKey, int batches);
// After a successful save: the record's values copied into its row of the record list.
void Sihum_CopyToList(const SihumGrids& g, int listRow);

// The file names of the documents in the XML folder.
QString MixSaveDoc_FileName(const QString& root, bool headerSave = false);

} // namespace mixdesign

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The outcome of one update procedure.
struct MixSaveResult
{
    bool ran = false; // false: the provider refused the call; error holds its text
    QString error;
    int returnValue = 0; // 0: every document applied
    QString rsError, rsMsg, rsInCd;
    bool ok() const { return ran && returnValue == 0; }
    // As the shared save result; withRsMsg: a refusal shows the procedure's own message (@RS_MSG) when it gave one,
    // else (and always without it) the message of its return value.
    SaveResult toSaveResult(bool withRsMsg) const;
};

// Writes the documents into the XML folder (when one is given) and runs the procedure with them as memo inputs,
// in order, then @RS_ERROR and @RS_MSG (and the new key when asked: @RS_IN_CD, for a trial record @RS_S_IN_CD).
MixSaveResult Mix_CallSave(qcdb::QcDatabase& db, const QString& proc, const QList<QPair<QString, MixSaveDoc>>& docs,
                           const QString& xmlDir = QString(), bool wantsKey = false, bool headerSave = false);

} // namespace mixdesign
