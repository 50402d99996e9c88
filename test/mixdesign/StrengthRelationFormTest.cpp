// The strength relation form on every backend: a record made through the form (design, mix and tester picked, the
// relation worked out from the trial's stages) saves, reads back and deletes; a tab return never reads over unsaved
// edits; a stage edit recomputes the stage and the relation while a remark changes nothing else; a failed save is
// said once and keeps the input; the print gives both pages.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "core/RelationFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "mixdesign/RelationGraphPanel.h"
#include "mixdesign/analysis/PAS_QCG_0004_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

namespace mixdesign_strength_relation_form_test {

using namespace reltest;

namespace {

class StrengthRelationForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMixDesignProcedures();
    }
    void seed(qcdb::QcDatabase& d) override
    {
        seedDesign(d);
        d.exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER) VALUES (?, ?, ?, ?)",
               {kDept, kSite, "M02", "이시험"});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        XmlPath = qctest::tempDir() + "/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            if (!pdfName.isEmpty())
                exportReportPdf(r, qctest::keptPath(pdfName + ".pdf"));
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }
    TFQCG_0004_01* open() { return openForm<TFQCG_0004_01>("QCG_0004_01", "배합설계 관계식 산출", kDept, kSite); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row = 1) { return Grid_GetCellByCol(m(g), col, row); }
    static QString named(QcGrid* g, const QString& name) { return Grid_GetNamed(m(g), name); }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    static void typeCol(QcGrid* g, const QString& col, int row, const QString& value)
    {
        typeAt(g, Grid_ColByName(m(g), col), row, value);
    }
    static void typeNamed(QcGrid* g, const QString& name, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(g), name, rec);
        ASSERT_GE(rec.Col, 0) << name.toStdString();
        typeAt(g, rec.Col, rec.Row, value);
    }
    // The "..." of a cell, as a click on its button runs it.
    static void lookup(TFQCG_0004_01*, QcGrid* g, int col, int row)
    {
        g->findChild<FieldBehaviour*>()->runLookup(col, row);
    }
    static void lookupNamed(TFQCG_0004_01* f, QcGrid* g, const QString& name)
    {
        TCellColRow rec;
        Grid_NamedCell(m(g), name, rec);
        lookup(f, g, rec.Col, rec.Row);
    }
    // Everything the record's grids show (a material slot the design does not use is neither shown nor kept).
    static QStringList shown(TFQCG_0004_01* f)
    {
        QStringList out;
        for (QcGrid* g :
             {f->Serke_Data_gr, f->in_a_gr, f->ChoiJuk_Wc_Gr, f->Wc_Danke_Jeryo_gr, f->Wc_Danke_KangdoData_Gr})
            for (int r = 0; r < m(g).rowCount(); ++r)
                for (int c = 0; c < m(g).colCount(); ++c)
                    if (g != f->Wc_Danke_Jeryo_gr || m(g).colWidth(c) > 0)
                        out << m(g).cellText(c, r);
        return out;
    }
    // A new record on the design R-1, its mix 25-24-150/01 typed as "25" (the only mix starting so: taken without the
    // list), another tester picked and today's test date.
    QString makeRecord(TFQCG_0004_01* f)
    {
        f->Btn_AddClick();
        const QString code = f->openCode();
        EXPECT_FALSE(code.isEmpty());
        answers.dialogs(qctest::popRowChosen("SERKE_IN_CD", kDesign));
        lookup(f, f->Serke_Data_gr, Grid_ColByName(m(f->Serke_Data_gr), "설계번호"), 1);
        int shownLists = 0;
        answers.dialogs([&shownLists](QDialog*) {
            ++shownLists;
            return int(QDialog::Rejected);
        });
        typeNamed(f->in_a_gr, "배합비/설계코드", "25");
        lookupNamed(f, f->in_a_gr, "배합비/설계코드");
        EXPECT_EQ(shownLists, 0) << "one mix of the typed start is taken without the list";
        answers.dialogs(qctest::popRowChosen("MER_CD", "M02"));
        lookupNamed(f, f->in_a_gr, "시험자");
        typeNamed(f->in_a_gr, "SIHUM_DT", QDate::currentDate().toString("yyyy-MM-dd"));
        return code;
    }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0;
    int pages = 0;
    QString pdfName;
};

