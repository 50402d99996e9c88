// The grading page of the field mix per shipment plan, hosted by a plain form that stands in for the day form: its
// deliveries, its day header and a save that writes the list's rows. Rows typed, added, deleted, pasted between
// deliveries and copied into the internal field-mix records, on every backend.
#include "fieldmix/plan/PlanGradingPage.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/plan/core/PlanIssueSave.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fieldmix_plan_grading_page_test {

using namespace Qt::StringLiterals;

namespace {

// A day of its own: the demo's internal records of 2026-03-10 stay out of the way.
const QString kD = u"000000000"_s, kS = u"00001"_s, kDay = u"2026-03-20"_s;

// The day form's part: two deliveries, the day header, the option set's symbols and a save of the current delivery's
// rows (the stored rows a bulk paste replaces go first, in the same transaction).
class GradingHost : public TFmProgram
{
public:
    GradingHost()
    {
        page = new PlanGradingPage(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(page);
        resize(1300, 360);
    }
    PlanGradingPage* page = nullptr;
    PlanGradingPage::Delivery current{u"ISU1"_s, u"0012"_s};
    bool modified = false;
    bool failSave = false;
    int saves = 0;

    QString save()
    {
        ++saves;
        if (failSave)
            return u"에러"_s;
        QcGridModel& list = *page->e_gr_0005_List->model();
        qcdb::WriteTransaction tx(db());
        for (const QString& inCd : page->storedRowsToReplace())
            qcdb::deleteFamilyRows(db(), fieldmix::planGradingRows(), {MyBuMunCode, MySubsiteCd, inCd});
        const QStringList columns = db().columnNames(u"QM_QCC_0006_2"_s);
        for (int i = 0; i < page->rowCount(); ++i) {
            const int r = list.fixedRows() + i;
            QHash<QString, QString> v = page->rowValues(r);
            QString sub = v.value(u"SUB_IN_CD"_s);
            if (sub.isEmpty()) {
                sub = u"SUB%1"_s.arg(++m_serial, 3, 10, QChar(u'0'));
                Grid_SetCellByCol(list, u"SUB_IN_CD"_s, r, sub);
            }
            v[u"SUB_IN_CD"_s] = sub;
            v[u"SNO"_s] = QString::number(i + 1);
            v[u"부문코드"_s] = MyBuMunCode;
            v[u"SUBSITE_CD"_s] = MySubsiteCd;
            db().exec(
                u"DELETE FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?"_s,
                {MyBuMunCode, MySubsiteCd, v.value(u"IN_CD"_s), sub});
            QStringList names, marks;
            QVariantList binds;
            for (const QString& c : columns) {
                if (!v.contains(c))
                    continue;
                names << c;
                marks << u"?"_s;
                binds << (c == u"SNO" ? QVariant(v.value(c).toInt()) : QVariant(v.value(c)));
            }
            db().exec(u"INSERT INTO QM_QCC_0006_2 ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) +
                          u")"_s,
                      binds);
        }
        tx.commit();
        page->storedRowsReplaced();
        modified = false;
        return u"성공"_s;
    }

protected:
    void firstShown() override
    {
        PlanGradingPage::Host h;
        h.form = this;
        h.db = &db();
        h.delivery = [this] { return current; };
        h.day = [] { return PlanGradingPage::Day{kDay, u"2026-03-12"_s, u"DAYOPT"_s}; };
        h.printLabels = [] { return QHash<QString, QString>{{u"LBL_CEMENT1"_s, u"C"_s}}; };
        h.deliveryModified = [this] { return modified; };
        h.saveDelivery = [this] { return save(); };
        page->setHost(h);
        page->applyOptionSet(u"입도보정1"_s, QString());
    }

private:
    int m_serial = 0;
};

class PlanGradingPageTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerItemTreeProcedures();
        registerFieldMixRecordProcedures();
    }
    GradingHost* open()
    {
        auto* f = openForm<GradingHost>(u"QCC_0006_02"_s, u"현장배합(출하예정)"_s, kD, kS);
        f->page->loadDelivery(kDay, f->current.isuSq);
        return f;
    }
    static QcGridModel& list(GradingHost* f) { return *f->page->e_gr_0005_List->model(); }
    static QcGridModel& grid(GradingHost* f) { return *f->page->e_gr_0005->model(); }
    static QString at(GradingHost* f, const QString& col, int row) { return Grid_GetCellByCol(list(f), col, row); }
    static QString gridAt(GradingHost* f, const QString& col, const QString& row)
    {
        return Grid_GetCellByCol(grid(f), col, Grid_RowByName(grid(f), row));
    }
    // Types into a cell as the user does: the editor opened on it, the text committed.
    static void type(QcGrid* g, const QString& col, int row, const QString& text)
    {
        QcGridModel& m = *g->model();
        const int c = Grid_ColByName(m, col);
        g->setFocus();
        m.setCurrentCell(c, row);
        g->showEditor(&text);
        ASSERT_TRUE(g->commitEdit());
    }
    static void tick(GradingHost* f, const QString& col, int row)
    {
        const int c = Grid_ColByName(list(f), col);
        list(f).setChecked(c, row, true);
        emit f->page->e_gr_0005_List->checkBoxClicked(c, row, true);
    }
    int stored(const QString& inCd)
    {
        return raw->scalar(u"SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = ?"_s, {inCd}).toInt();
    }
};

