#include "fieldmix/plan/PAS_QCC_0006_02.h"

#include "fieldmix/FieldMixCertificatePrint.h"
#include "fieldmix/daily/core/DayPlanImport.h"
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "fieldmix/plan/PlanGradingPage.h"
#include "fieldmix/plan/PlanSymbolGrid.h"
#include "fieldmix/plan/core/PlanGrading.h"
#include "fieldmix/plan/core/PlanIssueSave.h"
#include "fieldmix/plan/core/PlantBatchImport.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/SaveNaming.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRows.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "report/ReportPreview.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kSendDone = QStringLiteral("성공");
const QString kSendError = QStringLiteral("에러");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

const RecordFormDef& planFormDef()
{
    static const RecordFormDef d = [] {
        RecordFormDef def;
        def.programId = QStringLiteral("QCC_0006_02");
        // The day is the record, shown in the header grid: the base lists nothing; its tool bar saves and closes.
        def.ownListGrid = QStringLiteral("Tj_gr");
        return def;
    }();
    return d;
}

// The delivery cells a user or a tool changes, and the import writes: what tells a changed delivery.
QStringList deliveryColumns()
{
    QStringList out;
    for (const fieldmix::IssueListColumn& c : fieldmix::planDay().columns)
        if (!c.name.isEmpty() && c.name != QStringLiteral("삭제") && c.name != QStringLiteral("출력") &&
            c.name != QStringLiteral("SNO"))
            out << c.name;
    return out;
}

// The header cells whose change marks the day. The issue date is saved with the header but picking it marks nothing:
// it follows every day change.
const QStringList kHeaderSaved = {"IN_DT", "OPTION_CD", "MER_CD", "MER_NM"};

} // namespace

std::function<void(Report&, QWidget*)> TFQCC_0006_02::ShowCertificates = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

TFQCC_0006_02::TFQCC_0006_02(QWidget* parent) : RecordForm(planFormDef(), parent)
{
    setObjectName(QStringLiteral("FQCC_0006_02"));
    hooks.stored = [this](const QString& day) { return recordStored(day); };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };
    setWindowTitle(QStringLiteral("출하예정별 현장배합"));
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{Btn_Add, Btn_Print1, Btn_Print2, Btn_cfg, SpeedButton1})
        b->setVisible(false);
    Btn_Delete2 = addToolButton(QStringLiteral("Btn_Delete2"), QStringLiteral("예정삭제"));
    Btn_Print = addToolButton(QStringLiteral("Btn_Print"), QStringLiteral("출력"));
    SpeedButton10 = addToolButton(QStringLiteral("SpeedButton10"), QStringLiteral("출하예정표가져오기"));
    SpeedButton12 = addToolButton(QStringLiteral("SpeedButton12"), QStringLiteral("환경설정"));
    SpeedButton7 = addToolButton(QStringLiteral("SpeedButton7"), QStringLiteral("BP자료가져오기"));
    SpeedButton8 = addToolButton(QStringLiteral("SpeedButton8"), QStringLiteral("BP판넬에 입도표면수 입력"));
    SpeedButton8->setEnabled(false);

    Tj_gr = new QcGrid(QStringLiteral("Tj_gr"), this);
    bodyLayout()->addWidget(Tj_gr);
    auto* split = new QSplitter(Qt::Vertical, this);
    Tb_gr = new QcGrid(QStringLiteral("Tb_gr"), split);
    split->addWidget(Tb_gr);
    gradingPage = new PlanGradingPage(split);
    split->addWidget(gradingPage);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    bodyLayout()->addWidget(split, 1);

    AdvPageControl2 = new QTabWidget(this);
    AdvPageControl2->setObjectName(QStringLiteral("AdvPageControl2"));
    AdvPageControl2->setFixedHeight(160);
    TCView_GR = new QcGrid(QStringLiteral("TCView_GR"), AdvPageControl2);
    AdvPageControl2->addTab(TCView_GR, QStringLiteral("출력기호 및 배합 "));
    Memo2 = new QPlainTextEdit(AdvPageControl2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    AdvPageControl2->addTab(Memo2, QStringLiteral("특기사항  "));
    bodyLayout()->addWidget(AdvPageControl2);

    Tsp_gr = new QcGrid(QStringLiteral("Tsp_gr"), Tb_gr);
    Tsp_gr->hide();
    tf_gr = new QcGrid(QStringLiteral("tf_gr"), this);
    tf_gr->hide();
    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);

    layoutGrids();
    wireList();

    setPages({RecordPage{{QStringLiteral("Tj_gr"), QStringLiteral("Tb_gr"), QStringLiteral("e_gr_0005_List")},
                         [this] { return writeDay(); },
                         [this] { daySaved(); }}});

    connect(Btn_Delete2, &QToolButton::clicked, this, [this] { guarded([this] { DeletePlannedIssues(); }); });
    connect(Btn_Print, &QToolButton::clicked, this, [this] { guarded([this] { Btn_PrintClick(); }); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton10Click(); }); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton12Click(); }); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton7Click(); }); });

    // Another shipping day: the day's unsaved edits are asked about first (saved, dropped, or the day stays).
    PCalendar1->setDayGuard([this](const QString&) {
        if (m_pickingIssueDate)
            return true;
        commitEdits();
        DayEdits edits;
        edits.modified = [this] { return isModified(); };
        edits.save = [this] { return saveDay(); };
        return dayChangeAllowed(this, edits);
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) {
        if (m_pickingIssueDate) {
            m_pickingIssueDate = false;
            Grid_SetNamed(*Tj_gr->model(), QStringLiteral("PR_DT"), day);
            return;
        }
        guarded([&] { LoadDay(day); });
    });
}

TFQCC_0006_02::~TFQCC_0006_02() = default;

