// The register's copy dialog on the ERP stand-in, on SQLite, PostgreSQL and PostgreSQL through ODBC: detail rows with
// and without overwriting (running numbers drawn for the added rows, the target's kept for the overwritten),
// 계산기준코드 where the ERP keeps it, ranges never overwritten, the refusals, the emergency mode, and a copy that
// fails half way writing nothing, said once, with the dialog left as it was.
#include "RegisterFormFixture.h"

#include "common/Shots.h"
#include "shipping/register/PAS_KJ_SIBANDBAE_COPY.h"
#include "shipping/register/RegisterDialogs.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace shipping_register_copy_form_test {

using namespace registertest;

namespace {

class CopyForm : public RegisterFormFixture
{
protected:
    void SetUp() override
    {
        RegisterFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* no : {"D-1", "D-2"})
            run("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계일자) VALUES (?, ?, 3, ?, "
                "'2026-02-01')",
                {kD, kS, QString::fromUtf8(no)});
        detail("D-1", 0, "300001", "0001", 50, 300);
        detail("D-1", 1, "300002", "0002", 48, 310);
        detail("D-2", 5, "300001", "0001", 99, 999);
        run("INSERT INTO 시방배합표디테일_SequenceNumbers (부문코드, SUBSITE_CD, 구분, 일련번호) VALUES (?, ?, "
            "'레미콘D-2', 5)",
            {kD, kS});
    }
    void detail(const char* no, int serial, const char* product, const char* code, double wc, double c1)
    {
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드, WC, "
            "SA, 배합1, 배합20) VALUES (?, ?, 3, ?, ?, ?, ?, ?, 45.5, ?, 1.25)",
            {kD, kS, QString::fromUtf8(no), serial, QString::fromUtf8(product), QString::fromUtf8(code), wc, c1});
    }
    TKJ_SIBANDBAE_COPY* open(int mode, const char* current = "D-2")
    {
        delete m_form;
        auto* f = new TKJ_SIBANDBAE_COPY(nullptr, shipping::CopyPlace{kD, kS, 3, QStringLiteral("레미콘")},
                                         QString::fromUtf8(current), mode);
        f->MyBuMunCode = kD;
        f->MySubsiteCd = kS;
        f->show();
        m_form = f;
        return f;
    }
    // The target's rows: "product code serial W/C 배합1 배합20".
    QStringList details(const char* no = "D-2")
    {
        QStringList out;
        const qcdb::RowSet rs = local->select(
            "SELECT 제품코드, 설계코드, 일련번호, WC, SA, 배합1, 배합20 FROM 시방배합표디테일 WHERE 부문코드 = ? AND "
            "SUBSITE_CD = ? AND 설계번호 = ? ORDER BY 제품코드",
            {kD, kS, QString::fromUtf8(no)});
        for (int r = 0; r < rs.size(); ++r)
            out << QStringList{rs.text(r, 0),
                               rs.text(r, 1),
                               rs.text(r, 2),
                               QString::number(rs.rows[r][3].toDouble()),
                               QString::number(rs.rows[r][4].toDouble()),
                               QString::number(rs.rows[r][5].toDouble()),
                               QString::number(rs.rows[r][6].toDouble())}
                       .join(' ');
        return out;
    }
    QString lastNumber()
    {
        return text("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers WHERE 구분 = '레미콘D-2'");
    }
};

// Both overwrite options: without overwriting only the pair the target lacks is added (its running number drawn after
// the stored one); with overwriting the pair present in both takes the source's amounts and keeps its number.
TEST_P(CopyForm, DetailRowsWithBothOverwriteOptions)
{
    TKJ_SIBANDBAE_COPY* f = open(0);
    EXPECT_EQ(f->windowTitle(), "시방배합표복사");
    EXPECT_EQ(f->DE_COMBO->currentText(), "D-2");
    EXPECT_EQ(f->SOURCE_COMBO->currentText(), "D-1");
    EXPECT_EQ(f->DE_COMBO->count(), 2);
    EXPECT_TRUE(f->Not_update_check->isChecked());
    EXPECT_TRUE(f->Update_check->isVisible());
    qctest::grab(f, "design-copy");
    f->BitBtn1->click();
    // What was done is said: one pair added, one left alone.
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"복사가 완료되었습니다.\n설계번호 D-2: 추가 1건, 덮어씀 0건, 건너뜀 1건"});
    EXPECT_EQ(details(), (QStringList{"300001 0001 5 99 45.5 999 1.25", "300002 0002 6 48 45.5 310 1.25"}));
    EXPECT_EQ(lastNumber(), "6");
    EXPECT_FALSE(f->isVisible()); // closed after the copy
    EXPECT_TRUE(f->wroteRows());

    MessageBox::clear();
    f = open(0);
    f->Update_check->setChecked(true);
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"복사가 완료되었습니다.\n설계번호 D-2: 추가 0건, 덮어씀 2건, 건너뜀 0건"});
    EXPECT_EQ(details(), (QStringList{"300001 0001 5 50 45.5 300 1.25", "300002 0002 6 48 45.5 310 1.25"}));
    EXPECT_EQ(lastNumber(), "6");
    EXPECT_EQ(details("D-1").size(), 2);
}

