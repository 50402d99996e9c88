/*
 * Edits one day's shipping plan: a one-row header grid, a plan grid and the buttons that fill,
 * copy, import, save and delete its rows. The day in the ORD_DT record value steers everything:
 * choosing one in the calendar passes the unsaved-edits question, then loadDay stores it and lets
 * the base form read the record. Site settings, read at setup and again on activation, supply the
 * reference design number and the kind of ERP link that later steps rely on. Steps that read or
 * rewrite the grid first commit an open editor, and most database work runs inside guarded.
 */
#include "shipping/PAS_QCC_0001_03.h"

#include "framework/FormParts.h"
#include "framework/DateCalendar.h"
#include "framework/FieldBehaviour.h"
#include "framework/MessageBox.h"
#include "framework/TFPW.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopQuery.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/DesignCodePanel.h"
#include "shipping/PAS_QCC_0001_01.h"
#include "shipping/PAS_QCC_0001_02.h"
#include "shipping/core/DayPlanLayout.h"
#include "shipping/core/DayPlanReaders.h"
#include "shipping/core/DayPlanRules.h"
#include "shipping/core/PlanAdapters.h"
#include "shipping/core/DesignCodeOptions.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace shipping;

namespace {

const QString kOptionCfg = QStringLiteral("0000000138");
const QString kIniStem = QStringLiteral("출하예정표(레미콘)");
// The name b_gr is created with, and the key by which fields, deleteTickedRows and rowsAllNew are
// told which grid is meant. It has to stay the same in all these places.
const QString kPlan = QStringLiteral("b_gr");

RecordFormDef planDef()
{
    RecordFormDef d;
    d.programId = QStringLiteral("QCC_0001_03");
    d.table = QStringLiteral("QM_QCC_0001");
    d.reportFile = QStringLiteral("레미콘출하예정표.fr3");
    d.ownListGrid = QStringLiteral("PlanDay_gr");
    return d;
}

// Built at the first call and kept for the rest of the run, so the reference handed to the base
// form stays valid.
const RecordFormDef& def()
{
    static const RecordFormDef d = planDef();
    return d;
}

} // namespace

