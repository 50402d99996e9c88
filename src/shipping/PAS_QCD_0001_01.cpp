/*
 * Edits one day's product inspection records: the deliveries, each delivery's lots and each lot's
 * strength readings, together with a non-conformance entry dialog and a plan picker. m_day is the
 * working copy and m_loaded the day as it was read; the grids show m_day, and the show methods
 * draw it while the collect methods read typed cells back. A day travels from recordFetch through
 * recordShow to the grids, and back through recordCollect, savingDay and pageSave. Commit open
 * editors and collect before changing m_day or the selection, because redrawing overwrites the
 * grids from it. m_showing is above zero while code moves the grids' cursors, so that the cursor
 * handlers stay quiet.
 */
#include "shipping/PAS_QCD_0001_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RecordLayout.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/DbError.h"
#include "shipping/core/ProductCheckDay.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace shipping;

// Named, so that these helpers never meet another form's in a unity batch.
namespace productform {

const RecordFormDef& def()
{
    static const RecordFormDef d = [] {
        RecordFormDef x;
        x.programId = kProductInspectionProgram;
        x.table = u"QM_QCD_0001"_s;
        x.ownListGrid = u"ProductDay_gr"_s;
        return x;
    }();
    return d;
}

// The two backgrounds tell the user where typing is possible: the grey one follows canEditCell in
// the delivery, lot and strength grids, the yellow one marks cells filled from a list, a picker or
// similar entry. The header grid sets them directly on its cells.
const QColor kEditable(255, 255, 221);
const QColor kReadOnly(210, 211, 216);

// One grid column: name is the key Grid_ColByName looks up, caption the text put in row 0, width
// the column's width, where 0 hides the column but leaves its cells usable as storage.
struct Column
{
    QString name;
    QString caption;
    int width;
};

// Numbered columns 1 .. count: the name pattern takes the number (%1); so does a caption pattern holding %1, any
// other caption is the first column's and the next ones add their number ("슬럼프", "슬럼프2", ...).
QList<Column> numbered(const QString& name, const QString& caption, int count, int width)
{
    QList<Column> out;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        // A caption pattern numbers its first column too: "겉밀도%1" gives "겉밀도1", "겉밀도2", "겉밀도3",
        // while a plain "공기량" gives "공기량", "공기량2", "공기량3".
        const QString shown = caption.contains(u"%1"_s) ? caption.arg(n) : i == 1 ? caption : caption + n;
        out << Column{name.arg(n), shown, width};
    }
    return out;
}

// The shipment grid's shown columns (internal and external; a column of the other kind is hidden).
const QList<Column>& deliveryCaptions()
{
    static const QList<Column> c{
        {u"삭제"_s, u"삭제"_s, 34},
        {u"출력"_s, u"출력"_s, 34},
        {u"PRN_GB"_s, u" 발행 "_s, 60},
        {u"PRN_DT"_s, u"  발송일자  "_s, 80},
        {u"BALSONG_GB"_s, u"발송방법"_s, 64},
        {u"ORD_NO"_s, u"예정No"_s, 52},
        {u"CD_DIV"_s, u"구 분"_s, 50},
        {u"SUSIN_NM"_s, u"   수신처명   "_s, 110},
        {u"CUST_NM"_s, u"   거래처명   "_s, 120},
        {u"FILD_NM"_s, u"   납품처명   "_s, 120},
        {u"SERKE_NO"_s, u"  설계번호  "_s, 70},
        {u"SERKE_CD"_s, u"설계코드"_s, 60},
        {u"BEAHAPBI"_s, u"  배합비  "_s, 80},
        {u"ORDOUT_QT"_s, u"출하량"_s, 56},
        {u"DECISION"_s, u" 판정 "_s, 50},
        {u"CON_GB"_s, u"콘크리트구분"_s, 84},
        {u"AIR_GM"_s, u"공기량기준"_s, 70},
        {u"SLUMP_ST"_s, u"슬럼프기준"_s, 70},
        {u"YUMHWAMUL_ST"_s, u"염화물량기준"_s, 80},
        {u"B1"_s, u" 결합재1 "_s, 60},
        {u"B2"_s, u" 결합재2 "_s, 60},
        {u"B3"_s, u" 결합재3 "_s, 60},
        {u"AD1"_s, u" 혼화제1 "_s, 60},
        {u"AD2"_s, u" 혼화제2 "_s, 60},
        {u"AD3"_s, u" 혼화제3 "_s, 60},
        {u"KITAKANGDO_JEARUNGDAY"_s, u"기타재령일"_s, 64},
        {u"REMARK"_s, u"  비 고  "_s, 100},
        {u"ORD_DT"_s, u" 출하일자 "_s, 76}};
    return c;
}

// The lot grid's captions for the largest number of readings: three slumps, three air contents,
// four chlorides. Option_Apply hides the ones the rules do not ask for and sets the widths 50, 50
// and 56 again for those it shows, so a changed width has to be changed in both places.
const QList<Column>& lotCaptions()
{
    static const QList<Column> c = [] {
        QList<Column> c{{u"삭제"_s, u"삭제"_s, 34},
                        {u"LOT_NO"_s, u" 로트번호 "_s, 90},
                        {u"LOT_SIZE"_s, u"로트크기"_s, 60},
                        {u"LOCATED"_s, u"채취장소"_s, 60},
                        {u"MER_NM"_s, u"채취자"_s, 60}};
        c << numbered(u"SLUMP_%1"_s, u"슬럼프"_s, 3, 50) << numbered(u"AIR_%1"_s, u"공기량"_s, 3, 50)
          << numbered(u"YUMHWAMUL_%1"_s, u"염화물량"_s, 4, 56);
        c << Column{u"ONDO"_s, u"온도"_s, 44} << Column{u"CAR_NM"_s, u"    차량NO   "_s, 70}
          << Column{u"CHECK_TIME"_s, u"    측정시간    "_s, 80} << Column{u"CHECKER_NM"_s, u"검사자"_s, 60}
          << Column{u"LOT_DECISION"_s, u" 합부 "_s, 50};
        return c;
    }();
    return c;
}

// This list also decides which columns the strength grids have, since layOutStrengthGrid takes its
// headers from it. The last three have width 0: they are hidden storage, and INSPT_CD among them
// is the key by which showStrengths and strengthEdited match a grid row to a reading.
const QList<Column>& strengthCaptions()
{
    static const QList<Column> c = [] {
        QList<Column> c{{u"품질항목"_s, u"품질항목"_s, 90}};
        c << numbered(u"N%1"_s, u"  n%1  "_s, 3, 50);
        c << Column{u"NAVG"_s, u" 평균 "_s, 50} << Column{u"N_DECISION"_s, u" 합부 "_s, 50}
          << Column{u"CAR_NM"_s, u"차량NO"_s, 60} << Column{u"REMARK"_s, u"  비 고  "_s, 90}
          << Column{u"INSPT_DT"_s, u" 시험일자 "_s, 80};
        c << numbered(u"P%1"_s, u"겉밀도%1"_s, 3, 56);
        c << Column{u"PAVG"_s, u" 평균 "_s, 50} << Column{u"COPY_DATE_ORD_NO"_s, u"참고일자/예정No"_s, 110}
          << Column{u"CAR_CD"_s, QString(), 0} << Column{u"INSPT_CD"_s, QString(), 0}
          << Column{u"ORD_NO"_s, QString(), 0};
        return c;
    }();
    return c;
}

// Captions and widths of the named columns.
void applyCaptions(QcGridModel& g, const QList<Column>& columns)
{
    for (const Column& c : columns) {
        // The column is found by its name, so setColumnHeaders has to run before the captions are
        // applied.
        const int col = Grid_ColByName(g, c.name);
        g.setCellText(col, 0, c.caption);
        g.setColWidth(col, c.width);
    }
}

// The order has to be that of productStrengthAges(): the tab's index also picks the age, the
// stacked page and the entry of kangdoGrids. The last one, index 5, is the additional age, whose
// text showLots replaces with the delivery's number of days.
const QStringList& tabCaptions()
{
    static const QStringList t{u"28일강도"_s, u"7일강도"_s, u"14일강도"_s, u"91일강도"_s, u"3일강도"_s,
                               u"기타재령일강도"_s};
    return t;
}

QString cell(const QcGridModel& g, const QString& column, int row)
{
    return Grid_GetCellByCol(g, column, row);
}

// Writes a cell if its text differs, so that showing the same row again leaves unchanged cells
// alone.
void setCell(QcGridModel& g, const QString& column, int row, const QString& text)
{
    if (Grid_GetCellByCol(g, column, row) != text)
        Grid_SetCellByCol(g, column, row, text);
}

// Blank cells are left out, so a cleared cell and one that never had a value give the same
// ProductCells. savingDay() compares such sets, and a key stored with an empty text could make an
// untouched row look edited.
ProductCells cellsOfRow(const QcGridModel& g, const QStringList& columns, int row)
{
    ProductCells c;
    for (const QString& name : columns) {
        const QString v = cell(g, name, row);
        if (!v.isEmpty())
            c.set(name, v);
    }
    return c;
}

// The documents as lines, every row and lot taking part: what the base compares.
QStringList documentLines(const ProductDay& day)
{
    // The marks are set on a copy, so that comparing the day does not change which rows a save
    // takes.
    ProductDay all = day;
    for (ProductDelivery& d : all.deliveries) {
        d.marked = true;
        for (ProductLot& l : d.lots)
            l.marked = true;
    }
    const ProductDocuments docs = productDocuments(all, true);
    QStringList out;
    for (const QList<qcdb::SaveRow>* doc : {&docs.main, &docs.deliveries, &docs.lots, &docs.strength}) {
        // The separator line keeps the four documents apart, so that a row at the end of one
        // cannot be taken for the first row of the next.
        out << u"--"_s;
        for (const qcdb::SaveRow& r : *doc) {
            QString line;
            // Fields without a value are skipped, so blank and missing compare equal: A=1, B
            // empty, C=3 becomes "A=1", the \x1f character, "C=3" and \x1f again. The control
            // character keeps neighbouring values from running together.
            for (const qcdb::SaveField& f : r.fields)
                if (!f.value.isEmpty())
                    line += f.name + u'=' + f.value + u'\x1f';
            out << line;
        }
    }
    return out;
}

} // namespace productform

