#pragma once

#include <QString>
#include <QVariantList>

namespace qcdb {
class QcDatabase;
}

// The running numbers of the register's detail rows (시방배합표디테일.일련번호), one counter per department, site and
// key text in 시방배합표디테일_SequenceNumbers. The number is not part of any key, but two workstations must never
// draw the same one for the same design number, so the counter row is read under a lock and written back in the
// transaction that writes the detail row.
namespace shipping {

// The key text of a design number's counter: the product kind name followed directly by the design number
// ("레미콘" + "2024-01").
QString detailNumberKey(const QString& kindName, const QString& designNo);

// Numbers drawn from one counter by one writing transaction: the counter is read under its lock at the first draw,
// counted on in memory, and written back once by store() (a transfer of hundreds of rows reads and writes it once).
// The caller's write transaction must be open from the first draw to the store: the lock is held until it ends, and
// the numbers and the rows that carry them are kept or dropped together.
class DetailNumberDraw
{
public:
    DetailNumberDraw(qcdb::QcDatabase& erp, const QString& department, const QString& site, const QString& key);
    // 0 for a counter that has none yet, else the stored number + 1, then on by one.
    int next();
    // Writes the last number drawn back to the counter; nothing when none was drawn.
    void store();

private:
    qcdb::QcDatabase& m_erp;
    QVariantList m_key; // department, key text, site
    bool m_read = false;
    bool m_exists = false;
    bool m_drawn = false;
    int m_next = 0;
};

// Draws one number from the counter (department, site, key) and stores it: 0 for a counter that has none yet, else
// the stored number + 1. Runs inside the caller's write transaction (one of its own when there is none), so that the
// number and the row that carries it are kept or dropped together; a second connection drawing the same counter waits
// for that transaction and then gets the next number.
int drawDetailNumber(qcdb::QcDatabase& erp, const QString& department, const QString& site, const QString& key);

} // namespace shipping
