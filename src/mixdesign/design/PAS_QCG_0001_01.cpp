/*
 * Runs the mix-design window: a design list on the left and seven tabs with the header and
 * calculation, base data, materials, options, mix table, trial records and other work. Choosing a
 * list row goes through Data_Detail_Load to the record-form base, which comes back through
 * recordShow or recordClear to showDesign, and ActivePage_Load then fills the tabs. Saving runs
 * through the callbacks set in registerPages, whose order must equal that of savedSheets. The
 * calculations copy the grids into a snapshot first and share the settings in m_set, which loads
 * of options and materials renew. While m_loading is set, grid events count as the program's own
 * and start no questions or marks. The mode is known from FormShow on, so mode-dependent layout is
 * done there and not in the constructor.
 */
#include "mixdesign/design/PAS_QCG_0001_01.h"

#include <QScopedValueRollback>

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/TwoPartEditor.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/StoredChange.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/core/RefMemo.h"
#include "mixdesign/MixTableDialogs.h"
#include "mixdesign/RelationGraphPanel.h"
#include "mixdesign/convert/ExcelConvertDialog.h"
#include "mixdesign/convert/OlderConvertDialog.h"
#include "mixdesign/core/KesanReport.h"
#include "mixdesign/core/KesanRun.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/core/MixSnapshot.h"
#include "mixdesign/design/SihumTab.h"
#include "mixdesign/design/TrialDialogs.h"
#include "mixdesign/design/core/KitaCalc.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixMaterialTree.h"
#include "mixdesign/design/core/MixTransfers.h"
#include "mixdesign/table/core/MixTableTools.h"
#include "mixdesign/trial/core/KwankeSikGraph.h"
#include "mixdesign/trial/core/SihumRecords.h"
#include "mixdesign/trial/core/TrialKesan.h"
#include "qcdb/core/DbAlias.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"
#include "widgets/core/GridCsv.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlError>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace mixdesign;

namespace {

const QColor kListColor(255, 255, 221);
const QColor kReadOnlyColor(210, 211, 216);
const QColor kFocusColor(0, 255, 255);

// How a message names a cell of a grid of rows as the user sees it: by its row (what the row's label column shows,
// else the text of the row's key column, after that column's caption where the text is a number: "일련No 3") and by
// its column's captions from the top ("C/W식 A값": a caption over several columns and the one under it).
QString rowsCellCaption(const QcGridModel& g, int col, int row, const QString& keyColumn)
{
    // Captions are gathered from the top row down, and a text met twice is taken once, so a
    // caption repeated over two header rows does not appear double.
    QStringList captions;
    for (int r = 0; r < g.fixedRows(); ++r) {
        const QString t = g.cellText(col, r).simplified();
        if (!t.isEmpty() && !captions.contains(t))
            captions << t;
    }
    const QString caption = captions.join(u' ');
    // A cell in the caption rows has no record to name, so the column part alone is returned.
    if (row < g.fixedRows())
        return caption;
    // The first visible fixed column with a text names the row; a fixed column of width 0 is
    // skipped because the user cannot see its text.
    QString label;
    for (int c = 0; label.isEmpty() && c < g.fixedCols(); ++c)
        if (g.colWidth(c) > 0)
            label = g.cellText(c, row).simplified();
    // The key column is the second choice. It is not used when the cell itself lies in that
    // column, since the cell would then be named by its own, perhaps faulty, content.
    const int key = keyColumn.isEmpty() ? -1 : Grid_ColByName(g, keyColumn);
    if (label.isEmpty() && key >= 0 && key != col) {
        label = g.cellText(key, row).simplified();
        bool number = false;
        label.toDouble(&number);
        if (number)
            label = g.cellText(key, 0).simplified() + u' ' + label;
    }
    return label.isEmpty() ? caption : label + u' ' + caption;
}

// What the record-form base needs to know of the form: its list, its tool bars and its pages are its own.
const RecordFormDef& mixDesignDef()
{
    // One definition is built on the first call and shared by later forms of this class; the base
    // gets a reference to it.
    static const RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = QStringLiteral("QCG_0001_01");
        d.table = QStringLiteral("QM_QCG_0001");
        d.reportFile = KesanReport_File();
        d.printLayoutName = KesanReport_Layout();
        d.blankMenuName = QStringLiteral("BinPrint");
        d.externalMenuName = QStringLiteral("SendPrintItem");
        d.pasteMenuName = QStringLiteral("PasteMenuItem");
        d.ownListGrid = QStringLiteral("in_b_gr");
        d.toolBar = false;
        return d;
    }();
    return def;
}

// The object name matters beyond the screen: wirePrints and the tab builders find buttons by it,
// so renaming one here breaks those searches.
QToolButton* tool(const QString& name, const QString& text, QWidget* parent, QHBoxLayout* bar)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

QcGrid* grid(const QString& name, QWidget* parent)
{
    auto* g = new QcGrid(name, parent);
    return g;
}

QString tagName(const QcGridModel& g, int col, int row)
{
    return CellTag_NameAt(g, col, row);
}

} // namespace

// The order of the last four calls counts. buildUi creates the grids and buttons, wireEditing
// attaches rules to them, wirePrints finds its buttons by object name, and registerPages reads the
// names of the grids. The mode is not known yet, so nothing here may depend on specified().
TFQCG_0001_01::TFQCG_0001_01(QWidget* parent) : RecordForm(mixDesignDef(), parent)
{
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(QStringLiteral("TFQCG_0001_01"));
    hooks.printBlank = [this] { printBlankForms(); };
    hooks.remove = [this] { deleteClick(); };
    setWindowTitle(QStringLiteral("시방배합설계"));
    buildUi();
    wireEditing();
    wirePrints();
    registerPages();
}

TFQCG_0001_01::~TFQCG_0001_01() = default;

// Kind gets its value in FormShow. The rules installed in the constructor therefore call this
// inside their lambdas, at the moment of use, instead of keeping an answer.
bool TFQCG_0001_01::specified() const
{
    return Kind == u"시방배합";
}

// A const method can still change the grid through this reference: constness of the form does not
// extend to the models.
QcGridModel& TFQCG_0001_01::m(QcGrid* g) const
{
    return *g->model();
}

// Searches the whole widget tree, so the hidden grid of deleted rows is included, and so are the
// grids of the trial tab once that tab is installed.
QList<QcGrid*> TFQCG_0001_01::allGrids() const
{
    return findChildren<QcGrid*>();
}

// ---- layout of the window

void TFQCG_0001_01::buildUi()
{
    auto* split = new QSplitter(Panel1);
    bodyLayout()->addWidget(split, 1);

    // The design search on the left.
    auto* search = new QWidget(split);
    search->setObjectName(QStringLiteral("SerkeSearchPanel"));
    auto* sl = new QVBoxLayout(search);
    sl->setContentsMargins(2, 2, 2, 2);
    auto* yl = new QHBoxLayout;
    yl->addWidget(new QLabel(QStringLiteral("검색년도"), search));
    Start_SpinEdit = new QSpinBox(search);
    Start_SpinEdit->setObjectName(QStringLiteral("Start_SpinEdit"));
    End_SpinEdit = new QSpinBox(search);
    End_SpinEdit->setObjectName(QStringLiteral("End_SpinEdit"));
    // The range has to come before a year is set: a spin box starts with 0 to 99 and would cut
    // 2024 down to 99.
    for (QSpinBox* s : {Start_SpinEdit, End_SpinEdit})
        s->setRange(1900, 9999);
    yl->addWidget(Start_SpinEdit);
    yl->addWidget(new QLabel(QStringLiteral("-"), search));
    yl->addWidget(End_SpinEdit);
    sl->addLayout(yl);
    auto* nl = new QHBoxLayout;
    nl->addWidget(new QLabel(QStringLiteral("설계번호검색"), search));
    SerkeNo_Edit = new QLineEdit(search);
    SerkeNo_Edit->setObjectName(QStringLiteral("SerkeNo_Edit"));
    nl->addWidget(SerkeNo_Edit);
    auto* load = new QPushButton(QStringLiteral("검색"), search);
    load->setObjectName(QStringLiteral("Btn_in_b_gr_Load"));
    nl->addWidget(load);
    sl->addLayout(nl);
    in_b_gr = grid(QStringLiteral("in_b_gr"), search);
    // The design list's popup: copy a design and paste it into the design open at the time.
    CopyMenuItem = new QAction(QStringLiteral("복사하기"), in_b_gr);
    CopyMenuItem->setObjectName(QStringLiteral("CopyMenuItem"));
    PasteMenuItem = new QAction(QStringLiteral("붙여넣기"), in_b_gr);
    PasteMenuItem->setObjectName(QStringLiteral("PasteMenuItem"));
    // Stays off until a design has been copied; CopyMenuItemClick switches it on.
    PasteMenuItem->setEnabled(false);
    in_b_gr->addAction(CopyMenuItem);
    in_b_gr->addAction(PasteMenuItem);
    in_b_gr->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(CopyMenuItem, &QAction::triggered, this, &TFQCG_0001_01::CopyMenuItemClick);
    connect(PasteMenuItem, &QAction::triggered, this, &TFQCG_0001_01::PasteMenuItemClick);
    sl->addWidget(in_b_gr, 1);
    connect(load, &QPushButton::clicked, this, &TFQCG_0001_01::Btn_in_b_gr_LoadClick);
    // A start year above the end year pulls the end year up with it. Start 2020 with end 2015
    // becomes 2020 to 2020, so the search is not given a reversed range.
    connect(Start_SpinEdit, &QSpinBox::valueChanged, this, [this](int v) {
        if (End_SpinEdit->value() < v)
            End_SpinEdit->setValue(v);
    });

    Menu_AdvPageControl = new QTabWidget(split);
    Menu_AdvPageControl->setObjectName(QStringLiteral("Menu_AdvPageControl"));
    in_AdvTabSheet = buildDesignTab();
    st_kijun_AdvTabSheet = buildBaseTab();
    item_kijun_AdvTabSheet = buildItemTab();
    cfg_AdvTabSheet = buildCfgTab();
    sb_table_AdvTabSheet = buildTableTab();
    Chamgo_AdvTabSheet = buildTrialTab();
    kita_AdvTabSheet = buildKitaTab();
    // The order fixes the page numbers of the tab control. The design sheet must stay first,
    // because its save button and FormShow use index 0 directly.
    const std::pair<QWidget*, const char*> sheets[] = {{in_AdvTabSheet, "in_AdvTabSheet"},
                                                       {st_kijun_AdvTabSheet, "st_kijun_AdvTabSheet"},
                                                       {item_kijun_AdvTabSheet, "item_kijun_AdvTabSheet"},
                                                       {cfg_AdvTabSheet, "cfg_AdvTabSheet"},
                                                       {sb_table_AdvTabSheet, "sb_table_AdvTabSheet"},
                                                       {Chamgo_AdvTabSheet, "Chamgo_AdvTabSheet"},
                                                       {kita_AdvTabSheet, "kita_AdvTabSheet"}};
    for (const auto& [w, name] : sheets) {
        w->setObjectName(QString::fromLatin1(name));
        // The captions stay empty here and are written by applyModeCaptions once the mode is
        // known.
        Menu_AdvPageControl->addTab(w, QString());
    }
    split->setStretchFactor(1, 1);
    split->setSizes({260, 1000});
    // One flag for each of the seven tabs: 1 means read for the open design. showDesign resets
    // them for the next design.
    m_pageLoaded = QList<int>(7, 0);
    // Connected after the sheets are added, because adding the first tab already emits this
    // signal, at a time when there is no design to load.
    connect(Menu_AdvPageControl, &QTabWidget::currentChanged, this, [this](int to) {
        if (m_switching)
            return;
        // The signal comes after the tab has changed, so a refusal can only be carried out by
        // switching back. m_switching keeps that second change from asking the same question
        // again.
        if (!Menu_AdvPageControlCanChange(m_lastPage, to)) {
            m_switching = true;
            Menu_AdvPageControl->setCurrentIndex(m_lastPage);
            m_switching = false;
            return;
        }
        // Recorded after the change is accepted; until then m_lastPage names the tab to return to.
        m_lastPage = to;
        ActivePage_Load(currentListRow(), to, QString());
    });
}

namespace {

// A tab sheet: its tool bar (save and close), then the summary grid.
struct Sheet
{
    QWidget* w;
    QVBoxLayout* lay;
    QHBoxLayout* bar;
};

Sheet sheet(QWidget* parent)
{
    // The bar has no parent until it is added to the sheet's layout below, which then owns it.
    // Buttons can be added to it afterwards, as they are created with the sheet as parent.
    Sheet s{new QWidget(parent), nullptr, new QHBoxLayout};
    s.lay = new QVBoxLayout(s.w);
    s.lay->setContentsMargins(2, 2, 2, 2);
    s.lay->addLayout(s.bar);
    return s;
}

// Save and Close are wired in tabSheet itself. Later starts disabled, and wirePrints enables those
// buttons it has a handler for. Own hands the button back to the builder of the tab, which
// connects it.
enum class Role { Save, Close, Later, Own };
struct TabButton
{
    const char* name;
    const char* text;
    Role role;
};

} // namespace

// A tab sheet with its tool bar (the save button saves the sheet's page, the buttons of later work stay disabled)
// and its summary grid of the design header.
static Sheet tabSheet(TFQCG_0001_01* form, std::initializer_list<TabButton> buttons, QcGrid*& summary,
                      const QString& summaryName, QHash<QString, QToolButton*>* own = nullptr)
{
    Sheet s = sheet(form);
    for (const TabButton& b : buttons) {
        QToolButton* t = tool(QString::fromLatin1(b.name), QString::fromUtf8(b.text), s.w, s.bar);
        // The sheet is captured and not its page number: while the button is built the sheet is
        // not in the tab control yet, so indexOf can answer at the click but not now.
        QWidget* page = s.w;
        switch (b.role) {
        case Role::Save:
            QObject::connect(t, &QToolButton::clicked, form, [form, page] {
                QString status;
                // The status is not looked at here, because the base tells the user about a failed
                // save by itself. The mode word makes the options tab confirm a successful one.
                form->ActivePage_Save(form->Menu_AdvPageControl->indexOf(page), QStringLiteral("출력"), status);
            });
            break;
        case Role::Close:
            QObject::connect(t, &QToolButton::clicked, form, &QWidget::close);
            break;
        case Role::Later:
            t->setEnabled(false);
            break;
        case Role::Own:
            // Without a map from the caller the button exists but is not handed over; it can still
            // be found by its object name.
            if (own)
                own->insert(t->objectName(), t);
            break;
        }
    }
    s.bar->addStretch();
    summary = new QcGrid(summaryName, s.w);
    summary->setMaximumHeight(62);
    s.lay->addWidget(summary);
    return s;
}

// Builds the design sheet by hand instead of through tabSheet, because it carries the header grid
// itself and no summary of it. The calculation parts are created in both modes; applyModeCaptions
// hides the calculation grids and their button for trial designs.
QWidget* TFQCG_0001_01::buildDesignTab()
{
    Sheet s = sheet(this);
    auto* add = tool(QStringLiteral("Btn_Add"), QStringLiteral("신규등록"), s.w, s.bar);
    auto* save = tool(QStringLiteral("SpeedButton3"), QStringLiteral("저장"), s.w, s.bar);
    auto* close = tool(QStringLiteral("SpeedButton15"), QStringLiteral("닫기"), s.w, s.bar);
    SpeedButton27 = tool(QStringLiteral("SpeedButton27"), QStringLiteral("참고자료"), s.w, s.bar);
    auto* del = tool(QStringLiteral("Btn_Delete"), QStringLiteral("삭제"), s.w, s.bar);
    auto* print = tool(QStringLiteral("SpeedButton33"), QStringLiteral("설계출력"), s.w, s.bar);
    m_autoKesan = tool(QStringLiteral("Btn_Autokesan"), QStringLiteral("자동계산"), s.w, s.bar);
    Btn_DbConvert = tool(QStringLiteral("Btn_DbConvert"), QStringLiteral("이전db컨버트"), s.w, s.bar);
    SpeedButton21 = tool(QStringLiteral("SpeedButton21"), QStringLiteral("기본자료전송"), s.w, s.bar);
    auto* renumber = tool(QStringLiteral("SpeedButton14"), QStringLiteral("설계코드변경"), s.w, s.bar);
    SpeedButton35 = tool(QStringLiteral("SpeedButton35"), QStringLiteral("기본자료가져오기"), s.w, s.bar);
    s.bar->addStretch();
    in_a_gr = grid(QStringLiteral("in_a_gr"), s.w);
    in_a_gr->setMinimumHeight(4 * 22 + 6);
    in_a_gr->setMaximumHeight(4 * 22 + 6);
    s.lay->addWidget(in_a_gr);
    sb_kesan_in_gr = grid(QStringLiteral("sb_kesan_in_gr"), s.w);
    sb_kesan_in_gr->setMaximumHeight(2 * 22 + 6);
    s.lay->addWidget(sb_kesan_in_gr);
    auto* split = new QSplitter(Qt::Vertical, s.w);
    sb_kesan_tbl_gr = grid(QStringLiteral("sb_kesan_tbl_gr"), split);
    KesanMemo = new QPlainTextEdit(split);
    KesanMemo->setObjectName(QStringLiteral("KesanMemo"));
    KesanMemo->setReadOnly(true);
    // Lines are kept unwrapped in a fixed-width font, so that figures placed under each other with
    // spaces stay aligned.
    KesanMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("NanumGothicCoding"));
    mono.setPointSize(9);
    KesanMemo->setFont(mono);
    split->setSizes({200, 300});
    s.lay->addWidget(split, 1);
    // The message panel of the calculation (Message_Flash).
    MessagePanel = formParts::messagePanel(s.w, &MessageLabel1, &MessageLabel2);
    connect(add, &QToolButton::clicked, this, [this] {
        QString status;
        // A design is registered under the numbers 0 and 0 first; the user types the real number
        // in the cell that is opened for editing afterwards.
        QM_QCG_OOO1_Qadd(QStringLiteral("0"), QStringLiteral("0"), status);
    });
    connect(save, &QToolButton::clicked, this, [this] {
        QString status;
        ActivePage_Save(0, QStringLiteral("출력"), status);
    });
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    connect(del, &QToolButton::clicked, this, &TFQCG_0001_01::deleteClick);
    // Printing and calculating are the same run. The mode word decides whether the rows are also
    // collected for the report, so a print calculates the rows anew.
    connect(print, &QToolButton::clicked, this, [this] { SB_AutoKesan(QStringLiteral("자동출력")); });
    connect(m_autoKesan, &QToolButton::clicked, this, [this] { SB_AutoKesan(QStringLiteral("자동계산")); });
    connect(renumber, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton14Click);
    connect(SpeedButton27, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton27Click);
    connect(Btn_DbConvert, &QToolButton::clicked, this, &TFQCG_0001_01::Btn_DbConvertClick);
    connect(SpeedButton21, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton21Click);
    connect(SpeedButton35, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton35Click);
    // sheetToolBar looks the bar up by its sheet, for code that wants to place something beside
    // these buttons.
    m_toolBars.insert(s.w, s.bar);
    return s.w;
}

namespace {

// Wraps a widget under a caption bar and makes the box its new parent. The caption is the first
// label inside the box; applyModeCaptions and optionsFill find it that way, so a label placed
// before it would be taken for the title.
QWidget* titled(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* cap = new QLabel(title, box);
    cap->setStyleSheet(QStringLiteral("background: #D8E9EC; padding: 2px"));
    l->addWidget(cap);
    content->setParent(box);
    l->addWidget(content, 1);
    return box;
}

} // namespace

