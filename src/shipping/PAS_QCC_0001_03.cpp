#include "shipping/PAS_QCC_0001_03.h"

#include "framework/FormParts.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/TFPW.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RecordLayout.h"
#include "framework/core/TERPSetData.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopQuery.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/DesignCodePanel.h"
#include "shipping/PAS_QCC_0001_01.h"
#include "shipping/PAS_QCC_0001_02.h"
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

const QColor kEditable(255, 255, 221); // 14548991
const QColor kMix(216, 211, 210);      // 14210002
const QString kInCd = QStringLiteral("IN_CD");
const QString kOptionCfg = QStringLiteral("0000000138");
const QString kIniStem = QStringLiteral("출하예정표(레미콘)");

RecordFormDef planDef()
{
    RecordFormDef d;
    d.programId = QStringLiteral("QCC_0001_03");
    d.table = QStringLiteral("QM_QCC_0001");
    d.reportFile = QStringLiteral("레미콘출하예정표.fr3");
    d.ownListGrid = QStringLiteral("PlanDay_gr");
    return d;
}

const RecordFormDef& def()
{
    static const RecordFormDef d = planDef();
    return d;
}

// The header a_gr as data: labels, the day, the author, the reference design number, the note and the day's key.
GridLayout headerLayout()
{
    using recordLayout::headerField;
    GridLayout g;
    g.grid = QStringLiteral("a_gr");
    g.table = QStringLiteral("QM_QCC_0001");
    g.rows = 1;
    g.colWidths = {0, 80, 100, 80, 100, 0, 0, 80, 160, 0, 0, 0, 0, 0};
    FieldLayout day = headerField(QStringLiteral("ORD_DT"), 2, 0, QStringLiteral("일자"));
    day.readOnly = false;
    FieldLayout author = headerField(QStringLiteral("작성자2"), 4, 0, QStringLiteral("작성자"), FieldStore::Shown);
    FieldLayout reference =
        headerField(QStringLiteral("SERKE_NO"), 6, 0, QStringLiteral("참고설계번호"), FieldStore::Shown);
    FieldLayout remark = headerField(QStringLiteral("REMARK"), 8, 0, QStringLiteral("비  고"));
    g.fields = {day, author, reference, remark};
    int col = 9;
    for (const char* name : {"ORDER_CD", "ORDER_NM", "부문코드", "SUBSITE_CD", "PRODUCT_CD"}) {
        FieldLayout f = headerField(QString::fromUtf8(name), col++, 0);
        f.hidden = true;
        g.fields << f;
    }
    return g;
}

struct PlanColumn
{
    const char* name;
    const char* caption;
    int width;
};

const QList<PlanColumn>& planColumns()
{
    static const QList<PlanColumn> cols = {
        {"삭제", "삭제", 32},         {"CHK", "체크", 32},           {"ORD_NO", "예정NO", 50},
        {"CUST_NM", "거래처명", 180}, {"CUST_CD", "거래코드", 60},   {"FILD_NM", "납품처명", 180},
        {"FILD_CD", "납품코드", 60},  {"SERKE_NO", "설계번호", 110}, {"SERKE_CD", "설계코드", 60},
        {"JAEPUM_CD", "제품코드", 60}, {"BEAHAPBI", "배합비", 80},    {"ORD_QT", "예정량", 60},
        {"ORDOUT_QT", "출하량", 60},   {"CON_GB", "콘크리트구분", 80}, {"AIR_GM", "공기량기준", 80},
        {"SLUMP_ST", "슬럼프기준", 80}, {"YUMHWAMUL_ST", "염화물량기준", 90}, {"B1", "결합재1", 160},
        {"B2", "결합재2", 160},        {"B3", "결합재3", 160},        {"AD1", "혼화제1", 160},
        {"AD2", "혼화제2", 160},       {"AD3", "혼화제3", 160},       {"REMARK", "비고", 100},
        {"INFILD_TEL", "현장전화", 100}, {"INFILD_NM", "현장명", 180}, {"IN_CD", "", 0},
        {"SNO", "", 0},                {"CHK_STR", "", 0},
    };
    return cols;
}

