/*
 * Follows the stored print layouts from the read that creates them, through the editor and its
 * save procedure, to the site's seal, the approval boxes and the printers' INI files. The fixture
 * creates three layouts, then hands the database to the global data module and keeps a plain
 * pointer, so forms and test queries see the same data. Editor tests open the form, type into its
 * grid, save and compare the stored rows. The approval box test and the INI tests need no database
 * and stand outside the fixture.
 */
#include "lookups/core/PrintLayouts.h"
#include "common/DataModuleTest.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "lookups/TFB_PRINT_IN.h"
#include "lookups/TFB_STAMP_IN.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/ProcCall.h"
#include "report/core/PrintSettings.h"
#include "widgets/QcGrid.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace lookups_print_layouts_test {

namespace {

const QString D = "000000000";
const QString S = "00001";

// Gives the encoded bytes of a plain picture. The tests compare seals by these bytes and not by
// pixels, so a stored seal has to come back unchanged.
QByteArray jpegOf(const QColor& color, const QSize& size = {60, 40})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

class PrintLayoutsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerPrintProcedures();
        db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES (?, ?, '본사공장')", {D, S});
        // Two of the names contain "레미콘" and the third does not, so the tests can tell the layouts
        // the editor lists from one it leaves out.
        for (const char* name : {"레미콘시방배합표", "레미콘판넬기록자료관리", "잔골재인수검사"})
            readPrintLayout(*db, D, S, name);
        // From here on the data module owns the database. raw stays usable until TearDown destroys
        // the module.
        raw = qctest::installDataModule(std::move(db));
    }
    void TearDown() override
    {
        // The form goes first, while the data module it works through still exists.
        delete form;
        form = nullptr;
        TERPSetData::destroy();
        MessageBox::clear();
    }
    qcdb::RowSet layout(const QString& name)
    {
        return raw->select("SELECT * FROM QM_PR WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRINT_NM = ?", {D, S, name});
    }
    // The site codes are set before show(), because the tests expect a filled grid right after it.
    // The fixture remembers just the latest editor for TearDown, so a test that opens a second one
    // has to delete the first itself.
    TFB_PRINT_IN* openEditor()
    {
        auto* f = new TFB_PRINT_IN;
        f->MyBuMunCode = D;
        f->MySubsiteCd = S;
        f->show();
        form = f;
        return f;
    }
    // A typed value as the grid writes it after validation.
    void type(TFB_PRINT_IN* f, const QString& col, int row, const QString& v)
    {
        QcGridModel& g = *f->a_gr->model();
        g.setCellText(Grid_ColByName(g, col), row, v);
        // The signal is sent by hand once the text is in place, so a listener reads the new value.
        // cellValidate() is not run on this path.
        emit f->a_gr->cellChanged(Grid_ColByName(g, col), row);
    }
    qcdb::QcDatabase* raw = nullptr;
    QWidget* form = nullptr;
};

TEST_P(PrintLayoutsTest, FirstPrintCreatesTheRowThatTheEditorListsWhenItIsAReadyMixReport)
{
    const qcdb::RowSet r = layout("레미콘시방배합표");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, "UPRINT_NM"), "레미콘시방배합표");
    EXPECT_EQ(r.text(0, "DPRINT_NM"), "레미콘시방배합표");
    EXPECT_EQ(r.text(0, "DECIDE_COUNT"), "");
    EXPECT_EQ(r.text(0, "ORDNO"), "0");
    // The same name in another site gets the same code from the catalogue.
    EXPECT_EQ(readPrintLayout(*raw, D, "00002", "레미콘시방배합표").text(0, "PRINT_CD"), r.text(0, "PRINT_CD"));

    TFB_PRINT_IN* f = openEditor();
    const QcGridModel& g = *f->a_gr->model();
    ASSERT_EQ(g.rowCount(), 3); // captions, then the two "레미콘" layouts by display name
    EXPECT_EQ(Grid_GetCellByCol(g, "양식명", 1), "레미콘시방배합표");
    EXPECT_EQ(Grid_GetCellByCol(g, "양식명", 2), "레미콘판넬기록자료관리");
    EXPECT_TRUE(f->hasStamp());
    EXPECT_FALSE(f->stampBtn->isHidden());
    // The code stays in the grid at width 0, out of the user's sight, because the save document
    // carries it as <PRINT_CD> to name the layout.
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "PRINT_CD")), 0);
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "양식번호")), 200);
    EXPECT_FALSE(f->a_gr->cellEditable(Grid_ColByName(g, "양식명"), 1));
}

