// The production mix check: masses judged per m3 (the batch volume divides them), the field mix of one m3 with
// its waters per batch, the inspection cycle of a shipping date, the report's pages and columns, and its records
// through the weighing family's procedures on every backend.
#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/ProductionMixReport.h"
#include "plant/weighing/core/WeighingError.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "plant/weighing/core/WeighingFills.h"

#include "WeighingTestSupport.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"

#include <gtest/gtest.h>

namespace plant_production_mix_test {

using namespace weighing;
using namespace Qt::StringLiterals;
using weighingtest::q;
using weighingtest::slotAt;

namespace {

// Every setting other than the decimals keeps its default, so an expected error text depends on d
// alone.
JudgeSettings decimals(int d)
{
    JudgeSettings s;
    s.decimals = d;
    return s;
}

// One switch text per judge group, in the order of judgeGroups(). Groups other than S stay empty,
// which means they are judged slot by slot; sumS reaches only the S entry.
std::array<QString, kGroupCount> switches(const char* sumS = "")
{
    std::array<QString, kGroupCount> out;
    for (int g = 0; g < kGroupCount; ++g)
        if (judgeGroups()[g].group == SlotGroup::S)
            out[g] = q(sumS);
    return out;
}

// The texts of one slot as a screen would hold them: the masses are strings, so an empty or "-"
// reading can be written as a case too.
struct SlotCells
{
    const char* slot;
    const char* batch; // 시방배합
    const char* field; // 현장배합
    const char* measured;
    const char* tolerance;
};

// Slots that are not listed keep their default empty texts. Each entry is found by its slot name,
// so the order of the list does not matter.
WeighingAnalysis analysisOf(std::initializer_list<SlotCells> cells)
{
    WeighingAnalysis a;
    for (const SlotCells& c : cells) {
        AnalysisColumn& s = slotAt(a, c.slot);
        s.batch = q(c.batch);
        s.field = q(c.field);
        s.measured = q(c.measured);
        s.tolerance = q(c.tolerance);
    }
    return a;
}

} // namespace

// Each weighed mass is brought to one m3 before it is judged; the written per-m3 text is what a group sum adds.
TEST(ProductionMixJudge, MassesAreJudgedPerCubicMetre)
{
    // The error comes from the unrounded mass per m3 and is itself rounded before it meets the
    // limits. For C1, 1000 / 3 = 333.33 is written as 333 and its error of 1.01 % rounds to 1,
    // which ±1 still accepts. For AD1, 12.3456 / 2.5 = 4.93824 is written as 4.94 and is 1.235 %
    // low, so -1.2 passes ±1.5 and fails ±1.
    const struct
    {
        const char* slot;
        double volume;
        const char* field;
        const char* measured;
        int d;
        const char* tolerance;
        const char* perM3;
        const char* error;
        const char* verdict;
    } cases[] = {
        {"AD1", 2.5, "5.00", "12.3456", 1, "±1.5", "4.94", "-1.2", "합격"}, // admixtures with two decimals
        {"AD1", 2.5, "5.00", "12.3456", 1, "±1", "4.94", "-1.2", "불합격"},
        {"C1", 3, "330", "1000", 0, "±1", "333", "1", "합격"}, // the rounded error, inclusive limits
        {"C1", 0, "330", "333", 0, "±1", "333", "1", "합격"},  // a volume of 0 counts as 1 m3
        {"C1", 2, "330", "", 0, "±1", "", "", ""},             // nothing weighed: no reading, no verdict
        {"C1", 2, "0", "-", 0, "±1", "", "", ""},              // not even for a field mix of 0
        {"G1", 2, "900", "1830", 1, "-2~3", "915", "1.7", "합격"},
    };
    for (const auto& c : cases) {
        // The specified mix and the field mix get the same text, because these cases vary only the
        // field mix, the mass, the volume and the limits. A new analysis for each case keeps
        // earlier results out.
        WeighingAnalysis a = analysisOf({{c.slot, c.field, c.field, c.measured, c.tolerance}});
        ASSERT_TRUE(Error_Judge(a, switches(), decimals(c.d), c.volume).ok);
        const AnalysisColumn& s = slotAt(a, c.slot);
        // The slot alone does not identify a case, as C1 appears several times, so a failure
        // message also gives the mass and the volume.
        const std::string where = std::string(c.slot) + " " + c.measured + " / " + std::to_string(c.volume);
        EXPECT_EQ(s.measuredPerM3, q(c.perM3)) << where;
        EXPECT_EQ(s.error, q(c.error)) << where;
        EXPECT_EQ(s.verdict, q(c.verdict)) << where;
    }

    // The family's own check has no per-m3 row: the mass is judged as weighed.
    WeighingAnalysis asWeighed = analysisOf({{"C1", "330", "330", "1000", "±1"}});
    // Leaving out the volume is not the same as passing 0 or 1: no per-m3 text is written at all.
    // The 1000 is compared with 330 directly, (1000 - 330) / 330 = 203 %.
    ASSERT_TRUE(Error_Judge(asWeighed, switches(), decimals(0)).ok);
    EXPECT_TRUE(slotAt(asWeighed, "C1").measuredPerM3.isEmpty());
    EXPECT_EQ(slotAt(asWeighed, "C1").error, "203");
}

TEST(ProductionMixJudge, AGroupSumAddsTheRoundedPerCubicMetreTexts)
{
    // Over 2 m3 the masses are 606.6 and 197.6, written as 607 and 198. Both fall on the side
    // where rounding raises the sum, so the result shows which of the two values was added.
    WeighingAnalysis a = analysisOf({{"S1", "1200", "600", "1213.2", "±1"}, {"S2", "400", "200", "395.2", "±1"}});
    // A verdict left from an earlier judgement. The sum reports on the first slot of the group, so
    // S2 must come back with this text cleared rather than kept.
    slotAt(a, "S2").verdict = q("old");
    ASSERT_TRUE(Error_Judge(a, switches("Y"), decimals(1), 2.0).ok);
    EXPECT_EQ(slotAt(a, "S1").measuredPerM3, "607");
    EXPECT_EQ(slotAt(a, "S2").measuredPerM3, "198");
    // (607 + 198 - 800) / 800 = 0.625 → 0.6; the unrounded masses (606.6 + 197.6) would give 0.5.
    EXPECT_EQ(slotAt(a, "S1").error, "0.6");
    // The group's 0.6 is held against the ±1 limit, and the one verdict on S1 stands for both
    // slots.
    EXPECT_EQ(slotAt(a, "S1").verdict, "합격");
    EXPECT_TRUE(slotAt(a, "S2").error.isEmpty());
    EXPECT_TRUE(slotAt(a, "S2").verdict.isEmpty());
    EXPECT_EQ(slotAt(a, "S2").measuredPerM3, "198") << "the per-m3 mass of a summed slot stays";

    // Per slot when the switch is not exactly "Y".
    for (const char* sw : {"y", " Y", ""}) {
        // Judged alone, each slot uses its unrounded mass: 6.6 / 600 = 1.1 and -2.4 / 200 = -1.2.
        // The written texts 607 and 198 would give 1.2 and -1.0, so these numbers also tell the
        // two paths apart.
        WeighingAnalysis b = analysisOf({{"S1", "1200", "600", "1213.2", "±1"}, {"S2", "400", "200", "395.2", "±1"}});
        ASSERT_TRUE(Error_Judge(b, switches(sw), decimals(1), 2.0).ok);
        EXPECT_EQ(slotAt(b, "S1").error, "1.1") << sw;
        EXPECT_EQ(slotAt(b, "S2").error, "-1.2") << sw;
    }
}

namespace {

// TOTAL_AD and SEND_M3_DECIMAL are set only so that a test can see them withheld from the engine
// in the per-m3 mode and passed on in the other. The ERROR_ options are bare numbers that the
// analysis grid turns into limits.
WeighingSetup perM3Setup()
{
    WeighingSetup s;
    s.perCubicMetre = true;
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // plain braces after it are then converted to the same pair of const char*.
    for (const auto& [k, v] : {std::pair{"BJ1", "입도보정1"},
                               {"TOTAL_AD", "혼화제포함함"},
                               {"SEND_M3_DECIMAL", "1"},
                               {"ERROR_C1", "3"},
                               {"ERROR_S1", "2.5"}})
        s.options.set.values.insert(q(k), q(v));
    return s;
}

// A batch whose mix per m3 is fixed, so a test varies the volume alone. M3 is kept as typed text,
// which lets a blank and a "0" be told apart.
WeighingRow batchOf(const char* m3)
{
    WeighingRow r;
    for (const auto& [k, v] : {std::pair{"SERKE_NO", "2026-01"},
                               {"SERKE_CD", "1"},
                               {"M3", m3},
                               {"CB1_C1", "343"},
                               {"CB1_W1", "200"},
                               {"CB1_S1", "851"}})
        r.set(q(k), q(v));
    return r;
}

} // namespace

// The engine computes one m3, without the unit-mass admixture rule or the issue rounding; the waters' batch mix is
// the batch volume as typed times the water per m3.
TEST(ProductionMixFieldMix, OneCubicMetreAndTheWatersOfTheBatch)
{
    const WeighingSetup setup = perM3Setup();
    WeighingRow row = batchOf("2.5");
    AggregateRows aggregates;
    WeighingAnalysis analysis;
    // The grid is filled before the field mix is asked for, here and below, since the field mix
    // works on the analysis that this call prepares from the row and the options.
    ASSERT_TRUE(FillAnalysisGrid(row, setup.options, analysis).ok);
    EXPECT_EQ(slotAt(analysis, "C1").tolerance, "±3");
    EXPECT_EQ(slotAt(analysis, "S1").tolerance, "±2.5") << "a bare number is a limit either side";

    // The row says 2.5 m3, yet the engine must be given 1. The two options that belong to whole
    // batches are removed from its input, while the grading correction BJ1 goes through unchanged.
    const FieldMixInput in = WeighingFieldMix_Input(setup, row, aggregates, analysis);
    EXPECT_EQ(in.M3, "1");
    EXPECT_FALSE(in.options.values.contains("TOTAL_AD"));
    EXPECT_FALSE(in.options.values.contains("SEND_M3_DECIMAL"));
    EXPECT_EQ(in.options.value("BJ1"), "입도보정1");

    // 2.5 × 200 = 500. A volume of 0 or a blank one gives a batch water of 0, not 200: here the
    // volume is not raised to 1 as it is when a mass is judged. The water per m3 stays 200 in all
    // three.
    const struct
    {
        const char* m3;
        const char* waterBatch;
    } volumes[] = {{"2.5", "500"}, {"0", "0"}, {"", "0"}};
    for (const auto& v : volumes) {
        WeighingRow r = batchOf(v.m3);
        WeighingAnalysis a;
        ASSERT_TRUE(FillAnalysisGrid(r, setup.options, a).ok);
        FieldMix_Calc(setup, 1, r, aggregates, a);
        EXPECT_EQ(slotAt(a, "W1").batch, q(v.waterBatch)) << v.m3;
        EXPECT_EQ(slotAt(a, "W1").perM3, "200") << v.m3;
    }

    // The family's own check keeps the batch as weighed: the engine gets the row's volume, 0 counting as 1.
    WeighingSetup asWeighed = setup;
    asWeighed.perCubicMetre = false;
    EXPECT_EQ(WeighingFieldMix_Input(asWeighed, row, aggregates, analysis).M3, "2.5");
    EXPECT_TRUE(WeighingFieldMix_Input(asWeighed, row, aggregates, analysis).options.values.contains("TOTAL_AD"));
    WeighingRow none = batchOf("0");
    WeighingAnalysis a;
    ASSERT_TRUE(FillAnalysisGrid(none, asWeighed.options, a).ok);
    FieldMix_Calc(asWeighed, 1, none, aggregates, a);
    // With a volume of 0 counted as 1 m3, the water is 1 × 200. The same row gives "0" in the
    // per-m3 mode above.
    EXPECT_EQ(slotAt(a, "W1").batch, "200");
}

TEST(ProductionMixCycle, ShippingDateAgainstTheWorkDate)
{
    // The limit is the work date less three months, moved back to the last day of a shorter month.
    // Shipping on the work date sets 심사당일 whatever stood there, shipping before the limit sets
    // 3개월이전, and a date in between keeps the current text, even an empty one.
    const struct
    {
        const char* shipped;
        const char* work;
        const char* current;
        const char* cycle;
    } cases[] = {
        {"2026-03-12", "2026-03-12", "3개월이전", "심사당일"},
        {"2025-12-12", "2026-03-12", "심사당일", "심사당일"}, // exactly three months before: unchanged
        {"2025-12-12", "2026-03-12", "", ""},
        {"2025-12-11", "2026-03-12", "심사당일", "3개월이전"},
        {"2026-03-01", "2026-03-12", "", ""}, // later than the limit: unchanged
        {"2026-02-28", "2026-05-31", "", ""}, // 31 May reaches back to 28 February
        {"2026-02-27", "2026-05-31", "", "3개월이전"},
        {"2024-02-29", "2024-05-31", "", ""}, // and to the 29th in a leap year
        {"2024-02-28", "2024-05-31", "", "3개월이전"},
        {"", "2026-03-12", "심사당일", "3개월이전"}, // an erased date compares lowest
    };
    for (const auto& c : cases) {
        // The flag starts as false here and as true in the check after the loop, so both results
        // prove that the function writes it. An erased shipping date still counts as valid; only
        // the work date decides.
        bool valid = false;
        EXPECT_EQ(plant::InspectionCycle(q(c.shipped), q(c.work), q(c.current), &valid), q(c.cycle))
            << c.shipped << " / " << c.work;
        EXPECT_TRUE(valid);
    }
    bool valid = true;
    EXPECT_EQ(plant::InspectionCycle(u"2026-01-01"_s, u"2026-13-40"_s, u"심사당일"_s, &valid), u"심사당일"_s);
    EXPECT_FALSE(valid) << "a work date that is no date changes nothing";
}

namespace {

// A printed batch: its row and an analysis with n materials that have a mix (C1, W1, S1.. in slot order).
plant::WeighingPrintBatch printBatch(const QString& mix, const QString& m3, int materials)
{
    // The mix name, the volume and the number of materials vary, and the rest is fixed so that
    // headings can be compared as whole texts.
    plant::WeighingPrintBatch b;
    b.row.set(u"배합비"_s, mix);
    b.row.set(u"M3"_s, m3);
    b.row.set(u"ORD_DT"_s, u"2026-03-12"_s);
    b.row.set(u"ORD_DT_CYCLE"_s, u"심사당일"_s);
    b.row.set(u"FILD_NM"_s, u"조치원 복합청사 현장"_s);
    // Slots are filled from index 0 without gaps, so the count passed in is the number of columns
    // the block gets. With 0 no slot has a mix, and staging then makes no block for the batch.
    for (int s = 0; s < materials; ++s) {
        b.analysis.slot[s].batch = u"100"_s;
        b.analysis.slot[s].perM3 = u"100"_s;
        b.analysis.slot[s].field = u"101"_s;
        b.analysis.slot[s].verdict = u"합격"_s;
    }
    return b;
}

// Runs staging and paging as a pair, as the print does. The three field names are the row values
// that end up, in this order, in the 규격 cells of a block's first three materials.
QList<plant::ProductionMixPage> pagesOf(const QList<plant::WeighingPrintBatch>& batches)
{
    return plant::productionMixPages(plant::stageWeighingReport(batches, QString(), plant::kProductionMixBlocks,
                                                                {u"배합비"_s, u"ORD_DT"_s, u"FILD_NM"_s}));
}

} // namespace

TEST(ProductionMixReport, ThreeBatchesToAPage)
{
    // Four batches and one without any mix (no block): two pages, the second with its first block only.
    const QList<plant::ProductionMixPage> pages =
        pagesOf({printBatch("A", "3", 4), printBatch("B", "", 5), printBatch("none", "1", 0), printBatch("C", "2", 3),
                 printBatch("D", "1.5", 6)});
    // An assertion rather than an expectation, because the lines below index both pages.
    ASSERT_EQ(pages.size(), 2);
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(pages[0].blocks[b].shown) << b;
    EXPECT_TRUE(pages[1].blocks[0].shown);
    EXPECT_FALSE(pages[1].blocks[1].shown);
    EXPECT_FALSE(pages[1].blocks[2].shown);
    // The material counts act as labels for the batches: A has 4, B has 5 and D has 6. The batch
    // without a mix takes no place, so C completes the first page and D opens the second.
    EXPECT_EQ(pages[0].blocks[0].materials.size(), 4);
    EXPECT_EQ(pages[0].blocks[1].materials.size(), 5);
    EXPECT_EQ(pages[1].blocks[0].materials.size(), 6) << "the fourth batch starts the second page";

    const QStringList& fields = plant::weighingBlockFields();
    // A material is a plain list of texts in the order of weighingBlockFields(), so cells are
    // looked up by name. An unknown name gives index -1, for which value() returns an empty text,
    // and the comparison fails instead of reading out of range.
    const auto field = [&](const QStringList& row, const char* name) { return row.value(fields.indexOf(q(name))); };
    const QList<QStringList>& first = pages[0].blocks[0].materials;
    EXPECT_EQ(field(first[0], "규격"), "A");
    EXPECT_EQ(field(first[1], "규격"), "2026-03-12");
    EXPECT_EQ(field(first[2], "규격"), "조치원 복합청사 현장");
    EXPECT_EQ(field(first[0], "배치량"), "3㎥");
    EXPECT_EQ(field(pages[0].blocks[1].materials[0], "배치량"), "1㎥") << "a blank volume prints as 1 m3";
    // The leading space here and the trailing one in the verdict are part of the cell text and
    // must be kept in the comparison.
    EXPECT_EQ(field(first[0], "자재구분"), " C1");
    EXPECT_EQ(field(first[0], "판정"), "합격 ");
    EXPECT_EQ(pages[1].blocks[0].cycle, "심사당일");
    EXPECT_EQ(pages[1].blocks[0].heading,
              QStringList({u"  호  칭 : D   출하일자 : 2026-03-12"_s, u"  현장명 : 조치원 복합청사 현장"_s}));
    // An empty text means that every block fits, so the print may go ahead.
    EXPECT_TRUE(plant::productionMixOverflow(pages).isEmpty());

    // More materials than the template's 15 columns: named, nothing printed.
    const QString overflow = plant::productionMixOverflow(pagesOf({printBatch("A", "3", 4), printBatch("Z", "1", 16)}));
    EXPECT_TRUE(overflow.contains("Z")) << overflow.toStdString();
    EXPECT_TRUE(overflow.contains("16")) << overflow.toStdString();
}

TEST(ProductionMixReport, MaterialColumnsShareFifteenCentimetres)
{
    // With n materials each column is 15 / n cm wide and starts at 2.7 + k × 15 / n, so ten
    // columns of 1.5 cm end at 17.7. The comparison allows 1e-9, as such fractions are not exact
    // in floating point.
    for (int k = 0; k < 10; ++k) {
        const plant::ColumnPlace c = plant::productionMixColumn(k, 10);
        EXPECT_NEAR(c.width, 1.5, 1e-9) << k;
        EXPECT_NEAR(c.left, 2.7 + 1.5 * k, 1e-9) << k;
    }
    const plant::ColumnPlace tenth = plant::productionMixColumn(9, 10);
    EXPECT_NEAR(tenth.left + tenth.width, 17.7, 1e-9);
    // Columns past the material count get a width of exactly 0, up to the template's last one.
    for (int k = 10; k < plant::kProductionMixColumns; ++k)
        EXPECT_EQ(plant::productionMixColumn(k, 10).width, 0) << k;
    const plant::ColumnPlace only = plant::productionMixColumn(0, 1);
    EXPECT_NEAR(only.left, 2.7, 1e-9);
    EXPECT_NEAR(only.width, 15.0, 1e-9);
    // Seven columns do not divide 15 evenly (about 2.143 cm each), yet the last must still end at
    // 17.7.
    const plant::ColumnPlace last = plant::productionMixColumn(6, 7);
    EXPECT_NEAR(last.left + last.width, 17.7, 1e-9);
}

// --- records ---------------------------------------------------------------------------------------------------

namespace {

const plant::WeighingCheckKey kKey{u"000000000"_s, u"00001"_s, u"1-52P"_s};
// A record that the demo seed provides; it exists only because the fixture below asks for that
// seed.
const QString kDemo = u"QCC002401202603120001"_s;

// The name and value pairs of one batch as the screen sends them. An empty subInCd marks a new
// batch, which gets its code on saving; a code that was read back addresses the stored batch.
weighingtest::WeighingFields batchFields(const QString& subInCd, const QString& shipped, const QString& site,
                                         const QString& m3)
{
    return {{u"삭제"_s, QString()},
            {u"BP_DIV"_s, u"1호기"_s},
            {u"ORD_DT"_s, shipped},
            {u"ORD_DT_CYCLE"_s, u"심사당일"_s},
            {u"INSPT_TIME"_s, u"09:10"_s},
            {u"CUST_CD"_s, u"11"_s},
            {u"CUST_NM"_s, u"(주)대림건설"_s},
            {u"FILD_CD"_s, u"12"_s},
            {u"FILD_NM"_s, site},
            {u"SERKE_NO"_s, u"2026-01"_s},
            {u"SERKE_CD"_s, u"1"_s},
            {u"M3"_s, m3},
            {u"CB1_C1"_s, u"343"_s},
            {u"MS_C1"_s, u"1031"_s},
            {u"SUB_IN_CD"_s, subInCd},
            {u"ORDNO"_s, QString()}};
}

// The records share the weighing family's functions, and t() tells them which tables to use. A
// call without t() falls back to the family's default tables, so forgetting it would read or
// change another check's records.
class ProductionMixDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both sets are registered, after the base set-up: the production mix records are saved
        // and read through the family's procedures, and one test also reads the family's own
        // record.
        registerWeighingCheckProcedures();
        registerProductionMixProcedures();
    }
    bool demoSeed() const override { return true; }
    const plant::WeighingTables& t() const { return plant::productionMixTables(); }
};

} // namespace

