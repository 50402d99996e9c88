/*
 * Edits the shipment plan of one day: a one-row header grid names the day, and the grid below
 * holds its rows. A day passes through loadDay and ChulhacrDay_Load, which switches the connection
 * to that year's file, sets m_day and has the base load the record. m_read keeps the editable
 * values as read, keyed by DISPLAYNO; comparing the grid with it drives the row marks, the unsaved
 * state and the rows savePlan writes. The connection is shared and may be on another year by then,
 * so work on the open day's file goes through dayFile().
 */
#include "shipping/erpplan/PAS_QCC_0001_01.h"

#include "framework/DateCalendar.h"
#include "framework/DialogSave.h"
#include "framework/ErpStandInNote.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/core/PopQuery.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "shipping/erpplan/TFPOPUP_GDB.h"
#include "shipping/erpplan/YearFileSwitch.h"
#include "shipping/erpplan/core/ChulhacrDay.h"
#include "shipping/erpplan/core/PlanDayGrids.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kZemoAlias = QStringLiteral("ZEMOGDB");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A function-local static is built on the first call and lives until the program ends, so the
// reference handed to the base stays valid.
const RecordFormDef& salesPlanDef()
{
    static const RecordFormDef d = [] {
        RecordFormDef def;
        def.programId = QStringLiteral("QCC_0001_01");
        // The day is the record, shown in the header grid: the base lists nothing; its tool bar saves and closes.
        def.ownListGrid = QStringLiteral("a_gr");
        return def;
    }();
    return d;
}

// Both the comparison with m_read and the saving take their columns from here, so what counts as a
// change and what is written cannot drift apart. The order matters too, as the values are compared
// by position.
QStringList editableColumns()
{
    QStringList out;
    for (const shipping::ChulhacrColumn& c : shipping::Chulhacr_Columns())
        if (c.editable)
            out << QString::fromLatin1(c.name);
    return out;
}

} // namespace

