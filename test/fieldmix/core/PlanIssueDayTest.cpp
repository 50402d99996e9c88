// The shipping day of the field mix per shipment plan: its deliveries listed, loaded, imported from the day plan,
// saved, numbered and deleted; and the remarks and W/C tools both day editors share.
#include "common/TestDb.h"
#include "fieldmix/daily/core/DayPlanImport.h"
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/plan/core/PlanGrading.h"
#include "fieldmix/plan/core/PlanIssueSave.h"
#include "framework/core/CalendarMarks.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "widgets/core/QcGridModel.h"

namespace fieldmix_plan_issue_day_test {

using namespace fieldmix;

namespace {

const QString kD = QStringLiteral("D"), kS = QStringLiteral("S"), kP = QStringLiteral("1-52P");
const QString kDay = QStringLiteral("2026-03-10");

class PlanIssueDay : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerFieldMixRecordProcedures();
        // A design with its specified mix (an empty and a zero admixture) and one without a "시방배합" row.
        db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI, WC, SA, C1, W1, S1, G1, AD1, AD2) VALUES (?, ?, ?, 'G1', 'T1', '2026-01', "
                 "'시방배합', 'A01', '25-40-150', '46', '47.56', '398', '183', '803', '905', '', '0')",
                 {kD, kS, kP});
        IssueDay_LayoutList(list, planDay());
        recordLayout::layOutHeader(planDayHeader(), header);
        Grid_SetNamed(header, "부문코드", kD);
        Grid_SetNamed(header, "SUBSITE_CD", kS);
        Grid_SetNamed(header, "PRODUCT_CD", kP);
        Grid_SetNamed(header, "IN_DT", kDay);
        Grid_SetNamed(header, "PR_DT", kDay);
        Grid_SetNamed(header, "OPTION_CD", "1");
    }
    void plan(const QString& inCd, const QString& ordNo, const QString& chk, const QString& serkeCd,
              const QString& cust)
    {
        db->exec(
            "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
            "CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 'C9', ?, 'F9', '현장', '2026-01', ?, '6')",
            {kD, kS, kP, kDay, inCd, chk, ordNo, cust, serkeCd});
    }
    // A stored delivery row: WDIV '2' for this form's, another value for the design form's.
    void delivery(const QString& isuSq, const QString& ordNo, const QString& wdiv, const QString& serkeCd = "A01",
                  const QString& wc = "", const QString& conGb = "", const QString& day = kDay)
    {
        db->exec("INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ORD_NO, SERKE_NO, "
                 "SERKE_CD, WC, CON_GB, WDIV) VALUES (?, ?, ?, ?, ?, ?, '2026-01', ?, ?, ?, ?)",
                 {kD, kS, isuSq, kP, day, ordNo, serkeCd, wc, conGb, wdiv});
    }
    IssueDayKey key() const { return {kD, kS, kP, kDay, "1"}; }
    // The deliveries' grid as the form declares it: read and deleted through its rows part.
    static GridLayout deliveries()
    {
        GridLayout g;
        g.grid = "Tb_gr";
        g.kind = GridKind::Rows;
        g.table = planDeliveryRows().table;
        g.rowsPart = planDeliveriesPart();
        return g;
    }
    static QString dayKey(const QString& k)
    {
        return QMap<QString, QString>{{"부문코드", kD}, {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_DT", kDay}}.value(
            k);
    }
    int load() { return IssueDay_Fill(*db, key(), recordRows::read(*db, deliveries(), dayKey), list); }
    SaveResult deleteTicked(const QList<int>& rows)
    {
        const int tick = Grid_ColByName(list, "삭제");
        for (int r : rows)
            list.setChecked(tick, r, true);
        const GridLayout g = deliveries();
        return recordRows::deleteStored(*db, g, list, recordRows::ticked(g, list), planDeliveryRows().headerTable,
                                        dayKey, QString(), QString());
    }
    QString at(const QString& col, int row) const { return Grid_GetCellByCol(list, col, row); }
    IssueImportContext importContext() const
    {
        IssueImportContext c{kD, kS, kP, kDay, "2026-03-11", "1", "W/C"};
        c.match = planDay().planMatch;
        c.refreshIssueDate = planDay().importRefreshesIssueDate;
        return c;
    }
    QList<int> dataRows() const
    {
        QList<int> rows;
        for (int r = 1; r < list.rowCount(); ++r)
            rows << r;
        return rows;
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return db->scalar(sql, binds).toInt(); }

    QcGridModel list, header;
};

