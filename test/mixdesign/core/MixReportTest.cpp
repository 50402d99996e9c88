// The mix report's calculations on plain values: the recalculation of the specified items, the nominal designation,
// the number formats of the design's materials, the shown columns, the printed mix table with its placeholders and
// captions, and the material option sets (rows, import from a design, paste).
#include "mixdesign/report/core/MixReport.h"
#include "common/TestDb.h"

#include <gtest/gtest.h>

namespace mixdesign_mix_report_test {

using namespace Qt::StringLiterals;
using mixdesign::ReportCells;

namespace {

// One recalculation: three cell maps go in, together with the item just edited and its new value.
// The maps stand here as design, report, items, but Jijung_Kesan takes them as items, design,
// report. All three have the same type, so a mix-up would compile.
struct JijungCase
{
    const char* name;
    ReportCells design;
    ReportCells report;
    ReportCells items;
    // The edit that triggers the recalculation. Both are blank when nothing was edited, and a
    // blank value with a named item means that the item was just cleared.
    QString item, value;
    // An empty list asserts nothing, so a new case must name each cell it relies on.
    ReportCells wantItems;  // only the names listed are checked
    ReportCells wantReport; // likewise
};

// Each case feeds one state through Jijung_Kesan and compares selected cells of the returned
// state. Several cases come in pairs with almost the same cells and a different edit, because
// clearing a kind by hand empties its value while a kind that was merely never set leaves a typed
// value alone.
TEST(MixReportJijung, RecalculatesTheSpecifiedItems)
{
    // The three binders add up to 300 + 50 + 20 = 370, the figure expected below both as the
    // binder content and as the merged cement. S1 is sand and must stay out of that sum.
    const ReportCells binders{{"C1", "300"}, {"B1", "50"}, {"B2", "20"}, {"S1", "800"}};
    // Without the admixture the mix weighs 320 + 170 + 800 + 950 = 2240. Adding AD1 gives 2243.2,
    // which is shown as 2243. C1 is the only binder here, so the binder content is 320.
    const ReportCells mix{{"C1", "320"}, {"W1", "170"}, {"S1", "800"}, {"G1", "950"}, {"AD1", "3.2"}, {"WC", "45.0"}};
    // C_DIS_GB lists the materials to merge, and the first cement in the list receives the sum:
    // "C2,C1" puts 300 + 100 = 400 into C2 and blanks C1. A list without a cement still totals 370
    // but moves nothing. Binder quantities are taken again from the design, so a report value of
    // 999 returns to 300, whereas the edited sand value 810 survives. Sums of zero come out blank,
    // not as "0".
    const JijungCase cases[] = {
        {"binders merged into the cement",
         binders,
         {{"S1", "810"}},
         {{"C_DIS_GB", "C1,B1,B2"}},
         "",
         "",
         {{"B_MAX_MIN_KJ", "370"}},
         {{"C1", "370"}, {"B1", ""}, {"B2", ""}, {"S1", "810"}}},
        {"no cement in the condition",
         binders,
         {{"C1", "999"}},
         {{"C_DIS_GB", "B1,B2"}},
         "",
         "",
         {{"B_MAX_MIN_KJ", "370"}},
         {{"C1", "300"}, {"B1", "50"}, {"B2", "20"}}},
        {"one cement alone",
         binders,
         {},
         {{"C_DIS_GB", "C1"}},
         "",
         "",
         {},
         {{"C1", "300"}, {"B1", "50"}, {"B2", "20"}}},
        {"the first cement takes the other",
         {{"C1", "300"}, {"C2", "100"}},
         {},
         {{"C_DIS_GB", "C2,C1"}},
         "",
         "",
         {{"B_MAX_MIN_KJ", "400"}},
         {{"C1", ""}, {"C2", "400"}}},
        {"unit mass with admixtures",
         mix,
         {},
         {{"TOTAL_GB", "혼화제포함함"}},
         "TOTAL_GB",
         "혼화제포함함",
         {{"TOTAL_KJ", "2243"}},
         {}},
        {"unit mass without admixtures", mix, {}, {{"TOTAL_GB", "혼화제포함안함"}}, "", "", {{"TOTAL_KJ", "2240"}}, {}},
        {"unit mass kind set blank",
         mix,
         {},
         {{"TOTAL_GB", ""}, {"TOTAL_KJ", "2240"}},
         "TOTAL_GB",
         "",
         {{"TOTAL_KJ", ""}},
         {}},
        {"unit mass typed without a kind stays", mix, {}, {{"TOTAL_KJ", "2300"}}, "", "", {{"TOTAL_KJ", "2300"}}, {}},
        {"a lower limit is the content of the mix",
         mix,
         {},
         {{"B_MAX_MIN_GB", "하한값"}, {"B_MAX_MIN_KJ", "400"}},
         "B_MAX_MIN_GB",
         "하한값",
         {{"B_MAX_MIN_KJ", "320"}},
         {}},
        {"a typed binder content without a kind stays",
         mix,
         {},
         {{"B_MAX_MIN_KJ", "400"}},
         "",
         "",
         {{"B_MAX_MIN_KJ", "400"}},
         {}},
        {"automatic water ratio limit",
         mix,
         {},
         {{"WB_MAX_GB", "자동계산"}, {"WB_MAX_KJ", "60"}, {"WC", "44"}},
         "",
         "",
         {{"WB", "45.0"}, {"WB_MAX_KJ", "45.0"}, {"WC", ""}},
         {}},
        {"a typed water ratio limit stays until its kind is set blank",
         mix,
         {},
         {{"WB_MAX_KJ", "55"}},
         "",
         "",
         {{"WB_MAX_KJ", "55"}},
         {}},
        {"water ratio limit kind set blank", mix, {}, {{"WB_MAX_KJ", "55"}}, "WB_MAX_GB", "", {{"WB_MAX_KJ", ""}}, {}},
        {"cement limits are left to typing",
         mix,
         {},
         {{"C_MAX_MIN_GB", "상한값"}, {"C_MAX_MIN_KJ", "350"}, {"WC_MAX_KJ", "50"}},
         "",
         "",
         {{"C_MAX_MIN_KJ", ""}, {"WC_MAX_KJ", "50"}},
         {}},
        {"temperature kind set blank", mix, {}, {{"ONDO_KJ", "35"}}, "ONDO_GB", "", {{"ONDO_KJ", ""}}, {}},
        {"temperature typed stays",
         mix,
         {},
         {{"ONDO_GB", "최고"}, {"ONDO_KJ", "35"}},
         "ONDO_GB",
         "최고",
         {{"ONDO_KJ", "35"}},
         {}},
        {"all quantities zero",
         {{"C1", "0"}, {"W1", ""}, {"B1", "0"}},
         {},
         {{"TOTAL_GB", "혼화제포함함"}},
         "",
         "",
         {{"TOTAL_KJ", ""}, {"B_MAX_MIN_KJ", ""}},
         {}},
    };
    // The trace carries the case name, so a failure in this shared loop can be told apart from the
    // others.
    for (const JijungCase& c : cases) {
        SCOPED_TRACE(c.name);
        const mixdesign::JijungState out = mixdesign::Jijung_Kesan({c.items, c.design, c.report}, c.item, c.value);
        // A missing cell reads as an empty string, and Qt treats a null QString as equal to "". A
        // wanted "" is therefore met by a blanked cell and by an absent one alike.
        for (auto it = c.wantItems.begin(); it != c.wantItems.end(); ++it)
            EXPECT_EQ(out.items.value(it.key()), it.value()) << it.key().toStdString();
        for (auto it = c.wantReport.begin(); it != c.wantReport.end(); ++it)
            EXPECT_EQ(out.report.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// The code is split at its dashes into size, strength and slump. A code without dashes leaves all
// three empty instead of being cut by position. The air text is handled apart from the code, so it
// is filled in even when the code can't be split.
TEST(MixReportHoching, FillsTheDesignationFromTheMixCode)
{
    const struct
    {
        // An empty air text takes the default 4.5 ± 1.5, but a single space counts as given and
        // comes out empty. The two blanks must not be treated as the same input.
        QString code, air;
        mixdesign::Hoching want;
    } cases[] = {
        {u"25-24-150"_s, u""_s, {u"25"_s, u"24"_s, u"150"_s, u"4.5 ± 1.5"_s}},
        {u"25-24-150"_s, u"5.0 ± 1.0"_s, {u"25"_s, u"24"_s, u"150"_s, u"5.0 ± 1.0"_s}},
        {u"2524150"_s, u"4.0"_s, {u""_s, u""_s, u""_s, u"4.0"_s}},
        {u"2524150"_s, u" "_s, {u""_s, u""_s, u""_s, u""_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const mixdesign::Hoching h = mixdesign::Hoching_Fill(c.code, c.air);
        EXPECT_EQ(h.chisu, c.want.chisu);
        EXPECT_EQ(h.kangdo, c.want.kangdo);
        EXPECT_EQ(h.slump, c.want.slump);
        EXPECT_EQ(h.air, c.want.air);
    }
}

// A design whose admixture keeps one decimal, cement none, the first coarse aggregate two, and whose W/C keeps one.
struct DesignFormats
{
    // Starts from the standard rows, so a material that the design below does not mention keeps
    // its standard symbol and has no digit rule.
    QList<mixdesign::ReportItemRow> rows = mixdesign::Report_ItemRows();
    mixdesign::ReportFormats formats;
    DesignFormats()
    {
        qcdb::RowSet design;
        design.columns = {u"ITEM_KIJUN_NM"_s, u"KIHO"_s, u"SOSU"_s, u"PMILDO"_s};
        // The digit rules are texts: 정수 gives no decimals, 1자리 one, 2자리 two, and 소수점0.5 also one.
        // 시멘트2 has a rule but a blank symbol, which takes C2 out of the lookup by symbol.
        design.rows = {{u"혼화제1"_s, u"AD1"_s, u"1자리"_s, u"1.05"_s},
                       {u"시멘트1"_s, u"C1"_s, u"정수"_s, u"3.15"_s},
                       {u"굵은골재1"_s, u"25G"_s, u"2자리"_s, u"2.65"_s},
                       {u"잔골재2"_s, u"S2"_s, u"소수점0.5"_s, u"2.60"_s},
                       {u"시멘트2"_s, u""_s, u"3자리"_s, u""_s}};
        // The rows must take over the design before Beahap_Fill runs, because the formats are
        // derived from the digit rules held in the rows.
        mixdesign::Report_TakeItemRows(rows, design);
        mixdesign::Beahap_Fill(formats, rows);
        qcdb::RowSet digits;
        digits.columns = {u"CFG_NM"_s, u"CFG_VALUE"_s};
        // Only W/C is configured, so the other ratio formats keep their defaults. The S/a check in
        // the next test depends on that.
        digits.rows = {{u"W/C"_s, u"1자리"_s}};
        mixdesign::Report_RatioFormats(formats, digits);
    }
};

// Sosu_Format looks a symbol up among the rows and falls back to a format without decimals when no
// row or no rule is found. Admixture formats are five wide and the others four, yet the finished
// text carries no padding: 1.0 through %4.0f gives "1".
TEST(MixReportFormats, FormatsEachMaterialByItsDigitRule)
{
    const DesignFormats d;
    const struct
    {
        QString symbol, format;
        // The tied values are exact in binary and must round away from zero: 2.25 gives 2.3, 320.5
        // gives 321 and -2.5 gives -3. A plain printf that rounds ties to even would give 2.2, 320
        // and -2, so it can't simply replace Report_FormatNumber.
        double value;
        QString text;
    } cases[] = {
        {u"AD1"_s, u"%5.1f"_s, 2.25, u"2.3"_s},       {u"C1"_s, u"%4.0f"_s, 320.5, u"321"_s},
        {u"25G"_s, u"%4.2f"_s, 950.125, u"950.13"_s}, {u"S2"_s, u"%4.1f"_s, 812.25, u"812.3"_s},
        {u"C2"_s, u"%4.0f"_s, 10.6, u"11"_s}, // no row has the symbol any more
        {u"AD2"_s, u"%5.0f"_s, 0.0, u""_s},   // a row without a digit rule; zero is empty
        {u"G1"_s, u"%4.0f"_s, 1.0, u"1"_s},   // coarse aggregates are known by size only
        {u"X1"_s, u"%4.0f"_s, -2.5, u"-3"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        const QString format = mixdesign::Sosu_Format(d.formats, d.rows, c.symbol);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(mixdesign::Report_FormatNumber(format, c.value), c.text);
    }
    EXPECT_EQ(d.formats.wc, u"%4.1f"_s);
    EXPECT_EQ(d.formats.sa, u"%4.0f"_s) << "a ratio the design does not name keeps its format";
}

// Beahap_Load spreads one stored mix row over the design, report and print cells, using the
// formats prepared by DesignFormats.
TEST(MixReportFormats, TakingAMixRowFillsTheMaterialRows)
{
    const DesignFormats d;
    qcdb::RowSet mix;
    mix.columns = {u"C1"_s, u"AD1"_s, u"G1"_s, u"S1"_s, u"WC"_s, u"SA"_s};
    mix.rows = {{u"320.5"_s, u"2.25"_s, u"950"_s, u"0"_s, u"45.04"_s, u"48.25"_s}};
    // The mix names its columns by slot, such as G1, while the row's symbol is the size 25G. The
    // last argument holds print symbols already set, here S-1 for S1.
    const mixdesign::BeahapRows r = mixdesign::Beahap_Load(mix, d.formats, d.rows, {{u"S1"_s, u"S-1"_s}});
    // Numbers are rounded by the material's own rule on the way in, so the stored 320.5 is already
    // 321 in the design cells.
    EXPECT_EQ(r.design.value(u"C1"_s), u"321"_s);
    EXPECT_EQ(r.report.value(u"AD1"_s), u"2.3"_s);
    EXPECT_EQ(r.print.value(u"G1"_s), u"25G"_s);
    EXPECT_EQ(r.print.value(u"C1"_s), u"C1"_s);
    EXPECT_EQ(r.print.value(u"S1"_s), u"S-1"_s) << "a zero quantity leaves the print symbol";
    EXPECT_EQ(r.design.value(u"S1"_s), u""_s);
    // The ratios use their own formats: 45.04 with one decimal gives 45.0, and 48.25 with none
    // gives 48.
    EXPECT_EQ(r.design.value(u"WC"_s), u"45.0"_s);
    EXPECT_EQ(r.design.value(u"SA"_s), u"48"_s);
    EXPECT_EQ(r.sa, u"48.25"_s) << "the ratio grid shows S/a as stored";
}

// A slot column is shown when a design row carries its symbol, within the limits seen in the list
// below.
TEST(MixReportColumns, ShowsTheSlotsTheDesignNamesAndLabelsTheRatios)
{
    QList<mixdesign::ReportItemRow> rows = mixdesign::Report_ItemRows();
    rows[1].kiho.clear();     // 시멘트2
    // Moving the first admixture from AD1 to AD5 hides AD1 but does not bring up AD5: AD4 to AD10
    // stay hidden here even when a row names one of them.
    rows[14].kiho = u"AD5"_s; // 혼화제1
    const QList<bool> shown = mixdesign::Jaeryo_Columns(rows);
    // The flags and the slot names are parallel lists, so an index into one is valid only as long
    // as both keep the same order and length.
    const QStringList& slotNames = mixdesign::Report_SlotColumns();
    QStringList hidden;
    for (int i = 0; i < slotNames.size(); ++i)
        if (!shown[i])
            hidden << slotNames[i];
    EXPECT_EQ(hidden, (QStringList{"C2", "AD1", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"}));

    // The ratio kind is trimmed before it is compared, so " W/B " selects the binder captions. A
    // blank kind falls back to the cement captions.
    EXPECT_EQ(mixdesign::Report_RatioLabels(u" W/B "_s).bMaxMin, u"단위결합재량"_s);
    EXPECT_EQ(mixdesign::Report_RatioLabels(u"W/B"_s).wbMax, u"물.결합재비의 상한값"_s);
    EXPECT_EQ(mixdesign::Report_RatioLabels(u""_s).wb, u"물.시멘트비"_s);
}

// Builds the flag list in the order of the slot columns, whatever order the names come in. A name
// that is no slot is silently ignored, so a misspelt one merely leaves its column hidden.
QList<bool> shownSlots(const QStringList& names)
{
    QList<bool> shown;
    for (const QString& s : mixdesign::Report_SlotColumns())
        shown << names.contains(s);
    return shown;
}

// Seven slots are shown, and placeholders fill the groups to 2 cements, 2 waters, 3 fine
// aggregates, 4 coarse aggregates, 1 mineral admixture and 1 chemical admixture, which makes 13
// cells.
TEST(MixReportPrint, MixTableAddsPlaceholdersUpToThirteen)
{
    const ReportCells report{{"C1", "320"}, {"W1", "170"}, {"G1", "950"}, {"AD1", "3.2"}};
    const auto table =
        mixdesign::Beahap_Table_Fill(shownSlots({"C1", "W1", "S1", "S2", "G1", "G2", "AD1"}), {{"S1", "S-1"}}, report);
    // The table has a fixed twenty cells, and unused ones are present but invisible. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(table.size(), 20);
    // A title is the material group followed by the symbol on its own line. S1 prints as S-1 from
    // the symbols passed in, while coarse aggregates print their size although no symbol was given
    // for them.
    const QStringList titles = {"시멘트\r\nC1",
                                "시멘트\r\nC2",
                                "물\r\nW1",
                                "물\r\nW2",
                                "잔골재\r\nS-1",
                                "잔골재\r\nS2",
                                "잔골재\r\nS3",
                                "굵은\r\n골재\r\n25G",
                                "굵은\r\n골재\r\n40G",
                                "굵은\r\n골재\r\n20G",
                                "굵은\r\n골재\r\n13G",
                                "혼화재\r\nB1",
                                "혼화제\r\nAD1"};
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(table[k].visible, k < 13);
        // The list holds thirteen titles, so the condition also keeps the index inside it for the
        // last seven cells.
        EXPECT_EQ(table[k].title, k < 13 ? titles[k] : QString());
    }
    EXPECT_EQ(table[0].data, u"320"_s);
    EXPECT_EQ(table[1].data, u""_s) << "a placeholder prints no quantity";
    EXPECT_EQ(table[12].data, u"3.2"_s);
}

// The third water takes a place that is normally free: 2 + 3 + 3 + 4 + 1 gives 13 cells, and no
// chemical admixture placeholder follows B1.
TEST(MixReportPrint, MixTableKeepsThreeWatersAndStopsAtTwenty)
{
    // Three waters shown: no water placeholder; fine aggregates are filled up to three only.
    auto titles = [](const QList<mixdesign::MixTableCell>& t) {
        QStringList out;
        for (const auto& c : t)
            if (c.visible)
                out << c.title.section(u"\r\n"_s, -1);
        return out;
    };
    EXPECT_EQ(titles(mixdesign::Beahap_Table_Fill(shownSlots({"W1", "W2", "W3", "C1"}), {}, {})),
              (QStringList{"C1", "C2", "W1", "W2", "W3", "S1", "S2", "S3", "25G", "40G", "20G", "13G", "B1"}));
    // Every slot shown: the first twenty are printed, the rest are not.
    const auto all = mixdesign::Beahap_Table_Fill(QList<bool>(27, true), {}, {});
    // All 27 slots are flagged but the table has twenty cells. The last cell holds AD3, so seven
    // slots find no place.
    EXPECT_TRUE(all[19].visible);
    EXPECT_EQ(all[19].title, u"혼화제\r\nAD3"_s);
}

// A limit kind is appended to the base caption as it stands, even a list of two kinds, and a blank
// kind leaves the base caption alone. The ratio kind selects between cement and binder wording.
// For recovered water only 불사용 moves the mark, so blank reads the same as 사용.
TEST(MixReportPrint, CaptionsOfLimitsAndRecoveredWater)
{
    EXPECT_EQ(mixdesign::Report_CMaxMinLabel(u""_s), u"단위시멘트량"_s);
    EXPECT_EQ(mixdesign::Report_CMaxMinLabel(u"상한값,하한값"_s), u"단위시멘트량의 상한값,하한값"_s);
    EXPECT_EQ(mixdesign::Report_BMaxMinLabel(u"하한값"_s, u"W/C"_s), u"단위시멘트량의 하한값"_s);
    EXPECT_EQ(mixdesign::Report_BMaxMinLabel(u"하한값"_s, u"W/B"_s), u"단위결합재량의 하한값"_s);
    EXPECT_EQ(mixdesign::Report_BMaxMinLabel(u""_s, u"W/B"_s), u"단위결합재량"_s);
    EXPECT_EQ(mixdesign::Report_W3UynText(u"불사용"_s), u"사용( ) 불사용(O)"_s);
    EXPECT_EQ(mixdesign::Report_W3UynText(u""_s), u"사용(O) 불사용( )"_s);
    EXPECT_EQ(mixdesign::Report_W3UynText(u"사용"_s), u"사용(O) 불사용( )"_s);
}

// An option set has no symbol column, and taking its rows must leave the symbols of the standard
// rows alone, since a column that is absent is not the same as an empty one.
TEST(MixReportPrint, OptionSetMaterialsGoToTheirSlotObjects)
{
    QList<mixdesign::ReportItemRow> rows = mixdesign::Report_ItemRows();
    qcdb::RowSet set; // as the option set's rows come: no symbol, no digit rule
    set.columns = {u"ITEM_KIJUN_NM"_s, u"CITY_NM"_s, u"PMILDO"_s, u"JMILDO"_s};
    set.rows = {{u"잔골재2"_s, u"태안"_s, u"2.60"_s, u"2.55"_s},
                {u"굵은골재1"_s, u"세종"_s, u"2.65"_s, u""_s},
                {u"혼화재료1"_s, u"당진"_s, u""_s, u"2.90"_s},
                {u"사용수1"_s, u"지하수"_s, u""_s, u""_s}};
    mixdesign::Report_TakeItemRows(rows, set);
    EXPECT_EQ(rows[10].kiho, u"25G"_s) << "the design's symbols stay";
    // Collecting into a map drops repeated names, so the size checked below counts distinct
    // objects.
    QMap<QString, QString> objects;
    for (const auto& [name, text] : mixdesign::Report_MaterialObjects(rows))
        objects[name] = text;
    // Seventeen materials with eleven texts each give 187 names, although the set supplies just
    // three of those materials. The others are present too, so their print objects also receive a
    // text.
    EXPECT_EQ(objects.size(), 17 * 11);
    EXPECT_EQ(objects.value(u"S2_CITY_NM"_s), u"태안"_s);
    EXPECT_EQ(objects.value(u"S2_PMILDO"_s), u"2.60"_s);
    // Object names use the slot, G1, and not the printed size 25G.
    EXPECT_EQ(objects.value(u"G1_CITY_NM"_s), u"세종"_s);
    EXPECT_EQ(objects.value(u"B1_JMILDO"_s), u"2.90"_s);
    EXPECT_FALSE(objects.contains(u"W1_CITY_NM"_s));
}

// Captions are not keys: cement and admixture captions have a space before the number and the
// coarse aggregate caption has none. Look rows up by key.
TEST(MixReportOptionSets, SeventeenRowsWithTheirKeysAndCaptions)
{
    const auto& rows = mixdesign::OptionSet_Rows();
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows.first().key, u"시멘트1"_s);
    EXPECT_EQ(rows.first().caption, u"시멘트 1"_s);
    EXPECT_EQ(rows[7].caption, u"굵은골재1"_s);
    EXPECT_EQ(rows[7].group, u"굵은골재"_s);
    EXPECT_EQ(rows.last().key, u"혼화제3"_s);
    EXPECT_EQ(rows.last().caption, u"혼화제 3"_s);
    EXPECT_EQ(mixdesign::OptionSet_RowOf(u"잔골재4"_s), 6);
    // Water has no row in an option set. The result is -1, which must be checked before it is used
    // as an index.
    EXPECT_EQ(mixdesign::OptionSet_RowOf(u"사용수1"_s), -1);
}

// Design_Apply copies a design's header and materials into an option set, matching materials by
// their key and leaving the fields that the design does not supply.
TEST(MixReportOptionSets, ImportTakesTheDesignsMaterialsButItsWater)
{
    mixdesign::OptionSet set = mixdesign::OptionSet_Empty();
    // These three fields have no column in the design rows below, so they show that the import
    // merges into a row and does not replace it.
    set.materials[0][u"JEJOCOM_NM"_s] = u"쌍용"_s;
    set.materials[0][u"CITY_NM"_s] = u"동해"_s;
    set.materials[0][u"JMILDO"_s] = u"3.14"_s;
    qcdb::RowSet design;
    design.columns = {u"ITEM_KIJUN_NM"_s, u"ITEM_CD"_s,   u"ITEM_NM"_s, u"ITEMG_CD"_s, u"ITEMG_NM"_s,
                      u"MITEMG_CD"_s,     u"MITEMG_NM"_s, u"PMILDO"_s,  u"JORIPYUL"_s};
    design.rows = {
        {u"시멘트1"_s, u"11"_s, u"1종"_s, u"110"_s, u"보통"_s, u"1"_s, u"시멘트"_s, u"3.15"_s, u""_s},
        {u"잔골재2"_s, u"21"_s, u"세척사"_s, u"210"_s, u"세척사"_s, u"2"_s, u"잔골재"_s, u"2.60"_s, u"2.80"_s},
        {u"사용수1"_s, u"31"_s, u"상수도"_s, u""_s, u""_s, u""_s, u""_s, u"1.00"_s, u""_s},
        {u"혼화제9"_s, u"41"_s, u"AE"_s, u""_s, u""_s, u""_s, u""_s, u"1.05"_s, u""_s}};
    qcdb::RowSet header;
    header.columns = {u"SERKE_NO"_s, u"SERKE_NO2"_s, u"SERKEJA_NM"_s, u"SERKEJA_CD"_s};
    header.rows = {{u"2026-01"_s, u"1"_s, u"최유진"_s, u"4"_s}};
    mixdesign::Design_Apply(set, header, design);

    // The name and code of the designer are joined with a slash into one header cell.
    EXPECT_EQ(set.header.value(u"관리자"_s), u"최유진/4"_s);
    EXPECT_EQ(set.header.value(u"SERKE_NO"_s), u"2026-01"_s);
    const ReportCells& c1 = set.materials[0];
    EXPECT_EQ(c1.value(u"ITEM_NM"_s), u"1종"_s);
    EXPECT_EQ(c1.value(u"PMILDO"_s), u"3.15"_s);
    EXPECT_EQ(c1.value(u"JEJOCOM_NM"_s), u"쌍용"_s) << "the maker, city and oven-dry density stay";
    EXPECT_EQ(c1.value(u"CITY_NM"_s), u"동해"_s);
    EXPECT_EQ(c1.value(u"JMILDO"_s), u"3.14"_s);
    // The design's JORIPYUL arrives under another name, JORIP_SILJUK_YUL. Index 4 is 잔골재2, after
    // three cements and the first fine aggregate.
    EXPECT_EQ(set.materials[4].value(u"JORIP_SILJUK_YUL"_s), u"2.80"_s);
    // Counts rows with an item code. Four materials were offered, and only the cement and the sand
    // have a matching row.
    int filled = 0;
    for (const ReportCells& m : set.materials)
        filled += m.value(u"ITEM_CD"_s).isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 2) << "water rows and unknown keys are skipped";

    // A design that is not found changes no header cell, and the import still runs.
    mixdesign::OptionSet other = mixdesign::OptionSet_Empty();
    other.header[u"관리자"_s] = u"김/1"_s;
    mixdesign::Design_Apply(other, {}, design);
    EXPECT_EQ(other.header.value(u"관리자"_s), u"김/1"_s);
    EXPECT_EQ(other.materials[0].value(u"ITEM_CD"_s), u"11"_s);
}

// Loading stored rows replaces the materials, while pasting copies a set under a given number.
TEST(MixReportOptionSets, StoredRowsShowTheMakerAndPasteKeepsTheNumber)
{
    qcdb::RowSet stored;
    stored.columns = {u"ITEM_KIJUN_NM"_s, u"JEJOCOM_CD"_s, u"JEJOCOM_NM"_s, u"ITEM_NM"_s};
    stored.rows = {{u"시멘트1"_s, u"7"_s, u"쌍용"_s, u"1종"_s},
                   {u"잔골재1"_s, u""_s, u""_s, u"세척사"_s},
                   {u"기타1"_s, u"8"_s, u"x"_s, u"x"_s}};
    mixdesign::OptionSet set = mixdesign::OptionSet_Empty();
    // Row 2 is not among the stored rows, so this leftover can only vanish if the whole set is
    // emptied first.
    set.materials[2][u"ITEM_NM"_s] = u"left from another set"_s;
    mixdesign::OptionSet_TakeRows(set, stored);
    EXPECT_EQ(set.materials[0].value(u"생산공장명"_s), u"쌍용/7"_s);
    // With both maker name and code blank the joined cell is blank too, not a lone slash.
    EXPECT_EQ(set.materials[3].value(u"생산공장명"_s), u""_s);
    EXPECT_EQ(set.materials[2].value(u"ITEM_NM"_s), u""_s) << "rows are emptied before the stored ones are shown";

    set.header = {{"IN_NM", "3"}, {"IN_DT", "2026-01-05"}, {"START_DT", "2026-01-01"}, {"END_DT", "2026-12-31"},
                  {"UYN", "Y"},   {"W_GB", "상수도물"}};
    // The number is passed in separately because the pasted set keeps that number, not necessarily
    // the one of the copied header. Here both are 3.
    const mixdesign::OptionSet pasted = mixdesign::OptionSet_Paste(set, set.header.value(u"IN_NM"_s));
    EXPECT_EQ(pasted.header.value(u"IN_NM"_s), u"3"_s);
    // The dates belong to the copied set and are blanked, while the other settings and the
    // materials go along.
    for (const char* c : {"IN_DT", "START_DT", "END_DT"})
        EXPECT_EQ(pasted.header.value(QString::fromLatin1(c)), u""_s) << c;
    EXPECT_EQ(pasted.header.value(u"W_GB"_s), u"상수도물"_s);
    EXPECT_EQ(pasted.materials[0].value(u"ITEM_NM"_s), u"1종"_s);
}

} // namespace

} // namespace mixdesign_mix_report_test