TFQCC_0001_01::TFQCC_0001_01(QWidget* parent) : RecordForm(salesPlanDef(), parent)
{
    setObjectName(QStringLiteral("FQCC_0001_01"));
    hooks.dayHandedOver = [this] { return dayHandedOver(); };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };
    // Given as dayFile() rather than zemo(), so that the connection is brought back to the open
    // day's year before it is used.
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return dayFile(); };
    setWindowTitle(QStringLiteral("영업출하예정표"));
    registerFieldLookups();

    // The base's tool bar with its save and close; nothing here prints or adds records.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{Btn_Add, Btn_Print1, Btn_Print2, Btn_cfg, SpeedButton1})
        b->setVisible(false);
    SpeedButton3 = addToolButton(QStringLiteral("SpeedButton3"), QStringLiteral("배차현황"));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });

    auto* top = new QHBoxLayout;
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    top->addWidget(a_gr);
    auto* basis = new QLabel(QStringLiteral("혼합재적용기준"), this);
    top->addWidget(basis);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The index is what counts: 0, the SetNo basis, is what b_grCellChanged tests for, and the
    // stored setting is loaded as an index as well. Keep the order.
    ComboBox1->addItems({QStringLiteral("SetNo기준"), QStringLiteral("규격No기준")});
    // Not changed by hand here; the basis comes from the stored setting in formSetup or from the
    // blend dialog.
    ComboBox1->setEnabled(false);
    top->addWidget(ComboBox1);
    top->addStretch(1);
    Temp_SerkeDt_Label = new QLabel(QStringLiteral("qc예정일"), this);
    Temp_SerkeDt_Label->setObjectName(QStringLiteral("Temp_SerkeDt_Label"));
    // Invisible, but it carries the day between forms: formSetup and dayHandedOver read its text.
    // A text without "-", such as the initial one, means that no day was handed over.
    Temp_SerkeDt_Label->setVisible(false);
    addErpStandInNote(this, bodyLayout(), bodyLayout()->indexOf(Shader1) + 1);
    bodyLayout()->addLayout(top);
    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    bodyLayout()->addWidget(b_gr, 1);
    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);

    HeaderGrid_Setup();
    DayGrid_Setup();

    // The page covers b_gr alone. savePlan does the writing; planSaved then takes over what was
    // written as the new state to compare with.
    setPages({RecordPage{{QStringLiteral("b_gr")}, [this] { return savePlan(); }, [this] { planSaved(); }}});

    // The header names are internal column names, not shown titles, so the calendar opens for the
    // date cell and for no other.
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        if (a_gr->model()->columnHeaders().value(col) == QStringLiteral("ORD_DT"))
            PCalendar1->openAt(a_gr, col, row);
    });
    connect(b_gr, &QcGrid::ellipsisClicked, this,
            [this](int col, int row) { guarded([&] { b_grEllipsClick(col, row); }); });
    connect(b_gr, &QcGrid::cellChanged, this,
            [this](int col, int row) { guarded([&] { b_grCellChanged(col, row); }); });
    // A load fills every cell: its rows are marked once, when it is done.
    connect(b_gr->model(), &QcGridModel::cellsChanged, this, [this] {
        if (!isLoading())
            markRows();
    });
    // Another day is asked about first: the day's unsaved rows are saved, dropped, or the day stays.
    PCalendar1->setDayGuard([this](const QString&) {
        // A value still in an open cell editor is not in the grid yet; without this step
        // isModified() would miss it and the edit could be lost with the day.
        commitEdits();
        DayEdits edits;
        edits.modified = [this] { return isModified(); };
        edits.save = [this] {
            QString status;
            Record_Save(status);
            // Any other status means the save did not go through, and dayChangeAllowed learns that
            // from the false returned.
            return status == QStringLiteral("성공");
        };
        return dayChangeAllowed(this, edits);
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) { guarded([&] { loadDay(day); }); });
    // A month's days are marked in that year's file; a year without one says so and keeps the marks. The rows shown
    // are written into their own year's file all the same (dayFile switches back).
    PCalendar1->setMonthGuard([this](const QString& month) { return shipping::switchYearFile(this, month.left(4)); });
}

TFQCC_0001_01::~TFQCC_0001_01() = default;

// There is no title row here: row 0 is the data row, which is why the day's text and its changed
// mark use row 0. Columns 0 and 3 have width 0, and the other two take 80 + 100 = 180 of the fixed
// 190.
void TFQCC_0001_01::HeaderGrid_Setup()
{
    QcGridModel& g = *a_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(4);
    g.setRowCount(1);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColumnHeaders({QString(), QStringLiteral("일자"), QStringLiteral("ORD_DT"), QStringLiteral("부문코드")});
    g.setCellText(1, 0, QStringLiteral("일자"));
    g.setColWidth(0, 0);
    g.setColWidth(1, 80);
    g.setColWidth(2, 100);
    g.setColWidth(3, 0);
    g.endUpdate();
    a_gr->fitHeightToRows();
    a_gr->setFixedWidth(190);
    FieldBehaviour::install(a_gr, shipping::planDayHeader_Layout(), this);
}

// Column 0 is a narrow fixed column without a name, so plan column i sits in grid column i + 1.
// recordShow fills the cells with the same shift; the other methods find columns by name.
void TFQCC_0001_01::DayGrid_Setup()
{
    QcGridModel& g = *b_gr->model();
    const QList<shipping::ChulhacrColumn>& cols = shipping::Chulhacr_Columns();
    QStringList names{QString()};
    for (const shipping::ChulhacrColumn& c : cols)
        names << QString::fromLatin1(c.name);
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(names.size());
    // The header and one empty row, the same shape recordClear goes back to.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(names);
    g.setColWidth(0, 20);
    for (int i = 0; i < cols.size(); ++i) {
        g.setCellText(i + 1, 0, QString::fromUtf8(cols[i].title));
        g.setAlignment(i + 1, 0, Qt::AlignCenter);
        g.setColWidth(i + 1, cols[i].width);
    }
    g.endUpdate();
    // The widths are kept so that the concrete class and air content can be hidden and shown again.
    Grid_SaveColWidths(g);
    b_gr->setEnabled(false); // until a day's rows are read

    // A cell is typed only in a row of the plan while a day is open.
    auto rows = std::make_shared<const GridLayout>(shipping::chulhacrRows_Layout([this] { return !m_day.isEmpty(); }));
    FieldBehaviour::install(b_gr, *rows, this, rows);
}

