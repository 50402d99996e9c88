// The solids readings and the planned mix table on the ERP stand-in (a database of its own, as in a plant), on SQLite,
// PostgreSQL and PostgreSQL through ODBC: readings added only by "신규등록" and written back in one transaction, the
// plant letter and the correction basis they take, a failed save said once with the input kept, the one question
// before another plant or closing; the planned mix of two design numbers with the slot symbols of the bill of
// materials, the sent mix reports of a delivery; the plan editor's three buttons.
#include "ErpFormFixture.h"
#include "common/RecordingProgramHost.h"
#include "common/Shots.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpgrid/core/FieldSettings.h"
#include "shipping/erpplan/PAS_QCC_0001_02.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_GOHYUNGBUN.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_YEJUNG_BEAHAPDATA.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shipping_plan_mix_form_test {

namespace {

const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001");
const QDate kDay(2026, 3, 10);

class PlanMixForm : public erpformtest::ErpFormFixture
{
protected:
    void run(const char* sql, const QVariantList& binds = {}) { local->exec(QString::fromUtf8(sql), binds); }
    void seedErp(qcdb::QcDatabase&) override
    {
        run("INSERT INTO 제품구분등록 (제품구분코드, 제품구분명) VALUES (3, '레미콘')");
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, 'C01', '가나건설')", {kD});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명) VALUES (?, 'C01', 'S1', '아파트')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')",
            {kD});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드) VALUES "
            "(?, 3, 'O1', 'C01', 'S1', '300123')",
            {kD});
        for (const auto& [n, designNo] : {std::pair{1, "A-1"}, {2, "B-2"}, {3, "A-1"}})
            run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
                "설계번호, 설계코드) VALUES (?, ?, 3, '2026-03-10', ?, ?, 'O1', ?, '0123')",
                {kD, kS, n, QString::number(n), QString::fromUtf8(designNo)});
        // The bill of materials of the site: 배합2 is the 40 mm and 배합3 the 13 mm aggregate; 배합4 has a millimetre
        // name, which the planned mix table does not translate.
        run("INSERT INTO BOM_INF (제품구분, SUBSITE_CD, 기호1, 기호2, 기호3, 기호4, 기호5) VALUES "
            "(3, ?, 'C1', '40G', '78G', '25mm', 'W1')",
            {kS});
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
            "배합1, "
            "배합2, 배합3, 배합4, 배합5) VALUES (?, ?, 3, 'A-1', '300123', '0123', 50.5, 47, 1234.5, 300, 410, 520, "
            "170)",
            {kD, kS});
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
            "배합1, "
            "배합2, 배합3, 배합4, 배합5) VALUES (?, ?, 3, 'B-2', '300123', '0123', 42, 44, 400, 310, 420, 530, 165)",
            {kD, kS});
        run("INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, "
            "슬러지농도, "
            "회수수비율, 고형분율보정기준, 비고) VALUES (?, 3, ?, '2026-03-10', 'A', '07:00', 3.5, 30, 0, '')",
            {kD, kS});
    }
    template <typename Form> Form* show(Form* f, const char* programId, const char* title)
    {
        delete m_form;
        f->DTP_ChulHaDate->setDate(kDay);
        f->MyProgramId = QString::fromUtf8(programId);
        f->MyModuleCd = QStringLiteral("PVX");
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyBuMunCode = kD;
        f->MySubsiteCd = kS;
        f->MyTitle = QString::fromUtf8(title);
        f->resize(1400, 420);
        f->show();
        m_form = f;
        return f;
    }
    TFQCC_0001_03_ERP_GOHYUNGBUN* openSolids()
    {
        return show(new TFQCC_0001_03_ERP_GOHYUNGBUN, "QCC_0001_03_ERP_GOHYUNGBUN", "고형분율자료");
    }
    TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA* openPlanned()
    {
        return show(new TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA, "QCC_0001_03_ERP_YEJUNG_BEAHAPDATA", "예정배합표");
    }
    QStringList stored(const char* plant) const
    {
        QStringList out;
        const qcdb::RowSet rs = local->select(
            "SELECT 출발시, 슬러지농도, 회수수비율, 고형분율보정기준, 비고 FROM 배차관리_일일고형분회수수등록 "
            "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND 등록일 = '2026-03-10' AND BP = ? ORDER BY 출발시",
            {kD, kS, QString::fromUtf8(plant)});
        for (int i = 0; i < rs.size(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.text(i, 0))
                       .arg(rs.value(i, QStringLiteral("슬러지농도")).toDouble())
                       .arg(rs.value(i, QStringLiteral("회수수비율")).toDouble())
                       .arg(rs.value(i, QStringLiteral("고형분율보정기준")).toDouble())
                       .arg(rs.text(i, QStringLiteral("비고")));
        return out;
    }
};

