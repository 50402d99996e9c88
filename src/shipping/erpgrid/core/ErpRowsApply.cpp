/*
 * Turns statement texts with named values into positional SQL and runs one per edited row inside a
 * single write transaction. RowStatement::parse yields the SQL and an ordered parameter list;
 * bindsOf walks that list to fetch each value from the row's new or old values, so the '?' marks
 * and the list must stay in step. applyRowChanges does the writing, row by row. changedMeanwhile
 * and changedUnseen are the comparison a caller runs beforehand in the same transaction: they read
 * the rows again and let sameStoredValue judge whether a stored value still matches the one first
 * read.
 */
#include "shipping/erpgrid/core/ErpRowsApply.h"

#include "framework/records/core/RecordStamp.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDateTime>
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace erpgrid {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The value of a field by its name as the statement writes it; a name spelt in another case finds it too (PostgreSQL
// reports names in lower case).
QVariant valueOf(const QVariantHash& values, const QString& name)
{
    // The exact spelling is tried first, so two keys that differ only in case stay apart when the
    // statement writes one of them exactly; the scan below takes whichever the hash yields first.
    const auto exact = values.constFind(name);
    if (exact != values.constEnd())
        return exact.value();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    // A name found nowhere gives an invalid value, which bindable turns into a text NULL.
    return {};
}

// A NULL without a type is bound as a NULL text: the ODBC driver needs a type to bind at all.
QVariant bindable(const QVariant& v)
{
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return v;
}

QVariantList bindsOf(const RowStatement& st, const RowChange& change)
{
    // One bind for each '?', in the same order: a name used twice in the statement stands twice in
    // params and is bound twice.
    QVariantList binds;
    binds.reserve(st.params.size());
    for (const RowStatement::Param& p : st.params)
        binds << bindable(valueOf(p.old ? change.oldValues : change.values, p.name));
    return binds;
}

const RowStatement& statementFor(const RowStatements& s, RowChange::Kind kind)
{
    switch (kind) {
    case RowChange::Kind::Inserted:
        return s.insert;
    case RowChange::Kind::Deleted:
        return s.remove;
    case RowChange::Kind::Modified:
        break;
    }
    return s.modify;
}

// A savepoint around one row, in the server's words.
struct Savepoint
{
    // release stays empty on SQL Server, which has no statement to release a savepoint; it must be
    // tested before it is run.
    QString set, undo, release;
};

Savepoint savepointFor(const qcdb::QcDatabase& db)
{
    // One name does for all rows, as they are written one after another: a released savepoint is
    // gone before the next is set, and SQL Server rolls back to the latest one of that name.
    const QString name = QStringLiteral("erp_row");
    if (qcdb::ErpDialect::of(db).kind() == qcdb::ErpDialect::Kind::SqlServer)
        return {QStringLiteral("SAVE TRANSACTION ") + name, QStringLiteral("ROLLBACK TRANSACTION ") + name, QString()};
    return {QStringLiteral("SAVEPOINT ") + name, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name,
            QStringLiteral("RELEASE SAVEPOINT ") + name};
}

} // namespace

// Copies the text in one pass and swaps each name for '?'. "SET A = :A WHERE K = :OLD_K" becomes
// "SET A = ? WHERE K = ?" with the parameters A (new value) and K (old value).
RowStatement RowStatement::parse(const QString& text)
{
    RowStatement st;
    st.sql.reserve(text.size());
    // Null outside quoted text; inside, the character that must close it, so an apostrophe within
    // double quotes ends nothing.
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            st.sql += c;
            // A doubled quote closes the text here and opens it again on the next character, so an
            // escaped quote needs no case of its own.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            st.sql += c;
            continue;
        }
        // Both colons are taken at once. Otherwise the second colon of "x::int" would be read as
        // the start of a parameter named int.
        if (c == QLatin1Char(':') && i + 1 < text.size() && text[i + 1] == QLatin1Char(':')) {
            st.sql += QStringLiteral("::");
            ++i;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < text.size() && isNameChar(text[i + 1])) {
            int end = i + 1;
            while (end < text.size() && isNameChar(text[end]))
                ++end;
            QString name = text.mid(i + 1, end - i - 1);
            Param p;
            // The length test leaves a bare ":OLD_" as a field of that name instead of an old
            // value with no name.
            if (name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive) && name.size() > 4) {
                p.old = true;
                name = name.mid(4);
            }
            p.name = name;
            st.params << p;
            st.sql += QLatin1Char('?');
            // The loop's own step then lands on the first character after the name.
            i = end - 1;
            continue;
        }
        st.sql += c;
    }
    return st;
}