QWidget* TFQCG_0001_01::buildBaseTab()
{
    Sheet s = tabSheet(this,
                       {{"SpeedButton1", "저장", Role::Save},
                        {"SpeedButton16", "닫기", Role::Close},
                        {"SpeedButton10", "출력", Role::Later},
                        {"SpeedButton4", "참고자료", Role::Later}},
                       st_kijun_a_gr, QStringLiteral("st_kijun_a_gr"));
    // The grids are created on the sheet and then moved into titled boxes; the member pointers
    // stay valid through the move.
    st_kijun_ilban_gr = grid(QStringLiteral("st_kijun_ilban_gr"), s.w);
    st_kijun_sa_w_b_gr = grid(QStringLiteral("st_kijun_sa_w_b_gr"), s.w);
    st_kijun_slump_gr = grid(QStringLiteral("st_kijun_slump_gr"), s.w);
    st_kijun_chisu_gr = grid(QStringLiteral("st_kijun_chisu_gr"), s.w);
    st_kijun_Kejur_gr = grid(QStringLiteral("st_kijun_Kejur_gr"), s.w);
    st_kijun_kangdo_gr = grid(QStringLiteral("st_kijun_kangdo_gr"), s.w);
    auto* one = titled(QStringLiteral("1.일반기준"), st_kijun_ilban_gr, s.w);
    one->setMaximumHeight(80);
    s.lay->addWidget(one);
    auto* mid = new QHBoxLayout;
    mid->addWidget(titled(QStringLiteral("2.S/a및 단위수량 보정기준"), st_kijun_sa_w_b_gr, s.w), 3);
    mid->addWidget(titled(QStringLiteral("3.슬럼프별 S/a보정기준"), st_kijun_slump_gr, s.w), 2);
    auto* col = new QVBoxLayout;
    col->addWidget(titled(QStringLiteral("4.골재치수에 따른 보정기준"), st_kijun_chisu_gr, s.w));
    col->addWidget(titled(QStringLiteral("5.계절에 따른 보정기준"), st_kijun_Kejur_gr, s.w));
    mid->addLayout(col, 3);
    s.lay->addLayout(mid, 2);
    s.lay->addWidget(titled(QStringLiteral("6.호칭별 적용 S/a,W,변동계수,할증계수 및 혼화제 사용비율 기준"),
                            st_kijun_kangdo_gr, s.w),
                     3);
    m_toolBars.insert(s.w, s.bar);
    return s.w;
}

QWidget* TFQCG_0001_01::buildItemTab()
{
    Sheet s = tabSheet(this,
                       {{"SpeedButton5", "저장", Role::Save},
                        {"SpeedButton17", "닫기", Role::Close},
                        {"SpeedButton11", "출력", Role::Later},
                        {"SpeedButton28", "참고자료", Role::Later}},
                       item_kijun_a_gr, QStringLiteral("item_kijun_a_gr"));
    item_kijun_gr = grid(QStringLiteral("item_kijun_gr"), s.w);
    s.lay->addWidget(titled(QStringLiteral("사용자재 설계조건설정"), item_kijun_gr, s.w), 1);
    m_toolBars.insert(s.w, s.bar);
    return s.w;
}

QWidget* TFQCG_0001_01::buildCfgTab()
{
    Sheet s = tabSheet(this,
                       {{"SpeedButton2", "저장", Role::Save},
                        {"SpeedButton18", "닫기", Role::Close},
                        {"SpeedButton12", "출력", Role::Later},
                        {"SpeedButton32", "참고자료", Role::Later}},
                       cfg_a_gr, QStringLiteral("cfg_a_gr"));
    cfg_kibon_cfg_gr = grid(QStringLiteral("cfg_kibon_cfg_gr"), s.w);
    cfg_Chamgo_cfg_gr = grid(QStringLiteral("cfg_Chamgo_cfg_gr"), s.w);
    CFG_Sosu_cfg_gr = grid(QStringLiteral("CFG_Sosu_cfg_gr"), s.w);
    auto* kibon = titled(QStringLiteral("배합설계 계산조건설정"), cfg_kibon_cfg_gr, s.w);
    // The three boxes of this sheet get object names because their captions are looked up later,
    // to change one by mode and to print them as headings.
    kibon->setObjectName(QStringLiteral("cfg_kibon_cfg_AdvTabSheet"));
    s.lay->addWidget(kibon);
    // This caption depends on the mode, so it is empty here and written by applyModeCaptions.
    auto* chamgo = titled(QString(), cfg_Chamgo_cfg_gr, s.w);
    chamgo->setObjectName(QStringLiteral("cfg_Chamgo_cfg_AdvTabSheet"));
    s.lay->addWidget(chamgo);
    auto* sosu = titled(QStringLiteral("배합설계 소숫점 설정"), CFG_Sosu_cfg_gr, s.w);
    sosu->setObjectName(QStringLiteral("CFG_Sosu_cfg_AdvTabSheet"));
    s.lay->addWidget(sosu);
    m_toolBars.insert(s.w, s.bar);
    return s.w;
}

QWidget* TFQCG_0001_01::buildTableTab()
{
    // Collects the buttons that tabSheet creates but leaves unconnected; they are wired at the end
    // of this method, when the grids and boxes they work on exist.
    QHash<QString, QToolButton*> own;
    Sheet s = tabSheet(this,
                       {{"SpeedButton7", "저장", Role::Save},
                        {"SpeedButton9", "삭제", Role::Own},
                        {"SpeedButton20", "닫기", Role::Close},
                        {"SpeedButton34", "출력", Role::Later},
                        {"Btn_BeahapAdd", "배합비추가", Role::Own},
                        {"SpeedButton8", "배합비자동추가", Role::Own},
                        {"SpeedButton13", "엑셀저장", Role::Later},
                        {"SpeedButton19", "엑셀자료불러오기", Role::Own}},
                       sb_table_a_gr, QStringLiteral("sb_table_a_gr"), &own);
    QToolButton* del = own.value(QStringLiteral("SpeedButton9"));
    QToolButton* add = own.value(QStringLiteral("Btn_BeahapAdd"));
    QToolButton* autoAdd = own.value(QStringLiteral("SpeedButton8"));
    SpeedButton19 = s.w->findChild<QToolButton*>(QStringLiteral("SpeedButton19"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("정렬기준"), s.w));
    SortComboBox = new QComboBox(s.w);
    SortComboBox->setObjectName(QStringLiteral("SortComboBox"));
    SortComboBox->addItems({QStringLiteral("일련번호"), QStringLiteral("설계코드"), QStringLiteral("배합비")});
    tools->addWidget(SortComboBox);
    Serch_Edt = new QLineEdit(s.w);
    Serch_Edt->setObjectName(QStringLiteral("Serch_Edt"));
    Serch_Edt->setMaximumWidth(80);
    tools->addWidget(Serch_Edt);
    for (const auto& [name, text] :
         {std::pair{"Button1", "일련No찾기"}, {"Button2", "동일배합비찾기"}, {"Button4", "범위지정"}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), s.w);
        b->setObjectName(QString::fromLatin1(name));
        // These three search and range buttons start disabled; wirePrints enables and connects
        // them.
        b->setEnabled(false);
        tools->addWidget(b);
    }
    m_noEditLabel = new QLabel(QStringLiteral("* 시험배합에서 전송된 배합은 수정 안됨!"), s.w);
    m_noEditLabel->setObjectName(QStringLiteral("NoEdit_Label"));
    m_noEditLabel->setStyleSheet(QStringLiteral("color: red"));
    tools->addWidget(m_noEditLabel);
    // The transfer controls sit on one panel, so that applyModeCaptions can hide them together for
    // specified designs.
    m_junsongPanel = new QWidget(s.w);
    m_junsongPanel->setObjectName(QStringLiteral("JunSong_Panel"));
    auto* jl = new QHBoxLayout(m_junsongPanel);
    jl->setContentsMargins(0, 0, 0, 0);
    jl->addWidget(new QLabel(QStringLiteral("전송할설계번호"), m_junsongPanel));
    Tbl_JunSong_Cbo = new QComboBox(m_junsongPanel);
    Tbl_JunSong_Cbo->setObjectName(QStringLiteral("Tbl_JunSong_Cbo"));
    Tbl_JunSong_Cbo->setMinimumWidth(140);
    jl->addWidget(Tbl_JunSong_Cbo);
    JunSong_Rebtn = new QPushButton(QStringLiteral("↻"), m_junsongPanel);
    JunSong_Rebtn->setObjectName(QStringLiteral("JunSong_Rebtn"));
    JunSong_Rebtn->setToolTip(QStringLiteral("시방배합읽기"));
    JunSong_Rebtn->setMaximumWidth(28);
    jl->addWidget(JunSong_Rebtn);
    for (const auto& [name, text] :
         {std::pair{"Tbl_JunSong_Btn", "배합표전송"}, {"Button3", "기본+자재기준전송+설계옵션"}}) {
        // Both transfer buttons come from one loop, and the name decides which member pointer
        // takes the button. Both pointers are needed for the connections below.
        auto* b = new QPushButton(QString::fromUtf8(text), m_junsongPanel);
        b->setObjectName(QString::fromLatin1(name));
        jl->addWidget(b);
        (QString::fromLatin1(name) == u"Button3" ? Button3 : Tbl_JunSong_Btn) = b;
    }
    tools->addWidget(m_junsongPanel);
    tools->addStretch();
    s.lay->addLayout(tools);
    sb_table_in_gr = grid(QStringLiteral("sb_table_in_gr"), s.w);
    s.lay->addWidget(sb_table_in_gr, 1);
    // The grid is not shown. It collects rows deleted from the mix table until the next save and
    // belongs to the same saved page as the table.
    sb_table_del_gr = grid(QStringLiteral("sb_table_del_gr"), s.w);
    sb_table_del_gr->hide();
    connect(del, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton9Click);
    connect(add, &QToolButton::clicked, this, &TFQCG_0001_01::Btn_BeahapAddClick);
    connect(autoAdd, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton8Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton19Click);
    connect(JunSong_Rebtn, &QPushButton::clicked, this, &TFQCG_0001_01::JunSong_RebtnClick);
    connect(Tbl_JunSong_Btn, &QPushButton::clicked, this, &TFQCG_0001_01::Tbl_JunSong_BtnClick);
    connect(Button3, &QPushButton::clicked, this, &TFQCG_0001_01::Button3Click);
    // Connected after the items are added: filling an empty box selects its first item and emits
    // this signal, which would start a reload in a half-built form.
    connect(SortComboBox, &QComboBox::currentIndexChanged, this, &TFQCG_0001_01::SortComboBoxChange);
    m_toolBars.insert(s.w, s.bar);
    return s.w;
}

QWidget* TFQCG_0001_01::buildTrialTab()
{
    // A place holder until the mode is known: the trial tab is laid out by mode (installTrialTab).
    auto* holder = new QWidget(this);
    // The summary grid is made now because wireEditing attaches its behaviour in the constructor.
    // installTrialTab moves it into the real tab before the holder is deleted.
    Chamgo_a_gr = new QcGrid(QStringLiteral("Chamgo_a_gr"), holder);
    Chamgo_a_gr->setMaximumHeight(62);
    return holder;
}

QWidget* TFQCG_0001_01::buildKitaTab()
{
    QHash<QString, QToolButton*> own;
    Sheet s = tabSheet(this,
                       {{"SpeedButton23", "저장", Role::Save},
                        {"SpeedButton26", "닫기", Role::Close},
                        {"SpeedButton6", "배합비설정", Role::Own},
                        {"SpeedButton37", "자동계산", Role::Own},
                        {"SpeedButton36", "기본자료저장", Role::Own}},
                       kita_a_gr, QStringLiteral("kita_a_gr"), &own);
    connect(own.value(QStringLiteral("SpeedButton6")), &QToolButton::clicked, this, &TFQCG_0001_01::SpeedButton6Click);
    // Both buttons run the same calculation. With true the derived values also go into the
    // base-data grids and are saved.
    connect(own.value(QStringLiteral("SpeedButton37")), &QToolButton::clicked, this, [this] { Kita_CalcClick(false); });
    connect(own.value(QStringLiteral("SpeedButton36")), &QToolButton::clicked, this, [this] { Kita_CalcClick(true); });
    kita_bojung_gr = grid(QStringLiteral("kita_bojung_gr"), s.w);
    kita_bojung_gr->setMaximumHeight(60);
    s.lay->addWidget(titled(QStringLiteral("골재치수,슬럼프,S/a보정값 설정"), kita_bojung_gr, s.w));
    kita_in_gr = grid(QStringLiteral("kita_in_gr"), s.w);
    s.lay->addWidget(titled(QStringLiteral("배합비별 조건 설정 및 계산결과"), kita_in_gr, s.w), 1);
    m_toolBars.insert(s.w, s.bar);
    return s.w;
}

int TFQCG_0001_01::pageOf(QWidget* sheet) const
{
    return Menu_AdvPageControl->indexOf(sheet);
}

// Writes what differs between the two modes: tab captions, one title bar, and which controls can
// be seen. It runs after installTrialTab, because pageOf must find the final trial sheet.
void TFQCG_0001_01::applyModeCaptions()
{
    const bool sp = specified();
    Menu_AdvPageControl->setTabText(pageOf(in_AdvTabSheet),
                                    sp ? QStringLiteral("시방배합등록 및 계산") : QStringLiteral("시험배합등록"));
    Menu_AdvPageControl->setTabText(pageOf(st_kijun_AdvTabSheet), QStringLiteral("기본자료기준"));
    Menu_AdvPageControl->setTabText(pageOf(item_kijun_AdvTabSheet), QStringLiteral("사용자재기준"));
    Menu_AdvPageControl->setTabText(pageOf(cfg_AdvTabSheet), QStringLiteral("설계옵션"));
    Menu_AdvPageControl->setTabText(pageOf(sb_table_AdvTabSheet),
                                    sp ? QStringLiteral("설계배합표(시방)") : QStringLiteral("설계배합표(시험)"));
    Menu_AdvPageControl->setTabText(pageOf(Chamgo_AdvTabSheet),
                                    sp ? QStringLiteral("설계참고") : QStringLiteral("시험배합계산"));
    Menu_AdvPageControl->setTabText(pageOf(kita_AdvTabSheet), QStringLiteral("기타작업"));
    // The other-work tab is hidden and not removed, so the page numbers are the same in both
    // modes.
    Menu_AdvPageControl->setTabVisible(pageOf(kita_AdvTabSheet), sp);
    if (auto* l = findChild<QWidget*>(QStringLiteral("cfg_Chamgo_cfg_AdvTabSheet")))
        if (auto* cap = l->findChild<QLabel*>())
            cap->setText(sp ? QStringLiteral("설계참고설정기준") : QStringLiteral("시험배합계산설정기준"));
    // The calculation panel, its table, the calculate button and the conversion button belong to
    // specified designs, the transfer panel to trial designs.
    sb_kesan_in_gr->setVisible(sp);
    sb_kesan_tbl_gr->setVisible(sp);
    m_autoKesan->setVisible(sp);
    Btn_DbConvert->setVisible(sp);
    m_noEditLabel->setVisible(sp);
    m_junsongPanel->setVisible(!sp);
}

// ---- start-up, list and loading

QHBoxLayout* TFQCG_0001_01::sheetToolBar(QWidget* sheet) const
{
    // Gives null for a sheet that was not built with a tool bar of this form, such as the trial
    // tab.
    return m_toolBars.value(sheet);
}

// ---- the record-form base's side

QList<QWidget*> TFQCG_0001_01::savedSheets() const
{
    // A position in this list is the page number used with pageSettled, savePages, savingPages and
    // modifiedPages. It is a different number from the tab index, although the order is the same;
    // conversions go through the sheet itself. setPages must list its entries in this order.
    return {in_AdvTabSheet,       st_kijun_AdvTabSheet, item_kijun_AdvTabSheet, cfg_AdvTabSheet,
            sb_table_AdvTabSheet, Chamgo_AdvTabSheet,   kita_AdvTabSheet};
}

void TFQCG_0001_01::registerPages()
{
    // The base follows edits by grid object name, so the names are read from the grids instead of
    // being written a second time.
    const auto names = [](std::initializer_list<QcGrid*> grids) {
        QStringList out;
        for (QcGrid* g : grids)
            out << g->objectName();
        return out;
    };
    using PageSave = SaveResult (*)(qcdb::QcDatabase&, const PageGrids&, const MixSaveContext&, const QString&);
    // Without a design open a page has nothing to store.
    const auto write = [this](PageSave save) {
        return [this, save] {
            // The key is read when the save runs and not when the callback is made, because one
            // registration serves each design opened later.
            const QString key = currentKey();
            return key.isEmpty() ? SaveResult::saved() : save(db(), pageGrids(), saveContext(key), XmlPath);
        };
    };
    // A stored tab is loaded again: it shows what it stores.
    const auto reload = [this](QWidget* TFQCG_0001_01::*sheet) {
        // The sheet is passed as a member pointer and resolved when the callback runs, so the
        // callback follows the member even if the widget behind it is replaced.
        return [this, sheet] { ActivePage_Load(currentListRow(), pageOf(this->*sheet), QStringLiteral("불러오기")); };
    };
    // The material standards' save sends the mix table too: after either, the mix table counts as stored.
    const auto tableStored = [this, reload](QWidget* TFQCG_0001_01::*sheet) {
        return [this, sheet, reload] {
            // The marks of the mix table are cleared before the reload. Otherwise the rows just
            // stored would still count as edited and be sent again.
            mixTableStored(pageGrids());
            sheetSettled(sb_table_AdvTabSheet);
            reload(sheet)();
        };
    };
    // In the order of savedSheets().
    setPages({
        {names({in_a_gr, sb_kesan_in_gr, sb_kesan_tbl_gr}), [this] { return saveDesignPage(); },
         [this, reload] {
             // The list row has to take over the stored header first, because the reload that
             // follows fills the header grid from that list row.
             designPageStored();
             reload (&TFQCG_0001_01::in_AdvTabSheet)();
         }},
        {names({st_kijun_ilban_gr, st_kijun_sa_w_b_gr, st_kijun_slump_gr, st_kijun_chisu_gr, st_kijun_Kejur_gr,
                st_kijun_kangdo_gr}),
         write(saveBaseDataPage), reload(&TFQCG_0001_01::st_kijun_AdvTabSheet)},
        {names({item_kijun_gr}), write(saveMaterialsPage), tableStored(&TFQCG_0001_01::item_kijun_AdvTabSheet)},
        {names({cfg_kibon_cfg_gr, cfg_Chamgo_cfg_gr, CFG_Sosu_cfg_gr}), write(saveOptionsPage),
         reload(&TFQCG_0001_01::cfg_AdvTabSheet)},
        {names({sb_table_in_gr, sb_table_del_gr}),
         [this, write] {
             // Saved with the material standards in the same write, the mix table has gone with them already.
             if (savingPages().contains(int(savedSheets().indexOf(item_kijun_AdvTabSheet))))
                 return SaveResult::saved();
             return write(saveMixTablePage)();
         },
         tableStored(&TFQCG_0001_01::sb_table_AdvTabSheet)},
        // The trial records' grids are the trial tab's, children of the form; the record stays where it is and the
        // tab settles itself.
        {QStringList{QStringLiteral("Chamgo_in_gr"), QStringLiteral("Chamgo_Choki_gr"),
                     QStringLiteral("Chamgo_Beachi_gr"), QStringLiteral("Chamgo_Last_gr"),
                     QStringLiteral("Chamgo_Danke_gr"), QStringLiteral("Chamgo_Slump_gr"),
                     QStringLiteral("Chamgo_KulJung_gr")},
         [this] { return currentKey().isEmpty() || !Sihum ? SaveResult::saved() : Sihum->writeRecord(); },
         [this] {
             if (Sihum)
                 Sihum->recordStored();
         }},
        {names({kita_in_gr}), write(saveOtherWorkPage), reload(&TFQCG_0001_01::kita_AdvTabSheet)},
    });
}

// Checks the design number before writing the header page. The result notRun tells the base that
// nothing was attempted, and carries the reason to show.
SaveResult TFQCG_0001_01::saveDesignPage()
{
    const QString key = currentKey();
    if (key.isEmpty())
        return SaveResult::saved();
    const QString no = Grid_GetNamed(m(in_a_gr), QStringLiteral("설계번호")).trimmed();
    // A number with both halves empty is shown as " - ", which trimming turns into "-"; that
    // counts as missing just like an empty cell.
    if (no.isEmpty() || no == u"-") {
        // The cursor goes to the design number cell, so the user can type it at once after the
        // message.
        m(in_a_gr).setCurrentCell(1, 0);
        in_a_gr->setFocus();
        return SaveResult::notRun(QStringLiteral("설계번호를 입력하세요"));
    }
    return saveHeaderPage(db(), pageGrids(), saveContext(key), XmlPath);
}

// Brings the list row and the calculation table in line with a header page that was just stored.
// The rows come from the database again, since the shared copy of the mix rows exists only while a
// design is being shown.
void TFQCG_0001_01::designPageStored()
{
    // The list row shows the stored header; the calculation table and its range are read again.
    const QString key = currentKey();
    QcGridModel& list = m(in_b_gr);
    const int row = currentListRow();
    for (QcGrid* g : {in_a_gr, sb_kesan_in_gr})
        for (const QString& entry : m(g).columnHeaders()) {
            // The header list of these grids holds cell tags of the form "[col,row]=NAME". An
            // entry that does not parse as one has a negative column and is passed over.
            TCellColRow rec;
            CellTag_Parse(entry, rec);
            if (rec.Col < 0)
                continue;
            const QString name = entry.mid(entry.indexOf(QStringLiteral("]=")) + 2);
            // Header cells without a list column of the same name have no place in the list and
            // are left out.
            if (Grid_ColByName(list, name) >= 0)
                Grid_SetCellByCol(list, name, row, m(g).cellText(rec.Col, rec.Row));
        }
    m(sb_kesan_tbl_gr).clearChangedMarks();
    Table_Load(key);
    KesanRange_Load(key);
}

