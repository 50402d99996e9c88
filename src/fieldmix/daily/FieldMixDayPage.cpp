/*
 * Shows one day's field-mix reports as a page: a header grid for the day and its manager, a list
 * with one row per report, and a remarks editor for the current row. Loading clears the page,
 * records a stamp of what is stored, then fills the list; saving and deleting compare that stamp
 * with the database before they write. Edits set a mark on their row and on the page, and the save
 * passes on the marked rows. A hidden grid and a result list run row for row beside the report
 * list, so printing reuses a calculation until a reload or an import drops it.
 */
#include "fieldmix/daily/FieldMixDayPage.h"
#include "fieldmix/FieldMixCertificatePrint.h"

#include "fieldmix/daily/core/DayPlanImport.h"
#include "fieldmix/daily/core/FieldMixDay.h"
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/daily/core/IssueDay.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordForm.h"
#include "framework/records/StoredChange.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRows.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_POP.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PrintLayouts.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/CellValue.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The status texts Issue_Save and Issue_Delete return; callers compare with kDone, so anything
// else counts as not stored.
const QString kDone = QStringLiteral("성공");
const QString kError = QStringLiteral("에러");
// One mark with two uses: in tg_gr's "로드" column it says the row's calculation is held in m_calc,
// in the list's PR_DIV column it is the print mark.
const QString kLoaded = QStringLiteral("*");

// Both parts blank give an empty text instead of a lone "/". With only one part the slash stays:
// an empty name and code "17" give "/17".
QString joinedNameCode(const QString& name, const QString& code)
{
    return (name + code).trimmed().isEmpty() ? QString() : name + "/" + code;
}

} // namespace

// Held as a replaceable function: Btn_Print2Click reads it at each print, so another function set
// here takes effect from the next print on.
std::function<void(Report&, QWidget*)> FieldMixDayPage::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

// The order matters: layoutPage makes the grids the other steps work on, and CalcRecordGrid_Init
// takes its row count from the list IssueList_Init has laid out. No form or database is known yet;
// the methods that need them test for null until setForm has run.
FieldMixDayPage::FieldMixDayPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvTabSheet1"));
    registerFieldLookups();
    layoutPage();
    IssueHeader_Init();
    IssueList_Init();
    CalcRecordGrid_Init();
    connectGrids();
}

FieldMixDayPage::~FieldMixDayPage() = default;

void FieldMixDayPage::layoutPage()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    // Takes the pointer by reference, so one call creates the button, stores it in its member,
    // names it and places it in the bar.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
    };
    button(Save_BTn2, "Save_BTn2", "저장");
    button(Btn_Delete2, "Btn_Delete2", "삭제");
    button(Btn_Print2, "Btn_Print2", "출력");
    button(SpeedButton10, "SpeedButton10", "출하예정표가져오기");
    button(SpeedButton12, "SpeedButton12", "환경설정");
    button(SpeedButton11, "SpeedButton11", "닫기");
    // Never shown; enterDay keeps the open record's inCd in it.
    in_cd_lbl = new QLabel(QStringLiteral("내부현장배합일련번호"), this);
    in_cd_lbl->setObjectName(QStringLiteral("in_cd_lbl"));
    in_cd_lbl->hide();
    bar->addStretch(1);
    root->addLayout(bar);

    Tj_gr = new QcGrid(QStringLiteral("Tj_gr"), this);
    root->addWidget(Tj_gr);
    Tb_gr = new QcGrid(QStringLiteral("Tb_gr"), this);
    root->addWidget(Tb_gr, 1);

    AdvPageControl2 = new QTabWidget(this);
    AdvPageControl2->setObjectName(QStringLiteral("AdvPageControl2"));
    AdvPageControl2->setFixedHeight(196);
    Memo2 = new QPlainTextEdit(AdvPageControl2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    AdvPageControl2->addTab(Memo2, QStringLiteral("특기사항"));
    root->addWidget(AdvPageControl2);

    // Hidden companions: the remarks clipboard, the calculation marks, the calendars.
    tg_gr = new QcGrid(QStringLiteral("tg_gr"), this);
    tg_gr->hide();
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->hide();
    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    PCalendar2 = new DateCalendar(QStringLiteral("PCalendar2"), this);

    // PopupMenu2 of the issue list.
    Tb_gr->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto action = [&](const char* name, const char* text, void (FieldMixDayPage::*slot)()) {
        auto* a = new QAction(QString::fromUtf8(text), Tb_gr);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        Tb_gr->addAction(a);
    };
    action("SPMEMO_COPY", "특기사항 복사", &FieldMixDayPage::SPMEMO_COPYClick);
    action("SPMEMO_PAST", "특기사항 붙여넣기", &FieldMixDayPage::SPMEMO_PASTClick);
    action("SPMEMO_ALLPAST", "특기사항 일괄붙여넣기", &FieldMixDayPage::SPMEMO_ALLPASTClick);
    action("WC1", "W/C종류 일괄복사", &FieldMixDayPage::WC1Click);

    connect(Save_BTn2, &QPushButton::clicked, this, &FieldMixDayPage::Save_BTn2Click);
    connect(Btn_Delete2, &QPushButton::clicked, this, &FieldMixDayPage::Btn_Delete2Click);
    connect(Btn_Print2, &QPushButton::clicked, this, &FieldMixDayPage::Btn_Print2Click);
    connect(SpeedButton10, &QPushButton::clicked, this, &FieldMixDayPage::SpeedButton10Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &FieldMixDayPage::SpeedButton12Click);
    // The page does not close itself: the click is passed on as a signal, and nothing is asked
    // about unsaved edits here.
    connect(SpeedButton11, &QPushButton::clicked, this, &FieldMixDayPage::closeRequested);
    connect(PCalendar2, &DateCalendar::dayChosen, this, [this] { setPageMark(true); });
    Memo2->installEventFilter(this);
    // textChanged also fires when the program fills the editor. m_memoTyping is on only while
    // Memo2 has the focus, so showing another row's remarks does not mark that row as changed.
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] {
        const int row = list().currentRow();
        if (m_memoTyping && listEnabled() && row >= 1 && row < list().rowCount()) {
            markRow(row);
        }
    });
}

// May be called again with another form or database. The calendar's mark source fetches m_db at
// the time it is used, while the department and site are the ones of the form given here. A null
// database leaves the length limits for a later call.
void FieldMixDayPage::setForm(TFmProgram* form, qcdb::QcDatabase* db)
{
    m_form = form;
    m_db = db;
    if (m_db)
        limitTexts();
    if (m_form && m_db)
        PCalendar1->setMarkSource(
            [this]() -> qcdb::QcDatabase& { return *m_db; },
            fieldmix::IssueDay_MarkSource(fieldmix::designFormDay(), m_form->MyBuMunCode, m_form->MySubsiteCd));
}

