// Two labs on one database with the registers that list their rows and edit one in a dialog (staff, customers,
// delivery sites): an edit or a delete of a row the other lab changed since the list was read stops with the one
// question; Yes shows the stored row in the dialog, No keeps the typing, and the next OK writes it.
#include "MasterFormFixture.h"
#include "TwoClientAnswers.h"
#include "common/FormFixture.h"
#include "common/SecondClient.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "master/TFB_MER.h"
#include "master/TFB_QMCUST.h"
#include "master/TFB_QMCUST_ED.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <functional>
#include <memory>

namespace master_register_two_clients_test {

namespace {

// One register as the test drives it: its form, the row to edit chosen on its list, the edit and delete buttons, the
// dialog's field typed, and what the table stores of it.
struct RegisterCase
{
    std::string name;
    std::function<TFmProgram*()> make;
    std::function<void(TFmProgram&)> choose;
    // Only the staff case sets remove. Calling it on another case would throw
    // std::bad_function_call, as an empty std::function does.
    std::function<void(TFmProgram&)> edit, remove;
    QString field;
    std::function<QString(QDialog*)> get;
    std::function<void(QDialog*, const QString&)> set;
    // The first column of the first row is what counts, and COALESCE makes a null read as an empty
    // string.
    QString storedSql;
};

template <class Dialog> std::function<QString(QDialog*)> getter(const QString& field)
{
    // The cast is unchecked, so Dialog must be the very class that the case's edit opens.
    return [field](QDialog* d) { return static_cast<Dialog*>(d)->value(field); };
}
template <class Dialog> std::function<void(QDialog*, const QString&)> setter(const QString& field)
{
    return [field](QDialog* d, const QString& v) { static_cast<Dialog*>(d)->setValue(field, v); };
}
void chooseRow(QcGrid* g, const QString& column, const QString& value)
{
    const int row = Grid_FindRow(*g->model(), column, value, "일치");
    // Row 0 is the heading, so a found row is 1 or more. A failed ASSERT leaves only this helper;
    // the caller goes on with the row that was current before.
    ASSERT_GE(row, 1) << value.toStdString();
    g->model()->setCurrentCell(1, row);
}

// Client A is the fixture's own data module with the form held in a; client B is a second client
// on the same database, whose work runs inside b->run.
class RegisterTwoClients : public qctest::MasterFormTest
{
protected:
    QString xmlFolder() const override { return "two_clients_xml"; }
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // B joins after the base SetUp has made the database, with the same test parameter.
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        // The second client and A's form go first, because the base TearDown takes down what they
        // work on.
        b.reset();
        a.reset();
        MasterFormTest::TearDown();
    }
    static QList<RegisterCase> cases()
    {
        RegisterCase staff;
        staff.name = "staff";
        // Returns an owning raw pointer; openA puts it into a, and openB hands it to the second
        // client.
        staff.make = [] { return new TFB_MER; };
        staff.choose = [](TFmProgram& f) { chooseRow(static_cast<TFB_MER&>(f).in_b_gr, "MER", "김민준"); };
        staff.edit = [](TFmProgram& f) { static_cast<TFB_MER&>(f).Btn_EditClick(); };
        staff.remove = [](TFmProgram& f) { static_cast<TFB_MER&>(f).SpeedButton9Click(); };
        staff.field = "REMARK";
        staff.get = getter<TFB_MER_ED>("REMARK");
        staff.set = setter<TFB_MER_ED>("REMARK");
        staff.storedSql = "SELECT COALESCE(REMARK, '') FROM QM_MER WHERE MER = '김민준'";

        RegisterCase customer;
        customer.name = "customer";
        customer.make = [] { return new TFB_QMCUST; };
        customer.choose = [](TFmProgram& f) { chooseRow(static_cast<TFB_QMCUST&>(f).a_gr, "CUST_NM", "(주)대림건설"); };
        customer.edit = [](TFmProgram& f) { static_cast<TFB_QMCUST&>(f).Btn_EditClick(); };
        customer.field = "CUST_TEL";
        customer.get = getter<TFB_QMCUST_ED>("CUST_TEL");
        customer.set = setter<TFB_QMCUST_ED>("CUST_TEL");
        customer.storedSql = "SELECT COALESCE(CUST_TEL, '') FROM QM_CUST WHERE CUST_CD = '11'";

        RegisterCase site;
        site.name = "delivery site";
        site.make = [] { return new TFB_QMCUST; };
        site.choose = [](TFmProgram& f) {
            auto& c = static_cast<TFB_QMCUST&>(f);
            // The customer is chosen first, then row 1 of b_gr, the delivery site to edit.
            chooseRow(c.a_gr, "CUST_NM", "(주)대림건설");
            c.b_gr->model()->setCurrentCell(1, 1);
        };
        site.edit = [](TFmProgram& f) { static_cast<TFB_QMCUST&>(f).Btn_Edit_NapClick(); };
        site.field = "TEL";
        site.get = getter<TFB_QMCUST_FILD_ED>("TEL");
        site.set = setter<TFB_QMCUST_FILD_ED>("TEL");
        // Several sites can belong to customer 11. The lowest FILD_CD is read, which has to be the
        // site in row 1 of the list.
        site.storedSql = "SELECT COALESCE(TEL, '') FROM QM_CUST_FILD WHERE CUST_CD = '11' ORDER BY FILD_CD";
        return {staff, customer, site};
    }
    TFmProgram* openA(const RegisterCase& c)
    {
        // The form of the previous run is replaced here, so each run starts from a freshly read
        // list.
        a.reset(c.make());
        context(*a);
        c.choose(*a);
        return a.get();
    }
    TFmProgram* openB(const RegisterCase& c)
    {
        TFmProgram* f = b->open(c.make(), "", "", "000000000", "00001");
        // The row is chosen inside b->run so that the form works as client B and not as A.
        b->run([&] { c.choose(*f); });
        return f;
    }
    QString stored(const RegisterCase& c) { return raw->scalar(c.storedSql).toString(); }
    // The dialog answered OK with the value typed.
    void typeAndAccept(const RegisterCase& c, const QString& value)
    {
        // The handler runs later, when the dialog opens. The value is copied because a caller may
        // pass a temporary such as "B-9", while c is held by reference and must live until then.
        answers.dialogs([&c, value](QDialog* d) {
            c.set(d, value);
            return int(QDialog::Accepted);
        });
    }

