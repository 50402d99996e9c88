// The mix report issue form on every backend, over the demo plant: the period list with its stored period and
// customer filter, a report saved, read back, created as a copy, pasted over another and deleted; the save refused
// without recipient or mix code; the mix taken from the design and the specified items as the form drives them; a
// tab return over unsaved edits; a save the provider fails.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/RecordingProgramHost.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/TFB_POP.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "mixdesign/report/core/MixReportLayout.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QListWidget>
#include <QScopeGuard>
#include <QToolButton>

namespace mixdesign_mix_report_form_test {

namespace {

using namespace mixdesign;

const QString kD = "000000000", kS = "00001", kP = "1-52P";
const QString kDaelim = "QCG520260203000000001";   // (주)대림건설, issued 2026-02-03
const QString kGeumgang = "QCG520260210000000002"; // 금강종합건설(주), issued 2026-02-10
const QString kDesign = "QCG202601050000000001";

class MixReportForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMixDesignProcedures();
        registerTestRecordProcedures(); // the reference notes that keep the period
    }
    // The demo design also names a second cement and a binder, and its first mix holds 50 of that binder.
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec("UPDATE QM_QCG_0001_ITEM_KIJUN SET KIHO = 'C2', SOSU = '정수' WHERE IN_CD = ? AND ITEM_KIJUN_NM = "
                "'시멘트2'",
                {kDesign});
        db.exec("UPDATE QM_QCG_0001_ITEM_KIJUN SET KIHO = 'B1', SOSU = '정수' WHERE IN_CD = ? AND ITEM_KIJUN_NM = "
                "'혼화재료1'",
                {kDesign});
        db.exec("UPDATE QM_QCG_0001_TABLE SET C1 = '300', B1 = '50' WHERE IN_CD = ? AND SERKE_CD = '1'", {kDesign});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        savedToday = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 2, 28); };
    }
    void TearDown() override
    {
        RecordForm::Today = savedToday;
        FormFixture::TearDown();
        registerMixDesignProcedures(); // procedures a test replaced
    }

    TFQCG_0005_01* open()
    {
        auto* f = new TFQCG_0005_01;
        f->resize(1400, 900);
        return showForm(f, "QCG_0005_01", "배합보고서 발행", kD, kS);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    // A header cell typed or chosen as a user would.
    static void type(TFQCG_0005_01* f, const QString& name, const QString& value)
    {
        for (QcGrid* g : {f->in_a_gr, f->in_c_gr, f->in_d_gr, f->in_f_gr}) {
            TCellColRow cell;
            Grid_NamedCell(m(g), name, cell);
            if (cell.Col >= 0) {
                typeAt(g, cell.Col, cell.Row, value);
                return;
            }
        }
        FAIL() << "no cell " << name.toStdString();
    }
    static void typeMaterial(TFQCG_0005_01* f, const QString& column, int row, const QString& value)
    {
        typeAt(f->in_e_gr, Grid_ColByName(m(f->in_e_gr), column), row, value);
    }
    static void lookUp(TFQCG_0005_01* f, QcGrid* g, const QString& name)
    {
        TCellColRow cell;
        Grid_NamedCell(m(g), name, cell);
        ASSERT_GE(cell.Col, 0) << name.toStdString();
        g->findChild<FieldBehaviour*>()->runLookup(cell.Col, cell.Row);
    }
    static QStringList listed(TFQCG_0005_01* f)
    {
        QStringList out;
        for (int r = 1; r < m(f->b_gr).rowCount(); ++r)
            if (!f->listCode(r).isEmpty())
                out << f->listCode(r);
        return out;
    }
    static void chooseRow(TFQCG_0005_01* f, const QString& code)
    {
        for (int r = 1; r < m(f->b_gr).rowCount(); ++r)
            if (f->listCode(r) == code)
                m(f->b_gr).setCurrentRow(r);
    }
    QString stored(const QString& inCd, const QString& column)
    {
        return raw->select("SELECT * FROM QM_QCG_0005 WHERE IN_CD = ?", {inCd}).text(0, column);
    }
    QString storedRow(const QString& inCd, const QString& gubun, const QString& column)
    {
        return raw->select("SELECT * FROM QM_QCG_0005_JAERYO WHERE IN_CD = ? AND GUBUN_CD = ?", {inCd, gubun})
            .text(0, column);
    }
    int count(const QString& table) { return raw->scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    std::function<QDate()> savedToday;
};

// The form opens on the last 90 days when no period is stored, newest first, on the newest report with its display
// cells, material rows and design; a stored period comes back, and closing stores the period shown.
TEST_P(MixReportForm, PeriodStoredAndListed)
{
    auto* f = open();
    EXPECT_EQ(f->searchCell("START_DT"), "2025-11-30");
    EXPECT_EQ(f->searchCell("END_DT"), "2026-02-28");
    EXPECT_EQ(listed(f), QStringList({kGeumgang, kDaelim}));
    EXPECT_EQ(f->openCode(), kGeumgang);
    EXPECT_EQ(f->value("거래처명"), "금강종합건설(주)/12");
    EXPECT_EQ(f->value("납품처명"), "조치원 복합청사 현장/13");
    EXPECT_EQ(f->value("배합비/설계코드"), "25-27-150/2");
    EXPECT_EQ(f->value("설계번호"), "2026-01 - 1");
    EXPECT_EQ(f->value("설계자"), "최유진/4");
    EXPECT_EQ(f->value("B_MAX_MIN_GB"), "하한값");
    EXPECT_EQ(f->material("C1", kMaterialReportRow), "371");
    EXPECT_EQ(f->material("AD1", kMaterialDesignRow), "2.23");
    EXPECT_EQ(f->value("B_MAX_MIN_LABEL"), "단위시멘트량");
    // Shown: the slots the design names (C1, C2, B1 by this fixture, S1, 25G, AD1, W1).
    const QcGridModel& e = m(f->in_e_gr);
    EXPECT_FALSE(e.isColHidden(Grid_ColByName(e, "C2")));
    EXPECT_TRUE(e.isColHidden(Grid_ColByName(e, "C3")));
    EXPECT_TRUE(e.isColHidden(Grid_ColByName(e, "AD4")));
    EXPECT_FALSE(f->isModified());

    // Closing keeps the period shown; the next opening starts with it and lists what it holds.
    Grid_SetNamed(m(f->in_t_gr), "START_DT", "2026-02-01");
    Grid_SetNamed(m(f->in_t_gr), "END_DT", "2026-02-05");
    MessageBox::clear();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const SearchPeriod p = Period_Load(*raw, kD, kS, kP, "QCG_0005_01", QDate(2026, 2, 28));
    EXPECT_EQ(p.start, "2026-02-01");
    EXPECT_EQ(p.end, "2026-02-05");
    f = open();
    EXPECT_EQ(f->searchCell("START_DT"), "2026-02-01");
    EXPECT_EQ(f->searchCell("END_DT"), "2026-02-05");
    EXPECT_EQ(listed(f), QStringList({kDaelim}));
}

// The customer of the search narrows the list to its reports; emptied, every report is listed again.
TEST_P(MixReportForm, CustomerFilter)
{
    auto* f = open();
    answers.dialogs(qctest::popRowChosen("CUST_CD", "11"));
    emit f->in_t_gr->ellipsisClicked(5, 0);
    EXPECT_EQ(f->searchCell("거래처명"), "(주)대림건설/11");
    EXPECT_EQ(listed(f), QStringList({kDaelim}));
    EXPECT_EQ(f->openCode(), kDaelim);
    typeAt(f->in_t_gr, 5, 0, "");
    EXPECT_EQ(listed(f), QStringList({kGeumgang, kDaelim}));
}

// Typed values and a report quantity saved in one write, read back as typed; the list row follows.
TEST_P(MixReportForm, SavedAndReadBack)
{
    auto* f = open();
    chooseRow(f, kDaelim);
    ASSERT_EQ(f->openCode(), kDaelim);
    type(f, "YEJUNG_TIME", "08:00 ~ 17:00");
    type(f, "PRN_GB", "재발행");
    type(f, "SUSIN_NM", "(주)대림건설 세종지사");
    typeMaterial(f, "S1", kMaterialReportRow, "860");
    type(f, "REMARK", "현장 요청에 따른 재발행");
    EXPECT_TRUE(f->isModified());
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored(kDaelim, "YEJUNG_TIME"), "08:00 ~ 17:00");
    EXPECT_EQ(stored(kDaelim, "PRN_GB"), "재발행");
    EXPECT_EQ(stored(kDaelim, "REMARK"), "현장 요청에 따른 재발행");
    EXPECT_EQ(storedRow(kDaelim, "4", "S1"), "860");
    EXPECT_EQ(storedRow(kDaelim, "3", "S1"), "851");
    EXPECT_EQ(Grid_GetCellByCol(m(f->b_gr), "SUSIN_NM", f->b_gr->model()->currentRow()), "(주)대림건설 세종지사");

    f->Record_Load(kGeumgang);
    f->Record_Load(kDaelim);
    EXPECT_EQ(f->value("YEJUNG_TIME"), "08:00 ~ 17:00");
    EXPECT_EQ(f->material("S1", kMaterialReportRow), "860");
    EXPECT_FALSE(f->isModified());
}

