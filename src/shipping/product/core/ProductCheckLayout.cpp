/*
 * Builds the inspection form's grids as layout data and then fits live grids to it. The caption
 * tables feed the per-grid builders, which productCheckLayout gathers into one record layout.
 * Rules inside the fields call the supplied predicate each time a cell is checked, so a change of
 * kind needs no new layout. productLayOutGrid must run first on a grid, because it creates the
 * columns and resets their widths; the two show functions then set widths on separate sets of
 * columns, so their own order is free. Enter handling reads those live widths and row heights, and
 * so follows whatever is currently shown.
 */
#include "shipping/product/core/ProductCheckLayout.h"

#include "framework/core/GridAccess.h"
#include "shipping/product/core/ProductCheckRecords.h"

using namespace Qt::StringLiterals;

namespace shipping {

namespace {

using Rule = std::function<bool(const QcGridModel& grid, int col, int row)>;

// One entry of a caption table. A width of 0 keeps the column in the grid, where rules and lookups
// still reach its cells by name, but out of sight.
struct Column
{
    QString name;
    QString caption;
    int width;
};

// Numbered columns 1 .. count: the name pattern takes the number (%1); so does a caption pattern holding %1, any
// other caption is the first column's and the next ones add their number ("슬럼프", "슬럼프2", ...).
QList<Column> numbered(const QString& name, const QString& caption, int count, int width)
{
    QList<Column> out;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        // The marker is tested first because QString::arg on a text without one only logs a
        // warning and adds no number. "겉밀도%1" gives "겉밀도1", "겉밀도2", "겉밀도3", while plain "공기량"
        // gives "공기량", "공기량2", "공기량3".
        const QString shown = caption.contains(u"%1"_s) ? caption.arg(n) : i == 1 ? caption : caption + n;
        out << Column{name.arg(n), shown, width};
    }
    return out;
}

// Only a lookup table by name: the order of the shipment grid's columns comes from
// productDeliveryColumns(), not from here. A delivery column without an entry, such as KIND, IN_GB
// or PRN_CHK, is still created, but hidden.
const QList<Column>& deliveryCaptions()
{
    static const QList<Column> c{{u"삭제"_s, u"삭제"_s, 34},
                                 {u"출력"_s, u"출력"_s, 34},
                                 {u"PRN_GB"_s, u" 발행 "_s, 60},
                                 {u"PRN_DT"_s, u"  발송일자  "_s, 80},
                                 {u"BALSONG_GB"_s, u"발송방법"_s, 64},
                                 {u"ORD_NO"_s, u"예정No"_s, 52},
                                 {u"CD_DIV"_s, u"구 분"_s, 50},
                                 {u"SUSIN_NM"_s, u"   수신처명   "_s, 110},
                                 {u"CUST_NM"_s, u"   거래처명   "_s, 120},
                                 {u"FILD_NM"_s, u"   납품처명   "_s, 120},
                                 {u"SERKE_NO"_s, u"  설계번호  "_s, 70},
                                 {u"SERKE_CD"_s, u"설계코드"_s, 60},
                                 {u"BEAHAPBI"_s, u"  배합비  "_s, 80},
                                 {u"ORDOUT_QT"_s, u"출하량"_s, 56},
                                 {u"DECISION"_s, u" 판정 "_s, 50},
                                 {u"CON_GB"_s, u"콘크리트구분"_s, 84},
                                 {u"AIR_GM"_s, u"공기량기준"_s, 70},
                                 {u"SLUMP_ST"_s, u"슬럼프기준"_s, 70},
                                 {u"YUMHWAMUL_ST"_s, u"염화물량기준"_s, 80},
                                 {u"B1"_s, u" 결합재1 "_s, 60},
                                 {u"B2"_s, u" 결합재2 "_s, 60},
                                 {u"B3"_s, u" 결합재3 "_s, 60},
                                 {u"AD1"_s, u" 혼화제1 "_s, 60},
                                 {u"AD2"_s, u" 혼화제2 "_s, 60},
                                 {u"AD3"_s, u" 혼화제3 "_s, 60},
                                 {u"KITAKANGDO_JEARUNGDAY"_s, u"기타재령일"_s, 64},
                                 {u"REMARK"_s, u"  비 고  "_s, 100},
                                 {u"ORD_DT"_s, u" 출하일자 "_s, 76}};
    return c;
}

// Read by name like the shipment table, so moving an entry does not move a column. Lot columns
// without an entry, such as LOT_IN_CD and the KANGDO readings, stay hidden and still travel with
// the row.
const QList<Column>& lotCaptions()
{
    static const QList<Column> c = [] {
        QList<Column> c{{u"삭제"_s, u"삭제"_s, 34},
                        {u"LOT_NO"_s, u" 로트번호 "_s, 90},
                        {u"LOT_SIZE"_s, u"로트크기"_s, 60},
                        {u"LOCATED"_s, u"채취장소"_s, 60},
                        {u"MER_NM"_s, u"채취자"_s, 60}};
        c << numbered(u"SLUMP_%1"_s, u"슬럼프"_s, 3, 50) << numbered(u"AIR_%1"_s, u"공기량"_s, 3, 50)
          << numbered(u"YUMHWAMUL_%1"_s, u"염화물량"_s, 4, 56);
        c << Column{u"ONDO"_s, u"온도"_s, 44} << Column{u"CAR_NM"_s, u"    차량NO   "_s, 70}
          << Column{u"CHECK_TIME"_s, u"    측정시간    "_s, 80} << Column{u"CHECKER_NM"_s, u"검사자"_s, 60}
          << Column{u"LOT_DECISION"_s, u" 합부 "_s, 50}
          // The source of a pasted lot, shown as its date, plan number and lot.
          << Column{u"OLD_LOT_IN_CD"_s, u"원본로트(출하일/예정No/로트)"_s, 200};
        return c;
    }();
    return c;
}

// Unlike the other two tables, this one also sets the column order, since strengthLayout takes its
// names from it. Keep N1 to N3 before N_DECISION and the further inputs after it:
// productStrengthEnter divides its path at that column. The entries of width 0 hold codes that go
// with the row unseen.
const QList<Column>& strengthCaptions()
{
    static const QList<Column> c = [] {
        QList<Column> c{{u"품질항목"_s, u"품질항목"_s, 90}};
        c << numbered(u"N%1"_s, u"  n%1  "_s, 3, 50);
        c << Column{u"NAVG"_s, u" 평균 "_s, 50} << Column{u"N_DECISION"_s, u" 합부 "_s, 50}
          << Column{u"CAR_NM"_s, u"차량NO"_s, 60} << Column{u"REMARK"_s, u"  비 고  "_s, 90}
          << Column{u"INSPT_DT"_s, u" 시험일자 "_s, 80};
        c << numbered(u"P%1"_s, u"겉밀도%1"_s, 3, 56);
        c << Column{u"PAVG"_s, u" 평균 "_s, 50} << Column{u"COPY_DATE_ORD_NO"_s, u"참고일자/예정No"_s, 110}
          << Column{u"CAR_CD"_s, QString(), 0} << Column{u"INSPT_CD"_s, QString(), 0}
          << Column{u"ORD_NO"_s, QString(), 0};
        return c;
    }();
    return c;
}

QString cell(const QcGridModel& g, const QString& column, int row)
{
    return Grid_GetCellByCol(g, column, row);
}

// The columns of a grid of rows in order, each a shown field (the day's documents are built from the rows, not from
// save marks): its caption and width from the table (others hidden), read only unless typed is given.
QList<FieldLayout> columns(const QStringList& names, const QList<Column>& captions)
{
    QList<FieldLayout> out;
    for (const QString& name : names) {
        FieldLayout f = recordLayout::columnField(name);
        // Hidden and read only is the starting state. A caption entry makes the column visible,
        // and a later call of typed() opens it for input, so a name added to a column list alone
        // can neither be seen nor edited.
        f.width = 0;
        for (const Column& c : captions)
            if (c.name == name) {
                f.label = c.caption;
                f.width = c.width;
            }
        f.readOnly = true;
        out << f;
    }
    return out;
}

// The name must be one of the layout's fields; the assertion stops a debug build otherwise. The
// reference points into the field list, so it must not be kept across an append to that list.
FieldLayout& field(GridLayout& g, const QString& name)
{
    for (FieldLayout& f : g.fields)
        if (f.name == name)
            return f;
    Q_ASSERT(false);
    return g.fields.first();
}

// A field typed where the rule says; a yellow one (a choice, a lookup) is grey where it is not typed.
void typed(GridLayout& g, const QString& name, FieldEditor editor, const Rule& when)
{
    // A later call for the same field replaces the editor and rule of an earlier one and turns the
    // grey on again. The lot and strength builders use this: a loop sets the common case, then
    // single columns are set anew.
    FieldLayout& f = field(g, name);
    f.readOnly = false;
    f.editor = editor;
    f.editableWhen = when;
    f.greyWhenLocked = true;
}

// The last four columns start with width 0, so the option code in column 5 and the dispatch date
// in column 7 are held in the header without being seen. The positions given to headerField and
// the list of widths must be changed together.
GridLayout headerLayout(const std::function<bool()>& internal)
{
    using recordLayout::headerField;
    GridLayout g;
    g.grid = u"in_t_gr"_s;
    g.rows = 1;
    g.colWidths = {100, 100, 100, 200, 0, 0, 0, 0};
    g.markCurrent = false;
    FieldLayout day = headerField(u"ORD_DT"_s, 1, 0, u"출하일자"_s, FieldStore::Shown);
    // Typed (a date that exists, or refused with a message) or picked on the day calendar.
    day.editor = FieldEditor::Lookup;
    day.mask = u"####-##-##"_s;
    day.lookup.kind = kProductDayCalendar;
    // The external kinds show the option set of the family's internal record; it is chosen in the internal form.
    FieldLayout option = headerField(u"OPTION_NO"_s, 3, 0, u"제품옵션NO"_s, FieldStore::Shown);
    option.editor = FieldEditor::LookupOnly;
    option.lookup.kind = u"pop"_s;
    option.lookup.source = u"제품검사옵션NO"_s;
    option.lookup.locate = u"OPTION_NO"_s;
    // The pick fills the hidden code along with the visible number, so the two cannot drift apart;
    // both are saved with the day.
    option.lookup.writes = {{u"OPTION_IN_CD"_s, u"OPTION_IN_CD"_s}, {u"OPTION_NO"_s, u"OPTION_NO"_s}};
    // The predicate is captured by value, as in the other rules, so the layout may outlive the
    // builder's argument.
    option.editableWhen = [internal](const QcGridModel&, int, int) { return internal(); };
    option.greyWhenLocked = true;
    // The dispatch date of the day, chosen on the dispatch-date calendar.
    FieldLayout send = headerField(u"PRN_DT"_s, 7, 0, u"발송일자"_s, FieldStore::Shown);
    send.lookup.kind = kProductSendDate;
    g.fields = {day, option, headerField(u"OPTION_IN_CD"_s, 5, 0, QString(), FieldStore::Shown), send};
    return g;
}

GridLayout deliveryLayout(const std::function<bool()>& internal)
{
    GridLayout g;
    g.grid = u"in_b_gr"_s;
    g.kind = GridKind::Rows;
    g.colWidths = {18};
    g.markCurrent = false;
    g.fields = columns(QStringList{u"삭제"_s, u"출력"_s} + productDeliveryColumns(), deliveryCaptions());
    // A row holds a delivery once it has its kind (the empty row of a day without deliveries holds none).
    const auto delivery = [](const QcGridModel& b, int row) { return row >= 1 && !cell(b, u"KIND"_s, row).isEmpty(); };
    // Three rules divide the row: the boxes open for either kind, entry for internal kinds and
    // issue for external ones. The last two test opposite answers of the same predicate, so no
    // cell under one is open under the other.
    const Rule any = [delivery](const QcGridModel& b, int, int row) { return delivery(b, row); };
    const Rule entry = [delivery, internal](const QcGridModel& b, int, int row) {
        return internal() && delivery(b, row);
    };
    const Rule issue = [delivery, internal](const QcGridModel& b, int, int row) {
        return !internal() && delivery(b, row);
    };
    typed(g, u"삭제"_s, FieldEditor::Check, any);
    typed(g, u"출력"_s, FieldEditor::Check, any);
    typed(g, u"ORDOUT_QT"_s, FieldEditor::Number, entry);
    typed(g, u"KITAKANGDO_JEARUNGDAY"_s, FieldEditor::Number, entry);
    typed(g, u"REMARK"_s, FieldEditor::Default, entry);
    typed(g, u"PRN_GB"_s, FieldEditor::Choice, issue);
    // The blank item matters beyond the grid: issuedOn counts a certificate as issued only while
    // its stored PRN_GB is not blank, and refuses to delete its source then. Saving the blank
    // choice therefore lifts that refusal.
    field(g, u"PRN_GB"_s).items = {QString(), u"발행"_s, u"재발행"_s, u"수정발행"_s};
    typed(g, u"BALSONG_GB"_s, FieldEditor::Choice, issue);
    field(g, u"BALSONG_GB"_s).items = {QString(), u"방문"_s, u"FAX"_s, u"우송"_s, u"E-MAIL"_s, u"전산"_s, u"기타"_s};
    typed(g, u"PRN_DT"_s, FieldEditor::Lookup, issue);
    field(g, u"PRN_DT"_s).lookup.kind = kProductSendDate;
    field(g, u"PRN_DT"_s).mask = productSendDateMask();
    typed(g, u"SUSIN_NM"_s, FieldEditor::Default, issue);
    // A row added by hand takes its plan number from the day plan's picker.
    typed(g, u"ORD_NO"_s, FieldEditor::LookupOnly, [issue](const QcGridModel& b, int col, int row) {
        // The issue rule comes first, so an added row still locks its plan number in an internal
        // kind. Rows whose IN_GB is anything but "추가" keep the number they have.
        return issue(b, col, row) && cell(b, u"IN_GB"_s, row) == u"추가";
    });
    field(g, u"ORD_NO"_s).lookup.kind = kProductPlanPick;
    field(g, u"ORD_NO"_s).colour = FieldColour::Plain;
    return g;
}

// Builds both the visible lot grid and the grid of deleted lots, which therefore have the same
// columns. CHK_STR is appended here and is not among productLotColumns(), so it marks a row as
// holding a lot without entering the save document.
GridLayout lotLayout(const QString& name, const std::function<bool()>& internal)
{
    GridLayout g;
    g.grid = name;
    g.kind = GridKind::Rows;
    g.colWidths = {18};
    g.markCurrent = false;
    g.fields = columns(QStringList{u"삭제"_s} + productLotColumns() + QStringList{u"CHK_STR"_s}, lotCaptions());
    // A shown lot (CHK_STR) is typed in the internal kinds; the verdict and a pasted lot's source never.
    const Rule lot = [internal](const QcGridModel& a, int, int row) {
        return internal() && row >= 1 && !cell(a, u"CHK_STR"_s, row).isEmpty();
    };
    // Gives the lot columns their common editor. It has to run before the calls below, which give
    // the place, the two staff names and the truck their own; run afterwards, it would overwrite
    // them.
    for (const QString& c : productLotColumns()) {
        if (c == u"LOT_DECISION" || c == u"OLD_LOT_IN_CD")
            continue;
        const bool text = c == u"REMARK" || c == u"CHECK_TIME" || c == u"LOT_NO" || c == u"CAR_NM";
        typed(g, c, text ? FieldEditor::Default : FieldEditor::Number, lot);
        // Undoes the grey that typed() has just set, so readings keep their normal look in
        // external kinds. The columns typed again below turn grey when locked.
        field(g, c).greyWhenLocked = false;
    }
    typed(g, u"삭제"_s, FieldEditor::Check, lot);
    typed(g, u"LOCATED"_s, FieldEditor::Choice, lot);
    field(g, u"LOCATED"_s).items = {u"현장"_s, u"공장내"_s, u"기타"_s, QString()};
    // Each entry holds the name column, the lookup's source, the code column and the lookup's last
    // setting. Both people come from the same MER list: for the inspector, MER_CD goes to
    // CHECKER_CD and MER to CHECKER_NM, so name and code are written by one pick.
    const QList<QStringList> staff{{u"MER_NM"_s, u"채취자"_s, u"MER_CD"_s, u"SLUMP_1"_s},
                                   {u"CHECKER_NM"_s, u"검사자"_s, u"CHECKER_CD"_s, u"LOT_DECISION"_s}};
    for (const QStringList& s : staff) {
        typed(g, s[0], FieldEditor::Lookup, lot);
        field(g, s[0]).lookup = {u"pop"_s, s[1], u"MER"_s, {{s[2], u"MER_CD"_s}, {s[0], u"MER"_s}}, s[3]};
    }
    // The lot's truck is typed; the truck lookup belongs to the strength rows.
    typed(g, u"CAR_NM"_s, FieldEditor::Default, lot);
    field(g, u"CAR_NM"_s).colour = FieldColour::Lookup;
    return g;
}

GridLayout strengthLayout(const QString& name, const std::function<bool()>& internal)
{
    QStringList names;
    for (const Column& c : strengthCaptions())
        names << c.name;
    GridLayout g;
    g.grid = name;
    g.kind = GridKind::Rows;
    g.colWidths = {18};
    g.markCurrent = false;
    g.fields = columns(names, strengthCaptions());
    field(g, u"품질항목"_s).fixed = true;
    // The three specimen rows are typed in the internal kinds; the average row and the worked-out columns never.
    const Rule specimen = [internal](const QcGridModel&, int, int row) { return internal() && row >= 1 && row <= 3; };
    for (const QString& c : names) {
        if (c == u"품질항목" || c == u"NAVG" || c == u"N_DECISION" || c == u"PAVG")
            continue;
        typed(g, c, c == u"REMARK" || c == u"INSPT_DT" ? FieldEditor::Default : FieldEditor::Number, specimen);
        field(g, c).greyWhenLocked = false;
    }
    typed(g, u"CAR_NM"_s, FieldEditor::Lookup, specimen);
    FieldLayout& car = field(g, u"CAR_NM"_s);
    car.colour = FieldColour::Plain;
    car.lookup = {
        u"pop"_s, u"차량번호"_s, u"CAR_NM"_s, {{u"CAR_CD"_s, u"CAR_CD"_s}, {u"CAR_NM"_s, u"CAR_NM"_s}}, u"REMARK"_s};
    g.enterBy = productStrengthEnter;
    return g;
}

void applyCaptions(QcGridModel& g, const GridLayout& layout)
{
    // The columns are found by name, so recordLayout::layOutRows must have created them already.
    // Captions go to row 0, and a field of width 0 hides its column here.
    for (const FieldLayout& f : layout.fields) {
        const int col = Grid_ColByName(g, f.name);
        g.setCellText(col, 0, f.label);
        g.setColWidth(col, f.width);
    }
}

} // namespace

