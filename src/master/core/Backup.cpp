/*
 * Writes a database into a zip archive and supplies the list, paths and texts of the help.
 * Backup_Run leads the backup: it dumps the database into a temporary folder, with SQL for SQLite
 * or pg_dump for PostgreSQL, and then packs that one file into an archive only its owner can read.
 * Failures come back as false with a text in the error argument. The help functions are separate
 * from this and work on the strings, lines or file name they are given.
 */
#include "master/core/Backup.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/PrivateFile.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <zip.h>

namespace {

const QString kTitleMark = QStringLiteral("♣");

// Carries the progress function through the archive library's C callback, which can pass on only
// an untyped pointer. It does not own the function, which must live until the archive is closed.
struct ProgressState
{
    const BackupProgress* progress = nullptr;
};

void zipProgress(zip_t*, double fraction, void* ud)
{
    auto* state = static_cast<ProgressState*>(ud);
    // Checks the pointer and the function itself: a caller that wants no progress passes an empty
    // function, and calling that would throw.
    if (state && state->progress && *state->progress)
        (*state->progress)(fraction);
}

bool dumpSqlite(qcdb::QcDatabase& db, const QString& target, QString* error)
{
    // An online copy: readers and writers of other clients go on while it runs, and the copy is consistent.
    QSqlQuery q(db.sql());
    // SQLite refuses a target that already holds data, and refuses VACUUM inside an open
    // transaction. The caller gives a name in a fresh folder; the path is bound as a value, so
    // quotes in it need no escaping.
    if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        *error = q.lastError().text();
        return false;
    }
    q.addBindValue(target);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool dumpPostgres(qcdb::QcDatabase& db, const QString& target, QString* error)
{
    const QString program = Backup_PgDumpProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("pg_dump 프로그램이 없습니다. PostgreSQL 클라이언트를 설치하세요!");
        return false;
    }
    const qcdb::ConnectionInfo& info = db.info();
    // The password goes in a password file of the owner's only, not in the environment, where other local users can
    // read it while pg_dump runs; the file lives in a private folder that goes with the dump's end.
    QTemporaryDir secrets;
    if (!secrets.isValid()) {
        *error = secrets.errorString();
        return false;
    }
    // In a password file a colon separates fields and a backslash escapes. Backslashes are doubled
    // first; the other way round, those added for the colons would be doubled too. The password
    // a:b\c becomes a:b\\c with one more backslash before the colon.
    QString escaped = info.password;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
    const QString passFile = secrets.filePath(QStringLiteral("pgpass"));
    QString why;
    // The four stars match any host, port, database and user, so the one line serves whatever
    // connection is passed below.
    if (!qcdb::writeOwnerOnlyFile(passFile, ("*:*:*:*:" + escaped + "\n").toUtf8(), &why)) {
        *error = why;
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PGPASSWORD takes precedence over the password file, so one inherited from the environment
    // would be used instead of the password of this connection.
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("PGPASSFILE"), passFile);
    p.setProcessEnvironment(env);
    // Every value goes as its own argument: nothing is read by a shell.
    const QStringList args = {"--no-password", "--host",  info.host, "--port", QString::number(info.port),
                              "--username",    info.user, "--file",  target,   "--dbname",
                              info.database};
    p.start(program, args);
    // Starting may take 30 seconds and the dump itself 360000 ms, six minutes; a database that
    // needs longer is reported as a failure.
    if (!p.waitForStarted(30000)) {
        *error = p.errorString();
        return false;
    }
    if (!p.waitForFinished(360000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // What pg_dump wrote to its error output says more than the process error, which is used
        // only when that output is empty. The kill ends a dump still running after the time limit.
        const QString text = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        *error = text.isEmpty() ? p.errorString() : text;
        p.kill();
        return false;
    }
    return true;
}

} // namespace