// The report row's quantities and the ratios are what the customer is given: number cells. What is not a number is
// refused where it is typed, the cell named, and neither kept nor saved; a number is kept without its blanks and saved.
TEST_P(MixReportForm, QuantitiesAndRatiosTakeNumbersOnly)
{
    auto* f = open();
    chooseRow(f, kDaelim);
    ASSERT_EQ(f->openCode(), kDaelim);
    // Typed into the cell's editor and committed, as the user does.
    auto typeIn = [](QcGrid* g, int c, int r, const QString& text) {
        m(g).setCurrentCell(c, r);
        QString typed = text;
        g->showEditor(&typed);
        const bool taken = g->commitEdit();
        if (g->isEditing())
            g->cancelEdit();
        return taken;
    };
    TCellColRow wc;
    Grid_NamedCell(m(f->in_f_gr), "WB", wc);
    ASSERT_GE(wc.Col, 0);
    const struct
    {
        QcGrid* grid;
        int col, row;
        const char* named; // the words the message names the cell by
        std::function<QString()> stored;
    } cells[] = {
        {f->in_e_gr, Grid_ColByName(m(f->in_e_gr), "W1"), kMaterialReportRow, "보고배합 물",
         [&] { return storedRow(kDaelim, "4", "W1"); }},
        {f->in_f_gr, wc.Col, wc.Row, "물.시멘트비", [&] { return stored(kDaelim, "WB"); }},
    };
    const struct
    {
        const char* text;
        const char* kept; // nullptr: refused
    } typed[] = {{"1a5", nullptr}, {"4x7.5", nullptr}, {"2,400", nullptr}, {"1e3", nullptr},
                 {" 152 ", "152"}, {"-0", "0"},        {"47.5", "47.5"}};
    for (const auto& c : cells) {
        ASSERT_GE(c.col, 0);
        for (const auto& t : typed) {
            SCOPED_TRACE(std::string(c.named) + " \"" + t.text + "\"");
            const QString before = m(c.grid).cellText(c.col, c.row);
            const QString storedBefore = c.stored();
            MessageBox::clear();
            const bool taken = typeIn(c.grid, c.col, c.row, QString::fromUtf8(t.text));
            if (!t.kept) {
                EXPECT_FALSE(taken);
                ASSERT_EQ(MessageBox::shownTexts().size(), 1);
                EXPECT_TRUE(MessageBox::shownTexts().first().startsWith("숫자가 아닌 시험값이 있습니다: "));
                EXPECT_TRUE(MessageBox::shownTexts().first().contains(QString::fromUtf8(c.named)))
                    << MessageBox::shownTexts().first().toStdString();
                EXPECT_EQ(m(c.grid).cellText(c.col, c.row), before);
                f->Btn_SaveClick();
                EXPECT_EQ(c.stored(), storedBefore);
                continue;
            }
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
            EXPECT_EQ(m(c.grid).cellText(c.col, c.row), QString::fromUtf8(t.kept));
            f->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(c.stored(), QString::fromUtf8(t.kept));
        }
    }
}

