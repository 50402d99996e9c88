#include "reader/ParadoxFile.h"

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

constexpr int kBcdLength = 17;
constexpr int kBcdMaxDecimals = 32;

// The bytes a field of a fixed-size type takes (0: a type whose length varies, such as text, memos and bytes).
int fixedLength(int type)
{
    switch (type) {
    case pxfShort: return 2;
    case pxfLong:
    case pxfDate:
    case pxfTime:
    case pxfAutoInc: return 4;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: return 8;
    case pxfLogical: return 1;
    default: return 0;
    }
}

quint16 word(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 dword(const QByteArray& b, int at)
{
    return quint32(word(b, at)) | quint32(word(b, at + 2)) << 16;
}

} // namespace

QString paradoxHeaderProblem(const QByteArray& head, qint64 fileSize)
{
    // The fixed part of the header: record size, header size, file type, block size in KB, record count, blocks in
    // use, blocks in the file, first and last block, field count, and the version, which says where the field list
    // starts.
    constexpr int kFixed = 0x58;
    if (head.size() < kFixed || fileSize < kFixed)
        return QStringLiteral("머리부가 잘려 있습니다.");
    const int recordSize = word(head, 0x00);
    const int headerSize = word(head, 0x02);
    const int fileType = quint8(head[0x04]);
    const int blockKb = quint8(head[0x05]);
    const quint32 records = dword(head, 0x06);
    const int fileBlocks = word(head, 0x0C);
    const int firstBlock = word(head, 0x0E);
    const int lastBlock = word(head, 0x10);
    const int fieldCount = word(head, 0x21);
    const int version = quint8(head[0x39]);
    if (fileType != 0 && fileType != 2)
        return QStringLiteral("자료 테이블이 아닙니다.");
    if (headerSize < kFixed || headerSize > fileSize)
        return QStringLiteral("머리부의 크기(%1)가 파일과 맞지 않습니다.").arg(headerSize);
    static const int blockSizes[] = {1, 2, 3, 4, 8, 16, 32};
    if (std::find(std::begin(blockSizes), std::end(blockSizes), blockKb) == std::end(blockSizes))
        return QStringLiteral("블록 크기(%1KB)가 올바르지 않습니다.").arg(blockKb);
    const int blockSize = blockKb * 1024;
    constexpr int kBlockHead = 6; // next block, previous block, offset of the last record
    if (recordSize <= 0 || recordSize > blockSize - kBlockHead)
        return QStringLiteral("자료 크기(%1)가 올바르지 않습니다.").arg(recordSize);
    if (fieldCount <= 0 || fieldCount > 255)
        return QStringLiteral("필드 수(%1)가 올바르지 않습니다.").arg(fieldCount);
    // A table kept under a password is enciphered block by block; without the password pxlib reads noise, and noise
    // in the block heads held it for ever. The mark is at 0x25 (where an open table has 0 or 0xFF00FF00) and, from
    // version 4.0 on, at 0x5C too.
    if (version >= 5 && head.size() < 0x78)
        return QStringLiteral("머리부가 잘려 있습니다.");
    const quint32 cipher = dword(head, 0x25);
    if ((cipher != 0 && cipher != 0xFF00FF00u) || (version >= 5 && dword(head, 0x5C) != 0))
        return QStringLiteral("암호가 걸린 테이블입니다.");
    const int fieldsAt = version >= 5 ? 0x78 : kFixed;
    if (fieldsAt + 2 * fieldCount > qMin<qint64>(headerSize, head.size()))
        return QStringLiteral("필드 목록이 머리부를 넘습니다.");
    int sum = 0;
    for (int f = 0; f < fieldCount; ++f) {
        const int type = quint8(head[fieldsAt + 2 * f]);
        const int length = quint8(head[fieldsAt + 2 * f + 1]);
        // A BCD field keeps its decimal places where the others keep their length; it always takes 17 bytes.
        if (type == pxfBCD) {
            if (length > kBcdMaxDecimals)
                return QStringLiteral("%1번째 필드(BCD)의 소수 자릿수(%2)가 %3자리를 넘습니다.")
                    .arg(f + 1)
                    .arg(length)
                    .arg(kBcdMaxDecimals);
            sum += kBcdLength;
            continue;
        }
        if (length == 0)
            return QStringLiteral("%1번째 필드의 길이가 0입니다.").arg(f + 1);
        // pxlib's typed getters copy the field's length into a value of the type's size.
        const int fixed = fixedLength(type);
        if (fixed > 0 && length != fixed)
            return QStringLiteral("%1번째 필드의 길이(%2)가 그 형식의 길이(%3)와 다릅니다.").arg(f + 1).arg(length).arg(fixed);
        sum += length;
    }
    if (sum > recordSize)
        return QStringLiteral("필드 길이의 합(%1)이 자료 크기(%2)보다 큽니다.").arg(sum).arg(recordSize);
    if (qint64(headerSize) + qint64(fileBlocks) * blockSize > fileSize)
        return QStringLiteral("파일이 중간에 잘려 있습니다.");
    if (firstBlock > fileBlocks || lastBlock > fileBlocks)
        return QStringLiteral("블록 번호가 파일의 블록 수를 넘습니다.");
    const qint64 perBlock = (blockSize - kBlockHead) / recordSize;
    if (qint64(records) > qint64(fileBlocks) * perBlock)
        return QStringLiteral("자료 수(%1)가 블록에 들어갈 수 있는 수보다 많습니다.").arg(records);
    return {};
}

QString paradoxBlockChainProblem(QIODevice& file, const QByteArray& head)
{
    // Only called on a header that holds (paradoxHeaderProblem): its numbers are in range.
    const qint64 headerSize = word(head, 0x02);
    const qint64 blockSize = qint64(quint8(head[0x05])) * 1024;
    const int fileBlocks = word(head, 0x0C);
    int block = word(head, 0x0E);
    // The data blocks are a chain from the first block, each naming the next (0 ends it); pxlib walks it without
    // counting, so a chain that turns back on itself held it for ever.
    QList<bool> seen(fileBlocks + 1, false);
    int walked = 0;
    while (block != 0) {
        if (block > fileBlocks || seen[block])
            return QStringLiteral("블록 연결이 끊겼거나 되돌아갑니다 (%1번째 블록).").arg(walked + 1);
        seen[block] = true;
        ++walked;
        char next[2] = {0, 0};
        if (!file.seek(headerSize + (block - 1) * blockSize) || file.read(next, 2) != 2)
            return QStringLiteral("파일이 중간에 잘려 있습니다.");
        block = quint8(next[0]) | quint8(next[1]) << 8;
    }
    return {};
}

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
    QString problem = paradoxHeaderProblem(head, file.size());
    if (problem.isEmpty())
        problem = paradoxBlockChainProblem(file, head);
    file.close();
    if (!problem.isEmpty()) {
        out.message = QStringLiteral("%1 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. %2").arg(path, problem);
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
            out.message = QStringLiteral("%1 파일의 %2번째 자료를 읽을 수 없습니다. %3").arg(path).arg(r + 1).arg(errors.last);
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