// A round trip: the day's readings of plant A shown by time; "신규등록" adds a reading with the day's key and the
// basis typed at that moment, "B배차" stores "B"; the save writes them, the day read again shows them; closing stores
// the basis as the department's option.
TEST_P(PlanMixForm, SolidsReadingsRoundTrip)
{
    TFQCC_0001_03_ERP_GOHYUNGBUN* f = openSolids();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->Edit_GohyungBunKijun->text(), "0");
    ASSERT_EQ(f->Query_Master->rowCount(), 1);
    EXPECT_EQ(shown(f->DBGrid1, 0, "출발시"), "07:00");
    EXPECT_EQ(shown(f->DBGrid1, 0, "슬러지농도"), "3.5");
    EXPECT_EQ(shown(f->DBGrid1, 0, "회수수비율"), "30.0");
    EXPECT_EQ(f->DBGrid1->model()->cellText(f->DBGrid1->modelColumn(2), 0), "슬러지농도(%)");
    EXPECT_FALSE(f->isModified());

    f->Edit_GohyungBunKijun->setText(QStringLiteral("1.5"));
    f->Btn_Add->click();
    ASSERT_EQ(f->Query_Master->rowCount(), 2);
    f->Edit_GohyungBunKijun->setText(QStringLiteral("9")); // later typing does not change the new row
    type(f->DBGrid1, 1, "출발시", QStringLiteral("06:30"));
    type(f->DBGrid1, 1, "슬러지농도", QStringLiteral("2.25"));
    type(f->DBGrid1, 1, "회수수비율", QStringLiteral("20"));
    type(f->DBGrid1, 1, "비고", QStringLiteral("아침 측정"));
    EXPECT_TRUE(f->isModified());
    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored("A"), (QStringList{"06:30 2.25 20 1.5 아침 측정", "07:00 3.5 30 0 "}));
    EXPECT_EQ(shown(f->DBGrid1, 0, "출발시"), "06:30"); // read again, by time
    qctest::grab(f, "solids-readings-day");

    // Plant B: its own (empty) list; a reading there stores "B".
    f->BpCbo->setCurrentText(QStringLiteral("B배차"));
    EXPECT_EQ(f->shownPlant(), "B");
    EXPECT_EQ(f->Query_Master->rowCount(), 0);
    f->Btn_Add->click();
    type(f->DBGrid1, 0, "출발시", QStringLiteral("08:00"));
    EXPECT_EQ(shown(f->DBGrid1, 0, "BP"), "B");
    f->Btn_Save->click();
    EXPECT_EQ(stored("B"), (QStringList{"08:00 0 0 9 "}));

    EXPECT_TRUE(f->close());
    EXPECT_EQ(
        local->scalar("SELECT Code_Value FROM 공통옵션 WHERE 부문코드 = ? AND Code_Name = '고형분율보정기준'", {kD})
            .toString(),
        "9");
}

