// The truck-mixer slump-difference test (TFQCC_0018_01) and the scale reliability inspection (TFQCC_0020_01), two
// members of the plant-check family, on every backend: the demo records as shown, rows typed, judged, saved and read
// back in order, the row deletes, a save the database refuses, what the options change, and the prints.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "common/TickBox.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PopMaintenance.h"
#include "plant/checks/PAS_QCC_0018_01.h"
#include "plant/checks/PAS_QCC_0020_01.h"
#include "plant/checks/core/PlantCheckDef.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

namespace plant_slump_scale_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
// The demo records: four trucks of the day plan of 2026-03-10 (the third 31 mm apart), and the scale inspection of
// 2026-03-11 (cement, water, coarse aggregate failing, admixture passing on its formatted text).
const QString kSlumpDemo = "QCC018001202603100001";
const QString kScaleDemo = "QCC020001202603110001";

// What both members' suites share: the family's procedures, typing into cells, the stored rows, the previews.
class PlantMemberFixture : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerPlantCheckProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = qctest::sourceDir() + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            shown = &r;
            // Every preview on SQLite is kept as a PDF to be looked at, when asked.
            if (GetParam() == "SQLite") {
                const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .replace('/', '_');
                qctest::keepPdf(r, test + "_" + QString::number(previews));
            }
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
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
    static void typeHeader(PlantCheckForm* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        typeAt(f->a_gr, rec.Col, rec.Row, value);
    }
    // The column of a grid as its data rows hold it.
    static QStringList column(QcGrid* g, const QString& col)
    {
        QStringList texts;
        for (int r = m(g).fixedRows(); r < m(g).rowCount(); ++r)
            texts << cell(g, col, r);
        return texts;
    }
    static void tick(QcGrid* g, int row) { EXPECT_TRUE(qctest::tickBox(g, "삭제", row)) << "row " << row; }
    qcdb::RowSet storedRows(const PlantCheckDef& def, const QString& code)
    {
        return plant::weighingCheckRows(*raw, kD, kS, code, plantCheck::tablesOf(def));
    }
    static QStringList storedColumn(const qcdb::RowSet& rows, const QString& col)
    {
        QStringList texts;
        for (int i = 0; i < rows.size(); ++i)
            texts << rows.text(i, col);
        return texts;
    }
    void setSite(const QString& cfg, const QString& value)
    {
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, cfg});
        raw->exec(
            "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES (?, ?, '', ?, ?)",
            {kD, kS, cfg, value});
    }
    // The settings editor closed after the site's option took a new value.
    void changeSetting(PlantCheckForm* f, const QString& cfg, const QString& value)
    {
        setSite(cfg, value);
        answers.dialogs(int(QDialog::Accepted));
        f->Btn_cfg->click();
    }
    static QStringList printedColumn(const Report& r, int page, const QString& name)
    {
        QStringList texts;
        for (const auto& item : r.preparedPages()[size_t(page)].items)
            if (item->kind() == ComponentKind::Memo && item->name == name)
                texts << static_cast<const ReportMemo&>(*item).text;
        return texts;
    }
    // A save the database refuses: one message, the typed rows stay on screen, nothing of them is stored.
    void expectFailedSaveKeepsRows(PlantCheckForm* f, const PlantCheckDef& def, const QString& firstColumn,
                                   const QStringList& typed)
    {
        const QString code = f->openCode();
        qcdb::ProcRegistry::add(def.table + "_UDT01_SP", [](qcdb::ProcContext&) -> int {
            throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
        });
        MessageBox::clear();
        f->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
        EXPECT_TRUE(f->isModified());
        EXPECT_EQ(column(f->c_gr, firstColumn), typed);
        EXPECT_EQ(storedRows(def, code).size(), 0);
        registerPlantCheckProcedures();
    }

    // Another record of the member saved first; then one row of the record edited and saved, and the record printed:
    // the other record and its rows, and the record's other rows, stay exactly as they were.
    void expectOthersKept(PlantCheckForm* f, const PlantCheckDef& def, const QString& code, const QString& column,
                          const QString& value)
    {
        const QString other = f->openCode();
        f->Btn_SaveClick();
        ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
        const QString rowTable = def.rows->table;
        const auto rows = qctest::tableRows(*raw, rowTable, {"IN_CD", "SUB_IN_CD"});
        const auto heads = qctest::tableRows(*raw, def.table, {"IN_CD"});
        ASSERT_FALSE(storedRows(def, other).isEmpty());
        f->Record_Load(code);
        const QString sub = cell(f->c_gr, "SUB_IN_CD", 2);
        type(f->c_gr, column, 2, value);
        f->Btn_SaveClick();
        ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(storedRows(def, code).text(1, column), value);
        EXPECT_EQ(qctest::changedNeighbours(rows, qctest::tableRows(*raw, rowTable, {"IN_CD", "SUB_IN_CD"}),
                                            {code + '|' + sub}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(heads, qctest::tableRows(*raw, def.table, {"IN_CD"}), {code}),
                  QStringList{});
        const auto savedRows = qctest::tableRows(*raw, rowTable, {"IN_CD", "SUB_IN_CD"});
        const auto savedHeads = qctest::tableRows(*raw, def.table, {"IN_CD"});
        f->Btn_Print1Click(f->Btn_Print1);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(qctest::changedNeighbours(savedRows, qctest::tableRows(*raw, rowTable, {"IN_CD", "SUB_IN_CD"}), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(savedHeads, qctest::tableRows(*raw, def.table, {"IN_CD"}), {}),
                  QStringList{});
    }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0;
    Report* shown = nullptr;
};

class SlumpCheckForm : public PlantMemberFixture
{
protected:
    TFQCC_0018_01* open() { return openForm<TFQCC_0018_01>("QCC_0018_01", "슬럼프차시험", kD, kS); }
    TFQCC_0018_01* openDemo()
    {
        TFQCC_0018_01* f = open();
        f->Record_Load(kSlumpDemo);
        return f;
    }
    // A new record of the demo plan's day with trucks typed as {CAR_CD, SL1, SL2}, "추가" before every row but the
    // first.
    void typeTrucks(TFQCC_0018_01* f, const QList<QStringList>& trucks)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        typeHeader(f, "INSPT_DT", "2026-03-10");
        typeHeader(f, "LOTNO", "L-0310-2");
        for (int i = 0; i < trucks.size(); ++i) {
            if (i > 0)
                f->SpeedButton2Click();
            const int row = i + 1;
            type(f->c_gr, "CAR_CD", row, trucks[i][0]);
            type(f->c_gr, "SL1", row, trucks[i][1]);
            type(f->c_gr, "SL2", row, trucks[i][2]);
        }
    }
};

