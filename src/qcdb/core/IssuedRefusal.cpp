/*
 * Builds the refusal of a delete as one text: the reason, each record's name with its issued
 * documents indented beneath, then the remedy.
 */
#include "qcdb/core/IssuedRefusal.h"

namespace qcdb {

RowsRefusal issuedDeleteRefusal(const QString& why, const QList<IssuedRecord>& records, const QString& remedy)
{
    QString text = why;
    for (const IssuedRecord& r : records) {
        text += u'\n' + r.name + u':';
        for (const QString& issued : r.issued)
            text += QStringLiteral("\n  ") + issued;
    }
    return {kIssuedDeleteRefused, text + u'\n' + remedy};
}

} // namespace qcdb
