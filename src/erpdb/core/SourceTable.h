#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What another vendor's shipping program left for a day, as one table of texts, whatever it was read from (a database
// statement, a Paradox or Access table, a fixed-width, ";"-separated or delimited text file, a workbook). Each source
// kind has one reader that fills it; what a site's adapter makes of the columns is data of that adapter.
namespace erpdb {

struct SourceTable
{
    QString source;          // what was read, for messages: a file's path, "alias: statement", …
    QStringList columns;     // field names or titles as the source spells them; positional sources number them "1", …
    QList<QStringList> rows; // the texts as read: numbers in their shortest form, dates "yyyy-MM-dd", NULL as ""

    // The column of that name: spelled exactly first, else with letter case ignored; -1 when the source has none.
    int column(const QString& name) const;
    // The text of row r under a column index (empty for -1 or a row shorter than the columns).
    QString value(int r, int column) const;
};

// A reader's outcome: the table, or the message that names the source and the line or column that failed. A failure
// keeps no rows.
struct SourceRead
{
    SourceTable table;
    QString message;
    // A read that kept its rows but left lines out (a text line that does not parse): how many, which and why, for the
    // import to tell the user.
    QString notice;
    bool ok() const { return message.isEmpty(); }
};

} // namespace erpdb
