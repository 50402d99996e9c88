#include "MasterFormFixture.h"
#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/SiteIdentityDialog.h"
#include "master/TFB_MER.h"
#include "master/TFB_QMCUST.h"
#include "master/TFB_QMCUST_ED.h"
#include "master/core/Customers.h"
#include "master/core/Staff.h"
#include "qcdb/core/ProcCall.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

namespace master_customers_form_test {

namespace {

using qctest::grab;

class MasterFormsTest : public qctest::MasterFormTest
{
protected:
    QString xmlFolder() const override { return "forms_xml"; }
    qctest::DialogAnswers answers;
};

TEST_P(MasterFormsTest, CustomerFormAddsNumberedCustomersAndSites)
{
    TFB_QMCUST form;
    context(form);
    QcGridModel& a = *form.a_gr->model();
    ASSERT_GE(a.rowCount(), 8); // the demo customers
    // The lists are only shown.
    for (QcGrid* list : {form.a_gr, form.b_gr, form.lst_gr})
        for (int r = 0; r < list->model()->rowCount(); ++r)
            for (int c = 0; c < list->model()->colCount(); ++c)
                EXPECT_FALSE(list->cellEditable(c, r)) << list->objectName().toStdString() << c << ',' << r;
    const int before = a.rowCount();
    grab(&form, "TFB_QMCUST");

    // A new customer without a code gets the next number; the dialog starts with the kind filter's text.
    QString startKind;
    answers.dialogs([&](QDialog* d) {
        auto* ed = static_cast<TFB_QMCUST_ED*>(d);
        startKind = ed->value("CUST_KIND");
        ed->setValue("CUST_NM", "(주)새건설");
        ed->setValue("CUST_KIND", "영업");
        grab(ed, "TFB_QMCUST_ED");
        return int(QDialog::Accepted);
    });
    form.Btn_AddClick();
    EXPECT_EQ(startKind, "전체");
    ASSERT_EQ(a.rowCount(), before + 1);
    const QString code = Grid_GetCellByCol(a, "CUST_CD", a.rowCount() - 1);
    EXPECT_EQ(code, "21"); // the demo numbering stands at 20
    EXPECT_EQ(raw->scalar("SELECT CUST_NM FROM QM_CUST WHERE CUST_CD = '21'").toString(), "(주)새건설");

    // Its first site, with a typed code 0012.
    a.setCurrentCell(1, a.rowCount() - 1);
    // Code 12 is taken by a demo site of another customer: the insert is refused, the row taken away, and the dialog
    // comes back with what was typed, until it is given up.
    QStringList shownAgain;
    int shown = 0;
    answers.dialogs([&](QDialog* d) {
        auto* ed = static_cast<TFB_QMCUST_FILD_ED*>(d);
        if (++shown > 1) {
            shownAgain = {ed->value("FILD_CD"), ed->value("FILD_NM"), ed->value("ORD_NM")};
            EXPECT_EQ(form.b_gr->model()->rowCount(), 2);
            EXPECT_TRUE(Grid_GetCellByCol(*form.b_gr->model(), "FILD_CD", 1).isEmpty());
            return int(QDialog::Rejected);
        }
        ed->setValue("FILD_CD", "0012");
        ed->setValue("FILD_NM", "새 현장");
        ed->setValue("ORD_NM", "세종시");
        grab(ed, "TFB_QMCUST_FILD_ED");
        return int(QDialog::Accepted);
    });
    MessageBox::clear();
    form.Btn_Add_NapClick();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(shownAgain, QStringList({"0012", "새 현장", "세종시"}));
    EXPECT_EQ(form.b_gr->model()->rowCount(), 2);
    EXPECT_TRUE(Grid_GetCellByCol(*form.b_gr->model(), "FILD_CD", 1).isEmpty());
    EXPECT_EQ(MessageBox::shown().size(), 1);

    answers.dialogs([&](QDialog* d) {
        auto* ed = static_cast<TFB_QMCUST_FILD_ED*>(d);
        ed->setValue("FILD_NM", "새 현장");
        return int(QDialog::Accepted);
    });
    form.Btn_Add_NapClick();
    EXPECT_EQ(Grid_GetCellByCol(*form.b_gr->model(), "FILD_CD", 1), "21");
    EXPECT_EQ(raw->scalar("SELECT CUST_CD FROM QM_CUST_FILD WHERE FILD_CD = '21'").toString(), code);

    // A customer without a name is not added; the dialog comes back with the rest of what was typed.
    MessageBox::clear();
    shown = 0;
    QString telAgain;
    answers.dialogs([&](QDialog* d) {
        auto* ed = static_cast<TFB_QMCUST_ED*>(d);
        if (++shown > 1) {
            telAgain = ed->value("CUST_TEL");
            return int(QDialog::Rejected);
        }
        ed->setValue("CUST_TEL", "044-000-0000");
        return int(QDialog::Accepted);
    });
    form.Btn_AddClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"거래처명이 없어서 등록할수 없습니다."}));
    EXPECT_EQ(telAgain, "044-000-0000");
    EXPECT_EQ(a.rowCount(), before + 1);
}

