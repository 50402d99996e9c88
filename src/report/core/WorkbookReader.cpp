#include "report/core/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <memory>

QString WorkbookSheet::cell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return {};
    return m_cells.value(key(m_firstRow + row, m_firstCol + col));
}

QStringList WorkbookSheet::row(int r) const
{
    QStringList line;
    line.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        line << cell(r, c);
    return line;
}

void WorkbookSheet::forEachCell(const std::function<void(int row, int col, const QString& text)>& fn) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        fn(int(it.key() >> 32) - m_firstRow, int(it.key() & 0xFFFFFFFFu) - m_firstCol, it.value());
}

bool WorkbookSheet::place(int sheetRow, int sheetCol, const QString& text)
{
    if (sheetRow < 0 || sheetCol < 0)
        return false;
    if (text.isEmpty())
        return true;
    const bool first = m_lastRow < 0;
    const int firstRow = first ? sheetRow : std::min(m_firstRow, sheetRow);
    const int lastRow = first ? sheetRow : std::max(m_lastRow, sheetRow);
    const int firstCol = first ? sheetCol : std::min(m_firstCol, sheetCol);
    const int lastCol = first ? sheetCol : std::max(m_lastCol, sheetCol);
    if (qint64(lastRow) - firstRow >= maxRows || qint64(lastCol) - firstCol >= maxColumns)
        return false;
    m_firstRow = firstRow;
    m_lastRow = lastRow;
    m_firstCol = firstCol;
    m_lastCol = lastCol;
    m_cells.insert(key(sheetRow, sheetCol), text);
    return true;
}

namespace {

using Fail = std::function<bool(const QString&)>;

// The grid of an .xlsx sheet ends at XFD1048576; the reader refuses a row or cell beyond it.
constexpr int kXlsxRows = 1048576;
constexpr int kXlsxCols = 16384;
// The largest part of the archive unpacked: a sheet of WorkbookSheet's largest range of long texts stays well below
// it; a few kilobytes of archive that unpack to gigabytes are refused before they are unpacked.
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;

QString tooLargeMessage(const QString& path)
{
    return QStringLiteral("엑셀파일의 시트가 너무 큽니다. %1행, %2열까지 읽을수 있습니다.\n")
               .arg(WorkbookSheet::maxRows)
               .arg(WorkbookSheet::maxColumns) +
           path;
}

enum class Part { Read, Missing, TooLarge };

// One part of the zip archive as bytes.
Part readPart(zip_t* za, const QString& name, QByteArray& out)
{
    out.clear();
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray n = name.toUtf8();
    if (zip_stat(za, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return Part::Missing;
    if (st.size > kMaxPartBytes)
        return Part::TooLarge;
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(za, n.constData(), 0), zip_fclose);
    if (!f)
        return Part::Missing;
    out.resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f.get(), out.data(), st.size);
    if (got < 0) {
        out.clear();
        return Part::Missing;
    }
    out.resize(qsizetype(got));
    return Part::Read;
}

// A whole number of at most max written in digits alone ("0012" is 12); false for anything else.
bool parseNumber(QStringView text, int max, int& value)
{
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 v = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
        v = v * 10 + (ch.unicode() - u'0');
    }
    if (v > max)
        return false;
    value = int(v);
    return true;
}

// "AB12" -> column 27 (0-based), row 11 (0-based); false for a malformed reference or one outside the grid.
bool parseRef(QStringView ref, int& col, int& row)
{
    qsizetype i = 0;
    int c = 0;
    for (; i < ref.size(); ++i) {
        const char16_t ch = ref[i].unicode();
        const char16_t upper = ch >= u'a' && ch <= u'z' ? char16_t(ch - u'a' + u'A') : ch;
        if (upper < u'A' || upper > u'Z')
            break;
        if (i == 3) // XFD, the last column, has three letters
            return false;
        c = c * 26 + (upper - u'A' + 1);
    }
    int r = 0;
    if (i == 0 || c > kXlsxCols || !parseNumber(ref.mid(i), kXlsxRows, r) || r < 1)
        return false;
    col = c - 1;
    row = r - 1;
    return true;
}

