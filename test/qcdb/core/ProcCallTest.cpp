/*
 * Calls registered procedures by name through ProcCall and checks what comes back (outputs, return
 * value, error text) against what stays in the tables. A procedure added to ProcRegistry gets its
 * parameters as a ProcContext, works on the caller's connection, and leaves no rows when it throws
 * or returns an error code. The later tests use the same path to draw document numbers from the
 * counter rows in BSSEQUENCE, with several connections competing for one row. Registrations
 * outlive the test that made them, so tests use procedure names of their own, and those on
 * deferral must hand over a registration before asking the question that builds it.
 */
#include "qcdb/core/ProcCall.h"
#include "common/TestDb.h"
#include "qcdb/core/ProcDeferred.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"

#include <QDate>
#include <QThread>
#include <atomic>
#include <set>
#include <thread>

namespace qcdb_proc_call_test {

using namespace qcdb;

namespace {

class ProcCallTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: db is used on the next line.
        DbTest::SetUp();
        db->exec("CREATE TABLE T_PROBE (K VARCHAR(10), N INTEGER, F DOUBLE PRECISION, M TEXT)");
        // Echoes every kind of parameter back and writes one row; fails on demand after writing.
        ProcRegistry::add("T_PROBE_SP", [](ProcContext& ctx) {
            // The row is written before either failure below, so an empty table afterwards proves
            // that the write was undone and not that it never happened.
            ctx.db.exec("INSERT INTO T_PROBE (K, N, F, M) VALUES (?, ?, ?, ?)",
                        {ctx.text("@K"), ctx.value("@N"), ctx.value("@F"), ctx.value("@M")});
            if (ctx.text("@K") == "THROW")
                throw DbError("probe failed");
            ctx.setOutput("@OUT", ctx.text("@K") + "/" + QString::number(ctx.value("@N").toInt() * 2));
            ctx.setOutput("@NUL", QVariant());
            // An error code is returned normally, without an exception: the second way to fail,
            // which must undo the row as well.
            return ctx.text("@K") == "CODE" ? 2001 : 0;
        });
    }
    // Counts through the test's own connection, so a row left by a call on db would show here.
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
    // The procedure answers "abc/42" (21 * 2 = 42), six characters. The size of 5 leaves "abc/4".
    call.addParam("@OUT", qcdb::ParamType::String, ParamDir::Output, 5);
    // Starts with a value so that the null set by the procedure can be told from an output that
    // was never touched.
    call.addParam("@NUL", qcdb::ParamType::String, ParamDir::Output, 10, "stale");
    ASSERT_TRUE(call.execute()) << call.error().toStdString();
    EXPECT_EQ(call.returnValue(), 0);
    // The parameter was added as "@OUT" and is read without the "@": both spellings find it.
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
    // The two failures look different to a caller. An exception makes execute() return false with
    // its text in error(), while a code leaves execute() true and shows only in returnValue(), so
    // a caller has to check both.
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
    // An unknown name is found out at execute(), not at construction, and is reported like any
    // other failure, with the name in the text.
    ProcCall missing(*db, "NO_SUCH_SP");
    EXPECT_FALSE(missing.execute());
    EXPECT_TRUE(missing.error().contains("NO_SUCH_SP"));
}

