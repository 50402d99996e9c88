/*
 * Shows one day's concrete dispatch in three lists and six totals, reading through a source object
 * that the derived form opens on its own database. The condition grid in_t_gr holds the date, plan
 * order and plant, and every load reads its conditions from those cells, so a cell has to be
 * written before the load that depends on it. Status_Refresh selects the database, opens a new
 * source, then fills plans, trucks, loads and totals in that order, because the trucks belong to
 * the plan list's current row. The calendar, the minute timer and the first showing all lead to
 * it. Printing and CSV saving work from the load list on screen.
 */
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"

#include "framework/DateCalendar.h"
#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "framework/records/FieldBehaviour.h"
#include "qcdb/core/QcDatabase.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "shipping/erpplan/YearFileSwitch.h"
#include "shipping/erpplan/core/DispatchStatus.h"
#include "shipping/erpplan/core/PlanDayGrids.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/GridCsv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first entry of each list is the start value that ConditionGrid_Setup writes, so reordering
// the entries changes what the form opens with.
const QStringList kOrders{QStringLiteral("예정번호"), QStringLiteral("거래처명")};
const QStringList kPlants{QStringLiteral("전체"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// Each total takes two grid columns, the caption at col * 2 and the value at col * 2 + 1: total 3
// sits in columns 6 and 7. The value label is returned so that Totals_Load can set its text later.
QLabel* totalLabel(QWidget* parent, QGridLayout* grid, int col, const char* caption, const char* name)
{
    auto* cap = new QLabel(QString::fromUtf8(caption), parent);
    auto* value = new QLabel(QStringLiteral("0.00"), parent);
    value->setObjectName(QString::fromLatin1(name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(90);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    grid->addWidget(cap, 0, col * 2);
    grid->addWidget(value, 0, col * 2 + 1);
    return value;
}

// Wraps a single widget in a one-page tab control, which gives a list its caption in the style set
// by PageControl_Style3.
QTabWidget* page(QWidget* parent, QWidget* content, const char* caption)
{
    auto* pages = new QTabWidget(parent);
    pages->addTab(content, QString::fromUtf8(caption));
    PageControl_Style3(pages);
    return pages;
}

} // namespace

std::function<QDate()> DispatchStatusForm::Today = [] { return QDate::currentDate(); };
std::function<void(Report&, QWidget*)> DispatchStatusForm::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

// Builds the widgets and connections only and reads no database; that waits for firstShown(),
// since database() and openSource() are pure virtual here and belong to the derived form.
DispatchStatusForm::DispatchStatusForm(QWidget* parent) : TFmProgram(parent), frxReport1(std::make_unique<Report>())
{
    setObjectName(QStringLiteral("FQCC_0001_03_BEACHALIST"));
    setWindowTitle(QStringLiteral("배차현황"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    auto* bar = new QHBoxLayout;
    in_t_gr = new QcGrid(QStringLiteral("in_t_gr"), this);
    bar->addWidget(in_t_gr, 1);
    // Takes the member pointer by reference, so the button is stored in the form's field and added
    // to the bar in the order of the calls.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
    };
    button(Btn_Print1, "Btn_Print1", "출력");
    button(SpeedButton13, "SpeedButton13", "엑셀저장");
    button(Btn_Close, "Btn_Close", "닫기");
    root->addLayout(bar);

    Yejung_gr = new QcGrid(QStringLiteral("Yejung_gr"), this);
    Car_gr = new QcGrid(QStringLiteral("Car_gr"), this);
    BeachaView_gr = new QcGrid(QStringLiteral("BeachaView_gr"), this);
    auto* upper = new QSplitter(Qt::Horizontal, this);
    upper->addWidget(page(upper, Yejung_gr, "예정현황"));
    upper->addWidget(page(upper, Car_gr, "예정출하현황"));
    upper->setStretchFactor(0, 3);
    upper->setStretchFactor(1, 1);
    auto* lists = new QSplitter(Qt::Vertical, this);
    lists->addWidget(upper);
    lists->addWidget(page(lists, BeachaView_gr, "출하현황"));
    root->addWidget(lists, 1);

    auto* totals = new QGridLayout;
    Edt_YeJungRyang = totalLabel(this, totals, 0, "예 정 량", "Edt_YeJungRyang");
    Edt_ChulHaRyang = totalLabel(this, totals, 1, "출 하 량", "Edt_ChulHaRyang");
    Edt_JanRyang = totalLabel(this, totals, 2, "잔    량", "Edt_JanRyang");
    Lbl_AChulHa = totalLabel(this, totals, 3, "A배차출하", "Lbl_AChulHa");
    Lbl_BChulHa = totalLabel(this, totals, 4, "B배차출하", "Lbl_BChulHa");
    Lbl_CChulHa = totalLabel(this, totals, 5, "C배차출하", "Lbl_CChulHa");
    // The six totals fill columns 0 to 11; the empty column 12 takes the spare width and keeps
    // them together on the left.
    totals->setColumnStretch(12, 1);
    root->addLayout(totals);

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);

    Timer = new QTimer(this);
    // The interval is in milliseconds, 60000 being one minute. The timer runs from construction
    // on, whatever day is shown; TimerTimer decides at each tick whether to reload.
    Timer->setInterval(60000);
    Timer->start();

    // The field names double as column names of the load list: the walk below looks each one up
    // there, so a renamed column must be renamed here and in the report template as well.
    frxUserDataSet1 = std::make_shared<ReportDataSet>(
        QStringLiteral("frxUserDataSet1"),
        QStringList{QStringLiteral("BP"), QStringLiteral("차량코드"), QStringLiteral("거래처"),
                    QStringLiteral("납품처"), QStringLiteral("제품코드"), QStringLiteral("설계코드"),
                    QStringLiteral("규격명"), QStringLiteral("출하량"), QStringLiteral("출발시")});
    // The data set walks rows 1 … row count − 1 of the load list; a field is the cell of the column of that name.
    frxUserDataSet1->walkRows(1, [this](int row, const QString& field) -> QVariant {
        return Grid_GetCellByCol(*BeachaView_gr->model(), field, row);
    });
    // Kept as a replaceable function that returns the chosen file, or an empty string when there
    // is none.
    SaveDialog1 = [this] { return formDialogs::chooseCsvFile(this); };

    connect(Btn_Print1, &QPushButton::clicked, this, &DispatchStatusForm::Btn_Print1Click);
    connect(SpeedButton13, &QPushButton::clicked, this, &DispatchStatusForm::SpeedButton13Click);
    connect(Btn_Close, &QPushButton::clicked, this, [this] { close(); });
    connect(Timer, &QTimer::timeout, this, &DispatchStatusForm::TimerTimer);
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, &DispatchStatusForm::in_t_grEllipsClick);
    connect(in_t_gr, &QcGrid::comboChanged, this,
            [this](int col, int row, int, const QString& text) { in_t_grComboChange(col, row, text); });
    // The whole status is reloaded for a chosen day, because plans, trucks, loads and totals are
    // each read by ORD_DT.
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this] { guarded([this] { Status_Refresh(); }); });
    // The months paged to are marked on the form's database, the year file form switching to the month's year first.
    PCalendar1->setMonthGuard(
        [this](const QString& month) { return guarded([&] { selectDatabase(); }) && selectYear(month); });
}

