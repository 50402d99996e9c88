// The import of a closed controller day into the weighing-data database: the day's batches of the department and
// plant replaced in one transaction, customer and site named from the controller, the ERP's plan or its dispatch
// list, every value checked before anything is written; and where the weighing-data database is.
#include "erpdb/core/BatchImport.h"
#include "ControllerDayFile.h"
#include "common/KillChild.h"
#include "common/TestDb.h"
#include "erpdb/core/DemoController.h"
#include "erpdb/core/WeighDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <gtest/gtest.h>

namespace erpdb_batch_import_test {

using namespace erpdb;

namespace {

QString folder(const QString& name)
{
    const QString dir = qctest::tempDir() + "/batchimport/" + name + "/";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

ctrlday::Batch batch(int serial, int batchNo, const QString& time, const QString& plan, const QString& place)
{
    ctrlday::Batch b;
    b.serial = serial;
    b.batchNo = batchNo;
    b.time = time;
    b.planNo = plan;
    b.place = place;
    b.item = "M24";
    b.qty = 2.0;
    b.mass = {{"G1", 1000.0 + serial}, {"C1", 330}};
    b.set = {{"G1", 1000}, {"C1", 330}};
    return b;
}

// Two loads of the day: serials 101-103 (three batches of one truck) and 104-105.
QList<ctrlday::Batch> dayBatches()
{
    return {batch(101, 1, "08:00:10", "P1", QStringLiteral("세종건설/나성동 현장")),
            batch(102, 2, "08:01:10", "P1", QStringLiteral("세종건설/나성동 현장")),
            batch(103, 3, "08:02:10", "P1", QStringLiteral("세종건설/나성동 현장")),
            batch(104, 1, "08:30:00", "P2", QStringLiteral("대한토건")),
            batch(105, 2, "08:31:00", "P2", QStringLiteral("대한토건"))};
}

class BatchImportTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        weigh = qctest::openFreshDb(GetParam());
        weigh->applySchema(qcdb::SchemaSet::Weigh);
        dir = folder(QString::fromStdString(GetParam()));
        file.folder = dir;
        file.fileName = "bpprod.sqlite";
        writeDays({{"20260310", true, dayBatches()}});
        // What was stored before: the same day of this plant (to be replaced), of another plant, another day and
        // another department (to stay).
        const QVariantList rows[] = {{"000000000", "20260310", "A", 1, "old"},
                                     {"000000000", "20260310", "B", 1, "other plant"},
                                     {"000000000", "20260309", "A", 1, "other day"},
                                     {"000000001", "20260310", "A", 1, "other department"}};
        for (const QVariantList& r : rows)
            weigh->exec("INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO, P_TYPE) "
                        "VALUES (?, '3', ?, ?, ?, ?)",
                        r);
        context.buMunCode = "000000000";
        context.subsiteCd = "00001";
        context.tempIniFolder = dir + "TEMP_INI/";
    }
    void writeDays(const QList<ctrlday::Day>& days)
    {
        ASSERT_EQ(ctrlday::writeSqlite(file.path(), days, {{"M24", "25-24-150", {{"G1", 980}}}}), QString());
    }
    QStringList stored(const QString& date = "20260310", const QString& plant = "A")
    {
        QStringList out;
        const qcdb::RowSet rs =
            weigh->select("SELECT P_NO, P_BNO, P_TYPE, P_PANNAME, P_NAPNAME, P_PANNAP, SUBSITE_CD, P_CODE, P_G1, S_G1 "
                          "FROM 배차BP자료 WHERE 부문코드 = '000000000' AND P_DATE = ? AND P_PLANT = ? ORDER BY P_NO",
                          {date, plant});
        for (int r = 0; r < rs.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columns.size(); ++c)
                cells << rs.text(r, c);
            out << cells.join("|");
        }
        return out;
    }
    std::unique_ptr<qcdb::QcDatabase> weigh;
    QString dir;
    ControllerFile file;
    BatchImportContext context;
};

