/*
 * Runs the entry, judgement and printing of a material-usage record. Two layouts tell the record
 * base which cells are stored, shown or computed, and the constructor hangs the form's own
 * handlers on them. Stored rows come in through showRows; Usage_Recalc then reads the grid's
 * texts, has the usage family judge them and writes the results back to the rows and the header.
 * The counter m_quiet, raised while code fills the grids, holds back the quantity handlers.
 * Printing takes the rows from the grid as it stands, so it shows what the last recalculation left
 * there.
 */
#include "plant/usage/UsageCheckForm.h"

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordRows.h"
#include "lookups/FieldLookupKinds.h"
#include "plant/usage/UsageMaterialList.h"
#include "plant/usage/core/UsageCalc.h"
#include "plant/usage/core/UsageRecords.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using recordLayout::columnField;
using recordLayout::headerField;

const QString kReport = u"레미콘자재사용량검사.fr3"_s;
const QString kPrintName = u"레미콘자재사용량검사"_s;
// Key of the site option whose text, passed through usage::allowanceText, is printed for the
// header tag 허용오차.
const QString kCfgAllowance = u"0000000247"_s;

// The columns of the material rows, in order, with captions (CR between lines) and widths.
struct RowColumn
{
    // The column's tag in c_gr: col() finds columns by it, so it has to match the field names used
    // in rowsLayout.
    const char* name;
    const char* caption;
    // A width of 0 keeps the column out of sight while its cells still carry the row's keys, kind
    // and tolerance.
    int width;
};
// The order here fixes only where a column stands; the code reaches the columns by tag, so an
// entry can move without other changes. Tags and captions are read as UTF-8.
const RowColumn kRowColumns[] = {
    {"", "", 20},
    {"삭제", "삭제", 40},
    {"JITEM_NM", "재료명", 160},
    {"IN_VALUE", "총입고량\r\r\rⓐ", 110},
    {"OUT_VALUE", "총사용량\r\r\rⓑ", 110},
    {"STOCK_VALUE", "재고량\r\r\rⓒ", 110},
    {"차이량", "차이량\r\r\rⓓ", 110},
    {"계량오차", "계량오차\r\r\r(%)", 80},
    {"판정", "판정", 80},
    {"SUB_IN_CD", "", 0},
    {"ORDNO", "", 0},
    {"계량오차범위", "계량오차 ±1%\r범  위\r\r(%)", 100},
    {"JITEM_KIND", "", 0},
    {"JITEM_ERROR", "", 0},
};

// The fields the print's data set serves, from the rows as they are shown.
const QStringList kPrintFields = {u"JITEM_NM"_s,    u"JITEM_UNIT"_s, u"IN_VALUE"_s, u"OUT_VALUE"_s,
                                  u"STOCK_VALUE"_s, u"차이량"_s,     u"계량오차"_s, u"판정"_s};

// The definition is built on the first call and lives until the program ends, so the reference
// handed to the base stays valid. Each form of this class shares the one object, and a change to
// it would reach them all.
RecordFormDef& usageDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = usage::kUsageProgram;
        d.table = usage::kUsageTable;
        d.reportFile = kReport;
        d.printLayoutName = kPrintName;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        return d;
    }();
    return def;
}

