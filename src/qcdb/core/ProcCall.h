#pragma once

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace qcdb {

// Parameter types and directions of a stored-procedure call (ftString, ftInteger, ftFloat, ftMemo;
// pdInput, pdOutput, pdInputOutput, pdReturnValue).
enum class ParamType { Unknown, String, Integer, Float, Memo };
enum class ParamDir { Unknown, Input, Output, InputOutput, ReturnValue };

struct ProcParam
{
    QString name;
    ParamType type = ParamType::String;
    ParamDir dir = ParamDir::Input;
    int size = 0;
    QVariant value; // a null QVariant is SQL NULL

    bool isOutput() const { return dir == ParamDir::Output || dir == ParamDir::InputOutput; }
};

// Parameter names are compared without case and without a leading '@' or ':'.
QString normalizedParamName(const QString& name);

class ProcContext;
// A stored procedure: reads its inputs from the context, writes through ctx.db inside the call's transaction,
// sets outputs and rows, and returns the procedure's return value (0 = success). Throwing DbError aborts the
// call: everything it wrote is rolled back and the caller sees the error text.
using ProcFn = std::function<int(ProcContext&)>;

class ProcContext
{
public:
    ProcContext(QcDatabase& db, QString procName, QList<ProcParam>& params)
        : db(db), procName(std::move(procName)), m_params(params)
    {}

    QcDatabase& db;
    const QString procName;

    bool has(const QString& name) const { return find(name) != nullptr; }
    // The parameter as the caller declared it; nullptr when it was not passed.
    const ProcParam* param(const QString& name) const { return find(name); }
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const;
    // The parameter's value as text; missing or NULL parameters give an empty text.
    QString text(const QString& name) const;
    // The value of the n-th parameter (0-based) that is not the return value; for procedures called
    // positionally like "Exec X :a,:b".
    QVariant positional(int index) const;
    // Writes an output parameter when the caller declared it (texts are cut to the declared size).
    void setOutput(const QString& name, const QVariant& value);
    void setRows(RowSet rows) { m_rows = std::move(rows); }
    const RowSet& rows() const { return m_rows; }

private:
    const ProcParam* find(const QString& name) const;
    QList<ProcParam>& m_params;
    RowSet m_rows;
};

// The procedures of the QC database, registered by name at start-up.
class ProcRegistry
{
public:
    // A read-only procedure (a list or a record read) runs without taking the write lock.
    static void add(const QString& name, ProcFn fn, bool readOnly = false);
    static const ProcFn* find(const QString& name);
    static bool isReadOnly(const QString& name);
    static bool contains(const QString& name) { return find(name) != nullptr; }
};

// One call of a stored procedure with named parameters. The whole call runs in one transaction: a
// non-zero return value or an error rolls back everything the procedure wrote.
class ProcCall
{
public:
    ProcCall(QcDatabase& db, QString procName);

    const QString& procName() const { return m_name; }
    void setProcName(const QString& name) { m_name = name; }
    ProcParam& addParam(const QString& name, ParamType type, ParamDir dir, int size = 0,
                        const QVariant& value = QVariant());
    // Shorthands for the usual parameters.
    ProcParam& addReturnValue() { return addParam("Return_Value", ParamType::Integer, ParamDir::ReturnValue); }
    ProcParam& addInput(const QString& name, const QVariant& value, int size = 0)
    {
        return addParam(name, value.typeId() == QMetaType::Int ? ParamType::Integer : ParamType::String,
                        ParamDir::Input, size, value);
    }
    ProcParam& addOutput(const QString& name, int size)
    {
        return addParam(name, ParamType::String, ParamDir::Output, size);
    }

    bool hasParam(const QString& name) const { return param(name) != nullptr; }
    ProcParam* param(const QString& name);
    const ProcParam* param(const QString& name) const;
    QList<ProcParam>& params() { return m_params; }
    void setValue(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;

    // Runs the procedure. False when it could not run or raised an error: error() holds the provider's text
    // and nothing was written. A non-zero return value is not an error here; read returnValue().
    bool execute();
    const QString& error() const { return m_error; }
    int returnValue() const;
    const RowSet& rows() const { return m_rows; }

private:
    QcDatabase& m_db;
    QString m_name;
    QList<ProcParam> m_params;
    QString m_error;
    RowSet m_rows;
};

} // namespace qcdb