TEST_P(BatchImportTest, ReplacesTheDayOfTheDepartmentAndPlantOnly)
{
    QList<int> progress;
    context.progress = [&](int n, int count) {
        progress << n;
        EXPECT_EQ(count, 5);
    };
    const BatchImportResult r = importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.stored, 5);
    EXPECT_EQ(progress.last(), 5);
    const QStringList day = stored();
    ASSERT_EQ(day.size(), 5);
    EXPECT_EQ(day.first(), QStringLiteral("101|1|25-24-150|세종건설|나성동 현장||00001|0017_02|1101|1000"));
    EXPECT_EQ(day.last(), QStringLiteral("105|2|25-24-150|대한토건|||00001|0017_02|1105|1000"));
    EXPECT_EQ(stored("20260310", "B"), QStringList{"1||other plant|||||||"});
    EXPECT_EQ(stored("20260309", "A"), QStringList{"1||other day|||||||"});
    EXPECT_EQ(weigh->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE 부문코드 = '000000001'").toInt(), 1);

    // A load is its first batch's serial and its batch count: serials 101-103 are load 101 of three batches.
    const qcdb::RowSet loads = weigh->select(
        "SELECT CAST(P_NO AS INTEGER) - (P_BNO - 1) AS LOAD_NO, COUNT(P_BNO) AS BATCHES, MIN(P_TIME) AS FIRST_TIME "
        "FROM 배차BP자료 WHERE 부문코드 = '000000000' AND 제품구분코드 = '3' AND P_DATE = ? AND P_PLANT = ? "
        "GROUP BY CAST(P_NO AS INTEGER) - (P_BNO - 1) ORDER BY 1",
        {"20260310", "A"});
    ASSERT_EQ(loads.size(), 2);
    EXPECT_EQ(loads.text(0, 0).toDouble(), 101);
    EXPECT_EQ(loads.text(0, 1).toInt(), 3);
    EXPECT_EQ(loads.text(0, 2), "08:00:10");
    EXPECT_EQ(loads.text(1, 0).toDouble(), 104);

    // The statement of the read is left for the site's support.
    QFile sql(dir + "TEMP_INI/Temp_Bpdata.sql");
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sql.readAll().startsWith("  select Batch20260310.B_BATCH AS P_BNO"));

    // The same day again gives the same stored day.
    ASSERT_TRUE(importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context).ok);
    EXPECT_EQ(stored(), day);
}

TEST_P(BatchImportTest, KeepsTheStoredDayWhenTheImportCannotFinish)
{
    const QStringList before = stored();
    struct Case
    {
        const char* what;
        QList<ctrlday::Day> days;
        QString message; // a part of it
    };
    const QList<Case> cases = {
        {"a day the controller has not closed",
         {{"20260310", false, dayBatches()}},
         QStringLiteral("2026-03-10 데이타가 없습니다.")},
        {"a closed day without batches", {{"20260310", true, {}}}, QString()},
    };
    for (const Case& c : cases) {
        writeDays(c.days);
        const BatchImportResult r = importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context);
        EXPECT_EQ(r.ok, c.message.isEmpty()) << c.what;
        EXPECT_TRUE(r.message.contains(c.message)) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(stored(), before) << c.what;
    }

    // A value that is no number for a number column: nothing written, the message names batch and column.
    SourceTable read;
    read.columns = {"P_NO", "P_BNO", "P_G1"};
    read.rows = {{"1", "1", "1000"}, {"2", "1", "12,3a"}};
    const BatchImportResult bad = storeBatches(*weigh, read, batchKeys("2026-03-10", "A"), context);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.message.contains(QStringLiteral("2번째 배치(2)의 P_G1 값 \"12,3a\"이(가) 숫자가 아닙니다.")))
        << bad.message.toStdString();
    EXPECT_EQ(bad.caption, QStringLiteral("에라"));
    EXPECT_EQ(stored(), before);

    // An append the database refuses half-way (a serial stored twice against a unique index): the delete of the
    // day is undone with it.
    weigh->exec("CREATE UNIQUE INDEX 배차BP자료_시험 ON 배차BP자료 (부문코드, P_DATE, P_PLANT, CODE)");
    QList<ctrlday::Batch> twice = dayBatches();
    twice[4].serial = 103;
    writeDays({{"20260310", true, twice}});
    const BatchImportResult refused = importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("2026-03-10 판넬자료를 저장하지 못했습니다.")))
        << refused.message.toStdString();
    EXPECT_EQ(stored(), before);
}

