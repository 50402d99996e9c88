/*
 * Works the product standards form, the sieve grading form and the help form through their
 * widgets, then checks tables, cell rules or files. In the product forms an edit goes into the
 * grid model, its row is marked as changed, and a node change or the save button writes it; raw
 * then reads the stored value. Message box answers are queued before the action that asks, because
 * the question is answered inside that call. The help test also redirects the global ExePath and
 * CurrentDataSource, which its form reads for its notes, backup folder and file name.
 */
#include "MasterFormFixture.h"
#include "common/CellRules.h"
#include "common/DataModuleTest.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/TFB_PVXHELP.h"
#include "master/TFB_QMPROD.h"
#include "master/TFB_QMPROD_SIEVE.h"
#include "master/core/Backup.h"
#include "master/core/Customers.h"
#include "qcdb/core/Cp949.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>

namespace master_product_standards_form_test {

namespace {

using qctest::grab;

class ProductFormsTest : public qctest::MasterFormTest
{
protected:
    // The name differs from the other suites' XML folders, so their files do not mix.
    QString xmlFolder() const override { return "product_xml"; }
    int formHeight() const override { return 600; }
};

TEST_P(ProductFormsTest, AnotherNodeWithUnsavedEditsAsksFirst)
{
    TFB_QMPROD form;
    context(form);
    QTreeWidget* tree = form.Trees->visibleTree();
    ASSERT_TRUE(tree->currentItem());
    QcGridModel& a = *form.a_gr->model();
    ASSERT_GE(a.rowCount(), 5);
    grab(&form, "TFB_QMPROD");
    form.AdvPageControl1->setCurrentIndex(1);
    grab(&form, "TFB_QMPROD_2");
    form.AdvPageControl1->setCurrentIndex(0);

    // Rows are looked up by name, here the product code, the same 4 that the query at the end uses
    // as PROD_CD.
    const int row = Grid_RowByName(a, "4");
    Grid_SetCellByCol(a, "SLUMP", row, "150±20");
    // Writing through the model bypasses the cell editor, so the test sets the changed mark
    // itself; in the grading test commitEdit sets it.
    a.setChangedMark(row, true);
    QTreeWidgetItem* first = tree->currentItem();
    QTreeWidgetItem* other = tree->itemBelow(first);
    ASSERT_TRUE(other);

    // Cancel: the node and the edit stay.
    MessageBox::presetAnswers({MessageBox::Cancel});
    // The selection change itself raises the question. On Cancel the form has to put the tree back
    // on the first node, or the grid would show one node's rows under another's name.
    tree->setCurrentItem(other);
    EXPECT_EQ(tree->currentItem(), first);
    EXPECT_EQ(Grid_GetCellByCol(a, "SLUMP", row), "150±20");

    // Yes: saved, then the other node is shown.
    MessageBox::presetAnswers({MessageBox::Yes, MessageBox::Ok});
    // Two answers are queued: Yes to the save question, and Ok for the box that follows it.
    tree->setCurrentItem(other);
    EXPECT_EQ(tree->currentItem(), other);
    EXPECT_EQ(
        raw->scalar("SELECT TESTITEM_ST FROM QMPROD_TESTITEM WHERE PROD_CD = 4 AND TESTITEM_CD = 'SLUMP'").toString(),
        "150±20");
}

TEST_P(ProductFormsTest, GradingFormLoadsAndSaves)
{
    TFB_QMPROD_SIEVE form;
    context(form);
    QcGridModel& g = *form.a_gr->model();
    const int row = Grid_RowByName(g, "3");
    ASSERT_GE(row, 1);
    EXPECT_EQ(Grid_GetCellByCol(g, "0100", row), "90-100");
    grab(&form, "TFB_QMPROD_SIEVE");

    // The limit editor splits the cell into its two edits; a lower limit alone is stored as one number.
    const int limit = Grid_ColByName(g, "0120");
    // The editor opens on the limits 20 and 55, the lower in Edit3 and the upper in Edit4. With 90
    // typed and the upper one cleared, commitEdit leaves plain 90 in the cell and marks the row.
    form.a_gr->editCell(limit, row);
    ASSERT_TRUE(form.a_gr->isEditing());
    EXPECT_EQ(form.Edit3->text(), "20");
    EXPECT_EQ(form.Edit4->text(), "55");
    form.Edit3->setText("90");
    form.Edit4->clear();
    ASSERT_TRUE(form.a_gr->commitEdit());
    EXPECT_EQ(g.cellText(limit, row), "90");
    EXPECT_TRUE(g.changedMark(row));
    // A sieve has two columns, a tick named with the CUYN_ prefix and the limits under the bare
    // sieve code; both are set for 0110 before saving.
    g.setChecked(Grid_ColByName(g, "CUYN_0110"), row, true);
    Grid_SetCellByCol(g, "0110", row, "50-80");
    g.setChangedMark(row, true);
    EXPECT_TRUE(form.SpeedButton3Click());
    // The range typed as 50-80 is split on saving, and its upper part, 80, lands in MAX_SIEVE.
    EXPECT_EQ(raw->scalar("SELECT MAX_SIEVE FROM QMPROD_SIEVE WHERE PROD_CD = 3 AND SIEVE_CD = '0110'").toString(),
              "80");
    // A limit without a range is saved to both columns: the cell 90 becomes MIN_SIEVE 90 and
    // MAX_SIEVE 90.
    EXPECT_EQ(raw->scalar("SELECT MIN_SIEVE || '/' || MAX_SIEVE FROM QMPROD_SIEVE WHERE PROD_CD = 3 AND SIEVE_CD = "
                          "'0120'")
                  .toString(),
              "90/90");
}

// What each cell of the product grids is: on a product's row its in-use tick and its standards (or each sieve's tick
// and limits) are typed, the product's names are not; nothing is shaded; Enter on a limit opens its two edits.
TEST_P(ProductFormsTest, CellsOfTheProductRowsAreTypedAsTheirStandards)
{
    struct Case
    {
        const char* column;
        const char* row;
        const char* rule;
    };
    // A failed ASSERT leaves only this lambda, so the rest of that list is skipped while the test
    // goes on; the trace names the cell that failed.
    auto check = [](QcGrid* grid, const QList<Case>& cases) {
        const QcGridModel& g = *grid->model();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.column << " " << c.row);
            const int col = Grid_ColByName(g, QString::fromUtf8(c.column));
            // An empty row name means row 0, the heading row.
            const int row = *c.row ? Grid_RowByName(g, QString::fromUtf8(c.row)) : 0;
            ASSERT_GE(col, 0);
            ASSERT_GE(row, 0);
            EXPECT_EQ(qctest::cellRule(grid, col, row), QString::fromUtf8(c.rule));
        }
    };
    {
        TFB_QMPROD form;
        context(form);
        // The rule depends on the row as well as the column: SLUMP is typed on product 4 but fixed
        // on the heading and on the UNIT row.
        check(form.a_gr, {{"PRODG_NM", "4", "fixed"},
                          {"PROD_NM", "4", "locked text"},
                          {"UYN", "4", "typed check"},
                          {"SLUMP", "4", "typed text"},
                          {"SLUMP", "", "fixed"},
                          {"SLUMP", "UNIT", "fixed"}});
    }
    TFB_QMPROD_SIEVE form;
    context(form);
    check(form.a_gr, {{"PROD_NM", "3", "fixed"},
                      {"UYN", "3", "fixed"},
                      {"CUYN_0110", "3", "typed check"},
                      {"0120", "3", "typed custom"},
                      {"0120", "", "fixed"}});
    QcGridModel& g = *form.a_gr->model();
    const int limit = Grid_ColByName(g, "0120"), row = Grid_RowByName(g, "3");
    g.setCurrentCell(limit, row);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the editor's state can be checked on the
    // next line.
    QApplication::sendEvent(form.a_gr, &enter);
    EXPECT_TRUE(form.a_gr->isEditing());
    // Enter has to open the editor in place; a move to the next cell would put the typed limits on
    // another sieve or product.
    EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(limit, row));
    form.a_gr->cancelEdit();
}

