/*
 * Shows a material stock ledger for a period, with a grid of search conditions above a read-only
 * result grid, and prints it. firstShown() lays out the condition rows, overlays the saved ones
 * and applies the grid's field settings. Ledger_Search() then turns the conditions into a query,
 * builds the ledger rows and opens Query2 with them, the row set that both DBGrid1 and the report
 * read. Conditions are found by the texts of their row and column headings, so those texts tie
 * together the layout, the saved settings and the search.
 */
#include "shipping/erpgrid/StockLedgerForm.h"

#include "framework/DateCalendar.h"
#include "framework/ErpStandInNote.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "plant/usage/core/StockLedger.h"
#include "plant/usage/core/StockLedgerErp.h"
#include "qcdb/core/IniFile.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "shipping/erpgrid/ColumnLookup.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/FieldSettings.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kReport = u"레미콘자재재고현황.fr3"_s;
const QString kPrintName = u"레미콘자재재고현황"_s;
// These item texts are at once the row labels, the search keys of rowOf() and the key names in the
// saved INI file. A changed text would no longer find the values saved under the old one.
const QString kItemClass = u"분류코드/제품구분명"_s;
const QString kItemMaterial = u"자재코드/자재명"_s;
const QString kItemPeriod = u"검색기간"_s;
const QString kItemInactive = u"실적없는것제외"_s;
// The decimal is the same colour with blue in the highest byte: 0xD8E9EC is 14215660.
const QColor kPanel(0xEC, 0xE9, 0xD8); // 14215660

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The base of every ledger column: read-only, and with the field type left at its default. Hidden
// columns still hold values that the report can use.
erpgrid::ErpField textField(const QString& name, bool visible = true)
{
    erpgrid::ErpField f;
    f.name = name;
    f.visible = visible;
    f.readOnly = true;
    return f;
}

// Starts from textField and changes type and format; the format groups thousands and shows up to
// four decimals, so 1234.5 reads 1,234.5.
erpgrid::ErpField numberField(const QString& name, bool visible = true)
{
    erpgrid::ErpField f = textField(name, visible);
    f.type = erpgrid::FieldType::Float;
    f.displayFormat = u"#,##0.####"_s;
    return f;
}

// A missing figure becomes an invalid QVariant and not 0, so "no stock known" stays apart from
// "stock is zero".
QVariant figure(const std::optional<double>& x)
{
    return x ? QVariant(*x) : QVariant();
}

} // namespace

