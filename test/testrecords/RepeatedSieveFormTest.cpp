// The repeated sieve analysis form on every backend: the trial count of its option, the demo record as it opens,
// switches trials and saves, typing a mass, a sieve not in use, the copy and paste of masses with its reference, a
// record made and saved through the form, the save question of a new record, and the prints of the demo record.
#include "TestRecordFixture.h"
#include "common/Shots.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "testrecords/sieve/PAS_QCA_0059_01.h"
#include "testrecords/sieve/core/SieveTrialProcedures.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace testrecords_repeated_sieve_form_test {

namespace {

const QString kD = "000000000", kS = "00001";

class RepeatedSieveForm : public TestRecordFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        TestRecordFixture::registerProcedures();
        registerSieveTrialProcedures();
    }
    void setOption(const QString& code, const QString& value)
    {
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, code});
        raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                  {kD, kS, code, value});
    }
    TFQCA_0059_01* openForm()
    {
        f = showForm(new TFQCA_0059_01, QStringLiteral("QCA_0059_01"), QStringLiteral("골재다회입도시험"), kD, kS);
        form = f;
        return f;
    }
    QString at(const QString& col, int row) { return Grid_GetCellByCol(c(), col, row); }
    int fmRow()
    {
        for (int r = 2; r < c().rowCount(); ++r)
            if (at("체크기", r).contains(QStringLiteral("조립률")))
                return r;
        return -1;
    }
    // Typing a mass of the current trial as a user does.
    void typeMass(int row, const QString& v)
    {
        const int col = Grid_ColByName(c(), "SIEVE_AMT");
        c().setCurrentCell(col, row);
        c().setCellText(col, row, v);
        emit f->c_gr->cellChanged(col, row);
    }
    void chooseTrial(int trial) { f->trialGrid->chooseRadioItem(1, 0, trial - 1); }
    // The material tree's node of the item, double-clicked.
    void pickItem(const QString& itemCd)
    {
        for (QTreeWidgetItemIterator it(f->TV1); *it; ++it) {
            if ((*it)->childCount() == 0 && QString::number(TreeNode_Data(*it).ITEM_CD) == itemCd) {
                emit f->TV1->itemDoubleClicked(*it, 0);
                return;
            }
        }
        ADD_FAILURE() << "no tree node for item " << itemCd.toStdString();
    }
    QStringList column(const QString& col)
    {
        QStringList out;
        for (int r = 2; r <= fmRow(); ++r)
            out << at(col, r);
        return out;
    }
    qcdb::RowSet sieveRows(const QString& code)
    {
        return raw->select("SELECT * FROM QM_QCA_0059_SIEVE WHERE IN_CD = ? ORDER BY SEQ", {code});
    }
    void TearDown() override
    {
        ReportPath.clear();
        TestRecordFixture::TearDown();
    }
    // The demo record: the one the form opens on start.
    void openDemo()
    {
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        openForm();
        ASSERT_GE(f->listCount(), 1);
        ASSERT_FALSE(f->openCode().isEmpty());
        ASSERT_GT(fmRow(), 2);
    }

    TFQCA_0059_01* f = nullptr;
};

// The trial count follows option "0000000003": 5 for an empty or non-positive value, at most 10.
TEST_P(RepeatedSieveForm, OptionGivesTheTrials)
{
    const struct
    {
        const char* value;
        int trials;
    } cases[] = {{"", 5}, {"0", 5}, {"-2", 5}, {"3", 3}, {"12", 10}};
    for (const auto& k : cases) {
        setOption("0000000003", QString::fromLatin1(k.value));
        openForm();
        SCOPED_TRACE(k.value);
        EXPECT_EQ(f->trialCount(), k.trials);
        const GridCellProps* radio = f->trialGrid->model()->propsIfAny(1, 0);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->comboItems.size(), k.trials);
        EXPECT_EQ(radio->comboItems.value(0), QStringLiteral("1회 "));
        // Trials 6 to 10 are shown for every count but exactly 5.
        for (int n = 1; n <= 10; ++n) {
            const int width = c().colWidth(Grid_ColByName(c(), QStringLiteral("통과율%1회").arg(n)));
            if (n > 5 && k.trials == 5)
                EXPECT_EQ(width, 0) << n;
            else
                EXPECT_GT(width, 0) << n;
        }
    }
}

