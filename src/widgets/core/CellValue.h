#pragma once

#include <QString>

// What a number cell and a date cell may hold, read the same way wherever a text reaches such a cell: typed, pasted
// or already stored when the record is saved.
namespace cellValue {

// A number as the number editor takes it: blanks around it, an optional sign, digits with one decimal point, and
// nothing else ("1a5", "5x0", "2,400", "1e3" and "-" are not numbers). On success *shown (when given) is the text the
// cell keeps: without the blanks, and "0" for a signed zero.
bool readNumber(const QString& text, double* value = nullptr, QString* shown = nullptr);

// Whether a number cell may hold the text: empty (no reading yet), a lone "-" (the lab's "not measured") or a number.
bool numberAllowed(const QString& text);

// The most characters a number typed into a number cell may have, whatever the column it is saved to holds: the width
// the record tables give a reading (a sieve's mass, a strength, a trial's value). No measurement is that long, and a
// column kept wider (a fresh-concrete reading, an acceptance trial) takes no longer number than any other, so that a
// number one form takes no other form refuses; a narrower column keeps its own width.
constexpr int kNumberLength = 20;

// Why a number typed into a reading cell is longer than kNumberLength (counted without its blanks), in the words of
// tooLongMessage; empty when it is not. For a cell a form reads itself (a trial that takes a time or a word too); a
// number cell's grid holds its numbers to it already.
QString numberTooLong(const QString& cellName, const QString& text);

// A date "yyyy-mm-dd" (or "yyyymmdd") that exists on the calendar; *shown is it as "yyyy-mm-dd".
bool readDate(const QString& text, QString* shown = nullptr);

// Whether a date cell may hold the text: empty or a date that exists.
bool dateAllowed(const QString& text);

// The messages of a refused cell, naming it ("V 1회").
QString notNumberMessage(const QString& cellName);
QString notDateMessage(const QString& cellName, const QString& text);
// A text longer than its column holds: "비고 항목은 200자까지 입력할 수 있습니다. (입력한 글자 수: 250)".
QString tooLongMessage(const QString& cellName, int limit, const QString& text);

// How many characters a text counts as against a column's length (a character beyond the basic plane is one).
int charCount(const QString& text);

// A caption as a message says it: a name spaced out over its cell ("비    고", "관 리 자") is written together
// ("비고", "관리자"); a name of words ("B/P 구분") keeps its blank.
QString spokenName(const QString& caption);

} // namespace cellValue
