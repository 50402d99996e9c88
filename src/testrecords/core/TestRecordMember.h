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

// What the aggregate tests (unit mass, chloride, organic impurities, fines, particle shape) add to the test-record
// template beyond their rows and calculation: header cells of their own, a one-row choice that steers the test, the
// header fields a paste brings along and the decimals a new record takes from the item master.

// Decimals of a new record: DECIMALSIZE of the item master entry userCd, fallback when it has none.
struct NewRecordDecimal
{
    QString field;    // "DECIMAL1"
    QString userCd;   // "단위용적질량KG/L(골재)"
    QString fallback; // "3"
};

struct TestRecordMemberDef
{
    const TestRecordDef* def = nullptr;
    QStringList headerTags;         // extra tags of the header grid, saved ("[15,1]=SAMPLE_STATE")
    QString choiceCell;             // header cell the choice writes; empty: the test has no choice
    QString choiceTitle;            // caption left of the choice ("시료상태")
    QStringList choices;            // texts written into choiceCell, in radio order
    QStringList choiceCaptions;     // texts shown beside the radios
    QStringList copiedHeaderFields; // header cells a paste takes from the other record besides its readings
    QList<NewRecordDecimal> newDecimals;
    bool densityFetch = false;                   // Enter on INSPT_DT fetches the latest density test of the material
    QList<QPair<QString, int>> testColumnWidths; // widths of the test grid's columns, by caption
};

// Adds the member's tags to a header grid laid out by the template and marks their cells for saving.
void HeaderGrid_AddTags(QcGridModel& a_gr, const QStringList& tags);
// Names of the tags ("[15,1]=SAMPLE_STATE" -> "SAMPLE_STATE").
QStringList HeaderTag_Names(const QStringList& tags);
// Index of the choice whose text equals text exactly; -1 for any other text.
int Choice_Index(const QStringList& choices, const QString& text);

// Integer in the DECIMAL cell of a test-grid row; fallback when the cell is blank or not a whole number 0-9.
int Row_Decimals(const QcGridModel& c_gr, const QString& rowName, int fallback);
// Number of a trial cell ("1회" / "2회"); blank, "-" or text that is not a number reads 0.
double Trial_Number(const QcGridModel& c_gr, int trial, const QString& rowName);
void Trial_Set(QcGridModel& c_gr, int trial, const QString& rowName, const QString& text);
// 평균 of a row over count trials from the shown trial cells, and when both trials count the mean-error text of
// the row's allowance method in 비고, comparing the trials in the order the test names them.
enum class MeanError { None, FirstSecond, SecondFirst };
void Row_Summarize(QcGridModel& c_gr, const QString& rowName, int decimals, int count, MeanError order);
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
bool DensityFetch_Latest(qcdb::QcDatabase& db, bool fine, const QString& buMunCode, const QString& subsiteCd,
                         const QString& itemCd, const QString& insptDt, DensityFetch* out);

// The five aggregate tests, by program id.
QList<const TestRecordMemberDef*> AggregateTestMembers();
const TestRecordMemberDef* AggregateTestMember_Find(const QString& programId);

// Registers the record procedures of the five aggregate test tables. Called by start-up and tests.
void registerAggregateTestProcedures();
