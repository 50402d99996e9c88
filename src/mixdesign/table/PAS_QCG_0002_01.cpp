/*
 * Shows the designs of a period and the mix table of the one picked. The criteria grid feeds
 * List_Load, Row_Load copies a list row into the header grid, and Table_Load reads the table of
 * the design number in that header, so the three must run in that order. Searching, printing, CSV
 * saving and copying then work on the table grid as it stands. m_targets mirrors the copy combo
 * box index for index, and m_quiet keeps the form's own moves in the list from loading a row.
 */
#include "mixdesign/table/PAS_QCG_0002_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/RecordForm.h"
#include "mixdesign/MixTableDialogs.h"
#include "mixdesign/design/core/MixPrints.h"
#include "mixdesign/table/PAS_QCG_0002_01_JUNSONG.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/GridCsv.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace mixdesign;

namespace {

const QString kUse = QStringLiteral("사용유무");
const QString kStart = QStringLiteral("START_DT");
const QString kEnd = QStringLiteral("END_DT");

QToolButton* toolButton(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(70);
    bar->addWidget(b);
    return b;
}

// Read-only cells grey, the criteria's named cells yellow, the current cell of the focused grid aqua.
void colourCells(QcGrid* grid, const std::function<bool(int col, int row)>& chosen)
{
    // The first test that holds wins: a current cell that is also a named one shows aqua, and a
    // named cell that is read-only shows yellow. Fixed cells leave first and keep the style they
    // came with. An empty function tests as false, so grids without named cells pass {}.
    grid->getCellColor.add([grid, chosen](int c, int r, QcGrid::CellStyle& st) {
        QcGridModel& g = *grid->model();
        if (g.isFixed(c, r))
            return;
        if (grid->gridHasFocus() && c == g.currentCol() && r == g.currentRow())
            st.background = cellColours::kAqua;
        else if (chosen && chosen(c, r))
            st.background = cellColours::kYellow;
        else if (g.isReadOnly(c, r) || !g.options().editing)
            st.background = cellColours::kGrey;
    });
}

} // namespace

TFQCG_0002_01::TFQCG_0002_01(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("FQCG_0002_01"));
    setWindowTitle(QStringLiteral("시방배합표"));
    buildUi();
    SaveDialog1 = [this] { return formDialogs::chooseCsvFile(this); };
}

// Defined here, where Report is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TFQCG_0002_01::~TFQCG_0002_01() = default;

// Const methods get a changeable model through this, because a const form fixes its grid pointers
// but not the grids behind them.
QcGridModel& TFQCG_0002_01::m(QcGrid* g) const
{
    return *g->model();
}

SiteKey TFQCG_0002_01::siteKey() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

