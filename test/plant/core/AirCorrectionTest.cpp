// The aggregate correction factor of the air-content test: the masses of aggregate in the sample, the mix total with
// and without admixtures, and the material sums of the design mix (시방배합) only.
#include "plant/checks/core/AirCorrection.h"

#include "common/TestDb.h"
#include "framework/records/core/RecordFormDef.h"
#include "qcdb/core/RowSet.h"

#include <gtest/gtest.h>

namespace plant_air_correction_test {

using namespace aircorrection;

namespace {

// The mix row is positional: S is fourth, G fifth and the admixtures AD last. Its default row and
// the empty option let a case state only what it varies.
Inputs inputs(const char* s, const char* b, MixSums mix = {"300", "0", "170", "800", "1000", "3"},
              const char* option = "")
{
    return {QString::fromUtf8(s), QString::fromUtf8(b), mix, QString::fromUtf8(option)};
}

} // namespace

TEST(AirCorrectionCalc, AggregateMassesInTheSample)
{
    // S/B scales the mix row's S and G masses: 7/1000 × 800 = 5.600 and 7/1000 × 1000 = 7.000. In
    // the last case 1/8 × 0.004 = 0.0005 and 1/8 × 0.0036 = 0.00045, which fall on either side of
    // the rounding.
    const struct
    {
        Inputs in;
        const char *fs, *cs;
        const char* why;
    } cases[] = {
        {inputs("7", "1000"), "5.600", "7.000", "S/B × Fb and S/B × Cb to three decimals"},
        {inputs("7", "0"), "0.000", "0.000", "a zero batch volume gives zeros"},
        {inputs("7", ""), "0.000", "0.000", "an empty batch volume reads 0"},
        {inputs("", ""), "", "", "S and B empty: nothing to compute"},
        {inputs("0", "0"), "", "", "S + B of 0 counts as empty"},
        {inputs("-", " "), "", "", "a lone minus reads 0"},
        {inputs("10", "3", {"", "", "", "1", "2", ""}), "3.333", "6.667", "rounded half away from zero"},
        {inputs("1", "8", {"", "", "", "0.004", "0.0036", ""}), "0.001", "0.000", "0.0005 rounds up, 0.00045 down"},
    };
    for (const auto& c : cases) {
        const Result r = calc(c.in);
        // Empty results are no failure: with nothing to compute the status stays ok, so callers
        // have to tell empty FS and CS from a bad input.
        EXPECT_TRUE(r.status.ok) << c.why;
        EXPECT_EQ(r.FS, QString::fromUtf8(c.fs)) << c.why;
        EXPECT_EQ(r.CS, QString::fromUtf8(c.cs)) << c.why;
        // Fb and Cb are the mix row's own texts in every case.
        EXPECT_EQ(r.FB, c.in.mix.S) << c.why;
        EXPECT_EQ(r.CB, c.in.mix.G) << c.why;
    }
}

TEST(AirCorrectionCalc, MixTotalLeavesAdmixturesOutOnlyByOption)
{
    const MixSums mix{"300", "0", "170", "800", "1000", "3"};
    // The parts add up to 2273, or 2270 without the 3 of the admixtures. The empty option counts
    // the admixtures too; blanks around the option text are ignored.
    const struct
    {
        const char* option;
        const char* total;
    } cases[] = {{"", "2273"}, {"혼화제포함", "2273"}, {"혼화제포함안함", "2270"}, {" 혼화제포함안함 ", "2270"}};
    for (const auto& c : cases)
        EXPECT_EQ(calc(inputs("", "", mix, c.option)).SUM, QString::fromUtf8(c.total)) << c.option;
    // The total of an empty row is still written.
    EXPECT_EQ(calc(inputs("", "", {})).SUM, "0");
    // 0.4 + 0.2 = 0.6 becomes 1, while parts rounded one by one would give 0.
    EXPECT_EQ(calc(inputs("", "", {"0.4", "", "", "", "", "0.2"})).SUM, "1"); // "#0" rounds the sum, not the parts
}

TEST(AirCorrectionCalc, TextThatIsNoNumberStopsTheCalculationAndIsNamed)
{
    // Each row holds a single unreadable text. A thousands separator counts as one, so "1,000" is
    // refused here rather than read as 1000. Fields of the mix row are reported under their
    // BEAHAP_ names.
    const struct
    {
        Inputs in;
        const char* field;
    } cases[] = {
        {inputs("7a", "1000"), "S"},
        {inputs("7", "1,000"), "B"},
        {inputs("7", "1000", {"300", "0", "170", "팔백", "1000", "3"}), "BEAHAP_S"},
        {inputs("7", "1000", {"300", "0", "170", "800", "1000", "x"}), "BEAHAP_AD"},
    };
    for (const auto& c : cases) {
        const Result r = calc(c.in);
        EXPECT_FALSE(r.status.ok) << c.field;
        EXPECT_EQ(r.status.badField, QString::fromUtf8(c.field));
        // One bad field withholds every computed result, even a total whose own parts are all
        // readable.
        EXPECT_TRUE(r.FS.isEmpty() && r.CS.isEmpty() && r.SUM.isEmpty()) << c.field;
    }
}

namespace {
// The suite reads designs that it does not insert itself, so it depends on the seeded rows for
// 2026-01 and 2026-02 and on the keys that read fixes.
class AirCorrectionDesign : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    DesignMix read(const char* number, const char* code, const char* product = "1-52P")
    {
        return readDesign(*db, "000000000", "00001", QString::fromUtf8(product), QString::fromUtf8(number),
                          QString::fromUtf8(code));
    }
};
} // namespace

