// The plan form's import of the day's stored batch-plant records into the deliveries' grading rows, on every backend:
// the weighing-data database's batches (table 배차BP자료 as the weighing-data database holds it) grouped by plan
// number, plant and values and timed by their first batch, matched to the deliveries, written once and updated by a
// second import; the cross contents under "입도보정7"; the items of the latest moisture test without a plant; the
// numbering's failures; and what stops an import (a missing column, a non-number, a failing write) with the groups
// before it kept.
#include "fieldmix/plan/core/PlantBatchImport.h"

#include "common/TestDb.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"

namespace fieldmix_plant_batch_import_test {

using namespace plantbatch;

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDay = "2026-12-01";

TEST(PlantBatchNames, PlantNameRules)
{
    const struct
    {
        const char* plant;
        const char* name;
    } cases[] = {{"A", "A배차"},  {"A2", "A배차"}, {"B", "B배차"}, {"C1", "C배차"}, {"1", "1호기"},
                 {"12", "1호기"}, {"2", "2호기"},  {"3", "3호기"}, {"Z", "Z"},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BpPlantName(c.plant), QString(c.name)) << c.plant;
}

TEST(PlantBatchNames, PlanNumbersMatchAsWholeNumbersAndTheLastMatchWins)
{
    const QList<PlannedDelivery> list{{"12", "ISU1"}, {"", "ISU2"}, {" 012 ", "ISU3"}, {"7A", "ISU4"}, {"5", ""}};
    EXPECT_EQ(matchDelivery(list, "0012"), 2);
    EXPECT_EQ(matchDelivery(list, "12"), 2);
    EXPECT_EQ(matchDelivery(list, "5"), 4);
    EXPECT_EQ(matchDelivery(list, "99"), -1);
    EXPECT_EQ(matchDelivery(list, "7A"), -1) << "a plan number that is no whole number matches nothing";
    EXPECT_EQ(matchDelivery(list, ""), -1);
}

class PlantBatchImportTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerPlantImportProcedures();
        db->applySchema(qcdb::SchemaSet::Weigh); // the weighing-data database's table, here beside the QC tables
        request.buMunCode = kD;
        request.subsiteCd = kS;
        request.day = kDay;
        request.optionCd = "1";
        request.bj1 = "입도보정2";
        request.printLabels = {{"LBL_SG1", "S1"}, {"LBL_BG1", "G1"}, {"LBL_AD1", "AD"}};
        request.computer = "LAB-PC";
        request.today = "2026-12-01";
        request.deliveries = {{"12", "ISU000000000000000001"}, {"7", ""}, {"3", "ISU000000000000000003"}};
    }
    void TearDown() override
    {
        qcdb::registerCoreProcedures();
        registerPlantImportProcedures();
    }

    // One stored batch of the day: plan, plant and time, the moisture of S1 and G1, the 5-mm values of S1 and G1,
    // a cross content each way, sludge and solids (P_MOS4 and the rest left empty).
    void batch(const QString& plan, const QString& plant, const QString& time, double mos1, double ips1 = 92.5,
               const QString& day = "20261201")
    {
        db->exec(
            "INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO, P_TIME, P_YNO, P_MOS1, P_MOG1, "
            "P_IPS1, P_IPG1, P_S1G1, P_G1S1, P_SLUGYUL, P_GOHYUNGBUNYUL) "
            "VALUES (?, '3', ?, ?, ?, ?, ?, ?, 0.8, ?, 3.5, 7.25, 2.5, 1.5, 0.25)",
            {kD, day, plant, ++serial, time, plan, mos1, ips1});
    }
    QList<QVariantMap> rows(const QString& inCd)
    {
        const qcdb::RowSet rs =
            db->select("SELECT * FROM QM_QCC_0006_2 WHERE IN_CD = ? ORDER BY INSPT_TIME, BP_DIV", {inCd});
        QList<QVariantMap> out;
        for (int r = 0; r < rs.size(); ++r) {
            QVariantMap m;
            for (int c = 0; c < rs.columns.size(); ++c)
                m.insert(rs.columns.at(c).toUpper(), rs.rows.at(r).at(c));
            out << m;
        }
        return out;
    }
    // A moisture test of the day's aggregates: its header (plant or none) and one row a mark with its item.
    void moistureTest(const QString& inCd, const QString& day, const QVariant& plant, const QString& time,
                      const QStringList& marks)
    {
        db->exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, BP_DIV) "
                 "VALUES (?, ?, '1-52P', ?, ?, ?)",
                 {kD, kS, inCd, day, plant});
        int n = 0;
        for (const QString& mark : marks)
            db->exec("INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, AGG_MARK, "
                     "ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME) VALUES (?, ?, '1-52P', ?, ?, ?, ?, ?, ?, ?, ?)",
                     {kD, kS, inCd, inCd + QString::number(++n), mark, "0012" + mark, inCd + " 품목 " + mark, "007",
                      "그룹 " + mark, time});
    }
    static QString text(const QVariantMap& m, const char* col) { return m.value(col).toString(); }

    PlantImportRequest request;
    int serial = 0;
};

