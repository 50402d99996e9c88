/*
 * Turns byte arrays into enciphered ones and back, in 8-byte blocks under a 16-byte key. The key
 * text becomes four words; each block is read as two little-endian words, run through 32 rounds
 * and written back in place. Both directions share the byte order and key layout, so a change to
 * either has to be made on both sides.
 */
#include "shell/core/TTEAEncryptor.h"

namespace {

constexpr std::uint32_t Delta = 0x9E3779B9u;
constexpr int Cycles = 32;

std::uint32_t readWord(const char* p)
{
    // Plain char may be signed: a byte of 0x80 or more would widen to a negative number and fill
    // the upper bits of the word.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

void writeWord(char* p, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((w >> (8 * i)) & 0xFF);
}

} // namespace

TTEAEncryptor::Key TTEAEncryptor::MakeKey(const QByteArray& keyText)
{
    // Of a key text longer than 16 bytes only the first 16 are read.
    QByteArray bytes = keyText;
    while (bytes.size() < 16)
        bytes.append(char(0xA5));
    return {readWord(bytes.constData()), readWord(bytes.constData() + 4), readWord(bytes.constData() + 8),
            readWord(bytes.constData() + 12)};
}

void TTEAEncryptor::EncipherBlock(std::uint32_t& y, std::uint32_t& z, const Key& k)
{
    std::uint32_t sum = 0;
    for (int i = 0; i < Cycles; ++i) {
        sum += Delta;
        y += (((((z << 4) + k[0]) ^ z) + sum) ^ (z >> 5)) + k[1];
        z += (((((y << 4) + k[2]) ^ y) + sum) ^ (y >> 5)) + k[3];
    }
}

void TTEAEncryptor::DecipherBlock(std::uint32_t& y, std::uint32_t& z, const Key& k)
{
    std::uint32_t sum = Delta * Cycles; // 0xC6EF3720
    for (int i = 0; i < Cycles; ++i) {
        // z was changed last when enciphering, so it is undone first, while y still has the value
        // that went into it.
        z -= (((((y << 4) + k[2]) ^ y) + sum) ^ (y >> 5)) + k[3];
        y -= (((((z << 4) + k[0]) ^ z) + sum) ^ (z >> 5)) + k[1];
        sum -= Delta;
    }
}

void TTEAEncryptor::EncipherBuffer(QByteArray& buffer, const Key& k)
{
    char* p = buffer.data();
    for (qsizetype at = 0; at + 8 <= buffer.size(); at += 8) {
        std::uint32_t y = readWord(p + at), z = readWord(p + at + 4);
        EncipherBlock(y, z, k);
        writeWord(p + at, y);
        writeWord(p + at + 4, z);
    }
}

void TTEAEncryptor::DecipherBuffer(QByteArray& buffer, const Key& k)
{
    char* p = buffer.data();
    for (qsizetype at = 0; at + 8 <= buffer.size(); at += 8) {
        std::uint32_t y = readWord(p + at), z = readWord(p + at + 4);
        DecipherBlock(y, z, k);
        writeWord(p + at, y);
        writeWord(p + at + 4, z);
    }
}

QByteArray TTEAEncryptor::EncryptString(const QByteArray& text, const QByteArray& keyText)
{
    QByteArray buffer = text;
    // 11 bytes grow to 16; 8 bytes stay 8.
    while (buffer.size() % 8 != 0)
        buffer.append('\0');
    EncipherBuffer(buffer, MakeKey(keyText));
    return buffer;
}

QByteArray TTEAEncryptor::DecryptString(const QByteArray& data, const QByteArray& keyText)
{
    QByteArray buffer = data.left(data.size() - data.size() % 8);
    DecipherBuffer(buffer, MakeKey(keyText));
    return buffer;
}
