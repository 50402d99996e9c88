/*
 * Lists, saves and deletes the rows belonging to a record, for tables described by a
 * RowsFamilyDef: the SQL text is built from the definition and the values go in as binds.
 * Registered handlers carry a copy of the definition, read their inputs or document and answer
 * through setRows or procFinish, with writes inside one WriteTransaction. Saving either updates
 * rows in place or deletes and inserts them again; both ways return the codes used. Families with
 * a DayHeaderRule store the header first, because that yields the rows' key. Row-saving functions
 * refuse by throwing RowsRefused, which their caller turns into an answer before any commit.
 */
#include "qcdb/core/RowsFamily.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <QHash>

namespace qcdb {

namespace {

// Placeholders for an IN list: 3 gives "?, ?, ?". Zero gives an empty text and so a malformed "IN
// ()", which is why both callers test that they have codes before they build the statement.
QString marks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// "부문코드 = ? AND SUBSITE_CD = ? ..." over the given columns.
QString equalities(const QStringList& columns, const QString& alias = QString())
{
    // With columns A and B and the alias "D." this gives "D.A = ? AND D.B = ?". The marks follow
    // the order of the columns, so the caller must bind its values in that same order. No columns
    // give an empty text, which cannot stand after WHERE.
    QStringList out;
    for (const QString& c : columns)
        out << alias + c + QStringLiteral(" = ?");
    return out.join(QStringLiteral(" AND "));
}

// A new row the user never filled: nothing but its place. The grid always keeps one data row, so an empty record
// sends one; it is not stored.
bool isBlankNewRow(const RowsFamilyDef& def, const SaveRow& r)
{
    // Spaces count as empty. The row key is looked at like other fields, so a row that sends a
    // code is not blank unless blankIgnores names the key column.
    for (const SaveField& f : r.fields)
        if (f.name.compare(def.orderColumn, Qt::CaseInsensitive) != 0 &&
            !def.blankIgnores.contains(f.name, Qt::CaseInsensitive) && !f.value.trimmed().isEmpty())
            return false;
    return true;
}

// The rows of the set the record chooses, each with what the table stores for its code (RowsFamilyDef::listSet).
int listSetProc(const RowsFamilyDef& def, ProcContext& ctx)
{
    // The key values serve twice in the same order: as arguments to the family's listSet and as
    // binds for the stored rows below.
    QStringList keys;
    QVariantList binds;
    for (int i = 0; i < def.listKeys.size(); ++i) {
        keys << procArg(ctx, rowsListInput(def.listKeys[i]), i);
        binds << keys.last();
    }
    // The input that chooses the set comes after the keys, so its position is the number of keys:
    // with two keys it is position 2.
    RowSet set = def.listSet(ctx.db, keys, procArg(ctx, def.listSetInput, int(def.listKeys.size())));
    // The row key is selected first, so column 0 holds the code and listSetStored[k] stands at
    // column k + 1. The copying loop below relies on this shift.
    const RowSet stored = ctx.db.select(
        QStringLiteral("SELECT ") + (QStringList{def.rowKey} + def.listSetStored).join(QStringLiteral(", ")) +
            QStringLiteral(" FROM ") + def.table + QStringLiteral(" WHERE ") + equalities(def.listKeys),
        binds);
    // Code to its row in the stored result. Should a code come twice, the later row replaces the
    // earlier one.
    QHash<QString, int> byCode;
    for (int i = 0; i < stored.size(); ++i)
        byCode.insert(stored.text(i, 0), i);
    // at[k] is the position in the set of listSetStored[k]. A column the set lacks is added at the
    // end, and each row gets an empty value for it so that the row stays as wide as the column
    // list: a set of 3 columns gets the new one at position 3.
    QList<int> at;
    for (const QString& c : def.listSetStored) {
        int col = set.indexOf(c);
        if (col < 0) {
            col = int(set.columns.size());
            set.columns << c;
            for (QVariantList& row : set.rows)
                row << QString();
        }
        at << col;
    }
    // A set without the row key column gives -1; then no row finds a stored partner and the set
    // goes out with its own values.
    const int code = set.indexOf(def.rowKey);
    for (QVariantList& row : set.rows) {
        // A code with nothing stored keeps the row as the set gave it, so the list shows the whole
        // set and not just what was saved before.
        const int s = code < 0 ? -1 : byCode.value(row[code].toString(), -1);
        if (s < 0)
            continue;
        // Stored values overwrite what the set held in these columns; a stored NULL arrives as an
        // empty text.
        for (int k = 0; k < at.size(); ++k)
            row[at[k]] = stored.text(s, k + 1);
    }
    ctx.setRows(set);
    return 0;
}

// The list's rows: the family's own rows of the table as D (a subquery, so that the filter's columns name D's even
// where the joined table holds a column of the same name), and the joined table as B.
QString listSource(const RowsFamilyDef& def, QVariantList& binds)
{
    // Builds the text between FROM and WHERE, such as "T D LEFT OUTER JOIN J B ON B.X = D.X AND
    // B.Y = ?". Its binds are appended here, so it has to run before the caller adds the WHERE
    // values, whose marks come later in the statement.
    const QString table = def.listFrom.isEmpty() ? def.table : def.listFrom;
    QString from = def.rowFilter.isEmpty() ? table
                                           : QStringLiteral("(SELECT * FROM ") + table + QStringLiteral(" WHERE ") +
                                                 def.rowFilter + QStringLiteral(")");
    from += QStringLiteral(" D");
    if (def.listJoin.isEmpty())
        return from;
    // A join needs at least one entry in listJoinOn or listJoinValues, or nothing would follow ON.
    QStringList on;
    for (const QString& c : def.listJoinOn)
        on << QStringLiteral("B.") + c + QStringLiteral(" = D.") + c;
    // The fixed values belong in the ON clause: as WHERE conditions they would drop the rows of D
    // that have no partner in B, which the outer join is there to keep.
    for (const auto& [column, value] : def.listJoinValues) {
        on << QStringLiteral("B.") + column + QStringLiteral(" = ?");
        binds << value;
    }
    return from + QStringLiteral(" LEFT OUTER JOIN ") + def.listJoin + QStringLiteral(" B ON ") +
           on.join(QStringLiteral(" AND "));
}

// The ORDER BY terms of the list. The row key comes last in both forms, so rows of equal place
// keep a steady order between calls.
QString listOrder(const RowsFamilyDef& def)
{
    if (!def.listNumberOrder.isEmpty()) {
        // Empty and missing numbers are one: the databases place a NULL apart from '' differently.
        const QString n = QStringLiteral("COALESCE(D.") + def.listNumberOrder + QStringLiteral(", '')");
        // Numbers kept as text sort by length first: "9" has length 1 and precedes "10" with
        // length 2, where a plain text order would put "10" first. Rows without a number have
        // length 0 and lead the list. Leading zeros would upset this order.
        return QStringLiteral("LENGTH(") + n + QStringLiteral("), ") + n + QStringLiteral(", D.") + def.rowKey;
    }
    const QString o = QStringLiteral("D.") + def.orderColumn;
    // The CASE puts rows without a place at the end on every backend, since databases differ in
    // where they sort NULL by default.
    return QStringLiteral("CASE WHEN ") + o + QStringLiteral(" IS NULL THEN 1 ELSE 0 END, ") + o +
           QStringLiteral(", D.") + def.rowKey;
}

int listProc(const RowsFamilyDef& def, ProcContext& ctx)
{
    // A family with a listSet leaves here, so its joins, extras, narrowing and order columns play
    // no part in the list.
    if (def.listSet)
        return listSetProc(def, ctx);
    QString select = QStringLiteral("SELECT D.*");
    // Extras are pasted in as SQL expressions and may name D and, when the family joins a table,
    // B.
    for (const QString& e : def.listExtras)
        select += QStringLiteral(", ") + e;
    // The order of the binds follows the marks in the text: the join's values from listSource,
    // then the list keys, then the narrowing values. Moving a step without its part of the SQL
    // would bind values to the wrong columns.
    QVariantList binds;
    QString sql = select + QStringLiteral(" FROM ") + listSource(def, binds) + QStringLiteral(" WHERE ") +
                  equalities(def.listKeys, QStringLiteral("D."));
    for (int i = 0; i < def.listKeys.size(); ++i)
        binds << procArg(ctx, rowsListInput(def.listKeys[i]), i);
    // Optional filters: an input left empty does not narrow the list. Positions go on from the
    // keys and do not shift when an earlier filter is empty: with two keys the second filter is
    // always position 3.
    for (int i = 0; i < def.listNarrowing.size(); ++i) {
        const auto& [input, column] = def.listNarrowing[i];
        const QString value = procArg(ctx, input, int(def.listKeys.size()) + i).trimmed();
        if (value.isEmpty())
            continue;
        sql += QStringLiteral(" AND D.") + column + QStringLiteral(" = ?");
        binds << value;
    }
    ctx.setRows(ctx.db.select(sql + QStringLiteral(" ORDER BY ") + listOrder(def), binds));
    return 0;
}

// The header group's name of a record key column.
QString headerNameOf(const RowsFamilyDef& def, const QString& column)
{
    // The match is by exact case, and a column without an entry goes by its own name in the header
    // group too.
    for (const auto& [keyColumn, name] : def.headerNames)
        if (keyColumn == column)
            return name;
    return column;
}

// The record the header's group of a document names: its key values, trimmed where the family needs them filled;
// none when the group is missing or leaves a needed column empty.
std::optional<QVariantList> namedRecord(const RowsFamilyDef& def, const SaveDocument& doc)
{
    // A family without a header table gets no record from here. Otherwise the first row of the
    // header group counts and further ones are ignored.
    const QList<SaveRow> heads = def.headerTable.isEmpty() ? QList<SaveRow>{} : documentRows(doc, def.headerTable);
    if (heads.isEmpty())
        return std::nullopt;
    // Values stand in the order of def.recordKey; the callers use that order to bind them and to
    // pick single columns by position.
    QVariantList key;
    for (const QString& column : def.recordKey) {
        QString value = heads.first().value(headerNameOf(def, column));
        // One entry in recordNeeds is enough to have all the key values trimmed, not just those of
        // the needed columns.
        if (!def.recordNeeds.isEmpty())
            value = value.trimmed();
        // A column outside recordNeeds may be empty and still goes into the key, so the key keeps
        // its full length.
        if (value.isEmpty() && def.recordNeeds.contains(column, Qt::CaseInsensitive))
            return std::nullopt;
        key << value;
    }
    return key;
}

int refuseNoRecord(const RowsFamilyDef& def, ProcContext& ctx, const QString& message)
{
    // A family's own noRecord replaces both the code and the message; without one the answer is
    // 4001 with the caller's text.
    const RowsRefusal no = def.noRecord.value_or(RowsRefusal{4001, message});
    return procFinish(ctx, no.code, no.message);
}

// The record keyed by its date and its rows (RowsFamilyDef::saveProc).
int saveRecordProc(const RowsFamilyDef& def, ProcContext& ctx)
{
    // A missing document names no record, and is answered as one.
    const SaveDocument doc = procDocument(ctx);
    const std::optional<QVariantList> key = namedRecord(def, doc);
    if (!key)
        return refuseNoRecord(def, ctx, QStringLiteral("저장할 자료가 없습니다."));
    // Header and rows are written under one transaction, and commit is reached only when both went
    // through. A refused row returns from the catch before it.
    WriteTransaction tx(ctx.db);
    // The header group has a first row here, because namedRecord gives no key without one.
    storeFamilyRecord(ctx.db, def, *key, documentRows(doc, def.headerTable).first());
    try {
        // The calling program's code decides how new rows of an updating family are numbered; when
        // it is empty, saveFamilyRows falls back to the family's own codeProgram.
        saveFamilyRows(ctx.db, def, *key, documentRows(doc, def.table),
                       ctx.text(QStringLiteral("@AS_PROG_CD")).trimmed());
    } catch (const RowsRefused& no) {
        return procFinish(ctx, no.refusal.code, no.refusal.message);
    }
    tx.commit();
    return procFinish(ctx, 0);
}

// The rows a document names. A row carries its record's key, or the header's group names it once.
int deleteNamedProc(const RowsFamilyDef& def, ProcContext& ctx)
{
    // A missing document is refused: it would pass for one that names nothing. A family that answers a document
    // naming no record answers a missing one the same.
    const SaveDocument doc =
        procDocument(ctx, QStringLiteral("@MYXML"), def.noRecord ? DocumentNeed::Optional : DocumentNeed::Required);
    const QList<SaveRow> heads = def.headerTable.isEmpty() ? QList<SaveRow>{} : documentRows(doc, def.headerTable);
    const std::optional<QVariantList> named = namedRecord(def, doc);
    // Only a family whose record must be named once insists on the header. For others the rows may
    // carry the key themselves, so a missing name is no reason to refuse yet.
    if (def.recordNamedOnce && !named)
        return refuseNoRecord(def, ctx, QStringLiteral("삭제할 자료가 없습니다."));
    const SaveRow head = heads.isEmpty() ? SaveRow{} : heads.first();
    // A document without groups is taken as a plain list of this family's rows.
    const QList<SaveRow> rows = doc.isGrouped() ? documentRows(doc, def.table) : doc.allRows();
    const QStringList findBy = def.deleteFindBy.isEmpty() ? def.recordKey : def.deleteFindBy;
    WriteTransaction tx(ctx.db);
    // The check gets all the codes at once and runs before the first DELETE, so a refusal for one
    // row leaves the others undeleted as well.
    if (def.deleteCheck) {
        QStringList codes;
        for (const SaveRow& r : rows)
            if (const QString code = r.value(def.rowKey).trimmed(); !code.isEmpty())
                codes << code;
        if (const std::optional<RowsRefusal> no = def.deleteCheck(ctx.db, named.value_or(QVariantList{}), codes))
            return procFinish(ctx, no->code, no->message);
    }
    // The marks are the findBy columns followed by the row key, so the code must be bound last.
    QString sql = QStringLiteral("DELETE FROM ") + def.table + QStringLiteral(" WHERE ") +
                  equalities(findBy + QStringList{def.rowKey});
    // The filter keeps rows of the same table that belong to another form out of reach, even when
    // their codes are named.
    if (!def.rowFilter.isEmpty())
        sql += QStringLiteral(" AND ") + def.rowFilter;
    for (const SaveRow& r : rows) {
        const QString code = r.value(def.rowKey).trimmed();
        // A row without a code was not stored under one, so there is nothing to delete for it.
        if (code.isEmpty())
            continue;
        QVariantList binds;
        // The record's key for this row, in recordKey order. The row's own column wins unless the
        // family names its record once; then, or when the row lacks the column, the header
        // supplies it.
        for (int k = 0; k < def.recordKey.size(); ++k) {
            const QString& column = def.recordKey[k];
            if (!def.recordNamedOnce && r.has(column))
                binds << r.value(column);
            else
                binds << (named ? named->value(k) : QVariant(head.value(headerNameOf(def, column))));
        }
        // Picks the findBy values out of the full key. With a key of A, B, C and deleteFindBy of
        // C, A the result is the values of C and A, matching the order of the marks in sql.
        QVariantList found;
        for (const QString& column : findBy)
            found << binds.value(def.recordKey.indexOf(column));
        // Dependents hang on the row in one of two ways. Without a dependentRowKey the row's code
        // is itself their IN_CD; with one, IN_CD is the record's and the code goes to the extra
        // column. Both need the first two columns of recordKey to be 부문코드 and SUBSITE_CD, as they
        // are bound by position.
        QVariantList owner{binds.value(0), binds.value(1), code};
        QString ownedBy = QStringLiteral(" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?");
        if (!def.dependentRowKey.isEmpty()) {
            owner = {binds.value(0), binds.value(1), binds.value(def.recordKey.indexOf(QStringLiteral("IN_CD"))), code};
            ownedBy += QStringLiteral(" AND ") + def.dependentRowKey + QStringLiteral(" = ?");
        }
        // Nothing deleted means the row is gone, or is another record's or form's, so its
        // dependents must stay. Deleting them regardless would strip a row that the filter has
        // just protected.
        if (ctx.db.exec(sql, found << code) == 0)
            continue;
        for (const QString& table : def.dependents)
            ctx.db.exec(QStringLiteral("DELETE FROM ") + table + ownedBy, owner);
    }
    tx.commit();
    return procFinish(ctx, 0);
}

// How many codes a numbering draws before it gives up: codes typed by hand may lie in the way.
constexpr int kCodeTries = 1000;

// A program code takes precedence over the family's sequence. The sequence is drawn under today's
// date, and unlike drawUnusedCode this way does not look whether the table already holds the code.
QString drawRowCode(QcDatabase& db, const RowsFamilyDef& def, const QString& program)
{
    if (!program.isEmpty())
        return drawUnusedCode(db, program, def.table, def.rowKey);
    ensureSequence(db, def.rowSequence, def.rowSequencePrefix);
    QString code;
    if (drawSequence(db, def.rowSequence, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), &code) != 0)
        throw DbError(QStringLiteral("채번실패"));
    return code;
}

// Rows written as Update (see RowsFamilyDef::Write).
QStringList updateRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey,
                       const QList<SaveRow>& rows, const QString& program,
                       const QList<QPair<QString, QString>>& newRowDefaults)
{
    QStringList codes;
    // The columns that find a stored row may differ from the full record key; their values are
    // taken from recordKey by position, so findBy has to name columns of it.
    const QStringList findBy = def.findBy.isEmpty() ? def.recordKey : def.findBy;
    QVariantList findValues;
    for (const QString& c : findBy)
        findValues << recordKey.value(def.recordKey.indexOf(c));
    // Lookup, update and binds share this order: the findBy columns, then the row key. That is why
    // findValues is followed by the code in the calls below.
    const QStringList where = findBy + QStringList{def.rowKey};
    const QString stored = QStringLiteral("SELECT 1 FROM ") + def.table + QStringLiteral(" WHERE ") + equalities(where);
    // A row is written only through the columns that are its own: never its key, nor a kept mark.
    const QStringList fixed = where + def.kept;
    // A family that lists no clearable columns offers all the columns of its table. The record's
    // key is taken out in either case.
    QStringList clearable = def.clearable.isEmpty() ? db.columnNames(def.table) : def.clearable;
    clearable.removeIf([&](const QString& c) { return def.recordKey.contains(c, Qt::CaseInsensitive); });
    // Another form's columns stay as it wrote them unless the row sends them.
    clearable.removeIf([&](const QString& c) { return def.keptUnlessSent.contains(c, Qt::CaseInsensitive); });
    for (const SaveRow& given : rows) {
        if (def.emptyRowsPassedOver && documentRowIsEmpty(given))
            continue;
        // prepare runs before the code is read, so it may change or supply the code; check then
        // sees the prepared row.
        const SaveRow r = def.prepare ? def.prepare(db, recordKey, given) : given;
        QString code = r.value(def.rowKey).trimmed();
        if (def.check) {
            // Thrown and not returned, because earlier rows of this save may already be written:
            // the exception takes the caller past its commit.
            if (const std::optional<RowsRefusal> no = def.check(db, recordKey, r, code))
                throw RowsRefused{*no};
        }
        const bool isNew = def.isNew && def.isNew(r);
        // A code is looked for first without the rowFilter, so that a row of another form is
        // noticed. With the filter alone it would seem missing and be inserted a second time.
        if (!code.isEmpty() && !isNew && db.scalar(stored, findValues + QVariantList{code}).isValid()) {
            if (!def.rowFilter.isEmpty() &&
                !db.scalar(stored + QStringLiteral(" AND ") + def.rowFilter, findValues + QVariantList{code}).isValid())
                throw RowsRefused{{2003, QStringLiteral("다른 화면에서 발행한 자료입니다: %1").arg(code)}};
            SaveRow sent = r;
            // When findBy is narrower than the record key, the key columns outside it are not
            // fixed. Sending them along lets the update move the row to this record: with key A, B
            // and findBy A, B is set anew.
            if (def.updateTakesRecordKey) {
                for (int k = 0; k < def.recordKey.size(); ++k)
                    sent.fields.append({def.recordKey[k], recordKey.value(k).toString()});
            }
            updateRecordRow(db, def.table, sent, where, findValues + QVariantList{code}, fixed, clearable);
            codes << code;
            continue;
        }
        // A row gets a new code when it has none, when the family calls it new, or when its code
        // is no longer stored and goneRowKeepsCode is off. With that flag on, a vanished row is
        // inserted again under the code it came with.
        if (code.isEmpty() || isNew || !def.goneRowKeepsCode)
            code = drawRowCode(db, def, program);
        // An insert leaves out empty fields, kept columns and any key the document sent. Record
        // key and code are added below from what this save determined, so a row cannot place
        // itself in another record.
        QList<QPair<QString, QString>> fields;
        for (const SaveField& f : r.fields) {
            if (!f.value.isEmpty() && !def.recordKey.contains(f.name, Qt::CaseInsensitive) &&
                f.name.compare(def.rowKey, Qt::CaseInsensitive) != 0 && !def.kept.contains(f.name, Qt::CaseInsensitive))
                fields.append({f.name, f.value});
        }
        // A default applies where the row sends nothing or only spaces for the column.
        for (const auto& [name, value] : newRowDefaults) {
            if (r.value(name).trimmed().isEmpty())
                fields.append({name, value});
        }
        for (int k = 0; k < def.recordKey.size(); ++k)
            fields.append({def.recordKey[k], recordKey.value(k).toString()});
        fields.append({def.rowKey, code});
        fields += def.insertValues;
        insertRecordRow(db, def.table, fields);
        codes << code;
    }
    return codes;
}

} // namespace

