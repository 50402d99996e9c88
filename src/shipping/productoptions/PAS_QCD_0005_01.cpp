#include "shipping/productoptions/PAS_QCD_0005_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordListRows.h"
#include "lookups/FieldLookupKinds.h"
#include "master/OptionEditors.h"
#include "qcdb/core/RowSet.h"
#include "shipping/productoptions/core/ProductOptionGrids.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace shipping;

namespace {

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

RecordFormDef& TFQCD_0005_01::formDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCD_0005_01"_s;
        d.table = u"QM_QCD_0005"_s;
        d.insertProc = u"QM_QCD_0005_INS01_SP"_s;
        d.ownListGrid = u"in_b_gr"_s;
        return d;
    }();
    return def;
}

TFQCD_0005_01::TFQCD_0005_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    setEditor(this);
    setObjectName(u"TFQCD_0005_01"_s);
    setWindowTitle(u"제품검사 옵션등록"_s);
    registerFieldLookups();
    leaveBaseNamesToForm();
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
    layout.grids << optionHeader_Layout(enterTarget(u"in_a_gr"_s));
    for (const OptionGrid& g : productOptionGrids())
        layout.grids << optionGrid_Layout(g, enterTarget(g.grid));
    setLayout(layout);
    // Every column of a grid is seen: the grids of many options are wider than the header.
    for (QcGrid* g : QList<QcGrid*>{in_a_gr} + optionGrids()) {
        g->fitHeightToRows();
        int width = 4;
        for (int c = 0; c < g->model()->colCount(); ++c)
            width += g->model()->isColHidden(c) ? 0 : g->model()->colWidth(c);
        g->setMinimumWidth(width);
    }
    wireEditing();
    // One page: the header and every option go to the database in one call.
    QStringList grids{u"in_a_gr"_s};
    for (const OptionGrid& g : productOptionGrids())
        grids << g.grid;
    setPages({RecordPage{grids, [this] { return writeSet(); }, [this] { setStored(); }}});
}

TFQCD_0005_01::~TFQCD_0005_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCD_0005_01::buildUi()
{
    QVBoxLayout* body = bodyLayout();
    auto* bar = new QHBoxLayout;
    AddBtn = formParts::textButton(u"AddBtn"_s, u"신규등록"_s, Panel1, bar);
    SpeedButton21 = formParts::textButton(u"SpeedButton21"_s, u"저장"_s, Panel1, bar);
    SpeedButton22 = formParts::textButton(u"SpeedButton22"_s, u"삭제"_s, Panel1, bar);
    bar->addStretch(1);
    SpeedButton24 = formParts::textButton(u"SpeedButton24"_s, u"닫기"_s, Panel1, bar);
    body->addLayout(bar);

    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(formParts::sectionTab(u"AdvTabSet1"_s, u"제품검사 옵션등록"_s, Panel1), 0, Qt::AlignLeft);
    in_a_gr = new QcGrid(u"in_a_gr"_s, Panel1);
    left->addWidget(in_a_gr);
    for (const OptionGrid& g : productOptionGrids()) {
        left->addSpacing(6);
        left->addWidget(formParts::sectionTab(g.grid + u"_tab"_s, g.tab, Panel1), 0, Qt::AlignLeft);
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
    scroll->setWidgetResizable(true);
    scroll->setWidget(leftBox);
    row->addWidget(scroll, 1);

    // The set list on the right, "검색현황", under the search period.
    auto* panel = new QWidget(Panel1);
    panel->setObjectName(u"AdvToolPanel1"_s);
    panel->setFixedWidth(400);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(2, 0, 0, 0);
    auto* title = new QLabel(u"검색현황"_s, panel);
    title->setStyleSheet(u"font-weight: bold"_s);
    pl->addWidget(title);
    in_t_gr = new QcGrid(u"in_t_gr"_s, panel);
    pl->addWidget(in_t_gr);
    in_b_gr = new QcGrid(u"in_b_gr"_s, panel);
    pl->addWidget(in_b_gr, 1);
    row->addWidget(panel);
    body->addLayout(row, 1);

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

    QFont font(u"굴림체"_s);
    font.setPointSize(9);
    for (QcGrid* g : QList<QcGrid*>{in_t_gr, in_b_gr, in_a_gr} + optionGrids())
        g->setFont(font);

    connect(AddBtn, &QToolButton::clicked, this, [this] { guarded([this] { AddBtnClick(); }); });
    connect(SpeedButton21, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton21Click(); }); });
    connect(SpeedButton22, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton22Click(); }); });
    connect(SpeedButton24, &QToolButton::clicked, this, &TFQCD_0005_01::SpeedButton24Click);
}

