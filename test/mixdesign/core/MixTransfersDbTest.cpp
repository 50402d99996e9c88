// Mix rows sent from a trial design into a specified design, and the design lists of the choosers, on every backend.
#include "MixDesignGrids.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/design/core/MixTransfers.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign_mix_transfers_db_test {

using namespace mixdesign;

// The wording hangs on two facts about the row found: whether its SERKE_NO2 equals the target's,
// and whether its GUBUN is "시험". Yes is the default only when both hold, a row sent before into
// this very design. Another SERKE_NO2, or any other GUBUN in the cases (the empty one included),
// turns the default to No.
TEST(JunSongQuestion, FourCasesWithTheirDefaultButton)
{
    MixSaveContext target;
    target.serkeNo = "100";
    target.serkeNo2 = "1";
    struct Case
    {
        const char* serkeNo2;
        const char* gubun;
        const char* text;
        bool defaultYes;
    } cases[] = {
        {"1", "시험", "설계코드(7):배합비(25-24-150) 는 이미 전송된 자료있습니다. 덮어 쓸까요?", true},
        {"1", "시방", "설계코드(7):배합비(25-24-150) 는 시방배합으로 설계된 배합입니다. 그래도 덮어 쓸까요?", false},
        {"2", "시험", "설계코드(7):배합비(25-24-150) 는 이미 다른설계번호(100-2)에 전송된 자료있습니다. 덮어 쓸까요?",
         false},
        {"2", "",
         "설계코드(7):배합비(25-24-150) 는 다른설계번호(100-2)에 시방배합으로 설계된 배합입니다. 그래도 덮어 쓸까요?",
         false},
    };
    for (const Case& c : cases) {
        // The found row brings only its key, SERKE_NO2 and GUBUN, so the "100-2" in the text is
        // put together from the target's number 100 and the row's own 2.
        const JunSongQuestion q = Table_JunSongQuestion(
            target, {"T1", QString::fromUtf8(c.serkeNo2), QString::fromUtf8(c.gubun)}, "7", "25-24-150");
        EXPECT_EQ(q.text, QString::fromUtf8(c.text));
        EXPECT_EQ(q.defaultYes, c.defaultYes) << c.text;
    }
    // A default-made row stands for "nothing found". The empty text then means there is nothing to
    // ask.
    EXPECT_TRUE(Table_JunSongQuestion(target, {}, "7", "25-24-150").text.isEmpty());
}

namespace {

// Each test starts with one trial design and two specified designs that share the number 100 and
// differ only in SERKE_NO2. Each specified design already holds one mix row, 103 in the first and
// 104 in the second, so a transfer into the first meets a row of its own and one of its sibling.
class MixTransfersDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        // The designs come before the rows because mixRow needs the IN_CD that saving a design
        // returns.
        trial = design("T-1", "1", "시험배합", "2026-01-05");
        given1 = design("100", "1", "시방배합", "2026-02-01");
        given2 = design("100", "2", "시방배합", "2026-01-01");
        // The W/C values 48.0 and 47.0 differ from the 50.5 of every trial row, so a later read
        // tells whether a row was overwritten.
        mixRow(given1, "100", "1", "103", "T_GIVEN_103", "시방", "48.0");
        mixRow(given2, "100", "2", "104", "T_OTHER_104", "시험", "47.0");
    }
    QString design(const QString& no, const QString& no2, const QString& kind, const QString& date)
    {
        // The IN_CD is left empty and the key of the saved design is taken from the result, so
        // tests must use the returned key and not a fixed one.
        MixSaveContext c = context(QString(), no, no2, kind);
        const MixSaveResult r =
            Mix_CallSave(*db, "QM_QCG_0001_INS01_SP", {{"@MYXML", Qadd_Doc("QCG_0001_01", c)}}, {}, true);
        EXPECT_TRUE(r.ok());
        // context() carries no date, so it is set here afterwards. The order of the chooser lists
        // depends on it.
        db->exec("UPDATE QM_QCG_0001 SET SERKE_DT = ? WHERE IN_CD = ?", {date, r.rsInCd});
        return r.rsInCd;
    }
    void mixRow(const QString& inCd, const QString& no, const QString& no2, const QString& code, const QString& rowKey,
                const QString& gubun, const QString& wc)
    {
        // Written straight into the table and not through a transfer, so the row key, GUBUN and
        // number can be chosen freely.
        qcdb::insertRecordRow(*db, "QM_QCG_0001_TABLE",
                              {{"부문코드", "D"},
                               {"SUBSITE_CD", "S"},
                               {"PRODUCT_CD", "1-52P"},
                               {"IN_CD", inCd},
                               {"T_IN_CD", rowKey},
                               {"SERKE_NO", no},
                               {"SERKE_NO2", no2},
                               {"I_NO", code},
                               {"SERKE_CD", code},
                               {"BEAHAPBI", "25-24-150"},
                               {"WC", wc},
                               {"GUBUN", gubun}});
    }
    static MixSaveContext context(const QString& inCd, const QString& no, const QString& no2, const QString& kind)
    {
        MixSaveContext c;
        c.dept = "D";
        c.site = "S";
        c.product = "1-52P";
        c.inCd = inCd;
        c.kind = kind;
        c.serkeNo = no;
        c.serkeNo2 = no2;
        return c;
    }
    // The trial design's mix table: code, saved key, ticked.
    void addTrialRow(QcGridModel& t, const QString& code, const QString& rowKey, bool ticked)
    {
        // The row is appended at the current row count, so the grid must already hold its header
        // row 0.
        const int r = t.rowCount();
        t.setRowCount(r + 1);
        t.addCheckBox(Grid_ColByName(t, "전송"), r, ticked);
        for (const auto& [col, text] : {std::pair<const char*, QString>{"I_NO", code},
                                        {"SERKE_CD", code},
                                        {"BEAHAPBI", "25-24-150"},
                                        {"WC", "50.5"},
                                        {"GUBUN", "시험"},
                                        {"T_IN_CD", rowKey}})
            Grid_SetCellByCol(t, QString::fromUtf8(col), r, text);
    }
    QString cell(const QString& rowKey, const char* col)
    {
        // The column name is put into the text because a placeholder can only stand for a value.
        // The row is sought by T_IN_CD alone, whichever design holds it, so row keys must differ
        // across designs.
        return db->scalar(QStringLiteral("SELECT %1 FROM QM_QCG_0001_TABLE WHERE T_IN_CD = ?").arg(col), {rowKey})
            .toString();
    }
    QString trial, given1, given2;
};

} // namespace

