// A product-inspection day holds several deliveries, each with its own lots: what the user does on one of them is
// saved under that one and leaves every other record's rows exactly as they were, and every certificate shows each
// lot with its own delivery's data. The demo day 2026-03-10: delivery 1 (대림건설, 25-24-150) with a passing and a
// pending lot, delivery 2 (금강종합건설, 25-27-150) with a failing lot; the user's clicks are made with the mouse,
// so that a tick or a click moves the selection as it does at the desk.
#include "ProductDemoDayFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>

namespace shipping_product_day_neighbours_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace productneighbourstest {

using productdemoday::kD;
using productdemoday::kDay;
using productdemoday::kP;
using productdemoday::kS;
using productdemoday::ProductDemoDayFixture;

const QString kFirst = u"QCD1DEMO0310000000001"_s, kSecond = u"QCD1DEMO0310000000002"_s;

// What a certificate must show of one stored lot: its own values and its own delivery's.
struct LotFacts
{
    QString lotNo, mix, customer, site, decision, mean28, n1;
};

class ProductDayNeighbours : public ProductDemoDayFixture
{
protected:
    QString programFolder() const override { return u"product-neighbours"_s; }
    TFQCD_0001_01* form() const { return static_cast<TFQCD_0001_01*>(m_form); }

    QString stored(const char* table, const char* column, const char* key, const QString& code)
    {
        return raw
            ->select(u"SELECT "_s + QString::fromUtf8(column) + u" FROM "_s + QString::fromUtf8(table) + u" WHERE "_s +
                         QString::fromUtf8(key) + u" = ?"_s,
                     {code})
            .text(0, 0);
    }
    // The stored lots of these deliveries in lot-number order, with what a certificate must show of each.
    QList<LotFacts> storedLots(const QStringList& inCodes)
    {
        QList<LotFacts> out;
        for (const QString& inCd : inCodes) {
            const qcdb::RowSet rs = raw->select(
                u"SELECT L.LOT_NO, M.BEAHAPBI, M.CUST_NM, M.FILD_NM, L.LOT_DECISION, L.KANGDO_DECISION, "
                u"(SELECT K.NAVG FROM QM_QCD_0001_KANGDO K WHERE K.LOT_IN_CD = L.LOT_IN_CD AND K.INSPT_CD = '28_AVG') "
                u"AS MEAN28, (SELECT K.N1 FROM QM_QCD_0001_KANGDO K WHERE K.LOT_IN_CD = L.LOT_IN_CD AND "
                u"K.INSPT_CD = '28_1') AS N1 FROM QM_QCD_0001_LOT L JOIN QM_QCD_0001 M ON M.IN_CD = L.IN_CD "
                u"WHERE M.IN_CD = ? AND COALESCE(L.LOT_NO, '') <> ''"_s,
                {inCd});
            for (int i = 0; i < rs.size(); ++i)
                out << LotFacts{rs.text(i, 0),
                                rs.text(i, 1),
                                rs.text(i, 2),
                                rs.text(i, 3),
                                Lot_Decision(rs.text(i, 4), rs.text(i, 5)),
                                rs.text(i, 6),
                                rs.text(i, 7)};
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const LotFacts& a, const LotFacts& b) { return a.lotNo < b.lotNo; });
        return out;
    }

    void type(QcGrid* g, const char* column, int row, const QString& text)
    {
        QcGridModel& m = *g->model();
        const int col = Grid_ColByName(m, QString::fromUtf8(column));
        ASSERT_GE(col, 0) << column;
        g->setFocus();
        ASSERT_TRUE(m.setCurrentCell(col, row)) << column;
        g->showEditor(&text);
        ASSERT_TRUE(g->isEditing()) << column;
        ASSERT_TRUE(g->commitEdit());
    }
};

