// The field-mix pickers' query on every backend: which field mix is the newest at or before a date and time for a
// batch plant, and how its values are shown.
#include "plant/weighing/core/WeighingPickers.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"

namespace plant_weighing_pickers_test {

using namespace Qt::StringLiterals;
using plant::FieldMixPickLayout;

namespace {

// The 부문코드 and SUBSITE_CD shared by the digit rules, the field mixes and the queries; one row
// below is stored under another site only to be passed over.
const QString kD = u"000000000"_s, kS = u"00001"_s;

class FieldMixPickDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as every statement below goes through db.
        DbTest::SetUp();
        // Digit rules per material: the grading values of sand 1001 one decimal, of gravel 2001 whole numbers; the
        // moisture of sand two decimals.
        db->exec("DELETE FROM BSCONFIG WHERE CFG_CD IN ('0000000002', '0000000137')");
        // Both codes are cleared in both tables, so rows already stored under them do not collide
        // with the inserts that follow.
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD IN ('0000000002', '0000000137')");
        for (const char* cfg : {"0000000002", "0000000137"}) {
            // CFG_VAL stays empty here and at the site level, so only the per-material rows
            // further down carry a digit rule.
            db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL, UYN, CFG_KIND) VALUES (?, ?, '', 'Y', '자재그룹')",
                     {QString::fromLatin1(cfg), u"자리수"_s + QString::fromLatin1(cfg)});
            db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, '')",
                     {kD, kS, QString::fromLatin1(cfg)});
        }
        // The forms differ on purpose: a digit with a suffix, a word for whole numbers, and a bare
        // digit between blanks. Gravel 2001 gets no rule under 0000000137.
        const QList<QVariantList> rules = {{u"0000000002"_s, u"1001"_s, u"1자리"_s},
                                           {u"0000000002"_s, u"2001"_s, u"정수"_s},
                                           {u"0000000137"_s, u"1001"_s, u" 2 "_s}};
        // Each rule is appended to the two site codes to give the five binds, so its entries must
        // stay in the order CFG_CD, ITEM_CD, CFG_VAL.
        for (const QVariantList& r : rules)
            db->exec("INSERT INTO BSCONFIG_ITEMG_SITE (부문코드, SUBSITE_CD, CFG_CD, ITEM_CD, CFG_VAL) VALUES (?, ?, "
                     "?, ?, ?)",
                     QVariantList{kD, kS} + r);
    }

    // A field mix of the plant (NULL for none) at the date and time, known by its lot number.
    void fieldMix(const QString& inCd, const QString& date, const QString& time, const QVariant& plant,
                  const QString& lot)
    {
        // Each value serves one expectation of the digit-rule test: A0, A1 and B0 are S1's a, S2's
        // a and G1's b, while C0, C1 and D0 are their c. S2 has names but no item code, so that no
        // material rule can apply to it.
        db->exec(
            "INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, LOTNO, "
            "S1_ITEM_CD, S1_ITEM_NM, S1_ITEMG_CD, S1_ITEMG_NM, S2_ITEM_NM, S2_ITEMG_NM, BG1_ITEM_CD, BG1_ITEM_NM, "
            "BG1_ITEMG_CD, BG1_ITEMG_NM, A0, A1, B0, C0, C1, D0, G2_IN_S1, S3_IN_G1) VALUES (?, ?, '1-52P', ?, ?, "
            "?, ?, ?, '1001', '세척사', '1010', '세척사', '부순모래', '부순모래', '2001', '부순자갈', '2010', "
            "'굵은골재', '12.345', '3.14159', '4.56', '4.8', 'abc', NULL, '1.26', '7.4')",
            {kD, kS, inCd, date, time, plant, lot});
    }
};

