// The weighing checks' records through their procedures, on every backend: a record of three weighings saved, read
// back, changed, a row and the record deleted; a refused save that keeps what was stored; the list's paging ends.
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "WeighingTestSupport.h"
#include "common/TestDb.h"
#include "plant/weighing/core/WeighingSlots.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QDate>
#include <QSet>

namespace plant_weighing_check_records_test {

using namespace Qt::StringLiterals;

namespace {

const plant::WeighingCheckKey kKey{u"000000000"_s, u"00001"_s, u"1-52P"_s};
const QString kProg = plant::kWeighingCheckProgram;

weighingtest::WeighingFields headerOf(const QString& inCd, const QString& date, const QString& lot,
                                      const QString& remark)
{
    return {{u"INSPT_DT"_s, date},
            {u"LOTNO"_s, lot},
            {u"BP_DIV"_s, u"1호기"_s},
            {u"LOTSIZE"_s, u"450"_s},
            {u"OPTION_CD"_s, u"3"_s},
            {u"관리자"_s, u"최유진/4"_s},
            {u"INSPT_CYCLE"_s, u"1일"_s},
            {u"REMARK"_s, remark},
            {u"부문코드"_s, kKey.dept},
            {u"SUBSITE_CD"_s, kKey.site},
            {u"PRODUCT_CD"_s, kKey.product},
            {u"IN_CD"_s, inCd},
            {u"MER_CD"_s, u"4"_s},
            {u"INSPTER"_s, u"최유진"_s},
            {u"SPMEMO"_s, u"첫 줄\n둘째 줄"_s},
            {u"V_DIV"_s, u"1"_s},
            {u"OPTION_SERKE_NO"_s, u"2026-01"_s}};
}

// A weighing row as the grid holds it: the check box, the shown designation and the row's cells by column name.
weighingtest::WeighingFields weighing(const QString& ordNo, const QString& subInCd, const QString& time,
                                      const QString& code, const QString& msC1, const QString& cb1Ad3 = QString())
{
    return {{u"삭제"_s, QString()},     {u"INSPT_TIME"_s, time},       {u"SERKE_NO"_s, u"2026-01"_s},
            {u"SERKE_CD"_s, code},      {u"배합비"_s, u"25-24-150"_s}, {u"M3"_s, u"3"_s},
            {u"CB1_C1"_s, u"343"_s},    {u"CB1_AD3"_s, cb1Ad3},        {u"MS_C1"_s, msC1},
            {u"LBL_CEMENT1"_s, u"C"_s}, {u"SUB_IN_CD"_s, subInCd},     {u"OPTION_CD"_s, u"3"_s},
            {u"ORDNO"_s, ordNo}};
}

QStringList column(const qcdb::RowSet& rs, const QString& name)
{
    QStringList out;
    for (int i = 0; i < rs.size(); ++i)
        out << rs.text(i, name);
    return out;
}

class WeighingCheckDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerWeighingCheckProcedures();
    }
    bool demoSeed() const override { return true; }

    QString newRecord()
    {
        QString code;
        const SaveResult r = weighingtest::insertRecord(*db, kProg, kKey, QString(), &code);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(code.size(), 21);
        return code;
    }
    qcdb::RowSet rowsOf(const QString& code) { return plant::weighingCheckRows(*db, kKey.dept, kKey.site, code); }
};

