/*
 * Drives the procedures behind the acceptance records against a test database: a record is
 * inserted, saved from XML documents, listed back and deleted, and the tables are read directly to
 * see what each call left there. The fixture registers the procedures in its set-up and wraps the
 * calls, so a test takes a code from insert, sends rows keyed with that code to update and reads
 * them through list. Procedure and table names are mostly built from the definition, so the same
 * steps serve different kinds of material. The remaining tests cover carrying results over to a
 * new record and the item list of a material.
 */
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/AcceptanceDef.h"
#include "common/TestDb.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "widgets/core/QcGridModel.h"

#include <QRegularExpression>
#include <QSet>

namespace acceptance_acceptance_procedures_test {

using namespace qcdb;

namespace {

// insert and list pass these values as parameters, while keyed writes them into the XML rows. Both
// sides take them from here, so a change of key reaches both together; the seeded demo materials
// are read under the same key.
const QString D = "000000000";
const QString S = "00001";
const QString P = "1-52P";

using Fields = QList<QPair<QString, QString>>;

// A save document of the rows as the record save writes it: one column per field name, empty cells left out.
QByteArray document(const QString& root, const QList<Fields>& rows)
{
    // The columns are the union of the field names over all rows, in order of first appearance, so
    // rows with different fields share one grid. Rows {A, B} and {A, C} give the columns A, B, C,
    // and the second row leaves B unset.
    QStringList names;
    for (const Fields& r : rows)
        for (const auto& f : r)
            if (!names.contains(f.first))
                names << f.first;
    // Without fixed rows and columns the data starts at cell 0,0, so the index of a name is also
    // its grid column.
    QcGridModel g;
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setColCount(names.size());
    g.setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (const auto& f : rows[r])
            g.setCellText(names.indexOf(f.first), r, f.second);
    // No rows at all gives a grid without columns or rows; the tests send that document for a save
    // that has no sieves or no items.
    return SaveXml_Flat(g, root, "ROW", &names, QString());
}

// Puts the four key columns in front of a row's own fields. The header, sieve and item rows are
// all built with it, so each of them carries the code of its record in IN_CD.
Fields keyed(const QString& code, const Fields& rest)
{
    return Fields{{"부문코드", D}, {"SUBSITE_CD", S}, {"PRODUCT_CD", P}, {"IN_CD", code}} + rest;
}

class AcceptanceProceduresTest : public qctest::DbTest
{
protected:
    // The tests rely on seeded data: the materials 1001 and 2001 with their sieve limits and
    // standards, and the stored record QC0005701DEMO00000001.
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerAcceptanceProcedures();
    }

    // Creates a record and returns its code, read from the result row and not from the output
    // parameters. previous names the record to start from, and an empty string means there is
    // none. The checks are EXPECT because googletest's fatal assertions cannot be used in a
    // function that returns a value; after a failure the caller goes on with whatever text came
    // back.
    QString insert(const AcceptanceDef& def, const QString& previous)
    {
        ProcCall call(*db, def.table + "_INS_SP");
        call.addInput("@AS_PROG_CD", def.programId);
        call.addInput("@AS_BUMUNCODE", D);
        call.addInput("@AS_SUBSITE_CD", S);
        call.addInput("@AS_PRODUCT_CD", P);
        call.addInput("@AS_IN_CD", previous);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        call.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        EXPECT_EQ(call.rows().text(0, "ERROR"), "0000");
        return call.rows().text(0, "IN_CD");
    }

    // Saves one header row, the sieve masses and the inspection items in a single call. The
    // outcome is the return value: the tests expect 0 for a stored save, 2000 for a lot the same
    // material already has and 4002 for a code without a record. execute must succeed even when
    // the save is refused, because a refusal is not a database error.
    int update(const AcceptanceDef& def, const Fields& header, const QList<Fields>& sieves, const QList<Fields>& items)
    {
        ProcCall call(*db, def.table + "_UDT_01");
        call.addReturnValue();
        // All three documents carry the header table's name as their root, so only the parameter
        // tells header, sieve and item rows apart.
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, document(def.table, {header}));
        call.addParam("@MYXML_SIEVE", qcdb::ParamType::Memo, ParamDir::Input, 0, document(def.table, sieves));
        call.addParam("@MYXML_INSPT", qcdb::ParamType::Memo, ParamDir::Input, 0, document(def.table, items));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.returnValue();
    }