// Whatever way the day reaches the database, each value is stored as it was read: texts with quotes, backslashes,
// braces, commas, control characters, spaces and the word NULL as written; an empty number as NULL; a number to its
// last digit; a name the controller did not give as NULL.
TEST_P(BatchImportTest, StoresEachValueAsItWasRead)
{
    const QVariant null;
    struct Case
    {
        QString type, time; // texts
        QString g1;         // a number as read
        QVariant stored;    // P_G1 as stored (null: NULL)
        QString place;      // customer/site as read
        QVariant customer, site;
    };
    const QList<Case> cases = {
        {QStringLiteral("따옴표 \" 하나, '작은' 둘"), "08:00:01", "1000", 1000.0,
         QStringLiteral("세종건설/나성동 현장"), QStringLiteral("세종건설"), QStringLiteral("나성동 현장")},
        {QStringLiteral("역슬래시 \\ 와 \\\" 그리고 {중괄호,쉼표}"), "NULL", "0.1", 0.1, QStringLiteral("대한토건"),
         QStringLiteral("대한토건"), null},
        {QStringLiteral("  앞뒤 공백  "), QStringLiteral("탭\t줄\n바꿈\r"), "1234.5678901234567", 1234.5678901234567,
         QStringLiteral("/"), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("null"), "", "", null, "", QStringLiteral(""), null},
        {QStringLiteral("[{\"json\": 1}]"), "08:00:05", "1,234.5", 1234.5, QStringLiteral("\"갑\"/\\을"),
         QStringLiteral("\"갑\""), QStringLiteral("\\을")},
        {QStringLiteral("지수"), "08:00:06", "  1e-7 ", 1e-7, "", QStringLiteral(""), null},
        {QStringLiteral("음수"), "08:00:07", "-0.000123456789012345", -0.000123456789012345, "", QStringLiteral(""),
         null},
    };
    SourceTable read;
    read.columns = {"P_NO", "P_BNO", "P_TYPE", "P_TIME", "P_G1", "P_PANNAP"};
    for (int i = 0; i < cases.size(); ++i)
        read.rows << QStringList{QString::number(i + 1), "1",         cases[i].type,
                                 cases[i].time,          cases[i].g1, cases[i].place};
    const BatchImportResult r = storeBatches(*weigh, read, batchKeys("2026-03-10", "A"), context);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.stored, cases.size());
    const qcdb::RowSet rs = weigh->select("SELECT P_TYPE, P_TIME, P_G1, P_PANNAP, P_PANNAME, P_NAPNAME FROM 배차BP자료 "
                                          "WHERE 부문코드 = '000000000' AND P_DATE = '20260310' AND P_PLANT = 'A' "
                                          "ORDER BY P_NO");
    ASSERT_EQ(rs.size(), cases.size());
    auto same = [](const QVariant& stored, const QVariant& expected) {
        if (expected.isNull())
            return stored.isNull();
        if (expected.typeId() == QMetaType::Double) // the same double, not a near one
            return !stored.isNull() && stored.toDouble() == expected.toDouble();
        return !stored.isNull() && stored.toString() == expected.toString();
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type.toStdString());
        const QVariantList& row = rs.rows.at(i);
        EXPECT_EQ(row.at(0).toString(), c.type);
        EXPECT_EQ(row.at(1).toString(), c.time);
        EXPECT_TRUE(same(row.at(2), c.stored)) << row.at(2).toString().toStdString();
        EXPECT_TRUE(row.at(3).isNull()); // the place goes into the two names
        EXPECT_TRUE(same(row.at(4), c.customer)) << row.at(4).toString().toStdString();
        EXPECT_TRUE(same(row.at(5), c.site)) << row.at(5).toString().toStdString();
    }
    EXPECT_EQ(stored("20260310", "B"), QStringList{"1||other plant|||||||"});
}

