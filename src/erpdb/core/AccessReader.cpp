/*
 * Reads Access tables by handing the file, table and filters to a helper process, and puts a small
 * SELECT parser on top of that read. A statement is split into selected columns, a table name and
 * filter columns. The filters are paired with the bound values by position and go to the helper,
 * while columns are chosen and renamed here, on the rows that come back. Refusals made here return
 * a SourceRead with a message and no rows.
 */
#include "erpdb/core/AccessReader.h"

#include "erpdb/core/ReaderProcess.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace erpdb {
namespace {

// Takes off one pair of enclosing brackets, so [A] and A give the same name; a name with a bracket
// on one side only stays as it is.
QString bare(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith('[') && name.endsWith(']'))
        return name.mid(1, name.size() - 2);
    return name;
}

// One entry of the select list: column is looked up in the table read, name heads the result.
// Without AS both are the same.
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
    // Only equality with a ? passes, so A = 5 fails the whole statement. The bare name excludes
    // the equals sign, which lets A=? match without blanks.
    static const QRegularExpression condition(R"(^(\[[^\]]+\]|[^\s\[\]=]+)\s*=\s*\?$)");
    static const QRegularExpression andWord(R"(\s+AND\s+)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whole.match(statement);
    if (!m.hasMatch())
        return false;
    table = bare(m.captured(2));
    const QString list = m.captured(1).trimmed();
    // For * the list stays empty, which readAccessSelect takes as all columns under their own
    // names.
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
            // Kept in the order of the ? marks, because the caller pairs columns and values by
            // index.
            filterColumns.append(bare(c.captured(1)));
        }
    }
    return true;
}

} // namespace

SourceRead readAccessTable(const QString& file, const QString& table, const QList<AccessFilter>& filters)
{
    if (!QFileInfo(file).isFile()) {
        SourceRead read;
        read.table.source = file + ": " + table;
        read.message = file + " 파일을 찾을수가 없습니다.";
        return read;
    }
    // libmdb trusts the file's pages; it is read in the helper, where a damaged file cannot stop the program.
    QStringList arguments{QStringLiteral("access"), file, table};
    // Each filter adds two arguments, column then value: two filters make seven in all.
    for (const AccessFilter& f : filters)
        arguments << f.column << f.value;
    SourceRead read = runReader(arguments, file);
    read.table.source = file + ": " + table;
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
    // Checked before the pairing, which indexes values up to the number of filter columns.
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
    // Positions are found before any row is copied, so an absent column fails even when no row
    // passed the filters. Example: B AS X, A over the columns A, B gives from = 1, 0 and the
    // headings X, A.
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
    // all refers to read.table, so the table is replaced only after the last row has been copied.
    read.table = picked;
    return read;
}

} // namespace erpdb
