// A mix design through its procedures on every backend: created, filled, calculated, saved, reloaded, deleted.
#include "MixDesignGrids.h"
#include "MixFixture.h"

#include "common/TestDb.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/core/KesanRun.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixDesignSave.h"
#include "mixdesign/design/core/MixMaterialTree.h"

#include "qcdb/core/ProcCall.h"

#include <QDate>
#include <QFile>

namespace mixdesign_mix_design_db_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

// Shared helpers for the design tests. They work on designs keyed "D", "S", "1-52P" plus IN_CD,
// the same fixed values DesignGrids::context() writes into the save documents, so the two have to
// be changed together.
class MixDesignDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Registering here gives each test the real procedures again, also after a test that put
        // its own function in place of one.
        registerMixDesignProcedures();
    }

    // Registers a design under the two numbers and returns the IN_CD the procedure reports. The
    // expectation covers only that the call ran; a refusal such as 5001 passes here and reaches
    // the caller through rv.
    QString create(DesignGrids& g, const QString& no, const QString& no2, int* rv = nullptr)
    {
        // The key stays null because the design has none yet.
        MixSaveContext c = g.context(QString());
        // The numbers are set on the context directly, so the header grid of g keeps its own and
        // later documents built from g do not carry these.
        c.serkeNo = no;
        c.serkeNo2 = no2;
        const MixSaveResult r =
            Mix_CallSave(*db, "QM_QCG_0001_INS01_SP", {{"@MYXML", Qadd_Doc("QCG_0001_01", c)}}, {}, true);
        EXPECT_TRUE(r.ran) << r.error.toStdString();
        if (rv)
            *rv = r.returnValue;
        return r.rsInCd;
    }
    MixKey key(const QString& inCd) const { return {"D", "S", "1-52P", inCd}; }
    // The key values as positional procedure arguments. The test is isNull, not isEmpty, so an
    // empty but non-null extra is still passed as a fifth argument.
    QStringList args(const QString& inCd, const QString& extra = QString()) const
    {
        QStringList a{"D", "S", "1-52P", inCd};
        if (!extra.isNull())
            a << extra;
        return a;
    }
    // The table name is joined into the text because SQL cannot bind identifiers; the key values
    // are bound, and binds() has to give them in the order of the four conditions.
    int countRows(const QString& table, const QString& inCd)
    {
        return db
            ->scalar("SELECT COUNT(*) FROM " + table +
                         " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                     key(inCd).binds())
            .toInt();
    }
    // Saves base data, materials and options of the grids under the design.
    void saveKijun(DesignGrids& g, const QString& inCd)
    {
        // One context serves the three saves below, so all pages carry the same key and the design
        // numbers the header holds at this moment.
        const MixSaveContext c = g.context(inCd);
        const auto docs = KibonKijun_Params(KibonKijun_Docs(g.ilban, g.saw, g.slump, g.chisu, g.kejur, g.kangdo, c));
        EXPECT_TRUE(Mix_CallSave(*db, "QM_QCG_0001_KIBON_KIJUN_UDT01_SP", docs, qctest::tempDir()).ok());
        QString repeated;
        EXPECT_TRUE(
            Mix_CallSave(*db, "QM_QCG_0001_ITEM_KIJUN_UDT01_SP", {{"@MYXML", ItemKijun_Doc(g.items, c, &repeated)}})
                .ok());
        EXPECT_TRUE(Mix_CallSave(*db, "QM_QCG_0001_CFG_KIJUN_UDT01_SP",
                                 {{"@MYXML", CfgKijun_Doc(g.kibon, g.chamgo, g.sosu, c)}})
                        .ok());
    }
    // Loads a design into fresh grids through the list procedures.
    void load(DesignGrids& g, const QString& inCd)
    {
        // The header of g must be filled before load() is called, because the concrete kind CON_GB
        // is read from it here.
        const QList<qcdb::RowSet> kibon = KibonKijun_Read(*db, key(inCd));
        KibonKijun_Load(g.ilban, g.saw, g.slump, g.chisu, g.kejur, g.kangdo, kibon, Grid_GetNamed(g.header, "CON_GB"));
        ItemKijun_Load(g.items, Mix_ListProc(*db, "QM_QCG_0001_ITEM_KIJUN_LST01_SP", args(inCd)));
        for (const auto& [grid, set] : {std::pair{&g.kibon, "기본자료옵션설정"},
                                        {&g.chamgo, "참고자료설정기준"},
                                        {&g.sosu, "배합설계소수점설정"}})
            CfgKijun_Load(*grid, CfgKijun_Read(*db, key(inCd), set), set, g.specified);
        // The settings are prepared from a snapshot of the grids, so the base data, items and
        // options above have to be loaded first.
        const KesanSettings set = Kesan_Prepare(g.snapshot());
        // The material columns follow the item grid and are set up before the rows are loaded into
        // them.
        Table_MaterialColumns(g.table, g.items, false);
        Table_Load(g.table, Mix_TableRows(*db, key(inCd), "일련번호"), set, g.specified);
    }
};

} // namespace