TEST_P(PlantBatchImportTest, GroupsAreTimedByTheirFirstBatchWrittenOnceAndUpdatedByASecondImport)
{
    // Plan 0012 at plant A2: three batches with the same values (the earliest at 08:55), then a moisture change;
    // the same plan at plant Z; a plan without a delivery, a delivery without an issue number, a batch without a
    // plan number and another day's batch: not written.
    batch("0012", "A2", "09:10:30", 4.5);
    batch("0012", "A2", "08:55:00", 4.5);
    batch("0012", "A2", "09:20:00", 4.5);
    batch("0012", "A2", "10:00:00", 5.25);
    batch("12", "Z", "11:00:00", 4.5);
    batch("99", "A", "08:00:00", 4.5);
    batch("7", "A", "08:00:00", 4.5);
    batch("", "A", "07:00:00", 4.5);
    batch("12", "A", "07:30:00", 4.5, 92.5, "20261202");
    moistureTest("MT1", "2026-12-01", QVariant(), "08:00", {"S1", "25G"});
    moistureTest("MT2", "2026-12-01", QStringLiteral("A배차"), "08:30",
                 {"S1", "S2"}); // a plant's own test is not taken

    const PlantImportResult first = PlantBatches_Import(*db, *db, request);
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(first.messages.isEmpty()) << first.messages.join("|").toStdString();
    EXPECT_EQ(first.inserted, 3);
    EXPECT_EQ(first.updated, 0);
    EXPECT_EQ(first.passedOver, 2);

    const QString isu = "ISU000000000000000001";
    QList<QVariantMap> r = rows(isu);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(text(r[0], "BP_DIV"), "A배차");
    EXPECT_EQ(text(r[0], "INSPT_TIME"), "08:55");
    EXPECT_EQ(text(r[0], "C0").toDouble(), 4.5);
    EXPECT_EQ(text(r[1], "INSPT_TIME"), "10:00");
    EXPECT_EQ(text(r[1], "C0").toDouble(), 5.25);
    EXPECT_EQ(text(r[2], "BP_DIV"), "Z");
    EXPECT_EQ(text(r[2], "INSPT_TIME"), "11:00");
    for (const QVariantMap& m : r) {
        EXPECT_EQ(text(m, "부문코드"), kD);
        EXPECT_EQ(text(m, "SUBSITE_CD"), kS);
        EXPECT_EQ(text(m, "INSPT_DT"), kDay);
        EXPECT_EQ(text(m, "ORD_NO"), "12");
        EXPECT_EQ(text(m, "OPTION_CD"), "1");
        EXPECT_EQ(text(m, "SUB_IN_CD").size(), 21);
        EXPECT_EQ(text(m, "A0").toDouble(), 92.5);
        EXPECT_EQ(text(m, "B0").toDouble(), 3.5);
        EXPECT_EQ(text(m, "D0").toDouble(), 0.8);
        EXPECT_EQ(text(m, "C3"), "0") << "an empty batch-plant value is written as 0";
        EXPECT_EQ(text(m, "AD_WATER").toDouble(), 1.5);
        EXPECT_EQ(text(m, "SOLID_C").toDouble(), 0.25);
        EXPECT_TRUE(m.value("G1_IN_S1").isNull()) << "no cross contents without 입도보정7";
        EXPECT_EQ(text(m, "LBL_SG1"), "S1");
        EXPECT_EQ(text(m, "LBL_AD1"), "AD");
        EXPECT_EQ(text(m, "TARVOSYS_CNM"), "LAB-PC");
        // The moisture test without a plant: its S1 and 25G (→ BG1) items, codes kept as typed; nothing for S2.
        EXPECT_EQ(text(m, "S1_ITEM_CD"), "0012S1");
        EXPECT_EQ(text(m, "S1_ITEMG_CD"), "007");
        EXPECT_EQ(text(m, "S1_ITEM_NM"), "MT1 품목 S1");
        EXPECT_EQ(text(m, "BG1_ITEMG_NM"), "그룹 25G");
        EXPECT_TRUE(text(m, "S2_ITEM_CD").isEmpty());
    }
    EXPECT_NE(text(r[0], "SUB_IN_CD"), text(r[1], "SUB_IN_CD"));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2").toInt(), 3);

    // A second import after the plant's 5-mm value changed (the groups stay the same): the same rows updated; the
    // symbols, items and computer name are the first import's.
    db->exec("UPDATE 배차BP자료 SET P_IPS1 = 88.75 WHERE P_DATE = '20261201'");
    request.printLabels = {{"LBL_SG1", "X"}};
    request.computer = "OTHER-PC";
    const PlantImportResult second = PlantBatches_Import(*db, *db, request);
    EXPECT_EQ(second.inserted, 0);
    EXPECT_EQ(second.updated, 3);
    const QList<QVariantMap> again = rows(isu);
    ASSERT_EQ(again.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(again[i], "SUB_IN_CD"), text(r[i], "SUB_IN_CD"));
        EXPECT_EQ(text(again[i], "A0").toDouble(), 88.75);
        EXPECT_EQ(text(again[i], "LBL_SG1"), "S1");
        EXPECT_EQ(text(again[i], "TARVOSYS_CNM"), "LAB-PC");
    }
}

