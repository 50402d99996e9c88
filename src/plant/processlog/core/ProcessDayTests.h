#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb
class QcGridModel;

// The aggregate grading and surface moisture of a process-control log's day: for each of the plant's eight
// aggregates the latest 5-mm value and moisture of the morning (before "12:00") and of the afternoon, read from the
// process aggregate tests (QM_QCC_0005_SIEVE_WATER, _S_WATER, _B_WATER). Nothing is typed into the log: it is read
// again whenever a log is shown. The source test is found by the log's date or, by site option "0000000241", by its
// lot number.

namespace processCheck {

inline const QString kCfgSourceMode = QStringLiteral("0000000241");
inline const QString kLotMode = QStringLiteral("로트번호");

enum class SourceMode { ByDate, ByLot };
// "로트번호" finds the source by lot number; any other value, empty included, by date.
SourceMode sourceMode(const QString& option241);

// The aggregates in the log's order: fine S1-S4 (index 0-3), coarse 25G, 40G, 20G, 13G (index 4-7). Fine n and
// coarse n + 4 share the log rows of aggregate number n + 1.
constexpr int kDayAggregates = 8;
const QStringList& dayAggregateMarks();
inline bool isFine(int aggregate)
{
    return aggregate < 4;
}

// One aggregate in one half day. Every value is the column's text as read; a missing row leaves its texts empty.
struct DayTestHalf
{
    QString gradingTime;  // INSPT_TIME of the grading row
    QString fiveMm;       // SIEVE_RM of a fine aggregate, SIEVE_PA of a coarse one
    QString moistureTime; // INSPT_TIME of the moisture row
    QString moisture;     // BP_H
};

// The material of an aggregate as the afternoon's rows give it: that of the grading row, or, without one, that of
// the grading row the moisture row belongs to.
struct DayTestMaterial
{
    QString itemCd, itemNm, itemgCd, itemgNm;
    // 규격명: the name, or "name/group name" when the two differ.
    QString sizeName() const;
};

struct DayTests
{
    // The date of the source test; empty when none was found (then nothing is shown).
    QString sourceDate;
    std::array<DayTestHalf, kDayAggregates> morning, afternoon;
    std::array<DayTestMaterial, kDayAggregates> material;
};

// The day and lot of a log, which its refresh chain reads by.
struct LogDay
{
    QString date, lotNo;
};

// The day's tests for a log of `date` ("yyyy-mm-dd") or lot `lotNo`, the mode by the site's "0000000241".
DayTests DayTest_Fetch(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& date,
                       const QString& lotNo);
// The same with the mode given.
DayTests DayTest_Fetch(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& date,
                       const QString& lotNo, SourceMode mode);

// The day's tests of several logs at once (a batch print): one statement for the source tests and one per table of
// rows over the whole set, split by log here. The result holds one entry per log in the order given, each what
// DayTest_Fetch gives for it alone.
QList<DayTests> DayTest_FetchAll(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QList<LogDay>& days, SourceMode mode);

// The newest header row of `table` for each of `keys`, in one statement: the row a query of one key would take with
// `<keyColumn> <op> key` (op "<=" or "="), `condition` (on the header, alias h, may be empty) and `order` (over alias
// h, newest first), for the department and site. The result has KEY_NO (the key's place in `keys`) and `columns`, one
// row per key that found a header; a caller takes the first row of each KEY_NO.
qcdb::RowSet newestPerKey(qcdb::QcDatabase& db, const QString& table, const QString& columns, const QString& buMunCode,
                          const QString& subsiteCd, const QString& keyColumn, const QString& op,
                          const QStringList& keys, const QString& condition, const QString& order);

// The log's grids. J_GR: rows named "골재<k>오전" / "골재<k>오후" (k = 1-4), columns by name; ipdo_gr: rows 1-8 are the
// aggregates, columns by name.
// Empties J_GR's data cells: every cell right of the first column and below the first row, but the columns 잔골재,
// 굵은골재, 잔골재구분, 굵은골재구분 and the 잔골재표면수 cells of rows 고형분율오전 and 고형분율오후 (a label). A
// caller that keeps its own cells there (the inspection cycle, the sludge solids) writes them back afterwards.
void DayTest_Clear(QcGridModel& J);
// DayTest_Clear, the ipdo_gr cells emptied, then the day's tests written: J_GR's morning and afternoon rows and
// ("작업일자", "골재1오전"), ipdo_gr the afternoon with the material. Nothing found: both stay empty.
void DayTests_Show(const DayTests& tests, QcGridModel& J, QcGridModel& ipdo);

} // namespace processCheck