// Collects pointers to the live models, not copies. A save reads what the grids hold at that
// moment, so open editors must be committed first.
PageGrids TFQCG_0001_01::pageGrids() const
{
    PageGrids g;
    g.header = &m(in_a_gr);
    g.kesanIn = &m(sb_kesan_in_gr);
    g.kesanTable = &m(sb_kesan_tbl_gr);
    g.ilban = &m(st_kijun_ilban_gr);
    g.saw = &m(st_kijun_sa_w_b_gr);
    g.slump = &m(st_kijun_slump_gr);
    g.chisu = &m(st_kijun_chisu_gr);
    g.kejur = &m(st_kijun_Kejur_gr);
    g.kangdo = &m(st_kijun_kangdo_gr);
    g.items = &m(item_kijun_gr);
    g.kibon = &m(cfg_kibon_cfg_gr);
    g.chamgo = &m(cfg_Chamgo_cfg_gr);
    g.sosu = &m(CFG_Sosu_cfg_gr);
    g.table = &m(sb_table_in_gr);
    g.deleted = &m(sb_table_del_gr);
    g.kita = &m(kita_in_gr);
    return g;
}

// Tells the base that a tab now shows what is stored, which makes its content the reference for
// finding edits.
void TFQCG_0001_01::sheetSettled(QWidget* sheet)
{
    // While data of another design stands in the grids, as in a paste or a fetch, it must not
    // become that reference; the open design would then look unedited with foreign values in it.
    if (m_foreignPages)
        return;
    const int page = int(savedSheets().indexOf(sheet));
    if (page >= 0)
        pageSettled(page);
}

void TFQCG_0001_01::formSetup()
{
    FormShow();
}

int TFQCG_0001_01::detailRow() const
{
    // Inside Data_Detail_Load this is the row being opened, which may not be the current one yet.
    // Outside it m_detailRow is -1 and the current row counts.
    return m_detailRow >= 1 ? m_detailRow : currentListRow();
}

void TFQCG_0001_01::recordClear()
{
    // A row without a design empties every tab; a design is shown whole by recordShow.
    if (Grid_GetCellByCol(m(in_b_gr), QStringLiteral("IN_CD"), detailRow()).trimmed().isEmpty())
        showDesign(detailRow(), m_detailMode);
}

void TFQCG_0001_01::recordShow(const qcdb::RowSet& record)
{
    // The header comes from the list row, which holds the same columns: read again (another user's change taken
    // over), the list row takes what is stored first.
    QcGridModel& list = m(in_b_gr);
    const int row = detailRow();
    // The key of the record must equal the key in the list row; otherwise the values of one design
    // could be written over the list entry of another.
    if (!record.isEmpty() && row >= 1 && row < list.rowCount() &&
        Grid_GetCellByCol(list, QStringLiteral("IN_CD"), row).trimmed() == record.text(0, "IN_CD").trimmed()) {
        // Columns the list does not have are skipped, so the record may carry more columns than
        // the list shows.
        for (int c = 0; c < record.columns.size(); ++c)
            if (Grid_ColByName(list, record.columns[c]) >= 0)
                Grid_SetCellByCol(list, record.columns[c], row, record.text(0, c));
    }
    showDesign(detailRow(), m_detailMode);
}

qcdb::RowSet TFQCG_0001_01::recordFetch(const QString& inCd)
{
    return Mix_HeaderRow(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd});
}

recordStamp::Stored TFQCG_0001_01::recordStored(const QString& inCd)
{
    return Mix_DesignStored(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd});
}

void TFQCG_0001_01::commitEdits()
{
    // Text in an open cell editor is not in the model yet. Saves, calculations and transfers call
    // this first; without it the last typed cell would be missing from them.
    for (QcGrid* g : allGrids())
        g->commitEdit();
}

QString TFQCG_0001_01::recordValue(const QString& field) const
{
    // The key is not a cell of the header grid, so it comes from the base's record of the open
    // design.
    if (field == u"IN_CD")
        return openCode();
    return Grid_GetNamed(m(in_a_gr), field);
}

void TFQCG_0001_01::setRecordValue(const QString& field, const QString& value)
{
    // A write to the key is ignored, because the key is given by the list row and cannot be
    // changed by a lookup or a field rule.
    if (field != u"IN_CD")
        Grid_SetNamed(m(in_a_gr), field, value);
}

void TFQCG_0001_01::FormShow()
{
    // The window title decides the mode: with 시방배합 in it the form works on specified designs, with
    // another title on trial designs. What follows depends on this line.
    Kind = MyTitle.contains(QStringLiteral("시방배합")) ? QStringLiteral("시방배합") : QStringLiteral("시험배합");
    RegProgCd = specified() ? MyProgCd : QStringLiteral("QCG_0001_01");
    if (RegProgCd.isEmpty())
        RegProgCd = QStringLiteral("QCG_0001_01");
    Menu_AdvPageControl->setCurrentIndex(0);
    // The trial tab is created before the captions and layouts, because both address the final
    // sheet and its summary grid.
    installTrialTab();
    applyModeCaptions();
    if (!specified())
        JunSong_RebtnClick();
    Grids_Layout(QStringLiteral("전체"));
    const QString memo = RefMemo_Load(db(), MyBuMunCode, MySubsiteCd, MyProductCd, MyProgCd);
    // The remembered range is a text such as "2015~2024": the part before "~" is the first year,
    // up to ten characters after it the last one. A memo without "~" counts as none, and the range
    // from 2000 to the current year is used.
    if (!memo.trimmed().isEmpty() && memo.contains(u'~')) {
        m_firstYear = memo.section(u'~', 0, 0).trimmed();
        m_lastYear = memo.section(u'~', 1).left(10).trimmed();
    } else {
        m_firstYear = QStringLiteral("2000");
        m_lastYear = QString::number(QDate::currentDate().year());
    }
    // The start year is set first; if it passes the end year it pulls that up, and the next line
    // then sets the end year itself.
    Start_SpinEdit->setValue(m_firstYear.toInt());
    End_SpinEdit->setValue(m_lastYear.toInt());
    Serke_ListLoad(m_firstYear, m_lastYear, QString());
    // The empty mode skips the early reading of options and materials in showDesign;
    // ActivePage_Load reads those tabs instead.
    Data_Detail_Load(currentListRow(), QString());
}

void TFQCG_0001_01::Grids_Layout(const QString& kind)
{
    // Layout writes default texts into the option grids. The flag keeps these writes from being
    // handled as choices of the user.
    m_loading = true;
    // A newly registered design passes another word here: its header and the design list are in
    // use already and must not be laid out again, which would empty them.
    if (kind == u"전체") {
        Header_Layout(m(in_a_gr));
        DesignList_Layout(m(in_b_gr));
        in_b_gr->model()->options().rowSelect = true;
    }
    for (QcGrid* g : {st_kijun_a_gr, item_kijun_a_gr, cfg_a_gr, sb_table_a_gr, Chamgo_a_gr, kita_a_gr})
        SummaryGrid_Layout(m(g));
    KibonCfg_Layout(m(cfg_kibon_cfg_gr), specified());
    ChamgoCfg_Layout(m(cfg_Chamgo_cfg_gr), specified());
    SosuCfg_Layout(m(CFG_Sosu_cfg_gr), specified());
    IlbanKijun_Layout(m(st_kijun_ilban_gr));
    SaWKijun_Layout(m(st_kijun_sa_w_b_gr));
    SlumpKijun_Layout(m(st_kijun_slump_gr));
    ChisuKijun_Layout(m(st_kijun_chisu_gr));
    KejurKijun_Layout(m(st_kijun_Kejur_gr));
    KangdoKijun_Layout(m(st_kijun_kangdo_gr));
    ItemKijun_Layout(m(item_kijun_gr));
    MixTable_Layout(m(sb_table_in_gr), specified());
    MixTable_Layout(m(sb_table_del_gr), specified());
    KesanPanel_Layout(m(sb_kesan_in_gr));
    KesanTable_Layout(m(sb_kesan_tbl_gr));
    KitaBojung_Layout(m(kita_bojung_gr));
    KitaIn_Layout(m(kita_in_gr));
    // Comes after the layouts, because the snapshot reads the defaults they have just written into
    // the option grids. It gives m_set usable formats before a design is loaded.
    Kesan_Prepare(
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), &m(st_kijun_ilban_gr), &m(st_kijun_sa_w_b_gr), &m(st_kijun_slump_gr),
                                  &m(st_kijun_chisu_gr), &m(st_kijun_Kejur_gr), &m(st_kijun_kangdo_gr),
                                  &m(item_kijun_gr), &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind),
        m_set);
    m_loading = false;
}

int TFQCG_0001_01::currentListRow() const
{
    const int r = in_b_gr->model()->currentRow();
    // Row 0 holds the captions. Without a current row, or with the cursor on the captions, the
    // first data row stands in.
    return r < 1 ? 1 : r;
}

QString TFQCG_0001_01::currentKey() const
{
    // An empty result means that no design is open; callers test for that and leave before
    // touching the database.
    return Grid_GetCellByCol(*in_b_gr->model(), QStringLiteral("IN_CD"), currentListRow()).trimmed();
}

void TFQCG_0001_01::Serke_ListLoad(const QString& first, const QString& last, const QString& search)
{
    const qcdb::RowSet rows = Mix_ListProc(db(), QStringLiteral("QM_QCG_0001_LST01_SP"),
                                           {MyBuMunCode, MySubsiteCd, MyProductCd, first, last});
    // Filling the list and moving its cursor would otherwise run the row-change hook, which asks
    // about unsaved edits and loads a design.
    m_loading = true;
    // The namespace is written out because the member function of the same name would hide the
    // free one.
    mixdesign::Serke_ListLoad(m(in_b_gr), rows, Kind, search);
    m(in_b_gr).setCurrentCell(1, 1);
    m_loading = false;
}

void TFQCG_0001_01::fillSummary(QcGrid* summary)
{
    SummaryGrid_Fill(m(summary), m(in_a_gr));
}

void TFQCG_0001_01::Data_Detail_Load(int row, const QString& mode)
{
    // The base opens the design, so that it knows what each tab held when loaded.
    m_detailRow = row;
    m_detailMode = mode;
    // The guard restores the resting values even if the load throws. After that a refresh started
    // by the base shows the current row in full.
    auto done = qScopeGuard([this] {
        m_detailRow = -1;
        m_detailMode = QStringLiteral("전체");
    });
    Record_Load(Grid_GetCellByCol(m(in_b_gr), QStringLiteral("IN_CD"), row).trimmed());
}

// Fills the form from one list row. The header comes first, because the loads after it read cells
// from it; then options and materials, then the tab in view together with those not read yet. At
// the end the grids are enabled or disabled depending on whether the list holds a design.
void TFQCG_0001_01::showDesign(int row, const QString& mode)
{
    m_loading = true;
    const QString key = Grid_GetCellByCol(m(in_b_gr), QStringLiteral("IN_CD"), row).trimmed();
    // While this key is set, loadMixRows keeps the mix rows it reads, so the calculation table and
    // the mix table share one query. The guard drops key and rows at the end, and later loads see
    // the current state of the database.
    m_mixRowsKey = key;
    auto mixRowsDone = qScopeGuard([this] {
        m_mixRowsKey.clear();
        m_mixRows.reset();
    });
    Header_FromListRow(m(in_a_gr), m(in_b_gr), row);
    // A new design makes earlier reads worthless, both the flags of loaded tabs and the list of
    // freshly read ones.
    m_pageLoaded = QList<int>(7, 0);
    m_fresh.clear();
    if (mode == u"전체") {
        // Options and materials first: the number formats and slot columns of the tables follow them. Each tab is
        // read once; the tab load below takes what was read here as loaded.
        CfgKijun_Load(key);
        ItemKijun_Load(key);
        KesanRange_Load(key);
        for (QWidget* sheet : {cfg_AdvTabSheet, item_kijun_AdvTabSheet, in_AdvTabSheet}) {
            // Marked as loaded, so the loop in ActivePage_Load passes them, and as fresh, so that
            // the tab in view is not read a second time either.
            m_pageLoaded[pageOf(sheet)] = 1;
            m_fresh.insert(pageOf(sheet));
        }
    }
    sheetSettled(in_AdvTabSheet);
    m_loading = false;
    ActivePage_Load(row, Menu_AdvPageControl->currentIndex(), QString());
    // The first data row is tested and not the row being shown: the question is whether the list
    // holds a design at all. With an empty list the user has nothing to type into.
    const bool any = !Grid_GetCellByCol(m(in_b_gr), QStringLiteral("IN_CD"), 1).trimmed().isEmpty();
    for (QcGrid* g : allGrids())
        if (g != in_b_gr)
            g->setEnabled(any);
}

// Loads what the shown tab needs. Tabs not read yet for this design are read first, since
// calculations and saves use their grids without the tab being opened; then the tab in view is
// refreshed according to the mode word.
void TFQCG_0001_01::ActivePage_Load(int row, int page, const QString& mode)
{
    const QString key = Grid_GetCellByCol(m(in_b_gr), QStringLiteral("IN_CD"), row).trimmed();
    // Kept to be restored at the end: this method also runs inside longer loads, which must stay
    // marked as loading after it returns.
    const bool wasLoading = m_loading;
    m_loading = true;
    const int base = pageOf(st_kijun_AdvTabSheet), items = pageOf(item_kijun_AdvTabSheet),
              table = pageOf(sb_table_AdvTabSheet), cfg = pageOf(cfg_AdvTabSheet), trial = pageOf(Chamgo_AdvTabSheet);
    for (int p : {base, items, table, cfg, trial}) {
        // The trial records are read when their tab is shown: opening a design stays quick, and a hidden tab holds
        // no edits the base could ask about.
        if (m_pageLoaded.value(p) || (p == trial && page != trial))
            continue;
        // The flag is set before the read, and the page is noted as fresh so that the second part
        // of the method does not repeat the query.
        m_pageLoaded[p] = 1;
        m_fresh.insert(p);
        if (p == base)
            KibonKijun_Load(key);
        else if (p == items)
            ItemKijun_Load(key);
        else if (p == table)
            Table_Load(key);
        else if (p == cfg)
            CfgKijun_Load(key);
        else if (p == trial)
            SihumList_Load(key);
    }
    // The bounds are checked because the tab control reports -1 when it has no current page.
    if (page >= 0 && page < m_pageLoaded.size())
        m_pageLoaded[page] = 1;
    QWidget* sheet = Menu_AdvPageControl->widget(page);
    // A tab read a moment ago by this load is not read again.
    const bool fresh = m_fresh.contains(page) && mode.isEmpty();
    // Freshness lasts for one call. Coming back to the base-data, material or mix-table tab later
    // reads it again, while the options tab is read again only when the mode asks for it.
    m_fresh.clear();
    if (sheet == in_AdvTabSheet) {
        // The header is copied from the list again on an explicit reload, which is how discarded
        // header edits disappear.
        if (mode == u"불러오기")
            Header_FromListRow(m(in_a_gr), m(in_b_gr), row);
        if (!fresh)
            KesanRange_Load(key);
    } else if (sheet == st_kijun_AdvTabSheet) {
        fillSummary(st_kijun_a_gr);
        if (!fresh)
            KibonKijun_Load(key);
        // Called after the load, so that the captions and locks it sets in the strength grid are
        // not overwritten by loaded data.
        applyOptionStates();
    } else if (sheet == item_kijun_AdvTabSheet) {
        fillSummary(item_kijun_a_gr);
        applyOptionStates();
        if (!fresh)
            ItemKijun_Load(key);
    } else if (sheet == sb_table_AdvTabSheet) {
        fillSummary(sb_table_a_gr);
        // Which slot columns are shown depends on the materials, and those were read earlier in
        // this method or stand from before.
        applyMaterialColumns();
        if (!fresh)
            Table_Load(key);
    } else if (sheet == Chamgo_AdvTabSheet) {
        fillSummary(Chamgo_a_gr);
        if (!fresh)
            SihumList_Load(key);
        // A design opened on the trial tab shows its record worked out again from what it stores.
        if (m_detailRow >= 0 && Sihum)
            Sihum->recalcLoaded();
    } else if (sheet == kita_AdvTabSheet) {
        fillSummary(kita_a_gr);
        Kita_Load(key);
    } else if (sheet == cfg_AdvTabSheet) {
        fillSummary(cfg_a_gr);
        if (mode == u"불러오기")
            CfgKijun_Load(key);
        applyOptionStates();
    }
    // The calculation panel and its table belong to the header page and may have been filled again
    // just above, so the page is declared settled once more.
    if (sheet == in_AdvTabSheet)
        sheetSettled(in_AdvTabSheet);
    m_loading = wasLoading;
}

void TFQCG_0001_01::KibonKijun_Load(const QString& inCd)
{
    const QList<qcdb::RowSet> rows = KibonKijun_Read(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd});
    // The concrete kind is read from the header grid, which therefore has to show this design
    // before its base data is loaded.
    const bool airFilled = mixdesign::KibonKijun_Load(m(st_kijun_ilban_gr), m(st_kijun_sa_w_b_gr), m(st_kijun_slump_gr),
                                                      m(st_kijun_chisu_gr), m(st_kijun_Kejur_gr), m(st_kijun_kangdo_gr),
                                                      rows, Grid_GetNamed(m(in_a_gr), QStringLiteral("CON_GB")));
    // An air standard filled in from the concrete kind is shown as loaded: opening a design asks nothing on leaving
    // (the tab load clears the design's mark after it anyway).
    Q_UNUSED(airFilled);
    sheetSettled(st_kijun_AdvTabSheet);
}

void TFQCG_0001_01::ItemKijun_Load(const QString& inCd)
{
    mixdesign::ItemKijun_Load(m(item_kijun_gr), Mix_ListProc(db(), QStringLiteral("QM_QCG_0001_ITEM_KIJUN_LST01_SP"),
                                                             {MyBuMunCode, MySubsiteCd, MyProductCd, inCd}));
    sheetSettled(item_kijun_AdvTabSheet);
    // Materials influence the calculation settings, so m_set is renewed at once. The six base-data
    // grids are passed as null and their tables stay empty in this snapshot.
    Kesan_Prepare(
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &m(item_kijun_gr),
                                  &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind),
        m_set);
}

void TFQCG_0001_01::CfgKijun_Load(const QString& inCd)
{
    const MixKey key{MyBuMunCode, MySubsiteCd, MyProductCd, inCd};
    // The three words are the same set names under which Mix_TakeSnapshot files the options; they
    // must agree for a stored option to be found by the calculation.
    const std::pair<QcGrid*, const char*> sets[] = {{cfg_kibon_cfg_gr, "기본자료옵션설정"},
                                                    {cfg_Chamgo_cfg_gr, "참고자료설정기준"},
                                                    {CFG_Sosu_cfg_gr, "배합설계소수점설정"}};
    for (const auto& [g, set] : sets)
        mixdesign::CfgKijun_Load(m(g), CfgKijun_Read(db(), key, QString::fromUtf8(set)), QString::fromUtf8(set),
                                 specified());
    sheetSettled(cfg_AdvTabSheet);
    // Renewed from the grids as they stand now, so tables loaded after this use the number formats
    // of this design's options.
    Kesan_Prepare(
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &m(item_kijun_gr),
                                  &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind),
        m_set, QStringLiteral("옵션"));
}

const qcdb::RowSet* TFQCG_0001_01::loadMixRows(const QString& inCd)
{
    // Null tells the caller to query for itself. That is the case outside showDesign and for a
    // design other than the one being shown, for example the source of a paste.
    if (m_mixRowsKey.isEmpty() || inCd != m_mixRowsKey)
        return nullptr;
    // Read on first demand and kept until showDesign ends. The returned pointer refers to this
    // member, so it must not be held beyond the load.
    if (!m_mixRows)
        m_mixRows = Mix_TableRows(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd}, QStringLiteral("일련번호"));
    return &*m_mixRows;
}

// Shows the stored mixes in the chosen order and empties the grid of deleted rows, since deletions
// not saved yet lose their meaning when the table is read again.
void TFQCG_0001_01::Table_Load(const QString& inCd)
{
    const QString sort = SortComboBox->currentText();
    // Any text but the two named ones counts as the serial order. The shared rows are read in that
    // order, so they can be used for it alone; the other orders need their own query.
    const bool bySerial = sort != u"설계코드" && sort != u"배합비";
    const qcdb::RowSet* read = bySerial ? loadMixRows(inCd) : nullptr;
    mixdesign::Table_Load(m(sb_table_in_gr),
                          read ? *read : Mix_TableRows(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd}, sort),
                          m_set, specified());
    // One caption row and one blank row remain. SpeedButton9Click expects that blank row and fills
    // it first.
    m(sb_table_del_gr).setRowCount(2);
    m(sb_table_del_gr).clearRow(1);
    sheetSettled(sb_table_AdvTabSheet);
}