TEST_P(PlanGradingPageTest, RowsTypedAddedAndDeletedGoThroughTheSave)
{
    GradingHost* f = open();
    PlanGradingPage* p = f->page;
    EXPECT_FALSE(p->e_gr_0005_List->isEnabled()) << "a delivery without rows";
    int changes = 0;
    QObject::connect(p, &PlanGradingPage::gradingChanged, p, [&](int) { ++changes; });

    // Without an issued delivery nothing is added.
    f->current = {QString(), QString()};
    p->e_gr_0005_List_AddClick();
    EXPECT_EQ(p->rowCount(), 0);
    f->current = {u"ISU1"_s, u"0012"_s};

    p->e_gr_0005_List_AddClick();
    ASSERT_EQ(p->rowCount(), 1);
    EXPECT_TRUE(p->e_gr_0005->isEnabled());
    type(p->e_gr_0005_List, u"INSPT_TIME"_s, 1, u"08:30"_s);
    EXPECT_EQ(at(f, u"INSPT_TIME"_s, 1), u"08:30"_s);
    Grid_SetCellByCol(list(f), u"BP_DIV"_s, 1, u"1호기"_s);
    // Typed in the grid: the list row's mapped column, and the field mix is computed again.
    changes = 0;
    type(p->e_gr_0005, u"A"_s, Grid_RowByName(grid(f), u"S1"_s), u"3.2"_s);
    EXPECT_EQ(at(f, u"A0"_s, 1), u"3.2"_s);
    EXPECT_GE(changes, 1);
    type(p->e_gr_0005, u"W_BI"_s, Grid_RowByName(grid(f), u"S4"_s), u"2.5"_s);
    EXPECT_EQ(at(f, u"AD_WATER"_s, 1), u"2.5"_s);
    // Typed in the list: the grid's mapped cell.
    type(p->e_gr_0005_List, u"D1"_s, 1, u"0.7"_s);
    EXPECT_EQ(gridAt(f, u"C"_s, u"G2"_s), u"0.7"_s);

    // A second row takes over the values, not the time; both carry the day as their date.
    p->e_gr_0005_List_AddClick();
    ASSERT_EQ(p->rowCount(), 2);
    EXPECT_EQ(at(f, u"A0"_s, 2), u"3.2"_s);
    EXPECT_EQ(at(f, u"INSPT_TIME"_s, 2), QString());
    EXPECT_EQ(at(f, u"INSPT_DT"_s, 2), kDay);
    EXPECT_EQ(at(f, u"LBL_CEMENT1"_s, 2), u"C"_s);
    EXPECT_EQ(gridAt(f, u"A"_s, u"S1"_s), u"3.2"_s) << "the grid shows the new row";
    type(p->e_gr_0005_List, u"INSPT_TIME"_s, 2, u"13:00"_s);

    ASSERT_EQ(f->save(), u"성공"_s);
    p->loadDelivery(kDay, u"ISU1"_s, 2);
    EXPECT_EQ(p->rowCount(), 2);
    EXPECT_EQ(p->currentRow(), 2);
    EXPECT_EQ(gridAt(f, u"C"_s, u"G2"_s), u"0.7"_s);
    EXPECT_TRUE(p->changedRows().isEmpty());
    type(p->e_gr_0005, u"C"_s, Grid_RowByName(grid(f), u"G2"_s), u"0.8"_s);
    EXPECT_EQ(p->changedRows(), QList<int>{2});
    type(p->e_gr_0005, u"C"_s, Grid_RowByName(grid(f), u"G2"_s), u"0.7"_s);
    EXPECT_TRUE(p->changedRows().isEmpty()) << "typed back to what is stored";
    qctest::grab(f, u"plan-grading-page"_s);
    EXPECT_EQ(raw->scalar(u"SELECT INSPT_DT FROM QM_QCC_0006_2 WHERE IN_CD = 'ISU1' AND SNO = 2"_s).toString(), kDay);

    // Deleting the ticked rows; the last one leaves one empty, disabled row and an empty grid.
    tick(f, u"삭제"_s, 1);
    p->e_gr_0005_List_DeleteClick();
    EXPECT_EQ(p->rowCount(), 1);
    EXPECT_EQ(at(f, u"INSPT_TIME"_s, 1), u"13:00"_s);
    EXPECT_EQ(stored(u"ISU1"_s), 1);
    EXPECT_EQ(p->changedRows(), QList<int>{1}) << "its position changed";
    f->save();
    p->loadDelivery(kDay, u"ISU1"_s);
    EXPECT_EQ(p->rowCount(), 1);
    tick(f, u"삭제"_s, 1);
    p->e_gr_0005_List_DeleteClick();
    EXPECT_EQ(p->rowCount(), 0);
    EXPECT_EQ(list(f).rowCount(), 2);
    EXPECT_FALSE(p->e_gr_0005_List->isEnabled());
    EXPECT_EQ(gridAt(f, u"A"_s, u"S1"_s), QString());
    EXPECT_EQ(gridAt(f, u"기호"_s, u"S1"_s), u"S1"_s);
}

