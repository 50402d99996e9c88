// The day plan's chosen deliveries brought into the issue list and into the mixes of a field-mix record.
#include "fieldmix/daily/core/DayPlanImport.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <QMap>

namespace fieldmix_day_plan_import_test {

namespace {

const QString kD = QStringLiteral("D"), kS = QStringLiteral("S"), kP = QStringLiteral("1-52P");
const QString kDay = QStringLiteral("2026-03-10");

class DayPlanDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI, WC, SA, C1, W1, S1, G1, AD1, AD2) VALUES (?, ?, ?, 'G1', 'T1', '2026-01', "
                 "'시방배합', 'A01', '25-40-150', '46', '47.56', '398', '183', '803', '905', '2.4', '')",
                 {kD, kS, kP});
        // Another kind of row of the same design must neither double a delivery nor lend it its ratios.
        db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI, WC, SA) VALUES (?, ?, ?, 'G1', 'T2', '2026-01', '현장배합', 'A01', '25-40-150', "
                 "'99', '99')",
                 {kD, kS, kP});
        plan("P1", "12", "Y", "A01", "거래처1", "", "");
        plan("P2", "120", "Y", "A01", "거래처2", "보통콘크리트", "4.0 ± 1.5");
        plan("P3", "7", "N", "A01", "고르지않음", "", "");
        plan("P4", "8", "Y", "", "설계없음", "", "");
        plan("P5", "13", "Y", "B02", "설계없는코드", "", "");
    }
    void plan(const QString& inCd, const QString& ordNo, const QString& chk, const QString& serkeCd,
              const QString& cust, const QString& conGb, const QString& air)
    {
        db->exec(
            "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
            "CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT, CON_GB, AIR_GM) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 'C9', ?, 'F9', '현장', '2026-01', ?, '6', ?, ?)",
            {kD, kS, kP, kDay, inCd, chk, ordNo, cust, serkeCd, conGb, air});
    }
    static void layout(QcGridModel& g, const QStringList& cols, int rows, int fixedRows)
    {
        g.setColCount(cols.size());
        g.setRowCount(rows);
        g.setFixedRows(fixedRows);
        g.setFixedCols(1);
        g.setColumnHeaders(cols);
    }
    static QString at(const QcGridModel& g, const QString& col, int row) { return Grid_GetCellByCol(g, col, row); }
};

