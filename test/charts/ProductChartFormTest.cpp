// The product quality analysis as a user drives it, on every backend: the load and its refusals, the subgroups and
// the engine's figures in the grids, the row cap and its remark, removing a row, the condition grid's rules (units,
// chart kind, read-only limits, the mix-code editor), the read-only list, and the five prints with their refusals.
#include "charts/PAS_QCD_0006_01.h"
#include "charts/core/ProductLotRows.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/TwoPartEditor.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_POP.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportMemos.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace productchartform {

using namespace chartlots;

class ProductChartForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override { registerProductOptionProcedures(); }
    void seed(qcdb::QcDatabase& db) override
    {
        insertOptionSet(db, {{"제품품질분석항목설정^^일자", "사용함"},
                             {"제품품질분석항목설정^^로트번호", "사용함"},
                             {"제품품질분석항목설정^^최대로트수", QString::number(cap)},
                             {"품질항목평균소수점기준^^압축강도", "1자리"}});
        // 85 lots of May 2026, three strengths each: 85 subgroups of three.
        for (int i = 1; i <= lots; ++i) {
            const double base = 24.0 + (i % 7) * 0.4;
            Lot l{QStringLiteral("2026-05-%1").arg(1 + (i - 1) / 3, 2, 10, QLatin1Char('0')),
                  QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')),
                  "25-24-150",
                  {QString::number(base, 'f', 1), QString::number(base + 0.6, 'f', 1),
                   QString::number(base + 1.1, 'f', 1)}};
            insertLot(db, l, i);
        }
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = ChartForm::ShowPreview;
        ChartForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            shown = r.saveToXml();
            if (const QString path = pdf.isEmpty() ? QString() : qctest::shotPath(pdf); !path.isEmpty())
                exportReportPdf(r, path);
        };
    }
    void TearDown() override
    {
        ChartForm::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }

    TFQCD_0006_01* open(const QString& id = QStringLiteral("QCD_0006_01"))
    {
        auto* f = openForm<TFQCD_0006_01>(id, QStringLiteral("제품품질분석"), kDept, kSite);
        f->resize(1200, 800);
        Grid_SetNamed(f->t(), "START_DT", "2026-05-01");
        Grid_SetNamed(f->t(), "END_DT", "2026-05-31");
        return f;
    }
    static void set(TFQCD_0006_01* f, const char* name, const QString& text)
    {
        Grid_SetNamed(f->a(), QString::fromUtf8(name), text);
    }
    static QString get(TFQCD_0006_01* f, const char* name) { return Grid_GetNamed(f->a(), QString::fromUtf8(name)); }
    static int rows(TFQCD_0006_01* f) { return subgroupCountOf(f); }
    static int subgroupCountOf(TFQCD_0006_01* f) { return charts::subgroupCount(f->b(), f->def().grids); }
    // Chooses an item of a list cell as the user does (the grid's choice signal).
    static void choose(TFmProgram* form, QcGrid* grid, const char* name, const QString& text)
    {
        TCellColRow rec;
        Grid_NamedCell(*grid->model(), QString::fromUtf8(name), rec);
        ASSERT_GE(rec.Col, 0) << name;
        emit grid->comboChanged(rec.Col, rec.Row, 0, text);
        Q_UNUSED(form);
    }

    int cap = 100;
    int lots = 85;
    int previews = 0;
    int pages = 0;
    QByteArray shown;
    QString pdf;
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(ProductChartForm, LoadListsSubgroupsAndRunsTheEngine)
{
    TFQCD_0006_01* f = open();
    EXPECT_EQ(get(f, "품질항목"), "28일강도");
    EXPECT_EQ(get(f, "적용관리도"), "X-Rs관리도");
    EXPECT_EQ(get(f, "시료수"), "9");
    EXPECT_EQ(Grid_GetNamed(f->t(), "CHECKER_NM"), "홍길동");
    set(f, "시료수", "12");
    MessageBox::clear();
    f->SpeedButton2->click();
    // Nine strengths asked of lots that have three: no lot, and the engine says so once.
    EXPECT_EQ(get(f, "시료수"), "9");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"계산할 데이타수가 없습니다."}));

    set(f, "시료수", "3");
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    ASSERT_EQ(rows(f), 85);
    QcGridModel& b = f->b();
    EXPECT_EQ(Grid_GetCellByCol(b, "LOT_NO", 1), "L001");
    EXPECT_EQ(Grid_GetCellByCol(b, "N1", 1), "24.4");
    EXPECT_EQ(Grid_GetCellByCol(b, "N3", 1), "25.5");
    EXPECT_EQ(Grid_GetCellByCol(b, "NAVG", 1), "25.0"); // (24.4 + 25.0 + 25.5) / 3 = 24.97 by the rule 1자리
    EXPECT_EQ(get(f, "총시료수"), "255");
    EXPECT_FALSE(get(f, "X관리도UCL").isEmpty());
    EXPECT_EQ(get(f, "X관리도UCL"), get(f, "HX관리도UCL"));
    EXPECT_FALSE(get(f, "공정능력지수").isEmpty());
    EXPECT_FALSE(f->CpMemo->toPlainText().isEmpty());
    EXPECT_GT(f->histo()->rowCount(), 2);
    // The option set shows the date and lot columns and hides the design code; N4..N9 are hidden for n = 3.
    EXPECT_GT(b.colWidth(Grid_ColByName(b, "ORD_DT")), 0);
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, "SERKE_CD")), 0);
    EXPECT_GT(b.colWidth(Grid_ColByName(b, "N3")), 0);
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, "N4")), 0);
    // What was measured cannot be typed over.
    EXPECT_FALSE(b.options().editing);
    qctest::grab(f, "product-chart-form");
}

