// Trial records of a design through their procedures on every backend: registered, filled, saved with three and
// five batches, reloaded and deleted; the checks that guard the registration and the choice of a mix.
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "lookups/core/PopKinds.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixDesignSave.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/trial/core/SihumRecords.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "widgets/core/QcGridModel.h"

#include <array>

namespace mixdesign_sihum_records_db_test {

using namespace mixdesign;

namespace {

// The grids of one trial tab together with the SihumGrids that points at them. The pointers lead
// into this same object, so it must stay where it was built and outlive every call given g; the
// helpers take it by reference.
struct TabGrids
{
    QcGridModel list, in, slump, choki, last, beachi, danke, kuljung;
    std::array<QcGridModel, 8> jaeryo;
    SihumGrids g;
    TabGrids()
    {
        // Filled by position: the order here must be that of the members of SihumGrids. The
        // material grids are appended afterwards in array order, so jaeryo[i] and g.jaeryo[i] are
        // the same grid.
        g = {&list, &in, &slump, &choki, &last, &beachi, &danke, &kuljung, {}};
        for (QcGridModel& m : jaeryo)
            g.jaeryo << &m;
    }
};

// Gives each test a newly registered design to hang its trial records on. SetUp stores the
// design's key, and context(), key() and the registration and save helpers build on it, so a test
// works only with records of its own design.
class SihumRecordsDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Must come before the first call, which looks the procedure up by name. One test replaces
        // a procedure and calls this again to bring the real one back.
        registerMixDesignProcedures();
        // The key is empty because the design does not exist yet; the procedure returns the new
        // one in rsInCd.
        MixSaveContext c = context(QString());
        const MixSaveResult r =
            Mix_CallSave(*db, "QM_QCG_0001_INS01_SP", {{"@MYXML", Qadd_Doc("QCG_0003_01", c)}}, {}, true);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        design = r.rsInCd;
    }
    MixSaveContext context(const QString& inCd) const
    {
        MixSaveContext c;
        c.dept = "D";
        c.site = "S";
        c.product = "1-52P";
        c.inCd = inCd;
        c.kind = "시험배합";
        c.serkeNo = "T-7";
        c.serkeNo2 = "1";
        return c;
    }
    // Department, site and product must equal those in context(), or the lists and checks would
    // look beside the records the saves wrote.
    MixKey key() const { return {"D", "S", "1-52P", design}; }
    // The design as the load sees it. batches is the option's text as a user would enter it, so
    // odd entries such as "5.9" can be tried. The W/C step of 5 gives the first stage its caption
    // "-5", and kkangdo turns up in the kuljung grid.
    SihumDesign sihumDesign(const char* batches) const
    {
        SihumDesign d;
        d.key = key();
        d.sibang = false;
        d.kkangdo = "40";
        d.options.set("참고자료설정기준", "시험배치수", QString::fromUtf8(batches));
        d.options.set("참고자료설정기준", "단계별W/C", "5");
        return d;
    }
    // Registers an empty trial under the design. The result is handed back unchecked, since a
    // refusal with its return code is one of the outcomes tested.
    MixSaveResult registerTrial()
    {
        return Mix_CallSave(*db, "QM_QCG_0001_SIHUM_INS01_SP",
                            {{"@MYXML", SihumIns_Doc("QCG_0003_01", context(design))}}, qctest::tempDir(), true);
    }
    MixSaveResult save(TabGrids& t, const QString& trialKey, int batches)
    {
        // The documents are taken by position: the record itself, then batches, stages and
        // materials. Swapping two would send the rows to the wrong parameter.
        const QList<MixSaveDoc> docs = Sihum_SaveDocs(t.g, context(design), trialKey, batches);
        return Mix_CallSave(*db, "QM_QCG_0001_SIHUM_UDT01_SP",
                            {{"@MYXML", docs[0]},
                             {"@MYXML_SIHUM_BEACHI", docs[1]},
                             {"@MYXML_SIHUM_DANKE", docs[2]},
                             {"@MYXML_SIHUM_JAERYO", docs[3]}},
                            qctest::tempDir());
    }
    int count(const QString& table, const QString& trialKey)
    {
        // The table name is joined into the statement because a name cannot be bound as a
        // parameter; the key is bound.
        return db->scalar("SELECT COUNT(*) FROM " + table + " WHERE S_IN_CD = ?", {trialKey}).toInt();
    }
    // Key of the design registered in SetUp, new for each test.
    QString design;
};

