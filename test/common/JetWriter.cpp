#include "JetWriter.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace qctest {
namespace {

constexpr int pageSize = 4096;
constexpr int dataPageHeader = 14; // type, 1, free space, owner definition page, 4 unknown bytes, row count
constexpr int definitionHeader = 63;
constexpr int columnEntrySize = 25;
constexpr int catalogueParent = 0x0F000001; // the container "Tables" of Access

// Column type codes of the table definition.
enum : quint8 {
    typeInteger = 0x03,
    typeLong = 0x04,
    typeDouble = 0x07,
    typeDate = 0x08,
    typeText = 0x0A,
    typeLongBinary = 0x0B,
};

struct Column
{
    QString name;
    quint8 type = typeText;
    int byteLength = 0; // fixed width, or the text's largest size in bytes
    bool compressed = false;
    bool fixed = false;
    int fixedOffset = 0; // within the fixed part of a row
    int varIndex = 0;    // within the variable part
};

struct Table
{
    QString name;
    bool system = false;
    QList<Column> columns;
    int fixedSize = 0;
    int varCount = 0;
    QList<QByteArray> rows;
    // Filled when the pages are laid out.
    int definitionPage = 0;
    QList<int> dataPages;
    QList<QList<int>> rowsOfPage; // row indexes, per data page
    quint32 usedMap = 0;          // page and row of the usage maps
    quint32 freeMap = 0;
};

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}
void append16(QByteArray& b, quint16 v)
{
    char raw[2];
    qToLittleEndian<quint16>(v, raw);
    b.append(raw, 2);
}

QByteArray ucs2(const QString& s)
{
    QByteArray out;
    out.reserve(s.size() * 2);
    for (QChar c : s)
        append16(out, c.unicode());
    return out;
}

// Jet's compressed form: a mark 0xFF 0xFE, then runs of one-byte characters (high byte 0) and of two-byte
// characters, a 0x00 byte switching between them. A character whose low byte is 0 would read as a switch in a
// two-byte run, so such a text stays plain, as does one that compression would not shorten.
QByteArray encodeText(const QString& s, bool compress)
{
    const QByteArray plain = ucs2(s);
    if (!compress)
        return plain;
    QByteArray out("\xFF\xFE", 2);
    bool oneByte = true;
    for (QChar c : s) {
        const quint16 u = c.unicode();
        if ((u & 0xFF) == 0)
            return plain;
        const bool narrow = u < 0x100;
        if (narrow != oneByte) {
            out.append('\0');
            oneByte = narrow;
        }
        if (oneByte)
            out.append(char(u));
        else
            append16(out, u);
    }
    return out.size() < plain.size() ? out : plain;
}

// Days since 1899-12-30 with the time of day as the fraction; before that day the fraction still counts forward
// from midnight, so it is subtracted from the negative day number.
double oleDate(const QDateTime& when)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
    const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + fraction : days - fraction;
}

QString columnOf(const Table& t, const Column& c)
{
    return t.name + "." + c.name;
}

