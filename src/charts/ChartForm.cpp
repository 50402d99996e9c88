/*
 * Builds the window the chart forms share and runs it: tool bar, period and condition grids,
 * subgroup list, remarks page, and a calendar that stays hidden until a date cell opens it. A load
 * fills the list through the derived form's Data_Load, the engine run turns list and conditions
 * into a ChartResult, and chartResultWrite puts that back into the same grids. The control-chart
 * print then takes its limits and points from the grids, so a run has to come before it. The grids
 * are laid out only at the first show, because that step calls virtual methods of the derived
 * form. Handlers that read typed cells commit the open edit first.
 */
#include "charts/ChartForm.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordForm.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace charts;

std::function<void(Report&, QWidget*)> ChartForm::ShowPreview = [](Report& report, QWidget* parent) {
    RecordForm::ShowPreview(report, parent);
};

namespace {

// A grid of named cells as fields: each with the label cell left of it fixed; the cells' editors are the grid's own
// (layOutNamed), only a date's mask is said again beside its calendar button.
GridLayout namedCellsLayout(const QString& grid, const QList<NamedCell>& cells)
{
    // The flags hold for the whole grid. Within a field only the read-only state, the lookup
    // colour and the date mask depend on the cell's declaration.
    GridLayout l;
    l.grid = grid;
    l.labelsFixed = true;
    l.currentOverGrey = true;
    for (const NamedCell& c : cells) {
        FieldLayout f = recordLayout::headerField(c.name, c.col, c.row, c.label, FieldStore::Shown);
        f.readOnly = c.readOnly;
        if (c.yellow)
            f.colour = FieldColour::Lookup;
        if (c.kind == CellKind::Date)
            f.mask = QStringLiteral("####-##-##");
        l.fields << f;
    }
    return l;
}

// These must match the names in the form's period declaration: wireGrid compares against them to
// choose the calendar, and firstShown reads the start date by name.
const QString kStart = QStringLiteral("START_DT");
const QString kEnd = QStringLiteral("END_DT");

// Buttons are appended to the bar, so the order of the calls is their order from left to right.
QToolButton* toolButton(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(72);
    bar->addWidget(b);
    return b;
}

} // namespace

// The argument is moved into m_def, so the body and buildUi read m_def and never def. No virtual
// hook may be called from here, as the derived form does not exist yet; firstShown makes those
// calls.
ChartForm::ChartForm(ChartFormDef def, QWidget* parent) : TFmProgram(parent), m_def(std::move(def))
{
    setObjectName(m_def.objectName);
    setWindowTitle(m_def.caption);
    buildUi();
}

ChartForm::~ChartForm() = default;

QcGridModel& ChartForm::t() const
{
    return *in_t_gr->model();
}
QcGridModel& ChartForm::a() const
{
    return *in_a_gr->model();
}
QcGridModel& ChartForm::b() const
{
    return *in_b_gr->model();
}
// Null for a form without histogram prints. The pointer is handed to chartResultWrite as it is,
// while the other three grids always exist and are returned by reference.
QcGridModel* ChartForm::histo() const
{
    return Histo_gr ? Histo_gr->model() : nullptr;
}