// Returns the longest text a table column takes, 0 meaning no limit. The table's columns are read
// once and cached by upper-case name; columns without a length are left out and so give 0. A table
// that could not be read is cached as empty and is not asked for again. m_db must be set.
int FieldMixDayPage::savedLength(const QString& table, const QString& column)
{
    auto lengths = m_lengths.find(table);
    if (lengths == m_lengths.end()) {
        QHash<QString, int> found;
        try {
            for (const qcdb::ColumnDef& c : m_db->columns(table))
                if (c.maxLength() > 0)
                    found.insert(UpperAscii(c.name), c.maxLength());
        } catch (const qcdb::DbError&) {
            // No such table here: nothing is saved there, and nothing is refused.
        }
        lengths = m_lengths.insert(table, found);
    }
    return column.isEmpty() ? 0 : lengths->value(UpperAscii(column), 0);
}

void FieldMixDayPage::limitTexts()
{
    // The callbacks are added to the grids rather than replacing earlier ones, so a second setForm
    // must not add them twice. They look at m_db at each call and therefore follow a changed
    // database.
    if (m_limited)
        return;
    m_limited = true;
    // A header cell's limit comes from the column its tag names; a list cell's limit comes from
    // its column header, with the caption rows left unlimited.
    Tj_gr->maxLength.add([this](int col, int row) {
        return m_db ? savedLength(QStringLiteral("QM_QCC_0008"), CellTag_NameAt(header(), col, row)) : 0;
    });
    Tb_gr->maxLength.add([this](int col, int row) {
        return m_db && row >= list().fixedRows()
                   ? savedLength(QStringLiteral("QM_QCC_0008_DETAIL"), list().columnHeaders().value(col))
                   : 0;
    });
}

// Walks the data cells of the header grid, then the list, and returns the message for the first
// text over its limit, or an empty string. With a limit of 20, a text of 20 characters passes and
// one of 21 is named.
QString FieldMixDayPage::tooLongText() const
{
    for (QcGrid* g : {Tj_gr, Tb_gr}) {
        const QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r)
            for (int c = m.fixedCols(); c < m.colCount(); ++c) {
                const QString text = m.cellText(c, r);
                // Empty cells and limit 0 both skip the check, so no length is looked up for blank
                // cells.
                const int limit = text.isEmpty() || !g->maxLength ? 0 : g->maxLength(c, r);
                if (limit > 0 && cellValue::charCount(text) > limit)
                    return cellValue::tooLongMessage(g->captionOf(c, r), limit, text);
            }
    }
    return QString();
}

QcGridModel& FieldMixDayPage::header() const
{
    return *Tj_gr->model();
}

// Builds the state that two stamps are compared by, so takeStamp and writeChecked must both go
// through it. The manager is packed into a one-row set because it is part of the day but not of
// the report rows. m_db and m_form must be set.
recordStamp::Stored FieldMixDayPage::dayStored(const QString& day)
{
    // The day's header as this page shows it and the page's reports of the day.
    const auto [code, name] =
        fieldmix::dayManager(*m_db, m_form->MyBuMunCode, m_form->MySubsiteCd, m_form->MyProductCd, day);
    qcdb::RowSet head;
    head.columns = {QStringLiteral("MER_CD"), QStringLiteral("MER_NM")};
    head.rows.append(QVariantList{code, name});
    return QList<qcdb::RowSet>{
        head, recordRows::read(*m_db, *m_rows, [&](const QString& k) { return k == u"IN_DT" ? day : reportsKey(k); })};
}

// The old stamp is dropped first, so after a failed read no stamp of an earlier day remains and
// writeChecked writes without comparing.
void FieldMixDayPage::takeStamp(const QString& day)
{
    m_stamp.reset();
    m_stampDay = day;
    if (!m_db || !m_form || day.isEmpty())
        return;
    try {
        m_stamp = recordStamp::of(*dayStored(day));
    } catch (const qcdb::DbError&) {
        // Not readable now: the day is written as it always was, without the comparison.
    }
}

// Runs the write only if the day is still stored as it was when stamped, and returns its result.
// An empty return means the write was held back and the user has already been asked, so callers
// must not show a second message.
std::optional<SaveResult> FieldMixDayPage::writeChecked(bool deleting, const std::function<SaveResult()>& write)
{
    // Copied because a reload below takes a new stamp and changes m_stampDay.
    const QString day = m_stampDay;
    // The comparison only makes sense for the day the list shows; without a stamp of that day the
    // write goes ahead directly.
    if (!m_stamp || day.isEmpty() || day != m_listDay)
        return write();
    const QString key =
        QStringList{QStringLiteral("QM_QCC_0008"), m_form->MyBuMunCode, m_form->MySubsiteCd, m_form->MyProductCd, day}
            .join(u'|');
    const recordStamp::Outcome out = recordStamp::writeIfUnchanged(
        *m_db, key, *m_stamp, [&] { return dayStored(day); }, write);
    if (out.fate == recordStamp::Fate::Written)
        return out.result;
    // A day whose rows another user removed is a change of the day like any other: its rows can be saved again.
    switch (storedChange::ask(this, recordStamp::Fate::Changed, deleting, day)) {
    case storedChange::Answer::Reload:
        discardChanges();
        break;
    case storedChange::Answer::KeepMine:
        // Keeping one's own edits writes nothing yet. The state now stored becomes the new basis,
        // so the next save goes through unless the day changes once more.
        m_stamp = out.storedNow;
        break;
    case storedChange::Answer::Said:
        break;
    }
    return std::nullopt;
}

// Supplies the key values by which the day's reports are read and deleted. The day is the loaded
// one, m_listDay, not the header cell; a key not known here gives an empty text.
QString FieldMixDayPage::reportsKey(const QString& key) const
{
    if (key == u"IN_DT")
        return m_listDay;
    if (key == u"부문코드")
        return m_form->MyBuMunCode;
    if (key == u"SUBSITE_CD")
        return m_form->MySubsiteCd;
    return key == u"PRODUCT_CD" ? m_form->MyProductCd : QString();
}

QcGridModel& FieldMixDayPage::list() const
{
    return *Tb_gr->model();
}

QString FieldMixDayPage::cell(const QString& col, int row) const
{
    return Grid_GetCellByCol(list(), col, row);
}

void FieldMixDayPage::setCell(const QString& col, int row, const QString& text)
{
    Grid_SetCellByCol(list(), col, row, text);
}