// A procedure that cannot work without its document must fail when the caller sends none: read as empty, it would store
// nothing and still report success. One that can do without it reads a missing or NULL document as no rows.
TEST_P(ProcCallTest, AMissingDocumentIsNoRowsOnlyWhereTheProcedureCanDoWithoutIt)
{
    ProcRegistry::add("T_DOC_SP", [](ProcContext& ctx) {
        const DocumentNeed need = ctx.text("@NEED") == "required" ? DocumentNeed::Required : DocumentNeed::Optional;
        // With a required document the failure must come from procDocument itself, before the
        // loop. Otherwise the loop would run zero times and procFinish would report success.
        for (const SaveRow& row : procDocument(ctx, "@DOC", need).allRows())
            ctx.db.exec("INSERT INTO T_PROBE (K) VALUES (?)", {row.value("A")});
        return procFinish(ctx, 0);
    });
    const QString text = "<ROOT><ROW><A>x</A></ROW><ROW><A>y</A></ROW></ROOT>";
    // The failure messages below print this as a number, so "required document 1" means the Null
    // case.
    enum class Doc { Absent, Null, Text, Bytes };
    const struct
    {
        Doc doc;
        const char* need;
        bool runs;
        int stored;
    } cases[] = {
        {Doc::Absent, "optional", true, 0},  {Doc::Null, "optional", true, 0},  {Doc::Bytes, "optional", true, 2},
        {Doc::Absent, "required", false, 0}, {Doc::Null, "required", false, 0}, {Doc::Text, "required", true, 2},
    };
    for (const auto& c : cases) {
        // The cases share one table, so each starts from empty and its stored count is its own.
        db->exec("DELETE FROM T_PROBE");
        ProcCall call(*db, "T_DOC_SP");
        call.addReturnValue();
        call.addInput("@NEED", c.need);
        // Null declares @DOC without giving it a value, while Absent never adds the parameter. The
        // procedure must treat the two alike.
        if (c.doc == Doc::Null)
            call.addParam("@DOC", qcdb::ParamType::Memo, ParamDir::Input);
        else if (c.doc != Doc::Absent)
            call.addParam("@DOC", qcdb::ParamType::Memo, ParamDir::Input, 0,
                          c.doc == Doc::Bytes ? QVariant(text.toLatin1()) : QVariant(text));
        call.addOutput("@RS_ERROR", 4);
        const bool ran = call.execute();
        const std::string what = std::string(c.need) + " document " + std::to_string(int(c.doc));
        EXPECT_EQ(ran, c.runs) << what;
        // On success procFinish has turned the result 0 into the four characters "0000" in
        // @RS_ERROR. After a failed call only the error text is checked.
        if (ran)
            EXPECT_EQ(call.text("@RS_ERROR"), "0000") << what;
        else
            EXPECT_FALSE(call.error().isEmpty()) << what;
        EXPECT_EQ(rows(), c.stored) << what;
    }
}

