// The ERP shipment plan editor on the ERP stand-in (a database of its own, as in a plant): a day read as the editor
// shows it, only the rows that differ written back, a row whose plan went meanwhile named and kept, a failed save said
// once with the input kept, the one question before another day, and a tab return that never reads over edits.
#include "ErpSecondClient.h"
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/RecordingProgramHost.h"
#include "common/Shots.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "shipping/erpplan/PAS_QCC_0001_02.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "widgets/QcGrid.h"

#include <QLabel>
#include <QPushButton>

namespace shipping_erp_plan_form_test {

namespace {

const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001");
const QString kDay = QStringLiteral("2026-03-10");
const QString kNextDay = QStringLiteral("2026-03-11");
const QString kAsphaltDay = QStringLiteral("2026-03-12");

class ErpPlanForm : public qctest::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The ERP is a database of its own: on SQLite another file, on PostgreSQL another connection.
        std::unique_ptr<qcdb::QcDatabase> own =
            GetParam() == "SQLite" ? qctest::openFreshDb("SQLite") : qctest::openAnotherConnection(GetParam());
        erp = own.get();
        seedErp();
        TERPSetData::instance()->setErp(std::move(own));
    }
    void seedErp()
    {
        auto run = [this](const char* sql, const QVariantList& binds = {}) {
            erp->exec(QString::fromUtf8(sql), binds);
        };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명, 관민) VALUES (?, 'C01', '가나건설', '민수')",
            {kD});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES (?, 'C01', 'S1', "
            "'아파트', '1공구')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '400001', '아스콘', 'WC-1')", {kD});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
            "VALUES (?, 3, 'O1', 'C01', 'S1', '300123', '정상'), (?, 3, 'O2', 'C01', 'S1', '400001', '정상')",
            {kD, kD});
        addPlan(kDay, 1, "O1");
        addPlan(kDay, 2, "O1");
        addPlan(kDay, 3, "O2"); // asphalt: never shown by the concrete editor
        addPlan(kNextDay, 1, "O1");
        addPlan(kAsphaltDay, 1, "O2");
    }
    void addPlan(const QString& day, int plan, const char* order)
    {
        erp->exec(QStringLiteral(
                      "INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, "
                      "주문번호, 설계번호, 설계코드, 예정량, 출하량, 콘크리트구분, 염화물량, 혼화제코드, 배합출력) "
                      "VALUES (?, ?, 3, ?, ?, ?, ?, 'A-1', '0123', 12, 6.5, '보통콘크리트', '', 'AD1', 'N')"),
                  {kD, kS, day, plan, QString::number(plan), QString::fromUtf8(order)});
    }

    TFQCC_0001_02* open(const QString& day)
    {
        auto* f = new TFQCC_0001_02;
        f->Temp_SerkeDt_Label->setText(day);
        return showForm(f, QStringLiteral("QCC_0001_02"), QStringLiteral("영업출하예정표"), kD, kS);
    }
    TFQCC_0001_02* form() const { return static_cast<TFQCC_0001_02*>(m_form); }
    QcGridModel& plan() const { return *form()->b_gr->model(); }
    QString cell(const char* column, int row) const
    {
        return Grid_GetCellByCol(plan(), QString::fromUtf8(column), row);
    }
    // Types into a plan cell as a user does: the editor opened on it, the text committed through the grid's rules.
    void type(const char* column, int row, const QString& text) { typeInto(form(), column, row, text); }
    static void typeInto(TFQCC_0001_02* f, const char* column, int row, const QString& text)
    {
        QcGridModel& b = *f->b_gr->model();
        const int col = Grid_ColByName(b, QString::fromUtf8(column));
        ASSERT_GE(col, 0) << column;
        ASSERT_TRUE(b.setCurrentCell(col, row));
        f->b_gr->showEditor(&text);
        ASSERT_TRUE(f->b_gr->isEditing()) << column;
        ASSERT_TRUE(f->b_gr->commitEdit());
    }
    QString stored(const char* column, const QString& planNo, const QString& day = kDay) const
    {
        return erp
            ->scalar(QStringLiteral("SELECT %1 FROM 출하예정표 WHERE 예정번호 = ? AND 출하예정일 = ?")
                         .arg(QString::fromUtf8(column)),
                     {planNo, day})
            .toString();
    }
    // The view and the table as an ERP without the optional columns has them.
    void stripOptionalColumns()
    {
        erp->exec("DROP VIEW 출하예정표뷰");
        erp->exec("DROP VIEW 배차출하현황뷰");
        erp->exec("ALTER TABLE 출하예정표 DROP COLUMN 회수수적용");
        erp->exec(
            "CREATE VIEW 출하예정표뷰 (부문코드, 제품구분코드, 출하예정일, 예정번호, 거래처명, 관민구분, 납품처명, "
            "현장명, "
            "현장전화, 제품코드, 제품명, 규격명, 설계번호, 설계코드, 예정량, 출하량, 혼화재료1, 혼화재료2, "
            "시멘트종류1, "
            "시멘트종류2, 혼화제코드, 혼화제명, 첫차시간, 지시번호, 예정량초과, 성명) AS "
            "SELECT p.부문코드, p.제품구분코드, p.출하예정일, p.예정번호, c.거래처명, c.관민, s.납품처명, s.현장명, "
            "s.납품처전화번호, o.제품코드, g.제품명, g.규격명, p.설계번호, p.설계코드, p.예정량, p.출하량, "
            "p.혼화재료1, "
            "p.혼화재료2, p.시멘트종류1, p.시멘트종류2, p.혼화제코드, a.혼화제명, p.첫차시간, p.지시번호, "
            "p.예정량초과, "
            "NULL FROM 출하예정표 p "
            "LEFT JOIN 주문서등록 o ON o.부문코드 = p.부문코드 AND o.제품구분코드 = p.제품구분코드 AND o.주문번호 = "
            "p.주문번호 "
            "LEFT JOIN 거래처등록 c ON c.부문코드 = o.부문코드 AND c.거래처코드 = o.거래처코드 "
            "LEFT JOIN 납품처등록 s ON s.부문코드 = o.부문코드 AND s.거래처코드 = o.거래처코드 AND s.납품처코드 = "
            "o.납품처코드 "
            "LEFT JOIN 제품등록 g ON g.부문코드 = o.부문코드 AND g.제품코드 = o.제품코드 "
            "LEFT JOIN 혼화제구분 a ON a.혼화제코드 = p.혼화제코드");
    }
    // The ERP refuses every update of the plan table from now on (a column the save writes is gone).
    void breakPlanTable() { erp->exec("ALTER TABLE 출하예정표 RENAME COLUMN 혼화제코드 TO 혼화제코드X"); }

    qcdb::QcDatabase* erp = nullptr;
};