// Saving one report writes that report only: the other report of the list, its header and its three material rows,
// stays exactly as it was stored.
TEST_P(MixReportForm, SavingOneReportLeavesTheOtherAsItWas)
{
    const auto head = [this](const QString& inCd) {
        return raw->select("SELECT * FROM QM_QCG_0005 WHERE IN_CD = ?", {inCd}).rows;
    };
    const auto rows = [this](const QString& inCd) {
        return raw->select("SELECT * FROM QM_QCG_0005_JAERYO WHERE IN_CD = ? ORDER BY GUBUN_CD", {inCd}).rows;
    };
    const auto geumgangHead = head(kGeumgang), geumgangRows = rows(kGeumgang);
    ASSERT_EQ(geumgangRows.size(), 3);
    auto* f = open();
    chooseRow(f, kDaelim);
    ASSERT_EQ(f->openCode(), kDaelim);
    type(f, "BUYEE", "기초 매트");
    typeMaterial(f, "C1", kMaterialPrintRow, "OPC");
    typeMaterial(f, "W1", kMaterialReportRow, "171");
    MessageBox::clear();
    f->Btn_SaveClick();
    ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(stored(kDaelim, "BUYEE"), "기초 매트");
    EXPECT_EQ(storedRow(kDaelim, "2", "C1"), "OPC");
    EXPECT_EQ(storedRow(kDaelim, "4", "W1"), "171");
    EXPECT_EQ(head(kGeumgang), geumgangHead);
    EXPECT_EQ(rows(kGeumgang), geumgangRows);
}