using namespace productform;

// Builds the widgets first, then lays out the grids, then connects the signals. buildGrids() needs
// kangdoGrids and in_a_del_gr to exist, and connecting last keeps the cells and tabs written
// during construction from reaching handlers that expect a loaded day.
TFQCD_0001_01::TFQCD_0001_01(QWidget* parent) : RecordForm(def(), parent)
{
    setObjectName(u"TFQCD_0001_01"_s);
    leaveBaseNamesToForm();

    formParts::ToolRow inner(this);
    in_Shader = inner.widget();
    in_Shader->setObjectName(u"in_Shader"_s);
    Btn_Print1 = inner.button("Btn_Print1", u"출력"_s);
    Btn_Delete = inner.button("Btn_Delete", u"삭제"_s);
    Btn_Chamgo = inner.button("Btn_Chamgo", u"참고자료"_s);
    Btn_Save = inner.button("Btn_Save", u"저장"_s);
    Btn_OrdLoad = inner.button("Btn_OrdLoad", u"출하예정자료가져오기"_s);
    NpassButton = inner.button("NpassButton", u"불합격처리"_s);
    SpeedButton1 = inner.button("SpeedButton1", u"특기사항입력"_s);
    Btn_Close = inner.button("Btn_Close", u"닫기"_s);
    inner.stretch();
    bodyLayout()->addWidget(in_Shader);

    formParts::ToolRow outer(this);
    Out_Shader = outer.widget();
    Out_Shader->setObjectName(u"Out_Shader"_s);
    Btn_Add = outer.button("Btn_Add", u"자료추가"_s);
    Btn_Remarksp = outer.button("Btn_Remarksp", u"특기사항입력"_s);
    Btn_Chamgo2 = outer.button("Btn_Chamgo2", u"참고자료"_s);
    Btn_Save2 = outer.button("Btn_Save2", u"저장"_s);
    Btn_OuntPrint1 = outer.button("Btn_OuntPrint1", u"출력"_s);
    Btn_OuntPrint2 = outer.button("Btn_OuntPrint2", u"출력2"_s);
    Btn_OuntPrint3 = outer.button("Btn_OuntPrint3", u"중간검사"_s);
    Btn_Delete2 = outer.button("Btn_Delete2", u"삭제"_s);
    Btn_Close2 = outer.button("Btn_Close2", u"닫기"_s);
    outer.stretch();
    bodyLayout()->addWidget(Out_Shader);

    auto* title = new QWidget(this);
    auto* tl = new QHBoxLayout(title);
    tl->setContentsMargins(2, 0, 2, 0);
    tl->addWidget(new QLabel(u"거래처별 출하자료"_s, title));
    DayList_Btn = new QPushButton(title);
    DayList_Btn->setObjectName(u"DayList_Btn"_s);
    tl->addWidget(DayList_Btn);
    tl->addStretch(1);
    bodyLayout()->addWidget(title);

    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    in_t_gr->setFixedHeight(25);
    bodyLayout()->addWidget(in_t_gr);
    in_b_gr = new QcGrid(u"in_b_gr"_s, this);
    bodyLayout()->addWidget(in_b_gr, 1);

    auto* lotPanel = new QWidget(this);
    lotPanel->setFixedHeight(192);
    auto* ll = new QVBoxLayout(lotPanel);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* lotBar = new QWidget(lotPanel);
    auto* lb = new QHBoxLayout(lotBar);
    lb->setContentsMargins(2, 0, 2, 0);
    lb->addWidget(new QLabel(u"검사로트 및 일반시험자료 입력"_s, lotBar));
    Lot_Add_Btn = new QPushButton(u"로트신규등록"_s, lotBar);
    Lot_Add_Btn->setObjectName(u"Lot_Add_Btn"_s);
    Lot_Delete_Btn = new QPushButton(u"로트삭제"_s, lotBar);
    Lot_Delete_Btn->setObjectName(u"Lot_Delete_Btn"_s);
    IMAGEPATH_Btn = new QPushButton(u"사진대지등록"_s, lotBar);
    IMAGEPATH_Btn->setObjectName(u"IMAGEPATH_Btn"_s);
    lb->addWidget(Lot_Add_Btn);
    lb->addWidget(Lot_Delete_Btn);
    lb->addWidget(IMAGEPATH_Btn);
    lb->addStretch(1);
    ll->addWidget(lotBar);
    in_a_gr = new QcGrid(u"in_a_gr"_s, lotPanel);
    ll->addWidget(in_a_gr, 1);
    bodyLayout()->addWidget(lotPanel);

    auto* kangdoPanel = new QWidget(this);
    kangdoPanel->setFixedHeight(154);
    auto* kl = new QVBoxLayout(kangdoPanel);
    kl->setContentsMargins(0, 0, 0, 0);
    auto* kBar = new QWidget(kangdoPanel);
    auto* kb = new QHBoxLayout(kBar);
    kb->setContentsMargins(2, 0, 2, 0);
    kb->addWidget(new QLabel(u"강도시험 자료 입력란"_s, kBar));
    kb->addWidget(new QLabel(u"강도시험구분"_s, kBar));
    Kangdo_AdvTabSet = new QTabBar(kBar);
    Kangdo_AdvTabSet->setObjectName(u"Kangdo_AdvTabSet"_s);
    for (const QString& t : tabCaptions())
        Kangdo_AdvTabSet->addTab(t);
    // Only the 28-day tab and the additional age are offered.
    for (int i = 1; i < 5; ++i)
        Kangdo_AdvTabSet->setTabVisible(i, false);
    kb->addWidget(Kangdo_AdvTabSet);
    kb->addWidget(new QLabel(u"입력시료수:"_s, kBar));
    Kangdo_nCount_Lbl = new QLabel(kBar);
    Kangdo_nCount_Lbl->setObjectName(u"Kangdo_nCount_Lbl"_s);
    kb->addWidget(Kangdo_nCount_Lbl);
    kb->addStretch(1);
    kl->addWidget(kBar);
    Kangdo_AdvPageControl = new QStackedWidget(kangdoPanel);
    Kangdo_AdvPageControl->setObjectName(u"Kangdo_AdvPageControl"_s);
    // One grid per age, added in the order of productStrengthAges() so that tab, page and
    // kangdoGrids share an index. The object name is built from the age, "00" giving
    // in_Kangdo00_gr; the age "3" alone is spelled with a capital I.
    for (const QString& age : productStrengthAges()) {
        const QString name = age == u"3" ? u"In_Kangdo3_gr"_s : u"in_Kangdo"_s + age + u"_gr"_s;
        auto* g = new QcGrid(name, Kangdo_AdvPageControl);
        Kangdo_AdvPageControl->addWidget(g);
        kangdoGrids << g;
    }
    kl->addWidget(Kangdo_AdvPageControl, 1);
    bodyLayout()->addWidget(kangdoPanel);

    // A hidden grid with the lot grid's columns. Lot_Delete_BtnClick copies removed lots into it,
    // and pageSaved empties it again.
    in_a_del_gr = new QcGrid(u"in_a_del_gr"_s, this);
    in_a_del_gr->setVisible(false);
    m_dayList = dayRecordList(u"ProductDay_gr"_s);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    BinPrint = PopupMenu1->addAction(u"빈양식"_s);
    BinPrint->setObjectName(u"BinPrint"_s);
    BinPrint->setShortcut(Qt::Key_F5);
    addAction(BinPrint);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    // The guard passes an empty action to changeDay because the loading itself is done by
    // dayChosen, connected below.
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& d) { guarded([&] { loadDay(d); }); });

    buildGrids();
    setUpPrinting();

    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Save2, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(Btn_Delete2, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(Btn_OrdLoad, &QPushButton::clicked, this, [this] { Btn_OrdLoadClick(); });
    connect(Btn_Add, &QPushButton::clicked, this, [this] { Btn_AddClick(); });
    connect(Lot_Add_Btn, &QPushButton::clicked, this, [this] { Lot_Add_BtnClick(); });
    connect(Lot_Delete_Btn, &QPushButton::clicked, this, [this] { Lot_Delete_BtnClick(); });
    connect(NpassButton, &QPushButton::clicked, this, [this] { NpassButtonClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(Btn_Close2, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(Kangdo_AdvTabSet, &QTabBar::currentChanged, this, [this](int tab) { Kangdo_AdvTabSetChange(tab); });
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { in_t_grEllipsClick(col, row); });
    connect(in_b_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { in_b_grEllipsClick(col, row); });
    // Grid row 1 is delivery 0, hence row - 1. A move within the same row changes nothing, and the
    // m_showing test keeps the cursor moves made by showDeliveries() and deliveryChanged() from
    // starting another change of delivery.
    connect(in_b_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (m_showing == 0 && row >= 1 && row - 1 != m_sel)
            guarded([&] { deliveryChanged(row - 1); });
    });
    // Changing the lot needs no question about saving: the typed lot cells are collected into
    // m_day first, and the strength readings are already there because strengthEdited stores each
    // as it is typed.
    connect(in_a_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (m_showing == 0 && row >= 1 && row - 1 != m_lotSel) {
            collectLots();
            m_lotSel = row - 1;
            showStrengths();
        }
    });
    // The additional age decides the lots' test dates, so a new number of days sets them again for
    // each lot of the delivery. Both grids are collected first, because showLots() then rewrites
    // the lot grid from m_day and would drop what was typed.
    connect(in_b_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        const QString c = in_b_gr->model()->columnHeaders().value(col);
        if (c == u"KITAKANGDO_JEARUNGDAY") {
            collectDeliveries();
            collectLots();
            ProductDelivery& d = m_day.deliveries[m_sel];
            for (ProductLot& l : d.lots)
                productSetTestDates(l, orderDay(), productOtherAgeDays(d));
            showLots();
        }
    });
    connect(in_a_gr, &QcGrid::cellChanged, this, [this](int col, int row) { lotEdited(col, row); });
    for (QcGrid* g : kangdoGrids)
        connect(g, &QcGrid::cellChanged, this, [this, g](int col, int row) { strengthEdited(g, col, row); });

    setPages({RecordPage{{u"in_t_gr"_s, u"in_b_gr"_s, u"in_a_gr"_s}, [this] { return pageSave(); },
                         [this] { pageSaved(); }}});
    editSetup();
}