TFQCC_0001_03::TFQCC_0001_03(QWidget* parent) : RecordForm(def(), parent)
{
    setObjectName(QStringLiteral("TFQCC_0001_03"));
    // The base's tool bar and record list stay hidden; their names are left to this form's own.
    leaveBaseNamesToForm();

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
    // The shared panel creates the two controls; the members only point at them, so that the
    // handlers below can use this form's own names.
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

    auto* checkBar = new QWidget(this);
    auto* cl = new QHBoxLayout(checkBar);
    cl->setContentsMargins(2, 0, 2, 0);
    All_Chk = new QCheckBox(QStringLiteral("전체체크선택"), checkBar);
    All_Chk->setObjectName(QStringLiteral("All_Chk"));
    cl->addWidget(All_Chk);
    cl->addStretch(1);
    bodyLayout()->addWidget(checkBar);

    b_gr = new QcGrid(kPlan, this);
    bodyLayout()->addWidget(b_gr, 1);

    // loadDay writes the current day into the first column of row 1 of this list.
    m_dayList = dayRecordList(QStringLiteral("PlanDay_gr"));

    setLayout(dayPlanLayout());
    a_gr->setFixedHeight(25); // one row, as the header has always been
    QcGridModel& b = *b_gr->model();
    b.options().clickStartsEdit = true;
    b.options().defaultRowHeight = 21;
    // The day cell opens the calendar; a day chosen there goes through the day question below.
    fields(QStringLiteral("a_gr"))->addLookup(kDayPlanCalendar, [this](const LookupRequest& at) -> LookupAnswer {
        // PCalendar1 is created further down. That is fine because the member is read when the
        // cell is opened, not when the lookup is registered.
        PCalendar1->openAt(a_gr, at.col, at.row);
        // No value is returned to the cell here: the chosen day arrives later through dayChosen.
        return std::nullopt;
    });

    DayMenu = new QMenu(this);
    DayMenu->setObjectName(QStringLiteral("DayMenu"));
    DayCopy = DayMenu->addAction(QStringLiteral("복사"));
    DayCopy->setObjectName(QStringLiteral("DayCopy"));
    DayPast = DayMenu->addAction(QStringLiteral("붙여놓기"));
    DayPast->setObjectName(QStringLiteral("DayPast"));
    a_gr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(a_gr, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { DayMenu->popup(a_gr->mapToGlobal(at)); });
    // a_grKeyDown: Enter on a header cell opens its editor (the grid is given F2) instead of moving on.
    a_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !a_gr->isEditing())
            key = Qt::Key_F2;
    });
    connect(DayCopy, &QAction::triggered, this, [this] { DayCopyClick(); });
    connect(DayPast, &QAction::triggered, this, [this] { DayPastClick(); });

    PlanMenu = new QMenu(this);
    PlanMenu->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PlanMenu->addAction(QStringLiteral("일괄복사"));
    N1->setObjectName(QStringLiteral("N1"));
    b_gr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b_gr, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QcGridModel& b = *b_gr->model();
        // The menu entry goes by the current cell, not by the point that was clicked, and N1Click
        // copies from that same current cell.
        N1->setEnabled(dayPlanMaterialColumns().contains(b.columnHeaders().value(b.currentCol())));
        PlanMenu->popup(b_gr->mapToGlobal(at));
    });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    // The two code filters are blank at construction; formSetup sets the source again with the
    // form's own codes. The database is fetched through a callable each time it is needed rather
    // than being bound here.
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                              {QStringLiteral("QM_QCC_0001_ITEMS"),
                               QStringLiteral("ORD_DT"),
                               {{QStringLiteral("부문코드"), QString()}, {QStringLiteral("SUBSITE_CD"), QString()}}});
    // A day chosen while the day holds unsaved edits goes through the base's one question; Cancel and a failed save
    // (a blank plan number among them) keep the calendar open on the old day.
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    // The guard above gives changeDay an empty step, so it settles only the question of unsaved
    // edits. The change of day itself happens here.
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) { guarded([&] { loadDay(day); }); });

    connect(b_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { b_grEllipsClick(col, row); });
    connect(b_gr, &QcGrid::checkBoxClicked, this, [this](int col, int row, bool) { b_grCheckBoxClick(col, row); });
    connect(All_Chk, &QCheckBox::clicked, this, [this] { All_ChkClick(); });
    connect(Btn_Add, &QPushButton::clicked, this, [this] { Btn_AddClick(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(Btn_Print1, &QPushButton::clicked, this, [this] { Btn_Print1Click(); });
    connect(Btn_cfg, &QPushButton::clicked, this, [this] { Btn_cfgClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { importDay(DayPlanImportMode::Plan); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { importDay(DayPlanImportMode::Shipped); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SerkeCodeNoCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means nothing is chosen, as when the stored rule is not among the items;
        // the stored option is then left alone.
        if (index < 0)
            return;
        QString ignored;
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무"), SerkeCodeNoCombo->currentText(),
                      QStringLiteral("저장"), ignored);
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무_index"), QString::number(index),
                      QStringLiteral("저장"), ignored);
    });
    // textEdited is sent only for typing, so filling the field from code does not write the option
    // back.
    connect(SerkeCodeNoEdit, &QLineEdit::textEdited, this, [this](const QString& digit) {
        QString ignored;
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드"), digit, QStringLiteral("저장"), ignored);
    });

    wirePlanKeys();
}

TFQCC_0001_03::~TFQCC_0001_03() = default;

// What the plan grid does beyond its declared cells: quantities shown with two decimals, the pickers opened by Space,
// and the mix code confirmed from the row's design.
void TFQCC_0001_03::wirePlanKeys()
{
    // The handlers below outlive this method, so they capture these small helpers by value.
    // Columns are recognised by header name rather than by number; an index outside the grid gives
    // an empty name, which matches none of the names tested here.
    auto column = [this](int col) { return b_gr->model()->columnHeaders().value(col); };
    auto quantity = [this](const QString& c) {
        const FieldLayout* f = fields(kPlan)->layout().field(c);
        return f && f->editor == FieldEditor::Number;
    };
    auto picker = [this](const QString& c) { return isPicker(c); };
    // b_grGetFloatFormat: the quantities show two decimals with thousands marks ("%0.2N"); the cell keeps the value
    // as read, so a save writes back what was stored.
    b_gr->getDisplayText.add([=](int col, int row, QString& text) {
        // "1234.5" is shown as "1,234.50". Blank or non-numeric text fails the conversion and is
        // shown as it is, and row 0, the header, is left alone.
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (row >= 1 && ok && quantity(column(col)))
            text = QLocale(QLocale::English).toString(v, 'f', 2);
    });
    // A blank typed into the picker columns never reaches the cell.
    b_gr->keyPress.add([=](QChar& ch) {
        if (ch == ' ' && picker(column(b_gr->model()->currentCol())))
            ch = QChar();
    });
    b_gr->keyDown.add([=](int& key, Qt::KeyboardModifiers) {
        QcGridModel& b = *b_gr->model();
        const QString c = column(b.currentCol());
        const int row = b.currentRow();
        if (row < 1)
            return;
        if (key == Qt::Key_Space) {
            // On the design code, Space first fills the standards from the row's present mix code,
            // before a picker opens, so they are filled even when the picker is then cancelled.
            if (c == u"SERKE_CD")
                PlanRow_FillStandards(cell(QStringLiteral("BEAHAPBI"), row), b, row);
            if (picker(c)) {
                // Clearing the key keeps the grid from acting on the Space as well.
                key = 0;
                b_grEllipsClick(b.currentCol(), row);
            }
            return;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (c == u"SERKE_CD" || (c == u"ORD_QT" && !cell(QStringLiteral("ORD_QT"), row).trimmed().isEmpty()))) {
            // The typed code must be in the model before the check, since dayPlanDesignConfirmed
            // is given the model and not the editor. The key is not cleared, so Enter goes on to
            // the grid afterwards.
            if (b_gr->isEditing())
                b_gr->commitEdit();
            guarded([&] {
                if (dayPlanDesignConfirmed(db(), site(), b, row).missing)
                    MessageBox::info(this, dayPlanMissingDesignMessage(cell(QStringLiteral("SERKE_NO"), row),
                                                                       cell(QStringLiteral("SERKE_CD"), row),
                                                                       cell(QStringLiteral("BEAHAPBI"), row)));
            });
        }
    });
    // A typed design code brings its mix code and standards.
    fields(kPlan)->onChange(QStringLiteral("SERKE_CD"), [this](int, int row) {
        dayPlanDesignCodeTyped(db(), site(), *b_gr->model(), row, cell(QStringLiteral("SERKE_CD"), row));
    });
}

// Tells whether a column is filled from a pick list. A column the layout does not declare has no
// field and counts as no picker. Both the Space key and the ellipsis button rely on this answer.
bool TFQCC_0001_03::isPicker(const QString& column) const
{
    const FieldLayout* f = fields(kPlan)->layout().field(column);
    return f && (f->editor == FieldEditor::Lookup || f->editor == FieldEditor::LookupOnly);
}

QString TFQCC_0001_03::cell(const QString& column, int row) const
{
    return Grid_GetCellByCol(*b_gr->model(), column, row);
}

// The one source for the day on screen. loadDay sets the value; saving, pasting, importing and
// deleting all read it here rather than keeping a copy.
QString TFQCC_0001_03::orderDay() const
{
    return recordValue(QStringLiteral("ORD_DT"));
}

// Put together afresh at each call, so a query uses the codes the form has at that moment.
DayPlanSite TFQCC_0001_03::site() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

// The order matters: the calendar needs its mark source and the form its site values before
// loadDay, which marks the month and reads the day. Today is the first day opened.
void TFQCC_0001_03::formSetup()
{
    guarded([this] {
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                                  {QStringLiteral("QM_QCC_0001_ITEMS"),
                                   QStringLiteral("ORD_DT"),
                                   {{QStringLiteral("부문코드"), MyBuMunCode},
                                    {QStringLiteral("SUBSITE_CD"), MySubsiteCd}}});
        DayPlan_ApplyColumnOption();
        readSiteValues();
        PCalendar1->hide();
        QString digit, rule;
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드"), QStringLiteral("0"),
                      QStringLiteral("불러오기"), digit);
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무"), QStringLiteral("적용안함"),
                      QStringLiteral("불러오기"), rule);
        {
            // Setting the combo would otherwise run its change handler and write the option just
            // read back to the INI file. The rule is found by its text, not by the stored index,
            // and an unknown text gives -1, nothing chosen.
            const QSignalBlocker q1(SerkeCodeNoEdit), q2(SerkeCodeNoCombo);
            SerkeCodeNoEdit->setText(digit);
            SerkeCodeNoCombo->setCurrentIndex(int(designCodeRuleItems().indexOf(rule)));
        }
        loadDay(RecordForm::Today().toString(QStringLiteral("yyyy-MM-dd")));
    });
}

