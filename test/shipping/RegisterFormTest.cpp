// The register of specified mixes (SP0_0015_01) on the ERP stand-in, on SQLite, PostgreSQL and PostgreSQL through
// ODBC: the list of the form's site in sort-key order, a header edit saved and read back, a renamed number not
// written, a register without 사용유무, a typed number that is not registered added on OK, one registered meanwhile
// refreshed, a new row left blank discarded, the delete of ranges, detail rows and header at the site (asking first
// about other rows' unsaved edits), and a failed save said once with the input kept.
#include "ErpFormFixture.h"
#include "common/Shots.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/PAS_KJ_SIBANDBAE_COPY.h"
#include "shipping/register/PAS_SP0_0015_01.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shipping_register_form_test {

namespace {

const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001"), kOther = QStringLiteral("00002");

class RegisterForm : public erpformtest::ErpFormFixture
{
protected:
    void seedErp(qcdb::QcDatabase&) override
    {
        for (const char* t : {"시방배합표", "시방배합표디테일", "혼화재료등록", "QC데이타설정", "담당자등록"})
            run(QString::fromUtf8("DELETE FROM ") + QString::fromUtf8(t));
        run("INSERT INTO 담당자등록 (부문코드, 담당자코드, 성명) VALUES (?, 'D01', '홍길동')", {kD});
        for (const char* no : {"25-24-150", "25-24-80", "A-1"})
            header(QString::fromUtf8(no));
        header("A-1", kOther);
    }
    void header(const QString& no, const QString& site = kS)
    {
        run("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 담당자코드, 설계방법, 설계일자, 비고) "
            "VALUES (?, ?, 3, ?, 'D01', 'W/C', '2026-01-05', '')",
            {kD, site, no});
    }
    TFSP0_0015_01* open()
    {
        auto* f = new TFSP0_0015_01;
        f->MyProgramId = QStringLiteral("SP0_0015_01");
        f->MyModuleCd = QStringLiteral("QMG");
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyBuMunCode = kD;
        f->MySubsiteCd = kS;
        f->MyTitle = QStringLiteral("시방배합표등록");
        f->resize(1200, 500);
        f->show();
        m_form = f;
        return f;
    }
    QStringList listed(TFSP0_0015_01* f) const
    {
        QStringList out;
        for (int r = 0; r < f->QSIBANDBAE->rowCount(); ++r)
            out << f->QSIBANDBAE->text(r, "설계번호").trimmed();
        return out;
    }
    QStringList stored(const QString& site = kS) const
    {
        QStringList out;
        const qcdb::RowSet rs = local->select("SELECT 설계번호, 설계방법, 비고, 설계일자 FROM 시방배합표 WHERE "
                                              "부문코드 = ? AND SUBSITE_CD = ? ORDER BY 설계번호",
                                              {kD, site});
        for (int i = 0; i < rs.size(); ++i)
            out << QStringLiteral("%1|%2|%3").arg(rs.text(i, 0).trimmed(), rs.text(i, 1).trimmed(), rs.text(i, 2));
        return out;
    }
    static void typeInto(erpgrid::ErpFieldEdit* e, const QString& text)
    {
        // As typed: the edit hears its text edited.
        e->setText(text);
        emit e->textEdited(text);
        ASSERT_TRUE(e->commit());
    }
    void enterNumber(TFSP0_0015_01* f, const QString& text)
    {
        f->Start_Edit->setText(text);
        f->Start_EditEnter();
    }
};

TEST_P(RegisterForm, ListEditAndSaveRoundTrip)
{
    TFSP0_0015_01* f = open();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    // The form's site only, 25-24-80 before 25-24-150; the designer's name joined.
    EXPECT_EQ(listed(f), (QStringList{"25-24-80", "25-24-150", "A-1"}));
    EXPECT_EQ(f->Start_Edit->text(), "25-24-80");
    EXPECT_EQ(f->DBEdit7->text(), "홍길동");
    EXPECT_TRUE(f->DBEdit4->isVisibleTo(f));
    // The default symbol map of the current design number.
    EXPECT_EQ(
        local->scalar("SELECT COUNT(*) FROM QC데이타설정 WHERE 설계번호 = '25-24-80' AND SUBSITE_CD = ?", {kS}).toInt(),
        1);

    f->QSIBANDBAE->setCurrentRow(2);
    EXPECT_EQ(f->Start_Edit->text(), "A-1");
    typeInto(f->DBEdit1, "S/A");
    typeInto(f->End_Edit, "고강도");
    qctest::grab(f, "SP0_0015_01");
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts(), QStringList{"자료를 저장하시겠습니까"});
    EXPECT_EQ(stored(), (QStringList{"25-24-150|W/C|", "25-24-80|W/C|", "A-1|S/A|고강도"}));
    EXPECT_EQ(stored(kOther), (QStringList{"A-1|W/C|"}));
    EXPECT_EQ(f->Start_Edit->text(), "A-1") << "the list stays on the saved number";
    EXPECT_FALSE(f->isModified());
}

