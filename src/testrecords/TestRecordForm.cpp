#include "testrecords/TestRecordForm.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/TTarvoSavexml.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Judgement.h"
#include "framework/core/RunState.h"
#include "framework/core/SaveXml.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "lookups/TFB_POP.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "report/ReportPreview.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "testrecords/TFQM_REFMEMO.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/TestRecordQueries.h"
#include "testrecords/core/TestReport.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

const QColor kPanelColor(236, 233, 216);
const QColor kGrey(210, 211, 216);
const QColor kYellow(255, 255, 221);
const QColor kAqua(0, 255, 255);
const QColor kRed(255, 0, 0);

const QString kChangedQuestion = QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까");
const QString kSaveCaption = QStringLiteral("자료저장");
const QString kOk = QStringLiteral("성공");

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setFixedSize(60, 40);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

void paint(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kPanelColor);
    w->setPalette(p);
}

bool containsAll(const QString& text, const QString& chars)
{
    for (const QChar ch : chars) {
        if (!text.contains(ch))
            return false;
    }
    return true;
}

} // namespace

std::function<void(Report&, QWidget*)> TestRecordForm::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

std::function<int(QDialog*)> TestRecordForm::ExecDialog = [](QDialog* dialog) { return dialog->exec(); };

TestRecordForm::TestRecordForm(const TestRecordDef& def, QWidget* parent)
    : TFmProgram(parent), frxReport1(std::make_unique<Report>()), Multi_frxReport(std::make_unique<Report>()),
      m_def(def)
{
    buildUi();
    wireGridHooks();
}

TestRecordForm::~TestRecordForm() = default;

qcdb::QcDatabase& TestRecordForm::db() const
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1)
        throw qcdb::DbError(QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
    return *dm->ADOConnection1;
}

void TestRecordForm::guarded(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TestRecordForm::buildUi()
{
    resize(1036, 780);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    paint(Panel1);
    outer->addWidget(Panel1, 1);
    auto* main = new QVBoxLayout(Panel1);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    Shader1 = new QWidget(Panel1);
    Shader1->setObjectName("Shader1");
    Shader1->setFixedHeight(40);
    paint(Shader1);
    auto* tools = new QHBoxLayout(Shader1);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    Btn_Add = toolButton(Shader1, "Btn_Add", "신규등록");
    Btn_Save = toolButton(Shader1, "Btn_Save", "저장");
    Btn_Print1 = toolButton(Shader1, "Btn_Print1", "내부");
    Btn_Print2 = toolButton(Shader1, "Btn_Print2", "외부");
    Btn_cfg = toolButton(Shader1, "Btn_cfg", "환경설정");
    Btn_Close = toolButton(Shader1, "Btn_Close", "닫기");
    SpeedButton1 = toolButton(Shader1, "SpeedButton1", "참고자료");
    SpeedButton1->setVisible(false);
    for (QToolButton* b : {Btn_Add, Btn_Save, Btn_Print1, Btn_Print2, Btn_cfg, Btn_Close, SpeedButton1})
        tools->addWidget(b);
    tools->addStretch(1);
    main->addWidget(Shader1);

    a_gr = new QcGrid("a_gr", Panel1);
    a_gr->setFixedHeight(97);
    main->addWidget(a_gr);

    AdvPageControl3 = new QTabWidget(Panel1);
    AdvPageControl3->setObjectName("AdvPageControl3");
    AdvTabSheet2 = new QWidget;
    AdvTabSheet2->setObjectName("AdvTabSheet2");
    auto* testLayout = new QVBoxLayout(AdvTabSheet2);
    testLayout->setContentsMargins(0, 0, 0, 0);
    c_gr = new QcGrid("c_gr", AdvTabSheet2);
    testLayout->addWidget(c_gr, 1);
    SP_GR = new QcGrid("SP_GR", AdvTabSheet2);
    SP_GR->setVisible(false);
    AdvTabSheet1 = new QWidget;
    AdvTabSheet1->setObjectName("AdvTabSheet1");
    auto* memoLayout = new QVBoxLayout(AdvTabSheet1);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    Panel3 = new QLabel(QStringLiteral("<< 3줄까지 출력됨 >>"), AdvTabSheet1);
    Panel3->setObjectName("Panel3");
    paint(Panel3);
    memoLayout->addWidget(Panel3);
    Memo1 = new QPlainTextEdit(AdvTabSheet1);
    Memo1->setObjectName("Memo1");
    Memo1->setFixedWidth(558);
    Memo1->installEventFilter(this);
    memoLayout->addWidget(Memo1, 1, Qt::AlignLeft);
    AdvPageControl3->addTab(AdvTabSheet2, m_def.testTabCaption);
    AdvPageControl3->addTab(AdvTabSheet1, QStringLiteral("특기사항"));
    main->addWidget(AdvPageControl3, 1);

    TV1 = new QTreeWidget(Panel1);
    TV1->setObjectName("TV1");
    TV1->setHeaderHidden(true);
    TV1->setVisible(false);
    TV1->installEventFilter(this);

    // The record list on the right edge.
    AdvToolPanelTab1 = new QToolButton(this);
    AdvToolPanelTab1->setObjectName("AdvToolPanelTab1");
    AdvToolPanelTab1->setText(QStringLiteral("검\n색\n현\n황"));
    AdvToolPanelTab1->setFixedWidth(22);
    AdvToolPanelTab1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    AdvToolPanelTab1->setCheckable(true);
    AdvToolPanel1 = new QWidget(this);
    AdvToolPanel1->setObjectName("AdvToolPanel1");
    AdvToolPanel1->setFixedWidth(400);
    paint(AdvToolPanel1);
    auto* listLayout = new QVBoxLayout(AdvToolPanel1);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto* captionRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("검색현황"), AdvToolPanel1);
    caption->setAlignment(Qt::AlignCenter);
    captionRow->addWidget(caption, 1);
    // The pin keeps the list out; its state is kept per form.
    auto* pin = new QToolButton(AdvToolPanel1);
    pin->setObjectName(QStringLiteral("AdvToolPanel1Lock"));
    pin->setText(QStringLiteral("고정"));
    pin->setCheckable(true);
    pin->setAutoRaise(true);
    captionRow->addWidget(pin);
    listLayout->addLayout(captionRow);
    connect(pin, &QToolButton::toggled, this, [this](bool on) {
        m_locked = on;
        if (m_shown)
            ToolPanel_WriteLock(key(), QStringLiteral("AdvToolPanel1"), on);
    });
    Shader2 = new QWidget(AdvToolPanel1);
    Shader2->setObjectName("Shader2");
    paint(Shader2);
    auto* listTools = new QHBoxLayout(Shader2);
    listTools->setContentsMargins(0, 0, 0, 0);
    listTools->setSpacing(0);
    Btn_Delete = toolButton(Shader2, "Btn_Delete", "삭제");
    Check_Print = toolButton(Shader2, "Check_Print", "일괄내부");
    PRE_LOAD = toolButton(Shader2, "PRE_LOAD", "◀ 이동");
    NEXT_LOAD = toolButton(Shader2, "NEXT_LOAD", "이동 ▶");
    PRE_LOAD->setProperty("Tag", -1);
    NEXT_LOAD->setProperty("Tag", 1);
    for (QToolButton* b : {Btn_Delete, Check_Print, PRE_LOAD, NEXT_LOAD})
        listTools->addWidget(b);
    listTools->addStretch(1);
    listLayout->addWidget(Shader2);
    b_gr = new QcGrid("b_gr", AdvToolPanel1);
    listLayout->addWidget(b_gr, 1);
    outer->addWidget(AdvToolPanel1);
    outer->addWidget(AdvToolPanelTab1);
    AdvToolPanel1->setVisible(false);

    // Menus.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N3 = PopupMenu1->addAction(QStringLiteral("일반사항 붙여넣기"));
    N3->setObjectName(m_def.generalPasteMenuName);
    N3->setVisible(false);
    SendPrintItem = PopupMenu1->addAction(QStringLiteral("외부출력"));
    SendPrintItem->setObjectName(m_def.externalMenuName);
    SendPrintItem->setCheckable(true);
    SendPrintItem->setVisible(false);
    BinPrintItem = PopupMenu1->addAction(QStringLiteral("빈양식"));
    BinPrintItem->setObjectName(m_def.blankMenuName);
    BinPrintItem->setShortcut(QKeySequence(Qt::Key_F5));
    BinPrintItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    BinPrintItem->setCheckable(true);
    addAction(BinPrintItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    PopupMenu2 = new QMenu(b_gr);
    PopupMenu2->setObjectName("PopupMenu2");
    MenuItem1 = PopupMenu2->addAction(QStringLiteral("복사하기"));
    MenuItem1->setObjectName("MenuItem1");
    PasteItem = PopupMenu2->addAction(QStringLiteral("붙여넣기"));
    PasteItem->setObjectName(m_def.pasteMenuName);
    b_gr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b_gr, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(b_gr->mapToGlobal(p)); });

    connect(Btn_Add, &QToolButton::clicked, this, [this] { Btn_AddClick(); });
    connect(Btn_Save, &QToolButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_cfg, &QToolButton::clicked, this, [this] { Btn_cfgClick(); });
    connect(Btn_Close, &QToolButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Btn_Delete, &QToolButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(PRE_LOAD, &QToolButton::clicked, this, [this] { PRE_LOADClick(-1); });
    connect(NEXT_LOAD, &QToolButton::clicked, this, [this] { PRE_LOADClick(1); });
    Btn_Print1->setProperty("Tag", 0);
    connect(Btn_Print1, &QToolButton::clicked, this, [this] { Btn_Print1Click(Btn_Print1); });
    connect(Btn_Print2, &QToolButton::clicked, this, [this] { Btn_Print2Click(); });
    connect(Check_Print, &QToolButton::clicked, this, [this] { Check_PrintClick(); });
    connect(BinPrintItem, &QAction::triggered, this, [this] { BinPrintClick(); });
    connect(N3, &QAction::triggered, this, [this] { FQC0_0002_01N3Click(); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(PasteItem, &QAction::triggered, this, [this] { N2Click(); });
    connect(AdvToolPanelTab1, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            slideOut();
        else {
            m_locked = false;
            slideIn();
        }
    });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo1->hasFocus())
            setCurrentRowMarked(true);
    });
    connect(TV1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { treeChoose(it); });
}

