// The conditions a lookup's filters come to, without a window: an empty value keeps narrowing the list unless the
// filter drops it, and a filter that holds only with another field is dropped while that field is empty (the design
// list narrowed by the mix code only together with the design number).
#include "framework/records/core/LookupFollowUps.h"

#include <gtest/gtest.h>

TEST(LookupFilters, EmptyValuesDropOrKeepTheirConditionAsDeclared)
{
    FieldLookup design;
    design.filters = {{"SERKE_NO", "SERKE_NO", true, {}}, {"BEAHAPBI", "BEAHAPBI", true, "SERKE_NO"}};
    FieldLookup site;
    site.filters = {{"CUST_CD", "CUST_CD", false, {}}};
    using Conditions = QList<QPair<QString, QString>>;
    const struct
    {
        const char* what;
        const FieldLookup& lookup;
        QString no, mix, cust;
        Conditions expected;
    } cases[] = {
        {"number and mix", design, "N-1", "25-24-150", "", {{"SERKE_NO", "N-1"}, {"BEAHAPBI", "25-24-150"}}},
        {"number alone", design, "N-1", "", "", {{"SERKE_NO", "N-1"}}},
        {"the mix without the number: the whole list", design, "", "25-24-150", "", {}},
        {"a blank number counts as none", design, "  ", "25-24-150", "", {}},
        {"the customer", site, "", "", "C1", {{"CUST_CD", "C1"}}},
        {"no customer narrows to none", site, "", "", "", {{"CUST_CD", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QHash<QString, QString> row{{"SERKE_NO", c.no}, {"BEAHAPBI", c.mix}, {"CUST_CD", c.cust}};
        EXPECT_EQ(fieldLookupRules::conditions(c.lookup, [&](const QString& from) { return row.value(from); }),
                  c.expected);
    }
}

TEST(LookupFilters, ALookupCanRunOnlyWithItsKindAndFollowUpRegistered)
{
    fieldFollowUps::add(QStringLiteral("testKnownFollowUp"), [](const FollowUpRequest&) { return FieldWrites{}; });
    FieldLookup l;
    l.kind = QStringLiteral("testKind");
    EXPECT_EQ(fieldLookupRules::problem(l, true), QString());
    EXPECT_EQ(fieldLookupRules::problem(l, false), fieldLookupRules::unknownKindMessage("testKind"));
    l.followUp = QStringLiteral("testKnownFollowUp");
    EXPECT_EQ(fieldLookupRules::problem(l, true), QString());
    l.followUp = QStringLiteral("testMissing");
    EXPECT_EQ(fieldLookupRules::problem(l, true), fieldLookupRules::unknownFollowUpMessage("testMissing"));
    EXPECT_FALSE(fieldFollowUps::find(QStringLiteral("testMissing")));
}
