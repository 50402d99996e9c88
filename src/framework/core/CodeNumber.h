#pragma once

#include <QString>
#include <optional>

// Codes that sources write with and without leading zeros. The ERP writes a design code "0001" where the lab's mix
// design keeps "1", and a plan number "0012" where the plan keeps "12"; whatever compares such codes reads them here,
// so that every form finds the same row for the same code.
namespace codes {

// The whole number a code spells in decimal digits alone, surrounding blanks dropped ("0012" is 12); nullopt for a
// text that is blank or holds anything but digits (a sign, a point, a letter, a blank inside).
std::optional<qint64> wholeNumber(const QString& text);

// Whether two codes name the same thing: the same whole number when both are numbers ("0001" and "1"), otherwise
// the same text after trimming. A blank code matches only a blank one.
bool sameCode(const QString& a, const QString& b);

} // namespace codes
