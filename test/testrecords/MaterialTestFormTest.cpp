#include "TestRecordFixture.h"
#include "common/CellRules.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ReadingCheck.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "testrecords/PAS_QCA_0009_01.h"
#include "testrecords/PAS_QCA_0010_01.h"
#include "testrecords/PAS_QCA_0011_01.h"
#include "testrecords/PAS_QCA_0012_01.h"
#include "testrecords/PAS_QCA_0013_01.h"
#include "testrecords/PAS_QCA_0023_01.h"
#include "testrecords/PAS_QCA_0024_01.h"
#include "testrecords/PAS_QCA_0025_01.h"
#include "testrecords/PAS_QCA_0026_01.h"
#include "testrecords/PAS_QCA_0027_01.h"
#include "testrecords/PAS_QCA_0028_01.h"
#include "testrecords/PAS_QCA_0055_01.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/MaterialTestTables.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace testrecords_material_test_form_test {

namespace {

struct Cell
{
    const char* col;
    const char* row;
    const char* text;
};

// One form with a worked example: what is typed, what shows, the verdict and what the record stores.
struct FormCase
{
    const char* prog;
    const char* itemCd;
    std::vector<Cell> typed;
    std::vector<Cell> shown;
    const char* decision;
    std::vector<std::pair<const char*, const char*>> stored; // field, text
    bool prints;
    int choice = -1; // the radio of d_gr clicked before typing (the method, the grading class)
    // The verdict before the first save when it differs (a test judged against the standard saved with the record).
    const char* unsavedDecision = nullptr;
    Cell printed = {}; // the c_gr cell a report memo binds; the first result's first trial when empty
};

const std::vector<FormCase>& formCases()
{
    static const std::vector<FormCase> cases = {
        // Soft particles by count: Pw from the masses, P1 and P2 per fraction, the count total as the result.
        {"QCA_0009_01",
         "2002",
         {{"각무더기의질량", "체1", "100"},
          {"각무더기의질량", "체2", "200"},
          {"각무더기의질량", "체3", "300"},
          {"각무더기의질량", "체4", "250"},
          {"각무더기의질량", "체5", "150"},
          {"M1", "체1", "100"},
          {"M1", "체2", "100"},
          {"M1", "체3", "100"},
          {"M1", "체4", "100"},
          {"M1", "체5", "100"},
          {"M2", "체1", "1"},
          {"M2", "체2", "2"},
          {"M2", "체3", "1"},
          {"M2", "체4", "2"},
          {"M2", "체5", "2"}},
         {{"PW", "체1", "10.0"},
          {"PW", "체5", "15.0"},
          {"PW", "합계", "100.0"},
          {"P1", "체2", "2.0"},
          {"P2", "체4", "0.5"},
          {"P2", "합계", "1.6"}},
         "합격",
         {{"SIEVE_CO3", "300"},
          {"ST_CO5", "2"},
          {"TEST_SECTION", "개수백분율"},
          {"RESULT", "1.6"},
          {"INSPTITEM_ST1", "5.0 이하"},
          {"RESULT_UNIT1", "%"},
          {"DECIMAL1", "1"}},
         true,
         2,
         nullptr,
         {"P2", "합계", ""}},
        // Soundness of fine aggregate: seven fractions, the weighted loss judged against the material's standard.
        {"QCA_0012_01",
         "1002",
         {{"각군의질량", "체1", "20"},
          {"각군의질량", "체2", "40"},
          {"각군의질량", "체3", "100"},
          {"각군의질량", "체4", "200"},
          {"각군의질량", "체5", "300"},
          {"각군의질량", "체6", "250"},
          {"각군의질량", "체7", "90"},
          {"M1", "체3", "100"},
          {"M2", "체3", "97"},
          {"M1", "체4", "100"},
          {"M2", "체4", "97"},
          {"M1", "체5", "100"},
          {"M2", "체5", "97"},
          {"M1", "체6", "100"},
          {"M2", "체6", "97"},
          {"M1", "체7", "100"},
          {"M2", "체7", "97"}},
         {{"P1", "체3", "3.00"},
          {"P2", "체3", "0.3"},
          {"P2", "체5", "0.9"},
          {"P2", "체7", "0.3"},
          {"각군의질량", "합계", "1000.0"},
          {"PW", "합계", "100.00"},
          {"M2", "합계", "485.0"},
          {"P2", "합계", "2.9"}},
         "합격",
         {{"SIEVE_MS7", "90"},
          {"TA_MS3", "97"},
          {"RESULT1", "2.9"},
          {"INSPTITEM_ST1", "10 이하"},
          {"RESULT_UNIT1", "%"},
          {"DECIMAL1", "1"}},
         true,
         -1,
         nullptr,
         {"P2", "합계", ""}},
        // Abrasion, class E: judged once the shown standard is the record's, which the first save makes it.
        {"QCA_0013_01",
         "2002",
         {{"M1", "E체1", "5000"}, {"M1", "E체2", "2500"}, {"M1", "E체3", "2500"}, {"M2", "합계", "7500"}},
         {{"M1", "합계", "10000"}, {"M2", "마모감량", "25.0"}, {"시료전체의질량", "합계", "10000 ± 100"}},
         "합격",
         {{"IPDO_SECTION", "E"},
          {"ESIEVE3", "2500"},
          {"M2", "7500"},
          {"RESULT", "25.0"},
          {"INSPTITEM_ST1", "40 이하"},
          {"DECIMAL1", "1"}},
         true,
         4,
         "",
         {"M2", "마모감량", ""}},
        {"QCA_0010_01",
         "1002",
         {{"1회", "MD1", "1000"}, {"1회", "MD2", "985"}, {"2회", "MD1", "1000"}, {"2회", "MD2", "990"}},
         {{"1회", "C", "1.5"}, {"2회", "C", "1.0"}, {"평균", "C", "1.3"}, {"품질기준", "C", "1.0 이하"}},
         "불합격",
         {{"MD2_1", "985"},
          {"RESULT1_1", "1.5"},
          {"RESULT1_2", "1.0"},
          {"ALLOWABLE_ST1", "0.3 이하"},
          {"DECIMAL1", "1"}},
         true},
        {"QCA_0011_01",
         "1002",
         {{"1회", "W1", "2.5"}, {"1회", "W23", "500"}},
         {{"1회", "경량편", "0.50"}, {"시험항목", "W23", "0.3mm체에 남은 시료의 건조 질량"}, {"기호", "W23", "W2"}},
         "합격",
         {{"W23_1", "500"}, {"RESULT1_1", "0.50"}, {"DECIMAL1", "2"}},
         true},
        {"QCA_0023_01",
         "9811",
         {{"1회", "A", "10.00"}, {"1회", "B", "3.20"}},
         {{"1회", "밀도", "3.13"}, {"평균", "밀도", "3.13"}, {"품질기준", "밀도", "3.10 이상"}},
         "합격",
         {{"A1", "10.00"}, {"RESULT1_1", "3.13"}, {"INSPTITEM_ST1", "3.10 이상"}, {"DECIMAL1", "2"}},
         true},
        {"QCA_0025_01",
         "9811",
         {{"1회", "GST_F", "65"},
          {"2회", "GST_F", "70"},
          {"1회", "GST_L", "6.25"},
          {"2회", "GST_L", "6.5"},
          {"3회", "GST_L", "6.75"}},
         {{"평균", "GST_F", "68"}, {"평균", "GST_L", "6.50"}, {"단위", "GST_L", "시간"}},
         "합격",
         {{"GST_F2", "70"}, {"GST_L3", "6.75"}, {"DECIMAL1", "0"}, {"DECIMAL2", "2"}, {"INSPTITEM_ST2", "10 이하"}},
         false},
        {"QCA_0028_01",
         "9811",
         {{"1회", "BST_F", "65"},
          {"2회", "BST_F", "70"},
          {"1회", "BST_L", "6.25"},
          {"2회", "BST_L", "6.5"},
          {"3회", "BST_L", "6.75"}},
         {{"평균", "BST_F", "68"}, {"평균", "BST_L", "6.50"}},
         "합격",
         {{"BST_L1", "6.25"}, {"DECIMAL1", "0"}, {"DECIMAL2", "2"}},
         false},
        {"QCA_0027_01",
         "9811",
         {{"1회", "28일", "40.2"}, {"2회", "28일", "41.0"}, {"3회", "28일", "39.9"}},
         {{"평균", "28일", "40.4"}, {"품질기준", "28일", "42.5 이상"}},
         "불합격",
         {{"CPDAY28_2", "41.0"}, {"INSPTITEM_ST4", "42.5 이상"}, {"DECIMAL4", "1"}},
         false},
        {"QCA_0026_01",
         "9821",
         {{"1회", "W", "850"}, {"1회", "P", "50"}, {"2회", "W", "830"}, {"2회", "P", "48.5"}},
         {{"1회", "A", "10.09"}, {"2회", "A", "12.54"}, {"평균", "A", "11.32"}},
         "합격",
         {{"P2", "48.5"}, {"RESULT1_2", "12.54"}, {"INSPTITEM_ST1", "12 이하"}},
         false},
        // Blaine without a material name: the general formula; one bed-volume run, one test run.
        {"QCA_0055_01",
         "9811",
         {{"1회", "A", "80.2346"},
          {"1회", "B", "30"},
          {"1회", "C", "50.1"},
          {"1회", "D", "25"},
          {"1회", "BD", "13.54"},
          {"1회", "P", "3.15"},
          {"1회", "E", "0.5"},
          {"1회", "SB", "0.9"},
          {"1회", "TS", "50"},
          {"2회", "TS", "50.4"},
          {"1회", "ES", "0.5"},
          {"1회", "PS", "3.15"},
          {"1회", "SS", "3400"},
          {"1회", "T", "58.2"}},
         {{"1회", "WA", "50.235"},
          {"1회", "WB", "25.100"},
          {"2회", "BD", "13.54"},
          {"1회", "V", "1.856"},
          {"평균", "V", "1.856"},
          {"1회", "W", "2.923"},
          {"평균", "TS", "50.2"},
          {"1회", "S", "3661"},
          {"평균", "S", "3661"}},
         "합격",
         {{"SU_D1", "13.54"},
          {"P1", "3.15"},
          {"B", "0.9"},
          {"TS2", "50.4"},
          {"RESULT1_1", "3661"},
          {"INSPTITEM_ST", "2800 이상"},
          {"DECIMAL1", "2"}},
         true,
         -1,
         nullptr,
         {"1회", "S", ""}},
    };
    return cases;
}

// The forms on the demo site: its materials, item master and lot options.
class MaterialTestFormTest : public TestRecordFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        TestRecordFixture::registerProcedures();
        registerMaterialTestProcedures();
    }
    template <typename Form> void openAs(const QString& progId)
    {
        form = openForm<Form>(progId, QStringLiteral("시험"), QStringLiteral("000000000"), QStringLiteral("00001"));
    }
    void openProgram(const QString& prog)
    {
        if (prog == "QCA_0009_01")
            openAs<TFQCA_0009_01>(prog);
        else if (prog == "QCA_0012_01")
            openAs<TFQCA_0012_01>(prog);
        else if (prog == "QCA_0013_01")
            openAs<TFQCA_0013_01>(prog);
        else if (prog == "QCA_0010_01")
            openAs<TFQCA_0010_01>(prog);
        else if (prog == "QCA_0011_01")
            openAs<TFQCA_0011_01>(prog);
        else if (prog == "QCA_0023_01")
            openAs<TFQCA_0023_01>(prog);
        else if (prog == "QCA_0024_01")
            openAs<TFQCA_0024_01>(prog);
        else if (prog == "QCA_0025_01")
            openAs<TFQCA_0025_01>(prog);
        else if (prog == "QCA_0026_01")
            openAs<TFQCA_0026_01>(prog);
        else if (prog == "QCA_0027_01")
            openAs<TFQCA_0027_01>(prog);
        else if (prog == "QCA_0028_01")
            openAs<TFQCA_0028_01>(prog);
        else if (prog == "QCA_0055_01")
            openAs<TFQCA_0055_01>(prog);
    }
    QString table(const QString& prog) { return "QM_" + prog.left(8); }
    int rows(const QString& prog) { return raw->scalar("SELECT COUNT(*) FROM " + table(prog)).toInt(); }
};

