// The strength relation record on every backend: what it takes from the mix design (design, settings, material
// standards, the trial data of a mix), and its save of three documents in one write, read back as it was shown.
#include "RelationFixture.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/ProcCall.h"

namespace mixdesign_relation_record_db_test {

using namespace mixdesign;
using namespace reltest;

namespace {

// A save document as "record: element=value" lines, the empty values left out as the document leaves them out.
QStringList docText(const MixSaveDoc& doc)
{
    QStringList out;
    for (int r = 0; r < doc.recordCount(); ++r)
        for (const QString& e : doc.layout())
            if (!doc.value(r, e).isEmpty())
                out << QString::number(r) + ": " + e + "=" + doc.value(r, e);
    return out;
}

class RelationRecordDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        seedDesign(*db);
    }
    MixKey key(const QString& inCd) const { return {kDept, kSite, kProduct, inCd}; }
    QString cell(QcGridModel& g, const char* column, int row = 1) const
    {
        return Grid_GetCellByCol(g, QString::fromUtf8(column), row);
    }
    // Design and trial data of the mix 25-24-150/01 loaded as the form loads them.
    void loadAll(Grids& t)
    {
        Grid_SetCellByCol(t.design, "SERKE_NO", 1, "R-1");
        Grid_SetCellByCol(t.design, "SERKE_NO2", 1, "1");
        Grid_SetCellByCol(t.design, "SERKE_IN_CD", 1, kDesign);
        showRelationDesign(t.design, readRelationDesign(*db, key(kDesign), "R-1", "1"));
        showRelationItems(t.items, t.jaeryo, readRelationItems(*db, key(kDesign)));
        Grid_SetNamed(t.header, "BEAHAPBI", "25-24-150");
        Grid_SetNamed(t.header, "SERKE_CD", "01");
        Grid_SetNamed(t.header, "SIHUM_DT", "2026-04-01");
        showRelationTrial(t.g, readRelationTrial(*db, key(kDesign), "01", QString(), "25-24-150"));
    }
    QString newRecord()
    {
        qcdb::ProcCall c(*db, "QM_QCG_0004_INS01_SP");
        c.addReturnValue();
        const QString doc = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?><QM_QCG_0004><ROW><PROG_CD>QCG_0004_01"
                            "</PROG_CD><부문코드>D</부문코드><SUBSITE_CD>S</SUBSITE_CD><PRODUCT_CD>1-52P"
                            "</PRODUCT_CD></ROW></QM_QCG_0004>";
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 40);
        c.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        EXPECT_EQ(c.returnValue(), 0);
        return c.text("@RS_IN_CD").trimmed();
    }
};

// Serke_Load: a number of a design fills the design grid with its header and settings; a number that names no
// design keeps the grid's texts and still reads the settings of the code the grid held.
TEST_P(RelationRecordDb, DesignOfANumberWithItsSettings)
{
    Grids t;
    const RelationDesign d = readRelationDesign(*db, key(kDesign), "R-1", "1");
    ASSERT_TRUE(d.found);
    showRelationDesign(t.design, d);
    EXPECT_EQ(cell(t.design, "SERKE_IN_CD"), kDesign);
    EXPECT_EQ(cell(t.design, "WC_GB"), "C/W관계식");
    EXPECT_EQ(cell(t.design, "KKANGDO"), "40");
    EXPECT_EQ(cell(t.design, "SERKE_DT"), "2026-03-02");
    EXPECT_EQ(cell(t.design, "KANGDOSU"), "3");
    EXPECT_EQ(cell(t.design, "WBWC표시"), "W/B");
    EXPECT_EQ(d.unit, "MPa");

    Grids u;
    Grid_SetCellByCol(u.design, "CON_GB", 1, "그대로");
    const RelationDesign none = readRelationDesign(*db, key("NOSUCH"), "X-9", "1");
    EXPECT_FALSE(none.found);
    showRelationDesign(u.design, none);
    EXPECT_EQ(cell(u.design, "CON_GB"), "그대로");
    EXPECT_EQ(cell(u.design, "WBWC표시"), "W/C") << "a design without the setting shows W/C";
    EXPECT_EQ(cell(u.design, "KANGDOSU"), "");
}

