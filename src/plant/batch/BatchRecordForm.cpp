/*
 * Shows the concrete batches weighed on one day at one plant and compares them with their
 * reference mix. Two hidden site settings decide where the batches come from: a database
 * connection, a controller file or a text file. A load fills the batch grid and shows just the
 * material columns in use. A timer repeats it quietly, while a user's own action may open message
 * boxes. The analysis works on the rows then in the batch grid, writes three rows per batch into a
 * second grid, and colours the error rows by the tolerances of the chosen option set. Opening must
 * read the settings and build the grids before the first load, since loading finds its cells by
 * column name.
 */
#include "plant/batch/BatchRecordForm.h"

#include "erpdb/core/BatchGridFill.h"
#include "erpdb/core/BatchSource.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "plant/batch/BatchDeleteDialog.h"
#include "plant/batch/core/BatchPanelRecords.h"
#include "plant/batch/core/BatchRecordGrids.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"
#include "widgets/core/GridCsv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace batchrecord;

namespace {

// The order is relied on elsewhere: the columns from P_S1 up to P_DATE are shown or hidden by
// their contents, and those from P_DATE on get width 0 but still carry their values into the
// analysis. The empty first name is the fixed margin column, and the analysis list has one column
// more, so the two grids must be matched by name and not by index.
QStringList batchColumns(bool analysis)
{
    QStringList c{QString()};
    if (analysis)
        c << u"구분"_s;
    c << u"P_NO"_s << u"P_BNO"_s << u"P_TIME"_s << u"P_CNO"_s << u"P_SNO"_s << u"P_TYPE"_s << u"P_M3"_s;
    c << materialColumns() << gradingColumns() << u"P_DATE"_s << u"P_PLANT"_s;
    for (const QString& s : materialSlots())
        c << u"S_"_s + s;
    return c;
}

// Names outside the table lose their two-character prefix, so P_S1 is captioned S1.
QString recordCaptionOf(const QString& col)
{
    static const QHash<QString, QString> fixed{
        {u"P_NO"_s, u"No"_s},    {u"P_BNO"_s, u"B.No"_s},    {u"P_TIME"_s, u"시간"_s}, {u"P_CNO"_s, u"차번"_s},
        {u"P_SNO"_s, u"S.No"_s}, {u"P_TYPE"_s, u"배합비"_s}, {u"P_M3"_s, u"M3"_s},     {u"구분"_s, u"구분"_s}};
    return fixed.contains(col) ? fixed.value(col) : col.mid(2);
}

} // namespace

// Held in a replaceable function so that the export can run without a dialog. An empty result
// means cancelled, and SpeedButton13Click then writes nothing.
std::function<QString(QWidget*)> TFQCC_0017_01::SaveDialog1 = [](QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), u"csv (*.csv)"_s);
};