TEST_P(ErpPlanForm, ADayShownAsTheEditorShowsIt)
{
    TFQCC_0001_02* f = open(kDay);
    EXPECT_EQ(f->orderDay(), kDay);
    ASSERT_EQ(plan().rowCount(), 3); // the caption row and the two concrete plans; the asphalt plan is not shown
    EXPECT_EQ(cell("예정번호", 1), "1");
    EXPECT_EQ(cell("예정번호", 2), "2");
    EXPECT_EQ(cell("제품코드", 1), "0123"); // the ERP's six characters, its last four shown
    EXPECT_EQ(cell("예정량", 1), "12.00");
    EXPECT_EQ(cell("출하량", 1), "6.50");
    EXPECT_EQ(cell("거래처명", 1), "가나건설");
    EXPECT_EQ(cell("콘크리트구분", 1), "보통콘크리트");
    EXPECT_EQ(cell("배합출력", 1), "N");
    EXPECT_EQ(plan().cellText(Grid_ColByName(plan(), "배합출력"), 0), "표시");
    EXPECT_GT(plan().colWidth(Grid_ColByName(plan(), "콘크리트구분")), 0);
    EXPECT_TRUE(f->b_gr->isEnabled());
    EXPECT_FALSE(f->isModified());
    // Editable are the mix columns only.
    EXPECT_TRUE(f->b_gr->cellEditable(Grid_ColByName(plan(), "설계번호"), 1));
    EXPECT_FALSE(f->b_gr->cellEditable(Grid_ColByName(plan(), "거래처명"), 1));
    EXPECT_FALSE(f->b_gr->cellEditable(Grid_ColByName(plan(), "부문코드"), 1));
    // The month's plan days of concrete are marked; a day of asphalt only is not.
    const QList<QDate> marks = f->PCalendar1->markedDays();
    EXPECT_TRUE(marks.contains(QDate(2026, 3, 10)));
    EXPECT_TRUE(marks.contains(QDate(2026, 3, 11)));
    EXPECT_FALSE(marks.contains(QDate(2026, 3, 12)));

    qctest::grab(f, "erp-plan-editor-day", {1400, 400});

    // A day without concrete plans: one empty row in a disabled grid, and a save has nothing to write.
    f->Temp_SerkeDt_Label->setText(kAsphaltDay);
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(f->orderDay(), kAsphaltDay);
    EXPECT_EQ(plan().rowCount(), 2);
    EXPECT_EQ(cell("예정번호", 1), "");
    EXPECT_FALSE(f->b_gr->isEnabled());
    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("설계번호", "1", kAsphaltDay), "A-1");
}

