/*
 * Describes the option-set form's grids as data and moves one set between stored rows, grid cells
 * and the values a save sends. One table, built once, drives the option grids: setup, field
 * layout, choices, display and collection all walk the same definitions, so an option added there
 * reaches every step. Setup has to run on a grid before values are shown or read, because cells
 * are found by column name or by the position setup gave them. Loading goes from a row set through
 * plain header and value structs into the cells. Saving takes the reverse path through the writer,
 * which gathers header and values from the record's grids.
 */
#include "shipping/productoptions/core/ProductOptionGrids.h"

#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/GridShape.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <tuple>

using namespace Qt::StringLiterals;

namespace shipping {

namespace {

// Every grid of the form is 660 pixels wide; where the last option's width is not given it takes the rest.
constexpr int kGridWidth = 660;
const QString kCaptionColumn = u"항목"_s;

// The blank first choice is what an unused option holds; there is no separate text for "not used".
const QStringList kUsed{QString(), u"사용함"_s};
const QStringList kDigits{u"정수"_s, u"1자리"_s, u"2자리"_s, u"3자리"_s, u"4자리"_s};

QStringList testCounts(int upTo)
{
    // testCounts(3) gives "1회시험", "2회시험", "3회시험"; a limit below 1 gives an empty list.
    QStringList c;
    for (int i = 1; i <= upTo; ++i)
        c << QString::number(i) + u"회시험"_s;
    return c;
}

OptionColumn used(const QString& name, int width = 100, const QString& caption = QString())
{
    // The caption falls back to the stored name, so only an option whose heading differs from its
    // name has to pass one.
    return {name, caption.isEmpty() ? name : caption, width, kUsed};
}

// The widths of a grid whose last option takes what the others leave of the grid's width.
void lastTakesRest(OptionGrid& g)
{
    // The sum stops before the last column, whose own width is ignored and overwritten. In in_c_gr
    // that is 64 for the caption and five options of 100, 564 in all, which leaves 96. The grid
    // needs at least one option, since last() on an empty list is invalid, so the call must follow
    // the filling of columns.
    int w = g.captionWidth;
    for (int i = 0; i + 1 < g.columns.size(); ++i)
        w += g.columns[i].width;
    g.columns.last().width = kGridWidth - w;
}

QList<OptionGrid> makeGrids()
{
    // The braces fill the struct by position: grid, tab, kind, rows. Reordering the members of
    // OptionGrid would silently exchange these texts, as the first three are all strings.
    OptionGrid c{u"in_c_gr"_s, u"거래처별 출하자료 사용유무"_s, kOptionShipColumns, {u"사용유무"_s}};
    for (const QString& n : {u"콘크리트구분"_s, u"결합재2"_s, u"결합재3"_s, u"혼화제2"_s, u"혼화제3"_s, u"구분"_s})
        c.columns << used(n);
    lastTakesRest(c);

    // These widths are all given and add up with the caption to 966, more than the 660 of the
    // grid, so the last option does not take a rest here.
    OptionGrid d{u"in_d_gr"_s, u"검사로트 및 일반시험 사용유무"_s, kOptionLotTests, {u"사용유무"_s}};
    d.columns = {used(u"자동로트번호부여"_s, 112),
                 {u"자동로트크기"_s, u"자동로트크기"_s, 87, {u"450"_s, u"150"_s, QString()}},
                 used(u"자동로트복사"_s, 87),
                 used(u"불합격로트처리"_s, 97),
                 used(u"9회검사3회평균출력"_s, 130),
                 {u"슬럼프"_s, u"슬럼프&플로"_s, 90, testCounts(3)},
                 {u"공기량"_s, u"공기량"_s, 65, testCounts(3)},
                 {u"염화물량"_s, u"염화물량"_s, 65, testCounts(4)},
                 used(u"온도"_s, 53),
                 used(u"차량번호"_s, 58),
                 used(u"측정시간"_s, 58)};

    OptionGrid e{u"in_e_gr"_s, u"품질항목 평균소수점 기준"_s, kOptionDecimals, {u"평균소수점"_s}};
    e.captionWidth = 134;
    // 슬럼프, 공기량 and 염화물량 are also options of in_d_gr. An option name is therefore unique only
    // within its kind, and a stored value has to be matched on kind and name together. The first
    // option alone offers "정수5" as well, and the last alone may be blank.
    e.columns = {{u"슬럼프"_s, u"슬럼프&플로"_s, 148, QStringList{u"정수5"_s} + kDigits},
                 {u"공기량"_s, u"공기량"_s, 90, kDigits},
                 {u"염화물량"_s, u"염화물량"_s, 90, kDigits},
                 {u"압축강도"_s, u"압축/휨강도"_s, 90, kDigits},
                 {u"겉보기밀도"_s, u"겉보기밀도"_s, 0, QStringList{QString()} + kDigits}};
    // Replaces the 0 given for 겉보기밀도: 134 + 148 + 3 x 90 is 552, which leaves it 108.
    lastTakesRest(e);

    OptionGrid f{u"in_f_gr"_s, u"제품품질 분석 항목설정"_s, kOptionAnalysis, {u"사용유무"_s}};
    f.captionWidth = 134;
    f.columns = {used(u"일자"_s, 100, u" 일자 "_s),
                 used(u"로트번호"_s, 148),
                 used(u"설계코드"_s, 177),
                 {u"최대도수"_s, u"최대도수"_s, 100, {}, OptionInput::Counter},
                 {u"최대로트수"_s, u"최대로트수"_s, 100, {}, OptionInput::Number}};

    // The closing true sets kindPerRow. Both rows carry the same option names, so the kind is what
    // keeps the compressive and the flexural value of one option apart.
    OptionGrid g{u"in_g_gr"_s, u"강도시료개수 설정"_s, kOptionSpecimens, {u"압축강도"_s, u"휨강도"_s}, true};
    const QStringList counts{u"3"_s, u"6"_s, u"9"_s};
    // The first text is the stored name and the second only the heading, as with "00일강도" shown as
    // "기타강도". A heading can be reworded freely, but a changed name no longer matches the values
    // already stored under the old one.
    g.columns = {{u"28일강도"_s, u"28일강도"_s, 100, counts},
                 {u"00일강도"_s, u"기타강도"_s, 100, counts},
                 {u"7일강도"_s, u" 7일강도"_s, 100, counts, OptionInput::Choice, true},
                 {u"14일강도"_s, u"14일강도"_s, 100, counts, OptionInput::Choice, true},
                 {u"91일강도"_s, u"91일강도"_s, 100, counts, OptionInput::Choice, true},
                 {u"3일강도"_s, u" 3일강도"_s, 100, counts, OptionInput::Choice, true}};
    // This order is the order in which the writer collects the values.
    return {c, d, e, f, g};
}

// An option's value is saved as a row of the values table, its text in CFG_VALUE: the length every option is held to.
FieldLayout optionField(const OptionColumn& o)
{
    FieldLayout f = recordLayout::columnField(o.name, FieldStore::Saved, Qt::AlignCenter);
    f.savedTable = u"QM_QCD_0005_CFG_KIJUN"_s;
    f.savedColumn = u"CFG_VALUE"_s;
    f.hidden = o.hidden;
    f.colour = FieldColour::Lookup;
    // A Counter option passes both branches and gets no editor here; its spin box belongs to the
    // form.
    if (o.input == OptionInput::Choice) {
        f.editor = FieldEditor::Choice;
        f.items = o.choices;
    } else if (o.input == OptionInput::Number) {
        f.editor = FieldEditor::Number;
    }
    return f;
}

QString joined(const QString& name, const QString& code)
{
    // With only one part present the slash stays: name "A" and code "12" give "A/12", code "12"
    // alone gives "/12".
    return name.isEmpty() && code.isEmpty() ? QString() : name + u"/"_s + code;
}

const QList<gridshape::Column>& listShape()
{
    // The nameless first column is the row indicator. The three columns of width 0 carry the set's
    // key and its manager along, so that a header can be rebuilt from a list row alone.
    static const QList<gridshape::Column> s{
        {QString(), QString(), 20},      {u"UYN"_s, u"설정"_s, 36},          {u"OPTION_NO"_s, u"제품옵션NO"_s, 80},
        {u"IN_DT"_s, u"등록일자"_s, 80}, {u"REMARK"_s, u"  비 고  "_s, 160}, {u"IN_CD"_s, QString(), 0},
        {u"CHECKER_NM"_s, QString(), 0}, {u"CHECKER_CD"_s, QString(), 0}};
    return s;
}

// A width of -1: the rest of the grid's width.
const QList<gridshape::Column>& headerShape()
{
    static const QList<gridshape::Column> s{
        {u"UYN"_s, u"설정"_s, 50},       {u"OPTION_NO"_s, u"제품옵션NO"_s, 150}, {u"IN_DT"_s, u"등록일자"_s, 100},
        {u"관리자"_s, u"관리자"_s, 100}, {u"REMARK"_s, u"   비  고   "_s, -1},   {u"CHECKER_CD"_s, QString(), 0},
        {u"CHECKER_NM"_s, QString(), 0}};
    return s;
}

} // namespace

QString OptionGrid::kindOf(int row) const
{
    if (!kindPerRow)
        return kind;
    // Rows count from 1 because grid row 0 holds the headings, hence row - 1. Row 2 of in_g_gr
    // gives its kind, "_" and "휨강도". A row outside the list yields an empty caption, so the result
    // ends in "_" instead of failing.
    return kind + u"_"_s + rows.value(row - 1);
}

const QList<OptionGrid>& productOptionGrids()
{
    // Built at the first call and constant afterwards, which keeps the pointers handed out by
    // productOptionGrid valid. The choice lists at the top must exist by then, so the static
    // initialisers of other source files should not call this.
    static const QList<OptionGrid> grids = makeGrids();
    return grids;
}

const OptionGrid* productOptionGrid(const QString& gridName)
{
    for (const OptionGrid& g : productOptionGrids())
        if (g.grid == gridName)
            return &g;
    // An unknown grid name gives null, which callers have to test before use.
    return nullptr;
}

QStringList Option_Choices(const QString& gridName, const QString& name)
{
    // The header grid is not in the option table, so it is answered here first. Its "off" choice
    // is a single space, not an empty string, and code comparing UYN has to allow for that.
    if (gridName == u"in_a_gr")
        return name == u"UYN" ? QStringList{u" "_s, u"Y"_s} : QStringList();
    if (const OptionGrid* g = productOptionGrid(gridName))
        for (const OptionColumn& c : g->columns)
            if (c.name == name)
                return c.choices;
    return {};
}

void optionGrid_Setup(const OptionGrid& def, QcGridModel& grid)
{
    Grid_StdLook(grid);
    grid.beginUpdate();
    grid.options().gridLines = true;
    grid.options().editing = true;
    // Grid column i + 1 stands for def.columns[i] and grid row r + 1 for def.rows[r]. Reading the
    // values back relies on this offset of one.
    grid.setColCount(1 + int(def.columns.size()));
    grid.setRowCount(1 + int(def.rows.size()));
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    QStringList names{kCaptionColumn};
    grid.setCellText(0, 0, u"항  목"_s);
    grid.setColWidth(0, def.captionWidth);
    for (int i = 0; i < def.columns.size(); ++i) {
        const OptionColumn& c = def.columns[i];
        names << c.name;
        grid.setCellText(i + 1, 0, c.caption);
        grid.setColWidth(i + 1, c.width);
    }
    // The stored names become the column names while row 0 shows the captions; optionGrid_Show
    // looks its columns up by these names.
    grid.setColumnHeaders(names);
    for (int c = 0; c < grid.colCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r)
            grid.setAlignment(c, r, Qt::AlignCenter);
    for (int r = 0; r < def.rows.size(); ++r)
        grid.setCellText(0, r + 1, def.rows[r]);
    // A hidden option keeps its column, so the positions of the others do not shift and its value
    // is still read back on save.
    for (int i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].hidden)
            grid.hideColumn(i + 1);
    grid.endUpdate();
}

