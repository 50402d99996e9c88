/*
 * Runs the control chart of weighing errors, from the layout of its grids to the figures for a
 * print. Data_Load reads the period and conditions from the grids, writes one list row a check and
 * packs the row's unmeasured flags into a hidden text column. engineRun later unpacks those flags
 * by row position and passes them on with the values, so between load and run the list itself
 * carries them. The steps find their cells by the names that definition() sets, so a cell renamed
 * there has to be renamed in the code that reads or writes it.
 */
#include "charts/WeighingChartForm.h"

#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QPlainTextEdit>

using namespace charts;

namespace {

const QString kMaterial = QStringLiteral("재료명");
const QString kSize = QStringLiteral("시료수");
// A hidden column of the list: per value of the row "1" where a mass was weighed without a field mix (the cell is
// empty and counts as a defect). It travels with its row when "자료삭제" drops one.
const QString kUnmeasured = QStringLiteral("UNMEASURED");

// The name serves as the label too. layOutNamed writes the label one column to the left, which is
// why the value cells of the condition grid sit in odd columns.
NamedCell cell(const char* name, int col, int row, CellKind kind = CellKind::Number, const QString& initial = {},
               QStringList items = {}, bool yellow = false, bool readOnly = false)
{
    const QString n = QString::fromUtf8(name);
    return {n, col, row, n, initial, kind, std::move(items), yellow, readOnly};
}

// A figure the program writes and the user may read but not type over.
NamedCell shown(const char* name, int col, int row)
{
    return cell(name, col, row, CellKind::Number, {}, {}, false, true);
}

// The label stays empty on purpose: layOutNamed would write it one column to the left, and for a
// cell in column 13 that is over a hidden value in column 12. What hides the cell is its column,
// which must not be below firstHiddenCol.
NamedCell hidden(const char* name, int col, int row)
{
    return {QString::fromUtf8(name), col, row, QString(), QString(), CellKind::Number, {}, false, true};
}

} // namespace

ChartFormDef TFQCC_0019_01::definition()
{
    ChartFormDef d;
    d.objectName = QStringLiteral("FQCC_0019_01");
    d.caption = QStringLiteral("재료계량 관리도");
    d.remarksNote = QStringLiteral("<< 3줄까지 출력됨 >>");
    ChartGridsDef& g = d.grids;
    g.periodCols = 6;
    g.period = {{QStringLiteral("START_DT"), 1, 0, QStringLiteral("검색시작일"), {}, CellKind::Date, {}, true},
                {QStringLiteral("END_DT"), 3, 0, QStringLiteral("검색마감일"), {}, CellKind::Date, {}, true},
                {QStringLiteral("LOAD_DIV"),
                 5,
                 0,
                 QStringLiteral("검색구분"),
                 QStringLiteral("재료계량공정"),
                 CellKind::Choice,
                 {QStringLiteral("재료계량공정"), QStringLiteral("동화중검사")}}};
    g.conditionCols = 14;
    g.conditionRows = 4;
    // Columns 10 to 13 get width 0. They still hold values, such as the computed limits that
    // chartResultWrite puts under "H" plus the limit's name.
    g.firstHiddenCol = 10;
    // The label is spaced out for the eye; the name stays as it is, because kMaterial looks the
    // cell up by it.
    NamedCell material = cell("재료명", 1, 0, CellKind::Choice, {}, weighingMaterialNames(), true);
    material.label = QStringLiteral("재 료 명");
    // The limit cells start open for typing, since 관리도구분 starts as 관리용관리도; ReadOnly_Apply locks
    // them for a 해석용 chart.
    g.condition = {
        material,
        cell("규격명", 1, 1, CellKind::Text),
        cell("관리도구분", 1, 2, CellKind::Choice, QStringLiteral("관리용관리도"),
             {QStringLiteral("관리용관리도"), QStringLiteral("해석용관리도")}, true),
        cell("시작로트", 1, 3, CellKind::Text),
        cell("시료수", 3, 0, CellKind::Number, QStringLiteral("4")),
        shown("표준편차", 3, 1),
        shown("불량수", 3, 2),
        shown("불량율", 3, 3),
        cell("오차상한값", 5, 0),
        cell("오차하한값", 5, 1),
        shown("공정능력지수", 5, 2),
        shown("총시료수", 5, 3),
        cell("X관리도UCL", 7, 0),
        cell("X관리도CL", 7, 1),
        cell("X관리도LCL", 7, 2),
        shown("R합계", 7, 3),
        cell("R관리도UCL", 9, 0),
        cell("R관리도CL", 9, 1),
        shown("R평균", 9, 2),
        shown("비고", 9, 3),
        hidden("HX관리도UCL", 12, 0),
        hidden("HX관리도CL", 12, 1),
        hidden("HX관리도LCL", 12, 2),
        hidden("HR관리도UCL", 13, 0),
        hidden("HR관리도CL", 13, 1),
        hidden("평균합계", 13, 2),
        hidden("평균평균", 13, 3),
    };
    // One cell stands for its whole column here, so there is one entry for each of the value
    // columns 1, 3, 5, 7 and 9.
    g.conditionWidths = {{kMaterial, 130},
                         {kSize, 100},
                         {QStringLiteral("오차상한값"), 100},
                         {QStringLiteral("X관리도UCL"), 100},
                         {QStringLiteral("R관리도UCL"), 100}};
    g.dateColumn = QStringLiteral("INSPT_DT");
    g.identity = {{QStringLiteral("INSPT_DT"), QStringLiteral("   일자   ")},
                  {QStringLiteral("LOTNO"), QStringLiteral(" 로트번호 ")},
                  {kUnmeasured, QString(), false}};
    // The list is laid out for the largest sample count; Data_Load then hides the columns that the
    // loaded count does not need.
    g.valueColumns = kWeighingMaxSize;
    return d;
}

