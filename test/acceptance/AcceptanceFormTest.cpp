#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0014_01.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/CombinedCertificate.h"
#include "AcceptanceFormFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/ItemTree.h"
#include "framework/core/RunState.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kDept = QStringLiteral("000000000");
const QString kSite = QStringLiteral("00001");

// The two members on the demo site: each has one demo lot of its own material.
struct Member
{
    const AcceptanceDef* def;
    const char* demo;
    const char* item;
};
const Member kMembers[] = {{&AcceptanceDef_Fine(), "QC0000101DEMO00000001", "1001"},
                           {&AcceptanceDef_Coarse(), "QC0001401DEMO00000001", "2001"}};

class AcceptanceFormTest : public qctest::AcceptanceFormFixture
{
protected:
    AcceptanceForm* open(const Member& m)
    {
        def = m.def;
        if (def->kind == AggregateKind::Fine)
            form = openForm<TFQC0_0001_01>(def->progCd, def->title, kDept, kSite);
        else
            form = openForm<TFQC0_0014_01>(def->progCd, def->title, kDept, kSite);
        return form;
    }
    QcGridModel& c() { return *form->c_gr->model(); }
    QString head(const QString& field) { return Grid_GetNamed(a(), def->cellOfField(field)); }
    int sieveRow(const QString& code)
    {
        for (int r = 2; r < c().rowCount(); ++r)
            if (Grid_GetCellByCol(c(), def->sieve.code, r) == code)
                return r;
        return -1;
    }
    QString mass(const QString& code) { return Grid_GetCellByCol(c(), def->sieve.mass, sieveRow(code)); }
    int itemRow(const QString& user)
    {
        for (int r = 2; r < d().rowCount(); ++r)
            if (Grid_GetCellByCol(d(), def->items.userCd, r) == user)
                return r;
        return -1;
    }
    // Typing as a user types: the text written, then the grid's report of a validated edit.
    void typeMass(const QString& code, const QString& v)
    {
        const int row = sieveRow(code);
        ASSERT_GT(row, 1) << code.toStdString();
        Grid_SetCellByCol(c(), def->sieve.mass, row, v);
        emit form->c_gr->cellChanged(Grid_ColByName(c(), def->sieve.mass), row);
    }
    void typeItem(const QString& user, const QString& col, const QString& v)
    {
        const int row = itemRow(user);
        ASSERT_GT(row, 1) << user.toStdString();
        Grid_SetCellByCol(d(), col, row, v);
        emit form->d_gr->cellChanged(Grid_ColByName(d(), col), row);
    }
    void typeHeader(const QString& field, const QString& v)
    {
        TCellColRow rec;
        Grid_NamedCell(a(), def->cellOfField(field), rec);
        a().setCellText(rec.Col, rec.Row, v);
        emit form->a_gr->cellChanged(rec.Col, rec.Row);
    }
    qcdb::RowSet stored(const QString& table, const QString& code)
    {
        return raw->select("SELECT * FROM " + table + " WHERE IN_CD = ?", {code});
    }
};

} // namespace

