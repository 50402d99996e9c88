#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The main window's side of the tab protocol, as program forms see it. The main window registers itself; without
// one (tests of a single form) the routines below only do their form-side part.
class ProgramHost
{
public:
    virtual ~ProgramHost() = default;
    // Removes the form's tab pair and shows the tab that is current afterwards.
    virtual void removeFormTabs(TFmProgram* form) = 0;
    // Brings the form to the front with its tab pair current.
    virtual void activateForm(TFmProgram* form) = 0;
    // Hosts a created form whose context is set: adds its tab pair with the caption and embeds it. False when the
    // form cannot be hosted (the caller then frees it).
    virtual bool hostForm(TFmProgram* form, const QString& caption) = 0;
    // A new form of the named class (no parent, context empty) for a form that opens a form of another module: the
    // shell makes it from its list of forms, so that no module includes another's. nullptr when the host has none.
    virtual TFmProgram* createForm(const QString& className)
    {
        Q_UNUSED(className);
        return nullptr;
    }
};

void ProgramHost_Set(ProgramHost* host);
ProgramHost* ProgramHost_Get();

// The base of every program form: the forms the main window opens from the menu and hosts as tabs, and the dialogs
// that take their caller's context. As a program form it is embedded in the main window without a frame; as a dialog
// it is shown modally with exec().
class TFmProgram : public QDialog
{
    Q_OBJECT
public:
    explicit TFmProgram(QWidget* parent = nullptr);
    ~TFmProgram() override;

    // Context, filled after creation and before the form is shown; never read in the constructor.
    QString MyProgramId;
    QString MyProgCd;
    QString MyTitle;
    QString MyModuleCd;
    QString MyProductCd;
    QString MyBuMunCode;
    QString MySubsiteCd;
    QString MySubsiteNm;
    QString MyCallProgramId;
    QString MyExeId;

    // The form's hint: "종료못함" after a failed save on close, "IN_CD:" + code to open at a record.
    QString Hint;

    // Another tab is about to be shown (called on every open program form).
    virtual void MyFormNotvisible() {}
    // This form's tab has become current again.
    virtual void MyFormCurrenDataLoad() {}
    // May the user leave this form now?
    virtual bool MyFormCanClose() { return true; }

    // Runs a modal dialog a form opens (lookup popups, editors, options, settings) and returns its result; the one
    // seam through which tests answer them.
    static std::function<int(QDialog*)> ExecDialog;

    // MyProgramId + "<" + MyModuleCd + ">", the caption of the form's key tab.
    QString key() const;
    // Copies this form's context into a dialog it opens; the dialog's caller id becomes this form's id.
    void copyContextTo(TFmProgram* dialog) const;

    // Program forms hosted in the main window, in the order they were opened.
    static QList<TFmProgram*> openForms();
    // The open program form with the program id and module code; nullptr when none is open.
    static TFmProgram* findOpen(const QString& programId, const QString& moduleCd);
    // Marks the form as a hosted program form (the main window does this when it embeds the form).
    void setHosted(bool hosted);
    bool isHosted() const { return m_hosted; }

    // The question asked before unsaved edits are left: "<title> 변경된 자료가 있습니다 / 저장하시겠습니까" (no title:
    // the question alone).
    static QString unsavedChangesQuestion(const QString& title = QString());
    // The text shown for a failure that is no database error (the detail, when there is one, on the next line).
    static QString unexpectedErrorMessage(const QString& detail);
    // Runs the work; a database error (or any other exception) is shown (one box, its text) and the form goes on.
    // False after an error.
    bool guarded(const std::function<void()>& work);

protected:
    friend class FieldBehaviour; // lookups and field reactions run under the form's error display
    // The data module's QC connection; throws qcdb::DbError when there is none.
    qcdb::QcDatabase& db() const;

    // Runs once, when the form is first shown (its context is set by then); a database error is shown.
    virtual void firstShown() {}
    void showEvent(QShowEvent* event) override;

    // Asked when the form is about to close (the unsaved-changes question of a record form); false keeps it open.
    virtual bool closeQuery() { return true; }
    // A hosted form that closes removes its tabs and frees itself; a dialog closes as a dialog.
    void closeEvent(QCloseEvent* event) override;
    // Escape and Enter mean nothing to an embedded form (a dialog keeps its usual keys).
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_hosted = false;
    bool m_shown = false;
};

// Removes the form's tabs from the main window (called by a hosted form that closes; TFmProgram does it itself).
void ProgramForm_Close(TFmProgram* form);
// The open program form with these ids brought to the front with its tabs current; nullptr when none is open.
TFmProgram* ProgramForm_Activate(const QString& programId, const QString& moduleCd);
// The same for the open form of a class: one class may serve several program ids, so the id alone may name a form of
// another class (the day plan opened under its source plan's id).
TFmProgram* ProgramForm_Activate(const QString& programId, const QString& moduleCd, const QMetaObject& formClass);
// The same for the open form of a class named (a form of another module, whose class the caller does not include).
TFmProgram* ProgramForm_Activate(const QString& programId, const QString& moduleCd, const QString& formClass);
// Hosts a program form opened by another program form: the caller has created it and set its context.
bool ProgramForm_Host(TFmProgram* form, const QString& caption);
// A new form of another module's class, made by the host (ProgramHost::createForm), for the caller to hand it its
// values and host it or show it as a dialog. When none is made, "아직 사용할 수 없는 프로그램입니다." is said over
// `asking`, as the menu says it, and the answer is nullptr.
TFmProgram* ProgramForm_Create(QWidget* asking, const QString& formClass);
