// The one writer of imported deliveries into the QC day plan's grid: which row a delivery lands in (plan number, else
// customer, site and design code, else the free row), what a shipped-quantity import leaves alone, the next plan
// number, names cut to 40 bytes, the mix and standards from the QC mix design, customers and sites found by the import
// and registered once by the day's save (an apostrophe in a name included), on every backend.
#include "shipping/dayplan/core/DayPlanMerge.h"
#include "DayPlanFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"

#include <QDate>

namespace dayplantest {
namespace shipping_day_plan_merge_test {
using namespace shipping;
namespace {

class DayPlanMergeTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerDayPlanProcedures();
        prepareQc(*db);
        plan = planGrid();
    }
    // The merge step's ten arguments.
    static DayPlanImportRow delivery(const QString& customer, const QString& site, const QString& code,
                                     const QString& mix, const QString& planned, const QString& shipped,
                                     const QString& planNo, const QString& b1 = {},
                                     DayPlanImportMode mode = DayPlanImportMode::Plan, bool match = true)
    {
        DayPlanImportRow r;
        r.mode = mode;
        r.customer = customer;
        r.site = site;
        r.designCode = code;
        r.mixCode = mix;
        r.plannedQt = planned;
        r.shippedQt = shipped;
        r.planNo = planNo;
        r.binder1 = b1;
        r.match = match;
        return r;
    }
    DayPlanMergeResult merge(const DayPlanImportRow& r) { return dayPlanMerge(*db, *plan, context(), r); }
    int dataRows() const { return plan->rowCount() - plan->fixedRows(); }
    int customers(const QString& name)
    {
        return db->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = ?", {name}).toInt();
    }
    std::unique_ptr<QcGridModel> plan;
};

TEST_P(DayPlanMergeTest, TheSameDayTwiceFindsItsRowsAndAddsNone)
{
    // With plan numbers: found by ORD_NO, written again.
    merge(delivery("가나건설", "아파트", "0123", "", "12", "0", "5", "FA"));
    merge(delivery("다라건설", "학교", "0457", "", "8", "0", "6"));
    ASSERT_EQ(dataRows(), 2);
    merge(delivery("가나건설", "아파트", "0123", "", "15", "3", "5", "FA"));
    merge(delivery("다라건설", "학교", "0457", "", "9", "1", "6"));
    ASSERT_EQ(dataRows(), 2);
    EXPECT_EQ(cell(*plan, "ORD_QT", 1), "15");
    EXPECT_EQ(cell(*plan, "ORDOUT_QT", 2), "1");

    // Without plan numbers: the rows get the next numbers and are found again by customer, site and design code; a
    // delivery of another design code at the same site is another row.
    plan = planGrid();
    merge(delivery("가나건설", "아파트", "0123", "", "12", "0", ""));
    merge(delivery("가나건설", "아파트", "0457", "", "4", "0", ""));
    EXPECT_EQ(cell(*plan, "ORD_NO", 1), "1");
    EXPECT_EQ(cell(*plan, "ORD_NO", 2), "2");
    merge(delivery("가나건설", "아파트", "0457", "", "6", "0", ""));
    ASSERT_EQ(dataRows(), 2);
    EXPECT_EQ(cell(*plan, "ORD_QT", 2), "6");
    EXPECT_EQ(cell(*plan, "ORD_NO", 2), "2") << "a row's plan number is never overwritten";

    // A source that never matches appends every delivery again.
    merge(delivery("가나건설", "아파트", "0457", "", "6", "0", "", {}, DayPlanImportMode::Plan, false));
    EXPECT_EQ(dataRows(), 3);
    EXPECT_EQ(cell(*plan, "ORD_NO", 3), "3");
}

TEST_P(DayPlanMergeTest, AShippedQuantityImportChangesOnlyTheShippedQuantityOfAKnownRow)
{
    merge(delivery("가나건설", "아파트", "0123", "", "12", "0", "5", "FA"));
    // QC's own work on the row since: ticked, a binder and a note.
    plan->setChecked(Grid_ColByName(*plan, "CHK"), 1, true);
    setCell(*plan, "CHK_STR", 1, "Y");
    setCell(*plan, "B2", 1, "SLAG");
    setCell(*plan, "REMARK", 1, "확인");
    plan->clearChangedMarks();

    merge(delivery("바뀐건설", "바뀐현장", "0457", "9-9-9", "99", "7.5", "5", "GGBS", DayPlanImportMode::Shipped));
    ASSERT_EQ(dataRows(), 1);
    EXPECT_EQ(cell(*plan, "ORDOUT_QT", 1), "7.5");
    EXPECT_TRUE(plan->changedMark(1));
    const struct
    {
        const char* column;
        const char* kept;
    } kept[] = {{"CUST_NM", "가나건설"}, {"FILD_NM", "아파트"}, {"SERKE_CD", "0123"}, {"BEAHAPBI", "25-24-150"},
                {"ORD_QT", "12"},        {"B1", "FA"},          {"B2", "SLAG"},       {"REMARK", "확인"},
                {"CHK_STR", "Y"}};
    for (const auto& k : kept)
        EXPECT_EQ(cell(*plan, k.column, 1), QString::fromUtf8(k.kept)) << k.column;
    EXPECT_TRUE(ticked(*plan, "CHK", 1));

    // A plan number the grid does not have becomes a full row, unchecked.
    merge(delivery("마바건설", "공장", "0457", "", "20", "4", "6", "", DayPlanImportMode::Shipped));
    ASSERT_EQ(dataRows(), 2);
    EXPECT_EQ(cell(*plan, "CUST_NM", 2), "마바건설");
    EXPECT_EQ(cell(*plan, "ORD_QT", 2), "20");
    EXPECT_EQ(cell(*plan, "CHK_STR", 2), "N");
    EXPECT_FALSE(ticked(*plan, "CHK", 2));
}

TEST_P(DayPlanMergeTest, APlanRowIsRefilledUncheckedAndKeepsWhatTheImportDoesNotBring)
{
    merge(delivery("가나건설", "아파트", "0123", "", "12", "0", "5", "FA"));
    plan->setChecked(Grid_ColByName(*plan, "CHK"), 1, true);
    setCell(*plan, "CHK_STR", 1, "Y");
    setCell(*plan, "B3", 1, "CaCO3");
    setCell(*plan, "INFILD_NM", 1, "1공구");
    merge(delivery("가나건설", "아파트", "0457", "", "14", "2", "5", "GGBS"));
    EXPECT_EQ(cell(*plan, "CHK_STR", 1), "N") << "a changed delivery is confirmed again";
    EXPECT_FALSE(ticked(*plan, "CHK", 1));
    EXPECT_FALSE(ticked(*plan, "삭제", 1));
    EXPECT_EQ(cell(*plan, "SERKE_CD", 1), "0457");
    EXPECT_EQ(cell(*plan, "BEAHAPBI", 1), "25-30-180");
    EXPECT_EQ(cell(*plan, "B1", 1), "GGBS");
    EXPECT_EQ(cell(*plan, "B3", 1), "CaCO3");
    EXPECT_EQ(cell(*plan, "INFILD_NM", 1), "1공구");
}

TEST_P(DayPlanMergeTest, TheMixComesFromTheQcDesignUnderTheReferenceNumber)
{
    const struct
    {
        const char* code;
        const char* argMix;
        const char* mix;
        const char* concrete;
        const char* air;
        const char* slump;
        const char* chloride;
        const char* planned = nullptr; // SERKE_CD of the row when it is not the source's code
    } cases[] = {
        // A design of the reference number: its mix and standards, whatever the source said.
        {"0123", "99-99-99", "25-24-150", "보통콘크리트", "4.5 ± 1.5", "150 ± 25", "0.30 이하"},
        {"0457", "", "25-30-180", "보통콘크리트", "4.5 ± 1.5", "180 ± 25", "0.30 이하"},
        // The same design written without (or with more) leading zeros: found, and the row keeps the design's own
        // code, which every reader of the plan joins the design by.
        {"123", "99-99-99", "25-24-150", "보통콘크리트", "4.5 ± 1.5", "150 ± 25", "0.30 이하", "0123"},
        {"000457", "", "25-30-180", "보통콘크리트", "4.5 ± 1.5", "180 ± 25", "0.30 이하", "0457"},
        // An unknown design code (0123 of another number is not it): the source's mix, no standards.
        {"0999", "25-18-80", "25-18-80", "", "", "", ""},
        // No design code: the source's mix as well, though the lookup under "0" found a design whose standards the
        // row takes.
        {"", "25-18-80", "25-18-80", "보통콘크리트", "4.5 ± 1.5", "100 ± 25", "0.30 이하"},
    };
    int planNo = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int row =
            merge(delivery("가나건설", "아파트", c.code, c.argMix, "1", "0", QString::number(planNo++))).row;
        EXPECT_EQ(cell(*plan, "SERKE_NO", row), kRefNo);
        EXPECT_EQ(cell(*plan, "SERKE_CD", row), QString::fromUtf8(c.planned ? c.planned : c.code));
        EXPECT_EQ(cell(*plan, "BEAHAPBI", row), QString::fromUtf8(c.mix));
        EXPECT_EQ(cell(*plan, "CON_GB", row), QString::fromUtf8(c.concrete));
        EXPECT_EQ(cell(*plan, "AIR_GM", row), QString::fromUtf8(c.air));
        EXPECT_EQ(cell(*plan, "SLUMP_ST", row), QString::fromUtf8(c.slump));
        EXPECT_EQ(cell(*plan, "YUMHWAMUL_ST", row), QString::fromUtf8(c.chloride));
    }
}