const QList<HelpTopic>& Help_Topics()
{
    // Built on the first call and kept, so the returned reference stays valid. Entries with two
    // empty strings are headings without a help file.
    static const QList<HelpTopic> topics = {
        {"A. 도움말사용방법", "도움말사용방법", ".edp"},
        {"B. 품질관리프로그램구성", "프로그램구성", ".edp"},
        {"C. 기본적으로알아둘점", "기본적으로알아둘점", ".edp"},
        {"D. 인수검사", "", ""},
        {"1. 골재인수검사", "골재인수검사", ".edp"},
        {"2. 혼화제인수검사", "혼화제인수검사", ".edp"},
        {"E. 공정관리", "", ""},
        {"1. 골재입도및표면수", "골재입도표면수", ".edp"},
        {"2. 현장배합설계내부", "현장배합표내부", ".edp"},
        {"3. 현장배합설계외부발행", "현장배합설계외부", ".edp"},
        {"4. 공정관리옵션", "공정옵션", ".edp"},
        {"5. 골재합성입도", "골재합성입도", ".edp"},
        {"6. 회수수농도시험", "회수수시험", ".edp"},
        {"F. 출하예정표", "출하예정표", ".edp"},
        {"G. 중간검사", "", ""},
        {"1. 콘크리트 염화물검사", "콘크리트염화물", ".edp"},
        {"2. 콘크리트 씻기분석시험", "콘크리트씻기시험", ".edp"},
        {"H. 제품검사", "", ""},
        {"1. 제품검사 자료입력", "제품검사자료입력", ".edp"},
        {"2. 제품검사 외부성적서 발행", "제품검사외부", ".edp"},
        {"3. 제품검사 옵션", "제품검사옵션", ".edp"},
        {"4. 제품검사 품질분석", "제품검사품질분석", ".edp"},
        {"I. 배합설계", "", ""},
        {"1. 시방배합설계", "시방배합설계", ".edp"},
        {"1-1. 기본자료기준", "기본자료기준", ".edp"},
        {"1-2. 사용자재기준", "사용자재기준", ".edp"},
        {"1-3. 설계참고", "설계참고", ".edp"},
        {"1-4. 기타작업", "기타작업", ".edp"},
        {"1-5. 설계배합표", "설계배합표", ".edp"},
        {"1-6. 설계옵션", "배합설계옵션", ".edp"},
        {"2. 시방배합표", "시방배합표", ".edp"},
        {"3. 시험배합설계", "시험배합설계", ".edp"},
        {"4. 배합보고서", "배합보고서", ".edp"},
        {"5. 관계식산출", "관계식산출", ".edp"},
        {"6. 표준편차", "표준편차", ".edp"},
        {"J. 기타사항", "기타사항", ".edp"},
        {"K. 데이타백업", "데이타백업", ".edp"},
        {"L. 문제점찾기", "문제점해결프로그램용", ".htm"},
    };
    return topics;
}

QString Help_FilePath(const QString& exePath, const QString& hint, const QString& extension)
{
    // No separator is put after exePath, so it must end in one: "/app/" with "공정옵션" and ".edp"
    // gives "/app/HELP/공정옵션.edp". The same holds for the player path below.
    return exePath + QStringLiteral("HELP/") + hint + extension;
}

QString Help_PlayerPath(const QString& exePath)
{
    return exePath + QStringLiteral("EduBoardPlayer.exe");
}

HelpNotes HelpNotes_Parse(const QStringList& lines)
{
    HelpNotes notes;
    // A line with the mark opens a section and later lines go to it. Lines before the first mark
    // appear only in the whole text. The lines "a", "♣ B", "c", "d" give the section "♣ B" with
    // "c" and "d" joined by "\r".
    for (const QString& line : lines) {
        if (line.contains(kTitleMark)) {
            notes.titles << line;
            notes.texts << QString();
        } else if (!notes.texts.isEmpty()) {
            QString& text = notes.texts.last();
            // While a section's text is empty the next line replaces it, so blank lines right
            // after a title leave no gap.
            text = text.isEmpty() ? line : text + "\r" + line;
        }
    }
    // Entry 0 is the whole text. Titles and texts are extended together throughout, so one index
    // fits both lists.
    notes.titles.prepend(QStringLiteral("전체"));
    notes.texts.prepend(lines.join("\r"));
    return notes;
}

bool HelpNotes_Load(const QString& fileName, HelpNotes* out)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The notes are stored in code page 949 and must be decoded before the title mark can be
    // found.
    QString text = qcdb::fromCp949(f.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    // A final line break leaves one empty piece after the split: "a\n" gives "a" and "". Only that
    // last piece is dropped; blank lines further up stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    *out = HelpNotes_Parse(lines);
    return true;
}

QString HelpNotes_Html(const QString& text)
{
    QString html = text;
    // "\r" is the character HelpNotes_Parse joins lines with, so the two must be changed together.
    html.replace("\r", "<br>");
    return html;
}

QString Backup_DefaultFolder(const QString& exePath)
{
    // The second folder is returned without a check that it exists; Backup_Run reports a missing
    // one.
    if (QDir(exePath + QStringLiteral("NAVQC_DBBACK/")).exists())
        return exePath + QStringLiteral("NAVQC_DBBACK");
    return exePath + QStringLiteral("NAVQC_DB");
}

QString Backup_DefaultFileName(const QDate& day, const QString& dataSource)
{
    QString source;
    // Letters of any script, digits, "-" and "_" stay, and other characters become "_":
    // "db.main/qc" turns into "db_main_qc". Replacing dots matters because Backup_Run names the
    // packed file by what stands before the first dot. An empty source adds nothing, not even the
    // "_".
    for (const QChar c : dataSource.trimmed())
        source += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'_');
    return day.toString("yyyyMMdd") + QStringLiteral("NAVQCDB") + (source.isEmpty() ? QString() : "_" + source) +
           QStringLiteral(".ZIP");
}

bool Backup_FileNameValid(const QString& fileName)
{
    // The test is case-sensitive: "a.ZIP" passes and "a.zip" does not.
    return fileName.contains(QStringLiteral(".ZIP"));
}

