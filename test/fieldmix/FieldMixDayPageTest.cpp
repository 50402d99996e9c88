// The day page of issued field-mix reports on the demo data of every backend: a day imported from the plan, saved,
// printed, reloaded with its print ticks and deleted; a failed save that keeps the edits; the remarks editor after a
// print run.
#include "fieldmix/daily/FieldMixDayPage.h"
#include "common/FormFixture.h"
#include "common/SecondClient.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "fieldmix/core/CertificateDemo.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace fieldmix_field_mix_day_page_test {

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");
const QString kDay = QStringLiteral("2026-03-11");
// The design form's own reports of a day (the plan form's deliveries carry WDIV '2').
const QString kOwn = QStringLiteral("COALESCE(WDIV, '') <> '2'");

// The page in a plain form of the design form's program id, as the design form embeds it.
class DayHost : public TFmProgram
{
public:
    DayHost()
    {
        page = new FieldMixDayPage(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(page);
        resize(1200, 640);
    }
    FieldMixDayPage* page = nullptr;

protected:
    void firstShown() override
    {
        page->setForm(this, &db());
        page->prepareToday();
    }
};

class DayPage : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override { registerFieldMixRecordProcedures(); }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_xmlPath = XmlPath;
        XmlPath = qctest::tempDir() + "/wxml/";
        m_preview = FieldMixDayPage::ShowPreview;
        FieldMixDayPage::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            printedTitles = 0;
            pageTexts.clear();
            for (const PreparedPage& page : r.preparedPages()) {
                pageTexts.append(QStringList());
                for (const auto& item : page.items) {
                    if (item->kind() != ComponentKind::Memo)
                        continue;
                    const QString text = static_cast<const ReportMemo&>(*item).text.trimmed();
                    pageTexts.last() << text;
                    if (text == QStringLiteral("현장배합 보고서"))
                        ++printedTitles;
                }
            }
            if (!pdf.isEmpty())
                exportReportPdf(r, pdf);
        };
        // The plan of the demo day, also planned for the next day.
        raw->exec(
            "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
            "CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, BEAHAPBI, CON_GB, AIR_GM, ORD_QT) SELECT 부문코드, "
            "SUBSITE_CD, PRODUCT_CD, CAST(? AS VARCHAR(10)), 'N' || SUBSTR(IN_CD, 2), CHK, ORD_NO, CUST_CD, CUST_NM, "
            "FILD_CD, FILD_NM, SERKE_NO, "
            "SERKE_CD, BEAHAPBI, CON_GB, AIR_GM, ORD_QT FROM QM_QCC_0001_ITEMS WHERE ORD_DT = '2026-03-10'",
            {kDay});
    }
    void TearDown() override
    {
        FieldMixDayPage::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        XmlPath = m_xmlPath;
        FormFixture::TearDown();
    }
    FieldMixDayPage* open(const QString& day)
    {
        DayHost* f = openForm<DayHost>("QCC_0006_01", "현장배합설계", kD, kS);
        FieldMixDayPage::OpenRecord rec;
        rec.inCd = "QCC000601202603100001";
        rec.insptDt = day;
        rec.optionCd = "1";
        rec.insptTime = "08:30";
        rec.input = certificateDemoInput();
        rec.certificate = certificateDemoRecord();
        f->page->enterDay(rec);
        return f->page;
    }
    static QcGridModel& list(FieldMixDayPage* p) { return *p->Tb_gr->model(); }
    static QString at(FieldMixDayPage* p, const QString& col, int row) { return Grid_GetCellByCol(list(p), col, row); }
    static void tick(FieldMixDayPage* p, const QString& col, int row)
    {
        const int c = Grid_ColByName(list(p), col);
        list(p).setChecked(c, row, true);
        emit p->Tb_gr->checkBoxClicked(c, row, true);
    }
    static void type(FieldMixDayPage* p, const QString& col, int row, const QString& text)
    {
        const int c = Grid_ColByName(list(p), col);
        list(p).setCellText(c, row, text);
        emit p->Tb_gr->cellChanged(c, row);
    }
    int stored(const QString& day)
    {
        // The page's own reports: the plan form keeps its deliveries of the same day beside them.
        return raw->scalar("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE IN_DT = ? AND " + kOwn, {day}).toInt();
    }
    QString storedText(const QString& column, const QString& ordNo)
    {
        return raw
            ->scalar("SELECT COALESCE(" + column + ", '') FROM QM_QCC_0008_DETAIL WHERE IN_DT = ? AND ORD_NO = ? AND " +
                         kOwn,
                     {kDay, ordNo})
            .toString();
    }
    int previews = 0;
    int pages = 0;
    int printedTitles = 0;        // pages titled as the site's layout says
    QList<QStringList> pageTexts; // the printed texts of each page of the last preview
    QString pdf;

