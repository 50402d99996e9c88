/*
 * Drives the print settings dialog and its trial prints, then reads back what they left in PR.INI,
 * in the recipient's INI file and in the QM_PR table. SetUp installs the test database as the data
 * module and points IniPath and ReportPath at folders under the temporary folder. A preview hook
 * records the page count of each report, and a dialog runner plays the user in the recipient
 * dialog. Hook, runner and data module outlive the fixture object unless they are undone, which
 * TearDown does after each test.
 */
#include "report/core/PrintSettings.h"
#include "common/DataModuleTest.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "lookups/GridPrint.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PrintLayouts.h"
#include "master/TFB_PRINT.h"
#include "qcdb/core/IniFile.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

namespace master_print_settings_test {

namespace {

class PrintSettingsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerPrintProcedures();
        // The database moves into the data module here, so the tests query it through raw, which
        // is not an owner and must not be used after TERPSetData::destroy().
        raw = qctest::installDataModule(std::move(db));
        IniPath = qctest::tempDir() + "/print_settings/";
        ReportPath = qctest::tempDir() + "/print_settings_reports/";
        // Values left in PR.INI by an earlier test would pass for values written by the dialog, so
        // the INI folder starts empty.
        QDir(IniPath).removeRecursively();
        QDir().mkpath(IniPath);
        QDir().mkpath(ReportPath);
        // The hook captures this, so it must be cleared before the fixture object goes.
        PrintPreview_SetHook([this](Report& r) { previews << int(r.preparedPages().size()); });
    }
    void TearDown() override
    {
        PrintPreview_SetHook({});
        TFB_PRINT::setDialogRunner({});
        TERPSetData::destroy();
    }
    // Opens the file anew on each call, so it sees what the dialog has just written.
    QString value(const char* section, const char* key) { return IniFile(IniPath + "PR.INI").readString(section, key); }
    qcdb::QcDatabase* raw = nullptr;
    QList<int> previews;
};

TEST_P(PrintSettingsTest, ClosingWritesTheFourValuesAsShown)
{
    {
        TFB_PRINT dlg;
        dlg.show();
        // Closing by reject is a saving path too: the keys checked below exist although nothing
        // was accepted.
        dlg.reject();
    }
    const IniFile ini(IniPath + "PR.INI");
    EXPECT_TRUE(ini.valueExists("프린터설정", "프린터"));
    EXPECT_TRUE(ini.valueExists("여백", "위"));
    EXPECT_TRUE(ini.valueExists("용지", "용지"));
    // An empty string is what the test expects for a left margin nobody typed; the existence
    // checks above cover the other keys.
    EXPECT_EQ(value("여백", "좌"), "");

    TFB_PRINT dlg;
    dlg.show();
    QcGridModel& g = *dlg.b_gr->model();
    EXPECT_EQ(g.cellText(0, 3), "용지설정");
    EXPECT_EQ(dlg.b_gr->editorKind(1, 3), GridEditor::ComboList);
    EXPECT_EQ(dlg.b_gr->editorKind(1, 1), GridEditor::Custom);
    EXPECT_EQ(dlg.SpinTop->maximum(), 30);
    EXPECT_EQ(dlg.SpinLeft->maximum(), 25);
    // Cells are addressed column first, then row: column 1 holds the values, rows 1 to 3 the top
    // margin, the left margin and the paper. A top margin of 0 comes back from readPrIni as 25,
    // while the left margin of 15 comes back unchanged.
    g.setCellText(1, 1, "0");
    g.setCellText(1, 2, "15");
    g.setCellText(1, 3, "Letter");
    dlg.accept();
    EXPECT_EQ(value("용지", "용지"), "Letter");
    const PrIniSettings used = readPrIni(IniPath + "PR.INI");
    EXPECT_EQ(used.topMm, 25);
    EXPECT_EQ(used.leftMm, 15);
    EXPECT_EQ(used.paper, "Letter");
}

TEST_P(PrintSettingsTest, TrialPrintsUseTheirOwnLayoutAndExternalCancelPrintsNothing)
{
    TFB_PRINT dlg;
    dlg.show();
    dlg.b_gr->model()->setCellText(1, 1, "12");
    int shown = 0;
    // The runner's return value is taken as the dialog's result, so this run is a cancel with a
    // recipient already typed.
    TFB_PRINT::setDialogRunner([&](TFB_PRINT_OUT& out) {
        ++shown;
        out.setIniFileName(IniPath + kExternalIniName);
        out.show();
        out.Edit1->setText("시험 수신");
        out.reject();
        return int(QDialog::Rejected);
    });
    dlg.SpeedButton5Click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(value("여백", "위"), "12"); // saved before the dialog
    EXPECT_EQ(IniFile(IniPath + kExternalIniName).readString("수신", "수신"), "시험 수신");
    // The cancelled print has made no layout row, so the one counted below comes from
    // SpeedButton2Click.
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_PR").toInt(), 0);

    // The template is not there: an empty preview, but the layout row is made.
    dlg.SpeedButton2Click();
    // One entry of 0 pages: the preview was reached once, with nothing to show.
    EXPECT_EQ(previews, QList<int>{0});
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_PR WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND "
                          "PRINT_NM = '잔골재인수검사'")
                  .toInt(),
              1);
}

TEST_P(PrintSettingsTest, ExternalTrialFillsTheTemplateTexts)
{
    // A small trial template with the objects the dialog relies on.
    Report t;
    // The memos susin, bday and Her start hidden and KulJea_Box starts shown, so the visibility
    // checked at the end must come from the print itself.
    ASSERT_TRUE(t.loadFromXml(R"(<report><page name="Page1" paper="A4">
        <band name="PageHeader1" kind="pageHeader" height="40mm">
          <memo name="Prn_Title" left="0" top="0" width="100mm" height="10mm">잔골재 인수검사</memo>
          <memo name="KulJea_Box" left="130mm" top="0" width="42mm" height="20mm" frame="all"/>
          <memo name="susin" left="0" top="20mm" width="80mm" height="6mm" visible="0"/>
          <memo name="bday" left="0" top="26mm" width="80mm" height="6mm" visible="0"/>
          <memo name="Her" left="0" top="32mm" width="80mm" height="6mm" visible="0"/>
        </band></page></report>)"));
    // The file name is the layout's PRINT_NM plus the extension; under another name the print
    // would not find it.
    ASSERT_TRUE(t.saveToFile(ReportPath + "잔골재인수검사.fr3"));

    TFB_PRINT dlg;
    dlg.show();
    TFB_PRINT::setDialogRunner([&](TFB_PRINT_OUT& out) {
        out.setIniFileName(IniPath + kExternalIniName);
        out.show();
        out.Edit1->setText("(주)한양");
        out.Edit2->setText("홍길동");
        out.accept();
        return int(QDialog::Accepted);
    });
    dlg.SpeedButton5Click();
    ASSERT_EQ(previews, QList<int>{1});
    // The typed recipient is put behind a fixed label, and the template's own title gives way to
    // the layout name with a blank before it.
    EXPECT_EQ(dlg.frxReport1.findMemo("susin")->text, "수    신 : (주)한양");
    EXPECT_TRUE(dlg.frxReport1.findMemo("Her")->visible);
    EXPECT_FALSE(dlg.frxReport1.findMemo("KulJea_Box")->visible);
    EXPECT_EQ(dlg.frxReport1.findMemo("Prn_Title")->text, " 잔골재인수검사");
}

QC_INSTANTIATE_DB_SUITE(PrintSettingsTest);

} // namespace

} // namespace master_print_settings_test