// Only "신규등록" adds a row: the grid's insert key adds nothing, and a row anything else starts is taken back.
TEST_P(PlanMixForm, OnlyTheAddButtonAddsAReading)
{
    TFQCC_0001_03_ERP_GOHYUNGBUN* f = openSolids();
    f->DBGrid1->setFocus();
    for (int key : {int(Qt::Key_Insert), int(Qt::Key_Down)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(f->DBGrid1, &press);
        QCoreApplication::sendEvent(f->DBGrid1, &release);
    }
    EXPECT_EQ(f->Query_Master->rowCount(), 1);
    f->Query_Master->appendRow();
    EXPECT_EQ(f->Query_Master->rowCount(), 1);
    EXPECT_FALSE(f->Query_Master->hasPendingChanges());
    EXPECT_FALSE(f->isModified());
    f->Btn_Add->click();
    EXPECT_EQ(f->Query_Master->rowCount(), 2);
    EXPECT_EQ(f->Query_Master->text(1, QStringLiteral("등록일")), "2026-03-10");
    EXPECT_EQ(f->Query_Master->text(1, QStringLiteral("BP")), "A");
}

// The save the ERP refuses: one message, "저장실패!" with the provider's text; nothing is written, the input stays and
// the day stays unsaved; another plant and closing ask the one question, and Cancel keeps everything.
TEST_P(PlanMixForm, FailingSolidsSaveKeepsTheInputAndClosingAsks)
{
    TFQCC_0001_03_ERP_GOHYUNGBUN* f = openSolids();
    type(f->DBGrid1, 0, "슬러지농도", QStringLiteral("4.5"));
    f->Btn_Add->click();
    type(f->DBGrid1, 1, "출발시", QStringLiteral("07:00")); // the same plant and time twice: a duplicate key
    MessageBox::clear();
    f->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith("저장실패!"));
    EXPECT_GT(MessageBox::shownTexts().value(0).size(), QString("저장실패!").size() + 1) << "the provider's text";
    EXPECT_EQ(stored("A"), (QStringList{"07:00 3.5 30 0 "}));
    EXPECT_EQ(shown(f->DBGrid1, 0, "슬러지농도"), "4.5");
    EXPECT_EQ(f->Query_Master->rowCount(), 2);
    EXPECT_TRUE(f->isModified());

    MessageBox::clear();
    answers.boxes({MessageBox::Cancel});
    f->BpCbo->setCurrentText(QStringLiteral("C배차"));
    EXPECT_EQ(f->shownPlant(), "A");
    EXPECT_EQ(f->BpCbo->currentText(), "A배차");
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().value(0).text, "변경된 자료가 있습니다\n\r저장하시겠습니까");
    EXPECT_EQ(MessageBox::shown().value(0).caption, "자료저장");

    MessageBox::clear();
    answers.boxes({MessageBox::Cancel});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(MessageBox::shownTexts().value(0), "고형분율자료 변경된 자료가 있습니다\n\r저장하시겠습니까");
    EXPECT_EQ(f->Query_Master->rowCount(), 2);

    // The second row's time made its own: the save goes through.
    type(f->DBGrid1, 1, "출발시", QStringLiteral("11:00"));
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_TRUE(f->close());
    EXPECT_EQ(stored("A"), (QStringList{"07:00 4.5 30 0 ", "11:00 0 0 0 "}));
}