// Each form: a new record of a demo material takes the worked example, judges it, saves what it shows, reloads as
// saved, takes the readings of another record by paste with its source, and deletes.
TEST_P(MaterialTestFormTest, NewSaveReloadPasteDelete)
{
    for (const FormCase& fc : formCases()) {
        SCOPED_TRACE(fc.prog);
        openProgram(fc.prog);
        ASSERT_TRUE(form);
        const int demoRows = rows(fc.prog);
        EXPECT_EQ(form->listCount(), demoRows);
        EXPECT_EQ(!form->Btn_Print1->isHidden(), fc.prints);
        EXPECT_EQ(!form->Check_Print->isHidden(), fc.prints);

        form->Btn_AddClick();
        const QString code = openCode();
        typeHeader("ITEM_CD", fc.itemCd);
        typeHeader("INSPT_DT", "2026-12-01");
        form->Standards_Load();
        if (fc.choice >= 0)
            form->d_gr->click(fc.choice);
        for (const Cell& t : fc.typed)
            type(t.col, t.row, t.text);
        for (const Cell& s : fc.shown)
            EXPECT_EQ(cell(s.col, s.row), s.text) << s.col << " " << s.row;
        EXPECT_EQ(head("DECISION"), fc.unsavedDecision ? fc.unsavedDecision : fc.decision);
        MessageBox::clear();
        form->Btn_SaveClick();
        // Trials (and runs) the case does not type were never begun: the save says nothing of them.
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
        const qcdb::RowSet rec = stored(table(fc.prog), code);
        ASSERT_EQ(rec.size(), 1);
        EXPECT_EQ(rec.text(0, "DECISION"), fc.decision);
        for (const auto& [field, text] : fc.stored)
            EXPECT_EQ(rec.text(0, field), text) << field;

        // Reopened, the record shows what was saved and holds no edit.
        openProgram(fc.prog);
        EXPECT_EQ(form->listCount(), demoRows + 1);
        EXPECT_EQ(openCode(), code); // the newest test date lists first
        for (const Cell& s : fc.shown)
            EXPECT_EQ(cell(s.col, s.row), s.text) << s.col << " " << s.row;
        EXPECT_EQ(head("DECISION"), fc.decision);
        EXPECT_FALSE(form->isModified());

        // Pasted into a demo record of the same material, the readings keep their source.
        form->MenuItem1Click();
        int target = -1;
        for (int r = 2; r < b().rowCount(); ++r) {
            if (Grid_GetCellByCol(b(), "ITEM_CD", r) == fc.itemCd)
                target = r;
        }
        ASSERT_GT(target, 1);
        ASSERT_TRUE(b().setCurrentRow(target));
        const QString targetCode = openCode();
        form->N2Click();
        EXPECT_EQ(head("COPY_IN_CD"), code);
        for (const Cell& s : fc.shown)
            EXPECT_EQ(cell(s.col, s.row), s.text) << s.col << " " << s.row;
        form->Btn_SaveClick();
        EXPECT_EQ(stored(table(fc.prog), targetCode).text(0, "COPY_IN_CD"), code);

        // Delete the new record alone.
        for (int r = 1; r < b().rowCount(); ++r) {
            b().setRowSelected(r, false);
            if (form->listCode(r) == code) {
                ASSERT_TRUE(b().setCurrentRow(r));
            }
        }
        ASSERT_EQ(openCode(), code);
        answers.boxes({MessageBox::Yes});
        form->Btn_DeleteClick();
        EXPECT_EQ(stored(table(fc.prog), code).size(), 0);
        EXPECT_EQ(rows(fc.prog), demoRows);
    }
}

