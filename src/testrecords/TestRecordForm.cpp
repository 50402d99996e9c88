/*
 * Runs a material test record as its TestRecordDef describes it, with a header grid a_gr, a test
 * grid c_gr, an optional choice strip and a remarks page. The constructor builds and hooks the
 * widgets, and familySetup later fills them with settings from the database. Showing a record or
 * choosing another material goes through Standards_Load, which refreshes units and standards and
 * ends in standardsShown. Edits lead to recordCalc, which checks the readings, sets half-typed
 * trials aside, runs testCalc and withdraws the results if a needed reading is missing. The header
 * grid holds the state the other parts read, such as material, choice and decision.
 */
#include "testrecords/TestRecordForm.h"

#include <algorithm>
#include <utility>

#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/Judgement.h"
#include "framework/quality/core/ReadingCheck.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordRows.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/TFQM_REFMEMO.h"
#include "lookups/core/MaterialHeaderLookups.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "report/core/Report.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/core/TestRecordQueries.h"
#include "testrecords/core/TestReport.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// A plain child widget does not paint its own background, so the palette colour would not show
// without the auto fill.
void paint(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cellColours::kPanel);
    w->setPalette(p);
}

} // namespace

// The order matters: buildUi creates c_gr and d_gr, and wireGridHooks attaches handlers to them.
// The grids are not filled here, because a virtual call made in a constructor would not reach the
// override of a derived form; that work is left to familySetup.
TestRecordForm::TestRecordForm(const TestRecordDef& def, QWidget* parent) : FamilyRecordForm(def, parent), m_def(def)
{
    registerFieldLookups();
    setExternalPrint(&m_external);
    buildUi();
    setLayout(m_def.formLayout());
    wireGridHooks();
    hooks.newRecordFields = [this] { return newRecordFields(); };
    hooks.settings = [this] { Btn_cfgClick(); };
    hooks.reference = [this] { SpeedButton1Click(); };
    // Which reading a saved record is missing, or which trial typed in part it left out, is told once it is saved.
    hooks.saved = [this] {
        // The exchange empties m_saveWord, so a later save without gaps does not repeat an old
        // message.
        const QString word = std::exchange(m_saveWord, QString());
        if (!word.isEmpty())
            MessageBox::info(this, word);
    };
}

TestRecordForm::~TestRecordForm() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TestRecordForm::buildUi()
{
    QVBoxLayout* main = bodyLayout();
    // d_gr exists only for a definition with a choice cell, so the other methods test it for null
    // before use.
    if (!m_def.choiceCell.isEmpty()) {
        d_gr = new ChoiceStrip(QStringLiteral("d_gr"), m_def.choiceTitle, m_def.choiceCaptions, Panel1);
        main->addWidget(d_gr);
        connect(d_gr, &ChoiceStrip::radioClicked, this, [this](int i) { d_grRadioClick(i); });
    }

    AdvPageControl3 = new QTabWidget(Panel1);
    AdvPageControl3->setObjectName("AdvPageControl3");
    AdvTabSheet2 = new QWidget;
    AdvTabSheet2->setObjectName("AdvTabSheet2");
    auto* testLayout = new QVBoxLayout(AdvTabSheet2);
    testLayout->setContentsMargins(0, 0, 0, 0);
    c_gr = new QcGrid("c_gr", AdvTabSheet2);
    testLayout->addWidget(c_gr, 1);
    AdvTabSheet1 = new QWidget;
    AdvTabSheet1->setObjectName("AdvTabSheet1");
    auto* memoLayout = new QVBoxLayout(AdvTabSheet1);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    // Must come before the search for Panel3, which is found by its object name among the widgets
    // this call adds.
    remarksPage(memoLayout);
    Panel3 = AdvTabSheet1->findChild<QLabel*>(QStringLiteral("Panel3"));
    paint(Panel3);
    AdvPageControl3->addTab(AdvTabSheet2, m_def.testTabCaption);
    AdvPageControl3->addTab(AdvTabSheet1, QStringLiteral("특기사항"));
    main->addWidget(AdvPageControl3, 1);

    N3 = new QAction(QStringLiteral("일반사항 붙여넣기"), PopupMenu1);
    N3->setObjectName(m_def.generalPasteMenuName);
    N3->setVisible(false);
    PopupMenu1->insertAction(SendPrintItem, N3);
    connect(N3, &QAction::triggered, this, [this] { FQC0_0002_01N3Click(); });
}

