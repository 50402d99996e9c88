/*
 * Holds the one list of site adapters and runs a day's import through one of them. An option value
 * leads to an importer name and from there to the adapter, whose data describes the source:
 * patterns, columns, cleaning steps and hooks. planAdapterImport expands the patterns, checks that
 * the source is there, lets the reader of the adapter's kind fill a table, and hands the mapped
 * rows to dayPlanMergeAll. Each check before the merge returns early, so the merge starts only
 * with a table that has rows and the required columns.
 */
#include "shipping/dayplan/core/PlanAdapters.h"

#include "framework/core/DigitRules.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"

#include <QDate>
#include <QFileInfo>

namespace shipping {

namespace {

// The kinds whose source is a single file that must exist before the reader is called.
bool isTextKind(PlanSourceKind kind)
{
    return kind == PlanSourceKind::FixedWidth || kind == PlanSourceKind::CutFields ||
           kind == PlanSourceKind::Delimited || kind == PlanSourceKind::Workbook;
}

QString failure(const QString& source, const QString& detail)
{
    return source + QStringLiteral(" 자료를 가져올수 없습니다.\n") + detail;
}

// The pointers lead into the adapter passed in, so the list must not outlive it.
QList<const PlanField*> fieldsOf(const PlanAdapter& a)
{
    return {&a.customer, &a.site, &a.designCode, &a.mixCode, &a.planned, &a.shipped, &a.planNo, &a.binder1};
}

} // namespace

const QList<PlanAdapter>& planAdapters()
{
    // Built on the first call and never changed afterwards, which keeps the pointers handed out by
    // planAdapterByHandler valid.
    static const QList<PlanAdapter> all = [] {
        QList<PlanAdapter> list;
        list << planAdaptersDatabase() << planAdaptersParadox() << planAdaptersText() << planAdaptersAccess();
        // The dispatch's order, so that a listing of the adapters reads as the dispatch tries them.
        const QStringList order = {"TobenSanup_BtnClick",     "TobenSanupSql_BtnClick", "BedanSanup_BtnClick",
                                   "Nubel_BtnClick",          "Tobenciment_BtnClick",   "Kit_BtnClick",
                                   "SeronCon_BtnClick",       "Buramix_BtnClick",       "PielCiment_BtnClick",
                                   "Kion_Muka_BtnClick",      "FreeEnter_BtnClick",     "RabenSanup_BtnClick",
                                   "Jibel_Daekwang_BtnClick", "Koren_BtnClick",         "Okyung_BtnClick",
                                   "Kimac_BtnClick",          "Mukaremi_BtnClick",      "DehanSystem_BtnClick"};
        // A handler that the order does not name has index -1 and so sorts before all named ones;
        // the stable sort keeps such adapters in the order they were added.
        std::stable_sort(list.begin(), list.end(), [&](const PlanAdapter& a, const PlanAdapter& b) {
            return order.indexOf(a.handler) < order.indexOf(b.handler);
        });
        return list;
    }();
    return all;
}

const PlanAdapter* planAdapterByHandler(const QString& handler)
{
    for (const PlanAdapter& a : planAdapters()) {
        if (a.handler == handler)
            return &a;
    }
    return nullptr;
}

const PlanAdapter* planAdapter(const QString& optionValue)
{
    const DayPlanImporter importer = dayPlanImporter(optionValue);
    return importer.name.isEmpty() ? nullptr : planAdapterByHandler(importer.name);
}

PlanKindReader planKindReader(PlanSourceKind kind)
{
    // A new kind needs its case here; without one the import ends with just the adapter's handler
    // name as its detail.
    switch (kind) {
    case PlanSourceKind::FixedWidth:
        return planReadFixedWidth;
    case PlanSourceKind::CutFields:
        return planReadCutFields;
    case PlanSourceKind::Delimited:
        return planReadDelimited;
    case PlanSourceKind::Workbook:
        return planReadWorkbook;
    case PlanSourceKind::AliasDatabase:
        return planReadAliasDatabase;
    case PlanSourceKind::SqlServer:
        return planReadSqlServer;
    case PlanSourceKind::Firebird:
        return planReadFirebird;
    case PlanSourceKind::ParadoxAlias:
        return planReadParadoxAlias;
    case PlanSourceKind::ParadoxFolder:
        return planReadParadoxFolder;
    case PlanSourceKind::Access:
        return planReadAccess;
    }
    return nullptr;
}

QString planExpand(const QString& pattern, const QString& day, const PlanSettings& settings)
{
    // The parsed date serves only {YYYY_MM_DD}; the other date tokens cut the text at fixed places
    // and so need "yyyy-mm-dd". For 2024-03-05, "{YYYY}/{MM}{DD}.txt" gives "2024/0305.txt".
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    const QString yyyy = day.left(4), mm = day.mid(5, 2), dd = day.mid(8, 2);
    QString out;
    out.reserve(pattern.size() + 32);
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'{') {
            out += pattern[i];
            continue;
        }
        const int end = int(pattern.indexOf(u'}', i + 1));
        // A brace that is never closed is no token: the rest of the pattern is copied as it
        // stands.
        if (end < 0) {
            out += pattern.mid(i);
            break;
        }
        const QString token = pattern.mid(i + 1, end - i - 1);
        if (token == u"YYYY")
            out += yyyy;
        else if (token == u"MM")
            out += mm;
        else if (token == u"DD")
            out += dd;
        else if (token == u"YYYYMM")
            out += yyyy + mm;
        else if (token == u"YYYYMMDD")
            out += yyyy + mm + dd;
        else if (token == u"YYYY-MM-DD")
            out += day;
        else if (token == u"YYYY_MM_DD")
            out += d.isValid() ? d.toString(QStringLiteral("yyyy_MM_dd")) : QString(day).replace(u'-', u'_');
        else
            out += settings.value(token);
        // Continues behind the closing brace. The inserted text is not scanned again, so braces
        // inside a setting's value stay as they are.
        i = end;
    }
    return out;
}

