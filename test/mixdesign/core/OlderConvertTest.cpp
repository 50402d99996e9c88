// A design of the older mix-design program, in an older database built here (SQLite; the same tables in the Firebird
// database that QC_TEST_FB names, when it is set), converted into the grids of a specified design.
#include "mixdesign/convert/core/OlderConvert.h"
#include "OlderDbFixture.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "widgets/core/QcGridModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mixdesign_older_convert_test {

using namespace mixdesign;

namespace {
// Reads a cell of a grid whose rows carry names. Both names are decoded from UTF-8, because the
// Korean literals are plain char strings.
QString byNames(const QcGridModel& g, const char* col, const char* row)
{
    return g.cellText(Grid_ColByName(g, QString::fromUtf8(col)), Grid_RowByName(g, QString::fromUtf8(row)));
}
} // namespace

// The last part of an older mix code is a slump that grows tenfold: 25-24-12 becomes 25-24-120,
// while a slump already at 150 is kept. A code without three parts, such as 휨, comes back
// unchanged.
TEST(OlderConvert, CodesMethodsAndRelations)
{
    const std::pair<const char*, const char*> codes[] = {
        {"25-24-12", "25-24-120"}, {"25-24-150", "25-24-150"}, {"13-21-15", "13-21-150"}, {"휨", "휨"}};
    for (const auto& [older, now] : codes)
        EXPECT_EQ(Older_MixCode(QString::fromUtf8(older)), QString::fromUtf8(now)) << older;
    // One older text carries both the method and the relation. 할증계수표준편차 contains two method names
    // and must give 할증계수. An unknown text such as 기타 gives an empty method but still the relation
    // W/C관계식.
    const std::tuple<const char*, const char*, const char*> methods[] = {{"KSF4009 C/W", "KSF4009규격", "C/W관계식"},
                                                                         {"할증계수표준편차", "할증계수", "W/C관계식"},
                                                                         {"표준편차 W/C", "표준편차", "W/C관계식"},
                                                                         {"건축학회", "건축학회", "W/C관계식"},
                                                                         {"ACI C/W", "ACI", "C/W관계식"},
                                                                         {"기타", "", "W/C관계식"}};
    for (const auto& [kind, method, relation] : methods) {
        EXPECT_EQ(Older_StrengthMethod(QString::fromUtf8(kind)), QString::fromUtf8(method)) << kind;
        EXPECT_EQ(Older_Relation(QString::fromUtf8(kind)), QString::fromUtf8(relation)) << kind;
    }
}

namespace {

// Gives each test its own connection to a freshly built older database. TearDown closes it before
// the members are destroyed, so the SQLite file is no longer open when the temporary directory is
// removed.
class OlderConvertDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The object's address keeps the connection name apart from that of any other fixture
        // alive at the same time.
        name = QStringLiteral("older-%1").arg(quintptr(this));
        older = openOlderDb(name, dir.path());
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // open database.
        ASSERT_TRUE(older.isOpen());
    }
    void TearDown() override
    {
        // The handle has to be emptied first: Qt warns that a connection is still in use when
        // removeDatabase runs while a handle to it exists.
        older = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Searches the converter's own list, so the kgf design K-1 cannot be found here. A missing
    // number is a non-fatal failure, and the test goes on with a default design.
    OlderDesign designNo(const char* no)
    {
        for (const OlderDesign& d : Older_Designs(older))
            if (d.serkeNo == QString::fromUtf8(no))
                return d;
        ADD_FAILURE() << "no older design " << no;
        return {};
    }
    QTemporaryDir dir;
    QString name;
    QSqlDatabase older;
};

} // namespace

TEST_F(OlderConvertDb, ListAndRepeatedNumbers)
{
    const QList<OlderDesign> list = Older_Designs(older);
    ASSERT_EQ(list.size(), 2); // MPa designs only
    EXPECT_EQ(list[0].serkeNo, "A-7");
    EXPECT_EQ(list[0].serkeDay, "2019-04-02");
    // Both rows of the repeated number 5 come back, not one entry for the number, and their mix
    // codes keep the older form (25-27-15, not 25-27-150).
    const QList<OlderRepeat> repeats = Older_RepeatedRows(older, "A-8");
    ASSERT_EQ(repeats.size(), 2);
    EXPECT_EQ(repeats[0].beahapNo, "5");
    EXPECT_EQ(repeats[1].beahapbi, "25-27-15");
    EXPECT_TRUE(Older_RepeatedRows(older, "A-7").isEmpty());
    // A design number with quotes is only a value.
    EXPECT_TRUE(Older_RepeatedRows(older, "A-8\" OR \"1\"=\"1").isEmpty());
}