private:
    QString m_reportPath, m_xmlPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(DayPage, ADayIsImportedSavedPrintedReloadedWithItsTicksAndDeleted)
{
    FieldMixDayPage* p = open(kDay);
    EXPECT_FALSE(p->Tb_gr->isEnabled()) << "a day without reports disables the list";
    EXPECT_EQ(Grid_GetNamed(*p->Tj_gr->model(), "IN_DT"), kDay);
    EXPECT_EQ(Grid_GetNamed(*p->Tj_gr->model(), "PR_DT"), kDay);

    QList<bool> marks;
    QObject::connect(p, &FieldMixDayPage::modifiedChanged, [&](bool on) { marks << on; });
    MessageBox::clear();
    p->SpeedButton10Click();
    ASSERT_EQ(list(p).rowCount(), 3);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"2건을 가져왔습니다"});
    EXPECT_TRUE(p->isModified());
    EXPECT_EQ(marks, QList<bool>{true});
    EXPECT_EQ(at(p, "ORD_NO", 1), "1");
    EXPECT_EQ(at(p, "RP_NM", 1), "(주)대림건설");
    EXPECT_EQ(at(p, "OPTION_CD", 2), "1");
    EXPECT_EQ(at(p, "ISU_DT", 2), kDay);

    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(p->isModified());
    EXPECT_EQ(stored(kDay), 2);
    EXPECT_FALSE(at(p, "ISU_SQ", 1).isEmpty()) << "the stored rows come back with their issue numbers";
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0008 WHERE IN_DT = ?", {kDay}).toInt(), 1);

    // Ticking a row for printing issues it and marks it printed; the print run computes it and prints one page.
    tick(p, "출력", 2);
    EXPECT_EQ(at(p, "ISU_DIV", 2), "발행");
    EXPECT_EQ(at(p, "PR_DIV", 2), "*");
    EXPECT_TRUE(p->isModified());
    answers.dialogs(QDialog::Accepted);
    answers.boxes({MessageBox::Yes}); // save before the print
    p->Btn_Print2Click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(storedText("PR_DIV", "2"), "*");
    EXPECT_EQ(storedText("PR_DIV", "1"), "");
    EXPECT_TRUE(list(p).isChecked(Grid_ColByName(list(p), "출력"), 2)) << "the save before the print keeps the ticks";
    EXPECT_FALSE(list(p).isChecked(Grid_ColByName(list(p), "출력"), 1));
    EXPECT_EQ(p->tg_gr->model()->cellText(0, 2), "*");

    // Printing again takes the report back from its calculation record.
    p->Btn_Print2Click();
    EXPECT_EQ(previews, 2);

    // Reloading with print ticks kept, then deleting a ticked saved row and a ticked row never saved.
    p->IssueList_Load(kDay, true);
    EXPECT_TRUE(list(p).isChecked(Grid_ColByName(list(p), "출력"), 2));
    EXPECT_EQ(p->tg_gr->model()->cellText(0, 2), "") << "a loading of the day computes its reports again";
    tick(p, "삭제", 1);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(p->Issue_Delete(), "성공");
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{"자료를 삭제하시겠습니까?", "삭제되었습니다!"}));
    EXPECT_EQ(stored(kDay), 1);
    ASSERT_EQ(list(p).rowCount(), 2);
    EXPECT_EQ(at(p, "ORD_NO", 1), "2");
    EXPECT_EQ(p->tg_gr->model()->rowCount(), 2);
    // The printed report stays while it stands issued; its issue taken back and saved, it goes.
    tick(p, "삭제", 1);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(p->Issue_Delete(), "에러");
    EXPECT_TRUE(MessageBox::shownTexts().last().contains("예정NO 2"))
        << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored(kDay), 1);
    list(p).setChecked(Grid_ColByName(list(p), "삭제"), 1, false);
    type(p, "ISU_DIV", 1, QString());
    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    tick(p, "삭제", 1);
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(p->Issue_Delete(), "성공");
    EXPECT_EQ(stored(kDay), 0);
    EXPECT_EQ(list(p).rowCount(), 2) << "one empty row stays";
    EXPECT_FALSE(p->Tb_gr->isEnabled());
    EXPECT_FALSE(p->isModified());
    EXPECT_EQ(p->Issue_Delete(), "성공");
    EXPECT_EQ(MessageBox::shown().last().text, "삭제할 자료가 없습니다!");
}