// Builds the widgets and their connections but reads no data. Loading waits for firstShown, and
// the timer gets its interval here without being started.
TFQCC_0017_01::TFQCC_0017_01(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCC_0017_01"_s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"적용설계번호"_s, this));
    Tbl_JunSong_Cbo = new QComboBox(this);
    Tbl_JunSong_Cbo->setObjectName(u"Tbl_JunSong_Cbo"_s);
    Tbl_JunSong_Cbo->setMinimumWidth(120);
    bar->addWidget(Tbl_JunSong_Cbo);
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    JunSong_Rebtn = button(u"JunSong_Rebtn"_s, u"↻"_s);
    JunSong_Rebtn->setToolTip(u"시방배합읽기"_s);
    SpeedButton2 = button(u"SpeedButton2"_s, u"오차분석"_s);
    SpeedButton13 = button(u"SpeedButton13"_s, u"엑셀저장"_s);
    SpeedButton9 = button(u"SpeedButton9"_s, u"삭제"_s);
    SpeedButton24 = button(u"SpeedButton24"_s, u"닫기"_s);
    // This label and the next are never shown. They hold the two site settings that DataDays_Mark,
    // loadBatches and SpeedButton9Click read to choose the data source, so their texts are program
    // state and must stay exactly as FormShow stored them.
    ChulhaData_Label = new QLabel(this);
    ChulhaData_Label->setObjectName(u"ChulhaData_Label"_s);
    ChulhaData_Label->hide();
    JusongTypeLabel = new QLabel(this);
    JusongTypeLabel->setObjectName(u"JusongTypeLabel"_s);
    JusongTypeLabel->hide();
    bar->addStretch(1);
    root->addLayout(bar);

    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    in_t_gr->setFixedHeight(25);
    in_t_gr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    in_t_gr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->addWidget(in_t_gr);

    auto* checks = new QHBoxLayout;
    auto* tab = new QLabel(u"B/P 재료량현황"_s, this);
    tab->setStyleSheet(u"font-weight: bold;"_s);
    checks->addWidget(tab);
    W_SumCheckBox = new QCheckBox(u"W 합산오차분석"_s, this);
    W_SumCheckBox->setObjectName(u"W_SumCheckBox"_s);
    W_SumCheckBox->setChecked(true);
    checks->addWidget(W_SumCheckBox);
    CheckBox1 = new QCheckBox(u"오차분석보기"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    checks->addWidget(CheckBox1);
    auto* note = new QLabel(u"* 공정관리옵션과 현장배합내부를 따름"_s, this);
    note->setStyleSheet(u"color: red;"_s);
    checks->addWidget(note);
    loadStateLabel = new QLabel(this);
    loadStateLabel->setObjectName(u"loadStateLabel"_s);
    loadStateLabel->setStyleSheet(u"color: #1f4e99; font-weight: bold;"_s);
    checks->addSpacing(20);
    checks->addWidget(loadStateLabel);
    checks->addStretch(1);
    root->addLayout(checks);

    in_b_gr = new QcGrid(u"in_b_gr"_s, this);
    root->addWidget(in_b_gr, 1);
    Ocha_Panel = new QWidget(this);
    Ocha_Panel->setObjectName(u"Ocha_Panel"_s);
    auto* ol = new QVBoxLayout(Ocha_Panel);
    ol->setContentsMargins(0, 0, 0, 0);
    Ocha_AdvPageControl = new QTabWidget(Ocha_Panel);
    Ocha_AdvPageControl->setObjectName(u"Ocha_AdvPageControl"_s);
    in_c_gr = new QcGrid(u"in_c_gr"_s, this);
    Ocha_gr = new QcGrid(u"Ocha_gr"_s, this);
    Ocha_AdvPageControl->addTab(in_c_gr, u"오차분석자료"_s);
    Ocha_AdvPageControl->addTab(Ocha_gr, u"적용오차"_s);
    ol->addWidget(Ocha_AdvPageControl);
    root->addWidget(Ocha_Panel, 1);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // In milliseconds, so a tick comes every 30 seconds. Data_Load restarts the count, which makes
    // the pause run from the end of the last load.
    Timer1->setInterval(30000);

    connect(SpeedButton24, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFQCC_0017_01::SpeedButton2Click);
    connect(SpeedButton13, &QPushButton::clicked, this, &TFQCC_0017_01::SpeedButton13Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TFQCC_0017_01::SpeedButton9Click);
    connect(JunSong_Rebtn, &QPushButton::clicked, this, &TFQCC_0017_01::JunSong_RebtnClick);
    connect(Timer1, &QTimer::timeout, this, &TFQCC_0017_01::Timer1Timer);
    // The clicked signal comes from the user and not from setChecked, so Option_Load can set the
    // water box without touching the panel. CheckBox1 alone decides whether the panel shows; the
    // water box is read at the next analysis.
    for (QCheckBox* box : {CheckBox1, W_SumCheckBox})
        connect(box, &QCheckBox::clicked, this, [this] { Ocha_Panel->setVisible(CheckBox1->isChecked()); });
    connect(in_t_gr, &QcGrid::comboChanged, this,
            [this](int c, int r, int, const QString& text) { in_t_grComboChange(c, r, text); });
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int c, int r) {
        if (CellTag_NameAt(*in_t_gr->model(), c, r) == u"출하일자"_s)
            PCalendar1->openAt(in_t_gr, c, r);
    });
    // The chosen day is not taken from the signal, because the load reads it back from the
    // condition row.
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString&) { Data_Load(); });
    // Turning to another month marks that month's days. The zero padding matters: year 2024 and
    // month 3 must give 202403, the six-digit form DataDays_Mark expects.
    connect(PCalendar1, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) {
        guarded([&] { DataDays_Mark(u"%1%2"_s.arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'))); });
    });
}

TFQCC_0017_01::~TFQCC_0017_01() = default;

QString TFQCC_0017_01::condition(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

// Takes the same path as a choice in the grid, so setting BP reloads the batches and setting
// OPTION_CD reloads the tolerances, in both cases just when the value differs. Setting the day
// merely stores it, and the caller has to load afterwards. A name without a cell is ignored.
void TFQCC_0017_01::setCondition(const QString& name, const QString& value)
{
    TCellColRow rec;
    Grid_NamedCell(*in_t_gr->model(), name, rec);
    if (rec.Col >= 0)
        in_t_grComboChange(rec.Col, rec.Row, value);
}

void TFQCC_0017_01::firstShown()
{
    FormShow();
}

// Loads without boxes, as the clock does, since the user did not ask for a day here.
void TFQCC_0017_01::MyFormCurrenDataLoad()
{
    quietLoad();
}

// The order matters. The settings come first because marking the days and loading both choose
// their source by them. The grids must have their column names before Option_Load writes the
// option code and before batches are filled in. The design numbers are listed before the option's
// own number can be selected among them.
void TFQCC_0017_01::FormShow()
{
    guarded([this] {
        ChulhaData_Label->setText(batchpanel::siteValueByName(db(), MyBuMunCode, MySubsiteCd, u"출하데이타연동"_s));
        JusongTypeLabel->setText(batchpanel::siteValueByName(db(), MyBuMunCode, MySubsiteCd, u"배합비전송처리"_s));
    });
    TopGrid_Init();
    RecordGrid_Init(in_b_gr, false);
    RecordGrid_Init(in_c_gr, true);
    // An empty code also makes Option_Load put the option it finds into the condition row and set
    // the water box from it.
    guarded([this] { Option_Load(QString()); });
    PCalendar1->hide();
    JunSong_RebtnClick();
    // The design number comes from the option row just loaded. If the list does not contain it,
    // the selection made by the refill stays.
    const QString serkeNo = Grid_GetCellByCol(*Ocha_gr->model(), u"SERKE_NO"_s, 1);
    const int at = Tbl_JunSong_Cbo->findText(serkeNo, Qt::MatchFixedString);
    if (at >= 0)
        Tbl_JunSong_Cbo->setCurrentIndex(at);
    quietLoad();
    Ocha_AdvPageControl->setCurrentIndex(0);
    Timer1->start();
}

// Lays out one row of caption and value pairs. The bracketed header names tag single cells instead
// of columns, and condition, setCondition and in_t_grComboChange find the values by these tags, so
// a renamed tag must be changed there as well.
void TFQCC_0017_01::TopGrid_Init()
{
    QcGridModel& t = *in_t_gr->model();
    QStringList options;
    guarded([&] { options = optionCodes(db(), MyBuMunCode, MySubsiteCd, MyProductCd); });
    t.beginUpdate();
    Grid_StdLook(t);
    t.setColCount(8);
    t.setRowCount(1);
    t.setFixedRows(0);
    t.setFixedCols(0);
    t.setColumnHeaders({QString(), u"[1,0]=출하일자"_s, QString(), u"[3,0]=BP"_s, QString(), u"[5,0]=실시간처리"_s,
                        QString(), u"[7,0]=OPTION_CD"_s});
    const QStringList captions{u"출하일자"_s, u"B/P구분"_s, u"실시간처리"_s, u"공정옵션NO"_s};
    const QList<int> widths{100, 50, 50, 120};
    // Pair i has its caption in column 2i and its value in 2i + 1. For i = 1 the plant caption
    // goes to column 2 and its 50 wide value to column 3, matching the tag [3,0].
    for (int i = 0; i < 4; ++i) {
        t.setCellText(i * 2, 0, captions[i]);
        t.setAlignment(i * 2, 0, Qt::AlignCenter);
        t.setColWidth(i * 2, 70);
        t.setColWidth(i * 2 + 1, widths[i]);
    }
    t.setCellText(1, 0, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    t.setCellText(3, 0, u"A"_s);
    t.setCellText(5, 0, u"Y"_s);
    t.endUpdate();
    // The condition row: captions fixed, the values yellow, the day picked and the rest chosen from their lists.
    auto top = std::make_shared<const GridLayout>(batchrecord::conditionRow_Layout(options));
    FieldBehaviour::install(in_t_gr, *top, this, top);
    guarded([this] { DataDays_Mark(QDate::currentDate().toString(u"yyyyMM"_s)); });
}

// Sets up the batch grid and, with analysis set, the analysis grid, each with a header and one
// blank row. That blank row remains when a day has no batches, which is why SpeedButton2Click
// skips empty rows.
void TFQCC_0017_01::RecordGrid_Init(QcGrid* grid, bool analysis)
{
    const QStringList names = batchColumns(analysis);
    QcGridModel& g = *grid->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(int(names.size()));
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(names);
    for (int c = 1; c < names.size(); ++c) {
        g.setCellText(c, 0, recordCaptionOf(names[c]));
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    g.endUpdate();
    for (int c = 1; c < g.colCount(); ++c) {
        grid->fitColumnToText(c);
        g.setColWidth(c, std::max(50, g.colWidth(c)));
    }
    g.setColWidth(0, 20);
    // Must come before the loop below, so that the widths saved are the fitted ones of at least 50
    // and not the zeros given to the columns from P_DATE on.
    Grid_SaveColWidths(g);
    for (int c = Grid_ColByName(g, u"P_DATE"_s); c < g.colCount(); ++c)
        g.setColWidth(c, 0);
    // The error rows' colours (computed per cell) first, so that the cell the user is on is drawn aqua over them.
    if (analysis)
        grid->getCellColor.add([this](int c, int r, QcGrid::CellStyle& st) {
            const QcGridModel& m = *in_c_gr->model();
            if (r >= 1 && Grid_GetCellByCol(m, u"구분"_s, r) == u"오차율"_s) {
                st.background = QColor(Qt::yellow);
                if (errorCellRed(c, r))
                    st.foreground = QColor(Qt::red);
            }
        });
    auto list = std::make_shared<const GridLayout>(batchrecord::batchList_Layout(grid->objectName(), analysis));
    FieldBehaviour::install(grid, *list, this, list);
}

// Material column P_S1 is checked against ERROR_S1 in row 1 of the option grid. The tolerance is
// looked up at each drawing, so choosing another option changes the red cells without a new
// analysis. Cells whose reference was 0 are passed on as unmatched, since no ratio can be formed
// for them.
bool TFQCC_0017_01::errorCellRed(int c, int r) const
{
    const QcGridModel& m = *in_c_gr->model();
    const QString col = m.columnHeaders().value(c);
    if (!materialColumns().contains(col))
        return false;
    const double t = StrToFloatSafe(Grid_GetCellByCol(*Ocha_gr->model(), u"ERROR_"_s + col.mid(2), 1));
    return Tolerance_Exceeded(m.cellText(c, r), m_unmatched.value(r).contains(col), t);
}

// The old text is compared before the new one is stored, so picking the same value again causes no
// reload. A change of the real-time switch is just stored, as Timer1Timer reads it at its next
// tick.
void TFQCC_0017_01::in_t_grComboChange(int col, int row, const QString& text)
{
    QcGridModel& t = *in_t_gr->model();
    const QString name = CellTag_NameAt(t, col, row);
    const bool changed = t.cellText(col, row) != text;
    t.setCellText(col, row, text);
    if (!changed)
        return;
    if (name == u"BP"_s)
        Data_Load();
    else if (name == u"OPTION_CD"_s)
        guarded([&] { Option_Load(text); });
}

// Keeps the whole option row in the grid as a lookup store: the tolerance columns are visible at
// width 40, the others have width 0 but are still read by name, such as SERKE_NO and W_SUM.
// Without a row the values stay blank.
void TFQCC_0017_01::Option_Load(const QString& optionCd)
{
    const qcdb::RowSet rs = OptionSet_Read(db(), MyBuMunCode, MySubsiteCd, MyProductCd, optionCd);
    QcGridModel& g = *Ocha_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(std::max(1, int(rs.columns.size())));
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(0);
    QStringList names;
    // Upper case gives the names the spelling that the lookups use, such as ERROR_ followed by the
    // material.
    for (const QString& c : rs.columns)
        names << db().declaredName(c).toUpper();
    g.setColumnHeaders(names);
    for (int c = 0; c < names.size(); ++c) {
        const bool tolerance = names[c].contains(u"ERROR_"_s);
        // The caption is what follows the first underscore, so ERROR_S1 shows as S1.
        g.setCellText(c, 0, tolerance ? names[c].mid(names[c].indexOf(u'_') + 1) : names[c]);
        g.setAlignment(c, 0, Qt::AlignCenter);
        g.setColWidth(c, tolerance ? 40 : 0);
        g.setCellText(c, 1, rs.isEmpty() ? QString() : rs.text(0, c));
        g.setReadOnly(c, 1, true);
    }
    g.endUpdate();
    // With a named code the condition row already holds it, and the water box keeps what the user
    // ticked. The code is written straight into the cell and not through in_t_grComboChange, which
    // would call this method again.
    if (optionCd.isEmpty()) {
        Grid_SetNamed(*in_t_gr->model(), u"OPTION_CD"_s, Grid_GetCellByCol(g, u"OPTION_CD"_s, 1));
        W_SumCheckBox->setChecked(Grid_GetCellByCol(g, u"W_SUM"_s, 1) == u"합산계산함"_s);
    }
}

void TFQCC_0017_01::JunSong_RebtnClick()
{
    const QString remembered = Tbl_JunSong_Cbo->currentText();
    guarded([&] {
        // Read before the list is cleared, so a read that throws leaves the old list and selection
        // in place.
        const QStringList numbers = designNumbers(db(), MyBuMunCode, MySubsiteCd, MyProductCd);
        Tbl_JunSong_Cbo->clear();
        Tbl_JunSong_Cbo->addItems(numbers);
        // The earlier number is selected again if it is still listed, ignoring case. Otherwise the
        // first entry is current, as the combo box selects it when filled from empty.
        const int at = Tbl_JunSong_Cbo->findText(remembered, Qt::MatchFixedString);
        if (!remembered.isEmpty() && at >= 0)
            Tbl_JunSong_Cbo->setCurrentIndex(at);
    });
}

// Colours the days of the month that have batches. It uses a connection that is already held and
// opens none; without one, or with a setting that has no such source, it marks nothing. Marks are
// added and never taken away here.
void TFQCC_0017_01::DataDays_Mark(const QString& month)
{
    TERPSetData* dm = TERPSetData::instance();
    const QString link = ChulhaData_Label->text(), transfer = JusongTypeLabel->text();
    qcdb::QcDatabase* source = nullptr;
    QString table;
    if (link == u"SQL"_s && transfer != u"새한디지탈_모벤"_s && dm) {
        source = dm->Erp_DataBase;
        table = u"배차BP자료"_s;
    } else if (link == u"INTERBASE"_s && transfer != u"새한디지탈_모벤"_s && dm) {
        source = dm->Zemo_DataBase.get();
        table = u"BEACARLIST"_s;
    }
    if (!source)
        return;
    QTextCharFormat green;
    green.setBackground(QColor(0, 255, 0));
    for (const QString& day : sourceDays(*source, table == u"BEACARLIST"_s, month)) {
        // Texts that are not a real date in this form are skipped.
        const QDate d = QDate::fromString(day, u"yyyyMMdd"_s);
        if (d.isValid())
            PCalendar1->setDateTextFormat(d, green);
    }
}

// The clock stands still during a load, because a message box keeps handling events and a tick
// could otherwise start a second load. Fitting the columns and restarting the clock lie outside
// the guarded part, so they also follow a load that failed.
void TFQCC_0017_01::Data_Load()
{
    Timer1->stop();
    loadStateLabel->clear();
    guarded([this] {
        try {
            loadBatches();
        } catch (const qcdb::DbError& e) {
            // A server that does not answer is said once per change on the state line while the clock reloads.
            if (m_userLoad)
                throw;
            // Reached on quiet loads alone, so this writes the state line and opens no box.
            loadFailed(e.text(), u"에라"_s);
        }
    });
    applyColumnVisibility();
    Timer1->start();
}

// The transfer setting is tested first, and the link setting counts just when neither of its two
// special values applies. Connection trouble is thrown for Data_Load to sort out, while a failed
// read goes to loadFailed. The grid is filled after a successful read, so on failure the earlier
// rows stay, except for the controller file, whose branch clears them beforehand.
void TFQCC_0017_01::loadBatches()
{
    TERPSetData* dm = TERPSetData::instance();
    const erpdb::BatchKeys keys = erpdb::batchKeys(condition(u"출하일자"_s), condition(u"BP"_s));
    const QString link = ChulhaData_Label->text(), transfer = JusongTypeLabel->text();
    QcGridModel& b = *in_b_gr->model();
    erpdb::SourceRead read;
    // The controller read may replace this caption. The notice caption stands for a day without
    // batches, which loadFailed below never answers with a box.
    QString caption = u"에라"_s;
    QString plant = keys.plant;
    bool reuse = true;
    if (transfer == u"새한디지탈_모벤"_s) {
        QString why;
        if (!dm->SetSehanDgt_Database(keys.plantCell, &why))
            throw qcdb::DbError(why);
        read = erpdb::readSehanBatches(dm->SehanDatabase.db(), keys);
        plant.clear();
    } else if (transfer == u"무한4000"_s) {
        erpdb::ControllerFile file;
        if (!erpdb::controllerFileSettings(IniPath, keys.plantCell, &file)) {
            // Said when the user asks for a day, not at every tick of the clock or on opening.
            erpdb::clearBatchGrid(b);
            loadFailed(u"판넬데이타경로를 먼저 설정하세요! 관리자에게 문의 하세요!"_s, u"오류"_s);
            return;
        }
        // Cleared before reading, so a failed read does not leave the rows of an earlier load on
        // view.
        erpdb::clearBatchGrid(b);
        read = erpdb::readControllerBatches(file, keys, erpdb::ControllerRead::Live, &caption);
        reuse = false;
    } else if (link == u"SQL"_s) {
        dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        if (!dm->Erp_DataBase)
            throw qcdb::DbError(u"ERP 데이타베이스에 연결할 수 없습니다."_s);
        read = erpdb::readErpBatches(*dm->Erp_DataBase, keys, false);
    } else if (link == u"INTERBASE"_s) {
        QString why;
        // The first four characters of the day key pick the data path, so a day in another year
        // can need another database. A refusal without a reason ends the load silently.
        if (!dm->SetDataPath(keys.date.left(4), dm->Zemo_DataBase, u"확인"_s, &why)) {
            if (!why.isEmpty()) {
                loadStateLabel->setText(why);
                if (m_userLoad)
                    MessageBox::info(this, why);
            }
            return;
        }
        read = erpdb::readShippingBatches(dm->Zemo_DataBase.db(), keys);
    } else if (link == u"토벤산업"_s || link == u"토벤시멘트"_s) {
        read = erpdb::readBatchTextFile(erpdb::batchTextFolder(IniPath), keys);
    } else {
        // Any other setting has no source: the grid keeps its rows and nothing is reported.
        return;
    }
    if (!read.ok()) {
        loadFailed(read.message, caption, caption == u"알림"_s);
        return;
    }
    if (!reuse)
        erpdb::clearBatchGrid(b);
    erpdb::fillBatchGrid(b, read.table, plant, keys.date);
    // Moves to the last row, so after each reload the end of the list is the current place.
    b.setCurrentCell(1, b.rowCount() - 1);
    // Lines of the file that could not be read were left out: said when the user asked for the day.
    if (!read.notice.isEmpty() && m_userLoad)
        MessageBox::show(this, read.notice, u"확인"_s, MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
}

// Puts the failure on the state line and, for a load the user asked for, also in a box.
void TFQCC_0017_01::loadFailed(const QString& message, const QString& caption, bool noBatches)
{
    // The state line holds one line; the reason after the first line break stays in the tooltip.
    QString text = message;
    // The pair of return and newline is replaced first, since treating the return alone would turn
    // one break into two. A message of two lines then shows its first on the label and both in the
    // tooltip.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    loadStateLabel->setText(text.section(u'\n', 0, 0).trimmed());
    loadStateLabel->setToolTip(text);
    // A day without batches is no fault, and the clock, the opening and the tab never open a box: the user may be
    // working in another tab, and a box at every tick would stand over it.
    if (!m_userLoad || noBatches)
        return;
    MessageBox::show(this, message, caption, MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
}

// Shows a material or grading column when its values add up to more than 0. Weights of 0, 0 and
// 12.5 show it, while a column of blanks or zeros is hidden. It has to run after each load because
// the materials used differ by day and plant, and the analysis grid later takes over these widths.
void TFQCC_0017_01::applyColumnVisibility()
{
    QcGridModel& b = *in_b_gr->model();
    const int last = Grid_ColByName(b, u"P_DATE"_s);
    for (int c = Grid_ColByName(b, u"P_S1"_s); c >= 0 && c < last; ++c) {
        double sum = 0;
        for (int r = 1; r < b.rowCount(); ++r)
            sum += StrToFloatSafe(b.cellText(c, r));
        Grid_ShowColumn(b, c, sum > 0);
    }
}

// A skipped tick needs no catching up, because the timer keeps running and tries again at the next
// one. Switching real-time off likewise leaves the timer going and just skips the load.
void TFQCC_0017_01::Timer1Timer()
{
    // A form behind another tab reloads when its tab comes forward; a box that stands open (this form's or another's)
    // is not joined by a reload.
    if (!isVisible() || QApplication::activeModalWidget())
        return;
    if (condition(u"실시간처리"_s) == u"Y"_s)
        quietLoad();
}

// Marks the load as not asked for by the user, which keeps its failures and notices off the screen
// as boxes. The flag goes back to true afterwards, so a direct call of Data_Load counts as the
// user's own.
void TFQCC_0017_01::quietLoad()
{
    m_userLoad = false;
    Data_Load();
    m_userLoad = true;
}

// Gives a batch row as texts keyed by column name, the form Batch_Analyse takes. Hidden columns
// are included; the margin column is not.
RowCells TFQCC_0017_01::rowCells(int row) const
{
    RowCells cells;
    const QcGridModel& b = *in_b_gr->model();
    const QStringList& headers = b.columnHeaders();
    for (int c = 1; c < headers.size(); ++c)
        cells.insert(headers[c], b.cellText(c, row));
    return cells;
}

// Analyses what the batch grid shows now, not a fresh read. A later reload leaves this result as
// it is until the button is pressed again.
void TFQCC_0017_01::SpeedButton2Click()
{
    guarded([this] {
        // The mix data is read once for all batches and before the old result is cleared, so if
        // this read throws the previous analysis stays.
        const BatchMixSources sources =
            BatchMix_Sources(db(), MyBuMunCode, MySubsiteCd, MyProductCd, condition(u"출하일자"_s).trimmed(),
                             condition(u"BP"_s).trimmed(), condition(u"OPTION_CD"_s), Tbl_JunSong_Cbo->currentText());
        // Reloads the tolerances for the same option, so that the red cells and the reference
        // values belong together.
        Option_Load(condition(u"OPTION_CD"_s));
        Timer1->stop();
        QcGridModel& c = *in_c_gr->model();
        const QcGridModel& b = *in_b_gr->model();
        erpdb::clearBatchGrid(c);
        m_unmatched.clear();
        const QStringList& headers = c.columnHeaders();
        const bool waterSum = W_SumCheckBox->isChecked();
        c.beginUpdate();
        for (int r = 1; r < b.rowCount(); ++r) {
            const RowCells batch = rowCells(r);
            bool empty = true;
            for (const QString& v : batch)
                empty = empty && v.isEmpty();
            if (empty)
                continue;
            const BatchAnalysed a = Batch_Analyse(sources, batch, waterSum);
            // Each batch takes three rows: weighed, reference and error. With a header and one
            // blank row the first batch starts at row 1 and the count becomes 4. The next finds
            // row 1 filled, raises the count to 5, starts at row 4 and ends with a count of 7.
            int row = c.rowCount() - 1;
            if (!Grid_GetCellByCol(c, u"구분"_s, 1).isEmpty()) {
                c.setRowCount(c.rowCount() + 1);
                row = c.rowCount() - 1;
            }
            c.setRowCount(row + 3);
            for (int k = 0; k < 3; ++k) {
                const RowCells& cells = k == 0 ? a.weighed : (k == 1 ? a.reference : a.error);
                for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
                    const int col = int(headers.indexOf(it.key()));
                    // Leaves out values whose name has no column here, where the index is -1, and
                    // the margin column 0.
                    if (col > 0)
                        c.setCellText(col, row + k, it.value());
                }
            }
            // Keyed by the error row, the third of the batch, because errorCellRed asks with the
            // row being drawn.
            if (!a.unmatched.isEmpty())
                m_unmatched.insert(row + 2, a.unmatched);
        }
        c.endUpdate();
        c.setColWidth(0, 20);
        const int last = Grid_ColByName(c, u"P_DATE"_s);
        for (int col = Grid_ColByName(c, u"P_S1"_s); col >= 0 && col < last; ++col) {
            // A column hidden in the batch grid is hidden here too. A visible one takes that width
            // but at least 50, so 30 becomes 50 and 80 stays 80.
            const int bc = Grid_ColByName(b, headers[col]);
            c.setColWidth(col, bc >= 0 && b.colWidth(bc) > 0 ? std::max(50, b.colWidth(bc)) : 0);
        }
    });
    // Outside the guarded part, so the clock resumes even when the analysis failed.
    Timer1->start();
}

// Writes two files, the batches under the chosen name and the analysis beside it. If the first
// cannot be written, the second is not tried.
void TFQCC_0017_01::SpeedButton13Click()
{
    const QString file = SaveDialog1(this);
    if (file.isEmpty())
        return;
    const QFileInfo fi(file);
    // The addition goes in front of the suffix. For day.csv, 7 characters less 3 for the suffix
    // and 1 for the dot leave day, which becomes day_분석자료.csv. A name without a suffix just gets
    // the addition at its end.
    const QString second = fi.suffix().isEmpty()
                               ? file + u"_분석자료"_s
                               : file.left(file.size() - fi.suffix().size() - 1) + u"_분석자료."_s + fi.suffix();
    QString error;
    if (!Grid_SaveToCsv(*in_b_gr->model(), file, {}, &error) || !Grid_SaveToCsv(*in_c_gr->model(), second, {}, &error))
        MessageBox::info(this, error);
}

// Deletes batches at their source for a range of days, which is possible for the two database
// links alone. Nothing is removed until the user has accepted the dialog and then answered yes to
// the question naming plant and days.
void TFQCC_0017_01::SpeedButton9Click()
{
    const QString link = ChulhaData_Label->text();
    if (link != u"SQL"_s && link != u"INTERBASE"_s) {
        MessageBox::info(this, u"Tarvo ERP, 영업출하 시스템만 지원됩니다. 관리자에게 문의 바랍니다."_s);
        return;
    }
    TFQCC_0017_01_DEL dlg(this);
    const QDate day = QDate::fromString(condition(u"출하일자"_s).trimmed(), u"yyyy-MM-dd"_s);
    // The dialog starts with the shown day at both ends of the range, or with today if the
    // condition row holds no valid date.
    dlg.DTP_ChulHaDate1->setDate(day.isValid() ? day : QDate::currentDate());
    dlg.DTP_ChulHaDate2->setDate(day.isValid() ? day : QDate::currentDate());
    if (ExecDialog(&dlg) != QDialog::Accepted)
        return;
    // Derived in the same way as for loading, so the deletion uses the same plant key as the
    // batches on view.
    const QString plant = erpdb::batchKeys(condition(u"출하일자"_s), condition(u"BP"_s)).plant;
    const QString from = dlg.DTP_ChulHaDate1->date().toString(u"yyyyMMdd"_s);
    const QString to = dlg.DTP_ChulHaDate2->date().toString(u"yyyyMMdd"_s);
    // Only the condition row's plant goes; the question says which batches.
    const QString question = u"B/P %1 %2 ~ %3 B/P 재료량을 영구 삭제하시겠습니까?"_s.arg(
        plant, dlg.DTP_ChulHaDate1->date().toString(u"yyyy-MM-dd"_s),
        dlg.DTP_ChulHaDate2->date().toString(u"yyyy-MM-dd"_s));
    if (MessageBox::askYesNo(this, question, u"경고"_s) != MessageBox::Yes)
        return;
    guarded([&] {
        TERPSetData* dm = TERPSetData::instance();
        if (link == u"SQL"_s) {
            if (!dm->Erp_DataBase)
                dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
            if (!dm->Erp_DataBase)
                throw qcdb::DbError(u"ERP 데이타베이스에 연결할 수 없습니다."_s);
            sourceBatches_Delete(*dm->Erp_DataBase, false, plant, from, to);
        } else {
            sourceBatches_Delete(dm->Zemo_DataBase.db(), true, plant, from, to);
        }
    });
    // Also runs after a failed deletion, so the grid is read again from the source in either case.
    Data_Load();
}
