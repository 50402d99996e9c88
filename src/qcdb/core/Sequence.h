#pragma once

#include <QString>
#include <QStringList>

namespace qcdb {

class QcDatabase;

// Width of every document number (the IN_CD column).
constexpr int kDocNumberWidth = 21;

// prefix followed by the serial padded with zeros to 21 characters. When prefix and serial are already longer,
// the serial is kept whole and the prefix is cut from the right, so that the number stays 21 characters long and
// distinct serials stay distinct.
QString composeDocNumber(const QString& prefix, const QString& serial);
// The number of a program key: FIRST_CAP, the date part and the serial padded with zeros to 21 characters. When the
// three are longer, the date and the serial are kept whole and FIRST_CAP is cut from the right: the serial grows by a
// digit only where a character of FIRST_CAP gives way, so that a number never repeats one drawn before it (a cut
// date would let serial 20,001 repeat serial 1 of a day nine days earlier).
QString composeDocNumber(const QString& firstCap, const QString& datePart, const QString& serial);

// Draws the next number of a program key from BSSEQUENCE inside the caller's write transaction. The counter row is
// updated by one statement, so two clients never draw the same number. The date part (start date without '-') is
// the day of the draw; the serial never restarts, so a code is never given twice even when dates go back. A key
// marked NUM_ONLY = 'Y' (customer and site codes) gives the serial alone, as decimal text. Returns the
// code through *out; 0 on success, 3001 when the key is not registered.
int drawSequence(QcDatabase& db, const QString& progCd, const QString& startDate, QString* out);
// Draws `count` numbers of a program key at once (one statement: the counter advanced by count), in the order single
// draws would have given them. 0 with the codes in *out, 3001 when the key is not registered.
int drawSequences(QcDatabase& db, const QString& progCd, const QString& startDate, int count, QStringList* out);

// Registers the key with the given prefix when it is missing (the generic insert of the record tables uses it). Two
// clients registering the same key at once both go on: the second finds the first's row.
void ensureSequence(QcDatabase& db, const QString& progCd, const QString& firstCap);

// Registers Get_BsSequence and the other procedures of the common tables. Get_BsSequence takes an optional
// @AS_COUNT: with more than one it draws that many numbers in one go and gives them as rows (column rs_Values),
// @rs_Values holding the first.
void registerCoreProcedures();

} // namespace qcdb
