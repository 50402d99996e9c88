// The adapters that read another vendor's Paradox tables: one table in the folder of a DBALIAS.ini alias (누벨's gg.db,
// the day's rows chosen by a column), or one table per day in a folder (프리엔터's S<yyyy_MM_dd>.db).
#include "erpdb/core/ParadoxTable.h"
#include "qcdb/core/DbAlias.h"
#include "shipping/dayplan/core/PlanAdapters.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace shipping {

namespace {

const QString kPath = QStringLiteral("경로");
const QString kAlias = QStringLiteral("DbAlias");

PlanField col(const char* column, unsigned steps = 0)
{
    return {QString::fromUtf8(column), steps};
}

QString say(const QString& pattern, const PlanImport& imp)
{
    return QString(pattern).replace(QStringLiteral("{folder}"), imp.folder).replace(QStringLiteral("{file}"), imp.file);
}

// A Paradox table has no statement: the adapter's condition ("Yjdate = ?", several joined by AND) keeps the rows
// whose column holds the bound value, blanks around the cell's text ignored. A column the table lacks is named.
erpdb::SourceRead keepRowsWhere(erpdb::SourceRead read, const PlanImport& imp)
{
    const QString condition = imp.adapter.statement.trimmed();
    if (!read.ok() || condition.isEmpty())
        return read;
    const QStringList parts =
        condition.split(QRegularExpression(QStringLiteral("\\s+AND\\s+"), QRegularExpression::CaseInsensitiveOption));
    const QList<QVariant> values = imp.bindValues();
    QList<QPair<int, QString>> tests;
    for (int i = 0; i < parts.size(); ++i) {
        const QString column = parts[i].section(u'=', 0, 0).trimmed();
        const int c = read.table.column(column);
        if (c < 0) {
            read.message = read.table.source + QStringLiteral(": ") + column + QStringLiteral(" 항목이 없습니다.");
            read.table.rows.clear();
            return read;
        }
        tests.append({c, i < values.size() ? values[i].toString() : QString()});
    }
    QList<QStringList> kept;
    for (int r = 0; r < read.table.rows.size(); ++r) {
        bool all = true;
        for (const auto& [c, value] : tests)
            all = all && read.table.value(r, c).trimmed() == value;
        if (all)
            kept << read.table.rows[r];
    }
    read.table.rows = kept;
    return read;
}

// The table's file in a folder of this machine, its name matched without letter case.
erpdb::SourceRead readTableIn(const QString& localFolder, const QString& fileName, const PlanImport& imp)
{
    const QString path = erpdb::findTableFile(localFolder, fileName);
    if (path.isEmpty())
        return {{}, say(imp.adapter.fileMissing, imp)};
    erpdb::SourceRead read = erpdb::readParadoxTable(path);
    read.table.source = imp.file; // messages name the file as the site knows it
    if (!read.ok())
        read.message.replace(path, imp.file);
    return keepRowsWhere(read, imp);
}

} // namespace

QList<PlanAdapter> planAdaptersParadox()
{
    QList<PlanAdapter> list;
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("누벨");
        a.handler = QStringLiteral("Nubel_BtnClick");
        a.kind = PlanSourceKind::ParadoxAlias;
        // 경로 is kept in the file for the vendor's program; the table is found through the alias.
        a.settings = {{kPath, QStringLiteral("c:\\Siljuk\\db\\")}, {kAlias, QStringLiteral("GGCODE")}};
        a.folderMissing = QStringLiteral("출하관리 프로그램이 없습니다. 출하자료를 가져올수 없습니다.");
        a.file = QStringLiteral("gg.db");
        a.fileMissing = QStringLiteral("{file} 파일을 찾을수가 없습니다.");
        a.statement = QStringLiteral("Yjdate = ?");
        a.binds = {QStringLiteral("{YYYY-MM-DD}")};
        a.customer = col("Ggname", Trim);
        a.site = col("Hjname", Trim);
        a.designCode = col("Bhcode", DesignCode);
        a.planned = col("Yjm3");
        a.shipped = col("Sam3");
        a.planNo = col("YJNUM");
        list << a;
    }
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("프리엔터");
        a.handler = QStringLiteral("FreeEnter_BtnClick");
        a.kind = PlanSourceKind::ParadoxFolder;
        a.settings = {{kPath, QStringLiteral("c:\\FreeEnter\\생산현황관리\\Schdule\\")}};
        a.folder = QStringLiteral("{경로}");
        a.folderMissing = QStringLiteral("{folder} 경로를 찾을수가 없습니다.");
        a.file = QStringLiteral("{경로}S{YYYY_MM_DD}.db");
        a.fileMissing = QStringLiteral("{file} 파일을 찾을수가 없습니다.");
        a.customer = col("판매처", Trim);
        a.site = col("납품처", Trim);
        a.designCode = col("배합NO", DesignCode);
        a.planned = col("예정량");
        a.shipped = col("출하량");
        a.planNo = col("예정NO");
        list << a;
    }
    return list;
}

// The alias (DbAlias) names a Paradox folder of INI/DBALIAS.ini, the file beside the settings file. An empty alias
// takes the adapter's default and is written back, so that the site sees which alias is looked for.
erpdb::SourceRead planReadParadoxAlias(PlanImport& imp)
{
    QString alias = imp.settings.value(kAlias).trimmed();
    if (alias.isEmpty()) {
        for (const PlanSettingDefault& d : imp.adapter.settings)
            if (d.key == kAlias)
                alias = d.value;
        imp.settings.write(kAlias, alias);
    }
    const qcdb::DbAliasFile aliases(qcdb::dbAliasPath(QFileInfo(imp.settings.fileName()).absolutePath()));
    if (alias.isEmpty() || !aliases.exists(alias))
        return {{}, say(imp.adapter.folderMissing, imp)};
    if (!aliases.isParadoxFolder(alias))
        return {{},
                QStringLiteral("DBALIAS.ini의 %1 별칭이 파라독스 폴더가 아닙니다. 출하자료를 가져올수 없습니다.")
                    .arg(alias)};
    QString folder = aliases.paradoxFolder(alias);
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    imp.folder = folder;
    imp.file = folder + imp.file;
    const QString local = imp.settings.localPath(folder);
    if (folder.isEmpty() || !QFileInfo(local).isDir())
        return {{}, QStringLiteral("%1 별칭의 %2 경로를 찾을수가 없습니다.").arg(alias, folder)};
    return readTableIn(local, imp.expand(imp.adapter.file), imp);
}

// The day's table in the folder of 경로 (checked by the import before): S, the day with underscores, ".db".
erpdb::SourceRead planReadParadoxFolder(PlanImport& imp)
{
    if (!QDate::fromString(imp.day, QStringLiteral("yyyy-MM-dd")).isValid())
        return {{}, QStringLiteral("%1 는 올바른 날짜가 아닙니다. 출하자료를 가져올수 없습니다.").arg(imp.day)};
    if (imp.settings.value(kPath).trimmed().isEmpty())
        return {{}, planMissingKeyMessage(imp.settings.fileName(), kPath)};
    return readTableIn(imp.localFolder(), QFileInfo(imp.localFile()).fileName(), imp);
}

} // namespace shipping
