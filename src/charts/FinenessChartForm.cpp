/*
 * Charts the fineness modulus of aggregate for two forms that differ only in the FinenessSource
 * they pass in. The source supplies labels, calendar marks, query and print layouts, while the
 * condition grid is declared once for both. The material is picked from a tree laid over the form;
 * the choice writes names and codes into condition cells, and Data_Load builds its query from
 * those cells. The load puts one value per row into the list, and the base form's engine run
 * follows. Cells are addressed by name throughout, so a renamed cell must be changed wherever it
 * is read.
 */
#include "charts/FinenessChartForm.h"

#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/DbError.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace charts;

namespace {

// Both names are also spelled out in the declaration below; the two spellings must stay equal or
// the lookups miss their cells.
const QString kMaterialKind = QStringLiteral("자재종류");
const QString kSizeName = QStringLiteral("규격명");

// Without further arguments a cell is an editable, uncoloured number. Names are Korean in part,
// hence the conversion from UTF-8.
NamedCell finenessCell(const char* name, int col, int row, const QString& label, CellKind kind = CellKind::Number,
                       const QString& initial = {}, QStringList items = {}, bool yellow = false, bool readOnly = false)
{
    return {QString::fromUtf8(name), col, row, label, initial, kind, std::move(items), yellow, readOnly};
}

// A read-only cell that carries its own name as its label.
NamedCell finenessShown(const char* name, int col, int row, const QString& initial = {})
{
    return finenessCell(name, col, row, QString::fromUtf8(name), CellKind::Number, initial, {}, false, true);
}

// A cell that only holds a value for the code: no label, read-only, and placed from column 11 on,
// where the grid is hidden.
NamedCell finenessHidden(const char* name, int col, int row)
{
    return finenessCell(name, col, row, QString(), CellKind::Number, {}, {}, false, true);
}

} // namespace

// Called while the base class is still being constructed, so it may read only its argument and
// nothing of the form.
ChartFormDef FinenessChartForm::definition(const FinenessSource& source)
{
    ChartFormDef d;
    d.objectName = "F" + source.programId;
    d.caption = QStringLiteral("골재조립률 관리도");
    d.dataTab = QStringLiteral("분석 자료");
    ChartGridsDef& g = d.grids;
    g.periodCols = 10;
    g.period = {{QStringLiteral("START_DT"), 1, 0, QStringLiteral("검색시작일"), {}, CellKind::Date, {}, true},
                {QStringLiteral("END_DT"), 3, 0, QStringLiteral("검색마감일"), {}, CellKind::Date, {}, true}};
    // Labels and values alternate, the label sitting left of its value. Columns 0 to 9 are shown
    // and 10 to 17 hidden, so column 10 is the label column of the first hidden values in column
    // 11.
    g.conditionCols = 18;
    g.conditionRows = 4;
    g.firstHiddenCol = 10;
    // The names are what other code relies on: the print reads the limits by them and the load
    // takes its item code and sample count from them. The sample count starts at 1 and is
    // read-only; the specification limits start at 8 and 6 and can be edited.
    g.condition = {
        finenessCell("자재종류", 1, 0, source.materialLabel, CellKind::Button, {}, {}, true),
        finenessCell("규격명", 1, 1, source.sizeLabel, CellKind::Text, {}, {}, false, true),
        finenessCell("관리도구분", 1, 2, QStringLiteral("관리도구분"), CellKind::Choice, QStringLiteral("해석용관리도"),
                     {QStringLiteral("관리용관리도"), QStringLiteral("해석용관리도")}, true),
        // A fineness modulus is a pure number: it has no unit to show (the weighing-error chart's is "%").
        finenessShown("단위", 1, 3, QString()),
        finenessShown("시료수", 3, 0, QStringLiteral("1")),
        finenessShown("표준편차", 3, 1),
        finenessShown("불량수", 3, 2),
        finenessShown("불량율", 3, 3),
        finenessCell("규격상한값", 5, 0, QStringLiteral("규격상한값"), CellKind::Number, QStringLiteral("8")),
        finenessCell("규격하한값", 5, 1, QStringLiteral("규격하한값"), CellKind::Number, QStringLiteral("6")),
        finenessShown("공정능력지수", 5, 2),
        finenessShown("총시료수", 5, 3),
        finenessCell("X관리도UCL", 7, 0, QStringLiteral("X관리도UCL")),
        finenessCell("X관리도CL", 7, 1, QStringLiteral("X관리도CL")),
        finenessCell("X관리도LCL", 7, 2, QStringLiteral("X관리도LCL")),
        finenessShown("R합계", 7, 3),
        finenessCell("R관리도UCL", 9, 0, QStringLiteral("R관리도UCL")),
        finenessCell("R관리도CL", 9, 1, QStringLiteral("R관리도CL")),
        finenessShown("R평균", 9, 2),
        finenessShown("비고", 9, 3),
        finenessHidden("ITEM_CD", 11, 0),
        finenessHidden("ITEM_NM", 11, 1),
        finenessHidden("ITEMG_CD", 11, 2),
        finenessHidden("ITEMG_NM", 11, 3),
        finenessHidden("CP_DECISION", 13, 0),
        finenessHidden("HX관리도UCL", 15, 0),
        finenessHidden("HX관리도CL", 15, 1),
        finenessHidden("HX관리도LCL", 15, 2),
        finenessHidden("HR관리도UCL", 17, 0),
        finenessHidden("HR관리도CL", 17, 1),
        finenessHidden("평균합계", 17, 2),
        finenessHidden("평균평균", 17, 3),
    };
    // A width is given through the top cell of its column, so the five names stand for columns 1,
    // 3, 5, 7 and 9.
    g.conditionWidths = {{kMaterialKind, 130},
                         {QStringLiteral("시료수"), 100},
                         {QStringLiteral("규격상한값"), 100},
                         {QStringLiteral("X관리도UCL"), 100},
                         {QStringLiteral("R관리도UCL"), 100}};
    g.dateColumn = QStringLiteral("INSPT_DT");
    g.identity = {{QStringLiteral("INSPT_DT"), QStringLiteral("   일자   ")},
                  {QStringLiteral("LOTNO"), QStringLiteral(" 로트번호 ")}};
    // Nine value columns are declared, though a load shows just one of them and fills N1.
    g.valueColumns = 9;
    return d;
}

