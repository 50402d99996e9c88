// The daily mix data per load on the ERP stand-in (a database of its own, as in a plant), on SQLite, PostgreSQL and
// PostgreSQL through ODBC: a day rebuilt from its loads and shown, a typed cell saved and read back, a failed save said
// once with the input kept, the minute's reload passing over unsaved edits, the one question before another day or
// closing, and no row deleted from the grid.
#include "ErpFormFixture.h"
#include "ErpSecondClient.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "framework/core/RunState.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/Tchecklistpopup.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_BEAHAPDATA.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace shipping_daily_mix_form_test {

namespace {

const QString kD = plantest::kDept, kS = plantest::kSite;
const QString kDay = QStringLiteral("2026-03-10");
const QString kNextDay = QStringLiteral("2026-03-11");

class DailyMixForm : public erpformtest::ErpFormFixture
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
        auto run = [&db](const char* sql, const QVariantList& binds = {}) { db.exec(QString::fromUtf8(sql), binds); };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, 'C01', '가나건설')", {kD});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명) VALUES (?, 'C01', 'S1', '아파트')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')",
            {kD});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드) VALUES (?, 3, "
            "'O1', "
            "'C01', 'S1', '300123')",
            {kD});
        for (const QString& day : {kDay, kNextDay})
            for (int plan : {1, 2})
                run("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, "
                    "주문번호, "
                    "설계번호, 설계코드, 배합출력, 회수수적용, 혼화제코드) VALUES (?, ?, 3, ?, ?, ?, 'O1', 'D-1', ?, "
                    "'', "
                    "'Y', 'AD1')",
                    {kD, kS, day, plan, QStringLiteral("P%1").arg(plan), plan == 1 ? "0123" : "9999"});
        run("INSERT INTO 혼화제구분 (혼화제코드, 혼화제명) VALUES ('AD1', '감수제')");
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
            "배합1, 배합19, "
            "배합4, 배합5, 배합11) VALUES (?, ?, 3, 'D-1', '300123', '0123', 52.5, 47.1, 300, 50, 150, 35, 900)",
            {kD, kS});
        run("INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, "
            "슬러지농도, "
            "회수수비율, 고형분율보정기준) VALUES (?, 3, ?, ?, 'A', '08:00', 5, 30, 1.5)",
            {kD, kS, kDay});
        int no = 0;
        for (const QString& day : {kDay, kNextDay})
            for (const char* time : {"08:30", "09:10", "10:00"}) {
                ++no;
                run("INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 현장순번, 예정번호, "
                    "예정순번, "
                    "주문번호, 설계코드, 차량코드, 출발시, BP) VALUES (?, ?, 3, ?, ?, ?, ?, ?, 'O1', '', 'K1234', ?, "
                    "'A')",
                    {kD, kS, day, no, no, no % 3 ? "P1" : "P2", no % 3 ? 1 : 2, QString::fromUtf8(time)});
            }
    }

    TFQCC_0001_03_ERP_BEAHAPDATA* open(const QString& day)
    {
        form = new TFQCC_0001_03_ERP_BEAHAPDATA;
        form->MyProgramId = QStringLiteral("QCC_0001_03_ERP_BEAHAPDATA");
        form->MyModuleCd = QStringLiteral("PVX");
        form->MyProductCd = QStringLiteral("1-52P");
        form->MyBuMunCode = kD;
        form->MySubsiteCd = kS;
        form->MyTitle = QStringLiteral("납품서배합자료");
        form->DTP_ChulHaDate->setDate(QDate::fromString(day, "yyyy-MM-dd"));
        form->resize(1400, 420);
        form->show();
        return form;
    }
    // The import with its question answered Yes.
    void import()
    {
        answers.boxes({MessageBox::Yes});
        form->Btn_OrdLoad->click();
    }
    erpgrid::ErpRows& rows() const { return *form->Query_Master; }
    QString shown(int row, const char* field) const { return rows().displayText(row, rows().fieldIndex(field)); }
    // Types into a cell as a user does: the editor opened on it, the text committed.
    void type(int row, const char* field, const QString& text)
    {
        ErpFormFixture::type(form->DBGrid1, row, QString::fromUtf8(field), text);
    }
    QVariant stored(int load, const char* column) const
    {
        return erp->scalar(
            QStringLiteral("SELECT %1 FROM 배차관리_일일배합표 WHERE 순번 = ?").arg(QString::fromUtf8(column)), {load});
    }

    TFQCC_0001_03_ERP_BEAHAPDATA* form = nullptr;
};