// The child of the kill test below: imports the day of the controller file it is given into the database it is given,
// saying "started" when the first batch is about to be stored.
TEST(BatchImportKillChild, ImportsTheDay)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by BatchImportTest.AKillInTheMiddleLeavesTheStoredDayBeforeOrAfter";
    QString error;
    std::unique_ptr<qcdb::QcDatabase> weigh = qcdb::QcDatabase::open(qEnvironmentVariable("QC_KILL_DB"), &error);
    ASSERT_TRUE(weigh) << error.toStdString();
    ControllerFile file;
    file.folder = qEnvironmentVariable("QC_KILL_FOLDER");
    file.fileName = "bpprod.sqlite";
    BatchImportContext context;
    context.buMunCode = "000000000";
    context.subsiteCd = "00001";
    bool said = false;
    context.progress = [&](int, int) {
        if (!said)
            qctest::killChildStarted();
        said = true;
    };
    EXPECT_TRUE(importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context).ok);
}

// A kill of the program in the middle of an import (the task manager, a power cut) leaves the stored day as it was or
// as the import makes it, never a part of the day: the kills land at different moments of a day of 1,500 batches.
TEST_P(BatchImportTest, AKillInTheMiddleLeavesTheStoredDayBeforeOrAfter)
{
    QList<ctrlday::Batch> many;
    for (int i = 0; i < 1500; ++i)
        many << batch(1000 + i, i % 3 + 1, QTime(6, 0).addSecs(i * 20).toString("HH:mm:ss"), "P1",
                      QStringLiteral("세종건설/나성동 현장"));
    writeDays({{"20260310", true, many}});
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 1);
    ASSERT_TRUE(importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context).ok);
    const QStringList after = stored();
    ASSERT_EQ(after.size(), 1500);
    const QStringList others = {stored("20260310", "B").join(';'), stored("20260309", "A").join(';')};
    auto restore = [&] {
        weigh->exec("DELETE FROM 배차BP자료 WHERE 부문코드 = '000000000' AND P_DATE = '20260310' AND P_PLANT = 'A'");
        weigh->exec("INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO, P_TYPE) "
                    "VALUES ('000000000', '3', '20260310', 'A', 1, 'old')");
    };
    restore();
    QProcessEnvironment env;
    env.insert("QC_KILL_DB", qctest::lastConnectionString(GetParam()));
    env.insert("QC_KILL_FOLDER", dir);
    int killed = 0;
    for (const int delay : {0, 1, 2, 5, 10, 20, 40, 80, 160, 320}) {
        SCOPED_TRACE(delay);
        const qctest::KillOutcome outcome = qctest::killChildMidway("BatchImportKillChild.*", env, delay);
        ASSERT_NE(outcome, qctest::KillOutcome::NeverStarted);
        killed += outcome == qctest::KillOutcome::Killed;
        const QStringList now = stored();
        EXPECT_TRUE(now == before || now == after) << now.size() << " batches stored";
        EXPECT_EQ((QStringList{stored("20260310", "B").join(';'), stored("20260309", "A").join(';')}), others);
        restore();
    }
    EXPECT_GT(killed, 0);
}