// Without a recipient or a mix code the save says why, once, writes nothing and keeps the edits.
TEST_P(MixReportForm, SaveRefused)
{
    struct Case
    {
        const char* cell;
        const char* message;
    } cases[] = {{"SUSIN_NM", "수신처명이 누락되어있어서 저장할수가 없습니다."},
                 {"배합비/설계코드", "배합비가 누락되어있어서 저장할수가 없습니다."}};
    auto* f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        f->Record_Load(kDaelim);
        type(f, "KIKAN", "2026-03-01 ~ 2026-04-30");
        type(f, c.cell, "");
        MessageBox::clear();
        f->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList({c.message}));
        EXPECT_TRUE(f->isModified());
        EXPECT_EQ(f->value("KIKAN"), "2026-03-01 ~ 2026-04-30");
        EXPECT_EQ(stored(kDaelim, "KIKAN"), "2026-02-03 ~ 2026-06-30");
    }
    // A new report is not made over a changed report that may not be saved.
    const int reports = count("QM_QCG_0005");
    answers.boxes({MessageBox::Yes});
    MessageBox::clear();
    f->Btn_AddClick();
    EXPECT_EQ(MessageBox::shownTexts().value(1), "배합비가 누락되어있어서 저장할수가 없습니다.");
    EXPECT_EQ(count("QM_QCG_0005"), reports);
}

// "신규등록" makes a copy of the current report with its material rows, issued today, listed and opened; the copy
// takes the design's header again.
TEST_P(MixReportForm, NewReportCopiesTheCurrent)
{
    auto* f = open();
    chooseRow(f, kDaelim);
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    ASSERT_NE(code, kDaelim);
    EXPECT_EQ(listed(f).size(), 3);
    EXPECT_EQ(f->listCode(m(f->b_gr).currentRow()), code);
    EXPECT_EQ(f->value("배합비/설계코드"), "25-24-150/1");
    EXPECT_EQ(f->value("설계자"), "최유진/4");
    EXPECT_FALSE(f->isModified());
    // Stored by its first save, as it was shown.
    EXPECT_EQ(stored(code, "IN_CD"), "");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(stored(code, "SUSIN_NM"), "(주)대림건설");
    EXPECT_EQ(stored(code, "PRN_DT"), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(storedRow(code, "4", "C1"), "343");
    EXPECT_EQ(f->value("배합비/설계코드"), "25-24-150/1");
    EXPECT_FALSE(f->isModified());
}

// A new report whose save was refused and which is then left (another report chosen, another new report, the form
// closed) is deleted again with its rows, and goes from the list; the other reports stay as they were. A new report
// that was saved stays.
TEST_P(MixReportForm, ANewReportNeverSavedLeavesNoRow)
{
    enum class Leave { OtherReport, AnotherNew, Close };
    const struct
    {
        const char* name;
        Leave leave;
    } cases[] = {
        {"another report", Leave::OtherReport}, {"another new report", Leave::AnotherNew}, {"closing", Leave::Close}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = open();
        const int reports = count("QM_QCG_0005"), rows = count("QM_QCG_0005_JAERYO");
        const QString daelimKikan = stored(kDaelim, "KIKAN");
        chooseRow(f, kDaelim);
        f->Btn_AddClick();
        const QString fresh = f->openCode();
        ASSERT_FALSE(fresh.isEmpty());
        ASSERT_EQ(count("QM_QCG_0005"), reports); // shown, stored by its first save
        type(f, "SUSIN_NM", "");
        MessageBox::clear();
        f->Btn_SaveClick();
        ASSERT_EQ(MessageBox::shownTexts(), QStringList({"수신처명이 누락되어있어서 저장할수가 없습니다."}));
        answers.boxes({MessageBox::No});
        switch (c.leave) {
        case Leave::OtherReport:
            chooseRow(f, kGeumgang);
            EXPECT_EQ(f->openCode(), kGeumgang);
            break;
        case Leave::AnotherNew:
            f->Btn_AddClick();
            EXPECT_NE(f->openCode(), fresh);
            break;
        case Leave::Close:
            EXPECT_TRUE(f->close());
            break;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(fresh, "IN_CD"), "");
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0005_JAERYO WHERE IN_CD = ?", {fresh}).toInt(), 0);
        if (c.leave != Leave::Close) { // a closed form's list is gone with it
            EXPECT_FALSE(listed(f).contains(fresh));
        }
        EXPECT_EQ(count("QM_QCG_0005"), reports); // the next new report is not stored either
        if (c.leave == Leave::OtherReport) {
            EXPECT_EQ(count("QM_QCG_0005_JAERYO"), rows);
        }
        EXPECT_EQ(stored(kDaelim, "KIKAN"), daelimKikan);
        EXPECT_EQ(stored(kGeumgang, "IN_CD"), kGeumgang);
        if (c.leave == Leave::AnotherNew) {
            // The second new report, untouched, goes the same way when the form closes.
            EXPECT_TRUE(f->close());
            EXPECT_EQ(count("QM_QCG_0005"), reports);
        }
    }

    // Saved, a new report stays when it is left.
    auto* f = open();
    f->Btn_AddClick();
    const QString kept = f->openCode();
    type(f, "KIKAN", "2026-03-01 ~ 2026-04-30");
    MessageBox::clear();
    f->Btn_SaveClick();
    chooseRow(f, kDaelim);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(kept, "KIKAN"), "2026-03-01 ~ 2026-04-30");
    EXPECT_TRUE(listed(f).contains(kept));
}