// The demo test as shown: the trucks in order, differences and verdicts worked out on loading (the third fails at
// 31 mm); a stored truck with one slump shows neither; the option's words after the settings, and back.
TEST_P(SlumpCheckForm, DemoTrucksJudgedAndWordsFollowTheOption)
{
    TFQCC_0018_01* f = openDemo();
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "관리자"), "이서연/2");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "PINSPT_DT"), "2026-03-10 ~ 2026-03-10");
    EXPECT_EQ(column(f->c_gr, "CAR_CD"), QStringList({"12가3456", "34나7812", "56다2290", "78라6604"}));
    EXPECT_EQ(column(f->c_gr, "SL3"), QStringList({"15", "15", "31", "10"}));
    EXPECT_EQ(column(f->c_gr, "DECISION"), QStringList({"합격", "합격", "불합격", "합격"}));
    EXPECT_FALSE(f->isModified());
    qctest::grab(f, "slump_check", {1200, 700});

    changeSetting(f, "0000000155", "적합");
    EXPECT_EQ(column(f->c_gr, "DECISION"), QStringList({"적합", "적합", "부적합", "적합"}));
    changeSetting(f, "0000000155", "합격");
    EXPECT_EQ(column(f->c_gr, "DECISION"), QStringList({"합격", "합격", "불합격", "합격"}));

    raw->exec("UPDATE QM_QCC_0018_DETAIL SET SL2 = NULL WHERE IN_CD = ? AND ORDNO = 3", {kSlumpDemo});
    f->Record_Load(kSlumpDemo);
    EXPECT_EQ(column(f->c_gr, "SL3"), QStringList({"15", "15", "", "10"}));
    EXPECT_EQ(column(f->c_gr, "DECISION"), QStringList({"합격", "합격", "", "합격"}));
}

