// What a new database gets besides its tables, on every backend: the base rows a site needs to run the program (site,
// menus, options, print layouts, standards) and none of the demo's records; the demo database carries the same base
// rows; a database with a site of its own is left as it is.
#include "common/TestDb.h"

#include <QMap>

namespace qcdb_seed_rows_test {

using namespace qcdb;

namespace {

// Tables of what the program needs to run, and tables of the demo's records.
const QStringList kBaseTables = {"bsSUBSITE", "BSSEQUENCE", "KVRPSQ1",    "bsMenu",     "BSCONFIG", "BSCONFIG_SITE",
                                 "BSCONFIG_CB", "BSCONFIG_PRO", "QM_PR", "QMS_PR",     "QMS_PROG_ITEMG",
                                 "QMITEM",     "QMPROD",      "QMSSIEVESIZE"};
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

TEST_P(NewDatabaseSeed, ADatabaseWithASiteOrMenuOfItsOwnIsLeftAsItIs)
{
    struct Case
    {
        const char* table;
        const char* insert;
    };
    const Case cases[] = {
        {"bsSUBSITE", "INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES ('100000000', '00009', '자체공장')"},
        {"bsMenu", "INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, UYN, ORDNO) "
                   "VALUES ('QMX0000001', 'QMX0000000', '자체메뉴', 'QMX', 'Y', 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db = qctest::openFreshDb(GetParam());
        db->exec(c.insert);
        db->applySchema(SchemaSet::Qc, qcdb::SeedRows::Base);
        EXPECT_FALSE(db->isBase());
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM bsSUBSITE").toInt() + db->scalar("SELECT COUNT(*) FROM bsMenu").toInt(),
                  1);
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM BSCONFIG").toInt(), 0);
    }
}

QC_INSTANTIATE_DB_SUITE(NewDatabaseSeed);

} // namespace

} // namespace qcdb_seed_rows_test