TEST_P(DayPlanDb, IssueListTakesChosenRowsMatchingWholePlanNumbers)
{
    QcGridModel list, calc;
    layout(list, {"",         "삭제",   "출력",   "ISU_DIV", "RP_NM",    "ORD_NO",   "CUST_NM",    "SERKE_NO",
                  "SERKE_CD", "배합비", "ORD_QT", "WC",      "AIR_GM",   "CON_GB",   "OPTION_CD",  "ISU_DT",
                  "ISU_SQ",   "IN_DT",  "ORD_DT", "CUST_CD", "거래처명", "납품처명", "IN_CD_0001", "WC1",
                  "SA",       "CHK",    "CB1_C1", "CB1_W1",  "CB1_AD1",  "CB1_AD2"},
           3, 1);
    layout(calc, {"", "로드"}, 3, 1);
    // Row 1: a saved report of delivery 120, printed and reissued. Row 2: delivery 5, not in today's plan.
    Grid_SetCellByCol(list, "ORD_NO", 1, "120");
    Grid_SetCellByCol(list, "SERKE_CD", 1, "A01");
    Grid_SetCellByCol(list, "ISU_SQ", 1, "ISU1");
    Grid_SetCellByCol(list, "ISU_DT", 1, "2026-03-09");
    Grid_SetCellByCol(list, "ISU_DIV", 1, "재발행");
    Grid_SetCellByCol(list, "RP_NM", 1, "예전수신처");
    list.setChecked(Grid_ColByName(list, "출력"), 1, true);
    Grid_SetCellByCol(calc, "로드", 1, "Y");
    Grid_SetCellByCol(list, "ORD_NO", 2, "5");
    Grid_SetCellByCol(list, "SERKE_CD", 2, "A01");

    IssueImportContext ctx{kD, kS, kP, kDay, "2026-03-11", "7", "W/B"};
    // Row 1 is an issued report the plan changes: refreshed only with the user's yes (without it, see below).
    ctx.takeIssuedChanges = true;
    const QList<int> rows = DayPlan_ImportIssues(*db, ctx, list, &calc);
    // Plan order by ORD_NO text: "12", "120", "13"; "12" does not match the row of "120".
    ASSERT_EQ(rows, (QList<int>{3, 1, 4}));
    ASSERT_EQ(list.rowCount(), 5);
    EXPECT_EQ(calc.rowCount(), 5);
    EXPECT_EQ(at(list, "ORD_NO", 3), "12");
    EXPECT_EQ(at(list, "ORD_NO", 4), "13");
    EXPECT_EQ(at(list, "ORD_NO", 2), "5") << "a row the plan does not name stays";
    EXPECT_FALSE(list.changedMark(2));

    // The updated row: print tick off, recipient the customer, issue date and issue kind kept, computed afresh.
    EXPECT_TRUE(list.changedMark(1));
    EXPECT_FALSE(list.isChecked(Grid_ColByName(list, "출력"), 1));
    EXPECT_EQ(at(list, "RP_NM", 1), "거래처2");
    EXPECT_EQ(at(list, "ISU_DT", 1), "2026-03-09");
    EXPECT_EQ(at(list, "ISU_DIV", 1), "재발행");
    EXPECT_EQ(at(calc, "로드", 1), "");
    EXPECT_EQ(at(list, "CON_GB", 1), "보통콘크리트") << "the plan's own kind wins";
    EXPECT_EQ(at(list, "AIR_GM", 1), "4.0 ± 1.5");

    // A new row: derived kind and air standard, the header's dates, the site's ratio label, the specified mix.
    const QList<QPair<QString, QString>> want = {{"RP_NM", "거래처1"},
                                                 {"거래처명", "거래처1/C9"},
                                                 {"납품처명", "현장/F9"},
                                                 {"배합비", "25-40-150"},
                                                 {"IN_CD_0001", "P1"},
                                                 {"OPTION_CD", "7"},
                                                 {"IN_DT", kDay},
                                                 {"ORD_DT", kDay},
                                                 {"ISU_DT", "2026-03-11"},
                                                 {"WC", "W/B"},
                                                 {"WC1", "46.0"},
                                                 {"SA", "47.6"},
                                                 {"CON_GB", "고강도콘크리트"},
                                                 {"AIR_GM", "3.5 ± 1.5"},
                                                 {"CB1_C1", "398"},
                                                 {"CB1_W1", "183"},
                                                 {"CB1_AD1", "2.40"},
                                                 {"CB1_AD2", ""},
                                                 {"ORD_QT", "6"},
                                                 {"CHK", "Y"}};
    for (const auto& [col, value] : want)
        EXPECT_EQ(at(list, col, 3), value) << col.toStdString();
    EXPECT_TRUE(list.hasCheckBox(Grid_ColByName(list, "삭제"), 3));

    // A design without a specified mix: no mix code, ratios "0.0", kind and air standard empty.
    EXPECT_EQ(at(list, "배합비", 4), "");
    EXPECT_EQ(at(list, "WC1", 4), "0.0");
    EXPECT_EQ(at(list, "CON_GB", 4), "");
    EXPECT_EQ(at(list, "AIR_GM", 4), "");

    // Importing again refreshes the same rows instead of adding copies; the issued report, now alike its plan, is
    // left exactly as it is.
    list.setChangedMark(1, false);
    EXPECT_EQ(DayPlan_ImportIssues(*db, ctx, list, &calc), (QList<int>{3, 4}));
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_FALSE(list.changedMark(1));
}

