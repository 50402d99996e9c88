// The process-control aggregate test form on every backend: the demo lots as loaded and recomputed, a lot made,
// filled and saved through the form, the edge cases of its print symbols and measuring times, and the keys of the
// tools it leaves out.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "core/DemoAggregateRows.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/TFB_POP.h"
#include "plant/aggregate/PAS_QCC_0005_01.h"
#include "plant/aggregate/core/AggregatePrintGrids.h"
#include "plant/aggregate/core/AggregateTestDocs.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace plant_aggregate_test_form_test {

namespace {

const QString kD = "000000000", kS = "00001";

class AggregateTestForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerAggregateTestProcedures();
    }
    TFQCC_0005_01* open() { return openForm<TFQCC_0005_01>("QCC_0005_01", "공정관리골재시험", kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static void typeAt(QcGrid* g, const QString& col, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col);
        ASSERT_GE(c, 0) << col.toStdString();
        m(g).setCurrentCell(c, row);
        m(g).setCellText(c, row, value);
        emit g->cellChanged(c, row);
    }
    // The row of a sieve code in the sieve grid.
    static int sieveRow(TFQCC_0005_01* f, const QString& code)
    {
        for (int r = 2; r < m(f->c_gr).rowCount(); ++r)
            if (cell(f->c_gr, "SIEVE_CD", r) == code)
                return r;
        return -1;
    }
    static QTreeWidgetItem* node(QTreeWidget* tree, int itemCd)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() == 0 && TreeNode_Data(*it).ITEM_CD == itemCd)
                return *it;
        return nullptr;
    }
    // Everything the form shows in its grids and memos, for "nothing changed".
    static QStringList shown(TFQCC_0005_01* f)
    {
        QStringList out;
        for (QcGrid* g : {f->a_gr, f->d_gr, f->c_gr, f->e_New_gr, f->h_gr})
            for (int r = 0; r < m(g).rowCount(); ++r)
                for (int c = 0; c < m(g).colCount(); ++c)
                    out << m(g).cellText(c, r);
        return out << f->Memo1->toPlainText() << f->SHEET_MEMO->toPlainText();
    }
};

// The demo lots open newest first; every aggregate row recomputes to the values stored for it; looking at them
// changes nothing.
TEST_P(AggregateTestForm, DemoLotsLoadAndRecomputeAsStored)
{
    auto* f = open();
    ASSERT_GE(f->dataRowCount(), 2);
    EXPECT_EQ(cell(f->b_gr, "INSPT_DT", 1), "2026-03-05");
    EXPECT_EQ(cell(f->b_gr, "BP_DIV", 1), "2호기");
    for (int lot = 1; lot <= 2; ++lot) {
        f->b_gr->model()->setCurrentRow(lot);
        f->Record_Load(f->listCode(lot));
        ASSERT_EQ(m(f->d_gr).rowCount(), 3);
        EXPECT_EQ(m(f->d_gr).currentRow(), 2); // the cursor stands on the last row
        for (int r = 1; r <= 2; ++r) {
            m(f->d_gr).setCurrentCell(2, r);
            const QString mark = cell(f->d_gr, "AGG_MARK", r);
            // Sieve grid: the 5-mm values and the modulus the row holds.
            const int five = sieveRow(f, "0130");
            ASSERT_GE(five, 2) << mark.toStdString();
            EXPECT_EQ(cell(f->c_gr, "남은율", five), cell(f->d_gr, "SIEVE_RM", r)) << mark.toStdString();
            EXPECT_EQ(cell(f->c_gr, "통과율", five), cell(f->d_gr, "SIEVE_PA", r)) << mark.toStdString();
            const int fmRow = sieveRow(f, "9000") + 1;
            if (cell(f->d_gr, "FM_EDIT", r) == "Y")
                EXPECT_EQ(cell(f->c_gr, "SIEVE_AMT", fmRow), "") << mark.toStdString();
            else
                EXPECT_EQ(cell(f->c_gr, "SIEVE_AMT", fmRow), cell(f->d_gr, "FM", r)) << mark.toStdString();
            // Surface water: the test average recomputes to the stored one.
            EXPECT_EQ(cell(f->e_New_gr, "H_AVG", 2).toDouble(), cell(f->d_gr, "1_H_AVG", r).toDouble())
                << mark.toStdString();
            EXPECT_FALSE(f->curveImage().isNull());
        }
        EXPECT_FALSE(f->isModified());
    }
    // Lot 1 (open now): print symbols from option set 1 ("S" for S1, "G" for 25G).
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "S");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 2), "G");
    EXPECT_EQ(cell(f->d_gr, "규격명", 1), "세척사(서해 태안) / 세척사");
}

