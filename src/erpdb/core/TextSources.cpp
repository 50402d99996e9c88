/*
 * Reads text files into SourceTables in three shapes: fixed-width, cut at ";" and delimited. The
 * readers share one path: readLines loads the file through readBounded and splits it into raw
 * lines, textLineProblem checks a line, the line is cut into fields, and the fields are converted
 * from code page 949 after the cutting. A file that cannot be read fails the whole read; a line
 * that does not parse goes to SkippedLines, whose notice is returned beside the rows kept.
 */
#include "erpdb/core/TextSources.h"

#include "qcdb/core/Cp949.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace erpdb {

namespace {

QString readFailure(const QString& shownName, const QString& detail)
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
    // The walk starts at the line's first byte, not at `from`, because a trail byte can look like
    // a lead byte. With "a", a two-byte character and "b", the slice (0, 2) gives "a" and the
    // slice (2, 2) gives "b": the character straddles both edges and is left out of both.
    while (i < line.size() && i < end) {
        const int size = isLead(line[i]) && i + 1 < line.size() ? 2 : 1;
        if (i >= from && i + size <= end)
            out.append(line.constData() + i, size);
        i += size;
    }
    return out;
}

// How many skipped lines the notice names one by one.
constexpr int kNamedSkips = 5;

} // namespace

void SkippedLines::add(int number, const QString& why)
{
    // Every skipped line is counted, but the text is kept for the first kNamedSkips, so a file
    // full of bad lines does not swell the notice.
    ++m_count;
    if (m_first.size() < kNamedSkips)
        m_first << QStringLiteral("%1번째 줄: %2").arg(number).arg(why);
}

QString SkippedLines::notice(const QString& shownName) const
{
    if (m_count == 0)
        return {};
    QString text = QStringLiteral("%1 파일에서 읽을 수 없는 줄 %2개를 건너뛰었습니다.").arg(shownName).arg(m_count);
    for (const QString& line : m_first)
        text += u'\n' + line;
    // With 7 lines skipped, five are named and this adds the remaining 2.
    if (m_count > m_first.size())
        text += QStringLiteral("\n… 외 %1줄").arg(m_count - m_first.size());
    return text;
}

QString textLineProblem(const QByteArray& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const quint8 b = quint8(line[i]);
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            return QStringLiteral("글자가 아닌 바이트(0x%1)가 있습니다.").arg(b, 2, 16, QChar(u'0'));
        if (b < 0x80)
            continue;
        // Code page 949: a lead byte of 0x81-0xFE, then a trail byte of A-Z, a-z or 0x81-0xFE. Checked by its
        // structure, without a converter per line: a day's file has thousands of lines.
        const quint8 t = i + 1 < line.size() ? quint8(line[i + 1]) : 0;
        // A lead byte at the end of the line got t = 0, which is no trail, so a character cut in
        // half is refused.
        const bool trail = (t >= 'A' && t <= 'Z') || (t >= 'a' && t <= 'z') || (t >= 0x81 && t <= 0xFE);
        if (b == 0x80 || b == 0xFF || !trail)
            return QStringLiteral("한글 코드(CP949)가 아닌 바이트가 있습니다.");
        // Steps over the trail byte; looked at again, one of 0x81 or above would be taken for a
        // new lead.
        ++i;
    }
    return {};
}

void Text_CutField(QByteArray& line, QByteArray& field)
{
    const qsizetype semicolon = line.indexOf(';');
    if (semicolon < 0) {
        field = line;
        line.clear();
        return;
    }
    // The field is taken before `line` is overwritten with its own rest.
    field = line.left(semicolon);
    line = line.mid(semicolon + 1);
}

QByteArray readBounded(QFile& file, qint64 limit)
{
    QByteArray all;
    const qint64 size = file.size(); // a hint only: a file may grow or shrink while it is read
    if (size > 0)
        all.reserve(qsizetype(std::min(size, limit) + 1));
    char chunk[64 * 1024];
    // The loop goes on at exactly `limit` bytes, so that one byte more can show the file is over
    // its bound; with a limit of 10 at most 11 bytes are read.
    while (all.size() <= limit) {
        const qint64 n = file.read(chunk, std::min<qint64>(sizeof chunk, limit + 1 - all.size()));
        // An error (-1) ends the loop like the end of the file (0); the caller tells them apart by
        // file.error().
        if (n <= 0)
            break;
        all.append(chunk, qsizetype(n));
    }
    return all;
}