// New, save, reload, delete. The design's five materials (W1, C1, S1, 25G, AD1) are the only material columns shown
// and stored; the stage without a remark stores none.
TEST_P(StrengthRelationForm, NewRecordSavesReadsBackAndDeletes)
{
    auto* f = open();
    const QString code = makeRecord(f);
    EXPECT_EQ(cell(f->Serke_Data_gr, "설계번호"), "R-1 - 1");
    EXPECT_EQ(cell(f->Serke_Data_gr, "WC_GB"), "C/W관계식");
    EXPECT_EQ(cell(f->Serke_Data_gr, "KANGDOSU"), "3");
    EXPECT_EQ(named(f->in_a_gr, "배합비/설계코드"), "25-24-150/01");
    EXPECT_EQ(named(f->in_a_gr, "SERKE_S_IN_CD"), kTrial);
    EXPECT_EQ(named(f->in_a_gr, "시험자"), "이시험/M02");
    EXPECT_EQ(named(f->in_a_gr, "SIHUMJA_NM"), "이시험");
    EXPECT_EQ(named(f->in_a_gr, "CHAMGO_PCHA"), "3.00");
    EXPECT_EQ(named(f->in_a_gr, "PCHA_SOSU"), "2자리");
    EXPECT_EQ(named(f->in_a_gr, "AVG_SOSU"), "1자리");
    EXPECT_TRUE(f->isModified());

    const QStringList before = shown(f);
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(raw->scalar("SELECT SERKE_CD FROM QM_QCG_0004 WHERE IN_CD = ?", {code}).toString(), "01");
    EXPECT_EQ(raw->scalar("SELECT CHOIJUK_WC FROM QM_QCG_0004 WHERE IN_CD = ?", {code}).toString(), "45.8");
    const qcdb::RowSet jaeryo =
        raw->select("SELECT * FROM QM_QCG_0004_JAERYO WHERE IN_CD = ? ORDER BY DANKE_CD", {code});
    ASSERT_EQ(jaeryo.size(), 3);
    for (const char* slot : {"W1", "C1", "S1", "G1", "AD1"})
        EXPECT_FALSE(jaeryo.text(0, slot).isEmpty()) << slot;
    for (const char* slot : {"W2", "C2", "G2", "AD2"})
        EXPECT_TRUE(jaeryo.text(0, slot).isEmpty()) << slot;
    const qcdb::RowSet kangdo =
        raw->select("SELECT * FROM QM_QCG_0004_KANGDO WHERE IN_CD = ? ORDER BY DANKE_CD", {code});
    ASSERT_EQ(kangdo.size(), 3);
    EXPECT_EQ(kangdo.text(0, "REMARK"), "양호");
    EXPECT_TRUE(kangdo.value(1, "REMARK").isNull() || kangdo.text(1, "REMARK").isEmpty());

    // The list row shows the record as stored, its design number and mix put together.
    QcGridModel& list = m(f->b_gr);
    EXPECT_EQ(Grid_GetCellByCol(list, "IN_CD", list.currentRow()), code);
    EXPECT_EQ(Grid_GetCellByCol(list, "설계번호", list.currentRow()), "R-1 - 1");
    EXPECT_EQ(Grid_GetCellByCol(list, "배합비/설계코드", list.currentRow()), "25-24-150/01");

    f->Record_Load(code);
    const QStringList after = shown(f);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "the record reads back as it was shown, cell " << i;
    EXPECT_FALSE(f->isModified());

    answers.boxes({MessageBox::Yes});
    f->SpeedButton22->click();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0004 WHERE IN_CD = ?", {code}).toInt(), 0);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0004_KANGDO WHERE IN_CD = ?", {code}).toInt(), 0);
    EXPECT_TRUE(f->openCode().isEmpty());
}

