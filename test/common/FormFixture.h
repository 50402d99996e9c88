#pragma once

#include "common/DataModuleTest.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"

#include <QDialog>
#include <functional>

namespace qctest {

// The answers a test gives to a form's dialogs, undone when it goes: modal dialogs a form runs through
// TFmProgram::ExecDialog, and message boxes.
class DialogAnswers
{
public:
    DialogAnswers() : m_saved(TFmProgram::ExecDialog) {}
    ~DialogAnswers() { TFmProgram::ExecDialog = m_saved; }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // Every dialog from now on goes to the handler (which fills it as a user would and returns its result).
    void dialogs(std::function<int(QDialog*)> handler) { TFmProgram::ExecDialog = std::move(handler); }
    // Every dialog from now on returns the result without being shown.
    void dialogs(int result)
    {
        dialogs([result](QDialog*) { return result; });
    }
    // The next message boxes are answered in this order.
    void boxes(const QList<int>& answers) { MessageBox::presetAnswers(answers); }

private:
    std::function<int(QDialog*)> m_saved;
};

// What a failed save is made of in the form suites: the procedure fails from now on as a full disk would (the suite
// registers its procedures again to undo it).
inline const QString kDiskFull = QStringLiteral("디스크가 가득 찼습니다");
inline void failProcedure(const QString& name)
{
    qcdb::ProcRegistry::add(name, [](qcdb::ProcContext&) -> int { throw qcdb::DbError(kDiskFull); });
}
// Saves the form through its save button while the procedure fails: the failure is said once, with the server's
// text, and the form still holds its unsaved edits.
template <class Form> void expectSaveFailsIn(Form& form, const QString& procedure)
{
    failProcedure(procedure);
    MessageBox::clear();
    form.Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(kDiskFull));
    EXPECT_TRUE(form.isModified());
}

// The fixture of suites that drive forms: a test database of the backend held by the data module, with the suite's
// procedures and master data, the form under test freed after each test and every dialog answer undone.
class FormFixture : public DbTest
{
protected:
    // The suite's procedures and master data (before the database goes to the data module).
    virtual void registerProcedures() {}
    virtual void seed(qcdb::QcDatabase& db) { Q_UNUSED(db); }

    void SetUp() override
    {
        DbTest::SetUp();
        registerProcedures();
        seed(*db);
        raw = installDataModule(std::move(db));
    }
    void TearDown() override
    {
        delete m_form;
        m_form = nullptr;
        TERPSetData::destroy();
        MessageBox::clear();
    }

    // Creates a form with a site's context, shows it (its first show loads it) and keeps it as the form under test;
    // the one before is freed.
    template <typename Form>
    Form* openForm(const QString& programId, const QString& title, const QString& buMunCode, const QString& subsiteCd,
                   const QString& hint = {})
    {
        return showForm(new Form, programId, title, buMunCode, subsiteCd, hint);
    }
    template <typename Form>
    Form* showForm(Form* f, const QString& programId, const QString& title, const QString& buMunCode,
                   const QString& subsiteCd, const QString& hint = {})
    {
        if (m_form != f)
            delete m_form;
        f->MyProgramId = programId;
        f->MyModuleCd = QStringLiteral("QM");
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyBuMunCode = buMunCode;
        f->MySubsiteCd = subsiteCd;
        f->MyTitle = title;
        f->Hint = hint;
        f->show();
        m_form = f;
        return f;
    }

    qcdb::QcDatabase* raw = nullptr;
    DialogAnswers answers;
    TFmProgram* m_form = nullptr;
};

} // namespace qctest
