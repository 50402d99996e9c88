// What a new database gets besides its tables, on every backend: the base rows a site needs to run the program (site,
// menus, options, print layouts, standards) and none of the demo's records or of the demo plant's identity; the demo
// database carries the same base rows; a database with a site of its own is left as it is.
#include "common/TestDb.h"

#include <QMap>

namespace qcdb_seed_rows_test {

using namespace qcdb;

namespace {

// Tables of what the program needs to run, and tables of the demo's records. The site row, its counters and its
// materials are a new site's own (below).
const QStringList kBaseTables = {"KVRPSQ1",        "bsMenu",       "BSCONFIG",     "BSCONFIG_SITE",
                                 "BSCONFIG_CB",    "BSCONFIG_PRO", "QM_PR",        "QMS_PR",
                                 "QMS_PROG_ITEMG", "QMPROD",       "QMSSIEVESIZE", "QMITEM_INSPT"};
const QStringList kDemoTables = {"QM_QCA_0002", "QM_QC0_0029", "QM_QCD_0001", "QM_QCC_0021", "QM_CUST",
                                 "QM_MER",      "QM_CAR",      "QM_QCG_0001", "QM_QCC_0007", "QM_QCC_0001"};

QMap<QString, int> counts(QcDatabase& db, const QStringList& tables)
{
    QMap<QString, int> out;
    for (const QString& t : tables)
        out.insert(t, db.scalar("SELECT COUNT(*) FROM " + t).toInt());
    return out;
}

class NewDatabaseSeed : public qctest::DbTest
{
};

TEST_P(NewDatabaseSeed, ANewDatabaseGetsTheBaseRowsTheDemoCarriesAndNoRecords)
{
    QMap<QString, int> demoBase;
    {
        auto demo = qctest::openFreshDb(GetParam(), true);
        demoBase = counts(*demo, kBaseTables);
        for (const QString& t : kDemoTables)
            ASSERT_GT(demo->scalar("SELECT COUNT(*) FROM " + t).toInt(), 0) << t.toStdString() << " holds demo rows";
    }
    db = qctest::openFreshDb(GetParam());
    ASSERT_EQ(db->scalar("SELECT COUNT(*) FROM bsMenu").toInt(), 0) << "tables only until a login asks for more";

    db->applySchema(SchemaSet::Qc, qcdb::SeedRows::Base);
    EXPECT_TRUE(db->isBase());
    EXPECT_FALSE(db->isDemo());
    const QMap<QString, int> base = counts(*db, kBaseTables);
    EXPECT_EQ(base, demoBase) << "every base row of the demo, none left out because a demo record is missing";
    for (auto it = base.begin(); it != base.end(); ++it)
        EXPECT_GT(it.value(), 0) << it.key().toStdString();
    for (const QString& t : kDemoTables)
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + t).toInt(), 0) << t.toStdString() << ": no demo record";
    EXPECT_EQ(db->scalar("SELECT SUBSITE_CD FROM bsSUBSITE").toString(), "00001");

    // The next login changes nothing, whatever it asks.
    db->applySchema(SchemaSet::Qc, qcdb::SeedRows::Base);
    db->applySchema(SchemaSet::Qc);
    EXPECT_EQ(counts(*db, kBaseTables), base);
}

// A new database is its site's, not the demo plant's: one site row without a name (its people give it), every counter
// at its start, the material tree by the standard names; the demo keeps its plant, numbering and named materials.
TEST_P(NewDatabaseSeed, ANewSiteStartsWithoutTheDemoPlantItsNumberingOrItsNamedMaterials)
{
    db = qctest::openFreshDb(GetParam());
    db->applySchema(SchemaSet::Qc, qcdb::SeedRows::Base);
    const qcdb::RowSet site = db->select("SELECT * FROM bsSUBSITE");
    ASSERT_EQ(site.size(), 1);
    EXPECT_EQ(site.text(0, "부문코드"), "000000000");
    for (const char* column : {"SUBSITE_NM", "SHSUBSITE_NM", "ADDR", "TEL", "FAX"})
        EXPECT_EQ(site.text(0, column).trimmed(), "") << column;

    const qcdb::RowSet counters = db->select("SELECT PROG_CD, CURRENT_NM, NUM_ONLY FROM BSSEQUENCE ORDER BY PROG_CD");
    QStringList plain;
    for (int r = 0; r < counters.size(); ++r) {
        SCOPED_TRACE(counters.text(r, "PROG_CD").toStdString());
        EXPECT_EQ(counters.text(r, "CURRENT_NM"), "0") << "every counter at its start";
        if (counters.text(r, "NUM_ONLY") == "Y")
            plain << counters.text(r, "PROG_CD");
    }
    EXPECT_EQ(plain, QStringList({"QB_QMCUST", "QB_QMCUST_FILD"})) << "customers and their sites numbered 1, 2, …";

    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMITEM").toInt(), 44);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMITEM WHERE ITEM_NM <> ITEMG_NM").toInt(), 0)
        << "every material under its standard name";
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMITEM WHERE MITEMG_CD IS NULL").toInt(), 8) << "the top groups";
    EXPECT_EQ(db->scalar("SELECT ITEM_NM FROM QMITEM WHERE ITEM_CD = 1001").toString(), "세척사");
    // Every standard the tree carries belongs to a material of the tree.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMITEM_INSPT I WHERE NOT EXISTS (SELECT 1 FROM QMITEM Q WHERE "
                         "Q.부문코드 = I.부문코드 AND Q.SUBSITE_CD = I.SUBSITE_CD AND Q.ITEM_CD = I.ITEM_CD)")
                  .toInt(),
              0);

    auto demo = qctest::openFreshDb(GetParam(), true);
    EXPECT_EQ(demo->scalar("SELECT SUBSITE_NM FROM bsSUBSITE").toString(), "한빛레미콘(주) 세종공장");
    EXPECT_EQ(demo->scalar("SELECT CURRENT_NM FROM BSSEQUENCE WHERE PROG_CD = 'QB_QMCUST'").toString(), "20");
    EXPECT_EQ(demo->scalar("SELECT ITEM_NM FROM QMITEM WHERE ITEM_CD = 1001").toString(), "세척사(서해 태안)");
    EXPECT_EQ(demo->scalar("SELECT COUNT(*) FROM QMITEM").toInt(), 44);
}

