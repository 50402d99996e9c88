// The demo ERP's register: its design number 2026-01 has two blend-material ranges and its rule, the demo site a
// complete register of specified items, and the emergency copy is switched off; the dialogs open on them as they are,
// and the demo's QC design is transferred into the register through the register form's dialogs.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/PAS_KJ_QC_DATALOAD_SQL.h"
#include "shipping/register/PAS_QCC_0001_03_ERP_GIJUNGSAHANG.h"
#include "shipping/register/PAS_SP0_0015_01.h"
#include "shipping/register/Pas_KJ_SIBANGBEAHAPADD.h"
#include "shipping/register/TKJ_HONJEARYO.h"
#include "shipping/register/pas_QCTOERP_SerlKeaBunho_load_Sql.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace shipping_register_demo_test {

namespace {

const QString kDemoD = QStringLiteral("000000000"), kDemoS = QStringLiteral("00001");

class RegisterDemo : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        qctest::installDataModule(qctest::openFreshDb(GetParam(), true)); // the demo plant's QC designs and menu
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
    // The register's detail rows, numbering and maps of the demo department, as text.
    QString registerDetail()
    {
        QStringList out;
        for (const char* table :
             {"시방배합표디테일", "시방배합표디테일_SequenceNumbers", "QC데이타설정", "시방배합표"}) {
            const qcdb::RowSet rs = erp().select(
                QStringLiteral("SELECT * FROM %1 WHERE 부문코드 = ?").arg(QString::fromUtf8(table)), {kDemoD});
            QStringList lines;
            for (int r = 0; r < rs.size(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columns.size(); ++c)
                    cells << rs.text(r, c);
                lines << cells.join('|');
            }
            lines.sort();
            out << lines;
        }
        return out.join('\n');
    }
    qctest::DialogAnswers answers;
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
        qctest::grab(&f, "blend-material-ranges-demo");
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
    qctest::grab(items, "specified-items-demo");
    delete items;
}