// A lot made, filled and saved through the form reads back as typed; a saved row given another material keeps it.
TEST_P(AggregateTestForm, NewLotFilledSavedAndReloaded)
{
    auto* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_EQ(code.size(), 21);
    EXPECT_FALSE(raw->scalar("SELECT V_DIV FROM QM_QCC_0005 WHERE IN_CD = ?", {code}).isValid())
        << "stored by its first save";
    TCellColRow dt;
    Grid_NamedCell(m(f->a_gr), "INSPT_DT", dt);
    m(f->a_gr).setCellText(dt.Col, dt.Row, "2027-05-06");
    emit f->a_gr->cellChanged(dt.Col, dt.Row);

    // Row 1: S1 of sand 1001 with the worked masses, mass method; without an option set the symbol is its own.
    emit f->d_gr->comboChanged(Grid_ColByName(m(f->d_gr), "AGG_MARK"), 1, 0, "S1");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "S1");
    Grid_SetNamed(m(f->a_gr), "OPTION_CD", "1");
    emit f->d_gr->comboChanged(Grid_ColByName(m(f->d_gr), "AGG_MARK"), 1, 0, "S1");
    f->d_gr->model()->setChangedMark(1, true);
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "S");
    m(f->d_gr).setCurrentCell(4, 1);
    f->TreeChoose(f->TV1, node(f->TV1, 1001));
    EXPECT_EQ(cell(f->d_gr, "ITEM_CD", 1), "1001");
    ASSERT_GE(sieveRow(f, "0130"), 2);
    const QList<QPair<QString, QString>> masses{{"0130", "0"},   {"0140", "100"}, {"0160", "200"}, {"0170", "300"},
                                                {"0190", "250"}, {"0200", "150"}, {"9000", "0"}};
    for (const auto& [sieve, mass] : masses)
        typeAt(f->c_gr, "SIEVE_AMT", sieveRow(f, sieve), mass);
    typeAt(f->d_gr, "INSPT_TIME", 1, "09:40"); // the grading's time: the prints pick a grading by it
    EXPECT_EQ(cell(f->d_gr, "FM", 1), "2.85");
    EXPECT_EQ(cell(f->d_gr, "SIEVE_RM", 1), "0");
    EXPECT_EQ(cell(f->d_gr, "FM_EDIT", 1), "N");
    typeAt(f->e_New_gr, "INSPT_TIME", 3, "10:15"); // the second measurement's time is the test's
    for (const auto& [c, v] : QList<QPair<QString, QString>>{
             {"M1", "500"}, {"M2", "700.0"}, {"M3", "1000.0"}, {"DS", "2.60"}, {"BP_H", "2.5"}})
        typeAt(f->e_New_gr, c, 2, v);
    EXPECT_EQ(cell(f->e_New_gr, "H", 2), "2.6");
    EXPECT_EQ(cell(f->e_New_gr, "M", 2), "200.0");
    EXPECT_EQ(cell(f->d_gr, "1_INSPT_TIME", 1), "10:15");
    EXPECT_EQ(cell(f->d_gr, "2_INSPT_TIME", 1), "10:15");
    EXPECT_EQ(cell(f->d_gr, "1_H_AVG", 1), "2.6");
    EXPECT_EQ(cell(f->d_gr, "2_BP_H", 1), "2.5");
    EXPECT_TRUE(f->isModified());

    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공") << (MessageBox::shown().isEmpty() ? "" : MessageBox::shown().last().text.toStdString());
    EXPECT_FALSE(f->isModified());
    const qcdb::RowSet agg = raw->select("SELECT * FROM QM_QCC_0005_SIEVE_WATER WHERE IN_CD = ?", {code});
    ASSERT_EQ(agg.size(), 1);
    EXPECT_EQ(agg.text(0, "INSPT_DT"), "2027-05-06");
    EXPECT_DOUBLE_EQ(agg.value(0, "FM").toDouble(), 2.85);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_S_WATER WHERE IN_CD = ? AND AGG_MARK = 'S1' AND "
                          "INSPT_DT = '2027-05-06'",
                          {code})
                  .toInt(),
              2);
    EXPECT_EQ(cell(f->d_gr, "SUB_IN_CD", 1), agg.text(0, "SUB_IN_CD")); // reopened with its key

    // Another material for the saved row marks the record only; the save stores it all the same.
    m(f->d_gr).setCurrentCell(4, 1);
    f->TreeChoose(f->TV1, node(f->TV1, 1002));
    EXPECT_FALSE(m(f->d_gr).changedMark(1));
    EXPECT_TRUE(f->isModified());
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    EXPECT_EQ(raw->scalar("SELECT ITEM_CD FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {code}).toString(), "1002");

    // Deleting a saved and an unsaved ticked row: both go, one message.
    f->SpeedButton2Click();
    m(f->d_gr).setChecked(1, 1, true);
    m(f->d_gr).setChecked(1, 2, true);
    f->SpeedButton3Click();
    EXPECT_EQ(MessageBox::shown().last().text, "삭제되었습니다!");
    EXPECT_EQ(m(f->d_gr).rowCount(), 2); // one empty row comes back
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {code}).toInt(), 0);
}

