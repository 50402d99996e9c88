// The strength standard deviation form on every backend: a record made through the form, its design and mix taken
// from the mix design, strengths typed and recomputed, saved with its sets, read back and deleted; the number of sets
// cut down; a tab return over unsaved edits and without them; a save the provider fails; and the report.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "mixdesign/analysis/PAS_QCG_0007_01.h"
#include "mixdesign/analysis/core/DeviationRecord.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

namespace mixdesign_strength_deviation_form_test {

namespace {

const QString kD = "D", kS = "S", kP = "1-52P";

class StrengthDeviationForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMixDesignProcedures();
    }
    // One design of the site with a mix of nominal strength 24, its reference values and options.
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, CON_GB, "
                "BEAHAP_GB, BKANGDO_GB, WC_GB, AD_ITEM_NM, B_ITEM_NM, SA_GB, SERKE_DT) VALUES (?, ?, ?, 'DSN1', "
                "'시방배합', '2026-07', '1', '보통콘크리트', '일반배합', '배합강도식', '강도식', '감수제', "
                "'시멘트', '표준', '2026-03-02')",
                {kD, kS, kP});
        db.exec("INSERT INTO QM_QCG_0001_SIHUM (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, S_IN_CD, KIND, BEAHAPBI, "
                "SERKE_CD, SIHUMJA_NM, SIHUMJA_CD) VALUES (?, ?, ?, 'DSN1', 'SIH1', '시방배합', '25-24-150', "
                "'A24', '김시험', 'M01')",
                {kD, kS, kP});
        db.exec("INSERT INTO QM_QCG_0001_SIHUM (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, S_IN_CD, KIND, BEAHAPBI, "
                "SERKE_CD, SIHUMJA_NM, SIHUMJA_CD) VALUES (?, ?, ?, 'DSN1', 'SIH2', '시방배합', '25-27-150', "
                "'A27', '이시험', 'M02')",
                {kD, kS, kP});
        db.exec("INSERT INTO QM_QCG_0001_KANGDO_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, KANGDO, "
                "PCHA_VALUE, AVG_VALUE) VALUES (?, ?, ?, 'DSN1', 1, '24', '3.5', '28.7'), "
                "(?, ?, ?, 'DSN1', 2, '27', '4.5', '33.1')",
                {kD, kS, kP, kD, kS, kP});
        // A second design without reference rows.
        db.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2) "
                "VALUES (?, ?, ?, 'DSN2', '시방배합', '2026-08', '1')",
                {kD, kS, kP});
        int sunbun = 0;
        for (auto [kind, name, value] : {std::tuple{"참고자료설정기준", "강도시료수", "6"},
                                         {"배합설계소수점설정", "표준편차", "2자리"},
                                         {"배합설계소수점설정", "평균값", "2자리"}})
            db.exec("INSERT INTO QM_QCG_0001_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, CFG_KIND, "
                    "CFG_NM, CFG_VALUE) VALUES (?, ?, ?, 'DSN1', ?, ?, ?, ?)",
                    {kD, kS, kP, ++sunbun, QString(kind), QString(name), QString(value)});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        savedPreview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            file = QFileInfo(r.fileName()).fileName();
            auto text = [&r](const char* name) {
                const ReportMemo* m = r.findMemo(name);
                return m ? m->text : QString("<none>");
            };
            for (const char* name : {"Data1", "Kangdo_Title", "Kangdo_data", "N_Cd", "Avg", "Kesan_Pcha", "Kesan_Avg",
                                     "PchaCigmaLabel", "NCount2Label", "Remarks"})
                printed[name] = text(name);
            spacing.clear();
            for (const char* name : {"N_Cd", "Gubun", "Kangdo_data", "Avg"})
                if (const ReportMemo* m = r.findMemo(name))
                    spacing << m->lineSpacing;
            if (const ReportComponent* box = r.findObject("KulJea_Box"))
                boxVisible = box->visible;
            if (const ReportComponent* susin = r.findObject("Susin"))
                susinVisible = susin->visible;
            if (!pdfName.isEmpty())
                exportReportPdf(r, qctest::keptPath(pdfName + ".pdf"));
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = savedPreview;
        FormFixture::TearDown();
        registerMixDesignProcedures(); // procedures a test replaced
    }

    TFQCG_0007_01* open()
    {
        auto* f = new TFQCG_0007_01;
        f->resize(1280, 900);
        return showForm(f, "QCG_0007_01", "표준편차", kD, kS);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    static QPoint headerCell(const QString& name)
    {
        static const GridLayout layout = deviation::headerLayout();
        const FieldLayout* f = layout.field(name);
        return f ? QPoint(f->col, f->row) : QPoint(-1, -1);
    }
    static QString header(TFQCG_0007_01* f, const QString& name)
    {
        const QPoint p = headerCell(name);
        return m(f->in_a_gr).cellText(p.x(), p.y());
    }
    static void typeHeader(TFQCG_0007_01* f, const QString& name, const QString& value)
    {
        const QPoint p = headerCell(name);
        typeAt(f->in_a_gr, p.x(), p.y(), value);
    }
    static QString kangdo(TFQCG_0007_01* f, const QString& col, int row)
    {
        return Grid_GetCellByCol(m(f->Kangdo_gr), col, row);
    }
    static void typeKangdo(TFQCG_0007_01* f, int row, const QStringList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            typeAt(f->Kangdo_gr, Grid_ColByName(m(f->Kangdo_gr), QString("KANGDO%1").arg(i + 1)), row, values[i]);
    }
    static QString designCell(TFQCG_0007_01* f, const QString& col)
    {
        return Grid_GetCellByCol(m(f->Serke_Data_gr), col, 1);
    }
    // The design and mix chosen through their pickers, as a user would.
    void chooseDesignAndMix(TFQCG_0007_01* f)
    {
        answers.dialogs(qctest::popRowChosen("SERKE_IN_CD", "DSN1"));
        f->Serke_Data_gr->findChild<FieldBehaviour*>()->runLookup(Grid_ColByName(m(f->Serke_Data_gr), "설계번호"), 1);
        const QPoint mix = headerCell("배합비/설계코드");
        answers.dialogs(qctest::popRowChosen("S_IN_CD", "SIH1"));
        f->in_a_gr->findChild<FieldBehaviour*>()->runLookup(mix.x(), mix.y());
        answers.dialogs(QDialog::Rejected);
    }
    QStringList storedSets(const QString& inCd, const QString& column)
    {
        const qcdb::RowSet rs = raw->select("SELECT * FROM QM_QCG_0007_KANGDO WHERE IN_CD = ? ORDER BY N_CD", {inCd});
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, column);
        return out;
    }
    QString stored(const QString& inCd, const QString& column)
    {
        return raw->select("SELECT * FROM QM_QCG_0007 WHERE IN_CD = ?", {inCd}).text(0, column);
    }

    std::function<void(Report&, QWidget*)> savedPreview;
    int previews = 0;
    QString file, pdfName;
    QHash<QString, QString> printed;
    QList<double> spacing;
    bool boxVisible = true;
    bool susinVisible = false;
};