// Fields are placed by column, then row. Columns 4 to 7 have width 0 and hold the hidden cells, so
// a new hidden field needs a free cell there, within the three rows.
GridLayout headerLayout()
{
    GridLayout g;
    g.grid = u"a_gr"_s;
    g.table = usage::kUsageTable;
    g.rows = 3;
    g.colWidths = {80, 180, 100, 150, 0, 0, 0, 0};
    g.enterMoves = GridEnterMove::Down;
    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"검사일자"_s);
    date.editor = FieldEditor::Date;
    // Shown but not stored: recordShow joins it from SDATE and EDATE, and the constructor's change
    // handler splits a typed period back into those two.
    FieldLayout period = headerField(u"검사기간"_s, 1, 2, u"검사기간"_s, FieldStore::Shown);
    period.colour = FieldColour::Lookup;
    FieldLayout staff = headerField(u"관리자"_s, 3, 0, u"관 리 자"_s, FieldStore::Shown);
    staff.editor = FieldEditor::Lookup;
    staff.lookup.kind = u"staff"_s;
    // One pick fills three cells: the text on show and the hidden code and name, from which
    // recordShow rebuilds that text when the record is opened again.
    staff.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {u"MER_NM"_s, u"name"_s}};
    staff.lookup.next = u"TITEM_UNIT"_s;
    FieldLayout decision = headerField(u"DECISION"_s, 3, 2, u"종합판정"_s);
    decision.readOnly = true;
    decision.colour = FieldColour::Computed;
    g.fields = {date,  headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),      period,
                staff, headerField(u"TITEM_UNIT"_s, 3, 1, u"단    위"_s), decision};
    const QList<std::tuple<QString, int, int>> hidden = {
        {u"IN_CD"_s, 4, 0},      {u"MER_CD"_s, 4, 1},     {u"MER_NM"_s, 4, 2}, {u"부문코드"_s, 5, 0},
        {u"SUBSITE_CD"_s, 5, 1}, {u"PRODUCT_CD"_s, 5, 2}, {u"V_DIV"_s, 6, 0},  {u"SPMEMO"_s, 6, 1},
        {u"SDATE"_s, 6, 2},      {u"EDATE"_s, 7, 1}};
    for (const auto& [name, c, r] : hidden) {
        FieldLayout f = headerField(name, c, r);
        f.hidden = true;
        g.fields << f;
    }
    return g;
}

GridLayout rowsLayout()
{
    GridLayout g;
    g.grid = u"c_gr"_s;
    g.kind = GridKind::Rows;
    g.table = usage::kUsageRowTable;
    g.enterMoves = GridEnterMove::Right;
    g.captionAlign = Qt::AlignCenter;
    FieldLayout material = columnField(u"JITEM_NM"_s, FieldStore::Saved, Qt::AlignLeft | Qt::AlignVCenter);
    material.editor = FieldEditor::LookupOnly;
    // The list's materials in their order, located on the row's material; the cursor goes on to the quantity in.
    material.lookup = popLookup(
        u"자재사용량검사_자재선택"_s, u"ITEM_NM"_s,
        {{u"JITEM_NM"_s, u"ITEM_NM"_s}, {u"JITEM_KIND"_s, u"ITEM_KIND"_s}, {u"JITEM_ERROR"_s, u"ITEM_ERROR"_s}});
    material.lookup.next = u"IN_VALUE"_s;
    g.fields << material;
    for (const QString& n : {u"IN_VALUE"_s, u"OUT_VALUE"_s, u"STOCK_VALUE"_s}) {
        FieldLayout f = columnField(n, FieldStore::Saved, Qt::AlignCenter);
        f.editor = FieldEditor::Number;
        g.fields << f;
    }
    // These four are written by Usage_Recalc alone; a text put there by other code is lost at the
    // next recalculation.
    for (const QString& n : {u"차이량"_s, u"계량오차"_s, u"판정"_s, u"계량오차범위"_s})
        g.fields << columnField(n, FieldStore::Computed, Qt::AlignCenter);
    // Hidden but saved. A material pick writes JITEM_KIND and JITEM_ERROR, and the latter is the
    // tolerance Usage_Recalc judges the row by.
    for (const QString& n : {u"SUB_IN_CD"_s, u"ORDNO"_s, u"JITEM_KIND"_s, u"JITEM_ERROR"_s}) {
        FieldLayout f = columnField(n, FieldStore::Saved);
        f.hidden = true;
        g.fields << f;
    }
    g.fields << recordLayout::tickField(u"삭제"_s);
    // The part of the material rows' family: every row saved with the header in one update, each with its verdict
    // and the header's unit; ticked rows deleted through the family. The form shows the rows (they take the material
    // list's kinds and tolerances).
    RowsPart part = recordRows::familyPart(usage::usageRowsFamily());
    part.saveInputs = {{u"@AS_PROG_CD"_s, usage::kUsageProgram}};
    // A row's DECISION is whatever text 판정 holds at the save, so the rows must have been
    // recalculated after their last change.
    part.sentFrom = {{u"DECISION"_s, u"판정"_s}, {u"JITEM_UNIT"_s, u"a_gr:TITEM_UNIT"_s}};
    part.tick = u"삭제"_s;
    part.noneTicked = u"삭제할 자료가 없습니다!"_s;
    part.deleted = u"삭제되었습니다!"_s;
    // The tick box is put in after the clear, as in the form's other row resets. The column is
    // looked up through the grid given, since this free function has no form whose col() it could
    // use.
    part.emptyRow = [](QcGridModel& grid, int row) {
        grid.clearRow(row);
        grid.addCheckBox(Grid_ColByName(grid, u"삭제"_s), row, false);
    };
    // Captions, widths and tags of c_gr come from layoutRows, not from this layout.
    part.laidOutByForm = true;
    g.rowsPart = part;
    return g;
}

} // namespace