// The class of the material decides the sieve of the lightweight-piece test.
TEST_P(MaterialTestFormTest, LightweightPieceTextsFollowTheClass)
{
    openProgram("QCA_0011_01");
    for (auto [itemCd, sieve, symbol, result] :
         {std::tuple{"2002", "5mm체에 남은 시료의 건조 질량", "W3", "경량 골재편의 백분율(굵은골재)"},
          {"1002", "0.3mm체에 남은 시료의 건조 질량", "W2", "경량 골재편의 백분율(잔골재)"}}) {
        form->Btn_AddClick();
        typeHeader("ITEM_CD", itemCd);
        type("1회", "W1", "1");
        EXPECT_EQ(cell("시험항목", "W23"), sieve) << itemCd;
        EXPECT_EQ(cell("기호", "W23"), symbol) << itemCd;
        EXPECT_EQ(cell("시험항목", "경량편"), result) << itemCd;
    }
}

// The choices of the fraction tests: the method of the soft-particle test decides which grids are typed into; the
// grading class of the abrasion test shows its rows, keeps the masses of another class and a first save of a record
// without input judges nothing.
TEST_P(MaterialTestFormTest, FractionTestChoices)
{
    openProgram("QCA_0009_01");
    auto* soft = static_cast<TFQCA_0009_01*>(form);
    form->Btn_AddClick();
    for (auto [choice, massOn, countOn, section] :
         {std::tuple{1, true, false, "질량백분율"}, {2, false, true, "개수백분율"}, {0, true, true, "전체"}}) {
        form->d_gr->click(choice);
        EXPECT_EQ(soft->e_gr->isEnabled(), massOn) << choice;
        EXPECT_EQ(form->c_gr->isEnabled(), countOn) << choice;
        EXPECT_EQ(head("TEST_SECTION"), section);
    }

    openProgram("QCA_0013_01");
    form->Btn_AddClick();
    const QString code = openCode();
    typeHeader("ITEM_CD", "2002");
    form->Standards_Load();
    auto shownRow = [&](const char* row) { return c().rowHeight(Grid_RowByName(c(), row)) > 0; };
    EXPECT_FALSE(shownRow("A체1"));
    EXPECT_EQ(cell("M2", "마모감량"), "0.0");
    form->d_gr->click(0);
    EXPECT_TRUE(shownRow("A체4"));
    EXPECT_FALSE(shownRow("B체1"));
    type("M1", "A체1", "1250");
    form->d_gr->click(1);
    EXPECT_FALSE(shownRow("A체1"));
    EXPECT_TRUE(shownRow("B체2"));
    EXPECT_EQ(cell("M1", "합계"), "0");
    EXPECT_EQ(cell("M1", "A체1"), "1250");
    // Class B without its masses or m2: saved with the A mass and the class, but no verdict.
    form->Btn_SaveClick();
    const qcdb::RowSet rec = stored("QM_QCA_0013", code);
    EXPECT_EQ(rec.text(0, "ASIEVE1"), "1250");
    EXPECT_EQ(rec.text(0, "IPDO_SECTION"), "B");
    EXPECT_EQ(rec.text(0, "INSPTITEM_ST1"), "40 이하");
    EXPECT_EQ(rec.text(0, "DECISION"), "");
}

