#include "framework/records/RecordEditing.h"

#include "framework/MessageBox.h"
#include "framework/QuietNotices.h"
#include "framework/TFmProgram.h"
#include "framework/TTarvoSavexml.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordHooks.h"
#include "framework/records/RecordList.h"
#include "framework/records/SaveNaming.h"
#include "framework/records/StoredChange.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordRead.h"
#include "framework/records/core/RecordSave.h"
#include "framework/records/core/SaveTogether.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const QString kSaved = QStringLiteral("성공");

// The form whose save is bringing the cursor to a cell it refuses (one save runs at a time).
const QObject* namingForm = nullptr;

// The list columns a saved record writes back into its list row.
const char* const kListFields[] = {"INSPT_DT",  "MITEMG_NM", "ITEM_NM",  "LOTNO",   "MAKER",
                                   "MITEMG_CD", "ITEM_CD",   "ITEMG_CD", "ITEMG_NM"};

} // namespace

bool recordSave::namingRefusedCell(const QObject& form)
{
    return namingForm == &form;
}

RecordEditing::RecordEditing(Form& form, const RecordBase& base) : QObject(&form.program()), f(form), m_base(base)
{
    m_markTimer = new QTimer(this);
    m_markTimer->setSingleShot(true);
    m_markTimer->setInterval(0);
    connect(m_markTimer, &QTimer::timeout, this, &RecordEditing::refreshMark);
}

RecordEditing::~RecordEditing() = default;

QcGridModel* RecordEditing::model(const QString& name) const
{
    return f.program().findChild<QcGridModel*>(name);
}

// ---------------------------------------------------------------------------------------------------------------
// State

QStringList RecordEditing::snapshot(int page) const
{
    auto* self = const_cast<RecordEditing*>(this);
    self->collectMemos();
    if (m_base.hooks.collect)
        m_base.hooks.collect();
    return f.recordState(page);
}

QStringList RecordEditing::recordState(int page) const
{
    if (m_layout && m_layout->writer && page == 0)
        return m_layout->writer->state(recordSource());
    if (m_layout && page == 0)
        return recordLayout::recordState(*m_layout, [this](const QString& name) { return model(name); });
    QStringList out;
    for (const QString& name : pageGridNames(page)) {
        if (auto* grid = model(name)) {
            out += savedFieldsOf(*grid);
            out += savedColumnsState(*grid);
        }
    }
    return out;
}

void RecordEditing::takeSnapshot()
{
    watchGrids();
    for (int p = 0; p < pageCount(); ++p) {
        if (!m_loaded.contains(p))
            m_loaded.insert(p, m_openCode.isEmpty() ? QStringList() : snapshot(p));
    }
    refreshMark();
}

void RecordEditing::pageSettled(int page)
{
    m_loaded.insert(page, snapshot(page));
    // The page shows what is stored now (read again, or saved by the form): a later save compares with that.
    if (m_loading == 0 && m_stamping && !m_openCode.isEmpty())
        takeStamp(m_openCode);
    refreshMark();
}

QList<int> RecordEditing::modifiedPages() const
{
    QList<int> out;
    if (m_openCode.isEmpty())
        return out;
    for (int p = 0; p < pageCount(); ++p) {
        if (snapshot(p) != m_loaded.value(p))
            out << p;
    }
    return out;
}

int RecordEditing::pageCount() const
{
    return m_pages.isEmpty() ? 1 : int(m_pages.size());
}

QStringList RecordEditing::pageGridNames(int page) const
{
    if (m_pages.isEmpty())
        return page == 0 ? f.savedGridNames() : QStringList();
    return page >= 0 && page < m_pages.size() ? m_pages[page].grids : QStringList();
}

QcGridModel* RecordEditing::listModel() const
{
    if (!m_base.definition.ownListGrid.isEmpty())
        return model(m_base.definition.ownListGrid);
    RecordList* list = m_base.list;
    return list ? &list->model() : nullptr;
}

void RecordEditing::watchGrids()
{
    // Every change of the record's grids is heard on their models, whoever makes it: a typed edit, a calculation, a
    // lookup, a dialog, a paste. A typed edit is told apart on the view, for the copy source only.
    QStringList names;
    if (m_layout) {
        for (const RecordDocument& d : m_layout->documents)
            names += d.sources;
    }
    for (int p = 0; p < pageCount(); ++p)
        names += pageGridNames(p);
    for (const QString& name : std::as_const(names)) {
        if (auto* m = model(name)) {
            connect(m, &QcGridModel::cellsChanged, this, &RecordEditing::markSoon, Qt::UniqueConnection);
            connect(m, &QcGridModel::structureChanged, this, &RecordEditing::markSoon, Qt::UniqueConnection);
        }
        if (auto* grid = f.program().findChild<QcGrid*>(name))
            connect(grid, &QcGrid::cellChanged, this, &RecordEditing::gridTyped, Qt::UniqueConnection);
    }
    limitGrids();
}

