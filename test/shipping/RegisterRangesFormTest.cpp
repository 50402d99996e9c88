// The blend-material ranges of a design number (혼화재료등록) on the ERP stand-in, on SQLite, PostgreSQL and
// PostgreSQL through ODBC: codes padded, ranges kept under the register's site, the check of every range's start code
// with both messages, the rule row under "10" + the product kind, a failed save said once with the input kept.
#include "RegisterFormFixture.h"

#include "common/Shots.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/TKJ_HONJEARYO.h"
#include "shipping/register/core/BlendRanges.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shipping_register_ranges_form_test {

using namespace registertest;

namespace {

class RangesForm : public RegisterFormFixture
{
protected:
    void SetUp() override
    {
        RegisterFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        run("INSERT INTO 담당자등록 (부문코드, 담당자코드, 성명) VALUES (?, '000007', '이설계')", {kD});
        run("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계구분, 담당자코드, 설계방법, "
            "설계일자) "
            "VALUES (?, ?, 3, 'D-1', '표준배합', '000007', 'W/C', '2026-02-01')",
            {kD, kS});
        range("0010", "0019", "플라이애시");
    }
    void range(const char* start, const char* end, const char* material, const QString& site = kS)
    {
        run("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 마감설계코드, "
            "혼화재료1) "
            "VALUES (?, ?, 3, 'D-1', ?, ?, ?)",
            {kD, site, QString::fromUtf8(start), QString::fromUtf8(end), QString::fromUtf8(material)});
    }
    TKJ_HONJEARYO* open()
    {
        delete m_form;
        auto* f = new TKJ_HONJEARYO(nullptr, shipping::RangeOwner{kD, kS, 3, QStringLiteral("D-1")},
                                    QStringLiteral("레미콘"));
        f->MyBuMunCode = kD;
        f->MySubsiteCd = kS;
        f->resize(900, 420);
        f->show();
        m_form = f;
        return f;
    }
    QStringList stored(const QString& site = kS)
    {
        QStringList out;
        const qcdb::RowSet rs = local->select(
            "SELECT 시작설계코드, 마감설계코드, COALESCE(혼화재료1, ''), COALESCE(시멘트종류1, '') FROM 혼화재료등록 "
            "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND 제품구분 = 3 AND 설계번호 = 'D-1' ORDER BY 시작설계코드",
            {kD, site});
        for (int r = 0; r < rs.size(); ++r)
            out << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)}.join(' ');
        return out;
    }
    QString rule()
    {
        return text("SELECT COALESCE(지정내용, '') FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = '103' AND "
                    "SUBSITE_CD = ? AND 지정사항 = '혼합재적용기준'",
                    {kD, kS});
    }
    static int newRange(TKJ_HONJEARYO* f) { return f->QSIBANDBAE_DETAIL->appendRow(); }
};

// A round trip: the header shown, "7" and "25" stored as "0007" and "0025" under the register's site with the design
// number's key; the rule row created with "설계코드기준" while the chooser shows none; closing without a choice stores
// an empty rule, a choice is stored as its text.
TEST_P(RangesForm, RoundTripPadsCodesAndKeepsTheRule)
{
    range("0001", "0005", "다른현장", QStringLiteral("00001"));
    TKJ_HONJEARYO* f = open();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->windowTitle(), "혼화재료등록");
    EXPECT_EQ(f->DBEdit1->text(), "표준배합");
    EXPECT_EQ(f->DBEdit3->text(), "이설계");
    EXPECT_EQ(f->DBEdit4->text(), "2026-02-01");
    EXPECT_EQ(f->SubSite_cd_Lbl->text(), kS);
    ASSERT_EQ(f->QSIBANDBAE_DETAIL->rowCount(), 1); // the other site's range is not this one's
    EXPECT_EQ(shown(f->DBGrid1, 0, "시작설계코드"), "0010");
    EXPECT_EQ(f->HonKijunCombo->currentIndex(), -1);
    EXPECT_EQ(rule(), "설계코드기준");

    const int row = newRange(f);
    type(f->DBGrid1, row, "시작설계코드", QStringLiteral("7"));
    type(f->DBGrid1, row, "마감설계코드", QStringLiteral("25"));
    type(f->DBGrid1, row, "혼화재료1", QStringLiteral("고로슬래그"));
    type(f->DBGrid1, row, "시멘트종류1", QStringLiteral("보통포틀랜드1종"));
    EXPECT_EQ(shown(f->DBGrid1, row, "시작설계코드"), "0007");
    EXPECT_TRUE(f->isModified());
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shown().value(0).text, "자료를 저장하시겠습니까");
    EXPECT_EQ(MessageBox::shown().value(0).caption, "자료저장");
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored(), (QStringList{"0007 0025 고로슬래그 보통포틀랜드1종", "0010 0019 플라이애시 "}));
    EXPECT_EQ(stored("00001"), (QStringList{"0001 0005 다른현장 "}));
    EXPECT_EQ(shown(f->DBGrid1, 0, "시작설계코드"), "0007"); // read again, by start code
    qctest::grab(f, "blend-material-ranges");

    EXPECT_TRUE(f->close());
    EXPECT_EQ(rule(), "");
    EXPECT_TRUE(f->wroteRows());
    f = open();
    EXPECT_EQ(f->HonKijunCombo->currentIndex(), -1);
    f->HonKijunCombo->setCurrentText(QStringLiteral("설계코드끝번호기준"));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(rule(), "설계코드끝번호기준");
    EXPECT_EQ(text("SELECT COUNT(*) FROM 지정사항 WHERE 지정사항 = '혼합재적용기준'"), "1");
}