// The demo record opens on trial 1; switching shows that trial without touching the curve or the record; a record
// saved on trial 4 opens again on trial 1.
TEST_P(RepeatedSieveForm, TrialSwitchAndReopen)
{
    openDemo();
    EXPECT_EQ(head("CUR_TIME"), "1");
    EXPECT_EQ(column("SIEVE_AMT"), column("SIEVE_AMT1"));
    const QImage curve = f->curveImage();
    ASSERT_FALSE(curve.isNull());
    const QStringList averages = column("평균");

    chooseTrial(4);
    EXPECT_EQ(head("CUR_TIME"), "4");
    EXPECT_EQ(column("SIEVE_AMT"), column("SIEVE_AMT4"));
    EXPECT_EQ(column("남은율"), column("남은율4"));
    EXPECT_EQ(f->curveImage(), curve);
    EXPECT_EQ(column("평균"), averages);
    EXPECT_FALSE(f->isModified());

    const QString code = f->openCode();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(f->openCode(), code);
    EXPECT_EQ(head("CUR_TIME"), "1");
    EXPECT_EQ(f->trialGrid->model()->radioIndex(1, 0), 0);
    EXPECT_EQ(column("SIEVE_AMT"), column("SIEVE_AMT1"));
    EXPECT_EQ(column("평균"), averages);
}

// Typing a mass recomputes the current trial and the averages only, marks the record and redraws the curve.
TEST_P(RepeatedSieveForm, TypingAMassRecomputesTheCurrentTrial)
{
    openDemo();
    chooseTrial(2);
    const QStringList t1 = column("통과율1회"), t3 = column("통과율3회"), t2 = column("통과율2회");
    const QStringList averages = column("평균");
    const QImage curve = f->curveImage();
    const QString mass = QString::number(at("SIEVE_AMT2", 2).toDouble() + 37.5);
    typeMass(2, mass);
    EXPECT_EQ(at("SIEVE_AMT2", 2), mass);
    EXPECT_EQ(column("통과율1회"), t1);
    EXPECT_EQ(column("통과율3회"), t3);
    EXPECT_NE(column("통과율2회"), t2);
    EXPECT_NE(column("평균"), averages);
    EXPECT_NE(f->curveImage(), curve);
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->currentRowMarked());
    // Only the working masses and a sieve in use take input; derived columns never do.
    const int amt = Grid_ColByName(c(), "SIEVE_AMT");
    EXPECT_TRUE(f->c_gr->cellEditable(amt, 2));
    EXPECT_FALSE(f->c_gr->cellEditable(amt, fmRow()));
    for (const char* col : {"통과율", "평균", "통과량", "남은율"})
        EXPECT_FALSE(f->c_gr->cellEditable(Grid_ColByName(c(), col), 2)) << col;
}

// A sieve the grade does not use takes no mass in any trial, and Enter passes over it; from the pan Enter
// goes back to the first sieve.
TEST_P(RepeatedSieveForm, UnusedSieveTakesNoMass)
{
    raw->exec("UPDATE QMITEM_SIEVE SET SIEVE_UYN = 'N' WHERE ITEM_CD = 1001 AND SIEVE_CD = '0140'");
    openDemo();
    int unused = -1;
    for (int r = 2; r < fmRow(); ++r)
        if (at("SIEVE_CD", r) == "0140")
            unused = r;
    ASSERT_GT(unused, 2);
    EXPECT_EQ(at("사용유무", unused), "N");
    const int amt = Grid_ColByName(c(), "SIEVE_AMT");
    EXPECT_FALSE(f->c_gr->cellEditable(amt, unused));
    EXPECT_TRUE(f->c_gr->cellEditable(amt, unused - 1));
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(c().isReadOnly(Grid_ColByName(c(), QStringLiteral("SIEVE_AMT%1").arg(n)), unused)) << n;
    const int pan = fmRow() - 1;
    for (auto [from, to] : {std::pair{unused - 1, unused + 1}, {pan, 2}}) {
        c().setCurrentCell(amt, from);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f->c_gr, &enter);
        EXPECT_EQ(c().currentRow(), to) << from;
    }
}