// For each delivery of the day: an edit on it (the non-conformance entry confirmed as the dialog proposes it, a
// reading, a strength), then the day left the way the user leaves it (a click on the other delivery, which saves
// the row being left without a word, or 저장), with and without a re-import of the day plan first. The edit is
// stored under its own delivery, which keeps its lots; the other delivery's rows are byte-for-byte as before.
TEST_P(ProductDayNeighbours, ASaveWritesOnlyTheDeliveryEdited)
{
    // The plan as the deliveries were taken from it (with their quantities), so that a re-import changes no value.
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET ORDOUT_QT = ORD_QT WHERE ORD_DT = ?", {kDay});
    enum class Edit { NonConformance, Reading, Strength };
    enum class Leave { ClickOther, SaveButton };
    struct Case
    {
        const char* name;
        int row; // the delivery edited (1 or 2)
        Edit edit;
        Leave leave;
        bool reimport;
    };
    const Case cases[] = {
        {"delivery 1, 불합격처리 confirmed, click delivery 2", 1, Edit::NonConformance, Leave::ClickOther, false},
        {"delivery 2, 불합격처리 confirmed, click delivery 1", 2, Edit::NonConformance, Leave::ClickOther, false},
        {"delivery 1, reading typed, click delivery 2", 1, Edit::Reading, Leave::ClickOther, false},
        {"delivery 2, reading typed, 저장", 2, Edit::Reading, Leave::SaveButton, false},
        {"delivery 1, strength typed, 저장", 1, Edit::Strength, Leave::SaveButton, false},
        {"delivery 2, strength typed, click delivery 1", 2, Edit::Strength, Leave::ClickOther, false},
        {"re-import, delivery 2, reading typed, 저장", 2, Edit::Reading, Leave::SaveButton, true},
        {"re-import, delivery 1, 불합격처리 confirmed, click delivery 2", 1, Edit::NonConformance, Leave::ClickOther,
         true},
        {"re-import, delivery 2, strength typed, click delivery 1", 2, Edit::Strength, Leave::ClickOther, true},
    };
    const QStringList firstLots = lotsOf(kFirst), secondLots = lotsOf(kSecond);
    ASSERT_EQ(firstLots.size(), 2);
    ASSERT_EQ(secondLots.size(), 1);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString own = c.row == 1 ? kFirst : kSecond, other = c.row == 1 ? kSecond : kFirst;
        const QStringList ownLots = c.row == 1 ? firstLots : secondLots;
        const QStringList otherLots = c.row == 1 ? secondLots : firstLots;
        const QStringList otherBefore = recordRows(other, otherLots);
        if (c.edit == Edit::NonConformance) // the date the dialog proposes makes the entry an edit
            raw->exec("UPDATE QM_QCD_0001 SET NPASS_DT = NULL WHERE IN_CD = ?", {own});
        auto* f = open();
        ASSERT_EQ(f->day().deliveries.size(), 2);
        if (c.reimport) {
            f->Btn_OrdLoadClick();
            ASSERT_EQ(f->day().deliveries.size(), 2);
        }
        click(f->in_b_gr, "CUST_NM", c.row);
        ASSERT_EQ(f->selectedDelivery(), c.row - 1);
        const QString typed = QString::number(20 + ++n);
        switch (c.edit) {
        case Edit::NonConformance:
            // 확인 on what the dialog proposes: today's date when the row has none.
            answers.dialogs([](QDialog* d) {
                if (auto* np = qobject_cast<TFQCD_0001_01_NPASS*>(d); np && np->value(u"NPASS_DT"_s).isEmpty())
                    np->setValue(u"NPASS_DT"_s, u"2026-03-10"_s);
                return int(QDialog::Accepted);
            });
            ASSERT_TRUE(f->NpassButton->isVisibleTo(f));
            f->NpassButton->click();
            break;
        case Edit::Reading:
            type(f->in_a_gr, "ONDO", 1, typed);
            break;
        case Edit::Strength:
            type(f->kangdoGrids[0], "N2", 1, typed + u".5"_s);
            break;
        }
        ASSERT_TRUE(f->isModified());
        MessageBox::clear();
        if (c.leave == Leave::ClickOther) {
            click(f->in_b_gr, "CUST_NM", c.row == 1 ? 2 : 1);
            EXPECT_EQ(f->selectedDelivery(), c.row == 1 ? 1 : 0);
            // The lot grid shows the lots of the delivery clicked.
            EXPECT_EQ(f->day().deliveries[f->selectedDelivery()].cells.value(u"IN_CD"_s), other);
        } else {
            f->Btn_Save->click();
        }
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
        EXPECT_FALSE(f->isModified());

        // The edit is stored, under its own delivery.
        switch (c.edit) {
        case Edit::NonConformance:
            EXPECT_EQ(stored("QM_QCD_0001", "NPASS_DT", "IN_CD", own), u"2026-03-10"_s);
            break;
        case Edit::Reading:
            EXPECT_EQ(stored("QM_QCD_0001_LOT", "ONDO", "LOT_IN_CD", ownLots[0]), typed);
            break;
        case Edit::Strength:
            EXPECT_EQ(
                raw->select(u"SELECT N2, IN_CD FROM QM_QCD_0001_KANGDO WHERE LOT_IN_CD = ? AND INSPT_CD = '28_1'"_s,
                            {ownLots[0]})
                    .text(0, 0),
                typed + u".5"_s);
            break;
        }
        EXPECT_EQ(lotsOf(own), ownLots);
        EXPECT_EQ(lotsOf(other), otherLots);
        for (const QString& lot : ownLots)
            EXPECT_EQ(stored("QM_QCD_0001_LOT", "IN_CD", "LOT_IN_CD", lot), own);
        EXPECT_EQ(recordRows(other, otherLots), otherBefore);
    }
}

