#include "shipping/register/core/RegisterNumbers.h"

#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

namespace shipping {

namespace {
const QString kTable = QStringLiteral("시방배합표디테일_SequenceNumbers");
const QString kWhere = QStringLiteral("부문코드 = ? AND 구분 = ? AND SUBSITE_CD = ?");
} // namespace

QString detailNumberKey(const QString& kindName, const QString& designNo)
{
    return kindName + designNo;
}

int drawDetailNumber(qcdb::QcDatabase& erp, const QString& department, const QString& site, const QString& key)
{
    const qcdb::ErpDialect dialect = qcdb::ErpDialect::of(erp);
    const QVariantList binds{department, key, site};
    qcdb::WriteTransaction tx(erp);

    const QString locked = dialect.selectLocked(QStringLiteral("일련번호"), kTable, kWhere);
    qcdb::RowSet stored = erp.select(locked, binds);
    if (stored.isEmpty()) {
        // A row lock cannot hold a row that does not exist yet: two first draws would both insert. The table lock
        // makes the second one wait until the first has committed its row, which it then reads.
        const QString lock = dialect.lockTable(kTable);
        if (!lock.isEmpty()) {
            erp.exec(lock);
            stored = erp.select(locked, binds);
        }
    }

    int number = 0;
    if (!stored.isEmpty()) {
        const QVariant last = stored.rows.first().value(0);
        number = (last.isNull() ? -1 : last.toInt()) + 1;
        erp.exec(QStringLiteral("UPDATE %1 SET 일련번호 = ? WHERE %2").arg(kTable, kWhere),
                 {number, department, key, site});
    } else {
        erp.exec(QStringLiteral("INSERT INTO %1 (부문코드, SUBSITE_CD, 구분, 일련번호) VALUES (?, ?, ?, ?)").arg(kTable),
                 {department, site, key, number});
    }
    tx.commit();
    return number;
}

} // namespace shipping