QString TFQCC_0006_02::cell(const QString& col, int row) const
{
    return Grid_GetCellByCol(*Tb_gr->model(), col, row);
}

void TFQCC_0006_02::setCell(const QString& col, int row, const QString& text)
{
    Grid_SetCellByCol(*Tb_gr->model(), col, row, text);
}

QString TFQCC_0006_02::dayKeyValue(const QString& key) const
{
    if (key == u"부문코드")
        return MyBuMunCode;
    if (key == u"SUBSITE_CD")
        return MySubsiteCd;
    if (key == u"PRODUCT_CD")
        return MyProductCd;
    return Grid_GetNamed(*Tj_gr->model(), key);
}

fieldmix::IssueDayKey TFQCC_0006_02::dayKey(const QString& day) const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd, day, Grid_GetNamed(*Tj_gr->model(), QStringLiteral("OPTION_CD"))};
}

QString TFQCC_0006_02::shippingDay() const
{
    return Grid_GetNamed(*Tj_gr->model(), QStringLiteral("IN_DT"));
}

int TFQCC_0006_02::currentDelivery() const
{
    return Tb_gr->model()->currentRow();
}

void TFQCC_0006_02::layoutGrids()
{
    fieldmix::IssueDay_SaveDefinition(*Tsp_gr->model(), fieldmix::kPlanDeliverySaveProc,
                                      fieldmix::kPlanGradingDeleteProc);
    QcGridModel& h = *Tj_gr->model();
    h.beginUpdate();
    Grid_StdLook(h);
    recordLayout::layOutHeader(fieldmix::planDayHeader(), h);
    h.endUpdate();
    Tj_gr->fitHeightToRows();
    FieldBehaviour* header = FieldBehaviour::install(Tj_gr, fieldmix::planDayHeader(), this);
    // The dates are picked on the calendar under their cells.
    header->addLookup(QStringLiteral("planDay"), [this](const LookupRequest& req) -> LookupAnswer {
        m_pickingIssueDate = false;
        PCalendar1->openAt(Tj_gr, req.col, req.row);
        return std::nullopt;
    });
    header->addLookup(QStringLiteral("planIssueDay"), [this](const LookupRequest& req) -> LookupAnswer {
        m_pickingIssueDate = true;
        PCalendar1->openAt(Tj_gr, req.col, req.row);
        return std::nullopt;
    });
    header->onChange(QStringLiteral("OPTION_CD"), [this](int, int) {
        m_setupRead = false; // the set chosen is read again, even the same one
        guarded([this] { loadOptionSet(); });
    });

    fieldmix::IssueDay_LayoutList(*Tb_gr->model(), fieldmix::planDay());
    Tb_gr->setEnabled(false);
    // The compared columns by index, found once (the list's columns never change).
    for (const QString& c : deliveryColumns())
        m_stateCols << Grid_ColByName(*Tb_gr->model(), c);

    QcGridModel& f = *tf_gr->model();
    const QStringList optionCols{"BJ1",      "BJ2",        "BJ3",      "W_SUM",     "W_AD", "M3",
                                 "TOTAL_AD", "DWBJ_YN",    "DWBJ_MIN", "WGRATE_YN", "WC",   "TN_DECIMALSIZE",
                                 "TN_MIN",   "TOTAL_PRINT"};
    f.setColCount(optionCols.size());
    f.setRowCount(2);
    f.setFixedRows(1);
    f.setColumnHeaders(optionCols);

    QcGridModel& v = *TCView_GR->model();
    const QList<PlanMixViewColumn>& cols = PlanMixView_Columns();
    const QStringList& rows = PlanMixView_Rows();
    v.beginUpdate();
    Grid_StdLook(v);
    v.setColCount(cols.size());
    v.setRowCount(rows.size());
    v.setFixedRows(1);
    v.setFixedCols(1);
    QStringList names;
    for (int c = 0; c < cols.size(); ++c) {
        names << cols[c].name;
        v.setCellText(c, 0, cols[c].caption);
        v.setColWidth(c, cols[c].width);
    }
    v.setColumnHeaders(names);
    for (int r = 1; r < rows.size(); ++r)
        v.setCellText(0, r, rows[r]);
    v.endUpdate();
    // Only the row of print symbols takes typing: a symbol goes into the current grading row and is computed again.
    fieldmix::PlanSymbolGridHooks hooks;
    hooks.gradingEnabled = [this] { return gradingPage->e_gr_0005_List->isEnabled(); };
    hooks.symbolTyped = [this](const QString& column, const QString& text) {
        const int row = gradingPage->currentRow();
        QcGridModel& list = *gradingPage->e_gr_0005_List->model();
        if (row < list.fixedRows() || row >= list.rowCount())
            return;
        Grid_SetCellByCol(list, column, row, text);
        guarded([&] { ComputeFocusedFieldMix(row); });
    };
    fieldmix::PlanSymbolGrid_Install(*TCView_GR, hooks);
}

