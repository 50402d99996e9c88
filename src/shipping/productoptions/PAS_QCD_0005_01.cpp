/*
 * Runs the form that lists, edits, saves, creates and deletes sets of product inspection options.
 * One set is a header row in in_a_gr plus five option grids built from productOptionGrids(), and
 * the search period in in_t_gr decides which sets in_b_gr lists. The constructor builds the
 * widgets, gives the grids their columns, hands the base a RecordLayout and only then wires the
 * editors. The form mostly answers the base's calls for fetching, stamping, saving and deleting,
 * passing site() to the database functions in core. formSetup fills the period before the first
 * search, because Data_Search reads it from the grid.
 */
#include "shipping/productoptions/PAS_QCD_0005_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "master/OptionEditors.h"
#include "qcdb/core/RowSet.h"
#include "shipping/productoptions/core/ProductOptionGrids.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace shipping;

namespace {

// Lets the calls below take a model by reference; the grid must already exist.
QcGridModel& model(QcGrid* g)
{
    return *g->model();
}

// The grid Enter goes on to from each grid: in_a_gr → in_c_gr → in_d_gr → in_e_gr → in_f_gr → in_a_gr.
QString enterTarget(const QString& grid)
{
    static const QHash<QString, QString> next{{u"in_a_gr"_s, u"in_c_gr:콘크리트구분"_s},
                                              {u"in_c_gr"_s, u"in_d_gr:자동로트번호부여"_s},
                                              {u"in_d_gr"_s, u"in_e_gr:슬럼프"_s},
                                              {u"in_e_gr"_s, u"in_f_gr:일자"_s},
                                              {u"in_f_gr"_s, u"in_a_gr:UYN"_s}};
    return next.value(grid);
}

} // namespace

// Built on the first call and shared by every instance of the form, so a change to the returned
// reference would reach them all.
RecordFormDef& TFQCD_0005_01::formDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCD_0005_01"_s;
        d.table = u"QM_QCD_0005"_s;
        d.insertProc = u"QM_QCD_0005_INS01_SP"_s;
        d.ownListGrid = u"in_b_gr"_s;
        // The form makes its own bar with buildToolBar in buildUi.
        d.toolBar = false;
        return d;
    }();
    return def;
}

TFQCD_0005_01::TFQCD_0005_01(QWidget* parent) : OptionSetForm(formDef(), parent)
{
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(u"TFQCD_0005_01"_s);
    setWindowTitle(u"제품검사 옵션등록"_s);
    registerFieldLookups();
    // Creates the grids that the setup calls below work on; findChild looks them up by the names
    // given in productOptionGrids().
    buildUi();
    optionHeader_Setup(model(in_a_gr));
    for (const OptionGrid& g : productOptionGrids())
        optionGrid_Setup(g, model(findChild<QcGrid*>(g.grid)));
    optionList_Setup(model(in_b_gr));
    QcGridModel& t = model(in_t_gr);
    t.beginUpdate();
    Grid_StdLook(t);
    recordLayout::layOutHeader(optionSearch_Layout(), t);
    t.endUpdate();
    in_t_gr->fitHeightToRows();

    RecordLayout layout;
    layout.contextFields = false;
    // Header first, then the option grids in the order of productOptionGrids(), each with the cell
    // Enter leads to from it.
    layout.grids << optionHeader_Layout(enterTarget(u"in_a_gr"_s));
    for (const OptionGrid& g : productOptionGrids())
        layout.grids << optionGrid_Layout(g, enterTarget(g.grid));
    // The base compares and writes the set as its one save call sends it.
    layout.writer = optionSet_Writer();
    setLayout(layout);
    // Every column of a grid is seen: the grids of many options are wider than the header.
    for (QcGrid* g : QList<QcGrid*>{in_a_gr} + optionGrids()) {
        g->fitHeightToRows();
        // Hidden columns add nothing: visible columns of 80 and 100 beside a hidden one of 50 give
        // 4 + 80 + 100 = 184 pixels. Columns have to be set up before this point.
        int width = 4;
        for (int c = 0; c < g->model()->colCount(); ++c)
            width += g->model()->isColHidden(c) ? 0 : g->model()->colWidth(c);
        g->setMinimumWidth(width);
    }
    wireEditing();
    setSetGrids(QList<QcGrid*>{in_a_gr} + optionGrids());
}

