/*
 * Edits one day's readings for one plant in a grid and writes them to the ERP. The chosen day and
 * plant are joined into one code, which Query_MasterActive loads as the record; recordFetch splits
 * that code to open Query_Master, and shownDay and shownPlant read it back from openCode. Edits
 * wait in Query_Master, whose pending changes feed the unsaved state, the check against values
 * stored meanwhile and the save alike. After a save, pageSaved reopens the rows, or names those
 * the ERP no longer holds.
 */
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_GOHYUNGBUN.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/ErpStoredCheck.h"
#include "shipping/erpgrid/PlanMixGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/core/SolidsEntries.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace shipping;
using erpgrid::ErpColumn;
using erpgrid::ErpRows;

namespace {

// Besides being the window title, this text is handed to the field settings and the field chooser,
// so both must go on getting the same string.
const QString kSolidsCaption = QStringLiteral("일일고형분및회수수등록");
const QString kNumberFormat = QStringLiteral("0.0##");

const RecordFormDef& solidsFormDef()
{
    // Built once on the first call. The list name is the one the constructor gives dayRecordList,
    // and the base's tool bar is off because the constructor lays out its own row of buttons.
    static const RecordFormDef d = [] {
        RecordFormDef r;
        r.programId = QStringLiteral("QCC_0001_03_ERP_GOHYUNGBUN");
        r.ownListGrid = QStringLiteral("SolidsDay_gr");
        r.toolBar = false;
        return r;
    }();
    return d;
}

// The grid's columns: the plant is shown only, the readings are typed (their titles in the entry colour).
erpgrid::ErpColumns solidsGridColumns()
{
    const auto entry = [](const char* field, const char* title, int width) {
        return ErpColumn{QString::fromUtf8(field), QString::fromUtf8(title), width, true, erpgrid::kEntryColor, false};
    };
    return {ErpColumn{QStringLiteral("BP"), QStringLiteral("BP"), 40, true, -1, true},
            entry("출발시", "시간", 60),
            entry("슬러지농도", "슬러지농도(%)", 100),
            entry("회수수비율", "회수수비율(%)", 100),
            entry("고형분율보정기준", "고형분율(%)보정기준", 130),
            entry("비고", "비고", 300)};
}

} // namespace

