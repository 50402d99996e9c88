// The QC day plan of deliveries on the QC database: a day saved, read again (new rows given their IN_CD) and its rows
// deleted, only the changed rows sent; a blank plan number refused on every way out of the day; the paste of another
// day; the defaults of a new row; the check boxes; the pickers of a row; the site's optional columns; and the print.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/PrintCheck.h"
#include "common/RecordingProgramHost.h"
#include "common/SecondClient.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "shipping/dayplan/core/DayPlanDay.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/dayplan/core/DayPlanReaders.h"
#include "shipping/dayplan/core/DayPlanRules.h"
#include "shipping/erpplan/PAS_QCC_0001_01.h"
#include "shipping/erpplan/PAS_QCC_0001_02.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "widgets/QcGrid.h"

#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace shipping_day_plan_form_test {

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
        for (const auto& [no, cd, mix] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{{"S-1", "0123", "25-24-150"},
                                                                                      {"S-1", "0124", "25-27-150"},
                                                                                      {"S-2", "0201", "25-24-150"},
                                                                                      {"S-3", "0301", "25-24-150"},
                                                                                      {"S-3", "0302", "25-24-150"}})
            db.exec(
                "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                "BEAHAPBI, KIND) VALUES (?, ?, '1-52P', ?, ?, ?, ?, ?, '시방배합')",
                {kD, kS, QString::number(++n), QString::number(n), no, cd, mix});
        for (const auto& [cust, custNm, fild, fildNm] :
             std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>>{
                 {"C01", "가나건설", "F01", "아파트"},
                 {"C02", "다라산업", "F02", "공장"},
                 {"C02", "다라산업", "F03", "창고"}}) {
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
            if (checkPrint)
                qctest::expectReadablePrint(r, pdf);
            else if (!pdf.isEmpty())
                exportReportPdf(r, pdf);
            labels.clear();
            bands.clear();
            smallestFont = 1e9;
            pastPaper.clear();
            for (const PreparedPage& page : r.preparedPages())
                for (const auto& item : page.items) {
                    if (item->kind() == ComponentKind::Memo &&
                        !static_cast<const ReportMemo*>(item.get())->text.isEmpty())
                        smallestFont = std::min(smallestFont, static_cast<const ReportMemo*>(item.get())->font.size);
                    if (page.leftMargin * fr1mm + item->left + item->width > page.paperWidth * fr1mm + 0.01)
                        pastPaper << item->name;
                    if (item->kind() == ComponentKind::Memo && item->name.endsWith(QStringLiteral("_Label")))
                        labels << item->name.chopped(6);
                    if (item->kind() == ComponentKind::Memo && item->name.endsWith(QStringLiteral("_Data")))
                        bands[item->name.chopped(5)] << static_cast<const ReportMemo*>(item.get())->text;
                }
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
    QString cell(const char* column, int row) const
    {
        return Grid_GetCellByCol(plan(), QString::fromUtf8(column), row);
    }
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
    bool checkPrint = false; // each preview written to PDF and read back by text position
    QStringList labels;
    QMap<QString, QStringList> bands; // the printed texts of each data memo, band after band
    double smallestFont = 1e9;        // the smallest letters of the printed texts, in points
    QStringList pastPaper;            // printed objects that run over the paper's right edge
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

    // A quantity that is not a number is refused by the plan number of its row, and the cell keeps what it held.
    {
        const int qt = Grid_ColByName(plan(), "ORD_QT");
        ASSERT_TRUE(plan().setCurrentCell(qt, 2));
        MessageBox::clear();
        const QString bad("1a5");
        form()->b_gr->showEditor(&bad);
        EXPECT_FALSE(form()->b_gr->commitEdit());
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"숫자가 아닌 시험값이 있습니다: 예정NO 2 예정량"});
        EXPECT_EQ(cell("ORD_QT", 2), "");
        MessageBox::clear();
    }
    // Only the row that differs from what was read is sent, and it updates its stored row.
    type("ORD_QT", 2, "7.5");
    EXPECT_TRUE(plan().changedMark(2));
    EXPECT_FALSE(plan().changedMark(1));
    form()->Btn_SaveClick();
    EXPECT_EQ(sentRows(), 1);
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(stored("ORD_QT", "2"), "7.50") << "stored in the one form every row has";
    // The quantity is shown with two decimals and thousands marks, and kept as read.
    const int qtCol = Grid_ColByName(plan(), "ORD_QT");
    EXPECT_EQ(form()->b_gr->shownText(qtCol, 2), "7.50");
    type("ORD_QT", 1, "1234.5");
    EXPECT_EQ(form()->b_gr->shownText(qtCol, 1), "1,234.50");
    EXPECT_EQ(cell("ORD_QT", 1), "1234.5");
    form()->Btn_SaveClick();
    EXPECT_EQ(stored("ORD_QT", "1"), "1234.50");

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