void TFQCC_0006_02::wireList()
{
    QcGridModel& b = *Tb_gr->model();
    auto col = [&b](const char* name) { return Grid_ColByName(b, QString::fromUtf8(name)); };
    // While the list takes edits, its columns up to WC are typed or chosen (the choices yellow) but the order's and
    // the mix's, which are grey; right of WC only the issue date is typed, the rest grey.
    auto rows = std::make_shared<GridLayout>();
    rows->grid = Tb_gr->objectName();
    rows->kind = GridKind::Rows;
    rows->table = fieldmix::planDeliveryRows().table;
    // The day's deliveries are read and their ticked rows deleted through the deliveries' family; they are written
    // with the day's save, the focused delivery's grading rows in the same document.
    RowsPart part = fieldmix::planDeliveriesPart();
    part.show = [this](QcGridModel& list, const qcdb::RowSet& stored) {
        fieldmix::IssueDay_Fill(db(), dayKey(shippingDay()), stored, list);
    };
    part.laidOutByForm = true;
    rows->rowsPart = part;
    rows->otherCells = FieldColour::Computed;
    rows->markCurrent = false;
    rows->spaceOpensLookup = false;
    // A delivery's cell is named in a message by its plan number ("예정NO 3 수신처").
    rows->rowNamedBy = QStringLiteral("ORD_NO");
    const QStringList shownOnly{"ORD_NO", "거래처명", "납품처명", "CUST_NM", "FILD_NM", "SERKE_CD",
                                "배합비", "ORD_QT",   "AIR_GM",   "CON_GB",  "SERKE_NO"};
    const QHash<QString, QStringList> choices{
        {"ISU_DIV", fieldmix::issueKindChoices()}, {"ISU_RP", fieldmix::issueSendChoices()}, {"WC", {"W/C", "W/B"}}};
    const auto open = [this](const QcGridModel&, int, int) { return Tb_gr->isEnabled(); };
    const QList<fieldmix::IssueListColumn>& columns = fieldmix::planDay().columns;
    for (int i = 1; i < columns.size(); ++i) {
        const QString& name = columns[i].name;
        FieldLayout f = recordLayout::columnField(name);
        if (shownOnly.contains(name)) {
            f.readOnly = true;
        } else {
            // What is typed is written into the delivery's column of its name by the day's save: held to its length.
            f.savedTable = rows->table;
            f.editableWhen = open;
            if (choices.contains(name)) {
                f.editor = FieldEditor::Choice;
                f.items = choices.value(name);
            } else {
                f.editor = name == u"삭제" || name == u"출력" ? FieldEditor::Check
                           : name == u"ISU_DT"                ? FieldEditor::Date
                                                              : FieldEditor::Default;
                f.greyWhen = [](const QcGridModel&, int, int) { return false; };
            }
        }
        rows->fields << f;
        if (name == u"WC")
            break;
    }
    if (!rows->field(QStringLiteral("ISU_DT"))) {
        FieldLayout issued = recordLayout::columnField(QStringLiteral("ISU_DT"));
        issued.savedTable = rows->table;
        issued.editor = FieldEditor::Date;
        issued.editableWhen = open;
        issued.greyWhen = [](const QcGridModel&, int, int) { return false; };
        rows->fields << issued;
    }
    FieldBehaviour* listFields = FieldBehaviour::install(Tb_gr, *rows, this, rows);
    m_rows = rows;
    // An issue kind emptied takes the delivery's issue back, its print mark with it.
    connect(listFields, &FieldBehaviour::fieldChanged, this, [this](const QString& field, int, int r) {
        if (field == u"ISU_DIV")
            fieldmix::IssueDay_IssueTakenBack(*Tb_gr->model(), r);
    });
    connect(Tb_gr, &QcGrid::cellChanged, this, [this, col](int c, int r) {
        if (c == col("ISU_DIV"))
            fieldmix::IssueDay_IssueTakenBack(*Tb_gr->model(), r);
    });
    connect(Tb_gr, &QcGrid::checkBoxClicked, this, [this, col](int c, int r, bool checked) {
        // A delivery ticked for printing is issued and carries the print mark.
        if (c != col("출력") || r < 1 || !checked)
            return;
        if (cell("ISU_DIV", r).trimmed().isEmpty())
            setCell("ISU_DIV", r, QStringLiteral("발행"));
        if (cell("PR_DIV", r).trimmed().isEmpty())
            setCell("PR_DIV", r, QStringLiteral("*"));
    });
    // Leaving a changed delivery saves the day first; a failed save asks again (Cancel keeps the row).
    b.rowChanging.add([this](int oldRow, int newRow) {
        if (m_selecting || oldRow == newRow || oldRow < 1 || isLoading())
            return true;
        // A save refusing a cell of another delivery names it from where the user is: going there would save again
        // (and again), or show that delivery's grading rows over the focused one's unsaved edits.
        if (recordSave::namingRefusedCell(*this))
            return false;
        commitEdits();
        while (isModified()) {
            if (saveDay())
                break;
            const int answer =
                MessageBox::askYesNoCancel(this, QStringLiteral("다시 저장하시겠습니까?"), QStringLiteral("자료저장"));
            if (answer == MessageBox::Cancel)
                return false;
            if (answer == MessageBox::No)
                break;
        }
        return true;
    });
    connect(&b, &QcGridModel::currentCellChanged, this, [this](int, int) {
        if (!m_selecting && currentDelivery() != m_focused)
            guarded([this] { SelectPlannedDelivery(currentDelivery()); });
    });

    // The remarks of the focused delivery are its SPMEMO cell: every typed change is written there.
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] {
        const int row = currentDelivery();
        if (!m_showingRemarks && Tb_gr->isEnabled() && row >= 1 && row < Tb_gr->model()->rowCount())
            setCell(QStringLiteral("SPMEMO"), row, Memo2->toPlainText());
    });

    // PopupMenu2 of the list, with the grading page's copy and paste.
    Tb_gr->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto action = [this](const char* name, const char* text, void (TFQCC_0006_02::*slot)()) {
        auto* a = new QAction(QString::fromUtf8(text), Tb_gr);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
        Tb_gr->addAction(a);
        return a;
    };
    action("SPMEMO_COPY", "특기사항 복사", &TFQCC_0006_02::SPMEMO_COPYClick);
    m_pasteOne = action("SPMEMO_PAST", "특기사항 붙여넣기", &TFQCC_0006_02::SPMEMO_PASTClick);
    m_pasteAll = action("SPMEMO_ALLPAST", "특기사항 일괄붙여넣기", &TFQCC_0006_02::SPMEMO_ALLPASTClick);
    action("WC1", "W/C종류 일괄복사", &TFQCC_0006_02::WC1Click);
    setPasteEnabled(false);
    Tb_gr->addAction(gradingPage->PM_Copy_0005);
    Tb_gr->addAction(gradingPage->PM_Past_0005);

    // The grading page: the focused delivery, the day, the save and the delete of this form.
    PlanGradingPage::Host host;
    host.form = this;
    host.db = &db();
    host.delivery = [this] {
        const int r = currentDelivery();
        return PlanGradingPage::Delivery{r >= 1 ? cell("ISU_SQ", r) : QString(),
                                         r >= 1 ? cell("ORD_NO", r) : QString()};
    };
    host.day = [this] {
        QcGridModel& h = *Tj_gr->model();
        return PlanGradingPage::Day{Grid_GetNamed(h, "IN_DT"), Grid_GetNamed(h, "PR_DT"),
                                    Grid_GetNamed(h, "OPTION_CD")};
    };
    host.printLabels = [this] {
        QHash<QString, QString> labels;
        for (auto it = m_setup.options.values.cbegin(); it != m_setup.options.values.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("LBL_")))
                labels.insert(it.key(), it.value());
        return labels;
    };
    host.deliveryModified = [this] { return isModified(); };
    host.saveDelivery = [this] { return saveDay() ? kSendDone : kSendError; };
    host.storedByPage = [this] { storedSettled(); };
    host.checkedDelete = [this](const std::function<SaveResult()>& remove) { return checkedWrite(true, remove); };
    gradingPage->setHost(host);
    connect(gradingPage, &PlanGradingPage::gradingChanged, this,
            [this](int row) { guarded([&] { ComputeFocusedFieldMix(row); }); });
}

