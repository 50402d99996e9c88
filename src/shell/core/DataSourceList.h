#pragma once

#include <QString>
#include <QStringList>

// The data-source list: two parallel lists, names in "DB_NM.ckg" and connection strings in "DB_PATH.ckg" of the INI
// folder. Line 0 of each list is the caption of the editor's column; the entries follow. Each file holds one line:
// the list's lines, each ending in CR LF, in code page 949, zero-padded to whole blocks, enciphered with the list
// cipher under the ERP password, written as upper-case hexadecimal.

enum class CkgMode { Combo, Grid };

// The key of the list files (also the ERP login's password).
inline const QByteArray CkgKey = QByteArrayLiteral("qolbinxaz");

// The list text of a file's line (hex pairs that are not hexadecimal read as 0; an odd last digit is ignored).
QStringList Ckg_Decode(const QByteArray& fileLine);
QByteArray Ckg_Encode(const QStringList& list);

// Loads one list file into target: empty lines after line 0 are dropped and the others trimmed; mode Combo drops
// line 0 when more lines follow. A missing file leaves target unchanged.
void Ckg_Load(const QString& fileName, QStringList& target, CkgMode mode);
// Writes one list file (empty lines after line 0 dropped). False and the reason in *error when it cannot be written;
// the old file is then unchanged.
bool Ckg_Save(const QString& fileName, const QStringList& list, QString* error = nullptr);

QString Db_Nm_FileName();
QString Db_Path_FileName();
void Db_Nm_Load(QStringList& target, CkgMode mode);
void Db_Path_Load(QStringList& target, CkgMode mode);

// The position to select among the names: with exactly two program arguments (token, name) the first name equal to
// the second argument in upper case, else position 0; otherwise the remembered position, else the name last used (in
// upper case), else 0. -1 for no names.
int DataSource_SelectIndex(const QStringList& names, const QStringList& programArgs, int remembered,
                           const QString& lastUsed = QString());

// The data source the last successful login used, kept in INI/DB_LAST.ini beside the list, so that the next start
// opens where the lab works; empty when none was kept.
QString DataSource_LastUsed();
// Keeps the name for the next start; false when the file cannot be written.
bool DataSource_SetLastUsed(const QString& name);

// The stored connection string turned into the QC login's: the ERP password appended when missing, then the ERP
// user and the ERP password replaced by the QC user and password.
QString DataSource_LoginString(const QString& stored);

// The connection string as the list editor shows it: the password (key Password or Pwd) replaced by a fixed mask, so
// that neither it nor its length is read off the screen. A string without a password is shown as it is.
QString DataSource_MaskedPassword(const QString& connection);
// The connection string as its editor shows it while it is typed or built: every character of a password replaced by
// a mark, everything else as it is, so that each shown character stands for the one at its place in the string.
QString DataSource_MaskedInPlace(const QString& connection);
// The connection string after an edit of its shown text (DataSource_MaskedInPlace of real) into after, the cursor at
// cursor: the characters typed or pasted are taken as they are, the marks kept stand for the password they hid.
QString DataSource_EditBehindMask(const QString& real, const QString& after, int cursor);

// Creates an SQLite QC database at the file (its folder made when missing): the schema and what a site needs to run
// the program, with the demo's records only when demo is set. False and the reason in *error when the file exists
// already or cannot be made; nothing is left at the file then.
bool DataSource_CreateSqlite(const QString& file, bool demo, QString* error);

// First start: when the program has no list yet, creates the entry "LOCAL" for the embedded database under ExePath
// and creates that database with the schema and the demo site. True when the list exists afterwards.
bool DataSource_EnsureLocal(QString* error);
// The embedded databases of the first start.
QString DataSource_LocalQcFile();
QString DataSource_LocalErpFile();