// The day is typed as well as chosen on the calendar: a date that exists moves the form to that day, with no question
// when nothing is unsaved; a day that does not exist is refused with a message naming the cell, and the day stays.
TEST_P(DayPlanForm, ADayIsTypedIntoTheDayCell)
{
    open();
    ASSERT_EQ(form()->orderDay(), kDay);
    QcGrid* a = form()->a_gr;
    TCellColRow day;
    Grid_NamedCell(*a->model(), "ORD_DT", day);
    ASSERT_GE(day.Col, 0);
    const auto typeDay = [&](const QString& text) {
        a->setFocus();
        a->model()->setCurrentCell(day.Col, day.Row);
        a->showEditor(&text);
        const bool taken = a->commitEdit();
        if (a->isEditing())
            a->cancelEdit();
        QCoreApplication::processEvents();
        return taken;
    };
    MessageBox::clear();
    EXPECT_FALSE(typeDay("2026-02-30"));
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().startsWith("날짜가 올바르지 않습니다: 일자"))
        << MessageBox::shownTexts().first().toStdString();
    EXPECT_EQ(form()->orderDay(), kDay);
    MessageBox::clear();
    EXPECT_TRUE(typeDay("20260311"));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(form()->orderDay(), "2026-03-11");
    EXPECT_EQ(a->model()->cellText(day.Col, day.Row), "2026-03-11");
    EXPECT_FALSE(form()->isModified());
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
        {"button",
         [](TFQCC_0001_03& f) {
             f.Btn_SaveClick();
             return !f.isModified();
         }},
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
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{QStringLiteral("체크항목에 선택되어 있는 자료는 삭제할수 없습니다!")});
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

// The design pickers of a row: a design number picked brings the code of the one design of the row's mix under it
// and that design's standards; the design list holds the row's number's designs, narrowed by the row's mix only while
// the row has a number, and the design picked brings its mix and standards. The other rows keep what they hold; a
// list given up changes nothing.
TEST_P(DayPlanForm, DesignPickersBringTheDesignsOfTheRowsNumberAndMix)
{
    for (const char* no : {"S-1", "S-2", "S-3"})
        raw->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO) VALUES (?, ?, "
                  "'1-52P', ?, '시방배합', ?)",
                  {kD, kS, QString::fromUtf8(no), QString::fromUtf8(no)});
    addItem(*raw, kDay, "D1", "1", "B", "A");
    addItem(*raw, kDay, "D2", "2", "B", "A");
    open();
    auto rowTexts = [this](int row) {
        QStringList texts;
        for (int c = 0; c < plan().colCount(); ++c)
            texts << plan().cellText(c, row);
        return texts;
    };
    auto standards = [this](const char* mix) {
        for (const auto& [column, text] : shipping::dayPlanStandards(QString::fromUtf8(mix)))
            EXPECT_EQ(Grid_GetCellByCol(plan(), column, 1), text) << column.toStdString();
    };
    const QStringList neighbour = rowTexts(2);
    auto listed = [this](QStringList* codes, std::function<int(QDialog*)> answer) {
        answers.dialogs([codes, answer](QDialog* d) {
            auto* pop = qobject_cast<TFB_POP*>(d);
            QcGridModel& g = *pop->pop_gr->model();
            for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                *codes << Grid_GetCellByCol(g, "SERKE_CD", r);
            return answer(d);
        });
    };
    auto pick = [this](const char* column) { form()->b_grEllipsClick(Grid_ColByName(plan(), column), 1); };

    // Row 1 (S-1, 0123, 25-24-150) takes S-2: its one design of 25-24-150 is 0201.
    Grid_SetCellByCol(plan(), "CON_GB", 1, QStringLiteral("옛값"));
    answers.dialogs(qctest::popRowChosen("SERKE_NO", "S-2"));
    pick("SERKE_NO");
    EXPECT_EQ(cell("SERKE_NO", 1), "S-2");
    EXPECT_EQ(cell("SERKE_CD", 1), "0201");
    standards("25-24-150");
    EXPECT_NE(cell("CON_GB", 1), QStringLiteral("옛값"));

    // S-3 has two designs of that mix: the code is left to choose, from S-3's designs of the row's mix.
    answers.dialogs(qctest::popRowChosen("SERKE_NO", "S-3"));
    pick("SERKE_NO");
    EXPECT_EQ(cell("SERKE_CD", 1), "");
    QStringList codes;
    listed(&codes, qctest::popRowChosen("SERKE_CD", "0302"));
    pick("SERKE_CD");
    EXPECT_EQ(codes, (QStringList{"0301", "0302"}));
    EXPECT_EQ(cell("SERKE_CD", 1), "0302");
    EXPECT_EQ(cell("BEAHAPBI", 1), "25-24-150");

    // Without a number the mix narrows nothing: every design is listed; the one picked brings its mix and standards.
    Grid_SetCellByCol(plan(), "SERKE_NO", 1, QString());
    Grid_SetCellByCol(plan(), "BEAHAPBI", 1, QStringLiteral("25-24-150"));
    codes.clear();
    listed(&codes, qctest::popRowChosen("SERKE_CD", "0124"));
    pick("SERKE_CD");
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"0123", "0124", "0201", "0301", "0302"}));
    EXPECT_EQ(cell("BEAHAPBI", 1), "25-27-150");
    standards("25-27-150");

    // Given up: the row stays.
    const QStringList before = rowTexts(1);
    answers.dialogs([](QDialog*) { return int(QDialog::Rejected); });
    pick("SERKE_NO");
    pick("SERKE_CD");
    EXPECT_EQ(rowTexts(1), before);
    EXPECT_EQ(rowTexts(2), neighbour);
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
            raw->exec(
                "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000138', ?)",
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
    const QString every =
        QStringLiteral("결합재1,결합재2,결합재3,혼화제1,혼화제2,혼화제3,콘크리트구분,현장명,거래처코드,"
                       "납품처코드,제품코드");
    for (const QString& option : {QString(), QStringLiteral("결합재1,혼화제1"), every}) {
        SCOPED_TRACE(option.toStdString());
        const bool optional = !option.isEmpty();
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000138'");
        if (optional)
            raw->exec(
                "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000138', ?)",
                {kD, kS, option});
        open();
        QDir().mkpath(QDir::tempPath() + QStringLiteral("/qc-dayplan"));
        pdf = QDir::tempPath() + QStringLiteral("/qc-dayplan/레미콘출하예정표_%1_%2.pdf")
                                     .arg(option == every ? "every"
                                          : optional      ? "optional"
                                                          : "plain",
                                          QString::fromStdString(GetParam()));
        QFile::remove(pdf);
        previews = 0;
        form()->Btn_Print1Click(form()->Btn_Print1);
        ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(labels.contains("B1"), optional);
        EXPECT_EQ(labels.contains("AD1"), optional);
        EXPECT_EQ(labels.contains("B2"), option == every);
        EXPECT_EQ(labels.contains("CUST_CD"), option == every);
        EXPECT_TRUE(labels.contains("ORD_NO"));
        EXPECT_TRUE(labels.contains("INFILD_TEL"));
        // Every text at 7 points or more, nothing over the paper's edge: a row wider than the paper goes on in a
        // second line under its own headings, each column at the grid's width × 0.79.
        EXPECT_GE(smallestFont, 7);
        EXPECT_EQ(pastPaper, QStringList{});
        Report r;
        ASSERT_TRUE(r.loadFromFile(ReportPath + QStringLiteral("레미콘출하예정표.fr3")));
        form()->printFill(r);
        const double printable = r.page(0)->printableWidth();
        int lines = 0;
        for (const auto& c : r.findBand(QStringLiteral("MasterData1"))->children()) {
            if (!c->visible)
                continue;
            SCOPED_TRACE(c->name.toStdString());
            const QString column = c->name.chopped(5);
            EXPECT_DOUBLE_EQ(c->width, plan().colWidth(Grid_ColByName(plan(), column)) * 0.79);
            EXPECT_LE(c->left + c->width, printable + 0.01);
            const ReportComponent* label = r.findObject(column + QStringLiteral("_Label"));
            EXPECT_DOUBLE_EQ(label->left, c->left) << "the heading stands over its column";
            EXPECT_DOUBLE_EQ(label->top / label->height, c->top / c->height) << "on the same line";
            EXPECT_GE(static_cast<const ReportMemo*>(c.get())->font.size, 7);
            lines = std::max(lines, int(std::lround(c->top / c->height)) + 1);
        }
        EXPECT_EQ(lines > 1, optional) << "two columns of 160 more already pass A4's width";
        EXPECT_GE(r.findBand(QStringLiteral("MasterData1"))->height, lines * 5 * fr1mm - 0.01);
        EXPECT_EQ(r.findObject("B1_Label")->visible, optional);
        EXPECT_EQ(r.findMemo("ORD_DT")->text, kDay);
        delete m_form;
        m_form = nullptr;
    }
}

