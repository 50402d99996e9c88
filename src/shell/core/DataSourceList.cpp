#include "shell/core/DataSourceList.h"

#include "erpdb/core/DemoController.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/PrivateFile.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/core/DemoPhotos.h"
#include "shell/core/TTEAEncryptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Empty lines after the caption line are dropped, the others trimmed.
QStringList withoutEmptyEntries(QStringList lines)
{
    for (qsizetype i = lines.size() - 1; i >= 1; --i) {
        lines[i] = lines[i].trimmed();
        if (lines[i].isEmpty())
            lines.removeAt(i);
    }
    return lines;
}

} // namespace

QStringList Ckg_Decode(const QByteArray& fileLine)
{
    QByteArray bytes;
    bytes.reserve(fileLine.size() / 2);
    for (qsizetype i = 0; i + 1 < fileLine.size(); i += 2) {
        const int hi = hexDigit(fileLine[i]), lo = hexDigit(fileLine[i + 1]);
        bytes.append(char(hi < 0 || lo < 0 ? 0 : hi * 16 + lo));
    }
    QByteArray plain = TTEAEncryptor::DecryptString(bytes, CkgKey);
    const qsizetype zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    QString text = qcdb::fromCp949(plain);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split('\n');
    if (text.endsWith('\n'))
        lines.removeLast();
    return lines;
}

QByteArray Ckg_Encode(const QStringList& list)
{
    QString text;
    for (const QString& line : withoutEmptyEntries(list))
        text += line + QStringLiteral("\r\n");
    return TTEAEncryptor::EncryptString(qcdb::toCp949(text), CkgKey).toHex().toUpper();
}

void Ckg_Load(const QString& fileName, QStringList& target, CkgMode mode)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    QStringList lines = withoutEmptyEntries(Ckg_Decode(line));
    if (mode == CkgMode::Combo && lines.size() > 1)
        lines.removeFirst();
    target = lines;
}

bool Ckg_Save(const QString& fileName, const QStringList& list, QString* error)
{
    // The path list holds the connection strings with their logins: only the owner may read it.
    QString why;
    if (!qcdb::writeOwnerOnlyFile(fileName, Ckg_Encode(list), &why)) {
        if (error)
            *error = fileName + ": " + why;
        return false;
    }
    return true;
}

QString Db_Nm_FileName()
{
    return IniPath + QStringLiteral("DB_NM.ckg");
}

QString Db_Path_FileName()
{
    return IniPath + QStringLiteral("DB_PATH.ckg");
}

void Db_Nm_Load(QStringList& target, CkgMode mode)
{
    Ckg_Load(Db_Nm_FileName(), target, mode);
}

void Db_Path_Load(QStringList& target, CkgMode mode)
{
    Ckg_Load(Db_Path_FileName(), target, mode);
}

int DataSource_SelectIndex(const QStringList& names, const QStringList& programArgs, int remembered,
                           const QString& lastUsed)
{
    if (names.isEmpty())
        return -1;
    const auto find = [&names](const QString& name) {
        const QString wanted = name.toUpper();
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].toUpper() == wanted)
                return int(i);
        return -1;
    };
    if (programArgs.size() == 2)
        return std::max(find(programArgs[1]), 0);
    if (remembered >= 0 && remembered < names.size())
        return remembered;
    return lastUsed.trimmed().isEmpty() ? 0 : std::max(find(lastUsed.trimmed()), 0);
}

namespace {

QString lastUsedFileName()
{
    return IniPath + QStringLiteral("DB_LAST.ini");
}

} // namespace

QString DataSource_LastUsed()
{
    if (!QFile::exists(lastUsedFileName()))
        return {};
    QSettings ini(lastUsedFileName(), QSettings::IniFormat);
    return ini.value(QStringLiteral("LOGIN/DataSource")).toString().trimmed();
}