// Draws codes until one is free, for at most kCodeTries rounds. A code counts as taken if it
// occurs anywhere in the table's column, not just within one record. Giving up is a RowsRefused
// with code 3003, so callers need to be ready to catch it.
QString drawUnusedCode(QcDatabase& db, const QString& program, const QString& table, const QString& column)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString taken =
        QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?");
    for (int i = 0; i < kCodeTries; ++i) {
        const QString code = newRecordCode(db, program, today);
        if (!db.scalar(taken, {code}).isValid())
            return code;
    }
    throw RowsRefused{{3003, QStringLiteral("자동으로 채번하지 못했습니다. 확인후 다시 하세요!")}};
}

RowsFamilyDef RowsFamilyDef::headerRows(const QString& table, const QString& headerTable, const QString& rowSequence,
                                        const QString& rowSequencePrefix, Place place)
{
    RowsFamilyDef def;
    def.table = table;
    def.headerTable = headerTable;
    def.rowSequence = rowSequence;
    def.rowSequencePrefix = rowSequencePrefix;
    def.place = place;
    return def;
}

// The day columns serve as the rows' key and as the header's. If the header has a code of its own
// that the rows carry, recordKey must be widened by it afterwards, since storeDayHeader returns
// values just for the columns recordKey names.
RowsFamilyDef RowsFamilyDef::dayRows(const QString& table, const QString& headerTable, const QStringList& dayKey,
                                     Write write)
{
    RowsFamilyDef def;
    def.table = table;
    def.headerTable = headerTable;
    def.recordKey = dayKey;
    def.write = write;
    DayHeaderRule day;
    day.dayKey = dayKey;
    def.dayHeader = day;
    return def;
}