void TestRecordForm::HeaderGrid_Setup()
{
    QcGridModel& a = *a_gr->model();
    Grid_StdLook(a);
    HeaderGrid_SetupModel(a);
    a.options().editing = true;
    a.options().clickStartsEdit = true;
    a.options().enterMoves = GridEnterMove::Down;
}

void TestRecordForm::TestGrid_Setup()
{
    QcGridModel& c = *c_gr->model();
    c.options().fixedColor = kPanelColor;
    TestGrid_SetupModel(m_def, c);
    c.options().editing = true;
    c.options().enterMoves = GridEnterMove::Down;
    const int cMethod = Grid_ColByName(c, QStringLiteral("허용차계산방법"));
    for (const TestItemRow* r : m_def.resultRows())
        Grid_SetCellByRow(c, cMethod, r->name, InsptItem_AllowCalc(db(), r->userCd));
}

void TestRecordForm::SaveDefGrid_Setup()
{
    SaveDefGrid_SetupModel(m_def, *SP_GR->model());
}

void TestRecordForm::RecordList_Setup()
{
    QcGridModel& b = *b_gr->model();
    InsptList_Setup(b);
    b.options().editing = true;
    b.options().disjointRowSelect = true;
    Grid_SetColWidthByName(b, QStringLiteral("선택"), 50, 0);
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    b.setCellText(cSel, 0, QStringLiteral("출력"));
    b.addCheckBox(cSel, 0, false);
    b.setRowCount(2);
}