TEST_P(PlanGradingPageTest, TimeEnterMovesOnAndPrintTicksFillTheIssueFlags)
{
    GradingHost* f = open();
    PlanGradingPage* p = f->page;
    p->e_gr_0005_List_AddClick();
    p->e_gr_0005_List_AddClick();
    // Enter in the time cell goes to the next shown column and reads nothing.
    const quint64 before = raw->statementCount();
    type(p->e_gr_0005_List, u"INSPT_TIME"_s, 1, u"09:00"_s);
    list(f).setCurrentCell(Grid_ColByName(list(f), u"INSPT_TIME"_s), 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(p->e_gr_0005_List, &enter);
    EXPECT_EQ(list(f).currentCol(), Grid_ColByName(list(f), u"A0"_s));
    EXPECT_EQ(list(f).currentRow(), 1);
    EXPECT_EQ(raw->statementCount(), before);

    tick(f, u"출력"_s, 1);
    EXPECT_EQ(at(f, u"ISU_DIV"_s, 1), u"발행"_s);
    EXPECT_EQ(at(f, u"PR_DIV"_s, 1), u"*"_s);
    EXPECT_EQ(at(f, u"ISU_DT"_s, 1), u"2026-03-12"_s);
    // "전체출력" ticks every box and fills nothing.
    p->All_Print->setChecked(true);
    p->All_PrintClick();
    EXPECT_EQ(p->printTicked(), (QList<int>{1, 2}));
    EXPECT_EQ(at(f, u"ISU_DIV"_s, 2), QString());
    p->All_Delete->setChecked(true);
    p->All_DeleteClick();
    EXPECT_EQ(p->deleteTicked(), (QList<int>{1, 2}));
}

TEST_P(PlanGradingPageTest, PastesCopyStoredRowsIntoTheTargetDelivery)
{
    GradingHost* f = open();
    PlanGradingPage* p = f->page;
    // Delivery ISU1 with two stored rows, ISU2 with one.
    for (const auto& [time, a] : {std::pair{u"08:30"_s, u"3.2"_s}, std::pair{u"13:00"_s, u"3.0"_s}}) {
        p->e_gr_0005_List_AddClick();
        const int r = p->currentRow();
        Grid_SetCellByCol(list(f), u"INSPT_TIME"_s, r, time);
        Grid_SetCellByCol(list(f), u"A0"_s, r, a);
        Grid_SetCellByCol(list(f), u"CB2_C1"_s, r, u"320"_s);
    }
    f->save();
    f->current = {u"ISU2"_s, u"0044"_s};
    p->loadDelivery(kDay, u"ISU2"_s);
    p->e_gr_0005_List_AddClick();
    Grid_SetCellByCol(list(f), u"INSPT_TIME"_s, 1, u"10:00"_s);
    f->save();
    p->loadDelivery(kDay, u"ISU2"_s);

    // A row copied before it was saved cannot be copied.
    p->e_gr_0005_List_AddClick();
    MessageBox::clear();
    p->PM_Copy2_0005Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"저장안된 자료는 복사할수 없습니다."_s});
    EXPECT_FALSE(p->PM_Past2_0005->isEnabled());
    p->loadDelivery(kDay, u"ISU2"_s);

    // The whole of ISU1 onto itself is refused; onto ISU2 it asks, then replaces ISU2's rows.
    f->current = {u"ISU1"_s, u"0012"_s};
    p->loadDelivery(kDay, u"ISU1"_s);
    p->PM_Copy_0005Click();
    EXPECT_EQ(p->PM_Copy_0005->text(), u"입도및표면수복사 예정번호:0012"_s);
    EXPECT_TRUE(p->PM_Past_0005->isEnabled());
    MessageBox::clear();
    p->PM_Past_0005Click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(stored(u"ISU1"_s), 2);
    EXPECT_TRUE(p->PM_Past_0005->isEnabled()) << "a refused paste keeps its buffer";

    f->current = {u"ISU2"_s, u"0044"_s};
    p->loadDelivery(kDay, u"ISU2"_s);
    // A save that fails keeps the target's stored rows.
    f->failSave = true;
    answers.boxes({MessageBox::Yes});
    p->PM_Past_0005Click();
    EXPECT_EQ(stored(u"ISU2"_s), 1);
    EXPECT_EQ(at(f, u"INSPT_TIME"_s, 1), u"10:00"_s) << "the list shows what is stored";
    EXPECT_FALSE(p->PM_Past_0005->isEnabled());
    f->failSave = false;

    f->current = {u"ISU1"_s, u"0012"_s};
    p->PM_Copy_0005Click();
    f->current = {u"ISU2"_s, u"0044"_s};
    answers.boxes({MessageBox::Yes});
    p->PM_Past_0005Click();
    EXPECT_EQ(stored(u"ISU2"_s), 2);
    EXPECT_EQ(stored(u"ISU1"_s), 2);
    ASSERT_EQ(p->rowCount(), 2);
    EXPECT_EQ(at(f, u"IN_CD"_s, 2), u"ISU2"_s);
    EXPECT_EQ(at(f, u"ORD_NO"_s, 2), u"0044"_s);
    EXPECT_EQ(at(f, u"OPTION_CD"_s, 2), u"DAYOPT"_s);
    EXPECT_EQ(at(f, u"A0"_s, 2), u"3.0"_s);
    EXPECT_EQ(at(f, u"CB2_C1"_s, 2), QString()) << "results are computed again for the target";
    EXPECT_EQ(p->PM_Copy_0005->text(), u"입도및표면수복사"_s);

    // One stored row of ISU2 inserted into ISU1 lands in ISU1; the buffer is used up.
    list(f).setCurrentCell(Grid_ColByName(list(f), u"BP_DIV"_s), 1);
    p->PM_Copy2_0005Click();
    ASSERT_TRUE(p->PM_Past3_0005->isEnabled());
    f->current = {u"ISU1"_s, u"0012"_s};
    p->loadDelivery(kDay, u"ISU1"_s);
    p->PM_Past2_0005Click(true);
    EXPECT_EQ(stored(u"ISU1"_s), 3);
    EXPECT_EQ(stored(u"ISU2"_s), 2);
    EXPECT_EQ(raw->scalar(u"SELECT ORD_NO FROM QM_QCC_0006_2 WHERE IN_CD = 'ISU1' AND SNO = 3"_s).toString(),
              u"0012"_s);
    EXPECT_FALSE(p->PM_Past2_0005->isEnabled());
    EXPECT_FALSE(p->PM_Past3_0005->isEnabled());
}