// Sets no numbering: before new rows can be stored, the family needs a codeProgram or a
// rowSequence, or the save must bring a program.
RowsFamilyDef RowsFamilyDef::keptInPlace(const QString& table, const QString& headerTable)
{
    RowsFamilyDef def;
    def.table = table;
    def.headerTable = headerTable;
    def.write = Write::Update;
    return def;
}

QString rowsListInput(const QString& keyColumn)
{
    // IN_CD becomes AS_IN_CD; 부문코드 is the one column whose input does not follow the pattern.
    return keyColumn == QStringLiteral("부문코드") ? QStringLiteral("AS_BUMUNCODE") : QStringLiteral("AS_") + keyColumn;
}

// The handlers capture the definition by value, so it may go out of scope after this call, and
// later changes to it do not reach them.
void registerRowsFamily(const RowsFamilyDef& def)
{
    if (def.ownList)
        ProcRegistry::add(
            def.listProcName(), [def](ProcContext& ctx) { return listProc(def, ctx); }, true);
    ProcRegistry::add(def.deleteProcName(), [def](ProcContext& ctx) { return deleteNamedProc(def, ctx); });
    if (!def.saveProc.isEmpty())
        ProcRegistry::add(def.saveProc, [def](ProcContext& ctx) { return saveRecordProc(def, ctx); });
}

