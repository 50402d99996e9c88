// The material cost form on every backend: the record made at the first opening, a design chosen with its used
// columns and costs, prices typed, saved through the closing question and read back (stored prices before the
// design's), a save the provider fails, and the report in both orientations and as a blank form.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "mixdesign/analysis/PAS_QCG_0008_01.h"
#include "mixdesign/analysis/core/MixCost.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

namespace mixdesign_mix_cost_form_test {

namespace {

const QString kCostDept = "D", kCostSite = "S", kCostProduct = "1-52P";

class MixCostForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMixDesignProcedures();
    }
    // Two designs: DSN1 with cement, sand and 25 mm gravel priced and two mixes (one with water it does not use);
    // DSN2 with twelve materials.
    void seed(qcdb::QcDatabase& db) override
    {
        for (auto [code, no] : {std::pair{"DSN1", "2026-07"}, {"DSN2", "2026-08"}})
            db.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, "
                    "CON_GB, BEAHAP_GB, BKANGDO_GB, WC_GB, SERKE_DT) VALUES (?, ?, ?, ?, '시방배합', ?, '1', "
                    "'보통콘크리트', '일반배합', '배합강도식', 'C/W관계식', '2026-03-02')",
                    {kCostDept, kCostSite, kCostProduct, QString(code), QString(no)});
        standard(db, "DSN1", 1, "시멘트1", "C1", "85");
        standard(db, "DSN1", 2, "잔골재1", "S1", "12.4");
        standard(db, "DSN1", 3, "굵은골재1", "25G", "14");
        standard(db, "DSN1", 4, "시멘트2", "", "");
        mix(db, "DSN1", 1, "A1", "25-24-150", {{"C1", "320"}, {"S1", "333"}, {"G1", "1000"}, {"W1", "170"}});
        mix(db, "DSN1", 2, "A2", "25-27-150", {{"C1", "350"}, {"S1", "800"}});
        const QList<std::tuple<const char*, const char*>> twelve{
            {"시멘트1", "C1"},  {"시멘트2", "C2"},  {"혼화재료1", "B1"},  {"혼화재료2", "B2"},
            {"잔골재1", "S1"},  {"잔골재2", "S2"},  {"굵은골재1", "25G"}, {"굵은골재2", "40G"},
            {"혼화제1", "AD1"}, {"혼화제2", "AD2"}, {"사용수1", "W1"},    {"사용수2", "W2"}};
        int n = 0;
        for (const auto& [name, kiho] : twelve)
            standard(db, "DSN2", ++n, name, kiho, "10");
        mix(db, "DSN2", 1, "B1", "25-21-120", {{"C1", "300"}, {"AD2", "2"}});
    }
    static void standard(qcdb::QcDatabase& db, const char* design, int sunbun, const char* name, const char* kiho,
                         const char* danga)
    {
        db.exec("INSERT INTO QM_QCG_0001_ITEM_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, ITEM_KIJUN_NM, "
                "KIHO, DANGA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {kCostDept, kCostSite, kCostProduct, QString(design), sunbun, QString(name), QString(kiho),
                 QString(danga)});
    }
    static void mix(qcdb::QcDatabase& db, const char* design, int no, const char* code, const char* beahapbi,
                    const QList<QPair<QString, QString>>& quantities)
    {
        QString cols = "부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, I_NO, SERKE_CD, BEAHAPBI, T_IN_CD";
        QString marks = "?, ?, ?, ?, '시방배합', ?, ?, ?, ?";
        QVariantList binds{kCostDept, kCostSite,     kCostProduct,      QString(design),
                           no,        QString(code), QString(beahapbi), QString("%1_%2").arg(design).arg(no)};
        for (const auto& [slot, kg] : quantities) {
            cols += ", " + slot;
            marks += ", ?";
            binds << kg;
        }
        db.exec("INSERT INTO QM_QCG_0001_TABLE (" + cols + ") VALUES (" + marks + ")", binds);
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        savedPreview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            file = QFileInfo(r.fileName()).fileName();
            landscape = r.page(0)->landscape;
            boxPastPaper = -1e9;
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items)
                    if (item->name.contains("Kul", Qt::CaseInsensitive))
                        boxPastPaper = std::max(
                            boxPastPaper, (p.leftMargin * fr1mm + item->left + item->width) / fr1mm - p.paperWidth);
            labels.clear();
            for (int n = 1; n <= 20; ++n)
                if (const ReportMemo* m = r.findMemo(QString("J%1_LABEL").arg(n)); m && m->visible)
                    labels << m->text;
            printed.clear();
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items)
                    if (item->name.endsWith("SERKE_CD_DATA", Qt::CaseInsensitive) ||
                        item->name.endsWith("TOTAL_DATA", Qt::CaseInsensitive) ||
                        item->name.endsWith("J1_DATA", Qt::CaseInsensitive))
                        if (auto* m = dynamic_cast<const ReportMemo*>(item.get()))
                            printed << m->text;
            if (const ReportMemo* m = r.findMemo("Serke_No"))
                serkeNo = m->text;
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
    TFQCG_0008_01* open()
    {
        auto* f = new TFQCG_0008_01;
        f->resize(1280, 800);
        return showForm(f, "QCG_0008_01", "시방배합 설계원가 산출", kCostDept, kCostSite);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString price(TFQCG_0008_01* f, const QString& slot) { return Grid_GetCellByCol(m(f->in_a_gr), slot, 1); }
    static QString cost(TFQCG_0008_01* f, const QString& col, int row)
    {
        return Grid_GetCellByCol(m(f->BunSuk_gr), col, row);
    }
    static bool shown(QcGrid* g, const QString& col) { return !m(g).isColHidden(Grid_ColByName(m(g), col)); }
    static void typePrice(TFQCG_0008_01* f, const QString& slot, const QString& value)
    {
        const int c = Grid_ColByName(m(f->in_a_gr), slot);
        m(f->in_a_gr).setCurrentCell(c, 1);
        m(f->in_a_gr).setCellText(c, 1, value);
        emit f->in_a_gr->cellChanged(c, 1);
    }
    void chooseDesign(TFQCG_0008_01* f, const QString& code)
    {
        answers.dialogs(qctest::popRowChosen("SERKE_IN_CD", code));
        f->Serke_Data_gr->findChild<FieldBehaviour*>()->runLookup(Grid_ColByName(m(f->Serke_Data_gr), "설계번호"), 1);
        answers.dialogs(QDialog::Rejected);
    }
    QString stored(const QString& column)
    {
        return raw
            ->select("SELECT " + column + " FROM QM_QCG_0008 WHERE 부문코드 = ? AND SUBSITE_CD = ?",
                     {kCostDept, kCostSite})
            .text(0, column);
    }
    int records() { return raw->scalar("SELECT COUNT(*) FROM QM_QCG_0008").toInt(); }

    std::function<void(Report&, QWidget*)> savedPreview;
    int previews = 0;
    QString file, serkeNo, pdfName;
    bool landscape = false;
    double boxPastPaper = 0; // mm the approval box (frame and lines) reaches past the paper's right edge
    QStringList labels, printed;
};

