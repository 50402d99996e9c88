#include "erpdb/core/TextSources.h"

#include "qcdb/core/Cp949.h"

#include <QFile>

namespace erpdb {

namespace {

QString failure(const QString& shownName, const QString& detail)
{
    return shownName + QStringLiteral(" 자료를 가져올수 없습니다.\n") + detail;
}

QStringList numbered(int count)
{
    QStringList columns;
    for (int c = 1; c <= count; ++c)
        columns << QString::number(c);
    return columns;
}

// A character of code page 949 that takes two bytes begins with a lead byte of 0x81 and above.
bool isLead(char c)
{
    return quint8(c) >= 0x81;
}

// The bytes [from, from + width) of a line, whole characters only.
QByteArray slice(const QByteArray& line, int from, int width)
{
    const int end = from + width;
    QByteArray out;
    int i = 0;
    while (i < line.size() && i < end) {
        const int size = isLead(line[i]) && i + 1 < line.size() ? 2 : 1;
        if (i >= from && i + size <= end)
            out.append(line.constData() + i, size);
        i += size;
    }
    return out;
}

} // namespace

void Text_CutField(QByteArray& line, QByteArray& field)
{
    const qsizetype semicolon = line.indexOf(';');
    if (semicolon < 0) {
        field = line;
        line.clear();
        return;
    }
    field = line.left(semicolon);
    line = line.mid(semicolon + 1);
}

bool readLines(const QString& path, const QString& shownName, QList<QByteArray>& lines, QString* message)
{
    lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (message)
            *message = failure(shownName, QStringLiteral("파일을 열수 없습니다. (") + f.errorString() + u')');
        return false;
    }
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (message)
            *message = failure(shownName, QStringLiteral("파일을 읽을수 없습니다. (") + f.errorString() + u')');
        return false;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] != '\n' && all[i] != '\r')
            continue;
        lines << all.mid(start, i - start);
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < all.size())
        lines << all.mid(start);
    return true;
}

SourceRead readFixedWidthFile(const QString& path, const QString& shownName, const QList<QPair<int, int>>& fields)
{
    SourceRead out;
    QList<QByteArray> lines;
    if (!readLines(path, shownName, lines, &out.message))
        return out;
    out.table.source = shownName;
    out.table.columns = numbered(int(fields.size()));
    out.table.rows.reserve(lines.size());
    for (const QByteArray& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QStringList row;
        row.reserve(fields.size());
        for (const auto& [from, width] : fields)
            row << qcdb::fromCp949(slice(line, from - 1, width));
        out.table.rows << row;
    }
    return out;
}

SourceRead readCutFieldFile(const QString& path, const QString& shownName)
{
    SourceRead out;
    QList<QByteArray> lines;
    if (!readLines(path, shownName, lines, &out.message))
        return out;
    out.table.source = shownName;
    int widest = 0;
    for (QByteArray line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QStringList row;
        QByteArray field;
        while (!line.isEmpty()) {
            Text_CutField(line, field);
            row << qcdb::fromCp949(field);
        }
        widest = std::max(widest, int(row.size()));
        out.table.rows << row;
    }
    out.table.columns = numbered(widest);
    return out;
}

char chooseDelimiter(const QByteArray& first, const QByteArray& second)
{
    static const char candidates[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
    auto count = [](const QByteArray& line, char d) {
        int n = 0;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == d && !quoted)
                ++n;
        }
        return n;
    };
    char best = 0;
    int bestCount = 0;
    for (char d : candidates) {
        const int a = count(first, d);
        if (a > 0 && !second.isEmpty() && a == count(second, d))
            return d;
        if (a > bestCount) {
            best = d;
            bestCount = a;
        }
    }
    return best;
}

QList<QByteArray> splitDelimited(const QByteArray& line, char delimiter)
{
    QList<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (delimiter && c == delimiter) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

SourceRead readDelimitedFile(const QString& path, const QString& shownName, bool titled)
{
    SourceRead out;
    QList<QByteArray> lines;
    if (!readLines(path, shownName, lines, &out.message))
        return out;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    out.table.source = shownName;
    if (lines.isEmpty())
        return out;
    const char delimiter = chooseDelimiter(lines.value(0), lines.value(1));
    int widest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i].trimmed().isEmpty())
            continue; // a blank line is no delivery
        QStringList row;
        for (const QByteArray& f : splitDelimited(lines[i], delimiter))
            row << qcdb::fromCp949(f);
        if (titled && i == 0) {
            out.table.columns = row;
            continue;
        }
        widest = std::max(widest, int(row.size()));
        out.table.rows << row;
    }
    if (!titled)
        out.table.columns = numbered(widest);
    return out;
}

} // namespace erpdb