TEST_P(PrintLayoutsTest, SaveWritesTheChangedRowsAndClearsEmptiedCells)
{
    // The second layout needs a form number beforehand, or emptying its cell would prove nothing.
    raw->exec("UPDATE QM_PR SET FORM_NO = 'QP-01' WHERE PRINT_NM = '레미콘판넬기록자료관리'");
    TFB_PRINT_IN* f = openEditor();
    type(f, "성적서제목", 1, "시방 배합표");
    type(f, "결재칸수", 1, "3");
    type(f, "결재1", 1, "담당");
    type(f, "결재2", 1, "팀장");
    type(f, "양식번호", 2, ""); // emptied
    f->ComboBox1->setCurrentText("결재일아래");
    EXPECT_EQ(f->Edit1->text(), "결재일아래");
    // Writes the text of Edit1 into the chosen column of both listed rows. This is why the second
    // layout gets the date type too, although only its form number was typed.
    f->SpeedButton4Click();
    ASSERT_TRUE(f->SpeedButton3Click());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    const qcdb::RowSet a = layout("레미콘시방배합표");
    EXPECT_EQ(a.text(0, "UPRINT_NM"), "시방 배합표");
    EXPECT_EQ(a.text(0, "DECIDE_COUNT"), "3");
    EXPECT_EQ(a.text(0, "DECIDE2"), "팀장");
    EXPECT_EQ(a.text(0, "DECIDE_DATE"), "결재일아래");
    const qcdb::RowSet b = layout("레미콘판넬기록자료관리");
    EXPECT_EQ(b.text(0, "FORM_NO"), "");
    EXPECT_EQ(b.text(0, "DECIDE_DATE"), "결재일아래");
    EXPECT_EQ(b.text(0, "UPRINT_NM"), "레미콘판넬기록자료관리");
    // Layouts outside the list are not touched.
    EXPECT_EQ(layout("잔골재인수검사").text(0, "DECIDE_DATE"), "");
}

TEST_P(PrintLayoutsTest, TheSaveDocumentHoldsOneRecordPerChangedRowAndTheCallOnlyItsTwoParameters)
{
    // Wrap the procedure to see how it is called.
    const qcdb::ProcFn real = *qcdb::ProcRegistry::find("QM_PR_UDT_01");
    QStringList extras;
    // The wrapper replaces the procedure in the global registry and refers to locals of this test,
    // so the real one has to be put back before the test returns.
    qcdb::ProcRegistry::add("QM_PR_UDT_01", [&](qcdb::ProcContext& ctx) {
        // Unwanted parameters are collected, not asserted here, so the failure message at the end
        // can name them together.
        for (const char* name : {"@RS_ERROR", "@RS_MSG", "@AS_BuMunCode", "@AS_SUBSITE_CD"})
            if (ctx.has(name))
                extras << name;
        EXPECT_TRUE(ctx.has("@MYXML"));
        return real(ctx);
    });
    // Reads back the document that the save leaves in XmlPath and counts its records and keys:
    // {"1", "1"} is one filled record, {"1", "0"} one record without a key. Latin-1 will do, since
    // only ASCII tags are counted.
    auto records = [] {
        QFile f(XmlPath + "QM_PR.xml");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        return QStringList{QString::number(text.count("<ROW>")), QString::number(text.count("<PRINT_CD>"))};
    };

    TFB_PRINT_IN* f = openEditor();
    type(f, "성적서제목", 2, "판넬 기록");
    ASSERT_TRUE(f->SpeedButton3Click());
    EXPECT_EQ(records(), (QStringList{"1", "1"})); // the changed row alone, no empty record before it
    EXPECT_EQ(layout("레미콘판넬기록자료관리").text(0, "UPRINT_NM"), "판넬 기록");

    type(f, "성적서제목", 1, "시방 배합표");
    ASSERT_TRUE(f->SpeedButton3Click());
    // Row 2 keeps its changed mark after the first save succeeded, so it goes out again together
    // with row 1 and the count is two.
    EXPECT_EQ(records(), (QStringList{"2", "2"}));

    TFB_PRINT_IN* fresh = openEditor();
    // openEditor() has already pointed form at the new editor, so TearDown no longer knows the old
    // one and it is deleted here. The new editor starts with no changed rows.
    delete f;
    ASSERT_TRUE(fresh->SpeedButton3Click());
    EXPECT_EQ(records(), (QStringList{"1", "0"})); // nothing changed: one empty record
    EXPECT_TRUE(extras.isEmpty()) << extras.join(' ').toStdString();
    qcdb::ProcRegistry::add("QM_PR_UDT_01", real);
}