// Reads the reference design number, used for added and imported rows, and the shipping link,
// which decides where plans are imported from and which editor SpeedButton2Click opens. It also
// runs at activation, so a setting changed elsewhere is picked up when the user comes back.
void TFQCC_0001_03::readSiteValues()
{
    m_referenceNo = dayPlanReferenceDesignNo(db(), site());
    // Written only when it differs, so coming back to the form with the same number does not touch
    // the record.
    if (recordValue(QStringLiteral("SERKE_NO")) != m_referenceNo)
        setRecordValue(QStringLiteral("SERKE_NO"), m_referenceNo);
    Lbl_ChulhaDataType->setText(dayPlanShippingLink(db(), site()));
}

void TFQCC_0001_03::formActivated()
{
    readSiteValues();
}

// Hides all optional columns by giving them width 0, then widens those the site's option lists.
// Doing both each time lets a column that was taken out of the option disappear again without
// reopening the form.
void TFQCC_0001_03::DayPlan_ApplyColumnOption()
{
    QcGridModel& b = *b_gr->model();
    for (const QString& c : dayPlanOptionalColumns())
        b.setColWidth(Grid_ColByName(b, c), 0);
    for (const DayPlanColumnWidth& shown : dayPlanColumnOption(dayPlanSiteOption(db(), site(), kOptionCfg)))
        b.setColWidth(Grid_ColByName(b, shown.column), shown.width);
    b_gr->viewport()->update();
}

