#include "AcceptanceFormFixture.h"
#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0014_01.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/CombinedCertificate.h"
#include "framework/FormUtils.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/PAS_QCA_0009_01.h"
#include "testrecords/PAS_QCA_0010_01.h"
#include "testrecords/PAS_QCA_0011_01.h"
#include "testrecords/PAS_QCA_0012_01.h"
#include "testrecords/PAS_QCA_0013_01.h"
#include "testrecords/core/MaterialTestTables.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace acceptance_acceptance_form_test {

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

class AcceptanceFormTest : public qctest::AcceptanceFormFixture<AggregateAcceptanceForm>
{
protected:
    void registerProcedures() override
    {
        AcceptanceFormFixture<AggregateAcceptanceForm>::registerProcedures();
        registerTestRecordProcedures();
        registerMaterialTestProcedures();
    }

    AggregateAcceptanceForm* open(const Member& m)
    {
        def = m.def;
        if (def->kind == AggregateKind::Fine)
            form = openForm<TFQC0_0001_01>(def->programId, def->title, kDept, kSite);
        else
            form = openForm<TFQC0_0014_01>(def->programId, def->title, kDept, kSite);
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
        SCOPED_TRACE(m.def->programId.toStdString());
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
        // The remarks alone are an edit of the lot, saved with its header.
        form->Memo1->setPlainText(QStringLiteral("시료 양호"));
        EXPECT_TRUE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
        EXPECT_EQ(stored(def->table, QString::fromLatin1(m.demo)).text(0, "SPMEMO"), QStringLiteral("시료 양호"));

        // A new lot takes the material and carries the appearance over, naming the lot it was recorded on.
        form->Btn_AddClick();
        const QString fresh = form->openCode();
        ASSERT_EQ(fresh.size(), 21);
        EXPECT_EQ(form->listCount(), 2);
        EXPECT_FALSE(form->isModified()) << "a new record is not edited until typed";
        EXPECT_EQ(head("ITEM_CD"), m.item);
        EXPECT_EQ(head("JORIP_VALUE"), "") << "no masses, no modulus";
        EXPECT_EQ(Grid_GetCellByCol(d(), def->items.trial1, itemRow("겉모양(골재)")), "이상없음");
        form->Btn_SaveClick(); // its first save stores it with what it carries over
        auto carried = [&] {
            return raw->select("SELECT TEST_VAL1, COPY_IN_CD FROM " + def->itemTable() +
                                   " WHERE IN_CD = ? AND INSPT_USER_CD = ?",
                               {fresh, QStringLiteral("겉모양(골재)")});
        };
        ASSERT_EQ(carried().size(), 1);
        EXPECT_EQ(carried().text(0, "TEST_VAL1"), "이상없음");
        EXPECT_EQ(carried().text(0, "COPY_IN_CD"), m.demo);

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
        const qcdb::RowSet sieve = raw->select(
            "SELECT SIEVE_AMT FROM " + def->sieveTable() + " WHERE IN_CD = ? AND SIEVE_CD = '0140'", {fresh});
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
        // The carried-over appearance still names its lot through these saves; a result typed anew names none.
        EXPECT_EQ(carried().text(0, "COPY_IN_CD"), m.demo);
        typeItem("겉모양(골재)", def->items.trial1, "이상있음");
        form->Btn_SaveClick();
        EXPECT_EQ(carried().text(0, "TEST_VAL1"), "이상있음");
        EXPECT_EQ(carried().text(0, "COPY_IN_CD"), "");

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
// The header's lookups find what the lot holds: the maker's list stands on the plant of "name/code" (a maker has
// several plants); a maker name typed instead narrows a fine-aggregate lot's list to it, while a coarse one stays on
// the plant held; given up, a fine lot shows the maker and plant it holds again. The inspector is located by the code
// of "name/code" or searched by a typed name. The cursor then goes on to the lot number, or to the lot verdict.
TEST_P(AcceptanceFormTest, HeaderLookupsFindWhatTheLotHoldsAndMoveOn)
{
    const struct
    {
        const char* what;
        const Member& member;
        const char* lookup; // the cell whose "..." is pressed
        const char* typed;  // its text before
        bool picked;        // the list's current row taken (else given up)
        const char* shown;  // its text after
        const char* plant;  // 생산공장 after (the maker's lookup)
        const char* code;   // FILD_CD or MER_CD after
    } cases[] = {
        {"fine: held maker and plant", kMembers[0], "제조자명", "쌍용C&E(주)/1", true, "쌍용C&E(주)/1", "영월공장/2",
         "2"},
        {"coarse: held maker and plant", kMembers[1], "제조자명", "쌍용C&E(주)/1", true, "쌍용C&E(주)/1", "영월공장/2",
         "2"},
        {"fine: a typed name", kMembers[0], "제조자명", "금남", true, "금남골재산업(주)/3", "금남채석장/4", "4"},
        {"coarse: a typed name", kMembers[1], "제조자명", "금남", true, "쌍용C&E(주)/1", "영월공장/2", "2"},
        {"fine: given up", kMembers[0], "제조자명", "금남", false, "쌍용C&E(주)/1", "영월공장/2", "2"},
        {"coarse: given up", kMembers[1], "제조자명", "금남", false, "금남", "영월공장/2", "2"},
        {"held inspector", kMembers[0], "검사자", "이서연/2", true, "이서연/2", nullptr, "2"},
        {"a typed inspector", kMembers[1], "검사자", "박", true, "박지훈/3", nullptr, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.member);
        const bool maker = QString::fromUtf8(c.lookup) == u"제조자명";
        // What the lot holds: the maker's second plant, the second inspector.
        for (const auto& [field, value] : {std::pair{"MAKER", "쌍용C&E(주)"},
                                           {"CUST_CD", "1"},
                                           {"MAKEFA", "영월공장"},
                                           {"FILD_CD", "2"},
                                           {"INSPTER", "이서연"},
                                           {"MER_CD", "2"}})
            Grid_SetNamed(a(), def->cellOfField(QString::fromUtf8(field)), QString::fromUtf8(value));
        Grid_SetNamed(a(), QStringLiteral("생산공장"), QStringLiteral("영월공장/2"));
        Grid_SetNamed(a(), QStringLiteral("검사자"), QStringLiteral("이서연/2"));
        TCellColRow at;
        Grid_NamedCell(a(), QString::fromUtf8(c.lookup), at);
        a().setCellText(at.Col, at.Row, QString::fromUtf8(c.typed));
        QStringList asked;
        answers.dialogs([&](QDialog* d) {
            asked << d->metaObject()->className();
            return int(c.picked ? QDialog::Accepted : QDialog::Rejected);
        });
        form->a_grEllipsClick(at.Col, at.Row);
        EXPECT_EQ(asked, QStringList{"TFB_POP"});
        EXPECT_EQ(Grid_GetNamed(a(), QString::fromUtf8(c.lookup)), QString::fromUtf8(c.shown));
        if (maker) {
            EXPECT_EQ(Grid_GetNamed(a(), QStringLiteral("생산공장")), QString::fromUtf8(c.plant));
            EXPECT_EQ(head("FILD_CD"), QString::fromUtf8(c.code));
            EXPECT_EQ(head("MAKEFA") + u'/' + head("FILD_CD"), QString::fromUtf8(c.plant));
        } else {
            EXPECT_EQ(head("MER_CD"), QString::fromUtf8(c.code));
            EXPECT_EQ(head("INSPTER") + u'/' + head("MER_CD"), QString::fromUtf8(c.shown));
        }
        TCellColRow next;
        Grid_NamedCell(a(), def->cellOfField(maker ? QStringLiteral("LOTNO") : def->header.lotDecision), next);
        EXPECT_EQ(QPoint(a().currentCol(), a().currentRow()), QPoint(next.Col, next.Row));
    }
}

TEST_P(AcceptanceFormTest, UnsavedEditsAreAskedBeforePaging)
{
    const QString question = QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까");
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.def->programId.toStdString());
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
        SCOPED_TRACE(m.def->programId.toStdString());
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
        SCOPED_TRACE(m.def->programId.toStdString());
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
        SCOPED_TRACE(m.def->programId.toStdString());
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
        SCOPED_TRACE(m.def->programId.toStdString());
        const QString stem = m.def->kind == AggregateKind::Fine ? "fine_" : "coarse_";
        open(m);
        form->Btn_AddClick(); // a second lot for the batch
        form->Btn_SaveClick();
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
            printName =
                stem + (QString::fromUtf8(kind).contains("부순") ? "certificate_crushed" : "certificate_natural");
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

// The fetch and the combined certificate read what the aggregate test forms saved: a record of each of the five tests
// of the gravel 2002, typed and saved through its form, is linked to the gravel's new lot and printed in the
// certificate with the values the form showed.
TEST_P(AcceptanceFormTest, FetchAndCertificateReadRecordsSavedThroughTheTestForms)
{
    struct Typed
    {
        const char* col;
        const char* row;
        const char* text;
    };
    QMap<QString, QString> codes; // table -> record code
    QString soundness;            // the weighted loss the soundness form showed
    auto saveThrough = [&](TestRecordForm* t, const char* table, int choice, const std::vector<Typed>& typed) {
        t->Btn_AddClick();
        QcGridModel& ta = *t->a_gr->model();
        const QString code = Grid_GetNamed(ta, "IN_CD");
        for (const auto& [name, v] : {std::pair{"ITEM_CD", "2002"}, {"INSPT_DT", "2026-11-30"}}) {
            TCellColRow rec;
            Grid_NamedCell(ta, name, rec);
            ta.setCellText(rec.Col, rec.Row, v);
            emit t->a_gr->cellChanged(rec.Col, rec.Row);
        }
        t->Standards_Load();
        if (choice >= 0)
            t->d_gr->click(choice);
        QcGridModel& tc = *t->c_gr->model();
        for (const Typed& k : typed) {
            Grid_SetCellByNames(tc, k.col, k.row, k.text);
            emit t->c_gr->cellChanged(Grid_ColByName(tc, k.col), Grid_RowByName(tc, k.row));
        }
        if (QString(table) == "QM_QCA_0012")
            soundness = Grid_GetNamed(ta, "RESULT1");
        MessageBox::clear();
        t->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << table;
        ASSERT_EQ(stored(table, code).size(), 1) << table;
        codes[table] = code;
    };
    saveThrough(openForm<TFQCA_0010_01>("QCA_0010_01", "시험", kDept, kSite), "QM_QCA_0010", -1,
                {{"1회", "MD1", "1000"}, {"1회", "MD2", "998"}, {"2회", "MD1", "1000"}, {"2회", "MD2", "997"}});
    saveThrough(openForm<TFQCA_0011_01>("QCA_0011_01", "시험", kDept, kSite), "QM_QCA_0011", -1,
                {{"1회", "W1", "1.0"}, {"1회", "W23", "500"}, {"2회", "W1", "1.5"}, {"2회", "W23", "500"}});
    std::vector<Typed> softCount;
    for (const char* r : {"체1", "체2", "체3", "체4", "체5"})
        softCount.insert(softCount.end(), {{"각무더기의질량", r, "200"}, {"M1", r, "100"}, {"M2", r, "2"}});
    saveThrough(openForm<TFQCA_0009_01>("QCA_0009_01", "시험", kDept, kSite), "QM_QCA_0009", 2, softCount);
    std::vector<Typed> fractions;
    for (const auto& [r, mass] :
         {std::pair{"체1", "100"}, {"체2", "200"}, {"체3", "300"}, {"체4", "250"}, {"체5", "150"}})
        fractions.insert(fractions.end(), {{"각군의질량", r, mass}, {"M1", r, "100"}, {"M2", r, "98"}});
    saveThrough(openForm<TFQCA_0012_01>("QCA_0012_01", "시험", kDept, kSite), "QM_QCA_0012", -1, fractions);
    saveThrough(openForm<TFQCA_0013_01>("QCA_0013_01", "시험", kDept, kSite), "QM_QCA_0013", 1,
                {{"M1", "B체1", "2500"}, {"M1", "B체2", "2500"}, {"M2", "합계", "3900"}});
    ASSERT_EQ(codes.size(), 5);
    ASSERT_FALSE(soundness.isEmpty());

    // A new lot of the gravel, inspected after the tests: the fetch links each record and takes its results.
    open(kMembers[1]);
    form->Btn_AddClick();
    QTreeWidgetItem* gravel = nullptr;
    for (QTreeWidgetItemIterator it(form->TV1); *it; ++it)
        if ((*it)->childCount() == 0 && TreeNode_Data(*it).ITEM_CD == 2002)
            gravel = *it;
    ASSERT_TRUE(gravel);
    emit form->TV1->itemDoubleClicked(gravel, 0);
    typeHeader("INSPT_DT", "2026-12-01");
    form->FetchClick();
    const struct
    {
        const char* user;
        const char* table;
        const char* trial1;
        const char* trial2;
    } items[] = {{"점토덩어리(골재)", "QM_QCA_0010", "0.2", "0.3"},
                 {"석탄및갈탄(골재)", "QM_QCA_0011", "0.20", "0.30"},
                 {"연한석편(골재)", "QM_QCA_0009", "2.0", ""},
                 {"마모율(굵은골재)", "QM_QCA_0013", "22.0", ""},
                 {"안정성(골재)", "QM_QCA_0012", "", ""}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.user);
        const int r = itemRow(item.user);
        ASSERT_GT(r, 1);
        EXPECT_EQ(Grid_GetCellByCol(d(), def->items.linkCode, r), codes.value(item.table));
        EXPECT_EQ(Grid_GetCellByCol(d(), def->items.testDate, r), "2026-11-30");
        EXPECT_EQ(Grid_GetCellByCol(d(), def->items.trial1, r), *item.trial1 ? item.trial1 : soundness);
        EXPECT_EQ(Grid_GetCellByCol(d(), def->items.trial2, r), item.trial2);
    }

    // The combined certificate of a crushed gravel prints the same records.
    typeHeader("MITEMG_NM", "콘크리트용 부순골재");
    answers.boxes({MessageBox::Yes});
    form->Btn_Total_Print1->click();
    EXPECT_FALSE(form->isModified());
    const QcGridModel& f = *form->f_gr->model();
    auto work = [&](const char* col, const char* row) { return Grid_GetCellByRow(f, Grid_ColByName(f, col), row); };
    for (const auto& [row, col, text] : {std::tuple{"0010_시험전시료의건조질량", "1회", "1000"},
                                         {"0010_점토덩어리", "1회", "0.2"},
                                         {"0010_점토덩어리", "2회", "0.3"},
                                         {"0010_점토덩어리", "평균", "0.3"},
                                         {"0011_경량편", "1회", "0.20"},
                                         {"0011_경량편", "평균", "0.25"},
                                         {"0009_연석질량백분율", "1회", "2.0"},
                                         {"0009_연석질량백분율", "측정내용", "* 골재의 연석질량 백분율(개수법)"},
                                         {"0013_시험전의시료의질량", "1회", "5000"},
                                         {"0013_시험후1.7망체", "1회", "3900"},
                                         {"0013_마모감량", "1회", "22.0"},
                                         {"0013_시험일자", "시험일자", "마모감량\rKS F 2508\r2026-11-30"}})
        EXPECT_EQ(work(col, row), QString::fromUtf8(text)) << row << " " << col;
    EXPECT_EQ(work("1회", "0012_안정성"), soundness);
}

// A mass that is not a number, or a number longer than the stored mass takes, is refused where it is typed, named by
// its sieve as the grid shows it (never by the table's column at the save); the cell keeps its mass and nothing of the
// lot is saved.
TEST_P(AcceptanceFormTest, AMassThatIsNotANumberIsNamedByItsSieve)
{
    struct Case
    {
        const Member* member;
        const char* sieveCd;
        const char* refused;
        const char* name;
    };
    const char* thirtyDigits = "123456789012345678901234567890";
    const Case cases[] = {
        {&kMembers[0], "0130", "1a5", "5mm 남은량 (g)"},        {&kMembers[0], "0200", "2,5", "0.15mm 남은량 (g)"},
        {&kMembers[0], "9000", "x", "PAN 남은량 (g)"},          {&kMembers[1], "0070", "1a5", "40mm 남은량 (g)"},
        {&kMembers[1], "0140", "3O", "2.5mm 남은량 (g)"},       {&kMembers[1], "9000", "1e3", "PAN 남은량 (g)"},
        {&kMembers[0], "0130", thirtyDigits, "5mm 남은량 (g)"}, {&kMembers[1], "9000", thirtyDigits, "PAN 남은량 (g)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.member->def->programId.toStdString() + " " + k.sieveCd);
        open(*k.member);
        const QString code = QString::fromLatin1(k.sieveCd);
        const int row = sieveRow(code), col = Grid_ColByName(c(), def->sieve.mass);
        ASSERT_GT(row, 1);
        const QString before = mass(code);
        const auto storedMass = [&] {
            return raw
                ->scalar("SELECT SIEVE_AMT FROM " + def->sieveTable() + " WHERE IN_CD = ? AND SIEVE_CD = ?",
                         {QString::fromLatin1(k.member->demo), code})
                .toString();
        };
        const QString stored = storedMass();

        MessageBox::clear();
        form->c_gr->setFocus();
        c().setCurrentCell(col, row);
        QString typed = QString::fromUtf8(k.refused);
        form->c_gr->showEditor(&typed);
        EXPECT_FALSE(form->c_gr->commitEdit());
        const QString name = QString::fromUtf8(k.name);
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList{typed.size() == 30 ? name + " 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 30)"
                                                 : "숫자가 아닌 시험값이 있습니다: " + name});
        form->c_gr->cancelEdit();
        EXPECT_EQ(mass(code), before);
        EXPECT_FALSE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_EQ(storedMass(), stored);
    }
}

QC_INSTANTIATE_DB_SUITE(AcceptanceFormTest);

} // namespace acceptance_acceptance_form_test
