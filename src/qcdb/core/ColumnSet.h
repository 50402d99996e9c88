#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace qcdb {

class QcDatabase;

// The rows of a read-only query kept by column: per column the kind of each cell and its number in flat arrays, and
// its texts once per run of equal texts, without a QVariant per cell. For a screen that reads thousands of wide rows
// at once (a plant's day of 6,000 stored batches of 150 fields). A cell is exactly the value RowSet holds for it, its
// type included (QVariant value()), so that a reader can move from one to the other without a difference in what the
// user sees.
class ColumnSet
{
public:
    enum class Kind : quint8 {
        Null,    // NULL
        Integer, // a whole number (integer())
        Double,  // a floating-point number (number())
        Text,    // a text (text())
        Other,   // anything else, kept as the driver gave it (value())
    };

    // Column names as RowSet gives them (the case the tables declare them with).
    QStringList columns;

    int size() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    // Position of a column, names compared without case; -1 when absent.
    int indexOf(const QString& column) const;

    // Rows and columns out of range are a NULL.
    Kind kind(int row, int column) const { return inRange(row, column) ? m_kinds[at(row, column)] : Kind::Null; }
    // A Double cell's number; 0 for any other.
    double number(int row, int column) const
    {
        return kind(row, column) == Kind::Double ? m_cells[at(row, column)].number : 0.0;
    }
    // An Integer cell's number; 0 for any other.
    qint64 integer(int row, int column) const
    {
        return kind(row, column) == Kind::Integer ? m_cells[at(row, column)].integer : 0;
    }
    // A Text cell's text; the null text for any other.
    const QString& text(int row, int column) const;
    // The cell as RowSet holds it: same type, same value (a NULL is the null value of the type the driver gives it).
    QVariant value(int row, int column) const;

private:
    friend class ColumnSetReader;
    union Cell {
        double number;
        qint64 integer;
        qsizetype index; // into the column's texts or others
    };
    struct Column
    {
        QMetaType nullType;    // the type of the column's NULLs as the driver gives them
        QMetaType integerType; // the type of its whole numbers (LongLong, Int)
        QList<QString> texts;  // a text repeated in consecutive rows is kept once
        QList<QVariant> others;
    };
    bool inRange(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_width; }
    size_t at(int row, int column) const { return size_t(row) * size_t(m_width) + size_t(column); }
    // The cells row after row, each row m_width wide: a row is read in one pass and its cells lie together.
    std::vector<Kind> m_kinds;
    std::vector<Cell> m_cells;
    std::vector<Column> m_columns;
    int m_width = 0;
    int m_rows = 0;
};

// Runs a query as QcDatabase::select does (bound '?' values, forward only, the same Korean messages on a failure)
// and keeps its rows by column. On SQLite and PostgreSQL the cells are read from the driver's own row (the SQLite
// statement, the PostgreSQL result) without a QVariant each; a value of a type the driver converts in its own way, and
// any other database, goes through the driver's QVariant.
ColumnSet selectColumns(QcDatabase& db, const QString& sql, const QVariantList& binds = {});

} // namespace qcdb