    // Serves the item lists and the sieve list alike, since both take the same four parameters. An
    // empty code asks for a material that has no record yet.
    RowSet list(const QString& proc, const QString& code, const QString& item)
    {
        ProcCall call(*db, proc);
        call.addInput("@AS_BUMUNCODE", D);
        call.addInput("@AS_SUBSITE_CD", S);
        call.addInput("@AS_IN_CD", code);
        call.addInput("@AI_ITEM_CD", item);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.rows();
    }

    // Gathers one column over all rows, so that a single comparison covers the values, their
    // number and their order.
    QStringList column(const RowSet& rs, const char* name)
    {
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, name);
        return out;
    }
};

} // namespace

TEST_P(AcceptanceProceduresTest, SieveSetsOfTheDemoMaterials)
{
    const RowSet fine = SieveSet_Read(*db, D, S, "1001");
    EXPECT_EQ(column(fine, "SIEVE_CD"), QStringList({"0120", "0130", "0140", "0160", "0170", "0190", "0200", "9000"}));
    // The first three rows are the sieves 0120, 0130 and 0140, with lower limits of 100, 95 and
    // 80.
    EXPECT_EQ(column(fine, "R_MIN").mid(0, 3), QStringList({"100", "95", "80"}));
    EXPECT_EQ(fine.text(1, "GDOWN"), "No.4");
    EXPECT_EQ(fine.text(7, "SIEVE_NM"), "PAN");

    // Coarse: the modulus sieves between the limited ones come without limits and take no mass.
    const RowSet coarse = SieveSet_Read(*db, D, S, "2001");
    EXPECT_EQ(column(coarse, "SIEVE_CD"),
              QStringList({"0070", "0090", "0100", "0110", "0120", "0130", "0140", "9000"}));
    // Read position by position against the codes above: 0100 and 0120 are the N rows, and 9000,
    // the pan, has no flag at all.
    EXPECT_EQ(column(coarse, "UYN"), QStringList({"Y", "Y", "N", "Y", "N", "Y", "Y", ""}));
    // Row 2 is sieve 0100, one of the N rows: its upper limit is empty, yet its JORIP mark is set.
    EXPECT_EQ(coarse.text(2, "R_MAX"), "");
    EXPECT_EQ(coarse.text(2, "JORIP"), "*");
    // An unknown material gives an empty set, neither an error nor some default set.
    EXPECT_TRUE(SieveSet_Read(*db, D, S, "9999").isEmpty());
}