// The demo's proper names: its plant and address, the quarries of its aggregates and the makers of its binders and
// admixtures. A new database names none of them, in any table: not in a row of its own, nor in a copy of a name (an
// option's site name, a sieve row's material name) that the demo's rows would carry.
TEST_P(NewDatabaseSeed, ANewDatabaseNamesNothingOfTheDemoPlant)
{
    const QStringList demoNames = {"한빛레미콘", "세종공장", "세종특별자치시", "세종석산", "서해 태안", "대덕골재",
                                   "당진화력",   "(한일)",   "(쌍용)",         "(포스코)", "(동남)",    "(실크로드)"};
    auto findNames = [&](QcDatabase& db) {
        QStringList found;
        for (const QString& table : db.sql().tables()) {
            const qcdb::RowSet rs = db.select("SELECT * FROM " + table);
            for (int r = 0; r < rs.size(); ++r)
                for (int c = 0; c < rs.columns.size(); ++c) {
                    const QString v = rs.text(r, c);
                    for (const QString& name : demoNames)
                        if (v.contains(name))
                            found << table + "." + rs.columns.at(c) + ": " + v;
                }
        }
        found.removeDuplicates();
        return found;
    };
    auto demo = qctest::openFreshDb(GetParam(), true);
    EXPECT_GT(findNames(*demo).size(), 50) << "the names are the demo's own";
    demo.reset();

    db = qctest::openFreshDb(GetParam());
    db->applySchema(SchemaSet::Qc, qcdb::SeedRows::Base);
    const QStringList found = findNames(*db);
    EXPECT_TRUE(found.isEmpty()) << found.size()
                                 << " values, the first: " << found.mid(0, 10).join(QStringLiteral("\n")).toStdString();
    // The rows that carried the names are kept, under the site's name (none yet) and the tree's material names.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM BSCONFIG_SITE WHERE SUBSITE_NM <> ''").toInt(), 0);
    EXPECT_GT(db->scalar("SELECT COUNT(*) FROM BSCONFIG_SITE").toInt(), 100);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMITEM_SIEVE WHERE ITEM_CD = 1002 AND ITEM_NM = '부순모래'").toInt(),
              db->scalar("SELECT COUNT(*) FROM QMITEM_SIEVE WHERE ITEM_CD = 1002").toInt());
    EXPECT_GT(db->scalar("SELECT COUNT(*) FROM QMITEM_SIEVE WHERE ITEM_CD = 1002").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT ITEM_NM FROM BSCONFIG_ITEMG_SITE WHERE ITEM_CD = '2002'").toString(),
              "부순굵은골재 20mm");
}

TEST_P(NewDatabaseSeed, ADatabaseWithASiteOrMenuOfItsOwnIsLeftAsItIs)
{
    struct Case
    {
        const char* table;
        const char* insert;
    };
    const Case cases[] = {
        {"bsSUBSITE",
         "INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES ('100000000', '00009', '자체공장')"},
        {"bsMenu", "INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, UYN, ORDNO) "
                   "VALUES ('QMX0000001', 'QMX0000000', '자체메뉴', 'QMX', 'Y', 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db = qctest::openFreshDb(GetParam());
        db->exec(c.insert);
        db->applySchema(SchemaSet::Qc, qcdb::SeedRows::Base);
        EXPECT_FALSE(db->isBase());
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM bsSUBSITE").toInt() +
                      db->scalar("SELECT COUNT(*) FROM bsMenu").toInt(),
                  1);
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM BSCONFIG").toInt(), 0);
    }
}

QC_INSTANTIATE_DB_SUITE(NewDatabaseSeed);

} // namespace

} // namespace qcdb_seed_rows_test