// Trucks typed and judged as the readings come (a cleared reading empties the row's result), the site looked up in
// the day's plan, Enter after the second slump on to the next truck; a blank row between filled ones is not saved and
// the others come back in their order.
TEST_P(SlumpCheckForm, TypedTrucksJudgedSavedAndReadBackInOrder)
{
    TFQCC_0018_01* f = open();
    typeTrucks(f, {{"12가1001", "150", "120"}, {"", "", ""}, {"12가1003", "150.5", "120"}, {"12가1004", "120", "150"}});
    EXPECT_EQ(column(f->c_gr, "SL3"), QStringList({"30", "", "31", "30"}));
    EXPECT_EQ(column(f->c_gr, "DECISION"), QStringList({"합격", "", "불합격", "합격"}));
    type(f->c_gr, "SL1", 4, "");
    EXPECT_EQ(cell(f->c_gr, "SL3", 4), "");
    EXPECT_EQ(cell(f->c_gr, "DECISION", 4), "");
    type(f->c_gr, "SL1", 4, "181");
    EXPECT_EQ(cell(f->c_gr, "SL3", 4), "31");

    // The site of the first truck from the plan of the header's date: the site and its mix, then on to SL1.
    answers.dialogs(qctest::popRowChosen("FILD_NM", "조치원 복합청사 현장"));
    const int site = Grid_ColByName(m(f->c_gr), "FILD_NM");
    m(f->c_gr).setCurrentCell(site, 1);
    emit f->c_gr->ellipsisClicked(site, 1);
    EXPECT_EQ(cell(f->c_gr, "FILD_NM", 1), "조치원 복합청사 현장");
    EXPECT_EQ(cell(f->c_gr, "BEAHAPBI", 1), "25-27-150");
    EXPECT_EQ(m(f->c_gr).currentCol(), Grid_ColByName(m(f->c_gr), "SL1"));

    const int sl2 = Grid_ColByName(m(f->c_gr), "SL2"), car = Grid_ColByName(m(f->c_gr), "CAR_CD");
    for (const auto& [from, to] : {std::pair{1, 2}, std::pair{4, 1}}) {
        QcGrid::Advance next;
        f->c_gr->autoAdvance(sl2, from, next);
        EXPECT_EQ(next.kind, QcGrid::Advance::Kind::ToCell) << from;
        EXPECT_EQ(next.col, car) << from;
        EXPECT_EQ(next.row, to) << from;
    }

    const QString code = f->openCode();
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    const qcdb::RowSet rows = storedRows(slumpCheckDef(), code);
    EXPECT_EQ(storedColumn(rows, "CAR_CD"), QStringList({"12가1001", "12가1003", "12가1004"}));
    EXPECT_EQ(storedColumn(rows, "SL1"), QStringList({"150", "150.5", "181"}));
    // Each keeps the place it had in the grid, the blank row's place unused.
    EXPECT_EQ(storedColumn(rows, "ORDNO"), QStringList({"1", "3", "4"}));
    EXPECT_EQ(storedColumn(rows, "BEAHAPBI"), QStringList({"25-27-150", "", ""}));

    f->Record_Load(code);
    EXPECT_EQ(column(f->c_gr, "CAR_CD"), QStringList({"12가1001", "12가1003", "12가1004"}));
    EXPECT_EQ(column(f->c_gr, "DECISION"), QStringList({"합격", "불합격", "불합격"}));
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "LOTNO"), "L-0310-2");
    EXPECT_FALSE(f->isModified());
}

// Row deletes: none ticked says so and removes nothing; unsaved and stored rows go; deleting every row leaves one
// empty row.
TEST_P(SlumpCheckForm, TickedRowsDeleted)
{
    TFQCC_0018_01* f = openDemo();
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제할 자료가 없습니다!"}));
    EXPECT_EQ(m(f->c_gr).rowCount(), 5);

    f->SpeedButton2Click();
    type(f->c_gr, "CAR_CD", 5, "12가9999");
    tick(f->c_gr, 5);
    tick(f->c_gr, 2);
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    EXPECT_EQ(column(f->c_gr, "CAR_CD"), QStringList({"12가3456", "56다2290", "78라6604"}));
    EXPECT_EQ(storedColumn(storedRows(slumpCheckDef(), kSlumpDemo), "CAR_CD"),
              QStringList({"12가3456", "56다2290", "78라6604"}));

    for (int r = 1; r <= 3; ++r)
        tick(f->c_gr, r);
    f->SpeedButton4Click();
    EXPECT_EQ(m(f->c_gr).rowCount(), 2);
    EXPECT_EQ(cell(f->c_gr, "CAR_CD", 1), "");
    EXPECT_EQ(storedRows(slumpCheckDef(), kSlumpDemo).size(), 0);
}