TEST_P(ProductChartForm, LotsOfNineStrengthsAndDevelopmentRatio)
{
    TFQCD_0006_01* f = open();
    Grid_SetNamed(f->t(), "START_DT", "2026-07-01");
    Grid_SetNamed(f->t(), "END_DT", "2026-07-31");
    insertLot(
        *raw,
        {"2026-07-02", "J1", "25-24-150", {"27.0", "24.0", "25.2", "26.1", "24.9", "25.5", "24.3", "25.8", "26.4"}},
        701);
    insertLot(*raw, {"2026-07-03", "J2", "25-24-150", {"30.0", "31.0"}}, 702);
    set(f, "시료수", "3");
    f->SpeedButton2->click();
    ASSERT_EQ(rows(f), 3); // J1 in three subgroups, J2 left out
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Grid_GetCellByCol(f->b(), "LOT_NO", r), "J1");
        EXPECT_EQ(Grid_GetCellByCol(f->b(), "ORD_DT", r), "2026-07-02");
    }
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "N1", 2), "26.1");
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "N3", 3), "26.4");
    set(f, "적용관리도", "발현율(Xbar-R)관리도");
    f->SpeedButton2->click();
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "N1", 1), "112.5"); // 27.0 of a 24 MPa mix, by the rule 1자리
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "N2", 1), "100.0");
}

TEST_P(ProductChartForm, RangesOrMovingRangesByTheChartKind)
{
    TFQCD_0006_01* f = open();
    set(f, "시료수", "3");
    struct Case
    {
        const char* kind;
        const char* firstRs;
    };
    // X-Rs with n = 3 takes the range of each subgroup; Xbar-Rs the moving range of the means (none on row 1).
    for (const Case& c : {Case{"Xbar-R관리도", "1.1"}, Case{"X-Rs관리도", "1.1"}, Case{"Xbar-Rs관리도", ""}}) {
        SCOPED_TRACE(c.kind);
        set(f, "적용관리도", QString::fromUtf8(c.kind));
        f->SpeedButton2->click();
        EXPECT_EQ(Grid_GetCellByCol(f->b(), "RS", 1), c.firstRs);
    }
}