// A report issued to its customer, then its delivery given to another customer upstream: the import names the
// change and, without the user's yes, leaves the issued report as it was issued through the save of the day (the
// other report refreshed beside it); with the yes it takes the plan's customer.
TEST_P(DayPage, AnIssuedReportKeepsItsCustomerUntilTheUserSaysYes)
{
    FieldMixDayPage* p = open(kDay);
    p->SpeedButton10Click();
    ASSERT_EQ(list(p).rowCount(), 3);
    tick(p, "출력", 2); // issued and printed
    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    ASSERT_EQ(storedText("ISU_DIV", "2"), "발행");
    const QStringList key = {"ISU_SQ"};
    const auto before = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", key);
    const QString issued = at(p, "ISU_SQ", 2), other = at(p, "ISU_SQ", 1);
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET CUST_NM = '행복도시개발공사', CUST_CD = '23', ORD_QT = '18' "
              "WHERE ORD_DT = ? AND ORD_NO = '2'",
              {kDay});

    MessageBox::clear();
    answers.boxes({MessageBox::No});
    p->SpeedButton10Click();
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("행복도시개발공사"))
        << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(at(p, "RP_NM", 2), "금강종합건설(주)");
    EXPECT_FALSE(list(p).changedMark(2));
    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(qctest::changedNeighbours(before, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", key), {other}),
              QStringList{});

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    p->SpeedButton10Click();
    EXPECT_EQ(at(p, "CUST_NM", 2), "행복도시개발공사");
    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(raw->scalar("SELECT CUST_NM FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?", {issued}).toString(),
              "행복도시개발공사");
}

// The demo day's reports were issued, sent by FAX and printed; the plan then gave delivery 1 to another customer. Its
// delete is asked first and refused by name; the import after it names the report still standing and, on No, the day
// saved leaves both reports byte for byte as issued.
TEST_P(DayPage, AnIssuedReportIsNotDeletedAndTheImportThenLeavesItAsIssued)
{
    const QString day = QStringLiteral("2026-03-10");
    raw->exec(
        "UPDATE QM_QCC_0001_ITEMS SET CUST_NM = '행복도시개발공사', CUST_CD = '23' WHERE ORD_DT = ? AND ORD_NO = '1'",
        {day});
    FieldMixDayPage* p = open(day);
    ASSERT_EQ(list(p).rowCount(), 3);
    ASSERT_EQ(at(p, "PR_DIV", 1), "*");
    const QStringList key = {"ISU_SQ"};
    const auto before = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", key);
    const auto links = qctest::tableRows(*raw, "QM_QCC_0008_PRINT", {"IN_CD"});
    auto unchanged = [&] {
        EXPECT_EQ(qctest::changedNeighbours(before, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", key), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(links, qctest::tableRows(*raw, "QM_QCC_0008_PRINT", {"IN_CD"}), {}),
                  QStringList{});
    };

    tick(p, "삭제", 1);
    MessageBox::clear();
    EXPECT_EQ(p->Issue_Delete(), "성공") << "No, the default, deletes nothing";
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, "자료를 삭제하시겠습니까?");
    EXPECT_EQ(MessageBox::shown().first().defaultAnswer, MessageBox::No);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(p->Issue_Delete(), "에러");
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    for (const char* named :
         {"발행된 현장배합표는 삭제하지 않았습니다", "예정NO 1 (주)대림건설 120 m³", "발송 FAX", "출력함"})
        EXPECT_TRUE(MessageBox::shownTexts().last().contains(QString::fromUtf8(named)))
            << named << "\n"
            << MessageBox::shownTexts().last().toStdString();
    EXPECT_EQ(list(p).rowCount(), 3);
    unchanged();

    list(p).setChecked(Grid_ColByName(list(p), "삭제"), 1, false);
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    p->SpeedButton10Click();
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("예정NO 1 ((주)대림건설)"))
        << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(list(p).rowCount(), 3) << "no delivery comes back anew";
    EXPECT_EQ(at(p, "RP_NM", 1), "(주)대림건설");
    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    unchanged();
}

