// The eight steps of the specified-mix calculation on a typed design snapshot.
#include "MixFixture.h"

#include "framework/core/DigitRules.h"

#include <gtest/gtest.h>

namespace mixdesign_kesan_steps_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

// Runs the steps of the mix calculation on a typed design and checks amounts, messages and
// worksheet lines. A test edits snap, calls prepare() and then calls the steps in their order,
// because each one reads from ctx what the earlier ones left there: strength, then W/C, S/a,
// water, cement, volume and aggregates. Edits to snap made after prepare() do not reach the
// settings already derived. The context points to snap and set of the same Calc, so a prepared
// Calc must stay where it is and not be copied.
struct Calc
{
    // Starts as the standard design, so a test only states the values in which its case differs.
    MixSnapshot snap = standardSnapshot();
    KesanSettings set;
    RowContext ctx;

    // Builds settings and context anew, which drops earlier amounts, messages and memo lines. The
    // settings come first because the context refers to them, and startRow() comes last because it
    // needs the filled context. A failing ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    void prepare(const QString& code = "25-24-150")
    {
        set = Kesan_Prepare(snap);
        ctx = RowContext();
        ctx.snap = &snap;
        ctx.set = &set;
        ctx.method = snap.method;
        ctx.relation = snap.relation;
        ctx.K = NamedTable::number(snap.kkangdo);
        ctx.coarseKind = Kesan_CoarseKind(snap);
        ctx.seasonRow = Kesan_SeasonRow(snap);
        ASSERT_TRUE(ctx.startRow("1", code)) << code.toStdString();
    }
    // Material slots count from 1, so n is the digit at the end of names such as "시멘트1".
    double amount(Cat c, int n) const { return ctx.cat(c)[n].amount; }
    // Gives an empty text when there is no message, as last() must not be called on an empty list.
    QString lastMessage() const { return ctx.messages.isEmpty() ? QString() : ctx.messages.last().text; }
};

} // namespace

// Both limits belong to the middle band: 21 and 35 give 8.5, while 20.9 falls to 7 and 35.1 rises
// to 10.
TEST(KesanLookups, MarginWithoutStandardDeviation)
{
    const std::pair<double, double> cases[] = {{20.9, 7}, {21, 8.5}, {35, 8.5}, {35.1, 10}, {20, 7}};
    for (const auto& [fc, margin] : cases)
        EXPECT_EQ(Pcha_Moreum_Value(fc), margin) << fc;
}

// A row number of 0 means that the part of the code was not found. "25-30-150" finds size row 1
// and slump row 2 but no strength row, so ok is false, while size and fc are still read from the
// code.
TEST(KesanLookups, MixCodeRowsAndMessage)
{
    const MixSnapshot snap = standardSnapshot();
    struct Case
    {
        const char* code;
        int size, sizeRow, strengthRow, slumpRow;
        double fc;
    } cases[] = {
        {"25-24-150", 25, 1, 2, 2, 24},
        {"19-24-150", 19, 2, 2, 2, 24}, // size 19 is looked up as 20
        {"15-40-80", 15, 4, 3, 1, 40},
        {"25-휨4.5-180", 25, 1, 4, 3, 4.5}, // looked up with the flexural mark, Fc without it
        {"25-30-150", 25, 1, 0, 2, 30},
        {"25-24-120", 25, 1, 2, 0, 24},
    };
    for (const Case& c : cases) {
        const BeahapbiCheck r = Beahapbi_Check(snap, QString::fromUtf8(c.code));
        EXPECT_EQ(r.size, c.size) << c.code;
        EXPECT_EQ(r.sizeRow, c.sizeRow) << c.code;
        EXPECT_EQ(r.strengthRow, c.strengthRow) << c.code;
        EXPECT_EQ(r.slumpRow, c.slumpRow) << c.code;
        EXPECT_DOUBLE_EQ(r.fc, c.fc) << c.code;
        // One missing row of the three is enough to refuse the code.
        EXPECT_EQ(r.ok, c.sizeRow && c.strengthRow && c.slumpRow) << c.code;
    }
    // The message begins with the code itself, with no space after it, and its lines are parted by
    // CR LF.
    EXPECT_EQ(
        Beahapbi_Check(snap, "25-30-150").message,
        "25-30-150잘못된 배합입니다.\r\n기본자료에 등록되어있지 않는 배합입니다.\r\n시방배합표에서 삭제하십시요!");
}