// The names follow productStrengthAges() one for one, and productLayOutGrid uses a name's position
// to find its age. The capital in "In_Kangdo3_gr" is part of that grid's name and must stay,
// because the search there is case sensitive.
const QStringList& productStrengthGridNames()
{
    static const QStringList n = [] {
        QStringList out;
        for (const QString& age : productStrengthAges())
            out << (age == u"3" ? u"In_Kangdo3_gr"_s : u"in_Kangdo"_s + age + u"_gr"_s);
        return out;
    }();
    return n;
}

const QStringList& productStrengthTabCaptions()
{
    static const QStringList t = [] {
        QStringList out;
        for (const QString& age : productStrengthAges())
            out << (age == u"00" ? u"기타재령일강도"_s : age + u"일강도"_s);
        return out;
    }();
    return t;
}

// Each builder receives a copy of the predicate, and the rules keep it for the life of the layout.
// Whatever the predicate itself refers to must live as long.
RecordLayout productCheckLayout(std::function<bool()> entersReadings)
{
    RecordLayout l;
    l.contextFields = false;
    l.grids = {headerLayout(entersReadings), deliveryLayout(entersReadings), lotLayout(u"in_a_gr"_s, entersReadings),
               lotLayout(u"in_a_del_gr"_s, entersReadings)};
    for (const QString& name : productStrengthGridNames())
        l.grids << strengthLayout(name, entersReadings);
    return l;
}