void TestRecordForm::wireGridHooks()
{
    // Header grid: its cells are the layout's (HeaderGrid_Rules); the form adds the material tree, where the cursor
    // goes after the inspector and the way out of the header into the test grid.
    auto name = [this](int col, int row) { return CellTag_NameAt(*a_gr->model(), col, row); };
    materialTree(materialLookups::kMaterialTree, QStringLiteral("ITEM_CD"),
                 [this](QTreeWidgetItem* it) { treeChoose(it); });
    FieldBehaviour* header = fields(QStringLiteral("a_gr"));
    header->afterLookup(QStringLiteral("검사자"), [this](int, int, bool) { inspectorChosen(); });
    // Enter on the last header cell does not move the cursor itself. It marks the header with tag
    // -1, and the cellChanging hook below sees the mark when the grid tries to move on. The last
    // cell is 검사자 when DECISION holds a verdict, otherwise DECISION. A test without a first
    // reading row, or with a headerEnterCell of its own, sets no mark.
    a_gr->keyDown.add([this, name](int& key, Qt::KeyboardModifiers) {
        QcGridModel& a = *a_gr->model();
        const QString n = name(a.currentCol(), a.currentRow());
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_def.headerEnterCell.isEmpty()) {
            if (((n == "검사자" && Decision_IsVerdict(a)) || n == "DECISION") && !m_def.firstReadingRow().isEmpty())
                a.setTag(-1);
        }
    });
    // The other way out of the header, for a definition that names its last cell in
    // headerEnterCell: Stay stops the grid's own advance, and the cursor then goes to the first
    // reading.
    a_gr->autoAdvance.add([this, name](int col, int row, QcGrid::Advance& next) {
        if (m_def.headerEnterCell.isEmpty() || name(col, row) != m_def.headerEnterCell)
            return;
        next.kind = QcGrid::Advance::Kind::Stay;
        editFirstReading();
    });
    a_gr->model()->cellChanging.add([this](int, int, int, int) {
        if (a_gr->model()->tag() == -1) {
            // The mark is taken back before the jump, so one Enter refuses one move of the header
            // cursor and later moves pass. Returning false is what keeps the header from moving as
            // well.
            a_gr->model()->setTag(0);
            editFirstReading();
            return false;
        }
        return true;
    });

    // Test grid.
    gridHooks::hiddenCellsFixed(*c_gr);
    c_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        const QString n = c_gr->model()->columnHeaders().value(col);
        if (isTrial(n))
            kind = GridEditor::Float;
    });
    c_gr->getAlignment.add([this](int col, int row) -> int {
        const QString n = c_gr->model()->columnHeaders().value(col);
        if (row < 2 || n == "기호")
            return Qt::AlignCenter;
        if (isTrial(n) || n == "평균" || n == "비고")
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    // The later tests win: a grey mean or read-only trial cell turns aqua while it is the current
    // cell, but only as long as the grid has the focus. Fixed cells keep their colours.
    c_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(col, row))
            return;
        QcGridModel& c = *c_gr->model();
        const QString n = c.columnHeaders().value(col);
        if (n == "품질기준" || n == "허용차" || n == "평균" || n == "비고")
            s.background = cellColours::kGrey;
        if (isTrial(n) && c.isReadOnly(col, row))
            s.background = cellColours::kGrey;
        if (c_gr->gridHasFocus() && col == c.currentCol() && row == c.currentRow())
            s.background = cellColours::kAqua;
    });
    c_gr->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        const QcGridModel& c = *c_gr->model();
        const QString colName = c.columnHeaders().value(col), rowName = c.rowHeaders().value(row);
        // The first matching entry decides, and an empty fromCol matches every column, so an entry
        // for one column must stand before a general one for the same row. Without a match the
        // grid's own advance stays.
        for (const EnterAdvance& e : m_def.enterAdvance) {
            if ((e.fromCol.isEmpty() || e.fromCol == colName) && e.fromRow == rowName) {
                next = {QcGrid::Advance::Kind::ToCell, Grid_ColByName(c, e.toCol), Grid_RowByName(c, e.toRow)};
                return;
            }
        }
    });
    // A reading is named in a message as the user finds it: its caption and symbol, and the trial.
    c_gr->cellCaption.add([this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        const TestItemRow* r = m_def.row(c.rowHeaders().value(row));
        const QString colName = c.columnHeaders().value(col);
        if (!r || !isTrial(colName))
            return QString();
        // The trial number is the caption without its last character: "2회" gives 2.
        return m_def.readingName(*r, colName.chopped(1).toInt());
    });
    connect(c_gr, &QcGrid::cellChanged, this, [this](int, int) { guarded([this] { Record_Calc(); }); });
    // Moving through the test grid recalculates, so that a value typed and left shows its results at once.
    connect(c_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int) {
        // Nothing is recalculated while a record is being loaded, when the cells are only partly
        // filled, or while the header is disabled.
        if (a_gr->isEnabled() && !isLoading())
            guarded([this] { Record_Calc(); });
    });
    c_gr->installEventFilter(this);
    a_gr->installEventFilter(this);
    if (m_def.densityFetch) {
        // Enter on the test date fetches the densities (after the template's own key handling).
        a_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
            QcGridModel& a = *a_gr->model();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                CellTag_NameAt(a, a.currentCol(), a.currentRow()) == QStringLiteral("INSPT_DT"))
                fetchDensity();
        });
    }
}

bool TestRecordForm::isRecordSheet(const QString& grid) const
{
    return std::any_of(m_def.recordSheets.cbegin(), m_def.recordSheets.cend(),
                       [&grid](const GridLayout& g) { return g.grid == grid; });
}

// Compares with the captions of trials 1 to m_def.trials, so a definition with no trials has no
// trial column.
bool TestRecordForm::isTrial(const QString& column) const
{
    for (int n = 1; n <= m_def.trials; ++n) {
        if (column == trialCaption(n))
            return true;
    }
    return false;
}

