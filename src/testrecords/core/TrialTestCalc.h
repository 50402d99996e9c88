#pragma once

#include "testrecords/core/TestRecordDef.h"

#include <QList>
#include <QString>
#include <functional>

class QcGridModel;

// The calculation of the three-trial material tests: each judged result row has a formula over one trial's readings;
// a trial with data gets its result rounded to the row's decimals and counts, the mean is taken over the rounded
// results of the counted trials, and the means are judged together into the lot decision.

// One trial column of the test grid, addressed by row name.
class TrialCells
{
public:
    TrialCells(QcGridModel& c_gr, int trial) : m_grid(c_gr), m_trial(trial) {}
    int trial() const { return m_trial; }
    // The reading of a row: blank, "-" or text that is not a number reads 0.
    double operator()(const QString& row) const;
    // The sum of the readings of rows: 0 marks a trial without data.
    double sum(const QStringList& rows) const;
    bool blank(const QString& row) const;
    void write(const QString& row, const QString& text);
    // An intermediate value rounded to decimals and shown in its row; the rounded value.
    double show(const QString& row, double x, int decimals);

private:
    QcGridModel& m_grid;
    int m_trial;
};

// A result's formula for one trial: false when the trial holds no data for it (not counted, its cell stays blank);
// else the unrounded result in *value. decimals: the result row's decimals, for intermediates shown with them.
using TrialFormula = std::function<bool(TrialCells& t, int decimals, double* value)>;

struct TrialResult
{
    QString row;
    TrialFormula formula;
    // The result is written by the number pattern alone (half away from zero on its decimal digits as shown), not
    // rounded first with the small allowance of RoundDigits.
    bool patternOnly = false;
};

struct TrialTest
{
    int defaultDecimals = 1; // when a result row's DECIMAL cell is blank
    QList<TrialResult> results;
};

// Recalculates the open record: clears the computed cells, computes every result row over the test's trials,
// writes the means and the lot decision (unless the decision cell holds the receipt date).
void TrialTest_Calc(const TestRecordDef& def, const TrialTest& test, QcGridModel& a_gr, QcGridModel& c_gr);

// Formulas shared by the tests. No data when the readings add up to 0.
// test / reference x 100, 0 when the reference is 0.
TrialFormula Trial_Ratio(const QString& testRow, const QString& referenceRow);
// first - second.
TrialFormula Trial_Difference(const QString& first, const QString& second);

// The material word of a group name for tests that serve slag powder, fly ash and (withSilicaFume) silica fume:
// "슬래그미분말" when the name holds each syllable of it, else "플라이애시", else "실리카퓸"; empty for any other
// group.
QString MineralAdmixture_Material(const QString& groupName, bool withSilicaFume);

// The definition frame of a three-trial material test: program id, its table ("QM_" and the id without variant), the
// lot options "로트명변경(<test>)" and "로트판정변경(<test>)", three trials, decimals kept per result row, no print.
// symbolColumn: the admixture tests show the 기호 column.
TestRecordDef MaterialTrialDef(const QString& programId, const QString& optionTest, bool symbolColumn);
// Result k under its item key; its trials are saved as RESULTk_1 … RESULTk_3 with INSPTITEM_STk, RESULT_UNITk and
// DECIMALk.
TestItemRow TrialResultRow(int k, const QString& name, const QString& caption, const QString& symbol,
                           const QString& unit, const QString& formula, const QString& key);
// A row caption: the name padded with blanks to width bytes (two bytes a character beyond ASCII, as the lab's code
// page counts), then the symbol in parentheses.
QString Caption_Padded(const QString& name, int width, const QString& symbol);
