/*
 * Turns one day's batches of a controller file into a SourceRead, rows of texts under P_, S_ and
 * Q_ column names. readControllerBatches checks the date and the file name, then hands over to
 * readSqlite or readAccess. Both take their columns from items(), so a row has the same values in
 * the same order whichever kind of file it came from. A Stored read goes on only when DayClose
 * lists the day; a Live read skips that test and tells a missing day table apart from a failure.
 * What went wrong comes back as the message of the SourceRead, with a caption for it when the
 * caller passes a place for one.
 */
#include "erpdb/core/AccessReader.h"
#include "erpdb/core/BatchSource.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/SafeFileName.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

#include <algorithm>
#include <numeric>

// The 무한4000 controller keeps one table a day, Batch<YYYYMMDD>, whose batches name their mix by B_ITEM, the CODE of
// its table Formula, and lists the days it has closed in DayClose. Its file is SQLite or Access; Access has no
// statements here (libmdb reads tables), so the join is made in code for both kinds alike from one column list.
namespace erpdb {

namespace {

// One column of the result: the table it is read from, its name there and the name it gets in the
// result.
struct Item
{
    bool formula; // a column of Formula, else of the day table
    QString column;
    QString alias;
};

// The order of this list is the order of the selected columns and of the texts in each row, so the
// readers can match them by position alone. A Live read has 44 columns and a Stored read 97; the
// difference is the second date, CODE, the S_ and Q_ groups and the three order columns at the
// end.
QList<Item> items(ControllerRead kind)
{
    QList<Item> out;
    const bool stored = kind == ControllerRead::Stored;
    auto day = [&](const QString& column, const QString& alias) { out.append({false, column, alias}); };
    // Appends numbered columns counted from 1: B_MOISTG with P_MOG and 3 gives B_MOISTG1 as P_MOG1
    // up to B_MOISTG3 as P_MOG3.
    auto run = [&](const QString& column, const QString& alias, int n, bool formula = false) {
        for (int i = 1; i <= n; ++i)
            out.append({formula, column + QString::number(i), alias + QString::number(i)});
    };
    day(QStringLiteral("B_BATCH"), QStringLiteral("P_BNO"));
    if (stored) {
        day(QStringLiteral("B_DATE"), QStringLiteral("P_SDATE"));
        day(QStringLiteral("B_MAKEDATE"), QStringLiteral("P_EDATE"));
    } else {
        // Only a Live read has P_DATE, and readControllerBatches looks it up by this name
        // afterwards. In a Stored read the same B_DATE is P_SDATE.
        day(QStringLiteral("B_DATE"), QStringLiteral("P_DATE"));
    }
    day(QStringLiteral("B_TIME"), QStringLiteral("P_TIME"));
    day(QStringLiteral("B_SERNO"), QStringLiteral("P_NO"));
    if (stored)
        day(QStringLiteral("B_SERNO"), QStringLiteral("CODE"));
    day(QStringLiteral("B_ITEM"), QStringLiteral("P_SNO"));
    out.append({true, QStringLiteral("NAME"), QStringLiteral("P_TYPE")});
    day(QStringLiteral("B_TRUCK"), QStringLiteral("P_CNO"));
    run(QStringLiteral("B_MOISTG"), QStringLiteral("P_MOG"), 3);
    run(QStringLiteral("B_MOISTS"), QStringLiteral("P_MOS"), 3);
    run(QStringLiteral("B_PASSG"), QStringLiteral("P_IPG"), 3);
    run(QStringLiteral("B_REMAINS"), QStringLiteral("P_IPS"), 3);
    const QList<QPair<QString, int>> groups = {{QStringLiteral("G"), 3},
                                               {QStringLiteral("S"), 3},
                                               {QStringLiteral("C"), 6},
                                               {QStringLiteral("W"), 3},
                                               {QStringLiteral("AD"), 9}};
    for (const auto& [slot, n] : groups)
        run(QStringLiteral("B_") + slot, QStringLiteral("P_") + slot, n);
    // A Stored read repeats the groups twice more with the same slots: S_G1 comes from B_SETG1 of
    // the day table, Q_G1 from column G1 of Formula.
    if (stored) {
        for (const auto& [slot, n] : groups)
            run(QStringLiteral("B_SET") + slot, QStringLiteral("S_") + slot, n);
        for (const auto& [slot, n] : groups)
            run(slot, QStringLiteral("Q_") + slot, n, true);
    }
    day(QStringLiteral("B_QTY"), QStringLiteral("P_M3"));
    if (stored) {
        day(QStringLiteral("B_INVOICENO"), QStringLiteral("P_SUNBUN"));
        day(QStringLiteral("B_DPORDERNO"), QStringLiteral("P_YNO"));
        day(QStringLiteral("B_PLACE"), QStringLiteral("P_PANNAP"));
    }
    return out;
}

// The date becomes part of a table name, which a statement cannot take as a bound value, so its
// form is tested before a name is built from it. The calendar is not consulted: 20241399 passes,
// and the read then depends on whether such a table exists.
bool isDayDate(const QString& date)
{
    static const QRegularExpression eight(QStringLiteral("^[0-9]{8}$"));
    return eight.match(date).hasMatch();
}

// A controller's text: UTF-8 as it should be, else the code page of the plant's Windows computer.
QString controllerText(const QByteArray& bytes)
{
    // Stateless, so that a character cut off at the end counts as an error at once instead of
    // waiting for further bytes. The decoding itself runs when the result is assigned to the
    // QString, so hasError() has to be asked after that line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return qcdb::fromCp949(bytes);
}

// SQLite hands every value over as the bytes of its text (CAST … AS BLOB), so that a text the controller wrote in
// code page 949 is not mangled on its way; a real number comes as "1234.0" and is given in its shortest form.
QString sqliteValue(const QVariant& v)
{
    // Null stays null through the CAST. It also arrives for the Formula columns of a batch whose
    // mix is not in Formula.
    if (v.isNull())
        return {};
    QString text = controllerText(v.toByteArray());
    // Only a plain whole number loses its ending: "-12.0" becomes "-12", while "12.50", "A.0" and
    // a bare ".0" stay as they are.
    if (text.endsWith(QStringLiteral(".0"))) {
        const QStringView whole = QStringView(text).chopped(2);
        const QStringView digits = whole.startsWith(u'-') ? whole.mid(1) : whole;
        if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            text.chop(2);
    }
    return text;
}

// Builds the message for a read that failed: the day on the first line and the reason after a
// carriage return. The caption is optional, here and in the two functions below.
QString failed(const BatchKeys& keys, const QString& why, QString* caption)
{
    if (caption)
        *caption = QStringLiteral("에라");
    return keys.date + QStringLiteral("테이블을 열수가 없습니다.") + u'\r' + why;
}

// Said when DayClose does not list the day, which is kept apart from a failure by its own caption.
QString notClosed(const BatchKeys& keys, QString* caption)
{
    if (caption)
        *caption = QStringLiteral("오류");
    return keys.dashedDate + QStringLiteral(" 데이타가 없습니다.");
}

// A day the controller made no batch on has no table of its own: that is a day without batches, not a file that
// cannot be read.
QString noBatches(const BatchKeys& keys, QString* caption)
{
    if (caption)
        *caption = QStringLiteral("알림");
    return keys.dashedDate + QStringLiteral(" 배치 자료가 없습니다.");
}

// Qt keeps connections under names shared by the whole program, and adding one under a name in use
// replaces the older. The counter gives each SqliteFile its own name, and being atomic it never
// hands two threads the same number.
QAtomicInt g_serial;

// The controller's SQLite file, opened read-only (a missing file is not created).
class SqliteFile
{
public:
    explicit SqliteFile(const QString& path)
        : m_name(QStringLiteral("qc_controller_%1").arg(g_serial.fetchAndAddRelaxed(1)))
    {
        // The connection is registered even when the file is missing or does not open, so the
        // destructor has a name to remove in each case. Callers ask error() before the first
        // select().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!QFileInfo::exists(path))
            m_error = path + QStringLiteral(" 파일이 없습니다.");
        else if (!db.open())
            m_error = db.lastError().text();
    }
    ~SqliteFile()
    {
        {
            // The handle lives in a block of its own because removeDatabase() expects no
            // QSqlDatabase of that name to be left. The false keeps the lookup from opening a
            // connection that failed to open before.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    const QString& error() const { return m_error; }
    // Rows of the statement with the values bound; false and the driver's text in *why on failure.
    bool select(const QString& sql, const QVariantList& binds, QList<QVariantList>* rows, QString* why) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        // The rows are copied out once from first to last, so the driver need not keep earlier
        // ones for going back.
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            *why = q.lastError().text();
            return false;
        }
        for (const QVariant& b : binds)
            q.addBindValue(b);
        if (!q.exec()) {
            *why = q.lastError().text();
            return false;
        }
        const int n = q.record().count();
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            rows->append(row);
        }
        return true;
    }

private:
    QString m_name;
    QString m_error;
};

// Runs the day's join as one SQLite statement. The connection belongs to this call and is closed
// on every return by the destructor of db.
SourceRead readSqlite(const ControllerFile& file, const BatchKeys& keys, ControllerRead kind, QString* caption)
{
    SourceRead out;
    out.table.source = file.path();
    SqliteFile db(file.path());
    if (!db.error().isEmpty()) {
        out.message = failed(keys, db.error(), caption);
        return out;
    }
    QString why;
    if (kind == ControllerRead::Stored) {
        QList<QVariantList> days;
        if (!db.select(QStringLiteral("SELECT D_DATE FROM DayClose WHERE D_DATE = ?"), {keys.dashedDate}, &days,
                       &why)) {
            out.message = failed(keys, why, caption);
            return out;
        }
        // The value found is compared once more as trimmed text, the same test readAccess makes on
        // its row.
        if (days.isEmpty() || sqliteValue(days.first().value(0)).trimmed() != keys.dashedDate) {
            out.message = notClosed(keys, caption);
            return out;
        }
    }
    // The statement of the day with every value as the bytes of its text.
    const QString table = QStringLiteral("Batch") + keys.date;
    // Names are compared in lower case because SQLite ignores letter case in table names. Only a
    // count of 0 means a day without batches; if this query itself fails, the code goes on and the
    // main statement reports the error. A Stored read skips the question: a closed day without its
    // table is a failure.
    if (kind == ControllerRead::Live) {
        QList<QVariantList> found;
        if (db.select(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                      {table.toLower()}, &found, &why) &&
            !found.isEmpty() && found.first().value(0).toInt() == 0) {
            out.message = noBatches(keys, caption);
            return out;
        }
    }
    QStringList select;
    for (const Item& item : items(kind)) {
        out.table.columns << item.alias;
        select
            << QStringLiteral("CAST(%1.%2 AS BLOB)").arg(item.formula ? QStringLiteral("Formula") : table, item.column);
    }
    // The left join keeps a batch whose B_ITEM has no mix, with its Formula columns empty. The
    // order uses B_SERNO as stored, not its bytes, so serials kept as numbers sort 9 before 10.
    const QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                        table + QStringLiteral(" LEFT JOIN Formula ON ") + table +
                        QStringLiteral(".B_ITEM = Formula.CODE ORDER BY ") + table + QStringLiteral(".B_SERNO");
    QList<QVariantList> rows;
    if (!db.select(sql, {}, &rows, &why)) {
        // The columns were filled while the statement was built; a failed read gives none.
        out.table.columns.clear();
        out.message = failed(keys, why, caption);
        return out;
    }
    out.table.rows.reserve(rows.size());
    for (const QVariantList& row : rows) {
        QStringList texts;
        texts.reserve(row.size());
        for (const QVariant& v : row)
            texts << sqliteValue(v);
        out.table.rows << texts;
    }
    return out;
}

// Does in code what readSqlite leaves to the statement: reads the day table and Formula whole,
// finds the columns, joins on the mix code and sorts by serial.
SourceRead readAccess(const ControllerFile& file, const BatchKeys& keys, ControllerRead kind, QString* caption)
{
    SourceRead out;
    out.table.source = file.path();
    if (kind == ControllerRead::Stored) {
        const SourceRead days =
            readAccessTable(file.path(), QStringLiteral("DayClose"), {{QStringLiteral("D_Date"), keys.dashedDate}});
        if (!days.ok()) {
            out.message = failed(keys, days.message, caption);
            return out;
        }
        const int col = days.table.column(QStringLiteral("D_Date"));
        if (days.table.rows.isEmpty() || days.table.value(0, col).trimmed() != keys.dashedDate) {
            out.message = notClosed(keys, caption);
            return out;
        }
    }
    const QString dayTable = QStringLiteral("Batch") + keys.date;
    const SourceRead day = readAccessTable(file.path(), dayTable);
    if (!day.ok()) {
        // A missing day table is recognised by the end of the message from readAccessTable, for
        // example " Batch20240105 테이블이 없습니다.". The two wordings must stay the same, or a day
        // without batches is reported as a failure.
        if (kind == ControllerRead::Live &&
            day.message.endsWith(u' ' + dayTable + QStringLiteral(" 테이블이 없습니다.")))
            out.message = noBatches(keys, caption);
        else
            out.message = failed(keys, day.message, caption);
        return out;
    }
    const SourceRead formula = readAccessTable(file.path(), QStringLiteral("Formula"));
    if (!formula.ok()) {
        out.message = failed(keys, formula.message, caption);
        return out;
    }
    const QList<Item> list = items(kind);
    // cols runs parallel to list: cols[i] is a position in Formula or in the day table, depending
    // on list[i].formula.
    QList<int> cols;
    for (const Item& item : list) {
        const SourceTable& t = item.formula ? formula.table : day.table;
        const int c = t.column(item.column);
        // One missing column fails the whole read, as an unknown column fails the statement on
        // SQLite.
        if (c < 0) {
            out.message = failed(
                keys,
                QStringLiteral("%1 테이블에 %2 열이 없습니다.")
                    .arg(item.formula ? QStringLiteral("Formula") : QStringLiteral("Batch") + keys.date, item.column),
                caption);
            return out;
        }
        cols << c;
        out.table.columns << item.alias;
    }
    // Formula rows by CODE (the first of a code, as a join on a unique code gives); the day's rows by serial.
    const int codeCol = formula.table.column(QStringLiteral("CODE"));
    QHash<QString, int> byCode;
    for (int r = 0; r < formula.table.rows.size(); ++r) {
        const QString code = formula.table.value(r, codeCol);
        if (!byCode.contains(code))
            byCode.insert(code, r);
    }
    const int itemCol = day.table.column(QStringLiteral("B_ITEM"));
    const int serialCol = day.table.column(QStringLiteral("B_SERNO"));
    // Row numbers are sorted, not the rows. Serials compare as numbers, so "10" follows "9"; a
    // text that is no number counts as 0. The stable sort leaves equal serials in the order of the
    // table.
    QList<int> order(day.table.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return day.table.value(a, serialCol).toDouble() < day.table.value(b, serialCol).toDouble();
    });
    for (int r : order) {
        // -1 marks a batch whose mix is not in Formula; it keeps its row, with empty texts in the
        // Formula columns, as the left join gives.
        const int f = byCode.value(day.table.value(r, itemCol), -1);
        QStringList texts;
        texts.reserve(list.size());
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).formula)
                texts << (f < 0 ? QString() : formula.table.value(f, cols.at(i)));
            else
                texts << day.table.value(r, cols.at(i));
        }
        out.table.rows << texts;
    }
    return out;
}

} // namespace