// Registers the list whether or not ownList is set, and no save or delete.
void registerRowsList(const RowsFamilyDef& def)
{
    ProcRegistry::add(
        def.listProcName(), [def](ProcContext& ctx) { return listProc(def, ctx); }, true);
}

QStringList saveFamilyRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey,
                           const QList<SaveRow>& rows, const QString& codeProgram,
                           const QList<QPair<QString, QString>>& newRowDefaults)
{
    // Updating is handed over whole. codeProgram and newRowDefaults matter to that way only; the
    // replacing way below numbers new rows from rowSequence.
    if (def.write == RowsFamilyDef::Write::Update)
        return updateRows(db, def, recordKey, rows, codeProgram.isEmpty() ? def.codeProgram : codeProgram,
                          newRowDefaults);
    // All rows are made ready first and the table is touched afterwards, in the order delete then
    // insert. Reversing the two would delete the rows just written, or have them collide with
    // those still stored.
    QStringList codes;
    QStringList replaced;
    QList<QList<QPair<QString, QString>>> inserts;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    bool sequenceReady = false;
    int stored = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const SaveRow& r = rows[i];
        // A row the family calls new loses the code it sent and is numbered afresh.
        QString code = def.isNew && def.isNew(r) ? QString() : r.value(def.rowKey).trimmed();
        if (code.isEmpty()) {
            // Passed over before a code is drawn, so blank rows use up no numbers.
            if (isBlankNewRow(def, r))
                continue;
            // The sequence is prepared once per save, and not at all when no row needs a code.
            if (!sequenceReady)
                ensureSequence(db, def.rowSequence, def.rowSequencePrefix);
            sequenceReady = true;
            if (drawSequence(db, def.rowSequence, today, &code) != 0)
                throw DbError(QStringLiteral("채번실패"));
        } else {
            replaced << code;
        }
        // The order column is held back here because the place is worked out below and added once.
        QList<QPair<QString, QString>> fields;
        for (const SaveField& f : r.fields)
            if (f.name.compare(def.orderColumn, Qt::CaseInsensitive) != 0)
                fields.append({f.name, f.value});
        for (int k = 0; k < def.recordKey.size(); ++k)
            fields.append({def.recordKey[k], recordKey.value(k).toString()});
        fields.append({def.rowKey, code});
        const QString sent = r.value(def.orderColumn).trimmed();
        ++stored;
        // Take three rows of which the second is blank: with AmongStored the third gets place 2,
        // otherwise its position in the document, 3. FromDocument prefers the place the row sent
        // and uses the position when it sent none.
        QString place = QString::number(def.place == RowsFamilyDef::Place::AmongStored ? stored : i + 1);
        if (def.place == RowsFamilyDef::Place::FromDocument && !sent.isEmpty())
            place = sent;
        fields.append({def.orderColumn, place});
        inserts << fields;
        codes << code;
    }
    // With sendsEveryRow the document is the full set, so stored rows it leaves out disappear, and
    // a document without rows empties the record. Otherwise just the codes sent are deleted and
    // inserted again, and the record's other rows stay.
    if (def.sendsEveryRow)
        deleteFamilyRows(db, def, recordKey);
    else if (!replaced.isEmpty())
        db.exec(QStringLiteral("DELETE FROM ") + def.table + QStringLiteral(" WHERE ") + equalities(def.recordKey) +
                    QStringLiteral(" AND ") + def.rowKey + QStringLiteral(" IN (") + marks(replaced.size()) +
                    QStringLiteral(")"),
                recordKey + QVariantList(replaced.begin(), replaced.end()));
    insertRecordRows(db, def.table, inserts);
    return codes;
}

