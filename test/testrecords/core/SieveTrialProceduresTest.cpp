/*
 * Checks the sieve-trial procedures by sending a record through the same grid functions that fill,
 * calculate and save it. load() reads the sieve rows and computes the trials, saveDocument() turns
 * the grid and a header list into the grouped XML, and update() stores it. What was stored is then
 * read back through the list procedures and directly from the tables. The tests cover a full round
 * trip, a record without a grade, a refused number, rebuilding the demo record and the list page.
 * New records and the demo record share the same three keys, so they are told apart by code.
 */
#include "testrecords/sieve/core/SieveTrialProcedures.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/sieve/core/SieveTrials.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace testrecords_sieve_trial_procedures_test {

namespace {

// These three keys go into every inserted record and are also the ones the demo record is listed
// under.
const QString kD = "000000000", kS = "00001", kP = "1-52P";
const QString kDemo = "QCA005901202603100001";
const QString kSand = "1001"; // 세척사(서해 태안): 10 mm to 0.15 mm and the pan

// The header columns a record's document carries (the form's tagged header cells that are table columns). The
// inspector is in MER_NM: INSPTER is no cell of the form, and an update keeps what it holds.
const QStringList kHeaderFields = {"MITEMG_NM", "LOTNO",   "LOTSIZE", "COLT_DT",  "REMARK",   "INSPT_DT", "DECISION",
                                   "MITEMG_CD", "ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "CUST_CD",  "FILD_CD",
                                   "MAKER",     "MAKEFA",  "V_DIV",   "SPMEMO",   "MER_CD",   "MER_NM",   "COPY_IN_CD"};

// The grouped save document as the save of the header grid and the grid "SIEVE" writes it: a record of the header,
// then one per sieve row, each holding its non-empty cells.
QByteArray document(const QList<QPair<QString, QString>>& header, const QcGridModel& sieve)
{
    // Row 0 becomes the header record and each later row one sieve record. Column 0 names the
    // table a record belongs to; in the other cells the text is the value and the hint is its
    // field name.
    QcGridModel collect;
    collect.setFixedCols(0);
    collect.setFixedRows(0);
    // One grid has to hold both kinds of record, so it takes the wider of the two plus the table
    // column. Ten header fields with the ten moduli need 21 columns.
    collect.setColCount(1 + std::max<int>(int(header.size()), sieve.colCount()));
    collect.setRowCount(1 + sieve.rowCount());
    collect.setCellText(0, 0, "QM_QCA_0059");
    for (int i = 0; i < header.size(); ++i) {
        collect.setCellText(i + 1, 0, header[i].second);
        collect.setCellHint(i + 1, 0, header[i].first);
    }
    for (int r = 0; r < sieve.rowCount(); ++r) {
        collect.setCellText(0, r + 1, sieve.hint());
        for (int c = 0; c < sieve.colCount(); ++c) {
            collect.setCellText(c + 1, r + 1, sieve.cellText(c, r));
            // value() gives an empty name for a column without a header instead of reading past
            // the list.
            collect.setCellHint(c + 1, r + 1, sieve.columnHeaders().value(c));
        }
    }
    return SaveXml_Grouped(collect, "ROW", QString());
}

} // namespace