// The plan columns a save stores (and the base compares): the table's columns, CHK travelling as CHK_STR.
const QStringList& savedColumns()
{
    static const QStringList cols = [] {
        QStringList c = dayPlanColumns();
        c.removeAll(QStringLiteral("삭제"));
        c.removeAll(QStringLiteral("CHK"));
        c.removeAll(QStringLiteral("SNO"));
        return c;
    }();
    return cols;
}

const QStringList& lookupColumns()
{
    static const QStringList cols = {"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM", "SERKE_NO", "SERKE_CD"};
    return cols;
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
    a_gr->setFixedHeight(25);
    bodyLayout()->addWidget(a_gr);

    auto* checkBar = new QWidget(this);
    auto* cl = new QHBoxLayout(checkBar);
    cl->setContentsMargins(2, 0, 2, 0);
    All_Chk = new QCheckBox(QStringLiteral("전체체크선택"), checkBar);
    All_Chk->setObjectName(QStringLiteral("All_Chk"));
    cl->addWidget(All_Chk);
    cl->addStretch(1);
    bodyLayout()->addWidget(checkBar);

    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    bodyLayout()->addWidget(b_gr, 1);
    c_gr = new QcGrid(QStringLiteral("c_gr"), this);
    c_gr->setVisible(false);
    DEL_GR1 = new QcGrid(QStringLiteral("DEL_GR1"), this);
    DEL_GR1->setVisible(false);
    DEL_GR2 = new QcGrid(QStringLiteral("DEL_GR2"), this);
    DEL_GR2->setVisible(false);

    m_dayList = dayRecordList(QStringLiteral("PlanDay_gr"));

    layOutGrids();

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
        N1->setEnabled(dayPlanMaterialColumns().contains(b.columnHeaders().value(b.currentCol())));
        PlanMenu->popup(b_gr->mapToGlobal(at));
    });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });

    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                              {QStringLiteral("QM_QCC_0001_ITEMS"),
                               QStringLiteral("ORD_DT"),
                               {{QStringLiteral("부문코드"), QString()}, {QStringLiteral("SUBSITE_CD"), QString()}}});
    // A day chosen while the day holds unsaved edits goes through the base's one question; Cancel and a failed save
    // (a blank plan number among them) keep the calendar open on the old day.
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) { guarded([&] { loadDay(day); }); });

    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { a_grEllipsClick(col, row); });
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
        if (index < 0)
            return;
        QString ignored;
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무"), SerkeCodeNoCombo->currentText(),
                      QStringLiteral("저장"), ignored);
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무_index"), QString::number(index),
                      QStringLiteral("저장"), ignored);
    });
    connect(SerkeCodeNoEdit, &QLineEdit::textEdited, this, [this](const QString& digit) {
        QString ignored;
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드"), digit, QStringLiteral("저장"), ignored);
    });

    // The cell rules of the plan grid.
    b_gr->isFixedCell.add([this](int col, int) { return b_gr->model()->colWidth(col) == 0; });
    b_gr->canEditCell.add([this](int col, int row) {
        const QString c = b_gr->model()->columnHeaders().value(col);
        return row >= 1 && c != QStringLiteral("BEAHAPBI");
    });
    b_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        const QString c = b_gr->model()->columnHeaders().value(col);
        if (c == QStringLiteral("삭제") || c == QStringLiteral("CHK"))
            kind = GridEditor::Check;
        else if (c == QStringLiteral("CUST_CD") || c == QStringLiteral("FILD_CD") || c == QStringLiteral("SERKE_NO"))
            kind = GridEditor::EllipsisReadOnly;
        else if (lookupColumns().contains(c))
            kind = GridEditor::Ellipsis;
        // The quantities are numbers; the plan number is a code (a pasted day may bring one that is no integer,
        // which then matches no stored row), so it is not refused as a reading would be.
        else if (c == QStringLiteral("ORD_QT") || c == QStringLiteral("ORDOUT_QT"))
            kind = GridEditor::Float;
    });
    b_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& style) {
        const QString c = b_gr->model()->columnHeaders().value(col);
        if (row < 1)
            return;
        if (lookupColumns().contains(c))
            style.background = kEditable;
        else if (c == QStringLiteral("BEAHAPBI"))
            style.background = kMix;
    });
    b_gr->getAlignment.add([this](int col, int row) {
        const QString c = b_gr->model()->columnHeaders().value(col);
        if (row == 0)
            return int(Qt::AlignCenter);
        return c == QStringLiteral("ORD_QT") || c == QStringLiteral("ORDOUT_QT")
                   ? int(Qt::AlignRight | Qt::AlignVCenter)
                   : 0;
    });
    // b_grGetFloatFormat: the quantities show two decimals with thousands marks ("%0.2N"); the cell keeps the value
    // as read, so a save writes back what was stored.
    b_gr->getDisplayText.add([this](int col, int row, QString& text) {
        const QString c = b_gr->model()->columnHeaders().value(col);
        if (row < 1 || (c != QStringLiteral("ORD_QT") && c != QStringLiteral("ORDOUT_QT")))
            return;
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (ok)
            text = QLocale(QLocale::English).toString(v, 'f', 2);
    });
    // A blank typed into the picker columns never reaches the cell.
    b_gr->keyPress.add([this](QChar& ch) {
        const QcGridModel& b = *b_gr->model();
        if (ch == ' ' && lookupColumns().contains(b.columnHeaders().value(b.currentCol())))
            ch = QChar();
    });
    b_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        QcGridModel& b = *b_gr->model();
        const QString c = b.columnHeaders().value(b.currentCol());
        const int row = b.currentRow();
        if (row < 1)
            return;
        if (key == Qt::Key_Space) {
            if (c == QStringLiteral("SERKE_CD"))
                PlanRow_FillStandards(cell(QStringLiteral("BEAHAPBI"), row), b, row);
            if (lookupColumns().contains(c)) {
                key = 0;
                b_grEllipsClick(b.currentCol(), row);
            }
            return;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (c == QStringLiteral("SERKE_CD") ||
             (c == QStringLiteral("ORD_QT") && !cell(QStringLiteral("ORD_QT"), row).trimmed().isEmpty()))) {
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
    b_gr->cellValidate.add([this](int col, int row, QString& value) {
        if (b_gr->model()->columnHeaders().value(col) != QStringLiteral("SERKE_CD"))
            return true;
        guarded([&] { dayPlanDesignCodeTyped(db(), site(), *b_gr->model(), row, value); });
        return true;
    });

    // Each row's changed mark follows whether its saved columns differ from what was read.
    connect(b_gr->model(), &QcGridModel::cellsChanged, this, [this](int, int row) { markRow(row); });

    setPages({RecordPage{{QStringLiteral("a_gr"), QStringLiteral("b_gr")}, [this] { return pageSave(); },
                         [this] { pageSaved(); }}});
}