// Issued reports after their plan changed upstream, one change each: the import without the user's yes leaves every
// issued row cell for cell as it was, the preview names each changed report with the value it would replace, and
// only the yes writes the plan's values. A removed plan item and a plan that is alike leave their reports alone.
TEST_P(DayPlanDb, AnIssuedReportKeepsWhatItWasIssuedWithUntilTheUserSaysYes)
{
    db->exec("DELETE FROM QM_QCC_0001_ITEMS");
    db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
             "SERKE_CD, BEAHAPBI, WC, SA, C1, W1, S1, G1) VALUES (?, ?, ?, 'G1', 'T3', '2026-01', '시방배합', 'A02', "
             "'25-24-150', '50', '48', '350', '180', '820', '900')",
             {kD, kS, kP});
    for (int n = 1; n <= 8; ++n)
        plan(QString("Q%1").arg(n), QString::number(n), "Y", "A01", QString("거래처%1").arg(n), "", "");

    QcGridModel list;
    const QStringList cols = {"",        "삭제",    "출력",     "ISU_DIV",  "PR_DIV",     "RP_NM",    "ORD_NO",
                              "CUST_NM", "CUST_CD", "FILD_NM",  "FILD_CD",  "SERKE_NO",   "SERKE_CD", "배합비",
                              "ORD_QT",  "WC",      "AIR_GM",   "CON_GB",   "OPTION_CD",  "ISU_DT",   "ISU_SQ",
                              "IN_DT",   "ORD_DT",  "거래처명", "납품처명", "IN_CD_0001", "WC1",      "SA",
                              "CHK",     "CB1_C1",  "CB1_W1",   "CB1_AD1"};
    layout(list, cols, 2, 1);
    IssueImportContext ctx{kD, kS, kP, kDay, kDay, "7", ""};
    ASSERT_EQ(DayPlan_ImportIssues(*db, ctx, list, nullptr).size(), 8);
    // Each report stored and issued (rows 1-4 printed, 5-8 issued without a print mark).
    for (int r = 1; r <= 8; ++r) {
        Grid_SetCellByCol(list, "ISU_SQ", r, QString("ISU%1").arg(r));
        Grid_SetCellByCol(list, r <= 4 ? "PR_DIV" : "ISU_DIV", r, r <= 4 ? "*" : "발행");
        Grid_SetCellByCol(list, "RP_NM", r, QString("수신처%1").arg(r));
        list.setChangedMark(r, false);
    }
    auto rowText = [&](int r) {
        QStringList t;
        for (int c = 0; c < list.colCount(); ++c)
            t << list.cellText(c, r);
        return t;
    };
    QList<QStringList> issued;
    for (int r = 1; r <= 8; ++r)
        issued << rowText(r);

    // Upstream: 1 another customer, 2 another site, 3 another design, 4 another quantity, 5 removed, 6 alike, and
    // the plan numbers 7 and 8 moved (8's delivery now numbered 7, 7's numbered 9).
    db->exec("UPDATE QM_QCC_0001_ITEMS SET CUST_NM = '세종건설(주)', CUST_CD = 'C1' WHERE IN_CD = 'Q1'");
    db->exec("UPDATE QM_QCC_0001_ITEMS SET FILD_NM = '세종 주상복합', FILD_CD = 'F1' WHERE IN_CD = 'Q2'");
    db->exec("UPDATE QM_QCC_0001_ITEMS SET SERKE_CD = 'A02' WHERE IN_CD = 'Q3'");
    db->exec("UPDATE QM_QCC_0001_ITEMS SET ORD_QT = '18' WHERE IN_CD = 'Q4'");
    db->exec("DELETE FROM QM_QCC_0001_ITEMS WHERE IN_CD = 'Q5'");
    db->exec("UPDATE QM_QCC_0001_ITEMS SET ORD_NO = '9' WHERE IN_CD = 'Q7'");
    db->exec("UPDATE QM_QCC_0001_ITEMS SET ORD_NO = '7' WHERE IN_CD = 'Q8'");

    for (const fieldmix::PlanNumberMatch match :
         {fieldmix::PlanNumberMatch::WholeCell, fieldmix::PlanNumberMatch::Integer}) {
        ctx.match = match;
        const QList<IssuedReportChange> changes = DayPlan_IssuedChanges(*db, ctx, list);
        QMap<QString, QStringList> changed;
        for (const IssuedReportChange& c : changes)
            for (const IssuedValueChange& v : c.changes)
                changed[c.ordNo] << v.column;
        EXPECT_EQ(changed.keys(), (QStringList{"1", "2", "3", "4", "7"}));
        EXPECT_TRUE(changed["1"].contains("CUST_NM") && changed["1"].contains("거래처명"));
        EXPECT_TRUE(changed["2"].contains("FILD_NM") && !changed["2"].contains("CUST_NM"));
        EXPECT_TRUE(changed["3"].contains("SERKE_CD") && changed["3"].contains("배합비") &&
                    changed["3"].contains("CB1_C1"));
        EXPECT_EQ(changed["4"], QStringList{"ORD_QT"});
        EXPECT_TRUE(changed["7"].contains("CUST_NM"));
        const QString text = DayPlan_IssuedChangesText(changes);
        EXPECT_TRUE(text.contains("거래처: 거래처1/C9 → 세종건설(주)/C1")) << text.toStdString();
        EXPECT_TRUE(text.contains("출하량: 6 → 18")) << text.toStdString();
        EXPECT_TRUE(text.contains("설계코드: A01 → A02")) << text.toStdString();
    }

    // Without the yes: every issued row as it was, the renumbered delivery a new row.
    ctx.match = fieldmix::PlanNumberMatch::WholeCell;
    QList<int> kept;
    const QList<int> touched = DayPlan_ImportIssues(*db, ctx, list, nullptr, &kept);
    EXPECT_EQ(touched, QList<int>{9});
    EXPECT_EQ(kept, (QList<int>{1, 2, 3, 4, 6, 7}));
    ASSERT_EQ(list.rowCount(), 10);
    EXPECT_EQ(Grid_GetCellByCol(list, "CUST_NM", 9), "거래처7");
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(rowText(r), issued[r - 1]) << "row " << r;
        EXPECT_FALSE(list.changedMark(r)) << "row " << r;
    }

    // With the yes: the changed reports take the plan's values; the removed and the alike stay.
    ctx.takeIssuedChanges = true;
    EXPECT_EQ(DayPlan_ImportIssues(*db, ctx, list, nullptr), (QList<int>{1, 2, 3, 4, 7, 9}));
    EXPECT_EQ(Grid_GetCellByCol(list, "CUST_NM", 1), "세종건설(주)");
    EXPECT_EQ(Grid_GetCellByCol(list, "FILD_NM", 2), "세종 주상복합");
    EXPECT_EQ(Grid_GetCellByCol(list, "배합비", 3), "25-24-150");
    EXPECT_EQ(Grid_GetCellByCol(list, "ORD_QT", 4), "18");
    EXPECT_EQ(Grid_GetCellByCol(list, "CUST_NM", 7), "거래처8");
    for (int r : {5, 6, 8})
        EXPECT_EQ(rowText(r), issued[r - 1]) << "row " << r;
}