// A delete from a record without other edits leaves it as stored; one after a header cell was typed leaves that
// edit to be saved, and the save closes the rows up.
TEST_P(SlumpCheckForm, RowDeleteKeepsAnEditOutsideTheRowsUnsaved)
{
    TFQCC_0018_01* f = openDemo();
    tick(f->c_gr, 4);
    f->SpeedButton4Click();
    EXPECT_FALSE(f->isModified()) << "what is left is as stored";
    typeHeader(f, "LOTNO", "L-0310-9");
    tick(f->c_gr, 1);
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    EXPECT_TRUE(f->isModified()) << "the typed lot number is not stored yet";
    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(raw->scalar("SELECT LOTNO FROM QM_QCC_0018 WHERE IN_CD = ?", {kSlumpDemo}).toString(), "L-0310-9");
    const qcdb::RowSet rows = storedRows(slumpCheckDef(), kSlumpDemo);
    EXPECT_EQ(storedColumn(rows, "CAR_CD"), QStringList({"34나7812", "56다2290"}));
    EXPECT_EQ(storedColumn(rows, "ORDNO"), QStringList({"1", "2"}));
}

TEST_P(SlumpCheckForm, SavingOrPrintingOneRecordLeavesTheOthers)
{
    TFQCC_0018_01* f = open();
    typeTrucks(f, {{"12가1001", "150", "120"}, {"12가1002", "140", "150"}});
    expectOthersKept(f, slumpCheckDef(), kSlumpDemo, "REMARK", "재시험");
}

TEST_P(SlumpCheckForm, FailedSaveKeepsTheTypedTrucks)
{
    TFQCC_0018_01* f = open();
    typeTrucks(f, {{"12가1001", "150", "120"}, {"12가1002", "140", "150"}});
    expectFailedSaveKeepsRows(f, slumpCheckDef(), "CAR_CD", {"12가1001", "12가1002"});
    EXPECT_EQ(column(f->c_gr, "SL3"), QStringList({"30", "10"}));
}

// Paging past the last page keeps the page and the record shown.
TEST_P(SlumpCheckForm, PagingPastTheLastPageKeepsThePage)
{
    TFQCC_0018_01* f = openDemo();
    const int listed = f->listCount();
    ASSERT_GT(listed, 0);
    const QString first = f->listCode(1);
    f->PRE_LOADClick(1);
    f->PRE_LOADClick(1);
    EXPECT_EQ(f->listCount(), listed);
    EXPECT_EQ(f->listCode(1), first);
    EXPECT_EQ(f->openCode(), first);
}