// Prepares both grids once the form exists. An override calls this first and then changes what it
// set, as TFQCA_0055_01 does with 관련규격.
void TestRecordForm::familySetup()
{
    PageControl_Style1(AdvPageControl3);
    headerSetup([this](QcGridModel& a) { setupHeaderGrid(a, &m_def); });
    QcGridModel& a = *a_gr->model();

    QcGridModel& c = *c_gr->model();
    c.options().fixedColor = cellColours::kPanel;
    setupTestGrid(m_def, c);
    c.options().editing = true;
    c.options().enterMoves = GridEnterMove::Down;
    // The method for the allowance comes from the item master and belongs to the test, not to a
    // record. The key is asked for without a material group, and a row that gets no key keeps its
    // cell as laid out.
    const int cMethod = Grid_ColByName(c, QStringLiteral("허용차계산방법"));
    for (const TestItemRow* r : m_def.resultRows()) {
        const QString key = m_def.itemKey(r->userCd, QString());
        if (!key.isEmpty())
            Grid_SetCellByRow(c, cMethod, r->name, InsptItem_AllowCalc(db(), key));
    }
    // Comes after setupTestGrid, so that the definition's widths replace those of the general
    // layout.
    for (const auto& [caption, width] : m_def.testColumnWidths)
        c.setColWidth(Grid_ColByName(c, caption), width);

    if (!m_def.prints) {
        for (QWidget* w :
             {static_cast<QWidget*>(Btn_Print1), static_cast<QWidget*>(Btn_Print2), static_cast<QWidget*>(Check_Print)})
            w->setVisible(false);
        BinPrintItem->setVisible(false);
        BinPrintItem->setEnabled(false);
    }
    AdvPageControl3->setCurrentIndex(0);
    loadMaterialTree();
    // A test whose related standard follows the material shows it once a material is chosen.
    const QString relatedKey = m_def.itemKey(m_def.relatedStdUserCd, QString());
    Grid_SetNamed(a, QStringLiteral("관련규격"), relatedKey.isEmpty() ? QString() : InsptItem_StdOn(db(), relatedKey));
    // This mode sets captions and the read-only state without starting a calculation, as no record
    // is shown yet.
    Options_Load(QStringLiteral("화면초기화"));
    a.setCurrentCell(1, 0);
}

// Lists the grids that exist on this form, the header first. recordCalc walks the same list to
// look for readings that are not numbers, so a grid missing here is not checked there either.
QStringList TestRecordForm::savedGridNames() const
{
    QStringList names = {QStringLiteral("a_gr")};
    // The test grids and the sheets the member has made (a form of the definition alone has no sheet).
    for (const QString& grid : m_def.testGrids) {
        if (findChild<QcGrid*>(grid))
            names << grid;
    }
    for (const GridLayout& g : m_def.recordSheets) {
        if (findChild<QcGrid*>(g.grid))
            names << g.grid;
    }
    return names;
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void TestRecordForm::editEnable(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(a_gr), static_cast<QWidget*>(c_gr), static_cast<QWidget*>(Memo1)})
        w->setEnabled(on);
    // The event filter also copies the enabled state of a_gr to the strip, for changes that do not
    // come through here.
    if (d_gr)
        d_gr->setEnabled(on);
}

void TestRecordForm::Header_Clear()
{
    QcGridModel& a = *a_gr->model();
    // An open editor is dropped first, so that its text does not end up in the cleared header.
    a_gr->cancelEdit();
    // The related standard follows the material, not the record.
    recordLayout::clearHeader(m_def.headerGrid(), a, MyBuMunCode, MySubsiteCd, MyProductCd,
                              {QStringLiteral("관련규격")});
    Memo1->clear();
}

void TestRecordForm::Results_Clear()
{
    clearResults(m_def, *c_gr->model());
}

void TestRecordForm::recordClear()
{
    // No item code equals this mark. An empty string would not do: a record without a material has
    // an empty ITEM_CD, which would match, and decimals() would go on using the option of the
    // record before.
    m_optionItemCd = QStringLiteral("\x01"); // options are read again for the record that follows
    Header_Clear();
    c_gr->cancelEdit();
    QualityGrid_Setup(*c_gr->model());
    for (const GridLayout& g : m_def.recordSheets) {
        if (auto* sheet = findChild<QcGrid*>(g.grid)) {
            sheet->cancelEdit();
            recordRows::clear(g, *sheet->model());
        }
    }
    // Follows Header_Clear, since the strip takes its position from the header cell just cleared.
    showChoice();
    recordFieldsShown();
}