void TestRecordForm::wireGridHooks()
{
    // Header grid.
    auto name = [this](int col, int row) { return CellTag_NameAt(*a_gr->model(), col, row); };
    a_gr->isFixedCell.add([this](int col, int) {
        return col == 0 || col == 2 || col == 4 || a_gr->model()->colWidth(col) <= 0;
    });
    a_gr->canEditCell.add([this, name](int col, int row) {
        const QString n = name(col, row);
        if (n == "관련규격" || n == "규격명" || n == "생산공장")
            return false;
        if (n == "DECISION")
            return !Decision_IsVerdict(*a_gr->model());
        return !n.isEmpty();
    });
    a_gr->getEditorType.add([name](int col, int row, GridEditor& kind, QStringList&) {
        const QString n = name(col, row);
        if (n == "MITEMG_NM")
            kind = GridEditor::EllipsisReadOnly;
        else if (n == "제조자명" || n == "검사자")
            kind = GridEditor::Ellipsis;
        else if (n == "INSPT_DT")
            kind = GridEditor::Mask;
    });
    a_gr->getEditMask.add([name](int col, int row) {
        return name(col, row) == "INSPT_DT" ? QStringLiteral("####-##-##") : QString();
    });
    a_gr->getCellColor.add([this, name](int col, int row, QcGrid::CellStyle& s) {
        if (a_gr->cellFixed(col, row))
            return;
        const QString n = name(col, row);
        const bool lookup = n == "MITEMG_NM" || n == "제조자명" || n == "검사자";
        if (lookup)
            s.background = kYellow;
        else if (n == "규격명" || n == "생산공장" || n == "관련규격")
            s.background = kGrey;
        else if (n == "DECISION" && Decision_IsVerdict(*a_gr->model()))
            s.background = kGrey;
        if (!lookup && a_gr->gridHasFocus() && col == a_gr->model()->currentCol() && row == a_gr->model()->currentRow())
            s.background = kAqua;
    });
    connect(a_gr, &QcGrid::cellChanged, this, [this](int, int) { setCurrentRowMarked(true); });
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { a_grEllipsClick(col, row); });
    a_gr->keyDown.add([this, name](int& key, Qt::KeyboardModifiers) {
        QcGridModel& a = *a_gr->model();
        const QString n = name(a.currentCol(), a.currentRow());
        if (key == Qt::Key_Space)
            key = Qt::Key_F4;
        else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (((n == "검사자" && Decision_IsVerdict(a)) || n == "DECISION") && !m_def.firstReadingRow().isEmpty())
                a.setTag(-1);
        }
    });
    a_gr->keyPress.add([this, name](QChar& ch) {
        QcGridModel& a = *a_gr->model();
        const QString n = name(a.currentCol(), a.currentRow());
        if (ch == ' ' && (n == "MITEMG_NM" || n == "제조자명" || n == "검사자"))
            ch = QChar(0);
    });
    a_gr->model()->cellChanging.add([this](int, int, int, int) {
        if (a_gr->model()->tag() == -1) {
            a_gr->model()->setTag(0);
            QcGridModel& c = *c_gr->model();
            c_gr->editCell(Grid_ColByName(c, QStringLiteral("1회")), Grid_RowByName(c, m_def.firstReadingRow()));
            return false;
        }
        return true;
    });

    // Test grid.
    c_gr->isFixedCell.add([this](int col, int) { return c_gr->model()->colWidth(col) <= 0; });
    c_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        const QString n = c_gr->model()->columnHeaders().value(col);
        if (n == "1회" || n == "2회")
            kind = GridEditor::Float;
    });
    c_gr->getAlignment.add([this](int col, int row) -> int {
        const QString n = c_gr->model()->columnHeaders().value(col);
        if (row < 2 || n == "기호")
            return Qt::AlignCenter;
        if (n == "1회" || n == "2회" || n == "평균" || n == "비고")
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    c_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(col, row))
            return;
        QcGridModel& c = *c_gr->model();
        const QString n = c.columnHeaders().value(col);
        if (n == "품질기준" || n == "허용차" || n == "평균" || n == "비고")
            s.background = kGrey;
        if ((n == "1회" || n == "2회") && c.isReadOnly(col, row))
            s.background = kGrey;
        if (c_gr->gridHasFocus() && col == c.currentCol() && row == c.currentRow())
            s.background = kAqua;
    });
    connect(c_gr, &QcGrid::cellChanged, this, [this](int, int) {
        setCurrentRowMarked(true);
        guarded([this] { Record_Calc(); });
    });
    c_gr->installEventFilter(this);

    // Record list: only the check column is edited; the copy mark is red.
    b_gr->canEditCell.add([this](int col, int row) {
        return row > 0 && b_gr->model()->columnHeaders().value(col) == QStringLiteral("선택");
    });
    b_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (m_def.redCopyMark && row > 0 && b_gr->model()->columnHeaders().value(col) == QStringLiteral("선택"))
            s.foreground = kRed;
    });
    b_gr->model()->rowChanging.add([this](int oldRow, int newRow) {
        if (m_quietList > 0)
            return true;
        bool ok = true;
        guarded([&] { ok = b_grRowChanging(oldRow, newRow); });
        return ok;
    });
}

void TestRecordForm::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    guarded([this] { FormShow(); });
}

void TestRecordForm::loadTree()
{
    try {
        QmItemTree_Load(MyBuMunCode, MySubsiteCd, MyProgramId, MyModuleCd, MyProductCd, MyProgramId, TV1);
    } catch (const qcdb::DbError&) {
        TV1->clear(); // a site without its material master shows an empty tree
    }
}

void TestRecordForm::FormShow()
{
    PageControl_Style1(AdvPageControl3);
    HeaderGrid_Setup();
    RecordList_Setup();
    TestGrid_Setup();
    SaveDefGrid_Setup();
    AdvPageControl3->setCurrentIndex(0);
    loadTree();
    Grid_SetNamed(*a_gr->model(), QStringLiteral("관련규격"), InsptItem_StdOn(db(), m_def.relatedStdUserCd));
    m_locked = ToolPanel_ReadLock(key(), QStringLiteral("AdvToolPanel1"));
    if (auto* pin = findChild<QToolButton*>(QStringLiteral("AdvToolPanel1Lock"))) {
        const QSignalBlocker quiet(pin);
        pin->setChecked(m_locked);
    }
    if (m_locked)
        slideOut();
    Options_Load(QStringLiteral("화면초기화"));

    const QString code = Hint.contains("IN_CD:") ? Hint.mid(Hint.indexOf(':') + 1) : QString();
    List_Load(QString(), code, QStringLiteral("=NEXT"), QString(), QString());
    if (listCount() == 0) {
        Record_Load(QString());
        Edit_Enable(false);
        return;
    }
    Edit_Enable(true);
    openCurrentRecord();
    a_gr->model()->setCurrentCell(1, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// List

int TestRecordForm::listCount() const
{
    return Grid_GetCellByCol(*b_gr->model(), QStringLiteral("COUNT"), 0).toInt();
}

void TestRecordForm::setListCount(int n)
{
    Grid_SetCellByCol(*b_gr->model(), QStringLiteral("COUNT"), 0, QString::number(qMax(0, n)));
}

QString TestRecordForm::listCode(int row) const
{
    return Grid_GetCellByCol(*b_gr->model(), QStringLiteral("IN_CD"), row);
}

int TestRecordForm::dataRowCount() const
{
    int n = 0;
    for (int r = 1; r < b_gr->model()->rowCount(); ++r) {
        if (!listCode(r).isEmpty())
            ++n;
    }
    return n;
}

bool TestRecordForm::currentRowMarked() const
{
    const QcGridModel& b = *b_gr->model();
    return b.currentRow() >= 1 && b.changedMark(b.currentRow());
}

void TestRecordForm::setCurrentRowMarked(bool on)
{
    if (m_loading)
        return;
    QcGridModel& b = *b_gr->model();
    if (b.currentRow() >= 1 && b.currentRow() < b.rowCount())
        b.setChangedMark(b.currentRow(), on);
}

void TestRecordForm::setListCurrentRow(int row)
{
    ++m_quietList;
    b_gr->model()->setCurrentRow(row);
    --m_quietList;
}

void TestRecordForm::List_Load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                               const QString& itemCd)
{
    const qcdb::RowSet rs =
        TestRecord_List(db(), m_def.table, MyBuMunCode, MySubsiteCd, MyProductCd, insptDt, inCd, work, lotNo, itemCd);
    if (rs.isEmpty() && listCount() != 0)
        return; // paging beyond either end keeps the page shown
    QcGridModel& b = *b_gr->model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    ++m_quietList;
    b.beginUpdate();
    b.setCurrentCell(cSel, 1);
    b.clearRowSelection();
    b.clearChangedMarks();
    b.setRowCount(2);
    for (int c = cSel; c < b.colCount(); ++c)
        b.setCellText(c, 1, QString());
    b.removeCheckBox(cSel, 1);
    setListCount(rs.size());
    b.setChecked(cSel, 0, false);
    for (int i = 0; i < rs.size(); ++i) {
        int row = 1;
        if (!listCode(1).isEmpty()) {
            b.addRow();
            row = b.rowCount() - 1;
        }
        for (int c = 0; c < b.colCount(); ++c) {
            const QString name = b.columnHeaders().value(c);
            if (!name.trimmed().isEmpty() && rs.indexOf(name) >= 0)
                b.setCellText(c, row, rs.text(i, name));
        }
        b.addCheckBox(cSel, row, false);
    }
    b.endUpdate();
    --m_quietList;
}

void TestRecordForm::openCurrentRecord()
{
    const int row = b_gr->model()->currentRow();
    Record_Load(row >= 1 ? listCode(row) : QString());
    Record_Calc();
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TestRecordForm::Edit_Enable(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(a_gr), static_cast<QWidget*>(b_gr), static_cast<QWidget*>(c_gr),
                       static_cast<QWidget*>(Memo1)})
        w->setEnabled(on);
}