void TFQCG_0002_01::buildUi()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QWidget(this);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(body, 1);

    auto* bar = new QHBoxLayout;
    col->addLayout(bar);
    SpeedButton42 = toolButton(this, bar, "SpeedButton42", QStringLiteral("출력"));
    SpeedButton13 = toolButton(this, bar, "SpeedButton13", QStringLiteral("엑셀저장"));
    Btn_BeahapJunsong = toolButton(this, bar, "Btn_BeahapJunsong", QStringLiteral("배합비전송"));
    Btn_BeahapJunsong->setVisible(false);
    bar->addStretch(1);
    Btn_Close = toolButton(this, bar, "Btn_Close", QStringLiteral("닫기"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    BinPrint = PopupMenu1->addAction(QStringLiteral("빈양식"));
    BinPrint->setObjectName(QStringLiteral("BinPrint"));
    BinPrint->setShortcut(QKeySequence(Qt::Key_F5));
    // The action belongs to the form as well as to the menu, so F5 prints the blank form while the
    // menu is closed.
    addAction(BinPrint);
    SpeedButton42->setMenu(PopupMenu1);
    // A click on the button itself prints the table; the arrow beside it opens the menu.
    SpeedButton42->setPopupMode(QToolButton::MenuButtonPopup);

    in_t_gr = new QcGrid(QStringLiteral("in_t_gr"), body);
    col->addWidget(in_t_gr);
    Serke_Data_gr = new QcGrid(QStringLiteral("Serke_Data_gr"), body);
    col->addWidget(Serke_Data_gr);

    auto* tools = new QHBoxLayout;
    col->addLayout(tools);
    tools->addWidget(new QLabel(QStringLiteral("정렬기준"), body));
    SortComboBox = new QComboBox(body);
    SortComboBox->setObjectName(QStringLiteral("SortComboBox"));
    // Table_Load passes the chosen text itself to the query as the sort order, so rewording an
    // item changes what Table_Read receives.
    SortComboBox->addItems({QStringLiteral("일련번호"), QStringLiteral("설계코드"), QStringLiteral("배합비")});
    tools->addWidget(SortComboBox);
    Serch_Edt = new QLineEdit(body);
    Serch_Edt->setObjectName(QStringLiteral("Serch_Edt"));
    Serch_Edt->setMaximumWidth(80);
    tools->addWidget(Serch_Edt);
    Button2 = new QPushButton(QStringLiteral("일련No찾기"), body);
    Button2->setObjectName(QStringLiteral("Button2"));
    tools->addWidget(Button2);
    Button3 = new QPushButton(QStringLiteral("동일배합비찾기"), body);
    Button3->setObjectName(QStringLiteral("Button3"));
    tools->addWidget(Button3);
    tools->addSpacing(20);
    tools->addWidget(new QLabel(QStringLiteral("복사될설계번호"), body));
    Tbl_JunSong_Cbo = new QComboBox(body);
    Tbl_JunSong_Cbo->setObjectName(QStringLiteral("Tbl_JunSong_Cbo"));
    Tbl_JunSong_Cbo->setMinimumWidth(140);
    tools->addWidget(Tbl_JunSong_Cbo);
    JunSong_Rebtn = new QToolButton(body);
    JunSong_Rebtn->setObjectName(QStringLiteral("JunSong_Rebtn"));
    JunSong_Rebtn->setText(QStringLiteral("↻"));
    JunSong_Rebtn->setToolTip(QStringLiteral("시방배합읽기"));
    tools->addWidget(JunSong_Rebtn);
    Tbl_JunSong_Btn = new QPushButton(QStringLiteral("배합표복사"), body);
    Tbl_JunSong_Btn->setObjectName(QStringLiteral("Tbl_JunSong_Btn"));
    tools->addWidget(Tbl_JunSong_Btn);
    tools->addStretch(1);

    sb_table_in_gr = new QcGrid(QStringLiteral("sb_table_in_gr"), body);
    col->addWidget(sb_table_in_gr, 1);

    // The design list slides out on the right.
    AdvToolPanel1 = new QWidget(this);
    AdvToolPanel1->setObjectName(QStringLiteral("AdvToolPanel1"));
    AdvToolPanel1->setFixedWidth(400);
    auto* listCol = new QVBoxLayout(AdvToolPanel1);
    listCol->setContentsMargins(2, 2, 2, 2);
    listCol->addWidget(new QLabel(QStringLiteral("검색현황"), AdvToolPanel1));
    in_b_gr = new QcGrid(QStringLiteral("in_b_gr"), AdvToolPanel1);
    listCol->addWidget(in_b_gr, 1);
    AdvToolPanelTab1 = new QToolButton(this);
    AdvToolPanelTab1->setObjectName(QStringLiteral("AdvToolPanelTab1"));
    AdvToolPanelTab1->setText(QStringLiteral("검\n색\n현\n황"));
    AdvToolPanelTab1->setFixedWidth(22);
    AdvToolPanelTab1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    AdvToolPanelTab1->setCheckable(true);
    outer->addWidget(AdvToolPanel1);
    outer->addWidget(AdvToolPanelTab1);

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);

    frxReport1 = std::make_unique<Report>();
    // The data set asks for grids by object name when it needs them, and gets null for a name the
    // form does not have. Renaming a grid therefore also affects the printed report.
    frxUserDataSet1_QCG_0002 = std::make_shared<MixTableDataSet>(
        [this](const QString& name) -> const QcGridModel* {
            auto* g = findChild<QcGrid*>(name);
            return g ? g->model() : nullptr;
        },
        MixTableBrowseDataSet_Name(), QStringLiteral("선택"));
    frxUserDataSet1_QCG_0002->description = QStringLiteral("sb_table_in_gr");

    // Wiring.
    connect(AdvToolPanelTab1, &QToolButton::clicked, this, [this](bool on) { slideOut(on); });
    connect(SpeedButton42, &QToolButton::clicked, this, &TFQCG_0002_01::SpeedButton42Click);
    connect(BinPrint, &QAction::triggered, this, &TFQCG_0002_01::BinPrintClick);
    connect(SpeedButton13, &QToolButton::clicked, this, &TFQCG_0002_01::SpeedButton13Click);
    connect(Btn_BeahapJunsong, &QToolButton::clicked, this, &TFQCG_0002_01::Btn_BeahapJunsongClick);
    connect(Btn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(Button2, &QPushButton::clicked, this, &TFQCG_0002_01::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFQCG_0002_01::Button3Click);
    connect(JunSong_Rebtn, &QToolButton::clicked, this, &TFQCG_0002_01::JunSong_RebtnClick);
    connect(Tbl_JunSong_Btn, &QPushButton::clicked, this, &TFQCG_0002_01::Tbl_JunSong_BtnClick);
    // Connected after the items were added; otherwise filling the box would already start a table
    // load, before the grids are laid out.
    connect(SortComboBox, &QComboBox::currentIndexChanged, this, [this] { SortComboBoxChange(); });
    m(in_b_gr).rowChanging.add([this](int oldRow, int newRow) { return in_b_grRowChanging(oldRow, newRow); });
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int c, int r) {
        if (c == 3 || c == 5)
            PCalendar1->openAt(in_t_gr, c, r);
    });
    connect(in_t_gr, &QcGrid::comboChanged, this, [this](int c, int r, int, const QString& text) {
        // The choice counts at once, before the editor writes it back.
        m(in_t_gr).setCellText(c, r, text);
        guarded([this] {
            // The calendar's green days follow the use flag too.
            Calendar_MarkDesigns(Grid_GetNamed(m(in_t_gr), kStart).left(7));
            List_Load();
            Row_Load(currentListRow());
        });
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this] {
        guarded([this] {
            List_Load();
            Row_Load(currentListRow());
            slideOut(true);
        });
    });
    connect(sb_table_in_gr, &QcGrid::checkBoxClicked, this, [this](int c, int r, bool on) {
        // The header box ticks or clears every row at once; a row's box is its own.
        if (r == 0 && c == Grid_ColByName(m(sb_table_in_gr), QStringLiteral("선택")))
            Table_TickAll(m(sb_table_in_gr), on);
    });
    // In the criteria grid the even columns hold captions and the odd ones values. That is why the
    // calendar opens on columns 3 and 5 and why the odd columns are the yellow ones.
    in_t_gr->isFixedCell.add([](int c, int) { return c % 2 == 0; });
    colourCells(in_t_gr, [](int c, int) { return c % 2 == 1; });
    colourCells(Serke_Data_gr, {});
    colourCells(sb_table_in_gr, {});
    colourCells(in_b_gr, {});
    // The tick column is the table's single input: printing and copying take their rows from these
    // ticks.
    sb_table_in_gr->canEditCell.add(
        [this](int c, int) { return c == Grid_ColByName(m(sb_table_in_gr), QStringLiteral("선택")); });
}