TEST_P(BatchImportTest, NamesLoadsFromThePlanOrTheDispatchList)
{
    // The ERP's two views as a site's ERP gives them (here tables of a scratch database).
    QString error;
    auto erp = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "erp.db", &error);
    ASSERT_TRUE(erp) << error.toStdString();
    erp->createTable(
        "CREATE TABLE 출하예정표뷰 (제품구분코드 VARCHAR(2), 출하예정일 VARCHAR(10), 예정번호 VARCHAR(20), "
        "거래처명 VARCHAR(100), 납품처명 VARCHAR(100))");
    erp->createTable("CREATE TABLE 배차송장뷰 (제품구분코드 VARCHAR(2), 등록일 VARCHAR(10), 출발시 VARCHAR(5), "
                     "거래처명 VARCHAR(100), 납품처명 VARCHAR(100))");
    erp->exec("INSERT INTO 출하예정표뷰 VALUES ('3', '2026-03-10', 'p1', '계획거래처', '계획현장')");
    erp->exec("INSERT INTO 출하예정표뷰 VALUES ('3', '2026-03-11', 'P2', '다른날', '다른날')");
    erp->exec("INSERT INTO 배차송장뷰 VALUES ('3', '2026-03-10', '08:00', '배차거래처', '배차현장')");
    erp->exec("INSERT INTO 배차송장뷰 VALUES ('1', '2026-03-10', '08:30', '다른제품', '다른제품')");
    context.erp = erp.get();

    struct Case
    {
        BatchNaming naming;
        QStringList names; // customer|site of serials 101-105
    };
    const QList<Case> cases = {
        {BatchNaming::PlanNumber,
         {QStringLiteral("계획거래처|계획현장"), QStringLiteral("계획거래처|계획현장"),
          QStringLiteral("계획거래처|계획현장"), "|", "|"}},
        // Batches 2 and 3 carry the names found for batch 1; a batch 1 whose time is not listed gets none, and so
        // do the batches after it.
        {BatchNaming::DepartureTime,
         {QStringLiteral("배차거래처|배차현장"), QStringLiteral("배차거래처|배차현장"),
          QStringLiteral("배차거래처|배차현장"), "|", "|"}},
        {BatchNaming::Controller,
         {QStringLiteral("세종건설|나성동 현장"), QStringLiteral("세종건설|나성동 현장"),
          QStringLiteral("세종건설|나성동 현장"), QStringLiteral("대한토건|"), QStringLiteral("대한토건|")}},
    };
    for (const Case& c : cases) {
        context.naming = c.naming;
        const BatchImportResult r = importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        QStringList names;
        for (const QString& row : stored())
            names << row.section('|', 3, 4);
        EXPECT_EQ(names, c.names) << int(c.naming);
    }
    EXPECT_EQ(batchNaming(QStringLiteral("예정번호로 불러오기")), BatchNaming::PlanNumber);
    EXPECT_EQ(batchNaming(QStringLiteral("출발시간")), BatchNaming::DepartureTime);
    EXPECT_EQ(batchNaming(QString()), BatchNaming::Controller);

    // Without the ERP the ERP's names cannot be had: the stored day stays.
    const QStringList before = stored();
    context.erp = nullptr;
    context.naming = BatchNaming::DepartureTime;
    const BatchImportResult r = importControllerDay(*weigh, file, batchKeys("2026-03-10", "A"), context);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(stored(), before);
}

