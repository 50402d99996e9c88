#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "testrecords/core/TestRecordDef.h"

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// Row and cell routines the tests of the template share: the choice strip's index, trial cells
// by number, the average and mean error of a row, units, shown rows and the density fetch.

// Index of the choice whose text equals text exactly; -1 for any other text.
int choiceIndex(const QStringList& choices, const QString& text);

// Integer in the DECIMAL cell of a test-grid row; fallback when the cell is blank or not a whole number 0-9.
int Row_Decimals(const QcGridModel& c_gr, const QString& rowName, int fallback);
// Number of a trial cell ("1회", "2회", …); blank, "-" or text that is not a number reads 0.
double trialNumber(const QcGridModel& c_gr, int trial, const QString& rowName);
void setTrial(QcGridModel& c_gr, int trial, const QString& rowName, const QString& text);
// 평균 of a row: the mean of the trial cells of the row that hold a value, and when exactly two do the mean-error
// text of the row's allowance method in 비고, comparing them in the order the test names them. A row with no value
// in any trial has an empty 평균 and 비고, so it adds no verdict. The one average and mean-error routine of every test.
enum class MeanError { None, FirstSecond, SecondFirst };
void summarizeRow(QcGridModel& c_gr, const QString& rowName, int decimals, MeanError order);
// The layout's unit in the 단위 cell of every result row the item master left without one.
void Units_Default(const TestRecordDef& def, QcGridModel& c_gr);
// Row height: shown rows 21, hidden 0.
void Row_Show(QcGridModel& c_gr, const QString& rowName, bool show);

// The latest density test of a material on or before a date (QM_QCA_0002 for fine aggregate, else QM_QCA_0003):
// the texts of RESULT1_1, RESULT2_1 (saturated surface-dry density), RESULT1_2, RESULT2_2 (oven-dry) and RESULT1_4,
// RESULT2_4 (absorption); false when there is none.
struct DensityFetch
{
    QString ds1, ds2, dd1, dd2, q1, q2;
};
bool latestDensity(qcdb::QcDatabase& db, bool fine, const QString& buMunCode, const QString& subsiteCd,
                   const QString& itemCd, const QString& insptDt, DensityFetch* out);

// DECIMALSIZE of an item master entry by USER_CD, trimmed; empty when the entry has none.
QString itemDecimalSize(qcdb::QcDatabase& db, const QString& userCd);
