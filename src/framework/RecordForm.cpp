/*
 * Drives a form that shows one record at a time beside a list of records. Choosing a list row,
 * paging, adding or deleting ends in Record_Load(), which clears the grids, reads the record,
 * shows it and takes a snapshot of each page. Whether there are edits is decided by comparing the
 * grids with that snapshot, and every way of leaving a record asks through askSaveChanges().
 * Counters silence the handlers while code moves the list (m_quietList) or fills a record
 * (m_loading). Printing fills a report from the open record and previews it or collects its pages
 * for a batch.
 */
#include "framework/RecordForm.h"

#include "framework/FieldBehaviour.h"
#include "framework/MessageBox.h"
#include "framework/TTarvoSavexml.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RecordRead.h"
#include "framework/core/RunState.h"
#include "framework/core/SaveTogether.h"
#include "framework/core/SaveXml.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"
#include "report/ReportPreview.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kRed(255, 0, 0);
const QString kSaveCaption = QStringLiteral("자료저장");
// The status Record_Save() reports on success. askSaveChanges() and changeDay() compare against
// it, so every other text counts as a failed save.
const QString kOk = QStringLiteral("성공");

// The list columns a saved record writes back into its list row.
const char* const kListFields[] = {"INSPT_DT",  "MITEMG_NM", "ITEM_NM",  "LOTNO",   "MAKER",
                                   "MITEMG_CD", "ITEM_CD",   "ITEMG_CD", "ITEMG_NM"};

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setFixedSize(60, 40);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

void paint(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cellColours::kPanel);
    w->setPalette(p);
}

// The copy source printed at the foot of the first page, unless the template has a memo of its own for it.
void printCopySource(Report& report, const QString& caption)
{
    if (ReportMemo* memo = report.findMemo(QStringLiteral("COPY_SOURCE"))) {
        memo->text = caption;
        return;
    }
    if (report.pageCount() == 0)
        return;
    ReportPage* page = report.page(0);
    auto memo = std::make_unique<ReportMemo>();
    memo->name = QStringLiteral("COPY_SOURCE");
    memo->text = caption;
    memo->allowExpressions = false;
    memo->height = 5 * fr1mm;
    memo->width = page->printableWidth();
    // Measured up from the foot: the memo is 5 mm high, so it starts 5 mm above the end of the
    // printable area and ends flush with it.
    memo->top = page->printableHeight() - memo->height;
    page->addChild(std::move(memo));
}

} // namespace

// Every preview of this form goes through this replaceable function, the single print as well as
// the batch, so replacing it redirects both.
std::function<void(Report&, QWidget*)> RecordForm::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

RecordForm::RecordForm(const RecordFormDef& def, QWidget* parent)
    : TFmProgram(parent), frxReport1(std::make_unique<Report>()), Multi_frxReport(std::make_unique<Report>()),
      m_recordDef(def)
{
    buildUi();
    m_markTimer = new QTimer(this);
    m_markTimer->setSingleShot(true);
    // With an interval of 0 the timer fires when control returns to the event loop. A calculation
    // that changes fifty cells therefore causes one comparison of the record, not fifty.
    m_markTimer->setInterval(0);
    connect(m_markTimer, &QTimer::timeout, this, &RecordForm::refreshMark);
}

RecordForm::~RecordForm()
{
    // The views are destroyed after the base's members: an editor that writes its text back on the way out must not
    // reach a form that is gone.
    for (const QPointer<QObject>& o : std::as_const(m_heard)) {
        // The pointers are guarded and turn null when an object dies first, so just the survivors
        // are cut off from the form.
        if (o)
            disconnect(o, nullptr, this, nullptr);
    }
}

// Frees the plain object names for widgets the form brings itself, because lookups here go by name
// through findChild(). The member pointers and connections stay valid. SP_GR keeps its name, since
// runSave() and runDelete() pass it by name. Call it once: a second call would put the prefix in
// front again.
void RecordForm::leaveBaseNamesToForm()
{
    for (QWidget* w : std::initializer_list<QWidget*>{b_gr, Btn_Add, Btn_Save, Btn_Delete, Btn_Print1, Btn_cfg, Btn_Close,
                                                      SpeedButton1, PCalendar1})
        if (w)
            w->setObjectName(QStringLiteral("RecordList_") + w->objectName());
}

QcGrid* RecordForm::dayRecordList(const QString& name)
{
    auto* list = new QcGrid(name, this);
    QcGridModel& d = *list->model();
    d.setColCount(1);
    d.setRowCount(2);
    d.setFixedRows(1);
    d.setFixedCols(0);
    d.setColumnHeaders({QStringLiteral("IN_CD")});
    d.setCurrentCell(0, 1);
    list->setVisible(false);
    return list;
}

QVBoxLayout* RecordForm::bodyLayout() const
{
    return m_body;
}