// The text of a <si> or <is> element: every <t> inside it (rich runs joined, phonetic runs left out).
QString stringItem(QXmlStreamReader& x)
{
    QString text;
    const QString end = x.name().toString();
    int depthRph = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"rPh")
            ++depthRph;
        else if (x.isEndElement() && x.name() == u"rPh")
            --depthRph;
        else if (x.isStartElement() && x.name() == u"t" && depthRph == 0)
            text += x.readElementText();
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return text;
}

QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            out << stringItem(x);
    }
    return out;
}

// A number as a user sees it: integers without a decimal point, others in their shortest form.
QString numberText(const QString& raw)
{
    bool ok = false;
    const double v = raw.toDouble(&ok);
    if (!ok)
        return raw;
    return QString::number(v, 'g', 15);
}

// The active sheet of an opened .xlsx archive.
bool readXlsx(zip_t* za, const QString& path, WorkbookSheet& sheet, const Fail& fail)
{
    QByteArray wb;
    if (readPart(za, QStringLiteral("xl/workbook.xml"), wb) == Part::TooLarge)
        return fail(tooLargeMessage(path));
    if (wb.isEmpty())
        return fail(QStringLiteral("엑셀파일 형식이 아닙니다.\n") + path);

    // The workbook: its sheets in order, the active one, and where each sheet's part lies.
    QStringList sheetNames, sheetRels;
    int active = 0;
    {
        QXmlStreamReader x(wb);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == u"workbookView")
                active = x.attributes().value(QStringLiteral("activeTab")).toInt();
            else if (x.name() == u"sheet") {
                sheetNames << x.attributes().value(QStringLiteral("name")).toString();
                QString rel;
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id")
                        rel = a.value().toString();
                sheetRels << rel;
            }
        }
    }
    if (sheetNames.isEmpty())
        return fail(QStringLiteral("엑셀파일에 시트가 없습니다.\n") + path);
    active = std::clamp(active, 0, int(sheetNames.size()) - 1);
    QString target = QStringLiteral("worksheets/sheet%1.xml").arg(active + 1);
    {
        QByteArray rels;
        if (readPart(za, QStringLiteral("xl/_rels/workbook.xml.rels"), rels) == Part::TooLarge)
            return fail(tooLargeMessage(path));
        QXmlStreamReader x(rels);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship" &&
                x.attributes().value(QStringLiteral("Id")) == sheetRels[active])
                target = x.attributes().value(QStringLiteral("Target")).toString();
        }
    }
    if (target.startsWith(u'/'))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;
    QByteArray sharedXml, sheetXml;
    if (readPart(za, QStringLiteral("xl/sharedStrings.xml"), sharedXml) == Part::TooLarge ||
        readPart(za, target, sheetXml) == Part::TooLarge)
        return fail(tooLargeMessage(path));
    const QStringList shared = sharedStrings(sharedXml);
    sharedXml.clear();
    if (sheetXml.isEmpty())
        return fail(QStringLiteral("엑셀파일의 시트를 읽을수 없습니다.\n") + path);

    // A row or cell without its position ("r") follows the one before it.
    const QString badPlace = QStringLiteral("엑셀파일의 셀 위치를 읽을수 없습니다.\n") + path;
    QXmlStreamReader x(sheetXml);
    int nextRow = 0;
    int nextCol = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"row") {
            const QStringView r = x.attributes().value(QStringLiteral("r"));
            int number = 0;
            if (!r.isEmpty()) {
                if (!parseNumber(r, kXlsxRows, number) || number < 1)
                    return fail(badPlace);
                nextRow = number - 1;
            }
            if (nextRow >= kXlsxRows)
                return fail(badPlace);
            nextCol = 0;
        } else if (x.isEndElement() && x.name() == u"row") {
            ++nextRow; // at most one past the grid's last row: the next row is refused unless it names its place
        } else if (x.isStartElement() && x.name() == u"c") {
            int col = nextCol, row = nextRow;
            const QStringView ref = x.attributes().value(QStringLiteral("r"));
            if (!ref.isEmpty() && !parseRef(ref, col, row))
                return fail(badPlace);
            if (row >= kXlsxRows || col >= kXlsxCols)
                return fail(badPlace);
            const QString type = x.attributes().value(QStringLiteral("t")).toString();
            QString value;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v") {
                    const QString raw = x.readElementText();
                    if (type == u"s") {
                        bool isIndex = false;
                        const int index = raw.toInt(&isIndex);
                        value = isIndex ? shared.value(index) : QString();
                    } else if (type == u"b")
                        value = raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    else if (type == u"str" || type == u"e")
                        value = raw;
                    else
                        value = numberText(raw);
                } else if (x.isStartElement() && x.name() == u"is") {
                    value = stringItem(x);
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            nextCol = col + 1;
            if (!sheet.place(row, col, value))
                return fail(tooLargeMessage(path));
        }
    }
    if (x.hasError())
        return fail(QStringLiteral("엑셀파일을 읽는중 오류가 있습니다: ") + x.errorString());
    sheet.name = sheetNames[active];
    return true;
}