void TFQCC_0006_02::setPasteEnabled(bool on)
{
    m_pasteOne->setEnabled(on);
    m_pasteAll->setEnabled(on);
}

// --- the day -------------------------------------------------------------------------------------------------------

void TFQCC_0006_02::formSetup()
{
    PCalendar1->hide();
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                              fieldmix::IssueDay_MarkSource(fieldmix::planDay(), MyBuMunCode, MySubsiteCd));
    ApplyPlanColumns();
    const QString today = QDate::currentDate().toString(kDateFormat);
    Grid_SetNamed(*Tj_gr->model(), QStringLiteral("PR_DT"), today);
    LoadDay(today);
}

void TFQCC_0006_02::loadDay(const QString& day)
{
    LoadDay(day);
}

void TFQCC_0006_02::LoadDay(const QString& day)
{
    m_day = day;
    Grid_SetNamed(*Tj_gr->model(), QStringLiteral("PR_DT"), day);
    Record_Load(day);
    // The marks of a month are read again when the month changes or the day's deliveries were written.
    if (day.left(7) != m_markedMonth)
        MarkIssueDays(day.left(7));
}

void TFQCC_0006_02::recordClear()
{
    QcGridModel& b = *Tb_gr->model();
    m_selecting = true;
    b.beginUpdate();
    b.setRowCount(1);
    b.setRowCount(2);
    b.clearChangedMarks();
    b.endUpdate();
    m_selecting = false;
    Tb_gr->setEnabled(false);
    Memo2->setEnabled(false);
    m_read.clear();
    m_focused = 1;
}

void TFQCC_0006_02::loadHeader(const QString& day)
{
    QcGridModel& h = *Tj_gr->model();
    const QString prDt = Grid_GetNamed(h, QStringLiteral("PR_DT"));
    QStringList keep{QStringLiteral("PR_DT")};
    for (const FieldLayout& f : fieldmix::planDayHeader().fields)
        if (f.fixed)
            keep << f.name;
    recordLayout::clearHeader(fieldmix::planDayHeader(), h, MyBuMunCode, MySubsiteCd, MyProductCd, keep);
    Grid_SetNamed(h, QStringLiteral("IN_DT"), day);
    Grid_SetNamed(h, QStringLiteral("PR_DT"), prDt);
    const fieldmix::IssueDayHeader stored =
        fieldmix::IssueDay_ReadHeader(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, day, QString()});
    const QString& merCd = stored.merCd;
    const QString& merNm = stored.merNm;
    const QString& optionCd = stored.optionCd;
    Grid_SetNamed(h, QStringLiteral("관리자"), (merNm + merCd).trimmed().isEmpty() ? QString() : merNm + "/" + merCd);
    Grid_SetNamed(h, QStringLiteral("MER_CD"), merCd);
    Grid_SetNamed(h, QStringLiteral("MER_NM"), merNm);
    Grid_SetNamed(h, QStringLiteral("OPTION_CD"), optionCd);
    loadOptionSet();
}

void TFQCC_0006_02::loadOptionSet()
{
    const QString optionCd = Grid_GetNamed(*Tj_gr->model(), QStringLiteral("OPTION_CD"));
    // The set of the day before is kept while the days share it; the settings dialog and a chosen set read it again.
    if (!m_setupRead || m_setup.optionCd != optionCd) {
        m_setup = DeliveryFieldMix_Setup(db(), MyBuMunCode, MySubsiteCd, MyProductCd, optionCd);
        m_setupRead = true;
    }
    QcGridModel& f = *tf_gr->model();
    for (int c = 0; c < f.colCount(); ++c)
        f.setCellText(c, 1, m_setup.options.values.value(f.columnHeaders().value(c)));
    gradingPage->applyOptionSet(m_setup.options.values.value(QStringLiteral("BJ1")),
                                m_setup.options.values.value(QStringLiteral("WGRATE_YN")));
}