TEST_P(RegisterForm, ARenamedNumberIsNotWritten)
{
    TFSP0_0015_01* f = open();
    f->QSIBANDBAE->setCurrentRow(2);
    f->QSIBANDBAE->setValue(2, "설계번호", "A-9");
    typeInto(f->End_Edit, "바뀜");
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    EXPECT_EQ(stored(), (QStringList{"25-24-150|W/C|", "25-24-80|W/C|", "A-1|W/C|바뀜"}));
}

TEST_P(RegisterForm, WithoutInUseTheColumnIsLeftOut)
{
    plantest::shapeColumn(*local, "시방배합표", "사용유무", "VARCHAR(1)", false);
    TFSP0_0015_01* f = open();
    EXPECT_FALSE(f->hasInUse());
    EXPECT_FALSE(f->DBEdit4->isVisibleTo(f));
    EXPECT_FALSE(f->Label1->isVisibleTo(f));
    EXPECT_FALSE(f->QSIBANDBAE->hasField("사용유무"));
    typeInto(f->End_Edit, "메모");
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    EXPECT_TRUE(stored().contains("25-24-80|W/C|메모"));
}

TEST_P(RegisterForm, ATypedNumberNotRegisteredIsAddedOnOk)
{
    TFSP0_0015_01* f = open();
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    enterNumber(f, "NEW-1");
    ASSERT_EQ(MessageBox::shownTexts(), QStringList{"등록된 자료가 없습니다!\n\r자료를 추가하시겠습니까"});
    EXPECT_EQ(MessageBox::shown().value(0).caption, "자료추가");
    EXPECT_EQ(f->Start_Edit->text(), "NEW-1");
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    const qcdb::RowSet rs =
        local->select("SELECT SUBSITE_CD, 설계일자, 제품구분 FROM 시방배합표 WHERE 설계번호 = 'NEW-1'");
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.text(0, 0), kS);
    EXPECT_EQ(rs.text(0, 1), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(rs.text(0, 2), "3");

    // Cancel adds nothing and shows the current row's number again (the list, read again, is on its first row).
    answers.boxes({MessageBox::Cancel});
    enterNumber(f, "NEW-2");
    EXPECT_EQ(f->Start_Edit->text(), "25-24-80");
    EXPECT_FALSE(f->QSIBANDBAE->hasPendingChanges());
}

TEST_P(RegisterForm, ANumberRegisteredMeanwhileIsReadAgain)
{
    TFSP0_0015_01* f = open();
    // A new row being inserted (as "배합표 수동등록" starts one) takes a number another workstation has just
    // registered: the new row goes and the list is read again, on that number.
    f->QSIBANDBAE->appendRow();
    header("B-7");
    MessageBox::clear();
    enterNumber(f, "B-7");
    ASSERT_EQ(MessageBox::shownTexts(), QStringList{"자료가 이미 등록되어 있습니다! 새로 갱신합니다!"});
    EXPECT_EQ(listed(f), (QStringList{"25-24-80", "25-24-150", "A-1", "B-7"}));
    EXPECT_EQ(f->Start_Edit->text(), "B-7");
    EXPECT_FALSE(f->QSIBANDBAE->hasPendingChanges());
}

TEST_P(RegisterForm, ANewRowLeftBlankIsDiscarded)
{
    TFSP0_0015_01* f = open();
    f->QSIBANDBAE->appendRow();
    f->Start_Edit->clear();
    typeInto(f->DBEdit1, "W/C");
    f->QSIBANDBAE->setCurrentField(0);
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    // The row goes, and the user is told why what was typed into it was not saved.
    EXPECT_TRUE(
        MessageBox::shownTexts().contains("설계번호을 입력하세요!\n설계번호가 없는 새 자료는 저장되지 않았습니다."))
        << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->QSIBANDBAE->rowCount(), 3);
    EXPECT_EQ(stored().size(), 3);
    EXPECT_FALSE(f->QSIBANDBAE->hasPendingChanges());
}

// "시방배합표복사" to a number the register does not hold: the copy registers it, and the list is read again and stands
// on it, so that the copy can be opened, edited and deleted like any other design number.
TEST_P(RegisterForm, ACopyToANewNumberIsListedAndShown)
{
    run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드, WC) "
        "VALUES "
        "(?, ?, 3, 'A-1', 0, '300001', '0001', 50)",
        {kD, kS});
    TFSP0_0015_01* f = open();
    answers.dialogs([](QDialog* d) {
        auto* copy = qobject_cast<TKJ_SIBANDBAE_COPY*>(d);
        EXPECT_TRUE(copy);
        if (!copy)
            return int(QDialog::Rejected);
        copy->show();
        copy->SOURCE_COMBO->setCurrentText(QStringLiteral("A-1"));
        copy->DE_COMBO->setCurrentText(QStringLiteral("2026-09"));
        copy->BitBtn1->click();
        return copy->result();
    });
    MessageBox::clear();
    f->Btn_Copy->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("설계번호 2026-09: 추가 1건"));
    EXPECT_TRUE(listed(f).contains("2026-09"));
    EXPECT_EQ(f->Start_Edit->text(), "2026-09");
    EXPECT_EQ(stored(kOther), (QStringList{"A-1|W/C|"})) << "the other site's register stays as it was";
}