// Fills the grids from row 0 of the result. The header comes first because Standards_Load, called
// near the end, reads the material and its group from there.
void TestRecordForm::recordShow(const qcdb::RowSet& rs)
{
    QcGridModel& a = *a_gr->model();
    QcGridModel& c = *c_gr->model();
    recordLayout::showHeader(m_def.headerGrid(), a, rs);
    for (const GridLayout& g : m_def.recordSheets) {
        if (auto* sheet = findChild<QcGrid*>(g.grid))
            recordRows::show(g, *sheet->model(), rs);
    }
    const QString item = rs.text(0, "ITEM_NM"), group = rs.text(0, "ITEMG_NM");
    // Item "A" in group "A" shows as "A"; item "A" in group "B" shows as "A / B". treeChoose
    // builds the same text when a material is chosen.
    Grid_SetNamed(a, QStringLiteral("규격명"), item == group ? item : item + " / " + group);
    Grid_SetNamed(a, QStringLiteral("제조자명"), rs.text(0, "MAKER") + "/" + rs.text(0, "CUST_CD"));
    Grid_SetNamed(a, QStringLiteral("생산공장"), rs.text(0, "MAKEFA") + "/" + rs.text(0, "FILD_CD"));
    Grid_SetNamed(a, QStringLiteral("검사자"), rs.text(0, m_def.inspectorNameField) + "/" + rs.text(0, "MER_CD"));
    // These three come from the running session, not from the row that was read.
    Grid_SetNamed(a, QStringLiteral("부문코드"), MyBuMunCode);
    Grid_SetNamed(a, QStringLiteral("SUBSITE_CD"), MySubsiteCd);
    Grid_SetNamed(a, QStringLiteral("PRODUCT_CD"), MyProductCd);
    Memo1->setPlainText(rs.text(0, "SPMEMO"));
    for (const TestItemRow* r : m_def.resultRows()) {
        Grid_SetCellByNames(c, QStringLiteral("품질기준"), r->name, rs.text(0, r->stdField));
        Grid_SetCellByNames(c, QStringLiteral("단위"), r->name, rs.text(0, r->unitField));
        Grid_SetCellByNames(c, QStringLiteral("허용차"), r->name, rs.text(0, r->allowField));
        Grid_SetCellByNames(c, QStringLiteral("DECIMAL"), r->name, rs.text(0, r->decimalField));
    }
    // A standard shows whole ("-1.5 이상 1.5 이하"): its column grows to the longest.
    c_gr->fitColumnToText(Grid_ColByName(c, QStringLiteral("품질기준")));
    // Rows that are no results can have decimals of their own; the result rows got theirs in the
    // loop above.
    for (const TestItemRow& r : m_def.rows)
        if (!r.isResult() && !r.decimalField.isEmpty())
            Grid_SetCellByNames(c, QStringLiteral("DECIMAL"), r.name, rs.text(0, r.decimalField));
    for (const TestItemRow& r : m_def.rows) {
        if (!r.reading || r.trialField.isEmpty())
            continue;
        for (int n = 1; n <= m_def.trials; ++n)
            Grid_SetCellByNames(c, trialCaption(n), r.name, rs.text(0, trialFieldName(r.trialField, n)));
    }
    // Replaces the units, standards and allowances just shown with the present entries of the item
    // master, or blanks the standards when there is no material. The DECIMAL values of the record
    // are not touched.
    Standards_Load();
    showChoice();
    recordFieldsShown();
}

void TestRecordForm::showChoice()
{
    // The header cell holds the value and the strip merely shows it, so this must follow whatever
    // writes the cell from a record.
    if (d_gr)
        d_gr->setIndex(choiceIndex(m_def.choices, Grid_GetNamed(*a_gr->model(), m_def.choiceCell)));
}

void TestRecordForm::Standards_Load()
{
    // Runs standardsShown on each way out, including the early return for a record without a
    // material, so a derived form can refresh what depends on the standards.
    auto shown = qScopeGuard([this] { standardsShown(); });
    QcGridModel& c = *c_gr->model();
    QcGridModel& a = *a_gr->model();
    // Keys that follow the material are read under the record's material group; without a key nothing is read.
    const QString group = Grid_GetNamed(a, QStringLiteral("MITEMG_NM"));
    const QList<const TestItemRow*> rows = m_def.resultRows();
    for (const TestItemRow* r : rows) {
        const QString key = m_def.itemKey(r->userCd, group);
        // A result without a key keeps the unit of its layout.
        const QString unit = r->userCd.isEmpty() ? r->unit : key.isEmpty() ? QString() : InsptItem_Unit(db(), key);
        Grid_SetCellByNames(c, QStringLiteral("단위"), r->name, unit);
    }
    if (m_def.materialOf) {
        const QString relatedKey = m_def.itemKey(m_def.relatedStdUserCd, group);
        if (!relatedKey.isEmpty())
            Grid_SetNamed(a, QStringLiteral("관련규격"), InsptItem_StdOn(db(), relatedKey));
    }
    // The old standards are cleared before the material is tested, so that a record without one
    // does not show those of the record before.
    for (const TestItemRow* r : rows) {
        Grid_SetCellByNames(c, QStringLiteral("품질기준"), r->name, QString());
        Grid_SetCellByNames(c, QStringLiteral("허용차"), r->name, QString());
    }
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD"));
    if (itemCd.trimmed().isEmpty())
        return;
    for (const TestItemRow* r : rows) {
        // The first key the site keeps an entry under gives the standard.
        for (const QString& k : r->standardKeys()) {
            const QString key = m_def.itemKey(k, group);
            if (key.isEmpty())
                continue;
            const ItemStandard st = ItemInspt_Standard(db(), MyBuMunCode, MySubsiteCd, itemCd, key);
            Grid_SetCellByNames(c, QStringLiteral("품질기준"), r->name, st.standard);
            Grid_SetCellByNames(c, QStringLiteral("허용차"), r->name, st.allowance);
            if (st.found)
                break;
        }
    }
    c_gr->fitColumnToText(Grid_ColByName(c, QStringLiteral("품질기준")));
}

