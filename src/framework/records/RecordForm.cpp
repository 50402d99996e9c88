#include "framework/records/RecordForm.h"

#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/RecordEditing.h"
#include "framework/records/RecordFormLook.h"
#include "framework/records/RecordList.h"
#include "framework/records/RecordPrint.h"
#include "framework/records/core/RecordDrafts.h"
#include "framework/records/core/RecordListRows.h"
#include "framework/records/core/RecordRead.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/WriteTransaction.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSaveCaption = QStringLiteral("자료저장");
const QString kOk = QStringLiteral("성공");

// The journal of records an earlier version made at 신규등록 and had not saved, of this computer and database; none
// without the folder.
QString draftJournal(qcdb::QcDatabase& db)
{
    return recordDrafts::journalPath(TempIniPath, db.connectionString());
}

} // namespace

using recordFormLook::paint;
using recordFormLook::toolButton;

// The form as its parts see it: each part is handed the one interface it declares, answered here from the form.
class RecordForm::Parts final : public RecordEditing::Form, public RecordPrint::Form
{
public:
    explicit Parts(RecordForm& form) : f(form) {}

    TFmProgram& program() const override { return f; }
    qcdb::QcDatabase& database() const override { return f.db(); }
    const RecordFormDef& definition() const override { return f.m_recordDef; }
    RecordList* list() const override { return f.m_list; }
    QLabel* copySourceLabel() const override { return f.copySourceLabel; }

    // The record's editing.
    QcGrid& saveDefinition() const override { return *f.SP_GR; }
    void listByPeriod(const PeriodList& period) override { f.listByPeriod(period); }
    QStringList savedGridNames() const override { return f.savedGridNames(); }
    void recordClear() override { f.recordClear(); }
    void recordShow(const qcdb::RowSet& record) override { f.recordShow(record); }
    qcdb::RowSet recordFetch(const QString& inCd) override { return f.recordFetch(inCd); }
    void recordCalc() override { f.recordCalc(); }
    void commitEdits() override { f.commitEdits(); }
    QString recordValue(const QString& field) const override { return f.recordValue(field); }
    void setRecordValue(const QString& field, const QString& value) override { f.setRecordValue(field, value); }
    QStringList recordState(int page) const override { return f.recordState(page); }
    bool recordCanSave() override { return f.recordCanSave(); }
    SaveResult recordWrite() override { return f.recordWrite(); }
    QStringList pastedFields() const override { return f.pastedFields(); }
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override
    {
        return f.recordPaste(sourceCode, source);
    }
    const RecordHooks& hooks() const override { return f.hooks; }

    // The print.
    Report& report() const override { return *f.frxReport1; }
    Report& batchReport() const override { return *f.Multi_frxReport; }
    PrintJob* externalJob() const override { return f.m_externalJob; }
    PrintJob* batchJob() const override { return f.m_batchJob; }
    // A caller that takes the filled definition itself tags the print button 100.
    bool hiddenPrint() const override { return f.Btn_Print1 && f.Btn_Print1->property("Tag").toInt() == 100; }
    QString copySource() const override { return f.copySource(); }
    bool printGuard() override { return f.printGuard(); }
    void openCurrentRecord() override { f.openCurrentRecord(); }
    // The base's print: a form's own Btn_Print1Click answers its own buttons only.
    void printFrom(QObject* sender) override { f.printRecord(sender); }
    void printBlankForm() override { f.BinPrintClick(); }
    QString reportFile() const override { return f.reportFile(); }
    void reportPrepare(Report& report) override { f.reportPrepare(report); }
    void reportFill(Report& report) override { f.reportFill(report); }

private:
    RecordForm& f;
};

std::function<void(Report&, QWidget*)> RecordForm::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};
std::function<QDate()> RecordForm::Today = [] { return QDate::currentDate(); };

RecordForm::RecordForm(const RecordFormDef& def, QWidget* parent)
    : TFmProgram(parent), frxReport1(std::make_unique<Report>()), Multi_frxReport(std::make_unique<Report>()),
      m_recordDef(def), m_parts(std::make_unique<Parts>(*this))
{
    buildUi();
    m_edit = new RecordEditing(*m_parts);
}

