// The running numbers of the register's detail rows: 0, 1, 2 per counter (department, site, kind name + design
// number); a number drawn in a transaction that is rolled back is drawn again; a second connection drawing the same
// counter waits for the first one's transaction and then gets the next number, both when the counter row exists and
// when the first draw is still creating it; a batch reads the counter once and writes back the last number it drew.
#include "shipping/register/core/RegisterNumbers.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace shipping_register_numbers_test {

using namespace shipping;

namespace {

const QString kD = QStringLiteral("D01"), kS = QStringLiteral("00002");

class RegisterNumbersTest : public qctest::DbTest
{
};

TEST_P(RegisterNumbersTest, CountsPerDepartmentSiteAndDesign)
{
    const QString key = detailNumberKey("레미콘", "25-01");
    EXPECT_EQ(key, QStringLiteral("레미콘25-01"));
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 0);
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 1);
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 2);
    // Each other part of the counter's key starts its own count.
    EXPECT_EQ(drawDetailNumber(*db, kD, "00001", key), 0);
    EXPECT_EQ(drawDetailNumber(*db, "D02", kS, key), 0);
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, detailNumberKey("레미콘", "25-02")), 0);
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 3);
    EXPECT_EQ(db->scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                         "AND 구분 = ?",
                         {kD, kS, key})
                  .toInt(),
              3);
}

TEST_P(RegisterNumbersTest, RolledBackDrawIsDrawnAgain)
{
    const QString key = detailNumberKey("레미콘", "25-01");
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 0);
    {
        qcdb::WriteTransaction tx(*db);
        EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 1);
        EXPECT_TRUE(db->inTransaction()) << "the draw must not end the caller's transaction";
        tx.rollback();
    }
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 1);
}

TEST_P(RegisterNumbersTest, BatchCountsOnAndStoresTheLastOnce)
{
    const QString key = detailNumberKey("레미콘", "25-01"), fresh = detailNumberKey("레미콘", "25-02");
    const auto counter = [&](const QString& k) {
        return db->scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                          "AND 구분 = ?",
                          {kD, kS, k});
    };
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 0);
    {
        qcdb::WriteTransaction tx(*db);
        DetailNumberDraw batch(*db, kD, kS, key), firstOfAll(*db, kD, kS, fresh), unused(*db, kD, kS, "레미콘25-03");
        EXPECT_EQ(batch.next(), 1);
        EXPECT_EQ(batch.next(), 2);
        EXPECT_EQ(batch.next(), 3);
        EXPECT_EQ(firstOfAll.next(), 0);
        EXPECT_EQ(firstOfAll.next(), 1);
        batch.store();
        firstOfAll.store();
        unused.store();
        tx.commit();
    }
    EXPECT_EQ(counter(key).toInt(), 3);
    EXPECT_EQ(counter(fresh).toInt(), 1);
    EXPECT_FALSE(counter("레미콘25-03").isValid()) << "a batch that drew nothing writes no counter";
    EXPECT_EQ(drawDetailNumber(*db, kD, kS, key), 4);
}

TEST_P(RegisterNumbersTest, SecondConnectionWaitsAndGetsTheNext)
{
    const QString key = detailNumberKey("레미콘", "25-01");
    const QString connection = qctest::lastConnectionString(GetParam());
    // First round: nobody has drawn yet (the counter row is created under the first transaction); second round: the
    // row exists.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int first = round == 0 ? 0 : 2;
        qcdb::WriteTransaction tx(*db);
        ASSERT_EQ(drawDetailNumber(*db, kD, kS, key), first);

        std::atomic<bool> done{false};
        std::atomic<int> second{-1};
        std::string failure;
        std::thread other([&] {
            QString error;
            std::unique_ptr<qcdb::QcDatabase> db2 = qcdb::QcDatabase::open(connection, &error);
            if (!db2) {
                failure = error.toStdString();
                done = true;
                return;
            }
            db2->setBusyTimeout(20000);
            try {
                second = drawDetailNumber(*db2, kD, kS, key);
            } catch (const std::exception& e) {
                failure = e.what();
            }
            db2.reset();
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_FALSE(done.load()) << "the second draw did not wait for the first transaction";
        tx.commit();
        other.join();
        EXPECT_EQ(failure, "");
        EXPECT_EQ(second.load(), first + 1);
    }
}

QC_INSTANTIATE_DB_SUITE(RegisterNumbersTest);

} // namespace

} // namespace shipping_register_numbers_test
