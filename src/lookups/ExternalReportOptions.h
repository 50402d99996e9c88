#pragma once

#include "lookups/core/PrintLayouts.h"

#include <optional>

class Report;
class TFB_PRINT_OUT;
class TFmProgram;

// The external-report options of one external print: asked before it (TFB_PRINT_OUT, modal), written into the
// report's recipient lines ("susin", "bday", "Her") while it runs and freed when it is done.
class ExternalReportOptions
{
public:
    ExternalReportOptions() = default;
    ~ExternalReportOptions();
    ExternalReportOptions(const ExternalReportOptions&) = delete;
    ExternalReportOptions& operator=(const ExternalReportOptions&) = delete;

    // Shows the options over the form (with its context); false when the user gave the print up.
    bool ask(TFmProgram* form);
    // The recipient lines of the report, from the options asked for (nothing when none were).
    void fill(Report& report) const;
    // The options asked for; nothing when none were.
    std::optional<ExternalPrintOptions> options() const;
    void done();

private:
    TFB_PRINT_OUT* m_dialog = nullptr;
};