TFMM0_0075_01::TFMM0_0075_01(QWidget* parent) : TFmProgram(parent), Query2(std::make_unique<erpgrid::ErpRows>())
{
    setObjectName(u"TFMM0_0075_01"_s);
    erpgrid::installColumnLookup();
    frxReport1 = std::make_unique<Report>();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    Shader1 = new QWidget(this);
    Shader1->setObjectName(u"Shader1"_s);
    Shader1->setAutoFillBackground(true);
    QPalette pal = Shader1->palette();
    pal.setColor(QPalette::Window, kPanel);
    Shader1->setPalette(pal);
    auto* tools = new QHBoxLayout(Shader1);
    tools->setContentsMargins(4, 2, 4, 2);
    Btn_Save = toolButton(Shader1, u"Btn_Save"_s, u"검색"_s);
    Btn_Print1 = toolButton(Shader1, u"Btn_Print1"_s, u"출력"_s);
    Btn_Close = toolButton(Shader1, u"Btn_Close"_s, u"닫기"_s);
    for (QToolButton* b : {Btn_Save, Btn_Print1, Btn_Close})
        tools->addWidget(b);
    tools->addStretch();
    main->addWidget(Shader1);
    addErpStandInNote(this, main, 1);
    SC_GR = new QcGrid(u"SC_GR"_s, this);
    main->addWidget(SC_GR);
    Label1 = new QLabel(u"전일재고기준일 :"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setContentsMargins(6, 3, 6, 3);
    main->addWidget(Label1);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto* frame = new QVBoxLayout(Shape1);
    frame->setContentsMargins(6, 6, 6, 5);
    DBGrid1 = new erpgrid::ErpGrid(u"DBGrid1"_s, Shape1);
    DBGrid1->setReadOnly(true);
    // The grid is bound once to the still empty Query2; each search reopens the same object, so
    // the binding holds for the life of the form.
    DBGrid1->setRows(Query2.get());
    frame->addWidget(DBGrid1);
    main->addWidget(Shape1, 1);
    PopupMenu2 = new QMenu(this);
    N1 = PopupMenu2->addAction(u"항목선택"_s);
    N1->setObjectName(u"N1"_s);
    N1->setShortcut(QKeySequence(Qt::Key_F3));
    // The action is added to the form as well, so that F3 works while the pop-up menu is closed.
    addAction(N1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(DBGrid1->mapToGlobal(p)); });
    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    // Focus goes back to the condition grid after a day is picked, so typing can go on there.
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this] { SC_GR->setFocus(); });

    connect(Btn_Save, &QToolButton::clicked, this, [this] { guarded([this] { Ledger_Search(); }); });
    connect(Btn_Print1, &QToolButton::clicked, this, [this] { guarded([this] { Btn_Print1Click(); }); });
    connect(Btn_Close, &QToolButton::clicked, this, [this] { close(); });
    connect(N1, &QAction::triggered, this,
            [this] { guarded([this] { erpgrid::PrintFields_Choose(settingsKey(), DBGrid1, true, QString()); }); });
    connect(SC_GR, &QcGrid::ellipsisClicked, this,
            [this](int c, int r) { guarded([this, c, r] { SC_GREllipsClick(c, r); }); });

    // Only the value columns take typing; Space toggles "=" in 실적없는것제외 and is the cell's button elsewhere.
    SC_GR->canEditCell.add([this](int c, int) { return c == col(u"검색조건값1"_s) || c == col(u"검색조건값2"_s); });
    // Both value cells of the period, class and material rows get a button. The row 실적없는것제외 keeps
    // the default editor, since Space sets its value.
    SC_GR->getEditorType.add([this](int c, int r, GridEditor& kind, QStringList&) {
        const QString item = Grid_GetCellByCol(*SC_GR->model(), u"검색항목"_s, r);
        if ((c == col(u"검색조건값1"_s) || c == col(u"검색조건값2"_s)) &&
            (item == kItemPeriod || item == kItemClass || item == kItemMaterial))
            kind = GridEditor::Ellipsis;
    });
    SC_GR->keyPress.add([this](QChar& ch) {
        QcGridModel& g = *SC_GR->model();
        const int c = g.currentCol(), r = g.currentRow();
        if (ch != ' ' || (c != col(u"검색조건값1"_s) && c != col(u"검색조건값2"_s)))
            return;
        // Clearing the character swallows the Space, so it is not also typed into the cell. From
        // here on Space acts as a command in both value columns.
        ch = QChar();
        if (Grid_GetCellByCol(g, u"검색항목"_s, r) == kItemInactive) {
            // The toggle works in 검색조건값1 alone: empty becomes "=", "=" becomes empty. In 검색조건값2 of
            // this row Space does nothing.
            if (c == col(u"검색조건값1"_s))
                g.setCellText(c, r, g.cellText(c, r) == u"=" ? QString() : u"="_s);
            return;
        }
        guarded([this, c, r] { SC_GREllipsClick(c, r); });
    });
}

// Defined here, where Report and ErpRows are complete types, as their unique_ptr members need in
// order to delete them.
TFMM0_0075_01::~TFMM0_0075_01() = default;

// Columns are looked up by heading at each call, so their order can change in layoutConditions()
// without touching the callers.
int TFMM0_0075_01::col(const QString& name) const
{
    return Grid_ColByName(*SC_GR->model(), name);
}

// Starts at row 1 because row 0 holds the headings. Gives -1 for an unknown item, which callers
// must test before they use the row.
int TFMM0_0075_01::rowOf(const QString& item) const
{
    const QcGridModel& g = *SC_GR->model();
    for (int r = 1; r < g.rowCount(); ++r)
        if (Grid_GetCellByCol(g, u"검색항목"_s, r) == item)
            return r;
    return -1;
}