// Text in an open editor is not yet in the model. Call this before a step that reads, copies or
// replaces cells, or the step works on the old content.
void TFQCC_0001_03::commitEdits()
{
    if (a_gr && a_gr->isEditing())
        a_gr->commitEdit();
    if (b_gr && b_gr->isEditing())
        b_gr->commitEdit();
}

qcdb::RowSet TFQCC_0001_03::recordFetch(const QString& day)
{
    // The day's record: every day opens, with its header when it has one (its rows the base reads by ORD_DT).
    const DayPlanHeader h = dayPlanReadHeader(db(), site(), day);
    qcdb::RowSet rs;
    rs.columns = {"IN_CD", "ORDER_CD", "ORDER_NM", "REMARK"};
    // The values must stand in the order of the columns above. The day itself serves as IN_CD, the
    // same key that DayPlan_Load passes to Record_Load.
    rs.rows.append(QVariantList{day, h.orderCd, h.orderNm, h.remark});
    return rs;
}

void TFQCC_0001_03::recordShow(const qcdb::RowSet& record)
{
    // The base has to show the record first, because the test below looks at IN_CD in row 1 of the
    // day just shown.
    RecordForm::recordShow(record);
    // A day without stored rows shows its free row and takes no typing until a row is added, imported or pasted.
    b_gr->setEnabled(!cell(QStringLiteral("IN_CD"), 1).trimmed().isEmpty());
}

void TFQCC_0001_03::recordSaved()
{
    // The first seven characters of the day are its year and month. The marks are refreshed
    // because a save can give a day its first rows.
    DayPlan_MarkMonth(orderDay().left(7));
}

void TFQCC_0001_03::DayPlan_Load(const QString& day)
{
    Record_Load(day);
}