// Wraps each procedure in one method, while load() and saveDocument() play the part of the form.
// Both registrations run before any test body can make a call.
class SieveTrialDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTestRecordProcedures();
        registerSieveTrialProcedures();
    }
    bool demoSeed() const override { return true; }

    // Creates a record with only its keys, program and V_DIV, and returns the code the procedure
    // assigned. No sieve rows or item are sent.
    QString insert()
    {
        qcdb::ProcCall c(*db, "QM_QCA_0059_INS_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                   QString("<QM_QCA_0059><ROW><PROG_CD>QCA_0059_01</PROG_CD><부문코드>%1</부문코드>"
                           "<SUBSITE_CD>%2</SUBSITE_CD><PRODUCT_CD>%3</PRODUCT_CD><V_DIV>1</V_DIV></ROW></QM_QCA_0059>")
                       .arg(kD, kS, kP));
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 40);
        c.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        EXPECT_EQ(c.returnValue(), 0);
        return c.text("@RS_IN_CD");
    }
    // Returns -1 and passes on the database's message when the call itself fails, otherwise the
    // procedure's return value. A failure is not recorded as a test failure here, because one test
    // provokes it.
    int update(const QByteArray& doc, QString* error = nullptr)
    {
        qcdb::ProcCall c(*db, "QM_QCA_0059_UDT01_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc);
        c.addInput("@AS_PROG_CD", "QCA_0059_01", 20);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        if (!c.execute()) {
            if (error)
                *error = c.error();
            return -1;
        }
        return c.returnValue();
    }
    int remove(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCA_0059_DEL_SP");
        c.addReturnValue();
        c.addInput("@AS_BuMunCode", kD, 9);
        c.addInput("@AS_SUBSITE_CD", kS, 9);
        c.addInput("@AS_PRODUCT_CD", kP, 9);
        c.addInput("@AS_IN_CD", code, 21);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.returnValue();
    }
    // The item is passed separately from the record, so the sieves of a grade can be read before
    // any save has stored that grade.
    qcdb::RowSet sieves(const QString& code, const QString& item)
    {
        qcdb::ProcCall c(*db, "QM_QCA_0059_SIEVE_LST01_SP");
        c.addInput("@AS_BUMUNCODE", kD);
        c.addInput("@AS_SUBSITE_CD", kS);
        c.addInput("@AS_IN_CD", code);
        c.addInput("@AI_ITEM_CD", item);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    qcdb::RowSet header(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCA_0059_LST01_SP");
        c.addInput("IN_CD", code);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    // Reads the table directly, because the list procedure also supplies a grade's sieves when
    // nothing is stored. Empty fields stay in the joined line, so a row with all seven columns
    // empty shows as six spaces.
    QStringList storedSieves(const QString& code)
    {
        const qcdb::RowSet rs =
            db->select("SELECT ORDNO, SIEVE_CD, SIEVE_AMT1, SIEVE_AMT2, SIEVE_AMT4, R_MAX, R_MIN FROM "
                       "QM_QCA_0059_SIEVE WHERE IN_CD = ? ORDER BY SEQ",
                       {code});
        QStringList out;
        for (int i = 0; i < rs.size(); ++i) {
            QStringList line;
            for (const QString& col : rs.columns)
                line << rs.text(i, col);
            out << line.join(" ");
        }
        return out;
    }
    // The record as the form holds it after the trial refresh: the sieve rows read for the item, the header.
    void load(QcGridModel& c_gr, const QString& code, const QString& item, int trials = 5)
    {
        // The grid is laid out, then filled, then calculated. The first calculation covers all
        // trials with trial 1 as the current one, the second trial 1 alone.
        SieveTrials_GridInit(c_gr, trials);
        SieveTrials_Fill(c_gr, sieves(code, item), 1);
        SieveTrials_Calc(c_gr, "1", trials, 1, 1, trials);
        SieveTrials_Calc(c_gr, "1", trials, 1, 1, 1);
    }
    // The header list is taken by value because the moduli are appended to it. A missing or empty
    // ITEM_CD means no grade, and SieveTrials_SaveRows then gives a single empty row.
    QByteArray saveDocument(const QcGridModel& c_gr, QList<QPair<QString, QString>> head, int trials = 5)
    {
        const bool hasItem = std::any_of(head.begin(), head.end(),
                                         [](const auto& f) { return f.first == "ITEM_CD" && !f.second.isEmpty(); });
        // The loop below reads ten entries whatever the trial count, so the list must hold ten;
        // trials without a result are empty strings.
        const QStringList moduli = SieveTrials_Moduli(c_gr, trials);
        for (int n = 1; n <= 10; ++n)
            head.append({"JORIP" + QString::number(n), moduli[n - 1]});
        QcGridModel sieve;
        SieveTrials_SaveRows(c_gr, trials, hasItem, sieve);
        return document(head, sieve);
    }
};

TEST_P(SieveTrialDb, SaveReloadRoundTrip)
{
    const QString code = insert();
    ASSERT_EQ(code.size(), 21);
    // A record without stored rows still gets its grade's sieves, in order, the pan last.
    const qcdb::RowSet fresh = sieves(code, kSand);
    ASSERT_EQ(fresh.size(), 8);
    EXPECT_EQ(fresh.text(0, "SIEVE_CD"), "0120");
    EXPECT_EQ(fresh.text(7, "SIEVE_CD"), "9000");
    EXPECT_EQ(fresh.text(7, "ORDNO"), "9000");
    EXPECT_EQ(fresh.text(1, "R_MIN"), "95");
    EXPECT_EQ(fresh.text(1, "SIEVE_AMT1"), "");
    EXPECT_EQ(fresh.text(1, "UYN"), "Y");

    QcGridModel c_gr;
    load(c_gr, code, kSand);
    // Trial 1 adds up to 500. The retained shares 0, 1.6, 14.0, 33.6, 57.8, 80.2 and 94.4 percent
    // sum to 281.6, and a hundredth of that, 2.816, is the 2.82 expected in JORIP1.
    const QStringList t1 = {"0", "8", "62", "98", "121", "112", "71", "28"};
    const QStringList t2 = {"0", "10.5", "58", "102", "118", "115", "69", "27"};
    // Sieve i stands on grid row 2 + i, as the sieves begin below rows 0 and 1.
    for (int i = 0; i < 8; ++i) {
        Grid_SetCellByCol(c_gr, "SIEVE_AMT1", 2 + i, t1[i]);
        Grid_SetCellByCol(c_gr, "SIEVE_AMT2", 2 + i, t2[i]);
    }
    SieveTrials_Calc(c_gr, "1", 5, 4, 1, 5); // saved while trial 4 was on show
    const QList<QPair<QString, QString>> head = {
        {"부문코드", kD},           {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_CD", code},
        {"INSPT_DT", "2026-04-01"}, {"LOTNO", "L-1"},   {"ITEM_CD", kSand}, {"ITEM_NM", "세척사(서해 태안)"},
        {"DECISION", "합격"},       {"V_DIV", "1"}};
    QString error;
    ASSERT_EQ(update(saveDocument(c_gr, head), &error), 0) << error.toStdString();

    // The pan is stored with its position as ORDNO.
    const QStringList stored = storedSieves(code);
    ASSERT_EQ(stored.size(), 8);
    // The double space is the empty SIEVE_AMT4. The limits follow with the maximum first.
    EXPECT_EQ(stored[0], "0 0120 0 0  100 100");
    EXPECT_EQ(stored[1], "1 0130 8 10.5  100 95");
    // The pan was read with ORDNO 9000 but is stored as 7, its place in the list. It has no
    // limits, hence the trailing spaces.
    EXPECT_EQ(stored[7], "7 9000 28 27   ");
    const qcdb::RowSet h = header(code);
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h.text(0, "LOTNO"), "L-1");
    EXPECT_EQ(h.text(0, "JORIP1"), "2.82");
    EXPECT_EQ(h.text(0, "JORIP3"), "");
    EXPECT_EQ(h.text(0, "PROG_CD"), "QCA_0059_01");

    // Reopened: the same masses, moduli and averages.
    QcGridModel again;
    load(again, code, kSand);
    // Only per-trial and average columns are compared. The working columns follow the current
    // trial, which is 4 in c_gr and 1 in the reloaded grid.
    for (const char* col : {"SIEVE_AMT1", "SIEVE_AMT2", "통과율1회", "통과율2회", "평균", "남은율평균"})
        for (int r = 2; r < again.rowCount(); ++r)
            EXPECT_EQ(Grid_GetCellByCol(again, col, r), Grid_GetCellByCol(c_gr, col, r)) << col << " row " << r;

    // Masses erased and a lot number emptied: the next save clears them.
    for (int r = 2; r < again.rowCount(); ++r)
        Grid_SetCellByCol(again, "SIEVE_AMT2", r, "");
    // Recalculating empties trial 2's modulus, so JORIP2 goes out empty with the erased masses.
    SieveTrials_Calc(again, "1", 5, 1, 1, 5);
    QList<QPair<QString, QString>> less = head;
    // Empty cells are not written to the document, so an emptied field looks the same as one left
    // out. The update must clear a field it does not find.
    less.removeIf([](const auto& f) { return f.first == "LOTNO"; });
    ASSERT_EQ(update(saveDocument(again, less)), 0);
    EXPECT_EQ(storedSieves(code)[1], "1 0130 8   100 95");
    EXPECT_EQ(header(code).text(0, "LOTNO"), "");
    EXPECT_EQ(header(code).text(0, "JORIP2"), "");

    // Deleting the header must take the sieve rows with it; both tables are checked.
    ASSERT_EQ(remove(code), 0);
    EXPECT_TRUE(header(code).isEmpty());
    EXPECT_TRUE(storedSieves(code).isEmpty());
}

TEST_P(SieveTrialDb, RecordWithoutGradeSavesOneEmptySieveRecord)
{
    const QString code = insert();
    QcGridModel c_gr;
    load(c_gr, code, QString());
    EXPECT_EQ(c_gr.rowCount(), 3);
    ASSERT_EQ(update(saveDocument(
                  c_gr, {{"부문코드", kD}, {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_CD", code}, {"LOTNO", "L-2"}})),
              0);
    // One row is stored even without a grade, and all seven columns read are empty.
    EXPECT_EQ(storedSieves(code), QStringList{"      "});
    EXPECT_EQ(header(code).text(0, "LOTNO"), "L-2");
    // A bad number is refused alike on both databases, and nothing of the save stays.
    QcGridModel bad;
    load(bad, code, kSand);
    // The bad mass travels in the same document as the new lot number L-3. Finding L-2 and the old
    // sieve row afterwards shows that the save is undone as a whole.
    Grid_SetCellByCol(bad, "SIEVE_AMT1", 2, "12a");
    QString error;
    EXPECT_NE(update(saveDocument(bad, {{"부문코드", kD},
                                        {"SUBSITE_CD", kS},
                                        {"PRODUCT_CD", kP},
                                        {"IN_CD", code},
                                        {"ITEM_CD", kSand},
                                        {"LOTNO", "L-3"}}),
                     &error),
              0);
    // The message is filled only when execute() fails, so this requires the bad number to stop the
    // call and not merely give a non-zero return value.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(header(code).text(0, "LOTNO"), "L-2");
    EXPECT_EQ(storedSieves(code), QStringList{"      "});
}

TEST_P(SieveTrialDb, DemoRecordIsSeededAsTheProceduresStoreIt)
{
    // Takes every column of the record's rows in both tables, so a difference in a field the test
    // never names still shows. Names are upper-cased to be independent of how the database spells
    // them, and SEQ fixes the order of the sieve rows.
    auto snapshot = [&] {
        QStringList out;
        for (const QString t : {"QM_QCA_0059", "QM_QCA_0059_SIEVE"}) {
            const qcdb::RowSet rs = db->select(
                "SELECT * FROM " + t + " WHERE IN_CD = ?" + (t.endsWith("SIEVE") ? " ORDER BY SEQ" : ""), {kDemo});
            for (int i = 0; i < rs.size(); ++i) {
                QStringList line{t};
                for (const QString& c : rs.columns)
                    line << c.toUpper() + "=" + rs.text(i, c);
                out << line.join(" ");
            }
        }
        return out;
    };
    const QStringList seeded = snapshot();
    // One header row and eight sieve rows.
    ASSERT_EQ(seeded.size(), 9);
    const qcdb::RowSet h = header(kDemo);
    ASSERT_EQ(h.size(), 1);
    QList<QPair<QString, QString>> head = {{"부문코드", kD}, {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_CD", kDemo}};
    for (const QString& f : kHeaderFields)
        head.append({f, h.text(0, f)});

    // The form opens it: five trials, the fourth empty; the moduli the seed holds are the ones computed.
    QcGridModel c_gr;
    load(c_gr, kDemo, h.text(0, "ITEM_CD"));
    EXPECT_EQ(SieveTrials_Moduli(c_gr, 5), (QStringList{"2.82", "2.83", "2.83", "", "2.81", "", "", "", "", ""}));
    EXPECT_FALSE(SieveTrials_HasMasses(c_gr, 4));

    // The grid and header list were read beforehand, so they still hold what is wiped here. The
    // save has to put back the sieve rows and the three blanked columns exactly as seeded.
    db->exec("DELETE FROM QM_QCA_0059_SIEVE WHERE IN_CD = ?", {kDemo});
    db->exec("UPDATE QM_QCA_0059 SET LOTNO = NULL, JORIP1 = NULL, SPMEMO = NULL WHERE IN_CD = ?", {kDemo});
    QString error;
    ASSERT_EQ(update(saveDocument(c_gr, head), &error), 0) << error.toStdString();
    EXPECT_EQ(snapshot(), seeded);
}

TEST_P(SieveTrialDb, ListPagesFindTheDemoRecord)
{
    qcdb::ProcCall c(*db, "QM_QCA_0059_LST01_SG_SP");
    c.addInput("BuMunCode", kD);
    c.addInput("SUBSITE_CD", kS);
    c.addInput("PRODUCT_CD", kP);
    // An empty date and code with "=NEXT" ask for the first page.
    c.addInput("INSPT_DT", QString());
    c.addInput("IN_CD", QString());
    c.addInput("AS_WORK", "=NEXT");
    ASSERT_TRUE(c.execute()) << c.error().toStdString();
    // Stops the test on an empty list, since row 0 is read next.
    ASSERT_GE(c.rows().size(), 1);
    EXPECT_EQ(c.rows().text(0, "IN_CD"), kDemo);
    EXPECT_EQ(c.rows().text(0, "ITEM_NM"), "세척사(서해 태안)");
}

QC_INSTANTIATE_DB_SUITE(SieveTrialDb);

} // namespace testrecords_sieve_trial_procedures_test