void RecordEditing::limitGrids()
{
    const RecordList* list = m_base.list;
    for (QcGrid* grid : f.program().findChildren<QcGrid*>()) {
        if ((list && (grid == list->grid || grid == list->period)) || grid == &m_base.saveDefinition ||
            m_limited.contains(grid))
            continue;
        m_limited << grid;
        // The grids outlive the form's own members, and this with them.
        grid->maxLength.addFallback([self = QPointer<RecordEditing>(this), grid](int col, int row) {
            return self ? self->savedLength(*grid, col, row) : 0;
        });
    }
}

int RecordEditing::savedLength(const QcGrid& grid, int col, int row)
{
    // The cell as the save documents name it: the column the grid says it is saved to, in the grid's table; a marked
    // cell by its hint, tag or column's header, in the table its grid's hint names (the grid's own table comes first:
    // a grid of rows whose table shares a column name with the record's) or the record's; any other cell by its tag or
    // its column's header in the grid's table, or by the field its hint names in the record's table (a cell a form
    // copies into the record's header).
    constexpr int kSaveMark = 100;
    const QcGridModel& g = *grid.model();
    if (col < 0 || row < 0 || col >= g.colCount() || row >= g.rowCount())
        return 0;
    const QString record = m_base.definition.table, cellHint = g.cellHint(col, row);
    const QString tag = CellTag_NameAt(g, col, row);
    const QString header = row >= g.fixedRows() ? g.columnHeaders().value(col) : QString();
    const QString saved = grid.savedColumn ? grid.savedColumn(col, row) : QString();
    QList<QPair<QString, QString>> places; // table, column
    if (!saved.isEmpty()) {
        places = {{g.hint(), saved}};
    } else if (g.cellTag(col, row) == kSaveMark) {
        const QString name = !cellHint.isEmpty() ? cellHint : !tag.isEmpty() ? tag : header;
        places = {{g.hint(), name}, {record, name}};
    } else {
        places = {{g.hint(), tag.isEmpty() ? header : tag}, {record, cellHint}};
    }
    for (const auto& [table, column] : std::as_const(places)) {
        if (table.isEmpty() || column.isEmpty())
            continue;
        auto lengths = m_columnLengths.find(table);
        if (lengths == m_columnLengths.end()) {
            QHash<QString, int> found;
            try {
                for (const qcdb::ColumnDef& c : f.database().columns(table))
                    if (c.maxLength() > 0)
                        found.insert(UpperAscii(c.name), c.maxLength());
            } catch (const qcdb::DbError&) {
                // Not a table of this database: nothing is saved there, and nothing is refused.
            }
            lengths = m_columnLengths.insert(table, found);
        }
        if (const int limit = lengths->value(UpperAscii(column), 0); limit > 0)
            return limit;
    }
    return 0;
}

void RecordEditing::gridTyped(int col, int row)
{
    auto* grid = qobject_cast<QcGrid*>(sender());
    const auto& ownReadings = m_base.hooks.readingCell;
    if (grid && (ownReadings ? ownReadings(*grid->model(), col, row) : isReadingCell(*grid->model(), col, row)))
        readingTyped();
}

void RecordEditing::bindMemo(QPlainTextEdit* memo, const QString& field)
{
    m_memos.append({memo, field});
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] {
        // A record being shown fills the memo and the field from the same value.
        if (m_loading == 0 && f.recordValue(field) != memo->toPlainText())
            f.setRecordValue(field, memo->toPlainText());
    });
}

void RecordEditing::hearMemo(QPlainTextEdit* memo)
{
    connect(memo, &QPlainTextEdit::textChanged, this, &RecordEditing::markSoon);
}

void RecordEditing::collectMemos()
{
    for (const auto& [memo, field] : std::as_const(m_memos)) {
        if (memo && f.recordValue(field) != memo->toPlainText())
            f.setRecordValue(field, memo->toPlainText());
    }
}

void RecordEditing::markSoon()
{
    if (m_loading > 0 || m_marking)
        return;
    if (!m_markTimer->isActive())
        m_markTimer->start();
}

void RecordEditing::showPendingMark()
{
    if (m_markTimer->isActive())
        refreshMark();
}