void TFQCG_0002_01::firstShown()
{
    guarded([this] { FormShow(); });
}

// The layouts come before the loads, which address cells by column name. List_Load needs the dates
// Criteria_Layout has set, Row_Load needs the list, and the copy targets come last because they
// are read for the design number that Row_Load put into the header.
void TFQCG_0002_01::FormShow()
{
    PCalendar1->hide();
    slideOut(true);
    Criteria_Layout();
    List_Layout();
    Header_Layout();
    Table_Layout();
    List_Load();
    Row_Load(currentListRow());
    readTransferType(true);
    JunSong_RebtnClick();
}

void TFQCG_0002_01::Criteria_Layout()
{
    mixdesign::layOutCriteria(m(in_t_gr), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    in_t_gr->fitHeightToRows();
    in_t_gr->setMaximumWidth(604);
    // The first seven characters of an ISO date are its month: 2024-03-15 gives 2024-03.
    Calendar_MarkDesigns(Grid_GetNamed(m(in_t_gr), kStart).left(7));
}

void TFQCG_0002_01::List_Layout()
{
    mixdesign::layOutDesignList(m(in_b_gr));
}

void TFQCG_0002_01::Header_Layout()
{
    mixdesign::layOutHeader(m(Serke_Data_gr));
    Serke_Data_gr->fitHeightToRows();
}

void TFQCG_0002_01::Table_Layout()
{
    mixdesign::layOutMixTable(m(sb_table_in_gr));
}

void TFQCG_0002_01::Calendar_MarkDesigns(const QString& month)
{
    CalendarMarkSource source{QStringLiteral("QM_QCG_0001"),
                              QStringLiteral("SERKE_DT"),
                              {{QStringLiteral("부문코드"), MyBuMunCode},
                               {QStringLiteral("SUBSITE_CD"), MySubsiteCd},
                               {QStringLiteral("PRODUCT_CD"), MyProductCd}}};
    // An empty flag value adds no UYN filter, so used and unused designs are both marked. The
    // source must be set before markMonth, which would otherwise mark by the previous filter.
    const QString use = MixTable_UseFlagValue(Grid_GetNamed(m(in_t_gr), kUse));
    if (!use.isEmpty())
        source.filters.append({QStringLiteral("UYN"), use});
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); }, source);
    PCalendar1->markMonth(month);
}

