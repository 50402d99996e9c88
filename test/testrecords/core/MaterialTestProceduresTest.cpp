/*
 * Runs the stored procedures of the material test tables through a whole record life on each
 * configured database backend. The fixture wraps the calls: save sends an XML document to an
 * insert or update procedure, record and list read back, remove deletes. Procedure names are built
 * from the table name plus a suffix, so one test body serves the whole table list. The insert
 * hands out the record code that the later calls depend on, so the steps must run in this order.
 */
#include "common/TestDb.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/core/MaterialTestTables.h"
#include "widgets/core/QcGridModel.h"

namespace testrecords_material_test_procedures_test {

using namespace qcdb;

namespace {

class MaterialTestProceduresTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first; the procedures are registered on top of that.
        DbTest::SetUp();
        registerMaterialTestProcedures();
    }

    // A save document of one row, as the definition-grid save writes it.
    static QByteArray document(const QString& table, const QList<QPair<QString, QString>>& fields)
    {
        // A grid model serves as the carrier because SaveXml_Flat reads its values from one. Fixed
        // rows and columns are set to 0 so that the only row is data and field c sits in column c.
        QcGridModel row;
        row.setFixedCols(0);
        row.setFixedRows(0);
        row.setColCount(fields.size());
        row.setRowCount(1);
        QStringList names;
        for (int c = 0; c < fields.size(); ++c) {
            names << fields[c].first;
            row.setCellText(c, 0, fields[c].second);
        }
        // Element names come from the names list, not from grid headers, so names and cells must
        // keep the same order.
        return SaveXml_Flat(row, table, "ROW", &names, QString());
    }

    // Runs an insert or update procedure and hands back its return value; the tests expect 0 for
    // success. Pass newCode for an insert, which reports the code it assigned; an update is called
    // without it.
    int save(const QString& proc, const QByteArray& doc, QString* newCode = nullptr)
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, doc);
        call.addOutput("@RS_ERROR", 4);
        // Output parameters need a size up front: 1000 characters for the message, 21 for a record
        // code.
        call.addOutput("@RS_MSG", 1000);
        if (newCode)
            call.addOutput("@RS_IN_CD", 21);
        // EXPECT records a failure but does not leave the helper, so the return value is still
        // read after a failed call. The caller's own check then decides whether the test goes on.
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        if (newCode)
            *newCode = call.text("@RS_IN_CD");
        return call.returnValue();
    }

    // Reads one record by key and code. An unknown or deleted code gives an empty row set, which
    // the test uses to prove the delete.
    RowSet record(const QString& table, const QString& code)
    {
        ProcCall call(*db, table + "_LST02_SP");
        call.addInput("IN_CD", code);
        call.addInput("BuMunCode", "D");
        call.addInput("SUBSITE_CD", "S");
        call.addInput("PRODUCT_CD", "1-52P");
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.rows();
    }

    // Lists the records of one material. The date, code and lot filters are sent empty, so the
    // item code is what tells the results apart.
    RowSet list(const QString& table, const QString& itemCd)
    {
        ProcCall call(*db, table + "_LST01_SG_SP");
        // The first element names std::pair so that the list has an element type; the bare braces
        // after it are converted to that type.
        for (auto [n, v] : {std::pair{"BuMunCode", "D"},
                            {"SUBSITE_CD", "S"},
                            {"PRODUCT_CD", "1-52P"},
                            {"INSPT_DT", ""},
                            {"IN_CD", ""},
                            {"AS_LOTNO", ""}})
            call.addInput(n, v);
        // An empty item code travels as a null value, not as an empty string. addParam is used
        // here because it states type and size, which a null value cannot supply.
        call.addParam("AI_ITEM_CD", qcdb::ParamType::String, ParamDir::Input, 21,
                      itemCd.isEmpty() ? QVariant() : QVariant(itemCd));
        call.addInput("AS_WORK", "=NEXT");
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.rows();
    }

    int remove(const QString& table, const QString& code)
    {
        ProcCall call(*db, table + "_DEL_SP");
        call.addReturnValue();
        // The first value is a QString on purpose: it makes the element type of the whole list a
        // pair with QString, which the code argument needs.
        for (auto [n, v] : {std::pair{"@AS_BuMunCode", QString("D")},
                            {"@AS_SUBSITE_CD", QString("S")},
                            {"@AS_PRODUCT_CD", QString("1-52P")},
                            {"@AS_IN_CD", code}})
            call.addInput(n, v);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.returnValue();
    }
};