// Leaves out the caption row. A day without reports still keeps one blank row, so the result is
// then 1, not 0.
int FieldMixDayPage::dataRows() const
{
    return list().rowCount() - 1;
}

// The grid's enabled state doubles as the flag that the list takes edits: IssueList_Load turns it
// off for a day without reports, and the remarks and W/C commands test it.
bool FieldMixDayPage::listEnabled() const
{
    return Tb_gr->isEnabled();
}

void FieldMixDayPage::setListEnabled(bool on)
{
    Tb_gr->setEnabled(on);
    Memo2->setEnabled(on);
}

bool FieldMixDayPage::isModified() const
{
    return m_pageMark;
}

// The header's row mark is set at every call, but the signal goes out only when the page's state
// really changes, so marking many rows reports one change.
void FieldMixDayPage::setPageMark(bool on)
{
    header().setChangedMark(0, on);
    if (m_pageMark == on)
        return;
    m_pageMark = on;
    emit modifiedChanged(on);
}

// The row mark decides which rows Issue_Save hands over; the page mark decides whether there is
// anything to ask about. Code that changes a report must set both, which is why it goes through
// here.
void FieldMixDayPage::markRow(int row)
{
    list().setChangedMark(row, true);
    setPageMark(true);
}

QString FieldMixDayPage::reportDir() const
{
    return m_reportDir.isEmpty() ? ReportPath : m_reportDir;
}

// --- layouts -----------------------------------------------------------------------------------------------------

void FieldMixDayPage::IssueHeader_Init()
{
    QcGridModel& h = header();
    h.beginUpdate();
    Grid_StdLook(h);
    recordLayout::layOutHeader(fieldmix::dayHeader(), h);
    h.endUpdate();
    // The height can be fitted only after layOutHeader has made the rows.
    Tj_gr->fitHeightToRows();
}

void FieldMixDayPage::IssueList_Init()
{
    fieldmix::IssueDay_LayoutList(list(), fieldmix::designFormDay());
    // One slot per grid row with slot 0 for the caption row, so the list's row number indexes
    // m_calc directly.
    m_calc = QList<std::optional<FieldMixCertificateReport>>(list().rowCount());
}

// Row r here belongs to row r of the list. Code that adds or removes list rows has to do the same
// here and in m_calc, or a report would be printed with another one's calculation.
void FieldMixDayPage::CalcRecordGrid_Init()
{
    QcGridModel& g = *tg_gr->model();
    g.setColCount(3);
    g.setRowCount(list().rowCount());
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders({QStringLiteral("로드"), QStringLiteral("ISU_SQ"), QStringLiteral("SNO")});
}

// --- grids ---------------------------------------------------------------------------------------------------------

