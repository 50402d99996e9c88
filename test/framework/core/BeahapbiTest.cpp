/*
 * Tests how a mix code is split into size, strength and slump, and which texts and standards
 * follow from them. The first test runs a table of codes through the parser and compares the whole
 * expected record. The others cover ratio forms, codes without all parts, reuse of one record, and
 * the helpers that join parts and set the air standard.
 */
#include "framework/quality/core/TBeahapbi.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>

namespace framework_beahapbi_test {

namespace {

// One code and what parsing it must give. The texts are UTF-8 and are converted before comparing,
// since they hold Korean and the ± sign.
struct MixCase
{
    const char* code;
    // The last number may be in either unit: 15 is read as centimetres and gives 150 mm, while 25
    // stays 25 mm and gives 2.5 cm.
    double size, strength, slumpMm, slumpCm;
    const char* strengthText;
    const char* codeMm;
    const char* codeCm;
    // Rounded half up, unlike slumpCm: 6.5 gives "7", 2.5 gives "3" and 12.5 gives "13".
    const char* slumpCmText;
    const char* flex;
    const char* kind;
    const char* air;
    // Depends on how the slump was written: 150 gives a tolerance, but 15 leaves this empty
    // although both mean 150 mm.
    const char* slumpStd;
    const char* chloride;
};

TEST(Beahapbi, MixCodes)
{
    const MixCase cases[] = {
        {"25-24-150", 25, 24, 150, 15, "24", "25-24-150", "25-24-15", "15", "", "보통콘크리트", "4.5 ± 1.5", "150 ± 25",
         "0.30 이하"},
        {"25-24-15", 25, 24, 150, 15, "24", "25-24-150", "25-24-15", "15", "", "보통콘크리트", "4.5 ± 1.5", "",
         "0.30 이하"},
        {"25-휨4.5-25", 25, 4.5, 25, 2.5, "휨4.5", "25-휨4.5-25", "25-휨4.5-3", "3", "휨", "포장콘크리트", "4.5 ± 1.5",
         "25 ± 10", "0.30 이하"},
        {"25-4.5-25", 25, 4.5, 25, 2.5, "4.5", "25-4.5-25", "25-4.5-3", "3", "휨", "포장콘크리트", "4.5 ± 1.5",
         "25 ± 10", "0.30 이하"},
        {"20-45-600", 20, 45, 600, 60, "45", "20-45-600", "20-45-60", "60", "", "고강도콘크리트", "3.5 ± 1.5",
         "600 ± 100", "0.30 이하"},
        {"25-40-500", 25, 40, 500, 50, "40", "25-40-500", "25-40-50", "50", "", "고강도콘크리트", "3.5 ± 1.5",
         "500 ± 75", "0.30 이하"},
        {"25-24-70", 25, 24, 70, 7, "24", "25-24-70", "25-24-7", "7", "", "보통콘크리트", "4.5 ± 1.5", "", "0.30 이하"},
        {"25-24-65", 25, 24, 65, 6.5, "24", "25-24-65", "25-24-7", "7", "", "보통콘크리트", "4.5 ± 1.5", "65 ± 15",
         "0.30 이하"},
        {"25-24-125", 25, 24, 125, 12.5, "24", "25-24-125", "25-24-13", "13", "", "보통콘크리트", "4.5 ± 1.5",
         "125 ± 25", "0.30 이하"},
        // A zero part: the texts are split but no kind or standard is derived.
        {"25-24-0", 25, 24, 0, 0, "24", "25-24-0", "25-24-0", "0", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const TBeahapbi b = Beahapbi_Parse(QString::fromUtf8(c.code));
        // Names the failing code in the output, since all rows share the same checks.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(b.Code, QString::fromUtf8(c.code));
        EXPECT_EQ(b.Size, c.size);
        EXPECT_EQ(b.Strength, c.strength);
        EXPECT_EQ(b.SlumpMm, c.slumpMm);
        EXPECT_EQ(b.SlumpCm, c.slumpCm);
        EXPECT_EQ(b.StrengthText, QString::fromUtf8(c.strengthText));
        EXPECT_EQ(b.CodeMm, QString::fromUtf8(c.codeMm));
        EXPECT_EQ(b.CodeCm, QString::fromUtf8(c.codeCm));
        EXPECT_EQ(b.SlumpCmText, QString::fromUtf8(c.slumpCmText));
        EXPECT_EQ(b.FlexMark, QString::fromUtf8(c.flex));
        EXPECT_EQ(b.ConcreteKind, QString::fromUtf8(c.kind));
        EXPECT_EQ(b.AirStd, QString::fromUtf8(c.air));
        EXPECT_EQ(b.SlumpStd, QString::fromUtf8(c.slumpStd));
        EXPECT_EQ(b.ChlorideStd, QString::fromUtf8(c.chloride));
    }
}

TEST(Beahapbi, RatioFormsAndCodesWithoutParts)
{
    TBeahapbi b = Beahapbi_Parse("1:3");
    EXPECT_EQ(b.Ratio1, 1);
    EXPECT_EQ(b.Ratio2, 3);
    EXPECT_EQ(b.SizeText, "");
    EXPECT_EQ(b.Code, "");

    b = Beahapbi_Parse("1:10");
    EXPECT_EQ(b.RatioText2, "1");

    // The leading M makes this dashed pair a ratio; without it, as in "25-24" below, the parts are
    // size and strength.
    b = Beahapbi_Parse("M1-2");
    EXPECT_EQ(b.RatioText1, "1");
    EXPECT_EQ(b.RatioText2, "2");
    EXPECT_EQ(b.Ratio2, 2);

    // Parsing another code into the same record resets what the last one left.
    Beahapbi_Parse("25-24-150", b);
    Beahapbi_Parse(QStringLiteral("일반배합"), b);
    EXPECT_EQ(b.CodeMm, QStringLiteral("일반배합"));
    EXPECT_EQ(b.CodeCm, QStringLiteral("일반배합"));
    EXPECT_EQ(b.Code, "");
    EXPECT_EQ(b.Size, 0);
    EXPECT_EQ(b.ConcreteKind, "");
    EXPECT_EQ(b.RatioText1, "");

    b = Beahapbi_Parse("25-24");
    EXPECT_EQ(b.SizeText, "25");
    EXPECT_EQ(b.StrengthText, "24");
    EXPECT_EQ(b.Strength, 0); // parsing stops without a slump
    // An incomplete code is still kept whole here, though no numbers were derived.
    EXPECT_EQ(b.CodeMm, "25-24");
}

TEST(Beahapbi, JoinAndAirStandard)
{
    EXPECT_EQ(JoinDash3("25", "24", "150"), "25-24-150");
    TBeahapbi b;
    // The kind comes from the argument, as b has none of its own. The next call reuses b, so its
    // values must replace the 3.5 set here.
    AirStd_ByKind(QStringLiteral("고강도콘크리트"), b);
    EXPECT_EQ(b.AirStd, QStringLiteral("3.5 ± 1.5"));
    AirStd_ByKind(QStringLiteral("경량콘크리트"), b);
    EXPECT_EQ(b.AirCentre, "4.5");
    EXPECT_EQ(b.AirTol, "1.5");
}

} // namespace

} // namespace framework_beahapbi_test