TEST_P(PrintLayoutsTest, ARefusedSaveIsShownAndWritesNothing)
{
    TFB_PRINT_IN* f = openEditor();
    QcGridModel& g = *f->a_gr->model();
    const int countCol = Grid_ColByName(g, "결재칸수");
    // The editor refuses a count above five.
    QString typed = "7";
    EXPECT_FALSE(f->a_gr->cellValidate(countCol, 1, typed));
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kDecideCountMessage});
    MessageBox::clear();
    f->ComboBox1->setCurrentText("결재칸수");
    f->Edit1->setText("9");
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kDecideCountMessage});
    // The bulk change keeps to the same limit of five: 9 is refused before a cell is written, so
    // no row is marked as changed.
    EXPECT_TRUE(g.changedRows().isEmpty());
    MessageBox::clear();

    // A document that reaches the procedure anyway: the procedure refuses it, the form says so.
    // The second row's layout has gone meanwhile: the first row is not written either.
    type(f, "성적서제목", 1, "새 제목");
    type(f, "성적서제목", 2, "다른 제목");
    const qcdb::RowSet before = layout("레미콘시방배합표");
    // Done behind the open editor, whose grid still holds the old code. The procedure then gets a
    // key that matches no row.
    raw->exec("UPDATE QM_PR SET PRINT_CD = 'GONE' WHERE PRINT_NM = '레미콘판넬기록자료관리'");
    EXPECT_FALSE(f->SpeedButton3Click());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("찾을 수 없습니다")) << MessageBox::shownTexts()[0].toStdString();
    EXPECT_EQ(layout("레미콘시방배합표").text(0, "UPRINT_NM"), before.text(0, "UPRINT_NM"));
    EXPECT_TRUE(g.changedMark(1)); // kept for another try
}

TEST_P(PrintLayoutsTest, BulkChangeNeedsAnItem)
{
    TFB_PRINT_IN* f = openEditor();
    // Index -1 means that no item is chosen, so there is no column to write to.
    f->ComboBox1->setCurrentIndex(-1);
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"유형을 먼저 선택하고 작업하세요!"});
    f->ComboBox1->setCurrentText("결재일없음");
    f->SpeedButton4Click();
    // Rows 1 and 2 are the data rows; row 0 holds the captions and must not be marked.
    EXPECT_EQ(f->a_gr->model()->changedRows(), (QList<int>{1, 2}));
}

