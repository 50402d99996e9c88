// The dispatch status form on the ERP stand-in: a day opened from the plan editor's date, the trucks of the chosen
// plan, a plant's loads, the minute's reload of today only, a day without plans, the print and the CSV file.
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/DbAlias.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace shipping_dispatch_status_form_test {

namespace {

// The form is opened with this same pair, so seeded plans and loads must carry both codes to show
// up in it; the master data rows carry the first one only.
const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");
// Also the value that the fixture's today starts with, so the reload of the minute treats the
// seeded day as today until a test moves it.
const QString kDay = QStringLiteral("2026-03-10");

// Seeds one day of plans and loads and replaces the form's static hooks for the current day and
// the print preview. The hooks outlive a test, so the fixture keeps the former ones and puts them
// back.
class DispatchForm : public qctest::FormFixture
{
protected:
    // The totals the tests expect follow from these rows: two plans of 30 planned and 12 shipped
    // give 60, 24 and a rest of 36. Four loads of 6 go to plants A, B, A (plan 1) and C (plan 2),
    // so A has 12 and C has 6. Changing a row here changes those expectations.
    void seed(qcdb::QcDatabase& db) override
    {
        // The statements hold Korean table and column names as narrow literals, hence the explicit
        // UTF-8 conversion.
        auto run = [&db](const char* sql, const QVariantList& binds = {}) { db.exec(QString::fromUtf8(sql), binds); };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, 'C01', '가나건설')", {kD});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES (?, 'C01', 'S1', "
            "'아파트', '1공구')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명) VALUES (?, '300123', '25-24-150')", {kD});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
            "VALUES (?, 3, 'O1', 'C01', 'S1', '300123', '정상')",
            {kD});
        for (int plan = 1; plan <= 2; ++plan)
            addPlan(db, kDay, plan);
        for (int i = 1; i <= 3; ++i)
            addLoad(db, kDay, 1, i, i == 2 ? "B" : "A");
        addLoad(db, kDay, 2, 4, "C");
    }
    // The plan's number is stored twice, as the integer order and as the text number that loads
    // refer to. The shipped 12 is a fixed value and does not grow when addLoad adds a load.
    static void addPlan(qcdb::QcDatabase& db, const QString& day, int plan)
    {
        db.exec(QStringLiteral(
                    "INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, "
                    "주문번호, 예정량, 출하량) VALUES (?, ?, 3, ?, ?, ?, 'O1', 30, 12)"),
                {kD, kS, day, plan, QString::number(plan)});
    }
    // Truck and start time are derived from seq: 4 gives truck V0004, which the grid shows as
    // 0004, and 11:00 as the start. Keep seq different for each load of a day, and at most 16, or
    // the hour passes 23.
    static void addLoad(qcdb::QcDatabase& db, const QString& day, int plan, int seq, const char* bp)
    {
        db.exec(QStringLiteral(
                    "INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 예정번호, 예정순번, "
                    "주문번호, 차량코드, 출발시, 출하량, 반품량, 회차구분, BP) "
                    "VALUES (?, ?, 3, ?, ?, ?, ?, 'O1', ?, ?, 6, 0, '출하', ?)"),
                {kD, kS, day, seq, QString::number(plan), plan, QStringLiteral("V%1").arg(seq, 4, 10, QChar('0')),
                 QStringLiteral("%1:00").arg(7 + seq, 2, 10, QChar('0')), QString::fromLatin1(bp)});
    }

    void SetUp() override
    {
        FormFixture::SetUp();
        // The ERP side gets a connection of its own; the tests add rows through raw while the form
        // is open.
        TERPSetData::instance()->setErp(qctest::openAnotherConnection(GetParam()));
        m_reportPath = ReportPath;
        ReportPath = QC_SOURCE_DIR + QStringLiteral("/reports/");
        m_preview = DispatchStatusForm::ShowPreview;
        m_today = DispatchStatusForm::Today;
        // Reads the member at each call, so a test changes the form's current day simply by
        // assigning today.
        DispatchStatusForm::Today = [this] { return today; };
        // Takes the place of the preview window. It keeps the page count and the memo texts of the
        // latest report, while previews counts every call; the cast to ReportMemo relies on the
        // kind check before it.
        DispatchStatusForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            printed.clear();
            for (const PreparedPage& page : r.preparedPages())
                for (const auto& item : page.items)
                    if (item->kind() == ComponentKind::Memo)
                        printed << static_cast<const ReportMemo&>(*item).text.trimmed();
            // The PDF is written only when a test has set a path before printing.
            if (!pdf.isEmpty())
                exportReportPdf(r, pdf);
        };
    }
    // The hooks capture this fixture, so they must be put back before it is destroyed, or a later
    // form would call into a dead object.
    void TearDown() override
    {
        DispatchStatusForm::ShowPreview = m_preview;
        DispatchStatusForm::Today = m_today;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }
    // The opener hands over its date as the hint of the condition grid's model, so the hint is set
    // before the form is shown.
    TFQCC_0001_03_ERP_BEACHALIST* open(const QString& day)
    {
        auto* f = new TFQCC_0001_03_ERP_BEACHALIST;
        f->in_t_gr->model()->setHint(day);
        return showForm(f, QStringLiteral("QCC_0001_03_ERP_BEACHALIST"), QStringLiteral("배차현황"), kD, kS);
    }
    // Reads from row 1 because row 0 holds the titles. A list without data still has one blank
    // row, so it comes back as one empty string and not as an empty list.
    static QStringList col(QcGrid* g, const char* name)
    {
        QStringList out;
        for (int r = 1; r < g->model()->rowCount(); ++r)
            out << Grid_GetCellByCol(*g->model(), QString::fromUtf8(name), r);
        return out;
    }
    // Emits the grid's own signal with the cell found by name, so the form reacts as it does to a
    // user's choice without a drop-down being opened.
    static void choose(DispatchStatusForm* f, const char* name, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(*f->in_t_gr->model(), QString::fromUtf8(name), rec);
        emit f->in_t_gr->comboChanged(rec.Col, rec.Row, 0, value);
    }

    QDate today = QDate(2026, 3, 10);
    int previews = 0;
    int pages = 0;
    QStringList printed;
    // Empty means no export; set it before the print button is pressed, as the hook reads it
    // during the call.
    QString pdf;

