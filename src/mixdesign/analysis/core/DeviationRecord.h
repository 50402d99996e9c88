#pragma once

#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/SaveResult.h"
#include "mixdesign/analysis/core/StrengthDeviation.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// The record of the strength standard deviation (QM_QCG_0007 with its sets in QM_QCG_0007_KANGDO): its grids as data,
// the design and reference data it takes from the mix design, and its save. Every value is bound; nothing is shown.
namespace deviation {

using Fields = QList<QPair<QString, QString>>;

// The form's context and the record's code.
struct RecordKey
{
    QString dept, site, product, inCd;
};

// The design columns of Serke_Data_gr (saved) and the hidden ones, in column order after "설계번호".
QStringList designColumns();
// The saved cells of in_a_gr in the order the record's document lists them.
QStringList headerColumns();
// The columns of a set row in Kangdo_gr and in the set document.
QStringList kangdoColumns();

// The grids as data: the design, the header and the strengths.
GridLayout designLayout();
GridLayout headerLayout();
GridLayout kangdoLayout();
RecordLayout layout();
// Kangdo_gr's columns, captions and widths: a hidden first column, N_CD fixed, the group averages hidden; rows sets
// rows under the caption row.
void kangdoGrid_Setup(QcGridModel& grid, int rows);
// Serke_Data_gr's columns and captions: a caption row and one data row.
void designGrid_Setup(QcGridModel& grid);

// The strength grid's numbered rows (or the first `sets`) as the calculation reads them, and the results written back.
DeviationInput inputOf(const QcGridModel& header, const QcGridModel& kangdo, int sets = -1);
// A header cell by its field name.
QString headerValue(const QcGridModel& header, const QString& name);
void setHeaderValue(QcGridModel& header, const QString& name, const QString& text);
void writeResult(QcGridModel& header, QcGridModel& kangdo, const DeviationResult& result);
void writeFormula(QcGridModel& header, const DeviationFormula& formula);

// NCount_Apply: rows 1..N numbered and the rows below emptied (the grid keeps at least N + 1 rows), the specimen
// columns after K hidden. An error text (nothing changed) when NCOUNT or KANGDOSU is out of range.
QString NCount_Apply(const QcGridModel& header, QcGridModel& kangdo);

// What the design gives the record: its base data (empty when the design is not found) and its specimen count
// (found false when the design keeps none).
struct DesignData
{
    bool found = false;
    Fields fields; // SERKE_NO, SERKE_NO2, CON_GB, … SERKE_DT
    bool kangdoSuFound = false;
    QString kangdoSu;
};
DesignData Serke_Load(qcdb::QcDatabase& db, const RecordKey& design);

// What the chosen mix of the design gives: its tester (when the reference row is found), the reference deviation and
// mean of its strength, and the digit rules of the design (empty where the design keeps none).
struct ReferenceData
{
    bool testerFound = false;
    QString testerName, testerCode;
    QString chamgoPcha, chamgoAvg, pchaSosu, avgSosu;
};
ReferenceData Chamgo_Load(qcdb::QcDatabase& db, const RecordKey& design, const QString& serkeSInCd,
                          const QString& beahapbi);

// The sets of a record (QM_QCG_0007_KANGDO_LST01_SP), ordered by N_CD.
qcdb::RowSet kangdoRows(qcdb::QcDatabase& db, const RecordKey& key);
// How the record base shows the record's rows: the design grid from the record's own row ("설계번호" its two parts
// joined, as the list composes it), and the sets read into the strength grid from its first row on (the grid grows to
// hold them; the set numbers are the header's NO갯수's).
void showDesignRow(QcGridModel& design, const qcdb::RowSet& record);
void showKangdoRows(QcGridModel& kangdo, const qcdb::RowSet& sets);

// What a save sends: the record's fields (design columns, header cells, REMARKS) and one row per numbered set; the
// header's hidden cells keep the remarks.
struct DeviationSave
{
    RecordKey key;
    Fields record;
    QList<Fields> sets;
};
DeviationSave saveOf(const RecordKey& key, const QcGridModel& design, const QcGridModel& header,
                     const QcGridModel& kangdo);
// The two documents: "QM_QCG_0007" with one ROW, "QM_QCG_0007_KANGDO" with a ROW per set.
QByteArray recordDocument(const DeviationSave& save);
QByteArray kangdoDocument(const DeviationSave& save);
// QM_QCG_0007_UDT01_SP with both documents in one write; copies of the documents go into xmlFolder when given.
SaveResult saveDeviation(qcdb::QcDatabase& db, const DeviationSave& save, const QString& xmlFolder = QString());
// The record's save as the record base runs it: both documents compared to tell unsaved edits, and written in one call.
RecordWriter recordWriter();

} // namespace deviation