// The internal certificate, for every choice of ticked deliveries (ticked with the mouse, which moves the selection)
// and whichever delivery is current when 출력 is pressed: every lot with a number of the ticked deliveries prints,
// in lot-number order, and each band shows its own lot and its own delivery as stored. The print leaves every lot
// under its delivery.
TEST_P(ProductDayNeighbours, InternalCertificateBandsShowTheirOwnLots)
{
    struct Case
    {
        const char* name;
        QList<int> ticked;
        int current;
    };
    const Case cases[] = {
        {"delivery 1 ticked, delivery 1 current", {1}, 1}, {"delivery 1 ticked, delivery 2 current", {1}, 2},
        {"delivery 2 ticked, delivery 1 current", {2}, 1}, {"both ticked, delivery 1 current", {1, 2}, 1},
        {"both ticked, delivery 2 current", {1, 2}, 2},    {"both ticked in reverse, delivery 2 current", {2, 1}, 2},
    };
    const QStringList firstLots = lotsOf(kFirst), secondLots = lotsOf(kSecond);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the day as the demo has it (no ticks stored).
        raw->exec("UPDATE QM_QCD_0001 SET PRN_CHK = NULL WHERE ORD_DT = ?", {kDay});
        auto* f = open();
        ASSERT_EQ(f->day().deliveries.size(), 2);
        for (int row : c.ticked)
            click(f->in_b_gr, "출력", row);
        click(f->in_b_gr, "CUST_NM", c.current);
        QStringList codes;
        for (int row : {1, 2})
            if (c.ticked.contains(row))
                codes << (row == 1 ? kFirst : kSecond);
        const QList<LotFacts> expected = storedLots(codes);
        ASSERT_FALSE(expected.isEmpty());

        previews = 0;
        MessageBox::clear();
        f->Btn_Print1->click();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
        ASSERT_EQ(previews, 1);
        ASSERT_EQ(shown->pageCount(), 1);
        for (int k = 1; k <= expected.size(); ++k) {
            const LotFacts& lot = expected[k - 1];
            SCOPED_TRACE(lot.lotNo.toStdString());
            ReportComponent& b = band(*shown, 0, k);
            EXPECT_EQ(tagged(b, u"로트번호"_s), lot.lotNo);
            EXPECT_EQ(tagged(b, u"배합비"_s), lot.mix);
            EXPECT_EQ(tagged(b, u"거래처"_s), lot.customer + u" / "_s + lot.site);
            EXPECT_EQ(tagged(b, u"판정"_s), lot.decision);
            EXPECT_EQ(tagged(b, u"강도28평균"_s), lot.mean28);
            if (!lot.n1.isEmpty()) {
                EXPECT_EQ(tagged(b, u"강도281"_s), lot.n1);
            }
        }
        // Nothing more was printed: the band after the last holds no lot number of the day.
        if (expected.size() < 6) {
            EXPECT_FALSE(tagged(band(*shown, 0, int(expected.size()) + 1), u"로트번호"_s).startsWith(u"260310"_s));
        }
        EXPECT_EQ(lotsOf(kFirst), firstLots);
        EXPECT_EQ(lotsOf(kSecond), secondLots);
    }
}

