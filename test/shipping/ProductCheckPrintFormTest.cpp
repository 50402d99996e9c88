// The product-inspection form's prints on the demo day: the internal certificate saved first and printed from the
// ticked rows, the three external formats of the demo's issued record (its pasted lot's source and photo), the blank
// forms, a save that fails before a print, the special remarks, the lot-photo dialog in folder mode and the day's
// overview.
#include "ProductDemoDayFixture.h"
#include "common/Shots.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/PAS_QCD_0001_01_LIST.h"
#include "shipping/product/PAS_QCD_0001_01_MEMO.h"
#include "shipping/product/PAS_QCD_0001_01_Picture.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace shipping_product_check_print_form_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace productprinttest {

using productdemoday::kD;
using productdemoday::kDay;
using productdemoday::kDemoPhoto;
using productdemoday::kP;
using productdemoday::kS;
using productdemoday::ProductDemoDayFixture;

class ProductCheckPrintForm : public ProductDemoDayFixture
{
protected:
    QString programFolder() const override { return u"product-print"_s; }
    ProductDay stored(const QString& kind = u"제품내부"_s) { return productDayRead(*raw, kD, kS, kP, kDay, kind); }
    static QString tagged(ReportComponent& root, const char* tag)
    {
        ReportMemo* m = Report_MemoByTag(root, QString::fromUtf8(tag));
        return m ? m->text : u"<none>"_s;
    }
    static ReportComponent& band(Report& r, int page, const char* name)
    {
        ReportComponent* b = Report_FindObject(r, r.pagePrefix(page) + QString::fromUtf8(name));
        return b ? *b : *r.page(page);
    }
    void writePdf(const char* name)
    {
        if (GetParam() != "SQLite" || !shown)
            return;
        const QString dir = qctest::keptDir();
        EXPECT_TRUE(exportReportPdf(*shown, dir + u'/' + QString::fromUtf8(name) + u".pdf"_s));
    }
    static void failSaves()
    {
        qcdb::ProcRegistry::add("QM_QCD_0001_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
            ctx.setOutput("@RS_MSG", u"저장 실패"_s);
            return 3;
        });
    }
};

// "전체선택" ticks every row; the print saves the day first (no question) and prints the ticked rows' lots six to a
// page in lot-number order. Nothing ticked: the message, no preview.
TEST_P(ProductCheckPrintForm, InternalCertificateSavesFirstAndPrintsTheTickedRows)
{
    auto* f = open("QCD_0001_01");
    ASSERT_EQ(f->day().deliveries.size(), 2);
    f->Prn_Chk->click();
    EXPECT_EQ(f->Prn_Chk->text(), u"전체취소"_s);
    QcGridModel& a = *f->in_a_gr->model();
    Grid_SetCellByCol(a, u"ONDO"_s, 1, u"21"_s);
    EXPECT_TRUE(f->isModified());

    MessageBox::clear();
    f->Btn_Print1->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored().deliveries[0].lots[0].cells.value(u"ONDO"_s), u"21"_s);
    EXPECT_EQ(stored().deliveries[1].cells.value(u"PRN_CHK"_s), u"Y"_s);
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(tagged(band(*shown, 0, "Data1_Band"), "로트번호"), u"2603100011"_s);
    EXPECT_EQ(tagged(band(*shown, 0, "Data1_Band"), "온도"), u"21"_s);
    EXPECT_EQ(tagged(band(*shown, 0, "Data3_Band"), "로트번호"), u"2603100021"_s);
    EXPECT_EQ(tagged(band(*shown, 0, "Data3_Band"), "판정"), u"불합격"_s);
    writePdf("product-check-internal-demo");

    f->Prn_Chk->click();
    EXPECT_EQ(f->Prn_Chk->text(), u"전체선택"_s);
    f->Btn_Print1->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(MessageBox::shownTexts().contains(u"선택된 출력자료가 없습니다.!"_s));

    // F5: the blank internal form, one page, nothing read from the grids.
    f->BinPrint->trigger();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(shown->pageCount(), 1);
    EXPECT_FALSE(f->BinPrint->isChecked());

    // The overview of the day opens with the form's kind and date and the button's caption.
    int overviews = 0;
    answers.dialogs([&](QDialog* d) {
        auto* list = qobject_cast<TFQCD_0001_01_LIST*>(d);
        EXPECT_NE(list, nullptr);
        if (list) {
            ++overviews;
            EXPECT_EQ(list->Kind_Gubun_Label->text(), u"제품내부"_s);
            EXPECT_EQ(list->OrdDt, kDay);
            EXPECT_EQ(list->windowTitle(), u"일일시험자료현황"_s);
        }
        return int(QDialog::Rejected);
    });
    f->DayList_Btn->click();
    EXPECT_EQ(overviews, 1);
}

