// The QC day plan of deliveries on the QC database: a day saved, read again (new rows given their IN_CD) and its rows
// deleted, only the changed rows sent; a blank plan number refused on every way out of the day; the paste of another
// day; the defaults of a new row; the check boxes; the pickers of a row; the site's optional columns; and the print.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "shipping/PAS_QCC_0001_03.h"
#include "shipping/core/DayPlanDay.h"
#include "shipping/core/DayPlanProcedures.h"
#include "shipping/core/DayPlanReaders.h"
#include "shipping/core/DayPlanRules.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001");
const QString kDay = QStringLiteral("2026-03-10");
const QString kEarlier = QStringLiteral("2026-03-09");
const QString kOld = QStringLiteral("2026-03-01");

class DayPlanForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerDayPlanProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec("INSERT INTO QM_QCC_0007 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, AYN, SERKE_NO) VALUES (?, ?, "
                "'1-52P', 'P1', 'Y', 'REF-1')",
                {kD, kS});
        // The designs: S-1 two codes of different mixes, S-2 one design of 25-24-150, S-3 two of it.
        int n = 0;
        for (const auto& [no, cd, mix] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"S-1", "0123", "25-24-150"},
                 {"S-1", "0124", "25-27-150"},
                 {"S-2", "0201", "25-24-150"},
                 {"S-3", "0301", "25-24-150"},
                 {"S-3", "0302", "25-24-150"}})
            db.exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                    "BEAHAPBI, KIND) VALUES (?, ?, '1-52P', ?, ?, ?, ?, ?, '시방배합')",
                    {kD, kS, QString::number(++n), QString::number(n), no, cd, mix});
        for (const auto& [cust, custNm, fild, fildNm] :
             std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>>{
                 {"C01", "가나건설", "F01", "아파트"}, {"C02", "다라산업", "F02", "공장"}, {"C02", "다라산업", "F03", "창고"}}) {
            db.exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND) SELECT ?, ?, ?, ?, '영업' "
                    "WHERE NOT EXISTS (SELECT 1 FROM QM_CUST WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ?)",
                    {kD, kS, QString::fromUtf8(cust), QString::fromUtf8(custNm), kD, kS, QString::fromUtf8(cust)});
            db.exec("INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM) VALUES (?, ?, "
                    "?, ?, ?, ?)",
                    {kD, kS, QString::fromUtf8(cust), QString::fromUtf8(custNm), QString::fromUtf8(fild),
                     QString::fromUtf8(fildNm)});
        }
        // The latest earlier day's first row by plan number as text ("10" before "2") holds the materials a new row
        // takes; an older day's do not count.
        addItem(db, kEarlier, "E2", "2", "OPC-B", "AE-B");
        addItem(db, kEarlier, "E10", "10", "OPC-A", "AE-A");
        addItem(db, kOld, "O1", "1", "OLD", "OLD");
    }
    static void addItem(qcdb::QcDatabase& db, const QString& day, const char* inCd, const char* ordNo, const char* b1,
                        const char* ad1, const char* chk = "Y", const char* shipped = "5")
    {
        db.exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_NM, "
                "SERKE_NO, SERKE_CD, JAEPUM_CD, BEAHAPBI, ORD_QT, ORDOUT_QT, B1, B2, B3, AD1, AD2, AD3) VALUES (?, ?, "
                "'1-52P', ?, ?, ?, ?, '가나건설', 'S-1', '0123', '30012345', '25-24-150', '12', ?, ?, 'B2', 'B3', ?, "
                "'AD2', 'AD3')",
                {kD, kS, day, QString::fromUtf8(inCd), QString::fromUtf8(chk), QString::fromUtf8(ordNo),
                 QString::fromUtf8(shipped), QString::fromUtf8(b1), QString::fromUtf8(ad1)});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_today = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 3, 10); };
        m_reportPath = ReportPath;
        m_xmlPath = XmlPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        XmlPath = qctest::tempDir() + "/";
        m_preview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            if (!pdf.isEmpty())
                exportReportPdf(r, pdf);
            labels.clear();
            for (const PreparedPage& page : r.preparedPages())
                for (const auto& item : page.items)
                    if (item->kind() == ComponentKind::Memo && item->name.endsWith(QStringLiteral("_Label")))
                        labels << item->name.chopped(6);
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = m_preview;
        RecordForm::Today = m_today;
        ReportPath = m_reportPath;
        XmlPath = m_xmlPath;
        FormFixture::TearDown();
    }
    TFQCC_0001_03* open() { return openForm<TFQCC_0001_03>("QCC_0001_03", "레미콘출하예정표", kD, kS); }
    TFQCC_0001_03* form() const { return static_cast<TFQCC_0001_03*>(m_form); }
    QcGridModel& plan() const { return *form()->b_gr->model(); }
    QString cell(const char* column, int row) const { return Grid_GetCellByCol(plan(), QString::fromUtf8(column), row); }
    void type(const char* column, int row, const QString& text)
    {
        const int col = Grid_ColByName(plan(), QString::fromUtf8(column));
        ASSERT_GE(col, 0) << column;
        form()->b_gr->setFocus();
        ASSERT_TRUE(plan().setCurrentCell(col, row)) << column;
        form()->b_gr->showEditor(&text);
        ASSERT_TRUE(form()->b_gr->isEditing()) << column;
        ASSERT_TRUE(form()->b_gr->commitEdit());
    }
    void tick(const char* column, int row, bool on)
    {
        const int col = Grid_ColByName(plan(), QString::fromUtf8(column));
        plan().setChecked(col, row, on);
        form()->b_grCheckBoxClick(col, row);
    }
    int storedCount(const QString& day = kDay) const
    {
        return raw->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS WHERE ORD_DT = ?", {day}).toInt();
    }
    QString stored(const char* column, const QString& ordNo, const QString& day = kDay) const
    {
        return raw
            ->scalar(QStringLiteral("SELECT %1 FROM QM_QCC_0001_ITEMS WHERE ORD_DT = ? AND ORD_NO = ?")
                         .arg(QString::fromUtf8(column)),
                     {day, ordNo})
            .toString();
    }
    // The item rows of the last save document.
    int sentRows() const
    {
        QFile f(XmlPath + "QM_QCC_0001.xml");
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        int n = 0;
        for (const qcdb::SaveGroup& g : qcdb::SaveDocument::parse(f.readAll()).groups)
            if (g.name == QStringLiteral("QM_QCC_0001_ITEMS"))
                for (const qcdb::SaveRow& r : g.rows)
                    n += r.value("ORD_NO").isEmpty() ? 0 : 1;
        return n;
    }
    // A new row with its plan number and customer typed.
    int addRow(const QString& ordNo, const QString& customer = QStringLiteral("가나건설"))
    {
        form()->Btn_AddClick();
        const int row = plan().currentRow();
        if (form()->b_gr->isEditing())
            form()->b_gr->cancelEdit();
        if (!ordNo.isEmpty())
            type("ORD_NO", row, ordNo);
        type("CUST_NM", row, customer);
        return row;
    }

    std::function<QDate()> m_today;
    std::function<void(Report&, QWidget*)> m_preview;
    QString m_reportPath, m_xmlPath;
    int previews = 0;
    QString pdf;
    QStringList labels;
};

