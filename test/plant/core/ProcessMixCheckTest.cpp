// The process-control log's check of the newest dynamic-load inspection: the sheet of a batch as the log fills it,
// its verdicts, the recomputed field mix of a batch, the batch summary of k_gr, and the inspection chosen on every
// backend.
#include "plant/processlog/core/ProcessMixCheck.h"

#include "WeighingTestSupport.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_process_mix_check_test {

using namespace processCheck;
using namespace weighing;
using namespace Qt::StringLiterals;
using weighingtest::slotAt;

namespace {

const QString kPass = u"합격"_s, kFail = u"불합격"_s;

const std::pair<const char*, const char*> kSet[] = {
    {"BJ1", "입도보정1"},   {"BJ2", "표면수단식1"}, {"BJ3", "표면수보정재료 - 시방배합재료"},
    {"BJ1_DECIMAL1", "1"},  {"BJ1_DECIMAL2", "0"},  {"BJ2_DECIMAL1", "1"},
    {"BJ2_DECIMAL2", "0"},  {"BJ3_DECIMAL1", "0"},  {"M3_DECIMAL1", "0"},
    {"WRATE_DECIMAL", "3"}, {"RATE_DECIMAL", "3"},  {"ERROR_C1", "2"},
    {"ERROR_C2", "2"},      {"ERROR_W1", "2"},      {"ERROR_S1", "3"},
    {"ERROR_S2", "3"},      {"ERROR_G1", "3"},      {"ERROR_AD1", "5"}};

WeighingSetup setupWith(const QString& bj1 = u"입도보정1"_s)
{
    WeighingSetup s;
    s.buMunCode = u"B01"_s;
    s.subsiteCd = u"S01"_s;
    s.productCd = u"P01"_s;
    for (const auto& [column, value] : kSet)
        s.options.set.values.insert(QString::fromUtf8(column), QString::fromUtf8(value));
    s.options.set.values.insert(u"BJ1"_s, bj1);
    s.judge = slotWords();
    return s;
}

// A batch of one cement, water, sand, gravel and admixture, weighed close to its mix.
WeighingRow batch(const QString& m3, std::initializer_list<std::pair<const char*, const char*>> changes = {})
{
    WeighingRow r;
    const std::pair<const char*, const char*> cells[] = {
        {"SERKE_NO", "D-01"}, {"SERKE_CD", "25-24-150"}, {"배합비", "25-24-150"}, {"M3", ""},
        {"CB1_C1", "320"},    {"CB1_W1", "165"},         {"CB1_S1", "800"},       {"CB1_G1", "900"},
        {"CB1_AD1", "2.00"},  {"MS_C1", "321"},          {"MS_W1", "165"},        {"MS_S1", "801"},
        {"MS_G1", "902"},     {"MS_AD1", "2.02"},        {"LBL_CEMENT1", "C"},    {"LBL_WATER1", "W"}};
    for (const auto& [column, text] : cells)
        r.set(QString::fromUtf8(column), QString::fromUtf8(text));
    r.set(u"M3"_s, m3);
    for (const auto& [column, text] : changes)
        r.set(QString::fromUtf8(column), QString::fromUtf8(text));
    return r;
}

AnalysisColumn judgedColumn(const QString& field, const QString& measured, const QString& tolerance)
{
    AnalysisColumn c;
    c.batch = field;
    c.field = field;
    c.measured = measured;
    c.tolerance = tolerance;
    return c;
}

} // namespace