// A record made through the form: the design and mix pickers bring the design's data, the specimen count, the
// reference values and digit rules; typed strengths recompute as typed; the save stores the record and its numbered
// sets, which read back as typed; the delete removes both.
TEST_P(StrengthDeviationForm, NewSavedReloadedDeleted)
{
    auto* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(header(f, "NCOUNT"), "10");
    EXPECT_EQ(kangdo(f, "N_CD", 10), "10");
    EXPECT_EQ(kangdo(f, "N_CD", 11), "");
    EXPECT_FALSE(f->isModified());

    chooseDesignAndMix(f);
    EXPECT_EQ(designCell(f, "SERKE_IN_CD"), "DSN1");
    EXPECT_EQ(designCell(f, "CON_GB"), "보통콘크리트");
    EXPECT_EQ(designCell(f, "SERKE_DT"), "2026-03-02");
    EXPECT_EQ(header(f, "배합비/설계코드"), "25-24-150/A24");
    EXPECT_EQ(header(f, "SERKE_S_IN_CD"), "SIH1");
    EXPECT_EQ(header(f, "KANGDOSU"), "6");
    EXPECT_EQ(header(f, "CHAMGO_PCHA"), "3.5");
    EXPECT_EQ(header(f, "CHAMGO_AVG"), "28.7");
    EXPECT_EQ(header(f, "PCHA_SOSU"), "2자리");
    EXPECT_EQ(header(f, "AVG_SOSU"), "2자리");
    EXPECT_EQ(header(f, "시험자"), "김시험/M01");
    EXPECT_TRUE(f->isModified());

    // Six specimens a set on the average basis: the mean of the four group averages 31, 28, 33, 30.
    typeHeader(f, "BUMYEE", "평균기준");
    typeHeader(f, "NCOUNT", "2");
    typeKangdo(f, 1, {"30", "31", "32", "27", "28", "29"});
    typeKangdo(f, 2, {"33", "33", "33", "30", "29", "31"});
    EXPECT_EQ(kangdo(f, "KANGDO_AVG", 1), "29.50");
    EXPECT_EQ(kangdo(f, "KANGDO6_AVG", 2), "30.00");
    EXPECT_EQ(header(f, "KESAN_AVG"), "30.50");
    EXPECT_EQ(header(f, "KESAN_PCHA"), "2.08");
    EXPECT_EQ(f->PchaCigmaLabel->text(), "13.0");
    EXPECT_EQ(f->NCount2Label->text(), "3");
    m(f->Kangdo_gr).setCellText(Grid_ColByName(m(f->Kangdo_gr), "GUBUN"), 1, "28일");
    f->Remark_Sp_Memo->setPlainText("첫째 줄\n둘째 줄");

    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    // The saved record stays open, and its list row shows it as stored.
    EXPECT_EQ(f->openCode(), code);
    EXPECT_EQ(kangdo(f, "KANGDO1", 2), "33");
    EXPECT_EQ(Grid_GetCellByCol(*f->b_gr->model(), "설계번호", 1), "2026-07 - 1");
    EXPECT_EQ(Grid_GetCellByCol(*f->b_gr->model(), "배합비/설계코드", 1), "25-24-150/A24");
    EXPECT_EQ(stored(code, "SERKE_IN_CD"), "DSN1");
    EXPECT_EQ(stored(code, "CON_GB"), "보통콘크리트");
    EXPECT_EQ(stored(code, "BUMYEE"), "평균기준");
    EXPECT_EQ(stored(code, "KESAN_AVG"), "30.50");
    EXPECT_EQ(stored(code, "KESAN_PCHA"), "2.08");
    EXPECT_EQ(stored(code, "SIHUMJA_NM"), "김시험");
    EXPECT_EQ(stored(code, "REMARKS"), "첫째 줄\n둘째 줄");
    EXPECT_EQ(storedSets(code, "N_CD"), QStringList({"1", "2"}));
    EXPECT_EQ(storedSets(code, "KANGDO6"), QStringList({"29", "31"}));
    EXPECT_EQ(storedSets(code, "KANGDO3_AVG"), QStringList({"31.00", "33.00"}));
    EXPECT_EQ(storedSets(code, "GUBUN"), QStringList({"28일", ""}));

    // Read again, the record shows what was saved.
    f->Record_Load(code);
    EXPECT_EQ(designCell(f, "설계번호"), "2026-07 - 1");
    EXPECT_EQ(header(f, "배합비/설계코드"), "25-24-150/A24");
    EXPECT_EQ(header(f, "시험자"), "김시험/M01");
    EXPECT_EQ(kangdo(f, "KANGDO5", 2), "29");
    EXPECT_EQ(kangdo(f, "N_CD", 3), "");
    EXPECT_EQ(header(f, "KESAN_PCHA"), "2.08");
    EXPECT_EQ(f->NCount2Label->text(), "3");
    EXPECT_EQ(f->Remark_Sp_Memo->toPlainText(), "첫째 줄\n둘째 줄");
    EXPECT_FALSE(f->isModified());

    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0007 WHERE IN_CD = ?", {code}).toInt(), 0);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0007_KANGDO WHERE IN_CD = ?", {code}).toInt(), 0);
}