void FieldMixDayPage::connectGrids()
{
    // The column is looked up at each click instead of being kept, so the handlers do not depend
    // on a fixed header layout.
    auto headerCol = [this](const char* name) {
        TCellColRow rec;
        Grid_NamedCell(header(), QString::fromUtf8(name), rec);
        return rec.Col;
    };
    // The label columns and the named labels are fixed; the shipping date only shows (grey), the issue date is
    // picked and the manager looked up (yellow); no current cell is marked.
    auto headerCells = std::make_shared<GridLayout>(fieldmix::dayHeader());
    headerCells->spaceOpensLookup = false;
    headerCells->markCurrent = false;
    for (FieldLayout& f : headerCells->fields) {
        if (f.name == u"IN_DT")
            f.readOnly = true;
        else if (f.name == u"PR_DT")
            f.editor = FieldEditor::LookupOnly;
        else if (f.name == u"관리자")
            f.editor = FieldEditor::Lookup;
    }
    FieldBehaviour::install(Tj_gr, *headerCells, nullptr, headerCells);
    connect(Tj_gr, &QcGrid::cellChanged, this, [this](int, int) { setPageMark(true); });
    connect(Tj_gr, &QcGrid::ellipsisClicked, this, [this, headerCol](int c, int) {
        if (c == headerCol("관리자"))
            lookupManager();
        else if (c == headerCol("PR_DT"))
            pickIssueDate();
    });

    auto col = [this](const char* name) { return Grid_ColByName(list(), QString::fromUtf8(name)); };
    // While the list takes edits: the boxes, the issue kind, the way it is sent, the remarks' kind and the W/C kind
    // (chosen, yellow), the plant (picked, yellow), the recipient and the issue date; every other cell grey.
    auto rows = std::make_shared<GridLayout>();
    rows->grid = Tb_gr->objectName();
    rows->kind = GridKind::Rows;
    rows->table = fieldmix::dayReports().table;
    // The day's reports are read and their ticked rows deleted through their family, the day named once by the
    // form's department, site and product and the day shown; the page's save writes them with the day's header.
    RowsPart part = recordRows::familyPart(fieldmix::dayReports());
    part.saveProc.clear();
    part.tick = QStringLiteral("삭제");
    // Runs when stored rows are shown and reads m_listDay and m_record at that moment, so both
    // must be set before recordRows::show is called.
    part.show = [this](QcGridModel& list, const qcdb::RowSet& stored) {
        fieldmix::IssueDay_Fill(
            *m_db, {m_form->MyBuMunCode, m_form->MySubsiteCd, m_form->MyProductCd, m_listDay, m_record.optionCd},
            stored, list);
    };
    part.laidOutByForm = true;
    rows->rowsPart = part;
    // The same layout object serves the grid's behaviour and the reading, comparing, showing and
    // deleting of the day's rows.
    m_rows = rows;
    rows->otherCells = FieldColour::Computed;
    rows->markCurrent = false;
    rows->spaceOpensLookup = false;
    // A report's cell is named in a message by its plan number, as its column is captioned ("예정NO 2 수신처").
    rows->rowName = [](const QcGridModel& g, int row) {
        // A row without a plan number gives no name. simplified() folds a caption with line breaks
        // into one line for the message.
        const int c = Grid_ColByName(g, QStringLiteral("ORD_NO"));
        const QString number = c >= 0 ? g.cellText(c, row).trimmed() : QString();
        return number.isEmpty() ? QString() : g.cellText(c, 0).simplified() + u' ' + number;
    };
    // Tested at each edit, so enabling or disabling the list opens or closes its fields without
    // installing the layout again.
    const auto open = [this](const QcGridModel&, int, int) { return listEnabled(); };
    auto field = [open](const char* name, FieldEditor editor, const QStringList& items = {}) {
        FieldLayout f = recordLayout::columnField(QString::fromUtf8(name));
        f.editor = editor;
        f.items = items;
        f.editableWhen = open;
        // Check boxes, the recipient and the issue date are told never to turn grey, although they
        // too can be edited only while the list is open. Choices and picked cells get no such rule
        // of their own.
        if (editor != FieldEditor::Choice && editor != FieldEditor::LookupOnly)
            f.greyWhen = [](const QcGridModel&, int, int) { return false; };
        return f;
    };
    rows->fields = {field("삭제", FieldEditor::Check),
                    field("출력", FieldEditor::Check),
                    field("ISU_DIV", FieldEditor::Choice, fieldmix::issueKindChoices()),
                    field("ISU_RP", FieldEditor::Choice, fieldmix::issueSendChoices()),
                    field("SPMEMO_DIV", FieldEditor::Choice,
                          {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
                    field("WC", FieldEditor::Choice, {QStringLiteral("W/C"), QStringLiteral("W/B")}),
                    field("BP_DIV", FieldEditor::LookupOnly),
                    field("RP_NM", FieldEditor::Default),
                    field("ISU_DT", FieldEditor::Date)};
    FieldBehaviour* listFields = FieldBehaviour::install(Tb_gr, *rows, nullptr, rows);
    // A choice is written when it is made, so its row is marked then.
    // An issue kind emptied takes the report's issue back, its print mark with it.
    connect(listFields, &FieldBehaviour::fieldChanged, this, [this, col](const QString&, int c, int r) {
        if (c == col("ISU_DIV"))
            fieldmix::IssueDay_IssueTakenBack(list(), r);
        // The delete and print ticks are instructions to the page, not report data, so ticking
        // alone leaves the row unmarked.
        if (r >= 1 && c != col("삭제") && c != col("출력"))
            markRow(r);
    });
    // Edits that arrive as a plain cell change get the same treatment as a choice made from a
    // field. An edit reported by both signals is handled twice with the same outcome.
    connect(Tb_gr, &QcGrid::cellChanged, this, [this, col](int c, int r) {
        if (c == col("ISU_DIV"))
            fieldmix::IssueDay_IssueTakenBack(list(), r);
        if (r >= 1 && c != col("삭제") && c != col("출력"))
            markRow(r);
    });
    connect(Tb_gr, &QcGrid::checkBoxClicked, this, [this, col](int c, int r, bool checked) {
        // Only setting the print tick acts. Taking it off again leaves the issue kind and print
        // mark as they are.
        if (c != col("출력") || r < 1 || !checked)
            return;
        // A report ticked for printing is issued and carries the print mark.
        if (cell("ISU_DIV", r).trimmed().isEmpty()) {
            setCell("ISU_DIV", r, QStringLiteral("발행"));
            markRow(r);
        }
        if (cell("PR_DIV", r).trimmed().isEmpty()) {
            setCell("PR_DIV", r, kLoaded);
            markRow(r);
        }
    });
    connect(Tb_gr, &QcGrid::ellipsisClicked, this, [this, col](int c, int r) {
        if (c == col("BP_DIV"))
            lookupPlant(c, r);
    });
    connect(&list(), &QcGridModel::currentCellChanged, this, [this](int, int) { showRowMemo(); });
}

// Puts the current row's remarks into the editor, or clears it when no report row is current. The
// typing flag is switched off around setPlainText and then restored, so filling the editor while
// it has the focus does not mark the row.
void FieldMixDayPage::showRowMemo()
{
    const int row = list().currentRow();
    const bool typing = m_memoTyping;
    m_memoTyping = false;
    Memo2->setPlainText(row >= 1 && row < list().rowCount() ? cell("SPMEMO", row) : QString());
    m_memoTyping = typing;
}

// Follows the focus of Memo2: typing starts when it comes in, and on leaving the text is written
// to the list. The event is always passed on, so the editor still handles it itself.
bool FieldMixDayPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo2) {
        if (event->type() == QEvent::FocusIn) {
            m_memoTyping = true;
        } else if (event->type() == QEvent::FocusOut) {
            m_memoTyping = false;
            Memo2Exit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Writes the editor's text into the current row without marking it, since typing has already done
// that. Save and print call it too, for text still in the editor while it keeps the focus.
void FieldMixDayPage::Memo2Exit()
{
    const int row = list().currentRow();
    if (row >= 1 && row < list().rowCount() && listEnabled())
        setCell("SPMEMO", row, Memo2->toPlainText());
}

void FieldMixDayPage::lookupManager()
{
    if (!m_form)
        return;
    TCellColRow rec;
    Grid_NamedCell(header(), QStringLiteral("관리자"), rec);
    // An edit still open in the header is finished first, so it cannot be written over the manager
    // the lookup fills in.
    Tj_gr->commitEdit();
    if (fieldLookups::runAt(m_form, Tj_gr, rec.Col, rec.Row, GridKind::Header,
                            staffLookup(QStringLiteral("관리자"), QStringLiteral("MER_NM"))))
        setPageMark(true);
}

void FieldMixDayPage::lookupPlant(int col, int row)
{
    if (!m_form)
        return;
    // The old text is kept to tell a real change from picking the same plant again, which does not
    // mark the row.
    const QString before = list().cellText(col, row);
    if (fieldLookups::runAt(m_form, Tb_gr, col, row, GridKind::Rows,
                            popLookup(QStringLiteral("B/P구분"), QStringLiteral("CB_F1"),
                                      {{QStringLiteral("BP_DIV"), QStringLiteral("CB_F1")}}))) {
        // The open editor still holds the text from before the choice.
        Tb_gr->cancelEdit();
        if (list().cellText(col, row) != before)
            markRow(row);
    }
    // The cursor moves on to the recipient whether or not a plant was chosen.
    list().setCurrentCell(Grid_ColByName(list(), QStringLiteral("RP_NM")), row);
    Tb_gr->setFocus();
}

// Only opens the calendar at the cell; the page is marked later, when PCalendar2 reports the
// chosen day.
void FieldMixDayPage::pickIssueDate()
{
    TCellColRow rec;
    Grid_NamedCell(header(), QStringLiteral("PR_DT"), rec);
    PCalendar2->openAt(Tj_gr, rec.Col, rec.Row);
}

// --- the day -------------------------------------------------------------------------------------------------------

void FieldMixDayPage::prepareToday()
{
    // Shows today without an open record: the date and the reports are set, but the day's manager
    // is not read. Without a database the page keeps only the date.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    Grid_SetNamed(header(), QStringLiteral("IN_DT"), today);
    PCalendar1->hide();
    PCalendar2->hide();
    if (!m_db)
        return;
    IssueList_Load(today, false);
    IssueDays_Mark(today);
}

// The record is stored first because filling the list uses its option code. The issue date starts
// as the inspection day and survives IssueHeader_Load, which clears the rest of the header.
void FieldMixDayPage::enterDay(const OpenRecord& record)
{
    m_record = record;
    in_cd_lbl->setText(record.inCd);
    Grid_SetNamed(header(), QStringLiteral("IN_DT"), record.insptDt);
    Grid_SetNamed(header(), QStringLiteral("PR_DT"), record.insptDt);
    if (!record.insptDt.isEmpty())
        IssueDays_Mark(record.insptDt);
    IssueHeader_Load(record.insptDt);
    IssueList_Load(record.insptDt, false);
    if (list().currentRow() < 1)
        list().setCurrentRow(1);
    ApplyIssueListColumns();
    // Cleared last, so nothing written while loading counts as an edit by the user.
    setPageMark(false);
}

void FieldMixDayPage::ApplyIssueListColumns()
{
    // The site's own value only: no default of the option's definition.
    const QString value =
        m_db && m_form ? fieldmix::IssueDay_OptionalColumnsOption(*m_db, m_form->MyBuMunCode, m_form->MySubsiteCd)
                       : QString();
    fieldmix::IssueDay_ApplyOptionalColumns(list(), value);
}

void FieldMixDayPage::IssueDays_Mark(const QString& date)
{
    // Only the month is needed: the first 7 characters of a yyyy-MM-dd date are yyyy-MM.
    if (!date.isEmpty())
        PCalendar1->markMonth(date.left(7));
}

void FieldMixDayPage::IssueHeader_Clear()
{
    Tj_gr->cancelEdit();
    // The named labels keep their captions and the issue date survives a change of day.
    QStringList keep{QStringLiteral("PR_DT")};
    // Fixed fields are the captions; left out of the keep list, they would be wiped with the
    // values.
    for (const FieldLayout& f : fieldmix::dayHeader().fields)
        if (f.fixed)
            keep << f.name;
    recordLayout::clearHeader(fieldmix::dayHeader(), header(), m_form ? m_form->MyBuMunCode : QString(),
                              m_form ? m_form->MySubsiteCd : QString(), m_form ? m_form->MyProductCd : QString(), keep);
}

void FieldMixDayPage::IssueHeader_Load(const QString& day)
{
    IssueHeader_Clear();
    QcGridModel& h = header();
    // The clearing has just emptied the date cell, so it is written again, even when no database
    // is there to read the manager from.
    Grid_SetNamed(h, QStringLiteral("IN_DT"), day);
    if (!m_db || !m_form)
        return;
    const auto [code, name] =
        fieldmix::dayManager(*m_db, m_form->MyBuMunCode, m_form->MySubsiteCd, m_form->MyProductCd, day);
    // The lookup returns the code first, but the visible cell shows name/code. The two parts also
    // go into their own cells.
    Grid_SetNamed(h, QStringLiteral("관리자"), joinedNameCode(name, code));
    Grid_SetNamed(h, QStringLiteral("MER_CD"), code);
    Grid_SetNamed(h, QStringLiteral("MER_NM"), name);
}

// Replaces the list with the stored reports of a day; unsaved edits in it are lost. With
// keepPrintMarks the print ticks are carried over by plan number, since the rows themselves are
// made anew. A day without reports ends with one blank row and a disabled list.
void FieldMixDayPage::IssueList_Load(const QString& day, bool keepPrintMarks)
{
    QcGridModel& b = list();
    // The ticks by planned-delivery number, the first row of a number deciding.
    QHash<QString, bool> ticked;
    if (keepPrintMarks) {
        const int c = Grid_ColByName(b, QStringLiteral("출력"));
        // Must run before the rows are dropped below. If plan number 3 stands in two rows, the
        // first ticked and the second not, both come back ticked; rows without a number share one
        // entry in the same way.
        for (int r = 1; r < b.rowCount(); ++r) {
            const QString ordNo = cell("ORD_NO", r);
            if (!ticked.contains(ordNo))
                ticked.insert(ordNo, b.isChecked(c, r));
        }
    }
    // Turned off before the clearing, which would otherwise count as typing and mark the current
    // row.
    m_memoTyping = false;
    Memo2->clear();
    Tb_gr->cancelEdit();
    // Rows are made afresh (a cleared row would keep its check boxes).
    b.beginUpdate();
    b.setRowCount(1);
    b.setRowCount(2);
    b.clearChangedMarks();
    b.endUpdate();
    setListEnabled(true);
    QcGridModel& g = *tg_gr->model();
    // Dropping the rows here and the results in m_calc takes away the calculation marks, so each
    // report is computed afresh at its next print.
    g.setRowCount(1);
    g.setRowCount(2);
    m_calc = QList<std::optional<FieldMixCertificateReport>>(2);
    if (!m_db || !m_form)
        return;

    // Set before the stamp and the read: reportsKey takes the day from here, and writeChecked
    // compares it with the stamp's day.
    m_listDay = day;
    // What is stored is taken before the read the list shows: a change stored between the two is one the next save
    // stops at, never one it writes over.
    takeStamp(day);
    const qcdb::RowSet rs = recordRows::read(*m_db, *m_rows, [this](const QString& k) { return reportsKey(k); });
    if (rs.isEmpty()) {
        setListEnabled(false);
        return;
    }
    recordRows::show(*m_rows, b, rs);
    // One row more than there are reports, for the caption row: 12 reports need 13 rows and 13
    // slots.
    g.setRowCount(rs.size() + 1);
    m_calc = QList<std::optional<FieldMixCertificateReport>>(rs.size() + 1);
    if (keepPrintMarks) {
        const int cPrint = Grid_ColByName(b, QStringLiteral("출력"));
        b.beginUpdate();
        for (int r = 1; r < b.rowCount(); ++r)
            b.setChecked(cPrint, r, ticked.value(cell("ORD_NO", r), false));
        // Putting the ticks back is not an edit, so marks it may have left are removed.
        b.clearChangedMarks();
        b.endUpdate();
    }
    showRowMemo();
}

// Writes the day's header and marked rows and returns kDone or kError, having shown the reason
// itself. It does not load the day again, and callers catch DbError around it.
QString FieldMixDayPage::Issue_Save()
{
    if (!m_form || !m_db)
        return kError;
    // Text still in an open cell editor is not in the grid yet; without this it would be neither
    // checked nor saved.
    Tj_gr->commitEdit();
    Tb_gr->commitEdit();
    QcGridModel& b = list();
    QcGridModel& g = *tg_gr->model();
    const int cSno = Grid_ColByName(b, QStringLiteral("SNO"));
    // The rows are numbered from 1 in their present order, and the companion grid's third column
    // gets the same numbers.
    for (int r = 1; r < b.rowCount(); ++r) {
        b.setCellText(cSno, r, QString::number(r));
        if (r < g.rowCount())
            g.setCellText(2, r, QString::number(r));
    }
    // A text longer than its column that reached a cell past its editor (a paste, a tool) is named as the cell is,
    // once; nothing is written and the edits stay.
    if (const QString why = tooLongText(); !why.isEmpty()) {
        MessageBox::info(this, why);
        return kError;
    }
    // The changed rows, by the list's column names (the save takes the table's columns of them).
    QList<int> rows;
    // Row 0 holds the captions and is never a report, so a mark on it is ignored.
    for (int r : b.changedRows())
        if (r >= 1)
            rows << r;
    // A refusal is said once; the edits stay on the page, marked.
    const std::optional<SaveResult> saved = writeChecked(false, [&] {
        return fieldmix::saveDay(*m_db, header(), b, rows, XmlPath + QStringLiteral("QM_QCC_0008.xml"));
    });
    // An empty result means the question about a changed day was already answered; otherwise
    // saveFailure shows the reason. Both paths leave the marks on for another try.
    if (!saved || MessageBox::saveFailure(this, *saved))
        return kError;
    b.clearChangedMarks();
    setPageMark(false);
    return kDone;
}

// Turns a database error into a message and false; other exceptions pass through. True only says
// that nothing was thrown: work that gave up early also returns true, so callers that need more
// keep their own flag.
bool FieldMixDayPage::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("알림"));
        return false;
    }
}