TFQCC_0001_03::~TFQCC_0001_03() = default;

void TFQCC_0001_03::layOutGrids()
{
    QcGridModel& a = *a_gr->model();
    recordLayout::layOutHeader(headerLayout(), a);
    a.setFixedRows(0);
    a.setFixedCols(0);
    a.options().editing = true;
    a.setHint(QStringLiteral("QM_QCC_0001"));
    TCellColRow at;
    Grid_NamedCell(a, QStringLiteral("ORD_DT"), at);
    a.setCellColor(at.Col, at.Row, kEditable);
    a.setEditor(at.Col, at.Row, GridEditor::EllipsisReadOnly);
    Grid_NamedCell(a, QStringLiteral("작성자2"), at);
    a.setCellColor(at.Col, at.Row, kEditable);
    a.setEditor(at.Col, at.Row, GridEditor::Ellipsis);
    a_gr->isFixedCell.add([](int col, int) { return col != 2 && col != 4 && col != 8; });
    a_gr->cellValidate.add([](int, int, QString&) { return true; });

    QcGridModel& b = *b_gr->model();
    b.clear();
    b.setColCount(int(planColumns().size()) + 1);
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    b.options().editing = true;
    b.options().clickStartsEdit = true;
    b.options().defaultRowHeight = 21;
    b.setHint(QStringLiteral("QM_QCC_0001_ITEMS"));
    QStringList headers{QString()};
    b.setColWidth(0, 20);
    for (int i = 0; i < planColumns().size(); ++i) {
        const PlanColumn& pc = planColumns()[i];
        headers << QString::fromUtf8(pc.name);
        b.setCellText(i + 1, 0, QString::fromUtf8(pc.caption));
        b.setColWidth(i + 1, pc.width);
    }
    b.setColumnHeaders(headers);
    for (const QString& c : savedColumns())
        b.setCellTag(Grid_ColByName(b, c), 0, 100);

    QcGridModel& cg = *c_gr->model();
    cg.setColCount(b.colCount());
    cg.setRowCount(1);
    cg.setFixedRows(0);
    cg.setFixedCols(0);
    cg.setColumnHeaders(headers);
    cg.setHint(QStringLiteral("QM_QCC_0001_ITEMS"));

    QcGridModel& d1 = *DEL_GR1->model();
    d1.setColCount(4);
    d1.setRowCount(2);
    d1.setFixedRows(1);
    d1.setFixedCols(0);
    d1.setColumnHeaders({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "ORD_DT"});
    d1.setHint(QStringLiteral("QM_QCC_0001"));
    QcGridModel& d2 = *DEL_GR2->model();
    d2.setColCount(1);
    d2.setRowCount(2);
    d2.setFixedRows(1);
    d2.setFixedCols(0);
    d2.setColumnHeaders({kInCd});
    d2.setHint(QStringLiteral("QM_QCC_0001_ITEMS"));
}

