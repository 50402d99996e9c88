#pragma once

#include "framework/records/core/RecordStamp.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace qcdb {
class QcDatabase;
}

// The grid registers (product standards and grading limits, material standards and sieves, the site's and the
// materials' options) show many rows at once and save the changed ones together. Two users may have the same rows on
// screen: what each grid row's stored rows held when the grid was read is kept, per table the row writes, and a save
// compares what is stored of its changed rows now (in its own transaction, as a record's save does) with what was
// read. Rows another user changed stop the whole save; rows nobody else touched are written as before, so two users
// changing different rows both store theirs.
class GridStamps
{
public:
    // What one grid row writes: the stored rows of each table with the key given (department and site included), the
    // columns named (every column when none is named: a row that writes only some columns of rows another form
    // writes too compares those alone).
    struct Part
    {
        QString table;
        recordStamp::Key key;
        QStringList columns = {};
    };
    using Parts = QList<Part>;

    // Forgets every row (the grid is read again).
    void clear() { m_rows.clear(); }
    // The stored rows of a grid row (its name as the user knows it), read now: taken before the grid's own read, so
    // that a change stored between the two is one the next save stops at.
    void take(qcdb::QcDatabase& db, const QString& row, const QString& name, const Parts& parts);
    bool has(const QString& row) const { return m_rows.contains(row); }

    struct Outcome
    {
        recordStamp::Fate fate = recordStamp::Fate::Written;
        SaveResult result; // the write's result (Written); a database error of the check is a save that did not run
        QStringList rows;  // the rows another user changed or removed (not Written)
        QStringList names; // their names, in the same order
        QHash<QString, QList<QByteArray>> storedNow; // what is stored of them now, per part
    };
    // The write of the rows given, compared first with what was read of them: in one transaction, the lock of every
    // stored row they write (in one order, so that two saves never wait on each other), what is stored now, and the
    // write when every row still holds what was read. Changed when any row holds another user's change (Gone when
    // every such row is removed); rows never taken are written at once.
    Outcome write(qcdb::QcDatabase& db, const QStringList& rows, const std::function<SaveResult()>& write);
    // After this user's own write of the rows: what is stored of every part they write is what later saves compare
    // with, in every row that writes that part too (two grids of one product both write its in-use flag).
    void retake(qcdb::QcDatabase& db, const QStringList& rows);
    // The user has seen the change (or the removal) and goes on: the next save writes over it.
    void keep(const Outcome& out);

private:
    struct Taken
    {
        Part part;
        QString lockKey;
        QByteArray read;
    };
    struct Row
    {
        QString name;
        QList<Taken> parts;
    };
    static qcdb::RowSet storedOf(qcdb::QcDatabase& db, const Part& part);

    QHash<QString, Row> m_rows;
};