void TFQCC_0001_03::loadDay(const QString& day)
{
    // The day goes into the record before anything is loaded: the plan rows are read by ORD_DT,
    // and orderDay would otherwise still answer with the previous day.
    setRecordValue(QStringLiteral("ORD_DT"), day);
    m_dayList->model()->setCellText(0, 1, day);
    DayPlan_MarkMonth(day.left(7));
    DayPlan_Load(day);
}

QString TFQCC_0001_03::dayHandedOver() const
{
    return QString();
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

// Lets a save through only when each plan row has a plan number; a day without changes passes
// unchecked. The first row with a blank number gets the message and the cursor, and the save stops
// there. Rows ticked for deletion are checked like the others.
bool TFQCC_0001_03::recordCanSave()
{
    if (!isModified())
        return true;
    const QcGridModel& b = *b_gr->model();
    for (int row = 1; row < b.rowCount(); ++row) {
        if (!cell(QStringLiteral("ORD_NO"), row).trimmed().isEmpty())
            continue;
        MessageBox::info(this, QStringLiteral("예정번호를 입력하세요!"));
        focusPlanCell(QStringLiteral("ORD_NO"), row);
        return false;
    }
    return true;
}

void TFQCC_0001_03::Btn_SaveClick()
{
    // A disabled grid marks a day that has no rows yet, so there is nothing to save.
    if (!b_gr->isEnabled())
        return;
    RecordForm::Btn_SaveClick();
}

void TFQCC_0001_03::Btn_AddClick()
{
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        commitEdits();
        // A day without rows has its grid disabled, and a disabled widget takes neither focus nor
        // typing. It must be enabled before the editor is opened on the new row.
        b_gr->setEnabled(true);
        const int row = dayPlanAddRow(b, m_referenceNo, dayPlanEarlierMaterials(db(), site(), orderDay()));
        focusPlanCell(QStringLiteral("ORD_NO"), row);
        b_gr->showEditor();
    });
}

// Keeps the CHK tick and its text twin CHK_STR in step, and refuses a delete tick on a row whose
// CHK is ticked. Clicks on the header row are ignored.
void TFQCC_0001_03::b_grCheckBoxClick(int col, int row)
{
    QcGridModel& b = *b_gr->model();
    if (row < 1)
        return;
    const QString c = b.columnHeaders().value(col);
    b.setCurrentCell(col, row);
    if (c == QStringLiteral("CHK")) {
        Grid_SetCellByCol(b, QStringLiteral("CHK_STR"), row,
                          b.isChecked(col, row) ? QStringLiteral("Y") : QStringLiteral("N"));
    } else if (c == QStringLiteral("삭제") && b.isChecked(col, row) &&
               b.isChecked(Grid_ColByName(b, QStringLiteral("CHK")), row)) {
        // The tick is already set when this handler runs, so refusing it means taking it back.
        b.setChecked(col, row, false);
        MessageBox::info(this, QStringLiteral("체크항목에 선택되어 있는 자료는 삭제할수 없습니다!"),
                         QStringLiteral("삭제"));
    }
}