QToolButton* RecordForm::addToolButton(const QString& name, const QString& caption)
{
    auto* tools = static_cast<QHBoxLayout*>(Shader1->layout());
    QToolButton* b = toolButton(Shader1, name, caption);
    // A longer caption widens its button rather than being cut off.
    b->setFixedWidth(qMax(b->width(), b->fontMetrics().horizontalAdvance(caption) + 12));
    // Own buttons follow Btn_Print2 in the order they are added. Btn_Print2 sits at index 3, so
    // the first goes to 4 and the second to 5; m_ownButtons counts those already placed.
    tools->insertWidget(tools->indexOf(Btn_Print2) + 1 + m_ownButtons++, b);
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

    Shader1 = new QWidget(Panel1);
    Shader1->setObjectName("Shader1");
    Shader1->setFixedHeight(40);
    paint(Shader1);
    auto* tools = new QHBoxLayout(Shader1);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    Btn_Add = toolButton(Shader1, "Btn_Add", "신규등록");
    Btn_Save = toolButton(Shader1, "Btn_Save", "저장");
    Btn_Print1 = toolButton(Shader1, "Btn_Print1", "내부");
    Btn_Print2 = toolButton(Shader1, "Btn_Print2", "외부");
    Btn_cfg = toolButton(Shader1, "Btn_cfg", "환경설정");
    Btn_Close = toolButton(Shader1, "Btn_Close", "닫기");
    SpeedButton1 = toolButton(Shader1, "SpeedButton1", "참고자료");
    SpeedButton1->setVisible(false);
    for (QToolButton* b : {Btn_Add, Btn_Save, Btn_Print1, Btn_Print2, Btn_cfg, Btn_Close, SpeedButton1})
        tools->addWidget(b);
    tools->addStretch(1);
    copySourceLabel = new QLabel(Shader1);
    copySourceLabel->setObjectName(QStringLiteral("CopySource"));
    copySourceLabel->setStyleSheet(QStringLiteral("color: blue;"));
    copySourceLabel->setVisible(false);
    tools->addWidget(copySourceLabel);
    tools->addSpacing(8);
    m_body->addWidget(Shader1);

    // Never shown: it holds the save procedure's definition, which firstShown() fills, and
    // recordInsert() reads the new record's code out of it after an insert.
    SP_GR = new QcGrid("SP_GR", Panel1);
    SP_GR->setVisible(false);

    // The record list on the right edge.
    AdvToolPanelTab1 = new QToolButton(this);
    AdvToolPanelTab1->setObjectName("AdvToolPanelTab1");
    AdvToolPanelTab1->setText(QStringLiteral("검\n색\n현\n황"));
    AdvToolPanelTab1->setFixedWidth(22);
    AdvToolPanelTab1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    AdvToolPanelTab1->setCheckable(true);
    AdvToolPanel1 = new QWidget(this);
    AdvToolPanel1->setObjectName("AdvToolPanel1");
    AdvToolPanel1->setFixedWidth(400);
    paint(AdvToolPanel1);
    auto* listLayout = new QVBoxLayout(AdvToolPanel1);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto* captionRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("검색현황"), AdvToolPanel1);
    caption->setAlignment(Qt::AlignCenter);
    captionRow->addWidget(caption, 1);
    // The pin keeps the list out; its state is kept per form.
    auto* pin = new QToolButton(AdvToolPanel1);
    pin->setObjectName(QStringLiteral("AdvToolPanel1Lock"));
    pin->setText(QStringLiteral("고정"));
    pin->setCheckable(true);
    pin->setAutoRaise(true);
    captionRow->addWidget(pin);
    listLayout->addLayout(captionRow);
    // The pin's state is stored only once the form has been shown; a toggle before that changes
    // m_locked alone.
    connect(pin, &QToolButton::toggled, this, [this](bool on) {
        m_locked = on;
        if (m_shown)
            ToolPanel_WriteLock(key(), QStringLiteral("AdvToolPanel1"), on);
    });
    Shader2 = new QWidget(AdvToolPanel1);
    Shader2->setObjectName("Shader2");
    paint(Shader2);
    auto* listTools = new QHBoxLayout(Shader2);
    listTools->setContentsMargins(0, 0, 0, 0);
    listTools->setSpacing(0);
    Btn_Delete = toolButton(Shader2, "Btn_Delete", "삭제");
    Check_Print = toolButton(Shader2, "Check_Print", "일괄내부");
    PRE_LOAD = toolButton(Shader2, "PRE_LOAD", "◀ 이동");
    NEXT_LOAD = toolButton(Shader2, "NEXT_LOAD", "이동 ▶");
    PRE_LOAD->setProperty("Tag", -1);
    NEXT_LOAD->setProperty("Tag", 1);
    for (QToolButton* b : {Btn_Delete, Check_Print, PRE_LOAD, NEXT_LOAD})
        listTools->addWidget(b);
    listTools->addStretch(1);
    listLayout->addWidget(Shader2);
    b_gr = new QcGrid("b_gr", AdvToolPanel1);
    listLayout->addWidget(b_gr, 1);
    outer->addWidget(AdvToolPanel1);
    outer->addWidget(AdvToolPanelTab1);
    AdvToolPanel1->setVisible(false);
    // A form with its own list still gets all these widgets, merely hidden, so code that uses the
    // pointers needs no null checks.
    if (!m_recordDef.ownListGrid.isEmpty()) {
        Shader1->setVisible(false);
        AdvToolPanelTab1->setVisible(false);
    }

    // Menus.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    SendPrintItem = PopupMenu1->addAction(QStringLiteral("외부출력"));
    SendPrintItem->setObjectName(m_recordDef.externalMenuName);
    SendPrintItem->setCheckable(true);
    SendPrintItem->setVisible(false);
    BinPrintItem = PopupMenu1->addAction(QStringLiteral("빈양식"));
    BinPrintItem->setObjectName(m_recordDef.blankMenuName);
    BinPrintItem->setShortcut(QKeySequence(Qt::Key_F5));
    BinPrintItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    BinPrintItem->setCheckable(true);
    // A shortcut works only for an action that belongs to a widget. Adding it to the form lets F5
    // act while the focus is anywhere inside, without the menu being open.
    addAction(BinPrintItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    PopupMenu2 = new QMenu(b_gr);
    PopupMenu2->setObjectName("PopupMenu2");
    MenuItem1 = PopupMenu2->addAction(QStringLiteral("복사하기"));
    MenuItem1->setObjectName("MenuItem1");
    PasteItem = PopupMenu2->addAction(QStringLiteral("붙여넣기"));
    PasteItem->setObjectName(m_recordDef.pasteMenuName);
    b_gr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b_gr, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(b_gr->mapToGlobal(p)); });

    connect(Btn_Add, &QToolButton::clicked, this, [this] { Btn_AddClick(); });
    connect(Btn_Save, &QToolButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_cfg, &QToolButton::clicked, this, [this] { settingsClick(); });
    connect(Btn_Close, &QToolButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Btn_Delete, &QToolButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(PRE_LOAD, &QToolButton::clicked, this, [this] { PRE_LOADClick(-1); });
    connect(NEXT_LOAD, &QToolButton::clicked, this, [this] { PRE_LOADClick(1); });
    // Btn_Print1Click() reads this tag: 0 shows the preview, while 100 stops after the report has
    // been filled.
    Btn_Print1->setProperty("Tag", 0);
    connect(Btn_Print1, &QToolButton::clicked, this, [this] { Btn_Print1Click(Btn_Print1); });
    connect(Btn_Print2, &QToolButton::clicked, this, [this] { Btn_Print2Click(); });
    connect(Check_Print, &QToolButton::clicked, this, [this] { Check_PrintClick(); });
    connect(BinPrintItem, &QAction::triggered, this, [this] { BinPrintClick(); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(PasteItem, &QAction::triggered, this, [this] { N2Click(); });
    connect(AdvToolPanelTab1, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            slideOut();
        else {
            // slideIn() does nothing while the list is locked, so a click on the tab releases the
            // lock before sliding it in.
            m_locked = false;
            slideIn();
        }
    });

    // Record list: only the check column is edited; the copy mark is red.
    b_gr->canEditCell.add([this](int col, int row) {
        return row > 0 && b_gr->model()->columnHeaders().value(col) == QStringLiteral("선택");
    });
    b_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (m_recordDef.redCopyMark && row > 0 && b_gr->model()->columnHeaders().value(col) == QStringLiteral("선택"))
            s.foreground = kRed;
    });
    b_gr->model()->rowChanging.add([this](int oldRow, int newRow) {
        // Above 0 the code itself is moving the row: the move is let through without a save
        // question and without loading a record.
        if (m_quietList > 0)
            return true;
        bool ok = true;
        guarded([&] { ok = b_grRowChanging(oldRow, newRow); });
        return ok;
    });
}

void RecordForm::RecordList_Setup()
{
    QcGridModel& b = *b_gr->model();
    InsptList_Setup(b);
    b.options().editing = true;
    b.options().disjointRowSelect = true;
    Grid_SetColWidthByName(b, QStringLiteral("선택"), 50, 0);
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    // Only the caption shown changes to "출력"; the column goes on being looked up by its name "선택".
    b.setCellText(cSel, 0, QStringLiteral("출력"));
    b.addCheckBox(cSel, 0, false);
    // The caption and one empty data row. An empty code in row 1 is how the rest of the class
    // recognises an empty list.
    b.setRowCount(2);
    b_gr->widenToHeaders();
}

// The order counts: the list and the save definition come first, then the form's own setup, which
// may create grids, and then watchGrids(), which can only connect grids that exist. After that the
// pin is restored and the first page of the list and its current record are opened.
void RecordForm::firstShown()
{
    m_shown = true;
    if (m_recordDef.ownListGrid.isEmpty()) {
        if (periodListed())
            periodListSetup();
        else
            RecordList_Setup();
        setupSaveDefinition(m_recordDef.table, *SP_GR->model(), m_recordDef.insertProc);
    }
    formSetup();
    watchGrids();
    if (!m_recordDef.ownListGrid.isEmpty())
        return; // the form has listed and opened its records in formSetup()
    m_locked = ToolPanel_ReadLock(key(), QStringLiteral("AdvToolPanel1"));
    if (auto* pin = findChild<QToolButton*>(QStringLiteral("AdvToolPanel1Lock"))) {
        // m_shown is already true here, so without the blocker restoring the pin would write its
        // state straight back.
        const QSignalBlocker quiet(pin);
        pin->setChecked(m_locked);
    }
    if (m_locked)
        slideOut();

    // The opener can ask for a record through Hint: "IN_CD:00012" gives "00012", everything after
    // the first colon. Any other hint gives an empty code.
    const QString code = Hint.contains("IN_CD:") ? Hint.mid(Hint.indexOf(':') + 1) : QString();
    List_Load(QString(), code, QStringLiteral("=NEXT"), QString(), QString());
    if (listCount() == 0) {
        // An empty code clears the form and leaves no record open; editing is then switched off
        // until a record is added.
        Record_Load(QString());
        Edit_Enable(false);
        return;
    }
    Edit_Enable(true);
    openCurrentRecord();
}

// ---------------------------------------------------------------------------------------------------------------
// List

int RecordForm::listCount() const
{
    // The count is kept in the caption row of the COUNT column, not in a member. Text that is no
    // number reads as 0.
    return Grid_GetCellByCol(*b_gr->model(), QStringLiteral("COUNT"), 0).toInt();
}

void RecordForm::setListCount(int n)
{
    Grid_SetCellByCol(*b_gr->model(), QStringLiteral("COUNT"), 0, QString::number(qMax(0, n)));
}

QString RecordForm::listCode(int row) const
{
    return Grid_GetCellByCol(*b_gr->model(), QStringLiteral("IN_CD"), row);
}

// Counts rows that carry a code, so the empty row of an empty list is not taken for a record.
int RecordForm::dataRowCount() const
{
    int n = 0;
    for (int r = 1; r < b_gr->model()->rowCount(); ++r) {
        if (!listCode(r).isEmpty())
            ++n;
    }
    return n;
}

bool RecordForm::currentRowMarked() const
{
    // A change heard but not shown yet is shown first: the answer is the mark the user is about to see.
    if (m_markTimer->isActive())
        const_cast<RecordForm*>(this)->refreshMark();
    // The open record is found by its code, not by the current row: the two can differ while the
    // list is being moved or reordered. Without an open record nothing is marked.
    if (m_openCode.isEmpty())
        return false;
    const QcGridModel& b = listModel();
    for (int r = 1; r < b.rowCount(); ++r) {
        if (Grid_GetCellByCol(b, QStringLiteral("IN_CD"), r).trimmed() == m_openCode)
            return b.changedMark(r);
    }
    return false;
}