qcdb::RowSet TFQCC_0006_02::recordFetch(const QString& day)
{
    loadHeader(day);
    m_headerRead = headerState();
    const qcdb::RowSet rows = recordRows::read(
        db(), *m_rows, [this, &day](const QString& key) { return key == u"IN_DT" ? day : dayKeyValue(key); });
    if (rows.isEmpty()) {
        // A day without deliveries: one empty, disabled row; nothing is selected. The day is still the open record
        // (its header can be saved): one row naming it stands for it.
        gradingPage->clear();
        showRemarks();
        m_gradingRead = gradingState();
        qcdb::RowSet marker;
        marker.columns = {QStringLiteral("IN_DT")};
        marker.rows.append(QVariantList{QVariant(day)});
        return marker;
    }
    return rows;
}

recordStamp::Stored TFQCC_0006_02::recordStored(const QString& day)
{
    // The day's header, its planned deliveries and their grading rows as stored.
    const fieldmix::IssueDayHeader header =
        fieldmix::IssueDay_ReadHeader(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, day, QString()});
    qcdb::RowSet head;
    head.columns = {QStringLiteral("MER_CD"), QStringLiteral("MER_NM"), QStringLiteral("OPTION_CD")};
    head.rows.append(QVariantList{header.merCd, header.merNm, header.optionCd});
    const qcdb::RowSet deliveries = recordRows::read(
        db(), *m_rows, [this, &day](const QString& key) { return key == u"IN_DT" ? day : dayKeyValue(key); });
    QStringList isuSqs;
    for (int i = 0; i < deliveries.size(); ++i)
        isuSqs << deliveries.text(i, QStringLiteral("ISU_SQ"));
    return QList<qcdb::RowSet>{head, deliveries, GradingRows_StoredOfDay(db(), MyBuMunCode, MySubsiteCd, isuSqs)};
}

void TFQCC_0006_02::recordShow(const qcdb::RowSet& rows)
{
    if (rows.indexOf(QStringLiteral("ISU_SQ")) < 0)
        return; // the day without deliveries
    QcGridModel& b = *Tb_gr->model();
    m_selecting = true;
    recordRows::show(*m_rows, b, rows);
    m_selecting = false;
    m_read.clear();
    for (int r = 1; r < b.rowCount(); ++r)
        m_read << deliveryState(r);
    Tb_gr->setEnabled(true);
    Memo2->setEnabled(true);
    SelectPlannedDelivery(qBound(1, m_focused, b.rowCount() - 1));
}

void TFQCC_0006_02::SelectPlannedDelivery(int row)
{
    QcGridModel& b = *Tb_gr->model();
    if (row < 1 || row >= b.rowCount())
        return;
    m_selecting = true;
    b.setCurrentRow(row);
    m_selecting = false;
    m_focused = row;
    showRemarks();
    const QString isuSq = cell(QStringLiteral("ISU_SQ"), row);
    if (isuSq.trimmed().isEmpty())
        gradingPage->clear();
    else
        gradingPage->loadDelivery(shippingDay(), isuSq);
    m_gradingRead = gradingState();
    ComputeFocusedFieldMix(gradingPage->currentRow());
}

void TFQCC_0006_02::showRemarks()
{
    const int row = currentDelivery();
    m_showingRemarks = true;
    Memo2->setPlainText(row >= 1 && row < Tb_gr->model()->rowCount() ? cell(QStringLiteral("SPMEMO"), row) : QString());
    m_showingRemarks = false;
}

void TFQCC_0006_02::ComputeFocusedFieldMix(int gradingRow)
{
    const int row = currentDelivery();
    QcGridModel& v = *TCView_GR->model();
    if (row < 1 || row >= Tb_gr->model()->rowCount())
        return;
    const PlanDeliveryMix delivery = PlanDeliveryMix::fromCells([this, row](const QString& c) { return cell(c, row); });
    std::optional<PlanGradingRow> grading;
    if (gradingRow >= 1 && gradingRow <= gradingPage->rowCount())
        grading = PlanGradingRow::fromValues(gradingPage->rowValues(gradingRow));
    const DeliveryFieldMixResult result = ComputeDeliveryFieldMix(m_setup, delivery, grading ? &*grading : nullptr);
    if (result.status == DeliveryFieldMixStatus::BadNumber)
        MessageBox::info(this, QStringLiteral("%1 값이 숫자가 아닙니다: \"%2\"").arg(result.badField, result.badText));
    if (result.status == DeliveryFieldMixStatus::Computed) {
        gradingPage->setRowResults(gradingRow, DeliveryFieldMix_ResultCells(result));
        grading = PlanGradingRow::fromValues(gradingPage->rowValues(gradingRow));
    }
    const PlanMixView view = DeliveryFieldMix_View(m_setup, delivery, grading ? &*grading : nullptr);
    v.beginUpdate();
    for (int i = 0; i < fieldmix::kPlanMaterials; ++i) {
        v.setCellText(i + 1, 1, view.symbol[i]);
        v.setCellText(i + 1, 2, view.specified[i]);
        v.setCellText(i + 1, 3, view.field[i]);
    }
    if (const auto shown = DeliveryFieldMix_ViewColumns(view, m_setup.viewMode))
        for (int i = 0; i < fieldmix::kPlanMaterials; ++i)
            v.setColWidth(i + 1, (*shown)[i] ? 40 : 0);
    v.endUpdate();
}

void TFQCC_0006_02::MarkIssueDays(const QString& month)
{
    if (month.isEmpty())
        return;
    PCalendar1->markMonth(month);
    m_markedMonth = month;
}

void TFQCC_0006_02::ApplyPlanColumns()
{
    fieldmix::IssueDay_ApplyOptionalColumns(*Tb_gr->model(),
                                            fieldmix::IssueDay_OptionalColumnsOption(db(), MyBuMunCode, MySubsiteCd));
}