TEST_P(RegisterForm, DeleteTakesRangesDetailsAndHeaderAtTheSite)
{
    for (const QString& site : {kS, kOther}) {
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드) VALUES "
            "(?, ?, 3, 'A-1', '300123', '0123')",
            {kD, site});
        run("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드) VALUES "
            "(?, ?, 3, 'A-1', '0001')",
            {kD, site});
    }
    TFSP0_0015_01* f = open();
    f->QSIBANDBAE->setCurrentRow(2);
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->Btn_Delete->click();
    ASSERT_EQ(MessageBox::shownTexts(),
              QStringList{"위설계번호에 해당된 자료가 전부 지워집니다\n\r자료를 삭제하시겠습니까"});
    EXPECT_EQ(listed(f), (QStringList{"25-24-80", "25-24-150"}));
    for (const char* t : {"시방배합표", "시방배합표디테일", "혼화재료등록"}) {
        const QString table = QString::fromUtf8(t);
        EXPECT_EQ(
            local->scalar("SELECT COUNT(*) FROM " + table + " WHERE 설계번호 = 'A-1' AND SUBSITE_CD = ?", {kS}).toInt(),
            0)
            << t;
        EXPECT_EQ(
            local->scalar("SELECT COUNT(*) FROM " + table + " WHERE 설계번호 = 'A-1' AND SUBSITE_CD = ?", {kOther})
                .toInt(),
            1)
            << t;
    }
}

TEST_P(RegisterForm, AFailedSaveIsSaidOnceAndKeepsTheInput)
{
    TFSP0_0015_01* f = open();
    answers.boxes({MessageBox::Ok});
    enterNumber(f, "D-4");
    header("D-4"); // registered by another workstation before the save: the insert meets its key
    typeInto(f->End_Edit, "입력");
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(1).startsWith("저장실패!"));
    EXPECT_TRUE(f->QSIBANDBAE->hasPendingChanges());
    EXPECT_EQ(f->End_Edit->text(), "입력");
    EXPECT_EQ(f->Start_Edit->text(), "D-4");
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(local->scalar("SELECT 비고 FROM 시방배합표 WHERE 설계번호 = 'D-4'").toString(), "");
}

// Deleting a design number while other rows hold unsaved edits asks about them first: Cancel keeps the edits and the
// design number, Yes writes them, No gives them up; the design number goes after Yes or No.
TEST_P(RegisterForm, DeleteAsksAboutOtherRowsEdits)
{
    struct Case
    {
        int answer;
        bool deleted;
        QString remark; // 25-24-150's 비고 in the ERP afterwards
        bool pending;
    };
    for (const Case& c : {Case{MessageBox::Cancel, false, "", true}, Case{MessageBox::Yes, true, "메모", false},
                          Case{MessageBox::No, true, "", false}}) {
        SCOPED_TRACE(c.answer);
        delete m_form;
        m_form = nullptr;
        run("UPDATE 시방배합표 SET 비고 = '' WHERE 설계번호 = '25-24-150'");
        if (local->scalar("SELECT COUNT(*) FROM 시방배합표 WHERE 설계번호 = 'A-1' AND SUBSITE_CD = ?", {kS}).toInt() ==
            0)
            header("A-1");
        TFSP0_0015_01* f = open();
        f->QSIBANDBAE->setCurrentRow(1);
        typeInto(f->End_Edit, "메모");
        f->QSIBANDBAE->setCurrentRow(2);
        ASSERT_EQ(f->Start_Edit->text(), "A-1");
        MessageBox::clear();
        answers.boxes({MessageBox::Ok, c.answer});
        f->Btn_Delete->click();
        ASSERT_EQ(MessageBox::shownTexts(),
                  (QStringList{"위설계번호에 해당된 자료가 전부 지워집니다\n\r자료를 삭제하시겠습니까",
                               "변경된 자료가 있습니다\n\r저장하시겠습니까"}));
        EXPECT_EQ(MessageBox::shown().value(1).caption, "자료저장");
        EXPECT_EQ(listed(f).contains("A-1"), !c.deleted);
        EXPECT_EQ(stored().contains("A-1|W/C|"), !c.deleted);
        EXPECT_TRUE(stored().contains("25-24-150|W/C|" + c.remark)) << stored().join(',').toStdString();
        EXPECT_EQ(f->QSIBANDBAE->hasPendingChanges(), c.pending);
        if (c.pending) {
            const int row = f->QSIBANDBAE->locate("설계번호", "25-24-150");
            EXPECT_EQ(f->QSIBANDBAE->text(row, "비고"), "메모");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Erp, RegisterForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace shipping_register_form_test
