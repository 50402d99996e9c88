#include "erpdb/core/ControllerTable.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/PreparedWrites.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QHash>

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

// The records of the restriction are read once, when the writer first searches by a key field; a record posted anew
// is kept and inserted with the others at commit, many to a statement, so that a table of a thousand mixes costs a
// statement per changed record and a few for the new ones, not two round trips a record. Statements of the same text
// (every full batch of new records, the updates of the same fields) are prepared once for the writer: on PostgreSQL
// each statement prepared anew cost a round trip to prepare it and one to free it besides its run, and a plan.
class SqlControllerTable final : public ControllerTable
{
public:
    SqlControllerTable(qcdb::QcDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& filter)
        : ControllerTable(table), m_db(db), m_writes(db)
    {
        m_fields = db.serverColumns(table);
        if (m_fields.isEmpty()) {
            // A server that died answers no columns either: that is said as what it is, not as a missing table.
            db.checkConnection();
            throw qcdb::DbError(QStringLiteral("%1 테이블이 없습니다.").arg(table));
        }
        // The controller's own schema may name a column with a reserved word or a blank: every name goes into a
        // statement quoted by the driver, as the server stores it.
        QString stored;
        for (const QString& c : db.storedColumns(table, &stored))
            m_sql << db.quoteIdentifier(c);
        m_sqlTable = db.quoteIdentifier(stored, true);
        if (m_sql.size() != m_fields.size())
            throw qcdb::DbError(QStringLiteral("%1 테이블의 필드를 읽을 수 없습니다.").arg(table));
        for (const auto& [name, value] : filter) {
            requireFields({name});
            m_filterSql += QStringLiteral(" AND %1 = ?").arg(m_sql[index(name)]);
            m_filterBinds << value;
        }
        m_tx = std::make_unique<qcdb::WriteTransaction>(db);
    }
    ~SqlControllerTable() override { rollback(); }

    bool edit(const QString& keyField, const QVariant& key) override
    {
        requireFields({keyField});
        if (field(keyField) != m_key) {
            m_key = field(keyField);
            loadRecords();
        }
        const QString k = keyText(key);
        m_record = QVariantList(m_fields.size());
        m_changed = QList<bool>(m_fields.size(), false);
        m_currentKey = k;
        m_pending = m_pendingByKey.value(k, -1);
        if (m_pending >= 0)
            m_record = m_inserts[m_pending].record;
        else if (m_existing.contains(k))
            m_record = m_existing.value(k);
        m_found = m_pending >= 0 || m_existing.contains(k);
        m_whereKey = m_found ? m_record[index(m_key)] : key;
        return m_found;
    }

    void post() override
    {
        if (m_pending >= 0) {
            Insert& ins = m_inserts[m_pending];
            ins.record = m_record;
            for (int i = 0; i < m_changed.size(); ++i)
                ins.changed[i] = ins.changed[i] || m_changed[i];
        } else if (m_found) {
            QStringList names;
            QVariantList binds;
            for (int i = 0; i < m_fields.size(); ++i)
                if (m_changed[i]) {
                    names << m_sql[i] + QStringLiteral(" = ?");
                    binds << m_record[i];
                }
            if (!names.isEmpty())
                m_writes.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                                  .arg(m_sqlTable, names.join(QStringLiteral(", ")), m_sql[index(m_key)], m_filterSql),
                              binds + QVariantList{m_whereKey} + m_filterBinds);
            m_existing.insert(m_currentKey, m_record);
        } else {
            m_inserts << Insert{m_record, m_changed};
            m_pending = int(m_inserts.size()) - 1;
            if (!m_currentKey.isNull())
                m_pendingByKey.insert(m_currentKey, m_pending);
        }
        m_changed.fill(false);
        m_found = true;
    }

    void commit() override
    {
        flushInserts();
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
        m_inserts.clear();
        m_pendingByKey.clear();
    }

private:
    struct Insert
    {
        QVariantList record;
        QList<bool> changed;
    };

    // Keys compare as the controller's search did: numbers by value, texts trimmed and without letter case.
    static QString keyText(const QVariant& v)
    {
        if (v.isNull())
            return {};
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && v.typeId() != QMetaType::QString)
            return QString::number(d, 'g', 17);
        return v.toString().trimmed().toUpper();
    }

    void loadRecords()
    {
        m_existing.clear();
        const qcdb::RowSet rs =
            m_db.select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 1%2").arg(m_sqlTable, m_filterSql), m_filterBinds);
        QList<int> at;
        for (const QString& f : m_fields)
            at << rs.indexOf(f);
        const int k = index(m_key);
        for (const QVariantList& row : rs.rows) {
            QVariantList rec;
            for (int i = 0; i < m_fields.size(); ++i)
                rec << (at[i] < 0 ? QVariant() : row.value(at[i]));
            const QString key = keyText(rec[k]);
            if (!m_existing.contains(key)) // the first record of a key, as a search finds it
                m_existing.insert(key, rec);
        }
    }

    void flushInserts()
    {
        qsizetype i = 0;
        while (i < m_inserts.size()) {
            const QList<bool>& changed = m_inserts[i].changed;
            QStringList names;
            for (int f = 0; f < m_fields.size(); ++f)
                if (changed[f])
                    names << m_sql[f];
            if (names.isEmpty()) {
                ++i;
                continue;
            }
            // Records of the same fields share a statement of about 200 bound values: PostgreSQL plans longer ones
            // more slowly than it saves round trips (999 ERP rows: 0.47 s at 200 values, 1.5 s at 900).
            const qsizetype perStatement = qMax<qsizetype>(1, 200 / names.size());
            QVariantList binds;
            qsizetype n = 0;
            while (i < m_inserts.size() && n < perStatement && m_inserts[i].changed == changed) {
                for (int f = 0; f < m_fields.size(); ++f)
                    if (changed[f])
                        binds << m_inserts[i].record[f];
                ++i;
                ++n;
            }
            const QString one = QStringLiteral("(") + QStringList(names.size(), QStringLiteral("?")).join(", ") + ")";
            m_writes.exec(
                QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                    .arg(m_sqlTable, names.join(QStringLiteral(", ")), QStringList(n, one).join(QStringLiteral(", "))),
                binds);
        }
        m_inserts.clear();
        m_pendingByKey.clear();
    }

    qcdb::QcDatabase& m_db;
    qcdb::PreparedWrites m_writes;
    QStringList m_sql;  // the fields quoted for a statement, in the order of m_fields
    QString m_sqlTable; // the table quoted
    std::unique_ptr<qcdb::WriteTransaction> m_tx;
    QString m_filterSql;
    QVariantList m_filterBinds;
    QString m_key;
    QHash<QString, QVariantList> m_existing;
    QList<Insert> m_inserts;
    QHash<QString, int> m_pendingByKey;
    QString m_currentKey;
    QVariant m_whereKey;
    int m_pending = -1;
};

} // namespace

std::unique_ptr<ControllerTable> openSqlControllerTable(qcdb::QcDatabase& db, const QString& table,
                                                        const QList<QPair<QString, QVariant>>& filter)
{
    return std::make_unique<SqlControllerTable>(db, table, filter);
}

} // namespace erpdb
