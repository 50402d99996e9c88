#pragma once

#include <QObject>
#include <QString>
#include <functional>

class RecordForm;
class Report;

// The print of a record form: the record's report (내부), the external one (외부, with its options), the blank form
// (빈양식, F5), the batch of ticked list rows (일괄내부) and the hidden print a caller fills. Every filled print asks
// about unsaved edits first and whether the record may be printed as it stands; the form fills the report.
class RecordPrint : public QObject
{
    Q_OBJECT
public:
    explicit RecordPrint(RecordForm& form);

    // A print by what started it: the record's, blank, external, a record of the batch or the hidden one.
    void print(QObject* sender);
    void printExternal(const std::function<void()>& print);
    void printBlank();
    void printBatch();
    // Before a print: asks about unsaved edits (No reloads the record); false when the print stops.
    bool guard();

private:
    // Whether a print may start (before the unsaved-changes question): false, after saying so, when the form's choice
    // names no report.
    bool reportChosen();
    void show(Report& report);

    RecordForm& f;
};