// --- state and save ------------------------------------------------------------------------------------------------

QStringList TFQCC_0006_02::deliveryState(int row) const
{
    const QcGridModel& b = *Tb_gr->model();
    QStringList out;
    out.reserve(m_stateCols.size());
    for (int c : m_stateCols)
        out << b.cellText(c, row);
    return out;
}

QStringList TFQCC_0006_02::headerState() const
{
    QStringList out;
    for (const QString& n : kHeaderSaved)
        out << Grid_GetNamed(*Tj_gr->model(), n);
    return out;
}

QStringList TFQCC_0006_02::gradingState() const
{
    return gradingPage->e_gr_0005_List ? savedColumnsState(*gradingPage->e_gr_0005_List->model()) : QStringList();
}

QList<int> TFQCC_0006_02::changedDeliveries() const
{
    QList<int> out;
    const QcGridModel& b = *Tb_gr->model();
    if (!Tb_gr->isEnabled())
        return out;
    for (int r = 1; r < b.rowCount(); ++r)
        if (r > m_read.size() || deliveryState(r) != m_read[r - 1])
            out << r;
    return out;
}

QStringList TFQCC_0006_02::recordState(int) const
{
    // What a save would send: the changed deliveries, a changed header, the focused delivery's changed grading rows.
    QStringList out;
    for (int r : changedDeliveries())
        out << QString::number(r) + u'|' + deliveryState(r).join(u'|');
    if (headerState() != m_headerRead)
        out << QStringLiteral("header|") + headerState().join(u'|');
    const QStringList grading = gradingState();
    if (grading != m_gradingRead)
        out += grading;
    return out;
}

void TFQCC_0006_02::commitEdits()
{
    Tj_gr->commitEdit();
    Tb_gr->commitEdit();
    gradingPage->Grids_CommitEdits();
}

SaveResult TFQCC_0006_02::writeDay()
{
    QList<int> rows = changedDeliveries();
    const int focused = currentDelivery();
    const bool gradingChanged = gradingState() != m_gradingRead;
    QList<int> gradingRows;
    if (gradingChanged)
        for (int r = 1; r <= gradingPage->rowCount(); ++r)
            gradingRows << r;
    // The focused delivery leads the document: its grading rows belong to it.
    if (!gradingRows.isEmpty() || rows.contains(focused)) {
        rows.removeAll(focused);
        rows.prepend(focused);
    }
    QcGridModel* grading = gradingPage->e_gr_0005_List ? gradingPage->e_gr_0005_List->model() : nullptr;
    if (grading) {
        const int cSno = Grid_ColByName(*grading, QStringLiteral("SNO"));
        for (int r : gradingRows)
            if (cSno >= 0)
                grading->setCellText(cSno, r, QString::number(r));
    }
    // A bulk paste replaced the stored rows of the delivery: they go in this same write.
    return fieldmix::PlanIssue_SaveDeliveriesReplacing(
        db(), *Tj_gr->model(), *Tb_gr->model(), rows, grading, gradingRows, MyBuMunCode, MySubsiteCd,
        gradingPage->storedRowsToReplace(), XmlPath + QStringLiteral("QM_QCC_0008.xml"));
}

void TFQCC_0006_02::daySaved()
{
    gradingPage->storedRowsReplaced();
    // Only a stored day is read again: new deliveries and grading rows come back with their codes.
    const int focused = currentDelivery();
    const int gradingRow = gradingPage->currentRow();
    m_focused = focused;
    const QString day = shippingDay();
    recordClear();
    m_focused = focused;
    const qcdb::RowSet rows = recordFetch(day);
    if (!rows.isEmpty())
        recordShow(rows);
    if (gradingRow > 1 && gradingRow <= gradingPage->rowCount())
        gradingPage->loadDelivery(day, cell(QStringLiteral("ISU_SQ"), currentDelivery()), gradingRow);
    m_gradingRead = gradingState();
    MarkIssueDays(day.left(7));
}

bool TFQCC_0006_02::saveDay()
{
    commitEdits();
    if (!isModified())
        return true;
    return savePages({0});
}

QString TFQCC_0006_02::DeletePlannedIssues()
{
    commitEdits();
    QcGridModel& b = *Tb_gr->model();
    const QList<int> removed = recordRows::ticked(*m_rows, b);
    if (removed.isEmpty()) {
        MessageBox::show(this, QStringLiteral("삭제할 자료가 없습니다!"), QStringLiteral("삭제"));
        return kSendDone;
    }
    // Asked first; an issued report among the ticked ones stops the delete whole, by name (the procedure's refusal).
    if (MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) !=
        MessageBox::Yes)
        return kSendDone;
    const QString day = shippingDay();
    // Compared first, as a save is: deliveries another user changed since the day was read are not deleted unseen.
    const std::optional<SaveResult> result = checkedWrite(true, [&] {
        return recordRows::deleteStored(
            db(), *m_rows, b, removed, fieldmix::planDeliveryRows().headerTable,
            [this, &day](const QString& key) { return key == u"IN_DT" ? day : dayKeyValue(key); }, XmlPath,
            QStringLiteral("QM_QCC_0008.xml"));
    });
    if (!result)
        return kSendDone; // stopped by another user's change of the day: said, and answered
    if (MessageBox::saveFailure(this, *result))
        return kSendError;
    storedSettled(); // the deliveries this user removed are no other user's change
    // The other deliveries keep their unsaved edits: only the deleted rows go, the rest stays as it is on screen.
    m_selecting = true;
    for (int i = removed.size() - 1; i >= 0; --i) {
        b.removeRows(removed[i], 1);
        if (removed[i] - 1 < m_read.size())
            m_read.removeAt(removed[i] - 1);
    }
    if (b.rowCount() < 2) {
        b.setRowCount(2);
        Tb_gr->setEnabled(false);
        Memo2->setEnabled(false);
    }
    m_selecting = false;
    MessageBox::show(this, QStringLiteral("삭제되었습니다!"), QStringLiteral("삭제"));
    if (Tb_gr->isEnabled())
        SelectPlannedDelivery(qBound(1, currentDelivery(), b.rowCount() - 1));
    else {
        gradingPage->clear();
        m_gradingRead = gradingState();
        showRemarks();
    }
    MarkIssueDays(shippingDay().left(7));
    return kSendDone;
}