TEST_P(PlanGradingPageTest, InternalSaveSavesFirstKeepsTheTicksAndWritesTheRecords)
{
    qcdb::ensureSequence(*raw, u"QCC_0006_01"_s, u"QCC000601"_s);
    GradingHost* f = open();
    PlanGradingPage* p = f->page;
    p->e_gr_0005_List_AddClick();
    Grid_SetCellByCol(list(f), u"BP_DIV"_s, 1, u"1호기"_s);
    Grid_SetCellByCol(list(f), u"INSPT_TIME"_s, 1, u"08:30"_s);
    Grid_SetCellByCol(list(f), u"A0"_s, 1, u"3.2"_s);
    p->e_gr_0005_List_AddClick();
    Grid_SetCellByCol(list(f), u"INSPT_TIME"_s, 2, u"13:00"_s);
    tick(f, u"삭제"_s, 2);
    f->modified = true;
    MessageBox::clear();
    // One press: the delivery is saved, its rows read again with row 2 still ticked, and row 2 copied.
    p->SpeedButton5Click();
    EXPECT_EQ(f->saves, 1);
    EXPECT_EQ(p->deleteTicked(), QList<int>{2});
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"등록되었습니다!"_s});
    // Row 2 took over plant and values from row 1 when it was added.
    const qcdb::RowSet made =
        raw->select(u"SELECT BP_DIV, INSPT_TIME, A0, OPTION_CD FROM QM_QCC_0006 WHERE INSPT_DT = ?"_s, {kDay});
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.text(0, u"INSPT_TIME"_s), u"13:00"_s);
    EXPECT_EQ(made.text(0, u"BP_DIV"_s), u"1호기"_s);
    EXPECT_EQ(made.text(0, u"A0"_s), u"3.2"_s);
    EXPECT_EQ(made.text(0, u"OPTION_CD"_s), u"DAYOPT"_s);

    // Again: the record exists; the question names the row's position, No writes nothing.
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    p->SpeedButton5Click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].text,
              u"2번재 자료 해당일자,BP구분,실시시간에 기존자료가 있습니다\n\r기존자료에 덮어쓰겠습니까"_s);
    EXPECT_EQ(MessageBox::shown()[0].caption, u"현장배합 입도표면수 내부저장"_s);

    // A save that keeps failing: "No" says so and copies nothing.
    f->modified = true;
    f->failSave = true;
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    p->SpeedButton5Click();
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{u"저장실패했습니다 다시 저장하시겠습니까?"_s, u"저장실패"_s}));
}