// A save that fails (the server gone mid-save) or is refused says so once and brings the dialog back with what was
// typed, until it is given up, in every dialog of the registers that saves: customers and their sites, added and
// changed, staff added and changed, and the site's identity; nothing is stored and no row is left in a list.
TEST_P(MasterFormsTest, AFailedSaveBringsTheDialogBackWithWhatWasTyped)
{
    TFB_QMCUST customers;
    context(customers);
    TFB_MER staff;
    context(staff);
    QcGridModel& a = *customers.a_gr->model();
    const int customerRow = Grid_FindRow(a, "CUST_NM", "(주)대림건설", "일치");
    ASSERT_GE(customerRow, 1);
    a.setCurrentCell(1, customerRow);
    const int customerRows = a.rowCount();
    const int siteRows = customers.b_gr->model()->rowCount();
    const int staffRows = staff.in_b_gr->model()->rowCount();
    const QString storedName = raw->scalar("SELECT SUBSITE_NM FROM bsSUBSITE").toString();
    const auto field = [](const char* name) {
        return std::pair{[name](QDialog* d, const QString& v) { static_cast<TFB_QMCUST_ED*>(d)->setValue(name, v); },
                         [name](QDialog* d) { return static_cast<TFB_QMCUST_ED*>(d)->value(name); }};
    };
    const auto siteField = [](const char* name) {
        return std::pair{
            [name](QDialog* d, const QString& v) { static_cast<TFB_QMCUST_FILD_ED*>(d)->setValue(name, v); },
            [name](QDialog* d) { return static_cast<TFB_QMCUST_FILD_ED*>(d)->value(name); }};
    };
    const auto staffField = [](const char* name) {
        return std::pair{[name](QDialog* d, const QString& v) { static_cast<TFB_MER_ED*>(d)->setValue(name, v); },
                         [name](QDialog* d) { return static_cast<TFB_MER_ED*>(d)->value(name); }};
    };
    struct Case
    {
        const char* name;
        const char* procedure; // made to fail; none: the value typed is refused
        std::function<void()> open;
        std::pair<std::function<void(QDialog*, const QString&)>, std::function<QString(QDialog*)>> typed;
        QString message; // what the one message says
    };
    const Case cases[] = {
        {"customer added", "QM_CUST_INS_01_SP", [&] { customers.Btn_AddClick(); }, field("CUST_NM"), qctest::kDiskFull},
        {"customer changed", "QM_CUST_UDT_01_SP", [&] { customers.Btn_EditClick(); }, field("CUST_TEL"),
         qctest::kDiskFull},
        {"site added", "QM_CUST_FILD_INS_01_SP", [&] { customers.Btn_Add_NapClick(); }, siteField("FILD_NM"),
         qctest::kDiskFull},
        {"site changed", "QM_CUST_FILD_UDT_01_SP",
         [&] {
             a.setCurrentCell(1, customerRow);
             customers.b_gr->model()->setCurrentCell(1, 1);
             customers.Btn_Edit_NapClick();
         },
         siteField("ORD_NM"), qctest::kDiskFull},
        {"staff added", "QM_MER_INS_01_SP", [&] { staff.SpeedButton35Click(); }, staffField("MER"), qctest::kDiskFull},
        {"staff changed", "QM_MER_UDT_01_SP",
         [&] {
             staff.in_b_gr->model()->setCurrentCell(1, 1);
             staff.Btn_EditClick();
         },
         staffField("REMARK"), qctest::kDiskFull},
        // The identity without a name is refused; the rest of what was typed comes back.
        {"site identity",
         nullptr,
         [&] { SiteIdentityDialog::ask(*raw, "000000000", "00001", false, nullptr); },
         {[](QDialog* d, const QString& v) {
              auto* site = static_cast<SiteIdentityDialog*>(d);
              site->Edt_SiteName->clear();
              site->Edt_Address->setText(v);
          },
          [](QDialog* d) { return static_cast<SiteIdentityDialog*>(d)->Edt_Address->text(); }},
         QStringLiteral("사업장명을 입력하십시오.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.procedure)
            qctest::failProcedure(QString::fromLatin1(c.procedure));
        MessageBox::clear();
        QStringList seen;
        answers.dialogs([&](QDialog* d) {
            seen << c.typed.second(d);
            if (seen.size() > 1)
                return int(QDialog::Rejected);
            c.typed.first(d, QStringLiteral("한결건설"));
            return int(QDialog::Accepted);
        });
        c.open();
        ASSERT_EQ(seen.size(), 2) << "shown again";
        EXPECT_EQ(seen[1], "한결건설") << "with what was typed";
        EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(c.message))
            << MessageBox::shownTexts().value(0).toStdString();
    }
    registerCustomerProcedures();
    registerStaffProcedures();
    EXPECT_EQ(a.rowCount(), customerRows);
    EXPECT_EQ(customers.b_gr->model()->rowCount(), siteRows);
    EXPECT_EQ(staff.in_b_gr->model()->rowCount(), staffRows);
    for (const char* check : {"SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = '한결건설' OR CUST_TEL = '한결건설'",
                              "SELECT COUNT(*) FROM QM_CUST_FILD WHERE FILD_NM = '한결건설' OR ORD_NM = '한결건설'",
                              "SELECT COUNT(*) FROM QM_MER WHERE MER = '한결건설' OR REMARK = '한결건설'",
                              "SELECT COUNT(*) FROM bsSUBSITE WHERE ADDR = '한결건설'"})
        EXPECT_EQ(raw->scalar(QString::fromUtf8(check)).toInt(), 0) << check;
    EXPECT_EQ(raw->scalar("SELECT SUBSITE_NM FROM bsSUBSITE").toString(), storedName);
}

TEST_P(MasterFormsTest, CustomerFormShowsWhatTheTableHolds)
{
    TFB_QMCUST form;
    context(form);
    QcGridModel& a = *form.a_gr->model();
    const int row = Grid_FindRow(a, "CUST_NM", "(주)대림건설", "일치");
    ASSERT_GE(row, 1);
    a.setCurrentCell(1, row);
    EXPECT_EQ(form.b_gr->model()->rowCount(), 3); // its two sites

    // A refused update: the row goes back to the stored values.
    qcdb::ProcRegistry::add("QM_CUST_UDT_01_SP", [](qcdb::ProcContext& ctx) {
        ctx.setOutput("RS_MSG", QStringLiteral("수정할수 없습니다"));
        return 7;
    });
    // The dialog comes back with the edit, and the list shows the stored values meanwhile.
    QStringList again;
    answers.dialogs([&](QDialog* d) {
        auto* ed = static_cast<TFB_QMCUST_ED*>(d);
        if (!again.isEmpty() || ed->value("CUST_TEL") == "999") {
            again << ed->value("CUST_TEL") << Grid_GetCellByCol(a, "CUST_TEL", row);
            return int(QDialog::Rejected);
        }
        ed->setValue("CUST_TEL", "999");
        return int(QDialog::Accepted);
    });
    form.Btn_EditClick();
    EXPECT_EQ(again, QStringList({"999", "02-2011-7114"}));
    EXPECT_EQ(Grid_GetCellByCol(a, "CUST_TEL", row), "02-2011-7114");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"수정할수 없습니다"}));
    registerCustomerProcedures();

    // A customer with sites is kept, and so is its row.
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Yes});
    form.Btn_DeleteClick();
    EXPECT_EQ(Grid_GetCellByCol(a, "CUST_NM", row), "(주)대림건설");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '11'").toInt(), 1);

    // The list page shows customers in use only, of the kind chosen on the first page.
    raw->exec("UPDATE QM_CUST SET UYN = 'N' WHERE CUST_CD = '12'");
    form.Cbo_CustKind->setCurrentIndex(2); // 영업
    form.AdvPageControl1->setCurrentIndex(1);
    form.Btn_Serch2Click();
    QStringList names;
    for (int r = 1; r < form.lst_gr->model()->rowCount(); ++r)
        names << Grid_GetCellByCol(*form.lst_gr->model(), "CUST_NM", r);
    EXPECT_EQ(names, QStringList({"(주)대림건설", "세종특별자치시청"}));
}

