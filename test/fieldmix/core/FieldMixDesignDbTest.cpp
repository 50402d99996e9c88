// The field mix of the demo site's records on every backend: the design's specified mix and standard fineness
// modulus, the aggregate items' display modes, and the site's options changing a demo record's field mix.
#include "FieldMixTestSupport.h"

#include "common/TestDb.h"
#include "fieldmix/engine/core/FieldMixInput.h"

namespace fieldmix_field_mix_design_db_test {

using namespace fieldmix;

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P");

int at(const char* code)
{
    return slotIndex(QString::fromLatin1(code));
}

class FieldMixDesignDb : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }

    FieldMixDesignKey key(const QString& number, const QString& code) const { return {kD, kS, kP, number, code}; }

    // A mix row of the demo design 2026-01 / 1 on the demo process-option set 3, with the day's grading.
    FieldMixInput demoRecord()
    {
        FieldMixInput in;
        const FieldMixDesignMix mix = FieldMix_ReadDesign(*db, key("2026-01", "1"));
        EXPECT_TRUE(mix.found);
        for (int i = 0; i < kSlotCount; ++i)
            in.specified[i] = mix.specified[i];
        in.options = ProcessOption_Read(*db, kD, kS, "3");
        EXPECT_EQ(in.options.value("BJ3"), u8("표면수보정재료 x 표면수"));
        for (int i = 0; i < kSlotCount; ++i)
            in.labels[i] = in.options.value(slotName(i));
        in.M3 = "1";
        in.fine[0].A = "4.5";
        in.fine[0].C = "3.2";
        in.coarse[0].B = "1.4";
        in.coarse[0].C = "0.8";
        in.site = FieldMix_SiteOptions(*db, kD, kS);
        return in;
    }

    void setSiteOption(const QString& code, const QString& value)
    {
        db->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, code});
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {kD, kS, code, value});
    }
};

} // namespace

TEST_P(FieldMixDesignDb, SpecifiedMixOfADesignsMix)
{
    FieldMixDesignMix mix = FieldMix_ReadDesign(*db, key("2026-01", "1"));
    ASSERT_TRUE(mix.found);
    EXPECT_EQ(mix.BEAHAPBI, "25-24-150");
    EXPECT_EQ(mix.specified[at("C1")], "343");
    EXPECT_EQ(mix.specified[at("W1")], "175");
    EXPECT_EQ(mix.specified[at("G1")], "921");
    EXPECT_EQ(mix.specified[at("AD1")], "2.06");
    EXPECT_EQ(mix.specified[at("C2")], QString());

    // Admixtures are written with two decimals; an empty one stays empty, never "0.00".
    db->exec("UPDATE QM_QCG_0001_TABLE SET AD1 = '2', AD3 = '0.5', S1 = '827.0' WHERE SERKE_NO = ? AND SERKE_CD = ?",
             {"2026-01", "2"});
    mix = FieldMix_ReadDesign(*db, key("2026-01", "2"));
    EXPECT_EQ(mix.specified[at("AD1")], "2.00");
    EXPECT_EQ(mix.specified[at("AD3")], "0.50");
    EXPECT_EQ(mix.specified[at("AD2")], QString());
    EXPECT_EQ(mix.specified[at("S1")], "827.0"); // the rest as the table holds it

    // Not found: a trial mix, another site, an empty design code (even with a design row whose code is empty).
    db->exec("UPDATE QM_QCG_0001_TABLE SET SERKE_CD = '' WHERE SERKE_NO = ? AND SERKE_CD = ?", {"2026-01", "3"});
    const struct
    {
        FieldMixDesignKey k;
        const char* why;
    } missing[] = {{key("2026-02", "1"), "trial mix"},
                   {{kD, "00002", kP, "2026-01", "1"}, "other site"},
                   {key("2026-01", ""), "empty code"},
                   {key("", "1"), "empty number"},
                   {key("2026-01", "9"), "no such code"}};
    for (const auto& m : missing)
        EXPECT_FALSE(FieldMix_ReadDesign(*db, m.k).found) << m.why;
}

TEST_P(FieldMixDesignDb, StandardFinenessModulusUnderEitherSpelling)
{
    // The demo design keeps it as "기준조립률".
    EXPECT_EQ(FieldMix_ReadStandardFM(*db, key("2026-01", "1")), "2.8");
    db->exec("UPDATE QM_QCG_0001_ST_KIJUN SET KIJUN_NM = ?, KIJUN_VALUE = '2.75' WHERE KIJUN_NM = ?",
             {u8("기준조립율"), u8("기준조립률")});
    EXPECT_EQ(FieldMix_ReadStandardFM(*db, key("2026-01", "1")), "2.75");
    // The design's SERKE_NO2 must match the standard's.
    db->exec("UPDATE QM_QCG_0001_TABLE SET SERKE_NO2 = '2' WHERE SERKE_NO = ? AND SERKE_CD = ?", {"2026-01", "1"});
    EXPECT_EQ(FieldMix_ReadStandardFM(*db, key("2026-01", "1")), QString());
    EXPECT_EQ(FieldMix_ReadStandardFM(*db, key("2026-01", "9")), QString());
}

