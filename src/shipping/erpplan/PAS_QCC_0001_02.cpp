/*
 * Shows the plan rows of one day from the site's ERP and writes back those whose compared cells
 * were changed. loadDay puts the day into a_gr, where orderDay finds it again, and starts the
 * load: recordFetch parks the rows in m_pending, recordShow moves them to b_gr and m_read. Grid
 * row r belongs to m_read[r - 1], and the marks, the save and the check against other users'
 * changes rest on that pairing. pageSave leaves the plan numbers that matched nothing in
 * m_missing, which pageSaved and recordState then use to keep those rows unsaved. m_shape must be
 * known before the grid is laid out or a day is read.
 */
#include "shipping/erpplan/PAS_QCC_0001_02.h"

#include "framework/DateCalendar.h"
#include "framework/ErpStandInNote.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "framework/records/FieldBehaviour.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/DesignCodePanel.h"
#include "shipping/erpgrid/ErpStoredCheck.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_BEAHAPDATA.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_GOHYUNGBUN.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_YEJUNG_BEAHAPDATA.h"
#include "shipping/erpplan/PlanCellPickers.h"
#include "shipping/erpplan/core/DesignCodeOptions.h"
#include "shipping/erpplan/core/PlanCellRules.h"
#include "shipping/erpplan/core/PlanDayGrids.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace shipping;

namespace {

// The number has blue in its high byte: 14548991 is 0xDDFFFF, so blue is 0xDD = 221 and green and
// red are 255.
const QColor kEditable(255, 255, 221); // 14548991, the editable cells of the plan editors

// The base's tool bar is switched off because the constructor builds its own row of buttons. The
// list grid's name must match the one given to dayRecordList there.
RecordFormDef makeErpPlanDef()
{
    RecordFormDef d;
    d.programId = QStringLiteral("QCC_0001_02");
    d.ownListGrid = QStringLiteral("PlanDay_gr");
    d.toolBar = false;
    return d;
}

// Built on the first call and kept for the life of the program, so the reference handed to the
// base constructor stays valid for later forms too.
const RecordFormDef& erpPlanFormDef()
{
    static const RecordFormDef d = makeErpPlanDef();
    return d;
}

// A name is matched against the column names of ErpPlan_Columns, the caption goes into the header
// row, and a width of 0 keeps a column out of sight while its cells can still be read by name.
struct PlanColumn
{
    const char* name;
    const char* caption;
    int width;
};

// Widths and captions of the plan grid; the keys of the write-back travel in columns nobody sees.
const QList<PlanColumn>& planColumns()
{
    // The order here does not set the order on screen, which comes from m_columns. A column of
    // m_columns without an entry here gets no caption or width in layOutPlanGrid.
    static const QList<PlanColumn> cols = {
        {"체크", "체크", 0},
        {"예정번호", "예정No", 60},
        {"관민구분", "관민구분", 60},
        {"거래처명", "거래처명", 153},
        {"납품처명", "납품처명", 143},
        {"설계번호", "설계번호", 102},
        {"설계코드", "설계코드", 60},
        {"제품코드", "제품코드", 60},
        {"규격명", "규격명", 92},
        {"예정량", "예정량", 74},
        {"출하량", "출하량", 74},
        {"콘크리트구분", "콘크리트구분", 110},
        {"공기량기준", "공기량기준", 90},
        {"염화물량", "염화물량", 90},
        {"혼화재료1", "혼화재료1", 140},
        {"혼화재료2", "혼화재료2", 140},
        {"시멘트종류1", "시멘트종류1", 140},
        {"시멘트종류2", "시멘트종류2", 140},
        {"혼화제명", "혼화제명", 72},
        {"배합출력", "표시", 32},
        {"회수수적용", "회수수", 32},
        {"첫차시간", "첫차시간", 74},
        {"현장명", "현장명", 200},
        {"지시번호", "지시번호", 140},
        {"예정량초과", "예정량초과", 0},
        {"성명", "성명", 0},
        {"현장전화", "현장전화", 140},
        {"부문코드", "", 0},
        {"제품구분코드", "", 0},
        {"혼화제코드", "", 0},
    };
    return cols;
}

// The columns layOutPlanGrid narrows to width 0 when the ERP's shape has no concrete class.
bool isConcreteClassColumn(const QString& c)
{
    return c == QStringLiteral("콘크리트구분") || c == QStringLiteral("공기량기준") || c == QStringLiteral("염화물량");
}

// The columns a save writes besides the editable ones: the admixture's code follows its picked name.
QStringList comparedColumns()
{
    // The order must be the same on each call, since rowDiffers pairs these names with the values
    // of rowValues by index. With the name swapped for its code, a row counts as changed when the
    // admixture's code differs, not when its shown name does.
    QStringList cols = ErpPlan_EditableColumns();
    cols.removeAll(QStringLiteral("혼화제명"));
    cols << QStringLiteral("혼화제코드");
    return cols;
}

} // namespace