// Only the rows whose mix columns differ from what was read are written: a row changed in the ERP meanwhile and
// untouched here keeps the ERP's value. The admixture's name is shown only; its code is what the ERP keeps.
TEST_P(ErpPlanForm, OnlyChangedRowsAreWritten)
{
    open(kDay);
    type("염화물량", 1, "0.30 이하");
    type("혼화재료1", 1, "FA");
    EXPECT_TRUE(form()->isModified());
    EXPECT_TRUE(plan().changedMark(1));
    EXPECT_FALSE(plan().changedMark(2));
    erp->exec("UPDATE 출하예정표 SET 설계번호 = 'X-9' WHERE 예정번호 = '2' AND 출하예정일 = ?", {kDay});
    form()->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(form()->isModified());
    EXPECT_EQ(stored("염화물량", "1"), "0.30 이하");
    EXPECT_EQ(stored("혼화재료1", "1"), "FA");
    EXPECT_EQ(stored("설계번호", "1"), "A-1");
    EXPECT_EQ(stored("설계번호", "2"), "X-9"); // not written over
    EXPECT_EQ(stored("설계번호", "1", kNextDay), "A-1");
    EXPECT_FALSE(plan().changedMark(1));

    // Typed back to what was saved: nothing differs, nothing is asked.
    type("혼화재료1", 1, "FA");
    EXPECT_FALSE(form()->isModified());
}

// A typed design code is kept four characters long and checked against the register; a warning never rejects it.
TEST_P(ErpPlanForm, TypedDesignCodeIsNormalisedAndChecked)
{
    open(kDay);
    const struct
    {
        const char* typed;
        const char* stored;
    } cases[] = {{"7", "0007"}, {"20481", "0481"}};
    for (const auto& c : cases) {
        MessageBox::clear();
        type("설계코드", 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(cell("설계코드", 1), QString::fromUtf8(c.stored));
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().value(0).text, "규격명과 일치되는 설계코드가 없습니다.");
        EXPECT_EQ(MessageBox::shown().value(0).caption, "경고");
    }
    EXPECT_TRUE(form()->isModified());
    // A design number typed derives nothing.
    MessageBox::clear();
    type("설계번호", 2, "B-7");
    EXPECT_EQ(cell("설계코드", 2), "0123");
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// An ERP without 콘크리트구분 in its view and without 회수수적용: the class columns are hidden and never written, the
// missing flag has no column at all.
TEST_P(ErpPlanForm, OptionalColumnsFollowTheErp)
{
    stripOptionalColumns();
    open(kDay);
    EXPECT_EQ(Grid_ColByName(plan(), "회수수적용"), -1);
    EXPECT_GE(Grid_ColByName(plan(), "배합출력"), 0); // the table has it, the view does not: shown, empty
    EXPECT_EQ(cell("배합출력", 1), "");
    for (const char* c : {"콘크리트구분", "공기량기준", "염화물량"}) {
        const int col = Grid_ColByName(plan(), c);
        ASSERT_GE(col, 0) << c;
        EXPECT_EQ(plan().colWidth(col), 0) << c;
        EXPECT_FALSE(form()->b_gr->cellEditable(col, 1)) << c;
    }
    EXPECT_EQ(cell("콘크리트구분", 1), "");
    type("혼화재료2", 1, "SF");
    form()->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("혼화재료2", "1"), "SF");
    EXPECT_EQ(stored("콘크리트구분", "1"), "보통콘크리트"); // not emptied by a column the view does not give
    EXPECT_EQ(stored("배합출력", "1"), "N");
}

