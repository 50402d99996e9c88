#include "framework/records/core/RecordStamp.h"
#include "common/TestDb.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

namespace framework_record_stamp_test {

using recordStamp::Fate;

namespace {

class RecordStampTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec("CREATE TABLE STAMP_T (K VARCHAR(9) NOT NULL PRIMARY KEY, V VARCHAR(20))");
        db->exec("INSERT INTO STAMP_T (K, V) VALUES ('1', 'read'), ('2', 'other record')");
        other = qctest::openAnotherConnection(GetParam());
    }
    recordStamp::Stored stored() { return QList<qcdb::RowSet>{db->select("SELECT K, V FROM STAMP_T WHERE K = '1'")}; }
    QString value(const char* k) { return db->select("SELECT V FROM STAMP_T WHERE K = ?", {QString(k)}).text(0, "V"); }
    recordStamp::Outcome write(const QByteArray& read, const QString& v, int returnValue = 0)
    {
        return recordStamp::writeIfUnchanged(
            *db, "STAMP_T|1", read, [this] { return stored(); },
            [&] {
                db->exec("UPDATE STAMP_T SET V = ? WHERE K = '1'", {v});
                return returnValue == 0 ? SaveResult::saved() : SaveResult::refused(returnValue, "refused");
            });
    }
    std::unique_ptr<qcdb::QcDatabase> other;
};

// Equal digests exactly for equal contents: a value, NULL against an empty text, a column's name, a row moved
// between sets all count.
TEST(RecordStampDigest, EqualExactlyForEqualContents)
{
    auto set = [](QStringList columns, QList<QVariantList> rows) { return qcdb::RowSet{columns, rows}; };
    const QList<qcdb::RowSet> base = {set({"A", "B"}, {{"1", "x"}}), set({"R"}, {{"r1"}, {"r2"}})};
    EXPECT_EQ(recordStamp::of(base), recordStamp::of(base));
    EXPECT_EQ(recordStamp::of(base), recordStamp::of({set({"a", "b"}, {{"1", "x"}}), set({"R"}, {{"r1"}, {"r2"}})}));
    for (const QList<qcdb::RowSet>& changed :
         {QList<qcdb::RowSet>{set({"A", "B"}, {{"1", "y"}}), set({"R"}, {{"r1"}, {"r2"}})},
          {set({"A", "B"}, {{"1", QVariant()}}), set({"R"}, {{"r1"}, {"r2"}})},
          {set({"A", "B"}, {{"1", ""}}), set({"R"}, {{"r1"}, {"r2"}})},
          {set({"A", "C"}, {{"1", "x"}}), set({"R"}, {{"r1"}, {"r2"}})},
          {set({"A", "B"}, {{"1", "x"}}), set({"R"}, {{"r1"}})},
          {set({"A", "B"}, {{"1", "x"}, {"r2", ""}}), set({"R"}, {{"r1"}})},
          {set({"A", "B"}, {{"1x", ""}}), set({"R"}, {{"r1"}, {"r2"}})}})
        EXPECT_NE(recordStamp::of(base), recordStamp::of(changed));
    EXPECT_NE(recordStamp::of({set({"A", "B"}, {{"1", QVariant()}})}), recordStamp::of({set({"A", "B"}, {{"1", ""}})}));
    // Nothing stored is one state, whatever an empty answer names; one empty row is something stored.
    EXPECT_EQ(recordStamp::of({set({"A", "B"}, {}), set({"R"}, {})}), recordStamp::of({set({}, {})}));
    EXPECT_NE(recordStamp::of({set({"A"}, {})}), recordStamp::of({set({"A"}, {{""}})}));
}

