#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The update notes installed with the program ("UPDATE.TXT" in the program folder, code page 949). A line that
// contains "♣" is a title and starts an entry; the lines up to the next title are its body.

struct NoticeRow
{
    QString title;
    QString text; // lines joined with CR
    int lineCount = 0;
    QString fontSize; // "12" when the body uses <font or <u, else "10"
};

struct UpdateNotes
{
    QStringList lines;     // the whole file
    QList<NoticeRow> rows; // row 0 is "전체", the whole file; then one row per entry
    QStringList titles;    // "전체", then the entries' titles
};

QString UpdateNotes_FileName();
QString Notice_IniFileName();

// Reads the notes; false when the file cannot be read.
bool UpdateNotes_Load(const QString& fileName, UpdateNotes* out);
UpdateNotes UpdateNotes_Parse(const QStringList& lines);

// Whether the notice window is to be shown at the first activation: not when the user asked not to see the notes
// whose first line is the file's first line (on a day not later than today), nor when the notes cannot be read.
bool Notice_ShouldShow(const QString& iniFile, const QString& notesFile, const QDate& today);
// Remembers "do not show again" for the given first title, day and title in one write; false when the file cannot be
// written (it then stays as it was).
bool Notice_Remember(const QString& iniFile, const QString& firstTitle, const QDate& today);

// At the end of the run: removes the shared header file of the acceptance inspections and brings a newer loader into
// place (see Loader_Update).
void Exit_Cleanup();
// The executable names of the running processes.
QStringList ProcessList();
// Copies ExePath/UPDATE/NAVQC_lOAD.EXE over ExePath/NAVQC_lOAD.EXE when the update exists and no running process is
// the loader (names compared in upper case). True when the loader was replaced.
bool Loader_Update(const QString& exePath, const QStringList& runningProcesses);

// The working folders below ExePath (Report, WXML, INI, TEMP_INI, TEMPDATA, NAVQC_DBBACK) are created when missing,
// and report templates of templatesDir that ReportPath lacks are copied there. Failures are ignored.
void WorkFolders_Create(const QString& templatesDir);