void RecordEditing::refreshMark()
{
    m_markTimer->stop();
    if (m_loading > 0)
        return;
    m_marking = true;
    auto done = qScopeGuard([this] { m_marking = false; });
    QcGridModel* list = listModel();
    if (!list)
        return;
    QcGridModel& b = *list;
    const bool modified = !modifiedPages().isEmpty();
    for (int r = 1; r < b.rowCount(); ++r) {
        const bool open =
            !m_openCode.isEmpty() && Grid_GetCellByCol(b, QStringLiteral("IN_CD"), r).trimmed() == m_openCode;
        if (b.changedMark(r) != (open && modified))
            b.setChangedMark(r, open && modified);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Load and save

void RecordEditing::load(const QString& code)
{
    // A copy: the caller may hand over the open code itself, which the load empties first.
    const QString inCd = code;
    ++m_loading;
    {
        auto done = qScopeGuard([this] { --m_loading; });
        m_loaded.clear(); // pages the form settles while it shows the record keep what it took
        if (inCd != m_newCode)
            forgetNew();
        f.recordClear();
        m_openCode.clear();
        m_stamp.reset();
        if (!inCd.trimmed().isEmpty()) {
            // What is stored is taken before the read the views show: a change another user stores between the two
            // is then one the next save stops at, never one it writes over.
            m_fetchedByBase = false;
            takeStamp(inCd);
            const qcdb::RowSet rs = f.recordFetch(inCd);
            if (m_stampByBase && !m_fetchedByBase) {
                // The form reads its record its own way: the table's read of one record tells nothing of it.
                m_ownFetch = true;
                m_stamp.reset();
            }
            if (!rs.isEmpty()) {
                m_showingCode = inCd;
                f.recordShow(rs);
                m_showingCode.clear();
                m_openCode = inCd;
                m_stampName = shownName();
                f.recordCalc();
            }
        }
        showCopySource();
    }
    takeSnapshot();
}

bool RecordEditing::storedValuesStand()
{
    // What a number or date cell holds may have come from outside the editor (an older record, a paste, a form's
    // own writing): a save never stores letters where a number belongs, nor an impossible day. The first such cell
    // is named with the same message its typing gets, and becomes current.
    // The list, its period and the save definition hold no field of the record.
    const QList<QcGrid*> grids = f.program().findChildren<QcGrid*>();
    for (QcGrid* grid : grids) {
        // The base's own list and period hold no record values (a form's own grid of those names does).
        const RecordList* list = m_base.list;
        if ((list && (grid == list->grid || grid == list->period)) || grid == &m_base.saveDefinition)
            continue;
        const QcGridModel& g = *grid->model();
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            for (int c = g.fixedCols(); c < g.colCount(); ++c) {
                const QString text = g.cellText(c, r);
                if (text.trimmed().isEmpty() || grid->cellFixed(c, r) || !grid->cellEditable(c, r))
                    continue;
                const QString why = grid->refusal(c, r, text);
                if (why.isEmpty())
                    continue;
                {
                    // The move sets off what the form does on a move (a row's recalculation, another row shown), whose
                    // own notices would come before this one: the refusal is the save's one message. A form may keep
                    // the cursor where it is (namingRefusedCell); the message names the cell all the same.
                    const MessageBox::QuietNotices quiet;
                    const QScopedValueRollback naming(namingForm, static_cast<const QObject*>(&f.program()));
                    grid->model()->setCurrentCell(c, r);
                }
                MessageBox::info(&f.program(), why);
                return false;
            }
        }
    }
    return true;
}

QString RecordEditing::save()
{
    f.commitEdits();
    if (m_base.hooks.collect)
        m_base.hooks.collect();
    if (!storedValuesStand() || !f.recordCanSave())
        return QStringLiteral("오류");
    const QString failed = QStringLiteral("에러");
    if (isNew())
        return saveNew() ? kSaved : failed;
    if (!m_pages.isEmpty()) {
        // Every page whose cells differ is saved through its own documents, all of them in one write.
        return savePages(modifiedPages()) ? kSaved : failed;
    }
    // The record and its changed rows in one write, when nothing differs nothing is written. Rows the part writes
    // though nothing was edited go anyway (every row of a part that sends them all, stored rows whose place moved).
    const GridLayout* rowsGrid = m_layout ? m_layout->rowsWrite() : nullptr;
    const bool rowsWrite = rowsGrid != nullptr;
    if (rowsWrite && modifiedPages().isEmpty() && model(rowsGrid->grid) &&
        recordRows::rowsToWrite(*rowsGrid, *model(rowsGrid->grid), m_rowMarks.value(rowsGrid->grid)).isEmpty())
        return kSaved;
    const std::optional<SaveResult> written = writeChecked(f.database(), false, [this] { return f.recordWrite(); });
    if (!written || !saveShown(*written))
        return failed;
    return saved();
}

bool RecordEditing::saveNew()
{
    // The record's row is made with the code it was shown with, and the record written over it, in one write: a
    // failure of either leaves nothing, and the record stays new with its edits. The write is checked as any other:
    // nothing was stored of the record when it was shown, so a record another user stored under its key meanwhile
    // stops it (never written over unseen), and the record is then that stored one.
    takeFreeCode();
    qcdb::WriteTransaction tx(f.database());
    bool said = false; // the failure was shown already by the part that met it
    const std::optional<SaveResult> written = writeChecked(f.database(), false, [&]() -> SaveResult {
        const qcdb::HandedRecordCode handed(m_openCode);
        if (!m_create()) {
            said = true;
            return SaveResult::notRun(QString());
        }
        if (!handed.taken())
            return SaveResult::notRun(QStringLiteral("신규 자료의 코드를 정하지 못했습니다."));
        if (m_pages.isEmpty())
            return f.recordWrite();
        QList<int> pages;
        for (int p = 0; p < pageCount(); ++p)
            pages << p;
        if (!savePages(pages)) {
            said = true;
            return SaveResult::notRun(QString());
        }
        return SaveResult::saved();
    });
    if (!written) {
        forgetNew(); // another user's record stands under its key: the next save is compared with that one
        return false;
    }
    if (said || !saveShown(*written))
        return false;
    tx.commit();
    if (!m_pages.isEmpty()) {
        forgetNew();
        takeStamp(m_openCode);
        return true;
    }
    forgetNew();
    saved();
    if (!m_openCode.isEmpty())
        takeStamp(m_openCode);
    return true;
}

void RecordEditing::takeFreeCode()
{
    // The code was drawn for this record alone; a record stored under it all the same (a counter set back behind the
    // stored codes, a database restored) is another lab's, never this one's to write over or to be shown instead of
    // the user's typing: the new record takes the next code and is stored as the new record it is.
    if (!m_stamp || m_stampCode != m_openCode || !isNew())
        return;
    const auto taken = [this](const QString& code) {
        const recordStamp::Stored now = storedNow(code);
        return now && !recordStamp::nothingStored(*now);
    };
    try {
        if (!taken(m_openCode))
            return;
        // A counter set back may be behind by many: the codes drawn on until one is free (a bound, in case none is).
        QString code;
        for (int tries = 0; tries < 1000 && (code.isEmpty() || taken(code)); ++tries)
            code = qcdb::newRecordCode(f.database(), f.program().MyProgramId,
                                       QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        if (code.isEmpty() || code == m_openCode || taken(code))
            return;
        if (RecordList* list = m_base.list) {
            QcGridModel& b = list->model();
            list->quietly([&] {
                for (int r = 1; r < b.rowCount(); ++r)
                    if (list->code(r).trimmed() == m_openCode)
                        Grid_SetCellByCol(b, QStringLiteral("IN_CD"), r, code);
            });
        }
        f.setRecordValue(QStringLiteral("IN_CD"), code);
        m_openCode = m_newCode = m_stampCode = code;
    } catch (const qcdb::DbError&) {
        // Not readable now: the checked write below meets the stored record and says so.
    }
}

QString RecordEditing::saved()
{
    RecordList* list = m_base.list; // none when the form keeps a list of its own, which it shows itself
    QString code = m_openCode;
    const bool rowsWrite = m_layout && m_layout->rowsWrite();
    if (rowsWrite && !m_base.definition.ownListGrid.isEmpty()) {
        // A day's rows: read again, so that new rows show the keys they got.
    } else if (list && list->byPeriod()) {
        // The row shows the record as stored, where it stands (the list keeps the order it was read in).
        QcGridModel& b = list->model();
        const qcdb::RowSet rs = f.recordFetch(m_openCode);
        for (int r = 1; r < b.rowCount(); ++r) {
            if (list->code(r).trimmed() == m_openCode)
                list->showRecord(r, rs);
        }
    } else {
        code = f.recordValue(QStringLiteral("IN_CD"));
        if (list) {
            QcGridModel& b = list->model();
            for (int r = 1; r < b.rowCount(); ++r) {
                if (list->code(r) != code)
                    continue;
                for (const QString& field : listFields())
                    Grid_SetCellByCol(b, field, r, f.recordValue(field));
            }
            list->quietly([&] { Grid_InsertByDate(b, f.recordValue(QStringLiteral("INSPT_DT")), code); });
        }
    }
    load(code);
    if (m_base.hooks.saved)
        m_base.hooks.saved();
    return kSaved;
}

bool RecordEditing::savePages(const QList<int>& pages)
{
    if (pages.isEmpty())
        return true;
    if (!storedValuesStand())
        return false;
    QList<std::function<SaveResult()>> saves;
    for (int p : pages)
        saves << [this, p] {
            const RecordPage* page = p >= 0 && p < m_pages.size() ? &m_pages[p] : nullptr;
            return page && page->save ? page->save() : SaveResult::notRun(QString());
        };
    m_savingPages = pages;
    std::optional<SaveResult> written;
    try {
        qcdb::QcDatabase& db = m_base.hooks.pageDatabase ? m_base.hooks.pageDatabase() : f.database();
        written = writeChecked(db, false, [&] { return saveResult::together(db, saves); });
    } catch (const qcdb::DbError& e) {
        written = SaveResult::notRun(e.text()); // the outside database cannot be reached: nothing was written
    }
    m_savingPages.clear();
    if (!written) {
        // Another user's change stopped it (said and answered): nothing was stored.
        refreshMark();
        return false;
    }
    const SaveResult& result = *written;
    if (MessageBox::saveFailure(&f.program(), result)) {
        // Nothing was stored: every page keeps its edits and its mark.
        refreshMark();
        return false;
    }
    {
        const QScopedValueRollback once(m_stamping, false);
        for (int p : pages) {
            if (p >= 0 && p < m_pages.size() && m_pages[p].saved)
                m_pages[p].saved();
            pageRowsStored(p);
            pageSettled(p);
        }
    }
    if (!m_openCode.isEmpty())
        takeStamp(m_openCode);
    return true;
}

recordStamp::Stored RecordEditing::storedNow(const QString& code)
{
    return m_base.hooks.stored ? m_base.hooks.stored(code) : recordStored(code);
}

void RecordEditing::takeStamp(const QString& code)
{
    m_stamp.reset();
    m_stampCode = code;
    m_stampByBase = false;
    try {
        if (const recordStamp::Stored stored = storedNow(code))
            m_stamp = recordStamp::of(*stored);
    } catch (const std::exception&) {
        // Not readable now: the record is written as it always was, without the comparison.
        m_stamp.reset();
    }
}

QString RecordEditing::shownName() const
{
    QStringList parts;
    for (const QString& field : {QStringLiteral("INSPT_DT"), QStringLiteral("LOTNO")}) {
        if (const QString value = f.recordValue(field).trimmed(); !value.isEmpty())
            parts << value;
    }
    return parts.isEmpty() ? m_openCode : parts.join(QStringLiteral(" / "));
}

std::optional<SaveResult> RecordEditing::writeChecked(qcdb::QcDatabase& db, bool deleting,
                                                      const std::function<SaveResult()>& write)
{
    // A write inside one that is checked already (the pages of a record saved together) is part of that one.
    if (!m_stamp || m_openCode.isEmpty() || m_stampCode != m_openCode || m_checking)
        return write();
    const QScopedValueRollback checking(m_checking, true);
    const QString code = m_openCode;
    const TFmProgram& p = f.program();
    const QString key =
        QStringList{m_base.definition.table, p.MyBuMunCode, p.MySubsiteCd, p.MyProductCd, code}.join(u'|');
    const recordStamp::Outcome out = recordStamp::writeIfUnchanged(
        db, key, *m_stamp, [this, &code] { return storedNow(code); }, write);
    if (out.fate == recordStamp::Fate::Written)
        return out.result;
    const QString name = m_stampName.isEmpty() ? code : m_stampName;
    if (out.fate == recordStamp::Fate::Gone && deleting)
        return SaveResult::saved(); // removed already: what the delete was for
    switch (storedChange::ask(&f.program(), out.fate, deleting, name)) {
    case storedChange::Answer::Reload:
        load(code);
        break;
    case storedChange::Answer::KeepMine:
        m_stamp = out.storedNow; // the user has seen that it changed: the next write goes over it
        break;
    case storedChange::Answer::Said:
        break;
    }
    return std::nullopt;
}

void RecordEditing::openedNew(const QString& code, std::function<bool()> create)
{
    m_newCode = code;
    m_create = std::move(create);
}

void RecordEditing::forgetNew()
{
    m_newCode.clear();
    m_create = {};
}

bool RecordEditing::insertAgain(SaveResult* result)
{
    if (m_insertFields.isEmpty())
        return false;
    *result = runInsert(m_insertFields);
    return true;
}

SaveResult RecordEditing::runInsert(const QList<QPair<QString, QString>>& fields)
{
    QcGridModel xml(&f.program());
    xml.setObjectName(QStringLiteral("XML_GR"));
    recordSave::fillInsertDocument(xml, fields);
    return runSave({QStringLiteral("XML_GR")}, true, false);
}

bool RecordEditing::saveShown(const SaveResult& result)
{
    if (result.ok())
        return true;
    MessageBox::info(&f.program(), saveResult::text(result));
    return false;
}

// The save of the record's table over the given grids, as every write of the record goes through it.
static void prepareSave(TTarvoSavexml& save, const TFmProgram& program, const QString& table, const QStringList& grids)
{
    save.GridList = grids;
    save.SpGridName = QStringLiteral("SP_GR");
    save.ProgCd = program.MyProgramId;
    save.ModuleCd = program.MyModuleCd;
    save.XmlFileName = table;
    save.TableName = table;
}

SaveResult RecordEditing::runSave(const QStringList& grids, bool insert, bool calc)
{
    TTarvoSavexml save;
    prepareSave(save, f.program(), m_base.definition.table, grids);
    if (insert)
        save.SaveInsert();
    else if (calc)
        save.SaveCalc();
    else
        save.SaveUpdate();
    return save.result();
}

SaveResult RecordEditing::runDelete(const QStringList& grids)
{
    TTarvoSavexml save;
    prepareSave(save, f.program(), m_base.definition.table, grids);
    save.SaveDelete();
    return save.result();
}

QString RecordEditing::copySource() const
{
    return m_openCode.isEmpty() ? QString() : f.recordValue(kCopySourceField).trimmed();
}

void RecordEditing::showCopySource()
{
    QLabel* label = m_base.copySourceLabel;
    const QString source = copySource();
    if (!label)
        return; // no tool bar to show it on
    if (source.isEmpty()) {
        label->clear();
        label->setVisible(false);
        return;
    }
    if (copySourceText) {
        label->setText(copySourceText(source));
    } else {
        const TFmProgram& p = f.program();
        const qcdb::RowSet rs =
            recordRead(f.database(), m_base.definition.table, p.MyBuMunCode, p.MySubsiteCd, p.MyProductCd, source);
        label->setText(copySourceCaption(rs.isEmpty() ? QString() : rs.text(0, "INSPT_DT"), source));
    }
    label->setVisible(true);
}

void RecordEditing::readingTyped()
{
    if (m_loading > 0 || copySource().isEmpty())
        return;
    f.setRecordValue(kCopySourceField, QString());
    showCopySource();
}

// ---------------------------------------------------------------------------------------------------------------
// A record laid out as data

void RecordEditing::setLayout(RecordLayout layout)
{
    m_layout = std::make_shared<RecordLayout>(std::move(layout));
}

void RecordEditing::layOutGrids()
{
    for (const GridLayout& g : m_layout->grids) {
        auto* grid = f.program().findChild<QcGrid*>(g.grid);
        if (!grid)
            continue;
        if (g.kind == GridKind::Header) {
            Grid_StdLook(*grid->model());
            recordLayout::layOutHeader(g, *grid->model());
            grid->fitHeightToRows();
        }
        if (g.kind == GridKind::Rows && g.rowsPart) {
            if (!g.rowsPart->laidOutByForm)
                recordLayout::layOutRows(g, *grid->model());
            const QString name = g.grid;
            connect(grid->model(), &QcGridModel::cellsChanged, this,
                    [this, name](int, int row) { markRows(name, row); });
            connect(grid->model(), &QcGridModel::structureChanged, this, [this, name] { markRows(name, -1); });
        }
        m_fields.insert(g.grid, FieldBehaviour::install(grid, g, &f.program(), m_layout));
    }
}

void RecordEditing::markRows(const QString& name, int row)
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = f.program().findChild<QcGrid*>(name);
    if (m_loading > 0 || !g || !grid)
        return;
    const recordRows::RowMarks& marks = m_rowMarks[name];
    const bool changed = row < 0 ? marks.markAll(*g, *grid->model()) : marks.mark(*g, *grid->model(), row);
    if (changed)
        grid->viewport()->update();
}

void RecordEditing::pageRowsStored(int page)
{
    // A page is saved without being read again: the rows it shows are what is stored, and what a later edit of them
    // is compared with.
    if (!m_layout)
        return;
    for (const QString& name : pageGridNames(page)) {
        const GridLayout* g = m_layout->grid(name);
        QcGridModel* grid = model(name);
        if (!g || g->kind != GridKind::Rows || !g->rowsPart || !grid)
            continue;
        m_rowMarks[name].take(*g, *grid);
        grid->clearChangedMarks();
    }
}

QString RecordEditing::rowsKey(const QString& key) const
{
    if (key == u"부문코드")
        return f.program().MyBuMunCode;
    if (key == u"SUBSITE_CD")
        return f.program().MySubsiteCd;
    if (key == u"PRODUCT_CD")
        return f.program().MyProductCd;
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind == GridKind::Header && g.field(key))
            return f.recordValue(key);
    }
    if (key == u"IN_CD")
        return m_openCode.isEmpty() ? m_showingCode : m_openCode;
    return f.recordValue(key);
}

