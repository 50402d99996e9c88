// The material-weighing inspection on every backend: a record of three weighings made, saved, read back, a weighing
// and the record deleted; a failing save keeps what was typed; the edits that recalculate a weighing; the row delete
// of weighings never saved; a site without records; and the form as it shows a record.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/ItemTree.h"
#include "plant/PAS_QCC_0009_01.h"
#include "plant/core/WeighingCheckRecords.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QLineEdit>

namespace {

const QString kD = "000000000", kS = "00001";

class WeighingCheckForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerWeighingCheckProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        // Tolerances of the demo set: cement ±2 %, water ±1 %, aggregates ±3 %, admixture "-1~2".
        db.exec("UPDATE QM_QCC_0007 SET ERROR_C1 = '2', ERROR_W1 = '1', ERROR_S1 = '3', ERROR_G1 = '3', "
                "ERROR_AD1 = '-1~2' WHERE OPTION_CD = '1'");
    }

    TFQCC_0009_01* open() { return openForm<TFQCC_0009_01>("QCC_0009_01", "재료계량검사", kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static QString at(QcGrid* g, const QString& col, const QString& row)
    {
        return Grid_GetCellByRow(m(g), Grid_ColByName(m(g), col), row);
    }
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
    static void typeNamed(QcGrid* g, const QString& col, const QString& row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col), r = Grid_RowByName(m(g), row);
        ASSERT_GE(c, 0);
        ASSERT_GE(r, 0);
        typeAt(g, c, r, value);
    }
    static void typeHeader(TFQCC_0009_01* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        typeAt(f->a_gr, rec.Col, rec.Row, value);
    }
    static QString header(TFQCC_0009_01* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    // The lookup of a header cell, answered by the row of the list whose column holds the value.
    void lookUpHeader(TFQCC_0009_01* f, const QString& tag, const QString& column, const QString& value)
    {
        answers.dialogs(qctest::popRowChosen(column, value));
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        emit f->a_gr->ellipsisClicked(rec.Col, rec.Row);
    }
    // The weighing row made current (the aggregate and analysis grids show it).
    static void pickRow(TFQCC_0009_01* f, int row) { m(f->d_gr).setCurrentCell(Grid_ColByName(m(f->d_gr), "INSPT_TIME"), row); }
    // A weighing typed in row r: time, design number and code, batch volume.
    static void typeWeighing(TFQCC_0009_01* f, int r, const QString& time, const QString& code, const QString& m3)
    {
        pickRow(f, r);
        type(f->d_gr, "INSPT_TIME", r, time);
        type(f->d_gr, "SERKE_NO", r, "2026-01");
        type(f->d_gr, "SERKE_CD", r, code);
        type(f->d_gr, "M3", r, m3);
    }
    // A new record on the demo option set with three weighings; row 1 also has a weighed cement mass.
    void makeRecord(TFQCC_0009_01* f)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        typeHeader(f, "INSPT_DT", "2026-03-02");
        typeHeader(f, "LOTNO", "L-0302");
        lookUpHeader(f, "OPTION_CD", "OPTION_CD", "1");
        ASSERT_EQ(header(f, "OPTION_CD"), "1");
        typeWeighing(f, 1, "08:30", "1", "2");
        f->SpeedButton3Click();
        typeWeighing(f, 2, "10:15", "2", "");
        f->SpeedButton3Click();
        typeWeighing(f, 3, "13:40", "1", "1.5");
        pickRow(f, 1);
        typeNamed(f->c_gr, "C1", "측정치", "690");
    }
    qcdb::RowSet storedRows(const QString& code) { return plant::weighingCheckRows(*raw, kD, kS, code); }
};