// A reading the prints would leave out is never saved without a word: a surface-moisture test without its measuring
// time, sieve masses without the grading time, tests of a row that has no material. The save names what is missing
// (once), stores nothing of the lot and leaves it modified; with everything timed the lot saves and prints every test.
TEST_P(AggregateTestForm, ReadingsThePrintsWouldLeaveOutAreAskedFor)
{
    // Measurement n of the current row's surface-water grid (row n + 1), and its test's time (both measurements).
    auto readings = [](TFQCC_0005_01* f, int n) {
        for (const auto& [c, v] :
             QList<QPair<QString, QString>>{{"M1", "500"}, {"M2", "700.0"}, {"M3", "1000.0"}, {"DS", "2.60"}})
            typeAt(f->e_New_gr, c, n + 1, v);
    };
    auto testTime = [](TFQCC_0005_01* f, int n, const QString& time) {
        typeAt(f->e_New_gr, "INSPT_TIME", n + 1, time);
    };
    auto masses = [](TFQCC_0005_01* f) {
        for (const auto& [sieve, mass] :
             QList<QPair<QString, QString>>{{"0140", "100"}, {"0160", "200"}, {"9000", "0"}})
            typeAt(f->c_gr, "SIEVE_AMT", sieveRow(f, sieve), mass);
    };
    const struct
    {
        const char* what;
        std::function<void(TFQCC_0005_01*)> type;
        QString asked; // empty: saved
    } cases[] = {
        {"a test without its time", [&](TFQCC_0005_01* f) { readings(f, 1); }, "S1 표면수 1회 측정시간을 입력하세요!"},
        {"the second test without its time",
         [&](TFQCC_0005_01* f) {
             testTime(f, 1, "09:10");
             readings(f, 1);
             readings(f, 3);
         },
         "S1 표면수 2회 측정시간을 입력하세요!"},
        {"masses without the grading time", [&](TFQCC_0005_01* f) { masses(f); }, "S1 입도측정시간을 입력하세요!"},
        {"tests of a row without a material",
         [&](TFQCC_0005_01* f) {
             f->SpeedButton2Click();
             emit f->d_gr->comboChanged(Grid_ColByName(m(f->d_gr), "AGG_MARK"), 2, 0, "S2");
             m(f->d_gr).setCurrentCell(2, 2);
             testTime(f, 1, "09:10");
             readings(f, 1);
         },
         "S2 규격명을 선택하세요!"},
        {"everything timed",
         [&](TFQCC_0005_01* f) {
             masses(f);
             typeAt(f->d_gr, "INSPT_TIME", 1, "08:30");
             testTime(f, 1, "09:10");
             readings(f, 1);
             readings(f, 2);
         },
         QString()},
    };
    for (const auto& c : cases) {
        auto* f = open();
        f->Btn_AddClick();
        const QString code = f->openCode();
        emit f->d_gr->comboChanged(Grid_ColByName(m(f->d_gr), "AGG_MARK"), 1, 0, "S1");
        m(f->d_gr).setCurrentCell(4, 1);
        f->TreeChoose(f->TV1, node(f->TV1, 1001));
        c.type(f);
        MessageBox::clear();
        QString status;
        f->Record_Save(status);
        const int tests = raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_S_WATER WHERE IN_CD = ?", {code}).toInt();
        if (!c.asked.isEmpty()) {
            EXPECT_NE(status, "성공") << c.what;
            EXPECT_EQ(MessageBox::shownTexts(), QStringList{c.asked}) << c.what;
            EXPECT_TRUE(f->isModified()) << c.what;
            EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {code}).toInt(), 0)
                << c.what;
            EXPECT_EQ(tests, 0) << c.what;
            continue;
        }
        ASSERT_EQ(status, "성공") << c.what << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(tests, 2);
        f->Print_FillGrids();
        EXPECT_EQ(f->printGrids().lists[ListFineMass].rows.size(), tests);
        EXPECT_EQ(f->printGrids().lists[ListGrading].rows.size(), 1);
    }
}

