// Field-mix records with their mixes, and the issued reports of a day, through their procedures on every backend.
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "common/TestDb.h"
#include "qcdb/core/ProcCall.h"

#include <QDate>

namespace fieldmix_field_mix_records_test {

namespace {

// The first three parts of every record key in these tests; the seeded rows and the documents must
// agree on them, or the lookups find nothing.
const QString kD = QStringLiteral("D"), kS = QStringLiteral("S"), kP = QStringLiteral("1-52P");
using Fields = QList<QPair<QString, QString>>;

QString rowXml(const Fields& fields)
{
    QString x = "<ROW>";
    // CDATA lets line breaks and markup characters in a value pass unescaped, which the two-line
    // memo relies on. A value containing "]]>" would end the section early.
    for (const auto& [n, v] : fields)
        x += "<" + n + "><![CDATA[" + v + "]]></" + n + ">";
    return x + "</ROW>";
}

// A grouped save document: one element per table holding its rows.
QString doc(const QList<QPair<QString, QList<Fields>>>& groups)
{
    // Group order is kept, and the header table is put first by the tests. An empty field list
    // still yields a ROW element, which is how a row without any key is sent.
    QString x = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?><QMXML>";
    for (const auto& [table, rows] : groups) {
        x += "<" + table + ">";
        for (const Fields& r : rows)
            x += rowXml(r);
        x += "</" + table + ">";
    }
    return x + "</QMXML>";
}

// Fixture for the record procedures: call() sends a save or delete document, read() and mixes()
// fetch what was stored, and head(), mix() and newRecord() build the rows. Each test starts from
// the two seeded master rows and reads results back through the procedures or directly by SQL.
class FieldMixRecordsDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the inserts below need the open db.
        DbTest::SetUp();
        registerFieldMixRecordProcedures();
        // A process-option set naming its design number, and a specified mix of that design.
        db->exec("INSERT INTO QM_QCC_0007 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_CD, SERKE_NO) "
                 "VALUES (?, ?, ?, 'O1', '7', '2026-01')",
                 {kD, kS, kP});
        // This row ties design 2026-01 and mix A01 to the strength text, W/C and S/a. The
        // issued-report list is expected to show these values although no report row sends them.
        db->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI, WC, SA) VALUES (?, ?, ?, 'G1', 'T1', '2026-01', '시방배합', 'A01', "
                 "'25-24-150', '46.0', '47.5')",
                 {kD, kS, kP});
    }

    // Returns the procedure's own result: 0 for done, another number for a refusal. A refusal is
    // not a failed execution, so execute() must succeed even in the tests that expect 2002 or
    // 4002.
    int call(const QString& proc, const QString& xml, QString* newCode = nullptr)
    {
        qcdb::ProcCall c(*db, proc);
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, xml);
        // Of the procedures called here only the save of issued reports gets this extra argument.
        if (proc.endsWith("UDT01_SP") && proc.startsWith("QM_QCC_0008"))
            c.addInput("@AS_PROG_CD", QStringLiteral("QCC_0008_01"), 20);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        // The new record code is declared as an output only when the caller asks for it, as
        // newRecord() does for the insert.
        if (newCode)
            c.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        if (newCode)
            *newCode = c.text("@RS_IN_CD");
        return c.returnValue();
    }
    qcdb::RowSet read(const QString& proc, const QStringList& positional)
    {
        qcdb::ProcCall c(*db, proc);
        // Each value gets the same name, so only its place in the list tells the procedure what it
        // is; the list must follow the parameter order.
        for (const QString& v : positional)
            c.addInput("p", v);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    // The record's mixes as its form reads them: by the record's whole key.
    qcdb::RowSet mixes(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0006_DETAIL_LST01_SP");
        c.addInput("AS_BUMUNCODE", kD);
        c.addInput("AS_SUBSITE_CD", kS);
        c.addInput("AS_PRODUCT_CD", kP);
        c.addInput("AS_IN_CD", code);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    Fields head(const QString& code, Fields more = {})
    {
        // Prepending in reverse leaves the key at the front in the order 부문코드, SUBSITE_CD,
        // PRODUCT_CD, IN_CD, followed by the given fields.
        more.prepend({"IN_CD", code});
        more.prepend({"PRODUCT_CD", kP});
        more.prepend({"SUBSITE_CD", kS});
        more.prepend({"부문코드", kD});
        return more;
    }
    // An empty "from" makes a blank record; a code in IN_CD makes a copy of that record with the
    // mixes passed in. The checks do not stop the test, so after a failed insert the returned code
    // may be empty.
    QString newRecord(const QString& from = QString(), const QList<Fields>& mixes = {})
    {
        QString code;
        Fields h{{"PROG_CD", "QCC_0006_01"}, {"부문코드", kD}, {"SUBSITE_CD", kS},
                 {"PRODUCT_CD", kP},         {"IN_CD", from},  {"V_DIV", "1"}};
        EXPECT_EQ(call("QM_QCC_0006_INS_SP", doc({{"QM_QCC_0006", {h}}, {"QM_QCC_0006_DETAIL", mixes}}), &code), 0);
        EXPECT_EQ(code.size(), 21);
        return code;
    }
    // A mix row carries no record key; it belongs to the record named in the header row of the
    // same document. WORK_DIV says whether it is added ("추가") or changed ("수정"), and a changed one
    // needs the SUB_IN_CD it was stored under.
    static Fields mix(const QString& serkeCd, int ordNo, const QString& sub, const QString& workDiv, Fields more = {})
    {
        Fields f{{"WORK_DIV", workDiv},
                 {"SERKE_CD", serkeCd},
                 {"SERKE_NO", "2026-01"},
                 {"OPTION_CD", "7"},
                 {"ORD_NO", QString::number(ordNo)},
                 {"LBL_C1", "OPC"}};
        if (!sub.isEmpty())
            f.append({"SUB_IN_CD", sub});
        return f + more;
    }
};

// Follows one record through its life. The sub codes read after the first save feed the second
// one, and the rows read after that feed the copy, so the steps cannot be reordered.
TEST_P(FieldMixRecordsDb, RecordOfThreeMixesSavedReloadedCopiedDeleted)
{
    const QString code = newRecord();
    const Fields header = {
        {"INSPT_DT", "2026-03-10"}, {"LOTNO", "L-1"}, {"BP_DIV", "1"},     {"INSPT_TIME", "08:30"},
        {"OPTION_CD", "7"},         {"A0", "3.5"},    {"G2_IN_S1", "1.2"}, {"SPMEMO", "첫 줄\n둘째 줄"},
        {"REMARK", "비고"}};
    // First save: two new mixes.
    ASSERT_EQ(call("QM_QCC_0006_UDT01_SP", doc({{"QM_QCC_0006", {head(code, header)}},
                                                {"QM_QCC_0006_DETAIL",
                                                 {mix("A01", 0, "", "추가", {{"CB1_W1", "183"}, {"CB2_W1", "122.5"}}),
                                                  mix("A03", 1, "", "추가", {{"CB2_AD1", "0.50"}})}}})),
              0);
    qcdb::RowSet m = mixes(code);
    ASSERT_EQ(m.size(), 2);
    // Sub codes are given out by the save; they have to differ, as they are the only handle for
    // later changes to a single mix.
    const QString firstSub = m.text(0, "SUB_IN_CD"), lastSub = m.text(1, "SUB_IN_CD");
    EXPECT_FALSE(firstSub.isEmpty());
    EXPECT_NE(firstSub, lastSub);

    // Second save: a mix added between the stored two ("수정", "추가", "수정"); a field mix erased on the form.
    Fields fewer = header;
    // Leaving a field out is how the form reports an erased value: the save must blank REMARK, not
    // keep the old text. CB2_W1 of the first mix is dropped the same way.
    fewer.removeIf([](const auto& f) { return f.first == "REMARK"; });
    ASSERT_EQ(call("QM_QCC_0006_UDT01_SP",
                   doc({{"QM_QCC_0006", {head(code, fewer)}},
                        {"QM_QCC_0006_DETAIL",
                         {mix("A01", 0, firstSub, "수정", {{"CB1_W1", "183"}}), mix("A02", 1, "", "추가"),
                          mix("A03", 2, lastSub, "수정", {{"CB2_AD1", "0.50"}})}}})),
              0);
    m = mixes(code);
    ASSERT_EQ(m.size(), 3);
    const QStringList want{"A01", "A02", "A03"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(m.text(r, "SERKE_CD"), want[r]);
        EXPECT_EQ(m.text(r, "ORD_NO"), QString::number(r));
        EXPECT_EQ(m.text(r, "LBL_C1"), "OPC");
    }
    // The inserted A02 moves A03 from order 1 to 2, yet both stored mixes keep their sub codes:
    // identity lies in SUB_IN_CD, not in the position.
    EXPECT_EQ(m.text(0, "SUB_IN_CD"), firstSub);
    EXPECT_EQ(m.text(2, "SUB_IN_CD"), lastSub);
    EXPECT_EQ(m.text(0, "CB2_W1"), "") << "a field mix erased on the form is erased in the table";
    EXPECT_EQ(m.text(2, "CB2_AD1"), "0.50");

    qcdb::RowSet h = read("QM_QCC_0006_LST01_SP", {code});
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h.text(0, "LOTNO"), "L-1");
    EXPECT_EQ(h.text(0, "SPMEMO"), "첫 줄\n둘째 줄");
    EXPECT_EQ(h.text(0, "REMARK"), "");
    EXPECT_EQ(h.text(0, "SERKE_NO"), "2026-01") << "the option set's design number";

    // "신규등록": a copy of the open record with the mixes the form sends; the original stays as it was.
    QList<Fields> sent;
    // The rows for the copy have neither a sub code nor a WORK_DIV, as they are all new to the
    // copied record.
    for (int r = 0; r < 3; ++r)
        sent << Fields{{"SERKE_CD", m.text(r, "SERKE_CD")}, {"ORD_NO", QString::number(r)}, {"SSP", "1.5"}};
    const QString copy = newRecord(code, sent);
    ASSERT_NE(copy, code);
    h = read("QM_QCC_0006_LST01_SP", {copy});
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h.text(0, "LOTNO"), "L-1");
    EXPECT_EQ(h.text(0, "A0"), "3.5");
    EXPECT_EQ(h.text(0, "G2_IN_S1"), "1.2");
    // The copy takes over the header values but not the inspection date, which becomes today's
    // instead of 2026-03-10.
    EXPECT_EQ(h.text(0, "INSPT_DT"), QDate::currentDate().toString("yyyy-MM-dd"));
    const qcdb::RowSet cm = mixes(copy);
    ASSERT_EQ(cm.size(), 3);
    EXPECT_EQ(cm.text(1, "SERKE_CD"), "A02");
    EXPECT_EQ(cm.text(2, "SSP"), "1.5");
    EXPECT_EQ(mixes(code).size(), 3);

    // The list: newest first, and the work text is the sixth value.
    const qcdb::RowSet first = read("QM_QCC_0006_LST01_SG_SP", {kD, kS, kP, "", "", "=NEXT"});
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.text(0, "IN_CD"), copy);
    // Date and code of a row act as the cursor. From the newest row NEXT leads to the one older
    // record and PRE finds nothing.
    EXPECT_EQ(read("QM_QCC_0006_LST01_SG_SP", {kD, kS, kP, first.text(0, "INSPT_DT"), copy, "NEXT"}).size(), 1);
    EXPECT_EQ(read("QM_QCC_0006_LST01_SG_SP", {kD, kS, kP, first.text(0, "INSPT_DT"), copy, "PRE"}).size(), 0);

    // Ticked mixes: a stored one by its key; the empty row of a delete with nothing stored is passed over.
    ASSERT_EQ(
        call(
            "QM_QCC_0006_DEL02_SP",
            doc({{"QM_QCC_0006_DETAIL",
                  {{{"부문코드", kD}, {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_CD", code}, {"SUB_IN_CD", firstSub}},
                   {}}}})),
        0);
    // Three mixes less the one named by its key; the keyless row neither fails the call nor
    // removes anything.
    EXPECT_EQ(mixes(code).size(), 2);

    // The record goes with its mixes; the copy stays.
    qcdb::ProcCall del(*db, "QM_QCC_0006_DEL_SP");
    // This delete takes the key as separate arguments instead of a document, so call() cannot be
    // used.
    del.addReturnValue();
    del.addInput("@AS_BuMunCode", kD, 9);
    del.addInput("@AS_SUBSITE_CD", kS, 9);
    del.addInput("@AS_PRODUCT_CD", kP, 9);
    del.addInput("@AS_IN_CD", code, 21);
    del.addOutput("@RS_ERROR", 4);
    del.addOutput("@RS_MSG", 1000);
    ASSERT_TRUE(del.execute()) << del.error().toStdString();
    EXPECT_EQ(del.returnValue(), 0);
    EXPECT_EQ(read("QM_QCC_0006_LST01_SP", {code}).size(), 0);
    // Counted in the table itself, so that mixes left behind without their record would show up.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_DETAIL WHERE IN_CD = ?", {code}).toInt(), 0);
    EXPECT_EQ(mixes(copy).size(), 3);
}

// The unknown code gives 4002, and the mix in the same document must not be stored on its own.
// Counting the whole table works because this test saves no other mix.
TEST_P(FieldMixRecordsDb, UpdateOfAMissingRecordChangesNothing)
{
    EXPECT_EQ(call("QM_QCC_0006_UDT01_SP", doc({{"QM_QCC_0006", {head("NOPE", {{"LOTNO", "x"}})}},
                                                {"QM_QCC_0006_DETAIL", {mix("A01", 0, "", "추가")}}})),
              4002);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_DETAIL").toInt(), 0);
}

// Adds the rows for a day's issued reports to the record fixture. The header is keyed by the date
// IN_DT in place of a record code.
class IssuedReportsDb : public FieldMixRecordsDb
{
protected:
    Fields day(Fields more = {})
    {
        return Fields{{"부문코드", kD}, {"SUBSITE_CD", kS}, {"PRODUCT_CD", kP}, {"IN_DT", "2026-03-10"}} + more;
    }
    // Without an ISU_SQ in "more" the row counts as a new report; with one it changes the stored
    // report.
    static Fields issue(const QString& ordNo, Fields more = {})
    {
        return Fields{{"SNO", "1"},          {"ORD_NO", ordNo},       {"ORD_DT", "2026-03-10"}, {"CUST_CD", "C1"},
                      {"CUST_NM", "거래처"}, {"SERKE_NO", "2026-01"}, {"SERKE_CD", "A01"},      {"WC", "W/C"}} +
               more;
    }
    qcdb::RowSet list() { return read("QM_QCC_0008_DETAIL_LST01_SP", {kD, kS, "2026-03-10", ""}); }
};

TEST_P(IssuedReportsDb, DayRowsSavedReloadedWithPrintMarksAndDeleted)
{
    // A row of the plan-based form on the same day is neither listed nor touched here.
    db->exec("INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ORD_NO, WDIV) "
             "VALUES (?, ?, 'PLAN1', ?, '2026-03-10', '10', '2')",
             {kD, kS, kP});
    // Order 10 is sent before 9 on purpose: neither the sending order nor a text sort, which puts
    // "10" before "9", would give the expected list.
    ASSERT_EQ(call("QM_QCC_0008_UDT01_SP",
                   doc({{"QM_QCC_0008", {day({{"MER_CD", "4"}, {"MER_NM", "최유진"}})}},
                        {"QM_QCC_0008_DETAIL",
                         {issue("10", {{"PR_DIV", "*"}, {"ISU_DIV", "발행"}, {"REMARK", "비고"}}), issue("9")}}})),
              0);
    qcdb::RowSet r = list();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.text(0, "ORD_NO"), "9") << "planned-delivery numbers in their numeric order";
    EXPECT_EQ(r.text(1, "ORD_NO"), "10");
    EXPECT_EQ(r.text(1, "PR_DIV"), "*");
    // These three values were not sent with the row; they are looked up through SERKE_NO and
    // SERKE_CD in the mix seeded by SetUp. The row's own WC text is separate from WC1.
    EXPECT_EQ(r.text(1, "BEAHAPBI"), "25-24-150");
    EXPECT_EQ(r.text(1, "WC1"), "46.0");
    EXPECT_EQ(r.text(1, "SA"), "47.5");
    const QString isu10 = r.text(1, "ISU_SQ");
    EXPECT_EQ(isu10.size(), 21);
    EXPECT_EQ(db->scalar("SELECT MER_NM FROM QM_QCC_0008 WHERE IN_DT = '2026-03-10'").toString(), "최유진");

    // Printing row 9 marks it; the remark erased on row 10 is erased; the header alone may be saved too.
    ASSERT_EQ(
        call("QM_QCC_0008_UDT01_SP", doc({{"QM_QCC_0008", {day()}},
                                          {"QM_QCC_0008_DETAIL",
                                           {issue("10", {{"ISU_SQ", isu10}, {"PR_DIV", "*"}, {"ISU_DIV", "재발행"}}),
                                            issue("9", {{"ISU_SQ", r.text(0, "ISU_SQ")}, {"PR_DIV", "*"}})}}})),
        0);
    r = list();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.text(0, "PR_DIV"), "*");
    EXPECT_EQ(r.text(1, "ISU_DIV"), "재발행");
    EXPECT_EQ(r.text(1, "REMARK"), "");
    EXPECT_EQ(r.text(1, "ISU_SQ"), isu10);
    // The header was sent without MER_NM, so the name is gone; COALESCE accepts both NULL and an
    // empty text as erased.
    EXPECT_EQ(db->scalar("SELECT COALESCE(MER_NM, '') FROM QM_QCC_0008 WHERE IN_DT = '2026-03-10'").toString(), "");

    // A second report for a planned delivery already issued is refused, and nothing of that save is kept.
    EXPECT_EQ(call("QM_QCC_0008_UDT01_SP",
                   doc({{"QM_QCC_0008", {day({{"MER_NM", "x"}})}}, {"QM_QCC_0008_DETAIL", {issue("9")}}})),
              2002);
    EXPECT_EQ(list().size(), 2);
    // The header of the refused save carried "x". Its absence shows that the header is undone
    // together with the rows.
    EXPECT_EQ(db->scalar("SELECT COALESCE(MER_NM, '') FROM QM_QCC_0008 WHERE IN_DT = '2026-03-10'").toString(), "");
    // The plan-based form's row of the day named by this page's save is refused, and stays as it was.
    EXPECT_EQ(call("QM_QCC_0008_UDT01_SP",
                   doc({{"QM_QCC_0008", {day()}}, {"QM_QCC_0008_DETAIL", {issue("11", {{"ISU_SQ", "PLAN1"}})}}})),
              2003);
    EXPECT_EQ(db->scalar("SELECT ORD_NO FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = 'PLAN1'").toString(), "10");

    // Delete: the saved rows by ISU_SQ with their record links; a never-saved ticked row sends nothing.
    db->exec("INSERT INTO QM_QCC_0008_PRINT (부문코드, SUBSITE_CD, IN_CD, IN_CD_DIV, IN_CD_DCD) "
             "VALUES (?, ?, ?, '내부', 'R1')",
             {kD, kS, isu10});
    // The second row was ticked but never saved, so it has no ISU_SQ and the delete has to pass
    // over it.
    const QList<Fields> ticked{{{"ISU_SQ", isu10}}, {{"SNO", "3"}}};
    // While row 10 stands issued the delete is refused whole, naming it; its issue taken back, it goes.
    EXPECT_EQ(call("QM_QCC_0008_DEL01_SP", doc({{"QM_QCC_0008", {day()}}, {"QM_QCC_0008_DETAIL", ticked}})), 4);
    EXPECT_EQ(list().size(), 2);
    // The refused delete must leave the link row too, not only the reports.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0008_PRINT").toInt(), 1);
    // Saving row 10 without ISU_DIV clears its issue mark, which is what lets the same delete
    // document succeed next.
    ASSERT_EQ(call("QM_QCC_0008_UDT01_SP",
                   doc({{"QM_QCC_0008", {day()}}, {"QM_QCC_0008_DETAIL", {issue("10", {{"ISU_SQ", isu10}})}}})),
              0);
    ASSERT_EQ(call("QM_QCC_0008_DEL01_SP", doc({{"QM_QCC_0008", {day()}}, {"QM_QCC_0008_DETAIL", ticked}})), 0);
    r = list();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, "ORD_NO"), "9");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0008_PRINT").toInt(), 0);
    // The plan-based row shares the day and order number 10 with the deleted report, so a delete
    // by those instead of ISU_SQ would have taken it along.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE WDIV = '2'").toInt(), 1);
}

// Parameterised tests run only for an instantiated suite. The derived fixture does not inherit its
// base's tests or instantiation, so both need a line.
QC_INSTANTIATE_DB_SUITE(FieldMixRecordsDb);
QC_INSTANTIATE_DB_SUITE(IssuedReportsDb);

} // namespace

} // namespace fieldmix_field_mix_records_test