// Three weighings saved through the form read back as typed, in their order and with their codes; a weighing and
// then the record deleted leave nothing behind.
TEST_P(WeighingCheckForm, ThreeWeighingsSavedReadBackAndDeleted)
{
    TFQCC_0009_01* f = open();
    const int listed = f->listCount(); // the demo lot
    makeRecord(f);
    const QString code = f->openCode();
    // Row 1: 343 kg of cement per m3 in a batch of 2 m3; 690 weighed against 686 is +0.6 %, within ±2 %.
    EXPECT_EQ(cell(f->d_gr, "CB1_C1", 1), "343");
    EXPECT_EQ(cell(f->d_gr, "배합비", 1), "25-24-150");
    EXPECT_EQ(at(f->c_gr, "C1", "시방BOM"), "343");
    EXPECT_EQ(at(f->c_gr, "C1", "시방배합"), "686");
    EXPECT_EQ(at(f->c_gr, "C1", "관리오차"), "±2");
    EXPECT_FALSE(at(f->c_gr, "C1", "현장배합").isEmpty());
    EXPECT_FALSE(at(f->c_gr, "C1", "오차").isEmpty());
    EXPECT_TRUE(f->isModified());

    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    qcdb::RowSet rows = storedRows(code);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(QStringList({rows.text(0, "INSPT_TIME"), rows.text(1, "INSPT_TIME"), rows.text(2, "INSPT_TIME")}),
              QStringList({"08:30", "10:15", "13:40"}));
    EXPECT_EQ(QStringList({rows.text(0, "SERKE_CD"), rows.text(1, "SERKE_CD"), rows.text(2, "M3")}),
              QStringList({"1", "2", "1.5"}));
    EXPECT_EQ(rows.text(0, "MS_C1"), "690");
    EXPECT_EQ(rows.text(0, "OPTION_CD"), "1");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(rows.text(i, "SUB_IN_CD").isEmpty()) << i;

    // Read back: the list row, the header and the weighings as saved, nothing modified.
    f->Record_Load(code);
    EXPECT_EQ(header(f, "LOTNO"), "L-0302");
    ASSERT_EQ(m(f->d_gr).rowCount(), 4);
    EXPECT_EQ(cell(f->d_gr, "INSPT_TIME", 2), "10:15");
    EXPECT_EQ(cell(f->d_gr, "배합비", 2), "25-27-150");
    EXPECT_EQ(at(f->c_gr, "C1", "측정치"), "690");
    EXPECT_FALSE(f->isModified());

    // The second weighing deleted: the stored record keeps the other two and nothing is left unsaved.
    m(f->d_gr).setChecked(Grid_ColByName(m(f->d_gr), "삭제"), 2, true);
    MessageBox::clear();
    f->SpeedButton2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    EXPECT_EQ(m(f->d_gr).rowCount(), 3);
    rows = storedRows(code);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(QStringList({rows.text(0, "INSPT_TIME"), rows.text(1, "INSPT_TIME")}), QStringList({"08:30", "13:40"}));
    EXPECT_FALSE(f->isModified());

    // The record deleted with its weighings; the list shows what was there before.
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_TRUE(plant::weighingCheckHeader(*raw, code).isEmpty());
    EXPECT_EQ(storedRows(code).size(), 0);
    EXPECT_EQ(f->listCount(), listed);
    EXPECT_NE(f->openCode(), code);
}

// A save the database refuses: one message, every typed weighing stays on screen and the record stays unsaved.
TEST_P(WeighingCheckForm, FailingSaveShowsOneMessageAndKeepsTheTypedRows)
{
    TFQCC_0009_01* f = open();
    makeRecord(f);
    const QString code = f->openCode();
    qcdb::ProcRegistry::add("QM_QCC_0009_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->currentRowMarked());
    ASSERT_EQ(m(f->d_gr).rowCount(), 4);
    EXPECT_EQ(cell(f->d_gr, "INSPT_TIME", 3), "13:40");
    EXPECT_EQ(cell(f->d_gr, "MS_C1", 1), "690");
    EXPECT_EQ(header(f, "LOTNO"), "L-0302");
    EXPECT_EQ(storedRows(code).size(), 0);
}

// What a committed edit recalculates, and what it refuses.
TEST_P(WeighingCheckForm, EditsRecalculateTheirWeighing)
{
    TFQCC_0009_01* f = open();
    makeRecord(f);
    pickRow(f, 1);
    // The batch volume multiplies the specified mix at once; an admixture keeps two decimals.
    type(f->d_gr, "M3", 1, "2.5");
    EXPECT_EQ(at(f->c_gr, "C1", "시방배합"), "857.5");
    EXPECT_EQ(at(f->c_gr, "AD1", "시방배합"), "5.15");
    // A weighed mass is judged against the field mix already there; 0 weighed of a used slot fails.
    const QString field = at(f->c_gr, "W1", "현장배합");
    ASSERT_FALSE(field.isEmpty());
    typeNamed(f->c_gr, "W1", "측정치", field);
    EXPECT_EQ(at(f->c_gr, "W1", "오차").toDouble(), 0.0);
    EXPECT_EQ(at(f->c_gr, "W1", "현장배합"), field);
    EXPECT_EQ(cell(f->d_gr, "MS_W1", 1), field);
    // A typed code is read as the lookups read it: a trial mix of the design number is not taken.
    pickRow(f, 2);
    type(f->d_gr, "SERKE_NO", 2, "2026-02");
    type(f->d_gr, "SERKE_CD", 2, "1");
    EXPECT_EQ(cell(f->d_gr, "CB1_C1", 2), "");
    EXPECT_EQ(cell(f->d_gr, "배합비", 2), "");
    // A blank code empties the row's mix (the analysis waits for the next calculation).
    pickRow(f, 3);
    ASSERT_EQ(cell(f->d_gr, "CB1_C1", 3), "343");
    type(f->d_gr, "SERKE_CD", 3, "");
    EXPECT_EQ(cell(f->d_gr, "CB1_C1", 3), "");
    EXPECT_EQ(cell(f->d_gr, "CB1_AD1", 3), "");
    EXPECT_EQ(at(f->c_gr, "C1", "시방BOM"), "343");
}

// A number cell refuses other text when its edit is completed, naming the cell; the editor stays open.
TEST_P(WeighingCheckForm, NumberCellsRefuseOtherText)
{
    TFQCC_0009_01* f = open();
    makeRecord(f);
    struct Case
    {
        QcGrid* grid;
        QString col, row; // row: a name (analysis) or a number (weighing rows)
        QString named;
    };
    const Case cases[] = {{f->d_gr, "M3", "1", "1배치용적(㎥)"}, {f->c_gr, "G1", "측정치", "측 정 치(㎏) G1"}};
    for (const Case& c : cases) {
        QcGridModel& g = m(c.grid);
        const int col = Grid_ColByName(g, c.col);
        const int row = c.row.toInt() > 0 ? c.row.toInt() : Grid_RowByName(g, c.row);
        const QString before = g.cellText(col, row);
        c.grid->editCell(col, row);
        auto* edit = qobject_cast<QLineEdit*>(c.grid->editorWidget());
        ASSERT_NE(edit, nullptr) << c.col.toStdString();
        edit->setText("1O");
        MessageBox::clear();
        EXPECT_FALSE(c.grid->commitEdit());
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts()[0].contains(c.named)) << MessageBox::shownTexts()[0].toStdString();
        EXPECT_EQ(g.cellText(col, row), before);
        c.grid->cancelEdit();
    }
}

