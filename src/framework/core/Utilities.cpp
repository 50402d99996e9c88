/*
 * Supplies the free functions for date texts, fixed-width texts, code lookups, system queries and
 * table copying. Widths are measured in code-page-949 bytes: characters() splits a text,
 * byteLength() weighs each piece, and the padding functions cut or fill by that count. Numbers
 * inside texts pass through strictInt(), whose failure becomes an empty text in the date functions
 * and 0 in StrToIntOrZero. The database helpers work on a connection from TERPSetData or from the
 * caller, and Query_ExportTable can also open a file of its own. The only state kept here is the
 * date format pair, of which Date_StepDay reads the separator.
 */
#include "framework/core/Utilities.h"

#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlDatabase>
#include <QSysInfo>

#include <memory>
#include <optional>

QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
QChar DateSeparator = u'-';

namespace {

// Bytes a character takes in the code page.
int byteLength(QStringView ch)
{
    // ASCII is one byte in the code page, so the common case skips the conversion.
    if (ch.size() == 1 && ch[0].unicode() < 0x80)
        return 1;
    return int(qcdb::toCp949(ch.toString()).size());
}

// The text split into whole characters (surrogate pairs kept together).
QList<QStringView> characters(const QString& text)
{
    // The views point into the caller's text, so that string must outlive the list and stay
    // unchanged while it is used.
    QList<QStringView> out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate at the very end of the text has no partner and counts as a character by
        // itself.
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        out.append(QStringView(text).mid(i, n));
        i += n - 1;
    }
    return out;
}

int textBytes(const QString& text)
{
    int n = 0;
    for (QStringView c : characters(text))
        n += byteLength(c);
    return n;
}

// Fill for a number of bytes; a two-byte fill that cannot fit the last byte leaves a blank there.
QString fillBytes(int bytes, QChar fill)
{
    // With a two-byte fill, 5 bytes become two fills and one blank: 5 - 2 - 2 leaves 1, which is
    // less than fillLen.
    const int fillLen = byteLength(QStringView(&fill, 1));
    QString out;
    while (bytes >= fillLen) {
        out += fill;
        bytes -= fillLen;
    }
    out += QString(bytes, u' ');
    return out;
}