// An import reads each design number's designs once (a plant's number holds hundreds of codes) and keeps them for its
// deliveries: deliveries of two numbers in turns, their codes written with and without leading zeros, each find their
// own number's design, and a code one number lacks takes the source's mix though the other number has it.
TEST_P(DayPlanMergeTest, OneImportsDeliveriesOfSeveralDesignNumbersFindTheirOwnDesigns)
{
    const DayPlanContext ctx = context();
    const struct
    {
        const char* designNo; // none: the reference number
        const char* code;
        const char* mix;
    } cases[] = {
        {nullptr, "0123", "25-24-150"},  {"OTHER-2", "123", "25-21-120"},  {nullptr, "123", "25-24-150"},
        {"OTHER-2", "0457", "25-18-80"}, {nullptr, "000457", "25-30-180"}, {"OTHER-2", "0123", "25-21-120"},
    };
    int planNo = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.designNo ? c.designNo : "REF-1") + " " + c.code);
        DayPlanImportRow r = delivery("가나건설", "아파트", c.code, "25-18-80", "1", "0", QString::number(planNo++));
        if (c.designNo)
            r.designNo = QString::fromLatin1(c.designNo);
        const int row = dayPlanMerge(*db, *plan, ctx, r).row;
        EXPECT_EQ(cell(*plan, "SERKE_NO", row), c.designNo ? QString::fromLatin1(c.designNo) : kRefNo);
        EXPECT_EQ(cell(*plan, "BEAHAPBI", row), QString::fromUtf8(c.mix));
    }
}

