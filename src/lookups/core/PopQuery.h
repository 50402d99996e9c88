#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct PopKind;
namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The caller's context a popup works in.
struct PopContext
{
    QString buMunCode; // department code
    QString subsiteCd; // site code
    QString productCd; // product code; only a new vehicle keeps it
};

// What a caller narrows a list to. Conditions name the kind's filterable columns only and their values are bound
// as parameters; the text is the last entry of the fixed lists that take one and the day of the shipment plan.
class PopFilter
{
public:
    enum class Op { Equal, From, To, NotEqual, Prefix };
    struct Condition
    {
        QString column;
        Op op = Op::Equal;
        QString value;
    };

    PopFilter() = default;
    static PopFilter entry(const QString& text)
    {
        PopFilter f;
        f.m_text = text;
        return f;
    }

    PopFilter& equal(const QString& column, const QString& value) { return add(column, Op::Equal, value); }
    PopFilter& from(const QString& column, const QString& value) { return add(column, Op::From, value); }
    PopFilter& to(const QString& column, const QString& value) { return add(column, Op::To, value); }
    PopFilter& notEqual(const QString& column, const QString& value) { return add(column, Op::NotEqual, value); }
    // Rows whose cell begins with the text (taken literally).
    PopFilter& prefix(const QString& column, const QString& text) { return add(column, Op::Prefix, text); }
    PopFilter& setText(const QString& text)
    {
        m_text = text;
        return *this;
    }

    const QList<Condition>& conditions() const { return m_conditions; }
    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_conditions.isEmpty() && m_text.isEmpty(); }

private:
    PopFilter& add(const QString& column, Op op, const QString& value)
    {
        m_conditions.append({column, op, value});
        return *this;
    }
    QList<Condition> m_conditions;
    QString m_text;
};

// The statement and the bound values of a database kind with the caller's conditions. A condition on a column the
// kind does not offer throws std::invalid_argument (a caller's mistake, never user text reaching SQL).
struct PopStatement
{
    QString sql;
    QVariantList binds;
};
PopStatement popStatement(const PopKind& kind, const PopContext& ctx, const PopFilter& filter);

// The rows of a kind, each holding the kind's columns in order (the text of the field of the same name; a column
// no field fills stays empty). Database errors propagate as qcdb::DbError. erp may be nullptr for every kind but
// the ERP one.
QList<QStringList> loadPopRows(const PopKind& kind, const PopContext& ctx, const PopFilter& filter,
                               qcdb::QcDatabase* qc, qcdb::QcDatabase* erp);

// One record's cells in the kind's column order.
QStringList popRowCells(const PopKind& kind, const qcdb::RowSet& rs, int row);

// The rows whose cell in the column begins with the text (case ignored); empty when none does.
QList<int> popMatchingRows(const QList<QStringList>& rows, int column, const QString& text);
