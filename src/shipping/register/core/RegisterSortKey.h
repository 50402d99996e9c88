#pragma once

#include <QString>

namespace shipping {

// The order of mix codes in the register's lists: the strength after the last "-" compares as a three-digit number,
// so 25-24-80 comes before 25-24-150. When a "-" stands among the last three characters, the text after it is
// left-padded with "0" to three characters (25-24-80 -> 25-24-080, 25-24-8 -> 25-24-008); any other code is its own
// key (25-24-150). Where two dashes fall among the last three characters the first of them is the one padded after,
// as the register's key has always been built.
QString registerSortKey(const QString& designCode);

} // namespace shipping
