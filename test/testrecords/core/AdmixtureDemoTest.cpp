#include "AggregateRecord.h"
#include "common/TestDb.h"
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/MineralAdmixtureTests.h"

namespace testrecords_admixture_demo_test {

namespace {

class AdmixtureDemoTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
};

// Every demo record of the twelve tests: two per test, on a material of the test's tree, whose keys have the standard
// it stores, and whose stored results and decision are what the test computes from its readings.
TEST_P(AdmixtureDemoTest, DemoRecordsRecomputeAsStored)
{
    const QList<const TestRecordDef*> defs = {&FlyAshMoistureDef(),    &FlyAshFinenessDef(), &SilicaFumeResidueDef(),
                                              &FlowRatioDef(),         &ActivityIndexDef(),  &BleedingRatioDef(),
                                              &SettingDifferenceDef(), &StrengthRatioDef(),  &LengthChangeRatioDef(),
                                              &TotalAlkaliDef(),       &SlumpAirChangeDef(), &WaterReductionDef()};
    for (const TestRecordDef* def : defs) {
        SCOPED_TRACE(def->programId.toStdString());
        const qcdb::RowSet rs = db->select("SELECT * FROM " + def->table + " ORDER BY IN_CD");
        ASSERT_EQ(rs.size(), 2);
        const qcdb::RowSet kinds =
            db->select("SELECT ITEMG_CD FROM QMS_PROG_ITEMG WHERE PROG_CD = ?", {def->programId});
        ASSERT_FALSE(kinds.isEmpty());
        // The site has the test's two lot options, listed for its program.
        const qcdb::RowSet options =
            db->select("SELECT B.CFG_NM, A.CFG_VAL FROM BSCONFIG_SITE A JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                       "WHERE B.CFG_CD IN (SELECT C.CFG_CD FROM BSCONFIG_PRO C WHERE C.PROG_CD = ?) ORDER BY B.CFG_NM",
                       {def->programId});
        ASSERT_EQ(options.size(), 2);
        EXPECT_EQ(options.text(0, "CFG_NM"), def->lotOptionName);
        EXPECT_EQ(options.text(1, "CFG_NM"), def->decisionOptionName);
        EXPECT_EQ(options.text(1, "CFG_VAL"), "로트판정");
        for (int i = 0; i < rs.size(); ++i) {
            AggregateRecord rec(*def);
            const QString group = rs.text(i, "MITEMG_NM");
            for (const TestItemRow& r : def->rows) {
                for (int n = 1; r.reading && n <= 3; ++n)
                    Grid_SetCellByNames(rec.c, trialCaption(n), r.name, rs.text(i, trialFieldName(r.trialField, n)));
                if (!r.isResult())
                    continue;
                Grid_SetCellByNames(rec.c, "DECIMAL", r.name, rs.text(i, r.decimalField));
                // The standard stored is the site's standard of the row's key for the material.
                const QString key = def->itemKey(r.userCd, group);
                const qcdb::RowSet st =
                    db->select("SELECT INSPTITEM_ST FROM QMITEM_INSPT WHERE ITEM_CD = ? AND USER_CD = ?",
                               {rs.value(i, "ITEM_CD"), key});
                EXPECT_EQ(st.isEmpty() ? QString() : st.text(0, "INSPTITEM_ST"), rs.text(i, r.stdField))
                    << key.toStdString();
                Grid_SetCellByNames(rec.c, "품질기준", r.name, rs.text(i, r.stdField));
            }
            rec.calc(0);
            for (const TestItemRow* r : def->resultRows()) {
                for (int n = 1; n <= 3; ++n)
                    EXPECT_EQ(rec.get(trialCaption(n).toUtf8().constData(), r->name.toUtf8().constData()),
                              rs.text(i, trialFieldName(r->trialField, n)))
                        << r->name.toStdString() << " " << n;
            }
            EXPECT_EQ(rec.head("DECISION"), rs.text(i, "DECISION"));
            EXPECT_FALSE(rs.text(i, "DECISION").isEmpty());
            // The material sits in the test's tree, under a group that chooses its keys.
            const qcdb::RowSet item =
                db->select("SELECT MITEMG_CD FROM QMITEM WHERE ITEM_CD = ?", {rs.value(i, "ITEM_CD")});
            ASSERT_EQ(item.size(), 1);
            EXPECT_EQ(item.text(0, "MITEMG_CD"), rs.text(i, "MITEMG_CD"));
        }
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(AdmixtureDemoTest);

} // namespace testrecords_admixture_demo_test
