// The shipping program's day plan edited in place (TFQCC_0001_01) on year files laid as SQLite files named by the
// year rule (SHIP2026.GDB with the concrete class, SHIP2025.GDB without): the day read, only changed rows written, the
// day question's answers, tab return over unsaved rows, the set number's blend materials, a row gone from the plan, a
// failing save, and the year switch.
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/DbAlias.h"
#include "shipping/erpplan/PAS_QCC_0001_01.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "shipping/erpplan/TFPOPUP_GDB.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

namespace shipping_chulhacr_day_form_test {

namespace {

// Runs the day plan form against real SQLite year files in a scratch directory and compares what
// its grid shows with what a second connection finds stored. A test opens the form on a
// handed-over day, acts on it through the typing and calendar helpers, then reads the grid, the
// change marks, the shown messages and the file. Answers to message boxes and dialogs are queued
// before the action that raises them, because the action runs straight through them. Changes by
// the other program are made by short-lived connections to the same file, so they must come after
// the form has read its rows to count as made meanwhile.
const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");
const QString kDay = QStringLiteral("2026-03-10");
const QString kNextDay = QStringLiteral("2026-03-11");

// Keeps the year files, the alias file's target and HonJeryo.cfg together in one directory. The
// alias names only the 2026 file, so a test on a 2025 day also shows that the form finds the file
// from the day's year.
class ChulhacrDayForm : public qctest::FormFixture
{
protected:
    void SetUp() override
    {
        // The skip returns before the base fixture is set up, and TearDown runs after a skip too,
        // which is why it tests the same parameter.
        if (GetParam() != "SQLite")
            GTEST_SKIP() << "the year files are SQLite files here; Firebird's are tried by the data module's suite";
        FormFixture::SetUp();
        m_dir = qctest::tempDir() + "/zemo-plan";
        // A directory left by an earlier test must go first: yearFile() builds the tables only
        // where they are lacking, so old rows would stay and the ALTER TABLE below would meet a
        // column that already exists.
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        {
            // The block ends the connection before any form opens the file.
            auto ship = yearFile("2026");
            // Only the 2026 file gets these two columns. The 2025 file comes from the same script
            // without them, and that difference is what the column width checks rely on.
            ship->exec("ALTER TABLE CHULHACR ADD CON_GB VARCHAR(30)");
            ship->exec("ALTER TABLE CHULHACR ADD AIR_GM VARCHAR(20)");
            // Plan numbers 1 to 3 land in grid rows 1 to 3 under the heading row, so for this day
            // the tests use one number for both.
            for (int no : {1, 2, 3})
                ship->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, PANMEACHER, SETMARKNUM, MARKNUM, HONJERYO1, "
                           "CIMENT1, CON_GB) VALUES (?, ?, ?, '0100', '2301', 'FA', 'OPC', '보통콘크리트')",
                           {kDay, no, QStringLiteral("거래처%1").arg(no)});
            // Gives the calendar a second day to mark and the day switch somewhere to go.
            ship->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, SETMARKNUM) VALUES (?, 1, '0500')", {kNextDay});
            // The blend pair is the reverse of what the plan rows start with: a row holding FA and
            // no second material becomes GGBS and FA once a set number such as 0250 falls in this
            // range.
            ship->exec("INSERT INTO HONJERYO_KIJUN (MARKNUM1, MARKNUM2, HONJERYO1, HONJERYO2) "
                       "VALUES ('0200', '0299', 'GGBS', 'FA')");
            ship->exec("INSERT INTO CIMENT_KIJUN (CIMENTCODE, CIMENT1, CIMENT2) VALUES ('01', 'SRC', 'SLAG')");
        }
        {
            // Plan number 7 does not occur in the 2026 file, so finding it proves that the 2025
            // file was read.
            auto old = yearFile("2025");
            old->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, SETMARKNUM, HONJERYO1) VALUES ('2025-12-01', 7, "
                      "'0100', 'FA')");
        }
        // The text reaches the disk when this object goes out of scope at the end of SetUp, before
        // a test body opens a form.
        QFile ini(TERPSetData::aliasFilePath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[ZEMOGDB]\nConnection=Provider=SQLite;Data Source=" + m_dir + "/SHIP2026.GDB\n").toUtf8());
    }
    void TearDown() override
    {
        if (GetParam() == "SQLite")
            FormFixture::TearDown();
    }
    // Each call opens a connection of its own, owned by the caller. In a line like
    // yearFile("2026")->exec(...) it lives for that one statement and so acts as another program
    // working on the file.
    std::unique_ptr<qcdb::QcDatabase> yearFile(const QString& year)
    {
        QString error;
        auto ship = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + m_dir + "/SHIP" + year + ".GDB", &error);
        EXPECT_TRUE(ship) << error.toStdString();
        // No columns means the table is not there yet. The script runs only then, so later calls
        // find the rows as they were left.
        if (ship && ship->serverColumns("CHULHACR").isEmpty())
            ship->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
        return ship;
    }
    // Reads past the form, through a fresh connection, so a value typed but not saved does not
    // appear here. The column name is put into the SQL text because a name cannot be bound; the
    // day and number are bound.
    QString stored(const QString& day, int no, const char* column, const QString& year = "2026")
    {
        return yearFile(year)
            ->scalar(QStringLiteral("SELECT %1 FROM CHULHACR WHERE CREATEDAY = ? AND DISPLAYNO = ?")
                         .arg(QString::fromLatin1(column)),
                     {day, no})
            .toString();
    }
    TFQCC_0001_01* open(const QString& day = kDay)
    {
        auto* f = new TFQCC_0001_01;
        // The day has to be in the label before the form is shown, since showing it is what reads
        // the day.
        f->Temp_SerkeDt_Label->setText(day);
        showForm(f, QStringLiteral("QCC_0001_01"), QStringLiteral("영업출하예정표"), kD, kS);
        // The dispatch status form opened from here is expected to carry this module code on.
        f->MyModuleCd = QStringLiteral("PVX");
        return f;
    }
    // Row 0 is the heading and plan rows start at 1. Columns are found by name, so their order in
    // the grid does not matter.
    static QString cell(TFQCC_0001_01* f, const char* column, int row)
    {
        return Grid_GetCellByCol(*f->b_gr->model(), QString::fromLatin1(column), row);
    }
    // A value typed into a cell: written and validated as the grid's editor does.
    static void type(TFQCC_0001_01* f, const char* column, int row, const QString& value)
    {
        QcGridModel& g = *f->b_gr->model();
        const int col = Grid_ColByName(g, QString::fromLatin1(column));
        g.setCellText(col, row, value);
        emit f->b_gr->cellChanged(col, row);
    }
    static void chooseDay(TFQCC_0001_01* f, const QString& day)
    {
        // Column 2 of row 0 in the upper grid is the day cell. The calendar is opened on it first,
        // as a user would, and the day is chosen afterwards.
        f->PCalendar1->openAt(f->a_gr, 2, 0);
        f->PCalendar1->chooseDay(QDate::fromString(day, "yyyy-MM-dd"));
    }
    // The shipping program holds the day's rows: every update of them fails with its text.
    void holdRows()
    {
        // RAISE(ABORT) undoes the statement and hands its text back as the error. Inserts and
        // deletes still pass. The trigger is part of the file, so it also stops a form that is
        // already open, and it stays until it is dropped.
        yearFile("2026")->exec("CREATE TRIGGER CHULHACR_HELD BEFORE UPDATE ON CHULHACR "
                               "BEGIN SELECT RAISE(ABORT, 'rows held by the shipping program'); END");
    }

    QString m_dir;
};