TFQCD_0001_01::~TFQCD_0001_01() = default;

bool TFQCD_0001_01::isInternal() const
{
    return productKindIsInternal(m_kind);
}

// Lays out the header grid here and leaves the others to their own methods. The header is a single
// row of named fields, which header() and setHeader() reach by name whether or not their columns
// are wide enough to be seen.
void TFQCD_0001_01::buildGrids()
{
    QcGridModel& t = *in_t_gr->model();
    GridLayout head;
    head.grid = u"in_t_gr"_s;
    head.fields = {recordLayout::headerField(u"ORD_DT"_s, 1, 0, u"출하일자"_s, FieldStore::Shown),
                   recordLayout::headerField(u"OPTION_NO"_s, 3, 0, u"제품옵션NO"_s, FieldStore::Shown),
                   recordLayout::headerField(u"OPTION_IN_CD"_s, 5, 0, QString(), FieldStore::Shown),
                   recordLayout::headerField(u"PRN_DT"_s, 7, 0, u"발송일자"_s, FieldStore::Shown)};
    // Columns 4 to 7 get width 0, so OPTION_IN_CD in column 5 and PRN_DT in column 7 are kept in
    // the grid without being shown.
    head.colWidths = {100, 100, 100, 200, 0, 0, 0, 0};
    head.rows = 1;
    recordLayout::layOutHeader(head, t);
    t.setFixedRows(0);
    t.setFixedCols(0);
    t.options().editing = true;
    for (const char* n : {"ORD_DT", "OPTION_NO"}) {
        TCellColRow at;
        Grid_NamedCell(t, QString::fromUtf8(n), at);
        t.setCellColor(at.Col, at.Row, kEditable);
        t.setEditor(at.Col, at.Row, GridEditor::EllipsisReadOnly);
    }
    // Even columns and those past 3 are fixed, which leaves column 1 (ORD_DT) and column 3
    // (OPTION_NO) for the user.
    in_t_gr->isFixedCell.add([](int col, int) { return col % 2 == 0 || col > 3; });

    layOutDeliveryGrid();
    layOutLotGrid(in_a_gr);
    layOutLotGrid(in_a_del_gr);
    for (int i = 0; i < kangdoGrids.size(); ++i)
        layOutStrengthGrid(kangdoGrids[i], productStrengthAges()[i]);
}

// Gives the delivery grid a column for each entry of productDeliveryColumns() plus the two tick
// columns. Columns start at width 0 and applyCaptions opens the ones to be seen; the rest still
// hold their values, so that collectDeliveries can read a whole row back from the grid. formSetup
// and Option_Apply later change some widths by kind and by option.
void TFQCD_0001_01::layOutDeliveryGrid()
{
    QcGridModel& b = *in_b_gr->model();
    QStringList headers{QString(), u"삭제"_s, u"출력"_s};
    for (const QString& c : productDeliveryColumns())
        headers << c;
    b.setColCount(int(headers.size()));
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    b.setColumnHeaders(headers);
    b.options().editing = true;
    b.options().clickStartsEdit = true;
    b.setColWidth(0, 18);
    for (int col = 1; col < headers.size(); ++col) {
        b.setColWidth(col, 0);
        b.setCellTag(col, 0, 100);
    }
    applyCaptions(b, deliveryCaptions());
    in_b_gr->isFixedCell.add([this](int col, int) { return in_b_gr->model()->colWidth(col) == 0; });
    // A column not named here keeps the grid's own editor. ORD_NO gets the picker button just on
    // rows whose IN_GB is "추가", the mark Btn_AddClick puts on a delivery added by hand.
    in_b_gr->getEditorType.add([this](int col, int row, GridEditor& kind, QStringList& items) {
        const QString c = in_b_gr->model()->columnHeaders().value(col);
        if (c == u"삭제" || c == u"출력")
            kind = GridEditor::Check;
        else if (c == u"ORDOUT_QT" || c == u"KITAKANGDO_JEARUNGDAY")
            kind = GridEditor::Float;
        else if (c == u"PRN_GB") {
            kind = GridEditor::ComboList;
            items = {QString(), u"발행"_s, u"재발행"_s, u"수정발행"_s};
        } else if (c == u"BALSONG_GB") {
            kind = GridEditor::ComboList;
            items = {QString(), u"방문"_s, u"FAX"_s, u"우송"_s, u"E-MAIL"_s, u"전산"_s, u"기타"_s};
        } else if (c == u"ORD_NO" && cell(*in_b_gr->model(), u"IN_GB"_s, row) == u"추가")
            kind = GridEditor::EllipsisReadOnly;
    });
    // With no deliveries the grid still has one blank row, which the hasDeliveries() test locks.
    // The tick columns are open in both kinds of form; beyond them the internal one edits
    // quantity, remark and additional age, the external one the issue and dispatch fields and the
    // order number of an added row.
    in_b_gr->canEditCell.add([this](int col, int row) {
        if (row < 1 || !hasDeliveries())
            return false;
        const QString c = in_b_gr->model()->columnHeaders().value(col);
        if (c == u"삭제" || c == u"출력")
            return true;
        if (isInternal())
            return c == u"ORDOUT_QT" || c == u"REMARK" || c == u"KITAKANGDO_JEARUNGDAY";
        return c == u"PRN_GB" || c == u"PRN_DT" || c == u"BALSONG_GB" || c == u"SUSIN_NM" ||
               (c == u"ORD_NO" && cell(*in_b_gr->model(), u"IN_GB"_s, row) == u"추가");
    });
    // The colour asks canEditCell rather than repeating its rules, so a change there shows in the
    // background by itself.
    in_b_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& style) {
        if (row < 1)
            return;
        const QString c = in_b_gr->model()->columnHeaders().value(col);
        if (!in_b_gr->canEditCell(col, row))
            style.background = kReadOnly;
        else if (c == u"PRN_GB" || c == u"PRN_DT" || c == u"BALSONG_GB")
            style.background = kEditable;
    });
}

// Lays out both the lot grid and the hidden grid of deleted lots, so that rows can be copied
// between them by column name. The editing handlers are added to in_a_gr alone.
void TFQCD_0001_01::layOutLotGrid(QcGrid* grid)
{
    QcGridModel& a = *grid->model();
    QStringList headers{QString(), u"삭제"_s};
    for (const QString& c : productLotColumns())
        headers << c;
    // CHK_STR stands beside the lot's own columns: showLotRow writes "Y" into it and canEditCell
    // asks for it, so the blank row shown when there are no lots cannot be typed into.
    headers << u"CHK_STR"_s;
    a.setColCount(int(headers.size()));
    a.setRowCount(2);
    a.setFixedRows(1);
    a.setFixedCols(1);
    a.setColumnHeaders(headers);
    a.options().editing = true;
    a.options().clickStartsEdit = true;
    a.setColWidth(0, 18);
    for (int col = 1; col < headers.size(); ++col)
        a.setColWidth(col, 0);
    applyCaptions(a, lotCaptions());
    if (grid != in_a_gr)
        return;
    in_a_gr->isFixedCell.add([this](int col, int) { return in_a_gr->model()->colWidth(col) == 0; });
    // What is not named falls through to a number editor, which suits the readings, the lot size
    // and the temperature. A new column holding text has to be added to one of the branches above
    // it.
    in_a_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList& items) {
        const QString c = in_a_gr->model()->columnHeaders().value(col);
        if (c == u"삭제")
            kind = GridEditor::Check;
        else if (c == u"LOCATED") {
            kind = GridEditor::ComboList;
            items = {u"현장"_s, u"공장내"_s, u"기타"_s, QString()};
        } else if (c == u"MER_NM" || c == u"CHECKER_NM")
            kind = GridEditor::Ellipsis;
        else if (c == u"REMARK" || c == u"CHECK_TIME" || c == u"LOT_NO" || c == u"CAR_NM")
            kind = GridEditor::Text;
        else
            kind = GridEditor::Float;
    });
    // LOT_DECISION stays closed because judging the lot produces it; typing there would be
    // replaced at the next judgement.
    in_a_gr->canEditCell.add([this](int col, int row) {
        const QString c = in_a_gr->model()->columnHeaders().value(col);
        return isInternal() && row >= 1 && !cell(*in_a_gr->model(), u"CHK_STR"_s, row).isEmpty() &&
               c != u"LOT_DECISION";
    });
    in_a_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& style) {
        if (row < 1)
            return;
        const QString c = in_a_gr->model()->columnHeaders().value(col);
        if (!in_a_gr->canEditCell(col, row))
            style.background = kReadOnly;
        else if (c == u"LOCATED" || c == u"MER_NM" || c == u"CHECKER_NM" || c == u"CAR_NM")
            style.background = kEditable;
    });
}

