#include "erpdb/core/AccessReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <mdbtools.h>

#include <cmath>
#include <memory>
#include <vector>

namespace erpdb {
namespace {

struct CloseFile
{
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct FreeTable
{
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// Jet keeps a date as days since 1899-12-30 with the time as the fraction; before that day the fraction still counts
// forward from midnight. Rounded to the second, as Access shows it.
QString dateText(double ole)
{
    const double day = std::trunc(ole);
    qint64 seconds = std::llround(std::fabs(ole - day) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(day));
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    if (seconds == 0)
        return date.toString("yyyy-MM-dd");
    return date.toString("yyyy-MM-dd") + " " + QTime(0, 0).addSecs(int(seconds)).toString("HH:mm:ss");
}

QString numberText(double x)
{
    if (x == 0)
        return "0"; // not "-0"
    return QString::number(x, 'f', QLocale::FloatingPointShortest);
}

QString bare(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith('[') && name.endsWith(']'))
        return name.mid(1, name.size() - 2);
    return name;
}

struct Selected
{
    QString column;
    QString name;
};

// Splits the statement into its columns, table and filter columns; false when it has another shape.
bool parseSelect(const QString& statement, QList<Selected>& columns, QString& table, QStringList& filterColumns)
{
    static const QRegularExpression whole(
        R"(^\s*SELECT\s+(.+?)\s+FROM\s+(\[[^\]]+\]|[^\s\[\]]+)(?:\s+WHERE\s+(.+?))?\s*;?\s*$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item(R"(^(\[[^\]]+\]|[^\s\[\]]+)(?:\s+AS\s+(\[[^\]]+\]|[^\s\[\]]+))?$)",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression condition(R"(^(\[[^\]]+\]|[^\s\[\]=]+)\s*=\s*\?$)");
    static const QRegularExpression andWord(R"(\s+AND\s+)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whole.match(statement);
    if (!m.hasMatch())
        return false;
    table = bare(m.captured(2));
    const QString list = m.captured(1).trimmed();
    if (list != "*") {
        for (const QString& part : list.split(',')) {
            const QRegularExpressionMatch c = item.match(part.trimmed());
            if (!c.hasMatch())
                return false;
            const QString column = bare(c.captured(1));
            columns.append({column, c.hasCaptured(2) ? bare(c.captured(2)) : column});
        }
    }
    if (m.hasCaptured(3)) {
        for (const QString& part : m.captured(3).split(andWord)) {
            const QRegularExpressionMatch c = condition.match(part.trimmed());
            if (!c.hasMatch())
                return false;
            filterColumns.append(bare(c.captured(1)));
        }
    }
    return true;
}

} // namespace

SourceRead readAccessTable(const QString& file, const QString& table, const QList<AccessFilter>& filters)
{
    SourceRead read;
    read.table.source = file + ": " + table;
    if (!QFileInfo(file).isFile()) {
        read.message = file + " 파일을 찾을수가 없습니다.";
        return read;
    }
    std::unique_ptr<MdbHandle, CloseFile> mdb(mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    GPtrArray* catalog = mdb ? mdb_read_catalog(mdb.get(), MDB_TABLE) : nullptr;
    if (!catalog) {
        read.message = file + " 파일을 읽을 수 없습니다.";
        return read;
    }
    MdbCatalogEntry* entry = nullptr;
    for (guint i = 0; i < catalog->len; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (e->object_type == MDB_TABLE &&
            QString::compare(QString::fromUtf8(e->object_name), table, Qt::CaseInsensitive) == 0) {
            entry = e;
            break;
        }
    }
    if (!entry) {
        read.message = file + ": " + table + " 테이블이 없습니다.";
        return read;
    }
    std::unique_ptr<MdbTableDef, FreeTable> def(mdb_read_table(entry));
    if (!def || !mdb_read_columns(def.get())) {
        read.message = file + ": " + table + " 테이블을 읽을 수 없습니다.";
        return read;
    }

    SourceTable& out = read.table;
    const int count = int(def->num_cols);
    std::vector<MdbColumn*> columns(size_t(count), nullptr);
    for (int c = 0; c < count; ++c) {
        columns[size_t(c)] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, guint(c)));
        out.columns.append(QString::fromUtf8(columns[size_t(c)]->name));
    }
    std::vector<int> filterColumns;
    for (const AccessFilter& f : filters) {
        const int c = out.column(f.column);
        if (c < 0) {
            read.message = file + " " + table + ": " + f.column + " 열이 없습니다.";
            out.columns.clear();
            return read;
        }
        filterColumns.push_back(c);
    }

    const size_t bindSize = mdb->bind_size;
    std::vector<std::vector<char>> values(size_t(count), std::vector<char>(bindSize + 1, '\0'));
    std::vector<int> lengths(size_t(count), 0);
    for (int c = 0; c < count; ++c)
        mdb_bind_column(def.get(), c + 1, values[size_t(c)].data(), &lengths[size_t(c)]);
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        QStringList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) {
            const MdbColumn* col = columns[size_t(c)];
            // Numbers and dates from the stored bytes of the row: libmdb's text rounds them and follows the locale.
            const bool present = col->cur_value_len > 0;
            if (present && (col->col_type == MDB_DOUBLE || col->col_type == MDB_DATETIME)) {
                const double x = mdb_get_double(mdb->pg_buf, col->cur_value_start);
                row.append(col->col_type == MDB_DOUBLE ? numberText(x) : dateText(x));
            } else if (present && col->col_type == MDB_FLOAT) {
                row.append(numberText(double(mdb_get_single(mdb->pg_buf, col->cur_value_start))));
            } else {
                row.append(QString::fromUtf8(values[size_t(c)].data(), qMax(0, lengths[size_t(c)])));
            }
        }
        bool pass = true;
        for (size_t k = 0; k < filterColumns.size() && pass; ++k)
            pass = row[filterColumns[k]] == filters[qsizetype(k)].value;
        if (pass)
            out.rows.append(row);
    }
    return read;
}

SourceRead readAccessSelect(const QString& file, const QString& statement, const QList<QVariant>& values)
{
    QList<Selected> selected;
    QString table;
    QStringList filterColumns;
    if (!parseSelect(statement, selected, table, filterColumns)) {
        SourceRead read;
        read.table.source = file;
        read.message = file + ": 읽을 수 없는 문장입니다: " + statement;
        return read;
    }
    if (filterColumns.size() != values.size()) {
        SourceRead read;
        read.table.source = file;
        read.message =
            file +
            QString(": 값 %1개가 필요한 문장에 %2개가 주어졌습니다: ").arg(filterColumns.size()).arg(values.size()) +
            statement;
        return read;
    }
    QList<AccessFilter> filters;
    for (int k = 0; k < filterColumns.size(); ++k)
        filters.append({filterColumns[k], values[k].toString()});
    SourceRead read = readAccessTable(file, table, filters);
    if (!read.ok() || selected.isEmpty())
        return read;

    SourceTable& all = read.table;
    SourceTable picked;
    picked.source = all.source;
    QList<int> from;
    for (const Selected& s : selected) {
        const int c = all.column(s.column);
        if (c < 0) {
            SourceRead failed;
            failed.table.source = all.source;
            failed.message = file + " " + table + ": " + s.column + " 열이 없습니다.";
            return failed;
        }
        from.append(c);
        picked.columns.append(s.name);
    }
    for (const QStringList& row : all.rows) {
        QStringList out;
        out.reserve(from.size());
        for (int c : from)
            out.append(row[c]);
        picked.rows.append(out);
    }
    read.table = picked;
    return read;
}

} // namespace erpdb