TEST_P(PlantBatchImportTest, CrossContentsReplaceTheFiveMillimetreValuesAndNoMoistureTestMeansNoItems)
{
    batch("3", "B", "09:00:00", 4.5);
    request.bj1 = "입도보정7";
    const PlantImportResult result = PlantBatches_Import(*db, *db, request);
    ASSERT_EQ(result.inserted, 1) << result.error.toStdString();
    const QList<QVariantMap> r = rows("ISU000000000000000003");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(text(r[0], "BP_DIV"), "B배차");
    EXPECT_EQ(text(r[0], "G1_IN_S1").toDouble(), 7.25) << "P_S1G1";
    EXPECT_EQ(text(r[0], "S1_IN_G1").toDouble(), 2.5) << "P_G1S1";
    EXPECT_EQ(text(r[0], "G2_IN_S1"), "0");
    EXPECT_EQ(text(r[0], "C0").toDouble(), 4.5);
    for (const char* col : {"A0", "A3", "B0", "B3"})
        EXPECT_TRUE(r[0].value(col).isNull()) << col;
    for (const char* col : {"S1_ITEM_CD", "S1_ITEM_NM", "BG1_ITEM_CD", "BG4_ITEMG_NM"})
        EXPECT_TRUE(r[0].value(col).isNull()) << col;

    // A day without any batch with a plan number.
    request.day = "2026-12-05";
    const PlantImportResult none = PlantBatches_Import(*db, *db, request);
    EXPECT_TRUE(none.nothingFound);
    EXPECT_TRUE(none.error.isEmpty());
}