TEST_P(MixTransfersDb, TickedSavedRowsTravelWithTheAnswers)
{
    QcGridModel t;
    MixTable_Layout(t, false);
    // Leaves the header row alone, so the first trial row becomes row 1.
    t.setRowCount(1);
    addTrialRow(t, "101", "TK101", true);  // new in the target
    addTrialRow(t, "102", "", true);       // never saved: skipped silently
    addTrialRow(t, "103", "TK103", true);  // a specified row of the target: answered No
    addTrialRow(t, "104", "TK104", true);  // sent before to 100-2: answered Yes
    addTrialRow(t, "105", "TK105", false); // not ticked
    const MixSaveContext from = context(trial, "T-1", "1", "시험배합");
    const MixSaveContext to = JunSong_TargetContext(*db, {"D", "S", "1-52P", given1}, "시방배합");
    EXPECT_EQ(to.serkeNo2, "1");

    QStringList asked;
    auto answer = [&](const JunSongQuestion& q) {
        asked << q.text;
        // Yes only when the question names another design number: 104 is answered Yes, and 103,
        // which lies in the target itself, No.
        return q.text.contains("다른설계번호");
    };
    const JunSongResult r = Table_JunSong(*db, t, from, to, answer, qctest::tempDir());
    EXPECT_EQ(r.status, "성공");
    EXPECT_EQ(r.message, "전송되었습니다!");
    // Of five rows, 101 goes in as new and 104 overwrites; 102, 103 and 105 drop out.
    EXPECT_EQ(r.sent, 2);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains("시방배합으로 설계된")) << asked[0].toStdString();

    // The new row has a key of its own, not TK101, so it is found by design and code. The trial
    // row's key is kept in S_T_IN_CD.
    const QString newKey =
        db->scalar("SELECT T_IN_CD FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND SERKE_CD = ?", {given1, "101"})
            .toString();
    ASSERT_FALSE(newKey.isEmpty());
    EXPECT_EQ(cell(newKey, "S_IN_CD"), trial);
    EXPECT_EQ(cell(newKey, "S_T_IN_CD"), "TK101");
    EXPECT_EQ(cell(newKey, "S_SERKE_NO"), "T-1");
    EXPECT_EQ(cell(newKey, "SERKE_NO"), "100");
    EXPECT_EQ(cell(newKey, "SERKE_NO2"), "1");
    EXPECT_EQ(cell(newKey, "GUBUN"), "시험");
    EXPECT_EQ(cell(newKey, "I_NO"), "101");
    EXPECT_EQ(cell("T_GIVEN_103", "WC"), "48.0");
    // The row of the other design is overwritten where it stands and keeps its own number.
    EXPECT_EQ(cell("T_OTHER_104", "WC"), "50.5");
    EXPECT_EQ(cell("T_OTHER_104", "IN_CD"), given2);
    EXPECT_EQ(cell("T_OTHER_104", "SERKE_NO2"), "2");
    // The trial rows exist only in the grid, so a count of one shows that 104 was not also
    // inserted into the target.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE SERKE_CD = ?", {"104"}).toInt(), 1);

    // Again: the row sent before is found and asked about with Yes as the default; No everywhere sends nothing.
    asked.clear();
    const JunSongResult again = Table_JunSong(*db, t, from, to, [&](const JunSongQuestion& q) {
        asked << q.text + (q.defaultYes ? "|Y" : "|N");
        return false;
    });
    // Checked with contains because 103 and 104 are asked about again too. Row 101 now lies in
    // design 100-1 with GUBUN "시험", the one case whose default is Yes.
    EXPECT_TRUE(asked.contains("설계코드(101):배합비(25-24-150) 는 이미 전송된 자료있습니다. 덮어 쓸까요?|Y"));
    // Refusing every question ends like ticking nothing: an empty status and the same message.
    EXPECT_TRUE(again.status.isEmpty());
    EXPECT_EQ(again.message, "전송할 배합이 없습니다. 전송체크후 전송하세요!");

    EXPECT_EQ(Table_JunSong(*db, t, from, MixSaveContext{}, answer).message, "전송할 설계번호를 선택하세요!");
}

