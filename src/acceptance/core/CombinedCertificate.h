#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
class Report;
struct AcceptanceDef;
struct AcceptanceKey;

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The combined acceptance certificate: the lot's header with the measurements and results of every test record its
// items link to, read from the test tables into a work grid (f_gr) and printed in the sections whose items carry a
// standard.

// What "종합" says for a material kind that has no certificate.
QString CombinedCertificate_NoTemplateMessage();

// Lays the work grid out anew: columns 구분, 시험일자, 측정내용, 단위, 1회, 2회, 평균 and the member's named rows
// with their fixed labels.
void CombinedGrid_Init(QcGridModel& f_gr, const AcceptanceDef& def);

// The linked test record of a table: the item grid's first row naming the table gives the record code; the record
// must be of the department, site, product and item code. Empty when the item grid links none, the database has no
// such table or the record is gone. Values are bound.
qcdb::RowSet LinkedTest_Open(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                             const QString& itemCd, QcGridModel& d_gr, const QString& table);

// Writes the headings and the values of every linked test into the work grid; returns the sample state of the linked
// unit-mass record (empty when none is linked).
QString CombinedGrid_Fill(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                          const QString& itemCd, QcGridModel& d_gr, QcGridModel& f_gr);

// Fills the loaded certificate template: relabelled header captions, unit-mass sections by the sample state,
// sections without a standard hidden, the closing line, remarks and every bound memo (A_GR: a header cell, F_GR: a
// work-grid cell). Returns the column and row names the work grid lacks, in the order met (the form shows each).
QStringList CombinedCertificate_Fill(Report& report, const AcceptanceDef& def, QcGridModel& a_gr, QcGridModel& d_gr,
                                     QcGridModel& f_gr, const QString& sampleState, const QString& remarks);