void TFQCC_0001_03::All_ChkClick()
{
    QcGridModel& b = *b_gr->model();
    const bool on = All_Chk->isChecked();
    const int chk = Grid_ColByName(b, QStringLiteral("CHK"));
    for (int row = 1; row < b.rowCount(); ++row) {
        // A row with a blank CHK_STR is passed over and keeps its tick as it is. For the others
        // the tick and the text are changed together, as a single click does.
        if (cell(QStringLiteral("CHK_STR"), row).isEmpty())
            continue;
        b.setChecked(chk, row, on);
        Grid_SetCellByCol(b, QStringLiteral("CHK_STR"), row, on ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    All_Chk->setText(on ? QStringLiteral("전체체크취소") : QStringLiteral("전체체크선택"));
}

// Opens the pick list that fits the column, for the ellipsis button as well as the Space key, and
// copies the choice into the row. A cancelled list leaves the cells as they were, apart from
// committing an open editor. After a choice the cursor moves on to the next cell to fill: customer
// and site lead to SERKE_NO, that to SERKE_CD, and that to ORD_QT.
void TFQCC_0001_03::b_grEllipsClick(int col, int row)
{
    QcGridModel& b = *b_gr->model();
    const QString column = b.columnHeaders().value(col);
    if (row < 1 || !isPicker(column))
        return;
    guarded([&] {
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.placeUnderCell(b_gr, col, row);
        // Committed before the cell is read, so that what the user has typed so far becomes the
        // search text.
        if (b_gr->isEditing())
            b_gr->commitEdit();
        const QString text = b.cellText(col, row);
        if (column == QStringLiteral("CUST_CD") || column == QStringLiteral("CUST_NM")) {
            pop.Pop_DataLoad(QStringLiteral("거래처명(영업)"));
            // Code columns go to the matching entry of the list, name columns search by the text.
            // The FILD_ columns below follow the same split.
            if (column == QStringLiteral("CUST_CD"))
                pop.Pop_Locate(column, text);
            else
                pop.Pop_Serch(column, text);
        } else if (column == QStringLiteral("FILD_CD") || column == QStringLiteral("FILD_NM")) {
            PopFilter filter;
            // Only the code column narrows the list to the row's customer; a search by name covers
            // the whole list.
            if (column == QStringLiteral("FILD_CD"))
                filter.equal(QStringLiteral("CUST_CD"), cell(QStringLiteral("CUST_CD"), row));
            pop.Pop_DataLoad(QStringLiteral("납품처코드"), filter);
            if (column == QStringLiteral("FILD_CD"))
                pop.Pop_Locate(column, text);
            else
                pop.Pop_Serch(column, text);
        } else if (column == QStringLiteral("SERKE_NO")) {
            pop.Pop_DataLoad(QStringLiteral("설계번호"));
            pop.Pop_Locate(column, text);
        } else {
            // The remaining pickers choose a mix, narrowed by what the row already holds. With a
            // design number and no mix code only the number filters; with both, both do; without a
            // design number the mix code is ignored too and the full list opens.
            PopFilter filter;
            const QString no = cell(QStringLiteral("SERKE_NO"), row), mix = cell(QStringLiteral("BEAHAPBI"), row);
            if (!no.isEmpty())
                filter.equal(QStringLiteral("SERKE_NO"), no);
            if (!no.isEmpty() && !mix.isEmpty())
                filter.equal(QStringLiteral("BEAHAPBI"), mix);
            pop.Pop_DataLoad(QStringLiteral("시방배합표"), filter);
            pop.Pop_Locate(column, text);
        }
        if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
            return;
        QString next = QStringLiteral("SERKE_NO");
        if (column.startsWith(QStringLiteral("CUST_"))) {
            // The FILD_ cells are overwritten along with the customer, so that a site of the
            // former customer does not stay in the row.
            for (const char* c : {"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM"})
                Grid_SetCellByCol(b, QString::fromLatin1(c), row, pop.chosen(QString::fromLatin1(c)));
        } else if (column.startsWith(QStringLiteral("FILD_"))) {
            for (const char* c : {"FILD_CD", "FILD_NM"})
                Grid_SetCellByCol(b, QString::fromLatin1(c), row, pop.chosen(QString::fromLatin1(c)));
        } else if (column == QStringLiteral("SERKE_NO")) {
            dayPlanDesignNoPicked(db(), site(), b, row, pop.chosen(column));
            next = QStringLiteral("SERKE_CD");
        } else {
            Grid_SetCellByCol(b, QStringLiteral("SERKE_CD"), row, pop.chosen(QStringLiteral("SERKE_CD")));
            Grid_SetCellByCol(b, QStringLiteral("BEAHAPBI"), row, pop.chosen(QStringLiteral("BEAHAPBI")));
            // The standards are derived from the same chosen mix code, so the three steps belong
            // together.
            dayPlanSetStandards(b, row, pop.chosen(QStringLiteral("BEAHAPBI")));
            next = QStringLiteral("ORD_QT");
        }
        focusPlanCell(next, row);
    });
}

void TFQCC_0001_03::SpeedButton6Click()
{
    guarded([this] {
        commitEdits();
        QcGridModel& b = *b_gr->model();
        // When the current row is the header, the copy starts from row 1.
        const int row = std::max(1, b.currentRow());
        // Nothing chosen (-1) and the first item both give place 0; index 2 gives place 2.
        const int place = SerkeCodeNoCombo->currentIndex() > 0 ? SerkeCodeNoCombo->currentIndex() : 0;
        // The copied rows differ from what was read: the base counts them as unsaved edits of the day.
        dayPlanBulkCopy(db(), site(), b, cell(QStringLiteral("SERKE_NO"), row), place, SerkeCodeNoEdit->text());
    });
}

void TFQCC_0001_03::N1Click()
{
    QcGridModel& b = *b_gr->model();
    // The cell to be copied may still be open in the editor; without the commit its old text would
    // be spread over the column.
    commitEdits();
    dayPlanColumnCopy(b, b.currentCol(), b.currentRow());
}

// Remembers only the day, not its rows. They are read from the database when pasting, so edits of
// the source day that were never saved are not carried over. The tool tip holds the bare day for
// DayPastClick, while the caption adds a word for the user.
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
        // Rows are fetched before the grid is touched, so a copied day without rows leaves the
        // present one unchanged.
        const qcdb::RowSet rows = dayPlanReadRows(db(), site(), copied);
        if (!rows.isEmpty()) {
            b_gr->setEnabled(true);
            // Every pasted row is new to this day's comparison: each one is sent with the next save.
            dayPlanPasteRows(db(), site(), orderDay(), *b_gr->model(), rows);
            rowsAllNew(kPlan);
        } else {
            MessageBox::info(this, QStringLiteral("복사할자료가 없습니다!"));
        }
        // The copied day is forgotten after the paste and also when it had no rows, so each paste
        // needs a new copy. If a step above throws, it is kept for another try.
        DayCopy->setToolTip(QString());
        DayCopy->setText(QStringLiteral("복사"));
    });
}

