// The panel record's approvals and criteria through their procedure, and the stored-batch views and delete, on every
// backend.
#include "plant/batch/core/BatchPanelQueries.h"
#include "plant/batch/core/BatchPanelRecords.h"

#include "common/TestDb.h"
#include "qcdb/core/ColumnSet.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QDir>
#include <cstring>

namespace plant_batch_panel_store_test {

using namespace batchpanel;
using batchrecord::BatchFields;

namespace {

// Approvals and criteria are stored and read back under this key. The rows that batch() inserts
// take only its department and subsite, so the third part plays no role in the stored-batch views.
const PanelKey kKey{"000000000", "00001", "1-52P"};

// Each test fills the tables itself, batches through batch() and approvals through the save under
// test, and then reads them with the functions the panel uses. Batches are inserted directly
// rather than imported, so a test sets just the serials, times and masses its expectations need.
class BatchPanelStoreTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // This override hides the base class's SetUp, so it has to be called here, and first: the
        // lines below already use db.
        qctest::DbTest::SetUp();
        registerBatchPanelProcedures();
        db->applySchema(qcdb::SchemaSet::Weigh);
    }

    // One stored batch: the day, plant, serial, batch number, time, plan, truck and masses as given.
    void batch(const QString& day, const QString& plant, int serial, int bno, const QString& time,
               const QString& plan = "1", const QString& truck = "11", double c1 = 300, double s_c1 = 300,
               const QString& dept = kKey.buMunCode)
    {
        // The product kind '3', the volume 2, the names and the water masses are the same for
        // every batch. Expected volumes follow from this: a load of three batches shows 3 x 2 = 6.
        // Days are written here without dashes, while approvals take them as "2026-12-01".
        db->exec("INSERT INTO 배차BP자료 (부문코드, SUBSITE_CD, 제품구분코드, P_DATE, P_PLANT, P_NO, P_BNO, P_TIME, "
                 "P_YNO, P_CNO, P_SNO, P_TYPE, P_M3, P_PANNAME, P_NAPNAME, P_C1, S_C1, P_W1, S_W1) "
                 "VALUES (?, ?, '3', ?, ?, ?, ?, ?, ?, ?, '12', '25-24-150', 2, '갑', '을', ?, ?, 100, 95)",
                 {dept, kKey.subsiteCd, day, plant, serial, bno, time, plan, truck, c1, s_c1});
    }

    // The values are bound beside the SQL, and every field comes back as text under its
    // upper-cased name. That is why the tests compare counts and masses with strings such as
    // "3000".
    QList<BatchFields> run(const Query& q) { return batchRows(db->select(q.sql, q.binds)); }
};