QString TFQCC_0001_03::header(const QString& name) const
{
    return Grid_GetNamed(*a_gr->model(), name);
}

void TFQCC_0001_03::setHeader(const QString& name, const QString& value)
{
    if (header(name) != value)
        Grid_SetNamed(*a_gr->model(), name, value);
}

QString TFQCC_0001_03::cell(const QString& column, int row) const
{
    return Grid_GetCellByCol(*b_gr->model(), column, row);
}

QString TFQCC_0001_03::orderDay() const
{
    return header(QStringLiteral("ORD_DT"));
}

DayPlanSite TFQCC_0001_03::site() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

void TFQCC_0001_03::formSetup()
{
    guarded([this] {
        setHeader(QStringLiteral("부문코드"), MyBuMunCode);
        setHeader(QStringLiteral("SUBSITE_CD"), MySubsiteCd);
        setHeader(QStringLiteral("PRODUCT_CD"), MyProductCd);
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                                  {QStringLiteral("QM_QCC_0001_ITEMS"),
                                   QStringLiteral("ORD_DT"),
                                   {{QStringLiteral("부문코드"), MyBuMunCode},
                                    {QStringLiteral("SUBSITE_CD"), MySubsiteCd}}});
        DayPlan_ApplyColumnOption();
        readSiteValues();
        PCalendar1->hide();
        DayPlan_DefineSaveGrid();
        QString digit, rule;
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드"), QStringLiteral("0"),
                      QStringLiteral("불러오기"), digit);
        Ini_ReadWrite(kIniStem, kDesignCodeSection, QStringLiteral("설계코드적용유무"), QStringLiteral("적용안함"),
                      QStringLiteral("불러오기"), rule);
        {
            const QSignalBlocker q1(SerkeCodeNoEdit), q2(SerkeCodeNoCombo);
            SerkeCodeNoEdit->setText(digit);
            SerkeCodeNoCombo->setCurrentIndex(int(designCodeRuleItems().indexOf(rule)));
        }
        loadDay(RecordForm::Today().toString(QStringLiteral("yyyy-MM-dd")));
    });
}

void TFQCC_0001_03::readSiteValues()
{
    m_referenceNo = dayPlanReferenceDesignNo(db(), site());
    setHeader(QStringLiteral("SERKE_NO"), m_referenceNo);
    Lbl_ChulhaDataType->setText(dayPlanShippingLink(db(), site()));
}

void TFQCC_0001_03::formActivated()
{
    readSiteValues();
}