// The UPDATE touches code 2 only. Its C2 of 20.5 joins the 371 of the other C slots to give 391.5,
// and B1 alone gives the 15.
TEST_P(AirCorrectionDesign, SumsOfTheDesignedMixOnly)
{
    // Several slots of a group are added.
    db->exec("UPDATE QM_QCG_0001_TABLE SET C2 = '20.5', S2 = '40', G3 = '10', AD2 = '0.12', B1 = '15' "
             "WHERE SERKE_NO = ? AND SERKE_CD = ?",
             {"2026-01", "2"});
    const DesignMix mix = read("2026-01", "2");
    // The sums mean nothing without a design, so the test stops here when none is found.
    ASSERT_TRUE(mix.found);
    EXPECT_EQ(mix.BEAHAPBI, "25-27-150");
    EXPECT_EQ(mix.sums.C, "391.5");
    EXPECT_EQ(mix.sums.B, "15");
    EXPECT_EQ(mix.sums.W, "176");
    EXPECT_EQ(mix.sums.S, "867");
    EXPECT_EQ(mix.sums.G, "931");
    EXPECT_EQ(mix.sums.AD, "2.35");

    // The keys are trimmed before the lookup. Code 1 was left out of the UPDATE, so its B sum is 0
    // where code 2 has 15.
    const DesignMix first = read(" 2026-01 ", "1 "); // typed with blanks around
    ASSERT_TRUE(first.found);
    EXPECT_EQ(first.sums.B, "0");
    EXPECT_EQ(first.sums.AD, "2.06");

    // A trial mix, another product's design, an empty code and an unknown code give nothing.
    EXPECT_FALSE(read("2026-02", "1").found);
    // Number and code are valid here and only the product differs, which shows that the product is
    // part of the key.
    EXPECT_FALSE(read("2026-01", "1", "OTHER").found);
    // An empty code must not fall back to some other design of the same number.
    EXPECT_FALSE(read("2026-01", "").found);
    EXPECT_FALSE(read("2026-01", "9").found);
}

// TEST_P bodies run only for a suite that is instantiated, so the derived fixture further down
// needs a line of its own.
QC_INSTANTIATE_DB_SUITE(AirCorrectionDesign);

namespace {
class AirCorrectionRecord : public AirCorrectionDesign
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because db belongs to the base fixture, and the registration
        // has to be done before the first recordRead.
        AirCorrectionDesign::SetUp();
        registerProcedures();
    }
    void insert(const char* code, const char* number, const char* designCode)
    {
        // The site and product keys match those used by the design lookup; with another product
        // the record would find no mix code. S is fixed at 7 so the read can be checked for the
        // record's own fields.
        db->exec("INSERT INTO QM_QCC_0003 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, SERKE_NO, SERKE_CD, S) "
                 "VALUES ('000000000', '00001', '1-52P', ?, '2026-03-02', ?, ?, '7')",
                 {QString::fromUtf8(code), QString::fromUtf8(number), QString::fromUtf8(designCode)});
    }
};
} // namespace

TEST_P(AirCorrectionRecord, RecordReadBringsTheMixCodeOfItsDesign)
{
    insert("A1", "2026-01", "2");
    insert("A2", "2026-02", "1"); // a trial mix's number: no mix code
    const struct
    {
        const char *code, *mixCode;
    } cases[] = {{"A1", "25-27-150"}, {"A2", ""}};
    for (const auto& c : cases) {
        const qcdb::RowSet rs = recordRead(*db, kTable, "000000000", "00001", "1-52P", QString::fromUtf8(c.code));
        // Exactly one row per record: a design that is not found must not drop the record, and one
        // that is found must not double it.
        ASSERT_EQ(rs.size(), 1) << c.code;
        EXPECT_EQ(rs.text(0, "BEAHAPBI"), QString::fromUtf8(c.mixCode)) << c.code;
        EXPECT_EQ(rs.text(0, "S"), "7") << c.code;
    }
    EXPECT_TRUE(recordRead(*db, kTable, "000000000", "00001", "1-52P", "NONE").isEmpty());
}

QC_INSTANTIATE_DB_SUITE(AirCorrectionRecord);

} // namespace plant_air_correction_test
