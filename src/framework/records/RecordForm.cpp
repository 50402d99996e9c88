/*
 * Joins the tool bar, the record list, the editing part and the print part into one form. Clicks
 * reach the handlers here, which run a hook where one is set or else pass the step to the part
 * that does the work, and the parts call back through the Parts adapter. The constructor builds
 * the views before the parts that are handed them; firstShown() then runs the form's own setup
 * before the grids are watched and a record is opened. Steps that would leave edits behind ask
 * first, and a Cancel stops them.
 */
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
#include "framework/records/RecordToolBar.h"
#include "framework/records/core/RecordListRows.h"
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
// Compared with the status that m_edit->save() answers. Any other text counts as a failed save, so
// this has to stay equal to the text save() gives on success.
const QString kOk = QStringLiteral("성공");

} // namespace

// The form as its parts see it: each part is handed the one interface it declares, answered here from the form.
class RecordForm::Parts final : public RecordEditing::Form, public RecordPrint::Form
{
public:
    // Only keeps the reference: it runs from the form's initializer list, before buildUi() has
    // made the buttons, the grids and the list.
    explicit Parts(RecordForm& form) : f(form) {}

    TFmProgram& program() const override { return f; }
    qcdb::QcDatabase& database() const override { return f.db(); }
    int askSaveChanges(const QString& text) override { return f.askSaveChanges(text); }

    // The record's editing: the form's hooks.
    QStringList savedGridNames() const override { return f.savedGridNames(); }
    void recordClear() override { f.recordClear(); }
    void recordShow(const qcdb::RowSet& record) override { f.recordShow(record); }
    qcdb::RowSet recordFetch(const QString& inCd) override { return f.recordFetch(inCd); }
    // The bare recalculation, not Record_Calc(): the editing part refreshes the mark itself, as
    // pasteCopySource() does after its last change.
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
    void Edit_Enable(bool on) override { f.Edit_Enable(on); }
    void newRecordShown() override { f.newRecordShown(); }

    // The print. A caller that takes the filled definition itself tags the print button 100.
    bool hiddenPrint() const override { return f.Btn_Print1 && f.Btn_Print1->property("Tag").toInt() == 100; }
    QString reportFile() const override { return f.reportFile(); }
    void reportPrepare(Report& report) override { f.reportPrepare(report); }
    void reportFill(Report& report) override { f.reportFill(report); }

private:
    RecordForm& f;
};

// One assignable function shared by all record forms: assigning another replaces the preview for
// each of them at once.
std::function<void(Report&, QWidget*)> RecordForm::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};
// Asks for the date at each call instead of keeping it, so a program left open past midnight gets
// the new day.
std::function<QDate()> RecordForm::Today = [] { return QDate::currentDate(); };

RecordForm::RecordForm(const RecordFormDef& def, QWidget* parent)
    : TFmProgram(parent), frxReport1(std::make_unique<Report>()), Multi_frxReport(std::make_unique<Report>()),
      m_recordDef(def), m_parts(std::make_unique<Parts>(*this))
{
    // Has to come before the parts are made: the editing part is handed *SP_GR, which buildUi()
    // creates, with the list and the copy-source label, which are null when the definition asks
    // for no list or no tool bar.
    buildUi();
    m_edit =
        new RecordEditing(*m_parts, {m_recordDef, hooks, m_list, *SP_GR, m_toolBar ? m_toolBar->copySource : nullptr});
    // Made second because it is handed the editing part by reference.
    m_print = new RecordPrint(*m_parts, *m_edit, frxReport1, Multi_frxReport);
    PopupMenu1 = m_print->menu;
    SendPrintItem = m_print->externalItem;
    BinPrintItem = m_print->blankItem;
}

RecordForm::~RecordForm()
{
    // The parts go with the form: the views are destroyed after it, and nothing they do on the way out (an editor
    // writing its text back) may reach the parts' form that is gone.
    delete m_edit;
    delete m_print;
}