// Moves the list without the row-change handler, so the caller must load the record itself. The
// counter is raised and lowered rather than set, which lets calls nest.
void RecordForm::setListCurrentRow(int row)
{
    ++m_quietList;
    b_gr->model()->setCurrentRow(row);
    --m_quietList;
}

// Replaces the list by one page of records. The date and code given are the point to page from,
// and the work word tells the direction. Forms that list by period go another way and use the code
// alone. The record itself is not loaded: callers follow up with openCurrentRecord() or
// Record_Load().
void RecordForm::List_Load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                           const QString& itemCd)
{
    if (periodListed()) {
        periodListLoad(inCd);
        return;
    }
    const qcdb::RowSet rs = recordListPage(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd, insptDt,
                                           inCd, work, lotNo, itemCd);
    if (rs.isEmpty() && listCount() != 0)
        return; // paging beyond either end keeps the page shown
    QcGridModel& b = *b_gr->model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    // Shrinking the list and moving its current cell would otherwise ask about unsaved edits and
    // load records halfway through the refill.
    ++m_quietList;
    b.beginUpdate();
    b.setCurrentCell(cSel, 1);
    b.clearRowSelection();
    b.clearChangedMarks();
    // Back to one data row, emptied by hand because a row that stays keeps its text. The loop
    // below relies on its code being empty.
    b.setRowCount(2);
    for (int c = cSel; c < b.colCount(); ++c)
        b.setCellText(c, 1, QString());
    b.removeCheckBox(cSel, 1);
    setListCount(rs.size());
    b.setChecked(cSel, 0, false);
    for (int i = 0; i < rs.size(); ++i) {
        int row = 1;
        // The first record goes into the empty row 1 and each later one into an added row: three
        // records end in rows 1, 2 and 3 with a row count of 4.
        if (!listCode(1).isEmpty()) {
            b.addRow();
            row = b.rowCount() - 1;
        }
        for (int c = 0; c < b.colCount(); ++c) {
            const QString name = b.columnHeaders().value(c);
            // Columns are filled by name, so their order in the grid is free and a column the
            // result lacks is left alone.
            if (!name.trimmed().isEmpty() && rs.indexOf(name) >= 0)
                b.setCellText(c, row, rs.text(i, name));
        }
        b.addCheckBox(cSel, row, false);
    }
    b.endUpdate();
    --m_quietList;
}

// Loads the record of the list's current row. With the caption current or an empty code it passes
// on an empty string, which clears the form.
void RecordForm::openCurrentRecord()
{
    const QcGridModel& list = listModel();
    const int row = list.currentRow();
    Record_Load(row >= 1 ? Grid_GetCellByCol(list, QStringLiteral("IN_CD"), row).trimmed() : QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Modified

QStringList RecordForm::snapshot(int page) const
{
    // Text still held in memos or in the form's own controls is brought into the grids first, or
    // edits there would be missed. This can change cells; refreshMark() sets m_marking so that
    // such changes do not start the timer again.
    auto* self = const_cast<RecordForm*>(this);
    self->collectMemos();
    self->recordCollect();
    return recordState(page);
}

QStringList RecordForm::recordState(int page) const
{
    // On page 0 the layout's writer has the first say about what counts as the record's state,
    // then the layout itself. Further pages, and forms without a layout, are described by the
    // saved fields and columns of their grids. The result is only compared with an earlier one
    // from the same branch.
    if (m_layout && m_layout->writer && page == 0)
        return m_layout->writer->state(recordSource());
    if (m_layout && page == 0)
        return recordLayout::recordState(*m_layout, [this](const QString& name) { return findChild<QcGridModel*>(name); });
    QStringList out;
    for (const QString& name : pageGridNames(page)) {
        if (auto* grid = findChild<QcGridModel*>(name)) {
            out += savedFieldsOf(*grid);
            out += savedColumnsState(*grid);
        }
    }
    return out;
}

// Takes the starting state of every page that has none yet. A page the form settled during the
// load keeps its earlier state, so changes made after that still count as edits. Without an open
// record the state is an empty list.
void RecordForm::takeSnapshot()
{
    watchGrids();
    for (int p = 0; p < pageCount(); ++p) {
        if (!m_loaded.contains(p))
            m_loaded.insert(p, m_openCode.isEmpty() ? QStringList() : snapshot(p));
    }
    refreshMark();
}

// Makes the page's present content its new starting state, replacing the old one. savePages() uses
// it after a save and deleteTickedRows() once no edited row is left.
void RecordForm::pageSettled(int page)
{
    m_loaded.insert(page, snapshot(page));
    refreshMark();
}

// Being modified is worked out by comparison each time, not kept as a flag: a value typed and then
// typed back leaves the page unmodified. Each call collects and compares every page, which is why
// changes in cells go through the timer.
QList<int> RecordForm::modifiedPages() const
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

bool RecordForm::isModified() const
{
    return !modifiedPages().isEmpty();
}

int RecordForm::pageCount() const
{
    // A form that sets no pages counts as having one, numbered 0, whose grids are those of
    // savedGridNames().
    return m_pages.isEmpty() ? 1 : int(m_pages.size());
}

QStringList RecordForm::pageGridNames(int page) const
{
    if (m_pages.isEmpty())
        return page == 0 ? savedGridNames() : QStringList();
    return page >= 0 && page < m_pages.size() ? m_pages[page].grids : QStringList();
}

void RecordForm::setPages(QList<RecordPage> pages)
{
    m_pages = std::move(pages);
}

// The list that holds the current record: the form's own grid when one is named and found,
// otherwise b_gr. Code that works on b_gr directly, such as paging and deleting, does not go
// through here.
QcGridModel& RecordForm::listModel() const
{
    if (!m_recordDef.ownListGrid.isEmpty()) {
        if (auto* own = findChild<QcGridModel*>(m_recordDef.ownListGrid))
            return *own;
    }
    return *b_gr->model();
}

qcdb::RowSet RecordForm::recordFetch(const QString& inCd)
{
    if (m_layout && !m_layout->readProc.isEmpty())
        return recordReadBy(db(), m_layout->readProc, MyBuMunCode, MySubsiteCd, MyProductCd, inCd);
    return recordRead(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd, inCd);
}

void RecordForm::watchGrids()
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
    auto heard = [this](QObject* o) {
        if (!m_heard.contains(o))
            m_heard << o;
    };
    for (const QString& name : std::as_const(names)) {
        if (auto* model = findChild<QcGridModel*>(name)) {
            // This method runs again after every load, to catch grids created since.
            // UniqueConnection keeps a known grid from being connected twice; Qt supports that for
            // member functions but not for lambdas, so these slots must stay methods.
            connect(model, &QcGridModel::cellsChanged, this, &RecordForm::markSoon, Qt::UniqueConnection);
            connect(model, &QcGridModel::structureChanged, this, &RecordForm::markSoon, Qt::UniqueConnection);
            heard(model);
        }
        if (auto* grid = findChild<QcGrid*>(name)) {
            connect(grid, &QcGrid::cellChanged, this, &RecordForm::gridTyped, Qt::UniqueConnection);
            heard(grid);
        }
    }
}

void RecordForm::gridTyped(int col, int row)
{
    // sender() is set only while a signal is being delivered, so calling this method directly does
    // nothing.
    auto* grid = qobject_cast<QcGrid*>(sender());
    if (grid && isReadingCell(*grid->model(), col, row))
        readingTyped();
}

void RecordForm::bindMemo(QPlainTextEdit* memo, const QString& field)
{
    // Remembered as well as connected: collectMemos() goes over these pairs again before a
    // comparison or a save.
    m_memos.append({memo, field});
    m_heard << memo;
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] {
        // A record being shown fills the memo and the field from the same value.
        if (m_loading == 0 && recordValue(field) != memo->toPlainText())
            setRecordValue(field, memo->toPlainText());
    });
}

// For a memo whose text is not copied into a field here: a change just has the modified mark
// worked out again. Use bindMemo() where the text belongs to a field.
void RecordForm::hearMemo(QPlainTextEdit* memo)
{
    m_heard << memo;
    connect(memo, &QPlainTextEdit::textChanged, this, &RecordForm::markSoon);
}

// Catches memo text the change handler left out because a record was loading. Equal texts are
// skipped, so a collect without differences touches no cell.
void RecordForm::collectMemos()
{
    for (const auto& [memo, field] : std::as_const(m_memos)) {
        if (memo && recordValue(field) != memo->toPlainText())
            setRecordValue(field, memo->toPlainText());
    }
}