TEST_P(ProductFormsTest, HelpFormShowsNotesAndReportsMissingHelp)
{
    QTemporaryDir dir;
    const QString oldExe = ExePath;
    // The trailing slash is needed because file names are appended to ExePath directly.
    ExePath = dir.path() + "/";
    QFile notes(ExePath + "UPDATE.TXT");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // The notes are written in CP949, the encoding the form is expected to read. Two headings
    // starting with ♣ make three entries in the combo box: the whole text first, then one for each
    // heading.
    notes.write(
        qcdb::toCp949(QStringLiteral("♣ 2026-03-02 업데이트\r\n거래처 찾기 개선\r\n♣ 2026-02-10\r\n백업 추가\r\n")));
    notes.close();
    // The folder must exist before the form opens, since Backup_DefaultFolder picks NAVQC_DBBACK
    // only when it is there.
    QDir().mkpath(ExePath + "NAVQC_DBBACK");
    const QString oldSource = CurrentDataSource;
    CurrentDataSource = "PLANT";
    // A failed ASSERT returns from the test at once; the guard puts the data source back on that
    // path too.
    const auto restoreSource = qScopeGuard([&] { CurrentDataSource = oldSource; });
    {
        TFB_PVXHELP form;
        context(form);
        grab(&form, "TFB_PVXHELP");
        EXPECT_EQ(form.ComboBox1->count(), 3);
        form.ComboBox1->setCurrentIndex(1);
        EXPECT_TRUE(form.WebBrowser1->toPlainText().contains("거래처 찾기 개선"));
        form.AdvPageControl1->setCurrentIndex(1);
        grab(&form, "TFB_PVXHELP_2");
        form.AdvPageControl1->setCurrentIndex(2);
        EXPECT_EQ(form.B_PATH->text(), ExePath + "NAVQC_DBBACK");
        EXPECT_EQ(form.B_FNAME->text(), Backup_DefaultFileName(QDate::currentDate(), CurrentDataSource));
        form.BackupClick();
        EXPECT_EQ(form.StatusLabel->text(), "백업이 완료되었습니다");
        EXPECT_EQ(form.ProgressBar1->value(), form.ProgressBar1->maximum()); // the bar agrees with the message
        EXPECT_TRUE(QFile::exists(ExePath + "NAVQC_DBBACK/" + form.B_FNAME->text()));
        grab(&form, "TFB_PVXHELP_3");

        // An archive already there is replaced only when the user says so.
        const QString archive = ExePath + "NAVQC_DBBACK/" + form.B_FNAME->text();
        QFile other(archive);
        // Plain text takes the archive's place, so its content tells whether the file was kept or
        // replaced.
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write("another database's backup");
        other.close();
        MessageBox::clear();
        // The label still shows the success text of the first backup; once cleared, an empty label
        // after No means that no second backup reported success.
        form.StatusLabel->clear();
        MessageBox::presetAnswers({MessageBox::No});
        form.BackupClick();
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts()[0].contains("같은 이름의 백업 파일이 있습니다"));
        EXPECT_TRUE(form.StatusLabel->text().isEmpty());
        QFile kept(archive);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("another database's backup"));
        kept.close();
        MessageBox::clear();
        MessageBox::presetAnswers({MessageBox::Yes});
        form.BackupClick();
        EXPECT_EQ(form.StatusLabel->text(), "백업이 완료되었습니다");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Zip files start with the letters PK, which the plain text put there above does not.
        EXPECT_TRUE(kept.read(2) == "PK") << "the zip archive took its place";
        kept.close();

        MessageBox::clear();
        form.HelpClick("도움말사용방법", ".edp");
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts()[0].endsWith(" 도움말 파일이 없습니다."));
        // The file is there but the player is not.
        QDir().mkpath(ExePath + "HELP");
        // An empty file is enough, as only its presence matters here; the temporary QFile closes
        // at the end of the statement.
        QFile(ExePath + "HELP/도움말사용방법.edp").open(QIODevice::WriteOnly);
        MessageBox::clear();
        form.HelpClick("도움말사용방법", ".edp");
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts()[0].contains("EduBoardPlayer.exe"));
    }
    ExePath = oldExe;
}

QC_INSTANTIATE_DB_SUITE(ProductFormsTest);

} // namespace

} // namespace master_product_standards_form_test