TEST(ProcessMixCheck, SlotVerdictsRoundFirstAndReadRangesEitherWay)
{
    struct Case
    {
        const char* field;
        const char* measured;
        const char* tolerance;
        const char* error;
        const QString& verdict;
    };
    const QString none;
    const Case cases[] = {
        {"100", "102.4", "±2", "2", kPass}, {"100", "102.5", "±2", "3", kFail}, {"100", "97.5", "±2", "-3", kFail},
        {"100", "99", "-1~2", "-1", kPass}, {"100", "102", "-1~2", "2", kPass}, {"100", "103", "-1~2", "3", kFail},
        {"100", "98", "-1~2", "-2", kFail}, {"100", "99", "2~-1", "-1", kPass}, {"100", "102", "2~-1", "2", kPass},
        {"100", "103", "2~-1", "3", kFail}, {"100", "98", "2~-1", "-2", kFail}, {"100", "110", "±10", "10", kPass},
        {"100", "103", "±", "3", none}, // an empty admixture tolerance shows "±": error, no verdict
        {"0", "5", "±2", "", kFail},    // a weighed mass against no field mix fails
        {"100", "", "±2", "", none},    // no weighed mass: not judged
        {"", "100", "±2", "", none},    // no field mix (the engine did not use it): not judged
    };
    for (const Case& c : cases) {
        WeighingAnalysis a;
        slotAt(a, "C1") =
            judgedColumn(QString::fromUtf8(c.field), QString::fromUtf8(c.measured), QString::fromUtf8(c.tolerance));
        slotAt(a, "C1").batch = u"100"_s;
        ASSERT_TRUE(Error_Judge(a, {}, slotWords(), std::nullopt, judgeRules(-1)).ok);
        const std::string label = std::string(c.measured) + " " + c.tolerance;
        EXPECT_EQ(slotAt(a, "C1").error, QString::fromUtf8(c.error)) << label;
        EXPECT_EQ(slotAt(a, "C1").verdict, c.verdict) << label;
    }
}

TEST(ProcessMixCheck, CementGroupIsJudgedOnceInItsFirstColumn)
{
    WeighingAnalysis a;
    slotAt(a, "C1") = judgedColumn(u"300"_s, u"303"_s, u"±2"_s);
    slotAt(a, "C2") = judgedColumn(u"100"_s, u"99"_s, u"±2"_s);
    WeighingOptions options;
    options.set.values.insert(u"SUMC_DIV"_s, u"Y"_s);
    ASSERT_TRUE(Error_Judge(a, sumSwitches(options), slotWords(), std::nullopt, judgeRules(-1)).ok);
    // 402 against 400 is 0.5 %, rounded half away from zero.
    EXPECT_EQ(slotAt(a, "C1").error, u"1"_s);
    EXPECT_EQ(slotAt(a, "C1").verdict, kPass);
    EXPECT_EQ(slotAt(a, "C2").error + slotAt(a, "C2").verdict, QString());
}

TEST(ProcessMixCheck, TheSheetShowsTolerancesAndBatchMixByTheLogsRules)
{
    WeighingOptions options;
    const std::pair<const char*, const char*> tolerances[] = {
        {"ERROR_C1", "2"}, {"ERROR_C2", "10"}, {"ERROR_C3", "1.5"}, {"ERROR_B1", "-1~2"},
        {"ERROR_S1", "3"}, {"ERROR_S2", ""},   {"ERROR_AD1", ""},   {"ERROR_AD2", "±2"}};
    for (const auto& [column, value] : tolerances)
        options.set.values.insert(QString::fromUtf8(column), QString::fromUtf8(value));
    options.set.values.insert(u"C1"_s, u"OPC"_s);
    const std::pair<const char*, const char*> shown[] = {{"C1", "±2"}, {"C2", "±10"}, {"C3", "±1.5"}, {"B1", "-1~2"},
                                                         {"S1", "±3"}, {"S2", "±"},   {"AD1", "±"},   {"AD2", "±2"}};
    struct Volume
    {
        const char* m3;
        const char* c1;
        const char* ad1;
    };
    // No volume, or 0, is one cubic metre; admixtures keep up to three decimals.
    for (const Volume& v : {Volume{"2", "640", "4.69"}, Volume{"", "320", "2.345"}, Volume{"0", "320", "2.345"}}) {
        WeighingAnalysis a;
        const WeighingRow row =
            batch(QString::fromUtf8(v.m3), {{"CB1_AD1", "2.345"}, {"LBL_CEMENT1", ""}, {"LBL_WATER1", ""}});
        ASSERT_TRUE(FillAnalysisGrid(row, options, a, sheetRules()).ok);
        EXPECT_EQ(slotAt(a, "C1").batch, QString::fromUtf8(v.c1)) << v.m3;
        EXPECT_EQ(slotAt(a, "AD1").batch, QString::fromUtf8(v.ad1)) << v.m3;
        EXPECT_EQ(slotAt(a, "C1").perM3, u"320"_s);
        EXPECT_EQ(slotAt(a, "C2").batch, QString());  // no specified mix
        EXPECT_EQ(slotAt(a, "C1").symbol, QString()); // the batch's own symbols, never the set's
        for (const auto& [slot, text] : shown)
            EXPECT_EQ(slotAt(a, slot).tolerance, QString::fromUtf8(text)) << slot;
    }
}