private:
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
    std::function<QDate()> m_today;
};

TEST_P(DispatchForm, OpensOnTheOpenersDayWithTrucksOfTheFirstPlanAndTotals)
{
    DispatchStatusForm* f = open(kDay);
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "ORD_DT"), kDay);
    EXPECT_EQ(col(f->Yejung_gr, "예정번호"), (QStringList{"1", "2"}));
    // Plan 1 has three of the seeded loads and plan 2 has one.
    EXPECT_EQ(col(f->Yejung_gr, "회수"), (QStringList{"3", "1"}));
    // Only the trucks of plan 1, the latest first.
    EXPECT_EQ(col(f->Car_gr, "NO"), (QStringList{"3", "2", "1"}));
    // This list holds the loads of all plans of the day, whichever plan is current.
    EXPECT_EQ(col(f->BeachaView_gr, "BP").size(), 4);
    EXPECT_EQ(f->Edt_YeJungRyang->text(), "60.00");
    EXPECT_EQ(f->Edt_ChulHaRyang->text(), "24.00");
    EXPECT_EQ(f->Edt_JanRyang->text(), "36.00");
    EXPECT_EQ(f->Lbl_AChulHa->text(), "12.00");
    EXPECT_EQ(f->Lbl_CChulHa->text(), "6.00");

    // Choosing the second plan shows its one truck.
    f->Yejung_gr->model()->setCurrentCell(1, 2);
    // Load 4 is the only one seeded for plan 2.
    EXPECT_EQ(col(f->Car_gr, "차량코드"), (QStringList{"0004"}));

    // A plant filters the loads only: a plan added meanwhile does not appear until the plans are read again.
    addPlan(*raw, kDay, 3);
    choose(f, "BP", "A");
    EXPECT_EQ(col(f->BeachaView_gr, "BP"), (QStringList{"A", "A"}));
    EXPECT_EQ(col(f->Yejung_gr, "예정번호").size(), 2);
    // Changing the order reads the plans again, and so brings in the third one added above.
    choose(f, "ORD_SUNBUN", "거래처명");
    EXPECT_EQ(col(f->Yejung_gr, "예정번호").size(), 3);
    // The plan chosen before stays chosen after the reload.
    EXPECT_EQ(f->Yejung_gr->model()->currentRow(), 2);

    qctest::grab(f, "dispatch-status", {1280, 800});
}

TEST_P(DispatchForm, TheMinutesReloadTouchesTodayOnly)
{
    DispatchStatusForm* f = open(kDay);
    // The form still shows March 10 while the current day moves on, so the new load must stay out
    // of the list until today is set back.
    today = QDate(2026, 3, 11);
    addLoad(*raw, kDay, 1, 9, "A");
    f->TimerTimer();
    EXPECT_EQ(col(f->BeachaView_gr, "BP").size(), 4) << "a day other than today is never reloaded";
    today = QDate(2026, 3, 10);
    f->TimerTimer();
    EXPECT_EQ(col(f->BeachaView_gr, "BP").size(), 5);
    // Three loads of plant A at 6 each, the added one included.
    EXPECT_EQ(f->Lbl_AChulHa->text(), "18.00");
}