TEST_P(MasterFormsTest, StaffFormKeepsTheListEqualToTheTable)
{
    TFB_MER form;
    context(form);
    QcGridModel& g = *form.in_b_gr->model();
    ASSERT_EQ(Grid_GetCellByCol(g, "MER", 1), "김민준");
    grab(&form, "TFB_MER");

    // An update that the procedure refuses: the row shows the stored values again.
    qcdb::ProcRegistry::add("QM_MER_UDT_01_SP", [](qcdb::ProcContext& ctx) {
        ctx.setOutput("RS_MSG", QStringLiteral("잠겨 있습니다"));
        return 5;
    });
    g.setCurrentCell(2, 1);
    QString nameAgain;
    answers.dialogs([&](QDialog* d) {
        auto* ed = static_cast<TFB_MER_ED*>(d);
        if (ed->value("MER") == "바뀐이름") { // shown again after the refusal, with the edit
            nameAgain = ed->value("MER");
            return int(QDialog::Rejected);
        }
        ed->setValue("MER", "바뀐이름");
        grab(ed, "TFB_MER_ED");
        return int(QDialog::Accepted);
    });
    form.Btn_EditClick();
    EXPECT_EQ(nameAgain, "바뀐이름");
    EXPECT_EQ(Grid_GetCellByCol(g, "MER", 1), "김민준");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"잠겨 있습니다"}));
    registerStaffProcedures();

    // A changed password needs the same text twice.
    TFB_MER_ED ed;
    ed.OpenedPassword = "old";
    ed.PassEdit->setText("new1");
    ed.PassCheckEdit->setText("new2");
    EXPECT_FALSE(ed.PasswordOk());
    ed.PassCheckEdit->setText("new1");
    EXPECT_TRUE(ed.PasswordOk());
    ed.PassEdit->setText("old");
    ed.PassCheckEdit->clear();
    EXPECT_TRUE(ed.PasswordOk());

    // Deleting from an empty list asks nothing and calls nothing.
    raw->exec("DELETE FROM QM_MER");
    form.MerListLoad();
    MessageBox::clear();
    form.SpeedButton9Click();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// The edit dialogs' value column: which rows are typed, and how, in a new record and in a changed one (whose code
