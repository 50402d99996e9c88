// The dynamic-load weighing check (TFQCC_0010_01) on every backend: the demo lot of seven batches as the form shows
// it, a record of seven typed batches saved, read back, a batch and the record deleted; a failing save keeps what
// was typed; what the option set and the site's options change on screen; and the form with a record open.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "common/TickBox.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "plant/weighing/PAS_QCC_0010_01.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingSlots.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QLineEdit>
#include <QToolButton>

namespace plant_dynamic_load_check_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
// The demo lot of 2026-03-12 at 1호기: seven batches of design 2026-01 under option set 3; the 14:00 batch (row 6)
// has its sand weighed far over the field mix.
const QString kDemo = "QCC001001202603120001";

class DynamicLoadCheckForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerDynamicLoadCheckProcedures();
    }

    const plant::WeighingTables tables = weighingCheck::tablesOf(weighingCheck::dynamicLoadDef());

    TFQCC_0010_01* open() { return openForm<TFQCC_0010_01>("QCC_0010_01", "동화중검사", kD, kS); }
    TFQCC_0010_01* openDemo()
    {
        TFQCC_0010_01* f = open();
        f->Record_Load(kDemo);
        pickRow(f, 1);
        return f;
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static QString at(QcGrid* g, const QString& col, const QString& row)
    {
        return Grid_GetCellByRow(m(g), Grid_ColByName(m(g), col), row);
    }
    static int width(QcGrid* g, const QString& col) { return m(g).colWidth(Grid_ColByName(m(g), col)); }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    static void type(QcGrid* g, const QString& col, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col);
        ASSERT_GE(c, 0) << col.toStdString();
        typeAt(g, c, row, value);
    }
    static void typeHeader(TFQCC_0010_01* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        typeAt(f->a_gr, rec.Col, rec.Row, value);
    }
    static QString header(TFQCC_0010_01* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    void lookUpHeader(TFQCC_0010_01* f, const QString& tag, const QString& column, const QString& value)
    {
        answers.dialogs(qctest::popRowChosen(column, value));
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        emit f->a_gr->ellipsisClicked(rec.Col, rec.Row);
    }
    static void pickRow(TFQCC_0010_01* f, int row)
    {
        m(f->d_gr).setCurrentCell(Grid_ColByName(m(f->d_gr), "INSPT_TIME"), row);
    }
    // Seven batches typed on a new record: time, truck, design 2026-01 (codes 1 and 2 in turn), volume; the cement
    // weighed in every batch.
    void makeSevenBatches(TFQCC_0010_01* f)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        typeHeader(f, "INSPT_DT", "2026-03-20");
        typeHeader(f, "LOTNO", "L-0320");
        typeHeader(f, "LOT_DECISION", "합격");
        lookUpHeader(f, "OPTION_CD", "OPTION_CD", "1");
        ASSERT_EQ(header(f, "OPTION_CD"), "1");
        for (int r = 1; r <= 7; ++r) {
            if (r > 1)
                f->SpeedButton3Click();
            pickRow(f, r);
            type(f->d_gr, "INSPT_TIME", r, QString("%1:10").arg(7 + r, 2, 10, QChar('0')));
            type(f->d_gr, "REMARK", r, QString("12가%1").arg(3450 + r));
            type(f->d_gr, "SERKE_NO", r, "2026-01");
            type(f->d_gr, "SERKE_CD", r, r % 2 ? "1" : "2");
            type(f->d_gr, "M3", r, "3");
            type(f->c_gr, "C1", Grid_RowByName(m(f->c_gr), "측정치"), QString::number(1020 + r));
        }
    }
    qcdb::RowSet storedRows(const QString& code) { return plant::weighingCheckRows(*raw, kD, kS, code, tables); }
    void setSite(const QString& cfg, const QString& value)
    {
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, cfg});
        raw->exec(
            "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES (?, ?, '', ?, ?)",
            {kD, kS, cfg, value});
    }
};