// Fills the record's cells as a tester would: codes, slumps of every batch, stage strengths, amounts.
void fill(TabGrids& t, int batches)
{
    // A mix is kept as two codes and a display text that joins them with a slash. The three are
    // set together here and for variant 1 below, as the display text decides whether the codes are
    // sent.
    Grid_SetNamed(t.in, "BEAHAPBI", "25-24-150");
    Grid_SetNamed(t.in, "SERKE_CD", "101");
    Grid_SetNamed(t.in, "배합비/설계코드", "25-24-150/101");
    Grid_SetNamed(t.in, "SIHUM_DT", "2026-03-04");
    Grid_SetNamed(t.in, "SIHUMJA_CD", "E01");
    Grid_SetNamed(t.in, "SIHUMJA_NM", "김시험");
    Grid_SetNamed(t.in, "CHOKI_PCHA", "3.5");
    Grid_SetNamed(t.slump, "배합비/설계코드1", "25-24-120/102");
    Grid_SetNamed(t.slump, "BEAHAPBI1", "25-24-120");
    Grid_SetNamed(t.slump, "SERKE_CD1", "102");
    // Variant 4 lost its display text but still holds old codes: they must not be sent.
    Grid_SetNamed(t.slump, "BEAHAPBI4", "25-24-180");
    Grid_SetNamed(t.slump, "SERKE_CD4", "104");
    Grid_SetNamed(t.choki, "CHOKI_WC", "50.0");
    Grid_SetNamed(t.last, "LAST_W", "172");
    Grid_SetCellByCol(t.kuljung, "KULJUNG_WC", 1, "49.5");
    // Data rows start at 1, row 0 being the header. Every batch gets its own figures, 141 and 151
    // for the first, 142 and 152 for the second, so rows or columns that changed places would show
    // after the reload.
    for (int r = 1; r <= batches; ++r) {
        Grid_SetCellByCol(t.beachi, "SLUMP1", r, QString::number(140 + r));
        Grid_SetCellByCol(t.beachi, "SLUMP2", r, QString::number(150 + r));
    }
    Grid_SetCellByCol(t.danke, "KANGDO1", 2, "31.2");
    Grid_SetCellByCol(t.danke, "KANGDO2", 2, "30.8");
    // Grid i holds 300 + i, which tells the eight material grids apart when they come back.
    for (int i = 0; i < 8; ++i)
        Grid_SetCellByCol(t.jaeryo[i], "C1", 1, QString::number(300 + i));
    Grid_SetCellByCol(t.jaeryo[4], "W1", 2, "171"); // batch 5
}

// Finds a trial's row in the list by its key, starting after the header row, or returns -1.
// Callers test for a row above 0 before using it.
int rowOf(const QcGridModel& list, const QString& trialKey)
{
    for (int r = 1; r < list.rowCount(); ++r)
        if (Grid_GetCellByCol(list, "S_IN_CD", r) == trialKey)
            return r;
    return -1;
}

} // namespace

