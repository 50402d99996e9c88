// The register of issued mix reports on every backend: the period (both ends included), the customer and site filters
// (a code typed without "/" is a whole value, never a prefix and never statement text), the order (newest first, one
// day's reports in the order they were issued), the list rows, and the issue days the calendar marks (every product
// of the site).
#include "mixdesign/report/core/MixReportRegister.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"

namespace mixdesign_mix_report_register_test {

using namespace Qt::StringLiterals;

namespace {

// The searched department, site and product. A fixture row under another site or product (R7, R8)
// must stay out of the register, though the calendar test still expects R7.
const QString kRegDept = u"D"_s, kRegSite = u"S"_s, kRegProduct = u"1-52P"_s;

TEST(MixReportRegisterCell, TheCodeIsAfterTheFirstSlashOrTheWholeText)
{
    // Only the first slash splits the cell: "세종/현장/21" gives "현장/21", the later slash staying in
    // the code. "대림/" gives an empty code, which the search below takes as no filter, while "11"
    // without a slash is itself the code.
    const struct
    {
        const char* cell;
        const char* code;
    } cases[] = {
        {"(주)대림건설/11", "11"}, {"11", "11"}, {"세종/현장/21", "현장/21"}, {"대림/", ""}, {"/12", "12"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(mixdesign::Register_CellCode(QString::fromUtf8(c.cell)), QString::fromUtf8(c.code)) << c.cell;
}

// Every test starts from the same nine reports, inserted straight into the table so that the
// searches do not depend on the procedures that save a report.
class MixReportRegister : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // code, site, product, issue date, customer, delivery site, design number
        const struct
        {
            const char* inCd;
            const char* site;
            const char* product;
            const char* prnDt;
            const char* cust;
            const char* fild;
            const char* no2;
        } rows[] = {
            {"R1", "S", "1-52P", "2026-03-01", "11", "21", "1"}, {"R2", "S", "1-52P", "2026-03-05", "11", "22", "2"},
            {"R3", "S", "1-52P", "2026-03-05", "12", "23", "3"}, {"R4", "S", "1-52P", "2026-03-10", "111", "21", "4"},
            {"R5", "S", "1-52P", "2026-03-11", "11", "21", "5"}, {"R6", "S", "1-52P", "2026-02-28", "11", "21", "6"},
            {"R7", "S", "1-52A", "2026-03-07", "11", "21", "7"}, {"R8", "S2", "1-52P", "2026-03-08", "11", "21", "8"},
            {"R0", "S", "1-52P", "2026-03-05", "13", "24", ""},
        };
        // Values are bound by position, so their order must follow the column list. R0 has no
        // design number: its SERKE_NO is bound as null and its SERKE_NO2 as an empty string. R0 is
        // also inserted last although it shares its day with R2 and R3, so a result in insertion
        // order would fail the expected R0, R2, R3.
        for (const auto& r : rows)
            db->exec(
                "INSERT INTO QM_QCG_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PRN_DT, CUST_CD, CUST_NM, FILD_CD, "
                "FILD_NM, SUSIN_NM, SERKE_NO, SERKE_NO2, SERKE_CD, BEAHAPBI, PRN_GB) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {kRegDept, QString::fromUtf8(r.site), QString::fromUtf8(r.product), QString::fromUtf8(r.inCd),
                 QString::fromUtf8(r.prnDt), QString::fromUtf8(r.cust), u"거래처"_s + QString::fromUtf8(r.cust),
                 QString::fromUtf8(r.fild), u"현장"_s + QString::fromUtf8(r.fild), u"수신"_s,
                 QString::fromUtf8(r.no2).isEmpty() ? QVariant() : QVariant(u"2026-01"_s), QString::fromUtf8(r.no2),
                 u"3"_s, u"25-24-150"_s, u"발행"_s});
    }

    // Returns the found codes in result order, so comparing the lists checks the order as well as
    // the selection. A filter left out is passed as an empty string, which selects everything.
    QStringList codes(const QString& start, const QString& end, const QString& customer = QString(),
                      const QString& site = QString())
    {
        const qcdb::RowSet rs =
            mixdesign::Register_Search(*db, {kRegDept, kRegSite, kRegProduct, start, end, customer, site});
        QStringList out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, u"IN_CD"_s);
        return out;
    }
};

TEST_P(MixReportRegister, SearchesThePeriodByWholeCodesNewestFirst)
{
    // The rows sit on the edges of these periods: for 03-01 to 03-10, R1 and R4 lie on the ends,
    // while R6 (02-28) and R5 (03-11) fall just outside. Customer 111 of R4 would show up if code
    // 11 were matched as a prefix.
    const struct
    {
        const char* start;
        const char* end;
        const char* customer;
        const char* site;
        QStringList expected;
        const char* why;
    } cases[] = {
        {"2026-03-01", "2026-03-10", "", "", {"R4", "R0", "R2", "R3", "R1"}, "both ends, one day in issue order"},
        {"2026-03-05", "2026-03-05", "", "", {"R0", "R2", "R3"}, "a single day"},
        {"2026-03-01", "2026-03-04", "", "", {"R1"}, "the start day included"},
        {"2026-03-01", "2026-03-10", "(주)대림건설/11", "", {"R2", "R1"}, "customer 11, not 111"},
        {"2026-03-01", "2026-03-10", "11", "", {"R2", "R1"}, "a code typed without '/' is the code, whole"},
        {"2026-03-01", "2026-03-10", "1", "", {}, "never a prefix"},
        {"2026-03-01", "2026-03-10", "11' OR '1'='1", "", {}, "never statement text"},
        {"2026-03-01", "2026-03-10", "대림/", "", {"R4", "R0", "R2", "R3", "R1"}, "a name without code: no filter"},
        {"2026-03-01", "2026-03-10", "", "현장/21", {"R4", "R1"}, "the delivery site"},
        {"2026-03-01", "2026-03-10", "", "21", {"R4", "R1"}, "a site code typed"},
        {"2026-03-01", "2026-03-10", "거래처11/11", "현장21/21", {"R1"}, "both filters"},
        {"2026-03-11", "2026-03-01", "", "", {}, "a period backwards"},
    };
    // EXPECT lets the remaining cases run after a failure, and the text in why tells which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(codes(QString::fromUtf8(c.start), QString::fromUtf8(c.end), QString::fromUtf8(c.customer),
                        QString::fromUtf8(c.site)),
                  c.expected)
            << c.why;
}