// The demo lot as the form shows it: the member's header and captions, its seven batches in order with their trucks,
// and the sand of the 14:00 batch judged out of tolerance while the batch before passes.
TEST_P(DynamicLoadCheckForm, DemoLotShowsItsSevenBatchesAndTheOneOutOfTolerance)
{
    TFQCC_0010_01* f = openDemo();
    EXPECT_EQ(header(f, "LOTNO"), "L-260312-1");
    EXPECT_EQ(header(f, "LOT_DECISION"), "불합격");
    EXPECT_EQ(header(f, "관리자"), "최유진/4");
    TCellColRow verdict;
    Grid_NamedCell(m(f->a_gr), "LOT_DECISION", verdict);
    ASSERT_GE(verdict.Col, 1);
    EXPECT_EQ(m(f->a_gr).cellText(verdict.Col - 1, verdict.Row), "로트판정");
    ASSERT_EQ(m(f->d_gr).rowCount(), 8);
    EXPECT_EQ(cell(f->d_gr, "INSPT_TIME", 7), "15:10");
    EXPECT_EQ(cell(f->d_gr, "REMARK", 2), "34나7812");
    // The truck stands right of the mix code, captioned as the member names it; the weighed row too.
    const int remark = Grid_ColByName(m(f->d_gr), "REMARK");
    EXPECT_EQ(remark, Grid_ColByName(m(f->d_gr), "배합비") + 1);
    EXPECT_EQ(m(f->d_gr).cellText(remark, 0), "차량번호");
    EXPECT_EQ(m(f->d_gr).cellText(Grid_ColByName(m(f->d_gr), "M3"), 0), "용적(㎥)");
    EXPECT_EQ(at(f->c_gr, "구분", "측정치"), "계 량 치(㎏)");

    // Every weighed slot of every batch judged: only the sand of the 14:00 batch fails (7.8 % over its field mix).
    QStringList failed;
    int judged = 0;
    for (int r = 1; r <= 7; ++r) {
        pickRow(f, r);
        for (const QString& slot : weighing::slotNames()) {
            const QString verdict = at(f->c_gr, slot, "판정");
            judged += !verdict.isEmpty();
            if (verdict == "불합격")
                failed << QString("%1:%2").arg(r).arg(slot);
            else if (!verdict.isEmpty()) {
                EXPECT_EQ(verdict, "합격") << r << " " << slot.toStdString();
            }
        }
    }
    EXPECT_EQ(judged, 35); // C1, W1, S1, G1 and AD1 of seven batches
    EXPECT_EQ(failed, QStringList({"6:S1"}));
    pickRow(f, 6);
    EXPECT_EQ(at(f->c_gr, "S1", "시방배합"), "2075");
    EXPECT_GT(at(f->c_gr, "S1", "오차").toDouble(), 3.0);
    qctest::grab(f, "dynamic_load_check", {1400, 900});
}

// Seven typed batches saved read back as typed, in their order, with their codes and the lot verdict; a batch and
// then the record deleted leave nothing behind.
TEST_P(DynamicLoadCheckForm, SevenBatchesSavedReadBackAndDeleted)
{
    TFQCC_0010_01* f = open();
    const int listed = f->listCount();
    makeSevenBatches(f);
    const QString code = f->openCode();
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());

    qcdb::RowSet rows = storedRows(code);
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.text(i, "INSPT_TIME"), QString("%1:10").arg(8 + i, 2, 10, QChar('0')));
        EXPECT_EQ(rows.text(i, "REMARK"), QString("12가%1").arg(3451 + i));
        EXPECT_EQ(rows.text(i, "SERKE_CD"), i % 2 ? "2" : "1");
        EXPECT_EQ(rows.text(i, "MS_C1"), QString::number(1021 + i));
        EXPECT_EQ(rows.text(i, "OPTION_CD"), "1");
        EXPECT_TRUE(rows.text(i, "SUB_IN_CD").startsWith("QCC10S")) << rows.text(i, "SUB_IN_CD").toStdString();
    }
    EXPECT_EQ(plant::weighingCheckHeader(*raw, code, tables).text(0, "LOT_DECISION"), "합격");
    // Nothing of it went to the material weighing checks' tables.
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0009_DETAIL WHERE IN_CD = ?", {code}).toInt(), 0);

    f->Record_Load(code);
    EXPECT_EQ(header(f, "LOTNO"), "L-0320");
    EXPECT_EQ(header(f, "LOT_DECISION"), "합격");
    ASSERT_EQ(m(f->d_gr).rowCount(), 8);
    pickRow(f, 4);
    EXPECT_EQ(at(f->c_gr, "C1", "측정치"), "1024");
    EXPECT_EQ(cell(f->d_gr, "배합비", 4), "25-27-150");
    EXPECT_FALSE(f->isModified());

    // An erased verdict does not survive the save.
    typeHeader(f, "LOT_DECISION", "");
    f->Btn_SaveClick();
    EXPECT_EQ(plant::weighingCheckHeader(*raw, code, tables).text(0, "LOT_DECISION"), "");

    EXPECT_TRUE(qctest::tickBox(f->d_gr, "삭제", 3));
    MessageBox::clear();
    f->SpeedButton2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    rows = storedRows(code);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.text(2, "INSPT_TIME"), "11:10");

    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_TRUE(plant::weighingCheckHeader(*raw, code, tables).isEmpty());
    EXPECT_EQ(storedRows(code).size(), 0);
    EXPECT_EQ(f->listCount(), listed);
}