TEST_P(DayPlanForm, DaySavedReadAgainAndItsRowsDeleted)
{
    open();
    EXPECT_EQ(form()->orderDay(), kDay);
    EXPECT_FALSE(form()->b_gr->isEnabled()) << "a day without rows takes no typing";
    EXPECT_FALSE(form()->isModified());

    // A new row: ticked, the reference design number, the materials of the latest earlier day's first row.
    const int first = addRow("1");
    EXPECT_EQ(first, 1) << "the free row takes the first new row";
    EXPECT_TRUE(form()->b_gr->isEnabled());
    EXPECT_EQ(cell("CHK_STR", 1), "Y");
    EXPECT_TRUE(plan().isChecked(Grid_ColByName(plan(), "CHK"), 1));
    EXPECT_EQ(cell("SERKE_NO", 1), "REF-1");
    EXPECT_EQ(cell("B1", 1), "OPC-A");
    EXPECT_EQ(cell("AD1", 1), "AE-A");
    EXPECT_EQ(cell("AD3", 1), "AD3");
    EXPECT_EQ(addRow("2"), 2);
    EXPECT_TRUE(form()->isModified());

    form()->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(form()->isModified());
    ASSERT_EQ(storedCount(), 2);
    EXPECT_EQ(stored("CHK", "1"), "Y");
    EXPECT_EQ(stored("B1", "2"), "OPC-A");
    // Read again: the new rows show the IN_CD the database gave them.
    ASSERT_EQ(plan().rowCount(), 3);
    EXPECT_FALSE(cell("IN_CD", 1).isEmpty());
    EXPECT_FALSE(cell("IN_CD", 2).isEmpty());
    EXPECT_EQ(cell("IN_CD", 1), stored("IN_CD", "1"));

    // Only the row that differs from what was read is sent, and it updates its stored row.
    type("ORD_QT", 2, "7.5");
    EXPECT_TRUE(plan().changedMark(2));
    EXPECT_FALSE(plan().changedMark(1));
    form()->Btn_SaveClick();
    EXPECT_EQ(sentRows(), 1);
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(stored("ORD_QT", "2"), "7.5");
    // The quantity is shown with two decimals and thousands marks, and kept as read.
    const int qtCol = Grid_ColByName(plan(), "ORD_QT");
    EXPECT_EQ(form()->b_gr->shownText(qtCol, 2), "7.50");
    type("ORD_QT", 1, "1234.5");
    EXPECT_EQ(form()->b_gr->shownText(qtCol, 1), "1,234.50");
    EXPECT_EQ(cell("ORD_QT", 1), "1234.5");
    form()->Btn_SaveClick();
    EXPECT_EQ(stored("ORD_QT", "1"), "1234.5");

    // A stored row and a row never saved deleted at once; the stored one unticked in CHK first.
    addRow("3");
    tick("CHK", 2, false);
    EXPECT_EQ(cell("CHK_STR", 2), "N");
    tick("삭제", 2, true);
    tick("CHK", 3, false);
    tick("삭제", 3, true);
    EXPECT_EQ(cell("CHK_STR", 3), "N") << "a click on 삭제 never changes CHK_STR";
    MessageBox::clear();
    form()->Btn_DeleteClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(stored("ORD_NO", "1"), "1");
    EXPECT_EQ(plan().rowCount(), 2);
    EXPECT_EQ(cell("ORD_NO", 1), "1");
    EXPECT_FALSE(form()->isModified()) << "what is left is as stored";

    // Enter on a header cell opens its editor; a second Enter completes the edit.
    QcGrid* header = form()->a_gr;
    ASSERT_TRUE(header->model()->setCurrentCell(2, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(header, &enter);
    EXPECT_TRUE(header->isEditing());
    EXPECT_TRUE(header->commitEdit());

    // Nothing ticked: said so.
    form()->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("삭제할 자료가 없습니다!")});
}

