#pragma once

#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/SaveDocument.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Registers the list and update procedures of the mix-design family (QM_QCG_0001 and its tables), and with them those
// of the records worked out from a design (registerStrengthRelationProcedures) and of the mix reports issued from one
// with their material option sets (registerMixReportProcedures), and the design list of the table of specified
// mixes (registerMixTableProcedures).
void registerMixDesignProcedures();

// The numeric value a base-data save writes beside a slump or a nominal strength: the number with two decimals,
// 0.00 for an empty or unreadable text; a flexural strength ("휨" in the text) counts as 1000 followed by its number
// (휨4.5 gives 10004.50).
QString MixKijun_NumberText(const QString& text, bool strength);

// Building blocks of the procedures of the mix-design tables and of the records kept beside them: every row is keyed
// by 부문코드, SUBSITE_CD, PRODUCT_CD and IN_CD.
namespace mixdesign::procs {

// The four key columns, and the condition on them with four '?'.
const QStringList& keyColumns();
const QString& whereKey();

// Sets @RS_ERROR "0000" and an empty @RS_MSG; returns 0.
inline int ok(qcdb::ProcContext& ctx)
{
    return qcdb::procFinish(ctx, 0);
}
// Sets @RS_ERROR to the code and @RS_MSG to the message; returns the code.
inline int fail(qcdb::ProcContext& ctx, int code, const QString& msg = QString())
{
    return qcdb::procFinish(ctx, code, msg);
}

// The records of a document parameter that carry anything (a grid without rows sends one empty record); none when
// the parameter was not passed or is NULL.
QList<qcdb::SaveRow> recordsOf(const qcdb::ProcContext& ctx, const QString& param);

struct RecordKey
{
    QVariantList values; // 부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD
    bool isValid() const { return values.size() == 4 && !values[3].toString().isEmpty(); }
};
RecordKey keyOf(const qcdb::SaveRow& row);

// Replaces the record's rows of a table by the records, in document order, under the record's key (the key columns a
// record names are overwritten). A table with a SUNBUN column numbers them 1, 2, … unless `numberRows` is false and
// the record brings its own.
void replaceRows(qcdb::QcDatabase& db, const QString& table, const RecordKey& key, const QList<qcdb::SaveRow>& rows,
                 bool numberRows = true);

// Updates the columns of one row: those the record names, and those of `clearable` that it leaves out become NULL
// (a save document leaves empty cells out, so a value the user erased is missing from it).
void updateColumns(qcdb::QcDatabase& db, const QString& table, const QString& where, const QVariantList& whereBinds,
                   const qcdb::SaveRow& row, const QStringList& clearable);

// A read-only procedure listing one table's rows of a record: positional department, site, product and the value of
// `keyColumn` (and a fifth value for `extraCondition`, one '?'), ordered by `order`.
qcdb::ProcFn listProc(const QString& table, const QString& keyColumn, const QString& order,
                      const QString& extraCondition = QString());

// Inserts a new record row under the next document number of the program id `progCd` (numbers already in use in
// the table are passed over) and returns that number. `site3` holds department, site and product; `fields` the other
// columns.
QString insertNumbered(qcdb::QcDatabase& db, const QString& table, const QString& progCd, const QVariantList& site3,
                       const QList<QPair<QString, QString>>& fields);

} // namespace mixdesign::procs