QList<QcGrid*> TFQCD_0005_01::optionGrids() const
{
    return {in_c_gr, in_d_gr, in_e_gr, in_f_gr, in_g_gr};
}

void TFQCD_0005_01::wireEditing()
{
    // The registration date comes from the calendar; the day picked moves the cursor on.
    fields(u"in_a_gr"_s)->addLookup(u"calendar"_s, [this](const LookupRequest& r) -> LookupAnswer {
        PCalendar2->openAt(in_a_gr, r.col, r.row);
        return std::nullopt;
    });
    connect(PCalendar2, &DateCalendar::dayChosen, this, [this](const QString&) {
        QcGridModel& a = model(in_a_gr);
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
        bool go = false;
        guarded([&] {
            commitEdits();
            go = leaveRecord();
        });
        return go;
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString&) {
        guarded([this] {
            Data_Search(1);
            Data_Load(currentListRow());
        });
    });

    // "최대도수": a spin editor bounded 0 to 20 whose text is not typed.
    const int classes = Grid_ColByName(model(in_f_gr), u"최대도수"_s);
    in_f_gr->getEditorType.add([classes](int col, int, GridEditor& kind, QStringList&) {
        if (col == classes)
            kind = GridEditor::Custom;
    });
    in_f_gr->editLink.add([this, classes](int col, int) {
        return col == classes ? OptionEditor_Link(SpinEdit) : QcGrid::EditLink{};
    });

    // The list only shows (its shape says so): a set is edited in the grids beside it.
    in_b_gr->model()->rowChanging.add([this](int oldRow, int newRow) { return in_b_grRowChanging(oldRow, newRow); });
}

// ---------------------------------------------------------------------------------------------------------------
// Opening, list and set

ProductOptionSite TFQCD_0005_01::site() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

void TFQCD_0005_01::formSetup()
{
    const QDate today = Today();
    QcGridModel& t = model(in_t_gr);
    Grid_SetNamed(t, u"START_DT"_s, QDate(today.year(), 1, 1).toString(u"yyyy-MM-dd"_s));
    Grid_SetNamed(t, u"END_DT"_s, today.toString(u"yyyy-MM-dd"_s));
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                              {u"QM_QCD_0005"_s,
                               u"IN_DT"_s,
                               {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd},
                                {u"PRODUCT_CD"_s, MyProductCd}}});
    PCalendar1->markMonth(Grid_GetNamed(t, u"START_DT"_s));
    Data_Search();
    m_setUp = true;
    Data_Load(currentListRow());
}

int TFQCD_0005_01::currentListRow() const
{
    return recordList::currentRow(*in_b_gr->model());
}

int TFQCD_0005_01::listRowOf(const QString& inCd) const
{
    return recordList::rowOf(*in_b_gr->model(), inCd);
}

void TFQCD_0005_01::setListRowQuiet(int row)
{
    ++m_quiet;
    in_b_gr->model()->setCurrentCell(std::max(1, in_b_gr->model()->currentCol()), row);
    --m_quiet;
}