RecordSource RecordEditing::recordSource() const
{
    return {[this](const QString& key) { return rowsKey(key); }, [this](const QString& name) { return model(name); }};
}

bool RecordEditing::deleteTickedRows(const QString& name)
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = f.program().findChild<QcGrid*>(name);
    if (!g || !g->rowsPart || !grid)
        return false;
    f.commitEdits();
    QcGridModel& m = *grid->model();
    const QList<int> rows = recordRows::ticked(*g, m);
    if (rows.isEmpty()) {
        if (!g->rowsPart->noneTicked.isEmpty())
            MessageBox::info(&f.program(), g->rowsPart->noneTicked, QStringLiteral("삭제"));
        return false;
    }
    const bool clean = modifiedPages().isEmpty();
    const bool rowsEdited = !changedRows(name).isEmpty();
    const QString table = m_base.definition.table;
    // Compared first, as a save is: rows another user changed since they were read are not deleted unseen.
    const std::optional<SaveResult> deleted = writeChecked(f.database(), true, [&] {
        return recordRows::deleteStored(
            f.database(), *g, m, rows, table, [this](const QString& key) { return rowsKey(key); }, XmlPath,
            table + QStringLiteral(".xml"));
    });
    if (!deleted || MessageBox::saveFailure(&f.program(), *deleted))
        return false;
    if (!m_openCode.isEmpty())
        takeStamp(m_openCode); // the rows this user removed are no other user's change
    recordRows::removeRows(m, rows, m_rowMarks[name], g->rowsPart->emptyRow, recordRows::firstRow(*g, m));
    markRows(name, -1);
    // A record that held no unsaved edit is as stored without the rows; one whose edits were all in its rows is when
    // none is left edited. An edit elsewhere (a header cell, the remarks) keeps it unsaved.
    if (clean || (rowsEdited && changedRows(name).isEmpty()))
        pageSettled(0);
    if (!g->rowsPart->deleted.isEmpty())
        MessageBox::info(&f.program(), g->rowsPart->deleted, QStringLiteral("삭제"));
    return true;
}