TEST_P(PlanIssueDay, ADayListsOnlyItsOwnDeliveriesInPlanNumberOrderWithTheirReadings)
{
    delivery("I10", "10", "2", "A01", "WC", "");
    delivery("I9", "9", "2", "A01", "W/B", "");
    delivery("I2", "2", "2", "NONE", "", "포장콘크리트");
    delivery("X1", "1", "", "A01"); // the design form's report of the same day
    ASSERT_EQ(load(), 3);
    EXPECT_EQ(at("ORD_NO", 1), "2");
    EXPECT_EQ(at("ORD_NO", 2), "9");
    EXPECT_EQ(at("ORD_NO", 3), "10");
    // "WC" or blank reads "W/C"; "W/B" stays.
    EXPECT_EQ(at("WC", 1), "W/C");
    EXPECT_EQ(at("WC", 2), "W/B");
    EXPECT_EQ(at("WC", 3), "W/C");
    // The specified mix as stored; an empty admixture stays empty, a stored 0 reads "0.00"; ratios "#0.0".
    EXPECT_EQ(at("CB1_C1", 2), "398");
    EXPECT_EQ(at("CB1_AD1", 2), "");
    EXPECT_EQ(at("CB1_AD2", 2), "0.00");
    EXPECT_EQ(at("WC1", 2), "46.0");
    EXPECT_EQ(at("SA", 2), "47.6");
    EXPECT_EQ(at("OPTION_CD", 2), "1");
    // A design without its specified mix leaves the mix empty; the row still loads, its stored kind kept.
    EXPECT_EQ(at("CB1_C1", 1), "");
    EXPECT_EQ(at("WC1", 1), "0.0");
    EXPECT_EQ(at("CON_GB", 1), "포장콘크리트");
}

