#include "qcdb/core/ColumnSet.h"

#include "qcdb/core/ColumnIndex.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/ServerError.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>

namespace qcdb {

int ColumnSet::indexOf(const QString& column) const
{
    return columnIndex(columns, column);
}

const QString& ColumnSet::text(int row, int column) const
{
    static const QString none;
    if (kind(row, column) != Kind::Text)
        return none;
    return m_columns[size_t(column)].texts.at(m_cells[at(row, column)].index);
}

QVariant ColumnSet::value(int row, int column) const
{
    if (!inRange(row, column))
        return {};
    const Column& c = m_columns[size_t(column)];
    const Cell& cell = m_cells[at(row, column)];
    switch (m_kinds[at(row, column)]) {
    case Kind::Null:
        return QVariant(c.nullType, nullptr);
    case Kind::Integer:
        if (c.integerType.id() == QMetaType::Int)
            return QVariant(int(cell.integer));
        return QVariant(qlonglong(cell.integer));
    case Kind::Double:
        return QVariant(cell.number);
    case Kind::Text:
        return QVariant(c.texts.at(cell.index));
    case Kind::Other:
        return c.others.at(cell.index);
    }
    return {};
}

// Fills a ColumnSet from an executed query.
class ColumnSetReader
{
public:
    ColumnSetReader(ColumnSet& out, int width) : m_out(out), m_last(size_t(width))
    {
        m_out.m_width = width;
        m_out.m_columns.resize(size_t(width));
        for (ColumnSet::Column& c : m_out.m_columns) {
            c.nullType = QMetaType::fromType<QString>();
            c.integerType = QMetaType::fromType<qlonglong>();
        }
    }

    ColumnSet::Column& column(int i) { return m_out.m_columns[size_t(i)]; }
    // A new row, its cells then set column by column.
    void beginRow()
    {
        // The arrays grow by doubling, not a row at a time; finish() cuts them to the rows read.
        const size_t width = size_t(m_out.m_width);
        const size_t end = size_t(m_out.m_rows + 1) * width;
        if (end > m_out.m_kinds.size()) {
            const size_t grown = std::max(end, std::max<size_t>(m_out.m_kinds.size() * 2, 64 * width));
            m_out.m_kinds.resize(grown);
            m_out.m_cells.resize(grown);
        }
        m_kinds = m_out.m_kinds.data() + end - width;
        m_cells = m_out.m_cells.data() + end - width;
    }
    void endRow() { ++m_out.m_rows; }
    void finish()
    {
        m_out.m_kinds.resize(size_t(m_out.m_rows) * size_t(m_out.m_width));
        m_out.m_cells.resize(size_t(m_out.m_rows) * size_t(m_out.m_width));
    }

