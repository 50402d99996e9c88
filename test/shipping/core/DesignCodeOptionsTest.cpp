/*
 * Checks that design code options are kept in one ini file per ERP alias. The fixture points the
 * global IniPath at an emptied temporary folder and restores it after each test. The tests write
 * options, then read them back or open the ini file itself.
 */
#include "shipping/erpplan/core/DesignCodeOptions.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"

#include <QDir>

namespace shipping_design_code_options_test {

using namespace shipping;

namespace {

class DesignCodeOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = IniPath;
        IniPath = qctest::tempDir() + "/options_ini/";
        // The tests share this folder, so values left by an earlier one would break the checks for
        // unset options.
        QDir(IniPath).removeRecursively();
    }
    void TearDown() override { IniPath = m_saved; }

private:
    QString m_saved;
};

TEST_F(DesignCodeOptionsTest, EachErpAliasKeepsItsOwnOptions)
{
    EXPECT_EQ(erpIniFile("TARVOERPPRO_레미콘", kPlanIniStem), IniPath + "TARVOERPPRO_레미콘/출하예정표(레미콘).ini");
    const DesignCodeOptions none = designCodeOptions_Read("TARVOERPPRO");
    EXPECT_EQ(none.digit, "");
    EXPECT_EQ(none.ruleIndex, -1);

    // Index 2 is stored twice: as the item text 십단위 and as 2 under the _index key.
    designCodeRule_Write("TARVOERPPRO", 2);
    designCodeDigit_Write("TARVOERPPRO", "5");
    const DesignCodeOptions read = designCodeOptions_Read("TARVOERPPRO");
    EXPECT_EQ(read.digit, "5");
    EXPECT_EQ(read.ruleIndex, 2);
    const IniFile ini(erpIniFile("TARVOERPPRO", kPlanIniStem));
    EXPECT_EQ(ini.readString("적용설계번호", "설계코드적용유무"), "십단위");
    EXPECT_EQ(ini.readString("적용설계번호", "설계코드적용유무_index"), "2");

    const DesignCodeOptions other = designCodeOptions_Read("TARVOERPPRO_디안");
    EXPECT_EQ(other.digit, "");
    EXPECT_EQ(other.ruleIndex, -1);
}

TEST_F(DesignCodeOptionsTest, StoredTextThatIsNoItemSelectsNothing)
{
    ErpIni_ReadWrite("A", kPlanIniStem, kDesignCodeSection, "설계코드적용유무", "저장", "만단위");
    EXPECT_EQ(designCodeOptions_Read("A").ruleIndex, -1);
    EXPECT_EQ(ErpIni_ReadWrite("A", kPlanIniStem, kDesignCodeSection, "없는키", "불러오기", "기본"), "기본");
}

TEST_F(DesignCodeOptionsTest, AliasNeverLeavesTheIniFolder)
{
    designCodeDigit_Write("../x", "3");
    EXPECT_FALSE(QFileInfo::exists(IniPath + "../x/출하예정표(레미콘).ini"));
    EXPECT_EQ(designCodeOptions_Read("../x").digit, "3");
    // IniPath followed by ../x would pass this prefix check too, so the existence check above is
    // needed as well.
    EXPECT_TRUE(erpIniFile("../x", kPlanIniStem).startsWith(IniPath));
}

} // namespace

} // namespace shipping_design_code_options_test