TEST_P(ChulhacrDayForm, ShowsTheHandedOverDayOfItsYearFile)
{
    TFQCC_0001_01* f = open();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->orderDay(), kDay);
    // Three plan rows and the heading.
    ASSERT_EQ(f->b_gr->model()->rowCount(), 4);
    EXPECT_EQ(cell(f, "PANMEACHER", 3), "거래처3");
    EXPECT_EQ(cell(f, "CON_GB", 1), "보통콘크리트");
    EXPECT_GT(f->b_gr->model()->colWidth(Grid_ColByName(*f->b_gr->model(), "CON_GB")), 0);
    EXPECT_TRUE(f->b_gr->isEnabled());
    EXPECT_FALSE(f->isModified());
    // The day after the one shown is marked as well, because it has a row in the same month.
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2026, 3, 11)));
    EXPECT_TRUE(QFile::exists(m_dir + "/HonJeryo.cfg")) << "the basis file is made beside the year file";
    EXPECT_EQ(f->ComboBox1->currentIndex(), 0);

    qctest::grab(f, "interbase-plan-day", {1400, 400});
}

TEST_P(ChulhacrDayForm, WithoutTheShippingProgramsAliasNothingIsRead)
{
    // Opening for writing empties the file, so the section written by SetUp is gone and only an
    // alias of another name remains.
    QFile ini(TERPSetData::aliasFilePath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TARVOERPPRO]\nConnection=Provider=SQLite;Data Source=erp.db\n");
    // The file object is still in scope when the form opens, so the text must be flushed by
    // closing it here.
    ini.close();
    TFQCC_0001_01* f = open();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"출하관리 프로그램이 없습니다. 출하자료를 가져올수 없습니다."});
    EXPECT_EQ(f->orderDay(), kDay);
    EXPECT_EQ(cell(f, "DISPLAYNO", 1), "");
    EXPECT_FALSE(f->b_gr->isEnabled());
}