// Takes over remarks still in the editor, then stores the day and loads it again with its header.
// True means both succeeded.
bool FieldMixDayPage::save()
{
    Memo2Exit();
    return saveAndReload(true);
}

bool FieldMixDayPage::saveAndReload(bool withHeader)
{
    // Set only at the end of the work below, so neither a refused save nor an error while loading
    // again is reported as success.
    bool stored = false;
    guarded([&] {
        // Only a stored day is loaded again: after a failed save the edits stay on the page, marked.
        if (Issue_Save() != kDone)
            return;
        // The stored rows come back with their issue numbers, so a later save updates them.
        const QString day = Grid_GetNamed(header(), QStringLiteral("IN_DT"));
        if (withHeader)
            IssueHeader_Load(day);
        IssueList_Load(day, false);
        stored = true;
    });
    if (stored)
        setPageMark(false);
    return stored;
}

// Loads the stored day over the user's edits. writeChecked also comes here when the user chooses
// to reload a day that was changed meanwhile.
void FieldMixDayPage::discardChanges()
{
    guarded([&] {
        const QString day = Grid_GetNamed(header(), QStringLiteral("IN_DT"));
        IssueHeader_Load(day);
        IssueList_Load(day, false);
    });
    setPageMark(false);
}

void FieldMixDayPage::Save_BTn2Click()
{
    // A button press need not take the focus away from Memo2, so text still being typed is fetched
    // here.
    if (m_memoTyping)
        Memo2Exit();
    // The header stays as it is and only the list is read again; the calendar is marked once the
    // day is stored.
    if (saveAndReload(false))
        IssueDays_Mark(Grid_GetNamed(header(), QStringLiteral("IN_DT")));
}