TEST_P(DayPlanDb, EmptyPageTakesTheFirstPlanRowAndNothingChosenChangesNothing)
{
    QcGridModel list;
    layout(list, {"", "삭제", "출력", "ORD_NO", "SERKE_CD", "WC", "ISU_DT", "ISU_SQ"}, 2, 1);
    IssueImportContext ctx{kD, kS, kP, kDay, kDay, "7", ""};
    EXPECT_EQ(DayPlan_ImportIssues(*db, ctx, list, nullptr), (QList<int>{1, 2, 3}));
    EXPECT_EQ(at(list, "ORD_NO", 1), "12");
    EXPECT_EQ(at(list, "WC", 1), "W/C");

    QcGridModel other;
    layout(other, {"", "ORD_NO", "SERKE_CD"}, 2, 1);
    ctx.inDt = "2026-03-11";
    EXPECT_TRUE(DayPlan_ImportIssues(*db, ctx, other, nullptr).isEmpty());
    EXPECT_EQ(other.rowCount(), 2);
    EXPECT_FALSE(other.changedMark(1));
}

// An import that brings nothing says why: no delivery planned that day, none of them chosen, or the chosen ones
// without a design code (which neither import takes).
TEST_P(DayPlanDb, NothingImportedSaysWhy)
{
    const char* insert = "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, "
                         "SERKE_NO, SERKE_CD) VALUES (?, ?, ?, ?, ?, ?, '1', '2026-01', ?)";
    db->exec(insert, {kD, kS, kP, "2026-03-12", "U1", "N", "A01"});
    db->exec(insert, {kD, kS, kP, "2026-03-12", "U2", QVariant(), "A01"});
    db->exec(insert, {kD, kS, kP, "2026-03-13", "N1", "Y", ""});
    db->exec(insert, {kD, kS, kP, "2026-03-13", "N2", "Y", QVariant()});
    db->exec(insert, {kD, kS, kP, "2026-03-13", "N3", "N", "A01"});
    // Another site's chosen delivery of that day is not this site's.
    db->exec(insert, {kD, "S2", kP, "2026-03-14", "O1", "Y", "A01"});
    const struct
    {
        const char* day;
        QString said;
    } cases[] = {{"2026-03-11", "2026-03-11 출하예정표자료가 없습니다!\n\r확인하세요!"},
                 {"2026-03-14", "2026-03-14 출하예정표자료가 없습니다!\n\r확인하세요!"},
                 {"2026-03-12", kDayPlanNothingChosen},
                 {"2026-03-13", "출하예정표자료에 체크된 2건에 설계코드가 없습니다!\n\r확인하세요!"}};
    for (const auto& c : cases) {
        const QString day = QString::fromLatin1(c.day);
        QcGridModel list;
        layout(list, {"", "ORD_NO", "SERKE_CD"}, 2, 1);
        IssueImportContext ctx{kD, kS, kP, day, day, "7", ""};
        ASSERT_TRUE(DayPlan_ImportIssues(*db, ctx, list, nullptr).isEmpty()) << c.day;
        EXPECT_EQ(DayPlan_NothingMessage(*db, kD, kS, day), c.said) << c.day;
    }
    EXPECT_EQ(DayPlan_ImportedMessage(3), "3건을 가져왔습니다");
}

