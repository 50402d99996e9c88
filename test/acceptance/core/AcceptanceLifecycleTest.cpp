/*
 * Runs a lot of the fine and the coarse aggregate member through its stored life against a test
 * database: open, save, create a new lot from it, paste masses, reload, delete. The fixture's
 * three grids stand in for a form: opening fills them, the tests edit cells by name, and saving
 * reads them back. The steps of the first test build on each other, since the new lot takes its
 * values from what was saved before. The second test looks at the documents a save is made of and
 * at two saves that fail.
 */
#include "acceptance/core/AcceptanceLifecycle.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>

namespace acceptance_acceptance_lifecycle_test {

namespace {

// The second and third parts are the ones clearing a header writes to SUBSITE_CD and PRODUCT_CD.
const AcceptanceKey kKey{"000000000", "00001", "1-52P"};

class AcceptanceLifecycleTest : public qctest::DbTest
{
protected:
    // Both tests open lots by their demo codes, so the seeded rows must be there.
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        // The folder has to exist before a save, which ends in "에러" when it cannot create its
        // files. The path keeps its trailing slash because file names are appended to it directly.
        DbTest::SetUp();
        registerAcceptanceProcedures();
        xml = qctest::tempDir() + "/WXML/";
        QDir().mkpath(xml);
    }
    QString open(const AcceptanceDef& def, const QString& code)
    {
        // The header is laid out anew for each open because both members share this grid and place
        // their cells differently: COPY_IN_CD is in column 13 for the fine member, 15 for the
        // coarse.
        AcceptanceHeader_Layout(a, def);
        return AcceptanceRecord_Open(*db, def, kKey, code, a, c, d);
    }
    int sieveRow(const AcceptanceDef& def, const QString& code)
    {
        for (int r = 2; r < c.rowCount(); ++r)
            if (Grid_GetCellByCol(c, def.sieve.code, r) == code)
                return r;
        return -1;
    }
    int itemRow(const AcceptanceDef& def, const QString& user)
    {
        // Data starts at row 2, which is also why the save documents hold rowCount() - 2 rows. An
        // unknown user code gives -1.
        for (int r = 2; r < d.rowCount(); ++r)
            if (Grid_GetCellByCol(d, def.items.userCd, r) == user)
                return r;
        return -1;
    }
    // Each open refills these, so an edit that was not saved is lost with the next one.
    QcGridModel a, c, d;
    QString xml;
};

} // namespace