TFQCD_0005_01::~TFQCD_0005_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCD_0005_01::buildUi()
{
    buildToolBar(u"SpeedButton21"_s, u"SpeedButton24"_s);
    SpeedButton21 = saveButton();
    SpeedButton24 = closeButton();

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(formParts::sectionTab(u"AdvTabSet1"_s, u"제품검사 옵션등록"_s, Panel1), 0, Qt::AlignLeft);
    in_a_gr = new QcGrid(u"in_a_gr"_s, Panel1);
    left->addWidget(in_a_gr);
    for (const OptionGrid& g : productOptionGrids()) {
        left->addSpacing(6);
        left->addWidget(formParts::sectionTab(g.grid + u"_tab"_s, g.tab, Panel1), 0, Qt::AlignLeft);
        // The grids come from the table, but the form reaches them through the five members
        // assigned below. A grid added to productOptionGrids() also needs a member and a place in
        // optionGrids(), or the font, width and set handling will pass it by.
        auto* grid = new QcGrid(g.grid, Panel1);
        // The grid's hint is the group its values are saved under.
        grid->model()->setHint(g.kind);
        left->addWidget(grid);
        if (g.grid == u"in_c_gr")
            in_c_gr = grid;
        else if (g.grid == u"in_d_gr")
            in_d_gr = grid;
        else if (g.grid == u"in_e_gr")
            in_e_gr = grid;
        else if (g.grid == u"in_f_gr")
            in_f_gr = grid;
        else if (g.grid == u"in_g_gr")
            in_g_gr = grid;
    }
    left->addStretch(1);
    // The option grids scroll sideways in a narrow tab rather than being cut.
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    auto* scroll = new QScrollArea(Panel1);
    scroll->setObjectName(u"OptionScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // The box fills a wide view, while the grids' minimum widths, set in the constructor, make it
    // scroll in a narrow one.
    scroll->setWidgetResizable(true);
    scroll->setWidget(leftBox);
    // The set list on the right, "검색현황", under the search period.
    buildSetRow(scroll, u"AdvToolPanel1"_s, true);

    // The calendars and the spin box are created once and stay hidden until a cell calls for them.
    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();
    PCalendar2 = new DateCalendar(u"PCalendar2"_s, this);
    PCalendar2->hide();
    SpinEdit = new QSpinBox(this);
    SpinEdit->setObjectName(u"SpinEdit"_s);
    SpinEdit->setRange(0, 20);
    if (auto* text = SpinEdit->findChild<QLineEdit*>())
        text->setReadOnly(true); // only the spin buttons change it
    SpinEdit->hide();

    useGridFont(QList<QcGrid*>{in_t_gr, in_b_gr, in_a_gr} + optionGrids());
}

// Valid only after buildUi has assigned the members. The header grid is not included, so callers
// that mean the whole set put in_a_gr in front.
QList<QcGrid*> TFQCD_0005_01::optionGrids() const
{
    return {in_c_gr, in_d_gr, in_e_gr, in_f_gr, in_g_gr};
}

void TFQCD_0005_01::wireEditing()
{
    // The registration date comes from the calendar; the day picked moves the cursor on.
    fields(u"in_a_gr"_s)->addLookup(u"calendar"_s, [this](const LookupRequest& r) -> LookupAnswer {
        // The lookup gives no value of its own: the calendar opened on the cell supplies the day
        // later, through dayChosen.
        PCalendar2->openAt(in_a_gr, r.col, r.row);
        return std::nullopt;
    });
    connect(PCalendar2, &DateCalendar::dayChosen, this, [this](const QString&) {
        QcGridModel& a = model(in_a_gr);
        // One column to the right, but not past the last: with 6 columns, column 4 goes to 5 and
        // column 5 stays. The header has its data in row 1.
        a.setCurrentCell(std::min(a.currentCol() + 1, a.colCount() - 1), 1);
        in_a_gr->setFocus();
    });

    // The search period: a day picked asks about the open set's edits first, then lists the period from row 1.
    FieldBehaviour* search = FieldBehaviour::install(in_t_gr, optionSearch_Layout(), this);
    search->addLookup(u"calendar"_s, [this](const LookupRequest& r) -> LookupAnswer {
        model(in_t_gr).setCurrentCell(r.col, r.row);
        PCalendar1->openAt(in_t_gr, r.col, r.row);
        return std::nullopt;
    });
    PCalendar1->setDayGuard([this](const QString&) {
        // Starts as false, so the day is accepted only when leaveRecord has said yes. commitEdits
        // runs first so that a cell still being typed in takes part in that decision.
        bool go = false;
        guarded([&] {
            commitEdits();
            go = leaveRecord();
        });
        return go;
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString&) {
        guarded([this] {
            // The new period gives a different list, so the old row position means nothing and the
            // list starts at row 1. The set on the current row is then loaded, so grids and list
            // agree.
            Data_Search(1);
            Data_Load(currentListRow());
        });
    });

    // "최대도수": a spin editor bounded 0 to 20 whose text is not typed.
    const int classes = Grid_ColByName(model(in_f_gr), u"최대도수"_s);
    in_f_gr->getEditorType.add([classes](int col, int, GridEditor& kind, QStringList&) {
        // Other columns leave kind as they found it, and the link below gives them an empty
        // EditLink, so only this column uses the shared SpinEdit.
        if (col == classes)
            kind = GridEditor::Custom;
    });
    in_f_gr->editLink.add(
        [this, classes](int col, int) { return col == classes ? OptionEditor_Link(SpinEdit) : QcGrid::EditLink{}; });
}

// ---------------------------------------------------------------------------------------------------------------
// Opening, list and set

ProductOptionSite TFQCD_0005_01::site() const
{
    // Put together afresh on each call, so queries follow the form's current codes instead of a
    // copy kept from opening.
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

void TFQCD_0005_01::formSetup()
{
    const QDate today = Today();
    QcGridModel& t = model(in_t_gr);
    // The period starts as this year up to today: opened on 2026-03-10, it runs from 2026-01-01 to
    // 2026-03-10.
    Grid_SetNamed(t, u"START_DT"_s, QDate(today.year(), 1, 1).toString(u"yyyy-MM-dd"_s));
    Grid_SetNamed(t, u"END_DT"_s, today.toString(u"yyyy-MM-dd"_s));
    // The database is fetched through a callback when marks are needed, but the three key codes
    // are copied now. This has to come before markMonth, which marks the month of START_DT from
    // this source.
    PCalendar1->setMarkSource(
        [this]() -> qcdb::QcDatabase& { return db(); },
        {u"QM_QCD_0005"_s,
         u"IN_DT"_s,
         {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd}, {u"PRODUCT_CD"_s, MyProductCd}}});
    PCalendar1->markMonth(Grid_GetNamed(t, u"START_DT"_s));
    Data_Search();
    markListed();
    Data_Load(currentListRow());
}

void TFQCD_0005_01::Data_Search(int row)
{
    QcGridModel& t = model(in_t_gr);
    // The list is read with the period this call returns, not with the raw cell texts.
    const OptionListPeriod period =
        productOptionListPeriod(db(), site(), Grid_GetNamed(t, u"START_DT"_s), Grid_GetNamed(t, u"END_DT"_s));
    showSetList(productOptionList(db(), site(), period), row);
}

void TFQCD_0005_01::fillListRow(QcGridModel& list, int row, const qcdb::RowSet& rows, int index)
{
    optionList_FillRow(list, row, rows, index);
}

qcdb::RowSet TFQCD_0005_01::recordFetch(const QString& inCd)
{
    return productOptionRead(db(), site(), inCd);
}

recordStamp::Stored TFQCD_0005_01::recordStored(const QString& inCd)
{
    const shipping::ProductOptionSite s = site();
    // The stamp covers the header table and the option table under one key, so a change to either
    // one alters it.
    return recordStamp::rowsOf(db(), {u"QM_QCD_0005"_s, u"QM_QCD_0005_CFG_KIJUN"_s},
                               recordStamp::recordKey(s.buMunCode, s.subsiteCd, s.productCd, inCd));
}

ProductOptionHeader TFQCD_0005_01::shownHeader() const
{
    return optionHeader_Read(model(in_a_gr), openCode());
}

QString TFQCD_0005_01::recordValue(const QString& field) const
{
    // The code of the open set comes from the form's state and not from a header cell. A field
    // that is neither this nor a header column reads as empty.
    if (field == u"IN_CD")
        return openCode();
    if (optionHeader_Columns().contains(field))
        return Grid_GetCellByCol(model(in_a_gr), field, 1);
    return {};
}

void TFQCD_0005_01::setRecordValue(const QString& field, const QString& value)
{
    // A field outside the header columns is ignored without a message.
    if (optionHeader_Columns().contains(field))
        Grid_SetCellByCol(model(in_a_gr), field, 1, value);
}

// ---------------------------------------------------------------------------------------------------------------
// Saving, new set, delete

SaveResult TFQCD_0005_01::saveSet()
{
    // The layout's writer: the header and every option, in one call.
    return RecordForm::recordWrite();
}

void TFQCD_0005_01::takeStoredHeader(QcGridModel& list, int row)
{
    // The list row is filled from the header as the grid shows it, without reading the set back
    // from the database.
    optionList_TakeHeader(list, row, shownHeader());
}

bool TFQCD_0005_01::newSetRefused()
{
    // A stored new set blocks a second one. Without it the method returns at once and leaves the
    // open set and its edits alone.
    if (!productOptionHasNewSet(db(), site()))
        return false;
    // Edits the user chose not to save (No) go, as they would with the new set.
    if (isModified())
        Data_Load(currentListRow());
    MessageBox::show(this, u"동일한 신규옵션NO 0 이 존재합니다."_s);
    return true;
}

OptionSetForm::NewSet TFQCD_0005_01::createSet(const QString& progCd)
{
    // The database function returns both the result and the code of the new set; the base needs
    // the two together, so they are repacked in its own type.
    const ProductOptionCreated created = createProductOptionSet(db(), progCd, site(), XmlPath);
    return {created.result, created.inCd};
}

SaveResult TFQCD_0005_01::deleteSet(const QString& inCd)
{
    return deleteProductOptionSet(db(), site(), inCd);
}