// One row in Jet 4's layout: column count, fixed part, variable values, end of data, the variable offsets in
// reverse, their count, and the mask of present (non-NULL) columns.
QString encodeRow(const Table& t, const QVariantList& values, QByteArray& out)
{
    if (values.size() != t.columns.size())
        return QString("%1: %2 values for %3 columns").arg(t.name).arg(values.size()).arg(t.columns.size());
    const int n = int(t.columns.size());
    QByteArray fixedPart(t.fixedSize, '\0');
    QByteArray mask((n + 7) / 8, '\0');
    QList<QByteArray> varValues(t.varCount);
    QList<bool> varPresent(t.varCount, false);
    for (int i = 0; i < n; ++i) {
        const Column& c = t.columns[i];
        const QVariant& v = values[i];
        if (v.isNull())
            continue;
        mask[i / 8] = char(quint8(mask[i / 8]) | (1 << (i % 8)));
        bool ok = true;
        switch (c.type) {
        case typeInteger: {
            const qlonglong x = v.toLongLong(&ok);
            if (!ok || x < std::numeric_limits<qint16>::min() || x > std::numeric_limits<qint16>::max())
                return columnOf(t, c) + ": not a 16-bit integer: " + v.toString();
            put16(fixedPart, c.fixedOffset, quint16(qint16(x)));
            break;
        }
        case typeLong: {
            const qlonglong x = v.toLongLong(&ok);
            if (!ok || x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
                return columnOf(t, c) + ": not a 32-bit integer: " + v.toString();
            put32(fixedPart, c.fixedOffset, quint32(qint32(x)));
            break;
        }
        case typeDouble:
        case typeDate: {
            double x = 0;
            if (c.type == typeDouble) {
                x = v.toDouble(&ok);
            } else {
                const QDateTime when = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                ok = when.isValid();
                if (ok)
                    x = oleDate(when);
            }
            if (!ok)
                return columnOf(t, c) + ": not a " + (c.type == typeDouble ? "number" : "date") + ": " + v.toString();
            quint64 bits;
            std::memcpy(&bits, &x, sizeof bits);
            qToLittleEndian<quint64>(bits, fixedPart.data() + c.fixedOffset);
            break;
        }
        case typeLongBinary:
            return columnOf(t, c) + ": long binary values are not written";
        case typeText: {
            const QString s = v.toString();
            if (s.size() * 2 > c.byteLength)
                return columnOf(t, c) + QString(": text longer than %1 characters").arg(c.byteLength / 2);
            varValues[c.varIndex] = encodeText(s, c.compressed);
            varPresent[c.varIndex] = true;
            break;
        }
        }
    }
    out.clear();
    append16(out, quint16(n));
    out.append(fixedPart);
    if (t.varCount > 0) {
        QList<int> offsets;
        for (int k = 0; k < t.varCount; ++k) {
            offsets.append(int(out.size()));
            if (varPresent[k])
                out.append(varValues[k]);
        }
        append16(out, quint16(out.size())); // end of data
        for (int k = t.varCount - 1; k >= 0; --k)
            append16(out, quint16(offsets[k]));
        append16(out, quint16(t.varCount));
    }
    out.append(mask);
    if (out.size() > pageSize - dataPageHeader - 2)
        return QString("%1: a row of %2 bytes does not fit a page").arg(t.name).arg(out.size());
    return {};
}

// Shares rows out to pages in order, each page as full as it goes.
QList<QList<int>> paginate(const QList<QByteArray>& rows)
{
    QList<QList<int>> pages;
    int room = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const int need = int(rows[r].size()) + 2;
        if (pages.isEmpty() || need > room) {
            pages.append(QList<int>());
            room = pageSize - dataPageHeader;
        }
        pages.last().append(r);
        room -= need;
    }
    return pages;
}

QByteArray dataPage(int owner, const QList<QByteArray>& rows, const QList<int>& which)
{
    QByteArray page(pageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, quint32(owner));
    put16(page, 12, quint16(which.size()));
    int end = pageSize;
    for (int k = 0; k < which.size(); ++k) {
        const QByteArray& row = rows[which[k]];
        end -= int(row.size());
        std::memcpy(page.data() + end, row.constData(), size_t(row.size()));
        put16(page, dataPageHeader + 2 * k, quint16(end));
    }
    put16(page, 2, quint16(end - (dataPageHeader + 2 * int(which.size()))));
    return page;
}

QString definitionPage(const Table& t, QByteArray& page)
{
    QByteArray d(definitionHeader, '\0');
    d[0] = 0x02;
    d[1] = 0x01;
    put32(d, 16, quint32(t.rows.size()));
    d[40] = t.system ? 0x53 : 0x4E;
    put16(d, 41, quint16(t.columns.size())); // columns a row may have
    put16(d, 43, quint16(t.varCount));
    put16(d, 45, quint16(t.columns.size()));
    put32(d, 55, t.usedMap);
    put32(d, 59, t.freeMap);
    for (int i = 0; i < t.columns.size(); ++i) {
        const Column& c = t.columns[i];
        QByteArray e(columnEntrySize, '\0');
        e[0] = char(c.type);
        put16(e, 5, quint16(i));
        put16(e, 7, quint16(c.fixed ? 0 : c.varIndex));
        put16(e, 9, quint16(i));
        if (c.type == typeText)
            put16(e, 11, 0x0409);            // general sort order
        e[15] = char(c.fixed ? 0x03 : 0x02); // fixed length; may be NULL
        e[16] = char(c.compressed ? 0x01 : 0x00);
        put16(e, 21, quint16(c.fixed ? c.fixedOffset : 0));
        put16(e, 23, quint16(c.byteLength));
        d.append(e);
    }
    for (const Column& c : t.columns) {
        const QByteArray name = ucs2(c.name);
        append16(d, quint16(name.size()));
        d.append(name);
    }
    append16(d, 0xFFFF); // no column usage maps follow
    if (d.size() > pageSize)
        return t.name + ": the table definition does not fit a page";
    put16(d, 2, quint16(pageSize - d.size() - 8));
    put32(d, 8, quint32(d.size() - 8));
    page = d;
    page.append(QByteArray(pageSize - d.size(), '\0'));
    return {};
}