TEST_P(BatchPanelStoreTest, ApprovalsAndCriteriaSavedAndReloaded)
{
    // Three slots, three cases: a text with its stamp, a text without a stamp, and a stamp whose
    // text has no '/' to split name from code.
    Approvals a;
    a.text[0] = "김검사/M01";
    a.stamp[0] = "2026-12-01 09:10:11";
    a.text[1] = "이과장/M02";
    a.text[2] = "no slash";
    a.stamp[2] = "2026-12-01 10:00:00";
    // pvisi is left untouched while the other two boxes are checked, so a reload that mixed up the
    // three flags would show.
    Criteria c;
    c.upper[0] = "2"; // S1
    c.lower[0] = "-2";
    c.upper[14] = "1.5"; // W1
    c.whap = true;
    c.bphap = true;
    // The directory name carries the backend's parameter, so files left by one backend's run
    // cannot satisfy the existence checks of another's.
    const QString xmlDir = qctest::tempDir() + "/xml-" + QString::fromStdString(GetParam());
    QDir().mkpath(xmlDir);
    const SaveResult r = ApprovalsCriteria_Save(*db, xmlDir, kKey, "2026-12-01", "A", a, c);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(QFile::exists(xmlDir + "/QCC_0017_02.xml"));
    EXPECT_TRUE(QFile::exists(xmlDir + "/QCC_0017_02_KIJUN.xml"));

    const Approvals back = Approvals_Load(*db, kKey, "2026-12-01", "A");
    EXPECT_EQ(back.text[0], "김검사/M01");
    EXPECT_EQ(back.stamp[0], "2026-12-01 09:10:11");
    EXPECT_EQ(back.text[1], "이과장/M02");
    EXPECT_EQ(back.stamp[1], "");
    EXPECT_EQ(back.text[2], "") << "a text without '/' stores no name and no code";
    EXPECT_EQ(back.stamp[2], "2026-12-01 10:00:00") << "but keeps its stamp";
    // Stamps are counted, not texts: slot 1 has a text but no stamp and does not count, while slot
    // 2 counts although its text came back empty.
    EXPECT_EQ(back.stamped(), 2);
    // Another plant or another day of the same key gives approvals without stamps rather than
    // those of the saved day.
    EXPECT_EQ(Approvals_Load(*db, kKey, "2026-12-01", "B").stamped(), 0);
    EXPECT_EQ(Approvals_Load(*db, kKey, "2026-12-02", "A").stamped(), 0);

    // The load takes a plant but no day: the criteria saved along with 2026-12-01 belong to the
    // plant. The optional tells a plant with nothing stored, as B below, from one whose criteria
    // are merely blank in places, as lower[14].
    const std::optional<Criteria> cb = Criteria_Load(*db, kKey, "A");
    ASSERT_TRUE(cb.has_value());
    EXPECT_EQ(cb->upper[0], "2");
    EXPECT_EQ(cb->lower[0], "-2");
    EXPECT_EQ(cb->upper[14], "1.5");
    EXPECT_EQ(cb->lower[14], "");
    EXPECT_TRUE(cb->whap);
    EXPECT_FALSE(cb->pvisi);
    EXPECT_TRUE(cb->bphap);
    EXPECT_FALSE(Criteria_Load(*db, kKey, "B").has_value());

    // A second save of the day replaces its row (a cancelled stamp is gone), and unchecked boxes read back unchecked.
    a.stamp[0].clear();
    c.whap = c.bphap = false;
    c.upper[0] = "3";
    // This save is given no XML directory and has to succeed all the same.
    ASSERT_TRUE(ApprovalsCriteria_Save(*db, QString(), kKey, "2026-12-01", "A", a, c).ok());
    // Of the two earlier stamps only slot 2's is left.
    EXPECT_EQ(Approvals_Load(*db, kKey, "2026-12-01", "A").stamped(), 1);
    EXPECT_EQ(Criteria_Load(*db, kKey, "A")->upper[0], "3");
    EXPECT_FALSE(Criteria_Load(*db, kKey, "A")->whap);
    // The criteria set limits at two indexes, 0 and 14, and two rows remain after both saves. The
    // day's approvals likewise stay at one row, where a save that only added rows would have left
    // two.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0017_02_KIJUN").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0017_02").toInt(), 1);
}

TEST_P(BatchPanelStoreTest, FailedSaveWritesNothing)
{
    Approvals a;
    a.text[0] = "김검사/M01";
    a.stamp[0] = "2026-12-01 09:10:11";
    ASSERT_TRUE(ApprovalsCriteria_Save(*db, QString(), kKey, "2026-12-01", "A", a, Criteria()).ok());
    // A limit longer than its column: the whole save is refused, the stored approvals stay as they were.
    Criteria tooLong;
    // Forty digits do not fit the column, so it is the criteria part of the save that fails.
    tooLong.upper[0] = QString(40, '9');
    // The copy differs from the stored approvals by its cleared stamp. If the approvals were
    // written before the criteria failed and were not rolled back, the last check would read an
    // empty stamp instead of 09:10:11.
    Approvals b = a;
    b.stamp[0].clear();
    const SaveResult r = ApprovalsCriteria_Save(*db, QString(), kKey, "2026-12-01", "A", b, tooLong);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(saveResult::text(r).isEmpty());
    EXPECT_EQ(Approvals_Load(*db, kKey, "2026-12-01", "A").stamp[0], "2026-12-01 09:10:11");
}

