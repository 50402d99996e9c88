#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// Plain routines that forms of every subsystem call: dates as "yyyy-mm-dd" texts, fixed-width texts in the code
// page's bytes, repeated replacement, small code tables, a few system queries and table helpers.

// Dates. Texts are "yyyy-mm-dd" (months "yyyy-mm"). A text that is not such a date gives an empty result.
extern QString ShortDateFormat; // Qt date pattern of the short date format
extern QChar DateSeparator;
// Sets the short date format to "yyyy-mm-dd" with "-" as separator (the data module calls it at start-up).
void DateFormat_Set();
bool Date_IsLeapYear(int year);
// Days of the month (1 to 12) in that year; 0 for another month number.
int Date_DaysInMonth(int month, int year);
// Step -1: the previous day; 1: the next day; 100: the last day of that month.
QString Date_StepDay(int step, const QString& date);
QString Date_StepParts(int step, const QString& year, const QString& month, const QString& day);
// "yyyy-mm" moved by n months; with carry the year changes across December and January, without it the month
// stops at "12" or "01". Callers step by one month.
QString Date_StepMonth(int months, bool carry, const QString& yearMonth);
// The last day of the date's month.
QDate Date_MonthEnd(const QDate& date);

// Fixed-width texts. Widths count the bytes of the code-page-949 text, so a Korean character takes two; a character
// that a cut would split is dropped and the fill takes its place, so the result is always exactly width bytes.
// Mode "L": trimmed, left-justified (filled on the right or cut at the right); mode "R": right-justified (filled on
// the left or cut at the left). Another mode gives an empty text.
QString PadText(const QString& text, int width, const QString& mode, QChar fill = u' ');
QString PadText_AlignLeft(const QString& text, int width, QChar fill = u' ');
QString PadText_AlignRight(const QString& text, int width, QChar fill = u' ');
// The fill put (width - length) times in front of the text, then every blank replaced by the fill.
QString PadLeftN(const QString& text, const QString& fill, int width);
// The text trimmed, with the fill put (width - length) times in front; mode 1 leaves an empty text empty.
QString PadWith(const QString& text, const QString& fill, int width, int mode);

// Replaces the first occurrence of the pattern, then searches again from the start until none is left, so that
// occurrences a replacement creates are replaced too ("abb", "ab" -> "a" gives "a"). A replacement that contains the
// pattern would never end: then every occurrence is replaced once.
QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement);
// While the pattern occurs, the first character of its first occurrence is deleted.
QString DeleteAll(const QString& text, const QString& pattern);
void DeleteChar(QString& text, QChar c);
QString ReplaceChar(const QString& text, QChar c, QChar replacement);
// The integer of the text; 0 when it is empty or not an integer (no separators are removed).
int StrToIntOrZero(const QString& text);

// Codes of aggregate sizes, sieves and asphalt mixtures.
QString GSize_ToCode(const QString& size);   // "25G" -> "G1", "40G" -> "G2", "20G" -> "G3", "13G" -> "G4"
QString GCode_ToSize(const QString& code);   // the inverse
QString GSize_Group(const QString& nominal); // "10", "15" -> "13"; "19" -> "20"; "32" -> "40"
// The value plus the fineness-modulus completion of the sieve code: "0030" +900 … "0190" +100, other codes +0.
double SieveCode_SortKey(const QString& sieveCode, double value);
inline double SieveCode_FmCompletion(const QString& sieveCode, double value)
{
    return SieveCode_SortKey(sieveCode, value);
}
bool Asphalt_IsRecycledMix(const QString& kind);
bool Asphalt_IsColdRecycled(const QString& kind);

// System.
QString ComputerName();    // network name of this computer, at most 15 characters
QString SystemDirectory(); // the platform's system library folder
int CmToPixel(double cm);  // screen pixels per inch / 2.54 × cm, truncated

// Whether the ERP database has a table (or view) of that name, ASCII letters compared without case; an owner prefix
// such as "dbo." is ignored. Database errors are thrown as qcdb::DbError.
bool ErpTable_Exists(const QString& table);
bool ErpTable_ExistsOn(qcdb::QcDatabase& db, const QString& table);
// Whether INI/DBALIAS.ini has an alias of that name (or a database connection of that name is registered), compared
// without case.
bool BdeAlias_Exists(const QString& alias);
// The first entry of an alias parameter list that contains "SERVER NAME", upper-cased; empty when none.
QString AliasParams_ServerName(const QStringList& params);
// Replaces the first entry that contains "SERVER NAME"; nothing when none.
void AliasParams_SetServerName(QStringList& params, const QString& entry);

// Copies the rows into a new table of that name, replacing an old one: on the given database, or (database null) in a
// table file of its own in the temporary data folder (localTablePath). Column types follow the values (integer,
// floating point, else text); "제품구분코드" becomes text of one character. Mode "N" (any case) copies every value as
// text. One transaction; database errors are thrown as qcdb::DbError.
void Query_ExportTable(const qcdb::RowSet& rows, const QString& table, qcdb::QcDatabase* database, const QString& mode);
// The file of a table that Query_ExportTable wrote into the temporary data folder (an SQLite database holding that one
// table): TempDataPath + table + ".DB".
QString localTablePath(const QString& table);