// New lot with carry-over, save, paste of sieve masses with its reference, reload and delete, for both members.
TEST_P(AcceptanceFormTest, RecordLifecycleOfBothMembers)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->progCd.toStdString());
        open(m);
        ASSERT_EQ(form->openCode(), m.demo);
        EXPECT_EQ(form->listCount(), 1);
        EXPECT_FALSE(head("JORIP_VALUE").isEmpty()) << "the demo lot's masses give its modulus";
        EXPECT_FALSE(form->curveImage().isNull());
        EXPECT_FALSE(form->isModified());
        const QString stem = m.def->kind == AggregateKind::Fine ? "fine_" : "coarse_";
        for (const char* tab : {"sieves", "items", "remarks"}) {
            shot(stem + tab);
            form->AdvPageControl3->setCurrentIndex(form->AdvPageControl3->currentIndex() + 1);
        }
        form->AdvPageControl3->setCurrentIndex(0);

        // The demo lot's appearance is recorded and saved.
        typeItem("겉모양(골재)", def->items.trial1, "이상없음");
        EXPECT_TRUE(form->isModified());
        EXPECT_TRUE(form->currentRowMarked());
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
        EXPECT_EQ(raw->select("SELECT TEST_VAL1 FROM " + def->itemTable() + " WHERE IN_CD = ? AND INSPT_USER_CD = ?",
                              {QString::fromLatin1(m.demo), QStringLiteral("겉모양(골재)")})
                      .text(0, "TEST_VAL1"),
                  "이상없음");
        const QString demoJorip = head("JORIP_VALUE");

        // A new lot takes the material and carries the appearance over, naming the lot it was recorded on.
        form->Btn_AddClick();
        const QString fresh = form->openCode();
        ASSERT_EQ(fresh.size(), 21);
        EXPECT_EQ(form->listCount(), 2);
        EXPECT_FALSE(form->isModified()) << "a new record is saved as it was created";
        EXPECT_EQ(head("ITEM_CD"), m.item);
        EXPECT_EQ(head("JORIP_VALUE"), "") << "no masses, no modulus";
        EXPECT_EQ(Grid_GetCellByCol(d(), def->items.trial1, itemRow("겉모양(골재)")), "이상없음");
        const qcdb::RowSet carried = raw->select("SELECT COPY_IN_CD FROM " + def->itemTable() +
                                                     " WHERE IN_CD = ? AND INSPT_USER_CD = ?",
                                                 {fresh, QStringLiteral("겉모양(골재)")});
        ASSERT_EQ(carried.size(), 1);
        EXPECT_EQ(carried.text(0, "COPY_IN_CD"), m.demo);

        // Copy on the demo lot, paste on the new one: the masses and where they came from.
        selectListRow(m.demo);
        ASSERT_EQ(form->openCode(), m.demo);
        const QString demoMass = mass("0140");
        form->MenuItem1Click();
        selectListRow(fresh);
        ASSERT_EQ(form->openCode(), fresh);
        form->N2Click();
        EXPECT_EQ(form->listCode(b().currentRow()), fresh) << "the pasted lot stays the current list row";
        EXPECT_EQ(mass("0140"), demoMass);
        EXPECT_EQ(head("JORIP_VALUE"), demoJorip);
        EXPECT_EQ(form->copySource(), m.demo);
        EXPECT_FALSE(form->copySourceLabel->isHidden());
        EXPECT_TRUE(form->copySourceLabel->text().startsWith("입도시험 복사: 2024-05-03"))
            << form->copySourceLabel->text().toStdString();
        EXPECT_TRUE(form->isModified());
        shot(stem + "pasted");
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
        EXPECT_EQ(stored(def->table, fresh).text(0, "COPY_IN_CD"), m.demo);
        EXPECT_EQ(stored(def->table, fresh).text(0, "JORIP_VALUE"), demoJorip);
        const qcdb::RowSet sieve = raw->select("SELECT SIEVE_AMT FROM " + def->sieveTable() +
                                                   " WHERE IN_CD = ? AND SIEVE_CD = '0140'",
                                               {fresh});
        ASSERT_EQ(sieve.size(), 1);
        EXPECT_EQ(sieve.text(0, "SIEVE_AMT").toDouble(), demoMass.toDouble());

        // Reloaded, the reference is shown again; typing a mass drops it.
        form->Record_Load(fresh);
        EXPECT_EQ(mass("0140"), demoMass);
        EXPECT_FALSE(form->copySourceLabel->isHidden());
        typeMass("0140", "70");
        EXPECT_EQ(form->copySource(), "");
        EXPECT_TRUE(form->copySourceLabel->isHidden());
        EXPECT_NE(head("JORIP_VALUE"), demoJorip);
        form->Btn_SaveClick();
        EXPECT_EQ(stored(def->table, fresh).text(0, "COPY_IN_CD"), "");

        // Delete: the lot goes with its sieve and item rows.
        answers.boxes({MessageBox::Yes});
        form->Btn_DeleteClick();
        EXPECT_EQ(form->listCount(), 1);
        EXPECT_EQ(form->openCode(), m.demo);
        for (const QString& table : {def->table, def->sieveTable(), def->itemTable()})
            EXPECT_TRUE(stored(table, fresh).isEmpty()) << table.toStdString();
    }
}

// Leaving a record with unsaved edits asks first, paging included: Cancel stays, No drops the edits and moves on.
TEST_P(AcceptanceFormTest, UnsavedEditsAreAskedBeforePaging)
{
    const QString question = QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까");
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->progCd.toStdString());
        open(m);
        for (QToolButton* button : {form->PRE_LOAD, form->NEXT_LOAD}) {
            MessageBox::clear();
            typeMass("0140", "1");
            answers.boxes({MessageBox::Cancel});
            button->click();
            ASSERT_EQ(MessageBox::shownTexts(), QStringList{question});
            EXPECT_TRUE(form->isModified()) << "Cancel keeps the edits";
            EXPECT_EQ(mass("0140"), "1");

            answers.boxes({MessageBox::No});
            button->click();
            EXPECT_EQ(MessageBox::shownTexts().size(), 2);
            EXPECT_FALSE(form->isModified()) << "No drops them";
            EXPECT_NE(mass("0140"), "1");
        }
    }
}

