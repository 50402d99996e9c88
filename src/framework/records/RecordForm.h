#pragma once

#include "framework/TFmProgram.h"
#include "framework/records/RecordEditing.h"
#include "framework/records/RecordHooks.h"
#include "framework/records/RecordList.h"
#include "framework/records/RecordPrint.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordPage.h"
#include "framework/records/core/RecordRows.h"
#include "framework/records/core/SaveResult.h"
#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QcGrid;
class QcGridModel;
class PrintJob;
class DateCalendar;
class QDate;
class FieldBehaviour;
class RecordEditing;
class RecordList;
class RecordPrint;
class RecordToolBar;
class Report;
namespace qcdb {
class RowSet;
}

// The base of every record form: the record lifecycle (new, open, save, delete, paste, close), the one error display
// and the one unsaved-changes question, and, for a form that asks for them in its definition, the tool bar and the
// record list sliding out on the right (RecordList: list, paging or period, marks, the print tick column). It is given
// its parts: that list, the record's editing (RecordEditing: layout, state, load and save) and the print (RecordPrint,
// with the PrintJob of a run that has one). A record form lays its own views out below the tool bar and answers the
// hooks below; it never re-wires what the base connected.
//
// "Modified" is decided here and only here: the saved cells of the form's grids are compared with those taken when
// the record was loaded or saved. The list row of the open record carries the mark that shows it, and follows every
// change of those grids (typed, calculated, looked up, pasted) and of the memos bound to record fields.
class RecordForm : public TFmProgram
{
    Q_OBJECT

public:
    RecordForm(const RecordFormDef& def, QWidget* parent = nullptr);
    ~RecordForm() override;

    const RecordFormDef& recordDef() const { return m_recordDef; }

    // Components (object names as declared). The base sets those of the parts it builds: the body Panel1 and the
    // save definition SP_GR always, the tool bar (Shader1, its buttons, the copy-source caption) when the definition
    // asks for it (toolBar), the record list (AdvToolPanel1 … b_gr, the list's menu, the period in_t_gr and
    // PCalendar1) unless the form keeps a list of its own (ownListGrid). A form that brings its own tool row, grids or
    // calendar sets the members of those names to its own controls; the rest stay null. The base works its list and
    // tool bar through those parts themselves, so a form's own control of one of these names is never taken for them.
    QWidget* Panel1 = nullptr;
    QWidget* Shader1 = nullptr;
    QAbstractButton* Btn_Add = nullptr;
    QAbstractButton* Btn_Save = nullptr;
    QAbstractButton* Btn_Print1 = nullptr;
    QAbstractButton* Btn_Print2 = nullptr;
    QAbstractButton* Btn_cfg = nullptr;
    QAbstractButton* Btn_Close = nullptr;
    QAbstractButton* SpeedButton1 = nullptr;
    QcGrid* SP_GR = nullptr;
    QToolButton* AdvToolPanelTab1 = nullptr;
    QWidget* AdvToolPanel1 = nullptr;
    QWidget* Shader2 = nullptr;
    QAbstractButton* Btn_Delete = nullptr;
    QToolButton* Check_Print = nullptr;
    QToolButton* PRE_LOAD = nullptr;
    QToolButton* NEXT_LOAD = nullptr;
    QcGrid* b_gr = nullptr;
    // A record list read by period (the layout's periodList): the period above the form's views and its calendar.
    QcGrid* in_t_gr = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    // Today's date for the period a form opens with; tests replace it.
    static std::function<QDate()> Today;
    QMenu* PopupMenu1 = nullptr;
    QAction* SendPrintItem = nullptr; // external-flag item
    QAction* BinPrintItem = nullptr;  // blank-form item
    QMenu* PopupMenu2 = nullptr;
    QAction* MenuItem1 = nullptr; // "복사하기"
    QAction* PasteItem = nullptr; // "붙여넣기"
    // Where a pasted record's readings were measured (on the tool bar); hidden unless the open record has a copy
    // source.
    QLabel* copySourceLabel = nullptr;
    // Reports: the record's report, and the pages of a batch print.
    std::unique_ptr<Report> frxReport1;
    std::unique_ptr<Report> Multi_frxReport;