TEST_P(DispatchForm, ADayWithoutPlansEmptiesTheListsAndTotals)
{
    DispatchStatusForm* f = open(kDay);
    f->PCalendar1DaySelect(QDate(2026, 3, 12));
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "ORD_DT"), "2026-03-12");
    // One empty string stands for the blank row that an empty list keeps.
    EXPECT_EQ(col(f->Yejung_gr, "예정번호"), (QStringList{""}));
    // No plan number: the trucks of the plan shown before are not kept.
    EXPECT_EQ(col(f->Car_gr, "차량코드"), (QStringList{""}));
    EXPECT_EQ(col(f->BeachaView_gr, "BP"), (QStringList{""}));
    for (QLabel* l :
         {f->Edt_YeJungRyang, f->Edt_ChulHaRyang, f->Edt_JanRyang, f->Lbl_AChulHa, f->Lbl_BChulHa, f->Lbl_CChulHa})
        EXPECT_EQ(l->text(), "0.00") << l->objectName().toStdString();
}

TEST_P(DispatchForm, PrintsTheLoadsAndSavesThemAsCsv)
{
    DispatchStatusForm* f = open(kDay);
    pdf = qctest::keptPath("dispatch-status.pdf");
    f->Btn_Print1Click();
    // On failure the message boxes shown so far are printed, since one of them may tell why no
    // preview came.
    ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(printed.contains(kDay));
    EXPECT_EQ(printed.count("0004"), 1);
    EXPECT_TRUE(printed.contains("아파트"));

    const QString file = qctest::tempDir() + "/dispatch.csv";
    // Stands in for the file dialog and returns the path at once.
    f->SaveDialog1 = [file] { return file; };
    f->SpeedButton13Click();
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // The title line and the four loads; the empty part after the last line break is skipped by
    // the split.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].contains("거래처명")) << lines[0].toStdString();
    // The latest load comes first: plant C, truck 0004, plan 2.
    EXPECT_TRUE(lines[1].startsWith("C,0004,2,")) << lines[1].toStdString();
}

// What each cell is: the condition row's captions fixed, the day picked and the order and plant chosen, all yellow; the
// lists typed nowhere, the current row aqua across, the quantities and counts right-aligned.
TEST_P(DispatchForm, CellsOfTheConditionsAndTheLists)
{
    DispatchStatusForm* f = open(kDay);
    // Three pairs of caption and input, in column order: day, order of the list, plant.
    const QStringList top{"fixed", "typed pick bg=yellow",
                          "fixed", "typed choice[예정번호|거래처명] bg=yellow",
                          "fixed", "typed choice[전체|A|B|C] bg=yellow"};
    for (int c = 0; c < top.size(); ++c)
        EXPECT_EQ(qctest::cellRule(f->in_t_gr, c, 0), top[c]) << c;
    QcGridModel& y = *f->Yejung_gr->model();
    // Makes row 2 current, so the cases can compare an ordinary row with the aqua one.
    y.setCurrentCell(1, 2);
    // The rule text gives the alignment as a number, so the expected one is built from the same Qt
    // flags.
    const QString right = QString::number(int(Qt::AlignRight | Qt::AlignVCenter));
    const struct
    {
        const char* column;
        int row;
        QString rule;
    } cases[] = {
        {"예정번호", 1, "locked text"},
        {"예정량", 1, "locked text align=" + right},
        {"회수", 1, "locked text align=" + right},
        {"예정번호", 2, "locked text bg=aqua"},
        {"출하량", 2, "locked text bg=aqua align=" + right},
        {"예정량", 0, "fixed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qctest::cellRule(f->Yejung_gr, Grid_ColByName(y, QString::fromUtf8(c.column)), c.row), c.rule)
            << c.column << " " << c.row;
}

QC_INSTANTIATE_DB_SUITE(DispatchForm);

} // namespace

namespace {

// The shipping program's year files as SQLite files named by the year rule (SHIP2026.GDB): the form reads the year
// file its opener switched to, and a month of a year without a file is not marked.
class ZemoDispatchForm : public qctest::FormFixture
{
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp, so nothing has been prepared for the other
        // databases; TearDown has to make the same distinction.
        if (GetParam() != "SQLite")
            GTEST_SKIP() << "the year files are SQLite files here; Firebird's are tried by the data module's suite";
        FormFixture::SetUp();
        const QString dir = qctest::tempDir() + "/zemo";
        // Starts from an empty folder, because a file left by an earlier run would already hold
        // the tables and rows.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString file = dir + "/SHIP2026.GDB";
        {
            QString error;
            auto ship = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
            ASSERT_TRUE(ship) << error.toStdString();
            ship->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
            for (int no : {1, 2})
                ship->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, PANMEACHER, MARKNUM, FUTUREYANG) "
                           "VALUES (?, ?, ?, '2301', 30)",
                           {kDay, no, QStringLiteral("거래처%1").arg(no)});
            // Both loads belong to plan 1 and plant A, which gives the 12.00 expected for A. The
            // literal 0 before the hour fits only these two numbers: 08:00 and 09:00.
            for (int n : {1, 2})
                ship->exec("INSERT INTO BEACAR (CREATEDAY, DISPLAYNO, DISPLAYCOUNT, CARNUM, FIRSTTIME, CHULHAYANG, "
                           "BPGUBUN) VALUES (?, 1, ?, ?, ?, 6, 'A')",
                           {kDay, n, QStringLiteral("C%1").arg(n), QStringLiteral("0%1:00").arg(7 + n)});
        }
        QFile ini(TERPSetData::aliasFilePath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[ZEMOGDB]\nConnection=Provider=SQLite;Data Source=" + file + "\n").toUtf8());
    }
    // GoogleTest calls TearDown after a skipped SetUp too, so the base is torn down only where it
    // was set up.
    void TearDown() override
    {
        if (GetParam() == "SQLite")
            FormFixture::TearDown();
    }
};

