/*
 * Declares the grids of a quality analysis of product inspection lots, loads the lots and prints
 * the results. Showing the form reads the site's options, which decide the visible columns and the
 * row cap. Data_Load then turns the condition cells into a ProductQuery and writes the returned
 * rows to the list. The named cells of the header grids are the shared state: choices and lookups
 * write them, Data_Load and the prints read them. The filled prints take their figures from the
 * grids and lastRun(), so a calculation has to come first; the blank print needs neither.
 */
#include "charts/PAS_QCD_0006_01.h"

#include "charts/core/ProductChart.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/TwoPartEditor.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_POP.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"

#include <QPicture>
#include <QPlainTextEdit>

#include <tuple>

using namespace charts;

namespace {

// Cells are found by these strings, so each has to be spelled exactly like the cell name given in
// definition().
const QString kItem = QStringLiteral("품질항목");
const QString kKind = QStringLiteral("적용관리도");
const QString kUnit = QStringLiteral("단위");
const QString kCustomer = QStringLiteral("거래처명");
const QString kDeliverySite = QStringLiteral("납품처명");

// The prints, each a bit of the header table below.
enum Print { List = 1, Chart = 2, Histogram = 4, Capability = 8, All = 15 };

// The name doubles as the caption; with labelled false the caption stays empty and the cell can be
// reached by name only.
NamedCell headerCell(const char* name, int col, int row, CellKind kind = CellKind::Number, const QString& initial = {},
                     QStringList items = {}, bool yellow = false, bool readOnly = false, bool labelled = true)
{
    const QString n = QString::fromUtf8(name);
    return {n, col, row, labelled ? n : QString(), initial, kind, std::move(items), yellow, readOnly};
}

// A value store in the grid: read-only and without a caption, so that code can keep codes and
// unrounded state beside the visible conditions.
NamedCell hiddenCell(const char* name, int col, int row)
{
    return headerCell(name, col, row, CellKind::Number, {}, {}, false, true, false);
}

} // namespace