void RecordForm::markSoon()
{
    // Neither the filling of a record nor the collecting done during a comparison is an edit.
    // Without the second test each comparison could set off the next one.
    if (m_loading > 0 || m_marking)
        return;
    // A running timer is not restarted, so a steady flow of changes cannot keep putting the
    // comparison off.
    if (!m_markTimer->isActive())
        m_markTimer->start();
}

void RecordForm::refreshMark()
{
    // A comparison made now also covers the one that was waiting.
    m_markTimer->stop();
    if (m_loading > 0)
        return;
    m_marking = true;
    auto done = qScopeGuard([this] { m_marking = false; });
    QcGridModel& b = listModel();
    const bool modified = isModified();
    for (int r = 1; r < b.rowCount(); ++r) {
        // Only the open record's row can carry the mark; all others lose theirs. With "0012" open
        // and edited, its row is marked, and a mark left on "0011" is taken off in the same pass.
        const bool open =
            !m_openCode.isEmpty() && Grid_GetCellByCol(b, QStringLiteral("IN_CD"), r).trimmed() == m_openCode;
        if (b.changedMark(r) != (open && modified))
            b.setChangedMark(r, open && modified);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void RecordForm::Edit_Enable(bool on)
{
    // The list is switched along with the fields, so with editing off no row can be chosen by
    // hand.
    b_gr->setEnabled(on);
    editEnable(on);
}

void RecordForm::Record_Load(const QString& code)
{
    // A copy: the caller may hand over the open code itself, which the load empties first.
    const QString inCd = code;
    // The inner block ends before takeSnapshot() on purpose: refreshMark() returns at once while
    // m_loading is above 0, and the marks of the record just left would stay. The guard lowers the
    // counter even when the read throws.
    ++m_loading;
    {
        auto done = qScopeGuard([this] { --m_loading; });
        m_loaded.clear(); // pages the form settles while it shows the record keep what it took
        recordClear();
        m_openCode.clear();
        if (!inCd.trimmed().isEmpty()) {
            const qcdb::RowSet rs = recordFetch(inCd);
            if (!rs.isEmpty()) {
                // m_openCode is still empty while the record is shown, yet rows may be read by the
                // record's code. rowsKey() takes it from here in the meantime.
                m_showingCode = inCd;
                recordShow(rs);
                m_showingCode.clear();
                // Set only after a record was found and shown. An empty or unknown code leaves a
                // cleared form with no open record, and such a form never counts as modified.
                m_openCode = inCd;
                recordCalc();
            }
        }
        showCopySource();
    }
    takeSnapshot();
}

// Calculates and then compares at once, so the mark is right on return without waiting for the
// timer.
void RecordForm::Record_Calc()
{
    recordCalc();
    refreshMark();
}

bool RecordForm::storedValuesStand()
{
    // What a number or date cell holds may have come from outside the editor (an older record, a paste, a form's
    // own writing): a save never stores letters where a number belongs, nor an impossible day. The first such cell
    // is named with the same message its typing gets, and becomes current.
    const QList<QcGrid*> grids = findChildren<QcGrid*>();
    for (QcGrid* grid : grids) {
        // The two lists and the save definition hold no values the user entered into the record.
        if (grid == b_gr || grid == in_t_gr || grid == SP_GR)
            continue;
        const QcGridModel& g = *grid->model();
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            for (int c = g.fixedCols(); c < g.colCount(); ++c) {
                const QString text = g.cellText(c, r);
                // Empty cells pass, and so do cells the user cannot edit: a message about a cell
                // that cannot be corrected would block every save.
                if (text.trimmed().isEmpty() || grid->cellFixed(c, r) || !grid->cellEditable(c, r))
                    continue;
                const QString why = grid->refusal(c, r, text);
                if (why.isEmpty())
                    continue;
                grid->model()->setCurrentCell(c, r);
                MessageBox::info(this, why);
                return false;
            }
        }
    }
    return true;
}

// Sets status to "오류" when a check stops the save before anything is written, "에러" when the write
// fails and kOk when it succeeds. There are three ways to write: changed rows together with the
// record, separate pages, and a plain record whose list row is then refreshed. The callers look at
// the status, not at a return value.
void RecordForm::Record_Save(QString& status)
{
    status = QStringLiteral("오류");
    // An editor still open and values held outside the grids must reach the cells first, or the
    // checks and the write would work on old text.
    commitEdits();
    recordCollect();
    if (!storedValuesStand())
        return;
    if (!recordCanSave())
        return;
    if (m_layout && m_layout->rowsWrite() && m_pages.isEmpty()) {
        // The record and its changed rows in one write; then read again, so that new rows show the keys they got.
        if (!isModified()) {
            status = kOk;
            return;
        }
        if (!saveShown(recordWrite())) {
            status = QStringLiteral("에러");
            return;
        }
        status = kOk;
        // Reading the record again also takes a new snapshot, so the saved state becomes the one
        // later edits are compared with.
        Record_Load(m_openCode);
        recordSaved();
        return;
    }
    if (!m_pages.isEmpty()) {
        // Every page whose cells differ is saved through its own documents, all of them in one write.
        QList<int> pages;
        // Without an open record no page is gathered; savePages() takes the empty list as success
        // and writes nothing.
        for (int p = 0; p < pageCount() && !m_openCode.isEmpty(); ++p)
            if (snapshot(p) != m_loaded.value(p))
                pages << p;
        status = savePages(pages) ? kOk : QStringLiteral("에러");
        return;
    }
    if (!saveShown(recordWrite())) {
        status = QStringLiteral("에러");
        return;
    }
    status = kOk;
    // The plain record continues here: the list row is brought up to date before the record is
    // read again.
    QcGridModel& b = *b_gr->model();
    const QString code = recordValue(QStringLiteral("IN_CD"));
    if (periodListed()) {
        // The row shows the record as stored, where it stands (the list keeps the order it was read in).
        const qcdb::RowSet rs = recordFetch(m_openCode);
        for (int r = 1; r < b.rowCount() && !rs.isEmpty(); ++r) {
            if (listCode(r).trimmed() == m_openCode)
                fillListRow(r, rs, 0);
        }
        Record_Load(m_openCode);
        recordSaved();
        return;
    }
    for (int r = 1; r < b.rowCount(); ++r) {
        if (listCode(r) != code)
            continue;
        for (const QString& f : listFields())
            Grid_SetCellByCol(b, f, r, recordValue(f));
    }
    // The record is put at its date's place in the list, which may move the current row.
    // Unsilenced, that would ask about saving in the middle of a save.
    ++m_quietList;
    Grid_InsertByDate(b, recordValue(QStringLiteral("INSPT_DT")), code);
    --m_quietList;
    Record_Load(code);
    recordSaved();
}

// Writes the given pages in one go and settles each of them afterwards. No pages means success. On
// failure no page is settled, so the edits still count as unsaved.
bool RecordForm::savePages(const QList<int>& pages)
{
    if (pages.isEmpty())
        return true;
    if (!storedValuesStand())
        return false;
    QList<std::function<SaveResult()>> saves;
    // Only gathered here; saveResult::together() gets the whole list. An index out of range or a
    // page without a save function yields a result that says nothing was run.
    for (int p : pages)
        saves << [this, p] {
            const RecordPage* page = p >= 0 && p < m_pages.size() ? &m_pages[p] : nullptr;
            return page && page->save ? page->save() : SaveResult::notRun(QString());
        };
    // Names the pages being written for as long as the save functions run; emptied before any
    // result is shown.
    m_savingPages = pages;
    SaveResult result;
    try {
        result = saveResult::together(pageDatabase(), saves);
    } catch (const qcdb::DbError& e) {
        result = SaveResult::notRun(e.text()); // the outside database cannot be reached: nothing was written
    }
    m_savingPages.clear();
    if (MessageBox::saveFailure(this, result)) {
        // Nothing was stored: every page keeps its edits and its mark.
        refreshMark();
        return false;
    }
    for (int p : pages) {
        // The page's own follow-up comes first, so that whatever it writes into the cells belongs
        // to the settled state and does not show up as a new edit.
        if (p >= 0 && p < m_pages.size() && m_pages[p].saved)
            m_pages[p].saved();
        pageSettled(p);
    }
    return true;
}

QStringList RecordForm::listFields() const
{
    // The layout's own list of columns replaces the standard one completely; the two are not
    // merged.
    if (m_layout && !m_layout->listFields.isEmpty())
        return m_layout->listFields;
    QStringList out;
    for (const char* f : kListFields)
        out << QString::fromLatin1(f);
    return out;
}

SaveResult RecordForm::runSave(const QStringList& grids, bool insert, bool calc)
{
    TTarvoSavexml save;
    save.GridList = grids;
    save.SpGridName = QStringLiteral("SP_GR");
    save.ProgCd = MyProgramId;
    save.ModuleCd = MyModuleCd;
    save.XmlFileName = m_recordDef.table;
    save.TableName = m_recordDef.table;
    // insert takes precedence over calc; with neither set it is a plain update. The table name
    // serves both as the name of the XML file and as the target table.
    if (insert)
        save.SaveInsert();
    else if (calc)
        save.SaveCalc();
    else
        save.SaveUpdate();
    return save.result();
}

SaveResult RecordForm::runDelete(const QStringList& grids)
{
    TTarvoSavexml save;
    save.GridList = grids;
    save.SpGridName = QStringLiteral("SP_GR");
    save.ProgCd = MyProgramId;
    save.ModuleCd = MyModuleCd;
    save.XmlFileName = m_recordDef.table;
    save.TableName = m_recordDef.table;
    save.SaveDelete();
    return save.result();
}

// True means the save went well, the opposite of MessageBox::saveFailure(), which returns true
// when it failed.
bool RecordForm::saveShown(const SaveResult& result)
{
    if (result.ok())
        return true;
    MessageBox::info(this, saveResult::text(result));
    return false;
}

// Settles unsaved edits before something else takes the record's place. Yes means they were saved,
// No that they may be dropped and Cancel that the caller must stop. m_saveFailed tells a Cancel
// after a failed save from a Cancel the user chose when first asked.
int RecordForm::askSaveChanges(const QString& text)
{
    m_saveFailed = false;
    if (m_saveOnLeave) {
        // With m_saveOnLeave the record is saved without asking first. After a failure the user
        // may try again as often as needed, give up the edits (No) or stay (Cancel, the default).
        for (;;) {
            QString status;
            Record_Save(status);
            if (status == kOk)
                return MessageBox::Yes;
            const int again =
                MessageBox::askYesNoCancel(this, QStringLiteral("다시 저장하시겠습니까?"), kSaveCaption,
                                                         MessageBox::Cancel);
            if (again == MessageBox::Yes)
                continue;
            m_saveFailed = again == MessageBox::Cancel;
            return again;
        }
    }
    const int answer = MessageBox::askYesNoCancel(this, text, kSaveCaption);
    if (answer == MessageBox::Yes) {
        QString status;
        Record_Save(status);
        m_saveFailed = status != kOk;
        // The user said Yes but the save failed: Cancel is returned so that the caller stays and
        // the edits are not lost.
        return m_saveFailed ? MessageBox::Cancel : MessageBox::Yes;
    }
    return answer;
}

// True when the open record may be replaced. After a No the edits are still in the grids; they
// vanish with the next Record_Load() by the caller.
bool RecordForm::leaveRecord()
{
    if (!isModified())
        return true;
    return askSaveChanges(unsavedChangesQuestion()) != MessageBox::Cancel;
}

QString RecordForm::copySource() const
{
    return m_openCode.isEmpty() ? QString() : recordValue(kCopySourceField).trimmed();
}

void RecordForm::showCopySource()
{
    const QString source = copySource();
    if (source.isEmpty()) {
        copySourceLabel->clear();
        copySourceLabel->setVisible(false);
        return;
    }
    copySourceLabel->setText(copySourceText(source));
    copySourceLabel->setVisible(true);
}

// A reading typed by hand means the record no longer holds purely what was copied, so the
// reference to its source is removed. Cells filled during a load do not count.
void RecordForm::readingTyped()
{
    if (m_loading > 0 || copySource().isEmpty())
        return;
    setRecordValue(kCopySourceField, QString());
    showCopySource();
}

// ---------------------------------------------------------------------------------------------------------------
// A record laid out as data

void RecordForm::setLayout(RecordLayout layout)
{
    // Shared ownership: each field behaviour installed below receives the same layout object and
    // can keep using it.
    m_layout = std::make_shared<RecordLayout>(std::move(layout));
    if (m_layout->periodList && !in_t_gr)
        periodSetup();
    for (const GridLayout& g : m_layout->grids) {
        // A grid is found by name, so it must exist before the layout is set; one that is missing
        // is skipped without a message.
        auto* grid = findChild<QcGrid*>(g.grid);
        if (!grid)
            continue;
        if (g.kind == GridKind::Header) {
            Grid_StdLook(*grid->model());
            recordLayout::layOutHeader(g, *grid->model());
            // Only after the header has been laid out are its rows and their heights known.
            grid->fitHeightToRows();
        }
        if (g.kind == GridKind::Rows && g.rowsPart) {
            if (!g.rowsPart->laidOutByForm)
                recordLayout::layOutRows(g, *grid->model());
            // Copied because the handlers outlive this loop and setLayout() can replace the
            // layout; a reference to g could then dangle.
            const QString name = g.grid;
            connect(grid->model(), &QcGridModel::cellsChanged, this, [this, name](int, int row) { markRows(name, row); });
            // After rows were added or removed the numbers no longer match, so -1 has every row
            // checked. A change in a single cell checks just its own row.
            connect(grid->model(), &QcGridModel::structureChanged, this, [this, name] { markRows(name, -1); });
        }
        m_fields.insert(g.grid, FieldBehaviour::install(grid, g, this, m_layout));
    }
}

void RecordForm::markRows(const QString& name, int row)
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = findChild<QcGrid*>(name);
    if (m_loading > 0 || !g || !grid)
        return;
    const recordRows::RowMarks& marks = m_rowMarks[name];
    const bool changed = row < 0 ? marks.markAll(*g, *grid->model()) : marks.mark(*g, *grid->model(), row);
    // Repaints only when a mark really changed, since this runs for every changed cell.
    if (changed)
        grid->viewport()->update();
}