// A write over another connection's change is not made; told to go on (the digest of what is stored now) it is. A
// write of an unchanged record is made once and committed; one that fails leaves nothing; one of a removed record is
// not made.
TEST_P(RecordStampTest, WritesOnlyWhatIsStoredAsItWasRead)
{
    const QByteArray read = recordStamp::of(*stored());
    other->exec("UPDATE STAMP_T SET V = 'theirs' WHERE K = '1'");
    recordStamp::Outcome out = write(read, "mine");
    EXPECT_EQ(out.fate, Fate::Changed);
    EXPECT_EQ(value("1"), "theirs");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(out.storedNow, recordStamp::of(*stored()));

    out = write(out.storedNow, "mine");
    EXPECT_EQ(out.fate, Fate::Written);
    EXPECT_TRUE(out.result.ok());
    EXPECT_EQ(value("1"), "mine");

    out = write(recordStamp::of(*stored()), "refused", 3);
    EXPECT_EQ(out.fate, Fate::Written);
    EXPECT_EQ(out.result.returnValue, 3);
    EXPECT_EQ(value("1"), "mine");
    EXPECT_FALSE(db->inTransaction());

    const QByteArray beforeRemoval = recordStamp::of(*stored());
    other->exec("DELETE FROM STAMP_T WHERE K = '1'");
    EXPECT_EQ(write(beforeRemoval, "mine").fate, Fate::Gone);
    EXPECT_EQ(value("2"), "other record");

    // A record not compared (no stored read) is written as it always was.
    const recordStamp::Outcome unchecked = recordStamp::writeIfUnchanged(
        *db, "STAMP_T|2", QByteArray(), [] { return recordStamp::Stored(); },
        [this] {
            db->exec("UPDATE STAMP_T SET V = 'written' WHERE K = '2'");
            return SaveResult::saved();
        });
    EXPECT_TRUE(unchecked.result.ok());
    EXPECT_EQ(value("2"), "written");
}

// A record of which nothing was stored when it was read (shown new, before its first save) is written while nothing is
// stored of it, and not when another connection stored a record of its key meanwhile.
TEST_P(RecordStampTest, ARecordNotStoredWhenReadStopsOnlyWhenOneWasStoredSince)
{
    auto storedOf = [this](const QString& k) {
        return [this, k] {
            return recordStamp::Stored(QList<qcdb::RowSet>{db->select("SELECT K, V FROM STAMP_T WHERE K = ?", {k})});
        };
    };
    auto insert = [this](const QString& k) {
        return [this, k] {
            db->exec("INSERT INTO STAMP_T (K, V) VALUES (?, 'mine')", {k});
            return SaveResult::saved();
        };
    };
    const recordStamp::Outcome fresh =
        recordStamp::writeIfUnchanged(*db, "STAMP_T|3", recordStamp::of(*storedOf("3")()), storedOf("3"), insert("3"));
    EXPECT_EQ(fresh.fate, Fate::Written);
    EXPECT_EQ(value("3"), "mine");

    const QByteArray none = recordStamp::of(*storedOf("4")());
    other->exec("INSERT INTO STAMP_T (K, V) VALUES ('4', 'theirs')");
    const recordStamp::Outcome late = recordStamp::writeIfUnchanged(*db, "STAMP_T|4", none, storedOf("4"), [this] {
        db->exec("UPDATE STAMP_T SET V = 'mine' WHERE K = '4'");
        return SaveResult::saved();
    });
    EXPECT_EQ(late.fate, Fate::Changed);
    EXPECT_EQ(value("4"), "theirs");
    EXPECT_FALSE(db->inTransaction());
}

// On PostgreSQL two users' check and write of one record take turns: while one holds the record's lock, the other's
// cannot be had (it would wait), and another record's can.
TEST_P(RecordStampTest, ARecordsLockIsHeldUntilItsWriteEnds)
{
    if (db->backend() != qcdb::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite's write transaction holds the whole file";
    auto tryLock = [this](const QString& key) {
        qcdb::WriteTransaction tx(*other);
        const bool got =
            other->select("SELECT pg_try_advisory_xact_lock(hashtext(?)) AS GOT", {key}).value(0, "GOT").toBool();
        tx.rollback();
        return got;
    };
    {
        qcdb::WriteTransaction tx(*db);
        recordStamp::lock(*db, "QM_T|D|S|1-52P|A");
        EXPECT_FALSE(tryLock("QM_T|D|S|1-52P|A"));
        EXPECT_TRUE(tryLock("QM_T|D|S|1-52P|B"));
        tx.commit();
    }
    EXPECT_TRUE(tryLock("QM_T|D|S|1-52P|A"));
}

QC_INSTANTIATE_DB_SUITE(RecordStampTest);

} // namespace

} // namespace framework_record_stamp_test