// Deletes the ticked reports after a confirmation. Nothing ticked or a "No" still returns kDone;
// kError stands for a refused, failed or held-back delete.
QString FieldMixDayPage::Issue_Delete()
{
    if (!m_form || !m_db)
        return kError;
    Tj_gr->commitEdit();
    Tb_gr->commitEdit();
    QcGridModel& b = list();
    const int cSno = Grid_ColByName(b, QStringLiteral("SNO"));
    for (int r = 1; r < b.rowCount(); ++r)
        b.setCellText(cSno, r, QString::number(r));
    const QList<int> tickedRows = recordRows::ticked(*m_rows, b);
    QString status = kDone;
    if (tickedRows.isEmpty()) {
        MessageBox::show(this, QStringLiteral("삭제할 자료가 없습니다!"), QStringLiteral("삭제"));
    } else if (MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) ==
               MessageBox::Yes) {
        // An issued report among the ticked ones stops the delete whole, by name (the procedure's refusal).
        // The day named is the one the header shows; a row never stored needs no call.
        const QString day = Grid_GetNamed(header(), QStringLiteral("IN_DT"));
        // Compared first, as the save is: reports another user changed since the day was read are not deleted
        // unseen.
        const std::optional<SaveResult> checked = writeChecked(true, [&] {
            // The day comes from the header and the remaining keys from reportsKey.
            return recordRows::deleteStored(
                *m_db, *m_rows, b, tickedRows, fieldmix::dayReports().headerTable,
                [this, &day](const QString& k) { return k == u"IN_DT" ? day : reportsKey(k); }, XmlPath,
                QStringLiteral("QM_QCC_0008.xml"));
        });
        // The placeholder only gives result a value; the held-back case is handled by the first
        // branch and never reads it.
        const SaveResult result = checked ? *checked : SaveResult::notRun(QString());
        if (!checked) {
            status = kError; // said and answered
        } else if (result.ok()) {
            takeStamp(day); // the rows this user removed are no other user's change
            QcGridModel& g = *tg_gr->model();
            // Goes from the last ticked row up, so the numbers still to come stay right: with rows
            // 2 and 5 ticked, removing 2 first would turn 5 into 4. The companion grid and m_calc
            // lose the same rows to stay in step.
            for (int i = tickedRows.size() - 1; i >= 0; --i) {
                const int r = tickedRows[i];
                b.removeRows(r, 1);
                if (r < g.rowCount())
                    g.removeRows(r, 1);
                if (r < m_calc.size())
                    m_calc.removeAt(r);
            }
            MessageBox::show(this, QStringLiteral("삭제되었습니다!"), QStringLiteral("삭제"));
        } else {
            MessageBox::saveFailure(this, result);
            status = kError;
        }
    }
    // With the last report gone, the page returns to the state of an empty day: one blank row,
    // list disabled, no calculations.
    if (b.rowCount() < 2) {
        b.setRowCount(2);
        b.setCurrentRow(1);
        setListEnabled(false);
        tg_gr->model()->setRowCount(2);
        m_calc = QList<std::optional<FieldMixCertificateReport>>(2);
    }
    IssueDays_Mark(Grid_GetNamed(header(), QStringLiteral("IN_DT")));
    // The mark follows the list rows that still hold unsaved changes after the delete.
    setPageMark(!b.changedRows().isEmpty());
    showRowMemo();
    return status;
}