TEST_P(AcceptanceProceduresTest, NewSaveReloadAndDeleteOfBothMembers)
{
    for (const AcceptanceDef* def : AcceptanceDefs()) {
        const QString item = def->kind == AggregateKind::Fine ? "1001" : "2001";
        const QString first = insert(*def, QString());
        ASSERT_EQ(first.size(), 21);
        // A record made without a previous one has no items of its own, and with an empty material
        // code there is no material to take any from.
        EXPECT_TRUE(list(def->table + "_INSPT_LST01_SP", first, QString()).isEmpty());

        const Fields header = keyed(first, {{"ITEM_CD", item},
                                            {"ITEM_NM", "모래"},
                                            {"MITEMG_NM", "잔골재"},
                                            {"LOTNO", "L-1"},
                                            {"INSPT_DT", "2026-03-10"},
                                            {"JORIP_VALUE", "2.85"},
                                            {"IPDO_DECISION", "합격"},
                                            {"SPMEMO", "첫째 줄\r\n둘째 줄"}});
        // A sieve row without a code (the modulus row, the filler rows) carries the keys only and is skipped.
        const QList<Fields> sieves = {
            keyed(first, {{"SIEVE_CD", "0130"}, {"SIEVE_AMT", "12.5"}, {"R_MAX", "100"}, {"R_MIN", "95"}}),
            keyed(first, {}), keyed(first, {})};
        // The first item names a test record and its date, the second has no decision, item name
        // or test. One document therefore mixes rows with different fields, and the second row
        // leaves those columns empty.
        const QList<Fields> items = {keyed(first, {{"INSPT_ITEM_CD", "A102"},
                                                   {"INSPT_USER_CD", "절대건조밀도(잔골재)"},
                                                   {"INSPT_ITEM_NM", "절건밀도"},
                                                   {"TEST_VAL1", "2.61"},
                                                   {"DECISION", "합격"},
                                                   {"ORD", "1"},
                                                   {"PR_YN", "Y"},
                                                   {"RIN_CD", "R1"},
                                                   {"RINSPT_DT", "2026-03-01"}}),
                                     keyed(first, {{"INSPT_ITEM_CD", "A403"},
                                                   {"INSPT_USER_CD", "겉모양(골재)"},
                                                   {"TEST_VAL1", "양호"},
                                                   {"ORD", "2"},
                                                   {"PR_YN", "N"}})};
        ASSERT_EQ(update(*def, header, sieves, items), 0);

        const RowSet head = db->select("SELECT * FROM " + def->table + " WHERE IN_CD = ?", {first});
        EXPECT_EQ(head.text(0, "LOTNO"), "L-1");
        // XML parsing turns CRLF into LF, so the line break may come back in either form; the
        // split accepts both and compares the lines only.
        EXPECT_EQ(head.text(0, "SPMEMO").split(QRegularExpression("\r?\n")), QStringList({"첫째 줄", "둘째 줄"}));
        EXPECT_EQ(head.text(0, "JORIP_VALUE"), "2.85");
        const RowSet withMasses = list(def->table + "_SIEVE_LST02_SP", first, item);
        // The row is looked up by its sieve code, so the check does not depend on where 0130
        // stands in the list.
        const int at = column(withMasses, "SIEVE_CD").indexOf("0130");
        EXPECT_EQ(withMasses.text(at, "SIEVE_AMT"), "12.5");
        // Three sieve rows were sent and two had no code, which leaves one stored row.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + def->sieveTable() + " WHERE IN_CD = ?", {first}).toInt(), 1);

        RowSet stored = list(def->table + "_INSPT_LST01_SP", first, item);
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored.text(0, "USER_CD"), "절대건조밀도(잔골재)");
        // RT_NM, RPRO_NM and the DECISION_KIND checked below were not in the saved rows, so the
        // list procedure has to supply them itself.
        EXPECT_EQ(stored.text(0, "RT_NM"), "QM_QCA_0002");
        EXPECT_EQ(stored.text(0, "RPRO_NM"), "QCA_0002_01");
        EXPECT_EQ(stored.text(0, "RIN_CD"), "R1");
        EXPECT_EQ(stored.text(1, "DECISION_KIND"), "수동");
        EXPECT_EQ(stored.text(1, "PR_YN"), "N");

        // A second save without the modulus and the remarks clears them; rows are replaced, not added.
        Fields emptied = header;
        // The two fields are taken out of the document altogether, so a column that is absent must
        // be saved as empty and not be treated as unchanged. The child rows follow the same idea:
        // no sieves sent leaves 0 rows, and one item in place of two leaves 1.
        emptied.removeIf([](const auto& f) { return f.first == "JORIP_VALUE" || f.first == "SPMEMO"; });
        ASSERT_EQ(update(*def, emptied, {}, items.mid(0, 1)), 0);
        const RowSet again = db->select("SELECT * FROM " + def->table + " WHERE IN_CD = ?", {first});
        EXPECT_EQ(again.text(0, "JORIP_VALUE"), "");
        EXPECT_EQ(again.text(0, "SPMEMO"), "");
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + def->sieveTable() + " WHERE IN_CD = ?", {first}).toInt(), 0);
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + def->itemTable() + " WHERE IN_CD = ?", {first}).toInt(), 1);

        // Another material: the item master's items with empty trials.
        const RowSet other =
            list(def->table + "_INSPT_LST01_SP", first, def->kind == AggregateKind::Fine ? "1002" : "2002");
        // The record holds exactly one stored item at this point, so more than one row shows that
        // the list did not come from the record.
        EXPECT_GT(other.size(), 1);
        EXPECT_TRUE(column(other, "TEST_VAL1").join("").isEmpty());

        ProcCall del(*db, def->table + "_DEL_SP");
        del.addReturnValue();
        del.addInput("@AS_BuMunCode", D, 9);
        del.addInput("@AS_SUBSITE_CD", S, 9);
        del.addInput("@AS_PRODUCT_CD", P, 9);
        del.addInput("@AS_IN_CD", first, 21);
        del.addOutput("@RS_ERROR", 4);
        del.addOutput("@RS_MSG", 1000);
        ASSERT_TRUE(del.execute());
        EXPECT_EQ(del.returnValue(), 0);
        // One item row was still stored before the delete, so a count of zero in the item table
        // shows that child rows go together with their header.
        for (const QString& t : {def->table, def->sieveTable(), def->itemTable()})
            EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + t + " WHERE IN_CD = ?", {first}).toInt(), 0)
                << t.toStdString();
    }
}

