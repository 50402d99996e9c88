#pragma once

#include "framework/records/core/RecordStamp.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// A register (staff, customers, delivery sites) lists every row of its table for the department and site and edits
// one row at a time in a dialog filled from the list. Two users may list and edit the same row: what each row held
// when the list was read is kept by its code, and the write of a row compares what is stored of it then (every column,
// in its own transaction, as a record's save does) with what was read.
class RegisterStamps
{
public:
    RegisterStamps(QString table, QString codeColumn) : m_table(std::move(table)), m_codeColumn(std::move(codeColumn))
    {}

    // Every row of the table for the department and site, read now: taken before the list's read, so that a change
    // stored between the two is one the next write stops at.
    void take(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
    // One row as stored now (after this user's own write of it, or when the user chose to go over another's change).
    void retake(qcdb::QcDatabase& db, const QString& code);
    void keep(const QString& code, const QByteArray& storedNow) { m_read.insert(code.trimmed(), storedNow); }

    // The write of one row, compared first with what was read of it; a row never read is written at once.
    recordStamp::Outcome write(qcdb::QcDatabase& db, const QString& code, const std::function<SaveResult()>& write);

private:
    recordStamp::Key keyOf(const QString& code) const;

    QString m_table, m_codeColumn, m_buMunCode, m_subsiteCd;
    QHash<QString, QByteArray> m_read;
};
