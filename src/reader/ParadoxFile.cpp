#include "reader/ParadoxFile.h"

#include "erpdb/core/ParadoxHeader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>
#include <cmath>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

namespace reader {

namespace {

// pxlib counts days from 1 January of the year 1; its calendar routines count from the Julian day number.
constexpr long kSdnOffset = 1721425;
constexpr double kMsPerDay = 86400000.0;
// Days beyond this (about 27,000 years either way) are no date a plant's program wrote.
constexpr double kFarestDay = 1.0e7;

QString fromCp949(const QByteArray& bytes)
{
    QStringDecoder decode("CP949");
    return decode(bytes);
}

QString numberText(double d)
{
    if (d == 0 || !std::isfinite(d))
        return QStringLiteral("0");
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

QString dateText(long days)
{
    if (days < -kFarestDay || days > kFarestDay)
        return {};
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(days + kSdnOffset, &y, &m, &d);
    const QDate date(y, m, d);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeText(long ms)
{
    if (ms < 0)
        return {};
    return QTime::fromMSecsSinceStartOfDay(int(ms % 86400000L)).toString(QStringLiteral("HH:mm:ss"));
}

QString timestampText(double ms)
{
    // A damaged field holds any bit pattern: not a number, or a day no calendar reaches, is no timestamp.
    if (!std::isfinite(ms))
        return {};
    const double days = std::floor(ms / kMsPerDay);
    if (days < -kFarestDay || days > kFarestDay)
        return {};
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
        const QString text = fromCp949(QByteArray(value));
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

erpdb::SourceRead readParadoxFile(const QString& path, const RowSink* sink)
{
    erpdb::SourceRead out;
    out.table.source = path;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        out.message = QStringLiteral("%1 파일을 찾을수가 없습니다.").arg(path);
        return out;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        out.message = QStringLiteral("%1 파일을 읽을 수 없습니다. %2").arg(path, file.errorString());
        return out;
    }
    const QByteArray head = file.read(0x78 + 2 * 255);
    QString problem = erpdb::paradoxHeaderProblem(head, file.size());
    if (problem.isEmpty())
        problem = erpdb::paradoxBlockChainProblem(file, head);
    file.close();
    if (!problem.isEmpty()) {
        out.message = QStringLiteral("%1 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. %2")
                          .arg(path, problem);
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
        out.message =
            QStringLiteral("%1 파일을 읽을 수 없습니다. 파라독스 테이블이 아닙니다. %2").arg(path, errors.last);
        PX_delete(doc);
        return out;
    }
    const int fieldCount = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    const int recordSize = PX_get_recordsize(doc);
    for (int f = 0; f < fieldCount; ++f)
        out.table.columns << fromCp949(QByteArray(fields[f].px_fname)).trimmed();

    const int recordCount = PX_get_num_records(doc);
    QByteArray record(recordSize, '\0');
    if (sink)
        sink->columns(out.table.columns);
    else
        out.table.rows.reserve(qMin(recordCount, 100000));
    for (int r = 0; r < recordCount; ++r) {
        if (!PX_get_record(doc, r, record.data())) {
            out.message =
                QStringLiteral("%1 파일의 %2번째 자료를 읽을 수 없습니다. %3").arg(path).arg(r + 1).arg(errors.last);
            out.table.rows.clear();
            break;
        }
        QStringList row;
        row.reserve(fieldCount);
        int offset = 0;
        for (int f = 0; f < fieldCount; ++f) {
            // The header was checked, but a field never reaches past the record it is cut from.
            if (fields[f].px_flen <= 0 || offset + fields[f].px_flen > recordSize) {
                row << QString();
                continue;
            }
            row << cellText(doc, fields[f], record.data() + offset);
            offset += fields[f].px_flen;
        }
        if (sink)
            sink->row(row);
        else
            out.table.rows << row;
    }
    PX_close(doc);
    PX_delete(doc);
    return out;
}

} // namespace reader