// The order matters: buildUi creates the grids and buttons, setLayout then describes the grids,
// and only after that are change handlers hung on their fields and the buttons connected.
TFQCC_0023_01::TFQCC_0023_01(QWidget* parent) : RecordForm(usageDef(), parent)
{
    setObjectName(u"TFQCC_0023_01"_s);
    hooks.settings = [this] { settingsClick(); };
    setExternalPrint(&m_external);
    registerFieldLookups();
    buildUi();
    RecordLayout layout;
    layout.grids = {headerLayout(), rowsLayout()};
    // Set here because the callback needs the form itself. Index 1 is rowsLayout in the list
    // above, and its rowsPart has to be filled before it is dereferenced.
    layout.grids[1].rowsPart->show = [this](QcGridModel&, const qcdb::RowSet& stored) { showRows(stored); };
    layout.listFields = {u"INSPT_DT"_s, u"검사기간"_s};
    setLayout(layout);

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton4Click(); }); });
    connect(N1, &QAction::triggered, this, [this] { guarded([this] { N1Click(); }); });

    // A material picked recomputes the rows.
    fields(u"c_gr"_s)->onChange(u"JITEM_NM"_s, [this](int, int) { Usage_Recalc(); });
    // With m_quiet above zero the handler does nothing, so quantities written by showRows cannot
    // start a recalculation over half-filled rows.
    for (const QString& q : {u"IN_VALUE"_s, u"OUT_VALUE"_s, u"STOCK_VALUE"_s})
        fields(u"c_gr"_s)->onChange(q, [this](int, int) {
            if (!m_quiet)
                Usage_Recalc();
        });
    // The period is typed "start ~ end"; the record keeps its two dates.
    fields(u"a_gr"_s)->onChange(u"검사기간"_s, [this](int, int) {
        // "2024-01-01 ~ 2024-01-31" has its "~" at 11: the left part, trimmed, goes to SDATE and
        // the rest, at most 20 characters, to EDATE. Without a "~" the whole text becomes SDATE
        // and EDATE is emptied. The texts are not checked to be dates.
        const QString p = named(u"검사기간"_s);
        const qsizetype at = p.indexOf('~');
        setNamed(u"SDATE"_s, (at < 0 ? p : p.left(at)).trimmed());
        setNamed(u"EDATE"_s, at < 0 ? QString() : p.mid(at + 1, 20).trimmed());
    });
}

TFQCC_0023_01::~TFQCC_0023_01() = default;