void FieldMixDayPage::Btn_Delete2Click()
{
    guarded([this] { Issue_Delete(); });
}

// --- import --------------------------------------------------------------------------------------------------------

void FieldMixDayPage::SpeedButton10Click()
{
    // A day without reports leaves the list disabled, so it is opened before the import fills it.
    setListEnabled(true);
    if (!guarded([this] { QC_BTNClick(); }))
        return;
    // After the import the cursor goes to the issue kind of the first report.
    if (listEnabled() && list().rowCount() > 1) {
        list().setCurrentCell(Grid_ColByName(list(), QStringLiteral("ISU_DIV")), 1);
        Tb_gr->setFocus();
    }
}

void FieldMixDayPage::QC_BTNClick()
{
    if (!m_form || !m_db)
        return;
    // Collects what the plan import needs; the dates come from the header as shown, the option
    // code from the open record.
    IssueImportContext ctx;
    ctx.buMunCode = m_form->MyBuMunCode;
    ctx.subsiteCd = m_form->MySubsiteCd;
    ctx.productCd = m_form->MyProductCd;
    ctx.inDt = Grid_GetNamed(header(), QStringLiteral("IN_DT"));
    ctx.prDt = Grid_GetNamed(header(), QStringLiteral("PR_DT"));
    ctx.optionCd = m_record.optionCd;
    ctx.wcOption =
        SiteConfig_GetOn(*m_db, ctx.buMunCode, ctx.subsiteCd, QStringLiteral("0000000246"), QString(), QString());
    // An open editor is dropped rather than committed, so its text cannot land on a row the import
    // is about to change.
    Tb_gr->cancelEdit();
    // A report already issued changes only once the user has seen what the plan would change on it and said yes.
    if (!DayPlan_AskIssuedChanges(*m_db, ctx, list(), [this](const QString& text, const QString& caption) {
            return MessageBox::askYesNoCancel(this, text, caption, MessageBox::No);
        }))
        return;
    list().setCurrentCol(Grid_ColByName(list(), QStringLiteral("ORD_NO")));
    QList<int> kept;
    // Returns the rows the import changed, and fills kept with those it left alone. Nothing
    // changed but some kept gives the message about issued reports; nothing in either list gives
    // the reason from DayPlan_NothingMessage.
    const QList<int> touched = DayPlan_ImportIssues(*m_db, ctx, list(), tg_gr->model(), &kept);
    if (touched.isEmpty() && !kept.isEmpty()) {
        MessageBox::show(this, QStringLiteral("발행한 배합표는 그대로 두었습니다."), QStringLiteral("알림"));
        return;
    }
    if (touched.isEmpty()) {
        MessageBox::show(this, DayPlan_NothingMessage(*m_db, ctx.buMunCode, ctx.subsiteCd, ctx.inDt),
                         QStringLiteral("알림"));
        return;
    }
    setListEnabled(true);
    // Rows whose calculation mark the import took off are computed again from their specified mix.
    const int cLoad = Grid_ColByName(*tg_gr->model(), QStringLiteral("로드"));
    // The import may have added rows, so m_calc is first brought to the list's length and then
    // loses the result of each row without the "*" mark.
    m_calc.resize(list().rowCount());
    for (int r = 1; r < list().rowCount(); ++r)
        if (tg_gr->model()->cellText(cLoad, r) != kLoaded)
            m_calc[r].reset();
    setPageMark(true);
    showRowMemo();
    MessageBox::show(this, DayPlan_ImportedMessage(int(touched.size())), QStringLiteral("알림"));
}

void FieldMixDayPage::SpeedButton12Click()
{
    if (!m_form)
        return;
    TFB_BSCONFIG::OpenFor(m_form, 0);
    // The settings form may have changed which optional columns are wanted, so the option is read
    // and applied again afterwards.
    guarded([this] { ApplyIssueListColumns(); });
}

// --- remarks and W/C commands --------------------------------------------------------------------------------------

void FieldMixDayPage::SPMEMO_COPYClick()
{
    // The copy starts from the present clipboard text, and Memo3 is written only on success, so a
    // failed copy keeps what was copied before.
    QString clip = Memo3->toPlainText();
    if (listEnabled() && fieldmix::IssueNotes_Copy(list(), list().currentRow(), clip)) {
        Memo3->setPlainText(clip);
        return;
    }
    MessageBox::show(this, fieldmix::kNothingToCopy, QStringLiteral("일림"));
}

void FieldMixDayPage::SPMEMO_PASTClick()
{
    // A disabled list is treated like an empty result, so both end in the same message. The paste
    // returns the rows it wrote, and only those are marked.
    const QList<int> rows =
        listEnabled() ? fieldmix::IssueNotes_Paste(list(), list().currentRow(), Memo3->toPlainText()) : QList<int>();
    if (rows.isEmpty()) {
        MessageBox::show(this, fieldmix::kNothingToCopy, QStringLiteral("일림"));
        return;
    }
    for (int r : rows)
        markRow(r);
    // The current row may be among those written, so its new remarks are shown in the editor.
    showRowMemo();
}

void FieldMixDayPage::SPMEMO_ALLPASTClick()
{
    // An open cell edit is finished first, so it cannot overwrite a pasted row later.
    if (listEnabled())
        Tb_gr->commitEdit();
    const QList<int> rows = listEnabled()
                                ? fieldmix::IssueNotes_PasteAll(list(), Memo3->toPlainText(), fieldmix::designFormDay())
                                : QList<int>();
    if (rows.isEmpty()) {
        MessageBox::show(this, fieldmix::kNothingToCopy, QStringLiteral("일림"));
        return;
    }
    for (int r : rows)
        markRow(r);
    showRowMemo();
}

void FieldMixDayPage::WC1Click()
{
    if (!listEnabled())
        return;
    Tb_gr->commitEdit();
    // The current cell tells what to copy: its column must be the W/C kind. Otherwise no rows come
    // back and the user is told so. The commit above makes sure a kind just chosen is already in
    // the cell.
    const QList<int> rows = fieldmix::IssueWc_CopyToAll(list(), list().currentRow(), list().currentCol());
    if (rows.isEmpty()) {
        MessageBox::show(this, fieldmix::kNotOnWcKind, QStringLiteral("알림"));
        return;
    }
    for (int r : rows)
        markRow(r);
}

// --- calculation and print -----------------------------------------------------------------------------------------