// The mix picker on the design's reference rows: none at all is said and sets nothing; a typed beginning of a mix
// code that leaves one row takes it at once; "/code" opens the list on that design code; each choice brings the
// reference values of its strength and its tester.
// A set's remark and strengths are checked where they are typed, each named by its set: a remark longer than its
// column is refused in the cell (the text stays in its editor to be shortened), a strength that is not a number is
// refused, and neither reaches the save.
TEST_P(StrengthDeviationForm, ASetsCellsAreCheckedWhereTheyAreTyped)
{
    auto* f = open();
    f->Btn_AddClick();
    ASSERT_FALSE(f->openCode().isEmpty());
    QcGrid* g = f->Kangdo_gr;
    const int remark = Grid_ColByName(m(g), "REMARK");
    m(g).setCurrentCell(remark, 2);
    const QString pasted(500, u'가');
    MessageBox::clear();
    g->showEditor(&pasted);
    EXPECT_FALSE(g->commitEdit());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().startsWith("NO 2 비고 항목은 "))
        << MessageBox::shownTexts().first().toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().first().endsWith("(입력한 글자 수: 500)"));
    EXPECT_TRUE(g->isEditing());
    g->cancelEdit();
    EXPECT_EQ(kangdo(f, "REMARK", 2), "");

    const int first = Grid_ColByName(m(g), "KANGDO1");
    m(g).setCurrentCell(first, 3);
    MessageBox::clear();
    const QString bad("3l.5");
    g->showEditor(&bad);
    EXPECT_FALSE(g->commitEdit());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"숫자가 아닌 시험값이 있습니다: NO 3 n1"});
    EXPECT_EQ(kangdo(f, "KANGDO1", 3), "");

    // What reaches a cell without its editor (a paste, an older record) is held to the same rule at the save, named
    // the same way and before anything is written: never by the table's column.
    const struct
    {
        const char* column;
        int row;
        QString text;
        QString said;
    } held[] = {
        {"REMARK", 2, QString(500, u'가'), "NO 2 비고 항목은 200자까지 입력할 수 있습니다. (입력한 글자 수: 500)"},
        {"KANGDO1", 3, "1234567890123456789012345", "NO 3 n1 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 25)"},
        {"KANGDO2", 1, "3l.5", "숫자가 아닌 시험값이 있습니다: NO 1 n2"},
    };
    for (const auto& h : held) {
        SCOPED_TRACE(h.column);
        m(g).setCellText(Grid_ColByName(m(g), h.column), h.row, h.text);
        MessageBox::clear();
        f->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{h.said});
        EXPECT_TRUE(f->isModified());
        EXPECT_EQ(kangdo(f, h.column, h.row), h.text) << "the input stays to be mended";
        m(g).setCellText(Grid_ColByName(m(g), h.column), h.row, QString());
    }
    MessageBox::clear();
}