// Sets up one age's sheet: a header row, three specimen rows and an average row. Its row codes are
// written once here, and readings are found by them afterwards.
void TFQCD_0001_01::layOutStrengthGrid(QcGrid* grid, const QString& age)
{
    QcGridModel& k = *grid->model();
    QStringList headers{QString()};
    for (const Column& c : strengthCaptions())
        headers << c.name;
    k.setColCount(int(headers.size()));
    k.setRowCount(5);
    k.setFixedRows(1);
    k.setFixedCols(2);
    k.setColumnHeaders(headers);
    k.options().editing = true;
    k.options().clickStartsEdit = true;
    k.setColWidth(0, 18);
    applyCaptions(k, strengthCaptions());
    // The code joins age and specimen: for the age "7" the rows are 7_1, 7_2, 7_3 and 7_AVG.
    // strengthEdited creates new readings under these codes.
    const QStringList codes{age + u"_1"_s, age + u"_2"_s, age + u"_3"_s, age + u"_AVG"_s};
    for (int r = 1; r <= 4; ++r) {
        setCell(k, u"INSPT_CD"_s, r, codes[r - 1]);
        setCell(k, u"품질항목"_s, r, r == 4 ? u"평  균"_s : age + u"일 압축강도"_s);
    }
    // A row of height 0 counts as fixed just as a column of width 0 does; Kangdo_AdvTabSetChange
    // hides unneeded specimen rows that way.
    grid->isFixedCell.add([grid](int col, int row) {
        return grid->model()->colWidth(col) == 0 || grid->model()->rowHeight(row) == 0;
    });
    grid->getEditorType.add([grid](int col, int, GridEditor& kind, QStringList&) {
        const QString c = grid->model()->columnHeaders().value(col);
        kind = c == u"CAR_NM" ? GridEditor::Ellipsis
               : (c == u"REMARK" || c == u"INSPT_DT") ? GridEditor::Text
                                                      : GridEditor::Float;
    });
    // Input goes to the three specimen rows; averages and the decision are results. showLots()
    // enables in_a_gr when the delivery has a lot, so asking it here means that there is a lot to
    // hold the reading.
    grid->canEditCell.add([this, grid](int col, int row) {
        const QString c = grid->model()->columnHeaders().value(col);
        return isInternal() && row >= 1 && row <= 3 && c != u"품질항목" && c != u"NAVG" && c != u"N_DECISION" &&
               c != u"PAVG" && in_a_gr->isEnabled();
    });
    grid->getCellColor.add([grid](int col, int row, QcGrid::CellStyle& style) {
        if (row >= 1 && !grid->canEditCell(col, row))
            style.background = kReadOnly;
    });
}

QString TFQCD_0001_01::header(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

void TFQCD_0001_01::setHeader(const QString& name, const QString& value)
{
    if (header(name) != value)
        Grid_SetNamed(*in_t_gr->model(), name, value);
}

// The header cell is where the form keeps its current day. Reading, saving, adding rows and the
// plan import take the day from here, so loadDay has to set it before anything else asks.
QString TFQCD_0001_01::orderDay() const
{
    return header(u"ORD_DT"_s);
}

// Fits the one form to its kind, internal or external, before the first day is read. The kind
// comes from the program id and falls back to "제품내부" when the id gives none.
void TFQCD_0001_01::formSetup()
{
    guarded([this] {
        m_kind = productInspectionKind(MyProgramId);
        if (m_kind.isEmpty())
            m_kind = u"제품내부"_s;
        const bool internal = isInternal();
        setSaveOnLeave(internal);
        in_Shader->setVisible(internal);
        Out_Shader->setVisible(!internal);
        Lot_Add_Btn->setVisible(internal);
        Lot_Delete_Btn->setVisible(internal);
        DayList_Btn->setText(internal ? u"일일시험자료현황"_s : u"출하일발행현황"_s);
        // The photo button needs a setting that is neither blank nor "미설정", and shows in the
        // internal kind alone.
        const QString photos = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000245"_s, QString(), QString()).trimmed();
        IMAGEPATH_Btn->setVisible(internal && !photos.isEmpty() && photos != u"미설정");
        {
            // The external kinds show the option set of the family's internal record; it is not chosen here.
            QcGridModel& t = *in_t_gr->model();
            TCellColRow at;
            Grid_NamedCell(t, u"OPTION_NO"_s, at);
            t.setCellColor(at.Col, at.Row, internal ? kEditable : kReadOnly);
            t.setEditor(at.Col, at.Row, internal ? GridEditor::EllipsisReadOnly : GridEditor::None);
            t.setReadOnly(at.Col, at.Row, !internal);
        }
        QcGridModel& b = *in_b_gr->model();
        // Just the caption changes with the kind; the column's name stays "삭제", so the lookups by
        // name work for both.
        b.setCellText(Grid_ColByName(b, u"삭제"_s), 0, internal ? u"삭제"_s : u"추가"_s);
        // These widths replace those of deliveryCaptions(): PRN_GB, for one, goes from 60 to 70 in
        // the external kinds and to 0 in the internal one, where it also becomes a fixed column.
        for (const char* c : {"PRN_GB", "PRN_DT", "BALSONG_GB", "SUSIN_NM", "ORD_DT"})
            b.setColWidth(Grid_ColByName(b, QString::fromUtf8(c)), internal ? 0 : 70);
        in_a_gr->model()->setColWidth(Grid_ColByName(*in_a_gr->model(), u"삭제"_s), internal ? 34 : 0);
        for (QcGrid* g : kangdoGrids) {
            QcGridModel& k = *g->model();
            for (const char* c : {"COPY_DATE_ORD_NO"})
                k.setColWidth(Grid_ColByName(k, QString::fromUtf8(c)), internal ? 0 : 110);
        }
        // The calendar looks for marked days under the same division, site and kind as the form,
        // so that days holding records of another kind are not marked. The database is asked for
        // through a function at the time of need.
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                                  {u"QM_QCD_0001"_s,
                                   u"ORD_DT"_s,
                                   {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd}, {u"KIND"_s, m_kind}}});
        PCalendar1->hide();
        Kangdo_AdvPageControl->setCurrentIndex(0);
        editKindSetup();
        // Loading comes last: recordFetch reads with m_kind, and the option columns are set on top
        // of the widths chosen above.
        loadDay(RecordForm::Today().toString(u"yyyy-MM-dd"_s));
    });
}

// Makes the given day the current one. The header is written before Record_Load, because the
// methods that draw and edit the day ask orderDay(). The calendar takes a month, the first seven
// characters: "2024-05-17" gives "2024-05".
void TFQCD_0001_01::loadDay(const QString& day)
{
    setHeader(u"ORD_DT"_s, day);
    setHeader(u"PRN_DT"_s, RecordForm::Today().toString(u"yyyy-MM-dd"_s));
    m_dayList->model()->setCellText(0, 1, day);
    PCalendar1->markMonth(day.left(7));
    Record_Load(day);
}

// The row counts from 1 under the header, m_sel from 0, so row 3 selects delivery 2. Too large a
// value is brought back by recordShow once the number of deliveries is known.
void TFQCD_0001_01::Data_Search(int row)
{
    m_sel = std::max(0, row - 1);
    Record_Load(orderDay());
}

// The day is read into m_pending and m_day is left alone, so a read that throws leaves the shown
// day whole. The returned row carries nothing but the day; recordShow ignores it and takes the
// documents from m_pending.
qcdb::RowSet TFQCD_0001_01::recordFetch(const QString& day)
{
    m_pending = productDayRead(db(), MyBuMunCode, MySubsiteCd, MyProductCd, day, m_kind);
    qcdb::RowSet rs;
    rs.columns = {u"IN_CD"_s};
    rs.rows.append(QVariantList{day});
    return rs;
}

// Open editors are cancelled rather than committed, so that text typed for the former day does not
// end up in the next one.
void TFQCD_0001_01::recordClear()
{
    for (QcGrid* g : {in_b_gr, in_a_gr})
        if (g->isEditing())
            g->cancelEdit();
}

// Takes over the day that recordFetch left in m_pending and draws it. Options are loaded before
// the grids are shown, since the column widths and the number of specimen rows depend on them.
void TFQCD_0001_01::recordShow(const qcdb::RowSet&)
{
    m_day = m_pending;
    m_lotsOf = -1; // the lot grid still shows the day before
    m_pending = {};
    // The copy is taken before Option_Load, which may put another option set into m_day; m_loaded
    // keeps what the read returned.
    m_loaded = m_day;
    Option_Load(m_day.optionInCd);
    // The selected row survives a reload as far as it can: selection 4 with three deliveries
    // becomes 2, and with no deliveries it becomes 0.
    m_sel = std::clamp(m_sel, 0, std::max(0, int(m_day.deliveries.size()) - 1));
    m_lotSel = 0;
    showDeliveries();
    showLots();
}

// Loads the option set of the given code and derives the inspection rules from it. When nothing is
// found, the code and number already in m_day stay and are shown, and the rules are built from the
// empty set.
void TFQCD_0001_01::Option_Load(const QString& code)
{
    // The qualifier is needed: inside the class the plain name means this method, not the function
    // that reads the options.
    m_options = shipping::Option_Load(db(), {MyBuMunCode, MySubsiteCd, MyProductCd}, code);
    if (!m_options.isEmpty()) {
        m_day.optionInCd = m_options.inCd;
        m_day.optionNo = m_options.optionNo;
    }
    setHeader(u"OPTION_IN_CD"_s, m_day.optionInCd);
    setHeader(u"OPTION_NO"_s, m_day.optionNo);
    m_rules = inspectionRules([this](const QString& g, const QString& n) { return Option_Get(m_options, g, n); });
    Option_Apply();
}