// Covers what Kesan_Prepare derives from the snapshot: number formats from the digit settings, the
// table column of each slot, and defaults for blank or zero entries. The edits to snap have to
// precede the call, since the settings are not refreshed by later ones.
TEST(KesanLookups, SettingsFormatsAndSlots)
{
    MixSnapshot snap = standardSnapshot();
    setItem(snap, "굵은골재2", {{"KIHO", "40G"}, {"SOSU", "1자리"}, {"PMILDO", "0"}});
    setItem(snap, "잔골재2", {{"KIHO", "S2"}, {"YUL", "40"}, {"JORIPYUL", "3.1"}});
    setItem(snap, "잔골재1", {{"YUL", "60"}});
    setOption(snap, "할증계수", "정수5", "배합설계소수점설정");
    // A blank digit setting gives a format without decimals, here "%6.0f".
    setOption(snap, "변동계수", "", "배합설계소수점설정");
    const KesanSettings set = Kesan_Prepare(snap);
    EXPECT_EQ(set.kFormat, "%5.1f");
    EXPECT_EQ(set.fcrFormat, "%5.1f");
    EXPECT_EQ(set.alphaFormat, "%5.0f");
    EXPECT_EQ(set.vFormat, "%6.0f");
    EXPECT_EQ(set.volFormat, "%5.2f");
    EXPECT_EQ(TableCol_Format(set, "G2"), "%4.1f"); // the coarse slot whose symbol is 40G
    EXPECT_EQ(TableCol_Format(set, "AD1"), "%5.2f");
    EXPECT_EQ(TableCol_Format(set, "WC"), "%4.1f");
    EXPECT_EQ(TableCol_Format(set, "WB"), "%4.0f");
    EXPECT_EQ(TableCol_Format(set, "C2"), "%4.0f"); // no slot has C2
    EXPECT_EQ(set.cat(Cat::Coarse)[2].column, "G2");
    // The density typed for this slot is 0 and comes out as 1.
    EXPECT_EQ(set.cat(Cat::Coarse)[2].density, 1);
    // Combined fineness modulus: 2.8 x 60 % + 3.1 x 40 %; slots without a symbol stay out.
    EXPECT_DOUBLE_EQ(set.cat(Cat::Fine)[0].fm, 1.68 + 1.24);

    // The unit decides the decimals of the strengths: "%5.1f" for the standard design becomes
    // "%5.0f" here.
    snap.unit = "kgf/cm2";
    setItem(snap, "사용수1", {{"KIHO", ""}});
    const KesanSettings other = Kesan_Prepare(snap);
    EXPECT_EQ(other.kFormat, "%5.0f");
    EXPECT_EQ(other.cat(Cat::Water)[1].column, "W1"); // no water symbol at all: slot 1 is W1
    // Once another water slot has a symbol the default is withdrawn: slot 1 has no column again,
    // because W1 stands in only when all water symbols are blank.
    setItem(snap, "사용수2", {{"KIHO", "W2"}});
    EXPECT_EQ(Kesan_Prepare(snap).cat(Cat::Water)[1].column, "");
}

// Where a method has two formulas the larger result counts, and fcr is kept rounded to one
// decimal. For "표준편차" 24 + 1.64 x 3 is 28.92 and 0.85 x 24 + 3 x 3 is 29.4, so 29.4 is used. The
// later steps calculate with this rounded value, so the rounding is part of the expected result.
TEST(KesanStep1, RequiredStrengthByMethod)
{
    struct Case
    {
        const char* method;
        const char* code;
        const char* factorDigits;
        double fcr;
    } cases[] = {
        {"표준편차", "25-24-150", "3자리", 29.4},     // 28.92 against 29.4
        {"건축학회", "25-24-150", "3자리", 27.8},     // 24 + 1.28 x 3 (the root of 1.64 rounded first)
        {"ACI", "25-24-150", "3자리", 28.0},          // 28.02 against 27.49
        {"ACI", "25-40-80", "3자리", 45.8},           // 45.36 against 40 - 3.5 + 9.32 = 45.82
        {"ACI고강도", "25-40-80", "3자리", 45.4},     // 45.36 against 0.9 x 40 + 9.32 = 45.32
        {"표준편차모름", "25-24-150", "3자리", 32.5}, // 24 + 8.5
        {"KSF4009규격", "25-24-150", "4자리", 29.1},  // 24 x 1.2143
        {"할증계수", "25-24-150", "3자리", 26.4},     // 24 x 1.1
    };
    for (const Case& c : cases) {
        Calc k;
        k.snap.method = QString::fromUtf8(c.method);
        // Set before prepare(), which turns the digit setting into the format of the factor. With
        // "4자리" the factor of "KSF4009규격" is 1.2143, and 24 x 1.2143 = 29.14 gives 29.1.
        setOption(k.snap, "할증계수", c.factorDigits, "배합설계소수점설정");
        k.prepare(QString::fromUtf8(c.code));
        ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx)) << c.method;
        EXPECT_DOUBLE_EQ(k.ctx.fcr, c.fcr) << c.method << " " << c.code;
    }
}