void TFQCC_0001_03::DayPlan_DefineSaveGrid()
{
    QcGridModel& sp = *SP_GR->model();
    const QList<QStringList> rows = {
        {"UPDATE_SP", "QM_QCC_0001_UDT01_SP", "", "", ""},
        {"UPDATE_PARAM", "Return_Value", "ftInteger,pdReturnValue", "0", "Null"},
        {"UPDATE_PARAM", "@MYXML", "ftMemo,pdInput", "", ""},
        {"UPDATE_PARAM", "@AS_PROG_CD", "ftString,pdInput", "20", "QCC_0001_03"},
        {"UPDATE_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4", ""},
        {"UPDATE_PARAM", "@RS_MSG", "ftString,pdoutPut", "1000", ""},
        {"DELETE_SP", "QM_QCC_0001_DEL01_SP", "", "", ""},
        {"DELETE_PARAM", "Return_Value", "ftInteger,pdReturnValue", "0", "Null"},
        {"DELETE_PARAM", "@MYXML", "ftMemo,pdInput", "", ""},
        {"DELETE_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4", ""},
        {"DELETE_PARAM", "@RS_MSG", "ftString,pdoutPut", "1000", ""},
    };
    sp.clear();
    sp.setColCount(5);
    sp.setFixedRows(0);
    sp.setFixedCols(0);
    sp.setColumnHeaders({"WORK", "NAME", "PARAM", "SIZE", "VALUE"});
    sp.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            sp.setCellText(c, r, rows[r][c]);
}

void TFQCC_0001_03::DayPlan_ApplyColumnOption()
{
    QcGridModel& b = *b_gr->model();
    for (const QString& c : dayPlanOptionalColumns())
        b.setColWidth(Grid_ColByName(b, c), 0);
    for (const DayPlanColumnWidth& shown : dayPlanColumnOption(dayPlanSiteOption(db(), site(), kOptionCfg)))
        b.setColWidth(Grid_ColByName(b, shown.column), shown.width);
    b_gr->viewport()->update();
}

void TFQCC_0001_03::commitEdits()
{
    if (a_gr && a_gr->isEditing())
        a_gr->commitEdit();
    if (b_gr && b_gr->isEditing())
        b_gr->commitEdit();
}

qcdb::RowSet TFQCC_0001_03::recordFetch(const QString& day)
{
    m_pending = dayPlanReadRows(db(), site(), day);
    const DayPlanHeader h = dayPlanReadHeader(db(), site(), day);
    qcdb::RowSet rs;
    rs.columns = {kInCd, "ORDER_CD", "ORDER_NM", "REMARK"};
    rs.rows.append(QVariantList{day, h.orderCd, h.orderNm, h.remark});
    return rs;
}

void TFQCC_0001_03::recordClear()
{
    if (b_gr->isEditing())
        b_gr->cancelEdit();
    for (const char* f : {"작성자2", "REMARK", "ORDER_CD", "ORDER_NM"})
        setHeader(QString::fromUtf8(f), QString());
    QcGridModel& b = *b_gr->model();
    b.setRowCount(2);
    b.clearNormalCells();
    b.clearChangedMarks();
    m_read.clear();
}

void TFQCC_0001_03::recordShow(const qcdb::RowSet& record)
{
    const QString code = record.text(0, "ORDER_CD"), name = record.text(0, "ORDER_NM");
    setHeader(QStringLiteral("ORDER_CD"), code);
    setHeader(QStringLiteral("ORDER_NM"), name);
    setHeader(QStringLiteral("REMARK"), record.text(0, "REMARK"));
    setHeader(QStringLiteral("작성자2"), (name + code).trimmed().isEmpty() ? QString() : name + "/" + code);
    showRows(m_pending);
    m_pending = {};
}

void TFQCC_0001_03::showRows(const qcdb::RowSet& rows)
{
    QcGridModel& b = *b_gr->model();
    dayPlanShowRows(b, rows);
    m_read.clear();
    for (int row = 1; row <= rows.size(); ++row)
        m_read << rowValues(row);
    b.clearChangedMarks();
    // A day without stored rows shows its free row and takes no typing until a row is added, imported or pasted.
    b_gr->setEnabled(!rows.isEmpty());
}

void TFQCC_0001_03::DayPlan_Load(const QString& day)
{
    Record_Load(day);
}

