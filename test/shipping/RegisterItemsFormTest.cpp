// The register of specified items (지정사항등록) on the ERP stand-in, on SQLite, PostgreSQL and PostgreSQL through
// ODBC: an empty register made complete, older registers renamed, the option groups' stored values, a save round trip
// under the form's site, a failed save said once with the input kept, and the plan editor's button opening it.
#include "RegisterFormFixture.h"
#include "common/RecordingProgramHost.h"

#include "common/Shots.h"
#include "framework/core/RunState.h"
#include "shipping/erpplan/PAS_QCC_0001_02.h"
#include "shipping/register/PAS_QCC_0001_03_ERP_GIJUNGSAHANG.h"
#include "shipping/register/core/DesignatedItems.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace shipping_register_items_form_test {

using namespace registertest;

namespace {

class ItemsForm : public RegisterFormFixture
{
protected:
    TFQCC_0001_03_ERP_GIJUNGSAHANG* open(const QString& site = kS)
    {
        delete m_form;
        auto* f = new TFQCC_0001_03_ERP_GIJUNGSAHANG;
        f->MyProgramId = QStringLiteral("QCC_0001_03_ERP_GIJUNGSAHANG");
        f->MyModuleCd = QStringLiteral("PVX");
        f->MyBuMunCode = kD;
        f->MySubsiteCd = site;
        f->MyTitle = QStringLiteral("지정사항");
        f->resize(900, 480);
        f->show();
        m_form = f;
        return f;
    }
    // The register at a site: "code name=value" in code order.
    QStringList stored(const QString& site = kS)
    {
        QStringList out;
        const qcdb::RowSet rs =
            local->select("SELECT 지정코드, 지정사항, COALESCE(지정내용, '') AS v FROM 지정사항 WHERE 부문코드 = ? AND "
                          "제품구분코드 = '3' AND SUBSITE_CD = ? ORDER BY CAST(지정코드 AS INTEGER)",
                          {kD, site});
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, 0) + " " + rs.text(r, 1) + "=" + rs.text(r, 2);
        return out;
    }
    QString value(const char* code, const QString& site = kS)
    {
        return text("SELECT COALESCE(지정내용, '') FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = '3' AND "
                    "SUBSITE_CD = ? AND 지정코드 = ?",
                    {kD, site, QString::fromLatin1(code)});
    }
    void item(const char* code, const char* name, const char* v)
    {
        run("INSERT INTO 지정사항 (부문코드, 제품구분코드, SUBSITE_CD, 지정코드, 지정사항, 지정내용) VALUES (?, '3', "
            "?, ?, ?, ?)",
            {kD, kS, QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(v)});
    }
};

// An empty register gets the sixteen items under the form's site; the grid shows twelve (not the slump, code setting
// and solids items), the options their first choices; nothing is unsaved.
TEST_P(ItemsForm, EmptyRegisterGetsTheSixteenItems)
{
    // Another site's register is not this one.
    run("INSERT INTO 지정사항 (부문코드, 제품구분코드, SUBSITE_CD, 지정코드, 지정사항, 지정내용) VALUES (?, '3', "
        "'00001', '1', '콘크리트구분', '경량콘크리트')",
        {kD});
    TFQCC_0001_03_ERP_GIJUNGSAHANG* f = open();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->productClass(), "3");
    EXPECT_EQ(f->productClassName(), "레미콘");
    EXPECT_EQ(stored(), (QStringList{"1 콘크리트구분=보통콘크리트", "2 시멘트종류=보통포틀랜드1종", "3 염화물량=",
                                     "4 공기량기준=", "5 공기량범위=", "6 출하인=", "7 지정사항=", "8 슬럼프표시=",
                                     "9 슬럼프표시_부가세=", "10 표시사항확인=", "11 혼화제종류=", "12 혼화재료1=",
                                     "13 혼화재료2=", "14 시멘트종류2=", "15 설계코드설정=", "16 고형분율표시="}));
    EXPECT_EQ(stored("00001"), (QStringList{"1 콘크리트구분=경량콘크리트"}));
    ASSERT_EQ(f->Query_GijungSaHang->rowCount(), 12);
    QStringList names;
    for (int r = 0; r < 12; ++r)
        names << shown(f->DBGrid_GijungSaHang, r, "지정사항");
    EXPECT_EQ(names, (QStringList{"콘크리트구분", "시멘트종류", "염화물량", "공기량기준", "공기량범위", "출하인",
                                  "지정사항", "표시사항확인", "혼화제종류", "혼화재료1", "혼화재료2", "시멘트종류2"}));
    EXPECT_EQ(shown(f->DBGrid_GijungSaHang, 0, "지정내용"), "보통콘크리트");
    EXPECT_EQ(shown(f->DBGrid_GijungSaHang, 1, "지정내용"), "보통포틀랜드1종");
    for (QGroupBox* g : {f->SlumpDanyeeCheck, f->SerkeCodeCheck, f->GohyungbunPyosiCheck})
        EXPECT_EQ(f->optionIndex(g), 0) << g->objectName().toStdString();
    EXPECT_FALSE(f->isModified());
    // Opened again, nothing more is added.
    open();
    EXPECT_EQ(stored().size(), 16);
}