TEST_P(ProductionMixDb, BatchesSavedReadBackAndDeleted)
{
    QString code;
    SaveResult r = weighingtest::insertRecord(*db, plant::kProductionMixProgram, kKey, kDemo, &code, t());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_FALSE(code.isEmpty());

    // IN_CD carries the code that the insert returned, which ties the update to that record. 관리자
    // joins the name and the code that MER_NM and MER_CD give separately.
    const weighingtest::WeighingFields header = {{u"INSPT_DT"_s, u"2026-03-20"_s},
                                                 {u"OPTION_CD"_s, u"3"_s},
                                                 {u"관리자"_s, u"최유진/4"_s},
                                                 {u"LOT_DECISION"_s, u"합격"_s},
                                                 {u"MER_CD"_s, u"4"_s},
                                                 {u"MER_NM"_s, u"최유진"_s},
                                                 {u"부문코드"_s, kKey.dept},
                                                 {u"SUBSITE_CD"_s, kKey.site},
                                                 {u"PRODUCT_CD"_s, kKey.product},
                                                 {u"IN_CD"_s, code},
                                                 {u"V_DIV"_s, u"1"_s},
                                                 {u"OPTION_SERKE_NO"_s, u"2026-01"_s}};
    // The third row has no content besides its two blank control fields and must not be stored, so
    // two rows are expected back. The second has a blank volume and is still saved.
    r = weighingtest::updateRecord(*db, plant::kProductionMixProgram, header,
                                   {batchFields("", "2026-03-20", "대평동 근린생활시설 현장", "3"),
                                    batchFields("", "2025-11-02", "세종 6-4생활권 공동주택 현장", ""),
                                    {{u"삭제"_s, QString()}, {u"ORDNO"_s, QString()}}},
                                   t());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    const qcdb::RowSet head = plant::weighingCheckHeader(*db, code, t());
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head.text(0, "LOT_DECISION"), "합격");
    EXPECT_EQ(head.text(0, "MER_NM"), "최유진");
    EXPECT_EQ(head.text(0, "SERKE_NO"), "2026-01");
    const qcdb::RowSet rows = plant::weighingCheckRows(*db, kKey.dept, kKey.site, code, t());
    ASSERT_EQ(rows.size(), 2);
    const QList<WeighingRow> shown = plant::weighingCheckRowValues(rows, t());
    EXPECT_EQ(shown[0].value(u"FILD_NM"_s), "대평동 근린생활시설 현장");
    EXPECT_EQ(shown[1].value(u"ORD_DT"_s), "2025-11-02");
    EXPECT_EQ(shown[1].value(u"CUST_NM"_s), "(주)대림건설");
    // This text was not among the saved fields; the read supplies it for the stored mix.
    EXPECT_EQ(shown[0].value(u"배합비"_s), "25-24-150");
    // ORDNO was sent blank for both batches, so the number 2 was given on saving, following the
    // order of the list.
    EXPECT_EQ(rows.text(1, "ORDNO"), "2");
    EXPECT_TRUE(rows.text(0, "SUB_IN_CD").startsWith("QC24S"));

    // The verdict erased and a batch dropped: the stored record follows.
    weighingtest::WeighingFields erased = header;
    // The pair is removed from the copied header, not sent with an empty value: a field that is
    // absent must clear the stored one instead of leaving 합격 in place.
    erased.removeIf([](const auto& f) { return f.first == u"LOT_DECISION"; });
    r = weighingtest::updateRecord(*db, plant::kProductionMixProgram, erased,
                                   {batchFields(rows.text(1, "SUB_IN_CD"), "2025-11-02", "현장", "2")}, t());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(plant::weighingCheckHeader(*db, code, t()).text(0, "LOT_DECISION").isEmpty());
    // The code comes from the rows read before the second update, so batch codes have to survive
    // an update. The header stays until the whole record is deleted below.
    r = weighingtest::deleteRows(*db, kKey, code, {rows.text(0, "SUB_IN_CD")}, t());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(plant::weighingCheckRows(*db, kKey.dept, kKey.site, code, t()).size(), 1);

    r = weighingtest::deleteRecord(*db, kKey, code, t());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(plant::weighingCheckHeader(*db, code, t()).isEmpty());
    EXPECT_EQ(plant::weighingCheckRows(*db, kKey.dept, kKey.site, code, t()).size(), 0);
    // The material weighing checks are another member's tables: untouched.
    EXPECT_EQ(plant::weighingCheckRows(*db, kKey.dept, kKey.site, u"QCC000901202603100001"_s).size(), 3);
}

