#pragma once

#include "qcdb/core/RowSet.h"

#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

struct KesanSettings;

// The design a read is for: department, site, product and design key.
struct MixKey
{
    QString dept, site, product, inCd;
    QVariantList binds() const { return {dept, site, product, inCd}; }
};

// A design's header table and every table its pages, its trial records and its delete write, in that order.
inline const QStringList kDesignTables = {"QM_QCG_0001",
                                          "QM_QCG_0001_TABLE",
                                          "QM_QCG_0001_ST_KIJUN",
                                          "QM_QCG_0001_SA_W_KIJUN",
                                          "QM_QCG_0001_SLUMP_KIJUN",
                                          "QM_QCG_0001_CHISU_KIJUN",
                                          "QM_QCG_0001_KEJUR_KIJUN",
                                          "QM_QCG_0001_KANGDO_KIJUN",
                                          "QM_QCG_0001_ITEM_KIJUN",
                                          "QM_QCG_0001_CFG_KIJUN",
                                          "QM_QCG_0001_KITA",
                                          "QM_QCG_0001_SIHUM",
                                          "QM_QCG_0001_SIHUM_BEACHI",
                                          "QM_QCG_0001_SIHUM_DANKE",
                                          "QM_QCG_0001_SIHUM_JAERYO"};

// Reads of the mix-design form, every value bound.
// A list procedure called with its arguments in order ("Exec <name> 'a','b',..."); the rows it returns.
qcdb::RowSet Mix_ListProc(qcdb::QcDatabase& db, const QString& proc, const QStringList& args);
// The design's header row.
qcdb::RowSet Mix_HeaderRow(qcdb::QcDatabase& db, const MixKey& key);
// Everything stored of the design (its header and the rows of every table its pages, its trial records and its
// delete write), as a save or delete of the open design compares it with what was read.
QList<qcdb::RowSet> Mix_DesignStored(qcdb::QcDatabase& db, const MixKey& key);
// The design's mix table in the order of the sort box ("일련번호", "설계코드", "배합비").
qcdb::RowSet Mix_TableRows(qcdb::QcDatabase& db, const MixKey& key, const QString& sortItem);
// The rows of the calculation range, by serial number.
qcdb::RowSet Mix_TableRange(qcdb::QcDatabase& db, const MixKey& key, int first, int last);
// The same rows taken from the design's rows as read by serial number: those numbered first to last, in their order.
qcdb::RowSet Mix_TableRangeOf(const qcdb::RowSet& rowsByNo, int first, int last);

// The six base-data lists of a design, in the order KibonKijun_Load takes them.
QList<qcdb::RowSet> KibonKijun_Read(qcdb::QcDatabase& db, const MixKey& key);
// The rows of one option set of a design.
qcdb::RowSet CfgKijun_Read(qcdb::QcDatabase& db, const MixKey& key, const QString& setName);

// Loaders: fill the laid-out grids from rows.
void Serke_ListLoad(QcGridModel& list, const qcdb::RowSet& rows, const QString& modeName, const QString& search);
void Header_FromListRow(QcGridModel& header, const QcGridModel& list, int row);
void SummaryGrid_Fill(QcGridModel& summary, QcGridModel& header);
// Fills a mix table (or the calculation table): numeric columns through their formats, 0 as an empty cell; the
// check boxes of "전송" and "삭제"; "시험설계번호" composed in the specified mode.
void Table_Load(QcGridModel& table, const qcdb::RowSet& rows, const KesanSettings& set, bool specified);
// The calculation table of a range; the panel shows the first and last mix codes and the options it runs with.
// Rows of the form's origin get an "출력" box; every cell but "출력" is read-only.
void KesanTable_Load(QcGridModel& panel, QcGridModel& table, const qcdb::RowSet& rows, int first, int last,
                     const KesanSettings& set, QcGridModel& kibonCfg, const QString& modeName);
// The six base-data grids; true when the air standard was filled from the concrete kind (the design is changed).
bool KibonKijun_Load(QcGridModel& ilban, QcGridModel& saw, QcGridModel& slump, QcGridModel& chisu, QcGridModel& kejur,
                     QcGridModel& kangdo, const QList<qcdb::RowSet>& rows, const QString& concreteKind);
void ItemKijun_Load(QcGridModel& items, const qcdb::RowSet& rows);
// One option grid from its set's rows; the fixed values of a mode applied afterwards.
void CfgKijun_Load(QcGridModel& grid, const qcdb::RowSet& rows, const QString& setName, bool specified);
void Kita_Load(QcGridModel& bojung, QcGridModel& kita, const qcdb::RowSet& rows, QcGridModel& saw,
               QcGridModel& kibonCfg, QcGridModel& chamgoCfg);

// Marks the slot columns of a mix table in use by the material standards (shown, saved) and hides the others. On
// the mix table (moveValues) a symbol changed since loading carries its values to the new column (two symbols
// exchanged swap their columns); the rows it changed get the changed mark. Returns the number of rows changed.
int Table_MaterialColumns(QcGridModel& table, const QcGridModel& items, bool moveValues);

} // namespace mixdesign
