#pragma once

#include "framework/records/core/GroupedSave.h"
#include "framework/records/core/SaveResult.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A header-and-rows record of the plant's checks through its procedures, called as a client would with the
// documents the form's save sends (the grouped QMXML): the tests of the procedures drive them without a form.
namespace plantRecordCalls {

// Named texts in the order a grid holds them (a header's tagged cells, a row's columns).
using Fields = QList<QPair<QString, QString>>;

struct Key
{
    QString dept, site, product;
};

// A new record after currentInCd (<table>_INS_SP); *inCd receives @RS_IN_CD.
inline SaveResult insertRecord(qcdb::QcDatabase& db, const QString& table, const QString& progCd, const Key& key,
                               const QString& currentInCd, QString* inCd)
{
    groupedSave::Rows doc;
    doc.newRow(table);
    doc.addCell(progCd, QStringLiteral("PROG_CD"));
    doc.addCell(key.dept, QStringLiteral("부문코드"));
    doc.addCell(key.site, QStringLiteral("SUBSITE_CD"));
    doc.addCell(key.product, QStringLiteral("PRODUCT_CD"));
    doc.addCell(currentInCd, QStringLiteral("IN_CD"));
    doc.addCell(QStringLiteral("1"), QStringLiteral("V_DIV"));
    QString code;
    const SaveResult r = groupedSave::run(db, table + "_INS_SP", doc, QString(), QString(), &code);
    if (inCd)
        *inCd = r.ok() ? code : QString();
    return r;
}

// The header with its rows in one update (<table>_UDT01_SP): the header's columns of the table, then each row (its
// ORDNO first where rowsLeadWithPlace) by the rows' table's columns, leaving out those named in rowsLeaveOut. Empty
// values are left out.
inline SaveResult updateRecord(qcdb::QcDatabase& db, const QString& table, const QString& rowTable,
                               const QString& progCd, const Fields& header, const QList<Fields>& rows,
                               bool rowsLeadWithPlace, const QStringList& rowsLeaveOut = {})
{
    const auto byName = [](const Fields& fields) {
        QHash<QString, QString> values;
        for (const auto& [name, value] : fields)
            values.insert(name.toUpper(), value);
        return values;
    };
    groupedSave::Rows doc;
    doc.newRow(table);
    const QHash<QString, QString> head = byName(header);
    for (const QString& c : db.columnNames(table))
        doc.addCell(head.value(c.toUpper()), c);
    const QStringList columns = db.columnNames(rowTable);
    for (const Fields& row : rows) {
        const QHash<QString, QString> values = byName(row);
        doc.newRow(rowTable);
        if (rowsLeadWithPlace)
            doc.addCell(values.value(QStringLiteral("ORDNO")), QStringLiteral("ORDNO"));
        for (const QString& c : columns)
            if (!rowsLeaveOut.contains(c, Qt::CaseInsensitive))
                doc.addCell(values.value(c.toUpper()), c);
    }
    return groupedSave::run(db, table + "_UDT01_SP", doc, QString(), progCd);
}

// The rows of these codes (<table>_DEL02_SP), each named with the record's key; blank codes are sent as they are.
inline SaveResult deleteRows(qcdb::QcDatabase& db, const QString& table, const QString& rowTable, const Key& key,
                             const QString& inCd, const QStringList& subInCds)
{
    groupedSave::Rows doc;
    for (const QString& sub : subInCds) {
        doc.newRow(rowTable);
        doc.addCell(key.dept, QStringLiteral("부문코드"));
        doc.addCell(key.site, QStringLiteral("SUBSITE_CD"));
        doc.addCell(key.product, QStringLiteral("PRODUCT_CD"));
        doc.addCell(inCd, QStringLiteral("IN_CD"));
        doc.addCell(sub, QStringLiteral("SUB_IN_CD"));
    }
    return groupedSave::run(db, table + "_DEL02_SP", doc, QString());
}

// The record with its rows (<table>_DEL_SP).
inline SaveResult deleteRecord(qcdb::QcDatabase& db, const QString& table, const Key& key, const QString& inCd)
{
    qcdb::ProcCall call(db, table + "_DEL_SP");
    call.addReturnValue();
    call.addInput("@AS_BuMunCode", key.dept, 9);
    call.addInput("@AS_SUBSITE_CD", key.site, 9);
    call.addInput("@AS_PRODUCT_CD", key.product, 9);
    call.addInput("@AS_IN_CD", inCd, 21);
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    const bool ran = call.execute();
    return saveResult::fromCall(call, ran);
}

} // namespace plantRecordCalls