TEST_P(PlanGradingPageTest, InternalSaveThatFailsIsSaidOnceAndKeepsTheRows)
{
    qcdb::ensureSequence(*raw, u"QCC_0006_01"_s, u"QCC000601"_s);
    GradingHost* f = open();
    PlanGradingPage* p = f->page;
    p->e_gr_0005_List_AddClick();
    Grid_SetCellByCol(list(f), u"INSPT_TIME"_s, 1, u"08:30"_s);
    f->save();
    p->loadDelivery(kDay, u"ISU1"_s);
    tick(f, u"삭제"_s, 1);
    // The internal records' table refuses the write.
    raw->exec(u"ALTER TABLE QM_QCC_0006 RENAME TO QM_QCC_0006_GONE"_s);
    MessageBox::clear();
    p->SpeedButton5->click();
    raw->exec(u"ALTER TABLE QM_QCC_0006_GONE RENAME TO QM_QCC_0006"_s);
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(p->rowCount(), 1);
    EXPECT_EQ(p->deleteTicked(), QList<int>{1});
    EXPECT_EQ(at(f, u"INSPT_TIME"_s, 1), u"08:30"_s);
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM QM_QCC_0006 WHERE INSPT_DT = ?"_s, {kDay}).toInt(), 0);
}

TEST_P(PlanGradingPageTest, MaterialsComeFromTheirTreesAndCancelEmptiesThem)
{
    GradingHost* f = open();
    PlanGradingPage* p = f->page;
    p->e_gr_0005_List_AddClick();
    // The fine tree holds the fine aggregates under "입력취소", the coarse tree the coarse ones.
    ASSERT_GT(p->TV3->topLevelItemCount(), 1);
    EXPECT_EQ(p->TV3->topLevelItem(0)->text(0), u"입력취소"_s);
    EXPECT_EQ(p->TV3->topLevelItem(1)->text(0), u"잔골재"_s);
    EXPECT_EQ(p->TV4->topLevelItem(1)->text(0), u"굵은골재"_s);
    QTreeWidgetItem* leaf = nullptr;
    for (QTreeWidgetItemIterator it(p->TV3); *it && !leaf; ++it)
        if ((*it)->childCount() == 0 && p->TV3->indexOfTopLevelItem(*it) != 0)
            leaf = *it;
    ASSERT_NE(leaf, nullptr);
    const int s2 = Grid_RowByName(grid(f), u"S2"_s);
    grid(f).setCurrentCell(Grid_ColByName(grid(f), u"규격명"_s), s2);
    p->materialChosen(p->TV3, leaf);
    EXPECT_FALSE(p->TV3->isVisible());
    EXPECT_EQ(at(f, u"S2_ITEM_NM"_s, 1), TreeNode_Data(leaf).ITEM_NM);
    EXPECT_FALSE(at(f, u"S2_ITEM_CD"_s, 1).isEmpty());
    EXPECT_EQ(gridAt(f, u"ITEM_CD"_s, u"S2"_s), at(f, u"S2_ITEM_CD"_s, 1));
    EXPECT_EQ(grid(f).currentCol(), Grid_ColByName(grid(f), u"A"_s)) << "the value of the row is next";

    grid(f).setCurrentCell(Grid_ColByName(grid(f), u"규격명"_s), s2);
    p->materialChosen(p->TV3, p->TV3->topLevelItem(0));
    EXPECT_EQ(at(f, u"S2_ITEM_CD"_s, 1), QString());
    EXPECT_EQ(gridAt(f, u"규격명"_s, u"S2"_s), QString());
}

QC_INSTANTIATE_DB_SUITE(PlanGradingPageTest);

} // namespace

} // namespace fieldmix_plan_grading_page_test