// Two labs on one day's reports: a save or a delete over the other lab's stored change of the day stops with the one
// question and keeps the typing; No, and the next save writes it.
TEST_P(DayPage, ASaveOverAnotherLabsChangeOfTheDayStops)
{
    FieldMixDayPage* p = open(kDay);
    p->SpeedButton10Click();
    ASSERT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    p->discardChanges(); // the day as stored, read again as the other lab reads it
    {
        qctest::SecondClient b(GetParam());
        DayHost* other = b.open(new DayHost, "QCC_0006_01", "현장배합설계", kD, kS);
        b.run([&] {
            FieldMixDayPage::OpenRecord rec;
            rec.inCd = "QCC000601202603100001";
            rec.insptDt = kDay;
            rec.optionCd = "1";
            rec.input = certificateDemoInput();
            rec.certificate = certificateDemoRecord();
            other->page->enterDay(rec);
            type(other->page, "RP_NM", 1, "B 수신처");
            MessageBox::clear();
            EXPECT_TRUE(other->page->save()) << MessageBox::shownTexts().join(" | ").toStdString();
        });
    }
    ASSERT_EQ(storedText("RP_NM", "1"), "B 수신처");

    type(p, "RP_NM", 1, "A 수신처");
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    EXPECT_FALSE(p->save());
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(MessageBox::shown()[0].caption, "자료저장");
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"));
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(kDay));
    EXPECT_EQ(storedText("RP_NM", "1"), "B 수신처");
    EXPECT_EQ(at(p, "RP_NM", 1), "A 수신처");
    EXPECT_TRUE(p->isModified());
    MessageBox::clear();
    EXPECT_TRUE(p->save()) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(storedText("RP_NM", "1"), "A 수신처");

    // A delete over a change stored since the day was read stops too; Yes reads the stored day.
    raw->exec("UPDATE QM_QCC_0008_DETAIL SET RP_NM = 'C 수신처' WHERE IN_DT = ? AND ORD_NO = '1' AND " + kOwn, {kDay});
    tick(p, "삭제", 1);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes, MessageBox::Yes}); // delete? Yes; read the stored day? Yes
    p->Btn_Delete2Click();
    EXPECT_EQ(stored(kDay), 2);
    EXPECT_EQ(at(p, "RP_NM", 1), "C 수신처");
    EXPECT_FALSE(p->isModified());
}

TEST_P(DayPage, AFailedSaveKeepsTheEditsAndTheMark)
{
    FieldMixDayPage* p = open("2026-03-10");
    ASSERT_EQ(list(p).rowCount(), 3);
    EXPECT_EQ(at(p, "WC", 1), "W/C");
    EXPECT_EQ(at(p, "CB1_C1", 1), "343") << "the specified mix of the row's design";
    type(p, "RP_NM", 1, "현장 공무팀");
    // A second row of the same planned delivery is refused by the procedure.
    type(p, "RP_NM", 2, "다른 수신처");
    list(p).setCellText(Grid_ColByName(list(p), "ORD_NO"), 2, "1");
    MessageBox::clear();
    p->Save_BTn2Click();
    ASSERT_EQ(MessageBox::shown().size(), 1) << "the refusal is said once";
    EXPECT_EQ(MessageBox::shown().last().text, "동일한 예정No 가진자료가 존재합니다!");
    EXPECT_EQ(at(p, "RP_NM", 1), "현장 공무팀") << "the edits stay on the page";
    EXPECT_TRUE(p->isModified());
    EXPECT_EQ(raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ORD_NO = '1' AND " + kOwn).toString(),
              "(주)대림건설");

    // Mended, the save goes through and the day is loaded again.
    list(p).setCellText(Grid_ColByName(list(p), "ORD_NO"), 2, "2");
    p->Save_BTn2Click();
    EXPECT_FALSE(p->isModified());
    EXPECT_EQ(raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ORD_NO = '1' AND " + kOwn).toString(),
              "현장 공무팀");
    EXPECT_EQ(at(p, "RP_NM", 2), "다른 수신처");

    // Discarding reloads what is stored.
    type(p, "RP_NM", 1, "버릴 수신처");
    p->discardChanges();
    EXPECT_FALSE(p->isModified());
    EXPECT_EQ(at(p, "RP_NM", 1), "현장 공무팀");
}

// A recipient longer than its column: typed, it is refused at once in its cell, named by the report's plan number,
// and the editor keeps it; put there past the editor, the save names it the same way once, writes nothing and keeps
// it. The column's full length saves and is read back.
TEST_P(DayPage, ATextLongerThanItsColumnIsRefusedByItsReportAndCaption)
{
    FieldMixDayPage* p = open("2026-03-10");
    ASSERT_GE(list(p).rowCount(), 3);
    const int col = Grid_ColByName(list(p), "RP_NM");
    const QString ordNo = at(p, "ORD_NO", 2).trimmed();
    const QString stored =
        raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ORD_NO = ? AND " + kOwn, {ordNo}).toString();
    const QString was = at(p, "RP_NM", 2);
    const QString tooLong(101, QChar(u'가'));
    const QString expected = "예정NO " + ordNo + " 수신처 항목은 100자까지 입력할 수 있습니다. (입력한 글자 수: 101)";

    MessageBox::clear();
    list(p).setCurrentCell(col, 2);
    p->Tb_gr->showEditor(&tooLong);
    ASSERT_TRUE(p->Tb_gr->isEditing());
    EXPECT_FALSE(p->Tb_gr->commitEdit());
    EXPECT_TRUE(p->Tb_gr->isEditing());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{expected});
    EXPECT_EQ(at(p, "RP_NM", 2), was);
    p->Tb_gr->cancelEdit();

    type(p, "RP_NM", 2, tooLong);
    MessageBox::clear();
    p->Save_BTn2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{expected});
    EXPECT_EQ(at(p, "RP_NM", 2), tooLong);
    EXPECT_TRUE(p->isModified());
    EXPECT_EQ(raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ORD_NO = ? AND " + kOwn, {ordNo}).toString(),
              stored);

    const QString full(100, QChar(u'나'));
    type(p, "RP_NM", 2, full);
    MessageBox::clear();
    p->Save_BTn2Click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(p->isModified());
    EXPECT_EQ(raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ORD_NO = ? AND " + kOwn, {ordNo}).toString(),
              full);
}