QString planDesignCode(const QString& text)
{
    return FormatNumber(QStringLiteral("0"), StrToFloatSafe(text));
}

QString planClean(const QString& text, unsigned steps)
{
    QString s = text;
    // The steps are bit flags applied in the fixed order below, however they are combined.
    // Trimming comes first because a leading blank would make BeforeBlank return an empty text.
    // DesignCode alone does not trim here.
    if (steps & (Trim | BeforeBlank | AfterBlank | Fit | First24 | Last4))
        s = s.trimmed();
    if (steps & BeforeBlank) {
        const int blank = int(s.indexOf(u' '));
        if (blank >= 0)
            s = s.left(blank);
    }
    // "24 A" gives "A", and a text without a blank stays whole. After BeforeBlank no blank is
    // left, so with both flags set this step changes nothing.
    if (steps & AfterBlank) {
        const int blank = int(s.indexOf(u' '));
        if (blank >= 0)
            s = s.mid(blank + 1);
    }
    // The width is the text's own length in CP949 bytes, where a Hangul syllable takes two: "서울 A"
    // is 6, though it has four characters.
    if (steps & Fit)
        s = PadText(s, int(qcdb::toCp949(s).size()), QStringLiteral("L")).trimmed();
    if (steps & First24)
        s = PadText(s, 24, QStringLiteral("L")).trimmed();
    if (steps & Last4)
        s = s.right(4).trimmed();
    // Runs last so that it converts the text already cut: with Last4, "10240024" is first
    // shortened to "0024".
    if (steps & DesignCode)
        s = planDesignCode(s);
    return s;
}

DayPlanImportRow planMapRow(const PlanAdapter& a, const erpdb::SourceTable& table, int row, DayPlanImportMode mode)
{
    // A field without a column name is one the adapter does not supply; it gives an empty text
    // instead of a lookup.
    auto take = [&](const PlanField& f) {
        if (f.column.isEmpty())
            return QString();
        return planClean(table.value(row, table.column(f.column)), f.steps);
    };
    DayPlanImportRow r;
    r.mode = mode;
    r.customer = take(a.customer);
    r.site = take(a.site);
    r.designCode = take(a.designCode);
    r.mixCode = take(a.mixCode);
    r.plannedQt = take(a.planned);
    r.shippedQt = take(a.shipped);
    r.planNo = take(a.planNo);
    r.binder1 = take(a.binder1);
    r.match = a.match;
    // The vendor's mix code is only the fallback: the QC mix design of the design code decides when it has one.
    r.mixFromQc = true;
    return r;
}

QStringList planMissingColumns(const PlanAdapter& a, const erpdb::SourceTable& table)
{
    QStringList missing;
    if (a.columnsOptional)
        return missing;
    // Fields without a column name are not required. Two fields may read the same column with
    // different steps, so a missing column is listed once.
    for (const PlanField* f : fieldsOf(a)) {
        if (!f->column.isEmpty() && table.column(f->column) < 0 && !missing.contains(f->column))
            missing << f->column;
    }
    return missing;
}

QString planMissingKeyMessage(const QString& fileName, const QString& key)
{
    return QFileInfo(fileName).fileName() + QStringLiteral("의 ") + key +
           QStringLiteral(" 값이 설정이 안되어있습니다. 관리자에게 문의 하세요!");
}

QString PlanImport::expand(const QString& pattern) const
{
    return planExpand(pattern, day, settings);
}

// The values are texts in the order of the adapter's binds, which must therefore match the order
// of the parameters in its statement.
QList<QVariant> PlanImport::bindValues() const
{
    QList<QVariant> values;
    for (const QString& b : adapter.binds)
        values << QVariant(expand(b));
    return values;
}

