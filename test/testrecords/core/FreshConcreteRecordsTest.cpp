/*
 * Runs the stored procedures and design reads of the four fresh-concrete record tables against a
 * test database. A record goes through its life in order: insert returns a new code, update stores
 * the cells, the reads bring them back with the design joined in, and delete removes it. Saving
 * passes a flat XML document to a procedure, reading takes named inputs. SetUp plants two mixes
 * under one design code, so a read that picks the wrong one gives visibly wrong numbers.
 */
#include "testrecords/fresh/core/FreshConcreteRecords.h"
#include "common/TestDb.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

// Inside the namespace rather than using it: the suites share unity batches.
namespace freshConcrete {
namespace testrecords_fresh_concrete_records_test {
using namespace qcdb;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Fixture with the design rows the joins need and thin wrappers for the procedures. The wrappers
// report a failed call with EXPECT, so the test goes on and still sees the return value or the
// rows.
class FreshConcreteRecordsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerFreshConcreteProcedures();
        // A design number with a specified mix and a trial mix under the same code, the trial mix listed first.
        design(u"T0"_s, u"시험배합"_s, u"25-30-150"_s, {{"W1", "999"}, {"C1", "999"}});
        // The quantities are spread over several numbered columns, up to AD10, so that sums and
        // joins are tested beyond the first one. Both mixes share N-1 and C-7 and differ in
        // T_IN_CD and KIND.
        design(u"T1"_s, u"시방배합"_s, u"25-24-150"_s,
               {{"C1", "300"},
                {"C2", "20"},
                {"B1", "40"},
                {"W1", "160"},
                {"W2", "10"},
                {"W3", "5"},
                {"S1", "800"},
                {"G1", "950"},
                {"AD1", "3"},
                {"AD10", "0.5"},
                {"WC", "48.6"}});
        // The design header, stored apart from the mix lines; it gives the concrete kind read by
        // designHeaderKind.
        db->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SERKE_NO, KIND, CON_GB) "
                 "VALUES ('D', 'S', 'P', 'H1', 'N-1', '시방배합', '기타콘크리트')");
    }

    // Adds one mix line under the fixed keys. Columns not named in quantities are left out of the
    // insert, which is how the tests get unset quantities.
    void design(const QString& tIn, const QString& kind, const QString& mixCode,
                const QList<std::pair<const char*, const char*>>& quantities)
    {
        QStringList cols = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s,   u"T_IN_CD"_s,
                            u"SERKE_NO"_s, u"SERKE_CD"_s,   u"KIND"_s,       u"BEAHAPBI"_s};
        QVariantList values = {u"D"_s, u"S"_s, u"P"_s, u"H1"_s, tIn, u"N-1"_s, u"C-7"_s, kind, mixCode};
        for (const auto& [c, v] : quantities) {
            cols << QString::fromLatin1(c);
            values << QString::fromLatin1(v);
        }
        // Column names cannot be bound as parameters, so they are joined into the statement, while
        // the values go through one placeholder each. Both lists must therefore grow together, as
        // in the loop above.
        db->exec("INSERT INTO QM_QCG_0001_TABLE (" + cols.join(u", "_s) + ") VALUES (" +
                     QStringList(cols.size(), u"?"_s).join(u", "_s) + ")",
                 values);
    }

    // Builds the XML for one record from a grid of a single row, with a column for each field and
    // the names passed separately.
    static QByteArray document(const QString& table, const Fields& fields)
    {
        QcGridModel row;
        // Without fixed columns and rows the first field lies at cell 0,0, which matches the index
        // of its name.
        row.setFixedCols(0);
        row.setFixedRows(0);
        row.setColCount(fields.size());
        row.setRowCount(1);
        QStringList names;
        for (int c = 0; c < fields.size(); ++c) {
            names << fields[c].first;
            row.setCellText(c, 0, fields[c].second);
        }
        return SaveXml_Flat(row, table, "ROW", &names, QString());
    }

    // Returns the procedure's return value, 0 on success. Only the insert has an output for the
    // new code, so that parameter is added just when the caller asks for it; the text is read
    // after execute().
    int save(const QString& proc, const QByteArray& doc, QString* newCode = nullptr)
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, doc);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        if (newCode)
            call.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        if (newCode)
            *newCode = call.text("@RS_IN_CD");
        return call.returnValue();
    }

    RowSet read(const QString& proc, const Fields& inputs)
    {
        ProcCall call(*db, proc);
        for (const auto& [n, v] : inputs)
            call.addInput(n, v);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.rows();
    }
    RowSet record(const QString& table, const QString& code)
    {
        return read(table + "_LST02_SP",
                    {{"BuMunCode", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "P"}, {"IN_CD", code}});
    }
    // First page of the list, asked for with no date and no code to start from.
    RowSet list(const QString& table)
    {
        return read(table + "_LST01_SG_SP", {{"BuMunCode", "D"},
                                             {"SUBSITE_CD", "S"},
                                             {"PRODUCT_CD", "P"},
                                             {"INSPT_DT", ""},
                                             {"IN_CD", ""},
                                             {"AS_WORK", "=NEXT"}});
    }
};

