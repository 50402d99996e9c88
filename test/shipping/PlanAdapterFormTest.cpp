// The QC day plan's import buttons through a site adapter: the site's option value chooses it, the form asks the
// adapter's questions (replace the stored day? the access code; which workbook?) and the merged rows wait unsaved.
#include "../mixdesign/core/WorkbookFixture.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/TFPW.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/dayplan/core/PlanSettings.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shipping_plan_adapter_form_test {

namespace {

// Bound as 부문코드 and SUBSITE_CD in the seeded rows and passed to the form by open(); the two must
// agree or the form would not find the seeded day.
const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001");

// The cases share process-wide state: the RecordForm::Today and OpenDialog1 hooks and the plan
// settings file. SetUp saves the hooks and removes the file, TearDown puts the hooks back, so a
// case starts without the settings of the one before.
class PlanAdapterForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerDayPlanProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec("INSERT INTO QM_QCC_0007 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, AYN, SERKE_NO) VALUES (?, ?, "
                "'1-52P', 'P1', 'Y', 'REF-1')",
                {kD, kS});
        // A counter is added only where its program code is missing, so a row that already exists
        // is neither doubled nor reset. The code is bound twice, once for the new row and once for
        // the check.
        for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
            db.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) SELECT ?, '', '', '0' "
                    "WHERE NOT EXISTS (SELECT 1 FROM BSSEQUENCE WHERE PROG_CD = ?)",
                    {QString::fromLatin1(prog), QString::fromLatin1(prog)});
        db.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SERKE_NO) VALUES (?, ?, '1-52P', "
                "'D1', 'REF-1')",
                {kD, kS});
        // SERKE_CD '12' is what the vendor files carry as their mix code; an imported row with 12
        // is expected to come out with the BEAHAPBI of this row, 25-24-150.
        db.exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                "BEAHAPBI, KIND) VALUES (?, ?, '1-52P', 'D1', 'D112', 'REF-1', '12', '25-24-150', '시방배합')",
                {kD, kS});
        // The day as stored before the import: one row the vendor's file replaces.
        db.exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_NM, "
                "SERKE_NO, SERKE_CD, BEAHAPBI, ORD_QT, ORDOUT_QT) VALUES (?, ?, '1-52P', '2026-03-10', 'OLD1', 'N', "
                "'1', '옛거래처', 'REF-1', '12', '25-24-150', '9', '9')",
                {kD, kS});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_today = RecordForm::Today;
        // The stored row, the name 20260310.dat and the count in stored() all rest on this day;
        // with the real clock the form would open on another one.
        RecordForm::Today = [] { return QDate(2026, 3, 10); };
        // The workbook case installs a lambda that refers to its own local variables, so the saved
        // hook must be back before a later case can call it.
        m_open = TFQCC_0001_03::OpenDialog1;
        // One folder for each test parameter, emptied first, so files left by an earlier run
        // cannot be imported.
        folder = qctest::tempDir() + "/vendor-" + QString::fromStdString(GetParam()) + "/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + "tship/qc");
        QFile::remove(shipping::PlanSettings::defaultFileName());
    }
    void TearDown() override
    {
        TFQCC_0001_03::OpenDialog1 = m_open;
        RecordForm::Today = m_today;
        FormFixture::TearDown();
    }
    TFQCC_0001_03* open() { return openForm<TFQCC_0001_03>("QCC_0001_03", "레미콘출하예정표", kD, kS); }
    TFQCC_0001_03* form() const { return static_cast<TFQCC_0001_03*>(m_form); }
    QcGridModel& plan() const { return *form()->b_gr->model(); }
    // Reads the grid, not the database, so unsaved rows count too. Row 0 is the header, hence the
    // start at 1.
    QStringList customers() const
    {
        QStringList out;
        for (int r = 1; r < plan().rowCount(); ++r)
            out << Grid_GetCellByCol(plan(), QStringLiteral("CUST_NM"), r);
        return out;
    }
    // Counts what the database holds for the day; compared with customers() it tells stored rows
    // from waiting ones.
    int stored() const
    {
        return raw->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS WHERE ORD_DT = '2026-03-10'").toInt();
    }
    // The access code typed into the password prompt (its OK), or the prompt cancelled.
    void typePassword(const std::optional<QString>& text)
    {
        // Must be called before the click that raises the prompt. The text is captured by value
        // because the handler runs after this method has returned.
        answers.dialogs([text](QDialog* d) {
            auto* pw = qobject_cast<TFPW*>(d);
            EXPECT_TRUE(pw);
            // EXPECT_TRUE does not stop the handler, so another kind of dialog is rejected here
            // before pw is dereferenced.
            if (!pw || !text)
                return int(QDialog::Rejected);
            EXPECT_EQ(pw->windowTitle(), QStringLiteral("암호입력"));
            pw->Password->setText(*text);
            return int(QDialog::Accepted);
        });
    }

    std::function<QDate()> m_today;
    std::function<QString(QWidget*, const QString&)> m_open;
    QString folder;
};

// The width counts CP949 bytes, where a Hangul syllable takes two: "가나건설 본사" is 13 bytes and gets
// 27 spaces for a width of 40. A text already wider comes back unpadded and would shift the fields
// after it.
QString pad(const QString& text, int width)
{
    return text + QString(width - int(qcdb::toCp949(text).size()), u' ');
}