// An older register: 골재종류 becomes 콘크리트구분 = 보통콘크리트, 공기량상한/하한 become 공기량기준/범위 with their
// values, the missing items are added (15 "설계코드", 16 "표시안함") and 표시사항확인 takes the shipper.
TEST_P(ItemsForm, OlderRegisterIsRenamedAndCompleted)
{
    item("1", "골재종류", "쇄석");
    item("2", "시멘트종류", "고로슬래그");
    item("4", "공기량상한", "6");
    item("5", "공기량하한", "3");
    item("6", "출하인", "홍길동");
    item("8", "슬럼프표시", "mm변환");
    TFQCC_0001_03_ERP_GIJUNGSAHANG* f = open();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored(),
              (QStringList{"1 콘크리트구분=보통콘크리트", "2 시멘트종류=고로슬래그", "4 공기량기준=6", "5 공기량범위=3",
                           "6 출하인=홍길동", "8 슬럼프표시=mm변환", "10 표시사항확인=홍길동", "11 혼화제종류=",
                           "12 혼화재료1=", "13 혼화재료2=", "15 설계코드설정=설계코드", "16 고형분율표시=표시안함"}));
    EXPECT_EQ(f->optionIndex(f->SlumpDanyeeCheck), 1);
    EXPECT_EQ(f->optionIndex(f->SerkeCodeCheck), 0);
    EXPECT_EQ(f->optionIndex(f->GohyungbunPyosiCheck), 0);
    EXPECT_EQ(shown(f->DBGrid_GijungSaHang, 0, "지정사항"), "콘크리트구분");
}

// A round trip: a typed value and the three options are stored by the save ("mm변환" as it reads, "변환안함" as an
// empty value, the code setting and the solids display as their texts); reopened, the form shows them.
TEST_P(ItemsForm, ValuesAndOptionsRoundTrip)
{
    TFQCC_0001_03_ERP_GIJUNGSAHANG* f = open();
    type(f->DBGrid_GijungSaHang, 2, "지정내용", QStringLiteral("0.3 kg/m3 이하"));
    f->chooseOption(f->SlumpDanyeeCheck, 1);
    f->chooseOption(f->SerkeCodeCheck, 1);
    f->chooseOption(f->GohyungbunPyosiCheck, 1);
    EXPECT_TRUE(f->isModified());
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().value(0).text, "저장하겠습니까?");
    EXPECT_EQ(MessageBox::shown().value(0).caption, "지정사항등록");
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(value("3"), "0.3 kg/m3 이하");
    EXPECT_EQ(value("8"), "mm변환");
    EXPECT_EQ(value("15"), "제품코드");
    EXPECT_EQ(value("16"), "표시함");
    qctest::grab(f, "specified-items");

    // A click on the radio button itself writes as well.
    f->SlumpDanyeeCheck->findChildren<QRadioButton*>().value(0)->click();
    EXPECT_TRUE(f->isModified());
    MessageBox::clear();
    answers.boxes({MessageBox::Cancel});
    f->Btn_Save->click(); // Cancel: nothing written
    EXPECT_EQ(value("8"), "mm변환");
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    EXPECT_EQ(value("8"), "");
    f = open();
    EXPECT_EQ(f->optionIndex(f->SlumpDanyeeCheck), 0);
    EXPECT_EQ(f->optionIndex(f->SerkeCodeCheck), 1);
    EXPECT_EQ(shown(f->DBGrid_GijungSaHang, 2, "지정내용"), "0.3 kg/m3 이하");
    EXPECT_EQ(stored().size(), 16);
}