void TFQCG_0001_01::KesanRange_Load(const QString& inCd)
{
    // The old range and rows are cleared before the query, so a design without a header row does
    // not keep showing the figures of the previous one.
    for (const QString& name : {QStringLiteral("일련NO범위"), QStringLiteral("배합비"), QStringLiteral("START_I_NO"),
                                QStringLiteral("END_I_NO")})
        Grid_SetNamed(m(sb_kesan_in_gr), name, QString());
    m(sb_kesan_tbl_gr).setRowCount(2);
    m(sb_kesan_tbl_gr).clearRow(1);
    const qcdb::RowSet h = Mix_HeaderRow(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd});
    if (h.isEmpty())
        return;
    Grid_SetNamed(m(sb_kesan_in_gr), QStringLiteral("START_I_NO"), h.text(0, "START_I_NO"));
    Grid_SetNamed(m(sb_kesan_in_gr), QStringLiteral("END_I_NO"), h.text(0, "END_I_NO"));
    // The shown cell combines both numbers, for example "1 - 20"; the two parts are kept in cells
    // of their own for the calculation.
    Grid_SetNamed(m(sb_kesan_in_gr), QStringLiteral("일련NO범위"),
                  h.text(0, "START_I_NO") + QStringLiteral(" - ") + h.text(0, "END_I_NO"));
    KesanTable_Load(inCd, StrToIntSafe(h.text(0, "START_I_NO")), StrToIntSafe(h.text(0, "END_I_NO")));
    Table_MaterialColumns(m(sb_kesan_tbl_gr), m(item_kijun_gr), false);
}

void TFQCG_0001_01::KesanTable_Load(const QString& inCd, int first, int last)
{
    const qcdb::RowSet* read = loadMixRows(inCd);
    // With the shared rows at hand the range is cut from them in memory; otherwise the database
    // delivers just the range. Both ways end in the same fill.
    mixdesign::KesanTable_Load(m(sb_kesan_in_gr), m(sb_kesan_tbl_gr),
                               read ? Mix_TableRangeOf(*read, first, last)
                                    : Mix_TableRange(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd}, first, last),
                               first, last, m_set, m(cfg_kibon_cfg_gr), Kind);
}

void TFQCG_0001_01::Kita_Load(const QString& inCd)
{
    // The base-data and option grids take part in the fill, so they have to be loaded before this
    // tab is.
    mixdesign::Kita_Load(
        m(kita_bojung_gr), m(kita_in_gr),
        Mix_ListProc(db(), QStringLiteral("QM_QCG_0001_KITA_LST01_SP"), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd}),
        m(st_kijun_sa_w_b_gr), m(cfg_kibon_cfg_gr), m(cfg_Chamgo_cfg_gr));
    sheetSettled(kita_AdvTabSheet);
}

void TFQCG_0001_01::applyMaterialColumns()
{
    // Adapts the slot columns of the mix table to the materials now in the grid; it changes the
    // columns and loads no rows.
    Table_MaterialColumns(m(sb_table_in_gr), m(item_kijun_gr), false);
}

// Read-only states the options switch (options tab, admixture columns, usage cells).
void TFQCG_0001_01::applyOptionStates()
{
    QcGridModel& kibon = m(cfg_kibon_cfg_gr);
    // Cells with a name are the option values. Labels and unused cells are left as they are.
    auto setAll = [](QcGridModel& g, bool ro) {
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                if (!CellTag_NameAt(g, c, r).isEmpty())
                    g.setReadOnly(c, r, ro);
    };
    // When the basic options say to calculate with the default settings, the matching grid is
    // locked as a whole, because its values could be seen but would not be the user's choice.
    setAll(m(CFG_Sosu_cfg_gr), Grid_GetNamed(kibon, QStringLiteral("배합설계소수점")) == u"기본설정으로계산");
    setAll(m(cfg_Chamgo_cfg_gr), Grid_GetNamed(kibon, QStringLiteral("참고자료조건설정")) == u"기본설정으로계산");
    // Must follow the setAll call above, which may just have unlocked the cell; in specified mode
    // this option stays locked.
    if (specified())
        Grid_SetNamedReadOnly(m(cfg_Chamgo_cfg_gr), QStringLiteral("기본자료연동유무"), true);
    Grid_SetNamedReadOnly(m(cfg_Chamgo_cfg_gr), QStringLiteral("배합강도및W/C계산"),
                          Grid_GetNamed(kibon, QStringLiteral("최종배합강도산출")) == u"배합강도와 편차동일, A,B 다름");
    // A usage rate can stand in two places, per strength or per material, and these two options
    // say which one counts. The loop below opens one place and locks the other, so the user cannot
    // type a rate where it is not read.
    const bool adItems = Grid_GetNamed(kibon, QStringLiteral("AD사용량계산")) == u"사용자재기준으로계산";
    const bool bItems = Grid_GetNamed(kibon, QStringLiteral("결합재사용량계산")) == u"사용자재기준으로계산";
    QcGridModel& kangdo = m(st_kijun_kangdo_gr);
    QcGridModel& items = m(item_kijun_gr);
    for (int n = 1; n <= 3; ++n) {
        const QString ad = QStringLiteral("AD%1_VALUE").arg(n), b = QStringLiteral("B%1_VALUE").arg(n);
        // Rows 0 and 1 are captions, so the locks begin at row 2.
        for (int r = 2; r < kangdo.rowCount(); ++r) {
            Grid_SetReadOnlyByCol(kangdo, ad, r, adItems);
            Grid_SetReadOnlyByCol(kangdo, b, r, bItems);
        }
        // Finds the symbol chosen for this material, by the name of its row.
        const QString adKiho =
            Grid_GetCellByRow(items, Grid_ColByName(items, "KIHO"), QStringLiteral("혼화제%1").arg(n));
        const QString bKiho =
            Grid_GetCellByRow(items, Grid_ColByName(items, "KIHO"), QStringLiteral("혼화재료%1").arg(n));
        // The second caption row shows the symbol of the material, or "-" where none is chosen, so
        // the user sees which admixture a column of rates belongs to.
        Grid_SetCellByCol(kangdo, ad, 1, " " + (adKiho.isEmpty() ? QStringLiteral("-") : adKiho) + " ");
        Grid_SetCellByCol(kangdo, b, 1, " " + (bKiho.isEmpty() ? QStringLiteral("-") : bKiho) + " ");
        Grid_SetReadOnlyByNames(items, QStringLiteral("YUL"), QStringLiteral("혼화제%1").arg(n), !adItems);
        Grid_SetReadOnlyByNames(items, QStringLiteral("YUL"), QStringLiteral("혼화재료%1").arg(n), !bItems);
        const int yul = Grid_ColByName(items, QStringLiteral("YUL"));
        // A locked material rate is also crossed out, to tell a value that does not apply from one
        // that is merely protected.
        items.setCrossed(yul, Grid_RowByName(items, QStringLiteral("혼화제%1").arg(n)), !adItems);
        items.setCrossed(yul, Grid_RowByName(items, QStringLiteral("혼화재료%1").arg(n)), !bItems);
    }
}

// ---- saving

MixSaveContext TFQCG_0001_01::saveContext(const QString& inCd) const
{
    // The values are listed in the order of the struct's fields. The design number comes from the
    // header grid, so a number typed but not stored yet is the one that gets saved.
    return {MyBuMunCode,
            MySubsiteCd,
            MyProductCd,
            inCd,
            Kind,
            Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO")),
            Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO2"))};
}

// Saves one tab and reports through the status text: 성공, 에러, or empty when there was nothing to do
// because no design is open or the tab is not a saved one.
void TFQCG_0001_01::ActivePage_Save(int page, const QString& messageMode, QString& status)
{
    status.clear();
    QWidget* sheet = Menu_AdvPageControl->widget(page);
    // The tab index is turned into the page number of the base by way of the sheet.
    const int saved = int(savedSheets().indexOf(sheet));
    if (currentKey().isEmpty() || saved < 0 || (sheet == Chamgo_AdvTabSheet && !Sihum))
        return;
    commitEdits();
    // The record-form base writes the page and says why when it was not stored.
    if (!savePages({saved})) {
        status = QStringLiteral("에러");
        return;
    }
    status = QStringLiteral("성공");
    if (sheet == cfg_AdvTabSheet && messageMode == u"출력")
        MessageBox::info(this, QStringLiteral("저장되었습니다!"), QStringLiteral("저장"));
}

// ---- navigation

bool TFQCG_0001_01::in_b_grRowChanging(int oldRow, int newRow)
{
    Q_UNUSED(oldRow);
    // While the program itself fills the list, moves of its cursor are accepted without a
    // question.
    if (m_loading)
        return true;
    // Stays false unless the user agrees to leave, so an early return from the block refuses the
    // move and the cursor stays on the old design.
    bool moved = false;
    guarded([&] {
        commitEdits();
        // Yes saves every tab holding edits; No leaves them to the load of the new row.
        if (!leaveRecord())
            return;
        moved = true;
        // The new row is passed on explicitly, because the list has not been allowed to move its
        // cursor yet and still reports the old one.
        Data_Detail_Load(newRow, QStringLiteral("전체"));
    });
    return moved;
}

bool TFQCG_0001_01::Menu_AdvPageControlCanChange(int from, int to)
{
    Q_UNUSED(from);
    Q_UNUSED(to);
    commitEdits();
    // Without edits a tab change costs nothing but this check.
    if (!isModified())
        return true;
    bool allowed = false;
    guarded([&] {
        // The list of edited pages is taken before the question, since answering it may change
        // which pages count as edited.
        const QList<int> edited = modifiedPages();
        const int a = askSaveChanges(unsavedChangesQuestion());
        // Cancel keeps the user on the tab. After No the edited tabs are read again below, and
        // after that, as after the remaining answer, the change goes ahead.
        if (a == MessageBox::Cancel)
            return;
        if (a == MessageBox::No) {
            // No discards: every tab holding edits is loaded again.
            for (int p : edited)
                ActivePage_Load(currentListRow(), pageOf(savedSheets().value(p)), QStringLiteral("불러오기"));
        }
        allowed = true;
    });
    return allowed;
}

// Registers a new design, puts it into the list and opens it. The number given by the caller is
// provisional for the add button and real for a design taken over from the older program. The
// status text is what the conversion dialog waits for.
void TFQCG_0001_01::QM_QCG_OOO1_Qadd(const QString& serkeNo, const QString& serkeNo2, QString& status)
{
    status = QStringLiteral("성공");
    commitEdits();
    if (!leaveRecord())
        return;
    // The context has an empty key because the design does not exist yet; storeNewDesign hands
    // back the key it was given.
    MixSaveContext c = saveContext(QString());
    c.serkeNo = serkeNo;
    c.serkeNo2 = serkeNo2;
    // The design is registered with the options, base data and material standards it starts with, in one write.
    QString key;
    if (MessageBox::saveFailure(this, storeNewDesign(db(), c, RegProgCd, &key, XmlPath))) {
        status = QStringLiteral("에러");
        return;
    }
    QcGridModel& list = m(in_b_gr);
    int target = 1;
    m_loading = true;
    // A list without designs still has one blank data row, which the new design takes. Otherwise a
    // row is inserted at the current position, and the new design pushes the current one down.
    if (!Grid_GetCellByCol(list, QStringLiteral("IN_CD"), 1).trimmed().isEmpty()) {
        target = currentListRow();
        list.insertRows(target, 1);
    }
    const qcdb::RowSet h = Mix_HeaderRow(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, key});
    // Column 0 is left alone, and list columns the header row does not have keep their blank text.
    for (int col = 1; col < list.colCount(); ++col) {
        const QString name = list.columnHeaders().value(col);
        if (h.indexOf(name) >= 0)
            list.setCellText(col, target, h.text(0, name));
    }
    // These two columns are joined for display from separate fields, so the loop above cannot fill
    // them from a column of their own.
    Grid_SetCellByCol(list, QStringLiteral("설계번호"), target, h.text(0, "SERKE_NO") + " - " + h.text(0, "SERKE_NO2"));
    Grid_SetCellByCol(list, QStringLiteral("설계자"), target, h.text(0, "SERKEJA_NM") + "/" + h.text(0, "SERKEJA_CD"));
    list.setCurrentCell(1, target);
    m_loading = false;
    Data_Detail_Load(target, QStringLiteral("전체"));
    // Comes after the load and puts the default layout of a new design into the tabs. The word
    // passed here leaves the header and the list out of it.
    Grids_Layout(QStringLiteral("신규등록"));
    // The new design's tabs show their defaults, which are what it stores now.
    for (QWidget* sheet : savedSheets())
        sheetSettled(sheet);
    Menu_AdvPageControl->setCurrentWidget(in_AdvTabSheet);
    // Opens the design number for typing, since that is what a new design needs first.
    in_a_gr->editCell(1, 0);
}

// Deletes the open design in steps that can stop: a stored mix table that has to go first, the
// user's answer, and the comparison with what others have stored. The list row is removed only
// after the database has confirmed.
void TFQCG_0001_01::deleteClick()
{
    commitEdits();
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    const qcdb::RowSet saved =
        Mix_ListProc(db(), QStringLiteral("QM_QCG_0001_TABLE_LST01_SP"), {MyBuMunCode, MySubsiteCd, MyProductCd, key});
    // Refused when the first stored mix row carries a T_IN_CD; the message sends the user to the
    // mix table first.
    if (!saved.isEmpty() && !saved.text(0, "T_IN_CD").trimmed().isEmpty()) {
        MessageBox::info(this,
                         QStringLiteral("저장되있는 배합표가 있습니다. 배합표를 먼저 삭제후 설계번호를 삭제하세요!"));
        return;
    }
    // No is the default button, so an unthinking Enter deletes nothing.
    if (MessageBox::show(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("경고"),
                         MessageBox::Buttons::YesNo, MessageBox::No, MessageBox::Icon::Question) != MessageBox::Yes)
        return;
    // Compared first, as a save is: a design another user changed since it was read is not deleted unseen.
    const std::optional<SaveResult> removed = checkedWrite(true, [this] { return removeDesign(db(), openKey()); });
    if (!removed)
        return; // said and answered
    // The write ran but was not carried out; the list keeps its row because the design is still
    // there.
    if (!removed->ok()) {
        MessageBox::info(this, QStringLiteral("삭제가 안되었습니다"));
        return;
    }
    QcGridModel& list = m(in_b_gr);
    const int row = currentListRow();
    // With an output folder set, the values of the deleted list row are written as name=value
    // lines. This happens before the row is cleared below. The save file replaces an earlier one
    // as a whole when it is committed.
    if (!XmlPath.isEmpty()) {
        QStringList lines;
        for (int c = 0; c < list.colCount(); ++c)
            lines << list.columnHeaders().value(c) + "=" + list.cellText(c, row);
        QSaveFile f(QDir(XmlPath).filePath(QStringLiteral("QCG_0001_01_DEL.xml")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
            f.commit();
        }
    }
    m_loading = true;
    // The row is emptied first and removed when others remain, so that the list keeps at least its
    // caption row and one blank row.
    list.clearRow(row);
    if (list.rowCount() > 2)
        list.removeRows(row, 1);
    // Deleting the last of rows 1 to 4 leaves a row count of 4, and min(4, 3) puts the cursor on
    // row 3, the new last one.
    list.setCurrentCell(1, std::min(row, list.rowCount() - 1));
    m_loading = false;
    Data_Detail_Load(currentListRow(), QStringLiteral("전체"));
}

void TFQCG_0001_01::Btn_in_b_gr_LoadClick()
{
    commitEdits();
    // Searching replaces the list, so unsaved edits are asked about first; Cancel leaves the list
    // and the design as they are.
    if (isModified() && askSaveChanges(unsavedChangesQuestion(MyTitle)) == MessageBox::Cancel)
        return;
    m_firstYear = QString::number(Start_SpinEdit->value());
    m_lastYear = QString::number(End_SpinEdit->value());
    // The list is filled before a design is opened, because the load takes its key from the
    // current row of the new list.
    Serke_ListLoad(m_firstYear, m_lastYear, SerkeNo_Edit->text());
    Data_Detail_Load(currentListRow(), QStringLiteral("전체"));
    YearRange_Save();
}

void TFQCG_0001_01::YearRange_Save()
{
    // The year range is a convenience: its result is not examined.
    testrecords::saveRefMemo(db(), MyBuMunCode, MySubsiteCd, MyProductCd, MyProgCd,
                             QString::number(Start_SpinEdit->value()) + "~" + QString::number(End_SpinEdit->value()));
}

// The year range is stored each time closing is tried, before the base asks about unsaved edits,
// so it is kept even when the user then stays in the form.
bool TFQCG_0001_01::closeQuery()
{
    Hint.clear();
    commitEdits();
    YearRange_Save();
    return RecordForm::closeQuery();
}

// ---- calculation

void TFQCG_0001_01::Message_Flash(const QString& first, const QString& second)
{
    QWidget* sheet = Menu_AdvPageControl->currentWidget();
    // On other tabs the message is dropped, as there is no calculation whose progress it could
    // report.
    if (sheet != in_AdvTabSheet && sheet != Chamgo_AdvTabSheet)
        return;
    // The panel goes by itself; the calculation goes on meanwhile. It stands over the sheet in view: a message of
    // the trial tab (a stage left out of the relation) shown on the hidden design sheet would never be read.
    if (MessagePanel && MessagePanel->parentWidget() != sheet)
        MessagePanel->setParent(sheet);
    formParts::messageFlash(MessagePanel, sheet, first, second, sheet == Chamgo_AdvTabSheet ? 800 : 500);
}

// Runs the calculation over the rows of the calculation table, shows its messages and worksheet,
// and for the print mode turns the rows into a report. The snapshot is taken once at the start, so
// the rows are calculated from the same base data.
void TFQCG_0001_01::SB_AutoKesan(const QString& mode)
{
    commitEdits();
    const MixSnapshot snap =
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), &m(st_kijun_ilban_gr), &m(st_kijun_sa_w_b_gr), &m(st_kijun_slump_gr),
                                  &m(st_kijun_chisu_gr), &m(st_kijun_Kejur_gr), &m(st_kijun_kangdo_gr),
                                  &m(item_kijun_gr), &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind);
    // The settings are renewed from the same snapshot the run gets; options changed since the last
    // load would otherwise be missed.
    Kesan_Prepare(snap, m_set);
    const bool print = mode == u"자동출력";
    KesanPrint printer;
    // The template is loaded before the run so the rows can be added to it as they are calculated.
    // A failure does not stop the calculation and is reported after it.
    const bool templateLoaded = print && printer.begin(ReportPath + KesanReport_File());
    const KesanReportHeader header = KesanReport_Header(m(in_a_gr));
    // The callback runs for a calculated row with its own context, which is the moment when the
    // worksheet of that row can be handed to the printer.
    const KesanRunResult res = mixdesign::SB_AutoKesan(
        m(sb_kesan_tbl_gr), snap, m_set, mode, RunSheets::LastOnly, [&](int row, const RowContext& ctx) {
            if (print)
                printer.addRow(header, m(sb_kesan_tbl_gr), row, ctx.memo);
        });
    // Messages are shown after the run and in the order they arose: modal ones wait for the user,
    // the others flash by.
    for (const StepMessage& msg : res.messages) {
        if (msg.modal)
            MessageBox::show(this, msg.text, msg.title == u"경고" ? QStringLiteral("경고") : QString(),
                             MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
        else
            Message_Flash(msg.title, msg.text);
    }
    // The worksheet on screen is replaced when the run has written one, and is left as it was
    // otherwise.
    if (res.memoTouched)
        KesanMemo->setPlainText(res.memo.join(u'\n'));
    if (!print)
        return;
    // The count tells whether a row was chosen for printing; without one there is no report to
    // show.
    if (res.count == 0) {
        MessageBox::show(this, QStringLiteral("출력을 선택한 자료가 없습니다. 선택후 출력하세요!"), QString());
        return;
    }
    if (!templateLoaded) {
        // The rows are calculated; without the template there is nothing to print them on.
        MessageBox::info(this, printer.report().lastError());
        return;
    }
    const QString wb = Grid_GetNamed(m(cfg_kibon_cfg_gr), QStringLiteral("WBWC표시"));
    // Finishing applies the stored print settings, which are read from the database, so a database
    // error is caught here and shown instead of a preview.
    try {
        printer.finish(
            [this](Report& r) { Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, KesanReport_Layout(), "ALL"); },
            wb);
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("알림"));
        return;
    }
    ShowPreview(printer.report(), this);
}