// 40G shows the option set's G2, or "40G" when the set leaves it empty; a saved fourth measurement without its own
// time shows the third's; the method radio groups write the header's methods.
TEST_P(AggregateTestForm, PrintSymbolTimesAndMethods)
{
    auto* f = open();
    const int markCol = Grid_ColByName(m(f->d_gr), "AGG_MARK");
    emit f->d_gr->comboChanged(markCol, 1, 0, "40G");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "40G"); // set 1 has no G2
    Grid_SetNamed(m(f->a_gr), "OPTION_CD", "3");
    emit f->d_gr->comboChanged(markCol, 1, 0, "40G");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "13G"); // set 3 names G2 "13G"

    // A lot saved with measurement 3 timed and 4 without.
    qcdb::ProcCall ins(*raw, "QM_QCC_0005_INS_SP");
    ins.addReturnValue();
    ins.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                 AggregateTest_InsertDocument("QCC_0005_01", kD, kS, "1-52P", QString()));
    ins.addOutput("@RS_IN_CD", 21);
    ASSERT_TRUE(ins.execute());
    const QString code = ins.text("@RS_IN_CD");
    AggregateRowCells row = demoagg::lot1().at(1);
    row.cells["3_INSPT_TIME"] = "15:40";
    row.cells["3_M1"] = "2000";
    row.cells["4_M1"] = "2001";
    qcdb::ProcCall udt(*raw, "QM_QCC_0005_UDT01_SP");
    udt.addReturnValue();
    udt.addParam(
        "@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
        AggregateTest_UpdateDocument(*raw, demoagg::header(code, "2027-06-01", "L", ""), {row}, f->sieveCodes()));
    ASSERT_TRUE(udt.execute());
    ASSERT_EQ(udt.returnValue(), 0);
    f->Record_Load(code);
    EXPECT_EQ(cell(f->d_gr, "4_INSPT_TIME", 1), "15:40");

    // The coarse group is the one open for a coarse row; choosing the moisture-content method stores it.
    EXPECT_TRUE(m(f->h_gr).isReadOnly(1, 0));
    EXPECT_FALSE(m(f->h_gr).isReadOnly(1, 1));
    f->h_gr->chooseRadioItem(1, 1, 1);
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "G_WMETHOD"), "함수율측정법");
    EXPECT_GT(m(f->e_New_gr).colWidth(Grid_ColByName(m(f->e_New_gr), "BQA")), 0);
    EXPECT_EQ(m(f->e_New_gr).colWidth(Grid_ColByName(m(f->e_New_gr), "M1")), 0);
    EXPECT_TRUE(f->isModified());
}

// The back-calculation, recalculation and generation keys are not there: none of them changes a cell.
TEST_P(AggregateTestForm, LeftOutKeysChangeNothing)
{
    auto* f = open();
    f->Record_Load(f->listCode(2));
    const QStringList before = shown(f);
    const QList<QPair<int, Qt::KeyboardModifiers>> keys{
        {Qt::Key_F8, Qt::NoModifier},    {Qt::Key_F3, Qt::NoModifier},    {Qt::Key_F7, Qt::NoModifier},
        {Qt::Key_F6, Qt::NoModifier},    {Qt::Key_F6, Qt::ShiftModifier}, {Qt::Key_F7, Qt::ShiftModifier},
        {Qt::Key_F8, Qt::ShiftModifier}, {Qt::Key_F3, Qt::ShiftModifier}, {Qt::Key_F10, Qt::NoModifier}};
    for (QWidget* target : std::initializer_list<QWidget*>{f, f->c_gr, f->d_gr, f->e_New_gr}) {
        for (const auto& [key, mods] : keys) {
            QKeyEvent press(QEvent::KeyPress, key, mods);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, mods);
            QApplication::sendEvent(target, &release);
        }
    }
    EXPECT_EQ(shown(f), before);
    EXPECT_FALSE(f->isModified());
}

// The header lookups write the chosen plant, person and option set; a new option set renames the print symbols.
TEST_P(AggregateTestForm, HeaderLookupsWriteTheirCells)
{
    auto* f = open();
    f->Record_Load(f->listCode(2)); // lot 1: S1 and 25G, option set 1
    auto choose = [this](const QString& column, const QString& value) {
        answers.dialogs(qctest::popRowChosen(column, value));
    };
    auto click = [f](const QString& name) {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), name, rec);
        emit f->a_gr->ellipsisClicked(rec.Col, rec.Row);
    };
    choose("CB_F1", "2호기");
    click("BP_DIV");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "BP_DIV"), "2호기");
    choose("MER_CD", "4");
    click("관리자");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "MER_CD"), "4");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "관리자"), Grid_GetNamed(m(f->a_gr), "INSPTER") + "/4");
    // A typed number renames at once (set 3 names S1 "세척사", its G1 is "25G"); the lookup offers the sets in use.
    TCellColRow opt;
    Grid_NamedCell(m(f->a_gr), "OPTION_CD", opt);
    m(f->a_gr).setCellText(opt.Col, opt.Row, "3");
    emit f->a_gr->cellChanged(opt.Col, opt.Row);
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "세척사");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 2), "25G");
    choose("OPTION_CD", "1");
    click("OPTION_CD");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "OPTION_CD"), "1");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 1), "S");
    EXPECT_EQ(cell(f->d_gr, "출력기호", 2), "G");
    EXPECT_TRUE(f->isModified());
}

