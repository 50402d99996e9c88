/*
 * Lets the laboratory edit the mix values of one day's truck loads in a grid on the ERP database.
 * Query_Master holds the rows with their read and typed values, DBGrid1 shows them, and the
 * RecordForm base treats the day as one record that it loads, compares and saves through the
 * overrides here. A day travels from the date picker through showDay and Record_Load to
 * recordFetch, which opens the rows. m_shownDay and m_shownSort remember what is on screen, so
 * that a refused change can be put back. Leaving a day goes through changeDay, which deals with
 * unsaved edits before anything is replaced.
 */
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_BEAHAPDATA.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/ErpStoredCheck.h"
#include "shipping/erpgrid/FieldSettings.h"
#include "shipping/erpgrid/PlanMixGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/core/DailyMix.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace shipping;

namespace {

// Serves as the window title and is also passed with each load, save and choice of the grid's
// field settings, so those calls have to keep using the same text.
const QString kDailyMixCaption = QStringLiteral("배차일일배합자료");

// ownListGrid must equal the name given to dayRecordList in the constructor. The base's tool bar
// is off because the form builds its own tool row.
RecordFormDef dailyMixDef()
{
    RecordFormDef d;
    d.programId = QStringLiteral("QCC_0001_03_ERP_BEAHAPDATA");
    d.ownListGrid = QStringLiteral("DailyMixDay_gr");
    d.toolBar = false;
    return d;
}

// Built once on first use and kept for the whole run, so the reference handed to the base
// constructor stays valid.
const RecordFormDef& dailyMixFormDef()
{
    static const RecordFormDef d = dailyMixDef();
    return d;
}

// The pointers refer to string literals, which live as long as the program; they are UTF-8 and go
// through fromUtf8 before use.
struct GridColumn
{
    const char* field;
    const char* title; // empty: the field's label
    int width;
    bool readOnly;
};

// The grid's columns in order; the mix, the ratios and the solids columns are typed into.
const QList<GridColumn>& gridColumns()
{
    // clang-format off
    static const QList<GridColumn> cols = {
        {"순번", "", 40, true},
        {"현장순번", "", 56, true},
        {"BP", "", 28, true},
        {"차량코드", "", 56, true},
        {"출발시", "", 48, true},
        {"예정번호", "예정No", 48, true},
        {"거래처명", "", 120, true},
        {"납품처명", "", 120, true},
        {"규격명", "", 80, true},
        {"WB", "", 48, false},
        {"WC", "", 48, false},
        {"SA", "", 48, false},
        {"설계번호", "", 90, true},
        {"제품코드", "", 56, true},
        {"설계코드", "", 56, true},
        {"C1", "시멘트1", 56, false},
        {"C2", "시멘트2", 56, false},
        {"C3", "시멘트3", 56, false},
        {"W1", "물", 48, false},
        {"W2", "회수수", 48, false},
        {"S1", "", 48, false},
        {"S2", "", 48, false},
        {"S3", "", 48, false},
        {"G1", "25G", 48, false},
        {"G2", "40G", 48, false},
        {"G3", "20G", 48, false},
        {"G4", "13G", 48, false},
        {"B1", "혼화재1", 56, false},
        {"B2", "혼화재2", 56, false},
        {"B3", "혼화재3", 56, false},
        {"AD1", "", 48, false},
        {"AD2", "", 48, false},
        {"AD3", "", 48, false},
        {"AD4", "", 48, false},
        {"AD5", "", 48, false},
        {"AD6", "", 48, false},
        {"슬러지농도", "", 70, false},
        {"회수수비율", "", 70, false},
        {"고형분율", "", 60, false},
        {"고형분율보정기준", "고형분율(%)보정기준", 110, false},
        {"시멘트종류1", "", 90, true},
        {"시멘트종류2", "", 90, true},
        {"혼화재료1", "", 90, true},
        {"혼화재료2", "", 90, true},
        {"혼화제명", "", 90, true},
        {"콘크리트구분", "", 90, true},
        {"공기량기준", "", 70, true},
    };
    // clang-format on
    return cols;
}

// The tables whose declared columns give the read fields their types and sizes.
const QStringList kReadTables{"배차관리_일일배합표", "배차관리",  "거래처등록", "납품처등록", "제품등록",
                              "출하예정표",          "혼화제구분"};

} // namespace