// Accepts only an optional sign followed by ASCII digits. The scan comes first because toInt alone
// would also take surrounding blanks; callers that allow blanks trim beforehand. A lone sign and a
// number beyond the int range both give nullopt.
std::optional<int> strictInt(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool sign = i == 0 && (c == u'-' || c == u'+') && text.size() > 1;
        if (!sign && !(c >= u'0' && c <= u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString twoDigits(int n)
{
    // The width is a minimum: 7 gives "07", while a longer number keeps its digits.
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

QString fourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
}

// Guards names that are joined into SQL text, where a bind cannot stand. Letters of any script
// pass, so Korean table and column names are accepted; a dot, a blank, a quote or a leading digit
// is refused.
bool isIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return !name[0].isDigit();
}

} // namespace

// --- Dates -------------------------------------------------------------------------------------------------------

void DateFormat_Set()
{
    ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    DateSeparator = u'-';
}

bool Date_IsLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not: it divides by 100 but not by 400.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date_DaysInMonth(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && Date_IsLeapYear(year) ? 29 : days[month - 1];
}

QString Date_StepDay(int step, const QString& date)
{
    // Read leniently in the short format: year, month and day numbers between the separators.
    const QStringList parts = date.trimmed().split(DateSeparator);
    if (parts.size() != 3)
        return QString();
    const auto y = strictInt(parts[0]);
    const auto m = strictInt(parts[1]);
    const auto d = strictInt(parts[2]);
    // The QDate check refuses days the month does not have, such as "2023-02-29". Single digits
    // are allowed, and the parts are padded again on the way to Date_StepParts, so "2024-3-5" with
    // step 1 gives "2024-03-06".
    if (!y || !m || !d || !QDate(*y, *m, *d).isValid())
        return QString();
    return Date_StepParts(step, QString::number(*y), twoDigits(*m), twoDigits(*d));
}

QString Date_StepParts(int step, const QString& yearText, const QString& monthText, const QString& dayText)
{
    const auto y = strictInt(yearText.trimmed());
    const auto m = strictInt(monthText.trimmed());
    const auto d = strictInt(dayText.trimmed());
    // The month must be 1 to 12 here, because Date_DaysInMonth answers 0 for another number and
    // the steps below rely on a real month length.
    if (!y || !m || !d || *m < 1 || *m > 12)
        return QString();
    int year = *y, month = *m, day = *d;
    switch (step) {
    case -1:
        if (day != 1) {
            --day;
        } else {
            // Month and year move before the day is looked up, since the new day is the length of
            // the previous month: "2024-03-01" becomes month 2 of 2024, then day 29.
            if (--month == 0) {
                month = 12;
                --year;
            }
            day = Date_DaysInMonth(month, year);
        }
        break;
    case 1:
        if (day != Date_DaysInMonth(month, year)) {
            ++day;
        } else {
            // The last day of December rolls both month and year: "2023-12-31" gives "2024-01-01".
            if (++month == 13) {
                month = 1;
                ++year;
            }
            day = 1;
        }
        break;
    case 100:
        day = Date_DaysInMonth(month, year);
        break;
    default:
        // Any other step, 0 included, gives an empty text rather than the unchanged date.
        return QString();
    }
    return fourDigits(year) + u'-' + twoDigits(month) + u'-' + twoDigits(day);
}

QString Date_StepMonth(int months, bool carry, const QString& yearMonth)
{
    // Reads by position: four characters of year, one skipped, two of month. The separator is not
    // checked and text after the month is ignored, so a full "yyyy-mm-dd" works too.
    const auto y = strictInt(yearMonth.left(4));
    const auto m = strictInt(yearMonth.mid(5, 2));
    if (!y || !m || *m < 1 || *m > 12)
        return QString();
    int year = *y, month = *m;
    // At most one year is carried, so the step has to stay within 12 months either way. A step of
    // 0 passes both branches and returns the same month.
    if (months > 0) {
        if (month != 12) {
            month += months;
            if (month > 12) {
                if (carry) {
                    month -= 12;
                    ++year;
                } else {
                    month = 12;
                }
            }
        } else if (carry) {
            // From December the new month equals the step itself: "2023-12" plus 1 gives
            // "2024-01". Without carry December stays as it is.
            month = months;
            ++year;
        }
    } else if (months < 0) {
        if (month != 1) {
            month += months;
            if (month <= 0) {
                if (carry) {
                    month += 12;
                    --year;
                } else {
                    month = 1;
                }
            }
        } else if (carry) {
            // From January, 13 plus the negative step gives the month of the previous year: -1
            // gives 12, so "2024-01" becomes "2023-12".
            month = months + 13;
            --year;
        }
    }
    return fourDigits(year) + u'-' + twoDigits(month);
}

QDate Date_MonthEnd(const QDate& date)
{
    if (!date.isValid())
        return QDate();
    // Goes to the first of the month, one month on and one day back, which leaves month lengths
    // and leap years to QDate: 2024-02-10 goes to 2024-03-01 and then 2024-02-29.
    return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
}

// --- Texts -------------------------------------------------------------------------------------------------------

QString PadText(const QString& text, int width, const QString& mode, QChar fill)
{
    // The mode is compared exactly, so a lowercase "l" or "r" falls through to the empty text.
    if (mode == u"L")
        return PadText_AlignLeft(text, width, fill);
    if (mode == u"R")
        return PadText_AlignRight(text, width, fill);
    return QString();
}

QString PadText_AlignLeft(const QString& text, int width, QChar fill)
{
    width = std::max(width, 0);
    // The trimmed copy must outlive the views that characters() returns into it.
    const QString trimmed = text.trimmed();
    QString out;
    int bytes = 0;
    for (QStringView c : characters(trimmed)) {
        const int n = byteLength(c);
        // Stops at the first character that does not fit instead of trying later, narrower ones,
        // so the result keeps an unbroken start of the text. "가나다" in width 5 keeps "가나" (4 bytes)
        // and fills 1 byte.
        if (bytes + n > width)
            break;
        out += c;
        bytes += n;
    }
    return out + fillBytes(width - bytes, fill);
}

// Works from the end so that a cut drops the leading characters: "12345" in width 3 gives "345".
// Unlike the left-justified form it does not trim, so blanks at the end of the text take up width.
QString PadText_AlignRight(const QString& text, int width, QChar fill)
{
    width = std::max(width, 0);
    const QList<QStringView> chars = characters(text);
    QString kept;
    int bytes = 0;
    for (qsizetype i = chars.size() - 1; i >= 0; --i) {
        const int n = byteLength(chars[i]);
        if (bytes + n > width)
            break;
        kept.prepend(chars[i]);
        bytes += n;
    }
    return fillBytes(width - bytes, fill) + kept;
}

QString PadLeftN(const QString& text, const QString& fill, int width)
{
    // One fill is added for each missing byte, so the width comes out exact only with a one-byte
    // fill, and a text that is already longer is not cut. Blanks inside the text are replaced as
    // well: "1 2" with "0" and width 5 gives "00102".
    QString out;
    for (int i = textBytes(text); i < width; ++i)
        out += fill;
    return ReplaceAll(out + text, QStringLiteral(" "), fill);
}

QString PadWith(const QString& text, const QString& fill, int width, int mode)
{
    // Trimming comes before measuring, so " 7 " with "0" and width 3 gives "007". An empty text in
    // a mode other than 1 becomes nothing but fill, here "000".
    const QString t = text.trimmed();
    if (mode == 1 && t.isEmpty())
        return t;
    QString out;
    for (int i = textBytes(t); i < width; ++i)
        out += fill;
    return out + t;
}

QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement)
{
    // An empty pattern matches at every position, so the text is returned before any search.
    if (pattern.isEmpty())
        return text;
    QString out = text;
    // This branch also serves PadLeftN with a blank as fill, where pattern and replacement are the
    // same.
    if (replacement.contains(pattern))
        return out.replace(pattern, replacement);
    // Each pass may create a new occurrence across the seam; a bound keeps a pathological pair from running away.
    qsizetype passes = 4 * out.size() + 1000;
    // When the bound is used up, the text is returned as it then stands and may still contain the
    // pattern.
    for (qsizetype at = out.indexOf(pattern); at >= 0 && passes-- > 0; at = out.indexOf(pattern))
        out.replace(at, pattern.size(), replacement);
    return out;
}