TEST_P(AcceptanceLifecycleTest, NewSavePasteReloadDeleteOfBothMembers)
{
    struct Case
    {
        const AcceptanceDef* def;
        const char* demo;
        const char* item;
    } cases[] = {{&AcceptanceDef_Fine(), "QC0000101DEMO00000001", "1001"},
                 {&AcceptanceDef_Coarse(), "QC0001401DEMO00000001", "2001"}};
    for (const Case& k : cases) {
        const AcceptanceDef& def = *k.def;
        // The demo lot's appearance is recorded; a new lot after it carries it over with a reference.
        open(def, k.demo);
        const int look = itemRow(def, "겉모양(골재)");
        ASSERT_GT(look, 1);
        // The word must be saved first: AcceptanceRecord_New is given the lot's code, not these
        // grids.
        Grid_SetCellByCol(d, def.items.trial1, look, "이상없음");
        Grid_SetCellByCol(d, def.items.decision, look, "합격");
        QString message;
        ASSERT_EQ(AcceptanceRecord_Save(*db, def, kKey, a, c, d, "첫 줄\n둘째 줄", xml, &message), "성공")
            << message.toStdString();
        EXPECT_TRUE(QFile::exists(xml + def.saveDocument("SIEVE") + ".xml"));

        const QString fresh = AcceptanceRecord_New(*db, def, kKey, k.demo, &message);
        // A lot code has 21 characters, as the demo codes do.
        ASSERT_EQ(fresh.size(), 21) << message.toStdString();
        open(def, fresh);
        EXPECT_EQ(Grid_GetNamed(a, def.header.itemCd), k.item);
        EXPECT_EQ(Grid_GetCellByCol(d, def.items.trial1, itemRow(def, "겉모양(골재)")), "이상없음");
        EXPECT_EQ(Grid_GetNamed(a, def.header.modulus), "") << "a new lot has no masses yet";

        // Paste of the demo lot's masses: the reference names it; saved and reloaded it stays.
        ASSERT_TRUE(AcceptanceSieves_Paste(*db, def, kKey, k.demo, k.item, a, c, d, "1", &message));
        EXPECT_EQ(Grid_GetNamed(a, "COPY_IN_CD"), k.demo);
        EXPECT_FALSE(Grid_GetNamed(a, def.header.modulus).isEmpty());
        Grid_SetNamed(a, def.header.lotNo, "NEW-LOT");
        ASSERT_EQ(AcceptanceRecord_Save(*db, def, kKey, a, c, d, QString(), xml, &message), "성공")
            << message.toStdString();
        // Kept before the reload overwrites the header, to compare with both the reopened cell and
        // the stored column.
        const QString modulus = Grid_GetNamed(a, def.header.modulus);
        open(def, fresh);
        EXPECT_EQ(Grid_GetNamed(a, def.header.lotNo), "NEW-LOT");
        EXPECT_EQ(Grid_GetNamed(a, def.header.modulus), modulus);
        // The cell holds only the source lot's code; the date and lot number shown are looked up
        // from it.
        EXPECT_EQ(AcceptanceCopy_Reference(*db, def, Grid_GetNamed(a, "COPY_IN_CD")),
                  QString("입도시험 복사: 2024-05-03 ") +
                      (def.kind == AggregateKind::Fine ? "S-2405-01" : "G-2405-01"));
        EXPECT_EQ(db->scalar("SELECT JORIP_VALUE FROM " + def.table + " WHERE IN_CD = ?", {fresh}).toString(), modulus);

        // Another material's masses are refused; nothing changes.
        EXPECT_FALSE(AcceptanceSieves_Paste(*db, def, kKey, k.demo, "9999", a, c, d, "1", &message));
        EXPECT_EQ(message, "복사할 자재와 규격이 틀려서 복사할수 없습니다!");

        // A typed mass drops the reference (the form empties the cell); the save stores that.
        Grid_SetNamed(a, "COPY_IN_CD", QString());
        ASSERT_EQ(AcceptanceRecord_Save(*db, def, kKey, a, c, d, QString(), xml, &message), "성공");
        EXPECT_TRUE(db->scalar("SELECT COPY_IN_CD FROM " + def.table + " WHERE IN_CD = ?", {fresh}).isNull());

        EXPECT_EQ(AcceptanceRecord_Delete(*db, def, kKey, fresh, &message), 0);
        // Deleting a lot takes its item rows along.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + def.itemTable() + " WHERE IN_CD = ?", {fresh}).toInt(), 0);
    }
}

TEST_P(AcceptanceLifecycleTest, SaveDocumentsAndRefusals)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    open(def, "QC0000101DEMO00000001");
    const AcceptanceDocuments docs = AcceptanceSave_Documents(def, kKey, a, c, d, QString());
    const qcdb::SaveDocument header = qcdb::SaveDocument::parse(docs.header);
    EXPECT_EQ(header.root, "QM_QC0_0001");
    ASSERT_EQ(header.allRows().size(), 1);
    EXPECT_EQ(header.allRows()[0].value("IPDO_DECISION"), "합격");
    EXPECT_EQ(header.allRows()[0].value("JORIP_VALUE"), "2.89");
    EXPECT_FALSE(header.allRows()[0].has("SPMEMO")) << "empty fields are left out";
    const QList<qcdb::SaveRow> sieves = qcdb::SaveDocument::parse(docs.sieves).allRows();
    EXPECT_EQ(sieves.size(), c.rowCount() - 2) << "the modulus and filler rows are written with their keys";
    EXPECT_EQ(sieves.last().fields.size(), 4);
    const QList<qcdb::SaveRow> items = qcdb::SaveDocument::parse(docs.items).allRows();
    EXPECT_EQ(items.size(), d.rowCount() - 2);
    EXPECT_EQ(items[0].value("PR_YN"), "Y");

    QString message;
    Grid_SetNamed(a, "규격코드", QString());
    EXPECT_EQ(AcceptanceRecord_Save(*db, def, kKey, a, c, d, QString(), xml, &message), "자재종류,규격명 미선택");
    EXPECT_EQ(message, "자재종류,규격명을 선택하세요");

    // Reopening brings back the 규격코드 emptied above, so this save gets past that check and fails on
    // the folder instead.
    open(def, "QC0000101DEMO00000001");
    EXPECT_EQ(AcceptanceRecord_Save(*db, def, kKey, a, c, d, QString(), "/nonexistent/folder/", &message), "에러");
    EXPECT_TRUE(message.startsWith("Cannot Create file")) << message.toStdString();
}

QC_INSTANTIATE_DB_SUITE(AcceptanceLifecycleTest);

} // namespace acceptance_acceptance_lifecycle_test
