// The product search of the detail editor on the ERP stand-in (SQLite, PostgreSQL and PostgreSQL through ODBC) at a
// site other than "00001": "제품코드등록" opens it under the kind's caption with the products in use; "12" finds
// 300012; Space marks; the order chosen is kept in the INI file and read at the next opening; "제품코드전송" hands the
// marked products to the editor with their design codes, unsaved until "저장" numbers and writes them; with nothing
// marked it adds nothing and closes; F3 opens the field chooser.
#include "RegisterFormFixture.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "shipping/core/DetailRowsText.h"
#include "shipping/register/TKJ_SIBANDBAE.h"
#include "shipping/register/TSerchForm.h"
#include "shipping/register/core/DetailRegister.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace productsearchform {

using registertest::kD;
using registertest::kS;

class ProductSearchForm : public registertest::RegisterFormFixture
{
protected:
    void SetUp() override
    {
        RegisterFormFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the seeding would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // An order left by an earlier run would decide which radio button starts checked and how
        // the list is sorted.
        QFile::remove(IniPath + shipping::productSearchIniStem("레미콘") + ".ini");
        for (const char* t : {"시방배합표", "시방배합표디테일", "시방배합표디테일_SequenceNumbers", "제품등록"})
            run("DELETE FROM " + QString::fromUtf8(t));
        shipping::ensureDetailColumns(*local);
        run("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계구분, 설계일자) VALUES (?, ?, 3, "
            "'25-01', '일반', '2026-03-01')",
            {kD, kS});
        // The last field is the in-use flag, and the empty one is stored as NULL. The search lists
        // 300012 all the same, so NULL counts as in use and only the "N" of 300013 keeps a product
        // out.
        const QList<QStringList> products{{"300006", "25-24-150", "Y"},
                                          {"300012", "25-24-80", ""},
                                          {"310006", "25-21-120", "Y"},
                                          {"300013", "25-18-150", "N"},
                                          {"300014", "25-30-150", "Y"}};
        for (const QStringList& p : products)
            run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 호칭, 규격명, 사용유무) VALUES (?, ?, '레미콘', "
                "'보통', ?, ?)",
                {kD, p[0], p[1], p[2].isEmpty() ? QVariant() : QVariant(p[2])});
        run("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드, WC) "
            "VALUES (?, ?, 3, '25-01', 0, '300006', '0006', 52.5)",
            {kD, kS});
        // The counter stands at 0, the number of the seeded detail row, so the first two rows
        // saved get 1 and 2.
        run("INSERT INTO 시방배합표디테일_SequenceNumbers (부문코드, SUBSITE_CD, 구분, 일련번호) VALUES (?, ?, "
            "'레미콘25-01', 0)",
            {kD, kS});
    }
    TKJ_SIBANDBAE* openEditor()
    {
        auto* form = new TKJ_SIBANDBAE;
        m_form = form;
        form->MyBuMunCode = kD;
        form->MySubsiteCd = kS;
        form->Edt_SubSite_cd = kS;
        form->Start_Edit->setText("25-01");
        form->resize(1200, 360);
        form->show();
        return form;
    }
    static QStringList codes(const erpgrid::ErpRows& rows, const char* field = "제품코드")
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, QString::fromUtf8(field));
        return out;
    }
    // sendEvent delivers before it returns, so the event can live on the stack and its effect can
    // be checked on the next line.
    static void press(QWidget* grid, Qt::Key key, const QString& text)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &down);
    }
    // Each row reads product code/design code#sequence number; the seeded one is 300006/0006#0.
    QStringList stored() { return plantest::storedDetailRows(*local, kD, kS); }
};