namespace {

// The values of a set as its value list gives them.
QList<ProductOptionValue> listedValues(const qcdb::RowSet& rows)
{
    // Takes every row whatever its kind; sorting out the kinds is left to optionGrid_Show.
    QList<ProductOptionValue> out;
    for (int r = 0; r < rows.size(); ++r)
        out.append({rows.text(r, u"CFG_KIND"_s), rows.text(r, u"CFG_NM"_s), rows.text(r, u"CFG_VALUE"_s)});
    return out;
}

} // namespace

// Each cell of an option grid is a stored row of its own (kind, option, value): the base reads every value of the
// open set and the grid shows those of its kind(s); a cleared set keeps the grid's value rows and their captions. The
// values are saved with the header by the form's one call, never by the base.
GridLayout optionGrid_Layout(const OptionGrid& def, const QString& nextGrid)
{
    GridLayout g;
    g.grid = def.grid;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    g.captionAlign = Qt::AlignCenter;
    g.enterMoves = GridEnterMove::Right;
    // The caption field goes first so that the field at index i describes grid column i, as
    // optionGrid_Setup lays them out.
    FieldLayout caption = recordLayout::columnField(kCaptionColumn, FieldStore::Shown, Qt::AlignCenter);
    caption.fixed = true;
    caption.readOnly = true;
    g.fields << caption;
    for (const OptionColumn& c : def.columns)
        g.fields << optionField(c);
    // Enter past the last shown option goes on to the next grid's first option.
    for (qsizetype i = g.fields.size() - 1; i > 0; --i)
        if (!g.fields[i].hidden) {
            // The search runs backwards and stops before the caption at index 0. In in_g_gr it
            // skips the four hidden options and settles on "00일강도", so Enter does not have to pass
            // through columns nobody sees.
            g.fields[i].enterNext = nextGrid;
            break;
        }
    RowsPart values;
    values.readProc = u"QM_QCD_0005_CFG_KIJUN_LST02_SP"_s;
    values.readKeys = {
        {u"@P1"_s, u"부문코드"_s}, {u"@P2"_s, u"SUBSITE_CD"_s}, {u"@P3"_s, u"PRODUCT_CD"_s}, {u"@P4"_s, u"IN_CD"_s}};
    values.laidOutByForm = true;
    values.keepRowsOnClear = true;
    // The definition is captured by value because the callback is kept in the layout and may run
    // after the caller's reference has ended.
    values.show = [def](QcGridModel& grid, const qcdb::RowSet& rows) {
        optionGrid_Show(def, grid, listedValues(rows));
    };
    g.rowsPart = values;
    return g;
}