// Keeps the result out of the header rows: with one fixed row, a current row of 0 gives 1. On an
// empty list it still returns that first row, so callers may meet a row without a design.
int TFQCG_0002_01::currentListRow() const
{
    const QcGridModel& g = *in_b_gr->model();
    return std::max(g.fixedRows(), g.currentRow());
}

// Replaces the list but leaves header and table alone. Callers follow it with
// Row_Load(currentListRow()), or the table would still show a design of the former period.
void TFQCG_0002_01::List_Load()
{
    QcGridModel& crit = m(in_t_gr);
    const qcdb::RowSet rows = MixTable_ListRead(db(), siteKey(), Grid_GetNamed(crit, kStart), Grid_GetNamed(crit, kEnd),
                                                Grid_GetNamed(crit, kUse));
    QcGridModel& list = m(in_b_gr);
    fillDesignList(list, rows);
    // The designs of another period were found: the first one is current, whatever row the old list had.
    m_quiet = true;
    // The column is kept but lifted out of the fixed one (0 becomes 1). m_quiet is raised around
    // the move because the callers load the row themselves.
    list.setCurrentCell(std::max(1, list.currentCol()), 1);
    m_quiet = false;
}

// An open header editor is committed first, so that it cannot write an old value over the new
// header. Table_Load has to come last because it reads SERKE_NO from the header just filled.
void TFQCG_0002_01::Row_Load(int listRow)
{
    Serke_Data_gr->commitEdit();
    headerFromList(m(Serke_Data_gr), m(in_b_gr), listRow);
    Table_Load();
}

void TFQCG_0002_01::Table_Load()
{
    const QString serkeNo = Grid_GetCellByCol(m(Serke_Data_gr), QStringLiteral("SERKE_NO"), 1);
    const TableData data = Table_Read(db(), siteKey(), serkeNo, SortComboBox->currentText());
    Table_Fill(m(sb_table_in_gr), m(Serke_Data_gr), data);
}

// Runs while the move is still under way, hence the row is taken from newRow and not from
// currentListRow(). Moves without the list's focus, moves by the form itself and moves onto a
// header row load nothing. The answer is true even after a failed load, so the move is not held
// back.
bool TFQCG_0002_01::in_b_grRowChanging(int, int newRow)
{
    if (!m_quiet && newRow >= m(in_b_gr).fixedRows() && in_b_gr->gridHasFocus())
        guarded([&] { Row_Load(newRow); });
    return true;
}

void TFQCG_0002_01::SortComboBoxChange()
{
    guarded([this] { Table_Load(); });
}

void TFQCG_0002_01::Button2Click()
{
    QcGridModel& t = m(sb_table_in_gr);
    const int row = Grid_FindRow(t, QStringLiteral("I_NO"), Serch_Edt->text(), QStringLiteral("일치"));
    if (row < 0)
        MessageBox::info(this, QStringLiteral("찾으려면 일련No가 없습니다."));
    else
        t.setCurrentRow(row);
}