RecordForm::~RecordForm()
{
    // The parts go with the form: the views are destroyed after it, and nothing they do on the way out (an editor
    // writing its text back) may reach the parts' form that is gone.
    delete m_edit;
    delete m_print;
}

// The list whose rows carry the open record's mark, by their IN_CD: the form's own, or the base's; null when the form
// has neither (yet).
const QcGridModel* RecordForm::markedList() const
{
    if (!m_recordDef.ownListGrid.isEmpty())
        return findChild<QcGridModel*>(m_recordDef.ownListGrid);
    return m_list ? &m_list->model() : nullptr;
}

QcGrid* RecordForm::dayRecordList(const QString& name)
{
    auto* list = new QcGrid(name, this);
    recordList::layOutDayList(*list->model());
    list->setVisible(false);
    return list;
}

QVBoxLayout* RecordForm::bodyLayout() const
{
    return m_body;
}

QToolButton* RecordForm::addToolButton(const QString& name, const QString& caption)
{
    Q_ASSERT_X(m_toolBar, "RecordForm::addToolButton", "the form's definition asks for no tool bar");
    auto* tools = static_cast<QHBoxLayout*>(m_toolBar->layout());
    QToolButton* b = toolButton(m_toolBar, name, caption);
    // A longer caption widens its button rather than being cut off.
    b->setFixedWidth(qMax(b->width(), b->fontMetrics().horizontalAdvance(caption) + 12));
    tools->insertWidget(
        tools->indexOf(m_toolBar->findChild<QToolButton*>(QStringLiteral("Btn_Print2"))) + 1 + m_ownButtons++, b);
    return b;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void RecordForm::buildUi()
{
    resize(1036, 780);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    paint(Panel1);
    outer->addWidget(Panel1, 1);
    m_body = new QVBoxLayout(Panel1);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    if (m_recordDef.toolBar)
        layOutToolBar();

    SP_GR = new QcGrid("SP_GR", Panel1);
    SP_GR->setVisible(false);

    if (m_recordDef.ownListGrid.isEmpty())
        layOutList(outer);
    m_print = new RecordPrint(*m_parts);
    PopupMenu1 = m_print->menu;
    SendPrintItem = m_print->externalItem;
    BinPrintItem = m_print->blankItem;
}

void RecordForm::layOutToolBar()
{
    Shader1 = m_toolBar = new QWidget(Panel1);
    Shader1->setObjectName("Shader1");
    Shader1->setFixedHeight(40);
    paint(Shader1);
    auto* tools = new QHBoxLayout(Shader1);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    QToolButton* add = toolButton(Shader1, "Btn_Add", "신규등록");
    QToolButton* save = toolButton(Shader1, "Btn_Save", "저장");
    QToolButton* print1 = toolButton(Shader1, "Btn_Print1", "내부");
    QToolButton* print2 = toolButton(Shader1, "Btn_Print2", "외부");
    QToolButton* cfg = toolButton(Shader1, "Btn_cfg", "환경설정");
    QToolButton* close = toolButton(Shader1, "Btn_Close", "닫기");
    QToolButton* reference = toolButton(Shader1, "SpeedButton1", "참고자료");
    reference->setVisible(false);
    for (QToolButton* b : {add, save, print1, print2, cfg, close, reference})
        tools->addWidget(b);
    tools->addStretch(1);
    copySourceLabel = new QLabel(Shader1);
    copySourceLabel->setObjectName(QStringLiteral("CopySource"));
    copySourceLabel->setStyleSheet(QStringLiteral("color: blue;"));
    copySourceLabel->setVisible(false);
    tools->addWidget(copySourceLabel);
    tools->addSpacing(8);
    m_body->addWidget(Shader1);
    Btn_Add = add;
    Btn_Save = save;
    Btn_Print1 = print1;
    Btn_Print2 = print2;
    Btn_cfg = cfg;
    Btn_Close = close;
    SpeedButton1 = reference;

    connect(add, &QToolButton::clicked, this, [this] { Btn_AddClick(); });
    connect(save, &QToolButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(cfg, &QToolButton::clicked, this, [this] {
        if (hooks.settings)
            hooks.settings();
    });
    connect(close, &QToolButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(reference, &QToolButton::clicked, this, [this] {
        if (hooks.reference)
            hooks.reference();
    });
    print1->setProperty("Tag", 0);
    connect(print1, &QToolButton::clicked, this, [this, print1] { Btn_Print1Click(print1); });
    connect(print2, &QToolButton::clicked, this, [this] { Btn_Print2Click(); });
}

void RecordForm::layOutList(QHBoxLayout* outer)
{
    // The record list on the right edge.
    m_list = new RecordList(*this, m_recordDef, [this]() -> qcdb::QcDatabase& { return db(); });
    AdvToolPanelTab1 = m_list->tab;
    AdvToolPanel1 = m_list->panel;
    Shader2 = m_list->tools;
    Btn_Delete = m_list->deleteButton;
    Check_Print = m_list->batchPrint;
    PRE_LOAD = m_list->previous;
    NEXT_LOAD = m_list->next;
    b_gr = m_list->grid;
    outer->addWidget(AdvToolPanel1);
    outer->addWidget(AdvToolPanelTab1);
    m_list->rowChanging = [this](int oldRow, int newRow) {
        bool ok = true;
        guarded([&] { ok = b_grRowChanging(oldRow, newRow); });
        return ok;
    };
    PopupMenu2 = m_list->menu;
    MenuItem1 = m_list->copyItem;
    PasteItem = m_list->pasteItem;

    connect(m_list->deleteButton, &QToolButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(m_list->previous, &QToolButton::clicked, this, [this] { PRE_LOADClick(-1); });
    connect(m_list->next, &QToolButton::clicked, this, [this] { PRE_LOADClick(1); });
    connect(m_list->batchPrint, &QToolButton::clicked, this, [this] { Check_PrintClick(); });
    connect(m_list->copyItem, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(m_list->pasteItem, &QAction::triggered, this, [this] { N2Click(); });
}

void RecordForm::listByPeriod(const PeriodList& period)
{
    m_list->listByPeriod(
        period, m_body, m_toolBar ? m_body->indexOf(m_toolBar) + 1 : 0,
        [this] {
            bool ok = false;
            guarded([&] { ok = leaveRecord(); });
            return ok;
        },
        [this] {
            guarded([this] {
                List_Load(QString(), QString(), QString(), QString(), QString());
                Edit_Enable(!listCode(1).isEmpty());
                openCurrentRecord();
            });
        });
    in_t_gr = m_list->period;
    PCalendar1 = m_list->calendar;
}

void RecordForm::firstShown()
{
    if (m_list) {
        m_list->setup();
        setupSaveDefinition(m_recordDef.table, *SP_GR->model(), m_recordDef.insertProc);
    }
    // Records an earlier version wrote at 신규등록 and noted, that its program ended before saving: one still as it
    // was made goes; one saved since (here or by another user) stays. A failure leaves the note for the next opening,
    // without a word. (신규등록 writes nothing now before the first save.)
    auto dropLeftDrafts = [this] {
        try {
            const QString journal = draftJournal(db());
            for (const recordDrafts::Draft& d : recordDrafts::of(journal, MyProgramId)) {
                if (recordDrafts::dropUnsaved(db(), d, [&] { return listedRecord(d.code); }) !=
                    recordDrafts::Fate::Failed)
                    recordDrafts::forget(journal, d.table, d.code);
            }
        } catch (const qcdb::DbError&) {
        }
    };
    // A form with its own list lists its records in formSetup(): what a program that ended left behind goes first.
    if (!m_list)
        dropLeftDrafts();
    formSetup();
    m_edit->watchGrids();
    if (!m_list)
        return; // the form has listed and opened its records in formSetup()
    dropLeftDrafts();
    m_list->readPin(key());
    const QString code = Hint.contains("IN_CD:") ? Hint.mid(Hint.indexOf(':') + 1) : QString();
    List_Load(QString(), code, QStringLiteral("=NEXT"), QString(), QString());
    if (listCount() == 0) {
        Record_Load(QString());
        Edit_Enable(false);
        return;
    }
    Edit_Enable(true);
    openCurrentRecord();
}

// ---------------------------------------------------------------------------------------------------------------
// List

bool RecordForm::currentRowMarked() const
{
    // A change heard but not shown yet is shown first: the answer is the mark the user is about to see.
    m_edit->showPendingMark();
    const QString open = openCode();
    const QcGridModel* b = markedList();
    if (open.isEmpty() || !b)
        return false;
    for (int r = 1; r < b->rowCount(); ++r) {
        if (Grid_GetCellByCol(*b, QStringLiteral("IN_CD"), r).trimmed() == open)
            return b->changedMark(r);
    }
    return false;
}

void RecordForm::List_Load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                           const QString& itemCd)
{
    if (m_list)
        m_list->load(insptDt, inCd, work, lotNo, itemCd);
}

void RecordForm::openCurrentRecord()
{
    const QcGridModel* list = markedList();
    const int row = list ? list->currentRow() : -1;
    Record_Load(row >= 1 ? Grid_GetCellByCol(*list, QStringLiteral("IN_CD"), row).trimmed() : QString());
}

qcdb::RowSet RecordForm::listedRecord(const QString& code)
{
    if (m_list && m_list->byPeriod())
        return recordFetch(code);
    return recordRead(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd, code);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void RecordForm::Edit_Enable(bool on)
{
    if (m_list)
        m_list->grid->setEnabled(on);
    editEnable(on);
}

void RecordForm::Record_Load(const QString& code)
{
    if (!m_edit->newCode().isEmpty()) {
        // The record 신규등록 shows is stored nowhere: shown again it is made afresh, and left it goes from the list.
        if (code == m_edit->newCode()) {
            makeNewRecord(m_newPrevious, code, false, true);
            return;
        }
        dropNewRecord();
    }
    m_edit->load(code);
}

void RecordForm::dropNewRecord()
{
    const QString code = m_edit->newCode();
    m_edit->forgetNew();
    if (!m_list || code.isEmpty())
        return;
    m_list->quietly([&] {
        QcGridModel& b = m_list->model();
        if (const int row = recordList::rowOf(b, code); row >= 1) {
            recordList::removeRecordRow(b, row);
            m_list->setCount(dataRowCount());
        }
    });
    if (hooks.newRecordDropped)
        hooks.newRecordDropped();
}

bool RecordForm::showNewRecord(const QString& previous, const QString& code, bool listIt)
{
    return makeNewRecord(previous, code, listIt, false);
}

bool RecordForm::makeNewRecord(const QString& previous, const QString& code, bool listIt, bool again)
{
    // The record is made, listed and shown inside a write that is never committed: the views show it as its insert
    // makes it (its defaults, what it takes over from the record before), while the database keeps nothing of it.
    // Its first save makes it again, with the same code, in the write that stores it.
    {
        qcdb::WriteTransaction tx(db());
        {
            const qcdb::HandedRecordCode handed(code);
            // Shown again (its edits dropped), it is made by the insert that made it, with what the user answered
            // then (a form's insert may ask first).
            SaveResult inserted;
            if (again && m_edit->insertAgain(&inserted)) {
                if (MessageBox::saveFailure(this, inserted))
                    return false;
            } else {
                m_edit->forgetInsert();
                QString made;
                if (!recordInsert(previous, &made))
                    return false; // said by the insert
            }
            if (!handed.taken()) {
                MessageBox::info(this, QStringLiteral("신규 자료의 코드를 정하지 못했습니다."));
                return false;
            }
        }
        if (listIt && m_list) {
            m_list->quietly([&] {
                QcGridModel& b = m_list->model();
                const int row = recordList::addRecordRow(b);
                m_list->showRecord(row, listedRecord(code));
                m_list->setCount(dataRowCount());
                // The highlight moves with it: a row chosen before (the record saved last) is no longer chosen, so
                // that a 삭제 takes the new record alone.
                m_list->setCurrentRow(row);
            });
        }
        m_edit->load(code);
        tx.rollback();
    }
    // Nothing of it is stored: that is what its first save is compared with.
    m_edit->storedSettled();
    m_newPrevious = previous;
    m_edit->openedNew(code, [this, previous] { return recordCreate(previous); });
    m_edit->refreshMark();
    return true;
}

QString RecordForm::drawRecordCode()
{
    return qcdb::newRecordCode(db(), MyProgramId, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

bool RecordForm::recordInsert(const QString& previousCode, QString* code)
{
    return hooks.insert ? hooks.insert(previousCode, code) : tableInsert(previousCode, code);
}

bool RecordForm::recordCreate(const QString& previousCode)
{
    if (hooks.create)
        return hooks.create(previousCode);
    SaveResult inserted;
    if (m_edit->insertAgain(&inserted))
        return !MessageBox::saveFailure(this, inserted);
    QString code;
    return recordInsert(previousCode, &code);
}

void RecordForm::Record_Calc()
{
    recordCalc();
    m_edit->refreshMark();
}

void RecordForm::Record_Save(QString& status)
{
    status = m_edit->save();
}

int RecordForm::askSaveChanges(const QString& text)
{
    m_edit->setSaveFailed(false);
    QString status;
    if (m_edit->saveOnLeave) {
        for (;;) {
            Record_Save(status);
            if (status == kOk)
                return MessageBox::Yes;
            const int again = MessageBox::askYesNoCancel(this, QStringLiteral("다시 저장하시겠습니까?"), kSaveCaption,
                                                         MessageBox::Cancel);
            if (!isModified())
                return MessageBox::No; // the stored record was read again over the edits: nothing is left to save
            if (again == MessageBox::Yes)
                continue;
            m_edit->setSaveFailed(again == MessageBox::Cancel);
            return again;
        }
    }
    const int answer = MessageBox::askYesNoCancel(this, text, kSaveCaption);
    if (answer != MessageBox::Yes)
        return answer;
    Record_Save(status);
    if (status != kOk && !isModified())
        return MessageBox::No; // the stored record was read again over the edits: nothing is left to save
    m_edit->setSaveFailed(status != kOk);
    return status != kOk ? MessageBox::Cancel : MessageBox::Yes;
}

bool RecordForm::leaveRecord()
{
    return !isModified() || askSaveChanges(unsavedChangesQuestion()) != MessageBox::Cancel;
}

bool RecordForm::dayChangeAllowed(QWidget* parent, const DayEdits& edits)
{
    if (!edits.modified || !edits.modified())
        return true;
    const int answer = MessageBox::askYesNoCancel(parent, unsavedChangesQuestion(), kSaveCaption);
    if (answer == MessageBox::Cancel)
        return false;
    if (answer == MessageBox::Yes)
        return edits.save && edits.save();
    return true;
}

bool RecordForm::changeDay(const std::function<void()>& load)
{
    commitEdits();
    if (m_edit->saveOnLeave) {
        if (isModified() && askSaveChanges(unsavedChangesQuestion()) == MessageBox::Cancel)
            return false;
    } else if (!dayChangeAllowed(this, {[this] { return isModified(); },
                                        [this] {
                                            QString status;
                                            Record_Save(status);
                                            return status == kOk;
                                        }})) {
        return false;
    }
    load();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Handlers

void RecordForm::Btn_AddClick()
{
    if (hooks.add)
        hooks.add();
    else
        addNewRecord();
}

void RecordForm::addNewRecord()
{
    guarded([this] {
        if (!leaveRecord())
            return;
        // A new record left unsaved (untouched, or its edits declined) goes before the next one is made.
        if (m_edit->isNew())
            dropNewRecord();
        Edit_Enable(true);
        // The new record follows the listed one the user stands on (none without the base's list).
        const int current = m_list ? m_list->model().currentRow() : -1;
        const QString previous = current >= 1 ? listCode(current) : QString();
        // Its code is drawn now, so that no other client is given it; its row is written by its first save, so that
        // no other client lists a record nobody saved, and a program that ends before leaves nothing behind.
        if (!showNewRecord(previous, drawRecordCode(), true)) {
            if (listCode(1).isEmpty())
                Edit_Enable(false);
            return;
        }
        newRecordShown();
    });
}

void RecordForm::Btn_SaveClick()
{
    if (hooks.save)
        hooks.save();
    else
        saveOpenRecord();
}

void RecordForm::saveOpenRecord()
{
    guarded([this] {
        QString status;
        Record_Save(status);
    });
}

void RecordForm::Btn_DeleteClick()
{
    if (hooks.remove)
        return hooks.remove();
    guarded([this] {
        if (listCode(1).isEmpty())
            return; // nothing listed (or no list of the base's), nothing to delete
        QcGridModel& b = m_list->model();
        if (b.currentRow() >= 1 && m_deleteCheck && !m_deleteCheck(listCode(b.currentRow())))
            return;
        if (MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) !=
            MessageBox::Yes)
            return;
        bool stopped = false; // by another user's change of the open record, said and answered
        int removed = 0;
        const recordList::DeletedRows deleted = recordList::deleteChosen(b, [&](const QString& code) {
            if (code == m_edit->newCode()) {
                ++removed;
                return true; // never stored: it only leaves the list
            }
            QString error;
            auto remove = [&] {
                const int rv =
                    recordDelete(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd, code, &error);
                return rv == 0 ? SaveResult::saved() : SaveResult::refused(rv, error);
            };
            // The open record is deleted only as it was read; another listed record as it stands.
            const std::optional<SaveResult> result =
                code == openCode() ? m_edit->writeChecked(db(), true, remove) : std::optional<SaveResult>(remove());
            if (!result) {
                stopped = true;
                return false;
            }
            if (result->ok()) {
                ++removed;
                return true;
            }
            MessageBox::info(this, error.isEmpty() ? QStringLiteral("삭제가 안되었습니다") : error);
            return false;
        });
        if (stopped && removed == 0) {
            b.clearRowSelection();
            return; // nothing was deleted: the record stays as the answer left it
        }
        List_Load(Grid_GetCellByCol(b, "INSPT_DT", deleted.readFrom), listCode(deleted.readFrom),
                  QStringLiteral("=NEXT"), QString(), QString());
        if (listCode(1).isEmpty())
            Edit_Enable(false);
        for (int r = 1; r < b.rowCount() && !deleted.below.isEmpty(); ++r) {
            if (listCode(r) == deleted.below) {
                setListCurrentRow(r);
                break;
            }
        }
        openCurrentRecord();
    });
}

void RecordForm::PRE_LOADClick(int direction)
{
    guarded([this, direction] {
        if (!m_list)
            return; // the form keeps a list of its own
        if (!leaveRecord())
            return;
        QcGridModel& b = m_list->model();
        const int ref = direction > 0 ? b.rowCount() - 1 : 1;
        List_Load(Grid_GetCellByCol(b, "INSPT_DT", ref), listCode(ref),
                  direction > 0 ? QStringLiteral("NEXT") : QStringLiteral("PRE"), QString(), QString());
        openCurrentRecord();
    });
}

bool RecordForm::b_grRowChanging(int, int newRow)
{
    if (!m_list)
        return true;
    QcGridModel& b = m_list->model();
    const QString target = newRow >= 1 && newRow < b.rowCount() ? listCode(newRow) : QString();
    if (!leaveRecord())
        return false;
    if (m_edit->isNew())
        dropNewRecord(); // left unsaved: the chosen record is found again below, by its code
    if (!target.isEmpty() && listCode(newRow) != target) {
        // Saving the record left moved it in the list: the chosen record is found again by its code, and the list
        // is moved there here rather than to the row number asked for.
        for (int r = 1; r < b.rowCount(); ++r) {
            if (listCode(r) == target)
                setListCurrentRow(r);
        }
        Record_Load(target);
        return false;
    }
    if (!target.isEmpty())
        Record_Load(target);
    return true;
}

void RecordForm::MenuItem1Click()
{
    if (m_list)
        recordList::markCopySource(m_list->model());
}

void RecordForm::N2Click()
{
    guarded([this] {
        if (!m_list)
            return; // the form keeps a list of its own
        QcGridModel& b = m_list->model();
        const int source = recordList::takeCopySource(b);
        if (source < 0) {
            MessageBox::info(this, m_recordDef.noCopySourceText);
            return;
        }
        if (source == b.currentRow() || openCode().isEmpty())
            return;
        const QString sourceCode = listCode(source);
        const qcdb::RowSet rs = listedRecord(sourceCode);
        if (rs.isEmpty() || !recordPaste(sourceCode, rs))
            return;
        setRecordValue(kCopySourceField, sourceCode);
        recordCalc();
        m_edit->showCopySource();
        m_edit->refreshMark();
    });
}

void RecordForm::Btn_CloseClick()
{
    close();
}

// ---------------------------------------------------------------------------------------------------------------
// Tabs and closing

void RecordForm::MyFormNotvisible()
{
    slideIn();
}

void RecordForm::MyFormCurrenDataLoad()
{
    guarded([this] {
        commitEdits();
        // A new day from the opener is a day change like any other: unsaved edits are asked about first.
        if (const QString day = hooks.dayHandedOver ? hooks.dayHandedOver() : QString(); !day.isEmpty()) {
            changeDay([this, day] {
                if (hooks.loadDay)
                    hooks.loadDay(day);
            });
            return;
        }
        // A tab return never reads the record over unsaved edits: any saved cell that differs from what was loaded
        // is an edit, whether typed, calculated or looked up, and stays as it is. Only a record without edits is
        // read again, and what that read brings becomes what was loaded.
        if (isModified())
            return;
        formActivated();
        openCurrentRecord();
    });
}

bool RecordForm::MyFormCanClose()
{
    commitEdits();
    if (!isModified())
        return true;
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(unsavedChangesQuestion(MyTitle));
        if (answer == MessageBox::No)
            openCurrentRecord();
        result = answer != MessageBox::Cancel;
    });
    return result;
}

bool RecordForm::closeQuery()
{
    Hint.clear();
    commitEdits();
    if (!isModified())
        return true;
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(unsavedChangesQuestion(MyTitle));
        if (m_edit->lastSaveFailed())
            Hint = QStringLiteral("종료못함");
        result = answer != MessageBox::Cancel;
    });
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

bool RecordForm::printGuard()
{
    if (!isModified() && !m_edit->isNew())
        return true;
    const int answer = askSaveChanges(unsavedChangesQuestion());
    if (answer == MessageBox::Cancel)
        return false;
    if (answer == MessageBox::No)
        openCurrentRecord();
    // A new record not saved has nothing stored to print.
    return !m_edit->isNew();
}

void RecordForm::Btn_Print1Click(QObject* sender)
{
    if (hooks.print)
        hooks.print(sender);
    else
        printRecord(sender);
}

void RecordForm::printRecord(QObject* sender)
{
    guarded([this, sender] { m_print->print(sender); });
}

void RecordForm::Btn_Print2Click()
{
    if (hooks.printExternal)
        hooks.printExternal();
    else
        externalPrint([this] { printRecord(Btn_Print2); });
}

void RecordForm::externalPrint(const std::function<void()>& print)
{
    guarded([this, &print] { m_print->printExternal(print); });
}

void RecordForm::BinPrintClick()
{
    if (hooks.printBlank)
        hooks.printBlank();
    else
        printBlankReport();
}

void RecordForm::printBlankReport()
{
    m_print->printBlank();
}

void RecordForm::Check_PrintClick()
{
    if (!m_list)
        return;
    guarded([this] { m_print->printBatch(); });
}

QString RecordForm::reportFile() const
{
    return m_recordDef.reportFile;
}

// ---------------------------------------------------------------------------------------------------------------
// The record's editing, and the layout's answers to the hooks

void RecordForm::setLayout(RecordLayout layout)
{
    m_edit->setLayout(std::move(layout));
}

void RecordForm::setDeleteCheck(std::function<bool(const QString&)> check)
{
    m_deleteCheck = std::move(check);
}

void RecordForm::setCopySourceText(std::function<QString(const QString&)> text)
{
    m_edit->copySourceText = std::move(text);
}
