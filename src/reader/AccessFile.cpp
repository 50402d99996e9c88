/*
 * Reads one table of an Access database through libmdb and gives its cells as text. readAccessFile
 * opens the file, finds the table in the catalog, reads its columns, resolves the filters to
 * column positions, and only then walks the rows. A column has the same index in the column list,
 * the bound buffers and the row built from them. Each failure before the rows returns a message
 * and no columns, with the sink untouched.
 */
#include "reader/AccessFile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <mdbtools.h>

#include <cmath>
#include <memory>
#include <vector>

namespace reader {

using erpdb::AccessFilter;
using erpdb::SourceRead;
using erpdb::SourceTable;
namespace {

// unique_ptr calls this deleter on each way out, so the early returns need no clean-up of their
// own.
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
QString oleDateText(double ole)
{
    // A damaged page holds any bit pattern: not a number, or a day no calendar reaches, is no date.
    if (!std::isfinite(ole) || std::fabs(ole) > 1.0e7)
        return {};
    // trunc goes toward zero, so -1.25 is day -1 with fraction 0.25: 1899-12-29 06:00:00. floor
    // would give day -2 and 18:00:00.
    const double day = std::trunc(ole);
    qint64 seconds = std::llround(std::fabs(ole - day) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(day));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds and becomes 1900-01-01.
    // QTime::addSecs would wrap to 00:00:00 and leave the date one day short.
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    if (seconds == 0)
        return date.toString("yyyy-MM-dd");
    return date.toString("yyyy-MM-dd") + " " + QTime(0, 0).addSecs(int(seconds)).toString("HH:mm:ss");
}

QString accessNumberText(double x)
{
    if (x == 0)
        return "0"; // not "-0"
    // The 'f' format keeps exponents out, and the shortest form has just the digits needed to read
    // back the same double: 0.1 stays "0.1".
    return QString::number(x, 'f', QLocale::FloatingPointShortest);
}

} // namespace

SourceRead readAccessFile(const QString& file, const QString& table, const QList<AccessFilter>& filters,
                          const RowSink* sink)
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
    // Declared after mdb, so it is destroyed first: the table definition is freed while its file
    // handle is still open.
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
    // libmdb keeps the addresses given to mdb_bind_column and writes each fetched row there, so
    // neither vector may be resized until the loop ends.
    std::vector<std::vector<char>> values(size_t(count), std::vector<char>(bindSize + 1, '\0'));
    std::vector<int> lengths(size_t(count), 0);
    for (int c = 0; c < count; ++c)
        mdb_bind_column(def.get(), c + 1, values[size_t(c)].data(), &lengths[size_t(c)]);
    if (sink)
        sink->columns(out.columns);
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        QStringList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) {
            const MdbColumn* col = columns[size_t(c)];
            // Numbers and dates from the stored bytes of the row: libmdb's text rounds them and follows the locale.
            // A damaged page may place a value anywhere: only one inside the page buffer is read from it.
            const bool present = col->cur_value_len > 0;
            // With a page of 4096 bytes, an 8-byte value may start at 4088 at the latest; one that
            // does not fit falls through to the bound text.
            const auto inPage = [&](int width) {
                return col->cur_value_start >= 0 && col->cur_value_start + width <= int(mdb->fmt->pg_size);
            };
            if (present && (col->col_type == MDB_DOUBLE || col->col_type == MDB_DATETIME) && inPage(8)) {
                const double x = mdb_get_double(mdb->pg_buf, col->cur_value_start);
                row.append(col->col_type == MDB_DOUBLE ? accessNumberText(x) : oleDateText(x));
            } else if (present && col->col_type == MDB_FLOAT && inPage(4)) {
                row.append(accessNumberText(double(mdb_get_single(mdb->pg_buf, col->cur_value_start))));
            } else {
                // A negative length would make fromUtf8 search for a terminating zero itself; here
                // it counts as empty.
                row.append(QString::fromUtf8(values[size_t(c)].data(), qMax(0, lengths[size_t(c)])));
            }
        }
        bool pass = true;
        // A row must meet all the filters, and they compare the converted text exactly: a double 5
        // matches "5" but not "5.0". Without filters each row passes.
        for (size_t k = 0; k < filterColumns.size() && pass; ++k)
            pass = row[filterColumns[k]] == filters[qsizetype(k)].value;
        if (pass && sink)
            sink->row(row);
        else if (pass)
            out.rows.append(row);
    }
    return read;
}

} // namespace reader