// The section of step (1) as printed, one case per strength method (T 0 and Fc 24 unless stated).
TEST(KesanStep1, WorksheetPerMethod)
{
    // The lines are the entire memo after step 1, with the blank line that parts it from the next
    // section. Padding counts as well: a standard deviation of 3 is printed as " 3.00".
    struct Case
    {
        const char* method;
        const char* code;
        QStringList lines;
    } cases[] = {
        {"표준편차",
         "25-24-150",
         {"(1) 배합강도(fcr)", "    fcr1 = 설계기준강도(Fc) + 계수(K) x 표준편차(σ)",
          "         = 24 + 1.64 x  3.00 =  28.9", "    fcr2 = 0.85 x 설계기준강도(Fc) + 3 x 표준편차(σ)",
          "         = 0.85 x 24 + 3 x  3.00 =  29.4",
          "    배합강도(fcr) = fcr1, fcr2 중에서 큰값  29.4 MPa 로 결정한다.", ""}},
        {"건축학회",
         "25-24-150",
         {"(1) 배합강도(fcr)", "    fcr1 = 설계기준강도(Fc) + √계수(k) x 표준편차(σ)",
          "         = 24 +    1.28 x  3.00 =  27.8", "    fcr2 = 0.85 x 설계기준강도(Fc)계수(k) x 표준편차(σ)",
          "         = 0.85 x 24 +  1.64 x  3.00 =  25.3",
          "    배합강도(fcr) = fcr1, fcr2 중에서 큰값  27.8 MPa 로 결정한다.", ""}},
        {"ACI",
         "25-24-150",
         {"(1) 배합강도(fcr)", "    fcr1 = 설계기준강도(Fc) + 1.34 x 표준편차(σ)",
          "         = 24 + 1.34 x  3.00 =  28.0", "    fcr2 = 설계기준강도(Fc) - 3.5 + 2.33 x 표준편차(σ)",
          "         = 24 - 3.5 + 2.33 x  3.00 =  27.5",
          "    배합강도(fcr) = fcr1, fcr2 중에서 큰값  28.0 MPa 로 결정한다.", ""}},
        {"ACI고강도",
         "25-40-80",
         {"(1) 배합강도(fcr)", "    fcr1 = 설계기준강도(Fc) + 1.34 x 표준편차(σ)",
          "         = 40 + 1.34 x  4.00 =  45.4", "    fcr2 = 0.9 x 설계기준강도(Fc) + 2.33 x 표준편차(σ)",
          "         = 0.9 x 40 + 2.33 x  4.00 =  45.3",
          "    배합강도(fcr) = fcr1, fcr2 중에서 큰값  45.4 MPa 로 결정한다.", ""}},
        {"표준편차모름",
         "25-24-150",
         {"(1) 배합강도(fcr)", "    콘크리트 표준시방서 표준편차 기준자료", "         21 미만-------------7",
          "         21 이상 35이하 -----8.5", "         35초과 -------------10", "",
          "    배합강도(fcr) = 설계기준강도(Fc) + 시방서표준편차(a1) ", "                  = 24 + 8.5  =  32.5", ""}},
        {"KSF4009규격",
         "25-24-150",
         {"(1) 배합강도(fcr)", "     α1 = 0.85 / {1 - 3 x 변동계수(V) / 100}",
          "         = 0.85 / (1 - 3 x  10.00 / 100) = 1.214", "     α2 = 1 / {1 - √3 x 변동계수(V) / 100}",
          "         = 1 / (1 - √3 x  10.00 / 100) = 1.209", "    배합강도(fcr) = α1, α2중 큰값 x 설계기준강도(Fc)",
          "                  = 1.214 x 24 =  29.1 MPa", ""}},
        {"할증계수",
         "25-24-150",
         {"(1) 배합강도(fcr)", "    배합강도(fcr) = 설계기준강도(Fc) x 할증계수(α)",
          "                  = 24 x 1.100 =  26.4 MPa", ""}},
    };
    for (const Case& c : cases) {
        Calc k;
        k.snap.method = QString::fromUtf8(c.method);
        k.prepare(QString::fromUtf8(c.code));
        ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx)) << c.method;
        // Compares the whole list, so a line too many fails just as a wrong one does.
        EXPECT_EQ(k.ctx.memo, c.lines) << c.method;
    }
}

// Adds a season correction T of 3 and a flexural factor Hk of 1.2 to the design. Both are put
// before prepare(), which looks up the season row. The labels change with them, so the tests
// compare the text as well as fcr.
TEST(KesanStep1, SeasonAndFlexuralLabels)
{
    Calc k;
    k.snap.method = "할증계수";
    put(k.snap.kejur, 1, {{"BKANGDO_VALUE", "3"}});
    put(k.snap.ilban, 1, {{"휨계수", "1.2"}});
    k.prepare("25-휨4.5-150");
    ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx));
    EXPECT_DOUBLE_EQ(k.ctx.fcr, 8.9); // 4.5 x 1.1 x 1.2 + 3
    EXPECT_EQ(k.ctx.memo.mid(1, 2),
              QStringList({"    배합강도(fcr) = {설계기준강도(Fc) + 계절보정(T)} x 할증계수(α) x 휨계수(Hk)",
                           "                  = (4.5 + 3) x 1.100 x 1.2 =   8.9 MPa"}));

    Calc s; // Fc 24 is no flexural design: Hk 1.2 is replaced by 1 and T joins Fc in braces
    put(s.snap.kejur, 1, {{"BKANGDO_VALUE", "3"}});
    put(s.snap.ilban, 1, {{"휨계수", "1.2"}});
    s.prepare();
    ASSERT_TRUE(SB_BKangdo_Kesan(s.ctx));
    EXPECT_DOUBLE_EQ(s.ctx.fcr, 32.0); // 0.85 x 27 + 9 = 31.95 against 27 + 4.92
    // Index 1 is the label of the first formula and index 4 the numbers of the second. The braces
    // or brackets around Fc and T appear because T is not 0; WorksheetPerMethod shows the same
    // lines without them.
    EXPECT_EQ(s.ctx.memo[1], "    fcr1 = {설계기준강도(Fc) + 계절보정(T)} + 계수(K) x 표준편차(σ)");
    EXPECT_EQ(s.ctx.memo[4], "         = 0.85 x (24 + 3) + 3 x  3.00 =  32.0");
}

// First the factor calculated from the variation coefficient V, then the inputs that leave no
// usable factor. The memo lines at index 2 and 4 carry the results of the two formulas, printed
// with four digits as set.
TEST(KesanStep1, FactorsAndFailures)
{
    Calc k; // 0.85 / 0.7 = 1.2143 against 1 / (1 - 0.1732) = 1.2095: the larger is used
    k.snap.method = "KSF4009규격";
    setOption(k.snap, "할증계수", "4자리", "배합설계소수점설정");
    k.prepare();
    ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx));
    EXPECT_TRUE(k.ctx.memo[2].endsWith("= 1.2143"));
    EXPECT_TRUE(k.ctx.memo[4].endsWith("= 1.2095"));
    EXPECT_DOUBLE_EQ(k.ctx.fcr, 29.1);

    // With V 34 the term 1 - 3 x 34 / 100 is -0.02, and with 33.34 it is -0.0002, just past the
    // limit. Both must be refused although the stored factor 1.1 would be usable. That factor is
    // consulted only when V is 0.
    struct Fail
    {
        const char* bkesu;
        const char* hkesu;
        const char* message;
    } fails[] = {
        {"0", "0", "할증계수가 0 이므로  계산할수 없습니다."},                // V 0: the stored factor, which is 0
        {"34", "1.1", "변동계수가 너무 커서  할증계수를 계산할수 없습니다."}, // 1 - 3V/100 below 0
        {"33.34", "1.1", "변동계수가 너무 커서  할증계수를 계산할수 없습니다."},
    };
    for (const Fail& f : fails) {
        Calc c;
        c.snap.method = "KSF4009규격";
        // Row 2 of the strength table is the one that "25-24-150" finds.
        put(c.snap.kangdo, 2, {{"BKESU_VALUE", f.bkesu}, {"HKESU_VALUE", f.hkesu}});
        c.prepare();
        EXPECT_FALSE(SB_BKangdo_Kesan(c.ctx)) << f.bkesu;
        EXPECT_EQ(c.lastMessage(), QString::fromUtf8(f.message));
        // The title joins the row number and the code that prepare() gave to startRow().
        EXPECT_EQ(c.ctx.messages.last().title, "1 => 25-24-150");
        EXPECT_TRUE(c.ctx.memo.isEmpty()); // a failed step writes nothing
    }
}