void TFQCC_0006_02::SpeedButton10Click()
{
    commitEdits();
    if (isModified() && !saveDay())
        return;
    Tb_gr->setEnabled(true);
    Memo2->setEnabled(true);
    IssueImportContext ctx;
    ctx.buMunCode = MyBuMunCode;
    ctx.subsiteCd = MySubsiteCd;
    ctx.productCd = MyProductCd;
    ctx.inDt = shippingDay();
    ctx.prDt = Grid_GetNamed(*Tj_gr->model(), QStringLiteral("PR_DT"));
    ctx.optionCd = Grid_GetNamed(*Tj_gr->model(), QStringLiteral("OPTION_CD"));
    ctx.wcOption = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000246"), QString(), QString());
    ctx.match = fieldmix::planDay().planMatch;
    ctx.refreshIssueDate = fieldmix::planDay().importRefreshesIssueDate;
    Tb_gr->cancelEdit();
    // The day is saved right after the import: a report already issued changes only once the user has seen what the
    // plan would change on it and said yes.
    if (!DayPlan_AskIssuedChanges(db(), ctx, *Tb_gr->model(), [this](const QString& text, const QString& caption) {
            return MessageBox::askYesNoCancel(this, text, caption, MessageBox::No);
        }))
        return;
    m_selecting = true;
    QList<int> touched, kept;
    try {
        touched = DayPlan_ImportIssues(db(), ctx, *Tb_gr->model(), nullptr, &kept);
    } catch (...) {
        m_selecting = false;
        throw;
    }
    m_selecting = false;
    if (touched.isEmpty() && kept.isEmpty())
        MessageBox::show(this, kDayPlanNothingChosen, QStringLiteral("알림"));
    // The day is saved at once (every changed delivery with the header) and read again, so that every planned
    // delivery has its issue number.
    const QList<int> rows = changedDeliveries();
    if (!rows.isEmpty() || headerState() != m_headerRead) {
        // Compared first, as the day's save is: a day another user changed since it was read is not written over
        // unseen (the imported rows stay on screen; the answer reads the stored day or keeps them for the next save).
        const std::optional<SaveResult> result = checkedWrite(false, [&] {
            return fieldmix::PlanIssue_SaveDay(db(), *Tj_gr->model(), *Tb_gr->model(), rows,
                                               XmlPath + QStringLiteral("QM_QCC_0008.xml"));
        });
        if (!result || MessageBox::saveFailure(this, *result))
            return; // the imported rows stay on screen, unsaved
    }
    m_focused = 1;
    Record_Load(shippingDay());
    MarkIssueDays(shippingDay().left(7));
}

void TFQCC_0006_02::SpeedButton7Click()
{
    if (!Tb_gr->isEnabled())
        SpeedButton10Click(); // no plan loaded for the day: the plan first
    // The import writes grading rows beside the list and shows them by reloading the delivery: edits not yet saved
    // would be lost, so the day is saved first, as the plan import does.
    commitEdits();
    if (isModified() && !saveDay())
        return;
    // The import matches the plant's batches to the deliveries on screen: a day another user changed since it was
    // read (a delivery removed or renumbered) stops it first, with the one question of a save.
    if (!checkedWrite(false, [] { return SaveResult::saved(); }))
        return;
    TERPSetData* dm = TERPSetData::instance();
    QString why;
    if (!dm || !dm->SetWeighDb(&why) || !dm->Bp_ADOConnection) {
        MessageBox::show(this,
                         why.isEmpty() ? u"계량데이타 데이타베이스 연결오류"_s
                                       : u"계량데이타 데이타베이스 연결오류"_s + u'\n' + why,
                         u"알림"_s);
        return;
    }
    plantbatch::PlantImportRequest req;
    req.buMunCode = MyBuMunCode;
    req.subsiteCd = MySubsiteCd;
    req.day = shippingDay();
    req.optionCd = Grid_GetNamed(*Tj_gr->model(), u"OPTION_CD"_s);
    req.bj1 = m_setup.options.values.value(u"BJ1"_s);
    for (auto it = m_setup.options.values.cbegin(); it != m_setup.options.values.cend(); ++it)
        if (it.key().startsWith(u"LBL_"_s))
            req.printLabels.insert(it.key(), it.value());
    req.computer = ComputerName();
    req.today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    QcGridModel& b = *Tb_gr->model();
    for (int r = 1; r < b.rowCount(); ++r)
        req.deliveries << plantbatch::PlannedDelivery{cell(u"ORD_NO"_s, r), cell(u"ISU_SQ"_s, r)};
    const plantbatch::PlantImportResult result = plantbatch::PlantBatches_Import(db(), *dm->Bp_ADOConnection, req);
    if (result.nothingFound)
        MessageBox::show(this, u"검색된 자료가 없습니다"_s, u"알림"_s);
    for (const QString& m : result.messages)
        MessageBox::show(this, m, u"알림"_s);
    if (!result.error.isEmpty())
        MessageBox::show(this, result.error, u"에라"_s);
    // The grading rows it wrote are this user's, no other user's change.
    storedSettled();
    // The delivery in focus shows what was imported (and its field mix is computed again).
    SelectPlannedDelivery(currentDelivery());
}