TEST_P(ProductSearchForm, ChosenProductsJoinTheEditorUnsavedUntilSaved)
{
    TKJ_SIBANDBAE* editor = openEditor();
    ASSERT_TRUE(editor->BitBtn7->isEnabled());
    int opened = 0;
    // The handler returns an int, so it can use EXPECT but not ASSERT, which needs a void
    // function. A dialog other than the search is rejected and not counted.
    answers.dialogs([&](QDialog* d) {
        auto* s = qobject_cast<TSerchForm*>(d);
        if (!s)
            return int(QDialog::Rejected);
        ++opened;
        s->show();
        EXPECT_EQ(s->windowTitle(), "레미콘 제품코드 등록하기");
        EXPECT_FALSE(s->Button1->isVisible());
        EXPECT_TRUE(s->CheckBox1->isVisible());
        EXPECT_EQ(s->BitBtn1->text(), "제품코드전송");
        EXPECT_TRUE(s->Jepum_cd_Radio->isChecked());
        EXPECT_EQ(codes(*s->Table1), QStringList({"300006", "300012", "300014", "310006"}));
        QStringList titles;
        for (int c = 0; c < s->DBGrid1->columnCount(); ++c)
            if (s->DBGrid1->columnShown(c))
                titles << s->DBGrid1->columnTitleText(c);
        EXPECT_EQ(titles, QStringList({"선택", "제품코드", "제품명", "호칭", "규격명"}));

        // "12" is 300012; Space marks it, any other key types nothing.
        s->Edit1->setText("12");
        s->Button2->click();
        EXPECT_EQ(s->Edit1->text(), "300012");
        // Rows count from 0: in product code order 300006 is row 0 and 300012 row 1.
        EXPECT_EQ(s->Table1->currentRow(), 1);
        press(s->DBGrid1, Qt::Key_Space, " ");
        press(s->DBGrid1, Qt::Key_A, "a");
        // An unmarked row holds a single space, not an empty text.
        EXPECT_EQ(codes(*s->Table1, "선택"), QStringList({" ", "Y", " ", " "}));

        // The size-name order: kept in the INI file, the marks of the old list gone with it.
        s->Gyuk_Radio->click();
        QString order;
        Ini_ReadWrite(shipping::productSearchIniStem("레미콘"), "시방배합표", "검색순서", QString(), "불러오기", order);
        EXPECT_EQ(order, "규격명");
        // The parts of the size compare as numbers: 25-24-80 comes before 25-24-150, which plain
        // text order would reverse.
        EXPECT_EQ(codes(*s->Table1, "규격명"), QStringList({"25-21-120", "25-24-80", "25-24-150", "25-30-150"}));
        s->Edit1->setText("25-24-80");
        s->Button2->click();
        EXPECT_EQ(s->Table1->currentRow(), 1);
        press(s->DBGrid1, Qt::Key_Space, " ");
        // Row 1 was marked before row 0, yet 310006 arrives in the editor first: the transfer
        // follows the list, not the order of marking.
        s->Table1->setCurrentRow(0);
        press(s->DBGrid1, Qt::Key_Space, " ");
        qctest::grab(s, "register-product-search");
        s->BitBtn1->click();
        EXPECT_EQ(s->appended(), 2);
        return s->result();
    });
    editor->BitBtn7->click();
    // Without a dialog the expectations in the handler would never run and the test could pass
    // unnoticed.
    ASSERT_EQ(opened, 1);

    // 310006's default 0006 is held by 300006: the design number's highest + 1; 300012's own default is free.
    erpgrid::ErpRows& rows = *editor->QSIBANDBAE_DETAIL;
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(codes(rows, "등록제품코드").mid(1), QStringList({"310006", "300012"}));
    // The default is the last four digits of the product code: 310006 gives 0006, which is taken,
    // so it gets 0006 + 1 = 0007, while 300012 keeps 0012. mid(1) skips the seeded row.
    EXPECT_EQ(codes(rows, "설계코드").mid(1), QStringList({"0007", "0012"}));
    EXPECT_EQ(codes(rows, "규격명").mid(1), QStringList({"25-21-120", "25-24-80"}));
    EXPECT_TRUE(rows.hasPendingChanges());
    EXPECT_EQ(stored(), QStringList({"300006/0006#0"}));

    answers.boxes({MessageBox::Ok});
    EXPECT_TRUE(editor->BitBtn4Click());
    EXPECT_EQ(stored(), QStringList({"300006/0006#0", "310006/0007#1", "300012/0012#2"}));
}

TEST_P(ProductSearchForm, StoredOrderFieldChooserAndNothingMarked)
{
    QString ignored;
    // Written before the editor opens, since the search reads it on opening. The last argument
    // takes a value only when loading, but the call needs a variable there.
    Ini_ReadWrite(shipping::productSearchIniStem("레미콘"), "시방배합표", "검색순서", "규격명", "저장", ignored);
    TKJ_SIBANDBAE* editor = openEditor();
    // -1 is neither Accepted nor Rejected, so the check on result fails if the search never came
    // up.
    int result = -1, choosers = 0;
    // This handler is entered again from within itself: N1 opens the field chooser while the
    // search is still being driven, and that inner call takes the branch that counts choosers.
    answers.dialogs([&](QDialog* d) {
        auto* s = qobject_cast<TSerchForm*>(d);
        if (!s) {
            ++choosers; // the field chooser, closed without a choice
            return int(QDialog::Rejected);
        }
        s->show();
        EXPECT_TRUE(s->Gyuk_Radio->isChecked());
        EXPECT_TRUE(s->OrderBySize->isChecked());
        EXPECT_EQ(codes(*s->Table1), QStringList({"310006", "300012", "300006", "300014"}));
        EXPECT_EQ(s->N1->shortcut(), QKeySequence(Qt::Key_F3));
        s->N1->trigger();
        s->CheckBox1->click();
        EXPECT_EQ(codes(*s->Table1, "선택"), QStringList({"Y", "Y", "Y", "Y"}));
        // The second click clears the marks again, so the transfer below runs with nothing marked.
        s->CheckBox1->click();
        EXPECT_EQ(codes(*s->Table1, "선택"), QStringList({" ", " ", " ", " "}));
        s->BitBtn1->click();
        result = s->result();
        return result;
    });
    editor->BitBtn7->click();
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(result, int(QDialog::Accepted)) << "the transfer closes the dialog even with nothing marked";
    EXPECT_EQ(editor->QSIBANDBAE_DETAIL->rowCount(), 1);
    EXPECT_FALSE(editor->QSIBANDBAE_DETAIL->hasPendingChanges());
}

// The backend's name becomes the end of the test name, where GoogleTest takes only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Erp, ProductSearchForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace productsearchform