// Every grid a record keeps its readings in is part of it: a reading changed in any of them alone is an unsaved edit,
// and put back the record is as loaded (the counts and masses of soft particles, the ignition worksheet beside its
// runs, a fraction test's one grid).
TEST_P(MaterialTestFormTest, AReadingOfAnyOfTheRecordsGridsIsAnEdit)
{
    struct Case
    {
        const char* prog;
        const char* grid;
    };
    for (const Case& k : {Case{"QCA_0009_01", "c_gr"}, Case{"QCA_0009_01", "e_gr"}, Case{"QCA_0024_01", "c_gr"},
                          Case{"QCA_0024_01", "d_gr"}, Case{"QCA_0013_01", "c_gr"}}) {
        SCOPED_TRACE(std::string(k.prog) + " " + k.grid);
        openProgram(k.prog);
        ASSERT_FALSE(openCode().isEmpty());
        EXPECT_FALSE(form->isModified());
        auto* grid = form->findChild<QcGrid*>(k.grid);
        ASSERT_TRUE(grid);
        QcGridModel& m = *grid->model();
        int col = -1, row = -1;
        for (int r = m.fixedRows(); r < m.rowCount() && col < 0; ++r)
            for (int cc = 0; cc < m.colCount() && col < 0; ++cc)
                if (m.cellTag(cc, r) == 100 && !m.isReadOnly(cc, r) && m.colWidth(cc) > 0) {
                    col = cc;
                    row = r;
                }
        ASSERT_GE(col, 0);
        const QString was = m.cellText(col, row);
        m.setCellText(col, row, was == "7" ? "8" : "7");
        EXPECT_TRUE(form->isModified());
        m.setCellText(col, row, was);
        EXPECT_FALSE(form->isModified());
    }
}