std::function<QString(QWidget*, const QString&)> TFQCC_0001_03::OpenDialog1 = [](QWidget* parent,
                                                                                   const QString& extension) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("Excel (") + extension + QStringLiteral(" *.xls *.xlsx)"));
};

// Deletes the ticked plan rows for both the delete button and the import. The calendar is marked
// again only after a successful delete, since the day may have lost its last row. The result tells
// the import whether it may go on.
bool TFQCC_0001_03::deleteTicked()
{
    if (!deleteTickedRows(kPlan))
        return false;
    DayPlan_MarkMonth(orderDay().left(7));
    return true;
}

void TFQCC_0001_03::Btn_DeleteClick()
{
    guarded([this] { deleteTicked(); });
}

void TFQCC_0001_03::Btn_cfgClick()
{
    guarded([this] {
        const QString id = MyProgramId;
        MyProgramId = QStringLiteral("QCC_0001_03");
        TFB_BSCONFIG::OpenFor(this, 0);
        MyProgramId = id;
        // The option is read again once the settings window returns, so changed columns show
        // without reopening the form.
        DayPlan_ApplyColumnOption();
    });
}

void TFQCC_0001_03::SpeedButton2Click()
{
    guarded([this] {
        const QString link = Lbl_ChulhaDataType->text().trimmed();
        QString id;
        if (link == QStringLiteral("INTERBASE"))
            id = QStringLiteral("QCC_0001_01");
        else if (link == QStringLiteral("SQL"))
            id = QStringLiteral("QCC_0001_02");
        else {
            MessageBox::info(this, QStringLiteral("Tarvo ERP, 영업출하 시스템만 지원됩니다. 관리자에게 문의 바랍니다."));
            return;
        }
        // The ERP's plan editor is nothing without the ERP: an ERP that cannot be reached is said once, in Korean
        // first, and no tab opens empty. The connection is made from DBALIAS.ini as the file is now.
        if (id == QStringLiteral("QCC_0001_02")) {
            TERPSetData* dm = TERPSetData::instance();
            if (!dm)
                throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."));
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        }
        const QString module = QStringLiteral("PVX");
        const QMetaObject& cls = id == QStringLiteral("QCC_0001_01") ? TFQCC_0001_01::staticMetaObject
                                                                    : TFQCC_0001_02::staticMetaObject;
        // The day plan itself may be open under the same id: the source plan's editor is found by its class.
        if (TFmProgram* open = ProgramForm_Activate(id, module, cls)) {
            // The open form is known only by its base type, so the label that carries the day is
            // looked up by object name. The day has to be set before the reload that follows.
            if (auto* label = open->findChild<QLabel*>(QStringLiteral("Temp_SerkeDt_Label")))
                label->setText(orderDay());
            open->MyFormCurrenDataLoad();
            return;
        }
        TFmProgram* f = nullptr;
        if (id == QStringLiteral("QCC_0001_01")) {
            auto* side = new TFQCC_0001_01;
            // Each class has its own day label, so it is set here while the exact type is known.
            // The rest goes through the common base pointer.
            side->Temp_SerkeDt_Label->setText(orderDay());
            f = side;
        } else {
            auto* side = new TFQCC_0001_02;
            side->Temp_SerkeDt_Label->setText(orderDay());
            f = side;
        }
        f->MyBuMunCode = MyBuMunCode;
        f->MyProgramId = id;
        f->MyProgCd = id;
        f->MyTitle = QStringLiteral("영업출하예정표");
        f->MyModuleCd = module;
        f->MySubsiteCd = MySubsiteCd;
        f->MySubsiteNm = MySubsiteNm;
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyExeId.clear();
        // A form the host does not take still belongs to this method and is deleted here; an
        // accepted one must not be.
        if (!ProgramForm_Host(f, f->MyTitle))
            delete f;
    });
}