void TFQCC_0023_01::buildUi()
{
    QVBoxLayout* main = bodyLayout();
    a_gr = new QcGrid(u"a_gr"_s, Panel1);
    main->addWidget(a_gr);
    QList<QVBoxLayout*> pages;
    // The pages stand in the order of this list, so pages[0] is 검사내용 and pages[1] 특기사항, whatever
    // the numbers in the widget names suggest.
    AdvPageControl3 = formParts::pageControl(
        Panel1, u"AdvPageControl3"_s,
        {{&AdvTabSheet2, u"AdvTabSheet2"_s, u"검사내용"_s}, {&AdvTabSheet1, u"AdvTabSheet1"_s, u"특기사항"_s}}, &pages);
    Panel4 = new QWidget(AdvTabSheet2);
    Panel4->setObjectName(u"Panel4"_s);
    auto* hints = new QVBoxLayout(Panel4);
    hints->setContentsMargins(4, 2, 4, 2);
    hints->addWidget(
        new QLabel(u"행중간 삽입은 Ctrl+Ins키를 누르시거나  오른쪽 마우스를 눌러 삽입메뉴를 클릭하세요"_s, Panel4));
    hints->addWidget(new QLabel(u"계량오차 범위는 재료설정에 등록된 계량오차 범위에 ±1 자동계산 됩니다"_s, Panel4));
    pages[0]->addWidget(Panel4);
    auto* middle = new QWidget(AdvTabSheet2);
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    Panel5 = new QWidget(middle);
    Panel5->setObjectName(u"Panel5"_s);
    // A plain child widget does not paint its palette's Window colour unless it fills its own
    // background.
    Panel5->setAutoFillBackground(true);
    QPalette pal = Panel5->palette();
    pal.setColor(QPalette::Window, cellColours::kPanel);
    Panel5->setPalette(pal);
    auto* buttons = new QVBoxLayout(Panel5);
    buttons->setContentsMargins(2, 2, 2, 2);
    SpeedButton2 = new QToolButton(Panel5);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"추가"_s);
    SpeedButton4 = new QToolButton(Panel5);
    SpeedButton4->setObjectName(u"SpeedButton4"_s);
    SpeedButton4->setText(u"삭제"_s);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton4);
    buttons->addStretch();
    row->addWidget(Panel5);
    c_gr = new QcGrid(u"c_gr"_s, middle);
    row->addWidget(c_gr, 1);
    pages[0]->addWidget(middle, 1);
    Memo1 = formParts::remarks(pages[1], u"Memo1"_s, u"<< 3줄까지 출력됨 >>"_s, u"Panel3"_s);
    main->addWidget(AdvPageControl3, 1);

    N1 = PopupMenu1->addAction(u"삽입"_s);
    N1->setObjectName(u"N1"_s);
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The shortcut works while the focus is in a widget the action belongs to or in one of its
    // children. Adding N1 to the form as well as to the menu is what makes Ctrl+Ins work from the
    // grid.
    N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(N1);
    c_gr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c_gr, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(c_gr->mapToGlobal(p)); });
    Btn_cfg->setText(u"재료설정"_s);
    Btn_cfg->setVisible(true);
    // Material rows are not copied between records.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    bindMemo(Memo1, u"SPMEMO"_s);
}

void TFQCC_0023_01::formSetup()
{
    QcGridModel& b = *b_gr->model();
    b.beginUpdate();
    b.setColCount(6);
    // The tags INSPT_DT and 검사기간 are the ones named in the layout's listFields; IN_CD and COUNT
    // get width 0 below and stay hidden.
    b.setColumnHeaders({QString(), u"선택"_s, u"INSPT_DT"_s, u"검사기간"_s, u"IN_CD"_s, u"COUNT"_s});
    const QStringList captions = {QString(), u"출력"_s, u"검사일자"_s, u"검사기간"_s, u"시험코드"_s, u"0"_s};
    const int widths[] = {20, 50, 70, 200, 0, 0};
    for (int c = 0; c < 6; ++c) {
        b.setCellText(c, 0, captions[c]);
        b.setColWidth(c, widths[c]);
        if (c >= 2)
            b.setAlignment(c, 0, Qt::AlignCenter);
    }
    b.addCheckBox(1, 0, false);
    b.endUpdate();
    layoutRows();
    PageControl_Style1(AdvPageControl3);
    AdvPageControl3->setCurrentWidget(AdvTabSheet2);
}