// The external formats over three issued deliveries: the demo's (대림건설, its lot taken over from delivery 1),
// one for 금강종합건설 with its failing lot, and one without a lot. Every lot of the first two prints with its own
// delivery's data; the third is left out, named to the user, and its row stays exactly as it was (not issued).
TEST_P(ProductDayNeighbours, ExternalCertificatesLeaveOutADeliveryWithoutAJudgedLot)
{
    // The two deliveries added by hand, stored as the external form stores them.
    const ProductDay inside = productDayRead(*raw, kD, kS, kP, kDay, u"제품내부"_s);
    const ProductDay loaded = productDayRead(*raw, kD, kS, kP, kDay, u"제품외부"_s);
    ASSERT_EQ(loaded.deliveries.size(), 1);
    ProductDay outside = loaded;
    ProductDelivery kumkang = inside.deliveries[1];
    kumkang.cells.values.remove(u"IN_CD"_s);
    kumkang.cells.set(u"KIND"_s, u"제품외부"_s);
    kumkang.cells.set(u"IN_GB"_s, u"추가"_s);
    kumkang.cells.set(u"SUSIN_NM"_s, u"금강종합건설(주) 공무팀"_s);
    for (ProductLot& l : kumkang.lots) {
        l.cells.set(u"OLD_LOT_IN_CD"_s, l.cells.value(u"LOT_IN_CD"_s));
        l.cells.values.remove(u"LOT_IN_CD"_s);
        l.cells.values.remove(u"IN_CD"_s);
        l.marked = true;
    }
    kumkang.marked = true;
    ProductDelivery empty;
    for (const auto& [column, value] : {std::pair{"ORD_NO", "3"},
                                        {"ORD_DT", "2026-03-10"},
                                        {"KIND", "제품외부"},
                                        {"IN_GB", "추가"},
                                        {"CUST_NM", "한빛건설(주)"},
                                        {"FILD_NM", "세종 행복도시 현장"},
                                        {"BEAHAPBI", "25-24-150"},
                                        {"ORDOUT_QT", "30"}})
        empty.cells.set(QString::fromUtf8(column), QString::fromUtf8(value));
    empty.marked = true;
    outside.deliveries << kumkang << empty;
    ASSERT_TRUE(productDaySave(*raw, outside, false, &loaded).ok());
    const ProductDay issued = productDayRead(*raw, kD, kS, kP, kDay, u"제품외부"_s);
    ASSERT_EQ(issued.deliveries.size(), 3);
    // In list order: the lots print delivery by delivery, the one without a lot is left out.
    QString emptyCode, kumkangCode;
    QList<LotFacts> expected;
    int lotless = 0; // its row in the list
    for (int i = 0; i < issued.deliveries.size(); ++i) {
        const QString code = issued.deliveries[i].cells.value(u"IN_CD"_s);
        if (issued.deliveries[i].cells.value(u"ORD_NO"_s) == u"3") {
            emptyCode = code;
            lotless = i + 1;
            continue;
        }
        if (issued.deliveries[i].cells.value(u"ORD_NO"_s) == u"2")
            kumkangCode = code;
        expected += storedLots({code});
    }
    ASSERT_EQ(expected.size(), 2);
    ASSERT_FALSE(kumkangCode.isEmpty());
    const QStringList emptyBefore = recordRows(emptyCode, {});

    auto* f = open("QCD_0003_01");
    Grid_SetNamed(*f->in_t_gr->model(), u"PRN_DT"_s, u"2026-03-13"_s);
    for (int row : {1, 2, 3})
        click(f->in_b_gr, "출력", row);
    answers.dialogs(int(QDialog::Accepted));
    struct Format
    {
        const char* name;
        QPushButton* button;
        int perPage; // lots a page: 1 (a page each) or 4 (bands)
        bool strengths;
    };
    const Format formats[] = {{"external", f->Btn_OuntPrint1, 1, true},
                              {"external 2", f->Btn_OuntPrint2, 4, true},
                              {"intermediate", f->Btn_OuntPrint3, 1, false}};
    for (const Format& fmt : formats) {
        SCOPED_TRACE(fmt.name);
        // The print cleared the lot-less row's tick; the user ticks it again for the next format.
        if (!f->in_b_gr->model()->isChecked(Grid_ColByName(*f->in_b_gr->model(), u"출력"_s), lotless))
            click(f->in_b_gr, "출력", lotless);
        previews = 0;
        MessageBox::clear();
        fmt.button->click();
        const QStringList said = MessageBox::shownTexts();
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        EXPECT_TRUE(said[0].contains(u"예정No 3 한빛건설(주) / 세종 행복도시 현장"_s)) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(u"발행"_s)) << said[0].toStdString();
        ASSERT_EQ(previews, 1);
        ASSERT_EQ(shown->pageCount(), fmt.perPage == 1 ? 2 : 1);
        for (int i = 0; i < expected.size(); ++i) {
            const LotFacts& lot = expected[i];
            SCOPED_TRACE(lot.lotNo.toStdString());
            const int page = fmt.perPage == 1 ? i : 0;
            ReportComponent& p = *shown->page(page);
            ReportComponent& b = fmt.perPage == 1 ? p : band(*shown, 0, i + 1);
            EXPECT_EQ(tagged(b, u"로트번호"_s), lot.lotNo);
            EXPECT_EQ(tagged(b, u"배합명"_s), lot.mix);
            EXPECT_EQ(tagged(b, fmt.perPage == 1 ? u"로트판정"_s : u"판정"_s), lot.decision);
            if (fmt.strengths) {
                EXPECT_TRUE(tagged(b, u"강도28평균"_s).startsWith(lot.mean28))
                    << tagged(b, u"강도28평균"_s).toStdString();
            }
            if (fmt.perPage == 1 || i == 0) {
                // The page's own objects come from the delivery of its (first) lot.
                EXPECT_EQ(tagged(p, u"판매처"_s), lot.customer);
                EXPECT_EQ(tagged(p, u"현장명"_s), lot.site);
            }
        }
        EXPECT_EQ(recordRows(emptyCode, {}), emptyBefore);
        EXPECT_FALSE(f->in_b_gr->model()->isChecked(Grid_ColByName(*f->in_b_gr->model(), u"출력"_s), lotless));
    }
    // The issued deliveries kept their lots; the one without a lot is still not issued after the form is saved.
    f->Btn_Save2->click();
    EXPECT_EQ(recordRows(emptyCode, {}), emptyBefore);
    EXPECT_EQ(stored("QM_QCD_0001", "PRN_GB", "IN_CD", kumkangCode), u"발행"_s);
    EXPECT_EQ(stored("QM_QCD_0001", "PRN_DT", "IN_CD", kumkangCode), u"2026-03-13"_s);
    EXPECT_EQ(lotsOf(kumkangCode).size(), 1);
}