// ---- .xls: the cells through FreeXL; which sheet the workbook opens on from the workbook stream itself

quint32 le32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0xFFFFu;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The stream "Workbook" (or "Book", the older name) of an OLE compound file, when it lies in the file's regular
// sectors, as it does in every workbook of 4 KB and more that Excel writes; empty otherwise. Every offset is checked:
// the file is the user's.
QByteArray workbookStream(const QByteArray& file)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 512 || !file.startsWith(QByteArray(signature, 8)))
        return {};
    const int shift = le16(file, 0x1E);
    if (shift != 9 && shift != 12)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    auto sector = [&](quint32 n) { return file.mid((qsizetype(n) + 1) * sectorSize, sectorSize); };
    // The sectors of the allocation table: 109 listed in the header, the rest in a chain of list sectors.
    QList<quint32> fatSectors;
    const quint32 fatCount = le32(file, 0x2C);
    if (fatCount > quint64(file.size()) / quint64(sectorSize)) // more table than file: not a file Excel wrote
        return {};
    for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
        fatSectors << le32(file, 0x4C + 4 * i);
    quint32 difat = le32(file, 0x44);
    for (int guard = 0; difat < 0xFFFFFFFAu && quint32(fatSectors.size()) < fatCount && guard < 1 << 16; ++guard) {
        const QByteArray s = sector(difat);
        for (qsizetype i = 0; i + 4 < s.size() && quint32(fatSectors.size()) < fatCount; i += 4)
            fatSectors << le32(s, i);
        difat = le32(s, s.size() - 4);
    }
    QByteArray fat;
    for (quint32 s : fatSectors)
        fat += sector(s);
    auto chain = [&](quint32 start, qsizetype limit) {
        QByteArray out;
        for (quint32 n = start; n < 0xFFFFFFFAu && out.size() < limit && out.size() <= file.size();
             n = le32(fat, qsizetype(n) * 4)) {
            const QByteArray s = sector(n);
            if (s.size() != sectorSize)
                return QByteArray();
            out += s;
        }
        return out.left(limit);
    };
    const QByteArray dir = chain(le32(file, 0x30), file.size());
    const quint32 miniCutoff = le32(file, 0x38);
    for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
        const int nameBytes = le16(dir, at + 0x40);
        if (nameBytes < 2 || nameBytes > 64 || dir.at(at + 0x42) != 2) // a stream
            continue;
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at), nameBytes / 2 - 1);
        if (name.compare(u"Workbook", Qt::CaseInsensitive) != 0 && name.compare(u"Book", Qt::CaseInsensitive) != 0)
            continue;
        const quint32 size = le32(dir, at + 0x78);
        if (size < miniCutoff)
            return {};
        return chain(le32(dir, at + 0x74), size);
    }
    return {};
}

// The names of the workbook's sheets in tab order with their kinds (0 a worksheet), and the tab it opens on (the
// current tab of its first window; 0 when it has none), from the records of the workbook part of the stream.
struct BiffSheets
{
    QStringList names;
    QList<int> kinds;
    int current = 0;
};

BiffSheets biffSheets(const QByteArray& stream)
{
    BiffSheets out;
    bool biff8 = true;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = le16(stream, at);
        const quint16 len = le16(stream, at + 2);
        const QByteArray data = stream.mid(at + 4, len);
        at += 4 + len;
        if (data.size() < len || type == 0x000A) // the end of the workbook part
            break;
        if ((type & 0xFF) == 0x09 && data.size() >= 2) // BOF
            biff8 = le16(data, 0) >= 0x0600;
        else if (type == 0x003D && data.size() >= 12) // WINDOW1
            out.current = le16(data, 10);
        else if (type == 0x0085 && data.size() >= 7) { // BOUNDSHEET
            const int cch = uchar(data.at(6));
            QString name;
            if (biff8 && data.size() >= 8)
                name = (data.at(7) & 1) ? QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + 8),
                                                             std::min<qsizetype>(cch, (data.size() - 8) / 2))
                                        : QString::fromLatin1(data.mid(8, cch));
            out.names << name;
            out.kinds << uchar(data.at(5));
        }
    }
    return out;
}