// A usage map kept within a row: type 0, the first page it covers, then one bit per page.
QByteArray usageMap(const QList<int>& pages, int pageCount)
{
    QByteArray m(5 + qMax(59, (pageCount + 7) / 8), '\0');
    for (int p : pages)
        m[5 + p / 8] = char(quint8(m[5 + p / 8]) | (1 << (p % 8)));
    return m;
}

// RC4, with which Jet scrambles the header of the first page.
void rc4(const QByteArray& key, char* data, int length)
{
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + quint8(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int k = 0, i = 0, j = 0; k < length; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[k] = char(quint8(data[k]) ^ s[(s[i] + s[j]) & 0xFF]);
    }
}

QByteArray headerPage()
{
    QByteArray page(pageSize, '\0');
    page[1] = 0x01;
    std::memcpy(page.data() + 4, "Standard Jet DB", 15);
    put32(page, 0x14, 1); // Jet 4
    // Within the scrambled part: no code page, no database key (pages stay plain), general sort order.
    put16(page, 0x6E, 0x0409);
    rc4(QByteArray("\xC7\xDA\x39\x6B", 4), page.data() + 0x18, 128);
    return page;
}

QString prepareTable(const JetTable& in, Table& t)
{
    t.name = in.name;
    if (in.name.isEmpty() || in.columns.isEmpty())
        return "a table needs a name and columns";
    for (const JetColumn& jc : in.columns) {
        Column c;
        c.name = jc.name;
        switch (jc.type) {
        case JetType::Text:
            if (jc.length < 1 || jc.length > 255)
                return columnOf(t, c) + ": a text column holds 1 to 255 characters";
            c.type = typeText;
            c.byteLength = jc.length * 2;
            c.compressed = jc.compressed;
            break;
        case JetType::Long:
            c.type = typeLong;
            c.byteLength = 4;
            break;
        case JetType::Double:
            c.type = typeDouble;
            c.byteLength = 8;
            break;
        case JetType::Date:
            c.type = typeDate;
            c.byteLength = 8;
            break;
        }
        t.columns.append(c);
    }
    return {};
}

void layoutColumns(Table& t)
{
    for (Column& c : t.columns) {
        c.fixed = c.type != typeText && c.type != typeLongBinary;
        if (c.fixed) {
            c.fixedOffset = t.fixedSize;
            t.fixedSize += c.byteLength;
        } else {
            c.varIndex = t.varCount++;
        }
    }
}

QString encodeRows(Table& t, const QList<QVariantList>& rows)
{
    t.rows.clear();
    for (const QVariantList& values : rows) {
        QByteArray row;
        if (QString error = encodeRow(t, values, row); !error.isEmpty())
            return error;
        t.rows.append(row);
    }
    return {};
}

// The catalogue: the columns libmdb looks up by name (Id is the definition page, Type 1 a table, Flags marking the
// system tables, LvProp the properties, which libmdb requires to exist) and those Access keeps beside them.
Table catalogue()
{
    Table t;
    t.name = "MSysObjects";
    t.system = true;
    const auto add = [&](const char* name, quint8 type, int length) {
        Column c;
        c.name = name;
        c.type = type;
        c.byteLength = length;
        c.compressed = type == typeText;
        t.columns.append(c);
    };
    add("Id", typeLong, 4);
    add("ParentId", typeLong, 4);
    add("Name", typeText, 255 * 2);
    add("Type", typeInteger, 2);
    add("DateCreate", typeDate, 8);
    add("DateUpdate", typeDate, 8);
    add("Flags", typeLong, 4);
    add("LvProp", typeLongBinary, 0); // the objects' properties; left NULL
    layoutColumns(t);
    return t;
}