TEST_P(DayPlanForm, DeleteKeepsTheDayUnsavedWhileOtherRowsHoldEdits)
{
    addItem(*raw, kDay, "D1", "1", "B", "A", "N");
    addItem(*raw, kDay, "D2", "2", "B", "A", "N");
    open();
    ASSERT_EQ(plan().rowCount(), 3);
    type("REMARK", 2, QStringLiteral("고침"));
    tick("삭제", 1, true);
    form()->Btn_DeleteClick();
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(cell("REMARK", 1), QStringLiteral("고침"));
    EXPECT_TRUE(form()->isModified());
    EXPECT_TRUE(plan().changedMark(1));
}

// The blank plan number stops the save from every way out of the day: the row becomes current, the day keeps its
// edits and nothing is stored.
TEST_P(DayPlanForm, BlankPlanNumberIsRefusedOnEveryWayOut)
{
    struct Way
    {
        const char* name;
        std::function<bool(TFQCC_0001_03&)> leave; // true when the form let the day go
    };
    const Way ways[] = {
        {"button", [](TFQCC_0001_03& f) { f.Btn_SaveClick(); return !f.isModified(); }},
        {"calendar",
         [](TFQCC_0001_03& f) {
             f.PCalendar1->chooseDay(QDate(2026, 3, 11));
             return f.orderDay() != kDay;
         }},
        {"tab", [](TFQCC_0001_03& f) { return f.MyFormCanClose(); }},
        {"close",
         [](TFQCC_0001_03& f) {
             const bool closed = f.close();
             EXPECT_EQ(f.Hint, QStringLiteral("종료못함"));
             return closed;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        open();
        addRow("1");
        const int blank = addRow(QString());
        form()->b_gr->model()->setCurrentCell(Grid_ColByName(plan(), "CUST_NM"), 1);
        MessageBox::clear();
        answers.boxes({MessageBox::Yes});
        EXPECT_FALSE(way.leave(*form()));
        EXPECT_TRUE(MessageBox::shownTexts().contains(QStringLiteral("예정번호를 입력하세요!")))
            << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(form()->orderDay(), kDay);
        EXPECT_EQ(plan().currentRow(), blank);
        EXPECT_EQ(plan().currentCol(), Grid_ColByName(plan(), "ORD_NO"));
        EXPECT_TRUE(form()->isModified());
        EXPECT_EQ(storedCount(), 0);
        answers.boxes({MessageBox::No});
        delete m_form;
        m_form = nullptr;
        MessageBox::clear();
    }
}

TEST_P(DayPlanForm, PasteOfAnotherDay)
{
    // The source day: plan number 1 twice, 7 ("007" in the target), and a plan number that is no integer.
    addItem(*raw, QStringLiteral("2026-03-05"), "P1", "1", "B", "A", "Y", "9");
    addItem(*raw, QStringLiteral("2026-03-05"), "P2", "1", "B", "A", "N", "9");
    addItem(*raw, QStringLiteral("2026-03-05"), "P3", "7", "B", "A", "Y", "9");
    addItem(*raw, QStringLiteral("2026-03-05"), "P4", "X1", "B", "A", "Y", "9");
    addItem(*raw, kDay, "T7", "007", "B", "A");
    addItem(*raw, kDay, "TX", "X1", "B", "A");
    open();
    ASSERT_EQ(plan().rowCount(), 3);

    // Same date: refused, the copied date kept.
    form()->DayCopyClick();
    EXPECT_EQ(form()->DayCopy->text(), QStringLiteral("복사 ") + kDay);
    form()->DayPastClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("복사할일자와 같은일자는 복사할수가 없습니다!")});
    EXPECT_EQ(form()->DayCopy->text(), QStringLiteral("복사 ") + kDay);

    form()->loadDay(QStringLiteral("2026-03-05"));
    form()->DayCopyClick();
    form()->loadDay(kDay);
    form()->DayPastClick();
    EXPECT_EQ(form()->DayCopy->text(), QStringLiteral("복사"));
    ASSERT_EQ(plan().rowCount(), 5);
    EXPECT_EQ(cell("ORD_NO", 1), "1");
    EXPECT_EQ(cell("ORD_NO", 2), "") << "a repeated plan number is left empty";
    EXPECT_EQ(cell("CHK_STR", 2), "N");
    EXPECT_EQ(cell("IN_CD", 3), "T7") << "the stored row of the same plan number is updated, not doubled";
    EXPECT_EQ(cell("IN_CD", 4), "") << "a plan number that is no integer matches nothing";
    EXPECT_EQ(cell("IN_CD", 1), "");
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(cell("ORDOUT_QT", row), "") << row;
        EXPECT_EQ(cell("JAEPUM_CD", row), "") << row;
        EXPECT_EQ(cell("SERKE_CD", row), "0123") << row;
        EXPECT_TRUE(plan().changedMark(row)) << row;
    }
    EXPECT_TRUE(form()->isModified());

    // The empty row is refused; with its number typed the day saves, the stored row of plan 7 updated.
    answers.boxes({MessageBox::Yes});
    form()->Btn_SaveClick();
    EXPECT_EQ(storedCount(), 2);
    type("ORD_NO", 2, "2");
    form()->Btn_SaveClick();
    EXPECT_FALSE(form()->isModified()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(storedCount(), 5); // 1, 2, 7 (updated), X1 twice (the stored one and the pasted one)
    EXPECT_EQ(stored("IN_CD", "7"), "T7") << "the pasted row took the stored row's place";

    // A day without rows: said so, the copied date cleared.
    form()->loadDay(QStringLiteral("2026-02-01"));
    form()->DayCopyClick();
    form()->loadDay(kDay);
    MessageBox::clear();
    form()->DayPastClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("복사할자료가 없습니다!")});
    EXPECT_EQ(form()->DayCopy->text(), QStringLiteral("복사"));
}