QString DeleteAll(const QString& text, const QString& pattern)
{
    // indexOf finds an empty pattern at 0 even in an empty text, so the loop below would never
    // end.
    if (pattern.isEmpty())
        return text;
    QString out = text;
    // Only one character goes per pass, so the rest of a longer pattern stays: "xaby" without "ab"
    // gives "xby". Each pass shortens the text, which guarantees an end.
    for (qsizetype at = out.indexOf(pattern); at >= 0; at = out.indexOf(pattern))
        out.remove(at, 1);
    return out;
}

void DeleteChar(QString& text, QChar c)
{
    text.remove(c);
}

QString ReplaceChar(const QString& text, QChar c, QChar replacement)
{
    QString out = text;
    return out.replace(c, replacement);
}

int StrToIntOrZero(const QString& text)
{
    // " 12 " gives 12, while "1,000" and a number too large for int give 0. A caller cannot tell a
    // real 0 from a text that failed.
    return strictInt(text.trimmed()).value_or(0);
}

// --- Codes -------------------------------------------------------------------------------------------------------

QString GSize_ToCode(const QString& size)
{
    // The size must match exactly, with its "G" and without blanks; an unlisted size gives an
    // empty text.
    if (size == u"25G")
        return QStringLiteral("G1");
    if (size == u"40G")
        return QStringLiteral("G2");
    if (size == u"20G")
        return QStringLiteral("G3");
    if (size == u"13G")
        return QStringLiteral("G4");
    return QString();
}