// Returns the decimals for the calculation and caches the site's option by item code, so that it
// is read again only when the material changes or m_optionItemCd is reset. A definition that does
// not use the option gets 2.
int TestRecordForm::decimals(bool* ok)
{
    *ok = true;
    if (!m_def.usesDecimalsOption)
        return 2;
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD"));
    if (itemCd != m_optionItemCd) {
        m_decimalsOption =
            SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000007"), QString(), itemCd);
        m_optionItemCd = itemCd;
    }
    // On an option that cannot be read, ok turns false and testCalc computes nothing.
    int n = 2;
    *ok = Decimals_FromOption(m_decimalsOption, &n);
    if (!*ok)
        MessageBox::info(this,
                         QStringLiteral("소수점 자리수 설정(0000000007)이 올바르지 않습니다: ") + m_decimalsOption);
    return n;
}

// Checks, calculates and then decides whether the results may stand. It runs after edits, after
// cursor moves and before a save, so it must cope with a record typed in part, and it remembers
// what it has already told the user.
void TestRecordForm::recordCalc()
{
    // A reading that is not a number (loaded from an older record or pasted) would read as 0: nothing is computed
    // or judged until it is mended, and the cell is named so that the user finds it.
    QString bad = m_def.firstNonNumber(*c_gr->model());
    for (const QString& name : savedGridNames()) {
        if (!bad.isEmpty())
            break;
        // A test grid laid out from item rows was checked above; one the member lays out itself is checked here.
        // A sheet of the record's cells holds texts beside its readings: its fields' rules check them as typed.
        if (name == QStringLiteral("a_gr") || (name == QStringLiteral("c_gr") && !m_def.rows.isEmpty()) ||
            isRecordSheet(name))
            continue;
        if (const auto* grid = findChild<QcGrid*>(name)) {
            // Named as the user finds the cell (the grid's own caption of it).
            const QcGridModel& m = *grid->model();
            // Both loops end at the first bad cell, so one message names one cell. Read-only cells
            // and cells with another tag are passed over.
            for (int r = m.fixedRows(); r < m.rowCount() && bad.isEmpty(); ++r)
                for (int col = m.fixedCols(); col < m.colCount() && bad.isEmpty(); ++col)
                    if (m.cellTag(col, r) == 100 && !m.isReadOnly(col, r) && !Reading_IsNumber(m.cellText(col, r)))
                        bad = grid->captionOf(col, r);
        }
    }
    if (!bad.isEmpty()) {
        // Gaps found by an earlier calculation no longer fit the readings, and results computed
        // from them must not stay beside a cell that is not a number.
        m_gaps = {};
        resultsWithdraw();
        // The same cell is named once, not at every recalculation. The name is forgotten as soon
        // as all readings are numbers, so a later slip in that cell is told again.
        if (bad != m_nonNumberShown) {
            m_nonNumberShown = bad;
            MessageBox::info(this, Reading_NotNumberMessage(bad));
        }
        return;
    }
    m_nonNumberShown.clear();
    // An empty reading is no 0. A trial with a run typed in part gives no result: the calculation runs as if the
    // trial had not been made (its readings stay as typed), so the complete trials keep their results, mean and
    // verdict, and the save names it. Without a reading every run needs no result and no verdict is left.
    {
        QcGridModel& c = *c_gr->model();
        QList<std::tuple<int, int, QString>> typed;
        // With three trials and trial 2 typed in part, the texts of trial 2 are put into the list
        // and its cells emptied, so testCalc sees trials 1 and 3 alone. Rows marked single are not
        // emptied.
        for (const TestRecordDef::PartTyped& part : readingGaps().partTyped) {
            const int col = Grid_ColByName(c, trialCaption(part.trial));
            for (const TestItemRow& r : m_def.rows) {
                const int row = Grid_RowByName(c, r.name);
                if (r.reading && !r.single && col >= 0 && row >= 0 && !c.cellText(col, row).isEmpty()) {
                    typed.append({col, row, c.cellText(col, row)});
                    c.setCellText(col, row, QString());
                }
            }
        }
        // Puts the typed texts back when the inner block ends, also if testCalc returns early or
        // throws. The block must close before the gaps are read again below, or the emptied trial
        // would look as if it had never been begun.
        auto restore = qScopeGuard([&] {
            for (const auto& [col, row, text] : typed)
                c.setCellText(col, row, text);
        });
        testCalc();
    }
    // Read again with the typed texts back in place, so the gaps describe what the user sees.
    m_gaps = readingGaps();
    if (!m_gaps.missing.isEmpty())
        resultsWithdraw();
}

TestRecordDef::ReadingGaps TestRecordForm::readingGaps() const
{
    return m_def.readingGaps(*c_gr->model(), *a_gr->model());
}