TEST_P(ProductChartForm, RefusalsAreSaidOnce)
{
    TFQCD_0006_01* f = open();
    struct Case
    {
        const char* cell;
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{"시료수", "", "시료수가 입력되있지 않습니다."}, Case{"시료수", "0", "시료수가 입력되있지 않습니다."},
          Case{"시료수", "-3", "시료수가 입력되있지 않습니다."},
          Case{"CP적용구분", "", "CP적용구분이 입력되있지 않습니다."}}) {
        SCOPED_TRACE(c.message);
        set(f, "시료수", "3");
        set(f, "CP적용구분", "규격한쪽");
        f->SpeedButton2->click();
        ASSERT_EQ(rows(f), 85);
        set(f, c.cell, QString::fromUtf8(c.text));
        MessageBox::clear();
        f->SpeedButton2->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(rows(f), 0); // the list was emptied
    }
    // A mix code without a strength refuses the development ratio, named.
    insertLot(*raw, {"2026-05-30", "L999", "25--150", {"27.0", "26.0", "25.0"}}, 999);
    set(f, "시료수", "3");
    set(f, "CP적용구분", "규격한쪽");
    set(f, "적용관리도", "발현율(Xbar-R)관리도");
    MessageBox::clear();
    f->SpeedButton2->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("25--150"));
    EXPECT_EQ(rows(f), 0);
}

TEST_P(ProductChartForm, RowCapRemarkIsClearedByEveryLoad)
{
    TFQCD_0006_01* f = open();
    set(f, "시료수", "3");
    Grid_SetNamed(f->t(), "END_DT", "2026-05-31");
    f->SpeedButton2->click();
    EXPECT_EQ(rows(f), 85);
    EXPECT_EQ(get(f, "비고"), "");
    // A cap of 40: lots 1 to 40 fill the list, lot 41 is named.
    raw->exec("UPDATE QM_QCD_0005_CFG_KIJUN SET CFG_VALUE = '40' WHERE CFG_NM = '최대로트수'");
    f->MyFormCurrenDataLoad();
    f->SpeedButton2->click();
    EXPECT_EQ(rows(f), 40);
    EXPECT_EQ(get(f, "비고"), "L041");
    // A load that stays below the cap keeps no remark of the one before.
    Grid_SetNamed(f->t(), "END_DT", "2026-05-02");
    f->SpeedButton2->click();
    EXPECT_EQ(rows(f), 6);
    EXPECT_EQ(get(f, "비고"), "");
}

TEST_P(ProductChartForm, RemovingARowRecalculates)
{
    TFQCD_0006_01* f = open();
    set(f, "시료수", "3");
    Grid_SetNamed(f->t(), "END_DT", "2026-05-01"); // three lots
    f->SpeedButton2->click();
    ASSERT_EQ(rows(f), 3);
    f->b().setCurrentCell(2, 2);
    f->BitBtn1->click();
    EXPECT_EQ(rows(f), 2);
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "LOT_NO", 2), "L003");
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "NO", 2), "2");
    EXPECT_EQ(get(f, "총시료수"), "6");
    f->BitBtn1->click();
    f->BitBtn1->click(); // the last row is emptied, not removed
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(f->b().rowCount(), 2);
    MessageBox::clear();
    f->BitBtn1->click(); // nothing left: nothing happens
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_P(ProductChartForm, ConditionRulesFollowTheChoices)
{
    TFQCD_0006_01* f = open();
    QcGridModel& a = f->a();
    const auto readOnly = [&a](const char* name) {
        TCellColRow rec;
        Grid_NamedCell(a, QString::fromUtf8(name), rec);
        return rec.ReadOnly;
    };
    EXPECT_TRUE(readOnly("X관리도UCL"));
    for (const char* shown : {"표준편차", "공정능력지수", "단위", "총시료수", "비고"})
        EXPECT_TRUE(readOnly(shown)) << shown;
    choose(f, f->in_a_gr, "관리도구분", "관리용관리도");
    EXPECT_FALSE(readOnly("X관리도UCL"));
    EXPECT_FALSE(readOnly("R관리도CL"));
    EXPECT_TRUE(readOnly("공정능력지수"));
    choose(f, f->in_a_gr, "관리도구분", "해석용관리도");
    EXPECT_TRUE(readOnly("R관리도UCL"));

    choose(f, f->in_a_gr, "적용관리도", "발현율(Xbar-R)관리도");
    EXPECT_EQ(get(f, "단위"), "%");
    choose(f, f->in_a_gr, "품질항목", "공기량");
    EXPECT_EQ(get(f, "단위"), "%");
    EXPECT_EQ(get(f, "적용관리도"), "X-Rs");
    choose(f, f->in_a_gr, "품질항목", "염화물량");
    EXPECT_EQ(get(f, "단위"), "Kg/m3");

    // Emptying the customer lets go of its codes and the site's.
    for (const char* n : {"거래처명", "CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM"})
        set(f, n, "X");
    set(f, "납품처명", "");
    emit f->in_a_gr->cellChanged(1, 3);
    EXPECT_EQ(get(f, "FILD_CD"), "");
    EXPECT_EQ(get(f, "CUST_CD"), "X");
    set(f, "거래처명", "");
    emit f->in_a_gr->cellChanged(1, 2);
    EXPECT_EQ(get(f, "CUST_CD"), "");
    EXPECT_EQ(get(f, "CUST_NM"), "");
}