// Weighings never saved leave the grid without a call of the delete procedure; nothing ticked says so.
TEST_P(WeighingCheckForm, RowsNeverSavedAreDeletedWithoutTheProcedure)
{
    TFQCC_0009_01* f = open();
    makeRecord(f);
    int calls = 0;
    qcdb::ProcRegistry::add("QM_QCC_0009_DEL02_SP", [&calls](qcdb::ProcContext&) -> int {
        ++calls;
        return 0;
    });
    MessageBox::clear();
    f->SpeedButton2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제할 자료가 없습니다!"}));
    const int del = Grid_ColByName(m(f->d_gr), "삭제");
    for (int r = 1; r <= 3; ++r)
        m(f->d_gr).setChecked(del, r, true);
    MessageBox::clear();
    f->SpeedButton2Click();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    // The last row gone, one empty row remains.
    ASSERT_EQ(m(f->d_gr).rowCount(), 2);
    EXPECT_EQ(cell(f->d_gr, "INSPT_TIME", 1), "");
}

// Choosing the option set rewrites every weighing's option and symbols; a weighing added afterwards takes the set's
// design number.
TEST_P(WeighingCheckForm, OptionSetRewritesEveryWeighing)
{
    TFQCC_0009_01* f = open();
    makeRecord(f);
    for (int r = 1; r <= 3; ++r)
        type(f->d_gr, "LBL_CEMENT1", r, "X");
    lookUpHeader(f, "OPTION_CD", "OPTION_CD", "1");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(cell(f->d_gr, "OPTION_CD", r), "1") << r;
        EXPECT_EQ(cell(f->d_gr, "LBL_CEMENT1", r), "C") << r;
        EXPECT_EQ(cell(f->d_gr, "LBL_AD1", r), "AD") << r;
    }
    EXPECT_EQ(m(f->d_gr).currentRow(), 1);
    f->SpeedButton3Click();
    EXPECT_EQ(cell(f->d_gr, "SERKE_NO", 4), "2026-01");
    EXPECT_EQ(cell(f->d_gr, "OPTION_CD", 4), "1");
}

// A site without records: an empty list of count 0, and nothing to type in until a new record.
TEST_P(WeighingCheckForm, SiteWithoutRecordsWaitsForANewOne)
{
    // The demo records (if any) belong to the demo site: this form opens on another one.
    TFQCC_0009_01* f = openForm<TFQCC_0009_01>("QCC_0009_01", "재료계량검사", kD, "00009");
    EXPECT_EQ(f->listCount(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{f->a_gr, f->d_gr, f->e_gr, f->c_gr, f->Memo1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// The form with a record open, as a picture (QC_SCREENSHOT_DIR).
TEST_P(WeighingCheckForm, ScreenshotWithARecordOpen)
{
    TFQCC_0009_01* f = open();
    f->resize(1400, 900);
    makeRecord(f);
    f->Btn_SaveClick();
    pickRow(f, 1);
    const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR");
    const QImage shot = f->grab().toImage();
    EXPECT_GT(shot.width(), 0);
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(dir + QString("/weighing_check_%1.png").arg(QString::fromStdString(GetParam()))));
    }
}

QC_INSTANTIATE_DB_SUITE(WeighingCheckForm);

} // namespace
