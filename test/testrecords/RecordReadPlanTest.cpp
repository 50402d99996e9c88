#include "common/TestDb.h"
#include "qcdb/core/RecordFamily.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/core/TestRecordProcedures.h"

#include <QStringList>

namespace testrecords_record_read_plan_test {

using namespace qcdb;

namespace {

class RecordReadPlanTest : public qctest::DbTest
{
};

// Reading one record, the page anchor and a page of every record table costs the same at ten rows and at ten
// million: each is answered from an index, in the index's order.
TEST_P(RecordReadPlanTest, EveryRecordReadAndPageOfEveryRecordTableUsesAnIndex)
{
    registerTestRecordProcedures();
    if (db->backend() == Backend::PostgreSQL) {
        // Empty tables make any plan cheap: ask whether an index can serve at all.
        db->exec("SET enable_seqscan = off");
        db->exec("SET enable_sort = off");
    }
    const QStringList tables = registeredRecordTables();
    ASSERT_GE(tables.size(), 2);
    const QStringList key = {"D", "S", "1-52P", "QCA000220240105000001"};
    const QStringList ref = {"D", "S", "1-52P", "2024-01-05", "QCA000220240105000001"};
    for (const QString& table : tables) {
        if (!db->hasTable(table))
            continue; // a family another suite of this program registered on a table of its own
        const RecordReadStatements st = recordReadStatements(table);
        for (const auto& [what, sql, values] : {std::tuple{"record", st.record, key},
                                                {"anchor", st.anchor, key},
                                                {"first page", st.firstPage, key.mid(0, 3)},
                                                {"next page", st.nextPage, ref},
                                                {"previous page", st.previousPage, ref}}) {
            const QStringList lines = qctest::queryPlan(*db, sql, values);
            EXPECT_TRUE(qctest::servedByIndex(lines, db->backend())) << table.toStdString() << " " << what << ":\n"
                                                                     << lines.join('\n').toStdString();
        }
    }
}

QC_INSTANTIATE_DB_SUITE(RecordReadPlanTest);

} // namespace

} // namespace testrecords_record_read_plan_test