// The cells of the period and condition grids: captions fixed (also in a column of values), list and picker cells
// yellow, shown figures grey and never typed, the limits grey and shut while the chart is one of analysis; the dates
// typed through their mask beside the calendar button; the subgroup list grey and never typed.
TEST_P(ProductChartForm, CellsSayWhatIsTypedChosenOrOnlyShown)
{
    TFQCD_0006_01* f = open();
    for (QcGrid* g : {f->in_t_gr, f->in_a_gr, f->in_b_gr})
        g->clearFocus(); // no current cell drawn aqua over what is looked at
    const QColor yellow(255, 255, 221), grey(210, 211, 216);
    const struct
    {
        bool period;
        int col, row;
        bool fixed, typed;
        QColor colour; // invalid: the grid's own
    } cases[] = {
        {true, 0, 0, true, false, {}},                                      // 검색시작일 caption
        {true, 1, 0, false, true, yellow},                                  // START_DT
        {true, 2, 0, true, false, {}},                                      // 검색마감일 caption
        {false, 0, 0, true, false, {}},                                     // 품질항목 caption
        {false, 1, 0, false, true, yellow}, {false, 1, 4, false, true, {}}, // 시작로트
        {false, 3, 2, false, true, {}},                                     // 시료수
        {false, 3, 3, false, false, grey},                                  // 표준편차
        {false, 5, 3, false, false, grey},                                  // 단위
        {false, 7, 0, false, false, grey},                                  // X관리도UCL of an analysis chart
        {false, 8, 4, true, false, {}},                                     // left of 총시료수
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.period ? "period " : "condition ") << c.col << "," << c.row);
        QcGrid* g = c.period ? f->in_t_gr : f->in_a_gr;
        EXPECT_EQ(g->cellFixed(c.col, c.row), c.fixed);
        EXPECT_EQ(g->cellEditable(c.col, c.row), c.typed);
        QcGrid::CellStyle st;
        g->getCellColor(c.col, c.row, st);
        EXPECT_EQ(st.background, c.colour);
    }
    EXPECT_EQ(f->in_t_gr->editorKind(1, 0), GridEditor::Ellipsis);
    EXPECT_EQ(f->in_t_gr->getEditMask(1, 0), "####-##-##");
    EXPECT_FALSE(f->in_t_gr->refusal(1, 0, "2026-13-45").isEmpty());
    EXPECT_EQ(f->in_a_gr->editorKind(3, 2), GridEditor::Float);
    EXPECT_EQ(f->in_a_gr->editorKind(1, 0), GridEditor::ComboList);

    // A chart kept for control opens the limits.
    choose(f, f->in_a_gr, "관리도구분", "관리용관리도");
    EXPECT_TRUE(f->in_a_gr->cellEditable(7, 0));
    QcGrid::CellStyle open;
    f->in_a_gr->getCellColor(7, 0, open);
    EXPECT_FALSE(open.background.isValid());

    choose(f, f->in_a_gr, "관리도구분", "해석용관리도");
    set(f, "시료수", "3");
    set(f, "CP적용구분", "규격한쪽");
    f->SpeedButton2->click();
    ASSERT_GT(rows(f), 1);
    const int n1 = Grid_ColByName(f->b(), "N1");
    EXPECT_FALSE(f->in_b_gr->cellEditable(n1, 1));
    QcGrid::CellStyle listed;
    f->in_b_gr->getCellColor(n1, 1, listed);
    EXPECT_EQ(listed.background, grey);
}