// The keys shared by the documents; they agree with those of the design rows, otherwise the joins
// would find nothing.
const Fields kKeys = {{"부문코드", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "P"}};

// Every stored cell of every table goes in and comes back; an erased one is cleared; the reads join the specified
// mix (never the trial mix of the same code); the delete removes the record.
TEST_P(FreshConcreteRecordsTest, EveryStoredCellRoundTripsAndReadsJoinTheSpecifiedMix)
{
    for (const QString& table : {u"QM_QCB_0001"_s, u"QM_QCB_0002"_s, u"QM_QCB_0003"_s, u"QM_QCB_0004"_s}) {
        SCOPED_TRACE(table.toStdString());
        QString code;
        // The insert is sent with an empty IN_CD and answers with the code that the later calls
        // use. PROG_CD follows from the table name: QM_QCB_0001 gives QCB_0001_01.
        ASSERT_EQ(save(table + "_INS_SP",
                       document(table, Fields{{"PROG_CD", table.mid(3) + "_01"}} + kKeys +
                                           Fields{{"IN_CD", ""}, {"V_DIV", "1"}, {"DECISION", ""}}),
                       &code),
                  0);
        ASSERT_EQ(code.size(), 21);

        Fields fields = kKeys + Fields{{"IN_CD", code}, {"INSPT_DT", "2026-12-01"}};
        int i = 0;
        for (const QString& c : storedColumns(table)) {
            // A running number gives each ordinary column its own value, 1.5, 2.5 and so on, so
            // two columns swapped in a procedure would be noticed. The design number and code must
            // keep real values for the join, and the memo has a line break that has to survive the
            // XML.
            QString v = QString::number(++i) + u".5"_s;
            if (c == u"SERKE_NO")
                v = u"N-1"_s;
            else if (c == u"SERKE_CD")
                v = u"C-7"_s;
            else if (c == u"SPMEMO")
                v = u"첫줄\n둘째줄"_s;
            else if (c == u"BEAHAPBI")
                v = u"25-24-150"_s;
            else if (c == u"V_DIV" || c.startsWith(u"TS_"))
                v = c == u"TS_2" ? u"N"_s : u"1"_s;
            fields << QPair<QString, QString>{c, v};
        }
        ASSERT_EQ(save(table + "_UDT01_SP", document(table, fields)), 0);
        RowSet rs = record(table, code);
        ASSERT_EQ(rs.size(), 1);
        for (const auto& [f, v] : fields)
            EXPECT_EQ(rs.text(0, f), v) << f.toStdString();
        EXPECT_EQ(rs.text(0, "BEAHAPBI"), "25-24-150");
        if (table == u"QM_QCB_0001") {
            // 160 comes from the specified mix; the trial mix has 999 here.
            EXPECT_EQ(rs.text(0, "W1"), "160");
            EXPECT_EQ(rs.text(0, "W3"), "5");
        }
        if (table == u"QM_QCB_0004") {
            EXPECT_EQ(rs.text(0, "C2"), "20");
            EXPECT_EQ(rs.text(0, "AD10"), "0.5");
            EXPECT_EQ(rs.text(0, "WC"), "48.6");
            // G4 was never given in the design and reads as 0, not as an empty text.
            EXPECT_EQ(rs.text(0, "G4"), "0");
        }
        const RowSet page = list(table);
        // Two mixes carry this design code, so a join without the kind could list the record
        // twice.
        ASSERT_EQ(page.size(), 1);
        EXPECT_EQ(page.text(0, "BEAHAPBI"), "25-24-150");
        EXPECT_EQ(page.text(0, "IN_CD"), code);

        // An erased input is cleared.
        const QString erased = storedColumns(table).last();
        fields.removeIf([&](const QPair<QString, QString>& p) { return p.first == erased; });
        ASSERT_EQ(save(table + "_UDT01_SP", document(table, fields)), 0);
        EXPECT_EQ(record(table, code).text(0, erased), "");

        ProcCall del(*db, table + "_DEL_SP");
        del.addReturnValue();
        // The delete procedure's parameters carry an @AS_ prefix, unlike the inputs of the reads.
        for (const auto& [n, v] :
             Fields{{"@AS_BuMunCode", "D"}, {"@AS_SUBSITE_CD", "S"}, {"@AS_PRODUCT_CD", "P"}, {"@AS_IN_CD", code}})
            del.addInput(n, v);
        del.addOutput("@RS_ERROR", 4);
        del.addOutput("@RS_MSG", 1000);
        ASSERT_TRUE(del.execute()) << del.error().toStdString();
        EXPECT_EQ(del.returnValue(), 0);
        EXPECT_TRUE(record(table, code).isEmpty());
    }
}