TEST_P(ChulhacrDayForm, ADayWithoutRowsShowsOneEmptyDisabledRow)
{
    TFQCC_0001_01* f = open(QStringLiteral("2026-04-01"));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    // The heading and one blank row: a day without data still keeps a row under the heading.
    EXPECT_EQ(f->b_gr->model()->rowCount(), 2);
    EXPECT_EQ(cell(f, "DISPLAYNO", 1), "");
    EXPECT_FALSE(f->b_gr->isEnabled());
    EXPECT_FALSE(f->isModified());
}

TEST_P(ChulhacrDayForm, SavesOnlyTheChangedRows)
{
    TFQCC_0001_01* f = open();
    // Meanwhile the shipping program changes row 1: the editor's save must not write it back.
    yearFile("2026")->exec("UPDATE CHULHACR SET HONJERYO1 = 'SF' WHERE CREATEDAY = ? AND DISPLAYNO = 1", {kDay});
    type(f, "CIMENT1", 2, "SRC");
    type(f, "SETMARKNUM", 3, ""); // a cleared set number keeps the stored one
    type(f, "HONJERYO2", 3, "SLAG");
    EXPECT_TRUE(f->isModified());
    // The marks decide what is written. Row 1 has none, so the SF stored meanwhile survives;
    // writing all rows would put back the FA this form had read.
    EXPECT_FALSE(f->b_gr->model()->changedMark(1));
    EXPECT_TRUE(f->b_gr->model()->changedMark(2));
    // Row 0 of the upper grid carries the mark for the day as a whole, set while some plan row is
    // unsaved.
    EXPECT_TRUE(f->a_gr->model()->changedMark(0));
    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored(kDay, 1, "HONJERYO1"), "SF");
    EXPECT_EQ(stored(kDay, 2, "CIMENT1"), "SRC");
    // The grid cell was emptied, yet the save succeeds and the file still holds 0100, while the
    // other edit of the same row is written.
    EXPECT_EQ(stored(kDay, 3, "SETMARKNUM"), "0100");
    EXPECT_EQ(stored(kDay, 3, "HONJERYO2"), "SLAG");
    EXPECT_FALSE(f->b_gr->model()->changedMark(2));
    EXPECT_FALSE(f->a_gr->model()->changedMark(0));
}