// The ignition worksheet's cells: the masses and the correction are typed as numbers; every other cell is grey and
// never typed; the separating row and the hidden columns are never reached; a refused mass is named by its row and
// trial.
TEST_P(MaterialTestFormTest, IgnitionWorksheetTakesNumbersWhereItIsOpen)
{
    openProgram("QCA_0024_01");
    auto* f = static_cast<TFQCA_0024_01*>(form);
    form->Btn_AddClick();
    qctest::grab(f->sheetGrid, "TFQCA_0024_01_d_gr");
    const QcGridModel& d = *f->sheetGrid->model();
    const struct
    {
        const char* col;
        const char* row;
        const char* rule; // "locked": not typed and grey, whatever editor it would have
    } cases[] = {
        {"1회", "M1", "typed number"}, {"3회", "M2", "typed number"}, {"2회", "M1", "typed number"},
        {"1회", "C", "locked"},        {"2회", "항량", "locked"},     {"시험항목", "M1", "locked"},
        {"품질기준", "C", "locked"},   {"1회", "구분", "fixed"},      {"DECIMAL", "C", "fixed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.row);
        const QString rule = qctest::cellRule(f->sheetGrid, Grid_ColByName(d, c.col), Grid_RowByName(d, c.row));
        if (QString::fromUtf8(c.rule) == u"locked") {
            EXPECT_TRUE(rule.startsWith(u"locked ")) << rule.toStdString();
            EXPECT_TRUE(rule.endsWith(u" bg=grey")) << rule.toStdString();
        } else {
            EXPECT_EQ(rule, QString::fromUtf8(c.rule));
        }
    }
    EXPECT_EQ(f->sheetGrid->captionOf(Grid_ColByName(d, "2회"), Grid_RowByName(d, "M2")), "강열 후 시료의 질량 2회");
    EXPECT_EQ(f->sheetGrid->captionOf(Grid_ColByName(d, "1회"), Grid_RowByName(d, "D")), "보정값 (d)");
}

// Loss on ignition: the sheet shown is calculated, judged, saved and printed; the related standard follows the
// material.
TEST_P(MaterialTestFormTest, IgnitionLossWorksheetAndRuns)
{
    openProgram("QCA_0024_01");
    auto* f = static_cast<TFQCA_0024_01*>(form);
    // The worksheet of the form open now.
    auto typeSheet = [&](const char* col, const char* row, const QString& v) {
        QcGridModel& d = *f->sheetGrid->model();
        Grid_SetCellByNames(d, col, row, v);
        emit f->sheetGrid->cellChanged(Grid_ColByName(d, col), Grid_RowByName(d, row));
    };
    auto sheet = [&](const char* col, const char* row) {
        const QcGridModel& d = *f->sheetGrid->model();
        return Grid_GetCellByRow(d, Grid_ColByName(d, col), row);
    };
    ASSERT_TRUE(f->worksheetShown());
    form->Btn_AddClick();
    const QString code = openCode();
    typeHeader("ITEM_CD", "9811");
    typeHeader("MITEMG_NM", "포틀랜드시멘트");
    typeHeader("INSPT_DT", "2026-12-01");
    form->Standards_Load();
    for (auto [col, row, v] :
         {std::tuple{"1회", "M1", "1.0000"}, {"1회", "M2", "0.9900"}, {"2회", "M1", "0.9900"}, {"2회", "M2", "0.9896"}})
        typeSheet(col, row, v);
    EXPECT_EQ(sheet("1회", "항량"), "0.9896");
    EXPECT_EQ(sheet("1회", "C"), "1.0"); // (1.0000 - 0.9896) / 1.0000 x 100 at one decimal
    EXPECT_EQ(sheet("품질기준", "C"), "3.0 이하");
    EXPECT_EQ(head("관련규격"), "KS L 5120");
    EXPECT_EQ(head("DECISION"), "합격");
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    qcdb::RowSet rec = stored("QM_QCA_0024", code);
    EXPECT_EQ(rec.text(0, "M405"), "0.9896");
    EXPECT_EQ(rec.text(0, "RESULT_05"), "1.0");
    EXPECT_EQ(rec.text(0, "INSPTITEM_ST1"), "3.0 이하");
    EXPECT_EQ(rec.text(0, "DECISION"), "합격");

    // An ignition's mass emptied, or the correction slag cement takes: no result and no verdict stands, and the
    // save names the reading (the rest is kept as typed).
    const struct
    {
        const char* group;
        const char* col;
        const char* row;
        const char* name;
    } gaps[] = {{"포틀랜드시멘트", "2회", "M2", "강열 후 시료의 질량 2회"},
                {"포틀랜드시멘트", "1회", "M1", "강열 전 시료의 질량 1회"},
                {"고로슬래그시멘트", "1회", "D", "보정값 (d)"}};
    for (const auto& g : gaps) {
        SCOPED_TRACE(g.name);
        typeHeader("MITEMG_NM", g.group);
        const QString was = sheet(g.col, g.row);
        typeSheet(g.col, g.row, "");
        EXPECT_EQ(sheet("1회", "C"), "");
        EXPECT_EQ(head("DECISION"), "");
        MessageBox::clear();
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{readingCheck::withheldMessage(g.name)});
        EXPECT_EQ(stored("QM_QCA_0024", code).text(0, "RESULT_05"), "");
        EXPECT_EQ(stored("QM_QCA_0024", code).text(0, "DECISION"), "");
        typeSheet(g.col, g.row, was.isEmpty() ? QStringLiteral("0.3") : was);
        EXPECT_EQ(sheet("1회", "C"), was.isEmpty() ? "1.3" : "1.0"); // slag cement adds its correction
        EXPECT_EQ(head("DECISION"), "합격");
    }
    typeHeader("MITEMG_NM", "포틀랜드시멘트");
    typeSheet("1회", "D", "");
    EXPECT_EQ(sheet("1회", "C"), "1.0");
    EXPECT_EQ(head("DECISION"), "합격");
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());

    // The runs sheet: a last run that has not reached constant mass fails the lot.
    form->AdvPageControl3->setCurrentWidget(form->AdvTabSheet2);
    for (auto [col, row, v] :
         {std::tuple{"1회", "M1", "1.0"}, {"1회", "M2", "0.5"}, {"2회", "M1", "1.0"}, {"2회", "M2", "1.2"}})
        type(col, row, v);
    EXPECT_EQ(head("DECISION"), "불합격");
    form->Btn_SaveClick();
    rec = stored("QM_QCA_0024", code);
    EXPECT_EQ(rec.text(0, "M22"), "1.2");
    EXPECT_EQ(rec.text(0, "DECISION"), "불합격");

    // Reopened, both sheets show what was saved.
    openProgram("QCA_0024_01");
    f = static_cast<TFQCA_0024_01*>(form);
    ASSERT_EQ(openCode(), code);
    EXPECT_EQ(sheet("2회", "M2"), "0.9896");
    EXPECT_EQ(cell("2회", "M2"), "1.2");
    EXPECT_FALSE(form->isModified());
    // Both sheets are stored, so both show what their readings give whichever is shown: saved with the worksheet
    // shown, the runs keep their results and judge the lot; with no reading on either sheet no verdict stands.
    ASSERT_TRUE(f->worksheetShown());
    EXPECT_EQ(cell("1회", "C"), "50.0");
    EXPECT_EQ(head("DECISION"), "불합격");
    form->Btn_SaveClick();
    rec = stored("QM_QCA_0024", code);
    EXPECT_EQ(rec.text(0, "RESULT2_1"), "50.0");
    EXPECT_EQ(rec.text(0, "RESULT_05"), "1.0");
    EXPECT_EQ(rec.text(0, "DECISION"), "불합격");
    for (const char* col : {"1회", "2회"}) {
        for (const char* row : {"M1", "M2"}) {
            type(col, row, "");
            typeSheet(col, row, "");
        }
    }
    EXPECT_EQ(cell("1회", "C"), "");
    EXPECT_EQ(sheet("1회", "C"), "");
    EXPECT_EQ(head("DECISION"), "");
    for (auto [col, row, v] :
         {std::tuple{"1회", "M1", "1.0000"}, {"1회", "M2", "0.9900"}, {"2회", "M1", "0.9900"}, {"2회", "M2", "0.9896"}})
        typeSheet(col, row, v);
    EXPECT_EQ(head("DECISION"), "합격"); // the worksheet judges when no run is typed

    // The related standard by material: fly ash and slag powder under the admixture root.
    for (auto [itemCd, group, standard] :
         {std::tuple{"9831", "플라이애시", "KS L 5405"}, {"9841", "고로슬래그미분말", "KS L 5120"}}) {
        typeHeader("ITEM_CD", itemCd);
        typeHeader("MITEMG_NM", group);
        typeSheet("1회", "M1", "1.0000");
        EXPECT_EQ(head("관련규격"), standard) << itemCd;
    }
}