TEST(ProcessMixCheck, BatchSummaryCountsEveryJudgedSlotAndShowsThreeAdmixtures)
{
    MixCheckBatch failingFifth;
    slotAt(failingFifth.sheet, "C1").error = u"1"_s;
    slotAt(failingFifth.sheet, "C1").verdict = kPass;
    for (int n = 1; n <= 5; ++n) {
        AnalysisColumn& ad = failingFifth.sheet.slot[size_t(kAD1 + n)]; // AD2 … AD6: renumbered 1 … 3
        ad.error = QString::number(n);
        ad.verdict = n == 5 ? kFail : kPass;
    }
    MixCheckBatch passing;
    slotAt(passing.sheet, "S1").error = u"-2"_s;
    slotAt(passing.sheet, "S1").verdict = kPass;
    MixCheckBatch unweighed; // nothing measured: no errors, no verdicts

    struct Words
    {
        const char* option;
        const char* pass;
        const char* fail;
    };
    for (const Words& w :
         {Words{"", "합격", "불합격"}, Words{"적합/부적합", "적합", "부적합"}, Words{"양호/적합", "양호", "불량"}}) {
        const auto k =
            mixCheckSummary({failingFifth, passing, unweighed}, QString::fromUtf8(w.option), u"2026-03-04"_s);
        EXPECT_EQ(k.value(u"작업일자"_s), u"2026-03-04"_s);
        EXPECT_EQ(k.value(u"1회판정"_s), QString::fromUtf8(w.fail)) << w.option;
        EXPECT_EQ(k.value(u"2회판정"_s), QString::fromUtf8(w.pass)) << w.option;
        EXPECT_EQ(k.value(u"3회판정"_s), QString()) << w.option;
    }
    const auto k = mixCheckSummary({failingFifth, passing, unweighed}, QString(), u"2026-03-04"_s);
    EXPECT_EQ(k.value(u"1회C1"_s), u"1"_s);
    EXPECT_EQ(k.value(u"1회AD1"_s) + k.value(u"1회AD2"_s) + k.value(u"1회AD3"_s), u"123"_s);
    EXPECT_FALSE(k.contains(u"1회AD4"_s));
    EXPECT_EQ(k.value(u"2회S1"_s), u"-2"_s);
    // Batches the inspection does not have are cleared, every cell present.
    for (int n = 3; n <= 5; ++n)
        for (const QString& cell : {u"C1"_s, u"G4"_s, u"AD1"_s, u"AD3"_s, u"판정"_s}) {
            const QString name = QString::number(n) + u"회"_s + cell;
            ASSERT_TRUE(k.contains(name)) << name.toStdString();
            EXPECT_EQ(k.value(name), QString()) << name.toStdString();
        }
}

TEST(ProcessMixCheck, BatchFieldMixTakesTheVolumeTheSlotNamesAndTheWatersOfTheEngine)
{
    const WeighingSetup setup = setupWith();
    // No volume and a volume of 0 are one cubic metre for the engine.
    MixCheckBatch one = mixCheckBatch(setup, batch(u"1"_s));
    ASSERT_TRUE(one.ok()) << one.badField.toStdString();
    for (const QString& m3 : {QString(), u"0"_s}) {
        const MixCheckBatch b = mixCheckBatch(setup, batch(m3));
        for (int s = 0; s < kSlotCount; ++s)
            EXPECT_EQ(b.sheet.slot[size_t(s)].field, one.sheet.slot[size_t(s)].field) << m3.toStdString() << s;
    }
    EXPECT_EQ(slotAt(one.sheet, "C1").field, u"320"_s);

    // Two cubic metres: the water rows are the engine's water per m3 and its batch water.
    MixCheckBatch two = mixCheckBatch(setup, batch(u"2"_s, {{"MS_C1", "646"}, {"MS_W1", "330"}, {"MS_W3", "40"}}));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(slotAt(two.sheet, "W1").perM3, u"165"_s);
    EXPECT_EQ(slotAt(two.sheet, "W1").batch, u"330"_s);
    EXPECT_EQ(slotAt(two.sheet, "C1").field, u"640"_s);
    EXPECT_EQ(slotAt(two.sheet, "C1").error, u"1"_s);
    EXPECT_EQ(slotAt(two.sheet, "C1").verdict, kPass);
    // No recovered water in the mix: its weighed mass is cleared, never judged.
    EXPECT_EQ(slotAt(two.sheet, "W3").measured, QString());
    EXPECT_EQ(slotAt(two.sheet, "W3").error + slotAt(two.sheet, "W3").verdict, QString());
    // An admixture weighed but not in the mix, and a sand in the mix but not weighed: neither is judged.
    MixCheckBatch partial = mixCheckBatch(setup, batch(u"1"_s, {{"MS_AD3", "1"}, {"MS_S1", ""}}));
    EXPECT_EQ(slotAt(partial.sheet, "AD3").error + slotAt(partial.sheet, "AD3").verdict, QString());
    EXPECT_EQ(slotAt(partial.sheet, "S1").error + slotAt(partial.sheet, "S1").verdict, QString());
    EXPECT_FALSE(slotAt(partial.sheet, "S1").field.isEmpty());

    // The first cement slot empty, the second used: its field mix lands in its own column.
    MixCheckBatch second =
        mixCheckBatch(setup, batch(u"1"_s, {{"CB1_C1", ""}, {"CB1_C2", "320"}, {"MS_C1", ""}, {"MS_C2", "321"}}));
    EXPECT_EQ(slotAt(second.sheet, "C1").field, QString());
    EXPECT_EQ(slotAt(second.sheet, "C2").field, u"320"_s);
    EXPECT_EQ(slotAt(second.sheet, "C2").error, u"0"_s);
}

