// The guide's steps are enough: a member of the test-record family added only as docs/adding-a-form.md says (its
// schema and seed rows, its definition, its form class, its line in the program list) opens from its menu row, and
// does what every family member does there (typed, saved into its own record alone, read back, calculated, printed);
// a save whose procedure fails shows one message and keeps the input. The member (GuideMember.h) is compiled into
// this suite alone, so the check runs with every test run.
#include "GuideMember.h"
#include "FamilyMemberCheck.h"
#include "ShellFixture.h"
#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "shell/ProgramForms.h"
#include "testrecords/core/TestRecordProcedures.h"

#include <QTreeWidget>

namespace shell_guide_member_test {

using namespace Qt::StringLiterals;

namespace {

// Step 1, the schema file: the header columns of every test record, one column per trial of the stored rows, the
// result's standard, unit and decimals, and the pasted record's source.
const char* const kSchema = R"(CREATE TABLE QM_QCA_9901 (
    부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), MITEMG_NM VARCHAR(100), LOTNO VARCHAR(50), LOTSIZE VARCHAR(50),
    COLT_DT VARCHAR(50), REMARK VARCHAR(200), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', DECISION VARCHAR(20),
    MITEMG_CD VARCHAR(21), ITEM_CD VARCHAR(21), ITEM_NM VARCHAR(100), ITEMG_CD VARCHAR(21), ITEMG_NM VARCHAR(100),
    CUST_CD VARCHAR(21), FILD_CD VARCHAR(21), MAKER VARCHAR(100), MAKEFA VARCHAR(100), V_DIV VARCHAR(2),
    SPMEMO TEXT, INSPTER VARCHAR(50), MER_CD VARCHAR(21), COPY_IN_CD VARCHAR(21),
    PH1 VARCHAR(20), PH2 VARCHAR(20), RESULT1_1 VARCHAR(20), RESULT1_2 VARCHAR(20),
    INSPTITEM_ST1 VARCHAR(200), ALLOWABLE_ST1 VARCHAR(200), RESULT_UNIT1 VARCHAR(20), DECIMAL1 VARCHAR(2),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD)))";

// Step 5, the seed file: the menu row, the material groups the member's material tree offers, a demo record.
const char* const kSeed[] = {
    "INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, "
    "TABMENU_NM, UYN, ORDNO) VALUES ('QMA0990001', 'QMA0000000', '사용수 pH 시험', 'QMA', '1-52P', '레미콘', '', '', "
    "'QCA_9901_01', '사용수pH', 'Y', 990)",
    "INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCA_9901_01', '6000')",
    "INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, DIS_NM, UNIT, DECIMALSIZE, ALLOWCALC, STD) VALUES ('W9901', "
    "'수소이온농도(사용수)', '수소이온농도', '', '2', NULL, 'KS F 4009')",
    "INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, ALLOWABLE) VALUES "
    "('000000000', '00001', '6001', 'W9901', '수소이온농도(사용수)', '5.8 이상 8.6 이하', NULL)",
    "INSERT INTO QM_QCA_9901 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PROG_CD, MITEMG_NM, LOTNO, LOTSIZE, COLT_DT, "
    "INSPT_DT, DECISION, MITEMG_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, V_DIV, INSPTER, PH1, PH2, RESULT1_1, "
    "RESULT1_2, RESULT_UNIT1, DECIMAL1) VALUES ('000000000', '00001', '1-52P', 'QCA990101DEMO00000001', "
    "'QCA_9901_01', '배합수', 'W-2603-01', '1', '2026-03-24', '2026-03-24', '합격', '6000', '6001', '지하수', '6010', "
    "'상수돗물 이외의 물', '1', '박지훈', '7.1', '7.3', '7.10', '7.30', '', '2')",
};