// Makes a grid laid out as a day's record list for a form that keeps its own. The form is passed
// as its parent, and it stays hidden unless the caller shows it.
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
    // The assertion is compiled out of release builds, so callers must keep to forms whose
    // definition sets toolBar.
    Q_ASSERT_X(m_toolBar, "RecordForm::addToolButton", "the form's definition asks for no tool bar");
    return m_toolBar->addOwnButton(name, caption);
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
    recordFormLook::paint(Panel1);
    // Stretch 1 gives this panel the spare width; the list panel and its tab are added to its
    // right without a stretch.
    outer->addWidget(Panel1, 1);
    m_body = new QVBoxLayout(Panel1);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    if (m_recordDef.toolBar)
        layOutToolBar();

    // Made even without a tool bar or a list, because the editing part takes it by reference. It
    // is never shown here; firstShown() passes its model to setupSaveDefinition().
    SP_GR = new QcGrid("SP_GR", Panel1);
    SP_GR->setVisible(false);

    // A definition that names its own list grid gets no RecordList: m_list stays null, which is
    // why later steps test it.
    if (m_recordDef.ownListGrid.isEmpty())
        layOutList(outer);
}

void RecordForm::layOutToolBar()
{
    auto* bar = new RecordToolBar(Panel1);
    Shader1 = m_toolBar = bar;
    m_body->addWidget(bar);
    // Without a tool bar none of these names is assigned, hence the test of Btn_Print1 in
    // Parts::hiddenPrint().
    Btn_Add = bar->add;
    Btn_Save = bar->save;
    Btn_Print1 = bar->print1;
    Btn_Print2 = bar->print2;
    Btn_cfg = bar->cfg;
    Btn_Close = bar->close;
    SpeedButton1 = bar->reference;
    copySourceLabel = bar->copySource;

    connect(bar->add, &QToolButton::clicked, this, [this] { Btn_AddClick(); });
    connect(bar->save, &QToolButton::clicked, this, [this] { Btn_SaveClick(); });
    // Settings and reference have no step of the base's to fall back on: without a hook the click
    // does nothing.
    connect(bar->cfg, &QToolButton::clicked, this, [this] {
        if (hooks.settings)
            hooks.settings();
    });
    connect(bar->close, &QToolButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(bar->reference, &QToolButton::clicked, this, [this] {
        if (hooks.reference)
            hooks.reference();
    });
    connect(bar->print1, &QToolButton::clicked, this, [this, bar] { Btn_Print1Click(bar->print1); });
    connect(bar->print2, &QToolButton::clicked, this, [this] { Btn_Print2Click(); });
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
    // The answer starts as true, so if guarded() returns before one is assigned, the list is told
    // that the row may change. The leave question in listByPeriod() starts from false instead.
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
    // The period controls go right below the tool bar: with the bar at index 0 of m_body the
    // position is 1, and without a bar it is 0.
    m_list->listByPeriod(
        period, m_body, m_toolBar ? m_body->indexOf(m_toolBar) + 1 : 0,
        [this] {
            // Starts as false, so a leave step that ends early keeps the period and the open
            // record as they are.
            bool ok = false;
            guarded([&] { ok = leaveRecord(); });
            return ok;
        },
        [this] {
            guarded([this] {
                // The list is filled first because the next two steps go by its rows: an empty
                // code in row 1 means that nothing is listed and disables the form, and the record
                // opened is the one on the current row.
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
    // Records 신규등록 of an earlier version left behind go. A form with its own list lists its records in
    // formSetup(): what a program that ended left behind goes first.
    if (!m_list)
        m_edit->dropLeftDrafts();
    // Comes before the grids are watched and before the base lists or opens anything, so what the
    // form sets up is in place for all of these.
    formSetup();
    m_edit->watchGrids();
    if (!m_list)
        return; // the form has listed and opened its records in formSetup()
    // Waits for formSetup() because dropping a draft reads it through listedRecord(), which goes
    // by whether the list is by period, and setLayout() can make it so. It still precedes
    // List_Load(), so a dropped record is not listed.
    m_edit->dropLeftDrafts();
    m_list->readPin(key());
    // The code is all that follows the first colon of Hint: "IN_CD:A1" gives "A1". Without the
    // mark the code is empty.
    const QString code = Hint.contains("IN_CD:") ? Hint.mid(Hint.indexOf(':') + 1) : QString();
    List_Load(QString(), code, QStringLiteral("=NEXT"), QString(), QString());
    if (listCount() == 0) {
        // With nothing listed the empty code is still opened, as openCurrent() does without a
        // current row, and the form is left disabled until addNew() enables it.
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
    return m_edit->currentRowMarked();
}

// Does nothing on a form that keeps its own list.
void RecordForm::List_Load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                           const QString& itemCd)
{
    if (m_list)
        m_list->load(insptDt, inCd, work, lotNo, itemCd);
}

void RecordForm::openCurrentRecord()
{
    m_edit->openCurrent();
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void RecordForm::Edit_Enable(bool on)
{
    // The list's grid is switched with the form's own controls, so while editing is off no row can
    // be chosen in it either.
    if (m_list)
        m_list->grid->setEnabled(on);
    editEnable(on);
}

// Goes through open() and not a plain read: a new record that is stored nowhere is made again when
// its own code is asked for, and dropped when another one is.
void RecordForm::Record_Load(const QString& code)
{
    m_edit->open(code);
}

// False when the insert failed or took no code, in which case the new record is not opened. listIt
// adds a row only where the form has the base's list.
bool RecordForm::showNewRecord(const QString& previous, const QString& code, bool listIt)
{
    return m_edit->showNew(previous, code, listIt);
}

QString RecordForm::drawRecordCode()
{
    return m_edit->drawCode();
}

void RecordForm::Record_Calc()
{
    // Recalculating can change saved cells, so the changed mark is worked out again afterwards.
    recordCalc();
    m_edit->refreshMark();
}

void RecordForm::Record_Save(QString& status)
{
    status = m_edit->save();
}

// Answers Yes only when the record was saved, No when the caller may go on without a save, and
// Cancel when it has to stay. With saveOnLeave the save is tried at once and a question comes only
// after a failure; otherwise the user is asked first. The failure flag is cleared at the start, so
// lastSaveFailed() tells of this call alone.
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
            // Tested before the user's answer is used: once no edits are left, even a Yes or a
            // Cancel comes back as No.
            if (!isModified())
                return MessageBox::No; // the stored record was read again over the edits: nothing is left to save
            if (again == MessageBox::Yes)
                continue;
            // Only Cancel counts as a failed save, since the edits are then still open and
            // unsaved; with No the user gives them up.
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
    // A save that failed with edits left turns the user's Yes into Cancel, because callers go on
    // for any other answer and would leave those edits behind.
    m_edit->setSaveFailed(status != kOk);
    return status != kOk ? MessageBox::Cancel : MessageBox::Yes;
}

// Works only from the functions in edits, so it can ask about edits other than the open record's.
// Without a modified function there is nothing to ask about; No allows the change and leaves the
// edits unsaved.
bool RecordForm::dayChangeAllowed(QWidget* parent, const DayEdits& edits)
{
    if (!edits.modified || !edits.modified())
        return true;
    const int answer = MessageBox::askYesNoCancel(parent, unsavedChangesQuestion(), kSaveCaption);
    if (answer == MessageBox::Cancel)
        return false;
    // Yes allows the change only if the save succeeds; with no save function it is refused.
    if (answer == MessageBox::Yes)
        return edits.save && edits.save();
    return true;
}

bool RecordForm::changeDay(const std::function<void()>& load)
{
    // Finishes a cell still being typed in, so that isModified() below counts it.
    commitEdits();
    // With saveOnLeave the edits are saved without a first question, which only askSaveChanges()
    // does; the other branch asks before it saves.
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
    // Reached only when the change is allowed. False from this method means that load was not run
    // and the old day stays.
    load();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Handlers

void RecordForm::Btn_AddClick()
{
    // A hook replaces the step and runs outside guarded() here. The default is a method of its
    // own, so it can be run without going through the hook again; the save and print buttons
    // follow the same pattern.
    if (hooks.add)
        hooks.add();
    else
        addNewRecord();
}

void RecordForm::addNewRecord()
{
    guarded([this] { m_edit->addNew(); });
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
    guarded([this] { m_edit->deleteListed(); });
}

// Serves both paging buttons: -1 reads on from the first listed record with PRE, 1 from the last
// with NEXT. Unsaved edits are asked about before the list is read.
void RecordForm::PRE_LOADClick(int direction)
{
    guarded([this, direction] { m_edit->readPage(direction); });
}

// False does not always mean that the user stayed: when saving moved the chosen record in the
// list, listRowChanging() has already set the row and opened the record, and the list must not
// make its own move on top.
bool RecordForm::b_grRowChanging(int, int newRow)
{
    return m_edit->listRowChanging(newRow);
}

// Only marks the row. The source is read when N2Click() pastes it, so the paste takes the record
// as it is stored at that moment.
void RecordForm::MenuItem1Click()
{
    if (m_list)
        recordList::markCopySource(m_list->model());
}

void RecordForm::N2Click()
{
    guarded([this] { m_edit->pasteCopySource(); });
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
            // The return below follows whatever changeDay() answers: a refused change leaves the
            // open record and its edits alone, and a loaded day needs no second read.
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
        // Runs only on a return with neither a new day nor edits, and before the record is read
        // again.
        formActivated();
        openCurrentRecord();
    });
}

bool RecordForm::MyFormCanClose()
{
    commitEdits();
    if (!isModified())
        return true;
    // Stays false if the guarded step ends early, so an error while saving or reading does not let
    // the form close.
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(unsavedChangesQuestion(MyTitle));
        // No drops the edits by opening the list's current record again, so they do not remain in
        // the views. closeQuery() has no such step.
        if (answer == MessageBox::No)
            openCurrentRecord();
        result = answer != MessageBox::Cancel;
    });
    return result;
}

bool RecordForm::closeQuery()
{
    // Emptied first, so that a note found in Hint afterwards comes from this attempt to close.
    Hint.clear();
    commitEdits();
    if (!isModified())
        return true;
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(unsavedChangesQuestion(MyTitle));
        // Set only when a save was tried and failed. A plain Cancel at the question leaves Hint
        // empty, as askSaveChanges() has cleared the flag by then.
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
    return m_print->guard();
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

// The default goes to printRecord() and not to Btn_Print1Click(), so hooks.print is not run for an
// external print.
void RecordForm::Btn_Print2Click()
{
    if (hooks.printExternal)
        hooks.printExternal();
    else
        externalPrint([this] { printRecord(Btn_Print2); });
}

void RecordForm::externalPrint(const std::function<void()>& print)
{
    // Capturing print by reference relies on guarded() running the step before it returns, as
    // closeQuery() also does when it reads its result afterwards.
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
    // The layout was moved into the editing part, so it is read back from there. A list already by
    // period is left alone, so setting a layout again does not add the period controls twice.
    if (const RecordLayout& l = *m_edit->layout(); l.periodList && m_list && !m_list->byPeriod())
        listByPeriod(*l.periodList);
    m_edit->layOutGrids();
}

void RecordForm::setDeleteCheck(std::function<bool(const QString&)> check)
{
    // deleteListed() asks this once, before its confirmation, with the code of the list's current
    // row; false ends the delete without a further question.
    m_edit->deleteCheck = std::move(check);
}

void RecordForm::setCopySourceText(std::function<QString(const QString&)> text)
{
    // Stored here, not run: what the function captures has to last until the destructor deletes
    // the editing part.
    m_edit->copySourceText = std::move(text);
}