    void null(int i) { push(i, ColumnSet::Kind::Null, ColumnSet::Cell{0.0}); }
    void number(int i, double x)
    {
        ColumnSet::Cell cell;
        cell.number = x;
        push(i, ColumnSet::Kind::Double, cell);
    }
    void integer(int i, qint64 x)
    {
        ColumnSet::Cell cell;
        cell.integer = x;
        push(i, ColumnSet::Kind::Integer, cell);
    }
    // A text by its bytes as the database holds them: when they are the bytes of the column's previous text, that
    // text is shared; otherwise make() makes the text.
    template <class Make> void text(int i, const char* bytes, size_t length, Make make)
    {
        ColumnSet::Column& c = column(i);
        Last& last = m_last[size_t(i)];
        ColumnSet::Cell cell;
        if (last.index >= 0 && last.bytes.size() == length && std::memcmp(last.bytes.data(), bytes, length) == 0) {
            cell.index = last.index;
        } else {
            last.bytes.assign(bytes, length);
            cell.index = last.index = c.texts.size();
            c.texts.append(make());
        }
        push(i, ColumnSet::Kind::Text, cell);
    }
    // A value as the driver gave it.
    void variant(int i, const QVariant& v)
    {
        ColumnSet::Column& c = column(i);
        if (v.isNull() && v.metaType() == c.nullType)
            return null(i);
        if (!v.isNull() && v.typeId() == QMetaType::Double)
            return number(i, v.toDouble());
        if (!v.isNull() && v.metaType() == c.integerType)
            return integer(i, v.toLongLong());
        if (!v.isNull() && v.typeId() == QMetaType::QString) {
            ColumnSet::Cell cell;
            cell.index = c.texts.size();
            c.texts.append(v.toString());
            m_last[size_t(i)].index = -1; // not known by its bytes
            return push(i, ColumnSet::Kind::Text, cell);
        }
        ColumnSet::Cell cell;
        cell.index = c.others.size();
        c.others.append(v);
        push(i, ColumnSet::Kind::Other, cell);
    }

private:
    struct Last
    {
        qsizetype index = -1;
        std::string bytes;
    };
    void push(int i, ColumnSet::Kind kind, ColumnSet::Cell cell)
    {
        m_kinds[i] = kind;
        m_cells[i] = cell;
    }
    ColumnSet& m_out;
    std::vector<Last> m_last;
    ColumnSet::Kind* m_kinds = nullptr;
    ColumnSet::Cell* m_cells = nullptr;
};

namespace {

// As QcDatabase reports a failed statement: SQLite's busy and locked codes as the busy message, anything else with the
// headline of its kind before the driver's text.
[[noreturn]] void fail(const QSqlError& err, Backend backend)
{
    if (backend == Backend::SQLite) {
        const int code = err.nativeErrorCode().toInt() & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw DbError(databaseBusyMessage());
    }
    const QString text = serverErrorText(err, backend);
    // A driver that holds the connection closed answers without a word: the connection was lost.
    throw DbError(text.isEmpty() ? serverFailureHeadline(ServerFailure::ConnectionLost) : text);
}

// The driver's own handle of the executed statement, by the type name the driver gives it.
template <class T> T handleOf(const QSqlQuery& q, const char* typeName)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || std::strcmp(h.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<T const*>(h.constData());
}

// SQLite: the statement the driver ran, read from where it stands. The driver has already stepped to the first row
// (and keeps a copy of it) when there is one; the rows are read from there on, each cell as the driver would make
// it: a whole number as a qlonglong, a floating-point number as a double, a text from the statement's UTF-16, a blob
// as its bytes, NULL as a null text.
void readSqlite(sqlite3_stmt* stmt, ColumnSetReader& out, int width)
{
    if (sqlite3_data_count(stmt) == 0)
        return; // no row: the driver has already reset the statement
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        out.beginRow();
        for (int i = 0; i < width; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                out.integer(i, sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                out.number(i, sqlite3_column_double(stmt, i));
                break;
            case SQLITE_NULL:
                out.null(i);
                break;
            case SQLITE_BLOB:
                out.variant(i, QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
                break;
            default: {
                // The database's own bytes tell a repeated text; a new one is made from the UTF-16 the driver reads.
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                const size_t length = size_t(sqlite3_column_bytes(stmt, i));
                out.text(i, bytes ? bytes : "", length, [stmt, i] {
                    return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(stmt, i)),
                                   sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar)));
                });
                break;
            }
            }
        }
        out.endRow();
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) {
        sqlite3* handle = sqlite3_db_handle(stmt);
        const QSqlError err(QStringLiteral("Unable to fetch row"),
                            QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)),
                            QSqlError::ConnectionError, QString::number(rc));
        sqlite3_reset(stmt);
        fail(err, Backend::SQLite);
    }
    sqlite3_reset(stmt);
}

// PostgreSQL's types the cells of which are read here; the others go through the driver.
enum class PgKind { Driver, Text, Floating };

PgKind pgKindOf(Oid type)
{
    switch (type) {
    case 25:   // text
    case 1042: // bpchar
    case 1043: // varchar
        return PgKind::Text;
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric
        return PgKind::Floating;
    default:
        return PgKind::Driver;
    }
}

