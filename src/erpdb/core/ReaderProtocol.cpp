/*
 * Writes and reads back the line protocol between the helper and the program. The reader*Line
 * functions build lines through line() and escaped(); parseReaderAnswer undoes this with
 * fieldsOf() and unescaped(). Since escaping removes raw tabs and line feeds from the values, the
 * parser can split at those two bytes first and unescape afterwards; the other order would cut
 * values apart.
 */
#include "erpdb/core/ReaderProtocol.h"

namespace erpdb {

namespace {

QByteArray escaped(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and match none of these cases.
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescaped(QByteArrayView field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash that ends the field has nothing to escape and is kept as it stands.
        if (c != '\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const char next = field[++i];
        // A character other than t, n and r stands for itself, which is how a doubled backslash
        // becomes one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(out);
}

QByteArray line(char kind, const QStringList& fields)
{
    QByteArray out(1, kind);
    for (const QString& f : fields) {
        out += '\t';
        out += escaped(f);
    }
    out += '\n';
    return out;
}

QStringList fieldsOf(QByteArrayView line)
{
    QStringList fields;
    qsizetype start = 2; // after the kind and its tab
    if (line.size() < 2)
        return fields;
    // Running to i == size closes the last field, so "R" and a tab give one empty field, while "R"
    // alone gives none.
    for (qsizetype i = start; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            fields << unescaped(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

} // namespace

QByteArray readerColumnsLine(const QStringList& columns)
{
    return line('C', columns);
}

QByteArray readerRowLine(const QStringList& row)
{
    return line('R', row);
}

QByteArray readerMessageLine(const QString& message)
{
    return line('M', {message});
}

QByteArray readerEndLine()
{
    return "E\n";
}

bool parseReaderAnswer(const QByteArray& answer, SourceRead* read)
{
    // Built apart from *read, which keeps its old content when the answer is refused.
    SourceRead out;
    bool ended = false;
    qsizetype start = 0;
    while (start < answer.size() && !ended) {
        qsizetype end = answer.indexOf('\n', start);
        if (end < 0)
            break; // a line without its end: cut off
        const QByteArrayView line = QByteArrayView(answer).sliced(start, end - start);
        start = end + 1;
        if (line.isEmpty())
            return false;
        switch (line[0]) {
        case 'C':
            out.table.columns = fieldsOf(line);
            break;
        case 'R':
            out.table.rows << fieldsOf(line);
            break;
        case 'M':
            out.message = fieldsOf(line).value(0);
            break;
        case 'E':
            ended = line.size() == 1;
            break;
        default:
            return false;
        }
        if (line[0] != 'E' && line.size() > 1 && line[1] != '\t')
            return false;
    }
    if (!ended)
        return false;
    // Rows that came before an M line are dropped, as a failed read keeps none.
    if (!out.ok())
        out.table.rows.clear();
    // The answer does not carry the source; the caller sets it in *read beforehand.
    out.table.source = read->table.source;
    *read = out;
    return true;
}

} // namespace erpdb