// A save the database refuses: one message, the seven typed batches stay on screen and nothing is stored.
TEST_P(DynamicLoadCheckForm, FailingSaveKeepsTheTypedBatches)
{
    TFQCC_0010_01* f = open();
    makeSevenBatches(f);
    const QString code = f->openCode();
    qcdb::ProcRegistry::add("QM_QCC_0010_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    ASSERT_EQ(m(f->d_gr).rowCount(), 8);
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(cell(f->d_gr, "REMARK", r), QString("12가%1").arg(3450 + r)) << r;
        EXPECT_EQ(cell(f->d_gr, "MS_C1", r), QString::number(1020 + r)) << r;
    }
    EXPECT_EQ(header(f, "LOT_DECISION"), "합격");
    EXPECT_EQ(storedRows(code).size(), 0);
    registerDynamicLoadCheckProcedures();
}

// What the option set and the site's options change on screen.
TEST_P(DynamicLoadCheckForm, OptionsShapeTheGrids)
{
    // A record without batches: one empty row, and the analysis shows the set's symbols.
    {
        TFQCC_0010_01* f = open();
        f->Btn_AddClick();
        lookUpHeader(f, "OPTION_CD", "OPTION_CD", "1");
        EXPECT_EQ(m(f->d_gr).rowCount(), 2);
        EXPECT_EQ(cell(f->d_gr, "INSPT_TIME", 1), "");
        const QString symbol = Grid_GetCellByRow(m(f->h_gr), Grid_ColByName(m(f->h_gr), "C1"), "기호");
        ASSERT_FALSE(symbol.isEmpty());
        EXPECT_EQ(at(f->c_gr, "C1", "출력기호"), symbol);
    }

    // The grading correction: the density columns only for "입도보정6"; under "입도보정4" only S1's a and G1's b.
    struct Bj1Case
    {
        QString bj1;
        int densityWidth;
        bool onlyFirstAggregates;
    } bj1Cases[] = {{"입도보정6", 90, false}, {"입도보정4", 0, true}, {"입도보정2", 0, false}};
    for (const Bj1Case& c : bj1Cases) {
        SCOPED_TRACE(c.bj1.toStdString());
        raw->exec("UPDATE QM_QCC_0007 SET BJ1 = ? WHERE OPTION_CD = '3'", {c.bj1});
        raw->exec("UPDATE QM_QCC_0010_DETAIL SET A1 = '2.8', B1 = '3.9', S2_ITEM_CD = '1001', BG2_ITEM_CD = '2001' "
                  "WHERE IN_CD = ?",
                  {kDemo});
        TFQCC_0010_01* f = openDemo();
        for (const char* col : {"SG_MILDO", "BG_MILDO", "SG_FM"})
            EXPECT_EQ(width(f->d_gr, col), c.densityWidth) << col;
        EXPECT_FALSE(at(f->e_gr, "A", "S1").isEmpty());
        EXPECT_FALSE(at(f->e_gr, "B", "G1").isEmpty());
        EXPECT_EQ(at(f->e_gr, "A", "S2").isEmpty(), c.onlyFirstAggregates);
        EXPECT_EQ(at(f->e_gr, "B", "G2").isEmpty(), c.onlyFirstAggregates);
    }

    // The batch time: with seconds when the site says "초", read each time the editor opens; the fetch button hidden
    // for "수동".
    struct TimeCase
    {
        QString seconds, source, mask;
        bool button;
    } timeCases[] = {
        {"초", "현장배합", "99:99:99", true}, {"분", "현장배합", "99:99", true}, {"", "수동", "99:99", false}};
    TFQCC_0010_01* f = openDemo();
    for (const TimeCase& c : timeCases) {
        SCOPED_TRACE((c.seconds + "/" + c.source).toStdString());
        setSite("0000000251", c.seconds);
        setSite("0000000149", c.source);
        f->d_gr->editCell(Grid_ColByName(m(f->d_gr), "INSPT_TIME"), 2);
        EXPECT_EQ(f->MaskEdit1->inputMask().section(';', 0, 0), c.mask);
        EXPECT_EQ(f->SpeedButton4->isVisibleTo(f->Panel8), c.button);
        f->MaskEdit1->setText(c.seconds == "초" ? "093015" : "0930");
        ASSERT_TRUE(f->d_gr->commitEdit());
        EXPECT_EQ(cell(f->d_gr, "INSPT_TIME", 2), c.seconds == "초" ? "09:30:15" : "09:30");
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(DynamicLoadCheckForm);

} // namespace plant_dynamic_load_check_form_test