ChartFormDef TFQCD_0006_01::definition()
{
    ChartFormDef d;
    d.objectName = QStringLiteral("FQCD_0006_01");
    d.caption = QStringLiteral("제품품질분석");
    d.conditionTab = QStringLiteral("품질분석 조건 설정");
    d.dataTab = QStringLiteral("품질분석 자료");
    d.histogramPrints = true;
    ChartGridsDef& g = d.grids;
    // Ten columns give the indexes 0 to 9, just enough for CHECKER_NM at column 9; a further cell
    // needs a larger count.
    g.periodCols = 10;
    g.period = {{QStringLiteral("START_DT"), 1, 0, QStringLiteral("검색시작일"), {}, CellKind::Date, {}, true},
                {QStringLiteral("END_DT"), 3, 0, QStringLiteral("검색마감일"), {}, CellKind::Date, {}, true},
                hiddenCell("OPTION_NO", 5, 0),
                hiddenCell("OPTION_IN_CD", 7, 0),
                hiddenCell("CHECKER_NM", 9, 0)};
    g.conditionCols = 16;
    g.conditionRows = 5;
    // The conditions a user works with end at column 7. The cells at columns 9 to 15 lie beyond
    // this limit and carry codes, sums and the H-prefixed limits for the prints.
    g.firstHiddenCol = 8;
    const QStringList items = {QStringLiteral("28일강도"), QStringLiteral("기타강도"), QStringLiteral("슬럼프&플로"),
                               QStringLiteral("공기량"),   QStringLiteral("염화물량"), QStringLiteral("온도")};
    const QStringList kinds = {QStringLiteral("X-Rs관리도"), QStringLiteral("Xbar-R관리도"),
                               QStringLiteral("Xbar-Rs관리도"), QStringLiteral("발현율(Xbar-R)관리도")};
    // The numbers after a name are column and row. Values stand in the odd columns, and rows run
    // from 0 to 4 to fit conditionRows. Handlers and prints look the cells up by name, so a cell
    // may move, but a renamed one must be renamed there too.
    g.condition = {
        headerCell("품질항목", 1, 0, CellKind::Choice, QStringLiteral("28일강도"), items, true),
        headerCell("배합비", 1, 1, CellKind::Custom),
        headerCell("거래처명", 1, 2, CellKind::Button, {}, {}, true),
        headerCell("납품처명", 1, 3, CellKind::Button, {}, {}, true),
        headerCell("시작로트", 1, 4, CellKind::Text),
        headerCell("적용관리도", 3, 0, CellKind::Choice, QStringLiteral("X-Rs관리도"), kinds, true),
        headerCell("관리도구분", 3, 1, CellKind::Choice, QStringLiteral("해석용관리도"),
                   {QStringLiteral("관리용관리도"), QStringLiteral("해석용관리도")}, true),
        headerCell("시료수", 3, 2, CellKind::Number, QStringLiteral("9")),
        headerCell("표준편차", 3, 3, CellKind::Number, {}, {}, false, true),
        headerCell("공정능력지수", 3, 4, CellKind::Number, {}, {}, false, true),
        headerCell("CP적용구분", 5, 0, CellKind::Choice, QStringLiteral("규격한쪽"),
                   {QStringLiteral("규격한쪽"), QStringLiteral("규격양쪽")}, true),
        headerCell("규격상한값", 5, 1),
        headerCell("규격하한값", 5, 2),
        headerCell("단위", 5, 3, CellKind::Number, QStringLiteral("MPa"), {}, false, true),
        headerCell("비고", 5, 4, CellKind::Number, {}, {}, false, true),
        headerCell("X관리도UCL", 7, 0),
        headerCell("X관리도CL", 7, 1),
        headerCell("X관리도LCL", 7, 2),
        headerCell("R관리도UCL", 7, 3),
        headerCell("R관리도CL", 7, 4),
        hiddenCell("CUST_CD", 9, 0),
        hiddenCell("CUST_NM", 9, 1),
        hiddenCell("FILD_CD", 9, 2),
        hiddenCell("FILD_NM", 9, 3),
        headerCell("총시료수", 9, 4, CellKind::Number, {}, {}, false, true, false),
        hiddenCell("HO", 11, 0),
        hiddenCell("KANGDO", 11, 1),
        hiddenCell("SLUMP", 11, 2),
        hiddenCell("CP_DECISION", 11, 3),
        hiddenCell("총합계", 11, 4),
        hiddenCell("HX관리도UCL", 13, 0),
        hiddenCell("HX관리도CL", 13, 1),
        hiddenCell("HX관리도LCL", 13, 2),
        hiddenCell("HR관리도UCL", 13, 3),
        hiddenCell("HR관리도CL", 13, 4),
        hiddenCell("총평균", 15, 0),
        hiddenCell("평균합계", 15, 1),
        hiddenCell("평균평균", 15, 2),
    };
    g.conditionWidths = {{kItem, 110}, {kKind, 150}, {QStringLiteral("CP적용구분"), 90}};
    // This must name a column of the identity list below.
    g.dateColumn = QStringLiteral("ORD_DT");
    g.identity = {{QStringLiteral("ORD_DT"), QStringLiteral("   일자   ")},
                  {QStringLiteral("LOT_NO"), QStringLiteral(" 로트번호 ")},
                  {QStringLiteral("SERKE_CD"), QStringLiteral("설계코드")},
                  {QStringLiteral("BEAHAPBI"), QStringLiteral("   배합비   ")}};
    // This is the upper end of the value columns N1 onwards, and it equals the 9 preset in 시료수.
    // Data_Load passes it to showValueColumns together with the sample count in use.
    g.valueColumns = 9;
    return d;
}

// The order is fixed: 0 list, 1 chart, 2 histogram, 3 capability. The print methods pick their
// template by this index, and printBlank walks through the whole list.
const QStringList& TFQCD_0006_01::printFiles()
{
    static const QStringList files = {
        QStringLiteral("레미콘제품품질분석.fr3"), QStringLiteral("레미콘제품검사관리도.fr3"),
        QStringLiteral("레미콘제품검사히스토그램.fr3"), QStringLiteral("레미콘제품공정능력지수.fr3")};
    return files;
}

// Runs parallel to printFiles(): printBlank takes file and title with the same index, so an entry
// added to or moved in one list needs the same change in the other.
const QStringList& TFQCD_0006_01::printTitles()
{
    static const QStringList titles = {
        QStringLiteral("레미콘제품품질분석"), QStringLiteral("레미콘제품품질분석(관리도)"),
        QStringLiteral("레미콘제품품질분석(히스토그램)"), QStringLiteral("레미콘제품공정능력지수")};
    return titles;
}