// The paste: nothing marked, the current row, another grade, and a valid source whose reference is saved,
// shown and printed until a mass is typed.
TEST_P(RepeatedSieveForm, PasteCases)
{
    openDemo();
    const QString demo = f->openCode();
    const QString itemCd = head("ITEM_CD");
    const QStringList demoMasses = column("SIEVE_AMT1");

    f->N2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"복사할 자료가 없습니다"});
    MessageBox::clear();

    f->MenuItem1Click();
    f->N2Click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_FALSE(f->isModified());

    // A new record has no grade yet: the demo's masses are refused.
    f->MenuItem1Click();
    f->Btn_AddClick();
    const QString fresh = f->openCode();
    ASSERT_NE(fresh, demo);
    f->N2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"복사할 자재와 규격이 틀려서 복사할수 없습니다!"});
    MessageBox::clear();

    pickItem(itemCd);
    ASSERT_EQ(head("ITEM_CD"), itemCd);
    ASSERT_GT(fmRow(), 2);
    const int cSel = Grid_ColByName(b(), "선택");
    for (int r = 1; r < b().rowCount(); ++r)
        b().setCellText(cSel, r, f->listCode(r) == demo ? QStringLiteral("C") : QString());
    f->N2Click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(column("SIEVE_AMT1"), demoMasses);
    EXPECT_EQ(column("SIEVE_AMT"), demoMasses);
    EXPECT_EQ(f->copySource(), demo);
    EXPECT_TRUE(f->copySourceLabel->text().contains(demo));
    f->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0059", fresh).text(0, "COPY_IN_CD"), demo);
    EXPECT_TRUE(f->copySourceLabel->isVisible() || !f->isVisible());
    EXPECT_TRUE(f->copySourceLabel->text().contains(demo));

    // Both reports print the reference.
    Report* printed = nullptr;
    const auto preview = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [&printed](Report& r, QWidget*) { printed = &r; };
    for (bool graph : {false, true}) {
        f->AdvPageControl3->setCurrentWidget(graph ? f->AdvTabSheet3 : f->AdvTabSheet2);
        printed = nullptr;
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_NE(printed, nullptr);
        QString text;
        for (const PreparedPage& p : printed->preparedPages())
            for (const QStringList& row : preparedPageTextRows(p))
                text += row.join("|");
        EXPECT_TRUE(text.contains(demo)) << graph;
    }
    RecordForm::ShowPreview = preview;
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);

    // A typed mass drops the reference.
    typeMass(2, QString::number(at("SIEVE_AMT1", 2).toDouble() + 1));
    EXPECT_TRUE(f->copySource().isEmpty());
    f->Btn_SaveClick();
    EXPECT_TRUE(stored("QM_QCA_0059", fresh).text(0, "COPY_IN_CD").isEmpty());
}

// A record made through the form: without a grade it saves one empty sieve row; with one, its masses, the
// pan at its position and each trial's modulus, and it reopens as saved.
TEST_P(RepeatedSieveForm, SaveReloadRoundTrip)
{
    openDemo();
    const QString itemCd = head("ITEM_CD");
    f->Btn_AddClick();
    const QString code = f->openCode();
    typeHeader("LOTNO", "L-0059");
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    qcdb::RowSet rows = sieveRows(code);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.text(0, "SIEVE_CD").trimmed().isEmpty());
    EXPECT_EQ(stored("QM_QCA_0059", code).text(0, "LOTNO"), "L-0059");

    pickItem(itemCd);
    const int fm = fmRow();
    ASSERT_GT(fm, 3);
    const int pan = fm - 1;
    EXPECT_EQ(at("체크기", pan), "PAN");
    // Trial 1 on every sieve in use, trial 2 on the first sieve only (0 on the others); the pan takes the rest.
    QStringList typed;
    for (int r = 2; r <= pan; ++r) {
        const bool used = at("사용유무", r).trimmed() != "N";
        typed << (used ? QString::number(50 + 10 * r) : QString());
        if (used)
            typeMass(r, typed.last());
    }
    chooseTrial(2);
    // Every sieve in use gets its mass (an empty one is no 0): nothing retained is typed as 0.
    for (int r = 3; r < pan; ++r)
        if (at("사용유무", r).trimmed() != "N")
            typeMass(r, "0");
    typeMass(2, "120");
    typeMass(pan, "380");
    const QString fm1 = at("SIEVE_AMT1", fm), fm2 = at("SIEVE_AMT2", fm);
    EXPECT_FALSE(fm1.isEmpty());
    EXPECT_FALSE(fm2.isEmpty());
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();

    rows = sieveRows(code);
    ASSERT_EQ(rows.size(), pan - 1);
    EXPECT_EQ(rows.text(pan - 2, "SIEVE_CD"), "9000");
    EXPECT_EQ(rows.text(pan - 2, "ORDNO").toInt(), pan - 2);
    EXPECT_EQ(rows.text(0, "ORDNO").toInt(), 0);
    EXPECT_DOUBLE_EQ(rows.value(0, "SIEVE_AMT2").toDouble(), 120);
    EXPECT_DOUBLE_EQ(rows.value(pan - 2, "SIEVE_AMT2").toDouble(), 380);
    const qcdb::RowSet header = stored("QM_QCA_0059", code);
    EXPECT_EQ(header.text(0, "JORIP1"), fm1);
    EXPECT_EQ(header.text(0, "JORIP2"), fm2);

    f->Record_Load(QString());
    f->Record_Load(code);
    EXPECT_EQ(head("CUR_TIME"), "1");
    QStringList shown = column("SIEVE_AMT1");
    shown.removeLast(); // the modulus row
    for (int i = 0; i < typed.size(); ++i)
        if (!typed[i].isEmpty()) {
            EXPECT_DOUBLE_EQ(shown[i].toDouble(), typed[i].toDouble()) << i;
        }
    EXPECT_EQ(at("SIEVE_AMT1", fmRow()), fm1);
    EXPECT_FALSE(f->isModified());
}