// Saves the rows and then the tables that hang on them. The caller holds the transaction: nothing
// is committed here, and a RowsRefused from the rows passes through.
QStringList saveFamilyDocument(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey,
                               const SaveDocument& doc)
{
    const QList<SaveRow> rows = documentRows(doc, def.documentGroup.isEmpty() ? def.table : def.documentGroup);
    const QStringList codes = saveFamilyRows(db, def, recordKey, rows);
    if (def.savedDependents.isEmpty())
        return codes;
    // The rows stored, in the document's order, with the codes they were stored under (a blank new row of a save
    // that replaces rows is not stored).
    QList<QPair<const SaveRow*, QString>> stored;
    // For replacing saves the skip test must stay the same as in saveFamilyRows, since codes are
    // matched by count: of a row, a blank one and a row, the third takes codes[1]. A different
    // test would give dependents the code of a neighbouring row. The pointers lead into rows,
    // which must not change while stored is used.
    for (const SaveRow& r : rows) {
        const bool isNew = def.isNew && def.isNew(r);
        if (def.write == RowsFamilyDef::Write::Replace && (isNew || r.value(def.rowKey).trimmed().isEmpty()) &&
            isBlankNewRow(def, r))
            continue;
        stored.append({&r, codes.value(stored.size())});
    }
    if (stored.isEmpty())
        return codes;
    const int inCd = int(def.recordKey.indexOf(QStringLiteral("IN_CD")));
    // Dependents are found by 부문코드, SUBSITE_CD and IN_CD, so recordKey has to start with the first
    // two and contain the third.
    const QVariantList owner{recordKey.value(0), recordKey.value(1), recordKey.value(inCd)};
    QVariantList ownerAndCodes = owner;
    for (const auto& s : stored)
        ownerAndCodes << s.second;
    const QList<SaveRow> heads = documentRows(doc, def.headerTable);
    const SaveRow header = heads.isEmpty() ? SaveRow{} : heads.first();
    for (const RowsFamilyDef::SavedDependent& dep : def.savedDependents) {
        // Old dependents of the rows just saved go first, so one the document no longer sends
        // disappears. Those of rows not in this document are left alone.
        db.exec(QStringLiteral("DELETE FROM ") + dep.table +
                    QStringLiteral(" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND ") + def.dependentRowKey +
                    QStringLiteral(" IN (") + marks(stored.size()) + QStringLiteral(")"),
                ownerAndCodes);
        QList<QList<QPair<QString, QString>>> inserts;
        for (const SaveRow& d : documentRows(doc, dep.table)) {
            // A new row has no code the document could name, so dependents point to their row by a
            // shared link value. The first stored row with the same link is taken; an empty link
            // matches none.
            const QString link = d.value(def.savedDependentLink).trimmed();
            const QPair<const SaveRow*, QString>* of = nullptr;
            for (const auto& s : stored)
                if (!link.isEmpty() && s.first->value(def.savedDependentLink).trimmed() == link) {
                    of = &s;
                    break;
                }
            // A dependent without a stored row, without content or without a needed value is
            // dropped quietly and does not refuse the save.
            bool holds = of && !documentRowIsEmpty(d);
            for (const QString& n : dep.needs)
                holds = holds && !d.value(n).trimmed().isEmpty();
            if (!holds)
                continue;
            QList<QPair<QString, QString>> fields;
            for (const SaveField& f : d.fields)
                fields.append({f.name, f.value});
            fields.append({QStringLiteral("부문코드"), owner.value(0).toString()});
            fields.append({QStringLiteral("SUBSITE_CD"), owner.value(1).toString()});
            fields.append({QStringLiteral("IN_CD"), owner.value(2).toString()});
            // The code the row was stored under, which may have been drawn moments ago and so
            // cannot come from the dependent itself.
            fields.append({def.dependentRowKey, of->second});
            for (const QString& c : dep.fromRow)
                fields.append({c, of->first->value(c)});
            for (const QString& c : dep.fromHeader)
                fields.append({c, header.value(c)});
            inserts << fields;
        }
        insertRecordRows(db, dep.table, inserts);
    }
    return codes;
}