// The page's calendars: the day calendar holds the month's days with issued reports, and the issue date is picked
// under its cell on its date; the day picked is the page's edit.
// The day header: its labels fixed, the shipping date only shown (grey), the issue date picked and the manager typed
// or looked up (yellow).
TEST_P(DayPage, TheDayHeaderShowsTheShippingDateAndTakesTheIssueDateAndTheManager)
{
    FieldMixDayPage* p = open("2026-03-10");
    QcGrid* h = p->Tj_gr;
    auto at = [h](const char* name) {
        TCellColRow rec;
        Grid_NamedCell(*h->model(), QString::fromUtf8(name), rec);
        return rec.Col;
    };
    const QColor yellow(255, 255, 221), grey(210, 211, 216);
    const struct
    {
        const char* name;
        bool fixed, typed;
        GridEditor editor;
        QColor colour;
    } cases[] = {
        {"IN_DT_LBL", true, false, GridEditor::Text, {}},
        {"IN_DT", false, false, GridEditor::Text, grey},
        {"PR_DT", false, true, GridEditor::EllipsisReadOnly, yellow},
        {"관리자", false, true, GridEditor::Ellipsis, yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int col = at(c.name);
        ASSERT_GE(col, 0);
        EXPECT_EQ(h->cellFixed(col, 0), c.fixed);
        EXPECT_EQ(h->cellEditable(col, 0), c.typed);
        if (c.typed) {
            EXPECT_EQ(h->editorKind(col, 0), c.editor);
        }
        QcGrid::CellStyle st;
        h->getCellColor(col, 0, st);
        EXPECT_EQ(st.background, c.colour);
    }
}

// The day's reports: the boxes, the recipient and the issue date typed, the kinds chosen and the plant picked
// (yellow), every other cell grey; a choice marks its row as soon as it is made.
TEST_P(DayPage, TheReportListSaysWhatIsTypedAndAChoiceMarksItsRow)
{
    FieldMixDayPage* p = open("2026-03-10");
    QcGrid* b = p->Tb_gr;
    QcGridModel& m = *b->model();
    ASSERT_GE(m.rowCount(), 2);
    const QColor yellow(255, 255, 221), grey(210, 211, 216);
    const struct
    {
        const char* col;
        bool typed;
        GridEditor editor;
        QColor colour;
    } cases[] = {
        {"삭제", true, GridEditor::Check, {}},       {"ISU_DIV", true, GridEditor::ComboList, yellow},
        {"WC", true, GridEditor::ComboList, yellow}, {"BP_DIV", true, GridEditor::EllipsisReadOnly, yellow},
        {"RP_NM", true, GridEditor::Text, {}},       {"ISU_DT", true, GridEditor::Mask, {}},
        {"ORD_NO", false, GridEditor::Text, grey},   {"REMARK", false, GridEditor::Text, grey},
    };
    m.setColWidth(Grid_ColByName(m, QStringLiteral("WC")), 60); // shown as option "0000000138" shows it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        const int col = Grid_ColByName(m, QString::fromUtf8(c.col));
        ASSERT_GE(col, 0);
        EXPECT_EQ(b->canEditCell(col, 1), c.typed);
        if (c.typed) {
            EXPECT_EQ(b->editorKind(col, 1), c.editor);
        }
        QcGrid::CellStyle st;
        b->getCellColor(col, 1, st);
        EXPECT_EQ(st.background, c.colour);
    }
    ASSERT_FALSE(p->isModified());
    const int kind = Grid_ColByName(m, QStringLiteral("ISU_DIV"));
    emit b->comboChanged(kind, 1, 2, QStringLiteral("재발행"));
    EXPECT_EQ(m.cellText(kind, 1), "재발행");
    EXPECT_TRUE(m.changedMark(1));
    EXPECT_TRUE(p->isModified());
}