TFQCC_0001_02::TFQCC_0001_02(QWidget* parent) : RecordForm(erpPlanFormDef(), parent)
{
    setObjectName(QStringLiteral("TFQCC_0001_02"));
    hooks.dayHandedOver = [this] { return dayHandedOver(); };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return erp(); };
    // A save stops at a changed row another user (another lab, the ERP itself) stored other values in meanwhile.
    hooks.stored = [this](const QString&) {
        // The rows go in as they were read, not as edited, so that what the ERP holds now can be
        // compared with what the user started from.
        QList<ErpPlanRow> read;
        for (int row : changedPlanRows())
            read << m_read[row - 1];
        return erpgrid::storedOverChanges(!read.isEmpty(),
                                          [&] { return ErpPlan_ChangedMeanwhile(erp(), orderDay(), m_shape, read); });
    };

    formParts::ToolRow tools(this);
    QWidget* bar = tools.widget();
    auto button = [&](const char* name, const char* caption) { return tools.button(name, QString::fromUtf8(caption)); };
    Btn_Save = button("Btn_Save", "저장");
    SpeedButton3 = button("SpeedButton3", "배차현황");
    SpeedButton5 = button("SpeedButton5", "예정배합표");
    SpeedButton1 = button("SpeedButton1", "납품서배합자료");
    SpeedButton2 = button("SpeedButton2", "고형분율자료");
    SpeedButton4 = button("SpeedButton4", "지정사항");
    // Hidden until formSetup has asked the ERP whether it has the daily mix table.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{SpeedButton5, SpeedButton1, SpeedButton2, SpeedButton4})
        b->setVisible(false);
    SpeedButton6 = button("SpeedButton6", "설계번호일괄복사");
    Btn_Close = button("Btn_Close", "닫기");
    const DesignCodePanel designCode = designCodePanel(bar);
    SerkeCodeNoEdit = designCode.digit;
    SerkeCodeNoCombo = designCode.rule;
    tools.add(designCode.panel);
    tools.stretch();
    // The starting text has no '-', which is how formSetup and dayHandedOver tell that no day has
    // been handed over yet.
    Temp_SerkeDt_Label = new QLabel(QStringLiteral("qc예정일"), bar);
    Temp_SerkeDt_Label->setObjectName(QStringLiteral("Temp_SerkeDt_Label"));
    Temp_SerkeDt_Label->setVisible(false);
    bodyLayout()->addWidget(bar);
    addErpStandInNote(this, bodyLayout(), bodyLayout()->indexOf(bar) + 1);

    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    {
        // One row without a fixed header: the column headers serve as names for lookups such as
        // ORD_DT, and the visible caption is ordinary text in cell (1, 0).
        QcGridModel& a = *a_gr->model();
        a.setColCount(4);
        a.setRowCount(1);
        a.setFixedRows(0);
        a.setFixedCols(0);
        a.setColumnHeaders({QString(), QStringLiteral("일자"), QStringLiteral("ORD_DT"), QStringLiteral("부문코드")});
        a.setColWidth(0, 0);
        a.setColWidth(1, 80);
        a.setColWidth(2, 100);
        a.setColWidth(3, 0);
        a.setCellText(1, 0, QStringLiteral("일자"));
        a.setCellColor(2, 0, kEditable);
        a.setEditor(2, 0, GridEditor::EllipsisReadOnly);
        a.setCurrentCell(2, 0);
        FieldBehaviour::install(a_gr, shipping::planDayHeader_Layout(), this);
        a_gr->setFixedHeight(25);
    }
    bodyLayout()->addWidget(a_gr);

    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    bodyLayout()->addWidget(b_gr, 1);

    // A second place that holds the day; loadDay keeps it in step with ORD_DT.
    m_dayList = dayRecordList(QStringLiteral("PlanDay_gr"));

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    // The connection is passed as a call, so it is looked up when marks are read and not fixed at
    // construction.
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return erp(); },
                              {QStringLiteral("출하예정표뷰"),
                               QStringLiteral("출하예정일"),
                               {{QStringLiteral("제품명"), QStringLiteral("레미콘")}}});
    // A day chosen while the day holds unsaved edits goes through the base's one question; Cancel and a failed save
    // keep the calendar open on the old day.
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    // Another month shown is marked on the site's ERP, chosen again first.
    PCalendar1->setMonthGuard([this](const QString&) {
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        // The month change itself is not refused; the guard serves to select the site beforehand.
        return true;
    });
    // The label is set along with the grid's day. If it kept an earlier day, dayHandedOver would
    // see a difference from orderDay and report that old day as newly handed over.
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) {
        guarded([&] {
            Temp_SerkeDt_Label->setText(day);
            loadDay(day);
        });
    });
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        if (a_gr->model()->columnHeaders().value(col) == QStringLiteral("ORD_DT"))
            PCalendar1->openAt(a_gr, col, row);
    });

    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(b_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { b_grEllipsClick(col, row); });
    // The rule is stored as soon as it is chosen, apart from the plan's save. An index of -1 means
    // the box has no selection and is not written.
    connect(SerkeCodeNoCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && TERPSetData::instance())
            guarded([&] { designCodeRule_Write(TERPSetData::instance()->erpAliasName(), index); });
    });
    // textEdited comes from typing and not from setText, so filling the box in formSetup does not
    // write the digit back.
    connect(SerkeCodeNoEdit, &QLineEdit::textEdited, this, [this](const QString& digit) {
        if (TERPSetData::instance())
            guarded([&] { designCodeDigit_Write(TERPSetData::instance()->erpAliasName(), digit); });
    });

    // The cell rules: what may be typed where, and what a typed value sets off in its row.
    FieldBehaviour::install(b_gr, shipping::erpPlanRows_Layout(), this);
    // A design code left in its cell is normalised there.
    b_gr->model()->cellChanging.add([this](int oldCol, int oldRow, int, int) {
        // Row 0 is the header and is left alone. The cell is rewritten only when the normalised
        // code differs from its text, and the move to the next cell goes on either way.
        QcGridModel& b = *b_gr->model();
        if (oldRow >= 1 && b.columnHeaders().value(oldCol) == QStringLiteral("설계코드")) {
            const QString text = b.cellText(oldCol, oldRow);
            if (!text.isEmpty() && normaliseDesignCode(text) != text)
                b.setCellText(oldCol, oldRow, normaliseDesignCode(text));
        }
        return true;
    });
    // Runs the rule for a typed design code on a copy of the row, then writes the other fields the
    // rule changed. An emptied cell passes without the rule.
    b_gr->cellValidate.add([this](int col, int row, QString& value) {
        const QString column = b_gr->model()->columnHeaders().value(col);
        if (column != QStringLiteral("설계코드") || value.trimmed().isEmpty())
            return true;
        guarded([&] {
            PlanRow r = planRowAt(row);
            const CellEditResult res = planCellTyped(erp(), planContext(), r, column, value);
            value = r.designCode;
            // With the cell's present text put back into the copy, setPlanRowAt finds no
            // difference in this column and leaves it to the grid, which stores the adjusted
            // value.
            r.designCode = b_gr->model()->cellText(col, row); // the grid writes the value itself
            setPlanRowAt(row, r);
            if (!res.warning.isEmpty())
                MessageBox::show(this, res.warning, QStringLiteral("경고"), MessageBox::Buttons::Ok, 0,
                                 MessageBox::Icon::Warning);
        });
        // The value is accepted even after a warning; the message informs and does not refuse the
        // entry.
        return true;
    });

    // Each row's changed mark follows whether its written columns differ from what the ERP holds.
    connect(b_gr->model(), &QcGridModel::cellsChanged, this, [this](int, int row) { markRow(row); });

    // The two calls belong together: pageSave fills m_missing and pageSaved reads it to decide
    // which rows now count as stored.
    setPages({RecordPage{{QStringLiteral("b_gr")}, [this] { return pageSave(); }, [this] { pageSaved(); }}});
}