TEST_P(StrengthDeviationForm, MixPicker)
{
    auto* f = open();
    f->Btn_AddClick();
    const QPoint mix = headerCell("배합비/설계코드");
    struct Case
    {
        const char* name;
        const char* design;
        const char* typed;
        const char* answer; // S_IN_CD chosen in the list, when it opens
        int lists;          // lists shown
        const char* message;
        const char *shown, *sInCd, *chamgoPcha, *tester;
    } cases[] = {
        {"no reference rows", "DSN2", "", "", 0, "참고자료에 등록되지 않았습니다. 등록후에 선택입력하세요!", "", "", "",
         ""},
        {"one row left", "DSN1", "25-27", "", 0, "", "25-27-150/A27", "SIH2", "4.5", "이시험/M02"},
        {"design code", "DSN1", "/A24", "SIH1", 1, "", "25-24-150/A24", "SIH1", "3.5", "김시험/M01"},
        {"list given up", "DSN1", "", "", 1, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->Record_Load(f->openCode());
        answers.dialogs(qctest::popRowChosen("SERKE_IN_CD", c.design));
        f->Serke_Data_gr->findChild<FieldBehaviour*>()->runLookup(0, 1);
        ASSERT_EQ(designCell(f, "SERKE_IN_CD"), c.design);
        m(f->in_a_gr).setCellText(mix.x(), mix.y(), c.typed);
        int lists = 0;
        answers.dialogs([&](QDialog* d) {
            ++lists;
            return qctest::popRowChosen("S_IN_CD", c.answer)(d);
        });
        MessageBox::clear();
        f->in_a_gr->findChild<FieldBehaviour*>()->runLookup(mix.x(), mix.y());
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(MessageBox::shownTexts().join("|"), c.message);
        if (*c.shown) {
            EXPECT_EQ(header(f, "배합비/설계코드"), c.shown);
        }
        EXPECT_EQ(header(f, "SERKE_S_IN_CD"), c.sInCd);
        EXPECT_EQ(header(f, "CHAMGO_PCHA"), c.chamgoPcha);
        EXPECT_EQ(header(f, "시험자"), c.tester);
    }
}

// Fewer sets empty the rows below them, which are then not saved; more than 30 is refused with the message and
// changes nothing; the specimen columns after K are hidden.
TEST_P(StrengthDeviationForm, NumberOfSetsAndSpecimens)
{
    auto* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    for (int row = 1; row <= 10; ++row)
        typeKangdo(f, row, {QString::number(20 + row), "30"});
    typeHeader(f, "NCOUNT", "5");
    for (int row = 6; row <= 10; ++row) {
        EXPECT_EQ(kangdo(f, "N_CD", row), "") << row;
        EXPECT_EQ(kangdo(f, "KANGDO1", row), "") << row;
    }
    EXPECT_EQ(kangdo(f, "KANGDO1", 5), "25");
    MessageBox::clear();
    typeHeader(f, "NCOUNT", "31");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"NO갯수 범위는 1 ~ 30 까지 입니다."}));
    EXPECT_EQ(kangdo(f, "N_CD", 5), "5");
    typeHeader(f, "NCOUNT", "5");
    MessageBox::clear();
    typeHeader(f, "KANGDOSU", "12");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({deviation::kangdoCountMessage()}));
    typeHeader(f, "KANGDOSU", "4");
    const QcGridModel& k = m(f->Kangdo_gr);
    EXPECT_FALSE(k.isColHidden(Grid_ColByName(k, "KANGDO4")));
    EXPECT_TRUE(k.isColHidden(Grid_ColByName(k, "KANGDO5")));
    EXPECT_TRUE(k.isColHidden(Grid_ColByName(k, "KANGDO3_AVG")));
    // The average basis needs three specimens a set.
    typeHeader(f, "KANGDOSU", "2");
    MessageBox::clear();
    typeHeader(f, "BUMYEE", "평균기준");
    typeKangdo(f, 1, {"30"});
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({deviation::averageBasisMessage()}));

    f->Btn_SaveClick();
    EXPECT_EQ(storedSets(code, "N_CD"), QStringList({"1", "2", "3", "4", "5"}));
}

