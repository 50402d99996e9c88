/*
 * Keeps one options dialog alive from the asking until done(), so that each report filled in
 * between and options() read the same dialog.
 */
#include "lookups/ExternalReportOptions.h"

#include "lookups/TFB_PRINT_OUT.h"
#include "report/core/Report.h"

ExternalReportOptions::~ExternalReportOptions()
{
    done();
}

bool ExternalReportOptions::ask(TFmProgram* form)
{
    done();
    m_dialog = new TFB_PRINT_OUT(form);
    form->copyContextTo(m_dialog);
    return TFmProgram::ExecDialog(m_dialog) == QDialog::Accepted;
}

void ExternalReportOptions::fill(Report& report)
{
    if (m_dialog)
        m_dialog->SetSusinPrint(report.findMemo(QStringLiteral("susin")), report.findMemo(QStringLiteral("bday")),
                                report.findMemo(QStringLiteral("Her")));
}

bool ExternalReportOptions::start(const QList<int>&)
{
    // A job made without a form refuses to start, and no dialog is made.
    return m_form && ask(m_form);
}

std::optional<ExternalPrintOptions> ExternalReportOptions::options() const
{
    if (!m_dialog)
        return std::nullopt;
    return m_dialog->options();
}

void ExternalReportOptions::done()
{
    // Nulled after the delete, so that a second call deletes nothing.
    delete m_dialog;
    m_dialog = nullptr;
}