void TFQCC_0023_01::layoutRows()
{
    QcGridModel& g = *c_gr->model();
    g.beginUpdate();
    g.setColCount(int(std::size(kRowColumns)));
    g.setFixedRows(1);
    g.setFixedCols(1);
    QStringList names;
    for (const RowColumn& c : kRowColumns)
        names << QString::fromUtf8(c.name);
    // The tags have to be in place before the first col() call below, which searches them.
    g.setColumnHeaders(names);
    for (int c = 0; c < names.size(); ++c) {
        g.setCellText(c, 0, QString::fromUtf8(kRowColumns[c].caption));
        g.setColWidth(c, kRowColumns[c].width);
    }
    // Captions run to four lines through their CRs, as in "총입고량\r\r\rⓐ", and need this height.
    g.setRowHeight(0, 55);
    g.setRowCount(2);
    g.addCheckBox(col(u"삭제"_s), 1, false);
    g.endUpdate();
    c_gr->model()->setHint(usage::kUsageRowTable);
}

int TFQCC_0023_01::col(const QString& name) const
{
    return Grid_ColByName(*c_gr->model(), name);
}

QString TFQCC_0023_01::named(const QString& name) const
{
    return Grid_GetNamed(*a_gr->model(), name);
}

void TFQCC_0023_01::setNamed(const QString& name, const QString& text)
{
    Grid_SetNamed(*a_gr->model(), name, text);
}

void TFQCC_0023_01::recordClear()
{
    RecordForm::recordClear();
    // A counter rather than a flag, so that quiet sections can nest; the guard lowers it again on
    // every way out, exceptions included.
    ++m_quiet;
    auto done = qScopeGuard([this] { --m_quiet; });
    // An open editor is dropped before the rows go, so that its text cannot land in the emptied
    // grid.
    c_gr->cancelEdit();
    QcGridModel& g = *c_gr->model();
    // Row 0 holds the captions. Row 1 survives the cut with its old texts, hence the separate
    // clear.
    g.setRowCount(2);
    g.clearRow(1);
    g.addCheckBox(col(u"삭제"_s), 1, false);
    Memo1->clear();
}

void TFQCC_0023_01::recordShow(const qcdb::RowSet& record)
{
    // The base comes first: the cells read below through named() are those of the record it shows.
    RecordForm::recordShow(record);
    const QString merNm = named(u"MER_NM"_s), merCd = named(u"MER_CD"_s);
    // Name "A" with code "7" shows as "A/7". With both blank the cell stays empty instead of
    // showing a lone slash.
    setNamed(u"관리자"_s, (merNm + merCd).trimmed().isEmpty() ? QString() : merNm + u"/"_s + merCd);
    setNamed(u"검사기간"_s, named(u"SDATE"_s) + u"~"_s + named(u"EDATE"_s));
    Memo1->setPlainText(named(u"SPMEMO"_s));
    c_gr->model()->setCurrentCell(col(u"JITEM_NM"_s), 1);
}

