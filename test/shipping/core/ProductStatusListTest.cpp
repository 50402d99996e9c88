// The status list of product inspection over stored days: which lots each kind lists, the customer filter and its
// order, the issue list's three choices, the calendar marks, and deleting ticked lots and issued records.
#include "shipping/productstatus/core/ProductStatusList.h"
#include "common/TestDb.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductJudgement.h"

namespace shipping_product_status_list_test {

using namespace shipping;

namespace productstatustest {

// Runs the product status lists against a database on each test backend. Days of deliveries and
// lots are saved through productDaySave, planned deliveries go in by direct INSERT, and the list,
// calendar and delete functions are then checked by the texts they return. Most tests start from
// the same stored days, filled by fillMay, so their expected rows follow from that one data set
// and the May 2026 period in query(). A last test checks the layout and customer text functions
// without a database.
const QString kDept = QStringLiteral("000000001");
const QString kSite = QStringLiteral("00001");
const QString kProduct = QStringLiteral("P1");

// Builds one lot whose cells are fixed except for its number and 28-day mean. An empty mean adds
// no strength row at all, which differs from a row whose mean is emptied later; the lists show an
// empty text for both.
ProductLot lot(const QString& no, const QString& mean28)
{
    ProductLot l;
    l.marked = true;
    l.cells.set("LOT_NO", no);
    l.cells.set("LOT_SIZE", "450.00");
    l.cells.set("SLUMP_AVG", "150");
    l.cells.set("LOT_DECISION", "합격");
    if (!mean28.isEmpty()) {
        ProductStrengthRow r{"28_AVG", {}};
        r.cells.set("NAVG", mean28);
        l.strength << r;
    }
    return l;
}

// The last argument goes into PRN_DT, the send date. An empty one makes a record that counts as
// not sent, which the external lists leave out.
ProductDelivery delivery(const QString& ordNo, const QString& custCd, const QString& custNm, const QString& sent)
{
    ProductDelivery d;
    d.marked = true;
    d.cells.set("ORD_NO", ordNo);
    d.cells.set("CUST_CD", custCd);
    d.cells.set("CUST_NM", custNm);
    d.cells.set("BEAHAPBI", "25-24-150");
    d.cells.set("ORDOUT_QT", "500");
    d.cells.set("PRN_DT", sent);
    return d;
}

class ProductStatusListTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerProductInspectionProcedures();
    }

    // Stores one day of one kind. The day and kind are also written into each delivery's cells, on
    // the copy held by the document, so a caller can save the same list again under another day or
    // kind. The ASSERT leaves just this helper when a save fails; the calling test runs on.
    void save(const QString& day, const QString& kind, const QList<ProductDelivery>& deliveries)
    {
        ProductDay d;
        d.dept = kDept;
        d.site = kSite;
        d.product = kProduct;
        d.ordDt = day;
        d.kind = kind;
        d.optionInCd = "OPT1";
        d.optionNo = "7";
        d.deliveries = deliveries;
        for (ProductDelivery& del : d.deliveries) {
            del.cells.set("ORD_DT", day);
            del.cells.set("KIND", kind);
        }
        ASSERT_TRUE(productDaySave(*db, d).ok());
    }

    // Inserts a planned delivery without any inspection record. IN_CD is built from day and order
    // number, such as 2026-05-04-1, so a pair may be planned once per test. The customer name is
    // the code plus a suffix (C1건설), unlike the recorded 가건설, so a listed name tells which table
    // it came from.
    void plan(const QString& day, const QString& ordNo, const QString& custCd, const QString& serkeNo)
    {
        db->exec(
            "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, ORD_NO, CUST_CD, CUST_NM,"
            " SERKE_NO, SERKE_CD, ORDOUT_QT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kDept, kSite, kProduct, day, day + "-" + ordNo, ordNo, custCd, custCd + "건설", serkeNo, "A", "120"});
    }

    // The fields are filled by position, so a field added or moved in StatusListQuery shifts these
    // values. Tests change the customer, order and issue choice on the returned copy.
    StatusListQuery query(const QString& kind)
    {
        return {kDept, kSite, kProduct, kind, "2026-05-01", "2026-05-31", "", "출하일자", ""};
    }

    static QStringList column(const qcdb::RowSet& rs, const QString& name)
    {
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, name);
        return out;
    }
    // Overload for the list's own row type: a list result passed directly is read here without
    // conversion, while a result first stored as a RowSet goes through the other overload and so
    // covers the conversion too.
    static QStringList column(const StatusRows& rows, const QString& name)
    {
        QStringList out;
        for (int i = 0; i < rows.size(); ++i)
            out << rows.text(i, name);
        return out;
    }

