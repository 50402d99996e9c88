#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class PrintJob;
class QAction;
class QMenu;
class RecordEditing;
struct RecordBase;
class Report;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The print of a record form: the record's report (내부), the external one (외부, with its options), the blank form
// (빈양식, F5), the batch of ticked list rows (일괄내부) and the hidden print a caller fills. Every filled print asks
// about unsaved edits first and whether the record may be printed as it stands; the form fills the report.
class RecordPrint : public QObject
{
    Q_OBJECT
public:
    // The record form as its print reaches it, and nothing more of it.
    class Form
    {
    public:
        // The form as a program form: the parent of what is shown, its context and its menu's place.
        virtual TFmProgram& program() const = 0;
        virtual qcdb::QcDatabase& database() const = 0;
        // A caller asked for the report filled but not shown (it takes the filled definition itself).
        virtual bool hiddenPrint() const = 0;
        // The form's one question on unsaved edits (Yes saves): MessageBox's Yes, No, or Cancel (a failed save too).
        virtual int askSaveChanges(const QString& text) = 0;

        // The record form's hooks of the same names.
        virtual QString reportFile() const = 0;
        virtual void reportPrepare(Report& report) = 0;
        virtual void reportFill(Report& report) = 0;

    protected:
        ~Form() = default;
    };

    // The open record (its edits, its copy source, its reading again) is the record's editing's, and so is what the
    // form handed its parts (its definition, steps, record list and copy-source caption); the reports are the record's
    // and the one the pages of a batch are collected in.
    RecordPrint(Form& form, RecordEditing& edit, std::unique_ptr<Report>& report, std::unique_ptr<Report>& batchReport);

    // The form's menu: the external flag (hidden) and the blank form, F5 anywhere on the form.
    QMenu* menu = nullptr;
    QAction* externalItem = nullptr;
    QAction* blankItem = nullptr;
    // The print runs' work beside the report (not owned; null: none): the external print and the batch print.
    PrintJob* externalJob = nullptr;
    PrintJob* batchJob = nullptr;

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
    // The form's answer whether the open record may be printed as it stands (true when it gives none).
    bool canPrint() const;
    void show(Report& report);
    // The base's print by what started it, a failure shown once (a blank form, a page of the batch: a form's own
    // print button does not take these).
    void printShown(QObject* sender);

    Form& f;
    RecordEditing& m_edit;
    const RecordBase& m_base;
    // The form's members, which a form may replace with a report of its own.
    std::unique_ptr<Report>& m_report;
    std::unique_ptr<Report>& m_batchReport;
};