// Turns the options into column widths and buttons. Hidden columns keep their values, and because
// width 0 also means fixed, switching an option off closes the column for typing.
void TFQCD_0001_01::Option_Apply()
{
    QcGridModel& b = *in_b_gr->model();
    const QList<QPair<const char*, const char*>> optional{{"CON_GB", "콘크리트구분"}, {"B2", "결합재2"},
                                                          {"B3", "결합재3"},      {"AD2", "혼화제2"},
                                                          {"AD3", "혼화제3"},     {"CD_DIV", "구분"}};
    for (const auto& [col, name] : optional)
        b.setColWidth(Grid_ColByName(b, QString::fromUtf8(col)),
                      Option_Get(m_options, kOptionShipColumns, QString::fromUtf8(name)) == u"사용함" ? 60 : 0);
    NpassButton->setVisible(isInternal() && Option_Get(m_options, kOptionLotTests, u"불합격로트처리"_s) == u"사용함");
    QcGridModel& a = *in_a_gr->model();
    auto show = [&](const QString& col, bool on, int width) { a.setColWidth(Grid_ColByName(a, col), on ? width : 0); };
    // The loop starts at 2 because the first reading keeps the width it got at layout. With
    // slumpTests at 2, SLUMP_2 is 50 wide and SLUMP_3 is 0.
    for (int i = 2; i <= 3; ++i) {
        show(u"SLUMP_"_s + QString::number(i), i <= m_rules.slumpTests, 50);
        show(u"AIR_"_s + QString::number(i), i <= m_rules.airTests, 50);
    }
    for (int i = 2; i <= 4; ++i)
        show(u"YUMHWAMUL_"_s + QString::number(i), i <= m_rules.chlorideTests, 56);
    const auto used = [&](const char* n) {
        return Option_Get(m_options, kOptionLotTests, QString::fromUtf8(n)) == u"사용함";
    };
    show(u"ONDO"_s, used("온도"), 44);
    show(u"CAR_NM"_s, used("차량번호"), 70);
    show(u"CHECK_TIME"_s, used("측정시간"), 80);
    // The strength sheets follow the same car number option as the lot grid, and show the density
    // columns when the rules name a density rule.
    for (QcGrid* g : kangdoGrids) {
        QcGridModel& k = *g->model();
        k.setColWidth(Grid_ColByName(k, u"CAR_NM"_s), used("차량번호") ? 60 : 0);
        for (const char* p : {"P1", "P2", "P3", "PAVG"})
            k.setColWidth(Grid_ColByName(k, QString::fromUtf8(p)), m_rules.densityRule.isEmpty() ? 0 : 56);
    }
}

// Redraws the delivery grid from m_day, so what was typed has to be collected before. m_showing is
// a counter rather than a flag, so that a drawing method called inside another does not open the
// handlers too early.
void TFQCD_0001_01::showDeliveries()
{
    ++m_showing;
    QcGridModel& b = *in_b_gr->model();
    // At least two rows stay, the header and a blank one, so that the cursor has a row to stand on
    // when the day is empty.
    b.setRowCount(std::max(2, int(m_day.deliveries.size()) + 1));
    b.clearNormalCells();
    for (int i = 0; i < m_day.deliveries.size(); ++i) {
        const int row = i + 1;
        for (const QString& c : productDeliveryColumns())
            setCell(b, c, row, m_day.deliveries[i].cells.value(c));
        // Delete ticks start off again with each redraw and have to be read before it. The print
        // ticks come back from PRN_CHK, where collectDeliveries stores them.
        b.addCheckBox(Grid_ColByName(b, u"삭제"_s), row, false);
        b.addCheckBox(Grid_ColByName(b, u"출력"_s), row, m_day.deliveries[i].cells.value(u"PRN_CHK"_s) == u"Y");
    }
    b.setCurrentCell(std::max(1, b.currentCol()), m_sel + 1);
    in_b_gr->setEnabled(hasDeliveries());
    --m_showing;
}

// Redraws the lots of the selected delivery and fits the strength sheets to it: captions, specimen
// rows and readings. It also records in m_lotsOf whose lots the grid now holds, which collectLots
// relies on.
void TFQCD_0001_01::showLots()
{
    refreshLotSources();
    ++m_showing;
    QcGridModel& a = *in_a_gr->model();
    const QList<ProductLot> lots = hasDeliveries() ? m_day.deliveries[m_sel].lots : QList<ProductLot>{};
    m_lotsOf = hasDeliveries() ? m_sel : -1;
    a.setRowCount(std::max(2, int(lots.size()) + 1));
    a.clearNormalCells();
    for (int i = 0; i < lots.size(); ++i)
        showLotRow(i);
    const QString mix = hasDeliveries() ? m_day.deliveries[m_sel].cells.value(u"BEAHAPBI"_s) : QString();
    // A flexural mix is tested for another strength than a compressive one, so the row captions
    // follow the mix.
    const QString strengthKind = isFlexuralMix(mix) ? u"휨강도"_s : u"압축강도"_s;
    const QString days = hasDeliveries() ? productOtherAgeDays(m_day.deliveries[m_sel]) : u"7"_s;
    Kangdo_AdvTabSet->setTabText(5, u"기타재령일강도("_s + days + u")일"_s);
    for (int i = 0; i < kangdoGrids.size(); ++i) {
        const QString age = productStrengthAges()[i];
        for (int r = 1; r <= 3; ++r)
            setCell(*kangdoGrids[i]->model(), u"품질항목"_s, r,
                    (age == u"00" ? days : age) + u"일 "_s + strengthKind);
    }
    m_lotSel = std::clamp(m_lotSel, 0, std::max(0, int(lots.size()) - 1));
    a.setCurrentCell(std::max(1, a.currentCol()), m_lotSel + 1);
    const bool stored = !lots.isEmpty();
    // A delivery without lots has nowhere to keep readings, so both levels are closed until a lot
    // is added.
    in_a_gr->setEnabled(stored);
    for (QcGrid* g : kangdoGrids)
        g->setEnabled(stored);
    --m_showing;
    // The number of specimens depends on the mix, so the visible tab's rows are worked out again
    // even though the tab itself has not changed.
    Kangdo_AdvTabSetChange(Kangdo_AdvTabSet->currentIndex());
    showStrengths();
}

// Writes one lot to its row. showLots uses it for the whole list and judgeLot for a single lot
// after a reading.
void TFQCD_0001_01::showLotRow(int i)
{
    QcGridModel& a = *in_a_gr->model();
    const ProductLot& lot = m_day.deliveries[m_sel].lots[i];
    const int row = i + 1;
    for (const QString& c : productLotColumns())
        setCell(a, c, row, lot.cells.value(c));
    setCell(a, u"CHK_STR"_s, row, u"Y"_s);
    // The box is added where there is none, so that a tick already set is not cleared when
    // judgeLot redraws the row.
    if (!a.hasCheckBox(Grid_ColByName(a, u"삭제"_s), row))
        a.addCheckBox(Grid_ColByName(a, u"삭제"_s), row, false);
}

// Fills the sheets of all ages, hidden tabs included, from the selected lot. A row without a
// stored reading is blanked; otherwise the readings of the lot shown before would stay and look
// like this one's.
void TFQCD_0001_01::showStrengths()
{
    ++m_showing;
    const ProductLot* lot = hasDeliveries() && m_lotSel < m_day.deliveries[m_sel].lots.size()
                                ? &m_day.deliveries[m_sel].lots[m_lotSel]
                                : nullptr;
    for (int i = 0; i < kangdoGrids.size(); ++i) {
        QcGridModel& k = *kangdoGrids[i]->model();
        for (int r = 1; r <= 4; ++r) {
            const ProductStrengthRow* s = lot ? lot->sheetRow(cell(k, u"INSPT_CD"_s, r)) : nullptr;
            for (const QString& c : productStrengthColumns())
                setCell(k, c, r, s ? s->cells.value(c) : QString());
        }
    }
    --m_showing;
}

// Replaces each delivery's cells with its grid row. A value set in m_day alone is therefore lost
// here unless its column is in productDeliveryColumns() and the cell was written too. The second
// loop condition spares deliveries already in m_day but not yet drawn.
void TFQCD_0001_01::collectDeliveries()
{
    const QcGridModel& b = *in_b_gr->model();
    for (int i = 0; i < m_day.deliveries.size() && i + 1 < b.rowCount(); ++i) {
        ProductDelivery& d = m_day.deliveries[i];
        d.cells = cellsOfRow(b, productDeliveryColumns(), i + 1);
        if (b.isChecked(Grid_ColByName(b, u"출력"_s), i + 1))
            d.cells.set(u"PRN_CHK"_s, u"Y"_s);
        else
            d.cells.values.remove(u"PRN_CHK"_s);
    }
}

// Takes back the lots' cells but not their strength readings, which strengthEdited has already put
// into m_day.
void TFQCD_0001_01::collectLots()
{
    if (!hasDeliveries())
        return;
    // The lot grid's rows belong to the delivery whose lots it shows, whichever row is selected by now.
    if (m_lotsOf < 0 || m_lotsOf >= m_day.deliveries.size())
        return;
    const QcGridModel& a = *in_a_gr->model();
    QList<ProductLot>& lots = m_day.deliveries[m_lotsOf].lots;
    // Both limits matter: a lot may have been added that has no row yet, and the blank row of an
    // empty grid belongs to no lot.
    for (int i = 0; i < lots.size() && i + 1 < a.rowCount(); ++i)
        lots[i].cells = cellsOfRow(a, productLotColumns(), i + 1);
}

void TFQCD_0001_01::recordCollect()
{
    collectDeliveries();
    collectLots();
}

// Collects before handing out the day, so that the reader sees what the grids show. The result
// refers to m_day itself and changes with it.
const ProductDay& TFQCD_0001_01::day()
{
    recordCollect();
    return m_day;
}

// Looks at m_day alone; typing counts as a change after recordCollect has brought it there.
QStringList TFQCD_0001_01::recordState(int) const
{
    return documentLines(m_day);
}

ProductDay TFQCD_0001_01::savingDay() const
{
    // The deliveries and lots that differ from what was read go into the save (new ones always).
    ProductDay d = m_day;
    // Lots are matched by LOT_IN_CD and not by position, because lots can be removed from the
    // middle of the list. A new lot has no code yet, finds no partner and is marked.
    QHash<QString, const ProductLot*> stored;
    for (const ProductDelivery& del : m_loaded.deliveries)
        for (const ProductLot& l : del.lots)
            stored.insert(l.cells.value(u"LOT_IN_CD"_s), &l);
    for (int i = 0; i < d.deliveries.size(); ++i) {
        ProductDelivery& del = d.deliveries[i];
        bool lotMarked = false;
        for (ProductLot& l : del.lots) {
            const ProductLot* before = stored.value(l.cells.value(u"LOT_IN_CD"_s));
            l.marked = !before || before->cells != l.cells || before->strength != l.strength;
            lotMarked = lotMarked || l.marked;
        }
        // Deliveries, unlike lots, are compared by position, so m_day and m_loaded have to keep
        // the same order. With three loaded, one appended at index 3 counts as new;
        // Btn_DeleteClick takes deleted rows out of both lists for this reason. A changed lot
        // marks its delivery as well.
        del.marked = lotMarked || i >= m_loaded.deliveries.size() ||
                     m_loaded.deliveries[i].cells != del.cells;
    }
    return d;
}