    // Record lifecycle.
    void List_Load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                   const QString& itemCd);
    // Opens a record (an empty code empties the views).
    void Record_Load(const QString& inCd);
    // Saves the open record: status "성공" when saved, else the form shows why (once) and stays modified.
    void Record_Save(QString& status);
    void Record_Calc();
    void Edit_Enable(bool on);

    // Handlers. A form whose own tool row carries a button of the same name and meaning replaces its handler
    // (hooks.add, hooks.save, hooks.remove).
    void Btn_AddClick();
    void Btn_SaveClick();
    void Btn_DeleteClick();
    // The base's 신규등록: a new record after the listed one the user stands on, shown with nothing of it stored.
    void addNewRecord();
    void PRE_LOADClick(int direction); // the button's Tag: -1 PRE_LOAD, 1 NEXT_LOAD
    bool b_grRowChanging(int oldRow, int newRow);
    void MenuItem1Click(); // copy: marks the current list row as the source
    void N2Click();        // paste: the source's readings into the open record
    void Btn_CloseClick();
    // Printing. Btn_Print1Click is also the entry of the batch, external, blank and hidden prints (by sender); a form
    // that prints otherwise sets hooks.print for its own buttons, while those prints keep the base's.
    void Btn_Print1Click(QObject* sender);
    void Btn_Print2Click();
    // The blank form ("빈양식"); a form whose blank forms differ by page prints its own (hooks.printBlank).
    void BinPrintClick();
    void Check_PrintClick();
    // Shows a prepared report; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;

    // Program-form hooks.
    void MyFormNotvisible() override;
    void MyFormCurrenDataLoad() override;
    bool MyFormCanClose() override;

    // The open record differs from what was loaded or saved.
    bool isModified() const { return m_edit->isModified(); }

    // What a day-based view holds unsaved when it is about to show another day: whether there is anything, and its
    // save (true when stored; a save that fails says so itself, once).
    struct DayEdits
    {
        std::function<bool()> modified;
        std::function<bool()> save;
    };
    // The one question before a view moves to another day, for every day-based form and page: with unsaved edits,
    // "변경된 자료가 있습니다\n\r저장하시겠습니까" (caption "자료저장", Yes/No/Cancel). True when the move may go on:
    // nothing unsaved, No (the caller's load of the new day drops the edits) or Yes with the edits stored. False on
    // Cancel and when the save failed: the old day and its edits stay.
    static bool dayChangeAllowed(QWidget* parent, const DayEdits& edits);
    // Moves the form to another day (load shows it) through that question about the open record's edits, saved by
    // the base (a failure shown once). True when load ran.
    bool changeDay(const std::function<void()>& load);
    // The open record's code; empty when none is open.
    QString openCode() const { return m_edit->openCode(); }
    // The open record is one 신규등록 shows and nothing of it is stored yet (its first save writes it).
    bool isNewRecord() const { return m_edit->isNew(); }
    // The copy source of the open record (its code); empty when its readings are its own.
    QString copySource() const { return m_edit->copySource(); }

    // List state (of the base's list; none without it).
    int listCount() const { return m_list ? m_list->count() : 0; }                     // the COUNT header
    QString listCode(int row) const { return m_list ? m_list->code(row) : QString(); } // IN_CD of a list row
    int dataRowCount() const { return m_list ? m_list->dataRows() : 0; }               // rows holding a record
    bool currentRowMarked() const; // the open record's list row carries the unsaved-edits mark

    // The tool panel with the record list: slides out (400 px) and in (unless locked). Nothing without the base's list.
    void slideOut()
    {
        if (m_list)
            m_list->slideOut();
    }
    void slideIn()
    {
        if (m_list)
            m_list->slideIn();
    }
    bool isListOut() const { return m_list && m_list->isOut(); }