TEST(ProcessMixCheck, TheGradingCorrectionDecidesWhatTheBatchIsComputedFrom)
{
    // Two sands of 500 and 300 with usage ratios of half each, and a moisture for the first sand.
    const auto sands = [](const char* a0, const char* c0) {
        return batch(u"1"_s, {{"CB1_S1", "500"},
                              {"CB1_S2", "300"},
                              {"SG1_BI", "50"},
                              {"SG2_BI", "50"},
                              {"A0", a0},
                              {"C0", c0},
                              {"MS_S1", ""}});
    };
    // A set without a correction still computes.
    const MixCheckBatch plain = mixCheckBatch(setupWith(QString()), sands("0", "0"));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.sheet.slot[size_t(kC1)].field, u"320"_s);
    EXPECT_EQ(plain.sheet.slot[size_t(kS1)].field, u"500"_s);
    // "입도보정4" splits the sands by their usage ratios; other corrections keep them as designed.
    const MixCheckBatch ratios = mixCheckBatch(setupWith(u"입도보정4"_s), sands("0", "0"));
    EXPECT_EQ(ratios.sheet.slot[size_t(kS1)].field, ratios.sheet.slot[size_t(kS1 + 1)].field);
    EXPECT_NE(mixCheckBatch(setupWith(), sands("0", "0")).sheet.slot[size_t(kS1)].field,
              ratios.sheet.slot[size_t(kS1)].field);
    // The cross-content corrections ("입도보정7", "7-1", "7-2") take no 5-mm value but the moisture.
    for (const QString& bj1 : {u"입도보정7"_s, u"입도보정7-1"_s, u"입도보정7-2"_s}) {
        const WeighingSetup s = setupWith(bj1);
        const QString base = mixCheckBatch(s, sands("0", "0")).sheet.slot[size_t(kS1)].field;
        EXPECT_EQ(mixCheckBatch(s, sands("10", "0")).sheet.slot[size_t(kS1)].field, base) << bj1.toStdString();
        EXPECT_NE(mixCheckBatch(s, sands("0", "5")).sheet.slot[size_t(kS1)].field, base) << bj1.toStdString();
    }
    // The standard fineness modulus is asked, once per batch with its design, under "입도보정6" only.
    for (const QString& bj1 : {u"입도보정6"_s, u"입도보정1"_s, u"입도보정4"_s}) {
        WeighingSetup s = setupWith(bj1);
        QStringList asked;
        s.standardFM = [&asked](const FieldMixDesignKey& key) {
            asked << key.serkeNo + u"/"_s + key.serkeCd;
            return u"2.8"_s;
        };
        EXPECT_TRUE(mixCheckBatch(s, sands("0", "0")).ok());
        EXPECT_EQ(asked, bj1 == u"입도보정6" ? QStringList{u"D-01/25-24-150"_s} : QStringList{}) << bj1.toStdString();
    }
}