// Takes away what an earlier calculation left, in the test grid as well as in the header. Readings
// are not its concern: recordCalc calls it while they are bad or missing, and the user still has
// to mend them.
void TestRecordForm::resultsWithdraw()
{
    computedClear();
    QcGridModel& a = *a_gr->model();
    // Results the test keeps in the header ("RESULT", "RESULT1"), not their units.
    for (const FieldLayout& f : m_def.header.fields)
        if (f.name.startsWith(QStringLiteral("RESULT")) && !f.name.startsWith(QStringLiteral("RESULT_UNIT")))
            Grid_SetNamed(a, f.name, QString());
    // DECISION is emptied only where it is a calculated verdict. A receipt date, or a decision the
    // user chooses, was entered by hand and stays.
    if (!Decision_IsReceiptDate(a) && !m_def.decisionChosen)
        Grid_SetNamed(a, QStringLiteral("DECISION"), QString());
}

void TestRecordForm::computedClear()
{
    clearResults(m_def, *c_gr->model());
}

// The calculation proper, called by recordCalc once the readings are known to be numbers and the
// incomplete trials are emptied. A form may replace it as a whole, as TFQCA_0055_01 does, and then
// does not get the decimals option read here.
void TestRecordForm::testCalc()
{
    bool ok = true;
    const int n = decimals(&ok);
    if (!ok)
        return;
    // The definition's own calculation takes the place of the row rules; the two are not combined.
    if (m_def.calc) {
        m_def.calc(*a_gr->model(), *c_gr->model(), n);
        return;
    }
    // A test without a calculation of its own: its computed rows by their rules, then the averages and verdict of
    // its result rows.
    TestRecord_RuleCalc(m_def, *a_gr->model(), *c_gr->model(), n);
}

void TestRecordForm::Options_Load(const QString& mode)
{
    // The mode is both a configuration code and a switch. "화면초기화" and an empty mode read the same
    // options, but only the latter lets the decimals option start a calculation.
    const QString cfgCd = mode == QStringLiteral("화면초기화") ? QString() : mode;
    QcGridModel& a = *a_gr->model();
    for (const auto& [name, value] : ProgramOptions_Load(db(), MyProgramId, MyBuMunCode, MySubsiteCd, cfgCd)) {
        if (name == m_def.lotOptionName) {
            const bool lot = value == QStringLiteral("로트번호,로트크기");
            // The offset of -1 addresses the caption beside the named cell, not its value. Any
            // option value other than the exact pair gives the captions for samples.
            Grid_SetNamedOffset(a, "LOTNO", lot ? QStringLiteral("로트번호") : QStringLiteral("시료번호"), -1);
            Grid_SetNamedOffset(a, "LOTSIZE", lot ? QStringLiteral("로트크기") : QStringLiteral("입 고 량"), -1);
        } else if (name == m_def.decisionOptionName) {
            const bool verdict = value == QStringLiteral("로트판정");
            Grid_SetNamedOffset(a, "DECISION", verdict ? QStringLiteral("로트판정") : QStringLiteral("입고일자"), -1);
            // A calculated verdict must not be typed over; a receipt date, or a decision the user
            // chooses, stays open for typing.
            Grid_SetNamedReadOnly(a, "DECISION", verdict && !m_def.decisionChosen);
        } else if (!m_def.decimalsOptionName.isEmpty() && name == m_def.decimalsOptionName &&
                   mode != QStringLiteral("화면초기화") && c_gr->isEnabled()) {
            Record_Calc();
        }
    }
}

void TestRecordForm::commitEdits()
{
    Grid_CommitEdit(*a_gr->model());
    Grid_CommitEdit(*c_gr->model());
}

// Looks for the field among the named header cells, then by cell hint in the test grid, and last
// in the sheets through the base class. The first match wins. setRecordValue searches in the same
// order, so that a field is read from the cell it was written to.
QString TestRecordForm::recordValue(const QString& field) const
{
    QcGridModel& a = *a_gr->model();
    TCellColRow rec;
    Grid_NamedCell(a, field, rec);
    if (rec.Col >= 0)
        return rec.Text;
    const QcGridModel& c = *c_gr->model();
    for (int r = c.fixedRows(); r < c.rowCount(); ++r) {
        for (int col = 0; col < c.colCount(); ++col) {
            if (c.cellHint(col, r) == field)
                return c.cellText(col, r);
        }
    }
    return FamilyRecordForm::recordValue(field); // a cell of a sheet
}

void TestRecordForm::setRecordValue(const QString& field, const QString& value)
{
    QcGridModel& a = *a_gr->model();
    TCellColRow rec;
    Grid_NamedCell(a, field, rec);
    if (rec.Col >= 0) {
        a.setCellText(rec.Col, rec.Row, value);
        return;
    }
    QcGridModel& c = *c_gr->model();
    for (int r = c.fixedRows(); r < c.rowCount(); ++r) {
        for (int col = 0; col < c.colCount(); ++col) {
            if (c.cellHint(col, r) == field) {
                c.setCellText(col, r, value);
                return;
            }
        }
    }
    FamilyRecordForm::setRecordValue(field, value);
}

