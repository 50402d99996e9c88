// The mix-design form's trial tab, its moves between designs and the other-work tab, on the demo database.
#include "MixDesignFormFixture.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/convert/OlderConvertDialog.h"
#include "mixdesign/core/OlderDbFixture.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/SihumTab.h"
#include "mixdesign/design/TrialDialogs.h"
#include "mixdesign/design/core/KitaCalc.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace mixdesign_mix_design_moves_test {

namespace {

const QString kSibang = QStringLiteral("QCG202601050000000001"); // "2026-01 - 1"
const QString kTrial = QStringLiteral("QCG202601060000000002");  // "2026-02 - 1"

class MixDesignMoves : public MixDesignFormFixture
{
protected:
    TFQCG_0001_01* open(bool sibang) { return openDesignForm(sibang); }
    QString stored(const QString& sql, const QVariantList& binds = {}) { return raw->scalar(sql, binds).toString(); }
    static QcGridModel& g(QcGrid* grid) { return *grid->model(); }
    static void type(QcGrid* grid, const QString& column, int row, const QString& text)
    {
        const int col = Grid_ColByName(*grid->model(), column);
        grid->model()->setCellText(col, row, text);
        emit grid->cellChanged(col, row);
    }
    // The chooser of base-data transfers answered with the design of this number and the ticked parts.
    void choose(const QString& number, bool base, bool items, bool options, QStringList* listed = nullptr)
    {
        answers.dialogs([=](QDialog* d) {
            auto* c = qobject_cast<TFQCG_0001_01_JUNSONG*>(d);
            if (!c)
                return 0;
            for (int i = 0; listed && i < c->KibonData_JunSong_Cbo->count(); ++i)
                *listed << c->KibonData_JunSong_Cbo->itemText(i);
            c->KibonData_JunSong_Cbo->setCurrentIndex(c->KibonData_JunSong_Cbo->findText(number));
            c->CheckBox1->setChecked(base);
            c->CheckBox2->setChecked(items);
            c->CheckBox3->setChecked(options);
            return 1;
        });
    }
};

} // namespace

// The trial records are a tab of the design: loaded with it, marked by an edit, discarded by No on leaving the tab
// and saved by the base's one question.
TEST_P(MixDesignMoves, TrialTabTakesPartInTheDesignsQuestion)
{
    TFQCG_0001_01* form = open(false);
    ASSERT_TRUE(form->Sihum);
    EXPECT_EQ(form->Chamgo_AdvTabSheet, form->Sihum);
    const mixdesign::SihumGrids tg = form->Sihum->grids();
    form->Menu_AdvPageControl->setCurrentWidget(form->Chamgo_AdvTabSheet);
    EXPECT_EQ(Grid_GetCellByCol(*tg.list, "BEAHAPBI", 2), "25-24-150"); // listed when the tab is shown
    qctest::grab(form, "trial-tab-of-the-design");
    const QString record = Grid_GetCellByCol(*tg.list, "S_IN_CD", 1).trimmed();
    ASSERT_FALSE(record.isEmpty());
    EXPECT_FALSE(form->designChanged());
    QcGrid* beachi = form->Sihum->grid("Chamgo_Beachi_gr");
    const QString before = Grid_GetCellByCol(g(beachi), "SLUMP1", 1);

    type(beachi, "SLUMP1", 1, "190");
    EXPECT_TRUE(form->designChanged());
    EXPECT_TRUE(form->currentRowMarked());
    answers.boxes({MessageBox::No});
    form->Menu_AdvPageControl->setCurrentIndex(0);
    EXPECT_EQ(Grid_GetCellByCol(g(beachi), "SLUMP1", 1), before);
    EXPECT_FALSE(form->designChanged());

    form->Menu_AdvPageControl->setCurrentWidget(form->Chamgo_AdvTabSheet);
    type(beachi, "SLUMP1", 1, "190");
    answers.boxes({MessageBox::Yes});
    EXPECT_TRUE(form->MyFormCanClose());
    EXPECT_EQ(stored("SELECT SLUMP1 FROM QM_QCG_0001_SIHUM_BEACHI WHERE S_IN_CD = ? AND BEACHI_CD = '1'", {record}),
              "190");
    EXPECT_FALSE(form->designChanged());
}