TFQCD_0006_01::TFQCD_0006_01(QWidget* parent) : ChartForm(definition(), parent)
{
    registerFieldLookups();
    // The three parts bear the names of the hidden cells HO, KANGDO and SLUMP, which Data_Load
    // reads into the query in place of the text of 배합비.
    BEAHAPBI_Panel = new TwoPartEditor(in_a_gr,
                                       {{QStringLiteral("HO"), 2, QStringLiteral("HO_Edit")},
                                        {QStringLiteral("KANGDO"), 5, QStringLiteral("KANGDO_Edit")},
                                        {QStringLiteral("SLUMP"), 3, QStringLiteral("Slump_Edit")}},
                                       QStringLiteral("BEAHAPBI_Panel"), this);
    BEAHAPBI_Panel->hide();
    // The grid asks for an editor by position, so the cell's name decides: 배합비 gets the panel's
    // link, any other cell an empty one.
    in_a_gr->editLink.add([this](int c, int r) {
        return CellTag_NameAt(a(), c, r) == QStringLiteral("배합비") ? BEAHAPBI_Panel->link() : QcGrid::EditLink{};
    });
}

TFQCD_0006_01::~TFQCD_0006_01() = default;

shipping::ProductOptionSite TFQCD_0006_01::site() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

// The cap of 9999 is just a starting value, since Option_Load ends in Option_Apply, which replaces
// it with the cap from the options. The kind is kept for the later loads.
void TFQCD_0006_01::shownFirst()
{
    m_rowCap = 9999;
    m_kind = productKindOf(MyProgramId);
    Option_Load();
}

// The marks are limited to the same site codes and kind as the lots. The kind is worked out from
// the program id here, so this does not depend on shownFirst having run.
CalendarMarkSource TFQCD_0006_01::markSource()
{
    return {QStringLiteral("QM_QCD_0001"),
            QStringLiteral("ORD_DT"),
            {{QStringLiteral("부문코드"), MyBuMunCode},
             {QStringLiteral("SUBSITE_CD"), MySubsiteCd},
             {QStringLiteral("KIND"), productKindOf(MyProgramId)}}};
}

void TFQCD_0006_01::MyFormCurrenDataLoad()
{
    // Refreshes the options alone; the lots in the list stay until the next Data_Load.
    guarded([this] { Option_Load(); });
}

// Reads the option set into m_options, copies its keys to the hidden cells of the period grid and
// applies it. Runs when the form is first shown, on a refresh and at the end of a successful load.
void TFQCD_0006_01::Option_Load()
{
    m_options = shipping::Option_Load(db(), site());
    // The checker's name comes from the header record of the option set. Without a set or a header
    // it stays empty, and the empty text is still written below, so a former name cannot remain
    // for fillHeader to print.
    QString checker;
    if (!m_options.isEmpty()) {
        const qcdb::RowSet header = shipping::productOptionRead(db(), site(), m_options.inCd);
        checker = header.isEmpty() ? QString() : header.text(0, QStringLiteral("CHECKER_NM"));
    }
    Grid_SetNamed(t(), QStringLiteral("OPTION_IN_CD"), m_options.inCd);
    Grid_SetNamed(t(), QStringLiteral("OPTION_NO"), m_options.optionNo);
    Grid_SetNamed(t(), QStringLiteral("CHECKER_NM"), checker);
    Option_Apply();
}

QString TFQCD_0006_01::Option_Value(const QString& kind, const QString& name) const
{
    return shipping::Option_Get(m_options, kind, name);
}

// Hides a column by giving it zero width. The column itself stays, so its cells can still be
// filled and read by name.
void TFQCD_0006_01::Column_ShowByOption(const QString& column, bool show)
{
    const int c = Grid_ColByName(b(), column);
    if (c < 0)
        return;
    const QString caption = b().cellText(c, 0);
    // The width follows the length of the heading in row 0, counting its padding blanks: four
    // characters give 7 * 4 + 40 = 68, eight give 96.
    b().setColWidth(c, show ? 7 * int(caption.size()) + 20 + 20 : 0);
}

void TFQCD_0006_01::Option_Apply()
{
    // A column shows only if its option reads exactly 사용함; a missing or different value hides it.
    // NO and BEAHAPBI are not subject to these options.
    for (const auto& [column, name] : {std::pair{QStringLiteral("ORD_DT"), QStringLiteral("일자")},
                                       std::pair{QStringLiteral("LOT_NO"), QStringLiteral("로트번호")},
                                       std::pair{QStringLiteral("SERKE_CD"), QStringLiteral("설계코드")}})
        Column_ShowByOption(column, Option_Value(shipping::kOptionAnalysis, name) == QStringLiteral("사용함"));
    m_rowCap = shipping::Option_MaxLots(m_options);
}

