#include "qcdb/core/RecordFamily.h"

#include "qcdb/core/PreparedWrites.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDeferred.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <optional>
#include <utility>

namespace qcdb {

namespace {

const QStringList kKeys = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                           QStringLiteral("IN_CD")};

QVariant columnValue(const ColumnDef& col, const QString& text)
{
    if (!col.isText() && text.trimmed().isEmpty())
        return QVariant();
    return text;
}

const ColumnDef* findColumn(const QList<ColumnDef>& cols, const QString& name)
{
    for (const ColumnDef& c : cols) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Rows of the document that belong to the table: every row of a flat document, the rows of the table's group in
// a grouped one.
QList<SaveRow> rowsFor(const SaveDocument& doc, const QString& table)
{
    return doc.isGrouped() ? documentRows(doc, table) : doc.allRows();
}

QString keyValue(ProcContext& ctx, const SaveRow& row, const QString& key)
{
    if (row.has(key))
        return row.value(key);
    if (key == "부문코드")
        return ctx.has("@AS_BuMunCode") ? ctx.text("@AS_BuMunCode") : ctx.text("@AS_BUMUNCODE");
    return ctx.text("@AS_" + key);
}

// The statements the list and record procedures read with. The record and the page anchor are read by the full
// key, which the primary key serves; a page walks the list index (key, date, code) in order.
QString recordSql(const RecordFamilyDef& def)
{
    return "SELECT * FROM " + def.table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?";
}

QString anchorSql(const RecordFamilyDef& def)
{
    return "SELECT " + def.dateColumn + " FROM " + def.table +
           " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?";
}

// work: "=NEXT", "NEXT" or "PRE"; without a reference the first page.
// The lot filter ignores the case of Latin letters on both databases, as SQLite's LIKE does; PostgreSQL needs ILIKE
// for that.
QString pageSql(const RecordFamilyDef& def, const QString& work, bool hasRef, bool lotFilter, bool itemFilter,
                Backend backend = Backend::SQLite)
{
    QStringList where{QStringLiteral("부문코드 = ?"), QStringLiteral("SUBSITE_CD = ?"),
                      QStringLiteral("PRODUCT_CD = ?")};
    if (lotFilter)
        where << def.lotColumn + (backend == Backend::PostgreSQL ? " ILIKE" : " LIKE") + " ? ESCAPE '!'";
    if (itemFilter)
        where << def.itemColumn + " = ?";
    const QString d = def.dateColumn;
    const bool ascending = hasRef && work == "PRE";
    if (hasRef) {
        if (work == "PRE")
            where << "(" + d + ", IN_CD) > (?, ?)";
        else if (work == "NEXT")
            where << "(" + d + ", IN_CD) < (?, ?)";
        else
            where << "(" + d + ", IN_CD) <= (?, ?)";
    }
    const QString order = ascending ? " ASC" : " DESC";
    return "SELECT * FROM " + def.table + " WHERE " + where.join(" AND ") + " ORDER BY " + d + order + ", IN_CD" +
           order + " LIMIT " + QString::number(def.pageSize);
}

constexpr int kMaxRedraws = 100000;

int insertProc(const RecordFamilyDef& def, ProcContext& ctx)
{
    const SaveDocument doc = procDocument(ctx, QStringLiteral("@MYXML"), DocumentNeed::Required);
    const QList<SaveRow> rows = rowsFor(doc, def.table);
    QString lastCode;
    for (const SaveRow& row : rows) {
        QString progCd = row.has("PROG_CD") ? row.value("PROG_CD") : ctx.text("@AS_PROG_CD");
        if (progCd.isEmpty())
            progCd = def.table;
        QList<QPair<QString, QString>> fields;
        QVariantList key;
        for (const QString& k : kKeys.mid(0, 3)) {
            fields.append({k, keyValue(ctx, row, k)});
            key << keyValue(ctx, row, k);
        }
        // A number already in use here (a counter set back, codes brought in from elsewhere) is passed over: the
        // insert would fail on the key and roll the counter back with it, and every later save would fail the same.
        QString code;
        for (int tries = 0;; ++tries) {
            code = newRecordCode(ctx.db, progCd, QDate::currentDate().toString("yyyy-MM-dd"));
            if (!ctx.db.scalar(recordSql(def), key + QVariantList{code}).isValid())
                break;
            if (tries >= kMaxRedraws)
                throw DbError(QStringLiteral("채번실패"));
        }
        fields.append({QStringLiteral("IN_CD"), code});
        fields.append({QStringLiteral("PROG_CD"), progCd});
        for (const SaveField& f : row.fields) {
            if (!kKeys.contains(f.name, Qt::CaseInsensitive) && f.name.compare("PROG_CD", Qt::CaseInsensitive) != 0)
                fields.append({f.name, f.value});
        }
        insertRecordRow(ctx.db, def.table, fields);
        lastCode = code;
    }
    procFinish(ctx, 0);
    ctx.setOutput("@RS_IN_CD", lastCode);
    return 0;
}

int updateProc(const RecordFamilyDef& def, ProcContext& ctx)
{
    const SaveDocument doc = procDocument(ctx, QStringLiteral("@MYXML"), DocumentNeed::Required);
    const QList<SaveRow> heads = rowsFor(doc, def.table);
    // Rows are saved under one record: the document has to name it.
    if (!def.rows.isEmpty() && (heads.isEmpty() || keyValue(ctx, heads.first(), "IN_CD").trimmed().isEmpty()))
        return procFinish(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
    WriteTransaction tx(ctx.db);
    for (const SaveRow& row : heads) {
        const QString code = keyValue(ctx, row, "IN_CD");
        if (code.isEmpty())
            return procFinish(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
        SaveRow sent = row;
        // An erased date is stored empty, never NULL (the list's index needs a value).
        if (def.dateClearable && !row.has(def.dateColumn) &&
            !def.clearableColumns.contains(def.dateColumn, Qt::CaseInsensitive))
            sent.fields.append({def.dateColumn, QStringLiteral("")}); // a null text would bind as NULL
        QStringList whereColumns{QStringLiteral("IN_CD")};
        QVariantList whereBinds{code};
        for (const QString& key : kKeys.mid(0, 3)) {
            const QString v = keyValue(ctx, row, key);
            if (!v.isEmpty()) {
                whereColumns << key;
                whereBinds << v;
            }
        }
        if (ctx.db
                .scalar("SELECT COUNT(*) FROM " + def.table + " WHERE " + whereColumns.join(" = ? AND ") + " = ?",
                        whereBinds)
                .toInt() == 0)
            return procFinish(ctx, 4002, QStringLiteral("수정할 자료가 없습니다."));
        updateRecordRow(ctx.db, def.table, sent, whereColumns, whereBinds, kKeys, def.clearableColumns);
    }
    if (!def.rows.isEmpty()) {
        QVariantList key;
        for (const QString& k : kKeys)
            key << keyValue(ctx, heads.first(), k);
        try {
            for (const RowsFamilyDef& rows : def.rows)
                saveFamilyDocument(ctx.db, rows, key, doc);
        } catch (const RowsRefused& no) {
            return procFinish(ctx, no.refusal.code, no.refusal.message);
        }
    }
    tx.commit();
    procFinish(ctx, 0);
    return 0;
}

int deleteProc(const RecordFamilyDef& def, ProcContext& ctx)
{
    QList<SaveRow> rows;
    if (ctx.has("@MYXML") && !ctx.isNull("@MYXML"))
        rows = rowsFor(procDocument(ctx), def.table);
    else
        rows.append(SaveRow{});
    WriteTransaction tx(ctx.db);
    for (const SaveRow& row : rows) {
        const QString code = keyValue(ctx, row, "IN_CD");
        if (code.isEmpty())
            continue; // nothing to delete for an empty code
        QStringList where{QStringLiteral("IN_CD = ?")};
        QVariantList binds{code};
        for (const QString& key : kKeys.mid(0, 3)) {
            const QString v = keyValue(ctx, row, key);
            if (!v.isEmpty()) {
                where << key + " = ?";
                binds << v;
            }
        }
        QVariantList key;
        for (const QString& k : kKeys)
            key << keyValue(ctx, row, k);
        for (const RowsFamilyDef& family : def.rows)
            deleteFamilyRows(ctx.db, family, key);
        ctx.db.exec("DELETE FROM " + def.table + " WHERE " + where.join(" AND "), binds);
    }
    tx.commit();
    procFinish(ctx, 0);
    return 0;
}

QMutex& familiesMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, RecordFamilyDef>& families()
{
    static QHash<QString, RecordFamilyDef> defs;
    return defs;
}

// One page of the list, newest first. "=NEXT": the page that begins at the reference record (the first page when
// there is none); "NEXT": the page after it; "PRE": the page before it.
int listProc(const RecordFamilyDef& def, ProcContext& ctx)
{
    auto arg = [&](const QString& name, int pos) {
        const QVariant v = ctx.has(name) ? ctx.value(name) : ctx.positional(pos);
        return v.isNull() ? QString() : v.toString();
    };
    const QString dept = arg("BuMunCode", 0);
    const QString site = arg("SUBSITE_CD", 1);
    const QString product = arg("PRODUCT_CD", 2);
    const QString refDate = arg("INSPT_DT", 3);
    const QString refCode = arg("IN_CD", 4);
    // A call without the filters ("…, :IN_CD, :AS_WORK") names its work word and filters nothing.
    const bool shortCall = !ctx.has("AS_LOTNO") && ctx.has("AS_WORK");
    const QString lot = shortCall ? QString() : arg("AS_LOTNO", 5);
    const QString item = shortCall ? QString() : arg("AI_ITEM_CD", 6);
    const QString work = arg("AS_WORK", 7).trimmed().toUpper();

    const bool lotFilter = !lot.isEmpty() && !def.lotColumn.isEmpty();
    const bool itemFilter = !item.isEmpty() && !def.itemColumn.isEmpty();
    QVariantList binds{dept, site, product};
    if (lotFilter)
        binds << "%" + likeLiteral(lot) + "%";
    if (itemFilter)
        binds << item;
    const bool hasRef = !refCode.isEmpty() || !refDate.isEmpty();
    if (hasRef) {
        QString refD = refDate;
        if (refD.isEmpty() && !refCode.isEmpty()) {
            const RowSet r = ctx.db.select(anchorSql(def), {dept, site, product, refCode});
            refD = r.isEmpty() ? QString() : r.text(0, def.dateColumn);
        }
        binds << refD << refCode;
    }
    RowSet rs = ctx.db.select(pageSql(def, work, hasRef, lotFilter, itemFilter, ctx.db.backend()), binds);
    if (hasRef && work == "PRE")
        std::reverse(rs.rows.begin(), rs.rows.end());
    ctx.setRows(rs);
    return 0;
}

// One record by its full key. The older call passes the code first ("Exec <T>_LST02_SP :IN_CD"); the department,
// site and product come by name, so that a code repeated in another site never brings that site's record along. A
// call that names none of them finds the record by its code alone.
int recordProc(const RecordFamilyDef& def, ProcContext& ctx)
{
    const QString code = ctx.has("IN_CD") ? ctx.text("IN_CD") : ctx.positional(0).toString();
    if (!ctx.has("BuMunCode") && !ctx.has("SUBSITE_CD") && !ctx.has("PRODUCT_CD")) {
        ctx.setRows(ctx.db.select("SELECT * FROM " + def.table + " WHERE IN_CD = ?", {code}));
        return 0;
    }
    ctx.setRows(
        ctx.db.select(recordSql(def), {ctx.text("BuMunCode"), ctx.text("SUBSITE_CD"), ctx.text("PRODUCT_CD"), code}));
    return 0;
}

// The rows' INSERT statements, each handed to run(sql, binds).
template <typename Run>
void insertRows(QcDatabase& db, const QString& table, const QList<QList<QPair<QString, QString>>>& rows, Run run)
{
    const QList<ColumnDef> cols = db.columns(table);
    if (cols.isEmpty())
        throw DbError("Invalid object name '" + table + "'.");
    // Every value is checked before anything is written, so that a refused row leaves the table as it was. A row is
    // its values by column index, none where it leaves the column out (an empty number is a value: NULL).
    using Row = QList<std::optional<QVariant>>;
    QList<bool> filledByAny(cols.size(), false);
    QList<Row> values;
    values.reserve(rows.size());
    for (const auto& fields : rows) {
        Row row(cols.size());
        for (const auto& [name, value] : fields) {
            const ColumnDef* col = findColumn(cols, name);
            if (!col)
                continue;
            checkColumnValue(*col, value);
            const qsizetype at = col - cols.constData();
            row[at] = columnValue(*col, value); // a name given twice keeps its last value
            filledByAny[at] = true;
        }
        values << row;
    }
    // A row's statement names every column some row fills, except a column with a default that the row leaves out:
    // that one must take its default, as it would in an insert of the row alone. A column without a default that
    // the row leaves out is written NULL, which is what it would hold. So rows that differ only in which columns
    // without defaults they fill share a statement.
    auto columnsOf = [&](const Row& row) {
        QList<qsizetype> at;
        for (qsizetype c = 0; c < cols.size(); ++c)
            if (filledByAny[c] && (row[c].has_value() || !cols[c].hasDefault))
                at << c;
        return at;
    };
    // SQLite refuses a statement of more than 32,766 parameters (999 before 3.32) and PostgreSQL one of more than
    // 65,535. A statement of a few hundred values already saves all but one round trip per few dozen rows; a longer
    // one only makes a bigger text to prepare.
    constexpr int kMaxBinds = 900;
    for (qsizetype first = 0; first < values.size();) {
        const QList<qsizetype> at = columnsOf(values[first]);
        const int perRow = std::max(1, int(at.size()));
        qsizetype last = first;
        while (last + 1 < values.size() && (last + 2 - first) * perRow <= kMaxBinds &&
               columnsOf(values[last + 1]) == at)
            ++last;
        QStringList names;
        for (qsizetype c : at)
            names << cols[c].name;
        QVariantList binds;
        binds.reserve((last + 1 - first) * at.size());
        for (qsizetype r = first; r <= last; ++r)
            for (qsizetype c : at)
                binds << values[r][c].value_or(QVariant());
        const QString tuple = "(" + QStringList(at.size(), QStringLiteral("?")).join(", ") + ")";
        run("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES " +
                QStringList(last + 1 - first, tuple).join(", "),
            binds);
        first = last + 1;
    }
}

} // namespace

void insertRecordRow(QcDatabase& db, const QString& table, const QList<QPair<QString, QString>>& fields)
{
    insertRecordRows(db, table, {fields});
}

void insertRecordRows(QcDatabase& db, const QString& table, const QList<QList<QPair<QString, QString>>>& rows)
{
    insertRows(db, table, rows, [&db](const QString& sql, const QVariantList& binds) { db.exec(sql, binds); });
}

void insertRecordRows(PreparedWrites& writes, const QString& table, const QList<QList<QPair<QString, QString>>>& rows)
{
    insertRows(writes.database(), table, rows,
               [&writes](const QString& sql, const QVariantList& binds) { writes.exec(sql, binds); });
}

bool updateRecordRow(QcDatabase& db, const QString& table, const SaveRow& row, const QStringList& whereColumns,
                     const QVariantList& whereValues, const QStringList& fixed, const QStringList& clearable)
{
    const QList<ColumnDef> cols = db.columns(table);
    QStringList sets;
    QVariantList binds;
    QStringList seen;
    for (const SaveField& f : row.fields) {
        const ColumnDef* col = findColumn(cols, f.name);
        if (!col || fixed.contains(col->name, Qt::CaseInsensitive) || seen.contains(col->name))
            continue;
        seen << col->name;
        const QString value = row.value(col->name); // the last of a repeated name
        checkColumnValue(*col, value);
        sets << col->name + QStringLiteral(" = ?");
        binds << columnValue(*col, value);
    }
    for (const QString& name : clearable) {
        const ColumnDef* col = findColumn(cols, name);
        if (col && !seen.contains(col->name) && !fixed.contains(col->name, Qt::CaseInsensitive)) {
            sets << col->name + QStringLiteral(" = NULL");
            seen << col->name;
        }
    }
    if (sets.isEmpty())
        return false;
    QStringList where;
    for (const QString& k : whereColumns)
        where << k + QStringLiteral(" = ?");
    db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
            binds + whereValues);
    return true;
}

namespace {

// The number a HandedRecordCode scope gives the next newRecordCode, and whether it was given.
struct Handed
{
    QString code;
    bool taken = false;
};
thread_local Handed handed;

} // namespace

HandedRecordCode::HandedRecordCode(const QString& code) : m_outer(handed.code), m_outerTaken(handed.taken)
{
    handed = {code, false};
}

HandedRecordCode::~HandedRecordCode()
{
    handed = {m_outer, m_outerTaken};
}

bool HandedRecordCode::taken() const
{
    return handed.taken;
}

QString newRecordCode(QcDatabase& db, const QString& progCd, const QString& date)
{
    if (!handed.code.isEmpty() && !handed.taken) {
        handed.taken = true;
        return handed.code;
    }
    // The prefix is the program id without its separators, so that every program numbers on its own.
    QString cap = progCd;
    cap.remove('_');
    ensureSequence(db, progCd, cap.left(9));
    QString code;
    const int rv = drawSequence(db, progCd, date.isEmpty() ? QDate::currentDate().toString("yyyy-MM-dd") : date, &code);
    if (rv != 0)
        throw DbError(QStringLiteral("채번실패"));
    return code;
}

void registerRecordFamily(const RecordFamilyDef& def)
{
    const QString t = def.table;
    {
        QMutexLocker lock(&familiesMutex());
        families().insert(t.toUpper(), def);
    }
    ProcRegistry::add(t + "_INS_SP", [def](ProcContext& ctx) { return insertProc(def, ctx); });
    ProcRegistry::add(t + "_UDT01_SP", [def](ProcContext& ctx) { return updateProc(def, ctx); });
    ProcRegistry::add(t + "_DEL_SP", [def](ProcContext& ctx) { return deleteProc(def, ctx); });
    ProcRegistry::add(
        t + "_LST01_SG_SP", [def](ProcContext& ctx) { return listProc(def, ctx); }, true);
    ProcRegistry::add(
        t + "_LST02_SP", [def](ProcContext& ctx) { return recordProc(def, ctx); }, true);
    for (RowsFamilyDef rows : def.rows) {
        rows.headerTable = t;
        registerRowsFamily(rows);
    }
}

} // namespace qcdb

namespace qcdb {

QStringList registeredRecordTables()
{
    completeDeferredProcedures(); // the families come with their procedures
    QMutexLocker lock(&familiesMutex());
    QStringList out;
    for (const RecordFamilyDef& def : families())
        out << def.table;
    out.sort();
    return out;
}

RecordReadStatements recordReadStatements(const QString& table)
{
    completeDeferredProcedures();
    RecordFamilyDef def;
    {
        QMutexLocker lock(&familiesMutex());
        def = families().value(table.toUpper());
    }
    RecordReadStatements st;
    if (def.table.isEmpty())
        return st;
    st.record = recordSql(def);
    st.anchor = anchorSql(def);
    st.firstPage = pageSql(def, "=NEXT", false, false, false);
    st.nextPage = pageSql(def, "NEXT", true, false, false);
    st.previousPage = pageSql(def, "PRE", true, false, false);
    return st;
}

QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch == '!' || ch == '%' || ch == '_')
            out += '!';
        out += ch;
    }
    return out;
}

} // namespace qcdb
