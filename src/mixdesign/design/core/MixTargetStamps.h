#pragma once

#include "framework/records/core/RecordStamp.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixTransfers.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The tables a base-data transfer writes of its target, by the parts ticked.
QStringList Kijun_Tables(const KijunParts& parts);
// The table the mix-table transfer ("배합표전송") writes of its target.
QString JunSong_Table();

// A transfer writes base data, material standards, options or mix rows over another design than the open one: the
// designs the user chose from were listed, and what each one's standards held then is kept (per table), so that a
// transfer over a design another user changed since stops as a save does. Read in one query per table for the whole
// product, taken before the list of designs is read.
class MixTargetStamps
{
public:
    void take(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product);
    // One design's tables as stored now (after this user's own transfer, or when the user goes over the change).
    void retake(qcdb::QcDatabase& db, const MixKey& target);

    // The write over the target's tables, in one transaction that takes the target's write lock (the same a save of
    // that design takes) and compares what is stored of those tables now with what was read. A design never listed
    // counts as read with nothing stored.
    recordStamp::Outcome write(qcdb::QcDatabase& db, const MixKey& target, const QStringList& tables,
                               const std::function<SaveResult()>& write) const;

private:
    QHash<QString, QHash<QString, QByteArray>> m_read; // design key -> table -> digest of its rows
};

} // namespace mixdesign