// A full day of real deliveries (forty rows, more than a sheet holds, with every optional column shown, the
// customers', sites' and delivery places' longest names a lab types, remarks and telephone numbers) prints every
// text at 7 pt or more inside its cell, the cells of a row level and nothing past the sheet; so does a day of two.
TEST_P(DayPlanForm, AFullDayPrintsReadably)
{
    if (!qctest::canReadPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000138', ?)",
              {kD, kS,
               QStringLiteral("결합재1,결합재2,결합재3,혼화제1,혼화제2,혼화제3,콘크리트구분,현장명,거래처코드,"
                              "납품처코드,제품코드")});
    checkPrint = true;
    const QString suffix = GetParam() == "SQLite" ? QString() : QStringLiteral("_pg");
    addItem(*raw, kDay, "D1", "1", "시멘트1종", "AE감수제");
    addItem(*raw, kDay, "D2", "2", "시멘트1종", "AE감수제");
    open();
    pdf = qctest::keptPath("day-plan-readable-two" + suffix + ".pdf");
    previews = 0;
    form()->Btn_Print1Click(form()->Btn_Print1);
    ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
    delete m_form;
    m_form = nullptr;

    for (int n = 3; n <= 40; ++n) {
        const QByteArray inCd = "D" + QByteArray::number(n), ordNo = QByteArray::number(n);
        addItem(*raw, kDay, inCd.constData(), ordNo.constData(), "고로슬래그시멘트(2종)", "고성능AE감수제(표준형)");
        raw->exec("UPDATE QM_QCC_0001_ITEMS SET CUST_NM = ?, FILD_NM = ?, INFILD_NM = ?, INFILD_TEL = ?, REMARK = ?, "
                  "CON_GB = ?, AIR_GM = ?, SLUMP_ST = ?, CUST_CD = ?, FILD_CD = ? WHERE ORD_DT = ? AND IN_CD = ?",
                  {QStringLiteral("대한종합건설산업(주) 세종지사"),
                   QStringLiteral("세종시 행정중심복합도시 6-3생활권 L2블록 공동주택 신축공사"),
                   QStringLiteral("세종시 반곡동 6-3생활권 L2블록 101동 기초 타설"), QStringLiteral("010-1234-5678"),
                   QStringLiteral("오전 7시 첫차, 펌프카 2대"), QStringLiteral("보통콘크리트"),
                   QStringLiteral("4.5 ± 1.5"), QStringLiteral("150 ± 25"), QStringLiteral("C000123"),
                   QStringLiteral("F000456"), kDay, QString::fromLatin1(inCd)});
    }
    open();
    pdf = qctest::keptPath("day-plan-readable-full" + suffix + ".pdf");
    previews = 0;
    form()->Btn_Print1Click(form()->Btn_Print1);
    ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(pastPaper, QStringList{});
    EXPECT_GE(bands.value("ORD_NO").size(), 40);
}