TFQCC_0001_02::~TFQCC_0001_02() = default;

// The connection belongs to TERPSetData and is not owned by this form. Which site it points at is
// chosen with SetErp_Database, hence the calls to that before marking days or opening other forms.
qcdb::QcDatabase& TFQCC_0001_02::erp()
{
    return TERPSetData::erp();
}

// The day has no member of its own; the ORD_DT cell is the one place it is read from, so loadDay
// must set it before anything asks for it.
QString TFQCC_0001_02::orderDay() const
{
    return Grid_GetCellByCol(*a_gr->model(), QStringLiteral("ORD_DT"), 0);
}

// The order matters: the site is selected first, its shape is read from that ERP, the shape
// decides the grid's columns, and the day is loaded last into the finished grid.
void TFQCC_0001_02::formSetup()
{
    guarded([this] {
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        m_shape = ErpPlan_Shape(erp());
        // The mix data of the loads, the planned mix table and the solids readings belong to an ERP that keeps the
        // mix of each load.
        const bool dailyMix = ErpTable_ExistsOn(erp(), QStringLiteral("dbo.배차관리_일일배합표"));
        for (QAbstractButton* b :
             std::initializer_list<QAbstractButton*>{SpeedButton5, SpeedButton1, SpeedButton2, SpeedButton4})
            b->setVisible(dailyMix);
        layOutPlanGrid();
        PCalendar1->hide();
        // Today is the default. A day handed over, such as 2024-05-17, replaces it because its
        // text contains a '-'.
        QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (Temp_SerkeDt_Label->text().contains('-'))
            day = Temp_SerkeDt_Label->text();
        if (TERPSetData* dm = TERPSetData::instance()) {
            const DesignCodeOptions o = designCodeOptions_Read(dm->erpAliasName());
            // Without the blocker on the combo, setting the index just read would fire
            // currentIndexChanged and write the same rule straight back.
            const QSignalBlocker q1(SerkeCodeNoEdit), q2(SerkeCodeNoCombo);
            SerkeCodeNoEdit->setText(o.digit);
            SerkeCodeNoCombo->setCurrentIndex(o.ruleIndex);
        }
        loadDay(day);
    });
}