TEST_P(BatchPanelStoreTest, DecideCountAndCompleteDaysAndStaff)
{
    // Without a row for the print, the required number of approvals is 0.
    EXPECT_EQ(decideCount(*db, kKey.buMunCode, kKey.subsiteCd), 0);
    // The count is stored as the text '2' and comes back as a number.
    db->exec("INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DECIDE_COUNT) VALUES (?, ?, '900', ?, '2')",
             {kKey.buMunCode, kKey.subsiteCd, kPrintName});
    EXPECT_EQ(decideCount(*db, kKey.buMunCode, kKey.subsiteCd), 2);
    EXPECT_FALSE(approvalsComplete(1, 2));
    EXPECT_TRUE(approvalsComplete(2, 2));
    // A required count of 0 means that no day is complete, however many stamps it has; a plain
    // "stamps >= required" would accept 5 against 0.
    EXPECT_FALSE(approvalsComplete(5, 0));

    // The two stamps sit in slots 0 and 3 with a gap between them, so completeness has to come
    // from their number and not from the first slots being filled.
    Approvals two;
    two.text[0] = "a/1";
    two.stamp[0] = "2026-12-02 08:00:00";
    two.text[3] = "b/2";
    two.stamp[3] = "2026-12-02 08:01:00";
    Approvals one = two;
    one.stamp[3].clear();
    ASSERT_TRUE(ApprovalsCriteria_Save(*db, QString(), kKey, "2026-12-02", "A", two, Criteria()).ok());
    ASSERT_TRUE(ApprovalsCriteria_Save(*db, QString(), kKey, "2026-12-03", "A", one, Criteria()).ok());
    ASSERT_TRUE(ApprovalsCriteria_Save(*db, QString(), kKey, "2026-12-04", "B", two, Criteria()).ok());
    // Of the three saved days, 2026-12-03 has one stamp of the two required and 2026-12-04 belongs
    // to plant B, which leaves 2026-12-02.
    EXPECT_EQ(completeDays(*db, kKey, "A", "2026-12-01", "2026-12-31", 2), QStringList{"2026-12-02"});
    // Starting a day later leaves out the one complete day.
    EXPECT_EQ(completeDays(*db, kKey, "A", "2026-12-03", "2026-12-31", 2), QStringList{});
    EXPECT_EQ(completeDays(*db, kKey, "A", "2026-12-01", "2026-12-31", 0), QStringList{});

    db->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, USERPASS) VALUES (?, ?, 'M01', '김검사', 'pw1')",
             {kKey.buMunCode, kKey.subsiteCd});
    // A known code gives its stored value and an unknown one gives no value at all, so a caller
    // can tell a missing person from an empty field.
    EXPECT_EQ(staffPassword(*db, kKey.buMunCode, kKey.subsiteCd, "M01"), std::optional<QString>("pw1"));
    EXPECT_FALSE(staffPassword(*db, kKey.buMunCode, kKey.subsiteCd, "M99").has_value());
}

TEST_P(BatchPanelStoreTest, PanelListPlanNumbersAndMarks)
{
    // Serials and times run in opposite directions on plant A's day, so the order of the result
    // shows which of them was sorted by.
    batch("20261201", "A", 1, 1, "08:00:00", "2");
    batch("20261201", "A", 2, 1, "07:00:00", "10");
    batch("20261201", "B", 3, 1, "06:00:00", "2");
    batch("20261215", "C", 1, 1, "06:00:00", "1");
    batch("20261103", "A", 1, 1, "06:00:00", "1");

    // "전체" stands for all plans: both plan 2 and plan 10 come back.
    QList<BatchFields> all = run(storedBatchesQuery("20261201", "A", "전체", PanelSort::Time));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].value("P_TIME"), "07:00:00");
    EXPECT_EQ(all[0].value("P_NO"), "2");
    EXPECT_EQ(all[0].value("P_C1"), "300");
    const QList<BatchFields> plan10 = run(storedBatchesQuery("20261201", "A", "10", PanelSort::Time));
    ASSERT_EQ(plan10.size(), 1);
    EXPECT_EQ(plan10[0].value("P_YNO"), "10");
    // A plan that is not a number does not narrow the list: "abc" gives both batches, as "전체"
    // does.
    EXPECT_EQ(run(storedBatchesQuery("20261201", "A", "abc", PanelSort::PlanNo)).size(), 2);
    // The plant is matched as a plain value, quotes included. Were it pasted into the SQL, its OR
    // part would bring rows back.
    EXPECT_EQ(run(storedBatchesQuery("20261201", "A' OR '1'='1", "", PanelSort::Time)).size(), 0);

    // Plan numbers are ordered as text, so "10" comes before "2".
    EXPECT_EQ(planNumbers(*db, "20261201", "A"), (QStringList{"10", "2"}));
    // The days are those of all plants, since 20261215 holds a batch of plant C alone, and each is
    // listed once.
    EXPECT_EQ(storedDays(*db, "202612"), (QStringList{"20261201", "20261215"}));
}