// Finds the value of a key that rows are read or written by. The form's department, site and
// product come first, then a header field of that name, then the record's code, and at last
// recordValue(). During a load the code comes from m_showingCode, because m_openCode is not set
// yet. A layout must have been set.
QString RecordForm::rowsKey(const QString& key) const
{
    if (key == u"부문코드")
        return MyBuMunCode;
    if (key == u"SUBSITE_CD")
        return MySubsiteCd;
    if (key == u"PRODUCT_CD")
        return MyProductCd;
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind == GridKind::Header && g.field(key))
            return recordValue(key);
    }
    if (key == u"IN_CD")
        return m_openCode.isEmpty() ? m_showingCode : m_openCode;
    return recordValue(key);
}

RecordSource RecordForm::recordSource() const
{
    // Both functions look things up when they are called, so the source gives the values of that
    // moment. It holds the form's pointer and must not outlive the form.
    return {[this](const QString& key) { return rowsKey(key); },
            [this](const QString& name) { return findChild<QcGridModel*>(name); }};
}

// Deletes the ticked rows from the database and then from the grid. True also means that nothing
// was ticked; false means that there is no such rows grid or that the delete failed, in which case
// the grid stays as it was.
bool RecordForm::deleteTickedRows(const QString& name)
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = findChild<QcGrid*>(name);
    if (!g || !g->rowsPart || !grid)
        return false;
    commitEdits();
    QcGridModel& m = *grid->model();
    const QList<int> rows = recordRows::ticked(*g, m);
    if (rows.isEmpty()) {
        if (!g->rowsPart->noneTicked.isEmpty())
            MessageBox::info(this, g->rowsPart->noneTicked, QStringLiteral("삭제"));
        return true;
    }
    const SaveResult deleted = recordRows::deleteStored(db(), *g, m, rows, m_recordDef.table,
                                                        [this](const QString& key) { return rowsKey(key); }, XmlPath,
                                                        m_recordDef.table + QStringLiteral(".xml"));
    if (MessageBox::saveFailure(this, deleted))
        return false;
    // The rows' marks are passed along because the rows below move up and their marks must move
    // with them.
    recordRows::removeRows(m, rows, m_rowMarks[name]);
    markRows(name, -1);
    // What is stored now is what was read, but for the rows still edited: without them the record is settled.
    if (changedRows(name).isEmpty())
        pageSettled(0);
    return true;
}

// Shows the rows of another record in this one: only IN_CD is replaced, every other key is still
// the open record's. They count as new rows here because they are not stored under this record.
void RecordForm::showRowsOf(const QString& name, const QString& code)
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = findChild<QcGridModel*>(name);
    if (!g || !g->rowsPart || g->rowsPart->readProc.isEmpty() || !grid)
        return;
    recordRows::show(*g, *grid, recordRows::read(db(), *g, [this, code](const QString& key) {
        return key == u"IN_CD" ? code : rowsKey(key);
    }));
    rowsAllNew(name);
}

void RecordForm::rowsAllNew(const QString& name)
{
    // Forgetting what was read leaves the rows nothing stored to be compared with.
    m_rowMarks[name].forget();
    markRows(name, -1);
}

QList<int> RecordForm::changedRows(const QString& name) const
{
    const GridLayout* g = m_layout ? m_layout->grid(name) : nullptr;
    auto* grid = findChild<QcGridModel*>(name);
    return g && grid ? m_rowMarks.value(name).changed(*g, *grid) : QList<int>();
}