// A changed row whose plan went from the ERP meanwhile is named; the other rows are stored, and that row keeps its
// change (and the day its unsaved mark).
TEST_P(ErpPlanForm, ARowGoneMeanwhileIsNamedAndKeepsItsChange)
{
    open(kDay);
    type("혼화재료1", 1, "FA");
    type("혼화재료1", 2, "GGBS");
    erp->exec("DELETE FROM 출하예정표 WHERE 예정번호 = '2' AND 출하예정일 = ?", {kDay});
    form()->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("예정번호 2"))
        << MessageBox::shownTexts().value(0).toStdString();
    EXPECT_EQ(stored("혼화재료1", "1"), "FA");
    EXPECT_EQ(cell("혼화재료1", 2), "GGBS");
    EXPECT_TRUE(form()->isModified());
    EXPECT_FALSE(plan().changedMark(1));
    EXPECT_TRUE(plan().changedMark(2));
    // Row 1 is stored: typed back to the ERP's old value it differs again.
    type("혼화재료1", 2, "");
    EXPECT_FALSE(form()->isModified());
}

// The save the ERP refuses: one message, "저장실패!" with the provider's text; nothing is written, the input stays and
// the day stays unsaved; closing asks, and a save that fails again keeps the form open.
TEST_P(ErpPlanForm, FailingSaveShowsOneMessageAndKeepsTheInput)
{
    open(kDay);
    type("혼화재료1", 1, "FA");
    type("혼화재료1", 2, "SF");
    breakPlanTable();
    form()->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith("저장실패!"));
    EXPECT_GT(MessageBox::shownTexts().value(0).size(), QString("저장실패!").size() + 1) << "the provider's text";
    EXPECT_EQ(cell("혼화재료1", 1), "FA");
    EXPECT_TRUE(form()->isModified());
    EXPECT_EQ(stored("혼화재료1", "1"), "");

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(form()->close());
    EXPECT_EQ(form()->Hint, "종료못함");
    EXPECT_EQ(MessageBox::shownTexts().size(), 2);
    EXPECT_EQ(MessageBox::shownTexts().value(0), "영업출하예정표 변경된 자료가 있습니다\n\r저장하시겠습니까");
}