DispatchStatusForm::~DispatchStatusForm() = default;

void DispatchStatusForm::firstShown()
{
    FormShow();
}

// The order matters: the condition cells are filled before anything is read by them, and the
// source exists before the calendar asks it for planDays() and the lists for their columns. The
// row hook is added last, so the first fill does not run through it.
void DispatchStatusForm::FormShow()
{
    SpeedButton13->setVisible(offersCsv());
    PCalendar1->hide();
    ConditionGrid_Setup();
    // The lists' layouts come from the source; one made now serves until the first refresh.
    guarded([this] {
        m_source = openSource();
        // The calendar gets a function instead of a reference, so database() is asked again at
        // each use and a connection changed in between is picked up.
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return database(); }, m_source->planDays());
        layOutList(Yejung_gr, m_source->planColumns());
        layOutList(Car_gr, m_source->carColumns());
        layOutList(BeachaView_gr, m_source->loadColumns());
        // The first seven characters of the yyyy-MM-dd date are its month, yyyy-MM.
        Calendar_MarkPlanDays(condition(QStringLiteral("ORD_DT")).left(7));
        Status_Refresh();
    });
    // A row chosen in the plan list shows that plan's trucks.
    Yejung_gr->model()->rowChanging.add([this](int, int newRow) {
        // Uses the row handed to the hook, as the current row has not moved yet while the change
        // is under way. Returning true lets the change go on even when the trucks could not be
        // read.
        guarded([&] { Car_Load(newRow); });
        return true;
    });
}