void productLayOutGrid(const GridLayout& layout, QcGridModel& g)
{
    if (layout.kind == GridKind::Header) {
        recordLayout::layOutHeader(layout, g);
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.options().editing = true;
        return;
    }
    recordLayout::layOutRows(layout, g);
    applyCaptions(g, layout);
    g.options().clickStartsEdit = true;
    // Gives -1 for the shipment and lot grids, which are finished at this point. For a strength
    // grid it is also the index of its age: "in_Kangdo14_gr" is at 2, and so is "14".
    const qsizetype age = productStrengthGridNames().indexOf(layout.grid);
    if (age < 0)
        return;
    // A strength grid: three specimen rows and their average, captioned by the age beside the sheet codes.
    const QString a = productStrengthAges()[age];
    // The caption row, three specimens and the average. The rows must exist before the loop below
    // writes their cells.
    g.setRowCount(5);
    g.setFixedCols(2);
    // For age 28 these are 28_1, 28_2, 28_3 and 28_AVG, the same codes as
    // productStrengthSheetCodes() builds. Stored sheet rows are keyed by them, so the two places
    // must agree.
    const QStringList codes{a + u"_1"_s, a + u"_2"_s, a + u"_3"_s, a + u"_AVG"_s};
    for (int r = 1; r <= 4; ++r) {
        Grid_SetCellByCol(g, u"INSPT_CD"_s, r, codes[r - 1]);
        Grid_SetCellByCol(g, u"품질항목"_s, r, r == 4 ? u"평  균"_s : a + u"일 압축강도"_s);
    }
}