// Returns the connection in whatever year it is now; callers that need the open day's year use
// dayFile(). It throws DbError when there is no data module or no connection, so a returned
// reference belongs to a connected database.
qcdb::QcDatabase& TFQCC_0001_01::zemo() const
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->Zemo_DataBase.connected())
        throw qcdb::DbError(QStringLiteral("데이타를 열수 없습니다."));
    return dm->Zemo_DataBase.db();
}

qcdb::QcDatabase& TFQCC_0001_01::dayFile() const
{
    // The shipping program's connection is shared: the calendar's months and the dispatch status switch its year too.
    TERPSetData* dm = TERPSetData::instance();
    // Looked up afresh on every call, because the data source in the alias tells which year is
    // open at this moment and other screens may have changed it.
    const QString dataSource =
        qcdb::connectionValue(qcdb::DbAliasFile(TERPSetData::aliasFilePath()).connection(kZemoAlias), "Data Source");
    const qcdb::YearFile file = qcdb::yearFilePath(dataSource, m_day.left(4));
    // No switch is made when the connection is up and already on the file of m_day's year:
    // "2024-03-05" gives "2024", and the path for it is compared with the current one. A missing
    // data module falls through to zemo(), which throws.
    if (dm && !(dm->Zemo_DataBase.connected() && file.ok && file.path == dataSource.trimmed())) {
        QString message;
        // A failed switch has to throw. Returning the connection anyway would let the day's rows
        // be written into another year's file.
        if (!dm->SetDataPath(m_day.left(4), dm->Zemo_DataBase, QStringLiteral("확인"), &message))
            throw qcdb::DbError(message.isEmpty() ? QStringLiteral("데이타를 열수 없습니다.") : message);
    }
    return zemo();
}

QString TFQCC_0001_01::honJeryoCfg() const
{
    const QString connection = qcdb::DbAliasFile(TERPSetData::aliasFilePath()).connection(kZemoAlias);
    return shipping::honJeryoCfgPath(qcdb::connectionValue(connection, "Data Source"), IniPath);
}

QString TFQCC_0001_01::orderDay() const
{
    return Grid_GetCellByCol(*a_gr->model(), QStringLiteral("ORD_DT"), 0);
}

void TFQCC_0001_01::setOrderDay(const QString& day)
{
    Grid_SetCellByCol(*a_gr->model(), QStringLiteral("ORD_DT"), 0, day);
}

// The setting for the blend basis is loaded before the day, so that the basis is in place when
// rows can be edited. The day is the one handed over in the label, or today when its text has no
// "-".
void TFQCC_0001_01::formSetup()
{
    ComboBox1->setCurrentIndex(shipping::honJeryoCfg_Load(honJeryoCfg()));
    PCalendar1->hide();
    // The marks use zemo() and not dayFile(): the month shown may lie in another year than the
    // open day, and the month guard has just switched the connection to it.
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return zemo(); },
                              CalendarMarkSource{QStringLiteral("CHULHACR"), QStringLiteral("CREATEDAY"), {}});
    const QString handed = Temp_SerkeDt_Label->text();
    const QString day = handed.contains(u'-') ? handed : QDate::currentDate().toString(kDateFormat);
    setOrderDay(day);
    loadDay(day);
}