TEST_P(AcceptanceProceduresTest, SameLotOfTheSameMaterialIsRefusedAndNothingIsWritten)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    // Both records are created before any save, because update fills a record that insert has
    // made; an unknown code is answered with 4002 further down.
    const QString a = insert(def, QString());
    const QString b = insert(def, QString());
    ASSERT_EQ(update(def, keyed(a, {{"ITEM_CD", "1001"}, {"LOTNO", "L-7"}}), {}, {}), 0);
    const QList<Fields> masses = {keyed(b, {{"SIEVE_CD", "0130"}, {"SIEVE_AMT", "5"}})};
    EXPECT_EQ(update(def, keyed(b, {{"ITEM_CD", "1001"}, {"LOTNO", "L-7"}}), masses, {}), 2000);
    // The refused save also carried a mass for sieve 0130. None may be stored, so a refusal must
    // leave no sieve rows behind, whatever order the procedure works in.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QC0_0001_SIEVE WHERE IN_CD = ?", {b}).toInt(), 0);
    EXPECT_EQ(update(def, keyed("NOPE", {{"ITEM_CD", "1001"}}), {}, {}), 4002);
    // The same lot number and the same masses are accepted under material 1002, so the clash is
    // decided by material and lot together.
    EXPECT_EQ(update(def, keyed(b, {{"ITEM_CD", "1002"}, {"LOTNO", "L-7"}}), masses, {}), 0);
}