QList<ProductOptionValue> optionGrid_Values(const OptionGrid& def, const QcGridModel& grid)
{
    // Blank cells are returned too, as values with empty text, so a cleared option is part of the
    // result. With all five grids a set gives 39 values: 6, 11, 5, 5, and 6 for each of the two
    // rows of in_g_gr.
    QList<ProductOptionValue> out;
    for (int r = 1; r <= def.rows.size(); ++r)
        for (int i = 0; i < def.columns.size(); ++i)
            out.append({def.kindOf(r), def.columns[i].name, grid.cellText(i + 1, r)});
    return out;
}

void optionGrid_Show(const OptionGrid& def, QcGridModel& grid, const QList<ProductOptionValue>& values)
{
    grid.beginUpdate();
    for (int r = 1; r <= def.rows.size(); ++r) {
        // Cells are emptied first because an option missing from the values would otherwise keep
        // the text of the set shown before.
        for (int i = 0; i < def.columns.size(); ++i)
            grid.setCellText(i + 1, r, QString());
        for (const ProductOptionValue& v : values) {
            if (v.kind != def.kindOf(r))
                continue;
            const int c = Grid_ColByName(grid, v.name);
            // Column 0 is the caption column and must not be overwritten by a value of that name.
            // If the list holds the same kind and name twice, the later one stays.
            if (c >= 1)
                grid.setCellText(c, r, v.value);
        }
    }
    grid.endUpdate();
}