// Enter in 예정량 (and in 설계코드) confirms the row's mix code from its design. A code written with or without leading
// zeros finds its design ("123" is the design "0123"); a code the design number has no design of keeps the row's mix
// code, marks the row and says so, and the save stores the mix code, never NULL.
TEST_P(DayPlanForm, EnterConfirmsTheMixOfItsDesignAndKeepsOneItCannotFind)
{
    const struct
    {
        const char* serkeNo;
        const char* serkeCd;
        const char* column; // where Enter is pressed
        const char* mix;    // BEAHAPBI after Enter and in the database after the save
        bool missing;
    } cases[] = {
        {"S-1", "123", "ORD_QT", "25-24-150", false},    {"S-1", "000124", "ORD_QT", "25-27-150", false},
        {"S-1", "0999", "ORD_QT", "25-30-180", true},    {"S-9", "1", "ORD_QT", "25-30-180", true},
        {"S-1", "0124", "SERKE_CD", "25-27-150", false}, {"S-1", "0998", "SERKE_CD", "25-30-180", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        raw->exec(
            "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_NM, "
            "SERKE_NO, SERKE_CD, BEAHAPBI, ORD_QT) VALUES (?, ?, '1-52P', ?, ?, 'Y', ?, '가나건설', ?, ?, "
            "'25-30-180', '12')",
            {kD, kS, kDay, QStringLiteral("E%1").arg(n), QString::number(n), QString::fromUtf8(c.serkeNo),
             QString::fromUtf8(c.serkeCd)});
    }
    open();
    ASSERT_EQ(plan().rowCount(), int(std::size(cases)) + 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (int row = 1; row <= int(std::size(cases)); ++row) {
        const auto& c = cases[row - 1];
        SCOPED_TRACE(std::string(c.serkeNo) + " " + c.serkeCd + " " + c.column);
        MessageBox::clear();
        form()->b_gr->setFocus();
        ASSERT_TRUE(plan().setCurrentCell(Grid_ColByName(plan(), QString::fromUtf8(c.column)), row));
        QCoreApplication::sendEvent(form()->b_gr, &enter);
        EXPECT_EQ(cell("BEAHAPBI", row), QString::fromUtf8(c.mix));
        EXPECT_EQ(cell("SERKE_CD", row), QString::fromUtf8(c.serkeCd)) << "the row keeps the code as written";
        EXPECT_EQ(shipping::dayPlanMissingDesignMarked(plan(), row), c.missing);
        if (c.missing)
            EXPECT_EQ(MessageBox::shownTexts(),
                      QStringList{shipping::dayPlanMissingDesignMessage(
                          QString::fromUtf8(c.serkeNo), QString::fromUtf8(c.serkeCd), QStringLiteral("25-30-180"))});
        else
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    }
    // A quantity corrected on a row whose design is missing still keeps its mix code through the save.
    type("ORD_QT", 3, "15");
    form()->b_gr->setFocus();
    ASSERT_TRUE(plan().setCurrentCell(Grid_ColByName(plan(), "ORD_QT"), 3));
    QCoreApplication::sendEvent(form()->b_gr, &enter);
    MessageBox::clear();
    form()->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    for (int row = 1; row <= int(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(stored("BEAHAPBI", QString::number(row)), QString::fromUtf8(cases[row - 1].mix));
        EXPECT_FALSE(shipping::dayPlanMissingDesignMarked(plan(), row)) << "the day read again carries no mark";
    }
    EXPECT_EQ(stored("ORD_QT", "3").toDouble(), 15.0);
}

// Each row of a day saved after an edit of its own: the other rows of the day and every row of the other days stay
// exactly as stored, and so do the other days' records. The print shows each band with its own row of the database.
TEST_P(DayPlanForm, SavingOneRowLeavesEveryOtherRowAsItWas)
{
    addItem(*raw, kDay, "D1", "1", "B-1", "A-1");
    addItem(*raw, kDay, "D2", "2", "B-2", "A-2", "N", "7");
    addItem(*raw, kDay, "D3", "3", "B-3", "A-3");
    for (const char* day : {"2026-03-09", "2026-03-10", "2026-03-01"})
        raw->exec(
            "INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, ORDER_CD, ORDER_NM, REMARK) VALUES "
            "(?, ?, '1-52P', ?, 'M1', '김시험', '머리')",
            {kD, kS, QString::fromUtf8(day)});
    const QStringList itemKey = {"ORD_DT", "IN_CD"};
    const QStringList dayKey = {"ORD_DT"};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        open();
        const auto items = qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey);
        const auto days = qctest::tableRows(*raw, "QM_QCC_0001", dayKey);
        const QString inCd = cell("IN_CD", row);
        ASSERT_FALSE(inCd.isEmpty());
        type("REMARK", row, QStringLiteral("고침 %1").arg(row));
        MessageBox::clear();
        form()->Btn_SaveClick();
        ASSERT_FALSE(form()->isModified()) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(qctest::changedNeighbours(items, qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey),
                                            {kDay + u'|' + inCd}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(days, qctest::tableRows(*raw, "QM_QCC_0001", dayKey), {kDay}),
                  QStringList{});
        EXPECT_EQ(stored("REMARK", QString::number(row)), QStringLiteral("고침 %1").arg(row));
        delete m_form;
        m_form = nullptr;
    }

    // The print: band by band, each column's text is the one its own row holds in the database.
    open();
    previews = 0;
    form()->Btn_Print1Click(form()->Btn_Print1);
    ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
    const qcdb::RowSet rows = shipping::dayPlanReadRows(*raw, {kD, kS, QStringLiteral("1-52P")}, kDay);
    ASSERT_EQ(rows.size(), 3);
    for (const char* column : {"ORD_NO", "CUST_NM", "SERKE_NO", "SERKE_CD", "BEAHAPBI", "REMARK", "ORDOUT_QT"}) {
        SCOPED_TRACE(column);
        QStringList expected;
        for (int i = 0; i < rows.size(); ++i)
            expected << rows.text(i, QString::fromUtf8(column));
        EXPECT_EQ(bands.value(QString::fromUtf8(column)), expected);
    }
}

// An ERP that cannot be reached: 영업출하예정표 says so in Korean first (the driver's own words after it) and opens no
// tab. The file of aliases corrected while the program runs serves the next press, and a file changed once more
// the press after.
TEST_P(DayPlanForm, UnreachableErpIsSaidInKoreanAndOpensNoTab)
{
    RecordingProgramHost host;
    host.makes<TFQCC_0001_02>();
    auto writeAlias = [](const QString& connection) {
        QFile f(TERPSetData::aliasFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[TARVOERPPRO]\nConnection=" + connection + "\n").toUtf8());
    };
    // Two ERP files, each with the plans of the day.
    QStringList files;
    for (const char* name : {"erp-a.db", "erp-b.db"}) {
        const QString path = qctest::tempDir() + "/" + QString::fromLatin1(name);
        QFile::remove(path);
        auto erp = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + path, nullptr);
        ASSERT_TRUE(erp);
        erp->applySchema(qcdb::SchemaSet::Erp, true);
        files << "Provider=SQLite;Data Source=" + path;
    }
    writeAlias(QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=x;User ID=u;Password=p"));
    open();
    form()->Lbl_ChulhaDataType->setText(QStringLiteral("SQL"));
    MessageBox::clear();
    form()->SpeedButton2->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    const QString said = MessageBox::shownTexts().first();
    EXPECT_TRUE(said.startsWith(QStringLiteral("ERP 데이타베이스에 접속할 수 없습니다."))) << said.toStdString();
    EXPECT_GT(said.split(u'\n').size(), 1) << "the driver's words follow the headline";
    EXPECT_TRUE(host.hosted.isEmpty()) << "no tab opens without its ERP";

    writeAlias(files[0]);
    MessageBox::clear();
    form()->SpeedButton2->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    ASSERT_EQ(host.hosted.size(), 1);
    ASSERT_TRUE(TERPSetData::instance()->Erp_DataBase);
    EXPECT_EQ(TERPSetData::instance()->Erp_DataBase->connectionString(), files[0]);

    writeAlias(files[1]);
    TERPSetData::instance()->SetErp_Database(kD, kS);
    ASSERT_TRUE(TERPSetData::instance()->Erp_DataBase);
    EXPECT_EQ(TERPSetData::instance()->Erp_DataBase->connectionString(), files[1]);
    qcdb::QcDatabase* same = TERPSetData::instance()->Erp_DataBase;
    TERPSetData::instance()->SetErp_Database(kD, kS);
    EXPECT_EQ(TERPSetData::instance()->Erp_DataBase, same) << "an unchanged file keeps the open connection";
}

// 영업출하예정표 over the shipping program's plans: the source plan's editor, made by the program's list of forms,
// opens as a tab of its own on the day shown, with the day plan's site; a second press brings it forward and hands it
// the day again. A program without the editor says so once and opens no tab.
TEST_P(DayPlanForm, SalesPlanOpensTheSourceEditorOnTheDayShown)
{
    open();
    form()->Lbl_ChulhaDataType->setText(QStringLiteral("INTERBASE"));
    const QString day = form()->orderDay();
    ASSERT_FALSE(day.isEmpty());
    {
        RecordingProgramHost none;
        MessageBox::clear();
        form()->SpeedButton2->click();
        EXPECT_TRUE(none.hosted.isEmpty());
        EXPECT_EQ(none.made, QStringList{"TFQCC_0001_01"});
        ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(MessageBox::shownTexts()[0].startsWith(QStringLiteral("아직 사용할 수 없는 프로그램입니다.")));
    }
    RecordingProgramHost host;
    host.makes<TFQCC_0001_01>();
    host.makes<TFQCC_0001_02>();
    form()->SpeedButton2->click();
    ASSERT_EQ(host.hosted.size(), 1);
    EXPECT_EQ(host.made, QStringList{"TFQCC_0001_01"});
    EXPECT_EQ(host.captions, QStringList{"영업출하예정표"});
    auto* editor = qobject_cast<TFQCC_0001_01*>(host.hosted[0]);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Temp_SerkeDt_Label->text(), day);
    EXPECT_EQ(editor->MyProgramId, "QCC_0001_01");
    EXPECT_EQ(editor->MyModuleCd, "PVX");
    EXPECT_EQ(editor->MyBuMunCode, kD);
    EXPECT_EQ(editor->MySubsiteCd, kS);

    editor->Temp_SerkeDt_Label->setText(QStringLiteral("2026-01-01"));
    form()->SpeedButton2->click();
    EXPECT_EQ(host.hosted.size(), 1);
    EXPECT_EQ(host.made.size(), 1);
    EXPECT_EQ(host.activated, 1);
    EXPECT_EQ(editor->Temp_SerkeDt_Label->text(), day);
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
        // What the save reads of the day's judged and issued records.
        registerFieldMixRecordProcedures();
        registerProductInspectionProcedures();
    }
};