// Column 0 is a narrow fixed column, so m_columns[i] sits in grid column i + 1. Code that turns an
// index of m_columns into a grid column has to add that one.
void TFQCC_0001_02::layOutPlanGrid()
{
    m_columns = ErpPlan_Columns(m_shape);
    QcGridModel& b = *b_gr->model();
    b.clear();
    b.setColCount(int(m_columns.size()) + 1);
    // The header plus one blank row, the same minimum recordClear and recordShow keep for a day
    // without plans.
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    b.options().editing = true;
    b.options().clickStartsEdit = true;
    b.options().defaultRowHeight = 21;
    QStringList headers{QString()};
    headers += m_columns;
    b.setColumnHeaders(headers);
    b.setColWidth(0, 20);
    for (int i = 0; i < m_columns.size(); ++i) {
        const int col = i + 1;
        for (const PlanColumn& pc : planColumns()) {
            if (QString::fromUtf8(pc.name) != m_columns[i])
                continue;
            b.setCellText(col, 0, QString::fromUtf8(pc.caption));
            int width = pc.width;
            // The column keeps its place and its name, so lookups by name still find it; just its
            // width goes.
            if (isConcreteClassColumn(m_columns[i]) && !m_shape.concreteClass)
                width = 0;
            b.setColWidth(col, width);
        }
        // The columns a save writes are the page's saved cells: the base compares them with what was read.
        if (comparedColumns().contains(m_columns[i]))
            b.setCellTag(col, 0, 100);
    }
}