bool DataSource_SetLastUsed(const QString& name)
{
    QSettings ini(lastUsedFileName(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("LOGIN/DataSource"), name.trimmed());
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString DataSource_LoginString(const QString& stored)
{
    QString s = stored;
    if (!s.contains(QStringLiteral("Password=qolbinxaz")))
        s += QStringLiteral(";Password=qolbinxaz");
    const auto replaceFirst = [&s](const QString& from, const QString& to) {
        const qsizetype at = s.indexOf(from);
        if (at >= 0)
            s.replace(at, from.size(), to);
    };
    replaceFirst(QStringLiteral("User ID=tarvo"), QStringLiteral("User ID=tarvoqc"));
    replaceFirst(QStringLiteral("qolbinxaz"), QStringLiteral("zentulop!&"));
    return s;
}

namespace {

const QString kPasswordMask = QStringLiteral("********");

QStringList passwordKeys()
{
    return {QStringLiteral("Password"), QStringLiteral("Pwd")};
}

} // namespace

QString DataSource_MaskedPassword(const QString& connection)
{
    QString shown = connection;
    for (const QString& key : passwordKeys())
        if (!qcdb::connectionValue(shown, key).isEmpty())
            shown = qcdb::withConnectionValue(shown, key, kPasswordMask);
    return shown;
}

QString DataSource_MaskedInPlace(const QString& connection)
{
    // The entries as the connection string is read: "key=value" up to the next ';' outside a quoted value.
    QString shown = connection;
    const qsizetype n = connection.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = connection.indexOf(u'=', i);
        const qsizetype semi = connection.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = connection.mid(i, eq - i).trimmed();
        qsizetype end = eq + 1;
        while (end < n && connection[end].isSpace())
            ++end;
        if (end < n && (connection[end] == u'"' || connection[end] == u'\'')) {
            const QChar quote = connection[end++];
            while (end < n) {
                if (connection[end] == quote && end + 1 < n && connection[end + 1] == quote) {
                    end += 2;
                } else if (connection[end++] == quote) {
                    break;
                }
            }
        }
        const qsizetype next = connection.indexOf(u';', end);
        end = next < 0 ? n : next;
        if (passwordKeys().contains(key, Qt::CaseInsensitive))
            for (qsizetype k = eq + 1; k < end; ++k)
                if (!connection[k].isSpace())
                    shown[k] = QChar(0x25CF);
        i = end + 1;
    }
    return shown;
}

QString DataSource_EditBehindMask(const QString& real, const QString& after, int cursor)
{
    const QString before = DataSource_MaskedInPlace(real);
    const qsizetype n = before.size();
    const qsizetype m = after.size();
    // What follows the cursor was there before the edit (a key typed, a paste, a deletion leave the cursor at the end
    // of what changed); then the longest unchanged start, then the longest unchanged end of what is left. The marks
    // are all alike: only the cursor tells which of them a deletion took.
    qsizetype tail = m - cursor;
    if (cursor < 0 || tail < 0 || tail > n || before.right(tail) != after.right(tail))
        tail = 0;
    qsizetype head = 0;
    while (head < n - tail && head < m - tail && before[head] == after[head])
        ++head;
    while (head + tail < n && head + tail < m && before[n - tail - 1] == after[m - tail - 1])
        ++tail;
    return real.left(head) + after.mid(head, m - tail - head) + real.right(tail);
}

QString DataSource_LocalQcFile()
{
    return ExePath + QStringLiteral("DATA/QC.db");
}

QString DataSource_LocalErpFile()
{
    return ExePath + QStringLiteral("DATA/ERP.db");
}

bool DataSource_CreateSqlite(const QString& file, bool demo, QString* error)
{
    if (QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("이미 있는 파일입니다: %1").arg(file);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (error)
            *error = QStringLiteral("데이타베이스 파일을 만들 수 없습니다: %1").arg(file);
        return false;
    }
    // Built under another name and renamed once complete: a creation killed halfway leaves no database that looks
    // finished, and the next try builds it again from the beginning.
    const QString building = file + QStringLiteral(".new");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(building + QLatin1String(suffix));
    try {
        auto db = qcdb::QcDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + building, error);
        if (!db)
            return false;
        db->applySchema(qcdb::SchemaSet::Qc, demo ? qcdb::SeedRows::Demo : qcdb::SeedRows::Base);
        db->exec(QStringLiteral("PRAGMA journal_mode=DELETE")); // everything into the one file
    } catch (const qcdb::DbError& e) {
        if (error)
            *error = e.text();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(building + QLatin1String(suffix));
        return false;
    }
    if (!QFile::rename(building, file)) {
        if (error)
            *error = QStringLiteral("데이타베이스 파일을 만들 수 없습니다: %1").arg(file);
        QFile::remove(building);
        return false;
    }
    return true;
}