void TestRecordForm::Header_Clear()
{
    QcGridModel& a = *a_gr->model();
    a_gr->cancelEdit();
    for (const QString& tag : HeaderGrid_Tags()) {
        const QString n = tag.mid(tag.indexOf('=') + 1);
        if (n != QStringLiteral("관련규격"))
            Grid_SetNamed(a, n, QString());
    }
    Grid_SetNamed(a, QStringLiteral("부문코드"), MyBuMunCode);
    Grid_SetNamed(a, QStringLiteral("SUBSITE_CD"), MySubsiteCd);
    Grid_SetNamed(a, QStringLiteral("PRODUCT_CD"), MyProductCd);
    Memo1->clear();
}

void TestRecordForm::Results_Clear()
{
    TestGrid_ClearResults(m_def, *c_gr->model());
}

void TestRecordForm::Record_Load(const QString& inCd, const QString& mode)
{
    QcGridModel& a = *a_gr->model();
    QcGridModel& c = *c_gr->model();
    const bool copy = mode.contains(QStringLiteral("COPY"));
    m_loading = true;
    auto done = qScopeGuard([this] { m_loading = false; });
    if (!copy) {
        Header_Clear();
        c_gr->cancelEdit();
        QualityGrid_Setup(c);
    }
    if (inCd.trimmed().isEmpty())
        return;
    const qcdb::RowSet rs = TestRecord_Get(db(), m_def.table, inCd);
    if (rs.isEmpty())
        return;
    auto writeReadings = [&] {
        for (const TestItemRow& r : m_def.rows) {
            if (!r.reading || r.trialField.isEmpty())
                continue;
            Grid_SetCellByNames(c, QStringLiteral("1회"), r.name, rs.text(0, TrialField(r.trialField, 1)));
            Grid_SetCellByNames(c, QStringLiteral("2회"), r.name, rs.text(0, TrialField(r.trialField, 2)));
        }
    };
    if (copy) {
        writeReadings();
        return;
    }
    for (const QString& tag : HeaderGrid_Tags()) {
        const QString n = tag.mid(tag.indexOf('=') + 1);
        if (rs.indexOf(n) >= 0)
            Grid_SetNamed(a, n, rs.text(0, n));
    }
    const QString item = rs.text(0, "ITEM_NM"), group = rs.text(0, "ITEMG_NM");
    Grid_SetNamed(a, QStringLiteral("규격명"), item == group ? item : item + " / " + group);
    Grid_SetNamed(a, QStringLiteral("제조자명"), rs.text(0, "MAKER") + "/" + rs.text(0, "CUST_CD"));
    Grid_SetNamed(a, QStringLiteral("생산공장"), rs.text(0, "MAKEFA") + "/" + rs.text(0, "FILD_CD"));
    Grid_SetNamed(a, QStringLiteral("검사자"), rs.text(0, "INSPTER") + "/" + rs.text(0, "MER_CD"));
    Grid_SetNamed(a, QStringLiteral("부문코드"), MyBuMunCode);
    Grid_SetNamed(a, QStringLiteral("SUBSITE_CD"), MySubsiteCd);
    Grid_SetNamed(a, QStringLiteral("PRODUCT_CD"), MyProductCd);
    Memo1->setPlainText(rs.text(0, "SPMEMO"));
    for (const TestItemRow* r : m_def.resultRows()) {
        Grid_SetCellByNames(c, QStringLiteral("품질기준"), r->name, rs.text(0, r->stdField));
        Grid_SetCellByNames(c, QStringLiteral("단위"), r->name, rs.text(0, r->unitField));
        Grid_SetCellByNames(c, QStringLiteral("허용차"), r->name, rs.text(0, r->allowField));
    }
    writeReadings();
    Standards_Load();
}

void TestRecordForm::Standards_Load()
{
    QcGridModel& c = *c_gr->model();
    const QList<const TestItemRow*> rows = m_def.resultRows();
    for (const TestItemRow* r : rows)
        Grid_SetCellByNames(c, QStringLiteral("단위"), r->name, InsptItem_Unit(db(), r->userCd));
    for (const TestItemRow* r : rows) {
        Grid_SetCellByNames(c, QStringLiteral("품질기준"), r->name, QString());
        Grid_SetCellByNames(c, QStringLiteral("허용차"), r->name, QString());
    }
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD"));
    if (itemCd.trimmed().isEmpty())
        return;
    for (const TestItemRow* r : rows) {
        const ItemStandard st = ItemInspt_Standard(db(), MyBuMunCode, MySubsiteCd, itemCd, r->userCd);
        Grid_SetCellByNames(c, QStringLiteral("품질기준"), r->name, st.standard);
        Grid_SetCellByNames(c, QStringLiteral("허용차"), r->name, st.allowance);
    }
}

int TestRecordForm::decimals(bool* ok)
{
    const QString option = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000007"), QString(),
                                            Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")));
    int n = 2;
    *ok = Decimals_FromOption(option, &n);
    if (!*ok)
        MessageBox::info(this, QStringLiteral("소수점 자리수 설정(0000000007)이 올바르지 않습니다: ") + option);
    return n;
}

void TestRecordForm::Record_Calc()
{
    bool ok = true;
    const int n = decimals(&ok);
    if (!ok)
        return;
    m_def.calc(*a_gr->model(), *c_gr->model(), n);
}