// Deleting one delivery of an external day: an unsaved edit on another delivery stays the user's unsaved input (the
// form says the day is modified and the next save stores it); an edit on the deleted delivery alone leaves nothing to
// save. The delete removes its own delivery and nothing else.
TEST_P(ProductDayNeighbours, ADeliveryDeleteKeepsAnotherDeliverysEditUnsaved)
{
    struct Case
    {
        const char* name;
        int edited; // the row whose recipient is typed; row 2 is deleted
    };
    const Case cases[] = {{"the delivery kept edited", 1}, {"the deleted delivery edited", 2}};
    const QStringList insideBefore = recordRows(kFirst, lotsOf(kFirst)) + recordRows(kSecond, lotsOf(kSecond));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second external delivery beside the demo's, stored as the external form stores a row added by hand.
        const ProductDay loaded = productDayRead(*raw, kD, kS, kP, kDay, u"제품외부"_s);
        ASSERT_EQ(loaded.deliveries.size(), 1);
        ProductDay outside = loaded;
        ProductDelivery added;
        for (const auto& [column, value] : {std::pair{"ORD_NO", "3"},
                                            {"ORD_DT", "2026-03-10"},
                                            {"KIND", "제품외부"},
                                            {"IN_GB", "추가"},
                                            {"CUST_NM", "한빛건설(주)"},
                                            {"FILD_NM", "세종 행복도시 현장"},
                                            {"BEAHAPBI", "25-24-150"},
                                            {"ORDOUT_QT", "30"}})
            added.cells.set(QString::fromUtf8(column), QString::fromUtf8(value));
        added.marked = true;
        outside.deliveries << added;
        ASSERT_TRUE(productDaySave(*raw, outside, false, &loaded).ok());
        const ProductDay before = productDayRead(*raw, kD, kS, kP, kDay, u"제품외부"_s);
        ASSERT_EQ(before.deliveries.size(), 2);
        const QString kept = before.deliveries[0].cells.value(u"IN_CD"_s);
        const QString gone = before.deliveries[1].cells.value(u"IN_CD"_s);
        const QStringList keptBefore = recordRows(kept, lotsOf(kept));

        auto* f = open("QCD_0003_01");
        ASSERT_EQ(f->day().deliveries.size(), 2);
        type(f->in_b_gr, "SUSIN_NM", c.edited, u"대림건설 공무팀"_s);
        ASSERT_TRUE(f->isModified());
        click(f->in_b_gr, "삭제", 2);
        MessageBox::clear();
        answers.boxes({MessageBox::Yes});
        f->Btn_Delete2->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"자료를 삭제하시겠습니까?"_s});
        ASSERT_EQ(f->day().deliveries.size(), 1);
        EXPECT_TRUE(raw->select(u"SELECT IN_CD FROM QM_QCD_0001 WHERE IN_CD = ?"_s, {gone}).rows.isEmpty());
        EXPECT_EQ(recordRows(kept, lotsOf(kept)), keptBefore);
        if (c.edited == 1) {
            // The edit of the delivery kept is still the user's unsaved input, and the next save stores it.
            EXPECT_EQ(f->day().deliveries[0].cells.value(u"SUSIN_NM"_s), u"대림건설 공무팀"_s);
            EXPECT_TRUE(f->isModified());
            MessageBox::clear();
            f->Btn_Save2->click();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
            EXPECT_EQ(stored("QM_QCD_0001", "SUSIN_NM", "IN_CD", kept), u"대림건설 공무팀"_s);
        }
        EXPECT_FALSE(f->isModified());
        EXPECT_EQ(recordRows(kFirst, lotsOf(kFirst)) + recordRows(kSecond, lotsOf(kSecond)), insideBefore);
    }
}

} // namespace productneighbourstest

using namespace productneighbourstest;

QC_INSTANTIATE_DB_SUITE(ProductDayNeighbours);

} // namespace shipping_product_day_neighbours_test