TEST_P(PlantBatchImportTest, ANumberingThatFailsSkipsItsGroupsWithOneMessage)
{
    // Two groups to insert and one stored row to update: the updates go on, each failing numbering is said once.
    batch("12", "A", "08:00:00", 4.5);
    batch("12", "B", "08:10:00", 4.5);
    batch("3", "A", "09:00:00", 4.5);
    request.deliveries = {{"3", "ISU000000000000000003"}};
    ASSERT_EQ(PlantBatches_Import(*db, *db, request).inserted, 1);
    request.deliveries = {{"12", "ISU000000000000000001"}, {"3", "ISU000000000000000003"}};

    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    const QList<Case> cases = {
        {"the key not registered", [&] { db->exec("DELETE FROM BSSEQUENCE WHERE PROG_CD = 'QCC_0008_01_S1'"); },
         "프로그램이 등록되어있지 않습니다."},
        {"no numbering registered",
         [] { qcdb::ProcRegistry::add("Get_BsSequence", [](qcdb::ProcContext&) { return 3002; }); },
         "채번이 등록되어있지 않습니다."},
        {"every code drawn is taken",
         [&] {
             db->exec("INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD) VALUES (?, ?, ?, 'TAKEN')",
                      {kD, kS, "ISU000000000000000001"});
             qcdb::ProcRegistry::add("Get_BsSequence", [](qcdb::ProcContext& ctx) {
                 ctx.setOutput("@rs_Values", "TAKEN");
                 return 0;
             });
         },
         "자동으로 채번하지 못했습니다. 확인후 다시 하세요!"},
    };
    for (const Case& c : cases) {
        c.arrange();
        const PlantImportResult r = PlantBatches_Import(*db, *db, request);
        EXPECT_EQ(r.messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(r.inserted, 0) << c.what;
        EXPECT_EQ(r.updated, 1) << c.what;
        EXPECT_EQ(r.passedOver, 2) << c.what;
        EXPECT_TRUE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = 'ISU000000000000000001' "
                             "AND SUB_IN_CD <> 'TAKEN'")
                      .toInt(),
                  0)
            << c.what;
        qcdb::registerCoreProcedures();
    }
}

TEST_P(PlantBatchImportTest, WhatStopsAnImportNamesItAndKeepsTheGroupsBefore)
{
    // A write that fails at the second group: the first group is stored, the message names the group.
    batch("3", "A", "08:00:00", 4.5);
    batch("3", "B", "09:00:00", 4.5);
    int calls = 0;
    const qcdb::ProcFn real = *qcdb::ProcRegistry::find("QM_QCC_0006_2_BPIMP_SP");
    qcdb::ProcRegistry::add("QM_QCC_0006_2_BPIMP_SP", [&calls, real](qcdb::ProcContext& ctx) -> int {
        if (++calls == 2)
            throw qcdb::DbError("server closed the connection unexpectedly");
        return real(ctx);
    });
    const PlantImportResult failed = PlantBatches_Import(*db, *db, request);
    registerPlantImportProcedures();
    EXPECT_EQ(failed.inserted, 1);
    EXPECT_TRUE(failed.error.contains("예정번호 3, B/P B (09:00)")) << failed.error.toStdString();
    EXPECT_TRUE(failed.error.contains("server closed the connection unexpectedly")) << failed.error.toStdString();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2").toInt(), 1);

    // A plant's own server may keep the batch table with text columns: a value that is no number stops the import
    // at its group and names the field; a table without a field read is named before anything is written.
    db->exec("DELETE FROM QM_QCC_0006_2");
    db->exec("DROP TABLE 배차BP자료");
    QStringList cols{"P_DATE", "P_YNO", "P_PLANT", "P_TIME", "P_SLUGYUL"};
    for (const QString& c : gradingSourceColumns(false))
        cols << c;
    for (const char* c : {"P_MOS1", "P_MOS2", "P_MOS3", "P_MOS4", "P_MOG1", "P_MOG2", "P_MOG3", "P_MOG4"})
        cols << c;
    db->exec("CREATE TABLE 배차BP자료 (" + cols.join(" VARCHAR(20), ") + " VARCHAR(20))");
    const PlantImportResult missing = PlantBatches_Import(*db, *db, request);
    EXPECT_TRUE(missing.error.contains("P_GOHYUNGBUNYUL")) << missing.error.toStdString();
    EXPECT_EQ(missing.inserted, 0);

    db->exec("ALTER TABLE 배차BP자료 ADD P_GOHYUNGBUNYUL VARCHAR(20)");
    db->exec("INSERT INTO 배차BP자료 (P_DATE, P_YNO, P_PLANT, P_TIME, P_MOS1) VALUES ('20261201', '3', 'A', "
             "'08:00:00', '4.5')");
    db->exec("INSERT INTO 배차BP자료 (P_DATE, P_YNO, P_PLANT, P_TIME, P_MOS1) VALUES ('20261201', '3', 'B', "
             "'09:00:00', '4,5%')");
    const PlantImportResult bad = PlantBatches_Import(*db, *db, request);
    EXPECT_EQ(bad.inserted, 1);
    EXPECT_TRUE(bad.error.contains("P_MOS1")) << bad.error.toStdString();
    EXPECT_TRUE(bad.error.contains("4,5%")) << bad.error.toStdString();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2").toInt(), 1);
}