// A statement that fails inside a procedure's transaction leaves nothing behind on the server, however often it fails.
TEST_P(ProcCallTest, FailedStatementsLeaveNoPreparedStatementOnTheServer)
{
    if (db->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "prepared statements live on the PostgreSQL server only";
    // The statement is well formed and fails only on its value, a division by 0, so the server can
    // have prepared it before it fails.
    ProcRegistry::add("T_DIVIDE_SP", [](ProcContext& ctx) {
        ctx.db.scalar("SELECT 1 / ?", {ctx.value("@N")});
        return 0;
    });
    // The view pg_prepared_statements lists the current session's statements only, so both counts
    // have to go through db, the connection that runs the failing calls. Statements it already
    // keeps are part of the baseline.
    const int before = db->scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt();
    // One statement left behind per failure would raise the count by 200, far too much to be
    // mistaken for ordinary caching.
    for (int i = 0; i < 200; ++i) {
        ProcCall call(*db, "T_DIVIDE_SP");
        call.addReturnValue();
        call.addParam("@N", qcdb::ParamType::Integer, ParamDir::Input, 0, 0);
        ASSERT_FALSE(call.execute());
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt(), before);
    ProcCall ok(*db, "T_PROBE_SP");
    ok.addInput("@K", "after");
    EXPECT_TRUE(ok.execute()) << ok.error().toStdString(); // the connection still works
}

// A client that holds the SQLite write lock: a save waits for it; past the busy timeout it fails with the busy message
// and writes nothing, and the same save succeeds once the lock is free.
TEST_P(ProcCallTest, SaveWaitsForAnotherClientsWriteLockThenSaysTheDatabaseIsBusy)
{
    if (db->backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL locks rows, not the database";
    // Gives an empty text when the call ran and its error text otherwise, so one comparison checks
    // both the outcome and the message.
    auto probe = [](QcDatabase& on, const char* k) {
        ProcCall call(on, "T_PROBE_SP");
        call.addInput("@K", k);
        const bool ran = call.execute();
        return ran ? QString() : call.error();
    };
    auto other = qctest::openAnotherConnection(GetParam());
    // Takes the write lock without writing anything, so any row counted later comes from the
    // probes.
    other->beginWrite();
    // Short, because the next call is meant to use up the whole wait and fail.
    db->setBusyTimeout(200);
    EXPECT_EQ(probe(*db, "blocked"), databaseBusyMessage());
    other->rollback();
    EXPECT_EQ(probe(*db, "free"), QString());
    // Only "free" is stored: the blocked call left nothing, neither at once nor after the lock was
    // released.
    EXPECT_EQ(rows(), 1);

    // A lock held for a moment only is waited for.
    db->setBusyTimeout(5000);
    const QString conn = qctest::lastConnectionString(GetParam());
    std::atomic<bool> locked{false};
    // The holder opens a connection of its own, since the lock must belong to a client other than
    // db. It keeps it for 300 ms, well inside the 5000 ms that db is now willing to wait.
    std::thread holder([&] {
        QString error;
        auto mine = QcDatabase::open(conn, &error);
        mine->beginWrite();
        // Set only once the lock is held. Set earlier, it could let the probe below run before
        // there was anything to wait for, and the test would pass without testing the wait.
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        mine->commit();
    });
    while (!locked)
        std::this_thread::yield();
    EXPECT_EQ(probe(*db, "waited"), QString());
    holder.join();
    EXPECT_EQ(rows(), 2);
}

QC_INSTANTIATE_DB_SUITE(ProcCallTest);

// Runs a procedure straight from the registry with no parameters and gives its bare result, or -1
// when the name is unknown. No ProcCall is involved, so the numbers compared below are exactly
// what the registered functions return.
int callOf(QcDatabase& db, const QString& name)
{
    const ProcFn* fn = ProcRegistry::find(name);
    if (!fn)
        return -1;
    QList<ProcParam> params;
    ProcContext ctx(db, name, params);
    return (*fn)(ctx);
}

// Registrations kept for later are built on the first look-up, once, in the order they were handed over, as if they
// had run at once: a later one that wraps or replaces an earlier one's procedure still wins, one kept from inside
// another runs too, and an addition made after them is not overwritten by them.
TEST_P(ProcCallTest, KeptRegistrationsRunOnceInTheirOrderBeforeTheFirstLookUpAnswers)
{
    int built = 0;
    // The kept functions hold a reference to the local counter, so they must have run before this
    // test returns. The three names cover three fates: BASE is wrapped, TWICE is replaced by a
    // later kept registration, and LATER is replaced by a direct addition.
    deferProcedures([&built] {
        ++built;
        ProcRegistry::add("T_DEFER_BASE_SP", [](ProcContext&) { return 1; });
        ProcRegistry::add("T_DEFER_TWICE_SP", [](ProcContext&) { return 1; });
        ProcRegistry::add("T_DEFER_LATER_SP", [](ProcContext&) { return 1; });
    });
    deferProcedures([&built] {
        ++built;
        // Copied out before the name is registered again: the wrapper has to call the earlier
        // function, not whatever stands under the name later. The look-up happens inside the
        // build, so it must find what the first registration has just added instead of starting
        // the build anew.
        const ProcFn base = *ProcRegistry::find("T_DEFER_BASE_SP");
        ProcRegistry::add(
            "T_DEFER_BASE_SP", [base](ProcContext& ctx) { return base(ctx) + 10; }, true);
        ProcRegistry::add("T_DEFER_TWICE_SP", [](ProcContext&) { return 2; });
        // Handed over while the build is running. It must still run in the same build, which is
        // why the count reaches 3 and not 2.
        deferProcedures([&built] {
            ++built;
            ProcRegistry::add("T_DEFER_INNER_SP", [](ProcContext&) { return 3; });
        });
    });
    // Handing registrations over builds nothing by itself.
    EXPECT_EQ(built, 0);
    // Adding counts as a first use too: the kept registrations run before this one is stored. If
    // they ran afterwards, their LATER procedure would replace this one and return 1 instead of 4.
    ProcRegistry::add("T_DEFER_LATER_SP", [](ProcContext&) { return 4; });
    EXPECT_EQ(built, 3) << "an addition runs what was kept before it, with what they kept from inside";
    completeDeferredProcedures();
    EXPECT_EQ(built, 3);

    // BASE gives 11 because the wrapper adds 10 to the 1 of the function it wraps. Run in the
    // other order, the plain function would have replaced the wrapper and given 1.
    for (const auto& [name, result] :
         {std::pair{"T_DEFER_BASE_SP", 11}, {"T_DEFER_TWICE_SP", 2}, {"T_DEFER_INNER_SP", 3}, {"T_DEFER_LATER_SP", 4}})
        EXPECT_EQ(callOf(*db, name), result) << name;
    // The first registration did not pass the flag and the wrapper passed true, so the flag
    // follows the registration that replaced the other.
    EXPECT_TRUE(ProcRegistry::isReadOnly("T_DEFER_BASE_SP"));
    EXPECT_EQ(built, 3) << "built once";
}

// Every way of asking answers after the kept registrations: the first question of a process is a find, a contains, a
// read-only check or the record families' list, and any of them sees the procedures.
TEST(ProcRegistryDeferred, EveryFirstQuestionFindsTheKeptProcedures)
{
    // The family list knows tables, not procedures, so the last question cuts the name back to its
    // first three parts: "T_DEFER4_T_LST02_SP" becomes "T_DEFER4_T".
    const std::vector<std::pair<const char*, std::function<bool(const QString&)>>> questions = {
        {"find", [](const QString& n) { return ProcRegistry::find(n) != nullptr; }},
        {"contains", [](const QString& n) { return ProcRegistry::contains(n); }},
        {"isReadOnly", [](const QString& n) { return ProcRegistry::isReadOnly(n); }},
        {"family list", [](const QString& n) { return registeredRecordTables().contains(n.section('_', 0, 2)); }}};
    int serial = 0;
    for (const auto& [how, ask] : questions) {
        // A new table for each question, since a name built for an earlier question would be found
        // without any build.
        const QString table = QStringLiteral("T_DEFER%1_T").arg(++serial);
        // Shows that the name is not there yet. It also comes before the hand-over on purpose:
        // asked after it, this check would trigger the build and the question under test would no
        // longer be the first.
        ASSERT_FALSE(ProcRegistry::contains(table + "_LST02_SP"));
        deferProcedures([table] {
            RecordFamilyDef family;
            family.table = table;
            registerRecordFamily(family);
        });
        EXPECT_TRUE(ask(table + "_LST02_SP")) << how;
    }
}

// Threads that ask while the kept registrations are being built wait for them and find what they registered.
TEST(ProcRegistryDeferred, ThreadsAskingAtOnceWaitForOneBuild)
{
    std::atomic<int> built = 0;
    deferProcedures([&built] {
        ++built;
        // Keeps the build going long enough for the other threads to ask in the middle of it.
        // Without the pause the first one could be done before the rest had started.
        QThread::msleep(50);
        ProcRegistry::add("T_DEFER_SLOW_SP", [](ProcContext&) { return 5; });
    });
    std::atomic<int> found = 0;
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&found] { found += ProcRegistry::contains("T_DEFER_SLOW_SP") ? 1 : 0; });
    for (std::thread& t : askers)
        t.join();
    EXPECT_EQ(found, 4);
    EXPECT_EQ(built, 1);
}