TEST_F(OlderConvertDb, DesignFilledIntoTheGrids)
{
    const OlderDesign d = designNo("A-7");
    QcGridModel header, ilban, saw, slump, chisu, kejur, kangdo, items, table, sosu, kibon;
    Header_Layout(header);
    IlbanKijun_Layout(ilban);
    SaWKijun_Layout(saw);
    SlumpKijun_Layout(slump);
    ChisuKijun_Layout(chisu);
    KejurKijun_Layout(kejur);
    KangdoKijun_Layout(kangdo);
    ItemKijun_Layout(items);
    MixTable_Layout(table, true);
    SosuCfg_Layout(sosu, true);
    KibonCfg_Layout(kibon, true);

    Older_FillHeader(d, header);
    // The stored text 'KSF4009 C/W' is split over this field and the next.
    EXPECT_EQ(Grid_GetNamed(header, "BKANGDO_GB"), "KSF4009규격");
    EXPECT_EQ(Grid_GetNamed(header, "WC_GB"), "C/W관계식");
    EXPECT_EQ(Grid_GetNamed(header, "B_ITEM_NM"), "플라이애시");
    EXPECT_EQ(Grid_GetNamed(header, "START_DT"), "2019-04-05");

    Older_FillBaseData(older, d.serkeCode, ilban, saw, slump, chisu, kejur, kangdo);
    // The older reference slump of 12 is raised tenfold like the slump in a mix code; the water of
    // 175 is copied as it stands.
    EXPECT_EQ(Grid_GetCellByCol(ilban, "기준SLUMP", 1), "120");
    EXPECT_EQ(Grid_GetCellByCol(ilban, "기준W", 1), "175");
    EXPECT_EQ(byNames(saw, "SA_VALUE", "조립률증감시"), "0.5");
    // A single older row, CODE 7 with a water correction of 9, fills both this row and the next.
    EXPECT_EQ(byNames(saw, "W_VALUE", "자갈사용시"), "9");
    EXPECT_EQ(byNames(saw, "W_VALUE", "부순돌사용시"), "9");
    EXPECT_EQ(Grid_GetCellByCol(slump, "SLUMP", 1), "80"); // ordered by the older slump: 8 before 15
    EXPECT_EQ(Grid_GetCellByCol(slump, "SLUMP", 2), "150");
    EXPECT_TRUE(Grid_GetCellByCol(slump, "SLUMP", 3).isEmpty());
    EXPECT_EQ(byNames(chisu, "W_VALUE", "20"), "5");
    EXPECT_EQ(byNames(kejur, "BKANGDO_VALUE", "하절기배합"), "3");
    EXPECT_EQ(Grid_GetCellByCol(kangdo, "CW_B_VALUE", 2), "19.4");

    // Empty picks are passed, so the default slots apply.
    Older_FillMaterials(older, d.serkeCode, OlderSlots{}, items);
    EXPECT_EQ(byNames(items, "KIHO", "시멘트1"), "C1");
    // Item and note are joined with a slash.
    EXPECT_EQ(byNames(items, "REMARK", "시멘트1"), "시멘트/1종");
    // Older material code 13 lands in 혼화제3, with its price from AD3 of DANGA_TBL and its decimals
    // from AD3 of SB_SOSU_KIJUN.
    EXPECT_EQ(byNames(items, "DANGA", "혼화제3"), "950");
    EXPECT_EQ(byNames(items, "SOSU", "혼화제3"), "2자리");
    // The two rows added after the records: symbol, decimals and price only.
    EXPECT_EQ(byNames(items, "KIHO", "사용수1"), "W1");
    EXPECT_EQ(byNames(items, "DANGA", "사용수1"), "1");
    EXPECT_TRUE(byNames(items, "YUL", "사용수1").isEmpty());
    EXPECT_EQ(byNames(items, "KIHO", "굵은골재4"), "13G");
    EXPECT_TRUE(byNames(items, "REMARK", "굵은골재4").isEmpty());

    OlderSlots picks;
    // Sends the older C2 quantity (40 in the first mix) to slot B2.
    picks.c2 = "B2";
    ASSERT_EQ(Older_FillMixTable(older, d, picks, table), 2);
    const int r1 = 1, r2 = 2;
    EXPECT_EQ(Grid_GetCellByCol(table, "BEAHAPBI", r1), "25-24-120");
    EXPECT_EQ(Grid_GetCellByCol(table, "B2", r1), "40");
    EXPECT_EQ(Grid_GetCellByCol(table, "G3", r1), "100");      // older G1 (20G)
    EXPECT_EQ(Grid_GetCellByCol(table, "G1", r1), "900");      // older G2 (25G)
    EXPECT_TRUE(Grid_GetCellByCol(table, "W3", r1).isEmpty()); // older W2 of "0" is empty
    // 170 + 300 + 40 + 800 + 100 + 900, the admixture left out ("AD포함안함").
    EXPECT_EQ(Grid_GetCellByCol(table, "TOTAL", r1), "2310");
    EXPECT_EQ(Grid_GetCellByCol(table, "BEAHAPBI", r2), "13-21-150");
    // The slot of an older aggregate changes with the mix: G1 went to G3 in the 25-24 mix but goes
    // to G4 in this 13-21 mix.
    EXPECT_EQ(Grid_GetCellByCol(table, "G4", r2), "950");
    EXPECT_TRUE(Grid_GetCellByCol(table, "G3", r2).isEmpty());
    EXPECT_TRUE(table.changedMark(r1));

    Older_FillOptions(older, d.serkeCode, sosu, kibon);
    EXPECT_EQ(Grid_GetNamed(sosu, "할증계수"), "3자리");
    EXPECT_EQ(Grid_GetNamed(sosu, "배합강도"), "2자리");
    // The older text 혼합사용 is renamed to 혼합법, while the total's text on the next line is taken over
    // unchanged. Both come from SB_ILBAN_KIJUN, not from the table of decimals.
    EXPECT_EQ(Grid_GetNamed(kibon, "결합재계산"), "혼합법");
    EXPECT_EQ(Grid_GetNamed(kibon, "재료량합계"), "AD포함안함");
}

} // namespace mixdesign_older_convert_test