TEST_P(PlanIssueDay, AConcreteKindLeftBlankIsTakenFromTheMixCode)
{
    struct Case
    {
        const char* mixCode;
        const char* kind;
    };
    const Case cases[] = {{"25-40-150", "고강도콘크리트"},
                          {"25-24-150", "보통콘크리트"},
                          {"25-4.5-80", "포장콘크리트"},
                          {"40-휨4.5-25", "포장콘크리트"},
                          {"아무거나", ""}};
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QString("K%1").arg(++n);
        db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI) VALUES (?, ?, ?, 'G9', ?, '2026-01', '시방배합', ?, ?)",
                 {kD, kS, kP, "T" + code, code, QString::fromUtf8(c.mixCode)});
        delivery("I" + code, QString::number(n), "2", code);
    }
    ASSERT_EQ(load(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(at("CON_GB", i + 1), QString::fromUtf8(cases[i].kind)) << cases[i].mixCode;
}

TEST_P(PlanIssueDay, PlanNumbersMatchByTheirIntegerValueAndASecondImportAddsNothing)
{
    plan("P1", "12", "Y", "A01", "거래처1");
    plan("P2", "3", "Y", "A01", "거래처2");
    plan("P3", "4", "N", "A01", "고르지않음");
    plan("P4", "5", "Y", "", "설계없음");
    // A stored delivery "0012", issued and reissued with its own recipient and issue date.
    delivery("I12", "0012", "2");
    db->exec("UPDATE QM_QCC_0008_DETAIL SET ISU_DIV = '재발행', RP_NM = '예전수신처', ISU_DT = '2026-03-01', "
             "REMARK = '비고' WHERE ISU_SQ = 'I12'");
    ASSERT_EQ(load(), 1);

    // The reissued report differs from its plan: refreshed as the user said yes to the changes shown.
    IssueImportContext yes = importContext();
    yes.takeIssuedChanges = true;
    const QList<int> first = DayPlan_ImportIssues(*db, yes, list, nullptr);
    ASSERT_EQ(list.rowCount(), 3); // "0012" took plan 12; plan 3 is new; unchosen and design-less rows stay out
    EXPECT_EQ(first.size(), 2);
    EXPECT_EQ(at("ISU_SQ", 1), "I12");
    EXPECT_EQ(at("ISU_DIV", 1), "재발행");
    EXPECT_EQ(at("REMARK", 1), "비고");
    EXPECT_EQ(at("RP_NM", 1), "거래처1");     // the recipient is the customer again
    EXPECT_EQ(at("ISU_DT", 1), "2026-03-11"); // and the issue date the header's
    EXPECT_EQ(at("ORD_NO", 2), "3");
    EXPECT_EQ(at("CB1_AD2", 2), "0.00");

    ASSERT_TRUE(PlanIssue_SaveDay(*db, header, list, first).ok());
    ASSERT_EQ(load(), 2);
    const QString isuSq3 = at("ISU_SQ", 1) == "I12" ? at("ISU_SQ", 2) : at("ISU_SQ", 1);
    EXPECT_FALSE(isuSq3.isEmpty());
    DayPlan_ImportIssues(*db, importContext(), list, nullptr);
    EXPECT_EQ(list.rowCount(), 3);
    QStringList sqs{at("ISU_SQ", 1), at("ISU_SQ", 2)};
    sqs.sort();
    QStringList expected{"I12", isuSq3};
    expected.sort();
    EXPECT_EQ(sqs, expected);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE WDIV = '2'"), 2);
}

TEST_P(PlanIssueDay, APlanNumberThatIsNoIntegerStopsTheImportNamingIt)
{
    plan("P1", "7", "Y", "A01", "거래처1");
    delivery("I1", "7A", "2");
    ASSERT_EQ(load(), 1);
    try {
        DayPlan_ImportIssues(*db, importContext(), list, nullptr);
        FAIL() << "imported over a number that is none";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().contains("7A")) << e.text().toStdString();
    }
    EXPECT_EQ(list.rowCount(), 2);
}

TEST_P(PlanIssueDay, ADaySavedReloadedAndTwoDeliveriesDeletedAtOnce)
{
    plan("P1", "1", "Y", "A01", "거래처1");
    plan("P2", "2", "Y", "A01", "거래처2");
    plan("P3", "3", "Y", "A01", "거래처3");
    delivery("X1", "1", "", "A01"); // the design form's report of the same day is never touched
    const QList<int> rows = DayPlan_ImportIssues(*db, importContext(), list, nullptr);
    ASSERT_EQ(rows.size(), 3);
    ASSERT_TRUE(PlanIssue_SaveDay(*db, header, list, rows).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008 WHERE IN_DT = ? AND OPTION_CD = '1'", {kDay}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE WDIV = '2' AND SNO IS NOT NULL"), 3);
    ASSERT_EQ(load(), 3);

    // The focused delivery saved with two new grading rows: numbered, dated by the delivery.
    QcGridModel grading;
    grading.setColCount(6);
    grading.setRowCount(3);
    grading.setFixedRows(1);
    grading.setColumnHeaders({"", "IN_CD", "SUB_IN_CD", "SNO", "INSPT_TIME", "A0"});
    for (int r = 1; r <= 2; ++r) {
        Grid_SetCellByCol(grading, "IN_CD", r, at("ISU_SQ", 2));
        Grid_SetCellByCol(grading, "SNO", r, QString::number(r));
        Grid_SetCellByCol(grading, "A0", r, QString::number(5 + r));
    }
    Grid_SetCellByCol(list, "REMARK", 2, "두번째");
    ASSERT_TRUE(PlanIssue_SaveDeliveries(*db, header, list, {2}, &grading, {1, 2}).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = ? AND INSPT_DT = ? AND SUB_IN_CD <> ''",
                    {at("ISU_SQ", 2), kDay}),
              2);
    ASSERT_EQ(load(), 3);
    EXPECT_EQ(at("REMARK", 2), "두번째");

    // Two deliveries at once, with their grading rows.
    ASSERT_TRUE(deleteTicked({1, 2}).ok());
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(at("ORD_NO", 1), "3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0006_2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = 'X1'"), 1);
    // Deleting the design form's report through this form's delete leaves it.
    Grid_SetCellByCol(list, "ISU_SQ", 1, "X1");
    ASSERT_TRUE(deleteTicked({1}).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = 'X1'"), 1);
}