class SequenceTest : public qctest::DbTest
{
};

TEST_P(SequenceTest, GetBsSequenceDrawsDistinctNumbers)
{
    // The counter holds the last number given, so '0' makes the first draw 1.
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
    // One character of FIRST_CAP, eight of the date without its dashes and the serial padded to
    // twelve digits: 1 + 8 + 12 = 21.
    EXPECT_EQ(codes, QStringList({"C20240105000000000001", "C20240105000000000002", "C20240105000000000003"}));
    // With NUM_ONLY set to 'Y' the code is the bare counter: 19 becomes "20", with no padding, and
    // the date passed below leaves no trace in it.
    db->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM, NUM_ONLY) "
             "VALUES ('QB_QMCUST_FILD', '', '', '19', 'Y')");
    ProcCall plain(*db, "Get_BsSequence");
    plain.addReturnValue();
    plain.addInput("@AS_PROG_CD", "QB_QMCUST_FILD");
    plain.addInput("@AS_START_DT", "2024-01-05");
    plain.addOutput("@rs_Values", 21);
    ASSERT_TRUE(plain.execute());
    EXPECT_EQ(plain.text("@rs_Values"), "20"); // whole-number codes

    // A program without a counter row is refused by a return code. The call itself runs, so a
    // caller that looked at execute() alone would take an empty number for a good one.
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
    // Sized before the threads start. Each thread appends only to its own element, so no lock is
    // needed, whereas growing the vector from the threads would move the elements under the
    // others.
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
                // Either kind of failure counts. A draw lost without notice would otherwise show
                // below only as a missing number.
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
    // The set drops repeats, so its size is 4 * 25 = 100 only if no two draws gave the same code.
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
    // The width is 21. "QCA20240105" has 11 characters, so "12" is padded to 10 digits. The third
    // prefix has 20, and a serial of 3 leaves room for 18 of them, which costs its date the last
    // two digits. The last serial has 22 digits, so the prefix goes entirely and the leading 1
    // with it.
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

