/*
 * Finds the days of a month on which a table has rows, through one grouped query that works on the
 * four server kinds handled here. Identifiers cannot be bound, so markedDays() passes them through
 * quotedName(), which checks and quotes them, while the month limits and filter values travel as
 * binds. A bad name throws before the query is sent.
 */
#include "framework/core/CalendarMarks.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QDate>
#include <QDateTime>

namespace calendarMarks {

namespace {

// Letters and digits of any script pass, so Korean names are accepted. The dot is not, as the
// caller has already split on it.
bool plainPart(const QString& part)
{
    if (part.isEmpty())
        return false;
    for (const QChar ch : part) {
        if (!(ch.isLetterOrNumber() || ch == u'_' || ch == u'#' || ch == u'$'))
            return false;
    }
    return true;
}

// Drivers may return a date, a timestamp or text. Text is cut to its first 10 characters:
// "2024-03-05 08:00" becomes "2024-03-05".
QString dayText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString().left(10);
}

} // namespace

QString quotedName(const qcdb::QcDatabase& db, const QString& name)
{
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2)
        throw qcdb::DbError(QStringLiteral("잘못된 이름: ") + name);
    const qcdb::ErpDialect::Kind kind = qcdb::ErpDialect::of(db).kind();
    QStringList out;
    for (const QString& part : parts) {
        if (!plainPart(part))
            throw qcdb::DbError(QStringLiteral("잘못된 이름: ") + name);
        // dbo.Orders becomes [dbo].[Orders], "dbo"."orders" or "DBO"."ORDERS"; SQLite keeps the
        // spelling as given.
        switch (kind) {
        case qcdb::ErpDialect::Kind::SqlServer:
            out << '[' + part + ']';
            break;
        case qcdb::ErpDialect::Kind::PostgreSQL:
            out << '"' + part.toLower() + '"';
            break;
        case qcdb::ErpDialect::Kind::Firebird:
            out << '"' + part.toUpper() + '"';
            break;
        case qcdb::ErpDialect::Kind::SQLite:
            out << '"' + part + '"';
            break;
        }
    }
    return out.join(u'.');
}

QStringList markedDays(qcdb::QcDatabase& db, const CalendarMarkSource& source, const QString& month)
{
    const QString date = quotedName(db, source.dateColumn);
    QString sql = QStringLiteral("SELECT %1 AS MARK_DAY, COUNT(*) AS MARK_COUNT FROM %2 WHERE %1 BETWEEN ? AND ?")
                      .arg(date, quotedName(db, source.table));
    QVariantList binds{month + QStringLiteral("-01"), month + QStringLiteral("-31")};
    // Each condition adds its placeholder and its value together, after the two month limits, so
    // binds stay in the order of the question marks.
    for (const auto& [column, value] : source.filters) {
        sql += QStringLiteral(" AND %1 = ?").arg(quotedName(db, column));
        binds << value;
    }
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(date);
    const qcdb::RowSet rs = db.select(sql, binds);
    QStringList days;
    for (int r = 0; r < rs.size(); ++r) {
        const QString day = dayText(rs.value(r, QStringLiteral("MARK_DAY")));
        // Rows with different times on one day form separate groups, which dayText() maps to the
        // same day; the check keeps that day single.
        if (rs.value(r, QStringLiteral("MARK_COUNT")).toInt() > 0 && !days.contains(day))
            days << day;
    }
    return days;
}

} // namespace calendarMarks