// The demo day's two deliveries have judged lots and issued field-mix reports. A save that changes nothing those
// records hold (a remark) asks nothing; a customer typed over delivery 2 is named, with each record of it, and No keeps
// the day unsaved and every stored row as it was.
TEST_P(DayPlanDemoForm, ASaveAsksOnlyWhenJudgedOrIssuedRecordsWouldDisagree)
{
    auto* f = openForm<TFQCC_0001_03>("QCC_0001_03", "레미콘출하예정표", QStringLiteral("000000000"), kS);
    f->loadDay(kDay);
    QcGridModel& b = *f->b_gr->model();
    ASSERT_EQ(b.rowCount(), 3);
    auto type = [&](const char* column, int row, const QString& text) {
        f->b_gr->setFocus();
        ASSERT_TRUE(b.setCurrentCell(Grid_ColByName(b, QString::fromUtf8(column)), row));
        f->b_gr->showEditor(&text);
        ASSERT_TRUE(f->b_gr->commitEdit());
    };
    type("REMARK", 1, QStringLiteral("오전 타설"));
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());

    const QStringList itemKey = {"ORD_DT", "IN_CD"};
    const auto items = qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey);
    type("CUST_NM", 2, QStringLiteral("행복도시개발공사"));
    MessageBox::clear();
    f->Btn_SaveClick();
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    const QString question = MessageBox::shown().first().text;
    for (const char* named : {"[품질검사 제품내부] 예정No 2 금강종합건설(주)", "[현장배합설계 외부] 예정NO 2",
                              "[출하예정별현장배합] 예정NO 2", "거래처명: 금강종합건설(주) → 행복도시개발공사"})
        EXPECT_TRUE(question.contains(QString::fromUtf8(named))) << named << "\n" << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("예정No 1"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("예정NO 1"))) << question.toStdString();
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(qctest::changedNeighbours(items, qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey), {}),
              QStringList{});
}