// A day of two design numbers: each delivery takes the mix of its own design number's register rows, the slots from
// the site's bill of materials (40G in G2, 78G in G4, the 25 mm slot nowhere), shown as "#,###.###".
TEST_P(PlanMixForm, PlannedMixOfTwoDesignNumbers)
{
    // The form's field settings hide W/B on this machine.
    IniFile(erpgrid::fieldSettingsFile(QStringLiteral("예정배합표"))).writeString("그리드필드", "W/B", "FALSE");
    TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA* f = openPlanned();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->productClass(), "3");
    EXPECT_EQ(f->CodeKijunLabel->text(), "설계코드");
    ASSERT_EQ(f->Query_Master->rowCount(), 3);
    erpgrid::ErpGrid* g = f->DBGrid1;
    const struct
    {
        int row;
        const char* field;
        const char* text;
    } cells[] = {{0, "예정번호", "1"}, {0, "C1", "1,234.5"},    {0, "G2", "300"},  {0, "G4", "410"},
                 {0, "G1", ""},        {0, "W1", "170"},        {0, "WC", "50.5"}, {0, "WB", "50.5"},
                 {0, "SA", "47"},      {1, "C1", "400"},        {1, "G2", "310"},  {1, "WC", "42"},
                 {2, "C1", "1,234.5"}, {0, "제품코드2", "0123"}};
    for (const auto& c : cells)
        EXPECT_EQ(shown(g, c.row, c.field), QString::fromUtf8(c.text)) << c.row << " " << c.field;
    const int wc = f->Query_Master->fieldIndex(QStringLiteral("WC"));
    EXPECT_EQ(f->Query_Master->field(wc).displayLabel(), "W/C");
    EXPECT_EQ(f->Query_Master->field(f->Query_Master->fieldIndex(QStringLiteral("G4"))).displayLabel(), "13G");
    EXPECT_EQ(g->model()->cellText(g->modelColumn(erpgrid::columnOfField(g->columns(), "G1")), 0), "25G");
    EXPECT_TRUE(g->isReadOnly());
    EXPECT_FALSE(g->columnShown(erpgrid::columnOfField(g->columns(), "WB")));
    EXPECT_TRUE(g->columnShown(erpgrid::columnOfField(g->columns(), "WC")));
    qctest::grab(f, "planned-mix-table-day");
    // "항목선택" (F3): the chooser over the grid's fields, closed as it came.
    int choosers = 0;
    answers.dialogs([&choosers](QDialog*) {
        ++choosers;
        return int(QDialog::Rejected);
    });
    f->N1->trigger();
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(f->N1->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_FALSE(g->columnShown(erpgrid::columnOfField(g->columns(), "WB")));

    // Nothing is ever written: the register and the plan stay as they were.
    EXPECT_EQ(local->scalar("SELECT COUNT(*) FROM 배차관리_일일배합표").toInt(), 0);
    f->SortCbo->setCurrentText(QStringLiteral("설계코드"));
    EXPECT_EQ(f->Query_Master->rowCount(), 3);
    // Closing records the grid's fields: W/B stays hidden, the others are shown.
    EXPECT_TRUE(f->close());
    const IniFile ini(erpgrid::fieldSettingsFile(QStringLiteral("예정배합표")));
    EXPECT_EQ(ini.readString("그리드필드", "W/B"), "FALSE");
    EXPECT_EQ(ini.readString("그리드필드", "W/C"), "TRUE");
}

// The sent mix reports of the selected delivery: none in the last 365 days gives the five-line message; a report sent
// within them opens the list (the names bound as the plan gives them).
TEST_P(PlanMixForm, SentMixReportsOfTheLast365Days)
{
    TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA* f = openPlanned();
    int popups = 0;
    answers.dialogs([&popups](QDialog*) {
        ++popups;
        return int(QDialog::Rejected);
    });
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString yearAgo = QDate::currentDate().addDays(-365).toString("yyyy-MM-dd");
    auto report = [this](const char* code, const QString& day, const char* customer) {
        qc->exec(
            "INSERT INTO QM_QCG_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, CUST_NM, FILD_NM, BEAHAPBI, PRN_DT) "
            "VALUES (?, ?, '1-52P', ?, ?, '아파트', '25-24-150', ?)",
            {kD, kS, QString::fromUtf8(code), QString::fromUtf8(customer), day});
    };
    report("R1", QDate::currentDate().addDays(-400).toString("yyyy-MM-dd"), "가나건설"); // too old
    report("R2", today, "다라산업");                                                     // another customer
    MessageBox::clear();
    f->Btn_OrdLoad->click();
    EXPECT_EQ(popups, 0);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().value(0).caption, "확인");
    EXPECT_EQ(MessageBox::shown().value(0).text,
              QStringList({"거래처명:가나건설", "납품처명:아파트", "규 격 명:25-24-150",
                           "기    간:" + yearAgo + " ~ " + today, "         으로 배합보고서발송현황이 없습니다."})
                  .join('\n'));

    report("R3", QDate::currentDate().addDays(-30).toString("yyyy-MM-dd"), "가나건설");
    MessageBox::clear();
    f->Btn_OrdLoad->click();
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
}