// Sets every affected width for both kinds, so the form can switch back and forth without laying
// the grids out again. In external kinds the shipment grid's delete column is captioned "추가",
// though its name in the layout stays "삭제".
void productShowKindColumns(QcGridModel& b, QcGridModel& a, const QList<QcGridModel*>& strengths, bool internal)
{
    b.setCellText(Grid_ColByName(b, u"삭제"_s), 0, internal ? u"삭제"_s : u"추가"_s);
    for (const char* c : {"PRN_GB", "PRN_DT", "BALSONG_GB", "SUSIN_NM", "ORD_DT"})
        b.setColWidth(Grid_ColByName(b, QString::fromUtf8(c)), internal ? 0 : 70);
    a.setColWidth(Grid_ColByName(a, u"삭제"_s), internal ? 34 : 0);
    for (QcGridModel* k : strengths)
        k->setColWidth(Grid_ColByName(*k, u"COPY_DATE_ORD_NO"_s), internal ? 0 : 110);
}

// The second text is the key looked up in the option set and differs from the grid caption, which
// may be padded or spaced: "구분" here, "구 분" on the grid. Changing a caption must not change this
// key.
const QList<QPair<QString, QString>>& productOptionalShipColumns()
{
    static const QList<QPair<QString, QString>> c{{u"CON_GB"_s, u"콘크리트구분"_s}, {u"B2"_s, u"결합재2"_s},
                                                  {u"B3"_s, u"결합재3"_s},          {u"AD2"_s, u"혼화제2"_s},
                                                  {u"AD3"_s, u"혼화제3"_s},         {u"CD_DIV"_s, u"구분"_s}};
    return c;
}