// A missing condition row reads as an empty text, the same as a condition left blank; blanks
// around a typed value are dropped.
QString TFMM0_0075_01::condition(const QString& item, const QString& column) const
{
    const int r = rowOf(item);
    return r < 0 ? QString() : Grid_GetCellByCol(*SC_GR->model(), column, r).trimmed();
}

// One key serves both the INI file of the conditions and the grid's field settings. The slash is
// removed because the key becomes part of a file name: "A/B" gives "AB".
QString TFMM0_0075_01::settingsKey() const
{
    // The caption is the menu's title of the program.
    QString caption = MyTitle.isEmpty() ? windowTitle() : MyTitle;
    return caption.remove('/');
}

void TFMM0_0075_01::firstShown()
{
    guarded([this] {
        // The option is read once and decides for the life of the form whether the combined-stock
        // columns exist. Trimming and upper case let " true" count as TRUE; without a setting the
        // default is FALSE.
        m_combined =
            CommonOption_GetOn(TERPSetData::erp(), MyBuMunCode, u"자재합산재고"_s, u"FALSE"_s).trimmed().toUpper() ==
            u"TRUE";
    });
    // The order matters: the saved conditions are placed by row and column heading, which
    // layoutConditions() has to write first, and the height is fitted when the rows are there.
    layoutConditions();
    SearchSettings_Load();
    SC_GR->fitHeightToRows();
    guarded([this] { erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, false, QString(), true, true); });
}

void TFMM0_0075_01::layoutConditions()
{
    QcGridModel& g = *SC_GR->model();
    Grid_StdLook(g);
    g.beginUpdate();
    const QStringList cols = {QString(),        u"검색항목"_s,    u"조건식"_s,   u"검색조건값1"_s, u"검색조건값2"_s,
                              u"검색필드값1"_s, u"검색필드값2"_s, u"검색순서"_s, u"팝업필드"_s};
    // One width for each heading above, in the same order. Width 0 hides a column that the code
    // still reads and writes, such as the look-up fields and 팝업필드.
    const int widths[] = {20, 220, 0, 110, 110, 0, 0, 0, 0};
    g.setColCount(int(cols.size()));
    // The heading row plus the four conditions listed below. A further condition needs this count
    // and the row height loop raised along with the list.
    g.setRowCount(5);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(cols);
    for (int c = 0; c < cols.size(); ++c) {
        // The headings must stand in row 0 before the rows are filled, because col() finds its
        // column by them.
        g.setCellText(c, 0, cols[c]);
        g.setColWidth(c, widths[c]);
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    for (int r = 0; r < 5; ++r)
        g.setRowHeight(r, 21);
    const QDate today = QDate::currentDate();
    // Each entry holds item, field for value 1, field for value 2, value 1 and value 2. The period
    // starts as the current month up to today: the "01" in the format is literal text, so on
    // 2024-03-15 it gives 2024-03-01 and 2024-03-15.
    const QList<QStringList> rows = {
        {kItemClass, u"분류코드"_s, u"제품구분명"_s, QString(), QString()},
        {kItemMaterial, u"자재코드"_s, u"자재명"_s, QString(), QString()},
        {kItemPeriod, u"검색기간"_s, QString(), today.toString(u"yyyy-MM-01"_s), today.toString(u"yyyy-MM-dd"_s)},
        {kItemInactive, u"실적없는것제외"_s, QString(), QString(), QString()}};
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        g.setCellText(col(u"검색항목"_s), r, rows[i][0]);
        g.setCellText(col(u"검색필드값1"_s), r, rows[i][1]);
        g.setCellText(col(u"검색필드값2"_s), r, rows[i][2]);
        g.setCellText(col(u"검색조건값1"_s), r, rows[i][3]);
        g.setCellText(col(u"검색조건값2"_s), r, rows[i][4]);
    }
    g.endUpdate();
    // Makes the item labels behave like fixed cells although they lie outside the one fixed
    // column. This adds a handler, so the layout is meant to run once per form.
    SC_GR->isFixedCell.add([this](int c, int) { return c == col(u"검색항목"_s); });
}