ChartSettings TFQCD_0006_01::settings()
{
    // The result depends on the chosen item and the loaded options, so it is worked out at each
    // call and not stored.
    return productChartSettings(Grid_GetNamed(a(), kItem), m_options);
}

// Checks the conditions, settles the sample count, runs the query and fills the list. A false
// result means the user has been told why; a period without lots still returns true, with no rows
// written.
bool TFQCD_0006_01::Data_Load()
{
    // Clearing comes before the checks, so a refused load leaves no rows of an earlier one beside
    // the new conditions.
    clearList(b());
    // 비고 names the lot of this load's cut, or nothing: a remark of an earlier load never stays.
    Grid_SetNamed(a(), QStringLiteral("비고"), QString());
    const QString item = Grid_GetNamed(a(), kItem);
    const QString chartKind = Grid_GetNamed(a(), kKind).toUpper();
    int n = StrToIntSafe(Grid_GetNamed(a(), QStringLiteral("시료수")));
    if (n <= 0) {
        MessageBox::info(this, QStringLiteral("시료수가 입력되있지 않습니다."));
        return false;
    }
    if (Grid_GetNamed(a(), QStringLiteral("CP적용구분")).trimmed().isEmpty()) {
        MessageBox::info(this, QStringLiteral("CP적용구분이 입력되있지 않습니다."));
        return false;
    }
    const ChartSettings s = settings();
    // A chart of single values forces a count of 1; otherwise the cap of the settings applies, so
    // with a cap of 5 an entry of 9 becomes 5.
    n = s.singleValues ? 1 : std::min(n, s.sizeCap);
    // The count in use goes back to the cell because printList reads it there to lay out its value
    // columns.
    Grid_SetNamed(a(), QStringLiteral("시료수"), QString::number(n));
    showValueColumns(b(), n, def().grids.valueColumns);

    ProductQuery q;
    q.buMunCode = MyBuMunCode;
    q.subsiteCd = MySubsiteCd;
    q.productCd = MyProductCd;
    // m_kind is empty until shownFirst has run, so the kind is then derived from the program id.
    q.kind = m_kind.isEmpty() ? productKindOf(MyProgramId) : m_kind;
    q.start = Grid_GetNamed(t(), QStringLiteral("START_DT"));
    q.end = Grid_GetNamed(t(), QStringLiteral("END_DT"));
    // Customer and delivery site go into the query as the text of their visible cells, not as the
    // codes in the hidden ones.
    q.customer = Grid_GetNamed(a(), kCustomer);
    q.deliverySite = Grid_GetNamed(a(), kDeliverySite);
    q.ho = Grid_GetNamed(a(), QStringLiteral("HO"));
    q.kangdo = Grid_GetNamed(a(), QStringLiteral("KANGDO"));
    q.slump = Grid_GetNamed(a(), QStringLiteral("SLUMP"));
    q.item = item;
    q.n = n;
    q.startLot = Grid_GetNamed(a(), QStringLiteral("시작로트"));
    q.rowCap = m_rowCap;
    // This format comes from the 강도 settings and the decimals option for 압축강도, whichever item is
    // being charted.
    const QString strengthFormat =
        productSettings(QStringLiteral("강도"), Option_Value(shipping::kOptionDecimals, QStringLiteral("압축강도")), 20)
            .valueFormat;
    const ProductLoad load = productChartLoad(db(), q, chartKind.contains(QStringLiteral("발현율")), strengthFormat);
    // The remark is written before the error test, so it shows even when the load is then refused.
    Grid_SetNamed(a(), QStringLiteral("비고"), load.remark);
    if (!load.error.isEmpty()) {
        MessageBox::info(this, load.error);
        return false;
    }
    QcGridModel& list = b();
    list.beginUpdate();
    // The row count is set only when there are rows; for an empty result the list stays as
    // clearList left it.
    if (!load.rows.isEmpty())
        list.setRowCount(list.fixedRows() + int(load.rows.size()));
    // The sample values fill consecutive columns from N1 on, so one lookup serves all rows.
    const int first = Grid_ColByName(list, QStringLiteral("N1"));
    for (int i = 0; i < load.rows.size(); ++i) {
        const ProductRow& r = load.rows[i];
        const int at = list.fixedRows() + i;
        Grid_SetCellByCol(list, QStringLiteral("NO"), at, QString::number(i + 1));
        Grid_SetCellByCol(list, QStringLiteral("ORD_DT"), at, r.ordDt);
        Grid_SetCellByCol(list, QStringLiteral("LOT_NO"), at, r.lotNo);
        Grid_SetCellByCol(list, QStringLiteral("SERKE_CD"), at, r.serkeCd);
        Grid_SetCellByCol(list, QStringLiteral("BEAHAPBI"), at, r.beahapbi);
        for (int k = 0; k < r.values.size(); ++k)
            list.setCellText(first + k, at, r.values[k]);
    }
    list.endUpdate();
    // Puts the cursor on the first data row and keeps its column, unless that lies among the fixed
    // ones.
    list.setCurrentCell(std::max(list.fixedCols(), list.currentCol()), list.fixedRows());
    // The options are read again once the rows are in. The query above has already taken its row
    // cap, so a changed cap counts from the next load.
    Option_Load();
    return true;
}

