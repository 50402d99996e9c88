// The trial tab of the mix-design form on the demo database: its buttons run the calculation on the open record,
// a typed slump works its batch out again, and the calculation's own writes do not count as the user's edits.
#include "MixDesignFormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/RelationGraphPanel.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/SihumTab.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace mixdesign_trial_tab_test {

namespace {

class TrialTab : public MixDesignFormFixture
{
protected:
    TFQCG_0001_01* open(bool sibang) { return openTrialTab(sibang); }
};

} // namespace

TEST_P(TrialTab, ButtonsAndSlumpEditWorkTheRecordOut)
{
    TFQCG_0001_01* form = open(false);
    SihumTab* tab = form->Sihum;
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->SpeedButton38->isEnabled());
    EXPECT_TRUE(tab->Beachi_Kesan_Btn->isHidden()); // the back-walk documents specified mixes only
    const mixdesign::SihumGrids g = tab->grids();

    tab->SpeedButton38->click(); // "자동계산": trial mode asks nothing
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
    EXPECT_EQ(Grid_GetNamed(*g.choki, "CHOKI_WC"), "46.0"); // the demo base data's C/W relation at fcr 36.0
    EXPECT_EQ(Grid_GetCellByCol(*g.danke, "WC", 1), "41.0");
    EXPECT_FALSE(Grid_GetCellByCol(*g.kuljung, "KULJUNG_C", 1).isEmpty());
    EXPECT_FALSE(tab->KwanKesikGraph->picture().isNull());
    EXPECT_TRUE(tab->isModified()); // worked out again: the user decides whether to keep it

    // A slump typed in batch 2 gives its average and batch 3 again.
    QcGrid* beachi = tab->grid("Chamgo_Beachi_gr");
    const double before = Grid_GetCellByCol(*g.beachi, "BOJUNG_W", 2).toDouble();
    const int col = Grid_ColByName(*g.beachi, "SLUMP2");
    g.beachi->setCellText(col, 2, "195");
    emit beachi->cellChanged(col, 2);
    EXPECT_EQ(Grid_GetCellByCol(*g.beachi, "SLUMP_AVG", 2), "187.5");
    // 10 mm more slump measured: batch 3 gets less water.
    EXPECT_LT(Grid_GetCellByCol(*g.beachi, "BOJUNG_W", 2).toDouble(), before);
}

// The demo "설계참고" record: worked back from the mix table and forward again, with expected strengths and no
// specimen strength written.
TEST_P(TrialTab, DesignReferenceRecordWorksBackFromTheMixTable)
{
    TFQCG_0001_01* form = open(true);
    SihumTab* tab = form->Sihum;
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->Beachi_Kesan_Btn->isHidden());
    EXPECT_FALSE(tab->KwankeSik_Kesan_Btn->isHidden());
    const mixdesign::SihumGrids g = tab->grids();
    ASSERT_EQ(Grid_GetNamed(*g.in, "BEAHAPBI"), "25-24-150");
    tab->SpeedButton38->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
    EXPECT_FALSE(Grid_GetNamed(*g.last, "LAST_SA").isEmpty());
    EXPECT_FALSE(Grid_GetNamed(*g.choki, "CHOKI_W").isEmpty());
    EXPECT_EQ(Grid_GetCellByCol(*g.danke, "WC", 2), "52.5"); // the table's W/C 51.0 + 1.5 with a step of 5
    for (int row = 1; row <= 3; ++row) {
        EXPECT_FALSE(Grid_GetCellByCol(*g.danke, "REMARK", row).isEmpty()) << row;
        for (int i = 1; i <= 9; ++i)
            EXPECT_TRUE(Grid_GetCellByCol(*g.danke, QString("KANGDO%1").arg(i), row).isEmpty()) << row << " " << i;
    }
    EXPECT_FALSE(Grid_GetCellByCol(*g.kuljung, "KULJUNG_C", 1).isEmpty());
    // A second run asks first, since the stages now hold expected strengths; No leaves everything.
    const QString w = Grid_GetNamed(*g.choki, "CHOKI_W");
    answers.boxes({MessageBox::No});
    tab->SpeedButton38->click();
    EXPECT_EQ(MessageBox::shownTexts().last(), "자동계산하면 저장된 자료가 변경됩니다. 그래도 재계산하시겠습니까?");
    EXPECT_EQ(Grid_GetNamed(*g.choki, "CHOKI_W"), w);
}