// What an aggregate acceptance prints of a linked clay-lump or lightweight-piece record: the form opened hidden at the
// record its Hint names fills the report and shows nothing.
TEST_P(MaterialTestFormTest, HiddenPrintOfTheRecordTheHintNames)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = TestRecordForm::ShowPreview;
    int previews = 0;
    TestRecordForm::ShowPreview = [&previews](Report&, QWidget*) { ++previews; };
    auto restore = qScopeGuard([&] {
        TestRecordForm::ShowPreview = preview;
        ReportPath.clear();
    });
    for (auto [prog, code] :
         {std::pair{"QCA_0010_01", "QCA001001DEMO00000001"}, {"QCA_0011_01", "QCA001101DEMO00000001"}}) {
        if (QString(prog) == "QCA_0010_01")
            form = openForm<TFQCA_0010_01>(prog, "시험", "000000000", "00001", QString("IN_CD:") + code);
        else
            form = openForm<TFQCA_0011_01>(prog, "시험", "000000000", "00001", QString("IN_CD:") + code);
        ASSERT_EQ(openCode(), code) << prog;
        form->Btn_Print1->setProperty("Tag", 100);
        QObject caller;
        form->Btn_Print1Click(&caller);
        EXPECT_EQ(previews, 0) << prog;
        EXPECT_TRUE(form->frxReport1->preparedPages().empty()) << prog;
        const TestItemRow* result = form->def().resultRows().value(0);
        bool bound = false;
        for (ReportMemo* m : form->frxReport1->allMemos())
            bound = bound || (m->tag == 1 && m->tagStr == "COL1회_ROW" + result->name + "_GRIDC_GR" &&
                              !m->text.isEmpty() && m->text == cell("1회", result->name.toUtf8()));
        EXPECT_TRUE(bound) << prog;
    }
}