// The internal print of the demo test, the blank form (no rows, no header values) and three ticked records in list
// order, from the template and from one stripped of its named objects.
TEST_P(SlumpCheckForm, SlumpPrints)
{
    TFQCC_0018_01* f = openDemo();
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(printedColumn(*shown, 0, "D_CAR_CD"), QStringList({"12가3456", "34나7812", "56다2290", "78라6604"}));
    EXPECT_EQ(printedColumn(*shown, 0, "D_SL3"), QStringList({"15", "15", "31", "10"}));
    EXPECT_EQ(printedColumn(*shown, 0, "D_DECISION"), QStringList({"합격", "합격", "불합격", "합격"}));
    EXPECT_EQ(printedColumn(*shown, 0, "H_LOTNO"), QStringList({"L-260310-1"}));
    EXPECT_EQ(printedColumn(*shown, 0, "SP_MEMO"), QStringList({"믹서트럭 4대 시료 채취 (배출 1/4, 3/4 지점)"}));

    f->BinPrintClick();
    ASSERT_EQ(previews, 2);
    EXPECT_TRUE(printedColumn(*shown, 0, "D_CAR_CD").isEmpty());
    for (const char* h : {"H_LOTNO", "H_INSPT_DT", "H_MER_NM", "H_PINSPT_DT", "H_LOTSIZE"})
        EXPECT_EQ(printedColumn(*shown, 0, h), QStringList({""})) << h;

    // Two more records, then three ticked: one page each, in the list's order (newest first).
    for (const QString lot : {"L-A", "L-B"}) {
        f->Btn_AddClick();
        typeHeader(f, "INSPT_DT", lot == "L-A" ? "2026-03-12" : "2026-03-13");
        typeHeader(f, "LOTNO", lot);
        type(f->c_gr, "CAR_CD", 1, "12가" + lot);
        f->Btn_SaveClick();
    }
    QcGridModel& list = m(f->b_gr);
    QStringList lots;
    for (int r = 1; r <= 3; ++r) {
        list.setChecked(Grid_ColByName(list, "선택"), r, true);
        lots << Grid_GetCellByCol(list, "LOTNO", r);
    }
    EXPECT_EQ(lots, QStringList({"L-B", "L-A", "L-260310-1"}));
    f->Check_PrintClick();
    ASSERT_EQ(previews, 3);
    ASSERT_EQ(shown->preparedPages().size(), 3u);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(printedColumn(*shown, p, "H_LOTNO"), QStringList({lots[p]})) << p;

    // A template stripped of every memo still prints, internal and external.
    ReportPath = qctest::bareTemplates(qctest::sourceDir() + "/reports", "레미콘믹서트럭슬럼프차시험.fr3");
    ASSERT_FALSE(ReportPath.isEmpty());
    f->Btn_Print1Click(f->Btn_Print1);
    answers.dialogs([](QDialog* d) {
        if (auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d))
            dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        return int(QDialog::Accepted);
    });
    f->Btn_Print2Click();
    f->BinPrintClick();
    EXPECT_EQ(previews, 6) << MessageBox::shownTexts().join("|").toStdString();
}

class ScaleCheckForm : public PlantMemberFixture
{
protected:
    TFQCC_0020_01* open() { return openForm<TFQCC_0020_01>("QCC_0020_01", "계량신뢰도검사", kD, kS); }
    TFQCC_0020_01* openDemo()
    {
        TFQCC_0020_01* f = open();
        f->Record_Load(kScaleDemo);
        return f;
    }
    static QString toleranceCaption(TFQCC_0020_01* f)
    {
        return m(f->c_gr).cellText(Grid_ColByName(m(f->c_gr), "허용오차"), 0);
    }
};

// The demo inspection as shown (the admixture 0.0004 beyond its limit passes on the formatted text, the aggregate
// fails); the settings change the factor, its caption and the words, and every row follows at once.
TEST_P(ScaleCheckForm, DemoMaterialsJudgedAndSettingsRecomputeTheRows)
{
    TFQCC_0020_01* f = openDemo();
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "BP_DIV"), "1호기");
    EXPECT_EQ(column(f->c_gr, "JITEM_NM"), QStringList({"시멘트", "물", "굵은골재", "혼화제"}));
    EXPECT_EQ(column(f->c_gr, "허용오차"), QStringList({"2", "1", "10", "0.5"}));
    EXPECT_EQ(column(f->c_gr, "오차"), QStringList({"1", "-1", "12", "0.5"}));
    EXPECT_EQ(column(f->c_gr, "판정"), QStringList({"합격", "합격", "불합격", "합격"}));
    EXPECT_EQ(toleranceCaption(f), "허용오차\r\r\r±(ⓒ x 2)");
    EXPECT_FALSE(f->isModified());
    qctest::grab(f, "scale_check", {1200, 700});

    changeSetting(f, "0000000247", "4");
    EXPECT_EQ(toleranceCaption(f), "허용오차\r\r\r±(ⓒ x 4)");
    EXPECT_EQ(column(f->c_gr, "허용오차"), QStringList({"4", "2", "20", "1"}));
    EXPECT_EQ(column(f->c_gr, "판정"), QStringList({"합격", "합격", "합격", "합격"}));
    changeSetting(f, "0000000242", "양호-불량");
    EXPECT_EQ(column(f->c_gr, "판정"), QStringList({"양호", "양호", "양호", "양호"}));
    changeSetting(f, "0000000242", "기타");
    EXPECT_EQ(column(f->c_gr, "판정"), QStringList({"", "", "", ""}));
    EXPECT_EQ(column(f->c_gr, "오차"), QStringList({"1", "-1", "12", "0.5"}));
}