    // Two internal days and one external one: a delivery without lots, a lot without a number, one unsent record.
    void fillMay()
    {
        QList<ProductDelivery> first{delivery("1", "C2", "나건설", ""), delivery("2", "C1", "가건설", ""),
                                     delivery("3", "C1", "가건설", "")};
        first[0].lots << lot("2605040011", "25.30") << lot("2605040012", "");
        // The unnumbered lot has a mean of 30.00, so if it were listed it would show both as an
        // extra row and as a mean no other lot has.
        first[1].lots << lot("2605040021", "23.10") << lot("", "30.00");
        save("2026-05-04", "제품내부", first);
        QList<ProductDelivery> second{delivery("1", "C1", "가건설", "")};
        second[0].lots << lot("2605200011", "");
        save("2026-05-20", "제품내부", second);
        QList<ProductDelivery> outside{delivery("1", "C2", "나건설", "2026-06-02"), delivery("2", "C1", "가건설", "")};
        // The external lots repeat numbers of the internal day, so a query that mixed the kinds
        // would list 2605040011 twice.
        outside[0].lots << lot("2605040011", "25.30");
        outside[1].lots << lot("2605040021", "23.10");
        save("2026-05-04", "제품외부", outside);
        // One day before the queried period starts, with the same lot numbers as 4 May: a missing
        // lower date limit would show as repeated lots.
        save("2026-04-30", "제품내부", {first[0]});
    }
};

TEST_P(ProductStatusListTest, LotListsByKindPeriodAndSendDate)
{
    fillMay();
    const qcdb::RowSet inside = productStatusLots(*db, query("제품내부"));
    // Four lots remain of the seven saved internally: the unnumbered one and the two of 30 April
    // drop out. Rows follow the shipping date, then the order and lot numbers.
    EXPECT_EQ(column(inside, "LOT_NO"), (QStringList{"2605040011", "2605040012", "2605040021", "2605200011"}));
    EXPECT_EQ(column(inside, "KANGDO28_AVG"), (QStringList{"25.30", "", "23.10", ""}));
    // The test date is 28 days after shipping: 2026-05-04 gives 2026-06-01 and 2026-05-20 gives
    // 2026-06-17.
    EXPECT_EQ(column(inside, "INSPT_DT"), (QStringList{"2026-06-01", "2026-06-01", "2026-06-01", "2026-06-17"}));
    EXPECT_EQ(column(inside, "OPTION_NO"), (QStringList{"7", "7", "7", "7"}));
    EXPECT_EQ(column(inside, "SLUMP_AVG").first(), "150");
    EXPECT_FALSE(inside.text(0, "LOT_IN_CD").isEmpty());

    const qcdb::RowSet outside = productStatusLots(*db, query("제품외부"));
    // Lot 2605040021 is stored externally too, but its record has no send date and stays off the
    // list.
    EXPECT_EQ(column(outside, "LOT_NO"), QStringList{"2605040011"});
    EXPECT_EQ(column(outside, "PRN_DT"), QStringList{"2026-06-02"});

    // No day of this kind was saved, so the result is an empty list rather than an error.
    StatusListQuery none = query("확인내부");
    EXPECT_EQ(productStatusLots(*db, none).size(), 0);
}