TEST_P(BatchPanelStoreTest, AnalysisViews)
{
    // Load of serials 101-103 (batch numbers 1-3), another of one batch; a second day, and a day of plant B.
    batch("20261201", "A", 101, 1, "08:00:00", "7", "11", 1020, 1000);
    batch("20261201", "A", 102, 2, "08:01:00", "7", "11", 1000, 1000);
    batch("20261201", "A", 103, 3, "08:02:00", "7", "11", 980, 1000);
    batch("20261201", "A", 104, 1, "09:00:00", "8", "12", 500, 500);
    batch("20261203", "A", 1, 1, "09:00:00", "1", "12", 500, 500);
    batch("20261201", "B", 1, 1, "09:00:00", "1", "12", 500, 500);

    // One request is changed step by step through the rest of the test, so fields set for an
    // earlier view are still set for the later ones.
    AnalysisRequest r;
    r.day = "20261201";
    r.plant = "A";
    r.view = AnalysisView::PerBatch;
    EXPECT_EQ(run(analysisQuery(r)).size(), 4);
    r.planNo = "8";
    EXPECT_EQ(run(analysisQuery(r)).size(), 1);

    r.view = AnalysisView::PerLoad;
    // planNo is still "8" here, yet the load of plan 7 comes back too: the plan narrows the
    // per-batch view but not this one.
    const QList<BatchFields> loads = run(analysisQuery(r));
    ASSERT_EQ(loads.size(), 2);
    // A load's row carries the serial and time of its first batch and the sums of its masses: 1020
    // + 1000 + 980 = 3000. Serial 104 starts a new load because its batch number is 1 again.
    EXPECT_EQ(loads[0].value("P_NO"), "101");
    EXPECT_EQ(loads[0].value("P_BNO"), "3");
    EXPECT_EQ(loads[0].value("P_TIME"), "08:00:00");
    EXPECT_EQ(loads[0].value("P_C1"), "3000");
    EXPECT_EQ(loads[0].value("S_C1"), "3000");
    EXPECT_EQ(loads[0].value("P_M3"), "6");
    EXPECT_EQ(loads[1].value("P_NO"), "104");

    // A load's first batch is found by its serial: on SQLite, whose plan does not depend on the table's size, through
    // the serial index rather than by reading the day's batches once per load.
    if (db->backend() == qcdb::Backend::SQLite) {
        const Query q = analysisQuery(r);
        QStringList values;
        for (const QVariant& v : q.binds)
            values << v.toString();
        const QString plan = qctest::queryPlan(*db, q.sql, values).join(" | ");
        // The two bounds on P_NO matter as much as the index name: with the three equalities
        // alone, the index would still be walked over the plant's whole day for each load.
        EXPECT_TRUE(plan.contains(
            QStringLiteral("배차BP자료_일련 (제품구분코드=? AND P_DATE=? AND P_PLANT=? AND P_NO>? AND P_NO<?)")))
            << qPrintable(plan);
    }

    // In this view and the period views P_NO holds a number of batches, not a serial: plan 7 has
    // 3.
    r.view = AnalysisView::PerPlan;
    const QList<BatchFields> plans = run(analysisQuery(r));
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans[0].value("P_YNO"), "7");
    EXPECT_EQ(plans[0].value("P_NO"), "3");

    // The period views go by from and to; day still says 20261201, but 20261203 is returned as
    // well.
    r.view = AnalysisView::PerDay;
    r.from = "20261201";
    r.to = "20261203";
    const QList<BatchFields> days = run(analysisQuery(r));
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].value("P_DATE"), "20261201");
    EXPECT_EQ(days[0].value("P_NO"), "4");
    EXPECT_EQ(days[1].value("P_DATE"), "20261203");
    // The total is a query of its own with one row, labelled in the date field: 4 batches of the
    // first day and 1 of the second make 5.
    const QList<BatchFields> total = run(*totalQuery(r));
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].value("P_DATE"), "합계");
    EXPECT_EQ(total[0].value("P_NO"), "5");
    // With allPlants set the plant, still "A", no longer filters. Plant B's batch raises the first
    // day from 4 to 5 and the total from 5 to 6.
    r.allPlants = true;
    EXPECT_EQ(run(analysisQuery(r))[0].value("P_NO"), "5");
    EXPECT_EQ(run(*totalQuery(r))[0].value("P_NO"), "6");

    r.view = AnalysisView::PerMonth;
    r.allPlants = false;
    // The range spans two months, but November holds no batches and so gets no row rather than a
    // row of zeros.
    r.from = monthStart("2026-11");
    r.to = monthEnd("2026-12");
    EXPECT_EQ(r.from, "20261101");
    EXPECT_EQ(r.to, "20261231");
    const QList<BatchFields> months = run(analysisQuery(r));
    ASSERT_EQ(months.size(), 1);
    EXPECT_EQ(months[0].value("P_DATE"), "202612");
    EXPECT_EQ(months[0].value("P_NO"), "5");
    // The optional is empty for a view without a total row, as in a default request; callers must
    // check it before dereferencing.
    EXPECT_FALSE(totalQuery(AnalysisRequest{}).has_value());
}