const QStringList& optionHeader_Columns()
{
    static const QStringList names = gridshape::names(headerShape());
    return names;
}

void optionHeader_Setup(QcGridModel& grid)
{
    // A copy, since the shared shape is constant and the -1 has to be replaced by a real width.
    QList<gridshape::Column> columns = headerShape();
    int used = 0;
    for (const gridshape::Column& c : columns)
        used += c.width > 0 ? c.width : 0;
    // Needs a second pass because the flexible column stands in the middle and the total must be
    // known first. The fixed widths 50, 150, 100 and 100 make 400, which leaves REMARK 260.
    for (gridshape::Column& c : columns)
        if (c.width < 0)
            c.width = kGridWidth - used;
    gridshape::setupHeader(grid, columns, true);
    grid.beginUpdate();
    // Every header column but the manager's display text is marked for saving.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].name != u"관리자")
            grid.setCellTag(c, 1, 100);
    grid.endUpdate();
}

GridLayout optionHeader_Layout(const QString& nextGrid)
{
    GridLayout g;
    g.grid = u"in_a_gr"_s;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    g.captionAlign = Qt::AlignCenter;
    g.enterMoves = GridEnterMove::Right;
    const int centre = Qt::AlignCenter;
    FieldLayout uyn = recordLayout::columnField(u"UYN"_s, FieldStore::Saved, centre);
    uyn.editor = FieldEditor::Choice;
    uyn.items = Option_Choices(g.grid, u"UYN"_s);
    FieldLayout no = recordLayout::columnField(u"OPTION_NO"_s, FieldStore::Saved, centre);
    FieldLayout date = recordLayout::columnField(u"IN_DT"_s, FieldStore::Saved, centre);
    date.editor = FieldEditor::LookupOnly;
    date.lookup.kind = u"calendar"_s;
    FieldLayout manager = recordLayout::columnField(u"관리자"_s, FieldStore::Shown, centre);
    manager.editor = FieldEditor::Lookup;
    manager.lookup.kind = u"staff"_s;
    // One pick of a manager fills three columns. Only the hidden code and name are saved; the
    // visible text is derived from them, so writing 관리자 alone would change the display and not the
    // record.
    manager.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"CHECKER_CD"_s, u"code"_s}, {u"CHECKER_NM"_s, u"name"_s}};
    manager.lookup.next = u"REMARK"_s;
    manager.colour = FieldColour::Lookup;
    FieldLayout remark = recordLayout::columnField(u"REMARK"_s, FieldStore::Saved, centre);
    remark.enterNext = nextGrid;
    g.fields = {uyn, no, date, manager, remark};
    for (const QString& h : {u"CHECKER_CD"_s, u"CHECKER_NM"_s}) {
        FieldLayout f = recordLayout::columnField(h, FieldStore::Saved);
        f.hidden = true;
        g.fields << f;
    }
    // The set's own row: the base shows it from the set's read (the manager as "name/code"), clears and marks it.
    RowsPart own;
    own.laidOutByForm = true;
    // The header passes through the same struct as a list row does, so both sources produce the
    // same cells.
    own.show = [](QcGridModel& grid, const qcdb::RowSet& rows) { optionHeader_Show(grid, optionHeader_FromRow(rows)); };
    g.rowsPart = own;
    return g;
}