void ChartForm::buildUi()
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    col->addLayout(bar);
    SpeedButton2 = toolButton(this, bar, "SpeedButton2", QStringLiteral("자료불러오기"));
    SpeedButton38 = toolButton(this, bar, "SpeedButton38", QStringLiteral("재계산"));
    SpeedButton3 = toolButton(this, bar, "SpeedButton3", QStringLiteral("관리도"));
    // Both buttons are made together or not at all, so later code tests SpeedButton4 alone and may
    // then use SpeedButton5.
    if (m_def.histogramPrints) {
        SpeedButton4 = toolButton(this, bar, "SpeedButton4", QStringLiteral("히스토그램"));
        SpeedButton5 = toolButton(this, bar, "SpeedButton5", QStringLiteral("공정능력지수"));
    }
    SpeedButton42 = toolButton(this, bar, "SpeedButton42", QStringLiteral("출력"));
    bar->addStretch(1);
    SpeedButton24 = toolButton(this, bar, "SpeedButton24", QStringLiteral("닫기"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    BinPrint = PopupMenu1->addAction(QStringLiteral("빈양식"));
    BinPrint->setObjectName(QStringLiteral("BinPrint"));
    BinPrint->setShortcut(QKeySequence(Qt::Key_F5));
    // The action is added to the form as well as to the menu, so that F5 works while the menu is
    // closed.
    addAction(BinPrint);
    SpeedButton42->setMenu(PopupMenu1);
    // The button keeps two parts: a click on its face prints the list, and the arrow beside it
    // opens the menu with the blank form.
    SpeedButton42->setPopupMode(QToolButton::MenuButtonPopup);

    in_t_gr = new QcGrid(QStringLiteral("in_t_gr"), this);
    col->addWidget(in_t_gr);
    col->addWidget(formParts::sectionTab(QStringLiteral("TabSet1"), m_def.conditionTab, this));
    in_a_gr = new QcGrid(QStringLiteral("in_a_gr"), this);
    col->addWidget(in_a_gr);

    QWidget* dataPage = nullptr;
    QWidget* remarksPage = nullptr;
    QList<QVBoxLayout*> pages;
    // The call fills dataPage, remarksPage and pages through the pointers it is given, so it must
    // run before anything is parented to or laid out on those pages. Index 0 is the data page and
    // index 1 the remarks page.
    PageControl1 = formParts::pageControl(this, QStringLiteral("PageControl1"),
                                          {{&dataPage, QStringLiteral("TabSheet1"), m_def.dataTab},
                                           {&remarksPage, QStringLiteral("TabSheet2"), QStringLiteral("특기사항")}},
                                          &pages);
    col->addWidget(PageControl1, 1);
    auto* dataBar = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("자료삭제"), dataPage);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    dataBar->addWidget(BitBtn1);
    dataBar->addStretch(1);
    pages[0]->addLayout(dataBar);
    in_b_gr = new QcGrid(QStringLiteral("in_b_gr"), dataPage);
    pages[0]->addWidget(in_b_gr, 1);
    Remark_Sp_Memo = formParts::remarks(pages[1], QStringLiteral("Remark_Sp_Memo"), m_def.remarksNote);

    if (m_def.histogramPrints) {
        // Parented to the form for ownership but put in no layout: it is a hidden table for the
        // run's result, not something the user sees.
        Histo_gr = new QcGrid(QStringLiteral("Histo_gr"), this);
        Histo_gr->hide();
    }
    CpMemo = new QPlainTextEdit(this);
    CpMemo->setObjectName(QStringLiteral("CpMemo"));
    CpMemo->hide();
    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);
    PCalendar1->hide();

    connect(SpeedButton2, &QToolButton::clicked, this, &ChartForm::SpeedButton2Click);
    connect(SpeedButton38, &QToolButton::clicked, this, &ChartForm::SpeedButton38Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &ChartForm::SpeedButton3Click);
    if (SpeedButton4) {
        connect(SpeedButton4, &QToolButton::clicked, this, &ChartForm::SpeedButton4Click);
        connect(SpeedButton5, &QToolButton::clicked, this, &ChartForm::SpeedButton5Click);
    }
    connect(SpeedButton42, &QToolButton::clicked, this, &ChartForm::SpeedButton42Click);
    connect(SpeedButton24, &QToolButton::clicked, this, &QWidget::close);
    connect(BinPrint, &QAction::triggered, this, &ChartForm::BinPrintClick);
    connect(BitBtn1, &QPushButton::clicked, this, &ChartForm::BitBtn1Click);
    // The flag marks the period grid, whose start and end cells open the calendar. The condition
    // grid also gets the handlers for choices and edits.
    wireGrid(in_t_gr, true);
    wireGrid(in_a_gr, false);
    // The list is never typed into: its cells are grey, the current one aqua.
    auto list = std::make_shared<GridLayout>();
    list->grid = in_b_gr->objectName();
    list->kind = GridKind::Rows;
    list->otherCells = FieldColour::Computed;
    list->currentOverGrey = true;
    list->spaceOpensLookup = false;
    FieldBehaviour::install(in_b_gr, *list, this, list);
}