// The day to read now, or an empty text for none. A newly handed day comes first; otherwise the
// open day is named again, provided nothing in it is unsaved.
QString TFQCC_0001_01::dayHandedOver() const
{
    const QString handed = Temp_SerkeDt_Label->text();
    if (handed.contains(u'-') && handed != m_day)
        return handed;
    // Back on the tab, a day without unsaved rows is read again: the shipping program may have planned more since.
    return isModified() || m_day.isEmpty() ? QString() : m_day;
}

// The header and the label are updated after the load has succeeded. On failure m_day is
// unchanged, so the header goes back to the day whose rows are still shown.
void TFQCC_0001_01::loadDay(const QString& day)
{
    if (!ChulhacrDay_Load(day)) {
        // The rows shown are still those of their day; before any day was read, the day asked for stays named.
        if (!m_day.isEmpty())
            setOrderDay(m_day);
        return;
    }
    setOrderDay(day);
    // With the label equal to m_day, dayHandedOver no longer takes it for a new day.
    Temp_SerkeDt_Label->setText(day);
    ChulhacrMonth_MarkDays(day.left(7));
}

// False means that nothing was loaded and m_day still names the earlier day; loadDay relies on
// that to restore the header.
bool TFQCC_0001_01::ChulhacrDay_Load(const QString& day)
{
    if (!BdeAlias_Exists(kZemoAlias)) {
        MessageBox::info(this, QStringLiteral("출하관리 프로그램이 없습니다. 출하자료를 가져올수 없습니다."));
        return false;
    }
    if (!shipping::switchYearFile(this, day.left(4)))
        return false; // the rows shown stay: they are still saved into their own year's file (dayFile)
    // Set after the switch and before the load: a refused switch must leave the old day in force,
    // and from here on dayFile() and the row layout go by the new one.
    m_day = day;
    Record_Load(day);
    return true;
}

void TFQCC_0001_01::ChulhacrMonth_MarkDays(const QString& month)
{
    PCalendar1->markMonth(month);
}

// Reads from the connection as it stands; ChulhacrDay_Load has put it on the day's year before it
// calls Record_Load.
qcdb::RowSet TFQCC_0001_01::recordFetch(const QString& day)
{
    return shipping::Chulhacr_ReadDay(zemo(), day);
}

void TFQCC_0001_01::recordClear()
{
    QcGridModel& g = *b_gr->model();
    g.beginUpdate();
    // Going down to the header first drops the old rows with their contents; the second call then
    // adds a fresh empty row. Setting 2 directly would keep the first data row.
    g.setRowCount(1);
    g.setRowCount(2);
    g.endUpdate();
    b_gr->setEnabled(false);
    a_gr->model()->setChangedMark(0, false);
    // recordShow only adds to this map, so the keys of the former day have to leave it here.
    m_read.clear();
    m_unwritten.clear();
}

void TFQCC_0001_01::setConcreteClassShown(bool shown)
{
    QcGridModel& g = *b_gr->model();
    for (const char* name : {"CON_GB", "AIR_GM"})
        Grid_ShowColumn(g, Grid_ColByName(g, QString::fromLatin1(name)), shown);
}

