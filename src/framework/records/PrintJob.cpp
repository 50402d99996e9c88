/*
 * Supplies the default steps of a run: a plain file load, nothing added after filling.
 */
#include "framework/records/PrintJob.h"

#include "report/core/Report.h"

bool PrintJob::load(Report& report, const QString& path)
{
    return report.loadFromFile(path);
}

void PrintJob::fill(Report&) {}