TEST_P(MixDesignDb, CreatedFilledCalculatedSavedReloadedDeleted)
{
    DesignGrids g;
    // The list procedure takes a first and a last year; a design created now is looked up under
    // the current one.
    const QString year = QDate::currentDate().toString("yyyy");
    const QString inCd = create(g, "0", "0");
    // A key has 21 characters, as the demo key shows: "QCG", the eight digits 20260105 and ten
    // more digits. The delete call below declares its parameter with the same length.
    ASSERT_EQ(inCd.size(), 21);
    // A second new design starts as "0 - 0" as well.
    EXPECT_FALSE(create(g, "0", "0").isEmpty());

    // The list of the year holds both; the header comes from the list row.
    Serke_ListLoad(g.list, Mix_ListProc(*db, "QM_QCG_0001_LST01_SP", {"D", "S", "1-52P", year, year}), "시방배합", "");
    // Row 0 is the heading, so two designs make three rows.
    ASSERT_EQ(g.list.rowCount(), 3);
    const int row = Grid_FindRow(g.list, "IN_CD", inCd, "일치");
    // Stops the test when the design is not listed, since the header is filled from this row next.
    ASSERT_GT(row, 0);
    Header_FromListRow(g.header, g.list, row);
    EXPECT_EQ(Grid_GetNamed(g.header, "설계번호"), "0 - 0");
    EXPECT_EQ(Grid_GetNamed(g.header, "UNIT"), "MPa");

    // Fill, number and save every tab.
    g.fillStandard();
    // The numbers go into the header before the saves because context() reads them from there; the
    // documents below then carry 2026-07 and 1 instead of 0 and 0.
    Grid_SetNamed(g.header, "SERKE_NO", "2026-07");
    Grid_SetNamed(g.header, "SERKE_NO2", "1");
    // "]]>" ends a CDATA section in XML, so this remark shows whether free text survives the
    // document and comes back unchanged after the reload.
    Grid_SetNamed(g.header, "REMARK", "설계 ]]> 비고");
    Grid_SetNamed(g.header, "KKANGDO", "40");
    saveKijun(g, inCd);
    // fillStandard() has typed the items by now, which the material columns are taken from.
    Table_MaterialColumns(g.table, g.items, false);
    // The heading row plus two mixes.
    g.table.setRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        Grid_SetCellByCol(g.table, "I_NO", r, QString::number(r));
        Grid_SetCellByCol(g.table, "SERKE_CD", r, QString::number(r));
        g.table.setChangedMark(r, true);
    }
    // The middle part, 24, is the strength typed in the strength grid, and 150 and 180 are slumps
    // typed in the slump grid. A mix whose strength is missing there is refused by the
    // calculation, as the demo test shows.
    Grid_SetCellByCol(g.table, "BEAHAPBI", 1, "25-24-150");
    Grid_SetCellByCol(g.table, "BEAHAPBI", 2, "25-24-180");
    // The rows must be stored before the calculation, because Mix_TableRange reads them back from
    // the database.
    ASSERT_TRUE(
        Mix_CallSave(*db, "QM_QCG_0001_TABLE_UDT01_SP", {{"@MYXML", Table_Doc(g.table, g.deleted, g.context(inCd))}})
            .ok());

    // Calculate the range 1 - 2 and save the first tab.
    const KesanSettings set = Kesan_Prepare(g.snapshot());
    // The range is also typed into the panel, because the header document is built from the panel
    // and START_I_NO is expected back after the reload.
    Grid_SetNamed(g.panel, "START_I_NO", "1");
    Grid_SetNamed(g.panel, "END_I_NO", "2");
    // Loading the range also fills the panel: its mix text joins the first and the last mix of the
    // range.
    KesanTable_Load(g.panel, g.kesan, Mix_TableRange(*db, key(inCd), 1, 2), 1, 2, set, g.kibon, g.modeName());
    EXPECT_EQ(Grid_GetNamed(g.panel, "배합비"), "25-24-150 - 25-24-180");
    Table_MaterialColumns(g.kesan, g.items, false);
    // The run writes its results into g.kesan, the grid the second save document is built from.
    const KesanRunResult run = SB_AutoKesan(g.kesan, g.snapshot(), set, "자동계산");
    ASSERT_EQ(run.count, 2);
    // Header and calculated rows go in one call as two documents, so a single return value answers
    // for both.
    const MixSaveResult saved = Mix_CallSave(*db, "QM_QCG_0001_UDT01_SP",
                                             {{"@MYXML", Serke_HeaderDoc(g.header, g.panel, g.context(inCd))},
                                              {"@MYXML_TABLE", Serke_KesanTableDoc(g.kesan, g.context(inCd))}},
                                             qctest::tempDir(), false, true);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString() << saved.rsMsg.toStdString();
    // The save given a folder leaves its documents there as files; this is the one with the
    // calculated rows.
    EXPECT_TRUE(QFile::exists(qctest::tempDir() + "/QCG_0001_01_KESAN_TABLE.xml"));

    // Reload into fresh grids.
    DesignGrids again;
    // The last argument is the search text. The other new design is still "0 - 0", so "2026"
    // leaves it out.
    Serke_ListLoad(again.list, Mix_ListProc(*db, "QM_QCG_0001_LST01_SP", {"D", "S", "1-52P", year, year}), "시방배합",
                   "2026");
    ASSERT_EQ(again.list.rowCount(), 2); // the search finds the numbered design only
    // Comes before load(), which needs the concrete kind from the header.
    Header_FromListRow(again.header, again.list, 1);
    EXPECT_EQ(Grid_GetNamed(again.header, "설계번호"), "2026-07 - 1");
    EXPECT_EQ(Grid_GetNamed(again.header, "REMARK"), "설계 ]]> 비고");
    // The start of the range was typed in the panel, was stored with the header and returns as a
    // column of the design list.
    EXPECT_EQ(Grid_GetCellByCol(again.list, "START_I_NO", 1), "1");
    load(again, inCd);
    EXPECT_EQ(Grid_GetCellByCol(again.ilban, "용적공기량", 1), "4.5");
    EXPECT_EQ(Grid_GetCellByCol(again.ilban, "공기량기준", 1), "4.5 ± 1.5"); // filled from the concrete kind
    EXPECT_EQ(Grid_GetCellByCol(again.kangdo, "KANGDO", 3), "휨4.5");
    EXPECT_EQ(Grid_GetCellByCol(again.slump, "SLUMP", 2), "150");
    EXPECT_EQ(again.items.cellText(Grid_ColByName(again.items, "KIHO"), Grid_RowByName(again.items, "굵은골재1")),
              "25G");
    // fillStandard() types only KIHO for this row, yet JUN_KIHO comes back with the same text.
    EXPECT_EQ(again.items.cellText(Grid_ColByName(again.items, "JUN_KIHO"), Grid_RowByName(again.items, "굵은골재1")),
              "25G");
    // fillStandard() leaves the option grids alone, so these two check options nobody typed.
    EXPECT_EQ(Grid_GetNamed(again.kibon, "결합재계산"), "치환법");
    EXPECT_EQ(Grid_GetNamed(again.chamgo, "기본자료연동유무"), "자료연동안함");
    // Expected texts of row 1, which agree with the typed data. Water 170 at W/C 50.0 % gives
    // cement 170 / 0.50 = 340. C/W is then 2, and the typed relation gives -9.4 + 19.4 * 2 = 29.4.
    // The admixture is 0.8 % of 340 = 2.72. The total is 170 + 340 + 827 + 951 = 2288, without the
    // admixture.
    const struct
    {
        const char* col;
        const char* v1;
    } expected[] = {{"BKANGDO", "29.4"}, {"WC", "50.0"}, {"SA", "47.0"},  {"W1", "170"},     {"C1", "340"},
                    {"S1", "827"},       {"G1", "951"},  {"AD1", "2.72"}, {"TOTAL", "2288"}, {"B1", ""}};
    // The aggregates agree by volume: 1000 litres less 45 air, 170 water and 340 / 3.15 = 107.9
    // cement leave 677.1. Sand takes 47 %, 318.2 * 2.60 = 827, and gravel the other 53 %, 358.8 *
    // 2.65 = 951. Changing a density, the air or S/a in fillStandard() moves these figures.
    for (const auto& e : expected)
        EXPECT_EQ(Grid_GetCellByCol(again.table, e.col, 1), QString::fromUtf8(e.v1)) << e.col;
    EXPECT_EQ(Grid_GetCellByCol(again.table, "GUBUN", 1), "시방");

    // The design cannot go while its mix table has saved rows.
    auto remove = [&] {
        // Calls the delete procedure directly, with a new call object each time as it runs twice.
        // execute() tells only that the procedure ran; whether it refused is in the return value,
        // 0 meaning deleted.
        qcdb::ProcCall call(*db, "QM_QCG_0001_DEL_SP");
        call.addReturnValue();
        call.addInput("@AS_BuMunCode", "D", 9);
        call.addInput("@AS_SUBSITE_CD", "S", 9);
        call.addInput("@AS_PRODUCT_CD", "1-52P", 9);
        call.addInput("@AS_IN_CD", inCd, 21);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(call.execute());
        return call.returnValue();
    };
    EXPECT_EQ(Mix_ListProc(*db, "QM_QCG_0001_TABLE_LST01_SP", args(inCd)).size(), 2);
    EXPECT_NE(remove(), 0);
    // The refused delete must leave the design's own row in place.
    EXPECT_EQ(countRows("QM_QCG_0001", inCd), 1);

    // Rows removed with "배합비까지 삭제" go as "D" with the next save; then the design goes with every row.
    for (int r = 1; r <= 2; ++r) {
        // Row 0 stays the heading, so mix r needs r + 1 rows. The copy has to be made before the
        // table is cleared below.
        again.deleted.setRowCount(r + 1);
        // Both grids get the same layout, so a column index means the same column in each.
        for (int c = 0; c < again.table.colCount(); ++c)
            again.deleted.setCellText(c, r, again.table.cellText(c, r));
    }
    // The table keeps its heading and one blank row; the count of 0 below shows that the blank row
    // is not stored as a mix.
    again.table.setRowCount(2);
    again.table.clearRow(1);
    ASSERT_TRUE(Mix_CallSave(*db, "QM_QCG_0001_TABLE_UDT01_SP",
                             {{"@MYXML", Table_Doc(again.table, again.deleted, again.context(inCd))}})
                    .ok());
    EXPECT_EQ(countRows("QM_QCG_0001_TABLE", inCd), 0);
    // With the mix rows gone the same call succeeds, and the pages saved with the design must go
    // along with its main row.
    EXPECT_EQ(remove(), 0);
    for (const char* t : {"QM_QCG_0001", "QM_QCG_0001_ST_KIJUN", "QM_QCG_0001_KANGDO_KIJUN", "QM_QCG_0001_ITEM_KIJUN",
                          "QM_QCG_0001_CFG_KIJUN"})
        EXPECT_EQ(countRows(t, inCd), 0) << t;
}