// The demo day 2026-03-10 holds two confirmed deliveries; the ERP plans them for other customer names, with its own
// design codes ("0001" for the lab's design "1") and an air standard without tolerance ("4.5"). The import says what it
// did (rows updated, the confirmations it cleared by name, the customers it registered, the customers it replaced),
// keeps the design's own code and the tolerance the product inspection judges by, a corrected quantity keeps the mix
// code, and the save of the re-imported day leaves every other day as it was.
TEST_P(DayPlanDemoForm, TheDemoDayImportedThroughTheButtonFindsItsMixes)
{
    const QString demoD = QStringLiteral("000000000");
    std::unique_ptr<qcdb::QcDatabase> erp =
        GetParam() == "SQLite" ? qctest::openFreshDb("SQLite") : qctest::openAnotherConnection(GetParam());
    erp->applySchema(qcdb::SchemaSet::Erp, true); // the ERP's demo rows
    TERPSetData::instance()->setErp(std::move(erp));
    const QStringList itemKey = {"ORD_DT", "IN_CD"};
    const auto itemsBefore = qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey);
    const auto daysBefore = qctest::tableRows(*raw, "QM_QCC_0001", {"ORD_DT"});
    const int customersBefore = raw->scalar("SELECT COUNT(*) FROM QM_CUST").toInt();
    auto* f = openForm<TFQCC_0001_03>("QCC_0001_03", "레미콘출하예정표", demoD, kS);
    f->loadDay(kDay);
    const QcGridModel& b = *f->b_gr->model();
    ASSERT_EQ(b.rowCount(), 3);
    ASSERT_EQ(Grid_GetCellByCol(b, QStringLiteral("CHK_STR"), 1), "Y");
    const QString oldCustomer = Grid_GetCellByCol(b, QStringLiteral("CUST_NM"), 1);
    const QString oldSite = Grid_GetCellByCol(b, QStringLiteral("FILD_NM"), 1);
    f->Lbl_ChulhaDataType->setText(QStringLiteral("SQL"));
    const auto customers = [&] { return qctest::tableRows(*raw, "QM_CUST", {"부문코드", "SUBSITE_CD", "CUST_CD"}); };
    const auto sites = [&] { return qctest::tableRows(*raw, "QM_CUST_FILD", {"부문코드", "SUBSITE_CD", "FILD_CD"}); };
    const auto customerRows = customers();
    const auto siteRows = sites();
    // Imported and left without saving (another day shown, the edits dropped): the customers and sites are as they
    // were.
    f->SpeedButton1->click();
    EXPECT_EQ(customers(), customerRows);
    EXPECT_EQ(sites(), siteRows);
    f->loadDay(QStringLiteral("2026-03-11"));
    EXPECT_EQ(customers(), customerRows);
    EXPECT_EQ(sites(), siteRows);
    f->loadDay(kDay);
    ASSERT_EQ(Grid_GetCellByCol(b, QStringLiteral("CHK_STR"), 1), "Y");

    MessageBox::clear();
    f->SpeedButton1->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    const QString said = MessageBox::shownTexts().first();
    const QStringList lines = said.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("출하예정표를 가져왔습니다: 추가 0건, 수정 2건. 저장해야 반영됩니다."));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("체크가 해제된 예정(확인 후 다시 체크하세요): 1 세종건설(주), 2 행복도시개발공사")))
        << said.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("저장할 때 등록할 거래처: 세종건설(주), 행복도시개발공사")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("거래처/납품처가 바뀐 예정: 1 %1/%2 → 세종건설(주)/세종 주상복합 신축공사")
                                  .arg(oldCustomer, oldSite)))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("공기량기준에 허용차가 없어"))) << said.toStdString();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), customersBefore) << "registered with the save";
    ASSERT_EQ(b.rowCount(), 3);
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Grid_GetCellByCol(b, QStringLiteral("CHK_STR"), row), "N");
        // The ERP's "0001" is the lab's design "1": the plan keeps the design's own code, which the field mix and the
        // product inspection join the design by.
        EXPECT_EQ(Grid_GetCellByCol(b, QStringLiteral("SERKE_CD"), row), QString::number(row));
        EXPECT_EQ(Grid_GetCellByCol(b, QStringLiteral("AIR_GM"), row), QStringLiteral("4.5 ± 1.5"));
        EXPECT_FALSE(Grid_GetCellByCol(b, QStringLiteral("BEAHAPBI"), row).isEmpty());
    }
    const QString mix1 = Grid_GetCellByCol(b, QStringLiteral("BEAHAPBI"), 1);
    EXPECT_TRUE(f->isModified());

    // A quantity corrected with Enter: the ERP's "0001" is the lab's design "1", the mix code stays.
    QcGrid* grid = f->b_gr;
    grid->setFocus();
    ASSERT_TRUE(grid->model()->setCurrentCell(Grid_ColByName(b, QStringLiteral("ORD_QT")), 1));
    QString qt = QStringLiteral("110");
    grid->showEditor(&qt);
    ASSERT_TRUE(grid->commitEdit());
    MessageBox::clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(Grid_GetCellByCol(b, QStringLiteral("BEAHAPBI"), 1), mix1);
    EXPECT_FALSE(shipping::dayPlanMissingDesignMarked(b, 1));

    // The demo day's deliveries have judged lots and issued field-mix reports: the save names each record the new
    // customers would leave behind, No (the default) keeps the day unsaved, Yes saves the plan and leaves them.
    const auto judged = [&] {
        return QList<QMap<QString, QString>>{qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"}),
                                             qctest::tableRows(*raw, "QM_QCC_0006_2", {"SUB_IN_CD"}),
                                             qctest::tableRows(*raw, "QM_QCD_0001", {"IN_CD"}),
                                             qctest::tableRows(*raw, "QM_QCD_0001_LOT", {"LOT_IN_CD"})};
    };
    const auto judgedBefore = judged();
    MessageBox::clear();
    f->Btn_SaveClick();
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    const MessageBox::Shown question = MessageBox::shown().first();
    EXPECT_EQ(question.caption, "자료저장");
    EXPECT_EQ(question.defaultAnswer, MessageBox::No);
    for (const QString& named :
         {QStringLiteral("[현장배합설계 외부] 예정NO 1 ((주)대림건설)"),
          QStringLiteral("[출하예정별현장배합] 예정NO 2"), QStringLiteral("[품질검사 제품내부] 예정No 1 (주)대림건설"),
          QStringLiteral("판정된 로트"), QStringLiteral("거래처명: (주)대림건설 → 세종건설(주)"),
          QStringLiteral("행복도시개발공사")})
        EXPECT_TRUE(question.text.contains(named)) << named.toStdString() << "\n" << question.text.toStdString();
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(qctest::changedNeighbours(itemsBefore, qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey), {}),
              QStringList{});

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(judged(), judgedBefore) << "the judged and issued records stay as they were";
    const qcdb::RowSet saved =
        raw->select("SELECT ORD_NO, CHK, BEAHAPBI, AIR_GM, ORD_QT, CUST_CD, CUST_NM, FILD_CD FROM QM_QCC_0001_ITEMS "
                    "WHERE 부문코드 = ? AND ORD_DT = ? ORDER BY ORD_NO",
                    {demoD, kDay});
    ASSERT_EQ(saved.size(), 2);
    // The save registered the two customers and their sites once, and the rows keep their codes.
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), customersBefore + 2);
    EXPECT_EQ(sites().size(), siteRows.size() + 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = ? AND CUST_CD = ?",
                              {saved.text(i, "CUST_NM"), saved.text(i, "CUST_CD")})
                      .toInt(),
                  1);
        EXPECT_FALSE(saved.text(i, "FILD_CD").isEmpty());
    }
    EXPECT_EQ(Grid_GetCellByCol(b, QStringLiteral("CUST_CD"), 1), saved.text(0, "CUST_CD")) << "the day read again";
    EXPECT_EQ(saved.text(0, "BEAHAPBI"), mix1);
    EXPECT_FALSE(saved.text(1, "BEAHAPBI").isEmpty());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(saved.text(i, "CHK"), "N");
        EXPECT_EQ(saved.text(i, "AIR_GM"), QStringLiteral("4.5 ± 1.5")) << "the product inspection can judge it";
    }
    // Typed and imported quantities stored in one form.
    EXPECT_EQ(saved.text(0, "ORD_QT"), "110.00");
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d\\d$").match(saved.text(1, "ORD_QT")).hasMatch())
        << saved.text(1, "ORD_QT").toStdString();
    // Every row of every other day, and every other day's record, as it was.
    QStringList today;
    for (auto it = itemsBefore.begin(); it != itemsBefore.end(); ++it)
        if (it.key().startsWith(kDay + u'|'))
            today << it.key();
    EXPECT_EQ(today.size(), 2);
    EXPECT_EQ(qctest::changedNeighbours(itemsBefore, qctest::tableRows(*raw, "QM_QCC_0001_ITEMS", itemKey), today),
              QStringList{});
    EXPECT_EQ(qctest::changedNeighbours(daysBefore, qctest::tableRows(*raw, "QM_QCC_0001", {"ORD_DT"}), {kDay}),
              QStringList{});

    qctest::grab(f, "day-plan-demo-import", {1400, 420});
}

} // namespace