TEST_P(ChulhacrDayForm, AYearFileWithoutTheConcreteClassNeitherShowsNorWritesIt)
{
    TFQCC_0001_01* f = open(QStringLiteral("2025-12-01"));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    QcGridModel& g = *f->b_gr->model();
    // A width of 0 is how a column the file lacks is hidden. It remains in the grid, so it can
    // still be looked up by name.
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "CON_GB")), 0);
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "AIR_GM")), 0);
    // Here grid row 1 holds plan number 7, so the save has to go by the plan number and not by the
    // row's position.
    type(f, "HONJERYO1", 1, "GGBS");
    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("2025-12-01", 7, "HONJERYO1", "2025"), "GGBS");

    // Back to a year with the columns: they are shown again at their widths.
    chooseDay(f, kDay);
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "CON_GB")), 120);
}

TEST_P(ChulhacrDayForm, ASetNumberTypedUnderTheSetNumberBasisTakesItsRangesBlendMaterials)
{
    const struct
    {
        int basis;
        const char* setNo;
        const char* blend1;
        const char* blend2;
    } cases[] = {
        {0, "0250", "GGBS", "FA"}, // inside 0200 … 0299
        {0, "0900", "FA", ""},     // no range: only the set number changes
        {1, "0250", "FA", ""},     // under the design-number basis nothing is looked up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setNo) + " basis " + std::to_string(c.basis));
        // A new form for each case reads the stored FA again, because the edit of the case before
        // was never saved.
        TFQCC_0001_01* f = open();
        // Set in every case and before typing: the lookup happens when the set number changes, and
        // the basis should not depend on what HonJeryo.cfg holds.
        f->ComboBox1->setCurrentIndex(c.basis);
        type(f, "SETMARKNUM", 2, c.setNo);
        EXPECT_EQ(cell(f, "SETMARKNUM", 2), c.setNo);
        EXPECT_EQ(cell(f, "HONJERYO1", 2), c.blend1);
        EXPECT_EQ(cell(f, "HONJERYO2", 2), c.blend2);
        EXPECT_EQ(cell(f, "HONJERYO1", 1), "FA") << "another row is not touched";
    }
}

TEST_P(ChulhacrDayForm, AnotherDayAsksAboutUnsavedRowsFirst)
{
    const struct
    {
        const char* name;
        int answer;
        bool failingSave;
        QString dayAfter;
        QString storedAfter;
        bool editKept;
    } cases[] = {
        {"Cancel", MessageBox::Cancel, false, kDay, "OPC", true},
        {"No", MessageBox::No, false, kNextDay, "OPC", false},
        {"Yes", MessageBox::Yes, false, kNextDay, "SRC", false},
        {"Yes, the save failing", MessageBox::Yes, true, kDay, "OPC", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger has to go before the reset on the next line, which is itself an update and
        // would be refused while it stands.
        yearFile("2026")->exec("DROP TRIGGER IF EXISTS CHULHACR_HELD");
        yearFile("2026")->exec("UPDATE CHULHACR SET CIMENT1 = 'OPC'"); // what the case before may have saved
        TFQCC_0001_01* f = open();
        // Drops whatever opening the form may have shown, so the counts below cover the day change
        // alone.
        MessageBox::clear();
        if (c.failingSave)
            holdRows();
        type(f, "CIMENT1", 1, "SRC");
        answers.boxes({c.answer});
        chooseDay(f, kNextDay);
        ASSERT_FALSE(MessageBox::shown().isEmpty());
        EXPECT_EQ(MessageBox::shown().first().text, "변경된 자료가 있습니다\n\r저장하시겠습니까");
        EXPECT_EQ(MessageBox::shown().first().caption, "자료저장");
        EXPECT_EQ(f->orderDay(), c.dayAfter);
        EXPECT_EQ(stored(kDay, 1, "CIMENT1"), c.storedAfter);
        if (c.failingSave) {
            // One message for the failure, with the provider's text; the day and its edit stay, still unsaved.
            ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
            EXPECT_TRUE(MessageBox::shown()[1].text.startsWith("저장실패!\n"));
            EXPECT_TRUE(MessageBox::shown()[1].text.contains("rows held by the shipping program"));
        } else {
            EXPECT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        }
        EXPECT_EQ(f->isModified(), c.editKept);
        // After a switch the cell belongs to the next day's row, which the reset above has set to
        // OPC. SRC can therefore only be seen when the day and its edit were kept.
        EXPECT_EQ(cell(f, "CIMENT1", 1) == "SRC", c.editKept);
    }
}

TEST_P(ChulhacrDayForm, ASaveThatFailsShowsOneMessageAndKeepsTheInput)
{
    TFQCC_0001_01* f = open();
    type(f, "HONJERYO1", 2, "GGBS");
    // The mark compares the cell with the value that was read, not with the fact of typing: FA to
    // GGBS and back to FA leaves nothing to save.
    type(f, "HONJERYO1", 2, "FA");
    EXPECT_FALSE(f->isModified()) << "back to what was read: nothing to save";
    EXPECT_FALSE(f->b_gr->model()->changedMark(2));

    holdRows();
    type(f, "HONJERYO1", 2, "GGBS");
    f->Btn_Save->click();
    // The save button asks nothing first, so the single message is the failure itself.
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().first().startsWith("저장실패!\n"));
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("rows held by the shipping program"));
    EXPECT_EQ(cell(f, "HONJERYO1", 2), "GGBS");
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->b_gr->model()->changedMark(2));
    EXPECT_EQ(stored(kDay, 2, "HONJERYO1"), "FA");

    // Closing asks; Yes fails again: the form stays, saying why it could not close.
    answers.boxes({MessageBox::Yes});
    // The trigger still holds the rows, so the save chosen by Yes fails and the close is refused.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
}

