// The register of issued field-mix reports: the customer filter, the quantity text, and the three kinds of rows on
// fixtures of every backend.
#include "fieldmix/daily/core/FieldMixRegister.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

namespace fieldmix_field_mix_register_test {

namespace {

// Fixtures and queries share these values for 부문코드, SUBSITE_CD and PRODUCT_CD, so a row belongs to
// the searched site exactly when it was stored with kS.
const QString kD = QStringLiteral("D"), kS = QStringLiteral("S"), kP = QStringLiteral("1-52P");

TEST(FieldMixRegister, CustomerFilterAndQuantityText)
{
    // The slash divides name from code, and text without one is a name alone. A cell of blanks
    // gives two empty strings, yet blanks around and inside a real name are kept, as the last case
    // shows.
    const struct
    {
        const char* cell;
        const char* name;
        const char* code;
    } cases[] = {{"한빛건설/C001", "한빛건설", "C001"},
                 {"한빛건설/", "한빛건설", ""},
                 {"/C001", "", "C001"},
                 {"/", "", ""},
                 {"", "", ""},
                 {"   ", "", ""},
                 {" 한빛 건설 ", " 한빛 건설 ", ""}};
    for (const auto& c : cases) {
        const RegisterCustomer r = Register_ParseCustomer(QString::fromUtf8(c.cell));
        EXPECT_EQ(r.name, QString::fromUtf8(c.name)) << c.cell;
        EXPECT_EQ(r.code, QString::fromUtf8(c.code)) << c.cell;
    }
    // Numbers get thousands separators and two decimals, so 1234567.5 becomes 1,234,567.50. Empty
    // text stays empty, and text that is no number passes through unchanged.
    EXPECT_EQ(Register_QuantityText("6"), "6.00");
    EXPECT_EQ(Register_QuantityText("2500"), "2,500.00");
    EXPECT_EQ(Register_QuantityText("1234567.5"), "1,234,567.50");
    EXPECT_EQ(Register_QuantityText(""), "");
    EXPECT_EQ(Register_QuantityText("미정"), "미정");
    EXPECT_EQ(Register_Columns().size() + 1, 163) << "the fixed column and 162 named ones";
}

// Seeds the same reports before each test and searches them over a fixed period, 2026-03-01 to
// 2026-03-31. Mix, quantity and issue mark are the same in each report, so the rows differ just in
// the arguments given to issue() and in the rows linked to them.
class RegisterDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // This specified mix has SERKE_NO 2026-01 and SERKE_CD A01, the pair that issue() writes
        // into the reports. The list test expects its values, such as 398 and 46.0, to reach the
        // grid from here.
        db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI, WC, SA, C1, AD1) VALUES (?, ?, ?, 'G1', 'T1', '2026-01', '시방배합', 'A01', "
                 "'25-40-150', '46.0', '47.5', '398', '2.4')",
                 {kD, kS, kP});
        // 1: printed alone; 2: printed from a field-mix record; 3: a plan report with one printed grading row;
        // then rows that must not come: not printed, another site, outside the period, another customer.
        issue(kS, "I1", "2026-03-10", "1", "*", "", "C1", "거래처");
        issue(kS, "I2", "2026-03-10", "2", "A", "", "C1", "거래처");
        // I3 has no print mark of its own. It is listed because of its printed grading row G1,
        // while I4, with neither a mark nor such a row, stays out.
        issue(kS, "I3", "2026-03-11", "3", "", "2", "C1", "거래처");
        issue(kS, "I4", "2026-03-10", "4", "", "", "C1", "거래처");
        issue("S2", "I5", "2026-03-10", "5", "*", "", "C1", "거래처");
        // One day past the end of the period, which pins the upper bound.
        issue(kS, "I6", "2026-04-01", "6", "*", "", "C1", "거래처");
        // I7 lies inside the period, so an empty customer filter does list it; it drops out when
        // the filter names C1.
        issue(kS, "I7", "2026-03-12", "7", "*", "", "C2", "가람건설");
        // Links report I2 to record R1. The link is a row of its own, so it outlives the record
        // when the test deletes that.
        db->exec("INSERT INTO QM_QCC_0008_PRINT (부문코드, SUBSITE_CD, IN_CD, IN_CD_DIV, IN_CD_DCD) "
                 "VALUES (?, ?, 'I2', '내부', 'R1')",
                 {kD, kS});
        db->exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, BP_DIV, INSPT_TIME, "
                 "OPTION_CD, A0, LBL_SG1) VALUES (?, ?, ?, 'R1', '2026-03-10', '1', '08:30', '7', '3.5', 'S1')",
                 {kD, kS, kP});
        // The day of report 3 has headers of this site and product, of another product and of another site.
        for (const auto& [site, product, option] : {std::tuple{kS, kP, "9"}, {kS, QString("X"), "8"}, {"S2", kP, "7"}})
            db->exec("INSERT INTO QM_QCC_0008 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT, OPTION_CD) "
                     "VALUES (?, ?, ?, '2026-03-11', ?)",
                     {kD, site, product, QString(option)});
        // Two grading rows hang on I3 but one is printed. Joining both would list the report
        // twice, and the test expects it once, with the data of G1.
        grading("I3", "G1", "*", "2026-03-11");
        grading("I3", "G2", "", "2026-03-11");
    }
    // The one date argument fills IN_DT, ORD_DT and ISU_DT alike, so a report's dates cannot
    // disagree with each other.
    void issue(const QString& site, const QString& isuSq, const QString& ordDt, const QString& ordNo,
               const QString& prDiv, const QString& wdiv, const QString& custCd, const QString& custNm)
    {
        db->exec("INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ORD_DT, ORD_NO, "
                 "PR_DIV, WDIV, CUST_CD, CUST_NM, SERKE_NO, SERKE_CD, ORD_QT, ISU_DT, ISU_DIV) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-01', 'A01', '2500', ?, '발행')",
                 {kD, site, isuSq, kP, ordDt, ordDt, ordNo, prDiv, wdiv, custCd, custNm, ordDt});
    }
    // Issue date 2026-03-12 and mark 재발행 differ on purpose from the 2026-03-11 and 발행 of report
    // I3, so a test can tell which of the two rows supplied a value.
    void grading(const QString& isuSq, const QString& sub, const QString& prDiv, const QString& date)
    {
        db->exec("INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, PR_DIV, ISU_DT, "
                 "ISU_DIV, BP_DIV, INSPT_TIME, A0) VALUES (?, ?, ?, ?, ?, ?, '2026-03-12', '재발행', '2', '13:00', "
                 "'4.0')",
                 {kD, kS, isuSq, sub, date, prDiv});
    }
    // The customer text goes through the same parser as in the first test, so a filter can be
    // written as name/code, name/ or /code.
    qcdb::RowSet search(const QString& customer, const QString& order = QString())
    {
        return Register_Search(*db, kD, kS, "2026-03-01", "2026-03-31", Register_ParseCustomer(customer), order);
    }
    static QStringList column(const qcdb::RowSet& rs, const QString& col)
    {
        QStringList out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, col);
        return out;
    }
};