void TFMM0_0075_01::SearchSettings_Load()
{
    const IniFile ini(IniPath + settingsKey() + u".INI"_s);
    // Pairs each INI section with the grid column it fills; the keys inside a section are item
    // texts. The key 검색기간 under 검색필드1 thus sets the start of the period.
    const QList<QPair<QString, QString>> sections = {{u"검색필드연산"_s, u"조건식"_s},
                                                     {u"검색필드1"_s, u"검색조건값1"_s},
                                                     {u"검색필드2"_s, u"검색조건값2"_s},
                                                     {u"검색필드순서"_s, u"검색순서"_s}};
    for (const auto& [section, column] : sections)
        for (const QString& key : ini.keys(section)) {
            const QString value = ini.readString(section, key);
            const int r = rowOf(key);
            // Items without a row here are passed over, and an empty value leaves the default, so
            // a blank saved period does not wipe the current month.
            if (r >= 0 && !value.isEmpty())
                Grid_SetCellByCol(*SC_GR->model(), column, r, value);
        }
}

// Serves the cell's button and the Space key alike. The period opens the calendar at the cell,
// class and material run a look-up, and other rows do nothing.
void TFMM0_0075_01::SC_GREllipsClick(int c, int r)
{
    if (c != col(u"검색조건값1"_s) && c != col(u"검색조건값2"_s))
        return;
    QcGridModel& g = *SC_GR->model();
    const QString item = Grid_GetCellByCol(g, u"검색항목"_s, r);
    if (item == kItemPeriod) {
        PCalendar1->openAt(SC_GR, c, r);
        return;
    }
    if (item != kItemClass && item != kItemMaterial)
        return;
    // Each value column has its own look-up field: in the class row the first searches by 분류코드 and
    // the second by 제품구분명.
    const QString field = Grid_GetCellByCol(g, c == col(u"검색조건값1"_s) ? u"검색필드값1"_s : u"검색필드값2"_s, r);
    // The look-up takes the item to search from the grid's hint and the typed text from the
    // current cell, so both must be set before it runs.
    g.setHint(field);
    g.setCurrentCell(c, r);
    erpgrid::SearchGridLookup lookup(SC_GR);
    DBGrid_ColumnLookup(lookup, nullptr);
    // The look-up leaves its result in the hidden column 팝업필드, and it is copied from there into
    // the clicked cell. An empty result leaves the cell as it is.
    const QString chosen = Grid_GetCellByCol(g, u"팝업필드"_s, r);
    if (!chosen.isEmpty())
        g.setCellText(c, r, chosen);
    SC_GR->setFocus();
}

