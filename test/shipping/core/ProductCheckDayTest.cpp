// The day's deliveries taken from the QC day plan and the lots a delivery is cut into, over value objects.
#include "shipping/product/core/ProductCheckDay.h"

#include <gtest/gtest.h>

namespace shipping_product_check_day_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productdaytest {

qcdb::RowSet items(const QList<QStringList>& rows)
{
    qcdb::RowSet rs;
    rs.columns = {"CHK", "ORD_NO", "IN_CD", "BEAHAPBI", "ORDOUT_QT", "AIR_GM", "CUST_NM"};
    for (const QStringList& r : rows) {
        QVariantList v;
        for (const QString& s : r)
            v << s;
        rs.rows << v;
    }
    return rs;
}

ProductDay emptyDay()
{
    ProductDay d;
    d.ordDt = "2026-03-10";
    d.kind = "제품내부";
    return d;
}

TEST(ProductPlanImportTest, TicksDecideAndPlanNumbersFindTheirRows)
{
    ProductDay day = emptyDay();
    EXPECT_EQ(productPlanImport(day, {}).message, "등록된 출하예정표가 없습니다.!");
    EXPECT_EQ(productPlanImport(day, items({{"N", "1", "I1", "25-24-150", "100", ""}})).message,
              "Y로 체크된 출하예정표가 없습니다.");
    EXPECT_TRUE(day.deliveries.isEmpty());

    // The free row of an empty day is filled first; an item's own air standard wins over the mix code's.
    day.deliveries << ProductDelivery{};
    PlanImportResult r = productPlanImport(
        day, items({{"Y", "2", "I2", "25-24-150", "100", ""}, {"Y", "1", "I1", "25-30-150", "200", "5.0 ± 1.5"}}));
    EXPECT_TRUE(r.message.isEmpty());
    ASSERT_EQ(day.deliveries.size(), 2);
    EXPECT_EQ(day.deliveries[0].cells.value("ORD_NO"), "2");
    EXPECT_EQ(day.deliveries[0].cells.value("AIR_GM"), "4.5 ± 1.5");
    EXPECT_EQ(day.deliveries[0].cells.value("YUMHWAMUL_ST"), "0.30 이하");
    EXPECT_EQ(day.deliveries[1].cells.value("AIR_GM"), "5.0 ± 1.5");
    EXPECT_EQ(day.deliveries[1].cells.value("ORD_IN_CD"), "I1");
    EXPECT_EQ(day.deliveries[1].cells.value("KITAKANGDO_JEARUNGDAY"), "7");
    EXPECT_TRUE(day.deliveries[1].marked);

    // Again: the same rows by plan number, their code and lots kept. A delivery with lots takes the changed mix only
    // on the user's word, asked with what the plan now says; then the changed mix is reported for a new judgement.
    day.deliveries[1].cells.set("IN_CD", "D1");
    day.deliveries[1].cells.set("KITAKANGDO_JEARUNGDAY", "14");
    day.deliveries[1].lots << ProductLot{};
    day.deliveries[1].cells.set("DECISION", "합격");
    day.deliveries[1].marked = false;
    const ProductDelivery judged = day.deliveries[1];
    QList<PlanDeliveryNews> asked;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "taken" : "refused");
        asked.clear();
        r = productPlanImport(day, items({{"Y", "1", "I1", "25-21-150", "200", ""}}), {},
                              [&](const PlanDeliveryNews& n) {
                                  asked << n;
                                  return yes;
                              });
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].delivery, 1);
        EXPECT_EQ(asked[0].guard, "로트");
        EXPECT_EQ(asked[0].changes, (QList<PlanChange>{{"BEAHAPBI", "배합비", "25-30-150", "25-21-150"},
                                                       {"AIR_GM", "공기량기준", "5.0 ± 1.5", "4.5 ± 1.5"}}));
        ASSERT_EQ(day.deliveries.size(), 2);
        EXPECT_EQ(day.deliveries[1].cells.value("IN_CD"), "D1");
        EXPECT_EQ(day.deliveries[1].lots.size(), 1);
        EXPECT_EQ(day.deliveries[1].cells.value("DECISION"), "합격");
        // The other age's days stay the delivery's: its lots' test dates were set from them.
        EXPECT_EQ(day.deliveries[1].cells.value("KITAKANGDO_JEARUNGDAY"), "14");
        if (!yes) {
            EXPECT_EQ(day.deliveries[1], judged);
            EXPECT_TRUE(r.mixChanged.isEmpty());
            // Delivery 2 of the plan is not among the ticked items any more: left as it is, and said.
            ASSERT_EQ(r.news.size(), 2);
            EXPECT_EQ(r.news[0].outcome, PlanDeliveryNews::Outcome::Kept);
            EXPECT_EQ(r.news[1].outcome, PlanDeliveryNews::Outcome::NotInPlan);
            EXPECT_EQ(r.news[1].name, "예정No 2");
        } else {
            EXPECT_EQ(day.deliveries[1].cells.value("BEAHAPBI"), "25-21-150");
            EXPECT_TRUE(day.deliveries[1].marked);
            EXPECT_EQ(r.mixChanged, QList<int>{1});
        }
    }
    // No one to ask: a delivery with lots, or one that an issued certificate stands on, keeps what it holds.
    day.deliveries[0].cells.set("IN_CD", "D2");
    const ProductDelivery issued = day.deliveries[0];
    r = productPlanImport(day, items({{"Y", "2", "I9", "25-24-150", "100", ""}}), {{"D2", {"외부성적서 A"}}});
    EXPECT_EQ(day.deliveries[0], issued);
    ASSERT_EQ(r.news.size(), 2);
    EXPECT_EQ(r.news[0].guard, "발행된 외부성적서");
    EXPECT_EQ(r.news[0].changes, (QList<PlanChange>{{"ORD_IN_CD", "출하예정코드", "I2", "I9"}}));
}