SaveResult TFQCD_0001_01::pageSave()
{
    return productDaySave(db(), savingDay(), false, &m_loaded);
}

// Reads the day again after the save, so that the form holds the stored records and m_loaded
// becomes the new basis for comparing. m_lotsOf is reset first, because the lot grid's rows still
// belong to the lists just replaced.
void TFQCD_0001_01::pageSaved()
{
    m_day = productDayRead(db(), MyBuMunCode, MySubsiteCd, MyProductCd, orderDay(), m_kind);
    m_lotsOf = -1;
    m_loaded = m_day;
    in_a_del_gr->model()->setRowCount(2);
    in_a_del_gr->model()->clearNormalCells();
    showDeliveries();
    showLots();
    PCalendar1->markMonth(orderDay().left(7));
}

// Ends open editors so that their text reaches the cells. It goes before recordCollect in the
// button handlers; otherwise the value still being typed would be missing from m_day. The sheets
// of the hidden ages are covered too.
void TFQCD_0001_01::commitEdits()
{
    for (QcGrid* g : {in_t_gr, in_b_gr, in_a_gr})
        if (g && g->isEditing())
            g->commitEdit();
    for (QcGrid* g : kangdoGrids)
        if (g->isEditing())
            g->commitEdit();
}

// Moves the selection to another delivery, newRow counting from 0. The internal kind first asks
// about saving when the delivery being left has changed; the external kinds move on at once and
// keep the edits in m_day.
void TFQCD_0001_01::deliveryChanged(int newRow)
{
    recordCollect();
    if (newRow >= m_day.deliveries.size())
        return;
    if (isInternal()) {
        const ProductDay marks = savingDay();
        // The form may be modified by another row's edits, so the mark of the row being left is
        // tested as well: the question comes up for that row's own changes.
        if (m_sel < marks.deliveries.size() && marks.deliveries[m_sel].marked && isModified()) {
            // The row being left is saved while it is still the selected one: the lot grid shows its lots, and the
            // save collects them under it. Moving the selection first would file them under the row clicked.
            const int old = m_sel;
            const int answer = askSaveChanges(unsavedChangesQuestion());
            if (answer == MessageBox::Cancel) {
                // The click has already moved the cursor, so Cancel puts it back, under m_showing
                // so that this move does not ask again.
                ++m_showing;
                in_b_gr->model()->setCurrentCell(in_b_gr->model()->currentCol(), old + 1);
                --m_showing;
                return;
            }
            // The day may have been read again with fewer rows: a click on index 4 with three
            // deliveries left goes to 2. With none left this gives -1, which is raised to 0 below.
            if (newRow >= m_day.deliveries.size())
                newRow = int(m_day.deliveries.size()) - 1;
        }
    }
    m_sel = std::max(0, newRow);
    m_lotSel = 0;
    // A save lists the day again on the row it saved; the row clicked is the one shown.
    ++m_showing;
    in_b_gr->model()->setCurrentCell(std::max(1, in_b_gr->model()->currentCol()), m_sel + 1);
    --m_showing;
    showLots();
}

// Judges one lot, then the delivery from its lots, and redraws just the cells concerned. The index
// has to be valid and the grids collected, since the lot's whole row is rewritten from m_day.
void TFQCD_0001_01::judgeLot(int lot)
{
    ProductDelivery& d = m_day.deliveries[m_sel];
    productJudgeLot(d, d.lots[lot], m_rules);
    d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
    // An empty decision is removed rather than kept as an empty text, to match cellsOfRow, which
    // leaves blank cells out.
    if (d.cells.value(u"DECISION"_s).isEmpty())
        d.cells.values.remove(u"DECISION"_s);
    ++m_showing;
    showLotRow(lot);
    setCell(*in_b_gr->model(), u"DECISION"_s, m_sel + 1, d.cells.value(u"DECISION"_s));
    --m_showing;
}

void TFQCD_0001_01::lotEdited(int col, int row)
{
    if (!hasDeliveries() || row < 1 || row > m_day.deliveries[m_sel].lots.size())
        return;
    recordCollect();
    const QString c = in_a_gr->model()->columnHeaders().value(col);
    // The part up to the last underscore names the reading: "SLUMP_2" gives "SLUMP_", "LOT_SIZE"
    // gives "LOT_", and a name without an underscore gives an empty text. Readings alone lead to a
    // new judgement.
    const QString family = c.left(c.lastIndexOf(u'_') + 1);
    if (family == u"SLUMP_" || family == u"AIR_" || family == u"YUMHWAMUL_") {
        // A typed reading is the lot's own: a pasted lot no longer shows its source's readings alone.
        m_day.deliveries[m_sel].lots[row - 1].cells.values.remove(u"OLD_LOT_IN_CD"_s);
        // Judging also redraws the lot's row, which clears OLD_LOT_IN_CD in the grid; without that
        // the next collect would bring the removed value back from the cell.
        judgeLot(row - 1);
    }
}

// Stores a typed specimen value directly in the selected lot, found by the row's INSPT_CD, then
// judges the lot and shows the results. The average row is left out, since it is not typed.
void TFQCD_0001_01::strengthEdited(QcGrid* grid, int col, int row)
{
    if (!hasDeliveries() || m_lotSel >= m_day.deliveries[m_sel].lots.size() || row < 1 || row > 3)
        return;
    recordCollect();
    QcGridModel& k = *grid->model();
    ProductLot& lot = m_day.deliveries[m_sel].lots[m_lotSel];
    const QString code = cell(k, u"INSPT_CD"_s, row);
    const QString column = k.columnHeaders().value(col);
    ProductStrengthRow* s = nullptr;
    for (ProductStrengthRow& r : lot.strength)
        if (r.insptCd == code)
            s = &r;
    if (!s) {
        // A specimen gets its record with its first value. The pointer is taken after the append,
        // because appending may move the list's elements.
        lot.strength << ProductStrengthRow{code, {}};
        s = &lot.strength.last();
    }
    const QString v = k.cellText(col, row);
    if (v.isEmpty())
        s->cells.values.remove(column);
    else
        s->cells.set(column, v);
    // The N and P columns are the measured values, and changing one makes the lot's readings its
    // own. Remark, date and car number do not touch the link to the source lot.
    if (column.startsWith(u'N') || column.startsWith(u'P')) {
        lot.cells.values.remove(u"OLD_LOT_IN_CD"_s);
        // The first specimen takes over the lot's car when it has none of its own, code and name
        // together, so that the two stay a pair.
        if (row == 1 && s->cells.value(u"CAR_NM"_s).isEmpty() && !lot.cells.value(u"CAR_NM"_s).isEmpty()) {
            s->cells.set(u"CAR_CD"_s, lot.cells.value(u"CAR_CD"_s));
            s->cells.set(u"CAR_NM"_s, lot.cells.value(u"CAR_NM"_s));
        }
    }
    judgeLot(m_lotSel);
    showStrengths();
}

// Shows the sheet of the given age and as many specimen rows as its rules need. It changes the
// rows of this one sheet, so it has to run again when the tab, the mix or the rules change.
void TFQCD_0001_01::Kangdo_AdvTabSetChange(int tab)
{
    // QTabBar reports -1 when no tab is current, and that is no valid index for the sheets.
    if (tab < 0)
        return;
    Kangdo_AdvPageControl->setCurrentIndex(tab);
    const QString age = productStrengthAges().value(tab);
    const QString mix = hasDeliveries() ? m_day.deliveries[m_sel].cells.value(u"BEAHAPBI"_s) : QString();
    const int count = specimenCount(m_rules, age, mix);
    const int rows = Kangdo_SampleRows(count);
    QcGridModel& k = *kangdoGrids[tab]->model();
    // Height 0 hides a specimen row and, through isFixedCell, makes it fixed: with two rows
    // needed, row 3 disappears. The label shows the specimen count itself, which need not equal
    // the number of rows.
    for (int r = 1; r <= 3; ++r)
        k.setRowHeight(r, r <= rows ? k.options().defaultRowHeight : 0);
    Kangdo_nCount_Lbl->setText(QString::number(count));
}

void TFQCD_0001_01::Btn_SaveClick()
{
    RecordForm::Btn_SaveClick();
}

