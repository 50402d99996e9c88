#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace qcdb {

// The rows a query or a list procedure returns, detached from the connection.
// Column names keep the case the tables declare them with (PostgreSQL folds them; see QcDatabase).
struct RowSet
{
    QStringList columns;
    QList<QVariantList> rows;

    int size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Position of a column, names compared without case; -1 when absent.
    int indexOf(const QString& column) const;
    QVariant value(int row, const QString& column) const;
    // The value as text: NULL and missing columns give an empty text.
    QString text(int row, const QString& column) const;
    // The same by the column's position (from indexOf), for readers that take many rows.
    QString text(int row, int column) const;
};

} // namespace qcdb