TEST_P(ChulhacrDayForm, TabReturnKeepsUnsavedRowsAndAHandedOverDayAsksFirst)
{
    TFQCC_0001_01* f = open();
    type(f, "CIMENT2", 1, "SLAG");
    yearFile("2026")->exec("UPDATE CHULHACR SET PANMEACHER = '새거래처' WHERE CREATEDAY = ? AND DISPLAYNO = 1", {kDay});
    // The label still names the day on screen, so this is a plain return to the tab and not a
    // request for another day.
    f->MyFormCurrenDataLoad();
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << "a tab return asks nothing";
    EXPECT_EQ(cell(f, "CIMENT2", 1), "SLAG");
    EXPECT_EQ(cell(f, "PANMEACHER", 1), "거래처1") << "nothing is read over the unsaved rows";

    // The day plan hands over another day: asked first, and Cancel keeps everything.
    f->Temp_SerkeDt_Label->setText(kNextDay);
    answers.boxes({MessageBox::Cancel});
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"변경된 자료가 있습니다\n\r저장하시겠습니까"});
    EXPECT_EQ(f->orderDay(), kDay);
    EXPECT_EQ(cell(f, "CIMENT2", 1), "SLAG");

    // Without unsaved rows a tab return reads the day again.
    f->Temp_SerkeDt_Label->setText(kDay);
    answers.boxes({MessageBox::No});
    // The second cement was empty when read, so clearing it brings the row back to its read state.
    // The reload then goes ahead and picks up the customer name changed above.
    type(f, "CIMENT2", 1, "");
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(cell(f, "PANMEACHER", 1), "새거래처");
}

TEST_P(ChulhacrDayForm, ARowGoneFromThePlanIsNamedAndKeepsItsChange)
{
    TFQCC_0001_01* f = open();
    type(f, "CIMENT1", 1, "SRC");
    type(f, "CIMENT1", 2, "SRC");
    // Deleted after the form has read and edited the row, so its update finds nothing to change.
    // Row 1 is still written in the same save.
    yearFile("2026")->exec("DELETE FROM CHULHACR WHERE CREATEDAY = ? AND DISPLAYNO = 2", {kDay});
    f->Btn_Save->click();
    // Lets queued events run before the messages are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("예정No: 2"));
    EXPECT_EQ(stored(kDay, 1, "CIMENT1"), "SRC");
    EXPECT_EQ(cell(f, "CIMENT1", 2), "SRC");
    EXPECT_TRUE(f->isModified()) << "the row that was not written is still unsaved";
    EXPECT_FALSE(f->b_gr->model()->changedMark(1));
    EXPECT_TRUE(f->b_gr->model()->changedMark(2));
    // One row still unsaved is enough to keep the day marked.
    EXPECT_TRUE(f->a_gr->model()->changedMark(0));
}

