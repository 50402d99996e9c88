/*
 * Runs the entry, listing and printing of one day's weighing log for the plant named by the
 * context codes. loadDay puts a day into the header grid a_gr and starts the base's load, which
 * takes the header through recordFetch and recordShow and the rows through the rows part into
 * c_gr. Saves and deletes read the grids back through shownHeader and shownRows, so open editors
 * are committed first. The period list e_gr is filled by BitBtn1Click, and its result m_list is
 * also what the prints are made from. The slot options in m_options decide which amount columns
 * have a width, so they are read before a day or a list is shown.
 */
#include "plant/batch/WeighLogForm.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordRows.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/batch/WeighLogOptionDialog.h"
#include "plant/batch/core/WeighLogPrint.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace weighlog;

namespace weighlogform {

// Marks the cells that open a lookup or the calendar, in the header as well as in the entry rows.
const QColor kLookup(255, 255, 221);
const QColor kLabel(236, 233, 216);
// The position of a text is its radio index in a_gr, while the text itself goes into the rows and
// the INI file. Reordering therefore moves the buttons but leaves stored choices readable;
// renaming a text does not.
const QStringList kBpChoices{u"A배차"_s, u"B배차"_s, u"C배차"_s, u"1호기"_s, u"2호기"_s, u"3호기"_s};
// The list's radio ids are one higher than the header's: id 0 is 전체, and A배차 is 0 in the header
// but 1 here.
const QStringList kListBpChoices = QStringList{u"전체"_s} + kBpChoices;
// The order matters: button(1) is used as 월별 in buildUi, formSetup and dayChosen, and
// RadioGDaykindClick turns the checked id back into one of these texts.
const QStringList kDayKinds{u"일별"_s, u"월별"_s, u"년별"_s};

// One column of the single header row. Label cells and value cells are separate columns, so a
// label can be coloured and locked without touching the value beside it.
struct HeaderColumn
{
    const char* name;
    const char* label; // the label cell's text; null for a value cell
    // Zero hides the column, but its cell still holds a value: the writer's code and name and the
    // record keys live in such columns.
    int width;
};

// The day's header row: the day picked on its calendar, the writer looked up among the staff (then on to the option
// set), the B/P new rows take chosen; Space opens the two lookups as F4 does and goes round the B/P choices. Nothing
// else in it is typed.
const QString kDayCalendar = u"weighLogDay"_s;

const GridLayout& headerLayout()
{
    // Built once on the first call and shared by all instances of the form, so nothing belonging
    // to one form may go in here.
    static const GridLayout layout = [] {
        GridLayout g = recordLayout::plainGrid(u"a_gr"_s);
        FieldLayout day = recordLayout::columnField(u"INSPT_DT"_s, FieldStore::Saved);
        // buildUi registers the handler that opens the calendar under this same name; the two must
        // stay equal.
        day.lookup.kind = kDayCalendar;
        FieldLayout staff = recordLayout::columnField(u"관리자"_s, FieldStore::Saved);
        staff.lookup = staffLookup(u"관리자"_s, u"MER_NM"_s);
        staff.lookup.next = u"OPTION_CD"_s;
        g.fields = {day, staff, recordLayout::columnField(u"BP_DIV"_s, FieldStore::Saved)};
        return g;
    }();
    return layout;
}

// The entry rows: the delete tick, the B/P picked from its list (a pick replaces the cell's text, so an open editor is
// given up rather than written; picked or not, the cursor goes on to the volume) and every amount typed; the row's
// keys are never typed.
const GridLayout& rowsLayout()
{
    static const GridLayout layout = [] {
        GridLayout g = recordLayout::plainGrid(u"c_gr"_s);
        FieldLayout bp = recordLayout::columnField(u"BP_DIV"_s, FieldStore::Saved);
        bp.lookup = popLookup(u"B/P구분"_s, u"CB_F1"_s, {{u"BP_DIV"_s, u"CB_F1"_s}});
        bp.lookup.dropsEdit = true;
        bp.lookup.next = u"MIX_OUTGRAM"_s;
        g.fields = {recordLayout::columnField(u"삭제"_s, FieldStore::Saved), bp};
        for (const QString& amount : amountColumns())
            g.fields << recordLayout::columnField(amount, FieldStore::Saved);
        return g;
    }();
    return layout;
}

// Cells are reached through Grid_ColByName by the first text of each entry, so that text has to
// match the names used in the rest of the form, whatever the label says.
const QList<HeaderColumn>& headerColumns()
{
    static const QList<HeaderColumn> c{{"일자", "생산일자", 80},
                                       {"INSPT_DT", nullptr, 100},
                                       {"작성자", "작성자", 80},
                                       {"관리자", nullptr, 100},
                                       {"공정옵션NO", "공정옵션NO", 80},
                                       {"OPTION_CD", nullptr, 160},
                                       {"B/P구분", "B/P구분", 70},
                                       {"BP_DIV", nullptr, 300},
                                       {"비고", "비  고", 0},
                                       {"REMARK", nullptr, 0},
                                       {"IN_CD", nullptr, 0},
                                       {"MER_CD", nullptr, 0},
                                       {"MER_NM", nullptr, 0},
                                       {"부문코드", nullptr, 0},
                                       {"SUBSITE_CD", nullptr, 0},
                                       {"PRODUCT_CD", nullptr, 0},
                                       {"SPMEMO", nullptr, 0}};
    return c;
}

// The first, unnamed column is the fixed one. The tick, the B/P and the first amount must stay at
// 1, 2 and 3, because layOutGrids sets their titles and widths by number and the right alignment
// starts at column 3. The last three names are hidden row keys.
QStringList entryColumns()
{
    return QStringList{QString(), u"삭제"_s, u"BP_DIV"_s} + amountColumns() +
           QStringList{u"SUB_IN_CD"_s, u"ORDNO"_s, u"INSPT_DT"_s};
}

// The day takes the place of the delete tick, so the amounts start at column 3 here too.
QStringList listColumns()
{
    return QStringList{QString(), u"일자"_s, u"BP_DIV"_s} + amountColumns() + QStringList{u"SUB_IN_CD"_s};
}

// Gives a changeable model even inside const methods, since the grid is held by pointer; those
// methods bind it to a const reference where they only read. The grid must already exist.
QcGridModel& m(QcGrid* g)
{
    return *g->model();
}

} // namespace weighlogform