// Gives the join as readable text with its aliases, such as Batch20240105.B_BATCH AS P_BNO, from
// the same items() as the readers. It has no CAST, unlike the statement readSqlite runs. The
// result is empty when the date is not of the expected form.
QString controllerStatement(const QString& date, ControllerRead kind)
{
    if (!isDayDate(date))
        return {};
    const QString table = QStringLiteral("Batch") + date;
    QStringList select;
    for (const Item& item : items(kind))
        select << (item.formula ? QStringLiteral("Formula") : table) + u'.' + item.column + QStringLiteral(" AS ") +
                      item.alias;
    return QStringLiteral("  select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from Batch") + date +
           QStringLiteral(" left join Formula ") + QStringLiteral(" on Batch") + date +
           QStringLiteral(".B_ITEM = Formula.CODE ") + QStringLiteral(" order by Batch") + date +
           QStringLiteral(".B_SERNO ");
}

// The date is tested first because both readers build the table name from it. The caption is
// written only together with a message; after a successful read it is as the caller left it.
SourceRead readControllerBatches(const ControllerFile& file, const BatchKeys& keys, ControllerRead kind,
                                 QString* caption)
{
    if (!isDayDate(keys.date)) {
        SourceRead out;
        out.table.source = file.path();
        out.message = failed(keys, QStringLiteral("날짜가 올바르지 않습니다."), caption);
        return out;
    }
    // DbFileName comes from the settings file: a name with a folder part or ".." is refused before any file is opened.
    if (QString refused; qcdb::safeFileName(file.fileName, &refused).isEmpty()) {
        SourceRead out;
        // The source is the bare name here, since a refused name is not made into a path.
        out.table.source = file.fileName;
        out.message = failed(keys, refused, caption);
        return out;
    }
    SourceRead out = file.isSqlite() ? readSqlite(file, keys, kind, caption) : readAccess(file, keys, kind, caption);
    if (out.ok() && kind == ControllerRead::Live) {
        // The day as digits (and points), whatever the controller's date text.
        const int col = out.table.column(QStringLiteral("P_DATE"));
        // "2024-01-05" becomes "20240105", while "2024.01.05" keeps its points.
        static const QRegularExpression other(QStringLiteral("[^0-9.]"));
        for (QStringList& row : out.table.rows)
            row[col].remove(other);
    }
    return out;
}

} // namespace erpdb