QC_INSTANTIATE_DB_SUITE(DayPlanForm);

// Two labs on one day: each its own connection and its own day plan form.
class DayPlanTwoClients : public DayPlanForm
{
protected:
    void SetUp() override
    {
        DayPlanForm::SetUp();
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        b.reset();
        DayPlanForm::TearDown();
    }
    void asB(const std::function<void()>& work) { b->run(work); }
    void openB() { formB = b->open(new TFQCC_0001_03, "QCC_0001_03", "레미콘출하예정표", kD, kS); }
    static void typeInto(TFQCC_0001_03& f, const char* column, int row, const QString& text)
    {
        QcGridModel& m = *f.b_gr->model();
        f.b_gr->setFocus();
        ASSERT_TRUE(m.setCurrentCell(Grid_ColByName(m, QString::fromUtf8(column)), row)) << column;
        f.b_gr->showEditor(&text);
        ASSERT_TRUE(f.b_gr->commitEdit());
    }
    QString stored(const QString& inCd)
    {
        return raw->select("SELECT ORD_QT FROM QM_QCC_0001_ITEMS WHERE IN_CD = ?", {inCd}).text(0, "ORD_QT");
    }
    std::unique_ptr<qctest::SecondClient> b;
    TFQCC_0001_03* formB = nullptr;
};