// ---- mix table

void TFQCG_0001_01::Btn_BeahapAddClick()
{
    QcGridModel& t = m(sb_table_in_gr);
    // A table without mixes still has a blank first row, which is used before a new one is added.
    if (Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), 1).trimmed().isEmpty() &&
        Grid_GetCellByCol(t, QStringLiteral("I_NO"), 1).trimmed().isEmpty()) {
        // the empty first row takes the new mix
    } else {
        t.setRowCount(t.rowCount() + 1);
    }
    const int row = t.rowCount() - 1;
    const int send = Grid_ColByName(t, QStringLiteral("전송"));
    // The send column exists in the trial table alone. The tick of a row just added is locked, as
    // the row has not been stored yet.
    if (send >= 0)
        t.setReadOnly(send, row, true);
    const int del = Grid_ColByName(t, QStringLiteral("삭제"));
    // The check box is added when missing, because the delete button collects its rows through it.
    if (del >= 0 && !t.hasCheckBox(del, row))
        t.addCheckBox(del, row, false);
    t.setCurrentCell(Grid_ColByName(t, QStringLiteral("I_NO")), row);
    sb_table_in_gr->setFocus();
}

// Works on the ticked rows in one of two ways: the answer 1 empties their amounts and keeps the
// rows, the other answer removes the rows and notes them for deletion. Neither touches the
// database; that happens with the next save of the mix table.
void TFQCG_0001_01::SpeedButton9Click()
{
    QcGridModel& t = m(sb_table_in_gr);
    const int del = Grid_ColByName(t, QStringLiteral("삭제"));
    QList<int> ticked;
    for (int r = 1; r < t.rowCount(); ++r)
        if (t.isChecked(del, r))
            ticked << r;
    if (ticked.isEmpty()) {
        MessageBox::info(this, QStringLiteral("먼저 삭제 체크를 하시고 작업하세요"));
        return;
    }
    TFQCG_0001_01_TABLE_DEL dlg(this);
    dlg.setWindowTitle(QStringLiteral("삭제작업 선택"));
    // The dialog also serves to enter a serial range; that part is not wanted here.
    dlg.Panel_Bumyee->hide();
    const int result = ExecDialog(&dlg);
    if (result != 1 && result != TFQCG_0001_01_TABLE_DEL::ResultAll)
        return;
    const int codeCol = Grid_ColByName(t, QStringLiteral("BEAHAPBI"));
    if (result == 1) {
        // Emptying starts after the mix code and spares these three columns, so the row keeps its
        // identity, remark and origin and can be calculated again.
        const QStringList keep = {"REMARK", "GUBUN", "T_IN_CD"};
        for (int r : ticked) {
            for (int c = codeCol + 1; c < t.colCount(); ++c)
                if (!keep.contains(t.columnHeaders().value(c)))
                    t.setCellText(c, r, QString());
            // Marked as changed so the next save sends the emptied row; the tick is taken off
            // because its work is done.
            t.setChangedMark(r, true);
            t.setChecked(del, r, false);
        }
        return;
    }
    QcGridModel& gone = m(sb_table_del_gr);
    // The rows are copied to the hidden grid first. Its blank last row is filled before a new one
    // is added: with row 1 taken, the count goes from 2 to 3 and the copy lands in row 2. Copying
    // by column number works because both grids get the same layout.
    for (int r : ticked) {
        int to = gone.rowCount() - 1;
        if (!Grid_GetCellByCol(gone, QStringLiteral("T_IN_CD"), to).isEmpty() ||
            !Grid_GetCellByCol(gone, QStringLiteral("I_NO"), to).isEmpty())
            gone.setRowCount(++to + 1);
        for (int c = 0; c < t.colCount(); ++c)
            gone.setCellText(c, to, t.cellText(c, r));
    }
    // Goes from the bottom up, since removing a row shifts those below it. Rows without a serial
    // number go as well, because nothing stored stands behind them.
    for (int r = t.rowCount() - 1; r >= 1; --r) {
        if (!t.isChecked(del, r) && !Grid_GetCellByCol(t, QStringLiteral("I_NO"), r).trimmed().isEmpty())
            continue;
        // Cleared before removal, because the last data row is not removed and has to remain as a
        // blank one.
        t.clearRow(r);
        t.setChangedMark(r, false);
        if (t.rowCount() > 2)
            t.removeRows(r, 1);
    }
}

void TFQCG_0001_01::SpeedButton8Click()
{
    // The dialog works directly on the mix table and reads the size, strength and slump grids for
    // its choices.
    TFQCG_0001_01_AUTOINS dlg(m(sb_table_in_gr), m(st_kijun_chisu_gr), m(st_kijun_kangdo_gr), m(st_kijun_slump_gr),
                              this);
    ExecDialog(&dlg);
}

void TFQCG_0001_01::SpeedButton14Click()
{
    // Gets both tables, as the design codes appear in the calculation table and in the mix table.
    TFQCG_0001_01_SERKENOCHAIN dlg(m(sb_kesan_tbl_gr), m(sb_table_in_gr), this);
    ExecDialog(&dlg);
}

void TFQCG_0001_01::SortComboBoxChange()
{
    if (m_loading)
        return;
    const int page = Menu_AdvPageControl->currentIndex();
    // The same question as for a tab change: a new order means reading the table again, which
    // would lose edits. The tab itself does not change, hence the equal page numbers.
    if (Menu_AdvPageControlCanChange(page, page))
        ActivePage_Load(currentListRow(), page, QStringLiteral("불러오기"));
}

// Adds the amounts of one mix into its total. It depends on the column order, with the slots
// between SA and TOTAL and the admixtures last among them.
void TFQCG_0001_01::recomputeTotal(int row)
{
    QcGridModel& t = m(sb_table_in_gr);
    const int sa = Grid_ColByName(t, QStringLiteral("SA")), total = Grid_ColByName(t, QStringLiteral("TOTAL"));
    const int ad1 = Grid_ColByName(t, QStringLiteral("AD1"));
    const bool withAd = Grid_GetNamed(m(cfg_kibon_cfg_gr), QStringLiteral("재료량합계")) == u"AD포함함";
    double sum = 0;
    // Stopping at AD1 leaves the admixtures out. With 165, 340, 800 and 1000 and an admixture of
    // 2.4 the total is 2305 without them; with them 2307.4 is shown as 2307.
    for (int c = sa + 1; c < (withAd ? total : ad1); ++c)
        sum += StrToFloatSafe(t.cellText(c, row));
    t.setCellText(total, row, fmt(QStringLiteral("%4.0f"), sum).trimmed());
}

// ---- editing rules

void TFQCG_0001_01::wireEditing()
{
    // The cells of the design's header, of the summary over every page and of the calculation panel are declared
    // (Header_GridLayout …); one behaviour per grid serves them.
    registerFieldLookups();
    // The layout is given both by reference and as a shared pointer, which lets the behaviour keep
    // alive the object it refers to after this method has ended.
    auto install = [this](QcGrid* g, GridLayout layout) {
        auto kept = std::make_shared<const GridLayout>(std::move(layout));
        return FieldBehaviour::install(g, *kept, this, kept);
    };
    {
        // The six summary grids have the same layout, so they share one object instead of six
        // copies.
        auto summary = std::make_shared<const GridLayout>(SummaryGrid_GridLayout());
        for (QcGrid* g : {st_kijun_a_gr, item_kijun_a_gr, cfg_a_gr, sb_table_a_gr, Chamgo_a_gr, kita_a_gr})
            FieldBehaviour::install(g, *summary, this, summary);
    }
    // The header: the design number and the calculation's serial range are typed in their two parts.
    m_noEditor = new TwoPartEditor(in_a_gr, {QStringLiteral("SERKE_NO"), 20}, {QStringLiteral("SERKE_NO2"), 2}, this);
    m_noEditor->hide();
    // The grid asks this hook for the editor to place in a cell; the two-part editor stands in for
    // a plain text field, so that both halves of the number reach their own cells.
    in_a_gr->editLink.add([this](int, int) { return m_noEditor->link(); });
    FieldBehaviour* header = install(in_a_gr, Header_GridLayout());
    // After a pick of the designer or the concrete kind the cursor goes one row down.
    for (const char* looked : {"설계자", "CON_GB"})
        header->onChange(QString::fromUtf8(looked), [this](int col, int row) {
            m(in_a_gr).setCurrentCell(col, std::min(row + 1, m(in_a_gr).rowCount() - 1));
        });

    m_rangeEditor =
        new TwoPartEditor(sb_kesan_in_gr, {QStringLiteral("START_I_NO"), 8}, {QStringLiteral("END_I_NO"), 8}, this);
    m_rangeEditor->hide();
    sb_kesan_in_gr->editLink.add([this](int, int) { return m_rangeEditor->link(); });
    install(sb_kesan_in_gr, KesanPanel_GridLayout());
    connect(sb_kesan_in_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        // The other cells of the panel are no reason to read rows again.
        if (tagName(m(sb_kesan_in_gr), col, row) != u"일련NO범위")
            return;
        const int first = StrToIntSafe(Grid_GetNamed(m(sb_kesan_in_gr), QStringLiteral("START_I_NO")));
        int last = StrToIntSafe(Grid_GetNamed(m(sb_kesan_in_gr), QStringLiteral("END_I_NO")));
        // An empty end means a single mix: 5 with nothing after it becomes 5 to 5, and the end
        // cell is filled so that a later save stores the same range.
        if (last == 0) {
            last = first;
            Grid_SetNamed(m(sb_kesan_in_gr), QStringLiteral("END_I_NO"), QString::number(first));
        }
        // The rows are read again for the new range, and the visible slot columns are then adapted
        // to the materials.
        KesanTable_Load(currentKey(), first, last);
        Table_MaterialColumns(m(sb_kesan_tbl_gr), m(item_kijun_gr), false);
    });

    // A binder or admixture percentage that does not apply is crossed out (st_kijun_kangdo_grCustomCellDraw).
    st_kijun_kangdo_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        // Taking the digits out turns AD1_VALUE and AD2_VALUE into AD_VALUE, so one comparison
        // covers the numbered columns.
        const QString letters = NonNumericPart(m(st_kijun_kangdo_gr).columnHeaders().value(col));
        if ((letters == u"AD_VALUE" || letters == u"B_VALUE") && !m(st_kijun_kangdo_gr).isFixed(col, row) &&
            m(st_kijun_kangdo_gr).isReadOnly(col, row)) {
            // Two diagonals over the finished cell, drawn for data cells that are read-only and
            // not for the captions.
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.topRight());
        }
    });
    // Enter at the end of the general items goes on to the S/a and water corrections (st_kijun_ilban_grAutoAdvance).
    st_kijun_ilban_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        QcGridModel& g = m(st_kijun_ilban_gr);
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        int last = g.colCount() - 1;
        // Hidden columns at the end are passed over, so that Enter in the last column the user can
        // see counts as the end.
        while (last > 0 && g.isColHidden(last))
            --last;
        // The focus moves after the key event is finished; moved at once, the grid still handling
        // the key could take it back or act on the wrong cell.
        if (g.currentCol() >= last && st_kijun_sa_w_b_gr->isEnabled())
            QTimer::singleShot(0, this, [this] { st_kijun_sa_w_b_gr->setFocus(); });
    });

    // A typed mix-table row is sent with the next save of the table (its row mark); whether the design holds
    // unsaved edits is the base's to say.
    connect(sb_table_in_gr, &QcGrid::cellChanged, this, [this](int, int row) {
        // Rows filled by a load are not marked; otherwise opening a design would make the whole
        // table count as typed.
        if (!m_loading)
            m(sb_table_in_gr).setChangedMark(row, true);
    });

    // Base data: numbers everywhere but the texts; rules between cells.
    for (QcGrid* g : {st_kijun_ilban_gr, st_kijun_sa_w_b_gr, st_kijun_slump_gr, st_kijun_chisu_gr, st_kijun_Kejur_gr,
                      st_kijun_kangdo_gr}) {
        g->getEditorType.add([g](int col, int, GridEditor& kind, QStringList&) {
            const QString n = g->model()->columnHeaders().value(col);
            // These three hold words or ranges as well as figures, so they take free text; the
            // other columns accept numbers.
            kind = (n == u"공기량기준" || n == u"ONDO_VALUE" || n == u"KANGDO") ? GridEditor::Text : GridEditor::Float;
        });
        g->getCellColor.add([g](int col, int row, QcGrid::CellStyle& s) {
            if (g->model()->isReadOnly(col, row))
                s.background = kReadOnlyColor;
        });
    }
    // Every general item is a row of the standards' table, its value in one column.
    st_kijun_ilban_gr->savedColumn.add([this](int col, int row) {
        const QcGridModel& g = m(st_kijun_ilban_gr);
        // Cells in the caption rows and in unnamed columns are not stored and give an empty name.
        return row >= g.fixedRows() && !g.columnHeaders().value(col).isEmpty() ? QStringLiteral("KIJUN_VALUE")
                                                                               : QString();
    });
    // A cell of the base data, the material standards, the other work and the mix tables is named by its row as shown
    // (a correction item, a material, a strength, a slump, a mix, a serial number) and its column's captions.
    const std::pair<QcGrid*, const char*> named[] = {
        {st_kijun_sa_w_b_gr, ""}, {st_kijun_chisu_gr, ""},        {st_kijun_Kejur_gr, ""},
        {item_kijun_gr, ""},      {st_kijun_kangdo_gr, "KANGDO"}, {st_kijun_slump_gr, "SLUMP"},
        {kita_in_gr, "BEAHAPBI"}, {sb_table_in_gr, "I_NO"},       {sb_kesan_tbl_gr, "I_NO"}};
    for (const auto& [g, key] : named)
        g->cellCaption.add([g, key = QString::fromLatin1(key)](int col, int row) {
            // The key column differs per grid and may be empty, in which case the fixed columns
            // alone name the row.
            return rowsCellCaption(*g->model(), col, row, key);
        });
    connect(st_kijun_kangdo_gr, &QcGrid::cellChanged, this, [this](int, int row) {
        QcGridModel& k = m(st_kijun_kangdo_gr);
        const double avg = StrToFloatSafe(Grid_GetCellByCol(k, QStringLiteral("AVG_VALUE"), row));
        const double sigma = StrToFloatSafe(Grid_GetCellByCol(k, QStringLiteral("PCHA_VALUE"), row));
        // Without both figures there is nothing to derive, and the coefficient typed or stored
        // before remains.
        if (avg == 0 || sigma == 0)
            return;
        // The option on decimal places supplies the format, and the value is rounded by the same
        // rule before it is written. A deviation of 1.5 at a mean of 30 gives 1.5 / 30 * 100 = 5
        // percent.
        const QString rule = Grid_GetNamed(m(CFG_Sosu_cfg_gr), QStringLiteral("변동계수"));
        const QString format = DigitRuleCode(rule, QStringLiteral("%6."), QStringLiteral("f"));
        Grid_SetCellByCol(k, QStringLiteral("BKESU_VALUE"), row,
                          fmt(format, RoundDigits(DigitRuleFromText(format), sigma / avg * 100)).trimmed());
    });
    connect(st_kijun_sa_w_b_gr, &QcGrid::cellChanged, this, [this](int, int) {
        QcGridModel& s = m(st_kijun_sa_w_b_gr);
        // Reads a correction by column and row name as a number.
        auto v = [&](const char* col, const char* row) {
            return StrToFloatSafe(
                Grid_GetCellByRow(s, Grid_ColByName(s, QString::fromLatin1(col)), QString::fromUtf8(row)));
        };
        // The corrections for gravel and for crushed stone exclude each other, for S/a and for
        // water alike. The message points this out; the values typed are left for the user to
        // correct.
        if ((v("SA_VALUE", "자갈사용시") != 0 && v("SA_VALUE", "부순돌사용시") != 0) ||
            (v("W_VALUE", "자갈사용시") != 0 && v("W_VALUE", "부순돌사용시") != 0))
            MessageBox::info(this, QStringLiteral("자갈사용시와 부순돌사용시중 한곳만 보정값을 입력하세요!"));
    });
    connect(st_kijun_ilban_gr, &QcGrid::cellChanged, this, [this](int col, int) {
        // Other general items have no counterpart in the slump grid.
        if (m(st_kijun_ilban_gr).columnHeaders().value(col) != u"기준SLUMP")
            return;
        QcGridModel& sl = m(st_kijun_slump_gr);
        const QString base = Grid_GetCellByCol(m(st_kijun_ilban_gr), QStringLiteral("기준SLUMP"), 1);
        // The corrections are relative to the base slump, so the row of that slump must hold 0.
        // With a base slump of 12, the correction in the row for 12 is set to 0 when it holds
        // something else.
        const int r = Grid_FindRow(sl, QStringLiteral("SLUMP"), base, QStringLiteral("일치"));
        if (r > 0 && StrToFloatSafe(Grid_GetCellByCol(sl, QStringLiteral("SA_VALUE"), r)) != 0) {
            MessageBox::info(this, QStringLiteral("기준Slump값과 동일한 슬럼프의 보정값은 0 으로 처리합니다."));
            Grid_SetCellByCol(sl, QStringLiteral("SA_VALUE"), r, QStringLiteral("0"));
        }
    });
    connect(st_kijun_slump_gr, &QcGrid::cellChanged, this, [this](int, int row) {
        QcGridModel& sl = m(st_kijun_slump_gr);
        const QString base = Grid_GetCellByCol(m(st_kijun_ilban_gr), QStringLiteral("기준SLUMP"), 1);
        // The same rule from the other side: a correction typed in the row of the base slump is
        // put back to 0. With no base slump entered there is nothing to compare with.
        if (base.isEmpty() || Grid_GetCellByCol(sl, QStringLiteral("SLUMP"), row) != base)
            return;
        MessageBox::info(this, QStringLiteral("기준Slump값과 동일하므로 보정값은 0 으로 처리합니다."));
        Grid_SetCellByCol(sl, QStringLiteral("SA_VALUE"), row, QStringLiteral("0"));
    });

    // Material standards.
    item_kijun_gr->isFixedCell.add(
        [this](int col, int row) { return row < 2 || m(item_kijun_gr).colWidth(col) == 0 || col < 2; });
    // The choices for a symbol depend on the material of the row, so the row name is passed along;
    // the material name itself is picked from a tree and cannot be typed.
    item_kijun_gr->getEditorType.add([this](int col, int row, GridEditor& kind, QStringList& items) {
        const QString n = m(item_kijun_gr).columnHeaders().value(col);
        if (n == u"MITEMG_NM")
            kind = GridEditor::EllipsisReadOnly;
        else if (n == u"KIHO" || n == u"SOSU") {
            kind = GridEditor::ComboList;
            items = ItemKiho_List(n, m(item_kijun_gr).rowHeaders().value(row));
        } else if (n == u"REMARK" || n == u"ITEM_NM")
            kind = GridEditor::Text;
        else
            kind = GridEditor::Float;
    });
    item_kijun_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        const QString n = m(item_kijun_gr).columnHeaders().value(col);
        // The read-only colour is tested first, so a locked cell does not look like one with a
        // list to choose from.
        if (m(item_kijun_gr).isReadOnly(col, row))
            s.background = kReadOnlyColor;
        else if (n == u"MITEMG_NM" || n == u"KIHO" || n == u"SOSU")
            s.background = kListColor;
    });
    item_kijun_gr->keyDown.add([](int& key, Qt::KeyboardModifiers) {
        // The key is passed by reference: Space is turned into F4, which the grid then handles in
        // its place.
        if (key == Qt::Key_Space)
            key = Qt::Key_F4;
    });
    // W3 belongs to reclaimed water only.
    item_kijun_gr->cellValidate.add([this](int col, int row, QString& value) {
        QcGridModel& g = m(item_kijun_gr);
        if (g.columnHeaders().value(col) != u"KIHO")
            return true;
        // Reclaimed water takes W3 or an empty symbol, and other materials take anything but W3.
        const bool reclaimed = Grid_GetCellByCol(g, QStringLiteral("ITEM_NM"), row) == u"회수수";
        if ((!reclaimed && value == u"W3") || (reclaimed && !value.trimmed().isEmpty() && value != u"W3")) {
            // The message belongs to a choice from the list; values arriving another way are
            // corrected without it.
            if (item_kijun_gr->editorKind(col, row) == GridEditor::ComboList)
                MessageBox::show(this, QStringLiteral("W3는 회수수 만 지정 가능합니다."), QStringLiteral("경고"),
                                 MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
            // The entry is replaced by the text the cell already holds and then accepted, so the
            // cell keeps its former symbol.
            value = g.cellText(col, row);
        }
        return true;
    });
    connect(item_kijun_gr, &QcGrid::ellipsisClicked, this, [this](int, int row) { chooseMaterial(row); });

    // Options: lists by option name; switches applied after a choice.
    auto optionGrid = [this](QcGrid* g, std::function<QStringList(const QString&)> list) {
        // Labels and values alternate: even columns are labels and cannot be entered, and odd ones
        // can when the cell carries an option name.
        g->isFixedCell.add(
            [g](int col, int row) { return col % 2 == 0 || CellTag_NameAt(*g->model(), col, row).isEmpty(); });
        g->getEditorType.add([this, g, list](int col, int row, GridEditor& kind, QStringList& items) {
            const QString n = CellTag_NameAt(*g->model(), col, row);
            // These two options are figures to type; they are answered first because no list
            // belongs to them.
            if (n == u"단계별W/C" || n == u"시험배치량") {
                kind = GridEditor::Float;
                return;
            }
            // Matches the lock set by applyOptionStates, so this option offers no editor in
            // specified mode.
            if (n == u"기본자료연동유무" && specified()) {
                kind = GridEditor::None;
                return;
            }
            items = list(n);
            // An option for which the list function gives no choices is open for free text.
            kind = items.isEmpty() ? GridEditor::Text : GridEditor::ComboList;
        });
        // Every option is a row of the options' table, its value in one column.
        g->savedColumn.add([g](int col, int row) {
            return CellTag_NameAt(*g->model(), col, row).isEmpty() ? QString() : QStringLiteral("CFG_VALUE");
        });
        // An option is named by its label, the cell left of it ("시험배치량", "단계별W/C(%)").
        g->cellCaption.add([g](int col, int row) {
            const QcGridModel& m = *g->model();
            return col > 0 && !CellTag_NameAt(m, col, row).isEmpty() ? m.cellText(col - 1, row).simplified()
                                                                     : QString();
        });
        g->getCellColor.add([g](int col, int row, QcGrid::CellStyle& s) {
            if (g->model()->isReadOnly(col, row))
                s.background = kReadOnlyColor;
            else if (!CellTag_NameAt(*g->model(), col, row).isEmpty())
                s.background = kListColor;
        });
        connect(g, &QcGrid::cellChanged, this, [this](int, int) {
            // During a load the states are set by ActivePage_Load after the data is in; reacting
            // to single cells would work on half-filled grids.
            if (!m_loading)
                applyOptionStates();
        });
    };
    optionGrid(cfg_kibon_cfg_gr, [this](const QString& n) { return KibonCfg_List(n, specified()); });
    optionGrid(cfg_Chamgo_cfg_gr, ChamgoCfg_List);
    optionGrid(CFG_Sosu_cfg_gr, SosuCfg_List);

    // Mix tables: rows of the other origin are not edited; the total follows the amounts.
    for (QcGrid* g : {sb_table_in_gr, sb_kesan_tbl_gr}) {
        g->getEditorType.add([g](int col, int, GridEditor& kind, QStringList&) {
            const QString n = g->model()->columnHeaders().value(col);
            // Codes and words are texts; every other column holds a number.
            const bool words =
                n == u"BEAHAPBI" || n == u"REMARK" || n == u"GUBUN" || n == u"SERKE_CD" || n == u"시험설계번호";
            kind = words ? GridEditor::Text : GridEditor::Float;
        });
        g->canEditCell.add([this, g](int col, int row) {
            // The origin is stored as the first two characters of the mode name, 시방 or 시험. A row
            // of the other origin is closed for editing, and a row without an entry is open in
            // both modes.
            const QString gubun = Grid_GetCellByCol(*g->model(), QStringLiteral("GUBUN"), row).trimmed();
            if (!gubun.isEmpty() && gubun != Kind.left(2))
                return false;
            return !g->model()->isReadOnly(col, row);
        });
        // Rows closed by their origin are greyed by the same comparison; the caption row is left
        // out.
        g->getCellColor.add([this, g](int, int row, QcGrid::CellStyle& s) {
            const QString gubun = Grid_GetCellByCol(*g->model(), QStringLiteral("GUBUN"), row).trimmed();
            if (row > 0 && !gubun.isEmpty() && gubun != Kind.left(2))
                s.background = palette().color(QPalette::Button);
        });
    }
    connect(sb_table_in_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        QcGridModel& t = m(sb_table_in_gr);
        // Amount columns lie strictly between SA and TOTAL, so a change of the total itself does
        // not start another calculation.
        if (col > Grid_ColByName(t, QStringLiteral("SA")) && col < Grid_ColByName(t, QStringLiteral("TOTAL")))
            recomputeTotal(row);
    });
    // In the mix table's header: "삭제" ticks every row, "전송" every row with a design code.
    connect(sb_table_in_gr, &QcGrid::checkBoxClicked, this, [this](int col, int row, bool on) {
        QcGridModel& t = m(sb_table_in_gr);
        // Works on the header's send box alone; a click in a data row changes just that row.
        if (row != 0 || t.columnHeaders().value(col) != u"전송")
            return;
        for (int r = 1; r < t.rowCount(); ++r)
            t.setChecked(col, r, on && !Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), r).trimmed().isEmpty());
    });
    // Attached last, when the rules of the grids are in place, because a move in the list can
    // start a whole load.
    in_b_gr->model()->rowChanging.add([this](int oldRow, int newRow) { return in_b_grRowChanging(oldRow, newRow); });
    gridHooks::neverTyped(*in_b_gr);
}