// The demo record read for its print: three batches, each judged per m3.
TEST_P(ProductionMixDb, TheDemoRecordIsJudgedPerCubicMetre)
{
    const plant::WeighingReportRecord record =
        plant::readWeighingReportRecord(*db, kKey.dept, kKey.site, kKey.product, kDemo, nullptr, t(), true);
    // The batches are indexed up to 2 below, so a different count has to stop the test here.
    ASSERT_EQ(record.batches.size(), 3);
    EXPECT_EQ(record.header.value(u"관리자"_s), "최유진/4");
    const AnalysisColumn& c1 = record.batches[0].analysis.slot[size_t(slotOf("C1"))];
    EXPECT_EQ(c1.measured, "1031");
    // 1031 / 3 = 343.67, written without decimals for cement, while the admixture below keeps two.
    // The mass as weighed remains beside it in measured.
    EXPECT_EQ(c1.measuredPerM3, "344") << "1031 kg over 3 m3";
    EXPECT_FALSE(c1.field.isEmpty());
    EXPECT_FALSE(c1.verdict.isEmpty());
    const AnalysisColumn& ad1 = record.batches[2].analysis.slot[size_t(slotOf("AD1"))];
    EXPECT_EQ(ad1.measuredPerM3, "2.24") << "5.60 kg over 2.5 m3";
}