// The printing forms on their demo records: the internal report binds the grids' cells, and the internal, external,
// blank and batch reports each come out as pages. When asked, the PDFs and a picture of each form with a record open
// are kept for a look.
TEST_P(MaterialTestFormTest, DemoRecordsPrintInternalExternalBlankAndBatch)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = TestRecordForm::ShowPreview;
    Report* shown = nullptr;
    TestRecordForm::ShowPreview = [&shown](Report& r, QWidget*) { shown = &r; };
    auto restore = qScopeGuard([&] {
        TestRecordForm::ShowPreview = preview;
        ReportPath.clear();
    });
    auto pdf = [&](const QString& name) {
        ASSERT_TRUE(shown) << name.toStdString();
        EXPECT_FALSE(shown->preparedPages().empty()) << name.toStdString();
        QString error;
        EXPECT_TRUE(exportReportPdf(*shown, qctest::keptPath(name + ".pdf"), &error)) << error.toStdString();
        shown = nullptr;
    };
    for (const FormCase& fc : formCases()) {
        SCOPED_TRACE(fc.prog);
        openProgram(fc.prog);
        const QString name = QString(fc.prog).mid(4, 4);
        form->resize(1436, 780);
        QApplication::processEvents();
        qctest::grab(form, "form_" + name);
        if (!fc.prints)
            continue;
        // The first result row's first trial (or the case's cell), as the report binds it.
        QByteArray col = fc.printed.col ? fc.printed.col : "1회", row = fc.printed.row ? fc.printed.row : "";
        if (!fc.printed.col) {
            const TestItemRow* result = form->def().resultRows().value(0);
            ASSERT_TRUE(result);
            row = result->name.toUtf8();
        }
        const QString tag = "COL" + QString::fromUtf8(col) + "_ROW" + QString::fromUtf8(row) + "_GRIDC_GR";
        form->Btn_Print1Click(form->Btn_Print1);
        ASSERT_TRUE(shown);
        bool bound = false;
        for (ReportMemo* m : form->frxReport1->allMemos())
            bound = bound || (m->tag == 1 && m->tagStr == tag && !m->text.isEmpty() && m->text == cell(col, row));
        EXPECT_TRUE(bound) << tag.toStdString();
        pdf(name + "_internal");
        answers.dialogs([](QDialog*) { return int(QDialog::Accepted); });
        form->Btn_Print2Click();
        pdf(name + "_external");
        form->BinPrintClick();
        pdf(name + "_blank");
        const int cSel = Grid_ColByName(b(), "선택");
        b().setChecked(cSel, 1, true);
        b().setChecked(cSel, 2, true);
        form->Check_PrintClick();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->preparedPages().size(), 2u);
        pdf(name + "_batch");
    }
    // Loss on ignition prints the sheet shown: the worksheet, then the runs.
    openProgram("QCA_0024_01");
    auto* ignition = static_cast<TFQCA_0024_01*>(form);
    for (QWidget* page : {ignition->AdvTabSheet3, form->AdvTabSheet2}) {
        form->AdvPageControl3->setCurrentWidget(page);
        const QString sheet = page == form->AdvTabSheet2 ? "runs" : "worksheet";
        form->resize(1436, 780);
        QApplication::processEvents();
        qctest::grab(form, "form_0024_" + sheet);
        form->Btn_Print1Click(form->Btn_Print1);
        pdf("0024_" + sheet + "_internal");
        answers.dialogs([](QDialog*) { return int(QDialog::Accepted); });
        form->Btn_Print2Click();
        pdf("0024_" + sheet + "_external");
        form->BinPrintClick();
        pdf("0024_" + sheet + "_blank");
    }
    const int cSel = Grid_ColByName(b(), "선택");
    b().setChecked(cSel, 1, true);
    b().setChecked(cSel, 2, true);
    form->Check_PrintClick();
    pdf("0024_runs_batch");
}

} // namespace

QC_INSTANTIATE_DB_SUITE(MaterialTestFormTest);

} // namespace testrecords_material_test_form_test
