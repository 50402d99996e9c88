#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The three save documents of the process-control aggregate test, built from what the form holds: the header's
// saved cells and the aggregate rows with their hidden store (CH<code>, CHYN<code>, PAN, <n>_M1 …).

// One aggregate row of the form by column name, with its unsaved-change mark.
struct AggregateRowCells
{
    QHash<QString, QString> cells;
    bool changed = false;
    QString value(const QString& name) const { return cells.value(name); }
};

// Fine aggregates are exactly S1-S4; any other symbol (blank included) is coarse.
// (Fine or coarse: AggregateSymbol_IsFine.)

// "추가" for a changed row without SUB_IN_CD, "수정" for a changed row with one, empty for an unchanged row.
QString AggregateRow_WorkDiv(const AggregateRowCells& row);

// The measurement elements of a test row by kind and method: for each, the table column and the row's cell suffix it
// is taken from (QA from SQA …), and the cells of which one must hold a value for the measurement to be written.
struct MeasurementLayout
{
    QString table;                           // QM_QCC_0005_S_WATER or _B_WATER
    QList<QPair<QString, QString>> elements; // column, cell suffix
    QStringList triggers;                    // cell suffixes
};
MeasurementLayout Measurement_Layout(bool fine, const QString& method);

// The update document (root QMXML; groups QM_QCC_0005, _SIEVE_WATER, _SIEVE, _S_WATER, _B_WATER). Fields follow each
// table's column order in the database's catalogue after the leading WORK_DIV and ORDNO (ORDNO alone for the sieve
// and test groups); a group without rows is one empty ROW. sieveCodes are the site's sieves in list order.
QByteArray AggregateTest_UpdateDocument(qcdb::QcDatabase& db, const QList<QPair<QString, QString>>& header,
                                        const QList<AggregateRowCells>& rows, const QStringList& sieveCodes);
// The insert document (root QM_QCC_0005, one ROW: PROG_CD, 부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, V_DIV "1").
QByteArray AggregateTest_InsertDocument(const QString& progCd, const QString& buMunCode, const QString& subsiteCd,
                                        const QString& productCd, const QString& previousInCd);
// The aggregate-row delete document (root QMXML, group QM_QCC_0005_DETAIL): one ROW per saved row code given; one
// empty ROW when none.
QByteArray AggregateTest_DeleteRowsDocument(const QString& buMunCode, const QString& subsiteCd,
                                            const QString& productCd, const QString& inCd, const QStringList& subInCds);

namespace plant {

// The moisture measurements of one aggregate row of a record (a fine aggregate's from QM_QCC_0005_S_WATER, a coarse
// one's from _B_WATER), by measurement number, as their lists give them (<table>_LST01_SP); the fine ones carry V1,
// V2, M3 and HC_*, the coarse ones QD. Database errors are thrown.
qcdb::RowSet aggregateMeasurements(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& inCd, const QString& subInCd, bool fine);

} // namespace plant