TEST_P(ZemoDispatchForm, ReadsTheYearFileAndSkipsTheMarksOfAYearWithout)
{
    TERPSetData* dm = TERPSetData::instance();
    QString message;
    // Switches to the 2026 file before the form is created, as the opener does; the form itself is
    // told only the day.
    ASSERT_TRUE(dm->SetDataPath("2026", dm->Zemo_DataBase, QStringLiteral("확인"), &message)) << message.toStdString();
    auto* f = new TFQCC_0001_03_ZEMO_BEACHALIST;
    f->in_t_gr->model()->setHint(kDay);
    showForm(f, QStringLiteral("QCC_0001_03_ZEMO_BEACHALIST"), QStringLiteral("배차현황"), kD, kS);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->SpeedButton13->isVisibleTo(f)) << "the year file's list has no CSV button";
    // The year file's plan list has no such column, so the lookup gives -1.
    EXPECT_EQ(Grid_ColByName(*f->Yejung_gr->model(), "현장명"), -1);
    QStringList plans, cars;
    for (int r = 1; r < f->Yejung_gr->model()->rowCount(); ++r)
        plans << Grid_GetCellByCol(*f->Yejung_gr->model(), "거래처명", r);
    for (int r = 1; r < f->Car_gr->model()->rowCount(); ++r)
        cars << Grid_GetCellByCol(*f->Car_gr->model(), "NO", r);
    EXPECT_EQ(plans, (QStringList{"거래처1", "거래처2"}));
    EXPECT_EQ(cars, (QStringList{"2", "1"}));
    EXPECT_EQ(f->Edt_YeJungRyang->text(), "60.00");
    EXPECT_EQ(f->Lbl_AChulHa->text(), "12.00");
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2026, 3, 10)));

    // 2025 has no year file: its month is not marked, and the minute's reload of today still reads the 2026 file.
    f->Calendar_MarkPlanDays("2025-03");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"2025년 데이타가 없습니다."});
    // This fixture does not replace the hook itself, so the test keeps the former one and restores
    // it after the reload.
    const auto today = DispatchStatusForm::Today;
    DispatchStatusForm::Today = [] { return QDate(2026, 3, 10); };
    {
        QString error;
        auto ship =
            qcdb::QcDatabase::open(qcdb::DbAliasFile(TERPSetData::aliasFilePath()).connection("ZEMOGDB"), &error);
        ASSERT_TRUE(ship) << error.toStdString();
        ship->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, FUTUREYANG) VALUES (?, 3, 10)", {kDay});
    }
    f->TimerTimer();
    DispatchStatusForm::Today = today;
    // Still only the message about 2025: the reload adds none of its own.
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    // The two plans of 30 and the new one of 10, which shows that the reload read the 2026 file.
    EXPECT_EQ(f->Edt_YeJungRyang->text(), "70.00");
}

QC_INSTANTIATE_DB_SUITE(ZemoDispatchForm);

} // namespace

} // namespace shipping_dispatch_status_form_test