// Copy and paste: the open report takes every value and material row of the copied one, keeps its own code and
// issue date, and is saved at once; without a copied report listed the paste says so.
TEST_P(MixReportForm, CopyAndPaste)
{
    auto* f = open();
    MessageBox::clear();
    f->N2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"복사할 원본자료가 없습니다."}));

    chooseRow(f, kDaelim);
    f->MenuItem1Click();
    chooseRow(f, kGeumgang);
    ASSERT_EQ(f->openCode(), kGeumgang);
    MessageBox::clear();
    f->N2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"복사가 완료되었습니다."}));
    EXPECT_EQ(f->openCode(), kGeumgang);
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored(kGeumgang, "CUST_NM"), "(주)대림건설");
    EXPECT_EQ(stored(kGeumgang, "BEAHAPBI"), "25-24-150");
    EXPECT_EQ(stored(kGeumgang, "PRN_DT"), "2026-02-10");
    EXPECT_EQ(stored(kGeumgang, "KIKAN"), "2026-02-03 ~ 2026-06-30");
    EXPECT_EQ(storedRow(kGeumgang, "4", "C1"), "343");
    EXPECT_EQ(stored(kDaelim, "PRN_DT"), "2026-02-03");
    EXPECT_EQ(f->value("거래처명"), "(주)대림건설/11");
}

// A delete removes the report with its rows; the last one leaves an empty record with its grids disabled.
TEST_P(MixReportForm, Deleted)
{
    auto* f = open();
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(stored(kGeumgang, "IN_CD"), "");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0005_JAERYO WHERE IN_CD = ?", {kGeumgang}).toInt(), 0);
    EXPECT_EQ(listed(f), QStringList({kDaelim}));
    EXPECT_EQ(f->openCode(), kDaelim);
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_TRUE(listed(f).isEmpty());
    EXPECT_TRUE(f->openCode().isEmpty());
    EXPECT_FALSE(f->in_a_gr->isEnabled());
    EXPECT_EQ(f->value("SUSIN_NM"), "");
}

