/*
 * Reads the update notes and decides whether to show them, and does the program's file
 * housekeeping at start and exit. Loading decodes the text, splits it into lines and hands them to
 * the parser, which builds one row for the whole file and one per title. The notice check compares
 * the first line and the day with what was last remembered in the INI file, so the reading and the
 * remembering must use the same sections and keys. The exit path lists the running processes only
 * to keep a loader in use from being replaced.
 */
#include "shell/core/UpdateNotes.h"

#include "framework/core/RunState.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/PrivateFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString TitleMark = QStringLiteral("♣");
const QChar Cr = QChar(13);

QString fontSizeOf(const QString& text)
{
    return text.contains(QStringLiteral("<font")) || text.contains(QStringLiteral("<u")) ? QStringLiteral("12")
                                                                                         : QStringLiteral("10");
}

} // namespace

QString UpdateNotes_FileName()
{
    return ExePath + QStringLiteral("UPDATE.TXT");
}

QString Notice_IniFileName()
{
    return ExePath + QStringLiteral("INI/NOTISET.INI");
}

UpdateNotes UpdateNotes_Parse(const QStringList& lines)
{
    UpdateNotes notes;
    notes.lines = lines;
    notes.titles << QStringLiteral("전체");
    notes.rows << NoticeRow{QStringLiteral("전체"), lines.join(Cr), int(lines.size()), QStringLiteral("10")};
    QStringList body;
    // Closes the entry whose row was added last: its row was created with an empty text at the
    // title and gets its body only now, when the next title or the end of the file is reached.
    auto finish = [&] {
        NoticeRow& row = notes.rows.last();
        row.text = body.join(Cr);
        row.lineCount = int(body.size());
        row.fontSize = fontSizeOf(row.text);
        body.clear();
    };
    // Lines before the first title belong to no entry; they appear only in row 0, the whole file.
    bool inEntry = false;
    for (const QString& line : lines) {
        if (line.contains(TitleMark)) {
            if (inEntry)
                finish();
            notes.titles << line;
            notes.rows << NoticeRow{line, {}, 0, QStringLiteral("10")};
            inEntry = true;
        } else if (inEntry) {
            body << line;
        }
    }
    if (inEntry)
        finish();
    return notes;
}

bool UpdateNotes_Load(const QString& fileName, UpdateNotes* out)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = qcdb::fromCp949(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split('\n');
    // A final line break would leave an empty last element: "a\nb\n" splits into three parts, of
    // which two are lines.
    if (text.endsWith('\n'))
        lines.removeLast();
    *out = UpdateNotes_Parse(lines);
    return true;
}

bool Notice_ShouldShow(const QString& iniFile, const QString& notesFile, const QDate& today)
{
    UpdateNotes notes;
    if (!UpdateNotes_Load(notesFile, &notes))
        return false;
    const IniFile ini(iniFile);
    const QString day = ini.readString(QStringLiteral("창열림"), QStringLiteral("활성화"));
    const QString title = ini.readString(QStringLiteral("최종업데이트제목"), QStringLiteral("제목"));
    // value(0) gives an empty string for notes without lines instead of failing on the index.
    const QString first = notes.lines.value(0);
    // The days are compared as text, which works because year, month and day stand in that order
    // with fixed widths. A new first line in the notes ends the dismissal whatever the day.
    const bool dismissed = title == first && !day.isEmpty() && day <= today.toString(QStringLiteral("yyyy-MM-dd"));
    return !dismissed;
}

bool Notice_Remember(const QString& iniFile, const QString& firstTitle, const QDate& today)
{
    IniFile ini(iniFile);
    // Both values are held back until commit, so the day and the title cannot be stored one
    // without the other.
    ini.holdWrites();
    ini.writeString(QStringLiteral("창열림"), QStringLiteral("활성화"), today.toString(QStringLiteral("yyyy-MM-dd")));
    ini.writeString(QStringLiteral("최종업데이트제목"), QStringLiteral("제목"), firstTitle);
    return ini.commit();
}

QStringList ProcessList()
{
    QStringList names;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        // The exe link can be read only with sufficient rights over the process; where it gives
        // nothing, the name comes from comm, which the kernel cuts to 15 characters. The loader's
        // 14 characters still fit.
        const QString exe = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (!exe.isEmpty()) {
            names << QFileInfo(exe).fileName();
            continue;
        }
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    return names;
}

bool Loader_Update(const QString& exePath, const QStringList& runningProcesses)
{
    const QString loaderName = QStringLiteral("NAVQC_lOAD.EXE");
    for (const QString& name : runningProcesses)
        if (name.toUpper() == loaderName.toUpper())
            return false;
    QFile update(exePath + QStringLiteral("UPDATE/") + loaderName);
    if (!update.exists() || !update.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and swaps it in at commit, so a failed write leaves the
    // present loader as it was.
    QSaveFile loader(exePath + loaderName);
    if (!loader.open(QIODevice::WriteOnly))
        return false;
    loader.write(update.readAll());
    return loader.commit(); // a loader that cannot be replaced now is tried again at the next exit
}

void Exit_Cleanup()
{
    // File names on Linux are case-sensitive, so both spellings of the extension are removed.
    QFile::remove(XmlPath + QStringLiteral("QC0_GENERAL.XML"));
    QFile::remove(XmlPath + QStringLiteral("QC0_GENERAL.xml"));
    // The process list is only worth reading when there is an update to bring in.
    if (QFile::exists(ExePath + QStringLiteral("UPDATE/NAVQC_lOAD.EXE")))
        Loader_Update(ExePath, ProcessList());
}

void WorkFolders_Create(const QString& templatesDir)
{
    QDir dir;
    for (const QString& path : {ReportPath, XmlPath, IniPath, TempIniPath, TempDataPath})
        dir.mkpath(path);
    // The backups hold the staff's approval passwords: their folder is its owner's only.
    qcdb::makeOwnerOnlyFolder(ExePath + QStringLiteral("NAVQC_DBBACK"));
    const QString from = QDir::cleanPath(templatesDir);
    if (from.isEmpty() || !QFileInfo(from).isDir() || from == QDir::cleanPath(ReportPath))
        return;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = ReportPath + QDir(from).relativeFilePath(source);
        // A file already in the report folder is kept, so a template changed there survives the
        // next start.
        if (QFile::exists(target))
            continue;
        dir.mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}