// Put together anew for each use, so a rule or digit changed in the tool row applies to the next
// code typed, picked or copied.
PlanContext TFQCC_0001_02::planContext() const
{
    PlanContext c;
    c.buMunCode = MyBuMunCode;
    c.siteCode = MySubsiteCd;
    c.positionRule = SerkeCodeNoCombo->currentIndex();
    c.positionDigit = SerkeCodeNoEdit->text();
    return c;
}

// Copies the row's cells by column name into a PlanRow, which the rules and pickers can change
// without touching the grid until setPlanRowAt writes it back.
PlanRow TFQCC_0001_02::planRowAt(int row) const
{
    PlanRow r;
    for (const PlanRowField& f : planRowFields())
        setPlanRowValue(r, QString::fromUtf8(f.column),
                        Grid_GetCellByCol(*b_gr->model(), QString::fromUtf8(f.column), row));
    return r;
}

// Writes just the cells that differ, so columns a rule left as they were cause no change signals.
void TFQCC_0001_02::setPlanRowAt(int row, const PlanRow& r)
{
    for (const PlanRowField& f : planRowFields()) {
        const QString c = QString::fromUtf8(f.column);
        if (Grid_GetCellByCol(*b_gr->model(), c, row) != planRowValue(r, c))
            Grid_SetCellByCol(*b_gr->model(), c, row, planRowValue(r, c));
    }
}

// Text in an open editor is not in the model yet; comparing or saving before this would miss what
// was typed last.
void TFQCC_0001_02::commitEdits()
{
    if (a_gr->isEditing())
        a_gr->commitEdit();
    if (b_gr && b_gr->isEditing())
        b_gr->commitEdit();
}

// The whole day counts as one record: 30 plan rows give a result of one row holding the day, and a
// day without plans gives none. The rows themselves wait in m_pending, so reading does not disturb
// the grid or m_read.
qcdb::RowSet TFQCC_0001_02::recordFetch(const QString& day)
{
    m_pending = ErpPlan_ReadDay(erp(), day, m_shape);
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("IN_CD")};
    if (!m_pending.isEmpty())
        rs.rows.append(QVariantList{day});
    return rs;
}

// An open editor is cancelled first, since its text belongs to the day being left. The grid stays
// disabled until recordShow, and with m_read empty changedPlanRows returns nothing to save.
void TFQCC_0001_02::recordClear()
{
    if (b_gr->isEditing())
        b_gr->cancelEdit();
    QcGridModel& b = *b_gr->model();
    b.setRowCount(2);
    b.clearNormalCells();
    b.clearChangedMarks();
    b_gr->setEnabled(false);
    m_read.clear();
    m_missing.clear();
}

void TFQCC_0001_02::recordShow(const qcdb::RowSet&)
{
    QcGridModel& b = *b_gr->model();
    // Five plans need six rows, header included; none still leaves the header and one blank row.
    b.setRowCount(std::max(2, int(m_pending.size()) + 1));
    for (int i = 0; i < m_pending.size(); ++i) {
        const ErpPlanRow& row = m_pending[i];
        for (int c = 0; c < m_columns.size(); ++c)
            if (row.contains(m_columns[c]))
                b.setCellText(c + 1, i + 1, row.value(m_columns[c]));
        const int check = int(m_columns.indexOf(QStringLiteral("체크"))) + 1;
        b.addCheckBox(check, i + 1, false);
    }
    b_gr->setEnabled(true);
    // Taken over after the cells are filled: while m_read is empty, as recordClear leaves it,
    // rowDiffers answers false and filling the grid marks no row as changed.
    m_read = m_pending;
    m_pending.clear();
}

