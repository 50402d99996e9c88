#pragma once

#include <QString>

// Digit rules, rounding and number texts shared by every record form.
//
// A digit rule says how many decimals a result keeps. Sites name them in their options and the item master
// ("정수", "1자리", "2자리", …, "소수점0.5", "정수5"); codes "0" to "4" stand for the plain decimal counts, and the
// integer rule numbers of RoundDigits / RoundByRule are -1 (leave unchanged), 0 to 9 (decimals), 5 and 50 (half units
// and multiples of five, RoundByRule only).
//
// Every rounding here is half away from zero on the value's decimal expansion as shown (the shortest text that reads
// back as the same double), so 2.675 rounds to 2.68 and 1.005 to 1.01 even though the binary doubles lie just below.

// Numbers from text. Neither ever throws; empty or unreadable text gives 0.
// StrToIntSafe drops every "," and "." first (1,200 -> 1200, 12.5 -> 125), then reads an optional sign and decimal
// digits ("$" or "0x" introduce hexadecimal digits); reading stops at the first other character (7 kg -> 7).
int StrToIntSafe(const QString& text);
// StrToFloatSafe drops every ","; reads sign, digits, ".", fraction and exponent; reading stops at the first other
// character (12 kg -> 12, 1.5 mm -> 1.5); text that does not begin with a number gives 0.
double StrToFloatSafe(const QString& text);
double StrToFloatSafe(QStringView text);

// x rounded to n decimals, half away from zero; a dropped part of 0.49999 units of the last kept digit or more
// already rounds away from zero. n = -1 returns x unchanged; n is -1 or 0 to 9.
double RoundDigits(int n, double x);
// Rule 5: to half units (fraction below .3 down, .3 to below .8 to .5, from .8 up); rule 50: the same on x / 10,
// times 10 (multiples of five). Negative values are rounded to whole units (tens for rule 50). Any other rule is
// RoundDigits(rule, x).
double RoundByRule(int rule, double x);
// Rounds a number text digit by digit, keeping its trailing zeros: rule "3자리" keeps three decimals, "유효4자리" four
// significant digits. Exact halves round to even.
QString RoundTextByRule(const QString& text, const QString& rule);
// 0 for 0, else the integer part (toward zero) plus 1 when x has a fractional part.
int RoundUpInt(double x);
// x rounded to a whole number, half away from zero.
int RoundToInt(double x);

// x formatted by a number pattern of the forms "#0", "0", "#0.00", "#0.####" (digits after the point: "0" always
// shown, "#" shown when not zero). Empty text for a value that cannot be written (NaN, infinite).
QString FormatNumber(const QString& pattern, double x);
// x as text by a digit rule (code "0" to "4" or a rule name); exactly 0 gives "0" and exactly 100 gives "100" under
// any rule; empty text when it cannot be formatted.
QString FormatByDigitRule(const QString& rule, double x);
// The digit rule held in a site option of a material (the 5-mm sieve values, the surface moisture): "0" to "4" for
// a code or for the names "정수", "1자리" … "4자리" (blanks around the value ignored); empty text, the free rule that
// FormatByDigitRule writes as "#0.####", for anything else, including an empty or missing option.
QString DigitOptionRule(const QString& optionValue);
// The number pattern of a digit rule code: "0" -> "#0", "1" -> "#0.0" … "4" -> "#0.0000", anything else "#0.####".
QString DigitRule_Format(const QString& code);
// prefix + the code of a rule name + suffix: ("2자리", "%6.", "f") gives "%6.2f". Unknown names give code "0".
QString DigitRuleCode(const QString& ruleName, const QString& prefix = QString(), const QString& suffix = QString());
// "-1" gives -1; otherwise the digit after the first "." ("%6.2f" gives 2); no "." or no digit there gives 0.
int DigitRuleFromText(const QString& text);

// Filters. NumericPart keeps digits and "."; NonNumericPart keeps everything else (the unit of "12.5 mm");
// SignedNumericPart keeps digits, "." and "-" and then drops every "-" that does not lead ("2024-01-05" -> "20240105");
// "-" alone gives an empty text. All results are trimmed.
QString NumericPart(const QString& text);
QString NonNumericPart(const QString& text);
QString SignedNumericPart(const QString& text);