TFQCC_0001_03_ERP_GOHYUNGBUN::TFQCC_0001_03_ERP_GOHYUNGBUN(QWidget* parent) : RecordForm(solidsFormDef(), parent)
{
    setObjectName(QStringLiteral("TFQCC_0001_03_ERP_GOHYUNGBUN"));
    // The page lives in the ERP database, not in the form's own. The connection is asked for at
    // each call, since formSetup sets the ERP database only after construction.
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return erp(); };
    // A save stops at a changed row another user (another lab, the ERP itself) stored other values in meanwhile.
    hooks.stored = [this](const QString&) {
        // Closed rows hand over an empty list, so there is nothing to compare.
        return erpgrid::storedOverChanges([this]() -> qcdb::QcDatabase& { return erp(); }, solidsCheck(),
                                          Query_Master->isOpen() ? Query_Master->pendingChanges()
                                                                 : QList<erpgrid::RowChange>{});
    };
    hooks.add = [this] { addClick(); };
    hooks.remove = [this] { deleteClick(); };
    setWindowTitle(kSolidsCaption);

    formParts::ToolRow tools(this);
    tools.label(QStringLiteral("출하일자"));
    DTP_ChulHaDate = tools.add(planMixDatePicker(this));
    tools.label(QStringLiteral("배차구분"));
    BpCbo = tools.add(new QComboBox);
    BpCbo->setObjectName(QStringLiteral("BpCbo"));
    BpCbo->addItems(solidsPlantChoices());
    BpCbo->setCurrentIndex(0);
    tools.label(QStringLiteral("고형분율(%)보정기준"));
    Edit_GohyungBunKijun = tools.add(new QLineEdit(QStringLiteral("0")));
    Edit_GohyungBunKijun->setObjectName(QStringLiteral("Edit_GohyungBunKijun"));
    Edit_GohyungBunKijun->setFixedWidth(60);
    Btn_Add = tools.button("Btn_Add", QStringLiteral("신규등록"));
    Btn_Save = tools.button("Btn_Save", QStringLiteral("저장"));
    Btn_Delete = tools.button("Btn_Delete", QStringLiteral("삭제"));
    SpeedButton1 = tools.button("SpeedButton1", QStringLiteral("닫기"));
    tools.stretch();
    bodyLayout()->addWidget(tools.widget());

    Query_Master = new ErpRows(this);
    Query_Master->setObjectName(QStringLiteral("Query_Master"));
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setColumns(solidsGridColumns());
    DBGrid1->setRows(Query_Master);
    bodyLayout()->addWidget(DBGrid1, 1);
    N1 = planMixFieldChooserAction(DBGrid1);
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });

    m_dayList = dayRecordList(QStringLiteral("SolidsDay_gr"));

    // The time is typed as "HH:MM".
    DBGrid1->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        if (DBGrid1->columns().value(DBGrid1->columnIndex(col)).fieldName == QStringLiteral("출발시"))
            kind = GridEditor::Time;
    });
    DBGrid1->keyPressed.add([this](QChar& key) { DBGrid1KeyPress(key); });
    // Only "신규등록" adds a row: one that anything else starts is taken back at once.
    connect(Query_Master, &ErpRows::stateChanged, this, [this] {
        if (!m_newAllowed && Query_Master->state() == ErpRows::State::Insert)
            Query_Master->cancel();
    });

    // Connected after the first choices are set, so building the form triggers no load.
    connect(DTP_ChulHaDate, &QDateEdit::dateChanged, this, [this] { conditionChanged(); });
    connect(BpCbo, &QComboBox::currentIndexChanged, this, [this] { conditionChanged(); });
    connect(Btn_Add, &QPushButton::clicked, this, [this] { addClick(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });

    // The form's single page has index 0, the number deleteClick passes to savePages.
    setPages({RecordPage{{QStringLiteral("DBGrid1")}, [this] { return pageSave(); }, [this] { pageSaved(); }}});
}

TFQCC_0001_03_ERP_GOHYUNGBUN::~TFQCC_0001_03_ERP_GOHYUNGBUN()
{
    // Rows and grid are both children of the form and are deleted after this body. Detaching them
    // here keeps the grid from reaching rows that are already gone.
    DBGrid1->setRows(nullptr);
}

qcdb::QcDatabase& TFQCC_0001_03_ERP_GOHYUNGBUN::erp()
{
    return TERPSetData::erp();
}

QString TFQCC_0001_03_ERP_GOHYUNGBUN::chosenCode() const
{
    // For 1 May 2024 and plant letter A the code is "2024-05-01/A". It is split again at the
    // slash, so neither part may contain one.
    return DTP_ChulHaDate->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('/') +
           solidsPlantLetter(BpCbo->currentText());
}

QString TFQCC_0001_03_ERP_GOHYUNGBUN::shownDay() const
{
    // Taken from the loaded code and not from the date field, which already holds the new choice
    // while a change of day is still being decided. With no open code the result is empty.
    return openCode().section(QLatin1Char('/'), 0, 0);
}