// The demo: its controller file and settings as the first start lays them, and its weighing-data database holding the
// controller's 2026-03-10 exactly as the import stores it; the ERP stand-in's dispatch list names the day's loads.
TEST_P(BatchImportTest, TheDemosStoredDayIsTheImportOfItsControllerDay)
{
    const QString home = folder("demo_" + QString::fromStdString(GetParam()));
    QString error;
    ASSERT_TRUE(demoController_Place(home, home + "INI/", &error)) << error.toStdString();
    ControllerFile demo;
    ASSERT_TRUE(controllerFileSettings(home + "INI/", "A", &demo));
    EXPECT_EQ(QFileInfo(demo.path()).canonicalFilePath(), QFileInfo(home + "bpprod.sqlite").canonicalFilePath());
    for (const char* day : {"2026-03-09", "2026-03-11"}) {
        const SourceRead read = readControllerBatches(demo, batchKeys(day, "A"), ControllerRead::Stored);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_EQ(read.table.rows.size(), 9) << day;
    }
    // Placed again: the files the site may have changed stay as they are.
    QFile ini(home + QStringLiteral("INI/배합비전송기준.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(qcdb::toCp949(QStringLiteral("[전송기준A]\r\nDbFileName=other.sqlite\r\n")));
    ini.close();
    ASSERT_TRUE(demoController_Place(home, home + "INI/", &error));
    ControllerFile site;
    ASSERT_TRUE(controllerFileSettings(home + "INI/", "A", &site));
    EXPECT_EQ(site.fileName, "other.sqlite");

    weigh->exec("DELETE FROM 배차BP자료");
    const BatchImportResult r = importControllerDay(*weigh, demo, batchKeys("2026-03-10", "A"), context);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    auto seeded = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + home + "BATCH.db", &error);
    ASSERT_TRUE(seeded) << error.toStdString();
    seeded->applySchema(qcdb::SchemaSet::Weigh, true);
    auto rows = [](qcdb::QcDatabase& db) {
        const qcdb::RowSet rs = db.select("SELECT * FROM 배차BP자료 ORDER BY P_NO");
        QStringList out;
        for (int r = 0; r < rs.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columns.size(); ++c)
                cells << rs.columns.at(c).toUpper() + "=" + (rs.rows.at(r).at(c).isNull() ? "" : rs.text(r, c));
            cells.sort();
            out << cells.join("|");
        }
        return out;
    };
    const QStringList imported = rows(*weigh);
    ASSERT_EQ(imported.size(), 9);
    EXPECT_EQ(rows(*seeded), imported);

    // The ERP stand-in's own copy of the day and its dispatch list by departure time.
    auto erp = qctest::openFreshDb(GetParam(), true);
    erp->applySchema(qcdb::SchemaSet::Erp, true);
    EXPECT_EQ(erp->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_DATE = '20260310' AND P_CODE = 'P'").toInt(), 9);
    const qcdb::RowSet loads = erp->select("SELECT 출발시, 거래처명, 납품처명 FROM 배차송장뷰 WHERE 제품구분코드 = ? "
                                           "AND 등록일 = ? ORDER BY 출발시",
                                           {"3", "2026-03-10"});
    ASSERT_EQ(loads.size(), 5);
    EXPECT_EQ(loads.text(0, 0), "07:30");
    EXPECT_FALSE(loads.text(0, 1).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Weigh, BatchImportTest, ::testing::ValuesIn(qctest::testBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(WeighDb, IsBesideAnSqliteQcFileOrOnTheNamedServerWithTheErpLogin)
{
    struct Case
    {
        const char* what;
        QString qc;
        WeighDbPlace place;
        QString erp;
        QString expected;
    };
    const QString pg = "Provider=PostgreSQL;Data Source=10.0.0.5,5432;Initial Catalog=QC;User ID=qc;Password=qc";
    const QList<Case> cases = {
        {"SQLite: the named file in the QC file's folder",
         "Provider=SQLite;Data Source=/plant/DATA/QC.db",
         {"127.0.0.1", "BATCH"},
         "",
         "Provider=SQLite;Data Source=/plant/DATA/BATCH.db"},
        {"no server: none", "Provider=SQLite;Data Source=/plant/DATA/QC.db", {"", "BATCH"}, "", ""},
        {"SQLite without a database name: none", "Provider=SQLite;Data Source=/plant/DATA/QC.db", {"x", ""}, "", ""},
        {"a server: its host and database with the ERP's login",
         pg,
         {"10.0.0.9,5433", "BATCH"},
         "Provider=ODBC;Driver=FreeTDS;Data Source=erp;User ID=erpuser;Password=\"e;p\"",
         "Provider=PostgreSQL;Data Source=10.0.0.9,5433;Initial Catalog=BATCH;User ID=erpuser;Password=\"e;p\""},
        {"an ERP alias without a login keeps the QC login",
         pg,
         {"10.0.0.9", "BATCH"},
         "Provider=ODBC;DSN=erp",
         "Provider=PostgreSQL;Data Source=10.0.0.9;Initial Catalog=BATCH;User ID=qc;Password=qc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weighDbConnection(c.qc, c.place, c.erp), c.expected) << c.what;
}

TEST(WeighDb, TakesTheLoginsSiteFirst)
{
    auto qc = qctest::openFreshDb("SQLite");
    qc->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD IN ('0000000254', '0000000255')");
    qc->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL) SELECT '0000000254', '레미콘계량데이타db서버', 'default' "
             "WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000254')");
    qc->exec("UPDATE BSCONFIG SET CFG_VAL = 'default' WHERE CFG_CD = '0000000254'");
    EXPECT_EQ(weighDbPlace(*qc, "000000000", "00002").server, "default");
    const QVariantList rows[] = {{"000000000", "00001", "first site"}, {"000000000", "00002", "own site"}};
    for (const QVariantList& r : rows)
        qc->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000254', ?)", r);
    EXPECT_EQ(weighDbPlace(*qc, "000000000", "00002").server, "own site");
    EXPECT_EQ(weighDbPlace(*qc, "000000000", "00003").server, "first site");
}

} // namespace

} // namespace erpdb_batch_import_test