// 토벤시멘트 on a stored day: a wrong code leaves the day as it was; the site's code deletes the stored rows and takes
// the file's, which wait unsaved.
TEST_P(PlanAdapterForm, FixedWidthFileReplacesTheStoredDayWithTheSitesAccessCode)
{
    IniFile ini(shipping::PlanSettings::defaultFileName());
    ini.writeString(shipping::PlanSettings::section(), "경로", "z:\\tship\\qc\\");
    ini.writeString(shipping::PlanSettings::section(), "삭제암호", "Code7");
    ini.writeString(shipping::PlanSettings::driveSection(), "Z", folder);
    QFile f(folder + "tship/qc/20260310.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each record is 40 + 40 + 5 + 10 + 6 + 6 = 107 bytes and a line end. The words "본사", "지점" and
    // "(주)" are there to be dropped by the import.
    for (const auto& [customer, site, qt] :
         {std::tuple{"가나건설 본사", "(주) 아파트현장", "6.5"}, std::tuple{"다라산업 지점", "(주) 공장", "12"}})
        f.write(qcdb::toCp949(pad(customer, 40) + pad(site, 40) + pad("12", 5) + pad("", 10) + pad(qt, 6) +
                              pad("0", 6) + "\r\n"));
    f.close();

    open();
    ASSERT_EQ(customers(), QStringList{"옛거래처"});
    form()->Lbl_ChulhaDataType->setText(QStringLiteral("토벤시멘트"));

    answers.boxes({MessageBox::Yes});
    // Differs from the stored code only in the case of its first letter, so the comparison has to
    // be case-sensitive.
    typePassword(QStringLiteral("code7"));
    form()->SpeedButton1->click();
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{"이전자료를 삭제후에 가져오시겠습니까?", "암호가 틀립니다."}));
    EXPECT_EQ(customers(), QStringList{"옛거래처"});
    EXPECT_EQ(stored(), 1);

    // Without this the two messages of the refused attempt would still be counted below.
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    typePassword(QStringLiteral("Code7"));
    form()->SpeedButton1->click();
    // The question, then what the import did.
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shownTexts()[0], "이전자료를 삭제후에 가져오시겠습니까?");
    const QStringList account = MessageBox::shownTexts()[1].split('\n');
    EXPECT_EQ(account.value(0), "출하예정표를 가져왔습니다: 추가 2건, 수정 0건. 저장해야 반영됩니다.");
    EXPECT_TRUE(account.contains("저장할 때 등록할 거래처: 가나건설, 다라산업")) << account.join('|').toStdString();
    // The old row has left the database before any save, while the two new ones are only in the
    // grid: 0 stored, 2 shown.
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(customers(), (QStringList{"가나건설", "다라산업"}));
    EXPECT_EQ(Grid_GetCellByCol(plan(), "FILD_NM", 1), "아파트현장");
    EXPECT_EQ(Grid_GetCellByCol(plan(), "BEAHAPBI", 2), "25-24-150");
    EXPECT_TRUE(form()->b_gr->isEnabled());
    EXPECT_TRUE(form()->isModified());

    qctest::grab(form(), "plan-adapter-fixed-width", {1300, 700});
}

// 피엘시멘트: the workbook the user picks (the dialog asked for "*.XLS"); cancelling it names no file.
TEST_P(PlanAdapterForm, WorkbookThePickedFileIsImportedAndACancelSaysSo)
{
    QString extension;
    QString chosen;
    // Captures by reference, so one hook serves both clicks: chosen is empty at first, which
    // stands for a cancel, and holds the workbook's path later.
    TFQCC_0001_03::OpenDialog1 = [&](QWidget*, const QString& ext) {
        extension = ext;
        return chosen;
    };
    open();
    form()->Lbl_ChulhaDataType->setText(QStringLiteral("피엘시멘트"));
    form()->SpeedButton1->click();
    EXPECT_EQ(extension, "*.XLS");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{" 파일을 찾을수가 없습니다."});
    EXPECT_EQ(customers(), QStringList{"옛거래처"});

    MessageBox::clear();
    chosen = writeWorkbook(folder + "day.xlsx", {{"거래처명", "현장명", "규격", "품목명", "지시수량", "출하수량"},
                                                 {"마바건설", "도로", "#12", "", "#8", "#2"}});
    // The other import button, which goes through the same adapter.
    form()->SpeedButton3->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts()[0].startsWith("출하예정표를 가져왔습니다: 추가 1건, 수정 0건."))
        << MessageBox::shownTexts()[0].toStdString();
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("저장할 때 등록할 거래처: 마바건설"));
    // Unlike the fixed-width import, this one asks nothing and keeps the stored row; the new row
    // follows it and takes the next ORD_NO, 2 after 1.
    EXPECT_EQ(customers(), (QStringList{"옛거래처", "마바건설"}));
    EXPECT_EQ(Grid_GetCellByCol(plan(), "ORD_NO", 2), "2");
    EXPECT_EQ(Grid_GetCellByCol(plan(), "ORDOUT_QT", 2), "2");
    EXPECT_EQ(stored(), 1); // nothing stored until the day is saved
}

QC_INSTANTIATE_DB_SUITE(PlanAdapterForm);

} // namespace

} // namespace shipping_plan_adapter_form_test
