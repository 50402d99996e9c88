#include "shipping/dayplan/PAS_QCC_0001_03.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "master/TFB_BSCONFIG.h"
#include "report/core/Report.h"
#include "shipping/DesignCodePanel.h"
#include "shipping/dayplan/DayPlanParts.h"
#include "shipping/dayplan/core/DayPlanJudgedWork.h"
#include "shipping/dayplan/core/DayPlanLayout.h"
#include "shipping/dayplan/core/DayPlanPrint.h"
#include "shipping/dayplan/core/DayPlanReaders.h"
#include "shipping/dayplan/core/DayPlanRules.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace shipping;

namespace {

const QString kOptionCfg = QStringLiteral("0000000138");
const QString kPlan = QStringLiteral("b_gr");

RecordFormDef makeDayPlanDef()
{
    RecordFormDef d;
    d.programId = QStringLiteral("QCC_0001_03");
    d.table = QStringLiteral("QM_QCC_0001");
    d.reportFile = QStringLiteral("레미콘출하예정표.fr3");
    d.ownListGrid = QStringLiteral("PlanDay_gr");
    d.toolBar = false;
    return d;
}

const RecordFormDef& dayPlanFormDef()
{
    static const RecordFormDef d = makeDayPlanDef();
    return d;
}

} // namespace

