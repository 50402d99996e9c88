#pragma once

#include "charts/core/ControlChart.h"
#include "framework/core/CalendarMarks.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qcdb {
class QcDatabase;
}

// Where the fineness-modulus chart takes its values from. The chart of the process grading tests and the chart of
// the acceptance inspections are one form over two of these definitions: what differs between them (the table and
// column, the labels of two cells and of the prints, the print-layout names) is data, not a second copy of the form.
namespace charts {

struct FinenessSource
{
    QString programId;
    // The table to read; when byRoot, the fine-aggregate table for a material under the root "잔골재" and the
    // coarse-aggregate table for any other root (also an unknown one).
    QString table;
    bool byRoot = false;
    QString fineTable, coarseTable;
    QString valueColumn; // FM (a number) or JORIP_VALUE (a text read as a number)
    bool valueIsText = false;
    QString orderBy;       // the list order of the records
    QString materialLabel; // label of 자재종류
    QString sizeLabel;     // label of 규격명
    // Label objects the prints set right after loading a template (empty: the template's own words stay).
    QString itemgPrintLabel, itemPrintLabel;
    QString markTable;   // the days the calendar marks (a view of the days with a value, or with an inspection)
    QString chartLayout; // print-layout name of the chart report
    QString dataLayout;  // of the analysis data and of the blank form
};

const FinenessSource& processGradingSource(); // QCC_0015_01, QM_QCC_0005_SIEVE_WATER.FM
const FinenessSource& acceptanceSource();     // QC0_0060_01, QM_QC0_0001 / QM_QC0_0014.JORIP_VALUE

inline const QString kFinenessChartTemplate = QStringLiteral("레미콘조립률관리도.fr3");
inline const QString kFinenessDataTemplate = QStringLiteral("레미콘조립률관리도분석자료.fr3");
// At most this many values are listed; the lot of the next record goes into 비고.
constexpr int kFinenessRowCap = 40;

// The table a load reads for a material whose tree root is rootName.
QString finenessTable(const FinenessSource& source, const QString& rootName);

struct FinenessQuery
{
    QString dept, site, product;
    QString startDt, endDt; // "YYYY-MM-DD", compared as text
    QString itemCd;         // trimmed by the load
    QString rootName;       // Tree_RootNameById of the material (only a source by root reads it)
    int n = 1;              // 시료수 as the cell holds it
};

struct FinenessRow
{
    QString date, lot, value; // value: the modulus written "%6.2f"
};

struct FinenessLoad
{
    QString message; // a refusal; nothing was read then
    QVector<FinenessRow> rows;
    QString remark;     // 비고: the lot of the first record left out, else empty
    QString totalCount; // 총시료수 = n × rows
};

// The records of the period with a fineness modulus above 0, in the source's order, at most 40.
FinenessLoad loadFineness(qcdb::QcDatabase& db, const FinenessSource& source, const FinenessQuery& query);

// The days of a month ("YYYY-MM") the calendar marks: the process grading tests with a modulus above 0, or every
// acceptance inspection of fine or coarse aggregate whatever its material and modulus.
QStringList finenessMarkedDays(qcdb::QcDatabase& db, const FinenessSource& source, const QString& dept,
                               const QString& site, const QString& product, const QString& month);
// The same as the calendar of the form reads it.
CalendarMarkSource finenessMarkSource(const FinenessSource& source, const QString& dept, const QString& site,
                                      const QString& product);

// The statements of the load, for the plans the bench prints (values bound in this order: dept, site, product,
// start, end, item).
QString finenessLoadSql(const FinenessSource& source, const QString& table);

// The chart of the listed values: the engine's fineness-modulus variant (n = 1 whatever 시료수 holds).
ChartResult finenessChart(const QVector<FinenessRow>& rows, const QString& purpose, double su, double sl,
                          const std::array<QString, 5>& adoptedLimits);

} // namespace charts