void TFQCC_0001_03::loadDay(const QString& day)
{
    setHeader(QStringLiteral("ORD_DT"), day);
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

QStringList TFQCC_0001_03::rowValues(int row) const
{
    QStringList out;
    for (const QString& c : savedColumns())
        out << cell(c, row);
    return out;
}

bool TFQCC_0001_03::rowDiffers(int row) const
{
    const QcGridModel& b = *b_gr->model();
    if (row < 1 || row >= b.rowCount())
        return false;
    if (row <= m_read.size())
        return m_read[row - 1] != rowValues(row);
    // A row read from nowhere: changed once it holds anything.
    for (const QString& v : rowValues(row))
        if (!v.trimmed().isEmpty())
            return true;
    return false;
}

void TFQCC_0001_03::markRow(int row)
{
    QcGridModel& b = *b_gr->model();
    if (row < 1 || row >= b.rowCount())
        return;
    const bool differs = rowDiffers(row);
    if (b.changedMark(row) != differs) {
        b.setChangedMark(row, differs);
        b_gr->viewport()->update();
    }
}

void TFQCC_0001_03::markRows()
{
    for (int row = 1; row < b_gr->model()->rowCount(); ++row)
        markRow(row);
}

QList<int> TFQCC_0001_03::changedRows() const
{
    QList<int> out;
    for (int row = 1; row < b_gr->model()->rowCount(); ++row)
        if (rowDiffers(row))
            out << row;
    return out;
}

void TFQCC_0001_03::focusPlanCell(const QString& column, int row)
{
    QcGridModel& b = *b_gr->model();
    b.setCurrentCell(Grid_ColByName(b, column), row);
    b_gr->setFocus();
}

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

SaveResult TFQCC_0001_03::pageSave()
{
    // The rows that differ from what was read go into c_gr, CHK taking the check box's text twin.
    QcGridModel& b = *b_gr->model();
    QcGridModel& cg = *c_gr->model();
    cg.setRowCount(1);
    cg.clearNormalCells();
    const QList<int> rows = changedRows();
    cg.setRowCount(std::max(1, int(rows.size())));
    for (int i = 0; i < rows.size(); ++i) {
        for (int col = 1; col < b.colCount(); ++col) {
            const QString name = b.columnHeaders().value(col);
            if (name == QStringLiteral("CHK"))
                cg.setCellText(col, i, cell(QStringLiteral("CHK_STR"), rows[i]));
            else
                cg.setCellText(col, i, b.cellText(col, rows[i]));
        }
    }
    // The table's update with calculation: the header row under QM_QCC_0001, the copied rows under QM_QCC_0001_ITEMS.
    return runSave({QStringLiteral("a_gr"), QStringLiteral("c_gr")}, false, true);
}

void TFQCC_0001_03::pageSaved()
{
    c_gr->model()->setRowCount(1);
    c_gr->model()->clearNormalCells();
    // The day is read again: the rows stored as new show the IN_CD the database gave them.
    m_pending = dayPlanReadRows(db(), site(), orderDay());
    showRows(m_pending);
    m_pending = {};
    DayPlan_MarkMonth(orderDay().left(7));
}

void TFQCC_0001_03::Btn_SaveClick()
{
    if (!b_gr->isEnabled())
        return;
    RecordForm::Btn_SaveClick();
}

void TFQCC_0001_03::Btn_AddClick()
{
    guarded([this] {
        QcGridModel& b = *b_gr->model();
        commitEdits();
        b_gr->setEnabled(true);
        const int row = dayPlanAddRow(b, m_referenceNo, dayPlanEarlierMaterials(db(), site(), orderDay()));
        markRow(row);
        focusPlanCell(QStringLiteral("ORD_NO"), row);
        b_gr->showEditor();
    });
}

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
        b.setChecked(col, row, false);
        MessageBox::info(this, QStringLiteral("체크항목에 선택되어 있는 자료는 삭제할수 없습니다!"),
                         QStringLiteral("삭제"));
    }
    markRow(row);
}