QStringList TFQCC_0001_02::rowValues(int row) const
{
    QStringList out;
    for (const QString& c : comparedColumns())
        out << Grid_GetCellByCol(*b_gr->model(), c, row);
    return out;
}

// Compares cell by cell with m_read, so typing a value and then its original again makes the row
// unchanged. The header and the blank row of an empty day lie outside 1 to m_read.size() and count
// as unchanged.
bool TFQCC_0001_02::rowDiffers(int row) const
{
    if (row < 1 || row > m_read.size())
        return false;
    const QStringList cols = comparedColumns();
    const QStringList now = rowValues(row);
    for (int c = 0; c < cols.size(); ++c)
        if (m_read[row - 1].value(cols[c]) != now[c])
            return true;
    return false;
}

void TFQCC_0001_02::markRow(int row)
{
    QcGridModel& b = *b_gr->model();
    if (row < 1 || row >= b.rowCount())
        return;
    const bool differs = rowDiffers(row);
    // The viewport is repainted only when the mark flips, not on each changed cell of a row
    // already marked.
    if (b.changedMark(row) != differs) {
        b.setChangedMark(row, differs);
        b_gr->viewport()->update();
    }
}

// Returns grid row numbers, which start at 1; callers take 1 off to reach m_read.
QList<int> TFQCC_0001_02::changedPlanRows() const
{
    QList<int> out;
    for (int row = 1; row <= m_read.size(); ++row)
        if (rowDiffers(row))
            out << row;
    return out;
}

// For one call after a save with unmatched plan numbers, puts the read values into those rows,
// lets the base take its state, and puts the edits back. If A was read and B typed, the state
// holds A while the cell shows B again, so the row still counts as unsaved.
QStringList TFQCC_0001_02::recordState(int page) const
{
    if (!m_settleAsStored)
        return RecordForm::recordState(page);
    // Taken once the write is stored: a row whose plan number matched nothing in the ERP keeps its change, so what
    // counts as stored for it is what was read.
    auto* self = const_cast<TFQCC_0001_02*>(this);
    // Cleared at once so that the next call sees the cells as they are; left set, the edits of
    // those rows would stay hidden from the comparison.
    self->m_settleAsStored = false;
    QcGridModel& b = *b_gr->model();
    // Keyed by grid column and row, to restore the same cells after the base has read them.
    QHash<QPair<int, int>, QString> kept;
    for (int i = 0; i < m_read.size(); ++i) {
        if (!m_missing.contains(m_read[i].value(QStringLiteral("예정번호"))))
            continue;
        for (const QString& c : comparedColumns()) {
            const int col = Grid_ColByName(b, c);
            kept.insert({col, i + 1}, b.cellText(col, i + 1));
            b.setCellText(col, i + 1, m_read[i].value(c));
        }
    }
    const QStringList state = RecordForm::recordState(page);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        b.setCellText(it.key().first, it.key().second, it.value());
    return state;
}