QList<QVariantList> catalogueRows(const QList<Table>& tables)
{
    const QDateTime made(QDate(2000, 1, 1), QTime(0, 0));
    QList<QVariantList> rows;
    for (const Table& t : tables)
        rows.append(
            {t.definitionPage, catalogueParent, t.name, 1, made, made, t.system ? qint32(0x80000002u) : 0, QVariant()});
    return rows;
}

} // namespace

QString writeJetFile(const QString& path, const QList<JetTable>& tables)
{
    // tables[0] is the catalogue; its definition must be on page 2.
    QList<Table> all{catalogue()};
    for (const JetTable& in : tables) {
        Table t;
        if (QString error = prepareTable(in, t); !error.isEmpty())
            return error;
        layoutColumns(t);
        if (QString error = encodeRows(t, in.rows); !error.isEmpty())
            return error;
        all.append(t);
    }

    // Page 0 the header, 1 the file's own usage map, then each table's definition and data pages; the catalogue's
    // size does not depend on the page numbers it holds, so it is laid out with stand-ins first.
    if (QString error = encodeRows(all[0], catalogueRows(all)); !error.isEmpty())
        return error;
    int next = 2;
    for (Table& t : all) {
        t.definitionPage = next++;
        t.rowsOfPage = paginate(t.rows);
        t.dataPages.clear();
        for (int k = 0; k < t.rowsOfPage.size(); ++k)
            t.dataPages.append(next++);
    }
    if (QString error = encodeRows(all[0], catalogueRows(all)); !error.isEmpty())
        return error;

    // Then the pages of the tables' usage maps (two rows a table), as many as their size needs.
    QList<int> mapPages;
    QList<QByteArray> mapRows;
    QList<QList<int>> mapRowsOfPage;
    for (int count = 1;; ++count) {
        const int pageCount = next + count;
        mapRows.clear();
        for (const Table& t : all) {
            mapRows.append(usageMap(t.dataPages, pageCount));
            mapRows.append(usageMap(t.dataPages, pageCount));
        }
        mapRowsOfPage = paginate(mapRows);
        if (mapRowsOfPage.size() <= count)
            break;
    }
    for (int k = 0; k < mapRowsOfPage.size(); ++k)
        mapPages.append(next++);
    const int pageCount = next;
    for (int k = 0; k < mapRowsOfPage.size(); ++k) {
        for (int r = 0; r < mapRowsOfPage[k].size(); ++r) {
            const int which = mapRowsOfPage[k][r];
            const quint32 pointer = (quint32(mapPages[k]) << 8) | quint32(r);
            if (which % 2 == 0)
                all[which / 2].usedMap = pointer;
            else
                all[which / 2].freeMap = pointer;
        }
    }

    QList<int> everyPage;
    for (int p = 0; p < pageCount; ++p)
        everyPage.append(p);
    const QByteArray fileMap = usageMap(everyPage, pageCount);
    if (fileMap.size() > pageSize - dataPageHeader - 2)
        return "the file is too large for its usage map";

    QByteArray file;
    file.reserve(qsizetype(pageCount) * pageSize);
    file.append(headerPage());
    file.append(dataPage(0, {fileMap}, {0}));
    for (const Table& t : all) {
        QByteArray definition;
        if (QString error = definitionPage(t, definition); !error.isEmpty())
            return error;
        file.append(definition);
        for (const QList<int>& which : t.rowsOfPage)
            file.append(dataPage(t.definitionPage, t.rows, which));
    }
    for (const QList<int>& which : mapRowsOfPage)
        file.append(dataPage(0, mapRows, which));
    Q_ASSERT(file.size() == qsizetype(pageCount) * pageSize);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        return path + ": " + out.errorString();
    return {};
}

} // namespace qctest