ProductOptionHeader optionHeader_Read(const QcGridModel& grid, const QString& inCd)
{
    auto cell = [&](const QString& c) { return Grid_GetCellByCol(grid, c, 1); };
    // The key is passed in because the header grid has no IN_CD column. The values fill the struct
    // by position with the checker's code before the name, the reverse of the column order in the
    // grid; all are strings, so a swap would compile unnoticed.
    return {inCd,
            cell(u"UYN"_s),
            cell(u"OPTION_NO"_s),
            cell(u"IN_DT"_s),
            cell(u"CHECKER_CD"_s),
            cell(u"CHECKER_NM"_s),
            cell(u"REMARK"_s)};
}

ProductOptionHeader optionHeader_FromRow(const qcdb::RowSet& rs, int index)
{
    auto text = [&](const QString& c) { return rs.text(index, c); };
    return {text(u"IN_CD"_s),      text(u"UYN"_s),        text(u"OPTION_NO"_s), text(u"IN_DT"_s),
            text(u"CHECKER_CD"_s), text(u"CHECKER_NM"_s), text(u"REMARK"_s)};
}

void optionHeader_Show(QcGridModel& grid, const ProductOptionHeader& h)
{
    grid.beginUpdate();
    const std::pair<QString, QString> cells[] = {{u"UYN"_s, h.uyn},
                                                 {u"OPTION_NO"_s, h.optionNo},
                                                 {u"IN_DT"_s, h.inDt},
                                                 {u"관리자"_s, joined(h.checkerNm, h.checkerCd)},
                                                 {u"REMARK"_s, h.remark},
                                                 {u"CHECKER_CD"_s, h.checkerCd},
                                                 {u"CHECKER_NM"_s, h.checkerNm}};
    for (const auto& [c, v] : cells)
        Grid_SetCellByCol(grid, c, 1, v);
    grid.endUpdate();
}

