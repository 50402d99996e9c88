/*
 * Reads and writes the daily log's records through the stored procedures of its table. Inserts and
 * updates are built as one-row documents and run by the grouped save, while deletes, reads and
 * list pages go through the record family's shared routines. An insert carries only the keys, the
 * program code and V_DIV, so a new log's values need an update with the code it returned. The
 * registration supplies the columns an update may clear, which is what makes leaving empty values
 * out of its document work.
 */
#include "plant/processlog/core/ProcessLogRecords.h"

#include "framework/records/core/GroupedSave.h"
#include "framework/records/core/RecordFormDef.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"

using namespace Qt::StringLiterals;

namespace processLog {

void registerProcessLogProcedures()
{
    qcdb::RecordFamilyDef def;
    def.table = kTable;
    // Every stored cell but the keys and the date the list pages by.
    for (const QString& f : headerStoredFields() + itemStoredFields())
        if (f != u"INSPT_DT" && f != u"부문코드" && f != u"SUBSITE_CD" && f != u"PRODUCT_CD" && f != u"IN_CD")
            def.clearableColumns << f;
    qcdb::registerRecordFamily(def);
}

SaveResult logInsert(qcdb::QcDatabase& db, const LogKey& key, const QString& currentInCd, QString* inCd)
{
    groupedSave::Rows doc;
    doc.newRow(kTable);
    doc.addCell(kProgram, u"PROG_CD"_s);
    doc.addCell(key.dept, u"부문코드"_s);
    doc.addCell(key.site, u"SUBSITE_CD"_s);
    doc.addCell(key.product, u"PRODUCT_CD"_s);
    doc.addCell(currentInCd, u"IN_CD"_s);
    doc.addCell(u"1"_s, u"V_DIV"_s);
    QString code;
    const SaveResult r = groupedSave::run(db, kTable + "_INS_SP", doc, QString(), QString(), &code);
    // A failed insert empties the caller's code, so an older one cannot be taken for the new
    // log's.
    if (inCd)
        *inCd = r.ok() ? code : QString();
    return r;
}

SaveResult logUpdate(qcdb::QcDatabase& db, const LogKey& key, const QString& inCd, const LogFields& fields)
{
    groupedSave::Rows doc;
    doc.newRow(kTable);
    doc.addCell(key.dept, u"부문코드"_s);
    doc.addCell(key.site, u"SUBSITE_CD"_s);
    doc.addCell(key.product, u"PRODUCT_CD"_s);
    doc.addCell(inCd, u"IN_CD"_s);
    for (const auto& [name, value] : fields)
        if (!value.isEmpty())
            doc.addCell(value, name);
    return groupedSave::run(db, kTable + "_UDT01_SP", doc, QString(), kProgram);
}

SaveResult logDelete(qcdb::QcDatabase& db, const LogKey& key, const QString& inCd)
{
    QString error;
    const int rv = recordDelete(db, kTable, key.dept, key.site, key.product, inCd, &error);
    // A result of -1 with an error text means the delete did not run; -1 without one, like any
    // other nonzero result, is reported as a refusal with its number.
    if (rv == -1 && !error.isEmpty())
        return SaveResult::notRun(error);
    return rv == 0 ? SaveResult::saved() : SaveResult::refused(rv);
}

qcdb::RowSet logRead(qcdb::QcDatabase& db, const LogKey& key, const QString& inCd)
{
    return recordRead(db, kTable, key.dept, key.site, key.product, inCd);
}

QString certBodyOf(qcdb::QcDatabase& db, const QString& dept, const QString& site)
{
    const qcdb::RowSet rs =
        db.select(u"SELECT CFG_VAL FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?"_s,
                  {dept, site, kCertBodyOption});
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

qcdb::RowSet logListPage(qcdb::QcDatabase& db, const LogKey& key, const QString& date, const QString& inCd,
                         const QString& work)
{
    return recordListPage(db, kTable, key.dept, key.site, key.product, date, inCd, work, QString(), QString());
}

} // namespace processLog
