/*
 * Runs the external print dialog on an INI file of its own in the temporary directory, without a
 * database. One test leaves the dialog by its cancel button and opens a second one on the same
 * file to see the values come back. The other compares the texts the dialog puts into report memos
 * with Tag 1 and with Tag 0. SetUp deletes the INI file, so the first dialog of a test starts from
 * defaults and a later one from what was stored.
 */
#include "common/TestDb.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "qcdb/core/IniFile.h"
#include "report/core/ReportObjects.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lookups_print_external_test {

namespace {

class PrintExternalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(qctest::tempDir() + "/ext_dialog");
        file = qctest::tempDir() + "/ext_dialog/" + kExternalIniName;
        QFile::remove(file);
    }
    // The file name and Tag go in before show(), because the tests read loaded values and mode
    // captions right after it.
    std::unique_ptr<TFB_PRINT_OUT> open(int tag)
    {
        auto dlg = std::make_unique<TFB_PRINT_OUT>();
        dlg->setIniFileName(file);
        dlg->Tag = tag;
        dlg->show();
        return dlg;
    }
    QString file;
};

TEST_F(PrintExternalTest, FirstUseThenCancelledValuesComeBack)
{
    {
        auto dlg = open(0);
        EXPECT_EQ(FB_PRINT_OUT, dlg.get());
        EXPECT_EQ(dlg->PrnTypeCombo->currentText(), "수신출력");
        EXPECT_EQ(dlg->DateTimePicker1->date(), QDate::currentDate());
        EXPECT_EQ(dlg->Edit1->text(), "");
        EXPECT_EQ(dlg->HerLabel->pos(), QPoint(16, 108));
        dlg->Edit1->setText("(주)한양 귀하");
        dlg->Edit2->setText("홍길동");
        dlg->DateTimePicker1->setDate(QDate(2026, 5, 4));
        dlg->PrnTypeCombo->setCurrentIndex(1);
        EXPECT_EQ(dlg->SusinLabel->text(), "메세지 1");
        EXPECT_EQ(dlg->HerLabel->text(), "메세지 2");
        dlg->BitBtn2->click(); // 취소 stores too
    }
    // Leaving the scope destroyed the dialog, and the global pointer to it went back to null with
    // it.
    EXPECT_EQ(FB_PRINT_OUT, nullptr);
    const IniFile ini(file);
    EXPECT_EQ(ini.readString("발송일자", "발송일자"), "2026-05-04");
    EXPECT_EQ(ini.readString("수신", "수신"), "(주)한양 귀하");
    EXPECT_EQ(ini.readInteger("출력방식", "출력방식"), 1);

    auto dlg = open(0);
    EXPECT_EQ(dlg->PrnTypeCombo->currentIndex(), 1);
    EXPECT_EQ(dlg->Edit2->text(), "홍길동");
    EXPECT_EQ(dlg->DateTimePicker1->date(), QDate(2026, 5, 4));
}

TEST_F(PrintExternalTest, ReportTextsFollowModeAndConfirmerSetting)
{
    auto dlg = open(1);
    EXPECT_EQ(dlg->windowTitle(), "외부성적서의 확인자설정");
    EXPECT_EQ(dlg->PrnTypeCombo->itemText(0), "확인출력");
    EXPECT_TRUE(dlg->Edit1->isHidden());
    EXPECT_EQ(dlg->HerLabel->text(), "확인");
    EXPECT_EQ(dlg->Edit2->pos(), QPoint(88, 56));
    dlg->Edit2->setText("김검사");
    dlg->BitBtn1->click();

    ReportMemo her;
    her.visible = false;
    her.text = "old";
    // Memos a report does not have are passed as null. The one given is made visible and its old
    // text replaced.
    dlg->SetSusinPrint(nullptr, nullptr, &her);
    EXPECT_TRUE(her.visible);
    EXPECT_EQ(her.text, "확인 confirmation : " + QString(20, ' ') + "김검사");

    auto normal = open(0);
    normal->PrnTypeCombo->setCurrentIndex(1);
    normal->Edit1->setText("");
    normal->DateTimePicker1->setDate(QDate(2026, 6, 30));
    ReportMemo susin, bday;
    susin.text = "x";
    normal->SetSusinPrint(&susin, &bday, nullptr);
    // An empty recipient has to overwrite the old "x", not leave it standing.
    EXPECT_EQ(susin.text, "");
    EXPECT_EQ(bday.text, "발송일 : 2026-06-30");
}

} // namespace

} // namespace lookups_print_external_test