RecordWriter optionSet_Writer()
{
    const auto siteOf = [](const RecordSource& r) {
        return ProductOptionSite{r.keyOf(u"부문코드"_s), r.keyOf(u"SUBSITE_CD"_s), r.keyOf(u"PRODUCT_CD"_s)};
    };
    const auto headerOf = [](const RecordSource& r) {
        const QcGridModel* header = r.gridOf(u"in_a_gr"_s);
        // Without a header grid the record still yields its key, with the other header fields left
        // at their defaults.
        return header ? optionHeader_Read(*header, r.keyOf(u"IN_CD"_s)) : ProductOptionHeader{r.keyOf(u"IN_CD"_s)};
    };
    const auto valuesOf = [](const RecordSource& r) {
        QList<ProductOptionValue> values;
        // Walks the table and not the record's grids, so the order of the values is fixed. A grid
        // the record does not have adds nothing, not even blank values.
        for (const OptionGrid& g : productOptionGrids())
            if (const QcGridModel* grid = r.gridOf(g.grid))
                values << optionGrid_Values(g, *grid);
        return values;
    };
    RecordWriter w;
    // Comparison and write draw on the same three helpers, so an edit that would be sent also
    // shows up in the state. The helpers are captured by copy because the writer outlives this
    // function.
    w.state = [=](const RecordSource& r) -> QStringList {
        return {QString::fromUtf8(productOptionHeaderDocument(siteOf(r), headerOf(r))),
                QString::fromUtf8(productOptionValuesDocument(siteOf(r), r.keyOf(u"IN_CD"_s), valuesOf(r)))};
    };
    w.write = [=](qcdb::QcDatabase& db, const RecordSource& r, const QString& xmlDir) {
        return saveProductOptionSet(db, siteOf(r), headerOf(r), valuesOf(r), xmlDir);
    };
    return w;
}

const GridLayout& optionSearch_Layout()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = u"in_t_gr"_s;
        l.rows = 1;
        // Four columns for two fields: the dates take columns 1 and 3, the ones 100 wide.
        l.colWidths = {80, 100, 80, 100};
        l.saveMarks = false;
        // The tuple type is spelled out because a loop over nested braces could not deduce its
        // element type.
        for (const auto& [name, col, caption] :
             {std::tuple{u"START_DT"_s, 1, u"검색시작일"_s}, std::tuple{u"END_DT"_s, 3, u"검색마감일"_s}}) {
            FieldLayout f = recordLayout::headerField(name, col, 0, caption, FieldStore::Shown);
            f.labelAlign = Qt::AlignCenter;
            f.align = Qt::AlignCenter;
            f.editor = FieldEditor::LookupOnly;
            f.colour = FieldColour::Lookup;
            f.lookup.kind = u"calendar"_s;
            l.fields << f;
        }
        return l;
    }();
    return g;
}

const QStringList& optionList_Columns()
{
    static const QStringList names = gridshape::names(listShape());
    return names;
}

void optionList_Setup(QcGridModel& list)
{
    gridshape::setupList(list, listShape(), true);
}

void optionList_FillRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index)
{
    gridshape::fillRow(list, row, rs, index);
}

ProductOptionHeader optionList_Header(const QcGridModel& list, int row)
{
    auto cell = [&](const QString& c) { return Grid_GetCellByCol(list, c, row); };
    // Same positional order as in optionHeader_Read, but here the key comes from the row's own
    // hidden IN_CD column.
    return {cell(u"IN_CD"_s),      cell(u"UYN"_s),        cell(u"OPTION_NO"_s), cell(u"IN_DT"_s),
            cell(u"CHECKER_CD"_s), cell(u"CHECKER_NM"_s), cell(u"REMARK"_s)};
}

void optionList_TakeHeader(QcGridModel& list, int row, const ProductOptionHeader& h)
{
    // IN_CD is left out, so the row keeps its key and only the visible texts and the manager
    // change. The header passed in must therefore belong to the set this row already stands for.
    const std::pair<QString, QString> cells[] = {
        {u"UYN"_s, h.uyn},       {u"OPTION_NO"_s, h.optionNo},   {u"IN_DT"_s, h.inDt},
        {u"REMARK"_s, h.remark}, {u"CHECKER_CD"_s, h.checkerCd}, {u"CHECKER_NM"_s, h.checkerNm}};
    for (const auto& [c, v] : cells)
        Grid_SetCellByCol(list, c, row, v);
}

} // namespace shipping
