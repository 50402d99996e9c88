// The dialogs that keep what was typed as they close, with no 확인 that saves (print settings, external-report
// options, the notice's "no more", a controller's transfer settings, the Excel column mapping): when their write
// fails (a settings folder that cannot be written, a database that refuses) the user is told once and the dialog stays
// open with what was typed; the user may still close it without keeping it; and once the write works again a close
// keeps it as before.
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "master/TFB_PRINT.h"
#include "mixdesign/convert/ExcelConvertDialog.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/table/PAS_QCG_0002_01_JUNSONG.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/TFQCNOTICE.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace shell_settings_save_fault_test {

using namespace Qt::StringLiterals;

namespace {

class SettingsSaveFault : public qctest::FormFixture
{
protected:
    void registerProcedures() override { registerMixDesignProcedures(); }
    void SetUp() override
    {
        FormFixture::SetUp();
        saved = {ExePath, IniPath, XmlPath};
        root = qctest::tempDir() + u"/settings_fault/"_s;
        QDir(root).removeRecursively();
        ExePath = root + u"exe/"_s;
        IniPath = root + u"ini/"_s;
        XmlPath = root + u"xml/"_s;
        for (const QString& dir : {ExePath, IniPath, XmlPath})
            QDir().mkpath(dir);
    }
    void TearDown() override
    {
        ExePath = saved[0];
        IniPath = saved[1];
        XmlPath = saved[2];
        FormFixture::TearDown();
    }
    // A file standing where the folder should be: nothing can be written there, not even by root. Undone by false.
    static void blockFolder(const QString& folder, bool blocked)
    {
        QDir(folder).removeRecursively();
        QFile::remove(QDir::cleanPath(folder));
        if (blocked)
            QFile(QDir::cleanPath(folder)).open(QIODevice::WriteOnly);
        else
            QDir().mkpath(folder);
    }
    template <class D> static D* context(D* d)
    {
        d->MyProgramId = u"QCG_0002_01"_s;
        d->MyModuleCd = u"QM"_s;
        d->MyProductCd = u"1-52P"_s;
        d->MyBuMunCode = u"000000000"_s;
        d->MySubsiteCd = u"00001"_s;
        return d;
    }
    static QString ini(const QString& file, const QString& section, const QString& key)
    {
        return IniFile(file).readString(section, key);
    }

    QStringList saved;
    QString root;
};

TEST_P(SettingsSaveFault, AFailedWriteOnCloseIsSaidOnceAndKeepsTheDialogOpenWithWhatWasTyped)
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    struct Case
    {
        const char* name;
        std::function<void(bool)> block;        // true: the write fails from now on; false: it works again
        std::function<QDialog*()> openAndType;  // shown and typed into as a user would
        std::function<QString(QDialog*)> typed; // what the dialog holds of the typing
        std::function<QString()> kept;          // what is saved of it
        QString value;
    };
    const Case cases[] = {
        {"print settings", [&](bool b) { blockFolder(IniPath, b); },
         [] {
             auto* d = new TFB_PRINT;
             d->show();
             d->b_gr->model()->setCellText(1, 3, u"Letter"_s);
             return d;
         },
         [](QDialog* d) { return static_cast<TFB_PRINT*>(d)->b_gr->model()->cellText(1, 3); },
         [] { return ini(IniPath + u"PR.INI"_s, u"용지"_s, u"용지"_s); }, u"Letter"_s},
        {"external report options", [&](bool b) { blockFolder(IniPath, b); },
         [] {
             auto* d = new TFB_PRINT_OUT;
             d->show();
             d->Edit1->setText(u"한결건설 현장소장"_s);
             return d;
         },
         [](QDialog* d) { return static_cast<TFB_PRINT_OUT*>(d)->Edit1->text(); },
         [] { return ini(IniPath + u"외부출력.INI"_s, u"수신"_s, u"수신"_s); }, u"한결건설 현장소장"_s},
        {"notice, no more", [&](bool b) { blockFolder(ExePath + u"INI/"_s, b); },
         [] {
             auto* d = new TFQCNOTICE;
             d->show();
             d->Check_NoMore->setChecked(true);
             return d;
         },
         [&](QDialog* d) { return static_cast<TFQCNOTICE*>(d)->Check_NoMore->isChecked() ? today : QString(); },
         [] { return ini(Notice_IniFileName(), u"창열림"_s, u"활성화"_s); }, today},
        {"controller transfer settings", [&](bool b) { blockFolder(IniPath, b); },
         [] {
             auto* d = context(new TFQCG_0002_01_JUNSONG);
             d->setTransferType(u"Tarvo표준"_s);
             d->setDesignNumber(u"2026-01"_s);
             d->show();
             QApplication::processEvents();
             d->SlumpKijunCombo->setCurrentIndex(2);
             return d;
         },
         [](QDialog* d) {
             return QString::number(static_cast<TFQCG_0002_01_JUNSONG*>(d)->SlumpKijunCombo->currentIndex());
         },
         [] { return ini(IniPath + u"배합비전송기준.ini"_s, u"전송기준"_s, u"슬럼프기준"_s); }, u"2"_s},
        {"Excel column mapping",
         [&](bool b) {
             // The table gone as a server that refuses every statement on it.
             if (b)
                 raw->exec(u"ALTER TABLE QM_QCG_0001_EXCELCONVERT RENAME TO QM_QCG_0001_EXCELCONVERT_GONE"_s);
             else
                 raw->exec(u"ALTER TABLE QM_QCG_0001_EXCELCONVERT_GONE RENAME TO QM_QCG_0001_EXCELCONVERT"_s);
         },
         [&] {
             auto* d = context(new TFQCG_0001_EXCELCONVERT(*raw));
             d->show();
             mixdesign::ExcelMapping m;
             m.set(u"설계코드"_s, u"코드"_s, 1);
             m.set(u"배합비"_s, u"배합비"_s, 2);
             d->setMapping(m);
             return d;
         },
         [](QDialog* d) { return static_cast<TFQCG_0001_EXCELCONVERT*>(d)->mapping().title(u"설계코드"_s); },
         [&] { return mixdesign::ExcelConvert_Load(*raw).title(u"설계코드"_s); }, u"코드"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(true);
        std::unique_ptr<QDialog> d(c.openAndType());
        MessageBox::clear();
        d->reject(); // 닫기, Escape or the window's close box
        ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join(u'|').toStdString();
        const MessageBox::Shown said = MessageBox::shown().first();
        EXPECT_EQ(said.caption, u"자료저장"_s);
        EXPECT_EQ(said.buttons, MessageBox::Buttons::YesNo);
        EXPECT_EQ(said.defaultAnswer, int(MessageBox::No));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(c.typed(d.get()), c.value);

        // Closing without keeping it is the user's choice.
        MessageBox::clear();
        MessageBox::presetAnswers({MessageBox::Yes});
        d->reject();
        EXPECT_EQ(MessageBox::shown().size(), 1);
        EXPECT_FALSE(d->isVisible());
        d.reset();
        c.block(false);
        EXPECT_NE(c.kept(), c.value) << "nothing of a failed write is kept";

        // The write works again: a close keeps what was typed, as it always did, without a word.
        d.reset(c.openAndType());
        MessageBox::clear();
        d->reject();
        EXPECT_TRUE(MessageBox::shown().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(c.kept(), c.value);
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(SettingsSaveFault);

} // namespace shell_settings_save_fault_test