TEST_P(FreshConcreteRecordsTest, DesignReadsTakeTheSpecifiedMixOnly)
{
    const SpecifiedMix mix = readSpecifiedMix(*db, {u"D"_s, u"S"_s, u"P"_s, u"N-1"_s, u"C-7"_s});
    ASSERT_TRUE(mix.found);
    EXPECT_EQ(mix.BEAHAPBI, u"25-24-150"_s);
    // 160 + 10 + 5 over the three water columns.
    EXPECT_DOUBLE_EQ(mix.q.water(), 175);
    // 300 + 20 + 40 + 175 + 800 + 950; false leaves out the admixture, which is 3 + 0.5 in the
    // next check.
    EXPECT_DOUBLE_EQ(mix.q.total(false), 2285);
    EXPECT_DOUBLE_EQ(mix.q.admixture(), 3.5);
    EXPECT_DOUBLE_EQ(mix.q.WC, 48.6);
    // An unknown code, an empty code and another subsite must each give no mix, not the nearest
    // one.
    EXPECT_FALSE(readSpecifiedMix(*db, {u"D"_s, u"S"_s, u"P"_s, u"N-1"_s, u"C-8"_s}).found);
    EXPECT_FALSE(readSpecifiedMix(*db, {u"D"_s, u"S"_s, u"P"_s, u"N-1"_s, QString()}).found);
    EXPECT_FALSE(readSpecifiedMix(*db, {u"D"_s, u"S2"_s, u"P"_s, u"N-1"_s, u"C-7"_s}).found);
    EXPECT_EQ(designHeaderKind(*db, {u"D"_s, u"S"_s, u"P"_s, u"N-1"_s, u"C-7"_s}), u"기타콘크리트"_s);
    // The header row of N-1 exists and was inserted without a code, yet an unknown code still
    // yields an empty text.
    EXPECT_EQ(designHeaderKind(*db, {u"D"_s, u"S"_s, u"P"_s, u"N-1"_s, u"C-8"_s}), QString());
}

TEST_P(FreshConcreteRecordsTest, NamedOptionsOfTheProgramOnly)
{
    // Three options with one reason each: the first belongs to the program and has a value for
    // this subsite, the second has its value under S2 only, and the third has a value here but is
    // not linked to the program. Just the first may come back.
    db->exec(
        "INSERT INTO BSCONFIG (CFG_CD, CFG_NM) VALUES ('9000000001', ?), ('9000000002', ?), ('9000000003', '딴것')",
        {kAdmixtureOptionName, kBinderOptionName});
    db->exec("INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0004_01', '9000000001'), "
             "('QCB_0004_01', '9000000002')");
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', '9000000001', "
             "'혼화제포함'), ('D', 'S2', '9000000002', '시멘트에합산함'), ('D', 'S', '9000000003', 'x')");
    const QHash<QString, QString> o = namedOptions(*db, u"D"_s, u"S"_s, u"QCB_0004_01"_s);
    EXPECT_EQ(o.value(kAdmixtureOptionName), u"혼화제포함"_s);
    EXPECT_FALSE(o.contains(kBinderOptionName));
    EXPECT_EQ(o.size(), 1);
}

} // namespace

// TEST_P bodies do not run until their suite is instantiated, so the fixture's name has to be
// given here.
QC_INSTANTIATE_DB_SUITE(FreshConcreteRecordsTest);

} // namespace testrecords_fresh_concrete_records_test
} // namespace freshConcrete