TEST_P(ProductStatusListTest, CustomerFilterAndOrder)
{
    fillMay();
    StatusListQuery q = query("제품내부");
    // Ordering by customer puts 가건설 before 나건설 and keeps date order within each, so 2605200011 of
    // 20 May comes ahead of the 4 May lots of 나건설.
    q.sortBy = "거래처명";
    EXPECT_EQ(column(productStatusLots(*db, q), "LOT_NO"),
              (QStringList{"2605040021", "2605200011", "2605040011", "2605040012"}));

    const QString typedOrPicked[][2] = {
        {"가건설/C1", "2605040021,2605200011"},                     // picked: by code
        {"가건설", "2605040021,2605200011"},                        // typed: by name
        {"나건설/", "2605040011,2605040012,2605040021,2605200011"}, // nothing after "/": no filter
        {"가건설'; DELETE FROM QM_QCD_0001; --", ""},               // a typed text is a value, never SQL
    };
    for (const auto& [text, lots] : typedOrPicked) {
        q.customer = text;
        // Set back to date order, because the query still carries the customer order from above
        // and the expected lists are written by date.
        q.sortBy = "출하일자";
        EXPECT_EQ(column(productStatusLots(*db, q), "LOT_NO").join(","), lots) << text.toStdString();
    }
    // Shows that the stored rows survived the text containing a DELETE; the empty result in the
    // loop alone would look the same if the rows were gone.
    EXPECT_EQ(productStatusLots(*db, query("제품내부")).size(), 4);
}

TEST_P(ProductStatusListTest, IssueListOfSentRecordsAndUninspectedPlans)
{
    fillMay();
    // Gives series 101/A a mix text that differs from the 25-24-150 of the recorded deliveries, so
    // the value listed for a plan can be traced to this table. Series 102 gets no entry.
    db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD,"
             " BEAHAPBI) VALUES (?, ?, ?, 'T1', 'T1', '101', 'A', '25-30-150')",
             {kDept, kSite, kProduct});
    plan("2026-05-04", "1", "C2", "101"); // recorded externally: not listed as uninspected
    plan("2026-05-04", "2", "C1", "101"); // recorded externally, not sent: still a record of the kind
    plan("2026-05-04", "3", "C1", "102"); // only an internal record: uninspected for the external kind
    plan("2026-05-21", "1", "C1", "101");
    plan("2026-06-01", "1", "C1", "101"); // outside the period

    StatusListQuery q = query("제품외부");
    q.issueChoice = "발행";
    qcdb::RowSet rs = productStatusIssues(*db, q);
    // Order 2 of the same day has a record but no send date, so it is not among the issued ones.
    EXPECT_EQ(column(rs, "ORD_NO"), QStringList{"1"});
    EXPECT_EQ(column(rs, "PRN_DT"), QStringList{"2026-06-02"});
    EXPECT_FALSE(rs.text(0, "IN_CD").isEmpty());

    q.issueChoice = "미발행";
    rs = productStatusIssues(*db, q);
    // A plan is listed here when the queried kind has no record for its day and order number.
    // Orders 1 and 2 of 4 May drop out, although order 2 was never sent; order 3 stays because its
    // record is internal. The plan of 1 June lies past the period.
    EXPECT_EQ(column(rs, "ORD_DT"), (QStringList{"2026-05-04", "2026-05-21"}));
    EXPECT_EQ(column(rs, "ORD_NO"), (QStringList{"3", "1"}));
    // Series 102 has no entry in the mix table, so that plan stays listed with an empty mix
    // instead of being dropped.
    EXPECT_EQ(column(rs, "BEAHAPBI"), (QStringList{"", "25-30-150"}));
    EXPECT_EQ(column(rs, "PRN_DT"), (QStringList{"", ""}));

    // This choice joins the other two: one issued record and two uninspected plans. By customer
    // name the Latin C1건설 sorts before the Hangul 나건설.
    q.issueChoice = "출하예정표자료";
    q.sortBy = "거래처명";
    rs = productStatusIssues(*db, q);
    EXPECT_EQ(column(rs, "CUST_NM"), (QStringList{"C1건설", "C1건설", "나건설"}));
    // The plans are named C1건설, so the match has to come from the code after the slash and not
    // from the name 가건설.
    q.customer = "가건설/C1";
    EXPECT_EQ(column(productStatusIssues(*db, q), "ORD_NO"), (QStringList{"3", "1"}));
}

