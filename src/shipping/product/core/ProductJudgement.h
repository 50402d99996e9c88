#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// Verdicts and rules of a product inspection that hold without a display or a database: the fresh-concrete judgement
// of a lot, the strength judgement of one age grid, the roll-up into the lot's and the delivery's result, how a
// delivery is cut into lots and how they are numbered, the specimen rows and test dates of the strength tabs, the
// standards a mix code gives, and the option values that steer all of it. The form reads its cells into these value
// objects, calls once and copies the result back; nothing here keeps state between calls.

namespace shipping {

struct ProductOptionSet;

// ---- Options of the product's set that the judgement reads ------------------------------------------------------

// Reads one value of a loaded option set by group and name; empty when the set has no such value.
using OptionLookup = std::function<QString(const QString& group, const QString& name)>;

// The digit rule of an average as a format text: "%5." + code + "f" ("2자리" -> "%5.2f", "정수5" -> "%5.0f").
QString averageFormat(const QString& digitRule);
// The decimals an average is rounded to under a digit rule (the digit in its format).
int averageDecimals(const QString& digitRule);
// The leading whole number of an option value ("2회시험" -> 2, "9" -> 9); 0 when the text does not begin with one.
int leadingCount(const QString& value);
// A test count per lot: the leading number, 0 or none counting as 1.
int testCount(const QString& value);

// What the judgement and the lot command take from the set: reading columns shown, digit rules of the averages, the
// lot options and the specimen counts of the strength tabs.
struct InspectionRules
{
    int slumpTests = 1;    // shown SLUMP_1..SLUMP_3 columns (1 to 3)
    int airTests = 1;      // shown AIR_1..AIR_3 columns (1 to 3)
    int chlorideTests = 1; // shown YUMHWAMUL_1..YUMHWAMUL_4 columns (1 to 4)
    QString slumpRule;     // digit rules of group "품질항목평균소수점기준", e.g. "정수5", "1자리"
    QString airRule;
    QString chlorideRule;
    QString strengthRule;
    QString densityRule;        // empty hides the apparent-density columns
    QString lotSize;            // "자동로트크기" as stored ("450", "150" or empty)
    bool autoLotNumber = false; // "자동로트번호부여" = "사용함"
    // "강도시료개수설정_압축강도" / "_휨강도" of each tab by age ("28", "00", "7", "14", "91", "3"): the leading
    // number of the value; a missing age counts 0.
    QHash<QString, int> compressiveCounts;
    QHash<QString, int> flexuralCounts;
};

// The rules of a loaded set, read through its lookup (a missing value gives the fallbacks above).
InspectionRules inspectionRules(const OptionLookup& option);
// The same over a set read by Option_Load; an empty set gives every fallback.
InspectionRules inspectionRules(const ProductOptionSet& set);

// ---- Fresh-concrete judgement -------------------------------------------------------------------------------------

// The standards of a delivery (shipment row) and the reading texts of one lot (lot row), all columns as they stand;
// only the shown ones (InspectionRules) count.
struct FreshStandards
{
    QString slumpSt;     // SLUMP_ST, "150 ± 25"
    QString airGm;       // AIR_GM, "4.5 ± 1.5", "6 이하", "3 이상"
    QString yumhwamulSt; // YUMHWAMUL_ST, "0.30 이하"
};

struct FreshReadings
{
    std::array<QString, 3> slump;    // SLUMP_1..SLUMP_3
    std::array<QString, 3> air;      // AIR_1..AIR_3
    std::array<QString, 4> chloride; // YUMHWAMUL_1..YUMHWAMUL_4
};

struct FreshItem
{
    QString avg;      // <ITEM>_AVG: the rounded average in the item's format, empty without readings
    QString cnt;      // <ITEM>_CNT: the number of readings, "0" without any
    QString decision; // <ITEM>_DECISION: "합격", "불합격" or empty when not judged
    bool operator==(const FreshItem&) const = default;
};

struct FreshResult
{
    FreshItem slump;
    FreshItem air;
    FreshItem chloride;
    QString lotDecision; // LOT_DECISION
};

FreshResult Lot_JudgeFresh(const FreshStandards& standards, const FreshReadings& readings,
                           const InspectionRules& rules);

// ---- Strength judgement of one age grid ---------------------------------------------------------------------------

enum class StrengthKind {
    Strength, // "N": N1..N3, NAVG, N_DECISION
    Density,  // "P": P1..P3, PAVG
};

struct StrengthGrid
{
    QString age;                                  // digits of the grid's name: "28", "7", "3", "14", "91", "00"
    std::array<std::array<QString, 3>, 3> values; // rows 1..3 (specimen sets), columns 1..3 of the kind
};

struct StrengthResult
{
    std::array<QString, 3> rowMeans; // XAVG of rows 1..3 (empty for a mean of 0)
    QString mean;                    // XAVG of row 4: the mean of the non-zero row means, empty when none
    // The rest only for StrengthKind::Strength.
    std::array<QString, 4> decisions; // N_DECISION of rows 1..4; only row 4 can hold a verdict
    bool judged = false;              // the 28-day grid: KANGDO_DECISION takes `kangdoDecision`
    QString kangdoDecision;
    std::array<QString, 9> specimens; // KANGDO<age>_1..9: the specimen values in order, empty after the last
    QString copiedCount;              // KANGDO<age>_CNT
};

// The mean of a row's non-zero values in the rule's format; empty when every value is 0 or empty.
QString Kangdo_RowMean(const std::array<QString, 3>& values, const QString& digitRule);

// Row means, the mean of the non-zero row means, and at 28 days only the verdict against the nominal strength f of
// the mix code: with three row means or more each row mean against 0.85·f, with fewer each specimen against 0.85·f,
// then the mean against f. A nominal strength of 0 is not judged.
StrengthResult Kangdo_Judge(const QString& mixCode, StrengthKind kind, const StrengthGrid& grid,
                            const InspectionRules& rules);

// The lot-row slots of one age: every non-empty specimen text of the judged rows in order, in the strength format;
// the slots after the last value are emptied.
void Kangdo_CopyToLot(const StrengthGrid& grid, const InspectionRules& rules, StrengthResult& result);

// Lot-row column of a specimen slot: ("28", 1) -> "KANGDO28_1"; slot 0 gives the count column "KANGDO28_CNT".
QString kangdoSlotColumn(const QString& age, int slot);

// ---- Roll-up --------------------------------------------------------------------------------------------------------

// Empty while the strength verdict is empty; else "불합격" when either verdict fails, "합격" when either passes.
QString Lot_Decision(const QString& lotDecision, const QString& kangdoDecision);
// The delivery's DECISION from its lots' results: any "불합격" fails, else any "합격" passes, else empty.
QString Plan_Decision(const QStringList& lotResults);

// ---- Lots of a delivery ---------------------------------------------------------------------------------------------

struct LotSizes
{
    int count = 0;
    QList<double> sizes;
    QStringList sizeTexts; // LOT_SIZE texts ("450.00"); empty when the lot-size option is empty
};

// Lots of a shipped quantity: the size is the option's number, 450 when it reads as 0; as many lots as needed (at
// least one), the last taking the rest. A delivery that already has lots gets one lot of the whole quantity.
LotSizes lotSizes(double quantity, const QString& lotSizeOption, bool hasLots);

// The automatic lot number's prefix: the shipping date "YYYY-MM-DD" as "YYMMDD" and the plan number's integer value
// in at least three digits.
QString lotNumberPrefix(const QString& ordDt, const QString& ordNo);
// The numbers of n new lots after the grid's last lot number (empty when the grid has no lot).
QStringList lotNumbers(const QString& lastLotNo, const QString& ordDt, const QString& ordNo, int n);

// ---- Strength tabs ------------------------------------------------------------------------------------------------

// A mix whose strength part is present and not above 9 is flexural.
bool isFlexuralMix(const QString& mixCode);
// Specimen rows shown for a specimen count: count ÷ 3, one more for a remainder, all three for a count below 3.
int Kangdo_SampleRows(int specimenCount);
// The specimen count of a tab's age for the mix (flexural count for a flexural mix).
int specimenCount(const InspectionRules& rules, const QString& age, const QString& mixCode);
// The days of a strength tab: the digits of its caption ("28일강도" -> 28, "기타재령일강도(7)일" -> 7, none -> 0).
int tabCaptionDays(const QString& caption);
// The test date of an age: the shipping date stepped forward that many days; empty when the date is not a date.
QString testDate(const QString& ordDt, int days);

// ---- Standards of a delivery from its mix code -------------------------------------------------------------------

struct PlanStandards
{
    QString slumpSt;
    QString conGb;
    QString airGm;
    QString yumhwamulSt;
    bool operator==(const PlanStandards&) const = default;
};

// Fills each blank standard (blank after trimming) from the parsed mix code; a code without size, strength and
// slump leaves them as they are.
void Plan_DefaultStandards(const QString& mixCode, PlanStandards& standards);

} // namespace shipping