bool TestRecordForm::recordCanSave()
{
    // The one ground on which a save is refused here; missing readings do not stop it.
    if (Grid_GetNamed(*a_gr->model(), QStringLiteral("V_DIV")).trimmed().isEmpty()) {
        MessageBox::info(this, QStringLiteral("산술버전오류"));
        return false;
    }
    // The record is kept as typed, without the results a missing reading withholds, or judged on its complete
    // trials; once it is saved the user is told which reading that is, or which trial typed in part was left out (a
    // save that fails says only that). A trial never begun is no news.
    Record_Calc();
    const TestRecordDef::ReadingGaps gaps = saveGaps();
    // Cleared first, as a save that failed may have left its message behind.
    m_saveWord.clear();
    // A missing reading withholds all results and so outranks the trials left out: one message is
    // told, not both.
    if (!gaps.missing.isEmpty()) {
        m_saveWord = ReadingGap_Message(gaps.missing);
    } else if (!gaps.partTyped.isEmpty()) {
        QStringList names;
        for (const TestRecordDef::PartTyped& part : gaps.partTyped)
            names << part.missing;
        m_saveWord = ReadingGap_PartTypedMessage(names);
    }
    return true;
}

// Gives a new record its starting DECIMAL1 to DECIMAL4. With a site option of "3" and a
// newDecimals entry for DECIMAL2 whose size is "1", they become 3, 1, 3 and 3.
QList<QPair<QString, QString>> TestRecordForm::newRecordFields()
{
    const QString option = m_def.usesDecimalsOption
                               ? SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000007"),
                                                  QString(), Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")))
                               : QString();
    const QString fallback = option.isEmpty() ? QStringLiteral("2") : option;
    QList<QPair<QString, QString>> fields;
    // The material on screen (the record shown before) chooses keys that follow the material.
    const QString group = Grid_GetNamed(*a_gr->model(), QStringLiteral("MITEMG_NM"));
    for (int k = 1; k <= 4; ++k) {
        const QString field = "DECIMAL" + QString::number(k);
        QString value = fallback;
        // Tests that keep their decimals with the record take them from the item master from the start.
        for (const NewRecordDecimal& d : m_def.newDecimals) {
            if (d.field == field) {
                const QString key = m_def.itemKey(d.userCd, group);
                const QString size = key.isEmpty() ? QString() : itemDecimalSize(db(), key);
                // An entry without a size in the item master takes its own fallback, not the
                // site's option. If two entries name the same field, the later one counts.
                value = size.isEmpty() ? d.fallback : size;
            }
        }
        fields.append({field, value});
    }
    return fields;
}

void TestRecordForm::newRecordShown()
{
    a_gr->editCell(1, 0);
}

QStringList TestRecordForm::pastedFields() const
{
    return m_def.readingFields() + m_def.copiedHeaderFields;
}

bool TestRecordForm::recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
{
    if (!RecordForm::recordPaste(sourceCode, source))
        return false;
    // The paste wrote header cells directly, so the strip and the other displayed fields have to
    // catch up.
    pastedShown();
    return true;
}

void TestRecordForm::pastedShown()
{
    showChoice();
    recordFieldsShown();
}

void TestRecordForm::editFirstReading()
{
    // A test without a reading row starts at its choice strip; any other opens the editor on trial
    // 1 of the first reading row.
    if (m_def.firstReadingRow().isEmpty() && d_gr) {
        d_gr->focusChoice();
        return;
    }
    QcGridModel& c = *c_gr->model();
    c_gr->editCell(Grid_ColByName(c, trialCaption(1)), Grid_RowByName(c, m_def.firstReadingRow()));
}

// ---------------------------------------------------------------------------------------------------------------
// Handlers

void TestRecordForm::d_grRadioClick(int index)
{
    // Guards the index into choices, so a click reported without a valid position changes nothing.
    if (index < 0 || index >= m_def.choices.size())
        return;
    guarded([this, index] {
        // Written before the calculation, which is handed the header grid and can depend on the
        // choice.
        Grid_SetNamed(*a_gr->model(), m_def.choiceCell, m_def.choices[index]);
        Record_Calc();
    });
}

void TestRecordForm::fetchDensity()
{
    guarded([this] {
        QcGridModel& a = *a_gr->model();
        const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
        // The root of the material in the tree decides the kind: under 잔골재 the fine aggregate
        // density is looked up, under any other root the other kind.
        const bool fine = Tree_RootNameById(TV1, itemCd) == QStringLiteral("잔골재");
        DensityFetch fetched;
        // When no density is found, the record stays as it is and nothing is recalculated.
        if (!latestDensity(db(), fine, MyBuMunCode, MySubsiteCd, itemCd, Grid_GetNamed(a, QStringLiteral("INSPT_DT")),
                           &fetched))
            return;
        applyDensity(fetched);
        Record_Calc();
    });
}