TEST_P(BatchPanelStoreTest, DeleteKeepsOtherPlantsDepartmentsAndDays)
{
    batch("20261201", "A", 1, 1, "08:00:00");
    batch("20261202", "A", 2, 1, "08:00:00");
    batch("20261201", "B", 3, 1, "08:00:00");
    batch("20261201", "A", 4, 1, "08:00:00", "1", "1", 1, 1, "999999999");
    batch("20261203", "A", 5, 1, "08:00:00");
    // Both ends of the range are included, so serials 1 and 2 go. Serial 3 stays for its plant, 4
    // for its department and 5 for its day.
    EXPECT_EQ(StoredBatches_Delete(*db, kKey.buMunCode, "A", "20261201", "20261202"), 2);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 배차BP자료").toInt(), 3);
    EXPECT_EQ(
        db->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_PLANT = 'A' AND 부문코드 = ?", {kKey.buMunCode}).toInt(),
        1);
}

// The texts the stored values become, as the panel and the views show them: numbers with up to 15 significant digits
// and no trailing zeros, other values as their own text, NULL as an empty text; field names upper-cased.
struct StoredTextCase
{
    // Printed when a case fails, since all cases run through the same loop.
    const char* name;
    QVariant value;
    const char* text;
};

TEST(BatchPanelTexts, StoredValuesAsText)
{
    // The cases sit on both sides of the points where the notation changes: 0.0001 stays plain
    // while 0.00001 becomes 1e-05, and fifteen digits stay plain while 1e15 turns to an exponent.
    // The float 0.1 shows the digits it has once widened to a double.
    const StoredTextCase cases[] = {
        {"null", QVariant(), ""},
        {"whole mass", 300.0, "300"},
        {"two decimals", 1263.15, "1263.15"},
        {"negative", -2.5, "-2.5"},
        {"negative zero", -0.0, "0"},
        {"zero", 0.0, "0"},
        {"sum not exact in binary", 0.1 + 0.2, "0.3"},
        {"not exact in binary", 2.675, "2.675"},
        {"a third", 1.0 / 3, "0.333333333333333"},
        {"fifteen digits", 123456789012345.0, "123456789012345"},
        {"fifteen digits with a decimal", 99999999999999.9, "99999999999999.9"},
        {"sixteen digits", 1e15, "1e+15"},
        {"rounded at the fifteenth digit", 1234567.891234567, "1234567.89123457"},
        {"four decimals", 0.0001, "0.0001"},
        {"five decimals", 0.00001, "1e-05"},
        {"negative small", -0.035, "-0.035"},
        {"single precision", QVariant::fromValue(0.1f), "0.100000001490116"},
        {"whole number column", QVariant::fromValue(qlonglong(7)), "7"},
        {"text keeps its zeros", QString("0012"), "0012"},
        {"empty text", QString(""), ""},
    };
    // One column name is given in lower case and looked up in upper case below, which covers the
    // renaming together with the values.
    qcdb::RowSet rs;
    rs.columns = {"p_c1", "P_TIME"};
    for (const StoredTextCase& c : cases)
        rs.rows << QVariantList{c.value, QString("08:00:00")};
    const QList<BatchFields> rows = batchRows(rs);
    ASSERT_EQ(rows.size(), int(std::size(cases)));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value("P_C1"), QString::fromUtf8(cases[i].text)) << cases[i].name;
        EXPECT_TRUE(rows[i].contains("P_C1")) << cases[i].name << ": a NULL field is still a field";
        EXPECT_EQ(rows[i].value("P_TIME"), "08:00:00");
    }
}