TEST_P(AcceptanceProceduresTest, NewRecordAfterAnotherTakesItsMaterialItemsAndCarriedResults)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    const QString first = insert(def, QString());
    ASSERT_EQ(update(def,
                     keyed(first, {{"ITEM_CD", "1001"},
                                   {"ITEM_NM", "세척사(서해 태안)"},
                                   {"MITEMG_NM", "잔골재"},
                                   {"MAKER", "태안골재"},
                                   {"INSPT_DT", "2026-03-10"}}),
                     {},
                     {keyed(first, {{"INSPT_ITEM_CD", "A403"},
                                    {"INSPT_USER_CD", "겉모양(골재)"},
                                    {"TEST_VAL1", "이상없음"},
                                    {"DECISION", "합격"},
                                    {"REMARK", "육안"}}),
                      keyed(first, {{"INSPT_ITEM_CD", "A306"},
                                    {"INSPT_USER_CD", "유기불순물(골재)"},
                                    {"TEST_VAL1", "연함"},
                                    {"DECISION", "합격"},
                                    {"RIN_CD", "QCA000601DEMO00000001"},
                                    {"RINSPT_DT", "2024-05-02"}}),
                      keyed(first, {{"INSPT_ITEM_CD", "A102"},
                                    {"INSPT_USER_CD", "절대건조밀도(잔골재)"},
                                    {"TEST_VAL1", "2.6"},
                                    {"DECISION", "합격"}})}),
              0);

    // Naming a previous record makes the insert take over header fields such as the material and
    // the maker. The results are a separate step, Acceptance_CarryOver, which needs both records
    // to exist.
    const QString second = insert(def, first);
    const RowSet head = db->select("SELECT * FROM QM_QC0_0001 WHERE IN_CD = ?", {second});
    EXPECT_EQ(head.text(0, "ITEM_CD"), "1001");
    EXPECT_EQ(head.text(0, "MAKER"), "태안골재");
    EXPECT_EQ(head.text(0, "LOTNO"), "");
    RowSet items = list("QM_QC0_0001_INSPT_LST01_SP", second, "1001");
    ASSERT_GE(items.size(), 3) << "the item master's items of the material";

    // The source record has three judged items, but the density is not among the carried ones, so
    // the result is 2: the appearance and the organic impurities.
    EXPECT_EQ(Acceptance_CarryOver(*db, def, D, S, P, first, second), 2);
    // The rows read before the carry-over are a snapshot, so they are read again. The lambda below
    // holds items by reference and searches the new rows.
    items = list("QM_QC0_0001_INSPT_LST01_SP", second, "1001");
    auto row = [&](const char* user) { return column(items, "USER_CD").indexOf(user); };
    const int look = row("겉모양(골재)");
    const int organic = row("유기불순물(골재)");
    const int density = row("절대건조밀도(잔골재)");
    // indexOf gives -1 for an item that is not listed, so the test stops here before those indexes
    // are used to read rows.
    ASSERT_TRUE(look >= 0 && organic >= 0 && density >= 0);
    EXPECT_EQ(items.text(look, "TEST_VAL1"), "이상없음");
    EXPECT_EQ(items.text(look, "REMARK"), "육안");
    EXPECT_EQ(items.text(look, "COPY_IN_CD"), first) << "a result that names no test points at its record";
    // This result names its test, so the test's code and date travel with it and COPY_IN_CD stays
    // empty. The appearance above had no test code and refers to its source record in COPY_IN_CD.
    EXPECT_EQ(items.text(organic, "RIN_CD"), "QCA000601DEMO00000001");
    EXPECT_EQ(items.text(organic, "RINSPT_DT"), "2024-05-02");
    EXPECT_EQ(items.text(organic, "COPY_IN_CD"), "");
    EXPECT_EQ(items.text(density, "TEST_VAL1"), "") << "only the three named items are carried";

    // Carried once more, the appearance keeps pointing at the record where it was seen.
    const QString third = insert(def, second);
    Acceptance_CarryOver(*db, def, D, S, P, second, third);
    // The chain is first, second, third. The source of this carry-over is second, whose row
    // already points at first, so that reference must be passed on and not be overwritten with the
    // code of second.
    EXPECT_EQ(db->scalar("SELECT COPY_IN_CD FROM QM_QC0_0001_INSPT WHERE IN_CD = ? AND INSPT_ITEM_CD = 'A403'", {third})
                  .toString(),
              first);
}

// A lot whose item rows hold more values than one insert carries (150 rows of ten values): every row stored with
// exactly its values, a trial the document leaves out stored NULL, and a second save replacing the rows whole.
TEST_P(AcceptanceProceduresTest, ALotOfManyItemsIsStoredWholeAndInTheirOrder)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    const QString code = insert(def, QString());
    QList<Fields> items;
    for (int i = 0; i < 150; ++i) {
        // Codes run down while ORD runs up: i = 0 gives I149 with ORD 1, and i = 149 gives I000
        // with ORD 150. Rows returned in code order would therefore come out reversed and fail the
        // comparison.
        Fields f{{"INSPT_ITEM_CD", QStringLiteral("I%1").arg(149 - i, 3, 10, QChar('0'))},
                 {"INSPT_ITEM_NM", QStringLiteral("항목 %1").arg(i)},
                 {"TEST_VAL1", QString::number(i * 0.25)},
                 {"ORD", QString::number(i + 1)}};
        // The second trial is missing for i = 0, 3, 6 and so on, 50 of the 150 rows, and the
        // decision is present in 22 of them, so the rows do not all fill the same columns.
        if (i % 3)
            f.append({"TEST_VAL2", QStringLiteral("%1.5").arg(i)});
        if (i % 7 == 0)
            f.append({"DECISION", QStringLiteral("합격")});
        items << keyed(code, f);
    }
    // Sorting by ORD makes stored row i the counterpart of items[i]. ORD has to sort as a number
    // for this, since as text 10 would come before 2.
    const QString select = "SELECT INSPT_ITEM_CD, INSPT_ITEM_NM, TEST_VAL1, TEST_VAL2, DECISION, ORD FROM " +
                           def.itemTable() + " WHERE IN_CD = ? ORDER BY ORD";
    // The second pass saves only the first 40 items under the same code, so the other 110 rows of
    // the first pass must be gone.
    for (const int count : {150, 40}) {
        ASSERT_EQ(update(def, keyed(code, {{"ITEM_CD", "1001"}, {"LOTNO", "L-150"}}), {}, items.mid(0, count)), 0);
        const RowSet stored = db->select(select, {code});
        ASSERT_EQ(stored.size(), count);
        for (int i = 0; i < count; ++i) {
            const Fields& sent = items[i];
            // A field that was not sent yields an empty string, which is also what text gives for
            // a column left out of the save.
            auto sentValue = [&](const char* name) {
                for (const auto& [k, v] : sent)
                    if (k == QLatin1String(name))
                        return v;
                return QString();
            };
            for (const char* col : {"INSPT_ITEM_CD", "INSPT_ITEM_NM", "TEST_VAL1", "TEST_VAL2", "DECISION", "ORD"})
                EXPECT_EQ(stored.text(i, col), sentValue(col)) << i << " " << col;
            // The text comparison above cannot tell NULL from an empty string, so the missing
            // trial is checked on the raw value as well.
            EXPECT_EQ(stored.value(i, "TEST_VAL2").isNull(), i % 3 == 0) << i;
        }
    }
}