// The stage rows keep their places: a record read back names its material stages as its strength stages are stored,
// whatever the materials' rows say, and a cleared form (its last record deleted) keeps each stage's key and label
// with every reading emptied.
TEST_P(StrengthRelationForm, StageRowsKeepTheirKeysAndLabels)
{
    auto* f = open();
    const QString code = makeRecord(f);
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified());
    raw->exec("UPDATE QM_QCG_0004_KANGDO SET GUBUN = ? WHERE IN_CD = ? AND DANKE_CD = ?", {"+5%", code, "3"});
    raw->exec("UPDATE QM_QCG_0004_JAERYO SET GUBUN = ? WHERE IN_CD = ?", {"다른값", code});

    struct Stage
    {
        int row;
        const char* kangdoKey;
        const char* jaeryoKey;
        const char* label;
    };
    const Stage stages[] = {{1, "1", "DANKE_11", "-5"}, {2, "2", "DANKE_21", "S"}, {3, "3", "DANKE_31", "+5%"}};
    f->Record_Load(code);
    EXPECT_EQ(cell(f->Serke_Data_gr, "설계번호"), "R-1 - 1");
    EXPECT_EQ(named(f->in_a_gr, "배합비/설계코드"), "25-24-150/01");
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.row);
        EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "GUBUN", s.row), s.label);
        EXPECT_EQ(cell(f->Wc_Danke_Jeryo_gr, "GUBUN", s.row), s.label);
        EXPECT_FALSE(cell(f->Wc_Danke_Jeryo_gr, "W1", s.row).isEmpty());
    }
    EXPECT_FALSE(f->isModified()) << "a record read back is as stored";

    answers.boxes({MessageBox::Yes});
    f->SpeedButton22->click();
    ASSERT_TRUE(f->openCode().isEmpty());
    EXPECT_EQ(cell(f->Serke_Data_gr, "설계번호"), "");
    EXPECT_EQ(named(f->in_a_gr, "배합비/설계코드"), "");
    EXPECT_EQ(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_WC"), "");
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.row);
        EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "DANKE_CD", s.row), s.kangdoKey);
        EXPECT_EQ(cell(f->Wc_Danke_Jeryo_gr, "DANKE_CD", s.row), s.jaeryoKey);
        EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "GUBUN", s.row), s.label);
        EXPECT_EQ(cell(f->Wc_Danke_Jeryo_gr, "GUBUN", s.row), s.label);
        for (const char* reading : {"WC", "KANGDO1", "KANGDO_AVG", "REMARK"})
            EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, reading, s.row), "") << reading;
        EXPECT_EQ(cell(f->Wc_Danke_Jeryo_gr, "W1", s.row), "");
    }
}

// A tab return reads nothing over unsaved edits; without edits the record is shown with its design's and its mix's
// trial data taken anew.
TEST_P(StrengthRelationForm, TabReturnKeepsUnsavedEditsAndOtherwiseTakesTheTrialAgain)
{
    auto* f = open();
    const QString code = makeRecord(f);
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified());

    raw->exec("UPDATE QM_QCG_0001_SIHUM_DANKE SET KANGDO_AVG = ? WHERE S_IN_CD = ? AND DANKE_CD = ?",
              {"35.5", kTrial, "1"});
    typeCol(f->Wc_Danke_KangdoData_Gr, "REMARK", 2, "재시험");
    ASSERT_EQ(f->openCode(), code) << "a saved record stays open";
    ASSERT_TRUE(f->isModified());
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "REMARK", 2), "재시험");
    EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "KANGDO_AVG", 1), "36.0");
    EXPECT_TRUE(f->isModified());

    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified());
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(f->openCode(), code);
    EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "KANGDO_AVG", 1), "35.5") << "the trial's stages taken again";
}