QString TFQCC_0001_03_ERP_GOHYUNGBUN::shownPlant() const
{
    return openCode().section(QLatin1Char('/'), 1, 1);
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::formSetup()
{
    guarded([this] {
        // The ERP database has to be set before the two steps below, which both read through
        // erp().
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        Edit_GohyungBunKijun->setText(solidsBasis_Read(erp(), MyBuMunCode));
        Query_MasterActive();
        applyFieldSettings(false);
    });
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::Query_MasterActive()
{
    const QString code = chosenCode();
    // The one-row record list gets the code before the load, so that list and open record name the
    // same day and plant.
    m_dayList->model()->setCellText(0, 1, code);
    Record_Load(code);
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::conditionChanged()
{
    if (!isVisible() || chosenCode() == openCode())
        return;
    // Another day or plant: the one question about unwritten rows first; Cancel and a failed save keep what is shown.
    const bool moved = changeDay([this] { guarded([this] { Query_MasterActive(); }); });
    if (moved)
        return;
    // The fields already show the refused choice while the grid still holds the old rows, so they
    // are set back. Without the blockers each reset would call conditionChanged again.
    const QSignalBlocker b1(DTP_ChulHaDate), b2(BpCbo);
    DTP_ChulHaDate->setDate(QDate::fromString(shownDay(), QStringLiteral("yyyy-MM-dd")));
    // The code keeps just the plant's letter, so the choice is found by its beginning. No match
    // gives -1, which is raised to 0, the first choice.
    BpCbo->setCurrentIndex(std::max(0, BpCbo->findText(shownPlant(), Qt::MatchStartsWith)));
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::commitEdits()
{
    // The cell editor goes first: its text has to be in the row before the row is posted, or the
    // last typed value would be left out.
    if (DBGrid1->isEditing())
        DBGrid1->commitEdit();
    if (Query_Master->isOpen())
        Query_Master->post();
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::recordClear()
{
    // Here the open editor is dropped, not committed, and before the rows it belongs to are
    // closed. The missing names go too, as they refer to those rows.
    if (DBGrid1->isEditing())
        DBGrid1->cancelEdit();
    Query_Master->close();
    m_missing.clear();
}

// The readings go straight into Query_Master. What is returned is a single row carrying the code
// as IN_CD, so the record counts as found even on a day without readings.
qcdb::RowSet TFQCC_0001_03_ERP_GOHYUNGBUN::recordFetch(const QString& code)
{
    const SolidsDay day{MyBuMunCode, MySubsiteCd, code.section(QLatin1Char('/'), 0, 0),
                        code.section(QLatin1Char('/'), 1, 1)};
    // The day is open even without readings: "신규등록" adds its first.
    Query_Master->open(erp(), solidsQuery(day));
    Query_Master->setDisplayFormat(
        {QStringLiteral("슬러지농도"), QStringLiteral("회수수비율"), QStringLiteral("고형분율보정기준")},
        kNumberFormat);
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("IN_CD")};
    rs.rows.append(QVariantList{code});
    return rs;
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::recordShow(const qcdb::RowSet&)
{
    Query_Master->first();
}

QStringList TFQCC_0001_03_ERP_GOHYUNGBUN::recordState(int) const
{
    // The rows not yet written: what the save would send. A row typed back to what was read sends nothing.
    QStringList out;
    for (const erpgrid::RowChange& c : Query_Master->pendingChanges()) {
        if (c.kind == erpgrid::RowChange::Kind::Modified) {
            // Old and new values are compared as text, column by column, up to the first
            // difference. A value changed from 2.5 to 2.6 and back to 2.5 leaves its row out; new
            // and deleted rows are listed without this test.
            bool differs = false;
            for (auto it = c.values.cbegin(); it != c.values.cend() && !differs; ++it)
                differs = it.value().toString() != c.oldValues.value(it.key()).toString();
            if (!differs)
                continue;
        }
        // Each line starts with the kind of change, so a deleted row and a changed one with equal
        // values still differ. The separator is a control character, which keeps neighbouring
        // values apart.
        QStringList line{QString::number(int(c.kind))};
        for (const QString& column : solidsColumns())
            line << c.values.value(column).toString();
        out << line.join(QChar(u'\x1f'));
    }
    return out;
}

SaveResult TFQCC_0001_03_ERP_GOHYUNGBUN::pageSave()
{
    const QStringList names{QStringLiteral("출발시")};
    // Taken before the save and with the same naming column, because the outcome gives missing
    // rows as positions in this list. The time of the reading serves as the row's name.
    const QList<erpgrid::RowChange> pending = Query_Master->pendingChanges(names);
    try {
        const erpgrid::ApplyOutcome out = Query_Master->applyChanges(erp(), solidsStatements(), {}, names);
        m_missing.clear();
        for (int i : out.missing)
            m_missing << pending.value(i).name;
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
    // Missing rows do not turn the result into a failure; pageSaved finds them in m_missing and
    // reports them.
    return SaveResult::saved();
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::pageSaved()
{
    // The readings as the ERP holds them now; a row whose reading went meanwhile stays unwritten and is named.
    if (m_missing.isEmpty()) {
        guarded([this] {
            Query_Master->reopen(erp());
            Query_Master->first();
        });
        return;
    }
    // With 09:00 and 13:30 missing, the message begins "09:00, 13:30:". The rows are not reopened
    // here, since that would throw away the unwritten values.
    MessageBox::info(this, QStringLiteral("%1: ERP에 없는 자료입니다. 저장되지 않았습니다.").arg(m_missing.join(", ")));
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::addClick()
{
    if (openCode().isEmpty() || !Query_Master->isOpen())
        return;
    // The row being edited is posted before the new one becomes current.
    commitEdits();
    const SolidsDay day{MyBuMunCode, MySubsiteCd, shownDay(), shownPlant()};
    const QHash<QString, QVariant> values = solidsNewRow(day, Edit_GohyungBunKijun->text());
    // The flag must be up before appendRow: the stateChanged handler cancels an inserted row at
    // once while it is down. It is lowered as soon as the starting values are in.
    m_newAllowed = true;
    const int row = Query_Master->appendRow();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        Query_Master->setValue(row, it.key(), it.value());
    m_newAllowed = false;
    DBGrid1->setFocus();
    DBGrid1->setSelectedIndex(erpgrid::columnOfField(DBGrid1->columns(), QStringLiteral("출발시")));
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::deleteClick()
{
    // Posting comes before the current row is read, so the row number is the one that holds after
    // the post.
    commitEdits();
    const int row = Query_Master->currentRow();
    if (!Query_Master->isOpen() || row < 0 || Query_Master->rowCount() == 0)
        return;
    if (MessageBox::show(this, QStringLiteral("자료를 삭제하시겠습니까"), QStringLiteral("자료삭제"),
                         MessageBox::Buttons::OkCancel, MessageBox::Cancel) != MessageBox::Ok)
        return;
    // The deletion is written at once, with whatever else waits to be written; a failure keeps it all unwritten.
    Query_Master->deleteRow(row);
    if (savePages({0}))
        guarded([this] { Query_MasterActive(); });
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::DBGrid1KeyPress(QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    // Enter: the row is posted and the next column taken.
    const ErpRows::State s = Query_Master->state();
    if (s == ErpRows::State::Edit || s == ErpRows::State::Insert)
        Query_Master->post();
    // On the last column the selection stays: with six columns, index 5 gives 6, which is not
    // below the count.
    const int next = DBGrid1->selectedIndex() + 1;
    if (next < DBGrid1->columnCount())
        DBGrid1->setSelectedIndex(next);
    // The key is passed by reference; clearing it marks Enter as used up here.
    key = QChar();
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::applyFieldSettings(bool save)
{
    planMixFieldSettings(kSolidsCaption, DBGrid1, save);
}

void TFQCC_0001_03_ERP_GOHYUNGBUN::N1Click()
{
    guarded([this] { planMixChooseFields(kSolidsCaption, DBGrid1); });
}

bool TFQCC_0001_03_ERP_GOHYUNGBUN::closeQuery()
{
    if (!RecordForm::closeQuery())
        return false;
    // The grid's shown fields and widths, and the correction basis as the department's option, also when no reading
    // was added.
    applyFieldSettings(true);
    // Stored under the same department code that formSetup reads it with, so the next opening
    // starts from this basis.
    guarded([this] { solidsBasis_Write(erp(), MyBuMunCode, Edit_GohyungBunKijun->text()); });
    return true;
}