// A save that fails before a print: said once, then "다시 저장하시겠습니까?"; Cancel prints nothing and keeps the
// edit, No prints what the grids show and keeps it unsaved.
TEST_P(ProductCheckPrintForm, FailedSaveBeforeAPrintAsksAndKeepsTheInput)
{
    auto* f = open("QCD_0001_01");
    f->Prn_Chk->click();
    f->Btn_Print1->click(); // the ticks saved
    previews = 0;
    failSaves();
    Grid_SetCellByCol(*f->in_a_gr->model(), u"ONDO"_s, 1, u"23"_s);
    MessageBox::clear();
    answers.boxes({MessageBox::Ok, MessageBox::Cancel});
    f->Btn_Print1->click();
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{u"저장 실패"_s, u"다시 저장하시겠습니까?"_s}));
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(f->day().deliveries[0].lots[0].cells.value(u"ONDO"_s), u"23"_s);

    answers.boxes({MessageBox::Ok, MessageBox::No});
    f->Btn_Print1->click();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(tagged(band(*shown, 0, "Data1_Band"), "온도"), u"23"_s);
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(stored().deliveries[0].lots[0].cells.value(u"ONDO"_s), u"18"_s);
}

// The demo's issued record: its lot was pasted from delivery 1's first lot, whose photo it shares. Each format prints
// the source; the external certificate prints the photo; the external-report dialog's Cancel prints nothing; F5
// prints the three blank pages without the dialog.
TEST_P(ProductCheckPrintForm, ExternalFormatsOfTheIssuedRecord)
{
    auto* f = open("QCD_0003_01");
    ASSERT_EQ(f->day().deliveries.size(), 1);
    ASSERT_EQ(f->day().deliveries[0].lots.size(), 1);
    f->Prn_Chk->click();
    int dialogs = 0;
    answers.dialogs([&](QDialog* d) {
        ++dialogs;
        EXPECT_NE(qobject_cast<TFB_PRINT_OUT*>(d), nullptr);
        if (auto* o = qobject_cast<TFB_PRINT_OUT*>(d)) {
            EXPECT_EQ(o->Tag, 1);
        }
        return int(QDialog::Accepted);
    });
    const QString source = u"원본: 2026-03-10 / 1 / 2603100011"_s;

    f->Btn_OuntPrint1->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(tagged(*shown->page(0), "로트원본"), source);
    EXPECT_EQ(tagged(*shown->page(0), "수신"), u"(주)대림건설 품질관리팀"_s);
    EXPECT_EQ(tagged(*shown->page(0), "특기사항"), u"101동 3층 슬래브 타설분"_s);
    ReportPicture* photo = shown->findPicture(shown->pagePrefix(0) + u"Picture1"_s);
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->image.isNull());
    EXPECT_TRUE(QFile::exists(ExePath + u"TEMPDATA/"_s + kDemoPhoto));
    writePdf("product-check-external-demo");

    f->Btn_OuntPrint2->click();
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(tagged(band(*shown, 0, "Data1_Band"), "로트원본"), source);
    writePdf("product-check-external2-demo");

    f->Btn_OuntPrint3->click();
    ASSERT_EQ(previews, 3);
    EXPECT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(tagged(*shown->page(0), "로트원본"), source);
    ReportMemo* title = shown->findMemo(shown->pagePrefix(0) + u"Prn_Title"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, u"레디믹스트콘크리트 중간검사성적서"_s);
    writePdf("product-check-intermediate-demo");
    EXPECT_EQ(dialogs, 3);

    answers.dialogs(int(QDialog::Rejected));
    f->Btn_OuntPrint1->click();
    EXPECT_EQ(previews, 3);

    dialogs = 0;
    answers.dialogs([&](QDialog*) { return ++dialogs, int(QDialog::Accepted); });
    f->BinPrint->trigger();
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(previews, 4);
    EXPECT_EQ(shown->pageCount(), 3);
    writePdf("product-check-external-blank");

    // The shipment list's menu offers the same blank forms.
    ASSERT_TRUE(f->Gure_PopupMenu->actions().contains(f->N1));
    EXPECT_EQ(f->N1->text(), u"빈양식"_s);
    f->N1->trigger();
    ASSERT_EQ(previews, 5);
    EXPECT_EQ(shown->pageCount(), 3);
    EXPECT_EQ(dialogs, 0);
}