// Every range's start code is checked, wherever the user stands: a repeated code above the current range and an
// empty one are refused by "저장" with "같은 시작설계코드가 존재합니다!", by the close question's Yes with
// "같은 설계코드가 존재합니다!" (the dialog stays); nothing is written. No discards the changes and closes.
TEST_P(RangesForm, EveryRangeIsCheckedWithBothMessages)
{
    TKJ_HONJEARYO* f = open();
    const int row = newRange(f);
    type(f->DBGrid1, row, "시작설계코드", QStringLiteral("10")); // "0010" as the range above
    f->QSIBANDBAE_DETAIL->setCurrentRow(row);
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shownTexts().value(1), "같은 시작설계코드가 존재합니다!");
    EXPECT_EQ(stored(), (QStringList{"0010 0019 플라이애시 "}));
    EXPECT_TRUE(f->isModified());

    type(f->DBGrid1, row, "시작설계코드", QString()); // empty: refused the same way
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    EXPECT_EQ(MessageBox::shownTexts().value(1), "같은 시작설계코드가 존재합니다!");
    EXPECT_EQ(stored().size(), 1);

    type(f->DBGrid1, row, "시작설계코드", QStringLiteral("0010"));
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "변경된 자료가 있습니다\n\r저장하시겠습니까");
    EXPECT_EQ(MessageBox::shownTexts().value(1), "같은 설계코드가 존재합니다!");
    EXPECT_EQ(stored().size(), 1);

    answers.boxes({MessageBox::No});
    EXPECT_TRUE(f->close());
    EXPECT_EQ(stored(), (QStringList{"0010 0019 플라이애시 "}));
}

// A range whose end code comes before its start code is refused by "저장" and by the close question's Yes, named,
// with the grid on it; nothing is written and the input stays.
TEST_P(RangesForm, AnInvertedRangeIsRefused)
{
    TKJ_HONJEARYO* f = open();
    const int row = newRange(f);
    type(f->DBGrid1, row, "시작설계코드", QStringLiteral("4"));
    type(f->DBGrid1, row, "마감설계코드", QStringLiteral("3"));
    f->QSIBANDBAE_DETAIL->setCurrentRow(0);
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    EXPECT_EQ(MessageBox::shownTexts().value(1), "마감코드번호 0003 이(가) 시작코드번호 0004 보다 앞에 있습니다!");
    EXPECT_EQ(f->QSIBANDBAE_DETAIL->currentRow(), row);
    EXPECT_EQ(stored(), (QStringList{"0010 0019 플라이애시 "}));
    EXPECT_TRUE(f->isModified());

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(stored().size(), 1);

    type(f->DBGrid1, row, "마감설계코드", QStringLiteral("9"));
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    EXPECT_EQ(stored(), (QStringList{"0004 0009  ", "0010 0019 플라이애시 "}));
}

// "단위삭제": the range goes with the next save; deleting the only range leaves the design number without ranges.
TEST_P(RangesForm, DeletedRangeGoesWithTheSave)
{
    TKJ_HONJEARYO* f = open();
    f->QSIBANDBAE_DETAIL->setCurrentRow(0);
    answers.boxes({MessageBox::Ok});
    f->BitBtn5->click();
    EXPECT_EQ(f->QSIBANDBAE_DETAIL->rowCount(), 0);
    EXPECT_EQ(stored().size(), 1);
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(f->isModified());
}