// The demo trial records hold what the calculation gives from their design's base data and their typed readings:
// each, loaded as stored and worked out again without the back-calculation, keeps every cell it saves.
TEST_P(TrialTab, DemoTrialRecordsRecomputeAsStored)
{
    TFQCG_0001_01* form = open(false);
    SihumTab* tab = form->Sihum;
    ASSERT_NE(tab, nullptr);
    const mixdesign::SihumGrids g = tab->grids();
    const std::pair<const char*, QcGridModel*> grids[] = {{"in", g.in},          {"choki", g.choki}, {"last", g.last},
                                                          {"beachi", g.beachi},  {"danke", g.danke}, {"slump", g.slump},
                                                          {"kuljung", g.kuljung}};
    auto cells = [&] {
        QMap<QString, QString> out;
        auto take = [&](const QString& name, const QcGridModel& m) {
            for (int r = 0; r < m.rowCount(); ++r)
                for (int c = 0; c < m.colCount(); ++c)
                    out.insert(QString("%1 %2 %3").arg(name, m.columnHeaders().value(c)).arg(r), m.cellText(c, r));
        };
        for (const auto& [name, m] : grids)
            take(QString::fromLatin1(name), *m);
        for (int k = 0; k < g.jaeryo.size(); ++k)
            take(QString("jaeryo%1").arg(k + 1), *g.jaeryo[k]);
        return out;
    };
    // The first record was worked out when the design opened: the second is loaded first, then the first again.
    for (const int row : {2, 1}) {
        ASSERT_FALSE(Grid_GetCellByCol(*g.list, "S_IN_CD", row).isEmpty()) << row;
        g.list->setCurrentCell(1, row);
        QCoreApplication::processEvents();
        ASSERT_EQ(tab->currentListRow(), row);
        const QMap<QString, QString> stored = cells();
        tab->runCalc("역산안함");
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
        const QMap<QString, QString> worked = cells();
        QStringList changed;
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (worked.value(it.key()) != it.value())
                changed << it.key() + ": " + it.value() + " -> " + worked.value(it.key());
        EXPECT_TRUE(changed.isEmpty()) << "record " << row << "\n" << changed.join('\n').toStdString();
        EXPECT_FALSE(tab->isModified()) << row;
    }
}

// Demo record 2 holds no strengths in its third stage: the relation is fitted over the other two, and the user is
// told so over the trial tab in view (not on the design sheet behind it), when the record is opened and again after
// 자동계산, the notice standing last whatever the later steps flashed.
TEST_P(TrialTab, AStageLeftOutOfTheRelationIsToldOverTheTrialTab)
{
    TFQCG_0001_01* form = open(false);
    SihumTab* tab = form->Sihum;
    ASSERT_NE(tab, nullptr);
    const mixdesign::SihumGrids g = tab->grids();
    const QString notice = "제3단계(W/C 56.0)에 압축강도가 없으므로 관계식 계산에서 제외합니다.";
    auto toldOverTheTab = [&](const char* when) {
        EXPECT_TRUE(form->MessagePanel->isVisible()) << when;
        EXPECT_EQ(form->MessagePanel->parentWidget(), form->Menu_AdvPageControl->currentWidget()) << when;
        EXPECT_EQ(form->Menu_AdvPageControl->currentWidget(), form->Chamgo_AdvTabSheet) << when;
        EXPECT_EQ(form->MessageLabel1->text(), "관계식계산") << when;
        EXPECT_EQ(form->MessageLabel2->text(), notice) << when;
    };

    form->MessagePanel->hide();
    g.list->setCurrentCell(1, 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(tab->currentListRow(), 2);
    toldOverTheTab("opened");

    form->MessagePanel->hide();
    form->MessageLabel2->clear();
    tab->SpeedButton38->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
    toldOverTheTab("자동계산");
}

// The tab's own save button looks at its cells as the form's save does: a remark pasted past its editor that is longer
// than its column is named by its stage, one message, and nothing of the record is written; the full length saves.
TEST_P(TrialTab, ItsOwnSaveRefusesATextLongerThanItsColumnByItsStage)
{
    TFQCG_0001_01* form = open(false);
    SihumTab* tab = form->Sihum;
    ASSERT_NE(tab, nullptr);
    const mixdesign::SihumGrids g = tab->grids();
    const int col = Grid_ColByName(*g.danke, "BIGO");
    ASSERT_GE(col, 0);
    const auto stored = [&] {
        return raw->select("SELECT * FROM QM_QCG_0001_SIHUM_DANKE ORDER BY IN_CD, S_IN_CD, DANKE_CD");
    };
    const qcdb::RowSet before = stored();
    ASSERT_GT(before.size(), 0);

    const QString tooLong(201, u'가');
    g.danke->setCellText(col, 1, tooLong);
    MessageBox::clear();
    tab->Btn_Chamgo_in->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"-5 특기사항 항목은 200자까지 입력할 수 있습니다. (입력한 글자 수: 201)"});
    EXPECT_EQ(g.danke->cellText(col, 1), tooLong);
    const qcdb::RowSet after = stored();
    ASSERT_EQ(after.size(), before.size());
    for (int r = 0; r < before.size(); ++r)
        for (const QString& c : before.columns)
            EXPECT_EQ(after.text(r, c), before.text(r, c)) << c.toStdString();

    const QString full(200, u'나');
    g.danke->setCellText(col, 1, full);
    MessageBox::clear();
    tab->Btn_Chamgo_in->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM_DANKE WHERE BIGO = ?", {full}).toInt(), 1);
}

QC_INSTANTIATE_DB_SUITE(TrialTab);

} // namespace mixdesign_trial_tab_test