// Ticking "출력" on an external row without a send date fills it from the header and marks the issue.
TEST_P(ProductCheckPrintForm, ExternalTickFillsTheSendDate)
{
    auto* f = open("QCD_0003_01");
    QcGridModel& b = *f->in_b_gr->model();
    Grid_SetNamed(*f->in_t_gr->model(), u"PRN_DT"_s, u"2026-03-13"_s);
    Grid_SetCellByCol(b, u"PRN_DT"_s, 1, QString());
    Grid_SetCellByCol(b, u"PRN_GB"_s, 1, QString());
    const int col = Grid_ColByName(b, u"출력"_s);
    b.setChecked(col, 1, true);
    emit f->in_b_gr->checkBoxClicked(col, 1, true);
    EXPECT_EQ(Grid_GetCellByCol(b, u"PRN_DT"_s, 1), u"2026-03-13"_s);
    EXPECT_EQ(Grid_GetCellByCol(b, u"PRN_GB"_s, 1), u"발행"_s);
    EXPECT_TRUE(f->isModified());
}

// 확인 with a changed remark writes it into the row (line break kept) as an unsaved edit; blanks only, or 취소,
// change nothing.
TEST_P(ProductCheckPrintForm, RemarksEditor)
{
    auto* f = open("QCD_0001_01");
    const struct
    {
        const char* typed;
        int answer;
        const char* remark; // the row's remark afterwards
        bool modified;
    } cases[] = {
        {"   ", QDialog::Accepted, "", false},
        {"펌프카 대기", QDialog::Rejected, "", false},
        {"슬럼프 재시험\n", QDialog::Accepted, "슬럼프 재시험\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        answers.dialogs([&](QDialog* d) {
            auto* memo = qobject_cast<TFQCD_0001_01_MEMO*>(d);
            EXPECT_NE(memo, nullptr);
            if (!memo)
                return int(QDialog::Rejected);
            memo->Memo1->setPlainText(QString::fromUtf8(c.typed));
            qctest::grab(memo, "product-check-remarks");
            return c.answer;
        });
        f->Btn_RemarkspClick();
        EXPECT_EQ(f->day().deliveries[0].cells.value(u"REMARK_SP"_s), QString::fromUtf8(c.remark));
        EXPECT_EQ(f->isModified(), c.modified);
    }
    f->Btn_Save->click();
    EXPECT_EQ(stored().deliveries[0].cells.value(u"REMARK_SP"_s), u"슬럼프 재시험\n"_s);
}