TEST_P(ProductStatusListTest, CalendarMarksAndDeletes)
{
    fillMay();
    // The last argument picks the month, given as a full date or as year and month. A day is
    // marked once however many deliveries it has, and the query's own May period does not limit
    // the marks, as the April call below shows.
    EXPECT_EQ(productStatusDayMarks(*db, query("제품내부"), "2026-05-17"), (QStringList{"2026-05-04", "2026-05-20"}));
    EXPECT_EQ(productStatusDayMarks(*db, query("제품외부"), "2026-05"), QStringList{"2026-05-04"});
    EXPECT_EQ(productStatusDayMarks(*db, query("제품내부"), "2026-04"), QStringList{"2026-04-30"});

    // A ticked lot goes with its strengths; a ticked issue row (no lot code) takes its record and lots.
    const qcdb::RowSet inside = productStatusLots(*db, query("제품내부"));
    // Each entry pairs a record code with a lot code. Row 0 is lot 2605040011; its neighbour
    // 2605040012 in the same record has to stay listed.
    ASSERT_TRUE(productLotsDelete(*db, kDept, kSite, kProduct, "제품내부",
                                  {{inside.text(0, "IN_CD"), inside.text(0, "LOT_IN_CD")}})
                    .ok());
    EXPECT_EQ(column(productStatusLots(*db, query("제품내부")), "LOT_NO"),
              (QStringList{"2605040012", "2605040021", "2605200011"}));

    StatusListQuery q = query("제품외부");
    q.issueChoice = "발행";
    const qcdb::RowSet issued = productStatusIssues(*db, q);
    // Must hold before row 0 is used below, since its IN_CD decides which record is deleted.
    ASSERT_EQ(issued.size(), 1);
    ASSERT_TRUE(productLotsDelete(*db, kDept, kSite, kProduct, "제품외부", {{issued.text(0, "IN_CD"), ""}}).ok());
    EXPECT_EQ(productStatusIssues(*db, q).size(), 0);
    // Counts in the lot table itself, because lots left behind without their record would not show
    // in the issue list.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCD_0001_LOT WHERE IN_CD = ?", {issued.text(0, "IN_CD")}).toInt(), 0);
    // The internal record of that day shares order and lot numbers with the deleted one and must
    // keep its lots.
    EXPECT_EQ(productStatusLots(*db, query("제품내부")).size(), 3);
}

// The lists read a lot's strength means from the lot row, a copy its sheet's save keeps: a changed mean, a sheet row
// emptied, a mean of another age added, and a value the document itself carries for the copy (never stored).
TEST_P(ProductStatusListTest, StrengthMeansFollowTheSheetsSaved)
{
    fillMay();
    // The document as read is kept unchanged beside the edited copy, because the save below takes
    // both.
    const ProductDay loaded = productDayRead(*db, kDept, kSite, kProduct, "2026-05-04", "제품내부");
    ProductDay day = loaded;
    // Changes the mean in the row of the given code, or appends a row when the lot has none. Lot
    // 2605040012 was saved without strengths, so its 00_AVG takes the appending path.
    auto setMean = [](ProductLot& l, const QString& code, const QString& value) {
        for (ProductStrengthRow& r : l.strength)
            if (r.insptCd == code) {
                r.cells.set("NAVG", value);
                return;
            }
        ProductStrengthRow r{code, {}};
        r.cells.set("NAVG", value);
        l.strength << r;
    };
    for (ProductDelivery& d : day.deliveries)
        for (ProductLot& l : d.lots) {
            const QString no = l.cells.value("LOT_NO");
            if (no == "2605040011") {
                setMean(l, "28_AVG", "26.10");
                // If the save took this cell instead of the sheet row, the list would show 99.9
                // rather than the expected 26.10.
                l.cells.set("KANGDO28_AVG", "99.9");
            } else if (no == "2605040012") {
                setMean(l, "00_AVG", "17.40");
            } else if (no == "2605040021") {
                setMean(l, "28_AVG", "");
            } else {
                // The unnumbered lot is skipped before the marking below and so goes into the save
                // unedited.
                continue;
            }
            // Lot and delivery are both marked, as in the helpers that build new ones, so that the
            // edit is part of what is saved.
            l.marked = true;
            d.marked = true;
        }
    ASSERT_TRUE(productDaySave(*db, day, false, &loaded).ok());

    const qcdb::RowSet inside = productStatusLots(*db, query("제품내부"));
    EXPECT_EQ(column(inside, "LOT_NO"), (QStringList{"2605040011", "2605040012", "2605040021", "2605200011"}));
    // Lot by lot: 25.30 became 26.10, the second never had a 28-day mean, 23.10 was emptied, and
    // the last belongs to another day.
    EXPECT_EQ(column(inside, "KANGDO28_AVG"), (QStringList{"26.10", "", "", ""}));
    EXPECT_EQ(column(inside, "KANGDO00_AVG"), (QStringList{"", "17.40", "", ""}));
    // The external record of the same day keeps its own sheets and means.
    EXPECT_EQ(column(productStatusLots(*db, query("제품외부")), "KANGDO28_AVG"), QStringList{"25.30"});
}

