// The prints of the process aggregate test form on every backend: pages by kind and graded rows, the single sheets
// with their curves, the external and blank approval boxes, the batch, and the kinds and templates it refuses.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/aggregate/PAS_QCC_0005_01.h"
#include "plant/aggregate/core/AggregatePrintGrids.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace plant_aggregate_print_test {

namespace {

const QString kD = "000000000", kS = "00001";

class AggregatePrint : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerAggregateTestProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            // Every preview on SQLite is kept as a PDF to be looked at, when asked.
            if (GetParam() == "SQLite") {
                const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .replace('/', '_');
                qctest::keepPdf(r, test + "_" + QString::number(previews));
            }
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }
    // Lot 1 of the demo (S1 and 25G, both graded), or lot 2 (S2 a 5-mm test, 20G graded).
    TFQCC_0005_01* open(int lot)
    {
        auto* f = openForm<TFQCC_0005_01>("QCC_0005_01", "공정관리골재시험", kD, kS);
        const int row = lot == 1 ? 2 : 1;
        f->b_gr->model()->setCurrentRow(row);
        f->Record_Load(f->listCode(row));
        return f;
    }
    // Rows added as copies of row 1 under other symbols and names, saved with the print's question.
    static void addRows(TFQCC_0005_01* f, const QStringList& marks)
    {
        QcGridModel& d = *f->d_gr->model();
        for (const QString& mark : marks) {
            f->SpeedButton2Click();
            const int r = d.rowCount() - 1;
            for (int c = 2; c < d.colCount(); ++c) {
                const QString n = d.columnHeaders().value(c);
                if (n != "SUB_IN_CD" && n != "WORK_DIV" && n != "ORDNO")
                    d.setCellText(c, r, d.cellText(c, 1));
            }
            Grid_SetCellByCol(d, "AGG_MARK", r, mark);
            Grid_SetCellByCol(d, "ITEM_NM", r, "골재 " + mark);
            d.setChangedMark(r, true);
        }
    }
    void print(TFQCC_0005_01* f, const QString& kind, QObject* sender = nullptr)
    {
        f->ComboBox1->setCurrentText(kind);
        f->Btn_Print1Click(sender ? sender : f->Btn_Print1);
    }
    static QString text(const Report& r, const QString& name)
    {
        const ReportMemo* m = r.findMemo(name);
        return m ? m->text : QStringLiteral("<none>");
    }
    static bool boxShown(const Report& r, int page)
    {
        const ReportComponent* k = r.findObject(r.pagePrefix(page) + "KulJea_Box");
        return k && k->visible;
    }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0;
    int pages = 0;
};

TEST_P(AggregatePrint, FiveGradedRowsGiveTwoPairedPages)
{
    auto* f = open(1);
    addRows(f, {"S2", "20G", "13G"});
    answers.boxes({MessageBox::Yes}); // the unsaved rows are saved first
    print(f, "입도시험");
    const Report& r = *f->frxReport1;
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(text(r, "B11_골재"), "세척사(서해 태안)");
    EXPECT_EQ(text(r, "B12_골재"), "부순자갈 25mm(세종석산)");
    EXPECT_EQ(text(r, "B21_골재"), "골재 S2");
    EXPECT_EQ(text(r, "B22_골재"), "골재 20G");
    EXPECT_EQ(text(r, "Page2B11_골재"), "골재 13G");
    EXPECT_EQ(text(r, "Page2B12_골재"), "");
    EXPECT_EQ(text(r, "Page2B21_골재"), "");
    EXPECT_NE(text(r, "Page2B11_체크기_1"), "");
    EXPECT_EQ(text(r, "Page2B12_체크기_1"), "");
    // The header cells on every page.
    EXPECT_EQ(text(r, "Page2A_INSPT_DT"), "2026-03-02");
    // Both pages keep their approval box (scope "ALL").
    EXPECT_TRUE(boxShown(r, 0));
    EXPECT_TRUE(boxShown(r, 1));
}

// A 5-mm test takes no place on the grading sheets; the single sheet of the one graded row carries its chart, its
// modulus after the last sieve and its limits.
TEST_P(AggregatePrint, FiveMillimetreRowsStayOffTheGradingSheets)
{
    auto* f = open(2);
    print(f, "입도시험");
    const Report& r = *f->frxReport1;
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(text(r, "B11_골재"), "부순자갈 20mm(대덕골재)");
    EXPECT_EQ(text(r, "B12_골재"), "");
    print(f, "낱장입도시험");
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(text(r, "S_골재"), "부순자갈 20mm(대덕골재)");
    const ReportPicture* pic = r.findPicture("Picture1");
    ASSERT_TRUE(pic);
    EXPECT_FALSE(pic->drawing.isNull());
    int fm = 0;
    for (int n = 1; n <= 15; ++n)
        if (text(r, "S_체크기_" + QString::number(n)) == "조립률") {
            fm = n;
            EXPECT_EQ(text(r, "S_남은량_" + QString::number(n)), "6.51");
        }
    EXPECT_GT(fm, 1);
    EXPECT_EQ(text(r, "S_체크기_" + QString::number(fm - 1)), "PAN");
    EXPECT_FALSE(text(r, "S_입도범위_1").isEmpty());
}