FieldBehaviour* RecordForm::fields(const QString& grid) const
{
    // Null for a grid the layout does not name or that did not exist when the layout was set.
    return m_fields.value(grid);
}

QStringList RecordForm::savedGridNames() const
{
    return m_layout ? m_layout->savedGrids() : QStringList();
}

void RecordForm::recordClear()
{
    if (!m_layout)
        return;
    for (const GridLayout& g : m_layout->grids) {
        auto* grid = findChild<QcGrid*>(g.grid);
        if (!grid)
            continue;
        // An open editor must be given up first, or it could write the old record's text into the
        // cleared grid.
        grid->cancelEdit();
        // With contextFields the cleared header gets the form's department, site and product at
        // once; otherwise these three are passed as empty text.
        if (g.kind == GridKind::Header)
            recordLayout::clearHeader(g, *grid->model(), m_layout->contextFields ? MyBuMunCode : QString(),
                                      m_layout->contextFields ? MySubsiteCd : QString(),
                                      m_layout->contextFields ? MyProductCd : QString(), g.keepOnClear);
        if (g.kind == GridKind::Rows && g.rowsPart) {
            recordRows::clear(g, *grid->model());
            m_rowMarks[g.grid].forget();
        }
    }
}

void RecordForm::recordShow(const qcdb::RowSet& record)
{
    if (!m_layout)
        return;
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind != GridKind::Header)
            continue;
        if (auto* grid = findChild<QcGridModel*>(g.grid))
            recordLayout::showHeader(g, *grid, record);
    }
    // The rows after the header: they may be read by one of its fields.
    for (const GridLayout& g : m_layout->grids) {
        auto* grid = findChild<QcGridModel*>(g.grid);
        if (g.kind != GridKind::Rows || !g.rowsPart || !grid)
            continue;
        // Without a read procedure of their own the rows come from the result the header was
        // filled from.
        recordRows::show(g, *grid,
                         g.rowsPart->readProc.isEmpty()
                             ? record
                             : recordRows::read(db(), g, [this](const QString& key) { return rowsKey(key); }));
        // Taken after the rows are in the grid: this is the state changedRows() and the row marks
        // compare with. The marks that filling the grid left behind are then removed.
        m_rowMarks[g.grid].take(g, *grid);
        grid->clearChangedMarks();
    }
}

QString RecordForm::recordValue(const QString& field) const
{
    if (!m_layout)
        return QString();
    // The first header with this field whose grid exists supplies the value. An unknown field
    // gives an empty string, so the caller cannot tell it from an empty one.
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind != GridKind::Header || !g.field(field))
            continue;
        if (auto* grid = findChild<QcGridModel*>(g.grid))
            return Grid_GetNamed(*grid, field);
    }
    return QString();
}

void RecordForm::setRecordValue(const QString& field, const QString& value)
{
    if (!m_layout)
        return;
    for (const GridLayout& g : m_layout->grids) {
        if (g.kind != GridKind::Header || !g.field(field))
            continue;
        if (auto* grid = findChild<QcGridModel*>(g.grid)) {
            // Writes to the same grid recordValue() reads from and stops there. A field that no
            // header has is passed over silently.
            Grid_SetNamed(*grid, field, value);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Hooks with a default for a record of one row

SaveResult RecordForm::recordWrite()
{
    // The ways to write, in order of precedence: the layout's own writer, the changed rows with
    // their record, and last the save of the named grids, with extra documents where the layout
    // has any.
    if (m_layout && m_layout->writer)
        return m_layout->writer->write(db(), recordSource(), XmlPath);
    if (const GridLayout* rows = m_layout ? m_layout->rowsWrite() : nullptr)
        return recordRows::save(
            db(), *m_layout, [this](const QString& name) { return findChild<QcGridModel*>(name); },
            m_rowMarks.value(rows->grid), XmlPath, m_recordDef.table + QStringLiteral(".xml"));
    const bool leading = m_layout && std::any_of(m_layout->grids.cbegin(), m_layout->grids.cend(),
                                                 [](const GridLayout& g) { return !g.leadingFields.isEmpty(); });
    if (!m_layout || (m_layout->documents.isEmpty() && !leading))
        return runSave(savedGridNames(), false);
    // The documents beside the saved grids go as hidden grids of their own: one save, one procedure.
    QStringList grids = savedGridNames();
    // The vector keeps these temporary grids alive until runSave() has returned. They are children
    // of the form so that they can be found by name, and are deleted afterwards so that the next
    // save does not meet old ones.
    std::vector<std::unique_ptr<QcGridModel>> documents;
    // The fields a grid's rows start with go as its "<grid>CALC_FIELD" list, for this save only.
    for (const GridLayout& g : m_layout->grids) {
        if (g.leadingFields.isEmpty() || !grids.contains(g.grid))
            continue;
        auto list = std::make_unique<QcGridModel>(this);
        // One field name per row: leading fields A and B of a grid G become the grid "GCALC_FIELD"
        // with "A" in row 0 and "B" in row 1. Unlike the documents below it is not added to the
        // names being saved.
        list->setObjectName(g.grid + QStringLiteral("CALC_FIELD"));
        list->setFixedRows(0);
        list->setFixedCols(0);
        list->setColCount(1);
        list->setRowCount(int(g.leadingFields.size()));
        for (int r = 0; r < g.leadingFields.size(); ++r)
            list->setCellText(0, r, g.leadingFields[r]);
        documents.push_back(std::move(list));
    }
    for (const RecordDocument& d : m_layout->documents) {
        auto doc = std::make_unique<QcGridModel>(this);
        doc->setObjectName(d.name);
        doc->setHint(d.table);
        d.fill(*doc);
        grids << d.name;
        documents.push_back(std::move(doc));
    }
    return runSave(grids, false, true);
}

// Writes a new record and hands back its code. The previous record's code goes along as IN_CD.
// *code is changed only when the save returned one, so the caller must be ready for it to stay
// empty.
bool RecordForm::recordInsert(const QString& previousCode, QString* code)
{
    // One insert holds everything a new record starts with: a failure leaves nothing behind.
    QList<QPair<QString, QString>> fields = {{"PROG_CD", MyProgramId},    {"부문코드", MyBuMunCode},
                                             {"SUBSITE_CD", MySubsiteCd}, {"PRODUCT_CD", MyProductCd},
                                             {"IN_CD", previousCode},     {"V_DIV", "1"}};
    // The form's own starting values follow the six fixed ones; each pair becomes one column of a
    // grid with a single row.
    fields += newRecordFields();
    auto* xml = new QcGridModel(this);
    // The grid belongs to the form and would live as long as it does. Deleted here, it leaves no
    // second "XML_GR" for the next insert to find.
    auto free = qScopeGuard([xml] { delete xml; });
    xml->setObjectName(QStringLiteral("XML_GR"));
    xml->setFixedCols(0);
    xml->setFixedRows(0);
    QStringList names;
    for (const auto& f : fields)
        names << f.first;
    xml->setColCount(names.size());
    xml->setRowCount(1);
    xml->setColumnHeaders(names);
    for (int c = 0; c < fields.size(); ++c) {
        xml->setCellText(c, 0, fields[c].second);
        xml->setCellTag(c, 0, 100);
    }
    if (!saveShown(runSave({QStringLiteral("XML_GR")}, true)))
        return false;
    // After the save SP_GR also holds what the procedure returned: the new code stands in VALUE of
    // the insert row named "@RS_IN_CD".
    QcGridModel& sp = *SP_GR->model();
    for (int r = 0; r < sp.rowCount(); ++r) {
        if (Grid_GetCellByCol(sp, "WORK", r).contains("INSERT") && Grid_GetCellByCol(sp, "NAME", r) == "@RS_IN_CD")
            *code = Grid_GetCellByCol(sp, "VALUE", r).trimmed();
    }
    return true;
}

// Takes over the readings of the first row of rs, which must not be empty; N2Click() checks that.
// False means nothing was changed.
bool RecordForm::recordPaste(const QString&, const qcdb::RowSet& rs)
{
    // Readings belong to the material they were measured on: a record of another material is refused (a record
    // whose material is not chosen yet takes them).
    const QString sourceItem = rs.text(0, "ITEM_CD").trimmed();
    const QString openItem = recordValue(QStringLiteral("ITEM_CD")).trimmed();
    if (!sourceItem.isEmpty() && !openItem.isEmpty() && sourceItem != openItem) {
        MessageBox::info(this, QStringLiteral("자재가 다른 자료는 붙여넣을 수 없습니다"));
        return false;
    }
    // A field the source does not have is emptied, so no old reading is left among the copied
    // ones.
    for (const QString& f : pastedFields())
        setRecordValue(f, rs.indexOf(f) >= 0 ? rs.text(0, f) : QString());
    return true;
}

void RecordForm::setDeleteCheck(std::function<bool(const QString&)> check)
{
    m_deleteCheck = std::move(check);
}

void RecordForm::setCopySourceText(std::function<QString(const QString&)> text)
{
    m_copySourceText = std::move(text);
}

QString RecordForm::copySourceText(const QString& source)
{
    // A function set by the form replaces the standard caption entirely and saves reading the
    // source record for its date.
    if (m_copySourceText)
        return m_copySourceText(source);
    const qcdb::RowSet rs = recordRead(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd, source);
    return copySourceCaption(rs.isEmpty() ? QString() : rs.text(0, "INSPT_DT"), source);
}

bool RecordForm::isReadingCell(const QcGridModel& g, int col, int row) const
{
    // The cell's hint names its field; where there is none, the name from its tag is used. A cell
    // with neither is not a reading.
    QString field = g.cellHint(col, row);
    if (field.isEmpty())
        field = CellTag_NameAt(g, col, row);
    return !field.isEmpty() && pastedFields().contains(field);
}

// ---------------------------------------------------------------------------------------------------------------
// Handlers

void RecordForm::Btn_AddClick()
{
    // Saves or drops the edits of the open record, inserts a new one in the database, gives it a
    // row in the list and opens it. The list is changed only after the insert has succeeded.
    guarded([this] {
        if (!leaveRecord())
            return;
        Edit_Enable(true);
        QcGridModel& b = *b_gr->model();
        const QString previous = b.currentRow() >= 1 ? listCode(b.currentRow()) : QString();
        QString code;
        if (!recordInsert(previous, &code)) {
            // Editing was switched on above for the new record; with nothing in the list it has to
            // go off again.
            if (listCode(1).isEmpty())
                Edit_Enable(false);
            return;
        }
        // The insert did not hand back a code, so it is looked up from the program's numbering.
        if (code.isEmpty())
            code = Sequence_NextOn(db(), MyProgramId);

        int row = 1;
        ++m_quietList;
        auto quiet = qScopeGuard([this] { --m_quietList; });
        if (!listCode(1).isEmpty()) {
            // The new record takes the current row's place and pushes it down: with row 3 current
            // it becomes row 3 and the old one row 4. An empty list uses its empty row 1 instead.
            row = qMax(1, b.currentRow());
            b.insertRows(row, 1);
        }
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        if (cSel >= 0)
            b.addCheckBox(cSel, row, false);
        const qcdb::RowSet rs = periodListed() ? recordFetch(code)
                                               : recordRead(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd,
                                                            MyProductCd, code);
        if (periodListed()) {
            if (!rs.isEmpty())
                fillListRow(row, rs, 0);
        } else {
            for (int c = 0; c < b.colCount(); ++c) {
                const QString name = b.columnHeaders().value(c);
                if (!rs.isEmpty() && !name.trimmed().isEmpty() && rs.indexOf(name) >= 0)
                    b.setCellText(c, row, rs.text(0, name));
            }
        }
        setListCount(dataRowCount());
        b.setCurrentRow(row);
        // The guard is there for an exception. On the normal way it is dismissed and the counter
        // lowered by hand, so that it goes down once and the load below runs with the handlers
        // active.
        quiet.dismiss();
        --m_quietList;
        Record_Load(code);
        newRecordShown();
    });
}

void RecordForm::Btn_SaveClick()
{
    // The status is not needed here: the failed checks and writes shown in Record_Save() tell the
    // user themselves.
    guarded([this] {
        QString status;
        Record_Save(status);
    });
}

void RecordForm::Btn_DeleteClick()
{
    // Deletes the selected rows and the current one, one record at a time, then reads the list
    // again and goes to the record that stood below the last one deleted.
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        if (listCode(1).isEmpty())
            return; // nothing listed, nothing to delete
        if (b.currentRow() >= 1 && m_deleteCheck && !m_deleteCheck(listCode(b.currentRow())))
            return;
        if (MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) !=
            MessageBox::Yes)
            return;
        if (b.currentRow() >= 1)
            b.setRowSelected(b.currentRow(), true);
        const int last = b.rowCount() - 1;
        int firstKept = -1;
        QString below;
        for (int r = 1; r <= last; ++r) {
            if (!b.isRowSelected(r)) {
                if (firstKept < 0)
                    firstKept = r;
                continue;
            }
            const QString code = listCode(r);
            if (code.isEmpty())
                continue;
            // Noted before each delete, so the last one counts. With rows 2 and 3 of five
            // selected, it is first row 3's code and then row 4's, and row 1 is the first kept row
            // the list is read from.
            below = r < last ? listCode(r + 1) : QString();
            QString error;
            const int rv = recordDelete(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd, MyProductCd, code, &error);
            if (rv != 0) {
                MessageBox::info(this, error.isEmpty() ? QStringLiteral("삭제가 안되었습니다") : error);
                // Stops at the first failure. Records deleted before it stay deleted, and the list
                // is read again below to show what is left.
                break;
            }
            // List_Load() keeps the old page when nothing is found and the count is not 0.
            // Counting down lets it empty the list after the last record is gone.
            setListCount(listCount() - 1);
        }
        // With every row selected none is kept; the list is then read from the place of the first
        // row.
        const int ref = firstKept >= 0 ? firstKept : 1;
        List_Load(Grid_GetCellByCol(b, "INSPT_DT", ref), listCode(ref), QStringLiteral("=NEXT"), QString(), QString());
        if (listCode(1).isEmpty()) {
            Edit_Enable(false);
        } else if (!below.isEmpty()) {
            for (int r = 1; r < b.rowCount(); ++r) {
                if (listCode(r) == below) {
                    setListCurrentRow(r);
                    break;
                }
            }
        }
        openCurrentRecord();
    });
}

