/*
 * Describes the four fresh-concrete tests as data: header fields, list columns, grids, box rules,
 * print settings and the calculation to call. A builder fills a Def for one test, withLayout adds
 * the record layout derived from it, and the accessors keep the result as a constant that defOf
 * finds by program id. layOutGrid turns a GridShape into cells of a grid model, and clearGrid
 * empties them from the same shape. A row's field names steer both: a value cell with a field can
 * be edited and survives a partial clear, while one without is locked and, outside Design rows,
 * emptied.
 */
#include "testrecords/fresh/core/FreshConcreteDef.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;
using recordLayout::headerField;

namespace freshConcrete {

namespace {

using Kind = GridRow::Kind;

// The fields map decides what can be typed: layOutGrid opens a value cell only if its column has
// an entry here, whatever the kind says. Computed and Design rows therefore pass no fields.
GridRow row(const QString& name, Kind kind, const QHash<QString, QString>& texts,
            const QHash<QString, QString>& fields = {}, const QString& group = QString())
{
    // The initialisation is positional, so this order has to follow the member order of GridRow;
    // words keeps its default and is set by wordsRow.
    return {name, kind, texts, fields, group};
}

// An input row of names or remarks, typed as text.
GridRow wordsRow(GridRow r)
{
    r.words = true;
    return r;
}

// Texts of the usual item columns.
QHash<QString, QString> item(const QString& caption, const QString& symbol, const QString& formula, const QString& unit)
{
    // The keys are column names of the grid. layOutGrid skips a text whose column the shape lacks,
    // so a misspelt key loses its text without any error.
    return {{u"시험항목"_s, caption}, {u"기호"_s, symbol}, {u"계산식"_s, formula}, {u"단위"_s, unit}};
}

// Fields of a row's trial columns: "V" -> {1회: V1, 2회: V2}.
QHash<QString, QString> trialColumns(const QString& prefix, const QStringList& cols = {u"1회"_s, u"2회"_s})
{
    QHash<QString, QString> f;
    // The number comes from the position in cols, not from the column's name: with the bleeding
    // columns 시험 and 기준, prefix V gives V1 and V2. Reordering cols would swap the table fields of
    // the trials.
    for (int i = 0; i < cols.size(); ++i)
        f.insert(cols[i], prefix + QString::number(i + 1));
    return f;
}

FieldLayout dateField(const QString& name, int col, int row, const QString& label)
{
    FieldLayout f = headerField(name, col, row, label);
    f.editor = FieldEditor::Date;
    return f;
}

FieldLayout hiddenField(const QString& name, int col, int row)
{
    FieldLayout f = headerField(name, col, row);
    f.hidden = true;
    return f;
}

// The cells every member's header has: lot, design, inspector and decision, and the hidden keys. The design's cells
// answer lookups of the form's own ("freshDesignNo", "freshDesignCode") over the lists declared here; the inspector the
// staff list.
QList<FieldLayout> commonHeader(int designCol, int inspectCol, const QString& inspectorNext)
{
    // The two column arguments move the design and inspection blocks, because the members give
    // their headers different columns. The first block stays in column 1, and the row numbers are
    // the same for all members.
    QList<FieldLayout> h = {dateField(u"MK_DT"_s, 1, 0, u"생산일자"_s), headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                            headerField(u"LOTSIZE"_s, 1, 2, u"로트크기"_s),
                            headerField(u"COLT"_s, 1, 3, u"시료채취"_s)};
    FieldLayout no = headerField(u"SERKE_NO"_s, designCol, 0, u"설계번호"_s);
    no.editor = FieldEditor::LookupOnly;
    no.lookup.kind = u"freshDesignNo"_s;
    no.lookup.source = u"설계번호"_s;
    no.lookup.locate = u"SERKE_NO"_s;
    FieldLayout cd = headerField(u"SERKE_CD"_s, designCol, 1, u"설계코드"_s);
    // The design code is filtered by SERKE_NO, the design number declared just above, so renaming
    // that field means changing the filter too.
    cd.editor = FieldEditor::Lookup;
    cd.lookup.kind = u"freshDesignCode"_s;
    cd.lookup.source = u"시방배합표"_s;
    cd.lookup.locate = u"SERKE_CD"_s;
    cd.lookup.filters = {{u"SERKE_NO"_s, u"SERKE_NO"_s}};
    FieldLayout staff = headerField(u"검사자"_s, inspectCol, 1, u"검 사 자"_s, FieldStore::Shown);
    staff.editor = FieldEditor::LookupOnly;
    staff.lookup.kind = u"staff"_s;
    // One pick fills three cells. MER_CD and MER_NM are not declared here: they come from kPerson,
    // so a member using this header also has to add that list through hiddenBlock.
    staff.lookup.writes = {{u"검사자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {u"MER_NM"_s, u"name"_s}};
    // The builders set the same name in Def::inspectorNext; the two have to be changed together.
    staff.lookup.next = inspectorNext;
    FieldLayout decision = headerField(u"DECISION"_s, inspectCol, 3, u"로트판정"_s);
    decision.editor = FieldEditor::Choice;
    // The empty first choice lets a lot remain undecided.
    decision.items = {QString(), u"합격"_s, u"불합격"_s};
    h << no << cd << dateField(u"INSPT_DT"_s, inspectCol, 0, u"검사일자"_s) << staff << decision;
    return h;
}

// Stacks the names four to a column, starting at col, which fits the four header rows set in
// Def::Def. With the twelve chloride names from column 7, MER_NM has index 5 and lands in column
// 8, row 1. The colWidths of each member end in zeros for exactly the columns filled here, so a
// longer list may need another zero width.
void hiddenBlock(QList<FieldLayout>& h, int col, const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i)
        h << hiddenField(names[i], col + i / 4, i % 4);
}

// The concrete kind as a cell that cannot be typed in, for the members without a lookup of their
// own on it; chloride declares CON_GB itself with a lookup instead.
FieldLayout lockedKind(int col, int row, FieldStore store = FieldStore::Saved)
{
    FieldLayout f = headerField(u"CON_GB"_s, col, row, u"제품종류"_s, store);
    f.readOnly = true;
    f.colour = FieldColour::Lookup;
    return f;
}

// The mix code is read-only in every member. What differs is the store: bleeding passes Saved, the
// other three pass Shown.
FieldLayout mixCode(int col, int row, const QString& label, FieldStore store)
{
    FieldLayout f = headerField(u"BEAHAPBI"_s, col, row, label, store);
    f.readOnly = true;
    f.colour = FieldColour::Computed;
    return f;
}

// These lists are filled at program start, while the members are built on first call. Asking for a
// member from a static initialiser in another source file could therefore find them still empty.
const QStringList kKeys = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s};
const QStringList kPerson = {u"MER_CD"_s, u"MER_NM"_s, u"V_DIV"_s, u"SPMEMO"_s};

QList<ListColumn> listColumns(bool lotFirst)
{
    // The variants differ just in whether the lot number stands before or after the design code
    // and mix code. IN_CD and COUNT have width 0: they are present as columns but take no room.
    QList<ListColumn> l = {{"", "", 20}, {"선택", "출력", 50}, {"INSPT_DT", "검사일자", 70}};
    if (lotFirst)
        l << ListColumn{"LOTNO", "로트번호", 100} << ListColumn{"SERKE_CD", "설계코드", 80}
          << ListColumn{"BEAHAPBI", "배합비", 80};
    else
        l << ListColumn{"SERKE_CD", "설계코드", 80} << ListColumn{"BEAHAPBI", "배합비", 80}
          << ListColumn{"LOTNO", "로트번호", 100};
    l << ListColumn{"MER_NM", "검사자", 100} << ListColumn{"IN_CD", "시험코드", 0} << ListColumn{"COUNT", "0", 0};
    return l;
}

// One field order serves both variants of listColumns, so it does not match the column order of
// the chloride list, where LOTNO comes after the mix code.
const QStringList kListFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"SERKE_CD"_s, u"BEAHAPBI"_s, u"MER_NM"_s};

// Chloride content holds two ways of measuring in one record: direct readings in e_gr under box
// TS_1 and titration in c_gr under box TS_2. Both end in kg/m3, and chlorideCalc reads its limit
// from INSPT_ST.
Def chloride()
{
    Def d;
    d.programId = u"QCB_0001_01"_s;
    d.formName = u"TFQCB_0001_01"_s;
    d.table = u"QM_QCB_0001"_s;
    d.title = u"염화물함유량시험"_s;
    d.reportFile = u"콘크리트염화물검사성적서.fr3"_s;
    d.printLayoutName = u"레미콘콘크리트염화물검사"_s;
    d.header.fields = commonHeader(3, 5, u"INSPT_ST"_s);
    d.header.fields << mixCode(3, 2, u"배 합 비"_s, FieldStore::Shown);
    FieldLayout kind = headerField(u"CON_GB"_s, 3, 3, u"제품종류"_s);
    kind.editor = FieldEditor::LookupOnly;
    kind.lookup = {u"pop"_s, u"콘크리트구분"_s, u"CON_GB"_s, {{u"CON_GB"_s, u"CON_GB"_s}}, u"INSPT_DT"_s};
    FieldLayout limit = headerField(u"INSPT_ST"_s, 5, 2, u"품질기준"_s);
    limit.align = int(Qt::AlignRight | Qt::AlignVCenter);
    d.header.fields << kind << limit;
    // These hidden cells are named again further down: TS_1 and TS_2 by the selection, TEST_TOOL
    // by instrumentField and CHION_W_DIV by solutionField. chlorideCalc also reads the solution
    // text from CHION_W_DIV and fills it when it was empty, so the cell has to exist even though
    // it takes no room.
    hiddenBlock(d.header.fields, 7,
                kKeys + kPerson + QStringList{u"CHION_W_DIV"_s, u"TS_1"_s, u"TS_2"_s, u"TEST_TOOL"_s});
    d.header.colWidths = {80, 150, 80, 120, 80, 60, 70, 0, 0, 0};
    // The limit's value is in column 5 and its unit is a fixed text beside it in column 6, so
    // INSPT_ST itself holds no unit.
    d.headerTexts = {{6, 2, u"㎏/㎥ 이하"_s}};
    d.listColumns = listColumns(false);
    d.listFields = kListFields;
    d.selection.boxes = {{u"TS_1"_s, u"염소이온전극측정"_s}, {u"TS_2"_s, u"질산은적정법"_s}};
    d.selection.yesNo = false;
    // Each box lists the Input rows of its own test. A new input row has to be added here as well,
    // or it stays outside the rule of its box; computed rows are locked anyway, having no fields.
    d.selection.locks = {{u"TS_1"_s, {{u"e_gr"_s, {u"측정시간"_s, u"배합비"_s, u"N1"_s, u"비고"_s}}}},
                         {u"TS_2"_s, {{u"c_gr"_s, {u"V"_s, u"A"_s, u"B"_s, u"F"_s}}}}};
    d.selection.bands = {{u"TS_1"_s, {u"Child4"_s, u"Child7"_s, u"Child3"_s}},
                         {u"TS_2"_s, {u"Child5"_s, u"Child6"_s, u"Child2"_s}}};
    d.selection.bandsOnBlank = false;

    GridShape e;
    // The first column has no name and width 0. Rows are found by the row headers that layOutGrid
    // sets, not by a text in this column.
    e.grid = u"e_gr"_s;
    e.columns = {{QString(), 0},  {u"시험항목1"_s, 180}, {u"1회"_s, 100},
                 {u"2회"_s, 100}, {u"3회"_s, 100},       {u"4회"_s, 100}};
    e.lastItemColumn = u"시험항목1"_s;
    e.valueColumns = {u"1회"_s, u"2회"_s, u"3회"_s, u"4회"_s};
    e.itemCaption = u"시 험 항 목"_s;
    // The trial columns are captioned with their own names, since this grid has no common caption
    // above them.
    for (const QString& c : e.valueColumns)
        e.captions.insert(c, c);
    const QStringList four = e.valueColumns;
    const auto cap = [](const QString& t) { return QHash<QString, QString>{{u"시험항목1"_s, t}}; };
    // The prefix ION_N1 already ends in a digit, so the four readings are stored in ION_N11 to
    // ION_N14. The row 판정 has no fields: it is written by the calculation and stays read-only.
    e.rows = {row(u"측정시간"_s, Kind::Input, cap(u"측정시간"_s), trialColumns(u"INSPT_TIME"_s, four)),
              wordsRow(row(u"배합비"_s, Kind::Input, cap(u"배 합 비"_s), trialColumns(u"INSPTER"_s, four))),
              row(u"N1"_s, Kind::Input, cap(u"콘크리트의염화물량(㎏/㎥)"_s), trialColumns(u"ION_N1"_s, four)),
              row(u"판정"_s, Kind::Computed, cap(u"판 정"_s)),
              wordsRow(row(u"비고"_s, Kind::Input, cap(u"비 고"_s), trialColumns(u"ION_REMARK"_s, four)))};

    GridShape c;
    c.grid = u"c_gr"_s;
    c.columns = {{QString(), 0}, {u"시험항목"_s, 260}, {u"기호"_s, 30}, {u"계산식"_s, 180}, {u"단위"_s, 80},
                 {u"1회"_s, 70}, {u"2회"_s, 70},       {u"평균"_s, 70}, {u"비고"_s, 50}};
    c.lastItemColumn = u"단위"_s;
    c.valueColumns = {u"1회"_s, u"2회"_s};
    // Summary columns never appear in a row's fields here, so layOutGrid locks them and a partial
    // clear empties them together with the computed rows.
    c.summaryColumns = {u"평균"_s, u"비고"_s};
    c.itemCaption = u"\r시 험 항 목"_s;
    c.captions = {{u"계산식"_s, u"\r계 산 식"_s},
                  {u"단위"_s, u"\r단 위"_s},
                  {u"평균"_s, u"\r평  균"_s},
                  {u"비고"_s, u"\r비고"_s}};
    c.valueCaption = u"시 험 값"_s;
    c.valueSubCaptions = {u"1회"_s, u"2회"_s};
    // The texts of rows A, B and C depend on the silver-nitrate solution in use. The shape starts
    // from the blank ones because no record is known at this point.
    const SilverSolution blank = blankSolution();
    // By the formula texts, C is turned into percent and then into a mass per cubic metre: C 2000
    // gives C' 0.2, and with W 175 the result M is 0.2 x 175 x 0.01 = 0.35. W is a Design row
    // without fields, so it cannot be typed in and a partial clear leaves it standing for the next
    // calculation.
    c.rows = {row(u"V"_s, Kind::Input, item(u"시료량"_s, u"V"_s, {}, u"mL"_s), trialColumns(u"V"_s)),
              row(u"A"_s, Kind::Input, item(blank.labelA, u"A"_s, {}, u"mL"_s), trialColumns(u"A"_s)),
              row(u"B"_s, Kind::Input, item(blank.labelB, u"B"_s, {}, u"mL"_s), trialColumns(u"B"_s)),
              row(u"F"_s, Kind::Input, item(u"질산은 농도 계수"_s, u"F"_s, {}, {}), trialColumns(u"F"_s)),
              row(u"C"_s, Kind::Computed, item(u"염화물 이온 농도"_s, u"C"_s, blank.formula, u"㎎ Cl/L"_s)),
              row(u"C2"_s, Kind::Computed, item(u"염화물 이온 농도% 환산"_s, u"C'"_s, u"C/10000"_s, u"%"_s)),
              row(u"W"_s, Kind::Design, item(u"배합설계의 단위수량"_s, u"W"_s, {}, u"㎏/㎥"_s)),
              row(u"M"_s, Kind::Computed, item(u"콘크리트의 염화물량"_s, u"M"_s, u"C'x W x 0.01"_s, u"㎏/㎥"_s))};
    d.grids = {e, c};
    // layoutOf hands these names on as markedGrids. A grid missing here would not be among the
    // grids whose cells are kept by their save marks.
    d.savedGrids = {u"a_gr"_s, u"e_gr"_s, u"c_gr"_s};
    d.design = DesignUse::UnitWater;
    d.conKindLookup = true;
    d.decisionOnInsert = false;
    d.inspectorNext = u"INSPT_ST"_s;
    d.instrumentField = u"TEST_TOOL"_s;
    d.solutionField = u"CHION_W_DIV"_s;
    d.enterAfter = u"DECISION"_s;
    // Each entry packs box, grid, row and column into one text and names the first input cell of
    // that box's test. Renaming or reordering the rows above has to be followed here, as the
    // compiler cannot check these names.
    d.enterTargets = {u"TS_1:e_gr:측정시간:1회"_s, u"TS_2:c_gr:V:1회"_s};
    // The second argument carries the option values. It belongs to the signature shared by all
    // members, and the chloride calculation has no use for it.
    d.calc = [](const Sheet& s, const QHash<QString, QString>&) { return chlorideCalc(s); };
    // The unit is repeated for print because on the form it is a separate header text and not part
    // of the INSPT_ST value.
    d.printSuffix = {{u"INSPT_ST"_s, u"㎏/㎥ 이하"_s}};
    // The shape of e_gr has a row 배합비 but none called 측정자, so the alias ties that other name to an
    // existing row.
    d.printRowAlias = {{u"측정자"_s, u"배합비"_s}};
    d.printEmptyUnless = {{u"C_GR"_s, u"W"_s, u"2회"_s, u"M"_s, u"2회"_s}};
    return d;
}

// Volume and yield puts three tests into one grid: the batch weighing, the container test and the
// truck weighing. Each has its own box and its own group of rows, and each ends in a percentage
// error against a reference that is typed in or prefilled.
Def volume()
{
    Def d;
    d.programId = u"QCB_0002_01"_s;
    d.formName = u"TFQCB_0002_01"_s;
    d.table = u"QM_QCB_0002"_s;
    d.title = u"용적검사"_s;
    d.reportFile = u"콘크리트용적검사.fr3"_s;
    d.printLayoutName = u"레미콘콘크리트용적검사"_s;
    d.header.fields = commonHeader(3, 6, u"REMARK"_s);
    // The mix code sits in column 4 directly beside the design code in column 3, hence no label.
    // Row 3 uses column 4 for the percent sign, so rows 0 and 2 are the ones left free to span
    // both columns.
    d.header.fields << mixCode(4, 1, QString(), FieldStore::Shown) << lockedKind(3, 2);
    FieldLayout tolerance = headerField(u"ST_M3"_s, 3, 3, u"관리오차"_s);
    // The tolerance is the last cell of the middle block, so Enter is sent to the top of the
    // inspection block.
    tolerance.enterNext = u"INSPT_DT"_s;
    d.header.fields << tolerance << headerField(u"REMARK"_s, 6, 2, u"비    고"_s);
    hiddenBlock(d.header.fields, 7, kKeys + kPerson + QStringList{u"TS_1"_s, u"TS_2"_s, u"TS_3"_s});
    d.header.colWidths = {80, 150, 80, 50, 80, 80, 120, 0, 0, 0};
    d.headerTexts = {{4, 3, u"%"_s}};
    // The design number and the concrete kind ("보통콘크리트") need both narrow columns.
    d.headerSpans = {{3, 0, 2}, {3, 2, 2}};
    d.listColumns = listColumns(true);
    d.listFields = kListFields;
    d.selection.boxes = {
        {u"TS_1"_s, u"용적검사(B/P)"_s}, {u"TS_2"_s, u"단위용적질량시험"_s}, {u"TS_3"_s, u"용적검사(차량)"_s}};
    d.selection.locks = {{u"TS_1"_s, {{u"c_gr"_s, {u"L"_s, u"BF1"_s, u"BM1"_s}}}},
                         {u"TS_2"_s, {{u"c_gr"_s, {u"A"_s, u"B"_s, u"D"_s, u"BF2"_s}}}},
                         {u"TS_3"_s, {{u"c_gr"_s, {u"CAR"_s, u"H"_s, u"I"_s, u"BF3"_s, u"NK"_s}}}}};
    d.selection.bands = {{u"TS_1"_s, {u"Child3"_s}}, {u"TS_2"_s, {u"Child4"_s}}, {u"TS_3"_s, {u"Child5"_s}}};

    GridShape c;
    c.grid = u"c_gr"_s;
    // 타이틀 is the column that layOutGrid looks for by name to write the merged group captions. It
    // moves the item caption to column 2, unlike in the other grids.
    c.columns = {{QString(), 0},  {u"타이틀"_s, 80}, {u"시험항목"_s, 250}, {u"기호"_s, 30}, {u"계산식"_s, 180},
                 {u"단위"_s, 40}, {u"1회"_s, 70},    {u"2회"_s, 70},       {u"평균"_s, 70}};
    c.lastItemColumn = u"단위"_s;
    c.valueColumns = {u"1회"_s, u"2회"_s};
    c.summaryColumns = {u"평균"_s};
    c.itemCaption = u"\r시 험 항 목"_s;
    c.captions = {{u"계산식"_s, u"\r계 산 식"_s}, {u"단위"_s, u"\r단 위"_s}, {u"평균"_s, u"\r평  균"_s}};
    c.valueCaption = u"시 험 값"_s;
    c.valueSubCaptions = {u"1회"_s, u"2회"_s};
    // The group of a row is compared as text, and rows of one group have to stay next to each
    // other: a foreign row in between would split the merged caption in two.
    const QString bp = u"B/P계량값"_s, box = u"용기시험"_s, truck = u"차량계근"_s;
    // Row names and field names differ in places. Row BM1 uses prefix BM and is stored in BM1 and
    // BM2, while row BF1 is stored in BF11 and BF12. Row CAR holds two different items, CARNO and
    // BP_DIV, in its two columns instead of two trials. By the formulas, L 7038 and BF 2300 give M
    // 3.06, and against BM 3 the error is 0.06 / 3 x 100 = 2 %.
    c.rows = {
        row(u"L"_s, Kind::Input, item(u"계량한 재료의 전체질량"_s, u"L"_s, {}, u"㎏"_s), trialColumns(u"L"_s), bp),
        row(u"BF1"_s, Kind::Input, item(u"기준 단위용적질량"_s, u"BF"_s, {}, u"㎏/㎥"_s), trialColumns(u"BF1"_s), bp),
        row(u"M"_s, Kind::Computed, item(u"콘크리트의 용적"_s, u"M"_s, u"L/BF"_s, u"㎥"_s), {}, bp),
        row(u"BM1"_s, Kind::Input, item(u"B/P 배치 설정 용적"_s, u"BM"_s, {}, u"㎥"_s), trialColumns(u"BM"_s), bp),
        row(u"ERROR1"_s, Kind::Computed, item(u"용적 오차"_s, {}, u"(M-BM)/BM x 100"_s, u"%"_s), {}, bp),
        row(u"A"_s, Kind::Input, item(u"용기+시료의질량"_s, u"A"_s, {}, u"㎏"_s), trialColumns(u"A"_s), box),
        row(u"B"_s, Kind::Input, item(u"용기의 질량"_s, u"B"_s, {}, u"㎏"_s), trialColumns(u"B"_s), box),
        row(u"C"_s, Kind::Computed, item(u"시료의 질량"_s, u"C"_s, u"A-B"_s, u"㎏"_s), {}, box),
        row(u"D"_s, Kind::Input, item(u"용기의 용적"_s, u"D"_s, {}, u"L"_s), trialColumns(u"D"_s), box),
        row(u"F"_s, Kind::Computed, item(u"측정한 단위 용적 질량"_s, u"F"_s, u"C/D x 1000"_s, u"㎏/㎥"_s), {}, box),
        row(u"BF2"_s, Kind::Input, item(u"기준 단위 용적 질량"_s, u"BF"_s, {}, u"㎏/㎥"_s), trialColumns(u"BF2"_s),
            box),
        row(u"ERROR2"_s, Kind::Computed, item(u"단위 용적 질량 오차"_s, {}, u"(F-BF)/BF x 100"_s, u"%"_s), {}, box),
        wordsRow(row(u"CAR"_s, Kind::Input, item(u"차량번호/배차구분"_s, {}, {}, {}),
                     {{u"1회"_s, u"CARNO"_s}, {u"2회"_s, u"BP_DIV"_s}}, truck)),
        row(u"H"_s, Kind::Input, item(u"콘크리트를 적재한 차량계근 질량"_s, u"H"_s, {}, u"㎏"_s), trialColumns(u"H"_s),
            truck),
        row(u"I"_s, Kind::Input, item(u"차량의 공차중량"_s, u"I"_s, {}, u"㎏"_s), trialColumns(u"I"_s), truck),
        row(u"J"_s, Kind::Computed, item(u"콘크리트의 실질량"_s, u"J"_s, u"H-I"_s, u"㎏"_s), {}, truck),
        row(u"BF3"_s, Kind::Input, item(u"기준 단위 용적 질량"_s, u"BF"_s, {}, u"㎏/㎥"_s), trialColumns(u"BF3"_s),
            truck),
        row(u"K"_s, Kind::Computed, item(u"콘크리트의 용적"_s, u"K"_s, u"J/BF"_s, u"㎥"_s), {}, truck),
        row(u"NK"_s, Kind::Input, item(u"납품서 기재 용적"_s, u"NK"_s, {}, u"㎥"_s), trialColumns(u"NK"_s), truck),
        row(u"ERROR3"_s, Kind::Computed, item(u"용적 오차"_s, {}, u"(K-NK)/NK x 100"_s, u"%"_s), {}, truck)};
    d.grids = {c};
    d.savedGrids = {u"a_gr"_s, u"c_gr"_s};
    d.design = DesignUse::ReferenceMass;
    d.settingsButton = true;
    d.inspectorNext = u"REMARK"_s;
    d.calc = [](const Sheet& s, const QHash<QString, QString>&) { return volumeCalc(s); };
    d.optionCodes = {u"0000000148"_s};
    d.printSuffix = {{u"ST_M3"_s, u" %"_s}};
    // The design code and the mix code are joined for print with " / " between them, as they stand
    // side by side in the header.
    d.printJoin = {{u"SERKE_CD"_s, {u" / "_s, u"BEAHAPBI"_s}}};
    d.averageNeedsAll = true;
    return d;
}

// Bleeding compares a test concrete with a reference concrete, so its two value columns are not
// repeated trials. Box TS_1 covers the ratio of the bleeding amounts and TS_2 the bleeding rate,
// both in c_gr.
Def bleeding()
{
    Def d;
    d.programId = u"QCB_0003_01"_s;
    d.formName = u"TFQCB_0003_01"_s;
    d.table = u"QM_QCB_0003"_s;
    d.title = u"블리딩시험"_s;
    d.reportFile = u"콘크리트블리이딩시험.fr3"_s;
    d.printLayoutName = u"레미콘콘크리트블리이딩시험"_s;
    d.header.fields = commonHeader(3, 5, u"REMARK"_s);
    d.header.fields << mixCode(3, 2, u"배합비"_s, FieldStore::Saved) << lockedKind(3, 3)
                    << headerField(u"REMARK"_s, 5, 2, u"비    고"_s);
    hiddenBlock(d.header.fields, 6, kKeys + kPerson + QStringList{u"TS_1"_s, u"TS_2"_s});
    d.header.colWidths = {80, 150, 80, 120, 80, 120, 0, 0, 0};
    d.listColumns = listColumns(true);
    d.listFields = kListFields;
    d.selection.boxes = {{u"TS_1"_s, u"블리딩량의 비 시험"_s}, {u"TS_2"_s, u"블리딩량률 시험"_s}};
    d.selection.locks = {{u"TS_1"_s, {{u"c_gr"_s, {u"V"_s, u"A"_s}}}},
                         {u"TS_2"_s, {{u"c_gr"_s, {u"S"_s, u"B"_s, u"C"_s, u"W"_s}}}}};
    d.selection.bands = {{u"TS_1"_s, {u"Child6"_s, u"Child2"_s, u"Child3"_s}},
                         {u"TS_2"_s, {u"Child7"_s, u"Child5"_s, u"Child4"_s}}};

    GridShape c;
    c.grid = u"c_gr"_s;
    c.columns = {{QString(), 0},  {u"시험항목"_s, 250}, {u"기호"_s, 30}, {u"계산식"_s, 180},
                 {u"단위"_s, 40}, {u"시험"_s, 70},      {u"기준"_s, 70}, {u"평균"_s, 70}};
    c.lastItemColumn = u"단위"_s;
    c.valueColumns = {u"시험"_s, u"기준"_s};
    c.summaryColumns = {u"평균"_s};
    c.itemCaption = u"\r시 험 항 목"_s;
    c.captions = {{u"계산식"_s, u"\r계 산 식"_s}, {u"단위"_s, u"\r단 위"_s}, {u"평균"_s, u"\r평  균"_s}};
    c.valueCaption = u"시 험 값"_s;
    c.valueSubCaptions = {u"시 험"_s, u"기 준"_s};
    // The order matters: 시험 comes first and gets the fields ending in 1, 기준 those ending in 2.
    const QStringList cols = {u"시험"_s, u"기준"_s};
    // The two Section rows carry a title and no values. By the formulas, V 60 and A 500 give Bq
    // 0.12, and against a reference Bq of 0.15 the ratio is 80 %. For the rate, W 184, C 2300 and
    // S 25 give Ws 2, so B 0.05 means Br 2.5 %.
    c.rows = {
        row(u"블리딩량의비시험"_s, Kind::Section, {{u"시험항목"_s, u"블리딩량의 비 시험"_s}}),
        row(u"V"_s, Kind::Input, item(u"최종까지 누계한 블리이딩 물의 용적"_s, u"V"_s, {}, u"㎤"_s),
            trialColumns(u"V"_s, cols)),
        row(u"A"_s, Kind::Input, item(u"콘크리트 상면의 면적(A)"_s, u"A"_s, {}, u"㎠"_s), trialColumns(u"A"_s, cols)),
        row(u"BQ"_s, Kind::Computed, item(u"블리딩량"_s, u"Bq"_s, u"V/A"_s, u"㎤/㎠"_s)),
        row(u"BQB"_s, Kind::Computed, item(u"블리딩량의 비"_s, u"Bqb"_s, u"시험Bq/기준Bq x 100"_s, u"%"_s)),
        row(u"블리딩량률시험"_s, Kind::Section, {{u"시험항목"_s, u"블리딩량률 시험"_s}}),
        row(u"S"_s, Kind::Input, item(u"시료의 질량"_s, u"S"_s, {}, u"㎏"_s), trialColumns(u"S"_s, cols)),
        row(u"B"_s, Kind::Input, item(u"최종까지 누계한 블리이딩 물의 질량"_s, u"B"_s, {}, u"㎏"_s),
            trialColumns(u"B"_s, cols)),
        row(u"C"_s, Kind::Input, item(u"콘크리트의 단위 용적 질량"_s, u"C"_s, {}, u"㎏/㎥"_s),
            trialColumns(u"C"_s, cols)),
        row(u"W"_s, Kind::Input, item(u"콘크리트의 단위 수량 질량"_s, u"W"_s, {}, u"㎏/㎥"_s),
            trialColumns(u"W"_s, cols)),
        row(u"WS"_s, Kind::Computed, item(u"시료 중의 물의 질량"_s, u"Ws"_s, u"W/C x S"_s, u"㎏"_s)),
        row(u"BR"_s, Kind::Computed, item(u"블리딩률"_s, u"Br"_s, u"B/Ws x 100"_s, u"%"_s))};
    d.grids = {c};
    d.savedGrids = {u"a_gr"_s, u"c_gr"_s};
    d.design = DesignUse::MixCodeOnly;
    d.inspectorNext = u"REMARK"_s;
    d.calc = [](const Sheet& s, const QHash<QString, QString>&) { return bleedingCalc(s); };
    // The shape names its columns 시험 and 기준, so the trial names 1회 and 2회 need an alias to reach
    // them in print.
    d.printColAlias = {{u"1회"_s, u"시험"_s}, {u"2회"_s, u"기준"_s}};
    return d;
}

// The wash-out test has no boxes: its measurements are entered in c_gr, and d_gr sets the
// resulting quantities against the specified mix. One calculation writes the results of both
// grids.
Def washOut()
{
    Def d;
    d.programId = u"QCB_0004_01"_s;
    d.formName = u"TFQCB_0004_01"_s;
    d.table = u"QM_QCB_0004"_s;
    d.title = u"씻기분석시험"_s;
    d.reportFile = u"콘크리트씻기분석시험.fr3"_s;
    d.printLayoutName = u"레미콘콘크리트씻기분석시험"_s;
    d.header.fields = commonHeader(3, 5, u"REMARK"_s);
    d.header.fields << mixCode(3, 2, u"배 합 비"_s, FieldStore::Shown) << lockedKind(3, 3)
                    << headerField(u"REMARK"_s, 5, 2, u"비    고"_s);
    // The densities are used as g / (g - 1) in the formulas of rows MC and MT_MS, so a value of
    // exactly 1 would make the divisor 0.
    for (const auto& [name, label, r] :
         {std::tuple{u"GC"_s, u"시멘트밀도(gc)"_s, 0}, {u"GS"_s, u"잔골재밀도(gs)"_s, 1}}) {
        FieldLayout f = headerField(name, 7, r, label);
        f.editor = FieldEditor::Number;
        d.header.fields << f;
    }
    hiddenBlock(d.header.fields, 8, kKeys + kPerson);
    d.header.colWidths = {80, 150, 80, 120, 80, 120, 100, 80, 0, 0};
    d.listColumns = listColumns(true);
    d.listFields = kListFields;

    GridShape m;
    m.grid = u"d_gr"_s;
    m.columns = {{QString(), 0},      {u"구분"_s, 100},  {u"시멘트"_s, 70},      {u"잔골재"_s, 70},
                 {u"굵은골재"_s, 70}, {u"물"_s, 70},     {u"혼합재"_s, 70},      {u"혼화제"_s, 70},
                 {u"WC"_s, 50},       {u"공기량"_s, 70}, {u"단위용적질량"_s, 90}};
    m.lastItemColumn = u"구분"_s;
    m.valueColumns = {u"시멘트"_s, u"잔골재"_s, u"굵은골재"_s, u"물"_s,          u"혼합재"_s,
                      u"혼화제"_s, u"WC"_s,     u"공기량"_s,   u"단위용적질량"_s};
    m.itemCaption = u"구분"_s;
    m.captions = {{u"시멘트"_s, u"시멘트"_s}, {u"잔골재"_s, u"잔골재"_s},    {u"굵은골재"_s, u"굵은골재"_s},
                  {u"물"_s, u"물"_s},         {u"혼합재"_s, u"혼합재"_s},    {u"혼화제"_s, u"혼화제"_s},
                  {u"WC"_s, u"W/C(%)"_s},     {u"공기량"_s, u"공기량(%)"_s}, {u"단위용적질량"_s, u"단위용적질량"_s}};
    // Row 씻기분석값 is of kind Input, yet just its air content has a field, AIR2. Its other cells are
    // written by the calculation, so they are locked and emptied by a partial clear. The specified
    // mix is a Design row and stays.
    m.rows = {row(u"시방배합"_s, Kind::Design, {{u"구분"_s, u"시방배합"_s}}),
              row(u"씻기분석값"_s, Kind::Input, {{u"구분"_s, u"씻기분석값"_s}}, {{u"공기량"_s, u"AIR2"_s}}),
              row(u"오차"_s, Kind::Computed, {{u"구분"_s, u"오차(%)"_s}})};

    GridShape c;
    c.grid = u"c_gr"_s;
    c.columns = {{QString(), 0},     {u"시험항목"_s, 250}, {u"기호"_s, 30},
                 {u"계산식"_s, 180}, {u"단위"_s, 40},      {u"시험값"_s, 70}};
    c.lastItemColumn = u"단위"_s;
    c.valueColumns = {u"시험값"_s};
    c.itemCaption = u"시 험 항 목"_s;
    c.captions = {{u"계산식"_s, u"계 산 식"_s}, {u"단위"_s, u"단 위"_s}, {u"시험값"_s, u"시 험 값"_s}};
    // With a single value column there is no trial number, so the row name itself is the table
    // field: row MB is stored in field MB. Renaming such a row changes where it is saved.
    const auto in = [](const QString& name, const QString& caption, const QString& sym, const QString& unit) {
        return row(name, Kind::Input, item(caption, sym, {}, unit), {{u"시험값"_s, name}});
    };
    const auto out = [](const QString& name, const QString& caption, const QString& sym, const QString& formula,
                        const QString& unit) { return row(name, Kind::Computed, item(caption, sym, formula, unit)); };
    // Names and symbols are easy to confuse: row MM is mm' (weighed in water), MT_MM is mm (in
    // air) and U_MM is Mm (per cubic metre); MS and MT_MS are ms' and ms. By the formulas, gc
    // 3.15, gs 2.6, mm 1800, mm' 1015 and ms' 800 give mc = 215 x 3.15 / 2.15 = 315, ms = 800 x
    // 2.6 / 1.6 = 1300 and mw = 1800 - 1615 = 185.
    c.rows = {in(u"V"_s, u"시험 용기의 용적"_s, u"V"_s, u"L"_s),
              in(u"MB"_s, u"콘크리트의 시료질량"_s, u"Mb"_s, u"㎏"_s),
              out(u"U_MB"_s, u"콘크리트의 단위 용적 질량"_s, u"MB"_s, u"Mb/V x 1000"_s, u"㎏/㎥"_s),
              in(u"MG"_s, u"굵은골재의 시료질량"_s, u"Mg"_s, u"㎏"_s),
              out(u"U_MG"_s, u"단위 굵은 골재량"_s, u"MG"_s, u"Mg/V x 1000"_s, u"㎏/㎥"_s),
              out(u"U_MM"_s, u"단위 모르타르량"_s, u"Mm"_s, u"MB-MG"_s, u"㎏/㎥"_s),
              in(u"MO"_s, u"씻기 분석용 콘크리트 시료의 질량"_s, u"Mo"_s, u"g"_s),
              in(u"MA"_s, u"(Mo)중의 굵은 골재 질량"_s, u"Ma"_s, u"g"_s),
              out(u"MT_MM"_s, u"모르타르 시료의 공기중 질량"_s, u"mm"_s, u"Mo-Ma"_s, u"g"_s),
              in(u"MM"_s, u"모르타르 시료의 수중질량"_s, u"mm'"_s, u"g"_s),
              in(u"MS"_s, u"모르타르 시료중 잔골재의 수중질량"_s, u"ms'"_s, u"g"_s),
              out(u"MC"_s, u"모르타르 시료중 시멘트의 질량"_s, u"mc"_s, u"(mm'-ms') x gc /(gc-1)"_s, u"g"_s),
              out(u"MT_MS"_s, u"모르타르 시료중 잔골재의 질량"_s, u"ms"_s, u"ms' x gs / (gs-1)"_s, u"g"_s),
              out(u"MW"_s, u"모르타르 시료중 물의 질량"_s, u"mw"_s, u"mm-(mc+ms)"_s, u"g"_s),
              out(u"C"_s, u"단위 시멘트량"_s, u"Mc"_s, u"Mm x  mc / mm"_s, u"㎏/㎥"_s),
              out(u"S"_s, u"단위 잔골재량"_s, u"Ms"_s, u"Mm x  ms / mm"_s, u"㎏/㎥"_s),
              out(u"G"_s, u"단위 굵은골재량"_s, u"Mg"_s, u"Mg/V x 1000"_s, u"㎏/㎥"_s),
              out(u"W"_s, u"단위 수량"_s, u"Mw"_s, u"Mm x  mw / mm"_s, u"㎏/㎥"_s),
              out(u"WC"_s, u"물-결합재비"_s, u"W/B"_s, u"(Mw-Ad)/Mc x 100"_s, u"%"_s)};
    d.grids = {m, c};
    d.savedGrids = {u"a_gr"_s, u"d_gr"_s, u"c_gr"_s};
    d.design = DesignUse::SpecifiedMix;
    d.settingsButton = true;
    d.inspectorNext = u"REMARK"_s;
    // This is the one member whose calculation depends on site options. They are looked up by name
    // at each call, and an option that is absent from the hash arrives as an empty text.
    d.calc = [](const Sheet& s, const QHash<QString, QString>& o) {
        return washOutCalc(s, washOutOptions(o.value(kAdmixtureOptionName), o.value(kBinderOptionName)));
    };
    d.resultsFrom = {{u"d_gr"_s, u"c_gr"_s}};
    d.optionCodes = {u"0000000246"_s};
    return d;
}

} // namespace