// "배합표전송" and "기본+자재기준전송+설계옵션" of the trial design go to the 시방배합 design chosen in the bar, under
// that design's own number.
TEST_P(MixDesignMoves, TrialDesignSendsToTheChosenSibangDesign)
{
    TFQCG_0001_01* form = open(false);
    QComboBox* targets = form->Tbl_JunSong_Cbo;
    ASSERT_GE(targets->findText("2026-01 - 1"), 0);
    EXPECT_LT(targets->findText("2026-02 - 1"), 0); // trial designs are no targets
    EXPECT_EQ(targets->currentIndex(), -1);

    form->Button3Click();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "전송할 설계번호를 선택하세요!");
    MessageBox::clear();

    QcGridModel& table = g(form->sb_table_in_gr);
    int row = 1;
    while (row < table.rowCount() && Grid_GetCellByCol(table, "SERKE_CD", row).trimmed() != "2")
        ++row;
    ASSERT_LT(row, table.rowCount());
    table.setChecked(Grid_ColByName(table, "전송"), row, true);
    targets->setCurrentIndex(targets->findText("2026-01 - 1"));
    qctest::grab(form->sb_table_AdvTabSheet, "trial-table-transfer-bar");
    // Design code 2 stands in the target as a 시방 row: the question defaults to No; Yes overwrites it in place.
    answers.boxes({MessageBox::Yes, MessageBox::Ok});
    form->Tbl_JunSong_BtnClick();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("시방배합으로 설계된 배합입니다"))
        << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(MessageBox::shownTexts().value(1), "전송되었습니다!");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND SERKE_CD = '2'", {kSibang}), "1");
    EXPECT_EQ(stored("SELECT GUBUN FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND SERKE_CD = '2'", {kSibang}), "시험");
    MessageBox::clear();

    type(form->st_kijun_ilban_gr, "기준W", 1, "181");
    answers.boxes({MessageBox::Ok});
    form->Button3Click();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "성공적으로 전송되었습니다.");
    EXPECT_EQ(stored("SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준W'", {kSibang}),
              "181");
    for (const char* table : {"QM_QCG_0001_ST_KIJUN", "QM_QCG_0001_ITEM_KIJUN", "QM_QCG_0001_CFG_KIJUN"}) {
        const QString where = QStringLiteral(" FROM %1 WHERE IN_CD = ?").arg(QString::fromLatin1(table));
        EXPECT_NE(stored("SELECT COUNT(*)" + where, {kSibang}), "0") << table;
        EXPECT_EQ(stored("SELECT COUNT(*)" + where + " AND SERKE_NO <> '2026-01'", {kSibang}), "0") << table;
    }
}

// "기본자료전송" and "기본자료가져오기": the chooser never lists the open design; the ticked parts go to, or come from,
// the chosen design and are stored under the receiving design's key and number.
TEST_P(MixDesignMoves, BaseDataSentToAndFetchedFromAnotherDesign)
{
    TFQCG_0001_01* form = open(true);
    auto storedW = [&](const QString& key) {
        return stored("SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준W'", {key});
    };
    const QString trialItems = stored("SELECT COUNT(*) FROM QM_QCG_0001_ITEM_KIJUN WHERE IN_CD = ?", {kTrial});

    QStringList listed;
    type(form->st_kijun_ilban_gr, "기준W", 1, "185");
    choose("2026-02 - 1", true, false, false, &listed);
    answers.boxes({MessageBox::Ok});
    form->SpeedButton21Click();
    EXPECT_TRUE(listed.contains("2026-02 - 1"));
    EXPECT_FALSE(listed.contains("2026-01 - 1"));
    EXPECT_EQ(MessageBox::shownTexts().value(0), "성공적으로 전송되었습니다.");
    EXPECT_EQ(storedW(kTrial), "185");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND SERKE_NO <> '2026-02'", {kTrial}),
              "0");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QM_QCG_0001_ITEM_KIJUN WHERE IN_CD = ?", {kTrial}), trialItems);
    MessageBox::clear();

    raw->exec("UPDATE QM_QCG_0001_ST_KIJUN SET KIJUN_VALUE = '190' WHERE IN_CD = ? AND KIJUN_NM = '기준W'", {kTrial});
    choose("2026-02 - 1", true, false, false);
    answers.boxes({MessageBox::Ok});
    form->SpeedButton35Click();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "성공적으로 가져오기되었습니다.");
    EXPECT_EQ(storedW(kSibang), "190");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND SERKE_NO <> '2026-01'", {kSibang}),
              "0");
    EXPECT_EQ(Grid_GetCellByCol(g(form->st_kijun_ilban_gr), "기준W", 1), "190");
    EXPECT_EQ(form->currentKey(), kSibang);
    EXPECT_FALSE(form->designChanged());

    // No choice: the opener says what is missing and writes nothing.
    MessageBox::clear();
    choose("", true, true, true);
    answers.boxes({MessageBox::Ok});
    form->SpeedButton35Click();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "가져오기할 설계번호를 선택하세요!");
}

