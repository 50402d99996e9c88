#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// Help topics, update notes and the backup of the QC database into a zip archive.

// One entry of the help page: a heading (no file) or a topic opening HELP/<hint><extension>.
struct HelpTopic
{
    QString caption;
    QString hint; // file name stem; empty for a heading
    QString extension;
};
const QList<HelpTopic>& Help_Topics();
// ExePath + "HELP/" + hint + extension.
QString Help_FilePath(const QString& exePath, const QString& hint, const QString& extension);
// The player of the recorded help videos, in the program folder.
QString Help_PlayerPath(const QString& exePath);

// The update notes as the help form shows them: "전체" first with every line of the file, then one note per title line
// (a line containing "♣") with the lines up to the next title. Texts are joined with carriage returns.
struct HelpNotes
{
    QStringList titles;
    QStringList texts;
};
HelpNotes HelpNotes_Parse(const QStringList& lines);
// Reads "UPDATE.TXT" (code page 949); false when it cannot be read.
bool HelpNotes_Load(const QString& fileName, HelpNotes* out);
// A note's text as HTML: carriage returns become line breaks; the notes may carry their own tags.
QString HelpNotes_Html(const QString& text);

// The archive folder: exePath + "NAVQC_DBBACK" when that folder exists, else exePath + "NAVQC_DB".
QString Backup_DefaultFolder(const QString& exePath);
// The day as "YYYYMMDD", "NAVQCDB", then "_" and the data source's name when one is given, and ".ZIP": backups of two
// databases on one day do not share a name. Characters a file name cannot carry (and dots) become "_".
QString Backup_DefaultFileName(const QDate& day, const QString& dataSource = QString());
// A chosen archive name must contain ".ZIP" (capitals).
bool Backup_FileNameValid(const QString& fileName);
// One line per database file: name, "  크기:", size, "  위치:", location.
QStringList Backup_DatabaseFiles(qcdb::QcDatabase& db);

// Progress of the packing: bytes done of the total.
using BackupProgress = std::function<void(double fraction)>;

// Copies the database to a file beside nothing it reads (SQLite: an online copy through VACUUM INTO; PostgreSQL: a
// pg_dump script) and packs it into folder/fileName as <base>.db or <base>.sql, base being fileName up to its first
// ".". The folder is not created. False and a message in *error when anything fails; no half-written archive is left.
bool Backup_Run(qcdb::QcDatabase& db, const QString& folder, const QString& fileName, QString* error,
                const BackupProgress& progress = {});
// The pg_dump program (PATH, then the server packages' folders); empty when none is installed.
QString Backup_PgDumpProgram();