TEST(DocNumber, DateAndSerialAreKeptWholeAndTheCapGivesWay)
{
    struct Case
    {
        const char* cap;
        const char* date;
        const char* serial;
        const char* expected;
    };
    // Date and serial are fitted first and the cap gets what is left of 21. With "9999" that is 21
    // - 8 - 4 = 9, all of "QMQCA0002". With "10000" it is 8, so the cap loses its final 2, and
    // with twelve digits only "Q" remains. Fourteen digits and the date make 22, so even the date
    // loses its first digit.
    const Case cases[] = {
        {"QCA", "20240105", "12", "QCA202401050000000012"},
        {"QMQCA0002", "20240105", "9999", "QMQCA0002202401059999"},
        {"QMQCA0002", "20240105", "10000", "QMQCA0002024010510000"},
        {"QMQCA0002", "20240105", "123456789012", "Q20240105123456789012"},
        {"QMQCA0002", "20240105", "12345678901234", "024010512345678901234"}, // beyond: the last 21
    };
    for (const Case& c : cases)
        EXPECT_EQ(composeDocNumber(c.cap, c.date, c.serial), QString(c.expected)) << c.serial;
}

// 20,000 numbers of one program drawn on one day never repeat.
TEST_P(SequenceTest, TwentyThousandNumbersOfOneDayNeverRepeat)
{
    ensureSequence(*db, "QCA_0002_01", "QMQCA0002");
    std::set<QString> codes;
    // drawSequence is called directly, without a ProcCall around it, so the test opens the
    // transaction itself. One transaction also spares 20,000 separate commits.
    db->beginWrite();
    for (int i = 0; i < 20000; ++i) {
        QString code;
        // The draws pass serial 10000, where the cap gets one character shorter, so codes of both
        // shapes have to stay distinct and 21 long.
        ASSERT_EQ(drawSequence(*db, "QCA_0002_01", "2024-01-02", &code), 0);
        ASSERT_EQ(code.size(), 21) << code.toStdString();
        codes.insert(code);
    }
    db->commit();
    EXPECT_EQ(codes.size(), 20000u);
}

