/*
 * Sends aggregate test records through the stored procedures of a test database and checks what
 * comes back. An insert returns a record code, updates then write the marked grid cells under that
 * code, and a read and a delete use the same code, so the insert must come first. The cells are
 * gathered from the record's two grids, flattened into a one-row XML document and passed to the
 * procedure as one parameter. Further tests fetch densities from rows inserted by hand and
 * recompute the seeded demo records from their stored readings.
 */
#include "AggregateRecord.h"
#include "common/TestDb.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/core/TestRecordQueries.h"

#include <gtest/gtest.h>

namespace testrecords_aggregate_procedures_test {

using namespace qcdb;

namespace {

// Every marked cell of the grids as the definition-grid save names it: the cell's hint, else its header tag.
QList<QPair<QString, QPair<QcGridModel*, QPoint>>> markedCells(const QList<QcGridModel*>& grids)
{
    QList<QPair<QString, QPair<QcGridModel*, QPoint>>> out;
    for (QcGridModel* g : grids) {
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int c = 0; c < g->colCount(); ++c) {
                // Tag 100 is the mark. A cell with another tag goes neither into the saved
                // document nor into the comparison after reloading, since both walk this list.
                if (g->cellTag(c, r) != 100)
                    continue;
                QString name = g->cellHint(c, r);
                if (name.isEmpty())
                    name = CellTag_NameAt(*g, c, r);
                // The list keeps the grid and the position (x is the column, y the row), not the
                // text, so callers can write the cell later. The grids must outlive the list.
                out.append({name, {g, QPoint(c, r)}});
            }
        }
    }
    return out;
}

// Builds a one-row grid with one column per marked cell, where names[i] names column i. The text
// is read at the time of the call, so a second call after edits sends the new values.
QByteArray document(const QString& table, const QList<QcGridModel*>& grids)
{
    QStringList names;
    QcGridModel collect;
    collect.setFixedCols(0);
    collect.setFixedRows(0);
    const auto cells = markedCells(grids);
    collect.setColCount(cells.size());
    collect.setRowCount(1);
    for (int i = 0; i < cells.size(); ++i) {
        names << cells[i].first;
        collect.setCellText(i, 0,
                            cells[i].second.first->cellText(cells[i].second.second.x(), cells[i].second.second.y()));
    }
    return SaveXml_Flat(collect, table, "ROW", &names, QString());
}

// Fixture that registers the record procedures after the base set-up and gives the tests one way
// to call a save procedure.
class AggregateProceduresTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTestRecordProcedures();
    }

    // Gives the procedure's return value, which is 0 on success. A failed execution is recorded
    // but does not end the test, so callers must check the value themselves. newCode may be null,
    // as in the updates; the insert passes it to learn the new record's code.
    int save(const QString& proc, const QByteArray& doc, QString* newCode = nullptr)
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, doc);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        call.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        if (newCode)
            *newCode = call.text("@RS_IN_CD");
        return call.returnValue();
    }
};

// A value that fits the field's column.
QString sample(const QString& field, int i)
{
    // The fallback value carries the cell's running number, for example "3.5" for the third cell,
    // so that two swapped columns show up as a mismatch after reloading.
    if (field.startsWith("DECIMAL") || field == "V_DIV")
        return "2";
    if (field == "GRADE")
        return "C";
    if (field == "INSPT_DT")
        return "2024-05-02";
    return QString::number(i) + ".5";
}