// Takes over nothing by default. A form whose definition sets densityFetch needs an override, or
// the fetched densities are dropped.
void TestRecordForm::applyDensity(const DensityFetch&) {}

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
            // Field names are compared in upper case, so "item_cd" matches too.
            if (UpperAscii(f.name) == QStringLiteral("ITEM_CD"))
                itemCd = f.value;
        }
        // The material must be in this form's own tree. The test comes before any cell is written,
        // so a refused paste leaves the record untouched.
        if (Tree_RootNameById(TV1, itemCd).isEmpty()) {
            MessageBox::info(this, QStringLiteral("이시험에서 사용할수 없는 규격입니다"));
            return;
        }
        QcGridModel& a = *a_gr->model();
        for (const qcdb::SaveField& f : row.fields) {
            TCellColRow rec;
            Grid_NamedCell(a, f.name, rec);
            // Fields of the file that have no cell in this header are passed over.
            if (rec.Col >= 0)
                a.setCellText(rec.Col, rec.Row, f.value);
        }
        // The pasted material brings other standards, which must be in place before the
        // calculation judges by them.
        Standards_Load();
        Record_Calc();
    });
}

void TestRecordForm::Btn_cfgClick()
{
    guarded([this] {
        // An empty item code becomes 0 here.
        TFB_BSCONFIG::OpenFor(this, Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed().toInt());
    });
    guarded([this] {
        m_optionItemCd = QStringLiteral("\x01"); // the settings may have changed the decimals
        Options_Load(QString());
        // Without a verdict there is nothing to judge anew, though Options_Load may already have
        // recalculated for the decimals option.
        if (Decision_IsVerdict(*a_gr->model()))
            Record_Calc();
    });
}

void TestRecordForm::SpeedButton1Click()
{
    RefMemo_Open(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Material tree

void TestRecordForm::treeChoose(QTreeWidgetItem* item)
{
    // A node with children is a group, not a material, and cannot be chosen.
    if (!item || item->childCount() > 0)
        return;
    guarded([this, item] {
        QcGridModel& a = *a_gr->model();
        const TNodeITEMGP d = TreeNode_Data(item);
        const QString grade = d.ITEM_NM == d.ITEMG_NM ? d.ITEM_NM : d.ITEM_NM + " / " + d.ITEMG_NM;
        // Choosing the material already shown rewrites its names but leaves standards and results
        // alone; both code and name must agree.
        const bool same =
            QString::number(d.ITEM_CD) == Grid_GetNamed(a, "ITEM_CD") && d.ITEM_NM == Grid_GetNamed(a, "ITEM_NM");
        Grid_SetNamed(a, QStringLiteral("규격명"), grade);
        Grid_SetNamed(a, QStringLiteral("ITEM_NM"), d.ITEM_NM);
        if (!same) {
            QTreeWidgetItem* parent = item->parent();
            const TNodeITEMGP p = parent ? TreeNode_Data(parent) : TNodeITEMGP{};
            // The parent's caption becomes the material group, from which Standards_Load builds
            // keys that follow the material, so it has to be written before that call.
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

bool TestRecordForm::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == c_gr && e->type() == QEvent::FocusIn) {
        if (m_def.enterOpensEditor) {
            // The editor is opened through the event queue, after the grid has finished taking the
            // focus. A cell that cannot be edited, or an editor already open, is left alone.
            if (!c_gr->isEditing() && c_gr->cellEditable(c_gr->model()->currentCol(), c_gr->model()->currentRow()))
                QMetaObject::invokeMethod(
                    this, [this] { c_gr->showEditor(); }, Qt::QueuedConnection);
        } else {
            slideIn();
        }
    } else if (obj == a_gr && e->type() == QEvent::EnabledChange && d_gr) {
        d_gr->setEnabled(a_gr->isEnabled());
    }
    // The events handled above are watched, not consumed; the base class decides what is returned.
    return FamilyRecordForm::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

QString TestRecordForm::reportFile() const
{
    // Some tests choose the report by what the header holds; their function goes before the fixed
    // file name.
    return m_def.reportFileOf ? m_def.reportFileOf(*a_gr->model()) : m_def.reportFile;
}

void TestRecordForm::reportPrepare(Report& report)
{
    TestReport_Prepare(report, *a_gr->model());
    if (m_def.prepareReport)
        m_def.prepareReport(report, *a_gr->model());
}

void TestRecordForm::reportFill(Report& report)
{
    // The general filling comes first, so that the definition's own step, and after it an override
    // such as TFQCA_0055_01's, can add to it or replace parts.
    TestReport_Fill(report, *a_gr->model(), *c_gr->model(), Memo1->toPlainText());
    if (m_def.fillReport)
        m_def.fillReport(report, *a_gr->model(), *c_gr->model());
}

// ---------------------------------------------------------------------------------------------------------------
// Header lookups

void TestRecordForm::a_grEllipsClick(int col, int row)
{
    fields(QStringLiteral("a_gr"))->runLookup(col, row);
}

void TestRecordForm::inspectorChosen()
{
    QcGridModel& a = *a_gr->model();
    // Takes back the mark that Enter on 검사자 may have set. The cursor is moved explicitly here, and
    // a mark left behind would refuse the next move in the header.
    a.setTag(0);
    // A receipt date or a chosen decision still has to be entered, so its cell comes next; a
    // calculated verdict needs no typing and the cursor goes on to the readings.
    if (Decision_IsReceiptDate(a) || m_def.decisionChosen) {
        TCellColRow dec;
        Grid_NamedCell(a, QStringLiteral("DECISION"), dec);
        a_gr->editCell(dec.Col, dec.Row);
    } else {
        editFirstReading();
    }
}