// Masses with up to four decimals and other fractions over a wide range read as the text of their 15 significant
// digits: the same text a plant's report of the same batch shows.
TEST(BatchPanelTexts, NumbersOverTheirRange)
{
    // The loop gives 3001 x 8 = 24008 values, with fractions both exact and endless, negative and
    // positive.
    QList<double> values;
    for (int i = -1500; i <= 1500; ++i)
        values << i / 100.0 << i / 1000.0 << i / 10000.0 << i * 1.37 << i / 7.0 << i * 4999.95 << i * 0.3 << i / 3.0e6;
    // These lie around the switch to an exponent at 1e15, near 2^53, where doubles stop holding
    // every whole number, and at the far ends of the range; 5e-324 is the smallest positive
    // double.
    for (double big : {9.99e14, 1.5e15, 4.5e15, 9.007199254740993e15, 1e17, 1e300, 5e-324})
        values << big << -big;
    qcdb::RowSet rs;
    rs.columns = {"P_S1"};
    for (double v : values)
        rs.rows << QVariantList{v};
    const QList<BatchFields> rows = batchRows(rs);
    // ASSERT rather than EXPECT: the first mismatch ends the test instead of reporting thousands
    // of them.
    for (int i = 0; i < values.size(); ++i)
        ASSERT_EQ(rows[i].value("P_S1"), QString::number(values[i], 'g', 15)) << values[i];
}

TEST(BatchPanelMonths, TwentyOneYearsAroundTheBox)
{
    // Whole years are listed, ten on either side of the given one, so the month 05 has no effect
    // on the ends: 21 x 12 = 252 items from January 2016 to December 2036.
    const QStringList items = monthItems("2026-05");
    ASSERT_EQ(items.size(), 252);
    EXPECT_EQ(items.first(), "2016-01");
    EXPECT_EQ(items.last(), "2036-12");
    EXPECT_EQ(analysisViewOf("차량별"), AnalysisView::PerLoad);
    EXPECT_EQ(analysisViewOf("월별BP"), AnalysisView::PerMonth);
    EXPECT_EQ(panelSortOf("설계코드"), PanelSort::DesignCode);
}