// Lets the user pick a material for one row from a tree of its group, checks the choice against
// the W3 rule and then writes the six code and name cells together.
void TFQCG_0001_01::chooseMaterial(int row)
{
    QcGridModel& g = m(item_kijun_gr);
    QString group = g.rowHeaders().value(row);
    // The digits at the end number the slots of a group: 시멘트1 and 시멘트2 both search the group 시멘트.
    while (!group.isEmpty() && group.back().isDigit())
        group.chop(1);
    const QList<ItemTreeNode> nodes = MaterialTree_Load(db(), MyBuMunCode, MySubsiteCd, MyProductCd, group);
    QDialog pick(this);
    pick.setWindowTitle(group);
    auto* lay = new QVBoxLayout(&pick);
    auto* tree = new QTreeWidget(&pick);
    tree->setObjectName(QStringLiteral("TV1"));
    tree->setHeaderHidden(true);
    lay->addWidget(tree);
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < nodes.size(); ++i) {
        // A parent is looked up in the items made so far, so the nodes must come with parents
        // before their children.
        auto* it = nodes[i].parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[nodes[i].parent]);
        it->setText(0, nodes[i].text);
        // The position in the node list travels with the item, and MaterialTree_Choice needs it
        // after the dialog closes.
        it->setData(0, Qt::UserRole, i);
        items << it;
    }
    tree->expandAll();
    if (!items.isEmpty())
        tree->setCurrentItem(items.first());
    connect(tree, &QTreeWidget::itemDoubleClicked, &pick, [&pick](QTreeWidgetItem* it) {
        // A double click accepts a leaf, while on a group it just folds or unfolds the branch. The
        // dialog has no other way to accept.
        if (it->childCount() == 0)
            pick.accept();
    });
    pick.resize(360, 500);
    if (ExecDialog(&pick) != QDialog::Accepted || !tree->currentItem())
        return;
    const MaterialChoice c = MaterialTree_Choice(nodes, tree->currentItem()->data(0, Qt::UserRole).toInt());
    const QString kiho = Grid_GetCellByCol(g, QStringLiteral("KIHO"), row);
    const bool reclaimed = c.itemNm == u"회수수";
    // The rule of cellValidate from the other direction: there the symbol changes, here the
    // material. It is tested before the cells are written, so a refused choice leaves the row as
    // it was.
    if (!c.cancel && ((!reclaimed && kiho == u"W3") || (reclaimed && !kiho.isEmpty() && kiho != u"W3"))) {
        MessageBox::show(this, QStringLiteral("회수수는 기호가 W3만 지정 가능합니다."), QStringLiteral("경고"),
                         MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
        return;
    }
    const std::pair<const char*, QString> cells[] = {{"MITEMG_CD", c.mitemgCd}, {"MITEMG_NM", c.mitemgNm},
                                                     {"ITEM_CD", c.itemCd},     {"ITEM_NM", c.itemNm},
                                                     {"ITEMG_CD", c.itemgCd},   {"ITEMG_NM", c.itemgNm}};
    for (const auto& [col, v] : cells)
        Grid_SetCellByCol(g, QString::fromLatin1(col), row, v);
}

// ---- trial records

void TFQCG_0001_01::installTrialTab()
{
    // Made once: the form may be shown again, but the grids and connections of the tab must not be
    // doubled.
    if (Sihum)
        return;
    // The trial tab lays out its grids by mode, so it is made once the menu title has told the mode.
    const int index = pageOf(Chamgo_AdvTabSheet);
    auto* tab = new SihumTab(specified(), Menu_AdvPageControl);
    tab->setForm(this, &db());
    // Moves the summary grid out of the holder, which is deleted below. The tab therefore has to
    // have a vertical layout, or the grid would go with its old parent.
    if (auto* lay = qobject_cast<QVBoxLayout*>(tab->layout()))
        lay->insertWidget(1, Chamgo_a_gr);
    QWidget* holder = Chamgo_AdvTabSheet;
    // Removing and inserting tabs changes the current page and emits signals that must not be
    // taken as a tab change by the user.
    m_switching = true;
    Menu_AdvPageControl->removeTab(index);
    Menu_AdvPageControl->insertTab(index, tab, QString());
    Menu_AdvPageControl->setCurrentIndex(m_lastPage);
    m_switching = false;
    delete holder;
    // Both pointers name the new tab from here on. pageOf and savedSheets work with
    // Chamgo_AdvTabSheet, while Sihum gives access to what the trial tab adds.
    Chamgo_AdvTabSheet = Sihum = tab;
    // The base hears the record's cells through the registered pages; the tab says when they show what is stored.
    connect(tab, &SihumTab::loaded, this, [this] { sheetSettled(Chamgo_AdvTabSheet); });
    connect(tab, &SihumTab::saved, this, [this] {
        sheetSettled(Chamgo_AdvTabSheet);
        // A trial record's decided mix goes into the trial design's mix table; the table is read again unless it
        // holds edits of its own, which stay for the user to save or drop.
        const int table = int(savedSheets().indexOf(sb_table_AdvTabSheet));
        if (!specified() && !modifiedPages().contains(table))
            Table_Load(currentKey());
    });
    // The tab holds the records and the form holds the base data, so a calculation asked for in
    // the tab is run here.
    tab->calcSeam = [this](SihumTab& t, const QString& action) { trialCalc(t, action); };
    // The tab's own writes (a trial record saved, registered or deleted) go into the open design: compared first with
    // what was read of it, as its save is, and what is stored after them is what the next save compares with.
    tab->checkedSeam = [this](bool deleting, const std::function<SaveResult()>& write) {
        const std::optional<SaveResult> r = checkedWrite(deleting, write);
        // After a successful write the stored state is taken as the new reference; otherwise the
        // next save would meet the user's own change and treat it as that of another.
        if (r && r->ok())
            storedSettled();
        return r;
    };
    // Fills a report of the tab by running the calculation again without the back-calculation, so
    // that the printed figures come from the same steps.
    tab->reportSeam = [this](SihumTab& t, Report& report) { trialRun(t, QStringLiteral("역산안함"), &report); };
    connect(tab, &SihumTab::closeRequested, this, &QWidget::close);
    connect(tab, &SihumTab::showMaterials, this, &TFQCG_0001_01::SpeedButton41Click);
    connect(tab, &SihumTab::showReference, this, &TFQCG_0001_01::SpeedButton30Click);
    connect(tab->SpeedButton42, &QPushButton::clicked, this, &TFQCG_0001_01::SpeedButton42Click);
}

namespace {

// Copies the plot into the input of the drawing function, field by field. A kind other than WC is
// drawn as CW.
KwankeSikGraphInput graphInput(const KwankeSikPlot& plot)
{
    KwankeSikGraphInput in;
    in.kind = plot.kind == u"WC" ? RelationKind::WC : RelationKind::CW;
    for (int i = 0; i < 3; ++i) {
        in.x[size_t(i)] = plot.X[i];
        in.y[size_t(i)] = plot.Y[i];
    }
    in.points = plot.points;
    in.lineX1 = plot.xa;
    in.lineY1 = plot.ya;
    in.lineX2 = plot.xb;
    in.lineY2 = plot.yb;
    in.optimum = plot.opt;
    in.fcr = plot.fcr;
    in.fcrFormat = plot.fcrFormat;
    return in;
}

} // namespace

void TFQCG_0001_01::trialCalc(SihumTab& tab, const QString& action)
{
    // No report is passed, so trialRun uses the report of the tab and draws on the screen alone.
    trialRun(tab, action, nullptr);
}

// Prepares an environment with the snapshot, the grids of the tab and callbacks into this form,
// then lets Trial_Action do the steps. With a report given, the figures and the graph go into it
// as well.
void TFQCG_0001_01::trialRun(SihumTab& tab, const QString& action, Report* printed)
{
    commitEdits();
    const MixSnapshot snap =
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), &m(st_kijun_ilban_gr), &m(st_kijun_sa_w_b_gr), &m(st_kijun_slump_gr),
                                  &m(st_kijun_chisu_gr), &m(st_kijun_Kejur_gr), &m(st_kijun_kangdo_gr),
                                  &m(item_kijun_gr), &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind);
    // The environment lives for this one run. Its callbacks hold references to the tab and must
    // not be kept beyond it.
    TrialEnv env;
    Kesan_Prepare(env, snap);
    env.grids = tab.grids();
    env.batches = tab.batchCount();
    env.design = openKey();
    env.db = &db();
    const KesanReportHeader h = KesanReport_Header(m(in_a_gr));
    env.header = {h.serkeDt, h.serkejaNm, h.conGb, h.bItemNm, h.remark};
    // A given report takes the figures; without one the report owned by the tab does.
    env.report = printed ? printed : tab.trialReport();
    // Messages are shown as they arise, unlike in SB_AutoKesan, where they wait for the end of the
    // run.
    env.onMessage = [this](const StepMessage& msg) {
        if (msg.modal)
            MessageBox::show(this, msg.text, msg.title.isEmpty() ? QStringLiteral("알림") : msg.title,
                             MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
        else
            Message_Flash(msg.title, msg.text);
    };
    // The graph goes to the tab's image, and for a print also into the report's picture of the same name.
    env.graph = [this, &tab, printed](const KwankeSikPlot* plot) {
        const KwankeSikGraphInput in = plot ? graphInput(*plot) : KwankeSikGraphInput();
        // Without a plot the graph widget is called with null, and a reason it returns for not
        // drawing is flashed to the user.
        const QString why = tab.KwanKesikGraph ? tab.KwanKesikGraph->draw(plot ? &in : nullptr) : QString();
        if (!why.isEmpty())
            Message_Flash(QStringLiteral("관계식계산"), why);
        // A template may lack this picture; the graph is then shown on the screen and left out of
        // the print.
        ReportPicture* pic = printed ? printed->findPicture(QStringLiteral("KwanKesikGraph_GraphImage")) : nullptr;
        if (!pic)
            return;
        // Emptied first, so that a relation which cannot be drawn leaves an empty picture and not
        // the graph of an earlier run.
        pic->clearImage();
        QPicture drawing;
        const int w = int(pic->width), h = int(pic->height);
        // Drawn again at the size of the report's picture, as a vector drawing, instead of scaling
        // the image on the screen.
        if (plot && KwankeSik_Graph(in, w, h, drawing).drawn)
            pic->setDrawing(drawing, QSizeF(w, h));
    };
    env.screenLabel = [&tab](const QString& name, const QString& text) {
        if (tab.KwanKesikGraph)
            tab.KwanKesikGraph->setLabel(name, text);
    };

    Trial_Action(env, action);
    // A stage left out of the relation is what the user must read of a run: when later steps flashed messages of
    // their own over it, it is shown again, last.
    const auto relation = std::find_if(env.messages.crbegin(), env.messages.crend(),
                                       [](const StepMessage& m) { return !m.modal && m.title == u"관계식계산"; });
    if (relation != env.messages.crend() && relation != env.messages.crbegin())
        Message_Flash(relation->title, relation->text);
}

MixKey TFQCG_0001_01::openKey() const
{
    // Built anew from the current list row at each call, so it follows the selection; its last
    // part is empty when no design is open.
    return {MyBuMunCode, MySubsiteCd, MyProductCd, currentKey()};
}

void TFQCG_0001_01::SihumList_Load(const QString& inCd)
{
    if (!Sihum)
        return;
    // The tab gets the design data before it loads, because its reading of records depends on the
    // mode, the header choices and the options handed over here.
    SihumTab::Design d;
    d.sihum.key = {MyBuMunCode, MySubsiteCd, MyProductCd, inCd};
    d.sihum.sibang = specified();
    d.sihum.bkangdoGb = Grid_GetNamed(m(in_a_gr), QStringLiteral("BKANGDO_GB"));
    d.sihum.wcGb = Grid_GetNamed(m(in_a_gr), QStringLiteral("WC_GB"));
    d.sihum.kkangdo = Grid_GetNamed(m(in_a_gr), QStringLiteral("KKANGDO"));
    // Only the option sets of the snapshot are kept; the grids not needed for them are passed as
    // null.
    d.sihum.options =
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &m(item_kijun_gr),
                                  &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind)
            .options;
    d.serkeNo = Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO"));
    d.serkeNo2 = Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO2"));
    d.serkeDt = Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_DT"));
    d.serkejaCd = Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKEJA_CD"));
    d.serkejaNm = Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKEJA_NM"));
    Sihum->setDesign(d);
    Sihum->loadDesign();
}

void TFQCG_0001_01::SpeedButton41Click()
{
    if (!Sihum)
        return;
    const SihumGrids g = Sihum->grids();
    TFQCG_0001_01_BEACHI_LIST dlg(this);
    // The batch amount is taken from the options grid as it stands, including a change not saved
    // yet.
    dlg.setFrom(g.jaeryo,
                Mix_TakeSnapshot(MixGrids{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                                 Kind)
                    .options.number(QStringLiteral("참고자료설정기준"), QStringLiteral("시험배치량")),
                Grid_GetNamed(*g.in, QStringLiteral("SERKE_CD")), Grid_GetNamed(*g.in, QStringLiteral("BEAHAPBI")));
    ExecDialog(&dlg);
}

void TFQCG_0001_01::SpeedButton27Click()
{
    TFQCG_0001_01_CHAMGO_01 dlg(this);
    ExecDialog(&dlg);
}

// ---- moves between designs

void TFQCG_0001_01::JunSong_RebtnClick()
{
    guarded([&] {
        // The list is rebuilt, so the choice is remembered by its text and looked for again. When
        // the design is gone, the box ends without a selection.
        const QString kept = Tbl_JunSong_Cbo->currentText();
        // Taken before the list: a change stored in between is one the transfer stops at.
        m_junsongStamps.take(db(), MyBuMunCode, MySubsiteCd, MyProductCd);
        m_junsongTargets = JunSong_Targets(db(), MyBuMunCode, MySubsiteCd, MyProductCd);
        Tbl_JunSong_Cbo->clear();
        // The box entries and m_junsongTargets have the same order; the transfers turn the chosen
        // index into a design through that.
        for (const DesignChoice& d : m_junsongTargets)
            Tbl_JunSong_Cbo->addItem(d.serkeNoAll);
        Tbl_JunSong_Cbo->setCurrentIndex(kept.isEmpty() ? -1 : Tbl_JunSong_Cbo->findText(kept));
    });
}

void TFQCG_0001_01::Tbl_JunSong_BtnClick()
{
    commitEdits();
    guarded([&] {
        // Without a selection the index is -1 and value gives an empty choice, so there is no
        // access outside the list.
        const DesignChoice target = m_junsongTargets.value(Tbl_JunSong_Cbo->currentIndex());
        const JunSongResult r = Table_JunSong(
            db(), m(sb_table_in_gr), saveContext(currentKey()),
            JunSong_TargetContext(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, target.inCd}, QString()),
            [this](const JunSongQuestion& q) {
                return MessageBox::show(this, q.text, QStringLiteral("경고"), MessageBox::Buttons::YesNo,
                                        q.defaultYes ? MessageBox::Yes : MessageBox::No,
                                        MessageBox::Icon::Question) == MessageBox::Yes;
            },
            XmlPath, QStringLiteral("출력"),
            [&](const std::function<SaveResult()>& write) {
                // Over the target's mix rows: compared first with what was read of them when the bar's list was read.
                return writeOver(m_junsongStamps, target, {JunSong_Table()}, write, [this] { JunSong_RebtnClick(); });
            });
        if (!r.message.isEmpty())
            MessageBox::show(this, r.message, r.caption);
    });
}