// Another day, from the calendar or handed over by the day plan, with unsaved edits: the one question; Cancel changes
// nothing, No drops the edits and shows the new day, Yes saves first, and a save that fails keeps the old day and its
// edits.
TEST_P(ErpPlanForm, ADayChangeAsksAboutUnsavedEditsFirst)
{
    enum class Via { Calendar, Opener };
    const struct
    {
        const char* name;
        Via via;
        int answer;
        bool saveFails;
        bool moves;
        const char* stored; // 혼화재료1 of the old day's plan 1 afterwards
        int boxes;
    } cases[] = {
        {"cancel", Via::Calendar, MessageBox::Cancel, false, false, "", 1},
        {"no", Via::Calendar, MessageBox::No, false, true, "", 1},
        {"yes", Via::Calendar, MessageBox::Yes, false, true, "FA", 1},
        {"yes, save fails", Via::Calendar, MessageBox::Yes, true, false, "", 2},
        {"opener, cancel", Via::Opener, MessageBox::Cancel, false, false, "", 1},
        {"opener, no", Via::Opener, MessageBox::No, false, true, "", 1},
        {"opener, yes, save fails", Via::Opener, MessageBox::Yes, true, false, "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        erp->exec("UPDATE 출하예정표 SET 혼화재료1 = ''");
        TFQCC_0001_02* f = open(kDay);
        type("혼화재료1", 1, "FA");
        if (c.saveFails)
            breakPlanTable();
        MessageBox::clear();
        answers.boxes({c.answer});
        if (c.via == Via::Calendar) {
            emit f->a_gr->ellipsisClicked(Grid_ColByName(*f->a_gr->model(), "ORD_DT"), 0);
            ASSERT_TRUE(f->PCalendar1->isVisible());
            f->PCalendar1->chooseDay(QDate(2026, 3, 11));
            EXPECT_EQ(f->PCalendar1->isVisible(), !c.moves) << "Cancel and a failed save keep the calendar open";
        } else {
            f->Temp_SerkeDt_Label->setText(kNextDay);
            f->MyFormCurrenDataLoad();
        }
        EXPECT_EQ(f->orderDay(), c.moves ? kNextDay : kDay);
        ASSERT_GE(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().size(), c.boxes) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(MessageBox::shown().value(0).text, "변경된 자료가 있습니다\n\r저장하시겠습니까");
        EXPECT_EQ(MessageBox::shown().value(0).caption, "자료저장");
        if (c.moves) {
            EXPECT_EQ(cell("혼화재료1", 1), "");
            EXPECT_FALSE(f->isModified());
        } else {
            EXPECT_EQ(cell("혼화재료1", 1), "FA") << "the edits stay";
            EXPECT_TRUE(f->isModified());
        }
        if (c.saveFails)
            erp->exec("ALTER TABLE 출하예정표 RENAME COLUMN 혼화제코드X TO 혼화제코드");
        EXPECT_EQ(stored("혼화재료1", "1"), QString::fromUtf8(c.stored));
        MessageBox::clear();
        answers.boxes({MessageBox::No});
        f->close();
    }
}

// Coming back to the tab reads the ERP again only when the day holds no edits.
TEST_P(ErpPlanForm, TabReturnKeepsEdits)
{
    open(kDay);
    type("혼화재료1", 1, "FA");
    erp->exec("UPDATE 출하예정표 SET 혼화재료2 = 'ERP' WHERE 예정번호 = '1' AND 출하예정일 = ?", {kDay});
    form()->MyFormCurrenDataLoad();
    EXPECT_EQ(cell("혼화재료1", 1), "FA");
    EXPECT_EQ(cell("혼화재료2", 1), "");
    EXPECT_TRUE(form()->isModified());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    type("혼화재료1", 1, "");
    form()->MyFormCurrenDataLoad();
    EXPECT_EQ(cell("혼화재료2", 1), "ERP");
    EXPECT_FALSE(form()->isModified());
}

// The bulk copy of a design number changes every row: the day holds unsaved edits, and they are asked about.
TEST_P(ErpPlanForm, BulkCopyIsAnUnsavedChange)
{
    open(kDay);
    type("설계번호", 1, "B-7");
    form()->PCalendar1->hide();
    form()->SpeedButton6->click();
    EXPECT_EQ(cell("설계번호", 1), "B-7");
    EXPECT_EQ(cell("설계번호", 2), "B-7");
    EXPECT_TRUE(form()->isModified());
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_TRUE(form()->close());
    EXPECT_EQ(stored("설계번호", "2"), "B-7");
}

// 배차현황 opens the dispatch status of the day shown as a tab of its own; a second press brings that tab forward.
TEST_P(ErpPlanForm, DispatchStatusOpensOnTheDayShown)
{
    RecordingProgramHost host;
    open(kDay);
    form()->SpeedButton3->click();
    form()->SpeedButton3->click();
    ASSERT_EQ(host.hosted.size(), 1);
    EXPECT_EQ(host.activated, 1);
    EXPECT_EQ(host.captions, QStringList{"배차현황"});
    auto* status = qobject_cast<TFQCC_0001_03_ERP_BEACHALIST*>(host.hosted[0]);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->in_t_gr->model()->hint(), kDay);
    EXPECT_EQ(status->MyProgramId, "QCC_0001_03_ERP_BEACHALIST");
    EXPECT_EQ(status->MyModuleCd, "PVX");
    EXPECT_EQ(status->MyBuMunCode, kD);
    EXPECT_EQ(status->MySubsiteCd, kS);
}