// The account of an import: a confirmed row found again loses its confirmation by name, its customer and site
// replaced are named with what they were, the customers and sites the save registers are listed, and an air standard
// the product inspection cannot judge is pointed out while one of the row's own centre keeps its tolerance.
TEST_P(DayPlanMergeTest, TheImportAccountsForWhatItChanged)
{
    merge(delivery("가나건설", "아파트", "0123", "", "12", "0", "5"));
    ASSERT_EQ(dataRows(), 1);
    setCell(*plan, "CHK_STR", 1, "Y");
    setCell(*plan, "AIR_GM", 1, "4.5 ± 1.5");

    DayPlanImportRow again = delivery("가나건설(주)", "아파트", "0123", "", "12", "0", "5");
    again.cells = {{"AIR_GM", "4.5"}};
    DayPlanImportRow added = delivery("다라건설", "학교", "0123", "", "8", "0", "6");
    added.cells = {{"AIR_GM", "6%"}};
    const QList<DayPlanMergeResult> merged = {merge(again), merge(added)};
    ASSERT_EQ(dataRows(), 2);
    EXPECT_FALSE(merged[0].added);
    EXPECT_TRUE(merged[0].unconfirmed);
    EXPECT_EQ(cell(*plan, "CHK_STR", 1), "N");
    EXPECT_EQ(cell(*plan, "AIR_GM", 1), "4.5 ± 1.5") << "the tolerance the row had stays";
    EXPECT_TRUE(merged[1].added);
    EXPECT_FALSE(merged[1].unconfirmed);
    EXPECT_EQ(cell(*plan, "AIR_GM", 2), "6");
    EXPECT_EQ(dayPlanImportSummary(merged),
              QStringLiteral("출하예정표를 가져왔습니다: 추가 1건, 수정 1건. 저장해야 반영됩니다.\n"
                             "체크가 해제된 예정(확인 후 다시 체크하세요): 5 가나건설(주)\n"
                             "거래처/납품처가 바뀐 예정: 5 가나건설/아파트 → 가나건설(주)/아파트\n"
                             "저장할 때 등록할 거래처: 가나건설(주), 다라건설\n"
                             "저장할 때 등록할 납품처: 가나건설(주)/아파트, 다라건설/학교\n"
                             "공기량기준에 허용차가 없어 판정할 수 없는 예정: 6 (6)"));

    // The same deliveries once more: nothing new is registered, and the shipped-quantity import counts apart.
    const QList<DayPlanMergeResult> shipped = {
        merge(delivery("가나건설(주)", "아파트", "0123", "", "12", "4", "5", {}, DayPlanImportMode::Shipped))};
    EXPECT_EQ(dayPlanImportSummary(shipped),
              QStringLiteral("출하예정표를 가져왔습니다: 출하량 수정 1건. 저장해야 반영됩니다."));
    EXPECT_EQ(dayPlanImportSummary({}), QString());
}