// A lot without a material is never saved (both members); a failing update keeps the edits and the mark.
TEST_P(AcceptanceFormTest, SaveWithoutMaterialIsRefused)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->progCd.toStdString());
        open(m);
        MessageBox::clear();
        typeHeader("ITEM_CD", "");
        typeHeader("LOTNO", "X-1");
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"자재종류,규격명을 선택하세요"});
        EXPECT_TRUE(form->isModified());
        EXPECT_EQ(stored(def->table, m.demo).text(0, "ITEM_CD"), m.item);
        EXPECT_NE(stored(def->table, m.demo).text(0, "LOTNO"), "X-1");
    }
}

// No command of the random back-calculation is offered: none of its keys reaches a cell.
TEST_P(AcceptanceFormTest, LeftOutKeysChangeNothing)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->progCd.toStdString());
        open(m);
        const QStringList before = MessageBox::shownTexts();
        for (QAction* action : form->findChildren<QAction*>())
            for (Qt::Key key : {Qt::Key_F8, Qt::Key_F3, Qt::Key_F6})
                EXPECT_NE(action->shortcut(), QKeySequence(key)) << action->text().toStdString();
        for (QWidget* target : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->c_gr)}) {
            for (Qt::Key key : {Qt::Key_F8, Qt::Key_F3, Qt::Key_F6, Qt::Key_Return}) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(target, &press);
            }
        }
        EXPECT_FALSE(form->isModified());
    }
}

// The fetch links the items to the demo test records and judges them; the record is then unsaved.
TEST_P(AcceptanceFormTest, FetchLinksTheDemoTestRecords)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->progCd.toStdString());
        open(m);
        form->FetchClick();
        int linked = 0;
        for (int r = 2; r < d().rowCount(); ++r)
            linked += !Grid_GetCellByCol(d(), def->items.linkCode, r).isEmpty();
        EXPECT_GT(linked, 0);
        EXPECT_TRUE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
    }
}

// The internal, external, blank and batch prints and the combined certificate, for both members; "종합" on a kind
// without a certificate says so.
TEST_P(AcceptanceFormTest, PrintsOfBothMembers)
{
    answers.dialogs(QDialog::Accepted);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->progCd.toStdString());
        const QString stem = m.def->kind == AggregateKind::Fine ? "fine_" : "coarse_";
        open(m);
        form->Btn_AddClick(); // a second lot for the batch
        selectListRow(m.demo);

        printName = stem + "internal";
        previews = 0;
        form->Btn_Print1->click();
        ASSERT_EQ(previews, 1);
        EXPECT_GT(shown->preparedPages().size(), 0u);
        EXPECT_NE(memo("Testitem1"), "");

        printName = stem + "external";
        form->Btn_Print2->click();
        ASSERT_EQ(previews, 2);
        EXPECT_FALSE(form->SendPrintItem->isChecked());

        printName = stem + "blank";
        form->BinPrintClick();
        ASSERT_EQ(previews, 3);
        EXPECT_EQ(memo("Testitem1"), "");

        printName = stem + "batch";
        const int cSel = Grid_ColByName(b(), QStringLiteral("선택"));
        for (int r = 1; r < b().rowCount(); ++r)
            b().setChecked(cSel, r, true);
        form->Check_PrintClick();
        ASSERT_EQ(previews, 4);
        EXPECT_GE(form->Multi_frxReport->preparedPages().size(), 2u) << "a page set per ticked lot";

        // The demo material kind has no certificate: said so, nothing previewed.
        selectListRow(m.demo);
        MessageBox::clear();
        form->Btn_Total_Print1->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{CombinedCertificate_NoTemplateMessage()});
        EXPECT_EQ(previews, 4);

        // Kinds with a certificate print it (after saving the changed kind).
        for (const char* kind : {"콘크리트용 부순골재", "콘크리트용 골재"}) {
            typeHeader("MITEMG_NM", QString::fromUtf8(kind));
            answers.boxes({MessageBox::Yes});
            printName = stem + (QString::fromUtf8(kind).contains("부순") ? "certificate_crushed" : "certificate_natural");
            const int before = previews;
            form->Btn_Total_Print1->click();
            EXPECT_FALSE(form->isModified());
            ASSERT_EQ(previews, before + 1);
            EXPECT_GT(shown->preparedPages().size(), 0u);
            form->Btn_Total_Print2->click();
            EXPECT_EQ(previews, before + 2);
        }
    }
}

QC_INSTANTIATE_DB_SUITE(AcceptanceFormTest);