// A database written before the lot rows kept their means gets them when it is opened by this version.
TEST_P(ProductStatusListTest, StoredLotsGetTheirMeansOnUpgrade)
{
    fillMay();
    // With both columns dropped the copied means are gone, so the values expected at the end can
    // come just from the stored strength rows.
    for (const char* c : {"KANGDO28_AVG", "KANGDO00_AVG"})
        db->exec(QStringLiteral("ALTER TABLE QM_QCD_0001_LOT DROP COLUMN %1").arg(QLatin1String(c)));
    // Forgets that this schema file was applied; otherwise applySchema would pass over it and the
    // columns would stay missing.
    db->exec("DELETE FROM QC_SCHEMA_FILES WHERE FILE_NM LIKE '%1363_product_lot_strength_means.sql'");
    db->applySchema(qcdb::SchemaSet::Qc);
    EXPECT_EQ(column(productStatusLots(*db, query("제품내부")), "KANGDO28_AVG"),
              (QStringList{"25.30", "", "23.10", ""}));
}

// Each cell of the lists is the stored cell read row by row (the delivery's, its lot's, the day's option row), the
// 28-day test date the shipping date 28 days on, in both orders: Korean names, cells never typed (NULL), readings with
// and without a fraction. The rows as a RowSet hold the same texts.
TEST_P(ProductStatusListTest, ListsShowEachStoredCellAsTheRowsHoldIt)
{
    fillMay();
    // Delivery 4 is sent and delivery 5 is not, and delivery 5 has no customer either. Saved under
    // both kinds, they add three lots to the internal list but two to the external one.
    QList<ProductDelivery> more{delivery("4", "C3", "다건설 (주)", "2026-06-03"), delivery("5", "", "", "")};
    more[0].cells.set("FILD_NM", "세종시 현장");
    more[0].cells.set("SUSIN_NM", "감리단");
    more[0].lots << lot("2605110041", "24") << lot("2605110042", "");
    more[0].lots[0].cells.set("AIR_AVG", "4.5");
    more[0].lots[0].cells.set("CAR_NM", "경기 12가 3456");
    more[0].lots[1].cells.set("SLUMP_AVG", "");
    more[1].lots << lot("2605110051", "19.95");
    save("2026-05-11", "제품외부", more);
    save("2026-05-11", "제품내부", more);

    // The list's columns and where each comes from; INSPT_DT is reckoned.
    const QStringList option{"OPTION_NO", "OPTION_IN_CD"};
    const QStringList lotCells{"LOT_IN_CD",       "LOT_NO",       "LOT_SIZE",    "SLUMP_AVG",  "AIR_AVG",
                               "YUMHWAMUL_AVG",   "CAR_NM",       "ONDO",        "CHECK_TIME", "LOT_DECISION",
                               "KANGDO_DECISION", "KANGDO28_AVG", "KANGDO00_AVG"};
    int checked = 0;
    for (const QString kind : {"제품내부", "제품외부"})
        for (const QString order : {"출하일자", "거래처명"}) {
            StatusListQuery q = query(kind);
            q.sortBy = order;
            const StatusRows list = productStatusLots(*db, q);
            // The same result converted to a RowSet, so each cell below is compared in both forms.
            const qcdb::RowSet asRows = list;
            ASSERT_EQ(asRows.size(), list.size());
            ASSERT_EQ(asRows.columns, list.columns());
            for (int r = 0; r < list.size(); ++r) {
                const qcdb::RowSet m = db->select("SELECT * FROM QM_QCD_0001 WHERE IN_CD = ?", {list.text(r, "IN_CD")});
                const qcdb::RowSet l =
                    db->select("SELECT * FROM QM_QCD_0001_LOT WHERE LOT_IN_CD = ?", {list.text(r, "LOT_IN_CD")});
                // The option cells are held once per day and kind, so this row is found by those
                // two and not by a record code.
                const qcdb::RowSet t = db->select("SELECT * FROM QM_QCD_0001_MAIN WHERE ORD_DT = ? AND KIND = ?",
                                                  {list.text(r, "ORD_DT"), kind});
                ASSERT_EQ(m.size(), 1);
                ASSERT_EQ(l.size(), 1);
                ASSERT_EQ(t.size(), 1);
                for (int c = 0; c < list.columns().size(); ++c) {
                    const QString name = list.columns()[c];
                    // Picks the source by column name; a name in neither list is taken from the
                    // delivery row. A lot column added to the list must also be added to lotCells,
                    // or it is compared with the wrong table.
                    const QString stored = name == "INSPT_DT"        ? testDate(m.text(0, "ORD_DT"), 28)
                                           : option.contains(name)   ? t.text(0, name)
                                           : lotCells.contains(name) ? l.text(0, name)
                                                                     : m.text(0, name);
                    EXPECT_EQ(list.text(r, c), stored)
                        << kind.toStdString() << " row " << r << " " << name.toStdString();
                    EXPECT_EQ(list.text(r, name), stored);
                    EXPECT_EQ(asRows.text(r, c), stored);
                    ++checked;
                }
            }
        }
    // Seven internal lots (four from fillMay, three added) and three external ones, each in two
    // orders, make 20 rows of 30 columns, or 600 cells. The count keeps the loops from passing on
    // empty or shortened lists.
    EXPECT_EQ(checked, (7 + 7 + 3 + 3) * 30);

    const StatusRows outside = productStatusLots(*db, query("제품외부"));
    EXPECT_EQ(column(outside, "LOT_NO"), (QStringList{"2605040011", "2605110041", "2605110042"}));
    EXPECT_EQ(column(outside, "CUST_NM"), (QStringList{"나건설", "다건설 (주)", "다건설 (주)"}));
    EXPECT_EQ(column(outside, "SLUMP_AVG"), (QStringList{"150", "150", ""}));
    EXPECT_EQ(column(outside, "AIR_AVG"), (QStringList{"", "4.5", ""}));
    EXPECT_EQ(column(outside, "KANGDO28_AVG"), (QStringList{"25.30", "24", ""}));
    EXPECT_EQ(column(outside, "FILD_NM"), (QStringList{"", "세종시 현장", "세종시 현장"}));
    EXPECT_EQ(column(outside, "INSPT_DT"), (QStringList{"2026-06-01", "2026-06-08", "2026-06-08"}));
    EXPECT_TRUE(outside.text(0, "CD_DIV").isEmpty());
    // An unknown column name and a row past the end both read as empty text instead of failing.
    EXPECT_TRUE(outside.text(0, "NO_SUCH_COLUMN").isEmpty());
    EXPECT_TRUE(outside.text(99, "LOT_NO").isEmpty());

    // The issue list: the issued records as stored, the planned deliveries without one as planned.
    plan("2026-05-12", "7", "C4", "S1");
    StatusListQuery q = query("제품외부");
    q.issueChoice = "출하예정표자료";
    const StatusRows issues = productStatusIssues(*db, q);
    const qcdb::RowSet issuesAsRows = issues;
    ASSERT_EQ(issues.size(), 3);
    for (int r = 0; r < issues.size(); ++r) {
        // Issued records have a send date and plans have none, so an empty PRN_DT tells which
        // table the row's IN_CD belongs to.
        const bool planned = issues.text(r, "PRN_DT").isEmpty();
        const qcdb::RowSet stored = db->select(planned ? "SELECT * FROM QM_QCC_0001_ITEMS WHERE IN_CD = ?"
                                                       : "SELECT * FROM QM_QCD_0001 WHERE IN_CD = ?",
                                               {issues.text(r, "IN_CD")});
        ASSERT_EQ(stored.size(), 1);
        for (const QString name : {"ORD_DT", "ORD_NO", "CUST_NM", "FILD_NM", "SERKE_NO", "IN_CD", "ORDOUT_QT"}) {
            EXPECT_EQ(issues.text(r, name), stored.text(0, name)) << "row " << r << " " << name.toStdString();
            EXPECT_EQ(issuesAsRows.text(r, name), stored.text(0, name));
        }
    }
    // In date order: the records sent for 4 and 11 May, then the plan of 12 May.
    EXPECT_EQ(column(issuesAsRows, "ORD_NO"), (QStringList{"1", "4", "7"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ProductStatusListTest, ::testing::ValuesIn(qctest::testBackends()));

TEST(ProductStatusListLayout, VariantsColumnsAndCustomerText)
{
    EXPECT_EQ(statusListVariant("QCE_0004_01").kind, "확인외부");
    EXPECT_FALSE(statusListVariant("QCE_0004_01").issueList);
    const StatusListVariant issue = statusListVariant("QCD_0008_01");
    EXPECT_EQ(issue.kind, "제품외부");
    EXPECT_TRUE(issue.issueList);
    EXPECT_EQ(issue.reportFile, "레미콘제품검사현황2.fr3");
    EXPECT_EQ(statusListVariant("QCD_0002_01").reportFile, "레미콘제품검사현황.fr3");
    // A code without a status list gives a variant with an empty kind.
    EXPECT_EQ(statusListVariant("QCD_0001_01").kind, "");

    // Joins the column names in display order and marks hidden ones with a star, so that order and
    // visibility are compared in one text.
    const auto names = [](const StatusListVariant& v) {
        QStringList out;
        for (const StatusColumn& c : statusListColumns(v))
            out << c.name + (c.hidden ? "*" : "");
        return out.join(",");
    };
    EXPECT_EQ(names(statusListVariant("QCD_0002_01")),
              "삭제,ORD_DT,ORD_NO,CUST_NM,FILD_NM,SERKE_NO,SERKE_CD,BEAHAPBI,LOT_NO,LOT_SIZE,SLUMP_AVG,AIR_AVG,"
              "YUMHWAMUL_AVG,KANGDO28_AVG,KANGDO00_AVG,ONDO,CHECK_TIME,CAR_NM,INSPT_DT,DECISION,LOT_DECISION,"
              "KANGDO_DECISION,OPTION_NO,CD_DIV,IN_CD*,LOT_IN_CD*,OPTION_IN_CD*");
    EXPECT_EQ(names(issue), "삭제,PRN_GB,ORD_DT,PRN_DT,BALSONG_GB,ORD_NO,ORDOUT_QT,SUSIN_NM,CUST_NM,FILD_NM,SERKE_NO,"
                            "SERKE_CD,BEAHAPBI,CD_DIV,IN_CD*,OPTION_NO*,DECISION*");
    EXPECT_EQ(statusListColumns(issue).first().caption, "");

    EXPECT_EQ(customerFilter("가건설/C1"), (CustomerFilter{"C1", ""}));
    // The split is at the first slash, so everything after it is the code, further slashes
    // included.
    EXPECT_EQ(customerFilter("가/건설/C1"), (CustomerFilter{"건설/C1", ""}));
    EXPECT_EQ(customerFilter("가건설"), (CustomerFilter{"", "가건설"}));
    // Blanks alone count as no filter, neither code nor name.
    EXPECT_EQ(customerFilter("  "), CustomerFilter{});
}

} // namespace productstatustest

} // namespace shipping_product_status_list_test