// The first opening makes the one record without a question; a second opening takes it, making none.
TEST_P(MixCostForm, FirstOpeningCreatesTheRecord)
{
    auto* f = open();
    EXPECT_EQ(records(), 0); // shown as new: its first save stores it
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const QString code = f->openCode();
    EXPECT_FALSE(code.isEmpty());
    EXPECT_TRUE(f->isNewRecord());
    EXPECT_FALSE(f->in_b_gr->isVisible());
    EXPECT_FALSE(f->isModified());
    // No design: every slot column hidden, the cost table one empty row.
    EXPECT_TRUE(mixcost::shownSlots(m(f->in_a_gr)).isEmpty());
    EXPECT_EQ(m(f->BunSuk_gr).rowCount(), 2);
    // "설계자료 가져오기" without a design says so and changes nothing.
    f->SpeedButton38->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"가져올 설계자료가 없습니다. 설계번호를 먼저 선택하세요."});
    EXPECT_EQ(m(f->BunSuk_gr).rowCount(), 2);
    EXPECT_FALSE(f->isModified());
    MessageBox::clear();

    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, QStringLiteral("성공")) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(f->openCode(), code);

    auto* again = open();
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(again->openCode(), code);
    EXPECT_FALSE(again->isNewRecord());
}

// A design chosen: the used columns (the gravel by its size), the design's prices, the costs and totals; a slot the
// design does not use costs nothing. A price typed recomputes its column and the totals and marks the record.
TEST_P(MixCostForm, DesignChosenShowsItsColumnsAndCosts)
{
    auto* f = open();
    chooseDesign(f, "DSN1");
    EXPECT_EQ(Grid_GetCellByCol(m(f->Serke_Data_gr), "설계번호", 1), "2026-07 - 1");
    EXPECT_EQ(Grid_GetCellByCol(m(f->Serke_Data_gr), "BKANGDO_GB", 1), "배합강도식");
    EXPECT_TRUE(f->isModified());
    for (QcGrid* g : {f->in_a_gr, f->BunSuk_gr}) {
        EXPECT_EQ(mixcost::shownSlots(m(g)), QStringList({"C1", "S1", "G1"}));
        EXPECT_FALSE(shown(g, "W1"));
    }
    EXPECT_EQ(m(f->in_a_gr).cellText(Grid_ColByName(m(f->in_a_gr), "G1"), 0), "25G");
    EXPECT_EQ(price(f, "S1"), "12.4");
    // The mix table comes with "설계자료 가져오기".
    f->SpeedButton38->click();
    ASSERT_EQ(m(f->BunSuk_gr).rowCount(), 3);
    EXPECT_EQ(cost(f, "SERKE_CD", 1), "A1");
    EXPECT_EQ(cost(f, "C1", 1), "27,200");
    EXPECT_EQ(cost(f, "S1", 1), "4,129");
    EXPECT_EQ(cost(f, "G1", 1), "14,000");
    EXPECT_EQ(cost(f, "W1", 1), "");
    EXPECT_EQ(cost(f, "TOTAL", 1), "45,329");
    EXPECT_TRUE(m(f->BunSuk_gr).isChecked(Grid_ColByName(m(f->BunSuk_gr), "출력"), 2));

    typePrice(f, "C1", "100");
    EXPECT_EQ(cost(f, "C1", 1), "32,000");
    EXPECT_EQ(cost(f, "C1", 2), "35,000");
    EXPECT_EQ(cost(f, "TOTAL", 1), "50,129");
}