TEST_P(RegisterDb, ThreeKindsOfRowsOfTheSiteAndPeriod)
{
    const qcdb::RowSet rs = search("");
    ASSERT_EQ(column(rs, "ISU_SQ"), (QStringList{"I1", "I2", "I3", "I7"}));
    // The fixtures of I1, I2 and I7 store an empty WDIV; the search has to return it as 1, while
    // the plan report keeps its 2.
    EXPECT_EQ(column(rs, "WDIV"), (QStringList{"1", "1", "2", "1"}));
    // Printed alone: no record.
    EXPECT_EQ(rs.text(0, "IN_CD_0005"), "");
    EXPECT_EQ(rs.text(0, "BP_DIV"), "");
    // Printed from a record: the record's columns and keys.
    EXPECT_EQ(rs.text(1, "IN_CD_0005"), "R1");
    // Both keys read R1 while the record exists. They part once it is deleted: the first comes
    // from the record and turns empty, the second still holds the printed link.
    EXPECT_EQ(rs.text(1, "IN_CD_0005_2"), "R1");
    EXPECT_EQ(rs.text(1, "INSPT_TIME"), "08:30");
    EXPECT_EQ(rs.text(1, "A0"), "3.5");
    EXPECT_EQ(rs.text(1, "LBL_SG1"), "S1");
    EXPECT_EQ(rs.text(1, "OPTION_CD"), "7");
    // The plan report: once, with its printed grading row's issue data and its own day header's option set.
    EXPECT_EQ(rs.text(2, "IN_CD_0005"), "G1");
    EXPECT_EQ(rs.text(2, "ISU_DIV"), "재발행");
    EXPECT_EQ(rs.text(2, "ISU_DT"), "2026-03-12");
    EXPECT_EQ(rs.text(2, "OPTION_CD"), "9");
    EXPECT_EQ(rs.text(2, "A0"), "4.0");

    // Customer conditions.
    EXPECT_EQ(column(search("가람건설/C2"), "ISU_SQ"), QStringList{"I7"});
    EXPECT_EQ(column(search("가람건설/"), "ISU_SQ"), QStringList{"I7"});
    EXPECT_EQ(column(search("/C1"), "ISU_SQ"), (QStringList{"I1", "I2", "I3"}));
    // A lone slash parses to an empty name and an empty code, which means no customer condition,
    // so the four rows of the unfiltered search return.
    EXPECT_EQ(search("/").size(), 4);
    // Name and code must both match. The name 거래처 belongs to C1, so pairing it with C2 finds
    // nothing.
    EXPECT_TRUE(search("거래처/C2").isEmpty());
    // Sorting by customer name moves I7 (가람건설) ahead of the 거래처 rows, which keep their usual order
    // among themselves.
    EXPECT_EQ(column(search("", "거래처명"), "ISU_SQ"), (QStringList{"I7", "I1", "I2", "I3"}));

    // A record gone since: still listed, without record columns.
    db->exec("DELETE FROM QM_QCC_0006");
    EXPECT_EQ(search("").text(1, "IN_CD_0005"), "");
    EXPECT_EQ(search("").text(1, "IN_CD_0005_2"), "R1");
}