TEST_P(DayPlanForm, DeleteTickOnACheckedRowIsUndone)
{
    open();
    addRow("1");
    tick("삭제", 1, true);
    EXPECT_FALSE(plan().isChecked(Grid_ColByName(plan(), "삭제"), 1));
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("체크항목에 선택되어 있는 자료는 삭제할수 없습니다!")});
    tick("CHK", 1, false);
    tick("삭제", 1, true);
    EXPECT_TRUE(plan().isChecked(Grid_ColByName(plan(), "삭제"), 1));
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

TEST_P(DayPlanForm, CheckAllTicksTheFilledRowsOnly)
{
    addItem(*raw, kDay, "D1", "1", "B", "A", "N");
    addItem(*raw, kDay, "D2", "2", "B", "A", "Y");
    open();
    form()->Btn_AddClick();
    form()->b_gr->cancelEdit();
    Grid_SetCellByCol(plan(), "CHK_STR", 3, QString()); // a row without its text twin stays as it is
    form()->All_Chk->setChecked(true);
    form()->All_ChkClick();
    EXPECT_EQ(form()->All_Chk->text(), QStringLiteral("전체체크취소"));
    EXPECT_EQ(cell("CHK_STR", 1), "Y");
    EXPECT_EQ(cell("CHK_STR", 3), "");
    form()->All_Chk->setChecked(false);
    form()->All_ChkClick();
    EXPECT_EQ(cell("CHK_STR", 2), "N");
    EXPECT_FALSE(plan().isChecked(Grid_ColByName(plan(), "CHK"), 2));
    EXPECT_EQ(form()->All_Chk->text(), QStringLiteral("전체체크선택"));
}