TEST_P(ChulhacrDayForm, AYearWithoutAFileKeepsTheDayShown)
{
    TFQCC_0001_01* f = open();
    type(f, "CIMENT1", 1, "SRC");
    answers.boxes({MessageBox::No});
    chooseDay(f, QStringLiteral("2024-05-02"));
    // The first message is the question about unsaved rows, the second this one. Answering No does
    // not drop the edit when the switch fails: the save further down still writes SRC. value(1)
    // gives an empty text if there is no second message, so the check fails instead of reading
    // past the list.
    EXPECT_EQ(MessageBox::shownTexts().value(1), "2024년 데이타가 없습니다.");
    EXPECT_EQ(f->orderDay(), kDay);
    EXPECT_EQ(cell(f, "PANMEACHER", 1), "거래처1");

    // Paging the calendar to a month of 2025 marks it from the 2025 file; the rows shown are still saved into their
    // own year's file.
    MessageBox::clear();
    f->ChulhacrMonth_MarkDays("2025-12");
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2025, 12, 1)));
    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored(kDay, 1, "CIMENT1"), "SRC");
}

TEST_P(ChulhacrDayForm, PickersWriteTheRowAndTheBasis)
{
    TFQCC_0001_01* f = open();
    QcGridModel& g = *f->b_gr->model();
    // The blend materials: the basis chosen in the dialog is kept in HonJeryo.cfg and shown on the form.
    answers.dialogs([](QDialog* d) {
        auto* pop = qobject_cast<TFPOPUP_GDB*>(d);
        // isVisibleTo() tells whether the panel would show once the dialog does, so it can be
        // asked before the dialog is on screen. An unexpected dialog is rejected, and the cell
        // checks then fail.
        if (!pop || !pop->Panel1->isVisibleTo(pop))
            return int(QDialog::Rejected);
        pop->ComboBox1->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    // The click is on the second material, yet the pick fills both columns from the chosen basis
    // row.
    f->b_grEllipsClick(Grid_ColByName(g, "HONJERYO2"), 1);
    EXPECT_EQ(cell(f, "HONJERYO1", 1), "GGBS");
    EXPECT_EQ(cell(f, "HONJERYO2", 1), "FA");
    EXPECT_EQ(f->ComboBox1->currentIndex(), 1);
    QFile cfg(m_dir + "/HonJeryo.cfg");
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_EQ(cfg.readAll().trimmed(), "1");

    // The cement types, without the basis panel.
    answers.dialogs([](QDialog* d) {
        auto* pop = qobject_cast<TFPOPUP_GDB*>(d);
        return pop && !pop->Panel1->isVisibleTo(pop) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    f->b_grEllipsClick(Grid_ColByName(g, "CIMENT1"), 2);
    EXPECT_EQ(cell(f, "CIMENT1", 2), "SRC");
    EXPECT_EQ(cell(f, "CIMENT2", 2), "SLAG");

    // The concrete class from the lookup popup; the cursor goes on to the next row, and stays in the last.
    answers.dialogs(qctest::popRowChosen("CON_GB", "고강도콘크리트"));
    const int con = Grid_ColByName(g, "CON_GB");
    f->b_grEllipsClick(con, 2);
    // The pick was made in row 2 and the cursor moved on to 3. The next pick is made in row 3, the
    // last, and the cursor stays there.
    EXPECT_EQ(g.currentRow(), 3);
    f->b_grEllipsClick(con, 3);
    EXPECT_EQ(cell(f, "CON_GB", 3), "고강도콘크리트");
    EXPECT_EQ(g.currentRow(), 3);
    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    // One save writes the picks of all three rows, each read back from the file.
    EXPECT_EQ(stored(kDay, 3, "CON_GB"), "고강도콘크리트");
    EXPECT_EQ(stored(kDay, 1, "HONJERYO2"), "FA");
    EXPECT_EQ(stored(kDay, 2, "CIMENT2"), "SLAG");
}

// Stands in for the main window when one program form opens another: it keeps the forms handed to it.
struct HostStandIn : ProgramHost
{
    void removeFormTabs(TFmProgram*) override {}
    void activateForm(TFmProgram*) override {}
    bool hostForm(TFmProgram* form, const QString& caption) override
    {
        // Takes ownership: the form is deleted together with this host. Returning true reports
        // that it was taken in.
        hosted.emplace_back(form);
        captions << caption;
        return true;
    }
    std::vector<std::unique_ptr<TFmProgram>> hosted;
    QStringList captions;
};

TEST_P(ChulhacrDayForm, DispatchStatusOpensOnTheDayInItsYearFile)
{
    HostStandIn host;
    ProgramHost_Set(&host);
    // Declared after the host, so it runs before the host is destroyed and the global pointer
    // never outlives it.
    auto unset = qScopeGuard([] { ProgramHost_Set(nullptr); });
    TFQCC_0001_01* f = open(QStringLiteral("2025-12-01"));
    f->SpeedButton3->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    // Stops the test here if nothing was handed over, since the next lines take the first entry.
    ASSERT_EQ(host.hosted.size(), 1u);
    auto* status = qobject_cast<TFQCC_0001_03_ZEMO_BEACHALIST*>(host.hosted[0].get());
    ASSERT_TRUE(status);
    EXPECT_EQ(host.captions, QStringList{"배차현황"});
    EXPECT_EQ(status->MyProgramId, "QCC_0001_03_ZEMO_BEACHALIST");
    EXPECT_EQ(status->MyModuleCd, "PVX");
    EXPECT_EQ(status->MyBuMunCode, kD);
    status->show();
    EXPECT_EQ(Grid_GetCellByCol(*status->Yejung_gr->model(), "예정번호", 1), "7") << "the 2025 file's day";
}

// What each cell is: the day picked on the calendar; in a row of the plan the set number typed and the mix columns
// yellow pickers, every other column grey; a row without its plan number is typed nowhere.
TEST_P(ChulhacrDayForm, CellsOfTheDayAndItsRows)
{
    TFQCC_0001_01* f = open();
    QcGridModel& g = *f->b_gr->model();
    EXPECT_EQ(qctest::cellRule(f->a_gr, 1, 0), "fixed");
    EXPECT_EQ(qctest::cellRule(f->a_gr, 2, 0), "typed pick bg=yellow");
    // Emptying the plan number turns row 2 into a row that cannot be typed into, while rows 1 and
    // 3 stay as they were read.
    g.setCellText(Grid_ColByName(g, "DISPLAYNO"), 2, QString());
    // The lock depends on the row and the colour mostly on the column: HONJERYO1 is yellow in rows
    // 1 and 2 but typed only in row 1. A locked set number in row 2 stays without a colour, and
    // row 0 is fixed as the heading.
    const struct
    {
        const char* column;
        int row;
        const char* rule;
    } cases[] = {
        {"SETMARKNUM", 1, "typed text"},           {"HONJERYO1", 1, "typed ellipsis bg=yellow"},
        {"CON_GB", 3, "typed ellipsis bg=yellow"}, {"CIMENT2", 1, "typed ellipsis bg=yellow"},
        {"PANMEACHER", 1, "locked text bg=grey"},  {"DISPLAYNO", 1, "locked text bg=grey"},
        {"SETMARKNUM", 2, "locked text"},          {"HONJERYO1", 2, "locked ellipsis bg=yellow"},
        {"MARKNAME", 2, "locked text bg=grey"},    {"HONJERYO1", 0, "fixed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qctest::cellRule(f->b_gr, Grid_ColByName(g, QString::fromLatin1(c.column)), c.row), c.rule)
            << c.column << " " << c.row;
    // The first column is fixed too, even in a row of the plan.
    EXPECT_EQ(qctest::cellRule(f->b_gr, 0, 1), "fixed");
}

QC_INSTANTIATE_DB_SUITE(ChulhacrDayForm);

} // namespace

} // namespace shipping_chulhacr_day_form_test