TEST_P(WeighingCheckDb, ThreeWeighingsSavedReadBackChangedAndDeleted)
{
    const QString code = newRecord();
    const qcdb::RowSet fresh = plant::weighingCheckRecordRow(*db, kKey, code);
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh.text(0, "V_DIV"), "1");
    EXPECT_EQ(fresh.text(0, "PROG_CD"), kProg);

    // Three weighings, the last added since the record was read, and an empty row the grid keeps at its end.
    const SaveResult saved = weighingtest::updateRecord(*db, kProg, headerOf(code, "2026-03-10", "L-1", "비고"),
                                                        {weighing("", "", "08:40", "1", "1031", "1.5"),
                                                         weighing("", "", "10:15", "2", "1027"),
                                                         weighing("", "", "13:05", "1", "1029"),
                                                         {{u"삭제"_s, QString()}, {u"ORDNO"_s, QString()}}});
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();

    const qcdb::RowSet head = plant::weighingCheckHeader(*db, code);
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head.text(0, "INSPT_DT"), "2026-03-10");
    EXPECT_EQ(head.text(0, "INSPTER"), "최유진");
    EXPECT_EQ(head.text(0, "SPMEMO"), "첫 줄\n둘째 줄");
    EXPECT_EQ(head.text(0, "SERKE_NO"), "2026-01") << "the design number new weighings take";

    qcdb::RowSet rows = rowsOf(code);
    ASSERT_EQ(rows.size(), 3) << "the empty row is not stored";
    EXPECT_EQ(column(rows, "INSPT_TIME"), QStringList({"08:40", "10:15", "13:05"}));
    EXPECT_EQ(column(rows, "ORDNO"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(rows, "BEAHAPBI"), QStringList({"25-24-150", "25-27-150", "25-24-150"}))
        << "the designation of each row's specified mix";
    EXPECT_EQ(rows.text(0, "CB1_AD3"), "1.5") << "a reading is kept as typed";
    // As the weighing grid shows them when loaded: the specified admixtures with two decimals, the designation.
    const QList<weighing::WeighingRow> shown = plant::weighingCheckRowValues(rows);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].value(u"CB1_AD3"_s), "1.50");
    EXPECT_EQ(shown[0].value(u"MS_C1"_s), "1031");
    EXPECT_EQ(shown[1].value(u"배합비"_s), "25-27-150");
    EXPECT_EQ(shown[2].value(u"SUB_IN_CD"_s), rows.text(2, "SUB_IN_CD"));
    const QStringList subs = column(rows, "SUB_IN_CD");
    EXPECT_EQ(QSet<QString>(subs.begin(), subs.end()).size(), 3);
    for (const QString& s : subs)
        EXPECT_FALSE(s.trimmed().isEmpty());

    // Saved again as the grid holds it now: the first two rows swapped, a reading and the remark erased, one row
    // added. Every row goes where the grid has it; an erased value does not survive.
    const SaveResult again = weighingtest::updateRecord(
        *db, kProg, headerOf(code, "2026-03-11", "L-1", ""),
        {weighing("2", subs[1], "10:15", "2", "1027"), weighing("1", subs[0], "08:40", "1", "", "1.5"),
         weighing("3", subs[2], "13:05", "1", "1029"), weighing("", "", "15:30", "2", "1040")});
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(plant::weighingCheckHeader(*db, code).text(0, "REMARK"), "");
    EXPECT_EQ(plant::weighingCheckHeader(*db, code).text(0, "INSPT_DT"), "2026-03-11");
    rows = rowsOf(code);
    EXPECT_EQ(column(rows, "INSPT_TIME"), QStringList({"10:15", "08:40", "13:05", "15:30"}));
    EXPECT_EQ(column(rows, "SUB_IN_CD").mid(0, 3), QStringList({subs[1], subs[0], subs[2]}));
    EXPECT_EQ(column(rows, "MS_C1"), QStringList({"1027", "", "1029", "1040"}));

    // Row delete: a stored row goes; a blank code (a row never saved) is passed over.
    const SaveResult rowDelete = weighingtest::deleteRows(*db, kKey, code, {subs[0], QString()});
    ASSERT_TRUE(rowDelete.ok()) << rowDelete.message.toStdString();
    EXPECT_EQ(column(rowsOf(code), "INSPT_TIME"), QStringList({"10:15", "13:05", "15:30"}));

    // Record delete: the header and its weighings.
    const SaveResult gone = weighingtest::deleteRecord(*db, kKey, code);
    ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
    EXPECT_TRUE(plant::weighingCheckHeader(*db, code).isEmpty());
    EXPECT_TRUE(rowsOf(code).isEmpty());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCC_0009_DETAIL WHERE IN_CD = ?", {code}).toInt(), 0);
}