// Serves the buttons of two cells. The customer goes through the general field lookup; the
// delivery site has its own dialog, because a choice there fills in the customer as well.
void TFQCD_0006_01::cellButton(const QString& name, int col, int row)
{
    if (name != kCustomer && name != kDeliverySite)
        return;
    if (name == kCustomer) {
        fieldLookups::runAt(this, in_a_gr, col, row, GridKind::Header, charts::productCustomerLookup());
        return;
    }
    // The delivery site: located by the code of its "name/code", else on the customer's first site, or searched by
    // its name.
    QcGridModel& g = a();
    TFB_POP pop(this);
    copyContextTo(&pop);
    pop.placeUnderCell(in_a_gr, col, row);
    const QString text = Grid_GetNamed(g, name);
    pop.Pop_DataLoad(QStringLiteral("거래처명(영업)"));
    if (text.contains(QLatin1Char('/')) || text.isEmpty()) {
        // The code is what follows the first slash: "A/0012" gives 0012. For an empty text indexOf
        // is -1, so mid(0) returns the empty text and the customer branch below is taken.
        const QString code = text.mid(text.indexOf(QLatin1Char('/')) + 1).trimmed();
        if (!code.isEmpty() && text.contains(QLatin1Char('/')))
            pop.Pop_Locate(QStringLiteral("FILD_CD"), code);
        else {
            // Reached with an empty cell or with a text that ends at its slash, such as "A/". The
            // customer's code is cut out in the same way, and a customer text without a slash is
            // used whole.
            const QString customer = Grid_GetNamed(g, kCustomer);
            pop.Pop_Locate(QStringLiteral("CUST_CD"), customer.mid(customer.indexOf(QLatin1Char('/')) + 1));
        }
    } else {
        pop.Pop_Serch(QStringLiteral("FILD_NM"), text);
    }
    // Any result other than 1 leaves all six cells as they were.
    if (ExecDialog(&pop) != 1)
        return;
    // Ends the edit in progress before the cells are written from the choice.
    in_a_gr->cancelEdit();
    const QString custCd = pop.chosen(QStringLiteral("CUST_CD")), custNm = pop.chosen(QStringLiteral("CUST_NM"));
    const QString fildCd = pop.chosen(QStringLiteral("FILD_CD")), fildNm = pop.chosen(QStringLiteral("FILD_NM"));
    // Customer and site are written together, visible text and hidden codes alike, so the pair
    // always comes from one chosen record.
    Grid_SetNamed(g, kCustomer, TFB_POP::cellValue(custNm, custCd));
    Grid_SetNamed(g, QStringLiteral("CUST_CD"), custCd);
    Grid_SetNamed(g, QStringLiteral("CUST_NM"), custNm);
    Grid_SetNamed(g, kDeliverySite, TFB_POP::cellValue(fildNm, fildCd));
    Grid_SetNamed(g, QStringLiteral("FILD_CD"), fildCd);
    Grid_SetNamed(g, QStringLiteral("FILD_NM"), fildNm);
}

void TFQCD_0006_01::conditionChosen(const QString& name)
{
    QcGridModel& g = a();
    const QString item = Grid_GetNamed(g, kItem);
    if (name == kItem) {
        Grid_SetNamed(g, kUnit, productItem(item).unit);
        if (!item.contains(QStringLiteral("강도")) && Grid_GetNamed(g, kKind).contains(QStringLiteral("발현율")))
            Grid_SetNamed(g, kKind, QStringLiteral("X-Rs"));
    } else if (name == kKind && item.contains(QStringLiteral("강도"))) {
        // For the 강도 items the unit depends on the chart kind too, so it is set again when the
        // kind changes. Other items keep the unit they got when they were chosen.
        Grid_SetNamed(g, kUnit, productUnit(item, Grid_GetNamed(g, kKind)));
    }
}