QString PlanImport::localFolder() const
{
    return settings.localPath(folder);
}

QString PlanImport::localFile() const
{
    // A workbook the user chose is a path of this machine already.
    return adapter.kind == PlanSourceKind::Workbook ? file : settings.localPath(file);
}

DayPlanImportOutcome planAdapterImport(const PlanAdapter& adapter, qcdb::QcDatabase& qc, QcGridModel& plan,
                                       const DayPlanContext& ctx, const QString& day, DayPlanImportMode mode,
                                       const PlanHooks& hooks, const QString& settingsFile)
{
    DayPlanImportOutcome out;
    QString message;
    PlanSettings settings = PlanSettings::load(settingsFile.isEmpty() ? PlanSettings::defaultFileName() : settingsFile,
                                               adapter.settings, &message);
    if (!message.isEmpty())
        out.messages << message; // the defaults serve this import all the same
    // Stops at the first key that is absent or holds only blanks, before any folder, file or
    // database is touched.
    for (const QString& key : adapter.requiredKeys) {
        if (settings.value(key).trimmed().isEmpty()) {
            out.messages << planMissingKeyMessage(settings.fileName(), key);
            return out;
        }
    }

    // The import is built with folder and file still empty, because expand needs its day and
    // settings to work them out.
    PlanImport imp{adapter, settings, qc, plan, ctx, day, mode, hooks, TERPSetData::instance(), {}, {}};
    imp.folder = imp.expand(adapter.folder);
    imp.file = imp.expand(adapter.file);

    // Placeholders are filled when the message is said, so {file} names the workbook chosen by
    // then. An empty pattern adds no message, and the import can then end silently.
    auto say = [&](const QString& pattern) {
        if (!pattern.isEmpty())
            out.messages << QString(pattern)
                                .replace(QStringLiteral("{folder}"), imp.folder)
                                .replace(QStringLiteral("{file}"), imp.file);
    };

    if (adapter.kind == PlanSourceKind::Workbook) {
        // The user's choice replaces the expanded file pattern. Without a chooser, or with an
        // empty answer, the import ends here.
        imp.file = hooks.chooseWorkbook ? hooks.chooseWorkbook(QStringLiteral("*.XLS")) : QString();
        if (imp.file.isEmpty()) {
            say(adapter.fileMissing);
            return out;
        }
    }
    // An adapter without a folder pattern skips this check; a pattern that expands to nothing
    // counts as a missing folder.
    if (!adapter.folder.isEmpty() && (imp.folder.isEmpty() || !QFileInfo(imp.localFolder()).isDir())) {
        say(adapter.folderMissing);
        return out;
    }
    if (isTextKind(adapter.kind) && !QFileInfo(imp.localFile()).isFile()) {
        say(adapter.fileMissing);
        return out;
    }

    const PlanKindReader reader = planKindReader(adapter.kind);
    const erpdb::SourceRead read = reader ? reader(imp) : erpdb::SourceRead{{}, adapter.handler};
    if (!read.ok()) {
        out.messages << read.message;
        return out;
    }
    if (!read.notice.isEmpty())
        out.messages << read.notice; // the lines that were read are imported all the same
    const erpdb::SourceTable& table = read.table;
    const QStringList missing = planMissingColumns(adapter, table);
    if (!missing.isEmpty()) {
        out.messages << failure(table.source, missing.join(QStringLiteral(", ")) + QStringLiteral(" 항목이 없습니다."));
        return out;
    }
    // Holds indexes into the table, not rows. If row 1 of four is skipped, the list is 0, 2, 3,
    // and delivery 1 of the merge is table row 2.
    QList<int> rows;
    for (int r = 0; r < table.rows.size(); ++r) {
        if (adapter.skipBlankFirst && table.value(r, 0).trimmed().isEmpty())
            continue;
        rows << r;
    }
    if (rows.isEmpty()) {
        say(adapter.emptyMessage);
        return out;
    }
    // The variable may still hold the settings message shown above; without clearing it, a hook
    // that refuses without a text would show that message twice.
    message.clear();
    if (adapter.readHook && !adapter.readHook(imp, table, &message)) {
        if (!message.isEmpty())
            out.messages << message;
        return out;
    }
    // Counts the rows kept after skipping blank ones; the early returns above leave it at 0.
    out.rowsRead = int(rows.size());
    dayPlanMergeAll(
        qc, plan, ctx, int(rows.size()),
        [&](int i, DayPlanImportRow& row, QString* stop) {
            // The row is mapped before the hook runs, so the hook gets the cleaned values and can
            // change them. It also gets the table row number, rows[i], for columns the mapping
            // does not take.
            row = planMapRow(adapter, table, rows[i], mode);
            return !adapter.rowHook || adapter.rowHook(imp, table, rows[i], row, stop);
        },
        out);
    return out;
}

} // namespace shipping
