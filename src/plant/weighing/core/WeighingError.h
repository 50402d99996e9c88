#pragma once

#include "plant/weighing/core/WeighingSlots.h"

#include <QString>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// The weighing error of each material and its verdict against the material's tolerance, per slot or per group sum.
// The one routine of every weighing check: what later checks do differently is a setting, not a copy.

namespace weighing {

// Site options read on every judgement.
inline const QString kCfgVerdictWords = QStringLiteral("0000000143");
inline const QString kCfgErrorDecimals = QStringLiteral("0000000145");

struct JudgeSettings
{
    int decimals = 0; // of the error: 0 or 1
    QString pass = QStringLiteral("합격");
    QString fail = QStringLiteral("불합격");
};
// Words by "0000000143": "양호" wins over "적합"; otherwise 합격/불합격.
void setVerdictWords(JudgeSettings& settings, const QString& option143);
// Decimals by "0000000145": 1 when the trimmed value is exactly "1", else 0.
int errorDecimals(const QString& option145);
// Both options of the department and site.
JudgeSettings judgeSettings(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// The two limits of a range tolerance ("-1~2", "3--2", "1,3", "-3-5" …), the numerically larger first. A part the
// text does not give stays empty ("-2" gives lower "-2" and no upper; "0.5" gives neither).
struct ToleranceLimits
{
    QString upper, lower;
};
ToleranceLimits Tolerance_Split(const QString& tolerance);
// The same parser under the name the dynamic-load check uses.
inline ToleranceLimits Tolerance_Parse(const QString& tolerance)
{
    return Tolerance_Split(tolerance);
}

// The tolerance as shown and judged: a text of one character (but a lone "±"), or a plain unsigned number ("2",
// "1.5", "10"), is a limit either side and gets a leading "±"; anything else stays as it is.
QString toleranceText(const QString& setText);

enum class Verdict { Keep, Pass, Fail }; // Keep: no verdict, the cell keeps its word

struct Judgement
{
    QString error; // "오차" text; empty when a field mix of 0 meets a weighed mass
    Verdict verdict = Verdict::Keep;
};
// One field mix F against one weighed mass M: E = (M − F) / F × 100, rounded half away from zero to the decimals and
// written with exactly that many; F = 0 with M = 0 is an error of 0, F = 0 with any other M has no error and fails.
Judgement judgeMass(double field, double measured, const QString& tolerance, const JudgeSettings& settings);

// The first cell whose text is no number ("S2.현장배합", "AD1.측정치").
using JudgeStatus = CellStatus;

// Which slots a check judges, where checks differ. The defaults are the weighing inspections': a slot takes part
// with a specified batch mix (a water with a field mix), and a group's sum stands in the column of its first slot that
// takes part. A weighed mass that is blank or "-" is no reading: its slot (and a sum it belongs to) gets no error and
// no verdict.
struct JudgeRules
{
    bool fieldRequired = false;    // a slot takes part only when it also has a field mix (the engine named it)
    bool measuredRequired = false; // a slot without a weighed mass also keeps its earlier error and verdict
    // The water slot whose column carries the water group's sum (-1: none, so no sum); unset: the first that takes
    // part.
    std::optional<int> waterFirst;
};
// Writes 오차 and 판정 of every used slot, group by group (AD, S, G, C, W, B), and replaces a group by its sum where
// the group's switch reads exactly "Y". A cell that holds no number stops the judgement; slots judged before keep
// their texts.
// With a batch volume (a check whose field mix is per m3), each weighed mass is first divided by it (a volume of 0
// counts as 1) and written into 측정치M3 ("#0.00" for admixtures, "#0" for the rest); that mass is judged, and a group
// sum adds those written texts.
JudgeStatus Error_Judge(WeighingAnalysis& analysis, const std::array<QString, kGroupCount>& sumSwitches,
                        const JudgeSettings& settings, std::optional<double> batchVolume = std::nullopt,
                        const JudgeRules& rules = {});
// The switches of a process-option set, in the order of judgeGroups().
std::array<QString, kGroupCount> sumSwitches(const WeighingOptions& options);

} // namespace weighing