// A surface-water reading that is not a number is refused where it is typed, named by the aggregate shown, the test,
// the measurement where the cell is one measurement's, and the column; the cell keeps its value.
TEST_P(AggregateTestForm, ASurfaceWaterReadingIsNamedByItsAggregateTestAndMeasurement)
{
    struct Case
    {
        int aggRow; // 1: S1, 2: 25G of the demo lot
        int row;
        const char* column;
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {1, 2, "M1", "1a5", "1회 측정1 시료질량 m1(g)"}, {1, 5, "M1", "5x0", "2회 측정2 시료질량 m1(g)"},
        {1, 6, "BP_H", "2,4", "3회 B/P 설정값 (%)"},     {2, 3, "M1", "1e", "1회 측정2 시료질량 m1(g)"},
        {2, 8, "BP_H", "x", "4회 B/P 설정값 (%)"},
    };
    auto* f = open();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + std::to_string(k.row));
        m(f->d_gr).setCurrentCell(2, k.aggRow);
        const QString symbol = cell(f->d_gr, "AGG_MARK", k.aggRow);
        ASSERT_FALSE(symbol.isEmpty());
        const int col = Grid_ColByName(m(f->e_New_gr), k.column);
        ASSERT_GE(col, 0);
        const QString before = cell(f->e_New_gr, k.column, k.row);
        MessageBox::clear();
        f->e_New_gr->setFocus();
        m(f->e_New_gr).setCurrentCell(col, k.row);
        QString typed = QString::fromUtf8(k.typed);
        f->e_New_gr->showEditor(&typed);
        EXPECT_FALSE(f->e_New_gr->commitEdit());
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList{"숫자가 아닌 시험값이 있습니다: " + symbol + " " + QString::fromUtf8(k.name)});
        f->e_New_gr->cancelEdit();
        EXPECT_EQ(cell(f->e_New_gr, k.column, k.row), before);
    }
    EXPECT_FALSE(f->isModified());
}

// What the tables hold of one lot, or of every lot but it: the header, the aggregate rows and their sieve and test
// rows, every column.
QStringList storedLots(qcdb::QcDatabase& db, const QString& code, bool others)
{
    QStringList out;
    for (const char* table :
         {"QM_QCC_0005", "QM_QCC_0005_DETAIL", "QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER", "QM_QCC_0005_B_WATER"}) {
        const qcdb::RowSet rs =
            db.select(QString("SELECT * FROM %1 WHERE IN_CD %2 ?").arg(table, others ? "<>" : "="), {code});
        QStringList rows;
        for (int r = 0; r < rs.size(); ++r) {
            QStringList v;
            for (int c = 0; c < rs.columns.size(); ++c)
                v << (rs.rows[r][c].isNull() ? QStringLiteral("<null>") : rs.rows[r][c].toString());
            rows << QString::fromLatin1(table) + ": " + v.join('|');
        }
        rows.sort();
        out << rows;
    }
    return out;
}

// A stored aggregate row deleted takes its sieve and test rows along and nothing else: the lot's other rows keep
// theirs, and deleting, saving and printing the lot leave every other lot as it was.
TEST_P(AggregateTestForm, ARowDeleteSaveAndPrintLeaveTheOtherRowsAndLots)
{
    auto* f = open();
    const QString code = f->openCode();
    const QStringList others = storedLots(*raw, code, true);
    ASSERT_GT(others.size(), 5);
    const QString gone = cell(f->d_gr, "SUB_IN_CD", 1), kept = cell(f->d_gr, "SUB_IN_CD", 2);
    ASSERT_FALSE(gone.isEmpty());
    ASSERT_FALSE(kept.isEmpty());
    auto count = [&](const char* table, const QString& sub) {
        return raw->scalar(QString("SELECT COUNT(*) FROM %1 WHERE IN_CD = ? AND SUB_IN_CD = ?").arg(table), {code, sub})
            .toInt();
    };
    const int keptSieves = count("QM_QCC_0005_SIEVE", kept);
    const int keptTests = count("QM_QCC_0005_S_WATER", kept) + count("QM_QCC_0005_B_WATER", kept);
    ASSERT_GT(count("QM_QCC_0005_SIEVE", gone), 0);
    ASSERT_GT(keptSieves, 0);
    ASSERT_GT(keptTests, 0);

    m(f->d_gr).setChecked(1, 1, true);
    f->SpeedButton3Click();
    EXPECT_EQ(MessageBox::shownTexts().last(), "삭제되었습니다!");
    for (const char* table : {"QM_QCC_0005_DETAIL", "QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER", "QM_QCC_0005_B_WATER"})
        EXPECT_EQ(count(table, gone), 0) << table;
    EXPECT_EQ(count("QM_QCC_0005_SIEVE", kept), keptSieves);
    EXPECT_EQ(count("QM_QCC_0005_S_WATER", kept) + count("QM_QCC_0005_B_WATER", kept), keptTests);
    EXPECT_EQ(storedLots(*raw, code, true), others);

    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공") << MessageBox::shownTexts().join('|').toStdString();
    const QStringList lot = storedLots(*raw, code, false);
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = RecordForm::ShowPreview;
    int previews = 0;
    RecordForm::ShowPreview = [&previews](Report&, QWidget*) { ++previews; };
    f->Btn_Print1Click(f->Btn_Print1);
    RecordForm::ShowPreview = preview;
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(storedLots(*raw, code, false), lot);
    EXPECT_EQ(storedLots(*raw, code, true), others);
}