TEST_P(DailyMixForm, ADayImportedShownEditedSavedAndReadBack)
{
    open(kDay);
    EXPECT_EQ(form->windowTitle(), "배차일일배합자료");
    EXPECT_EQ(rows().rowCount(), 0); // nothing imported yet
    EXPECT_EQ(form->mixSlots().count, 20);

    // The import: one question, the rows of the day's three loads, one warning for the load whose design code the
    // register lacks.
    MessageBox::clear();
    import();
    ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shown()[0].text, "기존에 일일배합자료를 삭제하고 다시 가져오시겠습니까?");
    EXPECT_EQ(MessageBox::shown()[0].caption, "경고");
    EXPECT_EQ(MessageBox::shown()[1].text, "시방배합표에 등록안된 설계코드가 있습니다. 확인하세요!");
    ASSERT_EQ(rows().rowCount(), 3);
    EXPECT_EQ(shown(0, "순번"), "1");
    EXPECT_EQ(shown(0, "거래처명"), "가나건설");
    EXPECT_EQ(shown(0, "차량코드"), "1234");
    EXPECT_EQ(shown(0, "제품코드"), "0123");
    EXPECT_EQ(shown(0, "혼화제명"), "감수제");
    EXPECT_DOUBLE_EQ(rows().value(0, "W1").toDouble(), 132);
    EXPECT_EQ(shown(0, "고형분율"), "0.8");
    EXPECT_EQ(shown(0, "고형분율보정기준"), "1.5");
    EXPECT_EQ(rows().field(rows().fieldIndex("WC")).displayLabel(), "W/C");
    EXPECT_EQ(form->CodeKijunCombo->currentText(), "설계코드");
    EXPECT_FALSE(form->isModified());

    qctest::grab(form, "erp-daily-mix-day");

    // A typed mix value and correction basis are stored, the read-only names are not typed into.
    type(0, "W1", "140");
    type(0, "고형분율보정기준", "2.5");
    EXPECT_TRUE(form->isModified());
    EXPECT_FALSE(form->DBGrid1->cellEditable(
        form->DBGrid1->modelColumn(erpgrid::columnOfField(form->DBGrid1->columns(), "거래처명")), 1));
    // "저장" asks first; Cancel writes nothing and keeps the edits, OK writes them.
    MessageBox::clear();
    answers.boxes({MessageBox::Cancel});
    form->Btn_Save->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"변경된 자료가 있습니다\n\r저장하시겠습니까"});
    EXPECT_EQ(MessageBox::shown().value(0).caption, "자료저장");
    EXPECT_TRUE(form->isModified());
    EXPECT_DOUBLE_EQ(rows().value(0, "W1").toDouble(), 140);
    EXPECT_DOUBLE_EQ(stored(1, "W1").toDouble(), 132);
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    form->Btn_Save->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"변경된 자료가 있습니다\n\r저장하시겠습니까"});
    EXPECT_FALSE(form->isModified());
    EXPECT_DOUBLE_EQ(stored(1, "W1").toDouble(), 140);
    EXPECT_DOUBLE_EQ(stored(1, "고형분율보정기준").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored(2, "W1").toDouble(), 132); // untouched

    // Read back: a fresh form shows what was stored.
    delete form;
    form = nullptr;
    open(kDay);
    ASSERT_EQ(rows().rowCount(), 3);
    EXPECT_DOUBLE_EQ(rows().value(0, "W1").toDouble(), 140);
    EXPECT_EQ(shown(0, "고형분율보정기준"), "2.5");
}

// A design code registered without any amount: the import takes its loads' rows as the register holds them and says
// which mix that is, instead of passing over it.
TEST_P(DailyMixForm, TheImportNamesARegisteredMixWithoutAmounts)
{
    erp->exec(
        "INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, 배합1) "
        "VALUES (?, ?, 3, 'D-1', '300123', '9999', 0, 0, 0)",
        {kD, kS});
    open(kDay);
    MessageBox::clear();
    import();
    ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shown()[1].text, "시방배합표에 배합량이 모두 0인 배합이 있습니다. 해당 배차의 배합자료를 "
                                           "확인하세요!\n설계번호 D-1 설계코드 9999");
    EXPECT_EQ(MessageBox::shown()[1].caption, "경고");
    EXPECT_EQ(rows().rowCount(), 3);
    EXPECT_DOUBLE_EQ(stored(1, "C1").toDouble(), 300) << "the load of a mix with amounts as before";
}

// The save the ERP refuses: one message, "저장실패!" with the provider's text; nothing is written, the input stays and
// the day stays unsaved.
TEST_P(DailyMixForm, FailingSaveShowsOneMessageAndKeepsTheInput)
{
    open(kDay);
    import();
    type(1, "C1", "333");
    ASSERT_TRUE(form->isModified());
    local->exec("ALTER TABLE 배차관리_일일배합표 RENAME TO 배차관리_일일배합표_X");
    MessageBox::clear();
    answers.boxes({MessageBox::Ok});
    form->Btn_Save->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(1).startsWith("저장실패!"));
    EXPECT_DOUBLE_EQ(rows().value(1, "C1").toDouble(), 333);
    EXPECT_TRUE(form->isModified());
    local->exec("ALTER TABLE 배차관리_일일배합표_X RENAME TO 배차관리_일일배합표");
    EXPECT_DOUBLE_EQ(stored(2, "C1").toDouble(), 300);
}