// Saved through the closing question and read back; a new opening shows the stored prices, the design's only where
// the record keeps none, and the record list row shows the design.
TEST_P(MixCostForm, SavedThroughTheQuestionAndReadBack)
{
    auto* f = open();
    chooseDesign(f, "DSN1");
    typePrice(f, "C1", "90");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_TRUE(f->close());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].startsWith("시방배합 설계원가 산출 변경된 자료가 있습니다"));
    EXPECT_EQ(stored("SERKE_IN_CD"), "DSN1");
    EXPECT_EQ(stored("SERKE_NO"), "2026-07");
    EXPECT_EQ(stored("C1"), "90");
    EXPECT_EQ(stored("S1"), "12.4");
    EXPECT_EQ(stored("W1"), "");

    // The design's prices change since; the record's sand price is gone.
    raw->exec("UPDATE QM_QCG_0001_ITEM_KIJUN SET DANGA = '99' WHERE IN_CD = 'DSN1'");
    raw->exec("UPDATE QM_QCG_0008 SET S1 = NULL");
    MessageBox::clear();
    auto* g = open();
    EXPECT_EQ(price(g, "C1"), "90");
    EXPECT_EQ(price(g, "S1"), "99");
    EXPECT_EQ(price(g, "G1"), "14");
    EXPECT_EQ(cost(g, "C1", 1), "28,800");
    EXPECT_EQ(Grid_GetCellByCol(m(g->in_b_gr), "설계번호", 1), "2026-07 - 1");
    EXPECT_FALSE(g->isModified());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    if (!qctest::shotDir().isEmpty() && GetParam() == "SQLite") {
        for (int page : {0, 1}) {
            g->AdvPageControl1->setCurrentIndex(page);
            QApplication::processEvents();
            qctest::grab(g, page ? "mix_cost_costs" : "mix_cost_prices");
        }
    }

    // Another design replaces the prices with its own; No on closing leaves the record as stored.
    chooseDesign(g, "DSN2");
    EXPECT_EQ(price(g, "C1"), "10");
    answers.boxes({MessageBox::No});
    EXPECT_TRUE(g->close());
    EXPECT_EQ(stored("SERKE_IN_CD"), "DSN1");
}

