#pragma once

#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordPage.h"
#include "framework/records/core/RecordRows.h"
#include "framework/records/core/RecordStamp.h"
#include "framework/records/core/SaveResult.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class FieldBehaviour;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QcGrid;
class QcGridModel;
class RecordList;
class TFmProgram;
struct RecordHooks;
struct RecordFormDef;
namespace qcdb {
class QcDatabase;
class RowSet;
} // namespace qcdb

// What the record form hands its parts once it has built them: its definition and the steps it takes otherwise than
// the base (hooks), its record list (null: the form keeps a list of its own, which it shows itself), the hidden grid
// of the save definition (SP_GR: the insert procedure's answer is read from it) and the tool bar's caption that names
// where the open record's pasted readings came from (null without the base's tool bar).
struct RecordBase
{
    const RecordFormDef& definition;
    const RecordHooks& hooks;
    RecordList* list;
    QcGrid& saveDefinition;
    QLabel* copySourceLabel;
};

// The editing of a record form's open record: its layout as data (the grids' cells and behaviour, the rows of a grid
// that is a part of the record), its state (what was loaded or saved, page by page, compared with what the views hold
// now, and the list row's mark that shows the difference) and its load and save. What the record's editing answers it
// asks the form (its questions, below); the base's answers to them are the layout's, given here.
class RecordEditing : public QObject
{
    Q_OBJECT
public:
    // The record form as its editing reaches it, and nothing more of it: the form as a program form (its views, among
    // which the record's grids are found by name, its context and the parent of what is shown), its database, and the
    // questions its editing asks (the record form's hooks of the same names).
    class Form
    {
    public:
        virtual TFmProgram& program() const = 0;
        virtual qcdb::QcDatabase& database() const = 0;

        virtual QStringList savedGridNames() const = 0;
        virtual void recordClear() = 0;
        virtual void recordShow(const qcdb::RowSet& record) = 0;
        virtual qcdb::RowSet recordFetch(const QString& inCd) = 0;
        virtual void recordCalc() = 0;
        virtual void commitEdits() = 0;
        virtual QString recordValue(const QString& field) const = 0;
        virtual void setRecordValue(const QString& field, const QString& value) = 0;
        virtual QStringList recordState(int page) const = 0;
        virtual bool recordCanSave() = 0;
        virtual SaveResult recordWrite() = 0;
        virtual QStringList pastedFields() const = 0;
        virtual bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) = 0;
        // The form's steps around the record's list and 신규등록: its one question on unsaved edits (Yes saves:
        // MessageBox's Yes, No, or Cancel, a failed save too), the list and the form's views taking input or not
        // (Edit_Enable), and where the cursor goes in a new record shown.
        virtual int askSaveChanges(const QString& text) = 0;
        virtual void Edit_Enable(bool on) = 0;
        virtual void newRecordShown() = 0;

