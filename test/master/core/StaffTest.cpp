/*
 * Checks staff records on each backend by writing them through the named procedures and reading
 * them back with the Staff functions. Inserts and updates travel as a one-row document built by
 * the fixture, while a delete passes its keys by position. The signature takes a path of its own:
 * an image file is turned into JPEG bytes, stored on an existing row and loaded again, so the row
 * has to be saved first.
 */
#include "master/core/Staff.h"
#include "MasterCoreFixture.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "master/core/Customers.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace master_staff_test {

using namespace qcdb;

namespace {

const QString& kDept = qctest::kMasterDept;
const QString& kSite = qctest::kMasterSite;

class StaffTest : public qctest::MasterCoreTest
{
protected:
    // The row holds the eight values in the order of Staff_Columns; department and site are
    // appended here to match the two extra column names. The procedure's name also gives the
    // document its file name, and a name containing UDT sets the last argument to true.
    DocCallResult save(const char* proc, const QStringList& row)
    {
        return Document_Call(*db, proc, QString(proc) + ".xml", "QM_MER",
                             Staff_Columns() + QStringList{"부문코드", "SUBSITE_CD"}, {row + QStringList{kDept, kSite}},
                             QString(proc).contains("UDT"));
    }
};

TEST_P(StaffTest, NextCodeIsTheLargestNumberOfTheWholeTablePlusOne)
{
    EXPECT_EQ(Staff_NextCode(*db), "1"); // the first staff member of a new database
    db->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER) VALUES ('000000000', '00001', '9', '가')");
    // Compared as text, '9' would beat '10' and the next code would be 10, which is already taken.
    db->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER) VALUES ('111111111', '00002', '10', '나')");
    EXPECT_EQ(Staff_NextCode(*db), "11"); // "10" is larger than "9", and another site counts
}

TEST_P(StaffTest, InsertUpdateDeleteAndList)
{
    // Code 2 goes in before code 1, so the list below cannot pass by merely keeping the order of
    // insertion.
    ASSERT_TRUE(save("QM_MER_INS_01_SP", {"2", "이서연", "Y", "2026-03-02", "", "2", "N", "1234"}).ok);
    ASSERT_TRUE(save("QM_MER_INS_01_SP", {"1", "김민준", "N", "2026-03-02", "퇴사", "1", "Y", ""}).ok);
    EXPECT_FALSE(save("QM_MER_INS_01_SP", {"3", "", "Y", "", "", "", "N", ""}).ok); // a name is required

    QList<QStringList> list = Staff_List(*db, kDept, kSite);
    // Two rows, not three: the refused insert of code 3 left nothing behind.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], QStringList({"1", "김민준", "N", "2026-03-02", "퇴사", "1", "Y", ""})); // not in use, listed
    EXPECT_EQ(list[1][7], "1234");

    // An update with an emptied remark and a new password.
    const DocCallResult upd = save("QM_MER_UDT_01_SP", {"1", "김민준", "Y", "2026-03-02", "", "1", "N", "abcd"});
    ASSERT_TRUE(upd.ok) << upd.message.toStdString();
    EXPECT_EQ(Staff_Row(*db, kDept, kSite, "1"), QStringList({"1", "김민준", "Y", "2026-03-02", "", "1", "N", "abcd"}));
    // No row has code 77. The update reports this with return value 1 and a message instead of
    // passing as a success that changed nothing.
    const DocCallResult ghost = save("QM_MER_UDT_01_SP", {"77", "없음", "Y", "", "", "", "N", ""});
    EXPECT_EQ(ghost.returnValue, 1);
    EXPECT_FALSE(ghost.message.isEmpty());

    EXPECT_TRUE(
        Positional_Call(*db, "QM_MER_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_MER_CD"}, {kDept, kSite, "1"})
            .ok);
    // A code without a row gives an empty list, which is how the deletion shows.
    EXPECT_TRUE(Staff_Row(*db, kDept, kSite, "1").isEmpty());
}

TEST_P(StaffTest, SignatureIsStoredReadAndCleared)
{
    ASSERT_TRUE(save("QM_MER_INS_01_SP", {"5", "박지훈", "Y", "", "", "", "N", ""}).ok);
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QString png = qctest::tempDir() + "/sign.png";
    ASSERT_TRUE(img.save(png));
    const QByteArray jpeg = Staff_SignFromFile(png);
    ASSERT_FALSE(jpeg.isEmpty());
    // FF D8 are the two bytes that open every JPEG file; the source was a PNG.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")); // converted to JPEG
    // A file that is not there gives empty bytes, not an exception.
    EXPECT_TRUE(Staff_SignFromFile(qctest::tempDir() + "/missing.jpg").isEmpty());

    Staff_SaveSign(*db, kDept, kSite, "5", jpeg);
    EXPECT_EQ(Staff_LoadSign(*db, kDept, kSite, "5"), jpeg);
    // A quote in the code is a value like any other.
    EXPECT_TRUE(Staff_LoadSign(*db, kDept, kSite, "5' OR '1'='1").isEmpty());
    // An update of the row leaves the signature alone.
    ASSERT_TRUE(save("QM_MER_UDT_01_SP", {"5", "박지훈", "Y", "", "", "", "Y", ""}).ok);
    EXPECT_EQ(Staff_LoadSign(*db, kDept, kSite, "5"), jpeg);
    Staff_SaveSign(*db, kDept, kSite, "5", {});
    // Read straight from the column, to tell NULL from a stored value of zero length.
    EXPECT_TRUE(db->scalar("SELECT USERSIGN FROM QM_MER WHERE MER_CD = '5'").isNull());
}

QC_INSTANTIATE_DB_SUITE(StaffTest);

} // namespace

} // namespace master_staff_test