// A tab return reads nothing over unsaved edits; without edits the record takes the design's data again.
TEST_P(StrengthDeviationForm, TabReturnKeepsUnsavedEdits)
{
    auto* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    chooseDesignAndMix(f);
    typeKangdo(f, 1, {"30", "31", "32"});
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified());

    raw->exec("UPDATE QM_QCG_0001_KANGDO_KIJUN SET PCHA_VALUE = '4.0'");
    typeKangdo(f, 2, {"27"});
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(kangdo(f, "KANGDO1", 2), "27");
    EXPECT_EQ(header(f, "CHAMGO_PCHA"), "3.5");
    EXPECT_TRUE(f->isModified());

    typeKangdo(f, 2, {""});
    EXPECT_FALSE(f->isModified());
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(header(f, "CHAMGO_PCHA"), "4.0");
    EXPECT_EQ(kangdo(f, "KANGDO1", 1), "30");
    EXPECT_FALSE(f->isModified());
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(code, "CHAMGO_PCHA"), "3.5");
}

// Two records of the period: each opens with its own sets only (none of the other's left in rows below), and saving
// one leaves the other's record and sets exactly as they were stored.
TEST_P(StrengthDeviationForm, SavingOneRecordLeavesTheOtherAsStored)
{
    const auto dump = [this](const QString& table, const QString& inCd) {
        const qcdb::RowSet rs =
            raw->select("SELECT * FROM " + table + " WHERE IN_CD = ? ORDER BY 1, 2, 3, 4, 5", {inCd});
        QStringList out;
        for (int i = 0; i < rs.size(); ++i) {
            QStringList row;
            for (int c = 0; c < rs.columns.size(); ++c)
                row << rs.text(i, c);
            out << row.join("|");
        }
        return out;
    };
    auto* f = open();
    f->Btn_AddClick();
    const QString first = f->openCode();
    chooseDesignAndMix(f);
    typeHeader(f, "NCOUNT", "3");
    typeKangdo(f, 1, {"30", "31", "32", "27", "28", "29"});
    typeKangdo(f, 2, {"33", "33", "33", "30", "29", "31"});
    typeKangdo(f, 3, {"35", "34", "33", "32", "31", "30"});
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
    f->Btn_AddClick();
    const QString second = f->openCode();
    ASSERT_NE(second, first);
    chooseDesignAndMix(f);
    typeHeader(f, "NCOUNT", "2");
    typeKangdo(f, 1, {"25", "26", "27", "28", "29", "30"});
    typeKangdo(f, 2, {"31", "32", "33", "34", "35", "36"});
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
    const QStringList firstRecord = dump("QM_QCG_0007", first), firstSets = dump("QM_QCG_0007_KANGDO", first);
    ASSERT_EQ(firstSets.size(), 3);

    f->Record_Load(first);
    EXPECT_EQ(kangdo(f, "KANGDO1", 3), "35");
    f->Record_Load(second);
    EXPECT_EQ(kangdo(f, "KANGDO1", 2), "31");
    EXPECT_EQ(kangdo(f, "KANGDO1", 3), "") << "none of the first record's sets is left below the second's";
    EXPECT_EQ(kangdo(f, "N_CD", 3), "");
    EXPECT_FALSE(f->isModified());

    typeKangdo(f, 2, {"40"});
    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(storedSets(second, "KANGDO1"), QStringList({"25", "40"}));
    EXPECT_EQ(dump("QM_QCG_0007", first), firstRecord);
    EXPECT_EQ(dump("QM_QCG_0007_KANGDO", first), firstSets);
}