TEST_P(MixDesignDb, RepeatsAreRefusedAndNothingIsWritten)
{
    DesignGrids g;
    int rv = 0;
    const QString first = create(g, "2026-07", "1", &rv);
    EXPECT_EQ(rv, 0);
    // The same number in the same mode is refused with 5001.
    create(g, "2026-07", "1", &rv);
    EXPECT_EQ(rv, 5001);
    // Grids laid out for the trial mode give another mode name in the context, so a number has to
    // be unique only within its mode.
    DesignGrids trial(false);
    create(trial, "2026-07", "1", &rv); // the same number in the other mode
    EXPECT_EQ(rv, 0);
    // The second design starts under a free number, so the refusal below can come only from
    // renaming it.
    const QString second = create(g, "2026-08", "1", &rv);

    // The header save of the second design under the first one's number.
    Grid_SetNamed(g.header, "SERKE_NO", "2026-07");
    Grid_SetNamed(g.header, "SERKE_NO2", "1");
    // The context takes the number 2026-07 from the header but the key from the second design, so
    // the document asks to give that design a number already in use.
    const MixSaveResult taken = Mix_CallSave(*db, "QM_QCG_0001_UDT01_SP",
                                             {{"@MYXML", Serke_HeaderDoc(g.header, g.panel, g.context(second))},
                                              {"@MYXML_TABLE", Serke_KesanTableDoc(g.kesan, g.context(second))}});
    EXPECT_EQ(taken.returnValue, 5001);
    EXPECT_EQ(taken.rsMsg, "동일한 설계번호가 존재합니다.");

    // Serial numbers and design codes repeat: the whole save is refused.
    struct Case
    {
        // Serial numbers and design codes of rows 1 and 2, then the expected return value. Serials
        // 1 and 1 give 5003, codes 7 and 7 give 5002. The accepted case must stay last: its two
        // rows remain stored, and a refused case after it would no longer count 0.
        QStringList iNo, codes;
        int code;
    } cases[] = {{{"1", "1"}, {"1", "2"}, 5003}, {{"1", "2"}, {"7", "7"}, 5002}, {{"1", "2"}, {"1", "2"}, 0}};
    for (const Case& c : cases) {
        // New grids for each case, so no cell or changed mark carries over from the case before.
        DesignGrids t;
        t.table.setRowCount(3);
        for (int r = 1; r <= 2; ++r) {
            Grid_SetCellByCol(t.table, "I_NO", r, c.iNo[r - 1]);
            Grid_SetCellByCol(t.table, "SERKE_CD", r, c.codes[r - 1]);
            Grid_SetCellByCol(t.table, "BEAHAPBI", r, "25-24-150");
            t.table.setChangedMark(r, true);
        }
        const MixSaveResult r = Mix_CallSave(*db, "QM_QCG_0001_TABLE_UDT01_SP",
                                             {{"@MYXML", Table_Doc(t.table, t.deleted, t.context(first))}});
        EXPECT_EQ(r.returnValue, c.code);
        // A refusal must leave 0 rows, not 1: the first row is not kept although only the second
        // one repeats it.
        EXPECT_EQ(countRows("QM_QCG_0001_TABLE", first), c.code ? 0 : 2);
    }
}