// What the import says: per delivery what was done and what the plan now says; the question names the delivery, why
// it is guarded, and each field as it is and as the plan has it.
TEST(ProductPlanImportTest, ReportAndQuestionNameEachDelivery)
{
    ProductDay day = emptyDay();
    ProductDelivery kept;
    kept.cells.set("ORD_NO", "1");
    kept.cells.set("CUST_NM", "(주)대림건설");
    kept.cells.set("BEAHAPBI", "25-24-150");
    kept.cells.set("ORDOUT_QT", "120");
    kept.cells.set("IN_CD", "D1");
    for (const auto& [column, value] : {std::pair{"CON_GB", "보통콘크리트"},
                                        {"AIR_GM", "4.5 ± 1.5"},
                                        {"SLUMP_ST", "150 ± 25"},
                                        {"YUMHWAMUL_ST", "0.30 이하"}})
        kept.cells.set(column, value);
    ProductLot lot;
    lot.cells.set("LOT_DECISION", "합격");
    kept.lots << lot;
    ProductDelivery plain;
    plain.cells.set("ORD_NO", "2");
    plain.cells.set("BEAHAPBI", "25-24-150");
    day.deliveries << kept << plain;
    qcdb::RowSet rs = items({{"Y", "1", "", "25-24-150", "120.00", "", "세종건설(주)"},
                             {"Y", "2", "", "25-24-150", "60", "", "한빛"},
                             {"Y", "3", "", "25-21-150", "30", "", "가나"}});
    QString question;
    const PlanImportResult r =
        productPlanImport(day, rs, {{"D1", {"외부성적서 2026-03-10 예정No 1"}}}, [&](const PlanDeliveryNews& n) {
            question = productPlanQuestion(n);
            return false;
        });
    // 120 and 120.00 are the same quantity: only the customer differs.
    EXPECT_EQ(question, "예정No 1 (주)대림건설\n판정된 로트와 발행된 외부성적서가 있는 출하자료입니다.\n"
                        "  외부성적서 2026-03-10 예정No 1\n출하예정표가 바뀌었습니다:\n  거래처명: (주)대림건설 → "
                        "세종건설(주)\n\n이 출하자료를 출하예정표대로 바꾸시겠습니까?\n(아니오: 이 출하자료는 그대로 "
                        "두고 바뀐 출하예정은 가져오지 않습니다.)");
    EXPECT_EQ(day.deliveries[0].cells.value("CUST_NM"), "(주)대림건설");
    EXPECT_EQ(
        productPlanReport(r),
        "출하예정표를 가져왔습니다. 저장해야 반영됩니다.\n"
        "예정No 1 (주)대림건설: 판정된 로트와 발행된 외부성적서가 있어 그대로 두었습니다. 출하예정표의 "
        "변경은 가져오지 않았습니다.\n    거래처명 (주)대림건설 → 세종건설(주)\n"
        "예정No 2: 출하예정표대로 바꾸었습니다.\n    거래처명 (없음) → 한빛\n    출하량 (없음) → 60\n"
        "    콘크리트구분 (없음) → 보통콘크리트\n    공기량기준 (없음) → 4.5 ± 1.5\n    슬럼프기준 (없음) → 150 ± 25\n"
        "    염화물량기준 (없음) → 0.30 이하\n"
        "예정No 3 가나: 새로 추가했습니다.");
}

TEST(ProductNewLotsTest, NumberSizeAndTestDatesOnly)
{
    InspectionRules rules;
    rules.lotSize = "450";
    rules.autoLotNumber = true;
    ProductDelivery d;
    d.cells.set("ORD_NO", "3");
    d.cells.set("ORDOUT_QT", "1351");
    EXPECT_TRUE(productNewLots(ProductDelivery{}, {}, "2026-03-10", rules, "7").isEmpty());

    const QList<ProductLot> lots = productNewLots(d, {}, "2026-03-10", rules, "14");
    ASSERT_EQ(lots.size(), 4);
    EXPECT_EQ(lots[0].cells.value("LOT_NO"), "2603100031");
    EXPECT_EQ(lots[3].cells.value("LOT_SIZE"), "1.00");
    EXPECT_EQ(lots[0].sheetRow("28_1")->cells.value("INSPT_DT"), "2026-04-07");
    EXPECT_EQ(lots[0].sheetRow("00_1")->cells.value("INSPT_DT"), "2026-03-24");
    // Nothing is copied from another lot: only the number, the size and the test dates.
    EXPECT_EQ(lots[1].cells.values.keys(), (QList<QString>{"LOT_NO", "LOT_SIZE"}));

    // A delivery that has lots gets one lot of its whole quantity, numbered after the last.
    const QList<ProductLot> more = productNewLots(d, lots, "2026-03-10", rules, "7");
    ASSERT_EQ(more.size(), 1);
    EXPECT_EQ(more[0].cells.value("LOT_NO"), "2603100035");
    EXPECT_EQ(more[0].cells.value("LOT_SIZE"), "1351.00");
}

} // namespace productdaytest

} // namespace shipping_product_check_day_test