TEST_P(AggregatePrint, ThreeGradedRowsGiveThreeSheets)
{
    auto* f = open(1);
    addRows(f, {"S2"});
    answers.boxes({MessageBox::Yes});
    print(f, "낱장입도시험");
    const Report& r = *f->frxReport1;
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(text(r, "S_골재"), "세척사(서해 태안)");
    EXPECT_EQ(text(r, "Page2S_골재"), "부순자갈 25mm(세종석산)");
    EXPECT_EQ(text(r, "Page3S_골재"), "골재 S2");
    for (const char* name : {"Picture1", "Page2Picture1", "Page3Picture1"})
        EXPECT_FALSE(r.findPicture(name)->drawing.isNull()) << name;
}

TEST_P(AggregatePrint, AllKindsPageOrder)
{
    auto* f = open(1);
    f->Memo1->setPlainText("특기 사항 한 줄");
    answers.boxes({MessageBox::Yes});
    print(f, "전체");
    const Report& r = *f->frxReport1;
    // One paired page, the moisture page, two single sheets.
    ASSERT_EQ(r.pageCount(), 4);
    EXPECT_TRUE(r.findBand("Page2Header1"));
    EXPECT_TRUE(r.findBand("Page2Header3"));  // the KS coarse section stays
    EXPECT_FALSE(r.findBand("Page2Header4")); // the moisture-content one goes
    EXPECT_EQ(text(r, "Page2A_LOTNO"), Grid_GetNamed(*f->a_gr->model(), "LOTNO"));
    EXPECT_EQ(text(r, "Page4S_골재"), "부순자갈 25mm(세종석산)");
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(text(r, r.pagePrefix(p) + "SP_MEMO"), "특기 사항 한 줄") << p;
    EXPECT_EQ(pages, 4);
}

TEST_P(AggregatePrint, AllKindsWithoutGradedRowsPrintTheMoisturePageOnly)
{
    auto* f = open(1);
    f->Btn_AddClick(); // a new, empty lot
    print(f, "전체");
    const Report& r = *f->frxReport1;
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(r.findBand("Header1"));
    EXPECT_TRUE(r.findBand("DetailData2"));
    EXPECT_EQ(previews, 1);
}

TEST_P(AggregatePrint, MoisturePageBandsFollowTheMethods)
{
    auto* f = open(1);
    Grid_SetNamed(*f->a_gr->model(), "G_WMETHOD", "함수율측정법");
    answers.boxes({MessageBox::No}); // the method change is dropped: the record reopens with its own method
    print(f, "표면수");
    const Report& r = *f->frxReport1;
    EXPECT_FALSE(r.findBand("Header1"));
    EXPECT_TRUE(r.findBand("Header3"));
    EXPECT_FALSE(r.findBand("Header4"));
    EXPECT_FALSE(f->isModified());
}

TEST_P(AggregatePrint, ExternalPrintHidesEveryApprovalBox)
{
    auto* f = open(1);
    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d);
        dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        dlg->PrnTypeCombo->setCurrentIndex(0);
        dlg->Edit1->setText("세종건설");
        dlg->Edit2->setText("홍길동");
        dlg->DateTimePicker1->setDate(QDate(2026, 3, 3));
        return int(QDialog::Accepted);
    });
    f->ComboBox1->setCurrentText("전체");
    f->Btn_Print2Click();
    const Report& r = *f->frxReport1;
    ASSERT_EQ(r.pageCount(), 4);
    for (int p = 0; p < r.pageCount(); ++p) {
        EXPECT_FALSE(boxShown(r, p)) << p;
        const ReportMemo* susin = r.findMemo(r.pagePrefix(p) + "susin");
        ASSERT_TRUE(susin);
        EXPECT_TRUE(susin->visible);
        EXPECT_EQ(susin->text, "수    신 : 세종건설");
        EXPECT_EQ(text(r, r.pagePrefix(p) + "bday"), "발송일자 : 2026-03-03");
    }
    EXPECT_FALSE(f->SendPrintItem->isChecked());

    // A cancelled dialog prints the internal report.
    answers.dialogs(int(QDialog::Rejected));
    f->Btn_Print2Click();
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(boxShown(r, 1));
    EXPECT_FALSE(r.findMemo("Page2susin")->visible);
}