// Lays out one row of three caption and value pairs. The bracketed headers tie a name to a value
// cell as column and row, so [3,0]=ORD_SUNBUN is column 3 of row 0, and condition() finds the
// cells by these names.
void DispatchStatusForm::ConditionGrid_Setup()
{
    QcGridModel& g = *in_t_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(6);
    g.setRowCount(1);
    g.setFixedRows(0);
    g.setFixedCols(1);
    g.setColumnHeaders(
        {QStringLiteral("[1,0]=ORD_DT"), QStringLiteral("[3,0]=ORD_SUNBUN"), QStringLiteral("[5,0]=BP")});
    g.setCellText(0, 0, QStringLiteral("출하일자"));
    g.setCellText(2, 0, QStringLiteral("예정정렬"));
    g.setCellText(4, 0, QStringLiteral("BP구분"));
    // A grid hint that parses as a yyyy-MM-dd date becomes the starting day; an empty or different
    // hint gives today.
    const QDate hinted = QDate::fromString(g.hint(), QStringLiteral("yyyy-MM-dd"));
    g.setCellText(1, 0, hinted.isValid() ? g.hint() : Today().toString(QStringLiteral("yyyy-MM-dd")));
    g.setCellText(3, 0, kOrders.first());
    g.setCellText(5, 0, kPlants.first());
    for (int c = 0; c < 6; ++c)
        g.setColWidth(c, c == 3 ? 200 : 100);
    g.endUpdate();
    in_t_gr->fitHeightToRows();
    // Shared ownership keeps the layout alive for the behaviour installed on the grid after this
    // method has returned.
    auto conditions = std::make_shared<const GridLayout>(shipping::dispatchConditions_Layout(kOrders, kPlants));
    FieldBehaviour::install(in_t_gr, *conditions, this, conditions);
}