// Sends the data standing in the grids, unsaved edits included, under the context of another
// design. The three switches choose which groups go.
SaveResult TFQCG_0001_01::kijunSend(const MixSaveContext& target, bool baseData, bool materials, bool options)
{
    commitEdits();
    KijunGrids g;
    g.ilban = &m(st_kijun_ilban_gr);
    g.saw = &m(st_kijun_sa_w_b_gr);
    g.slump = &m(st_kijun_slump_gr);
    g.chisu = &m(st_kijun_chisu_gr);
    g.kejur = &m(st_kijun_Kejur_gr);
    g.kangdo = &m(st_kijun_kangdo_gr);
    g.items = &m(item_kijun_gr);
    g.kibon = &m(cfg_kibon_cfg_gr);
    g.chamgo = &m(cfg_Chamgo_cfg_gr);
    g.sosu = &m(CFG_Sosu_cfg_gr);
    KijunParts parts;
    parts.baseData = baseData;
    parts.materials = materials;
    parts.options = options;
    return Kijun_SendTo(db(), g, target, parts, XmlPath);
}

void TFQCG_0001_01::Button3Click()
{
    const DesignChoice target = m_junsongTargets.value(Tbl_JunSong_Cbo->currentIndex());
    // An empty key means that nothing is chosen in the box.
    if (target.inCd.isEmpty()) {
        MessageBox::show(this, QStringLiteral("전송할 설계번호를 선택하세요!"));
        return;
    }
    guarded([&] {
        SaveResult sent;
        if (!sendOver(m_junsongStamps, target, KijunParts{}, &sent, [this] { JunSong_RebtnClick(); }))
            return;
        if (MessageBox::saveFailure(this, sent))
            return;
        MessageBox::show(this, QStringLiteral("성공적으로 전송되었습니다."));
    });
}

// Writes into another design after comparing it with the state noted when the list was read. An
// empty result means that the write did not run and the user has already been told why; otherwise
// the result of the write is returned, which may itself be a failure.
std::optional<SaveResult> TFQCG_0001_01::writeOver(MixTargetStamps& stamps, const DesignChoice& target,
                                                   const QStringList& tables, const std::function<SaveResult()>& write,
                                                   const std::function<void()>& reread)
{
    const MixKey key{MyBuMunCode, MySubsiteCd, MyProductCd, target.inCd};
    const recordStamp::Outcome out = stamps.write(db(), key, tables, write);
    if (out.fate == recordStamp::Fate::Written) {
        // The noted state is renewed after a successful write; the next transfer to the same
        // design would otherwise stop at this one.
        if (out.result.ok())
            stamps.retake(db(), key); // this user's own transfer
        return out.result;
    }
    const storedChange::Answer answer = storedChange::ask(this, out.fate, false, target.serkeNoAll);
    // Renewed after the question too: the user now knows of the change, so a second attempt is not
    // held up by the same one.
    stamps.retake(db(), key);
    if (answer == storedChange::Answer::Reload && reread)
        reread();
    return std::nullopt;
}

// True means that the write was carried out, not that it succeeded; the caller still has to look
// at the result in sent.
bool TFQCG_0001_01::sendOver(MixTargetStamps& stamps, const DesignChoice& target, const KijunParts& parts,
                             SaveResult* sent, const std::function<void()>& reread)
{
    const MixSaveContext context =
        JunSong_TargetContext(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, target.inCd}, QString());
    // The tables to compare follow from the parts being sent, so a change of another user in a
    // part not touched does not stop the transfer.
    const std::optional<SaveResult> r = writeOver(
        stamps, target, Kijun_Tables(parts),
        [&] { return kijunSend(context, parts.baseData, parts.materials, parts.options); }, reread);
    if (r)
        *sent = *r;
    return r.has_value();
}

void TFQCG_0001_01::SpeedButton21Click()
{
    kijunTransfer(false);
}

void TFQCG_0001_01::SpeedButton35Click()
{
    kijunTransfer(true);
}

// Moves base data, materials and options between the open design and another one, in either
// direction. Sending writes the grids into the other design. Fetching reads the other design into
// the grids, stores them under the open design and then loads the open design again.
void TFQCG_0001_01::kijunTransfer(bool fetch)
{
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    commitEdits();
    const QString word = fetch ? QStringLiteral("가져오기") : QStringLiteral("전송");
    TFQCG_0001_01_JUNSONG dlg(this);
    dlg.setFetch(fetch, Kind, specified() ? QStringLiteral("시험배합") : QStringLiteral("시방배합"));
    // Used for the first filling below and again by the dialog, so the noted states stay in step
    // with the list shown.
    dlg.reload = [this] {
        // Taken before the list: a change stored in between is one the transfer stops at.
        m_otherStamps.take(db(), MyBuMunCode, MySubsiteCd, MyProductCd);
        return JunSong_OtherDesigns(db(), openKey());
    };
    guarded([&] {
        dlg.setDesigns(dlg.reload(), Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO")) + QStringLiteral(" - ") +
                                         Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO2")));
    });
    if (ExecDialog(&dlg) != 1)
        return;
    const DesignChoice other = dlg.chosen();
    if (other.inCd.isEmpty()) {
        MessageBox::show(this, word + QStringLiteral("할 설계번호를 선택하세요!"));
        return;
    }
    // The boxes are read after the dialog has closed but while it still exists.
    const bool base = dlg.CheckBox1->isChecked(), items = dlg.CheckBox2->isChecked(),
               options = dlg.CheckBox3->isChecked();
    guarded([&] {
        SaveResult sent;
        KijunParts parts;
        parts.baseData = base;
        parts.materials = items;
        parts.options = options;
        if (!fetch) {
            // No reread callback is given, because the dialog that showed the list is closed by
            // now.
            if (!sendOver(m_otherStamps, other, parts, &sent, {}))
                return;
        } else {
            // The other design's tabs are read into the grids and stored under the open design's own key and
            // number; the tabs then show what the open design stores.
            {
                // For the length of this block the grids hold foreign data, and sheetSettled
                // ignores them. The object restores the flag at the end of the block, also when a
                // load throws.
                const QScopedValueRollback foreign(m_foreignPages, true);
                m_loading = true;
                if (options)
                    CfgKijun_Load(other.inCd);
                if (base)
                    KibonKijun_Load(other.inCd);
                if (items)
                    ItemKijun_Load(other.inCd);
                m_loading = false;
            }
            // Stored over the open design: compared first with what was read of it, as its save is.
            const std::optional<SaveResult> fetched =
                checkedWrite(false, [&] { return kijunSend(saveContext(key), base, items, options); });
            // The open design is read again whatever the outcome. After a success this shows what
            // was stored, after a stop or failure it removes the foreign data from the tabs.
            m_loading = true;
            if (options)
                CfgKijun_Load(key);
            if (base)
                KibonKijun_Load(key);
            if (items)
                ItemKijun_Load(key);
            m_loading = false;
            // The loads have replaced options and materials, so locks and captions have to follow.
            applyOptionStates();
            if (!fetched)
                return; // said and answered
            sent = *fetched;
            if (sent.ok())
                storedSettled(); // this user's own write is no other user's change
        }
        if (MessageBox::saveFailure(this, sent))
            return;
        MessageBox::show(this, QStringLiteral("성공적으로 ") + word + QStringLiteral("되었습니다."));
    });
}

// ---- imports

void TFQCG_0001_01::SpeedButton19Click()
{
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    commitEdits();
    guarded([&] {
        // The same option that recomputeTotal reads, so imported rows are totalled like typed
        // ones.
        const bool withAd = Grid_GetNamed(m(cfg_kibon_cfg_gr), QStringLiteral("재료량합계")) == u"AD포함함";
        ExcelImport_Run(this, db(), m(sb_table_in_gr), saveContext(key),
                        Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO")) + QStringLiteral(" - ") +
                            Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO2")),
                        withAd);
    });
}

static QSqlDatabase OlderDb_Default(QString* error)
{
    // The data module's connection of the older mix-design program, read only: an InterBase/Firebird file reached
    // through the alias "Mivorda" of DBALIAS.ini, which holds its path and login.
    TERPSetData* dm = TERPSetData::instance();
    // Without the data module there is no connection to ask for; an invalid database object goes
    // back together with the reason.
    if (!dm) {
        if (error)
            *error = QStringLiteral("이전 배합설계 데이타베이스가 설정되지 않았습니다.");
        return QSqlDatabase();
    }
    qcdb::AliasDatabase& older = dm->Mivorda_Database;
    // An open connection is used again. A failed attempt leaves its reason in error, and the
    // caller tests the returned object.
    if (!older.connected() && !older.connect(qcdb::DbAliasFile(TERPSetData::aliasFilePath()), error))
        return QSqlDatabase();
    return older.db().sql();
}

// Hands the conversion dialog three actions and the grids, so it can register a design, fill its
// pages and save them through the same paths a user takes.
void TFQCG_0001_01::Btn_DbConvertClick()
{
    commitEdits();
    if (!leaveRecord())
        return;
    QString error;
    // A connection source set from outside takes precedence over the one of the data module.
    const QSqlDatabase older = olderDatabase ? olderDatabase(&error) : OlderDb_Default(&error);
    if (!older.isValid() || !older.isOpen()) {
        MessageBox::show(this,
                         error.isEmpty() ? QStringLiteral("이전 배합설계 데이타베이스에 접속할 수 없습니다.") : error,
                         QStringLiteral("알림"));
        return;
    }
    OlderConvertForm f;
    f.registerDesign = [this](const OlderDesign& d) {
        // A design older than the first year searched would not be listed: the search starts at its year.
        const QString year = d.serkeDay.left(4);
        // Both years are four characters long, the spin box being limited to 1900 to 9999, so
        // comparing them as texts gives the same answer as comparing numbers.
        if (year.size() == 4 && year < QString::number(Start_SpinEdit->value())) {
            Start_SpinEdit->setValue(year.toInt());
            m_firstYear = year;
            Serke_ListLoad(m_firstYear, QString::number(End_SpinEdit->value()), SerkeNo_Edit->text());
        }
        QString status;
        // Registration also makes the new design the current one, which the page actions below
        // rely on.
        QM_QCG_OOO1_Qadd(d.serkeNo, QStringLiteral("0"), status);
        return status == u"성공";
    };
    f.loadPage = [this](const QString& page) {
        // The dialog names a page by its tab caption, so those words must agree with
        // applyModeCaptions.
        for (int p = 0; p < Menu_AdvPageControl->count(); ++p)
            if (Menu_AdvPageControl->tabText(p) == page) {
                // Switched under the flag: the question about unsaved edits would interrupt the
                // conversion. As the tab-change handler does not run, m_lastPage and the load are
                // taken care of here.
                m_switching = true;
                Menu_AdvPageControl->setCurrentIndex(p);
                m_lastPage = p;
                m_switching = false;
                ActivePage_Load(currentListRow(), p, QStringLiteral("불러오기"));
            }
    };
    f.savePage = [this](const QString& page) {
        for (int p = 0; p < Menu_AdvPageControl->count(); ++p)
            if (Menu_AdvPageControl->tabText(p) == page) {
                QString status;
                // This word keeps the options tab from showing its confirmation after each
                // converted design.
                ActivePage_Save(p, QStringLiteral("메세지없음"), status);
                return status == u"성공";
            }
        // A caption that matches no tab counts as not saved.
        return false;
    };
    f.header = &m(in_a_gr);
    f.ilban = &m(st_kijun_ilban_gr);
    f.saw = &m(st_kijun_sa_w_b_gr);
    f.slump = &m(st_kijun_slump_gr);
    f.chisu = &m(st_kijun_chisu_gr);
    f.kejur = &m(st_kijun_Kejur_gr);
    f.kangdo = &m(st_kijun_kangdo_gr);
    f.items = &m(item_kijun_gr);
    f.mixTable = &m(sb_table_in_gr);
    f.sosu = &m(CFG_Sosu_cfg_gr);
    f.kibon = &m(cfg_kibon_cfg_gr);
    TFQCG_0001_01_CONVERT dlg(older, f, this);
    guarded([&] { ExecDialog(&dlg); });
}

// ---- other work

void TFQCG_0001_01::SpeedButton6Click()
{
    // This grid alone is committed, since its rows are about to be replaced.
    kita_in_gr->commitEdit();
    QcGridModel& in = m(kita_in_gr);
    const MixSnapshot snap =
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), nullptr, nullptr, nullptr, nullptr, nullptr, &m(st_kijun_kangdo_gr),
                                  nullptr, &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind);
    const QList<KitaRow> rows =
        Kita_ProposeRows(snap, Grid_GetCellByCol(m(kita_bojung_gr), QStringLiteral("골재치수"), 1),
                         Grid_GetCellByCol(m(kita_bojung_gr), QStringLiteral("슬럼프"), 1));
    // At least one data row remains: without proposals the count is the caption rows plus one
    // blank row.
    in.setRowCount(in.fixedRows() + std::max<qsizetype>(1, rows.size()));
    for (int r = in.fixedRows(); r < in.rowCount(); ++r) {
        in.clearRow(r);
        // Past the end of the proposals an empty row is returned, which fills the remaining blank
        // line.
        const KitaRow k = rows.value(r - in.fixedRows());
        Grid_SetCellByCol(in, QStringLiteral("BEAHAPBI"), r, k.beahapbi);
        Grid_SetCellByCol(in, QStringLiteral("A_VALUE"), r, k.a);
        Grid_SetCellByCol(in, QStringLiteral("B_VALUE"), r, k.b);
        // New rows come without locks, so those of the first caption row are carried down to them
        // column by column.
        for (int c = 0; c < in.colCount(); ++c)
            in.setReadOnly(c, r, in.isReadOnly(c, 0));
        // Marks the proposed rows for the next save; a blank filler row is not sent.
        if (!k.beahapbi.isEmpty())
            in.setChangedMark(r, true);
    }
}

// Calculates the rows of the other-work tab. Without saving, the results stay in the grid and the
// reasons for rows that failed are shown; with saving, the derived values also go into the base
// data and the pages are stored together.
void TFQCG_0001_01::Kita_CalcClick(bool saveBase)
{
    commitEdits();
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    const MixSnapshot snap =
        Mix_TakeSnapshot(MixGrids{&m(in_a_gr), &m(st_kijun_ilban_gr), &m(st_kijun_sa_w_b_gr), &m(st_kijun_slump_gr),
                                  &m(st_kijun_chisu_gr), &m(st_kijun_Kejur_gr), &m(st_kijun_kangdo_gr),
                                  &m(item_kijun_gr), &m(cfg_kibon_cfg_gr), &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                         Kind);
    // A copy is prepared, so this calculation leaves the settings used by the other tabs as they
    // are.
    KesanSettings set = m_set;
    Kesan_Prepare(snap, set);
    const KitaGridRun run = Kita_CalcGrid(snap, set, m(kita_in_gr), m(kita_bojung_gr), saveBase, &m(st_kijun_kangdo_gr),
                                          &m(st_kijun_sa_w_b_gr));
    // One line for each row that gives a reason, led by its mix code, so that several can be shown
    // in one box.
    QStringList reasons;
    for (const KitaRow& k : run.rows)
        if (!k.reason.isEmpty())
            reasons << k.beahapbi + QStringLiteral(" : ") + k.reason;
    if (!saveBase) {
        if (!reasons.isEmpty())
            MessageBox::show(this, reasons.join(u'\n'), QStringLiteral("알림"));
        return;
    }
    // The derived values stand in the base-data grids: the base-data page and this tab are saved, in one write.
    QList<int> pages;
    // The base-data page takes part when values were really written into it; this tab is saved in
    // any case.
    if (run.written > 0)
        pages << int(savedSheets().indexOf(st_kijun_AdvTabSheet));
    pages << int(savedSheets().indexOf(kita_AdvTabSheet));
    // The success text comes first and only after a save that went through; the reasons follow it
    // in the same box.
    if (savePages(pages) && run.written > 0)
        reasons.prepend(Kita_SavedMessage());
    if (!reasons.isEmpty())
        MessageBox::show(this, reasons.join(u'\n'), QStringLiteral("알림"));
}

// ---- copy and paste of a design

void TFQCG_0001_01::CopyMenuItemClick()
{
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    // The tooltip of the paste action holds the key of the copied design; the copy therefore
    // survives a change of selection but not the closing of the form.
    PasteMenuItem->setToolTip(key);
    PasteMenuItem->setEnabled(true);
}

// Replaces the open design by the copied one. The target is left properly first; then pasteDesign
// does the work, and the target is loaded again whatever the outcome, so the tabs end up showing
// what is stored.
void TFQCG_0001_01::PasteMenuItemClick()
{
    const QString source = PasteMenuItem->toolTip();
    QcGridModel& list = m(in_b_gr);
    int sourceRow = -1;
    // The list may have been searched anew since the copy, so the source is looked up by key and
    // may be missing.
    for (int r = 1; r < list.rowCount() && !source.isEmpty(); ++r)
        if (Grid_GetCellByCol(list, QStringLiteral("IN_CD"), r).trimmed() == source) {
            sourceRow = r;
            break;
        }
    if (sourceRow < 0) {
        MessageBox::show(this, QStringLiteral("복사할 원본자료가 없습니다."));
        return;
    }
    const QString target = currentKey();
    if (target.isEmpty())
        return;
    commitEdits();
    if (!leaveRecord())
        return;
    // The target's list row takes the source's header values; kept to be put back when the paste does not happen.
    const int targetRow = currentListRow();
    QStringList rowBefore;
    for (int c = 0; c < list.colCount(); ++c)
        rowBefore << list.cellText(c, targetRow);
    QString log, failure;
    bool pasted = false;
    // The flag stays false unless pasteDesign reports a stored result, so a run broken off midway
    // is treated as not pasted.
    guarded([&] { pasted = pasteDesign(source, sourceRow, target, log, failure); });
    if (!pasted) {
        m_loading = true;
        for (int c = 0; c < list.colCount(); ++c)
            list.setCellText(c, targetRow, rowBefore.value(c));
        m_loading = false;
    }
    // The target shows what it stores: the pasted design, or what it held before.
    Data_Detail_Load(targetRow, QStringLiteral("전체"));
    if (!pasted) {
        // An empty failure text means the user closed the dialog or has already answered a
        // question, so nothing more is said.
        if (!failure.isEmpty())
            MessageBox::show(this, failure, QStringLiteral("알림"));
        return;
    }
    MessageBox::show(this, QStringLiteral("복사가 완료되었습니다."));
    if (!log.isEmpty())
        MessageBox::show(this, QStringLiteral("동일한 일련번호가 있어서 \r다음같이 변경되었습니다.\r") + log);
}

// Loads the source into the tabs of the target, lets the user set the numbers of the rows,
// resolves clashes with stored numbers and stores the whole under the target's key. It returns
// true only for a successful store; the caller undoes what is seen on screen.
bool TFQCG_0001_01::pasteDesign(const QString& source, int sourceRow, const QString& target, QString& log,
                                QString& failure)
{
    QcGridModel& list = m(in_b_gr);
    const int targetRow = currentListRow();
    // Read from the header before the source's values are copied over the list row and the header.
    const QString targetNo = Grid_GetNamed(m(in_a_gr), QStringLiteral("SERKE_NO"));
    // Until it is stored the source shows in the target's pages; the caller reads the target again after.
    const QScopedValueRollback foreign(m_foreignPages, true);
    m_loading = true;
    // Options come first, because the tables loaded after them take their number formats from
    // m_set.
    CfgKijun_Load(source);
    KibonKijun_Load(source);
    ItemKijun_Load(source);
    Table_Load(source);
    m_loading = false;
    // The source's trial records are loaded too, since their grids are handed to the store further
    // down.
    SihumList_Load(source);
    QcGridModel& t = m(sb_table_in_gr);
    QList<CopyRow> rows;
    for (int r = 1; r < t.rowCount(); ++r)
        rows.append({Grid_GetCellByCol(t, QStringLiteral("I_NO"), r),
                     Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), r),
                     Grid_GetCellByCol(t, QStringLiteral("BEAHAPBI"), r)});
    TFQCG_0001_01_SERKENOCOPY dlg(db(), this);
    dlg.Dept = MyBuMunCode;
    dlg.Site = MySubsiteCd;
    dlg.Product = MyProductCd;
    dlg.SerkeNo = targetNo;
    dlg.setRows(rows);
    if (ExecDialog(&dlg) != 1)
        return false; // nothing written; the caller shows the target again

    m_loading = true;
    // The key and the design number stay those of the target; the remaining columns of the list
    // row take the source's values.
    const QSet<QString> kept{QStringLiteral("IN_CD"), QStringLiteral("설계번호"), QStringLiteral("SERKE_NO"),
                             QStringLiteral("SERKE_NO2")};
    for (int c = 0; c < list.colCount(); ++c)
        if (!kept.contains(list.columnHeaders().value(c)))
            list.setCellText(c, targetRow, list.cellText(c, sourceRow));
    // The header grid is filled from the mixed list row, so it shows the source's data under the
    // target's number.
    Header_FromListRow(m(in_a_gr), list, targetRow);
    m_loading = false;
    applyMaterialColumns();
    // The dialog returns the rows in the order they were given, so grid row r takes entry r - 1.
    const QList<CopyRow> copies = dlg.copyRows();
    for (int r = 1; r < t.rowCount(); ++r) {
        const CopyRow c = copies.value(r - 1);
        Grid_SetCellByCol(t, QStringLiteral("I_NO"), r, c.iNo);
        Grid_SetCellByCol(t, QStringLiteral("SERKE_CD"), r, c.code);
        Grid_SetCellByCol(t, QStringLiteral("BEAHAPBI"), r, c.beahapbi);
    }
    // Rows whose serial number or design code the target's number already stores take the next numbers after
    // the highest stored ones (compared as numbers), skipping every number stored or kept by a pasted row.
    const qcdb::RowSet stored = SerkeNoCopy_Stored(db(), MyBuMunCode, MySubsiteCd, MyProductCd, targetNo);
    // Two kinds of sets: the stored ones tell whether a row clashes, the taken ones which numbers
    // can no longer be given out. The taken sets grow while numbers are assigned, the stored ones
    // do not.
    QSet<int> storedNo, takenNo, takenCode;
    QSet<QString> storedCode;
    int nextNo = 0, nextCode = 0;
    for (int i = 0; i < stored.size(); ++i) {
        const int no = StrToIntSafe(stored.text(i, "I_NO").trimmed());
        const QString code = stored.text(i, "SERKE_CD").trimmed();
        storedNo.insert(no);
        storedCode.insert(code);
        takenNo.insert(no);
        takenCode.insert(StrToIntSafe(code));
        // The counters start at the highest stored numbers; the first number given out is one
        // above.
        nextNo = std::max(nextNo, no);
        nextCode = std::max(nextCode, StrToIntSafe(code));
    }
    // A clash in either the serial number or the design code is enough, and the row then gets a
    // new value for both. With nothing stored under this number there can be no clash.
    auto repeats = [&](int r) {
        return !stored.isEmpty() &&
               (storedNo.contains(StrToIntSafe(Grid_GetCellByCol(t, QStringLiteral("I_NO"), r).trimmed())) ||
                storedCode.contains(Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), r).trimmed()));
    };
    // A first pass reserves the numbers of the rows that keep theirs. Done in one pass, a row
    // could be given a number that a later row still holds.
    for (int r = 1; r < t.rowCount(); ++r)
        if (!repeats(r)) {
            takenNo.insert(StrToIntSafe(Grid_GetCellByCol(t, QStringLiteral("I_NO"), r).trimmed()));
            takenCode.insert(StrToIntSafe(Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), r).trimmed()));
        }
    for (int r = 1; r < t.rowCount(); ++r) {
        // Blank lines get no numbers and are not marked for storing.
        if (Grid_GetCellByCol(t, QStringLiteral("BEAHAPBI"), r).trimmed().isEmpty() &&
            Grid_GetCellByCol(t, QStringLiteral("I_NO"), r).trimmed().isEmpty())
            continue;
        // With 1, 2 and 3 stored and rows 2 and 4 pasted, 4 is reserved by the first pass. The row
        // with 2 then goes from 3 over the taken 4 to 5, and the log gets "2->5".
        if (repeats(r)) {
            do
                ++nextNo;
            while (takenNo.contains(nextNo));
            do
                ++nextCode;
            while (takenCode.contains(nextCode));
            takenNo.insert(nextNo);
            takenCode.insert(nextCode);
            log += Grid_GetCellByCol(t, QStringLiteral("I_NO"), r).trimmed() + QStringLiteral("->") +
                   QString::number(nextNo) + QStringLiteral("\r");
            Grid_SetCellByCol(t, QStringLiteral("I_NO"), r, QString::number(nextNo));
            Grid_SetCellByCol(t, QStringLiteral("SERKE_CD"), r, QString::number(nextCode));
        }
        // The reference to a trial record belongs to the source's row and is not taken over. The
        // mark makes the store send the row.
        Grid_SetCellByCol(t, QStringLiteral("T_IN_CD"), r, QString());
        t.setChangedMark(r, true);
    }
    // The calculation table still shows the target's old rows, which must not be stored along with
    // the pasted design.
    QcGridModel& kesan = m(sb_kesan_tbl_gr);
    for (int r = kesan.fixedRows(); r < kesan.rowCount(); ++r)
        kesan.clearRow(r);

    // The paste is stored whole or not at all.
    const MixSaveContext c = saveContext(target);
    PastedTrials trials;
    // Trial records go along when the trial tab exists; otherwise a null pointer tells the store
    // that there are none.
    if (Sihum) {
        trials.grids = Sihum->grids();
        // The source's key stays with the trial data, while the context c carries the target's.
        // The store needs both to copy records from one design to the other.
        trials.source.key = {MyBuMunCode, MySubsiteCd, MyProductCd, source};
        trials.source.sibang = specified();
        trials.source.bkangdoGb = Grid_GetNamed(m(in_a_gr), QStringLiteral("BKANGDO_GB"));
        trials.source.wcGb = Grid_GetNamed(m(in_a_gr), QStringLiteral("WC_GB"));
        trials.source.kkangdo = Grid_GetNamed(m(in_a_gr), QStringLiteral("KKANGDO"));
        trials.source.options = Mix_TakeSnapshot(MixGrids{&m(in_a_gr), nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, &m(item_kijun_gr), &m(cfg_kibon_cfg_gr),
                                                          &m(cfg_Chamgo_cfg_gr), &m(CFG_Sosu_cfg_gr)},
                                                 Kind)
                                    .options;
        trials.progCd = RegProgCd;
    }
    const QString no = Grid_GetNamed(m(in_a_gr), QStringLiteral("설계번호")).trimmed();
    // The same test as in saveDesignPage: "-" is what two empty halves look like after trimming.
    if (no.isEmpty() || no == u"-") {
        failure = QStringLiteral("설계번호를 입력하세요");
        return false;
    }
    // Stored over the open design: compared first with what was read of it, as its save is. Stopped, the question
    // was answered and the caller shows the design as stored.
    const std::optional<SaveResult> r = checkedWrite(
        false, [&] { return storePastedDesign(db(), pageGrids(), c, Sihum ? &trials : nullptr, XmlPath); });
    // The failure text stays empty here, so the caller adds no second message.
    if (!r)
        return false;
    failure = saveResult::text(*r);
    return r->ok();
}