TEST(PrintApprovals, TitlesComeFromTheLayoutOrFromTheApprovers)
{
    qcdb::RowSet layout;
    layout.columns = QStringList{"DECIDE_COUNT", "DECIDE1", "DECIDE2", "DECIDE3", "DECIDE4", "DECIDE5"};
    // The count has a leading blank, which must not keep it from being read as 3.
    layout.rows = {QVariantList{" 3", "담당", "검토", "승인", "X", "Y"}};
    // An approver is written as title/staff code, so "B/2" gives title B and code 2. As soon as
    // approvers are given, the layout's titles are not mixed in, and a box without an approver
    // stays empty. A single empty entry means no boxes at all. An entry without a slash, such as
    // "작성", gives neither title nor code but keeps its place, so "C/7" stays in the second box.
    struct Case
    {
        QStringList approvers;
        int count;
        QStringList titles; // first three
        QStringList codes;
    } cases[] = {
        {{}, 3, {"담당", "검토", "승인"}, {"", "", ""}},
        {{"A/1", "B/2"}, 3, {"A", "B", ""}, {"1", "2", ""}},
        {{""}, 0, {"", "", ""}, {"", "", ""}},
        {{"작성", "C/7"}, 3, {"", "C", ""}, {"", "7", ""}},
    };
    for (const Case& c : cases) {
        const ApprovalBoxes b = approvalBoxes(layout, c.approvers);
        EXPECT_EQ(b.count, c.count) << c.approvers.join(",").toStdString();
        EXPECT_EQ(b.titles.mid(0, 3), c.titles) << c.approvers.join(",").toStdString();
        EXPECT_EQ(b.staffCodes.mid(0, 3), c.codes);
        // The list is ten long whatever the count, so indexes 0 to 9 can be read even when there
        // are no boxes.
        EXPECT_EQ(b.titles.size(), 10);
    }
    layout.rows = {QVariantList{"다섯", "a", "b", "c", "d", "e"}};
    // A count that is not a number means no boxes and raises no error.
    EXPECT_EQ(approvalBoxes(layout, {}).count, 0);
}

TEST_P(PrintLayoutsTest, StampSaveChecksNumbersAndWritesEverythingTogether)
{
    const QString panelCd = layout("레미콘판넬기록자료관리").text(0, "PRINT_CD");
    const QString mixCd = layout("레미콘시방배합표").text(0, "PRINT_CD");
    StampSave s;
    s.storeImage = true;
    s.jpeg = jpegOf(Qt::red);
    s.height = "2.5";
    s.width = "3";
    s.top = "abc";
    EXPECT_EQ(saveStampSettings(*raw, D, S, panelCd, s), "위쪽여백(cm)에는 숫자를 입력하세요!");
    s.top = "1.5";
    s.width = "-1";
    // -1 is a number, so it gets a different message from "abc": one speaks of a missing number,
    // the other of the range from 0 up.
    EXPECT_EQ(saveStampSettings(*raw, D, S, panelCd, s), "가로크기(cm)에는 0 이상의 숫자를 입력하세요!");
    // The picture and the height were valid in both refused saves and still must not be stored,
    // nor may the layout be flagged. One bad number holds back the whole save.
    EXPECT_TRUE(readSiteStamp(*raw, D, S).image.isEmpty());
    EXPECT_EQ(layout("레미콘판넬기록자료관리").text(0, "FSTAMPYN"), "");

    // Blanks around a number are dropped and an empty cell counts as 0, so " 3 " is stored as 3
    // and the empty left margin as 0.
    s.width = " 3 ";
    s.left = "";
    s.siteShift = "0.7";
    EXPECT_EQ(saveStampSettings(*raw, D, S, panelCd, s), "");
    const SiteStamp site = readSiteStamp(*raw, D, S);
    EXPECT_EQ(site.image, s.jpeg);
    EXPECT_EQ(site.height, "2.5");
    EXPECT_EQ(site.width, "3");
    const LayoutStamp ls = readLayoutStamp(*raw, D, S, panelCd);
    EXPECT_EQ(ls.top, "1.5");
    EXPECT_EQ(ls.left, "0");
    EXPECT_EQ(ls.siteShift, "0.7");
    const qcdb::RowSet r = layout("레미콘판넬기록자료관리");
    EXPECT_EQ(r.text(0, "FSTAMPYN"), "Y");
    // One typed shift serves more than one column: here it is found in FTEL_LEFT, while the dialog
    // test below shows what is stored in FSITENM_LEFT.
    EXPECT_DOUBLE_EQ(r.value(0, "FTEL_LEFT").toDouble(), 0.7);
    // Without allLayouts the flag is set on the layout named by its code and not on its
    // neighbours.
    EXPECT_EQ(layout("레미콘시방배합표").text(0, "FSTAMPYN"), "");

    // Every layout of the site; the seal stays when no new one is chosen.
    StampSave all;
    all.allLayouts = true;
    all.top = "4";
    EXPECT_EQ(saveStampSettings(*raw, D, S, mixCd, all), "");
    EXPECT_EQ(readSiteStamp(*raw, D, S).image, s.jpeg);
    // A site size of 0 reads back as an empty text, whereas the layout's left margin above reads
    // back as "0".
    EXPECT_EQ(readSiteStamp(*raw, D, S).height, ""); // empty cells write 0
    // The third name is a layout that the editor does not list; a save for the whole site reaches
    // it as well.
    for (const char* name : {"레미콘시방배합표", "레미콘판넬기록자료관리", "잔골재인수검사"}) {
        EXPECT_EQ(layout(name).text(0, "FSTAMPYN"), "Y") << name;
        EXPECT_EQ(readLayoutStamp(*raw, D, S, layout(name).text(0, "PRINT_CD")).top, "4");
    }
}