// Fills only the stored columns; the computed ones stay blank until Usage_Recalc runs.
void TFQCC_0023_01::showRows(const qcdb::RowSet& stored)
{
    ++m_quiet;
    auto done = qScopeGuard([this] { --m_quiet; });
    QStringList kinds;
    const QList<usage::UsageRow> rows = usage::loadedRows(db(), stored, &kinds);
    QcGridModel& g = *c_gr->model();
    g.beginUpdate();
    // Cutting down to one cleared row before growing again keeps texts of the previous record,
    // computed ones included, out of the new rows.
    g.setRowCount(2);
    g.clearRow(1);
    g.addCheckBox(col(u"삭제"_s), 1, false);
    // Three stored rows give a count of 4 with the caption row; none gives 2, which leaves one
    // blank row to type in.
    g.setRowCount(qMax(2, int(rows.size()) + 1));
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        g.addCheckBox(col(u"삭제"_s), r, false);
        g.setCellText(col(u"JITEM_NM"_s), r, rows[i].material);
        g.setCellText(col(u"IN_VALUE"_s), r, rows[i].in);
        g.setCellText(col(u"OUT_VALUE"_s), r, rows[i].out);
        g.setCellText(col(u"STOCK_VALUE"_s), r, rows[i].stock);
        // The row's keys are taken from the stored set by the same index, so this relies on
        // loadedRows keeping its rows in stored order, one for each.
        g.setCellText(col(u"SUB_IN_CD"_s), r, stored.text(i, "SUB_IN_CD"));
        g.setCellText(col(u"ORDNO"_s), r, stored.text(i, "ORDNO"));
        // A kind list shorter than the rows yields an empty text here, not an error.
        g.setCellText(col(u"JITEM_KIND"_s), r, kinds.value(i));
        g.setCellText(col(u"JITEM_ERROR"_s), r, rows[i].tolerance);
    }
    g.endUpdate();
}

void TFQCC_0023_01::recordCalc()
{
    Usage_Recalc();
}

void TFQCC_0023_01::Usage_Recalc()
{
    QcGridModel& g = *c_gr->model();
    QList<usage::UsageRow> rows;
    // Blank rows are taken along too: entry i of the list must stay grid row i + 1 for the results
    // to be written back to the right row.
    for (int r = 1; r < g.rowCount(); ++r) {
        usage::UsageRow u;
        u.in = g.cellText(col(u"IN_VALUE"_s), r);
        u.out = g.cellText(col(u"OUT_VALUE"_s), r);
        u.stock = g.cellText(col(u"STOCK_VALUE"_s), r);
        u.tolerance = g.cellText(col(u"JITEM_ERROR"_s), r);
        rows << u;
    }
    // Fills range, difference, error and verdict in the list itself and returns the record's
    // verdict. The namespace is needed, as the bare name would mean this method.
    const QString overall = usage::Usage_Recalc(rows);
    ++m_quiet;
    auto done = qScopeGuard([this] { --m_quiet; });
    g.beginUpdate();
    for (int i = 0; i < rows.size(); ++i) {
        g.setCellText(col(u"계량오차범위"_s), i + 1, rows[i].range);
        g.setCellText(col(u"차이량"_s), i + 1, rows[i].difference);
        g.setCellText(col(u"계량오차"_s), i + 1, rows[i].error);
        g.setCellText(col(u"판정"_s), i + 1, rows[i].verdict);
    }
    g.endUpdate();
    setNamed(u"DECISION"_s, overall);
}

// Moves the text of an editor still open in either grid into its cell, so that code reading the
// models finds what was typed last.
void TFQCC_0023_01::commitEdits()
{
    Grid_CommitEdit(*a_gr->model());
    Grid_CommitEdit(*c_gr->model());
}

void TFQCC_0023_01::newRecordShown()
{
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), u"INSPT_DT"_s, rec);
    a_gr->editCell(rec.Col, rec.Row);
}

// Serves both append and insert: with `at` equal to the row count the row goes to the end. Callers
// must not pass 0, the caption row.
int TFQCC_0023_01::addRow(int at)
{
    QcGridModel& g = *c_gr->model();
    // Committed before the insert, while the edited cell still has its row number; rows from `at`
    // down move by one.
    Grid_CommitEdit(g);
    g.insertRows(at, 1);
    g.clearRow(at);
    g.addCheckBox(col(u"삭제"_s), at, false);
    g.setCurrentCell(col(u"JITEM_NM"_s), at);
    c_gr->setFocus();
    return at;
}