std::optional<FieldMixCertificateReport> FieldMixDayPage::Issue_Recalc(int row)
{
    // Builds one report for printing, or returns nothing for a row outside the list or without a
    // form and database. The calculated part comes from m_calc when it is still valid, while the
    // texts are taken from the list each time, so edits to them need no new calculation. Database
    // errors and bad numbers are thrown to the caller.
    if (row < 1 || row >= list().rowCount() || !m_db || !m_form)
        return std::nullopt;
    // Only ever grown here, so that the row can be used as an index below without dropping results
    // already held.
    if (m_calc.size() < list().rowCount())
        m_calc.resize(list().rowCount());
    QcGridModel& g = *tg_gr->model();
    if (g.rowCount() < list().rowCount())
        g.setRowCount(list().rowCount());
    const int cLoad = Grid_ColByName(g, QStringLiteral("로드"));

    FieldMixCertificateReport report;
    report.bj1 = m_record.certificate.bj1;
    report.totalPrint = m_record.certificate.totalPrint;
    // Without an option set nothing is computed: the page carries the list's texts alone.
    if (!cell("OPTION_CD", row).trimmed().isEmpty()) {
        // The editor takes on each report's remarks in turn; Btn_Print2Click has the current row's
        // shown again after the pages are made.
        Memo2->setPlainText(cell("SPMEMO", row));
        // Both the mark and the result must be there: the import takes back only the mark, a new
        // row has neither.
        if (g.cellText(cLoad, row) != kLoaded || !m_calc[row]) {
            // The first print of the day's loading: the specified mix of the design with the open record's
            // grading, header values and options.
            FieldMixInput in = m_record.input;
            const FieldMixDesignKey key{m_form->MyBuMunCode, m_form->MySubsiteCd, m_form->MyProductCd,
                                        cell("SERKE_NO", row), cell("SERKE_CD", row)};
            const FieldMixDesignMix design = FieldMix_ReadDesign(*m_db, key);
            // A design that is not found blanks all 27 values; otherwise those of the open record
            // would be printed as this report's mix.
            for (int k = 0; k < 27; ++k)
                in.specified[k] = design.found ? design.specified[k] : QString();
            // Only this BJ1 setting reads the value from the database; for the others the open
            // record's value stands.
            if (in.options.values.value(QStringLiteral("BJ1")) == QStringLiteral("입도보정6"))
                in.ST_FM = FieldMix_ReadStandardFM(*m_db, key);
            const FieldMixResult result =
                FieldMix_CalcIssue(in, FieldMix_ItemRules(*m_db, m_form->MyBuMunCode, m_form->MySubsiteCd));
            // Thrown as a database error so it reaches the user the same way as one. It comes
            // before the result and the mark are stored, so the row is computed again next time.
            if (result.status == FieldMixStatus::BadNumber)
                throw qcdb::DbError(
                    QStringLiteral("%1 값이 숫자가 아닙니다: \"%2\"").arg(result.badField, result.badText));
            m_calc[row] = FieldMixCertificate_FromResult(in, result);
            g.setCellText(cLoad, row, kLoaded);
            g.setCellText(Grid_ColByName(g, QStringLiteral("ISU_SQ")), row, cell("ISU_SQ", row));
        }
        // Copied, so the texts set below go into this print and not into the stored calculation.
        report = *m_calc[row];
    }
    // The list's own texts are read at every print.
    report.rpNm = cell("RP_NM", row);
    report.custNm = cell("CUST_NM", row);
    report.fildNm = cell("FILD_NM", row);
    report.isuDt = cell("ISU_DT", row);
    report.inDt = cell("IN_DT", row);
    report.mixCode = cell("배합비", row);
    report.wcKind = cell("WC", row);
    report.airGm = cell("AIR_GM", row);
    report.spMemo = cell("SPMEMO", row);
    report.wc1 = report.wc2 = cell("WC1", row);
    report.sa = cell("SA", row);
    return report;
}

// Settles unsaved edits first, then hands printCertificates the record, the report folder and the
// function that makes the pages from the ticked rows.
void FieldMixDayPage::Btn_Print2Click()
{
    if (!m_form || !m_db)
        return;
    Tb_gr->commitEdit();
    try {
        const QString day = Grid_GetNamed(header(), QStringLiteral("IN_DT"));
        // Typing remarks sets the page mark, so an unmarked page has no pending remarks to fetch.
        if (m_pageMark)
            Memo2Exit();
        // The print shows the day as stored: the day's question first (a saved day keeps its print ticks).
        RecordForm::DayEdits edits;
        edits.modified = [this] { return m_pageMark; };
        edits.save = [this, &day] {
            if (Issue_Save() != kDone)
                return false;
            // The ticks choose what is printed; a plain reload after the save would lose them and
            // leave nothing to print.
            IssueList_Load(day, true);
            return true;
        };
        // False ends the print, for instance when the save did not succeed.
        if (!RecordForm::dayChangeAllowed(this, edits))
            return;
        if (m_pageMark) { // No: the stored day again
            IssueHeader_Load(day);
            IssueList_Load(day, false);
            setPageMark(false);
        }
    } catch (const qcdb::DbError& e) {
        showRowMemo();
        MessageBox::show(this, e.text(), QStringLiteral("알림"));
        return;
    }
    fieldmix::CertificatePrint run;
    run.form = m_form;
    run.db = m_db;
    run.parent = this;
    run.reportDir = reportDir();
    run.record = m_record.certificate;
    run.record.insptTime = m_record.insptTime;
    // Given as a function, so the reports are collected when the print asks for them, not when the
    // button is pressed.
    run.pages = [this] {
        // Every ticked report, recomputed; a report printed for the first time gets its printed mark.
        QList<FieldMixCertificateReport> reports;
        QcGridModel& b = list();
        const int cPrint = Grid_ColByName(b, QStringLiteral("출력"));
        for (int r = 1; r < b.rowCount(); ++r) {
            // A cell without a check box counts as not ticked.
            if (!(b.hasCheckBox(cPrint, r) && b.isChecked(cPrint, r)))
                continue;
            if (cell("PR_DIV", r).trimmed().isEmpty()) {
                // Marks the row as changed too, so the day has something to save after its first
                // print.
                setCell("PR_DIV", r, kLoaded);
                markRow(r);
            }
            // A row that yields no report is left out and the rest are still printed.
            if (const auto report = Issue_Recalc(r))
                reports << *report;
        }
        return reports;
    };
    // The remarks editor shows the current row's own remarks again, so leaving it writes no other report's.
    run.afterPages = [this] { showRowMemo(); };
    run.preview = ShowPreview;
    fieldmix::printCertificates(run);
}