// "자동계산" of the other-work tab derives the rows; "기본자료저장" writes what it derived into the base data, saves
// the base-data page and the tab, and says the values are implied by the given mixes.
TEST_P(MixDesignMoves, OtherWorkDerivesAndStoresBaseData)
{
    TFQCG_0001_01* form = open(true);
    form->Menu_AdvPageControl->setCurrentWidget(form->kita_AdvTabSheet);
    QcGridModel& in = g(form->kita_in_gr);
    ASSERT_EQ(Grid_GetCellByCol(in, "BEAHAPBI", 1), "25-24-150");
    form->Kita_CalcClick(false);
    EXPECT_FALSE(Grid_GetCellByCol(in, "BKANGDO_VALUE", 1).isEmpty());
    EXPECT_FALSE(Grid_GetCellByCol(in, "J_W_VALUE", 1).isEmpty());
    EXPECT_TRUE(form->designChanged()); // derived rows are edits of the tab
    qctest::grab(form, "other-work-calculated");

    answers.boxes({MessageBox::Ok});
    form->Kita_CalcClick(true);
    EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith(mixdesign::Kita_SavedMessage()))
        << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(form->designChanged());
    EXPECT_EQ(stored("SELECT J_W_VALUE FROM QM_QCG_0001_KITA WHERE IN_CD = ? AND SUNBUN = 1", {kSibang}),
              Grid_GetCellByCol(in, "J_W_VALUE", 1));

    // "배합비설정" proposes a row per nominal strength of the base data.
    form->SpeedButton6Click();
    EXPECT_GT(in.rowCount(), 2);
    EXPECT_TRUE(Grid_GetCellByCol(in, "BEAHAPBI", 1).contains("-"));
    EXPECT_TRUE(Grid_GetCellByCol(in, "J_W_VALUE", 1).isEmpty());
}

// The first tab's "참고자료" and the trial tab's "재료량보기" open their windows.
TEST_P(MixDesignMoves, ReferenceWindowsOpen)
{
    TFQCG_0001_01* form = open(false);
    QStringList opened;
    answers.dialogs([&](QDialog* d) {
        opened << d->metaObject()->className();
        if (auto* v = qobject_cast<TFQCG_0001_01_BEACHI_LIST*>(d))
            opened << v->BeahapBiLabel->text();
        return 0;
    });
    form->SpeedButton27->click();
    form->Menu_AdvPageControl->setCurrentWidget(form->Chamgo_AdvTabSheet);
    form->Sihum->SpeedButton41->click();
    ASSERT_GE(opened.size(), 3);
    EXPECT_EQ(opened[0], "TFQCG_0001_01_CHAMGO_01");
    EXPECT_EQ(opened[1], "TFQCG_0001_01_BEACHI_LIST");
    EXPECT_EQ(opened[2], Grid_GetNamed(*form->Sihum->grids().in, "BEAHAPBI"));
}