TEST_P(AggregatePrint, MessageStyleExternalTextsStandAsTyped)
{
    auto* f = open(1);
    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d);
        dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        dlg->PrnTypeCombo->setCurrentIndex(1); // "메세지출력"
        dlg->Edit1->setText("세종건설 귀중");
        dlg->Edit2->setText("품질팀 확인");
        dlg->DateTimePicker1->setDate(QDate(2026, 3, 3));
        return int(QDialog::Accepted);
    });
    f->ComboBox1->setCurrentText("입도시험");
    f->Btn_Print2Click();
    ASSERT_EQ(previews, 1);
    const Report& r = *f->frxReport1;
    EXPECT_EQ(text(r, "susin"), "세종건설 귀중");
    EXPECT_EQ(text(r, "Her"), "품질팀 확인");
    EXPECT_EQ(text(r, "bday"), "발송일 : 2026-03-03");
}

// Templates a site edited down to their bands and frames: every kind still prints, internal and external, without
// the objects the form fills.
TEST_P(AggregatePrint, TemplatesWithoutTheirNamedObjectsStillPrint)
{
    const QString bare = qctest::bareTemplates(ReportPath, "공정골재*.fr3");
    ASSERT_FALSE(bare.isEmpty());
    ReportPath = bare;
    auto* f = open(1);
    answers.dialogs([](QDialog* d) {
        if (auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d))
            dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        return int(QDialog::Accepted);
    });
    int expected = 0;
    for (const QString kind : {"입도및표면수", "입도시험", "낱장입도시험", "표면수", "전체"}) {
        SCOPED_TRACE(kind.toStdString());
        print(f, kind);
        f->ComboBox1->setCurrentText(kind);
        f->Btn_Print2Click();
        expected += 2;
        EXPECT_EQ(previews, expected) << MessageBox::shownTexts().join('|').toStdString();
    }
}

TEST_P(AggregatePrint, BlankFormsShowTheApprovalBoxByTheSitesOption)
{
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'N' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = '0000000260'",
              {kD, kS});
    auto* f = open(1);
    f->ComboBox1->setCurrentText("전체");
    f->BinPrintClick();
    const Report& r = *f->frxReport1;
    ASSERT_EQ(r.pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(boxShown(r, p)) << p;
    EXPECT_FALSE(r.findPicture("Page3Picture1")->drawing.isNull()); // the empty chart frame
    // Three empty records in every data band.
    EXPECT_EQ(r.dataSet("잔골재표면수질량")->rangeEndCount, 3);

    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'Y' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = '0000000260'",
              {kD, kS});
    f->BinPrintClick();
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(boxShown(r, p)) << p;
    EXPECT_FALSE(f->BinPrintItem->isChecked());

    // The blank moisture page keeps both coarse sections and drops the grading one.
    f->ComboBox1->setCurrentText("표면수");
    f->BinPrintClick();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.findBand("Header1"), nullptr);
    EXPECT_NE(r.findBand("Header3"), nullptr);
    EXPECT_NE(r.findBand("Header4"), nullptr);
}

TEST_P(AggregatePrint, BatchCollectsTheTickedLots)
{
    auto* f = open(1);
    f->ComboBox1->setCurrentText("입도시험");
    f->Check_PrintClick();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 0);
    QcGridModel& b = *f->b_gr->model();
    b.setChecked(Grid_ColByName(b, "선택"), 1, true);
    b.setChecked(Grid_ColByName(b, "선택"), 2, true);
    f->Check_PrintClick();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(pages, 2);
}

TEST_P(AggregatePrint, UnknownKindsAndMissingTemplatesAreSaid)
{
    auto* f = open(1);
    print(f, "입도시험");
    ASSERT_EQ(previews, 1);
    print(f, "입도표");
    EXPECT_EQ(previews, 1);
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().last().contains("성적서선택"))
        << MessageBox::shownTexts().last().toStdString();

    ReportPath = qctest::tempDir() + "/none/";
    MessageBox::clear();
    print(f, "낱장입도시험");
    EXPECT_EQ(previews, 1);
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().last().contains("공정골재입도시험낱장.fr3"));
}