// TEST_P bodies run only through an instantiation, so this line is what makes the two record tests
// above execute.
QC_INSTANTIATE_DB_SUITE(ProductionMixDb);

// A template that lacks an object the print writes is named, and nothing is written into it.
TEST(ProductionMixReport, AMissingObjectIsNamed)
{
    Report report;
    // The template itself is well formed and must load: a missing object is found only when the
    // print looks for it, not while reading the XML.
    ASSERT_TRUE(report.loadFromXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<report><page name="Page1"><band name="Band1_1" kind="child" height="11mm">
<memo name="SP_MEMO" left="0mm" top="0mm" width="10mm" height="5mm"></memo></band></page></report>)"))
        << report.lastError().toStdString();
    plant::WeighingReportRecord record;
    plant::WeighingPrintBatch b;
    b.row.set(u"배합비"_s, u"25-24-150"_s);
    // One material with a mix is enough for the batch to get a block. Without it there would be
    // nothing to print.
    b.analysis.slot[0].batch = u"343"_s;
    record.batches << b;
    try {
        plant::serveProductionMixReport(report, record);
        // Reached only if the print returns normally. ADD_FAILURE records the failure without
        // throwing, so the handler below is not entered by it.
        ADD_FAILURE() << "printed without its objects";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().contains("Band1_2")) << e.text().toStdString();
    }
}

} // namespace plant_production_mix_test