TEST(ProcessMixCheck, ACellThatHoldsNoNumberLeavesThatBatchWithoutFieldMixAndVerdicts)
{
    const WeighingSetup setup = setupWith();
    const std::pair<const char*, const char*> refused[] = {
        {"MS_C1", "C1.측정치"}, {"CB1_S1", "CB1_S1"}, {"AD_WATER", "AD_WATER"}, {"A0", "S1.A"}};
    for (const auto& [column, field] : refused) {
        const MixCheckBatch b = mixCheckBatch(setup, batch(u"1"_s, {{column, "12a"}}));
        EXPECT_FALSE(b.ok()) << column;
        EXPECT_EQ(b.badField, QString::fromUtf8(field)) << column;
        EXPECT_EQ(b.badText, u"12a"_s) << column;
        for (const AnalysisColumn& c : b.sheet.slot)
            EXPECT_EQ(c.field + c.error + c.verdict, QString()) << column;
    }
}

// --- the inspection chosen, on every backend --------------------------------------------------------------------

namespace {

const QString kDept = u"B01"_s, kSite = u"S01"_s;

class MixCheckDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        plant::WeighingTables t;
        t.table = u"QM_QCC_0010"_s;
        t.detailTable = u"QM_QCC_0010_DETAIL"_s;
        t.rowSequence = u"QCC_0010_02"_s;
        t.rowSequencePrefix = u"QCC10S"_s;
        plant::registerWeighingCheckProcedures(t);
        QStringList columns{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s, u"OPTION_CD"_s, u"AYN"_s};
        QVariantList values{kDept, kSite, u"P01"_s, u"OPT1"_s, u"7"_s, u"Y"_s};
        for (const auto& [column, value] : kSet) {
            columns << QString::fromUtf8(column);
            values << QString::fromUtf8(value);
        }
        db->exec("INSERT INTO QM_QCC_0007 (" + columns.join(", ") + ") VALUES (" +
                     QStringList(columns.size(), u"?"_s).join(", ") + ")",
                 values);
    }
    void option(const QString& code, const QString& value)
    {
        db->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?",
                 {kDept, kSite, code});
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {kDept, kSite, code, value});
    }
    // An inspection with `batches` batch rows; the batch numbers in `failing` weigh their cement 10 % over.
    void inspection(const QString& inCd, const QString& product, const QString& date, const QString& lot, int batches,
                    const QList<int>& failing = {})
    {
        db->exec("INSERT INTO QM_QCC_0010 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, OPTION_CD) "
                 "VALUES (?, ?, ?, ?, ?, ?, '7')",
                 {kDept, kSite, product, inCd, date, lot});
        for (int n = 1; n <= batches; ++n)
            db->exec("INSERT INTO QM_QCC_0010_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ORDNO, "
                     "INSPT_TIME, SERKE_NO, SERKE_CD, M3, CB1_C1, CB1_W1, CB1_S1, CB1_G1, MS_C1, MS_W1, MS_S1, MS_G1) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 'D-01', '25-24-150', '2', '320', '165', '800', '900', ?, '330', "
                     "'1600', '1800')",
                     {kDept, kSite, product, inCd, inCd + QString::number(n), n,
                      u"%1:00"_s.arg(8 + n, 2, 10, QChar('0')), failing.contains(n) ? u"704"_s : u"641"_s});
    }
    MixCheck fill(const QString& date, const QString& lot = QString())
    {
        return DynLoad_Fill(*db, kDept, kSite, u"P01"_s, date, lot);
    }
};

} // namespace