// A save the provider fails halfway: one message with its text, nothing of the record stored, the edits kept.
TEST_P(StrengthDeviationForm, FailingSaveShowsOneMessageAndKeepsTheEdits)
{
    auto* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    typeKangdo(f, 1, {"30", "31", "32"});
    qcdb::ProcRegistry::add("QM_QCG_0007_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.db.exec("DELETE FROM QM_QCG_0007_KANGDO");
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    raw->exec("INSERT INTO QM_QCG_0007_KANGDO (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, N_CD, KANGDO1) "
              "VALUES (?, ?, ?, 'OTHER', '1', '25')",
              {kD, kS, kP});
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(kangdo(f, "KANGDO3", 1), "32");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0007_KANGDO").toInt(), 1);
    EXPECT_TRUE(storedSets(code, "N_CD").isEmpty());
}

// The report of a record on the average basis with nine specimens and means of two decimals: strengths with one
// decimal, each group average with two after its third specimen, the barred X in the headings, the four line memos
// spaced alike; the external report shows the recipient and hides the approval box; the blank form heads nine.
TEST_P(StrengthDeviationForm, Report)
{
    const bool pg = GetParam() != "SQLite";
    auto* f = open();
    f->Btn_AddClick();
    chooseDesignAndMix(f);
    typeHeader(f, "BUMYEE", "평균기준");
    typeHeader(f, "KANGDOSU", "9");
    typeHeader(f, "NCOUNT", "3");
    typeKangdo(f, 1, {"30.4", "31", "29.6", "30", "30.5", "31.2", "32", "31.9", "31"});
    typeKangdo(f, 2, {"28.6", "29.1", "30", "29.5", "28.8", "30.3", "29.9", "30.1", "29.4"});
    typeKangdo(f, 3, {"31.2", "30.8", "32", "31.5", "30.9", "31.1", "32.2", "31.7", "30.6"});
    f->Remark_Sp_Memo->setPlainText("공시체 150x300\n표준양생 28일");
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified());
    if (!pg) {
        QApplication::processEvents();
        qctest::grab(f, "strength_deviation");
    }

    pdfName = pg ? QString() : "strength_deviation_internal";
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(file, "레미콘표준편차.fr3");
    EXPECT_EQ(printed["Data1"], "2026-07 - 1\n일반배합");
    EXPECT_EQ(printed["Kangdo_Title"].split('\n').value(1),
              " n1     n2     n3     X      n4     n5     n6     X      n7     n8     n9     X  ");
    const QStringList lines = printed["Kangdo_data"].split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "  30.4   31.0   29.6  30.33   30.0   30.5   31.2  30.57   32.0   31.9   31.0  31.63 ");
    EXPECT_EQ(printed["N_Cd"], "1\n2\n3");
    EXPECT_EQ(printed["Kesan_Avg"], header(f, "KESAN_AVG"));
    EXPECT_EQ(printed["Kesan_Pcha"], header(f, "KESAN_PCHA"));
    EXPECT_EQ(printed["NCount2Label"], "8");
    EXPECT_EQ(printed["Remarks"], "공시체 150x300\n표준양생 28일");
    ASSERT_EQ(spacing.size(), 4);
    EXPECT_GT(spacing[0], 0);
    for (double s : spacing)
        EXPECT_DOUBLE_EQ(s, spacing[0]);
    EXPECT_FALSE(susinVisible);

    // External: the recipient lines, no approval box.
    pdfName = pg ? QString() : "strength_deviation_external";
    answers.dialogs(QDialog::Accepted);
    f->Btn_Print2Click();
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(susinVisible);
    EXPECT_FALSE(boxVisible);

    pdfName = pg ? QString() : "strength_deviation_blank";
    answers.dialogs(QDialog::Rejected);
    f->BinPrintClick();
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(printed["Kangdo_data"], "");
    EXPECT_TRUE(printed["Kangdo_Title"].split('\n').value(1).startsWith(" n1     n2     n3     X  "));
}

QC_INSTANTIATE_DB_SUITE(StrengthDeviationForm);

} // namespace

} // namespace mixdesign_strength_deviation_form_test