TEST_P(PlanIssueDay, AGradingRowIsDeletedByItsCodeAndAnotherFormsDeliveryIsNeverOverwritten)
{
    delivery("I1", "1", "2");
    db->exec("INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SNO) VALUES (?, ?, 'I1', 'S1', 1), "
             "(?, ?, 'I1', 'S2', 2), (?, ?, 'I2', 'S1', 1)",
             {kD, kS, kD, kS, kD, kS});
    // The ticked rows of the grading list, through its rows part: the stored one goes, a row never stored needs no
    // call, and the other delivery's row of the same code stays.
    const GridLayout grading = GradingList_FieldLayout();
    QcGridModel rows;
    GradingList_Layout(rows);
    rows.setRowCount(3);
    Grid_SetCellByCol(rows, "SUB_IN_CD", 1, "S1");
    Grid_SetCellByCol(rows, "BP_DIV", 2, "1호기");
    const QMap<QString, QString> keys{{"부문코드", kD}, {"SUBSITE_CD", kS}, {"ISU_SQ", "I1"}};
    ASSERT_TRUE(recordRows::deleteStored(
                    *db, grading, rows, {1, 2}, planDeliveryRows().table,
                    [&](const QString& k) { return keys.value(k); }, QString(), QString())
                    .ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = 'I1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = 'I2'"), 1);

    delivery("X1", "5", "");
    ASSERT_EQ(load(), 1);
    Grid_SetCellByCol(list, "ISU_SQ", 1, "X1");
    const SaveResult refused = PlanIssue_SaveDeliveries(*db, header, list, {1});
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = 'X1' AND ORD_NO = '5'"), 1);
}

// A bulk paste replaces the target's stored grading rows in the save itself: a save that fails keeps them.
TEST_P(PlanIssueDay, RowsABulkPasteReplacesGoOnlyWithASaveThatSucceeds)
{
    delivery("I1", "1", "2");
    db->exec("INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SNO) VALUES (?, ?, 'I1', 'S1', 1), "
             "(?, ?, 'I1', 'S2', 2)",
             {kD, kS, kD, kS});
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = 'I1'");
    delivery("X1", "5", ""); // the design form's delivery: this form's save refuses it
    ASSERT_EQ(load(), 1);
    Grid_SetCellByCol(list, "ISU_SQ", 1, "X1");
    EXPECT_FALSE(PlanIssue_SaveDeliveriesReplacing(*db, header, list, {1}, nullptr, {}, kD, kS, {"I1"}).ok());
    EXPECT_EQ(count(stored), 2);

    Grid_SetCellByCol(list, "ISU_SQ", 1, "I1");
    ASSERT_TRUE(PlanIssue_SaveDeliveriesReplacing(*db, header, list, {1}, nullptr, {}, kD, kS, {"I1"}).ok());
    EXPECT_EQ(count(stored), 0);
}

TEST_P(PlanIssueDay, OnlyDaysWithThisFormsDeliveriesAreMarked)
{
    delivery("I1", "1", "2", "A01", "", "", "2026-03-10");
    delivery("X1", "1", "", "A01", "", "", "2026-03-12"); // only the design form wrote that day
    EXPECT_EQ(calendarMarks::markedDays(*db, IssueDay_MarkSource(planDay(), kD, kS), "2026-03"),
              QStringList{"2026-03-10"});
    EXPECT_EQ(calendarMarks::markedDays(*db, IssueDay_MarkSource(designFormDay(), kD, kS), "2026-03"),
              (QStringList{"2026-03-10", "2026-03-12"}));
}

QC_INSTANTIATE_DB_SUITE(PlanIssueDay);

// The remarks and W/C tools on a list of three deliveries.
class IssueTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IssueDay_LayoutList(list, planDay());
        list.setRowCount(4);
        Grid_SetCellByCol(list, "SPMEMO", 1, "  \n ");
        Grid_SetCellByCol(list, "SPMEMO", 2, " 타설 전 확인\n");
        Grid_SetCellByCol(list, "WC", 2, "W/B");
    }
    QString at(const QString& col, int row) const { return Grid_GetCellByCol(list, col, row); }
    QcGridModel list;
};