// A year's file may lack the concrete class. Whether it has one is decided from the columns of the
// result, and the two columns concerned are shown or hidden before the rows are filled in.
void TFQCC_0001_01::recordShow(const qcdb::RowSet& rs)
{
    m_concreteClass = rs.indexOf(QStringLiteral("CON_GB")) >= 0;
    setConcreteClassShown(m_concreteClass);
    QcGridModel& g = *b_gr->model();
    const QList<shipping::ChulhacrColumn>& cols = shipping::Chulhacr_Columns();
    g.beginUpdate();
    g.setRowCount(1 + rs.size());
    for (int i = 0; i < rs.size(); ++i) {
        for (int c = 0; c < cols.size(); ++c) {
            const QString name = QString::fromLatin1(cols[c].name);
            // The optional columns are not asked of a result that does not have them; their cells
            // are left as they are.
            if (!m_concreteClass && shipping::Chulhacr_IsOptional(name))
                continue;
            g.setCellText(c + 1, i + 1, rs.text(i, name));
        }
    }
    g.endUpdate();
    // The values are taken back from the grid and not from the result, so both sides of the later
    // comparison have gone through the same cells and an untouched row cannot look changed.
    for (int r = 1; r < g.rowCount(); ++r)
        m_read.insert(Grid_GetCellByCol(g, QStringLiteral("DISPLAYNO"), r).trimmed(), editedValues(r));
    b_gr->setEnabled(true);
    markRows();
}

QStringList TFQCC_0001_01::editedValues(int row) const
{
    QStringList out;
    for (const QString& c : editableColumns())
        out << Grid_GetCellByCol(*b_gr->model(), c, row);
    return out;
}

// Compares against the values read instead of noting edits, so typing a value and then the old one
// again leaves the row unchanged. A row without DISPLAYNO is never reported, as it has no key to
// save under; a key missing from m_read counts as changed, since its stored list is empty.
QList<int> TFQCC_0001_01::changedDayRows() const
{
    QList<int> out;
    const QcGridModel& g = *b_gr->model();
    for (int r = 1; r < g.rowCount(); ++r) {
        const QString no = Grid_GetCellByCol(g, QStringLiteral("DISPLAYNO"), r).trimmed();
        if (!no.isEmpty() && editedValues(r) != m_read.value(no))
            out << r;
    }
    return out;
}

// Also marks the single header row when at least one plan row differs, so the day as a whole shows
// as unsaved.
void TFQCC_0001_01::markRows()
{
    QcGridModel& g = *b_gr->model();
    const QList<int> changed = changedDayRows();
    for (int r = 1; r < g.rowCount(); ++r)
        g.setChangedMark(r, changed.contains(r));
    a_gr->model()->setChangedMark(0, !changed.isEmpty());
}

QStringList TFQCC_0001_01::recordState(int) const
{
    // The rows that differ from what was read: what the page would write, and what makes the day unsaved.
    QStringList out;
    // Key and values in one text: DISPLAYNO 7 with the values A and B gives "7|A|B". An unchanged
    // day gives an empty list.
    for (int r : changedDayRows())
        out << Grid_GetCellByCol(*b_gr->model(), QStringLiteral("DISPLAYNO"), r).trimmed() + u'|' +
                   editedValues(r).join(u'|');
    return out;
}

void TFQCC_0001_01::commitEdits()
{
    a_gr->commitEdit();
    b_gr->commitEdit();
}