// Keeps the hidden codes in step with cells the user has emptied. The customer is tested first,
// since without one the site codes go as well; an empty site alone takes just its own two.
void TFQCD_0006_01::conditionEdited()
{
    QcGridModel& g = a();
    QStringList cleared;
    if (Grid_GetNamed(g, kCustomer).isEmpty())
        cleared = {QStringLiteral("CUST_CD"), QStringLiteral("CUST_NM"), QStringLiteral("FILD_CD"),
                   QStringLiteral("FILD_NM")};
    else if (Grid_GetNamed(g, kDeliverySite).isEmpty())
        cleared = {QStringLiteral("FILD_CD"), QStringLiteral("FILD_NM")};
    for (const QString& name : cleared)
        Grid_SetNamed(g, name, QString());
}

// Guards the list and the capability print, which need at least two subgroups. The chart print
// tests a limit instead, and the histogram print its classes.
bool TFQCD_0006_01::enoughRows()
{
    if (subgroupCount(b(), def().grids) >= 2)
        return true;
    MessageBox::info(this, QStringLiteral("분석데이타가 없습니다. 재계산을 먼저 하세요!"));
    return false;
}

// The print argument is one bit of Print (1, 2, 4 or 8), not an index into printFiles(). Each
// table entry holds the report object, its text and the prints that carry it.
void TFQCD_0006_01::fillHeader(Report& r, int print)
{
    QcGridModel& g = a();
    const auto named = [&g](const char* name) { return Grid_GetNamed(g, QString::fromUtf8(name)); };
    const QString site = named("납품처명");
    // The masks are sums of bits: Kikan has Chart | Capability = 10, so the capability print (10 &
    // 8 = 8) fills it and the histogram (10 & 4 = 0) passes it over. An entry with an empty text
    // blanks its object.
    const QList<std::tuple<const char*, QString, int>> objects = {
        {"HangMok", named("품질항목"), All},
        {"Beahapbis", named("배합비"), List},
        {"Beahapbi", named("배합비"), Chart | Histogram | Capability},
        {"Kwan_Gubun", named("관리도구분"), Chart},
        {"CpGubun", named("CP적용구분"), List | Capability},
        {"Sanghan", named("규격상한값"), All},
        {"Hahan", named("규격하한값"), All},
        {"Pchamain", named("표준편차"), List},
        {"Pcha", named("표준편차"), All},
        {"Checker", Grid_GetNamed(t(), QStringLiteral("CHECKER_NM")), All},
        {"Danyee", named("단위"), All},
        {"Kikan",
         Grid_GetNamed(t(), QStringLiteral("START_DT")) + QStringLiteral("~") +
             Grid_GetNamed(t(), QStringLiteral("END_DT")),
         Chart | Capability},
        {"Remark", QString(), Chart},
        {"CpValue", named("공정능력지수"), List | Capability},
        {"CpPanjung", named("CP_DECISION"), Capability},
        {"CpKesanMemo", CpMemo->toPlainText(), Capability},
        {"nTotCount", named("총시료수"), Histogram},
        {"Bigo", site.isEmpty() ? QString() : site, Histogram},
        {"HXUCL", named("HX관리도UCL"), List | Chart},
        {"HXCL", named("HX관리도CL"), List | Chart},
        {"HXLCL", named("HX관리도LCL"), List | Chart},
        {"HRUCL", named("HR관리도UCL"), List | Chart},
        {"HRCL", named("HR관리도CL"), List | Chart},
        {"XUCL", named("X관리도UCL"), List | Chart},
        {"XCL", named("X관리도CL"), List | Chart},
        {"XLCL", named("X관리도LCL"), List | Chart},
        {"RUCL", named("R관리도UCL"), List | Chart},
        {"RCL", named("R관리도CL"), List | Chart},
        {"TotTot", named("총합계"), List | Chart},
        {"TotAvg", named("총평균"), List | Chart},
        {"AvgTot", named("평균합계"), List | Chart},
        {"AvgAvg", named("평균평균"), List | Chart},
        {"Remark_sp", Remark_Sp_Memo->toPlainText(), All},
    };
    for (const auto& [name, text, prints] : objects)
        if (prints & print)
            Report_Find(r, QString::fromLatin1(name), text);
}