QString GCode_ToSize(const QString& code)
{
    if (code == u"G1")
        return QStringLiteral("25G");
    if (code == u"G2")
        return QStringLiteral("40G");
    if (code == u"G3")
        return QStringLiteral("20G");
    if (code == u"G4")
        return QStringLiteral("13G");
    return QString();
}

QString GSize_Group(const QString& nominal)
{
    // Works on bare numbers without the "G", and an unlisted size comes back unchanged. The result
    // is therefore not yet a key for GSize_ToCode, which expects "20G" rather than "20".
    if (nominal == u"10" || nominal == u"15")
        return QStringLiteral("13");
    if (nominal == u"19")
        return QStringLiteral("20");
    if (nominal == u"32")
        return QStringLiteral("40");
    return nominal;
}

double SieveCode_SortKey(const QString& sieveCode, double value)
{
    // The offsets lie 100 apart, so values from 0 to below 100 stay in separate bands per code: 5
    // under "0070" gives 805, and 95 under "0100" gives 795.
    static const struct
    {
        const char* code;
        double offset;
    } table[] = {{"0030", 900}, {"0070", 800}, {"0100", 700}, {"0120", 600}, {"0130", 500},
                 {"0140", 400}, {"0160", 300}, {"0170", 200}, {"0190", 100}};
    const QString code = sieveCode.trimmed();
    for (const auto& row : table)
        if (code == QLatin1String(row.code))
            return value + row.offset;
    return value;
}

bool Asphalt_IsRecycledMix(const QString& kind)
{
    return kind == u"순환골재 포함한 혼합물" || kind == u"재활용 가열 아스콘(GR)" ||
           kind == u"재활용 상온 아스팔트 혼합물";
}

bool Asphalt_IsColdRecycled(const QString& kind)
{
    // This kind also counts in Asphalt_IsRecycledMix, so code that treats the two differently has
    // to ask for the cold one first.
    return kind == u"재활용 상온 아스팔트 혼합물";
}

// --- System and database -----------------------------------------------------------------------------------------

QString ComputerName()
{
    return QSysInfo::machineHostName().left(15);
}

QString SystemDirectory()
{
#ifdef Q_OS_WIN
    // The fixed folder is used only when the SystemRoot variable is not set.
    return qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows")) + QStringLiteral("\\System32");
#else
    return QStringLiteral("/usr/lib");
#endif
}

int CmToPixel(double cm)
{
    // Without a GUI application or a screen the 96 dots per inch stand: 5 cm is 96 / 2.54 × 5 =
    // 188.98, cut to 188.
    double dpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            dpi = screen->logicalDotsPerInch();
    }
    return int(dpi / 2.54 * cm);
}

bool ErpTable_Exists(const QString& table)
{
    // erp() throws when there is no ERP connection, so a missing connection is not reported as a
    // missing table.
    return ErpTable_ExistsOn(TERPSetData::erp(), table);
}

bool ErpTable_ExistsOn(qcdb::QcDatabase& db, const QString& table)
{
    // The plant's programs name their tables with the owner in front ("dbo.배차관리_일일배합표"): SQL Server looks in
    // that schema, the stand-in databases, which have no owners, in their own.
    if (table.mid(table.lastIndexOf(u'.') + 1).trimmed().isEmpty())
        return false;
    const qcdb::BoundSql q = qcdb::ErpDialect::of(db).tableExists(table);
    return db.scalar(q.sql, q.binds).toInt() > 0;
}