// A new design is registered with the pages it starts with in one write: a page refused leaves no design behind.
TEST_P(MixDesignDb, ANewDesignIsStoredWithItsFirstPagesOrNotAtAll)
{
    // The empty grids serve only for the fixed key parts and the mode; the numbers follow by hand.
    MixSaveContext c = DesignGrids().context(QString());
    c.serkeNo = "2026-09";
    c.serkeNo2 = "1";
    // Designs are counted before and after, so the test does not depend on the table being empty
    // at the start.
    auto designs = [&] { return db->scalar("SELECT COUNT(*) FROM QM_QCG_0001").toInt(); };
    const int before = designs();
    // Stands in for the item page's procedure: it writes nothing and answers 5003, which makes
    // storing fail at that page.
    qcdb::ProcRegistry::add("QM_QCG_0001_ITEM_KIJUN_UDT01_SP", [](qcdb::ProcContext&) { return 5003; });
    // This local hides the fixture's key() helper, which is therefore called as this->key()
    // further down.
    QString key;
    const SaveResult failed = storeNewDesign(*db, c, "QCG_0001_01", &key);
    // Puts the real procedure back before the results are checked; the second attempt below needs
    // it.
    registerMixDesignProcedures();
    EXPECT_EQ(failed.returnValue, 5003);
    // A failed store hands out no key and must not leave its transaction open, or the next write
    // would run inside it.
    EXPECT_TRUE(key.isEmpty());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(designs(), before);
    // Looked up by design number, since the failed attempt gave no key to search with.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_CFG_KIJUN WHERE SERKE_NO = ?", {c.serkeNo}).toInt(), 0);

    // The same numbers are used again. This can succeed only if the failed attempt left no design
    // behind, as a repeated number is refused with 5001.
    const SaveResult r = storeNewDesign(*db, c, "QCG_0001_01", &key);
    ASSERT_TRUE(r.ok()) << saveResult::text(r).toStdString();
    EXPECT_EQ(designs(), before + 1);
    EXPECT_EQ(db->scalar("SELECT SERKE_NO FROM QM_QCG_0001 WHERE IN_CD = ?", {key}).toString(), "2026-09");
    EXPECT_GT(countRows("QM_QCG_0001_CFG_KIJUN", key), 0);
    EXPECT_GT(countRows("QM_QCG_0001_ST_KIJUN", key), 0);
    EXPECT_GT(countRows("QM_QCG_0001_ITEM_KIJUN", key), 0);

    // Removed again: nothing of it stays.
    ASSERT_TRUE(removeDesign(*db, this->key(key)).ok());
    EXPECT_EQ(designs(), before);
    EXPECT_EQ(countRows("QM_QCG_0001_ITEM_KIJUN", key), 0);
}