// The customer's button opens the customers on its "name/code" (the code located, else the name searched); the one
// chosen shows "name/code", keeps its code and name and lets the delivery site's codes go; a list given up changes
// nothing.
TEST_P(ProductChartForm, TheCustomerIsPickedOnItsNameAndCode)
{
    for (const auto& [code, name] :
         {std::pair{"C1", "대림건설"}, std::pair{"C2", "금강건설"}, std::pair{"C3", "한빛산업"}})
        raw->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND) VALUES (?, ?, ?, ?, '영업')",
                  {kDept, kSite, QString::fromUtf8(code), QString::fromUtf8(name)});
    TFQCD_0006_01* f = open();
    TCellColRow at;
    Grid_NamedCell(f->a(), "거래처명", at);
    ASSERT_GE(at.Col, 0);
    const struct
    {
        const char* typed;
        const char* opensOn; // the customer current when the list opens
    } cases[] = {{"금강건설/C2", "C2"}, {"한빛", "C3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        set(f, "FILD_CD", "F9");
        set(f, "FILD_NM", "현장");
        set(f, "거래처명", QString::fromUtf8(c.typed));
        QString current;
        answers.dialogs([&current](QDialog* d) {
            auto* pop = qobject_cast<TFB_POP*>(d);
            if (!pop)
                return int(QDialog::Rejected);
            QcGridModel& g = *pop->pop_gr->model();
            current = Grid_GetCellByCol(g, "CUST_CD", g.currentRow());
            return int(QDialog::Accepted);
        });
        emit f->in_a_gr->ellipsisClicked(at.Col, at.Row);
        EXPECT_EQ(current, QString::fromUtf8(c.opensOn));
        EXPECT_EQ(get(f, "CUST_CD"), current);
        EXPECT_EQ(get(f, "거래처명"), get(f, "CUST_NM") + "/" + current);
        EXPECT_EQ(get(f, "FILD_CD"), "");
        EXPECT_EQ(get(f, "FILD_NM"), "");
    }
    answers.dialogs([](QDialog*) { return int(QDialog::Rejected); });
    emit f->in_a_gr->ellipsisClicked(at.Col, at.Row);
    EXPECT_EQ(get(f, "CUST_CD"), "C3");
}

TEST_P(ProductChartForm, MixCodeEditorKeepsItsThreeParts)
{
    TFQCD_0006_01* f = open();
    f->show();
    TCellColRow rec;
    Grid_NamedCell(f->a(), "배합비", rec);
    f->in_a_gr->editCell(rec.Col, rec.Row);
    ASSERT_TRUE(f->in_a_gr->isEditing());
    TwoPartEditor* e = f->BEAHAPBI_Panel;
    ASSERT_EQ(e->partCount(), 3);
    EXPECT_EQ(e->edit(0)->objectName(), "HO_Edit");
    EXPECT_EQ(e->edit(1)->maxLength(), 5);
    EXPECT_EQ(e->edit(2)->maxLength(), 3);
    e->edit(0)->setText("25");
    e->edit(1)->setText(" 24");
    e->edit(2)->setText("150");
    for (int k = 0; k < 3; ++k) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(e->edit(k), &press);
    }
    EXPECT_FALSE(f->in_a_gr->isEditing());
    EXPECT_EQ(get(f, "HO"), "25");
    EXPECT_EQ(get(f, "KANGDO"), "24");
    EXPECT_EQ(get(f, "SLUMP"), "150");
    EXPECT_EQ(get(f, "배합비"), "25 - 24 - 150");
}

