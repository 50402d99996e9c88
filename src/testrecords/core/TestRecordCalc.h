#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
struct TestRecordDef;

// Calculation steps that every member of the test-record template shares. Trial columns are "1회" and "2회".

// Empties the computed trial cells (rows that are not readings) and 평균 and 비고 of every item row.
void clearResults(const TestRecordDef& def, QcGridModel& c_gr);

// The first reading that is not a number, as "<row> <trial>" (for the message that names it); empty when every
// reading is empty, "-" or a number. rows: the reading rows; trials: how many trial columns.
QString Readings_FirstNonNumber(const QcGridModel& c_gr, const QStringList& rows, int trials);

// Writes N into the DECIMAL cell of every result row.
void writeDecimals(const TestRecordDef& def, QcGridModel& c_gr, int decimals);

// The number pattern of N decimals ("#0", "#0.0" … "#0.0000", "#0.####").
QString Decimals_Pattern(int decimals);
// x rounded half away from zero to N decimals and written with the pattern of N.
QString Decimals_Text(int decimals, double x);

// A cell's number: empty text or text that is not a number reads as 0.
double Cell_Number(const QcGridModel& grid, const QString& colName, const QString& rowName);
// The text of the cell in the named column and row; empty when either is missing.
QString Cell_Text(const QcGridModel& grid, const QString& colName, const QString& rowName);

// Averages of the result rows, each over the trials it holds a value in (summarizeRow), the mean-error texts when a
// row holds two, and the record's verdict in the header cell DECISION (unless its caption marks the receipt-date
// mode): empty when no result row holds a value.
void summarizeResults(const TestRecordDef& def, QcGridModel& a_gr, QcGridModel& c_gr, int decimals);
// Every computed row that declares a rule worked out in every trial, in grid order (a rule may use a row computed
// above it), rounded to N decimals; a trial whose readings give no value leaves the cell empty.
void computeByRules(const TestRecordDef& def, QcGridModel& c_gr, int decimals);
// The calculation of a test without one of its own: computed cells emptied, decimals written, the computed rows by
// their rules, then the averages and the verdict.
void TestRecord_RuleCalc(const TestRecordDef& def, QcGridModel& a_gr, QcGridModel& c_gr, int decimals);

// Lot verdict from the standards and allowances of the judged rows: every 평균 judgement, then every 비고 judgement;
// "불합격" when one fails, "합격" when any verdict was given, else empty. Leaves DECISION alone when its caption reads
// the receipt date.
void Record_Decide(QcGridModel& a_gr, const QcGridModel& c_gr, const QStringList& judgedRows);
// DECISION from joined verdicts (Lot_Decision), unless its caption reads the receipt date.
void Decision_Set(QcGridModel& a_gr, const QString& verdicts);
// True when the caption left of DECISION reads the receipt date ("입고일자"): the cell holds a typed date and no
// verdict is written.
bool Decision_IsReceiptDate(QcGridModel& a_gr);
// True when the caption left of DECISION reads the lot verdict ("로트판정").
bool Decision_IsVerdict(QcGridModel& a_gr);

// The result decimals from the text of option "0000000007": "2" when empty, -1 (leave unrounded) or 0 to 9.
// False for any other text.
bool Decimals_FromOption(const QString& optionText, int* decimals);