// Builds each page as a report of its own from the same template and appends it to the output, so
// the header objects are filled anew for every page.
void TFQCD_0006_01::printList()
{
    if (!enoughRows())
        return;
    const int rows = subgroupCount(b(), def().grids);
    const int n = StrToIntSafe(Grid_GetNamed(a(), QStringLiteral("시료수")));
    // The value columns narrow as their number grows: 9 samples get 7 characters each, 5 get 11
    // and a single one 15. Headings and values use the same width so that they line up.
    const int width = 16 - n;
    const int first = Grid_ColByName(b(), QStringLiteral("N1"));
    Report output;
    for (const ChartPage& p : chartPages(rows)) {
        Report work;
        work.loadFromFile(ReportPath + printFiles()[0]);
        fillHeader(work, List);
        // ReportMemo_AddLine appends, so the memos have to be emptied first or the template's own
        // text would stay above the rows.
        for (const char* column : {"NO", "ORD_DT", "BEAHAPBI", "NAVG", "RS", "NDATA", "NTITLE"})
            ReportMemo_Clear(work, QString::fromLatin1(column));
        QString titles;
        for (int k = 1; k <= n; ++k)
            titles += PadText(QStringLiteral("n%1").arg(k), width, QStringLiteral("R"));
        ReportMemo_AddLine(work, QStringLiteral("NTITLE"), titles);
        // The page covers count subgroups from p.first; the fixed rows are added because the
        // heading rows are counted in the list's row numbers.
        for (int i = p.first; i < p.first + p.count; ++i) {
            const int at = b().fixedRows() + i;
            for (const char* column : {"NO", "ORD_DT", "BEAHAPBI", "NAVG", "RS"})
                ReportMemo_AddLine(work, QString::fromLatin1(column),
                                   Grid_GetCellByCol(b(), QString::fromLatin1(column), at));
            QString line;
            for (int k = 0; k < n && first >= 0; ++k)
                line += PadText(b().cellText(first + k, at), width, QStringLiteral("R"));
            // A line is added even when it is empty, so NDATA keeps the same number of lines as
            // the other memos and the rows stay level.
            ReportMemo_AddLine(work, QStringLiteral("NDATA"), line);
        }
        chartLabels(work, false);
        Report_ApplyPrintSettings(work, MyBuMunCode, MySubsiteCd, printTitles()[0]);
        Report_CopyFrom(output, work);
    }
    showPreview(output);
}

void TFQCD_0006_01::printChart()
{
    // The upper limit serves as the sign that a chart has been calculated; a value of zero refuses
    // the print.
    if (StrToFloatSafe(Grid_GetNamed(a(), QStringLiteral("X관리도UCL"))) == 0) {
        MessageBox::info(this, QStringLiteral("관리도 데이타가 없습니다. 재계산을 먼저 하세요!"));
        return;
    }
    Report output;
    const QString format = productChartSettings(Grid_GetNamed(a(), kItem), m_options).averageFormat;
    // The header is filled through a callback, which ignores the number passed to it and puts the
    // same header objects in each time.
    Kwanrido_Print(output, printFiles()[1], printTitles()[1], [this](Report& r, int) { fillHeader(r, Chart); },
                   {format, false, true, true});
    // The pages built before a refusal are shown all the same.
    if (!output.preparedPages().empty())
        showPreview(output);
}