// Gives a list its columns, captions and widths from the source's column descriptions. Column 0 is
// a narrow unnamed marker, so description c - 1 belongs to grid column c, the same shift fillList
// uses for the values.
void DispatchStatusForm::layOutList(QcGrid* grid, const QList<shipping::DispatchColumn>& columns)
{
    QcGridModel& g = *grid->model();
    QStringList names{QString()};
    for (const shipping::DispatchColumn& c : columns)
        names.append(c.name);
    g.beginUpdate();
    Grid_StdLook(g);
    GridOptions o = g.options();
    o.editing = false; // every loaded cell is shown, never typed into
    g.setOptions(o);
    g.setColCount(names.size());
    // One caption row and one data row, the smallest size fillList keeps as well.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(names);
    g.setColWidth(0, 18);
    for (int c = 1; c < names.size(); ++c) {
        g.setCellText(c, 0, columns[c - 1].caption);
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    g.endUpdate();
    for (int c = 1; c < names.size(); ++c) {
        grid->fitColumnToText(c);
        // Ten less than the fitted width, but at least 8: a fit of 60 becomes 50, a fit of 15
        // becomes 8.
        g.setColWidth(c, qMax(8, g.colWidth(c) - 10));
    }
    gridHooks::currentRowMarked(*grid);
    // The whole current row is marked, which no cell rule says; the figures' alignment is declared.
    FieldBehaviour::install(grid, shipping::dispatchList_Layout(), this);
}

// Replaces the data rows of a list, shifting each value one column right past the marker and one
// row down past the captions. With keepRow the cursor returns to the same row number, not to the
// same record, so rows added above it put another plan under the cursor.
void DispatchStatusForm::fillList(QcGrid* grid, const shipping::DispatchRows& rows, bool keepRow)
{
    QcGridModel& g = *grid->model();
    const int remembered = g.currentRow();
    g.beginUpdate();
    g.setRowCount(1);
    // Three records give 4 rows; no records still give 2, leaving a data row for the cursor to
    // stand on.
    g.setRowCount(qMax(2, int(rows.rows.size()) + 1));
    for (int i = 0; i < rows.rows.size(); ++i) {
        const QStringList& r = rows.rows[i];
        for (int c = 0; c < r.size(); ++c)
            g.setCellText(c + 1, i + 1, r[c]);
    }
    g.endUpdate();
    // The remembered row is used only while it exists: row 5 is kept in a list of 8 rows, but
    // falls back to row 1 when the list has shrunk to 4. The column stays out of the marker
    // column.
    if (keepRow)
        g.setCurrentCell(qMax(1, g.currentCol()), remembered >= 1 && remembered <= g.rowCount() - 1 ? remembered : 1);
}

QString DispatchStatusForm::condition(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

// Opens a source on demand when the form has none yet, for instance when the opening in FormShow
// failed and the user then changes a condition.
shipping::DispatchSource& DispatchStatusForm::source()
{
    if (!m_source)
        m_source = openSource();
    return *m_source;
}

// Not guarded itself, so an exception goes to the caller and the steps after the failing one do
// not run. Call it through guarded(), as the timer and the calendar do.
void DispatchStatusForm::Status_Refresh()
{
    // Comes before openSource(), which works on the database selected here.
    selectDatabase();
    m_source = openSource();
    Plan_Load();
    // Reads the current row only after Plan_Load has settled it, since the old row may be gone or
    // hold another plan.
    Car_Load(Yejung_gr->model()->currentRow());
    Dispatch_Load();
    Totals_Load();
}

void DispatchStatusForm::Plan_Load()
{
    // Filling the list moves the current row; the trucks follow once, afterwards.
    QcGridModel& g = *Yejung_gr->model();
    const QSignalBlocker quiet(&g);
    fillList(Yejung_gr, source().plans(condition(QStringLiteral("ORD_DT")), condition(QStringLiteral("ORD_SUNBUN"))),
             true);
}

// The row may come from the hook before the cursor has moved there, so it is passed in and not
// read from the grid. The plan number is looked up by column name, which keeps it right when the
// source orders its columns differently.
void DispatchStatusForm::Car_Load(int row)
{
    const QString planNo = Grid_GetCellByCol(*Yejung_gr->model(), QStringLiteral("예정번호"), row).trimmed();
    // A row without a plan number (a day without plans) shows no trucks rather than those of the plan shown before.
    shipping::DispatchRows rows;
    if (!planNo.isEmpty())
        rows = source().cars(condition(QStringLiteral("ORD_DT")), planNo);
    fillList(Car_gr, rows, false);
}

// The only list that depends on the BP condition, which is why a change of plant reloads this one
// alone.
void DispatchStatusForm::Dispatch_Load()
{
    fillList(BeachaView_gr, source().loads(condition(QStringLiteral("ORD_DT")), condition(QStringLiteral("BP"))),
             false);
}

void DispatchStatusForm::Totals_Load()
{
    // The plant figures are reset before the query, so that one that throws does not leave another
    // day's figures standing in them.
    for (QLabel* l : {Lbl_AChulHa, Lbl_BChulHa, Lbl_CChulHa})
        l->setText(QStringLiteral("0.00"));
    const shipping::DispatchTotals t = source().totals(condition(QStringLiteral("ORD_DT")));
    Edt_YeJungRyang->setText(shipping::dispatchQuantityText(t.planned));
    Edt_ChulHaRyang->setText(shipping::dispatchQuantityText(t.shipped));
    Edt_JanRyang->setText(shipping::dispatchQuantityText(t.remaining));
    Lbl_AChulHa->setText(shipping::dispatchQuantityText(t.plantA));
    Lbl_BChulHa->setText(shipping::dispatchQuantityText(t.plantB));
    Lbl_CChulHa->setText(shipping::dispatchQuantityText(t.plantC));
}

void DispatchStatusForm::Calendar_MarkPlanDays(const QString& month)
{
    PCalendar1->markMonth(month);
}

// A form left open past midnight shows a day that is no longer today, and its reloading stops
// until the new day is chosen.
void DispatchStatusForm::TimerTimer()
{
    if (condition(QStringLiteral("ORD_DT")) == Today().toString(QStringLiteral("yyyy-MM-dd")))
        guarded([this] { Status_Refresh(); });
}

void DispatchStatusForm::in_t_grEllipsClick(int col, int row)
{
    if (CellTag_NameAt(*in_t_gr->model(), col, row) == QStringLiteral("ORD_DT"))
        PCalendar1->openAt(in_t_gr, col, row);
}

// Chooses a day from code the way a user would: the calendar is first opened on the ORD_DT cell,
// found by its name, and the day is then picked in it.
void DispatchStatusForm::PCalendar1DaySelect(const QDate& day)
{
    TCellColRow rec;
    Grid_NamedCell(*in_t_gr->model(), QStringLiteral("ORD_DT"), rec);
    PCalendar1->openAt(in_t_gr, rec.Col, rec.Row);
    PCalendar1->chooseDay(day);
}

// The new text goes into the cell before any load, because the loads read their conditions from
// the grid. The totals depend on the date alone and stay as they are.
void DispatchStatusForm::in_t_grComboChange(int col, int row, const QString& text)
{
    QcGridModel& g = *in_t_gr->model();
    // Choosing the value already shown causes no reload.
    if (g.cellText(col, row) == text)
        return;
    g.setCellText(col, row, text);
    const QString name = CellTag_NameAt(g, col, row);
    guarded([&] {
        if (name == QStringLiteral("ORD_SUNBUN")) {
            Plan_Load();
            // A new order can put another plan on the kept row number, so the trucks are read
            // again for it.
            Car_Load(Yejung_gr->model()->currentRow());
        } else if (name == QStringLiteral("BP")) {
            Dispatch_Load();
        }
    });
}

// Clears the report and its data sets first, because the same Report object serves every print.
// The data set is added before the template is loaded, and the settings are applied before
// prepare() builds the pages.
void DispatchStatusForm::Btn_Print1Click()
{
    guarded([this] {
        Report& r = *frxReport1;
        r.clear();
        r.clearDataSets();
        // Taken at each print, as the list may have been reloaded since the last one: 5 loads make
        // 6 rows, of which rows 1 to 5 are printed.
        frxUserDataSet1->rangeEndCount = BeachaView_gr->model()->rowCount();
        r.addDataSet(frxUserDataSet1);
        if (!r.loadFromFile(ReportPath + templateFile())) {
            MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + templateFile());
            return;
        }
        // The date memo is optional; a template without it prints all the same.
        if (ReportMemo* day = r.findMemo(QStringLiteral("ORD_DT")))
            day->text = condition(QStringLiteral("ORD_DT"));
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, QStringLiteral("레미콘배차현황"));
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}

void DispatchStatusForm::SpeedButton13Click()
{
    const QString file = SaveDialog1 ? SaveDialog1() : QString();
    // No file chosen means nothing is written and no message appears.
    if (file.isEmpty())
        return;
    QString error;
    if (!Grid_SaveToCsv(*BeachaView_gr->model(), file, {0}, &error))
        MessageBox::info(this, error);
}

// ---- the two sources

qcdb::QcDatabase& TFQCC_0001_03_ERP_BEACHALIST::database()
{
    return TERPSetData::erp();
}

std::unique_ptr<shipping::DispatchSource> TFQCC_0001_03_ERP_BEACHALIST::openSource()
{
    qcdb::QcDatabase& erp = database();
    // The site column of the vehicle join is looked up once, when the form first reads.
    if (m_siteColumn < 0)
        m_siteColumn = ErpTable_ExistsOn(erp, QStringLiteral("dbo.bssubsite")) ? 1 : 0;
    // The module code decides the kind passed to the source, "4" for HQZ and "3" for every other
    // code.
    const bool asphalt = MyModuleCd == QStringLiteral("HQZ");
    return shipping::erpDispatchSource(erp, asphalt ? QStringLiteral("4") : QStringLiteral("3"), m_siteColumn == 1,
                                       asphalt);
}

void TFQCC_0001_03_ERP_BEACHALIST::selectDatabase()
{
    // Without a data module nothing is selected and the connection stays as it is.
    if (TERPSetData* dm = TERPSetData::instance())
        dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
}

qcdb::QcDatabase& TFQCC_0001_03_ZEMO_BEACHALIST::database()
{
    TERPSetData* dm = TERPSetData::instance();
    // Throwing here turns a closed year file into a DbError for the caller, in place of a query on
    // a database that is not connected.
    if (!dm || !dm->Zemo_DataBase.connected())
        throw qcdb::DbError(QStringLiteral("데이타를 열수 없습니다."));
    return dm->Zemo_DataBase.db();
}

std::unique_ptr<shipping::DispatchSource> TFQCC_0001_03_ZEMO_BEACHALIST::openSource()
{
    return shipping::zemoDispatchSource(database());
}

// Switches the year file to the year in the first four characters of the month. False tells the
// calendar's month guard to skip the marks.
bool TFQCC_0001_03_ZEMO_BEACHALIST::selectYear(const QString& month)
{
    if (shipping::switchYearFile(this, month.left(4)))
        return true;
    TERPSetData* dm = TERPSetData::instance();
    if (!dm)
        return false;
    // The marks are skipped. The failed switch has closed the year file the lists are read from: it is opened again,
    // so that the minute's reload of today does not fail every minute after a look at a year without a file.
    QString ignored;
    // Goes back to the year of the day in the condition grid, not that of the month paged to; a
    // failure here is dropped, as the result is false either way.
    dm->SetDataPath(condition(QStringLiteral("ORD_DT")).left(4), dm->Zemo_DataBase, QStringLiteral("확인"), &ignored);
    return false;
}