// The hooks let the base call back into this form for a day handed over, for loading a day and for
// its database. No data is read here; formSetup does that once the widgets and the page exist.
TFQCC_0001_03_ERP_BEAHAPDATA::TFQCC_0001_03_ERP_BEAHAPDATA(QWidget* parent) : RecordForm(dailyMixFormDef(), parent)
{
    setObjectName(QStringLiteral("TFQCC_0001_03_ERP_BEAHAPDATA"));
    hooks.dayHandedOver = [this] { return dayHandedOver(); };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return erp(); };
    // A save stops at a changed row another user (another lab, the ERP itself) stored other values in meanwhile.
    hooks.stored = [this](const QString&) {
        // Only an open query is asked for its pending changes; a closed one counts as having none,
        // which leaves nothing to check.
        return erpgrid::storedOverChanges([this]() -> qcdb::QcDatabase& { return erp(); }, dailyMixCheck(),
                                          Query_Master->isOpen() ? Query_Master->pendingChanges()
                                                                 : QList<erpgrid::RowChange>{});
    };
    setWindowTitle(kDailyMixCaption);

    formParts::ToolRow tools(this);
    tools.label(QStringLiteral("출하일자"));
    DTP_ChulHaDate = tools.add(planMixDatePicker(this));
    tools.label(QStringLiteral("정렬기준"));
    SortCbo = tools.add(new QComboBox);
    SortCbo->setObjectName(QStringLiteral("SortCbo"));
    // Filled before the signals are connected further down, so adding the first entry does not set
    // off a reload.
    SortCbo->addItems(dailyMixSorts());
    tools.label(QStringLiteral("코드기준"));
    CodeKijunCombo = tools.add(new QComboBox);
    CodeKijunCombo->setObjectName(QStringLiteral("CodeKijunCombo"));
    CodeKijunCombo->addItems({QStringLiteral("설계코드"), QStringLiteral("제품코드")});
    Btn_OrdLoad = tools.button("Btn_OrdLoad", QStringLiteral("자료가져오기"));
    Btn_Save = tools.button("Btn_Save", QStringLiteral("저장"));
    SpeedButton1 = tools.button("SpeedButton1", QStringLiteral("닫기"));
    tools.stretch();
    bodyLayout()->addWidget(tools.widget());

    Query_Master = new erpgrid::ErpRows(this);
    Query_Master->setObjectName(QStringLiteral("Query_Master"));
    {
        // The fields' labels and formats, kept by every open of the day.
        QList<erpgrid::ErpField> fields;
        // These three fields get their type and a label with a slash; the grid leaves their title
        // empty and so shows the label.
        for (const auto& [name, label] : {std::pair{"WC", "W/C"}, std::pair{"WB", "W/B"}, std::pair{"SA", "S/a"}}) {
            erpgrid::ErpField f;
            f.name = QString::fromUtf8(name);
            f.type = erpgrid::FieldType::Float;
            f.label = QString::fromUtf8(label);
            fields << f;
        }
        for (const char* name : {"슬러지농도", "회수수비율", "고형분율", "고형분율보정기준"}) {
            erpgrid::ErpField f;
            f.name = QString::fromUtf8(name);
            f.type = erpgrid::FieldType::Float;
            f.displayFormat = QStringLiteral("0.0##");
            fields << f;
        }
        Query_Master->setFields(fields);
    }
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRows(Query_Master);
    // Routes the grid's key presses through eventFilter, which holds back the key that would
    // delete a row.
    DBGrid1->installEventFilter(this);
    bodyLayout()->addWidget(DBGrid1, 1);
    layOutGrid();

    N1 = planMixFieldChooserAction(DBGrid1);

    m_dayList = dayRecordList(QStringLiteral("DailyMixDay_gr"));

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Only configured here. formSetup starts it after the first load, so no tick can come before a
    // day has been shown.
    Timer->setInterval(60000);

    connect(DTP_ChulHaDate, &QDateEdit::dateChanged, this, [this] { DTP_ChulHaDateChange(); });
    connect(SortCbo, &QComboBox::currentIndexChanged, this, [this] { SortCboChange(); });
    connect(Btn_OrdLoad, &QPushButton::clicked, this, [this] { Btn_OrdLoadClick(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { saveAsked(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    // The form has a single page: pageSave writes its rows, and pageSaved reports afterwards which
    // of them were not found.
    setPages({RecordPage{{QStringLiteral("DBGrid1")}, [this] { return pageSave(); }, [this] { pageSaved(); }}});
}

TFQCC_0001_03_ERP_BEAHAPDATA::~TFQCC_0001_03_ERP_BEAHAPDATA() = default;

qcdb::QcDatabase& TFQCC_0001_03_ERP_BEAHAPDATA::erp()
{
    return TERPSetData::erp();
}

// The text form of the picker's date, used as the key of a day throughout; the same format turns
// it back into a date.
QString TFQCC_0001_03_ERP_BEAHAPDATA::chulHaDate() const
{
    return DTP_ChulHaDate->date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The order of gridColumns() is the order on screen. An empty title is passed on as it is, which
// leaves the heading to the field's label.
void TFQCC_0001_03_ERP_BEAHAPDATA::layOutGrid()
{
    erpgrid::ErpColumns columns;
    for (const GridColumn& c : gridColumns()) {
        erpgrid::ErpColumn col;
        col.fieldName = QString::fromUtf8(c.field);
        col.title = QString::fromUtf8(c.title);
        col.width = c.width;
        col.readOnly = c.readOnly;
        columns << col;
    }
    DBGrid1->setColumns(columns);
}

// The ERP database is selected before anything reads from it, and m_slots is read before the user
// can ask for a rebuild that needs it. A failure skips the remaining steps of the guarded block,
// but the timer starts all the same.
void TFQCC_0001_03_ERP_BEAHAPDATA::formSetup()
{
    guarded([this] {
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        // The transfer variant's list is the same at every site (no plant rule applies to it).
        m_slots = Bom_SymbolList2(erp(), QStringLiteral("레미콘"), QString(), QString(), MixSlotOptions());
        QString day = DTP_ChulHaDate->date().toString(QStringLiteral("yyyy-MM-dd"));
        // At the first showing m_shownDay is still empty, so the picker's own date counts as
        // handed over, whether an opener set it or not.
        if (!dayHandedOver().isEmpty())
            day = dayHandedOver();
        loadDay(day);
        fieldSettings(false);
    });
    Timer->start();
}

void TFQCC_0001_03_ERP_BEAHAPDATA::fieldSettings(bool save)
{
    planMixFieldSettings(kDailyMixCaption, DBGrid1, save);
}

// The cell editor is closed into the row first and the row is posted after it; the other way
// round, the text still being typed would miss the post.
void TFQCC_0001_03_ERP_BEAHAPDATA::commitEdits()
{
    if (DBGrid1->isEditing())
        DBGrid1->commitEdit();
    if (Query_Master->isOpen())
        Query_Master->post();
}

// Compares the picker with the day on screen: equal days give an empty string, a different one
// gives the picker's day.
QString TFQCC_0001_03_ERP_BEAHAPDATA::dayHandedOver() const
{
    // The plan editor hands its day over in the date picker.
    const QString day = chulHaDate();
    return day != m_shownDay ? day : QString();
}

void TFQCC_0001_03_ERP_BEAHAPDATA::loadDay(const QString& day)
{
    {
        // Without the blocker the picker's signal would run DTP_ChulHaDateChange and start a
        // second load of the day that showDay is about to load.
        const QSignalBlocker quiet(DTP_ChulHaDate);
        DTP_ChulHaDate->setDate(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")));
    }
    showDay(day);
}

// The day and sort are noted only after Record_Load has returned, so an exception leaves them
// describing the previous day. The sort is kept to let SortCboChange see a real change and undo a
// refused one.
void TFQCC_0001_03_ERP_BEAHAPDATA::showDay(const QString& day)
{
    m_dayList->model()->setCellText(0, 1, day);
    Record_Load(day);
    m_shownDay = day;
    m_shownSort = SortCbo->currentText();
}

// Takes the day from the picker and the sort from its box, so both have to be settled before the
// call.
void TFQCC_0001_03_ERP_BEAHAPDATA::reload()
{
    showDay(chulHaDate());
}

// The rows themselves go into Query_Master as a side effect; the returned set only tells the base
// whether the day exists. It holds one row with the day as IN_CD when there are loads, and no row
// for an empty day.
qcdb::RowSet TFQCC_0001_03_ERP_BEAHAPDATA::recordFetch(const QString& day)
{
    qcdb::QcDatabase& db = erp();
    dailyMixEnsureCodeBasis(db);
    const qcdb::BoundSql q = dailyMixDayQuery(db, {MyBuMunCode, MySubsiteCd, day}, SortCbo->currentText());
    Query_Master->open(db, {q.sql, q.binds, kReadTables});
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("IN_CD")};
    if (Query_Master->rowCount() > 0)
        rs.rows.append(QVariantList{day});
    return rs;
}

// An open cell editor is dropped before its rows are closed, so that it has nothing left to write
// back to them.
void TFQCC_0001_03_ERP_BEAHAPDATA::recordClear()
{
    if (DBGrid1->isEditing())
        DBGrid1->cancelEdit();
    Query_Master->close();
    m_missing.clear();
}

void TFQCC_0001_03_ERP_BEAHAPDATA::recordShow(const qcdb::RowSet&)
{
    // The basis the day's rows were built on.
    const bool product = Query_Master->text(0, QStringLiteral("코드기준")) == QStringLiteral("제품코드");
    CodeKijunCombo->setCurrentIndex(product ? 1 : 0);
    Query_Master->first();
}

QStringList TFQCC_0001_03_ERP_BEAHAPDATA::recordState(int) const
{
    // What a save would change: the typed columns that differ from what was read (nothing for a day as it was read,
    // also when an edit was typed back to the value read).
    QStringList out;
    // The quick way out for an untouched day, which saves walking through all rows.
    if (!Query_Master->isOpen() || !Query_Master->hasPendingChanges())
        return out;
    for (int r = 0; r < Query_Master->rowCount(); ++r) {
        if (Query_Master->rowStatus(r) == erpgrid::ErpRows::RowStatus::Unchanged)
            continue;
        for (const QString& c : dailyMixEditableColumns()) {
            // A column the query did not deliver has a negative index and is passed over. A
            // changed cell becomes an entry such as 2:C1=350 for row 2, column C1, new text 350.
            const int f = Query_Master->fieldIndex(c);
            if (f >= 0 && Query_Master->value(r, f) != Query_Master->oldValue(r, f))
                out << QStringLiteral("%1:%2=%3").arg(r).arg(c, Query_Master->text(r, f));
        }
    }
    return out;
}

// Writes the changed rows and turns a DbError into a "not run" result that carries its text, so
// the exception does not reach the base.
SaveResult TFQCC_0001_03_ERP_BEAHAPDATA::pageSave()
{
    try {
        // Only the statement for modified rows is filled; the other two stay empty, as rows are
        // neither added to nor deleted from this grid.
        const erpgrid::RowStatements statements{erpgrid::RowStatement::parse(dailyMixModifyStatement()), {}, {}};
        const QStringList names{QStringLiteral("순번")};
        // Taken before applyChanges, because the indexes in out.missing refer to this list and a
        // stored row is no longer pending afterwards. The column 순번 supplies the name by which a
        // missing row is reported.
        const QList<erpgrid::RowChange> pending = Query_Master->pendingChanges(names);
        const erpgrid::ApplyOutcome out = Query_Master->applyChanges(erp(), statements, {}, names);
        // A row deleted meanwhile (the day imported again elsewhere) keeps its change; it is named once stored.
        m_missing.clear();
        for (int i : out.missing)
            if (i >= 0 && i < pending.size())
                m_missing << pending[i].name;
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
    return SaveResult::saved();
}

// Lists the rows that the save found no stored row for, joined as in "3, 7". m_missing is rebuilt
// by each save and emptied by recordClear, so no older names appear.
void TFQCC_0001_03_ERP_BEAHAPDATA::pageSaved()
{
    if (!m_missing.isEmpty())
        MessageBox::info(this, QStringLiteral("%1: 일일배합자료에 없는 행입니다. 저장되지 않았습니다.")
                                   .arg(m_missing.join(QStringLiteral(", "))));
}

void TFQCC_0001_03_ERP_BEAHAPDATA::saveAsked()
{
    // Has to come before isModified(), or a value still in the cell editor would not be seen and
    // the reload below would discard it.
    commitEdits();
    if (!isModified()) {
        // With nothing to save the button acts as a refresh. The row number is remembered because
        // recordShow moves to the first row; if the list has become shorter, say row 7 of now 5
        // rows, the cursor stays at the top.
        const int row = Query_Master->currentRow();
        guarded([&] { reload(); });
        if (row >= 0 && row < Query_Master->rowCount())
            Query_Master->setCurrentRow(row);
        return;
    }
    // Cancel writes nothing and keeps the edits on screen: the button is no place to throw typed values away.
    if (MessageBox::show(this, QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까"), QStringLiteral("자료저장"),
                         MessageBox::Buttons::OkCancel, MessageBox::Ok) != MessageBox::Ok)
        return;
    Btn_SaveClick();
}

// A date set from code to the day already shown ends at the check below, so only a real change
// reaches changeDay.
void TFQCC_0001_03_ERP_BEAHAPDATA::DTP_ChulHaDateChange()
{
    // Before the form is shown the picker only takes the day that showing it opens (the opener's day).
    const QString day = chulHaDate();
    if (m_shownDay.isEmpty() || day == m_shownDay)
        return;
    // changeDay runs the load only once unsaved edits have been dealt with, and false means that
    // the day did not change.
    if (!changeDay([&] { guarded([&] { showDay(day); }); })) {
        // Cancel, or a save that failed: the picker goes back to the day shown.
        const QSignalBlocker quiet(DTP_ChulHaDate);
        DTP_ChulHaDate->setDate(QDate::fromString(m_shownDay, QStringLiteral("yyyy-MM-dd")));
    }
}

// The order is part of the day's query, so a new one needs a full reload and is treated like a
// change of day, unsaved edits included. When that is refused, the box returns to the order on
// screen without raising its signal.
void TFQCC_0001_03_ERP_BEAHAPDATA::SortCboChange()
{
    if (m_shownDay.isEmpty() || SortCbo->currentText() == m_shownSort)
        return;
    if (!changeDay([&] { guarded([&] { reload(); }); })) {
        const QSignalBlocker quiet(SortCbo);
        SortCbo->setCurrentText(m_shownSort);
    }
}

void TFQCC_0001_03_ERP_BEAHAPDATA::TimerTimer()
{
    // Other clients' changes come in every minute, but never over the user's own edits (nor while one is typed).
    if (!isVisible() || DBGrid1->isEditing() || isModified() || Query_Master->state() == erpgrid::ErpRows::State::Edit)
        return;
    // Kept by number, so a row inserted above by another client leaves the cursor on a
    // neighbouring load.
    const int row = Query_Master->currentRow();
    guarded([&] { reload(); });
    if (row >= 0 && row < Query_Master->rowCount())
        Query_Master->setCurrentRow(row);
}

// Replaces the day's stored rows with newly imported ones after a confirmation. The warnings wait
// until changeDay has returned, so they appear over the rebuilt day and not in the middle of the
// load.
void TFQCC_0001_03_ERP_BEAHAPDATA::Btn_OrdLoadClick()
{
    if (MessageBox::askYesNo(this, QStringLiteral("기존에 일일배합자료를 삭제하고 다시 가져오시겠습니까?"),
                             QStringLiteral("경고")) != MessageBox::Yes)
        return;
    // Edits of the day are asked about first (the rebuild replaces the rows they were made on).
    int missing = 0;
    QStringList emptyMixes;
    const bool done = changeDay([&] {
        guarded([&] {
            const QString day = chulHaDate();
            dailyMixEnsureCodeBasis(erp());
            // Uses the code basis chosen in the box and the slots read in formSetup. The result
            // and emptyMixes are collected outside the closure, because they are needed after it
            // has ended.
            missing = dailyMixRebuildDay(erp(), {MyBuMunCode, MySubsiteCd, day}, m_slots, CodeKijunCombo->currentText(),
                                         &emptyMixes);
            // Reads the day back at once, since the rows on screen are those from before the
            // rebuild.
            showDay(day);
        });
    });
    if (done && missing > 0)
        MessageBox::show(this, QStringLiteral("시방배합표에 등록안된 설계코드가 있습니다. 확인하세요!"),
                         QStringLiteral("경고"), MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
    if (done && !emptyMixes.isEmpty())
        MessageBox::show(this, dailyMixEmptyMixesMessage(emptyMixes), QStringLiteral("경고"), MessageBox::Buttons::Ok,
                         0, MessageBox::Icon::Warning);
}

void TFQCC_0001_03_ERP_BEAHAPDATA::N1Click()
{
    guarded([this] { planMixChooseFields(kDailyMixCaption, DBGrid1); });
}

// The base decides first whether the form may close. When it refuses, the timer keeps running and
// the settings are not written; once it agrees, a failure to write them does not stop the closing.
bool TFQCC_0001_03_ERP_BEAHAPDATA::closeQuery()
{
    if (!RecordForm::closeQuery())
        return false;
    Timer->stop();
    guarded([this] { fieldSettings(true); });
    return true;
}

// Returning true swallows the key before the grid sees it. Only Delete together with Ctrl is
// caught; Delete alone and all other keys go on to the base.
bool TFQCC_0001_03_ERP_BEAHAPDATA::eventFilter(QObject* watched, QEvent* event)
{
    // Rows are never deleted from the grid.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return RecordForm::eventFilter(watched, event);
}