// A new lot saved before a row is filled keeps no aggregate row: the grid's empty row holds no reading, and the readers
// of the lot's rows would take a stored one for an aggregate without a symbol. Reopened, the lot shows its empty row.
TEST_P(AggregateTestForm, ALotSavedBeforeARowIsFilledStoresNoRow)
{
    auto* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {code}).toInt(), 0);
    f->Record_Load(code);
    EXPECT_EQ(m(f->d_gr).rowCount(), 2);
    EXPECT_EQ(cell(f->d_gr, "SUB_IN_CD", 1), "");
    EXPECT_FALSE(f->isModified());
}

// Ticked aggregate rows whose delete fails: one message with the provider's text, and every row stays, on the form
// and in the tables.
TEST_P(AggregateTestForm, FailedRowDeleteSaysSoOnceAndKeepsTheRows)
{
    auto* f = open();
    const QString code = f->openCode();
    const int stored = raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {code}).toInt();
    ASSERT_GE(stored, 2);
    const int rows = m(f->d_gr).rowCount();
    m(f->d_gr).setChecked(1, 1, true);
    qcdb::ProcRegistry::add("QM_QCC_0005_DEL02_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("연결이 끊어졌습니다"));
    });
    MessageBox::clear();
    f->SpeedButton3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("연결이 끊어졌습니다")});
    EXPECT_EQ(m(f->d_gr).rowCount(), rows);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {code}).toInt(), stored);
}

// A row delete settles only what it stored: a lot that held no unsaved edit is as stored without the row, while an
// edit made before the delete (a header cell, a material chosen for a row that stays) stays unsaved, so that closing
// asks and the next save stores it, also when nothing was ticked.
// Another user's change of any table the lot is kept in (its header, its aggregate rows, their sieve masses and their
// moisture tests) stops a save with the one question, and that user's work stands; this user's own row delete is no
// such change.
TEST_P(AggregateTestForm, AnotherUsersChangeOfAnyPartOfTheLotStopsTheSave)
{
    auto* f = open();
    const QString lot = demoagg::kLot1;
    const auto typeRemark = [f] {
        TCellColRow remark;
        Grid_NamedCell(m(f->a_gr), "REMARK", remark);
        m(f->a_gr).setCellText(remark.Col, remark.Row, "재시험");
        emit f->a_gr->cellChanged(remark.Col, remark.Row);
    };
    const auto storedRemark = [&] {
        return raw->scalar("SELECT REMARK FROM QM_QCC_0005 WHERE IN_CD = ?", {lot}).toString();
    };
    const struct
    {
        const char* table;
        const char* change;
        const char* check; // counts the rows holding the other user's change
    } cases[] = {
        {"header", "UPDATE QM_QCC_0005 SET LOTNO = 'B' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005 WHERE LOTNO = 'B' AND IN_CD = ?"},
        {"aggregate rows", "UPDATE QM_QCC_0005_DETAIL SET INSPT_TIME = '23:59' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE INSPT_TIME = '23:59' AND IN_CD = ?"},
        {"sieve masses", "UPDATE QM_QCC_0005_SIEVE SET SIEVE_AMT = 777 WHERE SIEVE_CD = '0130' AND IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_SIEVE WHERE SIEVE_AMT = 777 AND IN_CD = ?"},
        {"fine moisture tests", "UPDATE QM_QCC_0005_S_WATER SET REMARK = 'B' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_S_WATER WHERE REMARK = 'B' AND IN_CD = ?"},
        {"coarse moisture tests", "UPDATE QM_QCC_0005_B_WATER SET REMARK = 'B' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_B_WATER WHERE REMARK = 'B' AND IN_CD = ?"},
    };
    for (const auto& c : cases) {
        f->Record_Load(lot);
        typeRemark();
        raw->exec(c.change, {lot});
        const int changed = raw->scalar(c.check, {lot}).toInt();
        ASSERT_GT(changed, 0) << c.table;
        MessageBox::clear();
        answers.boxes({MessageBox::No});
        f->Btn_SaveClick();
        ASSERT_EQ(MessageBox::shown().size(), 1) << c.table << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다")) << c.table;
        EXPECT_NE(storedRemark(), "재시험") << c.table;
        EXPECT_EQ(raw->scalar(c.check, {lot}).toInt(), changed) << c.table;
        EXPECT_TRUE(f->isModified()) << c.table;
    }

    f->Record_Load(lot);
    typeRemark();
    m(f->d_gr).setChecked(1, 1, true);
    MessageBox::clear();
    f->SpeedButton3Click();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"삭제되었습니다!"});
    EXPECT_EQ(storedRemark(), "재시험");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {lot}).toInt(), 1);
}

