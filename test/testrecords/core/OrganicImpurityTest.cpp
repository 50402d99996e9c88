/*
 * Checks that the colour grade of the organic impurity test alone decides the lot, and that print
 * text and scale agree with the grades. A record is built from the test's definition, its head
 * cells are set, and calc rewrites the verdict.
 */
#include "AggregateRecord.h"
#include "testrecords/core/OrganicImpurityCalc.h"

#include <gtest/gtest.h>

namespace {

TEST(OrganicImpurity, GradeDecidesTheLot)
{
    const std::pair<const char*, const char*> cases[] = {{"A", "합격"},   {"B", "합격"}, {"C", "합격"}, {"D", "불합격"},
                                                         {"E", "불합격"}, {"", ""},      {"a", ""},     {"F", ""}};
    for (const auto& [grade, decision] : cases) {
        AggregateRecord rec{OrganicImpurityDef()};
        // A leftover text shows that calc also clears the cell when the grade is blank, lower case
        // or unknown.
        rec.head("DECISION", "before");
        rec.head("GRADE", grade);
        rec.calc();
        EXPECT_EQ(rec.head("DECISION"), decision) << grade;
    }
}

TEST(OrganicImpurity, ReceiptDateCaptionKeepsTheTypedText)
{
    AggregateRecord rec{OrganicImpurityDef()};
    // Offset -1 addresses the caption cell left of DECISION. Grade E would otherwise write 불합격
    // over the date.
    Grid_SetNamedOffset(rec.a, "DECISION", "입고일자", -1);
    rec.head("DECISION", "2026-12-01");
    rec.head("GRADE", "E");
    rec.calc();
    EXPECT_EQ(rec.head("DECISION"), "2026-12-01");
}

TEST(OrganicImpurity, PrintedGradeAndScale)
{
    EXPECT_EQ(OrganicGrade_PrintText("A"), "A : 표준색보다연함");
    EXPECT_EQ(OrganicGrade_PrintText("B"), "B : 표준색보다연함");
    EXPECT_EQ(OrganicGrade_PrintText("C"), "C : 표준색과동일함");
    EXPECT_EQ(OrganicGrade_PrintText("E"), "E : 표준색보다진함");
    // Text that is not a known grade is printed as it stands.
    EXPECT_EQ(OrganicGrade_PrintText("c"), "c");
    QcGridModel scale;
    OrganicGradeScale_SetupModel(scale);
    EXPECT_EQ(Grid_GetCellByRow(scale, Grid_ColByName(scale, "시험용액색도"), "D"), "담적황색");
    EXPECT_EQ(Grid_GetCellByRow(scale, Grid_ColByName(scale, "사용여부품질기준"), "A"),
              "좋은콘크리트에 사용할 수 있음");
}

} // namespace
