// The day sums that the panel record's period views read: after imports, failed imports, deletes of both forms and
// re-imports, the views over the day sums give what the same views over the batches give, on every backend; a
// database that held batches before it had day sums gets them from its upgrade.
#include "plant/batch/core/BatchPanelQueries.h"
#include "plant/batch/core/BatchRecordMix.h"

#include "common/TestDb.h"
#include "erpdb/core/BatchDaySums.h"
#include "erpdb/core/BatchImport.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <cmath>

namespace plant_batch_day_sums_test {

using namespace batchpanel;
using batchrecord::BatchFields;

namespace {

const QString kDept = "000000000";

class BatchDaySumsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        db->applySchema(qcdb::SchemaSet::Weigh);
    }

    // Stores a controller day of the department and plant through the import: n batches whose masses grow with the
    // serial and `shift` (so that a re-import with another shift changes every sum).
    erpdb::BatchImportResult import(const QString& dashedDay, const QString& plant, int n, double shift,
                                    const QString& dept = kDept)
    {
        erpdb::SourceTable t;
        t.columns = {"P_NO", "P_BNO", "P_TIME", "P_M3", "P_YNO", "P_G1", "S_G1",
                     "P_C1", "S_C1",  "P_W1",   "S_W1", "P_AD1", "S_AD1"};
        for (int s = 1; s <= n; ++s)
            t.rows << QStringList{QString::number(s), "1", QStringLiteral("08:%1:00").arg(s, 2, 10, QChar('0')), "2.5",
                                  "7", QString::number(1000.1 + s + shift), "1000",
                                  QString::number(330 + s * 0.3 + shift), "330", QString::number(150 - s), "150",
                                  // a column left empty on one batch: the sums skip it as the views do
                                  s == 2 ? QString() : QString::number(3.33 + shift), "3.3"};
        erpdb::BatchImportContext context;
        context.buMunCode = dept;
        context.subsiteCd = "00001";
        return erpdb::storeBatches(*db, t, erpdb::batchKeys(dashedDay, plant), context);
    }

    QList<BatchFields> run(const Query& q) { return batchRows(db->select(q.sql, q.binds)); }

    // Every period view (by day and by month, one plant or all, with its total row) over the day sums against the
    // same view over the batches.
    void expectAgree(const char* when)
    {
        for (const AnalysisView view : {AnalysisView::PerDay, AnalysisView::PerMonth})
            for (const QString& plant : {QStringLiteral("A"), QStringLiteral("B")})
                for (const bool all : {false, true}) {
                    AnalysisRequest r;
                    r.view = view;
                    r.plant = plant;
                    r.allPlants = all;
                    r.from = "20261101";
                    r.to = "20261231";
                    const std::string what = std::string(when) +
                                             (view == AnalysisView::PerDay ? ", by day" : ", by month") + ", plant " +
                                             plant.toStdString() + (all ? ", all plants" : "");
                    QList<BatchFields> direct = run(analysisQuery(r));
                    direct << run(*totalQuery(r));
                    r.daySums = true;
                    QList<BatchFields> summed = run(analysisQuery(r));
                    summed << run(*totalQuery(r));
                    ASSERT_EQ(summed.size(), direct.size()) << what;
                    for (int i = 0; i < direct.size(); ++i)
                        for (auto it = direct[i].cbegin(); it != direct[i].cend(); ++it) {
                            const QString other = summed[i].value(it.key());
                            bool a = false, b = false;
                            const double x = it.value().toDouble(&a), y = other.toDouble(&b);
                            if (a && b)
                                EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(x)))
                                    << what << ", row " << i << ", " << it.key().toStdString();
                            else
                                EXPECT_EQ(it.value(), other) << what << ", row " << i << ", " << it.key().toStdString();
                        }
                }
    }

    int sumRows() { return db->scalar("SELECT COUNT(*) FROM 배차BP일합계").toInt(); }
};

TEST_P(BatchDaySumsTest, FollowEveryWriteOfTheBatches)
{
    ASSERT_TRUE(erpdb::batchDaySumsKept(*db));
    ASSERT_TRUE(import("2026-12-01", "A", 5, 0).ok);
    ASSERT_TRUE(import("2026-12-02", "A", 3, 0).ok);
    ASSERT_TRUE(import("2026-12-01", "B", 4, 0).ok);
    ASSERT_TRUE(import("2026-11-30", "A", 2, 0).ok);
    ASSERT_TRUE(import("2026-12-01", "A", 2, 0, "999999999").ok); // another department's batches of the same day
    EXPECT_EQ(sumRows(), 4);
    expectAgree("after the imports");

    // Re-importing a day with other masses replaces its sums; a refused import keeps them with the stored day.
    ASSERT_TRUE(import("2026-12-01", "A", 4, 1.7).ok);
    expectAgree("after a re-import");
    erpdb::SourceTable bad;
    bad.columns = {"P_NO", "P_BNO", "P_G1"};
    bad.rows = {{"1", "1", "1000"}, {"2", "1", "x"}};
    erpdb::BatchImportContext context;
    context.buMunCode = kDept;
    ASSERT_FALSE(erpdb::storeBatches(*db, bad, erpdb::batchKeys("2026-12-02", "A"), context).ok);
    expectAgree("after a refused import");

    // The panel record's delete takes one department: the other's batches of the day stay in the sums.
    EXPECT_EQ(StoredBatches_Delete(*db, kDept, "A", "20261201", "20261202"), 7);
    EXPECT_EQ(db->scalar("SELECT P_COUNT FROM 배차BP일합계 WHERE P_DATE = '20261201' AND P_PLANT = 'A'").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 배차BP일합계 WHERE P_DATE = '20261202'").toInt(), 0)
        << "a day without batches has no sums left";
    expectAgree("after the panel record's delete");

    // The batch record's delete of the plant (the options may name this database as the ERP's).
    EXPECT_EQ(batchrecord::sourceBatches_Delete(*db, false, "B", "20261201", "20261201"), 4);
    expectAgree("after the batch record's delete");

    ASSERT_TRUE(import("2026-12-02", "A", 6, 2.5).ok);
    ASSERT_TRUE(import("2026-12-01", "B", 1, 0).ok);
    expectAgree("after importing again");
}

TEST_P(BatchDaySumsTest, UpgradeSumsBatchesStoredBefore)
{
    ASSERT_TRUE(import("2026-12-01", "A", 5, 0).ok);
    ASSERT_TRUE(import("2026-12-03", "B", 3, 0).ok);
    // As a database of the version without day sums: the table gone and its file not yet applied.
    db->exec("DROP TABLE 배차BP일합계");
    db->exec("DELETE FROM QC_SCHEMA_FILES WHERE FILE_NM LIKE '%0370_batch_day_sums.sql'");
    EXPECT_FALSE(erpdb::batchDaySumsKept(*db));
    db->applySchema(qcdb::SchemaSet::Weigh);
    ASSERT_TRUE(erpdb::batchDaySumsKept(*db));
    EXPECT_EQ(sumRows(), 2);
    expectAgree("after the upgrade");
}

QC_INSTANTIATE_DB_SUITE(BatchDaySumsTest);

} // namespace

} // namespace plant_batch_day_sums_test