void TestRecordForm::Options_Load(const QString& mode)
{
    const QString cfgCd = mode == QStringLiteral("화면초기화") ? QString() : mode;
    QcGridModel& a = *a_gr->model();
    for (const auto& [name, value] : ProgramOptions_Load(db(), MyProgramId, MyBuMunCode, MySubsiteCd, cfgCd)) {
        if (name == m_def.lotOptionName) {
            const bool lot = value == QStringLiteral("로트번호,로트크기");
            Grid_SetNamedOffset(a, "LOTNO", lot ? QStringLiteral("로트번호") : QStringLiteral("시료번호"), -1);
            Grid_SetNamedOffset(a, "LOTSIZE", lot ? QStringLiteral("로트크기") : QStringLiteral("입 고 량"), -1);
        } else if (name == m_def.decisionOptionName) {
            const bool verdict = value == QStringLiteral("로트판정");
            Grid_SetNamedOffset(a, "DECISION", verdict ? QStringLiteral("로트판정") : QStringLiteral("입고일자"), -1);
            Grid_SetNamedReadOnly(a, "DECISION", verdict);
        } else if (!m_def.decimalsOptionName.isEmpty() && name == m_def.decimalsOptionName &&
                   mode != QStringLiteral("화면초기화") && c_gr->isEnabled()) {
            Record_Calc();
        }
    }
}

void TestRecordForm::Record_Save(QString& status)
{
    QcGridModel& a = *a_gr->model();
    Grid_CommitEdit(a);
    Grid_CommitEdit(*c_gr->model());
    if (Grid_GetNamed(a, QStringLiteral("V_DIV")).trimmed().isEmpty()) {
        MessageBox::info(this, QStringLiteral("산술버전오류"));
        status = QStringLiteral("오류");
        return;
    }
    Grid_SetNamed(a, QStringLiteral("SPMEMO"), Memo1->toPlainText());
    TTarvoSavexml save;
    save.GridList = {QStringLiteral("a_gr"), QStringLiteral("c_gr")};
    save.SpGridName = QStringLiteral("SP_GR");
    save.ProgCd = MyProgramId;
    save.ModuleCd = MyModuleCd;
    save.XmlFileName = m_def.table;
    save.TableName = m_def.table;
    const int rv = save.SaveUpdate();
    if (rv != 0) {
        MessageBox::info(this, ErrorCode_Message(rv));
        status = QStringLiteral("에러");
        return;
    }
    status = kOk;
    QcGridModel& b = *b_gr->model();
    const int row = b.currentRow();
    if (row >= 1) {
        for (const char* f :
             {"INSPT_DT", "MITEMG_NM", "ITEM_NM", "LOTNO", "MAKER", "MITEMG_CD", "ITEM_CD", "ITEMG_CD", "ITEMG_NM"})
            Grid_SetCellByCol(b, f, row, Grid_GetNamed(a, f));
        b.setChangedMark(row, false);
    }
    const QString code = Grid_GetNamed(a, QStringLiteral("IN_CD"));
    ++m_quietList;
    Grid_InsertByDate(b, Grid_GetNamed(a, QStringLiteral("INSPT_DT")), code);
    --m_quietList;
    Record_Load(code);
    Record_Calc();
    setCurrentRowMarked(false);
}

int TestRecordForm::askSaveChanges(const QString& text)
{
    const int answer = MessageBox::askYesNoCancel(this, text, kSaveCaption);
    if (answer == MessageBox::Yes) {
        QString status;
        Record_Save(status);
        return status == kOk ? MessageBox::Yes : MessageBox::Cancel;
    }
    return answer;
}

// ---------------------------------------------------------------------------------------------------------------
// Handlers

void TestRecordForm::Btn_AddClick()
{
    guarded([this] {
        if (currentRowMarked()) {
            const int answer = askSaveChanges(kChangedQuestion);
            if (answer == MessageBox::Cancel)
                return;
            if (answer == MessageBox::No)
                setCurrentRowMarked(false);
        }
        Edit_Enable(true);
        Standards_Load();
        Record_Calc();

        QcGridModel& b = *b_gr->model();
        const QString decimalsOption =
            SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000007"), QString(),
                             Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")));
        const QString dec = decimalsOption.isEmpty() ? QStringLiteral("2") : decimalsOption;
        auto* xml = new QcGridModel(this);
        xml->setObjectName(QStringLiteral("XML_GR"));
        xml->setFixedCols(0);
        xml->setFixedRows(0);
        const QStringList names = {"PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD",
                                   "V_DIV",   "DECIMAL1", "DECIMAL2",   "DECIMAL3",   "DECIMAL4"};
        const QStringList values = {MyProgramId,
                                    MyBuMunCode,
                                    MySubsiteCd,
                                    MyProductCd,
                                    b.currentRow() >= 1 ? listCode(b.currentRow()) : QString(),
                                    "1",
                                    dec,
                                    dec,
                                    dec,
                                    dec};
        xml->setColCount(names.size());
        xml->setRowCount(1);
        xml->setColumnHeaders(names);
        for (int c = 0; c < names.size(); ++c) {
            xml->setCellText(c, 0, values[c]);
            xml->setCellTag(c, 0, 100);
        }
        TTarvoSavexml save;
        save.GridList = {QStringLiteral("XML_GR")};
        save.SpGridName = QStringLiteral("SP_GR");
        save.ProgCd = MyProgramId;
        save.ModuleCd = MyModuleCd;
        save.XmlFileName = m_def.table;
        save.TableName = m_def.table;
        int rv = -1;
        try {
            rv = save.SaveInsert();
        } catch (...) {
            delete xml;
            throw;
        }
        delete xml;
        if (rv != 0) {
            MessageBox::info(this, ErrorCode_Message(rv));
            if (listCode(1).isEmpty())
                Edit_Enable(false);
            return;
        }
        QString code;
        QcGridModel& sp = *SP_GR->model();
        for (int r = 0; r < sp.rowCount(); ++r) {
            if (Grid_GetCellByCol(sp, "WORK", r).contains("INSERT") && Grid_GetCellByCol(sp, "NAME", r) == "@RS_IN_CD")
                code = Grid_GetCellByCol(sp, "VALUE", r).trimmed();
        }
        if (code.isEmpty())
            code = Sequence_NextOn(db(), MyProgramId);

        int row = 1;
        ++m_quietList;
        if (!listCode(1).isEmpty()) {
            row = qMax(1, b.currentRow());
            b.insertRows(row, 1);
        }
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        b.addCheckBox(cSel, row, false);
        const qcdb::RowSet rs = db().select(
            "SELECT * FROM " + m_def.table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
            {MyBuMunCode, MySubsiteCd, MyProductCd, code});
        for (int c = 0; c < b.colCount(); ++c) {
            const QString name = b.columnHeaders().value(c);
            if (!rs.isEmpty() && !name.trimmed().isEmpty() && rs.indexOf(name) >= 0)
                b.setCellText(c, row, rs.text(0, name));
        }
        setListCount(dataRowCount());
        b.setCurrentRow(row);
        --m_quietList;
        Record_Load(code);
        Record_Calc();
        a_gr->editCell(1, 0);
    });
}