// Jaeryo_Columns: the symbols of the material standards show their columns and mark them for the save; every
// other slot is hidden and left out.
TEST_P(RelationRecordDb, MaterialColumnsFollowTheStandards)
{
    Grids t;
    showRelationItems(t.items, t.jaeryo, readRelationItems(*db, key(kDesign)));
    QStringList shown, saved;
    for (const QString& slot : Mix_SlotColumns()) {
        const int c = Grid_ColByName(t.jaeryo, slot);
        if (t.jaeryo.colWidth(c) > 0)
            shown << slot;
        if (t.jaeryo.cellTag(c, 0) == 100)
            saved << slot;
    }
    const QStringList expected = {"W1", "C1", "S1", "G1", "AD1"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(t.jaeryo.cellText(Grid_ColByName(t.jaeryo, "G1"), 0), "25G");
}

// Sihum_Load: the trial record of the design code gives the header's trial code, tester, range and the results, the
// reference values of the mix's strength, and the stage rows by their DANKE_CD; a design code without a trial
// record leaves the header and results, and the stages are read under the trial code the header held.
TEST_P(RelationRecordDb, TrialDataOfTheMix)
{
    Grids t;
    loadAll(t);
    EXPECT_EQ(Grid_GetNamed(t.header, "SERKE_S_IN_CD"), kTrial);
    EXPECT_EQ(Grid_GetNamed(t.header, "시험자"), "김시험/M01");
    EXPECT_EQ(Grid_GetNamed(t.header, "BUMYEE"), "±5%");
    EXPECT_EQ(Grid_GetNamed(t.header, "CHAMGO_PCHA"), "3.00");
    EXPECT_EQ(Grid_GetNamed(t.header, "CHAMGO_AVG"), "27.5");
    EXPECT_EQ(Grid_GetNamed(t.result, "CHOIJUK_BKANGDO"), "30.5");
    EXPECT_EQ(Grid_GetNamed(t.result, "CHOIJUK_A_VALUE"), "-8.62");
    const QStringList gubun = {"-5", "S", "+5"}, wc = {"40", "45", "50"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(t.kangdo, "WC", r), wc[r - 1]);
        EXPECT_EQ(cell(t.kangdo, "DANKE_CD", r), QString::number(r)) << "the stage keys stay";
        EXPECT_EQ(cell(t.jaeryo, "GUBUN", r), gubun[r - 1]) << "the materials take the stages' labels";
        EXPECT_EQ(cell(t.jaeryo, "WC", r), wc[r - 1]);
        EXPECT_EQ(cell(t.jaeryo, "DANKE_CD", r), QStringLiteral("DANKE_") + QString::number(r) + QStringLiteral("1"));
    }
    EXPECT_EQ(cell(t.kangdo, "KANGDO2", 2), "31.5");
    EXPECT_EQ(cell(t.kangdo, "REMARK", 2), "") << "an empty remark stays empty";

    Grids u;
    Grid_SetNamed(u.header, "SERKE_S_IN_CD", kTrial);
    Grid_SetNamed(u.header, "BUMYEE", "그대로");
    const RelationTrial none = readRelationTrial(*db, key(kDesign), "99", kTrial, "25-24-150");
    EXPECT_FALSE(none.found);
    showRelationTrial(u.g, none);
    EXPECT_EQ(Grid_GetNamed(u.header, "BUMYEE"), "그대로");
    EXPECT_EQ(cell(u.kangdo, "WC", 3), "50") << "the stages of the trial code the header held";
}

// The save: one record row, three material rows with only the shown slots, three strength rows; empty cells are
// not sent. What is read back and shown gives the same documents again.
TEST_P(RelationRecordDb, SaveAndReadBack)
{
    const QString code = newRecord();
    ASSERT_FALSE(code.isEmpty());
    Grids t;
    loadAll(t);
    const QList<MixSaveDoc> docs = relationRecordDocs(t.g, key(code));
    ASSERT_EQ(docs.size(), 3);
    const QStringList jaeryo = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "GUBUN", "WC",      "SA",
                                "W1",       "C1",         "S1",         "G1",    "AD1",   "DANKE_CD"};
    EXPECT_EQ(docs[1].layout(), jaeryo);
    EXPECT_EQ(docs[1].recordCount(), 3);
    EXPECT_FALSE(docs[2].bytes().contains("<REMARK><![CDATA[]]></REMARK>"));
    EXPECT_EQ(QString::fromUtf8(docs[2].bytes()).count("<REMARK>"), 2) << "the stage without a remark sends none";

    const SaveResult saved = saveRelationRecord(*db, t.g, key(code), qctest::tempDir());
    ASSERT_TRUE(saved.ok()) << saveResult::text(saved).toStdString();
    EXPECT_TRUE(db->scalar("SELECT W2 FROM QM_QCG_0004_JAERYO WHERE IN_CD = ? AND DANKE_CD = ?", {code, "DANKE_11"})
                    .toString()
                    .isEmpty())
        << "a hidden slot is not stored";

    Grids back;
    const qcdb::RowSet record = recordRead(*db, "QM_QCG_0004", kDept, kSite, kProduct, code);
    ASSERT_EQ(record.size(), 1);
    showRelationRecord(back.g, record);
    showRelationItems(back.items, back.jaeryo, readRelationItems(*db, key(kDesign)));
    showRelationRows(back.g, readRelationRows(*db, key(code)));
    EXPECT_EQ(Grid_GetNamed(back.header, "배합비/설계코드"), "25-24-150/01");
    EXPECT_EQ(Grid_GetNamed(back.header, "시험자"), "김시험/M01");
    EXPECT_EQ(cell(back.design, "설계번호"), "R-1 - 1");
    const QList<MixSaveDoc> again = relationRecordDocs(back.g, key(code));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(docText(again[i]).join("\n"), docText(docs[i]).join("\n")) << docs[i].root().toStdString();
}

// A record the procedure does not know is refused, and nothing of the write stays.
TEST_P(RelationRecordDb, RefusedSaveWritesNothing)
{
    Grids t;
    loadAll(t);
    const SaveResult r = saveRelationRecord(*db, t.g, key("NOSUCHRECORD"));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(saveResult::text(r).isEmpty());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0004_KANGDO").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0004_JAERYO").toInt(), 0);
}

QC_INSTANTIATE_DB_SUITE(RelationRecordDb);

} // namespace

} // namespace mixdesign_relation_record_db_test