// Returns the first row of that name, or nullptr if there is none. The pointer leads into rows, so
// it holds only as long as the shape lives and its row list is not changed.
const GridRow* GridShape::row(const QString& name) const
{
    for (const GridRow& r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

// The member is built once, on the first call, and lives until the program ends. Its address is
// therefore stable, which allDefs and defOf rely on when they hand out pointers. The other three
// accessors work the same way.
const Def& chlorideDef()
{
    static const Def d = withLayout(chloride());
    return d;
}
const Def& volumeDef()
{
    static const Def d = withLayout(volume());
    return d;
}
const Def& bleedingDef()
{
    static const Def d = withLayout(bleeding());
    return d;
}
const Def& washOutDef()
{
    static const Def d = withLayout(washOut());
    return d;
}

// The first call builds all four members, even if the caller wants just one.
QList<const Def*> allDefs()
{
    return {&chlorideDef(), &volumeDef(), &bleedingDef(), &washOutDef()};
}

// An unknown program id gives nullptr, so the caller has to test the result.
const Def* defOf(const QString& programId)
{
    for (const Def* d : allDefs())
        if (d->programId == programId)
            return d;
    return nullptr;
}

// Sets the defaults the builders start from; volume and wash-out then turn settingsButton on.
// MK_DT as the editor for a new record exists in every member through commonHeader, and the four
// header rows are what hiddenBlock counts on.
Def::Def()
{
    blankMenuName = QStringLiteral("BinPrint");
    externalMenuName = QStringLiteral("Send_Print");
    settingsButton = false;
    newRecordEditor = QStringLiteral("MK_DT");
    header.rows = 4;
}

// Has to be the last step of building: the layout is computed from the Def as it stands, so a
// header, table or grid list changed afterwards would not reach it.
Def withLayout(Def def)
{
    def.layout = std::make_shared<const RecordLayout>(layoutOf(def));
    return def;
}

// Only the header goes into grids as a layout of its own. It is copied first, so the grid name and
// table are added without touching the Def.
RecordLayout layoutOf(const Def& def)
{
    GridLayout h = def.header;
    h.grid = u"a_gr"_s;
    h.table = def.table;
    RecordLayout l;
    l.grids = {h};
    // The test grids the form lays out from the member's shapes keep their saved cells by their save marks.
    l.markedGrids = def.savedGrids;
    l.listFields = def.listFields;
    return l;
}

// Builds the grid from nothing, so texts already in it are lost. Cells are addressed as column,
// then row. The order counts: sizes come before texts and merges, and the fixed rows and columns
// are set once everything is filled.
void layOutGrid(const GridShape& shape, QcGridModel& g)
{
    g.beginUpdate();
    g.clear();
    const int headRows = shape.oneHeaderRow() ? 1 : 2;
    QStringList cols, rows;
    for (const GridColumn& c : shape.columns)
        cols << c.name;
    // The caption rows get empty names, which keeps the row headers in step with the cells:
    // shape.rows[i] ends up in grid row headRows + i.
    for (int i = 0; i < headRows; ++i)
        rows << QString();
    for (const GridRow& r : shape.rows)
        rows << r.name;
    g.setColCount(cols.size());
    g.setRowCount(rows.size());
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setColumnHeaders(cols);
    g.setRowHeaders(rows);
    for (int c = 0; c < shape.columns.size(); ++c)
        g.setColWidth(c, shape.columns[c].width);

    // The shape has to name an existing column here. With -1, no item cell would be locked and no
    // column fixed.
    const int lastItem = cols.indexOf(shape.lastItemColumn);
    // Captions: the item columns' over all of them but the hidden first, the others' each over the header rows.
    g.setCellText(1, 0, shape.itemCaption);
    if (lastItem > 1 || headRows > 1) {
        // The item caption may stretch up to the first item column that has a caption of its own.
        // In the volume grid lastItem is 5 and 계산식 is column 4, so the span shrinks to 3 and
        // covers columns 1 to 3; 평균 in column 8 lies beyond lastItem and does not count.
        int span = lastItem;
        for (const auto& [name, caption] : shape.captions.asKeyValueRange())
            if (cols.indexOf(name) <= lastItem && cols.indexOf(name) > 0)
                span = std::min(span, int(cols.indexOf(name)) - 1);
        g.mergeCells(1, 0, std::max(1, span), headRows);
    }
    for (const auto& [name, caption] : shape.captions.asKeyValueRange()) {
        const int c = cols.indexOf(name);
        if (c < 0)
            continue;
        g.setCellText(c, 0, caption);
        if (headRows > 1)
            g.mergeCells(c, 0, 1, headRows);
    }
    if (!shape.oneHeaderRow()) {
        // The value columns have to be adjacent and in the shape's order, because the merge and
        // the sub-captions count on from the first one. The list must not be empty, as first()
        // needs an element.
        const int first = cols.indexOf(shape.valueColumns.first());
        g.setCellText(first, 0, shape.valueCaption);
        if (shape.valueColumns.size() > 1)
            g.mergeCells(first, 0, int(shape.valueColumns.size()), 1);
        for (int i = 0; i < shape.valueColumns.size(); ++i)
            g.setCellText(first + i, 1, shape.valueSubCaptions.value(i));
    }
    for (int r = 0; r < headRows; ++r)
        for (int c = 0; c < cols.size(); ++c)
            g.setAlignment(c, r, Qt::AlignCenter);

    // Rows: item texts, group captions merged down their rows, value cells typed only where a field is saved.
    const int groupCol = cols.indexOf(u"타이틀"_s);
    for (int i = 0; i < shape.rows.size(); ++i) {
        const GridRow& row = shape.rows[i];
        const int r = headRows + i;
        for (const auto& [name, text] : row.texts.asKeyValueRange()) {
            const int c = cols.indexOf(name);
            if (c < 0)
                continue;
            g.setCellText(c, r, text);
            // Item descriptions keep the default alignment; symbols, formulas and units are
            // centred.
            if (name != u"시험항목" && name != u"시험항목1")
                g.setAlignment(c, r, Qt::AlignCenter);
        }
        for (int c = 0; c <= lastItem; ++c)
            g.setReadOnly(c, r, true);
        // A section title runs over the whole width from column 1. The row is locked completely,
        // and the group and value steps below are skipped.
        if (row.kind == GridRow::Kind::Section) {
            g.mergeCells(1, r, int(cols.size()) - 1, 1);
            for (int c = 0; c < cols.size(); ++c)
                g.setReadOnly(c, r, true);
            continue;
        }
        // Only the first row of a run writes the group caption and merges it downwards. In the
        // volume grid 용기시험 starts at row A and spans seven rows, to ERROR2.
        if (groupCol >= 0 && !row.group.isEmpty() && (i == 0 || shape.rows[i - 1].group != row.group)) {
            int span = 1;
            while (i + span < shape.rows.size() && shape.rows[i + span].group == row.group)
                ++span;
            g.setCellText(groupCol, r, row.group);
            g.setAlignment(groupCol, r, Qt::AlignCenter);
            if (span > 1)
                g.mergeCells(groupCol, r, 1, span);
        }
        for (const QString& v : shape.valueColumns + shape.summaryColumns) {
            const int c = cols.indexOf(v);
            const QString field = row.fields.value(v);
            // A cell without a table field is read-only, so results, averages and design values
            // cannot be typed over.
            g.setReadOnly(c, r, field.isEmpty());
            g.setAlignment(c, r, Qt::AlignRight | Qt::AlignVCenter);
            if (!field.isEmpty()) {
                // Tag and hint go together: the tag marks the cell as one to save and the hint
                // names its table field.
                g.setCellTag(c, r, 100);
                g.setCellHint(c, r, field);
            }
        }
    }
    g.setFixedRows(headRows);
    g.setFixedCols(lastItem + 1);
    g.endUpdate();
}

// With all false, it prepares a new calculation: computed rows, averages and other cells without a
// field are emptied, while typed cells and Design rows stay. With all true, those go as well,
// leaving captions and item texts.
void clearGrid(const GridShape& shape, QcGridModel& g, bool all)
{
    for (const GridRow& row : shape.rows) {
        if (row.kind == GridRow::Kind::Section || (!all && row.kind == GridRow::Kind::Design))
            continue;
        // The position is looked up by name in the grid, so the shape must be the one it was laid
        // out from; a row or column not found is passed over.
        const int r = Grid_RowByName(g, row.name);
        for (const QString& v : shape.valueColumns + shape.summaryColumns) {
            if (!all && !row.fields.value(v).isEmpty())
                continue;
            const int c = Grid_ColByName(g, v);
            if (r >= 0 && c >= 0)
                g.setCellText(c, r, QString());
        }
    }
}

} // namespace freshConcrete