void TFMM0_0075_01::Ledger_Search()
{
    // Text still being typed in the cell editor is taken over first; otherwise the search would
    // run with the cell's former value.
    Grid_CommitEdit(*SC_GR->model());
    stockLedger::LedgerQuery q;
    q.dept = MyBuMunCode;
    q.from = condition(kItemPeriod, u"검색조건값1"_s);
    q.to = condition(kItemPeriod, u"검색조건값2"_s);
    // The filter is built from the first value column, the codes. The names in the second column
    // do not narrow the search.
    q.filter =
        stockLedger::filterOf(condition(kItemClass, u"검색조건값1"_s), condition(kItemMaterial, u"검색조건값1"_s));
    q.combined = m_combined;
    // The label keeps the period of this search, and the print-out copies it, so the printed
    // heading fits the rows even if the conditions are edited afterwards.
    Label1->setText(u"전일재고기준일 : "_s + q.from + u"  검색기간 : "_s + q.from + u" ~ "_s + q.to);
    const bool exclude = condition(kItemInactive, u"검색조건값1"_s) == u"=";
    const stockLedger::LedgerInput input = stockLedger::Ledger_Read(TERPSetData::erp(), q);
    const QList<stockLedger::LedgerRow> rows =
        stockLedger::ledgerShown(stockLedger::Ledger_Build(input), exclude, m_combined);

    // The shown fields: the ledger's columns, the hidden marks and codes, the per-kind issues hidden.
    QList<erpgrid::ErpField> fields = {textField(u"소계"_s, false),
                                       textField(u"밑줄"_s, false),
                                       numberField(u"CHK"_s, false),
                                       textField(u"분류코드"_s, false),
                                       textField(u"자재구분명"_s, false),
                                       textField(u"제품구분명"_s, false),
                                       textField(u"자재코드"_s),
                                       textField(u"자재명"_s),
                                       textField(u"호칭"_s),
                                       textField(u"규격명"_s),
                                       textField(u"단위"_s),
                                       numberField(u"안전재고량"_s),
                                       numberField(u"전일재고량"_s),
                                       numberField(u"입고량"_s),
                                       numberField(u"출고량"_s)};
    // One hidden column per product kind, so the field list grows with the data read. The row
    // values below must add their per-kind figures at the same place and in the same order.
    for (const stockLedger::ProductKind& k : input.kinds)
        fields << numberField(k.columnName(), false);
    fields << numberField(u"재고조정"_s) << numberField(u"금일재고량"_s, false) << numberField(u"재고량"_s);
    // These columns exist in combined mode alone, and the rows add their four values under the
    // same test.
    if (m_combined)
        fields << textField(u"합산자재코드"_s) << textField(u"SJ_CD"_s, false) << textField(u"SJ_NM"_s, false)
               << textField(u"SJ_ORD"_s, false);
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const stockLedger::LedgerRow& r : rows) {
        // Values match the fields by position: 15 fixed ones, one for each kind, three closing
        // figures and, when combined, four more. With three kinds that makes 21, or 25 when
        // combined. A field added above needs its value at the same place here.
        QVariantList v = {QString(),           QString(), 1,          r.classCode, r.kindName, r.productName,
                          r.material,          r.name,    r.callName, r.sizeName,  r.unit,     r.safetyStock,
                          figure(r.prevStock), r.in,      r.out};
        for (double k : r.kindOut)
            v << k;
        v << r.adj << figure(r.todayStock) << figure(r.stock);
        if (m_combined)
            v << r.combinedCode << r.sjCode << r.sjName << r.sjOrder;
        values << v;
    }
    Query2->openWith(fields, std::move(values));
    // Applied again after each search because openWith() has just given the grid's rows a new
    // field list.
    erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, false, QString(), true, false);
}

void TFMM0_0075_01::Btn_Print1Click()
{
    // Covers both the form before its first search and a search that found nothing.
    if (Query2->state() == erpgrid::ErpRows::State::Inactive || Query2->rowCount() == 0) {
        MessageBox::info(this, u"출력할 자료가 업습니다!"_s);
        return;
    }
    Report& report = *frxReport1;
    // The same report object serves each print, so the previous template and data set are cleared
    // before loading.
    report.clear();
    report.loadFromFile(ReportPath + kReport);
    auto ds = std::make_shared<ReportDataSet>(u"자재재고현황"_s);
    // The hidden fields are passed on too, so the template can use columns that the grid does not
    // show.
    for (int f = 0; f < Query2->fieldCount(); ++f)
        ds->fields << Query2->fields().at(f).name;
    ds->rangeEndCount = Query2->rowCount();
    erpgrid::ErpRows* rows = Query2.get();
    // The report fetches each cell through this callback from the rows themselves and gets the
    // formatted display text, not the raw number. A field name unknown to the rows gives an empty
    // value.
    ds->walkRows(0, [rows](int record, const QString& field) -> QVariant {
        const int f = rows->fieldIndex(field);
        return f < 0 ? QVariant() : QVariant(rows->displayText(record, f));
    });
    report.addDataSet(ds);
    // The heading is filled if the template has a memo of this name; a template without it prints
    // all the same.
    if (ReportMemo* m = report.findMemo(u"ORD_DT"_s))
        m->text = Label1->text();
    // The print settings are applied before prepare(), which builds the pages from the report as
    // it stands then.
    Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, kPrintName);
    report.clearPrepared();
    report.prepare();
    RecordForm::ShowPreview(report, this);
}

void TFMM0_0075_01::closeEvent(QCloseEvent* event)
{
    guarded([this] {
        // The third argument asks for the grid's state to be saved. It is true once a search has
        // opened Query2, so closing the form without a search does not record a grid that had no
        // ledger columns.
        erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, Query2->state() != erpgrid::ErpRows::State::Inactive,
                                          QString(), true, true);
    });
    TFmProgram::closeEvent(event);
}
