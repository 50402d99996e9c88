/*
 * Holds the calculation loop shared by the material tests and the builders for their definitions.
 * TrialTest_Calc hands each formula a TrialCells view of one trial column, writes the result back,
 * then summarises the row and judges the rows together. The grid is the only store for
 * intermediate values, so a formula can read a row computed earlier, and the order of test.results
 * matters.
 */
#include "testrecords/core/TrialTestCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

double TrialCells::operator()(const QString& row) const
{
    return trialNumber(m_grid, m_trial, row);
}

double TrialCells::sum(const QStringList& rows) const
{
    double s = 0;
    for (const QString& r : rows)
        s += (*this)(r);
    return s;
}

bool TrialCells::blank(const QString& row) const
{
    // Tells an empty cell from a typed 0, which the reading operator cannot do; "-" counts as
    // filled here although it reads 0.
    return Grid_GetCellByRow(m_grid, Grid_ColByName(m_grid, trialCaption(m_trial)), row).trimmed().isEmpty();
}

void TrialCells::write(const QString& row, const QString& text)
{
    setTrial(m_grid, m_trial, row, text);
}

double TrialCells::show(const QString& row, double x, int decimals)
{
    // The rounded value is returned so that the caller goes on with what the user sees: 12.34 with
    // one decimal shows and returns 12.3.
    const double v = RoundDigits(decimals, x);
    write(row, Decimals_Text(decimals, v));
    return v;
}

void TrialTest_Calc(const TestRecordDef& def, const TrialTest& test, QcGridModel& a_gr, QcGridModel& c_gr)
{
    // A formula without data writes nothing, so a result left from an earlier calculation would
    // otherwise stay in its cell and enter the mean.
    clearResults(def, c_gr);
    QStringList judged;
    for (const TrialResult& result : test.results) {
        const int decimals = Row_Decimals(c_gr, result.row, test.defaultDecimals);
        for (int n = 1; n <= def.trials; ++n) {
            TrialCells cells(c_gr, n);
            double value = 0;
            if (!result.formula(cells, decimals, &value))
                continue;
            cells.write(result.row, result.patternOnly ? FormatNumber(Decimals_Pattern(decimals), value)
                                                       : Decimals_Text(decimals, value));
        }
        // Must follow the trial loop, since the mean is taken from the results written there.
        summarizeRow(c_gr, result.row, decimals, MeanError::None);
        judged << result.row;
    }
    Record_Decide(a_gr, c_gr, judged);
}

TrialFormula Trial_Ratio(const QString& testRow, const QString& referenceRow)
{
    return [testRow, referenceRow](TrialCells& t, int, double* value) {
        const double test = t(testRow), reference = t(referenceRow);
        // Both 0 means no data; a reference of 0 beside a real test reading still counts, with the
        // result 0. Readings 45 and 50 give 90.
        if (test + reference == 0)
            return false;
        *value = reference != 0 ? test / reference * 100 : 0;
        return true;
    };
}

TrialFormula Trial_Difference(const QString& first, const QString& second)
{
    return [first, second](TrialCells& t, int, double* value) {
        const double a = t(first), b = t(second);
        if (a + b == 0)
            return false;
        *value = a - b;
        return true;
    };
}

namespace {

// Order and gaps do not matter, so "고로슬래그 미분말" matches "슬래그미분말".
bool holdsEach(const QString& text, const QString& syllables)
{
    for (const QChar ch : syllables) {
        if (!text.contains(ch))
            return false;
    }
    return true;
}

} // namespace

QString MineralAdmixture_Material(const QString& groupName, bool withSilicaFume)
{
    for (const QString& m :
         {QStringLiteral("슬래그미분말"), QStringLiteral("플라이애시"), QStringLiteral("실리카퓸")}) {
        // Silica fume stands last in the list, so leaving the loop skips nothing else.
        if (m == QStringLiteral("실리카퓸") && !withSilicaFume)
            break;
        if (holdsEach(groupName, m))
            return m;
    }
    return QString();
}

TestRecordDef MaterialTrialDef(const QString& programId, const QString& optionTest, bool symbolColumn)
{
    TestRecordDef d;
    d.programId = programId;
    // "QCA_0047_01" gives the table "QM_QCA_0047".
    d.table = QStringLiteral("QM_") + programId.left(programId.lastIndexOf('_'));
    d.testTabCaption = QStringLiteral("시험");
    d.lotOptionName = QStringLiteral("로트명변경(") + optionTest + ')';
    d.decisionOptionName = QStringLiteral("로트판정변경(") + optionTest + ')';
    d.usesDecimalsOption = false;
    d.prints = false;
    d.trials = 3;
    d.itemColumns = symbolColumn ? QStringList{"시험항목", "기호", "계산식", "단위", "품질기준"}
                                 : QStringList{"시험항목", "계산식", "단위", "품질기준"};
    return d;
}

TestItemRow TrialResultRow(int k, const QString& name, const QString& caption, const QString& symbol,
                           const QString& unit, const QString& formula, const QString& key)
{
    TestItemRow r = ItemRow_Result(k, name, caption, symbol, unit, formula, key,
                                   QStringLiteral("RESULT") + QString::number(k) + QStringLiteral("_%n"));
    r.allowField.clear(); // these tests keep no allowance
    return r;
}

QString Caption_Padded(const QString& name, int width, const QString& symbol)
{
    // "감수율" counts 6 bytes, so width 10 adds four blanks before the parenthesis. A name wider than
    // width is neither padded nor cut.
    int bytes = 0;
    for (const QChar ch : name)
        bytes += ch.unicode() < 0x80 ? 1 : 2;
    return name + QString(qMax(0, width - bytes), ' ') + '(' + symbol + ')';
}