TEST_P(DayPage, TheIssueDateIsPickedUnderItsCellAndTheDaysWithReportsAreMarked)
{
    FieldMixDayPage* p = open("2026-03-10");
    EXPECT_EQ(p->PCalendar1->markedDays(), QList<QDate>{QDate(2026, 3, 10)});
    EXPECT_FALSE(p->PCalendar1->isVisibleTo(p));
    ASSERT_FALSE(p->isModified());

    TCellColRow issue;
    Grid_NamedCell(*p->Tj_gr->model(), "PR_DT", issue);
    emit p->Tj_gr->ellipsisClicked(issue.Col, issue.Row);
    ASSERT_TRUE(p->PCalendar2->isVisibleTo(p));
    EXPECT_EQ(p->PCalendar2->selectedDate(), QDate(2026, 3, 10));
    const QRect cell = p->Tj_gr->cellRect(issue.Col, issue.Row);
    EXPECT_EQ(p->PCalendar2->pos(), p->Tj_gr->viewport()->mapTo(p, QPoint(cell.left(), cell.bottom() + 1)));
    p->PCalendar2->chooseDay(QDate(2026, 3, 12));
    EXPECT_FALSE(p->PCalendar2->isVisibleTo(p));
    EXPECT_EQ(Grid_GetNamed(*p->Tj_gr->model(), "PR_DT"), "2026-03-12");
    EXPECT_EQ(Grid_GetNamed(*p->Tj_gr->model(), "IN_DT"), "2026-03-10") << "the shipping day stays";
    EXPECT_TRUE(p->isModified());
}

TEST_P(DayPage, AFailedDeleteIsSaidOnceAndKeepsTheRows)
{
    // The first report not issued: a delete may take it.
    raw->exec("UPDATE QM_QCC_0008_DETAIL SET ISU_DIV = NULL, PR_DIV = NULL WHERE IN_DT = '2026-03-10' AND ORD_NO = '1' "
              "AND " +
              kOwn);
    FieldMixDayPage* p = open("2026-03-10");
    ASSERT_EQ(list(p).rowCount(), 3);
    const int before = stored("2026-03-10");
    ASSERT_EQ(before, 2);
    const QString first = at(p, "ISU_SQ", 1);
    tick(p, "삭제", 1);
    const QString fault = QStringLiteral("디스크가 가득 찼습니다");
    qcdb::ProcRegistry::add("QM_QCC_0008_DEL01_SP", [fault](qcdb::ProcContext&) -> int { throw qcdb::DbError(fault); });
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(p->Issue_Delete(), "에러");
    ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shown().last().text.contains(fault));
    EXPECT_EQ(stored("2026-03-10"), before);
    ASSERT_EQ(list(p).rowCount(), 3) << "the rows stay on the page";
    EXPECT_EQ(at(p, "ISU_SQ", 1), first);

    // The procedure back, the same delete goes through.
    registerProcedures();
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(p->Issue_Delete(), "성공");
    EXPECT_EQ(stored("2026-03-10"), before - 1);
    EXPECT_EQ(list(p).rowCount(), 2);
}

TEST_P(DayPage, ThePrintRunLeavesTheCurrentRowsRemarksInTheEditor)
{
    FieldMixDayPage* p = open("2026-03-10");
    ASSERT_EQ(list(p).rowCount(), 3);
    list(p).setCellText(Grid_ColByName(list(p), "SPMEMO"), 1, "1번 특기사항");
    list(p).setCellText(Grid_ColByName(list(p), "SPMEMO"), 2, "2번 특기사항");
    list(p).setCurrentRow(1);
    type(p, "RP_NM", 1, "고친 수신처");
    list(p).setChecked(Grid_ColByName(list(p), "출력"), 1, true);
    answers.dialogs(QDialog::Accepted);
    answers.boxes({MessageBox::No}); // the edits are dropped with the ticks
    p->Btn_Print2Click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(MessageBox::shown().last().text, "출력할 자료가 없습니다 출력에 체크하세요!");

    list(p).setCellText(Grid_ColByName(list(p), "SPMEMO"), 1, "1번 특기사항");
    list(p).setCellText(Grid_ColByName(list(p), "SPMEMO"), 2, "2번 특기사항");
    list(p).setCurrentRow(1);
    list(p).setChecked(Grid_ColByName(list(p), "출력"), 1, true); // already printed: no mark to set
    list(p).setChecked(Grid_ColByName(list(p), "출력"), 2, true);
    pdf = qctest::tempDir() + "/day-certificates.pdf";
    p->Btn_Print2Click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(p->isModified()) << "printed reports keep their print mark";
    // The last printed report was row 2; the editor shows row 1's own remarks, and leaving it keeps them.
    EXPECT_EQ(p->Memo2->toPlainText(), "1번 특기사항");
    p->Memo2Exit();
    EXPECT_EQ(at(p, "SPMEMO", 1), "1번 특기사항");
}

