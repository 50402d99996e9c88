#pragma once

#include <QString>

// Texts of a grading range ("5 - 25", or one number for an exact value).

// A number written without superfluous decimals (at most three): "95.000" gives "95", "2.50" gives "2.5". A text
// that is not a number is returned unchanged.
QString SieveNumber_Format(const QString& text);
// A stored range as shown: both numbers of "a - b" reformatted, or the one number.
QString SieveRange_Format(const QString& text);
// The limits of a range cell: before and after the first "-" (trimmed), or the whole text for both.
void SieveRange_Split(const QString& text, QString& minValue, QString& maxValue);
// The cell text of the two range edits: a blank upper edit takes the lower one; equal texts give one number.
QString SieveRange_Join(const QString& lower, const QString& upper);