    protected:
        ~Form() = default;
    };

    RecordEditing(Form& form, const RecordBase& base);
    const RecordBase& base() const { return m_base; }
    ~RecordEditing() override;

    // The layout.
    // The layout taken, then its grids laid out (a list by period, whose columns come from the layout, is laid out
    // between the two).
    void setLayout(RecordLayout layout);
    void layOutGrids();
    const RecordLayout* layout() const { return m_layout.get(); }
    FieldBehaviour* fields(const QString& grid) const { return m_fields.value(grid); }

    // The open record.
    QString openCode() const { return m_openCode; }
    bool isLoading() const { return m_loading > 0; }
    void load(const QString& code);
    // The save, as Record_Save reports it: "성공", "오류" (refused before writing) or "에러" (the write failed, shown).
    QString save();
    bool savePages(const QList<int>& pages);
    // What is stored of the open record now is what the next write compares with (the form wrote part of it, or the
    // record was shown from a write that was not kept).
    void storedSettled()
    {
        if (!m_openCode.isEmpty())
            takeStamp(m_openCode);
    }
    // A write of the open record (a save, a delete) in one transaction of db that first compares what is stored
    // with what was read when the record was shown. When another user changed it since, nothing is written: the one
    // question names the record (Yes reads the stored record again; No keeps the screen, and the next save or delete
    // writes over the change), and the answer is none. A record not compared is written at once. A record of which
    // nothing was stored when it was read passes as unchanged while nothing is stored, and stops when another user
    // stored a record of its key meanwhile (its write, making the record's row and writing it, runs inside).
    std::optional<SaveResult> writeChecked(qcdb::QcDatabase& db, bool deleting,
                                           const std::function<SaveResult()>& write);
    // A record 신규등록 shows before it is stored: its code (drawn already) and the write that makes its row, which its
    // first save runs in the same write as the record's own. Loading any other record forgets it.
    void openedNew(const QString& code, std::function<bool()> create);
    // The open record is such a record: nothing of it is stored yet.
    bool isNew() const { return !m_newCode.isEmpty() && m_newCode == m_openCode; }
    // Its code while it is shown (empty when there is none).
    QString newCode() const { return m_newCode; }
    void forgetNew();
    // The base's insert of the last 신규등록, run again (with the fields it was given then); false when the last
    // 신규등록 made its record otherwise (the form's own insert).
    bool insertAgain(SaveResult* result);
    void forgetInsert() { m_insertFields.clear(); }
    const QList<int>& savingPages() const { return m_savingPages; }
    bool lastSaveFailed() const { return m_saveFailed; }
    void setSaveFailed(bool failed) { m_saveFailed = failed; }
    bool saveOnLeave = false;

    // State.
    void setPages(QList<RecordPage> pages) { m_pages = std::move(pages); }
    QList<int> modifiedPages() const;
    // The open record differs from what was loaded or saved.
    bool isModified() const { return !modifiedPages().isEmpty(); }
    // Asks about the open record's edits before it is left; false when the user stays. No leaves the edits to the
    // caller, who loads another record or the same one again.
    bool leaveRecord();
    void pageSettled(int page);
    void refreshMark();
    // A change heard but not shown yet is shown now.
    void showPendingMark();
    void bindMemo(QPlainTextEdit* memo, const QString& field);
    void hearMemo(QPlainTextEdit* memo);
    void readingTyped();
    // Hears the grids of every saved page and the layout's documents (again after a load: a page may lay out grids of
    // its own later), and limits their texts (limitGrids).
    void watchGrids();
    // Every grid of the record holds a text to the length of the column the save writes it to, where its layout or
    // form gives no length of its own: what is typed is refused in the cell, and what reached the cell otherwise is
    // refused at the save by the cell's name.
    void limitGrids();

    // Grids of rows.
    bool deleteTickedRows(const QString& grid);
    void rowsAllNew(const QString& grid);
    QList<int> changedRows(const QString& grid) const;
    void showRowsOf(const QString& grid, const QString& code);
    RecordSource recordSource() const;

    // The answers of the layout (or of a record of one row) to the form's questions.
    QStringList savedGridNames() const;
    void recordClear();
    void recordShow(const qcdb::RowSet& record);
    QString recordValue(const QString& field) const;
    void setRecordValue(const QString& field, const QString& value);
    QStringList recordState(int page) const;
    SaveResult recordWrite();
    bool recordInsert(const QString& previousCode, QString* code);
    bool recordPaste(const qcdb::RowSet& source);
    bool isReadingCell(const QcGridModel& grid, int col, int row) const;
    QStringList listFields() const;
    qcdb::RowSet recordFetch(const QString& code);
    // The stored rows of the record as the table's read procedure (the layout's, else _LST02_SP) and the read
    // procedures of its grids of rows give them; none when the table has no such procedure.
    recordStamp::Stored recordStored(const QString& code);
    // What is stored of the record now: the form's read (hooks.stored), else the table's.
    recordStamp::Stored storedNow(const QString& code);
    SaveResult runSave(const QStringList& grids, bool insert, bool calc);
    SaveResult runDelete(const QStringList& grids);

    // The copy source of the open record and its caption beside the tool bar.
    QString copySource() const;
    void showCopySource();
    std::function<QString(const QString& sourceCode)> copySourceText;

    // 신규등록's record step.
    // The base's 신규등록: the open record left (after the question), a new record after the listed one the user stands
    // on, shown with nothing of it stored.
    void addNew();
    // The code of a record 신규등록 makes, drawn (and kept from every other client) before anything of it is shown.
    QString drawCode();
    // The record 신규등록 shows: made by the form's insert (after previous, numbered with code) and shown, added to the
    // base's list when listIt, with nothing of it stored. False when the insert failed (said).
    bool showNew(const QString& previous, const QString& code, bool listIt);
    // Opens a record as Record_Load does: the record 신규등록 shows, opened again, is made afresh; left, it goes.
    void open(const QString& code);
    // Records an earlier version wrote at 신규등록 and noted, that its program ended before saving: one still as it
    // was made goes; one saved since (here or by another user) stays.
    void dropLeftDrafts();

    // The record list's steps on the records.
    // Opens the record of the list's current row (none: the views empty).
    void openCurrent();
    // The open record's list row carries the unsaved-edits mark.
    bool currentRowMarked();
    // A record read by code as the list reads it.
    qcdb::RowSet listedRecord(const QString& code);
    // 삭제 of the base's list: its chosen records (or the current one) deleted after the question, the list read again.
    void deleteListed();
    // The list's next (direction 1) or previous (-1) page, once the open record may be left.
    void readPage(int direction);
    // The list's current row is about to move to newRow: false keeps it (the user stays, or the list was moved to the
    // chosen record itself).
    bool listRowChanging(int newRow);
    // 붙여넣기: the readings of the list row marked as the copy source pasted into the open record.
    void pasteCopySource();
    // Whether the listed record may be deleted, asked before the delete question (false after saying why).
    std::function<bool(const QString& code)> deleteCheck;

