#include "TestRecordFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/PAS_QCA_0055_01.h"
#include "testrecords/core/MaterialTestTables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace testrecords_blaine_form_test {

namespace {

// The demo record of the slag cement (general formula); the newest, so the form opens it first.
const QString kSlagRecord = QStringLiteral("QCA005501DEMO00000002");

// The fineness form on the demo site.
class BlaineFormTest : public TestRecordFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        TestRecordFixture::registerProcedures();
        registerMaterialTestProcedures();
    }
    void openBlaine()
    {
        form = openForm<TFQCA_0055_01>("QCA_0055_01", "시험", "000000000", "00001");
        QApplication::setActiveWindow(form);
    }
    void setOption(const char* code, const char* value)
    {
        raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = ? WHERE CFG_CD = ?", {value, code});
    }
    // Enter as a user presses it: on the open editor, else on the grid.
    static void enter(QcGrid* g)
    {
        QWidget* target = g;
        if (g->isEditing()) {
            auto* line = g->editorWidget()->findChild<QLineEdit*>();
            target = line ? line : g->editorWidget();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &press);
    }
    QString at(QcGrid* g)
    {
        const QcGridModel& m = *g->model();
        return m.columnHeaders().value(m.currentCol()) + " " + m.rowHeaders().value(m.currentRow());
    }
    QString headerAt() { return CellTag_NameAt(a(), a().currentCol(), a().currentRow()); }
};

} // namespace

// Enter follows the tester's order: the header goes on into the test grid only after the temperature after the
// test, and the test grid runs through the bed-volume runs, the single values and the flow times run by run.
TEST_P(BlaineFormTest, EnterFollowsTheTestersOrder)
{
    openBlaine();
    TCellColRow inspector;
    Grid_NamedCell(a(), "검사자", inspector);
    a().setCurrentCell(inspector.Col, inspector.Row);
    enter(form->a_gr);
    EXPECT_EQ(headerAt(), "BF_ONDO") << "the inspector arms no jump into the test grid";
    enter(form->a_gr);
    EXPECT_EQ(headerAt(), "AF_ONDO");
    form->a_gr->showEditor();
    enter(form->a_gr);
    EXPECT_FALSE(form->a_gr->isEditing());
    EXPECT_EQ(headerAt(), "AF_ONDO");
    EXPECT_TRUE(form->c_gr->isEditing());
    EXPECT_TRUE(form->c_gr->gridHasFocus());
    EXPECT_EQ(at(form->c_gr), "1회 A");

    const QStringList path = {"1회 B",  "1회 C",  "1회 D", "1회 BD", "2회 A",  "2회 B",  "2회 C",
                              "2회 D",  "1회 P",  "1회 E", "1회 SB", "1회 TS", "2회 TS", "1회 ES",
                              "1회 PS", "1회 SS", "1회 T", "2회 T",  "1회 A"};
    QStringList walked;
    for (int i = 0; i < path.size(); ++i) {
        enter(form->c_gr);
        walked << at(form->c_gr);
    }
    EXPECT_EQ(walked, path);
    EXPECT_FALSE(form->isModified());
}

