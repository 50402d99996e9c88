// A record laid out as data: the header a layout lays out, which cells are fixed, typed and shaded, what clearing,
// showing and comparing a record reads and writes, and the header fields a definition table runs out.
#include "framework/records/core/RecordLayout.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace framework_record_layout_test {

namespace {

// A header of two shown pairs, a looked-up name, a read-only kind, a choice and two hidden record columns.
GridLayout header()
{
    GridLayout g;
    g.grid = "a_gr";
    g.table = "QM_TEST";
    FieldLayout date = recordLayout::headerField("INSPT_DT", 1, 0, "작업일자");
    date.editor = FieldEditor::Date;
    FieldLayout staff = recordLayout::headerField("관리자", 1, 1, "관 리 자");
    staff.store = FieldStore::Shown;
    staff.editor = FieldEditor::Lookup;
    staff.lookup.kind = "staff";
    FieldLayout kind = recordLayout::headerField("종류", 3, 0, "종   류");
    kind.store = FieldStore::Shown;
    kind.readOnly = true;
    FieldLayout work = recordLayout::headerField("WORK_DIV", 3, 1, "작업구분");
    work.editor = FieldEditor::Choice;
    work.items = QStringList{"", "배합설계"};
    FieldLayout site = recordLayout::headerField("SUBSITE_CD", 4, 0);
    site.hidden = true;
    FieldLayout code = recordLayout::headerField("IN_CD", 4, 1);
    code.hidden = true;
    g.fields = {date, staff, kind, work, site, code};
    g.colWidths = {90, 120, 90, 120, 0};
    return g;
}

TEST(RecordLayout, HeaderIsLaidOutWithLabelsTagsAndSavedCells)
{
    const GridLayout layout = header();
    QcGridModel a;
    recordLayout::layOutHeader(layout, a);
    EXPECT_EQ(a.colCount(), 5);
    EXPECT_EQ(a.rowCount(), 2);
    EXPECT_EQ(a.hint(), "QM_TEST");
    EXPECT_EQ(a.cellText(0, 0), "작업일자");
    EXPECT_EQ(a.cellText(2, 1), "작업구분");
    TCellColRow rec;
    Grid_NamedCell(a, "WORK_DIV", rec);
    EXPECT_EQ(QPoint(rec.Col, rec.Row), QPoint(3, 1));
    // Saved fields carry the save mark, shown ones do not; the save document reads exactly the saved cells.
    EXPECT_EQ(a.cellTag(1, 0), 100);
    EXPECT_EQ(a.cellTag(1, 1), 0);
    Grid_SetNamed(a, "INSPT_DT", "2027-01-02");
    Grid_SetNamed(a, "관리자", "홍길동/7");
    EXPECT_TRUE(savedFieldsOf(a).join('|').contains("INSPT_DT=2027-01-02"));
    EXPECT_FALSE(savedFieldsOf(a).join('|').contains("홍길동"));

    // A header whose form puts the record's documents together itself carries no save mark at all.
    GridLayout unmarked = layout;
    unmarked.saveMarks = false;
    QcGridModel b;
    recordLayout::layOutHeader(unmarked, b);
    EXPECT_EQ(b.cellText(0, 0), "작업일자");
    EXPECT_TRUE(savedFieldsOf(b).isEmpty());
}

// What else a header field may say of its cells: a first text, its alignment, read-only in the grid itself, a label
// that stands elsewhere or is aligned, and a named cell that is a label itself.
TEST(RecordLayout, HeaderFieldsCarryTextAlignmentAndLabelsElsewhere)
{
    GridLayout g;
    FieldLayout caption = recordLayout::headerField("LBL_기간", 0, 0, QString(), FieldStore::Shown);
    caption.text = "기간";
    caption.fixed = true;
    caption.align = Qt::AlignCenter;
    FieldLayout order = recordLayout::headerField("ORDER", 1, 0, QString(), FieldStore::Shown);
    order.editor = FieldEditor::Choice;
    order.items = QStringList{"발행일자", "거래처명"};
    order.text = "발행일자";
    FieldLayout strength = recordLayout::headerField("LAST_BKANGDO", 3, 0, "결정강도");
    strength.readOnly = true;
    strength.labelAlign = Qt::AlignCenter;
    // Kept out of sight two rows down; its label stays where the value is shown in the other mode.
    FieldLayout kept = recordLayout::headerField("CHOKI_PCHA", 5, 2, "초기표준편차");
    kept.labelCol = 3;
    kept.labelRow = 1;
    FieldLayout total = recordLayout::headerField("TOTAL_PRINT", 6, 1, "총중량표시");
    total.labelCol = 4;
    g.fields = {caption, order, strength, kept, total};
    g.colWidths = {70, 100, 90, 60, 0, 0, 0};
    QcGridModel a;
    recordLayout::layOutHeader(g, a);

    struct Cell
    {
        int col, row;
        const char* text;
        int align;
        bool readOnly;
    } const cells[] = {
        {0, 0, "기간", Qt::AlignCenter, false},
        {1, 0, "발행일자", 0, false},
        {2, 0, "결정강도", Qt::AlignCenter, false},
        {3, 0, "", 0, true},
        {3, 1, "초기표준편차", 0, false},
        {4, 2, "", 0, false}, // not left of CHOKI_PCHA
        {4, 1, "총중량표시", 0, false},
        {5, 1, "", 0, false}, // not left of TOTAL_PRINT
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(a.cellText(c.col, c.row), QString::fromUtf8(c.text));
        EXPECT_EQ(a.propsIfAny(c.col, c.row) ? a.propsIfAny(c.col, c.row)->alignment : 0, c.align);
        EXPECT_EQ(a.isReadOnly(c.col, c.row), c.readOnly);
    }
    EXPECT_EQ(recordLayout::labelCell(kept), QPoint(3, 1));
    EXPECT_EQ(recordLayout::labelCell(order), QPoint(0, 0));
    // The named label is fixed like a label column; the choice beside it is typed.
    EXPECT_TRUE(recordLayout::isFixed(g, a, 0, 0));
    EXPECT_FALSE(recordLayout::isTyped(g, a, 0, 0));
    EXPECT_FALSE(recordLayout::isFixed(g, a, 1, 0));
    EXPECT_TRUE(recordLayout::isTyped(g, a, 1, 0));
    EXPECT_FALSE(recordLayout::isTyped(g, a, 3, 0)); // read-only
    // Clearing a record empties the first texts like any other field's.
    recordLayout::clearHeader(g, a, QString(), QString(), QString(), {"LBL_기간"});
    EXPECT_EQ(a.cellText(0, 0), "기간");
    EXPECT_EQ(a.cellText(1, 0), "");
}

TEST(RecordLayout, CellsAreFixedTypedAndShadedByTheirField)
{
    const GridLayout layout = header();
    QcGridModel a;
    recordLayout::layOutHeader(layout, a);
    struct Case
    {
        int col, row;
        bool fixed, typed;
        FieldColour colour;
    } const cases[] = {
        {0, 0, true, false, FieldColour::Plain},     // a label
        {1, 0, false, true, FieldColour::Plain},     // the date
        {1, 1, false, true, FieldColour::Lookup},    // the looked-up name
        {3, 0, false, false, FieldColour::Computed}, // read-only
        {3, 1, false, true, FieldColour::Lookup},    // a choice
        {4, 0, true, false, FieldColour::Plain},     // a hidden record column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(recordLayout::isFixed(layout, a, c.col, c.row), c.fixed);
        EXPECT_EQ(recordLayout::isTyped(layout, a, c.col, c.row), c.typed);
        if (const FieldLayout* f = recordLayout::fieldAt(layout, a, c.col, c.row)) {
            EXPECT_EQ(recordLayout::colourOf(*f), c.colour);
        }
    }
    // A cell made read-only by the record is not typed and shows grey.
    a.setReadOnly(1, 0, true);
    EXPECT_FALSE(recordLayout::isTyped(layout, a, 1, 0));
    EXPECT_EQ(recordLayout::cellColour(layout, a, 1, 0), FieldColour::Computed);
}

// A header whose captions stand beside each value in columns that hold values in other rows: only with labelsFixed
// is such a caption a fixed cell; the values and the empty cells beside them are not.
TEST(RecordLayout, LabelsBesideValuesAreFixedWhereTheLayoutSaysSo)
{
    GridLayout layout;
    layout.fields = {recordLayout::headerField("N", 1, 0, "시료수"), recordLayout::headerField("SU", 2, 1, "상한"),
                     recordLayout::headerField("SL", 3, 0, "하한")};
    QcGridModel a;
    a.setColCount(4);
    a.setRowCount(2);
    for (int c = 0; c < 4; ++c)
        a.setColWidth(c, 80);
    const struct
    {
        int col, row;
        bool fixedByDefault, fixedWithLabels;
    } cases[] = {
        {0, 0, true, true},   // a column of labels only
        {1, 1, false, true},  // the label of SU below N
        {2, 0, false, true},  // the label of SL above SU
        {1, 0, false, false}, // a value
        {3, 1, false, false}, // an empty cell under a value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        layout.labelsFixed = false;
        EXPECT_EQ(recordLayout::isFixed(layout, a, c.col, c.row), c.fixedByDefault);
        layout.labelsFixed = true;
        EXPECT_EQ(recordLayout::isFixed(layout, a, c.col, c.row), c.fixedWithLabels);
    }
}

TEST(RecordLayout, RowsGridFieldsHoldForTheirColumnOrOneRow)
{
    GridLayout g;
    g.grid = "d_gr";
    g.kind = GridKind::Rows;
    g.otherCells = FieldColour::Computed;
    FieldLayout ratio;
    ratio.name = "자재1";
    ratio.editor = FieldEditor::Number;
    ratio.onlyRow = "최종";
    FieldLayout mass;
    mass.name = "SIEVE_AMT";
    mass.editableWhen = [](const QcGridModel& m, int, int row) { return m.cellText(0, row) != "조립률"; };
    g.fields = {ratio, mass};
    QcGridModel d;
    d.setColCount(3);
    d.setRowCount(4);
    d.setFixedRows(1);
    d.setFixedCols(0);
    d.setColumnHeaders({"체크기", "자재1", "SIEVE_AMT"});
    d.setRowHeaders({"", "계산", "최종", "조립"});
    d.setCellText(0, 3, "조립률");
    EXPECT_FALSE(recordLayout::isTyped(g, d, 1, 1)); // another row of the ratio column
    EXPECT_TRUE(recordLayout::isTyped(g, d, 1, 2));
    EXPECT_EQ(recordLayout::cellColour(g, d, 1, 1), FieldColour::Computed);
    EXPECT_EQ(recordLayout::cellColour(g, d, 1, 2), FieldColour::Plain);
    EXPECT_TRUE(recordLayout::isTyped(g, d, 2, 2));
    EXPECT_FALSE(recordLayout::isTyped(g, d, 2, 3)); // the fineness-modulus row
    EXPECT_EQ(recordLayout::cellColour(g, d, 2, 3), FieldColour::Computed);
    EXPECT_FALSE(recordLayout::isTyped(g, d, 2, 0)); // a caption row

    // A column kept as the grid's fixed cells (a row number beside the readings) is fixed and never typed.
    FieldLayout number;
    number.name = "체크기";
    number.fixed = true;
    g.fields << number;
    EXPECT_TRUE(recordLayout::isFixed(g, d, 0, 2));
    EXPECT_FALSE(recordLayout::isTyped(g, d, 0, 2));
    EXPECT_FALSE(recordLayout::isFixed(g, d, 2, 2));
}

// Columns a list makes as it is read (a tick and a range per sieve) take the field their name begins with; a field of
// a column's own name goes before it, and a column neither names has no field.
TEST(RecordLayout, ColumnsMadeAsAListIsReadTakeTheFieldTheirNameBegins)
{
    GridLayout g;
    g.grid = "a_gr";
    g.kind = GridKind::Rows;
    FieldLayout tick;
    tick.name = "CUYN_*";
    tick.editor = FieldEditor::Check;
    FieldLayout range;
    range.name = "C_*";
    FieldLayout special;
    special.name = "C_0500";
    special.readOnly = true;
    FieldLayout pan;
    pan.name = "C_*";
    pan.onlyRow = "합계";
    pan.readOnly = true;
    g.fields = {tick, range, special, pan};
    QcGridModel d;
    d.setColCount(6);
    d.setRowCount(3);
    d.setFixedRows(1);
    d.setFixedCols(1);
    d.setColumnHeaders({"규격명", "CUYN_0130", "C_0130", "c_0140", "C_0500", "자재C_"});
    d.setRowHeaders({"", "1001", "합계"});
    const struct
    {
        int col, row;
        const char* field; // empty: no field
    } cases[] = {
        {1, 1, "CUYN_*"}, {2, 1, "C_*"},    {3, 1, "C_*"}, // names are matched as the layout's (upper case)
        {4, 1, "C_0500"}, {4, 2, "C_0500"}, {2, 2, "C_*"}, // the pattern of the named row
        {5, 1, ""},       {0, 1, ""},       {2, 0, ""},    // another name, the fixed column, a caption row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        const FieldLayout* f = recordLayout::fieldAt(g, d, c.col, c.row);
        EXPECT_EQ(f ? f->name : QString(), QString::fromUtf8(c.field));
    }
    EXPECT_TRUE(recordLayout::isTyped(g, d, 2, 1));
    EXPECT_FALSE(recordLayout::isTyped(g, d, 2, 2)); // the row's own rule: read-only
    EXPECT_TRUE(recordLayout::fieldAt(g, d, 2, 2)->readOnly);
    EXPECT_FALSE(recordLayout::isTyped(g, d, 4, 1));
    EXPECT_FALSE(recordLayout::isTyped(g, d, 5, 1));

    // Laid out, such a grid has the columns of its named fields only: the others come with the list.
    QcGridModel laid;
    recordLayout::layOutRows(g, laid);
    EXPECT_EQ(laid.columnHeaders(), QStringList{"C_0500"});
}

// A looked-up person shows again as "name/code" from the fields the lookup writes beside it; a record without either
// shows nothing, and a shown field whose lookup writes no name and code is left as it is.
TEST(RecordLayout, ShownLookupFieldIsPutTogetherFromItsWrittenFields)
{
    GridLayout g = header();
    FieldLayout name = recordLayout::headerField("MER_NM", 5, 0);
    name.hidden = true;
    FieldLayout code = recordLayout::headerField("MER_CD", 5, 1);
    code.hidden = true;
    g.fields << name << code;
    QcGridModel a;
    recordLayout::layOutHeader(g, a);
    struct Case
    {
        const char* what;
        bool writes;
        QString name, code, shown;
    } const cases[] = {
        {"both", true, "홍길동", "7", "홍길동/7"},
        {"code only", true, "", "7", "/7"},
        {"neither", true, "", "", ""},
        {"blank name", true, " ", "", ""},
        {"no writes", false, "홍길동", "7", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridLayout layout = g;
        if (c.writes)
            layout.fields[1].lookup.writes = {{"관리자", "shown"}, {"MER_CD", "code"}, {"MER_NM", "name"}};
        Grid_SetNamed(a, "관리자", "before");
        qcdb::RowSet record;
        record.columns = {"MER_NM", "MER_CD"};
        record.rows = {{c.name, c.code}};
        recordLayout::showHeader(layout, a, record);
        EXPECT_EQ(Grid_GetNamed(a, "관리자"), c.shown);
    }
}

TEST(RecordLayout, ClearShowAndStateOfARecord)
{
    RecordLayout layout;
    layout.grids = {header()};
    QcGridModel a;
    a.setObjectName("a_gr");
    recordLayout::layOutHeader(layout.grids[0], a);
    recordLayout::clearHeader(layout.grids[0], a, "000000000", "00001", "P1");
    EXPECT_EQ(Grid_GetNamed(a, "SUBSITE_CD"), "00001");
    EXPECT_EQ(Grid_GetNamed(a, "INSPT_DT"), "");

    qcdb::RowSet record;
    record.columns = {"INSPT_DT", "IN_CD", "관리자", "OTHER"};
    record.rows = {{"2027-03-04", "C-1", "not a column", "x"}};
    recordLayout::showHeader(layout.grids[0], a, record);
    EXPECT_EQ(Grid_GetNamed(a, "INSPT_DT"), "2027-03-04");
    EXPECT_EQ(Grid_GetNamed(a, "IN_CD"), "C-1");
    EXPECT_EQ(Grid_GetNamed(a, "관리자"), ""); // shown only: never read from the record
    // A field the form keeps across records survives the clearing; the others do not.
    recordLayout::clearHeader(layout.grids[0], a, "000000000", "00001", "P1", {"IN_CD"});
    EXPECT_EQ(Grid_GetNamed(a, "IN_CD"), "C-1");
    EXPECT_EQ(Grid_GetNamed(a, "INSPT_DT"), "");
    recordLayout::showHeader(layout.grids[0], a, record);

    // A document beside the grid counts in the state: changing its rows changes what would be saved.
    QString mass = "10";
    RecordDocument doc;
    doc.name = "SIEVE";
    doc.fill = [&mass](QcGridModel& m) {
        m.setFixedRows(0);
        m.setFixedCols(0);
        m.setColCount(1);
        m.setRowCount(1);
        m.setCellText(0, 0, mass);
    };
    layout.documents = {doc};
    auto gridOf = [&a](const QString& name) { return name == "a_gr" ? &a : nullptr; };
    const QStringList before = recordLayout::recordState(layout, gridOf);
    EXPECT_EQ(recordLayout::recordState(layout, gridOf), before);
    mass = "11";
    EXPECT_NE(recordLayout::recordState(layout, gridOf), before);
    mass = "10";
    Grid_SetNamed(a, "관리자", "홍길동/7"); // a shown cell is not part of the record
    EXPECT_EQ(recordLayout::recordState(layout, gridOf), before);
    Grid_SetNamed(a, "WORK_DIV", "배합설계");
    EXPECT_NE(recordLayout::recordState(layout, gridOf), before);
    EXPECT_EQ(layout.savedGrids(), QStringList{"a_gr"});
}

// A grid the form lays out itself is part of the record by its save marks: listed after the layout's saved grids (once,
// though the layout holds it too), and its marked cells alone count in the state; a marked grid the form has not made
// counts nothing.
TEST(RecordLayout, MarkedGridsCountByTheirSaveMarks)
{
    RecordLayout layout;
    GridLayout header;
    header.grid = "a_gr";
    header.table = "QM_TEST";
    header.fields = {recordLayout::headerField("INSPT_DT", 1, 0, "시험일자")};
    GridLayout form; // a header the form lays out: no table of its own
    form.grid = "h_gr";
    layout.grids = {header, form};
    layout.markedGrids = {"c_gr", "h_gr", "a_gr", "x_gr"};
    EXPECT_EQ(layout.savedGrids(), (QStringList{"a_gr", "c_gr", "h_gr", "x_gr"}));

    QcGridModel a, c;
    recordLayout::layOutHeader(header, a);
    c.setColCount(3);
    c.setRowCount(3);
    c.setFixedRows(1);
    c.setCellTag(1, 1, 100);
    c.setCellHint(1, 1, "M1");
    c.setCellText(1, 1, "10");
    c.setCellText(2, 1, "5.0"); // worked out, not kept
    auto gridOf = [&](const QString& name) { return name == "a_gr" ? &a : name == "c_gr" ? &c : nullptr; };
    const QStringList before = recordLayout::recordState(layout, gridOf);
    EXPECT_TRUE(before.contains("M1=10"));
    c.setCellText(2, 1, "6.0");
    EXPECT_EQ(recordLayout::recordState(layout, gridOf), before);
    c.setCellText(1, 1, "11");
    EXPECT_NE(recordLayout::recordState(layout, gridOf), before);
}

// A grid of rows the form lays out without save marks on its captions still counts in the record's state when its
// part says so: each row below the head rows by its key and saved fields, so that a row added, removed or with a saved
// field changed is an edit, and a shown column or a head row is not.
TEST(RecordLayout, RowsInTheStateByTheirKeyAndSavedFields)
{
    RecordLayout layout;
    GridLayout mixes;
    mixes.grid = "c_gr";
    mixes.kind = GridKind::Rows;
    mixes.table = "MIXES";
    mixes.fields = {recordLayout::columnField("SERKE_NO", FieldStore::Saved), recordLayout::columnField("BEAHAPBI")};
    RowsPart part;
    part.rowKey = "SUB_IN_CD";
    part.headRows = 1;
    part.laidOutByForm = true;
    mixes.rowsPart = part;
    layout.grids = {mixes};

    QcGridModel c;
    c.setColCount(4);
    c.setRowCount(4);
    c.setFixedRows(1);
    c.setColumnHeaders({"", "SUB_IN_CD", "SERKE_NO", "BEAHAPBI"});
    for (int r = 2; r < 4; ++r) {
        Grid_SetCellByCol(c, "SUB_IN_CD", r, QString::number(r));
        Grid_SetCellByCol(c, "SERKE_NO", r, "2026-01");
    }
    auto gridOf = [&c](const QString& name) { return name == "c_gr" ? &c : nullptr; };
    // Without the part's word the unmarked grid adds nothing to the state.
    EXPECT_TRUE(recordLayout::recordState(layout, gridOf).isEmpty());

    layout.grids[0].rowsPart->rowsInState = true;
    const QStringList before = recordLayout::recordState(layout, gridOf);
    EXPECT_EQ(before.size(), 2);
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool edit;
    } cases[] = {
        {"shown column", [&] { Grid_SetCellByCol(c, "BEAHAPBI", 2, "25-24-150"); }, false},
        {"head row", [&] { Grid_SetCellByCol(c, "SERKE_NO", 1, "기호"); }, false},
        {"saved field", [&] { Grid_SetCellByCol(c, "SERKE_NO", 3, "2026-02"); }, true},
        {"row key", [&] { Grid_SetCellByCol(c, "SUB_IN_CD", 2, QString()); }, true},
        {"row added", [&] { c.setRowCount(5); }, true},
        {"row removed", [&] { c.removeRows(3, 1); }, true},
    };
    for (const auto& k : cases) {
        QcGridModel kept;
        kept.setColCount(c.colCount());
        kept.setRowCount(c.rowCount());
        for (int r = 0; r < c.rowCount(); ++r)
            for (int col = 0; col < c.colCount(); ++col)
                kept.setCellText(col, r, c.cellText(col, r));
        k.change();
        EXPECT_EQ(recordLayout::recordState(layout, gridOf) != before, k.edit) << k.what;
        c.setRowCount(kept.rowCount());
        for (int r = 0; r < kept.rowCount(); ++r)
            for (int col = 0; col < kept.colCount(); ++col)
                c.setCellText(col, r, kept.cellText(col, r));
        ASSERT_EQ(recordLayout::recordState(layout, gridOf), before) << k.what;
    }
}

// The plain starting layout drops every extra of the base's (Space lookups, the aqua current cell, the number check,
// the save marks) while a layout made from scratch keeps them all; laid out, only the default marks its saved column.
TEST(RecordLayout, PlainGridDropsTheBasesExtrasTheDefaultKeepsThem)
{
    GridLayout plain = recordLayout::plainGrid("b_gr");
    GridLayout standard;
    standard.grid = "b_gr";
    standard.kind = GridKind::Rows;
    struct Case
    {
        const char* name;
        const GridLayout* layout;
        bool extras;
    };
    for (const Case& c : {Case{"plain", &plain, false}, Case{"default", &standard, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout->grid, "b_gr");
        EXPECT_EQ(c.layout->kind, GridKind::Rows);
        EXPECT_EQ(c.layout->spaceOpensLookup, c.extras);
        EXPECT_EQ(c.layout->markCurrent, c.extras);
        EXPECT_EQ(c.layout->numbersChecked, c.extras);
        EXPECT_EQ(c.layout->saveMarks, c.extras);
        GridLayout saved = *c.layout;
        saved.table = "QM_TEST";
        saved.fields = {recordLayout::columnField("AMT", FieldStore::Saved)};
        QcGridModel grid;
        recordLayout::layOutRows(saved, grid);
        EXPECT_EQ(grid.cellTag(0, 0), c.extras ? 100 : 0);
    }
    EXPECT_EQ(recordLayout::plainGrid("a_gr", GridKind::Header).kind, GridKind::Header);
}

// A cleared record's grid of rows: what it keeps of its rows, keys and labels as the layout says (a stage grid keeps
// its three rows with their keys and labels, every reading emptied).
TEST(RecordLayout, ClearedRowsKeepWhatTheLayoutKeeps)
{
    struct Case
    {
        const char* what;
        QString placedBy;
        QStringList keep;
        bool keepRows;
        int rows;           // data rows left
        QStringList second; // the second row's DANKE_CD, GUBUN, WC after the clear
    };
    const Case cases[] = {
        {"rows one after another", {}, {}, false, 1, {}},
        {"rows kept, every cell emptied", {}, {}, true, 3, {"", "", ""}},
        {"rows in fixed places keep their keys", "DANKE_CD", {}, false, 3, {"2", "", ""}},
        {"kept columns keep their cells", "DANKE_CD", {"GUBUN"}, false, 3, {"2", "S", ""}},
        {"kept columns alone keep the rows", {}, {"DANKE_CD", "GUBUN"}, false, 3, {"2", "S", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridLayout g;
        g.grid = "k_gr";
        g.kind = GridKind::Rows;
        g.keepOnClear = c.keep;
        RowsPart part;
        part.placedBy = c.placedBy;
        part.keepRowsOnClear = c.keepRows;
        g.rowsPart = part;
        QcGridModel m;
        m.setFixedRows(1);
        m.setFixedCols(1);
        m.setColCount(4);
        m.setRowCount(4);
        m.setColumnHeaders({"", "DANKE_CD", "GUBUN", "WC"});
        const QStringList labels = {"-5", "S", "+5"};
        for (int r = 1; r <= 3; ++r) {
            Grid_SetCellByCol(m, "DANKE_CD", r, QString::number(r));
            Grid_SetCellByCol(m, "GUBUN", r, labels[r - 1]);
            Grid_SetCellByCol(m, "WC", r, QString::number(40 + 5 * r));
        }
        m.setChangedMark(2, true);
        recordRows::clear(g, m);
        EXPECT_EQ(m.rowCount() - 1, c.rows);
        EXPECT_FALSE(m.changedMark(1));
        if (c.rows > 1) {
            EXPECT_FALSE(m.changedMark(2));
            const QStringList second = {Grid_GetCellByCol(m, "DANKE_CD", 2), Grid_GetCellByCol(m, "GUBUN", 2),
                                        Grid_GetCellByCol(m, "WC", 2)};
            EXPECT_EQ(second, c.second);
        }
        EXPECT_EQ(Grid_GetCellByCol(m, "WC", 1), "") << "a reading never survives the clear";
    }
}

// A sheet of the record's own cells (an item per row): each field naming a record column is that column's cell in its
// row, shown from the record, read and written by the column's name and emptied by a clear with the computed cells
// (a computed field naming no row: its whole column); the grid's shape, its labels and the layout's texts stay.
TEST(RecordLayout, NamedCellsHoldTheRecordsOwnColumns)
{
    GridLayout g;
    g.grid = "c_gr";
    g.kind = GridKind::Rows;
    FieldLayout sample = recordLayout::columnField("계산값", FieldStore::Saved);
    sample.onlyRow = "S";
    sample.savedColumn = "S";
    FieldLayout batch = sample;
    batch.onlyRow = "B";
    batch.savedColumn = "B";
    FieldLayout first = recordLayout::columnField("측정값", FieldStore::Saved); // no row named: the first data row
    first.savedColumn = "G";
    FieldLayout fs = recordLayout::columnField("계산값", FieldStore::Computed);
    fs.onlyRow = "FS";
    g.fields = {sample,
                batch,
                first,
                fs,
                recordLayout::columnField("합계", FieldStore::Computed),
                recordLayout::columnField("품질기준", FieldStore::Saved)};
    RowsPart part;
    part.namedCells = true;
    part.laidOutByForm = true;
    g.rowsPart = part;

    QcGridModel m;
    m.setColCount(6);
    m.setRowCount(4);
    m.setFixedRows(1);
    m.setFixedCols(2);
    m.setColumnHeaders({"", "시험항목", "계산값", "측정값", "합계", "품질기준"});
    m.setRowHeaders({"", "S", "B", "FS"});
    const QStringList labels = {"시료의 용적", "배치의 용적", "잔골재의 질량"};
    for (int r = 1; r <= 3; ++r) {
        m.setCellText(1, r, labels[r - 1]);
        m.setCellText(4, r, "9" + QString::number(r));
        m.setCellText(5, r, "0.8 % 이하");
    }
    const auto at = [&m](const char* col, const char* row) {
        return m.cellText(Grid_ColByName(m, col), Grid_RowByName(m, row));
    };

    qcdb::RowSet record;
    record.columns = {"S", "B", "G", "FS"};
    record.rows = {{"7", "1000", "0.2", "5.9"}};
    recordRows::show(g, m, record);
    EXPECT_EQ(at("계산값", "S"), "7");
    EXPECT_EQ(at("계산값", "B"), "1000");
    EXPECT_EQ(at("측정값", "S"), "0.2");
    EXPECT_EQ(at("계산값", "FS"), "") << "a computed cell is the calculation's, never the record's";
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(at("시험항목", "B"), "배치의 용적");
    recordRows::show(g, m, qcdb::RowSet{});
    EXPECT_EQ(at("계산값", "S"), "7") << "no record read: the cells stay as they are";

    EXPECT_EQ(recordRows::namedCell(g, m, "b"), QPoint(2, 2));
    EXPECT_EQ(recordRows::namedCell(g, m, "G"), QPoint(3, 1));
    EXPECT_EQ(recordRows::namedCell(g, m, "FS"), QPoint(-1, -1));
    GridLayout rows = g;
    rows.rowsPart->namedCells = false;
    EXPECT_EQ(recordRows::namedCell(rows, m, "S"), QPoint(-1, -1)) << "only a sheet of named cells holds columns";

    m.setCellText(2, 3, "5.957");
    m.setChangedMark(2, true);
    recordRows::clear(g, m);
    EXPECT_EQ(m.rowCount(), 4);
    for (const char* row : {"S", "B", "FS"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(at("계산값", row), "");
        EXPECT_EQ(at("합계", row), "") << "a computed field naming no row is emptied down its column";
        EXPECT_EQ(at("품질기준", row), "0.8 % 이하") << "the layout's texts stay";
    }
    EXPECT_EQ(at("측정값", "S"), "");
    EXPECT_EQ(at("시험항목", "FS"), "잔골재의 질량");
    EXPECT_FALSE(m.changedMark(2));
}

// One record shown across several grids: the list's composites put together from the record's row into the header
// field and the own-row column of their names, and rows named as another grid's rows take that grid's labels.
TEST(RecordLayout, RecordShownAcrossGrids)
{
    GridLayout head;
    head.grid = "a_gr";
    FieldLayout mix = recordLayout::headerField("배합비/설계코드", 1, 0, "배합", FieldStore::Shown);
    head.fields = {mix, recordLayout::headerField("BEAHAPBI", 3, 0)};
    GridLayout design;
    design.grid = "d_gr";
    design.kind = GridKind::Rows;
    design.rowsPart = RowsPart{}; // the record's own row
    design.fields = {recordLayout::columnField("설계번호"), recordLayout::columnField("SERKE_NO", FieldStore::Saved)};
    GridLayout strengths;
    strengths.grid = "k_gr";
    strengths.kind = GridKind::Rows;
    RowsPart read;
    read.readProc = "K_LST01_SP";
    strengths.rowsPart = read;
    strengths.fields = {recordLayout::columnField("GUBUN", FieldStore::Saved)};
    GridLayout materials = strengths;
    materials.grid = "j_gr";
    FieldLayout label = recordLayout::columnField("GUBUN", FieldStore::Saved);
    label.shownFrom = "k_gr:GUBUN";
    materials.fields = {label};
    RecordLayout layout;
    layout.grids = {head, design, materials, strengths};
    PeriodList list;
    list.composites = {{"설계번호", {"SERKE_NO", "SERKE_NO2"}, " - "},
                       {"배합비/설계코드", {"BEAHAPBI", "SERKE_CD"}, "/"}};
    layout.periodList = list;

    struct Case
    {
        const char* what;
        QStringList row; // SERKE_NO, SERKE_NO2, BEAHAPBI, SERKE_CD
        QString number, mix;
    };
    const Case cases[] = {
        {"both parts", {"R-1", "1", "25-24-150", "01"}, "R-1 - 1", "25-24-150/01"},
        {"one part", {"R-1", "", "", "01"}, "R-1 - ", "/01"},
        {"no part: empty, not a separator", {"", "", "", ""}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QcGridModel a, d, j, k;
        recordLayout::layOutHeader(head, a);
        for (QcGridModel* m : {&d, &j, &k}) {
            m->setFixedRows(1);
            m->setFixedCols(1);
            m->setColCount(3);
            m->setRowCount(4);
        }
        d.setRowCount(2);
        d.setColumnHeaders({"", "설계번호", "SERKE_NO"});
        j.setColumnHeaders({"", "GUBUN", "DANKE_CD"});
        k.setColumnHeaders({"", "GUBUN", "DANKE_CD"});
        const QStringList stages = {"-5", "S", "+5"};
        for (int r = 1; r <= 3; ++r) {
            Grid_SetCellByCol(j, "GUBUN", r, r == 3 ? "5" : stages[r - 1]);
            Grid_SetCellByCol(k, "GUBUN", r, stages[r - 1]);
        }
        Grid_SetNamed(a, "배합비/설계코드", "stale");
        qcdb::RowSet record;
        record.columns = {"SERKE_NO", "SERKE_NO2", "BEAHAPBI", "SERKE_CD"};
        record.rows = {{c.row[0], c.row[1], c.row[2], c.row[3]}};
        const auto gridOf = [&](const QString& name) -> QcGridModel* {
            return name == "a_gr" ? &a : name == "d_gr" ? &d : name == "j_gr" ? &j : name == "k_gr" ? &k : nullptr;
        };
        recordLayout::showAcrossGrids(layout, gridOf, record);
        EXPECT_EQ(Grid_GetCellByCol(d, "설계번호", 1), c.number);
        EXPECT_EQ(Grid_GetNamed(a, "배합비/설계코드"), c.mix);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(Grid_GetCellByCol(j, "GUBUN", r), stages[r - 1]) << "row " << r;
        EXPECT_EQ(Grid_GetCellByCol(k, "GUBUN", 3), "+5") << "the source grid stays as it was";
    }
}

TEST(RecordLayout, DefinitionTableRunsDownRowsThenAcrossColumns)
{
    struct Case
    {
        const char* what;
        QList<FieldLayout> fields;
        QStringList tags;
        QStringList labels; // the label of each field, in order
    } const cases[] = {
        {"every other column from the top, labelled first cells",
         recordLayout::headerFields({"A", "B", "C", "D", "E"}, 1, 0, 2, 2, {"가", "나", "다"}),
         {"[1,0]=A", "[1,1]=B", "[3,0]=C", "[3,1]=D", "[5,0]=E"},
         {"가", "나", "다", "", ""}},
        {"from a lower row, on at the top of the column after next",
         recordLayout::headerFields({"A", "B", "C", "D", "E"}, 15, 1, 4),
         {"[15,1]=A", "[15,2]=B", "[15,3]=C", "[17,0]=D", "[17,1]=E"},
         {"", "", "", "", ""}},
        {"hidden codes one column by one",
         recordLayout::headerFields({"A", "B", "C"}, 6, 1, 2, 1),
         {"[6,1]=A", "[7,0]=B", "[7,1]=C"},
         {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridLayout g;
        g.fields = c.fields;
        EXPECT_EQ(recordLayout::tagsOf(g), c.tags);
        QStringList labels;
        for (const FieldLayout& f : c.fields) {
            labels << f.label;
            EXPECT_EQ(f.store, FieldStore::Saved);
        }
        EXPECT_EQ(labels, c.labels);
    }
}

} // namespace

} // namespace framework_record_layout_test