// Every minute the day is read again, but never over unsaved edits; without edits the other clients' changes appear.
TEST_P(DailyMixForm, MinuteReloadPassesOverUnsavedEdits)
{
    open(kDay);
    import();
    EXPECT_EQ(form->Timer->interval(), 60000);
    EXPECT_TRUE(form->Timer->isActive());
    erp->exec("UPDATE 배차관리_일일배합표 SET SA = 40 WHERE 순번 = 2");
    type(0, "C1", "310");
    MessageBox::clear();
    form->TimerTimer();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_DOUBLE_EQ(rows().value(0, "C1").toDouble(), 310);
    EXPECT_DOUBLE_EQ(rows().value(1, "SA").toDouble(), 47.1);
    answers.boxes({MessageBox::Ok});
    form->Btn_Save->click();
    form->TimerTimer();
    EXPECT_DOUBLE_EQ(rows().value(1, "SA").toDouble(), 40);
    EXPECT_DOUBLE_EQ(rows().value(0, "C1").toDouble(), 310);
}

// Another day or sort with unsaved edits asks the one question first; Cancel keeps the day, its edits and the picker.
// Closing asks too. The import asks about them before it rebuilds.
TEST_P(DailyMixForm, AnotherDayOrClosingAsksAboutUnsavedEdits)
{
    open(kDay);
    import();
    type(0, "C1", "310");
    MessageBox::clear();
    answers.boxes({MessageBox::Cancel});
    form->DTP_ChulHaDate->setDate(QDate(2026, 3, 11));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown()[0].text.contains("변경된 자료가 있습니다"));
    EXPECT_EQ(form->chulHaDate(), kDay);
    EXPECT_DOUBLE_EQ(rows().value(0, "C1").toDouble(), 310);

    answers.boxes({MessageBox::Cancel});
    form->SortCbo->setCurrentText("BP");
    EXPECT_EQ(form->SortCbo->currentText(), "출발시간");

    // No: the edit is dropped and the next day shown (it has no rows yet).
    answers.boxes({MessageBox::No});
    form->DTP_ChulHaDate->setDate(QDate(2026, 3, 11));
    EXPECT_EQ(rows().rowCount(), 0);
    EXPECT_DOUBLE_EQ(stored(1, "C1").toDouble(), 300);

    // Back on the day with an edit, closing asks; Yes saves and closes.
    form->DTP_ChulHaDate->setDate(QDate(2026, 3, 10));
    type(0, "C1", "305");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_TRUE(form->close());
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_DOUBLE_EQ(stored(1, "C1").toDouble(), 305);
    // The grid's field settings were stored on the way out.
    EXPECT_TRUE(QFile::exists(TempIniPath + "배차일일배합자료.INI"));
}

TEST_P(DailyMixForm, RowsAreNeverDeletedFromTheGrid)
{
    open(kDay);
    import();
    form->DBGrid1->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(form->DBGrid1, &press);
    EXPECT_EQ(rows().rowCount(), 3);
    EXPECT_FALSE(rows().hasPendingChanges());
    // The import answered No changes nothing.
    erp->exec("UPDATE 배차관리_일일배합표 SET C1 = 1");
    answers.boxes({MessageBox::No});
    form->Btn_OrdLoad->click();
    EXPECT_DOUBLE_EQ(stored(1, "C1").toDouble(), 1);
}

// "항목선택" (F3) chooses the shown fields under the form's caption; the next showing of the form applies them.
TEST_P(DailyMixForm, ChosenFieldsStayChosen)
{
    open(kDay);
    import();
    EXPECT_EQ(form->N1->text(), "항목선택");
    EXPECT_EQ(form->N1->shortcut(), QKeySequence(Qt::Key_F3));
    int shown = 0;
    answers.dialogs([&](QDialog* d) {
        auto* c = static_cast<erpgrid::Tchecklistpopup*>(d);
        ++shown;
        EXPECT_EQ(c->INIFILENAME->text(), "배차일일배합자료");
        const QList<QListWidgetItem*> wc = c->CheckListBox1->findItems("W/C", Qt::MatchExactly);
        EXPECT_EQ(wc.size(), 1);
        if (!wc.isEmpty())
            wc.first()->setCheckState(Qt::Unchecked);
        return int(QDialog::Rejected);
    });
    form->N1->trigger();
    EXPECT_EQ(shown, 1);
    const int wc = form->DBGrid1->modelColumn(erpgrid::columnOfField(form->DBGrid1->columns(), "WC"));
    const int sa = form->DBGrid1->modelColumn(erpgrid::columnOfField(form->DBGrid1->columns(), "SA"));
    EXPECT_EQ(form->DBGrid1->model()->colWidth(wc), 0);
    EXPECT_GT(form->DBGrid1->model()->colWidth(sa), 0);

    delete form;
    form = nullptr;
    open(kDay);
    EXPECT_EQ(form->DBGrid1->model()->colWidth(wc), 0);
    EXPECT_GT(form->DBGrid1->model()->colWidth(sa), 0);
}

