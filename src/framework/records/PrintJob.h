#pragma once

#include <QList>
#include <QString>

class Report;

// A print run's own work beside the form's filling of each report, given to the record-form base for the runs that
// have some: the external print (its options asked when it starts, its recipient lines written into the report, let
// go when it is done) or a batch of ticked records (what showing them needs read at once, a template kept loaded).
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    // The run is about to start over these list rows (a batch's ticked rows, in print order; empty for the open
    // record): false gives the run up.
    virtual bool start(const QList<int>& listRows) = 0;
    // Loads a report of the run from its file (false, the report saying why, when it cannot be read).
    virtual bool load(Report& report, const QString& path);
    // A report of the run, after the form filled it.
    virtual void fill(Report& report);
    // The run ended, however it ended.
    virtual void done() = 0;
};