void RecordEditing::showRowsOf(const QString& name, const QString& code)
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = model(name);
    if (!g || !g->rowsPart || g->rowsPart->readProc.isEmpty() || !grid)
        return;
    recordRows::show(*g, *grid, recordRows::read(f.database(), *g, [this, code](const QString& key) {
        return key == u"IN_CD" ? code : rowsKey(key);
    }));
    rowsAllNew(name);
}

void RecordEditing::rowsAllNew(const QString& name)
{
    m_rowMarks[name].forget();
    markRows(name, -1);
}

QList<int> RecordEditing::changedRows(const QString& name) const
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = model(name);
    return g && grid ? m_rowMarks.value(name).changed(*g, *grid) : QList<int>();
}

QStringList RecordEditing::savedGridNames() const
{
    if (!m_layout)
        return QStringList();
    if (!m_layout->writer)
        return m_layout->savedGrids();
    // A record its own routine writes is every grid holding a saved field: their edits are the record's.
    QStringList out;
    for (const GridLayout& g : m_layout->grids) {
        if (std::any_of(g.fields.cbegin(), g.fields.cend(),
                        [](const FieldLayout& f) { return f.store == FieldStore::Saved; }))
            out << g.grid;
    }
    return out;
}

void RecordEditing::recordClear()
{
    if (!m_layout)
        return;
    const bool context = m_layout->contextFields;
    for (const GridLayout& g : m_layout->grids) {
        auto* grid = f.program().findChild<QcGrid*>(g.grid);
        if (!grid)
            continue;
        grid->cancelEdit();
        const TFmProgram& p = f.program();
        if (g.kind == GridKind::Header)
            recordLayout::clearHeader(g, *grid->model(), context ? p.MyBuMunCode : QString(),
                                      context ? p.MySubsiteCd : QString(), context ? p.MyProductCd : QString(),
                                      g.keepOnClear);
        if (g.kind == GridKind::Rows && g.rowsPart) {
            recordRows::clear(g, *grid->model());
            m_rowMarks[g.grid].forget();
        }
    }
}

