/*
 * Keeps the list of hosted program forms and takes them from first showing to closing, leaving the
 * tab work to one registered ProgramHost. setHosted enters a form in the list, where the
 * ProgramForm_Activate overloads look it up by program id and module code. On closing, closeQuery
 * is asked first, then the form leaves the list, its tabs are removed and its deletion is
 * scheduled. Without a host the list still works, but hosting and creating forms fail.
 */
#include "framework/TFmProgram.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// Not owned: nothing here deletes the host, so it must be unset with ProgramHost_Set(nullptr)
// before it is destroyed.
ProgramHost* g_host = nullptr;

QList<TFmProgram*>& registry()
{
    static QList<TFmProgram*> forms;
    return forms;
}

} // namespace

void ProgramHost_Set(ProgramHost* host)
{
    g_host = host;
}

ProgramHost* ProgramHost_Get()
{
    return g_host;
}

TFmProgram::TFmProgram(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("FmProgram"));
    // An embedded form paints its own background, so nothing of the panel behind it shows in its gaps.
    setAutoFillBackground(true);
}

TFmProgram::~TFmProgram()
{
    // A form can be deleted without passing through closeEvent; this keeps a dangling pointer out
    // of the list and does nothing if the form has already left it.
    registry().removeAll(this);
}

std::function<int(QDialog*)> TFmProgram::ExecDialog = [](QDialog* dialog) { return dialog->exec(); };

qcdb::QcDatabase& TFmProgram::db() const
{
    return TERPSetData::qc();
}

bool TFmProgram::guarded(const std::function<void()>& work)
{
    // A throw skips the rest of the work, so variables the work sets by reference keep their
    // earlier values; closeEvent relies on this with mayClose.
    try {
        work();
        return true;
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
        return false;
    } catch (const std::exception& e) {
        MessageBox::info(this, unexpectedErrorMessage(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

QString TFmProgram::unexpectedErrorMessage(const QString& detail)
{
    const QString headline = QStringLiteral("처리 중 오류가 발생했습니다. 작업을 계속할 수 있습니다.");
    return detail.trimmed().isEmpty() ? headline : headline + u'\n' + detail.trimmed();
}

QString TFmProgram::unsavedChangesQuestion(const QString& title)
{
    const QString question = QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까");
    return title.isEmpty() ? question : title + ' ' + question;
}

QString TFmProgram::key() const
{
    return MyProgramId + "<" + MyModuleCd + ">";
}

void TFmProgram::copyContextTo(TFmProgram* dialog) const
{
    // Hint is not copied, so a dialog that needs one must be given it separately.
    dialog->MyProgramId = MyProgramId;
    dialog->MyProgCd = MyProgCd;
    dialog->MyTitle = MyTitle;
    dialog->MyModuleCd = MyModuleCd;
    dialog->MyProductCd = MyProductCd;
    dialog->MyBuMunCode = MyBuMunCode;
    dialog->MySubsiteCd = MySubsiteCd;
    dialog->MySubsiteNm = MySubsiteNm;
    dialog->MyExeId = MyExeId;
    dialog->MyCallProgramId = MyProgramId;
}

QList<TFmProgram*> TFmProgram::openForms()
{
    // Returns a copy, so a caller can loop over it while forms open or close.
    return registry();
}

TFmProgram* TFmProgram::findOpen(const QString& programId, const QString& moduleCd)
{
    for (TFmProgram* form : registry())
        if (form->MyProgramId == programId && form->MyModuleCd == moduleCd)
            return form;
    return nullptr;
}

void TFmProgram::setHosted(bool hosted)
{
    // Keeps a form from being listed twice and makes a repeated removal harmless.
    if (hosted == m_hosted)
        return;
    m_hosted = hosted;
    if (hosted)
        registry().append(this);
    else
        registry().removeAll(this);
}

void TFmProgram::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Set before the call, so a firstShown that fails, or that causes another show event while it
    // runs, is not started again.
    m_shown = true;
    guarded([this] { firstShown(); });
}

void TFmProgram::closeEvent(QCloseEvent* event)
{
    // A form whose own close step fails (its database gone) still closes once that is said: kept open, it could never
    // be closed, nor could the program.
    bool mayClose = true;
    guarded([&] { mayClose = closeQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    if (!m_hosted) {
        QDialog::closeEvent(event);
        return;
    }
    event->accept();
    ProgramForm_Close(this);
    // The form is still inside its own event handler here, so deletion waits for the event loop.
    deleteLater();
}

void TFmProgram::keyPressEvent(QKeyEvent* event)
{
    // The isWindow test also covers a form embedded as a child widget without being marked as
    // hosted.
    if (m_hosted || !isWindow()) {
        QWidget::keyPressEvent(event); // QDialog would hide the form on Escape and press a default button on Enter
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgramForm_Close(TFmProgram* form)
{
    // Out of the open forms first: the tab change that follows must not reach the closing form.
    form->setHosted(false);
    if (g_host)
        g_host->removeFormTabs(form);
}

TFmProgram* ProgramForm_Activate(const QString& programId, const QString& moduleCd)
{
    TFmProgram* form = TFmProgram::findOpen(programId, moduleCd);
    if (form && g_host)
        g_host->activateForm(form);
    return form;
}

TFmProgram* ProgramForm_Activate(const QString& programId, const QString& moduleCd, const QMetaObject& formClass)
{
    // The search goes on past a form with the same ids but another class, where findOpen would
    // stop at the first match. A form of a derived class also matches.
    for (TFmProgram* form : TFmProgram::openForms()) {
        if (form->MyProgramId != programId || form->MyModuleCd != moduleCd || !formClass.cast(form))
            continue;
        if (g_host)
            g_host->activateForm(form);
        return form;
    }
    return nullptr;
}

TFmProgram* ProgramForm_Activate(const QString& programId, const QString& moduleCd, const QString& formClass)
{
    // Held in a variable because inherits takes a plain char pointer, which must stay valid for
    // the whole loop.
    const QByteArray cls = formClass.toLatin1();
    for (TFmProgram* form : TFmProgram::openForms()) {
        if (form->MyProgramId != programId || form->MyModuleCd != moduleCd || !form->inherits(cls.constData()))
            continue;
        if (g_host)
            g_host->activateForm(form);
        return form;
    }
    return nullptr;
}

bool ProgramForm_Host(TFmProgram* form, const QString& caption)
{
    // With no host the answer is false and the form is untouched, still the caller's to free.
    return g_host && g_host->hostForm(form, caption);
}

TFmProgram* ProgramForm_Create(QWidget* asking, const QString& formClass)
{
    TFmProgram* form = g_host ? g_host->createForm(formClass) : nullptr;
    if (!form)
        MessageBox::info(asking, QStringLiteral("아직 사용할 수 없는 프로그램입니다.\n(프로그램: %1)").arg(formClass));
    return form;
}