TEST_P(PrintLayoutsTest, StampDialogKeepsADeletedSealDeleted)
{
    const QString panelCd = layout("레미콘판넬기록자료관리").text(0, "PRINT_CD");
    // Only the height is set, so the dialog has to show "2" for it and an empty cell for the
    // width.
    raw->exec("UPDATE bsSUBSITE SET FSTAMP_IMG = ?, FSTAMP_H = 2 WHERE 부문코드 = ? AND SUBSITE_CD = ?",
              {jpegOf(Qt::blue), D, S});
    raw->exec("UPDATE QM_PR SET FSTAMP_TOP = 1.25, FSITENM_LEFT = 0.5 WHERE PRINT_CD = ?", {panelCd});
    const QString png = qctest::tempDir() + "/seal.png";
    QImage seal(50, 50, QImage::Format_RGB32);
    seal.fill(Qt::red);
    ASSERT_TRUE(seal.save(png));

    auto* dlg = new TFB_STAMP_IN;
    form = dlg;
    dlg->MyBuMunCode = D;
    dlg->MySubsiteCd = S;
    // The layout's code goes in before show(), because both grids and the picture are expected to
    // be loaded right after it.
    dlg->PRINT_CD->setText(panelCd);
    dlg->show();
    const QcGridModel& a = *dlg->a_gr->model();
    const QcGridModel& b = *dlg->b_gr->model();
    EXPECT_EQ(Grid_GetCellByCol(a, "높이", 1), "2");
    EXPECT_EQ(Grid_GetCellByCol(a, "넓이", 1), "");
    // Here a value is found by its column and by the row captioned "여백", not by a fixed row
    // number.
    EXPECT_EQ(Grid_GetCellByRow(b, Grid_ColByName(b, "도장위"), "여백"), "1.25");
    EXPECT_EQ(Grid_GetCellByRow(b, Grid_ColByName(b, "사업장관련"), "여백"), "0.5");
    EXPECT_FALSE(dlg->StampImage->isHidden());
    EXPECT_FALSE(dlg->a_gr->cellEditable(Grid_ColByName(a, "데이타"), 1));
    EXPECT_TRUE(dlg->a_gr->cellEditable(Grid_ColByName(a, "넓이"), 1));

    EXPECT_FALSE(dlg->loadPicture(qctest::tempDir() + "/missing.jpg"));
    // Clears what the failed load may have shown, so that the first message found below is the
    // question about deleting.
    MessageBox::clear();
    ASSERT_TRUE(dlg->loadPicture(png));
    // The answer is queued before the click, because the question is asked and answered inside
    // testbtnClick().
    MessageBox::presetAnswers({MessageBox::Yes});
    dlg->testbtnClick();
    EXPECT_EQ(MessageBox::shown().value(0).caption, "날인삭제");
    EXPECT_TRUE(readSiteStamp(*raw, D, S).image.isEmpty()); // at once
    EXPECT_TRUE(dlg->StampImage->isHidden());
    // A picture was loaded before the deletion. This save must not write it back, although it
    // still flags the layout as stamped.
    EXPECT_TRUE(dlg->SpeedButton3Click());
    EXPECT_TRUE(readSiteStamp(*raw, D, S).image.isEmpty());
    EXPECT_EQ(layout("레미콘판넬기록자료관리").text(0, "FSTAMPYN"), "Y");

    // A converted picture is stored as JPEG.
    ASSERT_TRUE(dlg->loadPicture(png));
    EXPECT_TRUE(dlg->SpeedButton3Click());
    const QByteArray stored = readSiteStamp(*raw, D, S).image;
    // A JPEG stream begins with the bytes FF D8, so this tells the converted data from the PNG
    // file that was loaded.
    EXPECT_TRUE(stored.startsWith("\xFF\xD8")) << "JPEG data";
}

