#pragma once

#include "framework/core/CalendarMarks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qcdb {
class QcDatabase;
}

// The day's dispatch status read from a shipping source: the planned deliveries, the trucks of one plan, every load of
// the day and the day's totals. Two sources serve it, the ERP database and the shipping program's yearly InterBase
// file; the form shows whichever it is given and writes nothing.
namespace shipping {

// A column of one of the lists: the name it is addressed by and the caption of its header row.
struct DispatchColumn
{
    QString name;
    QString caption;
};

// Rows of a list, each holding one text per column of the list's layout, in that order.
struct DispatchRows
{
    QList<QStringList> rows;
};

// The day's quantities. Each sum is kept to four decimals (the ERP's currency values) before the remainder is taken.
struct DispatchTotals
{
    double planned = 0;
    double shipped = 0;
    double remaining = 0;
    double plantA = 0;
    double plantB = 0;
    double plantC = 0;
};

class DispatchSource
{
public:
    virtual ~DispatchSource() = default;

    virtual QList<DispatchColumn> planColumns() const = 0;
    virtual QList<DispatchColumn> carColumns() const = 0;
    virtual QList<DispatchColumn> loadColumns() const = 0;

    // The planned deliveries of the day, ordered by plan number ("예정번호") or customer ("거래처명").
    virtual DispatchRows plans(const QString& day, const QString& order) = 0;
    // The loads of one plan, latest departure first, numbered from the bottom (dispatchCarNumbers).
    virtual DispatchRows cars(const QString& day, const QString& planNo) = 0;
    // Every load of the day, of one batching plant ("A", "B", "C") or of all ("전체").
    virtual DispatchRows loads(const QString& day, const QString& plant) = 0;
    virtual DispatchTotals totals(const QString& day) = 0;
    // Where the calendar finds the days that have plans.
    virtual CalendarMarkSource planDays() const = 0;
};

// The ERP database: views and tables of the sales and shipping ERP. The product class is "3" (ready-mixed concrete),
// "4" for the asphalt module; with a site column the vehicle join also matches the site.
std::unique_ptr<DispatchSource> erpDispatchSource(qcdb::QcDatabase& erp, const QString& productClass, bool siteColumn,
                                                  bool asphalt);
// The shipping program's year file (CHULHACR plans, BEACAR loads).
std::unique_ptr<DispatchSource> zemoDispatchSource(qcdb::QcDatabase& zemo);

// The NO column of a plan's truck list, listed latest departure first: counted up from the bottom row so that the
// earliest departure carries 1, up to the first row (from the bottom) without a departure time; the rows above it keep
// their running numbers 1, 2, … from the top.
QList<int> dispatchCarNumbers(const QStringList& departures);

// A quantity as the totals panel shows it: "#,##0.00".
QString dispatchQuantityText(double value);

} // namespace shipping