TEST_P(FieldMixDesignDb, AggregateItemsDisplayModesThroughTheDigitOptionParser)
{
    db->exec("DELETE FROM BSCONFIG WHERE CFG_CD IN (?, ?)", {kCfgFiveMmDigits, kCfgMoistureDigits});
    for (const QString& code : {kCfgFiveMmDigits, kCfgMoistureDigits}) {
        db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL, CFG_KIND) VALUES (?, ?, '1', ?)",
                 {code, code, u8("자재그룹")});
        setSiteOption(code, "1");
    }
    const struct
    {
        QString cfg;
        const char *item, *value, *rule;
    } cases[] = {{kCfgFiveMmDigits, "S-02", "2자리", "2"},
                 {kCfgFiveMmDigits, "S-04", "정수", "0"},
                 {kCfgMoistureDigits, "S-02", "3", "3"},
                 {kCfgMoistureDigits, "S-04", "소수점0.5", ""},
                 {kCfgMoistureDigits, "G-01", "", ""}};
    for (const auto& c : cases)
        db->exec(
            "INSERT INTO BSCONFIG_ITEMG_SITE (부문코드, SUBSITE_CD, CFG_CD, ITEM_CD, CFG_VAL) VALUES (?, ?, ?, ?, ?)",
            {kD, kS, c.cfg, QString::fromLatin1(c.item), u8(c.value)});
    const FieldMixItemRule rule = FieldMix_ItemRules(*db, kD, kS);
    for (const auto& c : cases)
        EXPECT_EQ(rule(c.cfg, c.item), QString::fromLatin1(c.rule)) << c.item << " " << c.value;
    EXPECT_EQ(rule(kCfgFiveMmDigits, "NONE"), QString());
}

// Each of the site's field-mix options, switched on alone, changes the demo record's field mix as the engine's own
// rules say; with all off the site name plays no part.
TEST_P(FieldMixDesignDb, EachSiteOptionChangesTheDemoRecordsFieldMix)
{
    // The plant splits its water 60 : 40 between two waters, or 70 : 0 : 30 with recovered water whose measured
    // sludge concentration adds its solids.
    auto splitWater = [](const char* unitWaterRounding) {
        const QString rounding = QString::fromLatin1(unitWaterRounding);
        return [rounding](FieldMixInput& in) {
            in.options.values.insert("WGRATE_YN", u8("W사용비율설정"));
            in.options.values.insert("BJ3", u8("표면수보정재료 - 시방배합재료"));
            in.options.values.insert("WRATE_DECIMAL", "2");
            in.options.values.insert("BJ3_DECIMAL1", rounding);
            in.options.values.insert("M3_DECIMAL1", "1");
            in.fine[0].W_BI = "60";
            in.fine[1].W_BI = "40";
        };
    };
    auto sludge = [](FieldMixInput& in) {
        in.options.values.insert("WGRATE_YN", u8("W사용비율설정"));
        in.options.values.insert("DWBJ_YN", u8("보정함 일반식 G"));
        in.fine[0].W_BI = "70";
        in.fine[2].W_BI = "30";
        in.AD_WATER = "1.65"; // 42 kg x 1.65 % = 0.693 kg of solids
    };
    const struct
    {
        QString code;
        const char* on;
        std::function<void(FieldMixInput&)> prepare;
        bool issued; // seen on the issued report's worksheet
        std::function<QString(const FieldMixResult&)> seen;
        const char *off, *onSeen;
    } cases[] = {
        {kCfgUnroundedWaterShares, "Y", splitWater("1"), false,
         [](const FieldMixResult& r) { return r.field[at("W1")] + " / " + r.field[at("W2")]; }, "81.3 / 55.6",
         "80.9 / 56.0"}, // W2 takes its own share, not what W1 leaves
        {kCfgOneDecimalWaterShares, "Y", splitWater("0"), false,
         [](const FieldMixResult& r) { return r.field[at("W1")] + " / " + r.field[at("W2")]; }, "81.0 / 56.0",
         "81.3 / 55.6"}, // shared out to one decimal although the set says whole kilograms
        {kCfgWaterResultLast, "Y", [](FieldMixInput&) {}, true,
         [](const FieldMixResult& r) { return r.sheets[2].lines().value(1); }, "139 = (17500 - 3623.2) / 100",
         "(17500 - 3623.2) / 100  = 139"},
        {kCfgSspDecimal, "1자리버림", sludge, false, [](const FieldMixResult& r) { return r.SSP; }, "0.7", "0.6"},
    };
    for (const auto& c : cases) {
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD IN (?, ?, ?, ?)",
                 {kCfgUnroundedWaterShares, kCfgOneDecimalWaterShares, kCfgWaterResultLast, kCfgSspDecimal});
        FieldMixInput off = demoRecord();
        c.prepare(off);
        setSiteOption(c.code, u8(c.on));
        FieldMixInput on = demoRecord();
        c.prepare(on);
        const FieldMixResult a = c.issued ? FieldMix_CalcIssue(off, {}) : FieldMix_CalcRecord(off);
        const FieldMixResult b = c.issued ? FieldMix_CalcIssue(on, {}) : FieldMix_CalcRecord(on);
        ASSERT_EQ(a.status, FieldMixStatus::Computed);
        ASSERT_EQ(b.status, FieldMixStatus::Computed);
        EXPECT_EQ(c.seen(a), u8(c.off)) << c.code.toStdString();
        EXPECT_EQ(c.seen(b), u8(c.onSeen)) << c.code.toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(FieldMixDesignDb);

} // namespace fieldmix_field_mix_design_db_test