bool readLines(const QString& path, const QString& shownName, QList<QByteArray>& lines, QString* message)
{
    lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (message)
            *message = readFailure(shownName, QStringLiteral("파일을 열수 없습니다. (") + f.errorString() + u')');
        return false;
    }
    // Read no further than the bound: a file that grows while it is read is not taken whole either.
    const QByteArray all = readBounded(f, kMaxTextFileBytes);
    if (all.size() > kMaxTextFileBytes) {
        if (message)
            *message = readFailure(shownName, QStringLiteral("파일이 너무 큽니다. (%1MB까지 가져올 수 있습니다.)")
                                                  .arg(kMaxTextFileBytes / (1024 * 1024)));
        return false;
    }
    // Without this check the part read before an error would pass for the whole file.
    if (f.error() != QFileDevice::NoError) {
        if (message)
            *message = readFailure(shownName, QStringLiteral("파일을 읽을수 없습니다. (") + f.errorString() + u')');
        return false;
    }
    qsizetype start = 0;
    // Stops once one line beyond kMaxTextLines is held: enough for the check below to refuse the
    // file without splitting the rest. Blank lines are kept, so an index plus 1 is the line number
    // the readers report.
    for (qsizetype i = 0; i < all.size() && lines.size() <= kMaxTextLines; ++i) {
        if (all[i] != '\n' && all[i] != '\r')
            continue;
        lines << all.mid(start, i - start);
        // CR LF is one line end; counted as two it would add a blank line after each line and put
        // the reported numbers out.
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a file that ends in one gets no empty
    // line after it.
    if (start < all.size() && lines.size() <= kMaxTextLines)
        lines << all.mid(start);
    // DOS programs end a text file with Ctrl-Z: that mark is no line.
    if (!lines.isEmpty() && lines.last() == "\x1A")
        lines.removeLast();
    if (lines.size() > kMaxTextLines) {
        lines.clear();
        if (message)
            *message = readFailure(
                shownName, QStringLiteral("줄이 너무 많습니다. (%1줄까지 가져올 수 있습니다.)").arg(kMaxTextLines));
        return false;
    }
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
    SkippedLines skipped;
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        if (line.trimmed().isEmpty())
            continue;
        if (const QString why = textLineProblem(line); !why.isEmpty()) {
            skipped.add(n + 1, why);
            continue;
        }
        QStringList row;
        row.reserve(fields.size());
        // Positions count bytes, so the cut comes before the conversion, after which a two-byte
        // character would be one. A field (1, 8) takes the bytes 0 to 7; one beyond the line's end
        // comes out empty, so each row has all its columns.
        for (const auto& [from, width] : fields)
            row << qcdb::fromCp949(slice(line, from - 1, width));
        out.table.rows << row;
    }
    out.notice = skipped.notice(shownName);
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
    SkippedLines skipped;
    for (int n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.trimmed().isEmpty())
            continue;
        QString why = textLineProblem(line);
        if (why.isEmpty() && line.count(';') >= kMaxTextFields)
            why = QStringLiteral("필드가 %1개를 넘습니다.").arg(kMaxTextFields);
        if (!why.isEmpty()) {
            skipped.add(n + 1, why);
            continue;
        }
        QStringList row;
        QByteArray field;
        // A ";" ends a field rather than parting two: "a;b;" gives two fields, "a;;b" gives three
        // with an empty one between.
        while (!line.isEmpty()) {
            Text_CutField(line, field);
            row << qcdb::fromCp949(field);
        }
        widest = std::max(widest, int(row.size()));
        out.table.rows << row;
    }
    // Numbered after the loop, when the longest row is known. Shorter rows are not padded;
    // SourceTable::value gives an empty text for the cells they lack.
    out.table.columns = numbered(widest);
    out.notice = skipped.notice(shownName);
    return out;
}

char chooseDelimiter(const QByteArray& first, const QByteArray& second)
{
    // The order decides ties. None of these characters, nor the double quote, can be a trail byte
    // that textLineProblem accepts, so cutting at them byte by byte does not split a character.
    static const char candidates[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
    auto count = [](const QByteArray& line, char d) {
        int n = 0;
        bool quoted = false;
        for (char c : line) {
            // A doubled quote flips the state twice and so leaves it as it was.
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
        // For "a;b;c,d" and "1;2;3" the comma occurs 1 and 0 times and is merely noted as best;
        // ";" occurs twice in both and is returned.
        if (a > 0 && !second.isEmpty() && a == count(second, d))
            return d;
        // Strictly greater, so of equally frequent candidates the earlier one stays.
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
                // The line "a,""b""",c gives two fields, a,"b" and c: the doubled quotes become
                // single ones, and the comma inside the quotes does not split.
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
            // A quote opens a quoted part in the middle of a field too: ab"c,d" is the one field
            // abc,d.
            quoted = true;
        } else if (delimiter && c == delimiter) {
            // The delimiter 0 means that none was found; the line then stays one field.
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // Added even when empty, so "a," gives two fields, unlike the cutting at ";".
    fields << field;
    return fields;
}

SourceRead readDelimitedFile(const QString& path, const QString& shownName, bool titled)
{
    SourceRead out;
    QList<QByteArray> lines;
    if (!readLines(path, shownName, lines, &out.message))
        return out;
    // Leaves a file of nothing but blank lines with no lines; it then succeeds with an empty
    // table.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    out.table.source = shownName;
    if (lines.isEmpty())
        return out;
    const char delimiter = chooseDelimiter(lines.value(0), lines.value(1));
    int widest = 0;
    SkippedLines skipped;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i].trimmed().isEmpty())
            continue; // a blank line is no delivery
        QString why = textLineProblem(lines[i]);
        // Doubled quotes keep the number even, so an odd one means a quote left open. Each line is
        // split by itself: a quoted field cannot run on into the next.
        if (why.isEmpty() && lines[i].count('"') % 2 != 0)
            why = QStringLiteral("따옴표(\")가 닫히지 않았습니다.");
        const QList<QByteArray> fields = why.isEmpty() ? splitDelimited(lines[i], delimiter) : QList<QByteArray>();
        if (why.isEmpty() && fields.size() > kMaxTextFields)
            why = QStringLiteral("필드가 %1개를 넘습니다.").arg(kMaxTextFields);
        if (!why.isEmpty()) {
            // Without its titles the rows could not be told apart by column, so a bad title line
            // fails the whole read instead of being skipped.
            if (titled && i == 0) {
                out.message = readFailure(shownName, QStringLiteral("1번째 줄(제목)을 읽을 수 없습니다: ") + why);
                return out;
            }
            skipped.add(i + 1, why);
            continue;
        }
        QStringList row;
        for (const QByteArray& f : fields)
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
    out.notice = skipped.notice(shownName);
    return out;
}

} // namespace erpdb
