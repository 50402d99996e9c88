#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace qcdb {

class QcDatabase;

// The named database aliases of the outside systems (the plant's ERP, the shipping programs' files, the batching
// controllers' databases), kept in INI/DBALIAS.ini: one section per alias whose key `Connection` holds a connection
// string in the data-source list's style. Logins live in that file and nowhere in the code. The file is written only
// when a year switch or a re-pointed file changes an alias's Data Source; every other line stays as it was.
class DbAliasFile
{
public:
    explicit DbAliasFile(QString path);

    QString path() const { return m_path; }
    // The alias names in the order of the file (a missing file has none).
    QStringList names() const;
    // Whether the file has a section of that name, ASCII letters compared without case.
    bool exists(const QString& alias) const;
    // The connection string of the alias; empty when there is no such alias.
    QString connection(const QString& alias) const;
    // A folder of Paradox tables is an alias too ("Provider=Paradox;Data Source=C:\Siljuk\db\"): its tables are files
    // of that folder, read as files and never through a database connection.
    bool isParadoxFolder(const QString& alias) const;
    // The folder of a Paradox-folder alias as the file writes it; empty for a missing alias or one of another kind.
    QString paradoxFolder(const QString& alias) const;
    // Replaces the Data Source of the alias's connection string and saves the file atomically; false and a message in
    // *error when the alias is missing or the file cannot be written.
    bool setDataSource(const QString& alias, const QString& dataSource, QString* error);

private:
    struct Line
    {
        QString section; // the section the line belongs to
        QString text;
    };
    QList<Line> readLines() const;
    QString m_path;
};

// Opens the database of an alias; nullptr and a message in *error when the alias is missing ("BDE에서 X 가 설정이
// 안되어있습니다.", as the forms have always said), is a Paradox folder, or the connection fails.
std::unique_ptr<QcDatabase> openAlias(const DbAliasFile& file, const QString& alias, QString* error);

// INI/DBALIAS.ini below a program's INI folder ("…/INI/" with its trailing separator).
QString dbAliasPath(const QString& iniFolder);

} // namespace qcdb
