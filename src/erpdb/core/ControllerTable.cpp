#include "erpdb/core/ControllerTable.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

namespace erpdb {

int ControllerTable::index(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ControllerTable::field(const QString& name) const
{
    const int i = index(name);
    return i < 0 ? QString() : m_fields[i];
}

void ControllerTable::requireFields(const QStringList& names) const
{
    for (const QString& n : names)
        if (index(n) < 0)
            throw qcdb::DbError(QStringLiteral("%1 테이블에 %2 필드가 없습니다.").arg(m_name, n));
}

void ControllerTable::setValue(const QString& name, const QVariant& value)
{
    const int i = index(name);
    if (i < 0)
        throw qcdb::DbError(QStringLiteral("%1 테이블에 %2 필드가 없습니다.").arg(m_name, name));
    m_record[i] = value;
    m_changed[i] = true;
}

QVariant ControllerTable::value(const QString& name) const
{
    const int i = index(name);
    return i < 0 ? QVariant() : m_record.value(i);
}

namespace {

class SqlControllerTable final : public ControllerTable
{
public:
    SqlControllerTable(qcdb::QcDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& filter)
        : ControllerTable(table), m_db(db)
    {
        m_fields = db.serverColumns(table);
        if (m_fields.isEmpty())
            throw qcdb::DbError(QStringLiteral("%1 테이블이 없습니다.").arg(table));
        for (const auto& [name, value] : filter) {
            requireFields({name});
            m_filterSql += QStringLiteral(" AND %1 = ?").arg(field(name));
            m_filterBinds << value;
        }
        m_tx = std::make_unique<qcdb::WriteTransaction>(db);
    }
    ~SqlControllerTable() override { rollback(); }

    bool edit(const QString& keyField, const QVariant& key) override
    {
        requireFields({keyField});
        m_key = field(keyField);
        m_keyValue = key;
        m_record = QVariantList(m_fields.size());
        m_changed = QList<bool>(m_fields.size(), false);
        const qcdb::RowSet rs = m_db.select(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(m_name, m_key, m_filterSql), QVariantList{key} + m_filterBinds);
        m_found = !rs.isEmpty();
        if (m_found)
            for (int i = 0; i < m_fields.size(); ++i)
                m_record[i] = rs.value(0, m_fields[i]);
        return m_found;
    }

    void post() override
    {
        QStringList names;
        QVariantList binds;
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_changed[i]) {
                names << m_fields[i];
                binds << m_record[i];
            }
        if (names.isEmpty())
            return;
        if (m_found) {
            for (QString& n : names)
                n += QStringLiteral(" = ?");
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4").arg(m_name, names.join(", "), m_key, m_filterSql),
                      binds + QVariantList{m_keyValue} + m_filterBinds);
        } else {
            m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(m_name, names.join(", "), QStringList(names.size(), QStringLiteral("?")).join(", ")),
                      binds);
        }
        m_changed.fill(false);
        m_found = true; // a second post of the same record updates it
    }

    void commit() override
    {
        if (m_tx)
            m_tx->commit();
        m_tx.reset();
    }

    void rollback() noexcept override
    {
        try {
            if (m_tx)
                m_tx->rollback();
        } catch (...) {
            // the connection is gone; the server drops the transaction with it
        }
        m_tx.reset();
    }

private:
    qcdb::QcDatabase& m_db;
    std::unique_ptr<qcdb::WriteTransaction> m_tx;
    QString m_filterSql;
    QVariantList m_filterBinds;
    QString m_key;
    QVariant m_keyValue;
};

} // namespace

std::unique_ptr<ControllerTable> openSqlControllerTable(qcdb::QcDatabase& db, const QString& table,
                                                        const QList<QPair<QString, QVariant>>& filter)
{
    return std::make_unique<SqlControllerTable>(db, table, filter);
}

} // namespace erpdb
