#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Writes small Access 2000 (Jet 4) files for tests: no Debian package writes them, and the sites' shipping programs
// keep their deliveries in such files. A new file holds one or more tables of text, long, double and date columns,
// without indexes, with their catalogue, so that libmdb and mdb-export open it as they open a file of Access.
namespace qctest {

enum class JetType {
    Text,   // UCS-2; `length` characters at most
    Long,   // 32-bit integer
    Double, // IEEE double
    Date,   // date and time, stored as days since 1899-12-30 with the time as the fraction
};

struct JetColumn
{
    QString name;
    JetType type = JetType::Text;
    int length = 50;        // Text only: at most 255 characters
    bool compressed = true; // Text only: values stored in Jet's compressed form where that is shorter
};

struct JetTable
{
    QString name;
    QList<JetColumn> columns;
    // One value per column: QString for text, an integer for long, a double, a QDate or QDateTime for date; a null
    // QVariant is a NULL cell.
    QList<QVariantList> rows;
};

// Writes a new file of the tables (an existing file is replaced). Returns an empty string, or what was wrong (a
// table without columns, a row of the wrong width, a value that does not fit its column, a row or a table definition
// larger than a page, an unwritable file).
QString writeJetFile(const QString& path, const QList<JetTable>& tables);

} // namespace qctest