// The photo dialog in folder mode: a lot without a photo gets one (stored under its own code, recorded at once, the
// form's lot row following); reopened it shows it; deleted, the file goes. The first lot's photo is shared with the
// issued record's pasted lot: deleting it there clears the lot but keeps the file.
TEST_P(ProductCheckPrintForm, LotPhotoDialogInFolderMode)
{
    auto* f = open("QCD_0001_01");
    EXPECT_TRUE(f->IMAGEPATH_Btn->isVisibleTo(f));
    const QString folder = ExePath + u"DATA/PHOTO/"_s;
    QcGridModel& a = *f->in_a_gr->model();
    a.setCurrentCell(Grid_ColByName(a, u"LOT_NO"_s), 2);
    const QString lot2 = f->day().deliveries[0].lots[1].cells.value(u"LOT_IN_CD"_s);
    ASSERT_FALSE(lot2.isEmpty());
    const auto savedChooser = TFQCD_0001_01_Picture::ChooseFile;
    TFQCD_0001_01_Picture::ChooseFile = [](QWidget*) { return photoSource(); };
    QString seenName;
    bool seenPicture = false;
    std::function<void(TFQCD_0001_01_Picture&)> act;
    answers.dialogs([&](QDialog* d) {
        auto* p = qobject_cast<TFQCD_0001_01_Picture*>(d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return int(QDialog::Rejected);
        EXPECT_EQ(p->windowTitle(), u"사진대지등록"_s);
        p->FormShow();
        seenName = p->IMAGEPATH_Label->text();
        seenPicture = p->hasPicture();
        act(*p);
        return int(QDialog::Accepted);
    });

    act = [&](TFQCD_0001_01_Picture& p) {
        p.Lot_Add_Btn->click();
        p.Btn_Save2->click();
        p.resize(640, 520);
        qctest::grab(&p, "product-check-photo");
    };
    f->IMAGEPATH_Btn->click();
    EXPECT_TRUE(seenName.isEmpty());
    EXPECT_FALSE(seenPicture);
    const QString name = lot2 + u".jpg"_s;
    QFile copy(folder + name), original(photoSource());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
    EXPECT_EQ(stored().deliveries[0].lots[1].cells.value(u"IMAGEPATH"_s), name);
    EXPECT_EQ(Grid_GetCellByCol(a, u"IMAGEPATH"_s, 2), name);
    EXPECT_FALSE(f->isModified()); // recorded by the dialog, not an edit waiting for a save

    act = [](TFQCD_0001_01_Picture& p) { p.Btn_Delete->click(); };
    f->IMAGEPATH_Btn->click();
    EXPECT_EQ(seenName, name);
    EXPECT_TRUE(seenPicture);
    EXPECT_FALSE(QFile::exists(folder + name));
    EXPECT_TRUE(stored().deliveries[0].lots[1].cells.value(u"IMAGEPATH"_s).isEmpty());

    // The shared photo of lot 1.
    a.setCurrentCell(Grid_ColByName(a, u"LOT_NO"_s), 1);
    f->IMAGEPATH_Btn->click();
    EXPECT_EQ(seenName, kDemoPhoto);
    EXPECT_TRUE(seenPicture);
    EXPECT_TRUE(stored().deliveries[0].lots[0].cells.value(u"IMAGEPATH"_s).isEmpty());
    EXPECT_TRUE(QFile::exists(folder + kDemoPhoto));
    EXPECT_EQ(stored(u"제품외부"_s).deliveries[0].lots[0].cells.value(u"IMAGEPATH"_s), kDemoPhoto);

    // Without a folder option the dialog does not open.
    raw->exec(u"UPDATE BSCONFIG_SITE SET CFG_VAL = '미설정' WHERE CFG_CD = '0000000245'"_s);
    MessageBox::clear();
    seenName = u"-"_s;
    f->IMAGEPATH_Btn->click();
    EXPECT_EQ(seenName, u"-"_s);
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{u"파일저장 폴더가 지정되지 않았습니다!\n\r관리자에게 문의하십시오."_s});
    TFQCD_0001_01_Picture::ChooseFile = savedChooser;
}

} // namespace productprinttest

using namespace productprinttest;

QC_INSTANTIATE_DB_SUITE(ProductCheckPrintForm);

} // namespace shipping_product_check_print_form_test