// "신규등록" asks about the unsaved edits of the record shown; Cancel keeps it and creates nothing.
TEST_P(RepeatedSieveForm, NewRecordAsksTheSaveQuestion)
{
    openDemo();
    const int count = f->listCount();
    const QString code = f->openCode();
    typeMass(2, QString::number(at("SIEVE_AMT1", 2).toDouble() + 5));
    ASSERT_TRUE(f->isModified());
    answers.boxes({MessageBox::Cancel});
    f->Btn_AddClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(f->listCount(), count);
    EXPECT_EQ(f->openCode(), code);
    EXPECT_TRUE(f->isModified());
}

// The demo record's test and graph reports print without a message, rendered to PDF; a blank form shows the
// approval box by option "0000000260".
TEST_P(RepeatedSieveForm, DemoPrints)
{
    openDemo();
    Report* printed = nullptr;
    const auto preview = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [&printed](Report& r, QWidget*) { printed = &r; };
    auto restore = qScopeGuard([preview] { RecordForm::ShowPreview = preview; });
    const QString dir = qctest::keptPath("repeated_sieve/");
    QDir().mkpath(dir);
    for (bool graph : {false, true}) {
        f->AdvPageControl3->setCurrentWidget(graph ? f->AdvTabSheet3 : f->AdvTabSheet2);
        printed = nullptr;
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_NE(printed, nullptr);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        QString text;
        for (const PreparedPage& p : printed->preparedPages())
            for (const QStringList& row : preparedPageTextRows(p))
                text += row.join("|") + "\n";
        if (graph) {
            EXPECT_EQ(printed->preparedPages().size(), 1u);
            EXPECT_TRUE(text.contains(Grid_GetCellByCol(c(), "평균", fmRow()))) << text.toStdString();
        } else {
            // Four trials hold masses (the fourth was not tested): the fifth prints under its own number, then the
            // averages.
            EXPECT_TRUE(text.contains("|3회|5회\n")) << text.toStdString();
            EXPECT_TRUE(text.contains("평균")) << text.toStdString();
        }
        QString error;
        EXPECT_TRUE(exportReportPdf(
            *printed, dir + (graph ? "graph" : "test") + "_" + QString::fromStdString(GetParam()) + ".pdf", &error))
            << error.toStdString();
        for (const char* box : {"N", "Y"}) {
            setOption("0000000260", QString::fromLatin1(box));
            printed = nullptr;
            f->BinPrintClick();
            ASSERT_NE(printed, nullptr);
            const ReportComponent* k = printed->findObject("KulJea_Box");
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->visible, QString(box) == "Y") << graph << box;
            EXPECT_TRUE(exportReportPdf(*printed, dir + (graph ? "graph" : "test") + "_blank_" + box + ".pdf", &error))
                << error.toStdString();
        }
    }
    // The external report: the recipient lines shown, the approval box not.
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);
    answers.dialogs(QDialog::Accepted);
    printed = nullptr;
    f->Btn_Print2Click();
    ASSERT_NE(printed, nullptr);
    ASSERT_NE(printed->findMemo("susin"), nullptr);
    EXPECT_TRUE(printed->findMemo("susin")->visible);
    EXPECT_FALSE(printed->findObject("KulJea_Box")->visible);
    // The batch print appends the test report of every ticked record; the graph report is previewed on its own.
    b().setChecked(Grid_ColByName(b(), "선택"), 1, true);
    for (bool graph : {false, true}) {
        f->AdvPageControl3->setCurrentWidget(graph ? f->AdvTabSheet3 : f->AdvTabSheet2);
        int previews = 0;
        RecordForm::ShowPreview = [&previews](Report&, QWidget*) { ++previews; };
        f->Check_PrintClick();
        EXPECT_EQ(previews, graph ? 2 : 1); // the batch, and the graph report of the record on its own
        EXPECT_EQ(f->Multi_frxReport->preparedPages().empty(), graph);
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    if (!qctest::shotDir().isEmpty()) {
        for (bool graph : {false, true}) {
            f->AdvPageControl3->setCurrentWidget(graph ? f->AdvTabSheet3 : f->AdvTabSheet2);
            qctest::grab(f, graph ? "QCA_0059_01_graph" : "QCA_0059_01_test", {1280, 720});
        }
    }
}