// Both upper grids are wired here; the period flag picks the declared cells and the handlers.
// Cells are told apart by the name tagged at their position, so moving a cell in the declaration
// needs no change here.
void ChartForm::wireGrid(QcGrid* grid, bool period)
{
    // A caption is the cell left of a named cell; a named cell is yellow when chosen from a list or a picker, grey
    // while read-only, the current cell aqua over either. Space opens the cell's list or button.
    auto layout = std::make_shared<GridLayout>(
        namedCellsLayout(grid->objectName(), period ? m_def.grids.period : m_def.grids.condition));
    FieldBehaviour::install(grid, *layout, this, layout);
    // No blank is typed into any cell (the layout drops it in looked-up cells only).
    grid->keyPress.add([](QChar& ch) {
        if (ch == QLatin1Char(' '))
            ch = QChar();
    });
    // The name is looked up at the moment of the click. Start and end share one calendar, opened
    // on the clicked cell; any other button goes to the derived form under guarded, since a lookup
    // there may throw.
    connect(grid, &QcGrid::ellipsisClicked, this, [this, grid, period](int c, int r) {
        const QString name = CellTag_NameAt(*grid->model(), c, r);
        if (period && (name == kStart || name == kEnd))
            PCalendar1->openAt(grid, c, r);
        else
            guarded([&] { cellButton(name, c, r); });
    });
    if (!period) {
        // The order matters: the chosen text is written to the model first, because ReadOnly_Apply
        // reads the grid, and the derived form is told last, when both the value and the read-only
        // state are settled.
        connect(grid, &QcGrid::comboChanged, this, [this, grid](int c, int r, int, const QString& text) {
            grid->model()->setCellText(c, r, text);
            const QString name = CellTag_NameAt(*grid->model(), c, r);
            if (name == QStringLiteral("관리도구분"))
                ReadOnly_Apply();
            conditionChosen(name);
        });
        connect(grid, &QcGrid::cellChanged, this, [this] { conditionEdited(); });
    }
}

// Everything runs in one guarded block, so a step that throws skips those after it, shownFirst
// included. The grids must be laid out before the calendar is marked, because the month comes from
// the start date cell.
void ChartForm::firstShown()
{
    guarded([this] {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        layOutPeriod(t(), m_def.grids, today);
        in_t_gr->fitHeightToRows();
        layOutCondition(a(), m_def.grids);
        in_a_gr->fitHeightToRows();
        layOutList(b(), m_def.grids);
        if (Histo_gr)
            layOutHistogram(*Histo_gr->model());
        // The database is passed as a function, so db() is called when the calendar asks for it
        // and not while the form is being set up.
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); }, markSource());
        // The first seven characters are the month: a start date of 2024-05-17 marks 2024-05.
        PCalendar1->markMonth(Grid_GetNamed(t(), kStart).left(7));
        shownFirst();
    });
}

void ChartForm::ReadOnly_Apply()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    // The same holds for the call in engineRun.
    charts::ReadOnly_Apply(a(), m_def.grids);
}

// Moves the focus to a grid, so that an editor still open hands over its text before the grids are
// read.
void ChartForm::commitEdits()
{
    Form_FocusFirstGrid(this);
}

// loaded starts false and is set only when Data_Load returns, so a load that refuses or throws is
// not followed by a run.
void ChartForm::SpeedButton2Click()
{
    commitEdits();
    bool loaded = false;
    guarded([this, &loaded] { loaded = Data_Load(); });
    if (loaded)
        Kwanrido_Kesan();
}