// In the standard design A is -9.4 and B is 19.4, so W/C = 19.4 / (29.4 + 9.4) x 100 = 50. A B of
// 20.176 raises this to 52, which sets it apart from the limits 50 and 45: the smallest is 45 and
// the average of the three is 49. The failing cases reach a missing A or B, a denominator of 0 and
// a negative result in turn.
TEST(KesanStep2, RelationsLimitsAndFailures)
{
    struct Case
    {
        const char* relation;
        Cells strength;
        // Decides whether the limits count at all, and if so whether the smallest value or the
        // average is taken.
        const char* rule; // W/C합산
        const char* durability;
        const char* watertight;
        // Zero serves as the mark of failure because no valid W/C is 0. The context must then
        // still hold 0, so a failing step may not leave a half-finished value behind.
        double wc; // 0: the step fails
        const char* message;
    } cases[] = {
        {"C/W관계식", {}, "계산식값만적용", "", "", 50.0, ""},
        {"C/W관계식", {{"CW_B_VALUE", "20.176"}}, "산출W/C중 최소값", "50", "45", 45.0, ""}, // 52, 50, 45
        {"C/W관계식", {{"CW_B_VALUE", "20.176"}}, "산출W/C중 최소값", "50", "", 50.0, ""},
        {"C/W관계식", {{"CW_B_VALUE", "20.176"}}, "산출W/C의 평균값", "50", "45", 49.0, ""},
        {"C/W관계식", {{"CW_B_VALUE", "20.176"}}, "산출W/C의 평균값", "50", "", 52.0, ""}, // one limit: no average
        {"W/C관계식", {{"WC_A_VALUE", "0.5"}, {"WC_B_VALUE", "0.265"}}, "계산식값만적용", "", "", 50.0, ""},
        {"C/W관계식", {{"CW_A_VALUE", "0"}}, "계산식값만적용", "", "", 0, "a 또는 b 값이 없습니다."},
        {"C/W관계식",
         {{"CW_A_VALUE", "29.4"}},
         "계산식값만적용",
         "",
         "",
         0,
         "배합강도가 A값 이하이므로  Wc 를 계산할수 없습니다."},
        {"W/C관계식", {{"WC_A_VALUE", "0.5"}}, "계산식값만적용", "", "", 0, "a 또는 b 값이 없습니다."},
        {"W/C관계식",
         {{"WC_A_VALUE", "0.5"}, {"WC_B_VALUE", "-0.735"}},
         "계산식값만적용",
         "",
         "",
         0,
         "관계식의 분모가 0 이하이므로  Wc 를 계산할수 없습니다."},
        // A relation whose W/C comes out below zero gives no mix.
        {"C/W관계식",
         {{"CW_B_VALUE", "-19.4"}},
         "산출W/C중 최소값",
         "50",
         "45",
         0,
         "관계식의 W/C 가 0 보다 작으므로  Wc 를 계산할수 없습니다."},
        {"W/C관계식",
         {{"WC_A_VALUE", "-0.5"}, {"WC_B_VALUE", "0.265"}},
         "계산식값만적용",
         "",
         "",
         0,
         "관계식의 W/C 가 0 보다 작으므로  Wc 를 계산할수 없습니다."},
    };
    for (const Case& c : cases) {
        Calc k;
        k.snap.relation = QString::fromUtf8(c.relation);
        put(k.snap.kangdo, 2, c.strength);
        // A blank limit means that there is none; it does not enter the minimum as 0.
        put(k.snap.ilban, 1, {{"내구성W/C", c.durability}, {"수밀성W/C", c.watertight}});
        setOption(k.snap, "W/C합산", c.rule);
        k.prepare();
        ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx));
        EXPECT_EQ(SB_Wc_Kesan(k.ctx), c.wc != 0) << c.relation << " " << c.rule;
        EXPECT_DOUBLE_EQ(k.ctx.wc, c.wc) << c.relation << " " << c.rule;
        if (c.wc == 0) {
            EXPECT_EQ(k.lastMessage(), QString::fromUtf8(c.message));
        }
    }

    Calc k; // K 0 is tested after A and B
    k.snap.relation = "W/C관계식";
    k.snap.kkangdo = "";
    put(k.snap.kangdo, 2, {{"WC_A_VALUE", "0.5"}, {"WC_B_VALUE", "0.265"}});
    k.prepare();
    // Set after prepare(), which fills K from the snapshot and would overwrite it. A and B are
    // valid here, so the message can only come from the test of K.
    k.ctx.K = 0;
    ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx));
    EXPECT_FALSE(SB_Wc_Kesan(k.ctx));
    EXPECT_EQ(k.lastMessage(), "시멘트 K 강도가 0 이므로  Wc 를 계산할수 없습니다.");
}