// Deletes the ticked deliveries at once, without waiting for a save. The database goes first: if
// that fails, the message is shown and m_day and the grids stay as they were.
void TFQCD_0001_01::Btn_DeleteClick()
{
    guarded([this] {
        commitEdits();
        if (MessageBox::askYesNo(this, u"자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) != MessageBox::Yes)
            return;
        recordCollect();
        const QcGridModel& b = *in_b_gr->model();
        QStringList codes;
        QList<int> ticked;
        for (int i = 0; i < m_day.deliveries.size(); ++i)
            if (b.isChecked(Grid_ColByName(b, u"삭제"_s), i + 1)) {
                ticked << i;
                codes << m_day.deliveries[i].cells.value(u"IN_CD"_s);
            }
        const SaveResult r = productDeliveriesDelete(db(), MyBuMunCode, MySubsiteCd, MyProductCd, m_kind, codes);
        if (!r.ok()) {
            MessageBox::info(this, saveResult::text(r));
            return;
        }
        // The positions shift with the removal, so the lot grid's rows must not be collected under
        // the old index.
        m_lotsOf = -1;
        // From the back, so that the remaining indexes stay right: with 1 and 3 ticked, 3 goes
        // first and 1 still means the same delivery. A row without a code was not stored, so
        // m_loaded has no counterpart to remove.
        for (int k = int(ticked.size()) - 1; k >= 0; --k) {
            const QString code = m_day.deliveries[ticked[k]].cells.value(u"IN_CD"_s);
            m_day.deliveries.removeAt(ticked[k]);
            if (ticked[k] < m_loaded.deliveries.size() && !code.isEmpty())
                m_loaded.deliveries.removeAt(ticked[k]);
        }
        m_sel = 0;
        showDeliveries();
        showLots();
        pageSettled(0);
    });
}

// Offers to save before bringing in the plan, and Cancel stops the import. The imported rows live
// in m_day until the next save.
void TFQCD_0001_01::Btn_OrdLoadClick()
{
    guarded([this] {
        commitEdits();
        if (isModified() && askSaveChanges(unsavedChangesQuestion()) == MessageBox::Cancel)
            return;
        QC_BTNClick();
        m_sel = 0;
        showDeliveries();
        showLots();
    });
}

// Merges the day's plan into m_day. Collecting first lets the import work on the typed values; the
// grids are left for the caller to redraw.
void TFQCD_0001_01::QC_BTNClick()
{
    recordCollect();
    const qcdb::RowSet items = productPlanItems(db(), MyBuMunCode, MySubsiteCd, orderDay());
    const PlanImportResult r = productPlanImport(m_day, items);
    // The judgement takes the delivery into account, so for the deliveries reported in mixChanged
    // each lot is judged again and the delivery's decision renewed.
    for (int i : r.mixChanged)
        for (int k = 0; k < m_day.deliveries[i].lots.size(); ++k) {
            productJudgeLot(m_day.deliveries[i], m_day.deliveries[i].lots[k], m_rules);
            m_day.deliveries[i].cells.set(u"DECISION"_s, productDeliveryDecision(m_day.deliveries[i]));
        }
    if (!r.message.isEmpty())
        MessageBox::info(this, r.message);
}

// Appends a blank delivery and puts the cursor on its order number. IN_GB "추가" is what opens that
// cell and its plan picker; the row stays in memory until it is saved.
void TFQCD_0001_01::Btn_AddClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        ProductDelivery d;
        d.cells.set(u"ORD_DT"_s, orderDay());
        d.cells.set(u"KIND"_s, m_kind);
        d.cells.set(u"IN_GB"_s, u"추가"_s);
        m_day.deliveries << d;
        // The new row is selected before the cursor is set on it below, so the cursor handler
        // finds row - 1 equal to m_sel and does not treat the move as a change of delivery.
        m_sel = int(m_day.deliveries.size()) - 1;
        showDeliveries();
        showLots();
        QcGridModel& b = *in_b_gr->model();
        b.setCurrentCell(Grid_ColByName(b, u"ORD_NO"_s), m_sel + 1);
        in_b_gr->setFocus();
    });
}

// Adds lots to the selected delivery, which must have an order number. productNewLots returns a
// list, so more than one may be added; the last becomes the selected one and the cursor goes to
// its size.
void TFQCD_0001_01::Lot_Add_BtnClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        if (!hasDeliveries() || m_day.deliveries[m_sel].cells.value(u"ORD_NO"_s).trimmed().isEmpty()) {
            MessageBox::info(this, u"먼저 출하예정자료가져오기 하시고 추가하세요!"_s);
            return;
        }
        ProductDelivery& d = m_day.deliveries[m_sel];
        const QList<ProductLot> added =
            productNewLots(d, d.lots, orderDay(), m_rules, productOtherAgeDays(d));
        d.lots << added;
        m_lotSel = int(d.lots.size()) - 1;
        showLots();
        QcGridModel& a = *in_a_gr->model();
        a.setCurrentCell(Grid_ColByName(a, u"LOT_SIZE"_s), m_lotSel + 1);
        in_a_gr->setFocus();
    });
}

// Takes the ticked lots out of the delivery in memory. Those already stored are remembered in
// deletedLots and go with the next save.
void TFQCD_0001_01::Lot_Delete_BtnClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        QcGridModel& a = *in_a_gr->model();
        QList<int> ticked;
        // The hasDeliveries() test sits in the loop condition because the lots' count after it
        // needs a valid m_sel. Without deliveries nothing is ticked and the message below appears.
        for (int row = 1; hasDeliveries() && row <= m_day.deliveries[m_sel].lots.size(); ++row)
            if (a.isChecked(Grid_ColByName(a, u"삭제"_s), row))
                ticked << row - 1;
        if (ticked.isEmpty()) {
            MessageBox::info(this, u"삭제체크후 삭제하세요!"_s);
            return;
        }
        if (MessageBox::askYesNo(this, u"로트자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) != MessageBox::Yes)
            return;
        QList<ProductLot>& lots = m_day.deliveries[m_sel].lots;
        QcGridModel& del = *in_a_del_gr->model();
        // Removed from the back so that the earlier indexes stay valid. A lot without LOT_IN_CD
        // was not stored, so dropping it is enough.
        for (int k = int(ticked.size()) - 1; k >= 0; --k) {
            const ProductLot lot = lots.takeAt(ticked[k]);
            if (lot.cells.value(u"LOT_IN_CD"_s).isEmpty())
                continue;
            m_day.deletedLots << lot;
            // The count after the append is the row under the header: the second deleted lot goes
            // to row 2, for which the hidden grid needs three rows.
            const int row = int(m_day.deletedLots.size());
            if (del.rowCount() <= row)
                del.setRowCount(row + 1);
            for (const QString& c : productLotColumns())
                setCell(del, c, row, lot.cells.value(c));
        }
        ProductDelivery& d = m_day.deliveries[m_sel];
        // The delivery's decision is worked out again from the lots that remain, and
        // showDeliveries below brings it to the grid.
        d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
        if (d.cells.value(u"DECISION"_s).isEmpty())
            d.cells.values.remove(u"DECISION"_s);
        m_lotSel = 0;
        showDeliveries();
        showLots();
    });
}

// Opens the non-conformance dialog with the delivery's present values and, if it is accepted,
// writes them back. The values go to the grid first and are collected from there; setting m_day
// alone would be undone by the next collect.
void TFQCD_0001_01::NpassButtonClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        if (!hasDeliveries() || m_day.deliveries[m_sel].cells.value(u"ORD_NO"_s).trimmed().isEmpty()) {
            MessageBox::info(this, u"먼저 출하자료를 가져오기 하시고 작업하세요!"_s);
            return;
        }
        TFQCD_0001_01_NPASS dialog(this);
        copyContextTo(&dialog);
        ProductDelivery& d = m_day.deliveries[m_sel];
        for (const QString& f : TFQCD_0001_01_NPASS::fields())
            dialog.setValue(f, d.cells.value(f));
        if (ExecDialog(&dialog) != QDialog::Accepted)
            return;
        // The entry is the delivery's: it is an unsaved edit like any other (leaving the day saves or asks).
        for (const QString& f : TFQCD_0001_01_NPASS::fields())
            setCell(*in_b_gr->model(), f, m_sel + 1, dialog.value(f));
        recordCollect();
    });
}

// Just opens the calendar; the day chosen comes back through dayChosen, which calls loadDay.
void TFQCD_0001_01::in_t_grEllipsClick(int col, int row)
{
    if (CellTag_NameAt(*in_t_gr->model(), col, row) == u"ORD_DT")
        PCalendar1->openAt(in_t_gr, col, row);
}

// Lets the user pick a plan item for a delivery added by hand and copies it into the row. The
// other rows are left at once, because their order number is not chosen here.
void TFQCD_0001_01::in_b_grEllipsClick(int col, int row)
{
    QcGridModel& b = *in_b_gr->model();
    if (b.columnHeaders().value(col) != u"ORD_NO" || cell(b, u"IN_GB"_s, row) != u"추가")
        return;
    guarded([&] {
        TFQCD_0001_01_ORD_POP pop(this);
        copyContextTo(&pop);
        pop.Pop_SetDay(orderDay());
        // Puts the cursor on the item picked earlier, if there is one. The day is handed over
        // before, since the search runs through the rows the picker holds.
        pop.Pop_Locate(u"IN_CD"_s, cell(b, u"ORD_IN_CD"_s, row));
        QcGridModel& p = *pop.pop_gr->model();
        // The pairs are the same as in Option_Apply, so that the picker hides the columns the
        // delivery grid hides; a new optional column belongs in both lists.
        const QList<QPair<const char*, const char*>> optional{{"CON_GB", "콘크리트구분"}, {"B2", "결합재2"},
                                                              {"B3", "결합재3"},      {"AD2", "혼화제2"},
                                                              {"AD3", "혼화제3"},     {"CD_DIV", "구분"}};
        for (const auto& [c, name] : optional)
            if (Option_Get(m_options, kOptionShipColumns, QString::fromUtf8(name)) != u"사용함")
                p.setColWidth(Grid_ColByName(p, QString::fromUtf8(c)), 0);
        if (ExecDialog(&pop) != QDialog::Accepted)
            return;
        const int at = p.currentRow();
        // The row's own number is cleared before the search for duplicates, or picking the same
        // item again would collide with itself. This happens after the dialog is accepted, so
        // cancelling leaves the row untouched.
        setCell(b, u"ORD_NO"_s, row, QString());
        QString no = cell(p, u"ORD_NO"_s, at);
        const auto taken = [&](const QString& n) {
            for (int r = 1; r < b.rowCount(); ++r)
                if (cell(b, u"ORD_NO"_s, r) == n)
                    return true;
            return false;
        };
        if (taken(no)) {
            // A number already used in the day is replaced by the next one after the largest: with
            // 1 to 4 present and 2 picked, the row gets 5. A text that is not a number counts as 0
            // in the search for the largest.
            int largest = 0;
            for (int r = 1; r < b.rowCount(); ++r)
                largest = std::max(largest, cell(b, u"ORD_NO"_s, r).trimmed().toInt());
            for (int k = 1; taken(no); ++k)
                no = QString::number(largest + k);
        }
        setCell(b, u"ORD_NO"_s, row, no);
        // IN_CD is left out because in the picker it is the plan item's key, while in this grid it
        // is the delivery's own. The plan's key goes to ORD_IN_CD below, and ORD_NO has been
        // settled above.
        for (const QString& c : TFQCD_0001_01_ORD_POP::columns())
            if (c != u"IN_CD" && c != u"ORD_NO")
                setCell(b, c, row, cell(p, c, at));
        setCell(b, u"ORD_IN_CD"_s, row, cell(p, u"IN_CD"_s, at));
        // The customer is entered as the recipient too; in the external kinds the recipient's name
        // can then be changed in the grid.
        setCell(b, u"SUSIN_CD"_s, row, cell(p, u"CUST_CD"_s, at));
        setCell(b, u"SUSIN_NM"_s, row, cell(p, u"CUST_NM"_s, at));
        // Collected twice: here so that the standards are worked out from the picked mix and
        // values, and at the end so that the standards written to the grid reach m_day.
        recordCollect();
        ProductDelivery& d = m_day.deliveries[row - 1];
        PlanStandards st{d.cells.value(u"SLUMP_ST"_s), d.cells.value(u"CON_GB"_s), d.cells.value(u"AIR_GM"_s),
                         d.cells.value(u"YUMHWAMUL_ST"_s)};
        Plan_DefaultStandards(d.cells.value(u"BEAHAPBI"_s), st);
        setCell(b, u"SLUMP_ST"_s, row, st.slumpSt);
        setCell(b, u"CON_GB"_s, row, st.conGb);
        setCell(b, u"AIR_GM"_s, row, st.airGm);
        setCell(b, u"YUMHWAMUL_ST"_s, row, st.yumhwamulSt);
        recordCollect();
    });
}