// A mix row is a design only under its own design header: one of another product (or site) that happens to carry
// the same design key is not its header, so a row left behind by a deleted design gives no mix.
TEST_P(DayPlanMergeTest, AMixRowWithoutItsOwnDesignHeaderGivesNoMix)
{
    db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
             "BEAHAPBI) VALUES (?, ?, '9', 'D1', 'D1-0777', ?, '0777', '25-27-150')",
             {kDept, kSite, kRefNo});
    const int row = merge(delivery("가나건설", "아파트", "0777", "25-18-80", "1", "0", "1")).row;
    EXPECT_EQ(cell(*plan, "BEAHAPBI", row), "25-18-80");
    EXPECT_EQ(cell(*plan, "SLUMP_ST", row), "");
}

TEST_P(DayPlanMergeTest, TheFreeRowIsTakenFirstAndTheNextPlanNumberFollowsTheLargest)
{
    // The day's one empty row takes the first delivery; a typed plan number of it stays.
    setCell(*plan, "ORD_NO", 1, "40");
    EXPECT_EQ(merge(delivery("가나건설", "아파트", "0123", "", "1", "0", "")).row, 1);
    EXPECT_EQ(cell(*plan, "ORD_NO", 1), "40");
    EXPECT_EQ(dataRows(), 1);

    // Plan numbers that are no number are passed over; a decimal one counts by its whole part.
    const struct
    {
        QStringList numbers;
        const char* next;
    } cases[] = {
        {{}, "1"}, {{""}, "1"}, {{"3", "x", "12", ""}, "13"}, {{"7.5", "A-3"}, "8"}, {{" 9 ", "-4"}, "10"},
    };
    for (const auto& c : cases) {
        const auto g = planGrid();
        g->setRowCount(1 + std::max<int>(1, int(c.numbers.size())));
        for (int i = 0; i < c.numbers.size(); ++i)
            setCell(*g, "ORD_NO", 1 + i, c.numbers[i]);
        EXPECT_EQ(dayPlanNextPlanNo(*g), QString::fromUtf8(c.next)) << c.numbers.join('|').toStdString();
    }

    // A checked first row is no free row: the next delivery is appended with unticked boxes.
    setCell(*plan, "CHK_STR", 1, "Y");
    plan->setChecked(Grid_ColByName(*plan, "CHK"), 1, true);
    const int row =
        merge(delivery("다라건설", "학교", "0457", "", "1", "0", "", {}, DayPlanImportMode::Plan, false)).row;
    EXPECT_EQ(row, 2);
    EXPECT_EQ(cell(*plan, "ORD_NO", 2), "41");
    EXPECT_TRUE(plan->hasCheckBox(Grid_ColByName(*plan, "삭제"), 2));
    EXPECT_FALSE(ticked(*plan, "CHK", 2));
}

TEST_P(DayPlanMergeTest, NamesAreCutTo40BytesAndRegisteredOnce)
{
    const QString ascii41 = QString(41, u'A');
    const QString korean21 = QString(21, u'가');           // 42 bytes
    const QString split = "a" + QString(20, u'나');        // 41 bytes: the cut would halve the last character
    const QString padded = "  " + QString(40, u'B') + "C"; // blanks around go first
    const struct
    {
        QString name;
        QString stored;
    } cases[] = {{ascii41, QString(40, u'A')},
                 {korean21, QString(20, u'가')},
                 {split, "a" + QString(19, u'나')},
                 {padded, QString(40, u'B')}};
    for (const auto& c : cases)
        EXPECT_EQ(dayPlanName(c.name), c.stored) << c.name.toStdString();

    // The cut name is what the row, the search and the registration see: the same long name twice is one row and one
    // customer.
    merge(delivery(korean21, ascii41, "0123", "", "1", "0", ""));
    merge(delivery(korean21, ascii41, "0123", "", "2", "0", ""));
    ASSERT_EQ(dataRows(), 1);
    EXPECT_EQ(cell(*plan, "CUST_NM", 1), QString(20, u'가'));
    EXPECT_EQ(cell(*plan, "FILD_NM", 1), QString(40, u'A'));
    EXPECT_EQ(cell(*plan, "ORD_QT", 1), "2");
    EXPECT_EQ(customers(QString(20, u'가')), 0) << "registered by the save";
    const DaySaved saved = saveDay(*db, *plan);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(customers(QString(20, u'가')), 1);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST_FILD WHERE FILD_NM = ?", {QString(40, u'A')}).toInt(), 1);
}