// Updates the header if the record exists and inserts it otherwise. It neither opens nor commits a
// transaction, so the caller keeps it together with the rows.
void storeFamilyRecord(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey, const SaveRow& head)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM ") + def.headerTable + QStringLiteral(" WHERE ") +
                      equalities(def.recordKey),
                  recordKey)
            .isValid()) {
        updateRecordRow(db, def.headerTable, head, def.recordKey, recordKey, def.recordKey,
                        db.columnNames(def.headerTable));
        return;
    }
    // A new header carries just the filled fields, and its key comes from recordKey whatever the
    // document says in those columns.
    QList<QPair<QString, QString>> fields;
    for (const SaveField& f : head.fields)
        if (!f.value.isEmpty() && !def.recordKey.contains(f.name, Qt::CaseInsensitive))
            fields.append({f.name, f.value});
    for (int k = 0; k < def.recordKey.size(); ++k)
        fields.append({def.recordKey[k], recordKey.value(k).toString()});
    insertRecordRow(db, def.headerTable, fields);
}

// Empty key values are left out of the condition and not compared. A key of "10", "" and "5"
// therefore deletes by the first and third column alone, whatever the second holds.
void deleteFamilyRows(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& recordKey)
{
    QStringList where;
    QVariantList binds;
    for (int k = 0; k < def.recordKey.size(); ++k) {
        const QString v = recordKey.value(k).toString();
        if (v.isEmpty())
            continue;
        where << def.recordKey[k] + QStringLiteral(" = ?");
        binds << v;
    }
    if (binds.isEmpty())
        return; // a key of nothing names no record
    db.exec(QStringLiteral("DELETE FROM ") + def.table + QStringLiteral(" WHERE ") +
                where.join(QStringLiteral(" AND ")),
            binds);
}

