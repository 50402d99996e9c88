#pragma once

#include "framework/records/core/SaveResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;
class RecordEditing;
namespace qcdb {
class QcDatabase;
class RowSet;
} // namespace qcdb

// What a record's editing answers: how the open record is emptied, shown, read, compared, checked, written, created
// and pasted. The record-form base asks its editing part (RecordEditing) and that part asks the editor it was given.
// The editor the base starts with answers everything from the form's layout (or as a record of one row); a form whose
// record is edited otherwise (a day of an outside database, a mix design's pages, cells of its own) is that editor
// itself: it derives from RecordEditor beside RecordForm, hands itself over with setEditor(this) in its constructor
// and answers only what differs. Where it answers part of a question itself, RecordEditor::<question> is the layout's
// answer.
class RecordEditor
{
public:
    RecordEditor() = default;
    RecordEditor(const RecordEditor&) = delete;
    RecordEditor& operator=(const RecordEditor&) = delete;
    virtual ~RecordEditor();

    // Grids whose saved cells (tag 100) make the record's save document, by object name, in save order. By default
    // the layout's saved grids (a record its layout's own writer saves: every grid holding a saved field).
    virtual QStringList savedGridNames() const;
    // Empties the views to a record with no data (by default the layout's header fields, the context fields set).
    virtual void recordClear();
    // Shows a loaded record in the views (by default the layout's header fields).
    virtual void recordShow(const qcdb::RowSet& record);
    // The record Record_Load reads for a code (the table's _LST02_SP unless the form reads it otherwise).
    virtual qcdb::RowSet recordFetch(const QString& inCd);
    // Recalculates the open record in place.
    virtual void recordCalc() {}
    // Completes the edits in progress of the form's grids (before a save or a close).
    virtual void commitEdits() {}
    // Brings the form's own controls (remarks) into their saved grid cells before the record is compared or saved.
    virtual void recordCollect() {}
    // A value of the open record by its field name, and its writing (by default the layout's header fields).
    virtual QString recordValue(const QString& field) const;
    virtual void setRecordValue(const QString& field, const QString& value);
    // What a page of the open record would save, compared with what was loaded to tell whether it holds unsaved
    // edits: by default the saved cells of the page's grids (savedGridNames(), or the registered page's).
    virtual QStringList recordState(int page) const;
    // False (after saying why) when the open record cannot be saved.
    virtual bool recordCanSave() { return true; }
    // False (after saying why) when the open record, as it stands, cannot be printed: asked before a filled print
    // (internal, external, one of a batch), after the unsaved-changes question; never before the blank form.
    virtual bool recordCanPrint() { return true; }
    // Writes the open record and tells what that came to; it shows nothing (the base shows a failure once). By
    // default the layout's writer, or the table's update procedure with the saved cells of savedGridNames().
    virtual SaveResult recordWrite();
    // The open record was saved (and read again).
    virtual void recordSaved() {}
    // The database whose one write a record saved page by page is saved in: the QC database, or the outside database
    // a form edits in place (the ERP, the shipping program's year file), so that no write of the QC database is held
    // open around it.
    virtual qcdb::QcDatabase& pageDatabase();
    // Creates a record after previousCode (empty when the list is empty) and sets *code (left empty when the
    // procedure issued none: the base takes the next document number). False when it failed, after saying why.
    virtual bool recordInsert(const QString& previousCode, QString* code);
    // The fields a new record is inserted with besides its program, site and calculation version.
    virtual QList<QPair<QString, QString>> newRecordFields() { return {}; }
    // Paste: the fields the copied record hands over (readings and what goes with them), written by recordPaste().
    virtual QStringList pastedFields() const { return {}; }
    // Paste of the source record (its one-record row) into the open one: false (after saying why) when refused. By
    // default the pastedFields() are written when both records are of the same material; a form's answer also shows
    // what goes beside the pasted readings. The base then notes the source and recalculates the record.
    virtual bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source);
    // An edit of this cell replaces a pasted reading (by default: the cell names one of the pastedFields()).
    virtual bool isReadingCell(const QcGridModel& grid, int col, int row) const;

private:
    friend class RecordEditing;
    // The editing part this editor answers for: the layout's answers come from it.
    RecordEditing* m_editing = nullptr;
};