// Pasting the trial design into itself: a second copy of every mix row and trial record. The stored codes "9" and
// "10" make the next code 11 (numbers, not texts); the renumbering is logged; the trial records keep their own date
// and tester.
TEST_P(MixDesignMoves, DesignPastedIntoItself)
{
    raw->exec("UPDATE QM_QCG_0001_TABLE SET SERKE_CD = CASE WHEN I_NO = 1 THEN '9' ELSE '10' END WHERE IN_CD = ?",
              {kTrial});
    TFQCG_0001_01* form = open(false);
    auto count = [&](const char* table) {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IN_CD = ?").arg(QString::fromLatin1(table)),
                      {kTrial})
            .toInt();
    };
    const int rows = count("QM_QCG_0001_TABLE"), trials = count("QM_QCG_0001_SIHUM");
    ASSERT_EQ(rows, 2);
    ASSERT_EQ(trials, 2);
    const QString byTester = "SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE IN_CD = ? AND SIHUM_DT = '2026-01-19' "
                             "AND SIHUMJA_CD = '3'";
    const int testerRecords = stored(byTester, {kTrial}).toInt();
    ASSERT_GE(testerRecords, 1);
    const int beachiRows = stored("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM_BEACHI WHERE IN_CD = ?", {kTrial}).toInt();
    EXPECT_FALSE(form->PasteMenuItem->isEnabled());
    form->CopyMenuItem->trigger();
    EXPECT_TRUE(form->PasteMenuItem->isEnabled());
    answers.dialogs(1);
    answers.boxes({MessageBox::Ok, MessageBox::Ok});
    form->PasteMenuItem->trigger();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "복사가 완료되었습니다.")
        << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(MessageBox::shownTexts().value(1), "동일한 일련번호가 있어서 \r다음같이 변경되었습니다.\r1->3\r2->4\r");
    EXPECT_EQ(count("QM_QCG_0001_TABLE"), 2 * rows);
    EXPECT_EQ(count("QM_QCG_0001_SIHUM"), 2 * trials);
    EXPECT_EQ(stored("SELECT SERKE_CD FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND I_NO = 3", {kTrial}), "11");
    EXPECT_EQ(stored("SELECT SERKE_CD FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND I_NO = 4", {kTrial}), "12");
    EXPECT_EQ(stored(byTester, {kTrial}).toInt(), 2 * testerRecords);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM_BEACHI WHERE IN_CD = ?", {kTrial}).toInt(),
              2 * beachiRows);
    EXPECT_FALSE(form->designChanged());

    // Each copy names its source design and record, one copy per source; the trial list shows where it came from.
    const QString originals =
        "SELECT S_IN_CD FROM QM_QCG_0001_SIHUM WHERE IN_CD = ? AND COALESCE(COPY_S_IN_CD, '') = ''";
    EXPECT_EQ(stored("SELECT COUNT(DISTINCT COPY_S_IN_CD) FROM QM_QCG_0001_SIHUM WHERE IN_CD = ? AND COPY_IN_CD = ? "
                     "AND COPY_S_IN_CD IN (" +
                         originals + ")",
                     {kTrial, kTrial, kTrial})
                  .toInt(),
              trials);
    form->Menu_AdvPageControl->setCurrentWidget(form->Chamgo_AdvTabSheet);
    const mixdesign::SihumGrids tg = form->Sihum->grids();
    int copyRow = 0;
    for (int r = 1; r < tg.list->rowCount(); ++r) {
        const QString source = Grid_GetCellByCol(*tg.list, "COPY_S_IN_CD", r).trimmed();
        const QString shown = Grid_GetCellByCol(*tg.list, "COPY_SOURCE", r);
        if (source.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
            continue;
        }
        const QString date = stored("SELECT SIHUM_DT FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {source});
        EXPECT_EQ(shown, "복사원본 2026-02 - 1 / " + date + " / " + source);
        copyRow = r;
    }
    ASSERT_GT(copyRow, 0);
    qctest::grab(form, "trial-tab-pasted");
    const QString copy = Grid_GetCellByCol(*tg.list, "S_IN_CD", copyRow).trimmed();
    const QString copyOf = "SELECT COALESCE(COPY_S_IN_CD, '') FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?";
    const QString source = stored(copyOf, {copy});
    tg.list->setCurrentCell(1, copyRow);
    QCoreApplication::processEvents();
    // A remark is not a reading: the save keeps the reference. A typed slump makes the readings the record's own.
    QcGrid* beachi = form->Sihum->grid("Chamgo_Beachi_gr");
    type(beachi, "BIGO", 1, "재시험");
    ASSERT_EQ(form->Sihum->save(), "성공");
    EXPECT_EQ(stored(copyOf, {copy}), source);
    type(beachi, "SLUMP1", 1, "185");
    ASSERT_EQ(form->Sihum->save(), "성공");
    EXPECT_EQ(stored(copyOf, {copy}), "");
    EXPECT_EQ(Grid_GetCellByCol(*tg.list, "COPY_SOURCE", copyRow), "");
}