// Parameterized tests run only for suites that are instantiated, and each fixture class is a suite
// of its own; MixDesignDemo needs its own line below.
QC_INSTANTIATE_DB_SUITE(MixDesignDb);

namespace {

// The same fixture on demo data. The demo design lies under other key parts than "D" and "S", so
// these tests build their key themselves and do not use key() or args().
class MixDesignDemo : public MixDesignDb
{
protected:
    bool demoSeed() const override { return true; }
};

} // namespace

// The demo design's base data give back its stored rows; its third row has a strength the base data lack.
TEST_P(MixDesignDemo, CalculationGivesTheStoredRows)
{
    const QString inCd = "QCG202601050000000001";
    const MixKey k{"000000000", "00001", "1-52P", inCd};
    DesignGrids g;
    // The wide range of years finds the demo design whatever the current date is.
    Serke_ListLoad(g.list, Mix_ListProc(*db, "QM_QCG_0001_LST01_SP", {k.dept, k.site, k.product, "2000", "2099"}),
                   "시방배합", "");
    const int row = Grid_FindRow(g.list, "IN_CD", inCd, "일치");
    ASSERT_GT(row, 0);
    Header_FromListRow(g.header, g.list, row);
    const QList<qcdb::RowSet> kibon = KibonKijun_Read(*db, k);
    const QStringList a{k.dept, k.site, k.product, inCd};
    EXPECT_FALSE(KibonKijun_Load(g.ilban, g.saw, g.slump, g.chisu, g.kejur, g.kangdo, kibon, "보통콘크리트"));
    ItemKijun_Load(g.items, Mix_ListProc(*db, "QM_QCG_0001_ITEM_KIJUN_LST01_SP", a));
    for (const auto& [grid, set] :
         {std::pair{&g.kibon, "기본자료옵션설정"}, {&g.chamgo, "참고자료설정기준"}, {&g.sosu, "배합설계소수점설정"}})
        CfgKijun_Load(*grid, CfgKijun_Read(*db, k, QString::fromUtf8(set)), QString::fromUtf8(set), true);
    // The settings and the run use the same snapshot, so both see the same input.
    const MixSnapshot snap = g.snapshot();
    const KesanSettings set = Kesan_Prepare(snap);
    // These stored rows are both the input of the calculation and the expected result it is
    // compared with below.
    const qcdb::RowSet stored = Mix_TableRange(*db, k, 1, 3);
    ASSERT_EQ(stored.size(), 3);
    KesanTable_Load(g.panel, g.kesan, stored, 1, 3, set, g.kibon, "시방배합");
    Table_MaterialColumns(g.kesan, g.items, false);
    const KesanRunResult run = SB_AutoKesan(g.kesan, snap, set, "자동계산");
    // Rows 1 and 2 are calculated. Row 3 is 25-35-150, whose strength 35 is not in the base data,
    // so it is left out and yields the single message.
    EXPECT_EQ(run.rows, QList<int>({1, 2}));
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_TRUE(run.messages[0].text.startsWith("25-35-150잘못된 배합입니다."));
    // The row set counts from 0 and the grid has its heading in row 0, so stored row i is grid row
    // i + 1.
    for (int i = 0; i < 2; ++i)
        for (const char* col : {"BKANGDO", "WC", "SA", "W1", "C1", "S1", "G1", "AD1", "TOTAL"})
            EXPECT_EQ(Grid_GetCellByCol(g.kesan, col, i + 1), stored.text(i, col)) << col << " row " << i + 1;
    // The refused row gets no result: its W/C stays empty.
    EXPECT_EQ(Grid_GetCellByCol(g.kesan, "WC", 3), "");
}