// The plan editor's three buttons: shown when the ERP keeps the mix of each load; each opens its form once, as a tab of
// its own on the plan day.
TEST_P(PlanMixForm, PlanEditorOpensTheFormsOnItsDay)
{
    RecordingProgramHost host;
    auto* editor = new TFQCC_0001_02;
    editor->Temp_SerkeDt_Label->setText(QStringLiteral("2026-03-10"));
    editor->MyProgramId = QStringLiteral("QCC_0001_02");
    editor->MyModuleCd = QStringLiteral("PVX");
    editor->MyBuMunCode = kD;
    editor->MySubsiteCd = kS;
    editor->MyTitle = QStringLiteral("영업출하예정표");
    editor->show();
    delete m_form;
    m_form = editor;
    EXPECT_TRUE(editor->SpeedButton5->isVisible());
    EXPECT_TRUE(editor->SpeedButton1->isVisible());
    EXPECT_TRUE(editor->SpeedButton2->isVisible());
    editor->SpeedButton2->click();
    editor->SpeedButton2->click();
    editor->SpeedButton5->click();
    ASSERT_EQ(host.hosted.size(), 2);
    EXPECT_EQ(host.activated, 1);
    EXPECT_EQ(host.captions, (QStringList{"고형분율자료", "예정배합표"}));
    auto* solids = qobject_cast<TFQCC_0001_03_ERP_GOHYUNGBUN*>(host.hosted[0]);
    ASSERT_TRUE(solids);
    EXPECT_EQ(solids->MyProgramId, "QCC_0001_03_ERP_GOHYUNGBUN");
    EXPECT_EQ(solids->DTP_ChulHaDate->date(), kDay);
    auto* planned = qobject_cast<TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA*>(host.hosted[1]);
    ASSERT_TRUE(planned);
    EXPECT_EQ(planned->MyProgramId, "QCC_0001_03_ERP_YEJUNG_BEAHAPDATA");
    EXPECT_EQ(planned->DTP_ChulHaDate->date(), kDay);
    EXPECT_EQ(planned->MySubsiteCd, kS);
    // 납품서배합자료: the daily mix form of the loads, on the same day, once it is part of the program.
    MessageBox::clear();
    editor->SpeedButton1->click();
#if __has_include("shipping/erpplan/PAS_QCC_0001_03_ERP_BEAHAPDATA.h")
    ASSERT_EQ(host.hosted.size(), 3);
    EXPECT_EQ(host.hosted[2]->objectName(), "TFQCC_0001_03_ERP_BEAHAPDATA");
    EXPECT_EQ(host.hosted[2]->MyProgramId, "QCC_0001_03_ERP_BEAHAPDATA");
    EXPECT_EQ(host.hosted[2]->findChild<QDateEdit*>("DTP_ChulHaDate")->date(), kDay);
#else
    EXPECT_EQ(host.hosted.size(), 2);
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
#endif

    // An ERP without the per-load mix table: no buttons.
    local->exec("DROP TABLE 배차관리_일일배합표");
    auto* bare = new TFQCC_0001_02;
    bare->Temp_SerkeDt_Label->setText(QStringLiteral("2026-03-10"));
    bare->MyBuMunCode = kD;
    bare->MySubsiteCd = kS;
    bare->show();
    EXPECT_FALSE(bare->SpeedButton2->isVisible());
    EXPECT_FALSE(bare->SpeedButton5->isVisible());
    delete bare;
}

INSTANTIATE_TEST_SUITE_P(Erp, PlanMixForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_plan_mix_form_test
