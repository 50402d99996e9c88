#pragma once

#include <QString>

// The site options that give an aggregate item its display digits: "0000000002" its 5-mm sieve values,
// "0000000137" its surface moisture (each kept per material and read through the one digit-option parser).
inline const QString kCfgFiveMmDigits = QStringLiteral("0000000002");
inline const QString kCfgMoistureDigits = QStringLiteral("0000000137");