TEST_P(FieldMixPickDb, NewestFieldMixAtOrBeforeTheTimeOfThePlant)
{
    // An invalid QVariant binds as NULL, which makes F5 a field mix without a plant, unlike F7
    // with its single blank.
    const QVariant none;
    fieldMix(u"F1"_s, u"2026-05-01"_s, u"09:00"_s, u"1호기"_s, u"P1 0501 0900"_s);
    fieldMix(u"F2"_s, u"2026-05-02"_s, u"08:00"_s, u"1호기"_s, u"P1 0502 0800"_s);
    fieldMix(u"F3"_s, u"2026-05-02"_s, u"14:00"_s, u"1호기"_s, u"P1 0502 1400"_s);
    // Shares its date and time with F2, so only the code can decide between them.
    fieldMix(u"F4"_s, u"2026-05-02"_s, u"08:00"_s, u"1호기"_s, u"P1 0502 0800 higher code"_s);
    fieldMix(u"F5"_s, u"2026-05-02"_s, u"07:00"_s, none, u"no plant 0502 0700"_s);
    fieldMix(u"F6"_s, u"2026-05-02"_s, u"07:30"_s, u"2호기"_s, u"P2 0502 0730"_s);
    fieldMix(u"F7"_s, u"2026-05-02"_s, u"07:45"_s, u" "_s, u"blank plant 0502 0745"_s);
    // Another site's newer field mix is never taken.
    db->exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, INSPT_TIME, BP_DIV) VALUES "
             "(?, '00002', '1-52P', 'X1', '2026-05-02', '07:59', '1호기')",
             {kD});

    struct Case
    {
        const char* what;
        FieldMixPickLayout layout;
        QString date, time, plant;
        // Serves both checks in the loop: whether a field mix was found, and which one.
        QString found; // IN_CD; empty: none qualifies
    };
    const auto five = FieldMixPickLayout::FiveMm, cross = FieldMixPickLayout::CrossContents;
    // Date and time count as a pair. At 05-02 07:59 plant 1호기 has only 08:00 and 14:00 that day,
    // so F1 of the day before is taken although its 09:00 is the later clock time. The same case
    // would return X1, stored at exactly 07:59, if the site were ignored. For any plant at 07:40,
    // F5 (07:00) and F6 (07:30) qualify and F7 (07:45) does not, so F6 wins.
    const Case cases[] = {
        {"a later time that day is not taken; equal times go to the higher code", five, "2026-05-02", "13:59", "1호기",
         "F4"},
        {"an earlier day is taken whatever its time", five, "2026-05-02", "07:59", "1호기", "F1"},
        {"a field mix at the very time is taken", five, "2026-05-02", "14:00", "1호기", "F3"},
        {"nothing at or before", five, "2026-05-01", "08:59", "1호기", ""},
        {"an empty plant finds only field mixes without one", five, "2026-05-02", "23:00", "", "F5"},
        {"the cross-content picker takes any plant for an empty one", cross, "2026-05-02", "23:00", "", "F3"},
        {"... the newest of any plant at the time", cross, "2026-05-02", "07:40", "", "F6"},
        {"a plant of blanks is a plant", five, "2026-05-02", "23:00", " ", "F7"},
        {"a plant's own field mixes only", cross, "2026-05-02", "07:40", "2호기", "F6"},
    };
    for (const Case& c : cases) {
        const plant::FieldMixPick p = plant::fieldMixPickLoad(*db, c.layout, kD, kS, c.date, c.time, c.plant);
        EXPECT_EQ(p.found, !c.found.isEmpty()) << c.what;
        EXPECT_EQ(p.inCd, c.found) << c.what;
        // A pick that found nothing still has its lines: the marks are set and the values are
        // empty, so a caller can show the blank table.
        if (!p.found) {
            EXPECT_EQ(p.lines[0].a, "") << c.what;
            EXPECT_EQ(p.lines[0].mark, "S1") << c.what;
        }
    }
}

TEST_P(FieldMixPickDb, ValuesShownByEachMaterialsDigitRules)
{
    fieldMix(u"F1"_s, u"2026-05-01"_s, u"09:00"_s, u"1호기"_s, u"L"_s);
    const plant::FieldMixPick five =
        plant::fieldMixPickLoad(*db, FieldMixPickLayout::FiveMm, kD, kS, u"2026-05-01"_s, u"10:00"_s, u"1호기"_s);
    ASSERT_TRUE(five.found);
    EXPECT_EQ(five.insptDt, "2026-05-01");
    EXPECT_EQ(five.insptTime, "09:00");
    const plant::FieldMixPickLine &s1 = five.lines[0], &s2 = five.lines[1], &g1 = five.lines[4];
    EXPECT_EQ(s1.sizeName, "세척사") << "equal item and group names once";
    // Item and group names that differ are joined by a slash.
    EXPECT_EQ(g1.sizeName, "부순자갈/굵은골재");
    EXPECT_EQ(g1.mark, "25G");
    // 12.345 is cut to one decimal.
    EXPECT_EQ(s1.a, "12.3") << "\"1자리\"";
    EXPECT_EQ(s1.c, "4.80") << "a moisture rule with blanks around it";
    EXPECT_EQ(s1.itemCd, "1001");
    EXPECT_EQ(s1.itemgCd, "1010");
    // 4.56 gives 5, so the whole-number rule rounds rather than truncates.
    EXPECT_EQ(g1.b, "5") << "\"정수\"";
    EXPECT_EQ(g1.a, "") << "a coarse aggregate has no a";
    EXPECT_EQ(g1.c, "") << "NULL reads as empty";
    // 3.14159 comes out with four decimals here.
    EXPECT_EQ(s2.a, "3.1416") << "no item code: the free rule";
    EXPECT_EQ(s2.c, "abc") << "a text that is no number is shown as read";
    EXPECT_EQ(s1.sg[1], "") << "the five-mm picker shows no cross contents";
    // cell() reaches the same values by column name instead of by member.
    EXPECT_EQ(s1.cell(u"A"_s), "12.3");
    EXPECT_EQ(g1.cell(u"규격명"_s), "부순자갈/굵은골재");

    // The empty plant still finds F1 of 1호기, because this layout does not filter by plant then.
    const plant::FieldMixPick cross =
        plant::fieldMixPickLoad(*db, FieldMixPickLayout::CrossContents, kD, kS, u"2026-05-01"_s, u"10:00"_s, QString());
    ASSERT_TRUE(cross.found);
    // sg is indexed by the other aggregate's number less one, so G2 is sg[1]; 1.26 becomes 1.3
    // under the one-decimal rule of the sand that holds it.
    EXPECT_EQ(cross.lines[0].sg[1], "1.3") << "G2 in S1 by the sand's rule";
    EXPECT_EQ(cross.lines[4].sg[2], "7") << "S3 in G1 by the gravel's rule";
    EXPECT_EQ(cross.lines[0].a, "") << "the cross-content picker shows no a";
    EXPECT_EQ(cross.lines[0].c, "4.80");
    // The column names count from 1, so SG3 reads sg[2].
    EXPECT_EQ(cross.lines[4].cell(u"SG3"_s), "7");
}

} // namespace

// A TEST_P suite runs nothing until it is instantiated, so this line must stay for the tests above
// to run.
QC_INSTANTIATE_DB_SUITE(FieldMixPickDb);

} // namespace plant_weighing_pickers_test