// The tree is made here so that it exists before shownFirst loads it; a pick in it comes back
// through TV1Choose.
FinenessChartForm::FinenessChartForm(const FinenessSource& source, QWidget* parent)
    : SourceChartForm(definition(source), parent), m_source(source)
{
    TV1 = formParts::materialTree(this, QStringLiteral("TV1"), [this](QTreeWidgetItem* it) { TV1Choose(it); });
}

FinenessChartForm::~FinenessChartForm() = default;

void FinenessChartForm::shownFirst()
{
    // The materials of the process grading test, for either source.
    try {
        // Only a database error is handled here. Anything else thrown reaches the guarded block
        // around the first show.
        QmItemTree_Load(MyBuMunCode, MySubsiteCd, QStringLiteral("QCC_0005_01"), MyModuleCd, MyProductCd,
                        QStringLiteral("QCC_0005_01"), TV1);
    } catch (const qcdb::DbError&) {
        TV1->clear(); // a site without its material master shows an empty tree
    }
    TV1->hide();
}

// The engine settings do not depend on the source, unlike the calendar marks below.
ChartSettings FinenessChartForm::settings()
{
    return finenessSettings();
}

CalendarMarkSource FinenessChartForm::markSource()
{
    return finenessMarkSource(m_source, MyBuMunCode, MySubsiteCd, MyProductCd);
}

// Opens the material tree at the clicked cell. The tree is a child of the form, so the cell's
// corner is mapped from the grid's viewport to the form; only its x is used, and the tree takes
// the form's full height.
void FinenessChartForm::cellButton(const QString& name, int col, int row)
{
    if (name != kMaterialKind)
        return;
    const QPoint left = in_a_gr->viewport()->mapTo(this, in_a_gr->cellRect(col, row).topLeft());
    TV1->setGeometry(left.x(), 0, 400, height());
    const QString itemCd = Grid_GetNamed(a(), QStringLiteral("ITEM_CD")).trimmed();
    QTreeWidgetItem* pick = nullptr;
    // Finds the material already chosen, so the tree reopens on it. An empty code matches nothing,
    // and the walk ends at the first hit.
    for (QTreeWidgetItemIterator it(TV1); *it && !pick; ++it)
        if (!itemCd.isEmpty() && QString::number(TreeNode_Data(*it).ITEM_CD) == itemCd)
            pick = *it;
    // With no match the first top-level node is taken; an empty tree leaves pick null, which
    // clears the current item.
    if (!pick && TV1->topLevelItemCount() > 0)
        pick = TV1->topLevelItem(0);
    TV1->setCurrentItem(pick);
    // Raised because the tree shares the form with the grids and would otherwise open behind them.
    TV1->raise();
    TV1->show();
    TV1->setFocus();
}