void ChartForm::SpeedButton38Click()
{
    commitEdits();
    Kwanrido_Kesan();
}

// The run follows only when a row was really removed; otherwise the last result stays as it is.
void ChartForm::BitBtn1Click()
{
    if (removeListRow(b(), b().currentRow(), m_def.grids))
        Kwanrido_Kesan();
}

charts::ChartResult ChartForm::engineRun(const ChartInput& input)
{
    return charts::Kwanrido_Kesan(settings(), input);
}

// The result is kept in m_last before it is written out, since the prints read it later. The
// message comes last, so the grids already show the outcome when the box opens.
void ChartForm::Kwanrido_Kesan()
{
    const ChartSettings s = settings();
    m_last = engineRun(chartInput(a(), b(), m_def.grids));
    chartResultWrite(m_last, a(), b(), histo());
    // The explanation is replaced only when the run got as far as sigma and the form asks for one;
    // in other cases the memo keeps its text.
    if (m_last.sigmaDone && s.explanation)
        CpMemo->setPlainText(m_last.memo.join(QLatin1Char('\n')));
    if (!m_last.message.isEmpty())
        MessageBox::info(this, m_last.message);
}

// The names already reported are compared without regard to case and cleared by runPrint. A
// template lacking X_Label therefore gives one message for a three-page print, not three.
void ChartForm::Report_Find(Report& report, const QString& name, const QString& text)
{
    if (!Report_FindObject(report, name)) {
        if (!m_missing.contains(name, Qt::CaseInsensitive)) {
            m_missing << name;
            MessageBox::info(this, name + QStringLiteral(" 항목이 리포트에 없습니다."));
        }
        return;
    }
    ReportMemo_SetText(report, name, text);
}

// The kind is searched as text, and case counts: a kind written "Xbar-R" gives X(Bar) and R, one
// written "X-Rs" gives X and Rs.
void ChartForm::chartLabels(Report& report, bool graphLabels)
{
    const QString kind = Grid_GetNamed(a(), QStringLiteral("적용관리도"));
    const bool bar = kind.contains(QStringLiteral("bar"));
    const bool rs = kind.contains(QStringLiteral("Rs"));
    Report_Find(report, QStringLiteral("X_Label"), bar ? QStringLiteral("X(Bar)") : QStringLiteral("X"));
    Report_Find(report, QStringLiteral("R_Label"), rs ? QStringLiteral("Rs") : QStringLiteral("R"));
    if (graphLabels) {
        Report_Find(report, QStringLiteral("X_Graph_Label"),
                    bar ? QStringLiteral("X Bar 관리도") : QStringLiteral("X 관리도"));
        Report_Find(report, QStringLiteral("R_Graph_Label"),
                    rs ? QStringLiteral("Rs 관리도") : QStringLiteral("R 관리도"));
    }
}

// Edits are committed before the print reads the grids, and the list of missing names is emptied
// so that each print reports them afresh.
void ChartForm::runPrint(const std::function<void()>& print)
{
    commitEdits();
    m_missing.clear();
    guarded(print);
}

