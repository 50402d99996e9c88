// The site's identity on every backend: a new database waits for it, saving it names the site everywhere the site's
// own rows carry its name, and a save that is refused changes nothing.
#include "master/core/SiteIdentity.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"

namespace site_identity_test {

using namespace qcdb;

namespace {

// Codes of the site that the base rows bring: the first test finds rows under this pair before it
// has saved anything.
const QString kDept = "000000000";
const QString kSite = "00001";

class SiteIdentityTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the next line already works on db.
        qctest::DbTest::SetUp();
        db->applySchema(SchemaSet::Qc, SeedRows::Base);
    }
    // Rows of the site that still carry another name than the one given.
    int rowsNotNamed(const QString& name)
    {
        // The sum covers three tables, so zero means that no row of the site in them has another
        // name. COALESCE counts a NULL name as an empty one; without it the comparison would be
        // unknown and the row missed. With an empty argument the result is the number of rows that
        // have some name.
        int n = 0;
        for (const char* table : {"BSCONFIG_SITE", "BSCONFIG_ITEMG_SITE", "QMITEM"})
            n += db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                           "COALESCE(SUBSITE_NM, '') <> ?")
                                .arg(QLatin1String(table)),
                            {kDept, kSite, name})
                     .toInt();
        return n;
    }
};

TEST_P(SiteIdentityTest, ANewDatabaseIsAskedOnceAndTheSavedNameIsTheSitesEverywhere)
{
    EXPECT_TRUE(master::siteIdentityMissing(*db, kDept, kSite));
    // There must be rows to rename, or the zero expected after the save would hold for empty
    // tables too.
    EXPECT_GT(rowsNotNamed("남부레미콘 광주공장"), 0);

    master::saveSiteIdentity(*db, kDept, kSite,
                             {" 남부레미콘(주) 광주공장 ", "남부레미콘 광주공장", "광주광역시 광산구 하남산단로 7",
                              "062-951-0001", "062-951-0002"});
    EXPECT_FALSE(master::siteIdentityMissing(*db, kDept, kSite));
    const master::SiteIdentity id = master::siteIdentity(*db, kDept, kSite);
    // The name was passed with a space at each end and comes back trimmed.
    EXPECT_EQ(id.name, "남부레미콘(주) 광주공장");
    EXPECT_EQ(id.shortName, "남부레미콘 광주공장");
    EXPECT_EQ(id.address, "광주광역시 광산구 하남산단로 7");
    EXPECT_EQ(id.tel, "062-951-0001");
    EXPECT_EQ(id.fax, "062-951-0002");
    EXPECT_EQ(rowsNotNamed("남부레미콘 광주공장"), 0) << "the site's options and materials carry its short name";
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM BSCONFIG_SITE WHERE SUBSITE_NM LIKE '%한빛%'").toInt(), 0);

    // Changed later from the same place; a short name left empty takes the name.
    master::saveSiteIdentity(*db, kDept, kSite, {"남부레미콘(주) 나주공장", "", "", "061-000-0000", ""});
    EXPECT_EQ(master::siteIdentity(*db, kDept, kSite).shortName, "남부레미콘(주) 나주공장");
    // An empty address replaces the stored one; unlike the short name, it has no fallback.
    EXPECT_EQ(master::siteIdentity(*db, kDept, kSite).address, "");
    EXPECT_EQ(rowsNotNamed("남부레미콘(주) 나주공장"), 0);
}

TEST_P(SiteIdentityTest, ARefusedIdentityChangesNothing)
{
    struct Case
    {
        const char* what;
        QString dept;
        QString name;
        const char* message;
    };
    // Each case breaks one condition: three spaces count as no name, and 999999999 is a department
    // without a site row.
    const Case cases[] = {
        {"no name", kDept, "   ", "사업장명을 입력하십시오."},
        {"no site row", "999999999", "남부레미콘", "사업장 자료가 없습니다. 데이타베이스를 확인하십시오."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case. A save that blanked the site's names before refusing would
        // lower this count.
        const int unnamed = rowsNotNamed("");
        try {
            master::saveSiteIdentity(*db, c.dept, kSite, {c.name, "", "주소", "010", ""});
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the checks below still run.
            ADD_FAILURE() << "saved";
        } catch (const qcdb::DbError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
        }
        // The next case uses the same connection, so a refusal may not leave a transaction open.
        EXPECT_FALSE(db->inTransaction());
        EXPECT_TRUE(master::siteIdentityMissing(*db, kDept, kSite));
        EXPECT_EQ(master::siteIdentity(*db, kDept, kSite).address, "");
        EXPECT_EQ(rowsNotNamed(""), unnamed);
    }
}

TEST_P(SiteIdentityTest, TheDemoIsNeverAsked)
{
    auto demo = qctest::openFreshDb(GetParam(), true);
    EXPECT_FALSE(master::siteIdentityMissing(*demo, kDept, kSite));
    // Without a WHERE this empties the name of every site, so an empty name alone does not make
    // the demo count as missing its identity.
    demo->exec("UPDATE bsSUBSITE SET SUBSITE_NM = ''");
    EXPECT_FALSE(master::siteIdentityMissing(*demo, kDept, kSite)) << "the demo keeps its own identity";
}

} // namespace

QC_INSTANTIATE_DB_SUITE(SiteIdentityTest);

} // namespace site_identity_test
