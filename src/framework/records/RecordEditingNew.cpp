// 신규등록's record step of the record's editing: the new record's code, its row made inside a write that is never
// kept, shown and listed; made again by its first save; forgotten when it is left unsaved.
#include "framework/records/RecordEditing.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/RunState.h"
#include "framework/records/RecordHooks.h"
#include "framework/records/RecordList.h"
#include "framework/records/core/RecordDrafts.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordListRows.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/QcGrid.h"

#include <QDate>

void RecordEditing::addNew()
{
    if (!leaveRecord())
        return;
    // A new record left unsaved (untouched, or its edits declined) goes before the next one is made.
    if (isNew())
        dropNew();
    f.Edit_Enable(true);
    // The new record follows the listed one the user stands on (none without the base's list).
    RecordList* list = m_base.list;
    const int current = list ? list->model().currentRow() : -1;
    const QString previous = current >= 1 ? list->code(current) : QString();
    // Its code is drawn now, so that no other client is given it; its row is written by its first save, so that
    // no other client lists a record nobody saved, and a program that ends before leaves nothing behind.
    if (!showNew(previous, drawCode(), true)) {
        if (!list || list->code(1).isEmpty())
            f.Edit_Enable(false);
        return;
    }
    f.newRecordShown();
}

void RecordEditing::open(const QString& code)
{
    if (!m_newCode.isEmpty()) {
        // The record 신규등록 shows is stored nowhere: shown again it is made afresh, and left it goes from the list.
        if (code == m_newCode) {
            makeNew(m_newPrevious, code, false, true);
            return;
        }
        dropNew();
    }
    load(code);
}

void RecordEditing::dropNew()
{
    const QString code = m_newCode;
    forgetNew();
    RecordList* list = m_base.list;
    if (!list || code.isEmpty())
        return;
    list->quietly([&] {
        QcGridModel& b = list->model();
        if (const int row = recordList::rowOf(b, code); row >= 1) {
            recordList::removeRecordRow(b, row);
            list->setCount(list->dataRows());
        }
    });
    if (m_base.hooks.newRecordDropped)
        m_base.hooks.newRecordDropped();
}

bool RecordEditing::showNew(const QString& previous, const QString& code, bool listIt)
{
    return makeNew(previous, code, listIt, false);
}

bool RecordEditing::makeNew(const QString& previous, const QString& code, bool listIt, bool again)
{
    // The record is made, listed and shown inside a write that is never committed: the views show it as its insert
    // makes it (its defaults, what it takes over from the record before), while the database keeps nothing of it.
    // Its first save makes it again, with the same code, in the write that stores it.
    {
        qcdb::WriteTransaction tx(f.database());
        {
            const qcdb::HandedRecordCode handed(code);
            // Shown again (its edits dropped), it is made by the insert that made it, with what the user answered
            // then (a form's insert may ask first).
            SaveResult inserted;
            if (again && insertAgain(&inserted)) {
                if (MessageBox::saveFailure(&f.program(), inserted))
                    return false;
            } else {
                forgetInsert();
                QString made;
                if (!insertNew(previous, &made))
                    return false; // said by the insert
            }
            if (!handed.taken()) {
                MessageBox::info(&f.program(), QStringLiteral("신규 자료의 코드를 정하지 못했습니다."));
                return false;
            }
        }
        if (RecordList* list = m_base.list; listIt && list) {
            list->quietly([&] {
                QcGridModel& b = list->model();
                const int row = recordList::addRecordRow(b);
                list->showRecord(row, listedRecord(code));
                list->setCount(list->dataRows());
                // The highlight moves with it: a row chosen before (the record saved last) is no longer chosen, so
                // that a 삭제 takes the new record alone.
                list->setCurrentRow(row);
            });
        }
        load(code);
        tx.rollback();
    }
    // Nothing of it is stored: that is what its first save is compared with.
    storedSettled();
    m_newPrevious = previous;
    openedNew(code, [this, previous] { return createNew(previous); });
    refreshMark();
    return true;
}

QString RecordEditing::drawCode()
{
    return qcdb::newRecordCode(f.database(), f.program().MyProgramId,
                               QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

bool RecordEditing::insertNew(const QString& previousCode, QString* code)
{
    return m_base.hooks.insert ? m_base.hooks.insert(previousCode, code) : recordInsert(previousCode, code);
}

bool RecordEditing::createNew(const QString& previousCode)
{
    if (m_base.hooks.create)
        return m_base.hooks.create(previousCode);
    SaveResult inserted;
    if (insertAgain(&inserted))
        return !MessageBox::saveFailure(&f.program(), inserted);
    QString code;
    return insertNew(previousCode, &code);
}

void RecordEditing::dropLeftDrafts()
{
    // A failure leaves the note for the next opening, without a word. (신규등록 writes nothing now before the first
    // save.)
    try {
        qcdb::QcDatabase& db = f.database();
        // The journal of records an earlier version made at 신규등록 and had not saved, of this computer and
        // database; none without the folder.
        const QString journal = recordDrafts::journalPath(TempIniPath, db.connectionString());
        for (const recordDrafts::Draft& d : recordDrafts::of(journal, f.program().MyProgramId)) {
            if (recordDrafts::dropUnsaved(db, d, [&] { return listedRecord(d.code); }) != recordDrafts::Fate::Failed)
                recordDrafts::forget(journal, d.table, d.code);
        }
    } catch (const qcdb::DbError&) {
    }
}