// The customer and site lookups: a site chosen before any customer is looked for among every customer's sites and
// brings its customer; a customer brings its site, the address and the recipient; the sites then offered are the
// customer's. What they write is saved.
TEST_P(MixReportForm, CustomerAndSiteLookups)
{
    auto* f = open();
    chooseRow(f, kDaelim);
    QStringList offered;
    auto choose = [&](const QString& column, const QString& value) {
        answers.dialogs([&offered, column, value](QDialog* d) {
            offered.clear();
            if (auto* pop = qobject_cast<TFB_POP*>(d)) {
                const QcGridModel& g = *pop->pop_gr->model();
                for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                    offered << Grid_GetCellByCol(g, "CUST_CD", r);
            }
            return qctest::popRowChosen(column, value)(d);
        });
    };
    type(f, "거래처명", "");
    EXPECT_EQ(f->value("CUST_CD"), "");
    choose("FILD_CD", "13");
    lookUp(f, f->in_a_gr, "납품처명");
    EXPECT_EQ(offered, QStringList({"11", "11", "12", "13"}));
    EXPECT_EQ(f->value("납품처명"), "조치원 복합청사 현장/13");
    EXPECT_EQ(f->value("거래처명"), "금강종합건설(주)/12");
    EXPECT_EQ(f->value("SUSIN_NM"), "(주)대림건설"); // a site leaves the recipient
    EXPECT_EQ(f->value("JUSO"), "세종특별자치시 반곡동 산 47");

    Grid_SetNamed(m(f->in_a_gr), "거래처명", "세종");
    choose("CUST_CD", "13");
    lookUp(f, f->in_a_gr, "거래처명");
    EXPECT_EQ(offered, QStringList({"13"}));
    EXPECT_EQ(f->value("거래처명"), "세종특별자치시청/13");
    EXPECT_EQ(f->value("납품처명"), "연기면 도로확장 현장/14");
    EXPECT_EQ(f->value("SUSIN_NM"), "세종특별자치시청");
    EXPECT_EQ(f->value("SUSIN_CD"), "13");
    EXPECT_EQ(f->value("JUSO"), "세종특별자치시 연기면 세종리 120");
    choose("FILD_CD", "14");
    lookUp(f, f->in_a_gr, "납품처명");
    EXPECT_EQ(offered, QStringList({"13"}));

    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored(kDaelim, "CUST_CD"), "13");
    EXPECT_EQ(stored(kDaelim, "FILD_NM"), "연기면 도로확장 현장");
    EXPECT_EQ(stored(kDaelim, "SUSIN_NM"), "세종특별자치시청");
}

// The mix taken from the design: a typed start one mix has is taken without the list, one no mix has is said and
// leaves the cell, "/code" shows the list; the quantities, the designation and the items follow the mix taken.
TEST_P(MixReportForm, MixTakenFromTheDesign)
{
    auto* f = open();
    chooseRow(f, kDaelim);
    struct Case
    {
        const char* typed;
        const char* answer; // SERKE_CD chosen when the list shows
        int lists;
        const char* message;
        const char* shown;
    } cases[] = {
        {"25-27", "", 0, "", "25-27-150/2"},
        {"30-", "", 0, "참고자료에 등록되지 않았습니다. 등록후에 선택입력하세요!", "30-"},
        {"/1", "1", 1, "", "25-24-150/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Grid_SetNamed(m(f->in_a_gr), "배합비/설계코드", c.typed);
        int lists = 0;
        answers.dialogs([&](QDialog* d) {
            ++lists;
            return qctest::popRowChosen("SERKE_CD", c.answer)(d);
        });
        MessageBox::clear();
        lookUp(f, f->in_a_gr, "배합비/설계코드");
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(MessageBox::shownTexts().join("|"), c.message);
        EXPECT_EQ(f->value("배합비/설계코드"), c.shown);
    }
    // 25-24-150 of this fixture: C1 300, B1 50 (integers), AD1 under two decimals, the ratios under the design's.
    EXPECT_EQ(f->value("BEAHAPBI"), "25-24-150");
    EXPECT_EQ(f->value("SERKE_CD"), "1");
    EXPECT_EQ(f->material("C1", kMaterialDesignRow), "300");
    EXPECT_EQ(f->material("B1", kMaterialReportRow), "50");
    EXPECT_EQ(f->material("B1", kMaterialPrintRow), "B1");
    EXPECT_EQ(f->material("AD1", kMaterialDesignRow), "2.06");
    EXPECT_EQ(f->value("CHISU"), "25");
    EXPECT_EQ(f->value("KANGDO"), "24");
    EXPECT_EQ(f->value("SLUMP"), "150");
    EXPECT_EQ(f->value("SA"), "48.5");
    EXPECT_EQ(f->value("WB"), f->material("WC", kMaterialDesignRow));
    EXPECT_TRUE(f->isModified());
}

// The specified items as the form drives them: the cement display list (one cement; binders merged into it), a kind
// chosen, the ratio display.
TEST_P(MixReportForm, SpecifiedItems)
{
    auto* f = open();
    chooseRow(f, kDaelim);
    Grid_SetNamed(m(f->in_a_gr), "배합비/설계코드", "25-24");
    lookUp(f, f->in_a_gr, "배합비/설계코드");
    ASSERT_EQ(f->material("B1", kMaterialDesignRow), "50");

    // The list offers the shown cements and binders; ticking a second cement unticks it with the message.
    QStringList offered;
    QString tickMessage;
    answers.dialogs([&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("CheckList");
        if (!list)
            return int(QDialog::Rejected);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        MessageBox::clear();
        list->item(0)->setCheckState(Qt::Checked);
        list->item(1)->setCheckState(Qt::Checked);
        tickMessage = MessageBox::shownTexts().join("|");
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        list->item(2)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    lookUp(f, f->in_d_gr, "C_DIS_GB");
    EXPECT_EQ(offered, QStringList({"C1", "C2", "B1"}));
    EXPECT_EQ(tickMessage, "C를 1개 선택하세요!");
    EXPECT_EQ(f->value("C_DIS_GB"), "C1,B1");
    EXPECT_EQ(f->material("C1", kMaterialReportRow), "350");
    EXPECT_EQ(f->material("B1", kMaterialReportRow), "");
    EXPECT_EQ(f->material("B1", kMaterialDesignRow), "50");

    // Binders alone are refused when the list is left, and the condition emptied: the rows are the design's again.
    answers.dialogs([](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("CheckList");
        for (int i = 0; list && i < list->count(); ++i)
            list->item(i)->setCheckState(list->item(i)->text() == "B1" ? Qt::Checked : Qt::Unchecked);
        return int(QDialog::Accepted);
    });
    MessageBox::clear();
    lookUp(f, f->in_d_gr, "C_DIS_GB");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"C를 1개 선택하세요!"}));
    EXPECT_EQ(f->value("C_DIS_GB"), "");
    EXPECT_EQ(f->material("C1", kMaterialReportRow), "300");
    EXPECT_EQ(f->material("B1", kMaterialReportRow), "50");

    // A kind chosen: the unit volume mass from the design row (with admixture), the content limit the mix's.
    type(f, "TOTAL_GB", "혼화제포함함");
    EXPECT_EQ(f->value("TOTAL_KJ"), "2299"); // 175 + 300 + 851 + 921 + 50 + 2.06
    type(f, "B_MAX_MIN_KJ", "400");
    type(f, "B_MAX_MIN_GB", "하한값");
    EXPECT_EQ(f->value("B_MAX_MIN_KJ"), "350");
    type(f, "WB_MAX_GB", "자동계산");
    EXPECT_EQ(f->value("WB_MAX_KJ"), f->value("WB"));
    type(f, "WBWC_PYOSI", "W/B");
    EXPECT_EQ(f->value("WB_LABEL"), "물.결합재비");
    EXPECT_EQ(f->value("WB_MAX_LABEL"), "물.결합재비의 상한값");
    EXPECT_EQ(f->value("B_MAX_MIN_LABEL"), "단위결합재량");
    EXPECT_TRUE(f->isModified());
}