// B changes a planned amount and saves; A, who read the day before, saves another amount of the same row: stopped
// with one question naming the day, B's amount stored, A's on A's screen; Yes shows the stored day. Rows of the day
// the two change apart are both stored without a word.
TEST_P(DayPlanTwoClients, SaveOfADayAnotherClientChangedStops)
{
    addItem(*raw, kDay, "D1", "1", "B", "A");
    addItem(*raw, kDay, "D2", "2", "B", "A");
    open();
    openB();
    ASSERT_EQ(plan().rowCount(), 3);
    asB([this] {
        typeInto(*formB, "ORD_QT", 1, "20");
        MessageBox::clear();
        formB->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    });
    EXPECT_EQ(stored("D1"), "20.00");

    type("ORD_QT", 1, "30");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    form()->Btn_SaveClick();
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(MessageBox::shown()[0].caption, "자료저장");
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"));
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(kDay));
    EXPECT_EQ(stored("D1"), "20.00");
    EXPECT_EQ(cell("ORD_QT", 1), "20.00") << "the stored day, read again";
    EXPECT_FALSE(form()->isModified());

    // Both screens edit the day again, in different rows, and B saves first: A's read of the day is older than B's
    // save, so A is asked; kept (No), A's second save stores A's changed row and leaves B's as B stored it.
    asB([this] { typeInto(*formB, "ORD_QT", 2, "21"); });
    type("ORD_QT", 1, "31");
    asB([this] {
        MessageBox::clear();
        formB->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    });
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    form()->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(cell("ORD_QT", 1), "31");
    EXPECT_EQ(stored("D1"), "20.00");
    MessageBox::clear();
    form()->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(stored("D1"), "31.00");
    EXPECT_EQ(stored("D2"), "21.00") << "only the changed row is sent: B's row stands";
}

// Two clients on two days at once: each save is stored, nobody is asked anything.
TEST_P(DayPlanTwoClients, ClientsSavingDifferentDaysAreNotStopped)
{
    addItem(*raw, kDay, "D1", "1", "B", "A");
    addItem(*raw, kEarlier, "E3", "3", "B", "A");
    open();
    openB();
    QString bRow;
    asB([&] {
        formB->loadDay(kEarlier);
        bRow = Grid_GetCellByCol(*formB->b_gr->model(), "IN_CD", 1);
        typeInto(*formB, "ORD_QT", 1, "40");
    });
    type("ORD_QT", 1, "30");
    MessageBox::clear();
    form()->Btn_SaveClick();
    asB([this] { formB->Btn_SaveClick(); });
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(stored("D1"), "30.00");
    EXPECT_EQ(stored(bRow), "40.00");
}

QC_INSTANTIATE_DB_SUITE(DayPlanTwoClients);

QC_INSTANTIATE_DB_SUITE(DayPlanDemoForm);

} // namespace shipping_day_plan_form_test