class GuideMemberTest : public ShellFixture
{
protected:
    // The menu and material rows are read as the window starts; the table and the record go through the window's
    // own connection, whose catalogue then knows the table.
    void beforeWindow() override
    {
        for (int i = 0; i < 4; ++i)
            raw->exec(QString::fromUtf8(kSeed[i]));
        // Step 3: the definition's procedures (a member of TestRecordDefs() has them registered by that list).
        registerTestRecordProcedures(guideMember::phDef());
        // Step 5: the member's line in the program list, `form<TFQCA_9901_01>()`.
        ProgramForms_Register(u"TFQCA_9901_01"_s, [] { return new TFQCA_9901_01; });
        ReportPath = QString(QC_SOURCE_DIR) + u"/reports/"_s;
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        ProgramForms_Register(u"TFQCA_9901_01"_s, {});
    }
    // The menu row of the program, once the tree has read its folders.
    MenuItem* menuEntry(QTreeWidgetItem* item, const QString& id)
    {
        item->setExpanded(true);
        if (auto* entry = dynamic_cast<MenuItem*>(item); entry && entry->node.PROG_CD.trimmed() == id)
            return entry;
        for (int i = 0; i < item->childCount(); ++i)
            if (MenuItem* found = menuEntry(item->child(i), id))
                return found;
        return nullptr;
    }
};

TEST_P(GuideMemberTest, MemberAddedByTheGuideOpensFromItsMenuSavesAndPrints)
{
    const QString id = u"QCA_9901_01"_s;
    qcdb::QcDatabase& qc = TERPSetData::qc();
    qc.createTable(QString::fromUtf8(kSchema));
    qc.exec(QString::fromUtf8(kSeed[4]));
    EXPECT_TRUE(Program_Ids().contains(id));
    EXPECT_EQ(Program_FormClass(id), u"TFQCA_9901_01"_s);
    MenuItem* entry = nullptr;
    for (int i = 0; i < win->MenuTree1->topLevelItemCount() && !entry; ++i)
        entry = menuEntry(win->MenuTree1->topLevelItem(i), id);
    ASSERT_NE(entry, nullptr);
    MessageBox::clear();
    win->MenuTree1DblClick(entry);
    ASSERT_EQ(MessageBox::shownTexts(), QStringList());
    auto* form = qobject_cast<TFQCA_9901_01*>(TFmProgram::findOpen(id, entry->node.MODULE_CD));
    ASSERT_NE(form, nullptr);
    familyMemberCheck::expectRoundTrip(form, qc);

    // The demo record's results are what its readings give: each trial's pH, their mean, and the verdict against
    // the site's standard; a reading changed changes them.
    QcGridModel& c = *form->c_gr->model();
    const auto cell = [&](const char* col, const char* row) {
        return Grid_GetCellByRow(c, Grid_ColByName(c, QString::fromUtf8(col)), QString::fromUtf8(row));
    };
    EXPECT_EQ(cell("1회", "R"), u"7.10"_s);
    EXPECT_EQ(cell("2회", "R"), u"7.30"_s);
    EXPECT_EQ(cell("평균", "R"), u"7.20"_s);
    EXPECT_EQ(cell("품질기준", "R"), u"5.8 이상 8.6 이하"_s);
    EXPECT_EQ(form->named(u"DECISION"_s), u"합격"_s);
    Grid_SetCellByNames(c, u"1회"_s, u"PH"_s, u"4.0"_s);
    form->Record_Calc();
    EXPECT_EQ(cell("1회", "R"), u"4.00"_s);
    EXPECT_EQ(cell("평균", "R"), u"5.65"_s);
    EXPECT_EQ(form->named(u"DECISION"_s), u"불합격"_s);
    // A trial not read has no result and counts in no mean.
    Grid_SetCellByNames(c, u"1회"_s, u"PH"_s, QString());
    form->Record_Calc();
    EXPECT_EQ(cell("1회", "R"), QString());
    EXPECT_EQ(cell("평균", "R"), u"7.30"_s);
    EXPECT_EQ(form->named(u"DECISION"_s), u"합격"_s);
    form->Record_Load(form->openCode());

    // Its save fails as every record form's does: one message, the input kept and still unsaved.
    qcdb::ProcRegistry::add(u"QM_QCA_9901_UDT01_SP"_s,
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(u"디스크가 가득 찼습니다"_s); });
    form->setNamed(u"LOTNO"_s, u"W-2603-02"_s);
    ASSERT_TRUE(form->isModified());
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(form->named(u"LOTNO"_s), u"W-2603-02"_s);
    EXPECT_TRUE(form->isModified());
    registerTestRecordProcedures(guideMember::phDef());
}

QC_INSTANTIATE_DB_SUITE(GuideMemberTest);

} // namespace

} // namespace shell_guide_member_test