TEST_P(DayPlanForm, PickersOfARow)
{
    open();
    addRow("1", QStringLiteral("다"));
    // A customer brings its site (the list searched on the typed name).
    answers.dialogs(qctest::popRowChosen("FILD_CD", "F02"));
    form()->b_grEllipsClick(Grid_ColByName(plan(), "CUST_NM"), 1);
    EXPECT_EQ(cell("CUST_CD", 1), "C02");
    EXPECT_EQ(cell("CUST_NM", 1), QStringLiteral("다라산업"));
    EXPECT_EQ(cell("FILD_CD", 1), "F02");
    EXPECT_EQ(cell("FILD_NM", 1), QStringLiteral("공장"));
    // The site list of FILD_CD holds the row's customer's sites only.
    QStringList listed;
    answers.dialogs([&listed](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        QcGridModel& g = *pop->pop_gr->model();
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            listed << Grid_GetCellByCol(g, "FILD_CD", r);
        return qctest::popRowChosen("FILD_CD", "F03")(d);
    });
    form()->b_grEllipsClick(Grid_ColByName(plan(), "FILD_CD"), 1);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"F02", "F03"}));
    EXPECT_EQ(cell("FILD_NM", 1), QStringLiteral("창고"));
    EXPECT_EQ(cell("CUST_CD", 1), "C02");

    // Design numbers: the same changes nothing; another clears the code unless one design has the row's mix.
    struct Case
    {
        const char* from;
        const char* to;
        bool changed;
        const char* code;
    };
    const Case cases[] = {{"S-1", "S-1", false, "0123"},
                          {"S-1", "S-2", true, "0201"},
                          {"S-1", "S-3", true, ""},
                          {"S-2", "S-1", true, "0123"}};
    const shipping::DayPlanSite site{kD, kS, "1-52P"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Grid_SetCellByCol(plan(), "SERKE_NO", 1, c.from);
        Grid_SetCellByCol(plan(), "SERKE_CD", 1, "0123");
        Grid_SetCellByCol(plan(), "BEAHAPBI", 1, "25-24-150");
        EXPECT_EQ(shipping::dayPlanDesignNoPicked(*raw, site, plan(), 1, c.to), c.changed);
        EXPECT_EQ(cell("SERKE_NO", 1), c.to);
        EXPECT_EQ(cell("SERKE_CD", 1), c.code);
    }
}

