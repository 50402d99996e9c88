#pragma once

#include "erpdb/core/SourceTable.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

// The text files other vendors' shipping programs leave for a day, read whole into a SourceTable: lines of code page
// 949, cut at byte positions, at ";" or at a delimiter chosen from the file itself. A file that cannot be opened or
// read gives a message naming it; nothing of it is kept then.
namespace erpdb {

// What one text file may hold: a day's deliveries or batches are a few hundred lines; a file beyond these is refused
// with a message, not read into memory.
inline constexpr qint64 kMaxTextFileBytes = 8 * 1024 * 1024;
inline constexpr int kMaxTextLines = 100000;
// Fields of one ";"-ended or delimited line beyond which the line does not parse.
inline constexpr int kMaxTextFields = 256;

// The lines of a file that were left out because they do not parse, for the notice of the import.
class SkippedLines
{
public:
    // Line `number` (from 1) is left out for `why`.
    void add(int number, const QString& why);
    int count() const { return m_count; }
    // Empty when no line was left out; else how many, and the first few with their reasons, naming the file.
    QString notice(const QString& shownName) const;

private:
    int m_count = 0;
    QStringList m_first;
};

// Why a line of a text file is no line of text (empty when it is): a byte no text holds (NUL and the other control
// characters but tab) or bytes that are not code page 949.
QString textLineProblem(const QByteArray& line);

// Cuts the first field off a line: `field` gets the text before the first ";", `line` keeps the text after it. A
// line without ";" gives the whole rest as the field and leaves the line empty.
void Text_CutField(QByteArray& line, QByteArray& field);

// What an open file holds, read up to limit + 1 bytes: more than limit tells the caller the file is over its bound. The
// buffer grows with what is read, not with the bound (a reservation of the whole bound per file was most of the time of
// reading a short one).
QByteArray readBounded(QFile& file, qint64 limit);

// The lines of a file (CR LF, LF or CR ended), as bytes; false with a message naming the file when it cannot be read
// or is larger than kMaxTextFileBytes or kMaxTextLines.
bool readLines(const QString& path, const QString& shownName, QList<QByteArray>& lines, QString* message);

// Fixed-width lines: one column per field (byte from, counted from 1, and width), columns "1", "2", …; a line that
// ends early leaves the fields beyond its end empty. A double-byte character cut by a field's edge is dropped. A line
// that is no text is left out and named in the notice (so in the other readers).
SourceRead readFixedWidthFile(const QString& path, const QString& shownName, const QList<QPair<int, int>>& fields);

// ";"-ended fields cut off one after another; columns "1", "2", … as far as the longest line reaches.
SourceRead readCutFieldFile(const QString& path, const QString& shownName);

// The delimiter a delimited text uses, chosen from its first two lines among , ; # tab | @ * - + & (the first that
// occurs as often in both lines, outside double quotes; else the one most frequent in the first line); 0 for none.
char chooseDelimiter(const QByteArray& first, const QByteArray& second);
// One delimited line: fields split at the delimiter outside double quotes, the quotes taken off ("" inside a quoted
// field is one quote).
QList<QByteArray> splitDelimited(const QByteArray& line, char delimiter);
// A delimited text file: with `titled` the first line names the columns and the rest are rows; else every line is a
// row and the columns are numbered "1", "2", …. A line whose double quote is never closed, or of more than
// kMaxTextFields fields, does not parse.
SourceRead readDelimitedFile(const QString& path, const QString& shownName, bool titled);

} // namespace erpdb