TFQCC_0001_03::TFQCC_0001_03(QWidget* parent) : RecordForm(dayPlanFormDef(), parent)
{
    setObjectName(QStringLiteral("TFQCC_0001_03"));
    registerFieldLookups();
    hooks.print = [this](QObject*) { printPlan(); };
    hooks.saved = [this] { DayPlan_MarkMonth(orderDay().left(7)); };
    hooks.add = [this] { addClick(); };
    hooks.save = [this] { saveClick(); };
    hooks.remove = [this] { deleteClick(); };
    hooks.stored = [this](const QString& day) { return recordStored(day); };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };

    formParts::ToolRow tools(this);
    QWidget* bar = tools.widget();
    auto button = [&](const char* name, const char* caption) { return tools.button(name, QString::fromUtf8(caption)); };
    Btn_Add = button("Btn_Add", "예정자료추가");
    Btn_Save = button("Btn_Save", "저장");
    Btn_Delete = button("Btn_Delete", "삭제");
    Btn_Print1 = button("Btn_Print1", "출력");
    Btn_cfg = button("Btn_cfg", "환경설정");
    SpeedButton1 = button("SpeedButton1", "예정가져오기");
    SpeedButton3 = button("SpeedButton3", "출하량가져오기");
    SpeedButton2 = button("SpeedButton2", "영업출하예정표");
    SpeedButton6 = button("SpeedButton6", "설계번호일괄복사");
    const DesignCodePanel designCode = designCodePanel(bar);
    SerkeCodeNoEdit = designCode.digit;
    SerkeCodeNoCombo = designCode.rule;
    tools.add(designCode.panel);
    Btn_Close = button("Btn_Close", "닫기");
    tools.stretch();
    // The site's value of "출하데이타연동", on a panel nobody sees.
    Lbl_ChulhaDataType = new QLabel(bar);
    Lbl_ChulhaDataType->setObjectName(QStringLiteral("Lbl_ChulhaDataType"));
    Lbl_ChulhaDataType->setVisible(false);
    bodyLayout()->addWidget(bar);

    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    bodyLayout()->addWidget(a_gr);

    formParts::ToolRow checks(this);
    checks.widget()->layout()->setContentsMargins(2, 0, 2, 0);
    All_Chk = checks.add(new QCheckBox(QStringLiteral("전체체크선택"), checks.widget()));
    All_Chk->setObjectName(QStringLiteral("All_Chk"));
    checks.stretch();
    bodyLayout()->addWidget(checks.widget());

    b_gr = new QcGrid(kPlan, this);
    bodyLayout()->addWidget(b_gr, 1);

    m_dayList = dayRecordList(QStringLiteral("PlanDay_gr"));

    setLayout(dayPlanLayout());
    a_gr->setFixedHeight(25); // one row, as the header has always been
    QcGridModel& b = *b_gr->model();
    b.options().clickStartsEdit = true;
    b.options().defaultRowHeight = 21;
    // The day cell opens the calendar; a day chosen there goes through the day question below.
    fields(QStringLiteral("a_gr"))->addLookup(kDayPlanCalendar, [this](const LookupRequest& at) -> LookupAnswer {
        PCalendar1->openAt(a_gr, at.col, at.row);
        return std::nullopt;
    });

    // A day typed into the day cell is moved to as one chosen on the calendar, through the same question; until then,
    // and when the move is given up, the cell shows the day open (the day list's cell holds it).
    fields(QStringLiteral("a_gr"))->onTyped(QStringLiteral("ORD_DT"), [this](int, int) {
        const QString typed = orderDay().trimmed();
        const QString open = m_dayList->model()->cellText(0, 1);
        setRecordValue(QStringLiteral("ORD_DT"), open);
        if (!typed.isEmpty() && typed != open)
            changeDay([this, typed] { loadDay(typed); });
    });

    DayMenu = formParts::contextMenu(a_gr, QStringLiteral("DayMenu"));
    DayCopy = formParts::menuItem(DayMenu, "DayCopy", QStringLiteral("복사"));
    DayPast = formParts::menuItem(DayMenu, "DayPast", QStringLiteral("붙여놓기"));
    connect(DayCopy, &QAction::triggered, this, [this] { DayCopyClick(); });
    connect(DayPast, &QAction::triggered, this, [this] { DayPastClick(); });

    PlanMenu = formParts::contextMenu(b_gr, QStringLiteral("PopupMenu1"), [this] {
        const QcGridModel& b = *b_gr->model();
        N1->setEnabled(dayPlanMaterialColumns().contains(b.columnHeaders().value(b.currentCol())));
    });
    N1 = formParts::menuItem(PlanMenu, "N1", QStringLiteral("일괄복사"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    markPlanDays();
    // A day chosen while the day holds unsaved edits goes through the base's one question; Cancel and a failed save
    // (a blank plan number among them) keep the calendar open on the old day.
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) { guarded([&] { loadDay(day); }); });

    connect(b_gr, &QcGrid::checkBoxClicked, this, [this](int col, int row, bool) { b_grCheckBoxClick(col, row); });
    connect(All_Chk, &QCheckBox::clicked, this, [this] { All_ChkClick(); });
    connect(Btn_Add, &QPushButton::clicked, this, [this] { addClick(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { saveClick(); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(Btn_Print1, &QPushButton::clicked, this, [this] { Btn_Print1Click(Btn_Print1); });
    connect(Btn_cfg, &QPushButton::clicked, this, [this] { Btn_cfgClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { importDay(DayPlanImportMode::Plan); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { importDay(DayPlanImportMode::Shipped); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    keepDesignCodeChoice(SerkeCodeNoEdit, SerkeCodeNoCombo);

    wirePlanKeys();
}

TFQCC_0001_03::~TFQCC_0001_03() = default;

// The calendar marks the days of the form's site that hold plan rows.
void TFQCC_0001_03::markPlanDays()
{
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); }, dayPlanMarkedDays(site()));
}

// What the plan grid does beyond its declared cells: quantities shown with two decimals, the pickers opened by Space
// (the design code's first filling the row's blank standards from its mix code), the mix code confirmed from the
// row's design on Enter, and a typed design code bringing its mix code and standards.
void TFQCC_0001_03::wirePlanKeys()
{
    auto column = [this](int col) { return b_gr->model()->columnHeaders().value(col); };
    // b_grGetFloatFormat: the quantities show two decimals with thousands marks ("%0.2N"); the cell keeps the value
    // as read, so a save writes back what was stored.
    b_gr->getDisplayText.add([this, column](int col, int row, QString& text) {
        const FieldLayout* f = fields(kPlan)->layout().field(column(col));
        if (row >= 1 && f && f->editor == FieldEditor::Number)
            text = dayPlanQuantityText(text);
    });
    b_gr->keyDown.add([this, column](int& key, Qt::KeyboardModifiers) {
        QcGridModel& b = *b_gr->model();
        const QString c = column(b.currentCol());
        const int row = b.currentRow();
        if (row >= 1 && key == Qt::Key_Space && c == u"SERKE_CD")
            PlanRow_FillStandards(cell(QStringLiteral("BEAHAPBI"), row), b, row);
        if (row < 1 || (key != Qt::Key_Return && key != Qt::Key_Enter) ||
            !(c == u"SERKE_CD" || (c == u"ORD_QT" && !cell(QStringLiteral("ORD_QT"), row).trimmed().isEmpty())))
            return;
        if (b_gr->isEditing())
            b_gr->commitEdit();
        guarded([&] {
            if (dayPlanDesignConfirmed(db(), site(), b, row).missing)
                MessageBox::info(this, dayPlanMissingDesignMessage(cell(QStringLiteral("SERKE_NO"), row),
                                                                   cell(QStringLiteral("SERKE_CD"), row),
                                                                   cell(QStringLiteral("BEAHAPBI"), row)));
        });
    });
    fields(kPlan)->openLookupsBySpace();
    fields(kPlan)->onTyped(QStringLiteral("SERKE_CD"), [this](int, int row) {
        dayPlanDesignCodeTyped(db(), site(), *b_gr->model(), row, cell(QStringLiteral("SERKE_CD"), row));
    });
}

QString TFQCC_0001_03::cell(const QString& column, int row) const
{
    return Grid_GetCellByCol(*b_gr->model(), column, row);
}

QString TFQCC_0001_03::orderDay() const
{
    return recordValue(QStringLiteral("ORD_DT"));
}

DayPlanSite TFQCC_0001_03::site() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

void TFQCC_0001_03::formSetup()
{
    guarded([this] {
        markPlanDays();
        DayPlan_ApplyColumnOption();
        readSiteValues();
        PCalendar1->hide();
        showDesignCodeChoice(SerkeCodeNoEdit, SerkeCodeNoCombo);
        loadDay(RecordForm::Today().toString(QStringLiteral("yyyy-MM-dd")));
    });
}

void TFQCC_0001_03::readSiteValues()
{
    m_referenceNo = dayPlanReferenceDesignNo(db(), site());
    if (recordValue(QStringLiteral("SERKE_NO")) != m_referenceNo)
        setRecordValue(QStringLiteral("SERKE_NO"), m_referenceNo);
    Lbl_ChulhaDataType->setText(dayPlanShippingLink(db(), site()));
}

void TFQCC_0001_03::formActivated()
{
    readSiteValues();
}

void TFQCC_0001_03::DayPlan_ApplyColumnOption()
{
    dayPlanShowOptionalColumns(*b_gr->model(), dayPlanSiteOption(db(), site(), kOptionCfg));
    b_gr->viewport()->update();
}

void TFQCC_0001_03::commitEdits()
{
    for (QcGrid* grid : {a_gr, b_gr})
        if (grid && grid->isEditing())
            grid->commitEdit();
}

qcdb::RowSet TFQCC_0001_03::recordFetch(const QString& day)
{
    // The day's record: every day opens, with its header when it has one (its rows the base reads by ORD_DT).
    return dayPlanDayRecord(db(), site(), day);
}

recordStamp::Stored TFQCC_0001_03::recordStored(const QString& day)
{
    // The day as stored: its header and every plan row of it.
    return QList<qcdb::RowSet>{dayPlanDayRecord(db(), site(), day), dayPlanReadRows(db(), site(), day)};
}

void TFQCC_0001_03::recordShow(const qcdb::RowSet& record)
{
    RecordForm::recordShow(record);
    // A day without stored rows shows its free row and takes no typing until a row is added, imported or pasted.
    b_gr->setEnabled(!cell(QStringLiteral("IN_CD"), 1).trimmed().isEmpty());
}

void TFQCC_0001_03::DayPlan_Load(const QString& day)
{
    Record_Load(day);
}

void TFQCC_0001_03::loadDay(const QString& day)
{
    setRecordValue(QStringLiteral("ORD_DT"), day);
    m_dayList->model()->setCellText(0, 1, day);
    DayPlan_MarkMonth(day.left(7));
    DayPlan_Load(day);
}

void TFQCC_0001_03::DayPlan_MarkMonth(const QString& month)
{
    PCalendar1->markMonth(month);
}

void TFQCC_0001_03::focusPlanCell(const QString& column, int row)
{
    QcGridModel& b = *b_gr->model();
    b.setCurrentCell(Grid_ColByName(b, column), row);
    b_gr->setFocus();
}

bool TFQCC_0001_03::recordCanSave()
{
    const int blank = isModified() ? dayPlanBlankPlanNumberRow(*b_gr->model()) : -1;
    if (blank >= 0) {
        MessageBox::info(this, QStringLiteral("예정번호를 입력하세요!"));
        focusPlanCell(QStringLiteral("ORD_NO"), blank);
        return false;
    }
    // Rows about to be written that judged lots or issued reports no longer match: the user says so first (No keeps
    // the edits unsaved); those records stay as they are either way.
    const QList<int> rows = changedRows(kPlan);
    if (rows.isEmpty())
        return true;
    QString changes;
    if (!guarded([&] {
            changes = dayPlanJudgedWorkChanges(db(), site(), orderDay(),
                                               dayPlanRowsSaving(db(), site(), orderDay(), *b_gr->model(), rows));
        }))
        return false; // said once by the guard; the edits stay
    return changes.isEmpty() ||
           MessageBox::askYesNo(this, dayPlanJudgedWorkQuestion(changes), kDayPlanJudgedWorkCaption) == MessageBox::Yes;
}

void TFQCC_0001_03::saveClick()
{
    if (!b_gr->isEnabled())
        return;
    saveOpenRecord();
}

void TFQCC_0001_03::addClick()
{
    guarded([this] {
        commitEdits();
        b_gr->setEnabled(true);
        const int row = dayPlanAddRow(*b_gr->model(), m_referenceNo, dayPlanEarlierMaterials(db(), site(), orderDay()));
        focusPlanCell(QStringLiteral("ORD_NO"), row);
        b_gr->showEditor();
    });
}

void TFQCC_0001_03::b_grCheckBoxClick(int col, int row)
{
    if (row < 1)
        return;
    b_gr->model()->setCurrentCell(col, row);
    if (!dayPlanTickClicked(*b_gr->model(), col, row))
        MessageBox::info(this, QStringLiteral("체크항목에 선택되어 있는 자료는 삭제할수 없습니다!"),
                         QStringLiteral("삭제"));
}

void TFQCC_0001_03::All_ChkClick()
{
    dayPlanCheckAll(*b_gr->model(), All_Chk->isChecked());
    All_Chk->setText(All_Chk->isChecked() ? QStringLiteral("전체체크취소") : QStringLiteral("전체체크선택"));
}

void TFQCC_0001_03::b_grEllipsClick(int col, int row)
{
    fields(kPlan)->runLookup(col, row);
}

void TFQCC_0001_03::SpeedButton6Click()
{
    guarded([this] {
        commitEdits();
        const int row = std::max(1, b_gr->model()->currentRow()), place = std::max(0, SerkeCodeNoCombo->currentIndex());
        // The copied rows differ from what was read: the base counts them as unsaved edits of the day.
        dayPlanBulkCopy(db(), site(), *b_gr->model(), cell(QStringLiteral("SERKE_NO"), row), place,
                        SerkeCodeNoEdit->text());
    });
}

void TFQCC_0001_03::N1Click()
{
    QcGridModel& b = *b_gr->model();
    commitEdits();
    dayPlanColumnCopy(b, b.currentCol(), b.currentRow());
}

void TFQCC_0001_03::DayCopyClick()
{
    DayCopy->setToolTip(orderDay());
    DayCopy->setText(QStringLiteral("복사 ") + orderDay());
}

void TFQCC_0001_03::DayPastClick()
{
    const QString copied = DayCopy->toolTip().trimmed();
    if (copied.isEmpty())
        return;
    if (copied == orderDay()) {
        MessageBox::info(this, QStringLiteral("복사할일자와 같은일자는 복사할수가 없습니다!"));
        return;
    }
    guarded([&] {
        commitEdits();
        // Every pasted row is new to this day's comparison: each one is sent with the next save.
        const qcdb::RowSet rows = dayPlanReadRows(db(), site(), copied);
        if (rows.isEmpty())
            MessageBox::info(this, QStringLiteral("복사할자료가 없습니다!"));
        else {
            b_gr->setEnabled(true);
            dayPlanPasteRows(db(), site(), orderDay(), *b_gr->model(), rows);
            rowsAllNew(kPlan);
        }
        DayCopy->setToolTip(QString());
        DayCopy->setText(QStringLiteral("복사"));
    });
}

std::function<QString(QWidget*, const QString&)> TFQCC_0001_03::OpenDialog1 = chooseWorkbookFile;

bool TFQCC_0001_03::deleteTicked()
{
    if (!deleteTickedRows(kPlan))
        return false;
    DayPlan_MarkMonth(orderDay().left(7));
    return true;
}

void TFQCC_0001_03::deleteClick()
{
    guarded([this] { deleteTicked(); });
}

// The print of the plan grid as it is shown: its rows, its visible columns at the grid's widths.
void TFQCC_0001_03::printFill(Report& report)
{
    dayPlanPrintFill(report, *b_gr->model(), orderDay());
}

void TFQCC_0001_03::printPlan()
{
    guarded([this] {
        commitEdits();
        Report& r = *frxReport1;
        r.clear();
        r.clearDataSets();
        r.addDataSet(dayPlanPrintData(*b_gr->model()));
        if (!r.loadFromFile(ReportPath + recordDef().reportFile)) {
            MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + recordDef().reportFile);
            return;
        }
        // The settings first: the paper and margins they give decide how many columns a printed line holds.
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, QStringLiteral("레미콘출하예정표"));
        printFill(r);
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}

void TFQCC_0001_03::Btn_cfgClick()
{
    guarded([this] {
        const QString id = MyProgramId;
        MyProgramId = QStringLiteral("QCC_0001_03");
        TFB_BSCONFIG::OpenFor(this, 0);
        MyProgramId = id;
        DayPlan_ApplyColumnOption();
    });
}

void TFQCC_0001_03::SpeedButton2Click()
{
    guarded([this] { openSalesPlan(this, Lbl_ChulhaDataType->text().trimmed(), orderDay()); });
}

void TFQCC_0001_03::importDay(DayPlanImportMode mode)
{
    guarded([&] {
        commitEdits();
        const DayPlanContext ctx{MyBuMunCode, MySubsiteCd, m_referenceNo,
                                 RecordForm::Today().toString(QStringLiteral("yyyy-MM-dd"))};
        // What a site adapter asks the user, and the plan's own delete for the adapter that replaces the day.
        PlanHooks questions = dayPlanImportHooks(
            this, [this](const QString& extension) { return OpenDialog1(this, extension); },
            [this] {
                dayPlanTickEveryRow(*b_gr->model(), QStringLiteral("삭제"));
                return deleteTicked();
            });
        // The source the site's "출하데이타연동" names; the merged rows are this day's edits until it is saved.
        const DayPlanImportOutcome out = dayPlanImport(db(), *b_gr->model(), ctx, orderDay(),
                                                       Lbl_ChulhaDataType->text().trimmed(), mode, &questions);
        b_gr->setEnabled(b_gr->isEnabled() || out.rowsMerged > 0);
        // Then what the import changed, so that a cleared confirmation or a replaced customer is not found out later.
        for (const QString& message : out.messages + QStringList{out.summary})
            if (!message.isEmpty())
                MessageBox::info(this, message);
    });
}
