#include "erpdb/core/ParadoxTable.h"

#include "qcdb/core/Cp949.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

namespace erpdb {

namespace {

// pxlib counts days from 1 January of the year 1; its calendar routines count from the Julian day number.
constexpr long kSdnOffset = 1721425;
constexpr double kMsPerDay = 86400000.0;

QString numberText(double d)
{
    if (d == 0 || !std::isfinite(d))
        return QStringLiteral("0");
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

QString dateText(long days)
{
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(days + kSdnOffset, &y, &m, &d);
    const QDate date(y, m, d);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeText(long ms)
{
    return QTime::fromMSecsSinceStartOfDay(int(ms % 86400000L)).toString(QStringLiteral("HH:mm:ss"));
}

QString timestampText(double ms)
{
    const double days = std::floor(ms / kMsPerDay);
    const QString date = dateText(long(days));
    return date.isEmpty() ? QString() : date + ' ' + timeText(long(ms - days * kMsPerDay));
}

// pxlib reports through a handler; the last error is kept for the message (warnings are not errors).
struct Errors
{
    QString last;
};

void onPxError(pxdoc_t*, int level, const char* msg, void* data)
{
    if (level != PX_Warning && data)
        static_cast<Errors*>(data)->last = QString::fromLocal8Bit(msg);
}

// A field of a raw record. Paradox marks a blank field by zero bytes (pxlib reads a blank long as its smallest value).
QString cellText(pxdoc_t* doc, const pxfield_t& field, char* data)
{
    if (std::all_of(data, data + field.px_flen, [](char c) { return c == 0; }))
        return {};
    switch (field.px_ftype) {
    case pxfAlpha: {
        char* value = nullptr;
        if (PX_get_data_alpha(doc, data, field.px_flen, &value) <= 0 || !value)
            return {};
        const QString text = qcdb::fromCp949(QByteArray(value));
        doc->free(doc, value);
        return text;
    }
    case pxfShort: {
        short v = 0;
        return PX_get_data_short(doc, data, field.px_flen, &v) > 0 ? QString::number(v) : QString();
    }
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime: {
        long v = 0;
        if (PX_get_data_long(doc, data, field.px_flen, &v) <= 0)
            return {};
        if (field.px_ftype == pxfDate)
            return dateText(v);
        if (field.px_ftype == pxfTime)
            return timeText(v);
        return QString::number(qlonglong(v));
    }
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: {
        double v = 0;
        if (PX_get_data_double(doc, data, field.px_flen, &v) <= 0)
            return {};
        return field.px_ftype == pxfTimestamp ? timestampText(v) : numberText(v);
    }
    case pxfLogical: {
        char v = 0;
        if (PX_get_data_byte(doc, data, field.px_flen, &v) <= 0)
            return {};
        return v ? QStringLiteral("True") : QStringLiteral("False");
    }
    case pxfBCD: {
        char* value = nullptr;
        if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char*>(data), field.px_fdc, &value) <= 0 || !value)
            return {};
        const QString text = QString::fromLatin1(value).trimmed();
        doc->free(doc, value);
        return text;
    }
    default: // memos (kept in a .MB file beside the table), bytes, pictures and OLE objects carry no text here
        return {};
    }
}

} // namespace

QString findTableFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

SourceRead readParadoxTable(const QString& path)
{
    SourceRead out;
    out.table.source = path;
    if (!QFileInfo(path).isFile()) {
        out.message = QStringLiteral("%1 파일을 찾을수가 없습니다.").arg(path);
        return out;
    }
    Errors errors;
    pxdoc_t* doc = PX_new3(onPxError, nullptr, nullptr, nullptr, &errors);
    if (!doc) {
        out.message = QStringLiteral("%1 파일을 읽을 수 없습니다.").arg(path);
        return out;
    }
    PX_set_parameter(doc, "warning", "false"); // a damaged file is reported below, not on the console
    if (PX_open_file(doc, QFile::encodeName(path).constData()) < 0) {
        out.message = QStringLiteral("%1 파일을 읽을 수 없습니다. 파라독스 테이블이 아닙니다. %2").arg(path, errors.last);
        PX_delete(doc);
        return out;
    }
    // A file cut short (a copy broken off, a disk that filled up) still opens, but pxlib would then read its index of
    // the missing blocks from memory it never wrote: the header's blocks must all be in the file.
    const pxhead_t* head = doc->px_head;
    const qint64 needed = qint64(head->px_headersize) + qint64(head->px_fileblocks) * head->px_maxtablesize * 1024;
    if (QFileInfo(path).size() < needed) {
        out.message = QStringLiteral("%1 파일이 손상되었습니다. 파일이 중간에 잘려 있습니다.").arg(path);
        PX_close(doc);
        PX_delete(doc);
        return out;
    }
    const int fieldCount = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    for (int f = 0; f < fieldCount; ++f)
        out.table.columns << qcdb::fromCp949(QByteArray(fields[f].px_fname)).trimmed();

    const int recordCount = PX_get_num_records(doc);
    QByteArray record(PX_get_recordsize(doc), '\0');
    out.table.rows.reserve(recordCount);
    for (int r = 0; r < recordCount; ++r) {
        if (!PX_get_record(doc, r, record.data())) {
            out.message = QStringLiteral("%1 파일의 %2번째 자료를 읽을 수 없습니다. %3").arg(path).arg(r + 1).arg(errors.last);
            out.table.rows.clear();
            break;
        }
        QStringList row;
        row.reserve(fieldCount);
        int offset = 0;
        for (int f = 0; f < fieldCount; ++f) {
            row << cellText(doc, fields[f], record.data() + offset);
            offset += fields[f].px_flen;
        }
        out.table.rows << row;
    }
    PX_close(doc);
    PX_delete(doc);
    return out;
}

} // namespace erpdb