void RecordEditing::recordShow(const qcdb::RowSet& record)
{
    if (!m_layout)
        return;
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind != GridKind::Header)
            continue;
        if (auto* grid = model(g.grid))
            recordLayout::showHeader(g, *grid, record);
    }
    // The rows after the header: they may be read by one of its fields.
    for (const GridLayout& g : m_layout->grids) {
        auto* grid = model(g.grid);
        if (g.kind != GridKind::Rows || !g.rowsPart || !grid)
            continue;
        recordRows::show(g, *grid,
                         g.rowsPart->readProc.isEmpty()
                             ? record
                             : recordRows::read(f.database(), g, [this](const QString& key) { return rowsKey(key); }));
    }
    recordLayout::showAcrossGrids(
        *m_layout, [this](const QString& name) { return model(name); }, record);
    // What the rows show now, their cells from other grids too, is what was read.
    for (const GridLayout& g : m_layout->grids) {
        auto* grid = model(g.grid);
        if (g.kind != GridKind::Rows || !g.rowsPart || !grid)
            continue;
        m_rowMarks[g.grid].take(g, *grid);
        grid->clearChangedMarks();
    }
}

QString RecordEditing::recordValue(const QString& field) const
{
    if (!m_layout)
        return QString();
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind != GridKind::Header || !g.field(field))
            continue;
        if (auto* grid = model(g.grid))
            return Grid_GetNamed(*grid, field);
    }
    QPoint at;
    if (const QcGridModel* grid = namedCellOf(field, at))
        return grid->cellText(at.x(), at.y());
    return QString();
}