// When the rule takes the limits into account the section is written as four numbered points;
// GoldenStandardRow shows the short form. Only one limit is filled, so the blank one is printed as
// 0.0 and W/C stays at the 52.0 of the relation.
TEST(KesanStep2, LongFormWorksheet)
{
    Calc k;
    put(k.snap.kangdo, 2, {{"CW_B_VALUE", "20.176"}});
    put(k.snap.ilban, 1, {{"내구성W/C", "50"}});
    setOption(k.snap, "W/C합산", "산출W/C의 평균값");
    k.prepare();
    ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx) && SB_Wc_Kesan(k.ctx));
    // Cuts off step 1, so the comparison starts at the title of this section.
    const QStringList two = k.ctx.memo.mid(k.ctx.memo.indexOf("(2) W/C의 결정"));
    EXPECT_EQ(two, QStringList({"(2) W/C의 결정", "    1). 적용관계식 fcr = A + B x C/W 에서",
                                "        W/C =  B / (fcr - A) x 100 = 20.176 / { 29.4 - (-9.4)} x 100 = 52.0 ％",
                                "    2). 내구성,내동해성,탄산화 저항성을 고려한 W/C 는 50.0 ％ 이하로 한다.",
                                "    3). 수밀성,내화학성,해양구조물 및 기타조건을 고려한 W/C 는  0.0 ％ 이하로 한다.",
                                "    4). 위의 1), 2), 3)항의 평균값으로 W/C 는 52.0 ％  로한다.", ""}));
}

// Each case moves one or two corrections away from the standard 47.0. W/C is counted in steps of
// 0.05: (50 - 55) / 100 / 0.05 x 1 = -1. Fineness goes in steps of 0.1: (2.9 - 2.8) / 0.1 x 0.5 =
// +0.5. The air case gives 46.25, which is kept as 46.3, because S/a is rounded to one decimal.
// References left blank do no harm as long as their coefficient is 0.
TEST(KesanStep3, ReferenceAndCorrections)
{
    struct Case
    {
        const char* what;
        Cells ilban;
        Cells corrections; // S/a corrections by row name
        const char* fm;    // fine aggregate 1
        double sa;
    } cases[] = {
        {"per-strength S/a alone", {}, {}, "2.8", 47.0},
        {"general S/a 45: the per-strength 47 enters as other correction +2", {{"기준S/A", "45"}}, {}, "2.8", 47.0},
        {"fineness 2.9 against 2.8 at 0.5: +0.5", {{"기준조립률", "2.8"}}, {{"조립률증감시", "0.5"}}, "2.9", 47.5},
        {"W/C 50 against 55 at 1: -1", {{"기준W/C", "55"}}, {{"W/C증감시", "1"}}, "2.8", 46.0},
        {"air 4.5 against 5.5 at 0.75: -0.75",
         {{"기준공기량", "4.5"}, {"설계공기량", "5.5"}},
         {{"공기량증감시", "0.75"}},
         "2.8",
         46.3},
        {"crushed sand and workability", {}, {{"부순모래사용시", "1.5"}, {"워커빌리티및포장용", "-0.5"}}, "2.8", 48.0},
    };
    for (const Case& c : cases) {
        Calc k;
        put(k.snap.ilban, 1, c.ilban);
        for (const auto& [row, v] : c.corrections)
            k.snap.saw.set(k.snap.saw.rowByName(QString::fromUtf8(row)), "SA_VALUE", v);
        setItem(k.snap, "잔골재1", {{"JORIPYUL", c.fm}});
        k.prepare();
        // Step 3 needs the W/C of step 2, which in turn needs fcr. The && ends the chain at the
        // first step that fails.
        ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx) && SB_Wc_Kesan(k.ctx)) << c.what;
        ASSERT_TRUE(SB_Sa_Kesan(k.ctx)) << c.what;
        EXPECT_DOUBLE_EQ(k.ctx.sa, c.sa) << c.what;
    }

    // The standard design has no general S/a, so clearing the per-strength value leaves no
    // reference, and the step must refuse instead of going on with 0.
    Calc z; // no reference S/a at all
    put(z.snap.kangdo, 2, {{"SA_VALUE", ""}});
    z.prepare();
    ASSERT_TRUE(SB_BKangdo_Kesan(z.ctx) && SB_Wc_Kesan(z.ctx));
    EXPECT_FALSE(SB_Sa_Kesan(z.ctx));
    EXPECT_EQ(z.lastMessage(), "기준잔골재율(S/a)이 0 이므로 계산할수 없습니다.");
}