void TFQCC_0001_03::All_ChkClick()
{
    QcGridModel& b = *b_gr->model();
    const bool on = All_Chk->isChecked();
    const int chk = Grid_ColByName(b, QStringLiteral("CHK"));
    for (int row = 1; row < b.rowCount(); ++row) {
        if (cell(QStringLiteral("CHK_STR"), row).isEmpty())
            continue;
        b.setChecked(chk, row, on);
        Grid_SetCellByCol(b, QStringLiteral("CHK_STR"), row, on ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    All_Chk->setText(on ? QStringLiteral("전체체크취소") : QStringLiteral("전체체크선택"));
    markRows();
}

void TFQCC_0001_03::a_grEllipsClick(int col, int row)
{
    const QString name = CellTag_NameAt(*a_gr->model(), col, row);
    if (name == QStringLiteral("ORD_DT")) {
        PCalendar1->openAt(a_gr, col, row);
        return;
    }
    if (name != QStringLiteral("작성자2"))
        return;
    guarded([&] {
        QString staffName, code;
        if (!TFB_POP::PickStaff(this, a_gr, col, row, staffName, code))
            return;
        setHeader(QStringLiteral("작성자2"), TFB_POP::cellValue(staffName, code));
        setHeader(QStringLiteral("ORDER_CD"), code);
        setHeader(QStringLiteral("ORDER_NM"), staffName);
    });
}

void TFQCC_0001_03::b_grEllipsClick(int col, int row)
{
    QcGridModel& b = *b_gr->model();
    const QString column = b.columnHeaders().value(col);
    if (row < 1 || !lookupColumns().contains(column))
        return;
    guarded([&] {
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.placeUnderCell(b_gr, col, row);
        if (b_gr->isEditing())
            b_gr->commitEdit();
        const QString text = b.cellText(col, row);
        if (column == QStringLiteral("CUST_CD") || column == QStringLiteral("CUST_NM")) {
            pop.Pop_DataLoad(QStringLiteral("거래처명(영업)"));
            if (column == QStringLiteral("CUST_CD"))
                pop.Pop_Locate(column, text);
            else
                pop.Pop_Serch(column, text);
        } else if (column == QStringLiteral("FILD_CD") || column == QStringLiteral("FILD_NM")) {
            PopFilter filter;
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
        const int row = std::max(1, b.currentRow());
        const int place = SerkeCodeNoCombo->currentIndex() > 0 ? SerkeCodeNoCombo->currentIndex() : 0;
        // The copied rows differ from what was read: the base counts them as unsaved edits of the day.
        dayPlanBulkCopy(db(), site(), b, cell(QStringLiteral("SERKE_NO"), row), place, SerkeCodeNoEdit->text());
        markRows();
    });
}

void TFQCC_0001_03::N1Click()
{
    QcGridModel& b = *b_gr->model();
    commitEdits();
    if (dayPlanColumnCopy(b, b.currentCol(), b.currentRow()))
        markRows();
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
        const qcdb::RowSet rows = dayPlanReadRows(db(), site(), copied);
        if (!rows.isEmpty()) {
            b_gr->setEnabled(true);
            // Every pasted row is new to this day's comparison: each one is sent with the next save.
            m_read.clear();
            dayPlanPasteRows(db(), site(), orderDay(), *b_gr->model(), rows);
            markRows();
        } else {
            MessageBox::info(this, QStringLiteral("복사할자료가 없습니다!"));
        }
        DayCopy->setToolTip(QString());
        DayCopy->setText(QStringLiteral("복사"));
    });
}

void TFQCC_0001_03::DayPlan_DeleteMarked(QString& status)
{
    status.clear();
    commitEdits();
    QcGridModel& b = *b_gr->model();
    QcGridModel& d1 = *DEL_GR1->model();
    QcGridModel& d2 = *DEL_GR2->model();
    d1.setRowCount(2);
    d1.setCellText(0, 1, MyBuMunCode);
    d1.setCellText(1, 1, MySubsiteCd);
    d1.setCellText(2, 1, MyProductCd);
    d1.setCellText(3, 1, orderDay());
    d2.setRowCount(2);
    d2.clearNormalCells();
    const int del = Grid_ColByName(b, QStringLiteral("삭제"));
    QList<int> ticked;
    int stored = 0;
    for (int row = 1; row < b.rowCount(); ++row) {
        Grid_SetCellByCol(b, QStringLiteral("SNO"), row, QString::number(row));
        if (!b.isChecked(del, row))
            continue;
        ticked << row;
        const QString inCd = cell(kInCd, row).trimmed();
        if (inCd.isEmpty())
            continue;
        if (stored++ > 0)
            d2.addRow();
        d2.setCellText(0, d2.rowCount() - 1, inCd);
    }
    if (ticked.isEmpty()) {
        status = QStringLiteral("성공");
        MessageBox::info(this, QStringLiteral("삭제할 자료가 없습니다!"), QStringLiteral("삭제"));
        return;
    }
    if (stored > 0) {
        if (MessageBox::saveFailure(this, runDelete({QStringLiteral("DEL_GR1"), QStringLiteral("DEL_GR2")}))) {
            status = QStringLiteral("에러");
            return;
        }
    }
    status = QStringLiteral("성공");
    for (int i = int(ticked.size()) - 1; i >= 0; --i) {
        const int row = ticked[i];
        if (row <= m_read.size())
            m_read.removeAt(row - 1);
        if (b.rowCount() > 2) {
            b.removeRows(row, 1);
        } else {
            b.clearRow(row);
            b.removeCheckBox(del, row);
            b.removeCheckBox(Grid_ColByName(b, QStringLiteral("CHK")), row);
        }
    }
}

std::function<QString(QWidget*, const QString&)> TFQCC_0001_03::OpenDialog1 = [](QWidget* parent,
                                                                                   const QString& extension) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("Excel (") + extension + QStringLiteral(" *.xls *.xlsx)"));
};