// Compares with the design on the list's current row. An empty code ends the search, and a code
// that is absent from the table leaves the current row where it was, without a message.
void TFQCG_0002_01::Button3Click()
{
    guarded([this] {
        const QString serkeNo = Grid_GetCellByCol(m(in_b_gr), QStringLiteral("SERKE_NO"), currentListRow());
        const QString code = MixTable_PickSameMix(this, Table_SameMixes(db(), siteKey(), serkeNo));
        if (code.isEmpty())
            return;
        QcGridModel& t = m(sb_table_in_gr);
        const int row = Grid_FindRow(t, QStringLiteral("SERKE_CD"), code, QStringLiteral("일치"));
        if (row >= 0)
            t.setCurrentRow(row);
    });
}

// Rereads the copy targets and keeps the user's choice by its inCd, not by its position: a target
// that moves from index 2 to 0 is selected at 0. One that has gone leaves the box at -1, with
// nothing chosen. The query runs before the box is cleared, so a failed read leaves box and
// m_targets still matching.
void TFQCG_0002_01::JunSong_RebtnClick()
{
    guarded([this] {
        const int at = Tbl_JunSong_Cbo->currentIndex();
        const QString remembered = at >= 0 && at < m_targets.size() ? m_targets[at].inCd : QString();
        m_targets =
            Table_CopyTargets(db(), siteKey(), Grid_GetCellByCol(m(Serke_Data_gr), QStringLiteral("SERKE_NO"), 1));
        QSignalBlocker quiet(Tbl_JunSong_Cbo);
        Tbl_JunSong_Cbo->clear();
        int again = -1;
        for (int i = 0; i < m_targets.size(); ++i) {
            Tbl_JunSong_Cbo->addItem(m_targets[i].serkeNoAll);
            if (!remembered.isEmpty() && m_targets[i].inCd == remembered)
                again = i;
        }
        Tbl_JunSong_Cbo->setCurrentIndex(again);
    });
}

void TFQCG_0002_01::Tbl_JunSong_BtnClick()
{
    Table_Copy(QStringLiteral("출력"));
}

QString TFQCG_0002_01::Table_Copy(const QString& mode, const QString& status)
{
    // A tick still held by an open editor must reach the model before the rows are read.
    commitEdits();
    const int at = Tbl_JunSong_Cbo->currentIndex();
    // With nothing chosen the index is -1 and an empty DesignChoice goes on, which leaves the
    // answer to the copy routine.
    const DesignChoice target = at >= 0 && at < m_targets.size() ? m_targets[at] : DesignChoice{};
    TableCopyResult r;
    const bool ran = guarded([&] {
        // The namespace is needed: the plain name would find this method first.
        r = mixdesign::Table_Copy(
            db(), m(sb_table_in_gr), siteKey(), target,
            [this](const QString& question) {
                return MessageBox::askYesNo(this, question, QStringLiteral("경고")) == MessageBox::Yes;
            },
            XmlPath, mode);
    });
    if (!ran)
        return status;
    if (!r.message.isEmpty())
        MessageBox::info(this, r.message, r.caption.isEmpty() ? QStringLiteral("알림") : r.caption);
    return r.status.isEmpty() ? status : r.status;
}

void TFQCG_0002_01::SpeedButton42Click()
{
    guarded([this] {
        Form_FocusFirstGrid(this);
        QcGridModel& t = m(sb_table_in_gr);
        // With nothing ticked the whole table is meant; the ticks set here stay after printing.
        if (Table_TickedRows(t).isEmpty())
            Table_TickAll(t, true);
        frxUserDataSet1_QCG_0002->rangeEndCount = t.rowCount();
        // The call also reports through used how many slots are filled, and that number picks the
        // form file below.
        int used = 0;
        const QList<ReportColumn> printed = MixTable_PrintedColumns(t, &used, SlotsInUse::Shown);
        Report& r = *frxReport1;
        r.clear();
        // The report object is reused between prints, so the data set is added only when it is not
        // registered yet.
        if (!r.dataSet(MixTableBrowseDataSet_Name()))
            r.addDataSet(frxUserDataSet1_QCG_0002);
        r.loadFromFile(ReportPath + MixTableBrowsePrint_File(used));
        MixTableBrowsePrint_Header(r, m(Serke_Data_gr));
        MixTablePrint_Slots(r, printed);
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, MixTablePrint_Title());
        Report_WBLabels(r, Grid_GetCellByCol(m(Serke_Data_gr), QStringLiteral("WBWC표시"), 1));
        // Pages prepared for an earlier preview are dropped before the new ones are built.
        r.clearPrepared();
        r.prepare();
        RecordForm::ShowPreview(r, this);
    });
}

