/*
 * Hands out running numbers from a counter row in the ERP. The first next() reads the row under a
 * lock and later ones count in memory; store() then writes back the last number given.
 * drawDetailNumber wraps one such round in a write transaction.
 */
#include "shipping/register/core/RegisterNumbers.h"

#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

namespace shipping {

namespace {
const QString kTable = QStringLiteral("시방배합표디테일_SequenceNumbers");
// DetailNumberDraw keeps its key values in this order; the insert lists its columns the same way.
const QString kWhere = QStringLiteral("부문코드 = ? AND 구분 = ? AND SUBSITE_CD = ?");
} // namespace

QString detailNumberKey(const QString& kindName, const QString& designNo)
{
    return kindName + designNo;
}

DetailNumberDraw::DetailNumberDraw(qcdb::QcDatabase& erp, const QString& department, const QString& site,
                                   const QString& key)
    : m_erp(erp), m_key{department, key, site}
{}

int DetailNumberDraw::next()
{
    if (!m_read) {
        const qcdb::ErpDialect dialect = qcdb::ErpDialect::of(m_erp);
        const QString locked = dialect.selectLocked(QStringLiteral("일련번호"), kTable, kWhere);
        qcdb::RowSet stored = m_erp.select(locked, m_key);
        if (stored.isEmpty()) {
            // A row lock cannot hold a row that does not exist yet: two first draws would both insert. The table
            // lock makes the second one wait until the first has committed its row, which it then reads.
            const QString lock = dialect.lockTable(kTable);
            // An empty statement means the dialect offers no table lock, and the first, empty read
            // stands.
            if (!lock.isEmpty()) {
                m_erp.exec(lock);
                stored = m_erp.select(locked, m_key);
            }
        }
        m_exists = !stored.isEmpty();
        if (m_exists) {
            const QVariant last = stored.rows.first().value(0);
            // A stored 41 gives 42; a row with a null number starts at 0, as does a missing row.
            m_next = last.isNull() ? 0 : last.toInt() + 1;
        }
        m_read = true;
    }
    m_drawn = true;
    return m_next++;
}

void DetailNumberDraw::store()
{
    if (!m_drawn)
        return;
    // m_next is already one past the number handed out last.
    const int last = m_next - 1;
    if (m_exists)
        m_erp.exec(QStringLiteral("UPDATE %1 SET 일련번호 = ? WHERE %2").arg(kTable, kWhere),
                   QVariantList{last} + m_key);
    else
        m_erp.exec(
            QStringLiteral("INSERT INTO %1 (부문코드, 구분, SUBSITE_CD, 일련번호) VALUES (?, ?, ?, ?)").arg(kTable),
            m_key + QVariantList{last});
    // A second store() must update the row just inserted, not insert it again.
    m_exists = true;
}

int drawDetailNumber(qcdb::QcDatabase& erp, const QString& department, const QString& site, const QString& key)
{
    qcdb::WriteTransaction tx(erp);
    DetailNumberDraw draw(erp, department, site, key);
    const int number = draw.next();
    draw.store();
    tx.commit();
    return number;
}

} // namespace shipping