QStringList Backup_DatabaseFiles(qcdb::QcDatabase& db)
{
    const qcdb::ConnectionInfo& info = db.info();
    if (db.backend() == qcdb::Backend::SQLite) {
        // For SQLite the host field holds the path of the database file. Sizes are rounded up to
        // whole KB in both branches: 1025 bytes show as 2 KB, and 0 stays 0.
        const QFileInfo fi(info.host);
        return {fi.completeBaseName() + "  크기:" + QString::number((fi.size() + 1023) / 1024) + " KB" +
                "  위치:" + fi.absoluteFilePath()};
    }
    const QString name = db.scalar("SELECT current_database()").toString();
    const qint64 size = db.scalar("SELECT pg_database_size(current_database())").toLongLong();
    return {name + "  크기:" + QString::number((size + 1023) / 1024) + " KB" + "  위치:" + info.host + "," +
            QString::number(info.port)};
}

QString Backup_PgDumpProgram()
{
    // The search path wins; the version folders are tried only after it, in reverse name order, so
    // 16 comes before 15. If none has an executable, the empty result makes dumpPostgres report
    // the missing program.
    QString p = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!p.isEmpty())
        return p;
    const QStringList versions =
        QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& v : versions) {
        p = "/usr/lib/postgresql/" + v + "/bin/pg_dump";
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return {};
}

bool Backup_Run(qcdb::QcDatabase& db, const QString& folder, const QString& fileName, QString* error,
                const BackupProgress& progress)
{
    // A caller may pass null for error; the local string then takes the texts, so the steps below
    // can write without checking.
    QString dummy;
    if (!error)
        error = &dummy;
    if (!QDir(folder).exists()) {
        *error = QStringLiteral("백업할 경로가 없습니다: ") + folder;
        return false;
    }
    // Everything before the first dot names the packed file: "day.ZIP" holds "day.db" or
    // "day.sql". A name such as ".ZIP" has nothing there and is refused.
    const QString base = fileName.section('.', 0, 0);
    if (base.isEmpty()) {
        *error = QStringLiteral("파일이름이 올바르지 않습니다!.");
        return false;
    }
    // The folder and the dump in it vanish when this function returns. It must outlive zip_close,
    // which is what reads the dump.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        *error = temp.errorString();
        return false;
    }
    const bool sqlite = db.backend() == qcdb::Backend::SQLite;
    const QString entry = base + (sqlite ? ".db" : ".sql");
    const QString dump = temp.filePath(entry);
    if (!(sqlite ? dumpSqlite(db, dump, error) : dumpPostgres(db, dump, error)))
        return false;

    // The archive holds the whole database, the staff's approval passwords with it: its owner's only. The archive
    // library writes a new archive under a temporary name and gives it the mode of the file it replaces, so the file
    // is made (or narrowed) first and the archive has the owner's mode from its first byte.
    const QString archivePath = QDir(folder).filePath(fileName);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Remembered so that a failure removes only a file made here; an archive that was there before
    // is not deleted by dropMade.
    const bool existed = QFile::exists(archivePath);
    if (!existed) {
        QFile made(archivePath);
        if (!made.open(QIODevice::WriteOnly) || !made.setPermissions(ownerOnly)) {
            *error = made.errorString() + ": " + archivePath;
            return false;
        }
    } else {
        QFile::setPermissions(archivePath, ownerOnly);
    }
    auto dropMade = [&] {
        if (!existed)
            QFile::remove(archivePath);
    };
    const QByteArray archive = QFile::encodeName(archivePath);
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive; without it the entries of an earlier backup under
    // the same name would stay beside the new one.
    zip_t* za = zip_open(archive.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        *error = QString::fromLocal8Bit(zip_error_strerror(&ze)) + ": " + QDir(folder).filePath(fileName);
        zip_error_fini(&ze);
        dropMade();
        return false;
    }
    // This only describes the file; its contents are read at closing.
    zip_source_t* src = zip_source_file(za, QFile::encodeName(dump).constData(), 0, 0);
    const QByteArray entryName = entry.toUtf8();
    const zip_int64_t index =
        src ? zip_file_add(za, entryName.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    // A successful add hands the source to the archive, so it is freed here only when the add
    // failed. The error text is taken first, because zip_discard frees the archive it comes from.
    if (index < 0) {
        *error = QString::fromLocal8Bit(zip_strerror(za));
        if (src)
            zip_source_free(src);
        zip_discard(za);
        dropMade();
        return false;
    }
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    ProgressState state{&progress};
    // The packing happens in zip_close, so the callback is registered before it, with steps of
    // 0.01, about one percent. The state lives on this stack frame, which is enough because
    // closing ends before the function does.
    zip_register_progress_callback_with_state(za, 0.01, zipProgress, nullptr, &state);
    // A failed close leaves the archive handle open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        *error = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        dropMade();
        return false;
    }
    if (!QFile::setPermissions(archivePath, ownerOnly)) {
        *error = QStringLiteral("백업 파일의 권한을 바꿀 수 없습니다: ") + archivePath;
        return false;
    }
    return true;
}
