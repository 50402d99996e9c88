#pragma once

#include "framework/core/SaveResult.h"
#include "plant/core/AggregateTestDocs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The writes of the process-control aggregate test. Each builds its document, leaves a copy in the save-document
// folder and runs its one procedure, which applies every group of the document in one transaction; what that came
// to is returned, never shown.

// The record: header, aggregate rows with their sieve and test rows (QM_QCC_0005_UDT01_SP).
SaveResult AggregateTest_Update(qcdb::QcDatabase& db, const QString& progCd,
                                const QList<QPair<QString, QString>>& header, const QList<AggregateRowCells>& rows,
                                const QStringList& sieveCodes, const QString& xmlFolder);
// The saved aggregate rows named by their SUB_IN_CD, with their sieve and test rows (QM_QCC_0005_DEL02_SP).
SaveResult AggregateTest_DeleteRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                    const QString& productCd, const QString& inCd, const QStringList& subInCds,
                                    const QString& xmlFolder);