bool DataSource_EnsureLocal(QString* error)
{
    if (QFile::exists(Db_Nm_FileName()))
        return true;
    QDir().mkpath(IniPath);
    QDir().mkpath(ExePath + QStringLiteral("DATA"));
    const QString qcFile = DataSource_LocalQcFile();
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + qcFile;
    if (!QFile::exists(qcFile)) {
        if (!DataSource_CreateSqlite(qcFile, true, error))
            return false;
    } else {
        try {
            // The local database is only ever made here, with its demo data; one without it was left by a first
            // start that an earlier version could not finish, and gets its demo data now.
            auto db = qcdb::QcDatabase::open(connection, error);
            if (!db)
                return false;
            db->applySchema(qcdb::SchemaSet::Qc, true);
        } catch (const qcdb::DbError& e) {
            if (error)
                *error = e.text();
            return false;
        }
    }
    // The demo's outside databases: its ERP is the stand-in beside the QC database. A site's own file is never
    // replaced.
    const QString aliases = qcdb::dbAliasPath(IniPath);
    if (!QFile::exists(aliases)) {
        const QString text =
            QStringLiteral("; 출하 및 영업 ERP: 데모에서는 QC 데이타베이스 옆의 ERP 파일\n[TARVOERPPRO]\n"
                           "Connection=Provider=SQLite;Data Source=") +
            DataSource_LocalErpFile() + "\n" +
            // The 새한디지탈 batching controllers' MySQL databases, one per BP; the login is kept with the transfer
            // settings (INI/배합비전송기준.ini, DbUserName and DbPassword), not here.
            QStringLiteral(
                "; 새한디지탈 배치플랜트 제어기 (MySQL): 로그인은 배합비전송기준.ini의 DbUserName/DbPassword\n"
                "[Tarvo_Sehan_Myodbc_A]\nConnection=Provider=MySQL;Data Source=127.0.0.1,3306;"
                "Initial Catalog=sehan_a\n"
                "[Tarvo_Sehan_Myodbc_B]\nConnection=Provider=MySQL;Data Source=127.0.0.1,3306;"
                "Initial Catalog=sehan_b\n");
        QString why;
        if (!qcdb::writeOwnerOnlyFile(aliases, text.toUtf8(), &why)) {
            if (error)
                *error = QStringLiteral("%1 파일을 저장할 수 없습니다: %2").arg(aliases, why);
            return false;
        }
    }
    DemoPhotos_Place(ExePath + QStringLiteral("DATA/PHOTO/"));
    // The demo plant's batching controller file and the settings that point the batch import at it.
    if (!erpdb::demoController_Place(ExePath, IniPath, error))
        return false;
    // The path list first: a names list without its paths would offer a data source that cannot connect.
    return Ckg_Save(Db_Path_FileName(), {QStringLiteral("경로"), connection}, error) &&
           Ckg_Save(Db_Nm_FileName(), {QStringLiteral("데이타명"), QStringLiteral("LOCAL")}, error);
}