protected:
    // The layout below the tool bar, where the form puts its views.
    QVBoxLayout* bodyLayout() const;
    // The own list of a form whose record is a day: one row under the column IN_CD, hidden; the form writes the day it
    // shows into it (the form's definition names the grid as its ownListGrid).
    QcGrid* dayRecordList(const QString& name);
    // A tool-bar button of the form's own, placed after the report buttons (and the form's buttons added before), on
    // the base's tool bar (a form whose definition has toolBar).
    QToolButton* addToolButton(const QString& name, const QString& caption);

    // The record's grids as data (called once, from the form's constructor, after its grids exist): the header grids
    // are laid out, every grid of the layout gets its cells' behaviour, and the questions below that a layout answers
    // (saved grids, clear, show, values, state, write, fetch) answer from it unless the form overrides them.
    void setLayout(RecordLayout layout);
    const RecordLayout* layout() const { return m_edit->layout(); }
    // The behaviour of a layout grid's cells (null for a grid outside the layout).
    FieldBehaviour* fields(const QString& grid) const { return m_edit->fields(grid); }
    // The form wrote part of the open record itself (a row or delivery removed) and keeps the rest of its edits on
    // screen: what is stored now is what the next save compares with, no other user's change.
    void storedSettled() { m_edit->storedSettled(); }
    // A write of part of the open record the form makes itself (its ticked rows deleted), compared first as a save
    // is: none when another user's change of the record stopped it (said once, and answered).
    std::optional<SaveResult> checkedWrite(bool deleting, const std::function<SaveResult()>& write)
    {
        return m_edit->writeChecked(db(), deleting, write);
    }
    // A grid of rows that is a part of the record (the layout's rowsPart): the base reads, shows, clears and saves its
    // rows and keeps each row's changed mark. Its ticked rows deleted (stored ones through the part's procedure, a
    // failure shown once): false when none was ticked or the delete failed. When every row left is as stored and the
    // record held no edit outside its rows, the record is as stored too.
    bool deleteTickedRows(const QString& grid) { return m_edit->deleteTickedRows(grid); }
    // Every row of the grid is new to the comparison (another record's rows pasted over it): the next save writes
    // each one.
    void rowsAllNew(const QString& grid) { m_edit->rowsAllNew(grid); }
    // The rows of the grid that differ from what was read.
    QList<int> changedRows(const QString& grid) const { return m_edit->changedRows(grid); }
    // The rows of another record shown over the grid's (a paste): read by that record's code, every row new to the
    // comparison.
    void showRowsOf(const QString& grid, const QString& code) { m_edit->showRowsOf(grid, code); }
    // The open record's keys and grids, as a layout's own writer is given them.
    RecordSource recordSource() const { return m_edit->recordSource(); }
    // Runs the table's update (or insert, or calculated update) procedure of the save definition (SP_GR) with the
    // saved cells of the grids, named by object name; shows nothing. A form whose write is this call with grids of its
    // own (a document grid built for the save) answers recordWrite() with it.
    SaveResult runSave(const QStringList& grids, bool insert, bool calc = false)
    {
        return m_edit->runSave(grids, insert, calc);
    }
    // Runs the delete procedure of the save definition with the data rows of the grids (grouped by grid), as the
    // table's save document; shows nothing.
    SaveResult runDelete(const QStringList& grids) { return m_edit->runDelete(grids); }

    // What the record's editing asks the form: how the open record is emptied, shown, read, compared, checked,
    // written, created and pasted. The base answers from the form's layout (or as a record of one row); a form whose
    // record is edited otherwise (a day of an outside database, a mix design's pages, cells of its own) answers only
    // what differs, and where it answers part of a question itself, RecordForm::<question> is the layout's answer.
    //
    // Grids whose saved cells (tag 100) make the record's save document, by object name, in save order. By default
    // the layout's saved grids (a record its layout's own writer saves: every grid holding a saved field).
    virtual QStringList savedGridNames() const { return m_edit->savedGridNames(); }
    // Empties the views to a record with no data (by default the layout's header fields, the context fields set).
    virtual void recordClear() { m_edit->recordClear(); }
    // Shows a loaded record in the views (by default the layout's header fields).
    virtual void recordShow(const qcdb::RowSet& record) { m_edit->recordShow(record); }
    // The record Record_Load reads for a code (the table's _LST02_SP unless the form reads it otherwise).
    virtual qcdb::RowSet recordFetch(const QString& inCd) { return m_edit->recordFetch(inCd); }
    // Recalculates the open record in place.
    virtual void recordCalc() {}
    // Completes the edits in progress of the form's grids (before a save or a close).
    virtual void commitEdits() {}
    // A value of the open record by its field name, and its writing (by default the layout's header fields).
    virtual QString recordValue(const QString& field) const { return m_edit->recordValue(field); }
    virtual void setRecordValue(const QString& field, const QString& value) { m_edit->setRecordValue(field, value); }
    // What a page of the open record would save, compared with what was loaded to tell whether it holds unsaved
    // edits: by default the saved cells of the page's grids (savedGridNames(), or the registered page's).
    virtual QStringList recordState(int page) const { return m_edit->recordState(page); }
    // False (after saying why) when the open record cannot be saved.
    virtual bool recordCanSave() { return true; }
    // Writes the open record and tells what that came to; it shows nothing (the base shows a failure once). By
    // default the layout's writer, or the table's update procedure with the saved cells of savedGridNames().
    virtual SaveResult recordWrite() { return m_edit->recordWrite(); }
    // The table's insert of a new record after previousCode, with the fields hooks.newRecordFields gives (what
    // 신규등록 runs unless the form sets hooks.insert).
    bool tableInsert(const QString& previousCode, QString* code) { return m_edit->recordInsert(previousCode, code); }
    // The base's save of the open record, as 저장 runs it (a failure shown once).
    void saveOpenRecord();
    // The blank form of the report the definition names (what 빈양식 prints unless the form sets hooks.printBlank).
    void printBlankReport();
    // Paste: the fields the copied record hands over (readings and what goes with them), written by recordPaste().
    virtual QStringList pastedFields() const { return {}; }
    // Paste of the source record (its one-record row) into the open one: false (after saying why) when refused. By
    // default the pastedFields() are written when both records are of the same material; a form's answer also shows
    // what goes beside the pasted readings. The base then notes the source and recalculates the record.
    virtual bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
    {
        Q_UNUSED(sourceCode);
        return m_edit->recordPaste(source);
    }

    // Hooks of a record form.
    // Lays the form's views out for the first time (the base has laid the list out already).
    virtual void formSetup() {}
    // Views that take input with the record (the list follows the base).
    virtual void editEnable(bool on) { Q_UNUSED(on); }
    // Printing: the report file of the open record (the definition's by default), and the steps on the loaded report
    // before a blank or a filled print and after the form filled it.
    virtual QString reportFile() const;
    virtual void reportPrepare(Report& report) { Q_UNUSED(report); }
    virtual void reportFill(Report& report) { Q_UNUSED(report); }
    // The print runs with work of their own beside the report (not owned): the external print (without one it prints
    // with no options) and the batch print ("일괄내부", started over the ticked list rows).
    void setExternalPrint(PrintJob* job) { m_print->externalJob = job; }
    PrintJob* externalPrintJob() const { return m_print->externalJob; }
    void setBatchPrint(PrintJob* job) { m_print->batchJob = job; }

    // What the base asks a form through a function it registers (none registered: the base's answer). Whether the
    // listed record may be deleted, asked before the delete question (false after saying why); and the caption that
    // names where the open record's pasted readings came from ("복사원본 <date> / <code>" by default).
    void setDeleteCheck(std::function<bool(const QString& code)> check);
    void setCopySourceText(std::function<QString(const QString& sourceCode)> text);
    // The steps a few forms take otherwise than the base (set from the form's constructor).
    RecordHooks hooks;

    // A record saved page by page (the tabs of a mix design, each with documents and a procedure of its own): the
    // form registers its pages (once, from its constructor, in page order) instead of naming saved grids. The
    // base then knows which pages differ from what was loaded or saved, and its one unsaved-changes question saves
    // every such page through savePages(): one write, all pages or none (a failure is shown once and the user stays).
    void setPages(QList<RecordPage> pages) { m_edit->setPages(std::move(pages)); }
    // Saves the pages (in the order given) as one write of their save functions; a failure is shown once, nothing of
    // them is stored and every page keeps its edits. True when they were stored; then each page's saved function runs.
    bool savePages(const QList<int>& pages) { return m_edit->savePages(pages); }
    // The pages are saved in one write of pageDatabase().
    // The pages of the write in progress (empty outside savePages()).
    const QList<int>& savingPages() const { return m_edit->savingPages(); }
    // The pages whose saved cells differ from those taken when they were loaded or saved.
    QList<int> modifiedPages() const { return m_edit->modifiedPages(); }
    // The page shows what is stored now (loaded again, or saved): its saved cells are taken again. A form calls it
    // for a page it reloads or saves by itself; Record_Load and the base's saves take care of their own pages.
    void pageSettled(int page) { m_edit->pageSettled(page); }
    // The fields a saved record writes into its list row (those of the list's columns that the record holds): the
    // layout's listFields, else the definition's, else the inspection list's.
    QStringList listFields() const { return m_edit->listFields(); }

    // A reading was typed: a pasted record's readings are no longer all the source's, so the reference goes.
    void readingTyped() { m_edit->readingTyped(); }
    // The memo holds the open record's field (a remark kept in a header cell): every edit is written into the field
    // through setRecordValue, where the base hears it as any other cell's change, and the base brings the memo's
    // text into the field before it compares the record. The form still shows the field in the memo.
    void bindMemo(QPlainTextEdit* memo, const QString& field) { m_edit->bindMemo(memo, field); }
    // A memo whose text the record's state and write take straight from it (no field of a grid): its edits mark the
    // record as a grid's do.
    void hearMemo(QPlainTextEdit* memo) { m_edit->hearMemo(memo); }

    // The form's tab is current again: what it shows may have changed elsewhere. Not called while the open record
    // holds unsaved edits (nothing is read again over them).
    virtual void formActivated() {}
    // A new record was inserted and opened: where the cursor goes.
    virtual void newRecordShown() {}

    void firstShown() override;
    bool closeQuery() override;

    // Yes/No/Cancel on the unsaved edits; Yes saves: Cancel when the save failed. A form that saves on leaving
    // (setSaveOnLeave) is not asked: it saves at once and, only when that failed, asks "다시 저장하시겠습니까?"
    // (Yes saves again, No leaves the edits to the caller, Cancel stays).
    int askSaveChanges(const QString& text);
    // Unsaved edits are saved without a question wherever the record is left (another day, another row of the form's
    // own list, closing, printing); the question comes only after a failed save.
    void setSaveOnLeave(bool on) { m_edit->saveOnLeave = on; }
    bool savesOnLeave() const { return m_edit->saveOnLeave; }
    // Before a print: asks about unsaved edits (No reloads the record); false when the print stops.
    bool printGuard();
    // An external print: the question, the options (externalPrintAccept), then print() with the external flag ticked.
    void externalPrint(const std::function<void()>& print);
    // Asks about the open record's edits before it is left; false when the user stays. No leaves the edits to the
    // caller, who loads another record or the same one again.
    bool leaveRecord() { return m_edit->leaveRecord(); }
    void openCurrentRecord();
    void setListCurrentRow(int row)
    {
        if (m_list)
            m_list->setCurrentRow(row);
    }
    bool isLoading() const { return m_edit->isLoading(); }
    // The code of a record 신규등록 makes, drawn (and kept from every other client) before anything of it is shown.
    QString drawRecordCode();
    // The record 신규등록 shows: made by the form's insert (hooks.insert, else the table's; after previous, numbered
    // with code) and shown, added to the base's list when listIt, with nothing of it stored. False when the insert
    // failed (said). A form with a list of its own lists the code itself, before (its views may look for it there).
    bool showNewRecord(const QString& previous, const QString& code, bool listIt = false);

private:
    // What the parts the base is given (the record's editing, the print) reach of the form, and nothing more.
    class Parts;
    void buildUi();
    void layOutToolBar();
    void layOutList(QHBoxLayout* outer);
    // The list reads by period (the layout's periodList): the period grid above the form's views and its calendar.
    void listByPeriod(const PeriodList& period);
    // The base's print by what started it.
    void printRecord(QObject* sender);

    const RecordFormDef& m_recordDef;
    std::unique_ptr<Parts> m_parts;
    QVBoxLayout* m_body = nullptr;
    RecordToolBar* m_toolBar = nullptr; // the base's tool bar, when the definition asks for it
    RecordList* m_list = nullptr;       // the base's record list, unless the form keeps its own
    RecordEditing* m_edit = nullptr;
    RecordPrint* m_print = nullptr;
};
