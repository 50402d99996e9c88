// The transfer of QC designs into the ERP's register as the register form opens it: the registration method, the QC
// design list with its marks, and the transfer dialog writing under the form's site; on SQLite, PostgreSQL and
// PostgreSQL through ODBC, the ERP a database of its own.
#include "ErpFormFixture.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "framework/core/RunState.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/PAS_KJ_QC_DATALOAD_SQL.h"
#include "shipping/register/Pas_KJ_SIBANGBEAHAPADD.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/pas_QCTOERP_SerlKeaBunho_load_Sql.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>

namespace shipping_register_transfer_form_test {

namespace {

const QString kD = plantest::kDept;
const QString kSite = QStringLiteral("00007");

class RegisterTransferForm : public erpformtest::ErpFormFixture
{
protected:
    void seedErp(qcdb::QcDatabase& db) override
    {
        plantest::prepareErpPlanTables(db);
        db.exec("DELETE FROM QC데이타설정");
        db.exec("DELETE FROM 시방배합표디테일_SequenceNumbers");
        for (const auto& p : QList<QPair<const char*, const char*>>{
                 {"300001", "25-24-150"}, {"300002", "25-24-80"}, {"300003", "25-24-80"}, {"300004", "25-24-80"}})
            db.exec("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명) VALUES (?, ?, ?)",
                    {kD, QString::fromUtf8(p.first), QString::fromUtf8(p.second)});
        db.exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 비고) VALUES (?, ?, 3, 'QC-02', "
                "'있던것')",
                {kD, kSite});
        for (const char* no : {"QC-01", "QC-02", "QC-03", "QC-04"}) {
            design(no, "1", "25-24-150", "300");
            design(no, "2", "25-24-80", "280");
            design(no, "3", "25-99-99", "1");
        }
    }
    void SetUp() override
    {
        ErpFormFixture::SetUp();
        parent = new TFmProgram;
        parent->MyBuMunCode = kD;
        parent->MySubsiteCd = kSite;
        key = RegisterKey{kD, kSite, 3, "QC-03"};
    }
    void TearDown() override
    {
        delete parent;
        ErpFormFixture::TearDown();
    }
    void design(const QString& no, const QString& code, const QString& mix, const QString& c1)
    {
        if (qc->scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE SERKE_NO = ?", {no}).toInt() == 0)
            qc->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO) "
                     "VALUES ('1', '00001', 'P', ?, '시방배합', ?)",
                     {no, no});
        qc->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, "
                 "SERKE_CD, BEAHAPBI, WC, SA, C1, W1, S1, S2, G1, AD1) VALUES ('1', '00001', 'P', ?, ?, ?, '시방배합', "
                 "?, ?, '45', '48', ?, '170', '400', '100', '900', '2.5')",
                 {no, no + code, no, code, mix, c1});
    }
    int detailRows(const QString& site = kSite)
    {
        return erp->scalar("SELECT COUNT(*) FROM 시방배합표디테일 WHERE SUBSITE_CD = ?", {site}).toInt();
    }
    static void press(QWidget* w, int key, const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : text);
        QCoreApplication::sendEvent(w, &e);
    }
    // Types an entry into the map's row 1 as a user does: the editor opened on the cell, the text committed.
    static void typeMap(TKJ_QC_DATALOAD_SQL* t, int col, const QString& text)
    {
        ASSERT_TRUE(t->StringGrid1->model()->setCurrentCell(col, 1));
        t->StringGrid1->showEditor(&text);
        ASSERT_TRUE(t->StringGrid1->isEditing());
        ASSERT_TRUE(t->StringGrid1->commitEdit());
    }

    TFmProgram* parent = nullptr;
    RegisterKey key;
};

TEST_P(RegisterTransferForm, RegistrationMethod)
{
    struct Case
    {
        const char* radio;
        int result;
        RegisterAddMethod method;
    } cases[] = {{"RadioButton1", QDialog::Accepted, RegisterAddMethod::Manual},
                 {"", QDialog::Accepted, RegisterAddMethod::FromQc},
                 {"", QDialog::Rejected, RegisterAddMethod::None}};
    for (const Case& c : cases) {
        answers.dialogs([&](QDialog* d) {
            auto* m = qobject_cast<TKJ_SIBANGBEAHAPADD*>(d);
            EXPECT_TRUE(m->RadioButton3->isChecked());
            EXPECT_FALSE(m->RadioButton2->isVisibleTo(m));
            if (c.result == QDialog::Rejected)
                qctest::grab(m, "register-add-method");
            if (*c.radio)
                m->findChild<QRadioButton*>(QString::fromUtf8(c.radio))->setChecked(true);
            return c.result;
        });
        EXPECT_EQ(register_ChooseAddMethod(parent), c.method) << c.radio << c.result;
    }
}