TEST_P(DayPlanForm, BulkCopyAndColumnCopyLeaveTheDayUnsaved)
{
    addItem(*raw, kDay, "D1", "1", "B", "A");
    addItem(*raw, kDay, "D2", "2", "B", "A");
    open();
    ASSERT_FALSE(form()->isModified());
    form()->SerkeCodeNoCombo->setCurrentIndex(0);
    Grid_SetCellByCol(plan(), "SERKE_NO", 1, "S-2");
    plan().setCurrentCell(Grid_ColByName(plan(), "SERKE_NO"), 1);
    form()->SpeedButton6Click();
    EXPECT_EQ(cell("SERKE_NO", 2), "S-2");
    EXPECT_EQ(cell("SERKE_CD", 2), "") << "S-2 has no design 0123";
    EXPECT_TRUE(form()->isModified());
    form()->Btn_SaveClick();
    EXPECT_EQ(stored("SERKE_NO", "2"), "S-2");

    Grid_SetCellByCol(plan(), "AD1", 1, QStringLiteral("새혼화제"));
    form()->Btn_SaveClick();
    ASSERT_FALSE(form()->isModified());
    plan().setCurrentCell(Grid_ColByName(plan(), "AD1"), 1);
    form()->N1Click();
    EXPECT_EQ(cell("AD1", 2), QStringLiteral("새혼화제"));
    EXPECT_TRUE(form()->isModified());
    EXPECT_TRUE(plan().changedMark(2));
}

// An import whose option value names no importer says so and leaves the day as it is; one the site has no source
// for names its source (the import's own suites drive the sources themselves).
TEST_P(DayPlanForm, ImportButtonsGoThroughTheSitesLink)
{
    addItem(*raw, kDay, "D1", "1", "B", "A");
    open();
    for (const char* link : {"없는연동", ""}) {
        SCOPED_TRACE(link);
        form()->Lbl_ChulhaDataType->setText(QString::fromUtf8(link));
        MessageBox::clear();
        form()->SpeedButton1->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{shipping::dayPlanNoImporterMessage()});
        EXPECT_EQ(plan().rowCount(), 2);
        EXPECT_FALSE(form()->isModified());
    }
}