// What each cell of the day and its rows is: the day picked on the calendar, the mix columns typed or picked (the
// admixture, the print mark and the recycled-water mark picked only), yellow but the chloride content, the rest shown.
TEST_P(ErpPlanForm, CellsOfTheDayAndItsRows)
{
    TFQCC_0001_02* f = open(kDay);
    EXPECT_EQ(qctest::cellRule(f->a_gr, 1, 0), "fixed");
    EXPECT_EQ(qctest::cellRule(f->a_gr, 2, 0), "typed pick bg=yellow");
    const struct
    {
        const char* column;
        int row;
        const char* rule;
    } cases[] = {
        {"설계번호", 1, "typed ellipsis bg=yellow"},
        {"설계코드", 2, "typed ellipsis bg=yellow"},
        {"염화물량", 1, "typed ellipsis"},
        {"혼화제명", 1, "typed pick bg=yellow"},
        {"배합출력", 2, "typed pick bg=yellow"},
        {"시멘트종류1", 1, "typed ellipsis bg=yellow"},
        {"거래처명", 1, "locked text"},
        {"예정번호", 2, "locked text"},
        {"설계번호", 0, "fixed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qctest::cellRule(f->b_gr, Grid_ColByName(plan(), QString::fromUtf8(c.column)), c.row), c.rule)
            << c.column << " " << c.row;
    EXPECT_EQ(qctest::cellRule(f->b_gr, 0, 1), "fixed");
}

// Two labs on one day of the ERP, each with its own connection and form. B stores a change of plan row 1; A's save of
// its own change of that row stops with the one question, writes nothing (B's row stands) and keeps A's edit: Yes
// shows the stored row, No keeps A's screen and the next save writes it. Rows changed by one lab each are both stored
// without a word.
TEST_P(ErpPlanForm, AnotherLabsChangeOfTheSameRowIsNeverWrittenOverUnseen)
{
    // Both labs' forms on the day: A's the test's own, B's on its own connection.
    const auto openBoth = [&](erpformtest::ErpSecondClient& b) {
        open(kDay);
        return b.open(
            new TFQCC_0001_02, "QCC_0001_02", "영업출하예정표", kD, kS,
            std::function<void(TFQCC_0001_02*)>([](TFQCC_0001_02* f) { f->Temp_SerkeDt_Label->setText(kDay); }));
    };
    for (const int answer : {MessageBox::Yes, MessageBox::No}) {
        SCOPED_TRACE(answer == MessageBox::Yes ? "reload" : "keep mine");
        const QString bValue = answer == MessageBox::Yes ? "B1" : "B2",
                      aValue = answer == MessageBox::Yes ? "A1" : "A2";
        erpformtest::ErpSecondClient b(qctest::openAnotherConnection(GetParam()));
        auto* fb = openBoth(b);
        b.run([&] {
            typeInto(fb, "혼화재료1", 1, bValue);
            MessageBox::clear();
            fb->Btn_Save->click();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        });
        ASSERT_EQ(stored("혼화재료1", "1"), bValue);

        type("혼화재료1", 1, aValue);
        MessageBox::clear();
        answers.boxes({answer});
        form()->Btn_Save->click();
        ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(MessageBox::shown()[0].caption, "자료저장");
        EXPECT_EQ(MessageBox::shown()[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"));
        EXPECT_TRUE(MessageBox::shown()[0].text.contains(kDay)) << MessageBox::shown()[0].text.toStdString();
        EXPECT_EQ(stored("혼화재료1", "1"), bValue); // B's work stands
        if (answer == MessageBox::Yes) {
            EXPECT_EQ(cell("혼화재료1", 1), bValue);
            EXPECT_FALSE(form()->isModified());
            type("혼화재료1", 1, aValue);
        } else {
            EXPECT_EQ(cell("혼화재료1", 1), aValue);
            EXPECT_TRUE(form()->isModified());
        }
        MessageBox::clear();
        form()->Btn_Save->click();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(stored("혼화재료1", "1"), aValue);
        EXPECT_FALSE(form()->isModified());
        b.close();
    }

    // Different rows: B's row 2 and A's row 1 are both stored, nothing asked.
    erpformtest::ErpSecondClient b(qctest::openAnotherConnection(GetParam()));
    auto* fb = openBoth(b);
    b.run([&] {
        typeInto(fb, "혼화재료2", 2, "SF");
        fb->Btn_Save->click();
    });
    type("혼화재료2", 1, "FA");
    MessageBox::clear();
    form()->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("혼화재료2", "1"), "FA");
    EXPECT_EQ(stored("혼화재료2", "2"), "SF");
    b.close();
}

// Kept over another user's change (No), the row then set back by that user to what this screen read: the save is
// asked about again as a change (never said to be a record removed), and answered No it writes.
TEST_P(ErpPlanForm, AChangeKeptOverThatGoesBackIsAskedAgainNotSaidRemoved)
{
    open(kDay);
    type("혼화재료1", 1, "FA");
    erp->exec("UPDATE 출하예정표 SET 혼화재료1 = 'X' WHERE 예정번호 = '1' AND 출하예정일 = ?", {kDay});
    answers.boxes({MessageBox::No});
    form()->Btn_Save->click();
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("혼화재료1", "1"), "X");
    erp->exec("UPDATE 출하예정표 SET 혼화재료1 = '' WHERE 예정번호 = '1' AND 출하예정일 = ?", {kDay});
    for (const bool asked : {true, false}) {
        MessageBox::clear();
        answers.boxes({MessageBox::No});
        form()->Btn_Save->click();
        if (asked) {
            ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
            EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"));
            EXPECT_EQ(stored("혼화재료1", "1"), "");
            EXPECT_TRUE(form()->isModified());
        } else {
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
            EXPECT_EQ(stored("혼화재료1", "1"), "FA");
            EXPECT_FALSE(form()->isModified());
        }
    }
}

QC_INSTANTIATE_DB_SUITE(ErpPlanForm);

} // namespace

} // namespace shipping_erp_plan_form_test