TEST_P(MixTransfersDb, DesignListsOfTheChoosers)
{
    auto numbers = [](const QList<DesignChoice>& l) {
        QStringList out;
        for (const DesignChoice& d : l)
            out << d.serkeNoAll;
        return out;
    };
    // The trial design is left out here, while the list below takes it in and leaves out the
    // design it is asked for.
    EXPECT_EQ(numbers(JunSong_Targets(*db, "D", "S", "1-52P")), QStringList({"100 - 1", "100 - 2"}));
    EXPECT_EQ(numbers(JunSong_OtherDesigns(*db, {"D", "S", "1-52P", given1})),
              QStringList({"T-1 - 1", "100 - 2"})); // newest design date first
    // The quotes are part of the site text, which matches no stored site. Joined into the SQL as
    // it stands, the OR could widen the condition instead.
    EXPECT_TRUE(JunSong_Targets(*db, "D", "S' OR '1'='1", "1-52P").isEmpty());
}

QC_INSTANTIATE_DB_SUITE(MixTransfersDb);

TEST_P(MixTransfersDb, BaseDataSentUnderTheTargetsOwnNumber)
{
    mixtest::DesignGrids g;
    g.fillStandard();
    Grid_SetNamed(g.header, "SERKE_NO", "T-1"); // the open design's number must not travel
    const KijunGrids grids{&g.ilban,  &g.saw,   &g.slump, &g.chisu,  &g.kejur,
                           &g.kangdo, &g.items, &g.kibon, &g.chamgo, &g.sosu};
    const MixSaveContext to = JunSong_TargetContext(*db, {"D", "S", "1-52P", given2}, "시방배합");
    const SaveResult sent = Kijun_SendTo(*db, grids, to, {});
    ASSERT_TRUE(sent.ok()) << saveResult::text(sent).toStdString();
    for (const char* table :
         {"QM_QCG_0001_ST_KIJUN", "QM_QCG_0001_KANGDO_KIJUN", "QM_QCG_0001_ITEM_KIJUN", "QM_QCG_0001_CFG_KIJUN"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IN_CD = ?").arg(table);
        // Rows must exist first, or the zero count of foreign numbers below would prove nothing.
        EXPECT_GT(db->scalar(sql, {given2}).toInt(), 0) << table;
        EXPECT_EQ(db->scalar(sql + " AND (SERKE_NO <> ? OR SERKE_NO2 <> ?)", {given2, "100", "2"}).toInt(), 0) << table;
    }
    // Only the ticked parts travel.
    KijunParts onlyOptions;
    onlyOptions.baseData = onlyOptions.materials = false;
    // The first design has received no base data yet, so its counts start from zero, here and in
    // the refusal below.
    const MixSaveContext to1 = JunSong_TargetContext(*db, {"D", "S", "1-52P", given1}, "시방배합");
    ASSERT_TRUE(Kijun_SendTo(*db, grids, to1, onlyOptions).ok());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ?", {given1}).toInt(), 0);
    EXPECT_GT(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_CFG_KIJUN WHERE IN_CD = ?", {given1}).toInt(), 0);

    // The parts are one write: the options refused, the base data and material standards sent before them go back.
    qcdb::ProcRegistry::add("QM_QCG_0001_CFG_KIJUN_UDT01_SP", [](qcdb::ProcContext&) { return 5003; });
    const SaveResult refused = Kijun_SendTo(*db, grids, to1, {});
    // Puts the real procedure back under the name replaced above, so later sends do not meet the
    // refusal.
    registerMixDesignProcedures();
    // The call did run and the procedure's own 5003 is handed through, which sets a refusal apart
    // from a call that never took place.
    EXPECT_TRUE(refused.ran);
    EXPECT_EQ(refused.returnValue, 5003);
    EXPECT_FALSE(db->inTransaction());
    // Only these two tables can show the undoing: the options table already holds the rows of the
    // earlier send.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ?", {given1}).toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_ITEM_KIJUN WHERE IN_CD = ?", {given1}).toInt(), 0);
}

} // namespace mixdesign_mix_transfers_db_test