// Sends the changed rows alone. Plan numbers without a match in the ERP do not make the save fail;
// they go to m_missing and are reported in pageSaved.
SaveResult TFQCC_0001_02::pageSave()
{
    QList<ErpPlanRow> rows;
    for (int row : changedPlanRows()) {
        // Starts from the row as read, so values that have no grid column are carried along, and
        // the cells are laid over it. The check box column is screen state and is left out.
        ErpPlanRow r = m_read[row - 1];
        for (const QString& c : m_columns)
            if (c != QStringLiteral("체크"))
                r.insert(c, Grid_GetCellByCol(*b_gr->model(), c, row));
        rows << r;
    }
    // A database error is returned as a save that did not run, with its text for the user.
    // pageSaved's work of moving m_read forward must not follow it, or the edits would look
    // stored.
    try {
        m_missing = ErpPlan_SaveRows(erp(), orderDay(), m_shape, rows).missing;
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
    return SaveResult::saved();
}

// Makes the saved cells the new basis for comparison. Rows in m_missing keep their old values in
// m_read and therefore stay marked as changed.
void TFQCC_0001_02::pageSaved()
{
    for (int i = 0; i < m_read.size(); ++i) {
        if (m_missing.contains(m_read[i].value(QStringLiteral("예정번호"))))
            continue;
        for (const QString& c : comparedColumns())
            m_read[i].insert(c, Grid_GetCellByCol(*b_gr->model(), c, i + 1));
    }
    // m_read changed here and not the cells, so no cellsChanged signal refreshes the marks; it has
    // to be done by hand.
    for (int row = 1; row <= m_read.size(); ++row)
        markRow(row);
    // Asks recordState for its special pass just when some row was not stored.
    m_settleAsStored = !m_missing.isEmpty();
    // The first seven characters are the month: 2024-05-17 gives 2024-05.
    guarded([this] { Calendar_MarkPlanDays(orderDay().left(7)); });
    if (!m_missing.isEmpty())
        MessageBox::info(this, QStringLiteral("예정번호 %1: ERP에 없는 예정입니다. 저장되지 않았습니다.")
                                   .arg(m_missing.join(QStringLiteral(", "))));
}

// Once loadDay has shown the day, the label equals orderDay and the answer is empty again, so one
// handover is not reported twice.
QString TFQCC_0001_02::dayHandedOver() const
{
    const QString day = Temp_SerkeDt_Label->text();
    return day.contains('-') && day != orderDay() ? day : QString();
}

// ORD_DT is set before the load because orderDay, and through it the save and the check for
// others' changes, must already name the day of the rows being read.
void TFQCC_0001_02::loadDay(const QString& day)
{
    Grid_SetCellByCol(*a_gr->model(), QStringLiteral("ORD_DT"), 0, day);
    m_dayList->model()->setCellText(0, 1, day);
    Calendar_MarkPlanDays(day.left(7));
    Plan_LoadDay(day);
}

void TFQCC_0001_02::Plan_LoadDay(const QString& day)
{
    // The day is the open record: an empty day opens none (nothing to compare, nothing to save).
    Record_Load(day);
}

// Coming back to the form refreshes the marks and, through Calendar_MarkPlanDays, selects this
// form's site again.
void TFQCC_0001_02::formActivated()
{
    Calendar_MarkPlanDays(orderDay().left(7));
}

void TFQCC_0001_02::Calendar_MarkPlanDays(const QString& month)
{
    if (TERPSetData* dm = TERPSetData::instance())
        dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
    PCalendar1->markMonth(month);
}

void TFQCC_0001_02::b_grEllipsClick(int col, int row)
{
    guarded([&] {
        PlanRow r = planRowAt(row);
        // The picker works on the copy r. No result means nothing was picked, and the grid is left
        // as it was.
        const std::optional<PickedCell> picked = runPlanCellPicker(this, b_gr, col, row, erp(), planContext(), r);
        if (!picked)
            return;
        // The fields that follow from the pick are written first and the picked cell last, so the
        // picker's own value is what remains there.
        setPlanRowAt(row, r);
        b_gr->model()->setCellText(col, row, picked->value);
    });
}

void TFQCC_0001_02::SpeedButton6Click()
{
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        const int row = b.currentRow();
        const int col = Grid_ColByName(b, QStringLiteral("설계번호"));
        // Nothing is copied from the header row, without a design number column, or on a day
        // without plans.
        if (row < 1 || col < 0 || m_read.isEmpty())
            return;
        // Moving to the design number and committing first makes a number still being typed the
        // one that is copied.
        b.setCurrentCell(col, row);
        commitEdits();
        const QString designNo = b.cellText(col, row);
        QList<PlanRow> rows;
        // The rows are worked on as copies in grid order, rows[r - 1] for grid row r. The grid is
        // written after copyDesignNumber returns, so an exception there leaves it untouched.
        for (int r = 1; r <= m_read.size(); ++r)
            rows << planRowAt(r);
        // The copied rows differ from what was read: the base counts them as unsaved edits of the day.
        copyDesignNumber(erp(), planContext(), rows, designNo);
        for (int r = 1; r <= rows.size(); ++r)
            setPlanRowAt(r, rows[r - 1]);
    });
}