bool BdeAlias_Exists(const QString& alias)
{
    if (qcdb::DbAliasFile(qcdb::dbAliasPath(IniPath)).exists(alias))
        return true;
    // A connection a test or a form registered under the alias's name.
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString AliasParams_ServerName(const QStringList& params)
{
    // The search is case-sensitive, but the whole entry is upper-cased on return, the server's
    // name included.
    for (const QString& entry : params)
        if (entry.contains(QStringLiteral("SERVER NAME")))
            return entry.toUpper();
    return QString();
}

void AliasParams_SetServerName(QStringList& params, const QString& entry)
{
    for (QString& e : params) {
        if (e.contains(QStringLiteral("SERVER NAME"))) {
            // The entry replaces the whole line, so it has to bring the "SERVER NAME" key itself;
            // otherwise a later search no longer finds it.
            e = entry;
            return;
        }
    }
}

QString localTablePath(const QString& table)
{
    // The folder and the name are joined directly, so TempDataPath has to end with its own
    // separator.
    return TempDataPath + table + QStringLiteral(".DB");
}

void Query_ExportTable(const qcdb::RowSet& rows, const QString& table, qcdb::QcDatabase* database, const QString& mode)
{
    // The names are checked before a file is removed or a table dropped, so a refused name leaves
    // the old copy in place.
    if (!table.isEmpty() && !isIdentifier(table))
        throw qcdb::DbError(QStringLiteral("테이블 이름이 올바르지 않습니다: ") + table);
    for (const QString& column : rows.columns)
        if (!isIdentifier(column))
            throw qcdb::DbError(QStringLiteral("필드 이름이 올바르지 않습니다: ") + column);

    // Owns the connection of the file case, while db merely points at the one in use. It is
    // declared before the transaction, so it is destroyed after it.
    std::unique_ptr<qcdb::QcDatabase> local;
    qcdb::QcDatabase* db = database;
    if (!db) {
        const QString path = localTablePath(table);
        // SQLite's side files go with the main file; a leftover "-wal" must not be matched with
        // the new database.
        for (const QString& f : {path, path + "-wal", path + "-shm"})
            QFile::remove(f);
        if (table.isEmpty())
            return;
        QString error;
        local = qcdb::QcDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + path, &error);
        if (!local)
            throw qcdb::DbError(error);
        db = local.get();
    } else if (table.isEmpty()) {
        return;
    }

    // Column types from the values: integers, floating point, else text.
    QStringList defs;
    for (qsizetype c = 0; c < rows.columns.size(); ++c) {
        const QString& name = rows.columns[c];
        QString type = QStringLiteral("INTEGER");
        bool any = false;
        for (const QVariantList& row : rows.rows) {
            // A row shorter than the column list counts as null in the missing places, here and in
            // the insert below.
            const QVariant& v = c < row.size() ? row[c] : QVariant();
            if (v.isNull())
                continue;
            any = true;
            const int id = v.metaType().id();
            const bool integer = id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
                                 id == QMetaType::ULongLong || id == QMetaType::Short || id == QMetaType::Bool;
            const bool real = id == QMetaType::Double || id == QMetaType::Float;
            // Types only widen: 1 and 2.5 give DOUBLE PRECISION, and one text value makes the
            // column TEXT for good, since a later floating-point value changes INTEGER only.
            if (real && type == u"INTEGER")
                type = QStringLiteral("DOUBLE PRECISION");
            else if (!integer && !real)
                type = QStringLiteral("TEXT");
        }
        // A column with nothing but nulls, or a result without rows, gives no hint of its type and
        // becomes TEXT.
        if (!any)
            type = QStringLiteral("TEXT");
        if (name == u"제품구분코드")
            type = QStringLiteral("VARCHAR(1)");
        defs << name + u' ' + type;
    }
    const bool asText = mode.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0;
    QStringList marks;
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
        marks << QStringLiteral("?");
    // Table and column names stand in the statement as they are, which is why they were checked
    // above; the values go in as binds, one mark per column.
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + rows.columns.join(", ") +
                           QStringLiteral(") VALUES (") + marks.join(", ") + u')';

    // Drop, create and inserts share one transaction; an exception on the way leaves the function
    // before the commit.
    qcdb::WriteTransaction tx(*db);
    // Only a given database can still hold the old table; in the other case its file was removed
    // above.
    if (database)
        db->exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
    db->exec(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(", ") + u')');
    for (const QVariantList& row : rows.rows) {
        QVariantList binds;
        for (qsizetype c = 0; c < rows.columns.size(); ++c) {
            const QVariant v = c < row.size() ? row[c] : QVariant();
            // A null stays null in mode "N" too, since toString() would turn it into an empty
            // text.
            binds << (asText && !v.isNull() ? QVariant(v.toString()) : v);
        }
        db->exec(insert, binds);
    }
    tx.commit();
}