void productShowOptionColumns(QcGridModel& b, QcGridModel& a, const QList<QcGridModel*>& strengths,
                              const ProductOptionSet& options, const InspectionRules& rules)
{
    // Only the exact answer "사용함" shows a column; any other hides it. Hiding changes the width
    // alone, so values already in the cells remain and are still collected.
    for (const auto& [col, name] : productOptionalShipColumns())
        b.setColWidth(Grid_ColByName(b, col), Option_Get(options, kOptionShipColumns, name) == u"사용함" ? 60 : 0);
    const auto show = [&](const QString& col, bool on, int width) {
        a.setColWidth(Grid_ColByName(a, col), on ? width : 0);
    };
    // Starts at 2 because the first reading is shown whatever the rules say. With slumpTests at 2,
    // SLUMP_2 gets width 50 and SLUMP_3 gets 0.
    for (int i = 2; i <= 3; ++i) {
        show(u"SLUMP_"_s + QString::number(i), i <= rules.slumpTests, 50);
        show(u"AIR_"_s + QString::number(i), i <= rules.airTests, 50);
    }
    for (int i = 2; i <= 4; ++i)
        show(u"YUMHWAMUL_"_s + QString::number(i), i <= rules.chlorideTests, 56);
    const auto used = [&](const QString& n) { return Option_Get(options, kOptionLotTests, n) == u"사용함"; };
    show(u"ONDO"_s, used(u"온도"_s), 44);
    show(u"CAR_NM"_s, used(u"차량번호"_s), 70);
    show(u"CHECK_TIME"_s, used(u"측정시간"_s), 80);
    for (QcGridModel* k : strengths) {
        // The same option governs the truck on the lot and on its specimens, so the two appear
        // together. The density columns depend on whether a density rule is set, not on a lot test
        // option.
        k->setColWidth(Grid_ColByName(*k, u"CAR_NM"_s), used(u"차량번호"_s) ? 60 : 0);
        for (const char* p : {"P1", "P2", "P3", "PAVG"})
            k->setColWidth(Grid_ColByName(*k, QString::fromUtf8(p)), rules.densityRule.isEmpty() ? 0 : 56);
    }
}

