#pragma once

#include <QString>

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

// Draws the next running number of the counter (department, site, key): 0 for a counter that has none yet, else the
// stored number + 1, which is written back. Runs inside the caller's write transaction (one of its own when there is
// none), so that the number and the row that carries it are kept or dropped together; a second connection drawing
// the same counter waits for that transaction and then gets the next number.
int drawDetailNumber(qcdb::QcDatabase& erp, const QString& department, const QString& site, const QString& key);

} // namespace shipping