TEST_P(DayPage, RemarksAndWaterRatioCommandsMarkEveryRow)
{
    FieldMixDayPage* p = open("2026-03-10");
    MessageBox::clear();
    p->SPMEMO_COPYClick();
    EXPECT_EQ(MessageBox::shown().last().text, "복사할 내용이 없습니다");
    EXPECT_EQ(MessageBox::shown().last().caption, "일림");
    list(p).setCellText(Grid_ColByName(list(p), "SPMEMO"), 1, "공통 특기사항");
    list(p).setCurrentRow(1);
    p->SPMEMO_COPYClick();
    p->SPMEMO_ALLPASTClick();
    EXPECT_EQ(at(p, "SPMEMO", 2), "공통 특기사항");
    EXPECT_EQ(at(p, "SPMEMO_DIV", 2), "1");
    EXPECT_TRUE(p->isModified());

    p->WC1Click();
    EXPECT_TRUE(MessageBox::shown().last().text.startsWith("커서가 W/C종류에 있지 않습니다!"));
    list(p).setCellText(Grid_ColByName(list(p), "WC"), 2, "W/B");
    list(p).setCurrentCell(Grid_ColByName(list(p), "WC"), 2);
    p->WC1Click();
    EXPECT_EQ(at(p, "WC", 1), "W/B");
    ASSERT_TRUE(p->save());
    EXPECT_EQ(
        raw->scalar("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE WC = 'W/B' AND SPMEMO = '공통 특기사항' AND " + kOwn)
            .toInt(),
        2);
}

// What a stored row loads as: the water-ratio label, the concrete kind and air standard of its mix code when it has
// none, two decimals of admixtures; ticking a reissued row keeps its kind.
TEST_P(DayPage, StoredRowsLoadWithTheirLabelsAndKinds)
{
    raw->exec("UPDATE QM_QCC_0008_DETAIL SET WC = 'WC', CON_GB = NULL, AIR_GM = NULL, ISU_DIV = '재발행', "
              "PR_DIV = NULL WHERE ORD_NO = '1'");
    raw->exec("UPDATE QM_QCC_0008_DETAIL SET WC = 'W/B' WHERE ORD_NO = '2'");
    raw->exec("UPDATE QM_QCG_0001_TABLE SET BEAHAPBI = '25-40-150', AD1 = '0.5' WHERE SERKE_NO = '2026-01' AND "
              "SERKE_CD = '1'");
    FieldMixDayPage* p = open("2026-03-10");
    ASSERT_EQ(list(p).rowCount(), 3);
    EXPECT_EQ(at(p, "WC", 1), "W/C");
    EXPECT_EQ(at(p, "WC", 2), "W/B");
    EXPECT_EQ(at(p, "CON_GB", 1), "고강도콘크리트");
    EXPECT_EQ(at(p, "AIR_GM", 1), "3.5 ± 1.5");
    EXPECT_EQ(at(p, "CB1_AD1", 1), "0.50");
    EXPECT_EQ(at(p, "거래처명", 1), "(주)대림건설/11");
    EXPECT_FALSE(p->isModified());
    tick(p, "출력", 1);
    EXPECT_EQ(at(p, "ISU_DIV", 1), "재발행");
    EXPECT_EQ(at(p, "PR_DIV", 1), "*");
    EXPECT_TRUE(p->isModified());
}

// Each of the four templates prints the day from the page (totals or not, ruled when the folder holds the ruled
// file); a folder without the template names it.
// Certificates a site edited down to their bands and frames still print, every variant.
TEST_P(DayPage, CertificatesWithoutTheirNamedObjectsStillPrint)
{
    FieldMixDayPage* p = open("2026-03-10");
    const QString bare = qctest::bareTemplates(ReportPath, "레미콘현장배합외부성적서*.fr3");
    ASSERT_FALSE(bare.isEmpty());
    p->setReportDir(bare);
    answers.dialogs(QDialog::Accepted);
    for (const char* totals : {"인쇄안함", "인쇄함"}) {
        FieldMixDayPage::OpenRecord rec = p->openRecord();
        rec.certificate.totalPrint = QString::fromUtf8(totals);
        rec.input.options.values.insert("TOTAL_PRINT", rec.certificate.totalPrint);
        p->enterDay(rec);
        list(p).setChecked(Grid_ColByName(list(p), "출력"), 1, true);
        const int before = previews;
        p->Btn_Print2Click();
        EXPECT_EQ(previews, before + 1) << totals << MessageBox::shownTexts().join('|').toStdString();
    }
}

