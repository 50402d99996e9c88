// The register's detail editor on the ERP stand-in (SQLite, PostgreSQL and PostgreSQL through ODBC) at a site other
// than "00001": the rows and slot columns of the form's site, a typed value and a new row saved with their running
// numbers, a repeated pair refused before saving, a failed save said once with the input kept, the design-code dialog.
#include "ErpFormFixture.h"
#include "common/DataModuleTest.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/TKJ_SIBANDBAE.h"
#include "shipping/register/core/DetailRegister.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

const QString kD = plantest::kDept, kS = QStringLiteral("00002");

class DetailEditorForm : public erpformtest::ErpFormFixture
{
protected:
    void TearDown() override
    {
        delete form;
        form = nullptr;
        ErpFormFixture::TearDown();
    }
    void seedErp(qcdb::QcDatabase& db) override
    {
        shipping::ensureDetailColumns(db);
        db.exec(
            "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계구분, 설계일자) VALUES (?, ?, 3, "
            "'25-01', '일반', '2026-03-01')",
            {kD, kS});
        for (const auto& [product, sizeName] :
             QList<QPair<QString, QString>>{{"300123", "25-24-150"}, {"300124", "25-24-80"}, {"300125", "25-21-120"}})
            db.exec(
                "INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 호칭, 규격명) VALUES (?, ?, '레미콘', '보통', ?)",
                {kD, product, sizeName});
        db.exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드, "
                "WC, SA, 배합1, 배합4, 배합6) VALUES (?, ?, 3, '25-01', 0, '300123', '0001', 52.5, 47.1, 320, 175, "
                "820)",
                {kD, kS});
        db.exec("INSERT INTO 시방배합표디테일_SequenceNumbers (부문코드, SUBSITE_CD, 구분, 일련번호) VALUES (?, ?, "
                "'레미콘25-01', 0)",
                {kD, kS});
    }
    TKJ_SIBANDBAE* open()
    {
        form = new TKJ_SIBANDBAE;
        form->MyBuMunCode = kD;
        form->MySubsiteCd = kS;
        form->Edt_SubSite_cd = kS;
        form->Start_Edit->setText("25-01");
        form->resize(1400, 420);
        form->show();
        return form;
    }
    void add(const QString& product, const QVariant& code)
    {
        erpgrid::ErpRows& r = *form->QSIBANDBAE_DETAIL;
        const int row = r.appendRow();
        r.setValue(row, "등록제품코드", product);
        r.setValue(row, "제품코드", product.mid(2, 4));
        r.setValue(row, "설계코드", code);
        r.setValue(row, "WC", 48);
        r.post();
    }
    QStringList stored()
    {
        QStringList out;
        const qcdb::RowSet rs =
            erp->select("SELECT 제품코드, 설계코드, 일련번호, WC FROM 시방배합표디테일 WHERE 부문코드 = ? AND "
                        "SUBSITE_CD = ? ORDER BY 제품코드, 설계코드",
                        {kD, kS});
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, "제품코드") + "/" + rs.text(i, "설계코드") + "#" + rs.text(i, "일련번호") + " " +
                       QString::number(rs.value(i, "WC").toDouble());
        return out;
    }
    TKJ_SIBANDBAE* form = nullptr;
};

TEST_P(DetailEditorForm, ShowsTheSiteRowsAndSavesWithNumbers)
{
    open();
    EXPECT_EQ(form->DBEdit1->text(), "일반");
    ASSERT_EQ(form->QSIBANDBAE_DETAIL->rowCount(), 1);
    QStringList titles;
    for (int c = 0; c < form->DBGrid1->columnCount(); ++c)
        titles << form->DBGrid1->columnTitleText(c);
    EXPECT_EQ(titles.mid(0, 7), QStringList({"제품코드", "설계코드", "호칭", "규격명", "W/C", "S/a", "C1"}));
    EXPECT_EQ(titles.mid(titles.size() - 2), QStringList({"공기량", "특기사항"}));
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->displayText(0, form->QSIBANDBAE_DETAIL->fieldIndex("WC")), "52.5");

    form->QSIBANDBAE_DETAIL->setValue(0, "WC", 51);
    form->QSIBANDBAE_DETAIL->post();
    add("300124", "0002");
    add("300125", "0001");
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_TRUE(form->BitBtn4Click());
    screenshot(form, "register-detail-editor.png");
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 51", "300124/0002#1 48", "300125/0001#2 48"}));
    EXPECT_FALSE(form->QSIBANDBAE_DETAIL->hasPendingChanges());
    EXPECT_TRUE(form->wrote());
}

TEST_P(DetailEditorForm, RepeatedPairAndFailedSaveKeepTheInput)
{
    open();
    add("310123", "0001"); // characters 3 to 6 as 300123's, the same design code
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_FALSE(form->BitBtn4Click());
    EXPECT_EQ(MessageBox::shownTexts().last(), "제품코드 0123에 대한 똑같은 설계코드가 존재합니다!");
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 52.5"}));

    form->QSIBANDBAE_DETAIL->setValue(1, "설계코드", QVariant()); // the ERP refuses a NULL key
    form->QSIBANDBAE_DETAIL->post();
    form->QSIBANDBAE_DETAIL->setValue(0, "WC", 40);
    form->QSIBANDBAE_DETAIL->post();
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_FALSE(form->BitBtn4Click());
    EXPECT_EQ(MessageBox::shownTexts().size(), 2); // the question and the one failure
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 52.5"}));
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->rowCount(), 2);
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->value(0, "WC").toDouble(), 40);
}

TEST_P(DetailEditorForm, DesignCodeDialogChangesTheCurrentRow)
{
    open();
    form->QSIBANDBAE_DETAIL->setCurrentRow(0);
    TFmProgram::ExecDialog = [](QDialog* d) {
        auto* e = qobject_cast<TKJ_SIBANDBAE_CODE_Edit*>(d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        EXPECT_EQ(e->ListBox1->count(), 1);
        EXPECT_EQ(e->JeaPum_cd_Lbl->text(), "제품코드 : 0123");
        e->S_CODE->setText("0007");
        return int(QDialog::Accepted);
    };
    form->Btn_SerkeCdClick();
    TFmProgram::ExecDialog = nullptr;
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->text(0, "설계코드"), "0007");
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_TRUE(form->BitBtn4Click());
    EXPECT_EQ(stored(), QStringList({"300123/0007#0 52.5"}));
}

INSTANTIATE_TEST_SUITE_P(Erp, DetailEditorForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