void FinenessChartForm::TV1Choose(QTreeWidgetItem* leaf)
{
    // A node with children is a group and cannot be chosen, so the tree stays open.
    if (!leaf || leaf->childCount() > 0)
        return;
    const TNodeITEMGP node = TreeNode_Data(leaf);
    QcGridModel& g = a();
    // An editor still open is dropped first, so that its old text cannot be written over the
    // values set below.
    in_a_gr->cancelEdit();
    // Item "A" in group "B" reads "A / B"; when both names are equal the name stands once.
    Grid_SetNamed(g, kSizeName, node.ITEM_NM == node.ITEMG_NM ? node.ITEM_NM : node.ITEM_NM + " / " + node.ITEMG_NM);
    // The kind is the caption of the parent node, so a leaf at the top level leaves it empty.
    Grid_SetNamed(g, kMaterialKind, leaf->parent() ? leaf->parent()->text(0) : QString());
    Grid_SetNamed(g, QStringLiteral("ITEM_CD"), QString::number(node.ITEM_CD));
    Grid_SetNamed(g, QStringLiteral("ITEM_NM"), node.ITEM_NM);
    Grid_SetNamed(g, QStringLiteral("ITEMG_CD"), QString::number(node.ITEMG_CD));
    Grid_SetNamed(g, QStringLiteral("ITEMG_NM"), node.ITEMG_NM);
    TV1->hide();
    in_a_gr->setFocus();
}

// Runs after an edit of any condition cell and looks at what the material cell holds now, not at
// which cell was changed.
void FinenessChartForm::conditionEdited()
{
    // A material name typed away leaves no code behind it.
    if (Grid_GetNamed(a(), kMaterialKind).trimmed().isEmpty())
        for (const char* c : {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM"})
            Grid_SetNamed(a(), QString::fromLatin1(c), QString());
}

// The list is cleared before the query, so a refused load leaves it empty; returning false then
// keeps the engine from running on it.
bool FinenessChartForm::Data_Load()
{
    clearList(b());
    FinenessQuery q;
    q.dept = MyBuMunCode;
    q.site = MySubsiteCd;
    q.product = MyProductCd;
    q.startDt = Grid_GetNamed(t(), QStringLiteral("START_DT"));
    q.endDt = Grid_GetNamed(t(), QStringLiteral("END_DT"));
    q.itemCd = Grid_GetNamed(a(), QStringLiteral("ITEM_CD"));
    q.n = StrToIntSafe(Grid_GetNamed(a(), QStringLiteral("시료수")));
    // The root's name is looked up in the tree by item code, so a source that goes by root depends
    // on the tree having been loaded.
    if (m_source.byRoot)
        q.rootName = Tree_RootNameById(TV1, q.itemCd);
    const FinenessLoad load = loadFineness(db(), m_source, q);
    if (!load.message.isEmpty()) {
        MessageBox::info(this, load.message);
        return false;
    }
    // Each subgroup holds a single measurement, so one of the declared value columns is shown.
    showValueColumns(b(), 1, def().grids.valueColumns);
    // 비고 names the lot of this load's cut, or nothing: a remark of an earlier load never stays.
    Grid_SetNamed(a(), QStringLiteral("비고"), load.remark);
    QcGridModel& list = b();
    list.beginUpdate();
    // The row count is set only when there are rows; an empty result leaves the list as clearList
    // made it.
    if (!load.rows.isEmpty())
        list.setRowCount(list.fixedRows() + int(load.rows.size()));
    // Looked up once, as the column is the same for each row.
    const int n1 = Grid_ColByName(list, QStringLiteral("N1"));
    // Numbering starts at 1 on the first row below the fixed ones. Only the measured value is
    // written; the NAVG and RS columns that the print draws are not set here.
    for (int i = 0; i < load.rows.size(); ++i) {
        const int at = list.fixedRows() + i;
        Grid_SetCellByCol(list, QStringLiteral("NO"), at, QString::number(i + 1));
        Grid_SetCellByCol(list, QStringLiteral("INSPT_DT"), at, load.rows[i].date);
        Grid_SetCellByCol(list, QStringLiteral("LOTNO"), at, load.rows[i].lot);
        list.setCellText(n1, at, load.rows[i].value);
    }
    list.endUpdate();
    // The selection goes to the first data row, and the column is kept unless it lies among the
    // fixed ones.
    list.setCurrentCell(std::max(list.fixedCols(), list.currentCol()), list.fixedRows());
    Grid_SetNamed(a(), QStringLiteral("총시료수"), load.totalCount);
    return true;
}

PrintLook FinenessChartForm::printLook() const
{
    return finenessPrintLook(m_source.chartLayout, m_source.dataLayout, m_source.itemgPrintLabel,
                             m_source.itemPrintLabel);
}

// Names the condition cells the print takes its heading values from. The unit cell is among them
// and is declared blank for this chart.
PrintData FinenessChartForm::printData()
{
    return printDataOf({kMaterialKind, kSizeName, QStringLiteral("단위"), QString(), QStringLiteral("규격상한값"),
                        QStringLiteral("규격하한값"), true});
}

// The two forms share all behaviour; the source alone decides where the values come from and which
// layouts are printed.
TFQCC_0015_01::TFQCC_0015_01(QWidget* parent) : FinenessChartForm(processGradingSource(), parent) {}

TFQC0_0060_01::TFQC0_0060_01(QWidget* parent) : FinenessChartForm(acceptanceSource(), parent) {}