TEST_P(RegisterTransferForm, ListMarksAndTransfersUnderTheFormSite)
{
    int transfers = 0;
    QStringList opened;
    answers.dialogs([&](QDialog* d) {
        if (auto* list = qobject_cast<TQCTOERP_SerlKeaBunho_load_Sql*>(d)) {
            list->show();
            EXPECT_EQ(list->Table1->rowCount(), 4);
            EXPECT_EQ(list->Table1->text(1, "영업관리등록유무"), "있음"); // QC-02 is in the register
            EXPECT_EQ(list->Table1->currentRow(), 2);                     // positioned on the typed QC-03
            // Four marks are refused and nothing opens; the marks stay.
            for (int r = 0; r < 4; ++r) {
                list->Table1->setCurrentRow(r);
                press(list->DBGrid1, Qt::Key_Space);
            }
            MessageBox::clear();
            list->BitBtn1Click();
            EXPECT_EQ(MessageBox::shownTexts(), QStringList{"선택한 자료가 3개 초과했습니다!"});
            EXPECT_EQ(transfers, 0);
            // Unmarking QC-01 leaves three, the registered QC-02 among them.
            list->Table1->setCurrentRow(0);
            press(list->DBGrid1, Qt::Key_Space);
            list->BitBtn1Click();
            list->hide();
            return int(QDialog::Accepted);
        }
        auto* t = qobject_cast<TKJ_QC_DATALOAD_SQL*>(d);
        ++transfers;
        t->show();
        for (int r = 0; r < t->Query1->rowCount(); ++r)
            opened << t->Query1->text(r, "SERKE_NO");
        EXPECT_EQ(t->Query1->text(0, "영업관리등록유무"), "있음");
        EXPECT_EQ(t->Table1->rowCount(), 5); // one 25-24-150, three 25-24-80, one without product
        // The map's first column: the ERP's C1 fed by C1; S1+S2 typed into the column of S1.
        const QcGridModel& map = *t->StringGrid1->model();
        EXPECT_EQ(map.cellText(1, 0), "C1");
        EXPECT_EQ(map.cellText(1, 1), "C1");
        for (int c = 1; c <= 20; ++c)
            if (map.cellText(c, 1) == "S1")
                typeMap(t, c, "S1+S2");
        // Space marks a row with a product; the row without one stays unmarked.
        for (int r = 0; r < t->Table1->rowCount(); ++r) {
            t->Table1->setCurrentRow(r);
            press(t->DBGrid1, Qt::Key_Space);
        }
        int marked = 0;
        for (const auto& w : t->workRows())
            marked += w.selected ? 1 : 0;
        EXPECT_EQ(marked, 4);
        qctest::grab(t, "register-transfer");
        MessageBox::clear();
        answers.boxes({MessageBox::Ok, MessageBox::Ok});
        t->BitBtn4Click();
        EXPECT_EQ(MessageBox::shownTexts(),
                  (QStringList{"설계번호:QC-02에 해당되는 자료를 등록하시겠습니까", "등록되었습니다!"}));
        t->hide();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(register_OpenQcDesignList(parent, key), "QC-02");
    EXPECT_EQ(transfers, 1);
    EXPECT_EQ(opened, (QStringList{"QC-02", "QC-03", "QC-04"}));
    // The rows of the marked rows of QC-02 (the current design), under the form's site; the header kept.
    EXPECT_EQ(detailRows(), 4);
    EXPECT_EQ(detailRows("00001"), 0);
    EXPECT_EQ(erp->scalar("SELECT 비고 FROM 시방배합표 WHERE 설계번호 = 'QC-02'").toString(), "있던것");
    const QStringList map = [&] {
        QStringList m;
        for (int n = 1; n <= 20; ++n)
            m << erp->scalar(QStringLiteral("SELECT 배합%1 FROM QC데이타설정 WHERE 용도 = '시험실초기설정'").arg(n))
                     .toString();
        return m;
    }();
    const int s1 = map.indexOf("S1+S2") + 1;
    ASSERT_GT(s1, 0);
    EXPECT_DOUBLE_EQ(
        erp->scalar(QStringLiteral("SELECT 배합%1 FROM 시방배합표디테일 WHERE 제품코드 = '300001'").arg(s1)).toDouble(),
        500.0);
}

TEST_P(RegisterTransferForm, NoMarkTransfersTheCurrentNumber)
{
    QStringList opened;
    answers.dialogs([&](QDialog* d) {
        if (auto* list = qobject_cast<TQCTOERP_SerlKeaBunho_load_Sql*>(d)) {
            list->show();
            qctest::grab(list, "register-qc-design-list");
            list->BitBtn1Click();
            list->hide();
            return int(QDialog::Accepted);
        }
        auto* t = qobject_cast<TKJ_QC_DATALOAD_SQL*>(d);
        t->show();
        for (int r = 0; r < t->Query1->rowCount(); ++r)
            opened << t->Query1->text(r, "SERKE_NO");
        t->hide();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(register_OpenQcDesignList(parent, key), "");
    EXPECT_EQ(opened, QStringList{"QC-03"});
}

// The grids of the transfer as a user meets them: the map's row of entries painted and typed into, its symbols above
// fixed, Space calling up the symbol list and Enter taking a symbol from it; the work rows shown with their labels
// and formats, nothing typed into them, Space marking only on 선택; the QC design list marking by double click and
// showing the marks.
TEST_P(RegisterTransferForm, TheGridsTakeTheKeysAndShowTheMarks)
{
    TKJ_QC_DATALOAD_SQL t(parent);
    parent->copyContextTo(&t);
    t.setDesigns({kD, kSite, 3}, {"QC-01"});
    t.resize(1100, 700);
    t.show();
    QcGrid* g = t.StringGrid1;
    EXPECT_FALSE(g->cellEditable(1, 0)); // the ERP symbols
    EXPECT_TRUE(g->cellEditable(1, 1));  // the entries
    EXPECT_FALSE(g->cellEditable(0, 1)); // the captions
    EXPECT_EQ(g->model()->rowHeight(2), 0);
    // An entry away from the current cell (which is drawn as chosen) shows the map's colour.
    int other = 0;
    for (int c = 2; c <= 20 && !other; ++c)
        if (g->model()->colWidth(c) > 0 && g->model()->currentCol() != c)
            other = c;
    ASSERT_GT(other, 0);
    const QRect entry = g->cellRect(other, 1);
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(g->viewport()->grab().toImage().pixelColor(entry.bottomRight() - QPoint(3, 3)), QColor(0xC0, 0xC0, 0xE0));

    // Space on an entry calls up the list on its empty entry; two down and Enter take "C2".
    ASSERT_TRUE(g->model()->setCurrentCell(1, 1));
    press(g, Qt::Key_Space);
    ASSERT_TRUE(t.ListBox1->isVisible());
    EXPECT_EQ(t.ListBox1->currentRow(), 0);
    qctest::grab(&t, "register-transfer-symbol-list");
    press(t.ListBox1, Qt::Key_Down);
    press(t.ListBox1, Qt::Key_Down);
    press(t.ListBox1, Qt::Key_Return);
    EXPECT_FALSE(t.ListBox1->isVisible());
    EXPECT_EQ(g->model()->cellText(1, 1), "C2");
    EXPECT_EQ(t.symbolMap().value(g->model()->cellText(1, 2).toInt() - 1), "C2");

    // The work rows: the fields of the work table, some hidden, labelled and formatted.
    erpgrid::ErpGrid* w = t.DBGrid1;
    struct Column
    {
        const char* field;
        bool shown;
        const char* title;
    } columns[] = {{"순번", false, ""},
                   {"선택", true, "선택"},
                   {"제품코드유무", false, ""},
                   {"WC", true, "W/C"},
                   {"SA", true, "S/a"},
                   {"G1", true, "25G"},
                   {"G4", true, "13G"},
                   {"SERKE_NO", false, ""},
                   {"정렬규격명", false, ""},
                   {"규격명", true, "규격명"},
                   {"설계코드QC", true, "설계코드QC"}};
    for (const Column& c : columns) {
        const int i = erpgrid::columnOfField(w->columns(), QString::fromUtf8(c.field));
        ASSERT_GE(i, 0) << c.field;
        EXPECT_EQ(w->columnShown(i), c.shown) << c.field;
        if (c.shown) {
            EXPECT_EQ(w->columnTitleText(i), QString::fromUtf8(c.title)) << c.field;
        }
    }
    EXPECT_EQ(t.Table1->displayText(0, t.Table1->fieldIndex("WC")), "45.0");

    // Typed characters, Enter and Delete change nothing; Space marks on 선택 only.
    int r = 0;
    while (r < t.Table1->rowCount() && t.Table1->text(r, "제품코드유무") != "있음")
        ++r;
    ASSERT_LT(r, t.Table1->rowCount());
    t.Table1->setCurrentRow(r);
    for (const auto& [key, text] :
         QList<QPair<int, QString>>{{Qt::Key_A, "a"}, {Qt::Key_1, "1"}, {Qt::Key_Return, "\r"}, {Qt::Key_Delete, ""}})
        press(w, key, text);
    EXPECT_EQ(t.Table1->rowCount(), 5);
    EXPECT_FALSE(w->isEditing());
    EXPECT_FALSE(t.Table1->hasPendingChanges());
    EXPECT_EQ(t.Table1->text(r, "선택"), "");
    t.Table1->setCurrentField(t.Table1->fieldIndex("규격명"));
    press(w, Qt::Key_Space);
    EXPECT_EQ(t.Table1->text(r, "선택"), "");
    t.Table1->setCurrentField(t.Table1->fieldIndex("선택"));
    press(w, Qt::Key_Space);
    EXPECT_EQ(t.Table1->text(r, "선택"), "*");
    EXPECT_EQ(std::count_if(t.workRows().cbegin(), t.workRows().cend(), [](const auto& row) { return row.selected; }),
              1);
    EXPECT_FALSE(t.Table1->hasPendingChanges()) << "a mark is no edit to save";
    qctest::grab(&t, "register-transfer-keys");

    // The QC design list: a double click marks, the row's indicator shows it.
    TQCTOERP_SerlKeaBunho_load_Sql list(parent);
    parent->copyContextTo(&list);
    list.key = key;
    list.show();
    ASSERT_EQ(list.Table1->rowCount(), 4);
    const QRect second = list.DBGrid1->cellRect(1 + erpgrid::columnOfField(list.DBGrid1->columns(), "SERKE_NO"), 2);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(second.center()),
                      list.DBGrid1->viewport()->mapToGlobal(QPointF(second.center())), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(list.DBGrid1->viewport(), &click);
    EXPECT_EQ(list.Table1->text(1, "선택"), "*");
    EXPECT_EQ(list.DBGrid1->shownText(0, 2), "*");
    EXPECT_EQ(list.DBGrid1->shownText(0, 1), "");
    qctest::grab(&list, "register-qc-design-list-marked");
    EXPECT_FALSE(list.DBGrid1->cellEditable(2, 2));
}

TEST_P(RegisterTransferForm, AFailedTransferIsSaidOnceAndTheMarksStay)
{
    TKJ_QC_DATALOAD_SQL t(parent);
    parent->copyContextTo(&t);
    t.setDesigns({kD, kSite, 3}, {"QC-01"});
    t.show();
    erp->exec("ALTER TABLE QC데이타설정 RENAME TO QC데이타설정_X");
    t.All_Check->click();
    MessageBox::clear();
    answers.boxes({MessageBox::Ok, MessageBox::Ok});
    t.BitBtn4Click();
    erp->exec("ALTER TABLE QC데이타설정_X RENAME TO QC데이타설정");
    const QStringList texts = MessageBox::shownTexts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString(); // the question, then the one failure
    EXPECT_NE(texts[1], "등록되었습니다!");
    EXPECT_EQ(detailRows(), 0);
    EXPECT_EQ(erp->scalar("SELECT COUNT(*) FROM 시방배합표 WHERE 설계번호 = 'QC-01'").toInt(), 0);
    int marked = 0;
    for (int r = 0; r < t.Table1->rowCount(); ++r)
        marked += t.Table1->text(r, "선택") == "*" ? 1 : 0;
    EXPECT_EQ(marked, 4);
    EXPECT_TRUE(t.DBGrid1->isEnabled());
    EXPECT_TRUE(t.QCNEWSNO.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Erp, RegisterTransferForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_register_transfer_form_test