using namespace weighlogform;

// One definition serves all instances. ownListGrid carries the name buildUi passes to
// dayRecordList, and toolBar is off because buildUi makes its own button row.
RecordFormDef& TFQCC_0021_01::formDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = kProgram;
        d.table = kTable;
        d.reportFile = kReportFile;
        d.printLayoutName = kPrintLayout;
        d.ownListGrid = u"DayList_gr"_s;
        d.toolBar = false;
        return d;
    }();
    return def;
}

// buildUi has to run first, as layOutGrids works on the grids it creates. The hooks lead the
// base's actions to the same methods the form's own buttons use, so both take one path.
TFQCC_0021_01::TFQCC_0021_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setObjectName(u"TFQCC_0021_01"_s);
    setWindowTitle(u"일일재료계량공정관리일지"_s);
    buildUi();
    layOutGrids();
    hooks.print = [this](QObject*) { print(false); };
    hooks.printExternal = [this] { printExternal(); };
    hooks.add = [this] { addClick(); };
    hooks.save = [this] { saveClick(); };
    hooks.remove = [this] { deleteClick(); };
    hooks.stored = [this](const QString& day) { return recordStored(day); };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };
    hooks.printBlank = [this] { printBlankForms(); };
}

TFQCC_0021_01::~TFQCC_0021_01() = default;