void TestRecordForm::Btn_SaveClick()
{
    guarded([this] {
        QString status;
        Record_Save(status);
    });
}

void TestRecordForm::Btn_DeleteClick()
{
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        if (listCode(1).isEmpty())
            return; // nothing listed, nothing to delete
        if (MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) !=
            MessageBox::Yes)
            return;
        if (b.currentRow() >= 1)
            b.setRowSelected(b.currentRow(), true);
        const int last = b.rowCount() - 1;
        int firstKept = -1;
        QString below;
        for (int r = 1; r <= last; ++r) {
            if (!b.isRowSelected(r)) {
                if (firstKept < 0)
                    firstKept = r;
                continue;
            }
            const QString code = listCode(r);
            if (code.isEmpty())
                continue;
            below = r < last ? listCode(r + 1) : QString();
            QString error;
            const int rv = TestRecord_Delete(db(), m_def.table, MyBuMunCode, MySubsiteCd, MyProductCd, code, &error);
            if (rv != 0) {
                MessageBox::info(this, error.isEmpty() ? QStringLiteral("삭제가 안되었습니다") : error);
                break;
            }
            setListCount(listCount() - 1);
            b.setChangedMark(r, false);
        }
        const int ref = firstKept >= 0 ? firstKept : 1;
        List_Load(Grid_GetCellByCol(b, "INSPT_DT", ref), listCode(ref), QStringLiteral("=NEXT"), QString(), QString());
        if (listCode(1).isEmpty()) {
            Edit_Enable(false);
        } else if (!below.isEmpty()) {
            for (int r = 1; r < b.rowCount(); ++r) {
                if (listCode(r) == below) {
                    setListCurrentRow(r);
                    break;
                }
            }
        }
        openCurrentRecord();
    });
}

void TestRecordForm::PRE_LOADClick(int direction)
{
    guarded([this, direction] {
        if (currentRowMarked()) {
            const int answer = askSaveChanges(kChangedQuestion);
            if (answer == MessageBox::Cancel)
                return;
            if (answer == MessageBox::No)
                setCurrentRowMarked(false);
        }
        QcGridModel& b = *b_gr->model();
        const int ref = direction > 0 ? b.rowCount() - 1 : 1;
        List_Load(Grid_GetCellByCol(b, "INSPT_DT", ref), listCode(ref),
                  direction > 0 ? QStringLiteral("NEXT") : QStringLiteral("PRE"), QString(), QString());
        openCurrentRecord();
    });
}

bool TestRecordForm::b_grRowChanging(int oldRow, int newRow)
{
    QcGridModel& b = *b_gr->model();
    if (oldRow >= 1 && oldRow < b.rowCount() && b.changedMark(oldRow)) {
        const int answer = askSaveChanges(kChangedQuestion);
        if (answer == MessageBox::Cancel)
            return false;
        b.setChangedMark(oldRow, false);
    }
    if (newRow >= 1 && newRow < b.rowCount()) {
        Record_Load(listCode(newRow));
        Record_Calc();
    }
    return true;
}

void TestRecordForm::MenuItem1Click()
{
    QcGridModel& b = *b_gr->model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    for (int r = 1; r < b.rowCount(); ++r)
        b.setCellText(cSel, r, QString());
    if (b.currentRow() >= 1)
        b.setCellText(cSel, b.currentRow(), QStringLiteral("C"));
}

void TestRecordForm::N2Click()
{
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        int source = -1;
        for (int r = 1; r < b.rowCount(); ++r) {
            if (b.cellText(cSel, r) == QStringLiteral("C")) {
                b.setCellText(cSel, r, QString());
                source = r;
            }
        }
        if (source < 0) {
            MessageBox::info(this, QStringLiteral("복사할 자료가 없습니다"));
            return;
        }
        if (source == b.currentRow())
            return;
        Record_Load(listCode(source), QStringLiteral("COPY"));
        Record_Calc();
        setCurrentRowMarked(true);
    });
}

void TestRecordForm::FQC0_0002_01N3Click()
{
    guarded([this] {
        QFile file(XmlPath + QStringLiteral("QC0_GENERAL.xml"));
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            MessageBox::info(this, QStringLiteral("붙여넣기할 자료가 없습니다"));
            return;
        }
        const qcdb::SaveDocument doc = qcdb::SaveDocument::parse(file.readAll());
        const QList<qcdb::SaveRow> rows = doc.allRows();
        if (rows.isEmpty()) {
            MessageBox::info(this, QStringLiteral("붙여넣기할 자료가 없습니다"));
            return;
        }
        const qcdb::SaveRow& row = rows.first();
        QString itemCd;
        for (const qcdb::SaveField& f : row.fields) {
            if (UpperAscii(f.name) == QStringLiteral("ITEM_CD"))
                itemCd = f.value;
        }
        if (Tree_RootNameById(TV1, itemCd).isEmpty()) {
            MessageBox::info(this, QStringLiteral("이시험에서 사용할수 없는 규격입니다"));
            return;
        }
        QcGridModel& a = *a_gr->model();
        for (const qcdb::SaveField& f : row.fields) {
            TCellColRow rec;
            Grid_NamedCell(a, f.name, rec);
            if (rec.Col >= 0)
                a.setCellText(rec.Col, rec.Row, f.value);
        }
        Standards_Load();
        Record_Calc();
        setCurrentRowMarked(true);
    });
}

void TestRecordForm::Btn_cfgClick()
{
    guarded([this] {
        auto* cfg = new TFB_BSCONFIG(this);
        auto free = qScopeGuard([cfg] { delete cfg; });
        cfg->MyModuleCd = MyModuleCd;
        cfg->MyBuMunCode = MyBuMunCode;
        cfg->MySubsiteCd = MySubsiteCd;
        cfg->MySubsiteNm = MySubsiteNm;
        cfg->MyProductCd = MyProductCd;
        cfg->MyCallProgramId = MyProgramId;
        cfg->CallProgCd = MyProgramId;
        cfg->CallItemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed().toInt();
        ExecDialog(cfg);
    });
    guarded([this] {
        Options_Load(QString());
        if (Decision_IsVerdict(*a_gr->model()))
            Record_Calc();
    });
}

void TestRecordForm::SpeedButton1Click()
{
    RefMemo_Open(this);
}

void TestRecordForm::Btn_CloseClick()
{
    close();
}

// ---------------------------------------------------------------------------------------------------------------
// Material tree