// --- rows whose header they make (DayHeaderRule) ---------------------------------------------------------------------

namespace {

// Needs def.dayHeader to be set, as do the other day functions; it is read without a test.
int daySaveProc(const RowsFamilyDef& def, ProcContext& ctx)
{
    const DayHeaderRule& rule = *def.dayHeader;
    const SaveDocument doc = procDocument(ctx, QStringLiteral("@MYXML"), DocumentNeed::Required);
    const QList<SaveRow> heads = documentRows(doc, def.headerTable);
    // The last column of dayKey is the date. It must be filled, because codes are drawn under it.
    if (heads.isEmpty() || heads.first().value(rule.dayKey.last()).trimmed().isEmpty())
        return procFinish(ctx, 4001, rule.dayMissing);
    // Every row is put right or refused before anything is written; a new row the user left empty is passed over.
    QList<SaveRow> rows;
    // Taken by copy, so prepareRow can correct the row; the corrected row is the one that gets
    // saved.
    for (SaveRow r : documentRows(doc, def.table)) {
        if (r.value(def.rowKey).trimmed().isEmpty() && isBlankNewRow(def, r))
            continue;
        if (rule.prepareRow) {
            if (const std::optional<RowsRefusal> no = rule.prepareRow(r))
                return procFinish(ctx, no->code, no->message);
        }
        rows << r;
    }
    // The inputs stand in the order of madeFromInputs, and storeDayHeader pairs them with the
    // columns by index.
    QStringList inputs;
    for (int i = 0; i < rule.madeFromInputs.size(); ++i)
        inputs << procArg(ctx, rule.madeFromInputs[i].second, i + 1);
    // The transaction lives inside the try block, so it has already ended uncommitted when a
    // refusal is answered in the catch.
    try {
        WriteTransaction tx(ctx.db);
        // The header comes first because the key returned may hold a code drawn for it, and the
        // rows are stored under that key.
        const QVariantList key = storeDayHeader(ctx.db, def, heads.first(), inputs);
        // A new row's code from the family's sequence is drawn under the day, as the header's is (codes of a
        // program are the family's to draw).
        const QString day = heads.first().value(rule.dayKey.last()).trimmed();
        // Numbering happens here because saveFamilyRows would draw under today's date: rows
        // entered today for last Friday should carry Friday's number. Updating families, and those
        // without a sequence, skip this.
        const bool byDay = def.write == RowsFamilyDef::Write::Replace && !def.rowSequence.isEmpty();
        bool sequenceReady = false;
        for (SaveRow& r : rows) {
            if (!byDay || !r.value(def.rowKey).trimmed().isEmpty())
                continue;
            if (!sequenceReady)
                ensureSequence(ctx.db, def.rowSequence, def.rowSequencePrefix);
            sequenceReady = true;
            QString code;
            if (drawSequence(ctx.db, def.rowSequence, day, &code) != 0)
                throw DbError(QStringLiteral("채번실패"));
            r.fields.append({def.rowKey, code});
        }
        saveFamilyRows(ctx.db, def, key, rows);
        tx.commit();
    } catch (const RowsRefused& no) {
        return procFinish(ctx, no.refusal.code, no.refusal.message);
    }
    return procFinish(ctx, 0);
}

// The rows named, of the day the header's group names only: a code of another day's row deletes nothing.
int dayDeleteProc(const RowsFamilyDef& def, ProcContext& ctx)
{
    const DayHeaderRule& rule = *def.dayHeader;
    const SaveDocument doc = procDocument(ctx, QStringLiteral("@MYXML"), DocumentNeed::Required);
    const QList<SaveRow> heads = documentRows(doc, def.headerTable);
    if (heads.isEmpty())
        return procFinish(ctx, 4001, rule.deleteDayMissing);
    // Values follow dayKey, the order in which both the DELETE below and removeDayHeaderIfEmpty
    // bind them.
    QVariantList day;
    for (const QString& k : rule.dayKey)
        day << heads.first().value(k).trimmed();
    QString sql = QStringLiteral("DELETE FROM ") + def.table + QStringLiteral(" WHERE ") +
                  equalities(rule.dayKey + QStringList{def.rowKey});
    if (!def.rowFilter.isEmpty())
        sql += QStringLiteral(" AND ") + def.rowFilter;
    WriteTransaction tx(ctx.db);
    for (const SaveRow& r : documentRows(doc, def.table)) {
        const QString code = r.value(def.rowKey).trimmed();
        if (!code.isEmpty())
            ctx.db.exec(sql, day + QVariantList{code});
    }
    // Runs after the deletes and inside the same transaction, so the count sees what is left. A
    // document that names no rows still removes the header of a day that has none.
    removeDayHeaderIfEmpty(ctx.db, def, day);
    tx.commit();
    return procFinish(ctx, 0);
}

} // namespace

