#include "qcdb/core/ProcCall.h"
#include "common/TestDb.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"

#include <QThread>
#include <atomic>
#include <set>
#include <thread>

using namespace qcdb;

namespace {

class ProcCallTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec("CREATE TABLE T_PROBE (K VARCHAR(10), N INTEGER, F DOUBLE PRECISION, M TEXT)");
        // Echoes every kind of parameter back and writes one row; fails on demand after writing.
        ProcRegistry::add("T_PROBE_SP", [](ProcContext& ctx) {
            ctx.db.exec("INSERT INTO T_PROBE (K, N, F, M) VALUES (?, ?, ?, ?)",
                        {ctx.text("@K"), ctx.value("@N"), ctx.value("@F"), ctx.value("@M")});
            if (ctx.text("@K") == "THROW")
                throw DbError("probe failed");
            ctx.setOutput("@OUT", ctx.text("@K") + "/" + QString::number(ctx.value("@N").toInt() * 2));
            ctx.setOutput("@NUL", QVariant());
            return ctx.text("@K") == "CODE" ? 2001 : 0;
        });
    }
    int rows() { return db->scalar("SELECT COUNT(*) FROM T_PROBE").toInt(); }
};

TEST_P(ProcCallTest, EveryParameterKindTravelsBothWays)
{
    ProcCall call(*db, "t_probe_sp"); // procedure names compare without case
    call.addReturnValue();
    call.addParam("@K", qcdb::ParamType::String, ParamDir::Input, 10, "abc");
    call.addParam("@N", qcdb::ParamType::Integer, ParamDir::Input, 0, 21);
    call.addParam("@F", qcdb::ParamType::Float, ParamDir::Input, 0, 2.675);
    call.addParam("@M", qcdb::ParamType::Memo, ParamDir::Input, 0, QVariant());
    call.addParam("@OUT", qcdb::ParamType::String, ParamDir::Output, 5);
    call.addParam("@NUL", qcdb::ParamType::String, ParamDir::Output, 10, "stale");
    ASSERT_TRUE(call.execute()) << call.error().toStdString();
    EXPECT_EQ(call.returnValue(), 0);
    EXPECT_EQ(call.text("OUT"), "abc/4"); // cut to its size of 5
    EXPECT_TRUE(call.value("@NUL").isNull());
    const RowSet rs = db->select("SELECT K, N, F, M FROM T_PROBE");
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.value(0, "N").toInt(), 21);
    EXPECT_DOUBLE_EQ(rs.value(0, "F").toDouble(), 2.675);
    EXPECT_TRUE(rs.value(0, "M").isNull());
}

TEST_P(ProcCallTest, FailureAndErrorCodesWriteNothing)
{
    for (const char* k : {"THROW", "CODE"}) {
        ProcCall call(*db, "T_PROBE_SP");
        call.addReturnValue();
        call.addInput("@K", k);
        const bool ran = call.execute();
        if (QString(k) == "THROW") {
            EXPECT_FALSE(ran);
            EXPECT_EQ(call.error(), "probe failed");
        } else {
            EXPECT_TRUE(ran);
            EXPECT_EQ(call.returnValue(), 2001);
        }
        EXPECT_EQ(rows(), 0) << k;
    }
    ProcCall missing(*db, "NO_SUCH_SP");
    EXPECT_FALSE(missing.execute());
    EXPECT_TRUE(missing.error().contains("NO_SUCH_SP"));
}

QC_INSTANTIATE_DB_SUITE(ProcCallTest);

class SequenceTest : public qctest::DbTest
{
};

TEST_P(SequenceTest, GetBsSequenceDrawsDistinctNumbers)
{
    db->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST', 'C', '', '0')");
    QStringList codes;
    for (int i = 0; i < 3; ++i) {
        ProcCall call(*db, "Get_BsSequence");
        call.addReturnValue();
        call.addInput("@AS_PROG_CD", "QB_QMCUST", 21);
        call.addInput("@AS_START_DT", "2024-01-05", 10);
        call.addOutput("@rs_Values", 21);
        ASSERT_TRUE(call.execute());
        codes << call.text("@rs_Values");
    }
    EXPECT_EQ(codes, QStringList({"C20240105000000000001", "C20240105000000000002", "C20240105000000000003"}));
    db->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM, NUM_ONLY) "
             "VALUES ('QB_QMCUST_FILD', '', '', '19', 'Y')");
    ProcCall plain(*db, "Get_BsSequence");
    plain.addReturnValue();
    plain.addInput("@AS_PROG_CD", "QB_QMCUST_FILD");
    plain.addInput("@AS_START_DT", "2024-01-05");
    plain.addOutput("@rs_Values", 21);
    ASSERT_TRUE(plain.execute());
    EXPECT_EQ(plain.text("@rs_Values"), "20"); // whole-number codes

    ProcCall unknown(*db, "Get_BsSequence");
    unknown.addReturnValue();
    unknown.addInput("@AS_PROG_CD", "NOPE");
    unknown.addOutput("@rs_Values", 21);
    ASSERT_TRUE(unknown.execute());
    EXPECT_EQ(unknown.returnValue(), 3001);
}

TEST_P(SequenceTest, ConcurrentClientsNeverShareANumber)
{
    db->exec(
        "INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QCA_0002_01', 'QCA', '', '0')");
    const std::string backend = GetParam();
    const QString conn = qctest::lastConnectionString(backend);
    constexpr int kThreads = 4, kDraws = 25;
    std::vector<QStringList> drawn(kThreads);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            QString error;
            auto mine = QcDatabase::open(conn, &error);
            if (!mine) {
                ++failures;
                return;
            }
            for (int i = 0; i < kDraws; ++i) {
                ProcCall call(*mine, "Get_BsSequence");
                call.addReturnValue();
                call.addInput("@AS_PROG_CD", "QCA_0002_01");
                call.addInput("@AS_START_DT", "2024-01-05");
                call.addOutput("@rs_Values", 21);
                if (!call.execute() || call.returnValue() != 0)
                    ++failures;
                else
                    drawn[t] << call.text("@rs_Values");
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    std::set<QString> all;
    for (const auto& list : drawn)
        for (const QString& c : list)
            all.insert(c);
    EXPECT_EQ(int(all.size()), kThreads * kDraws);
}

TEST(DocNumber, PadsAndNeverExceedsWidth)
{
    struct Case
    {
        const char* prefix;
        const char* serial;
        const char* expected;
    };
    const Case cases[] = {
        {"QCA20240105", "12",
         "QCA20240105000000001"
         "2"},
        {"", "", "000000000000000000000"},
        {"QCA_0002_01_20240105", "123", "QCA_0002_01_202401123"}, // prefix cut, serial kept whole
        {"P", "1234567890123456789012", "234567890123456789012"}, // serial alone too long: its last 21
    };
    for (const Case& c : cases) {
        const QString got = composeDocNumber(c.prefix, c.serial);
        EXPECT_EQ(got.size(), 21) << c.prefix;
        EXPECT_EQ(got, QString(c.expected)) << c.prefix;
    }
}

QC_INSTANTIATE_DB_SUITE(SequenceTest);

} // namespace