// Covers the TEST_P cases above. The plain TEST cases run once, whatever the backends.
QC_INSTANTIATE_DB_SUITE(PrintLayoutsTest);

TEST(PrintIniFiles, PrIniIsWrittenWithItsKoreanSectionsAndReadByThePrinters)
{
    const QString file = qctest::tempDir() + "/pr_ini_test/PR.INI";
    QDir().mkpath(qctest::tempDir() + "/pr_ini_test");
    QFile::remove(file);
    // A missing file reads as empty values and is not an error.
    EXPECT_EQ(readPrIniValues(file).top, "");
    ASSERT_TRUE(writePrIniValues(file, {"Office Printer", "0", "12", "Letter"}));
    const IniFile ini(file);
    EXPECT_EQ(ini.readString("프린터설정", "프린터"), "Office Printer");
    EXPECT_EQ(ini.readString("여백", "위"), "0");
    EXPECT_EQ(ini.readString("여백", "좌"), "12");
    EXPECT_EQ(ini.readString("용지", "용지"), "Letter");
    // Two readers work on the same file: this one gives the texts as they were stored, while
    // readPrIni() gives the numbers used for printing, with its own replacement for a top margin
    // of 0.
    const PrIniValues back = readPrIniValues(file);
    EXPECT_EQ(back.printer, "Office Printer");
    EXPECT_EQ(back.left, "12");
    const PrIniSettings used = readPrIni(file);
    EXPECT_EQ(used.topMm, 25); // 0 prints with 25 mm
    EXPECT_EQ(used.leftMm, 12);
    EXPECT_EQ(used.paper, "Letter");
}

TEST(PrintIniFiles, ExternalOptionsDefaultsAndTexts)
{
    const QString file = qctest::tempDir() + "/ext_opts/" + kExternalIniName;
    QDir().mkpath(qctest::tempDir() + "/ext_opts");
    QFile::remove(file);
    const QDate today(2026, 3, 15);
    // The current day is passed in, so the default send date can be checked whatever day the test
    // runs.
    ExternalPrintOptions o = loadExternalPrintOptions(file, today);
    EXPECT_EQ(o.mode, 0);
    EXPECT_EQ(o.sendDate, today);
    EXPECT_EQ(o.recipient, "");

    IniFile ini(file);
    // Neither 5 nor the date below is usable: the modes tested are 0 and 1, and dates are stored
    // as yyyy-MM-dd. Both values fall back to the defaults of a missing file.
    ini.writeInteger("출력방식", "출력방식", 5);
    ini.writeString("발송일자", "발송일자", "15/03/2026");
    o = loadExternalPrintOptions(file, today);
    EXPECT_EQ(o.mode, 0);
    EXPECT_EQ(o.sendDate, today);

    o = {0, QDate(2026, 4, 1), "(주)한양 귀하", "홍길동"};
    // Mode 0 puts a label before each value. Mode 1 gives the bare recipient and confirmer, while
    // the date keeps a shorter label. Tag 1 in mode 0 changes the confirmer's text alone, with 20
    // blanks between label and name.
    struct Case
    {
        int mode, tag;
        const char* recipient;
        const char* date;
        QString confirmer;
    } cases[] = {
        {0, 0, "수    신 : (주)한양 귀하", "발송일자 : 2026-04-01", "확 인 자 : 홍길동"},
        {0, 1, "수    신 : (주)한양 귀하", "발송일자 : 2026-04-01",
         "확인 confirmation : " + QString(20, ' ') + "홍길동"},
        {1, 0, "(주)한양 귀하", "발송일 : 2026-04-01", "홍길동"},
    };
    for (const Case& c : cases) {
        o.mode = c.mode;
        const ExternalPrintTexts t = externalPrintTexts(o, c.tag);
        EXPECT_EQ(t.recipient, c.recipient);
        EXPECT_EQ(t.sendDate, c.date);
        EXPECT_EQ(t.confirmer, c.confirmer);
    }
}

} // namespace

} // namespace lookups_print_layouts_test