std::optional<QPoint> productStrengthEnter(const GridLayout& layout, const QcGridModel& k, int col, int row)
{
    const auto shownRow = [&](int r) { return r >= 1 && r <= 3 && k.rowHeight(r) > 0; };
    const auto shownCol = [&](int c) { return c >= 0 && c < k.colCount() && k.colWidth(c) > 0; };
    const int n1 = Grid_ColByName(k, u"N1"_s), n3 = Grid_ColByName(k, u"N3"_s);
    const int decision = Grid_ColByName(k, u"N_DECISION"_s);
    // Finds the first and last visible columns after the verdict, both -1 if none is visible. In
    // an internal kind with trucks hidden and densities shown they are REMARK and PAVG.
    int firstAfter = -1, last = -1;
    for (int c = decision + 1; c < k.colCount(); ++c)
        if (shownCol(c)) {
            if (firstAfter < 0)
                firstAfter = c;
            last = c;
        }
    if (row < 1 || row > 3)
        return std::nullopt;
    // Handled before the general step, which would otherwise go on into the average beside N3.
    // With three rows shown, N3 of row 1 leads to N1 of row 2, and N3 of row 3 to the first input
    // after the verdict in row 1, or to N1 if there is none.
    if (col == n3)
        return shownRow(row + 1) ? QPoint(n1, row + 1) : QPoint(firstAfter >= 0 ? firstAfter : n1, 1);
    // The second half of the round: the last input of a row leads to the first one after the
    // verdict in the next shown row. From the last shown row it returns to N1 of row 1, so Enter
    // circles within the sheet.
    if (col == last)
        return shownRow(row + 1) ? QPoint(firstAfter, row + 1) : QPoint(n1, 1);
    // Any other Enter: one input to the right.
    for (int c = col + 1; c < k.colCount(); ++c)
        if (shownCol(c) && !recordLayout::isFixed(layout, k, c, row))
            return QPoint(c, row);
    return std::nullopt;
}

} // namespace shipping
