#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The block cipher of the data-source list files. It is a TEA variant whose round terms are combined differently
// from the published algorithm, so files written by other TEA code do not read here: only this variant reads and
// writes the lists. Blocks are enciphered one by one, without chaining.
class TTEAEncryptor
{
public:
    using Key = std::array<std::uint32_t, 4>;

    // The key text's bytes, extended with 0xA5 to 16 bytes, read as four little-endian words.
    static Key MakeKey(const QByteArray& keyText);

    static void EncipherBlock(std::uint32_t& y, std::uint32_t& z, const Key& k);
    static void DecipherBlock(std::uint32_t& y, std::uint32_t& z, const Key& k);
    // Whole 8-byte blocks of the buffer, in place; a shorter tail is left as it is.
    static void EncipherBuffer(QByteArray& buffer, const Key& k);
    static void DecipherBuffer(QByteArray& buffer, const Key& k);

    // The text extended with zero bytes to a multiple of 8 (an empty text stays empty), enciphered.
    static QByteArray EncryptString(const QByteArray& text, const QByteArray& keyText);
    // The blocks deciphered; the zero bytes of the extension stay. A tail shorter than a block is dropped.
    static QByteArray DecryptString(const QByteArray& data, const QByteArray& keyText);
};