void TFQCD_0005_01::Data_Search(int row)
{
    QcGridModel& t = model(in_t_gr);
    const OptionListPeriod period = productOptionListPeriod(db(), site(), Grid_GetNamed(t, u"START_DT"_s),
                                                           Grid_GetNamed(t, u"END_DT"_s));
    const qcdb::RowSet rows = productOptionList(db(), site(), period);
    QcGridModel& list = model(in_b_gr);
    ++m_quiet;
    list.beginUpdate();
    list.setRowCount(2);
    list.clearRow(1);
    list.setChangedMark(1, false);
    if (!rows.isEmpty())
        list.setRowCount(1 + rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        list.setChangedMark(i + 1, false);
        optionList_FillRow(list, i + 1, rows, i);
    }
    list.endUpdate();
    int pick = row;
    if (pick < 1) {
        pick = 1;
        for (int r = 1; r < list.rowCount(); ++r)
            if (Grid_GetCellByCol(list, u"UYN"_s, r).trimmed() == u"Y") {
                pick = r;
                break;
            }
    }
    list.setCurrentCell(1, std::min(pick, list.rowCount() - 1));
    --m_quiet;
}

void TFQCD_0005_01::Data_Load(int row)
{
    Record_Load(Grid_GetCellByCol(model(in_b_gr), u"IN_CD"_s, row).trimmed());
    Grids_Enable();
}

void TFQCD_0005_01::Grids_Enable()
{
    // Without any set there is nothing to edit: only the buttons and the search period stay usable.
    const bool any = !Grid_GetCellByCol(model(in_b_gr), u"IN_CD"_s, 1).trimmed().isEmpty();
    for (QcGrid* g : QList<QcGrid*>{in_b_gr, in_a_gr} + optionGrids())
        g->setEnabled(any);
}

qcdb::RowSet TFQCD_0005_01::recordFetch(const QString& inCd)
{
    return productOptionRead(db(), site(), inCd);
}

void TFQCD_0005_01::recordClear()
{
    for (QcGrid* g : QList<QcGrid*>{in_a_gr} + optionGrids())
        g->cancelEdit();
    optionHeader_Show(model(in_a_gr), {});
    for (const OptionGrid& g : productOptionGrids())
        optionGrid_Show(g, model(findChild<QcGrid*>(g.grid)), {});
}

void TFQCD_0005_01::recordShow(const qcdb::RowSet& record)
{
    auto text = [&](const QString& c) { return record.text(0, c); };
    const QString inCd = text(u"IN_CD"_s);
    optionHeader_Show(model(in_a_gr), {inCd, text(u"UYN"_s), text(u"OPTION_NO"_s), text(u"IN_DT"_s),
                                       text(u"CHECKER_CD"_s), text(u"CHECKER_NM"_s), text(u"REMARK"_s)});
    for (const OptionGrid& g : productOptionGrids()) {
        QList<ProductOptionValue> values;
        for (int r = 1; r <= g.rows.size(); ++r)
            values << productOptionValues(db(), site(), inCd, g.kindOf(r));
        optionGrid_Show(g, model(findChild<QcGrid*>(g.grid)), values);
    }
}

ProductOptionHeader TFQCD_0005_01::shownHeader() const
{
    return optionHeader_Read(model(in_a_gr), openCode());
}

QList<ProductOptionValue> TFQCD_0005_01::shownValues() const
{
    QList<ProductOptionValue> values;
    for (const OptionGrid& g : productOptionGrids())
        values << optionGrid_Values(g, model(findChild<QcGrid*>(g.grid)));
    return values;
}

void TFQCD_0005_01::commitEdits()
{
    for (QcGrid* g : QList<QcGrid*>{in_a_gr} + optionGrids())
        g->commitEdit();
}

// What a save would send: the header document and every option.
QStringList TFQCD_0005_01::recordState(int) const
{
    return {QString::fromUtf8(productOptionHeaderDocument(site(), shownHeader())),
            QString::fromUtf8(productOptionValuesDocument(site(), openCode(), shownValues()))};
}