// Every object of every page of every kind stands on the paper with the site's left margin: the footer's form size is
// not cut at the right edge.
TEST_P(AggregatePrint, EveryPageStandsOnThePaper)
{
    auto* f = open(1);
    for (const QString kind : {"입도및표면수", "입도시험", "낱장입도시험", "표면수", "전체"}) {
        pages = 0;
        print(f, kind);
        ASSERT_GT(pages, 0) << kind.toStdString();
        for (const PreparedPage& p : f->frxReport1->preparedPages())
            for (const auto& item : p.items)
                if (item->visible) {
                    EXPECT_LE(p.leftMargin * fr1mm + item->right(), p.paperWidth * fr1mm + 0.5)
                        << kind.toStdString() << " " << item->name.toStdString();
                }
    }
}

// A lot stored with a surface-moisture test but not its measuring time is not printed short: the print names the
// missing time and shows nothing; the blank form still prints.
TEST_P(AggregatePrint, StoredTestWithoutItsTimeIsNotPrintedShort)
{
    auto* f = open(1);
    raw->exec("UPDATE QM_QCC_0005_S_WATER SET INSPT_TIME = NULL WHERE IN_CD = ? AND SUB_NO IN (1, 2)", {f->openCode()});
    f->Record_Load(f->openCode());
    for (QObject* sender : std::initializer_list<QObject*>{f->Btn_Print1, f->Check_Print}) {
        MessageBox::clear();
        print(f, "전체", sender);
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"S1 표면수 1회 측정시간을 입력하세요!"});
    }
    f->BinPrintClick();
    EXPECT_EQ(previews, 1);
}

// Every kind under every fine and coarse method, from demo lot 1 with readings for each method: pages with Korean
// text and the method's records.
TEST_P(AggregatePrint, EveryKindUnderEveryMethod)
{
    auto* f = open(1);
    QcGridModel& d = *f->d_gr->model();
    const QList<QPair<QString, QString>> readings{
        {"3_INSPT_TIME", "13:00"}, {"3_M1", "500"},           {"3_V1", "200"},   {"3_V2", "400"},   {"3_M2", "700.0"},
        {"3_M3", "1000.0"},        {"3_DS", "2.60"},          {"3_SQA", "4.1"},  {"3_SQB", "1.5"},  {"3_HC_A", "515"},
        {"3_HC_B", "500"},         {"3_HC_D", "1.5"},         {"3_BQA", "1010"}, {"3_BQB", "1000"}, {"3_BQD", "0.5"},
        {"3_BP_H", "2.5"},         {"4_INSPT_TIME", "13:00"}, {"4_Q_H", "2.7"},  {"4_SQA", "4.0"},  {"4_SQB", "1.5"}};
    const QStringList fine{"질량법", "용적법", "신속측정법", "함수율측정법"}, coarse{"", "함수율측정법"};
    const QStringList kinds{"입도및표면수", "입도시험", "낱장입도시험", "표면수", "전체"};
    for (const QString& fm : fine) {
        for (const QString& cm : coarse) {
            Grid_SetNamed(*f->a_gr->model(), "S_WMETHOD", fm);
            Grid_SetNamed(*f->a_gr->model(), "G_WMETHOD", cm);
            // A save keeps the readings of the record's methods: they are typed again for each pair of methods.
            for (int r = 1; r <= 2; ++r)
                for (const auto& [col, v] : readings)
                    Grid_SetCellByCol(d, col, r, v);
            d.setChangedMark(1, true);
            for (const QString& kind : kinds) {
                SCOPED_TRACE((fm + "/" + cm + "/" + kind).toStdString());
                answers.boxes({MessageBox::Yes});
                pages = 0;
                print(f, kind);
                MessageBox::clear();
                const Report& r = *f->frxReport1;
                const int expect = kind == "입도시험" || kind == "입도및표면수" || kind == "표면수" ? 1
                                   : kind == "낱장입도시험"                                         ? 2
                                                                                                    : 4;
                EXPECT_EQ(pages, expect);
                QStringList texts;
                for (const PreparedPage& p : r.preparedPages())
                    for (const QStringList& line : preparedPageTextRows(p))
                        texts << line.join(' ');
                const QString all = texts.join('\n');
                EXPECT_EQ(all.contains("세척사(서해 태안)"), kind.contains("입도시험") || kind == "전체");
                if (kind != "입도시험" && kind != "낱장입도시험") {
                    // The fine section of the method shows measurement 3 of S1 (print symbol "S").
                    const QString third = fm == "신속측정법" ? "4.1" : fm == "함수율측정법" ? "515" : "500";
                    EXPECT_TRUE(all.contains(third)) << all.toStdString();
                    EXPECT_EQ(all.contains("함수율측정법)"), fm == "함수율측정법" || cm == "함수율측정법");
                }
            }
        }
    }
}

QC_INSTANTIATE_DB_SUITE(AggregatePrint);

} // namespace

} // namespace plant_aggregate_print_test