// The calculation range taken from the rows read once by serial number is the range the statement reads, for ranges
// inside, across and outside the design's numbers; a row without a number is in none.
TEST_P(MixDesignDemo, RangeFromTheRowsReadBySerialIsTheStatementsRange)
{
    const MixKey k{"000000000", "00001", "1-52P", "QCG202601050000000001"};
    // Takes the serial number from the second mix. In SQL a comparison with NULL is not true, so
    // the statement then gives mixes 1 and 3 for the range 1-3 and none for 2-2.
    db->exec("UPDATE QM_QCG_0001_TABLE SET I_NO = NULL WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND "
             "IN_CD = ? AND I_NO = 2",
             {k.dept, k.site, k.product, k.inCd});
    const qcdb::RowSet all = Mix_TableRows(*db, k, "일련번호");
    ASSERT_GE(all.size(), 3);
    // The ranges 0-0 and -5-1 would catch a missing number that is read as 0: the row would then
    // be taken here although the statement leaves it out. 3-1000 runs past the last number and
    // 1000-2000 lies beyond it.
    for (const auto& [first, last] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{3, 1000}, std::pair{0, 0},
                                      std::pair{1000, 2000}, std::pair{-5, 1}}) {
        const qcdb::RowSet read = Mix_TableRange(*db, k, first, last);
        const qcdb::RowSet taken = Mix_TableRangeOf(all, first, last);
        // The columns are compared as well, so a range without rows must still carry the same
        // columns.
        EXPECT_EQ(taken.columns, read.columns) << first << "-" << last;
        EXPECT_EQ(taken.rows, read.rows) << first << "-" << last;
    }
}