void RecordForm::PRE_LOADClick(int direction)
{
    guarded([this, direction] {
        if (!leaveRecord())
            return;
        QcGridModel& b = *b_gr->model();
        // Paging starts from the edge of the page shown: the last row going forward, the first
        // going back. At either end List_Load() keeps the page, and its current record is simply
        // read again.
        const int ref = direction > 0 ? b.rowCount() - 1 : 1;
        List_Load(Grid_GetCellByCol(b, "INSPT_DT", ref), listCode(ref),
                  direction > 0 ? QStringLiteral("NEXT") : QStringLiteral("PRE"), QString(), QString());
        openCurrentRecord();
    });
}

// Decides whether the list may move to newRow, and loads that record if so. The code is noted
// before leaving, because saving can reorder the list. False keeps the grid from carrying out its
// own move.
bool RecordForm::b_grRowChanging(int, int newRow)
{
    QcGridModel& b = *b_gr->model();
    const QString target = newRow >= 1 && newRow < b.rowCount() ? listCode(newRow) : QString();
    if (!leaveRecord())
        return false;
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
    // An empty row is allowed as a target but loads nothing, so the open record stays.
    if (!target.isEmpty())
        Record_Load(target);
    return true;
}

void RecordForm::MenuItem1Click()
{
    QcGridModel& b = *b_gr->model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    // At most one row carries the "C", so old marks go before the current row gets its own.
    for (int r = 1; r < b.rowCount(); ++r)
        b.setCellText(cSel, r, QString());
    if (b.currentRow() >= 1)
        b.setCellText(cSel, b.currentRow(), QStringLiteral("C"));
}

void RecordForm::N2Click()
{
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        int source = -1;
        for (int r = 1; r < b.rowCount(); ++r) {
            // Finding the copy mark also uses it up: another paste needs another copy. If several
            // rows carried one, the lowest would win.
            if (b.cellText(cSel, r) == QStringLiteral("C")) {
                b.setCellText(cSel, r, QString());
                source = r;
            }
        }
        if (source < 0) {
            MessageBox::info(this, m_recordDef.noCopySourceText);
            return;
        }
        // Pasting a record onto itself, or with no record open, ends without a message.
        if (source == b.currentRow() || m_openCode.isEmpty())
            return;
        const QString sourceCode = listCode(source);
        // A record list by period reads its records as the form does (its table may have no _LST02_SP).
        const qcdb::RowSet rs = periodListed() ? recordFetch(sourceCode)
                                               : recordRead(db(), m_recordDef.table, MyBuMunCode, MySubsiteCd,
                                                            MyProductCd, sourceCode);
        if (rs.isEmpty())
            return;
        if (!recordPaste(sourceCode, rs))
            return;
        // Noted only after the readings were accepted. They are written by code, not typed into
        // the grid, so readingTyped() does not remove the reference again.
        setRecordValue(kCopySourceField, sourceCode);
        recordCalc();
        showCopySource();
        refreshMark();
    });
}