// The per-batch view reads the fields its rows show: each analysed row is the row the batch's every field gives.
TEST_P(BatchPanelStoreTest, PerBatchViewReadsWhatItsRowsShow)
{
    // The second batch keeps zero cement masses and no stored customer combination, so the
    // comparison also covers a row where those are missing.
    batch("20261201", "A", 101, 2, "08:00:00", "7", "11", 1020, 1000);
    batch("20261201", "A", 102, 1, "08:05:00", "8", "12", 0, 0);
    // Every material a weighed and a set mass of its own, a volume, a customer's stored combination.
    QStringList sets;
    // The weighed and set masses drift apart by 0.25 per slot, so a field taken from the wrong
    // material changes the result. Every fifth slot has a set mass of 0, for instance slot 0 with
    // 100 weighed, which covers an error with nothing to relate it to.
    for (int i = 0; i < batchrecord::materialSlots().size(); ++i) {
        const QString slot = batchrecord::materialSlots()[i];
        sets << QStringLiteral("P_%1 = %2, S_%1 = %3").arg(slot).arg(100 + i * 7.25).arg(i % 5 == 0 ? 0 : 100 + i * 7);
    }
    db->exec("UPDATE 배차BP자료 SET " + sets.join(", ") + ", P_PANNAP = '갑/을', P_M3 = 2.5 WHERE P_NO = 101");
    QStringList columns{QString(), "GUBUN", "P_DATE", "P_YNO", "P_PANNAP", "P_NOBNO", "P_TIMECNO", "P_SNOTYPE", "P_M3"};
    columns << batchrecord::materialColumns() << "P_PLANT";

    AnalysisRequest r;
    r.day = "20261201";
    r.plant = "A";
    r.view = AnalysisView::PerBatch;
    const QList<BatchFields> read = run(analysisQuery(r));
    // The reference reads every column of the same batches. The two times differ, so ordering by
    // time pairs row n of one list with row n of the other.
    const QList<BatchFields> whole = batchRows(db->select(
        "SELECT * FROM 배차BP자료 WHERE 제품구분코드 = '3' AND P_DATE = '20261201' AND P_PLANT = 'A' ORDER BY P_TIME"));
    ASSERT_EQ(read.size(), 2);
    ASSERT_EQ(whole.size(), 2);
    for (bool waterSum : {false, true})
        for (int n = 0; n < 2; ++n) {
            const batchrecord::AnalysedGridRows a = batchrecord::Batch_AnalyseGrid(read[n], columns, waterSum);
            const batchrecord::AnalysedGridRows b = batchrecord::Batch_AnalyseGrid(whole[n], columns, waterSum);
            EXPECT_EQ(a.mix, b.mix) << n;
            EXPECT_EQ(a.weighed, b.weighed) << n;
            EXPECT_EQ(a.error, b.error) << n;
            EXPECT_EQ(a.unmatched, b.unmatched) << n;
        }
    // Equal rows could both be empty, so one combined field is checked by its content: serial 101
    // and batch number 2 give "101-2".
    EXPECT_EQ(batchrecord::Batch_AnalyseGrid(read[0], columns, false).mix.value(columns.indexOf("P_NOBNO")), "101-2");
}