void TFQCC_0001_02::SpeedButton3Click()
{
    guarded([this] {
        const QString id = QStringLiteral("QCC_0001_03_ERP_BEACHALIST");
        const QString module = QStringLiteral("PVX");
        // A form already open is brought forward and keeps the day it shows.
        if (ProgramForm_Activate(id, module))
            return;
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        auto* f = new TFQCC_0001_03_ERP_BEACHALIST;
        // The day travels as the hint of that form's in_t_gr and is set before the form is hosted.
        f->in_t_gr->model()->setHint(orderDay());
        f->MyBuMunCode = MyBuMunCode;
        f->MyProgramId = id;
        f->MyProgCd = id;
        f->MyTitle = QStringLiteral("배차현황");
        f->MyModuleCd = module;
        f->MySubsiteCd = MySubsiteCd;
        f->MySubsiteNm = MySubsiteNm;
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyExeId.clear();
        // A form that could not be hosted has no other owner yet and must be deleted here.
        if (!ProgramForm_Host(f, f->MyTitle))
            delete f;
    });
}

// Shared by the four buttons that open a form for the day shown. create runs only when the program
// is not open already, so no second copy is made.
void TFQCC_0001_02::openDayForm(const QString& programId, const QString& title,
                                const std::function<TFmProgram*()>& create)
{
    guarded([&] {
        const QString module = QStringLiteral("PVX");
        const QDate day = QDate::fromString(orderDay(), QStringLiteral("yyyy-MM-dd"));
        // The target is found by its object name; a form without such a date field, or a day that
        // does not parse, is left with its own date.
        const auto handOver = [&day](TFmProgram* f) {
            if (auto* picker = f->findChild<QDateEdit*>(QStringLiteral("DTP_ChulHaDate")); picker && day.isValid())
                picker->setDate(day);
        };
        // A form already open takes the day shown here; its own day question comes first.
        if (TFmProgram* open = ProgramForm_Activate(programId, module)) {
            handOver(open);
            return;
        }
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        TFmProgram* f = create();
        handOver(f);
        f->MyBuMunCode = MyBuMunCode;
        f->MyProgramId = programId;
        f->MyProgCd = programId;
        f->MyTitle = title;
        f->MyModuleCd = module;
        f->MySubsiteCd = MySubsiteCd;
        f->MySubsiteNm = MySubsiteNm;
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyExeId.clear();
        if (!ProgramForm_Host(f, f->MyTitle))
            delete f;
    });
}

// This button is visible only when formSetup found the daily mix table, as are the three whose
// handlers follow.
void TFQCC_0001_02::SpeedButton5Click()
{
    openDayForm(QStringLiteral("QCC_0001_03_ERP_YEJUNG_BEAHAPDATA"), QStringLiteral("예정배합표"),
                [] { return new TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA; });
}

void TFQCC_0001_02::SpeedButton1Click()
{
    openDayForm(QStringLiteral("QCC_0001_03_ERP_BEAHAPDATA"), QStringLiteral("납품서배합자료"),
                [] { return new TFQCC_0001_03_ERP_BEAHAPDATA; });
}

void TFQCC_0001_02::SpeedButton2Click()
{
    openDayForm(QStringLiteral("QCC_0001_03_ERP_GOHYUNGBUN"), QStringLiteral("고형분율자료"),
                [] { return new TFQCC_0001_03_ERP_GOHYUNGBUN; });
}

// Unlike the other three, this form is made from its class name, so its type need not be known
// here.
void TFQCC_0001_02::SpeedButton4Click()
{
    // The register's own form, made by the program's list of forms.
    openDayForm(QStringLiteral("QCC_0001_03_ERP_GIJUNGSAHANG"), QStringLiteral("지정사항"),
                [this] { return ProgramForm_Create(this, QStringLiteral("TFQCC_0001_03_ERP_GIJUNGSAHANG")); });
}