// The row delete writes at once: another user's change of any part of the lot since it was read stops it with the one
// question, nothing deleted; answered No, the next delete goes over the change (the user has seen it).
TEST_P(AggregateTestForm, AnotherUsersChangeOfAnyPartOfTheLotStopsARowDelete)
{
    auto* f = open();
    const QString lot = demoagg::kLot1;
    const auto rowsOf = [&](const char* table) {
        return raw
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IN_CD = ?").arg(QLatin1StringView(table)), {lot})
            .toInt();
    };
    const char* const parts[] = {"QM_QCC_0005_DETAIL", "QM_QCC_0005_SIEVE", "QM_QCC_0005_S_WATER",
                                 "QM_QCC_0005_B_WATER"};
    const auto stored = [&] {
        QList<int> counts;
        for (const char* t : parts)
            counts << rowsOf(t);
        return counts;
    };
    const struct
    {
        const char* table;
        const char* change;
        const char* check; // counts the rows holding the other user's change
        int answer;        // to the question: Yes reads the lot again, No keeps the screen
    } cases[] = {
        {"header", "UPDATE QM_QCC_0005 SET LOTNO = 'B' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005 WHERE LOTNO = 'B' AND IN_CD = ?", MessageBox::Yes},
        {"aggregate rows", "UPDATE QM_QCC_0005_DETAIL SET INSPT_TIME = '23:59' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_DETAIL WHERE INSPT_TIME = '23:59' AND IN_CD = ?", MessageBox::No},
        {"sieve masses", "UPDATE QM_QCC_0005_SIEVE SET SIEVE_AMT = 777 WHERE SIEVE_CD = '0130' AND IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_SIEVE WHERE SIEVE_AMT = 777 AND IN_CD = ?", MessageBox::Yes},
        {"fine moisture tests", "UPDATE QM_QCC_0005_S_WATER SET REMARK = 'B' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_S_WATER WHERE REMARK = 'B' AND IN_CD = ?", MessageBox::No},
        {"coarse moisture tests", "UPDATE QM_QCC_0005_B_WATER SET REMARK = 'B' WHERE IN_CD = ?",
         "SELECT COUNT(*) FROM QM_QCC_0005_B_WATER WHERE REMARK = 'B' AND IN_CD = ?", MessageBox::No},
    };
    const QList<int> before = stored();
    ASSERT_GE(before[0], 2);
    for (const auto& c : cases) {
        f->Record_Load(lot);
        raw->exec(c.change, {lot});
        const int changed = raw->scalar(c.check, {lot}).toInt();
        ASSERT_GT(changed, 0) << c.table;
        const int shownRows = m(f->d_gr).rowCount();
        m(f->d_gr).setChecked(1, 1, true);
        MessageBox::clear();
        answers.boxes({c.answer});
        f->SpeedButton3Click();
        ASSERT_EQ(MessageBox::shown().size(), 1) << c.table << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다")) << c.table;
        EXPECT_EQ(MessageBox::shown()[0].caption, "자료삭제") << c.table;
        EXPECT_EQ(stored(), before) << c.table;
        EXPECT_EQ(raw->scalar(c.check, {lot}).toInt(), changed) << c.table;
        EXPECT_EQ(m(f->d_gr).rowCount(), shownRows) << c.table;
    }

    // Answered No: the row is still ticked on the screen, and deleting again deletes it with its sieve masses and
    // tests.
    MessageBox::clear();
    f->SpeedButton3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"삭제되었습니다!"});
    EXPECT_EQ(rowsOf("QM_QCC_0005_DETAIL"), before[0] - 1);
}

TEST_P(AggregateTestForm, ARowDeleteLeavesEarlierEditsUnsaved)
{
    auto* f = open();
    ASSERT_GE(f->dataRowCount(), 3);
    const QStringList lots{f->listCode(1), f->listCode(2), f->listCode(3)};
    auto typeRemark = [f] {
        TCellColRow remark;
        Grid_NamedCell(m(f->a_gr), "REMARK", remark);
        m(f->a_gr).setCellText(remark.Col, remark.Row, "재시험");
        emit f->a_gr->cellChanged(remark.Col, remark.Row);
    };
    // Each case deletes the first row of its own lot (the one left untouched by the delete keeps its row).
    const struct
    {
        const char* what;
        int lot;
        std::function<void()> edit;
        bool tick;
        QString said;
        bool unsaved;
    } cases[] = {
        {"no edit", 0, [] {}, true, "삭제되었습니다!", false},
        {"header cell", 1, typeRemark, true, "삭제되었습니다!", true},
        {"header cell, nothing ticked", 1, typeRemark, false, "삭제할 자료가 없습니다!", true},
        {"material of the row that stays", 2,
         [f] {
             m(f->d_gr).setCurrentCell(4, 2);
             f->TreeChoose(f->TV1, node(f->TV1, Grid_GetCellByCol(m(f->d_gr), "ITEM_CD", 2) == "1001" ? 1002 : 1001));
         },
         true, "삭제되었습니다!", true},
    };
    for (const auto& c : cases) {
        f->Record_Load(lots[c.lot]);
        ASSERT_FALSE(f->isModified()) << c.what;
        c.edit();
        ASSERT_EQ(f->isModified(), c.unsaved) << c.what;
        if (c.tick)
            m(f->d_gr).setChecked(1, 1, true);
        MessageBox::clear();
        f->SpeedButton3Click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{c.said}) << c.what;
        EXPECT_EQ(f->isModified(), c.unsaved) << c.what;
        EXPECT_EQ(f->currentRowMarked(), c.unsaved) << c.what;
    }
}