void TFQCD_0006_01::printHistogram()
{
    const QVector<FrequencyClass>& classes = lastRun().classes;
    // The last entry of classes holds the totals, so fewer than two entries means there is no
    // class to print.
    if (classes.size() < 2) {
        MessageBox::info(this, QStringLiteral("히스토자료가 없습니다. 재계산을 먼저 하세요!"));
        return;
    }
    Report r;
    r.loadFromFile(ReportPath + printFiles()[2]);
    fillHeader(r, Histogram);
    const QStringList columns = {QStringLiteral("No"),   QStringLiteral("Gugan"),    QStringLiteral("Mid_Value"),
                                 QStringLiteral("Dosu"), QStringLiteral("SangDosu"), QStringLiteral("Remark")};
    // k counts the classes and is also the index of the totals: 8 entries give the rows 0 to 6
    // from k = 7, and classes[7] goes to the sum objects below.
    const int k = int(classes.size()) - 1;
    for (const QString& c : columns) {
        ReportMemo_Clear(r, c);
        // From 18 classes on, smaller type without line spacing makes room for the longer table.
        if (k > 17)
            if (auto* m = r.findMemo(c)) {
                m->font.size = 8;
                m->lineSpacing = 0;
            }
    }
    for (int i = 0; i < k; ++i) {
        const FrequencyClass& c = classes[i];
        ReportMemo_AddLine(r, columns[0], c.no);
        ReportMemo_AddLine(r, columns[1], c.lower + QStringLiteral(" ~ ") + c.upper);
        ReportMemo_AddLine(r, columns[2], c.mid);
        ReportMemo_AddLine(r, columns[3], c.count);
        ReportMemo_AddLine(r, columns[4], c.relative);
        ReportMemo_AddLine(r, columns[5], QString());
    }
    Report_Find(r, QStringLiteral("DosuHap"), classes[k].count);
    Report_Find(r, QStringLiteral("SangDosuHap"), classes[k].relative);
    // The drawing is made in the size of the template's picture object. If no valid size comes
    // back, the picture is left out and the table still prints.
    const QSize size = ReportPicture_CanvasSize(r, QStringLiteral("Histo_Graph_Image"));
    if (size.isValid()) {
        QPicture drawing;
        HistoGraph_Draw(drawing, size.width(), size.height(), lastRun());
        ReportPicture_SetDrawing(r, QStringLiteral("Histo_Graph_Image"), drawing, QSizeF(size));
    }
    Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, printTitles()[2]);
    // The pages are built from the filled objects, so filling and print settings have to come
    // before this call.
    r.prepare();
    showPreview(r);
}

void TFQCD_0006_01::printCapability()
{
    if (!enoughRows())
        return;
    const QVector<FrequencyClass>& classes = lastRun().classes;
    Report r;
    r.loadFromFile(ReportPath + printFiles()[3]);
    fillHeader(r, Capability);
    const QStringList columns = {QStringLiteral("No"),        QStringLiteral("K_Hahan"), QStringLiteral("K_Sanghan"),
                                 QStringLiteral("Mid_Value"), QStringLiteral("Histo"),   QStringLiteral("Dosu"),
                                 QStringLiteral("X"),         QStringLiteral("FX"),      QStringLiteral("FX2"),
                                 QStringLiteral("Remarks")};
    // As in the histogram, the last entry is the total. Here an empty list is allowed: k is then
    // 0, the table stays blank and the sums are skipped.
    const int k = classes.isEmpty() ? 0 : int(classes.size()) - 1;
    const int gridRows = k + 2;
    // The spacing depends on the classes plus two: up to 14 classes (16) give 12, 15 to 17 give 8,
    // and more give 5. With no class the value is 2, which also falls to 5.
    const double spacing = gridRows >= 3 && gridRows <= 16 ? 12 : gridRows >= 17 && gridRows <= 19 ? 8 : 5;
    for (const QString& c : columns) {
        ReportMemo_Clear(r, c);
        if (auto* m = r.findMemo(c))
            m->lineSpacing = spacing;
    }
    for (int i = 0; i < k; ++i) {
        const FrequencyClass& c = classes[i];
        // The cells follow the order of columns above, with an empty one for Remarks; the loop
        // pairs them by index, so both lists have to change together.
        const QStringList cells = {c.no, c.lower, c.upper, c.mid, c.bar, c.count, c.x, c.fx, c.fx2, QString()};
        for (int j = 0; j < columns.size(); ++j)
            ReportMemo_AddLine(r, columns[j], cells[j]);
    }
    if (k > 0) {
        Report_Find(r, QStringLiteral("DosuHap"), classes[k].count);
        Report_Find(r, QStringLiteral("FxHap"), classes[k].fx);
        Report_Find(r, QStringLiteral("Fx2Hap"), classes[k].fx2);
    }
    Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, printTitles()[3]);
    r.prepare();
    showPreview(r);
}

// Puts the four templates, unfilled, into one preview, each with the print settings of its own
// title. The KulJea_Box object shows only if the site setting is exactly Y.
void TFQCD_0006_01::printBlank()
{
    const bool box = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(),
                                      QString()) == QStringLiteral("Y");
    Report output;
    for (int i = 0; i < printFiles().size(); ++i) {
        Report work;
        work.loadFromFile(ReportPath + printFiles()[i]);
        ReportObject_SetVisible(work, QStringLiteral("KulJea_Box"), box);
        Report_ApplyPrintSettings(work, MyBuMunCode, MySubsiteCd, printTitles()[i]);
        Report_CopyFrom(output, work);
    }
    showPreview(output);
}
