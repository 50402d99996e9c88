#pragma once

// The detail rows of the register a department keeps at a site, as the product search's tests compare them.
#include "qcdb/core/QcDatabase.h"

#include <QStringList>

namespace plantest {

// "product code/design code#running number", in the order of the running numbers, then product codes.
inline QStringList storedDetailRows(qcdb::QcDatabase& db, const QString& department, const QString& site)
{
    QStringList out;
    const qcdb::RowSet rs = db.select("SELECT 제품코드, 설계코드, 일련번호 FROM 시방배합표디테일 WHERE 부문코드 = ? "
                                      "AND SUBSITE_CD = ? ORDER BY 일련번호, 제품코드",
                                      {department, site});
    for (int i = 0; i < rs.size(); ++i)
        out << rs.text(i, "제품코드") + "/" + rs.text(i, "설계코드") + "#" + rs.text(i, "일련번호");
    return out;
}

} // namespace plantest
