#pragma once

#include "framework/records/core/SaveResult.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
struct RowsFamilyDef;
} // namespace qcdb
namespace weighing {
struct WeighingRow;
}

// The material weighing checks: a header per production lot (QM_QCC_0009) and its weighed batches
// (QM_QCC_0009_DETAIL, one row per weighing, known by SUB_IN_CD, ordered by ORDNO).
// Procedures, registered by registerWeighingCheckProcedures() (the header's through the record family):
//   QM_QCC_0009_LST01_SG_SP       BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_WORK (by name or in this
//                                 order): one list page, newest work date and code first; "=NEXT" the page from the
//                                 reference on (the first page without one), "NEXT" the page after it, "PRE" the one
//                                 before it
//   QM_QCC_0009_LST01_SP          IN_CD (with BuMunCode, SUBSITE_CD, PRODUCT_CD when they come by name): the header
//                                 row as LST02 reads it, with SERKE_NO (the design number new weighings take)
//   QM_QCC_0009_LST02_SP          IN_CD, BuMunCode, SUBSITE_CD, PRODUCT_CD: the header row by its whole key
//   QM_QCC_0009_DETAIL_LST01_SP   AS_BUMUNCODE, AS_SUBSITE_CD, AS_IN_CD: the weighing rows in their order, each with
//                                 BEAHAPBI, the designation of its specified mix (KIND '시방배합')
//   QM_QCC_0009_INS_SP            Return_Value, @MYXML (PROG_CD, keys, IN_CD of the current record, V_DIV),
//                                 @RS_ERROR, @RS_MSG, @RS_IN_CD: a new header; the new code in @RS_IN_CD
//   QM_QCC_0009_UDT01_SP          Return_Value, @MYXML (QMXML: group QM_QCC_0009 with the header, group
//                                 QM_QCC_0009_DETAIL with the weighing rows, each led by ORDNO), @AS_PROG_CD,
//                                 @RS_ERROR, @RS_MSG: the header and the rows in one transaction; a row is stored at
//                                 its place in the document; a row without SUB_IN_CD gets a new one; a header column
//                                 or row column left out of the document (an erased cell) is emptied
//   QM_QCC_0009_DEL02_SP          Return_Value, @MYXML (QMXML, group QM_QCC_0009_DETAIL: keys and SUB_IN_CD per row),
//                                 @RS_ERROR, @RS_MSG: the listed weighing rows; a row without SUB_IN_CD is passed over
//   QM_QCC_0009_DEL_SP            Return_Value, @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD, @RS_ERROR,
//                                 @RS_MSG: the record with its weighing rows
// A value a column cannot hold is refused with a message naming the column; nothing is written then.
void registerWeighingCheckProcedures();

namespace plant {
struct WeighingTables;
// The same procedures over another member's tables.
void registerWeighingCheckProcedures(const WeighingTables& tables);

inline const QString kWeighingCheckProgram = QStringLiteral("QCC_0009_01");
inline const QString kWeighingCheckTable = QStringLiteral("QM_QCC_0009");
inline const QString kWeighingRowTable = QStringLiteral("QM_QCC_0009_DETAIL");
// The program key weighing rows draw their SUB_IN_CD under.
inline const QString kWeighingRowSequence = QStringLiteral("QCC_0009_02");

// The tables of one member of the weighing family and what their procedures need besides the names: the header
// table (its _INS_SP, _UDT01_SP, _DEL_SP, _DEL02_SP, _LST01_SG_SP, _LST01_SP, _LST02_SP), the rows' table (its
// _LST01_SP), the program key new rows draw their SUB_IN_CD under and its prefix, and the header columns an erased cell
// empties. The defaults are the material weighing checks.
struct WeighingTables
{
    QString table = kWeighingCheckTable;
    QString detailTable = kWeighingRowTable;
    QString rowSequence = kWeighingRowSequence;
    QString rowSequencePrefix = QStringLiteral("QCC9S");
    QStringList clearableColumns = {
        QStringLiteral("LOTNO"),     QStringLiteral("BP_DIV"),         QStringLiteral("LOTSIZE"),
        QStringLiteral("OPTION_CD"), QStringLiteral("INSPT_CYCLE"),    QStringLiteral("REMARK"),
        QStringLiteral("MER_CD"),    QStringLiteral("INSPTER"),        QStringLiteral("SPMEMO"),
        QStringLiteral("V_DIV"),     QStringLiteral("OPTION_SERKE_NO")};
    // Row columns a member keeps beyond weighing::weighingColumns(), loaded with the others.
    QStringList extraRowColumns;
    // Rows that carry a design (SERKE_NO, SERKE_CD) are read with its BEAHAPBI; rows of other checks have none.
    bool rowsWithDesign = true;
    // A row keeps the ORDNO its document gives (a save that sends only the rows that changed) instead of its place in
    // the document (a save that sends every row).
    bool ordnoFromDocument = false;
};
// The rows family of a member's weighing rows (the rows' list, save and deletes).
qcdb::RowsFamilyDef weighingRowsFamily(const WeighingTables& tables);
// The material weighing checks' tables (QM_QCC_0009).
const WeighingTables& materialWeighingTables();

// Department, site and product of the records.
struct WeighingCheckKey
{
    QString dept, site, product;
};

// The reads. Database errors are thrown as qcdb::DbError.
// One page of the list (INSPT_DT, LOTNO, BP_DIV, IN_CD and the other header columns); work "=NEXT", "NEXT", "PRE".
qcdb::RowSet weighingCheckListPage(qcdb::QcDatabase& db, const WeighingCheckKey& key, const QString& date,
                                   const QString& inCd, const QString& work,
                                   const WeighingTables& tables = materialWeighingTables());
// The header of a record (the header procedure, by code): header columns and SERKE_NO; empty when there is none.
qcdb::RowSet weighingCheckHeader(qcdb::QcDatabase& db, const QString& inCd,
                                 const WeighingTables& tables = materialWeighingTables());
// The weighing rows of a record in their order, with BEAHAPBI.
qcdb::RowSet weighingCheckRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& inCd,
                               const WeighingTables& tables = materialWeighingTables());
// The weighings of a weighingCheckRows answer as the weighing grid shows them when loaded: every weighing column as
// stored (CB1_AD… "#0.00"), 배합비 from BEAHAPBI.
QList<weighing::WeighingRow> weighingCheckRowValues(const qcdb::RowSet& rows,
                                                    const WeighingTables& tables = materialWeighingTables());
// The stored header row by its whole key ("Select * From QM_QCC_0009 WHERE ..."), for a new record's list row.
qcdb::RowSet weighingCheckRecordRow(qcdb::QcDatabase& db, const WeighingCheckKey& key, const QString& inCd,
                                    const WeighingTables& tables = materialWeighingTables());

} // namespace plant