    std::unique_ptr<qctest::SecondClient> b;
    std::unique_ptr<TFmProgram> a;
    qctest::DialogAnswers answers;
};

TEST_P(RegisterTwoClients, EditOverAnotherClientsChangeStops)
{
    for (const RegisterCase& c : cases()) {
        // The Yes run uses B-1 and A-1, the No run B-2 and A-2, so the A-1 left by the first run
        // cannot pass for a result of the second.
        for (const auto& [answer, trace, bValue, aValue] : twoClientAnswers("B-", "A-")) {
            SCOPED_TRACE(c.name + trace);
            // Both lists are read before B saves. If A opened its form after that, it would hold
            // B's row already and no question would come.
            TFmProgram* fa = openA(c);
            TFmProgram* fb = openB(c);
            b->run([&] {
                typeAndAccept(c, bValue);
                MessageBox::clear();
                c.edit(*fb);
            });
            // Without B's value in the table there would be no conflict, and the checks below
            // would prove nothing.
            ASSERT_EQ(stored(c), bValue);

            // A types its value on the list it read before; the dialog comes back after the question.
            QStringList shownAgain;
            int calls = 0;
            answers.dialogs([&](QDialog* d) {
                // The first call is A's own edit. The second is the dialog coming back after the
                // question, and its field is read before anything is typed.
                if (++calls == 1) {
                    c.set(d, aValue);
                    return int(QDialog::Accepted);
                }
                shownAgain << c.get(d);
                if (answer == MessageBox::Yes)
                    c.set(d, aValue); // typed again over the stored row
                return int(QDialog::Accepted);
            });
            MessageBox::clear();
            MessageBox::presetAnswers({answer});
            c.edit(*fa);
            ASSERT_EQ(calls, 2);
            // On Yes the dialog shows B-1, the stored value; on No it still shows A-2, the value A
            // typed.
            EXPECT_EQ(shownAgain, QStringList{answer == MessageBox::Yes ? bValue : aValue});
            QStringList questions;
            for (const MessageBox::Shown& s : MessageBox::shown())
                if (s.text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"))
                    questions << s.caption;
            // Exactly one question is expected: the second OK has to store A's value without being
            // stopped again.
            EXPECT_EQ(questions, QStringList{"자료저장"}) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(stored(c), aValue);
        }
    }
}

TEST_P(RegisterTwoClients, DeleteOfAStaffMemberAnotherClientChangedStops)
{
    // The first case is staff, the one with a remove button. It is copied because the list is a
    // temporary.
    const RegisterCase c = cases().first();
    TFmProgram* fa = openA(c);
    TFmProgram* fb = openB(c);
    b->run([&] {
        typeAndAccept(c, "B-9");
        c.edit(*fb);
    });
    MessageBox::clear();
    // Yes confirms the delete, and No answers the second box, the one about the other client's
    // change, so the row must stay with B-9.
    MessageBox::presetAnswers({MessageBox::Yes, MessageBox::No});
    c.remove(*fa);
    ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(MessageBox::shown()[1].caption, "자료삭제");
    EXPECT_EQ(stored(c), "B-9");
    MessageBox::clear();
    // A single Yes is queued for the second try, and this time the row has to be gone.
    MessageBox::presetAnswers({MessageBox::Yes});
    c.remove(*fa);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_MER WHERE MER = '김민준'").toInt(), 0);
}

QC_INSTANTIATE_DB_SUITE(RegisterTwoClients);

} // namespace

} // namespace master_register_two_clients_test
