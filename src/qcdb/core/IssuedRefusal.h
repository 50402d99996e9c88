#pragma once

#include "qcdb/core/RowsFamily.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {

// A record a delete names that an issued document stands on (or that is an issued document itself), as the user
// knows it ("2026-03-10 예정No 1 (주)대림건설 / 세종 6-4생활권 공동주택 현장"), with the issued documents by name.
struct IssuedRecord
{
    QString name;
    QStringList issued;
};

// What a delete of such records is refused with: nothing of the delete is done, and the message says why (first
// line), names each record with its issued documents under it, and ends with what the user does first. Every delete
// that an issued document stops answers with the same code and message shape, whichever form it came from.
inline constexpr int kIssuedDeleteRefused = 4;
RowsRefusal issuedDeleteRefusal(const QString& why, const QList<IssuedRecord>& records, const QString& remedy);

} // namespace qcdb