// First the corrections to the reference water, then its split over up to three water slots.
TEST(KesanStep4, UnitWaterAndSplit)
{
    Calc k; // 기준W 175, slump 150 against 80 at 1.2 % per 10: ps 8.4; the per-strength 170 enters as -5
    put(k.snap.ilban, 1, {{"기준W", "175"}, {"기준SLUMP", "80"}, {"SLUMP보정값", "0"}});
    k.snap.saw.set(k.snap.saw.rowByName("슬럼프증감시"), "W_VALUE", "1.2");
    k.prepare();
    ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx) && SB_Wc_Kesan(k.ctx) && SB_Sa_Kesan(k.ctx) && SB_W_Kesan(k.ctx));
    // The slump correction is a percentage of the reference water, 8.4 % of 175 = 14.7 Kg, while
    // the -5 is already in Kg. The total is rounded to whole Kg before it is split.
    EXPECT_DOUBLE_EQ(k.ctx.cat(Cat::Water).total, 185); // 175 + 8.4 % of 175 - 5 = 184.7
    EXPECT_TRUE(k.ctx.memo.join('\n').contains(
        "    슬럼프의 보정값: (150.0 - 80.0) / 10 x 1.2 =  8.40 ％, 자갈의보정값 :  0.0 Kg"));

    // The last water takes what the others leave, so the rounded parts add up to the total. With
    // 171 Kg, W1 is 171 - 102.6 = 68.4, kept as 68, W2 is 51.3, kept as 51, and W3 gets 171 - 68 -
    // 51 = 52, though its own 30 % would round to 51. A single water takes everything and prints
    // no split line, which the nullptr stands for.
    struct Split
    {
        const char* w;
        const char* w2;
        const char* w3;
        double s1, s2, s3;
        const char* line;
    } splits[] = {
        {"170", "30", "", 119, 51, 0, "    W1 = 170-(170x30/100) = 119 Kg ,W2 = 170 - 119 =  51 Kg"},
        {"171", "30", "30", 68, 51, 52,
         "    W1 = 171-(171x60/100) =  68 Kg ,W2 = 171x30/100 =  51 Kg ,W3 = 171 -  68 -  51 =  52 Kg"},
        {"170", "", "", 170, 0, 0, nullptr},
    };
    for (const Split& s : splits) {
        Calc c;
        put(c.snap.kangdo, 2, {{"W_VALUE", s.w}});
        // Tests the first character: an empty text leaves the slot as it is in the standard
        // design.
        if (*s.w2)
            setItem(c.snap, "사용수2", {{"KIHO", "W2"}, {"YUL", s.w2}, {"SOSU", "정수"}});
        if (*s.w3)
            setItem(c.snap, "사용수3", {{"KIHO", "W3"}, {"YUL", s.w3}, {"SOSU", "정수"}});
        c.prepare();
        ASSERT_TRUE(SB_BKangdo_Kesan(c.ctx) && SB_Wc_Kesan(c.ctx) && SB_Sa_Kesan(c.ctx) && SB_W_Kesan(c.ctx));
        EXPECT_DOUBLE_EQ(c.amount(Cat::Water, 1), s.s1) << s.w;
        EXPECT_DOUBLE_EQ(c.amount(Cat::Water, 2), s.s2) << s.w;
        EXPECT_DOUBLE_EQ(c.amount(Cat::Water, 3), s.s3) << s.w;
        const QString sheet = c.ctx.memo.join('\n');
        if (s.line)
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(s.line))) << sheet.toStdString();
        else
            EXPECT_FALSE(sheet.contains("W1 = ")) << sheet.toStdString();
    }
}

// Water 170 at W/C 50 asks for 340 Kg, and the method decides how B1 with 20 % relates to it.
// "치환법" keeps the cement at 340 and adds 68, "혼합법" takes the 68 out and leaves 272, and "비율법"
// reads both as shares of 340, which must add up to 100 %. Under "비율법" a sum of 70 + 20 stops the
// step, while under "치환법" a cement share of 90 only brings a message and C1 still gets the full
// 340.
TEST(KesanStep5, BinderMethods)
{
    struct Case
    {
        const char* method;
        const char* c1;
        const char* c2;
        const char* b1;
        double cement1, cement2, binder1;
        bool ok;
        // The expected message, or nullptr when the step must stay silent. It does not tell
        // success from failure, since the case with 90 % succeeds and still reports.
        const char* flash;
    } cases[] = {
        {"치환법", "100", "", "20", 340, 0, 68, true, nullptr},
        {"혼합법", "100", "", "20", 272, 0, 68, true, nullptr},
        {"비율법", "80", "", "20", 272, 0, 68, true, nullptr},
        {"비율법", "70", "", "20", 0, 0, 0, false,
         "시멘트+결합재 사용량 합이 100% 아니어서 시멘트 계산을 할수 없습니다."},
        {"치환법", "90", "", "", 340, 0, 0, true, "시멘트 사용량 합이 100% 아닙니다. 100%로 입력하세요!"},
        {"치환법", "70", "30", "", 238, 102, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        Calc k;
        setOption(k.snap, "결합재계산", c.method);
        setItem(k.snap, "시멘트1", {{"YUL", c.c1}});
        if (*c.c2)
            setItem(k.snap, "시멘트2", {{"KIHO", "C2"}, {"YUL", c.c2}, {"PMILDO", "3.1"}, {"SOSU", "정수"}});
        if (*c.b1)
            setItem(k.snap, "혼화재료1", {{"KIHO", "B1"}, {"YUL", c.b1}, {"PMILDO", "2.9"}, {"SOSU", "정수"}});
        k.prepare();
        ASSERT_TRUE(SB_BKangdo_Kesan(k.ctx) && SB_Wc_Kesan(k.ctx) && SB_Sa_Kesan(k.ctx) && SB_W_Kesan(k.ctx));
        EXPECT_EQ(SB_C_Kesan(k.ctx), c.ok) << c.method << c.c1;
        // After a failure the amounts are not compared, so the zeros in that case are mere
        // placeholders.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(k.amount(Cat::Cement, 1), c.cement1) << c.method << c.c1;
            EXPECT_DOUBLE_EQ(k.amount(Cat::Cement, 2), c.cement2) << c.method << c.c1;
            EXPECT_DOUBLE_EQ(k.amount(Cat::Binder, 1), c.binder1) << c.method << c.c1;
        }
        if (c.flash) {
            ASSERT_FALSE(k.ctx.messages.isEmpty());
            EXPECT_EQ(k.ctx.messages.last().title, "시멘트계산");
            EXPECT_EQ(k.lastMessage(), QString::fromUtf8(c.flash));
        } else {
            EXPECT_TRUE(k.ctx.messages.isEmpty()) << k.lastMessage().toStdString();
        }
    }
}