TEST_F(IssueTools, RemarksAreCopiedUntrimmedPastedOnceOrIntoEveryRow)
{
    QString clip = "이전";
    EXPECT_FALSE(IssueNotes_Copy(list, 1, clip)); // blanks and line breaks are nothing to copy
    EXPECT_EQ(clip, "이전");
    ASSERT_TRUE(IssueNotes_Copy(list, 2, clip));
    EXPECT_EQ(clip, " 타설 전 확인\n");
    EXPECT_EQ(IssueNotes_Paste(list, 3, clip), QList<int>{3});
    EXPECT_EQ(at("SPMEMO", 3), clip);
    EXPECT_TRUE(IssueNotes_Paste(list, 1, "  ").isEmpty());
    EXPECT_EQ(IssueNotes_PasteAll(list, clip, planDay()), (QList<int>{1, 2, 3}));
    EXPECT_EQ(at("SPMEMO", 1), clip);
}

TEST_F(IssueTools, TheWaterRatioKindIsCopiedOnlyFromItsOwnColumn)
{
    const int wc = Grid_ColByName(list, "WC");
    EXPECT_TRUE(IssueWc_CopyToAll(list, 2, wc - 1).isEmpty());
    EXPECT_EQ(at("WC", 1), "");
    EXPECT_EQ(IssueWc_CopyToAll(list, 2, wc), (QList<int>{1, 2, 3}));
    EXPECT_EQ(at("WC", 3), "W/B");
    // An empty kind empties every row.
    Grid_SetCellByCol(list, "WC", 1, "");
    IssueWc_CopyToAll(list, 1, wc);
    EXPECT_EQ(at("WC", 2), "");
}

TEST_F(IssueTools, OptionalColumnsFollowTheSiteOptionAndTheSaveDefinitionNamesItsProcedures)
{
    auto width = [&](const char* c) { return list.colWidth(Grid_ColByName(list, QString::fromUtf8(c))); };
    IssueDay_ApplyOptionalColumns(list, QString());
    for (const char* c : {"CON_GB", "B1", "AD3", "INFILD_TEL", "INFILD_NM", "WC"})
        EXPECT_EQ(width(c), 0) << c;
    IssueDay_ApplyOptionalColumns(list, "결합재2, 현장명,콘크리트구분,W/C,모름");
    EXPECT_EQ(width("B2"), 160);
    EXPECT_EQ(width("B1"), 0);
    EXPECT_EQ(width("INFILD_TEL"), 100);
    EXPECT_EQ(width("INFILD_NM"), 180);
    EXPECT_EQ(width("CON_GB"), 90);
    EXPECT_EQ(width("WC"), 60);

    QcGridModel def;
    IssueDay_SaveDefinition(def, kPlanDaySaveProc, kPlanDeliveryDeleteProc);
    ASSERT_EQ(def.rowCount(), 12);
    EXPECT_EQ(def.cellText(1, 1), kPlanDaySaveProc);
    EXPECT_EQ(def.cellText(4, 4), "QCC_0008_01");
    EXPECT_EQ(def.cellText(0, 7), "DELETE_SP");
    EXPECT_EQ(def.cellText(1, 7), kPlanDeliveryDeleteProc);
    EXPECT_EQ(def.cellText(2, 10), "ftString,pdoutPut");
}

} // namespace

} // namespace fieldmix_plan_issue_day_test