// Two labs on one day of the ERP, each with its own connection and form. B stores a change of the first load's row;
// A's save of its own change of that row stops with the one question, writes nothing (B's row stands) and keeps A's
// edit: Yes shows the stored row, No keeps A's screen and the next save writes it. Rows changed by one lab each are
// both stored without a word.
TEST_P(DailyMixForm, AnotherLabsChangeOfTheSameRowIsNeverWrittenOverUnseen)
{
    const auto secondErp = [this] {
        if (GetParam() == "PgViaOdbc") {
            QString error;
            return plantest::openPgViaOdbc(&error);
        }
        return qctest::openAnotherConnection(GetParam());
    };
    const auto openB = [&](erpformtest::ErpSecondClient& b) {
        return b.open(new TFQCC_0001_03_ERP_BEAHAPDATA, "QCC_0001_03_ERP_BEAHAPDATA", "납품서배합자료", kD, kS,
                      std::function<void(TFQCC_0001_03_ERP_BEAHAPDATA*)>([](TFQCC_0001_03_ERP_BEAHAPDATA* f) {
                          f->DTP_ChulHaDate->setDate(QDate::fromString(kDay, "yyyy-MM-dd"));
                          f->resize(1400, 420);
                      }));
    };
    const auto save = [this](TFQCC_0001_03_ERP_BEAHAPDATA* f, QList<int> boxes) {
        MessageBox::clear();
        boxes.prepend(MessageBox::Ok); // "변경된 자료가 있습니다 저장하시겠습니까"
        answers.boxes(boxes);
        f->Btn_Save->click();
    };
    open(kDay);
    import();
    ASSERT_EQ(rows().rowCount(), 3);
    delete form;
    form = nullptr;
    for (const int answer : {MessageBox::Yes, MessageBox::No}) {
        SCOPED_TRACE(answer == MessageBox::Yes ? "reload" : "keep mine");
        const QString bValue = answer == MessageBox::Yes ? "141" : "142",
                      aValue = answer == MessageBox::Yes ? "151" : "152";
        erpformtest::ErpSecondClient b(secondErp());
        open(kDay);
        auto* fb = openB(b);
        b.run([&] {
            ErpFormFixture::type(fb->DBGrid1, 0, "W1", bValue);
            save(fb, {});
            EXPECT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        });
        ASSERT_EQ(stored(1, "W1").toString().toDouble(), bValue.toDouble());

        type(0, "W1", aValue);
        save(form, {answer});
        ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(MessageBox::shown()[1].caption, "자료저장");
        EXPECT_EQ(MessageBox::shown()[1].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(MessageBox::shown()[1].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"));
        EXPECT_EQ(stored(1, "W1").toString().toDouble(), bValue.toDouble()); // B's work stands
        if (answer == MessageBox::Yes) {
            EXPECT_EQ(rows().value(0, "W1").toDouble(), bValue.toDouble());
            EXPECT_FALSE(form->isModified());
            type(0, "W1", aValue);
        } else {
            EXPECT_EQ(rows().value(0, "W1").toDouble(), aValue.toDouble());
            EXPECT_TRUE(form->isModified());
        }
        save(form, {});
        EXPECT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(stored(1, "W1").toString().toDouble(), aValue.toDouble());
        EXPECT_FALSE(form->isModified());
        b.close();
    }

    // Different rows: B's second load and A's first are both stored, nothing asked.
    erpformtest::ErpSecondClient b(secondErp());
    open(kDay);
    auto* fb = openB(b);
    b.run([&] {
        ErpFormFixture::type(fb->DBGrid1, 1, "W1", "161");
        save(fb, {});
    });
    type(0, "W1", "171");
    save(form, {});
    EXPECT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stored(1, "W1").toString().toDouble(), 171);
    EXPECT_DOUBLE_EQ(stored(2, "W1").toString().toDouble(), 161);
    b.close();
}

INSTANTIATE_TEST_SUITE_P(Erp, DailyMixForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_daily_mix_form_test