QcGridModel* RecordEditing::namedCellOf(const QString& field, QPoint& at) const
{
    for (const GridLayout& g : m_layout->grids) {
        QcGridModel* grid = g.kind == GridKind::Rows && g.rowsPart && g.rowsPart->namedCells ? model(g.grid) : nullptr;
        if (grid && (at = recordRows::namedCell(g, *grid, field)).x() >= 0)
            return grid;
    }
    return nullptr;
}

void RecordEditing::setRecordValue(const QString& field, const QString& value)
{
    if (!m_layout)
        return;
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind != GridKind::Header || !g.field(field))
            continue;
        if (auto* grid = model(g.grid)) {
            Grid_SetNamed(*grid, field, value);
            return;
        }
    }
    QPoint at;
    if (QcGridModel* grid = namedCellOf(field, at))
        grid->setCellText(at.x(), at.y(), value);
}

QStringList RecordEditing::listFields() const
{
    if (m_layout && !m_layout->listFields.isEmpty())
        return m_layout->listFields;
    if (!m_base.definition.listFields.isEmpty())
        return m_base.definition.listFields;
    QStringList out;
    for (const char* field : kListFields)
        out << QString::fromLatin1(field);
    return out;
}

qcdb::RowSet RecordEditing::recordFetch(const QString& inCd)
{
    m_fetchedByBase = true;
    const TFmProgram& p = f.program();
    if (m_layout && !m_layout->readProc.isEmpty())
        return recordReadBy(f.database(), m_layout->readProc, p.MyBuMunCode, p.MySubsiteCd, p.MyProductCd, inCd);
    return recordRead(f.database(), m_base.definition.table, p.MyBuMunCode, p.MySubsiteCd, p.MyProductCd, inCd);
}