// The record of another department's site is left as it was when this site's record is saved; in the cost table only
// the print boxes of the mixes are typed, every other cell is grey.
TEST_P(MixCostForm, SavingLeavesOtherSitesAndOnlyPrintBoxesAreTyped)
{
    raw->exec("INSERT INTO QM_QCG_0008 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SERKE_IN_CD, C1) "
              "VALUES ('D2', 'S2', '1-52P', 'OTHER', 'DSN9', '77')");
    const auto other = [this] { return raw->select("SELECT * FROM QM_QCG_0008 WHERE IN_CD = 'OTHER'").rows; };
    const auto before = other();
    auto* f = open();
    chooseDesign(f, "DSN1");
    f->SpeedButton38->click();
    ASSERT_EQ(m(f->BunSuk_gr).rowCount(), 3);
    const QcGridModel& costs = m(f->BunSuk_gr);
    const int check = Grid_ColByName(costs, "출력");
    for (int r : {1, 2}) {
        EXPECT_TRUE(f->BunSuk_gr->cellEditable(check, r));
        for (const char* col : {"SERKE_CD", "BEAHAPBI", "C1", "TOTAL"})
            EXPECT_FALSE(f->BunSuk_gr->cellEditable(Grid_ColByName(costs, col), r)) << col;
    }
    EXPECT_FALSE(f->BunSuk_gr->cellEditable(check, 0));

    typePrice(f, "C1", "91");
    answers.boxes({MessageBox::Yes});
    EXPECT_TRUE(f->close());
    EXPECT_EQ(stored("C1"), "91");
    EXPECT_EQ(other(), before);
}

// A save the provider fails: one message, the form stays open with its edits, nothing stored.
TEST_P(MixCostForm, FailingSaveShowsOneMessageAndKeepsTheEdits)
{
    auto* f = open();
    chooseDesign(f, "DSN1");
    typePrice(f, "C1", "90");
    qcdb::ProcRegistry::add("QM_QCG_0008_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.db.exec("UPDATE QM_QCG_0008 SET C1 = '1'");
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts()[1].contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(price(f, "C1"), "90");
    EXPECT_EQ(stored("C1"), "");
    EXPECT_EQ(stored("SERKE_IN_CD"), "");
}

// The report: five materials on a portrait page, the ticked mixes only, none when every box is unticked; twelve
// materials stay landscape; the blank form is portrait and lists no mix.
TEST_P(MixCostForm, Report)
{
    const bool sqlite = GetParam() == "SQLite";
    // A layout with a three-box approval box: on either paper it ends a printer's strip inside the paper.
    readPrintLayout(*raw, kCostDept, kCostSite, "레미콘시방배합설계원가산출");
    raw->exec("UPDATE QM_PR SET DECIDE_COUNT = '3', DECIDE1 = '담당', DECIDE2 = '검토', DECIDE3 = '승인' "
              "WHERE PRINT_NM = '레미콘시방배합설계원가산출'");
    auto* f = open();
    chooseDesign(f, "DSN1");
    f->SpeedButton38->click();
    pdfName = sqlite ? "mix_cost_portrait" : QString();
    f->SpeedButton42->click();
    ASSERT_EQ(previews, 1);
    EXPECT_LE(boxPastPaper, -5 + 1e-6);
    EXPECT_GT(boxPastPaper, -1e8) << "the approval box is printed";
    EXPECT_EQ(file, "레미콘시방배합설계원가산출.fr3");
    EXPECT_FALSE(landscape);
    EXPECT_EQ(labels, QStringList({"C1", "S1", "25G"}));
    EXPECT_EQ(serkeNo, "2026-07 - 1");
    EXPECT_EQ(printed, QStringList({"A1", "27,200", "45,329", "A2", "29,750", "39,670"}));
    EXPECT_TRUE(f->isModified()); // printed without the question
    pdfName.clear();

    const int check = Grid_ColByName(m(f->BunSuk_gr), "출력");
    m(f->BunSuk_gr).setChecked(check, 1, false);
    f->SpeedButton42->click();
    EXPECT_EQ(printed, QStringList({"A2", "29,750", "39,670"}));
    m(f->BunSuk_gr).setColumnChecked(check, false);
    f->SpeedButton42->click();
    EXPECT_TRUE(printed.isEmpty());

    chooseDesign(f, "DSN2");
    f->SpeedButton38->click();
    pdfName = sqlite ? "mix_cost_landscape" : QString();
    f->SpeedButton42->click();
    EXPECT_TRUE(landscape);
    EXPECT_LE(boxPastPaper, -5 + 1e-6);
    EXPECT_EQ(labels.size(), 12);
    EXPECT_EQ(printed.value(0), "B1");
    pdfName.clear();

    pdfName = sqlite ? "mix_cost_blank" : QString();
    f->BinPrintClick();
    EXPECT_FALSE(landscape);
    EXPECT_EQ(labels.size(), 12);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(previews, 5);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
}

QC_INSTANTIATE_DB_SUITE(MixCostForm);

} // namespace

} // namespace mixdesign_mix_cost_form_test