// The prints of the mix-design form's tabs and the tools of its mix table.

namespace {

const QString kPrnDataGrid = QStringLiteral("MyPrnDataGrid");

// The approval box of a blank form is shown only when the site asks for it.
void blankApprovalBox(Report& report, qcdb::QcDatabase& db, const QString& buMun, const QString& site)
{
    const QString box = SiteConfig_GetOn(db, buMun, site, QStringLiteral("0000000260"), QString(), QString());
    // The box is shown for the answer Y alone; another or a missing setting hides it. A template
    // without the box is left as it is.
    if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
        k->visible = box == u"Y";
}

} // namespace

// Enables and connects the print and search buttons, and links the report to the grids of the
// form. The buttons are found by object name and used without a test, so each name listed must
// have been built by buildUi.
void TFQCG_0001_01::wirePrints()
{
    const std::pair<const char*, void (TFQCG_0001_01::*)()> handlers[] = {
        {"SpeedButton34", &TFQCG_0001_01::SpeedButton34Click},
        {"SpeedButton10", &TFQCG_0001_01::SpeedButton10Click},
        {"SpeedButton11", &TFQCG_0001_01::SpeedButton11Click},
        {"SpeedButton12", &TFQCG_0001_01::SpeedButton12Click},
        {"SpeedButton13", &TFQCG_0001_01::SpeedButton13Click},
        {"Button1", &TFQCG_0001_01::Button1Click},
        {"Button2", &TFQCG_0001_01::Button2Click},
        {"Button4", &TFQCG_0001_01::Button4Click}};
    for (const auto& [name, handler] : handlers) {
        auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name));
        b->setEnabled(true);
        connect(b, &QAbstractButton::clicked, this, handler);
    }
    // The data set asks for a grid by name when it needs one, so it finds the grids as they are at
    // print time. One name is reserved for the temporary rows of a mix-table print; an unknown
    // name gives null.
    frxUserDataSet1_QCG_0001 = std::make_shared<MixTableDataSet>([this](const QString& name) -> const QcGridModel* {
        if (name == kPrnDataGrid)
            return m_prnDataGrid;
        auto* g = findChild<QcGrid*>(name);
        return g ? g->model() : nullptr;
    });
    frxReport1->addDataSet(frxUserDataSet1_QCG_0001);
    // Kept as a replaceable function, so the file name can be supplied without opening a dialog.
    SaveDialog1 = [this] { return formDialogs::chooseCsvFile(this); };
}

// Empties the shared report and loads a template into it. It has to come before any text is filled
// in, because what was filled earlier is gone after it.
bool TFQCG_0001_01::printTemplate(const QString& file)
{
    Report& r = *frxReport1;
    r.clear();
    // Clearing may have dropped the data set; it is added again before the template, which refers
    // to it by name, is loaded.
    if (!r.dataSet(MixTableDataSet_Name()))
        r.addDataSet(frxUserDataSet1_QCG_0001);
    if (r.loadFromFile(ReportPath + file))
        return true;
    MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + file);
    return false;
}

// The last step of a print: settings and labels are applied first, then pages left from an earlier
// print are dropped and new ones prepared, as prepared pages no longer follow changes to the
// template.
void TFQCG_0001_01::printShow(const QString& title, bool wbLabels)
{
    Report& r = *frxReport1;
    Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, title);
    if (wbLabels)
        Report_WBLabels(r, Grid_GetNamed(m(cfg_kibon_cfg_gr), QStringLiteral("WBWC표시")));
    r.clearPrepared();
    r.prepare();
    ShowPreview(r, this);
}

void TFQCG_0001_01::optionsFill(bool labelsOnly)
{
    // Ties each group of print fields to its grid and to the box that carries the title on screen.
    const std::tuple<const char*, QcGrid*, const char*> grids[] = {
        {"Option1", cfg_kibon_cfg_gr, "cfg_kibon_cfg_AdvTabSheet"},
        {"Option2", cfg_Chamgo_cfg_gr, "cfg_Chamgo_cfg_AdvTabSheet"},
        {"Option3", CFG_Sosu_cfg_gr, "CFG_Sosu_cfg_AdvTabSheet"}};
    for (const auto& [prefix, grid, sheetName] : grids) {
        // The caption of the grid's sheet is the text of its title bar.
        const auto* sheet = findChild<QWidget*>(QString::fromLatin1(sheetName));
        const auto* label = sheet ? sheet->findChild<QLabel*>() : nullptr;
        // The heading is taken from the screen, so the mode-dependent caption is printed as shown;
        // without a label the heading is empty.
        OptionsPrint_Fill(*frxReport1, QString::fromLatin1(prefix), m(grid), label ? label->text() : QString(),
                          labelsOnly);
    }
}

// ---- prints

void TFQCG_0001_01::SpeedButton34Click()
{
    guarded([this] {
        commitEdits();
        const QcGridModel& table = m(sb_table_in_gr);
        TFQCG_0001_01_TABLE_DEL range(this);
        // The first and last serial numbers of the table are offered, so confirming without typing
        // prints the whole table.
        const auto [first, last] = MixTable_SerialRange(table);
        range.Start_Edit->setText(first);
        range.End_Edit->setText(last);
        range.BitBtn1->hide();
        range.BitBtn2->setText(QStringLiteral("출력"));
        const int result = ExecDialog(&range);
        // Both the value 2 and a closed dialog mean that nothing is printed.
        if (result == 2 || result == QDialog::Rejected)
            return;
        // The rows of the chosen range are copied into a model of their own, so the print does not
        // disturb the table on screen.
        QcGridModel rows;
        rows.setObjectName(kPrnDataGrid);
        MixTable_PrintRows(table, StrToFloatSafe(range.Start_Edit->text()), StrToFloatSafe(range.End_Edit->text()),
                           rows);
        // The data set reaches the local model through this pointer. The guard clears it when the
        // block is left, by whatever way, because the model ceases to exist there.
        m_prnDataGrid = &rows;
        auto release = qScopeGuard([this] { m_prnDataGrid = nullptr; });
        // The description names the grid to print and the count says how many rows it has; both
        // must be set before the report is prepared.
        frxUserDataSet1_QCG_0001->description = kPrnDataGrid;
        frxUserDataSet1_QCG_0001->rangeEndCount = rows.rowCount();
        int used = 0;
        // The number of columns in use decides which template is loaded, so the columns are
        // determined first.
        const QList<ReportColumn> printed = MixTable_PrintedColumns(table, &used);
        if (!printTemplate(MixTablePrint_File(Kind, used)))
            return;
        MixPrint_Header(*frxReport1, m(sb_table_a_gr));
        MixTablePrint_Slots(*frxReport1, printed);
        printShow(MixTablePrint_Title(), true);
    });
}

// The common path of the tab prints: template, summary header, the fields of the tab, preview. The
// fill step runs after the template is loaded, because loading empties the report.
void TFQCG_0001_01::tabPrint(const QString& file, QcGrid* summary, const std::function<void()>& fill,
                             const QString& title, bool wbLabels)
{
    guarded([&] {
        commitEdits();
        if (!printTemplate(file))
            return;
        MixPrint_Header(*frxReport1, m(summary));
        fill();
        printShow(title, wbLabels);
    });
}

void TFQCG_0001_01::SpeedButton10Click()
{
    tabPrint(
        BaseDataPrint_File(), st_kijun_a_gr,
        [this] {
            // The six grids are passed in the order in which the tab shows them.
            BaseDataPrint_Fill(*frxReport1, {m(st_kijun_ilban_gr), m(st_kijun_sa_w_b_gr), m(st_kijun_slump_gr),
                                             m(st_kijun_chisu_gr), m(st_kijun_Kejur_gr), m(st_kijun_kangdo_gr)});
        },
        TabPrint_Title(Kind, QStringLiteral("기본자료")), true);
}

void TFQCG_0001_01::SpeedButton11Click()
{
    tabPrint(
        ItemKijunPrint_File(), item_kijun_a_gr, [this] { ItemKijunPrint_Fill(*frxReport1, m(item_kijun_gr)); },
        TabPrint_Title(Kind, QStringLiteral("사용자재기준")), true);
}

void TFQCG_0001_01::SpeedButton12Click()
{
    // The options print without the W/B wording.
    tabPrint(
        OptionsPrint_File(), cfg_a_gr, [this] { optionsFill(false); }, TabPrint_Title(Kind, QStringLiteral("설계옵션")),
        false);
}

// Prints the form of the current tab without data. Each tab chooses its template and title; the
// other-work tab has no form and leaves here.
void TFQCG_0001_01::printBlankForms()
{
    guarded([this] {
        QWidget* sheet = Menu_AdvPageControl->currentWidget();
        QString file, title;
        if (sheet == in_AdvTabSheet) {
            file = KesanReport_File();
            title = KesanReport_Layout();
        } else if (sheet == st_kijun_AdvTabSheet) {
            file = BaseDataPrint_File();
            title = TabPrint_Title(Kind, QStringLiteral("기본자료"));
        } else if (sheet == item_kijun_AdvTabSheet) {
            file = ItemKijunPrint_File();
            title = TabPrint_Title(Kind, QStringLiteral("사용자재기준"));
        } else if (sheet == Chamgo_AdvTabSheet) {
            file = QStringLiteral("레미콘시험배합설계.fr3");
            title = QStringLiteral("레미콘시험배합설계");
        } else if (sheet == sb_table_AdvTabSheet) {
            // The column count 0 is passed, as a blank table has no columns in use.
            file = MixTablePrint_File(Kind, 0);
            title = TabPrint_Title(Kind, QStringLiteral("배합표"));
        } else if (sheet == cfg_AdvTabSheet) {
            file = OptionsPrint_File();
            title = TabPrint_Title(Kind, QStringLiteral("설계옵션"));
        } else {
            return;
        }
        if (!printTemplate(file))
            return;
        Report& r = *frxReport1;
        if (sheet == sb_table_AdvTabSheet) {
            // A landscape template is turned upright for the blank form: the paper sides change
            // places, for example 297 by 210 into 210 by 297, together with the flag.
            if (r.pageCount() > 0 && r.page(0)->landscape) {
                ReportPage* p = r.page(0);
                std::swap(p->paperWidth, p->paperHeight);
                p->landscape = false;
            }
            frxUserDataSet1_QCG_0001->description = QStringLiteral("sb_table_in_gr");
            // No data rows are printed. The data set still gets an existing grid name, because a
            // mix-table print leaves it pointing to its temporary grid.
            frxUserDataSet1_QCG_0001->rangeEndCount = 0;
        } else if (sheet == cfg_AdvTabSheet) {
            // The labels are filled in and the option values left out.
            optionsFill(true);
        }
        blankApprovalBox(r, db(), MyBuMunCode, MySubsiteCd);
        printShow(title, false);
    });
}

// ---- tools of the mix table

void TFQCG_0001_01::SpeedButton13Click()
{
    // An empty name means that the user cancelled the file dialog.
    const QString file = SaveDialog1 ? SaveDialog1() : QString();
    if (file.isEmpty())
        return;
    commitEdits();
    const QcGridModel& table = m(sb_table_in_gr);
    // The row numbers and the check boxes are the screen's, not the table's.
    QList<int> leaveOut{0};
    // Columns are looked up by caption name, and the send column is missing in specified mode; a
    // column not found adds nothing to the list.
    for (const char* box : {"삭제", "전송"})
        if (const int c = Grid_ColByName(table, QString::fromUtf8(box)); c >= 0)
            leaveOut << c;
    QString error;
    if (!Grid_SaveToCsv(table, file, leaveOut, &error))
        MessageBox::info(this, error);
}

void TFQCG_0001_01::Button1Click()
{
    QcGridModel& table = m(sb_table_in_gr);
    // The serial number must match as a whole: searching 1 does not stop at 10.
    const int row = Grid_FindRow(table, QStringLiteral("I_NO"), Serch_Edt->text(), QStringLiteral("일치"));
    if (row < 0) {
        MessageBox::info(this, QStringLiteral("찾으려면 일련No가 없습니다."));
        return;
    }
    table.setCurrentRow(row);
}

void TFQCG_0001_01::Button2Click()
{
    guarded([this] {
        const QString code =
            MixTable_PickSameMix(this, MixTable_Duplicates(db(), MyBuMunCode, MySubsiteCd, MyProductCd, currentKey()));
        // An empty code means that nothing was picked from the list of equal mixes.
        if (code.isEmpty())
            return;
        QcGridModel& table = m(sb_table_in_gr);
        const int c = Grid_ColByName(table, QStringLiteral("SERKE_CD"));
        // The list names a mix by its design code, so the cursor goes to the first row with that
        // code; without one it stays where it is.
        for (int r = table.fixedRows(); r < table.rowCount(); ++r)
            if (table.cellText(c, r) == code) {
                table.setCurrentRow(r);
                return;
            }
    });
}

// Ticks the delete boxes of a range of serial numbers, for use with the delete button. Ticks set
// before stay, so several ranges can be added one after another.
void TFQCG_0001_01::Button4Click()
{
    QcGridModel& table = m(sb_table_in_gr);
    const int cNo = Grid_ColByName(table, QStringLiteral("I_NO"));
    TFQCG_0001_01_TABLE_DEL range(this);
    const QString current = table.cellText(cNo, table.currentRow());
    // Both ends start with the serial number of the current row, so a single mix is chosen by just
    // confirming.
    range.Start_Edit->setText(current);
    range.End_Edit->setText(current);
    range.BitBtn1->setText(QStringLiteral("선택"));
    range.BitBtn2->hide();
    if (ExecDialog(&range) != 1)
        return;
    const double start = StrToFloatSafe(range.Start_Edit->text()), end = StrToFloatSafe(range.End_Edit->text());
    const int cDel = Grid_ColByName(table, QStringLiteral("삭제"));
    for (int r = table.fixedRows(); r < table.rowCount(); ++r) {
        const QString no = table.cellText(cNo, r).trimmed();
        // A blank serial number would read as 0 and fall into a range starting at 0, so such rows
        // are passed over.
        if (no.isEmpty())
            continue;
        const double v = StrToFloatSafe(no);
        // Both ends belong to the range and are compared as numbers: 3 to 12 includes 10, which a
        // text comparison would not.
        if (v >= start && v <= end)
            table.setChecked(cDel, r, true);
    }
}