// With the lot options of the site a freshly opened form shows the sample number, received quantity and receipt
// date; the typed receipt date is kept through every calculation and saved, and the report says so. The
// material-group and material captions of the report keep the template's colon.
TEST_P(BlaineFormTest, LotOptionsAtShowKeepATypedReceiptDate)
{
    setOption("0000000992", "시료번호,입고량");
    setOption("0000000993", "입고일자");
    raw->exec("UPDATE QM_QCA_0055 SET DECISION = '2026-03-10' WHERE IN_CD = ?", {kSlagRecord});
    openBlaine();
    ASSERT_EQ(openCode(), kSlagRecord);
    EXPECT_EQ(Grid_GetNamedOffset(a(), "LOTNO", -1), "시료번호");
    EXPECT_EQ(Grid_GetNamedOffset(a(), "LOTSIZE", -1), "입 고 량");
    EXPECT_EQ(Grid_GetNamedOffset(a(), "DECISION", -1), "입고일자");
    EXPECT_EQ(head("DECISION"), "2026-03-10") << "opened and calculated, not judged";
    EXPECT_FALSE(cell("평균", "S").isEmpty());
    EXPECT_FALSE(form->isModified());
    TCellColRow decision;
    Grid_NamedCell(a(), "DECISION", decision);
    EXPECT_TRUE(form->a_gr->cellEditable(decision.Col, decision.Row));

    typeHeader("DECISION", "2026-03-18");
    type("1회", "T", "60");
    EXPECT_EQ(head("DECISION"), "2026-03-18");
    form->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0055", kSlagRecord).text(0, "DECISION"), "2026-03-18");
    EXPECT_EQ(head("DECISION"), "2026-03-18") << "reloaded after the save";

    // The report: the header's captions, and the template's colon on the material captions.
    const auto preview = TestRecordForm::ShowPreview;
    Report* shown = nullptr;
    TestRecordForm::ShowPreview = [&shown](Report& r, QWidget*) { shown = &r; };
    auto restore = qScopeGuard([&] {
        TestRecordForm::ShowPreview = preview;
        ReportPath.clear();
    });
    auto memo = [&](const char* name) {
        ReportMemo* m = shown ? shown->findMemo(QString::fromLatin1(name)) : nullptr;
        return m ? m->text : QStringLiteral("<none>");
    };
    const QString file = QStringLiteral("레미콘분말도시험.fr3");
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    form->Btn_Print1Click(form->Btn_Print1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(memo("ITEMG_LBL"), "자 재 명");
    EXPECT_EQ(memo("ITEM_LBL"), "종    류");
    EXPECT_EQ(memo("PLBL_LOTNO"), "시료번호");
    EXPECT_EQ(memo("PLBL_DECISION"), "입고일자");

    QFile original(ReportPath + file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray xml = original.readAll();
    const QByteArray plain = QStringLiteral(">자 재 명</memo>").toUtf8();
    ASSERT_TRUE(xml.contains(plain));
    xml.replace(plain, QStringLiteral(">자 재 명 :</memo>").toUtf8());
    const QString dir = qctest::tempDir() + "/colon_reports/";
    QDir().mkpath(dir);
    QFile colon(dir + file);
    ASSERT_TRUE(colon.open(QIODevice::WriteOnly));
    colon.write(xml);
    colon.close();
    ReportPath = dir;
    shown = nullptr;
    form->Btn_Print1Click(form->Btn_Print1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(memo("ITEMG_LBL"), "자 재 명:");
    EXPECT_EQ(memo("ITEM_LBL"), "종    류:");
}

// A run whose general formula has no value shows no specific surface and says why; the mean is not formed, the lot
// is not judged and nothing but numbers reaches a cell or the stored results.
TEST_P(BlaineFormTest, RunWithoutValueShowsNoSpecificSurfaceAndSaysWhy)
{
    struct Case
    {
        const char* why;
        const char* col;
        const char* row;
        const char* text;
        bool run2HasValue; // the other run keeps its specific surface
    };
    const Case cases[] = {{"b-ε", "1회", "SB", "0.5", false}, // ε of the record is 0.500
                          {"ρ", "1회", "P", "0", false},
                          {"εs", "1회", "ES", "0", false},
                          {"T", "1회", "T", "-4", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        raw->exec("UPDATE QM_QCA_0055 SET B = '0.9', P1 = '2.95', ES1 = '0.500', T1 = '58.2' WHERE IN_CD = ?",
                  {kSlagRecord});
        openBlaine();
        ASSERT_EQ(openCode(), kSlagRecord);
        ASSERT_EQ(head("DECISION"), "합격");
        MessageBox::clear();
        type(k.col, k.row, k.text);
        EXPECT_EQ(cell("1회", "S"), "");
        EXPECT_EQ(cell("2회", "S").isEmpty(), !k.run2HasValue);
        EXPECT_EQ(cell("평균", "S"), "");
        EXPECT_EQ(head("DECISION"), "");
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts().first().contains(QString::fromUtf8(k.why)))
            << MessageBox::shownTexts().first().toStdString();
        for (int r = 0; r < c().rowCount(); ++r)
            for (int col = 0; col < c().colCount(); ++col) {
                const QString t = c().cellText(col, r).toLower();
                EXPECT_FALSE(t.contains("inf") || t.contains("nan")) << col << "," << r << " " << t.toStdString();
            }

        MessageBox::clear();
        form->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << "the reason is said once";
        const qcdb::RowSet rec = stored("QM_QCA_0055", kSlagRecord);
        EXPECT_EQ(rec.text(0, "RESULT1_1"), "");
        EXPECT_EQ(rec.text(0, "RESULT1_2"), cell("2회", "S"));
        EXPECT_EQ(rec.text(0, "DECISION"), "");
    }
}

QC_INSTANTIATE_DB_SUITE(BlaineFormTest);

} // namespace testrecords_blaine_form_test
