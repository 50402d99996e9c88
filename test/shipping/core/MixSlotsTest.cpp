// The material slots of the ERP's mix register: the BOM_INF row of the kind and site where the ERP has one, else the
// kind's default list with the two plant rules a site switches on; and the one symbol-to-column translation.
#include "shipping/core/MixSlots.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"

namespace shipping_mix_slots_test {

using namespace shipping;

namespace {

class MixSlotsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        db->exec("DELETE FROM BOM_INF");
        db->exec("DELETE FROM 제품구분등록");
        const QList<QPair<int, QString>> kinds{{3, "레미콘"}, {4, "아스콘"}, {5, "흄관"}, {6, "벽돌"}, {7, "2차제품"}};
        for (const auto& k : kinds)
            db->exec("INSERT INTO 제품구분등록 (제품구분코드, 제품구분명) VALUES (?, ?)", {k.first, k.second});
    }
    void addBom(int kind, const QString& site, const QStringList& symbols)
    {
        QStringList cols{"제품구분", "SUBSITE_CD"};
        QVariantList binds{kind, site};
        for (int i = 0; i < symbols.size(); ++i) {
            cols << QStringLiteral("기호%1").arg(i + 1);
            binds << symbols[i];
        }
        db->exec("INSERT INTO BOM_INF (" + cols.join(", ") + ") VALUES (" + QStringList(binds.size(), "?").join(", ") +
                     ")",
                 binds);
    }
    static MixSlotOptions at(const QString& shortName, bool paron = false, bool buran = false)
    {
        MixSlotOptions o;
        o.paronAd6 = paron;
        o.asphaltBuranList = buran;
        o.siteShortName = shortName;
        return o;
    }
};

TEST_P(MixSlotsTest, ConcreteDefaultsAndTheParonRule)
{
    struct Case
    {
        const char* shortName;
        bool option;
        const char* slot20;
    } cases[] = {
        {"파론레미콘", true, "AD6"}, // the rule on at that plant
        {"파론레미콘", false, ""},   // the rule off: the name alone decides nothing
        {"가나레미콘", true, ""},    // the rule on elsewhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortName);
        const MixSlotList l = Bom_SymbolList(*db, "레미콘", "", "00001", at(c.shortName, c.option));
        EXPECT_EQ(l.count, 20);
        EXPECT_EQ(l.symbols.value(19), QString::fromUtf8(c.slot20));
        EXPECT_EQ(l.columns.value(19), 18);
        // B1 and B2 come fourth and fifth from the register's last columns; the coarse aggregates 78G..40G from 9..12.
        EXPECT_EQ(l.symbols.mid(0, 6), QStringList({"C1", "C2", "C3", "B1", "B2", "W1"}));
        EXPECT_EQ(l.columns.mid(0, 6), QList<int>({1, 2, 3, 19, 20, 4}));
        EXPECT_EQ(l.symbols.mid(10, 4), QStringList({"78G", "67G", "57G", "40G"}));
        EXPECT_EQ(l.columns.mid(10, 4), QList<int>({9, 10, 11, 12}));
    }
}

TEST_P(MixSlotsTest, AsphaltListBySyllablesOfTheShortName)
{
    struct Case
    {
        const char* shortName;
        bool option;
        const char* slot3;
    } cases[] = {
        {"부란아스콘", true, "S1"},   // all five syllables: the first list (no APS)
        {"스콘아란부", true, "S1"},   // in any order
        {"부아스콘", true, "APS"},    // 란 missing: the other list
        {"부란아스콘", false, "APS"}, // the rule off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortName);
        const MixSlotList l = Bom_SymbolList(*db, "아스콘", "", "00001", at(c.shortName, false, c.option));
        EXPECT_EQ(l.count, 20);
        EXPECT_EQ(l.symbols.value(2), QString::fromUtf8(c.slot3));
    }
}