// Finds or makes the header of the day and returns the key its rows are stored under. It writes
// without committing, so it belongs inside the caller's transaction.
QVariantList storeDayHeader(QcDatabase& db, const RowsFamilyDef& def, const SaveRow& head,
                            const QStringList& fromInputs)
{
    const DayHeaderRule& rule = *def.dayHeader;
    QVariantList day;
    for (const QString& k : rule.dayKey)
        day << head.value(k).trimmed();
    const QString where = equalities(rule.dayKey);
    // Without a code column the literal 1 merely shows whether the header exists; with one, the
    // same query also fetches the code.
    const RowSet stored =
        db.select(QStringLiteral("SELECT ") + (rule.code.isEmpty() ? QStringLiteral("1") : rule.code) +
                      QStringLiteral(" FROM ") + def.headerTable + QStringLiteral(" WHERE ") + where,
                  day);
    QString code;
    if (stored.isEmpty()) {
        QList<QPair<QString, QString>> fields;
        for (int k = 0; k < rule.dayKey.size(); ++k)
            fields.append({rule.dayKey[k], day[k].toString()});
        if (!rule.code.isEmpty()) {
            ensureSequence(db, rule.codeSequence, rule.codePrefix);
            // The number is drawn under the header's own day, the last value of the key, and not
            // under today's date.
            if (drawSequence(db, rule.codeSequence, day.last().toString(), &code) != 0)
                throw DbError(QStringLiteral("채번실패"));
            fields.append({rule.code, code});
        }
        // Columns listed in headerFields are inserted even when empty. Without a list the header's
        // filled fields go in, except the day, the code and the columns in headerKept.
        for (const QString& c : rule.headerFields)
            fields.append({c, head.value(c)});
        if (rule.headerFields.isEmpty()) {
            for (const SaveField& f : head.fields) {
                if (!f.value.isEmpty() && !rule.dayKey.contains(f.name, Qt::CaseInsensitive) &&
                    f.name.compare(rule.code, Qt::CaseInsensitive) != 0 &&
                    !rule.headerKept.contains(f.name, Qt::CaseInsensitive))
                    fields.append({f.name, f.value});
            }
        }
        // Written just when the header is made; a later save of the same day leaves these columns
        // out. A missing input gives an empty value.
        for (int i = 0; i < rule.madeFromInputs.size(); ++i)
            fields.append({rule.madeFromInputs[i].first, fromInputs.value(i)});
        insertRecordRow(db, def.headerTable, fields);
    } else {
        if (!rule.code.isEmpty())
            code = stored.text(0, 0);
        // Each field as sent, an empty one emptied; a value the column cannot hold is refused on every backend.
        QStringList fixed = rule.dayKey + rule.headerKept;
        // The code stays as first drawn, because stored rows may refer to it.
        if (!rule.code.isEmpty())
            fixed << rule.code;
        if (rule.headerFields.isEmpty()) {
            updateRecordRow(db, def.headerTable, head, rule.dayKey, day, fixed,
                            rule.headerClearable.isEmpty() ? db.columnNames(def.headerTable) : rule.headerClearable);
        } else {
            // Only the listed columns are handed to the update, so other fields the document sends
            // for the header go no further.
            SaveRow fields;
            for (const QString& c : rule.headerFields)
                fields.fields.append({c, head.value(c)});
            updateRecordRow(db, def.headerTable, fields, rule.dayKey, day, fixed, {});
        }
    }
    // Built in the order of def.recordKey. With a key of 부문코드, SUBSITE_CD and IN_CD, a day key
    // holding the first two and IN_CD as the code, the first two come from the day and the third
    // is the code drawn or read above. Any other column is taken from the header as sent. Names
    // are compared with case here.
    QVariantList key;
    for (const QString& k : def.recordKey) {
        if (!rule.code.isEmpty() && k == rule.code)
            key << code;
        else if (const qsizetype at = rule.dayKey.indexOf(k); at >= 0)
            key << day[at];
        else
            key << head.value(k);
    }
    return key;
}

// Takes the day's values in dayKey order. True means that no rows were left and the delete was
// run, even if no header was stored.
bool removeDayHeaderIfEmpty(QcDatabase& db, const RowsFamilyDef& def, const QVariantList& day)
{
    // Every row of the day counts, another form's too (rowFilter): the header is the day's, not the family's.
    const QString where = equalities(def.dayHeader->dayKey);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + def.table + QStringLiteral(" WHERE ") + where, day)
            .toInt() > 0)
        return false;
    db.exec(QStringLiteral("DELETE FROM ") + def.headerTable + QStringLiteral(" WHERE ") + where, day);
    return true;
}

// Saving goes by the header's procedure: a header table T registers T_UDT01_SP. The family's
// saveProc is not read here, and dayHeader must be set before the handlers run.
void registerDayRowsFamily(const RowsFamilyDef& def)
{
    if (def.ownList)
        ProcRegistry::add(
            def.listProcName(), [def](ProcContext& ctx) { return listProc(def, ctx); }, true);
    // The header's update, as a rows part declared from the family saves through it.
    ProcRegistry::add(def.headerTable + QStringLiteral("_UDT01_SP"),
                      [def](ProcContext& ctx) { return daySaveProc(def, ctx); });
    ProcRegistry::add(def.deleteProcName(), [def](ProcContext& ctx) { return dayDeleteProc(def, ctx); });
}

} // namespace qcdb
