#pragma once

#include "framework/records/core/SaveResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

namespace fieldmix {

// The new field-mix record (QM_QCC_0006 and its QM_QCC_0006_DETAIL mixes), written besides the record's own save.
// Each sends one document to one procedure, which applies all of it in one transaction, and tells what that came to;
// nothing is shown. The document is written to xmlFile first when one is given.

// A new record (QM_QCC_0006_INS_SP): the header fields (the context, IN_CD of the record it is made from, V_DIV) and
// every data row of mixes, a grid whose column captions are the mix table's columns. *code is the new record's IN_CD.
SaveResult insertRecord(qcdb::QcDatabase& db, const QList<QPair<QString, QString>>& header, const QcGridModel& mixes,
                        QString* code, const QString& xmlFile = QString());

} // namespace fieldmix