// Keeps the last B/P choice of the header: written when a radio button is clicked, read back by
// formSetup.
QString TFQCC_0021_01::iniFileName()
{
    return IniPath + u"재료계량공정관리일지.INI"_s;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCC_0021_01::buildUi()
{
    formParts::ToolRow bar(this);
    Shader1 = bar.widget();
    Shader1->setObjectName(u"Shader1"_s);
    Btn_Add = bar.button("Btn_Add", u"신규등록"_s);
    Btn_Save = bar.button("Btn_Save", u"저장"_s);
    Btn_Delete = bar.button("Btn_Delete", u"삭제"_s);
    Btn_Print1 = bar.button("Btn_Print1", u"내부"_s);
    Btn_Print2 = bar.button("Btn_Print2", u"외부"_s);
    Btn_cfg = bar.button("Btn_cfg", u"환경설정"_s);
    Btn_Close = bar.button("Btn_Close", u"닫기"_s);
    bar.stretch();
    bodyLayout()->addWidget(bar.widget());

    a_gr = new QcGrid(u"a_gr"_s, this);
    a_gr->setFixedHeight(26);
    bodyLayout()->addWidget(a_gr);

    auto* entryTitle = new QHBoxLayout;
    auto* panel4 = new QLabel(u" << 일일재료계량공정관리일지 입력>>"_s, this);
    panel4->setObjectName(u"Panel4"_s);
    panel4->setStyleSheet(u"font-weight: bold"_s);
    entryTitle->addWidget(panel4);
    entryTitle->addWidget(new QLabel(u"신규등록버튼을 눌러 입력하세요"_s, this));
    entryTitle->addStretch(1);
    bodyLayout()->addLayout(entryTitle);
    c_gr = new QcGrid(u"c_gr"_s, this);
    bodyLayout()->addWidget(c_gr, 2);

    // The period list: its search row, the list and the hidden sums.
    auto* search = new QWidget(this);
    search->setObjectName(u"Shader4"_s);
    auto* sl = new QHBoxLayout(search);
    sl->setContentsMargins(0, 2, 0, 2);
    auto* panel7 = new QLabel(u" <<재료계량공정관리현황>>"_s, search);
    panel7->setObjectName(u"Panel7"_s);
    panel7->setStyleSheet(u"font-weight: bold"_s);
    sl->addWidget(panel7);
    RadioG_BP_DIV = new QButtonGroup(search);
    RadioG_BP_DIV->setObjectName(u"RadioG_BP_DIV"_s);
    // The button ids are positions in kListBpChoices; BitBtn1Click turns the checked id back into
    // its text.
    for (int i = 0; i < kListBpChoices.size(); ++i) {
        auto* b = new QRadioButton(kListBpChoices[i], search);
        RadioG_BP_DIV->addButton(b, i);
        sl->addWidget(b);
    }
    sl->addSpacing(12);
    RadioGDaykind = new QButtonGroup(search);
    RadioGDaykind->setObjectName(u"RadioGDaykind"_s);
    for (int i = 0; i < kDayKinds.size(); ++i) {
        auto* b = new QRadioButton(kDayKinds[i], search);
        RadioGDaykind->addButton(b, i);
        sl->addWidget(b);
    }
    RadioGDaykind->button(1)->setChecked(true);
    PlannerDatePicker1 = new QDateEdit(search);
    PlannerDatePicker1->setObjectName(u"PlannerDatePicker1"_s);
    PlannerDatePicker2 = new QDateEdit(search);
    PlannerDatePicker2->setObjectName(u"PlannerDatePicker2"_s);
    for (QDateEdit* d : {PlannerDatePicker1, PlannerDatePicker2}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    sl->addWidget(PlannerDatePicker1);
    sl->addWidget(new QLabel(u"~"_s, search));
    sl->addWidget(PlannerDatePicker2);
    Button1 = new QPushButton(u"검  색"_s, search);
    Button1->setObjectName(u"Button1"_s);
    sl->addWidget(Button1);
    auto* hint = new QLabel(u"아래 자료에서 더블클릭하면 해당일자 입력자료로 이동합니다!"_s, search);
    hint->setObjectName(u"Label4"_s);
    sl->addWidget(hint);
    sl->addStretch(1);
    bodyLayout()->addWidget(search);
    e_gr = new QcGrid(u"e_gr"_s, this);
    bodyLayout()->addWidget(e_gr, 3);
    // Holds the sums of the last search, one row each, filled by BitBtn1Click next to the visible
    // list.
    F_GR = new QcGrid(u"F_GR"_s, this);
    F_GR->hide();
    // These labels keep the conditions of the last search. The print caption reads them instead of
    // the date pickers, so it still fits the printed list when the pickers were changed afterwards
    // without a new search.
    SDate_lbl = new QLabel(this);
    SDate_lbl->setObjectName(u"SDate_lbl"_s);
    EDate_lbl = new QLabel(this);
    EDate_lbl->setObjectName(u"EDate_lbl"_s);
    bp_div_lbl = new QLabel(this);
    bp_div_lbl->setObjectName(u"bp_div_lbl"_s);
    for (QLabel* l : {SDate_lbl, EDate_lbl, bp_div_lbl})
        l->hide();

    m_dayList = dayRecordList(u"DayList_gr"_s);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();
    // Asks before the shown day is left. changeDay gets an empty action because the load itself
    // follows in dayChosen; go starts as false, so a question that ends early inside guarded keeps
    // the calendar from moving on.
    PCalendar1->setDayGuard([this](const QString&) {
        bool go = false;
        guarded([&] { go = changeDay([] {}); });
        return go;
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& d) { guarded([&] { dayChosen(d); }); });

    // The popup menu of the entry grid and the list: the blank form (F5) and the hidden external flag.
    if (BinPrintItem) {
        // The base's item gives up its shortcut so that it cannot compete with F5 below: when two
        // active actions share a key, Qt reports the shortcut as ambiguous and triggers neither.
        BinPrintItem->setShortcut(QKeySequence());
        removeAction(BinPrintItem);
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(u"PopupMenu1"_s);
    BinPrint = menu->addAction(u"빈양식"_s);
    BinPrint->setObjectName(u"BinPrint"_s);
    BinPrint->setShortcut(Qt::Key_F5);
    // The key works while the focus is on this form or one of its children, which also requires
    // the action to be added to the form itself and not just to the menu.
    BinPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    BinPrint->setCheckable(true);
    addAction(BinPrint);
    SEND_PRINT = menu->addAction(u"외부출력"_s);
    SEND_PRINT->setObjectName(u"SEND_PRINT"_s);
    SEND_PRINT->setCheckable(true);
    SEND_PRINT->setVisible(false);
    // Both grids share one menu. Each connection captures its own grid, because the clicked point
    // is relative to that grid and must be mapped from it to the screen.
    for (QcGrid* g : {c_gr, e_gr}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [menu, g](const QPoint& p) { menu->popup(g->mapToGlobal(p)); });
    }

    connect(Btn_Add, &QPushButton::clicked, this, [this] { guarded([this] { addClick(); }); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { guarded([this] { saveClick(); }); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteClick(); }); });
    connect(Btn_Print1, &QPushButton::clicked, this, [this] { Btn_Print1Click(Btn_Print1); });
    connect(Btn_Print2, &QPushButton::clicked, this, [this] { Btn_Print2Click(); });
    connect(Btn_cfg, &QPushButton::clicked, this, [this] { guarded([this] { Btn_cfgClick(); }); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(BinPrint, &QAction::triggered, this, [this] { BinPrintClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(RadioGDaykind, &QButtonGroup::idClicked, this, [this](int) { RadioGDaykindClick(); });
    // The index alone is enough because a_gr has a single radio group. The text is stored rather
    // than the index, and value() gives an empty text for an index outside the list.
    connect(a_gr, &QcGrid::radioClicked, this, [this](int, int, int index) {
        IniFile(iniFileName()).writeString(u"B/P구분"_s, u"B/P구분"_s, kBpChoices.value(index));
    });
    connect(e_gr, &QcGrid::cellDoubleClicked, this, [this](int, int r) { guarded([&] { e_grDblClickCell(r); }); });
    registerFieldLookups();
    setLayout(dayLayout());
    FieldBehaviour* header = fields(u"a_gr"_s);
    header->addLookup(kDayCalendar, [this](const LookupRequest& r) -> LookupAnswer {
        // The calendar only opens here, so the lookup has no answer to return; the chosen day
        // arrives later through the dayChosen signal.
        PCalendar1->openAt(r.grid, r.col, r.row);
        return std::nullopt;
    });
    header->openLookupsBySpace();
}

// The day's rows are the rows part of the day's rows family: listed by the day, ticked rows deleted by the base (the
// day's header goes with its last row). The form lays the grid out and shows the rows itself; its save is the core's
// logDay_Save, as the header it sends is no grid of plain fields (the writer's name and code in one cell, the B/P a
// choice of radio buttons).
RecordLayout TFQCC_0021_01::dayLayout()
{
    // A copy of the shared layout, since the functions added to the rows part capture this form
    // and must not end up in the static one.
    GridLayout rows = rowsLayout();
    rows.table = kRowTable;
    RowsPart part = recordRows::familyPart(logRowsFamily());
    // The header holds all four: recordClear writes the first three into its hidden cells, loadDay
    // writes the date.
    part.deleteRecordKey = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"INSPT_DT"_s};
    part.tick = u"삭제"_s;
    part.laidOutByForm = true;
    part.show = [this](QcGridModel&, const qcdb::RowSet& read) { showRows(logRows_Of(read)); };
    // The last row a delete leaves: the day has no row any more, and the grid is a day's without rows again.
    part.emptyRow = [this](QcGridModel&, int) {
        // Tells deleteClick that the delete emptied the day, so the single blank row showRows
        // leaves is not taken for a new, unsaved one.
        m_noRowLeft = true;
        showRows({});
    };
    rows.rowsPart = part;
    RecordLayout layout;
    layout.grids = {headerLayout(), rows};
    return layout;
}

void TFQCC_0021_01::layOutGrids()
{
    QcGridModel& a = m(a_gr);
    a.beginUpdate();
    Grid_StdLook(a);
    a.setColCount(int(headerColumns().size()));
    a.setRowCount(1);
    a.setFixedRows(0);
    a.setFixedCols(0);
    QStringList names;
    for (const HeaderColumn& c : headerColumns())
        names << QString::fromUtf8(c.name);
    a.setColumnHeaders(names);
    a.setHint(kTable);
    // Label cells are written and locked here. Hidden value cells are locked as well, which leaves
    // them to be filled by code.
    for (int c = 0; c < names.size(); ++c) {
        const HeaderColumn& h = headerColumns()[c];
        a.setColWidth(c, h.width);
        if (h.label) {
            a.setCellText(c, 0, QString::fromUtf8(h.label));
            a.setCellColor(c, 0, kLabel);
            a.setReadOnly(c, 0, true);
            a.setAlignment(c, 0, Qt::AlignCenter);
        } else if (h.width == 0) {
            a.setReadOnly(c, 0, true);
        }
    }
    const int date = Grid_ColByName(a, u"INSPT_DT"_s), staff = Grid_ColByName(a, u"관리자"_s);
    // The date can only be picked, because loadDay expects a well-formed day; the writer cell has
    // the button too but stays open for typing.
    a.setEditor(date, 0, GridEditor::EllipsisReadOnly);
    a.setEditor(staff, 0, GridEditor::Ellipsis);
    a.setCellColor(date, 0, kLookup);
    a.setCellColor(staff, 0, kLookup);
    a.setReadOnly(Grid_ColByName(a, u"OPTION_CD"_s), 0, true);
    a.addRadioGroup(Grid_ColByName(a, u"BP_DIV"_s), 0, kBpChoices, 0);
    a.endUpdate();

    QcGridModel& c = m(c_gr);
    c.beginUpdate();
    Grid_StdLook(c);
    const QStringList entry = entryColumns();
    c.setColCount(int(entry.size()));
    // Rows 0 and 1 are titles: the slot name above, the option set's title below. Data starts at
    // row 2, which is where the offsets of 2 in showRows, shownRows and BitBtn1Click come from.
    c.setRowCount(3);
    c.setFixedRows(2);
    c.setFixedCols(1);
    c.setColumnHeaders(entry);
    c.setHint(kRowTable);
    c.setColWidth(0, 20);
    c.setColWidth(1, 40);
    c.setColWidth(2, 70);
    c.setColWidth(3, 100);
    c.setCellText(1, 0, u"삭제"_s);
    c.setCellText(2, 0, u"B/P구분"_s);
    c.setCellText(3, 0, u"출하량(㎥)"_s);
    for (const QString& s : logSlots())
        c.setCellText(Grid_ColByName(c, s), 0, s);
    // The keys are hidden but must stay in the grid: SUB_IN_CD tells a stored row from a new one
    // when the rows are saved or compared.
    for (const QString& r : {u"SUB_IN_CD"_s, u"ORDNO"_s, u"INSPT_DT"_s})
        c.setColWidth(Grid_ColByName(c, r), 0);
    c.endUpdate();

    QcGridModel& e = m(e_gr);
    e.beginUpdate();
    Grid_StdLook(e);
    e.options().editing = false; // the period's rows are only read here
    const QStringList list = listColumns();
    e.setColCount(int(list.size()));
    e.setRowCount(3);
    e.setFixedRows(2);
    e.setFixedCols(1);
    e.setColumnHeaders(list);
    e.setColWidth(0, 20);
    e.setColWidth(1, 80);
    e.setColWidth(2, 70);
    e.setColWidth(3, 100);
    e.setCellText(1, 0, u"생산일자"_s);
    e.setCellText(2, 0, u"B/P구분"_s);
    e.setCellText(3, 0, u"출하량(㎥)"_s);
    for (const QString& s : logSlots())
        e.setCellText(Grid_ColByName(e, s), 0, s);
    e.setColWidth(Grid_ColByName(e, u"SUB_IN_CD"_s), 0);
    e.endUpdate();

    QcGridModel& f = m(F_GR);
    Grid_StdLook(f);
    // Two more than the amounts: the fixed column and the day.
    f.setColCount(int(amountColumns().size()) + 2);
    f.setRowCount(2);
    f.setFixedRows(1);
    f.setFixedCols(1);
    f.setColumnHeaders(QStringList{QString(), u"일자"_s} + amountColumns());
    f.setCellText(1, 0, u"일자"_s);
    f.setCellText(2, 0, u"출하량"_s);
}

// The slot titles of the process-option set into row 1 of the entry grid and the list.
void TFQCC_0021_01::writeTitles()
{
    // A slot without a title in the option set shows its own name instead. m_titles has to be read
    // before this is called.
    for (QcGrid* g : {c_gr, e_gr}) {
        QcGridModel& grid = m(g);
        for (const QString& s : logSlots()) {
            const int col = Grid_ColByName(grid, s);
            grid.setCellText(col, 1, m_titles.value(s, s));
            grid.setAlignment(col, 0, Qt::AlignCenter);
            grid.setAlignment(col, 1, Qt::AlignCenter);
        }
    }
}

// A slot is shown only when its use flag is exactly "Y".
void TFQCC_0021_01::applySlotWidths(QcGridModel& grid) const
{
    // A hidden slot keeps its text: shownRows still reads it, while shownColumns leaves the slot
    // out. Columns shown get a width of 60.
    for (const QString& s : logSlots())
        grid.setColWidth(Grid_ColByName(grid, s), m_options.inUse(s) ? 60 : 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and the day

LogKey TFQCC_0021_01::logKey() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

QString TFQCC_0021_01::shownDay() const
{
    return Grid_GetCellByCol(m(a_gr), u"INSPT_DT"_s, 0);
}

// The text of the header's checked radio button, or an empty text when the index is outside the
// choices. addClick gives it to new rows and shownHeader sends it with the header.
QString TFQCC_0021_01::defaultBp() const
{
    const QcGridModel& a = m(a_gr);
    return kBpChoices.value(a.radioIndex(Grid_ColByName(a, u"BP_DIV"_s), 0));
}

// The order matters. The option set's code is needed for the slot titles, the calendar's mark
// source must be set before loadDay marks the month, and m_options must be read before showRows
// and the list set the slot widths. The search comes last because it reads the radio buttons and
// dates set just before it.
void TFQCC_0021_01::formSetup()
{
    guarded([this] {
        // The B/P new rows take, as last chosen.
        const QString bp = IniFile(iniFileName()).readString(u"B/P구분"_s, u"B/P구분"_s);
        QcGridModel& a = m(a_gr);
        // indexOf gives -1 when the INI file has no choice or an unknown one, and max turns that
        // into 0, the first choice A배차.
        a.setRadioIndex(Grid_ColByName(a, u"BP_DIV"_s), 0, std::max(0, int(kBpChoices.indexOf(bp))));
        m_optionCd = logOptionSet(db(), MyBuMunCode, MySubsiteCd);
        Grid_SetCellByCol(a, u"OPTION_CD"_s, 0, m_optionCd);
        m_titles = logSlotTitles(db(), MyBuMunCode, MySubsiteCd, m_optionCd);
        writeTitles();
        // The calendar gets a function rather than a reference, so the database is fetched each
        // time marks are read. The marks come from the row table, limited to this department and
        // subsite.
        PCalendar1->setMarkSource(
            [this]() -> qcdb::QcDatabase& { return db(); },
            {kRowTable, u"INSPT_DT"_s, {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd}}});
        Option_Load();
        const QDate today = RecordForm::Today();
        loadDay(today.toString(u"yyyy-MM-dd"_s));
        RadioG_BP_DIV->button(0)->setChecked(true);
        RadioGDaykind->button(1)->setChecked(true);
        const Period p = periodOf(PeriodKind::Month, today);
        PlannerDatePicker1->setDate(p.start);
        PlannerDatePicker2->setDate(p.end);
        BitBtn1Click();
    });
}

// Only refreshes the flags. A caller that changes them while the form is open must show the day
// and the list again, as Btn_cfgClick does.
void TFQCC_0021_01::Option_Load()
{
    m_options = logOptions_Read(db());
}

// Replaces the shown day without asking, so a caller has to settle unsaved edits first, through
// changeDay or the calendar's guard. The date goes into the header before the load, because
// recordValue and the save take the day from that cell.
void TFQCC_0021_01::loadDay(const QString& day)
{
    Grid_SetCellByCol(m(a_gr), u"INSPT_DT"_s, 0, day);
    Data_Load(day);
}

// The first seven characters of a "yyyy-MM-dd" text are its "yyyy-MM", the month the calendar
// marks.
void TFQCC_0021_01::Data_Load(const QString& date)
{
    m(m_dayList).setCellText(0, 1, date);
    PCalendar1->markMonth(date.left(7));
    Record_Load(date);
}

// Reads the header into m_pending for recordShow and hands the base one row holding just the day.
// That row is returned whether or not the day has anything stored, so an empty day is loaded like
// a stored one.
qcdb::RowSet TFQCC_0021_01::recordFetch(const QString& day)
{
    m_pending = logDay_ReadHeader(db(), logKey(), day);
    qcdb::RowSet rs;
    rs.columns = {u"IN_CD"_s};
    rs.rows.append(QVariantList{day});
    return rs;
}

recordStamp::Stored TFQCC_0021_01::recordStored(const QString& day)
{
    // The day's header and its rows as stored, a row of named texts each; none of either: nothing stored.
    const LogDay stored = logDay_Read(db(), logKey(), day);
    qcdb::RowSet rs;
    rs.columns = {u"PART"_s, u"TEXTS"_s};
    if (stored.stored) {
        const LogHeader& h = stored.header;
        rs.rows.append(QVariantList{
            u"HEADER"_s,
            QStringList{h.date, h.inCd, h.merCd, h.merNm, h.remark, h.spmemo, h.optionCd, h.bpDiv}.join(QChar(0x1f))});
    }
    for (const LogRow& row : stored.rows) {
        // The names are sorted so that the text does not depend on the order in which the keys
        // come; otherwise equal rows could look different.
        QStringList names = row.cells.keys();
        names.sort();
        QStringList texts;
        for (const QString& name : names)
            texts << name + u'=' + row.cells.value(name);
        // The separator keeps neighbouring texts apart: without it "1" and "23" would join to the
        // same text as "12" and "3".
        rs.rows.append(QVariantList{u"ROW"_s, texts.join(QChar(0x1f))});
    }
    return QList<qcdb::RowSet>{rs};
}

void TFQCC_0021_01::recordClear()
{
    // An open editor belongs to the day being left, so it is cancelled rather than committed into
    // the next one.
    for (QcGrid* g : {a_gr, c_gr})
        if (g->isEditing())
            g->cancelEdit();
    QcGridModel& a = m(a_gr);
    for (const QString& f : {u"관리자"_s, u"REMARK"_s, u"MER_CD"_s, u"MER_NM"_s, u"SPMEMO"_s, u"IN_CD"_s})
        Grid_SetCellByCol(a, f, 0, QString());
    // The keys are written again for each day, since deletes and recordValue need them even when
    // nothing is stored. INSPT_DT and OPTION_CD are left alone: loadDay and formSetup own them.
    Grid_SetCellByCol(a, u"부문코드"_s, 0, MyBuMunCode);
    Grid_SetCellByCol(a, u"SUBSITE_CD"_s, 0, MySubsiteCd);
    Grid_SetCellByCol(a, u"PRODUCT_CD"_s, 0, MyProductCd);
    RecordForm::recordClear(); // the rows part forgets the rows it read
    showRows({});
}

void TFQCC_0021_01::recordShow(const qcdb::RowSet& record)
{
    // Takes the header recordFetch left and empties m_pending in one step, so a header cannot be
    // shown a second time for another day.
    const LogDay day = std::exchange(m_pending, {});
    QcGridModel& a = m(a_gr);
    const LogHeader& h = day.header;
    // Name and code share one cell: name "N" with code "12" becomes "N/12". With both empty the
    // cell stays blank as recordClear left it, instead of showing a lone "/".
    if (!(h.merNm + h.merCd).trimmed().isEmpty())
        Grid_SetCellByCol(a, u"관리자"_s, 0, h.merNm + u"/"_s + h.merCd);
    Grid_SetCellByCol(a, u"REMARK"_s, 0, h.remark);
    Grid_SetCellByCol(a, u"MER_CD"_s, 0, h.merCd);
    Grid_SetCellByCol(a, u"MER_NM"_s, 0, h.merNm);
    Grid_SetCellByCol(a, u"SPMEMO"_s, 0, h.spmemo);
    Grid_SetCellByCol(a, u"IN_CD"_s, 0, h.inCd);
    RecordForm::recordShow(record); // the day's rows, read through the rows part
}

void TFQCC_0021_01::showRows(const QList<LogRow>& rows)
{
    QcGridModel& c = m(c_gr);
    c.beginUpdate();
    // Shrinking to one data row drops the old rows, and that remaining row is blanked by hand
    // before the grid grows again.
    c.setRowCount(3);
    for (int col = 1; col < c.colCount(); ++col)
        c.setCellText(col, 2, QString());
    // At least one data row remains: no rows give 3 grid rows, four rows give 6.
    c.setRowCount(2 + std::max(1, int(rows.size())));
    const int del = Grid_ColByName(c, u"삭제"_s), bp = Grid_ColByName(c, u"BP_DIV"_s);
    for (int i = 0; i < std::max(1, int(rows.size())); ++i) {
        const int r = 2 + i;
        c.setChecked(del, r, false);
        c.setEditor(bp, r, GridEditor::EllipsisReadOnly);
        c.setCellColor(bp, r, kLookup);
        for (int col = 3; col < c.colCount(); ++col)
            c.setAlignment(col, r, Qt::AlignRight | Qt::AlignVCenter);
        // The blank row of an empty day gets its editor, colour and alignment, but has no values
        // to fill in.
        if (i >= rows.size())
            continue;
        for (const QString& name :
             QStringList{u"BP_DIV"_s, u"SUB_IN_CD"_s, u"ORDNO"_s, u"INSPT_DT"_s} + amountColumns())
            Grid_SetCellByCol(c, name, r, rows[i].value(name));
    }
    applySlotWidths(c);
    c.endUpdate();
    // A day without stored rows takes input only after 신규등록.
    c_gr->setEnabled(!rows.isEmpty());
}

// Reads all rows below the titles, including a blank one. A row added by hand has an empty
// SUB_IN_CD, which marks it as not stored yet. Open editors are not seen here, so call commitEdits
// before relying on the result.
QList<LogRow> TFQCC_0021_01::shownRows() const
{
    const QcGridModel& c = m(c_gr);
    QList<LogRow> rows;
    for (int r = 2; r < c.rowCount(); ++r) {
        LogRow row;
        for (const QString& name : QStringList{u"BP_DIV"_s, u"SUB_IN_CD"_s} + amountColumns())
            row.set(name, Grid_GetCellByCol(c, name, r));
        rows << row;
    }
    return rows;
}

// The columns a save reads: B/P and the volume, and the slots shown.
QStringList TFQCC_0021_01::shownColumns() const
{
    // Together with shownRows this feeds the blank test, so text left in a slot that is switched
    // off does not make a day worth saving.
    QStringList out{u"BP_DIV"_s, u"MIX_OUTGRAM"_s};
    for (const QString& s : logSlots())
        if (m_options.inUse(s))
            out << s;
    return out;
}

// The writer's name and code come from their hidden cells, not from the joined text in 관리자, and
// the B/P comes from the radio buttons.
LogHeader TFQCC_0021_01::shownHeader() const
{
    const QcGridModel& a = m(a_gr);
    LogHeader h;
    h.date = shownDay();
    h.inCd = Grid_GetCellByCol(a, u"IN_CD"_s, 0);
    h.merCd = Grid_GetCellByCol(a, u"MER_CD"_s, 0);
    h.merNm = Grid_GetCellByCol(a, u"MER_NM"_s, 0);
    h.remark = Grid_GetCellByCol(a, u"REMARK"_s, 0);
    h.spmemo = Grid_GetCellByCol(a, u"SPMEMO"_s, 0);
    h.optionCd = Grid_GetCellByCol(a, u"OPTION_CD"_s, 0);
    h.bpDiv = defaultBp();
    return h;
}

void TFQCC_0021_01::commitEdits()
{
    for (QcGrid* g : {a_gr, c_gr})
        g->commitEdit();
}

QStringList TFQCC_0021_01::savedGridNames() const
{
    return {u"a_gr"_s, u"c_gr"_s};
}

// What a save would send: the writer and remarks, and every row's cells (a row added or removed counts).
QStringList TFQCC_0021_01::recordState(int) const
{
    // The B/P radio choice and the option set are not part of the state, so changing the default
    // for new rows does not count as an edit.
    const LogHeader h = shownHeader();
    QStringList out{Grid_GetCellByCol(m(a_gr), u"관리자"_s, 0), h.merCd, h.merNm, h.remark, h.spmemo};
    for (const LogRow& r : shownRows()) {
        QStringList cells;
        for (const QString& name : QStringList{u"BP_DIV"_s, u"SUB_IN_CD"_s} + amountColumns())
            cells << r.value(name);
        out << cells.join(u'\x1f');
    }
    return out;
}

SaveResult TFQCC_0021_01::recordWrite()
{
    // A day whose shown cells are all empty is not saved; the question before leaving it goes on as after No.
    if (logDay_IsBlank(shownRows(), shownColumns()))
        return SaveResult::saved();
    // The program's own id stands in when the form was opened without one in its context.
    return logDay_Save(db(), MyProgramId.isEmpty() ? kProgram : MyProgramId, logKey(), shownHeader(), shownRows());
}

// IN_CD is answered with the shown day, as in the record from recordFetch. The IN_CD cell would be
// empty for a day with nothing stored.
QString TFQCC_0021_01::recordValue(const QString& field) const
{
    if (field == u"IN_CD" || field == u"INSPT_DT")
        return shownDay();
    return Grid_GetCellByCol(m(a_gr), field, 0);
}

// Writes the cell itself, also for IN_CD; shownHeader then sends the new text, while recordValue
// goes on answering with the shown day.
void TFQCC_0021_01::setRecordValue(const QString& field, const QString& value)
{
    Grid_SetCellByCol(m(a_gr), field, 0, value);
}

// ---------------------------------------------------------------------------------------------------------------
// Tool bar

void TFQCC_0021_01::addClick()
{
    QcGridModel& c = m(c_gr);
    c_gr->commitEdit();
    // Only the last row is examined. On an empty day this is row 2, which is blank and is reused;
    // once an amount stands there, the next click adds row 3. The B/P does not count as use,
    // because this method fills it in itself.
    int row = c.rowCount() - 1;
    bool used = false;
    for (const QString& name : amountColumns())
        used = used || !Grid_GetCellByCol(c, name, row).trimmed().isEmpty();
    if (used) {
        c.addRow();
        row = c.rowCount() - 1;
        const int bp = Grid_ColByName(c, u"BP_DIV"_s);
        c.setEditor(bp, row, GridEditor::EllipsisReadOnly);
        c.setCellColor(bp, row, kLookup);
        for (int col = 3; col < c.colCount(); ++col)
            c.setAlignment(col, row, Qt::AlignRight | Qt::AlignVCenter);
    }
    // showRows disables the grid of an empty day, and a disabled widget does not take the focus,
    // so this must come before setFocus.
    c_gr->setEnabled(true);
    c.setChecked(Grid_ColByName(c, u"삭제"_s), row, false);
    Grid_SetCellByCol(c, u"BP_DIV"_s, row, defaultBp());
    c.setCurrentCell(Grid_ColByName(c, u"MIX_OUTGRAM"_s), row);
    c_gr->setFocus();
}

// Answers "NULL" for a blank day, "성공" after a save and "에러" otherwise. The blank test is repeated
// here because recordWrite reports a blank day as saved, which would make the click look like a
// real save.
QString TFQCC_0021_01::Data_Save()
{
    commitEdits();
    if (logDay_IsBlank(shownRows(), shownColumns()))
        return u"NULL"_s;
    QString status;
    Record_Save(status);
    return status == u"성공" ? u"성공"_s : u"에러"_s;
}

// A write can add or remove the day's mark in the calendar and change the lines of the period, so
// both are read again.
void TFQCC_0021_01::refreshAfterWrite()
{
    PCalendar1->markMonth(shownDay().left(7));
    BitBtn1Click();
}

void TFQCC_0021_01::saveClick()
{
    // Only a stored day is shown again (the base reloads it after the save); a failed save keeps the edits.
    if (Data_Save() == u"성공")
        refreshAfterWrite();
}

QString TFQCC_0021_01::Data_Delete()
{
    commitEdits();
    if (recordRows::ticked(*layout()->grid(u"c_gr"_s), m(c_gr)).isEmpty()) {
        MessageBox::show(this, u"삭제할 자료가 없습니다!"_s, u"삭제"_s);
        return u"성공"_s;
    }
    // The stored rows among the ticked ones go through the rows part, the day's header with its last row; a failure
    // is shown once and every row stays.
    return deleteTickedRows(u"c_gr"_s) ? u"성공"_s : u"에러"_s;
}

void TFQCC_0021_01::deleteClick()
{
    // Reset before the delete, since the rows part's emptyRow sets it while the delete runs.
    m_noRowLeft = false;
    if (Data_Delete() == u"성공") {
        // The day stays unsaved exactly when a remaining row is new or edited; otherwise what is stored now is shown
        // (a day left without rows loses its writer, remarks and code with its header).
        const LogDay stored = logDay_Read(db(), logKey(), shownDay());
        const QStringList compared = QStringList{u"BP_DIV"_s} + amountColumns();
        bool edited = false;
        // With no row left the loop runs over an empty list, so nothing counts as edited and the
        // day is loaded again.
        for (const LogRow& r : m_noRowLeft ? QList<LogRow>() : shownRows()) {
            // A row without a stored number matches nothing, and one such row is enough to keep
            // the grid as it is. Matched rows are compared by B/P and amounts.
            const QString sub = r.value(u"SUB_IN_CD"_s).trimmed();
            const auto same = std::find_if(stored.rows.begin(), stored.rows.end(), [&](const LogRow& s) {
                return !sub.isEmpty() && s.value(u"SUB_IN_CD"_s) == sub;
            });
            if (same == stored.rows.end()) {
                edited = true;
                break;
            }
            for (const QString& c : compared)
                edited = edited || same->value(c) != r.value(c);
        }
        if (!edited)
            Data_Load(shownDay());
    }
    // Also runs after a failed delete, so the calendar and the list show what is stored in either
    // case.
    refreshAfterWrite();
}

void TFQCC_0021_01::Btn_cfgClick()
{
    // Edits are committed first so that the question counts them. It must be asked before the
    // dialog, because the day is loaded again afterwards and anything unsaved in the grid would be
    // lost.
    commitEdits();
    if (!changeDay([] {}))
        return;
    TFQCC_0021_01_OPTION dialog(this);
    copyContextTo(&dialog);
    ExecDialog(&dialog);
    // Read first, as the reload of the day and the search that follow take the slot widths from
    // the new options.
    Option_Load();
    Data_Load(shownDay());
    applySlotWidths(m(e_gr));
    BitBtn1Click();
}

// ---------------------------------------------------------------------------------------------------------------
// Lookups, calendar and the list

void TFQCC_0021_01::dayChosen(const QString& day)
{
    // The question was asked by the calendar's guard; the chosen day's month becomes the period.
    loadDay(day);
    // setChecked does not emit idClicked, so RadioGDaykindClick does not run and the period has to
    // be set here.
    RadioGDaykind->button(1)->setChecked(true);
    const Period p = periodOf(PeriodKind::Month, QDate::fromString(day, u"yyyy-MM-dd"_s));
    PlannerDatePicker1->setDate(p.start);
    PlannerDatePicker2->setDate(p.end);
    BitBtn1Click();
}

// Works out the period from the start date alone; the end date is overwritten. The list stays as
// it is until the next search.
void TFQCC_0021_01::RadioGDaykindClick()
{
    const Period p = periodOf(periodKindOf(kDayKinds.value(RadioGDaykind->checkedId())), PlannerDatePicker1->date());
    PlannerDatePicker1->setDate(p.start);
    PlannerDatePicker2->setDate(p.end);
}

void TFQCC_0021_01::BitBtn1Click()
{
    // checkedId is -1 when no button is checked; the search then falls back to 전체.
    if (RadioG_BP_DIV->checkedId() < 0)
        RadioG_BP_DIV->button(0)->setChecked(true);
    const QString chosen = kListBpChoices.value(RadioG_BP_DIV->checkedId());
    // 전체 is a choice of the form, not a B/P, so it is passed on as an empty text.
    const QString bp = chosen == u"전체" ? QString() : chosen;
    const Period period{PlannerDatePicker1->date(), PlannerDatePicker2->date()};
    SDate_lbl->setText(period.startText());
    EDate_lbl->setText(period.endText());
    bp_div_lbl->setText(bp);
    // Kept as a member because print stages its pages from this result. Reading it also uses the
    // slot options, so they must be current.
    m_list = periodList_Read(db(), MyBuMunCode, MySubsiteCd, period, bp, m_options);

    QcGridModel& e = m(e_gr);
    e_gr->cancelEdit();
    e.beginUpdate();
    e.setRowCount(2 + int(m_list.lines.size()));
    for (int i = 0; i < m_list.lines.size(); ++i) {
        const ListLine& l = m_list.lines[i];
        const int r = 2 + i;
        // Rows left from the last search are reused, so each is cleared before it is filled.
        e.clearRow(r);
        Grid_SetCellByCol(e, u"일자"_s, r, l.date);
        Grid_SetCellByCol(e, u"BP_DIV"_s, r, l.bpDiv);
        Grid_SetCellByCol(e, u"SUB_IN_CD"_s, r, l.subInCd);
        for (const QString& c : amountColumns())
            Grid_SetCellByCol(e, c, r, l.amount.value(c));
        for (int col = 1; col < e.colCount(); ++col)
            e.setAlignment(col, r, Qt::AlignRight | Qt::AlignVCenter);
    }
    applySlotWidths(e);
    e.endUpdate();

    QcGridModel& f = m(F_GR);
    // One title row and a row for each sum. Old rows need no clearing, as the day and all amounts
    // are written over.
    f.setRowCount(1 + int(m_list.sums.size()));
    for (int i = 0; i < m_list.sums.size(); ++i) {
        Grid_SetCellByCol(f, u"일자"_s, 1 + i, m_list.sums[i].date);
        for (const QString& c : amountColumns())
            Grid_SetCellByCol(f, c, 1 + i, m_list.sums[i].amount.value(c));
    }
}

void TFQCC_0021_01::e_grDblClickCell(int row)
{
    // The two title rows hold no day.
    if (row < 2)
        return;
    const QString day = Grid_GetCellByCol(m(e_gr), u"일자"_s, row);
    // Total and subtotal lines carry their caption in the date column, so there is no day to go
    // to.
    if (day.isEmpty() || day.contains(u"합계") || day.contains(u"소계"))
        return;
    // The load is handed to changeDay, so unsaved edits are asked about before the day is
    // replaced.
    changeDay([&] { loadDay(day); });
}

// ---------------------------------------------------------------------------------------------------------------
// Prints

void TFQCC_0021_01::print(bool blank)
{
    guarded([&] {
        // Blank forms skip the guard, as they do not print the day's entries.
        if (!blank && !printGuard())
            return;
        const QHash<QString, QString> texts = logSlotTexts(db(), MyBuMunCode, MySubsiteCd, m_optionCd);
        // The pages are staged from the last search in m_list, not from the entry grid, so entries
        // must be saved and searched before they appear in print.
        const PrintStaging st = printStaging(m_list, m_options, texts, blank);
        if (!st.error.isEmpty()) {
            MessageBox::info(this, st.error);
            return;
        }
        // The report is created at the first print and reused; clear removes what the last print
        // left before the template is loaded again.
        if (!frxReport1)
            frxReport1 = std::make_unique<Report>();
        Report& report = *frxReport1;
        report.clear();
        report.loadFromFile(ReportPath + kReportFile); // a missing template previews an empty report
        // The approval setting is read for blank forms only; other prints pass an empty text.
        const QString approval =
            blank ? SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000260"_s, QString(), QString()) : QString();
        printReport_Fill(report, st,
                         printPeriodCaption(SDate_lbl->text(), EDate_lbl->text(), bp_div_lbl->text(),
                                            Grid_GetCellByCol(m(a_gr), u"MER_NM"_s, 0)),
                         approval);
        Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, kPrintLayout);
        if (blank)
            if (ReportComponent* box = report.findObject(u"KulJea_Box"_s))
                box->visible = approval == u"Y";
        // Comes after the texts, the print settings and the box's visibility, so that the prepared
        // pages include them.
        report.prepare();
        ShowPreview(report, this);
    });
}

void TFQCC_0021_01::printExternal()
{
    guarded([&] {
        commitEdits();
        if (!printGuard())
            return;
        TFB_PRINT_OUT dialog(this);
        copyContextTo(&dialog);
        // Leaving the dialog without accepting it prints nothing and leaves the flag unchecked.
        if (ExecDialog(&dialog) != QDialog::Accepted)
            return;
        // The flag is checked only for the length of this print and cleared afterwards, so the
        // next internal print does not find it set.
        SEND_PRINT->setChecked(true);
        print(false);
        SEND_PRINT->setChecked(false);
    });
}

void TFQCC_0021_01::printBlankForms()
{
    // setChecked emits toggled but not triggered, so setting the flag here does not start
    // BinPrintClick.
    BinPrint->setChecked(true);
    print(true);
    BinPrint->setChecked(false);
}