TEST_P(MixReportRegister, ListRowsFollowTheColumnsWithTheDesignNumberPutTogether)
{
    // The day 03-05 holds three reports listed as R0, R2, R3, so below row 0 is the report without
    // a design number and row 1 is R2.
    const qcdb::RowSet rs =
        mixdesign::Register_Search(*db, {kRegDept, kRegSite, kRegProduct, u"2026-03-05"_s, u"2026-03-05"_s, {}, {}});
    const QList<QStringList> rows = mixdesign::Register_Rows(rs);
    ASSERT_EQ(rows.size(), 3);
    const QList<mixdesign::RegisterColumn>& cols = mixdesign::Register_ListColumns();
    // Finds the cell by column name, so the test holds when columns are reordered. A name that is
    // not in the list adds a failure; otherwise the check for an empty KIKAN would also pass on a
    // mistyped name.
    auto cell = [&](int row, const QString& name) {
        for (qsizetype c = 0; c < cols.size(); ++c)
            if (cols[c].name == name)
                return rows[row].value(c);
        ADD_FAILURE() << name.toStdString();
        return QString();
    };
    EXPECT_EQ(cell(1, u"IN_CD"_s), u"R2"_s);
    // SERKE_NO "2026-01" and SERKE_NO2 "2" are joined with a dash. With both parts empty, as in
    // row 0, only the dash is left.
    EXPECT_EQ(cell(1, u"설계번호"_s), u"2026-01-2"_s);
    EXPECT_EQ(cell(0, u"설계번호"_s), u"-"_s) << "a report without a design number";
    EXPECT_EQ(cell(1, u"CUST_NM"_s), u"거래처11"_s);
    EXPECT_EQ(cell(1, u"FILD_NM"_s), u"현장22"_s);
    EXPECT_EQ(cell(1, u"PRN_DT"_s), u"2026-03-05"_s);
    EXPECT_EQ(cell(1, u"BEAHAPBI"_s), u"25-24-150"_s);
    EXPECT_EQ(cell(1, u"KIKAN"_s), QString()) << "an empty column stays empty";
}

TEST_P(MixReportRegister, TheCalendarMarksIssueDaysOfEveryProductOfTheSite)
{
    // The first seven characters, "2026-03", choose the month, so R6 of 2026-02-28 gets no mark.
    const QStringList days =
        calendarMarks::markedDays(*db, mixdesign::Register_IssueDays(kRegDept, kRegSite), u"2026-03-05"_s.left(7));
    EXPECT_EQ(days, QStringList({u"2026-03-01"_s, u"2026-03-05"_s, u"2026-03-07"_s, u"2026-03-10"_s, u"2026-03-11"_s}))
        << "R7 of another product marked, R8 of another site not, the day of three reports once";
}

// A month shown reads that month's index entries of the site, not every product's ten years before the date.
TEST_P(MixReportRegister, AMonthsIssueDaysAreReadByTheSitesDateIndex)
{
    // This setting makes sequential scans costly but does not forbid them, so without a usable
    // index the plan would still show one and the check below would fail.
    if (db->backend() == qcdb::Backend::PostgreSQL)
        db->exec("SET enable_seqscan = off"); // a table of a few rows makes any plan cheap
    const QString day = calendarMarks::quotedName(*db, u"PRN_DT"_s);
    // The two dates are bound first, then department and site, in the order of the question marks.
    // Each %1 is replaced by the same quoted date column.
    const QString sql =
        u"SELECT %1 AS MARK_DAY, COUNT(*) AS MARK_COUNT FROM %2 WHERE %1 BETWEEN ? AND ? AND %3 = ? AND "
        "%4 = ? GROUP BY %1 ORDER BY %1"_s.arg(day, calendarMarks::quotedName(*db, u"QM_QCG_0005"_s),
                                               calendarMarks::quotedName(*db, u"부문코드"_s),
                                               calendarMarks::quotedName(*db, u"SUBSITE_CD"_s));
    const QStringList plan = qctest::queryPlan(*db, sql, {u"2026-03-01"_s, u"2026-03-31"_s, kRegDept, kRegSite});
    // The index name is compared without regard to case, since PostgreSQL folds unquoted names to
    // lower case.
    EXPECT_TRUE(plan.join(u'\n').contains(u"QM_QCG_0005_SITE_PRN_DT"_s, Qt::CaseInsensitive))
        << plan.join(u'\n').toStdString();
}

QC_INSTANTIATE_DB_SUITE(MixReportRegister);

} // namespace

} // namespace mixdesign_mix_report_register_test