void TFQCC_0001_03::Btn_DeleteClick()
{
    guarded([this] {
        QString status;
        DayPlan_DeleteMarked(status);
        if (status != QStringLiteral("성공"))
            return;
        QcGridModel& b = *b_gr->model();
        if (b.rowCount() < 2)
            b.setRowCount(2);
        markRows();
        // What the database holds now is what was read, but for the rows still edited: without them the day is
        // settled; with them it stays unsaved.
        if (changedRows().isEmpty())
            pageSettled(0);
        DayPlan_MarkMonth(orderDay().left(7));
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
            if (auto* label = open->findChild<QLabel*>(QStringLiteral("Temp_SerkeDt_Label")))
                label->setText(orderDay());
            open->MyFormCurrenDataLoad();
            return;
        }
        TFmProgram* f = nullptr;
        if (id == QStringLiteral("QCC_0001_01")) {
            auto* side = new TFQCC_0001_01;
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
        if (!ProgramForm_Host(f, f->MyTitle))
            delete f;
    });
}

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
            if (TFmProgram::ExecDialog(&pw) != QDialog::Accepted)
                return std::nullopt;
            return pw.Password->text();
        };
        hooks.chooseWorkbook = [this](const QString& extension) { return OpenDialog1(this, extension); };
        hooks.deleteDay = [this] {
            QcGridModel& b = *b_gr->model();
            const int del = Grid_ColByName(b, QStringLiteral("삭제"));
            for (int row = 1; row < b.rowCount(); ++row)
                b.setChecked(del, row, true);
            QString status;
            DayPlan_DeleteMarked(status);
            if (status != QStringLiteral("성공"))
                return false;
            if (b.rowCount() < 2)
                b.setRowCount(2);
            markRows();
            if (changedRows().isEmpty())
                pageSettled(0);
            DayPlan_MarkMonth(orderDay().left(7));
            return true;
        };
        // The source the site's "출하데이타연동" names; the merged rows are this day's edits until it is saved.
        const DayPlanImportOutcome out = dayPlanImport(db(), *b_gr->model(), ctx, orderDay(),
                                                       Lbl_ChulhaDataType->text().trimmed(), mode, &hooks);
        if (out.rowsMerged > 0)
            b_gr->setEnabled(true);
        markRows();
        for (const QString& message : out.messages)
            MessageBox::info(this, message);
        // What the import changed, so that a cleared confirmation or a replaced customer is not found out later.
        if (!out.summary.isEmpty())
            MessageBox::info(this, out.summary);
    });
}