QString xlsCellText(const FreeXL_CellValue& v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(v.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(v.value.text_value);
    default:
        return {};
    }
}

bool readXls(const QString& path, WorkbookSheet& sheet, const Fail& fail)
{
    const void* handle = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    auto close = qScopeGuard([&handle] {
        if (handle)
            freexl_close(handle);
    });
    if (rc != FREEXL_OK)
        return fail(QStringLiteral("엑셀파일을 열수 없습니다.\n") + path);
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("암호가 걸린 엑셀파일은 읽을수 없습니다.\n") + path);
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        return fail(QStringLiteral("엑셀파일에 시트가 없습니다.\n") + path);

    // FreeXL lists the worksheets; the tab the workbook opens on is found among them by name, else by its place
    // among the worksheets.
    QFile file(path);
    const BiffSheets tabs = biffSheets(file.open(QIODevice::ReadOnly) ? workbookStream(file.readAll()) : QByteArray());
    unsigned short active = 0;
    const QString wanted = tabs.names.value(tabs.current);
    bool named = false;
    for (unsigned short i = 0; i < count && !wanted.isEmpty(); ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name && QString::fromUtf8(name) == wanted) {
            active = i;
            named = true;
            break;
        }
    }
    if (!named && tabs.kinds.value(tabs.current, -1) == 0) {
        int worksheets = 0;
        for (int t = 0; t < tabs.current; ++t)
            worksheets += tabs.kinds.value(t) == 0 ? 1 : 0;
        if (unsigned(worksheets) < count)
            active = (unsigned short)worksheets;
    }
    const char* name = nullptr;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, active) != FREEXL_OK ||
        freexl_get_worksheet_name(handle, active, &name) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        return fail(QStringLiteral("엑셀파일의 시트를 읽을수 없습니다.\n") + path);

    // The format holds at most 65,536 rows of 256 columns: whatever the file claims, no more is walked.
    for (unsigned int r = 0; r < rows && r < 65536u; ++r)
        for (unsigned short c = 0; c < cols && c < 256u; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                return fail(QStringLiteral("엑셀파일을 읽는중 오류가 있습니다.\n") + path);
            if (!sheet.place(int(r), c, xlsCellText(v)))
                return fail(tooLargeMessage(path));
        }
    sheet.name = QString::fromUtf8(name);
    return true;
}

} // namespace

bool Workbook_ReadActiveSheet(const QString& path, WorkbookSheet& sheet, QString* error)
{
    sheet = {};
    const Fail fail = [&](const QString& msg) {
        if (error)
            *error = msg;
        sheet = {};
        return false;
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xls")
        return readXls(path, sheet, fail);
    if (suffix != u"xlsx" && suffix != u"xlsm")
        return fail(QStringLiteral("읽을수 없는 파일형식입니다. 엑셀(.xlsx, .xls) 파일을 선택하세요!\n") + path);
    int code = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> za(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code),
                                                zip_discard);
    if (!za)
        return fail(QStringLiteral("엑셀파일을 열수 없습니다.\n") + path);
    return readXlsx(za.get(), path, sheet, fail);
}

bool Workbook_ReadXlsx(const QByteArray& bytes, const QString& shownName, WorkbookSheet& sheet, QString* error)
{
    sheet = {};
    const Fail fail = [&](const QString& msg) {
        if (error)
            *error = msg;
        sheet = {};
        return false;
    };
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &ze);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &ze) : nullptr;
    if (source && !opened)
        zip_source_free(source);
    zip_error_fini(&ze);
    std::unique_ptr<zip_t, void (*)(zip_t*)> za(opened, zip_discard);
    if (!za)
        return fail(QStringLiteral("엑셀파일을 열수 없습니다.\n") + shownName);
    return readXlsx(za.get(), shownName, sheet, fail);
}