// The customer's certificates carry the approval box their stored layout asks for, on every page: the demo site's
// layout "레미콘현장배합표외부" has two boxes, 담당 and 승인; a layout of no boxes prints none.
TEST_P(DayPage, EveryCertificatePageCarriesTheApprovalBoxOfItsLayout)
{
    FieldMixDayPage* p = open("2026-03-10");
    const struct
    {
        const char* name;
        const char* count; // nullptr: the layout as the demo site keeps it
        QStringList titles;
    } cases[] = {{"seeded", nullptr, {"담당", "승인"}}, {"three", "3", {"담당", "승인", "검토"}}, {"none", "0", {}}};
    answers.dialogs(QDialog::Accepted);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.count)
            raw->exec("UPDATE QM_PR SET DECIDE_COUNT = ?, DECIDE3 = '검토' WHERE PRINT_NM = '레미콘현장배합표외부'",
                      {QString::fromLatin1(c.count)});
        for (int r = 1; r <= 2; ++r)
            list(p).setChecked(Grid_ColByName(list(p), "출력"), r, true);
        pdf = qctest::keptPath("day-certificates-box-" + QString::fromUtf8(c.name) + ".pdf");
        const int before = previews;
        p->Btn_Print2Click();
        ASSERT_EQ(previews, before + 1) << MessageBox::shownTexts().join('|').toStdString();
        ASSERT_EQ(pageTexts.size(), 2);
        for (int k = 0; k < pageTexts.size(); ++k) {
            for (const QString& title : c.titles)
                EXPECT_TRUE(pageTexts[k].contains(title)) << "page " << k + 1 << " " << title.toStdString();
            EXPECT_EQ(pageTexts[k].contains("결") && pageTexts[k].contains("재"), !c.titles.isEmpty()) << k + 1;
            if (c.titles.isEmpty()) {
                for (const char* title : {"담당", "승인", "검토"})
                    EXPECT_FALSE(pageTexts[k].contains(QString::fromUtf8(title))) << k + 1 << " " << title;
            }
        }
    }
}

TEST_P(DayPage, EveryCertificateVariantPrintsAndAMissingTemplateIsNamed)
{
    FieldMixDayPage* p = open("2026-03-10");
    qctest::grab(p->window(), "field-mix-day-page");
    const QString base = QStringLiteral("레미콘현장배합외부성적서");
    const struct
    {
        const char* name;
        const char* totals;
        QStringList files;
    } cases[] = {{"plain", "인쇄안함", {base + ".fr3"}},
                 {"totals", "인쇄함", {base + "_총중량.fr3"}},
                 {"ruled", "인쇄안함", {base + "_선들어간것.fr3"}},
                 {"ruled-totals", "인쇄함", {base + "_선들어간것.fr3", base + "_총중량_선들어간것.fr3"}}};
    answers.dialogs(QDialog::Accepted);
    for (const auto& c : cases) {
        const QString dir = qctest::tempDir() + "/day-" + c.name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        for (const QString& f : c.files)
            ASSERT_TRUE(QFile::copy(ReportPath + f, dir + "/" + f));
        p->setReportDir(dir);
        FieldMixDayPage::OpenRecord rec = p->openRecord();
        rec.certificate.totalPrint = QString::fromUtf8(c.totals);
        rec.input.options.values.insert("TOTAL_PRINT", rec.certificate.totalPrint);
        p->enterDay(rec);
        for (int r = 1; r <= 2; ++r)
            list(p).setChecked(Grid_ColByName(list(p), "출력"), r, true);
        pdf = qctest::keptPath("day-certificates-" + QString::fromUtf8(c.name) + ".pdf");
        const int before = previews;
        p->Btn_Print2Click();
        EXPECT_EQ(previews, before + 1) << c.name;
        EXPECT_EQ(pages, 2) << c.name;
        EXPECT_EQ(printedTitles, 2) << c.name;
    }
    // The plain file asked for with totals printed is not there.
    FieldMixDayPage::OpenRecord rec = p->openRecord();
    rec.certificate.totalPrint = "인쇄안함";
    p->setReportDir(qctest::tempDir() + "/day-totals");
    p->enterDay(rec);
    list(p).setChecked(Grid_ColByName(list(p), "출력"), 1, true);
    const int before = previews;
    p->Btn_Print2Click();
    EXPECT_EQ(previews, before);
    EXPECT_TRUE(MessageBox::shown().last().text.contains(base + ".fr3"))
        << MessageBox::shown().last().text.toStdString();
}

QC_INSTANTIATE_DB_SUITE(DayPage);

} // namespace

} // namespace fieldmix_field_mix_day_page_test