TEST_P(SihumRecordsDb, RegisteredFilledSavedAndReloaded)
{
    // What the batch option's text leads to: empty gives three, "5.9" loses its fraction and gives
    // five, and "8" is held at five.
    struct Case
    {
        const char* option;
        int batches;
    } cases[] = {{"", 3}, {"5", 5}, {"5.9", 5}, {"8", 5}};
    // The cases share one design, so the records pile up. Each pass must save its record with
    // codes, or the next registration would be refused as still pending.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const MixSaveResult reg = registerTrial();
        ASSERT_TRUE(reg.ok()) << reg.rsMsg.toStdString();
        const QString trial = reg.rsInCd;
        ASSERT_FALSE(trial.isEmpty());
        // A second registration before the first has its codes is refused, by the check and by the procedure.
        EXPECT_TRUE(Sihum_PendingExists(*db, key()));
        EXPECT_EQ(registerTrial().returnValue, 5004);

        TabGrids t;
        const SihumDesign d = sihumDesign(c.option);
        Sihum_Layout(t.g, false, true, c.batches);
        // These remarks come from the layout, before anything is loaded. The wording for the last
        // batch depends on the batch count, hence the check at row 3 or 5.
        EXPECT_EQ(Grid_GetCellByCol(t.beachi, "WORKER", c.batches), "양호함");
        EXPECT_EQ(Grid_GetCellByCol(t.beachi, "WORKER", 1), "불량함");
        // The list has to be loaded first: Sihum_Load is given a row of it and not a key.
        SihumList_Load(*db, t.list, key());
        const int row = rowOf(t.list, trial);
        ASSERT_GT(row, 0);
        // Returns the number of batches it set up, which the row count confirms with one more for
        // the header.
        EXPECT_EQ(Sihum_Load(*db, t.g, row, d), c.batches);
        EXPECT_EQ(t.beachi.rowCount(), c.batches + 1);
        EXPECT_EQ(Grid_GetCellByCol(t.beachi, "KITA", c.batches), "-");
        fill(t, c.batches);
        const MixSaveResult saved = save(t, trial, c.batches);
        ASSERT_TRUE(saved.ok()) << saved.rsMsg.toStdString();
        // Saving the mix codes is what ends the pending state.
        EXPECT_FALSE(Sihum_PendingExists(*db, key()));
        EXPECT_EQ(count("QM_QCG_0001_SIHUM_BEACHI", trial), c.batches);
        EXPECT_EQ(count("QM_QCG_0001_SIHUM_DANKE", trial), 3);
        // 36 rows in every case. The batch count does not enter the sum, so a record of three
        // batches stores as many material rows as one of five.
        EXPECT_EQ(count("QM_QCG_0001_SIHUM_JAERYO", trial), 5 * 2 + 6 + 2 + 18);
        EXPECT_EQ(db->scalar("SELECT KIND FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {trial}).toString(), "시험");
        EXPECT_TRUE(
            db->scalar("SELECT SERKE_CD4 FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {trial}).toString().isEmpty());
        // Material rows carry the code of the mix they belong to: SIBANG_1 has the record's own
        // 101 and SLUMP_11 has variant 1's 102. SLUMP_12 belongs to a variant that was not filled
        // in, so its code is empty.
        EXPECT_EQ(db->scalar("SELECT SERKE_CD FROM QM_QCG_0001_SIHUM_JAERYO WHERE S_IN_CD = ? AND DANKE_CD = ?",
                             {trial, "SIBANG_1"})
                      .toString(),
                  "101");
        EXPECT_EQ(db->scalar("SELECT SERKE_CD FROM QM_QCG_0001_SIHUM_JAERYO WHERE S_IN_CD = ? AND DANKE_CD = ?",
                             {trial, "SLUMP_11"})
                      .toString(),
                  "102");
        EXPECT_TRUE(db->scalar("SELECT SERKE_CD FROM QM_QCG_0001_SIHUM_JAERYO WHERE S_IN_CD = ? AND DANKE_CD = ?",
                               {trial, "SLUMP_12"})
                        .toString()
                        .isEmpty());

        // Reloaded into fresh grids: every value where it was typed.
        TabGrids back;
        // Laid out for five batches even where three were saved, so the count returned by the load
        // must come from the record and its options, not from the layout.
        Sihum_Layout(back.g, false, true, 5);
        SihumList_Load(*db, back.list, key());
        // Fatal, as the same row number is used for the load below.
        ASSERT_EQ(rowOf(back.list, trial), row);
        EXPECT_EQ(Grid_GetCellByCol(back.list, "배합비/설계코드", row), "25-24-150/101");
        EXPECT_EQ(Grid_GetCellByCol(back.list, "시험자", row), "김시험/E01");
        EXPECT_EQ(Sihum_Load(*db, back.g, row, d), c.batches);
        EXPECT_EQ(Grid_GetNamed(back.in, "배합비/설계코드"), "25-24-150/101");
        EXPECT_EQ(Grid_GetNamed(back.in, "CHOKI_PCHA"), "3.5");
        EXPECT_EQ(Grid_GetNamed(back.slump, "배합비/설계코드1"), "25-24-120/102");
        EXPECT_TRUE(Grid_GetNamed(back.slump, "배합비/설계코드4").isEmpty());
        EXPECT_EQ(Grid_GetNamed(back.choki, "CHOKI_WC"), "50.0");
        EXPECT_EQ(Grid_GetNamed(back.last, "LAST_W"), "172");
        EXPECT_EQ(Grid_GetCellByCol(back.kuljung, "KULJUNG_WC", 1), "49.5");
        // Not typed by fill(): the value is the design's kkangdo.
        EXPECT_EQ(Grid_GetCellByCol(back.kuljung, "KULJUNG_KKANGDO", 1), "40");
        for (int r = 1; r <= c.batches; ++r)
            EXPECT_EQ(Grid_GetCellByCol(back.beachi, "SLUMP2", r), QString::number(150 + r));
        EXPECT_EQ(Grid_GetCellByCol(back.danke, "KANGDO1", 2), "31.2");
        EXPECT_EQ(Grid_GetCellByCol(back.danke, "GUBUN", 1), "-5");
        EXPECT_EQ(Grid_GetCellByCol(back.danke, "SOSU", 3), "2자리");
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Grid_GetCellByCol(back.jaeryo[i], "C1", 1), QString::number(300 + i)) << i;
        // Batch 5's amounts are stored whatever the batch count and come back.
        EXPECT_EQ(Grid_GetCellByCol(back.jaeryo[4], "W1", 2), "171");
    }
}

TEST_P(SihumRecordsDb, StageRowsLandByTheirNumber)
{
    const QString trial = registerTrial().rsInCd;
    TabGrids t;
    const SihumDesign d = sihumDesign("");
    Sihum_Layout(t.g, false, true, 5);
    SihumList_Load(*db, t.list, key());
    // Row 1 is the trial just registered, the only one of this new design.
    Sihum_Load(*db, t.g, 1, d);
    // The stage document sent in the order 3, 1, 2: each row still lands on its own number.
    for (int r = 1; r <= 3; ++r)
        Grid_SetCellByCol(t.danke, "KANGDO1", r, QString::number(20 + r));
    // Rows 1, 2 and 3 hold 21, 22 and 23 and are now numbered 3, 1 and 2. After the reload, stage
    // 1 must show 22, stage 2 must show 23 and stage 3 must show 21.
    Grid_SetCellByCol(t.danke, "DANKE_CD", 1, "3");
    Grid_SetCellByCol(t.danke, "DANKE_CD", 2, "1");
    Grid_SetCellByCol(t.danke, "DANKE_CD", 3, "2");
    ASSERT_TRUE(save(t, trial, 3).ok());
    TabGrids back;
    Sihum_Layout(back.g, false, true, 5);
    SihumList_Load(*db, back.list, key());
    Sihum_Load(*db, back.g, 1, d);
    EXPECT_EQ(Grid_GetCellByCol(back.danke, "KANGDO1", 3), "21");
    EXPECT_EQ(Grid_GetCellByCol(back.danke, "KANGDO1", 1), "22");
    EXPECT_EQ(Grid_GetCellByCol(back.danke, "KANGDO1", 2), "23");
}

TEST_P(SihumRecordsDb, DuplicatePairsRefusalsAndDelete)
{
    const QString first = registerTrial().rsInCd;
    TabGrids t;
    const SihumDesign d = sihumDesign("");
    Sihum_Layout(t.g, false, true, 5);
    SihumList_Load(*db, t.list, key());
    Sihum_Load(*db, t.g, 1, d);
    // Gives the first record its codes: without them the second registration would be refused, and
    // there would be no pair to find as a duplicate.
    fill(t, 3);
    ASSERT_TRUE(save(t, first, 3).ok());
    const QString second = registerTrial().rsInCd;
    ASSERT_FALSE(second.isEmpty());

    QString message;
    // The check looks for the pair in records other than the one named. Asked for the second
    // record it finds the first; asked for the first it leaves that one out. Both mix and code
    // must match, so 101 replaced by 102 is no duplicate, and a mix text containing quotes is
    // compared as plain text.
    EXPECT_TRUE(SihumDuplicate_Check(*db, key(), second, "25-24-150", "101", &message));
    EXPECT_EQ(message, "설계참고에 동일한 설계코드(101)/배합비(25-24-150)가 이 존재하여 작업할수 없습니다.");
    EXPECT_FALSE(SihumDuplicate_Check(*db, key(), first, "25-24-150", "101")); // the record itself
    EXPECT_FALSE(SihumDuplicate_Check(*db, key(), second, "25-24-150", "102"));
    EXPECT_FALSE(SihumDuplicate_Check(*db, key(), second, "25-24-150' OR '1'='1", "101"));

    // A save without the record's key, or naming a record that does not exist, changes nothing.
    EXPECT_EQ(save(t, QString(), 3).returnValue, 4001);
    // An empty key and an unknown key have their own return codes, 4001 and 4002. The first
    // record's three batches show that neither call touched stored rows.
    EXPECT_EQ(save(t, "QCG000301XXXXXXXXXX", 3).returnValue, 4002);
    EXPECT_EQ(count("QM_QCG_0001_SIHUM_BEACHI", first), 3);

    // ran tells that the procedure was carried out, returnValue what it answered. A refused
    // deletion therefore still has ran true, as the last call of this test shows.
    auto remove = [&](const QString& trialKey) {
        const SaveResult r = removeTrialRecord(*db, key(), trialKey);
        EXPECT_TRUE(r.ran) << r.message.toStdString();
        return r.returnValue;
    };
    EXPECT_EQ(remove(first), 0);
    for (const char* table :
         {"QM_QCG_0001_SIHUM", "QM_QCG_0001_SIHUM_BEACHI", "QM_QCG_0001_SIHUM_DANKE", "QM_QCG_0001_SIHUM_JAERYO"})
        EXPECT_EQ(count(table, first), 0) << table;
    // The deletion takes the record's rows from the four tables but leaves the design's other
    // trial alone.
    EXPECT_EQ(count("QM_QCG_0001_SIHUM", second), 1);
    EXPECT_NE(remove(first), 0);
}

// A new record is registered and given its first save, dated and signed, in one write: when that save fails, no
// record is left behind.
TEST_P(SihumRecordsDb, ANewRecordIsRegisteredWithItsFirstSaveOrNotAtAll)
{
    TabGrids t;
    const SihumDesign d = sihumDesign("");
    Sihum_Layout(t.g, false, true, 5);
    SihumList_Load(*db, t.list, key());
    const QList<QPair<QString, QString>> signer = {{"SIHUM_DT", "2026-03-04"}, {"SIHUMJA_NM", "김시험"}};
    auto records = [&] {
        return db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE IN_CD = ?", {design}).toInt();
    };

    // Replaces only the save procedure with one that answers 5003, so the registration before it
    // succeeds and there is something to undo.
    qcdb::ProcRegistry::add("QM_QCG_0001_SIHUM_UDT01_SP", [](qcdb::ProcContext&) { return 5003; });
    int row = 0;
    const SaveResult failed = registerTrialRecord(*db, t.g, d, context(design), "QCG_0003_01", signer, &row);
    // The registry is shared beyond this test, so the real procedure is put back at once, ahead of
    // the checks and of the second attempt.
    registerMixDesignProcedures();
    EXPECT_TRUE(failed.ran);
    EXPECT_EQ(failed.returnValue, 5003);
    EXPECT_GE(row, 1); // the list was read with the record: the caller reads it again
    // The failed write must have closed its transaction and taken the registered record back with
    // it.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(records(), 0);

    // The same grids and signer serve again, which shows that the failed attempt left nothing that
    // blocks a new one. row now points at the new record in the reloaded list.
    const SaveResult r = registerTrialRecord(*db, t.g, d, context(design), "QCG_0003_01", signer, &row);
    ASSERT_TRUE(r.ok()) << saveResult::text(r).toStdString();
    EXPECT_EQ(records(), 1);
    const QString trial = Grid_GetCellByCol(t.list, "S_IN_CD", row);
    EXPECT_EQ(db->scalar("SELECT SIHUM_DT FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {trial}).toString(), "2026-03-04");
    EXPECT_EQ(db->scalar("SELECT SIHUMJA_NM FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {trial}).toString(), "김시험");
}

TEST_P(SihumRecordsDb, SlumpVariantsOfferOnlyOtherSlumpsOfTheSameSizeAndStrength)
{
    // Against 25-24-150, mixes 2 and 3 differ only in slump and are wanted. Mix 1 is the mix
    // itself, 4 has another strength, 6 another size, and 5 has strength 240, which a comparison
    // by leading characters would take for 24.
    const char* rows[][2] = {{"1", "25-24-150"}, {"2", "25-24-120"},  {"3", "25-24-180"},
                             {"4", "25-27-150"}, {"5", "25-240-150"}, {"6", "20-24-150"}};
    for (const auto& [code, mix] : rows)
        qcdb::insertRecordRow(*db, "QM_QCG_0001_TABLE",
                              {{"부문코드", "D"},
                               {"SUBSITE_CD", "S"},
                               {"PRODUCT_CD", "1-52P"},
                               {"IN_CD", design},
                               {"T_IN_CD", QString("T") + code},
                               {"SERKE_CD", code},
                               {"BEAHAPBI", mix},
                               {"KIND", "시험배합"}});
    // Would fit by size and strength but belongs to another design, so neither filter may return
    // it.
    qcdb::insertRecordRow(*db, "QM_QCG_0001_TABLE",
                          {{"부문코드", "D"},
                           {"SUBSITE_CD", "S"},
                           {"PRODUCT_CD", "1-52P"},
                           {"IN_CD", "OTHER"},
                           {"T_IN_CD", "T9"},
                           {"SERKE_CD", "9"},
                           {"BEAHAPBI", "25-24-210"},
                           {"KIND", "시험배합"}});
    const PopKind* kind = popKind("시험배합표");
    ASSERT_NE(kind, nullptr);
    // Runs the pop-up's own query with a filter and keeps column 1, the mix. Sorting makes the
    // comparison independent of the order in which a backend returns rows.
    auto mixes = [&](const PopFilter& f) {
        QStringList out;
        for (const QStringList& r : loadPopRows(*kind, {"D", "S", "1-52P"}, f, db.get(), nullptr))
            out << r.value(1);
        out.sort();
        return out;
    };
    EXPECT_EQ(mixes(Sihum_SlumpVariantFilter(design, "25-24-150")), QStringList({"25-24-120", "25-24-180"}));
    EXPECT_EQ(mixes(Sihum_MixFilter(design)).size(), 6);
    // Pattern characters in a code are only text.
    EXPECT_TRUE(mixes(Sihum_SlumpVariantFilter(design, "2%-24-150")).isEmpty());
}

// The TEST_P bodies above are only patterns; this creates the runs for the backends.
QC_INSTANTIATE_DB_SUITE(SihumRecordsDb);

} // namespace mixdesign_sihum_records_db_test