void RecordForm::Btn_CloseClick()
{
    close();
}

// ---------------------------------------------------------------------------------------------------------------
// Tool panel, hooks and closing

void RecordForm::slideOut()
{
    if (!m_recordDef.ownListGrid.isEmpty())
        return;
    AdvToolPanel1->setVisible(true);
    AdvToolPanelTab1->setChecked(true);
}

void RecordForm::slideIn()
{
    if (m_locked)
        return;
    AdvToolPanel1->setVisible(false);
    AdvToolPanelTab1->setChecked(false);
}

bool RecordForm::isListOut() const
{
    // A child widget is never visible while its window is not shown. Before that the question is
    // whether it was hidden explicitly.
    return AdvToolPanel1->isVisible() || (!isVisible() && !AdvToolPanel1->isHidden());
}

void RecordForm::MyFormNotvisible()
{
    // A pinned list stays out, since slideIn() respects the lock.
    slideIn();
}

void RecordForm::MyFormCurrenDataLoad()
{
    guarded([this] {
        commitEdits();
        // A new day from the opener is a day change like any other: unsaved edits are asked about first.
        if (const QString day = dayHandedOver(); !day.isEmpty()) {
            // Whether or not the user agrees to the new day, the work ends here: the stored record
            // is not read again.
            changeDay([this, day] { loadDay(day); });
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

// Asks about unsaved edits before a change of day and returns whether it may go ahead. No modified
// function means there is nothing to ask. After Yes the change needs a save that exists and
// succeeds; after No it goes ahead without one.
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

// Runs load only once the edits are settled, and returns whether it ran. With m_saveOnLeave the
// edits are saved without the first question, and the change stops only on a Cancel after a failed
// save.
bool RecordForm::changeDay(const std::function<void()>& load)
{
    commitEdits();
    DayEdits edits;
    edits.modified = [this] { return isModified(); };
    edits.save = [this] {
        QString status;
        Record_Save(status);
        return status == kOk;
    };
    if (m_saveOnLeave) {
        if (isModified() && askSaveChanges(unsavedChangesQuestion()) == MessageBox::Cancel)
            return false;
    } else if (!dayChangeAllowed(this, edits)) {
        return false;
    }
    load();
    return true;
}

bool RecordForm::MyFormCanClose()
{
    commitEdits();
    if (!isModified())
        return true;
    // Starts as false, so the form stays open unless the answer is actually reached.
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(unsavedChangesQuestion(MyTitle));
        // The edits were given up, so the stored record is read again; otherwise they would still
        // be there when the form is shown next.
        if (answer == MessageBox::No)
            openCurrentRecord();
        result = answer != MessageBox::Cancel;
    });
    return result;
}

bool RecordForm::closeQuery()
{
    // The hint is emptied first because it reports back: after a failed save it says "종료못함", so an
    // old text must not remain. Unlike MyFormCanClose(), a No does not read the record again.
    Hint.clear();
    commitEdits();
    if (!isModified())
        return true;
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(unsavedChangesQuestion(MyTitle));
        if (m_saveFailed)
            Hint = QStringLiteral("종료못함");
        result = answer != MessageBox::Cancel;
    });
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

bool RecordForm::printGuard()
{
    // True when the record in the grids equals what is stored. A No drops the edits by reading the
    // record again, so the print does not show values that were never saved.
    if (!isModified())
        return true;
    const int answer = askSaveChanges(unsavedChangesQuestion());
    if (answer == MessageBox::Cancel)
        return false;
    if (answer == MessageBox::No)
        openCurrentRecord();
    return true;
}

bool RecordForm::reportLoad(Report& report, const QString& path)
{
    return report.loadFromFile(path);
}

QString RecordForm::reportFile() const
{
    return m_recordDef.reportFile;
}

bool RecordForm::reportChosen()
{
    // Only a definition that has a text for this case insists on a chosen report; the others go on
    // and meet a missing file when it is loaded.
    if (m_recordDef.noReportText.isEmpty() || !reportFile().isEmpty())
        return true;
    MessageBox::info(this, m_recordDef.noReportText);
    return false;
}

void RecordForm::Btn_Print1Click(QObject* sender)
{
    guarded([this, sender] {
        // Whatever starts the print (button, F5 blank form, batch, external) asks about unsaved edits first; the
        // callers that asked already left nothing unsaved, so the question comes once.
        if (sender != Check_Print && !reportChosen())
            return;
        if (!printGuard())
            return;
        // A blank form prints no values, so the record need not be fit for printing.
        if (!BinPrintItem->isChecked() && !recordCanPrint())
            return;
        Report& report = *frxReport1;
        // The same report object serves every print; what the last one left in it must go before
        // the next template is loaded.
        report.clear();
        const QString file = reportFile();
        if (!reportLoad(report, ReportPath + file)) {
            MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + file);
            return;
        }
        reportPrepare(report);
        // The blank form ends in this branch: no values are filled in and the copy source is not
        // printed. The approval box appears only when the site's setting is "Y".
        if (BinPrintItem->isChecked()) {
            const QString box =
                SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(), QString());
            if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
                k->visible = box == QStringLiteral("Y");
            Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, m_recordDef.printLayoutName,
                                      printScope());
            report.clearPrepared();
            report.prepare();
            ShowPreview(report, this);
            return;
        }
        reportFill(report);
        // Placed after reportFill() so that the caption is the last thing written to its memo.
        const QString source = copySource();
        if (!source.isEmpty())
            printCopySource(report, copySourceLabel->text());
        if (SendPrintItem->isChecked()) {
            // The recipient lines are shown on the external report; the approval box is not.
            externalRecipient(report);
            if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
                k->visible = false;
        }
        Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, m_recordDef.printLayoutName,
                                  printScope());
        // With batchOnlyRecordReport a report file other than the definition's own does not join
        // the collected pages; it goes on to a preview of its own.
        const bool joinsBatch = !m_recordDef.batchOnlyRecordReport || file == m_recordDef.reportFile;
        if (sender == Check_Print && joinsBatch) {
            // The filled report's pages follow those collected before. They are taken over as prepared: copying the
            // definition through its text encoded and decoded every picture again, which made a page of ticked
            // records with charts take seconds.
            report.clearPrepared();
            report.prepare();
            for (PreparedPage& page : report.preparedPages())
                Multi_frxReport->preparedPages().push_back(std::move(page));
            report.preparedPages().clear();
            return;
        }
        if (Btn_Print1->property("Tag").toInt() == 100)
            return; // a hidden print: the caller takes the filled definition
        report.clearPrepared();
        report.prepare();
        ShowPreview(report, this);
    });
}

void RecordForm::Btn_Print2Click()
{
    externalPrint([this] { Btn_Print1Click(Btn_Print2); });
}

// Runs print with the external mark set, which makes Btn_Print1Click() add the recipient and hide
// the approval box. Everything that can refuse comes before the mark is set.
void RecordForm::externalPrint(const std::function<void()>& print)
{
    guarded([this, &print] {
        if (!reportChosen() || !printGuard() || !recordCanPrint())
            return;
        // Set up before the recipient is asked for, so the mark and the form's own state are put
        // back after a refusal and an exception as well.
        auto cleanup = qScopeGuard([this] {
            SendPrintItem->setChecked(false);
            externalPrintDone();
        });
        if (!externalPrintAccept())
            return;
        SendPrintItem->setChecked(true);
        print();
    });
}

void RecordForm::BinPrintClick()
{
    // A click or F5 toggles a checkable action, so its state on arrival may be either. Setting it
    // first makes every use print the blank form, and clearing it afterwards keeps the next print
    // a normal one.
    BinPrintItem->setChecked(true);
    Btn_Print1Click(BinPrintItem);
    BinPrintItem->setChecked(false);
}

void RecordForm::Check_PrintClick()
{
    guarded([this] {
        if (!reportChosen() || !printGuard())
            return;
        Multi_frxReport->clear();
        QcGridModel& b = *b_gr->model();
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        // The ticked rows are gathered before any record is opened, so the form's preparation
        // below gets the complete list. Rows without a code are left out.
        QList<int> ticked;
        for (int r = 1; r < b.rowCount(); ++r) {
            if (!listCode(r).isEmpty() && b.isChecked(cSel, r))
                ticked << r;
        }
        auto done = qScopeGuard([this] { batchPrintDone(); });
        batchPrintStarting(ticked);
        for (int r : ticked) {
            // Moved quietly because the next line loads the record; the row-change handler would
            // load it a second time.
            setListCurrentRow(r);
            openCurrentRecord();
            // With this sender the filled pages are added to Multi_frxReport instead of being
            // previewed, so one preview follows after the loop.
            Btn_Print1Click(Check_Print);
        }
        ShowPreview(*Multi_frxReport, this);
    });
}