TEST_P(MixCheckDb, TheNewestInspectionOfTheLogsDateOrLotIsChecked)
{
    inspection(u"I1"_s, u"P01"_s, u"2026-03-01"_s, u"L1"_s, 1);
    inspection(u"I2"_s, u"P01"_s, u"2026-03-03"_s, u"L2"_s, 1);
    inspection(u"I3"_s, u"P02"_s, u"2026-03-03"_s, u"L2"_s, 6, {2}); // another product: chosen all the same
    inspection(u"I4"_s, u"P01"_s, u"2026-03-09"_s, u"L1"_s, 1);

    // Date mode (no option, or any other value): never a later inspection; on one date the greater code.
    for (const QString& mode : {QString(), u"작업일자"_s}) {
        option(kCfgSourceMode, mode);
        EXPECT_EQ(fill(u"2026-03-05"_s).inspectionCode, u"I3"_s);
        EXPECT_EQ(fill(u"2026-03-02"_s, u"L1"_s).inspectionCode, u"I1"_s);
        EXPECT_EQ(fill(u"2026-02-28"_s).inspectionCode, QString());
    }
    const MixCheck c = fill(u"2026-03-05"_s);
    EXPECT_EQ(c.inspectionDate, u"2026-03-03"_s);
    EXPECT_EQ(c.summary.value(u"작업일자"_s), u"2026-03-03"_s);
    // Six batches: five are checked; the second weighed its cement 10 % over.
    ASSERT_EQ(c.batches.size(), 5);
    EXPECT_EQ(c.firstBadBatch(), -1);
    EXPECT_EQ(c.batches[1].row.value(u"INSPT_TIME"_s), u"10:00"_s);
    EXPECT_EQ(c.summary.value(u"1회C1"_s), u"0"_s);
    EXPECT_EQ(c.summary.value(u"1회판정"_s), kPass);
    EXPECT_EQ(c.summary.value(u"2회C1"_s), u"10"_s);
    EXPECT_EQ(c.summary.value(u"2회판정"_s), kFail);
    EXPECT_EQ(c.summary.value(u"5회판정"_s), kPass);
    option(kCfgBatchWords, u"적합/부적합"_s);
    EXPECT_EQ(fill(u"2026-03-05"_s).summary.value(u"2회판정"_s), u"부적합"_s);
    EXPECT_EQ(slotAt(fill(u"2026-03-05"_s).batches[1].sheet, "C1").verdict, kFail); // the slot keeps its words

    // Lot mode: the lot's newest; a log without a lot number only clears.
    option(kCfgSourceMode, kLotMode);
    EXPECT_EQ(fill(u"2026-03-02"_s, u"L1"_s).inspectionCode, u"I4"_s);
    EXPECT_EQ(fill(u"2026-03-02"_s, u"L2"_s).inspectionCode, u"I3"_s);
    const MixCheck blank = fill(u"2026-03-05"_s, u" "_s);
    EXPECT_EQ(blank.inspectionCode, QString());
    EXPECT_TRUE(blank.batches.isEmpty());
    EXPECT_EQ(blank.summary.value(u"작업일자"_s) + blank.summary.value(u"1회판정"_s), QString());
}

TEST_P(MixCheckDb, TheWorkGridsShowTheCheck)
{
    inspection(u"I1"_s, u"P01"_s, u"2026-03-01"_s, u"L1"_s, 2, {2});
    const MixCheck c = fill(u"2026-03-01"_s);
    QcGridModel d, e, f, g, h, i, k, J;
    MixCheckGrids_Layout(d, e, f, g, h, i);
    EXPECT_EQ(i.rowCount(), 41);
    EXPECT_EQ(i.colCount(), 29);
    EXPECT_EQ(d.rowCount(), 6);
    EXPECT_EQ(Grid_GetCellByRow(i, 1, u"측정치3"_s), u"측 정 치(㎏)"_s);
    // The batch grid's order: the water ratios and the remark ahead of the aggregate ratios, the design number behind
    // the row code.
    const QStringList cols = d.columnHeaders();
    EXPECT_LT(cols.indexOf(u"W3_BI"_s), cols.indexOf(u"REMARK"_s));
    EXPECT_LT(cols.indexOf(u"REMARK"_s), cols.indexOf(u"SG1_BI"_s));
    EXPECT_EQ(cols.indexOf(u"SERKE_NO"_s), cols.indexOf(u"SUB_IN_CD"_s) + 1);

    k.setColCount(4);
    k.setRowCount(3);
    k.setColumnHeaders({u"[1,1]=작업일자"_s, u"[2,1]=2회C1"_s, u"[3,1]=2회판정"_s, u"[1,2]=관리주기"_s});
    k.setCellText(1, 2, u"1회/일"_s);
    J.setColCount(2);
    J.setRowCount(2);
    J.setColumnHeaders({QString(), u"작업일자"_s});
    J.setRowHeaders({QString(), u"고형분율오전"_s});
    MixCheck_Show(c, d, e, f, g, h, i, k, &J);
    EXPECT_EQ(Grid_GetCellByCol(d, u"INSPT_TIME"_s, 2), u"10:00"_s);
    EXPECT_TRUE(d.hasCheckBox(Grid_ColByName(d, u"삭제"_s), 2));
    EXPECT_FALSE(d.hasCheckBox(Grid_ColByName(d, u"삭제"_s), 3));
    EXPECT_EQ(Grid_GetCellByRow(i, Grid_ColByName(i, u"C1"_s), u"오차2"_s), u"10"_s);
    EXPECT_EQ(Grid_GetCellByRow(i, Grid_ColByName(i, u"C1"_s), u"판정2"_s), kFail);
    EXPECT_EQ(Grid_GetCellByRow(i, Grid_ColByName(i, u"C1"_s), u"출력기호3"_s), QString());
    EXPECT_EQ(Grid_GetNamed(k, u"작업일자"_s), u"2026-03-01"_s);
    EXPECT_EQ(Grid_GetNamed(k, u"2회C1"_s), u"10"_s);
    EXPECT_EQ(Grid_GetNamed(k, u"2회판정"_s), kFail);
    EXPECT_EQ(Grid_GetNamed(k, u"관리주기"_s), u"1회/일"_s); // the caller's
    EXPECT_EQ(Grid_GetCellByRow(J, 1, u"고형분율오전"_s), u"2026-03-01"_s);
}