void TFQCC_0023_01::SpeedButton2Click()
{
    addRow(c_gr->model()->rowCount());
}

void TFQCC_0023_01::N1Click()
{
    // With the caption row or no row current, the new row goes in at 1, below the captions.
    addRow(qMax(1, c_gr->model()->currentRow()));
}

void TFQCC_0023_01::SpeedButton4Click()
{
    if (deleteTickedRows(u"c_gr"_s))
        c_gr->setFocus();
}

// "재료설정": the material list, then the record again, so that its rows take the list's kinds and tolerances.
void TFQCC_0023_01::settingsClick()
{
    // The record is opened anew at the end, which would drop unsaved entries; if leaving it is
    // refused, nothing happens at all.
    if (!leaveRecord())
        return;
    TFQCC_0023_01_OPTION dialog(this);
    copyContextTo(&dialog);
    dialog.setWindowTitle(u"자재사용량검사 재료설정"_s);
    ExecDialog(&dialog);
    // Done however the dialog was closed, since its result is not looked at.
    openCurrentRecord();
}

// ---------------------------------------------------------------------------------------------------------------
// Print: the rows as shown through the data set, the header's tagged cells, the allowance and the remarks.

void TFQCC_0023_01::reportPrepare(Report& report)
{
    // Only with the blank-form item ticked is the report filled here, without rows or header
    // texts.
    if (BinPrintItem->isChecked())
        fillReport(report, true);
}

void TFQCC_0023_01::reportFill(Report& report)
{
    fillReport(report, false);
    // Blank remarks leave the memo as the report has it, and a report without an SP_MEMO is passed
    // over.
    if (!Memo1->toPlainText().trimmed().isEmpty())
        if (ReportMemo* m = report.findMemo(u"SP_MEMO"_s))
            m->text = Memo1->toPlainText();
}

void TFQCC_0023_01::fillReport(Report& report, bool blank)
{
    // A copy of the rows as shown: the report reads them after the form may have moved on (a batch).
    QList<QHash<QString, QString>> rows;
    // A blank print keeps the list empty, which makes the data set's row count 0.
    if (!blank) {
        QcGridModel& g = *c_gr->model();
        // Each row on screen becomes a record, an untouched blank one too; grid row r is record r
        // - 1.
        for (int r = 1; r < g.rowCount(); ++r) {
            QHash<QString, QString> row;
            for (const QString& f : kPrintFields)
                if (col(f) >= 0)
                    row.insert(f, g.cellText(col(f), r));
            rows << row;
        }
    }
    auto ds = std::make_shared<ReportDataSet>(u"frxUserDataSet1_QCC_0023_01"_s, kPrintFields);
    ds->rangeEndCount = int(rows.size());
    // The lambda owns its copy of the list and so outlives this call; a record or field it does
    // not hold is answered with an empty text.
    ds->walkRows(0, [rows](int record, const QString& field) -> QVariant { return rows.value(record).value(field); });
    report.addDataSet(ds);
    const QString allowance =
        usage::allowanceText(SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, kCfgAllowance, QString(), QString()));
    QcGridModel& a = *a_gr->model();
    TaggedMemoFill fill;
    // The header model is captured by reference, unlike the rows, because `fill` is a local used
    // up before this method returns. A blank print still gets the allowance; other header tags
    // then resolve to an empty text.
    fill.grid(u"A_GR"_s, [&a, allowance, blank](const QString& name, const QString&) -> std::optional<QString> {
        if (name.compare(u"허용오차"_s, Qt::CaseInsensitive) == 0)
            return allowance;
        return blank ? QString() : Grid_GetNamed(a, name);
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
}
