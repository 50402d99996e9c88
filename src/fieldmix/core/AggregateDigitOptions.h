#pragma once

#include <QString>

// The site options, kept per aggregate, that give the digit rule of its 5-mm sieve value and of its surface moisture.
inline const QString kCfgFiveMmDigits = QStringLiteral("0000000002");
inline const QString kCfgMoistureDigits = QStringLiteral("0000000137");