QString TFQCD_0005_01::recordValue(const QString& field) const
{
    if (field == u"IN_CD")
        return openCode();
    if (optionHeader_Columns().contains(field))
        return Grid_GetCellByCol(model(in_a_gr), field, 1);
    return {};
}

void TFQCD_0005_01::setRecordValue(const QString& field, const QString& value)
{
    if (optionHeader_Columns().contains(field))
        Grid_SetCellByCol(model(in_a_gr), field, 1, value);
}

// ---------------------------------------------------------------------------------------------------------------
// Saving, new set, delete

SaveResult TFQCD_0005_01::writeSet()
{
    if (openCode().isEmpty())
        return SaveResult::saved();
    return saveProductOptionSet(db(), site(), shownHeader(), shownValues(), XmlPath);
}

void TFQCD_0005_01::setStored()
{
    // The list row of the set shows its header as stored.
    const int row = listRowOf(openCode());
    if (row >= 1) {
        ++m_quiet;
        optionList_TakeHeader(model(in_b_gr), row, shownHeader());
        --m_quiet;
    }
}

QString TFQCD_0005_01::Data_Save(int row)
{
    Q_UNUSED(row); // the shown set is the current row's
    QString status;
    Record_Save(status);
    return status == u"성공" ? u"성공"_s : u"에러"_s;
}

void TFQCD_0005_01::SpeedButton21Click()
{
    Data_Save(currentListRow());
}

void TFQCD_0005_01::AddBtnClick()
{
    commitEdits();
    if (!leaveRecord())
        return;
    if (productOptionHasNewSet(db(), site())) {
        // Edits the user chose not to save (No) go, as they would with the new set.
        if (isModified())
            Data_Load(currentListRow());
        MessageBox::show(this, u"동일한 신규옵션NO 0 이 존재합니다."_s);
        return;
    }
    const ProductOptionCreated created =
        createProductOptionSet(db(), MyProgramId.isEmpty() ? formDef().programId : MyProgramId, site(), XmlPath);
    if (MessageBox::saveFailure(this, created.result))
        return;
    QcGridModel& list = model(in_b_gr);
    ++m_quiet;
    const int target = recordList::newRecordRow(list, currentListRow());
    optionList_FillRow(list, target, productOptionRead(db(), site(), created.inCd), 0);
    list.setCurrentCell(1, target);
    --m_quiet;
    Data_Load(target);
}

void TFQCD_0005_01::SpeedButton22Click()
{
    commitEdits();
    const int row = currentListRow();
    const QString inCd = Grid_GetCellByCol(model(in_b_gr), u"IN_CD"_s, row).trimmed();
    if (inCd.isEmpty())
        return;
    if (MessageBox::show(this, u"자료를 삭제하시겠습니까?"_s, u"자료삭제"_s, MessageBox::Buttons::YesNo, MessageBox::No,
                         MessageBox::Icon::Question) != MessageBox::Yes)
        return;
    if (!deleteProductOptionSet(db(), site(), inCd).ok()) {
        MessageBox::show(this, u"삭제가 안되었습니다"_s, u"알림"_s);
        return;
    }
    ++m_quiet;
    recordList::removeRecordRow(model(in_b_gr), row);
    --m_quiet;
    Data_Load(currentListRow());
}

void TFQCD_0005_01::SpeedButton24Click()
{
    close();
}

// ---------------------------------------------------------------------------------------------------------------
// Leaving a set

bool TFQCD_0005_01::in_b_grRowChanging(int oldRow, int newRow)
{
    if (m_quiet > 0 || !m_setUp || oldRow == newRow)
        return true;
    bool moved = false;
    guarded([&] {
        commitEdits();
        // Yes saves the shown set first (a failed save keeps the row); No drops its edits with the load below.
        if (!leaveRecord())
            return;
        moved = true;
        if (newRow >= 1)
            Data_Load(newRow);
    });
    return moved;
}
