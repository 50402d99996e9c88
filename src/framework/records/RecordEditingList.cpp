// The record list's steps on the records: the open record follows the list's current row, and the list's delete,
// paging and paste work on the records it lists.
#include "framework/records/RecordEditing.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/records/RecordList.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordListRows.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

bool RecordEditing::leaveRecord()
{
    return !isModified() || f.askSaveChanges(TFmProgram::unsavedChangesQuestion()) != MessageBox::Cancel;
}

void RecordEditing::openCurrent()
{
    const QcGridModel* list = listModel();
    const int row = list ? list->currentRow() : -1;
    open(row >= 1 ? Grid_GetCellByCol(*list, QStringLiteral("IN_CD"), row).trimmed() : QString());
}

bool RecordEditing::currentRowMarked()
{
    // A change heard but not shown yet is shown first: the answer is the mark the user is about to see.
    showPendingMark();
    const QcGridModel* b = listModel();
    if (m_openCode.isEmpty() || !b)
        return false;
    for (int r = 1; r < b->rowCount(); ++r) {
        if (Grid_GetCellByCol(*b, QStringLiteral("IN_CD"), r).trimmed() == m_openCode)
            return b->changedMark(r);
    }
    return false;
}

qcdb::RowSet RecordEditing::listedRecord(const QString& code)
{
    // A list by period reads by the form's fetch (its table may have no _LST02_SP), else by the table's _LST02_SP.
    if (m_base.list && m_base.list->byPeriod())
        return f.recordFetch(code);
    const TFmProgram& p = f.program();
    return recordRead(f.database(), m_base.definition.table, p.MyBuMunCode, p.MySubsiteCd, p.MyProductCd, code);
}

void RecordEditing::deleteListed()
{
    RecordList* list = m_base.list;
    if (!list || list->code(1).isEmpty())
        return; // nothing listed (or no list of the base's), nothing to delete
    QWidget* parent = &f.program();
    QcGridModel& b = list->model();
    if (b.currentRow() >= 1 && deleteCheck && !deleteCheck(list->code(b.currentRow())))
        return;
    if (MessageBox::askYesNo(parent, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) !=
        MessageBox::Yes)
        return;
    bool stopped = false; // by another user's change of the open record, said and answered
    int removed = 0;
    const recordList::DeletedRows deleted = recordList::deleteChosen(b, [&](const QString& code) {
        if (code == m_newCode) {
            ++removed;
            return true; // never stored: it only leaves the list
        }
        QString error;
        auto remove = [&] {
            const TFmProgram& p = f.program();
            const int rv = recordDelete(f.database(), m_base.definition.table, p.MyBuMunCode, p.MySubsiteCd,
                                        p.MyProductCd, code, &error);
            return rv == 0 ? SaveResult::saved() : SaveResult::refused(rv, error);
        };
        // The open record is deleted only as it was read; another listed record as it stands.
        const std::optional<SaveResult> result =
            code == m_openCode ? writeChecked(f.database(), true, remove) : std::optional<SaveResult>(remove());
        if (!result) {
            stopped = true;
            return false;
        }
        if (result->ok()) {
            ++removed;
            return true;
        }
        MessageBox::info(parent, error.isEmpty() ? QStringLiteral("삭제가 안되었습니다") : error);
        return false;
    });
    if (stopped && removed == 0) {
        b.clearRowSelection();
        return; // nothing was deleted: the record stays as the answer left it
    }
    list->load(Grid_GetCellByCol(b, "INSPT_DT", deleted.readFrom), list->code(deleted.readFrom),
               QStringLiteral("=NEXT"), QString(), QString());
    if (list->code(1).isEmpty())
        f.Edit_Enable(false);
    for (int r = 1; r < b.rowCount() && !deleted.below.isEmpty(); ++r) {
        if (list->code(r) == deleted.below) {
            list->setCurrentRow(r);
            break;
        }
    }
    openCurrent();
}

void RecordEditing::readPage(int direction)
{
    RecordList* list = m_base.list;
    if (!list)
        return; // the form keeps a list of its own
    if (!leaveRecord())
        return;
    QcGridModel& b = list->model();
    const int ref = direction > 0 ? b.rowCount() - 1 : 1;
    list->load(Grid_GetCellByCol(b, "INSPT_DT", ref), list->code(ref),
               direction > 0 ? QStringLiteral("NEXT") : QStringLiteral("PRE"), QString(), QString());
    openCurrent();
}

bool RecordEditing::listRowChanging(int newRow)
{
    RecordList* list = m_base.list;
    if (!list)
        return true;
    QcGridModel& b = list->model();
    const QString target = newRow >= 1 && newRow < b.rowCount() ? list->code(newRow) : QString();
    if (!leaveRecord())
        return false;
    if (isNew())
        dropNew(); // left unsaved: the chosen record is found again below, by its code
    if (!target.isEmpty() && list->code(newRow) != target) {
        // Saving the record left moved it in the list: the chosen record is found again by its code, and the list
        // is moved there here rather than to the row number asked for.
        for (int r = 1; r < b.rowCount(); ++r) {
            if (list->code(r) == target)
                list->setCurrentRow(r);
        }
        open(target);
        return false;
    }
    if (!target.isEmpty())
        open(target);
    return true;
}

void RecordEditing::pasteCopySource()
{
    RecordList* list = m_base.list;
    if (!list)
        return; // the form keeps a list of its own
    QcGridModel& b = list->model();
    const int source = recordList::takeCopySource(b);
    if (source < 0) {
        MessageBox::info(&f.program(), m_base.definition.noCopySourceText);
        return;
    }
    if (source == b.currentRow() || m_openCode.isEmpty())
        return;
    const QString sourceCode = list->code(source);
    const qcdb::RowSet rs = listedRecord(sourceCode);
    if (rs.isEmpty() || !f.recordPaste(sourceCode, rs))
        return;
    f.setRecordValue(kCopySourceField, sourceCode);
    f.recordCalc();
    showCopySource();
    refreshMark();
}