// Runs the full chain through Kesan_RunSteps, except for the last block, which calls step 8 alone.
// The two fine aggregates share 677.06 x 0.47 x 2.6 = 827.4 Kg: S1 gets 60 %, 496.4 kept as 496,
// and S2 gets 331, so together they make the rounded 827.
TEST(KesanStep6To8, VolumesAggregatesAdmixtures)
{
    Calc k; // V = 1000 - 340 / 3.15 - 170 - 4.5 x 10 = 677.06
    setItem(k.snap, "잔골재1", {{"YUL", "60"}});
    setItem(k.snap, "잔골재2", {{"KIHO", "S2"}, {"YUL", "40"}, {"PMILDO", "2.60"}, {"SOSU", "정수"}});
    k.prepare();
    ASSERT_TRUE(Kesan_RunSteps(k.ctx));
    EXPECT_DOUBLE_EQ(k.ctx.V, 677.06);
    EXPECT_DOUBLE_EQ(k.amount(Cat::Fine, 1), 496); // 60 % of 677.06 x 0.47 x 2.6
    EXPECT_DOUBLE_EQ(k.amount(Cat::Fine, 2), 331);
    EXPECT_TRUE(k.ctx.memo.contains("       = (677.06 x 47.0 / 100 x 2.60) x  60 / 100 =  496 Kg"));

    Calc halves; // two halves of one aggregate add up to the rounded whole (475.47 twice would give 950)
    setItem(halves.snap, "굵은골재1", {{"YUL", "50"}});
    setItem(halves.snap, "굵은골재2", {{"KIHO", "25G"}, {"YUL", "50"}, {"PMILDO", "2.65"}, {"SOSU", "정수"}});
    halves.prepare();
    ASSERT_TRUE(Kesan_RunSteps(halves.ctx));
    // Only the sum is checked, not which half carries the odd kilogram.
    EXPECT_DOUBLE_EQ(halves.amount(Cat::Coarse, 1) + halves.amount(Cat::Coarse, 2), 951);

    Calc size19; // 19 uses the 20G slot and prints as 19G
    setItem(size19.snap, "굵은골재1", {{"KIHO", "20G"}});
    size19.prepare("19-24-150");
    ASSERT_TRUE(Kesan_RunSteps(size19.ctx));
    EXPECT_DOUBLE_EQ(size19.amount(Cat::Coarse, 1), 951);
    EXPECT_TRUE(size19.ctx.memo.contains("    19G = V x {100 - 잔골재율(S/a)} / 100 x 19G밀도"));

    Calc none; // no 20G slot: a box, no coarse amounts, the run goes on
    none.prepare("19-24-150");
    // Returns true in spite of the modal message: a missing coarse aggregate drops section (7) but
    // does not fail the row, and step 8 still yields 340 x 0.8 % = 2.72.
    ASSERT_TRUE(Kesan_RunSteps(none.ctx));
    EXPECT_DOUBLE_EQ(none.amount(Cat::Coarse, 1), 0);
    ASSERT_FALSE(none.ctx.messages.isEmpty());
    EXPECT_TRUE(none.ctx.messages.last().modal);
    EXPECT_EQ(none.lastMessage(), "19G 골재의 사용자재기준이 없습니다.");
    EXPECT_FALSE(none.ctx.memo.contains("(7) 단위 굵은 골재량(G)"));
    EXPECT_DOUBLE_EQ(none.amount(Cat::Admix, 1), 2.72);

    // The basis names the amounts to which the 0.8 % of the admixture applies, and the dilution d
    // multiplies the result by 1 + d. "C+B2+B3" counts 400 + 50 because slot 3 holds no amount:
    // 450 x 0.8 % = 3.6.
    struct Ad
    {
        const char* basis;
        const char* dilution;
        double amount;
    } ads[] = {
        {"C", "0.5", 4.8},     // 0.8 % of 400 is 3.2, times 1.5
        {"C+B1", "0", 3.6},    // 400 + B1 50; B2 stays out
        {"C+B", "0", 4.0},     // 400 + 50 + 50
        {"C+B2+B3", "0", 3.6}, // 400 + B2 50
    };
    for (const Ad& a : ads) {
        Calc c;
        setOption(c.snap, "혼화제재료계산", a.basis);
        setItem(c.snap, "혼화제1", {{"HEESUK", a.dilution}});
        setItem(c.snap, "혼화재료1", {{"KIHO", "B1"}, {"SOSU", "정수"}});
        setItem(c.snap, "혼화재료2", {{"KIHO", "B2"}, {"SOSU", "정수"}});
        c.prepare();
        // The amounts are typed straight into the context in place of steps 1 to 7. This has to
        // follow prepare(), which starts with an empty context.
        c.ctx.cat(Cat::Cement)[1].amount = 400;
        c.ctx.cat(Cat::Binder)[1].amount = 50;
        c.ctx.cat(Cat::Binder)[2].amount = 50;
        SB_AD_Kesan(c.ctx);
        EXPECT_DOUBLE_EQ(c.amount(Cat::Admix, 1), a.amount) << a.basis;
    }
}

// 340 + 170 + 800 + 1000 make 2310, and the option decides whether the 3.4 of the admixture joins
// them. Kesan_Total returns the unrounded 2313.4; whole Kg appear only through the format.
TEST(KesanRunTotals, AdmixturesByOption)
{
    for (const auto& [option, total] : {std::pair{"AD포함안함", 2310.0}, {"AD포함함", 2313.4}}) {
        Calc k;
        setOption(k.snap, "재료량합계", option);
        k.prepare();
        k.ctx.cat(Cat::Cement)[1].amount = 340;
        k.ctx.cat(Cat::Water)[1].amount = 170;
        k.ctx.cat(Cat::Fine)[1].amount = 800;
        k.ctx.cat(Cat::Coarse)[1].amount = 1000;
        k.ctx.cat(Cat::Admix)[1].amount = 3.4;
        EXPECT_DOUBLE_EQ(Kesan_Total(k.ctx), total) << option;
        // The conversion to std::string compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(fmt("%4.0f", Kesan_Total(k.ctx)), option == std::string("AD포함함") ? "2313" : "2310");
    }
}