// Option "0000000138": the site's own value shows the optional columns it names.
TEST_P(DayPlanForm, OptionalColumnsFollowTheSiteOption)
{
    struct Case
    {
        const char* value;
        QStringList shown;
    };
    const Case cases[] = {{"결합재1,혼화제1 현장명", {"B1", "AD1", "INFILD_NM"}},
                          {"", {}},
                          {"\"콘크리트구분\", 제품코드 없는항목", {"CON_GB", "JAEPUM_CD"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000138'");
        if (*c.value)
            raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000138', ?)",
                      {kD, kS, QString::fromUtf8(c.value)});
        open();
        QStringList shown;
        for (const QString& col : shipping::dayPlanOptionalColumns())
            if (plan().colWidth(Grid_ColByName(plan(), col)) > 0)
                shown << col;
        QStringList expected = c.shown;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        delete m_form;
        m_form = nullptr;
    }
}

// The print shows the grid's visible columns only, at the grid's widths; rendered to PDF with and without the
// optional columns (the files stay in the test folder to be looked at).
TEST_P(DayPlanForm, PrintShowsTheGridsColumns)
{
    addItem(*raw, kDay, "D1", "1", "시멘트1종", "AE감수제");
    addItem(*raw, kDay, "D2", "2", "시멘트1종", "AE감수제");
    const QString every = QStringLiteral("결합재1,결합재2,결합재3,혼화제1,혼화제2,혼화제3,콘크리트구분,현장명,거래처코드,"
                                         "납품처코드,제품코드");
    for (const QString& option : {QString(), QStringLiteral("결합재1,혼화제1"), every}) {
        SCOPED_TRACE(option.toStdString());
        const bool optional = !option.isEmpty();
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000138'");
        if (optional)
            raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000138', ?)",
                      {kD, kS, option});
        open();
        QDir().mkpath(QDir::tempPath() + QStringLiteral("/qc-dayplan"));
        pdf = QDir::tempPath() + QStringLiteral("/qc-dayplan/레미콘출하예정표_%1_%2.pdf")
                                            .arg(option == every ? "every" : optional ? "optional" : "plain",
                                                 QString::fromStdString(GetParam()));
        QFile::remove(pdf);
        previews = 0;
        form()->Btn_Print1Click();
        ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(labels.contains("B1"), optional);
        EXPECT_EQ(labels.contains("AD1"), optional);
        EXPECT_EQ(labels.contains("B2"), option == every);
        EXPECT_EQ(labels.contains("CUST_CD"), option == every);
        EXPECT_TRUE(labels.contains("ORD_NO"));
        EXPECT_TRUE(labels.contains("INFILD_TEL"));
        // The widths the print gives: the grid's × 0.79, narrowed together when the row is wider than the paper.
        Report r;
        ASSERT_TRUE(r.loadFromFile(ReportPath + QStringLiteral("레미콘출하예정표.fr3")));
        form()->printFill(r);
        double row = 0;
        for (const auto& c : r.findBand(QStringLiteral("MasterData1"))->children())
            if (c->visible)
                row += c->width;
        EXPECT_LE(row, r.page(0)->printableWidth() + 0.01);
        if (optional) { // two columns of 160 more already pass A4's width
            EXPECT_NEAR(row, r.page(0)->printableWidth(), 0.01);
            EXPECT_LT(r.findObject("CUST_NM_Data")->width, 180 * 0.79);
            EXPECT_LT(r.findMemo("CUST_NM_Data")->font.size, 7);
        } else {
            EXPECT_DOUBLE_EQ(r.findObject("CUST_NM_Data")->width, 180 * 0.79);
        }
        EXPECT_EQ(r.findObject("B1_Label")->visible, optional);
        EXPECT_EQ(r.findMemo("ORD_DT")->text, kDay);
        delete m_form;
        m_form = nullptr;
    }
}

// The demo plant: its ERP's plans of the day come in through the form's own import button and find their mixes in
// the lab's register.
class DayPlanDemoForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerDayPlanProcedures();
    }
};

TEST_P(DayPlanDemoForm, TheDemoDayImportedThroughTheButtonFindsItsMixes)
{
    const QString demoD = QStringLiteral("000000000");
    std::unique_ptr<qcdb::QcDatabase> erp =
        GetParam() == "SQLite" ? qctest::openFreshDb("SQLite") : qctest::openAnotherConnection(GetParam());
    erp->applySchema(qcdb::SchemaSet::Erp, true); // the ERP's demo rows
    TERPSetData::instance()->setErp(std::move(erp));
    auto* f = openForm<TFQCC_0001_03>("QCC_0001_03", "레미콘출하예정표", demoD, kS);
    f->loadDay(kDay);
    f->Lbl_ChulhaDataType->setText(QStringLiteral("SQL"));
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Yes, MessageBox::Yes});
    f->SpeedButton1->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    const QcGridModel& b = *f->b_gr->model();
    int imported = 0;
    for (int row = 1; row < b.rowCount(); ++row) {
        if (Grid_GetCellByCol(b, QStringLiteral("SERKE_NO"), row).isEmpty())
            continue;
        ++imported;
        EXPECT_FALSE(Grid_GetCellByCol(b, QStringLiteral("BEAHAPBI"), row).isEmpty()) << "row " << row;
    }
    EXPECT_GE(imported, 2);
    EXPECT_TRUE(f->isModified());

    const QString shots = qEnvironmentVariable("QC_SCREENSHOT_DIR");
    if (!shots.isEmpty() && GetParam() == "SQLite") {
        QDir().mkpath(shots);
        f->resize(1400, 420);
        f->grab().save(shots + "/day-plan-demo-import.png");
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(DayPlanForm);
QC_INSTANTIATE_DB_SUITE(DayPlanDemoForm);