// 계산기준코드 travels with the other values where the ERP's detail table keeps it.
TEST_P(CopyForm, CalculationCodeCopiedWhenPresent)
{
    run("ALTER TABLE 시방배합표디테일 ADD COLUMN 계산기준코드 VARCHAR(10)");
    run("UPDATE 시방배합표디테일 SET 계산기준코드 = 'K7' WHERE 설계번호 = 'D-1'");
    TKJ_SIBANDBAE_COPY* f = open(0);
    f->Update_check->setChecked(true);
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(text("SELECT COUNT(*) FROM 시방배합표디테일 WHERE 설계번호 = 'D-2' AND 계산기준코드 = 'K7'"), "2");
}

// The same source and target, and a source without rows, are refused before anything is written; a typed target
// that is no design number of the register receives rows and a register row made after the source's (so that the
// copy can be found, edited and deleted from the register), and the user is told so.
TEST_P(CopyForm, RefusalsAndATypedTarget)
{
    TKJ_SIBANDBAE_COPY* f = open(0, "D-1");
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{"복사대상과 복사원본이 같을수는 없습니다!"}));
    EXPECT_TRUE(f->isVisible());
    MessageBox::clear();
    f->SOURCE_COMBO->setCurrentText(QStringLiteral("D-2"));
    run("DELETE FROM 시방배합표디테일 WHERE 설계번호 = 'D-2'");
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{"등록된 자료가 없습니다!"}));
    EXPECT_EQ(details("D-1").size(), 2);

    MessageBox::clear();
    run("UPDATE 시방배합표 SET 설계방법 = 'W/C', 담당자코드 = 'D01', 비고 = '원본' WHERE 설계번호 = 'D-1'");
    f = open(0);
    f->DE_COMBO->setCurrentText(QStringLiteral("N-9"));
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"복사가 완료되었습니다.\n설계번호 N-9: 추가 2건, 덮어씀 0건, 건너뜀 0건\n"
                          "시방배합표에 없던 설계번호라 새로 등록했습니다."});
    EXPECT_EQ(details("N-9").size(), 2);
    const qcdb::RowSet head = local->select(
        "SELECT 설계방법, 담당자코드, 비고, 설계일자 FROM 시방배합표 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
        "제품구분 = 3 AND 설계번호 = 'N-9'",
        {kD, kS});
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ((QStringList{head.text(0, 0).trimmed(), head.text(0, 1).trimmed(), head.text(0, 2), head.text(0, 3)}),
              (QStringList{"W/C", "D01", "원본", QDate::currentDate().toString("yyyy-MM-dd")}));
    EXPECT_EQ(f->copiedTo(), "N-9");
    // The source's register row is as it was.
    EXPECT_EQ(text("SELECT 설계일자 FROM 시방배합표 WHERE 설계번호 = 'D-1'"), "2026-02-01");
}

// Mode 1: a start code the target has is never overwritten (its end code stays); the others are added under the
// register's site; "복사가 완료되었습니다." ends it.
TEST_P(CopyForm, RangesNeverOverwritten)
{
    auto range = [this](const char* no, const char* start, const char* end, const char* material) {
        run("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 마감설계코드, "
            "혼화재료1, "
            "시멘트종류1) VALUES (?, ?, 3, ?, ?, ?, ?, '보통')",
            {kD, kS, QString::fromUtf8(no), QString::fromUtf8(start), QString::fromUtf8(end),
             QString::fromUtf8(material)});
    };
    range("D-1", "0001", "0009", "플라이애시");
    range("D-1", "0010", "0020", "고로슬래그");
    range("D-2", "0010", "0015", "실리카퓸");
    TKJ_SIBANDBAE_COPY* f = open(1);
    EXPECT_EQ(f->windowTitle(), "혼화재료복사");
    EXPECT_FALSE(f->Update_check->isVisible());
    EXPECT_FALSE(f->Not_update_check->isVisible());
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"복사가 완료되었습니다.\n설계번호 D-2: 추가 1건, 덮어씀 0건, 건너뜀 1건"}));
    QStringList got;
    const qcdb::RowSet rs = local->select("SELECT 시작설계코드, 마감설계코드, 혼화재료1, 시멘트종류1 FROM 혼화재료등록 "
                                          "WHERE 설계번호 = 'D-2' AND SUBSITE_CD = ? ORDER BY 시작설계코드",
                                          {kS});
    for (int r = 0; r < rs.size(); ++r)
        got << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)}.join(' ');
    EXPECT_EQ(got, (QStringList{"0001 0009 플라이애시 보통", "0010 0015 실리카퓸 보통"}));

    // Ranges copied to a number the register does not hold: the number is registered with them, so the
    // blend-material register can reach them.
    MessageBox::clear();
    f = open(1);
    f->DE_COMBO->setCurrentText(QStringLiteral("R-5"));
    f->BitBtn1->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"복사가 완료되었습니다.\n설계번호 R-5: 추가 2건, 덮어씀 0건, 건너뜀 0건\n"
                           "시방배합표에 없던 설계번호라 새로 등록했습니다."}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM 시방배합표 WHERE 설계번호 = 'R-5' AND SUBSITE_CD = '" + kS + "'"), "1");
    EXPECT_EQ(text("SELECT COUNT(*) FROM 혼화재료등록 WHERE 설계번호 = 'R-5'"), "2");
}