TEST_P(ProductChartForm, PrintsPagesOfFortyAndTheirRefusals)
{
    TFQCD_0006_01* f = open();
    // Nothing computed yet: every print that needs figures says so.
    MessageBox::clear();
    f->SpeedButton3->click();
    f->SpeedButton42->click();
    f->SpeedButton4->click();
    f->SpeedButton5->click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList({"관리도 데이타가 없습니다. 재계산을 먼저 하세요!", "분석데이타가 없습니다. 재계산을 먼저 하세요!",
                     "히스토자료가 없습니다. 재계산을 먼저 하세요!", "분석데이타가 없습니다. 재계산을 먼저 하세요!"}));
    EXPECT_EQ(previews, 0);

    set(f, "시료수", "3");
    set(f, "적용관리도", "Xbar-R관리도");
    f->Remark_Sp_Memo->setPlainText("특기 1");
    f->SpeedButton2->click();
    ASSERT_EQ(rows(f), 85);
    struct Case
    {
        QToolButton* button;
        const char* file;
        int pages;
    };
    for (const Case& c :
         {Case{f->SpeedButton3, "product-chart-control.pdf", 3}, Case{f->SpeedButton42, "product-chart-list.pdf", 3},
          Case{f->SpeedButton4, "product-chart-histogram.pdf", 1},
          Case{f->SpeedButton5, "product-chart-capability.pdf", 1}}) {
        SCOPED_TRACE(c.file);
        MessageBox::clear();
        pdf = c.file;
        const int before = previews;
        c.button->click();
        EXPECT_EQ(previews, before + 1);
        EXPECT_EQ(pages, c.pages);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_TRUE(shown.contains("특기 1"));
    }
    // The list's titles and values take 16 - n characters each.
    pdf.clear();
    f->SpeedButton42->click();
    EXPECT_TRUE(shown.contains("           n1           n2           n3"));

    pdf = "product-chart-blank.pdf";
    f->BinPrint->trigger();
    EXPECT_EQ(pages, 4);
}

TEST_P(ProductChartForm, ChartPagesStopAtAZeroRangeLimit)
{
    TFQCD_0006_01* f = open();
    Grid_SetNamed(f->t(), "START_DT", "2026-06-01");
    Grid_SetNamed(f->t(), "END_DT", "2026-06-30");
    for (int i = 1; i <= 4; ++i)
        insertLot(*raw, {"2026-06-03", QStringLiteral("Z%1").arg(i), "25-24-150", {"25.0", "25.0", "25.0"}}, 500 + i);
    set(f, "시료수", "3");
    f->SpeedButton2->click();
    ASSERT_EQ(rows(f), 4);
    EXPECT_EQ(get(f, "R관리도UCL"), "0.00");
    MessageBox::clear();
    f->SpeedButton3->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"R관리도UCL 0 입니다. 재계산후 다시 하세요!"}));
    EXPECT_EQ(previews, 0);
}

TEST_P(ProductChartForm, MissingReportObjectsAreNamedAndThePrintGoesOn)
{
    ReportPath = qctest::bareTemplates(QString(QC_SOURCE_DIR) + "/reports/", "레미콘제품품질분석.fr3");
    ASSERT_FALSE(ReportPath.isEmpty());
    TFQCD_0006_01* f = open();
    set(f, "시료수", "3");
    f->SpeedButton2->click();
    MessageBox::clear();
    f->SpeedButton42->click();
    const QStringList said = MessageBox::shownTexts();
    EXPECT_TRUE(said.contains("HangMok 항목이 리포트에 없습니다."));
    EXPECT_EQ(said.count("HangMok 항목이 리포트에 없습니다."), 1); // three pages, named once
    EXPECT_EQ(previews, 1);
}

QC_INSTANTIATE_DB_SUITE(ProductChartForm);

} // namespace productchartform