// The test report under the form's print margins: five trials share one page (the fifth beside the averages in the
// third block), a sixth trial adds a copy of the page.
// Templates a site edited down to their bands and frames: the test report (six trials, two pages), the graph, the
// external and the blank prints still preview.
TEST_P(RepeatedSieveForm, TemplatesWithoutTheirNamedObjectsStillPrint)
{
    setOption("0000000003", "6");
    openDemo();
    const QString bare = qctest::bareTemplates(ReportPath, "레미콘골재다회*.fr3");
    ASSERT_FALSE(bare.isEmpty());
    ReportPath = bare;
    int previews = 0;
    const auto preview = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [&previews](Report&, QWidget*) { ++previews; };
    auto restore = qScopeGuard([preview] { RecordForm::ShowPreview = preview; });
    answers.dialogs(QDialog::Accepted);
    int expected = 0;
    for (QWidget* page : {f->AdvTabSheet2, f->AdvTabSheet3}) {
        f->AdvPageControl3->setCurrentWidget(page);
        f->Btn_Print1Click(f->Btn_Print1);
        f->Btn_Print1Click(f->Btn_Print2);
        f->BinPrintClick();
        expected += 3;
        EXPECT_EQ(previews, expected) << MessageBox::shownTexts().join("|").toStdString();
    }
}

TEST_P(RepeatedSieveForm, TestReportPages)
{
    setOption("0000000003", "6");
    openDemo();
    Report* printed = nullptr;
    const auto preview = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [&printed](Report& r, QWidget*) { printed = &r; };
    auto restore = qScopeGuard([preview] { RecordForm::ShowPreview = preview; });
    const QString dir = qctest::keptPath("repeated_sieve/");
    QDir().mkpath(dir);
    const int pan = fmRow() - 1;
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);
    // The demo's empty fourth trial, then the sixth, weighed like the first.
    for (const auto& [trial, pages] : {std::pair{4, 1u}, std::pair{6, 2u}}) {
        chooseTrial(trial);
        for (int r = 2; r <= pan; ++r)
            if (!at("SIEVE_AMT1", r).isEmpty())
                typeMass(r, at("SIEVE_AMT1", r));
        f->Btn_SaveClick();
        printed = nullptr;
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_NE(printed, nullptr);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(printed->preparedPages().size(), pages) << trial;
        QString last;
        for (const QStringList& row : preparedPageTextRows(printed->preparedPages().back()))
            last += row.join("|") + "\n";
        if (pages == 1) {
            ASSERT_NE(printed->findMemo("B3_번호1"), nullptr);
            EXPECT_EQ(printed->findMemo("B3_번호1")->text, "5회");
        } else {
            // The second page is approved like the first.
            ASSERT_NE(printed->findObject("Page2KulJea_Box"), nullptr);
            EXPECT_TRUE(printed->findObject("Page2KulJea_Box")->visible);
        }
        EXPECT_TRUE(last.contains("평균")) << last.toStdString();
        QString error;
        EXPECT_TRUE(exportReportPdf(*printed,
                                    dir + QString("test_%1trials_").arg(pages == 1 ? 5 : 6) +
                                        QString::fromStdString(GetParam()) + ".pdf",
                                    &error))
            << error.toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(RepeatedSieveForm);

} // namespace

} // namespace testrecords_repeated_sieve_form_test
