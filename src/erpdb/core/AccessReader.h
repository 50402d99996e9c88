#pragma once

#include "erpdb/core/SourceTable.h"

#include <QList>
#include <QString>
#include <QVariant>

// Reads a table of an Access (Jet) file through libmdb, as a site's shipping program left it.
namespace erpdb {

// A column that must hold exactly this text, compared as the reader renders the column's values.
struct AccessFilter
{
    QString column;
    QString value;
};

// All columns of the table, and its rows that pass every filter, as texts: numbers in their shortest form, dates
// "yyyy-MM-dd" (with " HH:mm:ss" when they carry a time), NULL as "". A missing or unreadable file, a missing table or
// a missing filter column gives a message naming the file and the table or column, and no rows.
SourceRead readAccessTable(const QString& file, const QString& table, const QList<AccessFilter>& filters = {});

// The one statement shape a site's Access source needs, its values bound rather than written into it:
//   SELECT <column [AS name], … | *> FROM <table> [WHERE <column> = ? [AND <column> = ?]…]
// Names may stand in brackets; keywords ignore case. The result's columns are the names given with AS (else the
// columns' own). A statement of another shape, a count of values that does not match its "?", and a missing column
// give a message naming the file and the statement or column.
SourceRead readAccessSelect(const QString& file, const QString& statement, const QList<QVariant>& values);

} // namespace erpdb
