#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "common/TestDb.h"

#include <QRegularExpression>

namespace acceptance_lot_check_plan_test {

namespace {

class LotCheckPlanTest : public qctest::DbTest
{
};

// A lot's save looks for another lot of the site with its material and lot number. The check is answered from an
// index on those two, in every member, so that it costs the same in the tenth year of lots as in the first (walking
// the site's lots, it took 10–20 ms a save on ten years of cement lots).
TEST_P(LotCheckPlanTest, EveryMembersLotNumberCheckFindsTheLotNumberInAnIndex)
{
    const bool sqlite = db->backend() == qcdb::Backend::SQLite;
    if (!sqlite)
        db->exec("SET enable_seqscan = off"); // empty tables make any plan cheap: ask whether an index can serve
    const QList<const AcceptanceDef*> members = AllAcceptanceDefs();
    ASSERT_EQ(members.size(), 13);
    for (const AcceptanceDef* def : members) {
        const QStringList lines =
            qctest::queryPlan(*db, AcceptanceLotCheck_Statement(*def), {"D", "S", "1-52P", "QC0X", "101", "L-1"});
        const QString all = lines.join('\n');
        // The lot number is a term of the index search, not a filter over the rows an index search gave.
        const bool searched = sqlite ? all.contains(QRegularExpression("USING .*INDEX .*LOTNO=\\?"))
                                     : all.contains(QRegularExpression("Index Cond: .*\\blotno\\b",
                                                                       QRegularExpression::CaseInsensitiveOption));
        EXPECT_TRUE(searched) << def->table.toStdString() << ":\n" << all.toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(LotCheckPlanTest);

} // namespace

} // namespace acceptance_lot_check_plan_test