// A save the procedure refuses writes nothing: header and weighings stay as stored, and the message names the cause.
TEST_P(WeighingCheckDb, RefusedSaveKeepsTheStoredRecord)
{
    const QString code = newRecord();
    ASSERT_TRUE(
        weighingtest::updateRecord(*db, kProg, headerOf(code, "2026-03-10", "L-1", "비고"),
                                   {weighing("", "", "08:40", "1", "1031"), weighing("", "", "10:15", "2", "1027")})
            .ok());
    const QStringList subs = column(rowsOf(code), "SUB_IN_CD");

    struct Case
    {
        const char* what;
        weighingtest::WeighingFields header;
        QList<weighingtest::WeighingFields> rows;
        QString inMessage;
    };
    const Case cases[] = {
        {"a reading longer than its column",
         headerOf(code, "2026-03-12", "L-2", ""),
         {weighing("1", subs[0], "09:00", "1", "1111"), weighing("2", subs[1], "10:15", "2", QString(30, u'9'))},
         "MS_C1"},
        {"a header no longer stored",
         headerOf(u"QCC000901209901010099"_s, "2026-03-12", "L-2", ""),
         {weighing("1", subs[0], "09:00", "1", "1111")},
         ""},
    };
    for (const Case& c : cases) {
        const SaveResult r = weighingtest::updateRecord(*db, kProg, c.header, c.rows);
        EXPECT_FALSE(r.ok()) << c.what;
        if (!c.inMessage.isEmpty()) {
            EXPECT_TRUE(r.message.contains(c.inMessage)) << c.what << ": " << r.message.toStdString();
        }
        const qcdb::RowSet head = plant::weighingCheckHeader(*db, code);
        EXPECT_EQ(head.text(0, "INSPT_DT"), "2026-03-10") << c.what;
        EXPECT_EQ(head.text(0, "LOTNO"), "L-1") << c.what;
        const qcdb::RowSet rows = rowsOf(code);
        EXPECT_EQ(column(rows, "INSPT_TIME"), QStringList({"08:40", "10:15"})) << c.what;
        EXPECT_EQ(column(rows, "MS_C1"), QStringList({"1031", "1027"})) << c.what;
    }
}

// A row delete naming only rows never saved (blank codes) deletes nothing; one stored code among them deletes that
// row alone.
TEST_P(WeighingCheckDb, RowDeleteOfUnsavedRowsDeletesNothing)
{
    const QString demo = u"QCC000901202603100001"_s;
    EXPECT_TRUE(weighingtest::deleteRows(*db, kKey, demo, {QString(), u"  "_s}).ok());
    EXPECT_EQ(column(rowsOf(demo), "INSPT_TIME"), QStringList({"08:40", "10:15", "13:05"}));
    EXPECT_TRUE(weighingtest::deleteRows(*db, kKey, demo, {QString(), u"QCC9S2026031000000002"_s}).ok());
    EXPECT_EQ(column(rowsOf(demo), "INSPT_TIME"), QStringList({"08:40", "13:05"}));
}

// The demo lot: three weighings in their order, each with its mix's designation.
TEST_P(WeighingCheckDb, DemoRecordHoldsThreeWeighings)
{
    // The demo check of 2026-03-10 beside the twelve April checks the weighing-error chart is shown with.
    const qcdb::RowSet page = plant::weighingCheckListPage(*db, kKey, QString(), QString(), u"=NEXT"_s);
    ASSERT_EQ(page.size(), 13);
    int march = -1;
    for (int r = 0; r < page.size(); ++r)
        if (page.text(r, "LOTNO") == "L-260310-1")
            march = r;
    ASSERT_GE(march, 0);
    const qcdb::RowSet rows = rowsOf(page.text(march, "IN_CD"));
    EXPECT_EQ(column(rows, "INSPT_TIME"), QStringList({"08:40", "10:15", "13:05"}));
    EXPECT_EQ(column(rows, "BEAHAPBI"), QStringList({"25-24-150", "25-24-150", "25-27-150"}));
    EXPECT_EQ(column(rows, "OPTION_CD"), QStringList({"3", "3", "3"}));
}

class WeighingCheckListDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerWeighingCheckProcedures();
    }
};

// Pages of the list: newest first; "NEXT" past the last page and "PRE" before the first give nothing, so the form
// keeps its page.
TEST_P(WeighingCheckListDb, PagingEndsAtBothEnds)
{
    // 60 records on 30 days, two a day: more than one page of 50.
    for (int i = 0; i < 60; ++i)
        db->exec("INSERT INTO QM_QCC_0009 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) VALUES (?, ?, ?, "
                 "?, ?, ?)",
                 {kKey.dept, kKey.site, kKey.product, u"QCC0009%1"_s.arg(i, 13, 10, QChar(u'0')),
                  QDate(2026, 4, 1).addDays(i / 2).toString("yyyy-MM-dd"), u"L-%1"_s.arg(i)});
    // Another site's record never shows.
    db->exec("INSERT INTO QM_QCC_0009 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT) VALUES (?, ?, ?, ?, ?)",
             {kKey.dept, u"00002"_s, kKey.product, u"QCC0009X"_s, u"2027-01-01"_s});

    auto page = [&](const QString& date, const QString& code, const QString& work) {
        return plant::weighingCheckListPage(*db, kKey, date, code, work);
    };
    const qcdb::RowSet first = page(QString(), QString(), u"=NEXT"_s);
    ASSERT_EQ(first.size(), 50);
    EXPECT_EQ(first.text(0, "LOTNO"), "L-59");
    EXPECT_EQ(first.text(1, "LOTNO"), "L-58") << "within a day, the higher code first";
    const int last = first.size() - 1;
    const qcdb::RowSet second = page(first.text(last, "INSPT_DT"), first.text(last, "IN_CD"), u"NEXT"_s);
    ASSERT_EQ(second.size(), 10);
    EXPECT_EQ(second.text(0, "LOTNO"), "L-9");
    EXPECT_EQ(second.text(9, "LOTNO"), "L-0");
    EXPECT_TRUE(page(second.text(9, "INSPT_DT"), second.text(9, "IN_CD"), u"NEXT"_s).isEmpty());
    const qcdb::RowSet back = page(second.text(0, "INSPT_DT"), second.text(0, "IN_CD"), u"PRE"_s);
    ASSERT_EQ(back.size(), 50);
    EXPECT_EQ(back.text(0, "LOTNO"), "L-59") << "a page before is shown newest first as well";
    EXPECT_EQ(back.text(49, "LOTNO"), "L-10");
    EXPECT_TRUE(page(first.text(0, "INSPT_DT"), first.text(0, "IN_CD"), u"PRE"_s).isEmpty());
    const qcdb::RowSet restart = page(second.text(0, "INSPT_DT"), second.text(0, "IN_CD"), u"=NEXT"_s);
    ASSERT_EQ(restart.size(), 10);
    EXPECT_EQ(restart.text(0, "LOTNO"), "L-9") << "a restart begins at the row it names";
}

} // namespace

QC_INSTANTIATE_DB_SUITE(WeighingCheckDb);
QC_INSTANTIATE_DB_SUITE(WeighingCheckListDb);

namespace {

class WeighingColumnsDb : public qctest::DbTest
{
};

// Every column of the weighing grid travels: the row table has each of them (the designation is the design's).
TEST_P(WeighingColumnsDb, RowTableHoldsEveryWeighingColumn)
{
    const QStringList table = db->columnNames(plant::kWeighingRowTable);
    QStringList missing;
    for (const QString& c : weighing::weighingColumns())
        if (c != u"배합비" && !table.contains(c, Qt::CaseInsensitive))
            missing << c;
    EXPECT_EQ(missing, QStringList());
}

} // namespace

QC_INSTANTIATE_DB_SUITE(WeighingColumnsDb);

} // namespace plant_weighing_check_records_test