void TFQCG_0002_01::BinPrintClick()
{
    guarded([this] {
        // A range of 0 gives the blank form no table rows. The data set is shared with the normal
        // print, so both handlers set this count before preparing.
        frxUserDataSet1_QCG_0002->rangeEndCount = 0;
        Report& r = *frxReport1;
        r.clear();
        if (!r.dataSet(MixTableBrowseDataSet_Name()))
            r.addDataSet(frxUserDataSet1_QCG_0002);
        r.loadFromFile(ReportPath + MixTableBrowsePrint_File(0));
        if (r.pageCount() > 0) {
            ReportPage* p = r.page(0);
            // Turns the first page upright: a landscape page of 297 by 210 becomes 210 by 297.
            // Sides and flag have to change together.
            if (p->landscape) {
                std::swap(p->paperWidth, p->paperHeight);
                p->landscape = false;
            }
        }
        const QString box =
            SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(), QString());
        if (ReportComponent* k = r.findObject(QStringLiteral("KulJea_Box")))
            k->visible = box == u"Y";
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, MixTablePrint_Title());
        r.clearPrepared();
        r.prepare();
        RecordForm::ShowPreview(r, this);
    });
}

void TFQCG_0002_01::SpeedButton13Click()
{
    // The file is asked for first, so giving up leaves open editors untouched. An unset
    // SaveDialog1 counts as giving up.
    const QString file = SaveDialog1 ? SaveDialog1() : QString();
    if (file.isEmpty())
        return;
    commitEdits();
    const QcGridModel& t = m(sb_table_in_gr);
    QString error;
    if (!Grid_SaveToCsv(t, file, MixTableBrowse_CsvLeaveOut(t), &error))
        MessageBox::info(this, error);
}

void TFQCG_0002_01::Btn_BeahapJunsongClick()
{
    // The dialog reads the design number from the header and the rows itself.
    TFQCG_0002_01_JUNSONG dialog(this);
    copyContextTo(&dialog);
    // Type and design number have to be in place before ExecDialog, since the dialog reads both
    // when it is first shown.
    dialog.setTransferType(transferType());
    dialog.setDesignNumber(Grid_GetCellByCol(m(Serke_Data_gr), QStringLiteral("SERKE_NO"), 1));
    ExecDialog(&dialog);
}

// The tooltip is the form's one store of the type, so a friendlier hint on this button would be
// passed to the dialog as the transfer type.
QString TFQCG_0002_01::transferType() const
{
    return Btn_BeahapJunsong->toolTip();
}

void TFQCG_0002_01::readTransferType(bool trimmed)
{
    QString type = MixTable_TransferType(db(), siteKey());
    if (trimmed)
        type = type.trimmed();
    Btn_BeahapJunsong->setToolTip(type);
    Btn_BeahapJunsong->setVisible(!type.isEmpty());
}

void TFQCG_0002_01::MyFormCurrenDataLoad()
{
    guarded([this] {
        // The row number is noted before List_Load, which moves the list to row 1, and is then
        // limited to the new length: row 7 of a list that now has 5 rows becomes 4. It is the
        // position that is kept, not the design.
        const int row = currentListRow();
        List_Load();
        QcGridModel& list = m(in_b_gr);
        m_quiet = true;
        list.setCurrentCell(std::max(1, list.currentCol()), std::min(row, list.rowCount() - 1));
        m_quiet = false;
        Row_Load(currentListRow());
        readTransferType(false);
    });
}

void TFQCG_0002_01::commitEdits()
{
    for (QcGrid* g : {in_t_gr, Serke_Data_gr, sb_table_in_gr, in_b_gr})
        g->commitEdit();
}

bool TFQCG_0002_01::MyFormCanClose()
{
    commitEdits();
    return true;
}

bool TFQCG_0002_01::closeQuery()
{
    commitEdits();
    return true;
}

// Sets panel and tab together, so they agree whether the user or the form asks. setChecked does
// not emit clicked, so the tab's handler is not entered again.
void TFQCG_0002_01::slideOut(bool out)
{
    AdvToolPanel1->setVisible(out);
    AdvToolPanelTab1->setChecked(out);
    if (out)
        AdvToolPanel1->setFixedWidth(400);
}