TEST_P(RegisterDb, ListRowsTakeTheSpecifiedMixAndOfferPrintOnlyWithARecord)
{
    QcGridModel list;
    // The leading empty name stands for the fixed column, so the register's own columns start at
    // index 1.
    QStringList cols{""};
    cols += Register_Columns();
    list.setColCount(cols.size());
    // Starts with a header and one data row; the fill has to grow the grid to 5 rows, the header
    // plus four reports.
    list.setRowCount(2);
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setColumnHeaders(cols);
    Register_Fill(*db, kD, kS, kP, search(""), list);
    ASSERT_EQ(list.rowCount(), 5);
    // Captures the grid by reference, so it also reads the new contents after the second fill.
    auto at = [&](const QString& col, int row) { return Grid_GetCellByCol(list, col, row); };
    EXPECT_EQ(at("ORD_QT", 1), "2,500.00");
    EXPECT_EQ(at("배합비", 1), "25-40-150");
    EXPECT_EQ(at("CB1_C1", 1), "398");
    // The mix stores 2.4 and the list shows two decimals, whereas C1 above stays 398.
    EXPECT_EQ(at("CB1_AD1", 1), "2.40");
    EXPECT_EQ(at("MWC", 1), "46.0");
    EXPECT_EQ(at("CON_GB", 1), "고강도콘크리트");
    EXPECT_EQ(at("AIR_GM", 1), "3.5 ± 1.5");
    EXPECT_EQ(at("거래처명", 4), "가람건설");
    const int print = Grid_ColByName(list, "출력");
    // Row 1 is I1, printed without a record, so it gets no print box; row 2 is I2 with record R1.
    // The delete box does not depend on a record.
    EXPECT_FALSE(list.hasCheckBox(print, 1));
    EXPECT_TRUE(list.hasCheckBox(print, 2));
    EXPECT_TRUE(list.hasCheckBox(Grid_ColByName(list, "삭제"), 1));
    EXPECT_EQ(at("WDIV", 3), "2");

    // A search that finds nothing leaves one empty row without boxes.
    Register_Fill(*db, kD, kS, kP, qcdb::RowSet{}, list);
    EXPECT_EQ(list.rowCount(), 2);
    // The second fill must also wipe the text left by the first, which had I1 in this cell.
    EXPECT_EQ(at("ISU_SQ", 1), "");
    EXPECT_FALSE(list.hasCheckBox(print, 1));
}

QC_INSTANTIATE_DB_SUITE(RegisterDb);

} // namespace

} // namespace fieldmix_field_mix_register_test