// A specimen typed gives its stage's average over the filled specimens and the ratio to K, then the relation; a
// remark typed changes no other cell; an emptied specimen is worked out like a typed one.
TEST_P(StrengthRelationForm, StageEditRecomputesAndARemarkIsOnlyARemark)
{
    auto* f = open();
    makeRecord(f);
    QcGrid* k = f->Wc_Danke_KangdoData_Gr;
    typeCol(k, "KANGDO1", 1, "38.0"); // 38.0, 36.0, 37.0
    EXPECT_EQ(cell(k, "KANGDO_AVG", 1), "37.0");
    EXPECT_EQ(cell(k, "KANGDOBI", 1), "0.925");
    EXPECT_NE(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_A_VALUE"), "-8.62") << "the relation follows the stage";

    const QStringList before = shown(f);
    typeCol(k, "REMARK", 3, "기포 많음");
    QStringList after = shown(f);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int i = 0; i < after.size(); ++i)
        changed += after[i] != before[i];
    EXPECT_EQ(changed, 1);

    // An emptied specimen leaves the stage's average over the specimens still there.
    typeCol(k, "KANGDO2", 2, "");
    const double rest = (cell(k, "KANGDO1", 2).toDouble() + cell(k, "KANGDO3", 2).toDouble()) / 2;
    EXPECT_EQ(cell(k, "KANGDO_AVG", 2), QString::number(rest, 'f', 1));

    // A stage emptied of every specimen has no average, and the relation is that of the other two stages.
    const QString a = named(f->ChoiJuk_Wc_Gr, "CHOIJUK_A_VALUE"), b = named(f->ChoiJuk_Wc_Gr, "CHOIJUK_B_VALUE");
    for (const char* specimen : {"KANGDO1", "KANGDO2", "KANGDO3"})
        typeCol(k, specimen, 3, "");
    EXPECT_EQ(cell(k, "KANGDO_AVG", 3), "");
    EXPECT_EQ(cell(k, "KANGDOBI", 3), "");
    EXPECT_NE(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_A_VALUE"), a);
    EXPECT_NE(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_B_VALUE"), b);
    EXPECT_FALSE(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_WC").isEmpty());
    // With one stage left there is no relation at all: none of the last one stays on show.
    for (const char* specimen : {"KANGDO1", "KANGDO3"})
        typeCol(k, specimen, 2, "");
    EXPECT_EQ(cell(k, "KANGDO_AVG", 2), "");
    EXPECT_EQ(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_A_VALUE"), "");
    EXPECT_EQ(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_WC"), "");
}

// The relation of either kind the design names, from the trial's stages: the averages (C/W) or their ratios to K
// (W/C) against the stage W/C, to the required strength of the mix.
TEST_P(StrengthRelationForm, RelationOfTheDesignsKind)
{
    struct Case
    {
        const char* wcGb;
        const char* a;
        const char* b;
        const char* wc;
        const char* graphLabel2;
    };
    const Case cases[] = {{"C/W관계식", "-8.62", "17.90", "45.8", "관계식 Fcr = -8.62 + 17.90 x B/W"},
                          {"W/C관계식", "0.4456", "0.2149", "45.6", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wcGb);
        raw->exec("UPDATE QM_QCG_0001 SET WC_GB = ? WHERE IN_CD = ?", {QString::fromUtf8(c.wcGb), kDesign});
        auto* f = open();
        makeRecord(f);
        EXPECT_EQ(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_A_VALUE"), c.a);
        EXPECT_EQ(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_B_VALUE"), c.b);
        EXPECT_EQ(named(f->ChoiJuk_Wc_Gr, "CHOIJUK_WC"), c.wc);
        EXPECT_FALSE(f->KwanKesikGraph->picture().isNull()) << "the graph is drawn";
        if (*c.graphLabel2) {
            EXPECT_EQ(f->KwanKesikGraph->label("KwanKesikGraph_GraphLabel2"), c.graphLabel2);
        }
    }
}

// What the loads say in the message panel: a typed mix the design has no trial record of, and a mix whose trial record
// is gone when the design's data are taken again (the stages and results then keep what they held).
TEST_P(StrengthRelationForm, LoadsSayWhatTheyMiss)
{
    auto* f = open();
    makeRecord(f);
    const QStringList before = shown(f);
    typeNamed(f->in_a_gr, "배합비/설계코드", "30");
    lookupNamed(f, f->in_a_gr, "배합비/설계코드");
    EXPECT_EQ(f->lastMessage(), "참고자료에 등록되지 않았습니다. 등록후에 선택입력하세요!");
    EXPECT_EQ(named(f->in_a_gr, "BEAHAPBI"), "25-24-150");

    raw->exec("DELETE FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {kTrial});
    typeNamed(f->in_a_gr, "배합비/설계코드", "25-24-150/01");
    f->SpeedButton2->click();
    EXPECT_EQ(f->lastMessage(), "해당배합의 강도시험자료가 없습니다.");
    EXPECT_EQ(shown(f), before);
}

// The fault test of every form that writes: the procedure fails, one message, the input stays and the record stays
// modified; closing asks and a save that fails again keeps the form open.
TEST_P(StrengthRelationForm, FailingSaveShowsOneMessageAndKeepsTheInput)
{
    auto* f = open();
    const QString code = makeRecord(f);
    typeCol(f->Wc_Danke_KangdoData_Gr, "REMARK", 2, "재시험");
    qcdb::ProcRegistry::add("QM_QCG_0004_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(cell(f->Wc_Danke_KangdoData_Gr, "REMARK", 2), "재시험");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0004_KANGDO WHERE IN_CD = ?", {code}).toInt(), 0);

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
    registerMixDesignProcedures();
}

// The print: both pages of the template filled (PDF kept for a look), and the blank form; a screenshot of the form
// with the record open.
TEST_P(StrengthRelationForm, PrintGivesBothPagesAndTheFormShowsTheRecord)
{
    auto* f = open();
    makeRecord(f);
    f->Btn_SaveClick();
    f->resize(1200, 900);
    if (GetParam() == "SQLite") {
        pdfName = "strength-relation";
        qctest::grab(f, "strength-relation-form");
    }
    f->Btn_Print1->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 2);
    pdfName = GetParam() == "SQLite" ? "strength-relation-blank" : QString();
    f->BinPrintClick();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(pages, 2);
}

QC_INSTANTIATE_DB_SUITE(StrengthRelationForm);

} // namespace

} // namespace mixdesign_strength_relation_form_test