// A tab return reads nothing over unsaved edits; a report without edits is read again.
TEST_P(MixReportForm, TabReturnKeepsUnsavedEdits)
{
    auto* f = open();
    type(f, "BUYEE", "지붕 슬래브");
    raw->exec("UPDATE QM_QCG_0005 SET KIKAN = '다른 기간' WHERE IN_CD = ?", {kGeumgang});
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(f->value("BUYEE"), "지붕 슬래브");
    EXPECT_EQ(f->value("KIKAN"), "2026-02-10 ~ 2026-08-31");
    EXPECT_TRUE(f->isModified());
    type(f, "BUYEE", "슬래브 및 보");
    EXPECT_FALSE(f->isModified());
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(f->value("KIKAN"), "다른 기간");
    EXPECT_FALSE(f->isModified());
}

// A save the provider fails after writing part of it: one message with its text, nothing stored, the edits kept.
TEST_P(MixReportForm, FailingSaveShowsOneMessageAndKeepsTheEdits)
{
    auto* f = open();
    type(f, "YUMHWAMUL", "0.20");
    typeMaterial(f, "W1", kMaterialReportRow, "180");
    qcdb::ProcRegistry::add("QM_QCG_0005_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.db.exec("DELETE FROM QM_QCG_0005_JAERYO");
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    const int rows = count("QM_QCG_0005_JAERYO");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(f->value("YUMHWAMUL"), "0.20");
    EXPECT_EQ(f->material("W1", kMaterialReportRow), "180");
    EXPECT_EQ(count("QM_QCG_0005_JAERYO"), rows);
    EXPECT_EQ(stored(kGeumgang, "YUMHWAMUL"), "0.30");
}

// "자재옵션" opens the material option sets as a tab at the report's set, with the report form's product and the
// module of the sets' menu row; while that tab is open it is brought forward and moved to the set asked for.
TEST_P(MixReportForm, OptionSetsOpenAtTheReportsSet)
{
    RecordingProgramHost host;
    host.showHosted = true;
    const CreateResult other = createOptionSet(*raw, "QCG_0009_01", kD, kS, kP);
    ASSERT_TRUE(other.result.ok());
    auto* f = open();
    const QString demoSet = "QCG920260105000000001";
    ASSERT_EQ(f->value("ITEMCFG_CD"), demoSet);
    f->Btn_Option->click();
    ASSERT_EQ(host.hosted.size(), 1);
    auto* sets = qobject_cast<TFQCG_0009_01*>(host.hosted[0]);
    ASSERT_TRUE(sets);
    EXPECT_EQ(host.captions, QStringList({"레미콘 레디믹스트 콘크리트 배합표 자재옵션"}));
    EXPECT_EQ(sets->MyProgramId, "QCG_0009_01");
    EXPECT_EQ(sets->MyModuleCd, "QMG");
    EXPECT_EQ(sets->MyProductCd, kP);
    EXPECT_EQ(sets->MySubsiteCd, kS);
    EXPECT_EQ(sets->openCode(), demoSet);

    f->setValue("ITEMCFG_CD", other.inCd);
    f->Btn_Option->click();
    EXPECT_EQ(host.hosted.size(), 1);
    EXPECT_EQ(host.activated, 1);
    EXPECT_EQ(sets->openCode(), other.inCd);
}

// The prints as the form runs them: one report, the ticked reports in one preview of a page each (the form shows its
// report again afterwards), and the blank form with the plant's texts; a changed report is asked about first.
TEST_P(MixReportForm, Prints)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    QList<QStringList> pages; // the text of every page previewed, by preview
    const auto saved = RecordForm::ShowPreview;
    auto restore = qScopeGuard([&] { RecordForm::ShowPreview = saved; });
    RecordForm::ShowPreview = [&](Report& r, QWidget*) {
        QStringList texts;
        for (const PreparedPage& page : r.preparedPages()) {
            QStringList lines;
            for (const QStringList& row : preparedPageTextRows(page))
                lines << row.join(' ');
            texts << lines.join('\n');
        }
        pages << texts;
    };
    auto* f = open();
    MessageBox::clear();
    f->Btn_Print1->click();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].size(), 1);
    EXPECT_TRUE(pages[0][0].contains("조치원 복합청사 현장"));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();

    // Both reports ticked: two pages, the recipients in list order.
    QcGridModel& b = m(f->b_gr);
    const int cSel = Grid_ColByName(b, "선택");
    for (int r = 1; r <= 2; ++r)
        b.setChecked(cSel, r, true);
    f->Btn_Printall->click();
    ASSERT_EQ(pages.size(), 2);
    ASSERT_EQ(pages[1].size(), 2);
    EXPECT_TRUE(pages[1][0].contains("금강종합건설(주)"));
    EXPECT_TRUE(pages[1][1].contains("(주)대림건설"));
    EXPECT_FALSE(f->openCode().isEmpty());
    EXPECT_EQ(f->openCode(), f->listCode(b.currentRow()));

    // A changed report is asked about before any print: Cancel prints nothing; No reads the report again and prints,
    // here the blank form with the plant's texts only.
    type(f, "BUYEE", "기둥");
    answers.boxes({MessageBox::Cancel});
    f->Btn_Print1->click();
    EXPECT_EQ(pages.size(), 2);
    EXPECT_TRUE(f->isModified());
    answers.boxes({MessageBox::No});
    f->BinPrintItem->trigger();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages[2][0].contains("조치원 복합청사 현장"));
    EXPECT_TRUE(pages[2][0].contains(
        raw->select("SELECT SUBSITE_NM FROM BSSUBSITE WHERE 부문코드 = ? AND SUBSITE_CD = ?", {kD, kS})
            .text(0, "SUBSITE_NM")));
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(f->value("BUYEE"), stored(f->openCode(), "BUYEE"));
}

// The form opens with the listed report loaded as stored, nothing asked and nothing changed.
TEST_P(MixReportForm, OpensWithTheListedReportLoaded)
{
    auto* f = open();
    f->slideOut();
    ASSERT_FALSE(f->openCode().isEmpty());
    EXPECT_EQ(f->openCode(), f->listCode(f->b_gr->model()->currentRow()));
    EXPECT_FALSE(f->value("BUYEE").isEmpty());
    EXPECT_EQ(f->value("BUYEE"), stored(f->openCode(), "BUYEE"));
    EXPECT_FALSE(f->isModified());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    qctest::grab(f, "mix_report_form");
}

QC_INSTANTIATE_DB_SUITE(MixReportForm);

} // namespace

} // namespace mixdesign_mix_report_form_test