void TFQCC_0006_02::SpeedButton12Click()
{
    TFB_BSCONFIG::OpenFor(this, 0);
    m_setupRead = false; // the site's rules may have changed
    gradingPage->applySizeNameOption();
    ApplyPlanColumns();
}

void TFQCC_0006_02::Btn_PrintClick()
{
    commitEdits();
    // The certificate prints what is stored: a changed day is saved first, asked again after a failure. The save
    // reads the delivery's grading rows again; the rows ticked for printing keep their ticks by their numbers.
    QcGridModel& list = *gradingPage->e_gr_0005_List->model();
    const int cPrint = Grid_ColByName(list, QStringLiteral("출력"));
    QStringList tickedSnos;
    for (int g : gradingPage->printTicked())
        tickedSnos << Grid_GetCellByCol(list, QStringLiteral("SNO"), g).trimmed();
    bool saved = false;
    while (isModified()) {
        if ((saved = saveDay()))
            break;
        const int answer =
            MessageBox::askYesNoCancel(this, QStringLiteral("다시 저장하시겠습니까?"), QStringLiteral("자료저장"));
        if (answer != MessageBox::Yes)
            return;
    }
    if (saved && cPrint >= 0)
        for (int g = 1; g <= gradingPage->rowCount(); ++g)
            if (tickedSnos.contains(Grid_GetCellByCol(list, QStringLiteral("SNO"), g).trimmed()))
                list.setChecked(cPrint, g, true);
    const int row = currentDelivery();
    if (!Tb_gr->isEnabled() || row < 1 || row >= Tb_gr->model()->rowCount())
        return;
    QHash<QString, QString> options;
    for (const char* o : {"BJ1", "TOTAL_PRINT", "WGRATE_YN", "DWBJ_YN"})
        options.insert(QString::fromLatin1(o), m_setup.options.values.value(QString::fromLatin1(o)));
    fieldmix::CertificatePrint run;
    run.form = this;
    run.db = &db();
    run.parent = this;
    run.reportDir = ReportPath;
    run.rules = FieldMixCertificate_PlanRules();
    run.record.bj1 = options.value(QStringLiteral("BJ1"));
    run.record.totalPrint = options.value(QStringLiteral("TOTAL_PRINT"));
    run.preview = ShowCertificates;
    run.anyTicked = [this] { return !gradingPage->printTicked().isEmpty(); };
    run.pages = [this, row, options] {
        QList<FieldMixCertificateReport> pages;
        const PlanDeliveryMix delivery =
            PlanDeliveryMix::fromCells([this, row](const QString& c) { return cell(c, row); });
        const FieldMixPlanDelivery texts{cell("RP_NM", row),  cell("CUST_NM", row), cell("FILD_NM", row),
                                         cell("배합비", row), cell("WC", row),      cell("AIR_GM", row),
                                         Memo2->toPlainText()};
        for (int g : gradingPage->printTicked()) {
            const PlanGradingRow grading = PlanGradingRow::fromValues(gradingPage->rowValues(g));
            const DeliveryFieldMixResult result = ComputeDeliveryFieldMix(m_setup, delivery, &grading, true);
            if (result.status == DeliveryFieldMixStatus::BadNumber)
                throw qcdb::DbError(
                    QStringLiteral("%1 값이 숫자가 아닙니다: \"%2\"").arg(result.badField, result.badText));
            if (result.status != DeliveryFieldMixStatus::Computed)
                continue;
            gradingPage->setRowResults(g, DeliveryFieldMix_ResultCells(result));
            pages << FieldMixCertificate_PlanPage(texts, shippingDay(), gradingPage->rowValues(g),
                                                  FieldMixCertificate_FromResult(result.input, result.engine), options);
        }
        return pages;
    };
    fieldmix::printCertificates(run);
}

// --- remarks and W/C tools -----------------------------------------------------------------------------------------

void TFQCC_0006_02::SPMEMO_COPYClick()
{
    if (!Tb_gr->isEnabled())
        return;
    if (!fieldmix::IssueNotes_Copy(*Tb_gr->model(), currentDelivery(), m_clipboard)) {
        MessageBox::show(this, fieldmix::kNothingToCopy, QStringLiteral("일림"));
        return;
    }
    setPasteEnabled(true);
}

void TFQCC_0006_02::SPMEMO_PASTClick()
{
    if (!Tb_gr->isEnabled())
        return;
    if (fieldmix::IssueNotes_Paste(*Tb_gr->model(), currentDelivery(), m_clipboard).isEmpty()) {
        MessageBox::show(this, fieldmix::kNothingToCopy, QStringLiteral("일림"));
        return;
    }
    showRemarks();
    setPasteEnabled(false);
}

void TFQCC_0006_02::SPMEMO_ALLPASTClick()
{
    if (!Tb_gr->isEnabled())
        return;
    Tb_gr->commitEdit();
    if (fieldmix::IssueNotes_PasteAll(*Tb_gr->model(), m_clipboard, fieldmix::planDay()).isEmpty()) {
        MessageBox::show(this, fieldmix::kNothingToCopy, QStringLiteral("일림"));
        return;
    }
    showRemarks();
    setPasteEnabled(false);
}

void TFQCC_0006_02::WC1Click()
{
    if (!Tb_gr->isEnabled())
        return;
    Tb_gr->commitEdit();
    QcGridModel& b = *Tb_gr->model();
    if (fieldmix::IssueWc_CopyToAll(b, b.currentRow(), b.currentCol()).isEmpty())
        MessageBox::show(this, fieldmix::kNotOnWcKind, QStringLiteral("알림"));
}