// The save the ERP refuses (its table gone meanwhile): one message, "저장실패!" with the provider's text; the typed
// range stays and the dialog stays unsaved.
TEST_P(RangesForm, FailingSaveKeepsTheInput)
{
    TKJ_HONJEARYO* f = open();
    type(f->DBGrid1, 0, "혼화재료2", QStringLiteral("실리카퓸"));
    run("ALTER TABLE 혼화재료등록 RENAME TO 혼화재료등록_보관");
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(1).startsWith("저장실패!"));
    EXPECT_GT(MessageBox::shownTexts().value(1).size(), QString("저장실패!").size() + 1);
    EXPECT_EQ(shown(f->DBGrid1, 0, "혼화재료2"), "실리카퓸");
    EXPECT_TRUE(f->isModified());
    run("ALTER TABLE 혼화재료등록_보관 RENAME TO 혼화재료등록");
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(text("SELECT 혼화재료2 FROM 혼화재료등록 WHERE 시작설계코드 = '0010' AND SUBSITE_CD = ?", {kS}),
              "실리카퓸");
}

// "저장" sends the design number's ranges to the emergency register afterwards (SQLite runs).
TEST_P(RangesForm, SaveSendsTheRangesToTheEmergencyRegister)
{
    if (GetParam() != "SQLite")
        GTEST_SKIP() << "the emergency database of these runs is a second SQLite file";
    const std::unique_ptr<qcdb::QcDatabase> em = openEmergency();
    ASSERT_TRUE(em);
    TKJ_HONJEARYO* f = open();
    type(f->DBGrid1, 0, "혼화재료2", QStringLiteral("실리카퓸"));
    answers.boxes({MessageBox::Ok});
    f->BitBtn4->click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(
        em->scalar("SELECT 혼화재료2 FROM 혼화재료등록 WHERE 설계번호 = 'D-1' AND 시작설계코드 = '0010'").toString(),
        "실리카퓸");
    EXPECT_TRUE(em->serverColumns("혼화재료등록").contains("시멘트종류1", Qt::CaseInsensitive));
    EXPECT_TRUE(f->BitBtn_Close->isEnabled());
}

// The register opens the dialog through its entry, under the register's own site.
TEST_P(RangesForm, OpenedThroughTheRegisterEntry)
{
    int opened = 0;
    answers.dialogs([&opened](QDialog* d) {
        auto* f = qobject_cast<TKJ_HONJEARYO*>(d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        ++opened;
        f->show();
        EXPECT_EQ(f->QSIBANDBAE_DETAIL->rowCount(), 1);
        EXPECT_EQ(f->Edit1->text(), "레미콘");
        f->close();
        return int(QDialog::Rejected);
    });
    RegisterKey key;
    key.department = kD;
    key.site = kS;
    key.designNo = QStringLiteral("D-1");
    EXPECT_TRUE(register_OpenRanges(nullptr, key)); // the rule is written on closing
    EXPECT_EQ(opened, 1);
}

// The codes as the register keeps them, and the check of the start codes.
TEST(BlendRangeCodes, PaddingAndCheck)
{
    const struct
    {
        const char* typed;
        const char* kept;
    } codes[] = {{"7", "0007"}, {"25", "0025"}, {" 123 ", "0123"}, {"0010", "0010"}, {"", ""}};
    for (const auto& c : codes)
        EXPECT_EQ(shipping::blendRangeCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    using shipping::RangeCodesFault;
    EXPECT_EQ(shipping::blendRangeCodesCheck({"0001", "0010"}), RangeCodesFault::None);
    EXPECT_EQ(shipping::blendRangeCodesCheck({"0010", "0001", "0010"}), RangeCodesFault::Repeated);
    EXPECT_EQ(shipping::blendRangeCodesCheck({"0001", " "}), RangeCodesFault::Empty);

    // A range ending before it starts; the codes compare as the register keeps them ("25" is "0025").
    const struct
    {
        QStringList starts, ends;
        int inverted;
    } ranges[] = {{{"0001", "0010"}, {"0009", "0019"}, -1},
                  {{"0004"}, {"0003"}, 0},
                  {{"0001", "0030"}, {"0001", "25"}, 1},
                  {{"7"}, {"0007"}, -1},
                  {{"0010"}, {""}, -1}};
    for (const auto& r : ranges)
        EXPECT_EQ(shipping::blendRangeFirstInverted(r.starts, r.ends), r.inverted) << r.starts.join(',').toStdString();
    EXPECT_EQ(shipping::blendRangeInvertedMessage("4", "3"),
              "마감코드번호 0003 이(가) 시작코드번호 0004 보다 앞에 있습니다!");
}

INSTANTIATE_TEST_SUITE_P(Erp, RangesForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_register_ranges_form_test