// The item list of a material no record holds yet is the program's acceptance set: the standards of the items its
// program judges, in the program's order, never the material-test forms' standards of the same qualities; a record's
// stored rows stay as they were saved; a program that lists no items (the aggregates, or a site that emptied a list)
// takes every standard of the material.
TEST_P(AcceptanceProceduresTest, ItemListOfAMaterialIsItsProgramsAcceptanceSet)
{
    const struct
    {
        const char* program;
        const char* material;
        const char* record; // a stored record of the material, or none
        // Compared as a whole list, so the order of the codes matters as much as their presence.
        QStringList codes;
    } cases[] = {
        {"QC0_0030_01",
         "9821",
         "",
         {"132", "133", "140", "152", "156", "157", "158", "159", "160", "164", "166", "170", "172", "803"}},
        {"QC0_0048_01",
         "5001",
         "",
         {"M501", "X1020", "X1021", "X1022", "X1024", "X1025", "M503", "M504", "11248", "X1027", "X1028", "X1029"}},
        {"QC0_0057_01", "6002", "", {"11252", "W1012", "W1013", "W1014", "W1015", "W1016"}},
        {"QC0_0038_01", "4002", "", {"11213", "11214", "X1004", "X1006", "X1007", "X1008"}},
        {"QC0_0056_01", "11201", "", {"11252", "W1012", "W1013", "W1014", "W1015"}},
        // The stored demo record keeps its rows, the suspended matter of river water among them.
        {"QC0_0057_01",
         "6002",
         "QC0005701DEMO00000001",
         {"W1010", "11252", "W1012", "W1013", "W1014", "W1015", "W1016"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.material);
        const AcceptanceDef* def = AcceptanceDef_ByProgram(QString::fromLatin1(c.program));
        ASSERT_TRUE(def);
        const RowSet items = list(def->table + "_INSPT_LST01_SP", QString::fromLatin1(c.record), c.material);
        EXPECT_EQ(column(items, "INSPTITEM_CD"), c.codes);
        // A set drops duplicates, so equal sizes mean that no display name occurs twice; the same
        // quality listed from two standards under one name would make the set smaller.
        const QStringList names = column(items, "DIS_NM");
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(", ").toStdString();
    }

    // Without a list the material's every standard: the fine aggregate's twelve, the recovered water's eleven.
    EXPECT_EQ(list("QM_QC0_0001_INSPT_LST01_SP", QString(), "1001").size(),
              db->scalar("SELECT COUNT(*) FROM QMITEM_INSPT WHERE ITEM_CD = 1001").toInt());
    // Emptying the list has to follow the loop above, because the first QC0_0057_01 case expects
    // the six items this list selects.
    db->exec("DELETE FROM QMS_PROG_INSPTITEM WHERE PROG_CD = 'QC0_0057_01'");
    EXPECT_EQ(list("QM_QC0_0057_INSPT_LST01_SP", QString(), "6002").size(),
              db->scalar("SELECT COUNT(*) FROM QMITEM_INSPT WHERE ITEM_CD = 6002").toInt());
}

QC_INSTANTIATE_DB_SUITE(AcceptanceProceduresTest);

} // namespace acceptance_acceptance_procedures_test