// ---- non-conformance entry

TFQCD_0001_01_NPASS::TFQCD_0001_01_NPASS(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCD_0001_01_NPASS"_s);
    setWindowTitle(u"불합격처리입력"_s);
    resize(284, 273);
    auto* l = new QVBoxLayout(this);
    in_a_gr = new QcGrid(u"in_a_gr"_s, this);
    l->addWidget(in_a_gr, 1);
    QcGridModel& g = *in_a_gr->model();
    g.setColCount(2);
    g.setRowCount(5);
    g.setFixedRows(0);
    g.setFixedCols(1);
    g.options().editing = true;
    g.setColWidth(0, 80);
    g.setColWidth(1, 284 - 80 - 5);
    const QStringList labels{u"발생원인"_s, u"원인제공"_s, u"조치내용"_s, u"처리일자"_s, u"비    고"_s};
    const QList<QStringList> items{
        {u"슬럼프"_s, u"골재"_s, u"공기량"_s, u"작업성"_s, u"온도불량"_s, u"계량불량"_s, u"시간초과"_s, u"주문오류"_s,
         u"출하오류"_s, u"고객회차"_s, u"운반사고"_s, u"기타"_s, QString()},
        {u"생산"_s, u"품질"_s, u"출하"_s, u"영업"_s, u"운반"_s, u"고객"_s, u"기타"_s, QString()},
        {u"변상"_s, u"반품"_s, u"기타1"_s, u"기타2"_s, QString()}};
    // Row r belongs to fields()[r], so labels, items and fields() have to keep one order. The hint
    // of row 0 becomes "[1,0]=NPASS_SAYOU". The first three rows choose from a list, the fourth
    // takes a date and the fifth keeps the grid's own editor.
    for (int r = 0; r < 5; ++r) {
        g.setCellText(0, r, labels[r]);
        g.setCellTag(1, r, 0);
        g.setCellHint(1, r, u"["_s + u"1,"_s + QString::number(r) + u"]="_s + fields()[r]);
        if (r < 3) {
            g.setEditor(1, r, GridEditor::ComboList, items[r]);
            g.setCellColor(1, r, kEditable);
        } else if (r == 3) {
            g.setEditor(1, r, GridEditor::Date);
            g.setCellColor(1, r, kEditable);
        }
    }
    auto* buttons = new QWidget(this);
    auto* bl = new QHBoxLayout(buttons);
    auto* ok = new QPushButton(u"확인"_s, buttons);
    ok->setObjectName(u"BitBtn1"_s);
    auto* cancel = new QPushButton(u"취소"_s, buttons);
    cancel->setObjectName(u"BitBtn2"_s);
    bl->addStretch(1);
    bl->addWidget(ok);
    bl->addWidget(cancel);
    l->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The order is the order of the dialog's rows. The same names are used as columns of the delivery
// grid, where NpassButtonClick writes the values.
const QStringList& TFQCD_0001_01_NPASS::fields()
{
    static const QStringList f{u"NPASS_SAYOU"_s, u"NPASS_MER"_s, u"NPASS_CHURI"_s, u"NPASS_DT"_s, u"NPASS_REMARK"_s};
    return f;
}

QString TFQCD_0001_01_NPASS::value(const QString& name) const
{
    // The name has to be one of fields(); for another one indexOf gives -1, which is no row of the
    // grid.
    return in_a_gr->model()->cellText(1, int(fields().indexOf(name)));
}

void TFQCD_0001_01_NPASS::setValue(const QString& name, const QString& text)
{
    in_a_gr->model()->setCellText(1, int(fields().indexOf(name)), text);
}

void TFQCD_0001_01_NPASS::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    // Today's date is filled in when the dialog is shown and not when it is built, because the
    // caller sets the stored values in between and a date already entered has to stay.
    if (value(u"NPASS_DT"_s).isEmpty())
        setValue(u"NPASS_DT"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    in_a_gr->setFocus();
}

// ---- plan picker

TFQCD_0001_01_ORD_POP::TFQCD_0001_01_ORD_POP(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCD_0001_01_ORD_POP"_s);
    setWindowTitle(u"출하예정표 자료선택"_s);
    auto* l = new QVBoxLayout(this);
    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    in_t_gr->setFixedHeight(25);
    l->addWidget(in_t_gr);
    pop_gr = new QcGrid(u"pop_gr"_s, this);
    l->addWidget(pop_gr, 1);
    QcGridModel& p = *pop_gr->model();
    const QStringList captions{u"예정No"_s,   u"구 분"_s,   u"거래처명"_s, u"납품처명"_s, u"설계번호"_s,
                               u"설계코드"_s, u"배합비"_s,  u"출하량"_s,   u"콘크리트구분"_s, u"결합재1"_s,
                               u"결합재2"_s,  u"결합재3"_s, u"혼화제1"_s,  u"혼화제2"_s,  u"혼화제3"_s,
                               u"비 고"_s};
    QStringList headers{QString()};
    headers << columns();
    p.setColCount(int(headers.size()));
    p.setRowCount(2);
    p.setFixedRows(1);
    p.setFixedCols(1);
    p.setColumnHeaders(headers);
    p.setColWidth(0, 18);
    // The captions cover the first 16 of the 19 columns. The last three, IN_CD, CUST_CD and
    // FILD_CD, get an empty caption and width 0, and serve the caller as keys.
    for (int i = 0; i < columns().size(); ++i) {
        p.setCellText(i + 1, 0, captions.value(i));
        p.setColWidth(i + 1, i < captions.size() ? 70 : 0);
    }
    auto* buttons = new QWidget(this);
    auto* bl = new QHBoxLayout(buttons);
    auto* ok = new QPushButton(u"확인"_s, buttons);
    ok->setObjectName(u"BitBtn1"_s);
    auto* cancel = new QPushButton(u"취소"_s, buttons);
    cancel->setObjectName(u"BitBtn2"_s);
    bl->addStretch(1);
    bl->addWidget(ok);
    bl->addWidget(cancel);
    l->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts like the OK button; the caller then reads the grid's current row.
    connect(pop_gr, &QcGrid::cellDoubleClicked, this, &QDialog::accept);
    Pop_HeadInit();
}

// Visible columns come first, in the order of the captions, and the hidden keys last. Apart from
// IN_CD and ORD_NO, the names are also those of the delivery grid's columns, into which
// in_b_grEllipsClick copies them.
const QStringList& TFQCD_0001_01_ORD_POP::columns()
{
    static const QStringList c{u"ORD_NO"_s,  u"CD_DIV"_s, u"CUST_NM"_s, u"FILD_NM"_s,  u"SERKE_NO"_s, u"SERKE_CD"_s,
                               u"BEAHAPBI"_s, u"ORDOUT_QT"_s, u"CON_GB"_s, u"B1"_s, u"B2"_s, u"B3"_s,
                               u"AD1"_s,     u"AD2"_s,    u"AD3"_s,     u"REMARK"_s,   u"IN_CD"_s,    u"CUST_CD"_s,
                               u"FILD_CD"_s};
    return c;
}

// Empties the list before reading, so that a failing read does not leave another day's items to
// pick from. Columns the result lacks stay blank, and a day without a plan shows one blank row.
void TFQCD_0001_01_ORD_POP::Pop_DataLoad()
{
    QcGridModel& p = *pop_gr->model();
    p.setRowCount(2);
    p.clearNormalCells();
    const qcdb::RowSet rs = productPlanItems(db(), MyBuMunCode, MySubsiteCd, orderDay);
    p.setRowCount(std::max(2, rs.size() + 1));
    for (int i = 0; i < rs.size(); ++i)
        for (const QString& c : columns())
            if (rs.indexOf(c) >= 0)
                Grid_SetCellByCol(p, c, i + 1, rs.text(i, c));
    p.setCurrentCell(1, 1);
}

// Puts the cursor on the first row whose column holds the value, or on row 1 when there is none.
// An empty value is not searched for, as it would match a row where that cell is merely blank.
void TFQCD_0001_01_ORD_POP::Pop_Locate(const QString& column, const QString& value)
{
    QcGridModel& p = *pop_gr->model();
    for (int r = 1; r < p.rowCount(); ++r)
        if (!value.isEmpty() && Grid_GetCellByCol(p, column, r) == value) {
            p.setCurrentCell(1, r);
            return;
        }
    p.setCurrentCell(1, 1);
}
