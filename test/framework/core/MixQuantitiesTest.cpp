// The one check every writer of mixes to a controller or the ERP makes: which mixes lack quantities and how the
// refusal names them.
#include "framework/quality/core/MixQuantities.h"

#include <gtest/gtest.h>

namespace framework_mix_quantities_test {

using namespace mixQuantities;

TEST(MixQuantitiesTest, AMixNeedsCementWaterAndATotal)
{
    struct Case
    {
        QHash<QString, double> slotAmounts;
        QStringList gaps;
    };
    const Case cases[] = {
        {{{"C1", 320}, {"W1", 165}, {"S1", 800}, {"G1", 950}}, {}},
        {{{"c2", 320}, {"w3", 165}}, {}},           // any cement and water slot, any case
        {{}, {"시멘트 없음", "물 없음", "합계 0"}}, // a design without amounts
        {{{"C1", 0}, {"W1", 0}, {"G1", 0}}, {"시멘트 없음", "물 없음", "합계 0"}}, // zeros are none
        {{{"W1", 165}, {"S1", 800}, {"B1", 60}}, {"시멘트 없음"}},                 // binder is no cement
        {{{"C1", 320}, {"AD1", 3.2}}, {"물 없음"}},
        {{{"CW1", 320}, {"W", 165}, {"WC", 50}, {"C1X", 9}}, {"시멘트 없음", "물 없음"}}, // not slot names
        {{{"C1", -5}, {"W1", 165}}, {"시멘트 없음"}},
    };
    for (const Case& c : cases) {
        const MixAmounts mix = fromSlots("7", "25-24-150", c.slotAmounts);
        EXPECT_EQ(gaps(mix), c.gaps) << QStringList(c.slotAmounts.keys()).join(",").toStdString();
    }
    EXPECT_DOUBLE_EQ(fromSlots("7", "", {{"C1", 320}, {"W1", 165}, {"AD1", 3.5}}).total, 488.5);
}

TEST(MixQuantitiesTest, TheRefusalNamesEveryMixWithoutQuantitiesOnce)
{
    const QList<MixAmounts> mixes{fromSlots("1", "25-24-150", {{"C1", 320}, {"W1", 165}}),
                                  fromSlots("3", "25-35-150", {}), fromSlots(" 4 ", "", {{"C1", 300}}),
                                  fromSlots("3", "25-35-150", {})};
    EXPECT_EQ(refusal(mixes, "전송"),
              QStringLiteral("배합량이 없는 배합은 전송할 수 없습니다. 아무것도 전송하지 "
                             "않았습니다.\n설계코드 3 (25-35-150): 시멘트 없음, 물 없음, 합계 0\n"
                             "설계코드 4: 물 없음"));
    EXPECT_TRUE(refusal(mixes.mid(0, 1), "등록").isEmpty());
    EXPECT_TRUE(refusal({}, "등록").isEmpty());
}

} // namespace framework_mix_quantities_test