void TestRecordForm::treeShow()
{
    const QRect cell = a_gr->cellRect(1, 1);
    const QPoint topLeft = a_gr->mapTo(Panel1, cell.topLeft());
    const QcGridModel& a = *a_gr->model();
    TV1->setGeometry(topLeft.x(), topLeft.y(), a.colWidth(1) + a.colWidth(2) + a.colWidth(3),
                     qMax(100, Panel1->height() - a_gr->y() - 30));
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed();
    QTreeWidgetItem* select = nullptr;
    for (QTreeWidgetItemIterator it(TV1); *it; ++it) {
        if (!select)
            select = *it;
        if (!itemCd.isEmpty() && QString::number(TreeNode_Data(*it).ITEM_CD) == itemCd) {
            select = *it;
            break;
        }
    }
    if (select)
        TV1->setCurrentItem(select);
    TV1->raise();
    TV1->show();
    TV1->setFocus();
}

void TestRecordForm::treeChoose(QTreeWidgetItem* item)
{
    if (!item || item->childCount() > 0)
        return;
    guarded([this, item] {
        QcGridModel& a = *a_gr->model();
        const TNodeITEMGP d = TreeNode_Data(item);
        const QString grade = d.ITEM_NM == d.ITEMG_NM ? d.ITEM_NM : d.ITEM_NM + " / " + d.ITEMG_NM;
        const bool same =
            QString::number(d.ITEM_CD) == Grid_GetNamed(a, "ITEM_CD") && d.ITEM_NM == Grid_GetNamed(a, "ITEM_NM");
        Grid_SetNamed(a, QStringLiteral("규격명"), grade);
        Grid_SetNamed(a, QStringLiteral("ITEM_NM"), d.ITEM_NM);
        if (!same) {
            setCurrentRowMarked(true);
            QTreeWidgetItem* parent = item->parent();
            const TNodeITEMGP p = parent ? TreeNode_Data(parent) : TNodeITEMGP{};
            Grid_SetNamed(a, QStringLiteral("MITEMG_NM"), parent ? parent->text(0) : QString());
            Grid_SetNamed(a, QStringLiteral("MITEMG_CD"), parent ? QString::number(p.ITEMG_CD) : QString());
            Grid_SetNamed(a, QStringLiteral("ITEM_CD"), QString::number(d.ITEM_CD));
            Grid_SetNamed(a, QStringLiteral("ITEMG_CD"), QString::number(d.ITEMG_CD));
            Grid_SetNamed(a, QStringLiteral("ITEMG_NM"), d.ITEMG_NM);
        }
        TV1->hide();
        if (!same) {
            Standards_Load();
            Record_Calc();
        }
        a.setCurrentCell(1, 2);
        a_gr->setFocus();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Tool panel, hooks and closing

void TestRecordForm::slideOut()
{
    AdvToolPanel1->setVisible(true);
    AdvToolPanelTab1->setChecked(true);
}

void TestRecordForm::slideIn()
{
    if (m_locked)
        return;
    AdvToolPanel1->setVisible(false);
    AdvToolPanelTab1->setChecked(false);
}

bool TestRecordForm::isListOut() const
{
    return AdvToolPanel1->isVisible() || (!isVisible() && !AdvToolPanel1->isHidden());
}

bool TestRecordForm::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == Memo1 && e->type() == QEvent::KeyPress) {
        // The report prints three lines: nothing can be typed on a fourth.
        auto* k = static_cast<QKeyEvent*>(e);
        if (Memo1->textCursor().blockNumber() >= 3 && !k->text().isEmpty() && k->key() != Qt::Key_Backspace &&
            k->key() != Qt::Key_Delete)
            return true;
    } else if (obj == c_gr && e->type() == QEvent::FocusIn) {
        if (m_def.enterOpensEditor) {
            if (!c_gr->isEditing() && c_gr->cellEditable(c_gr->model()->currentCol(), c_gr->model()->currentRow()))
                QMetaObject::invokeMethod(
                    this, [this] { c_gr->showEditor(); }, Qt::QueuedConnection);
        } else {
            slideIn();
        }
    } else if (obj == TV1) {
        if (e->type() == QEvent::FocusOut) {
            TV1->hide();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                treeChoose(TV1->currentItem());
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                TV1->hide();
                return true;
            }
        }
    }
    return TFmProgram::eventFilter(obj, e);
}

void TestRecordForm::MyFormNotvisible()
{
    slideIn();
}

void TestRecordForm::MyFormCurrenDataLoad()
{
    guarded([this] {
        loadTree();
        openCurrentRecord();
    });
}

bool TestRecordForm::MyFormCanClose()
{
    Grid_CommitEdit(*a_gr->model());
    Grid_CommitEdit(*c_gr->model());
    if (b_gr->model()->changedRows().isEmpty())
        return true;
    bool result = false;
    guarded([this, &result] {
        const int answer = askSaveChanges(MyTitle + QStringLiteral(" 변경된 자료가 있습니다") + "\n\r" +
                                          QStringLiteral("저장하시겠습니까"));
        if (answer == MessageBox::No) {
            setCurrentRowMarked(false);
            openCurrentRecord();
        }
        result = answer != MessageBox::Cancel;
    });
    return result;
}

bool TestRecordForm::closeQuery()
{
    Hint.clear();
    Grid_CommitEdit(*a_gr->model());
    Grid_CommitEdit(*c_gr->model());
    if (b_gr->model()->changedRows().isEmpty())
        return true;
    bool result = false;
    guarded([this, &result] {
        const int answer = MessageBox::askYesNoCancel(
            this, MyTitle + QStringLiteral(" 변경된 자료가 있습니다") + "\n\r" + QStringLiteral("저장하시겠습니까"),
            kSaveCaption);
        if (answer == MessageBox::Cancel)
            return;
        if (answer == MessageBox::Yes) {
            QString status;
            Record_Save(status);
            if (status != kOk) {
                Hint = QStringLiteral("종료못함");
                return;
            }
        } else {
            setCurrentRowMarked(false);
        }
        result = true;
    });
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

bool TestRecordForm::printGuard()
{
    if (!currentRowMarked())
        return true;
    const int answer = askSaveChanges(kChangedQuestion);
    if (answer == MessageBox::Cancel)
        return false;
    if (answer == MessageBox::No) {
        openCurrentRecord();
        setCurrentRowMarked(false);
    }
    return true;
}

void TestRecordForm::Btn_Print1Click(QObject* sender)
{
    guarded([this, sender] {
        if (sender == Btn_Print1 && !printGuard())
            return;
        Report& report = *frxReport1;
        report.clear();
        const QString file = m_def.reportFileOf ? m_def.reportFileOf(*a_gr->model()) : m_def.reportFile;
        if (!report.loadFromFile(ReportPath + file)) {
            MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + file);
            return;
        }
        TestReport_Prepare(report, *a_gr->model());
        if (m_def.prepareReport)
            m_def.prepareReport(report, *a_gr->model());
        if (BinPrintItem->isChecked()) {
            const QString box =
                SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(), QString());
            if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
                k->visible = box == QStringLiteral("Y");
            Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, m_def.printLayoutName);
            report.clearPrepared();
            report.prepare();
            ShowPreview(report, this);
            return;
        }
        TestReport_Fill(report, *a_gr->model(), *c_gr->model(), Memo1->toPlainText());
        if (m_def.fillReport)
            m_def.fillReport(report, *a_gr->model(), *c_gr->model());
        if (SendPrintItem->isChecked()) {
            // The recipient lines are shown on the external report; the approval box is not.
            if (m_printOut)
                m_printOut->SetSusinPrint(report.findMemo(QStringLiteral("susin")),
                                          report.findMemo(QStringLiteral("bday")),
                                          report.findMemo(QStringLiteral("Her")));
            if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
                k->visible = false;
        }
        Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, m_def.printLayoutName);
        if (sender == Check_Print) {
            Report_CopyFrom(*Multi_frxReport, report);
            return;
        }
        if (Btn_Print1->property("Tag").toInt() == 100)
            return; // a hidden print: the caller takes the filled definition
        report.clearPrepared();
        report.prepare();
        ShowPreview(report, this);
    });
}