TEST_P(AggregateProceduresTest, EveryStoredCellSurvivesSaveAndReloadAndErasedReadingsAreCleared)
{
    for (const TestRecordDef* m : aggregateTests()) {
        const TestRecordDef& def = *m;
        // All tables share one test body, so the trace names the table in a failure message. A
        // failing ASSERT ends the whole test, leaving out the remaining tables.
        SCOPED_TRACE(def.table.toStdString());
        QcGridModel skeleton;
        skeleton.setFixedCols(0);
        skeleton.setFixedRows(0);
        // The two lists must stay in step, as each value belongs to the name at the same index.
        // IN_CD is sent empty because the insert returns the code.
        QStringList names = {"PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "V_DIV"};
        QStringList values = {def.programId, "D", "S", "1-52P", "", "1"};
        for (const NewRecordDecimal& d : m->newDecimals) {
            names << d.field;
            values << d.fallback;
        }
        skeleton.setColCount(names.size());
        skeleton.setRowCount(1);
        for (int c = 0; c < names.size(); ++c)
            skeleton.setCellText(c, 0, values[c]);
        QString code;
        ASSERT_EQ(save(def.table + "_INS_SP", SaveXml_Flat(skeleton, def.table, "ROW", &names, QString()), &code), 0);
        ASSERT_EQ(code.size(), 21);
        const RowSet fresh = recordRead(*db, def.table, "D", "S", "1-52P", code);
        for (const NewRecordDecimal& d : m->newDecimals)
            EXPECT_EQ(fresh.text(0, d.field), d.fallback);

        AggregateRecord rec{*m};
        QList<QcGridModel*> grids = {&rec.a, &rec.c};
        const auto cells = markedCells(grids);
        int i = 0;
        // The sample goes into the grid itself, which is the source of both the document and the
        // expected values.
        for (const auto& [field, where] : cells)
            where.first->setCellText(where.second.x(), where.second.y(), sample(field, ++i));
        // The key fields are written after the samples, because a sample left in a key cell would
        // make the update name a different record.
        for (auto [name, value] :
             {std::pair{"IN_CD", code}, {"부문코드", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "1-52P"}})
            rec.head(name, value);
        ASSERT_EQ(save(def.table + "_UDT01_SP", document(def.table, grids)), 0);

        RowSet stored = recordRead(*db, def.table, "D", "S", "1-52P", code);
        ASSERT_EQ(stored.size(), 1);
        // Compared with the grid text and not with sample(), because the key cells were
        // overwritten after the samples were set.
        for (const auto& [field, where] : cells)
            EXPECT_EQ(stored.text(0, field), where.first->cellText(where.second.x(), where.second.y()))
                << field.toStdString();
        EXPECT_EQ(stored.text(0, "PROG_CD"), def.programId);

        // An erased reading and header choice are cleared by the next save.
        QStringList erased = m->headerTagNames().mid(0, 1);
        // The cells are blanked but stay marked, so the next document still names their fields,
        // with empty text. mid(0, 1) and value(0) also accept an empty list.
        for (const auto& [field, where] : cells) {
            if (def.readingFields().value(0) == field || erased.contains(field))
                where.first->setCellText(where.second.x(), where.second.y(), QString());
        }
        // The guard keeps an empty field name out of the list, which is used below to look up
        // columns.
        if (!def.readingFields().isEmpty())
            erased << def.readingFields().value(0);
        ASSERT_EQ(save(def.table + "_UDT01_SP", document(def.table, grids)), 0);
        stored = recordRead(*db, def.table, "D", "S", "1-52P", code);
        for (const QString& f : erased)
            EXPECT_EQ(stored.text(0, f), "") << f.toStdString();
        // A field that was not erased must keep its value, so the clearing is limited to the
        // emptied cells.
        EXPECT_EQ(stored.text(0, "INSPT_DT"), "2024-05-02");

        EXPECT_EQ(recordDelete(*db, def.table, "D", "S", "1-52P", code), 0);
        EXPECT_TRUE(recordRead(*db, def.table, "D", "S", "1-52P", code).isEmpty());
    }
}

TEST_P(AggregateProceduresTest, DensityFetchTakesTheLatestTestOnOrBeforeTheDate)
{
    // Every row gets the same results except RESULT1_2, so that value alone tells which row was
    // fetched.
    auto add = [&](const char* table, const char* code, const char* date, const char* item, const char* dd1) {
        db->exec(QString("INSERT INTO ") + table +
                     " (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, ITEM_CD, RESULT1_1, RESULT2_1, RESULT1_2,"
                     " RESULT2_2, RESULT1_4, RESULT2_4) VALUES ('D', 'S', '1-52P', ?, ?, ?, '2.65', '2.66', ?, '2.61',"
                     " '1.2', '1.3')",
                 {code, date, item, dd1});
    };
    add("QM_QCA_0003", "C1", "2024-05-01", "101", "2.60");
    add("QM_QCA_0003", "C2", "2024-05-03", "101", "2.70"); // after the record's date
    add("QM_QCA_0003", "C0", "2024-05-01", "102", "2.50"); // another material
    add("QM_QCA_0002", "F1", "2024-05-01", "101", "2.55"); // fine aggregate table
    DensityFetch f;
    // For 2024-05-02 the row of 05-03 is too late and item 102 does not match, which leaves C1
    // with 2.60.
    ASSERT_TRUE(latestDensity(*db, false, "D", "S", "101", "2024-05-02", &f));
    EXPECT_EQ(QStringList({f.ds1, f.ds2, f.dd1, f.dd2, f.q1, f.q2}),
              QStringList({"2.65", "2.66", "2.60", "2.61", "1.2", "1.3"}));
    // The flag switches to the other table, where the same item and date give 2.55.
    ASSERT_TRUE(latestDensity(*db, true, "D", "S", "101", "2024-05-02", &f));
    EXPECT_EQ(f.dd1, "2.55");
    // The day before the earliest row finds nothing, which is reported by the return value.
    EXPECT_FALSE(latestDensity(*db, false, "D", "S", "101", "2024-04-30", &f));
}

// Turns on the demo seed for its own tests only; the tests of the base fixture keep the base
// setting.
class AggregateDemoTest : public AggregateProceduresTest
{
protected:
    bool demoSeed() const override { return true; }
};

// The demo records list, and their stored results are what the forms compute from their readings.
TEST_P(AggregateDemoTest, DemoRecordsRecomputeAsStored)
{
    for (const TestRecordDef* m : aggregateTests()) {
        const TestRecordDef& def = *m;
        SCOPED_TRACE(def.table.toStdString());
        const RowSet list = recordListPage(*db, def.table, "000000000", "00001", "1-52P", {}, {}, "=NEXT", {}, {});
        ASSERT_EQ(list.size(), 1);
        const RowSet rs = recordRead(*db, def.table, "000000000", "00001", "1-52P", list.text(0, "IN_CD"));
        if (!def.calc)
            continue; // the chloride calculation needs its form's electrode grid
        AggregateRecord rec{*m};
        // Only header choices, readings and decimals are copied from the stored record. The
        // computed rows are left for calc to fill, otherwise the comparison below would prove
        // nothing.
        for (const QString& f : m->headerTagNames())
            Grid_SetNamed(rec.a, f, rs.text(0, f));
        for (const TestItemRow& r : def.rows) {
            if (r.reading)
                rec.trials(r.name.toUtf8().constData(), rs.text(0, trialFieldName(r.trialField, 1)),
                           rs.text(0, trialFieldName(r.trialField, 2)));
        }
        for (const TestItemRow* r : def.resultRows())
            Grid_SetCellByNames(rec.c, "DECIMAL", r->name, rs.text(0, r->decimalField));
        rec.calc(2);
        for (const TestItemRow& r : def.rows) {
            // Readings are inputs, and a row without a trial field has no stored column to compare
            // with.
            if (r.reading || r.trialField.isEmpty())
                continue;
            for (int n = 1; n <= 2; ++n)
                EXPECT_EQ(rec.get(n == 1 ? "1회" : "2회", r.name.toUtf8().constData()),
                          rs.text(0, trialFieldName(r.trialField, n)))
                    << r.name.toStdString() << n;
        }
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(AggregateProceduresTest);
QC_INSTANTIATE_DB_SUITE(AggregateDemoTest);

} // namespace testrecords_aggregate_procedures_test