// PostgreSQL: each row the driver fetched, read from its result: a text as the driver makes it (UTF-8), a number of
// the floating-point and numeric types as the nearest double of its digits; NULL as the null value of the column's
// type, and any cell the reading here does not take (NaN, infinities, other types) as the driver gives it.
void readPostgres(QSqlQuery& q, ColumnSetReader& out, int width, const QSqlRecord& rec)
{
    std::vector<PgKind> kinds;
    bool first = true;
    while (q.next()) {
        out.beginRow();
        PGresult* res = handleOf<PGresult*>(q, "pg_result*"); // the struct's name: PGresult is its typedef
        if (!res || PQnfields(res) != width) {
            for (int i = 0; i < width; ++i)
                out.variant(i, q.value(i));
            out.endRow();
            continue;
        }
        if (first) {
            first = false;
            for (int i = 0; i < width; ++i) {
                kinds.push_back(pgKindOf(PQftype(res, i)));
                out.column(i).nullType = rec.field(i).metaType();
            }
        }
        const int row = PQresultStatus(res) == PGRES_SINGLE_TUPLE ? 0 : q.at();
        for (int i = 0; i < width; ++i) {
            const PgKind kind = kinds[size_t(i)];
            if (kind == PgKind::Driver) {
                out.variant(i, q.value(i));
                continue;
            }
            if (PQgetisnull(res, row, i)) {
                out.null(i);
                continue;
            }
            const char* val = PQgetvalue(res, row, i);
            const int length = PQgetlength(res, row, i);
            if (kind == PgKind::Text) {
                out.text(i, val, size_t(length), [val] { return QString::fromUtf8(val); });
                continue;
            }
            double x = 0;
            const std::from_chars_result r = std::from_chars(val, val + length, x);
            if (r.ec == std::errc() && r.ptr == val + length && length > 0)
                out.number(i, x);
            else
                out.variant(i, q.value(i));
        }
        out.endRow();
    }
}

} // namespace

ColumnSet selectColumns(QcDatabase& db, const QString& sqlText, const QVariantList& binds)
{
    const Backend backend = db.backend();
    db.reopenIfLost();
    QcDatabase::ServerWait wait(db);
    QSqlQuery q(db.sql());
    q.setForwardOnly(true);
    if (!q.prepare(sqlText)) {
        wait.throwIfCut();
        fail(q.lastError(), backend);
    }
    for (int i = 0; i < binds.size(); ++i) {
        // PostgreSQL refuses a NUL in a text and SQLite stores it: refused here, both behave alike.
        if (binds[i].typeId() == QMetaType::QString && binds[i].toString().contains(QChar(0)))
            throw DbError(QStringLiteral("저장할 수 없는 문자(NUL)가 들어 있습니다."));
        q.bindValue(i, binds[i]);
    }
    if (!q.exec()) {
        wait.throwIfCut();
        fail(q.lastError(), backend);
    }
    auto done = qScopeGuard([&q] { q.finish(); });

    ColumnSet out;
    const QSqlRecord rec = q.record();
    const int width = rec.count();
    for (int i = 0; i < width; ++i)
        out.columns << db.declaredName(rec.fieldName(i));
    ColumnSetReader reader(out, width);
    sqlite3_stmt* stmt = backend == Backend::SQLite ? handleOf<sqlite3_stmt*>(q, "sqlite3_stmt*") : nullptr;
    if (stmt && sqlite3_column_count(stmt) == width) {
        readSqlite(stmt, reader, width);
    } else if (backend == Backend::PostgreSQL) {
        readPostgres(q, reader, width, rec);
    } else {
        while (q.next()) {
            reader.beginRow();
            for (int i = 0; i < width; ++i)
                reader.variant(i, q.value(i));
            reader.endRow();
        }
    }
    if (q.lastError().isValid()) {
        wait.throwIfCut();
        fail(q.lastError(), backend);
    }
    reader.finish();
    return out;
}

} // namespace qcdb