// The day's batches and every analysis view read by column give each batch the same fields, texts and numbers as
// the read into QVariants: NULL fields, empty and Korean texts, numbers of many decimals, big and tiny ones.
TEST_P(BatchPanelStoreTest, ReadByColumnGivesTheFieldsOfTheRowRead)
{
    batch("20261201", "A", 101, 1, "08:00:00", "7", "11", 1020.25, 1000);
    batch("20261201", "A", 102, 2, "08:01:00", "7", "11", 0, 0);
    batch("20261201", "A", 103, 1, "08:05:00", "", "", 1e-7, 3e15);
    // Negative zero reads as the text "0", so only the bitwise comparison below can tell whether
    // its sign survived.
    batch("20261201", "A", 104, 1, "08:09:00", "8", "12", -0.0, 1.0 / 3.0);
    batch("20261202", "A", 1, 1, "07:00:00", "7", "11", 4999.95, 5000);
    // One name is NULL and the other an empty text, so both ways of having nothing to show pass
    // through both reads.
    db->exec("UPDATE 배차BP자료 SET P_PANNAME = NULL, P_NAPNAME = '', P_PANNAP = '갑건설 (주)/을 현장', "
             "P_S1 = 123456789.123456, S_S1 = 0.1 WHERE P_NO = 102");
    db->exec("UPDATE 배차BP자료 SET P_TYPE = NULL, P_M3 = NULL, P_W1 = NULL WHERE P_NO = 103");

    std::vector<Query> queries;
    for (PanelSort sort : {PanelSort::Time, PanelSort::PlanNo})
        queries.push_back(storedBatchesQuery("20261201", "A", "전체", sort));
    // Day and range are both filled in because the one request serves the views of a day and the
    // view of a period.
    AnalysisRequest r;
    r.day = "20261201";
    r.plant = "A";
    r.from = "20261201";
    r.to = "20261202";
    for (AnalysisView view :
         {AnalysisView::PerBatch, AnalysisView::PerLoad, AnalysisView::PerPlan, AnalysisView::PerDay}) {
        r.view = view;
        queries.push_back(analysisQuery(r));
        // Views without a total row add no second query.
        if (const std::optional<Query> total = totalQuery(r))
            queries.push_back(*total);
    }
    for (const Query& q : queries) {
        SCOPED_TRACE(q.sql.toStdString());
        const QList<BatchFields> rows = run(q);
        const QList<BatchFields> cells = batchRows(qcdb::selectColumns(*db, q.sql, q.binds));
        ASSERT_EQ(cells.size(), rows.size());
        // A query that found nothing would pass every comparison below without checking a field.
        ASSERT_FALSE(rows.isEmpty());
        for (int n = 0; n < rows.size(); ++n) {
            // The loop walks the fields of one side only; equal sizes make sure the other side has
            // no extra ones.
            ASSERT_EQ(cells[n].size(), rows[n].size());
            for (auto it = rows[n].cbegin(); it != rows[n].cend(); ++it) {
                // The position is looked up in one result and used for both, so the two reads must
                // also agree on the order of their columns.
                const int at = int(rows[n].table()->index.value(it.key()));
                EXPECT_EQ(cells[n].value(it.key()), it.value()) << n << " " << it.key().toStdString();
                const double a = rows[n].numberAt(at), b = cells[n].numberAt(at);
                // Comparing the bytes tells -0.0 from 0.0, which == would call equal, and accepts
                // a NaN on both sides, which == would not.
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << n << " " << it.key().toStdString() << " " << a;
            }
        }
    }
}

// The calendar's marked days are the days of the month that hold batches of concrete: its first and last day, a day
// of many batches, not a day of the months around it nor a day holding only another kind's batches.
TEST_P(BatchPanelStoreTest, MarkedDaysAreTheDaysWithBatches)
{
    const char* days[] = {"20261130", "20261201", "20261201", "20261201", "20261202",
                          "20261215", "20261231", "20270101", "20260201", "20260228"};
    // The running serial also picks the plant: the three batches of 20261201 get serials 2, 3 and
    // 4 and so fall on B, A and B, yet the day must be marked once.
    int serial = 0;
    for (const char* day : days) {
        ++serial;
        batch(day, serial % 2 ? "A" : "B", serial, 1, "08:00:00");
    }
    // These days lie in months that do have marked days, so a query that ignored the product kind
    // would add them to the lists.
    for (const char* day : {"20261203", "20261216", "20260215"})
        db->exec("INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO) VALUES (?, '4', ?, 'A', 1)",
                 {kKey.buMunCode, QString::fromLatin1(day)});
    // November and January each hold a single day, right next to December's ends, and March holds
    // none and must give an empty list.
    const std::pair<const char*, QStringList> months[] = {
        {"202612", {"20261201", "20261202", "20261215", "20261231"}},
        {"202611", {"20261130"}},
        {"202701", {"20270101"}},
        {"202602", {"20260201", "20260228"}},
        {"202603", {}},
    };
    for (const auto& [month, marked] : months)
        EXPECT_EQ(storedDays(*db, QString::fromLatin1(month)), marked) << month;
}

// Only the tests of the fixture are repeated per backend; the plain TEST cases above need no
// database and run once.
QC_INSTANTIATE_DB_SUITE(BatchPanelStoreTest);

} // namespace

} // namespace plant_batch_panel_store_test
