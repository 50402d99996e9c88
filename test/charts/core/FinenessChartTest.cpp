// The fineness-modulus chart's data: which table a material reads, which records are listed and in what order, the
// cap of 40 with the next lot in 비고, the days the calendar marks, and the chart figures of the listed values.
#include "charts/core/FinenessSource.h"
#include "common/TestDb.h"

#include <gtest/gtest.h>

namespace charts_fineness_chart_test {

using namespace charts;

namespace {

// Department, site and product under which the fixture's rows are both written and queried, so
// whether a row is listed depends on its remaining columns alone.
const QString kLabDept = QStringLiteral("B01"), kLabSite = QStringLiteral("S01"), kLabProduct = QStringLiteral("P01");

// Flattens a load into "lot=value" strings, so one comparison pins the listed records, their order
// and the number format together: 2.9 of lot L-B has to come back as "L-B=2.90".
QStringList lots(const FinenessLoad& l)
{
    QStringList out;
    for (const FinenessRow& r : l.rows)
        out << r.lot + "=" + r.value;
    return out;
}

TEST(FinenessSourceTest, AcceptanceReadsTheTableOfTheMaterialsRoot)
{
    struct Case
    {
        QString root, table;
    };
    // The root is matched exactly and without trimming: the last case differs from the first by
    // one trailing blank and already falls to the other table, as the empty root does.
    const Case cases[] = {
        {"잔골재", "QM_QC0_0001"}, {"굵은골재", "QM_QC0_0014"}, {"", "QM_QC0_0014"}, {"잔골재 ", "QM_QC0_0014"}};
    for (const Case& c : cases)
        EXPECT_EQ(finenessTable(acceptanceSource(), c.root), c.table) << c.root.toStdString();
    // The process grading tests have one table whatever the root.
    EXPECT_EQ(finenessTable(processGradingSource(), "잔골재"), "QM_QCC_0005_SIEVE_WATER");
    EXPECT_EQ(acceptanceSource().materialLabel, "자 재 명");
    EXPECT_EQ(acceptanceSource().sizeLabel, "종    류");
    EXPECT_EQ(processGradingSource().chartLayout, "레미콘조립률관리도공정관리");
    EXPECT_EQ(acceptanceSource().dataLayout, "레미콘조립률관리도인수검사분석자료");
}

TEST(FinenessChartTest, TheTenValuesOfTheWorkedExample)
{
    QVector<FinenessRow> rows;
    for (const char* v : {"2.80", "2.85", "2.90", "2.75", "2.80", "2.95", "2.70", "2.85", "2.80", "2.90"})
        rows.append({"2026-03-01", "L", v});
    // The ten values sum to 28.30, so the mean is 2.83. The nine differences between neighbours
    // add up to 1.00, which gives 0.111 and is shown as 0.11.
    const ChartResult r = finenessChart(rows, "해석용관리도", 3.10, 2.30, {});
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(r.defects, "0");
    EXPECT_EQ(r.defectRate, "0.0");
    EXPECT_EQ(r.grandMean, "2.83");
    EXPECT_EQ(r.rangeMean, "0.11");
    // The X limits agree with the mean plus and minus 2.66 times the rounded 0.11, that is 3.1226
    // and 2.5374. Carrying on with the unrounded 0.111 would give 3.13 and 2.53, so the rounding
    // of intermediate figures is part of what is pinned here.
    EXPECT_EQ(r.shownLimits[XUcl], "3.12");
    EXPECT_EQ(r.shownLimits[XLcl], "2.54");
    // 3.267 times 0.11 is 0.359, hence 0.36.
    EXPECT_EQ(r.shownLimits[RUcl], "0.36");
    EXPECT_EQ(r.shownLimits[RCl], "0.11");
    // The squared deviations add up to 0.0510. Divided by nine, the root is 0.0753 and shows as
    // 0.08; dividing by ten would show 0.07.
    EXPECT_EQ(r.sigma, "0.08");
    // (3.10 - 2.30) / (6 * 0.08) is 1.67. This too uses the rounded sigma, as 0.0753 would lead to
    // 1.77.
    EXPECT_EQ(r.cp, "1.67");
    EXPECT_EQ(r.decision, "넘칠정도로 충분하다");
    // The first value has no predecessor to differ from, so its range stays empty instead of
    // reading zero.
    EXPECT_EQ(r.rows[0].rs, QString());

    // The initial limits 8 and 6 make every value near 2.8 a defect.
    EXPECT_EQ(finenessChart(rows, "해석용관리도", 8, 6, {}).defectRate, "100.0");
    // One value: refused before anything is computed.
    const ChartResult one = finenessChart(rows.mid(0, 1), "해석용관리도", 8, 6, {});
    EXPECT_EQ(one.message, "계산할 데이타수가 2개 이상 필요합니다.");
    EXPECT_FALSE(one.limitsDone);
}

class FinenessLoadDb : public qctest::DbTest
{
protected:
    // Writes one acceptance inspection under the shared keys. The value is a QVariant so that a
    // test can store a number as text, an empty text or NULL.
    void acceptance(const QString& table, const QString& code, const QString& date, const QString& lot,
                    const QString& item, const QVariant& value)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text from the
        // literals of the tests, while the column values are bound.
        db->exec("INSERT INTO " + table +
                     " (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, ITEM_CD, JORIP_VALUE) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {kLabDept, kLabSite, kLabProduct, code, date, lot, item, value});
    }
    // Writes one detail row of a grading test and, when needed, its header. Repeated calls with
    // one code build a single test with several sub rows.
    void grading(const QString& code, const QString& date, const QString& lot, const QString& sub, const QString& item,
                 const QVariant& fm)
    {
        // The header is inserted on the first call for a code only; on later calls the date and
        // lot arguments have no effect, so they should repeat the first ones.
        if (db->scalar("SELECT COUNT(*) FROM QM_QCC_0005 WHERE IN_CD = ?", {code}).toInt() == 0)
            db->exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {kLabDept, kLabSite, kLabProduct, code, date, lot});
        db->exec("INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ITEM_CD, FM) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {kLabDept, kLabSite, kLabProduct, code, sub, item, fm});
    }
    // Asks for March 2026 with a sample count of 1. Tests that need another count change the
    // returned copy.
    FinenessQuery query(const QString& item, const QString& root = QString()) const
    {
        return {kLabDept, kLabSite, kLabProduct, "2026-03-01", "2026-03-31", item, root, 1};
    }
};

TEST_P(FinenessLoadDb, AcceptanceListsModuliAboveZeroOfTheMaterialInDateAndLotOrder)
{
    // L-B goes in before L-A on the same day, and the earliest day comes third, so insertion order
    // cannot pass for the expected date and lot order.
    acceptance("QM_QC0_0001", "F1", "2026-03-05", "L-B", "11", "2.9");
    // The blanks around the number must not hide the record: it is listed as 2.85.
    acceptance("QM_QC0_0001", "F2", "2026-03-05", "L-A", "11", " 2.85 ");
    acceptance("QM_QC0_0001", "F3", "2026-03-02", "L-Z", "11", "2.7");
    acceptance("QM_QC0_0001", "F4", "2026-03-03", "L-N", "11", QVariant()); // no modulus: not listed, day marked
    // Zero and a text that is no number are both left out of the list, yet 2026-03-04 has no other
    // inspection and is still expected among the marked days.
    acceptance("QM_QC0_0001", "F5", "2026-03-04", "L-0", "11", "0");
    acceptance("QM_QC0_0001", "F6", "2026-03-04", "L-T", "11", "없음");
    acceptance("QM_QC0_0001", "F7", "2026-03-06", "L-O", "12", "2.6"); // another material
    acceptance("QM_QC0_0001", "F8", "2026-04-01", "L-L", "11", "2.6"); // after the period
    acceptance("QM_QC0_0014", "G1", "2026-03-07", "L-G", "11", "6.5"); // same code, coarse table
    acceptance("QM_QC0_0014", "G2", "2026-03-08", "L-H", "21", "");

    // The material code is passed with blanks around it and still has to match the stored "11".
    const FinenessLoad fine = loadFineness(*db, acceptanceSource(), query(" 11 ", "잔골재"));
    EXPECT_EQ(fine.message, QString());
    EXPECT_EQ(lots(fine), (QStringList{"L-Z=2.70", "L-A=2.85", "L-B=2.90"}));
    EXPECT_EQ(fine.rows[0].date, "2026-03-02");
    EXPECT_EQ(fine.totalCount, "3");
    EXPECT_EQ(fine.remark, QString());

    // Any other root, an unknown one included, reads the coarse-aggregate inspections.
    EXPECT_EQ(lots(loadFineness(*db, acceptanceSource(), query("11", "굵은골재"))), QStringList{"L-G=6.50"});
    EXPECT_EQ(lots(loadFineness(*db, acceptanceSource(), query("11", ""))), QStringList{"L-G=6.50"});

    // Every inspection of either table marks its day, whatever its material and modulus; the next month's not.
    EXPECT_EQ(finenessMarkedDays(*db, acceptanceSource(), kLabDept, kLabSite, kLabProduct, "2026-03"),
              (QStringList{"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06", "2026-03-07",
                           "2026-03-08"}));
}

TEST_P(FinenessLoadDb, ProcessGradingListsTheModulusOfEveryRowOfTheMaterial)
{
    // S2 is written before S1, and the test of the earlier day after both, so the expected list
    // again differs from the order of insertion.
    grading("T1", "2026-03-04", "L-2", "S2", "11", 2.85);
    grading("T1", "2026-03-04", "L-2", "S1", "11", 2.8);
    grading("T1", "2026-03-04", "L-2", "S3", "12", 2.6);
    // Has a third decimal, to pin the rounding to two: 2.745 is listed as 2.75.
    grading("T2", "2026-03-03", "L-9", "S1", "11", 2.745);
    // NULL here and 0 in the next row are neither listed nor marked, unlike acceptance, where the
    // day of such an inspection is marked.
    grading("T3", "2026-03-05", "L-1", "S1", "11", QVariant());
    grading("T4", "2026-03-06", "L-3", "S1", "11", 0.0);

    const FinenessLoad l = loadFineness(*db, processGradingSource(), query("11"));
    EXPECT_EQ(lots(l), (QStringList{"L-9=2.75", "L-2=2.80", "L-2=2.85"}));
    // Only days with a modulus above 0 are marked (of any material).
    EXPECT_EQ(finenessMarkedDays(*db, processGradingSource(), kLabDept, kLabSite, kLabProduct, "2026-03"),
              (QStringList{"2026-03-03", "2026-03-04"}));
}

TEST_P(FinenessLoadDb, FortyValuesAreListedAndTheNextLotGoesToTheRemark)
{
    // The lots share one day, so the lot decides the order. Its number is padded to two digits
    // because text order would otherwise put L-10 before L-2; the values run from 2.51 to 2.92.
    for (int i = 1; i <= 42; ++i)
        acceptance("QM_QC0_0001", QString("F%1").arg(i), "2026-03-10", QString("L-%1").arg(i, 2, 10, QChar('0')), "11",
                   QString::number(2.5 + i / 100.0));
    const FinenessLoad l = loadFineness(*db, acceptanceSource(), query("11", "잔골재"));
    // Stops the test on a wrong size, since last() must not be called on an empty list.
    ASSERT_EQ(l.rows.size(), 40);
    EXPECT_EQ(l.rows.last().lot, "L-40");
    // Of the two records beyond the cap, the first gives its lot to the remark and L-42 appears
    // nowhere. The total counts the 40 listed records, not the 42 stored.
    EXPECT_EQ(l.remark, "L-41");
    EXPECT_EQ(l.totalCount, "40");

    // A later load that finds fewer records leaves no remark behind.
    EXPECT_EQ(loadFineness(*db, acceptanceSource(), query("99", "잔골재")).remark, QString());
}

TEST_P(FinenessLoadDb, RefusalsReadNothing)
{
    // This record would match the query, so the empty lists below come from the refusals and not
    // from a lack of data.
    acceptance("QM_QC0_0001", "F1", "2026-03-05", "L-1", "11", "2.9");
    FinenessQuery noSize = query("11", "잔골재");
    noSize.n = 0;
    const FinenessLoad a = loadFineness(*db, acceptanceSource(), noSize);
    EXPECT_EQ(a.message, "시료수가 입력되있지 않습니다.");
    EXPECT_TRUE(a.rows.isEmpty());
    const FinenessLoad b = loadFineness(*db, acceptanceSource(), query("  ", "잔골재"));
    EXPECT_EQ(b.message, "자재종류가 입력되있지 않습니다.");
    EXPECT_TRUE(b.rows.isEmpty());
}

TEST_P(FinenessLoadDb, ABoundMaterialCodeIsNeverPartOfTheStatement)
{
    acceptance("QM_QC0_0001", "F1", "2026-03-05", "L-1", "11", "2.9");
    // Bound, the whole text is one code that no record has. Joined into the statement, its OR
    // would be true for the stored row and list L-1. The empty message shows that this counts as
    // an ordinary search without hits.
    const FinenessLoad l = loadFineness(*db, acceptanceSource(), query("11' OR '1'='1", "잔골재"));
    EXPECT_TRUE(l.rows.isEmpty());
    EXPECT_EQ(l.message, QString());
}

// Tests written with TEST_P run only once their suite is instantiated, so a further fixture class
// needs such a line of its own.
QC_INSTANTIATE_DB_SUITE(FinenessLoadDb);

// The demo database's process grading tests of the washed sand chart out of the box.
class FinenessDemoDb : public qctest::DbTest
{
protected:
    // The test below inserts nothing itself and depends on the seeded records.
    bool demoSeed() const override { return true; }
};

TEST_P(FinenessDemoDb, TheDemoGradingTestsOfTheSandMakeAChart)
{
    const FinenessLoad l = loadFineness(*db, processGradingSource(),
                                        {"000000000", "00001", "1-52P", "2026-02-20", "2026-03-10", "1001", "", 1});
    // The lots are taken from the load itself, so the count, the order and the values are what is
    // pinned. value() returns a default row when one is missing, which fails the comparison
    // instead of reading past the end.
    ASSERT_EQ(lots(l), (QStringList{l.rows.value(0).lot + "=2.20", l.rows.value(1).lot + "=2.88"}));
    const ChartResult r = finenessChart(l.rows, "해석용관리도", 3.10, 2.30, {});
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(r.grandMean, "2.54");
    // 2.20 lies below the lower limit of 2.30 and is the one defect; 2.88 is within the limits.
    // The mean of the two is 2.54.
    EXPECT_EQ(r.defects, "1");
}

QC_INSTANTIATE_DB_SUITE(FinenessDemoDb);

} // namespace

} // namespace charts_fineness_chart_test