// A save refused in the middle of a paste leaves the target as it was, and says why.
TEST_P(MixDesignMoves, RefusedPasteLeavesTheTargetAsItWas)
{
    TFQCG_0001_01* form = open(false);
    auto snapshot = [&] {
        return stored("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE IN_CD = ?", {kTrial}) + "/" +
               stored("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE IN_CD = ?", {kTrial}) + "/" +
               stored("SELECT COUNT(*) FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ?", {kTrial});
    };
    const QString before = snapshot();
    qcdb::ProcRegistry::add("QM_QCG_0001_SIHUM_UDT01_SP", [](qcdb::ProcContext&) { return 5003; });
    form->CopyMenuItem->trigger();
    answers.dialogs(1);
    answers.boxes({MessageBox::Ok});
    form->PasteMenuItem->trigger();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_NE(MessageBox::shownTexts().value(0), "복사가 완료되었습니다.");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Grid_GetCellByCol(g(form->sb_table_in_gr), "T_IN_CD", 1).left(4), "QCGT"); // the stored rows again
    EXPECT_FALSE(form->designChanged());
    registerMixDesignProcedures();

    // A cancelled dialog writes nothing either.
    MessageBox::clear();
    answers.dialogs(0);
    form->PasteMenuItem->trigger();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(snapshot(), before);
}

// "이전db컨버트" runs the conversion through the form's own registration and page saves; a design older than the
// first year searched widens the search so that it stays listed.
TEST_P(MixDesignMoves, OlderDesignConvertedThroughTheForm)
{
    QTemporaryDir dir;
    {
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older-form");
        older.setDatabaseName(dir.filePath("older.db"));
        ASSERT_TRUE(older.open());
        buildOlderDb(older);
        TFQCG_0001_01* form = open(true);
        form->Start_SpinEdit->setValue(2024);
        form->olderDatabase = [&](QString*) { return older; };
        bool converted = false;
        QString label;
        answers.dialogs([&](QDialog* d) {
            auto* c = qobject_cast<TFQCG_0001_01_CONVERT*>(d);
            if (!c)
                return 0;
            c->DBGrid3->model()->setCurrentCell(1, 1);
            converted = c->Btn_AddClick();
            label = c->Convert_Label->text();
            return 0;
        });
        answers.boxes({MessageBox::Ok});
        form->Btn_DbConvertClick();
        EXPECT_TRUE(converted) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(label, "컨버트 완료");
        EXPECT_EQ(form->Start_SpinEdit->value(), 2019);
        const QString key = form->currentKey();
        EXPECT_EQ(Grid_GetNamed(g(form->in_a_gr), "SERKE_NO"), "A-7");
        EXPECT_EQ(stored("SELECT SERKE_NO FROM QM_QCG_0001 WHERE IN_CD = ?", {key}), "A-7");
        EXPECT_EQ(stored("SELECT BEAHAPBI FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND I_NO = 1", {key}), "25-24-120");
        EXPECT_EQ(
            stored("SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준SLUMP'", {key}),
            "120");
        EXPECT_FALSE(form->designChanged());
    }
    QSqlDatabase::removeDatabase("older-form");
}

QC_INSTANTIATE_DB_SUITE(MixDesignMoves);

} // namespace mixdesign_mix_design_moves_test