private:
    bool storedValuesStand();
    // What the record's stored rows hold now becomes what the next write compares with.
    void takeStamp(const QString& code);
    // The open new record's code, when a record is stored under it already, exchanged for the next one drawn.
    void takeFreeCode();
    // The open record as the user knows it: its date and lot as shown, else its code.
    QString shownName() const;
    bool saveNew();
    // What a save that stored the record does after it: the list row shows it, and it is read again.
    QString saved();
    SaveResult runInsert(const QList<QPair<QString, QString>>& fields);
    int savedLength(const QcGrid& grid, int col, int row);
    QStringList snapshot(int page) const;
    int pageCount() const;
    QStringList pageGridNames(int page) const;
    QcGridModel* listModel() const;
    void takeSnapshot();
    void markSoon();
    void gridTyped(int col, int row);
    void collectMemos();
    void markRows(const QString& grid, int row);
    void pageRowsStored(int page);
    QString rowsKey(const QString& key) const;
    bool saveShown(const SaveResult& result);
    QcGridModel* model(const QString& name) const;
    // The grid of named cells holding the record's column, and its cell there (null when none holds it).
    QcGridModel* namedCellOf(const QString& field, QPoint& at) const;

    Form& f;
    const RecordBase m_base;
    QString m_openCode;
    // Shared with the grids' field behaviours: the grids are deleted after the form's own members, and their hooks
    // read the layout until then.
    std::shared_ptr<RecordLayout> m_layout;
    QHash<QString, FieldBehaviour*> m_fields;
    QHash<int, QStringList> m_loaded;                // saved cells per page, as loaded or saved
    QHash<QString, recordRows::RowMarks> m_rowMarks; // per grid of rows: its rows as read
    QString m_showingCode;                           // the code of the record being shown (before it is the open one)
    int m_loading = 0;
    bool m_saveFailed = false;
    QList<int> m_savingPages;
    QList<RecordPage> m_pages;
    QTimer* m_markTimer = nullptr;
    bool m_marking = false; // the mark is being worked out: what the comparison itself writes needs no other look
    QList<QPair<QPointer<QPlainTextEdit>, QString>> m_memos;
    QHash<QString, QHash<QString, int>> m_columnLengths; // per table: its text columns' lengths, by upper-case name
    QList<QPointer<QcGrid>> m_limited;
    // The open record's stored rows as read (their digest), the code they belong to, and how the record is named to
    // the user when another user changed it; no digest: the record is not compared.
    std::optional<QByteArray> m_stamp;
    QString m_stampCode, m_stampName;
    bool m_stamping = true;  // false while a save settles its pages: the record is read once after them
    bool m_checking = false; // a checked write is running: a write within it is checked already
    // The base's read of one record answered the comparison, the base's read showed the record, and the form was
    // found to read its record its own way (the table's read then answers nothing).
    bool m_stampByBase = false, m_fetchedByBase = false, m_ownFetch = false;
    QString m_newCode;                             // the record 신규등록 shows, not stored yet
    std::function<bool()> m_create;                // its row made, by its first save
    QList<QPair<QString, QString>> m_insertFields; // the base's insert of the last 신규등록
    QString m_newPrevious;                         // the record the new record was made after

    // The new record shown is left unsaved: it is forgotten, and its row of the base's list goes.
    void dropNew();
    // showNew; again: the record shown already, shown afresh by the insert that made it.
    bool makeNew(const QString& previous, const QString& code, bool listIt, bool again);
    // The record 신규등록 makes: the form's insert, else the table's.
    bool insertNew(const QString& previousCode, QString* code);
    // The first save of a record 신규등록 showed: its row made, with the code it was shown with, inside the save's
    // write (the code is handed to the insert's numbering). By default the insert 신규등록 ran, again: the base's with
    // the fields it was given then, or the form's insert. False when it failed, after saying why.
    bool createNew(const QString& previousCode);
};
