#include "erpdb/core/ParadoxHeader.h"

#include <QList>

#include <algorithm>
#include <iterator>
// pxlib's header declares C functions without saying so; only its field type codes are used here.
extern "C" {
#include <paradox.h>
}

namespace erpdb {

namespace {

constexpr int kBcdLength = 17;
constexpr int kBcdMaxDecimals = 32;

// The bytes a field of a fixed-size type takes (0: a type whose length varies, such as text, memos and bytes).
int fixedLength(int type)
{
    switch (type) {
    case pxfShort:
        return 2;
    case pxfLong:
    case pxfDate:
    case pxfTime:
    case pxfAutoInc:
        return 4;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp:
        return 8;
    case pxfLogical:
        return 1;
    default:
        return 0;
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
            return QStringLiteral("%1번째 필드의 길이(%2)가 그 형식의 길이(%3)와 다릅니다.")
                .arg(f + 1)
                .arg(length)
                .arg(fixed);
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

} // namespace erpdb