TFQCC_0019_01::TFQCC_0019_01(QWidget* parent) : SourceChartForm(definition(), parent) {}

TFQCC_0019_01::~TFQCC_0019_01() = default;

ChartSettings TFQCC_0019_01::settings()
{
    return weighingSettings();
}

// Must run on the same list that input was gathered from: row i of input.rows is matched to list
// row i to find its flags, so a row added or removed in between would shift them.
ChartResult TFQCC_0019_01::engineRun(const ChartInput& input)
{
    WeighingChartInput in;
    in.size = Grid_GetNamed(a(), kSize);
    in.purpose = input.purpose;
    in.su = input.su;
    in.sl = input.sl;
    in.suGiven = input.suGiven;
    in.slGiven = input.slGiven;
    in.adoptedLimits = input.adoptedLimits;
    in.values = input.rows;
    QcGridModel& list = b();
    for (int i = 0; i < input.rows.size(); ++i) {
        // The mask has one character a value: "0100" marks the second of four values as not
        // measured. An empty mask gives an empty flag list for the row.
        const QString mask = Grid_GetCellByCol(list, kUnmeasured, list.fixedRows() + i);
        QVector<bool> flags;
        for (const QChar c : mask)
            flags << (c == QLatin1Char('1'));
        in.unmeasured << flags;
    }
    return weighingChart(in);
}

CalendarMarkSource TFQCC_0019_01::markSource()
{
    // The dates are narrowed by the same department, site and product values that Data_Load
    // queries with.
    return {QStringLiteral("QM_QCC_0009"),
            QStringLiteral("INSPT_DT"),
            {{QStringLiteral("부문코드"), MyBuMunCode},
             {QStringLiteral("SUBSITE_CD"), MySubsiteCd},
             {QStringLiteral("PRODUCT_CD"), MyProductCd}}};
}

// Returns false when the loader gives a message, and true for a period without data. The list is
// cleared before the query, so neither case leaves rows of an earlier load behind.
bool TFQCC_0019_01::Data_Load()
{
    clearList(b());
    WeighingChartQuery q;
    q.dept = MyBuMunCode;
    q.site = MySubsiteCd;
    q.product = MyProductCd;
    q.startDt = Grid_GetNamed(t(), QStringLiteral("START_DT"));
    q.endDt = Grid_GetNamed(t(), QStringLiteral("END_DT"));
    q.startLot = Grid_GetNamed(a(), QStringLiteral("시작로트"));
    q.material = Grid_GetNamed(a(), kMaterial);
    q.size = Grid_GetNamed(a(), kSize);
    const WeighingChartLoad load = loadWeighingErrors(db(), q);
    if (!load.message.isEmpty()) {
        MessageBox::info(this, load.message);
        return false;
    }
    // Done before the test for found, so that the visible columns follow the loaded count even
    // when the list stays empty.
    showValueColumns(b(), load.n, def().grids.valueColumns);
    // 비고 names the lot of this load's cut, or nothing: a remark of an earlier load never stays.
    Grid_SetNamed(a(), QStringLiteral("비고"), load.remark);
    if (!load.found)
        return true; // nothing in the period: the list stays empty and the run says so
    QcGridModel& list = b();
    list.beginUpdate();
    list.setRowCount(list.fixedRows() + int(load.rows.size()));
    // layOutList puts the value columns side by side, so column n1 + k is N(k+1) and one lookup
    // serves for the whole load.
    const int n1 = Grid_ColByName(list, QStringLiteral("N1"));
    for (int i = 0; i < load.rows.size(); ++i) {
        const WeighingChartRow& r = load.rows[i];
        const int at = list.fixedRows() + i;
        Grid_SetCellByCol(list, QStringLiteral("NO"), at, QString::number(i + 1));
        Grid_SetCellByCol(list, QStringLiteral("INSPT_DT"), at, r.date);
        Grid_SetCellByCol(list, QStringLiteral("LOTNO"), at, r.lot);
        QString mask;
        for (int k = 0; k < r.values.size(); ++k) {
            list.setCellText(n1 + k, at, r.values[k]);
            // value(k) gives false beyond the end of the flags, so the mask is as long as the
            // row's values even when fewer flags came.
            mask += r.unmeasured.value(k) ? QLatin1Char('1') : QLatin1Char('0');
        }
        Grid_SetCellByCol(list, kUnmeasured, at, mask);
    }
    list.endUpdate();
    // Goes to the first data row and keeps the current column, unless that is a fixed one; then
    // the first column after the fixed ones is taken.
    list.setCurrentCell(std::max(list.fixedCols(), list.currentCol()), list.fixedRows());
    Grid_SetNamed(a(), QStringLiteral("총시료수"), load.totalCount);
    return true;
}

PrintData TFQCC_0019_01::printData()
{
    // There is no unit cell in this grid, so the name is left empty and the text "%" is used. The
    // closing false makes the list print the whole row of values rather than the first 시료수 of
    // them.
    return printDataOf({kMaterial, QStringLiteral("규격명"), QString(), QStringLiteral("%"),
                        QStringLiteral("오차상한값"), QStringLiteral("오차하한값"), false});
}

PrintLook TFQCC_0019_01::printLook() const
{
    return weighingPrintLook();
}