// Key fields at the head of each saved document. The values must equal the literals in record,
// list and remove, or those calls would look for a different record.
const QList<QPair<QString, QString>> kKeys = {{"부문코드", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "1-52P"}};

// Insert of the skeleton, update with every test field and a copy reference, list by material, erase, delete: the
// same on every table and backend.
TEST_P(MaterialTestProceduresTest, RecordLifecycleOnEveryTable)
{
    for (const MaterialTestTable& t : MaterialTestTables()) {
        // Adds the table name to a failure message, since the same assertions repeat for each
        // table.
        SCOPED_TRACE(t.table.toStdString());
        // The program code is the table name without its first three characters, followed by _01.
        const QString prog = t.table.mid(3) + "_01";
        QString code;
        // An assertion that ends the test is right here: without a code the remaining steps have
        // nothing to work on. IN_CD goes in empty because the procedure assigns it.
        ASSERT_EQ(save(t.table + "_INS_SP",
                       document(t.table, QList<QPair<QString, QString>>{{"PROG_CD", prog}} + kKeys +
                                             QList<QPair<QString, QString>>{
                                                 {"IN_CD", ""}, {"V_DIV", "1"}, {"DECIMAL1", "2"}, {"DECISION", ""}}),
                       &code),
                  0);
        ASSERT_EQ(code.size(), 21);
        RowSet rs = record(t.table, code);
        ASSERT_EQ(rs.size(), 1);
        EXPECT_EQ(rs.text(0, "DECIMAL1"), "2");
        EXPECT_EQ(rs.text(0, "V_DIV"), "1");

        QList<QPair<QString, QString>> fields = kKeys;
        fields << QPair<QString, QString>{"IN_CD", code} << QPair<QString, QString>{"INSPT_DT", "2026-03-02"}
               << QPair<QString, QString>{"ITEM_CD", "469"} << QPair<QString, QString>{"DECISION", "합격"}
               << QPair<QString, QString>{"COPY_IN_CD", "QCA0010260301000001"};
        // Numbers the readings 1.25, 2.25, 3.25 and so on, so that two columns swapped in a
        // procedure show up as wrong values. DECIMAL fields get 1, since they hold a digit count.
        int i = 0;
        for (const QString& f : t.testFields)
            fields << QPair<QString, QString>{f, f.startsWith("DECIMAL") ? "1" : QString::number(++i) + ".25"};
        ASSERT_EQ(save(t.table + "_UDT01_SP", document(t.table, fields)), 0);
        rs = record(t.table, code);
        // Reads back the keys and the copy reference too, not just the readings.
        for (const auto& [f, v] : fields)
            EXPECT_EQ(rs.text(0, f), v) << f.toStdString();
        EXPECT_EQ(list(t.table, "469").size(), 1);
        // The neighbouring item code must find nothing, which shows that the filter is applied.
        EXPECT_EQ(list(t.table, "470").size(), 0);

        // Typing over a pasted reading drops the reference; an erased reading is cleared.
        fields.removeIf([&](const QPair<QString, QString>& p) {
            return p.first == u"COPY_IN_CD" || p.first == t.testFields.first();
        });
        // The update treats a test field missing from the document as erased, not as unchanged. A
        // caller must therefore send each reading it wants to keep.
        ASSERT_EQ(save(t.table + "_UDT01_SP", document(t.table, fields)), 0);
        rs = record(t.table, code);
        EXPECT_EQ(rs.text(0, "COPY_IN_CD"), "");
        EXPECT_EQ(rs.text(0, t.testFields.first()), "");
        // The date was sent again, so it stays: clearing two fields must not disturb the rest.
        EXPECT_EQ(rs.text(0, "INSPT_DT"), "2026-03-02");

        EXPECT_EQ(remove(t.table, code), 0);
        EXPECT_TRUE(record(t.table, code).isEmpty());
    }
}

// A TEST_P body has no cases until it is instantiated; this supplies them.
QC_INSTANTIATE_DB_SUITE(MaterialTestProceduresTest);

} // namespace

} // namespace testrecords_material_test_procedures_test