// The save the ERP refuses (its table gone meanwhile): one message, "저장실패!" with the provider's text; the typed
// value and the option stay, and the form stays unsaved; once the table is back the save goes through.
TEST_P(ItemsForm, FailingSaveKeepsTheInput)
{
    TFQCC_0001_03_ERP_GIJUNGSAHANG* f = open();
    type(f->DBGrid_GijungSaHang, 5, "지정내용", QStringLiteral("김출하"));
    f->chooseOption(f->GohyungbunPyosiCheck, 1);
    run("ALTER TABLE 지정사항 RENAME TO 지정사항_보관");
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(1).startsWith("저장실패!"));
    EXPECT_GT(MessageBox::shownTexts().value(1).size(), QString("저장실패!").size() + 1) << "the provider's text";
    EXPECT_EQ(shown(f->DBGrid_GijungSaHang, 5, "지정내용"), "김출하");
    EXPECT_EQ(f->optionIndex(f->GohyungbunPyosiCheck), 1);
    EXPECT_TRUE(f->isModified());
    run("ALTER TABLE 지정사항_보관 RENAME TO 지정사항");
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(value("6"), "김출하");
    EXPECT_EQ(value("16"), "표시함");
}

// A run without a site: no site condition, the rows under an empty SUBSITE_CD.
TEST_P(ItemsForm, WithoutSiteNoSiteCondition)
{
    TFQCC_0001_03_ERP_GIJUNGSAHANG* f = open(QString());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("")).size(), 16);
    EXPECT_EQ(stored().size(), 0);
    EXPECT_EQ(f->Query_GijungSaHang->rowCount(), 12);
}

// The plan editor's 지정사항 button opens the register as a tab of its own, once, for the editor's site.
TEST_P(ItemsForm, PlanEditorButtonOpensTheRegister)
{
    RecordingProgramHost host;
    host.makes<TFQCC_0001_03_ERP_GIJUNGSAHANG>();
    auto* editor = new TFQCC_0001_02;
    editor->Temp_SerkeDt_Label->setText(QStringLiteral("2026-03-10"));
    editor->MyProgramId = QStringLiteral("QCC_0001_02");
    editor->MyModuleCd = QStringLiteral("PVX");
    editor->MyBuMunCode = kD;
    editor->MySubsiteCd = kS;
    editor->MyTitle = QStringLiteral("영업출하예정표");
    editor->show();
    delete m_form;
    m_form = editor;
    ASSERT_TRUE(editor->SpeedButton4->isVisible());
    EXPECT_EQ(editor->SpeedButton4->text(), "지정사항");
    editor->SpeedButton4->click();
    editor->SpeedButton4->click();
    ASSERT_EQ(host.hosted.size(), 1);
    EXPECT_EQ(host.activated, 1);
    EXPECT_EQ(host.captions, (QStringList{"지정사항"}));
    auto* items = qobject_cast<TFQCC_0001_03_ERP_GIJUNGSAHANG*>(host.hosted[0]);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->MyProgramId, "QCC_0001_03_ERP_GIJUNGSAHANG");
    EXPECT_EQ(items->MySubsiteCd, kS);
    items->show();
    EXPECT_EQ(stored().size(), 16);
}

INSTANTIATE_TEST_SUITE_P(Erp, ItemsForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_register_items_form_test
