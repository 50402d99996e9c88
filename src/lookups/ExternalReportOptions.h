#pragma once

#include "framework/records/PrintJob.h"
#include "lookups/core/PrintLayouts.h"

#include <optional>

class Report;
class TFB_PRINT_OUT;
class TFmProgram;

// The external-report options of one external print: asked before it (TFB_PRINT_OUT, modal), written into the
// report's recipient lines ("susin", "bday", "Her") while it runs and freed when it is done. Made for a form, it is the
// job of that form's external print: the run asks the options over the form, fills each report and frees them.
class ExternalReportOptions : public PrintJob
{
public:
    ExternalReportOptions() = default;
    explicit ExternalReportOptions(TFmProgram* form) : m_form(form) {}
    ~ExternalReportOptions() override;
    ExternalReportOptions(const ExternalReportOptions&) = delete;
    ExternalReportOptions& operator=(const ExternalReportOptions&) = delete;

    // Shows the options over the form (with its context); false when the user gave the print up.
    bool ask(TFmProgram* form);
    // The recipient lines of the report, from the options asked for (nothing when none were).
    void fill(Report& report) override;
    // The options asked for; nothing when none were.
    std::optional<ExternalPrintOptions> options() const;
    void done() override;
    // The external print of the form starts: its options are asked.
    bool start(const QList<int>& listRows) override;

private:
    TFmProgram* m_form = nullptr;
    TFB_PRINT_OUT* m_dialog = nullptr;
};