TEST_P(MixSlotsTest, BomRowWinsAndTheCountComesFromTheKind)
{
    // Without a row the default list of 2차제품 has 17 slots; a row of its kind and site gives the kind's 18.
    MixSlotList l = Bom_SymbolList(*db, "2차제품", "", "00001", {});
    EXPECT_EQ(l.count, 17);
    EXPECT_EQ(l.symbols.value(16), "AD5");
    EXPECT_EQ(l.symbols.value(17), "");

    addBom(7, "00001", {"C1", "W", "S1", "G", "", "AD1"});
    l = Bom_SymbolList(*db, "2차제품", "", "00001", {});
    EXPECT_EQ(l.count, 18);
    EXPECT_EQ(l.symbols.mid(0, 6), QStringList({"C1", "W", "S1", "G", "", "AD1"})); // 기호5 empty: slot 5 unused
    EXPECT_EQ(l.columns.value(4), 5);
    // With a row, 벽돌 has no count of its own.
    addBom(6, "00001", {"C1"});
    EXPECT_EQ(Bom_SymbolList(*db, "벽돌", "6", "00001", {}).count, 0);
    // Another site has no row: the defaults.
    EXPECT_EQ(Bom_SymbolList(*db, "2차제품", "7", "00002", {}).count, 17);
}

TEST_P(MixSlotsTest, TransferListReadsSite00001WhenNoSiteIsGiven)
{
    MixSlotList l = Bom_SymbolList2(*db, "레미콘", "", "  ", {});
    EXPECT_EQ(l.count, 20);
    EXPECT_EQ(l.symbols.value(19), "AD6"); // every site
    EXPECT_EQ(l.symbols.mid(10, 4), QStringList({"25mm", "40mm", "20mm", "15mm"}));
    EXPECT_EQ(l.columns.mid(10, 4), QList<int>({11, 12, 10, 9}));
    EXPECT_EQ(Bom_SymbolList2(*db, "흄관", "", "", {}).count, 0);

    addBom(3, "00001", {"C1", "C2", "W1"});
    l = Bom_SymbolList2(*db, "레미콘", "", "", {});
    EXPECT_EQ(l.symbols.mid(0, 4), QStringList({"C1", "C2", "W1", ""}));
    EXPECT_EQ(l.columns.value(3), 4);
    // The register's routine takes the empty site as it is: no row there.
    EXPECT_EQ(Bom_SymbolList(*db, "레미콘", "", "", {}).symbols.value(3), "B1");
}

TEST_P(MixSlotsTest, WithoutTheTableTheDefaultsApply)
{
    addBom(3, "00001", {"X1"});
    db->exec("DROP TABLE BOM_INF");
    EXPECT_EQ(Bom_SymbolList2(*db, "레미콘", "", "00001", {}).symbols.value(0), "C1");
}

TEST_P(MixSlotsTest, SiteOptionsDefaultOffAndTheSiteRowDecides)
{
    MixSlotOptions o = mixSlotOptions(*db, "000000001", "00001", "파론레미콘");
    EXPECT_FALSE(o.paronAd6);
    EXPECT_FALSE(o.asphaltBuranList);
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL) VALUES (?, 'AD6', 'N')", {kCfgMixSlotParonAd6});
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('000000001', '00001', ?, 'Y')",
             {kCfgMixSlotParonAd6});
    o = mixSlotOptions(*db, "000000001", "00001", "파론레미콘");
    EXPECT_TRUE(o.paronAd6);
    EXPECT_FALSE(o.asphaltBuranList);
    EXPECT_EQ(o.siteShortName, "파론레미콘");
    EXPECT_FALSE(mixSlotOptions(*db, "000000001", "00002", "파론레미콘").paronAd6);
}

QC_INSTANTIATE_DB_SUITE(MixSlotsTest);

TEST(MixSymbolColumn, CoarseAggregatesByEitherName)
{
    struct Case
    {
        const char* symbol;
        bool mm;
        const char* column;
    } cases[] = {
        {"57G", true, "G1"},     {"25mm", true, "G1"}, {"40G", true, "G2"},  {"40mm", true, "G2"},
        {"67G", true, "G3"},     {"20mm", true, "G3"}, {"78G", true, "G4"},  {"15mm", true, "G4"},
        {"25mm", false, "25mm"}, {"78G", false, "G4"}, {"AD1", true, "AD1"}, {"W1", false, "W1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixSymbolColumn(QString::fromUtf8(c.symbol), c.mm), QString::fromUtf8(c.column))
            << c.symbol << " " << c.mm;
}

} // namespace

} // namespace shipping_mix_slots_test