QC_INSTANTIATE_DB_SUITE(MixDesignDemo);

// The material picker of the cement rows lists the cement kinds of the item master; a typed group never reaches the
// SQL text.
TEST_P(MixDesignDemo, MaterialTreeOfAGroup)
{
    // The tree reads the item master, whose procedures the fixture's SetUp does not register.
    registerMasterProcedures();
    const QList<ItemTreeNode> nodes = MaterialTree_Load(*db, "000000000", "00001", "1-52P", "시멘트");
    QStringList texts;
    for (const ItemTreeNode& n : nodes)
        texts << n.text;
    // The cement root with its kinds, then the mineral-admixture root that the cement rows also offer.
    EXPECT_EQ(texts, QStringList({"입력취소",
                                  "시멘트",
                                  "1종 보통포틀랜드시멘트 (보통포틀랜드시멘트(한일))",
                                  "고로슬래그시멘트 2종 (고로슬래그시멘트(쌍용))",
                                  "포틀랜드시멘트",
                                  "1종 보통포틀랜드시멘트 (보통포틀랜드시멘트(한라))",
                                  "1종 보통포틀랜드시멘트(포대) (보통포틀랜드시멘트 포대(한라))",
                                  "2종 중용열포틀랜드시멘트(포대) (중용열포틀랜드시멘트 포대(한라))",
                                  "3종 조강포틀랜드시멘트(포대) (조강포틀랜드시멘트 포대(한라))",
                                  "4종 저열포틀랜드시멘트(포대) (저열포틀랜드시멘트 포대(한라))",
                                  "5종 내황산염포틀랜드시멘트(포대) (내황산염포틀랜드시멘트 포대(한라))",
                                  "2종 중용열포틀랜드시멘트 (중용열포틀랜드시멘트(한라))",
                                  "3종 조강포틀랜드시멘트 (조강포틀랜드시멘트(한라))",
                                  "4종 저열포틀랜드시멘트 (저열포틀랜드시멘트(한라))",
                                  "5종 내황산염포틀랜드시멘트 (내황산염포틀랜드시멘트(한라))",
                                  "고로슬래그시멘트",
                                  "고로슬래그시멘트 2종 (고로슬래그시멘트 2종(쌍용C&E))",
                                  "고로슬래그시멘트 2종 (고로슬래그시멘트 2종(한라))",
                                  "고로슬래그시멘트 3종 (고로슬래그시멘트 3종(쌍용C&E))",
                                  "플라이애시시멘트",
                                  "플라이애시시멘트 2종 (플라이애시시멘트 2종(한라))",
                                  "포틀랜드포조란시멘트 A종 (포틀랜드포조란시멘트(한라))",
                                  "혼화재료",
                                  "플라이애시",
                                  "플라이애시 2종 (플라이애시 2종(쌍용C&E))",
                                  "고로슬래그미분말",
                                  "고로슬래그미분말 3종 (고로슬래그미분말 3종(한라))"}));
    // Node 0 is the cancel entry, node 1 the cement root and node 2 its first kind. The choice
    // gives the group's code and name, the item's code, and as item name the part the node shows
    // in parentheses.
    const MaterialChoice c = MaterialTree_Choice(nodes, 2);
    EXPECT_EQ(c.mitemgCd, "3000");
    EXPECT_EQ(c.mitemgNm, "시멘트");
    EXPECT_EQ(c.itemCd, "3010");
    EXPECT_EQ(c.itemgNm, "보통포틀랜드시멘트(한일)");
    EXPECT_TRUE(MaterialTree_Choice(nodes, 0).cancel);
    // The whole text, quotes included, has to be taken as a group name. It matches no group and a
    // single node comes back; as part of the statement its OR condition would hold for every row
    // and list materials.
    EXPECT_EQ(MaterialTree_Load(*db, "000000000", "00001", "1-52P", "잔골재' OR '1'='1").size(), 1);
}

} // namespace mixdesign_mix_design_db_test
