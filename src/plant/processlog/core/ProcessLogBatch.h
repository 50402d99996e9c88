#pragma once

#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/processlog/core/ProcessMixCheck.h"

#include <QHash>
#include <QList>
#include <QString>

namespace qcdb {
class QcDatabase;
}

// What the refresh chain of the logs of one batch print reads from other records (the day's tests and the weighing
// check), read for all of them at once before the first is shown. Each log then takes its share by its own date and
// lot; a log whose date or lot is not among those read (changed since the list was read) reads its own as always.
namespace processLog {

class DayChecks
{
public:
    struct Entry
    {
        processCheck::DayTests tests;
        processCheck::MixCheck check;
    };

    // Reads the day's tests and the checks of the logs' days (repeated days are read once).
    void read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
              const QList<processCheck::LogDay>& days);
    // What was read for a log of this date and lot; null when it was not among those read.
    const Entry* find(const QString& date, const QString& lotNo) const;
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QHash<QString, Entry> m_entries;
};

} // namespace processLog