// An update the provider fails: one message with its text, every lot stored as it was, and what was typed (a header
// cell, a sieve mass with the results it gave its row) stays on the form, unsaved; closing asks, and a save failing
// again keeps the form open.
TEST_P(AggregateTestForm, FailedSaveSaysSoOnceAndKeepsWhatWasTyped)
{
    auto* f = open();
    const QString code = f->openCode();
    const QStringList lot = storedLots(*raw, code, false), others = storedLots(*raw, code, true);
    TCellColRow remark;
    Grid_NamedCell(m(f->a_gr), "REMARK", remark);
    m(f->a_gr).setCellText(remark.Col, remark.Row, "재시험");
    emit f->a_gr->cellChanged(remark.Col, remark.Row);
    m(f->d_gr).setCurrentCell(2, 1);
    const int sieve = sieveRow(f, "0140");
    ASSERT_GE(sieve, 2);
    const QString mass = QString::number(cell(f->c_gr, "SIEVE_AMT", sieve).toDouble() + 10);
    typeAt(f->c_gr, "SIEVE_AMT", sieve, mass);
    const QStringList typed = shown(f);
    ASSERT_EQ(cell(f->d_gr, "CH0140", 1), mass);
    ASSERT_TRUE(f->isModified());

    qcdb::ProcRegistry::add("QM_QCC_0005_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    QString status;
    f->Record_Save(status);
    EXPECT_NE(status, "성공");
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->currentRowMarked());
    EXPECT_EQ(shown(f), typed);
    EXPECT_EQ(storedLots(*raw, code, false), lot);
    EXPECT_EQ(storedLots(*raw, code, true), others);

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
    EXPECT_EQ(shown(f), typed);
    EXPECT_EQ(storedLots(*raw, code, false), lot);
}

// What changes a lot without a typed edit marks its list row: a symbol chosen, a material from the tree, a method, an
// added row, the remarks, a lookup. Loading the lot again clears the mark.
TEST_P(AggregateTestForm, ChangesWithoutTypingMarkTheListRow)
{
    auto* f = open();
    const QString lot = f->listCode(2); // 2026-03-02: 1호기, S1 and 25G
    auto choose = [this](const QString& column, const QString& value) {
        answers.dialogs(qctest::popRowChosen(column, value));
    };
    auto click = [f](const QString& name) {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), name, rec);
        emit f->a_gr->ellipsisClicked(rec.Col, rec.Row);
    };
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"symbol", [&] { emit f->d_gr->comboChanged(Grid_ColByName(m(f->d_gr), "AGG_MARK"), 1, 0, "S2"); }},
        {"tree",
         [&] {
             m(f->d_gr).setCurrentCell(4, 1);
             f->TreeChoose(f->TV1, node(f->TV1, 1002));
         }},
        {"method", [&] { f->h_grRadioClick(1, 1, Grid_GetNamed(m(f->a_gr), "G_WMETHOD").isEmpty() ? 1 : 0); }},
        {"row added", [&] { f->SpeedButton2Click(); }},
        {"remarks", [&] { f->Memo1->setPlainText("비 온 뒤 채취"); }},
        {"plant lookup",
         [&] {
             choose("CB_F1", "2호기");
             click("BP_DIV");
         }},
        {"staff lookup",
         [&] {
             choose("MER_CD", "4");
             click("관리자");
         }},
    };
    for (const auto& c : cases) {
        f->Record_Load(lot);
        ASSERT_FALSE(f->currentRowMarked()) << c.what;
        c.act();
        EXPECT_TRUE(f->currentRowMarked()) << c.what;
    }
    f->Record_Load(lot);
    EXPECT_FALSE(f->currentRowMarked());
}

QC_INSTANTIATE_DB_SUITE(AggregateTestForm);

// Every tab of the demo lot as a user sees it; the pictures are kept when asked, so that a change of how the form is
// built can be compared picture by picture.
TEST_P(AggregateTestForm, EveryTabDrawsTheDemoLot)
{
    auto* f = open();
    f->resize(1036, 780);
    ASSERT_FALSE(f->openCode().isEmpty());
    for (QWidget* tab : {f->AdvTabSheet1, f->AdvTabSheet2, f->AdvTabSheet3, f->AdvTabSheet4}) {
        f->AdvPageControl1->setCurrentWidget(tab);
        const QImage shot = f->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        qctest::keepShot(shot, "qcc0005-" + tab->objectName());
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
}

} // namespace

} // namespace plant_aggregate_test_form_test