// The limits are taken from the condition grid and not from m_last, so limits typed over the
// calculated ones are the ones drawn.
bool ChartForm::Kwanrido_Print(Report& output, const QString& templateFile, const QString& title,
                               const std::function<void(Report&, int)>& fill, const GraphSettings& graph)
{
    const int rows = subgroupCount(b(), m_def.grids);
    const std::array<double, 3> xLimits = {StrToFloatSafe(Grid_GetNamed(a(), QStringLiteral("X관리도UCL"))),
                                           StrToFloatSafe(Grid_GetNamed(a(), QStringLiteral("X관리도CL"))),
                                           StrToFloatSafe(Grid_GetNamed(a(), QStringLiteral("X관리도LCL")))};
    // The R chart is drawn with two lines, UCL and CL; the third value only fills the array that
    // both charts share.
    const std::array<double, 3> rLimits = {StrToFloatSafe(Grid_GetNamed(a(), QStringLiteral("R관리도UCL"))),
                                           StrToFloatSafe(Grid_GetNamed(a(), QStringLiteral("R관리도CL"))), 0.0};
    // The template is read once; each page starts from a copy of its definition.
    Report layout;
    layout.loadFromFile(ReportPath + templateFile);
    int pageNo = 0;
    // Each entry gives the first subgroup and the count of its page: 85 subgroups at 40 a page
    // make 40, 40 and 5.
    const QVector<ChartPage> pages = chartPages(rows);
    for (const ChartPage& p : pages) {
        ++pageNo;
        // The limits are read once before the loop, so a refusal comes on the first page, before
        // anything has reached output.
        if (xLimits[0] == 0) {
            MessageBox::info(this, QStringLiteral("X관리도UCL 0 입니다. 재계산후 다시 하세요!"));
            return false;
        }
        if (rLimits[0] == 0) {
            MessageBox::info(this, QStringLiteral("R관리도UCL 0 입니다. 재계산후 다시 하세요!"));
            return false;
        }
        // An X chart whose limits coincide has no scale to draw on; the R chart's word says what to check.
        if (xLimits[0] == xLimits[2] || rLimits[0] == rLimits[1]) {
            MessageBox::info(this, QStringLiteral("UCL 과 CL 동일합니다. 수치를 확인후 다시 하세요!"));
            return false;
        }
        Report work;
        for (int i = 0; i < layout.pageCount(); ++i)
            work.addPage(std::unique_ptr<ReportPage>(static_cast<ReportPage*>(layout.page(i)->clone().release())));
        // These belong to the report and not to its pages, so cloning the pages does not bring
        // them along.
        work.script = layout.script;
        work.printerName = layout.printerName;
        // The labels are written after the form's own fill, so they win if both set the same
        // object.
        fill(work, pageNo);
        chartLabels(work, true);
        const auto draw = [&](const QString& picture, const QString& column, const std::array<double, 3>& limits,
                              int lines) {
            // A picture without a valid canvas size is skipped without a message, unlike a missing
            // text object.
            const QSize size = ReportPicture_CanvasSize(work, picture);
            if (!size.isValid())
                return;
            // Only this page's slice of the column is drawn, scaled to the canvas of the picture
            // in the template.
            QPicture drawing;
            Graph_Draw(drawing, size.width(), size.height(), columnValues(b(), column, p.first, p.count), limits, lines,
                       pageNo, graph);
            ReportPicture_SetDrawing(work, picture, drawing, QSizeF(size));
        };
        draw(QStringLiteral("X_Graph_Image"), QStringLiteral("NAVG"), xLimits, 3);
        draw(QStringLiteral("R_Graph_Image"), QStringLiteral("RS"), rLimits, 2);
        Report_ApplyPrintSettings(work, MyBuMunCode, MySubsiteCd, title);
        // Of three pages, the first two are prepared here and their pages moved on; the third
        // reaches output as a definition and is not prepared in this loop.
        if (pageNo == pages.size()) {
            // The last page gives the output its definition and print settings, as every page would.
            Report_CopyFrom(output, work);
        } else {
            // A page is prepared from its own definition behind the pages before it (so that page numbers and
            // totals run on): copying each definition into the output, through its saved text, was a fifth of a
            // hundred-page print.
            work.preparedPages() = std::move(output.preparedPages());
            // The argument makes prepare append to the pages just moved in. The move back must
            // follow directly, because until then output holds none of them.
            work.prepare(true);
            output.preparedPages() = std::move(work.preparedPages());
        }
    }
    return true;
}

// Goes through the replaceable function, so a print that ends here can be caught without opening a
// window.
void ChartForm::showPreview(Report& report)
{
    ShowPreview(report, this);
}
