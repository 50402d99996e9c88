// The demo ERP's register: its design number 2026-01 has two blend-material ranges and its rule, the demo site a
// complete register of specified items, and the emergency copy is switched off; the dialogs open on them as they are.
#include "common/FormFixture.h"
#include "framework/core/TERPSetData.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/PAS_QCC_0001_03_ERP_GIJUNGSAHANG.h"
#include "shipping/register/TKJ_HONJEARYO.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>

namespace {

const QString kDemoD = QStringLiteral("000000000"), kDemoS = QStringLiteral("00001");

class RegisterDemo : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        qctest::installDataModule(qctest::openFreshDb(GetParam()));
        auto erp = qctest::openFreshDb(GetParam(), true);
        erp->applySchema(qcdb::SchemaSet::Erp, true);
        TERPSetData::instance()->setErp(std::move(erp));
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir().mkpath(TempIniPath);
    }
    void TearDown() override
    {
        TERPSetData::destroy();
        MessageBox::clear();
    }
    qcdb::QcDatabase& erp() { return *TERPSetData::instance()->Erp_DataBase; }
    void screenshot(QWidget* f, const char* name)
    {
        const QString shots = qEnvironmentVariable("QC_SCREENSHOT_DIR");
        if (shots.isEmpty() || GetParam() != "SQLite")
            return;
        QDir().mkpath(shots);
        f->grab().save(shots + "/" + QString::fromUtf8(name));
    }
};

TEST_P(RegisterDemo, RangesItemsAndTheOptionOfTheDemo)
{
    const qcdb::RowSet option = erp().select(
        "SELECT COALESCE(Code_Value, '') FROM 공통옵션 WHERE 부문코드 = ? AND Code_Name = '응급용DB정보'", {kDemoD});
    ASSERT_EQ(option.size(), 1);
    EXPECT_EQ(option.text(0, 0), "");
    {
        TKJ_HONJEARYO f(nullptr, shipping::RangeOwner{kDemoD, kDemoS, 3, QStringLiteral("2026-01")},
                        QStringLiteral("레미콘"));
        f.resize(900, 360);
        f.show();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(f.QSIBANDBAE_DETAIL->rowCount(), 2);
        EXPECT_EQ(f.HonKijunCombo->currentText(), "설계코드기준");
        EXPECT_EQ(f.DBEdit1->text(), "표준배합");
        screenshot(&f, "blend-material-ranges-demo.png");
    }
    auto* items = new TFQCC_0001_03_ERP_GIJUNGSAHANG;
    items->MyBuMunCode = kDemoD;
    items->MySubsiteCd = kDemoS;
    items->MyTitle = QStringLiteral("지정사항");
    items->resize(900, 480);
    items->show();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(items->Query_GijungSaHang->rowCount(), 12);
    EXPECT_EQ(erp().scalar("SELECT COUNT(*) FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = '3'", {kDemoD}).toInt(),
              16);
    EXPECT_EQ(items->Query_GijungSaHang->text(5, QStringLiteral("지정내용")), "김품질");
    screenshot(items, "specified-items-demo.png");
    delete items;
}

INSTANTIATE_TEST_SUITE_P(Erp, RegisterDemo, ::testing::ValuesIn(qctest::testBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