// stays as stored). The captions never are; the space bar types a blank, it opens nothing.
TEST_P(MasterFormsTest, EditDialogsTypeEachRowAsItsFieldNeeds)
{
    TFB_MER_ED staff;
    TFB_QMCUST_ED customer;
    customer.KindChoices = {"관급", "민수"};
    TFB_QMCUST_FILD_ED site;
    const struct
    {
        const char* what;
        TFmProgram* dialog;
        QcGrid* grid;
        const char* row;
        GridEditor editor; // in column 1
        bool lockedWhenChanged;
    } cases[] = {
        {"staff code", &staff, staff.c_gr, "MER_CD", GridEditor::Text, true},
        {"staff name", &staff, staff.c_gr, "MER", GridEditor::Text, false},
        {"staff day", &staff, staff.c_gr, "IN_DATE", GridEditor::Date, false},
        {"staff in use", &staff, staff.c_gr, "UYN", GridEditor::Check, false},
        {"customer code", &customer, customer.c_gr, "CUST_CD", GridEditor::Text, true},
        {"customer kind", &customer, customer.c_gr, "CUST_KIND", GridEditor::ComboList, false},
        {"customer class", &customer, customer.c_gr, "KIND", GridEditor::ComboList, false},
        {"customer day", &customer, customer.c_gr, "IN_DATE", GridEditor::Date, false},
        {"customer in use", &customer, customer.c_gr, "UYN", GridEditor::Check, false},
        {"customer address", &customer, customer.c_gr, "CUST_ADDR", GridEditor::Text, false},
        {"site code", &site, site.f_gr, "FILD_CD", GridEditor::Text, true},
        {"site name", &site, site.f_gr, "FILD_NM", GridEditor::Text, false},
        {"site day", &site, site.f_gr, "IN_DATE", GridEditor::Date, false},
        {"site in use", &site, site.f_gr, "UYN", GridEditor::Check, false},
        {"orderer", &site, site.d_gr, "ORD_NM", GridEditor::Text, false},
        {"supervisor", &site, site.e_gr, "CHK_POST", GridEditor::Text, false},
    };
    for (const char* hint : {"", "수정"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " / " + hint);
            c.dialog->Hint = QString::fromUtf8(hint);
            QcGridModel& g = *c.grid->model();
            const int row = Grid_RowByName(g, c.row);
            ASSERT_GE(row, 0);
            EXPECT_FALSE(c.grid->cellEditable(0, row));
            EXPECT_EQ(c.grid->cellEditable(1, row), !(c.lockedWhenChanged && c.dialog->Hint == "수정"));
            EXPECT_EQ(c.grid->editorKind(1, row), c.editor);
            // No cell is coloured by the dialog, the current one neither.
            g.setCurrentCell(1, row);
            QcGrid::CellStyle style;
            c.grid->getCellColor(1, row, style);
            EXPECT_FALSE(style.background.isValid());
            int key = Qt::Key_Space;
            c.grid->keyDown(key, Qt::NoModifier);
            EXPECT_EQ(key, Qt::Key_Space);
            // A refusal names the cell by its row, never by the value column's code name.
            EXPECT_FALSE(c.grid->captionOf(1, row).contains("VALUE"));
        }
    }
    // The customer's kinds, and the classes that follow the kind chosen.
    QcGridModel& cg = *customer.c_gr->model();
    QStringList items;
    customer.c_gr->editorKind(1, Grid_RowByName(cg, "CUST_KIND"), &items);
    EXPECT_EQ(items, QStringList({"자재", "영업", "기타"}));
    customer.setValue("CUST_KIND", "영업");
    customer.c_gr->editorKind(1, Grid_RowByName(cg, "KIND"), &items);
    EXPECT_EQ(items, QStringList({"", "관급", "민수"}));
    customer.setValue("CUST_KIND", "자재");
    customer.c_gr->editorKind(1, Grid_RowByName(cg, "KIND"), &items);
    EXPECT_EQ(items, QStringList({"", "원자재", "부자재", "기타1", "기타2"}));
    // A kind chosen from the list is written at once; so is the in-use tick's text.
    customer.c_gr->comboChanged(1, Grid_RowByName(cg, "CUST_KIND"), 1, "영업");
    EXPECT_EQ(customer.value("CUST_KIND"), "영업");
    const int uyn = Grid_RowByName(cg, "UYN");
    customer.c_gr->checkBoxClicked(1, uyn, false);
    EXPECT_EQ(customer.value("UYN"), "N");
}

QC_INSTANTIATE_DB_SUITE(MasterFormsTest);

} // namespace

} // namespace master_customers_form_test