// Writes the rows that differ from m_read and no others, under their trimmed DISPLAYNO. A database
// error is turned into a result for the base with its text and does not leave this method.
SaveResult TFQCC_0001_01::savePlan()
{
    const QcGridModel& g = *b_gr->model();
    QList<shipping::ChulhacrRow> rows;
    for (int r : changedDayRows()) {
        shipping::ChulhacrRow row;
        row.insert(QStringLiteral("DISPLAYNO"), Grid_GetCellByCol(g, QStringLiteral("DISPLAYNO"), r).trimmed());
        for (const QString& c : editableColumns())
            row.insert(c, Grid_GetCellByCol(g, c, r));
        rows << row;
    }
    try {
        // Inside the try, because dayFile() itself throws when the year's file cannot be opened,
        // and that has to end as a failed save too.
        qcdb::QcDatabase& db = dayFile();
        const shipping::ChulhacrSaveOutcome out =
            shipping::Chulhacr_SaveRows(db, m_day, shipping::Chulhacr_HasConcreteClass(db), rows);
        m_unwritten.clear();
        // Rows whose key was not found are remembered with the values last read. planSaved
        // overwrites m_read for every row, and this copy is what restoreUnwritten puts back.
        for (const QString& no : out.missing)
            m_unwritten.insert(no, m_read.value(no));
        return SaveResult::saved();
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
}

void TFQCC_0001_01::planSaved()
{
    const QcGridModel& g = *b_gr->model();
    // What was written is what the rows now hold. A row whose key is gone keeps its change: it counts as written only
    // until the base has taken the saved state, then it is unsaved again.
    for (int r = 1; r < g.rowCount(); ++r) {
        const QString no = Grid_GetCellByCol(g, QStringLiteral("DISPLAYNO"), r).trimmed();
        if (!no.isEmpty())
            m_read.insert(no, editedValues(r));
    }
    if (!m_unwritten.isEmpty()) {
        QStringList nos = m_unwritten.keys();
        // Sorted as numbers, so that 9 comes before 10; as texts "10" would come first.
        std::sort(nos.begin(), nos.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        MessageBox::info(this, QStringLiteral("출하예정표에 없는 예정No입니다. 저장되지 않았습니다.\n예정No: ") +
                                   nos.join(QStringLiteral(", ")));
        // A zero timer runs once control is back in the event loop, after the current save has
        // returned. Restoring directly here would make the rows unsaved before the base has taken
        // the saved state.
        QTimer::singleShot(0, this, [this] { restoreUnwritten(); });
    }
    markRows();
    ChulhacrMonth_MarkDays(m_day.left(7));
}

void TFQCC_0001_01::restoreUnwritten()
{
    // With the old values back in m_read, these rows differ from it again and a later save tries
    // them once more.
    for (auto it = m_unwritten.cbegin(); it != m_unwritten.cend(); ++it)
        m_read.insert(it.key(), it.value());
    m_unwritten.clear();
    emit b_gr->model()->cellsChanged(0, 0); // the base compares the day again, and the rows' marks follow
}

void TFQCC_0001_01::setCell(const char* column, int row, const QString& value)
{
    Grid_SetCellByCol(*b_gr->model(), QString::fromLatin1(column), row, value);
}

// Typing a set number fills in its blend, but only on the SetNo basis (index 0). An empty number
// or one without a blend leaves the blend cells as they are. The two cells written here are not
// SETMARKNUM, so a change signal they raise ends at the first test.
void TFQCC_0001_01::b_grCellChanged(int col, int row)
{
    QcGridModel& g = *b_gr->model();
    if (g.columnHeaders().value(col) != QStringLiteral("SETMARKNUM") || ComboBox1->currentIndex() != 0)
        return;
    const QString setNo = g.cellText(col, row).trimmed();
    if (setNo.isEmpty())
        return;
    if (const auto blend = shipping::HonJeryo_ForSetNo(dayFile(), setNo)) {
        setCell("HONJERYO1", row, blend->honjeryo1);
        setCell("HONJERYO2", row, blend->honjeryo2);
    }
}

// Three ways to choose a value: blend and cement come from a pick list that fills two cells at
// once, while concrete class and air content use a field lookup that fills the clicked cell. The
// header row and rows without DISPLAYNO are ignored.
void TFQCC_0001_01::b_grEllipsClick(int col, int row)
{
    QcGridModel& g = *b_gr->model();
    const QString column = g.columnHeaders().value(col);
    if (row < 1 || Grid_GetCellByCol(g, QStringLiteral("DISPLAYNO"), row).trimmed().isEmpty())
        return;
    const bool blend = column == QStringLiteral("HONJERYO1") || column == QStringLiteral("HONJERYO2");
    const bool cement = column == QStringLiteral("CIMENT1") || column == QStringLiteral("CIMENT2");
    if (blend || cement) {
        const shipping::PickList list =
            blend ? shipping::HonJeryo_PickList(dayFile()) : shipping::Ciment_PickList(dayFile());
        if (list.rows.isEmpty()) {
            MessageBox::info(this, list.emptyMessage);
            return;
        }
        TFPOPUP_GDB dialog(this);
        copyContextTo(&dialog);
        dialog.showList(list);
        if (blend) {
            dialog.Hint = QStringLiteral("혼합재관리대장");
            dialog.ComboBox1->setCurrentIndex(shipping::honJeryoCfg_Load(honJeryoCfg()));
        } else {
            dialog.Panel1->setVisible(false);
        }
        // The blend's choice of 혼합재 is kept for the next day as the dialog closes with a row chosen.
        const int result = dialogSave::execSavingOnClose(&dialog, [&](int closed) {
            if (!blend || closed != QDialog::Accepted || dialog.chosenRow() < 0 ||
                shipping::honJeryoCfg_Save(honJeryoCfg(), dialog.ComboBox1->currentIndex()))
                return QString();
            return dialogSave::fileNotSaved(honJeryoCfg());
        });
        // Accepting without a chosen row counts as cancelling, because the index is used on the
        // list below.
        if (result != QDialog::Accepted || dialog.chosenRow() < 0)
            return;
        const int chosen = dialog.chosenRow();
        if (blend) {
            // The form takes over the basis used in the dialog, so a set number typed afterwards
            // is treated by the same rule.
            ComboBox1->setCurrentIndex(dialog.ComboBox1->currentIndex());
            setCell("HONJERYO1", row, list.cell(chosen, QStringLiteral("HONJERYO1")));
            setCell("HONJERYO2", row, list.cell(chosen, QStringLiteral("HONJERYO2")));
        } else {
            setCell("CIMENT1", row, list.cell(chosen, QStringLiteral("CIMENT1")));
            setCell("CIMENT2", row, list.cell(chosen, QStringLiteral("CIMENT2")));
        }
        return;
    }
    if (column != QStringLiteral("CON_GB") && column != QStringLiteral("AIR_GM"))
        return;
    const bool concrete = column == QStringLiteral("CON_GB");
    FieldLookup lookup =
        popLookup(concrete ? QStringLiteral("콘크리트구분") : QStringLiteral("공기량기준"), column, {{column, column}});
    if (!concrete)
        lookup.entry = QStringLiteral("출력안함");
    // Without a value taken, the cursor stays on the cell.
    if (!fieldLookups::runAt(this, b_gr, col, row, GridKind::Rows, lookup))
        return;
    // Moves down the same column so that the next row can be filled in turn; on the last row the
    // cursor stays.
    if (row + 1 < g.rowCount())
        g.setCurrentCell(col, row + 1);
}

void TFQCC_0001_01::SpeedButton3Click()
{
    const QString id = QStringLiteral("QCC_0001_03_ZEMO_BEACHALIST");
    const QString module = QStringLiteral("PVX");
    // A dispatch screen that is already open is brought forward as it is; the year is not switched
    // and the day is not handed over again.
    if (ProgramForm_Activate(id, module))
        return;
    if (!shipping::switchYearFile(this, orderDay().left(4)))
        return;
    auto* form = new TFQCC_0001_03_ZEMO_BEACHALIST;
    // The day travels as the hint of the new form's grid model, so it is set before the form is
    // hosted.
    form->in_t_gr->model()->setHint(orderDay());
    form->MyProgramId = id;
    form->MyProgCd = id;
    form->MyTitle = QStringLiteral("배차현황");
    form->MyModuleCd = module;
    form->MyProductCd = QStringLiteral("1-52P");
    form->MyBuMunCode = MyBuMunCode;
    form->MySubsiteCd = MySubsiteCd;
    form->MySubsiteNm = MySubsiteNm;
    form->MyExeId.clear();
    // The form is created without a parent. If the host does not take it, nobody else owns it and
    // it is deleted here.
    if (!ProgramForm_Host(form, form->MyTitle))
        delete form;
}