// Nor over ten days, where a cut date once let serial 20,001 repeat serial 1 of a day nine days before.
TEST(DocNumber, TwentyThousandSerialsOverTenDaysNeverRepeat)
{
    std::set<QString> codes;
    for (int serial = 1; serial <= 20000; ++serial) {
        // 2000 serials to a day: 1 to 2000 fall on 2 January and 18001 to 20000 on 11 January. The
        // serial runs on across the days and is not restarted.
        const QString date = QDate(2024, 1, 2).addDays((serial - 1) / 2000).toString("yyyyMMdd");
        codes.insert(composeDocNumber("QMQCA0002", date, QString::number(serial)));
    }
    EXPECT_EQ(codes.size(), 20000u);
}

// A number already used by a record (a counter set back) is passed over, and numbering goes on from there.
TEST_P(SequenceTest, InsertPassesOverANumberInUse)
{
    RecordFamilyDef family;
    family.table = "QM_QCA_0002";
    registerRecordFamily(family);
    auto insert = [&] {
        ProcCall call(*db, "QM_QCA_0002_INS_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0,
                      QString("<QM_QCA_0002><ROW><PROG_CD>QCA_0002_01</PROG_CD><부문코드>D</부문코드><SUBSITE_CD>S"
                              "</SUBSITE_CD><PRODUCT_CD>P</PRODUCT_CD></ROW></QM_QCA_0002>"));
        call.addOutput("@RS_IN_CD", 21);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which this lambda
        // cannot do as it returns the code.
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.text("@RS_IN_CD");
    };
    const QString first = insert();
    const QString second = insert();
    // The counter now stands before two numbers that are in use. The next insert meets 1 and 2,
    // both taken, and has to go on to 3.
    db->exec("UPDATE BSSEQUENCE SET CURRENT_NM = '0' WHERE PROG_CD = 'QCA_0002_01'");
    const QString third = insert();
    EXPECT_EQ(std::set<QString>({first, second, third}).size(), 3u);
    // Only the end of the number is compared, because the document sent gives no date to expect.
    EXPECT_EQ(third.right(4), "0003");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCA_0002").toInt(), 3);
}

// Eight clients making the first save of a program at the same moment on a new database all succeed.
TEST_P(SequenceTest, FirstSavesOfEightClientsAtOnceAllSucceed)
{
    RecordFamilyDef family;
    family.table = "QM_QCA_0002";
    registerRecordFamily(family);
    const QString conn = qctest::lastConnectionString(GetParam());
    constexpr int kClients = 8;
    std::vector<QString> results(kClients);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([&, t] {
            QString error;
            auto mine = QcDatabase::open(conn, &error);
            // Counted before the check for a failed open. A client that left without counting
            // itself would keep the other seven spinning in the loop below for good.
            ++ready;
            // Holds every client until all eight have tried to open, so that the saves start
            // together and compete to create the same counter row.
            while (ready.load() < kClients)
                std::this_thread::yield();
            if (!mine) {
                results[t] = "open: " + error;
                return;
            }
            ProcCall call(*mine, "QM_QCA_0002_INS_SP");
            call.addReturnValue();
            call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0,
                          QString("<QM_QCA_0002><ROW><PROG_CD>QCA_0002_01</PROG_CD><부문코드>D</부문코드>"
                                  "<SUBSITE_CD>S</SUBSITE_CD><PRODUCT_CD>P</PRODUCT_CD></ROW></QM_QCA_0002>"));
            call.addOutput("@RS_IN_CD", 21);
            // The failure text goes where the code would be, so the length check after the join
            // prints the reason.
            results[t] = call.execute() && call.returnValue() == 0 ? call.text("@RS_IN_CD") : "failed: " + call.error();
        });
    }
    for (auto& th : threads)
        th.join();
    std::set<QString> codes;
    for (const QString& r : results) {
        EXPECT_EQ(r.size(), 21) << r.toStdString();
        codes.insert(r);
    }
    EXPECT_EQ(int(codes.size()), kClients);
    // Whichever client came first, one counter row must remain. A second row for the program would
    // mean two counters handing out the same numbers.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM BSSEQUENCE WHERE PROG_CD = 'QCA_0002_01'").toInt(), 1);
}

QC_INSTANTIATE_DB_SUITE(SequenceTest);

} // namespace

} // namespace qcdb_proc_call_test