TEST_P(DayPlanMergeTest, CustomersAndSitesAreFoundOrRegisteredWithTheirCodes)
{
    // Known under the same name in another department: reused with its code.
    db->exec(
        "INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM) VALUES ('999999999', '00009', '77', '가나건설')");
    // Names with an apostrophe are values like any other.
    merge(delivery("가나건설", "O'Neil 현장", "0123", "", "1", "0", "1"));
    merge(delivery("D'Amico 건설", "현장'A", "0123", "", "1", "0", "2"));
    merge(delivery("D'Amico 건설", "현장'B", "0123", "", "1", "0", "3"));
    merge(delivery("D'Amico 건설", "현장'A", "0123", "", "1", "0", "4"));
    EXPECT_EQ(cell(*plan, "CUST_CD", 1), "77") << "found by the import";
    EXPECT_EQ(cell(*plan, "CUST_CD", 2), "") << "new: registered by the save";
    EXPECT_EQ(customers("D'Amico 건설"), 0);
    const DaySaved saved = saveDay(*db, *plan);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    const qcdb::RowSet rows = db->select("SELECT ORD_NO, CUST_CD, FILD_CD FROM QM_QCC_0001_ITEMS ORDER BY ORD_NO");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.text(0, "CUST_CD"), "77");
    const QString amico = rows.text(1, "CUST_CD");
    EXPECT_FALSE(amico.isEmpty());
    EXPECT_NE(amico, "77");
    for (int row : {2, 3})
        EXPECT_EQ(rows.text(row, "CUST_CD"), amico);
    EXPECT_EQ(customers("D'Amico 건설"), 1);
    EXPECT_NE(rows.text(1, "FILD_CD"), rows.text(2, "FILD_CD"));
    EXPECT_EQ(rows.text(1, "FILD_CD"), rows.text(3, "FILD_CD"));
    const qcdb::RowSet site = db->select(
        "SELECT 부문코드, SUBSITE_CD, CUST_CD, CUST_NM, IN_DATE, UYN FROM QM_CUST_FILD WHERE FILD_NM = ?", {"현장'A"});
    ASSERT_EQ(site.size(), 1);
    EXPECT_EQ(site.text(0, "CUST_CD"), amico);
    EXPECT_EQ(site.text(0, "CUST_NM"), "D'Amico 건설");
    EXPECT_EQ(site.text(0, "부문코드"), kDept);
    EXPECT_EQ(site.text(0, "IN_DATE"), QDate::currentDate().toString("yyyy-MM-dd")) << "the day of the save";
    EXPECT_EQ(site.text(0, "UYN"), "Y");
    EXPECT_EQ(db->scalar("SELECT CUST_KIND FROM QM_CUST WHERE CUST_NM = ?", {"D'Amico 건설"}).toString(), "영업");
}

TEST_P(DayPlanMergeTest, ANumberingNotSetUpIsToldAndTheImportGoesOn)
{
    db->exec("DELETE FROM BSSEQUENCE WHERE PROG_CD = 'QB_QMCUST'");
    const DayPlanMergeResult r = merge(delivery("새건설", "새현장", "0123", "", "1", "0", "1"));
    EXPECT_EQ(r.messages, QStringList{"프로그램이 등록되어있지 않습니다."})
        << "the customer's only: no site without it";
    EXPECT_EQ(cell(*plan, "CUST_CD", 1), "");
    EXPECT_EQ(cell(*plan, "CUST_NM", 1), "새건설");
    EXPECT_EQ(customers("새건설"), 0);
    // The next delivery is written all the same, and the save stores the name without a code.
    merge(delivery("새건설", "새현장", "0457", "", "1", "0", "2"));
    EXPECT_EQ(cell(*plan, "BEAHAPBI", 2), "25-30-180");
    const DaySaved saved = saveDay(*db, *plan);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(customers("새건설"), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS WHERE CUST_NM = '새건설' AND CUST_CD IS NULL").toInt(),
              2);
}

QC_INSTANTIATE_DB_SUITE(DayPlanMergeTest);

} // namespace
} // namespace shipping_day_plan_merge_test
} // namespace dayplantest