// A batch print checks all its logs at once: each log keeps its own inspection (by date or by lot), and one inspection
// shared by several logs gives each the same check.
TEST_P(MixCheckDb, LogsCheckedTogetherEachGetTheirOwnInspection)
{
    inspection(u"I1"_s, u"P01"_s, u"2026-03-01"_s, u"L1"_s, 2, {2});
    inspection(u"I2"_s, u"P01"_s, u"2026-03-03"_s, u"L2"_s, 1);
    inspection(u"I3"_s, u"P01"_s, u"2026-03-05"_s, u"L1"_s, 3, {1});

    struct Case
    {
        QString mode;
        QList<LogDay> logs;
        QStringList inspections; // each log's, in order
    };
    const QList<Case> cases = {
        {QString(),
         {{u"2026-03-04"_s, {}},
          {u"2026-03-01"_s, {}},
          {u"2026-02-01"_s, {}},
          {u"2026-03-09"_s, {}},
          {u"2026-03-02"_s, {}},
          {u"2026-03-04"_s, {}}},
         {u"I2"_s, u"I1"_s, QString(), u"I3"_s, u"I1"_s, u"I2"_s}},
        {kLotMode,
         {{u"2026-03-02"_s, u"L2"_s},
          {u"2026-03-02"_s, u" "_s},
          {u"2026-03-02"_s, u"L1"_s},
          {u"2026-03-02"_s, u"L9"_s}},
         {u"I2"_s, QString(), u"I3"_s, QString()}},
    };
    for (const Case& c : cases) {
        option(kCfgSourceMode, c.mode);
        const QList<MixCheck> all = DynLoad_FillAll(*db, kDept, kSite, u"P01"_s, c.logs);
        ASSERT_EQ(all.size(), c.logs.size());
        for (int n = 0; n < c.logs.size(); ++n) {
            SCOPED_TRACE(u"log %1 of %2 / %3"_s.arg(n).arg(c.logs[n].date, c.logs[n].lotNo).toStdString());
            const MixCheck alone = fill(c.logs[n].date, c.logs[n].lotNo);
            EXPECT_EQ(all[n].inspectionCode, c.inspections[n]);
            EXPECT_EQ(all[n].inspectionCode, alone.inspectionCode);
            EXPECT_EQ(all[n].inspectionDate, alone.inspectionDate);
            EXPECT_EQ(all[n].batches.size(), alone.batches.size());
            EXPECT_EQ(all[n].summary, alone.summary);
        }
    }
    // The batch verdicts of each inspection are its own.
    option(kCfgSourceMode, QString());
    const QList<MixCheck> all = DynLoad_FillAll(*db, kDept, kSite, u"P01"_s,
                                                {{u"2026-03-01"_s, {}}, {u"2026-03-03"_s, {}}, {u"2026-03-05"_s, {}}});
    EXPECT_EQ(all[0].summary.value(u"2회판정"_s), kFail);
    EXPECT_EQ(all[0].summary.value(u"1회판정"_s), kPass);
    EXPECT_EQ(all[1].summary.value(u"1회판정"_s), kPass);
    EXPECT_EQ(all[1].summary.value(u"2회판정"_s), QString());
    EXPECT_EQ(all[2].summary.value(u"1회판정"_s), kFail);
    EXPECT_EQ(all[2].summary.value(u"3회판정"_s), kPass);
}

QC_INSTANTIATE_DB_SUITE(MixCheckDb);

} // namespace plant_process_mix_check_test