recordStamp::Stored RecordEditing::recordStored(const QString& code)
{
    const QString table = m_base.definition.table;
    const QString proc =
        m_layout && !m_layout->readProc.isEmpty() ? m_layout->readProc : table + QStringLiteral("_LST02_SP");
    if (m_ownFetch || table.isEmpty() || !qcdb::ProcRegistry::contains(proc))
        return std::nullopt;
    m_stampByBase = true;
    const TFmProgram& p = f.program();
    QList<qcdb::RowSet> out{recordReadBy(f.database(), proc, p.MyBuMunCode, p.MySubsiteCd, p.MyProductCd, code)};
    if (!m_layout)
        return out;
    // The rows by the keys the stored header gives them (not the screen's, which the user may have changed).
    const qcdb::RowSet header = out.first();
    const auto keyOf = [&](const QString& key) -> QString {
        if (key == u"부문코드")
            return p.MyBuMunCode;
        if (key == u"SUBSITE_CD")
            return p.MySubsiteCd;
        if (key == u"PRODUCT_CD")
            return p.MyProductCd;
        if (key == u"IN_CD")
            return code;
        return header.text(0, key);
    };
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind == GridKind::Rows && g.rowsPart && !g.rowsPart->readProc.isEmpty())
            out << recordRows::read(f.database(), g, keyOf);
    }
    return out;
}

SaveResult RecordEditing::recordWrite()
{
    if (m_layout && m_layout->writer)
        return m_layout->writer->write(f.database(), recordSource(), XmlPath);
    if (const GridLayout* rows = m_layout ? m_layout->rowsWrite() : nullptr)
        return recordRows::save(
            f.database(), *m_layout, [this](const QString& name) { return model(name); }, m_rowMarks.value(rows->grid),
            XmlPath, m_base.definition.table + QStringLiteral(".xml"));
    const QStringList saved = f.savedGridNames();
    if (!m_layout || !recordSave::calculated(*m_layout))
        return runSave(saved, false, false);
    // The documents beside the saved grids go as hidden grids of their own: one save, one procedure.
    const std::vector<std::unique_ptr<QcGridModel>> documents = recordSave::documents(*m_layout, saved, &f.program());
    QStringList grids = saved;
    for (const RecordDocument& d : m_layout->documents)
        grids << d.name;
    return runSave(grids, false, true);
}

bool RecordEditing::recordInsert(const QString& previousCode, QString* code)
{
    // One insert holds everything a new record starts with: a failure leaves nothing behind.
    const TFmProgram& p = f.program();
    QList<QPair<QString, QString>> fields = {{"PROG_CD", p.MyProgramId},    {"부문코드", p.MyBuMunCode},
                                             {"SUBSITE_CD", p.MySubsiteCd}, {"PRODUCT_CD", p.MyProductCd},
                                             {"IN_CD", previousCode},       {"V_DIV", "1"}};
    if (m_base.hooks.newRecordFields)
        fields += m_base.hooks.newRecordFields();
    // Kept for the first save of a record shown before it is stored: the same insert again.
    m_insertFields = fields;
    if (!saveShown(runInsert(fields)))
        return false;
    const QcGridModel& sp = *m_base.saveDefinition.model();
    for (int r = 0; r < sp.rowCount(); ++r) {
        if (Grid_GetCellByCol(sp, "WORK", r).contains("INSERT") && Grid_GetCellByCol(sp, "NAME", r) == "@RS_IN_CD")
            *code = Grid_GetCellByCol(sp, "VALUE", r).trimmed();
    }
    return true;
}

bool RecordEditing::recordPaste(const qcdb::RowSet& rs)
{
    // Readings belong to the material they were measured on: a record of another material is refused (a record
    // whose material is not chosen yet takes them).
    const QString sourceItem = rs.text(0, "ITEM_CD").trimmed();
    const QString openItem = f.recordValue(QStringLiteral("ITEM_CD")).trimmed();
    if (!sourceItem.isEmpty() && !openItem.isEmpty() && sourceItem != openItem) {
        MessageBox::info(&f.program(), QStringLiteral("자재가 다른 자료는 붙여넣을 수 없습니다"));
        return false;
    }
    for (const QString& field : f.pastedFields())
        f.setRecordValue(field, rs.indexOf(field) >= 0 ? rs.text(0, field) : QString());
    return true;
}

bool RecordEditing::isReadingCell(const QcGridModel& g, int col, int row) const
{
    QString field = g.cellHint(col, row);
    if (field.isEmpty())
        field = CellTag_NameAt(g, col, row);
    return !field.isEmpty() && f.pastedFields().contains(field);
}
