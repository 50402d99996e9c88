#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qcdb {
class QcDatabase;
}

// Which days of a month a date calendar marks: the days on which a table holds rows. The table, its date column and
// the filter columns are the form's declaration (never anything a user typed); the values are bound.
struct CalendarMarkSource
{
    QString table;      // may carry its owner ("dbo.출하예정표뷰")
    QString dateColumn; // "yyyy-mm-dd" text, as every day table of the system keeps its dates
    // Equality conditions the form adds (the department and site, a product name), column and value.
    QList<QPair<QString, QVariant>> filters;
};

namespace calendarMarks {

// The days ("yyyy-mm-dd") of the month ("yyyy-mm") on which the table has at least one row, in order. The month is
// read from its "-01" to its "-31" as text, so every month is read whole. Works on any connection (the QC database,
// the ERP, the shipping program's year file). Throws qcdb::DbError.
QStringList markedDays(qcdb::QcDatabase& db, const CalendarMarkSource& source, const QString& month);

// A table or column name of a declaration written so that the server reads it as that name and nothing else: each
// part of an owner-qualified name is quoted as the server quotes names, spelled as the server keeps unquoted ones
// (PostgreSQL folds them to lower case, Firebird to upper case). Throws qcdb::DbError for a name that is empty or
// holds a character no declared name has (a quote, a bracket, a space, a control character).
QString quotedName(const qcdb::QcDatabase& db, const QString& name);

} // namespace calendarMarks