void TestRecordForm::Btn_Print2Click()
{
    guarded([this] {
        if (!printGuard())
            return;
        auto* dialog = new TFB_PRINT_OUT(this);
        copyContextTo(dialog);
        m_printOut = dialog;
        auto cleanup = qScopeGuard([this, dialog] {
            m_printOut = nullptr;
            SendPrintItem->setChecked(false);
            delete dialog;
        });
        if (ExecDialog(dialog) != QDialog::Accepted)
            return;
        SendPrintItem->setChecked(true);
        Btn_Print1Click(Btn_Print2);
    });
}

void TestRecordForm::BinPrintClick()
{
    BinPrintItem->setChecked(true);
    Btn_Print1Click(BinPrintItem);
    BinPrintItem->setChecked(false);
}

void TestRecordForm::Check_PrintClick()
{
    guarded([this] {
        if (!printGuard())
            return;
        Multi_frxReport->clear();
        QcGridModel& b = *b_gr->model();
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        for (int r = 1; r < b.rowCount(); ++r) {
            if (listCode(r).isEmpty() || !b.isChecked(cSel, r))
                continue;
            setListCurrentRow(r);
            openCurrentRecord();
            Btn_Print1Click(Check_Print);
        }
        ShowPreview(*Multi_frxReport, this);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Header lookups

void TestRecordForm::a_grEllipsClick(int col, int row)
{
    const QString n = CellTag_NameAt(*a_gr->model(), col, row);
    if (n == QStringLiteral("MITEMG_NM"))
        treeShow();
    else if (n == QStringLiteral("제조자명") || n == QStringLiteral("생산공장"))
        guarded([this, n] { makerLookup(n); });
    else if (n == QStringLiteral("검사자"))
        guarded([this] { inspectorLookup(); });
}

void TestRecordForm::makerLookup(const QString& cellName)
{
    QcGridModel& a = *a_gr->model();
    TCellColRow cell;
    Grid_NamedCell(a, cellName, cell);
    const QString makerText = Grid_GetNamed(a, QStringLiteral("제조자명"));
    const QString plantText = Grid_GetNamed(a, QStringLiteral("생산공장"));
    const QString cust = makerText.section('/', 1), fild = plantText.section('/', 1);
    const QString custNm = makerText.section('/', 0, 0), fildNm = plantText.section('/', 0, 0);
    auto* pop = new TFB_POP(this);
    auto free = qScopeGuard([pop] { delete pop; });
    copyContextTo(pop);
    pop->placeUnderCell(a_gr, cell.Col, cell.Row);
    pop->Pop_DataLoad(cellName);
    if (cell.Text.contains('/'))
        pop->Pop_Locate(QStringLiteral("FILD_CD"), fild);
    else
        pop->Pop_Serch(cellName == QStringLiteral("제조자명") ? QStringLiteral("CUST_NM") : QStringLiteral("FILD_NM"),
                       cell.Text);
    if (ExecDialog(pop) == QDialog::Accepted) {
        const QString c = pop->chosen("CUST_CD"), cn = pop->chosen("CUST_NM");
        const QString f = pop->chosen("FILD_CD"), fn = pop->chosen("FILD_NM");
        if (c != cust || cn != custNm || f != fild || fn != fildNm)
            setCurrentRowMarked(true);
        Grid_SetNamed(a, QStringLiteral("제조자명"), TFB_POP::cellValue(cn, c));
        Grid_SetNamed(a, QStringLiteral("생산공장"), TFB_POP::cellValue(fn, f));
        Grid_SetNamed(a, QStringLiteral("CUST_CD"), c);
        Grid_SetNamed(a, QStringLiteral("FILD_CD"), f);
        Grid_SetNamed(a, QStringLiteral("MAKER"), cn);
        Grid_SetNamed(a, QStringLiteral("MAKEFA"), fn);
    }
    TCellColRow lot;
    Grid_NamedCell(a, QStringLiteral("LOTNO"), lot);
    a.setCurrentCell(lot.Col, lot.Row);
}

void TestRecordForm::inspectorLookup()
{
    QcGridModel& a = *a_gr->model();
    TCellColRow cell;
    Grid_NamedCell(a, QStringLiteral("검사자"), cell);
    const QString name = cell.Text.section('/', 0, 0), code = cell.Text.section('/', 1);
    auto* pop = new TFB_POP(this);
    auto free = qScopeGuard([pop] { delete pop; });
    copyContextTo(pop);
    pop->placeUnderCell(a_gr, cell.Col, cell.Row);
    pop->Pop_DataLoad(QStringLiteral("검사자"));
    if (cell.Text.contains('/'))
        pop->Pop_Locate(QStringLiteral("MER_CD"), code);
    else
        pop->Pop_Serch(QStringLiteral("MER"), cell.Text);
    if (ExecDialog(pop) == QDialog::Accepted) {
        const QString mer = pop->chosen("MER"), merCd = pop->chosen("MER_CD");
        if (mer != name || merCd != code)
            setCurrentRowMarked(true);
        Grid_SetNamed(a, QStringLiteral("검사자"), TFB_POP::cellValue(mer, merCd));
        Grid_SetNamed(a, QStringLiteral("MER_CD"), merCd);
        Grid_SetNamed(a, QStringLiteral("INSPTER"), mer);
    }
    a.setTag(0);
    if (Decision_IsReceiptDate(a)) {
        TCellColRow dec;
        Grid_NamedCell(a, QStringLiteral("DECISION"), dec);
        a_gr->editCell(dec.Col, dec.Row);
    } else {
        QcGridModel& c = *c_gr->model();
        c_gr->editCell(Grid_ColByName(c, QStringLiteral("1회")), Grid_RowByName(c, m_def.firstReadingRow()));
    }
}
