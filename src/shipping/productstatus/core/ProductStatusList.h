#pragma once

#include "qcdb/core/ColumnSet.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The status list of product inspection: the inspected lots of a shipping period, or, for the issue list, which
// deliveries have an issued certificate and which planned deliveries have no record yet. Reads only; a ticked lot
// (or an issued delivery) is deleted through productLotsDelete of the records.

namespace shipping {

// What a menu id opens: the record kind, the issue list instead of the lot list, and the report template.
struct StatusListVariant
{
    QString kind; // empty for an id that is not one of the list's
    bool issueList = false;
    QString reportFile;
};
StatusListVariant statusListVariant(const QString& programId);
// A kind containing "외부" keeps only records with a send date and shows the issue columns.
bool statusKindIsExternal(const QString& kind);

// A column of the list grid.
struct StatusColumn
{
    QString name;
    QString caption;
    bool hidden = false;
};
// The list's columns after the row indicator, in order: 삭제, the issue columns of an external kind, the lot columns
// of the lot lists (or ORDOUT_QT and CD_DIV of the issue list), then the hidden codes.
QList<StatusColumn> statusListColumns(const StatusListVariant& variant);

// The customer cell: "name/code" from the lookup filters by the code after the first "/" (nothing when it is
// empty); a typed text without "/" filters by that name; a blank text filters nothing.
struct CustomerFilter
{
    QString code;
    QString name;
    bool operator==(const CustomerFilter&) const = default;
};
CustomerFilter customerFilter(const QString& text);

struct StatusListQuery
{
    QString dept, site, product, kind;
    QString startDt, endDt; // "yyyy-mm-dd", both included
    QString customer;       // the 거래처명 cell
    QString sortBy;         // "출하일자" (by date) or "거래처명" (by customer first)
    QString issueChoice;    // issue list: "발행", "미발행" or "출하예정표자료"
};

// The rows of a list as read, kept by column (a month holds thousands of lots of thirty cells: no value object is made
// per cell), with the texts RowSet gives for the same rows. A column may be reckoned after the read (the lot list's
// 28-day test date): its texts then replace the column's read ones.
class StatusRows
{
public:
    StatusRows() = default;
    explicit StatusRows(qcdb::ColumnSet cells) : m_cells(std::move(cells)) {}

    const QStringList& columns() const { return m_cells.columns; }
    int size() const { return m_cells.size(); }
    bool isEmpty() const { return m_cells.isEmpty(); }
    // Position of a column, names compared without case; -1 when absent.
    int indexOf(const QString& column) const { return m_cells.indexOf(column); }
    // The cell as text, as RowSet::text gives it: NULL and missing columns give an empty text.
    QString text(int row, int column) const;
    QString text(int row, const QString& column) const { return text(row, indexOf(column)); }
    // The cell as RowSet holds it.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const { return value(row, indexOf(column)); }
    // The rows whole, as RowSet holds them, for a reader that takes a RowSet.
    operator qcdb::RowSet() const;

    // A column's cells replaced by texts (one per row) reckoned after the read.
    void replaceColumn(int column, QList<QString> texts);

private:
    qcdb::ColumnSet m_cells;
    int m_replaced = -1;
    QList<QString> m_replacedTexts;
};

// The lots with a lot number of the kind's deliveries in the period (external kinds: sent ones only), with the 28-day
// and additional-age means and INSPT_DT, the 28-day test date.
StatusRows productStatusLots(qcdb::QcDatabase& db, const StatusListQuery& q);
// "발행": the kind's deliveries with a send date; "미발행": the planned deliveries that have no record of the kind for
// their date and plan number; "출하예정표자료": both.
StatusRows productStatusIssues(qcdb::QcDatabase& db, const StatusListQuery& q);
// Days of the month ("yyyy-mm…") that hold lots of the lot list (the same rules, without the customer).
QStringList productStatusDayMarks(qcdb::QcDatabase& db, const StatusListQuery& q, const QString& month);

} // namespace shipping
