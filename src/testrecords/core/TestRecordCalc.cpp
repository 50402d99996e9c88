/*
 * Turns the typed readings of a test record into rounded results, averages and a lot verdict. The
 * grid itself carries the data between steps: each step reads cell text that an earlier one wrote,
 * so the order is clear, compute, summarize, decide. A missing reading stays apart from 0 while
 * the rules run, so a trial not made leaves empty cells.
 */
#include "testrecords/core/TestRecordCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "framework/quality/core/ReadingCheck.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

namespace {

QString decisionCaption(QcGridModel& a_gr)
{
    return Grid_GetNamedOffset(a_gr, QStringLiteral("DECISION"), -1);
}

} // namespace

void clearResults(const TestRecordDef& def, QcGridModel& c_gr)
{
    for (const TestItemRow& r : def.rows) {
        // A one-value reading may span the trial and average columns: its typed value is no result.
        if (r.reading && r.single)
            continue;
        if (!r.reading) {
            for (int n = 1; n <= def.trials; ++n)
                Grid_SetCellByNames(c_gr, trialCaption(n), r.name, QString());
        }
        // For a reading with a value per trial only these two cells are emptied; the typed trial
        // values stay.
        Grid_SetCellByNames(c_gr, QStringLiteral("평균"), r.name, QString());
        Grid_SetCellByNames(c_gr, QStringLiteral("비고"), r.name, QString());
    }
}

QString Readings_FirstNonNumber(const QcGridModel& c_gr, const QStringList& rows, int trials)
{
    // The search goes row by row and through the trials within each, so a bad second trial of the
    // first row is named before a bad first trial of the next.
    for (const QString& r : rows) {
        for (int t = 1; t <= trials; ++t) {
            if (!Reading_IsNumber(Grid_GetCellByRow(c_gr, Grid_ColByName(c_gr, trialCaption(t)), r)))
                return r + QLatin1Char(' ') + trialCaption(t);
        }
    }
    return QString();
}

void writeDecimals(const TestRecordDef& def, QcGridModel& c_gr, int decimals)
{
    for (const TestItemRow* r : def.resultRows())
        Grid_SetCellByNames(c_gr, QStringLiteral("DECIMAL"), r->name, QString::number(decimals));
}

QString Decimals_Pattern(int decimals)
{
    return DigitRule_Format(QString::number(decimals));
}

QString Decimals_Text(int decimals, double x)
{
    // Rounding comes before formatting, so the half-away-from-zero rule decides the last digit:
    // 2.5 with 0 decimals becomes 3, and -2.5 becomes -3.
    return FormatNumber(Decimals_Pattern(decimals), RoundDigits(decimals, x));
}

double Cell_Number(const QcGridModel& grid, const QString& colName, const QString& rowName)
{
    return StrToFloatSafe(Cell_Text(grid, colName, rowName));
}

QString Cell_Text(const QcGridModel& grid, const QString& colName, const QString& rowName)
{
    return Grid_GetCellByRow(grid, Grid_ColByName(grid, colName), rowName);
}

bool Decision_IsReceiptDate(QcGridModel& a_gr)
{
    return Text_HasAll(decisionCaption(a_gr), QStringLiteral("입고일자"));
}

bool Decision_IsVerdict(QcGridModel& a_gr)
{
    return Text_HasAll(decisionCaption(a_gr), QStringLiteral("로트판정"));
}

void summarizeResults(const TestRecordDef& def, QcGridModel& a_gr, QcGridModel& c_gr, int decimals)
{
    const QList<const TestItemRow*> results = def.resultRows();
    // All rows are summarized before the verdict, because Record_Decide reads the 평균 and 비고 cells.
    for (const TestItemRow* r : results)
        summarizeRow(c_gr, r->name, decimals, MeanError::FirstSecond);
    QStringList judged;
    for (const TestItemRow* r : results)
        judged << r->name;
    Record_Decide(a_gr, c_gr, judged);
}

void computeByRules(const TestRecordDef& def, QcGridModel& c_gr, int decimals)
{
    for (int t = 1; t <= def.trials; ++t) {
        // A rule gets nullopt for a missing cell instead of 0, so it can decline to give a value.
        const TrialValue value = [&c_gr, t](const QString& row) -> std::optional<double> {
            const QString text = Cell_Text(c_gr, trialCaption(t), row);
            if (readingCheck::readingOf(text) == readingCheck::Reading::Missing)
                return std::nullopt;
            return Reading_Value(text);
        };
        for (const TestItemRow& r : def.rows) {
            if (r.reading || !r.rule)
                continue;
            const std::optional<double> v = r.rule(value);
            // The rounded text goes into the grid at once, and a later rule reads it back: with
            // two decimals, 2.346 goes on as 2.35. An empty result reaches later rules as missing.
            Grid_SetCellByNames(c_gr, trialCaption(t), r.name, v ? Decimals_Text(decimals, *v) : QString());
        }
    }
}

void TestRecord_RuleCalc(const TestRecordDef& def, QcGridModel& a_gr, QcGridModel& c_gr, int decimals)
{
    // Clearing first matters for computed rows without a rule, which computeByRules skips and
    // which would otherwise keep old values.
    clearResults(def, c_gr);
    writeDecimals(def, c_gr, decimals);
    computeByRules(def, c_gr, decimals);
    summarizeResults(def, a_gr, c_gr, decimals);
}

void Record_Decide(QcGridModel& a_gr, const QcGridModel& c_gr, const QStringList& judgedRows)
{
    QString verdicts;
    for (const QString& r : judgedRows)
        verdicts +=
            Judge_PassFail(Cell_Text(c_gr, QStringLiteral("품질기준"), r), Cell_Text(c_gr, QStringLiteral("평균"), r));
    for (const QString& r : judgedRows)
        verdicts +=
            Judge_PassFail(Cell_Text(c_gr, QStringLiteral("허용차"), r), Cell_Text(c_gr, QStringLiteral("비고"), r));
    Decision_Set(a_gr, verdicts);
}

void Decision_Set(QcGridModel& a_gr, const QString& verdicts)
{
    // In receipt-date mode the cell belongs to the user, and writing here would overwrite the
    // typed date.
    if (!Decision_IsReceiptDate(a_gr))
        Grid_SetNamed(a_gr, QStringLiteral("DECISION"), Lot_Decision(verdicts));
}

bool Decimals_FromOption(const QString& optionText, int* decimals)
{
    const QString t = optionText.trimmed();
    if (t.isEmpty()) {
        *decimals = 2;
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    // Refused text, such as "10" or "abc", leaves *decimals as the caller set it.
    if (!ok || n < -1 || n > 9)
        return false;
    *decimals = n;
    return true;
}