// The demo's QC design 2026-01 taken into the ERP register as a user does from the menu: the register form (its menu
// row opens it where the site links with the ERP by "SQL"), "신규등록" with the registration from the QC designs, the
// list of QC design numbers positioned on the register's number, the transfer of its two designs with amounts. The
// register already holds 2026-01 (as transferred before): its header stays, its detail rows are rewritten from the QC
// rows with the default map, under their running numbers. Its third design has no amounts: marked with the others, it
// stops the transfer by name.
TEST_P(RegisterDemo, AQcDesignOfTheDemoIsTransferredFromTheRegisterForm)
{
    qcdb::QcDatabase& qc = *TERPSetData::instance()->ADOConnection1;
    EXPECT_EQ(qc.scalar("SELECT COUNT(*) FROM bsMenu WHERE PROG_CD = 'SP0_0015_01' AND UYN = 'Y'").toInt(), 1);
    EXPECT_EQ(SiteConfig_GetOn(qc, kDemoD, kDemoS, QString(), QStringLiteral("출하데이타연동"), QString()), "SQL");
    auto* f = new TFSP0_0015_01;
    const auto freeForm = qScopeGuard([f] { delete f; });
    f->MyProgramId = QStringLiteral("SP0_0015_01");
    f->MyModuleCd = QStringLiteral("QMG");
    f->MyProductCd = QStringLiteral("1-52P");
    f->MyBuMunCode = kDemoD;
    f->MySubsiteCd = kDemoS;
    f->MyTitle = QStringLiteral("시방배합표등록");
    f->resize(1200, 500);
    f->show();
    ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    ASSERT_EQ(f->Start_Edit->text(), "2026-01");

    QStringList seen;
    answers.dialogs([&](QDialog* d) {
        seen << d->objectName();
        d->resize(d->objectName() == "TKJ_QC_DATALOAD_SQL" ? QSize(1100, 700) : d->size());
        d->show();
        const auto hide = qScopeGuard([d] { d->hide(); });
        if (auto* m = qobject_cast<TKJ_SIBANGBEAHAPADD*>(d)) {
            EXPECT_TRUE(m->RadioButton3->isChecked()); // from the QC designs
            qctest::grab(m, "register-demo-1-add-method");
            return int(QDialog::Accepted);
        }
        if (auto* list = qobject_cast<TQCTOERP_SerlKeaBunho_load_Sql*>(d)) {
            EXPECT_EQ(list->Table1->rowCount(), 1); // 2026-01 is the demo's one specified-mix design
            EXPECT_EQ(list->Table1->text(0, "SERKE_NO"), "2026-01");
            EXPECT_EQ(list->Table1->text(0, "영업관리등록유무"), "있음");
            qctest::grab(list, "register-demo-2-qc-designs");
            list->BitBtn1Click(); // no mark: the current number
            return int(QDialog::Accepted);
        }
        auto* t = qobject_cast<TKJ_QC_DATALOAD_SQL*>(d);
        if (!t) {
            ADD_FAILURE() << d->objectName().toStdString();
            return int(QDialog::Rejected);
        }
        // One work row per QC row and product: 25-24-150, 25-27-150 and 25-35-150, which has no amounts yet.
        EXPECT_EQ(t->Table1->rowCount(), 3);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        const auto toggle = [t](int r) {
            t->Table1->setCurrentRow(r);
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(t->DBGrid1, &space);
        };
        int empty = -1;
        for (int r = 0; r < t->Table1->rowCount(); ++r) {
            if (t->Table1->text(r, "규격명") == "25-35-150")
                empty = r;
            toggle(r);
        }
        if (empty < 0) {
            ADD_FAILURE() << "the demo design's row without amounts is missing";
            return int(QDialog::Rejected);
        }
        // With the mix without amounts marked, the transfer is refused by name before the question, and the register
        // is not touched.
        const QString detailBefore = registerDetail();
        MessageBox::clear();
        answers.boxes({MessageBox::Ok});
        t->BitBtn4Click();
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList{"배합량이 없는 배합은 등록할 수 없습니다. 아무것도 등록하지 않았습니다.\n"
                              "설계코드 0003 (25-35-150): 시멘트 없음, 물 없음, 합계 0"});
        EXPECT_EQ(registerDetail(), detailBefore);
        toggle(empty);
        qctest::grab(t, "register-demo-3-transfer");
        MessageBox::clear();
        answers.boxes({MessageBox::Ok, MessageBox::Ok});
        t->BitBtn4Click();
        EXPECT_EQ(MessageBox::shownTexts(),
                  (QStringList{"설계번호:2026-01에 해당되는 자료를 등록하시겠습니까", "등록되었습니다!"}));
        qctest::grab(t, "register-demo-4-transferred");
        return int(QDialog::Accepted);
    });
    f->Btn_Add->click();
    EXPECT_EQ(seen, (QStringList{"TKJ_SIBANGBEAHAPADD", "TQCTOERP_SerlKeaBunho_load_Sql", "TKJ_QC_DATALOAD_SQL"}));
    EXPECT_EQ(f->Start_Edit->text(), "2026-01");

    // The register: the header as it was, the two rows rewritten from the QC rows (S1 of 25-27-150 is 827 since the
    // design was revised), nothing numbered anew.
    EXPECT_EQ(
        erp().scalar("SELECT 비고 FROM 시방배합표 WHERE 부문코드 = ? AND 설계번호 = '2026-01'", {kDemoD}).toString(),
        "QC 시방배합 2026-01");
    const qcdb::RowSet rows = erp().select(
        "SELECT 제품코드, 설계코드, 일련번호, WC, 배합1, 배합4, 배합6, 배합11, 배합13 FROM 시방배합표디테일 "
        "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND 설계번호 = '2026-01' ORDER BY 제품코드",
        {kDemoD, kDemoS});
    QStringList stored;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList line{rows.text(i, 0).trimmed(), rows.text(i, 1).trimmed(), rows.text(i, 2)};
        for (int c = 3; c < rows.columns.size(); ++c)
            line << QString::number(rows.rows[i].value(c).toDouble());
        stored << line.join(' ');
    }
    EXPECT_EQ(stored,
              (QStringList{"300001 0001 0 51 343 175 851 921 2.06", "300002 0002 1 47.5 371 176 827 921 2.23"}));
    EXPECT_EQ(
        erp().scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers WHERE 부문코드 = ?", {kDemoD}).toInt(), 1);
    // The map used is the department's default from now on.
    EXPECT_EQ(erp()
                  .scalar("SELECT 배합11 FROM QC데이타설정 WHERE 부문코드 = ? AND 용도 = '시험실초기설정'", {kDemoD})
                  .toString(),
              "25G");
    qctest::grab(f, "register-demo-5-register");
}

INSTANTIATE_TEST_SUITE_P(Erp, RegisterDemo, ::testing::ValuesIn(qctest::testBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_register_demo_test