// Rows typed, inserted ("삽입") and judged only from readings that read: an empty ⓐ gives nothing, an unreadable ⓒ
// an error without a verdict; the shown verdict is stored as DECISION; the rows come back in their order.
TEST_P(ScaleCheckForm, TypedRowsJudgedSavedAndReadBack)
{
    TFQCC_0020_01* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    typeHeader(f, "INSPT_DT", "2026-03-20");
    const QList<QStringList> typed = {{"시멘트", "1000", "1004", "2"},
                                      {"물", "1000", "1005", "2"},
                                      {"골재", "", "3", "2"},
                                      {"혼화제", "1000", "1000", "1,5"}};
    for (int i = 0; i < typed.size(); ++i) {
        if (i > 0)
            f->SpeedButton2Click();
        for (int c = 0; c < 4; ++c)
            type(f->c_gr, QStringList({"JITEM_NM", "A_VALUE", "B_VALUE", "C_VALUE"})[c], i + 1, typed[i][c]);
    }
    EXPECT_EQ(column(f->c_gr, "허용오차"), QStringList({"4", "4", "4", ""}));
    EXPECT_EQ(column(f->c_gr, "오차"), QStringList({"4", "5", "", "0"}));
    EXPECT_EQ(column(f->c_gr, "판정"), QStringList({"합격", "불합격", "", ""}));

    // "삽입" puts an empty row above the current one, its material cell ready.
    m(f->c_gr).setCurrentCell(Grid_ColByName(m(f->c_gr), "B_VALUE"), 2);
    f->N1Click();
    EXPECT_EQ(column(f->c_gr, "JITEM_NM"), QStringList({"시멘트", "", "물", "골재", "혼화제"}));
    EXPECT_EQ(m(f->c_gr).currentRow(), 2);
    EXPECT_EQ(m(f->c_gr).currentCol(), Grid_ColByName(m(f->c_gr), "JITEM_NM"));
    type(f->c_gr, "JITEM_NM", 2, "플라이애시");
    type(f->c_gr, "A_VALUE", 2, "200");
    type(f->c_gr, "B_VALUE", 2, "199.5");
    type(f->c_gr, "C_VALUE", 2, "0.5");
    EXPECT_EQ(cell(f->c_gr, "오차", 2), "-0.5");
    EXPECT_EQ(cell(f->c_gr, "판정", 2), "합격");

    // A scale division written with a comma is no number: the save names it with its material and stores nothing of
    // the record.
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"숫자가 아닌 시험값이 있습니다: 혼화제 최소계량 눈금 ⓒ"});
    EXPECT_TRUE(storedColumn(storedRows(scaleCheckDef(), code), "JITEM_NM").isEmpty());
    type(f->c_gr, "C_VALUE", 5, "1.5");

    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const qcdb::RowSet rows = storedRows(scaleCheckDef(), code);
    EXPECT_EQ(storedColumn(rows, "JITEM_NM"), QStringList({"시멘트", "플라이애시", "물", "골재", "혼화제"}));
    EXPECT_EQ(storedColumn(rows, "DECISION"), QStringList({"합격", "합격", "불합격", "", "합격"}));
    EXPECT_EQ(storedColumn(rows, "C_VALUE"), QStringList({"2", "0.5", "2", "2", "1.5"}));

    // The stored verdict is not what is shown: the rows are judged again under the words of today.
    raw->exec("UPDATE QM_QCC_0020_DETAIL SET DECISION = '불합격' WHERE IN_CD = ?", {code});
    f->Record_Load(code);
    EXPECT_EQ(column(f->c_gr, "판정"), QStringList({"합격", "합격", "불합격", "", "합격"}));
    EXPECT_EQ(column(f->c_gr, "A_VALUE"), QStringList({"1000", "200", "1000", "", "1000"}));
}