// Mode 2 hides the source and sends the design number of the target box; it writes nothing to the ERP and stays open.
// Without an emergency database set it says there was nowhere to send to.
TEST_P(CopyForm, EmergencyModeHidesTheSource)
{
    TKJ_SIBANDBAE_COPY* f = open(2);
    EXPECT_EQ(f->windowTitle(), "응급용전송");
    EXPECT_FALSE(f->SOURCE_COMBO->isVisible());
    EXPECT_FALSE(f->Label1->isVisible());
    EXPECT_FALSE(f->Label3->isVisible());
    EXPECT_EQ(f->Label2->text(), "설 계 번 호");
    EXPECT_EQ(f->DE_COMBO->currentText(), "D-2");
    f->BitBtn1->click();
    const QString nowhere =
        "응급용DB정보가 설정되어 있지 않아 전송하지 않았습니다.\n(ERP 공통옵션 \"응급용DB정보\": 서버;포트;DB명)";
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{nowhere});
    EXPECT_EQ(f->Emergency_StatusBar->text(), nowhere);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->wroteRows());
    EXPECT_EQ(details().size(), 1);
}

// Mode 2 sends the design number: its header, detail rows and ranges reach the emergency register (SQLite runs).
TEST_P(CopyForm, EmergencyModeSends)
{
    if (GetParam() != "SQLite")
        GTEST_SKIP() << "the emergency database of these runs is a second SQLite file";
    const std::unique_ptr<qcdb::QcDatabase> em = openEmergency();
    ASSERT_TRUE(em);
    run("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 마감설계코드, 혼화재료1) "
        "VALUES (?, ?, 3, 'D-2', '0001', '0009', '플라이애시')",
        {kD, kS});
    TKJ_SIBANDBAE_COPY* f = open(2);
    f->BitBtn1->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(em->scalar("SELECT COUNT(*) FROM 시방배합표 WHERE 설계번호 = 'D-2'").toInt(), 1);
    EXPECT_EQ(em->scalar("SELECT COUNT(*) FROM 시방배합표디테일 WHERE 설계번호 = 'D-2'").toInt(), 1);
    EXPECT_EQ(em->scalar("SELECT 혼화재료1 FROM 혼화재료등록 WHERE 설계번호 = 'D-2'").toString(), "플라이애시");
    EXPECT_TRUE(f->isVisible());
    // A copy of detail rows sends its target afterwards.
    f = open(0);
    f->BitBtn1->click();
    EXPECT_EQ(em->scalar("SELECT COUNT(*) FROM 시방배합표디테일 WHERE 설계번호 = 'D-2'").toInt(), 2);
}

// A copy that fails half way (the running numbers' table gone after the first row was overwritten): one message,
// nothing of the copy written, the dialog open with its choices.
TEST_P(CopyForm, FailingCopyWritesNothing)
{
    TKJ_SIBANDBAE_COPY* f = open(0);
    f->Update_check->setChecked(true);
    run("ALTER TABLE 시방배합표디테일_SequenceNumbers RENAME TO 번호_보관");
    f->BitBtn1->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith("저장실패!"));
    EXPECT_EQ(details(), (QStringList{"300001 0001 5 99 45.5 999 1.25"}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Update_check->isChecked());
    EXPECT_EQ(f->SOURCE_COMBO->currentText(), "D-1");
    run("ALTER TABLE 번호_보관 RENAME TO 시방배합표디테일_SequenceNumbers");
}

// The register opens the dialog through its entry with the mode and the current design number.
TEST_P(CopyForm, OpenedThroughTheRegisterEntry)
{
    int opened = 0;
    answers.dialogs([&opened](QDialog* d) {
        auto* f = qobject_cast<TKJ_SIBANDBAE_COPY*>(d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        ++opened;
        f->show();
        EXPECT_EQ(f->mode(), 1);
        EXPECT_EQ(f->Cur_Serkecode->text(), "D-1");
        EXPECT_EQ(f->SubSite_cd_Lbl->text(), kS);
        return int(QDialog::Rejected);
    });
    RegisterKey key;
    key.department = kD;
    key.site = kS;
    key.designNo = QStringLiteral("D-1");
    EXPECT_FALSE(register_OpenCopy(nullptr, key, 1));
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Erp, CopyForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_register_copy_form_test