// The day's rows go to the server together at the end of the import: a later group of the same delivery, plant and
// time still updates the row an earlier group of the same import inserts, and the codes drawn for the new rows in one
// go are not drawn again afterwards.
TEST_P(PlantBatchImportTest, AGroupOfARowTheSameImportInsertsUpdatesItAndItsCodesAreNotDrawnAgain)
{
    batch("3", "A", "08:00:00", 4.5);
    batch("3", "A2", "08:00:30", 5.25); // plant A2 is "A배차" too, first batch in the same minute
    batch("12", "B", "09:00:00", 4.5);
    const PlantImportResult r = PlantBatches_Import(*db, *db, request);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(r.updated, 1);
    const QList<QVariantMap> three = rows("ISU000000000000000003");
    ASSERT_EQ(three.size(), 1);
    EXPECT_EQ(text(three[0], "C0").toDouble(), 5.25) << "the later group's values";
    const QList<QVariantMap> twelve = rows("ISU000000000000000001");
    ASSERT_EQ(twelve.size(), 1);
    const QStringList stored{text(three[0], "SUB_IN_CD"), text(twelve[0], "SUB_IN_CD")};
    EXPECT_NE(stored[0], stored[1]);

    qcdb::ProcCall next(*db, "Get_BsSequence");
    next.addReturnValue();
    next.addInput("@AS_PROG_CD", "QCC_0008_01_S1", 21);
    next.addInput("@AS_START_DT", request.today, 10);
    next.addOutput("@rs_Values", 21);
    ASSERT_TRUE(next.execute()) << next.error().toStdString();
    EXPECT_EQ(next.returnValue(), 0);
    EXPECT_FALSE(next.text("@rs_Values").isEmpty());
    EXPECT_FALSE(stored.contains(next.text("@rs_Values"))) << next.text("@rs_Values").toStdString();
}

// When the server refuses the day's rows sent together, the groups are written again one by one: the one refused is
// named and the groups before it stay.
TEST_P(PlantBatchImportTest, ARowTheServerRefusesIsNamedAndTheGroupsBeforeItStay)
{
    db->exec("CREATE UNIQUE INDEX BPIMP_ONE_ROW_A_MINUTE ON QM_QCC_0006_2 (IN_CD, INSPT_TIME)");
    batch("12", "A", "07:00:00", 4.5);
    batch("3", "A", "08:00:00", 4.5);
    batch("3", "B", "08:00:00", 4.5); // the same delivery and minute: refused by the index
    const PlantImportResult r = PlantBatches_Import(*db, *db, request);
    EXPECT_TRUE(r.error.contains("예정번호 3, B/P B (08:00)")) << r.error.toStdString();
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2").toInt(), 2);
    ASSERT_EQ(rows("ISU000000000000000003").size(), 1);
    EXPECT_EQ(text(rows("ISU000000000000000003")[0], "BP_DIV"), "A배차");
}

QC_INSTANTIATE_DB_SUITE(PlantBatchImportTest);

} // namespace

} // namespace fieldmix_plant_batch_import_test