// Brings a day's plan or shipped quantities into the grid from the source the site is linked to.
// The import works on the grid's model and asks the user only through the hooks, so this method
// supplies the dialogs, enables the grid and shows the messages. Nothing is saved here.
void TFQCC_0001_03::importDay(DayPlanImportMode mode)
{
    guarded([&] {
        commitEdits();
        const DayPlanContext ctx{MyBuMunCode, MySubsiteCd, m_referenceNo,
                                 RecordForm::Today().toString(QStringLiteral("yyyy-MM-dd"))};
        // What a site adapter asks the user, and the plan's own delete for the adapter that replaces the day.
        PlanHooks hooks;
        hooks.askYesNoCancel = [this](const QString& text, const QString& caption) {
            return MessageBox::askYesNoCancel(this, text, caption);
        };
        hooks.askPassword = [this]() -> std::optional<QString> {
            TFPW pw(this);
            // Cancelling gives no value at all, while confirming a blank field gives an empty
            // password, so the adapter can tell the two apart.
            if (TFmProgram::ExecDialog(&pw) != QDialog::Accepted)
                return std::nullopt;
            return pw.Password->text();
        };
        hooks.chooseWorkbook = [this](const QString& extension) { return OpenDialog1(this, extension); };
        hooks.deleteDay = [this] {
            // Ticks every row and then runs the same delete as the button. A false result tells
            // the adapter that the old rows were not deleted.
            QcGridModel& b = *b_gr->model();
            const int del = Grid_ColByName(b, QStringLiteral("삭제"));
            for (int row = 1; row < b.rowCount(); ++row)
                b.setChecked(del, row, true);
            return deleteTicked();
        };
        // The source the site's "출하데이타연동" names; the merged rows are this day's edits until it is saved.
        const DayPlanImportOutcome out = dayPlanImport(db(), *b_gr->model(), ctx, orderDay(),
                                                       Lbl_ChulhaDataType->text().trimmed(), mode, &hooks);
        // A day that had no rows still has its grid disabled, so merged rows could not be edited
        // or saved without this. When nothing was merged the state stays as it was.
        if (out.rowsMerged > 0)
            b_gr->setEnabled(true);
        for (const QString& message : out.messages)
            MessageBox::info(this, message);
        // What the import changed, so that a cleared confirmation or a replaced customer is not found out later.
        if (!out.summary.isEmpty())
            MessageBox::info(this, out.summary);
    });
}