TEST_P(ScaleCheckForm, FailedSaveKeepsTheTypedMaterials)
{
    TFQCC_0020_01* f = open();
    f->Btn_AddClick();
    type(f->c_gr, "JITEM_NM", 1, "시멘트");
    f->SpeedButton2Click();
    type(f->c_gr, "JITEM_NM", 2, "물");
    type(f->c_gr, "A_VALUE", 2, "165");
    expectFailedSaveKeepsRows(f, scaleCheckDef(), "JITEM_NM", {"시멘트", "물"});
}

// Three lines of remarks reach the report: a key on the fourth line is dropped, and typing the remarks marks the
// record.
TEST_P(ScaleCheckForm, FourthRemarkLineTakesNoKeys)
{
    TFQCC_0020_01* f = openDemo();
    f->Memo1->setFocus();
    auto typeKey = [f](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, text);
        QCoreApplication::sendEvent(f->Memo1, &press);
    };
    f->Memo1->setPlainText("첫째 줄\n둘째 줄\n셋째 줄");
    f->Memo1->moveCursor(QTextCursor::End);
    typeKey("x");
    EXPECT_EQ(f->Memo1->toPlainText(), "첫째 줄\n둘째 줄\n셋째 줄x");
    f->Memo1->setPlainText("첫째 줄\n둘째 줄\n셋째 줄\n");
    f->Memo1->moveCursor(QTextCursor::End);
    typeKey("x");
    EXPECT_EQ(f->Memo1->toPlainText(), "첫째 줄\n둘째 줄\n셋째 줄\n");
    EXPECT_TRUE(f->isModified());
}

// The internal print of the demo inspection and the blank form: no rows and no header values, but the tolerance
// formula by the factor; a stripped template still prints.
TEST_P(ScaleCheckForm, ScalePrints)
{
    TFQCC_0020_01* f = openDemo();
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(printedColumn(*shown, 0, "D_JITEM_NM"), QStringList({"시멘트", "물", "굵은골재", "혼화제"}));
    EXPECT_EQ(printedColumn(*shown, 0, "D_판정"), QStringList({"합격", "합격", "불합격", "합격"}));
    EXPECT_EQ(printedColumn(*shown, 0, "D_허용오차"), QStringList({"2", "1", "10", "0.5"}));
    EXPECT_EQ(printedColumn(*shown, 0, "H_BP_DIV"), QStringList({"1호기"}));
    EXPECT_EQ(printedColumn(*shown, 0, "Allow"), QStringList({"±(ⓒ x 2)"}));

    changeSetting(f, "0000000247", "4");
    f->BinPrintClick();
    ASSERT_EQ(previews, 2);
    EXPECT_TRUE(printedColumn(*shown, 0, "D_JITEM_NM").isEmpty());
    EXPECT_EQ(printedColumn(*shown, 0, "H_BP_DIV"), QStringList({""}));
    EXPECT_EQ(printedColumn(*shown, 0, "H_INSPT_DT"), QStringList({""}));
    EXPECT_EQ(printedColumn(*shown, 0, "Allow"), QStringList({"±(ⓒ x 4)"}));

    ReportPath = qctest::bareTemplates(qctest::sourceDir() + "/reports", "레미콘계량신뢰도검사.fr3");
    ASSERT_FALSE(ReportPath.isEmpty());
    f->Btn_Print1Click(f->Btn_Print1);
    f->BinPrintClick();
    EXPECT_EQ(previews, 4) << MessageBox::shownTexts().join("|").toStdString();
}

TEST_P(ScaleCheckForm, SavingOrPrintingOneRecordLeavesTheOthers)
{
    TFQCC_0020_01* f = open();
    f->Btn_AddClick();
    typeHeader(f, "INSPT_DT", "2026-03-12");
    type(f->c_gr, "JITEM_NM", 1, "시멘트");
    type(f->c_gr, "A_VALUE", 1, "300");
    type(f->c_gr, "B_VALUE", 1, "301");
    type(f->c_gr, "C_VALUE", 1, "1");
    expectOthersKept(f, scaleCheckDef(), kScaleDemo, "JITEM_NM", "물(회수수)");
}

} // namespace

QC_INSTANTIATE_DB_SUITE(SlumpCheckForm);
QC_INSTANTIATE_DB_SUITE(ScaleCheckForm);

} // namespace plant_slump_scale_form_test
