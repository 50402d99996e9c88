/*
 * Reads the day's tests and mix checks for a list of log days in one go and keeps them by date and
 * lot for later lookup. A new read drops what the last one left, and the result is stored as the
 * last step.
 */
#include "plant/processlog/core/ProcessLogBatch.h"

#include "framework/core/SiteConfig.h"

#include <QSet>

namespace processLog {

namespace {

QString keyOf(const QString& date, const QString& lotNo)
{
    // The separator keeps pairs apart that would join to the same text: "1" with "23" and "12"
    // with "3".
    return date + QChar(0x1f) + lotNo;
}

} // namespace

void DayChecks::read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                     const QList<processCheck::LogDay>& days)
{
    // Kept only once everything is read: a read that failed leaves nothing for a log to take.
    m_entries.clear();
    QList<processCheck::LogDay> distinct;
    QSet<QString> seen;
    for (const processCheck::LogDay& d : days) {
        if (!seen.contains(keyOf(d.date, d.lotNo))) {
            seen.insert(keyOf(d.date, d.lotNo));
            distinct << d;
        }
    }
    if (distinct.isEmpty())
        return;
    const processCheck::SourceMode mode =
        processCheck::sourceMode(SiteConfig_GetOn(db, dept, site, processCheck::kCfgSourceMode, QString(), QString()));
    const QList<processCheck::DayTests> tests = processCheck::DayTest_FetchAll(db, dept, site, distinct, mode);
    const QList<processCheck::MixCheck> checks = processCheck::DynLoad_FillAll(db, dept, site, product, distinct);
    QHash<QString, Entry> entries;
    // Relies on both lists holding one result for each distinct day, in the same order.
    for (int i = 0; i < distinct.size(); ++i)
        entries.insert(keyOf(distinct[i].date, distinct[i].lotNo), Entry{tests[i], checks[i]});
    m_entries = std::move(entries);
}

const DayChecks::Entry* DayChecks::find(const QString& date, const QString& lotNo) const
{
    // The pointer leads into m_entries, so it must not be kept past the next read or clear.
    auto it = m_entries.constFind(keyOf(date, lotNo));
    return it == m_entries.cend() ? nullptr : &*it;
}

} // namespace processLog