// For table T with columns A, B and key A, modify becomes "UPDATE T SET A = ?, B = ? WHERE A = ?"
// bound to new A, new B, old A. The names go through parse as ":NAME", so they must consist of
// letters, digits and underscores to be read whole. keys must not be empty, since the WHERE is
// written regardless.
RowStatements RowStatements::forTable(const QString& table, const QStringList& columns, const QStringList& keys)
{
    QStringList set, values, where;
    for (const QString& c : columns) {
        set << c + QStringLiteral(" = :") + c;
        values << QStringLiteral(":") + c;
    }
    for (const QString& k : keys)
        where << k + QStringLiteral(" = :OLD_") + k;
    const QString byKey = QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    RowStatements s;
    s.modify = RowStatement::parse(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                   set.join(QStringLiteral(", ")) + byKey);
    s.insert = RowStatement::parse(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                   columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                   values.join(QStringLiteral(", ")) + QStringLiteral(")"));
    s.remove = RowStatement::parse(QStringLiteral("DELETE FROM ") + table + byKey);
    return s;
}

QString RowError::message() const
{
    // Without a row name the database's text stands alone instead of after a bare colon.
    return rowName.isEmpty() ? providerText : rowName + QStringLiteral(": ") + providerText;
}

namespace {

// Goes by the type held, not by the look of the text: "12" in a QString is no number here, so two
// texts such as "0123" and "123" stay different.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A stored text of fixed length comes back padded with blanks.
QString textOf(const QVariant& v)
{
    QString t = v.toString();
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    return t;
}

QDateTime dateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    QString t = textOf(v).trimmed();
    // The blank at index 10 of "2024-05-01 08:30:00" becomes the T that ISO 8601 puts between date
    // and time.
    if (t.size() > 10 && t[10] == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    // What does not parse as a whole is tried by its first ten characters as a date at midnight;
    // if that fails too, the result stays invalid.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

} // namespace

bool sameStoredValue(const QVariant& stored, const QVariant& read)
{
    // NULL becomes an empty text, and so does a text of blanks, which makes the two equal.
    const QString s = stored.isNull() ? QString() : textOf(stored);
    const QString r = read.isNull() ? QString() : textOf(read);
    if (s == r)
        return true;
    // One side alone is empty here. Without this test a NULL would pass for a stored false,
    // because toBool gives false for both.
    if (s.isEmpty() || r.isEmpty())
        return false;
    // One typed side is enough to choose the comparison, here and below, as the other may come
    // back as a number or a text.
    if (stored.typeId() == QMetaType::Bool || read.typeId() == QMetaType::Bool)
        return stored.toBool() == read.toBool();
    if (isNumber(stored) || isNumber(read)) {
        bool okS = false, okR = false;
        const double a = s.toDouble(&okS), b = r.toDouble(&okR);
        // The tolerance is relative, but at least 1e-9: 1000000 and 1000000.0005 differ by 0.0005,
        // less than the 0.001 allowed, and count as the same.
        return okS && okR && std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
    }
    if (isDate(stored) || isDate(read)) {
        const QDateTime a = dateTimeOf(stored), b = dateTimeOf(read);
        // Two invalid QDateTime values compare equal, so a must be valid before the comparison
        // means anything.
        return a.isValid() && a == b;
    }
    return false;
}

qcdb::RowSet changedMeanwhile(qcdb::QcDatabase& db, const RowCheck& check, const QList<RowChange>& changes)
{
    qcdb::RowSet out;
    // The keys come first, which is why compared column i is found at keys.size() + i in a row
    // read back.
    out.columns = check.keys + check.compared;
    if (check.isEmpty() || check.compared.isEmpty())
        return out;
    QStringList where;
    for (const QString& k : check.keys)
        where << k + QStringLiteral(" = ?");
    // The text is the same for all rows, so it is built once; the binds below follow the order of
    // check.keys, as the conditions do.
    const QString sql = qcdb::ErpDialect::of(db).selectLocked(out.columns.join(QStringLiteral(", ")), check.table,
                                                              where.join(QStringLiteral(" AND ")));
    for (const RowChange& change : changes) {
        // A new row has no stored values to compare.
        if (change.kind == RowChange::Kind::Inserted)
            continue;
        QVariantList binds;
        for (const QString& k : check.keys)
            binds << bindable(valueOf(change.oldValues, check.field(k)));
        const qcdb::RowSet now = db.select(sql, binds);
        if (now.isEmpty())
            continue; // gone: the write finds nothing by the key and says so
        const QVariantList& row = now.rows.first();
        bool same = true;
        for (int i = 0; i < check.compared.size() && same; ++i)
            same = sameStoredValue(row.value(check.keys.size() + i),
                                   valueOf(change.oldValues, check.field(check.compared[i])));
        if (!same)
            out.rows << row;
    }
    return out;
}

QByteArray changedUnseen(qcdb::QcDatabase& db, const RowCheck& check, const QList<RowChange>& changes,
                         const QByteArray& seen)
{
    const qcdb::RowSet changed = changedMeanwhile(db, check, changes);
    if (changed.isEmpty())
        return {};
    // The stamp is taken over the whole set of changed rows at once. Nothing is kept between
    // calls: the caller carries it and hands it back as seen.
    const QByteArray now = recordStamp::of({changed});
    return now == seen ? QByteArray() : now;
}

ApplyOutcome applyRowChanges(qcdb::QcDatabase& db, const RowStatements& statements, const QList<RowChange>& changes,
                             const RowErrorHook& onError)
{
    ApplyOutcome out;
    const Savepoint sp = savepointFor(db);
    // Opened before the loop because a savepoint needs a transaction around it.
    qcdb::WriteTransaction tx(db);
    for (int i = 0; i < changes.size(); ++i) {
        const RowChange& change = changes[i];
        const RowStatement& st = statementFor(statements, change.kind);
        // The index of such a change goes into none of the outcome's lists.
        if (st.isEmpty())
            continue;
        // Without a hook a failing row ends the whole write, so there is nothing to undo singly
        // and the extra statements are spared.
        if (onError)
            db.exec(sp.set);
        try {
            const int affected = db.exec(st.sql, bindsOf(st, change));
            // A count of zero marks an update or delete as missing but not an insert, which looks
            // for no existing row.
            if (affected == 0 && change.kind != RowChange::Kind::Inserted)
                out.missing << i;
            else
                out.applied << i;
            if (onError && !sp.release.isEmpty())
                db.exec(sp.release);
        } catch (const qcdb::DbError& e) {
            RowError err;
            err.change = i;
            err.kind = change.kind;
            err.row = change.row;
            err.rowName = change.name;
            err.providerText = e.text();
            if (!onError)
                throw qcdb::DbError(err.message()); // the transaction rolls back as it goes
            if (onError(err) == RowErrorAction::Fail)
                throw qcdb::DbError(err.message());
            // PostgreSQL refuses further statements after an error until the transaction is rolled
            // back to a savepoint, so the undo has to run before the next row. It leaves the
            // savepoint itself standing, hence the release after it.
            db.exec(sp.undo);
            if (!sp.release.isEmpty())
                db.exec(sp.release);
            out.failed << err;
        }
    }
    // Missing and skipped rows do not hold back the commit; the caller learns of them from the
    // outcome.
    tx.commit();
    return out;
}

} // namespace erpgrid