TEST_P(DayPlanDb, MixesTakeOneRowPerDesignKeepingStoredCodes)
{
    QcGridModel mixes;
    const QStringList cols{"", "삭제", "SERKE_NO", "SERKE_CD", "BEAHAPBI", "C1", "SUB_IN_CD"};
    layout(mixes, cols, 3, 2);
    // The only data row is blank: the first design goes there.
    QList<int> rows = DayPlan_ImportMixes(*db, kD, kS, kP, kDay, mixes);
    // Designs in code order: "A01" (two chosen deliveries), "B02"; a chosen row without a code names no mix.
    ASSERT_EQ(rows, (QList<int>{2, 3}));
    EXPECT_EQ(at(mixes, "SERKE_CD", 2), "A01");
    EXPECT_EQ(at(mixes, "BEAHAPBI", 2), "25-40-150");
    EXPECT_EQ(at(mixes, "SERKE_CD", 3), "B02");
    EXPECT_EQ(at(mixes, "BEAHAPBI", 3), "");

    // A design already in the grid is written in place, keeping its stored code and losing its old values.
    Grid_SetCellByCol(mixes, "SUB_IN_CD", 2, "SUB1");
    Grid_SetCellByCol(mixes, "C1", 2, "400");
    rows = DayPlan_ImportMixes(*db, kD, kS, kP, kDay, mixes);
    EXPECT_EQ(rows, (QList<int>{2, 3}));
    EXPECT_EQ(mixes.rowCount(), 4);
    EXPECT_EQ(at(mixes, "SUB_IN_CD", 2), "SUB1");
    EXPECT_EQ(at(mixes, "C1", 2), "");
    EXPECT_EQ(at(mixes, "SERKE_NO", 2), "2026-01");

    EXPECT_TRUE(DayPlan_ImportMixes(*db, kD, kS, kP, "2026-03-11", mixes).isEmpty());
}

QC_INSTANTIATE_DB_SUITE(DayPlanDb);

} // namespace

} // namespace fieldmix_day_plan_import_test