// A non-zero value in the crushed row selects "부순돌" only while the gravel row is blank. With both
// filled, or neither, the result is "자갈". The -1 shows that a negative correction counts as filled
// too.
TEST(KesanRunTotals, CoarseKind)
{
    struct Case
    {
        const char* gravel;
        const char* crushed;
        const char* kind;
    } cases[] = {{"", "", "자갈"}, {"1", "1", "자갈"}, {"", "-1", "부순돌"}, {"2", "", "자갈"}};
    for (const Case& c : cases) {
        MixSnapshot s = standardSnapshot();
        s.saw.set(s.saw.rowByName("자갈사용시"), "W_VALUE", c.gravel);
        s.saw.set(s.saw.rowByName("부순돌사용시"), "SA_VALUE", c.crushed);
        EXPECT_EQ(Kesan_CoarseKind(s), QString::fromUtf8(c.kind)) << c.gravel << "/" << c.crushed;
    }
}

// The whole worksheet of one row of the standard design, as the memo shows it.
TEST(KesanWorksheet, GoldenStandardRow)
{
    // Nothing is changed in the standard design, so any edit to standardSnapshot() may have to be
    // followed in the expected lines.
    Calc k;
    k.prepare();
    ASSERT_TRUE(Kesan_RunSteps(k.ctx));
    const QStringList expected = {
        "(1) 배합강도(fcr)",
        "    fcr1 = 설계기준강도(Fc) + 계수(K) x 표준편차(σ)",
        "         = 24 + 1.64 x  3.00 =  28.9",
        "    fcr2 = 0.85 x 설계기준강도(Fc) + 3 x 표준편차(σ)",
        "         = 0.85 x 24 + 3 x  3.00 =  29.4",
        "    배합강도(fcr) = fcr1, fcr2 중에서 큰값  29.4 MPa 로 결정한다.",
        "",
        "(2) W/C의 결정",
        "    적용관계식 fcr = A + B x C/W 에서",
        "    W/C =  B / (fcr - A) x 100 = 19.4 / { 29.4 - (-9.4)} x 100 = 50.0 ％",
        "",
        "(3) 잔골재율(S/a)                          기준S/a : 47.0 ％ , 부순모래의 보정값:  0.0 ％",
        "    슬럼프의 보정값      :  0.00 ％                          , 자갈의 보정값:  0.0 ％",
        "    조립률의 보정값 : {(2.80 - 0.00) / 0.1} x 0.0 =  0.00 ％ , 골재치수에 따른 보정값:  0.0 ％",
        "    W/C보정값 : {(50.0 -  0.0) /100 / 0.05} x 0.0 =  0.00 ％ , 기타보정값:  0.0 ％",
        "    공기량 보정값: (0.0 - 0.0) x 0 =  0.00 ％              , 워커빌리티,포장용보정값: 0.00 ％",
        "    S/a = 47.0+( 0.00)+0.0+( 0.00)+0.0+( 0.00)+( 0.0)+( 0.0)+( 0.00)+( 0.00)= 47.0 ％",
        "",
        "(4) 단위수량(W)                  기준단위수량: 170 Kg        , 부순모래보정값 : 0.0 Kg",
        "    슬럼프의 보정값: (150.0 -  0.0) / 10 x 0.0 =  0.00 ％, 자갈의보정값 :  0.0 Kg",
        "    공기량의 보정값: (0.0 - 0.0) x 0 =   0.00 ％           , 기타보정값 :   0 Kg",
        "    S/a증감의 보정값: (47.0 - 47.0) x 0.0 =   0.00 Kg        , 워커빌리티,포장용보정값 :  0.0 Kg",
        "    골재치수에 따른 보정값:   0 Kg                    ,        계절에 따른 보정값 :   0 Kg",
        "    W = 170 +{170 x(( 0.00)+(  0.00))/100}+0.0+ 0.0+(  0)+(  0.00)+ 0.0+(  0)+(  0) =  170 Kg",
        "",
        "(5) 단위 시멘트량(C)",
        "     C = {사용수 / W/C x 100} = ( 170 / 50.0 x 100) =  340 Kg",
        "    C1 = C x C1 사용량％ / 100 =  340 x 100.0 / 100 =  340 Kg",
        "",
        "(6) 단위 잔골재량(S)",
        "    V = 1000 - {시멘트량/시멘트밀도 + 사용수량/사용수밀도 + 공기량 x 10}",
        "      = 1000 - (340 / 3.15 + 170 /  1 + 4.5 x 10) = 677.06",
        "    S1 = {V x 잔골재율(S/a) / 100 x S1밀도} x S1 사용량％/ 100",
        "       = (677.06 x 47.0 / 100 x 2.60) x 100 / 100 =  827 Kg",
        "",
        "(7) 단위 굵은 골재량(G)",
        "    25G = V x {100 - 잔골재율(S/a)} / 100 x 25G밀도",
        "        = 677.06 x (100 - 47.0) / 100 x 2.65 =  951 Kg",
        "",
        "(8) 단위 혼화제량(AD)",
        "    AD1 = 시멘트량 x AD1 사용량％ / 100 x (1 + 희석비) = 340 x 0.80 / 100 x (1 +  0.0) =  2.72 Kg",
    };
    // Spacing, full-width signs and blank lines are compared too. Each section but the last is
    // closed by a blank line.
    EXPECT_EQ(k.ctx.memo, expected);
    // 170 + 340 + 827 + 951: the 2.72 of the admixture stays out under the option of the standard
    // design.
    EXPECT_DOUBLE_EQ(Kesan_Total(k.ctx), 2288);
}

} // namespace mixdesign_kesan_steps_test
